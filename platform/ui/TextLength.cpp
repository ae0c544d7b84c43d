#include "platform/ui/TextLength.h"

#include <QString>
#include <QTextBoundaryFinder>

int CharacterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

int CharacterCount(const CString& text)
{
    return CharacterCount(QString::fromUtf8(text.GetString(), text.GetLength()));
}
