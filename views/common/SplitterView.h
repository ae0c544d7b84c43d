#pragma once
// CSplitterView: the pattern of the sky-view windows: a view that holds an outer and an inner
// locked static splitter and draws nothing itself; its panes live in the splitters' cells. It
// has no runtime class or message map of its own: a window names CView as its base there.
//
// A window whose left column is too low for its info form stands the form in a band under the
// sky pane instead: a third splitter then fills the outer splitter's right cell, the sky pane in
// its upper row and the form in its lower one. A window keeps the layout it was made in, but
// places its column again whenever its size changes, moving the form between the two places.

#include <array>
#include <initializer_list>
#include <span>

#include "controls/LockSplitterWnd.h"
#include "platform/ui/View.h"

// The size of the area the main window gives its view: a frame's client area less its menu and
// control bars, another window's client area; 0 x 0 without a main window.
CSize MainPaneSize();

// Where a window with a left column of panes over its sky pane's left puts its info form.
struct CInfoPlace
{
    bool inColumn;   // the column's last row
    int bandHeight;  // else the height of the band under the sky pane
};
// For a client area of `view`, a left column `columnWidth` wide holding `rows` (the heights of
// the panes above the info form), and the info form of template `infoIDD`: the column when it
// leaves the form the room for every button's caption, with the panes above at their own
// heights or else pressed to the `tight` heights their contents need (then written into `rows`);
// else a band under the sky pane with the buttons side by side in rows as far as its width
// allows, the panes above pressed as well where the column would otherwise cut the last of them
// (the data table) below its tight height, and the middle one (the Moon pane) lower still where
// even that is not enough.
CInfoPlace PlaceInfoForm(unsigned int infoIDD, CSize view, int columnWidth, std::span<int, 3> rows,
                         const std::array<int, 3>& tight);

// A layout's left column of the navigation form, the Moon pane, a data table and the info form,
// top to bottom.
struct CSkyColumn
{
    int& width;
    std::span<int, 4> heights;  // navigation form, Moon pane, data table, info form
    int& infoIDD;
    int& rows;        // 4 with the info form in the column, else 3
    int& bandHeight;  // of the info form in a band under the sky pane; 0 without one
};
// Widens `column` to the data table's `tableWidth` and the navigation form's template `navIDD`,
// and raises the form's height to its template's. With a client area `view` (none when 0 high),
// then places the info form from template `infoIDD` as PlaceInfoForm does, the panes above it
// pressed no lower than the navigation template, the Moon picture and `tableMinHeight` need.
void FitSkyColumn(const CSkyColumn& column, int navIDD, int tableWidth, int tableMinHeight, CSize view, int infoIDD);

class CSplitterView : public CView
{
public:
    void OnInitialUpdate() override {}
    void OnDraw(CDC*) override {}

    CLockSplitterWnd m_wndOuterSplitter;
    CLockSplitterWnd m_wndInnerSplitter;
    CLockSplitterWnd m_wndSkySplitter;

    // The sky pane: the outer splitter's right cell, or the upper row of the band's splitter.
    CWnd* SkyPane() const;
    // The info form in the band under the sky pane; null without a band.
    CWnd* BandPane() const;

protected:
    // The sky pane of class `sky` in outer cell (0, 1), `columnWidth` the left column's width;
    // with a `bandHeight`, the form of class `band` in a band of that height under it.
    void CreateSkyColumn(CRuntimeClass* sky, CRuntimeClass* band, int columnWidth, int bandHeight);
    // Lays the outer splitter out over cx x cy with a left column of `columnWidth`, and keeps the
    // band at its height.
    void LayOutSkyColumn(int cx, int cy, int columnWidth);
    // Lays the window out over cx x cy as its layout places the left column for that size: the
    // panes above the info form `heights` high, and the info form in the column's fourth row
    // (`rows` 4) or in a band `bandHeight` high under the sky pane (`rows` 3), moved there where
    // it stood in the other place.
    void PlaceSkyColumn(int cx, int cy, int columnWidth, std::span<const int, 3> heights, int rows, int bandHeight);

    // A pane and the cell it takes in a splitter made again.
    struct CPaneCell
    {
        CWnd* pane;
        int row;
        int col;
    };
    // Makes `splitter` again, locked, as rows x cols under the parent and with the id it had,
    // and seats `cells`' panes in their cells; its other panes go with the old splitter. The
    // caller sets the rows' and columns' sizes.
    void RemakeSplitter(CLockSplitterWnd& splitter, int rows, int cols, std::initializer_list<CPaneCell> cells);
    // Seats `cells`' panes, parked or another splitter's, in their cells of `splitter`.
    static void SeatPanes(CSplitterWnd& splitter, std::initializer_list<CPaneCell> cells);

    // Gives the navigation form in inner cell (row, col), when it is one of class Form, both
    // splitters and the height the band takes from the sky pane's column, then locks the
    // splitters.
    template <class Form>
    void FinishSplitters(int row, int col)
    {
        if (auto* navigation = dynamic_cast<Form*>(m_wndInnerSplitter.GetPane(row, col)))
        {
            navigation->m_pOuterSplitter = &m_wndOuterSplitter;
            navigation->m_pInnerSplitter = &m_wndInnerSplitter;
            m_pnSkyBand = &navigation->m_nSkyBand;
            TellSkyBand();
        }
        m_wndSkySplitter.SetLock(1);
        m_wndInnerSplitter.SetLock(1);
        m_wndOuterSplitter.SetLock(1);
    }

    int m_nBandHeight = 0;
    // The small-mode and SMALLDIALOG flags the window chose its layout by when it was made.
    int m_nSmallMode = 0;
    int m_nSmallDialog = 0;

private:
    // The info form in the column's last row or in the band; null without one.
    CWnd* InfoPane() const;
    // Moves the info form into the column's fourth row, or into a band made under the sky pane.
    void MoveInfo(CWnd& info, bool toColumn);
    // A pane out of its splitter for a move: a child of the window itself with no cell's id.
    void Park(CWnd& pane);
    // Sets the navigation form's note of what the band takes from the sky pane's column.
    void TellSkyBand();

    // The navigation form's note of the band; null before the form has it.
    int* m_pnSkyBand = nullptr;
};
