// The dial-up monitor against a scripted set of connections: what its owner hears as connections are
// dialled, connect and go, that a gone record is out of the list before the owner hears of it, the
// final notices at Stop, and counters that fail leaving the byte counts at 0.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <string>
#include <vector>

#include <pdhmsg.h>

#include "RasMonitor.h"

namespace
{
// The message that Start hands to the monitor; WindowProc picks out notices by it.
const UINT kNotify = 0x006C;

// One scripted connection: its entry name and whether its status reports connected.
struct CScripted
{
    std::string strName;
    BOOL bConnected;
};

class CScriptApi : public IRasApi
{
public:
    // Statistics are on by default, so the RAS statistics path is taken unless a test turns it
    // off.
    CScriptApi() : m_bStatistics(TRUE) {}
    std::vector<CScripted> m_connections;
    BOOL m_bStatistics;

    BOOL Bind() override { return TRUE; }
    // Follows the two-call protocol that Poll uses. A buffer too small for every entry gets
    // ERROR_BUFFER_TOO_SMALL with the needed size and count. With nothing scripted, n is 0, so the
    // first one-record call succeeds.
    DWORD EnumConnections(CRasConnRecord* p, DWORD* pcb, DWORD* pcConnections) override
    {
        DWORD n = (DWORD)m_connections.size();
        if (*pcb < n * sizeof(CRasConnRecord))
        {
            *pcb = n * sizeof(CRasConnRecord);
            *pcConnections = n;
            return ERROR_BUFFER_TOO_SMALL;
        }
        for (DWORD i = 0; i < n; i++)
        {
            memset(&p[i], 0, sizeof(p[i]));
            p[i].dwSize = sizeof(CRasConnRecord);
            // Handles are index plus one, so GetConnectStatus can map a handle back to its entry;
            // at() throws for a handle out of range.
            p[i].hrasconn = (HRASCONN)(ULONG_PTR)(i + 1);
            lstrcpynA(p[i].szEntryName, m_connections[i].strName.c_str(), sizeof(p[i].szEntryName));
        }
        *pcConnections = n;
        return 0;
    }
    DWORD GetConnectStatus(HRASCONN h, CRasStatusRecord* pStatus) override
    {
        size_t i = (size_t)(ULONG_PTR)h - 1;
        pStatus->rasconnstate = m_connections.at(i).bConnected ? RASCS_Connected : RASCS_OpenPort;
        return 0;
    }
    BOOL HasStatistics() override { return m_bStatistics; }
    // Fixed figures: the 42000 ms duration is expected back as 42 seconds.
    DWORD GetConnectionStatistics(HRASCONN, RAS_STATS* pStats) override
    {
        pStats->dwBytesRcved = 1000;
        pStats->dwBytesXmited = 200;
        pStats->dwBps = 56000;
        pStats->dwConnectDuration = 42000;
        return 0;
    }
};

// The owner: records each notice with the entry name and the monitor's record count at that moment.
class COwner : public CWnd
{
public:
    explicit COwner(CRasMonitor* pMonitor) : m_pMonitor(pMonitor) {}
    CRasMonitor* m_pMonitor;
    std::vector<std::string> m_notices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kNotify)
        {
            // wParam 4 is NOTIFY_POLLED, whose lParam is the array. For every other notice lParam
            // is the record, which is still valid during SendMessage.
            if (wParam == 4)
                m_notices.push_back("polled " + std::to_string(m_pMonitor->GetCount()));
            else
            {
                CRasConnection* p = (CRasConnection*)lParam;
                m_notices.push_back(std::to_string(wParam) + " " + (LPCTSTR)p->m_strEntryName + " " +
                                    std::to_string(m_pMonitor->GetCount()));
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A monitor whose counters do not exist: every counter call fails.
class CNoCounterMonitor : public CRasMonitor
{
public:
    // On NT these paths go to PdhAddCounterA. On non-NT systems the object name becomes part of
    // the HKEY_DYN_DATA value name.
    CString GetReceivedCounter() const override { return _T("\\No Such Object\\No Such Counter"); }
    CString GetSentCounter() const override { return _T("\\No Such Object\\Nor This"); }
    CString GetStatObject() const override { return _T("No Such Adapter"); }
};

class RasMonitor : public ::testing::Test
{
protected:
    // The fake is installed before any poll, since Api() returns GetRasApi().
    void SetUp() override { SetRasApi(&m_api); }
    void TearDown() override
    {
        SetRasApi(NULL);
        // With the owner window gone, any later notice is dropped by Notify's IsWindow check.
        if (m_owner.GetSafeHwnd() != NULL)
            m_owner.DestroyWindow();
    }
    // The owner window must exist before Start, which stores its handle.
    void StartOwner()
    {
        ASSERT_TRUE(
            m_owner.CreateEx(0, AfxRegisterWndClass(0), _T("owner"), WS_POPUP, 0, 0, 1, 1, NULL, NULL));
        ASSERT_TRUE(m_monitor.Start(&m_owner, kNotify));
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> v;
        // Swapping empties the list, so each check sees only the notices since the previous Take.
        v.swap(m_owner.m_notices);
        return v;
    }
    CScriptApi m_api;
    CRasMonitor m_monitor;
    // Declared after m_monitor, so the monitor is already constructed when its address is taken
    // here.
    COwner m_owner{&m_monitor};
};
} // namespace

typedef std::vector<std::string> Notices;

TEST_F(RasMonitor, TellsOfDiallingConnectedAndGone)
{
    StartOwner();
    m_monitor.Poll(FALSE);
    EXPECT_EQ((Notices{"polled 0"}), Take());

    m_api.m_connections = {{"MyISP", FALSE}, {"MyISP", FALSE}};
    m_monitor.Poll(FALSE);
    // Two entries with one name give one record and one DIALLING notice.
    EXPECT_EQ((Notices{"1 MyISP 1", "polled 1"}), Take()); // one record for one name

    m_api.m_connections = {{"MyISP", TRUE}};
    m_monitor.Poll(FALSE);
    // The first connected poll gives CONNECTED; the counts come from the fake statistics.
    EXPECT_EQ((Notices{"2 MyISP 1", "polled 1"}), Take());
    ASSERT_EQ(1, m_monitor.GetCount());
    EXPECT_EQ(1000u, m_monitor.GetAt(0)->m_dwReceived);
    EXPECT_EQ(56000u, m_monitor.GetAt(0)->m_dwLineSpeed);
    EXPECT_EQ(42u, m_monitor.GetAt(0)->m_dwConnectedSeconds);

    m_monitor.Poll(FALSE);
    // A connection that stays up refreshes its counts without a notice.
    EXPECT_EQ((Notices{"polled 1"}), Take());

    // Gone: out of the list already when the owner hears of it, and heard of once.
    m_api.m_connections.clear();
    m_monitor.Poll(FALSE);
    // The count 0 in the ENDED notice shows the record was already out of the array.
    EXPECT_EQ((Notices{"3 MyISP 0", "polled 0"}), Take());
    m_monitor.Poll(FALSE);
    EXPECT_EQ((Notices{"polled 0"}), Take());
}

TEST_F(RasMonitor, StopEndsTheConnectionsThatAreUp)
{
    StartOwner();
    m_api.m_connections = {{"Work", TRUE}, {"Home", FALSE}};
    m_monitor.Poll(FALSE);
    // Work is connected at once; Home is dialling and is the second record.
    EXPECT_EQ((Notices{"2 Work 1", "1 Home 2", "polled 2"}), Take());
    EXPECT_TRUE(m_monitor.Stop());
    // The final poll ends the records in listing order: Work while Home is still there, then Home.
    EXPECT_EQ((Notices{"3 Work 1", "3 Home 0", "polled 0"}), Take());
    EXPECT_FALSE(m_monitor.IsStarted());
    EXPECT_EQ(0, m_monitor.GetCount());
}

TEST(RasMonitorCounters, FailingCountersLeaveTheCountsAtZero)
{
    CScriptApi api;
    api.m_bStatistics = FALSE;
    api.m_connections = {{"MyISP", TRUE}};
    SetRasApi(&api);
    {
        CNoCounterMonitor monitor;
        // Forcing NT selects the PDH path whatever the host system is; without statistics, the
        // constructor opens counters.
        monitor.m_bWindowsNT = TRUE;
        monitor.Poll(FALSE);
        // The first poll creates and connects the record, and the second works out the counts;
        // with no readable counters both stay 0.
        monitor.Poll(FALSE);
        ASSERT_EQ(1, monitor.GetCount());
        EXPECT_TRUE(monitor.GetAt(0)->m_bConnected);
        EXPECT_EQ(0u, monitor.GetAt(0)->m_dwReceived);
        EXPECT_EQ(0u, monitor.GetAt(0)->m_dwSent);
    }
    {
        // Windows 9x statistics that cannot be read leave the counts at 0 as well.
        CNoCounterMonitor monitor;
        monitor.m_bWindowsNT = FALSE;
        monitor.Poll(FALSE);
        monitor.Poll(FALSE);
        ASSERT_EQ(1, monitor.GetCount());
        EXPECT_EQ(0u, monitor.GetAt(0)->m_dwReceived);
    }
    SetRasApi(NULL);

    // Whatever the message text, it must be cut to fit 8 characters with its terminator.
    CPdhException e(PDH_CSTATUS_NO_OBJECT);
    TCHAR szText[8] = _T("xxxxxxx");
    e.GetErrorMessage(szText, 8);
    EXPECT_LT(lstrlen(szText), 8);
}

TEST(PdhLibrary, BindsAnyOfItsFunctionsByNameAndRaisesForAMissingOne)
{
    // A function the monitor itself never calls, taken by its name.
    typedef LONG(WINAPI * PFNDLLVERSION)(LPDWORD);
    DWORD dwVersion = 0;
    PFNDLLVERSION pfn = CPdhLibrary::Function<PFNDLLVERSION>("PdhGetDllVersion");
    ASSERT_TRUE(pfn != NULL);
    // The second lookup returns the cached pointer.
    EXPECT_EQ(pfn, CPdhLibrary::Function<PFNDLLVERSION>("PdhGetDllVersion")) << "bound once";
    CPdhLibrary::Check(pfn(&dwVersion));
    EXPECT_NE(0u, dwVersion);

    LONG nStatus = 0;
    try
    {
        CPdhLibrary::GetFunction("PdhNoSuchFunction");
    }
    catch (CPdhException* e)
    {
        nStatus = e->m_nStatus;
        e->Delete();
    }
    // A name the library does not export throws with GetLastError, which is ERROR_PROC_NOT_FOUND.
    EXPECT_EQ(ERROR_PROC_NOT_FOUND, nStatus);

    try
    {
        CPdhLibrary::Check(PDH_CSTATUS_NO_OBJECT);
        ADD_FAILURE() << "a failed status raises";
    }
    catch (CPdhException* e)
    {
        EXPECT_EQ(PDH_CSTATUS_NO_OBJECT, e->m_nStatus);
        e->Delete();
    }
}

TEST(RealRasApi, WithoutTheServiceToAskTheLibraryIsLoaded)
{
    SC_HANDLE hManager = ::OpenSCManagerA(NULL, NULL, SC_MANAGER_ENUMERATE_SERVICE);
    SC_HANDLE hRasMan = hManager != NULL ? ::OpenServiceA(hManager, "RasMan", SERVICE_QUERY_STATUS) : NULL;
    if (hRasMan != NULL)
        ::CloseServiceHandle(hRasMan);
    if (hManager != NULL)
        ::CloseServiceHandle(hManager);
    // Runs only where no "RasMan" service can be opened, and checks that Bind still succeeds.
    if (hRasMan != NULL)
        GTEST_SKIP() << "this system has a \"RasMan\" service to ask";
    CRealRasApi api;
    EXPECT_TRUE(api.Bind());
}
