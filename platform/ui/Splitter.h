#pragma once
// Static splitter windows: a grid of panes separated by bars. Each row and column has an ideal
// and a minimum size; the last row and the last column take what is left. Drawing and
// hit-testing of the bars are virtual, so a subclass can lock the bars.

#include <vector>

#include "platform/ui/View.h"

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // The splitter as a child of pParentWnd covering nothing until its parent sizes it.
    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                              UINT nID = AFX_IDW_PANE_FIRST);
    // A view of pViewClass in cell (row, col); sizeInit becomes the ideal width of the column and
    // the ideal height of the row. Without a context the view gets its initial update at once.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    int IdFromRowCol(int row, int col) const;
    // Places every pane: ideal sizes first, the last row and column take the rest.
    virtual void RecalcLayout();

    enum ESplitType
    {
        splitBox,
        splitBar,
        splitIntersection,
        splitBorder
    };
    enum HitTestValue
    {
        noHit = 0,
        vSplitterBox = 1,
        hSplitterBox = 2,
        bothSplitterBox = 3,
        vSplitterBar1 = 101,  // the bar under row 0 (drags vertically)
        vSplitterBar15 = 115,
        hSplitterBar1 = 201,  // the bar right of column 0 (drags horizontally)
        hSplitterBar15 = 215,
        splitterIntersection1 = 301,
        splitterIntersection225 = 525
    };

    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);
    virtual int HitTest(CPoint pt) const;
    virtual void SetSplitCursor(int ht);
    virtual void StartTracking(int ht);
    virtual void StopTracking(BOOL bAccept);

    // Metrics: bar width, gap between panes (bar and both borders), border around the panes.
    static constexpr int DEFAULT_GAP = 7;
    static constexpr int DEFAULT_BORDER = 2;
    int m_cxSplitter = DEFAULT_GAP;
    int m_cySplitter = DEFAULT_GAP;
    int m_cxSplitterGap = DEFAULT_GAP;
    int m_cySplitterGap = DEFAULT_GAP;
    int m_cxBorder = DEFAULT_BORDER;
    int m_cyBorder = DEFAULT_BORDER;

protected:
    struct CRowColInfo
    {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };
    // The rectangle of bar `ht` in client coordinates.
    CRect GetBarRect(int ht) const;

    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<CRowColInfo> m_rowInfo;
    std::vector<CRowColInfo> m_colInfo;
    BOOL m_bTracking = FALSE;
    int m_htTrack = noHit;
    CPoint m_ptTrack;
    int m_nTrackOffset = 0;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()
};
