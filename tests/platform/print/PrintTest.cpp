#include "platform/print/Print.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "tests/support/RenderPdf.h"
#include "platform/gdi/GdiQt.h"
#include "platform/res/AfxRes.h"

namespace {
// A printer writing a PDF into a temporary folder, through the dialog as the program uses it.
class PrintToPdf : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (QApplication::instance() == nullptr)
        {
            static int argc = 1;
            static char name[] = "print_tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_pdf = m_dir.filePath("page.pdf");
        setenv("VELMO_PRINT_PDF", m_pdf.toUtf8().constData(), 1);
    }
    void TearDown() override { unsetenv("VELMO_PRINT_PDF"); }

    // The PDF's first page rendered at `dpi` (pdftoppm), or a null image.
    QImage Render(int dpi) const { return RenderPdfPage(m_pdf, dpi, m_dir.filePath("render")); }

    QTemporaryDir m_dir;
    QString m_pdf;
};

TEST_F(PrintToPdf, DialogAnswersAtOnceWithAPrinterContextAndDeviceMode)
{
    CPrintDialog dialog(FALSE);
    EXPECT_EQ(dialog.GetPrinterDC(), nullptr);
    EXPECT_EQ(dialog.GetDevMode(), nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    HDC dc = dialog.GetPrinterDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetPrinterOutputFile(dc), CString(m_pdf.toUtf8().constData()));
    LPDEVMODE mode = dialog.GetDevMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(mode->dmPaperSize, DMPAPER_A4);
    EXPECT_TRUE(GdiIsPrintingDC(dc));
    DeleteDC(dc);

    CPrintDialog setup(TRUE);
    ASSERT_EQ(setup.DoModal(), IDOK);
    EXPECT_EQ(setup.GetPrinterDC(), nullptr);  // a setup dialog makes no context
    EXPECT_NE(setup.GetDevMode(), nullptr);
}

// A4 (595 x 842 points as Qt rounds it) with quarter-inch margins at 600 dpi: paper 4958 x 7016
// units, printable area 150 units in from each edge.
TEST_F(PrintToPdf, DeviceCapsDescribeThePrintableAreaInBothOrientations)
{
    struct Case
    {
        const char* name;
        short orientation;
        int horzRes, vertRes, horzSize, vertSize, physWidth, physHeight;
    };
    const Case cases[] = {
        {"portrait", DMORIENT_PORTRAIT, 4658, 6716, 197, 284, 4958, 7016},
        {"landscape", DMORIENT_LANDSCAPE, 6716, 4658, 284, 197, 7016, 4958},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPrintDialog dialog(FALSE);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        CDC dc;
        dc.Attach(dialog.GetPrinterDC());
        LPDEVMODE mode = dialog.GetDevMode();
        mode->dmFields |= DM_ORIENTATION;
        mode->dmOrientation = c.orientation;
        ASSERT_EQ(ResetDC(dc.m_hDC, mode), dc.m_hDC);
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
        EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), c.horzRes, 1);
        EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), c.vertRes, 1);
        EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), c.horzSize);
        EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), c.vertSize);
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), c.physWidth, 1);
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALHEIGHT), c.physHeight, 1);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 150);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), 150);
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        dc.DeleteDC();
    }
}

// The device mode's paper: Letter by its number, or any paper by its width and length in
// tenths of a millimetre; the quarter-inch margins stay.
TEST_F(PrintToPdf, DeviceModeChoosesThePaper)
{
    struct Case
    {
        const char* name;
        DWORD fields;
        short paperSize, paperWidth, paperLength, orientation;
        int horzSize, vertSize;
    };
    const Case cases[] = {
        {"Letter", DM_PAPERSIZE, DMPAPER_LETTER, 0, 0, DMORIENT_PORTRAIT, 203, 267},
        {"A4", DM_PAPERSIZE, DMPAPER_A4, 0, 0, DMORIENT_PORTRAIT, 197, 284},
        {"299.7 x 212.7 mm landscape", DM_PAPERWIDTH | DM_PAPERLENGTH, 0, 2127, 2997, DMORIENT_LANDSCAPE, 287, 200},
        {"a width without a length changes nothing", DM_PAPERWIDTH, 0, 2127, 0, DMORIENT_PORTRAIT, 197, 284},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPrintDialog dialog(FALSE);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        CDC dc;
        dc.Attach(dialog.GetPrinterDC());
        DEVMODE mode = *dialog.GetDevMode();
        mode.dmFields = c.fields | DM_ORIENTATION;
        mode.dmPaperSize = c.paperSize;
        mode.dmPaperWidth = c.paperWidth;
        mode.dmPaperLength = c.paperLength;
        mode.dmOrientation = c.orientation;
        ASSERT_EQ(ResetDC(dc.m_hDC, &mode), dc.m_hDC);
        EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), c.horzSize);
        EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), c.vertSize);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 150);
        dc.DeleteDC();
    }
}

TEST_F(PrintToPdf, PrintedPageHoldsWhatWasDrawnAtItsPlace)
{
    CPrintDialog dialog(FALSE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CDC dc;
    dc.Attach(dialog.GetPrinterDC());
    LPDEVMODE mode = dialog.GetDevMode();
    mode->dmFields |= DM_ORIENTATION;
    mode->dmOrientation = DMORIENT_LANDSCAPE;
    dc.m_bPrinting = TRUE;
    ASSERT_NE(ResetDC(dc.m_hDC, mode), nullptr);

    DOCINFO info{};
    info.cbSize = sizeof info;
    EXPECT_GT(StartDoc(dc.m_hDC, &info), 0);
    EXPECT_EQ(ResetDC(dc.m_hDC, mode), nullptr);  // too late once the document runs
    EXPECT_GT(StartPage(dc.m_hDC), 0);
    // A one-inch black square at the printable area's corner, a red one two inches right.
    dc.FillSolidRect(0, 0, 600, 600, RGB(0, 0, 0));
    CBrush red(RGB(255, 0, 0));
    CPen none(PS_NULL, 0, RGB(0, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&red);
    CPen* oldPen = dc.SelectObject(&none);
    dc.Rectangle(1200, 0, 1800, 600);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    EXPECT_GT(EndPage(dc.m_hDC), 0);
    EXPECT_GT(EndDoc(dc.m_hDC), 0);
    dc.DeleteDC();

    // At 72 dpi the printable area starts 18 pixels in; one inch is 72 pixels.
    const QImage page = Render(72);
    ASSERT_FALSE(page.isNull()) << "pdftoppm could not render " << m_pdf.toStdString();
    EXPECT_GT(page.width(), page.height());  // landscape
    EXPECT_NEAR(page.width(), 842, 1);
    const auto colourAt = [&page](int x, int y) { return page.pixelColor(x, y); };
    EXPECT_EQ(colourAt(18 + 36, 18 + 36), QColor(0, 0, 0));
    EXPECT_EQ(colourAt(18 + 144 + 36, 18 + 36), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(18 + 108, 18 + 36), QColor(255, 255, 255));
    EXPECT_EQ(colourAt(9, 9), QColor(255, 255, 255));
    EXPECT_EQ(colourAt(18 + 36, 18 + 80), QColor(255, 255, 255));
}

TEST_F(PrintToPdf, CallsOutOfOrderFailAndAbortLeavesNoFile)
{
    CPrintDialog dialog(FALSE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    HDC dc = dialog.GetPrinterDC();
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DOCINFO info{sizeof(DOCINFO), "Sky", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &info), 0);
    EXPECT_EQ(StartDoc(dc, &info), SP_ERROR);
    ASSERT_GT(StartPage(dc), 0);
    FillRect(dc, CRect(0, 0, 100, 100), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_GT(EndPage(dc), 0);
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_FALSE(QFile::exists(m_pdf));
    DeleteDC(dc);

    // A document without a page printed nothing: it fails, and no file is left.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    dc = dialog.GetPrinterDC();
    ASSERT_GT(StartDoc(dc, &info), 0);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DeleteDC(dc);
    EXPECT_FALSE(QFile::exists(m_pdf));

    // A context that is no printer's.
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(StartDoc(memory, &info), SP_ERROR);
    EXPECT_EQ(ResetDC(memory, dialog.GetDevMode()), nullptr);
    DeleteDC(memory);
}

TEST_F(PrintToPdf, TwoPagesMakeATwoPageDocument)
{
    CPrintDialog dialog(FALSE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    HDC dc = dialog.GetPrinterDC();
    DOCINFO info{sizeof(DOCINFO), nullptr, nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &info), 0);
    for (int page = 0; page < 2; ++page)
    {
        ASSERT_GT(StartPage(dc), 0);
        TextOut(dc, 100, 100, "Page", 4);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    QProcess info2;
    info2.start("pdfinfo", {m_pdf});
    ASSERT_TRUE(info2.waitForFinished(60000));
    const QByteArray text = info2.readAllStandardOutput();
    EXPECT_TRUE(text.contains(QByteArray("Pages:           2"))) << text.constData();
}

// The print dialog set up as the program shows it, with a stand-in for its user.
class PrintDialogChoice : public PrintToPdf
{
protected:
    void SetUp() override
    {
        PrintToPdf::SetUp();
        unsetenv("VELMO_PRINT_PDF");
    }
    void TearDown() override
    {
        SetPrintDialogRunnerForTesting({});
        PrintToPdf::TearDown();
    }
};

// Whatever printers the machine has, and whatever the caller's flags say, the user may print
// into a PDF file of their choosing.
TEST_F(PrintDialogChoice, PrintingToAPdfFileIsAlwaysOffered)
{
    const DWORD flagSets[] = {PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                              PD_ALLPAGES};
    for (const DWORD flags : flagSets)
    {
        SCOPED_TRACE(flags);
        QFile::remove(m_pdf);
        SetPrintDialogRunnerForTesting([this](QPrintDialog& dialog) {
            dialog.show();
            auto* printers = dialog.findChild<QComboBox*>("printers");
            auto* file = dialog.findChild<QLineEdit*>("filename");
            const int pdf = printers != nullptr ? printers->findText("Print to File (PDF)") : -1;
            EXPECT_GE(pdf, 0) << "no choice to print to a file";
            if (pdf < 0 || file == nullptr)
                return static_cast<int>(QDialog::Rejected);
            printers->setCurrentIndex(pdf);
            file->setText(m_pdf);
            dialog.accept();
            return dialog.result();
        });
        CPrintDialog dialog(FALSE, flags);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        HDC dc = dialog.GetPrinterDC();
        EXPECT_EQ(GetPrinterOutputFile(dc), CString(m_pdf.toUtf8().constData()));
        DOCINFO info{sizeof(DOCINFO), "Sky", nullptr, nullptr, 0};
        ASSERT_GT(StartDoc(dc, &info), 0);
        ASSERT_GT(StartPage(dc), 0);
        ASSERT_GT(EndPage(dc), 0);
        ASSERT_GT(EndDoc(dc), 0);
        DeleteDC(dc);
        EXPECT_TRUE(QFile::exists(m_pdf));
    }
}

// A printer with neither a name nor a file to write (the dialog of a machine without printers)
// takes no document: the caller can tell the user instead of printing nothing.
TEST_F(PrintDialogChoice, APrinterWithoutNameOrFileRefusesTheDocument)
{
    SetPrintDialogRunnerForTesting([](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::NativeFormat);
        dialog.printer()->setPrinterName(QString());
        dialog.printer()->setOutputFileName(QString());
        return static_cast<int>(QDialog::Accepted);
    });
    CPrintDialog dialog(FALSE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    HDC dc = dialog.GetPrinterDC();
    ASSERT_NE(dc, nullptr);
    DOCINFO info{sizeof(DOCINFO), "Sky", nullptr, nullptr, 0};
    EXPECT_EQ(StartDoc(dc, &info), SP_ERROR);
    DeleteDC(dc);
}

TEST(PrintInfo, StartsAtPageOne)
{
    CPrintInfo info;
    EXPECT_EQ(info.m_nCurPage, 1u);
    EXPECT_EQ(info.GetMinPage(), 1u);
    info.m_rectDraw.SetRect(0, 0, 4661, 6716);
    EXPECT_EQ(info.m_rectDraw.Width(), 4661);
}
}  // namespace
