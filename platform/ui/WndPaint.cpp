// Painting: update regions, the backing image, paint contexts; and the other per-widget
// services (text, font, control colours) that the window core needs.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <map>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WndImpl.h"

using namespace velmo::ui;

namespace {
// RECT's right and bottom edges are exclusive, so width is right minus left; {10, 20, 30, 50}
// becomes a 20x30 rectangle at (10, 20).
QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Edges are rebuilt from left plus width rather than QRect::right(), which is inclusive and one
// pixel short of the RECT convention.
RECT ToRect(const QRect& r)
{
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// A window without a widget has an empty client rectangle, so any rectangle clipped against it is
// empty too.
QRect ClientQRect(HWND h)
{
    return h->widget ? QRect(QPoint(0, 0), h->widget->size()) : QRect();
}

// Records which window each DC from CreateBackingDC belongs to, so ReleaseDC can schedule that
// window's blit. The function-local static is built on first use.
std::map<HDC, HWND>& DcWindows()
{
    static std::map<HDC, HWND> dcs;
    return dcs;
}
}  // namespace

namespace velmo::ui {
// Keeps the backing image the same size as the widget, at least 1x1. On a resize the old content
// is copied to the top-left corner and the newly exposed area is white. The session counter moves
// on each time the image is replaced.
void EnsureBacking(HWND h)
{
    if (!h->widget)
        return;
    const QSize size = h->widget->size().expandedTo(QSize(1, 1));
    if (h->backing.size() == size)
        return;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    ++h->backingSessions;
    if (!h->backing.isNull())
    {
        QPainter p(&image);
        p.drawImage(0, 0, h->backing);
    }
    h->backing = image;
}

// Each DC draws into the current backing image and gets a fresh session number. It stays
// registered until ReleaseDC, which the caller must call.
HDC CreateBackingDC(HWND h, const QRegion* clip)
{
    EnsureBacking(h);
    HDC dc = GdiCreateImageDC(&h->backing);
    GdiMarkWindowSurface(dc, ++h->backingSessions);
    if (clip)
        GdiSetSystemClip(dc, clip);
    DcWindows()[dc] = h;
    return dc;
}

// Skipped inside a paint event, because paintEvent blits the requested region itself once the
// handler returns.
void ScheduleBlit(HWND h, const QRegion& region)
{
    if (h->widget && !h->inPaintEvent && !region.isEmpty())
        h->widget->update(region);
}

// Sends WM_PAINT synchronously. The handle is checked again because the handler may destroy the
// window.
void PaintNow(HWND h)
{
    if (!LiveHandle(h) || h->invalid.isEmpty())
        return;
    CallWndProc(h, WM_PAINT, 0, 0);
    if (LiveHandle(h) && !h->invalid.isEmpty())
    {
        // No BeginPaint in the handler: the region counts as painted.
        h->invalid = QRegion();
        h->erase = false;
    }
}

void BlitBacking(HWND h, QWidget* w, const QRegion& region)
{
    QPainter p(w);
    GdiShowImage(p, h->backing, region);
}

// The backing image covers every pixel, so Qt is told not to clear the widget before painting.
CWndWidget::CWndWidget(HWND h, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_hWnd(h)
{
    BindWidget(h, this);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

bool CWndWidget::event(QEvent* e)
{
    return RouteEvent(HandleOfWidget(this), e, [this](QEvent* ev) { return QWidget::event(ev); });
}

// Any pending invalid region is painted into the backing first, then the region Qt asked for is
// copied to the screen. inPaintEvent stops nested painting and suppresses ScheduleBlit meanwhile.
// If the handler destroyed the window, nothing is blitted.
void CWndWidget::paintEvent(QPaintEvent* e)
{
    HWND h = HandleOfWidget(this);
    if (!h)
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        return;
    }
    EnsureBacking(h);
    if (!h->invalid.isEmpty() && !h->inPaintEvent)
    {
        h->inPaintEvent = true;
        PaintNow(h);
        if (!LiveHandle(h))
            return;
        h->inPaintEvent = false;
    }
    BlitBacking(h, this, e->region());
}

void SetWidgetText(HWND h, const CString& text)
{
    QWidget* w = h->widget;
    const QString q = QString::fromUtf8(text.GetString());
    // The raw text is kept as a property, which GetWidgetText falls back to for widgets with no
    // text of their own.
    w->setProperty("velmoText", q);
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(q);
    else if (auto* label = qobject_cast<QLabel*>(w))
    {
        QString shown = q;
        // Strips mnemonic ampersands: "&File" shows "File" and "&&" shows "&". A trailing lone "&"
        // is kept because nothing follows it.
        if (!(h->style & SS_NOPREFIX))
        {
            shown.clear();
            for (int i = 0; i < q.size(); ++i)
            {
                if (q[i] == '&' && i + 1 < q.size())
                    ++i;
                shown += q[i];
            }
        }
        // A label showing a pixmap keeps its image rather than switching to text.
        if (label->pixmap().isNull())
            label->setText(shown);
    }
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(q);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(q);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
        multi->setPlainText(QString(q).replace("\r\n", "\n"));
    else if (auto* combo = qobject_cast<QComboBox*>(w))
    {
        if (combo->isEditable())
            combo->setEditText(q);
    }
    else if (w->isWindow())
        w->setWindowTitle(q);
    else
        w->update();
}

CString GetWidgetText(HWND h)
{
    QWidget* w = h->widget;
    QString q;
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        q = button->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        q = edit->text();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
        q = multi->toPlainText().replace("\n", "\r\n");
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        q = group->title();
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        q = combo->currentText();
    else if (w->isWindow() && !w->property("velmoText").isValid())
        q = w->windowTitle();
    else
        q = w->property("velmoText").toString();
    return CString(q.toUtf8().constData());
}

void ApplyFont(HWND h)
{
    if (!h->widget)
        return;
    // A window with no font selected falls back to the default GUI font.
    h->widget->setFont(h->font ? GdiFontToQFont(h->font) : GdiMakeQFont(GdiDefaultGuiLogFont()));
}

// Sends the colour message to the parent with a 1x1 scratch DC, so the parent's SetTextColor,
// SetBkColor and SetBkMode calls can be read back afterwards. With no live parent the default
// CtlColors is returned.
CtlColors QueryCtlColor(HWND h, UINT message)
{
    CtlColors colors;
    HWND parent = LiveHandle(h->parent);
    if (!parent)
        return colors;
    QImage scratch(1, 1, QImage::Format_RGB32);
    HDC dc = GdiCreateImageDC(&scratch);
    if (h->font)
        ::SelectObject(dc, h->font);
    auto brush = reinterpret_cast<HBRUSH>(
        CallWndProc(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
    colors.text = QColor(GdiColorToRgb(::GetTextColor(dc)));
    colors.back = QColor(GdiColorToRgb(::GetBkColor(dc)));
    colors.transparent = ::GetBkMode(dc) == TRANSPARENT;
    if (brush)
    {
        LOGBRUSH lb{};
        // hasBrush is set only when the brush object can be read; a null style marks the brush as
        // hollow.
        colors.hasBrush = ::GetObject(brush, sizeof(lb), &lb) != 0;
        colors.hollow = lb.lbStyle == BS_NULL;
        colors.brush = QColor(GdiColorToRgb(lb.lbColor));
    }
    ::DeleteDC(dc);
    return colors;
}
}  // namespace velmo::ui

// ---------------------------------------------------------------------------------------------
// Invalidation

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

// The rectangle is normalized and clipped to the client area. An empty result returns TRUE with
// nothing marked. The erase flag only accumulates until the region is painted or validated.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    HWND h = LiveHandle(hWnd);
    if (!h || !h->widget)
        return FALSE;
    const QRect client = ClientQRect(h);
    const QRect r = lpRect ? ToQRect(*lpRect).normalized() & client : client;
    if (r.isEmpty())
        return TRUE;
    h->invalid += r;
    h->erase = h->erase || bErase;
    ScheduleBlit(h, r);
    // A window that does not clip its children paints over them: they repaint too.
    if (!(h->style & WS_CLIPCHILDREN))
    {
        for (HWND c : h->children)
        {
            if (!c->widget || !(c->style & WS_VISIBLE))
                continue;
            // The parent rectangle is moved into child coordinates. For example, (0,0,100,100)
            // over a 30x30 child at (40,40) becomes (0,0,30,30) in that child.
            const QRect inChild = r.translated(-c->widget->pos()) & ClientQRect(c);
            if (!inChild.isEmpty())
            {
                const RECT rc = ToRect(inChild);
                InvalidateRect(c, &rc, bErase);
            }
        }
    }
    return TRUE;
}

// The rectangle is subtracted without clipping. The pending erase is dropped only once nothing is
// left to paint.
void CWnd::ValidateRect(LPCRECT lpRect)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return;
    if (lpRect)
        h->invalid -= ToQRect(*lpRect);
    else
        h->invalid = QRegion();
    if (h->invalid.isEmpty())
        h->erase = false;
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL UpdateWindow(HWND hWnd)
{
    HWND h = LiveHandle(hWnd);
    if (!h)
        return FALSE;
    // Paints immediately, and only when something is invalid.
    PaintNow(h);
    return TRUE;
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    (void)prgnUpdate;
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return FALSE;
    if (flags & RDW_INVALIDATE)
    {
        // WS_CLIPCHILDREN is toggled for the duration of the call to steer the child recursion in
        // InvalidateRect, then restored.
        const DWORD saved = h->style;
        if (flags & RDW_ALLCHILDREN)
            h->style &= ~WS_CLIPCHILDREN;
        else if (flags & RDW_NOCHILDREN)
            h->style |= WS_CLIPCHILDREN;
        ::InvalidateRect(h, lpRectUpdate, (flags & RDW_ERASE) != 0);
        h->style = saved;
    }
    if (flags & RDW_VALIDATE)
        ValidateRect(lpRectUpdate);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    {
        // Breadth-first walk that paints the window and then its descendants. Whether to descend
        // is decided from the starting window's style at every level.
        std::vector<HWND> windows{h};
        for (size_t i = 0; i < windows.size(); ++i)
        {
            if (!LiveHandle(windows[i]))
                continue;
            PaintNow(windows[i]);
            if ((flags & RDW_ALLCHILDREN) || !(h->style & WS_CLIPCHILDREN))
                for (HWND c : windows[i]->children)
                    windows.push_back(c);
        }
    }
    return TRUE;
}

// Reports the bounding box of the invalid region without validating it. With bErase, a pending
// erase is run once, through a DC clipped to that region.
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return FALSE;
    const QRect r = h->invalid.boundingRect();
    if (lpRect)
        *lpRect = r.isEmpty() ? RECT{0, 0, 0, 0} : ToRect(r);
    if (bErase && h->erase && !r.isEmpty())
    {
        HDC dc = CreateBackingDC(h, &h->invalid);
        h->erase = false;
        CallWndProc(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ::ReleaseDC(h, dc);
    }
    return !r.isEmpty();
}

// ---------------------------------------------------------------------------------------------
// Contexts

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    HWND h = LiveHandle(hWnd);
    if (!h || !lpPaint)
        return nullptr;
    *lpPaint = PAINTSTRUCT{};
    // The region is taken and cleared before painting, so PaintNow sees it handled. fErase is true
    // when WM_ERASEBKGND returns zero, meaning the background was not erased.
    const QRegion region = h->invalid & ClientQRect(h);
    const bool erase = h->erase;
    h->invalid = QRegion();
    h->erase = false;
    HDC dc = CreateBackingDC(h, &region);
    lpPaint->hdc = dc;
    lpPaint->rcPaint = ToRect(region.boundingRect());
    if (erase)
        lpPaint->fErase = CallWndProc(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    return dc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (!lpPaint || !lpPaint->hdc)
        return FALSE;
    ::ReleaseDC(hWnd, lpPaint->hdc);
    return TRUE;
}

HDC GetDC(HWND hWnd)
{
    HWND h = LiveHandle(hWnd);
    // A handle that is not live gets a screen DC instead.
    return h ? CreateBackingDC(h, nullptr) : GdiCreateScreenDC();
}

HDC GetWindowDC(HWND hWnd)
{
    return GetDC(hWnd);
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    (void)hWnd;
    if (!hDC)
        return 0;
    // DCs not in the map, such as screen DCs, are only deleted. For backing DCs the whole client
    // area is blitted, because the drawn extent is not tracked.
    auto it = DcWindows().find(hDC);
    HWND h = it != DcWindows().end() ? it->second : nullptr;
    if (it != DcWindows().end())
        DcWindows().erase(it);
    ::DeleteDC(hDC);
    if (LiveHandle(h))
        ScheduleBlit(h, QRegion(ClientQRect(h)));
    return 1;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    // The DC is attached only if BeginPaint succeeded, so the destructor calls EndPaint only in
    // that case.
    if (HDC dc = ::BeginPaint(m_hWnd, &m_ps))
        Attach(dc);
}

CPaintDC::~CPaintDC()
{
    if (m_hDC)
    {
        // Detached before EndPaint releases the handle.
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (HDC dc = Detach())
        ::ReleaseDC(m_hWnd, dc);
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (HDC dc = Detach())
        ::ReleaseDC(m_hWnd, dc);
}

// The returned object is heap-allocated. CWnd::ReleaseDC deletes it, and its destructor releases
// the DC.
CDC* CWnd::GetDC()
{
    return new CClientDC(this);
}
CDC* CWnd::GetWindowDC()
{
    return new CWindowDC(this);
}

int CWnd::ReleaseDC(CDC* pDC)
{
    delete pDC;
    return 1;
}
