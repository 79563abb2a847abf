// The tab window: its areas and tab rectangles, scrolling, activation and removal, the messages to its
// parent and their cancelling replies, dragging a tab to another place, renaming and Ctrl+Page keys.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ExtrasTestSupport.h"
#include "ORXGlobalData.h"
#include "ORXTabWnd.h"
#include "ORXVisualManager.h"
#include "TestDrawing.h"
#include "TestWindows.h"

namespace
{
// One registered message as the parent received it. A rename's text is copied while the message is
// handled, so the record does not keep the tab window's pointer.
struct CSentMessage
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    CString strText;
};

// Records the tab window's registered messages and answers them as a test asks.
class CRecordingParent : public CHiddenTestParent
{
public:
    std::vector<CSentMessage> sent;
    // A nonzero reply to ORXM_ON_BEFOREMOVE_TAB cancels the move. A nonzero reply to
    // ORXM_ON_RENAME_TAB keeps the old label.
    LRESULT lBeforeMoveReply = 0;
    LRESULT lRenameReply = 0;

    // The records of one message in the order they came, so a test can ignore the others.
    std::vector<CSentMessage> Of(UINT nMsg) const
    {
        std::vector<CSentMessage> found;
        for (const CSentMessage& m : sent)
            if (m.nMsg == nMsg)
                found.push_back(m);
        return found;
    }

protected:
    // Registered message ids are extern variables, not constant expressions, so they are compared
    // here instead of used as case labels or message-map entries. Everything else goes to the
    // hidden parent's own handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ORXM_ONCHANGE_ACTIVE_TAB || message == ORXM_ON_HSCROLL ||
            message == ORXM_ON_MOVE_TAB || message == ORXM_ON_BEFOREMOVE_TAB || message == ORXM_ON_RENAME_TAB)
        {
            CSentMessage m = {message, wParam, lParam, CString()};
            if (message == ORXM_ON_RENAME_TAB)
                m.strText = (LPCTSTR)lParam;
            sent.push_back(m);
            if (message == ORXM_ON_BEFOREMOVE_TAB)
                return lBeforeMoveReply;
            if (message == ORXM_ON_RENAME_TAB)
                return lRenameReply;
            return 0;
        }
        return CHiddenTestParent::WindowProc(message, wParam, lParam);
    }
};

// Reaches what the user would see or set through other means: buttons, hidden tabs, the colour list.
class CTestTabWnd : public CORXTabWnd
{
public:
    // Each accessor reaches a protected member of the tab window without changing its behaviour.
    HWND ButtonLeft() const { return m_btnScrollLeft.GetSafeHwnd(); }
    HWND ButtonRight() const { return m_btnScrollRight.GetSafeHwnd(); }
    CORXTabButton& RightButton() { return m_btnScrollRight; }
    HWND SharedBar() const { return m_wndScrollWnd.GetSafeHwnd(); }
    CRect Splitter() const { return m_rectTabSplitter; }
    int SharedBarWidth() const { return m_nHorzScrollWidth; }
    void HideTab(int iTab) { ((CORXTabInfo*)m_arTabs[iTab])->m_bVisible = FALSE; }
    UINT ToolId(int iTab) const { return ((CORXTabInfo*)m_arTabs[iTab])->m_uiToolId; }
    // The rectangle in which the tab's tip shows; empty when it has none.
    CRect TipRect(int iTab)
    {
        TOOLINFO ti = {};
        // The first tooltip version's size, which covers every field this lookup fills.
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        ti.hwnd = m_hWnd;
        ti.uId = ToolId(iTab);
        // TTM_GETTOOLINFO fails when no tool has this id, which here means the tab has no tip.
        if (!m_ToolTip.SendMessage(TTM_GETTOOLINFO, 0, (LPARAM)&ti))
            return CRect(0, 0, 0, 0);
        return ti.rect;
    }
    // With this flag cleared, enabling automatic colours leaves the list as it stands, here empty.
    void KeepOwnColorList() { m_bIsDefaultAutoColor = FALSE; }
};

// Members are destroyed in reverse order: the tab window object goes first, then the page objects,
// then the parent.
struct TabWnd : ::testing::Test
{
    CRecordingParent parent;
    std::vector<std::unique_ptr<CStatic>> pages;
    CTestTabWnd tabs;

    // A test may call this again after destroying the tab window; the parent is created only once
    // and reused. The record of messages is cleared, so a test sees only what its own steps cause.
    // ASSERT here returns from this helper, not from the test.
    void Create(CORXTabWnd::TabStyle style, int nTabs, int cx = 400,
                CORXTabWnd::Location location = CORXTabWnd::LOCATION_BOTTOM)
    {
        if (parent.GetSafeHwnd() == NULL)
        {
            ASSERT_TRUE(parent.CreateHidden(600, 300));
        }
        ASSERT_TRUE(tabs.Create(style, CRect(0, 0, cx, 200), &parent, 100, location));
        // Labels repeat after ten tabs, as i % 10 picks them.
        static LPCTSTR labels[] = {_T("Alpha"), _T("Beta"), _T("Gamma"), _T("Delta"), _T("Epsilon"),
                                   _T("Zeta"),  _T("Eta"),  _T("Theta"), _T("Iota"),  _T("Kappa")};
        for (int i = 0; i < nTabs; i++)
            AddPage(labels[i % 10]);
        parent.sent.clear();
    }
    void AddPage(LPCTSTR lpszLabel)
    {
        // The fixture owns the page objects; the tab window gets only their pointers, and each
        // page is a child of the tab window.
        pages.emplace_back(new CStatic);
        pages.back()->Create(lpszLabel, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &tabs);
        tabs.AddTab(pages.back().get(), lpszLabel);
    }
    void TearDown() override
    {
        // The window is destroyed while its parent still exists; a test that destroyed it already
        // leaves nothing to do.
        if (tabs.GetSafeHwnd() != NULL)
            tabs.DestroyWindow();
    }
    // Labels in tab order, each followed by a semicolon, e.g. "Alpha;Beta;" for the first two.
    CString Labels()
    {
        CString str;
        for (int i = 0; i < tabs.GetTabsNum(); i++)
        {
            CString strLabel;
            tabs.GetTabLabel(i, strLabel);
            str += strLabel + _T(";");
        }
        return str;
    }
    // With no offset this is the tab's centre. Otherwise it is that many pixels from the tab's
    // left edge at mid height, e.g. 2 for a point in its left half.
    CPoint TabPoint(int iTab, int nFromLeft = -1)
    {
        CRect rect;
        tabs.GetTabRect(iTab, rect);
        return nFromLeft < 0 ? rect.CenterPoint() : CPoint(rect.left + nFromLeft, rect.CenterPoint().y);
    }
    // Sent, not posted, so the tab window has handled it when this returns; the point is in the
    // tab window's client coordinates.
    void Mouse(UINT nMsg, CPoint pt) { tabs.SendMessage(nMsg, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
    // Press on the centre of the source tab, one move to the target, then release there.
    void Drag(int iFrom, CPoint ptTo)
    {
        Mouse(WM_LBUTTONDOWN, TabPoint(iFrom));
        Mouse(WM_MOUSEMOVE, ptTo);
        Mouse(WM_LBUTTONUP, ptTo);
    }
    BOOL Shown(int iTab) { return (tabs.GetTabWindow(iTab)->GetStyle() & WS_VISIBLE) != 0; }
    // Calls PreTranslateMessage directly, as the message loop would. TRUE means the tab window
    // consumed the message. The window defaults to the tab window, but a test can address the
    // rename edit.
    BOOL Translate(UINT nMsg, WPARAM wParam, LPARAM lParam = 0, HWND hWnd = NULL)
    {
        MSG msg = {hWnd != NULL ? hWnd : tabs.GetSafeHwnd(), nMsg, wParam, lParam};
        return tabs.PreTranslateMessage(&msg);
    }
    // Ctrl is pressed through the system's input, so the key state seen during the translation has
    // it down. It is released afterwards so later steps do not see it held.
    BOOL CtrlKey(UINT nKey)
    {
        ::keybd_event(VK_CONTROL, 0, 0, 0);
        BOOL bDone = Translate(WM_KEYDOWN, nKey);
        ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
        return bDone;
    }
};

// The button drawn on the whole surface, as its owner asks it to draw itself.
void DrawButton(CORXTabButton& button, CTestSurface& surface, UINT nItemState)
{
    // Filled as an owner would fill it for an owner-drawn button, with the whole surface as the
    // item rectangle.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = button.GetSafeHwnd();
    dis.hDC = surface.Handle();
    dis.rcItem = surface.Rect();
    dis.itemState = nItemState;
    button.DrawItem(&dis);
}
} // namespace

// Both interfaces are found on the same object. An out-of-range index is refused through the link
// as through the class, and the active tab stays 2.
TEST_F(TabWnd, TheCoreFindsItByNameAndThroughItsInterfaces)
{
    Create(CORXTabWnd::STYLE_3D, 3);
    EXPECT_TRUE(tabs.IsKindOf(RUNTIME_CLASS(CORXTabWnd)));
    CORXTabWndInfo* pInfo = dynamic_cast<CORXTabWndInfo*>(&tabs);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->GetVisibleTabCount(), 3);
    CORXActiveTabLink* pLink = dynamic_cast<CORXActiveTabLink*>(&tabs);
    ASSERT_NE(pLink, nullptr);
    EXPECT_TRUE(pLink->SetActiveTab(2));
    EXPECT_EQ(pLink->GetActiveTab(), 2);
    EXPECT_FALSE(pLink->SetActiveTab(7));
    EXPECT_EQ(pLink->GetActiveTab(), 2);
}

// At the bottom the strip ends at the client's bottom edge (the window is 200 high). The page
// fills the window area above it.
TEST_F(TabWnd, AreasSplitTheClientAtTheTabsEdge)
{
    Create(CORXTabWnd::STYLE_3D, 3);
    CRect rectTabs = tabs.GetTabsArea(), rectWnd = tabs.GetWndArea();
    EXPECT_EQ(rectTabs.bottom, 200);
    EXPECT_EQ(rectTabs.Height(), tabs.GetTabsHeight());
    EXPECT_LE(rectWnd.bottom, rectTabs.top);
    CRect rectPage;
    tabs.GetTabWindow(0)->GetWindowRect(rectPage);
    tabs.ScreenToClient(rectPage);
    EXPECT_EQ(rectPage, rectWnd);
    // Left to right, each after the one before.
    CRect r0, r1, r2;
    tabs.GetTabRect(0, r0);
    tabs.GetTabRect(1, r1);
    tabs.GetTabRect(2, r2);
    EXPECT_EQ(r0.left, rectTabs.left);
    EXPECT_GT(r1.left, r0.left);
    EXPECT_GT(r2.left, r1.left);
    // Tabs may leave a gap, but never overlap in this style.
    EXPECT_GE(r1.left, r0.right);

    // Moving the strip to the top puts the window area below it.
    tabs.SetLocation(CORXTabWnd::LOCATION_TOP);
    EXPECT_EQ(tabs.GetTabsArea().top, 0);
    EXPECT_GE(tabs.GetWndArea().top, tabs.GetTabsArea().bottom);
}

// Hidden with one tab; a second tab brings the strip back at its full height.
TEST_F(TabWnd, ASingleTabCanHideTheStrip)
{
    Create(CORXTabWnd::STYLE_3D, 1);
    tabs.HideSingleTab();
    EXPECT_EQ(tabs.GetTabsArea().Height(), 0);
    CRect rect;
    tabs.GetTabRect(0, rect);
    EXPECT_TRUE(rect.IsRectEmpty());
    AddPage(_T("Second"));
    EXPECT_EQ(tabs.GetTabsArea().Height(), tabs.GetTabsHeight());
}

// Ten tabs in 200 pixels: every tab stays inside the strip, with 10 pixels of slack on the right.
TEST_F(TabWnd, TabsThatDoNotFitShrinkInThePlainStyle)
{
    Create(CORXTabWnd::STYLE_3D, 10, 200);
    CRect rectTabs = tabs.GetTabsArea();
    for (int i = 0; i < 10; i++)
    {
        CRect rect;
        tabs.GetTabRect(i, rect);
        EXPECT_GE(rect.left, rectTabs.left) << i;
        EXPECT_LE(rect.right, rectTabs.right + 10) << i;
    }
}

// The width is split evenly, e.g. 48 each for a 240-pixel strip. Tabs narrower than that keep
// their own width, and what they leave over is shared among the rest. Three tabs of 20 leave 84,
// so each of the other two gets 48 + 42 = 90.
TEST_F(TabWnd, ShrunkTabsShareTheWidthTheNarrowOnesLeaveAndTheOthersShowTips)
{
    // Three narrow tabs, one a little wider than the average and one far wider.
    Create(CORXTabWnd::STYLE_3D, 0, 250);
    LPCTSTR labels[] = {_T("A"), _T("B"), _T("C"), _T("Medium tab"), _T("A much longer tab label here")};
    for (LPCTSTR lpszLabel : labels)
        AddPage(lpszLabel);
    std::vector<int> full;
    {
        CClientDC dc(&tabs);
        CFont* pOld = dc.SelectObject(&globalData.fontRegular);
        for (LPCTSTR lpszLabel : labels)
            full.push_back(dc.GetTextExtent(lpszLabel).cx + CORXTabWnd::TAB_TEXT_MARGIN + 8);
        dc.SelectObject(pOld);
    }
    const int nWidth = tabs.GetTabsArea().Width();
    const int nAverage = nWidth / 5;
    int nSurplus = 0, nRest = 0;
    for (int n : full)
        n < nAverage ? (void)(nSurplus += nAverage - n) : (void)nRest++;
    ASSERT_GT(nRest, 0);
    const int nPerTab = nAverage + nSurplus / nRest;
    // Tab 3 is wider than the average but narrower than the share, so it grows; tab 4 shrinks to
    // the share.
    ASSERT_TRUE(full[3] >= nAverage && full[3] < nPerTab) << "a tab that grows to the shared width";
    ASSERT_GT(full[4], nPerTab);
    for (int i = 0; i < 5; i++)
    {
        CRect rect;
        ASSERT_TRUE(tabs.GetTabRect(i, rect));
        const BOOL bNarrow = full[i] < nAverage;
        EXPECT_EQ(bNarrow ? full[i] : nPerTab, rect.Width()) << i;
        // Every tab not narrow gets a tip, even tab 3 that grew, while narrow tabs have none.
        EXPECT_EQ(!bNarrow, !tabs.TipRect(i).IsRectEmpty()) << i;
    }
}

// Flat and scrolled styles are checked in turn, destroying the window and pages between runs.
TEST_F(TabWnd, OnlyTabsThatOverflowAddHalfATabHeightToWhatScrolls)
{
    for (CORXTabWnd::TabStyle style : {CORXTabWnd::STYLE_FLAT, CORXTabWnd::STYLE_3D_SCROLLED})
    {
        const BOOL bFlat = style == CORXTabWnd::STYLE_FLAT;
        // Two tabs that fit: nothing to scroll.
        Create(style, 2, 400);
        EXPECT_EQ(0, tabs.GetMaxScrollOffset()) << style;
        tabs.DestroyWindow();
        pages.clear();
        // Ten that do not: the row, and half a tab height beyond it.
        Create(style, 10, 200);
        const int nHeight = tabs.GetTabsHeight();
        // Starts at -1 because the +1 per tab counts one gap too many. E.g. ten flat tabs 40 wide,
        // 20 high: -1 + 10 * (40 - 10 + 1) = 309. Add the half height 10 and take away a 200-pixel
        // strip, and the offset is 119.
        int nRow = -1;
        for (int i = 0; i < 10; i++)
        {
            CRect rect;
            ASSERT_TRUE(tabs.GetTabRect(i, rect));
            // Flat tabs reach half a height into the next one; each next one starts a pixel on.
            nRow += rect.Width() - (bFlat ? nHeight / 2 : 0) + 1;
        }
        EXPECT_EQ(nRow + nHeight / 2 - tabs.GetTabsArea().Width(), tabs.GetMaxScrollOffset()) << style;
        tabs.DestroyWindow();
        pages.clear();
    }
}

TEST_F(TabWnd, ScrolledTabsMoveByButtonsAndToTheActiveTab)
{
    Create(CORXTabWnd::STYLE_3D_SCROLLED, 10, 200);
    ASSERT_GT(tabs.GetMaxScrollOffset(), 0);
    EXPECT_EQ(tabs.GetScrollOffset(), 0);
    EXPECT_FALSE(::IsWindowEnabled(tabs.ButtonLeft()));
    EXPECT_TRUE(::IsWindowEnabled(tabs.ButtonRight()));

    // The button is found by its handle in lParam, so the control id is arbitrary. Each click
    // moves 20 pixels.
    tabs.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)tabs.ButtonRight());
    EXPECT_EQ(tabs.GetScrollOffset(), 20);
    EXPECT_TRUE(::IsWindowEnabled(tabs.ButtonLeft()));
    tabs.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)tabs.ButtonLeft());
    // The second click on the left finds the offset already at 0 and keeps it there.
    tabs.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)tabs.ButtonLeft());
    EXPECT_EQ(tabs.GetScrollOffset(), 0);

    // Activating the last tab brings it fully into the strip, and never past the range.
    tabs.SetActiveTab(9);
    CRect rect;
    tabs.GetTabRect(9, rect);
    EXPECT_LE(rect.right, tabs.GetTabsArea().right);
    EXPECT_GE(rect.left, tabs.GetTabsArea().left);
    EXPECT_LE(tabs.GetScrollOffset(), tabs.GetMaxScrollOffset());
    tabs.SetActiveTab(0);
    EXPECT_EQ(tabs.GetScrollOffset(), 0);
}

// The edit page is appended as the last tab, and the last tab is activated before the edit takes
// the focus.
TEST_F(TabWnd, ScrollButtonsTakeTheFocusAndShowItAsButtonsDo)
{
    Create(CORXTabWnd::STYLE_3D_SCROLLED, 10, 200);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &tabs, 300));
    tabs.AddTab(&edit, _T("Edit"));
    // The tabs let the edit go before it is destroyed.
    struct CRemoveTabs
    {
        CORXTabWnd& tabs;
        ~CRemoveTabs() { tabs.RemoveAllTabs(); }
    } removeTabs{tabs};
    // Shown only for the focus steps and hidden again once they are done.
    parent.ShowWindow(SW_SHOW);
    tabs.SetActiveTab(tabs.GetTabsNum() - 1);
    edit.SetFocus();
    ASSERT_EQ(edit.GetSafeHwnd(), ::GetFocus());
    const int nOffset = tabs.GetScrollOffset();
    ASSERT_TRUE(::IsWindowEnabled(tabs.ButtonLeft()));

    // A click scrolls, and the button takes the focus as any button does.
    CRect rectButton;
    ::GetClientRect(tabs.ButtonLeft(), rectButton);
    // The centre of the left button, in the button's own client coordinates.
    const LPARAM lAt = MAKELPARAM(rectButton.CenterPoint().x, rectButton.CenterPoint().y);
    ::SendMessage(tabs.ButtonLeft(), WM_LBUTTONDOWN, MK_LBUTTON, lAt);
    ::SendMessage(tabs.ButtonLeft(), WM_LBUTTONUP, 0, lAt);
    EXPECT_LT(tabs.GetScrollOffset(), nOffset);
    EXPECT_EQ(tabs.ButtonLeft(), ::GetFocus());
    parent.ShowWindow(SW_HIDE);

    // Drawn with the focus state, the button shows the focus rectangle.
    CORXTabButton& button = tabs.RightButton();
    // Two drawings alike except for ODS_FOCUS; every pixel is compared.
    std::vector<COLORREF> faces[2];
    for (int i = 0; i < 2; i++)
    {
        CTestSurface surface(20, 20, TRUE);
        DrawButton(button, surface, i == 0 ? 0 : ODS_FOCUS);
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                faces[i].push_back(surface.At(x, y));
    }
    EXPECT_NE(faces[0], faces[1]);
}

// A look that records what a tab button hands it.
class CTabButtonRecordingLook : public CORXVisualManager
{
    DECLARE_DYNCREATE(CTabButtonRecordingLook)
public:
    static CORXButton* s_pFilled;
    static CORXButton* s_pBordered;
    static UINT s_uiState;
    static const CORXTabWndInfo* s_pTabWnd;
    void OnFillTabButton(CDC*, CRect, CORXButton* pButton, const CORXTabWndInfo*) override
    {
        s_pFilled = pButton;
    }
    void OnDrawTabButtonBorder(CDC*, CRect&, CORXButton* pButton, UINT uiState,
                               const CORXTabWndInfo* pTabWnd) override
    {
        s_pBordered = pButton;
        s_uiState = uiState;
        s_pTabWnd = pTabWnd;
    }
};
IMPLEMENT_DYNCREATE(CTabButtonRecordingLook, CORXVisualManager)
CORXButton* CTabButtonRecordingLook::s_pFilled = NULL;
CORXButton* CTabButtonRecordingLook::s_pBordered = NULL;
UINT CTabButtonRecordingLook::s_uiState = 0;
const CORXTabWndInfo* CTabButtonRecordingLook::s_pTabWnd = NULL;

TEST_F(TabWnd, TabButtonsHandTheLookThemselvesAndTheirState)
{
    Create(CORXTabWnd::STYLE_3D_SCROLLED, 10, 200);
    // The current look is dropped and this class set as the default, so the next drawing goes
    // through the recording look. The default look is restored at the end for later tests.
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CTabButtonRecordingLook));
    CORXTabButton& button = tabs.RightButton();
    CTestSurface surface(20, 20, TRUE);
    DrawButton(button, surface, ODS_FOCUS);
    EXPECT_EQ(&button, CTabButtonRecordingLook::s_pFilled);
    EXPECT_EQ(&button, CTabButtonRecordingLook::s_pBordered);
    EXPECT_EQ(static_cast<const CORXTabWndInfo*>(&tabs), CTabButtonRecordingLook::s_pTabWnd);
    EXPECT_EQ((UINT)ODS_FOCUS, CTabButtonRecordingLook::s_uiState) << "the item state as the button has it";
    // Held down under the pointer: the state is still the item state, the press the button's own.
    CRect rect;
    button.GetClientRect(rect);
    const LPARAM lAt = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    // Pressed and moved over the button, so the button itself holds the pressed state while its
    // item state is 0.
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lAt);
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, lAt);
    DrawButton(button, surface, 0);
    EXPECT_EQ(0u, CTabButtonRecordingLook::s_uiState);
    ASSERT_EQ(&button, CTabButtonRecordingLook::s_pBordered);
    EXPECT_TRUE(CTabButtonRecordingLook::s_pBordered->IsPressed());
    // Ends the press and releases the mouse, so no capture is left for later tests.
    button.SendMessage(WM_CANCELMODE);
    ::ReleaseCapture();
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CORXVisualManager));
}

// The first tab added starts active with only its window shown, and a bad index in either
// direction leaves tab 2 active and shown.
TEST_F(TabWnd, ActivationShowsOnlyTheActiveWindowAndABadIndexChangesNothing)
{
    Create(CORXTabWnd::STYLE_3D, 3);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(tabs.SetActiveTab(2));
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(tabs.SetActiveTab(3));
    EXPECT_FALSE(tabs.SetActiveTab(-1));
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    EXPECT_TRUE(Shown(2));
    // A programmatic switch tells nobody.
    EXPECT_TRUE(parent.sent.empty());
}

TEST_F(TabWnd, InsertingAtTheActivePlaceShowsTheNewWindow)
{
    Create(CORXTabWnd::STYLE_3D, 3);
    tabs.SetActiveTab(1);
    pages.emplace_back(new CStatic);
    // Created without WS_VISIBLE, so showing it is the tab window's doing.
    pages.back()->Create(_T("New"), WS_CHILD, CRect(0, 0, 10, 10), &tabs);
    tabs.InsertTab(pages.back().get(), _T("New"), 1);
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(Labels(), _T("Alpha;New;Beta;Gamma;"));
}

TEST_F(TabWnd, ATabWithoutAWindowInsertedBeforeTheActiveOneLeavesItActive)
{
    Create(CORXTabWnd::STYLE_3D, 3);
    tabs.SetActiveTab(2);
    // A tab without a window, inserted before the active tab, moves the active index from 2 to 3;
    // the same window stays active.
    tabs.InsertTab(NULL, _T("Empty"), 0);
    EXPECT_EQ(Labels(), _T("Empty;Alpha;Beta;Gamma;"));
    EXPECT_EQ(tabs.GetActiveTab(), 3);
    EXPECT_EQ(tabs.GetActiveTabWindow(), tabs.GetTabWindow(3));
    EXPECT_TRUE(Shown(3));
    // After the active one it changes nothing; at the active place it takes it.
    tabs.AddTab(NULL, _T("Last"));
    EXPECT_EQ(tabs.GetActiveTab(), 3);
    tabs.InsertTab(NULL, _T("Here"), 3);
    EXPECT_EQ(tabs.GetActiveTab(), 3);
    EXPECT_EQ(Labels(), _T("Empty;Alpha;Beta;Here;Gamma;Last;"));
}

TEST_F(TabWnd, RemovingTabsMovesTheActiveOneAndTellsTheParent)
{
    Create(CORXTabWnd::STYLE_3D, 4);
    tabs.SetActiveTab(2);
    EXPECT_TRUE(tabs.RemoveTab(2));
    // Active tab 2 removed: the one before it, 1, becomes active, and lParam -1 says the active
    // tab went.
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    ASSERT_EQ(parent.Of(ORXM_ONCHANGE_ACTIVE_TAB).size(), 1u);
    EXPECT_EQ(parent.sent[0].wParam, 1u);
    EXPECT_EQ(parent.sent[0].lParam, -1);

    // A tab after the active one: the active stays, and the message says so twice.
    parent.sent.clear();
    // Now tab 2 is after the active tab 1: tab 1 stays active, and both parameters carry 1.
    EXPECT_TRUE(tabs.RemoveTab(2));
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    ASSERT_EQ(parent.sent.size(), 1u);
    EXPECT_EQ(parent.sent[0].wParam, 1u);
    EXPECT_EQ(parent.sent[0].lParam, 1);

    // The first tab active and removed: the next one becomes the first.
    tabs.SetActiveTab(0);
    // With the first tab active and removed, there is none before it, so the new first tab, index
    // 0, becomes active.
    EXPECT_TRUE(tabs.RemoveTab(0));
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_EQ(Labels(), _T("Beta;"));
    EXPECT_FALSE(tabs.RemoveTab(5));
}

TEST_F(TabWnd, RemovingTheLastTabEmptiesSilentlyAndRestartsTheTips)
{
    Create(CORXTabWnd::STYLE_3D, 1);
    // The only tab removed leaves no tabs and no active tab, sends nothing, and the next tab's
    // tool id starts again at 1.
    EXPECT_TRUE(tabs.RemoveTab(0));
    EXPECT_EQ(tabs.GetTabsNum(), 0);
    EXPECT_EQ(tabs.GetActiveTab(), -1);
    EXPECT_TRUE(parent.sent.empty());
    AddPage(_T("Again"));
    EXPECT_EQ(tabs.ToolId(0), 1u);
}

TEST_F(TabWnd, LabelsRefuseEmptyTextAndBadIndices)
{
    Create(CORXTabWnd::STYLE_3D, 2);
    // Empty text and an index one past the end are both refused; a bad index answers -1 for the
    // icon and NULL for the window.
    EXPECT_FALSE(tabs.SetTabLabel(0, _T("")));
    EXPECT_FALSE(tabs.SetTabLabel(2, _T("X")));
    EXPECT_TRUE(tabs.SetTabLabel(1, _T("Longer label")));
    EXPECT_EQ(Labels(), _T("Alpha;Longer label;"));
    EXPECT_EQ(tabs.GetTabIcon(5), -1);
    EXPECT_EQ(tabs.GetTabWindow(5), nullptr);
    CRect rect(1, 1, 2, 2);
    EXPECT_FALSE(tabs.GetTabRect(-1, rect));
    EXPECT_TRUE(rect.IsRectEmpty());
}

TEST_F(TabWnd, AutomaticColoursCycleByTheDisplayDepth)
{
    // The display depth is a global, so it is saved and restored around the test.
    const int nSavedBits = globalData.m_nBitsPerPixel;
    Create(CORXTabWnd::STYLE_3D_COLORED, 10);
    // Automatic colours start off, so tabs have no colour even in the coloured style.
    EXPECT_EQ(tabs.GetTabBkColor(0), (COLORREF)-1);
    EXPECT_FALSE(tabs.HasColoredTabs());

    globalData.m_nBitsPerPixel = 32;
    tabs.EnableAutoColor(TRUE);
    EXPECT_EQ(tabs.GetTabBkColor(0), RGB(148, 175, 230));
    // At 32 bits tab 8 repeats tab 0's colour and tab 9 differs, so the list cycles with a period
    // that divides eight.
    EXPECT_EQ(tabs.GetTabBkColor(8), RGB(148, 175, 230));
    EXPECT_EQ(tabs.GetTabBkColor(9), RGB(255, 219, 117));
    EXPECT_TRUE(tabs.HasColoredTabs());

    globalData.m_nBitsPerPixel = 8;
    // A new depth takes effect only when the list is built again. Index 10 is past the last of ten
    // tabs and gets no colour.
    tabs.InitAutoColors();
    EXPECT_EQ(tabs.GetTabBkColor(5), RGB(0, 255, 0));
    EXPECT_EQ(tabs.GetTabBkColor(9), RGB(255, 255, 0));
    EXPECT_EQ(tabs.GetTabBkColor(10), (COLORREF)-1);
    globalData.m_nBitsPerPixel = nSavedBits;
}

TEST_F(TabWnd, AutomaticColoursWithAnEmptyListAnswerNone)
{
    Create(CORXTabWnd::STYLE_3D, 3);
    // The list is kept as the window has it, empty here, so enabling gives no colour and no
    // coloured tabs.
    tabs.KeepOwnColorList();
    tabs.EnableAutoColor(TRUE);
    EXPECT_EQ(tabs.GetTabBkColor(1), (COLORREF)-1);
    EXPECT_FALSE(tabs.HasColoredTabs());
}

TEST_F(TabWnd, OnlyTheColouredStripPaintsTheActiveTabsColourInTheFrame)
{
    // Coloured tabs in either style; the look takes the active tab's colour for the frame only
    // where the window shows the coloured strip.
    const int nSavedBits = globalData.m_nBitsPerPixel;
    globalData.m_nBitsPerPixel = 32;
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    for (CORXTabWnd::TabStyle style : {CORXTabWnd::STYLE_3D, CORXTabWnd::STYLE_3D_COLORED})
    {
        Create(style, 3);
        tabs.EnableAutoColor(TRUE);
        ASSERT_TRUE(tabs.HasColoredTabs());
        const BOOL bStrip = style == CORXTabWnd::STYLE_3D_COLORED;
        const COLORREF clrTab = tabs.GetTabBkColor(tabs.GetActiveTab());
        // The tab colour must differ from the bar face, or the checks could not tell the two
        // apart.
        ASSERT_NE(clrTab, globalData.clrBarFace);

        COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
        CBrush* pbrFace = NULL;
        CBrush* pbrBlack = NULL;
        // The frame face takes the active tab's colour only in the coloured-strip style; otherwise
        // it is the bar face.
        pLook->GetTabFrameColors(&tabs, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                 pbrFace, pbrBlack);
        EXPECT_EQ(bStrip ? clrTab : globalData.clrBarFace, clrFace) << style;

        CTestSurface frame(20, 20, RGB(1, 2, 3));
        // Erasing the frame paints and returns TRUE only for the strip; otherwise the surface
        // keeps its own colour.
        EXPECT_EQ(bStrip, pLook->OnEraseTabsFrame(frame.DC(), CRect(0, 0, 20, 20), &tabs)) << style;
        EXPECT_EQ(bStrip ? clrTab : RGB(1, 2, 3), frame.At(10, 10)) << style;

        CTestSurface area(20, 20, RGB(1, 2, 3));
        // The area is bar face at its upper part. Only the coloured strip paints its bottom row
        // with the tab colour.
        pLook->OnEraseTabsArea(area.DC(), CRect(0, 0, 20, 20), &tabs);
        EXPECT_EQ(globalData.clrBarFace, area.At(10, 5)) << style;
        EXPECT_EQ(bStrip ? clrTab : globalData.clrBarFace, area.At(10, 19)) << style;

        tabs.DestroyWindow();
        pages.clear();
    }
    globalData.m_nBitsPerPixel = nSavedBits;
}

TEST_F(TabWnd, AClickActivatesATabAndTellsTheParent)
{
    Create(CORXTabWnd::STYLE_3D, 3);
    // Only the press activates. The message carries the new tab, 2, and the old one, 0.
    Mouse(WM_LBUTTONDOWN, TabPoint(2));
    Mouse(WM_LBUTTONUP, TabPoint(2));
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(0));
    auto changes = parent.Of(ORXM_ONCHANGE_ACTIVE_TAB);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].wParam, 2u);
    EXPECT_EQ(changes[0].lParam, 0);
    // The active tab again: nothing new.
    Mouse(WM_LBUTTONDOWN, TabPoint(2));
    EXPECT_EQ(parent.Of(ORXM_ONCHANGE_ACTIVE_TAB).size(), 1u);
}

TEST_F(TabWnd, ADraggedTabMovesWhenTheParentAgrees)
{
    Create(CORXTabWnd::STYLE_3D, 4);
    tabs.EnableTabSwap(TRUE);
    // The first tab dropped on the right half of the third: it goes after the third.
    CRect r2;
    tabs.GetTabRect(2, r2);
    Drag(0, CPoint(r2.right - 2, r2.CenterPoint().y));
    EXPECT_EQ(Labels(), _T("Beta;Gamma;Alpha;Delta;"));
    // The moved tab stays active at its new index, and its page moves with it.
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    auto before = parent.Of(ORXM_ON_BEFOREMOVE_TAB);
    auto moved = parent.Of(ORXM_ON_MOVE_TAB);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(before[0].wParam, 0u);
    EXPECT_EQ(before[0].lParam, 3);
    EXPECT_EQ(moved[0].wParam, 0u);
    EXPECT_EQ(moved[0].lParam, 3);
    EXPECT_EQ(tabs.GetTabWindow(2), pages[0].get());

    // Back to the front: on the left half of the first tab.
    parent.sent.clear();
    // Two pixels into the first tab is its left half, so gap 0 puts the tab back in front.
    Drag(2, TabPoint(0, 2));
    EXPECT_EQ(Labels(), _T("Alpha;Beta;Gamma;Delta;"));
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_EQ(parent.Of(ORXM_ON_MOVE_TAB).size(), 1u);
}

TEST_F(TabWnd, AMoveTheParentRefusesOrThatEndsInPlaceLeavesTheOrder)
{
    Create(CORXTabWnd::STYLE_3D, 3);
    tabs.EnableTabSwap(TRUE);
    // The parent refuses: it is asked once, the order stays, and no move message follows.
    parent.lBeforeMoveReply = 1;
    Drag(0, TabPoint(2, 2));
    EXPECT_EQ(Labels(), _T("Alpha;Beta;Gamma;"));
    EXPECT_EQ(parent.Of(ORXM_ON_BEFOREMOVE_TAB).size(), 1u);
    EXPECT_TRUE(parent.Of(ORXM_ON_MOVE_TAB).empty());

    parent.sent.clear();
    parent.lBeforeMoveReply = 0;
    // Tab 1 dropped on its own left half is gap 1, its own place. Nothing is asked or sent, and
    // the mouse capture is released.
    Drag(1, TabPoint(1, 2));
    EXPECT_TRUE(parent.Of(ORXM_ON_BEFOREMOVE_TAB).empty());
    EXPECT_TRUE(parent.Of(ORXM_ON_MOVE_TAB).empty());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);

    // Off the strip, over the windows' area, the drop place does not follow the pointer.
    CRect rectWnd = tabs.GetWndArea();
    // Released over the window area below the strip, so no move happens.
    Drag(0, CPoint(TabPoint(2).x, rectWnd.CenterPoint().y));
    EXPECT_EQ(Labels(), _T("Alpha;Beta;Gamma;"));
    EXPECT_TRUE(parent.Of(ORXM_ON_MOVE_TAB).empty());
}

TEST_F(TabWnd, ADoubleClickRenamesOnlyWhenRenamingIsOn)
{
    Create(CORXTabWnd::STYLE_3D, 2);
    // Renaming is off by default, so a double click does nothing.
    Mouse(WM_LBUTTONDBLCLK, TabPoint(1));
    EXPECT_FALSE(tabs.IsRenaming());

    tabs.EnableInPlaceEdit(TRUE);
    Mouse(WM_LBUTTONDBLCLK, TabPoint(1));
    ASSERT_TRUE(tabs.IsRenaming());
    CString strText;
    tabs.GetRenameEdit()->GetWindowText(strText);
    EXPECT_EQ(strText, _T("Beta"));
    tabs.GetRenameEdit()->SetWindowText(_T("Second"));
    // Enter, addressed to the edit, is consumed, confirms the new name and reports it with the tab
    // index.
    EXPECT_TRUE(Translate(WM_KEYDOWN, VK_RETURN, 0, tabs.GetRenameEdit()->GetSafeHwnd()));
    EXPECT_FALSE(tabs.IsRenaming());
    EXPECT_EQ(Labels(), _T("Alpha;Second;"));
    auto renames = parent.Of(ORXM_ON_RENAME_TAB);
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0].wParam, 1u);
    EXPECT_EQ(renames[0].strText, _T("Second"));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

TEST_F(TabWnd, ARenameTheParentHandlesLeavesTheLabelToIt)
{
    Create(CORXTabWnd::STYLE_3D, 2);
    tabs.EnableInPlaceEdit(TRUE);
    // The parent takes the rename: the edit closes but the label keeps its old text.
    parent.lRenameReply = 1;
    ASSERT_TRUE(tabs.StartRenameTab(0));
    tabs.GetRenameEdit()->SetWindowText(_T("Elsewhere"));
    // Addressed to the tab window itself, Enter still confirms.
    Translate(WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(tabs.IsRenaming());
    EXPECT_EQ(Labels(), _T("Alpha;Beta;"));
    EXPECT_EQ(parent.Of(ORXM_ON_RENAME_TAB).size(), 1u);
}

TEST_F(TabWnd, TheRenameEditKeepsItsTabWhileOthersComeGoAndMove)
{
    Create(CORXTabWnd::STYLE_3D, 3);
    tabs.EnableInPlaceEdit(TRUE);
    // The edit opens on Beta at index 1.
    ASSERT_TRUE(tabs.StartRenameTab(1));

    // A tab inserted before the edited one, then one removed before it.
    AddPage(_T("Extra"));
    pages.emplace_back(new CStatic);
    pages.back()->Create(_T("First"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &tabs);
    // An insert before it moves Beta to 2. Removing Alpha at 1 moves Beta back to 1, and the edit
    // stays on Beta.
    tabs.InsertTab(pages.back().get(), _T("First"), 0);
    ASSERT_EQ(Labels(), _T("First;Alpha;Beta;Gamma;Extra;"));
    ASSERT_TRUE(tabs.RemoveTab(1));
    ASSERT_EQ(Labels(), _T("First;Beta;Gamma;Extra;"));
    ASSERT_TRUE(tabs.IsRenaming());
    tabs.GetRenameEdit()->SetWindowText(_T("Second"));
    EXPECT_TRUE(Translate(WM_KEYDOWN, VK_RETURN, 0, tabs.GetRenameEdit()->GetSafeHwnd()));
    EXPECT_EQ(Labels(), _T("First;Second;Gamma;Extra;"));
    auto renames = parent.Of(ORXM_ON_RENAME_TAB);
    ASSERT_EQ(renames.size(), 1u);
    // The message carries the tab's index at the time of confirming, 1, not where the rename
    // started.
    EXPECT_EQ(renames[0].wParam, 1u);

    // Removing the edited tab itself drops the edit; a later one leaves it alone.
    ASSERT_TRUE(tabs.StartRenameTab(2));
    // Tab 3 is after the edited tab 2, so the edit stays; removing tab 2 itself drops it.
    ASSERT_TRUE(tabs.RemoveTab(3));
    EXPECT_TRUE(tabs.IsRenaming());
    ASSERT_TRUE(tabs.RemoveTab(2));
    EXPECT_FALSE(tabs.IsRenaming());
}

TEST_F(TabWnd, AnEmptyNameKeepsTheEditAndEscapeDropsIt)
{
    Create(CORXTabWnd::STYLE_3D, 2);
    tabs.EnableInPlaceEdit(TRUE);
    ASSERT_TRUE(tabs.StartRenameTab(0));
    tabs.GetRenameEdit()->SetWindowText(_T(""));
    // An empty name is not accepted: the edit stays open and the parent hears nothing.
    Translate(WM_KEYDOWN, VK_RETURN);
    EXPECT_TRUE(tabs.IsRenaming());
    EXPECT_TRUE(parent.Of(ORXM_ON_RENAME_TAB).empty());

    tabs.GetRenameEdit()->SetWindowText(_T("Dropped"));
    // Other keys belong to the edit.
    EXPECT_FALSE(Translate(WM_KEYDOWN, 'A'));
    // Escape is consumed and closes the edit without changing the label.
    EXPECT_TRUE(Translate(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_FALSE(tabs.IsRenaming());
    EXPECT_EQ(Labels(), _T("Alpha;Beta;"));
}

TEST_F(TabWnd, OutsideTheEditAMoveIsSwallowedAndAClickCommits)
{
    Create(CORXTabWnd::STYLE_3D, 2);
    tabs.EnableInPlaceEdit(TRUE);
    ASSERT_TRUE(tabs.StartRenameTab(1));
    tabs.GetRenameEdit()->SetWindowText(_T("Clicked"));
    // (5, 5) is near the top left of the tab window, away from the edit, which sits over tab 1 in
    // the bottom strip.
    const LPARAM lOutside = MAKELPARAM(5, 5);
    // A move outside is consumed while renaming and leaves the edit open; a click outside confirms
    // the text.
    EXPECT_TRUE(Translate(WM_MOUSEMOVE, 0, lOutside));
    EXPECT_TRUE(tabs.IsRenaming());
    EXPECT_TRUE(Translate(WM_LBUTTONDOWN, MK_LBUTTON, lOutside));
    EXPECT_FALSE(tabs.IsRenaming());
    EXPECT_EQ(Labels(), _T("Alpha;Clicked;"));
}

TEST_F(TabWnd, CtrlPageKeysCycleThroughVisibleTabsAndWrap)
{
    Create(CORXTabWnd::STYLE_3D, 4);
    // With tab 1 hidden, Ctrl+Page Down from 0 skips to 2.
    tabs.HideTab(1);
    EXPECT_TRUE(CtrlKey(VK_NEXT));
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    tabs.SetActiveTab(3);
    parent.sent.clear();
    // From the last tab it wraps to 0, and the parent hears the new tab, 0, and the old, 3.
    EXPECT_TRUE(CtrlKey(VK_NEXT));
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    ASSERT_EQ(parent.sent.size(), 1u);
    EXPECT_EQ(parent.sent[0].wParam, 0u);
    EXPECT_EQ(parent.sent[0].lParam, 3);
    // Ctrl+Page Up from 0 wraps back to the last tab.
    EXPECT_TRUE(CtrlKey(VK_PRIOR));
    EXPECT_EQ(tabs.GetActiveTab(), 3);
    // Without Ctrl the key is not the tab window's.
    EXPECT_FALSE(Translate(WM_KEYDOWN, VK_NEXT));
    EXPECT_EQ(tabs.GetActiveTab(), 3);
}

TEST_F(TabWnd, TheSharedScrollBarAndItsSplitterStayInTheStrip)
{
    Create(CORXTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, 3, 500);
    ASSERT_NE(tabs.SharedBar(), (HWND)NULL);
    CRect rectSplitter = tabs.Splitter();
    ASSERT_FALSE(rectSplitter.IsRectEmpty());
    EXPECT_EQ(rectSplitter.Width(), 5);
    EXPECT_EQ(tabs.GetTabsArea().right, rectSplitter.left);

    // The splitter dragged far past the left end: the bar takes the room there is and no more.
    Mouse(WM_LBUTTONDOWN, rectSplitter.CenterPoint());
    // Dragged to -300: the splitter stops at the strip's left edge and the strip width never goes
    // below zero.
    Mouse(WM_MOUSEMOVE, CPoint(-300, rectSplitter.CenterPoint().y));
    Mouse(WM_LBUTTONUP, CPoint(-300, rectSplitter.CenterPoint().y));
    EXPECT_GE(tabs.Splitter().left, tabs.GetTabsArea().left);
    EXPECT_GE(tabs.GetTabsArea().Width(), 0);
    // And far to the right: never below its least width.
    rectSplitter = tabs.Splitter();
    Mouse(WM_LBUTTONDOWN, rectSplitter.CenterPoint());
    Mouse(WM_MOUSEMOVE, CPoint(2000, rectSplitter.CenterPoint().y));
    Mouse(WM_LBUTTONUP, CPoint(2000, rectSplitter.CenterPoint().y));
    // Dragged to 2000: the bar shrinks only to twice the system scroll-arrow width.
    EXPECT_EQ(tabs.SharedBarWidth(), 2 * ::GetSystemMetrics(SM_CXHSCROLL));

    // Too narrow a window has no bar and no splitter.
    tabs.SetWindowPos(NULL, 0, 0, 60, 200, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_TRUE(tabs.Splitter().IsRectEmpty());
    EXPECT_EQ(tabs.SharedBarWidth(), 0);
}

TEST_F(TabWnd, TheSplitterShowsTheLibrarysSplitCursor)
{
    Create(CORXTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, 3, 500);
    const CRect rectSplitter = tabs.Splitter();
    ASSERT_FALSE(rectSplitter.IsRectEmpty());
    // The cursor loaded from the resources is both the one loaded and the one shown over the
    // splitter, and the tab window reports the message handled.
    const CCursorShown shown = CursorShownAt(tabs, rectSplitter.CenterPoint(), globalData.m_hcurStretch);
    const HCURSOR hLibrary = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(30980));
    ASSERT_NE((HCURSOR)NULL, hLibrary);
    EXPECT_TRUE(shown.bHandled);
    EXPECT_EQ(hLibrary, shown.hLoaded);
    EXPECT_EQ(hLibrary, shown.hShown);
}

TEST_F(TabWnd, TheSharedScrollBarScrollsTheActiveWindowAndTellsTheParent)
{
    Create(CORXTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, 1, 500);
    CListBox wide;
    ASSERT_TRUE(wide.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 10, 10),
                            &tabs, 7));
    wide.AddString(_T("A row far wider than the window that shows it"));
    // A horizontal extent of 2000, far past the list's width, gives it something to scroll.
    wide.SetHorizontalExtent(2000);
    tabs.AddTab(&wide, _T("Wide"));
    tabs.SetActiveTab(1);
    ASSERT_TRUE(::IsWindowEnabled(tabs.SharedBar()));
    // The window's own bar gives way to the shared one.
    EXPECT_EQ(wide.GetStyle() & WS_HSCROLL, 0u);

    // A page to the right on the shared bar moves the list, and the bar shows the list's new
    // position. The parent hears the scroll once, with the code in the low word.
    tabs.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), (LPARAM)tabs.SharedBar());
    const int nPos = ::GetScrollPos(wide.GetSafeHwnd(), SB_HORZ);
    EXPECT_GT(nPos, 0);
    EXPECT_EQ(::GetScrollPos(tabs.SharedBar(), SB_CTL), nPos);
    auto scrolls = parent.Of(ORXM_ON_HSCROLL);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(LOWORD(scrolls[0].wParam), SB_PAGERIGHT);

    // A window with nothing to scroll leaves the bar off.
    tabs.SetActiveTab(0);
    EXPECT_FALSE(::IsWindowEnabled(tabs.SharedBar()));
    // The list goes with its tab, before its object does.
    tabs.RemoveTab(1);
}

TEST_F(TabWnd, ColouredTabsScrollByWholeTabsAndOverlap)
{
    Create(CORXTabWnd::STYLE_3D_COLORED, 10, 250);
    CRect r0, r1;
    tabs.GetTabRect(0, r0);
    tabs.GetTabRect(1, r1);
    // Coloured tabs overlap: the second starts before the first ends.
    EXPECT_LT(r1.left, r0.right);
    EXPECT_FALSE(::IsWindowEnabled(tabs.ButtonLeft()));
    ASSERT_TRUE(::IsWindowEnabled(tabs.ButtonRight()));

    // One click on the right skips one whole tab, so tab 1 becomes the first shown.
    tabs.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)tabs.ButtonRight());
    EXPECT_EQ(tabs.GetFirstVisibleTab(), 1);
    // Whole tabs: the one before the first shown starts left of the strip, the first shown inside it
    // (a pixel in for every tab skipped, as each tab also keeps a pixel's gap).
    CRect rect;
    tabs.GetTabRect(0, rect);
    EXPECT_LT(rect.left, tabs.GetTabsArea().left);
    tabs.GetTabRect(1, rect);
    // One tab skipped puts the first tab shown one pixel inside the strip.
    EXPECT_EQ(rect.left, tabs.GetTabsArea().left + 1);
    tabs.SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)tabs.ButtonLeft());
    EXPECT_EQ(tabs.GetFirstVisibleTab(), 0);
    EXPECT_EQ(tabs.GetScrollOffset(), 0);

    // The last tab activated: whole tabs are skipped until it ends inside the strip.
    tabs.SetActiveTab(9);
    tabs.GetTabRect(9, rect);
    EXPECT_LE(rect.right, tabs.GetTabsArea().right);
    const int iFirst = tabs.GetFirstVisibleTab();
    EXPECT_GT(iFirst, 0);
    CRect rectFirst;
    tabs.GetTabRect(iFirst, rectFirst);
    // Activating the last tab skips whole tabs until it ends inside the strip. The first tab shown
    // then starts one pixel in for each tab skipped.
    EXPECT_EQ(rectFirst.left, tabs.GetTabsArea().left + iFirst);
}

TEST_F(TabWnd, TabImagesRaiseTheStripAndStayTheCallers)
{
    // One 24 by 24 image, so the strip's height can be checked against it.
    HIMAGELIST hImages = ImageList_Create(24, 24, ILC_COLOR24, 1, 0);
    HBITMAP hbmp = ::CreateBitmap(24, 24, 1, 32, NULL);
    ImageList_Add(hImages, hbmp, NULL);
    ::DeleteObject(hbmp);
    {
        Create(CORXTabWnd::STYLE_3D, 2);
        EXPECT_TRUE(tabs.SetTabImages(hImages));
        // Setting images raises the strip to at least the image height plus a margin above and
        // below. NULL is refused.
        EXPECT_GE(tabs.GetTabsHeight(), 24 + 2 * CORXTabWnd::TAB_TEXT_MARGIN);
        EXPECT_EQ(tabs.GetTabsArea().Height(), tabs.GetTabsHeight());
        EXPECT_FALSE(tabs.SetTabImages(NULL));
        tabs.DestroyWindow();
    }
    // Never created, yet it takes the list; deleting it leaves the image, so the list is still the
    // caller's.
    CTestTabWnd* pGone = new CTestTabWnd;
    pGone->SetTabImages(hImages);
    delete pGone;
    EXPECT_EQ(ImageList_GetImageCount(hImages), 1);

    CTestTabWnd flat;
    ASSERT_TRUE(flat.Create(CORXTabWnd::STYLE_FLAT, CRect(0, 0, 200, 100), &parent, 101));
    // The flat style refuses images.
    EXPECT_FALSE(flat.SetTabImages(hImages));
    ImageList_Destroy(hImages);

    // A list without images yet is a list all the same: its image size raises the strip.
    HIMAGELIST hEmpty = ImageList_Create(20, 30, ILC_COLOR24, 0, 1);
    Create(CORXTabWnd::STYLE_3D, 2);
    // An empty list still sets the size: 30 pixels high raises the strip to at least 30 plus two
    // margins.
    EXPECT_TRUE(tabs.SetTabImages(hEmpty));
    EXPECT_GE(tabs.GetTabsHeight(), 30 + 2 * CORXTabWnd::TAB_TEXT_MARGIN);
    tabs.DestroyWindow();
    ImageList_Destroy(hEmpty);
}
