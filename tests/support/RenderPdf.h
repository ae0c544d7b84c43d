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
