// The dialog bases: keys, accelerators and clicks while a pop-up menu opened from the dialog is
// shown, the mouse hook's lifetime, and the background bitmap's place.
#include <gtest/gtest.h>

#include <vector>

#include "DemoIds.h"
#include "ORXCmdUsage.h"
#include "ORXDialog.h"
#include "ORXPopupMenu.h"
#include "TestSupport.h"
#include "TestWindows.h"
#include "TestDrawing.h"

namespace
{
// Records the commands routed to it and can answer CTLCOLOR_DLG with its own brush. This lets the
// background tests tell the dialog's brush from the base's.
class CTestDialog : public CCaptionOnlyDialog<CORXDialog>
{
public:
    std::vector<UINT> m_commands;
    afx_msg void OnFirst() { m_commands.push_back(ID_DEMO_MENU_FIRST); }
    // The brush the dialog answers for its own background (none: the base's answer).
    HBRUSH m_hDialogBrush = NULL;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        if (nCtlColor == CTLCOLOR_DLG && m_hDialogBrush != NULL)
            return m_hDialogBrush;
        return CORXDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CORXDialog)
ON_COMMAND(ID_DEMO_MENU_FIRST, OnFirst)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class DialogBasesTest : public ::testing::Test
{
protected:
    // With no animation, menus show at once; the dialog is shown without taking activation.
    void SetUp() override
    {
        CORXPopupMenu::SetAnimationType(CORXPopupMenu::NO_ANIMATION);
        m_pDlg = new CTestDialog;
        ASSERT_TRUE(m_pDlg->Make());
        m_pDlg->ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        // A menu still open is destroyed before its owner dialog.
        if (CORXPopupMenu::GetActiveMenu() != NULL)
            CORXPopupMenu::GetActiveMenu()->DestroyWindow();
        if (m_pDlg->GetSafeHwnd() != NULL)
            m_pDlg->DestroyWindow();
        delete m_pDlg;
        PumpPending();
    }
    CORXPopupMenu* OpenMenu(CWnd* pOwner)
    {
        // The menu has two items and opens 30 and 40 pixels from the owner's top-left corner.
        // Auto-destroy is set, and no test deletes a menu object.
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuA(hMenu, MF_STRING, ID_DEMO_MENU_FIRST, "&First");
        ::AppendMenuA(hMenu, MF_STRING, ID_DEMO_MENU_LAST, "&Last");
        CRect rect;
        pOwner->GetWindowRect(rect);
        CORXPopupMenu* pMenu = new CORXPopupMenu;
        pMenu->SetAutoDestroy(TRUE);
        if (!pMenu->Create(pOwner, rect.left + 30, rect.top + 40, hMenu, FALSE, TRUE))
        {
            ADD_FAILURE() << "the menu was not created";
            return NULL;
        }
        return pMenu;
    }
    BOOL Translate(UINT message, WPARAM wParam)
    {
        // lParam stays 0, so a mouse message built here would point at the client origin; only
        // keys are sent through this helper.
        MSG msg = {m_pDlg->GetSafeHwnd(), message, wParam, 0};
        return m_pDlg->PreTranslateMessage(&msg);
    }
    CTestDialog* m_pDlg = NULL;
};
} // namespace

TEST_F(DialogBasesTest, KeysGoToTheMenuAndTheHookLastsWhileItIsOpen)
{
    CORXPopupMenu* pMenu = OpenMenu(m_pDlg);
    ASSERT_NE((CORXPopupMenu*)NULL, pMenu);
    HWND hWndMenu = pMenu->GetSafeHwnd();
    EXPECT_EQ(pMenu, CORXPopupMenu::GetActiveMenu());
    EXPECT_EQ(&m_pDlg->GetDialogImpl(), CORXDialogImpl::GetMenuDlgImpl());
    EXPECT_TRUE(CORXDialogImpl::IsMouseHookInstalled());

    // Keys are the menu's; key releases of the system keys are swallowed.
    EXPECT_TRUE(Translate(WM_KEYDOWN, VK_DOWN));
    // The forwarded arrow and the swallowed Alt release both return TRUE, and the menu stays open.
    EXPECT_TRUE(Translate(WM_SYSKEYUP, VK_MENU));
    EXPECT_TRUE(::IsWindow(hWndMenu));
    // Esc closes the menu and leaves the dialog.
    EXPECT_TRUE(Translate(WM_KEYDOWN, VK_ESCAPE));
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndMenu));
    EXPECT_TRUE(::IsWindow(m_pDlg->GetSafeHwnd()));
    // Closing by Esc also removes the hook and the record of the dialog.
    EXPECT_FALSE(CORXDialogImpl::IsMouseHookInstalled());
    EXPECT_EQ((CORXDialogImpl*)NULL, CORXDialogImpl::GetMenuDlgImpl());

    // Alt closes it too.
    pMenu = OpenMenu(m_pDlg);
    ASSERT_NE((CORXPopupMenu*)NULL, pMenu);
    hWndMenu = pMenu->GetSafeHwnd();
    EXPECT_TRUE(Translate(WM_SYSKEYDOWN, VK_MENU));
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndMenu));
    EXPECT_FALSE(CORXDialogImpl::IsMouseHookInstalled());
}

TEST_F(DialogBasesTest, AnAcceleratorClosesTheOpenMenuInsteadOfRunning)
{
    const UINT nBefore = ORXGetCommandUsage().GetCount(ID_DEMO_MENU_FIRST);
    CORXPopupMenu* pMenu = OpenMenu(m_pDlg);
    ASSERT_NE((CORXPopupMenu*)NULL, pMenu);
    HWND hWndMenu = pMenu->GetSafeHwnd();
    // Code 1 in the high word marks the command as an accelerator.
    m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(ID_DEMO_MENU_FIRST, 1), 0);
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndMenu));
    EXPECT_TRUE(m_pDlg->m_commands.empty());
    // Without a menu the accelerator runs; both uses are counted.
    m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(ID_DEMO_MENU_FIRST, 1), 0);
    EXPECT_EQ(std::vector<UINT>{ID_DEMO_MENU_FIRST}, m_pDlg->m_commands);
    // The count rises by 2 because the usage is counted before the open menu swallows the command,
    // and again when it runs.
    EXPECT_EQ(nBefore + 2, ORXGetCommandUsage().GetCount(ID_DEMO_MENU_FIRST));
}

TEST_F(DialogBasesTest, ClicksOnTheMenuStayAndClicksElsewhereCloseIt)
{
    // The shadow is forced only during creation, so the hit test has a shadow to find. Its depth
    // may still be 0, hence the branch.
    CORXPopupMenu::SetForceShadow(TRUE);
    CORXPopupMenu* pMenu = OpenMenu(m_pDlg);
    CORXPopupMenu::SetForceShadow(FALSE);
    ASSERT_NE((CORXPopupMenu*)NULL, pMenu);
    HWND hWndMenu = pMenu->GetSafeHwnd();
    CRect rectMenu;
    pMenu->GetWindowRect(rectMenu);
    // A point 8 pixels inside the top-left corner returns FALSE, and the menu stays.
    EXPECT_FALSE(m_pDlg->GetDialogImpl().ProcessMouseClick(CPoint(rectMenu.left + 8, rectMenu.top + 8)));
    EXPECT_TRUE(::IsWindow(hWndMenu));
    if (pMenu->GetShadowDepth() > 0)
    {
        // On its shadow: the menu closes, the click is used and the dialog keeps the focus.
        CPoint ptShadow(rectMenu.right - pMenu->GetShadowDepth() / 2, rectMenu.CenterPoint().y);
        // The point is half the depth inside the right edge; a depth of 4 puts it 2 pixels in.
        ASSERT_EQ(CORXPopupMenu::HT_RIGHT_SHADOW, pMenu->HitTest(ptShadow));
        EXPECT_TRUE(m_pDlg->GetDialogImpl().ProcessMouseClick(ptShadow));
        EXPECT_FALSE(::IsWindow(hWndMenu));
        pMenu = OpenMenu(m_pDlg);
        ASSERT_NE((CORXPopupMenu*)NULL, pMenu);
        hWndMenu = pMenu->GetSafeHwnd();
        pMenu->GetWindowRect(rectMenu);
    }
    // Elsewhere: the menu closes and the click goes on.
    EXPECT_FALSE(
        m_pDlg->GetDialogImpl().ProcessMouseClick(CPoint(rectMenu.right + 150, rectMenu.bottom + 150)));
    // The point lies 150 pixels beyond both the right and bottom edges, so the chain closes and
    // the hook goes.
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndMenu));
    EXPECT_FALSE(CORXDialogImpl::IsMouseHookInstalled());
}

TEST_F(DialogBasesTest, DestroyedWhileItsMenuIsOpenTheHookGoes)
{
    CORXPopupMenu* pMenu = OpenMenu(m_pDlg);
    ASSERT_NE((CORXPopupMenu*)NULL, pMenu);
    HWND hWndMenu = pMenu->GetSafeHwnd();
    ASSERT_TRUE(CORXDialogImpl::IsMouseHookInstalled());
    // Destroying the dialog with its menu open must clear the statics and close the menu.
    m_pDlg->DestroyWindow();
    PumpPending();
    EXPECT_FALSE(CORXDialogImpl::IsMouseHookInstalled());
    EXPECT_EQ((CORXDialogImpl*)NULL, CORXDialogImpl::GetMenuDlgImpl());
    EXPECT_FALSE(::IsWindow(hWndMenu));
    EXPECT_EQ((CORXPopupMenu*)NULL, CORXPopupMenu::GetActiveMenu());
}

TEST_F(DialogBasesTest, MenusOfOtherWindowsStayOutOfTheDialogs)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Plain frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CORXPopupMenu* pMenu = OpenMenu(pFrame);
    ASSERT_NE((CORXPopupMenu*)NULL, pMenu);
    EXPECT_EQ(pMenu, CORXPopupMenu::GetActiveMenu());
    // A plain frame is not a dialog base, so no dialog records the menu and no hook is installed.
    EXPECT_EQ((CORXDialogImpl*)NULL, CORXDialogImpl::GetMenuDlgImpl());
    EXPECT_FALSE(CORXDialogImpl::IsMouseHookInstalled());
    pMenu->DestroyWindow();
    pFrame->DestroyWindow();
    PumpPending();
}

namespace
{
COLORREF PixelOfErase(CORXDialog* pDlg, int x, int y, CSize* pSize = NULL)
{
    CRect rect;
    pDlg->GetClientRect(rect);
    if (pSize != NULL)
        *pSize = rect.Size();
    CTestSurface surface(rect.Width(), rect.Height(), TRUE);
    pDlg->SendMessage(WM_ERASEBKGND, (WPARAM)surface.Handle());
    // Negative coordinates count from the far edge: in a client area 200 wide, an x of -6 reads
    // column 194.
    return surface.At(x < 0 ? rect.Width() + x : x, y < 0 ? rect.Height() + y : y);
}

HBITMAP RedBitmap(int cx, int cy)
{
    CBitmap bitmap;
    MakeScreenBitmap(bitmap, cx, cy, RGB(255, 0, 0));
    // Detached so that the handle outlives the local CBitmap; the last background test checks that
    // the dialog deletes it.
    return (HBITMAP)bitmap.Detach();
}
} // namespace

TEST_F(DialogBasesTest, BackgroundBitmapSitsFlushInItsCornerOrTiles)
{
    const COLORREF clrRed = RGB(255, 0, 0), clrBlue = RGB(0, 0, 255);
    m_pDlg->SetBackgroundColor(clrBlue, FALSE);
    HBITMAP hbm = RedBitmap(6, 5);
    m_pDlg->SetBackgroundImage(hbm, CORXDialog::BACKGR_BOTTOMRIGHT, TRUE, FALSE);
    // The 6-by-5 red bitmap at bottom-right covers the last 6 columns and 5 rows. So -6 and -5 are
    // still red, while -7 across and -6 down are blue.
    EXPECT_EQ(clrRed, PixelOfErase(m_pDlg, -1, -1));
    EXPECT_EQ(clrRed, PixelOfErase(m_pDlg, -6, -5));
    EXPECT_EQ(clrBlue, PixelOfErase(m_pDlg, -7, -1));
    EXPECT_EQ(clrBlue, PixelOfErase(m_pDlg, -1, -6));
    EXPECT_EQ(clrBlue, PixelOfErase(m_pDlg, 0, 0));

    m_pDlg->SetBackgroundImage(hbm, CORXDialog::BACKGR_TOPLEFT, TRUE, FALSE);
    // At top-left, (5, 4) is the bitmap's last red pixel and column 6 is blue.
    EXPECT_EQ(clrRed, PixelOfErase(m_pDlg, 5, 4));
    EXPECT_EQ(clrBlue, PixelOfErase(m_pDlg, 6, 0));

    // Tiled: across and down the whole client area.
    m_pDlg->SetBackgroundImage(hbm, CORXDialog::BACKGR_TILE, TRUE, FALSE);
    EXPECT_EQ(clrRed, PixelOfErase(m_pDlg, 0, 0));
    EXPECT_EQ(clrRed, PixelOfErase(m_pDlg, -1, -1));

    // Without a brush a corner bitmap lies on the dialog's own background; a tiled one covers it.
    const COLORREF clrGreen = RGB(0, 255, 0);
    // With the colour set to (COLORREF)-1, the areas the bitmap leaves show the green brush the
    // dialog answers.
    CBrush brGreen(clrGreen);
    m_pDlg->m_hDialogBrush = brGreen;
    m_pDlg->SetBackgroundColor((COLORREF)-1, FALSE);
    m_pDlg->SetBackgroundImage(hbm, CORXDialog::BACKGR_TOPRIGHT, TRUE, FALSE);
    // At top-right, (-1, 0) is red, while 7 columns in and the bottom row show green.
    EXPECT_EQ(clrRed, PixelOfErase(m_pDlg, -1, 0));
    EXPECT_EQ(clrGreen, PixelOfErase(m_pDlg, -7, 0));
    EXPECT_EQ(clrGreen, PixelOfErase(m_pDlg, 0, -1));
    m_pDlg->SetBackgroundImage(hbm, CORXDialog::BACKGR_TILE, TRUE, FALSE);
    // Tiled, even the bottom-left corner is red, with no green left.
    EXPECT_EQ(clrRed, PixelOfErase(m_pDlg, 0, -1));
    m_pDlg->m_hDialogBrush = NULL;

    // The dialog deletes the bitmap it owns when it goes.
    m_pDlg->DestroyWindow();
    BITMAP bmp;
    // GetObject returns 0 for a handle that no longer names a bitmap.
    EXPECT_EQ(0, ::GetObject(hbm, sizeof(bmp), &bmp));
}

TEST_F(DialogBasesTest, AMenuTellsTheDialogThatOwnsItWhetherItIsTheOneOpenFromIt)
{
    CORXPopupMenu* pMenu = OpenMenu(m_pDlg);
    ASSERT_NE((CORXPopupMenu*)NULL, pMenu);
    CORXDialogImpl* pImpl = &m_pDlg->GetDialogImpl();
    // Clears the record while the menu stays open, so the calls below start from none.
    m_pDlg->SetActiveMenu(NULL);
    ASSERT_EQ((CORXDialogImpl*)NULL, CORXDialogImpl::GetMenuDlgImpl());

    // SetActiveInDialog(TRUE) and SetActiveInDialog(FALSE) alone set and clear both the record and
    // the hook.
    pMenu->SetActiveInDialog(TRUE);
    EXPECT_EQ(pImpl, CORXDialogImpl::GetMenuDlgImpl());
    EXPECT_EQ(pMenu, CORXPopupMenu::GetActiveMenu());
    EXPECT_TRUE(CORXDialogImpl::IsMouseHookInstalled());
    pMenu->SetActiveInDialog(FALSE);
    EXPECT_EQ((CORXDialogImpl*)NULL, CORXDialogImpl::GetMenuDlgImpl());
    EXPECT_FALSE(CORXDialogImpl::IsMouseHookInstalled());

    // Closed by the program, a recorded menu leaves the dialog without one.
    pMenu->SetActiveInDialog(TRUE);
    HWND hWndMenu = pMenu->GetSafeHwnd();
    // A close by the program, not by a click or a key, must also clear the record.
    pMenu->CloseMenu(FALSE);
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndMenu));
    EXPECT_EQ((CORXDialogImpl*)NULL, CORXDialogImpl::GetMenuDlgImpl());
    EXPECT_FALSE(CORXDialogImpl::IsMouseHookInstalled());

    // A menu of another window tells no dialog.
    CWnd other;
    // An unrelated pop-up window, not a dialog base, owns the next menu.
    ASSERT_TRUE(
        other.CreateEx(0, AfxRegisterWndClass(0), _T("Other"), WS_POPUP, CRect(400, 300, 500, 400), NULL, 0));
    pMenu = OpenMenu(&other);
    ASSERT_NE((CORXPopupMenu*)NULL, pMenu);
    // Cleared first so that the check below cannot see an older record.
    m_pDlg->SetActiveMenu(NULL);
    pMenu->SetActiveInDialog(TRUE);
    EXPECT_EQ((CORXDialogImpl*)NULL, CORXDialogImpl::GetMenuDlgImpl());
    pMenu->DestroyWindow();
    other.DestroyWindow();
}
