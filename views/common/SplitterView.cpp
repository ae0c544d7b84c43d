#include "views/common/SplitterView.h"

#include <algorithm>

#include <vector>

#include "platform/frame/FrameWnd.h"
#include "views/common/FormFit.h"
#include "views/common/PlanetPainter.h"

CSize MainPaneSize()
{
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || !main->GetSafeHwnd())
        return CSize(0, 0);
    CRect area;
    if (const auto* frame = dynamic_cast<const CFrameWnd*>(main))
        frame->GetPaneArea(&area);
    else
        main->GetClientRect(&area);
    return CSize(area.Width(), area.Height());
}

CInfoPlace PlaceInfoForm(unsigned int infoIDD, CSize view, int columnWidth, std::span<int, 3> rows,
                         const std::array<int, 3>& tight)
{
    constexpr int BORDER = CSplitterWnd::DEFAULT_BORDER;
    constexpr int GAP = CSplitterWnd::DEFAULT_GAP;
    const std::vector<CRect> buttons = FormTemplateControls(infoIDD);
    const CaptionNeed captions = MeasureCaptions(FormTemplateCaptions(infoIDD), FormTemplateFont(infoIDD));
    const int lowest = ButtonFormMinHeight(buttons, columnWidth, captions);
    const auto leftOver = [&](const auto& above) {
        int left = static_cast<int>(view.cy) - 2 * BORDER;
        for (const int row : above)
            left -= row + GAP;
        return left;
    };
    if (leftOver(rows) >= lowest)
        return {true, 0};
    if (leftOver(tight) >= lowest)
    {
        std::copy(tight.begin(), tight.end(), rows.begin());
        return {true, 0};
    }
    // Without the form the data table is the column's last row and takes what the panes above
    // it leave; the Moon pane gives up what it still lacks, so that the navigation form's
    // controls and the table's rows stay whole.
    const auto tableRoom = [&] { return leftOver(rows) + rows[2] + GAP; };
    if (tableRoom() < tight[2])
        std::copy(tight.begin(), tight.end(), rows.begin());
    if (tableRoom() < tight[2])
        rows[1] = std::max(0, rows[1] - (tight[2] - tableRoom()));
    // In the band each row of buttons a little above what its captions need.
    constexpr int BAND_ROW_ROOM = 6;
    const int bandWidth = static_cast<int>(view.cx) - 2 * BORDER - columnWidth - GAP;
    return {false,
            ButtonFormMinHeight(buttons, bandWidth, captions) + BAND_ROW_ROOM * ButtonFormRows(buttons, bandWidth)};
}

void FitSkyColumn(const CSkyColumn& column, int navIDD, int tableWidth, int tableMinHeight, CSize view, int infoIDD)
{
    // Room for what the column's panes hold.
    const CSize nav = FormTemplateSize(static_cast<UINT>(navIDD));
    const int navHeight = static_cast<int>(nav.cy) + FORM_MARGIN;
    column.width = std::max({column.width, tableWidth, static_cast<int>(nav.cx) + FORM_MARGIN});
    column.heights[0] = std::max(column.heights[0], navHeight);
    if (view.cy <= 0)
        return;

    // The info form: in the column where it has room, the panes above it first at their own
    // heights, then at what their contents need; else in a band under the sky pane.
    column.infoIDD = infoIDD;
    const CInfoPlace place = PlaceInfoForm(static_cast<UINT>(infoIDD), view, column.width, column.heights.first<3>(),
                                           {navHeight, MOON_PANE_MIN_HEIGHT, tableMinHeight});
    column.rows = place.inColumn ? 4 : 3;
    column.bandHeight = place.bandHeight;
}

CWnd* CSplitterView::SkyPane() const
{
    if (m_wndSkySplitter.GetSafeHwnd())
        return m_wndSkySplitter.GetPane(0, 0);
    return m_wndOuterSplitter.GetSafeHwnd() ? m_wndOuterSplitter.GetPane(0, 1) : nullptr;
}

CWnd* CSplitterView::BandPane() const
{
    return m_wndSkySplitter.GetSafeHwnd() ? m_wndSkySplitter.GetPane(1, 0) : nullptr;
}

void CSplitterView::CreateSkyColumn(CRuntimeClass* sky, CRuntimeClass* band, int columnWidth, int bandHeight)
{
    if (band == nullptr || bandHeight <= 0)
    {
        m_wndOuterSplitter.CreateView(0, 1, sky, CSize(columnWidth, 0), nullptr);
        return;
    }
    m_nBandHeight = bandHeight;
    m_wndSkySplitter.CreateStatic(&m_wndOuterSplitter, 2, 1, WS_CHILD | WS_VISIBLE,
                                  m_wndOuterSplitter.IdFromRowCol(0, 1));
    m_wndSkySplitter.CreateView(0, 0, sky, CSize(0, 0), nullptr);
    m_wndSkySplitter.CreateView(1, 0, band, CSize(0, bandHeight), nullptr);
}

void CSplitterView::LayOutSkyColumn(int cx, int cy, int columnWidth)
{
    m_wndOuterSplitter.MoveWindow(0, 0, cx, cy, TRUE);
    m_wndOuterSplitter.SetColumnInfo(0, columnWidth, 0);
    if (m_wndSkySplitter.GetSafeHwnd())
    {
        // The sky pane takes what the band leaves: the band keeps its height.
        const int inside = cy - 2 * m_wndSkySplitter.m_cyBorder;
        const int sky = std::max(0, inside - m_wndSkySplitter.m_cySplitterGap - m_nBandHeight);
        m_wndSkySplitter.SetRowInfo(0, sky, 0);
    }
    m_wndOuterSplitter.RecalcLayout();
    // The band's splitter lays itself out when its size changes; its rows may change alone.
    if (m_wndSkySplitter.GetSafeHwnd())
        m_wndSkySplitter.RecalcLayout();
}

void CSplitterView::PlaceSkyColumn(int cx, int cy, int columnWidth, std::span<const int, 3> heights, int rows,
                                   int bandHeight)
{
    const bool inColumn = rows == 4;
    if (CWnd* info = InfoPane(); info != nullptr && inColumn != (m_wndInnerSplitter.GetRowCount() == 4))
        MoveInfo(*info, inColumn);
    m_nBandHeight = BandPane() != nullptr ? bandHeight : 0;
    TellSkyBand();
    // The column's last row takes what the rows above it leave.
    for (int row = 0; row < std::min(3, m_wndInnerSplitter.GetRowCount() - 1); ++row)
        m_wndInnerSplitter.SetRowInfo(row, heights[static_cast<std::size_t>(row)], 0);
    LayOutSkyColumn(cx, cy, columnWidth);
}

CWnd* CSplitterView::InfoPane() const
{
    if (m_wndInnerSplitter.GetRowCount() == 4)
        return m_wndInnerSplitter.GetPane(3, 0);
    return BandPane();
}

void CSplitterView::MoveInfo(CWnd& info, bool toColumn)
{
    CWnd* sky = SkyPane();
    if (sky == nullptr)
        return;
    CSplitterWnd& column = m_wndInnerSplitter;
    CWnd* above[] = {column.GetPane(0, 0), column.GetPane(1, 0), column.GetPane(2, 0)};
    Park(*sky);
    Park(info);
    if (toColumn)
    {
        m_wndSkySplitter.DestroyWindow();
        SeatPanes(m_wndOuterSplitter, {{sky, 0, 1}});
        RemakeSplitter(m_wndInnerSplitter, 4, 1, {{above[0], 0, 0}, {above[1], 1, 0}, {above[2], 2, 0}, {&info, 3, 0}});
        return;
    }
    m_wndSkySplitter.CreateStatic(&m_wndOuterSplitter, 2, 1, WS_CHILD | WS_VISIBLE,
                                  m_wndOuterSplitter.IdFromRowCol(0, 1));
    m_wndSkySplitter.SetLock(1);
    SeatPanes(m_wndSkySplitter, {{sky, 0, 0}, {&info, 1, 0}});
    RemakeSplitter(m_wndInnerSplitter, 3, 1, {{above[0], 0, 0}, {above[1], 1, 0}, {above[2], 2, 0}});
}

void CSplitterView::RemakeSplitter(CLockSplitterWnd& splitter, int rows, int cols,
                                   std::initializer_list<CPaneCell> cells)
{
    CWnd* parent = splitter.GetParent();
    const UINT id = static_cast<UINT>(splitter.GetDlgCtrlID());
    for (const CPaneCell& cell : cells)
        if (cell.pane != nullptr)
            Park(*cell.pane);
    splitter.DestroyWindow();
    splitter.CreateStatic(parent, rows, cols, WS_CHILD | WS_VISIBLE, id);
    splitter.SetLock(1);
    SeatPanes(splitter, cells);
}

void CSplitterView::SeatPanes(CSplitterWnd& splitter, std::initializer_list<CPaneCell> cells)
{
    for (const CPaneCell& cell : cells)
        if (cell.pane != nullptr)
        {
            cell.pane->SetParent(&splitter);
            cell.pane->SetDlgCtrlID(splitter.IdFromRowCol(cell.row, cell.col));
        }
}

void CSplitterView::Park(CWnd& pane)
{
    pane.SetDlgCtrlID(0);
    pane.SetParent(this);
}

void CSplitterView::TellSkyBand()
{
    if (m_pnSkyBand != nullptr)
        *m_pnSkyBand = m_nBandHeight > 0 ? m_nBandHeight + m_wndSkySplitter.m_cySplitterGap : 0;
}
