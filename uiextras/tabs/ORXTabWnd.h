// CORXTabWnd: a row of tabs along one edge of a child window, each tab owning a window that fills the
// rest of it. The looks draw the tabs through the active visual manager, which reads the window back
// through CORXTabWndInfo.
#ifndef VELMORA_ORXTABWND_H
#define VELMORA_ORXTABWND_H

#include <afxwin.h>
#include <afxcmn.h>
#include <afxext.h>
#include <afxtempl.h>

#include "ORXButton.h"
#include "ORXExtrasHooks.h"
#include "ORXSizingControlBar.h"

// Sent to the tab window's parent; see CORXTabWnd for their parameters.
extern const UINT ORXM_ONCHANGE_ACTIVE_TAB;
// Sent when the shared bar scrolls: the low word of wParam carries the scroll code, as in
// WM_HSCROLL.
extern const UINT ORXM_ON_HSCROLL;
// Sent when a rename is confirmed: wParam is the tab and lParam points to the new text. A nonzero
// reply leaves the label as it was, for the parent to handle.
extern const UINT ORXM_ON_RENAME_TAB;
// Sent before a dragged tab moves. wParam is the tab and lParam the drop place, counted in gaps
// between tabs: the first of four tabs dropped after the third gives 0 and 3. A nonzero reply
// cancels the move, and ORXM_ON_MOVE_TAB is then not sent.
extern const UINT ORXM_ON_BEFOREMOVE_TAB;
// Sent after the move, with the same wParam and lParam as the question before it.
extern const UINT ORXM_ON_MOVE_TAB;

class CORXTabWnd;

// One tab: owned by its tab window.
class CORXTabInfo : public CObject
{
public:
    CORXTabInfo(const CString& strText, int iIcon, CWnd* pWnd, UINT uiToolId);
    virtual ~CORXTabInfo() {}

    CString m_strText;
    int m_iIcon;
    // The tab's rectangle in the tab window's client coordinates; it is empty while the strip is
    // hidden.
    CRect m_rect;
    // Tabs with this cleared are skipped when Ctrl+Page Up or Ctrl+Page Down cycles through the
    // tabs.
    BOOL m_bVisible;
    // May be NULL: a tab can be inserted without a window and still take part in activation.
    CWnd* m_pWnd;
    BOOL m_bIsListView;
    int m_nFullWidth;
    // The tooltip tool of this tab. Ids come from m_nNextToolId.
    UINT m_uiToolId;
    COLORREF m_clrText;
    COLORREF m_clrBack;
    BOOL m_bIconOnly;
    BOOL m_bAlwaysShowToolTip;
};

// A scroll or close button of a tab window: its face and border come from the visual manager.
class CORXTabButton : public CORXButton
{
public:
    // Both hand the drawing to the active visual manager, passing the button itself and its tab
    // window as CORXTabWndInfo. The border also gets the item state from the draw request, not the
    // button's own pressed state.
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);

protected:
    CORXTabWnd* GetTabWnd() const;
};

// The visual manager reads the window through CORXTabWndInfo when it draws. CORXActiveTabLink lets
// other code read and switch the active tab without knowing this class. Both are reached by
// dynamic_cast.
class CORXTabWnd : public CWnd, public CORXTabWndInfo, public CORXActiveTabLink
{
    DECLARE_DYNCREATE(CORXTabWnd)

public:
    // STYLE_3D shrinks tabs that do not fit. STYLE_FLAT and STYLE_3D_SCROLLED keep a pixel scroll
    // offset. STYLE_3D_COLORED overlaps its tabs and scrolls by whole tabs.
    // STYLE_FLAT_SHARED_HORZ_SCROLL adds a horizontal bar, with a splitter, that scrolls the
    // active tab's window.
    enum TabStyle
    {
        STYLE_3D = 0,
        STYLE_FLAT = 1,
        STYLE_FLAT_SHARED_HORZ_SCROLL = 2,
        STYLE_3D_SCROLLED = 3,
        STYLE_3D_COLORED = 4
    };
    enum Location
    {
        LOCATION_BOTTOM = 0,
        LOCATION_TOP = 1
    };
    enum
    {
        // The room around a label or image: with images the strip is at least the image height
        // plus twice this.
        TAB_TEXT_MARGIN = 4,
        IdTimerScrollLeft = 1,
        IdTimerScrollRight = 2
    };

    CORXTabWnd();
    virtual ~CORXTabWnd();

    BOOL Create(TabStyle style, const RECT& rect, CWnd* pParentWnd, UINT nID,
                Location location = LOCATION_BOTTOM, BOOL bCloseBtn = FALSE);

    // Overridables
public:
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Returns FALSE and changes nothing for an index outside 0 to count minus 1. A switch made
    // here sends no ORXM_ONCHANGE_ACTIVE_TAB. A click or a Ctrl+Page key does send it, with the
    // new tab in wParam and the old one in lParam.
    virtual BOOL SetActiveTab(int iTab);
    // Opens the rename edit over the tab. Enter or a click outside confirms, Escape drops, and an
    // empty name keeps the edit open.
    virtual BOOL StartRenameTab(int iTab);
    // TRUE accepts the new label.
    virtual BOOL OnRenameTab(int iTab, CString& strName) { return TRUE; }
    virtual void InvalidateTab(int iTab);
    virtual BOOL IsColoredStyle() const { return m_bIsColored; }
    // With coloured tabs, scrolling moves by whole tabs, and this is the first tab shown.
    virtual int GetFirstVisibleTab() const { return m_iFirstVisibleTab; }
    virtual void SetLocation(Location location);
    // FALSE while automatic colours are off or their list is empty.
    virtual BOOL HasColoredTabs() const;
    virtual void DrawTab(CDC* pDC, CORXTabInfo* pTab, BOOL bActive);
    virtual void DrawFlatTab(CDC* pDC, CORXTabInfo* pTab, BOOL bActive);
    virtual void DrawArrow(CDC* pDC, int x, int nTop, int nBottom, int nSize);
    // Fills the automatic colour list for the current display depth, so call it again after the
    // depth changes.
    virtual void InitAutoColors();

    // What the looks read
public:
    int GetTabsNum() const override { return m_iTabsNum; }
    int GetVisibleTabCount() const override;
    int GetActiveTab() const override { return m_iActiveTab; }
    BOOL GetTabLabel(int iTab, CString& strLabel) const override;
    // (COLORREF)-1 when the tab has no colour or the index is out of range.
    COLORREF GetTabBkColor(int iTab) const override;
    COLORREF GetTabTextColor(int iTab) const override;
    BOOL IsFlatTab() const override { return m_bFlat; }
    BOOL IsLocationBottom() const override { return m_location == LOCATION_BOTTOM; }
    BOOL IsColored() const override { return HasColoredTabs(); }
    // IsColored asks whether tabs carry colours. This asks only whether the style is the coloured
    // strip. The looks paint the frame with the active tab's colour only when this holds.
    BOOL IsColoredStrip() const override { return m_bIsColored; }
    BOOL IsNoPrefix() const override { return m_bLabelNoPrefix; }
    BOOL IsDrawFrame() const override { return m_bDrawFrame; }

    // Operations
public:
    void AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int iImage = -1) { InsertTab(pWnd, lpszLabel, -1, iImage); }
    // Appends when iInsertAt is -1. A tab inserted at the active index becomes active and has its
    // window shown. One inserted before the active tab moves the active index up by one.
    void InsertTab(CWnd* pWnd, LPCTSTR lpszLabel, int iInsertAt, int iImage = -1);
    // Returns FALSE for a bad index. Removing the active tab activates the one before it, or the
    // new first tab. The parent then gets ORXM_ONCHANGE_ACTIVE_TAB: wParam holds the active index,
    // and lParam is -1 if the active tab was removed, the unchanged index otherwise. Removing the
    // only tab sends nothing and leaves the active index at -1.
    BOOL RemoveTab(int iTab);
    void RemoveAllTabs();

    BOOL IsTabVisible(int iTab) const;
    CWnd* GetTabWindow(int iTab) const;
    CWnd* GetActiveTabWindow() const { return GetTabWindow(m_iActiveTab); }
    int GetTabByWindow(HWND hWnd) const;
    int GetTabFromPoint(CPoint& pt) const;
    // Returns FALSE, with rect emptied, for a bad index.
    BOOL GetTabRect(int iTab, CRect& rect) const;
    int GetTabIcon(int iTab) const;
    BOOL SetTabIcon(int iTab, int iImage);
    // Refuses empty text and bad indices.
    BOOL SetTabLabel(int iTab, const CString& strLabel);
    void EnsureTabVisible(int iTab);
    // The list stays the caller's: deleting the window leaves its images in place. Returns FALSE
    // for NULL or for the flat style. Its image size raises the strip even when the list holds no
    // images.
    BOOL SetTabImages(HIMAGELIST hImageList);
    void SetNoPrefixLabels(BOOL bNoPrefix, BOOL bRedraw = TRUE);

    // Switches of the behaviours that start off.
    void EnableInPlaceEdit(BOOL bEnable) { m_bIsInPlaceEdit = bEnable; }
    void EnableTabSwap(BOOL bEnable) { m_bEnableTabSwap = bEnable; }
    // With at most one tab, the strip then takes no height and tab rectangles come back empty.
    void HideSingleTab(BOOL bHide = TRUE);
    void EnableAutoColor(BOOL bEnable = TRUE);

    CRect GetTabsArea() const { return m_rectTabsArea; }
    CRect GetWndArea() const { return m_rectWndArea; }
    int GetTabsHeight() const { return m_nTabsHeight; }
    // The height the tabs take now: none while they are hidden (single or no tab).
    int GetTabsHeightInUse() const { return AreTabsHidden() ? 0 : m_nTabsHeight; }
    int GetScrollOffset() const { return m_nTabsHorzOffset; }
    // Zero while the row fits. Otherwise it is the row's width, plus half a tab height, less the
    // strip's width.
    int GetMaxScrollOffset() const { return m_nTabsHorzOffsetMax; }
    BOOL IsRenaming() const { return m_pInPlaceEdit != NULL; }
    CEdit* GetRenameEdit() const { return m_pInPlaceEdit; }

    // Implementation
protected:
    void LayOutAreas();
    void RecalcLayout();
    void UpdateScrollRange();
    void UpdateScrollButtons();
    void PlaceSharedScrollBar();
    void SyncSharedScrollBar();
    void CreateFonts();
    void SetTabsHeight();
    BOOL AreTabsHidden() const;
    BOOL CreateTabButton(CORXTabButton& btn, int nImage, int nDisabledImage);
    void OnScrollButton(HWND hWndButton);
    int ColoredOffsetOf(int iFirst) const;
    int ColoredOverlap() const;
    BOOL RenameTab();
    void DropRenameEdit();
    void EndTabDrag(BOOL bMove);
    // Repaints the row of tabs with the frame strip along it.
    void InvalidateTabsStrip();
    void MoveDraggedTab();
    CWnd* FindForwardTarget(CPoint& pt);
    // No bounds check of its own; IsValidTab gives the valid range.
    CORXTabInfo* TabAt(int iTab) const { return (CORXTabInfo*)m_arTabs[iTab]; }
    BOOL IsValidTab(int iTab) const { return iTab >= 0 && iTab < m_iTabsNum; }

    BOOL m_bFlat;
    BOOL m_bIsColored;
    BOOL m_bSharedScroll;
    BOOL m_bScroll;
    BOOL m_bCloseBtn;
    BOOL m_bHotTracking;
    Location m_location;

    // CORXTabInfo pointers in display order; m_iTabsNum counts them.
    CPtrArray m_arTabs;
    int m_iTabsNum;
    // -1 while there are no tabs.
    int m_iActiveTab;

    int m_nScrollBarRight;
    CRect m_rectTabsArea;
    CRect m_rectWndArea;
    int m_nTabsHeight;

    CImageList m_Images;
    HIMAGELIST m_hImageList;
    CSize m_sizeImage;

    CToolTipCtrl m_ToolTip;
    CScrollBar m_wndScrollWnd;

    CORXTabButton m_btnScrollLeft;
    CORXTabButton m_btnScrollRight;
    CORXTabButton m_btnScrollFirst;
    CORXTabButton m_btnScrollLast;
    CORXTabButton m_btnClose;

    int m_iHighlighted;
    CPtrList m_lstButtons;

    int m_nTabsHorzOffset;
    int m_nTabsHorzOffsetMax;
    int m_nTabsTotalWidth;
    int m_iFirstVisibleTab;
    // Width of the shared bar: at least twice the system scroll-arrow width, and zero when the
    // window is too narrow to hold it.
    int m_nHorzScrollWidth;

    // Five pixels wide, at the right end of the tab strip; empty when there is no shared bar.
    CRect m_rectTabSplitter;
    BOOL m_bTrackSplitter;

    COLORREF m_clrActiveTabBk;
    COLORREF m_clrActiveTabFg;

    CBrush m_brActiveTab;
    CFont m_fntTabs;
    CFont m_fntTabsBold;

    BOOL m_bDrawFrame;
    int m_nFrameWidth;
    BOOL m_bHideInactiveWnd;
    BOOL m_bAutoSizeWindow;
    BOOL m_bAutoDestroyWindow;
    BOOL m_bTransparent;
    BOOL m_bTopEdge;
    int m_iCurTab;
    // Starts again from 1 once the last tab has been removed.
    UINT m_nNextToolId;
    BOOL m_bHideSingleTab;
    BOOL m_bHideNoTabs;
    BOOL m_bIsInPlaceEdit;
    CEdit* m_pInPlaceEdit;
    // Follows its tab as others are inserted or removed before it; removing this tab drops the
    // edit.
    int m_iEditedTab;
    DWORD m_dwReserved;
    BOOL m_bLabelNoPrefix;
    BOOL m_bEnableTabSwap;
    BOOL m_bTabDrag;
    int m_iDraggedTab;
    // Counted in gaps: 0 is before the first tab, the tab count is after the last.
    int m_iDropPos;
    BOOL m_bAutoHideScroll;

    CArray<COLORREF, COLORREF> m_arAutoColors;
    BOOL m_bIsAutoColor;
    BOOL m_bIsDefaultAutoColor;

    // Set while a scroll of the shared bar is passed to a tab's window, which may answer by
    // scrolling the bar again.
    static BOOL s_bForwardingHScroll;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // Starts a rename only while in-place editing is enabled.
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Over the splitter this shows the library's split cursor.
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    DECLARE_MESSAGE_MAP()
};

#endif // VELMORA_ORXTABWND_H
