// The extras' frames under Wine's real MDI client: the tab strip that follows the children, the
// frames' pop-up answer and the slots of their overridables, the in-place frames and the
// framework's in-place frame, help mode, the in-place item lookup, the Windows dialog and the
// tree-paged property sheet.
#include <afxwin.h>
#include <afxext.h>
#include <afxole.h>

#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>
#include <vector>

#include "ORXFrameWnd.h"
#include "ORXMDIFrameWnd.h"
#include "ORXOleIPFrameWnd.h"
#include "ORXMenuBar.h"
#include "ORXPopupMenu.h"
#include "ORXPopupMenuBar.h"
#include "ORXPropertySheet.h"
#include "ORXToolBar.h"
#include "ORXVisualManager.h"
#include "ORXWindowsDlg.h"
#include "TestDrawing.h"
#include "TestSupport.h"
#include "VirtualSlots.h"
#include "uiextras/uiextras_res.h"

namespace
{
// Dialog template ids the property pages are built from. ShortcutSheet builds its pages past the
// third from kPage1 again, so only the first three templates differ.
const UINT kPage1 = 30501, kPage2 = 30502, kPage3 = 30503;
// Menu resource the frames are created with; it is the window's default menu, which the menu-bar
// test expects the bar to take over.
const UINT kFrameMenu = 30510;
// Command id handed to EnableWindowsDialog. kWindowsCmd + 1 is a separate command that
// CAnsweringFrame counts and the pop-ups use as their one item.
const UINT kWindowsCmd = 30600;

// A view class lets AddChild's create context give each child a view, which GetActiveView and the
// in-place item lookup need; nothing is drawn in it.
class CMdiTestView : public CView
{
    DECLARE_DYNCREATE(CMdiTestView)
public:
    virtual void OnDraw(CDC*) {}
};
IMPLEMENT_DYNCREATE(CMdiTestView, CView)

class CMdiTestDoc : public CDocument
{
public:
    // The count starts at zero so the saving test can tell a saved document from one left alone.
    CMdiTestDoc() : m_nSaves(0) {}
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName)
    {
        // The save is only recorded: no file is written, the modified flag is cleared and TRUE
        // reports success.
        m_nSaves++;
        m_strSavedTo = lpszPathName;
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    int m_nSaves;
    CString m_strSavedTo;
};

// An OLE document with nothing added is enough for a COleClientItem to belong to it, which the
// in-place item lookup walks to.
class CMdiTestOleDoc : public COleDocument
{
};

// A child that refuses to close.
class CStubbornChild : public CORXMDIChildWnd
{
protected:
    // The empty handler swallows WM_CLOSE, so the base close that would destroy the child never
    // runs and the child stays open.
    afx_msg void OnClose() {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CStubbornChild, CORXMDIChildWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

// A child that counts the times it was made the active one.
class CCountingChild : public CORXMDIChildWnd
{
public:
    // Creating a child activates it, so the tests reset this count after all children exist.
    int m_nActivated = 0;
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override
    {
        // Only the call made to the child being activated counts; the same handler also runs on
        // the child being deactivated, with bActivate FALSE.
        if (bActivate && pActivateWnd == this)
            m_nActivated++;
        // The base handler still runs, so the tab strip keeps following activation.
        CORXMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    }
};

// A solid small icon of one colour.
HICON SolidIcon(COLORREF clr)
{
    // The small-icon size from the system, the size that WM_SETICON with ICON_SMALL is meant for.
    const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
    CBitmap color;
    MakeScreenBitmap(color, cx, cy, clr);
    HBITMAP hMask = ::CreateBitmap(cx, cy, 1, 1, NULL); // all 0: every pixel opaque
    // Fields: an icon rather than a cursor, hotspot 0,0, the mask, then the colour bitmap.
    ICONINFO info = {TRUE, 0, 0, hMask, (HBITMAP)color.GetSafeHandle()};
    // CreateIconIndirect copies both bitmaps, so the mask is deleted right after and the colour
    // bitmap goes with the CBitmap at return.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hMask);
    return hIcon;
}

// The colour in the middle of an image of the list.
COLORREF ImageColor(HIMAGELIST hList, int iImage)
{
    // A 32 by 32 surface is large enough for a small icon drawn at the origin.
    CTestSurface surface(32, 32, TRUE);
    ImageList_Draw(hList, iImage, surface.Handle(), 0, 0, ILD_NORMAL);
    // The pixel at 4,4 lies inside any image of at least 5 by 5 pixels, so with these solid icons
    // it gives the image's single colour.
    return surface.At(4, 4);
}

class MdiFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame is created with new and never deleted here: CFrameWnd deletes itself after its
        // window is destroyed.
        m_pFrame = new CORXMDIFrameWnd;
        // Created with the kFrameMenu menu, so the frame starts with a default window menu.
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("MDI extras"), WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410),
                                     NULL, MAKEINTRESOURCE(kFrameMenu)));
        // The handle is kept so TearDown can check the window still exists even after a test
        // destroyed the frame, and with it the object.
        m_hFrame = m_pFrame->m_hWnd;
        // Every MdiFrame test starts with tabs on top and icons shown, unless the test turns them
        // off.
        m_pFrame->EnableMDITabs(TRUE, TRUE, CORXTabWnd::LOCATION_TOP);
    }
    void TearDown() override
    {
        // Several tests destroy the frame themselves; IsWindow checks the kept handle first, so
        // the dead object is never touched.
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
    }

    template <class TChild = CORXMDIChildWnd>
    TChild* AddChild(LPCTSTR lpszTitle, CDocument* pDoc = NULL, BOOL bView = TRUE, LPCTSTR lpszClass = NULL,
                     DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW)
    {
        // The context decides what each child gets: bView FALSE gives no view, and a NULL pDoc
        // gives a view without a document. Both cases are used by the in-place item lookup test.
        CCreateContext context;
        context.m_pNewViewClass = bView ? RUNTIME_CLASS(CMdiTestView) : NULL;
        context.m_pCurrentDoc = pDoc;
        // TChild lets tests add subclasses such as CStubbornChild or CCountingChild through the
        // same path.
        TChild* pChild = new TChild;
        // With the MDI frame as parent, Create goes through the frame's MDI client, so the
        // client's tabs see the child as soon as it exists.
        if (!pChild->Create(lpszClass, lpszTitle, dwStyle, CRect(0, 0, 200, 150), m_pFrame, &context))
            return NULL;
        return pChild;
    }

    // The strip belongs to the client, not to the frame.
    CORXTabWnd& Tabs() { return m_pFrame->GetClientArea().GetTabWnd(); }
    // A click on a tab, as the user makes it.
    void ClickTab(int iTab)
    {
        // The tab's rectangle is in the strip's client coordinates, which is what the mouse
        // messages carry.
        CRect rect;
        Tabs().GetTabRect(iTab, rect);
        const LPARAM lPoint = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        // Down and up are sent straight to the strip, so the choice goes through its own mouse
        // handling and on to the frame, rather than through SetActiveTab.
        Tabs().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
        Tabs().SendMessage(WM_LBUTTONUP, 0, lPoint);
    }
    CString Labels()
    {
        CString strLabels;
        for (int i = 0; i < Tabs().GetTabsNum(); i++)
        {
            CString strLabel;
            Tabs().GetTabLabel(i, strLabel);
            // Labels are joined with '|', so three tabs read e.g. "One|Two|Three" and no tabs give
            // an empty string.
            strLabels += (i > 0 ? _T("|") : _T("")) + strLabel;
        }
        return strLabels;
    }

    CORXMDIFrameWnd* m_pFrame;
    HWND m_hFrame;
};

TEST_F(MdiFrame, TheTabsFollowTheChildren)
{
    CORXMDIChildWnd* p1 = AddChild(_T("One"));
    CORXMDIChildWnd* p2 = AddChild(_T("Two"));
    CORXMDIChildWnd* p3 = AddChild(_T("Three"));
    ASSERT_TRUE(p1 != NULL && p2 != NULL && p3 != NULL);
    EXPECT_STREQ(_T("One|Two|Three"), Labels());
    // The child created last is the active one, so the third tab, index 2, is active.
    EXPECT_EQ(2, Tabs().GetActiveTab());

    // Activation moves the active tab; a tab chosen as the user does activates its child.
    m_pFrame->MDIActivate(p1);
    EXPECT_EQ(0, Tabs().GetActiveTab());
    // Tab 1 is p2's, so after the click the frame must report p2 active.
    ClickTab(1);
    EXPECT_EQ(p2, m_pFrame->MDIGetActive());

    // A new title reaches the tab through the child's WM_SETTEXT handling, with no explicit
    // update.
    p2->SetWindowText(_T("Second"));
    EXPECT_STREQ(_T("One|Second|Three"), Labels());

    // MDIDestroy goes through the client, which drops the tab at once.
    p3->MDIDestroy();
    EXPECT_STREQ(_T("One|Second"), Labels());
    // With p3 gone, p2's tab stays at index 1 behind p1's.
    EXPECT_EQ(1, Tabs().GetTabByWindow(p2->m_hWnd));

    // A hidden child loses its tab.
    p1->ShowWindow(SW_HIDE);
    // The tabs are rebuilt by an explicit UpdateTabs; the check is that a rebuild leaves the
    // hidden p1 out.
    m_pFrame->GetClientArea().UpdateTabs();
    EXPECT_STREQ(_T("Second"), Labels());
}

TEST_F(MdiFrame, AChildWithoutAWindowObjectKeepsItsTabPastIdleTime)
{
    // A window class whose procedure is DefMDIChildProc, so children of it have no MFC object of
    // their own.
    WNDCLASS wc = {0};
    wc.lpfnWndProc = ::DefMDIChildProc;
    wc.hInstance = ::GetModuleHandle(NULL);
    wc.lpszClassName = _T("VelmoraPlainMdiChild");
    ::RegisterClass(&wc);
    auto createPlain = [&](LPCTSTR lpszTitle) {
        // Fields: class, title, instance, x, y, width, height, style and the creation parameter.
        MDICREATESTRUCT mcs = {wc.lpszClassName, lpszTitle, wc.hInstance, 0, 0, 200, 150, WS_VISIBLE, 0};
        // Sending WM_MDICREATE straight to the MDI client bypasses CMDIChildWnd, so the child gets
        // a window but no CWnd.
        return (HWND)::SendMessage(m_pFrame->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
    };
    HWND hPlain = createPlain(_T("Plain"));
    HWND hOther = createPlain(_T("Other"));
    ASSERT_TRUE(hPlain != NULL && hOther != NULL);
    // The children were made behind the framework's back, so the tabs are rebuilt explicitly to
    // pick them up.
    m_pFrame->GetClientArea().UpdateTabs();
    const int iTab = Tabs().GetTabByWindow(hPlain);
    ASSERT_GE(iTab, 0);
    // The window object the tab holds for hPlain, which the client made for it.
    CWnd* pTabWnd = Tabs().GetTabWindow(iTab);

    // The idle clean-up deletes temporary objects; the tab's object is not one of them.
    CWnd::DeleteTempMap();
    // The tab's object is the permanent one mapped to hPlain, so it survived the clean-up.
    EXPECT_EQ(pTabWnd, CWnd::FromHandlePermanent(hPlain));
    EXPECT_EQ(hPlain, Tabs().GetTabWindow(Tabs().GetTabByWindow(hPlain))->GetSafeHwnd());
    ClickTab(Tabs().GetTabByWindow(hPlain));
    // WM_MDIGETACTIVE returns the client's active child, so the click on the plain child's tab
    // activated it.
    EXPECT_EQ(hPlain, (HWND)::SendMessage(m_pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));

    // Closed through the client or destroyed behind its back, the child takes its tab and the
    // client's object with it, and the window itself stays the child's.
    ::SendMessage(m_pFrame->m_hWndMDIClient, WM_MDIDESTROY, (WPARAM)hPlain, 0);
    EXPECT_LT(Tabs().GetTabByWindow(hPlain), 0);
    EXPECT_EQ((CWnd*)NULL, CWnd::FromHandlePermanent(hPlain));
    ::DestroyWindow(hOther);
    m_pFrame->GetClientArea().UpdateTabs();
    EXPECT_LT(Tabs().GetTabByWindow(hOther), 0);
    EXPECT_EQ((CWnd*)NULL, CWnd::FromHandlePermanent(hOther));
}

TEST_F(MdiFrame, AChosenTabActivatesItsChildOnceAndTheTabsFollowEveryActivation)
{
    CCountingChild* p1 = AddChild<CCountingChild>(_T("One"));
    CCountingChild* p2 = AddChild<CCountingChild>(_T("Two"));
    CCountingChild* p3 = AddChild<CCountingChild>(_T("Three"));
    ASSERT_TRUE(p1 != NULL && p2 != NULL && p3 != NULL);
    // Each creation activated its child, so the counts are cleared before the clicks.
    p1->m_nActivated = p2->m_nActivated = p3->m_nActivated = 0;

    ClickTab(0);
    EXPECT_EQ(p1, m_pFrame->MDIGetActive());
    EXPECT_EQ(0, Tabs().GetActiveTab());
    EXPECT_EQ(1, p1->m_nActivated);
    // The tab of the active child again: nothing is activated.
    ClickTab(0);
    EXPECT_EQ(1, p1->m_nActivated);

    // Activated otherwise, a child takes its tab with it, and is activated only the once.
    m_pFrame->MDIActivate(p3);
    EXPECT_EQ(2, Tabs().GetActiveTab());
    EXPECT_EQ(1, p3->m_nActivated);
    // The sum before MDINext, so exactly one more activation in any child can be checked whichever
    // one MDINext picks.
    const int nBefore = p1->m_nActivated + p2->m_nActivated + p3->m_nActivated;
    m_pFrame->MDINext();
    ASSERT_NE(p3, m_pFrame->MDIGetActive());
    EXPECT_EQ(Tabs().GetTabByWindow(m_pFrame->MDIGetActive()->GetSafeHwnd()), Tabs().GetActiveTab());
    EXPECT_EQ(nBefore + 1, p1->m_nActivated + p2->m_nActivated + p3->m_nActivated);

    // A tab shown by the program hands its child the focus: tabs and activation still agree.
    Tabs().SetActiveTab(Tabs().GetActiveTab() == 0 ? 1 : 0);
    EXPECT_EQ(Tabs().GetTabByWindow(m_pFrame->MDIGetActive()->GetSafeHwnd()), Tabs().GetActiveTab());

    // Ctrl+Page Down chooses the next tab as a click does: its child is the active one.
    const int iNext = (Tabs().GetActiveTab() + 1) % Tabs().GetTabsNum();
    ::keybd_event(VK_CONTROL, 0, 0, 0);
    // Fields: the strip's window, the message, VK_NEXT (Page Down) as the key and 0 for lParam.
    MSG msg = {Tabs().GetSafeHwnd(), WM_KEYDOWN, VK_NEXT, 0};
    const BOOL bTaken = Tabs().PreTranslateMessage(&msg);
    ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    EXPECT_TRUE(bTaken);
    EXPECT_EQ(iNext, Tabs().GetActiveTab());
    EXPECT_EQ(Tabs().GetTabWindow(iNext), m_pFrame->MDIGetActive());
}

// The buttons of a framework pop-up with a Window command, opened from the frame.
std::vector<UINT> WindowPopupItems(CORXMDIFrameWnd* pFrame, UINT* pChecked)
{
    // Animation is turned off, so the pop-up opens at once and its buttons can be read right after
    // Create.
    CORXPopupMenu::SetAnimationType(CORXPopupMenu::NO_ANIMATION);
    HMENU hPopup = ::CreatePopupMenu();
    ::AppendMenu(hPopup, MF_STRING, ID_WINDOW_CASCADE, _T("&Cascade"));
    CORXPopupMenu* pMenu = new CORXPopupMenu;
    std::vector<UINT> ids;
    // A failed Create is reported as a test failure and gives an empty list, which no expected
    // list matches.
    if (!pMenu->Create(pFrame, 100, 100, hPopup, FALSE, TRUE))
    {
        ADD_FAILURE() << "the pop-up was not made";
        return ids;
    }
    CORXPopupMenuBar* pBar = pMenu->GetMenuBar();
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        // Separators are read as id 0, which is how the expected lists mark them.
        ids.push_back(pBar->GetItemID(i));
        // The checked button's id is reported through pChecked; it is left unchanged when none is
        // checked.
        if (pBar->GetButton(i)->m_nStyle & TBBS_CHECKED)
            *pChecked = pBar->GetItemID(i);
    }
    // The close is posted work in part, so pending messages are dispatched before the next pop-up
    // is opened.
    pMenu->SendMessage(WM_CLOSE);
    DispatchPending();
    return ids;
}

TEST_F(MdiFrame, APopupWithTheWindowCommandsListsTheChildren)
{
    m_pFrame->EnableWindowsDialog(kWindowsCmd, _T("&Windows..."));
    CORXMDIChildWnd* pFirst = NULL;
    // Eleven children, two more than the nine the window list shows.
    for (int i = 1; i <= 11; i++)
    {
        CString strTitle;
        strTitle.Format(_T("W%d"), i);
        CORXMDIChildWnd* pChild = AddChild(strTitle);
        ASSERT_TRUE(pChild != NULL);
        if (pFirst == NULL)
            pFirst = pChild;
    }
    // The first child is made active so its entry, one of the nine, carries the check.
    m_pFrame->MDIActivate(pFirst);
    UINT uiChecked = 0;
    std::vector<UINT> ids = WindowPopupItems(m_pFrame, &uiChecked);
    // The command, a separator, the nine children the window menu lists and, in place of its
    // entry for more windows, the Windows dialog's item.
    std::vector<UINT> expected = {ID_WINDOW_CASCADE, 0};
    // The nine child entries take consecutive ids from AFX_IDM_FIRST_MDICHILD.
    for (UINT id = AFX_IDM_FIRST_MDICHILD; id < AFX_IDM_FIRST_MDICHILD + 9; id++)
        expected.push_back(id);
    expected.push_back(kWindowsCmd);
    EXPECT_EQ(expected, ids);
    // The active child's entry carries the check mark.
    EXPECT_GE(uiChecked, (UINT)AFX_IDM_FIRST_MDICHILD);
    EXPECT_LT(uiChecked, (UINT)AFX_IDM_FIRST_MDICHILD + 9);
}

TEST_F(MdiFrame, TheWindowsDialogItemShowsWithFewChildrenOnlyWhenAskedTo)
{
    ASSERT_TRUE(AddChild(_T("A")) != NULL);
    ASSERT_TRUE(AddChild(_T("B")) != NULL);
    m_pFrame->EnableWindowsDialog(kWindowsCmd, _T("&Windows..."));
    UINT uiChecked = 0;
    std::vector<UINT> ids = WindowPopupItems(m_pFrame, &uiChecked);
    // With two children and bAlways FALSE, the dialog's item is left out: the command, the
    // separator and two entries only.
    EXPECT_EQ(std::vector<UINT>({ID_WINDOW_CASCADE, 0, AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + 1}),
              ids);
    // The second entry is checked, since B, created last, is the active child.
    EXPECT_EQ((UINT)AFX_IDM_FIRST_MDICHILD + 1, uiChecked);
    // With bAlways TRUE, the dialog's item ends the list even with two children.
    m_pFrame->EnableWindowsDialog(kWindowsCmd, _T("&Windows..."), TRUE);
    ids = WindowPopupItems(m_pFrame, &uiChecked);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(kWindowsCmd, ids.back());
}

// A frame that refuses its pop-up menus when told to and counts one command.
class CAnsweringFrame : public CORXMDIFrameWnd
{
public:
    // The frame's answer to each pop-up, which the frame routing asks before a pop-up shows.
    virtual BOOL OnShowPopupMenu(CORXPopupMenu*) { return m_bAllowMenus; }
    afx_msg void OnCounted() { m_nCommands++; }
    BOOL m_bAllowMenus = TRUE;
    int m_nCommands = 0;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CAnsweringFrame, CORXMDIFrameWnd)
ON_COMMAND(kWindowsCmd + 1, OnCounted)
END_MESSAGE_MAP()

class AnsweringFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CORXPopupMenu::SetAnimationType(CORXPopupMenu::NO_ANIMATION);
        m_pFrame = new CAnsweringFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Answering"), WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410),
                                     NULL, MAKEINTRESOURCE(kFrameMenu)));
    }
    void TearDown() override
    {
        // A pop-up a test left open is destroyed first, since it was created over the frame.
        CORXPopupMenu* pMenu = CORXPopupMenu::GetActiveMenu();
        if (pMenu != NULL && pMenu->GetSafeHwnd() != NULL)
            pMenu->DestroyWindow();
        m_pFrame->DestroyWindow();
        // Pending messages are dispatched so the destruction work is done before the next test.
        DispatchPending();
    }
    CORXPopupMenu* Open()
    {
        HMENU hPopup = ::CreatePopupMenu();
        ::AppendMenu(hPopup, MF_STRING, kWindowsCmd + 1, _T("&Counted"));
        CORXPopupMenu* pMenu = new CORXPopupMenu;
        pMenu->SetAutoDestroy(FALSE);
        // Create fails when the frame refuses; the menu handle and the object are then freed here
        // and NULL is returned.
        if (!pMenu->Create(m_pFrame, 100, 100, hPopup, FALSE, TRUE))
        {
            ::DestroyMenu(hPopup);
            delete pMenu;
            return NULL;
        }
        return pMenu;
    }
    CAnsweringFrame* m_pFrame;
};

TEST_F(AnsweringFrame, ARefusedPopupIsNotShown)
{
    m_pFrame->m_bAllowMenus = FALSE;
    // A refused pop-up never gets made, so Open returns NULL.
    EXPECT_EQ(NULL, Open());
    DispatchPending();
    // Nothing is left recorded as the open pop-up after a refusal.
    EXPECT_EQ(NULL, CORXPopupMenu::GetActiveMenu());
    m_pFrame->m_bAllowMenus = TRUE;
    CORXPopupMenu* pMenu = Open();
    ASSERT_TRUE(pMenu != NULL);
    // The same call shows the pop-up once the frame allows it again.
    EXPECT_TRUE(pMenu->IsWindowVisible());
}

TEST_F(AnsweringFrame, AltClosesAnOpenPopupAndIsTaken)
{
    CORXPopupMenu* pMenu = Open();
    ASSERT_TRUE(pMenu != NULL);
    HWND hMenu = pMenu->GetSafeHwnd();
    ASSERT_EQ(pMenu, CORXPopupMenu::GetActiveMenu());
    // An Alt key-down aimed at the frame, put through the frame's PreTranslateMessage as a message
    // loop would.
    MSG msg = {m_pFrame->m_hWnd, WM_SYSKEYDOWN, VK_MENU, 0x20380001};
    // TRUE means the frame took the key, so it goes no further.
    EXPECT_TRUE(m_pFrame->PreTranslateMessage(&msg));
    DispatchPending();
    // The pop-up's window is gone once pending messages are processed.
    EXPECT_FALSE(::IsWindow(hMenu));
}

TEST_F(AnsweringFrame, CommandsDoNothingInCustomiseMode)
{
    // In customise mode the frame routing swallows the command, so OnCounted must not run.
    CORXToolBar::SetCustomizeMode(TRUE);
    m_pFrame->SendMessage(WM_COMMAND, kWindowsCmd + 1);
    // Customise mode is turned off before the check, so a failure does not leave it on for later
    // tests.
    CORXToolBar::SetCustomizeMode(FALSE);
    EXPECT_EQ(0, m_pFrame->m_nCommands);
    m_pFrame->SendMessage(WM_COMMAND, kWindowsCmd + 1);
    EXPECT_EQ(1, m_pFrame->m_nCommands);
}

TEST_F(MdiFrame, TheMenuBarTakesTheFrameMenuUnlessAnItemIsUIActive)
{
    CORXMenuBar bar;
    // ORX_IDW_MENUBAR is the id the bar is created with.
    ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, ORX_IDW_MENUBAR));
    HMENU hDefault = ::GetMenu(m_hFrame);
    ASSERT_TRUE(hDefault != NULL);
    // Handing the bar to the frame moves the default menu off the window.
    m_pFrame->SetMenuBar(&bar);
    EXPECT_EQ(NULL, ::GetMenu(m_hFrame));

    // Whatever the client is given as the frame's menu goes to the bar, not the window.
    CMdiTestOleDoc* pDoc = new CMdiTestOleDoc;
    CORXMDIChildWnd* pChild = AddChild(_T("Container"), pDoc);
    ASSERT_TRUE(pChild != NULL);
    // With NULL, the frame's default menu is the one used, and it goes to the bar, not to the
    // window.
    m_pFrame->OnUpdateFrameMenu(NULL);
    EXPECT_EQ(NULL, ::GetMenu(m_hFrame));
    EXPECT_EQ(hDefault, bar.GetMenu());

    // While an item works in its own window, the menu the window has (the item's) stays.
    COleClientItem* pItem = new COleClientItem(pDoc);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // Activating with a window of its own makes the item active in a window of its own, so the
    // frame has to leave the window's menu alone.
    pItem->Activate(OLEIVERB_SHOW, pChild->GetActiveView(), wnd.m_hWnd);
    ::SetMenu(m_hFrame, hDefault);
    m_pFrame->OnUpdateFrameMenu(NULL);
    EXPECT_EQ(hDefault, ::GetMenu(m_hFrame));
    // FALSE from OnSetMenu: the window keeps its menu and the bar does not take it.
    EXPECT_FALSE(m_pFrame->OnSetMenu(hDefault));
    EXPECT_EQ(hDefault, ::GetMenu(m_hFrame));
    pItem->Deactivate();
    wnd.DestroyWindow();
    // With the item gone, the next update moves the menu off the window again.
    m_pFrame->OnUpdateFrameMenu(NULL);
    EXPECT_EQ(NULL, ::GetMenu(m_hFrame));
    // The frame goes while the local bar object still exists, so the bar's window is destroyed
    // before its object.
    m_pFrame->DestroyWindow();
}

TEST_F(MdiFrame, TheClientIsInItsPlaceAsSoonAsTheTabsAreLaidOut)
{
    ASSERT_TRUE(AddChild(_T("One")) != NULL);
    ASSERT_TRUE(AddChild(_T("Two")) != NULL);
    CORXMDIClientWnd& client = m_pFrame->GetClientArea();
    auto placeOf = [&](CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(rect);
        m_pFrame->ScreenToClient(rect);
        return rect;
    };
    // The tabs take the room given and the client their inside at once, before the caller's own
    // move, so that its redraw paints it where it stays.
    const CRect rectRoom(10, 20, 300, 250);
    // CalcWindowRect works on the rectangle in place: it receives the room and returns what is
    // left for the client.
    CRect rect = rectRoom;
    client.CalcWindowRect(rect);
    // The strip takes the whole room given.
    EXPECT_EQ(rectRoom, placeOf(Tabs()));
    // With the tabs on top, the client's top moves below the strip.
    EXPECT_GT(rect.top, rectRoom.top);
    // The client is already at the returned place after the call, before any move by the caller.
    EXPECT_EQ(rect, placeOf(client));

    // Without tabs the client takes the whole room, as at once.
    client.m_bTabsEnabled = FALSE;
    rect = CRect(5, 15, 290, 240);
    client.CalcWindowRect(rect);
    // The strip is hidden, and the client gets the whole room.
    EXPECT_FALSE(Tabs().GetStyle() & WS_VISIBLE);
    EXPECT_EQ(rect, placeOf(client));
}

TEST_F(MdiFrame, DisabledTabsStayHiddenAndUnchanged)
{
    // Tabs turned off before any child exists, so none should ever be added.
    m_pFrame->EnableMDITabs(FALSE);
    CORXMDIChildWnd* p1 = AddChild(_T("One"));
    ASSERT_TRUE(p1 != NULL);
    // Neither the rebuild nor the activation may add a tab or show the strip while tabs are off.
    m_pFrame->GetClientArea().UpdateTabs(TRUE);
    m_pFrame->GetClientArea().ActivateTabOf(p1->m_hWnd);
    EXPECT_EQ(0, Tabs().GetTabsNum());
    EXPECT_FALSE(Tabs().GetStyle() & WS_VISIBLE);
}

TEST_F(MdiFrame, TheStripLeavesTheBackgroundAloneAndDrawsItsTopLine)
{
    // With no child there is no tab: the strip still leaves the erasing to its painting.
    ASSERT_EQ(0, Tabs().GetTabsNum());
    {
        // The surface is filled with a colour the strip would not paint, so any erasing would
        // show.
        CTestSurface surface(20, 20, RGB(1, 2, 3), TRUE);
        Tabs().SendMessage(WM_ERASEBKGND, (WPARAM)surface.Handle());
        // The erase message left the surface as it was.
        EXPECT_EQ(RGB(1, 2, 3), surface.At(10, 10));
    }

    // A line along the top parts the strip from the bars above it.
    ASSERT_TRUE(AddChild(_T("One")) != NULL);
    ASSERT_TRUE(AddChild(_T("Two")) != NULL);
    // Shown without activating, so the strip really paints when redrawn below.
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    m_pFrame->RecalcLayout();
    Tabs().RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = NULL;
    CBrush* pbrBlack = NULL;
    // The colours the visual manager gives the tab strip; the dark one is expected along the top
    // edge.
    CORXVisualManager::GetInstance()->GetTabFrameColors(&Tabs(), clrDark, clrBlack, clrHighlight, clrFace,
                                                        clrDarkShadow, clrLight, pbrFace, pbrBlack);
    CRect rectTabs;
    Tabs().GetClientRect(rectTabs);
    CClientDC dc(&Tabs());
    // Row 0 in the middle of the strip holds the line along the top.
    EXPECT_EQ(clrDark, dc.GetPixel(rectTabs.CenterPoint().x, 0));
    m_pFrame->ShowWindow(SW_HIDE);
}

TEST_F(MdiFrame, ClosingAChildGivesBackTheStripOnlyWhenItsHeightChanges)
{
    // With one tab the strip hides, so its height drops to zero when only one child is left.
    Tabs().HideSingleTab(TRUE);
    CORXMDIChildWnd* p1 = AddChild(_T("One"));
    CORXMDIChildWnd* p2 = AddChild(_T("Two"));
    CORXMDIChildWnd* p3 = AddChild(_T("Three"));
    ASSERT_TRUE(p1 != NULL && p2 != NULL && p3 != NULL);
    m_pFrame->RecalcLayout();
    CWnd* pClient = CWnd::FromHandle(m_pFrame->m_hWndMDIClient);
    auto clientHeight = [&] {
        CRect rect;
        pClient->GetWindowRect(rect);
        return rect.Height();
    };
    // The client's height with a visible strip, for comparison after each close.
    const int nWithTabs = clientHeight();
    ASSERT_GT(Tabs().GetTabsHeightInUse(), 0);

    // Three to two: the strip keeps its height and the client its place.
    p3->MDIDestroy();
    EXPECT_EQ(nWithTabs, clientHeight());
    // Two to one: the strip hides, and the client takes its room at once.
    p2->MDIDestroy();
    EXPECT_EQ(0, Tabs().GetTabsHeightInUse());
    EXPECT_GT(clientHeight(), nWithTabs);
}

TEST_F(MdiFrame, BarsOfTheUserRangeAreUserDefined)
{
    // Bars whose id falls in this range are the user's own.
    m_pFrame->EnableUserToolbars(0xE900, 0xE901);
    // The registered create message reaches OnToolbarCreateNew, which returns the new bar with an
    // id from the user range.
    CORXToolBar* pMine = (CORXToolBar*)m_pFrame->SendMessage(ORX_WM_TOOLBAR_CREATE, 0, (LPARAM) _T("Mine"));
    ASSERT_TRUE(pMine != NULL);
    EXPECT_TRUE(pMine->IsUserDefined()) << "the Toolbars page may delete and rename it";
    CORXToolBar other;
    // AFX_IDW_TOOLBAR lies outside the user range, so this bar is not one of the user's.
    ASSERT_TRUE(other.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
    EXPECT_FALSE(other.IsUserDefined());
    other.DestroyWindow();
}

TEST_F(MdiFrame, TabIconsFollowTheirChild)
{
    // A class without an icon, and a child that answers none: a tab without an image.
    CORXMDIChildWnd* pPlain = AddChild(_T("Plain"), NULL, TRUE, AfxRegisterWndClass(0));
    ASSERT_TRUE(pPlain != NULL);
    EXPECT_EQ(-1, Tabs().GetTabIcon(Tabs().GetTabByWindow(pPlain->m_hWnd)));

    HICON hRed = SolidIcon(RGB(255, 0, 0));
    HICON hBlue = SolidIcon(RGB(0, 0, 255));
    HICON hGreen = SolidIcon(RGB(0, 255, 0));
    CORXMDIChildWnd* pA = AddChild(_T("A"), NULL, TRUE, AfxRegisterWndClass(0));
    CORXMDIChildWnd* pB = AddChild(_T("B"), NULL, TRUE, AfxRegisterWndClass(0));
    ASSERT_TRUE(pA != NULL && pB != NULL);
    // A and B are given the same icon handle, yet each must get an image of its own.
    pA->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hRed);
    pB->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hRed);
    // The client's image list, from which the tab images come.
    HIMAGELIST hList = m_pFrame->GetClientArea().m_ImageList.GetSafeHandle();
    int iA = Tabs().GetTabIcon(Tabs().GetTabByWindow(pA->m_hWnd));
    int iB = Tabs().GetTabIcon(Tabs().GetTabByWindow(pB->m_hWnd));
    ASSERT_GE(iA, 0);
    ASSERT_GE(iB, 0);
    EXPECT_NE(iA, iB) << "one image per child, even for the same icon handle";

    // A's new icon changes A's picture only.
    pA->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hBlue);
    EXPECT_EQ(iA, Tabs().GetTabIcon(Tabs().GetTabByWindow(pA->m_hWnd)));
    EXPECT_EQ(RGB(0, 0, 255), ImageColor(hList, iA));
    EXPECT_EQ(RGB(255, 0, 0), ImageColor(hList, iB));

    // A goes: the next child takes A's place in the list with its own picture.
    pA->MDIDestroy();
    // The image count once A has gone, so the next child can be shown to reuse A's slot rather
    // than add one.
    const int nImages = ImageList_GetImageCount(hList);
    CORXMDIChildWnd* pC = AddChild(_T("C"), NULL, TRUE, AfxRegisterWndClass(0));
    ASSERT_TRUE(pC != NULL);
    pC->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hGreen);
    // C takes the index A gave up, now showing green, and the list does not grow.
    EXPECT_EQ(iA, Tabs().GetTabIcon(Tabs().GetTabByWindow(pC->m_hWnd)));
    EXPECT_EQ(RGB(0, 255, 0), ImageColor(hList, iA));
    EXPECT_EQ(nImages, ImageList_GetImageCount(hList));
    EXPECT_EQ(RGB(255, 0, 0), ImageColor(hList, Tabs().GetTabIcon(Tabs().GetTabByWindow(pB->m_hWnd))));
    // The frame goes before the icons are destroyed, so no window still uses them.
    m_pFrame->DestroyWindow();
    ::DestroyIcon(hRed);
    ::DestroyIcon(hBlue);
    ::DestroyIcon(hGreen);
}

TEST_F(MdiFrame, TheInPlaceActiveItemIsLookedUpStepByStep)
{
    // No child at all: the first step of the lookup gives NULL.
    EXPECT_EQ(NULL, m_pFrame->GetInPlaceActiveItem()) << "no active child";
    // A child made without a view.
    CORXMDIChildWnd* pNoView = AddChild(_T("No view"), NULL, FALSE);
    ASSERT_TRUE(pNoView != NULL);
    EXPECT_EQ(NULL, m_pFrame->GetInPlaceActiveItem()) << "a child without a view";
    CORXMDIChildWnd* pNoDoc = AddChild(_T("No document"));
    ASSERT_TRUE(pNoDoc != NULL);
    EXPECT_EQ(NULL, m_pFrame->GetInPlaceActiveItem()) << "a view without a document";
    CMdiTestDoc* pPlainDoc = new CMdiTestDoc;
    ASSERT_TRUE(AddChild(_T("Plain document"), pPlainDoc) != NULL);
    EXPECT_EQ(NULL, m_pFrame->GetInPlaceActiveItem()) << "a document without items";

    CMdiTestOleDoc* pDoc = new CMdiTestOleDoc;
    CORXMDIChildWnd* pChild = AddChild(_T("Container"), pDoc);
    ASSERT_TRUE(pChild != NULL);
    COleClientItem* pItem = new COleClientItem(pDoc);
    // An item that exists but has not been activated is not returned.
    EXPECT_EQ(NULL, m_pFrame->GetInPlaceActiveItem()) << "an item that is not active";
    // Activated with no window of its own, the item is active in place in the active child's view.
    pItem->Activate(OLEIVERB_SHOW, pChild->GetActiveView());
    EXPECT_EQ(pItem, m_pFrame->GetInPlaceActiveItem());
    // With another child active, the item in the first child's view is not the one returned.
    m_pFrame->MDIActivate(pNoDoc);
    EXPECT_EQ(NULL, m_pFrame->GetInPlaceActiveItem()) << "the item of another child's view";

    // While the item works in a window of its own, the frame keeps its menu off the menu bar.
    m_pFrame->MDIActivate(pChild);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // Active in a window of its own: OnSetMenu then leaves the menu to the window and returns
    // FALSE.
    pItem->Activate(OLEIVERB_SHOW, pChild->GetActiveView(), wnd.m_hWnd);
    EXPECT_FALSE(m_pFrame->OnSetMenu(NULL));
    wnd.DestroyWindow();
}

namespace
{
// A frame that records what it is asked about pop-up menus and refuses every one.
template <class TFrame> class CRefusingFrame : public TFrame
{
public:
    std::vector<CORXPopupMenu*> m_asked;
    BOOL OnShowPopupMenu(CORXPopupMenu* pMenu) override
    {
        // Each call is recorded, menu pointer included, so the test can check it was asked exactly
        // once and with what.
        m_asked.push_back(pMenu);
        return FALSE;
    }
};

template <class TFrame> void ExpectNoMenuAskedAndRecorded()
{
    // A pop-up object set as the active menu only to see whether ShowPopupMenu clears it.
    CORXPopupMenu sentinel;
    // The frame's window is never created; the object is only needed for ShowPopupMenu to ask.
    CRefusingFrame<TFrame>* pFrame = new CRefusingFrame<TFrame>;
    CORXPopupMenu::SetActiveMenu(&sentinel);
    // With no pop-up given, ShowPopupMenu still asks the frame and returns its refusal.
    EXPECT_FALSE(TFrame::ShowPopupMenu(pFrame, NULL)) << typeid(TFrame).name();
    // The frame was asked exactly once, with NULL.
    EXPECT_EQ(std::vector<CORXPopupMenu*>(1, (CORXPopupMenu*)NULL), pFrame->m_asked) << typeid(TFrame).name();
    // Even without a pop-up, no menu is left recorded as the open one.
    EXPECT_EQ(NULL, CORXPopupMenu::GetActiveMenu()) << typeid(TFrame).name();
    CORXPopupMenu::SetActiveMenu(NULL);
    // No window was made, so the object is deleted directly.
    delete pFrame;
}
} // namespace

TEST(ExtrasFrames, ShowPopupMenuWithoutAPopupRecordsNoneOpenAndAsksTheFrame)
{
    // Each frame type is checked alike: the plain frame, the MDI frame and both in-place frames.
    ExpectNoMenuAskedAndRecorded<CORXFrameWnd>();
    ExpectNoMenuAskedAndRecorded<CORXMDIFrameWnd>();
    ExpectNoMenuAskedAndRecorded<CORXOleIPFrameWnd>();
    ExpectNoMenuAskedAndRecorded<CORXOleDocIPFrameWnd>();
}

template <class TFrame> TFrame* InPlaceFrame(LPCTSTR lpszTitle)
{
    TFrame* pFrame = new TFrame;
    // A small captioned pop-up, enough to hold an in-place frame's window.
    if (!pFrame->Create(NULL, lpszTitle, WS_POPUP | WS_CAPTION, CRect(0, 0, 100, 80)))
        return NULL;
    return pFrame;
}

// The frames' activation steps, taken in the order a test chooses (a real activation brings its
// own deactivations along).
TEST(ExtrasFrames, InPlaceFramesSetAndGiveBackTheInPlaceFrame)
{
    CORXFrameWnd* pMain = new CORXFrameWnd;
    ASSERT_TRUE(pMain->Create(NULL, _T("Main"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150)));
    CORXOleIPFrameWnd* pA = InPlaceFrame<CORXOleIPFrameWnd>(_T("A"));
    CORXOleDocIPFrameWnd* pB = InPlaceFrame<CORXOleDocIPFrameWnd>(_T("B"));
    ASSERT_TRUE(pA != NULL && pB != NULL);
    // Each frame's own record of the frame it replaced, as m_hwndLastTopLevelFrame keeps it.
    HWND hPrevA = NULL, hPrevB = NULL;
    // The main frame is the current in-place frame before either in-place frame is activated.
    ORXSetInPlaceFrame(pMain);

    // Activating A makes it current and records the main frame in hPrevA.
    CORXFrameRouting::OnActivateInPlace(pA, WA_ACTIVE, hPrevA);
    EXPECT_EQ(pA, ORXInPlaceFrame());
    EXPECT_EQ(pMain->m_hWnd, hPrevA);
    // A second activation does not overwrite the record with A itself.
    CORXFrameRouting::OnActivateInPlace(pA, WA_CLICKACTIVE, hPrevA);
    EXPECT_EQ(pMain->m_hWnd, hPrevA) << "activated again, it keeps the frame it replaced";
    CORXFrameRouting::OnActivateInPlace(pB, WA_CLICKACTIVE, hPrevB);
    EXPECT_EQ(pB, ORXInPlaceFrame());
    // B gives the place back to A, the frame it replaced.
    CORXFrameRouting::OnActivateInPlace(pB, WA_INACTIVE, hPrevB);
    EXPECT_EQ(pA, ORXInPlaceFrame());
    CORXFrameRouting::OnActivateInPlace(pA, WA_INACTIVE, hPrevA);
    EXPECT_EQ(pMain, ORXInPlaceFrame());

    // A frame that is not the current one changes nothing when it is deactivated.
    CORXFrameRouting::OnActivateInPlace(pB, WA_INACTIVE, hPrevB);
    EXPECT_EQ(pMain, ORXInPlaceFrame());

    // The frame to give the place back to has gone meanwhile: none is put back.
    CORXFrameRouting::OnActivateInPlace(pA, WA_ACTIVE, hPrevA);
    CORXFrameRouting::OnActivateInPlace(pB, WA_ACTIVE, hPrevB);
    // A, the frame B replaced, is destroyed before B deactivates.
    pA->DestroyWindow();
    CORXFrameRouting::OnActivateInPlace(pB, WA_INACTIVE, hPrevB);
    EXPECT_EQ((CFrameWnd*)NULL, ORXInPlaceFrame());

    // Nor a window that is no frame of the framework's.
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // The record points to a window that is not a framework frame, so nothing is put back.
    hPrevB = wnd.m_hWnd;
    ORXSetInPlaceFrame(pB);
    CORXFrameRouting::OnActivateInPlace(pB, WA_INACTIVE, hPrevB);
    EXPECT_EQ((CFrameWnd*)NULL, ORXInPlaceFrame());
    wnd.DestroyWindow();

    // A current in-place frame that is destroyed gives the place back as it goes.
    pB->m_hwndLastTopLevelFrame = pMain->m_hWnd;
    ORXSetInPlaceFrame(pB);
    // OnDestroy sees B is current and deactivates it, restoring the main frame.
    pB->DestroyWindow();
    EXPECT_EQ(pMain, ORXInPlaceFrame());
    // The framework's in-place frame is global; it is cleared so no later test sees a destroyed
    // frame.
    ORXSetInPlaceFrame(NULL);
    pMain->DestroyWindow();
}

// Help asked for with no context while the frame's context help runs (what F1 does then) runs the
// frame's context help again: inside help mode it leaves that help mode and the bars as they are;
// after the base's help mode has ended it starts a new one.
class CNestingFrame : public CORXMDIFrameWnd
{
public:
    afx_msg LRESULT OnNested(WPARAM, LPARAM)
    {
        // Recorded while still inside the outer help mode: context help on, help mode on and the
        // bars' mouse hook installed.
        m_bInHelp = m_bContextHelp && m_bHelpMode && CORXToolBar::IsMouseHookInstalled();
        // WinHelp with no context while m_bContextHelp is set runs the frame's context help again
        // instead of the base's help.
        WinHelp(0);
        // After the nested call the outer help mode and the hook must still be in place.
        m_bStillInHelp = m_bHelpMode && CORXToolBar::IsMouseHookInstalled();
        // Ends the outer help mode, so the command sent in the test returns.
        ExitHelpMode();
        return 0;
    }
    afx_msg LRESULT OnInHelp(WPARAM, LPARAM)
    {
        m_bInHelp = m_bContextHelp && m_bHelpMode && CORXToolBar::IsMouseHookInstalled();
        ExitHelpMode();
        return 0;
    }
    BOOL m_bInHelp = FALSE;
    BOOL m_bStillInHelp = FALSE;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNestingFrame, CORXMDIFrameWnd)
ON_MESSAGE(WM_APP + 9, OnNested)
ON_MESSAGE(WM_APP + 10, OnInHelp)
END_MESSAGE_MAP()

TEST(ExtrasFrames, HelpWithoutAContextRunsTheFramesContextHelpAgain)
{
    CNestingFrame* pFrame = new CNestingFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Nesting"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), NULL, NULL));
    // Posted, not sent: the help mode's own message loop, run from ID_CONTEXT_HELP, dispatches it
    // while help mode is on.
    pFrame->PostMessage(WM_APP + 9);
    // SendMessage returns only when help mode ends, by then all the flags are checked as left.
    pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    EXPECT_TRUE(pFrame->m_bInHelp);
    EXPECT_TRUE(pFrame->m_bStillInHelp) << "the nested request left the outer help mode and the bars in it";
    EXPECT_FALSE(pFrame->m_bHelpMode);
    EXPECT_FALSE(pFrame->m_bContextHelp);
    EXPECT_FALSE(CORXToolBar::IsMouseHookInstalled());

    // The flag still set once the base's help mode has ended: help mode starts again.
    pFrame->m_bInHelp = FALSE;
    // The flag is set by hand after help mode ended, the case in which WinHelp(0) starts a new
    // help mode.
    pFrame->m_bContextHelp = TRUE;
    // Posted again so that the help mode started by WinHelp dispatches it and then ends.
    pFrame->PostMessage(WM_APP + 10);
    EXPECT_TRUE(pFrame->WinHelp(0));
    DispatchPending();
    EXPECT_TRUE(pFrame->m_bInHelp);
    EXPECT_FALSE(pFrame->m_bHelpMode);
    EXPECT_FALSE(pFrame->m_bContextHelp);
    EXPECT_FALSE(CORXToolBar::IsMouseHookInstalled());
    pFrame->DestroyWindow();
}

namespace
{
// The slots of what every frame adds besides its overridables: all after iLast.
template <class TFrame> void ExpectExtrasAfter(int iLast)
{
    // Every slot the frame helpers add must lie after iLast, the frame's last overridable.
    for (int iSlot :
         {VirtualSlot<TFrame>(&TFrame::IsUserDefinedToolbar), VirtualSlot<TFrame>(&TFrame::OnTearOffMenu),
          VirtualSlot<TFrame>(&TFrame::OfferFrameInterface), VirtualSlot<TFrame>(&TFrame::GetFrameImpl),
          VirtualSlot<TFrame>(&TFrame::ApproveFramePopupMenu)})
        EXPECT_GT(iSlot, iLast) << typeid(TFrame).name();
}

// The overridables every frame has, which the single-document and in-place frames add first.
template <class TFrame, class TBase> void ExpectSevenOverridablesFirst()
{
    // The first slot the base class leaves free; the seven overridables must fill it and the six
    // after it.
    int n = FirstAddedSlot<TBase>();
    ASSERT_GT(n, 0);
    std::vector<int> slots = {
        VirtualSlot<TFrame>(&TFrame::OnShowPopupMenu),     VirtualSlot<TFrame>(&TFrame::OnClosePopupMenu),
        VirtualSlot<TFrame>(&TFrame::OnDrawMenuItemImage), VirtualSlot<TFrame>(&TFrame::OnButtonToolHitTest),
        VirtualSlot<TFrame>(&TFrame::OnGetButtonToolTip),  VirtualSlot<TFrame>(&TFrame::OnDrawPopupSideBand),
        VirtualSlot<TFrame>(&TFrame::OnPopupTearOff)};
    // The seven slots run consecutively in declaration order, e.g. from slot n to n + 6.
    EXPECT_EQ(std::vector<int>({n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6}), slots)
        << typeid(TFrame).name();
    ExpectExtrasAfter<TFrame>(n + 6);
}
} // namespace

TEST(ExtrasFrames, TheFramesOverridablesTakeTheFirstSlotsAfterTheBaseClassesInTheirOrder)
{
    ExpectSevenOverridablesFirst<CORXFrameWnd, CFrameWnd>();
    // The plain frame's tool tip text overridable comes after its seven.
    EXPECT_GT(VirtualSlot<CORXFrameWnd>(&CORXFrameWnd::GetButtonToolTipText),
              FirstAddedSlot<CFrameWnd>() + 6);
    ExpectSevenOverridablesFirst<CORXOleIPFrameWnd, COleIPFrameWnd>();
    ExpectSevenOverridablesFirst<CORXOleDocIPFrameWnd, COleDocIPFrameWnd>();

    // The MDI frame adds the frame menu's first, the client's background among the seven and the
    // in-place item last; the window menu takes its base class's slot.
    int n = FirstAddedSlot<CMDIFrameWnd>();
    auto slot = [](auto pmf) { return VirtualSlot<CORXMDIFrameWnd>(pmf); };
    // GetWindowMenuPopup overrides the base's virtual, so its slot lies before the first added
    // one.
    EXPECT_LT(slot(&CORXMDIFrameWnd::GetWindowMenuPopup), n);
    std::vector<int> slots = {slot(&CORXMDIFrameWnd::OnSetMenu),
                              slot(&CORXMDIFrameWnd::OnShowPopupMenu),
                              slot(&CORXMDIFrameWnd::OnClosePopupMenu),
                              slot(&CORXMDIFrameWnd::OnDrawMenuItemImage),
                              slot(&CORXMDIFrameWnd::OnButtonToolHitTest),
                              slot(&CORXMDIFrameWnd::OnGetButtonToolTip),
                              slot(&CORXMDIFrameWnd::OnEraseMDIClientBackground),
                              slot(&CORXMDIFrameWnd::OnDrawPopupSideBand),
                              slot(&CORXMDIFrameWnd::OnPopupTearOff),
                              slot(&CORXMDIFrameWnd::GetInPlaceActiveItem)};
    std::vector<int> expected;
    for (int i = 0; i < 10; i++)
        expected.push_back(n + i);
    EXPECT_EQ(expected, slots);
    // The extras start after GetInPlaceActiveItem, at n + 9.
    ExpectExtrasAfter<CORXMDIFrameWnd>(n + 9);
}

class WindowsDialog : public MdiFrame
{
protected:
    void OpenDialog()
    {
        m_pDlg = new CORXWindowsDlg(m_pFrame);
        // Created modeless over the frame, so the test can drive it with messages.
        ASSERT_TRUE(m_pDlg->Create(IDD_ORX_WINDOWS_DIALOG, m_pFrame));
    }
    void TearDown() override
    {
        // The dialog goes before the frame whose children it lists.
        if (m_pDlg != NULL)
        {
            m_pDlg->DestroyWindow();
            delete m_pDlg;
        }
        MdiFrame::TearDown();
    }
    void Select(std::initializer_list<int> rows)
    {
        // SetSel with -1 clears every selection first.
        m_pDlg->m_wndList.SetSel(-1, FALSE);
        for (int row : rows)
            m_pDlg->m_wndList.SetSel(row, TRUE);
        // The list box does not notify on programmatic selection changes, so LBN_SELCHANGE is sent
        // by hand to update the buttons.
        m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ORX_WINDOWS_LIST, LBN_SELCHANGE),
                            (LPARAM)m_pDlg->m_wndList.GetSafeHwnd());
    }
    void Click(UINT nID) { m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED)); }
    BOOL Enabled(UINT nID) { return m_pDlg->GetDlgItem(nID)->IsWindowEnabled(); }
    CString Row(int i)
    {
        CString strText;
        m_pDlg->m_wndList.GetText(i, strText);
        return strText;
    }
    CORXWindowsDlg* m_pDlg = NULL;
};

TEST_F(WindowsDialog, RowsAreBoundedAndButtonsFollowTheSelection)
{
    // A thousand-character title, longer than a row may be.
    CString strLong(_T('x'), 1000);
    ASSERT_TRUE(AddChild(strLong) != NULL);
    ASSERT_TRUE(AddChild(_T("Short")) != NULL);
    OpenDialog();
    ASSERT_EQ(2, m_pDlg->m_wndList.GetCount());
    EXPECT_STREQ(_T("Short"), Row(0));
    // The long title's row is cut to nMaxTextLength characters.
    EXPECT_EQ(CORXWindowsDlg::nMaxTextLength, Row(1).GetLength());
    EXPECT_EQ(1, m_pDlg->m_wndList.GetSelCount()) << "the active child is selected";

    Select({0});
    // One window selected: Activate is enabled, the arranging buttons are not.
    EXPECT_TRUE(Enabled(IDC_ORX_WINDOWS_ACTIVATE));
    EXPECT_FALSE(Enabled(IDC_ORX_WINDOWS_CASCADE));
    EXPECT_FALSE(Enabled(IDC_ORX_WINDOWS_TILEHORZ));
    Select({0, 1});
    // Two windows: Activate is off; cascading, tiling and closing are on.
    EXPECT_FALSE(Enabled(IDC_ORX_WINDOWS_ACTIVATE));
    EXPECT_TRUE(Enabled(IDC_ORX_WINDOWS_CASCADE));
    EXPECT_TRUE(Enabled(IDC_ORX_WINDOWS_TILEVERT));
    EXPECT_TRUE(Enabled(IDC_ORX_WINDOWS_CLOSE));
}

TEST_F(WindowsDialog, AWindowWithoutSystemMenuForbidsArrangingAndClosing)
{
    ASSERT_TRUE(AddChild(_T("A")) != NULL);
    // A style without WS_SYSMENU for B.
    ASSERT_TRUE(AddChild(_T("B"), NULL, TRUE, NULL, WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME) !=
                NULL);
    OpenDialog();
    Select({0, 1});
    // With B among the selection, arranging, minimising and closing are all turned off.
    EXPECT_FALSE(Enabled(IDC_ORX_WINDOWS_TILEHORZ));
    EXPECT_FALSE(Enabled(IDC_ORX_WINDOWS_MINIMIZE));
    EXPECT_FALSE(Enabled(IDC_ORX_WINDOWS_CLOSE));
    Select({0});
    // A alone has a system menu, so it may be closed.
    EXPECT_TRUE(Enabled(IDC_ORX_WINDOWS_CLOSE));
}

TEST_F(WindowsDialog, ClosingStopsAtTheFirstWindowThatRefuses)
{
    ASSERT_TRUE(AddChild(_T("A")) != NULL);
    ASSERT_TRUE(AddChild<CStubbornChild>(_T("B")) != NULL);
    ASSERT_TRUE(AddChild(_T("C")) != NULL);
    OpenDialog();
    Select({0, 1, 2});
    // Closing stops at B, which refuses; the results below show that C went and A stayed.
    Click(IDC_ORX_WINDOWS_CLOSE);
    ASSERT_EQ(2, m_pDlg->m_wndList.GetCount());
    EXPECT_STREQ(_T("A"), Row(0)) << "the window after the refusing one stays open";
    EXPECT_STREQ(_T("B"), Row(1));
    // The tabs agree with the list: only A and B are left.
    EXPECT_STREQ(_T("A|B"), Labels());
}

TEST_F(WindowsDialog, SavingGoesThroughTheSelectedDocuments)
{
    CMdiTestDoc* pDocA = new CMdiTestDoc;
    CMdiTestDoc* pDocB = new CMdiTestDoc;
    // Each document has a path, so saving uses it and asks for none.
    pDocA->m_strPathName = _T("C:\\a.doc");
    pDocB->m_strPathName = _T("C:\\b.doc");
    ASSERT_TRUE(AddChild(_T("A"), pDocA) != NULL);
    ASSERT_TRUE(AddChild(_T("B"), pDocB) != NULL);
    OpenDialog();
    Select({1});
    // Only the selected row's document is saved, with its own path.
    Click(IDC_ORX_WINDOWS_SAVE);
    EXPECT_EQ(0, pDocA->m_nSaves);
    EXPECT_EQ(1, pDocB->m_nSaves);
    EXPECT_STREQ(_T("C:\\b.doc"), pDocB->m_strSavedTo);
}

// The animation setting as the stand-in keeps it, and every change made to it.
int g_nMinAnimate = 1;
std::vector<int> g_animationChanges;
// Replaces SystemParametersInfo for the dialog: a get reports g_nMinAnimate, a set stores it and
// records the new value; any action returns TRUE.
BOOL WINAPI RecordAnimation(UINT uiAction, UINT, PVOID pvParam, UINT)
{
    ANIMATIONINFO* pInfo = (ANIMATIONINFO*)pvParam;
    if (uiAction == SPI_GETANIMATION)
        pInfo->iMinAnimate = g_nMinAnimate;
    else if (uiAction == SPI_SETANIMATION)
    {
        g_nMinAnimate = pInfo->iMinAnimate;
        g_animationChanges.push_back(pInfo->iMinAnimate);
    }
    return TRUE;
}

TEST_F(WindowsDialog, ArrangingRestoresTheAnimationSetting)
{
    // The old function is kept and put back at the end of the test.
    CORXWindowsDlg::PFN_SPI pfnOld = CORXWindowsDlg::m_pfnSystemParametersInfo;
    CORXWindowsDlg::m_pfnSystemParametersInfo = RecordAnimation;
    g_nMinAnimate = 1;
    g_animationChanges.clear();
    CORXMDIChildWnd* pA = AddChild(_T("A"));
    CORXMDIChildWnd* pB = AddChild(_T("B"));
    CORXMDIChildWnd* pC = AddChild(_T("C"));
    ASSERT_TRUE(pA != NULL && pB != NULL && pC != NULL);
    OpenDialog();

    Select({0, 1});
    Click(IDC_ORX_WINDOWS_TILEVERT);
    // The dialog turns animation off while arranging and back on after, giving 0 then 1.
    EXPECT_EQ(std::vector<int>({0, 1}), g_animationChanges) << "off while arranging, then back on";
    // Tiling minimises the window not selected.
    EXPECT_TRUE(pC->IsIconic()) << "the unselected window is minimised";
    EXPECT_FALSE(pA->IsIconic());
    Click(IDC_ORX_WINDOWS_CASCADE);
    Select({0});
    Click(IDC_ORX_WINDOWS_MINIMIZE);
    // Three arrangements, each adding 0 and 1, and the setting ends as it began.
    EXPECT_EQ(std::vector<int>({0, 1, 0, 1, 0, 1}), g_animationChanges);
    EXPECT_EQ(1, g_nMinAnimate);
    EXPECT_TRUE(pA->IsIconic());

    // With the animation already off nothing is switched.
    g_nMinAnimate = 0;
    g_animationChanges.clear();
    Select({1, 2});
    Click(IDC_ORX_WINDOWS_TILEHORZ);
    EXPECT_TRUE(g_animationChanges.empty());
    CORXWindowsDlg::m_pfnSystemParametersInfo = pfnOld;
}

class TreeSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("Sheet parent"), WS_POPUP, 0, 0, 100, 100,
                                      NULL, NULL));
        m_pSheet = new CORXPropertySheet(_T("Tree"), &m_parent);
        m_pPage1 = new CORXPropertyPage(kPage1);
        m_pPage2 = new CORXPropertyPage(kPage2);
        m_pPage3 = new CORXPropertyPage(kPage3);
        // Each category gets two images: in the image test the second one is shown when it is
        // expanded.
        m_pGeneral = m_pSheet->AddTreeCategory(_T("General"), 0, 1);
        m_pOuter = m_pSheet->AddTreeCategory(_T("Outer"), 2, 3);
        // Inner is a sub-category of Outer, holding the third page.
        m_pInner = m_pSheet->AddTreeCategory(_T("Inner"), 4, 5, m_pOuter);
        // A category with neither images nor pages.
        m_pEmpty = m_pSheet->AddTreeCategory(_T("Empty"));
        // Each page's two images: the second one is shown while the page is active.
        m_pSheet->AddPageToTree(m_pGeneral, m_pPage1, 10, 11);
        m_pSheet->AddPageToTree(m_pOuter, m_pPage2, 12, 13);
        m_pSheet->AddPageToTree(m_pInner, m_pPage3, 14, 15);
        // Created modeless with its page tree.
        ASSERT_TRUE(m_pSheet->Create(&m_parent, WS_POPUP | WS_CAPTION));
        ASSERT_TRUE(m_pSheet->m_hwndTree != NULL);
    }
    void TearDown() override
    {
        m_pSheet->DestroyWindow();
        delete m_pSheet;
        delete m_pPage1;
        delete m_pPage2;
        delete m_pPage3;
        m_parent.DestroyWindow();
    }
    HTREEITEM ItemOf(CObject* pData) { return Find(m_pSheet->GetTree().GetRootItem(), (LPARAM)pData); }
    // A depth-first search of siblings and their children for the item whose data is the given
    // object.
    HTREEITEM Find(HTREEITEM h, LPARAM lData)
    {
        for (; h != NULL; h = m_pSheet->GetTree().GetNextSiblingItem(h))
        {
            if (m_pSheet->GetTree().GetItemData(h) == (DWORD_PTR)lData)
                return h;
            HTREEITEM hChild = Find(m_pSheet->GetTree().GetChildItem(h), lData);
            if (hChild != NULL)
                return hChild;
        }
        return NULL;
    }
    void Choose(CObject* pData) { m_pSheet->GetTree().SelectItem(ItemOf(pData)); }
    int DisplayImage(CObject* pData)
    {
        // A TVN_GETDISPINFO filled in as the tree would send it; the sheet answers in info.item.
        NMTVDISPINFO info = {};
        info.hdr.hwndFrom = m_pSheet->m_hwndTree;
        info.hdr.idFrom = CORXPropertySheet::idTree;
        info.hdr.code = TVN_GETDISPINFO;
        info.item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        info.item.hItem = ItemOf(pData);
        // The object is placed in lParam as well, as the tree passes the item data there.
        info.item.lParam = (LPARAM)pData;
        m_pSheet->SendMessage(WM_NOTIFY, CORXPropertySheet::idTree, (LPARAM)&info);
        return info.item.iImage;
    }

    CWnd m_parent;
    CORXPropertySheet* m_pSheet;
    CORXPropertyPage *m_pPage1, *m_pPage2, *m_pPage3;
    CORXPropSheetCategory *m_pGeneral, *m_pOuter, *m_pInner, *m_pEmpty;
};

TEST_F(TreeSheet, TheChosenPageOrCategoryShowsItsPage)
{
    EXPECT_EQ(0, m_pSheet->GetActiveIndex());
    Choose(m_pPage2);
    // Page2 is the sheet's second page, index 1.
    EXPECT_EQ(1, m_pSheet->GetActiveIndex());
    EXPECT_FALSE(m_pSheet->m_bIsInSelectTree);
    // A category shows the first page of its innermost first sub-category.
    Choose(m_pOuter);
    EXPECT_EQ(2, m_pSheet->GetActiveIndex());
    Choose(m_pGeneral);
    EXPECT_EQ(0, m_pSheet->GetActiveIndex());
}

TEST_F(TreeSheet, ACategoryWithoutPagesActivatesNothing)
{
    Choose(m_pPage2);
    ASSERT_EQ(1, m_pSheet->GetActiveIndex());
    // The empty category has no page to show, so page2 stays active.
    Choose(m_pEmpty);
    EXPECT_EQ(1, m_pSheet->GetActiveIndex());
    EXPECT_EQ(m_pPage2, m_pSheet->GetActivePage());
}

TEST_F(TreeSheet, ImagesFollowTheActivePageAndTheExpandedCategories)
{
    Choose(m_pPage1);
    // The active page gives 11, its second image; page2, not active, gives 12.
    EXPECT_EQ(11, DisplayImage(m_pPage1)) << "the active page shows its selected image";
    EXPECT_EQ(12, DisplayImage(m_pPage2));
    m_pSheet->GetTree().Expand(ItemOf(m_pOuter), TVE_COLLAPSE);
    // Collapsed, Outer shows its first image, 2; expanded, its second, 3.
    EXPECT_EQ(2, DisplayImage(m_pOuter));
    m_pSheet->GetTree().Expand(ItemOf(m_pOuter), TVE_EXPAND);
    EXPECT_EQ(3, DisplayImage(m_pOuter));
}

class ShortcutSheet : public ::testing::Test
{
protected:
    // Three pages of their own and more than the bar shows at once.
    static constexpr int kPages = 10;
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("Sheet parent"), WS_POPUP, 0, 0, 100, 100,
                                      NULL, NULL));
        m_pSheet = new CORXPropertySheet(_T("Shortcuts"), &m_parent);
        // The bar is asked for before Create, so the sheet makes it instead of a tree.
        m_pSheet->EnableShortcutBar();
        for (int i = 0; i < kPages; i++)
        {
            // The first three pages use their own templates; the rest reuse kPage1.
            m_pages.push_back(new CORXPropertyPage(i < 3 ? kPage1 + i : kPage1));
            m_pSheet->AddPage(m_pages.back());
        }
        ASSERT_TRUE(m_pSheet->Create(&m_parent, WS_POPUP | WS_CAPTION));
        ASSERT_TRUE(Bar().GetSafeHwnd() != NULL);
        // Pending messages are dispatched so the bar has its buttons and checked state before the
        // tests read them.
        DispatchPending();
    }
    void TearDown() override
    {
        m_pSheet->DestroyWindow();
        delete m_pSheet;
        for (CORXPropertyPage* pPage : m_pages)
            delete pPage;
        m_parent.DestroyWindow();
    }
    CORXOutlookBar& Bar() { return m_pSheet->GetShortcutBar(); }
    // Each page's shortcut has the command idFirstPageShortcut plus the page's index.
    int ShortcutOf(int iPage) { return Bar().CommandToIndex(CORXPropertySheet::idFirstPageShortcut + iPage); }
    // The pages whose shortcuts are checked.
    std::vector<int> Checked()
    {
        std::vector<int> pages;
        for (int i = 0; i < kPages; i++)
            if (Bar().GetButtonStyle(ShortcutOf(i)) & TBBS_CHECKED)
                pages.push_back(i);
        return pages;
    }
    void Click(int iPage)
    {
        // The click lands in the centre of the shortcut's button, as the user would make it.
        CPoint pt = Bar().GetButton(ShortcutOf(iPage))->Rect().CenterPoint();
        Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        DispatchPending();
    }

    CWnd m_parent;
    CORXPropertySheet* m_pSheet;
    std::vector<CORXPropertyPage*> m_pages;
};

TEST_F(ShortcutSheet, EachPageHasAShortcutAndTheActiveOneIsChecked)
{
    // With the shortcut bar there is no tree.
    EXPECT_TRUE(m_pSheet->m_hwndTree == NULL);
    ASSERT_EQ((int)kPages, Bar().GetCount());
    // The button texts come from the pages' own titles.
    EXPECT_EQ(_T("Page one"), Bar().GetButton(ShortcutOf(0))->m_strText);
    EXPECT_EQ(_T("Page three"), Bar().GetButton(ShortcutOf(2))->m_strText);
    EXPECT_EQ(std::vector<int>{0}, Checked());
    EXPECT_EQ(0, m_pSheet->m_nActivePage);
}

TEST_F(ShortcutSheet, AShortcutShowsItsPageAndTheBarFollowsTheSheet)
{
    Click(2);
    EXPECT_EQ(2, m_pSheet->GetActiveIndex());
    // m_nActivePage follows the active page chosen through the bar.
    EXPECT_EQ(2, m_pSheet->m_nActivePage);
    EXPECT_EQ(std::vector<int>{2}, Checked());
    // Clicking the active page's shortcut keeps it checked.
    Click(2);
    EXPECT_EQ(std::vector<int>{2}, Checked());

    // Activated through the sheet, not the bar; the bar's check follows.
    m_pSheet->SetActivePage(1);
    DispatchPending();
    EXPECT_EQ(std::vector<int>{1}, Checked());
    EXPECT_EQ(1, m_pSheet->m_nActivePage);
}

TEST_F(ShortcutSheet, TheActivePagesShortcutIsScrolledIntoView)
{
    // The bar must be able to scroll down for this test to mean anything.
    ASSERT_TRUE(Bar().CanScrollDown()) << "the shortcuts must not all fit for this test";
    m_pSheet->SetActivePage(kPages - 1);
    DispatchPending();
    CRect rectArea = Bar().GetShortcutArea();
    CRect rectLast = Bar().GetButton(ShortcutOf(kPages - 1))->Rect();
    // The bar scrolled so the last shortcut lies fully inside the shortcut area.
    EXPECT_GT(Bar().GetScrollPos(), 0);
    EXPECT_GE(rectLast.top, rectArea.top);
    EXPECT_LE(rectLast.bottom, rectArea.bottom);

    m_pSheet->SetActivePage(0);
    DispatchPending();
    // Going back to the first page scrolls the bar back to its start.
    EXPECT_EQ(0, Bar().GetScrollPos());
    EXPECT_GE(Bar().GetButton(ShortcutOf(0))->Rect().top, rectArea.top);
}

} // namespace
