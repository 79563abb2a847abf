// Sizing bars: their sizes and states in the registry, the limits on stored sizes, row fitting,
// expansion, the non-client layout of a docked bar and its caption text, its caption buttons, docking a
// floating bar back by dragging its frame, and the caption bar's element layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ORXBarSettings.h"
#include "ORXCaptionBar.h"
#include "ORXDialogBar.h"
#include "ORXExtrasHooks.h"
#include "ORXGlobalData.h"
#include "ORXMiniDockFrameWnd.h"
#include "ORXSizingControlBar.h"
#include "ORXToolBar.h"
#include "ORXToolbarImageList.h"
#include "ORXVisualManager.h"
#include "ORXWorkspace.h"
#include "TestSupport.h"
#include "TestWindows.h"

namespace
{
// Checks, through gtest, how sizing control bars keep their sizes and roll and tab states in the
// application profile, clamp, share and expand their lengths, lay out and hit-test their docked
// non-client area, and draw their caption title. It also covers the caption bar's element layout
// and drawing, and the floating mini dock frame's roll-up button and drag back to a dock. Each
// fixture resets the profile in SetUp, builds its own frame window and destroys the windows in
// TearDown. Pure static helpers are called with plain numbers. Window behaviour is driven by
// sending hit-test, mouse and keyboard messages and reading back window rectangles, the profile
// and rendered pixels.
const UINT kBarID = 34480;
const LPCTSTR kProfile = _T("Velmora\\SizingBars");
// The section a bar with ID kBarID saves under when given kProfile: the profile name, then
// "-SCBar-", then the ID. The expanded test reads ID 34481 from the matching section, which bears
// this pattern out.
const LPCTSTR kSection = _T("Velmora\\SizingBars-SCBar-34480");

// Reads one integer entry of the bar's section. The default -12345 marks an entry that was never
// written, so a test can tell "absent" apart from a stored zero.
int Stored(LPCTSTR pszEntry)
{
    return (int)App().GetProfileInt(kSection, pszEntry, -12345);
}

class SizingBarTest : public ::testing::Test
{
protected:
    // The profile is cleared before each test, so values written by an earlier test cannot leak
    // into LoadState here.
    void SetUp() override
    {
        App().ResetProfile();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Sizing test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 400)));
    }
    // Destroys the window before deleting each bar. NewBar and the title test push every bar they
    // create onto m_bars, so all of them are freed here even after a failed expectation.
    void TearDown() override
    {
        for (CORXSizingControlBar* pBar : m_bars)
        {
            pBar->DestroyWindow();
            delete pBar;
        }
        m_pFrame->DestroyWindow();
    }
    // Creates a bar on the fixture's frame without EnableDocking. The alignment style alone places
    // it on that side, and RecalcLayout gives it its docked rectangle before the test measures it.
    CORXSizingControlBar* NewBar(DWORD dwAlign = CBRS_LEFT, CSize size = CSize(150, 150))
    {
        CORXSizingControlBar* pBar = new CORXSizingControlBar;
        m_bars.push_back(pBar);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A failed Create is reported and the test goes on with the bar.
        EXPECT_TRUE(pBar->Create(_T("Zones"), m_pFrame, size, TRUE, kBarID, WS_CHILD | WS_VISIBLE | dwAlign));
        m_pFrame->RecalcLayout();
        return pBar;
    }

    CFrameWnd* m_pFrame = NULL;
    std::vector<CORXSizingControlBar*> m_bars;
};
} // namespace

TEST_F(SizingBarTest, SizesAndStatesGoToTheRegistryAndComeBack)
{
    CORXSizingControlBar* pBar = NewBar();
    // Horizontal, vertical and floating sizes are set to distinct values, so each pair of stored
    // entries can be checked on its own.
    pBar->SetHorzSize(CSize(300, 80));
    pBar->SetVertSize(CSize(120, 250));
    pBar->SetFloatSize(CSize(210, 190));
    pBar->SaveState(kProfile);

    EXPECT_EQ(300, Stored(_T("sizeHorzCX")));
    EXPECT_EQ(80, Stored(_T("sizeHorzCY")));
    EXPECT_EQ(120, Stored(_T("sizeVertCX")));
    EXPECT_EQ(250, Stored(_T("sizeVertCY")));
    EXPECT_EQ(210, Stored(_T("sizeFloatCX")));
    EXPECT_EQ(190, Stored(_T("sizeFloatCY")));
    EXPECT_EQ(0, Stored(_T("Expanded")));
    // Without a roll-up state neither roll value is written.
    EXPECT_EQ(-12345, Stored(_T("RolledFloat")));
    EXPECT_EQ(-12345, Stored(_T("RolledFloatDynamicState")));

    // A roll state of 4 with FALSE writes the state entry, and the rolled flag is saved as 0.
    pBar->SetRollState(4, FALSE);
    pBar->SaveState(kProfile);
    EXPECT_EQ(4, Stored(_T("RolledFloatDynamicState")));
    EXPECT_EQ(0, Stored(_T("RolledFloat")));

    // The first bar's window goes away and a fresh bar with the same ID reads the same section.
    // Its sizes can only have come from the profile. The first object is still deleted by TearDown
    // through m_bars.
    pBar->DestroyWindow();
    CORXSizingControlBar* pAgain = NewBar();
    // The reloaded bar starts from its creation size of 150x150, so matching sizes prove the load.
    pAgain->LoadState(kProfile);
    EXPECT_EQ(CSize(300, 80), pAgain->GetHorzSize());
    EXPECT_EQ(CSize(120, 250), pAgain->GetVertSize());
    EXPECT_EQ(CSize(210, 190), pAgain->GetFloatSize());
    EXPECT_FALSE(pAgain->IsExpanded());
    // A roll-up state of 2 or 4 means the floating frame starts rolled up.
    EXPECT_EQ(4, pAgain->GetRollState());
    EXPECT_TRUE(pAgain->IsRolled());
}

namespace
{
// A tab window as the bar finds it: its only child that chooses tabs and says how many it has.
class CFakeTabs : public CWnd, public CORXActiveTabLink, public CORXTabWndInfo
{
public:
    // Three tabs, indices 0 to 2, with tab 1 active. m_nChosen counts every SetActiveTab call,
    // refused ones included, so the test can see whether the bar asked at all.
    int m_nTabs = 3;
    int m_iActive = 1;
    int m_nChosen = 0;
    int GetActiveTab() const override { return m_iActive; }
    BOOL SetActiveTab(int iTab) override
    {
        m_nChosen++;
        // Out-of-range indices are refused and leave the active tab as it was. This refusal is
        // what the stored-tab test relies on.
        if (iTab < 0 || iTab >= m_nTabs)
            return FALSE;
        m_iActive = iTab;
        return TRUE;
    }
    int GetTabsNum() const override { return m_nTabs; }
    int GetVisibleTabCount() const override { return m_nTabs; }
    BOOL GetTabLabel(int, CString&) const override { return FALSE; }
    COLORREF GetTabBkColor(int) const override { return (COLORREF)-1; }
    COLORREF GetTabTextColor(int) const override { return (COLORREF)-1; }
    BOOL IsFlatTab() const override { return FALSE; }
    BOOL IsLocationBottom() const override { return FALSE; }
    BOOL IsColored() const override { return FALSE; }
    BOOL IsColoredStrip() const override { return FALSE; }
};
} // namespace

TEST_F(SizingBarTest, AStoredRollStateIsTakenAsItIsAndATabThatMeansNothingLeavesTheTabWindowsOwn)
{
    CORXSizingControlBar* pBar = NewBar();
    // Starts from state 3, which does not roll, so each loaded value below must replace it.
    pBar->SetRollState(3, FALSE);
    // Only 2 and 4 roll the bar up; any other state is the bar's as it was stored.
    for (int nStored : {1, 6, -1, 0x10002})
    {
        // Each odd value is written straight into the profile. Loading it must give back the same
        // number, and saving it must write the same number back unchanged.
        App().WriteProfileInt(kSection, _T("RolledFloatDynamicState"), nStored);
        pBar->LoadState(kProfile);
        EXPECT_EQ(nStored, pBar->GetRollState()) << nStored;
        EXPECT_FALSE(pBar->IsRolled()) << nStored;
        pBar->SaveState(kProfile);
        EXPECT_EQ(nStored, Stored(_T("RolledFloatDynamicState"))) << nStored;
    }
    // State 2 is one of the two values that roll the bar up.
    App().WriteProfileInt(kSection, _T("RolledFloatDynamicState"), 2);
    pBar->LoadState(kProfile);
    EXPECT_EQ(2, pBar->GetRollState());
    EXPECT_TRUE(pBar->IsRolled());

    CFakeTabs tabs;
    // The fake tab window becomes the bar's child, which is how the bar finds it during LoadState.
    ASSERT_TRUE(tabs.Create(_T("STATIC"), NULL, WS_CHILD, CRect(0, 0, 10, 10), pBar, 1));
    // No tab stored: the first one.
    pBar->LoadState(kProfile);
    EXPECT_EQ(0, tabs.GetActiveTab());
    // Restores tab 1 and clears the counter, so the loop below counts only its own three calls.
    tabs.m_iActive = 1;
    tabs.m_nChosen = 0;
    // 3 is one past the last tab, -1 is below the first and 1000 is far out. Each is passed on and
    // refused, so tab 1 stays.
    for (int iStored : {3, -1, 1000})
    {
        App().WriteProfileInt(kSection, _T("ActiveTab"), iStored);
        pBar->LoadState(kProfile);
        EXPECT_EQ(1, tabs.GetActiveTab()) << iStored;
    }
    // Each is the tab window's own to refuse.
    EXPECT_EQ(3, tabs.m_nChosen);
    // A valid stored tab is applied, and the save writes the tab window's active index back.
    App().WriteProfileInt(kSection, _T("ActiveTab"), 2);
    pBar->LoadState(kProfile);
    EXPECT_EQ(2, tabs.GetActiveTab());
    pBar->SaveState(kProfile);
    EXPECT_EQ(2, Stored(_T("ActiveTab")));
    tabs.DestroyWindow();
}

TEST_F(SizingBarTest, TheWorkspaceSavesEverySizingBarInItsSection)
{
    CORXWorkspace workspace;
    // The workspace derives the sizing bars' sections from this base. The expectation below reads
    // the same section as kSection, so the workspace saves under that profile name.
    workspace.SetRegistryBase(_T("Velmora"));
    CORXSizingControlBar* pBar = NewBar();
    pBar->SetVertSize(CSize(170, 200));
    // A NULL profile together with the frame makes the workspace walk the frame's sizing bars and
    // save each one.
    ASSERT_TRUE(workspace.SaveState(NULL, m_pFrame));
    EXPECT_EQ(170, Stored(_T("sizeVertCX")));

    pBar->SetVertSize(CSize(90, 90));
    // Loading through the workspace overwrites the 90x90 set just before with the saved 170x200.
    workspace.LoadState(NULL, m_pFrame);
    EXPECT_EQ(CSize(170, 200), pBar->GetVertSize());

    // Saved on its own, without a profile name, the bar keeps its sizes in its own section below
    // the program's key, not inside the workspace's.
    pBar->SetVertSize(CSize(130, 140));
    // With a NULL profile the bar picks a section of its own. The checks below look for it there,
    // confirm the workspace section still holds 170, and confirm the key under the base is empty.
    pBar->SaveState(NULL);
    EXPECT_EQ(130, (int)App().GetProfileInt(_T("ORXSizingControlBar\\-SCBar-34480"), _T("sizeVertCX"), 0));
    EXPECT_EQ(170, Stored(_T("sizeVertCX")));
    EXPECT_EQ(0,
              (int)App().GetProfileInt(_T("Velmora\\ORXSizingControlBar-SCBar-34480"), _T("sizeVertCX"), 0));
    pBar->SetVertSize(CSize(90, 90));
    pBar->LoadState(_T(""));
    EXPECT_EQ(CSize(130, 140), pBar->GetVertSize());
}

TEST_F(SizingBarTest, StoredSizesAreRaisedToTheMinimumAndKeptBeyondTheScreen)
{
    // The primary screen's size in pixels. It is used to write a floating width 300 pixels wider
    // than the screen.
    const CSize sizeScreen(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    CORXSizingControlBar* pBar = NewBar();
    // A maximum width of 400 with -1 meaning no height limit. The loaded sizes below ignore it,
    // because the maximum only applies at layout.
    pBar->SetMaxSize(400, -1);
    // 5 and -70 are below the minimum of 33x32, so the horizontal size loads as 33x32.
    App().WriteProfileInt(kSection, _T("sizeHorzCX"), 5);
    App().WriteProfileInt(kSection, _T("sizeHorzCY"), -70);
    // 100000 and the largest int both load as 32767, the cap that stored sizes are held to.
    App().WriteProfileInt(kSection, _T("sizeVertCX"), 100000);
    App().WriteProfileInt(kSection, _T("sizeVertCY"), 0x7FFFFFFF);
    App().WriteProfileInt(kSection, _T("sizeFloatCX"), sizeScreen.cx + 300);
    App().WriteProfileInt(kSection, _T("sizeFloatCY"), 260);
    pBar->LoadState(kProfile);
    // A size the user set on a larger monitor comes back as it was; the maximum applies at layout.
    EXPECT_EQ(CSize(33, 32), pBar->GetHorzSize());
    EXPECT_EQ(CSize(32767, 32767), pBar->GetVertSize());
    EXPECT_EQ(CSize(sizeScreen.cx + 300, 260), pBar->GetFloatSize());

    // Each case gives a stored size, a minimum, a maximum and a screen size, with the clipped
    // result ClipStoredSize should return.
    struct Case
    {
        CSize size, min, max, screen, expected;
    } cases[] = {
        {{10, 10}, {33, 32}, {-1, -1}, {800, 600}, {33, 32}},
        {{900, 700}, {33, 32}, {-1, -1}, {800, 600}, {800, 600}},
        {{500, 500}, {33, 32}, {300, 0}, {800, 600}, {300, 500}},
        // A minimum beyond the screen wins: the bar never gets smaller than it can be.
        {{100, 100}, {900, 32}, {-1, -1}, {800, 600}, {900, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CORXSizingControlBar::ClipStoredSize(c.size, c.min, c.max, c.screen))
            << c.size.cx << "x" << c.size.cy;
}

TEST_F(SizingBarTest, RowFittingSharesPixelsBarAfterBar)
{
    // Each case feeds FitRowLengths a row's current lengths and minimums and the pixels available.
    // It gives the expected return and the lengths after the call, which changes them in place.
    struct Case
    {
        std::vector<int> lengths, mins;
        int nAvailable;
        BOOL bFits;
        std::vector<int> expected;
    } cases[] = {
        // Growing: one pixel each in row order, round again.
        {{100, 100, 100}, {33, 33, 33}, 305, TRUE, {102, 102, 101}},
        // Shrinking: the bar at its minimum is skipped, the others give the rest.
        {{33, 200, 200}, {33, 33, 33}, 333, TRUE, {33, 150, 150}},
        {{100, 100}, {33, 33}, 200, TRUE, {100, 100}},
        // The minimums plus 2 do not fit: nothing changes.
        {{100, 100}, {50, 50}, 101, FALSE, {100, 100}},
        {{100, 100}, {50, 50}, 102, TRUE, {51, 51}},
    };
    for (const Case& c : cases)
    {
        // FitRowLengths takes MFC CArray, so each case's vectors are copied into arrays, then
        // copied back into a vector to compare.
        CArray<int, int> lengths, mins;
        for (size_t i = 0; i < c.lengths.size(); i++)
        {
            lengths.Add(c.lengths[i]);
            mins.Add(c.mins[i]);
        }
        EXPECT_EQ(c.bFits, CORXSizingControlBar::FitRowLengths(lengths, mins, c.nAvailable)) << c.nAvailable;
        std::vector<int> result(lengths.GetData(), lengths.GetData() + lengths.GetSize());
        EXPECT_EQ(c.expected, result) << c.nAvailable;
    }
}

TEST_F(SizingBarTest, AnExpandedBarNeverFallsBelowItsMinimum)
{
    // 400 - 100 = 300 is above the floor of 32, so it is returned as computed.
    EXPECT_EQ(300, CORXSizingControlBar::ExpandedLength(400, 100, 32));
    // 100 - 99 = 1 is under the floor, so 32 is returned.
    EXPECT_EQ(32, CORXSizingControlBar::ExpandedLength(100, 99, 32));
    // A negative first length gives a negative difference, which is also raised to 32.
    EXPECT_EQ(32, CORXSizingControlBar::ExpandedLength(-2, 66, 32));
}

TEST_F(SizingBarTest, ABarAloneInItsRowDoesNotExpand)
{
    // NewBar docks a single bar on the left, so no other bar shares its row.
    CORXSizingControlBar* pBar = NewBar();
    pBar->SetVertSize(CSize(140, 200));
    EXPECT_TRUE(pBar->IsAloneInRow());
    // Expand is a toggle on a bar. Alone in its row, a bar has nothing to take length from, so the
    // flag stays off and the vertical size is untouched.
    pBar->Expand(TRUE);
    EXPECT_FALSE(pBar->IsExpanded());
    EXPECT_EQ(CSize(140, 200), pBar->GetVertSize());
}

TEST_F(SizingBarTest, ADockedBarHasItsEdgeTowardsTheViewAndItsButtonsInTheGripper)
{
    // 150 wide on the left dock, so the window width below can be checked against the requested
    // size.
    CORXSizingControlBar* pBar = NewBar(CBRS_LEFT, CSize(150, 150));
    CRect rectWindow;
    pBar->GetWindowRect(rectWindow);
    EXPECT_EQ(150, rectWindow.Width());
    EXPECT_EQ(AFX_IDW_DOCKBAR_LEFT, pBar->GetDockBarID());
    // The side-border mask is a bit set. Docked left, only bit 2 is set, which is the right edge
    // facing the view.
    EXPECT_EQ(2u, pBar->GetSideBorders()); // only the right side, towards the view

    CPoint ptMiddle = rectWindow.CenterPoint();
    // Two pixels inside the right edge hits the sizing edge, while the centre of the window is
    // client area.
    EXPECT_EQ((LRESULT)HTRIGHT,
              pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rectWindow.right - 2, ptMiddle.y)));
    EXPECT_EQ((LRESULT)HTCLIENT, pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptMiddle.x, ptMiddle.y)));

    // Docked left, the gripper runs along the top; the expand button stays away while alone.
    CRect rectGripper = pBar->GetGripperRect();
    // Docked left, the gripper lies along the top, 5 pixels below the window's top (the border).
    EXPECT_EQ(5, rectGripper.top);
    CRect rectHide = pBar->GetHideButtonRect();
    // The hide button's centre lies inside the gripper. The expand button rectangle is empty
    // because the bar is alone in its row.
    EXPECT_TRUE(rectGripper.PtInRect(rectHide.CenterPoint()));
    EXPECT_TRUE(pBar->GetExpandButtonRect().IsRectEmpty());
    // Button rectangles are relative to the window, so the window's top-left is added before
    // sending a screen point to WM_NCHITTEST.
    CPoint ptHide = rectHide.CenterPoint() + rectWindow.TopLeft();
    EXPECT_EQ((LRESULT)ORX_HTHIDE, pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptHide.x, ptHide.y)));

    // The client area leaves the border, the gripper and the edge strip.
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    // Example: 150 - 5 - 5 - 6 = 134, which is two 5-pixel borders plus the 6-pixel sizing edge
    // strip on the right.
    EXPECT_EQ(150 - 5 - 5 - 6, rectClient.Width());
    // Vertically, two 5-pixel borders and the gripper's height come out of the window height. No
    // edge strip is taken here, because the bar has no top or bottom edge.
    EXPECT_EQ(rectWindow.Height() - 10 - rectGripper.Height(), rectClient.Height());
}

TEST_F(SizingBarTest, TheTemplateSizeOfADialogBarGrowsByBordersGripperAndEdge)
{
    // The minimum of 10x10 is below every result, so it never affects the numbers below.
    const CSize sizeMin(10, 10);
    // Example: 200 + 2 * 5 + 16 = 226 wide and 50 + 2 * 5 = 60 high. The 16-pixel gripper is added
    // across the width.
    EXPECT_EQ(CSize(200 + 10 + 16, 50 + 10),
              CORXDialogBar::CalcTemplateLayout(CSize(200, 50), FALSE, TRUE, 5, 16, 6, FALSE, sizeMin));
    // The same call with the TRUE flag before the minimum also adds the 6-pixel edge to the
    // height, giving 66.
    EXPECT_EQ(CSize(200 + 10 + 16, 50 + 10 + 6),
              CORXDialogBar::CalcTemplateLayout(CSize(200, 50), FALSE, TRUE, 5, 16, 6, TRUE, sizeMin));
    // With the first two flags swapped, the width still gains the two borders but not the gripper,
    // and the height becomes 32767.
    EXPECT_EQ(CSize(200 + 10, 32767),
              CORXDialogBar::CalcTemplateLayout(CSize(200, 50), TRUE, FALSE, 5, 16, 6, FALSE, sizeMin));
}

TEST(CaptionBarLayout, ElementsGoFromTheEdgesInwardAndTheCentredOnesTogether)
{
    typedef CORXCaptionBar B;
    // Each case sets the alignment of the icon, button and text, and gives the rectangles
    // ArrangeElements must produce in a 400x20 bar. The two 4s are the margin and the gap between
    // elements.
    struct Case
    {
        B::BarElementAlignment icon, button, text;
        CRect expectIcon, expectButton, expectText;
    } cases[] = {
        // All left: icon, button, text from the margin with the gap between.
        {B::ALIGN_LEFT, B::ALIGN_LEFT, B::ALIGN_LEFT, CRect(4, 2, 20, 18), CRect(24, 0, 84, 20),
         CRect(88, 5, 188, 15)},
        // Right: from the right edge inward in the same order.
        {B::ALIGN_RIGHT, B::ALIGN_RIGHT, B::ALIGN_LEFT, CRect(380, 2, 396, 18), CRect(316, 0, 376, 20),
         CRect(4, 5, 104, 15)},
        // Centred: one group of 16 + 4 + 60 + 4 + 100 = 184 around the middle (200).
        {B::ALIGN_CENTER, B::ALIGN_CENTER, B::ALIGN_CENTER, CRect(108, 2, 124, 18), CRect(128, 0, 188, 20),
         CRect(192, 5, 292, 15)},
    };
    for (const Case& c : cases)
    {
        // Elements not set here stay with their default-constructed values.
        B::CElement elements[B::elemCount];
        elements[B::elemIcon].m_bPresent = TRUE;
        elements[B::elemIcon].m_size = CSize(16, 16);
        elements[B::elemIcon].m_align = c.icon;
        elements[B::elemButton].m_bPresent = TRUE;
        elements[B::elemButton].m_size = CSize(60, 20);
        elements[B::elemButton].m_align = c.button;
        elements[B::elemText].m_bPresent = TRUE;
        elements[B::elemText].m_size = CSize(100, 10);
        elements[B::elemText].m_align = c.text;
        B::ArrangeElements(elements, CRect(0, 0, 400, 20), 4, 4);
        EXPECT_EQ(c.expectIcon, elements[B::elemIcon].m_rect);
        EXPECT_EQ(c.expectButton, elements[B::elemButton].m_rect);
        EXPECT_EQ(c.expectText, elements[B::elemText].m_rect);
    }
}

TEST(CaptionBarLayout, TextIsCutBackBeforeTheButtonAndClippedToTheBar)
{
    typedef CORXCaptionBar B;
    B::CElement elements[B::elemCount];
    elements[B::elemButton].m_bPresent = TRUE;
    elements[B::elemButton].m_size = CSize(60, 20);
    elements[B::elemButton].m_align = B::ALIGN_RIGHT;
    elements[B::elemText].m_bPresent = TRUE;
    elements[B::elemText].m_size = CSize(300, 10);
    elements[B::elemText].m_align = B::ALIGN_LEFT;
    // The bar is only 200 wide, so the 300-wide text overruns the right-aligned button.
    B::ArrangeElements(elements, CRect(0, 0, 200, 20), 4, 4);
    // 200 - 4 - 60 = 136 for the button's left edge. The text is cut back to end at 136 - 4 = 132,
    // so it is 128 wide instead of 300.
    EXPECT_EQ(CRect(136, 0, 196, 20), elements[B::elemButton].m_rect);
    EXPECT_EQ(CRect(4, 5, 132, 15), elements[B::elemText].m_rect);
    // The icon was never marked present, so it gets an empty rectangle.
    EXPECT_TRUE(elements[B::elemIcon].m_rect.IsRectEmpty());
}

TEST(CaptionBarLayout, TextThatRunsIntoAnElementOnItsLeftEndsBeforeItToo)
{
    typedef CORXCaptionBar B;
    // A centred text wider than the bar starts left of the left-aligned button: cut back to end
    // before the button, nothing of it is left.
    B::CElement elements[B::elemCount];
    elements[B::elemButton].m_bPresent = TRUE;
    elements[B::elemButton].m_size = CSize(60, 20);
    elements[B::elemButton].m_align = B::ALIGN_LEFT;
    elements[B::elemText].m_bPresent = TRUE;
    elements[B::elemText].m_size = CSize(300, 10);
    elements[B::elemText].m_align = B::ALIGN_CENTER;
    // Centred in 200, the 300-wide text would start at -50, left of the button that ends at 64.
    // Cutting it back to end before the button leaves it a width of 0.
    B::ArrangeElements(elements, CRect(0, 0, 200, 20), 4, 4);
    EXPECT_EQ(CRect(4, 0, 64, 20), elements[B::elemButton].m_rect);
    EXPECT_EQ(0, elements[B::elemText].m_rect.Width());
}

namespace
{
// Makes the protected OnDrawButton callable from the test.
class CCaptionBarProbe : public CORXCaptionBar
{
public:
    using CORXCaptionBar::OnDrawButton;
};

// A look whose caption-bar button text stands out.
class CRedButtonLook : public CORXVisualManager
{
    // DECLARE_DYNCREATE is needed because SetDefaultManager takes a runtime class and creates the
    // look from it.
    DECLARE_DYNCREATE(CRedButtonLook)
public:
    // Pure red, which the pixel scan below counts as the look's colour.
    virtual COLORREF GetCaptionBarButtonTextColor(CWnd*) { return RGB(255, 0, 0); }
};
IMPLEMENT_DYNCREATE(CRedButtonLook, CORXVisualManager)
} // namespace

TEST(CaptionBar, ItsHeightFollowsTextAndImageAndItsButtonTakesTheLooksColours)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Caption bar test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
    CCaptionBarProbe bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | CBRS_TOP, pFrame, 34490));
    bar.SetText(_T("Daylight saving starts tomorrow"));
    // The bar's text height is measured with the same regular font, so the expected bar height
    // follows the system font.
    TEXTMETRIC tm;
    {
        CClientDC dc(&bar);
        CFont* pOld = dc.SelectObject(&globalData.fontRegular);
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
    }
    // Expected bar height: the text height plus 2, plus 8 of vertical padding.
    EXPECT_EQ(tm.tmHeight + 2 + 8, bar.GetBarHeight());

    // A bitmap taller than the text sets the height, stretched to the bar or not.
    HDC hScreen = ::GetDC(NULL);
    // A 20x40 bitmap, taller than any usual text line, so the bar's height follows it: 40 + 8.
    HBITMAP hTall = ::CreateCompatibleBitmap(hScreen, 20, 40);
    ::ReleaseDC(NULL, hScreen);
    // The last argument is tried as TRUE and then FALSE, and both give the same height. The
    // bitmap's height counts whether it is stretched or not.
    bar.SetBitmap(hTall, RGB(255, 0, 255), TRUE);
    EXPECT_EQ(40 + 8, bar.GetBarHeight());
    bar.SetBitmap(hTall, RGB(255, 0, 255), FALSE);
    EXPECT_EQ(40 + 8, bar.GetBarHeight());
    ::DeleteObject(hTall);

    // From here the bar draws through CRedButtonLook. The manager is destroyed and reset below so
    // later tests get the default look again.
    ASSERT_TRUE(CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CRedButtonLook)));
    bar.SetButton(_T("Options"), CORXCaptionBar::ALIGN_RIGHT, TRUE);
    const CRect rect(0, 0, 90, 24);
    CDC dc;
    hScreen = ::GetDC(NULL);
    // The button is drawn into an off-screen memory bitmap the size of rect, so its pixels can be
    // read back with GetPixel.
    dc.Attach(::CreateCompatibleDC(hScreen));
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rect.Width(), rect.Height());
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    CFont* pOldFont = dc.SelectObject(&globalData.fontRegular);
    dc.SetBkMode(TRANSPARENT);
    // The last argument TRUE is expected to add the drop-down arrow in the last 10 pixel columns.
    bar.OnDrawButton(&dc, rect, _T("Options"), TRUE);
    // The label and the drop-down arrow (the last 10 pixels) are both drawn in the look's colour.
    int nLabel = 0, nArrow = 0;
    // Red pixels in the last 10 columns count towards the arrow and the rest towards the label.
    for (int y = 0; y < rect.Height(); y++)
        for (int x = 0; x < rect.Width(); x++)
            if (dc.GetPixel(x, y) == RGB(255, 0, 0))
                (x >= rect.right - 10 ? nArrow : nLabel)++;
    dc.SelectObject(pOldFont);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(dc.Detach());
    EXPECT_GT(nLabel, 10);
    // Exactly 9 red pixels make up the arrow, so a change to the arrow's shape shows up here.
    EXPECT_EQ(9, nArrow);
    CORXVisualManager::DestroyInstance(TRUE);
    CORXVisualManager::SetDefaultManager(NULL);

    bar.DestroyWindow();
    pFrame->DestroyWindow();
}

namespace
{
// Two sizing bars docked left in one row, one above the other.
class DockedSizingBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test here starts with an empty profile, like the single-bar fixture.
        App().ResetProfile();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(
            m_pFrame->Create(NULL, _T("Docked sizing test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        // Docking must be enabled on the frame before the bars can be docked into it.
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(
            m_first.Create(_T("First"), m_pFrame, CSize(150, 200), TRUE, kBarID, WS_CHILD | WS_VISIBLE));
        ASSERT_TRUE(m_second.Create(_T("Second"), m_pFrame, CSize(150, 120), TRUE, kBarID + 1,
                                    WS_CHILD | WS_VISIBLE));
        m_first.EnableDocking(CBRS_ALIGN_ANY);
        m_second.EnableDocking(CBRS_ALIGN_ANY);
        // The first bar is docked and laid out before its rectangle is read, so the second can be
        // aimed at it.
        m_pFrame->DockControlBar(&m_first, AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->RecalcLayout();
        CRect rect;
        m_first.GetWindowRect(rect);
        // The target rectangle is the first bar's own rectangle moved down one pixel. That drops
        // the second bar into the same left row rather than a new column, which the tests confirm
        // through IsAloneInRow.
        rect.OffsetRect(0, 1);
        m_pFrame->DockControlBar(&m_second, AFX_IDW_DOCKBAR_LEFT, rect);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        m_first.DestroyWindow();
        m_second.DestroyWindow();
        m_pFrame->DestroyWindow();
    }
    // Window height in pixels. In a left dock row this is the bar's length along the row.
    static int Height(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect.Height();
    }

    CFrameWnd* m_pFrame = NULL;
    CORXSizingControlBar m_first;
    CORXSizingControlBar m_second;
};
} // namespace

TEST_F(DockedSizingBarTest, BarsOfOneRowShareItsLengthAndExpandTakesIt)
{
    // Guards the rest of the test: the row checks below only make sense in the left dock.
    ASSERT_EQ(AFX_IDW_DOCKBAR_LEFT, m_first.GetDockBarID());
    // Two bars in the row, so neither is alone and the expand button appears.
    EXPECT_FALSE(m_first.IsAloneInRow());
    EXPECT_FALSE(m_second.IsAloneInRow());
    EXPECT_FALSE(m_first.GetExpandButtonRect().IsRectEmpty());
    const int nRow = Height(m_first) + Height(m_second);
    const CSize sizeBefore = m_first.GetVertSize();

    m_first.Expand(TRUE);
    m_pFrame->RecalcLayout();
    EXPECT_TRUE(m_first.IsExpanded());
    // The expanded bar takes the whole row except 32 pixels, which is the other bar's minimum
    // height.
    EXPECT_EQ(32, Height(m_second));
    EXPECT_EQ(nRow - 32, Height(m_first));

    // Expanding the other bar collapses the first; saved, a bar keeps its size from before.
    m_second.Expand(TRUE);
    m_pFrame->RecalcLayout();
    EXPECT_TRUE(m_second.IsExpanded());
    EXPECT_FALSE(m_first.IsExpanded());
    EXPECT_EQ(32, Height(m_first));
    m_second.SaveState(kProfile);
    // The second bar (ID kBarID + 1) saves Expanded as 1.
    EXPECT_EQ(1, (int)App().GetProfileInt(_T("Velmora\\SizingBars-SCBar-34481"), _T("Expanded"), 0));

    // Expand toggles. A second call collapses the bar, and the row returns to its old total, with
    // the first bar's width unchanged.
    m_second.Expand(TRUE);
    m_pFrame->RecalcLayout();
    EXPECT_FALSE(m_second.IsExpanded());
    EXPECT_EQ(nRow, Height(m_first) + Height(m_second));
    EXPECT_EQ(sizeBefore.cx, m_first.GetVertSize().cx);
}

TEST_F(DockedSizingBarTest, AFloatingBarKeepsItsFloatingSizeWhileItsFrameIsOpen)
{
    // A rolled flag read back from storage must not shrink the frame it floats in.
    App().WriteProfileInt(kSection, _T("RolledFloatDynamicState"), 2);
    m_first.SetFloatSize(CSize(190, 210));
    m_first.LoadState(kProfile);
    EXPECT_TRUE(m_first.IsRolled());
    // Floating frames for this frame's bars are created as CORXMiniDockFrameWnd, which is the
    // class the roll-up code lives in.
    m_pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CORXMiniDockFrameWnd);
    m_pFrame->FloatControlBar(&m_first, CPoint(300, 300));
    ASSERT_TRUE(m_first.IsFloating());
    CORXMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CORXMiniDockFrameWnd, m_first.GetParentFrame());
    ASSERT_TRUE(pMini != NULL);
    // The new floating frame starts open even though the bar's flag says rolled.
    EXPECT_FALSE(pMini->IsRolled());
    // LM_HORZ | LM_MRUWIDTH asks for the size last used while floating, which is the 190x210 set
    // before.
    EXPECT_EQ(CSize(190, 210), m_first.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH));
    // Floating, the bar is a row of its own: Expand does nothing.
    m_first.Expand(TRUE);
    EXPECT_FALSE(m_first.IsExpanded());

    // Rolled up, the frame shrinks to under 60 pixels high. Unrolled, it is back above the bar's
    // 210-pixel height.
    pMini->RollUp();
    EXPECT_TRUE(pMini->IsRolled());
    CRect rectRolled;
    pMini->GetWindowRect(rectRolled);
    EXPECT_LT(rectRolled.Height(), 60);
    pMini->Unroll();
    CRect rectOpen;
    pMini->GetWindowRect(rectOpen);
    EXPECT_GT(rectOpen.Height(), 210);

    // A stored state goes to the frame the bar floats in as it is.
    App().WriteProfileInt(kSection, _T("RolledFloatDynamicState"), 6);
    m_first.LoadState(kProfile);
    // Loading the state while floating passes the stored 6 to the mini frame unchanged.
    EXPECT_EQ(6, pMini->GetRollState());
}

TEST_F(DockedSizingBarTest, TheFloatingFrameShowsItsCaptionButtonAndAClickOnItAlwaysActs)
{
    m_pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CORXMiniDockFrameWnd);
    m_pFrame->FloatControlBar(&m_first, CPoint(300, 300));
    CORXMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CORXMiniDockFrameWnd, m_first.GetParentFrame());
    ASSERT_TRUE(pMini != NULL);
    // A fresh floating frame has roll state 0, which means no roll-up state.
    ASSERT_EQ(0, pMini->GetRollState());
    const CRect rectButton = pMini->GetCaptionButtonRect();
    ASSERT_FALSE(rectButton.IsRectEmpty());

    // Without a roll-up state the button is drawn all the same.
    CRect rectWindow;
    pMini->GetWindowRect(rectWindow);
    // The whole frame is rendered into a memory bitmap filled black. Any non-black pixel inside
    // the button rectangle was drawn by DrawCaptionButton.
    HDC hScreen = ::GetDC(NULL);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(hScreen));
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rectWindow.Width(), rectWindow.Height());
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    dc.FillSolidRect(0, 0, rectWindow.Width(), rectWindow.Height(), RGB(0, 0, 0));
    pMini->DrawCaptionButton(&dc);
    int nDrawn = 0;
    for (int y = rectButton.top; y < rectButton.bottom; y++)
        for (int x = rectButton.left; x < rectButton.right; x++)
            nDrawn += dc.GetPixel(x, y) != RGB(0, 0, 0);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(dc.Detach());
    // More than half the button's pixels must change, which rules out a blank or near-blank
    // button.
    EXPECT_GT(nDrawn, rectButton.Width() * rectButton.Height() / 2);
    EXPECT_EQ((int)CORXMenuImages::IdArowUp, pMini->GetCaptionButtonGlyph());

    // A click rolls the frame up, the next opens it again; the frame starts no drag meanwhile.
    auto click = [&]() {
        CRect rect;
        pMini->GetWindowRect(rect);
        // The button stays at the right end of the caption, however wide the frame is.
        CPoint pt = pMini->GetCaptionButtonRect().CenterPoint() + rect.TopLeft();
        // A press at the caption button, sent with HTCAPTION, acts on the button without starting
        // a drag of the frame.
        pMini->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
        pMini->GetWindowRect(rect);
        return rect;
    };
    CRect rect = click();
    EXPECT_TRUE(pMini->IsRolled());
    EXPECT_TRUE(m_first.IsRolled());
    EXPECT_LT(rect.Height(), 60);
    // Rolling up keeps the top-left corner and only shrinks the height below 60. The glyph turns
    // to the down arrow.
    EXPECT_EQ(rectWindow.TopLeft(), rect.TopLeft());
    EXPECT_EQ((int)CORXMenuImages::IdArowDown, pMini->GetCaptionButtonGlyph());
    rect = click();
    EXPECT_FALSE(pMini->IsRolled());
    // A second click restores the exact rectangle from before and leaves state 0.
    EXPECT_EQ(rectWindow, rect);
    EXPECT_EQ(0, pMini->GetRollState());

    // With a roll-up state the click swaps it for its pinned partner.
    pMini->SetRollState(2);
    EXPECT_EQ((int)CORXMenuImages::IdPinHorz, pMini->GetCaptionButtonGlyph());
    click();
    EXPECT_EQ(3, pMini->GetRollState());
    EXPECT_EQ((int)CORXMenuImages::IdPinVert, pMini->GetCaptionButtonGlyph());
    EXPECT_FALSE(pMini->IsRolled());
}

TEST(MiniDockFrame, ARightClickOnTheFrameAsksItsParentForTheContextMenuInCustomiseModeToo)
{
    CRecordingFrame* pFrame = new CRecordingFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Mini frame test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CORXMiniDockFrameWnd);
    CORXSizingControlBar bar;
    ASSERT_TRUE(bar.Create(_T("Zones"), pFrame, CSize(150, 150), TRUE, kBarID, WS_CHILD | WS_VISIBLE));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->FloatControlBar(&bar, CPoint(300, 300));
    CORXMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CORXMiniDockFrameWnd, bar.GetParentFrame());
    ASSERT_TRUE(pMini != NULL);
    // Run once outside and once inside toolbar customise mode. Customise mode is switched off
    // again straight after the click, so the other tests never run in it.
    for (BOOL bCustomize : {FALSE, TRUE})
    {
        CORXToolBar::SetCustomizeMode(bCustomize);
        pFrame->ClearRecords();
        // The point lies inside the frame placed at 300,300. The parent should get exactly one
        // popup-menu request whose wParam is the mini frame's window handle.
        pMini->SendMessage(WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(320, 305));
        CORXToolBar::SetCustomizeMode(FALSE);
        EXPECT_EQ(std::vector<WPARAM>{(WPARAM)pMini->GetSafeHwnd()},
                  pFrame->ParamsOf(ORX_WM_TOOLBAR_POPUPMENU))
            << bCustomize;
    }
    bar.DestroyWindow();
    pFrame->DestroyWindow();
}

TEST(MiniDockFrame, TheCaptionButtonSwapsEachPairOfRollStates)
{
    // Pairs 2-3 and 4-5 swap with each other, while 0 and 1 have no partner and come back
    // unchanged.
    const int cases[][2] = {{2, 3}, {3, 2}, {4, 5}, {5, 4}, {0, 0}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], CORXMiniDockFrameWnd::ToggledRollState(c[0])) << c[0];
    // Only 2 and 4 can roll up. Their partners 3 and 5 are the pinned forms.
    EXPECT_TRUE(CORXMiniDockFrameWnd::CanRollUp(2));
    EXPECT_TRUE(CORXMiniDockFrameWnd::CanRollUp(4));
    EXPECT_FALSE(CORXMiniDockFrameWnd::CanRollUp(3));
}

TEST_F(SizingBarTest, EachDockedSideHasItsSizingEdgeTowardsTheView)
{
    struct Case
    {
        DWORD dwAlign;
        UINT nEdge;
    } cases[] = {{CBRS_LEFT, HTRIGHT}, {CBRS_RIGHT, HTLEFT}, {CBRS_TOP, HTBOTTOM}, {CBRS_BOTTOM, HTTOP}};
    for (const Case& c : cases)
    {
        CORXSizingControlBar* pBar = NewBar(c.dwAlign, CSize(120, 120));
        CRect rect;
        pBar->GetWindowRect(rect);
        // Probe points 2 pixels inside each side. right - 3 and bottom - 3 are as deep as left + 2
        // and top + 2, because right and bottom are exclusive.
        CPoint ptEdges[] = {{rect.left + 2, rect.CenterPoint().y},
                            {rect.right - 3, rect.CenterPoint().y},
                            {rect.CenterPoint().x, rect.top + 2},
                            {rect.CenterPoint().x, rect.bottom - 3}};
        const UINT nSides[] = {HTLEFT, HTRIGHT, HTTOP, HTBOTTOM};
        for (int i = 0; i < 4; i++)
        {
            LRESULT nHit = pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptEdges[i].x, ptEdges[i].y));
            // Only the view-facing side must hit its edge. Every other side must give a code
            // outside the HTLEFT..HTBOTTOMRIGHT sizing range.
            if (nSides[i] == c.nEdge)
                EXPECT_EQ((LRESULT)c.nEdge, nHit) << c.dwAlign;
            else
                EXPECT_TRUE(nHit < HTLEFT || nHit > HTBOTTOMRIGHT) << c.dwAlign << " side " << nSides[i];
        }
        // The window is destroyed each round, so the next side's bar does not share the dock with
        // it. TearDown still deletes the object.
        pBar->DestroyWindow();
    }
}

TEST_F(SizingBarTest, DraggingTheEdgeSizesTheBarWithinItsLimitsHoweverTheResizeEnds)
{
    CORXSizingControlBar* pBar = NewBar(CBRS_LEFT, CSize(150, 150));
    enum End
    {
        endLeftUp,
        endRightDown,
        endCaptureLost
    };
    // Presses on the right edge, moves by dx with the button held, then ends the resize in one of
    // three ways. It returns the bar's new width.
    auto drag = [&](int dx, End end) {
        CRect rect;
        pBar->GetWindowRect(rect);
        CPoint ptStart(rect.right - 3, rect.CenterPoint().y);
        // The press on HTRIGHT starts tracking and takes mouse capture, and both are checked right
        // away.
        pBar->SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(ptStart.x, ptStart.y));
        EXPECT_TRUE(pBar->IsTracking());
        EXPECT_EQ(pBar->GetSafeHwnd(), ::GetCapture());
        CPoint pt(ptStart.x + dx, ptStart.y);
        // The captured move arrives in client co-ordinates, so the screen point is converted
        // first.
        pBar->ScreenToClient(&pt);
        pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        if (end == endCaptureLost)
            m_pFrame->SetCapture();
        else
            pBar->SendMessage(end == endRightDown ? WM_RBUTTONDOWN : WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_FALSE(pBar->IsTracking());
        EXPECT_NE(pBar->GetSafeHwnd(), ::GetCapture());
        ::ReleaseCapture();
        pBar->GetWindowRect(rect);
        return rect.Width();
    };
    // Example: 150 + 40 = 190, which becomes the vertical size's width.
    EXPECT_EQ(190, drag(40, endLeftUp));
    EXPECT_EQ(190, pBar->GetVertSize().cx);
    // The right button and a capture taken away end the resize too, with the size reached.
    EXPECT_EQ(130, drag(-60, endRightDown));
    EXPECT_EQ(130, pBar->GetVertSize().cx);
    // 130 + 30 = 160, kept when capture is lost.
    EXPECT_EQ(160, drag(30, endCaptureLost));
    // Dragged 400 pixels inward, the width stops at the 33-pixel minimum.
    EXPECT_EQ(33, drag(-400, endLeftUp));
    pBar->SetMaxSize(220, -1);
    // With a maximum width of 220, a 400-pixel drag outward stops at 220.
    EXPECT_EQ(220, drag(400, endLeftUp));
}

TEST_F(DockedSizingBarTest, OnlyTheEdgeBetweenTwoBarsOfTheRowSizesTheirLengths)
{
    CORXSizingControlBar* pUpper = &m_first;
    CORXSizingControlBar* pLower = &m_second;
    CRect rectFirst, rectSecond;
    m_first.GetWindowRect(rectFirst);
    m_second.GetWindowRect(rectSecond);
    // Which bar ended up on top depends on docking, so the pair is sorted by top edge.
    if (rectSecond.top < rectFirst.top)
        std::swap(pUpper, pLower);
    CRect rectUpper, rectLower;
    pUpper->GetWindowRect(rectUpper);
    pLower->GetWindowRect(rectLower);
    // The two bars meet with no gap, so the upper bar's bottom is the edge between them.
    EXPECT_EQ(rectUpper.bottom, rectLower.top);
    const int x = rectUpper.CenterPoint().x;
    // Only the upper bar's bottom edge sizes. The lower bar has no sizing edge at its own bottom
    // (the end of the row) or at its top (the shared edge belongs to the upper bar).
    EXPECT_EQ((LRESULT)HTBOTTOM, pUpper->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, rectUpper.bottom - 3)));
    EXPECT_NE((LRESULT)HTBOTTOM, pLower->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, rectLower.bottom - 3)));
    EXPECT_NE((LRESULT)HTTOP, pLower->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, rectLower.top + 2)));
}

TEST_F(DockedSizingBarTest, BarsThatSharedTheRowEquallyStillDoAfterAResize)
{
    CORXSizingControlBar third;
    ASSERT_TRUE(
        third.Create(_T("Third"), m_pFrame, CSize(150, 120), TRUE, kBarID + 2, WS_CHILD | WS_VISIBLE));
    third.EnableDocking(CBRS_ALIGN_ANY);
    std::vector<CORXSizingControlBar*> row = {&m_first, &m_second};
    auto byTop = [](CORXSizingControlBar* a, CORXSizingControlBar* b) {
        CRect ra, rb;
        a->GetWindowRect(ra);
        b->GetWindowRect(rb);
        return ra.top < rb.top;
    };
    std::sort(row.begin(), row.end(), byTop);
    CRect rect;
    row[1]->GetWindowRect(rect);
    rect.OffsetRect(0, rect.Height() / 2);
    // The third bar is aimed at the middle of the lower of the two, which puts it into the same
    // left row.
    m_pFrame->DockControlBar(&third, AFX_IDW_DOCKBAR_LEFT, rect);
    row.push_back(&third);
    m_pFrame->RecalcLayout();
    std::sort(row.begin(), row.end(), byTop);
    // The three share the row equally.
    const int nRow = Height(*row[0]) + Height(*row[1]) + Height(*row[2]);
    const int nShare = nRow / 3;
    const int nFirst = nRow - 2 * nShare;
    row[0]->SetVertSize(CSize(150, nFirst));
    row[1]->SetVertSize(CSize(150, nShare));
    row[2]->SetVertSize(CSize(150, nShare));
    m_pFrame->RecalcLayout();
    ASSERT_EQ(nFirst, Height(*row[0]));
    ASSERT_EQ(nShare, Height(*row[1]));
    ASSERT_EQ(nShare, Height(*row[2]));

    // The edge below the first bar goes down 30 pixels: the two bars below it give 15 each.
    auto dragBottom = [&](CORXSizingControlBar* pBar, int dy) {
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        CPoint ptStart(rectBar.CenterPoint().x, rectBar.bottom - 3);
        ASSERT_EQ((LRESULT)HTBOTTOM, pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptStart.x, ptStart.y)));
        pBar->SendMessage(WM_NCLBUTTONDOWN, HTBOTTOM, MAKELPARAM(ptStart.x, ptStart.y));
        CPoint pt(ptStart.x, ptStart.y + dy);
        pBar->ScreenToClient(&pt);
        pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    };
    // The upper bar grows by 30, and the two bars below, being equal, give 15 each. The stored
    // vertical size follows the new height.
    dragBottom(row[0], 30);
    EXPECT_EQ(nFirst + 30, Height(*row[0]));
    EXPECT_EQ(nShare - 15, Height(*row[1]));
    EXPECT_EQ(nShare - 15, Height(*row[2]));
    EXPECT_EQ(nShare - 15, row[2]->GetVertSize().cy);

    // Dragged further than the bars below can give, they stop at their minimums.
    dragBottom(row[0], 400);
    EXPECT_EQ(32, Height(*row[1]));
    EXPECT_EQ(32, Height(*row[2]));
    EXPECT_EQ(nRow - 64, Height(*row[0]));
    third.DestroyWindow();
}

TEST_F(DockedSizingBarTest, ABarKeepsItsButtonsAndEdgesInStepWithItsRowWhereverItStays)
{
    CORXSizingControlBar* pUpper = &m_first;
    CORXSizingControlBar* pLower = &m_second;
    CRect rectFirst, rectSecond;
    m_first.GetWindowRect(rectFirst);
    m_second.GetWindowRect(rectSecond);
    if (rectSecond.top < rectFirst.top)
        std::swap(pUpper, pLower);
    // Held to its height, the upper bar keeps its rectangle while its neighbour comes and goes.
    const int nHeld = Height(*pUpper) - 10;
    pUpper->SetMaxSize(-1, nHeld);
    m_pFrame->RecalcLayout();
    CRect rectRow, rectClientRow;
    pUpper->GetWindowRect(rectRow);
    pUpper->GetClientRect(rectClientRow);
    ASSERT_EQ(nHeld, rectRow.Height());
    EXPECT_FALSE(pUpper->GetExpandButtonRect().IsRectEmpty());
    // Bit 8 of the side borders is the sizing edge towards the lower neighbour. It is present
    // while the row has two bars.
    EXPECT_NE(0u, pUpper->GetSideBorders() & 8);

    // Hiding the lower bar without delaying the layout leaves the upper bar alone. Its window
    // rectangle must stay the same.
    m_pFrame->ShowControlBar(pLower, FALSE, FALSE);
    CRect rectAlone, rectClientAlone;
    pUpper->GetWindowRect(rectAlone);
    pUpper->GetClientRect(rectClientAlone);
    EXPECT_EQ(rectRow, rectAlone);
    EXPECT_TRUE(pUpper->IsAloneInRow());
    EXPECT_TRUE(pUpper->GetExpandButtonRect().IsRectEmpty());
    EXPECT_EQ(0u, pUpper->GetSideBorders() & 8);
    // The strip of the edge that went is client area again.
    EXPECT_EQ(rectClientRow.Height() + 6, rectClientAlone.Height());

    // Showing the neighbour again restores the edge, the expand button and the same rectangle.
    m_pFrame->ShowControlBar(pLower, TRUE, FALSE);
    pUpper->GetWindowRect(rectAlone);
    EXPECT_EQ(rectRow, rectAlone);
    EXPECT_FALSE(pUpper->IsAloneInRow());
    EXPECT_FALSE(pUpper->GetExpandButtonRect().IsRectEmpty());
    EXPECT_NE(0u, pUpper->GetSideBorders() & 8);
}

TEST_F(DockedSizingBarTest, ACaptionButtonActsWhenReleasedOverItHoweverTheReleaseArrives)
{
    // Turns a window-relative button rectangle into the screen point at its centre.
    auto center = [&](CRect rectButton) {
        CRect rectWindow;
        m_first.GetWindowRect(rectWindow);
        return rectButton.CenterPoint() + rectWindow.TopLeft();
    };
    // Presses a caption button through WM_NCLBUTTONDOWN. The bar is expected to capture the mouse
    // until the release.
    auto press = [&](UINT nHit, CPoint pt) {
        m_first.SendMessage(WM_NCLBUTTONDOWN, nHit, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(m_first.GetSafeHwnd(), ::GetCapture());
    };
    const CPoint ptExpand = center(m_first.GetExpandButtonRect());

    // Released elsewhere, the press comes to nothing; released over the button, it expands.
    press(ORX_HTEXPAND, ptExpand);
    // Released 40 pixels below the button with HTCAPTION, the press is dropped: no expand, and
    // capture is given back.
    m_first.SendMessage(WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(ptExpand.x, ptExpand.y + 40));
    EXPECT_FALSE(m_first.IsExpanded());
    EXPECT_NE(m_first.GetSafeHwnd(), ::GetCapture());
    press(ORX_HTEXPAND, ptExpand);
    m_first.SendMessage(WM_NCLBUTTONUP, ORX_HTEXPAND, MAKELPARAM(ptExpand.x, ptExpand.y));
    EXPECT_TRUE(m_first.IsExpanded());
    EXPECT_NE(m_first.GetSafeHwnd(), ::GetCapture());
    // A release without a press does nothing.
    m_first.SendMessage(WM_NCLBUTTONUP, ORX_HTEXPAND, MAKELPARAM(ptExpand.x, ptExpand.y));
    EXPECT_TRUE(m_first.IsExpanded());

    // The captured release arrives in client co-ordinates.
    const CPoint ptExpandNow = center(m_first.GetExpandButtonRect());
    press(ORX_HTEXPAND, ptExpandNow);
    CPoint ptClient(ptExpandNow);
    m_first.ScreenToClient(&ptClient);
    // Under capture the release comes as WM_LBUTTONUP in client co-ordinates. Over the button it
    // still acts, here collapsing the bar.
    m_first.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
    EXPECT_FALSE(m_first.IsExpanded());

    const CPoint ptHide = center(m_first.GetHideButtonRect());
    // Press and release on the hide button hides the bar.
    press(ORX_HTHIDE, ptHide);
    m_first.SendMessage(WM_NCLBUTTONUP, ORX_HTHIDE, MAKELPARAM(ptHide.x, ptHide.y));
    EXPECT_FALSE(m_first.IsVisible());
}

namespace
{
// A bar whose caption can be drawn into any DC.
class CCaptionProbeBar : public CORXSizingControlBar
{
public:
    using CORXSizingControlBar::DrawCaption;
};

// The pixels that the bar's title adds to its gripper: the caption drawn with the title and
// without it, compared.
std::vector<CPoint> TitlePixels(CCaptionProbeBar* pBar, LPCTSTR pszTitle)
{
    // Both renders use a rectangle the size of the bar's window with its origin at 0,0, so pixel
    // indices map straight to window co-ordinates.
    CRect rectWindow;
    pBar->GetWindowRect(rectWindow);
    CRect rectLocal(0, 0, rectWindow.Width(), rectWindow.Height());
    auto render = [&](LPCTSTR pszText) {
        // Sets the window text that DrawCaption draws as the title.
        pBar->SetWindowText(pszText);
        HDC hScreen = ::GetDC(NULL);
        CDC dc;
        dc.Attach(::CreateCompatibleDC(hScreen));
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rectLocal.Width(), rectLocal.Height());
        ::ReleaseDC(NULL, hScreen);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
        dc.FillSolidRect(rectLocal, RGB(0, 0, 0));
        pBar->DrawCaption(&dc, rectLocal);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < rectLocal.Height(); y++)
            for (int x = 0; x < rectLocal.Width(); x++)
                pixels.push_back(dc.GetPixel(x, y));
        ::SelectObject(dc.GetSafeHdc(), hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(dc.Detach());
        return pixels;
    };
    // The title is rendered first and the empty text second, so the window is left without its
    // title. The destroyed bar's text is not needed afterwards.
    std::vector<COLORREF> withTitle = render(pszTitle);
    std::vector<COLORREF> without = render(_T(""));
    std::vector<CPoint> result;
    // Every pixel that differs between the two renders belongs to the title. Its position is
    // rebuilt from the flat index by row width.
    for (size_t i = 0; i < withTitle.size(); i++)
        if (withTitle[i] != without[i])
            result.push_back(CPoint((int)(i % rectLocal.Width()), (int)(i / rectLocal.Width())));
    return result;
}

CRect Bounds(const std::vector<CPoint>& points)
{
    // Starts inverted, so the first point sets all four sides. With no points the result stays
    // inverted rather than empty.
    CRect rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (const CPoint& pt : points)
    {
        rect.left = std::min(rect.left, pt.x);
        rect.top = std::min(rect.top, pt.y);
        // Right and bottom are one past the farthest pixel, to match CRect's exclusive edges.
        rect.right = std::max(rect.right, pt.x + 1);
        rect.bottom = std::max(rect.bottom, pt.y + 1);
    }
    return rect;
}
} // namespace

TEST_F(SizingBarTest, TheTitleShowsInTheGripperOnEverySide)
{
    const LPCTSTR kTitle = _T("Zones and clocks");
    // Docked top or bottom the gripper stands on the left: the title runs upwards from its foot,
    // below the buttons; docked left or right it lies along the top, left of the buttons.
    const DWORD sides[] = {CBRS_TOP, CBRS_BOTTOM, CBRS_LEFT, CBRS_RIGHT};
    for (DWORD dwSide : sides)
    {
        // Each side gets its own bar, all sharing kBarID. Each is destroyed at the end of its
        // round and deleted in TearDown.
        CCaptionProbeBar* pBar = new CCaptionProbeBar;
        m_bars.push_back(pBar);
        ASSERT_TRUE(
            pBar->Create(kTitle, m_pFrame, CSize(220, 220), TRUE, kBarID, WS_CHILD | WS_VISIBLE | dwSide));
        // A gripper well thicker than the text shows where across it the title starts.
        pBar->m_cyGripper = 30;
        // SWP_FRAMECHANGED makes the bar recompute its non-client area with the new gripper
        // thickness.
        pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        m_pFrame->RecalcLayout();
        const CRect rectGripper = pBar->GetGripperRect();
        ASSERT_EQ(30,
                  dwSide == CBRS_TOP || dwSide == CBRS_BOTTOM ? rectGripper.Width() : rectGripper.Height());
        const CRect rectHide = pBar->GetHideButtonRect();
        std::vector<CPoint> pixels = TitlePixels(pBar, kTitle);
        // More than 30 changed pixels, so there is real text to measure.
        ASSERT_GT(pixels.size(), 30u) << "side " << dwSide;
        CRect rectText = Bounds(pixels);
        CRect rectInGripper;
        // The title's bounding box must lie wholly inside the gripper. Its intersection with the
        // gripper must be the whole box.
        EXPECT_EQ(rectText, rectInGripper.IntersectRect(rectText, rectGripper) ? rectInGripper : CRect())
            << "side " << dwSide;
        if (dwSide == CBRS_TOP || dwSide == CBRS_BOTTOM)
        {
            // Vertical text: more than twice as tall as wide, and below the hide button.
            EXPECT_GT(rectText.Height(), 2 * rectText.Width()) << "side " << dwSide;
            EXPECT_GE(rectText.top, rectHide.bottom) << "side " << dwSide;
            // The foot of the text ends within 3 to 7 pixels above the gripper's bottom, counting
            // a one-pixel slack.
            EXPECT_GE(rectText.bottom, rectGripper.bottom - 3 - 4) << "side " << dwSide;
            EXPECT_LE(rectText.bottom, rectGripper.bottom - 3 + 1) << "side " << dwSide;
            // It starts at the gripper's left edge: no more than the font's leading lies before it.
            HDC hScreen = ::GetDC(NULL);
            HGDIOBJ hOld = ::SelectObject(hScreen, globalData.fontVertCaption.GetSafeHandle());
            TEXTMETRIC tm;
            ::GetTextMetrics(hScreen, &tm);
            ::SelectObject(hScreen, hOld);
            ::ReleaseDC(NULL, hScreen);
            // The text starts within the font's internal leading plus one pixel of the gripper's
            // left edge.
            EXPECT_GE(rectText.left, rectGripper.left) << "side " << dwSide;
            EXPECT_LE(rectText.left, rectGripper.left + tm.tmInternalLeading + 1) << "side " << dwSide;
        }
        else
        {
            // Horizontal text: more than twice as wide as tall, ending before the hide button and
            // starting no more than 5 pixels into the gripper.
            EXPECT_GT(rectText.Width(), 2 * rectText.Height()) << "side " << dwSide;
            EXPECT_LE(rectText.right, rectHide.left) << "side " << dwSide;
            EXPECT_LE(rectText.left, rectGripper.left + 3 + 2) << "side " << dwSide;
            // The framework's caption font, not the menu font, sets the text's length.
            HDC hScreen = ::GetDC(NULL);
            HGDIOBJ hOld = ::SelectObject(hScreen, globalData.fontHorzCaption.GetSafeHandle());
            SIZE sizeText;
            ::GetTextExtentPoint32(hScreen, kTitle, lstrlen(kTitle), &sizeText);
            ::SelectObject(hScreen, hOld);
            ::ReleaseDC(NULL, hScreen);
            // The drawn width must match the caption font's extent for the title within 3 pixels.
            EXPECT_NEAR(sizeText.cx, rectText.Width(), 3) << "side " << dwSide;
        }
        pBar->DestroyWindow();
    }
}

TEST_F(SizingBarTest, ABarLeavesTheListOfAllBarsHoweverItGoes)
{
    // Destroyed first, then deleted; and deleted with its window still up, which only the
    // destructor sees. A redraw of all bars afterwards must not reach either.
    CORXSizingControlBar* pDestroyed = new CORXSizingControlBar;
    CORXSizingControlBar* pDeleted = new CORXSizingControlBar;
    ASSERT_TRUE(pDestroyed->Create(_T("A"), m_pFrame, CSize(100, 100), TRUE, kBarID, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(
        pDeleted->Create(_T("B"), m_pFrame, CSize(100, 100), TRUE, kBarID + 1, WS_CHILD | WS_VISIBLE));
    // Creating a bar adds it to the global list of all sizing bars. GetAllSizingBars gives access
    // to the same list.
    EXPECT_TRUE(gAllSizingControlBars.Find(pDestroyed) != NULL);
    EXPECT_TRUE(gAllSizingControlBars.Find(pDeleted) != NULL);
    EXPECT_TRUE(CORXSizingControlBar::GetAllSizingBars().Find(pDeleted) != NULL);

    // DestroyWindow alone takes the bar off the list, before the object is deleted.
    pDestroyed->DestroyWindow();
    EXPECT_TRUE(gAllSizingControlBars.Find(pDestroyed) == NULL);
    delete pDestroyed;
    HWND hWndDeleted = pDeleted->GetSafeHwnd();
    // Deleting the second bar with its window still up both destroys the window and takes the bar
    // off the list.
    delete pDeleted;
    EXPECT_FALSE(::IsWindow(hWndDeleted));
    EXPECT_TRUE(gAllSizingControlBars.Find(pDeleted) == NULL);
    EXPECT_TRUE(CORXSizingControlBar::GetAllSizingBars().Find(pDeleted) == NULL);
    // Walks all bars. Neither freed object may be reached.
    CORXVisualManager::RedrawAll();
}

namespace
{
// Posts a mouse message as the drag loop would get it, in the client co-ordinates of a window
// that stays where it is.
void PostMouse(CWnd* pWnd, UINT nMsg, CPoint ptScreen)
{
    pWnd->ScreenToClient(&ptScreen);
    // Left-button-up carries no key flags, while moves and other buttons report the left button as
    // down.
    pWnd->PostMessage(nMsg, nMsg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(ptScreen.x, ptScreen.y));
}
} // namespace

TEST_F(DockedSizingBarTest, AFloatingFrameFollowsTheCursorAndDocksWhereItIsLetGo)
{
    m_pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CORXMiniDockFrameWnd);
    // Floats the first bar in a mini dock frame, whose TrackDockBack drives the drag below.
    m_pFrame->FloatControlBar(&m_first, CPoint(300, 300));
    CORXMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CORXMiniDockFrameWnd, m_first.GetParentFrame());
    ASSERT_TRUE(pMini != NULL);
    const HWND hWndMini = pMini->GetSafeHwnd();
    auto frameAt = [&]() {
        CRect rect;
        pMini->GetWindowRect(rect);
        return rect.TopLeft();
    };
    const CPoint ptStart = frameAt();
    // The press is 20 pixels right of and 8 below the frame's top-left, inside its caption.
    const CPoint ptPress(ptStart.x + 20, ptStart.y + 8);

    // Let go away from the frame's dock bars, the frame stays where it was carried: its top 5
    // pixels above the cursor, its left edge as far from it as at the press.
    const CPoint ptAway(820, 660);
    // The messages are posted before TrackDockBack is called. Its loop then finds the move and the
    // release already waiting in the queue.
    PostMouse(m_pFrame, WM_MOUSEMOVE, CPoint(700, 600));
    PostMouse(m_pFrame, WM_LBUTTONUP, ptAway);
    // FALSE means the bar was not docked. The frame must still exist, and the bar must still
    // float.
    EXPECT_FALSE(pMini->TrackDockBack(ptPress));
    ASSERT_TRUE(::IsWindow(hWndMini));
    EXPECT_TRUE(m_first.IsFloating());
    // Example: cursor at 820,660 and a press 20 pixels from the frame's left give 800,655, which
    // is 5 pixels above the cursor. FramePosForCursor and the most recent floating position agree.
    const CPoint ptMoved(ptAway.x - 20, ptAway.y - 5);
    EXPECT_EQ(ptMoved, frameAt());
    EXPECT_EQ(ptMoved, CORXMiniDockFrameWnd::FramePosForCursor(ptAway, 20));
    EXPECT_EQ(ptMoved, m_first.m_pDockContext->m_ptMRUFloatPos);

    // Escape, or the right button (down and up), puts the frame back.
    const CPoint ptPress2(ptMoved.x + 20, ptMoved.y + 8);
    PostMouse(m_pFrame, WM_MOUSEMOVE, CPoint(900, 700));
    // Escape during the drag cancels it, and the frame stays at ptMoved.
    m_pFrame->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(pMini->TrackDockBack(ptPress2));
    EXPECT_EQ(ptMoved, frameAt());
    PostMouse(m_pFrame, WM_MOUSEMOVE, CPoint(900, 700));
    // A right-button press cancels too, even with a left-button-up and a right-button-up queued
    // behind it. The frame still does not move.
    PostMouse(m_pFrame, WM_RBUTTONDOWN, CPoint(900, 700));
    PostMouse(m_pFrame, WM_LBUTTONUP, CPoint(900, 700));
    PostMouse(m_pFrame, WM_RBUTTONUP, CPoint(900, 700));
    EXPECT_FALSE(pMini->TrackDockBack(ptPress2));
    EXPECT_EQ(ptMoved, frameAt());
    EXPECT_TRUE(m_first.IsFloating());

    // A press that does not move leaves it too.
    PostMouse(m_pFrame, WM_LBUTTONUP, ptPress2);
    EXPECT_FALSE(pMini->TrackDockBack(ptPress2));
    EXPECT_EQ(ptMoved, frameAt());

    // Over the top dock bar the bar docks there, lying, and its frame closes.
    CRect rectTop;
    m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(rectTop);
    // The release point is on the top edge of the frame's top dock bar, 200 pixels in from its
    // left.
    const CPoint ptTop(rectTop.left + 200, rectTop.top);
    PostMouse(m_pFrame, WM_MOUSEMOVE, CPoint(400, 200));
    PostMouse(m_pFrame, WM_LBUTTONUP, ptTop);
    // TRUE means the bar docked. Its floating frame is destroyed, and the bar now sits in the top
    // dock.
    EXPECT_TRUE(pMini->TrackDockBack(ptPress2));
    EXPECT_FALSE(::IsWindow(hWndMini));
    EXPECT_FALSE(m_first.IsFloating());
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, m_first.GetDockBarID());
    CRect rectBar;
    m_first.GetWindowRect(rectBar);
    // Docked on top, the bar's height is its horizontal size's cy. The dock context remembers the
    // top dock as its most recent dock ID.
    EXPECT_EQ(m_first.GetHorzSize().cy, rectBar.Height());
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_TOP, m_first.m_pDockContext->m_uMRUDockID);
}
