// Printing a page to PDF at 600 dpi, from the "Print" button to the finished file: the print
// dialog (answered at once through VELMO_PRINT_PDF), the orientation, the page of every
// catalogue star (all 11043 shown), the table and the footer, and the PDF written at the end of
// the document. One benchmark per view.

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/ui/View.h"
#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"
#include "views/print/PrintJob.h"

namespace {

// A navigation form's print side: its print step is the page.
class PrintingForm : public CView
{
public:
    explicit PrintingForm(void (*step)(CDC*, CPrintInfo*)) : m_step(step) {}
    void OnDraw(CDC*) override {}
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_step(pDC, pInfo);
        CView::OnPrint(pDC, pInfo);
    }

private:
    void (*m_step)(CDC*, CPrintInfo*);
};

const std::filesystem::path& PdfPath()
{
    static const std::filesystem::path path = std::filesystem::temp_directory_path() / "print_bench.pdf";
    return path;
}

void PrepareSky()
{
    static int argc = 1;
    static char name[] = "print_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QCoreApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
    setenv("VELMO_CONFIG", (std::filesystem::temp_directory_path() / "print_bench.conf").c_str(), 1);
    setenv("VELMO_PRINT_PDF", PdfPath().c_str(), 1);

    theState.m_catalog.Fill();
    theState.m_nVisibleStars = theState.m_catalog.SetMagnitudeLimit(12.0);
    theState.m_nEW = 1;
    theState.m_nHelioZoom = 50;
    theSky.m_nLastLocation = MAX_LOCATIONS - 1;
    theSky.m_strLocName[0] = "Zurich";
    theSky.m_dLongitude = -8.55;
    theSky.m_dLatitude = 47.37;
    theSky.m_dTimeZone = 1.0;
    theSky.SetEnteredTime(COleDateTime(2007, 3, 1, 20, 40, 0));
    CAstroCalc().ComputeSky(theSky);
}

void PrintPage(benchmark::State& state, void (*step)(CDC*, CPrintInfo*), short orientation)
{
    PrepareSky();
    PrintingForm form(step);
    for (auto _ : state)
        if (PrintViewPage(form, orientation) != PrintOutcome::Printed)
            state.SkipWithError("the page was not printed");
    state.counters["pdf_KiB"] = static_cast<double>(std::filesystem::file_size(PdfPath())) / 1024.0;
    state.counters["stars_shown"] = theState.m_nVisibleStars;
    std::filesystem::remove(PdfPath());
}

void BM_PrintHorizontalPage(benchmark::State& state)
{
    PrintPage(state, PrintHorizontalStep, DMORIENT_PORTRAIT);
}
BENCHMARK(BM_PrintHorizontalPage)->Unit(benchmark::kMillisecond);

void BM_PrintGeocentricPage(benchmark::State& state)
{
    PrintPage(state, PrintGeocentricStep, DMORIENT_LANDSCAPE);
}
BENCHMARK(BM_PrintGeocentricPage)->Unit(benchmark::kMillisecond);

void BM_PrintHeliocentricPage(benchmark::State& state)
{
    PrintPage(state, PrintHeliocentricStep, DMORIENT_PORTRAIT);
}
BENCHMARK(BM_PrintHeliocentricPage)->Unit(benchmark::kMillisecond);

}  // namespace
