// The "Time Synchronization" page in a real property sheet: the server list and combo box, edits
// that go straight into the clock window's list, the selection that follows them, and the server
// dialog's refusal of a blank name.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxdlgs.h>
#include <deque>
#include <vector>

#include "AppTestMain.h"
#include "ServerDlg.h"
#include "SyncOptions.h"
#include "TimeServer.h"
#include "TimeSyncController.h"
#include "TimeSyncHost.h"
#include "velmora/resource.h"

namespace
{
// Texts passed to AfxMessageBox while the hook is installed, in order. It is cleared in each
// SetUp, so an empty vector means no message was raised.
std::vector<CString> g_messages;

// Returns IDOK as if the user pressed OK, so no box appears and the caller carries on.
int AFXAPI RecordMessage(LPCTSTR pszText, UINT, UINT)
{
    g_messages.push_back(pszText);
    return IDOK;
}

// One scripted answer of the server dialog; the name and description are used only when nResult is
// IDOK.
struct CAnswer
{
    INT_PTR nResult;
    LPCTSTR pszName;
    LPCTSTR pszDescription;
};

// The page with its server dialog answered from a script.
class CScriptedPage : public CSyncOptions
{
public:
    // Taken front first, one per dialog opened. A test must script at least as many answers as it
    // opens dialogs, since front() on an empty deque is undefined.
    std::deque<CAnswer> m_answers;
    // Each mode the page asked for, in order: two additions and then one modification give {1, 1,
    // 0}.
    std::vector<int> m_modes;

protected:
    INT_PTR RunServerDialog(int nMode) override
    {
        m_modes.push_back(nMode);
        CAnswer answer = m_answers.front();
        m_answers.pop_front();
        // As in the page's own RunServerDialog, the transfer strings change only on IDOK, so a
        // cancelled answer leaves them as they were.
        if (answer.nResult == IDOK)
        {
            m_strTransferName = answer.pszName;
            m_strTransferDescription = answer.pszDescription;
        }
        return answer.nResult;
    }
};

// The clock window as the page sees it: records each synchronisation it is asked for.
class CRecordingHost : public ITimeSyncHost
{
public:
    const CTimeSyncController& GetTimeSync() const override { return m_sync; }
    // Records "server|location", e.g. "c.example|Third", so one string compares both arguments.
    void SyncNow(LPCTSTR pszServer, LPCTSTR pszLocation) override
    {
        m_asked.push_back(CString(pszServer) + _T("|") + pszLocation);
    }
    // Marks a synchronisation asked for with the settings' server rather than the page's.
    void SyncSelectedServer() override { m_asked.push_back(_T("settings")); }
    CObArray& GetTimeServers() override { return m_servers; }
    CTimeSyncController m_sync;
    CObArray m_servers;
    std::vector<CString> m_asked;
};

class SyncOptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAppTestProfile();
        // The dialog templates are looked up in the test executable itself.
        AfxSetResourceHandle(::GetModuleHandle(NULL));
        m_pfnOldHook = afxMessageBoxHook;
        // Restored in TearDown, so code outside these tests sees the usual message boxes.
        afxMessageBoxHook = RecordMessage;
        g_messages.clear();
        // Every test starts with these three servers at indexes 0 to 2.
        Add(_T("a.example"), _T("First"));
        Add(_T("b.example"), _T("Second"));
        Add(_T("c.example"), _T("Third"));
    }
    // Deletes whatever the list holds at the end, including servers the page added. Those the page
    // deleted are already out of the array.
    void TearDown() override
    {
        afxMessageBoxHook = m_pfnOldHook;
        for (INT_PTR i = 0; i < m_servers.GetSize(); i++)
            delete m_servers[i];
    }
    void Add(LPCTSTR pszName, LPCTSTR pszDescription)
    {
        CTimeServer* p = new CTimeServer;
        p->m_strServer = pszName;
        p->m_strDescription = pszDescription;
        m_servers.Add(p);
    }
    // Points the page at the fixture's list directly, so no host is needed. The location "kept"
    // shows whether FillServerLists cleared it.
    void Open(CSyncOptions& page, CPropertySheet& sheet, LPCTSTR pszSelected)
    {
        page.m_pServers = &m_servers;
        page.m_strServer = pszSelected;
        page.m_strLocation = _T("kept");
        sheet.AddPage(&page);
        // A modeless sheet, so the test goes on while the page's window exists. With one page,
        // that page is active and gets created.
        ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU));
        ASSERT_TRUE(page.GetSafeHwnd() != NULL);
    }
    // Setting the item state sends no NM_CLICK to the page, so Modify and Delete stay disabled;
    // Click still reaches their handlers.
    static void SelectRow(CSyncOptions& page, int nRow)
    {
        page.m_lcServers.SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
    }
    // The command goes straight to the page, as the button would send it, whether or not the
    // button is enabled.
    static void Click(CSyncOptions& page, UINT nID)
    {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                         (LPARAM)page.GetDlgItem(nID)->GetSafeHwnd());
    }
    // Empty when the combo has no selection.
    static CString ComboText(CSyncOptions& page)
    {
        int n = page.m_cbServers.GetCurSel();
        CString str;
        if (n >= 0)
            page.m_cbServers.GetLBText(n, str);
        return str;
    }
    CString Name(int i) const { return ((CTimeServer*)m_servers[i])->m_strServer; }

    CObArray m_servers;
    AFX_MESSAGEBOX_HOOK m_pfnOldHook = NULL;
};
} // namespace

TEST_F(SyncOptions, ListsTheServersAndSelectsTheChosenOne)
{
    // A second "b.example" at index 3 shows which of two same-named entries gets selected.
    Add(_T("b.example"), _T("Second again"));
    CScriptedPage page;
    CPropertySheet sheet(_T("Velmora Options"));
    Open(page, sheet, _T("b.example"));
    ASSERT_EQ(4, page.m_lcServers.GetItemCount());
    EXPECT_EQ(CString(_T("c.example")), page.m_lcServers.GetItemText(2, 0));
    EXPECT_EQ(CString(_T("Third")), page.m_lcServers.GetItemText(2, 1));
    ASSERT_EQ(4, page.m_cbServers.GetCount());
    // Two servers of one name: the first is the selected one.
    EXPECT_EQ(1, page.m_cbServers.GetCurSel());
    EXPECT_EQ(CString(_T("kept")), page.m_strLocation);
    // Nothing selected in the list: nothing to change or delete.
    EXPECT_FALSE(page.GetDlgItem(IDC_SYNC_MODIFY_SERVER)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_SYNC_DELETE_SERVER)->IsWindowEnabled());

    // Choosing in the combo box takes that server's description.
    page.m_cbServers.SetCurSel(2);
    // SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand, as a user's choice
    // would send it.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SYNC_SERVER_COMBO, CBN_SELCHANGE),
                     (LPARAM)page.m_cbServers.GetSafeHwnd());
    EXPECT_EQ(CString(_T("c.example")), page.m_strServer);
    EXPECT_EQ(CString(_T("Third")), page.m_strLocation);
}

TEST_F(SyncOptions, AServerThatIsNotListedIsForgotten)
{
    CScriptedPage page;
    CPropertySheet sheet(_T("Velmora Options"));
    Open(page, sheet, _T("gone.example"));
    EXPECT_EQ(-1, page.m_cbServers.GetCurSel());
    EXPECT_TRUE(page.m_strServer.IsEmpty());
    EXPECT_TRUE(page.m_strLocation.IsEmpty());
}

TEST_F(SyncOptions, AddModifyAndDeleteChangeTheListAtOnce)
{
    CScriptedPage page;
    // In order: an addition taken, an addition cancelled, then two modifications.
    page.m_answers = {{IDOK, _T("d.example"), _T("Fourth")},
                      {IDCANCEL, NULL, NULL},
                      {IDOK, _T("bb.example"), _T("Renamed")},
                      {IDOK, _T("cc.example"), _T("Third, renamed")}};
    CPropertySheet sheet(_T("Velmora Options"));
    Open(page, sheet, _T("b.example"));

    Click(page, IDC_SYNC_ADD_SERVER);
    ASSERT_EQ(4, m_servers.GetSize());
    EXPECT_EQ(CString(_T("d.example")), Name(3));
    EXPECT_EQ(4, page.m_lcServers.GetItemCount());
    // Adding leaves the selected server where it was.
    EXPECT_EQ(CString(_T("b.example")), ComboText(page));
    // A cancelled addition adds nothing.
    Click(page, IDC_SYNC_ADD_SERVER);
    EXPECT_EQ(4, m_servers.GetSize());

    // Modifying the selected row renames it; the combo box follows the new name.
    SelectRow(page, 1);
    Click(page, IDC_SYNC_MODIFY_SERVER);
    // The modification ran in mode 0, after two additions in mode 1.
    EXPECT_EQ((std::vector<int>{1, 1, 0}), page.m_modes);
    EXPECT_EQ(CString(_T("bb.example")), Name(1));
    EXPECT_EQ(CString(_T("Renamed")), ((CTimeServer*)m_servers[1])->m_strDescription);
    EXPECT_EQ(CString(_T("bb.example")), page.m_strServer);
    EXPECT_EQ(CString(_T("Renamed")), page.m_strLocation);
    EXPECT_EQ(CString(_T("bb.example")), ComboText(page));

    // Modifying another row makes that server the selected one, by its new name.
    SelectRow(page, 2);
    Click(page, IDC_SYNC_MODIFY_SERVER);
    EXPECT_EQ(CString(_T("cc.example")), Name(2));
    EXPECT_EQ(CString(_T("cc.example")), page.m_strServer);
    EXPECT_EQ(CString(_T("Third, renamed")), page.m_strLocation);
    EXPECT_EQ(CString(_T("cc.example")), ComboText(page));

    // Deleting the selected server leaves the page without one.
    SelectRow(page, 2);
    // Row 2 holds "cc.example", the selected server. After the deletion, "d.example" moves from
    // index 3 to 2 and the page has no server.
    Click(page, IDC_SYNC_DELETE_SERVER);
    ASSERT_EQ(3, m_servers.GetSize());
    EXPECT_EQ(CString(_T("d.example")), Name(2));
    EXPECT_TRUE(page.m_strServer.IsEmpty());
    EXPECT_EQ(-1, page.m_cbServers.GetCurSel());
    EXPECT_TRUE(g_messages.empty());

    // The edits stay in the list whatever the sheet's end.
    sheet.DestroyWindow();
    EXPECT_EQ(3, m_servers.GetSize());
}

TEST_F(SyncOptions, WithoutTheDialUpLibraryTheModemCannotBeChosen)
{
    CScriptedPage page;
    page.m_bDialUpMissing = TRUE;
    // Index 0 chooses IDC_SYNC_LAN, the first button of the group, so the disabled modem button is
    // not the one selected.
    page.m_nConnectType = 0;
    page.m_bPeriodicSync = FALSE;
    CPropertySheet sheet(_T("Velmora Options"));
    Open(page, sheet, _T("a.example"));
    EXPECT_FALSE(page.GetDlgItem(IDC_SYNC_MODEM)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(IDC_SYNC_LAN)->IsWindowEnabled());
    // Periodic synchronisation is off, so its interval box is disabled.
    EXPECT_FALSE(page.GetDlgItem(IDC_SYNC_INTERVAL)->IsWindowEnabled());
}

TEST_F(SyncOptions, TheServerDialogRefusesABlankName)
{
    CServerDlg dlg;
    // Created modeless, so the test can type into its boxes and press OK by message.
    ASSERT_TRUE(dlg.Create(IDD_SERVER, NULL));
    CString strCaption;
    dlg.GetWindowText(strCaption);
    EXPECT_EQ(CString(_T("New Server")), strCaption);
    // A name of only spaces is expected to be refused with exactly one message.
    dlg.SetDlgItemText(IDC_SERVER_NAME, _T("   "));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_EQ(CString(_T("Please enter the Server Name/IP Address")), g_messages[0]);

    // The name is expected back trimmed and the description as typed, with no second message.
    dlg.SetDlgItemText(IDC_SERVER_NAME, _T("  ntp.example  "));
    dlg.SetDlgItemText(IDC_SERVER_DESCRIPTION, _T(" Lab "));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(1u, g_messages.size());
    EXPECT_EQ(CString(_T("ntp.example")), dlg.m_strName);
    EXPECT_EQ(CString(_T(" Lab ")), dlg.m_strDescription);
    // Destroyed only if it is still a window after the accepted OK.
    if (dlg.GetSafeHwnd() != NULL)
        dlg.DestroyWindow();
}

TEST_F(SyncOptions, SynchronizeNowAsksThePagesServerWhateverThePageShowsElse)
{
    CRecordingHost host;
    CScriptedPage page;
    page.m_pHost = &host;
    CPropertySheet sheet(_T("Velmora Options"));
    Open(page, sheet, _T("a.example"));
    page.m_cbServers.SetCurSel(2);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SYNC_SERVER_COMBO, CBN_SELCHANGE),
                     (LPARAM)page.m_cbServers.GetSafeHwnd());
    // A time-out the page would refuse on OK is not the page's to use here.
    page.SetDlgItemText(IDC_SYNC_TIMEOUT, _T("500"));
    // OnSyncNow runs no DoDataExchange, so the 500 is never validated and no message appears. The
    // host gets the server chosen in the combo with its description.
    Click(page, IDC_SYNC_NOW);
    EXPECT_EQ(std::vector<CString>{_T("c.example|Third")}, host.m_asked);
    EXPECT_TRUE(g_messages.empty());
    sheet.DestroyWindow();
}
