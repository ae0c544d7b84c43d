/*
 * Defines numeric style bits for windows, extended windows, dialogs and each control class. Values
 * in different groups reuse the same bits, so a value only has meaning together with its control
 * class: BS_CHECKBOX, ES_RIGHT and LBS_SORT are all 0x0002. Several groups hold enumerated values
 * under a mask rather than independent flags. Zero-valued names mark defaults that no bit test can
 * detect.
 */
#pragma once

// Window, dialog and control style bits with the Windows numeric values.
// Plain #defines with the L suffix, as the resource compiler reads this file
// too (tools/rc_compile.py evaluates every "#define NAME value" line here).

// Window styles
#define WS_OVERLAPPED       0x00000000L
// The top bit. With a 32-bit long the literal's type is unsigned long, with a 64-bit long it is
// long; either way it converts to a 32-bit DWORD as 0x80000000.
#define WS_POPUP            0x80000000L
#define WS_CHILD            0x40000000L
#define WS_MINIMIZE         0x20000000L
#define WS_VISIBLE          0x10000000L
#define WS_DISABLED         0x08000000L
#define WS_CLIPSIBLINGS     0x04000000L
#define WS_CLIPCHILDREN     0x02000000L
#define WS_MAXIMIZE         0x01000000L
// WS_CAPTION is WS_BORDER | WS_DLGFRAME, so testing for a caption needs (style & WS_CAPTION) ==
// WS_CAPTION; a window with only a border also passes a plain & test.
#define WS_CAPTION          0x00C00000L
#define WS_BORDER           0x00800000L
#define WS_DLGFRAME         0x00400000L
#define WS_VSCROLL          0x00200000L
#define WS_HSCROLL          0x00100000L
#define WS_SYSMENU          0x00080000L
#define WS_THICKFRAME       0x00040000L
#define WS_GROUP            0x00020000L
#define WS_TABSTOP          0x00010000L
// These share bits with WS_GROUP and WS_TABSTOP: 0x00020000 and 0x00010000 mean group and tab stop
// on a child control, and minimize and maximize boxes on a window with a system menu.
#define WS_MINIMIZEBOX      0x00020000L
#define WS_MAXIMIZEBOX      0x00010000L
// WS_TILED is 0 like WS_OVERLAPPED, so it can be named but not tested for.
#define WS_TILED            WS_OVERLAPPED
#define WS_ICONIC           WS_MINIMIZE
#define WS_SIZEBOX          WS_THICKFRAME
// 0x00C00000 | 0x00080000 | 0x00040000 | 0x00020000 | 0x00010000 gives 0x00CF0000; WS_OVERLAPPED
// adds nothing.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_TILEDWINDOW      WS_OVERLAPPEDWINDOW
#define WS_POPUPWINDOW      (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW      WS_CHILD

// Extended window styles
#define WS_EX_DLGMODALFRAME     0x00000001L
#define WS_EX_NOPARENTNOTIFY    0x00000004L
#define WS_EX_TOPMOST           0x00000008L
#define WS_EX_ACCEPTFILES       0x00000010L
#define WS_EX_TRANSPARENT       0x00000020L
#define WS_EX_MDICHILD          0x00000040L
#define WS_EX_TOOLWINDOW        0x00000080L
#define WS_EX_WINDOWEDGE        0x00000100L
#define WS_EX_CLIENTEDGE        0x00000200L
#define WS_EX_CONTEXTHELP       0x00000400L
#define WS_EX_RIGHT             0x00001000L
// WS_EX_LEFT, WS_EX_LTRREADING and WS_EX_RIGHTSCROLLBAR are 0, the counterparts of RIGHT,
// RTLREADING and LEFTSCROLLBAR; only the absence of those bits shows them.
#define WS_EX_LEFT              0x00000000L
#define WS_EX_RTLREADING        0x00002000L
#define WS_EX_LTRREADING        0x00000000L
#define WS_EX_LEFTSCROLLBAR     0x00004000L
#define WS_EX_RIGHTSCROLLBAR    0x00000000L
#define WS_EX_CONTROLPARENT     0x00010000L
#define WS_EX_STATICEDGE        0x00020000L
#define WS_EX_APPWINDOW         0x00040000L
#define WS_EX_LAYERED           0x00080000L
#define WS_EX_NOINHERITLAYOUT   0x00100000L
#define WS_EX_LAYOUTRTL         0x00400000L
#define WS_EX_COMPOSITED        0x02000000L
#define WS_EX_NOACTIVATE        0x08000000L
// These two combinations give 0x00000300 and 0x00000188.
#define WS_EX_OVERLAPPEDWINDOW  (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)
#define WS_EX_PALETTEWINDOW     (WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST)

// Dialog styles
#define DS_ABSALIGN         0x0001L
#define DS_SYSMODAL         0x0002L
#define DS_3DLOOK           0x0004L
#define DS_FIXEDSYS         0x0008L
#define DS_NOFAILCREATE     0x0010L
#define DS_LOCALEDIT        0x0020L
#define DS_SETFONT          0x0040L
#define DS_MODALFRAME       0x0080L
#define DS_NOIDLEMSG        0x0100L
#define DS_SETFOREGROUND    0x0200L
#define DS_CONTROL          0x0400L
#define DS_CENTER           0x0800L
#define DS_CENTERMOUSE      0x1000L
#define DS_CONTEXTHELP      0x2000L
// DS_SHELLFONT is 0x0048, DS_SETFONT plus DS_FIXEDSYS.
#define DS_SHELLFONT        (DS_SETFONT | DS_FIXEDSYS)

// Button styles
#define BS_PUSHBUTTON       0x00000000L
#define BS_DEFPUSHBUTTON    0x00000001L
#define BS_CHECKBOX         0x00000002L
#define BS_AUTOCHECKBOX     0x00000003L
#define BS_RADIOBUTTON      0x00000004L
#define BS_3STATE           0x00000005L
#define BS_AUTO3STATE       0x00000006L
#define BS_GROUPBOX         0x00000007L
#define BS_USERBUTTON       0x00000008L
#define BS_AUTORADIOBUTTON  0x00000009L
#define BS_PUSHBOX          0x0000000AL
#define BS_OWNERDRAW        0x0000000BL
// Values 0x0 to 0xB under BS_TYPEMASK form one enumerated type, not flags. BS_AUTOCHECKBOX (3)
// contains the bits of BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2), so compare (style & BS_TYPEMASK)
// with the wanted type.
#define BS_TYPEMASK         0x0000000FL
#define BS_LEFTTEXT         0x00000020L
#define BS_RIGHTBUTTON      BS_LEFTTEXT
#define BS_TEXT             0x00000000L
#define BS_ICON             0x00000040L
#define BS_BITMAP           0x00000080L
#define BS_LEFT             0x00000100L
#define BS_RIGHT            0x00000200L
// BS_CENTER is BS_LEFT | BS_RIGHT and BS_VCENTER is BS_TOP | BS_BOTTOM, so each alignment is read
// as a two-bit field: style & 0x300 equal to 0x100 means left, 0x300 centre.
#define BS_CENTER           0x00000300L
#define BS_TOP              0x00000400L
#define BS_BOTTOM           0x00000800L
#define BS_VCENTER          0x00000C00L
#define BS_PUSHLIKE         0x00001000L
#define BS_MULTILINE        0x00002000L
#define BS_NOTIFY           0x00004000L
#define BS_FLAT             0x00008000L

// Edit styles
#define ES_LEFT             0x0000L
// Horizontal alignment is a value in the low two bits: 0 left, 1 centre, 2 right.
#define ES_CENTER           0x0001L
#define ES_RIGHT            0x0002L
#define ES_MULTILINE        0x0004L
#define ES_UPPERCASE        0x0008L
#define ES_LOWERCASE        0x0010L
#define ES_PASSWORD         0x0020L
#define ES_AUTOVSCROLL      0x0040L
#define ES_AUTOHSCROLL      0x0080L
#define ES_NOHIDESEL        0x0100L
#define ES_OEMCONVERT       0x0400L
#define ES_READONLY         0x0800L
#define ES_WANTRETURN       0x1000L
#define ES_NUMBER           0x2000L

// Combo box styles
#define CBS_SIMPLE              0x0001L
// The combo type is the low two bits. CBS_DROPDOWNLIST (3) holds both other bits, so an &
// CBS_DROPDOWN test is also true for a drop-down list.
#define CBS_DROPDOWN            0x0002L
#define CBS_DROPDOWNLIST        0x0003L
#define CBS_OWNERDRAWFIXED      0x0010L
#define CBS_OWNERDRAWVARIABLE   0x0020L
#define CBS_AUTOHSCROLL         0x0040L
#define CBS_OEMCONVERT          0x0080L
#define CBS_SORT                0x0100L
#define CBS_HASSTRINGS          0x0200L
#define CBS_NOINTEGRALHEIGHT    0x0400L
#define CBS_DISABLENOSCROLL     0x0800L
#define CBS_UPPERCASE           0x2000L
#define CBS_LOWERCASE           0x4000L

// List box styles
#define LBS_NOTIFY              0x0001L
#define LBS_SORT                0x0002L
#define LBS_NOREDRAW            0x0004L
#define LBS_MULTIPLESEL         0x0008L
#define LBS_OWNERDRAWFIXED      0x0010L
#define LBS_OWNERDRAWVARIABLE   0x0020L
#define LBS_HASSTRINGS          0x0040L
#define LBS_USETABSTOPS         0x0080L
#define LBS_NOINTEGRALHEIGHT    0x0100L
#define LBS_MULTICOLUMN         0x0200L
#define LBS_WANTKEYBOARDINPUT   0x0400L
#define LBS_EXTENDEDSEL         0x0800L
#define LBS_DISABLENOSCROLL     0x1000L
#define LBS_NODATA              0x2000L
#define LBS_NOSEL               0x4000L
#define LBS_COMBOBOX            0x8000L
// 0x00000001 | 0x00000002 | 0x00200000 | 0x00800000 gives 0x00A00003, mixing list box bits with
// window bits.
#define LBS_STANDARD            (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

// Static styles
#define SS_LEFT             0x00000000L
#define SS_CENTER           0x00000001L
#define SS_RIGHT            0x00000002L
#define SS_ICON             0x00000003L
#define SS_BLACKRECT        0x00000004L
#define SS_GRAYRECT         0x00000005L
#define SS_WHITERECT        0x00000006L
#define SS_BLACKFRAME       0x00000007L
#define SS_GRAYFRAME        0x00000008L
#define SS_WHITEFRAME       0x00000009L
#define SS_USERITEM         0x0000000AL
#define SS_SIMPLE           0x0000000BL
#define SS_LEFTNOWORDWRAP   0x0000000CL
#define SS_OWNERDRAW        0x0000000DL
#define SS_BITMAP           0x0000000EL
#define SS_ENHMETAFILE      0x0000000FL
#define SS_ETCHEDHORZ       0x00000010L
#define SS_ETCHEDVERT       0x00000011L
#define SS_ETCHEDFRAME      0x00000012L
// Values up to SS_ETCHEDFRAME (0x12) form one type under this mask; SS_ICON is 3 and so shares
// bits with SS_CENTER and SS_RIGHT.
#define SS_TYPEMASK         0x0000001FL
#define SS_REALSIZECONTROL  0x00000040L
#define SS_NOPREFIX         0x00000080L
#define SS_NOTIFY           0x00000100L
#define SS_CENTERIMAGE      0x00000200L
#define SS_RIGHTJUST        0x00000400L
#define SS_REALSIZEIMAGE    0x00000800L
#define SS_SUNKEN           0x00001000L
#define SS_EDITCONTROL      0x00002000L
#define SS_ENDELLIPSIS      0x00004000L
#define SS_PATHELLIPSIS     0x00008000L
// SS_WORDELLIPSIS fills the whole mask, so style & SS_ENDELLIPSIS is also true for word ellipsis;
// compare style & SS_ELLIPSISMASK with the wanted value instead.
#define SS_WORDELLIPSIS     0x0000C000L
#define SS_ELLIPSISMASK     0x0000C000L

// Scroll bar styles
#define SBS_HORZ                    0x0000L
#define SBS_VERT                    0x0001L
// 0x0002 and 0x0004 each carry three meanings, chosen by SBS_VERT and SBS_SIZEBOX: top or left
// alignment, bottom or right alignment, or a size box corner.
#define SBS_TOPALIGN                0x0002L
#define SBS_LEFTALIGN               0x0002L
#define SBS_BOTTOMALIGN             0x0004L
#define SBS_RIGHTALIGN              0x0004L
#define SBS_SIZEBOXTOPLEFTALIGN     0x0002L
#define SBS_SIZEBOXBOTTOMRIGHTALIGN 0x0004L
#define SBS_SIZEBOX                 0x0008L
#define SBS_SIZEGRIP                0x0010L

// Date-time picker styles
#define DTS_SHORTDATEFORMAT         0x0000L
#define DTS_UPDOWN                  0x0001L
#define DTS_SHOWNONE                0x0002L
#define DTS_LONGDATEFORMAT          0x0004L
// The format is a value, not separate flags: DTS_TIMEFORMAT (9) includes the DTS_UPDOWN bit, and
// DTS_SHORTDATECENTURYFORMAT (0xC) includes the DTS_LONGDATEFORMAT bit.
#define DTS_TIMEFORMAT              0x0009L
#define DTS_SHORTDATECENTURYFORMAT  0x000CL
#define DTS_APPCANPARSE             0x0010L
#define DTS_RIGHTALIGN              0x0020L

// List view styles
#define LVS_ICON                0x0000L
#define LVS_REPORT              0x0001L
#define LVS_SMALLICON           0x0002L
#define LVS_LIST                0x0003L
// The view is the two-bit value under this mask: LVS_LIST (3) contains the bits of LVS_REPORT and
// LVS_SMALLICON.
#define LVS_TYPEMASK            0x0003L
#define LVS_SINGLESEL           0x0004L
#define LVS_SHOWSELALWAYS       0x0008L
#define LVS_SORTASCENDING       0x0010L
#define LVS_SORTDESCENDING      0x0020L
#define LVS_SHAREIMAGELISTS     0x0040L
#define LVS_NOLABELWRAP         0x0080L
#define LVS_AUTOARRANGE         0x0100L
#define LVS_EDITLABELS          0x0200L
#define LVS_OWNERDRAWFIXED      0x0400L
#define LVS_OWNERDATA           0x1000L
#define LVS_NOSCROLL            0x2000L
#define LVS_NOCOLUMNHEADER      0x4000L
#define LVS_NOSORTHEADER        0x8000L
#define LVS_ALIGNTOP            0x0000L
#define LVS_ALIGNLEFT           0x0800L
#define LVS_ALIGNMASK           0x0C00L
// Covers the bits 0x0400 through 0x8000: alignment, owner draw, owner data and the scroll and
// header flags.
#define LVS_TYPESTYLEMASK       0xFC00L

// List view extended styles (LVM_SETEXTENDEDLISTVIEWSTYLE)
#define LVS_EX_GRIDLINES        0x00000001L
// These numbers overlap the WS_EX_ values, with LVS_EX_GRIDLINES and WS_EX_DLGMODALFRAME both 1.
// They are read only as the list view's own extended style and mean something else in a window's
// exStyle.
#define LVS_EX_SUBITEMIMAGES    0x00000002L
#define LVS_EX_CHECKBOXES       0x00000004L
#define LVS_EX_TRACKSELECT      0x00000008L
#define LVS_EX_HEADERDRAGDROP   0x00000010L
#define LVS_EX_FULLROWSELECT    0x00000020L
#define LVS_EX_ONECLICKACTIVATE 0x00000040L
#define LVS_EX_TWOCLICKACTIVATE 0x00000080L
#define LVS_EX_FLATSB           0x00000100L
#define LVS_EX_REGIONAL         0x00000200L
#define LVS_EX_INFOTIP          0x00000400L
#define LVS_EX_UNDERLINEHOT     0x00000800L
#define LVS_EX_UNDERLINECOLD    0x00001000L
#define LVS_EX_MULTIWORKAREAS   0x00002000L
#define LVS_EX_LABELTIP         0x00004000L
#define LVS_EX_BORDERSELECT     0x00008000L
#define LVS_EX_DOUBLEBUFFER     0x00010000L

// Header styles
#define HDS_HORZ            0x0000L
// HDS_HORZ is 0, the default; the other header bits are independent flags.
#define HDS_BUTTONS         0x0002L
#define HDS_HOTTRACK        0x0004L
#define HDS_HIDDEN          0x0008L
#define HDS_DRAGDROP        0x0040L
#define HDS_FULLDRAG        0x0080L

// Common control styles (tool bar, status bar)
#define CCS_TOP             0x0001L
#define CCS_NOMOVEY         0x0002L
// CCS_BOTTOM (3) contains the CCS_TOP and CCS_NOMOVEY bits, so placement is read from the low two
// bits as a value.
#define CCS_BOTTOM          0x0003L
#define CCS_NORESIZE        0x0004L
#define CCS_NOPARENTALIGN   0x0008L
#define CCS_ADJUSTABLE      0x0020L
#define CCS_NODIVIDER       0x0040L
#define CCS_VERT            0x0080L

// Tool bar styles and button styles
#define TBSTYLE_BUTTON      0x0000L
#define TBSTYLE_SEP         0x0001L
#define TBSTYLE_CHECK       0x0002L
#define TBSTYLE_GROUP       0x0004L
// Gives 6, check and group together.
#define TBSTYLE_CHECKGROUP  (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_DROPDOWN    0x0008L
#define TBSTYLE_AUTOSIZE    0x0010L
#define TBSTYLE_NOPREFIX    0x0020L
// Values up to 0x0020 are per-button styles, and from 0x0100 up they are tool bar window styles;
// the BTNS_ names below alias the button ones and add 0x0040 and 0x0080.
#define TBSTYLE_TOOLTIPS    0x0100L
#define TBSTYLE_WRAPABLE    0x0200L
#define TBSTYLE_ALTDRAG     0x0400L
#define TBSTYLE_FLAT        0x0800L
#define TBSTYLE_LIST        0x1000L
#define TBSTYLE_CUSTOMERASE 0x2000L
#define TBSTYLE_REGISTERDROP 0x4000L
#define TBSTYLE_TRANSPARENT 0x8000L
#define BTNS_BUTTON         TBSTYLE_BUTTON
#define BTNS_SEP            TBSTYLE_SEP
#define BTNS_CHECK          TBSTYLE_CHECK
#define BTNS_GROUP          TBSTYLE_GROUP
#define BTNS_CHECKGROUP     TBSTYLE_CHECKGROUP
#define BTNS_DROPDOWN       TBSTYLE_DROPDOWN
#define BTNS_AUTOSIZE       TBSTYLE_AUTOSIZE
#define BTNS_NOPREFIX       TBSTYLE_NOPREFIX
#define BTNS_SHOWTEXT       0x0040L
#define BTNS_WHOLEDROPDOWN  0x0080L

// Status bar styles
#define SBARS_SIZEGRIP      0x0100L
#define SBARS_TOOLTIPS      0x0800L

// Track bar styles
#define TBS_AUTOTICKS       0x0001L
// Several names mean zero: horizontal, bottom and right are all 0. TBS_TOP and TBS_LEFT are the
// same 0x0004, told apart by whether TBS_VERT is set.
#define TBS_VERT            0x0002L
#define TBS_HORZ            0x0000L
#define TBS_TOP             0x0004L
#define TBS_BOTTOM          0x0000L
#define TBS_LEFT            0x0004L
#define TBS_RIGHT           0x0000L
#define TBS_BOTH            0x0008L
#define TBS_NOTICKS         0x0010L
#define TBS_ENABLESELRANGE  0x0020L
#define TBS_FIXEDLENGTH     0x0040L
#define TBS_NOTHUMB         0x0080L
#define TBS_TOOLTIPS        0x0100L

// Up-down styles
#define UDS_WRAP            0x0001L
// Independent flags: UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS gives 0x0026.
#define UDS_SETBUDDYINT     0x0002L
#define UDS_ALIGNRIGHT      0x0004L
#define UDS_ALIGNLEFT       0x0008L
#define UDS_AUTOBUDDY       0x0010L
#define UDS_ARROWKEYS       0x0020L
#define UDS_HORZ            0x0040L
#define UDS_NOTHOUSANDS     0x0080L
#define UDS_HOTTRACK        0x0100L

// Progress bar styles
#define PBS_SMOOTH          0x01L
#define PBS_VERTICAL        0x04L

// Tooltip styles
#define TTS_ALWAYSTIP       0x01L
#define TTS_NOPREFIX        0x02L

// Control bar styles of the framework's tool and status bars
#define CBRS_ALIGN_LEFT     0x1000L
#define CBRS_ALIGN_TOP      0x2000L
#define CBRS_ALIGN_RIGHT    0x4000L
#define CBRS_ALIGN_BOTTOM   0x8000L
// CBRS_ALIGN_ANY sets all four alignment bits, 0x1000 to 0x8000; CBRS_BORDER_ANY does the same for
// the border bits, 0x0100 to 0x0800.
#define CBRS_ALIGN_ANY      0xF000L
#define CBRS_BORDER_LEFT    0x0100L
#define CBRS_BORDER_TOP     0x0200L
#define CBRS_BORDER_RIGHT   0x0400L
#define CBRS_BORDER_BOTTOM  0x0800L
#define CBRS_BORDER_ANY     0x0F00L
#define CBRS_TOOLTIPS       0x0010L
#define CBRS_FLYBY          0x0020L
#define CBRS_FLOAT_MULTI    0x0040L
#define CBRS_BORDER_3D      0x0080L
#define CBRS_HIDE_INPLACE   0x0008L
#define CBRS_SIZE_DYNAMIC   0x0004L
#define CBRS_SIZE_FIXED     0x0002L
#define CBRS_FLOATING       0x0001L
// The only control bar bit above the low 16 bits here; it has the same value as WS_DLGFRAME.
#define CBRS_GRIPPER        0x00400000L
// CBRS_NOALIGN is 0, the absence of every alignment bit.
#define CBRS_NOALIGN        0x00000000L
// Each side pairs its alignment with the border facing inward: CBRS_LEFT is 0x1000 | 0x0400 =
// 0x1400, and CBRS_BOTTOM is 0x8000 | 0x0200 = 0x8200.
#define CBRS_LEFT           (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP            (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT          (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM         (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
