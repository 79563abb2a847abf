// The keyboard and menu customise pages on a frame of their own, the command categories built from
// a menu, and the view double click.
#include <gtest/gtest.h>

#include <vector>

#include "DemoIds.h"
#include "ORXContextMenuManager.h"
#include "ORXKeyboardManager.h"
#include "ORXKeyboardPage.h"
#include "ORXMenuBar.h"
#include "ORXMenuPage.h"
#include "ORXMenuStore.h"
#include "ORXMouseManager.h"
#include "ORXPopupMenu.h"
#include "ORXToolBar.h"
#include "ORXToolbarButton.h"
#include "ORXWorkspace.h"
#include "TestKeyboard.h"
#include "TestSupport.h"
#include "TestWindows.h"

namespace
{
// Collects the m_nID of each entry in list order. Every entry is cast to CORXToolbarButton, so the
// list may hold nothing else.
std::vector<UINT> Commands(const CObList* pList)
{
    std::vector<UINT> ids;
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        ids.push_back(((CORXToolbarButton*)pList->GetNext(pos))->m_nID);
    return ids;
}

// Beep counter behind CountBeep. It is global so a plain function pointer can reach it, and a test
// must zero it before counting.
int g_nBeeps = 0;
// Stands in for the workspace's beep hook. It ignores the beep type and reports success, so the
// beeps can be counted without any sound.
BOOL WINAPI CountBeep(UINT)
{
    g_nBeeps++;
    return TRUE;
}

// Each test gets a workspace and a frame built from the demo main-frame resource, with a keyboard
// table copied from IDR_DEMO_PAGES_KEYS. The popup animation and shadow settings are global, so
// they are saved here and put back in TearDown.
class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Created before the frame and deleted last in TearDown, after every window is gone.
        m_pWorkspace = new CORXWorkspace;
        m_pFrame = new CRecordingFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Pages test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300), NULL,
                                     MAKEINTRESOURCE(IDR_DEMO_MAINFRAME)));
        // The resource's table is read into records and a new table is created from them, so the
        // frame holds its own copy and not the handle loaded from the resource.
        HACCEL hResource = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_DEMO_PAGES_KEYS));
        std::vector<ACCEL> records = AccelRecords(hResource);
        // Later counts rest on these two records: two after a reset, three after one new key is
        // assigned.
        ASSERT_EQ(2u, records.size());
        ASSERT_TRUE(CORXKeyboardManager::InstallTable(
            m_pFrame, ::CreateAcceleratorTableA(records.data(), (int)records.size())));
        // The help id names the same keys resource. The Reset All checks below expect that
        // resource's two records back.
        m_pFrame->m_nIDHelp = IDR_DEMO_PAGES_KEYS;
        // Saved because the menu-page tests change these process-wide settings through the page
        // and through LoadParameters.
        m_nAnimation = CORXPopupMenu::GetAnimationType();
        m_bShadows = CORXPopupMenu::AreMenuShadowsEnabled();
    }
    void TearDown() override
    {
        // Tests that never call Open, or that destroy the sheet themselves, leave no live sheet
        // window, so only a live one is destroyed.
        if (m_sheet.GetSafeHwnd() != NULL)
            m_sheet.DestroyWindow();
        if (m_pFrame != NULL)
            m_pFrame->DestroyWindow();
        // Runs pending messages so destruction work posted by the windows finishes before the menu
        // store is cleared and the workspace deleted.
        PumpPending();
        // Clears stored menu arrangements so none carry over into the next test.
        CORXMenuStore::RemoveAll();
        CORXPopupMenu::SetAnimationType(m_nAnimation);
        CORXPopupMenu::EnableMenuShadows(m_bShadows);
        delete m_pWorkspace;
    }
    // The page in a sheet of its own, as the customise dialog holds it.
    void Open(CPropertyPage& page)
    {
        // The page must be added before Create. With only this page in the sheet it is the active
        // one, so Create builds its window, which the next check requires.
        m_sheet.AddPage(&page);
        ASSERT_TRUE(m_sheet.Create(m_pFrame, WS_CHILD | WS_VISIBLE, 0));
        ASSERT_NE((HWND)NULL, page.GetSafeHwnd());
    }
    // CB_SETCURSEL sends no notification, so the CBN_SELCHANGE the page would get from a user's
    // choice is sent to it by hand.
    void Choose(CWnd& page, int nId, int iItem)
    {
        page.SendDlgItemMessage(nId, CB_SETCURSEL, iItem);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), (LPARAM)page.GetDlgItem(nId)->m_hWnd);
    }
    // GetDlgItem is dereferenced unchecked, so nId must be a control on the page.
    BOOL Enabled(CWnd& page, int nId) { return page.GetDlgItem(nId)->IsWindowEnabled(); }

    CORXWorkspace* m_pWorkspace = NULL;
    CRecordingFrame* m_pFrame = NULL;
    CPropertySheet m_sheet;
    int m_nAnimation = 0;
    BOOL m_bShadows = TRUE;
};
} // namespace

TEST(MenuCategories, EachTopLevelMenuIsACategoryOfItsRealCommandsAndAllCommandsComeLast)
{
    // Menu layout: File holds New(100), a separator, a Recent submenu with Open(101), and
    // Save(102). Empty holds a separator and the withheld 104. A plain top-level command is 105.
    // Edit holds Copy(103) and a second 100.
    HMENU hMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu();
    HMENU hRecent = ::CreatePopupMenu();
    HMENU hEmpty = ::CreatePopupMenu();
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenuA(hFile, MF_STRING, 100, "&New\tCtrl+N");
    ::AppendMenuA(hFile, MF_SEPARATOR, 0, NULL);
    ::AppendMenuA(hRecent, MF_STRING, 101, "&Open");
    ::AppendMenuA(hFile, MF_POPUP, (UINT_PTR)hRecent, "&Recent");
    ::AppendMenuA(hFile, MF_STRING, 102, "Save && E&xit");
    ::AppendMenuA(hEmpty, MF_SEPARATOR, 0, NULL);
    ::AppendMenuA(hEmpty, MF_STRING, 104, "Withheld");
    ::AppendMenuA(hEdit, MF_STRING, 103, "&Copy");
    ::AppendMenuA(hEdit, MF_STRING, 100, "New again");
    ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hFile, "&File");
    ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hEmpty, "E&mpty");
    ::AppendMenuA(hMenu, MF_STRING, 105, "&Top command");
    ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hEdit, "&Edit");
    // Command 104 is withheld, through a static list on CORXToolBar that is cleared again at the
    // end of the test.
    CList<UINT, UINT> lstWithheld;
    lstWithheld.AddTail(104);
    CORXToolBar::SetNonPermittedCommands(lstWithheld);

    CORXMenuCategories categories;
    categories.Build(hMenu);
    // The three popups make three categories, plus All Commands. The top-level command 105 sits in
    // no popup and makes none.
    ASSERT_EQ(4, categories.GetCount());
    EXPECT_EQ(CString("File"), categories.GetName(0));
    EXPECT_EQ(CString("Empty"), categories.GetName(1));
    EXPECT_EQ(CString("Edit"), categories.GetName(2));
    EXPECT_EQ(CString("All Commands"), categories.GetName(3));
    // Separators are skipped and the Recent submenu is flattened into File, so File gives 100,
    // 101, 102.
    EXPECT_EQ((std::vector<UINT>{100, 101, 102}), Commands(categories.GetButtons(0)));
    // Empty holds only a separator and the withheld 104, so its list is empty but the category is
    // still kept.
    EXPECT_TRUE(categories.GetButtons(1)->IsEmpty());
    // Within one category, a command seen in another category is listed again: Edit gives 103,
    // then 100.
    EXPECT_EQ((std::vector<UINT>{103, 100}), Commands(categories.GetButtons(2)));
    // All Commands lists each id once, in first-seen order. The second 100 is not added again, 104
    // is withheld, and 105 was never in a popup.
    EXPECT_EQ((std::vector<UINT>{100, 101, 102, 103}), Commands(categories.GetButtons(3)));
    // The first text a command has is its name, without access keys and key texts.
    CORXToolbarButton* pNew = (CORXToolbarButton*)categories.GetButtons(2)->GetTail();
    // Edit's tail is 100. Its text comes from File's "&New\tCtrl+N", not from "New again": the
    // access-key ampersand and the text after the tab are dropped.
    EXPECT_EQ(CString("New"), pNew->m_strText);
    // "Save && E&xit" becomes "Save & Exit". A doubled ampersand stays as one literal '&', and a
    // single one is removed.
    EXPECT_EQ(CString("Save & Exit"), ((CORXToolbarButton*)categories.GetButtons(0)->GetTail())->m_strText);

    // A rebuild replaces the categories; an empty category is only listed when asked for.
    categories.Build(hMenu);
    // Still four, not eight, so Build clears the old categories first.
    EXPECT_EQ(4, categories.GetCount());
    // A combo box needs a parent window, so a throwaway frame hosts it.
    CRecordingFrame* pHost = new CRecordingFrame;
    ASSERT_TRUE(pHost->Create(NULL, _T("Combo host"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200)));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), pHost, 1));
    // With FALSE the empty category is left out: 4 - 1 = 3 entries. The return value is the number
    // added.
    EXPECT_EQ(3, categories.FillComboBox(combo, FALSE));
    ASSERT_EQ(3, combo.GetCount());
    CString strLast;
    combo.GetLBText(2, strLast);
    EXPECT_EQ(CString("All Commands"), strLast);
    // Each entry's item data is the category's own button list, the same pointer GetButtons
    // returns.
    EXPECT_EQ(categories.GetButtons(3), combo.GetItemDataPtr(2));
    pHost->DestroyWindow();

    // The withheld list is static and shared, so it is emptied for later tests.
    lstWithheld.RemoveAll();
    CORXToolBar::SetNonPermittedCommands(lstWithheld);
    ::DestroyMenu(hMenu);
}

TEST_F(PagesTest, KeyboardPageAssignsRemovesAndResetsTheFramesTable)
{
    CORXKeyboardManager manager;
    CORXKeyboardPage page(m_pFrame);
    Open(page);
    // Control 16647 is enabled while the frame has a table. The no-table test expects it disabled.
    EXPECT_TRUE(Enabled(page, 16647));
    // The frame's menu: View, Run and all commands.
    ASSERT_EQ(3, page.GetCategoryCount());
    // Category 1 (Run) has two commands, and command 1 (Last) has F5 as its only key.
    page.SelectCategory(1);
    ASSERT_EQ(2, page.GetCommandCount());
    page.SelectCommand(1);
    ASSERT_EQ((UINT)ID_DEMO_MENU_LAST, page.GetSelectedCommand());
    ASSERT_EQ(1, page.GetCurrentKeyCount());
    // Compared through FormatAccel so the check does not depend on the wording of key names.
    EXPECT_EQ(CORXKeyboardManager::FormatAccel(ACCEL{FVIRTKEY, VK_F5, 0}), page.GetCurrentKey(0));

    // The tool tips' cached copy of the old table must not outlive it.
    CString strKey;
    // Asked before the change so the cache is filled. The later false answer then shows the cache
    // was dropped with the old table.
    EXPECT_TRUE(CORXKeyboardManager::FindDefaultAccelerator(ID_DEMO_MENU_FIRST, strKey, m_pFrame, TRUE));

    // Ctrl+F was First's: it moves to Last, and First has no key any more.
    ACCEL ctrlF = {FVIRTKEY | FCONTROL, 'F', 0};
    // Win32 accelerator tables cannot be edited in place, so an assignment must leave the frame a
    // new handle.
    HACCEL hBefore = m_pFrame->m_hAccelTable;
    ASSERT_TRUE(page.AssignKey(ctrlF));
    EXPECT_NE(hBefore, m_pFrame->m_hAccelTable);
    EXPECT_EQ(ID_DEMO_MENU_LAST, page.FindKeyCommand(ctrlF));
    // Ctrl+F left First and joined F5 on Last: two keys.
    EXPECT_EQ(2, page.GetCurrentKeyCount());
    // With no key left for First, the call fails and empties strKey.
    EXPECT_FALSE(CORXKeyboardManager::FindDefaultAccelerator(ID_DEMO_MENU_FIRST, strKey, m_pFrame, TRUE));
    EXPECT_TRUE(strKey.IsEmpty());
    ACCEL ctrlShiftK = {FVIRTKEY | FCONTROL | FSHIFT, 'K', 0};
    ASSERT_TRUE(page.AssignKey(ctrlShiftK));
    std::vector<ACCEL> records = AccelRecords(m_pFrame->m_hAccelTable);
    // The table had Ctrl+F for First and F5 for Last. Moving Ctrl+F keeps two records, both for
    // Last, and Ctrl+Shift+K makes three.
    ASSERT_EQ(3u, records.size());
    for (const ACCEL& a : records)
        EXPECT_EQ(ID_DEMO_MENU_LAST, a.cmd);
    EXPECT_TRUE(CORXKeyboardManager::FindDefaultAccelerator(ID_DEMO_MENU_LAST, strKey, m_pFrame, TRUE));

    // No key, or no command, assigns nothing.
    EXPECT_FALSE(page.AssignKey(ACCEL{FVIRTKEY, 0, 0}));

    // Remove takes the selected key out of the table.
    page.SendDlgItemMessage(16643, LB_SETCURSEL, 0);
    CString strRemoved = page.GetCurrentKey(0);
    ASSERT_TRUE(page.RemoveSelectedKey());
    EXPECT_EQ(2, page.GetCurrentKeyCount());
    // The removed text matches neither remaining key, so that exact key went, not another one.
    EXPECT_NE(strRemoved, page.GetCurrentKey(0));
    EXPECT_NE(strRemoved, page.GetCurrentKey(1));
    // The frame's table drops from three records to two.
    EXPECT_EQ(2u, AccelRecords(m_pFrame->m_hAccelTable).size());
    EXPECT_FALSE(page.RemoveSelectedKey()); // nothing selected any more

    // Reset All: the resource's table, and the frame hears of it.
    page.ResetAllKeys();
    // The frame records the reset notification exactly once.
    EXPECT_EQ(1u, m_pFrame->ParamsOf(ORX_WM_TOOLBAR_RESETKEYBOARD).size());
    records = AccelRecords(m_pFrame->m_hAccelTable);
    ASSERT_EQ(2u, records.size());
    // Ctrl+F is back on First, and Ctrl+Shift+K maps to no command (0).
    EXPECT_EQ(ID_DEMO_MENU_FIRST, page.FindKeyCommand(ctrlF));
    EXPECT_EQ(0u, page.FindKeyCommand(ctrlShiftK));
    EXPECT_TRUE(CORXKeyboardManager::FindDefaultAccelerator(ID_DEMO_MENU_FIRST, strKey, m_pFrame, TRUE));
}

namespace
{
// A customise sheet with one category of its own, and one left empty.
class CCategoriesSheet : public CPropertySheet, public CORXCustomizeSheet
{
public:
    CObList m_lstEmpty;
    CObList m_lstOwn;
    // Starts TRUE, so FALSE afterwards can only mean the page passed FALSE.
    BOOL m_bAddEmptyAsked = TRUE;
    // The sheet owns this button and deletes it in the destructor.
    CCategoriesSheet() { m_lstOwn.AddTail(new CORXToolbarButton(ID_DEMO_ALARM, -1, _T("Alarm"))); }
    ~CCategoriesSheet()
    {
        while (!m_lstOwn.IsEmpty())
            delete m_lstOwn.RemoveHead();
    }
    virtual void ShowToolBar(CORXToolBar*, BOOL) {}
    // Records bAddEmpty and adds one entry, "Own", whose item data is m_lstOwn, so the page's
    // command list comes from that list.
    virtual BOOL FillCategoriesComboBox(CComboBox& wndCategory, BOOL bAddEmpty)
    {
        m_bAddEmptyAsked = bAddEmpty;
        wndCategory.SetItemDataPtr(wndCategory.AddString(_T("Own")), &m_lstOwn);
        return TRUE;
    }
};
} // namespace

TEST_F(PagesTest, KeyboardPageTakesTheCategoriesOfTheSheetThatHoldsIt)
{
    CCategoriesSheet sheet;
    CORXKeyboardPage page(m_pFrame);
    sheet.AddPage(&page);
    // Creating the sheet builds the page, which takes its categories from the sheet and passes
    // FALSE for empty categories.
    ASSERT_TRUE(sheet.Create(m_pFrame, WS_CHILD | WS_VISIBLE, 0));
    EXPECT_FALSE(sheet.m_bAddEmptyAsked);
    // Only the sheet's category appears: the page adds no All Commands of its own here.
    ASSERT_EQ(1, page.GetCategoryCount());
    ASSERT_EQ(1, page.GetCommandCount());
    page.SelectCommand(0);
    EXPECT_EQ((UINT)ID_DEMO_ALARM, page.GetSelectedCommand());
    // The window is destroyed while the page object is still alive. The page is declared after the
    // sheet, so it is destroyed first.
    sheet.DestroyWindow();
}

TEST_F(PagesTest, AssigningOverTheResourcesTableLeavesThatTableToItsOtherUsers)
{
    // No keyboard manager: the page edits and resets the frame's table all the same.
    ASSERT_EQ((CORXKeyboardManager*)NULL, ORXKeyboardManager());
    ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
    m_pFrame->m_hAccelTable = NULL;
    ASSERT_TRUE(m_pFrame->LoadAccelTable(MAKEINTRESOURCE(IDR_DEMO_PAGES_KEYS)));
    HACCEL hResource = m_pFrame->m_hAccelTable;
    CORXKeyboardPage page(m_pFrame);
    Open(page);
    page.SelectCategory(0);
    page.SelectCommand(0);
    ASSERT_TRUE(page.AssignKey(ACCEL{FVIRTKEY | FALT, 'Q', 0}));
    // After the assignment the frame is flagged as holding a built table.
    EXPECT_TRUE(m_pFrame->m_bAccelTableBuilt);
    // The resource's table still has its two records while the frame's new table has three.
    EXPECT_EQ(2u, AccelRecords(hResource).size());
    EXPECT_EQ(3u, AccelRecords(m_pFrame->m_hAccelTable).size());
    // Reset All copies the resource's table again, which is still there to copy.
    EXPECT_TRUE(Enabled(page, 16647));
    page.ResetAllKeys();
    // Back to two records, copied from the resource table that was left untouched.
    EXPECT_EQ(2u, AccelRecords(m_pFrame->m_hAccelTable).size());
    EXPECT_EQ(1u, m_pFrame->ParamsOf(ORX_WM_TOOLBAR_RESETKEYBOARD).size());
}

TEST_F(PagesTest, ATemplatesTableIsATargetOfItsOwnThatItsFramesFollowAndTheManagerKeeps)
{
    CTestWinApp& app = App();
    // A fresh profile and registry base, so SaveState and LoadState work on empty storage.
    app.ResetProfile();
    m_pWorkspace->SetRegistryBase(_T("Velmora"));
    CORXKeyboardManager manager;
    CMultiDocTemplate* pTemplate = new CMultiDocTemplate(IDR_DEMO_PAGES_KEYS);
    app.AddDocTemplate(pTemplate);
    // Adding the template gave it a table for the same resource id, which the page can offer as a
    // target.
    ASSERT_NE((HACCEL)NULL, pTemplate->m_hAccelTable);
    CRecordingFrame* pChild = new CRecordingFrame;
    ASSERT_TRUE(pChild->Create(NULL, _T("Document"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    // The child shares the template's table handle, so it must follow each new handle the template
    // gets.
    pChild->m_hAccelTable = pTemplate->m_hAccelTable;
    HACCEL hFrameTable = m_pFrame->m_hAccelTable;
    {
        CORXKeyboardPage page(m_pFrame);
        Open(page);
        // The template first, by its document name (its id without one), then the frame, chosen.
        ASSERT_EQ(2, (int)page.SendDlgItemMessage(16642, CB_GETCOUNT));
        // The frame's entry, at index 1, starts selected. Choosing 0 makes the template the
        // target.
        EXPECT_EQ(1, (int)page.SendDlgItemMessage(16642, CB_GETCURSEL));
        Choose(page, 16642, 0);
        page.SelectCategory(1);
        page.SelectCommand(1);
        ASSERT_TRUE(page.AssignKey(ACCEL{FVIRTKEY | FCONTROL | FSHIFT, 'K', 0}));
        // Destroyed inside the block so the window is gone before the page object leaves scope.
        m_sheet.DestroyWindow();
    }
    // The template's table grew from two to three, the child follows the new handle, and the
    // frame's own table is untouched.
    EXPECT_EQ(3u, AccelRecords(pTemplate->m_hAccelTable).size());
    EXPECT_EQ(pTemplate->m_hAccelTable, pChild->m_hAccelTable);
    EXPECT_EQ(hFrameTable, m_pFrame->m_hAccelTable);

    // Saved under the template's id, reset from its resource, loaded again.
    ASSERT_TRUE(manager.SaveState(NULL, m_pFrame));
    // ResetAll returns the template to its resource's two records, and the child again follows the
    // new handle.
    manager.ResetAll(m_pFrame);
    EXPECT_EQ(2u, AccelRecords(pTemplate->m_hAccelTable).size());
    EXPECT_EQ(pTemplate->m_hAccelTable, pChild->m_hAccelTable);
    // Loading brings back the three records saved under the template's id.
    ASSERT_TRUE(manager.LoadState(NULL, m_pFrame));
    EXPECT_EQ(3u, AccelRecords(pTemplate->m_hAccelTable).size());
    EXPECT_EQ(pTemplate->m_hAccelTable, pChild->m_hAccelTable);

    // Cleared first so the child no longer refers to the template's table when it is destroyed.
    pChild->m_hAccelTable = NULL;
    pChild->DestroyWindow();
    // The app keeps its template list beyond the test, so the templates are deleted here.
    while (!app.m_templateList.IsEmpty())
        delete (CCmdTarget*)app.m_templateList.RemoveHead();
}

TEST_F(PagesTest, KeyboardPageWithoutATableHasNoTargetAndAssignsNothing)
{
    ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
    m_pFrame->m_hAccelTable = NULL;
    CORXKeyboardPage page(m_pFrame);
    Open(page);
    // With no table there is no target to list in 16642.
    EXPECT_EQ(0, (int)page.SendDlgItemMessage(16642, CB_GETCOUNT));
    page.SelectCategory(0);
    page.SelectCommand(0);
    // The assignment fails and the frame is still left without a table.
    EXPECT_FALSE(page.AssignKey(ACCEL{FVIRTKEY | FCONTROL, 'Q', 0}));
    EXPECT_EQ((HACCEL)NULL, m_pFrame->m_hAccelTable);
    EXPECT_FALSE(Enabled(page, 16645));
    EXPECT_FALSE(Enabled(page, 16647));
}

TEST_F(PagesTest, MenuPageWithoutAMenuBarDisablesTheFrameMenusAndWritesItsSettingsBackOnClose)
{
    // Known starting values, so the page's controls can be checked, and the values written back on
    // close can be seen to change.
    CORXPopupMenu::SetAnimationType(CORXPopupMenu::UNFOLD);
    CORXPopupMenu::EnableMenuShadows(TRUE);
    CORXContextMenuManager contextMenus;
    ASSERT_TRUE(contextMenus.AddMenu(_T("Demo"), IDR_DEMO_MENU));
    CORXMenuPage page(m_pFrame);
    Open(page);
    // No menu bar, so 16621 and 16624 are disabled and 16506 shows the page's message.
    EXPECT_EQ((CORXMenuBar*)NULL, page.GetMenuBar());
    EXPECT_FALSE(Enabled(page, 16621));
    EXPECT_FALSE(Enabled(page, 16624));
    CString strText;
    page.GetDlgItemText(16506, strText);
    EXPECT_EQ(CString("Can't customize menues!"), strText);

    // The dashes first and selected, then the manager's menus; no preview yet.
    CComboBox* pContexts = (CComboBox*)page.GetDlgItem(16622);
    // Two entries: the dashes at 0, selected, and the manager's one menu.
    ASSERT_EQ(2, pContexts->GetCount());
    EXPECT_EQ(0, pContexts->GetCurSel());
    EXPECT_FALSE(Enabled(page, 16623));
    // The animation combo is indexed by the animation value itself, so UNFOLD's value is its
    // selected index.
    EXPECT_EQ(CORXPopupMenu::UNFOLD, (int)page.SendDlgItemMessage(16625, CB_GETCURSEL));

    // A context menu opens as a captioned preview; the dashes close it.
    Choose(page, 16622, 1);
    CORXPopupMenu* pPreview = page.GetContextMenu();
    ASSERT_NE((CORXPopupMenu*)NULL, pPreview);
    EXPECT_TRUE(pPreview->GetStyle() & WS_CAPTION);
    EXPECT_EQ(&page, pPreview->GetEditPage());
    EXPECT_TRUE(Enabled(page, 16623));
    HMENU hKept = ::GetSubMenu(contextMenus.GetMenuById(IDR_DEMO_MENU), 0);
    // The preview shows the manager's first submenu by its handle, not a copy.
    EXPECT_EQ(hKept, pPreview->GetHMenu());
    HWND hPreview = pPreview->GetSafeHwnd();
    // Moved by the user, it opens next time where it was left.
    pPreview->SetWindowPos(NULL, 140, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Choosing the dashes closes the preview. The window is only checked after pending messages
    // have run.
    Choose(page, 16622, 0);
    PumpPending();
    EXPECT_FALSE(::IsWindow(hPreview));
    EXPECT_EQ((CORXPopupMenu*)NULL, page.GetContextMenu());
    EXPECT_FALSE(Enabled(page, 16623));
    // The manager's menu outlives its preview.
    EXPECT_TRUE(::IsMenu(hKept));

    // The position the preview had when it closed is kept for the next preview.
    EXPECT_EQ(CPoint(140, 120), CORXMenuPage::GetLastMenuPos());

    // A preview still open when the page goes is closed with it.
    Choose(page, 16622, 1);
    CRect rectPreview;
    page.GetContextMenu()->GetWindowRect(rectPreview);
    // The reopened preview's top-left is the saved (140, 120).
    EXPECT_EQ(CPoint(140, 120), rectPreview.TopLeft());
    hPreview = page.GetContextMenu()->GetSafeHwnd();
    // Neither change notifies the page. The values it writes back on close are read from the
    // controls themselves.
    page.SendDlgItemMessage(16625, CB_SETCURSEL, CORXPopupMenu::FADE);
    page.CheckDlgButton(16626, BST_UNCHECKED);
    m_sheet.DestroyWindow();
    PumpPending();
    EXPECT_FALSE(::IsWindow(hPreview));
    // FADE and unchecked shadows reached the global settings once the sheet closed.
    EXPECT_EQ(CORXPopupMenu::FADE, CORXPopupMenu::GetAnimationType());
    EXPECT_FALSE(CORXPopupMenu::AreMenuShadowsEnabled());

    // The choices are the ones the bars' parameters save, and a restart brings them back.
    m_pWorkspace->SetRegistryBase(_T("Velmora"));
    // Saved, overwritten, then loaded back: the loaded values must match the ones the page wrote.
    ASSERT_TRUE(CORXToolBar::SaveParameters(m_pWorkspace->GetRegistrySectionPath()));
    CORXPopupMenu::SetAnimationType(CORXPopupMenu::NO_ANIMATION);
    CORXPopupMenu::EnableMenuShadows(TRUE);
    ASSERT_TRUE(CORXToolBar::LoadParameters(m_pWorkspace->GetRegistrySectionPath()));
    EXPECT_EQ(CORXPopupMenu::FADE, CORXPopupMenu::GetAnimationType());
    EXPECT_FALSE(CORXPopupMenu::AreMenuShadowsEnabled());
}

TEST_F(PagesTest, MenuPageOnAMenuBarShowsTheDefaultMenuAndLeavesTheBarAsItFoundIt)
{
    CORXMenuBar bar;
    ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, ORX_IDW_MENUBAR));
    HMENU hMenu = ::GetMenu(m_pFrame->m_hWnd);
    ::SetMenu(m_pFrame->m_hWnd, NULL);
    bar.SetDefaultMenuResId(IDR_DEMO_MAINFRAME);
    bar.CreateFromMenu(hMenu, TRUE);
    int nButtons = bar.GetCount();
    {
        CORXMenuPage page(m_pFrame);
        Open(page);
        EXPECT_EQ(&bar, page.GetMenuBar());
        EXPECT_TRUE(Enabled(page, 16621));
        CComboBox* pMenus = (CComboBox*)page.GetDlgItem(16621);
        // With no templates, the only entry is the default menu, and it is selected.
        ASSERT_EQ(1, pMenus->GetCount());
        EXPECT_EQ(0, pMenus->GetCurSel());
        CString strText;
        page.GetDlgItemText(16506, strText);
        EXPECT_EQ(CString(), strText) << "opening only selects the shown menu's entry";
        // Only the selection-change notification fills 16506 with the menu's description.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(16621, CBN_SELCHANGE), (LPARAM)pMenus->GetSafeHwnd());
        page.GetDlgItemText(16506, strText);
        EXPECT_EQ(CString("Default application menu. Appears when no documents are open."), strText);
        // By this point the shown menu has been stored.
        EXPECT_TRUE(CORXMenuStore::IsStored(hMenu));

        // A changed menu is reset from its resource, under a new handle that the page follows.
        ASSERT_TRUE(bar.RemoveButton(0));
        // The reset gives the bar back its original button count, the frame hears once with the
        // resource id, and the bar shows a new default handle.
        page.ResetFrameMenu();
        EXPECT_EQ(nButtons, bar.GetCount());
        EXPECT_EQ((std::vector<WPARAM>{IDR_DEMO_MAINFRAME}), m_pFrame->ParamsOf(ORX_WM_TOOLBAR_RESETMENU));
        hMenu = bar.GetDefaultMenu();
        EXPECT_EQ(hMenu, bar.GetMenu());
        m_sheet.DestroyWindow();
    }
    // After the page closes, the bar keeps the reset menu and its count.
    EXPECT_EQ(hMenu, bar.GetMenu());
    EXPECT_EQ(nButtons, bar.GetCount());
}

TEST_F(PagesTest, MenuPageFindsAMenuBarDockedInItsFrame)
{
    CORXMenuBar bar;
    ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, ORX_IDW_MENUBAR));
    HMENU hMenu = ::GetMenu(m_pFrame->m_hWnd);
    ::SetMenu(m_pFrame->m_hWnd, NULL);
    bar.SetDefaultMenuResId(IDR_DEMO_MAINFRAME);
    bar.CreateFromMenu(hMenu, TRUE);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    // Docking moves the bar under a dock bar, so its parent is no longer the frame, yet the page
    // still finds it.
    m_pFrame->DockControlBar(&bar);
    ASSERT_NE(m_pFrame->m_hWnd, ::GetParent(bar.m_hWnd));
    CORXMenuPage page(m_pFrame);
    Open(page);
    EXPECT_EQ(&bar, page.GetMenuBar());
    EXPECT_TRUE(Enabled(page, 16621));
    m_sheet.DestroyWindow();
}

TEST_F(PagesTest, MenuPageShowsATemplatesMenuOnTheBarAndTheOpeningMenuAgainWhenItCloses)
{
    CTestWinApp& app = App();
    CMultiDocTemplate* pTemplate = new CMultiDocTemplate(IDR_DEMO_MENU);
    app.AddDocTemplate(pTemplate);
    ASSERT_NE((HMENU)NULL, pTemplate->m_hMenuShared);
    {
        CORXMenuBar bar;
        ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, ORX_IDW_MENUBAR));
        HMENU hMenu = ::GetMenu(m_pFrame->m_hWnd);
        ::SetMenu(m_pFrame->m_hWnd, NULL);
        bar.SetDefaultMenuResId(IDR_DEMO_MAINFRAME);
        bar.CreateFromMenu(hMenu, TRUE);
        // With TRUE the page also lists the template's menu, as the count of two shows.
        CORXMenuPage page(m_pFrame, TRUE);
        Open(page);
        CComboBox* pMenus = (CComboBox*)page.GetDlgItem(16621);
        ASSERT_EQ(2, pMenus->GetCount());
        EXPECT_EQ(1, pMenus->GetCurSel());
        // The template sits at 0 with itself as item data, and the opening menu at 1 is selected.
        EXPECT_EQ(pTemplate, pMenus->GetItemDataPtr(0));
        Choose(page, 16621, 0);
        // Choosing the template shows its shared menu on the bar. Closing the sheet puts the
        // opening menu back.
        EXPECT_EQ(pTemplate->m_hMenuShared, bar.GetMenu());
        m_sheet.DestroyWindow();
        EXPECT_EQ(hMenu, bar.GetMenu());
    }
    // Templates are deleted by hand since the app's list outlives the test.
    while (!app.m_templateList.IsEmpty())
        delete (CCmdTarget*)app.m_templateList.RemoveHead();
}

TEST_F(PagesTest, TheBarKnowsTheOpenPageAndResettingAFrameMenuLeavesTheOtherMenusAsTheUserMadeThem)
{
    CTestWinApp& app = App();
    CMultiDocTemplate* pTemplate = new CMultiDocTemplate(IDR_DEMO_MENU);
    app.AddDocTemplate(pTemplate);
    {
        CORXMenuBar bar;
        ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, ORX_IDW_MENUBAR));
        HMENU hMenu = ::GetMenu(m_pFrame->m_hWnd);
        ::SetMenu(m_pFrame->m_hWnd, NULL);
        bar.SetDefaultMenuResId(IDR_DEMO_MAINFRAME);
        bar.CreateFromMenu(hMenu, TRUE);
        const int nDefault = bar.GetCount();
        CORXMenuPage page(m_pFrame, TRUE);
        Open(page);
        // While open, the bar refers back to the page. After the sheet closes it refers to none.
        EXPECT_EQ(&page, bar.GetMenuPage());

        // The user takes a title off the default menu, then off the template's menu.
        ASSERT_TRUE(bar.RemoveButton(0));
        // Switching to the template's menu. Its count is taken before the user removes a title
        // from it.
        Choose(page, 16621, 0);
        HMENU hShared = pTemplate->m_hMenuShared;
        ASSERT_EQ(hShared, bar.GetMenu());
        const int nShared = bar.GetCount();
        ASSERT_TRUE(bar.RemoveButton(0));

        // Only the template's menu goes back to its resource.
        page.ResetFrameMenu();
        // The template gets a new shared menu from its resource, and the old handle is destroyed.
        EXPECT_NE(hShared, pTemplate->m_hMenuShared);
        EXPECT_FALSE(::IsMenu(hShared));
        EXPECT_EQ(pTemplate->m_hMenuShared, bar.GetMenu());
        EXPECT_EQ(nShared, bar.GetCount());
        // Only the template's resource id is reported to the frame.
        EXPECT_EQ((std::vector<WPARAM>{IDR_DEMO_MENU}), m_pFrame->ParamsOf(ORX_WM_TOOLBAR_RESETMENU));
        EXPECT_EQ(hMenu, bar.GetDefaultMenu());
        Choose(page, 16621, 1);
        EXPECT_EQ(hMenu, bar.GetMenu());
        // The default menu keeps the user's removal: one button fewer than at the start.
        EXPECT_EQ(nDefault - 1, bar.GetCount());

        m_sheet.DestroyWindow();
        EXPECT_EQ(nullptr, bar.GetMenuPage());
    }
    while (!app.m_templateList.IsEmpty())
        delete (CCmdTarget*)app.m_templateList.RemoveHead();
}

TEST_F(PagesTest, ResettingAContextMenuDropsTheUsersArrangementAndShowsTheResourcesItems)
{
    CORXContextMenuManager contextMenus;
    ASSERT_TRUE(contextMenus.AddMenu(_T("Demo"), IDR_DEMO_MENU));
    CORXMenuPage page(m_pFrame);
    Open(page);
    Choose(page, 16622, 1);
    CORXPopupMenu* pPreview = page.GetContextMenu();
    ASSERT_NE((CORXPopupMenu*)NULL, pPreview);
    int nItems = pPreview->GetMenuItemCount();
    // More than two items, so removing one gives a count that differs from the resource's.
    ASSERT_GT(nItems, 2);
    // The user's arrangement: one item fewer, kept under the manager's menu.
    HMENU hKept = ::GetSubMenu(contextMenus.GetMenuById(IDR_DEMO_MENU), 0);
    ASSERT_TRUE(pPreview->RemoveItem(0));
    // The arrangement with one item fewer is stored under the manager's menu handle.
    ASSERT_TRUE(CORXMenuStore::Store(hKept, pPreview->GetMenuBar()));
    // The reset drops the stored arrangement and shows all of the resource's items in the same
    // preview object.
    page.ResetContextMenu();
    EXPECT_FALSE(CORXMenuStore::IsStored(hKept));
    EXPECT_EQ(nItems, pPreview->GetMenuItemCount());
    EXPECT_EQ(pPreview, page.GetContextMenu());
    m_sheet.DestroyWindow();
}

TEST(Workspace, ViewDoubleClickBeepsWithoutACommandAndSendsABoundOne)
{
    // The beep hook is static, so the old one is saved here and restored at the end.
    CORXWorkspace::PFN_MESSAGEBEEP pfnBeep = CORXWorkspace::s_pfnMessageBeep;
    CORXWorkspace::s_pfnMessageBeep = CountBeep;
    int& nBeeps = g_nBeeps;
    nBeeps = 0;
    CORXWorkspace workspace;
    CRecordingFrame* pFrame = new CRecordingFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Views"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CWnd view;
    ASSERT_TRUE(view.Create(NULL, _T("view"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pFrame, 1));

    // Without a mouse manager there is nothing to ask.
    EXPECT_FALSE(workspace.OnViewDoubleClick(&view, 7));
    EXPECT_EQ(0, nBeeps);
    {
        CORXMouseManager mouse;
        // A view with no double-click command beeps once and returns FALSE.
        ASSERT_TRUE(mouse.AddView(7, _T("Clocks")));
        EXPECT_FALSE(workspace.OnViewDoubleClick(&view, 7));
        EXPECT_EQ(1, nBeeps);
        mouse.SetCommandForDblClick(7, ID_DEMO_NEW);
        // Once bound, the command goes to the frame, which records it, and there is no further
        // beep.
        EXPECT_TRUE(workspace.OnViewDoubleClick(&view, 7));
        EXPECT_EQ((std::vector<UINT>{ID_DEMO_NEW}), pFrame->m_commands);
        EXPECT_EQ(1, nBeeps);
    }
    view.DestroyWindow();
    pFrame->DestroyWindow();
    // Restores the real beep hook for later tests.
    CORXWorkspace::s_pfnMessageBeep = pfnBeep;
}
