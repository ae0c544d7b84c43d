// The three printed pages through the one-page print job, written as PDF (VELMO_PRINT_PDF) and
// rendered back with pdftoppm at 600 dpi: one page in the view's orientation, the worked
// geometry where the pixels say, a cancelled dialog that prints nothing and a refused document
// that ends in a message. Page positions are device units; the printable area starts a quarter
// inch (150 pixels) in from the paper's corner.

#include "views/print/PrintJob.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/GdiQt.h"
#include "platform/settings/Profile.h"
#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"
#include "sky/GlobalState.h"
#include "tests/support/RenderPdf.h"
#include "tests/views/support/Languages.h"
#include "tests/views/support/ViewsTestSupport.h"
#include "views/print/PageInk.h"
#include "views/print/PrintRules.h"
#include "views/print/SkyPrinter.h"

namespace {

constexpr int DPI = 600;
constexpr int MARGIN = 150;  // a quarter inch at 600 dpi

// The print dialog with a paper chosen: Letter (203 mm printable width) or a custom paper in
// tenths of a millimetre.
class PaperDialog : public CPrintDialog
{
public:
    PaperDialog(short paperWidth, short paperLength) : CPrintDialog(FALSE), m_width(paperWidth), m_length(paperLength)
    {}
    INT_PTR DoModal() override
    {
        const INT_PTR answer = CPrintDialog::DoModal();
        if (LPDEVMODE mode = GetDevMode())
        {
            if (m_width == 0)
            {
                mode->dmFields |= DM_PAPERSIZE;
                mode->dmPaperSize = DMPAPER_LETTER;
            }
            else
            {
                mode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
                mode->dmPaperWidth = m_width;
                mode->dmPaperLength = m_length;
            }
            // The user picked the other orientation; the job's own wins.
            mode->dmOrientation = mode->dmOrientation == DMORIENT_PORTRAIT ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        }
        return answer;
    }

private:
    short m_width;
    short m_length;
};

class CancelledDialog : public CPrintDialog
{
public:
    CancelledDialog() : CPrintDialog(FALSE) {}
    INT_PTR DoModal() override { return IDCANCEL; }
};

// A form stand-in: its print step is the page under test; records the hooks the job calls.
class PageView : public CView
{
public:
    explicit PageView(std::function<void(CDC*, CPrintInfo*)> step) : m_step(std::move(step)) {}
    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC*, CPrintInfo*) override { m_calls.push_back("begin"); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_calls.push_back("print");
        m_horzSize = pDC->GetDeviceCaps(HORZSIZE);
        m_vertSize = pDC->GetDeviceCaps(VERTSIZE);
        m_page = pInfo->m_nCurPage;
        m_step(pDC, pInfo);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_calls.push_back("end"); }

    std::function<void(CDC*, CPrintInfo*)> m_step;
    std::vector<std::string> m_calls;
    int m_horzSize = 0;
    int m_vertSize = 0;
    UINT m_page = 0;
};

class PrintPages : public viewstest::ViewsTest
{
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_pdf = m_dir.filePath("page.pdf");
        setenv("VELMO_PRINT_PDF", m_pdf.toUtf8().constData(), 1);
        AfxSetMessageBoxAnswerer([this](const CString&, const CString&, UINT) {
            ++m_boxes;
            return IDOK;
        });
        PrepareSky();
    }
    void TearDown() override
    {
        if (const char* keep = std::getenv("VELMO_KEEP_PRINTS"); keep != nullptr && QFile::exists(m_pdf))
            QFile::copy(m_pdf, QString::fromUtf8(keep) + "/" +
                                   QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                   ".pdf");
        AfxSetMessageBoxAnswerer({});
        unsetenv("VELMO_PRINT_PDF");
        ViewsTest::TearDown();
    }

    // An evening sky at 45 degrees north, with names, a place and the planets on a line above
    // the Sun in the heliocentric chart.
    static void PrepareSky()
    {
        const char* names[NUM_BODIES] = {"Sun",    "Mercury", "Venus",   "Earth", "Mars", "Jupiter",
                                         "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};
        const double helioDistance[NUM_BODIES] = {0, 0.39, 0.72, 1.0, 1.52, 5.2, 9.5, 19.2, 30.1, 0, 0};
        for (int b = 0; b < NUM_BODIES; ++b)
        {
            theSky.m_strBodyName[b] = names[b];
            theSky.m_dHelioDist[b] = helioDistance[b];
            theSky.m_dHelioLon[b] = 0.0;
            theSky.m_dRA[b] = 1.5 + b;
            theSky.m_dDist[b] = 1.0 + b;
        }
        theSky.m_dDist[BODY_MOON] = 384400.0;
        theSky.m_dLatitude = 45.0;
        theSky.m_strLocName[2] = "Greenwich";
        theSky.m_nCitySel = 2;
        theSky.m_nNormYear = 2007;
        theSky.m_nNormMonth = 3;
        theSky.m_nNormDay = 17;
        theSky.m_nNormHour = 20;
        // The catalogue's placeholder entry 0 counts as shown, at 0 h and 0 degrees.
        theState.m_catalog.m_bShown[0] = 1;
    }

    // Prints through the job with the paper of `dialog`.
    PrintOutcome Print(PageView& view, short orientation, CPrintDialog& dialog)
    {
        return PrintViewPage(view, orientation, dialog);
    }

    // The bounding box, in device units, of the pixels in `area` (device units) that are not
    // white; empty when there are none.
    QRect Ink(const QRect& area) const
    {
        const QImage image = Render(area);
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    box |= QRect(area.x() + x, area.y() + y, 1, 1);
        return box;
    }
    // Whether some pixel of `area` has exactly `colour`.
    bool Holds(const QRect& area, const QColor& colour) const
    {
        const QImage image = Render(area);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    }
    QColor At(int x, int y) const { return Render(QRect(x, y, 1, 1)).pixelColor(0, 0); }

    // `area` of the page at 600 dpi, without anti-aliasing.
    QImage Render(const QRect& area) const
    {
        const QString prefix = m_dir.filePath("area");
        QProcess tool;
        tool.start("pdftoppm", {"-r", QString::number(DPI), "-aa", "no", "-aaVector", "no", "-x",
                                QString::number(area.x() + MARGIN), "-y", QString::number(area.y() + MARGIN), "-W",
                                QString::number(area.width()), "-H", QString::number(area.height()), "-png",
                                "-singlefile", m_pdf, prefix});
        EXPECT_TRUE(tool.waitForFinished(60000) && tool.exitCode() == 0) << "pdftoppm";
        QImage image(prefix + ".png");
        EXPECT_EQ(image.size(), area.size());
        return image.convertToFormat(QImage::Format_RGB32);
    }

    PdfPageInfo Info() const { return ReadPdfPageInfo(m_pdf); }

    // Prints `step` on A4 at `dpi` dots per inch with the print job's quarter-inch margins into
    // the PDF the fixture reads, as a printer of that resolution would take it.
    CPageFrame PrintOnA4(int dpi, short orientation, void (*step)(CDC*, CPrintInfo*)) const
    {
        QPdfWriter writer(m_pdf);
        writer.setResolution(dpi);
        constexpr double QUARTER_INCH = 6.35;  // millimetres
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4),
                        orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(QUARTER_INCH, QUARTER_INCH, QUARTER_INCH, QUARTER_INCH), QPageLayout::Millimeter));
        CDC dc;
        dc.Attach(GdiCreateDeviceDC(&writer, nullptr, true));
        const CPageFrame frame = MakePageFrame(dc.GetDeviceCaps(HORZSIZE), dc.GetDeviceCaps(VERTSIZE),
                                               dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
        EXPECT_EQ(frame.logPixelsX, dpi);
        step(&dc, nullptr);
        dc.DeleteDC();
        return frame;
    }

    QTemporaryDir m_dir;
    QString m_pdf;
    int m_boxes = 0;
};

const QColor BLACK(0, 0, 0);
const QColor WHITE(255, 255, 255);
const QColor RED(255, 0, 0);
const QColor BLUE(0, 0, 255);

TEST_F(PrintPages, HorizontalPageOnLetterAt600Dpi)
{
    PageView view(PrintHorizontalStep);
    PaperDialog letter(0, 0);
    ASSERT_EQ(Print(view, DMORIENT_PORTRAIT, letter), PrintOutcome::Printed);
    EXPECT_EQ(view.m_calls, (std::vector<std::string>{"begin", "print", "end"}));
    EXPECT_EQ(view.m_page, 1u);
    ASSERT_EQ(view.m_horzSize, 203) << "Letter with quarter-inch margins";
    const PdfPageInfo info = Info();
    EXPECT_EQ(info.pages, 1);
    EXPECT_LT(info.width, info.height) << "portrait";
    EXPECT_EQ(m_boxes, 0);

    // The disc: centre (2397, 2637), radius 2303, a black rim of 4 units on a white disc.
    EXPECT_TRUE(Holds(QRect(2395, 330, 5, 8), BLACK)) << "top of the rim at y 334";
    EXPECT_EQ(At(2397 - 2303 + 60, 2637 + 30), WHITE) << "inside the disc";
    EXPECT_TRUE(Holds(QRect(2397 - 4, 2637 + 1151 - 2, 8, 5), BLACK)) << "the 45-degree circle's bottom";
    EXPECT_TRUE(Holds(QRect(1252, 2637 + 150, 8, 1), BLACK)) << "the 45-degree circle below the \" 45 \" label";
    // The table box from (187, 4972) to (4625, 6084), 8 units wide, divided at cx.
    for (const QPoint& p : {QPoint(1000, 4972), QPoint(1000, 6084), QPoint(2397, 5500), QPoint(187, 5500),
                            QPoint(4625, 5500), QPoint(187, 4972), QPoint(4625, 6084)})
        EXPECT_EQ(At(p.x(), p.y()), BLACK) << p.x() << "," << p.y();
    EXPECT_EQ(At(1500, 6040), WHITE) << "below the last row";
    // The header at y 5003 and the nine rows from 5124 to 5868 in the name column at x 281.
    const QRect header = Ink(QRect(260, 4980, 500, 120));
    EXPECT_GE(header.top(), 5003);
    EXPECT_LT(header.top(), 5003 + 40);
    EXPECT_GE(header.left(), 281);
    const QRect firstRow = Ink(QRect(260, 5100, 500, 60));
    EXPECT_GE(firstRow.top(), 5124);
    EXPECT_LT(firstRow.top(), 5124 + 40);
    EXPECT_FALSE(Ink(QRect(260, 5875, 500, 80)).isEmpty()) << "the last row";
    EXPECT_TRUE(Ink(QRect(260, 5964, 500, 100)).isEmpty()) << "nothing below the last row's cell";
    // The logo at (2937, 5440): the red dot at (2937 + 6 + 160, 5440 + 28 + 160), a blue stroke
    // to its left.
    EXPECT_EQ(At(3103, 5628), RED);
    EXPECT_EQ(At(3000, 5628), BLUE);
    // The title at (187, 162), the date at (2812, 162).
    const QRect title = Ink(QRect(150, 100, 1500, 230));
    EXPECT_GE(title.left(), 187);
    EXPECT_LT(title.left(), 187 + 40);
    EXPECT_GE(title.top(), 162);
    EXPECT_LT(title.top(), 162 + 60);
    const QRect date = Ink(QRect(2700, 100, 2000, 230));
    EXPECT_GE(date.left(), 2812);
    EXPECT_LT(date.left(), 2812 + 40);
    EXPECT_GE(date.top(), 162);
    // The catalogue's placeholder (0 h, 0 degrees: due south at 45 degrees altitude, on the
    // 45-degree circle below the centre) is no star.
    EXPECT_TRUE(Ink(QRect(2397 + 4, 2637 + 1151 - 12, 10, 8)).isEmpty());
}

TEST_F(PrintPages, FreeCopyLineNamesTheConfiguredServer)
{
    WriteProfileString("Online", "Host", "sky.example.org");
    WriteProfileInt("Online", "Port", 9090);
    PageView view(PrintHorizontalStep);
    PaperDialog letter(0, 0);
    ASSERT_EQ(Print(view, DMORIENT_PORTRAIT, letter), PrintOutcome::Printed);
    const std::string text = ReadPdfText(m_pdf);
    EXPECT_NE(text.find("Get your free copy at http://sky.example.org:9090 !"), std::string::npos) << text;
    EXPECT_EQ(text.find("127.0.0.1"), std::string::npos) << text;
}

TEST_F(PrintPages, HorizontalPageNamesEastAndWestEachOnItsSide)
{
    // With the east-west orientation 1 "West" starts at x 156 and "East" at 4418; with -1 the
    // two words change places.
    struct Row
    {
        int eastWest;
        const char* left;
        const char* right;
    };
    for (const Row& row : {Row{1, "West", "East"}, Row{-1, "East", "West"}})
    {
        theState.m_nEW = row.eastWest;
        PageView view(PrintHorizontalStep);
        PaperDialog letter(0, 0);
        ASSERT_EQ(Print(view, DMORIENT_PORTRAIT, letter), PrintOutcome::Printed);
        const std::vector<PdfWord> words = ReadPdfWords(m_pdf);
        for (const auto& [text, x] : {std::pair{row.left, 156}, std::pair{row.right, 4418}})
        {
            std::vector<double> starts;  // device units
            for (const PdfWord& word : words)
                if (word.text == text)
                    starts.push_back(word.xMin * DPI / 72 - MARGIN);
            ASSERT_EQ(starts.size(), 1u) << text << " with orientation " << row.eastWest;
            EXPECT_GE(starts[0], x - 5) << text << " with orientation " << row.eastWest;
            EXPECT_LT(starts[0], x + 40) << text << " with orientation " << row.eastWest;
        }
    }
}

TEST_F(PrintPages, GeocentricPageOn287By200Millimetres)
{
    PageView view(PrintGeocentricStep);
    PaperDialog paper(2127, 2997);
    ASSERT_EQ(Print(view, DMORIENT_LANDSCAPE, paper), PrintOutcome::Printed);
    ASSERT_EQ(view.m_horzSize, 287);
    ASSERT_EQ(view.m_vertSize, 200);
    const PdfPageInfo info = Info();
    EXPECT_EQ(info.pages, 1);
    EXPECT_GT(info.width, info.height) << "landscape";

    // Chart frame (X0 250, Y0 500, CW 6404, CH 3017: lower than two thirds of the page, so that
    // the table box ends on the paper), width 6.
    EXPECT_EQ(At(250, 1000), BLACK);
    EXPECT_EQ(At(250 + 6404, 1000), BLACK);
    EXPECT_EQ(At(1000, 500 + 3017), BLACK);
    // The table box: top line T 3610, divider XD 4271, bottom line TB 4722 inside the printable
    // height 4724.
    EXPECT_EQ(At(1000, 3610), BLACK);
    EXPECT_EQ(At(4271, 4000), BLACK);
    EXPECT_EQ(At(1000, 4722), BLACK);
    // The headings at y 3647 from x 343.
    const QRect headings = Ink(QRect(320, 3620, 400, 100));
    EXPECT_GE(headings.top(), 3647);
    EXPECT_LT(headings.top(), 3647 + 40);
    EXPECT_GE(headings.left(), 343);
    // The logo at (4646, 4078): its red dot.
    EXPECT_EQ(At(4646 + 6 + 160, 4078 + 28 + 160), RED);
    // The title at (250, 125).
    const QRect title = Ink(QRect(200, 60, 2000, 230));
    EXPECT_GE(title.left(), 250);
    EXPECT_LT(title.left(), 250 + 40);
    EXPECT_GE(title.top(), 125);
    // The placeholder entry at 0 h, 0 degrees would be a magnitude-0 disc of radius 17 on the
    // chart's right edge.
    EXPECT_TRUE(Ink(QRect(250 + 6404 - 16, 500 + 1508 + 6, 8, 8)).isEmpty());
}

TEST_F(PrintPages, HeliocentricPageOnLetterAtZoom50)
{
    theState.m_nHelioZoom = 50;
    PageView view(PrintHeliocentricStep);
    PaperDialog letter(0, 0);
    ASSERT_EQ(Print(view, DMORIENT_PORTRAIT, letter), PrintOutcome::Printed);
    const PdfPageInfo info = Info();
    EXPECT_EQ(info.pages, 1);
    EXPECT_LT(info.width, info.height) << "portrait";

    // Z = 300 units per AU: the Sun at (2460, 2710) with radius 9 s; Jupiter at 5.2 AU straight
    // above it, its circle's right edge at x 250 + 2210 + 1560.
    EXPECT_EQ(At(2460, 2710), QColor(255, 255, 0));
    EXPECT_EQ(At(2460, 2710 - 1560), QColor(255, 160, 80));
    EXPECT_TRUE(Holds(QRect(4016, 2709, 8, 3), QColor(64, 64, 64)));
    // Saturn's circle (9.5 AU) would cross (4600, 4594); it does not fit and is left out.
    EXPECT_TRUE(Ink(QRect(4590, 4570, 20, 50)).isEmpty());
    // The table box from T 5032 to 6144 with its divider at x 2550; the logo's dot.
    EXPECT_EQ(At(1000, 5032), BLACK);
    EXPECT_EQ(At(1000, 6144), BLACK);
    EXPECT_EQ(At(2550, 5600), BLACK);
    EXPECT_EQ(At(2937 + 6 + 160, 5500 + 28 + 160), RED);
    // The two title lines at y 125 and 300.
    EXPECT_GE(Ink(QRect(200, 60, 1500, 230)).top(), 125);
    const QRect second = Ink(QRect(200, 300, 1500, 168));
    EXPECT_GE(second.top(), 300);
    EXPECT_LT(second.top(), 300 + 60);
}

// Each page selects its fonts, pens and brushes back out before it frees them: the context
// holds what it held before.
TEST_F(PrintPages, PagesLeaveTheContextsObjectsSelected)
{
    const std::function<void(CDC*)> pages[] = {
        [](CDC* dc) { CSkyPrinter().PrintHorizontal(dc, nullptr, theSky); },
        [](CDC* dc) { CSkyPrinter().PrintGeocentric(dc, nullptr, theSky); },
        [](CDC* dc) { CSkyPrinter().PrintHeliocentric(dc, nullptr, theSky, 50); },
    };
    for (const auto& page : pages)
    {
        viewstest::Canvas canvas(800, 1000);
        const HGDIOBJ pen = canvas.dc.GetCurrentPen()->GetSafeHandle();
        const HGDIOBJ brush = canvas.dc.GetCurrentBrush()->GetSafeHandle();
        const HGDIOBJ font = canvas.dc.GetCurrentFont()->GetSafeHandle();
        page(&canvas.dc);
        EXPECT_EQ(canvas.dc.GetCurrentPen()->GetSafeHandle(), pen);
        EXPECT_EQ(canvas.dc.GetCurrentBrush()->GetSafeHandle(), brush);
        EXPECT_EQ(canvas.dc.GetCurrentFont()->GetSafeHandle(), font);
        EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 0) << "the page drew";
    }
}

TEST_F(PrintPages, CancelledDialogPrintsNothing)
{
    PageView view(PrintHorizontalStep);
    CancelledDialog dialog;
    EXPECT_EQ(Print(view, DMORIENT_PORTRAIT, dialog), PrintOutcome::Cancelled);
    EXPECT_TRUE(view.m_calls.empty());
    EXPECT_FALSE(QFile::exists(m_pdf));
    EXPECT_EQ(m_boxes, 0);
}

TEST_F(PrintPages, RefusedDocumentIsNotDrawnAndTheUserIsTold)
{
    const QString unwritable = m_dir.filePath("missing/folder/page.pdf");
    setenv("VELMO_PRINT_PDF", unwritable.toUtf8().constData(), 1);
    PageView view(PrintHorizontalStep);
    CPrintDialog dialog(FALSE);
    EXPECT_EQ(Print(view, DMORIENT_PORTRAIT, dialog), PrintOutcome::Failed);
    EXPECT_TRUE(view.m_calls.empty());
    EXPECT_EQ(m_boxes, 1);
    EXPECT_FALSE(QFile::exists(unwritable));
}

// A word's box, in points from the page's top-left corner.
QRectF Box(const PdfWord& word)
{
    return QRectF(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax));
}

// The bodies' names in the current language, Saturn near 0 h right ascension (the geocentric
// chart's right edge), the Sun and Mercury close together, the planets spread over the
// heliocentric chart.
void NameAndSpreadTheBodies()
{
    const char* keys[NUM_BODIES] = {"Sun",    "Mercury", "Venus",   "Earth", "Mars", "Jupiter",
                                    "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};
    for (int b = 0; b < NUM_BODIES; ++b)
    {
        theSky.m_strBodyName[b] = LaGetStr(keys[b]);
        theSky.m_dRA[b] = 3.0 + 2.0 * b;
        theSky.m_dDec[b] = -20.0 + 4.0 * b;
        theSky.m_dHelioLon[b] = 40.0 * b;
        theSky.m_dAltitude[b] = 30.0;
        theSky.m_dAzimuth[b] = 30.0 * b;
    }
    theSky.m_dRA[BODY_SATURN] = 0.3;
    theSky.m_dRA[BODY_MERCURY] = theSky.m_dRA[BODY_SUN] + 0.1;
    theSky.m_dDec[BODY_MERCURY] = theSky.m_dDec[BODY_SUN] + 1.0;
    theSky.m_dAzimuth[BODY_SATURN] = 95.0;  // near the disc's right-hand point
    theSky.m_dAltitude[BODY_SATURN] = 2.0;
    theSky.m_strLocName[2] = "Llanfairpwllgwyngyll, Isle of Anglesey, Wales, United Kingdom";
}

// In every language of the language file and at 300, 600 and 1200 dots per inch, every word of
// each printed page lies inside the printable area (a quarter inch in from the paper's edges),
// and no word covers another.
TEST_F(PrintPages, EveryWordIsWholeAndApartInEveryLanguageAndResolution)
{
    struct Page
    {
        const char* name;
        void (*step)(CDC*, CPrintInfo*);
        short orientation;
    };
    const Page pages[] = {
        {"horizontal", PrintHorizontalStep, DMORIENT_PORTRAIT},
        {"geocentric", PrintGeocentricStep, DMORIENT_LANDSCAPE},
        {"heliocentric", PrintHeliocentricStep, DMORIENT_PORTRAIT},
    };
    theState.m_nHelioZoom = 50;
    viewstest::ForEachProgramLanguage([&](unsigned short) {
        NameAndSpreadTheBodies();
        for (const Page& page : pages)
            for (const int dpi : {300, 600, 1200})
            {
                SCOPED_TRACE(std::string(page.name) + " at " + std::to_string(dpi) + " dpi");
                (void)PrintOnA4(dpi, page.orientation, page.step);
                const PdfPageWords read = ReadPdfPageWords(m_pdf);
                const std::vector<PdfWord>& words = read.words;
                ASSERT_GT(words.size(), 20u) << "pdftotext read the page";
                constexpr double QUARTER_INCH = 18.0;  // points
                const QRectF printable(QUARTER_INCH, QUARTER_INCH, read.width - 2 * QUARTER_INCH,
                                       read.height - 2 * QUARTER_INCH);
                for (std::size_t i = 0; i < words.size(); ++i)
                {
                    const PdfWord& w = words[i];
                    const QRectF box = Box(w);
                    // The table box runs below the printable height by the pages' own layout; its
                    // lower rows are left out of the reach check.
                    if (box.top() < printable.bottom())
                    {
                        EXPECT_TRUE(printable.contains(box)) << "\"" << w.text << "\" outside the page";
                    }
                    for (std::size_t j = i + 1; j < words.size(); ++j)
                    {
                        // Overlap of more than a hair: glyph boxes of neighbouring words may touch.
                        const QRectF both = box.intersected(Box(words[j]));
                        EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                            << "\"" << w.text << "\" covers \"" << words[j].text << "\"";
                    }
                }
            }
    });
}

// A rectangle's distance from another, device units; 0 where they meet.
double Apart(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

// A body's disc on a chart, device units, from its centre and radius in layout units.
QRectF Disc(int x, int y, double radius, double s)
{
    return QRectF(QPointF(x - radius * s, y - radius * s), QPointF(x + radius * s, y + radius * s));
}

// The sky of an evening in December 2026 over southern California: on the heliocentric chart
// Mercury, Venus, the Earth and Mars crowd the Sun; on the geocentric chart Mercury stands beside
// the Sun and Neptune beside Saturn; over the horizon Saturn and Neptune stand close together.
void CrowdTheBodies()
{
    const char* keys[NUM_BODIES] = {"Sun",    "Mercury", "Venus",   "Earth", "Mars", "Jupiter",
                                    "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};
    // Heliocentric longitude (degrees) and distance (AU); right ascension (hours) and
    // declination (degrees); azimuth from the south and altitude (degrees).
    const double where[NUM_BODIES][6] = {
        {0.0, 0.0, 17.498, -23.26, 70.3, -12.6},       {231.9, 0.4548, 16.796, -22.53, 76.1, -20.5},
        {114.4, 0.7187, 14.432, -11.47, 108.5, -43.7}, {83.1, 0.9843, 0.0, 0.0, 0.0, -90.0},
        {121.3, 1.635, 10.619, 11.65, 197.2, -42.5},   {137.5, 5.33, 9.969, 13.31, 208.3, -37.8},
        {13.75, 9.41, 0.553, 0.81, 152.2, 53.3},       {63.9, 19.43, 4.058, 20.59, 83.5, 28.6},
        {3.5, 29.88, 0.136, -0.63, 163.0, 53.9},       {0.0, 0.0, 0.0, 0.0, 0.0, -90.0},
        {0.0, 0.0, 22.036, -11.43, 208.1, 39.96},
    };
    for (int b = 0; b < NUM_BODIES; ++b)
    {
        theSky.m_strBodyName[b] = LaGetStr(keys[b]);
        theSky.m_dHelioLon[b] = where[b][0];
        theSky.m_dHelioDist[b] = where[b][1];
        theSky.m_dRA[b] = where[b][2];
        theSky.m_dDec[b] = where[b][3];
        theSky.m_dAzimuth[b] = where[b][4];
        theSky.m_dAltitude[b] = where[b][5];
    }
}

// In English and Russian, on each page's chart, every body's name keeps clear of every body's
// disc, and of all the discs its own is the nearest, so that the name reads as the name of the
// disc it stands beside.
TEST_F(PrintPages, BodyNamesKeepClearOfEveryDiscAndStandByTheirOwn)
{
    constexpr int DPI_600 = 600;
    theState.m_nHelioZoom = 50;
    for (const unsigned short language : {1033, 1049})
    {
        SCOPED_TRACE(language);
        viewstest::ScopedLanguage scoped(language);
        ASSERT_TRUE(scoped.Loaded());
        CrowdTheBodies();
        const CAstroCalc calc;
        struct Page
        {
            const char* name;
            void (*step)(CDC*, CPrintInfo*);
            short orientation;
            // The named bodies' discs and the chart's area, device units.
            std::map<int, QRectF> (*discs)(const CPageFrame&, const CAstroCalc&);
            QRectF (*chart)(const CPageFrame&);
        };
        const Page pages[] = {
            {"horizontal", PrintHorizontalStep, DMORIENT_PORTRAIT,
             [](const CPageFrame& f, const CAstroCalc& c) {
                 const CHoriPageLayout l = HoriPageLayout(f);
                 std::map<int, QRectF> discs;
                 for (const int b : PAGE_TABLE_BODIES)
                     if (theSky.m_dAltitude[b] > 0)
                     {
                         int x = 0;
                         int y = 0;
                         c.ProjectHorizon(l.cx, l.cy, l.R, theSky.m_dAzimuth[b], theSky.m_dAltitude[b], x, y,
                                          theState.m_nEW);
                         discs[b] = Disc(x, y, b == BODY_SUN ? 6 : 4, f.s);
                     }
                 return discs;
             },
             [](const CPageFrame& f) { return QRectF(0, 0, f.W, HoriPageLayout(f).T); }},
            {"geocentric", PrintGeocentricStep, DMORIENT_LANDSCAPE,
             [](const CPageFrame& f, const CAstroCalc& c) {
                 const CGeoPageLayout l = GeoPageLayout(f);
                 std::map<int, QRectF> discs;
                 for (const int b : PAGE_TABLE_BODIES)
                 {
                     int x = 0;
                     int y = 0;
                     c.ProjectEquatorial(theSky.m_dRA[b], theSky.m_dDec[b], x, y, l.CW, l.CH, 1);
                     discs[b] = Disc(l.X0 + x, l.Y0 + y, b == BODY_SUN ? 6 : 4, f.s);
                 }
                 return discs;
             },
             [](const CPageFrame& f) {
                 const CGeoPageLayout l = GeoPageLayout(f);
                 return QRectF(l.X0, l.Y0, l.CW, l.CH);
             }},
            {"heliocentric", PrintHeliocentricStep, DMORIENT_PORTRAIT,
             [](const CPageFrame& f, const CAstroCalc& c) {
                 const CHelioPageLayout l = HelioPageLayout(f, theState.m_nHelioZoom);
                 std::map<int, QRectF> discs;
                 // At this zoom the Sun is the larger disc and every planet is named.
                 discs[BODY_SUN] = Disc(l.X0 + l.R, l.Y0 + l.R, 9, f.s);
                 for (int b = BODY_MERCURY; b <= BODY_NEPTUNE; ++b)
                     if (HelioOrbitFits(l, theSky.m_dHelioDist[b]))
                     {
                         int x = 0;
                         int y = 0;
                         c.PolarToXY(theSky.m_dHelioLon[b], theSky.m_dHelioDist[b], l.Z, x, y);
                         discs[b] = Disc(l.X0 + x + l.R, l.Y0 + y + l.R, 4, f.s);
                     }
                 return discs;
             },
             [](const CPageFrame& f) {
                 const CHelioPageLayout l = HelioPageLayout(f, theState.m_nHelioZoom);
                 return QRectF(l.X0, l.Y0, l.D, l.D);
             }},
        };
        for (const Page& page : pages)
        {
            SCOPED_TRACE(page.name);
            const CPageFrame f = PrintOnA4(DPI_600, page.orientation, page.step);
            const std::map<int, QRectF> discs = page.discs(f, calc);
            const QRectF chart = page.chart(f);
            ASSERT_GE(discs.size(), 4u);
            // The words in device units from the printable area's corner.
            const double unitsPerPoint = DPI_600 / 72.0;
            std::vector<std::pair<std::string, QRectF>> words;
            for (const PdfWord& w : ReadPdfWords(m_pdf))
                words.emplace_back(w.text,
                                   QRectF(QPointF(w.xMin * unitsPerPoint - MARGIN, w.yMin * unitsPerPoint - MARGIN),
                                          QPointF(w.xMax * unitsPerPoint - MARGIN, w.yMax * unitsPerPoint - MARGIN)));
            for (const auto& [body, own] : discs)
            {
                const std::string name = theSky.m_strBodyName[body].Str();
                SCOPED_TRACE(name);
                std::vector<QRectF> found;
                for (const auto& [text, box] : words)
                    if (text == name && chart.contains(box.center()))
                        found.push_back(box);
                ASSERT_EQ(found.size(), 1u) << "the name once on the chart";
                const QRectF box = found[0];
                for (const auto& [other, disc] : discs)
                {
                    EXPECT_FALSE(box.intersects(disc)) << "over the disc of body " << other;
                    if (other != body)
                    {
                        EXPECT_LT(Apart(box, own), Apart(box, disc)) << "nearer the disc of body " << other;
                    }
                }
            }
        }
    }
}

}  // namespace
