#pragma once
// The one-page print job of the navigation forms, and the forms' print steps that hand a copy
// of the current sky to their page of CSkyPrinter.
//
// A form's "Print" button stops the form, then calls PrintViewPage with its page's orientation;
// the form's OnPrint override calls its print step and then the view's own OnPrint:
//
//   void CHelioNavigation::OnPrintButton() { OnStop(); PrintViewPage(*this, DMORIENT_PORTRAIT); }
//   void CHelioNavigation::OnPrint(CDC* pDC, CPrintInfo* pInfo)
//   {
//       PrintHeliocentricStep(pDC, pInfo);
//       CFormView::OnPrint(pDC, pInfo);
//   }

#include "platform/print/Print.h"

class CView;

// What became of a print job.
enum class PrintOutcome
{
    Cancelled,  // the dialog was cancelled: nothing printed
    Printed,
    Failed,  // the printer refused the document or the page; the user was told
};

// Asks for a printer with `dialog` and prints one page in `orientation` (DMORIENT_PORTRAIT or
// DMORIENT_LANDSCAPE, whatever the dialog chose) on which `view`'s OnBeginPrinting, OnPrint and
// OnEndPrinting run. A document the printer refuses is not drawn; a refused document or page
// ends in a message box, and the printer context is released in every case.
PrintOutcome PrintViewPage(CView& view, short orientation, CPrintDialog& dialog);
// The same with the print dialog.
PrintOutcome PrintViewPage(CView& view, short orientation);

// The print steps: a CSkyPrinter's page with a copy of theSky taken now (the heliocentric one
// also with theState.m_nHelioZoom).
void PrintHorizontalStep(CDC* pDC, CPrintInfo* pInfo);
void PrintGeocentricStep(CDC* pDC, CPrintInfo* pInfo);
void PrintHeliocentricStep(CDC* pDC, CPrintInfo* pInfo);
