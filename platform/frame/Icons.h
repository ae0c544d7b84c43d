#pragma once
// Icons and cursors as handles of their own: loaded from the resource script or made from a
// colour bitmap and a mask, owned by whoever made them and freed with DestroyIcon or
// DestroyCursor. Handles the platform shares (the standard cursors, CWinApp::LoadIcon and
// CWinApp::LoadCursor) are never freed: destroying one does nothing and answers FALSE.

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/UiTypes.h"

using HANDLE = void*;

// LoadImage kinds and flags.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_DEFAULTSIZE = 0x0040;

// Resource types, as AfxFindResourceHandle takes them.
#define RT_BITMAP       MAKEINTRESOURCE(2)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON   MAKEINTRESOURCE(14)

struct ICONINFO
{
    BOOL fIcon;  // TRUE for an icon, whose hot spot is its centre
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;   // monochrome: white where the picture is transparent
    HBITMAP hbmColor;  // the picture, black where it is transparent
};
using PICONINFO = ICONINFO*;

// The resource `lpszName` (an integer id; the module handle is not needed) as a new bitmap,
// icon or cursor, or null when there is none. An icon comes at cx x cy (scaled when the
// resource has no picture of that size), at the system's 32 x 32 with LR_DEFAULTSIZE, and
// otherwise at the resource's largest size; a cursor at its own size.
HANDLE LoadImage(HINSTANCE hInst, LPCTSTR lpszName, UINT uType, int cx, int cy, UINT fuLoad);
// Hands out two new bitmaps (the caller deletes them); FALSE for a handle without a picture
// (a standard cursor).
BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo);
// A new icon (or, with fIcon FALSE, cursor) of the colour bitmap, transparent where the mask is
// white; the bitmaps stay the caller's. Null without a colour bitmap.
HICON CreateIconIndirect(PICONINFO piconinfo);
BOOL DestroyIcon(HICON hIcon);
BOOL DestroyCursor(HCURSOR hCursor);

// DrawState for DST_ICON (lData an HICON) and DST_BITMAP (lData an HBITMAP): the picture at
// its own size, cut to cx x cy when those are not 0, embossed with DSS_DISABLED. The brush and
// the callback are not used; other kinds answer FALSE.
using DRAWSTATEPROC = BOOL (*)(HDC hdc, LPARAM lData, WPARAM wData, int cx, int cy);
BOOL DrawState(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC lpOutputFunc, LPARAM lData, WPARAM wData, int x, int y, int cx,
               int cy, UINT uFlags);
