#pragma once
// Printing: the print dialog over QPrintDialog, the printer's drawing context over QPrinter,
// documents and pages, and the device capabilities of the page.
//
// With the environment variable VELMO_PRINT_PDF set to a file name, the dialog is not shown:
// it answers IDOK at once and the printer writes that PDF (A4, 600 dots per inch, margins of
// a quarter inch), so tests and scripts can print.
//
// The printer context's origin is the top-left corner of the printable area; HORZRES and
// VERTRES are the printable area in device units, HORZSIZE and VERTSIZE in millimetres,
// LOGPIXELSX/Y the resolution, PHYSICALWIDTH/HEIGHT the paper and PHYSICALOFFSETX/Y the
// unprintable margin at the left and top.

#include <functional>

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"

class CWnd;
class QPrintDialog;

struct DOCINFO
{
    int cbSize;
    LPCTSTR lpszDocName;
    LPCTSTR lpszOutput;
    LPCTSTR lpszDatatype;
    DWORD fwType;
};
using DOCINFOA = DOCINFO;
using LPDOCINFO = DOCINFO*;

// Device mode: the fields the program reads or sets.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_COLOR = 0x00000800;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr DWORD DM_COLLATE = 0x00008000;
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_A4 = 9;
constexpr short DMCOLOR_MONOCHROME = 1;
constexpr short DMCOLOR_COLOR = 2;

struct DEVMODE
{
    char dmDeviceName[32];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength;  // tenths of a millimetre
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;  // dots per inch across
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
};
using DEVMODEA = DEVMODE;
using LPDEVMODE = DEVMODE*;

// Print dialog flags.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

struct PRINTDLG
{
    DWORD lStructSize;
    CWnd* hwndOwner;
    HDC hDC;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
};

class CPrintDialog
{
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    virtual ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // Shows the dialog (or, with VELMO_PRINT_PDF, chooses the PDF at once). IDOK or IDCANCEL.
    // The dialog always offers printing into a PDF file, PD_HIDEPRINTTOFILE or not.
    // After IDOK, unless it was a setup-only dialog, m_pd.hDC holds a new printer context that
    // the caller deletes (DeleteDC).
    virtual INT_PTR DoModal();
    // The context DoModal made (null before or after cancelling).
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // Makes another context for the chosen printer and device mode.
    HDC CreatePrinterDC();
    // The chosen printer's device mode (null before DoModal or after cancelling); valid while
    // the dialog lives. Changes take effect through ResetDC.
    LPDEVMODE GetDevMode() { return m_bHasDevMode ? &m_devMode : nullptr; }
    CString GetDeviceName() const;
    int GetCopies() const { return m_devMode.dmCopies; }
    BOOL PrintAll() const { return (m_pd.Flags & (PD_SELECTION | PD_PAGENUMS)) == 0; }

    PRINTDLG m_pd{};

private:
    struct Chosen;
    Chosen* m_chosen = nullptr;
    DEVMODE m_devMode{};
    BOOL m_bHasDevMode = FALSE;
};

// The print information record that a print loop hands to the views.
class CPrintInfo
{
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nMinPage; }
    UINT GetToPage() const { return m_nMaxPage; }

    CPrintDialog* m_pPD = nullptr;
    BOOL m_bDirect = FALSE;
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xffff;
};

constexpr int SP_ERROR = -1;

// Documents and pages on a printer context. StartDoc answers a job id above 0, the others a
// value above 0 on success and 0 or below on failure (also for a context that is no printer
// context, or calls out of order). StartDoc fails for a printer with nowhere to print (no
// printer name, no file); EndDoc fails for a document without a finished page (thrown away)
// and for a printer in error. AbortDoc throws the document away (no file is left).
int StartDoc(HDC dc, const DOCINFO* docInfo);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
// Applies the device mode's orientation (when DM_ORIENTATION is set) and paper (DM_PAPERSIZE
// for Letter or A4; DM_PAPERWIDTH with DM_PAPERLENGTH for a paper of that many tenths of a
// millimetre, portrait) to a printer context before its document starts; the margins stay.
// Answers the context, or null when it could not be changed.
HDC ResetDC(HDC dc, const DEVMODE* devMode);

// Tests: the PDF file of a printer context (empty for a real printer).
CString GetPrinterOutputFile(HDC dc);
// Tests: stands in for the user of the print dialog, which is set up but not shown: may change
// the dialog and its printer, and answers QDialog::Accepted or QDialog::Rejected. An empty
// function shows the dialog again.
void SetPrintDialogRunnerForTesting(std::function<int(QPrintDialog&)> runner);
