// CORXTabWnd: tabs, their layout, scrolling and painting, and the user's mouse and keyboard on them.
#include "ORXTabWnd.h"

#include <algorithm>

#include "ORXGlobalData.h"
#include "ORXToolbarImageList.h"
#include "ORXVisualManager.h"

// RegisterWindowMessage gives the same number to every caller that registers the same string, so a
// parent can register these names itself and match them. ORXM_ONCHANGE_ACTIVE_TAB is sent to the
// parent with the new tab index in wParam and the previous one in lParam.
const UINT ORXM_ONCHANGE_ACTIVE_TAB = ::RegisterWindowMessage(_T("ORXM_ONCHANGE_ACTIVE_TAB"));
const UINT ORXM_ON_HSCROLL = ::RegisterWindowMessage(_T("ORXM_ON_HSCROLL"));
const UINT ORXM_ON_RENAME_TAB = ::RegisterWindowMessage(_T("ORXM_ON_RENAME_TAB"));
const UINT ORXM_ON_BEFOREMOVE_TAB = ::RegisterWindowMessage(_T("ORXM_ON_BEFOREMOVE_TAB"));
const UINT ORXM_ON_MOVE_TAB = ::RegisterWindowMessage(_T("ORXM_ON_MOVE_TAB"));

// Static, so it is shared by every tab window in the process. OnHScroll sets it while it forwards
// a scroll to a tab's window, and drops any shared-bar scroll that arrives in the meantime.
BOOL CORXTabWnd::s_bForwardingHScroll = FALSE;

using std::max;
using std::min;

namespace
{
// Child control ID of the in-place rename edit that StartRenameTab creates.
const UINT kRenameEditId = 1;
// The library's horizontal split cursor, which every user of the shared slot loads.
const UINT kCursorStretch = 30980;
// Pixels moved per click or timer tick on the scroll buttons in the styles that scroll by pixels.
// The colored style instead scrolls by whole tabs.
const int kScrollStep = 20;
// Invalidates and erases this window and its children, then paints at once instead of waiting for
// the next WM_PAINT.
const DWORD kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;

// Fills the rectangle with whatever brush is selected into the DC (PATCOPY). OnPaint selects the
// face brush before using it. Empty rectangles are skipped, so callers can pass bands that have
// collapsed to nothing.
void FillStrip(CDC* pDC, const CRect& rect)
{
    if (!rect.IsRectEmpty())
        pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATCOPY);
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// CORXTabInfo

CORXTabInfo::CORXTabInfo(const CString& strText, int iIcon, CWnd* pWnd, UINT uiToolId)
    : m_strText(strText), m_iIcon(iIcon), m_rect(0, 0, 0, 0), m_bVisible(TRUE), m_pWnd(pWnd),
      m_bIsListView(FALSE), m_nFullWidth(0), m_uiToolId(uiToolId), m_clrText((COLORREF)-1),
      m_clrBack((COLORREF)-1), m_bIconOnly(FALSE), m_bAlwaysShowToolTip(FALSE)
{
    // Only a window that already has an HWND is checked. m_bIsListView later makes OnHScroll send
    // LVM_SCROLL for thumb drags, which a list view needs to follow the shared bar. Colours of
    // (COLORREF)-1 mean "not set" throughout.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
    {
        TCHAR szClass[64] = {0};
        ::GetClassName(pWnd->GetSafeHwnd(), szClass, 64);
        m_bIsListView = lstrcmpi(szClass, _T("SysListView32")) == 0;
    }
}

/////////////////////////////////////////////////////////////////////////////
// CORXTabButton

CORXTabWnd* CORXTabButton::GetTabWnd() const
{
    // Returns NULL when the button has no window, or when its parent is not a CORXTabWnd that MFC
    // has mapped permanently. dynamic_cast yields NULL for any other parent type.
    if (GetSafeHwnd() == NULL)
        return NULL;
    return dynamic_cast<CORXTabWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

// The visual manager draws both the fill and the border, and is given the owning tab window so the
// button can match the strip's look.
void CORXTabButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    CORXVisualManager::GetInstance()->OnFillTabButton(pDC, rectClient, this, GetTabWnd());
}

void CORXTabButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    // The look reads the button's own pushed and hot states from the button itself.
    CORXVisualManager::GetInstance()->OnDrawTabButtonBorder(pDC, rectClient, this, uiState, GetTabWnd());
}

/////////////////////////////////////////////////////////////////////////////
// CORXTabWnd

IMPLEMENT_DYNCREATE(CORXTabWnd, CWnd)

BEGIN_MESSAGE_MAP(CORXTabWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_ERASEBKGND()
ON_WM_HSCROLL()
ON_WM_SETCURSOR()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_CANCELMODE()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

CORXTabWnd::CORXTabWnd()
    : m_bFlat(FALSE), m_bIsColored(FALSE), m_bSharedScroll(FALSE), m_bScroll(FALSE), m_bCloseBtn(FALSE),
      m_bHotTracking(FALSE), m_location(LOCATION_BOTTOM), m_iTabsNum(0), m_iActiveTab(-1),
      m_nScrollBarRight(0), m_rectTabsArea(0, 0, 0, 0), m_rectWndArea(0, 0, 0, 0), m_nTabsHeight(0),
      m_hImageList(NULL), m_sizeImage(0, 0), m_iHighlighted(-1), m_lstButtons(10), m_nTabsHorzOffset(0),
      m_nTabsHorzOffsetMax(0), m_nTabsTotalWidth(0), m_iFirstVisibleTab(0), m_nHorzScrollWidth(0),
      m_rectTabSplitter(0, 0, 0, 0), m_bTrackSplitter(FALSE), m_clrActiveTabBk((COLORREF)-1),
      m_clrActiveTabFg((COLORREF)-1), m_bDrawFrame(FALSE), m_nFrameWidth(3), m_bHideInactiveWnd(TRUE),
      m_bAutoSizeWindow(TRUE), m_bAutoDestroyWindow(TRUE), m_bTransparent(FALSE), m_bTopEdge(FALSE),
      m_iCurTab(-1), m_nNextToolId(1), m_bHideSingleTab(FALSE), m_bHideNoTabs(FALSE), m_bIsInPlaceEdit(FALSE),
      m_pInPlaceEdit(NULL), m_iEditedTab(-1), m_dwReserved(0), m_bLabelNoPrefix(FALSE),
      m_bEnableTabSwap(FALSE), m_bTabDrag(FALSE), m_iDraggedTab(-1), m_iDropPos(-1), m_bAutoHideScroll(FALSE),
      m_bIsAutoColor(FALSE), m_bIsDefaultAutoColor(TRUE)
{
}

// The window is destroyed only while this object still owns the HWND through the permanent map. If
// OnDestroy has already run, m_arTabs is empty and the loop below does nothing.
CORXTabWnd::~CORXTabWnd()
{
    // Destroyed here, while the tab window's own WM_DESTROY handling still exists.
    if (GetSafeHwnd() != NULL && CWnd::FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // These CORXTabInfo objects were allocated by InsertTab and are owned by the array.
    for (int i = 0; i < m_arTabs.GetSize(); i++)
        delete (CORXTabInfo*)m_arTabs[i];
    m_arTabs.RemoveAll();
    // Deleting NULL is harmless, so this covers the case where no rename edit was open.
    delete m_pInPlaceEdit;
    // The image list is the caller's.
    if (m_Images.GetSafeHandle() != NULL)
        m_Images.Detach();
}

// The style decides the flags before the window exists, because OnCreate reads them. STYLE_3D gets
// no scroll buttons and uses tooltips. STYLE_3D_COLORED gets scroll buttons and hot tracking. Both
// flat styles get flat drawing with first/last buttons, and STYLE_FLAT_SHARED_HORZ_SCROLL also
// gets a shared horizontal scroll bar. Every style except STYLE_3D gets scroll buttons.
BOOL CORXTabWnd::Create(TabStyle style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location,
                        BOOL bCloseBtn)
{
    m_bFlat = style == STYLE_FLAT || style == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bIsColored = style == STYLE_3D_COLORED;
    m_bSharedScroll = style == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bScroll = style != STYLE_3D;
    m_bCloseBtn = bCloseBtn;
    m_bHotTracking = m_bIsColored;
    m_location = location;
    return CWnd::Create(NULL, _T(""), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

// All tab buttons share control ID (UINT)-1, so OnCommand tells them apart by HWND through
// m_lstButtons. The list order is creation order, and LayOutAreas places the buttons in that
// order.
BOOL CORXTabWnd::CreateTabButton(CORXTabButton& btn, int nImage, int nDisabledImage)
{
    if (!btn.Create(_T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, (UINT)-1))
        return FALSE;
    btn.SetStdImage(nImage, nDisabledImage);
    m_lstButtons.AddTail(btn.GetSafeHwnd());
    return TRUE;
}

int CORXTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    // The flat styles create first, left, right, last and close, in that order. The other
    // scrolling styles create only left, right and close. LayOutAreas always hides the close
    // button when m_bCloseBtn is FALSE.
    if (m_bScroll)
    {
        if (m_bFlat)
            CreateTabButton(m_btnScrollFirst, CORXMenuImages::IdArowFirst, -1);
        CreateTabButton(m_btnScrollLeft, CORXMenuImages::IdArowLeftLarge,
                        CORXMenuImages::IdArowLeftLargeDsbl);
        CreateTabButton(m_btnScrollRight, CORXMenuImages::IdArowRightLarge,
                        CORXMenuImages::IdArowRightLargeDsbl);
        // In the colored style each click moves one whole tab, so only the other styles repeat
        // while the button is held.
        if (!m_bIsColored)
        {
            m_btnScrollLeft.SetAutoRepeatMode(50);
            m_btnScrollRight.SetAutoRepeatMode(50);
        }
        if (m_bFlat)
            CreateTabButton(m_btnScrollLast, CORXMenuImages::IdArowLast, -1);
        CreateTabButton(m_btnClose, CORXMenuImages::IdClose, -1);
        // Flat styles get no button tooltips.
        if (!m_bFlat)
        {
            m_btnClose.SetTooltip(_T("Close"));
            m_btnScrollLeft.SetTooltip(_T("Scroll Left"));
            m_btnScrollRight.SetTooltip(_T("Scroll Right"));
        }
    }

    // The bar is created with an empty rectangle. PlaceSharedScrollBar gives it its size and
    // position on every layout.
    if (m_bSharedScroll)
        m_wndScrollWnd.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, (UINT)-1);

    // The flat styles return here: CreateFonts sets m_nTabsHeight itself, and no tooltip control
    // is made. Everywhere else m_ToolTip is tested by HWND.
    if (m_bFlat)
    {
        m_brActiveTab.CreateSolidBrush(m_clrActiveTabBk == (COLORREF)-1 ? globalData.clrBtnFace
                                                                        : m_clrActiveTabBk);
        CreateFonts();
        return 0;
    }

    // Only STYLE_3D, which squeezes tabs instead of scrolling them, creates a tooltip.
    // RecalcLayout uses it to show labels that were cut short.
    if (!m_bScroll)
    {
        m_ToolTip.Create(this, TTS_ALWAYSTIP);
        m_ToolTip.Activate(TRUE);
        if (globalData.m_nMaxToolTipWidth != -1)
            m_ToolTip.SetMaxTipWidth(globalData.m_nMaxToolTipWidth);
        // Puts the tooltip at the top of the z-order. OnNotify does this again on every TTN_SHOW.
        m_ToolTip.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SetTabsHeight();
    return 0;
}

void CORXTabWnd::SetTabsHeight()
{
    if (m_bFlat)
    {
        CreateFonts();
        return;
    }
    // Non-flat strip height is the larger of the image height plus a margin on each side and the
    // text height plus 2. For example, 16-pixel icons with a text height of 13 give max(16 +
    // 2·TAB_TEXT_MARGIN, 15).
    m_nTabsHeight = max((int)m_sizeImage.cy + 2 * TAB_TEXT_MARGIN, globalData.GetTextHeight() + 2);
}

void CORXTabWnd::CreateFonts()
{
    // Flat strips are as high as a horizontal scroll bar plus 2, so a shared scroll bar fits in
    // them.
    m_nTabsHeight = ::GetSystemMetrics(SM_CYHSCROLL) + 2;

    LOGFONT lfGui = {0};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONT), &lfGui);
    LOGFONT lf = {0};
    // The label font keeps the default GUI font's height and character set but uses Arial as its
    // face.
    lf.lfHeight = lfGui.lfHeight;
    lf.lfCharSet = lfGui.lfCharSet;
    lstrcpy(lf.lfFaceName, _T("Arial"));

    // The strip is as high as a scroll bar; the label font shrinks until it fits in it.
    CWindowDC dc(NULL);
    // Each pass recreates the font, measures it, and moves lfHeight one step toward zero. The loop
    // stops when the font fits or lfHeight reaches 0. For example, a scroll bar height of 17 gives
    // a strip of 19, so a font with tmHeight 13 fits on the first pass (13 + 2 ≤ 19).
    for (;;)
    {
        m_fntTabs.DeleteObject();
        m_fntTabs.CreateFontIndirect(&lf);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), m_fntTabs.GetSafeHandle());
        TEXTMETRIC tm = {0};
        ::GetTextMetrics(dc.GetSafeHdc(), &tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        if (tm.tmHeight + 2 <= m_nTabsHeight || lf.lfHeight == 0)
            break;
        // Works for both signs: negative heights (character height) rise toward 0 and positive
        // heights (cell height) fall toward 0.
        lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
    }
    // The bold font, used for the active flat tab, is built from the height the loop settled on,
    // so both fonts have the same size.
    lf.lfWeight = FW_BOLD;
    m_fntTabsBold.DeleteObject();
    m_fntTabsBold.CreateFontIndirect(&lf);
}

void CORXTabWnd::OnDestroy()
{
    // The rename edit is a child of this window and is dropped before the tab windows and their
    // data go.
    DropRenameEdit();
    for (int i = 0; i < m_iTabsNum; i++)
    {
        CORXTabInfo* pTab = TabAt(i);
        // Tab windows are destroyed only when m_bAutoDestroyWindow is set. Otherwise they stay
        // with whoever created them.
        if (m_bAutoDestroyWindow && pTab->m_pWnd != NULL && pTab->m_pWnd->GetSafeHwnd() != NULL)
            pTab->m_pWnd->DestroyWindow();
        delete pTab;
    }
    m_arTabs.RemoveAll();
    m_iTabsNum = 0;
    m_iActiveTab = -1;
    m_brActiveTab.DeleteObject();
    // The tooltip's tools are not removed one by one; destroying the control drops them all.
    if (m_ToolTip.GetSafeHwnd() != NULL)
        m_ToolTip.DestroyWindow();
    CWnd::OnDestroy();
}

/////////////////////////////////////////////////////////////////////////////
// Tabs

void CORXTabWnd::InsertTab(CWnd* pWnd, LPCTSTR lpszLabel, int iInsertAt, int iImage)
{
    // Flat tabs never show images, so any image index passed in is discarded.
    if (m_bFlat)
        iImage = -1;
    // An out-of-range position, including -1, appends the tab at the end.
    if (iInsertAt < 0 || iInsertAt > m_iTabsNum)
        iInsertAt = m_iTabsNum;

    // Each new tab takes the next tool ID. IDs stay unique until RemoveAllTabs resets the counter
    // to 1.
    CORXTabInfo* pTab = new CORXTabInfo(lpszLabel, iImage, pWnd, m_nNextToolId);
    m_arTabs.InsertAt(iInsertAt, pTab);
    m_iTabsNum++;
    // An open rename edit keeps its tab, wherever that tab now stands; so does the active index,
    // window or not, unless the new tab takes the active place.
    if (m_iEditedTab >= iInsertAt)
        m_iEditedTab++;
    if (iInsertAt < m_iActiveTab)
        m_iActiveTab++;
    // The tool starts with an empty rectangle. RecalcLayout gives it the tab's rectangle only when
    // the label is cut short or m_bAlwaysShowToolTip is set.
    if (!m_bFlat && m_ToolTip.GetSafeHwnd() != NULL)
    {
        CRect rectEmpty(0, 0, 0, 0);
        m_ToolTip.AddTool(this, lpszLabel, &rectEmpty, m_nNextToolId);
    }
    m_nNextToolId++;
    LayOutAreas();

    // The first tab becomes active through SetActiveTab. Because there was no active tab before
    // it, focus is not moved.
    if (m_iTabsNum == 1)
    {
        SetActiveTab(0);
        return;
    }
    // With no window there is nothing to show or hide, and the active index has already been
    // adjusted above.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    CWnd* pWasActive = NULL;
    // When iInsertAt equals m_iActiveTab, the index now names the new tab, and the window that was
    // active has moved to the next index.
    if (iInsertAt == m_iActiveTab)
    {
        // The new tab takes the active place, so the window that was shown there gives way.
        pWasActive = GetTabWindow(m_iActiveTab + 1);
        if (m_bHideInactiveWnd && pWasActive != NULL)
            pWasActive->ShowWindow(SW_HIDE);
        pWnd->ShowWindow(SW_SHOWNORMAL);
    }
    else
    {
        // A tab inserted anywhere else starts hidden when inactive windows are hidden.
        if (m_bHideInactiveWnd)
            pWnd->ShowWindow(SW_HIDE);
        pWasActive = GetTabWindow(m_iActiveTab);
    }
    // When inactive windows stay visible, the active window is raised so the newly shown window
    // does not cover it.
    if (!m_bHideInactiveWnd && pWasActive != NULL)
        pWasActive->BringWindowToTop();
}

BOOL CORXTabWnd::SetActiveTab(int iTab)
{
    // The index is checked against both the counter and the array, so the two must agree.
    if (iTab < 0 || iTab >= m_iTabsNum || iTab >= m_arTabs.GetSize())
        return FALSE;
    if (iTab == m_iActiveTab)
        return TRUE;

    const BOOL bHadActive = m_iActiveTab >= 0;
    CWnd* pOld = GetTabWindow(m_iActiveTab);
    // Leaving m_iActiveTab at -1 (as RemoveTab does) makes GetTabWindow return NULL, so no old
    // window is hidden.
    if (pOld != NULL && m_bHideInactiveWnd && pOld->GetSafeHwnd() != NULL)
        pOld->ShowWindow(SW_HIDE);

    m_iActiveTab = iTab;
    CWnd* pWnd = GetTabWindow(iTab);
    // In the shared-scroll style the strip's bar takes the place of the window's own horizontal
    // bar, so that bar and its WS_HSCROLL style are removed.
    if (m_bSharedScroll && pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
    {
        pWnd->ShowScrollBar(SB_HORZ, FALSE);
        pWnd->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
    }
    // A tab without a window still becomes the active index, but then nothing is sized, scrolled
    // or redrawn, and FALSE is returned.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;

    pWnd->ShowWindow(SW_SHOW);
    if (!m_bHideInactiveWnd)
        pWnd->BringWindowToTop();
    if (m_bAutoSizeWindow)
    {
        // One pixel too wide first, so that the window gets a WM_SIZE even when its size stays.
        const UINT uFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
        pWnd->SetWindowPos(NULL, 0, 0, m_rectWndArea.Width() + 1, m_rectWndArea.Height(), uFlags);
        pWnd->SetWindowPos(NULL, 0, 0, m_rectWndArea.Width(), m_rectWndArea.Height(), uFlags);
    }
    // Scrolls the strip so the new active tab is in view. SyncSharedScrollBar returns at once
    // unless the style is the shared-scroll one.
    EnsureTabVisible(iTab);
    if (m_bFlat)
        SyncSharedScrollBar();
    RedrawWindow(NULL, NULL, kRedrawAll);

    // Focus moves only when there was an active tab before, so the first tab added by InsertTab
    // does not take focus. A view is activated through its frame so the frame's active view
    // follows. Any other window just gets focus.
    if (bHadActive)
    {
        CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
        CFrameWnd* pFrame = pView != NULL ? pView->GetParentFrame() : NULL;
        if (pFrame != NULL)
            pFrame->SetActiveView(pView, TRUE);
        else
            pWnd->SetFocus();
    }
    return TRUE;
}

BOOL CORXTabWnd::RemoveTab(int iTab)
{
    if (!IsValidTab(iTab))
        return FALSE;
    // Removing the last tab goes through RemoveAllTabs, which sends no ORXM_ONCHANGE_ACTIVE_TAB.
    if (m_iTabsNum == 1)
    {
        RemoveAllTabs();
        return TRUE;
    }
    if (iTab == m_iEditedTab)
        DropRenameEdit();

    CORXTabInfo* pTab = TabAt(iTab);
    if (!m_bFlat && m_ToolTip.GetSafeHwnd() != NULL)
        m_ToolTip.DelTool(this, pTab->m_uiToolId);
    // The tab leaves the array before its window is destroyed, so it is no longer in the array
    // while its window is destroyed.
    m_arTabs.RemoveAt(iTab);
    m_iTabsNum--;
    if (m_iEditedTab > iTab)
        m_iEditedTab--;
    if (m_bAutoDestroyWindow && pTab->m_pWnd != NULL && pTab->m_pWnd->GetSafeHwnd() != NULL)
        pTab->m_pWnd->DestroyWindow();
    delete pTab;

    // When the active tab is at or after the removed one, the new active index is the old one
    // minus 1, clamped at 0. Tabs 0–4 with tab 2 active: removing 2 gives 1. Removing 0 while 0 is
    // active gives 0. With tab 4 active, removing 1 gives 3, which is the same tab after the
    // shift.
    int iNewActive = m_iActiveTab;
    if (m_iActiveTab >= iTab)
    {
        iNewActive = max(0, min(m_iTabsNum, m_iActiveTab - 1));
        // Clearing the index stops SetActiveTab from returning early when the new index equals the
        // old one. The window is shown and sized again.
        m_iActiveTab = -1;
        if (m_bIsColored)
            m_iFirstVisibleTab = max(0, min(m_iTabsNum, m_iFirstVisibleTab - 1));
    }
    LayOutAreas();
    // After layout, an offset of 0 in the colored style means the strip starts at tab 0.
    if (m_bIsColored && m_nTabsHorzOffset == 0)
        m_iFirstVisibleTab = 0;
    // iBefore is -1 when the active tab had to be chosen again, and otherwise the unchanged active
    // index.
    const int iBefore = m_iActiveTab;
    SetActiveTab(iNewActive);
    // The parent is told even when the active index did not change. wParam is the new index and
    // lParam is iBefore.
    if (GetParent() != NULL)
        GetParent()->SendMessage(ORXM_ONCHANGE_ACTIVE_TAB, iNewActive, iBefore);
    return TRUE;
}

void CORXTabWnd::RemoveAllTabs()
{
    DropRenameEdit();
    for (int i = 0; i < m_iTabsNum; i++)
    {
        CORXTabInfo* pTab = TabAt(i);
        if (!m_bFlat && m_ToolTip.GetSafeHwnd() != NULL)
            m_ToolTip.DelTool(this, pTab->m_uiToolId);
        if (m_bAutoDestroyWindow && pTab->m_pWnd != NULL && pTab->m_pWnd->GetSafeHwnd() != NULL)
            pTab->m_pWnd->DestroyWindow();
        delete pTab;
    }
    m_arTabs.RemoveAll();
    m_iTabsNum = 0;
    m_iActiveTab = -1;
    // With every tool gone, tool IDs start from 1 again.
    m_nNextToolId = 1;
    LayOutAreas();
}

int CORXTabWnd::GetVisibleTabCount() const
{
    int nCount = 0;
    for (int i = 0; i < m_iTabsNum; i++)
        if (TabAt(i)->m_bVisible)
            nCount++;
    return nCount;
}

BOOL CORXTabWnd::IsTabVisible(int iTab) const
{
    return IsValidTab(iTab) && TabAt(iTab)->m_bVisible;
}

CWnd* CORXTabWnd::GetTabWindow(int iTab) const
{
    return IsValidTab(iTab) ? TabAt(iTab)->m_pWnd : NULL;
}

// Linear search that returns the first match, or -1. A NULL hWnd matches a tab whose CWnd has no
// window yet.
int CORXTabWnd::GetTabByWindow(HWND hWnd) const
{
    for (int i = 0; i < m_iTabsNum; i++)
        if (TabAt(i)->m_pWnd != NULL && TabAt(i)->m_pWnd->GetSafeHwnd() == hWnd)
            return i;
    return -1;
}

BOOL CORXTabWnd::GetTabRect(int iTab, CRect& rect) const
{
    // Hidden tabs report an empty rectangle and FALSE. A visible tab's rectangle is in client
    // coordinates and may lie partly outside the strip when it is scrolled.
    if (!IsValidTab(iTab) || !TabAt(iTab)->m_bVisible)
    {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = TabAt(iTab)->m_rect;
    return TRUE;
}

int CORXTabWnd::GetTabIcon(int iTab) const
{
    return IsValidTab(iTab) ? TabAt(iTab)->m_iIcon : -1;
}

BOOL CORXTabWnd::SetTabIcon(int iTab, int iImage)
{
    // Flat tabs drop images (see InsertTab), so setting one fails. Elsewhere the width depends on
    // the icon, so layout is redone.
    if (!IsValidTab(iTab) || m_bFlat)
        return FALSE;
    TabAt(iTab)->m_iIcon = iImage;
    LayOutAreas();
    return TRUE;
}

BOOL CORXTabWnd::GetTabLabel(int iTab, CString& strLabel) const
{
    if (!IsValidTab(iTab))
        return FALSE;
    // An icon-only tab keeps its text but reports an empty label.
    strLabel = TabAt(iTab)->m_bIconOnly ? CString() : TabAt(iTab)->m_strText;
    return TRUE;
}

BOOL CORXTabWnd::SetTabLabel(int iTab, const CString& strLabel)
{
    // An empty label is refused, which is also what makes RenameTab beep on an empty name when the
    // parent does not handle it.
    if (!IsValidTab(iTab) || strLabel.IsEmpty())
        return FALSE;
    CORXTabInfo* pTab = TabAt(iTab);
    pTab->m_strText = strLabel;
    if (!m_bFlat && m_ToolTip.GetSafeHwnd() != NULL)
        m_ToolTip.UpdateTipText(strLabel, this, pTab->m_uiToolId);
    LayOutAreas();
    return TRUE;
}

COLORREF CORXTabWnd::GetTabBkColor(int iTab) const
{
    if (!IsValidTab(iTab))
        return (COLORREF)-1;
    // A tab's own colour wins. Otherwise, with auto colour on, tabs cycle through the palette by
    // index: with 8 colours, tab 10 gets entry 2. (COLORREF)-1 means no background colour.
    if (TabAt(iTab)->m_clrBack != (COLORREF)-1)
        return TabAt(iTab)->m_clrBack;
    // An empty colour list has nothing to cycle through.
    if (m_bIsAutoColor && m_arAutoColors.GetSize() > 0)
        return m_arAutoColors[iTab % m_arAutoColors.GetSize()];
    return (COLORREF)-1;
}

COLORREF CORXTabWnd::GetTabTextColor(int iTab) const
{
    return IsValidTab(iTab) ? TabAt(iTab)->m_clrText : (COLORREF)-1;
}

BOOL CORXTabWnd::HasColoredTabs() const
{
    for (int i = 0; i < m_iTabsNum; i++)
        if (GetTabBkColor(i) != (COLORREF)-1)
            return TRUE;
    return FALSE;
}

BOOL CORXTabWnd::SetTabImages(HIMAGELIST hImageList)
{
    if (m_bFlat || hImageList == NULL)
        return FALSE;
    // Every image of a list has the list's size, so a list that has none yet is taken too: the
    // caller may fill it later.
    int cx = 0, cy = 0;
    if (!ImageList_GetIconSize(hImageList, &cx, &cy))
        return FALSE;
    // The previous list is detached, not destroyed, because lists belong to the caller (see the
    // destructor).
    if (m_Images.GetSafeHandle() != NULL)
        m_Images.Detach();
    m_Images.Attach(hImageList);
    m_hImageList = hImageList;
    m_sizeImage = CSize(cx, cy);
    // The non-flat strip height depends on the icon height, so it is recomputed before layout.
    SetTabsHeight();
    if (GetSafeHwnd() != NULL)
        LayOutAreas();
    return TRUE;
}

void CORXTabWnd::SetNoPrefixLabels(BOOL bNoPrefix, BOOL bRedraw)
{
    m_bLabelNoPrefix = bNoPrefix;
    if (bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE);
}

void CORXTabWnd::SetLocation(Location location)
{
    m_location = location;
    LayOutAreas();
    // Redrawing the parent with RDW_ALLCHILDREN repaints this window too, and clears whatever the
    // strip covered at its old side.
    if (GetParent() != NULL)
        GetParent()->RedrawWindow(NULL, NULL, kRedrawAll);
}

void CORXTabWnd::HideSingleTab(BOOL bHide)
{
    m_bHideSingleTab = bHide;
    if (GetSafeHwnd() != NULL)
        LayOutAreas();
}

void CORXTabWnd::EnableAutoColor(BOOL bEnable)
{
    // The palette is built before the flag is set, so GetTabBkColor never sees auto colour on with
    // a list that has not been filled.
    if (bEnable)
        InitAutoColors();
    m_bIsAutoColor = bEnable;
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, kRedrawAll);
}

void CORXTabWnd::InitAutoColors()
{
    // When m_bIsDefaultAutoColor is FALSE the list is left as it is, so OnSysColorChange does not
    // overwrite it.
    if (!m_bIsDefaultAutoColor)
        return;
    m_arAutoColors.RemoveAll();
    // More than 8 bits per pixel gets eight entries; other displays get five fully saturated or
    // grey colours.
    if (globalData.m_nBitsPerPixel > 8)
    {
        m_arAutoColors.Add(RGB(148, 175, 230));
        m_arAutoColors.Add(RGB(255, 219, 117));
        m_arAutoColors.Add(RGB(189, 205, 159));
        m_arAutoColors.Add(RGB(240, 158, 159));
        m_arAutoColors.Add(RGB(186, 166, 225));
        m_arAutoColors.Add(RGB(154, 191, 180));
        m_arAutoColors.Add(RGB(247, 182, 131));
        m_arAutoColors.Add(RGB(213, 164, 187));
    }
    else
    {
        m_arAutoColors.Add(RGB(0, 255, 0));
        m_arAutoColors.Add(RGB(0, 255, 255));
        m_arAutoColors.Add(RGB(255, 0, 255));
        m_arAutoColors.Add(RGB(192, 192, 192));
        m_arAutoColors.Add(RGB(255, 255, 0));
    }
}

void CORXTabWnd::InvalidateTab(int iTab)
{
    // Negative, hidden or windowless cases are ignored, so -1 from m_iHighlighted is harmless. The
    // tab is repainted at once.
    if (iTab < 0 || !IsTabVisible(iTab) || GetSafeHwnd() == NULL)
        return;
    CRect rect = TabAt(iTab)->m_rect;
    InvalidateRect(rect);
    UpdateWindow();
}

/////////////////////////////////////////////////////////////////////////////
// Layout

BOOL CORXTabWnd::AreTabsHidden() const
{
    // The shared-scroll style always keeps its strip, because its scroll bar lives there.
    if (m_bSharedScroll)
        return FALSE;
    const int nVisible = GetVisibleTabCount();
    // m_bHideSingleTab hides the strip when fewer than two tabs are visible; m_bHideNoTabs hides
    // it only when none are.
    return (m_bHideSingleTab && nVisible < 2) || (m_bHideNoTabs && nVisible == 0);
}

// The order matters here: strip and buttons first, then the window area, then the shared bar
// (which narrows the strip), then tab rectangles from the strip's final width, then the scroll
// range from their total width.
void CORXTabWnd::LayOutAreas()
{
    if (GetSafeHwnd() == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);

    const BOOL bHidden = AreTabsHidden();
    const int nTabsHeight = bHidden ? 0 : m_nTabsHeight;
    const BOOL bTop = m_location == LOCATION_TOP;

    m_rectTabsArea = rectClient;
    // The strip is inset by the frame width on the left and right only. Its height is 0 when
    // hidden, which later hides the shared bar and skips tab painting.
    m_rectTabsArea.DeflateRect(m_nFrameWidth, 0);
    if (bTop)
        m_rectTabsArea.bottom = m_rectTabsArea.top + nTabsHeight;
    else
        m_rectTabsArea.top = m_rectTabsArea.bottom - nTabsHeight;

    if (m_bScroll)
    {
        // Buttons are squares no larger than the strip height minus 4, nor than the menu image
        // width plus 6, and never negative. For example, a strip of 20 with 9-pixel images gives
        // min(16, 15) = 15.
        const int nButton = max(0, min(m_nTabsHeight - 4, (int)CORXMenuImages::Size().cx + 6));
        const int y = m_rectTabsArea.top + (m_rectTabsArea.Height() - nButton) / 2;
        // Buttons in creation order; the flat styles put them at the left, the others at the right.
        CArray<HWND, HWND> arButtons;
        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != NULL;)
        {
            HWND hWnd = (HWND)m_lstButtons.GetNext(pos);
            // A close button that was not asked for is hidden and takes no room in the row.
            if (hWnd == m_btnClose.GetSafeHwnd() && !m_bCloseBtn)
            {
                ::ShowWindow(hWnd, SW_HIDE);
                continue;
            }
            if (bHidden)
                ::ShowWindow(hWnd, SW_HIDE);
            else
                arButtons.Add(hWnd);
        }
        const int nWidth = (int)arButtons.GetSize() * nButton;
        // The buttons run from x. The flat styles start at the strip's left, the others end at its
        // right.
        int x = m_bFlat ? m_rectTabsArea.left : m_rectTabsArea.right - nWidth;
        int iFirst = 0;
        // The colored style puts its first button (scroll left) at the strip's left edge and the
        // rest at the right. With left, right and close of size n: left sits at the strip's left,
        // right at right−2n, close at right−n. The tabs lose n+1 pixels on the left and 2n on the
        // right.
        if (m_bIsColored && arButtons.GetSize() > 0)
        {
            ::SetWindowPos(arButtons[0], NULL, m_rectTabsArea.left, y, nButton, nButton,
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            m_rectTabsArea.left += nButton + 1;
            x += nButton;
            iFirst = 1;
        }
        for (int i = iFirst; i < arButtons.GetSize(); i++, x += nButton)
            ::SetWindowPos(arButtons[i], NULL, x, y, nButton, nButton,
                           SWP_NOZORDER | SWP_NOACTIVATE | (m_bAutoHideScroll ? 0 : SWP_SHOWWINDOW));
        if (m_bFlat)
            m_rectTabsArea.left += nWidth;
        else
            m_rectTabsArea.right -= nWidth - (m_bIsColored && arButtons.GetSize() > 0 ? nButton : 0);
        // Narrow windows can leave less room than the buttons need; the strip is clamped to zero
        // width instead of going negative.
        if (m_rectTabsArea.right < m_rectTabsArea.left)
            m_rectTabsArea.right = m_rectTabsArea.left;
    }

    // Right edge for the shared scroll bar: one vertical scroll bar width short of the strip's
    // right. With a strip ending at 597 and SM_CXVSCROLL 17 it is 580.
    m_nScrollBarRight = m_rectTabsArea.right - ::GetSystemMetrics(SM_CXVSCROLL);

    // The window area is the client area inset by the frame plus 1 on every side, then cut off at
    // the strip. Non-flat styles leave a gap of twice the frame width. For example, bottom tabs, a
    // 300-pixel client, frame 3 and strip height 20 give a strip top of 280, window bottom 274 and
    // window top 4.
    m_rectWndArea = rectClient;
    if (m_nFrameWidth > 0)
        m_rectWndArea.DeflateRect(m_nFrameWidth + 1, m_nFrameWidth + 1);
    if (!m_bFlat)
    {
        if (bTop)
            m_rectWndArea.top = m_rectTabsArea.bottom + 2 * m_nFrameWidth;
        else
            m_rectWndArea.bottom = m_rectTabsArea.top - 2 * m_nFrameWidth;
    }
    else
    {
        if (bTop)
            m_rectWndArea.top = m_rectTabsArea.bottom + m_nFrameWidth;
        else
            m_rectWndArea.bottom = m_rectTabsArea.top;
        // A frameless flat layout keeps one pixel clear on the left and on the edge away from the
        // strip.
        if (m_nFrameWidth == 0)
        {
            m_rectWndArea.left++;
            if (bTop)
                m_rectWndArea.bottom--;
            else
                m_rectWndArea.top++;
        }
    }
    if (m_rectWndArea.bottom < m_rectWndArea.top)
        m_rectWndArea.bottom = m_rectWndArea.top;

    if (m_bAutoSizeWindow)
    {
        // Every visible tab's window is sized, not only the active one, so hidden windows already
        // have the right size when shown.
        for (int i = 0; i < m_iTabsNum; i++)
        {
            CORXTabInfo* pTab = TabAt(i);
            if (pTab->m_bVisible && pTab->m_pWnd != NULL && pTab->m_pWnd->GetSafeHwnd() != NULL)
                pTab->m_pWnd->SetWindowPos(NULL, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(),
                                           m_rectWndArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    PlaceSharedScrollBar();
    RecalcLayout();
    UpdateScrollRange();
    RedrawWindow(NULL, NULL, kRedrawAll);
}

int CORXTabWnd::ColoredOverlap() const
{
    // Colored tabs overlap their neighbours by the strip height less the margin and 1; the other
    // styles do not overlap.
    return m_bIsColored ? m_nTabsHeight - TAB_TEXT_MARGIN - 1 : 0;
}

// Returns the scroll offset that puts tab iFirst at the strip's left: the widths of the visible
// tabs before it, each less the overlap. Widths 80 and 90 with overlap 14 give an offset of 66 +
// 76 = 142 for tab 2.
int CORXTabWnd::ColoredOffsetOf(int iFirst) const
{
    int nOffset = 0;
    for (int i = 0; i < iFirst && i < m_iTabsNum; i++)
        if (TabAt(i)->m_bVisible)
            nOffset += TabAt(i)->m_nFullWidth - ColoredOverlap();
    return nOffset;
}

void CORXTabWnd::RecalcLayout()
{
    const int nVisible = GetVisibleTabCount();
    // With nothing to show, every rectangle and tool rectangle is emptied, so hit tests and tips
    // find nothing.
    if (nVisible == 0 || AreTabsHidden() || GetSafeHwnd() == NULL)
    {
        for (int i = 0; i < m_iTabsNum; i++)
        {
            TabAt(i)->m_rect.SetRectEmpty();
            if (m_ToolTip.GetSafeHwnd() != NULL)
                m_ToolTip.SetToolRect(this, TabAt(i)->m_uiToolId, CRect(0, 0, 0, 0));
        }
        m_nTabsTotalWidth = 0;
        return;
    }

    CClientDC dc(this);
    // Text is measured with the same font OnPaint draws with, so widths match what is painted.
    HGDIOBJ hOldFont =
        ::SelectObject(dc.GetSafeHdc(), (m_bFlat ? m_fntTabs : globalData.fontRegular).GetSafeHandle());
    const int nOverlap = ColoredOverlap();
    const int nImageWidth = m_sizeImage.cx;
    const int nTabsWidth = m_rectTabsArea.Width();

    for (int i = 0; i < m_iTabsNum; i++)
    {
        CORXTabInfo* pTab = TabAt(i);
        if (!pTab->m_bVisible)
            continue;
        int nLabel = pTab->m_bIconOnly ? 0 : dc.GetTextExtent(pTab->m_strText).cx;
        // Full width is label + TAB_TEXT_MARGIN + image width (only when the tab has an icon) + 8.
        // Colored tabs add the strip height plus two margins for their slanted sides. A 50-pixel
        // label without an icon gives 58 + TAB_TEXT_MARGIN.
        pTab->m_nFullWidth = nLabel + TAB_TEXT_MARGIN + (pTab->m_iIcon >= 0 ? nImageWidth : 0) + 8;
        if (m_bIsColored)
            pTab->m_nFullWidth += m_nTabsHeight + 2 * TAB_TEXT_MARGIN;
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);

    int nTotal = 0;
    int nPlaced = 0;
    for (int i = 0; i < m_iTabsNum; i++)
    {
        if (!TabAt(i)->m_bVisible)
            continue;
        // Each tab after the first adds a 1-pixel gap less the overlap. Non-colored widths 60, 70
        // and 80 give 60 + 71 + 81 = 212.
        nTotal += TabAt(i)->m_nFullWidth + (nPlaced > 0 ? 1 - nOverlap : 0);
        nPlaced++;
    }

    CArray<int, int> arWidth;
    arWidth.SetSize(m_iTabsNum);
    CArray<BOOL, BOOL> arTip;
    arTip.SetSize(m_iTabsNum);
    for (int i = 0; i < m_iTabsNum; i++)
    {
        arWidth[i] = TabAt(i)->m_nFullWidth;
        arTip[i] = FALSE;
    }

    if (nTotal > nTabsWidth)
    {
        // Scrolling styles only get half a strip height of extra scroll range. STYLE_3D squeezes
        // its tabs to fit instead.
        if (m_bScroll)
            nTotal += m_nTabsHeight / 2;
        else
        {
            // Narrow tabs keep their width and share what they leave over among the others, which
            // all take the same width and show their label in a tip.
            const int nAverage = nTabsWidth / nVisible;
            int nSurplus = 0;
            int nWide = 0;
            for (int i = 0; i < m_iTabsNum; i++)
            {
                if (!TabAt(i)->m_bVisible)
                    continue;
                if (arWidth[i] < nAverage)
                    nSurplus += nAverage - arWidth[i];
                else
                    nWide++;
            }
            const int nPerTab = nWide > 0 ? nAverage + nSurplus / nWide : nAverage;
            // When even the shared width cannot hold a margin and an image, every visible tab gets
            // an equal share of the strip plus both frames, whatever its label.
            const BOOL bEven = nPerTab < TAB_TEXT_MARGIN + nImageWidth;
            for (int i = 0; i < m_iTabsNum; i++)
            {
                CORXTabInfo* pTab = TabAt(i);
                if (!pTab->m_bVisible)
                    continue;
                arTip[i] = arWidth[i] >= nAverage;
                if (bEven)
                    arWidth[i] = (nTabsWidth + 2 * m_nFrameWidth) / nVisible;
                else if (arTip[i])
                    arWidth[i] = nPerTab;
                // Tabs without a label, or icon-only tabs, get just the image width plus 8 in
                // either case.
                if (pTab->m_strText.IsEmpty() || pTab->m_bIconOnly)
                    arWidth[i] = nImageWidth + 8;
            }
            // Squeezed tabs count as filling the strip exactly, so UpdateScrollRange sees nothing
            // to scroll.
            nTotal = nTabsWidth;
        }
    }
    m_nTabsTotalWidth = nTotal;

    // Tabs are placed from the strip's left, shifted by the scroll offset. Top strips start 2
    // pixels lower, and every tab is 2 pixels shorter than the strip.
    int x = m_rectTabsArea.left - m_nTabsHorzOffset;
    const int nTop = m_rectTabsArea.top + (m_location == LOCATION_TOP ? 2 : 0);
    for (int i = 0; i < m_iTabsNum; i++)
    {
        CORXTabInfo* pTab = TabAt(i);
        if (!pTab->m_bVisible)
        {
            pTab->m_rect.SetRectEmpty();
            continue;
        }
        pTab->m_rect = CRect(x, nTop, x + arWidth[i], nTop + m_nTabsHeight - 2);
        // The next tab starts one pixel after this one, less the overlap. This is computed before
        // the flat extension below, so it is unaffected by it.
        x = pTab->m_rect.right + 1 - nOverlap;
        // A flat tab's rectangle reaches half a strip height past where the next tab starts, so
        // neighbouring flat tabs share that band.
        if (m_bFlat)
            pTab->m_rect.right += m_nTabsHeight / 2;
        if (m_ToolTip.GetSafeHwnd() != NULL)
        {
            // A tab's tip area is its rectangle only when its label was squeezed or it always
            // shows its tip; otherwise the tool has no area and never shows.
            CRect rectTip = pTab->m_bAlwaysShowToolTip || arTip[i] ? pTab->m_rect : CRect(0, 0, 0, 0);
            m_ToolTip.SetToolRect(this, pTab->m_uiToolId, rectTip);
        }
    }
}

void CORXTabWnd::UpdateScrollRange()
{
    if (!m_bScroll)
        return;
    // The maximum offset is how far the tabs' total width exceeds the strip. The colored style
    // steps by whole tabs (see ColoredOffsetOf), so its offset is not clamped to that maximum.
    m_nTabsHorzOffsetMax = max(0, m_nTabsTotalWidth - m_rectTabsArea.Width());
    m_nTabsHorzOffset = max(0, m_nTabsHorzOffset);
    if (!m_bIsColored)
        m_nTabsHorzOffset = min(m_nTabsHorzOffset, m_nTabsHorzOffsetMax);
    if (m_bAutoHideScroll && !AreTabsHidden())
    {
        // Buttons show only when there are visible tabs and the strip is scrolled or can scroll,
        // that is when the offset or the maximum is above 0. A close button that was not asked for
        // stays hidden.
        const BOOL bShow =
            GetVisibleTabCount() > 0 && (m_nTabsHorzOffset > 0 || m_nTabsHorzOffset < m_nTabsHorzOffsetMax);
        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != NULL;)
        {
            HWND hWnd = (HWND)m_lstButtons.GetNext(pos);
            if (hWnd != m_btnClose.GetSafeHwnd() || m_bCloseBtn)
                ::ShowWindow(hWnd, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        }
    }
    UpdateScrollButtons();
}

void CORXTabWnd::UpdateScrollButtons()
{
    // The flat styles never disable their buttons, and STYLE_3D has none.
    if (!m_bScroll || m_bFlat || m_btnScrollLeft.GetSafeHwnd() == NULL)
        return;
    BOOL bLeft, bRight;
    if (m_bIsColored)
    {
        // In the colored style left works once any tab is scrolled off, and right while the last
        // tab still ends past the strip and the first visible tab is not the last.
        bLeft = m_iFirstVisibleTab >= 1;
        bRight = m_iTabsNum > 0 && TabAt(m_iTabsNum - 1)->m_rect.right > m_rectTabsArea.right &&
                 m_iFirstVisibleTab < m_iTabsNum - 1;
    }
    else
    {
        bLeft = m_nTabsHorzOffset >= 1;
        bRight = m_nTabsHorzOffset < m_nTabsHorzOffsetMax;
    }
    // A button turned off while held must stop repeating.
    if (!bLeft)
        m_btnScrollLeft.SendMessage(WM_CANCELMODE);
    if (!bRight)
        m_btnScrollRight.SendMessage(WM_CANCELMODE);
    m_btnScrollLeft.EnableWindow(bLeft);
    m_btnScrollRight.EnableWindow(bRight);
}

// Returns without change when there is no strip, no scrolling, or the tab is hidden. A non-colored
// tab that is already inside, or is wider than the strip and cut only on the right, also leaves
// everything as it was.
void CORXTabWnd::EnsureTabVisible(int iTab)
{
    if (!m_bScroll || m_rectTabsArea.IsRectEmpty() || !IsTabVisible(iTab))
        return;
    CORXTabInfo* pTab = TabAt(iTab);
    if (m_bIsColored)
    {
        // A colored tab left of the first visible one, or cut on the left, becomes the first.
        // Otherwise tabs are dropped off the left one by one, each taking its width less the
        // overlap off the tab's right, until it fits or the tab itself is first. For example, a
        // right edge of 380 against a strip ending at 300 needs two 66-pixel steps.
        if (iTab < m_iFirstVisibleTab || pTab->m_rect.left < m_rectTabsArea.left)
            m_iFirstVisibleTab = iTab;
        else
        {
            int nRight = pTab->m_rect.right;
            while (nRight > m_rectTabsArea.right && m_iFirstVisibleTab < iTab)
            {
                if (TabAt(m_iFirstVisibleTab)->m_bVisible)
                    nRight -= TabAt(m_iFirstVisibleTab)->m_nFullWidth - ColoredOverlap();
                m_iFirstVisibleTab++;
            }
        }
        m_nTabsHorzOffset = ColoredOffsetOf(m_iFirstVisibleTab);
    }
    else if (pTab->m_rect.left < m_rectTabsArea.left)
        m_nTabsHorzOffset -= m_rectTabsArea.left - pTab->m_rect.left;
    else if (pTab->m_rect.right > m_rectTabsArea.right && pTab->m_rect.Width() <= m_rectTabsArea.Width())
        m_nTabsHorzOffset += pTab->m_rect.right - m_rectTabsArea.right;
    else
        return;
    // Placed once with the new offset. UpdateScrollRange may then clamp that offset, so the tabs
    // are placed again with the clamped value.
    RecalcLayout();
    UpdateScrollRange();
    RecalcLayout();
    RedrawWindow(NULL, NULL, kRedrawAll);
}

void CORXTabWnd::OnScrollButton(HWND hWndButton)
{
    const int nOldOffset = m_nTabsHorzOffset;
    // Colored left makes the previous tab first and takes its width (less the overlap) off the
    // offset. Right adds the current first tab's width and moves past it. The other styles move by
    // kScrollStep pixels.
    if (hWndButton == m_btnScrollLeft.GetSafeHwnd())
    {
        if (m_bIsColored)
        {
            if (m_iFirstVisibleTab > 0)
            {
                m_iFirstVisibleTab--;
                m_nTabsHorzOffset -= TabAt(m_iFirstVisibleTab)->m_nFullWidth - ColoredOverlap();
            }
        }
        else
            m_nTabsHorzOffset -= kScrollStep;
    }
    else if (hWndButton == m_btnScrollRight.GetSafeHwnd())
    {
        if (m_bIsColored)
        {
            if (m_iFirstVisibleTab < m_iTabsNum - 1)
            {
                m_nTabsHorzOffset += TabAt(m_iFirstVisibleTab)->m_nFullWidth - ColoredOverlap();
                m_iFirstVisibleTab++;
            }
        }
        else
            m_nTabsHorzOffset += kScrollStep;
    }
    else if (hWndButton == m_btnScrollFirst.GetSafeHwnd())
        m_nTabsHorzOffset = 0;
    else if (hWndButton == m_btnScrollLast.GetSafeHwnd())
        m_nTabsHorzOffset = m_nTabsHorzOffsetMax;
    else if (hWndButton == m_btnClose.GetSafeHwnd())
    {
        // The close button asks the active tab's window to close with WM_CLOSE. Removing the tab
        // is left to whoever handles that.
        CWnd* pWnd = GetActiveTabWindow();
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
            pWnd->SendMessage(WM_CLOSE);
        return;
    }
    else
        return;

    // The same clamps as UpdateScrollRange. Layout and painting happen only when the offset
    // actually changed, so a held button at an end does no work.
    m_nTabsHorzOffset = max(0, m_nTabsHorzOffset);
    if (!m_bIsColored)
        m_nTabsHorzOffset = min(m_nTabsHorzOffset, m_nTabsHorzOffsetMax);
    if (m_nTabsHorzOffset != nOldOffset)
    {
        RecalcLayout();
        UpdateScrollButtons();
        RedrawWindow(NULL, NULL, kRedrawAll);
    }
}

// Button clicks come in as commands with the sender's HWND in lParam. Because all buttons share
// one ID, the handle is matched against m_lstButtons. Anything else goes to CWnd.
BOOL CORXTabWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND hWnd = (HWND)lParam;
    if (hWnd != NULL)
    {
        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != NULL;)
        {
            if ((HWND)m_lstButtons.GetNext(pos) == hWnd)
            {
                OnScrollButton(hWnd);
                return TRUE;
            }
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CORXTabWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_bSharedScroll)
    {
        // The shared bar gets half of the width left after four frame-plus-vertical-scroll-bar
        // widths. With cx 600, frame 3 and a 17-pixel bar, w = 520 and the bar is 260. If half is
        // too short, the whole w is used; if w itself is no more than two arrow widths, the bar
        // gets 0 and is hidden. Every resize resets a width set with the splitter.
        const int nMin = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        const int w = cx - 2 * (m_nFrameWidth + ::GetSystemMetrics(SM_CXVSCROLL)) * 2;
        if (w <= nMin)
            m_nHorzScrollWidth = 0;
        else
            m_nHorzScrollWidth = w / 2 <= nMin ? w : w / 2;
    }
    LayOutAreas();
    SyncSharedScrollBar();
    // Colored strips restart from the first tab and then scroll just far enough to show the active
    // one, because tab steps do not carry over to a new width.
    if (m_bIsColored)
    {
        m_nTabsHorzOffset = 0;
        m_iFirstVisibleTab = 0;
        RecalcLayout();
        EnsureTabVisible(m_iActiveTab);
    }
}

/////////////////////////////////////////////////////////////////////////////
// Shared scroll bar

void CORXTabWnd::PlaceSharedScrollBar()
{
    // The splitter is cleared first, so styles without a shared bar have none for the mouse,
    // cursor and paint code to find.
    m_rectTabSplitter.SetRectEmpty();
    if (!m_bSharedScroll || m_wndScrollWnd.GetSafeHwnd() == NULL)
        return;
    // The bar never reaches past the splitter's room at the left of the strip.
    const int nRoom = max(0, m_nScrollBarRight - (int)m_rectTabsArea.left - 5);
    m_nHorzScrollWidth = max(0, min(m_nHorzScrollWidth, nRoom));
    // A bar narrower than two arrow widths, or a hidden strip, is not shown, and the splitter
    // stays empty.
    if (m_nHorzScrollWidth < 2 * ::GetSystemMetrics(SM_CXHSCROLL) || m_rectTabsArea.Height() == 0)
    {
        m_wndScrollWnd.ShowWindow(SW_HIDE);
        return;
    }
    // The bar ends at m_nScrollBarRight and loses 2 pixels on the edge away from the windows. With
    // m_nScrollBarRight 580 and width 260 it spans 320–580, the splitter spans 315–320, and the
    // tabs then end at 315.
    CRect rectBar(m_nScrollBarRight - m_nHorzScrollWidth, m_rectTabsArea.top, m_nScrollBarRight,
                  m_rectTabsArea.bottom);
    if (m_location == LOCATION_TOP)
        rectBar.top += 2;
    else
        rectBar.bottom -= 2;
    m_wndScrollWnd.SetWindowPos(NULL, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_rectTabSplitter = CRect(rectBar.left - 5, m_rectTabsArea.top, rectBar.left, m_rectTabsArea.bottom);
    // Tabs end where the splitter begins. This is why RecalcLayout runs only after this call.
    m_rectTabsArea.right = m_rectTabSplitter.left;
}

void CORXTabWnd::SyncSharedScrollBar()
{
    if (!m_bSharedScroll || m_wndScrollWnd.GetSafeHwnd() == NULL)
        return;
    CWnd* pWnd = GetActiveTabWindow();
    SCROLLINFO si = {sizeof(SCROLLINFO)};
    si.fMask = SIF_ALL;
    // The bar is disabled when there is no window or no horizontal scroll info, or when the page
    // covers the whole range: min 0, max 100 and a page of 120 gives a disabled bar.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !::GetScrollInfo(pWnd->GetSafeHwnd(), SB_HORZ, &si) ||
        si.nMin + (int)si.nPage >= si.nMax)
    {
        m_wndScrollWnd.EnableScrollBar(ESB_DISABLE_BOTH);
        return;
    }
    // The active window's range, page and position are copied to the shared bar, and the window's
    // own bar is hidden again, since setting scroll info can show it.
    m_wndScrollWnd.EnableScrollBar(ESB_ENABLE_BOTH);
    ::SetScrollInfo(m_wndScrollWnd.GetSafeHwnd(), SB_CTL, &si, TRUE);
    pWnd->ShowScrollBar(SB_HORZ, FALSE);
}

void CORXTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Only scrolls from the shared bar are handled here; any other scroll bar goes to CWnd.
    if (pScrollBar == NULL || pScrollBar->GetSafeHwnd() != m_wndScrollWnd.GetSafeHwnd() ||
        m_wndScrollWnd.GetSafeHwnd() == NULL)
    {
        CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CORXTabInfo* pTab = IsValidTab(m_iActiveTab) ? TabAt(m_iActiveTab) : NULL;
    if (pTab == NULL || pTab->m_pWnd == NULL || pTab->m_pWnd->GetSafeHwnd() == NULL || s_bForwardingHScroll)
        return;
    HWND hWnd = pTab->m_pWnd->GetSafeHwnd();
    s_bForwardingHScroll = TRUE;
    // List views get an LVM_SCROLL by the difference from their current position for thumb moves.
    // For example, a thumb at 120 with the view at 40 scrolls it by 80. WM_HSCROLL is sent
    // afterwards in every case.
    if (pTab->m_bIsListView && (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK))
        ::SendMessage(hWnd, LVM_SCROLL, (int)nPos - ::GetScrollPos(hWnd, SB_HORZ), 0);
    ::SendMessage(hWnd, WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    s_bForwardingHScroll = FALSE;
    // The bar is set from where the window actually ended up, which may differ from the thumb
    // position asked for.
    m_wndScrollWnd.SetScrollPos(::GetScrollPos(hWnd, SB_HORZ));
    if (GetParent() != NULL)
        GetParent()->SendMessage(ORXM_ON_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
}

/////////////////////////////////////////////////////////////////////////////
// Painting

BOOL CORXTabWnd::OnEraseBkgnd(CDC* pDC)
{
    // With tabs or transparency, OnPaint covers the whole area, so erasing is skipped; only an
    // empty opaque window is filled with the button face colour.
    if (m_bTransparent || m_iTabsNum > 0)
        return TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillRect(rectClient, &globalData.brBtnFace);
    return TRUE;
}

void CORXTabWnd::DrawTab(CDC* pDC, CORXTabInfo* pTab, BOOL bActive)
{
    // A colored tab whose left edge is scrolled past the strip's start is not drawn at all, rather
    // than drawn clipped.
    if (!pTab->m_bVisible || (m_bIsColored && pTab->m_rect.left < m_rectTabsArea.left))
        return;
    // The look finds out which tab it is drawing through m_iCurTab, which OnPaint sets before each
    // call.
    CORXVisualManager::GetInstance()->OnDrawTab(pDC, pTab->m_rect, m_iCurTab, bActive, this);
}

void CORXTabWnd::DrawFlatTab(CDC* pDC, CORXTabInfo* pTab, BOOL bActive)
{
    if (!pTab->m_bVisible)
        return;
    CORXVisualManager::GetInstance()->OnDrawTab(pDC, pTab->m_rect, m_iCurTab, bActive, this);
}

// Draws the drop marker during a tab drag, and only in the flat styles. It is a black triangle of
// side nSize with its base on the strip's outer edge (bottom for bottom tabs, top for top tabs)
// and its point toward the middle.
void CORXTabWnd::DrawArrow(CDC* pDC, int x, int nTop, int nBottom, int nSize)
{
    if (!m_bFlat)
        return;
    POINT pts[3];
    if (m_location == LOCATION_BOTTOM)
    {
        pts[0] = CPoint(x, nBottom);
        pts[1] = CPoint(x + nSize, nBottom);
        pts[2] = CPoint(x + nSize / 2, nTop + nSize);
    }
    else
    {
        pts[0] = CPoint(x, nTop);
        pts[1] = CPoint(x + nSize, nTop);
        pts[2] = CPoint(x + nSize / 2, nBottom - nSize);
    }
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(BLACK_BRUSH));
    ::Polygon(pDC->GetSafeHdc(), pts, 3);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
}

void CORXTabWnd::OnPaint()
{
    CPaintDC dc(this);
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    HDC hDC = dc.GetSafeHdc();

    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = NULL;
    CBrush* pbrBlack = NULL;
    // The look supplies the colours and both brushes; the pens below are made from its colours.
    pLook->GetTabFrameColors(this, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
                             pbrBlack);
    CPen penDark(PS_SOLID, 1, clrDark);
    CPen penBlack(PS_SOLID, 1, clrBlack);
    CPen penHilite(PS_SOLID, 1, clrHighlight);
    HGDIOBJ hOldPen = ::SelectObject(hDC, penDark.GetSafeHandle());
    // The face brush stays selected, so FillStrip calls below paint with it.
    HGDIOBJ hOldBrush = ::SelectObject(hDC, pbrFace->GetSafeHandle());

    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bTop = m_location == LOCATION_TOP;

    // The strip band spans the full client width and reaches m_nFrameWidth into the window side,
    // clamped to the client area.
    CRect rectStrip = m_rectTabsArea;
    rectStrip.left = rectClient.left;
    rectStrip.right = rectClient.right;
    if (bTop)
        rectStrip.bottom = min(rectClient.bottom, rectStrip.bottom + m_nFrameWidth);
    else
        rectStrip.top = max(rectClient.top, rectStrip.top - m_nFrameWidth);

    // When the look erases the frame itself, the face-coloured frame bands below are not filled.
    const BOOL bErased = pLook->OnEraseTabsFrame(&dc, rectClient, this);
    pLook->OnEraseTabsArea(&dc, rectStrip, this);

    // The frame round the part that holds the windows.
    CRect rectFrame = rectClient;
    if (bTop)
        rectFrame.top = rectStrip.bottom;
    else
        rectFrame.bottom = rectStrip.top;
    if (m_nFrameWidth > 0)
    {
        // When m_bDrawFrame is FALSE, the frame area gets a face-coloured outline and a raised
        // line just inside it.
        if (!m_bDrawFrame && !rectFrame.IsRectEmpty())
        {
            CRect rect = rectFrame;
            dc.Draw3dRect(rect, clrFace, clrFace);
            rect.DeflateRect(1, 1);
            dc.Draw3dRect(rect, clrHighlight, clrDark);
        }
        // Fills the frame-wide band on each side plus the gap between the frame and the window
        // area on the strip side.
        if (!bErased && !rectFrame.IsRectEmpty())
        {
            FillStrip(&dc,
                      CRect(rectFrame.left, rectFrame.top, rectFrame.left + m_nFrameWidth, rectFrame.bottom));
            FillStrip(&dc, CRect(rectFrame.right - m_nFrameWidth, rectFrame.top, rectFrame.right,
                                 rectFrame.bottom));
            FillStrip(&dc,
                      CRect(rectFrame.left, rectFrame.top, rectFrame.right, rectFrame.top + m_nFrameWidth));
            FillStrip(&dc, CRect(rectFrame.left, rectFrame.bottom - m_nFrameWidth, rectFrame.right,
                                 rectFrame.bottom));
            if (bTop)
                FillStrip(&dc, CRect(rectFrame.left, rectFrame.top, rectFrame.right, m_rectWndArea.top));
            else
                FillStrip(&dc,
                          CRect(rectFrame.left, m_rectWndArea.bottom, rectFrame.right, rectFrame.bottom));
        }
        // Flat styles draw a dark line along the strip's boundary between the frame's inner edges.
        if (m_bFlat)
        {
            const int y = bTop ? rectStrip.bottom : rectStrip.top;
            dc.MoveTo(rectFrame.left + m_nFrameWidth, y);
            dc.LineTo(rectFrame.right - m_nFrameWidth, y);
        }
        // Frames wider than 2 get a sunken line inset to frame width minus 2.
        if (m_nFrameWidth > 2 && !rectFrame.IsRectEmpty())
        {
            CRect rect = rectFrame;
            rect.DeflateRect(m_nFrameWidth - 2, m_nFrameWidth - 2);
            dc.Draw3dRect(rect, clrDark, clrHighlight);
        }
    }
    else if (!rectFrame.IsRectEmpty())
    {
        // Without a frame, the window area gets a black outline extended one pixel into the strip,
        // so it meets the tabs.
        CRect rect = rectFrame;
        if (bTop)
            rect.top--;
        else
            rect.bottom++;
        ::FrameRect(hDC, &rect, (HBRUSH)pbrBlack->GetSafeHandle());
    }

    // m_bTopEdge draws a line across the top with the dark pen, which is still selected at this
    // point.
    if (m_bTopEdge)
    {
        dc.MoveTo(rectClient.left, rectClient.top);
        dc.LineTo(rectClient.right, rectClient.top);
    }

    HGDIOBJ hOldFont = ::SelectObject(hDC, (m_bFlat ? m_fntTabs : globalData.fontRegular).GetSafeHandle());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrBlack);

    // Tabs are painted only when the strip is larger than two frames plus 1 in both directions.
    if (m_rectTabsArea.Width() > 2 * m_nFrameWidth + 1 && m_rectTabsArea.Height() > 2 * m_nFrameWidth + 1)
    {
        CRect rectClip = m_rectTabsArea;
        // The clip reaches one pixel past the strip sideways and a frame width past it vertically,
        // because the active tab extends into the frame.
        rectClip.InflateRect(1, m_nFrameWidth);
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectClip);
        dc.SelectClipRgn(&rgn);

        if (m_bFlat)
            ::SelectObject(hDC, penDark.GetSafeHandle());
        // Inactive tabs are painted from last to first, so where tabs overlap the earlier one lies
        // on top. GetTabFromPoint resolves overlaps the same way.
        for (int i = m_iTabsNum - 1; i >= 0; i--)
        {
            CORXTabInfo* pTab = TabAt(i);
            if (!pTab->m_bVisible)
                continue;
            m_iCurTab = i;
            if (i != m_iActiveTab)
            {
                if (m_bFlat)
                    DrawFlatTab(&dc, pTab, FALSE);
                else
                    DrawTab(&dc, pTab, FALSE);
            }
        }
        if (m_bTabDrag && m_iDropPos >= 0)
        {
            const int nSize = m_nTabsHeight / 2;
            // The marker goes at the drop tab's left edge. Past the end it goes where a following
            // tab would start: the last tab's right edge without the flat extension, plus 1.
            if (m_iDropPos < m_iTabsNum)
                DrawArrow(&dc, TabAt(m_iDropPos)->m_rect.left, m_rectTabsArea.top, m_rectTabsArea.bottom,
                          nSize);
            else if (m_iTabsNum > 0)
                DrawArrow(&dc, TabAt(m_iTabsNum - 1)->m_rect.right - m_nTabsHeight / 2 + 1,
                          m_rectTabsArea.top, m_rectTabsArea.bottom, nSize);
        }
        // The active tab is painted last, so it lies over its neighbours and the drop marker.
        if (IsTabVisible(m_iActiveTab))
        {
            CORXTabInfo* pTab = TabAt(m_iActiveTab);
            m_iCurTab = m_iActiveTab;
            if (!m_bFlat)
                DrawTab(&dc, pTab, TRUE);
            else
            {
                ::SelectObject(hDC, m_brActiveTab.GetSafeHandle());
                ::SelectObject(hDC, m_fntTabsBold.GetSafeHandle());
                dc.SetTextColor(m_clrActiveTabFg == (COLORREF)-1 ? globalData.clrBtnText : m_clrActiveTabFg);
                DrawFlatTab(&dc, pTab, TRUE);
                ::SelectObject(hDC, penHilite.GetSafeHandle());
                const int y = bTop ? pTab->m_rect.bottom : pTab->m_rect.top;
                dc.MoveTo(pTab->m_rect.left + 1, y);
                dc.LineTo(pTab->m_rect.right, y);
            }
        }
        // -1 tells the look that no tab is being drawn outside this loop.
        m_iCurTab = -1;
        dc.SelectClipRgn(NULL);
    }

    // The splitter exists only while the shared bar is shown, and is drawn as a raised bar.
    if (!m_rectTabSplitter.IsRectEmpty())
    {
        dc.FillRect(m_rectTabSplitter, pbrFace);
        CRect rect = m_rectTabSplitter;
        dc.Draw3dRect(rect, clrFace, clrDarkShadow);
        rect.DeflateRect(1, 1);
        dc.Draw3dRect(rect, clrHighlight, clrDark);
    }

    // While a flat strip is scrolled, a dark line runs up the strip's left edge.
    if (m_bFlat && m_nTabsHorzOffset > 0)
    {
        ::SelectObject(hDC, penDark.GetSafeHandle());
        if (bTop)
        {
            dc.MoveTo(m_rectTabsArea.left, m_rectTabsArea.bottom);
            dc.LineTo(m_rectTabsArea.left, m_rectTabsArea.top + 2);
        }
        else
        {
            dc.MoveTo(m_rectTabsArea.left, m_rectTabsArea.top);
            dc.LineTo(m_rectTabsArea.left, m_rectTabsArea.bottom - 2);
        }
    }

    ::SelectObject(hDC, hOldFont);
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
}

/////////////////////////////////////////////////////////////////////////////
// Mouse

int CORXTabWnd::GetTabFromPoint(CPoint& pt) const
{
    // Points outside the strip never hit a tab, even where a tab's rectangle has been scrolled
    // past it.
    if (!m_rectTabsArea.PtInRect(pt))
        return -1;
    // The active colored tab is tested first because it is drawn over its neighbours.
    if (m_bIsColored && IsTabVisible(m_iActiveTab))
    {
        const CRect& rect = TabAt(m_iActiveTab)->m_rect;
        if (rect.PtInRect(pt))
        {
            // The slanted left edge of the active tab lies over the tab before it.
            if (pt.x < rect.left + rect.Height())
            {
                // The corner counts as the previous tab when the point is within about 0.7 of a
                // strip height from the top-left corner. With a height of 20 the limit is 200 for
                // dx² + dy², so dx 5 and dy 10 (125) belong to the previous visible tab.
                const int dx = pt.x - rect.left;
                const int dy = pt.y - rect.top;
                if (dx * dx + dy * dy < rect.Height() * rect.Height() / 2)
                {
                    for (int i = m_iActiveTab - 1; i >= 0; i--)
                        if (TabAt(i)->m_bVisible)
                            return i;
                }
            }
            return m_iActiveTab;
        }
    }
    // Otherwise the first tab whose rectangle holds the point wins, which is the earlier tab where
    // rectangles overlap, matching the paint order.
    for (int i = 0; i < m_iTabsNum; i++)
        if (TabAt(i)->m_bVisible && TabAt(i)->m_rect.PtInRect(pt))
            return i;
    return -1;
}

CWnd* CORXTabWnd::FindForwardTarget(CPoint& pt)
{
    // Points at or below the strip height in client coordinates that miss every tab go to the
    // parent. The test does not depend on where the strip is placed.
    if (pt.y >= m_nTabsHeight && GetTabFromPoint(pt) < 0)
        return GetParent();
    return NULL;
}

void CORXTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on the splitter starts a width drag, which OnMouseMove carries out and OnLButtonUp
    // or OnCancelMode ends.
    if (!m_rectTabSplitter.IsRectEmpty() && m_rectTabSplitter.PtInRect(point))
    {
        m_bTrackSplitter = TRUE;
        SetCapture();
        return;
    }
    const int iTab = GetTabFromPoint(point);
    if (iTab >= 0)
    {
        if (iTab != m_iActiveTab && m_rectTabsArea.PtInRect(point))
        {
            const int iOld = m_iActiveTab;
            m_iHighlighted = -1;
            // Capture taken for hot tracking is released before the switch, so the new tab's
            // window can take the mouse.
            if (GetCapture() == this)
                ReleaseCapture();
            // Clicking an inactive tab activates it and tells the parent, with the new index in
            // wParam and the old one in lParam.
            SetActiveTab(iTab);
            if (GetParent() != NULL)
                GetParent()->SendMessage(ORXM_ONCHANGE_ACTIVE_TAB, iTab, iOld);
        }
        // With swapping on, a press on any tab, active or not, starts a drag. Capture keeps moves
        // and the release coming to this window.
        if (m_bEnableTabSwap && m_rectTabsArea.PtInRect(point))
        {
            SetCapture();
            m_bTabDrag = TRUE;
            m_iDraggedTab = m_iDropPos = iTab;
        }
        return;
    }
    CWnd* pTarget = FindForwardTarget(point);
    if (pTarget != NULL)
    {
        // Coordinates are mapped into the parent's client area before the press is passed on.
        CPoint pt = point;
        MapWindowPoints(pTarget, &pt, 1);
        pTarget->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CORXTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int iTab = GetTabFromPoint(point);
    // When renaming is allowed, a double click on a tab opens the edit and goes no further;
    // otherwise it is passed on like a single press.
    if (iTab >= 0 && StartRenameTab(iTab))
        return;
    CWnd* pTarget = FindForwardTarget(point);
    if (pTarget != NULL)
    {
        CPoint pt = point;
        MapWindowPoints(pTarget, &pt, 1);
        pTarget->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(pt.x, pt.y));
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CORXTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTrackSplitter)
    {
        const int nMin = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        CRect rectOld = m_rectTabSplitter;
        // The bar width is the distance from the pointer to m_nScrollBarRight, at most the room
        // left of the bar and at least two arrow widths. With m_nScrollBarRight 580 and the
        // pointer at 400 it is 180. PlaceSharedScrollBar clamps it again to the room.
        int nWidth = min(m_nScrollBarRight - m_rectTabsArea.left - 5, m_nScrollBarRight - point.x);
        m_nHorzScrollWidth = max(0, max(nWidth, nMin));
        LayOutAreas();
        // The old area is widened 20 pixels to the left along with the frame, so what the splitter
        // leaves behind is repainted.
        rectOld.left -= 20;
        rectOld.InflateRect(0, m_nFrameWidth + 1);
        InvalidateRect(rectOld);
        CRect rectNew = m_rectTabSplitter;
        rectNew.InflateRect(0, m_nFrameWidth + 1);
        InvalidateRect(rectNew);
        UpdateWindow();
        return;
    }

    if (m_bTabDrag)
    {
        // Above or below the strip the drop place stays where it was.
        if (m_rectTabsArea.PtInRect(point))
        {
            // Back over the strip, edge scrolling stops.
            KillTimer(IdTimerScrollLeft);
            KillTimer(IdTimerScrollRight);
            int iDrop = m_iDropPos;
            for (int i = 0; i < m_iTabsNum; i++)
            {
                const CRect& rect = TabAt(i)->m_rect;
                if (!TabAt(i)->m_bVisible || point.x < rect.left || point.x >= rect.right)
                    continue;
                // The left half of a tab drops before it and the right half after it. In a gap
                // between tabs the drop position stays as it was.
                iDrop = point.x < rect.CenterPoint().x ? i : i + 1;
                break;
            }
            if (iDrop != m_iDropPos)
            {
                m_iDropPos = iDrop;
                InvalidateTabsStrip();
            }
        }
        else if (point.x < m_rectTabsArea.left)
            SetTimer(IdTimerScrollLeft, 250, NULL);
        else if (point.x >= m_rectTabsArea.right)
            SetTimer(IdTimerScrollRight, 250, NULL);
        return;
    }

    // Hot tracking, once turned off here because the look does not track, stays off.
    if (m_bIsColored && !CORXVisualManager::GetInstance()->AreTabsHotTracked())
        m_bHotTracking = FALSE;
    const int iTab = GetTabFromPoint(point);
    if (iTab != m_iHighlighted && m_bHotTracking)
    {
        const int iOld = m_iHighlighted;
        m_iHighlighted = iTab;
        // Capture is held while over a tab so that leaving the window still arrives as a move, and
        // clears the highlight.
        if (iTab >= 0 && GetCapture() != this)
            SetCapture();
        else if (iTab < 0 && GetCapture() == this)
            ReleaseCapture();
        InvalidateTab(iOld);
        InvalidateTab(iTab);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CORXTabWnd::MoveDraggedTab()
{
    // The active and edited tabs are recorded by pointer so their indices can be found again after
    // the move.
    CORXTabInfo* pDragged = TabAt(m_iDraggedTab);
    CORXTabInfo* pActive = IsValidTab(m_iActiveTab) ? TabAt(m_iActiveTab) : NULL;
    CORXTabInfo* pEdited = IsValidTab(m_iEditedTab) ? TabAt(m_iEditedTab) : NULL;
    // The tab is inserted at the drop position and then removed from its old place, which shifts
    // by one when it was at or after the drop. A B C D, dragging 0 to 3: insert gives A B C A D,
    // removal gives B C A D. Dragging 3 to 1: A D B C D becomes A D B C.
    m_arTabs.InsertAt(m_iDropPos, pDragged);
    m_arTabs.RemoveAt(m_iDraggedTab >= m_iDropPos ? m_iDraggedTab + 1 : m_iDraggedTab);
    // The active index and the rename edit's follow their tabs, whichever ones they are.
    for (int i = 0; i < m_iTabsNum; i++)
    {
        if (TabAt(i) == pActive)
            m_iActiveTab = i;
        if (TabAt(i) == pEdited)
            m_iEditedTab = i;
    }
}

void CORXTabWnd::EndTabDrag(BOOL bMove)
{
    KillTimer(IdTimerScrollLeft);
    KillTimer(IdTimerScrollRight);
    m_bTabDrag = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    // A drop position one past the dragged tab passes these checks but leaves the order unchanged.
    if (bMove && IsValidTab(m_iDraggedTab) && m_iDropPos >= 0 && m_iDropPos <= m_iTabsNum &&
        m_iDropPos != m_iDraggedTab)
    {
        CWnd* pParent = GetParent();
        // A nonzero reply to ORXM_ON_BEFOREMOVE_TAB vetoes the move; with no parent the move
        // always happens.
        if (pParent == NULL || pParent->SendMessage(ORXM_ON_BEFOREMOVE_TAB, m_iDraggedTab, m_iDropPos) == 0)
        {
            MoveDraggedTab();
            if (pParent != NULL)
                pParent->SendMessage(ORXM_ON_MOVE_TAB, m_iDraggedTab, m_iDropPos);
            RecalcLayout();
        }
    }
    // Drag state is cleared whether or not anything moved, and the strip is repainted so the
    // marker goes away.
    m_iDraggedTab = m_iDropPos = -1;
    InvalidateTabsStrip();
}

void CORXTabWnd::InvalidateTabsStrip()
{
    // The active tab reaches into the frame beside the row, and the frame's edge runs along it:
    // both are painted again with the tabs, or a moved active tab leaves its old edge behind
    // and the edge is missing where the row was painted without it.
    CRect rect = m_rectTabsArea;
    // See the comment above: the strip is widened into the frame on both sides.
    rect.InflateRect(1, m_nFrameWidth + 1);
    InvalidateRect(rect);
    UpdateWindow();
}

void CORXTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTrackSplitter)
    {
        m_bTrackSplitter = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
        return;
    }
    if (m_bTabDrag)
    {
        EndTabDrag(TRUE);
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CORXTabWnd::OnTimer(UINT_PTR nIDEvent)
{
    // The edge-scroll timers work exactly like clicks on the scroll buttons.
    if (nIDEvent == IdTimerScrollLeft)
        OnScrollButton(m_btnScrollLeft.GetSafeHwnd());
    else if (nIDEvent == IdTimerScrollRight)
        OnScrollButton(m_btnScrollRight.GetSafeHwnd());
    else
        CWnd::OnTimer(nIDEvent);
}

void CORXTabWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    // Losing the mouse ends the splitter drag where it stands, closes the rename edit without
    // applying it, cancels a tab drag without moving anything, and clears the hot tab.
    if (m_bTrackSplitter)
    {
        m_bTrackSplitter = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
    }
    DropRenameEdit();
    if (m_bTabDrag)
        EndTabDrag(FALSE);
    const int iOld = m_iHighlighted;
    m_iHighlighted = -1;
    InvalidateTab(iOld);
}

BOOL CORXTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    // Over the rename edit the I-beam cursor is shown, whatever the edit would pick itself.
    if (m_pInPlaceEdit != NULL)
    {
        CRect rectEdit;
        m_pInPlaceEdit->GetWindowRect(rectEdit);
        if (rectEdit.PtInRect(pt))
        {
            ::SetCursor(::LoadCursor(NULL, IDC_IBEAM));
            return TRUE;
        }
    }
    ScreenToClient(&pt);
    if (m_bFlat && !m_rectTabSplitter.IsRectEmpty() && m_rectTabSplitter.PtInRect(pt))
    {
        // The stretch cursor is loaded once from the resources and kept in globalData for later
        // calls.
        if (globalData.m_hcurStretch == NULL)
            globalData.m_hcurStretch = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kCursorStretch));
        ::SetCursor(globalData.m_hcurStretch);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CORXTabWnd::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    // The active flat tab brush is rebuilt from the current button face only while no custom text
    // colour is set.
    if (m_bFlat && m_clrActiveTabFg == (COLORREF)-1)
    {
        m_brActiveTab.DeleteObject();
        m_brActiveTab.CreateSolidBrush(m_clrActiveTabBk == (COLORREF)-1 ? globalData.clrBtnFace
                                                                        : m_clrActiveTabBk);
        RedrawWindow(NULL, NULL, kRedrawAll);
    }
    // The auto-colour palette is rebuilt because it depends on the colour depth.
    InitAutoColors();
}

void CORXTabWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    // Flat fonts follow the scroll bar metrics and the default GUI font, so a settings change
    // rebuilds them and the layout that depends on their height.
    if (m_bFlat)
    {
        CreateFonts();
        LayOutAreas();
        SyncSharedScrollBar();
    }
}

/////////////////////////////////////////////////////////////////////////////
// Renaming

BOOL CORXTabWnd::StartRenameTab(int iTab)
{
    // Renaming must be enabled with m_bIsInPlaceEdit. The tab is scrolled into view first so its
    // rectangle is current for placing the edit.
    if (!m_bIsInPlaceEdit || !IsValidTab(iTab))
        return FALSE;
    EnsureTabVisible(iTab);
    CORXTabInfo* pTab = TabAt(iTab);
    if (pTab->m_bIconOnly)
        return FALSE;
    DropRenameEdit();

    CRect rectEdit = pTab->m_rect;
    // The edit sits inside the tab, half a strip height in from each side and 1 pixel from the top
    // and bottom.
    rectEdit.DeflateRect(m_nTabsHeight / 2, 1);
    m_pInPlaceEdit = new CEdit;
    if (!m_pInPlaceEdit->Create(ES_AUTOHSCROLL | WS_CHILD | WS_VISIBLE, rectEdit, this, kRenameEditId))
    {
        delete m_pInPlaceEdit;
        m_pInPlaceEdit = NULL;
        return FALSE;
    }
    // m_iEditedTab is set only after the edit exists. InsertTab, RemoveTab and MoveDraggedTab keep
    // it on the same tab.
    m_iEditedTab = iTab;
    m_pInPlaceEdit->SetWindowText(pTab->m_strText);
    m_pInPlaceEdit->SendMessage(WM_SETFONT, (WPARAM)globalData.fontRegular.GetSafeHandle());
    m_pInPlaceEdit->SetSel(0, -1);
    m_pInPlaceEdit->SetFocus();
    // Capture brings clicks anywhere to this window, where PreTranslateMessage either passes them
    // to the edit or commits the rename.
    SetCapture();
    ::SetCursor(::LoadCursor(NULL, IDC_IBEAM));
    return TRUE;
}

void CORXTabWnd::DropRenameEdit()
{
    if (m_pInPlaceEdit == NULL)
        return;
    // The member is cleared before the window is destroyed, so a call made while the edit is being
    // destroyed returns at once.
    CEdit* pEdit = m_pInPlaceEdit;
    m_pInPlaceEdit = NULL;
    m_iEditedTab = -1;
    if (pEdit->GetSafeHwnd() != NULL)
        pEdit->DestroyWindow();
    delete pEdit;
    if (GetSafeHwnd() != NULL && GetCapture() == this)
        ReleaseCapture();
}

// Expects an open edit. An empty name, or a FALSE from OnRenameTab, beeps and leaves the edit
// open.
BOOL CORXTabWnd::RenameTab()
{
    CString strName;
    m_pInPlaceEdit->GetWindowText(strName);
    const int iTab = m_iEditedTab;
    if (!strName.IsEmpty() && OnRenameTab(iTab, strName))
    {
        CWnd* pParent = GetParent();
        // A nonzero reply from the parent means it dealt with the new name, and the label is not
        // set here.
        const LRESULT lHandled =
            pParent != NULL ? pParent->SendMessage(ORXM_ON_RENAME_TAB, iTab, (LPARAM)(LPCTSTR)strName) : 0;
        if (lHandled != 0 || SetTabLabel(iTab, strName))
        {
            DropRenameEdit();
            return TRUE;
        }
    }
    ::MessageBeep((UINT)-1);
    return FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// Keyboard and tool tips

BOOL CORXTabWnd::PreTranslateMessage(MSG* pMsg)
{
    // While renaming, keys and mouse messages are sorted here before they reach their targets.
    if (m_pInPlaceEdit != NULL && m_pInPlaceEdit->GetSafeHwnd() != NULL)
    {
        if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        {
            // Enter commits and Escape cancels. Every other key goes on to the edit.
            if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
            {
                RenameTab();
                return TRUE;
            }
            if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
            {
                DropRenameEdit();
                return TRUE;
            }
            return FALSE;
        }
        if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        {
            // The point is converted from the receiving window's client coordinates, which under
            // capture is usually this window.
            CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
            ::ClientToScreen(pMsg->hwnd, &pt);
            CRect rectEdit;
            m_pInPlaceEdit->GetWindowRect(rectEdit);
            if (rectEdit.PtInRect(pt))
            {
                // Messages already addressed to the edit pass through. Others inside the edit are
                // sent to it again in its own coordinates.
                if (pMsg->hwnd == m_pInPlaceEdit->GetSafeHwnd())
                    return FALSE;
                m_pInPlaceEdit->ScreenToClient(&pt);
                m_pInPlaceEdit->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(pt.x, pt.y));
                return TRUE;
            }
            // Any button message outside the edit commits the rename. Moves outside are swallowed.
            if (pMsg->message != WM_MOUSEMOVE)
                RenameTab();
            return TRUE;
        }
        return CWnd::PreTranslateMessage(pMsg);
    }

    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) &&
        (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0 && IsValidTab(m_iActiveTab))
    {
        const int iOld = m_iActiveTab;
        const int nStep = pMsg->wParam == VK_NEXT ? 1 : -1;
        int iNew = -1;
        for (int n = 1; n < m_iTabsNum; n++)
        {
            // Ctrl+PgDn moves forward and Ctrl+PgUp back, wrapping and skipping hidden tabs. With
            // 5 tabs and tab 0 active, PgUp gives ((0 − 1) % 5 + 5) % 5 = 4. The key is consumed
            // even when no other visible tab exists.
            const int i = ((iOld + nStep * n) % m_iTabsNum + m_iTabsNum) % m_iTabsNum;
            if (TabAt(i)->m_bVisible)
            {
                iNew = i;
                break;
            }
        }
        if (iNew >= 0)
        {
            SetActiveTab(iNew);
            CWnd* pWnd = GetTabWindow(iNew);
            if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
                pWnd->SetFocus();
            if (GetParent() != NULL)
                GetParent()->SendMessage(ORXM_ONCHANGE_ACTIVE_TAB, iNew, iOld);
        }
        return TRUE;
    }

    // Only STYLE_3D has a tooltip control, and it needs these mouse and key messages relayed to
    // decide when to show.
    if (m_ToolTip.GetSafeHwnd() != NULL)
    {
        switch (pMsg->message)
        {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONUP:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONUP:
        case WM_SYSKEYDOWN:
        case WM_KEYDOWN:
            m_ToolTip.RelayEvent(pMsg);
            break;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CORXTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = (NMHDR*)lParam;
    if (pHdr != NULL)
    {
        // Each tip is raised to the top of the z-order as it appears.
        if (pHdr->code == TTN_SHOW && m_ToolTip.GetSafeHwnd() != NULL &&
            pHdr->hwndFrom == m_ToolTip.GetSafeHwnd())
            m_ToolTip.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        else if (pHdr->code == HDN_ITEMCHANGEDA || pHdr->code == HDN_ITEMCHANGEDW)
            SyncSharedScrollBar();
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}
