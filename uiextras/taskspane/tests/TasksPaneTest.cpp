// The tasks pane: its history of pages, the scrolling and animation arithmetic, the navigation
// row's places, and the pane itself in a hidden frame: creation, layout, scrolling, clicks on
// tasks and captions, and the navigation commands.
#include <gtest/gtest.h>

#include <afxpriv.h>

#include <vector>

#include "ORXTasksPane.h"
#include "ORXVisualManager.h"
#include "ORXVisualManagerXP.h"
#include "ORXWinXPVisualManager.h"
#include "TestDrawing.h"
#include "TestSupport.h"
#include "TestWindows.h"

namespace
{
/////////////////////////////////////////////////////////////////////////////
// History

TEST(TasksHistory, KeepsBrowserOrder)
{
    // A history of at most five entries; Reset starts it with the single page 0, so its size is 1
    // before any Add.
    CORXTasksHistory history(5);
    history.Reset(0);
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_FALSE(history.Add(0)) << "the current page again changes nothing";
    EXPECT_EQ(1, history.GetSize());

    // Each Add of a new page moves the position onto it, so after pages 1 and 2 the list is [0, 1,
    // 2] at position 2, with nothing ahead.
    EXPECT_TRUE(history.Add(1));
    EXPECT_TRUE(history.Add(2));
    EXPECT_EQ(2, history.GetCurrent());
    EXPECT_TRUE(history.CanGoBack());
    EXPECT_FALSE(history.CanGoForward());

    // From position 2 two Backs reach position 0; a third Back returns FALSE and leaves the
    // position where it is.
    EXPECT_TRUE(history.Back());
    EXPECT_TRUE(history.Back());
    EXPECT_FALSE(history.Back()) << "Back stops at the first entry";
    EXPECT_EQ(0, history.GetCurrent());
    EXPECT_TRUE(history.CanGoForward());
    EXPECT_TRUE(history.Forward());
    EXPECT_EQ(1, history.GetCurrent());

    // A new page from the middle drops what lay ahead.
    EXPECT_TRUE(history.Add(3));
    // Worked case: the list was [0, 1, 2] at position 1, so Add(3) drops page 2 and appends 3,
    // giving [0, 1, 3] with nothing left ahead.
    EXPECT_EQ(3, history.GetSize());
    EXPECT_EQ(0, history.GetAt(0));
    EXPECT_EQ(1, history.GetAt(1));
    EXPECT_EQ(3, history.GetAt(2));
    EXPECT_FALSE(history.CanGoForward());
}

TEST(TasksHistory, FullHistoryDropsTheOldest)
{
    // With room for three, adding a fourth page to [0, 1, 2] drops 0 from the front, so the list
    // becomes [1, 2, 3] and the position, 2, still points at the newest entry.
    CORXTasksHistory history(3);
    history.Reset(0);
    history.Add(1);
    history.Add(2);
    EXPECT_TRUE(history.Add(3));
    ASSERT_EQ(3, history.GetSize());
    EXPECT_EQ(1, history.GetAt(0));
    EXPECT_EQ(3, history.GetCurrent());
    EXPECT_EQ(2, history.GetPosition());
}

TEST(TasksHistory, AlwaysKeepsOnePage)
{
    // A maximum of zero, a negative one and one all come out as one, so each Add replaces the only
    // entry and Back has nowhere to go.
    for (int nMax : {0, -4, 1})
    {
        CORXTasksHistory history(nMax);
        EXPECT_EQ(1, history.GetMaxLength()) << nMax;
        history.Reset(0);
        EXPECT_TRUE(history.Add(1)) << nMax;
        EXPECT_TRUE(history.Add(2)) << nMax;
        EXPECT_EQ(1, history.GetSize()) << nMax;
        EXPECT_EQ(2, history.GetCurrent()) << nMax;
        EXPECT_FALSE(history.CanGoBack()) << nMax;
    }
    // Shrinking keeps the current page and those before it.
    CORXTasksHistory history(10);
    history.Reset(0);
    for (int i = 1; i <= 5; i++)
        history.Add(i);
    // After five Adds the list is [0 .. 5] at position 5; Back moves to 4, and shrinking to one
    // entry drops both the page ahead and the older ones, leaving only 4.
    history.Back();
    history.SetMaxLength(0);
    EXPECT_EQ(1, history.GetSize());
    EXPECT_EQ(4, history.GetCurrent());
}

/////////////////////////////////////////////////////////////////////////////
// Arithmetic

TEST(TasksScroll, CountsRowsAndClampsNeverBelowZero)
{
    // Each case gives the content height, the visible area and the row height, then the expected
    // last row index and the whole rows a page shows.
    struct
    {
        int nContent, nArea, nRow;
        int nTotal, nPage;
    } cases[] = {
        {100, 200, 16, 0, 12},                        // all fits: no range
        {400, 200, 16, 24, 12},                       // 25 rows, the last is row 24
        {401, 200, 16, 25, 12}, {400, 10, 16, 24, 1}, // a page shows at least one row
        {400, 0, 0, 399, 1},                          // a row is at least a pixel
        {-5, -5, 16, 0, 1},
    };
    // Worked cases: 400 pixels in 16-pixel rows is 25 rows, numbered 0 to 24, while 401 needs a
    // 26th, partial row, so the last is 25; a 200-pixel area holds 12 whole rows of 16, and a
    // 10-pixel one is raised from 0 to 1; a row height of 0 counts as 1 pixel, so 400 pixels make
    // rows 0 to 399.
    for (const auto& c : cases)
    {
        int nTotal = -1, nPage = -1;
        CORXTasksScroll::CountRows(c.nContent, c.nArea, c.nRow, nTotal, nPage);
        EXPECT_EQ(c.nTotal, nTotal) << c.nContent << " in " << c.nArea;
        EXPECT_EQ(c.nPage, nPage) << c.nContent << " in " << c.nArea;
    }
    // Clamp keeps the position between 0 and total minus page plus one: with 24 and 12 the highest
    // is 13, so 100 comes down to 13 and 5 stays.
    EXPECT_EQ(13, CORXTasksScroll::Clamp(100, 24, 12));
    EXPECT_EQ(5, CORXTasksScroll::Clamp(5, 24, 12));
    EXPECT_EQ(0, CORXTasksScroll::Clamp(-3, 24, 12));
    // When the page is longer than the range the upper bound, 3 - 12 + 1, is negative, and the
    // lower bound of zero wins.
    EXPECT_EQ(0, CORXTasksScroll::Clamp(7, 3, 12)) << "a page longer than the range";
    EXPECT_EQ(0, CORXTasksScroll::Clamp(7, 0, 1));
}

TEST(TasksAnimation, StepsRoundHalfUpAndAlwaysEnd)
{
    // The elapsed time is turned into a whole number of steps, rounded half up: 44 ms moves one
    // step of 20 (100 to 80), 45 ms two steps (100 to 60).
    EXPECT_EQ(80, CORXTasksAnimation::Step(100, 100, TRUE, 44, 20)) << "44 ms is one step";
    EXPECT_EQ(60, CORXTasksAnimation::Step(100, 100, TRUE, 45, 20)) << "45 ms is two steps";
    // Collapsing from 10 by steps of 20 would pass zero, so the result stops at 0; expanding from
    // 90 stops at the full 100.
    EXPECT_EQ(0, CORXTasksAnimation::Step(10, 100, TRUE, 300, 20));
    EXPECT_EQ(100, CORXTasksAnimation::Step(90, 100, FALSE, 300, 20));
    // A zero or negative step must still finish: the loop expects one pixel a tick, so 57 pixels
    // take exactly 57 ticks either way, and the 1000-tick cap only keeps a stuck Step from hanging
    // the test.
    for (BOOL bCollapsing : {TRUE, FALSE})
        for (int nStep : {0, -5})
        {
            int nShown = bCollapsing ? 57 : 0;
            int nTicks = 0;
            while (!CORXTasksAnimation::IsDone(nShown, 57, bCollapsing) && nTicks < 1000)
            {
                nShown = CORXTasksAnimation::Step(nShown, 57, bCollapsing, 0, nStep);
                nTicks++;
            }
            EXPECT_EQ(57, nTicks) << "a pixel a tick, step " << nStep;
        }
}

TEST(TasksNavigationRow, SizesAndTheMenuButtonsSpan)
{
    // With no usable requested size the button is the image plus 4 each way: 12 by 12 gives 16 by
    // 16, and 16 by 16 gives 20 by 20. A positive request is taken as it is; one with a
    // non-positive side, like (-1, 30), is dropped whole.
    EXPECT_EQ(CSize(16, 16), CORXTasksPane::NavButtonSize(CSize(12, 12), CSize(0, 0)));
    EXPECT_EQ(CSize(24, 22), CORXTasksPane::NavButtonSize(CSize(12, 12), CSize(24, 22)));
    EXPECT_EQ(CSize(20, 20), CORXTasksPane::NavButtonSize(CSize(16, 16), CSize(-1, 30)));

    CRect rectMenu(60, 2, 90, 22), rectClose(90, 2, 110, 22);
    // In a 200-pixel bar Close keeps its 20-pixel width and ends at 199, and the menu button
    // stretches from 60 up to Close's left edge at 179.
    CTasksPaneToolBar::WidenMenuButton(rectMenu, rectClose, 200);
    EXPECT_EQ(CRect(60, 2, 179, 22), rectMenu);
    EXPECT_EQ(CRect(179, 2, 199, 22), rectClose);
    // Narrow: three times the height at least, Close after it.
    rectMenu = CRect(60, 2, 90, 22);
    rectClose = CRect(90, 2, 110, 22);
    // The buttons are 20 high, so the menu button is at least 60 wide, from 60 to 120, and Close
    // follows from 120 to 140 even though that passes the 100-pixel bar.
    CTasksPaneToolBar::WidenMenuButton(rectMenu, rectClose, 100);
    EXPECT_EQ(CRect(60, 2, 120, 22), rectMenu);
    EXPECT_EQ(CRect(120, 2, 140, 22), rectClose);
}

/////////////////////////////////////////////////////////////////////////////
// The pane in a hidden frame

const UINT kFirstCmd = 41000;

// The pane under test, with a record of its page changes and a way to read back what it paints.
class CTestTasksPane : public CORXTasksPane
{
public:
    // Each pair is the previous and the new page index, in the order OnPageChanged was called.
    std::vector<std::pair<int, int>> changes;
    void OnPageChanged(int nPrev, int nNew) override { changes.push_back(std::make_pair(nPrev, nNew)); }
    // The pane as it paints itself, drawn into a bitmap.
    std::vector<COLORREF> Paint(const CRect& rect)
    {
        // The surface covers the whole client area so that DrawPane paints as it would on screen;
        // only the asked-for rectangle is read back, row by row from the top, so its pixel (x, y)
        // sits at index (y - top) * width + (x - left).
        CRect rectClient = Client();
        CTestSurface surface(rectClient.Width(), rectClient.Height(), TRUE);
        DrawPane(surface.DC());
        std::vector<COLORREF> pixels;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                pixels.push_back(surface.At(x, y));
        return pixels;
    }
    CRect Client() const
    {
        CRect rect;
        GetClientRect(rect);
        return rect;
    }
};

// Every test gets a new hidden frame; the pane is a member that each test creates through
// CreatePane.
class TasksPaneTest : public ::testing::Test
{
protected:
    CRecordingFrame* m_pFrame = NULL;
    CTestTasksPane m_pane;

    void SetUp() override
    {
        // The frame is created without WS_VISIBLE and never shown; one test checks that it stays
        // hidden.
        m_pFrame = new CRecordingFrame;
        // The tasks' commands are recorded; the others take the frame's way.
        m_pFrame->m_recordOnly = [](UINT nID) { return nID >= kFirstCmd && nID < kFirstCmd + 100; };
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Tasks test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    }
    void TearDown() override
    {
        // The pane goes before its parent frame; the check covers tests whose CreatePane failed or
        // never ran.
        if (m_pane.GetSafeHwnd() != NULL)
            m_pane.DestroyWindow();
        m_pFrame->DestroyWindow();
        PumpPending();
    }
    BOOL CreatePane(int cx = 220, int cy = 300)
    {
        // CBRS_RIGHT docks the pane on the right, which puts its sizing edge on its left side, as
        // one test checks.
        if (!m_pane.Create(NULL, m_pFrame, CSize(cx, cy), 0xE811, WS_CHILD | WS_VISIBLE | CBRS_RIGHT))
            return FALSE;
        // The window is given the size cx by cy directly, so the layouts the tests measure depend
        // only on these arguments.
        m_pane.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    // The centre of a rectangle, packed as a mouse message's lParam.
    static LPARAM At(const CRect& rect) { return MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y); }
    // Press and release with no message pumped between them: the real pointer, wherever other
    // tests move it, cannot come in between.
    void Click(const CRect& rectDown, const CRect& rectUp)
    {
        m_pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(rectDown));
        m_pane.SendMessage(WM_LBUTTONUP, 0, At(rectUp));
        PumpPending();
    }
    BOOL IsDisabled(UINT uiCmd)
    {
        CTasksPaneToolBar& bar = m_pane.GetNavToolbar();
        // OnUpdateCmdUI is called directly so that the buttons' state follows the pane as it is
        // now; a command not on the bar gives index -1 and counts as enabled.
        bar.OnUpdateCmdUI(NULL, TRUE);
        const int i = bar.CommandToIndex(uiCmd);
        return i >= 0 && (bar.GetButtonStyle(i) & TBBS_DISABLED) != 0;
    }
};

TEST_F(TasksPaneTest, WithoutItsNavigationRowThePaneStillShowsItsTasks)
{
    m_pane.SetNavToolbarImages(4242); // no such bitmap: the row cannot be made
    ASSERT_TRUE(CreatePane());
    // A bitmap ID that loads nothing makes the row fail, and the checks below look for any child
    // it might have left behind.
    EXPECT_EQ(NULL, m_pane.GetNavToolbar().GetSafeHwnd()) << "no half-made row is left";
    EXPECT_EQ(NULL, ::GetDlgItem(m_pane.GetSafeHwnd(), 1)) << "nor a scroll bar";
    for (int id = 4; id <= 6; id++)
        EXPECT_EQ(NULL, ::GetDlgItem(m_pane.GetSafeHwnd(), id)) << "nor button " << id;

    // AddPage returns the new page's index, 1 after the default page 0; with no row the task area
    // still starts at the client top.
    EXPECT_EQ(1, m_pane.AddPage(_T("Second")));
    EXPECT_FALSE(m_pane.IsNavigationToolbarShown());
    EXPECT_EQ(m_pane.Client().top, m_pane.GetTaskArea().top);
    const int g = m_pane.AddGroup(_T("Clocks"));
    // Thirty tasks overflow the 300-pixel pane, so there is a range to scroll.
    for (int i = 0; i < 30; i++)
        m_pane.AddTask(g, _T("Task"), kFirstCmd + i);
    EXPECT_GT(m_pane.GetTotalRows(), 0);
    EXPECT_FALSE(m_pane.GetTask(g, 0)->m_rect.IsRectEmpty());
    // The task still runs its command, and the pane scrolls and paints.
    const CRect rectTask = m_pane.GetTask(g, 1)->m_rect;
    Click(rectTask, rectTask);
    ASSERT_EQ(1u, m_pFrame->m_commands.size());
    EXPECT_EQ(kFirstCmd + 1, m_pFrame->m_commands[0]);
    // SB_THUMBTRACK carries no position here, as the high word is zero; the line down after it
    // lands on position 1.
    m_pane.SendMessage(WM_VSCROLL, SB_THUMBTRACK);
    m_pane.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(1, m_pane.GetScrollPos());
    EXPECT_FALSE(m_pane.Paint(CRect(0, 0, 4, 4)).empty());
}

TEST_F(TasksPaneTest, IsAShortcutBarThatKeepsOnlyItsSizingEdge)
{
    ASSERT_TRUE(CreatePane());
    EXPECT_TRUE(m_pane.IsKindOf(RUNTIME_CLASS(CORXOutlookBar)));
    CString strText;
    m_pane.GetWindowText(strText);
    EXPECT_EQ(_T("Tasks Pane"), strText) << "the pane goes by its caption";
    EXPECT_FALSE(m_pane.AllowShowOnList());
    // The extent of 220 is the cx that CreatePane passed.
    EXPECT_EQ(220, m_pane.GetExtent()) << "the default width is the docked extent";

    // Docked right: the bar's 3-pixel edge on the left, the tasks beside it.
    const int g = m_pane.AddGroup(_T("Clocks"));
    for (int i = 0; i < 30; i++)
        m_pane.AddTask(g, _T("Task"), kFirstCmd + i);
    // Worked: the client's left plus the 3-pixel edge is where the task area starts, and it runs
    // to the client's right edge.
    EXPECT_EQ(m_pane.Client().left + 3, m_pane.GetTaskArea().left);
    EXPECT_EQ(m_pane.Client().right, m_pane.GetTaskArea().right);
    EXPECT_GT(m_pane.GetTotalRows(), 0);
    EXPECT_TRUE(m_pane.GetScrollUpRect().IsRectEmpty()) << "no scroll buttons of the bar";
    EXPECT_TRUE(m_pane.GetScrollDownRect().IsRectEmpty());
    // HitTest is the shortcut bar's own; on a task it finds none of its items and returns -1.
    EXPECT_EQ(-1, m_pane.HitTest(m_pane.GetTask(g, 0)->m_rect.CenterPoint()));

    // A drag on the edge sizes the pane; a press in the task area does not.
    m_pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 100));
    // The (WORD)(short) casts pack a negative x into the low word, as the system does for points
    // left of the window.
    m_pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((WORD)(short)-40, 100));
    m_pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM((WORD)(short)-40, 100));
    EXPECT_EQ(220, m_pane.GetExtent());
    const int nRight = m_pane.Client().right;
    m_pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 100));
    EXPECT_EQ(m_pane.GetSafeHwnd(), ::GetCapture());
    m_pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((WORD)(short)-40, 100));
    m_pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM((WORD)(short)-40, 100));
    EXPECT_EQ(nRight + 40, m_pane.GetExtent());
    EXPECT_NE(m_pane.GetSafeHwnd(), ::GetCapture());
    // Neither press, at x = 1 or x = 20, ran a task's command.
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

TEST_F(TasksPaneTest, OnePageHidesTheRowAndASecondShowsIt)
{
    ASSERT_TRUE(CreatePane());
    // The pane's caption doubles as the name of its first page.
    EXPECT_EQ(_T("Tasks Pane"), m_pane.GetCaption());
    EXPECT_EQ(1, m_pane.GetPageCount());
    EXPECT_EQ(_T("Tasks Pane"), m_pane.GetPageName(0));
    EXPECT_FALSE(m_pane.IsNavigationToolbarShown());
    EXPECT_EQ(m_pane.Client().top, m_pane.GetTaskArea().top);

    EXPECT_EQ(1, m_pane.AddPage(_T("Second")));
    EXPECT_TRUE(m_pane.IsNavigationToolbarShown());
    CRect rectRow;
    // GetWindowRect gives screen coordinates, but only the row's height is used, which is the same
    // either way.
    m_pane.GetNavToolbar().GetWindowRect(rectRow);
    EXPECT_GT(rectRow.Height(), 0);
    EXPECT_EQ(m_pane.Client().top + rectRow.Height(), m_pane.GetTaskArea().top);
    EXPECT_EQ(m_pane.Client().bottom, m_pane.GetTaskArea().bottom);

    // Turning the row off hides it although two pages exist, and the task area takes its height
    // back.
    m_pane.EnableNavigationToolbar(FALSE);
    EXPECT_EQ(m_pane.Client().top, m_pane.GetTaskArea().top);
    EXPECT_FALSE(m_pane.GetNavToolbar().GetStyle() & WS_VISIBLE);
}

TEST_F(TasksPaneTest, IdleTimeCarriesOutADelayedShowOrHideOfTheRowInAHiddenFrame)
{
    ASSERT_TRUE(CreatePane());
    m_pane.AddPage(_T("Second"));
    CTasksPaneToolBar& row = m_pane.GetNavToolbar();
    ASSERT_TRUE(row.GetStyle() & WS_VISIBLE);
    ASSERT_FALSE(m_pFrame->IsWindowVisible());

    // DelayShow only records the wish; the WM_IDLEUPDATECMDUI message applies it, and the test
    // checks that it does so though the frame is hidden.
    row.DelayShow(FALSE);
    row.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(row.GetStyle() & WS_VISIBLE) << "hidden at once, though the frame is hidden";
    row.DelayShow(TRUE);
    row.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(row.GetStyle() & WS_VISIBLE);
    row.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(row.GetStyle() & WS_VISIBLE) << "nothing is pending any more";
}

TEST_F(TasksPaneTest, NavigatesThroughItsHistory)
{
    ASSERT_TRUE(CreatePane());
    // Three pages exist but only page 0 has been shown, so the history holds one entry and both
    // Back and Forward are off.
    m_pane.AddPage(_T("Alarms"));
    m_pane.AddPage(_T("Zones"));
    EXPECT_TRUE(IsDisabled(CORXTasksPane::idBack));
    EXPECT_TRUE(IsDisabled(CORXTasksPane::idForward));

    m_pane.ShowPage(1);
    m_pane.ShowPage(2);
    m_pane.ShowPage(2);
    EXPECT_EQ(3, m_pane.GetHistory().GetSize()) << "showing the current page again records nothing";
    EXPECT_FALSE(IsDisabled(CORXTasksPane::idBack));
    EXPECT_TRUE(IsDisabled(CORXTasksPane::idForward));

    m_pane.SendMessage(WM_COMMAND, CORXTasksPane::idBack);
    EXPECT_EQ(1, m_pane.GetActivePage());
    // Two Backs walk the history [0, 1, 2] down to page 0, where Back turns off.
    m_pane.SendMessage(WM_COMMAND, CORXTasksPane::idBack);
    EXPECT_EQ(0, m_pane.GetActivePage());
    EXPECT_TRUE(IsDisabled(CORXTasksPane::idBack));
    // A Back at the first entry changes nothing and adds no OnPageChanged call.
    m_pane.SendMessage(WM_COMMAND, CORXTasksPane::idBack);
    EXPECT_EQ(0, m_pane.GetActivePage());
    m_pane.SendMessage(WM_COMMAND, CORXTasksPane::idForward);
    EXPECT_EQ(1, m_pane.GetActivePage());
    EXPECT_FALSE(IsDisabled(CORXTasksPane::idForward));
    // Worked: the history is [0, 1, 2] at position 1, so Home drops page 2 and appends page 0,
    // giving [0, 1, 0] of size 3 with nothing ahead.
    m_pane.SendMessage(WM_COMMAND, CORXTasksPane::idHome);
    EXPECT_EQ(0, m_pane.GetActivePage());
    EXPECT_EQ(3, m_pane.GetHistory().GetSize()) << "Home is a new entry after the current one";
    EXPECT_TRUE(IsDisabled(CORXTasksPane::idForward));

    // Each pair is (from, to): ShowPage 0 to 1 and 1 to 2, two Backs 2 to 1 and 1 to 0, none for
    // the refused Back, Forward 0 to 1, then Home 1 to 0.
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(expected, m_pane.changes);
    // An index past the last page leaves the active page as it was.
    m_pane.ShowPage(7);
    EXPECT_EQ(0, m_pane.GetActivePage()) << "no such page";

    // The menu button carries the page's name.
    CTasksPaneToolBar& bar = m_pane.GetNavToolbar();
    m_pane.ShowPage(2);
    CString strMenu;
    // The menu button is found among the row's buttons by its runtime class; its tooltip is a
    // fixed text, not the page's name.
    for (int i = 0; i < bar.GetCount(); i++)
        if (bar.GetButton(i)->IsKindOf(RUNTIME_CLASS(CTasksPaneMenuButton)))
        {
            strMenu = bar.GetButton(i)->m_strText;
            CString strTip;
            EXPECT_TRUE(bar.GetButtonToolTipText(bar.GetButton(i), strTip));
            EXPECT_EQ(_T("Other Task Panes"), strTip);
        }
    EXPECT_EQ(_T("Zones"), strMenu);

    // Its menu: one item a page, each with the same command; the pop-up opens right-aligned and
    // sends its command to the pane.
    CTasksPaneMenuButton button(&m_pane);
    HMENU hMenu = button.CreateMenu();
    ASSERT_TRUE(hMenu != NULL);
    ASSERT_EQ(3, ::GetMenuItemCount(hMenu));
    char szText[64];
    ::GetMenuStringA(hMenu, 1, szText, sizeof(szText), MF_BYPOSITION);
    EXPECT_STREQ("Alarms", szText);
    EXPECT_EQ((UINT)CORXTasksPane::idOtherPanes, ::GetMenuItemID(hMenu, 2));
    ::DestroyMenu(hMenu);
    // The caller owns the pop-up the button creates, so it is deleted here.
    CORXPopupMenu* pPopup = button.CreatePopupMenu();
    EXPECT_TRUE(pPopup->IsRightAlign());
    EXPECT_EQ(&m_pane, pPopup->GetMessageWnd());
    delete pPopup;

    m_pane.SendMessage(WM_COMMAND, CORXTasksPane::idClose);
    EXPECT_FALSE(m_pane.GetStyle() & WS_VISIBLE) << "Close hides the pane";
}

TEST_F(TasksPaneTest, LaysOutGroupsWithTheLooksMetrics)
{
    ASSERT_TRUE(CreatePane());
    const int g0 = m_pane.AddGroup(_T("Clocks"));
    m_pane.AddTask(g0, _T("Add"), kFirstCmd);
    m_pane.AddTask(g0, _T("Remove"), kFirstCmd + 1);
    // A group with an empty caption, which should take no caption row.
    const int gNoCaption = m_pane.AddGroup(_T(""));
    m_pane.AddLabel(gNoCaption, _T("Plain"));
    // Page 3 and group 9 do not exist, and both calls return -1.
    EXPECT_EQ(-1, m_pane.AddGroup(3, _T("No such page")));
    EXPECT_EQ(-1, m_pane.AddTask(9, _T("No such group"), kFirstCmd));

    // The base look: margins 12, caption at least 25, task indent 12, task spacing 4, group
    // spacing 15.
    const CRect rectArea = m_pane.GetTaskArea();
    const CORXTasksGroup* pGroup = m_pane.GetTaskGroup(g0);
    EXPECT_EQ(rectArea.left + 12, pGroup->m_rect.left);
    EXPECT_EQ(rectArea.top + 12, pGroup->m_rect.top);
    EXPECT_EQ(rectArea.right - 12, pGroup->m_rect.right);
    EXPECT_GE(pGroup->m_rect.Height(), 25);
    const CORXTask* pAdd = m_pane.GetTask(g0, 0);
    const CORXTask* pRemove = m_pane.GetTask(g0, 1);
    EXPECT_EQ(pGroup->m_rect.bottom + 4, pAdd->m_rect.top);
    EXPECT_EQ(pGroup->m_rect.left + 12, pAdd->m_rect.left);
    EXPECT_EQ(pAdd->m_rect.bottom + 4, pRemove->m_rect.top);
    // m_rect is the group's caption; m_rectGroup is the area below it holding the tasks, ending 4
    // pixels under the last one.
    EXPECT_EQ(pRemove->m_rect.bottom + 4, pGroup->m_rectGroup.bottom);
    const CORXTasksGroup* pPlain = m_pane.GetTaskGroup(gNoCaption);
    EXPECT_EQ(0, pPlain->m_rect.Height()) << "an empty caption takes no room";
    EXPECT_EQ(pGroup->m_rectGroup.bottom + 15, pPlain->m_rect.top);

    // The pane's own metric wins over the look's.
    m_pane.m_nTasksHorzOffset = 30;
    m_pane.LayOutPage();
    EXPECT_EQ(pGroup->m_rect.left + 30, pAdd->m_rect.left);

    // Hit tests: only inside the task area; captions only when groups collapse.
    EXPECT_EQ(pAdd, m_pane.TaskFromPoint(pAdd->m_rect.CenterPoint()));
    EXPECT_EQ(pGroup, m_pane.GroupCaptionFromPoint(pGroup->m_rect.CenterPoint()));
    EXPECT_EQ(NULL, m_pane.TaskFromPoint(CPoint(-5, -5)));
    // With collapsing turned off, the same point hits no caption.
    m_pane.EnableGroupCollapse(FALSE);
    EXPECT_EQ(NULL, m_pane.GroupCaptionFromPoint(pGroup->m_rect.CenterPoint()));
}

TEST_F(TasksPaneTest, PlacesBottomGroupsAndHostedWindows)
{
    ASSERT_TRUE(CreatePane());
    // A second page lets ShowPage(1) later move away from the page that hosts the window.
    m_pane.AddPage(_T("Other"));
    const int g = m_pane.AddGroup(_T("Clocks"));
    CStatic wndHosted;
    // The window is created without WS_VISIBLE; the check below shows the pane makes it visible.
    ASSERT_TRUE(wndHosted.Create(_T("hosted"), WS_CHILD, CRect(0, 0, 10, 10), &m_pane, 77));
    // AddWindow returns the new task's index; 40 is the height that task is given.
    const int t = m_pane.AddWindow(g, wndHosted.GetSafeHwnd(), 40);
    EXPECT_EQ(-1, m_pane.AddWindow(g, NULL, 40));
    // The third argument TRUE makes this a group kept at the bottom of page 0.
    const int gBottom = m_pane.AddGroup(0, _T("Details"), TRUE);
    m_pane.AddLabel(gBottom, _T("Local time"));

    // The hosted window takes its task's place, the task's height and the width less the indents.
    const CRect rectTask = m_pane.GetTask(g, t)->m_rect;
    EXPECT_EQ(40, rectTask.Height());
    CRect rectWnd;
    wndHosted.GetWindowRect(rectWnd);
    // ScreenToClient puts the window's rectangle in the pane's client coordinates, where the
    // task's rectangle is kept.
    m_pane.ScreenToClient(rectWnd);
    EXPECT_EQ(rectTask, rectWnd);
    EXPECT_TRUE(wndHosted.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(NULL, m_pane.TaskFromPoint(rectTask.CenterPoint())) << "a hosted window is no link";

    // The last group stays at the bottom of the task area, less the margin.
    const CORXTasksGroup* pBottom = m_pane.GetTaskGroup(gBottom);
    EXPECT_EQ(m_pane.GetTaskArea().bottom - 12, pBottom->m_rectGroup.bottom);
    // The bottom group is pushed down further than the usual 15-pixel spacing after the group
    // above it.
    EXPECT_GT(pBottom->m_rect.top, m_pane.GetTaskGroup(g)->m_rectGroup.bottom + 15);

    // Hidden, the window keeps its room: only hidden lines of text give theirs up.
    const CRect rectBottomGroup = pBottom->m_rectGroup;
    m_pane.ShowTask(g, t, FALSE);
    EXPECT_FALSE(wndHosted.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(rectTask, m_pane.GetTask(g, t)->m_rect);
    EXPECT_EQ(rectBottomGroup, pBottom->m_rectGroup);
    m_pane.ShowTask(g, t, TRUE);
    EXPECT_TRUE(wndHosted.GetStyle() & WS_VISIBLE);

    // Collapsed, or on a page not shown, the hosted window hides.
    m_pane.CollapseGroup(g, TRUE);
    EXPECT_FALSE(wndHosted.GetStyle() & WS_VISIBLE);
    m_pane.CollapseGroup(g, FALSE);
    EXPECT_TRUE(wndHosted.GetStyle() & WS_VISIBLE);
    // Showing page 1 hides the window of page 0, and Back to page 0 shows it again.
    m_pane.ShowPage(1);
    EXPECT_FALSE(wndHosted.GetStyle() & WS_VISIBLE);
    m_pane.SendMessage(WM_COMMAND, CORXTasksPane::idBack);
    EXPECT_TRUE(wndHosted.GetStyle() & WS_VISIBLE);
}

TEST_F(TasksPaneTest, TakesAFontForItsText)
{
    ASSERT_TRUE(CreatePane());
    // With no font set, the pane answers WM_GETFONT with the stock GUI font.
    EXPECT_EQ((LRESULT)::GetStockObject(DEFAULT_GUI_FONT), m_pane.SendMessage(WM_GETFONT));
    const int g = m_pane.AddGroup(_T("Clocks"));
    m_pane.AddTask(g, _T("Add"), kFirstCmd);
    const int nSmall = m_pane.GetTask(g, 0)->m_rect.Height();
    CFont font;
    // CreatePointFont takes tenths of a point, so 240 is a 24-point font, clearly taller than the
    // default.
    ASSERT_TRUE(font.CreatePointFont(240, _T("Arial")));
    m_pane.SendMessage(WM_SETFONT, (WPARAM)font.GetSafeHandle(), TRUE);
    EXPECT_EQ((LRESULT)font.GetSafeHandle(), m_pane.SendMessage(WM_GETFONT));
    EXPECT_GT(m_pane.GetTask(g, 0)->m_rect.Height(), nSmall);
    EXPECT_EQ(m_pane.GetTaskRowHeight(), m_pane.GetTask(g, 0)->m_rect.Height());
    // A null font returns the pane to its default font, and the task to its first height.
    m_pane.SendMessage(WM_SETFONT, 0, FALSE);
    EXPECT_EQ(nSmall, m_pane.GetTask(g, 0)->m_rect.Height());
}

TEST_F(TasksPaneTest, EveryLookDrawsTheHotTaskOtherwise)
{
    ASSERT_TRUE(CreatePane());
    const int g = m_pane.AddGroup(_T("Clocks"));
    m_pane.AddTask(g, _T("Add a clock"), kFirstCmd);
    m_pane.AddLabel(g, _T("Plain label"));
    for (CRuntimeClass* pLook : {RUNTIME_CLASS(CORXVisualManager), RUNTIME_CLASS(CORXVisualManagerXP),
                                 RUNTIME_CLASS(CORXWinXPVisualManager)})
    {
        // Each pass drops the current look and names the class to use, so the layout and painting
        // below use that look.
        CORXVisualManager::DestroyInstance();
        CORXVisualManager::SetDefaultManager(pLook);
        m_pane.LayOutPage();
        // Each look has its own margins.
        const CRect rectTask = m_pane.GetTask(g, 0)->m_rect;
        const CRect rectLabel = m_pane.GetTask(g, 1)->m_rect;
        // The cold pictures of the task and the label are taken before any mouse move makes
        // something hot.
        const std::vector<COLORREF> taskCold = m_pane.Paint(rectTask);
        const std::vector<COLORREF> labelCold = m_pane.Paint(rectLabel);
        // Hot, and let go at once, so that the real pointer cannot come in between.
        m_pane.SendMessage(WM_MOUSEMOVE, 0, At(rectTask));
        EXPECT_EQ(m_pane.GetTask(g, 0), m_pane.GetHotTask()) << pLook->m_lpszClassName;
        EXPECT_NE(taskCold, m_pane.Paint(rectTask)) << pLook->m_lpszClassName;
        m_pane.SendMessage(WM_MOUSEMOVE, 0, At(rectLabel));
        EXPECT_EQ(NULL, m_pane.GetHotTask()) << "a label is never hot";
        EXPECT_EQ(taskCold, m_pane.Paint(rectTask)) << pLook->m_lpszClassName;
        EXPECT_EQ(labelCold, m_pane.Paint(rectLabel)) << pLook->m_lpszClassName;
        // WM_CANCELMODE ends the hover and gives up any capture, so each look starts with nothing
        // hot.
        m_pane.SendMessage(WM_CANCELMODE);
        EXPECT_NE(m_pane.GetSafeHwnd(), ::GetCapture());
    }
    // The base look is put back so that later tests do not inherit the last one tried.
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CORXVisualManager));
}

TEST_F(TasksPaneTest, ScrollRangeFollowsTheContent)
{
    // A pane only 160 high, so that twenty tasks overflow it.
    ASSERT_TRUE(CreatePane(200, 160));
    EXPECT_EQ(0, m_pane.GetTotalRows()) << "nothing to scroll in an empty pane";
    const int g = m_pane.AddGroup(_T("Many"));
    for (int i = 0; i < 20; i++)
        m_pane.AddTask(g, _T("Task"), kFirstCmd + i);
    ASSERT_GT(m_pane.GetTotalRows(), 0);
    const int nTotal = m_pane.GetTotalRows(), nPage = m_pane.GetPageRows();
    ASSERT_GE(nTotal, nPage);

    const int yFirst = m_pane.GetTask(g, 0)->m_rect.top;
    m_pane.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(1, m_pane.GetScrollPos());
    // One line down moves the content up by exactly one task row height.
    EXPECT_EQ(yFirst - m_pane.GetTaskRowHeight(), m_pane.GetTask(g, 0)->m_rect.top);
    m_pane.SendMessage(WM_VSCROLL, SB_BOTTOM);
    // SB_BOTTOM lands on Clamp's upper bound, total minus page plus one.
    EXPECT_EQ(nTotal - nPage + 1, m_pane.GetScrollPos());
    // A thumb position far past the range is held to the same bound.
    m_pane.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30000));
    EXPECT_EQ(nTotal - nPage + 1, m_pane.GetScrollPos());
    m_pane.SendMessage(WM_VSCROLL, SB_PAGEUP);
    m_pane.SendMessage(WM_VSCROLL, SB_PAGEUP);
    m_pane.SendMessage(WM_VSCROLL, SB_PAGEUP);
    EXPECT_EQ(0, m_pane.GetScrollPos());
    m_pane.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(0, m_pane.GetScrollPos());

    // Scrolled down, then the content shrinks: the position comes back within the range.
    m_pane.SendMessage(WM_VSCROLL, SB_BOTTOM);
    // Collapsing the only group removes its tasks, so the range drops to zero and the position is
    // pulled back to zero with it.
    m_pane.CollapseGroup(g, TRUE);
    EXPECT_EQ(0, m_pane.GetTotalRows());
    EXPECT_EQ(0, m_pane.GetScrollPos());
}

TEST_F(TasksPaneTest, ClickingATaskSendsItsCommand)
{
    ASSERT_TRUE(CreatePane());
    const int g = m_pane.AddGroup(_T("Clocks"));
    m_pane.AddTask(g, _T("Add"), kFirstCmd);
    m_pane.AddTask(g, _T("Remove"), kFirstCmd + 1);
    m_pane.AddLabel(g, _T("Label"));
    const CRect rectAdd = m_pane.GetTask(g, 0)->m_rect;
    const CRect rectRemove = m_pane.GetTask(g, 1)->m_rect;
    const CRect rectLabel = m_pane.GetTask(g, 2)->m_rect;

    Click(rectRemove, rectRemove);
    Click(rectLabel, rectLabel);
    // Pressed on Add and released over Remove, so neither command runs.
    Click(rectAdd, rectRemove); // released over another task
    Click(rectAdd, rectAdd);
    // Only the two clicks released on the task they began on ran commands, in that order; the
    // label ran none.
    const std::vector<UINT> expected = {kFirstCmd + 1, kFirstCmd};
    EXPECT_EQ(expected, m_pFrame->m_commands);
    EXPECT_NE(m_pane.GetSafeHwnd(), ::GetCapture()) << "the capture is given back";

    // A hidden text task is given an empty rectangle and gives up its room.
    m_pane.ShowTask(g, 0, FALSE);
    EXPECT_TRUE(m_pane.GetTask(g, 0)->m_rect.IsRectEmpty());
    EXPECT_EQ(rectAdd.top, m_pane.GetTask(g, 1)->m_rect.top) << "the next task moves up";
}

TEST_F(TasksPaneTest, ACaptionClickCollapsesEvenWithAZeroStep)
{
    ASSERT_TRUE(CreatePane());
    const int g = m_pane.AddGroup(_T("Clocks"));
    m_pane.AddTask(g, _T("Add"), kFirstCmd);
    m_pane.AddTask(g, _T("Remove"), kFirstCmd + 1);
    const int gNext = m_pane.AddGroup(_T("Time"));
    // The next group's top while the first group is expanded, to compare after collapsing and
    // expanding.
    const int yNextExpanded = m_pane.GetTaskGroup(gNext)->m_rect.top;
    m_pane.SetAnimationStep(0);

    const CRect rectCaption = m_pane.GetTaskGroup(g)->m_rect;
    for (BOOL bCollapsed : {TRUE, FALSE})
    {
        // The first pass collapses the group and the second expands it; each click starts an
        // animation at once.
        Click(rectCaption, rectCaption);
        EXPECT_EQ(bCollapsed, m_pane.GetTaskGroup(g)->IsCollapsed());
        EXPECT_TRUE(m_pane.IsAnimating());
        int nTicks = 0;
        // The test sends WM_TIMER with the pane's animation timer ID itself instead of waiting,
        // with a cap of 1000 ticks.
        while (m_pane.IsAnimating() && nTicks < 1000)
        {
            m_pane.SendMessage(WM_TIMER, CORXTasksPane::TimerAnimation);
            nTicks++;
        }
        EXPECT_FALSE(m_pane.IsAnimating()) << "the animation ends";
        if (bCollapsed)
        {
            EXPECT_TRUE(m_pane.GetTask(g, 0)->m_rect.IsRectEmpty());
            // Fully collapsed, the group's area has no height and the next group moves up;
            // expanded again, it returns to the same top.
            EXPECT_EQ(0, m_pane.GetTaskGroup(g)->m_rectGroup.Height());
            EXPECT_LT(m_pane.GetTaskGroup(gNext)->m_rect.top, yNextExpanded);
        }
        else
            EXPECT_EQ(yNextExpanded, m_pane.GetTaskGroup(gNext)->m_rect.top);
    }
    // Caption clicks never send commands.
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

TEST_F(TasksPaneTest, AClickedCaptionCoolsWhenThePointerLeavesThePaneAtOnce)
{
    CPointerLock pointer;
    ASSERT_TRUE(CreatePane());
    const int g = m_pane.AddGroup(_T("Clocks"));
    m_pane.AddTask(g, _T("Add"), kFirstCmd);
    m_pane.SetAnimationStep(0);
    const CRect rectCaption = m_pane.GetTaskGroup(g)->m_rect;
    // Moving over the caption makes it hot before the click.
    m_pane.SendMessage(WM_MOUSEMOVE, 0, At(rectCaption));
    ASSERT_EQ(m_pane.GetTaskGroup(g), m_pane.GetHotGroup());

    // The click lets the mouse go; the caption still under the pointer takes it back, so that
    // the pane hears the pointer leave.
    Click(rectCaption, rectCaption);
    // After the click the caption is still hot and the pane holds the capture again.
    EXPECT_EQ(m_pane.GetTaskGroup(g), m_pane.GetHotGroup());
    EXPECT_EQ(m_pane.GetSafeHwnd(), ::GetCapture());
    // A move far outside the client area clears the hot caption and lets the capture go.
    m_pane.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM((WORD)(short)-50, (WORD)(short)-50));
    EXPECT_EQ(NULL, m_pane.GetHotGroup());
    EXPECT_NE(m_pane.GetSafeHwnd(), ::GetCapture());
}
} // namespace

// A window that keeps the status texts it is asked to show.
class CStatusWnd : public CWnd
{
public:
    // The wParam of each WM_SETMESSAGESTRING, in the order they came.
    std::vector<WPARAM> texts;
    BOOL CreateHidden()
    {
        // A hidden pop-up with no parent and a class registered with default settings.
        return CreateEx(0, AfxRegisterWndClass(0), _T("status"), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is kept and answered with 0; it does not reach CWnd's handling.
        if (message == WM_SETMESSAGESTRING)
        {
            texts.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(TasksPaneTest, PromptsGoToTheOwner)
{
    ASSERT_TRUE(CreatePane());
    const int g = m_pane.AddGroup(_T("Clocks"));
    m_pane.AddTask(g, _T("Add"), kFirstCmd);
    CStatusWnd owner;
    ASSERT_TRUE(owner.CreateHidden());
    // The pane is given this window as owner, so its prompts go here and not to the frame.
    m_pane.SetOwner(&owner);
    const CRect rectTask = m_pane.GetTask(g, 0)->m_rect;
    m_pane.SendMessage(WM_MOUSEMOVE, 0, At(rectTask));
    // A point at the left edge near the bottom of the task area lies on no task.
    m_pane.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, m_pane.GetTaskArea().bottom - 2));
    m_pane.SendMessage(WM_CANCELMODE);
    // Hovering the task sends its command ID as the prompt; leaving it sends AFX_IDS_IDLEMESSAGE.
    const std::vector<WPARAM> expected = {kFirstCmd, AFX_IDS_IDLEMESSAGE};
    EXPECT_EQ(expected, owner.texts);
    // The owner is unset before its window goes away.
    m_pane.SetOwner(NULL);
    owner.DestroyWindow();
}

// A task with an icon, which the pane's own tasks never have, to see where the look puts its text.
class CIconTask : public CORXTaskInfo
{
public:
    // -1, the same value the pane's tasks report while no icon offset is set.
    int m_nSpacing = -1;
    // A fixed 120 by 20 rectangle, the size of the surface the test draws it on.
    CRect GetRect() const override { return CRect(0, 0, 120, 20); }
    BOOL IsSeparator() const override { return FALSE; }
    HICON GetIcon() const override { return ::LoadIcon(NULL, IDI_APPLICATION); }
    CString GetName() const override { return _T("WWWW"); }
    BOOL IsEnabled() const override { return TRUE; }
    // The spacing the look should put between the icon and the text, set by the test.
    int GetIconToTextSpacing() const override { return m_nSpacing; }
};

// TRUE when the columns from x0 to x1 of the rows from y0 to y1 are all one colour.
BOOL Blank(CDC& dc, int x0, int x1, int y0, int y1)
{
    // The first pixel of the range is the reference; any pixel in the range that differs makes it
    // FALSE.
    const COLORREF clr = dc.GetPixel(x0, y0);
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            if (dc.GetPixel(x, y) != clr)
                return FALSE;
    return TRUE;
}

TEST_F(TasksPaneTest, CaptionOffsetAndIconSpacingOfThePaneWinOverTheLooks)
{
    ASSERT_TRUE(CreatePane());
    const int g = m_pane.AddGroup(_T("WWWWWWWW"));
    m_pane.AddTask(g, _T("Add"), kFirstCmd);
    // The pane's tasks report -1 until m_nTasksIconHorzOffset is set, then report that value.
    EXPECT_EQ(-1, m_pane.GetTask(g, 0)->GetIconToTextSpacing());
    m_pane.m_nTasksIconHorzOffset = 30;
    EXPECT_EQ(30, m_pane.GetTask(g, 0)->GetIconToTextSpacing());
    for (CRuntimeClass* pLook : {RUNTIME_CLASS(CORXVisualManager), RUNTIME_CLASS(CORXVisualManagerXP),
                                 RUNTIME_CLASS(CORXWinXPVisualManager)})
    {
        CORXVisualManager::DestroyInstance();
        CORXVisualManager::SetDefaultManager(pLook);
        CORXVisualManager* pActive = CORXVisualManager::GetInstance();
        // -1 leaves the caption's text offset to the look.
        m_pane.m_nGroupCaptionHorzOffset = -1;
        m_pane.LayOutPage();
        // The caption's text starts at the look's offset of 13, or at the pane's.
        const CORXTasksGroup* pGroup = m_pane.GetTaskGroup(g);
        const CRect rect = pGroup->m_rect;
        const int nCols = 60, nRows = rect.Height();
        std::vector<COLORREF> lookOffset =
            m_pane.Paint(CRect(rect.left, rect.top, rect.left + nCols, rect.bottom));
        // With the pane's offset at 60, the caption's text should start past the 60 sampled
        // columns.
        m_pane.m_nGroupCaptionHorzOffset = nCols;
        std::vector<COLORREF> paneOffset =
            m_pane.Paint(CRect(rect.left, rect.top, rect.left + nCols, rect.bottom));
        EXPECT_NE(lookOffset, paneOffset) << pLook->m_lpszClassName;
        // Each pixel is compared with the one to its left, so every row of the 60 columns must be
        // one colour, with no text inside them.
        for (int y = 0; y < nRows; y++)
            for (int x = 1; x < nCols; x++)
                ASSERT_EQ(paneOffset[y * nCols + x - 1], paneOffset[y * nCols + x])
                    << pLook->m_lpszClassName << " at " << x << ", " << y;

        // The text of a task with an icon starts the spacing after the 16 pixels of the icon.
        CTestSurface surface(120, 20, TRUE);
        CDC& dc = *surface.DC();
        CIconTask task;
        dc.FillSolidRect(0, 0, 120, 20, RGB(255, 255, 255));
        // The look draws the task straight onto the white surface at the task's own rectangle.
        pActive->OnDrawTask(&dc, &task, NULL, FALSE, FALSE);
        // At the look's own spacing, text reaches into the 40 columns right after the 16-pixel
        // icon.
        EXPECT_FALSE(Blank(dc, 16, 16 + 40, 0, 20)) << pLook->m_lpszClassName;
        task.m_nSpacing = 40;
        dc.FillSolidRect(0, 0, 120, 20, RGB(255, 255, 255));
        pActive->OnDrawTask(&dc, &task, NULL, FALSE, FALSE);
        // With a spacing of 40 those columns stay white, and the text lies beyond them.
        EXPECT_TRUE(Blank(dc, 16, 16 + 40, 0, 20)) << pLook->m_lpszClassName;
        EXPECT_FALSE(Blank(dc, 16 + 40, 120, 0, 20)) << pLook->m_lpszClassName;
    }
    // The pane's caption offset and the base look are put back for the tests that follow.
    m_pane.m_nGroupCaptionHorzOffset = -1;
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CORXVisualManager));
}

namespace
{
// The rows of a painted rectangle that are not all one colour: how tall the text in it is.
int InkRows(const std::vector<COLORREF>& pixels, int nWidth)
{
    int nRows = 0;
    // Rows are read one width at a time until the pixels run out.
    for (size_t y = 0; y * nWidth < pixels.size(); y++)
        for (int x = 1; x < nWidth; x++)
            if (pixels[y * nWidth + x] != pixels[y * nWidth])
            {
                nRows++;
                break;
            }
    return nRows;
}
} // namespace

TEST_F(TasksPaneTest, EveryLookDrawsCaptionsAndTasksInThePanesFont)
{
    ASSERT_TRUE(CreatePane());
    const int g = m_pane.AddGroup(_T("Clocks"));
    m_pane.AddTask(g, _T("Add a clock"), kFirstCmd);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(240, _T("Arial")));
    for (CRuntimeClass* pLook : {RUNTIME_CLASS(CORXVisualManager), RUNTIME_CLASS(CORXVisualManagerXP),
                                 RUNTIME_CLASS(CORXWinXPVisualManager)})
    {
        CORXVisualManager::DestroyInstance();
        CORXVisualManager::SetDefaultManager(pLook);
        // Index 0 holds the counts in the default font, index 1 those in the 24-point font.
        int nCaption[2], nTask[2];
        for (int i = 0; i < 2; i++)
        {
            // A zero handle returns the pane to its default font; FALSE asks for no redraw, as
            // Paint draws anyway.
            m_pane.SendMessage(WM_SETFONT, i == 0 ? 0 : (WPARAM)font.GetSafeHandle(), FALSE);
            // The caption's left part, clear of the collapse mark at its right end.
            CRect rect = m_pane.GetTaskGroup(g)->m_rect;
            rect.right = rect.left + rect.Width() / 2;
            nCaption[i] = InkRows(m_pane.Paint(rect), rect.Width());
            rect = m_pane.GetTask(g, 0)->m_rect;
            nTask[i] = InkRows(m_pane.Paint(rect), rect.Width());
        }
        // For each look the larger font must add more than six rows of ink to both the caption and
        // the task.
        EXPECT_GT(nCaption[1], nCaption[0] + 6) << pLook->m_lpszClassName;
        EXPECT_GT(nTask[1], nTask[0] + 6) << pLook->m_lpszClassName;
    }
    // The pane goes back to its default font before the base look is restored.
    m_pane.SendMessage(WM_SETFONT, 0, FALSE);
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CORXVisualManager));
}

TEST_F(TasksPaneTest, TaskIconsTakeTheirHeightAndThePanesGapBeforeTheText)
{
    ASSERT_TRUE(CreatePane());
    CImageList icons;
    // Images 16 wide and 40 high, taller than a row of text.
    ASSERT_TRUE(icons.Create(16, 40, ILC_COLOR24 | ILC_MASK, 1, 1));
    ASSERT_EQ(0, icons.Add(::LoadIcon(NULL, IDI_APPLICATION)));
    const int g = m_pane.AddGroup(_T("Clocks"));
    // The first task is added with two extra zero arguments, the second without them.
    m_pane.AddTask(g, _T("WWWW"), kFirstCmd, 0, 0);
    m_pane.AddTask(g, _T("WWWW"), kFirstCmd + 1);
    EXPECT_EQ(m_pane.GetTaskRowHeight(), m_pane.GetTask(g, 0)->m_rect.Height()) << "no list yet";
    m_pane.SetIconsList(&icons);
    // Once the list is set, the first task takes its image's 40-pixel height while the second
    // keeps the text row height.
    EXPECT_EQ(40, m_pane.GetTask(g, 0)->m_rect.Height());
    EXPECT_EQ(m_pane.GetTaskRowHeight(), m_pane.GetTask(g, 1)->m_rect.Height());

    for (CRuntimeClass* pLook : {RUNTIME_CLASS(CORXVisualManager), RUNTIME_CLASS(CORXVisualManagerXP),
                                 RUNTIME_CLASS(CORXWinXPVisualManager)})
    {
        CORXVisualManager::DestroyInstance();
        CORXVisualManager::SetDefaultManager(pLook);
        // The pane's gap of 40 should separate the icon from the text for each look.
        m_pane.m_nTasksIconHorzOffset = 40;
        m_pane.LayOutPage();
        CRect rect = m_pane.GetTask(g, 0)->m_rect;
        // Between the icon's 16 pixels and the gap's end nothing is drawn; the text follows.
        const std::vector<COLORREF> gap =
            m_pane.Paint(CRect(rect.left + 17, rect.top, rect.left + 56, rect.bottom));
        EXPECT_EQ(0, InkRows(gap, 39)) << pLook->m_lpszClassName;
        const std::vector<COLORREF> text =
            m_pane.Paint(CRect(rect.left + 56, rect.top, rect.right, rect.bottom));
        EXPECT_GT(InkRows(text, rect.Width() - 56), 0) << pLook->m_lpszClassName;
        // With a gap of 2 the text moves left into those same columns.
        m_pane.m_nTasksIconHorzOffset = 2;
        m_pane.LayOutPage();
        EXPECT_GT(InkRows(m_pane.Paint(CRect(rect.left + 17, rect.top, rect.left + 56, rect.bottom)), 39), 0)
            << pLook->m_lpszClassName;
    }
    // The pane's members and icon list are reset before the image list goes out of scope.
    m_pane.m_nTasksIconHorzOffset = -1;
    m_pane.SetIconsList(NULL);
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CORXVisualManager));
}

TEST_F(TasksPaneTest, ALinkWithoutACommandTurnsHotButRunsNothing)
{
    ASSERT_TRUE(CreatePane());
    const int g = m_pane.AddGroup(_T("Clocks"));
    // A task whose command is 0.
    m_pane.AddTask(g, _T("Nowhere"), 0);
    m_pane.AddLabel(g, _T("Label"));
    const CRect rectLink = m_pane.GetTask(g, 0)->m_rect;
    m_pane.SendMessage(WM_MOUSEMOVE, 0, At(rectLink));
    // The link turns hot although it has no command.
    EXPECT_EQ(m_pane.GetTask(g, 0), m_pane.GetHotTask());
    m_pane.SendMessage(WM_MOUSEMOVE, 0, At(m_pane.GetTask(g, 1)->m_rect));
    EXPECT_EQ(NULL, m_pane.GetHotTask()) << "a label is never hot";
    // Clicking it records no command and gives the capture back.
    Click(rectLink, rectLink);
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    EXPECT_NE(m_pane.GetSafeHwnd(), ::GetCapture());
}

namespace
{
// The arguments of one OnDrawTasksGroupFrame call.
struct CFrameCall
{
    CRect rect;
    BOOL bSpecial, bNoTitle;
};
// Global, because the look is created from its runtime class and has no other way to reach the
// test.
std::vector<CFrameCall> g_frames;

// A look that notes the group frames the pane asks it for.
class CFrameRecordingLook : public CORXVisualManager
{
    DECLARE_DYNCREATE(CFrameRecordingLook)
public:
    // Records each frame request without drawing anything.
    void OnDrawTasksGroupFrame(CDC*, CRect rect, BOOL bSpecial, BOOL bNoTitle) override
    {
        g_frames.push_back({rect, bSpecial, bNoTitle});
    }
};
IMPLEMENT_DYNCREATE(CFrameRecordingLook, CORXVisualManager)
} // namespace

TEST_F(TasksPaneTest, EachGroupAreaGetsItsFrameToldWhetherACaptionStandsAboveIt)
{
    ASSERT_TRUE(CreatePane());
    // The third argument TRUE is what the first frame's bSpecial should report.
    const int gTitled = m_pane.AddGroup(_T("Clocks"), FALSE, TRUE);
    m_pane.AddTask(gTitled, _T("Add a clock"), kFirstCmd);
    // An empty caption, so its frame should be told there is no title above it.
    const int gBare = m_pane.AddGroup(_T(""));
    m_pane.AddTask(gBare, _T("Alarms"), kFirstCmd + 1);
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CFrameRecordingLook));
    // Cleared just before painting, so that only this paint's calls are counted.
    g_frames.clear();
    m_pane.Paint(CRect(0, 0, 1, 1));
    // The base look is restored before the assertions, so that a failing ASSERT cannot leave the
    // recording look in place for later tests.
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CORXVisualManager));
    // Two groups, two frames, in the order of the groups.
    ASSERT_EQ(2u, g_frames.size());
    EXPECT_EQ(m_pane.GetTaskGroup(gTitled)->m_rectGroup, g_frames[0].rect);
    EXPECT_TRUE(g_frames[0].bSpecial);
    EXPECT_FALSE(g_frames[0].bNoTitle);
    EXPECT_EQ(m_pane.GetTaskGroup(gBare)->m_rectGroup, g_frames[1].rect);
    EXPECT_FALSE(g_frames[1].bSpecial);
    EXPECT_TRUE(g_frames[1].bNoTitle);
}
