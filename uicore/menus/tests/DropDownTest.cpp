// The drop-down tool bar: the palette shows the source bar's own buttons, choosing one sends
// its command and makes it the button's current command, the press delay, placement near the
// bottom of the screen, storing the button and its menu form, and the image of the menu item the
// button becomes behind the chevron or dropped on a pop-up menu.
#include <gtest/gtest.h>

#include <vector>

#include "DemoIds.h"
#include "ORXCommandManager.h"
#include "ORXDropDownToolBar.h"
#include "ORXMenuBar.h"
#include "ORXPopupMenu.h"
#include "ORXPopupMenuBar.h"
#include "ORXToolbarImageList.h"
#include "ORXToolbarMenuButton.h"
#include "TestSupport.h"
#include "TestWindows.h"

namespace
{
class CDropDownOwnerFrame : public CRecordingFrame
{
public:
    afx_msg void OnHandled() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDropDownOwnerFrame, CRecordingFrame)
ON_COMMAND(ID_DEMO_NEW, OnHandled)
ON_COMMAND(ID_DEMO_BOLD, OnHandled)
END_MESSAGE_MAP()

class DropDownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CDropDownOwnerFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Drop-down test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300)));
        m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
        // The palette's source: a hidden bar of the demonstration commands.
        ASSERT_TRUE(m_source.Create(m_pFrame, WS_CHILD | CBRS_TOP, AFX_IDW_TOOLBAR + 5));
        ASSERT_TRUE(m_source.LoadToolBar(IDR_DEMO_TOOLBAR));
        m_source.SetOwner(m_pFrame);
        m_pHost = new CORXToolBar;
        ASSERT_TRUE(m_pHost->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        m_pHost->SetOwner(m_pFrame);
        m_pButton = new CORXDropDownToolbarButton(_T("Palette"), &m_source);
        ASSERT_EQ(0, m_pHost->InsertButton(m_pButton));
        m_pFrame->RecalcLayout();
        m_pHost->AdjustLayout();
    }
    void TearDown() override
    {
        if (m_pHost != NULL)
        {
            m_pHost->DestroyWindow();
            delete m_pHost;
        }
        m_source.DestroyWindow();
        m_pFrame->DestroyWindow();
        PumpPending();
    }
    CORXDropDownFrame* Open()
    {
        EXPECT_TRUE(m_pButton->DropDownToolbar(m_pHost));
        return m_pButton->GetDropDownFrame();
    }
    LPARAM ButtonPoint()
    {
        CRect rect = m_pButton->Rect();
        return MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    }
    CDropDownOwnerFrame* m_pFrame = NULL;
    CORXDropDownToolBar m_source;
    CORXToolBar* m_pHost = NULL;
    CORXDropDownToolbarButton* m_pButton = NULL;
};
} // namespace

TEST_F(DropDownTest, PaletteShowsTheSourceBarsOwnButtonsAndLetsThemGoUndeleted)
{
    EXPECT_TRUE(m_source.IsLocked());
    std::vector<CORXToolbarButton*> sourceButtons;
    for (int i = 0; i < m_source.GetCount(); i++)
        sourceButtons.push_back(m_source.GetButton(i));
    CORXDropDownFrame* pFrame = Open();
    ASSERT_NE((CORXDropDownFrame*)NULL, pFrame);
    EXPECT_TRUE(m_pButton->IsDroppedDown());
    CORXDropDownToolBar& palette = pFrame->GetPalette();
    ASSERT_EQ(m_source.GetCount(), palette.GetCount());
    for (int i = 0; i < palette.GetCount(); i++)
        EXPECT_EQ(m_source.GetButton(i), palette.GetButton(i)) << i;
    EXPECT_EQ(m_source.GetLockedImages().GetCount(), palette.GetLockedImages().GetCount());
    // The host bar is horizontal: the palette stands upright, below the button.
    EXPECT_FALSE(palette.IsHorizontal());
    CRect rectButton = m_pButton->Rect();
    m_pHost->ClientToScreen(rectButton);
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    EXPECT_EQ(CPoint(rectButton.left, rectButton.bottom), rectFrame.TopLeft());

    // The pressed look of the button under the mouse goes with the palette.
    CRect rect;
    palette.GetItemRect(0, rect);
    palette.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    EXPECT_NE(0u, palette.GetButtonStyle(0) & TBBS_PRESSED);

    // Closing the palette leaves the source's own buttons, the same objects, whole.
    m_pButton->OnCancelMode();
    PumpPending();
    EXPECT_FALSE(m_pButton->IsDroppedDown());
    ASSERT_EQ(sourceButtons.size(), (size_t)m_source.GetCount());
    for (int i = 0; i < m_source.GetCount(); i++)
    {
        EXPECT_EQ(sourceButtons[i], m_source.GetButton(i)) << i;
        EXPECT_EQ(0u, m_source.GetButtonStyle(i) & TBBS_PRESSED) << i;
    }
    EXPECT_EQ((UINT)ID_DEMO_NEW, m_source.GetItemID(0));

    // A source bar that goes while its palette is open takes its buttons from it first.
    pFrame = Open();
    ASSERT_NE((CORXDropDownFrame*)NULL, pFrame);
    HWND hWndFrame = pFrame->GetSafeHwnd();
    EXPECT_EQ(0, pFrame->GetPalette().GetCount() - m_source.GetCount());
    m_source.DestroyWindow();
    {
        CORXDropDownToolBar* pSource = new CORXDropDownToolBar;
        ASSERT_TRUE(pSource->Create(m_pFrame, WS_CHILD | CBRS_TOP, AFX_IDW_TOOLBAR + 7));
        ASSERT_TRUE(pSource->LoadToolBar(IDR_DEMO_TOOLBAR));
        CORXDropDownToolbarButton* pOther = new CORXDropDownToolbarButton(_T("Other"), pSource);
        ASSERT_EQ(1, m_pHost->InsertButton(pOther));
        m_pHost->AdjustLayout();
        ASSERT_TRUE(pOther->DropDownToolbar(m_pHost));
        CORXDropDownFrame* pOtherFrame = pOther->GetDropDownFrame();
        ASSERT_NE((CORXDropDownFrame*)NULL, pOtherFrame);
        HWND hWndOther = pOtherFrame->GetSafeHwnd();
        pSource->DestroyWindow();
        delete pSource;
        EXPECT_EQ(0, pOtherFrame->GetPalette().GetCount());
        PumpPending();
        EXPECT_FALSE(::IsWindow(hWndOther));
    }
    m_pButton->OnCancelMode();
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndFrame));
}

TEST_F(DropDownTest, EmptyingThePaletteOrReloadingTheSourceDeletesNoButtonTwice)
{
    std::vector<CORXToolbarButton*> sourceButtons;
    for (int i = 0; i < m_source.GetCount(); i++)
        sourceButtons.push_back(m_source.GetButton(i));
    CORXDropDownFrame* pFrame = Open();
    ASSERT_NE((CORXDropDownFrame*)NULL, pFrame);
    // Emptying the palette lets the source's buttons go: the source keeps them, whole.
    pFrame->GetPalette().RemoveAllButtons();
    EXPECT_EQ(0, pFrame->GetPalette().GetCount());
    ASSERT_EQ(sourceButtons.size(), (size_t)m_source.GetCount());
    for (int i = 0; i < m_source.GetCount(); i++)
        EXPECT_EQ(sourceButtons[i], m_source.GetButton(i)) << i;
    EXPECT_EQ((UINT)ID_DEMO_NEW, m_source.GetButton(0)->m_nID);
    m_pButton->OnCancelMode();
    PumpPending();

    // Reloading the source while its palette is open takes the buttons from the palette first.
    pFrame = Open();
    ASSERT_NE((CORXDropDownFrame*)NULL, pFrame);
    HWND hWndFrame = pFrame->GetSafeHwnd();
    ASSERT_TRUE(m_source.LoadToolBar(IDR_DEMO_TOOLBAR));
    EXPECT_EQ(0, pFrame->GetPalette().GetCount());
    EXPECT_EQ((int)sourceButtons.size(), m_source.GetCount());
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_FALSE(m_pButton->IsDroppedDown());
}

TEST_F(DropDownTest, ChoosingAPaletteButtonSendsItsCommandAndShowsItsImage)
{
    EXPECT_EQ((UINT)ID_DEMO_NEW, m_pButton->m_nID);
    EXPECT_EQ(0, m_pButton->GetShownImage());
    CORXDropDownFrame* pFrame = Open();
    ASSERT_NE((CORXDropDownFrame*)NULL, pFrame);
    CORXDropDownToolBar& palette = pFrame->GetPalette();
    int iBold = palette.CommandToIndex(ID_DEMO_BOLD);
    ASSERT_GE(iBold, 0);
    CRect rect;
    palette.GetItemRect(iBold, rect);
    LPARAM lParam = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    palette.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, lParam);
    // The button under the mouse looks pressed.
    EXPECT_NE(0u, palette.GetButtonStyle(iBold) & TBBS_PRESSED);
    palette.SendMessage(WM_LBUTTONUP, 0, lParam);
    PumpPending();
    EXPECT_EQ(std::vector<UINT>{ID_DEMO_BOLD}, m_pFrame->m_commands);
    EXPECT_EQ((UINT)ID_DEMO_BOLD, m_pButton->m_nID);
    // Bold is the fourth image of the palette (separators have none).
    EXPECT_EQ(3, m_pButton->GetShownImage());
    EXPECT_FALSE(m_pButton->IsDroppedDown());

    // A command that is not on the palette shows the first image.
    m_pButton->SetDefaultCommand(ID_DEMO_MENU_FIRST);
    EXPECT_EQ(0, m_pButton->GetShownImage());
}

TEST_F(DropDownTest, TheButtonIsAsWideAsTheImageItDrawsAndItsArrow)
{
    // The button's own image is its command's, so the bar gives it a button's room and the arrow's.
    EXPECT_EQ(m_pButton->GetShownImage(), m_pButton->GetImage());
    const int nButtonWidth = m_pHost->GetButtonSize().cx;
    EXPECT_EQ(nButtonWidth + 4, m_pButton->Rect().Width());

    m_pButton->SetDefaultCommand(ID_DEMO_BOLD);
    m_pHost->AdjustLayout();
    EXPECT_EQ(3, m_pButton->GetImage());
    EXPECT_EQ(nButtonWidth + 4, m_pButton->Rect().Width());

    // A copy, such as the customise dialog drags, keeps the image and so the width.
    CORXDropDownToolbarButton copy;
    copy.CopyFrom(*m_pButton);
    EXPECT_EQ(3, copy.GetImage());
}

TEST_F(DropDownTest, ReleasingOutsideClosesWithoutACommand)
{
    CORXDropDownFrame* pFrame = Open();
    ASSERT_NE((CORXDropDownFrame*)NULL, pFrame);
    CRect rectClient;
    pFrame->GetPalette().GetClientRect(rectClient);
    pFrame->GetPalette().SendMessage(WM_LBUTTONUP, 0,
                                     MAKELPARAM(rectClient.right + 40, rectClient.bottom + 40));
    PumpPending();
    EXPECT_FALSE(m_pButton->IsDroppedDown());
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    EXPECT_EQ((UINT)ID_DEMO_NEW, m_pButton->m_nID);

    // Held until the palette opens, then released back over the opening button: the palette
    // closes, and the bar's press ends without the button's command.
    m_pHost->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ButtonPoint());
    PumpFor(CORXDropDownToolbarButton::kDropDownDelay + 200);
    pFrame = m_pButton->GetDropDownFrame();
    ASSERT_NE((CORXDropDownFrame*)NULL, pFrame);
    EXPECT_EQ(0, m_pHost->GetPressedButtonIndex());
    CPoint pt = m_pButton->Rect().CenterPoint();
    m_pHost->ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    pFrame->GetPalette().ScreenToClient(&pt);
    pFrame->GetPalette().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpPending();
    EXPECT_FALSE(m_pButton->IsDroppedDown());
    EXPECT_EQ(-1, m_pHost->GetPressedButtonIndex());
    EXPECT_EQ(0u, m_pHost->GetButtonStyle(0) & TBBS_PRESSED);
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

TEST_F(DropDownTest, HoldingThePressOpensThePaletteAndAQuickClickDoesNot)
{
    m_pHost->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ButtonPoint());
    EXPECT_TRUE(m_pButton->IsTimerPending());
    EXPECT_EQ(m_pButton, CORXDropDownToolbarButton::GetTimerButton());
    PumpFor(CORXDropDownToolbarButton::kDropDownDelay + 200);
    EXPECT_TRUE(m_pButton->IsDroppedDown());
    EXPECT_FALSE(m_pButton->IsTimerPending());
    EXPECT_EQ((CORXDropDownToolbarButton*)NULL, CORXDropDownToolbarButton::GetTimerButton());
    m_pButton->OnCancelMode();
    PumpPending();
    m_pHost->SendMessage(WM_CANCELMODE);
    m_pFrame->m_commands.clear();

    // Released before the delay: the button's command runs and no palette follows.
    m_pHost->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ButtonPoint());
    m_pHost->SendMessage(WM_LBUTTONUP, 0, ButtonPoint());
    PumpFor(CORXDropDownToolbarButton::kDropDownDelay + 200);
    EXPECT_FALSE(m_pButton->IsDroppedDown());
    EXPECT_EQ(std::vector<UINT>{ID_DEMO_NEW}, m_pFrame->m_commands);
    EXPECT_EQ((CORXDropDownToolbarButton*)NULL, CORXDropDownToolbarButton::GetTimerButton());
}

TEST_F(DropDownTest, TimerAndPaletteGoWithTheButtonOrTheBar)
{
    m_pHost->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ButtonPoint());
    ASSERT_EQ(m_pButton, CORXDropDownToolbarButton::GetTimerButton());
    m_pHost->SendMessage(WM_CANCELMODE);
    EXPECT_EQ((CORXDropDownToolbarButton*)NULL, CORXDropDownToolbarButton::GetTimerButton());

    // A button removed while its delay runs takes its timer with it.
    m_pHost->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ButtonPoint());
    ASSERT_EQ(m_pButton, CORXDropDownToolbarButton::GetTimerButton());
    ASSERT_TRUE(m_pHost->RemoveButton(0));
    m_pButton = NULL;
    EXPECT_EQ((CORXDropDownToolbarButton*)NULL, CORXDropDownToolbarButton::GetTimerButton());
    PumpFor(CORXDropDownToolbarButton::kDropDownDelay + 100);

    // A bar that goes while its palette is open closes the palette.
    m_pButton = new CORXDropDownToolbarButton(_T("Palette"), &m_source);
    ASSERT_EQ(0, m_pHost->InsertButton(m_pButton));
    m_pHost->AdjustLayout();
    CORXDropDownFrame* pFrame = Open();
    ASSERT_NE((CORXDropDownFrame*)NULL, pFrame);
    HWND hWndFrame = pFrame->GetSafeHwnd();
    m_pHost->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ButtonPoint());
    m_pHost->DestroyWindow();
    delete m_pHost;
    m_pHost = NULL;
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_EQ((CORXDropDownToolbarButton*)NULL, CORXDropDownToolbarButton::GetTimerButton());
    PumpFor(CORXDropDownToolbarButton::kDropDownDelay + 100);
}

TEST_F(DropDownTest, PaletteNearTheBottomOpensAboveTheButton)
{
    CORXDropDownFrame* pFrame = new CORXDropDownFrame;
    int cyFull = ::GetSystemMetrics(SM_CYFULLSCREEN);
    ASSERT_TRUE(pFrame->Create(&m_source, 100, cyFull - 10, m_pButton));
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    EXPECT_EQ(cyFull - 10 - rectFrame.Height() - m_pButton->Rect().Height() - 4, rectFrame.top);
    pFrame->DestroyWindow();
    PumpPending();
}

TEST_F(DropDownTest, OnAMenuBarThePaletteIsTheDroppedButtonAndStaysUntilItIsDone)
{
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->SetForegroundWindow();
    CORXMenuBar bar;
    ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, ORX_IDW_MENUBAR));
    bar.SetOwner(m_pFrame);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_DEMO_MENU));
    HMENU hItems = menu.GetSubMenu(0)->GetSafeHmenu();
    CORXToolbarMenuButton* pMenu = new CORXToolbarMenuButton(0, hItems, -1, _T("&Menu"));
    ASSERT_EQ(0, bar.InsertButton(pMenu));
    CORXDropDownToolbarButton* pPalette = new CORXDropDownToolbarButton(_T("Palette"), &m_source);
    ASSERT_EQ(1, bar.InsertButton(pPalette));
    CORXToolbarMenuButton* pLast = new CORXToolbarMenuButton(0, hItems, -1, _T("&Other"));
    ASSERT_EQ(2, bar.InsertButton(pLast));
    bar.AdjustLayout();
    m_pFrame->RecalcLayout();

    // Opened (the second click: the press delay is up), the palette is the bar's dropped button.
    EXPECT_FALSE(pPalette->OnClick(&bar, FALSE));
    EXPECT_TRUE(pPalette->OnClick(&bar, FALSE));
    ASSERT_TRUE(pPalette->IsDroppedDown());
    int iDropped = -1;
    EXPECT_EQ(pPalette, bar.GetDroppedDownButton(&iDropped));
    EXPECT_EQ(1, iDropped);
    CORXDropDownToolBar& palette = pPalette->GetDropDownFrame()->GetPalette();

    // The mouse over another title does not leave the palette for that title's menu.
    CPoint pt = pMenu->Rect().CenterPoint();
    bar.ClientToScreen(&pt);
    palette.ScreenToClient(&pt);
    palette.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    PumpPending();
    EXPECT_TRUE(pPalette->IsDroppedDown());
    EXPECT_FALSE(pMenu->IsDroppedDown());

    // Nor do the keys: Right, Left and Escape leave it open, and Return sends no command.
    auto Press = [&](UINT nKey) {
        MSG msg = {};
        msg.hwnd = bar.m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        msg.lParam = 1;
        CWnd::WalkPreTranslateTree(m_pFrame->m_hWnd, &msg);
        CORXPopupMenu::PreTranslateForMenu(&msg);
        PumpPending();
    };
    bar.SetFocus();
    for (UINT nKey : {VK_RIGHT, VK_LEFT, VK_ESCAPE, VK_RETURN})
    {
        Press(nKey);
        EXPECT_TRUE(pPalette->IsDroppedDown()) << nKey;
        EXPECT_FALSE(pMenu->IsDroppedDown()) << nKey;
        EXPECT_FALSE(pLast->IsDroppedDown()) << nKey;
    }
    EXPECT_TRUE(m_pFrame->m_commands.empty());

    // Opening a title's menu closes it, as the bar's dropped-down button.
    EXPECT_TRUE(pLast->OnClick(&bar, FALSE));
    PumpPending();
    EXPECT_FALSE(pPalette->IsDroppedDown());
    EXPECT_EQ(pLast, bar.GetDroppedDownButton());
    pLast->OnCancelMode();
    PumpPending();
    bar.DestroyWindow();
}

namespace
{
// The button's current command is Bold, the palette's fourth image. The shared images hold seven,
// so that an index of them stores and loads; Bold has either none of them or the sixth (5), which
// is not the palette's index. For each, the menu item that pMakeItem makes from the button shows
// the command's own image or none, the command manager keeps the command's image, and a copy of
// the item and what the item stores say the same.
template <class MakeItem> void CheckItemsImage(CORXDropDownToolbarButton& button, MakeItem makeItem)
{
    ASSERT_TRUE(CORXToolBar::GetImages().Load(IDR_DEMO_TOOLBAR, NULL, TRUE));
    ASSERT_EQ(7, CORXToolBar::GetImages().GetCount());
    button.SetDefaultCommand(ID_DEMO_BOLD);
    ASSERT_EQ(3, button.GetShownImage());
    CORXCommandManager* pMgr = CORXCommandManager::GetCmdMgr();
    for (int iOwn : {-1, 5})
    {
        pMgr->ClearAllCmdImages();
        if (iOwn >= 0)
            pMgr->SetCmdImage(ID_DEMO_BOLD, iOwn, FALSE);
        CORXToolbarButton* pItem = makeItem();
        ASSERT_NE((CORXToolbarButton*)NULL, pItem);
        EXPECT_TRUE(pItem->IsKindOf(RUNTIME_CLASS(CORXToolbarMenuButton)));
        EXPECT_EQ((UINT)ID_DEMO_BOLD, pItem->m_nID);
        EXPECT_EQ(iOwn, pItem->GetImage()) << "the item of a command whose own image is " << iOwn;
        EXPECT_EQ(iOwn, pMgr->GetCmdImage(ID_DEMO_BOLD, FALSE)) << iOwn;
        EXPECT_EQ(-1, pMgr->GetCmdImage(ID_DEMO_BOLD, TRUE)) << iOwn;

        CORXToolbarButton* pCopy = pItem->Clone();
        ASSERT_NE((CORXToolbarButton*)NULL, pCopy);
        EXPECT_EQ(iOwn, pCopy->GetImage()) << iOwn;
        delete pCopy;
        CORXToolbarMenuButton stored;
        ASSERT_TRUE(LoadFromBytes(stored, StoreToBytes(*pItem))) << iOwn;
        EXPECT_EQ(iOwn, stored.GetImage()) << iOwn;
        EXPECT_EQ(iOwn, pMgr->GetCmdImage(ID_DEMO_BOLD, FALSE)) << iOwn;
        // The item built later from the command alone, as a menu makes its items.
        CORXToolbarMenuButton later(ID_DEMO_BOLD, NULL, -1, _T("Bold"));
        EXPECT_EQ(iOwn, later.GetImage()) << iOwn;
    }
    pMgr->ClearAllCmdImages();
    CORXToolBar::GetImages().Clear();
}
} // namespace

// Hidden behind the chevron, the button becomes an item of the chevron's menu.
TEST_F(DropDownTest, BehindTheChevronItsItemTakesTheCommandsOwnImageOrNone)
{
    CCustomizeButton* pChevron = new CCustomizeButton;
    ASSERT_GE(m_pHost->InsertButton(pChevron), 0);
    pChevron->AddInvisibleButton(m_pButton);
    CheckItemsImage(*m_pButton, [&]() -> CORXToolbarButton* {
        pChevron->OnCancelMode();
        PumpPending();
        if (!pChevron->OpenPopupMenu(m_pHost) || pChevron->GetPopupMenu() == NULL)
            return NULL;
        CORXPopupMenuBar* pItems = pChevron->GetPopupMenu()->GetMenuBar();
        return pItems->GetCount() == 1 ? pItems->GetButton(0) : NULL;
    });
    pChevron->OnCancelMode();
    PumpPending();
}

// Dragged in customise mode onto a pop-up menu, the button comes back from its drag data and the
// menu makes its item of it.
TEST_F(DropDownTest, DraggedOntoAPopUpMenuItsItemTakesTheCommandsOwnImageOrNone)
{
    CORXToolBar::SetCustomizeMode(TRUE);
    CORXPopupMenuBar menuBar;
    std::vector<CORXToolbarButton*> items;
    CheckItemsImage(*m_pButton, [&]() -> CORXToolbarButton* {
        COleDataSource source;
        if (!m_pButton->PrepareDrag(source))
            return NULL;
        COleDataObject data;
        data.Attach(source.GetIDataObject(), FALSE);
        CORXToolbarButton* pItem = menuBar.CreateDroppedButton(&data);
        items.push_back(pItem);
        return pItem;
    });
    for (CORXToolbarButton* pItem : items)
        delete pItem;
    CORXToolBar::SetCustomizeMode(FALSE);
}

TEST(DropDownButtonTest, StoresItsSourceBarByResourceAndExportsAMenu)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Drop-down store"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CORXDropDownToolBar source;
    ASSERT_TRUE(source.Create(pFrame, WS_CHILD | CBRS_TOP, AFX_IDW_TOOLBAR + 6));
    ASSERT_TRUE(source.LoadToolBar(IDR_DEMO_SECOND));
    EXPECT_EQ(&source, CORXDropDownToolBar::FindByResourceID(IDR_DEMO_SECOND));

    CORXDropDownToolbarButton button(_T("Second"), &source);
    button.SetDefaultCommand(ID_DEMO_LARGE);
    CORXDropDownToolbarButton loaded;
    ASSERT_TRUE(LoadFromBytes(loaded, StoreToBytes(button)));
    EXPECT_EQ(&source, loaded.GetSourceBar());
    EXPECT_EQ(CString(_T("Second")), loaded.GetName());
    EXPECT_EQ(1, loaded.GetShownImage());
    EXPECT_EQ(1, loaded.GetImage()); // its own image, which gives it its size
    EXPECT_EQ((UINT)ID_DEMO_LARGE, loaded.m_nID);

    CORXToolbarMenuButton menuButton;
    EXPECT_TRUE(button.ExportToMenuButton(menuButton));
    ASSERT_EQ(2, (int)menuButton.GetCommands().GetCount());
    EXPECT_EQ((UINT)ID_DEMO_ALARM, ((CORXToolbarButton*)menuButton.GetCommands().GetHead())->m_nID);
    EXPECT_EQ((UINT)ID_DEMO_LARGE, ((CORXToolbarButton*)menuButton.GetCommands().GetTail())->m_nID);

    // A source bar that goes leaves its buttons without it.
    source.DestroyWindow();
    {
        CORXDropDownToolbarButton* pOrphan = new CORXDropDownToolbarButton;
        pOrphan->CopyFrom(button);
        CORXDropDownToolBar* pGone = new CORXDropDownToolBar;
        CORXDropDownToolbarButton inner(_T("Gone"), pGone);
        delete pGone;
        EXPECT_EQ((CORXDropDownToolBar*)NULL, inner.GetSourceBar());
        delete pOrphan;
    }
    pFrame->DestroyWindow();
    PumpPending();
}
