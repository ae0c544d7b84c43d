/*
 * Prints one page of a view on a printer the user picks. PrintViewPage shows the dialog, attaches
 * the chosen printer context, forces the page's orientation onto it, and hands it to RunDocument.
 * RunDocument brackets the view's begin, print and end calls with the document and page calls. Any
 * refusal ends in a message box. The print steps each build a CSkyPrinter and draw their page from
 * theSky.
 */
#include "views/print/PrintJob.h"

#include "platform/la/La.h"
#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"
#include "sky/GlobalState.h"
#include "views/print/SkyPrinter.h"

namespace {

// Runs the document with its one page on a printer context whose orientation is set. Answers
// whether the printer took the document and the page.
bool RunDocument(CView& view, CDC& dc)
{
    DOCINFO docInfo{};
    docInfo.cbSize = sizeof(DOCINFO);
    // A refused document returns at once, before the view's OnBeginPrinting runs.
    if (StartDoc(dc.m_hDC, &docInfo) <= 0)
        return false;
    CPrintInfo info;
    // The drawing rectangle is the whole printable area in device pixels.
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    view.OnBeginPrinting(&dc, &info);
    StartPage(dc.m_hDC);
    info.m_nCurPage = 1;
    view.OnPrint(&dc, &info);
    bool ok = EndPage(dc.m_hDC) > 0;
    // OnEndPrinting runs even after a refused page, so it always pairs with OnBeginPrinting; a
    // refused page aborts the document instead of ending it.
    view.OnEndPrinting(&dc, &info);
    if (ok)
        ok = EndDoc(dc.m_hDC) > 0;
    else
        AbortDoc(dc.m_hDC);
    return ok;
}

}  // namespace

PrintOutcome PrintViewPage(CView& view, short orientation, CPrintDialog& dialog)
{
    if (dialog.DoModal() != IDOK)
        return PrintOutcome::Cancelled;
    CDC dc;
    bool ok = dc.Attach(dialog.GetPrinterDC()) != FALSE;
    if (ok)
    {
        dc.m_bPrinting = TRUE;
        // The page's orientation replaces what the user chose.
        if (LPDEVMODE mode = dialog.GetDevMode())
        {
            // The flag marks dmOrientation as set, and ResetDC applies the changed mode before
            // StartDoc.
            mode->dmFields |= DM_ORIENTATION;
            mode->dmOrientation = orientation;
            ResetDC(dc.m_hDC, mode);
        }
        ok = RunDocument(view, dc);
        dc.DeleteDC();
    }
    if (ok)
        return PrintOutcome::Printed;
    AfxMessageBox(LaGetStr("The page could not be printed."), MB_OK | MB_ICONEXCLAMATION);
    return PrintOutcome::Failed;
}

PrintOutcome PrintViewPage(CView& view, short orientation)
{
    CPrintDialog dialog(FALSE);
    return PrintViewPage(view, orientation, dialog);
}

void PrintHorizontalStep(CDC* pDC, CPrintInfo* pInfo)
{
    CSkyPrinter printer;
    printer.PrintHorizontal(pDC, pInfo, theSky);
}

void PrintGeocentricStep(CDC* pDC, CPrintInfo* pInfo)
{
    CSkyPrinter printer;
    printer.PrintGeocentric(pDC, pInfo, theSky);
}

void PrintHeliocentricStep(CDC* pDC, CPrintInfo* pInfo)
{
    CSkyPrinter printer;
    printer.PrintHeliocentric(pDC, pInfo, theSky, theState.m_nHelioZoom);
}
