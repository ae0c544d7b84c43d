#include "platform/ui/Splitter.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/PaintDC.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {
// Sizes along one axis. All but the last entry get their ideal size (an ideal below the
// minimum counts as hidden), the last gets the rest; what does not fit is cut from the end, and
// a pane smaller than its minimum gives its room to the pane before it. Each pane but the last
// is followed by a gap.
void LayoutAxis(std::vector<int>& cur, const std::vector<int>& ideal, const std::vector<int>& minimum, int space,
                int gap)
{
    const size_t n = cur.size();
    space = std::max(space, 0);
    for (size_t i = 0; i < n; ++i)
    {
        int want = i + 1 == n ? space : (ideal[i] < minimum[i] ? 0 : ideal[i]);
        if (space == 0)
            want = 0;
        else if (i > 0 && space < minimum[i])
        {
            // Too small to show: the previous pane takes the room.
            cur[i - 1] += space;
            cur[i] = 0;
            space = 0;
            continue;
        }
        want = std::min(want, space);
        cur[i] = want;
        space -= want;
        if (i + 1 < n)
        {
            if (space > gap)
                space -= gap;
            else
            {
                cur[i] += space;
                space = 0;
            }
        }
    }
}
}  // namespace

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16)
        return FALSE;
    m_nRows = nRows;
    m_nCols = nCols;
    m_rowInfo.assign(static_cast<size_t>(nRows), CRowColInfo{});
    m_colInfo.assign(static_cast<size_t>(nCols), CRowColInfo{});
    // Empty until the owner sizes it; the first size lays the panes out.
    return CreateEx(0, nullptr, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || !pViewClass || GetPane(row, col))
        return FALSE;
    CObject* object = pViewClass->CreateObject();
    auto* pane = dynamic_cast<CWnd*>(object);
    if (!pane)
    {
        delete object;
        return FALSE;
    }
    m_colInfo[static_cast<size_t>(col)].nIdealSize = sizeInit.cx;
    m_rowInfo[static_cast<size_t>(row)].nIdealSize = sizeInit.cy;
    const CRect rect(CPoint(0, 0), sizeInit);
    if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(IdFromRowCol(row, col)),
                      pContext))
    {
        // A view deletes itself when its window goes; any other object is ours to delete.
        if (!pane->IsKindOf(RUNTIME_CLASS(CView)))
            delete pane;
        return FALSE;
    }
    if (!pContext)
        pane->SendMessage(WM_INITIALUPDATE);
    return TRUE;
}

int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    return AFX_IDW_PANE_FIRST + row * 16 + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return GetDlgItem(IdFromRowCol(row, col));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    if (!pWnd || pWnd->GetParent() != this)
        return FALSE;
    const int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    const int row = id / 16;
    const int col = id % 16;
    if (id < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    if (pRow)
        *pRow = row;
    if (pCol)
        *pCol = col;
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    const CRowColInfo& info = m_rowInfo.at(static_cast<size_t>(row));
    cyCur = info.nCurSize;
    cyMin = info.nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    CRowColInfo& info = m_rowInfo.at(static_cast<size_t>(row));
    info.nIdealSize = cyIdeal;
    info.nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    const CRowColInfo& info = m_colInfo.at(static_cast<size_t>(col));
    cxCur = info.nCurSize;
    cxMin = info.nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    CRowColInfo& info = m_colInfo.at(static_cast<size_t>(col));
    info.nIdealSize = cxIdeal;
    info.nMinSize = cxMin;
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd || m_nRows == 0)
        return;
    CRect inside;
    GetClientRect(&inside);
    inside.DeflateRect(m_cxBorder, m_cyBorder);
    auto layout = [](std::vector<CRowColInfo>& infos, int space, int gap) {
        std::vector<int> cur(infos.size()), ideal, minimum;
        for (const CRowColInfo& i : infos)
        {
            ideal.push_back(i.nIdealSize);
            minimum.push_back(i.nMinSize);
        }
        LayoutAxis(cur, ideal, minimum, space, gap);
        for (size_t i = 0; i < infos.size(); ++i)
            infos[i].nCurSize = cur[i];
    };
    layout(m_colInfo, inside.Width(), m_cxSplitterGap);
    layout(m_rowInfo, inside.Height(), m_cySplitterGap);

    int x = inside.left;
    for (int col = 0; col < m_nCols; ++col)
    {
        const int cx = m_colInfo[static_cast<size_t>(col)].nCurSize;
        int y = inside.top;
        for (int row = 0; row < m_nRows; ++row)
        {
            const int cy = m_rowInfo[static_cast<size_t>(row)].nCurSize;
            if (CWnd* pane = GetPane(row, col))
            {
                CRect rc(x, y, x + cx, y + cy);
                // A nested splitter draws its own border over ours.
                if (pane->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
                    rc.InflateRect(m_cxBorder, m_cyBorder);
                pane->MoveWindow(&rc, TRUE);
            }
            y += cy + m_cySplitterGap;
        }
        x += cx + m_cxSplitterGap;
    }
    Invalidate(TRUE);
}

CRect CSplitterWnd::GetBarRect(int ht) const
{
    CRect client;
    GetClientRect(&client);
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
    {
        int y = m_cyBorder;
        for (int row = 0; row <= ht - vSplitterBar1; ++row)
            y += m_rowInfo[static_cast<size_t>(row)].nCurSize;
        return CRect(client.left, y, client.right, y + m_cySplitterGap);
    }
    if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
    {
        int x = m_cxBorder;
        for (int col = 0; col <= ht - hSplitterBar1; ++col)
            x += m_colInfo[static_cast<size_t>(col)].nCurSize;
        return CRect(x, client.top, x + m_cxSplitterGap, client.bottom);
    }
    return CRect();
}

int CSplitterWnd::HitTest(CPoint pt) const
{
    int rowBar = -1;
    int colBar = -1;
    for (int row = 0; row + 1 < m_nRows; ++row)
        if (GetBarRect(vSplitterBar1 + row).PtInRect(pt))
            rowBar = row;
    for (int col = 0; col + 1 < m_nCols; ++col)
        if (GetBarRect(hSplitterBar1 + col).PtInRect(pt))
            colBar = col;
    if (rowBar >= 0 && colBar >= 0)
        return splitterIntersection1 + rowBar * 15 + colBar;
    if (rowBar >= 0)
        return vSplitterBar1 + rowBar;
    if (colBar >= 0)
        return hSplitterBar1 + colBar;
    return noHit;
}

void CSplitterWnd::SetSplitCursor(int ht)
{
    LPCTSTR cursor = IDC_ARROW;
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
        cursor = IDC_SIZENS;
    else if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
        cursor = IDC_SIZEWE;
    else if (ht >= splitterIntersection1 && ht <= splitterIntersection225)
        cursor = IDC_SIZEALL;
    ::SetCursor(AfxLoadStandardCursor(cursor));
}

void CSplitterWnd::StartTracking(int ht)
{
    if (ht < vSplitterBar1)
        return;
    m_bTracking = TRUE;
    m_htTrack = ht;
    SetCapture();
    SetSplitCursor(ht);
}

void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    m_bTracking = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    if (!bAccept)
        return;
    // The bar's new position sets the ideal size of the row or column before it.
    const int ht = m_htTrack;
    auto moveRow = [this](int row, int y) {
        int top = m_cyBorder;
        for (int r = 0; r < row; ++r)
            top += m_rowInfo[static_cast<size_t>(r)].nCurSize + m_cySplitterGap;
        m_rowInfo[static_cast<size_t>(row)].nIdealSize = std::max(0, y - top);
    };
    auto moveCol = [this](int col, int x) {
        int left = m_cxBorder;
        for (int c = 0; c < col; ++c)
            left += m_colInfo[static_cast<size_t>(c)].nCurSize + m_cxSplitterGap;
        m_colInfo[static_cast<size_t>(col)].nIdealSize = std::max(0, x - left);
    };
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
        moveRow(ht - vSplitterBar1, m_ptTrack.y);
    else if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
        moveCol(ht - hSplitterBar1, m_ptTrack.x);
    else if (ht >= splitterIntersection1 && ht <= splitterIntersection225)
    {
        moveRow((ht - splitterIntersection1) / 15, m_ptTrack.y);
        moveCol((ht - splitterIntersection1) % 15, m_ptTrack.x);
    }
    RecalcLayout();
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    if (!pDC)
        return;
    switch (nType)
    {
    case splitBorder:
        pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        {
            CRect inner = rect;
            inner.DeflateRect(1, 1);
            pDC->Draw3dRect(&inner, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNFACE));
        }
        break;
    default: pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE)); break;
    }
}

namespace {

// Fills `area` less the `holes` (which do not overlap), band by band.
void FillAround(CDC& dc, const CRect& area, const std::vector<CRect>& holes, COLORREF colour)
{
    std::vector<int> edges{area.top, area.bottom};
    for (const CRect& hole : holes)
    {
        edges.push_back(std::clamp<int>(hole.top, area.top, area.bottom));
        edges.push_back(std::clamp<int>(hole.bottom, area.top, area.bottom));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
    {
        const int top = edges[i];
        const int bottom = edges[i + 1];
        std::vector<std::pair<int, int>> covered;
        for (const CRect& hole : holes)
            if (hole.top <= top && hole.bottom >= bottom)
                covered.emplace_back(hole.left, hole.right);
        std::sort(covered.begin(), covered.end());
        int x = area.left;
        for (const auto& [left, right] : covered)
        {
            if (left > x)
                dc.FillSolidRect(CRect(x, top, std::min<int>(left, area.right), bottom), colour);
            x = std::max(x, right);
        }
        if (x < area.right)
            dc.FillSolidRect(CRect(x, top, area.right, bottom), colour);
    }
}

}  // namespace

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The face shows only where no pane covers it: a pane repaints its own area in full.
    std::vector<CRect> panes;
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col)
            if (CWnd* pane = GetPane(row, col); pane && pane->IsWindowVisible())
            {
                CRect rect;
                pane->GetWindowRect(&rect);
                ScreenToClient(&rect);
                panes.push_back(rect);
            }
    FillAround(dc, client, panes, ::GetSysColor(COLOR_BTNFACE));
    // A border around every cell, bars between them.
    int x = m_cxBorder;
    for (int col = 0; col < m_nCols; ++col)
    {
        const int cx = m_colInfo[static_cast<size_t>(col)].nCurSize;
        int y = m_cyBorder;
        for (int row = 0; row < m_nRows; ++row)
        {
            const int cy = m_rowInfo[static_cast<size_t>(row)].nCurSize;
            CRect cell(x, y, x + cx, y + cy);
            cell.InflateRect(m_cxBorder, m_cyBorder);
            OnDrawSplitter(&dc, splitBorder, cell);
            y += cy + m_cySplitterGap;
        }
        x += cx + m_cxSplitterGap;
    }
    for (int row = 0; row + 1 < m_nRows; ++row)
    {
        CRect bar = GetBarRect(vSplitterBar1 + row);
        bar.DeflateRect(0, m_cyBorder);
        OnDrawSplitter(&dc, splitBar, bar);
    }
    for (int col = 0; col + 1 < m_nCols; ++col)
    {
        CRect bar = GetBarRect(hSplitterBar1 + col);
        bar.DeflateRect(m_cxBorder, 0);
        OnDrawSplitter(&dc, splitBar, bar);
    }
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        RecalcLayout();
    CWnd::OnSize(nType, cx, cy);
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    if (m_bTracking)
        return;
    const int ht = HitTest(point);
    if (ht >= vSplitterBar1)
    {
        m_ptTrack = point;
        StartTracking(ht);
    }
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bTracking)
        return;
    m_ptTrack = point;
    StopTracking(TRUE);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_bTracking)
        m_ptTrack = point;
    else
        SetSplitCursor(HitTest(point));
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Over the splitter itself the cursor is the one OnMouseMove set.
    if (nHitTest == HTCLIENT && pWnd == this && !m_bTracking)
        return TRUE;
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::OnCancelMode()
{
    StopTracking(FALSE);
    CWnd::OnCancelMode();
}
