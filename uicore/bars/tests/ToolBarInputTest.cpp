// The tool bar under the hand: a press in customise mode, Escape and the focus leaving in keyboard
// mode, the hot button when buttons go, the commands the command UI leaves alone, the resources it
// takes, and the drop places of a wrapped bar.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "DemoIds.h"
#include "ORXToolBar.h"
#include "ORXToolbarMenuButton.h"
#include "TestSupport.h"
#include "TestWindows.h"

namespace
{
// The protected state a test looks at, and every highlight the bar is asked for.
class CInputBar : public CORXToolBar
{
public:
    using CORXToolBar::m_bMenuMode;
    using CORXToolBar::m_bStretchButton;
    using CORXToolBar::m_hcurStretch;
    using CORXToolBar::m_iHighlighted;
    using CORXToolBar::m_iSelected;

    std::vector<int> m_highlights;
    void SetHighlightedButton(int iButton) override
    {
        m_highlights.push_back(iButton);
        CORXToolBar::SetHighlightedButton(iButton);
    }
};

// A menu button that counts the drags offered to it and refuses them, and stretches when asked.
class CAskedMenuButton : public CORXToolbarMenuButton
{
public:
    CAskedMenuButton(HMENU hMenu) : CORXToolbarMenuButton(0, hMenu, -1, _T("&Menu")) { m_bText = TRUE; }
    BOOL m_bStretch = FALSE;
    mutable int m_nAsked = 0;
    BOOL OnBeforeDrag() const override
    {
        m_nAsked++;
        return FALSE;
    }
    BOOL CanBeStretched() const override { return m_bStretch; }
};

// A frame that counts the command-UI questions it is asked, by command.
class CAskedFrame : public CRecordingFrame
{
public:
    std::map<UINT, int> m_asked;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pHandlerInfo == NULL)
            m_asked[nID]++;
        return CRecordingFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class ToolBarInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CAskedFrame;
        ASSERT_TRUE(
            m_pFrame->Create(NULL, _T("Tool bar input test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300)));
        ASSERT_TRUE(m_bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        m_bar.SetOwner(m_pFrame);
        ASSERT_TRUE(m_bar.LoadToolBar(IDR_DEMO_TOOLBAR));
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        m_hMenu = ::CreatePopupMenu();
        ::AppendMenuA(m_hMenu, MF_STRING, ID_DEMO_MENU_FIRST, "&First");
    }
    void TearDown() override
    {
        CORXToolBar::SetCustomizeMode(FALSE);
        ::DestroyMenu(m_hMenu);
        m_bar.DestroyWindow();
        m_pFrame->DestroyWindow();
    }
    CAskedMenuButton* AddMenuButton()
    {
        CAskedMenuButton* pButton = new CAskedMenuButton(m_hMenu);
        if (m_bar.InsertButton(pButton) < 0)
        {
            delete pButton;
            return NULL;
        }
        m_bar.AdjustLayout();
        return pButton;
    }
    void Press(CPoint pt) { m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
    BOOL Escape()
    {
        MSG msg = {m_bar.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
        return m_bar.PreTranslateMessage(&msg);
    }

    CAskedFrame* m_pFrame = NULL;
    CInputBar m_bar;
    HMENU m_hMenu = NULL;
};
} // namespace

// In customise mode the sizing cursor shows only over the selected button that stretches, less than
// 7 pixels from its right edge: not beside the button, nor above or below it.
TEST_F(ToolBarInputTest, TheSizingCursorShowsOnlyOverTheSelectedButtonsRightEdge)
{
    CAskedMenuButton* pButton = AddMenuButton();
    ASSERT_TRUE(pButton != NULL);
    pButton->m_bStretch = TRUE;
    CORXToolBar::SetCustomizeMode(TRUE);
    m_bar.m_iSelected = m_bar.ButtonToIndex(pButton);
    ASSERT_TRUE(m_bar.m_hcurStretch != NULL);
    const CRect rect = pButton->Rect();
    const int y = rect.CenterPoint().y;
    const struct
    {
        CPoint pt;
        BOOL bSizing;
    } cases[] = {
        {CPoint(rect.right - 1, y), TRUE},
        {CPoint(rect.right - 6, y), TRUE},
        {CPoint(rect.right - 7, y), FALSE},
        {CPoint(rect.right, y), FALSE},
        {CPoint(rect.right + 3, y), FALSE},
        {CPoint(rect.right - 2, rect.bottom + 5), FALSE},
        {CPoint(rect.right - 2, rect.top - 5), FALSE},
    };
    // The cursor is the display's, which tests beside this one move too: a case counts once the
    // cursor stood at its point from before the question until after the answer.
    auto CursorAt = [](CPoint pt) {
        CPoint ptNow;
        return ::GetCursorPos(&ptNow) && ptNow == pt;
    };
    for (const auto& c : cases)
    {
        CPoint ptScreen = c.pt;
        m_bar.ClientToScreen(&ptScreen);
        BOOL bAsked = FALSE;
        BOOL bSizing = FALSE;
        for (int i = 0; i < 200 && !bAsked; i++)
        {
            if (!CursorAt(ptScreen))
            {
                ::SetCursorPos(ptScreen.x, ptScreen.y);
                PumpFor(10);
                continue;
            }
            ::SetCursor(NULL);
            m_bar.SendMessage(WM_SETCURSOR, (WPARAM)m_bar.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            bSizing = ::GetCursor() == m_bar.m_hcurStretch;
            bAsked = CursorAt(ptScreen);
        }
        ASSERT_TRUE(bAsked);
        EXPECT_EQ(c.bSizing, bSizing) << c.pt.x - rect.right << " " << c.pt.y;
    }
}

TEST_F(ToolBarInputTest, ACustomisePressOnAMenuButtonGoesStraightToTheDragOnAnyBar)
{
    for (BOOL bMenuMode : {FALSE, TRUE})
    {
        CAskedMenuButton* pButton = AddMenuButton();
        ASSERT_TRUE(pButton != NULL);
        int iButton = m_bar.ButtonToIndex(pButton);
        m_bar.m_bMenuMode = bMenuMode;
        CORXToolBar::SetCustomizeMode(TRUE);

        // Refused by the button: selected, neither opened nor stretched.
        Press(pButton->Rect().CenterPoint());
        EXPECT_EQ(1, pButton->m_nAsked) << bMenuMode;
        EXPECT_EQ(iButton, m_bar.m_iSelected) << bMenuMode;
        EXPECT_FALSE(pButton->IsDroppedDown()) << bMenuMode;
        EXPECT_FALSE(m_bar.m_bStretchButton) << bMenuMode;

        // Near its right edge a button that stretches is stretched, and asked nothing.
        pButton->m_bStretch = TRUE;
        Press(CPoint(pButton->Rect().right - 2, pButton->Rect().CenterPoint().y));
        EXPECT_TRUE(m_bar.m_bStretchButton) << bMenuMode;
        EXPECT_EQ(1, pButton->m_nAsked) << bMenuMode;
        EXPECT_FALSE(pButton->IsDroppedDown()) << bMenuMode;
        m_bar.SendMessage(WM_CANCELMODE);
        pButton->m_bStretch = FALSE;

        CORXToolBar::SetCustomizeMode(FALSE);
        m_bar.m_bMenuMode = FALSE;
        ASSERT_TRUE(m_bar.RemoveButton(iButton));
    }
}

TEST_F(ToolBarInputTest, EscapeAndLosingTheFocusLeaveKeyboardModeUnlessTheBarsMenuHasIt)
{
    CPoint pt = m_bar.GetButton(1)->Rect().CenterPoint();
    m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(1, m_bar.m_iHighlighted);
    // Escape is the bar's whether or not it has the focus.
    m_pFrame->SetFocus();
    EXPECT_TRUE(Escape());
    EXPECT_EQ(-1, m_bar.m_iHighlighted);
    // Any other key is not the bar's.
    MSG msg = {m_bar.m_hWnd, WM_KEYDOWN, VK_F2, 0};
    EXPECT_FALSE(m_bar.PreTranslateMessage(&msg));

    // With the bar's menu dropped down, neither Escape nor the focus going to that menu leaves it.
    CAskedMenuButton* pButton = AddMenuButton();
    ASSERT_TRUE(pButton != NULL);
    int iButton = m_bar.ButtonToIndex(pButton);
    ASSERT_TRUE(m_bar.DropDownMenu(pButton));
    ASSERT_TRUE(pButton->IsDroppedDown());
    ASSERT_EQ(iButton, m_bar.m_iHighlighted);
    CWnd* pMenu = pButton->GetDroppedMenuWnd();
    ASSERT_TRUE(pMenu != NULL);
    EXPECT_FALSE(Escape());
    EXPECT_EQ(iButton, m_bar.m_iHighlighted);
    m_bar.SendMessage(WM_KILLFOCUS, (WPARAM)pMenu->GetSafeHwnd());
    EXPECT_EQ(iButton, m_bar.m_iHighlighted);
    // Any other window taking the focus ends keyboard mode.
    m_bar.SendMessage(WM_KILLFOCUS, (WPARAM)m_pFrame->GetSafeHwnd());
    EXPECT_EQ(-1, m_bar.m_iHighlighted);
    pButton->OnCancelMode();
}

TEST_F(ToolBarInputTest, RemovingAButtonMovesTheHotButtonThroughTheHighlight)
{
    struct
    {
        int iHot;
        int iRemoved;
        std::vector<int> asked;
        int iHotAfter;
    } cases[] = {
        {5, 2, {4}, 4},   // after it: one down
        {2, 2, {-1}, -1}, // the removed one: none
        {1, 2, {}, 1},    // before it: left alone
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(m_bar.LoadToolBar(IDR_DEMO_TOOLBAR));
        m_bar.m_iHighlighted = c.iHot;
        m_bar.m_highlights.clear();
        ASSERT_TRUE(m_bar.RemoveButton(c.iRemoved));
        EXPECT_EQ(c.asked, m_bar.m_highlights) << c.iHot;
        // With no menu open and outside customise mode the hot index still names the same button.
        EXPECT_EQ(c.iHotAfter, m_bar.m_iHighlighted) << c.iHot;
    }
}

// A menu button that opens nothing when clicked, as an item without a sub-menu.
class CEmptyMenuButton : public CAskedMenuButton
{
public:
    using CAskedMenuButton::CAskedMenuButton;
    BOOL OnClick(CWnd*, BOOL) override { return FALSE; }
};

TEST_F(ToolBarInputTest, TheKeysMoveTheHighlightToTheNextMenuButtonEvenWhenItOpensNothing)
{
    CAskedMenuButton* pOpening = AddMenuButton();
    ASSERT_TRUE(pOpening != NULL);
    CEmptyMenuButton* pEmpty = new CEmptyMenuButton(m_hMenu);
    ASSERT_GE(m_bar.InsertButton(pEmpty), 0);
    m_bar.AdjustLayout();
    const int iEmpty = m_bar.ButtonToIndex(pEmpty);
    ASSERT_TRUE(m_bar.DropDownMenu(pOpening));
    ASSERT_TRUE(pOpening->IsDroppedDown());

    EXPECT_TRUE(m_bar.NextMenu());
    PumpPending();
    EXPECT_FALSE(pOpening->IsDroppedDown());
    EXPECT_EQ(iEmpty, m_bar.m_iHighlighted);
}

TEST_F(ToolBarInputTest, TheCommandUiLeavesSystemAndReservedCommandsAloneOnEveryPath)
{
    const UINT ids[] = {ID_DEMO_MENU_LAST, 0xF060, 0xFF00, 0xFF35};
    const int expected[] = {1, 0, 0, 0};
    for (UINT nID : ids)
        ASSERT_GE(m_bar.InsertButton(new CORXToolbarButton(nID, 0)), 0);
    for (size_t i = 0; i < 4; i++)
    {
        m_pFrame->m_asked.clear();
        m_bar.UpdateButton(m_bar.CommandToIndex(ids[i]));
        EXPECT_EQ(expected[i], m_pFrame->m_asked[ids[i]]) << ids[i];
        m_pFrame->m_asked.clear();
        m_bar.OnUpdateCmdUI(m_pFrame, TRUE);
        EXPECT_EQ(expected[i], m_pFrame->m_asked[ids[i]]) << ids[i];
    }
}

TEST_F(ToolBarInputTest, AToolBarResourceLoadsWhateverItsVersionWord)
{
    ASSERT_TRUE(m_bar.LoadToolBar(IDR_DEMO_VERSION2));
    ASSERT_EQ(3, m_bar.GetCount());
    EXPECT_EQ((UINT)ID_DEMO_BOLD, m_bar.GetItemID(0));
    EXPECT_EQ((UINT)TBBS_SEPARATOR, m_bar.GetButtonStyle(1));
    EXPECT_EQ((UINT)ID_DEMO_CHECK, m_bar.GetItemID(2));
    EXPECT_EQ(CSize(22, 21), m_bar.GetButtonSize());

    // An image without width is refused before any size changes.
    EXPECT_FALSE(m_bar.LoadToolBar(IDR_DEMO_NOWIDTH));
    EXPECT_EQ(3, m_bar.GetCount());
    EXPECT_EQ(CSize(22, 21), m_bar.GetButtonSize());
}

TEST_F(ToolBarInputTest, TheGapBetweenTwoRowsIsADropPlaceOfTheRowAbove)
{
    // Three buttons a row, the bar tall enough for all its rows.
    m_bar.MoveWindow(0, 0, 200, 120);
    int nCell = m_bar.GetColumnWidth();
    ASSERT_GT(m_bar.WrapToolBar(3 * nCell + 2), 1);
    m_bar.PlaceButtons();
    CRect r0 = m_bar.GetButton(0)->Rect(), r1 = m_bar.GetButton(1)->Rect();
    int iLastOfRow = 0;
    while (m_bar.GetButton(iLastOfRow + 1)->Rect().top == r0.top)
        iLastOfRow++;
    CRect rLast = m_bar.GetButton(iLastOfRow)->Rect();
    CRect rBelow = m_bar.GetButton(iLastOfRow + 1)->Rect();
    ASSERT_GT(rBelow.top, r0.bottom + 2);
    const int yGap = r0.bottom + 2;
    struct
    {
        CPoint pt;
        int iIndex;
        int nEdge;
    } cases[] = {
        {CPoint(r1.left + 2, yGap), 1, r1.left},
        {CPoint(r1.right - 2, yGap), 2, r1.right},
        {CPoint(rLast.right + 20, yGap), iLastOfRow + 1, rLast.right},
        {CPoint(rBelow.right - 2, rBelow.top + 2), iLastOfRow + 2, rBelow.right},
    };
    for (const auto& c : cases)
    {
        CRect marker;
        EXPECT_EQ(c.iIndex, m_bar.FindDropIndex(c.pt, marker)) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(c.nEdge - 3, marker.left) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(6, marker.Width());
    }
}
