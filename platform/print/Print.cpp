#include "platform/print/Print.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "platform/gdi/GdiQt.h"
#include "platform/res/AfxRes.h"

namespace {
constexpr int kPdfResolution = 600;             // dots per inch
constexpr double kPdfMarginMillimetres = 6.35;  // a quarter inch on each side

// What the dialog chose: enough to make any number of printers alike.
struct PrinterSettings
{
    bool pdf = false;
    QString fileName;
    QString printerName;
    QPageLayout layout;
    int resolution = kPdfResolution;
    int copies = 1;
    bool collate = false;
    QPrinter::ColorMode colorMode = QPrinter::Color;
};

// The device capabilities of a printer, read from its current page layout.
class PrinterCaps final : public GdiDeviceCaps
{
public:
    explicit PrinterCaps(const QPrinter& printer) : m_printer(printer) {}

    int GetDeviceCaps(int index) const override
    {
        const int dpi = m_printer.resolution();
        const QPageLayout layout = m_printer.pageLayout();
        const QRect paint = layout.paintRectPixels(dpi);
        const QRect full = layout.fullRectPixels(dpi);
        switch (index)
        {
        case DRIVERVERSION: return 0x0400;
        case TECHNOLOGY: return DT_RASPRINTER;
        case HORZRES: return paint.width();
        case VERTRES: return paint.height();
        // Millimetres of the printable area, from its device units and the resolution.
        case HORZSIZE: return MulDiv(paint.width(), 254, dpi * 10);
        case VERTSIZE: return MulDiv(paint.height(), 254, dpi * 10);
        case LOGPIXELSX:
        case LOGPIXELSY: return dpi;
        case BITSPIXEL: return 24;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        case NUMBRUSHES:
        case NUMPENS: return -1;
        case ASPECTX:
        case ASPECTY: return dpi;
        case ASPECTXY: return MulDiv(dpi, 1414, 1000);
        case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
        case PHYSICALWIDTH: return full.width();
        case PHYSICALHEIGHT: return full.height();
        case PHYSICALOFFSETX: return paint.left() - full.left();
        case PHYSICALOFFSETY: return paint.top() - full.top();
        default: return 0;
        }
    }

private:
    const QPrinter& m_printer;
};

enum class DocState
{
    None,
    Started,
    Ended,
};

struct PrinterJob
{
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<PrinterCaps> caps;
    HDC dc = nullptr;
    DocState doc = DocState::None;
    bool pageOpen = false;
    int pages = 0;
};

std::map<HDC, std::unique_ptr<PrinterJob>>& Jobs()
{
    static std::map<HDC, std::unique_ptr<PrinterJob>> jobs;
    return jobs;
}

// Forgets the jobs whose context was deleted (DeleteDC belongs to the drawing layer).
void ForgetDeletedJobs()
{
    auto& jobs = Jobs();
    for (auto it = jobs.begin(); it != jobs.end();)
        it = GdiIsPrintingDC(it->first) ? std::next(it) : jobs.erase(it);
}

PrinterJob* FindJob(HDC dc)
{
    ForgetDeletedJobs();
    auto it = Jobs().find(dc);
    return it == Jobs().end() ? nullptr : it->second.get();
}

// Whether the printer has somewhere to print to: a file, or a printer of the system by name.
bool HasDestination(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        return true;
    return printer.outputFormat() == QPrinter::NativeFormat && printer.isValid() && !printer.printerName().isEmpty();
}

std::unique_ptr<QPrinter> MakePrinter(const PrinterSettings& settings)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (settings.pdf)
    {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(settings.fileName);
    }
    else if (!settings.printerName.isEmpty())
        printer->setPrinterName(settings.printerName);
    printer->setResolution(settings.resolution);
    printer->setPageLayout(settings.layout);
    printer->setCopyCount(settings.copies);
    printer->setCollateCopies(settings.collate);
    printer->setColorMode(settings.colorMode);
    return printer;
}

PrinterSettings SettingsOf(const QPrinter& printer)
{
    PrinterSettings settings;
    settings.pdf = printer.outputFormat() == QPrinter::PdfFormat;
    settings.fileName = printer.outputFileName();
    settings.printerName = printer.printerName();
    settings.layout = printer.pageLayout();
    settings.resolution = printer.resolution();
    settings.copies = printer.copyCount();
    settings.collate = printer.collateCopies();
    settings.colorMode = printer.colorMode();
    return settings;
}

PrinterSettings PdfSettings(const char* fileName)
{
    PrinterSettings settings;
    settings.pdf = true;
    settings.fileName = QString::fromUtf8(fileName);
    settings.layout = QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres, kPdfMarginMillimetres, kPdfMarginMillimetres),
        QPageLayout::Millimeter);
    return settings;
}

DEVMODE DevModeOf(const PrinterSettings& settings)
{
    DEVMODE mode{};
    const QByteArray name = (settings.pdf ? QStringLiteral("PDF") : settings.printerName).toUtf8();
    std::strncpy(mode.dmDeviceName, name.constData(), sizeof mode.dmDeviceName - 1);
    mode.dmSize = sizeof(DEVMODE);
    mode.dmSpecVersion = 0x0401;
    mode.dmFields =
        DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLLATE | DM_COLOR;
    mode.dmOrientation =
        settings.layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const QPageSize::PageSizeId id = settings.layout.pageSize().id();
    mode.dmPaperSize = id == QPageSize::Letter ? DMPAPER_LETTER : id == QPageSize::A4 ? DMPAPER_A4 : 0;
    const QSizeF paper = settings.layout.pageSize().size(QPageSize::Millimeter);
    mode.dmPaperWidth = static_cast<short>(paper.width() * 10.0 + 0.5);
    mode.dmPaperLength = static_cast<short>(paper.height() * 10.0 + 0.5);
    mode.dmScale = 100;
    mode.dmCopies = static_cast<short>(settings.copies);
    mode.dmPrintQuality = static_cast<short>(settings.resolution);
    mode.dmYResolution = static_cast<short>(settings.resolution);
    mode.dmColor = settings.colorMode == QPrinter::Color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    mode.dmCollate = settings.collate ? 1 : 0;
    return mode;
}

std::function<int(QPrintDialog&)>& DialogRunner()
{
    static std::function<int(QPrintDialog&)> runner;
    return runner;
}

HDC CreateJob(const PrinterSettings& settings)
{
    ForgetDeletedJobs();
    auto job = std::make_unique<PrinterJob>();
    job->printer = MakePrinter(settings);
    job->caps = std::make_unique<PrinterCaps>(*job->printer);
    job->dc = GdiCreateDeviceDC(job->printer.get(), job->caps.get(), true);
    if (job->dc == nullptr)
        return nullptr;
    HDC dc = job->dc;
    Jobs()[dc] = std::move(job);
    return dc;
}
}  // namespace

struct CPrintDialog::Chosen
{
    PrinterSettings settings;
};

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
{
    m_pd.lStructSize = sizeof(PRINTDLG);
    m_pd.hwndOwner = pParentWnd;
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nFromPage = m_pd.nToPage = m_pd.nMinPage = m_pd.nMaxPage = 1;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    delete m_chosen;
}

INT_PTR CPrintDialog::DoModal()
{
    delete m_chosen;
    m_chosen = nullptr;
    m_bHasDevMode = FALSE;
    m_pd.hDC = nullptr;

    PrinterSettings settings;
    const char* pdf = std::getenv("VELMO_PRINT_PDF");
    if (pdf != nullptr && *pdf != '\0')
        settings = PdfSettings(pdf);
    else
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer);
        QPrintDialog::PrintDialogOptions options = QPrintDialog::PrintShowPageSize;
        if ((m_pd.Flags & PD_NOSELECTION) == 0)
            options |= QPrintDialog::PrintSelection;
        if ((m_pd.Flags & PD_NOPAGENUMS) == 0)
            options |= QPrintDialog::PrintPageRange;
        // Printing into a PDF file of the user's choosing is always offered, whatever the flags
        // say: on a machine without printers it is the only way to print.
        options |= QPrintDialog::PrintToFile | QPrintDialog::PrintCollateCopies;
        dialog.setOptions(options);
        const int answer = DialogRunner() ? DialogRunner()(dialog) : dialog.exec();
        if (answer != QDialog::Accepted)
            return IDCANCEL;
        settings = SettingsOf(printer);
    }
    m_chosen = new Chosen{settings};
    m_devMode = DevModeOf(settings);
    m_bHasDevMode = TRUE;
    m_pd.nCopies = static_cast<WORD>(settings.copies);
    if ((m_pd.Flags & PD_RETURNDC) != 0)
        m_pd.hDC = CreatePrinterDC();
    return IDOK;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_chosen == nullptr)
        return nullptr;
    HDC dc = CreateJob(m_chosen->settings);
    if (dc != nullptr && m_bHasDevMode && (m_devMode.dmFields & DM_ORIENTATION) != 0)
        ResetDC(dc, &m_devMode);
    return dc;
}

CString CPrintDialog::GetDeviceName() const
{
    return CString(m_bHasDevMode ? m_devMode.dmDeviceName : "");
}

CPrintInfo::CPrintInfo() = default;
CPrintInfo::~CPrintInfo() = default;

int StartDoc(HDC dc, const DOCINFO* docInfo)
{
    static int s_nextJobId = 1;
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || job->doc != DocState::None || !HasDestination(*job->printer))
        return SP_ERROR;
    if (docInfo != nullptr && docInfo->lpszDocName != nullptr)
        job->printer->setDocName(QString::fromUtf8(docInfo->lpszDocName));
    // The painter starts the printer's document; it stays open until EndDoc or AbortDoc.
    QPainter* painter = GdiPainter(dc);
    if (painter == nullptr || !painter->isActive())
        return SP_ERROR;
    job->doc = DocState::Started;
    return s_nextJobId++;
}

int StartPage(HDC dc)
{
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || job->doc != DocState::Started || job->pageOpen)
        return SP_ERROR;
    if (job->pages > 0 && !job->printer->newPage())
        return SP_ERROR;
    job->pageOpen = true;
    return 1;
}

int EndPage(HDC dc)
{
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || !job->pageOpen)
        return SP_ERROR;
    job->pageOpen = false;
    QPainter* painter = GdiPainter(dc);
    if (painter == nullptr || !painter->isActive())
        return SP_ERROR;
    ++job->pages;
    return 1;
}

int EndDoc(HDC dc)
{
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || job->doc != DocState::Started)
        return SP_ERROR;
    // A document without a finished page printed nothing: it is thrown away.
    if (job->pages == 0)
    {
        AbortDoc(dc);
        return SP_ERROR;
    }
    GdiFlushDC(dc);
    job->doc = DocState::Ended;
    job->pageOpen = false;
    return job->printer->printerState() == QPrinter::Error ? SP_ERROR : 1;
}

int AbortDoc(HDC dc)
{
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || job->doc != DocState::Started)
        return SP_ERROR;
    job->printer->abort();
    GdiFlushDC(dc);
    if (job->printer->outputFormat() == QPrinter::PdfFormat && !job->printer->outputFileName().isEmpty())
        QFile::remove(job->printer->outputFileName());
    job->doc = DocState::Ended;
    job->pageOpen = false;
    return 1;
}

HDC ResetDC(HDC dc, const DEVMODE* devMode)
{
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || devMode == nullptr || job->doc != DocState::None)
        return nullptr;
    QPageSize paper;
    const bool custom = (devMode->dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH)) == (DM_PAPERWIDTH | DM_PAPERLENGTH);
    if (custom && devMode->dmPaperWidth > 0 && devMode->dmPaperLength > 0)
        paper = QPageSize(QSizeF(devMode->dmPaperWidth / 10.0, devMode->dmPaperLength / 10.0), QPageSize::Millimeter,
                          QString(), QPageSize::ExactMatch);
    else if ((devMode->dmFields & DM_PAPERSIZE) != 0 &&
             (devMode->dmPaperSize == DMPAPER_LETTER || devMode->dmPaperSize == DMPAPER_A4))
        paper = QPageSize(devMode->dmPaperSize == DMPAPER_LETTER ? QPageSize::Letter : QPageSize::A4);
    if (paper.isValid() && !paper.isEquivalentTo(job->printer->pageLayout().pageSize()))
        job->printer->setPageSize(paper);
    if ((devMode->dmFields & DM_ORIENTATION) != 0)
        job->printer->setPageOrientation(devMode->dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait);
    return dc;
}

void SetPrintDialogRunnerForTesting(std::function<int(QPrintDialog&)> runner)
{
    DialogRunner() = std::move(runner);
}

CString GetPrinterOutputFile(HDC dc)
{
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || job->printer->outputFormat() != QPrinter::PdfFormat)
        return CString();
    return CString(job->printer->outputFileName().toUtf8().constData());
}
