#pragma once
// The first page of a PDF rendered to an image by pdftoppm (installed by tools/deps), for tests
// that check printed pixels, and the tools' other readings of a PDF.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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

// The page count and the first page's size in points of a PDF, from pdfinfo (zeros when it is
// missing or fails).
struct PdfPageInfo
{
    int pages = 0;
    double width = 0;
    double height = 0;
};
inline PdfPageInfo ReadPdfPageInfo(const QString& pdf)
{
    QProcess tool;
    tool.start("pdfinfo", {pdf});
    PdfPageInfo info;
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return info;
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(text);
    const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(text);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    if (size.hasMatch())
    {
        info.width = size.captured(1).toDouble();
        info.height = size.captured(2).toDouble();
    }
    return info;
}

// The text of a PDF as pdftotext reads it (empty when it is missing or fails).
inline std::string ReadPdfText(const QString& pdf)
{
    QProcess tool;
    tool.start("pdftotext", {pdf, "-"});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return tool.readAllStandardOutput().toStdString();
}

// A word of a PDF's first page and its box in points from the paper's top-left corner, as
// pdftotext -bbox reads them.
struct PdfWord
{
    std::string text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};
// The words of a PDF's first page and the page's size in points, from the same reading (no words
// and 0 x 0 when it is missing or fails).
struct PdfPageWords
{
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;
};
inline PdfPageWords ReadPdfPageWords(const QString& pdf)
{
    QProcess tool;
    tool.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    PdfPageWords page;
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return page;
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression size("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"");
    static const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    if (const auto match = size.match(html); match.hasMatch())
    {
        page.width = match.captured(1).toDouble();
        page.height = match.captured(2).toDouble();
    }
    for (auto it = word.globalMatch(html); it.hasNext();)
    {
        const auto match = it.next();
        page.words.push_back({match.captured(5).toStdString(), match.captured(1).toDouble(),
                              match.captured(2).toDouble(), match.captured(3).toDouble(),
                              match.captured(4).toDouble()});
    }
    return page;
}
// The words alone.
inline std::vector<PdfWord> ReadPdfWords(const QString& pdf)
{
    return ReadPdfPageWords(pdf).words;
}

// What `print` prints while the print job writes to a PDF file of a temporary folder
// (VELMO_PRINT_PDF), read as above; the variable is cleared again before the file is read.
inline PdfPageInfo PrintedPdfPageInfo(const std::function<void()>& print)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString pdf = dir.filePath("printed.pdf");
    setenv("VELMO_PRINT_PDF", pdf.toUtf8().constData(), 1);
    print();
    unsetenv("VELMO_PRINT_PDF");
    return ReadPdfPageInfo(pdf);
}
