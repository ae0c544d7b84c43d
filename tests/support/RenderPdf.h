#pragma once
// The first page of a PDF rendered to an image by pdftoppm (installed by tools/deps), for tests
// that check printed pixels.

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

// `pdf`'s first page at `dpi`, written beside `prefix` as prefix.png; a null image when the
// renderer is missing or fails.
inline QImage RenderPdfPage(const QString& pdf, int dpi, const QString& prefix)
{
    QProcess tool;
    tool.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, prefix});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QImage(prefix + ".png");
}
