// CRasMonitor, CRasConnection and the lazily bound performance-counter library.
#include "RasMonitor.h"

#include <pdh.h>

#include <map>
#include <string>

// ---- Performance Data Helper, bound on first use ------------------------------------------------------

IMPLEMENT_DYNAMIC(CPdhException, CException)

namespace
{
HMODULE PdhLibrary()
{
    // Kept until the program ends once loaded.
    static HMODULE hPdh = NULL;
    // A failed load leaves the static NULL, so the next call tries to load the library again; each
    // failure throws a heap-allocated CPdhException that the catcher must Delete.
    if (hPdh == NULL)
        hPdh = ::LoadLibraryA("PDH.DLL");
    if (hPdh == NULL)
        throw new CPdhException((LONG)::GetLastError());
    return hPdh;
}

// These signatures must match the exports they are bound to by name, because CPdhLibrary::Function
// casts the looked-up address without any check.
typedef PDH_STATUS(WINAPI* PFNOPENQUERY)(LPCSTR, DWORD_PTR, PDH_HQUERY*);
typedef PDH_STATUS(WINAPI* PFNADDCOUNTER)(PDH_HQUERY, LPCSTR, DWORD_PTR, PDH_HCOUNTER*);
typedef PDH_STATUS(WINAPI* PFNCOLLECT)(PDH_HQUERY);
typedef PDH_STATUS(WINAPI* PFNFORMATTED)(PDH_HCOUNTER, DWORD, LPDWORD, PPDH_FMT_COUNTERVALUE);
typedef PDH_STATUS(WINAPI* PFNREMOVE)(PDH_HCOUNTER);
typedef PDH_STATUS(WINAPI* PFNCLOSE)(PDH_HQUERY);

// Gets the counter's latest value as a LONG, which has meaning only after PdhCollectQueryData has
// run on its query. A failing status throws through Check, so the uninitialised value is never
// returned. The LONG is then reinterpreted as a DWORD.
DWORD ReadCounter(void* hCounter)
{
    PDH_FMT_COUNTERVALUE value;
    DWORD dwType = 0;
    CPdhLibrary::Check(CPdhLibrary::Function<PFNFORMATTED>("PdhGetFormattedCounterValue")(
        (PDH_HCOUNTER)hCounter, PDH_FMT_LONG, &dwType, &value));
    return (DWORD)value.longValue;
}

// Both local times become 100-nanosecond FILETIME ticks. Each tick count is joined from its two
// halves into 64 bits, and the difference is divided by 10,000,000 to give whole seconds,
// truncated. For example, 10:00:00 to 10:01:30.5 is 905,000,000 ticks, which gives 90. A time that
// cannot be converted, or a To that is not after From, gives 0.
DWORD SecondsBetween(const SYSTEMTIME& stFrom, const SYSTEMTIME& stTo)
{
    FILETIME ftFrom, ftTo;
    if (!::SystemTimeToFileTime(&stFrom, &ftFrom) || !::SystemTimeToFileTime(&stTo, &ftTo))
        return 0;
    ULONGLONG nFrom = ((ULONGLONG)ftFrom.dwHighDateTime << 32) | ftFrom.dwLowDateTime;
    ULONGLONG nTo = ((ULONGLONG)ftTo.dwHighDateTime << 32) | ftTo.dwLowDateTime;
    return nTo > nFrom ? (DWORD)((nTo - nFrom) / 10000000ULL) : 0;
}
// One dynamic statistic of Windows 9x under HKEY_DYN_DATA: reading its name under "StartStat"
// starts it, "StatData" gives its value, reading it under "StopStat" stops it.
class CDynamicStatistic
{
public:
    CDynamicStatistic() : m_bRunning(FALSE) {}
    ~CDynamicStatistic() { Stop(); }

    BOOL Start(LPCSTR pszMachine, LPCSTR pszObject, LPCSTR pszStatistic)
    {
        // Stop comes first, so starting a running statistic again stops the old name before the
        // new one is set.
        Stop();
        // A NULL machine becomes an empty string, which QueryValue turns back into NULL, and that
        // connects to the local registry.
        m_strMachine = pszMachine != NULL ? pszMachine : "";
        // With the monitor's default names the value is "Dial-Up Adapter\TotalBytesRecvd".
        m_strValue.Format("%s\\%s", pszObject, pszStatistic);
        // For StartStat only the read itself matters; its data is discarded.
        if (!QueryValue("PerfStats\\StartStat", NULL))
            return FALSE;
        m_bRunning = TRUE;
        return TRUE;
    }
    // Fails and leaves dwValue untouched when the statistic is not started, or when the value is
    // missing or shorter than a DWORD.
    BOOL Read(DWORD& dwValue) { return m_bRunning && QueryValue("PerfStats\\StatData", &dwValue); }
    void Stop()
    {
        // StopStat is read only for a started statistic, so the destructor after a failed Start
        // reads nothing.
        if (m_bRunning)
            QueryValue("PerfStats\\StopStat", NULL);
        m_bRunning = FALSE;
    }

private:
    CString m_strMachine;
    CString m_strValue;
    BOOL m_bRunning;

    // Connects to HKEY_DYN_DATA on every call and closes both keys before returning, so no handle
    // is held between Start, Read and Stop.
    BOOL QueryValue(LPCSTR pszKey, DWORD* pdwValue)
    {
        HKEY hDynData = NULL;
        if (::RegConnectRegistryA(m_strMachine.IsEmpty() ? NULL : (LPCSTR)m_strMachine, HKEY_DYN_DATA,
                                  &hDynData) != ERROR_SUCCESS)
            return FALSE;
        HKEY hKey = NULL;
        BOOL bOk = FALSE;
        if (::RegOpenKeyExA(hDynData, pszKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS)
        {
            BYTE data[64];
            DWORD dwType = 0, cb = sizeof(data);
            LONG nResult = ::RegQueryValueExA(hKey, m_strValue, NULL, &dwType, data, &cb);
            if (pdwValue != NULL)
            {
                // A value read needs success and at least 4 bytes; only the first 4 bytes are
                // copied, whatever the value's type.
                bOk = nResult == ERROR_SUCCESS && cb >= sizeof(DWORD);
                if (bOk)
                    memcpy(pdwValue, data, sizeof(DWORD));
            }
            else
                bOk = nResult == ERROR_SUCCESS || nResult == ERROR_MORE_DATA;
            ::RegCloseKey(hKey);
        }
        ::RegCloseKey(hDynData);
        return bOk;
    }
};

// One reading of a statistic, stopped again at once.
BOOL ReadDynamicStatistic(const CString& strObject, const CString& strStatistic, DWORD& dwValue)
{
    CDynamicStatistic stat;
    // If Start fails, Read is skipped and dwValue keeps what the caller passed. The destructor
    // stops the statistic only if Start worked.
    return stat.Start(NULL, strObject, strStatistic) && stat.Read(dwValue);
}
} // namespace

// Successes are cached by name in a static map. A name that is not found throws with GetLastError
// and is not cached, so it is looked up again on its next call. The first lookup also loads the
// library, which may throw in its own right.
FARPROC CPdhLibrary::GetFunction(LPCSTR pszName)
{
    // Each function is looked up once, on its first call.
    static std::map<std::string, FARPROC> s_functions;
    auto it = s_functions.find(pszName);
    if (it != s_functions.end())
        return it->second;
    FARPROC pfn = ::GetProcAddress(PdhLibrary(), pszName);
    if (pfn == NULL)
        throw new CPdhException((LONG)::GetLastError());
    s_functions[pszName] = pfn;
    return pfn;
}

void CPdhLibrary::Check(LONG nStatus)
{
    if (nStatus != ERROR_SUCCESS)
        throw new CPdhException(nStatus);
}

// The help context is always set to 0.
BOOL CPdhException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    LPSTR pszBuffer = NULL;
    // GetModuleHandleA only finds a library that is already loaded, so PDH's own message table is
    // tried only after some PDH function has been bound; otherwise the system table is used.
    HMODULE hPdh = ::GetModuleHandleA("PDH.DLL");
    DWORD n = 0;
    if (hPdh != NULL)
        n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             hPdh, (DWORD)m_nStatus, 0x800, (LPSTR)&pszBuffer, 0, NULL);
    if (n == 0)
    {
        // The buffer is freed and reset before the fallback, so the second FormatMessageA starts
        // clean.
        if (pszBuffer != NULL)
            ::LocalFree(pszBuffer);
        pszBuffer = NULL;
        n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             NULL, (DWORD)m_nStatus, 0x800, (LPSTR)&pszBuffer, 0, NULL);
    }
    BOOL bText = (n > 0 && pszBuffer != NULL);
    if (bText)
        lstrcpynA(lpszError, pszBuffer, (int)nMaxError);
    else
        lpszError[0] = 0;
    if (pszBuffer != NULL)
        ::LocalFree(pszBuffer);
    return bText;
}

// ---- CRasConnection ----------------------------------------------------------------------------------

CRasConnection::CRasConnection(CRasMonitor* pMonitor, const CRasConnRecord& rec)
    : m_strEntryName(rec.szEntryName), m_strDeviceName(rec.szDeviceName), m_strDeviceType(rec.szDeviceType),
      m_hConnection(rec.hrasconn), m_bConnected(FALSE), m_dwConnectedSeconds(0), m_dwReceived(0), m_dwSent(0),
      m_dwLineSpeed(0), m_dwReceivedAtConnect(0), m_dwSentAtConnect(0), m_pMonitor(pMonitor), m_hQuery(NULL),
      m_hReceived(NULL), m_hSent(NULL)
{
    memset(&m_stConnect, 0, sizeof(m_stConnect));
    memset(&m_stDisconnect, 0, sizeof(m_stDisconnect));
    // PDH counters are opened only on Windows NT when RAS has no per-connection statistics, which
    // is the only case in which UpdateCounters reads them.
    if (m_pMonitor->m_bWindowsNT && !m_pMonitor->Api().HasStatistics())
        OpenCounters();
}

CRasConnection::~CRasConnection()
{
    CloseCounters();
}

// The query handle is stored before any counter is added, so CloseCounters can undo a partial
// setup. Any failure leaves all three handles NULL, and UpdateCounters then skips PDH. The counter
// paths come from the monitor's virtual getters.
void CRasConnection::OpenCounters()
{
    try
    {
        PDH_HQUERY hQuery = NULL;
        CPdhLibrary::Check(CPdhLibrary::Function<PFNOPENQUERY>("PdhOpenQuery")(NULL, 0, &hQuery));
        m_hQuery = hQuery;
        PDH_HCOUNTER hCounter = NULL;
        CPdhLibrary::Check(CPdhLibrary::Function<PFNADDCOUNTER>("PdhAddCounterA")(
            hQuery, m_pMonitor->GetReceivedCounter(), 0, &hCounter));
        m_hReceived = hCounter;
        CPdhLibrary::Check(CPdhLibrary::Function<PFNADDCOUNTER>("PdhAddCounterA")(
            hQuery, m_pMonitor->GetSentCounter(), 0, &hCounter));
        m_hSent = hCounter;
    }
    catch (CPdhException* e)
    {
        e->Delete();
        CloseCounters();
    }
}

// The counters are removed before their query is closed, and the status of each call is ignored. A
// throw while binding a function skips the remaining calls, but the handles are cleared either
// way.
void CRasConnection::CloseCounters()
{
    try
    {
        if (m_hReceived != NULL)
            CPdhLibrary::Function<PFNREMOVE>("PdhRemoveCounter")((PDH_HCOUNTER)m_hReceived);
        if (m_hSent != NULL)
            CPdhLibrary::Function<PFNREMOVE>("PdhRemoveCounter")((PDH_HCOUNTER)m_hSent);
        if (m_hQuery != NULL)
            CPdhLibrary::Function<PFNCLOSE>("PdhCloseQuery")((PDH_HQUERY)m_hQuery);
    }
    catch (CPdhException* e)
    {
        e->Delete();
    }
    m_hReceived = m_hSent = m_hQuery = NULL;
}

// The sources are tried in order: RAS statistics, then HKEY_DYN_DATA on non-NT systems, then PDH
// counters on NT.
void CRasConnection::UpdateCounters(BOOL bStart)
{
    IRasApi& api = m_pMonitor->Api();
    if (api.HasStatistics())
    {
        RAS_STATS stats;
        memset(&stats, 0, sizeof(stats));
        stats.dwSize = 60;
        // RAS statistics belong to this connection, so they need no baseline and bStart makes no
        // difference. The duration is in milliseconds, so 42000 becomes 42 seconds. If the call
        // fails, every field keeps its value.
        if (api.GetConnectionStatistics(m_hConnection, &stats) == 0)
        {
            m_dwReceived = stats.dwBytesRcved;
            m_dwSent = stats.dwBytesXmited;
            m_dwLineSpeed = stats.dwBps;
            m_dwConnectedSeconds = stats.dwConnectDuration / 1000;
        }
        return;
    }
    if (!m_pMonitor->m_bWindowsNT)
    {
        DWORD dwReceived = 0, dwSent = 0;
        // These are system-wide totals, so a baseline taken at connect is subtracted. For example,
        // 5000 at connect and 7500 now give 2500. If either read fails, nothing changes, not even
        // the baseline.
        if (!ReadDynamicStatistic(m_pMonitor->GetStatObject(), m_pMonitor->GetReceivedStat(), dwReceived) ||
            !ReadDynamicStatistic(m_pMonitor->GetStatObject(), m_pMonitor->GetSentStat(), dwSent))
            return;
        if (bStart)
        {
            m_dwReceivedAtConnect = dwReceived;
            m_dwSentAtConnect = dwSent;
        }
        else
        {
            m_dwReceived = dwReceived - m_dwReceivedAtConnect;
            m_dwSent = dwSent - m_dwSentAtConnect;
        }
        return;
    }
    // m_hQuery is NULL when OpenCounters failed or was never called.
    if (m_hQuery == NULL)
        return;
    try
    {
        // The query is collected before the values are read. A throw from any of the three calls
        // leaves the counts and the baselines as they were.
        CPdhLibrary::Check(CPdhLibrary::Function<PFNCOLLECT>("PdhCollectQueryData")((PDH_HQUERY)m_hQuery));
        DWORD dwReceived = ReadCounter(m_hReceived);
        DWORD dwSent = ReadCounter(m_hSent);
        if (bStart)
        {
            m_dwReceivedAtConnect = dwReceived;
            m_dwSentAtConnect = dwSent;
        }
        else
        {
            m_dwReceived = dwReceived - m_dwReceivedAtConnect;
            m_dwSent = dwSent - m_dwSentAtConnect;
        }
    }
    catch (CPdhException* e)
    {
        // The counts stay as they were (0 unless a reading worked before).
        e->Delete();
    }
}

void CRasConnection::OnConnected(const SYSTEMTIME& stNow)
{
    m_stConnect = stNow;
    m_bConnected = TRUE;
    // With RAS statistics this baseline pass also fills the counts and the duration right away.
    UpdateCounters(TRUE);
}

void CRasConnection::OnEnded(const SYSTEMTIME& stNow)
{
    // A record that never connected keeps a zeroed disconnect time and its counts.
    if (!m_bConnected)
        return;
    m_stDisconnect = stNow;
    // The duration worked out from the two local times replaces any duration the RAS statistics
    // gave.
    m_dwConnectedSeconds = SecondsBetween(m_stConnect, m_stDisconnect);
    m_bConnected = FALSE;
}

// ---- CRasMonitor -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRasMonitor, CWnd)

BEGIN_MESSAGE_MAP(CRasMonitor, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

CRasMonitor::CRasMonitor()
    : m_bWindowsNT(FALSE), m_hOwner(NULL), m_nMessage(0), m_nTimer(0), m_bCreated(FALSE)
{
    OSVERSIONINFOA osvi;
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    // If GetVersionExA fails, the system is treated as non-NT.
    m_bWindowsNT = ::GetVersionExA(&osvi) && osvi.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

CRasMonitor::~CRasMonitor()
{
    Stop();
}

BOOL CRasMonitor::Start(CWnd* pOwner, UINT nMessage)
{
    // A second Start keeps the first owner and message and still returns TRUE.
    if (m_bCreated)
        return TRUE;
    m_hOwner = pOwner != NULL ? pOwner->GetSafeHwnd() : NULL;
    m_nMessage = nMessage;
    LPCTSTR pszClass = AfxRegisterWndClass(0);
    // The window is hidden (no WS_VISIBLE) and exists only to receive WM_TIMER.
    if (!CreateEx(0, pszClass, _T("CRasMonitor Notification Window"), 0, 0, 0, 10, 10, NULL, NULL))
        return FALSE;
    m_bCreated = TRUE;
    // If SetTimer fails, m_nTimer stays 0: there is no polling, and RestartTimer will not start
    // the timer either.
    m_nTimer = SetTimer(TIMER_POLL, 1000, NULL);
    return TRUE;
}

BOOL CRasMonitor::Stop()
{
    if (m_bCreated && m_hWnd != NULL)
    {
        // The final poll runs while the owner is still set, so the owner hears NOTIFY_ENDED for
        // each listed record and then a last NOTIFY_POLLED.
        Poll(TRUE);
        if (m_nTimer != 0)
            KillTimer(m_nTimer);
        m_nTimer = 0;
        DestroyWindow();
    }
    m_hOwner = NULL;
    m_nMessage = 0;
    m_bCreated = FALSE;
    // Removes records the final poll could not end, for example when the enumeration failed.
    // Calling Stop twice is harmless.
    DeleteAll();
    return TRUE;
}

void CRasMonitor::RestartTimer()
{
    if (m_bCreated && m_hWnd != NULL && m_nTimer != 0)
        m_nTimer = SetTimer(TIMER_POLL, 1000, NULL);
}

void CRasMonitor::DeleteAll()
{
    for (INT_PTR i = 0; i < m_connections.GetSize(); i++)
        delete (CRasConnection*)m_connections.GetAt(i);
    m_connections.RemoveAll();
}

void CRasMonitor::OnTimer(UINT_PTR)
{
    Poll(FALSE);
}

void CRasMonitor::Notify(WPARAM wParam, LPARAM lParam)
{
    if (m_hOwner != NULL && ::IsWindow(m_hOwner))
        ::SendMessage(m_hOwner, m_nMessage, wParam, lParam);
}

BOOL CRasMonitor::HasConnection() const
{
    for (int i = 0; i < GetCount(); i++)
        if (GetAt(i)->m_bConnected)
            return TRUE;
    return FALSE;
}

// Records are keyed by entry name; the first match is returned.
int CRasMonitor::FindRecord(LPCSTR pszEntryName) const
{
    for (int i = 0; i < GetCount(); i++)
        if (GetAt(i)->m_strEntryName == pszEntryName)
            return i;
    return -1;
}

void CRasMonitor::EndRecord(int nIndex, const SYSTEMTIME& stNow)
{
    CRasConnection* pRecord = GetAt(nIndex);
    pRecord->OnEnded(stNow);
    // Out of the array before the owner hears of it: nothing can reach the record once it is gone.
    m_connections.RemoveAt(nIndex);
    Notify(NOTIFY_ENDED, (LPARAM)pRecord);
    delete pRecord;
}

void CRasMonitor::Poll(BOOL bFinal)
{
    IRasApi& api = Api();
    // The first call offers room for one record. If RAS reports the buffer too small along with a
    // count, an array of exactly that many is allocated and the call is made again. Only the first
    // element's dwSize is set.
    CRasConnRecord one;
    memset(&one, 0, sizeof(one));
    one.dwSize = sizeof(CRasConnRecord);
    CRasConnRecord* pConnections = &one;
    CRasConnRecord* pAllocated = NULL;
    DWORD cb = sizeof(one);
    DWORD nCount = 0;
    DWORD dwResult = api.EnumConnections(pConnections, &cb, &nCount);
    if (dwResult == ERROR_BUFFER_TOO_SMALL && nCount > 0)
    {
        pAllocated = new CRasConnRecord[nCount];
        memset(pAllocated, 0, nCount * sizeof(CRasConnRecord));
        pAllocated[0].dwSize = sizeof(CRasConnRecord);
        pConnections = pAllocated;
        cb = nCount * sizeof(CRasConnRecord);
        dwResult = api.EnumConnections(pConnections, &cb, &nCount);
    }
    // If the enumeration fails, no record changes and no NOTIFY_POLLED is sent.
    if (dwResult != 0)
    {
        delete[] pAllocated;
        return;
    }

    SYSTEMTIME stNow;
    ::GetLocalTime(&stNow);

    // Records are scanned backwards, so the RemoveAt in EndRecord does not shift any index still
    // to be visited. A record whose name is no longer listed is ended.
    for (int i = GetCount() - 1; i >= 0; i--)
    {
        BOOL bListed = FALSE;
        for (DWORD j = 0; j < nCount && !bListed; j++)
            bListed = GetAt(i)->m_strEntryName == pConnections[j].szEntryName;
        if (!bListed)
            EndRecord(i, stNow);
    }

    // Listed connections that share a name share one record, because FindRecord matches by name.
    for (DWORD j = 0; j < nCount; j++)
    {
        const CRasConnRecord& rec = pConnections[j];
        CRasStatusRecord status;
        memset(&status, 0, sizeof(status));
        status.dwSize = sizeof(status);
        BOOL bConnected =
            api.GetConnectStatus(rec.hrasconn, &status) == 0 && status.rasconnstate == RASCS_Connected;
        int nIndex = FindRecord(rec.szEntryName);
        // A new record notifies CONNECTED or DIALLING once. While it keeps dialling, later polls
        // send it no notice.
        if (nIndex < 0)
        {
            CRasConnection* pRecord = new CRasConnection(this, rec);
            m_connections.Add(pRecord);
            nIndex = GetCount() - 1;
            if (bConnected)
            {
                pRecord->OnConnected(stNow);
                Notify(NOTIFY_CONNECTED, (LPARAM)pRecord);
            }
            else
                Notify(NOTIFY_DIALLING, (LPARAM)pRecord);
        }
        else
        {
            CRasConnection* pRecord = GetAt(nIndex);
            // A connection dialled again under its name has a new handle.
            pRecord->m_hConnection = rec.hrasconn;
            // The first connected poll starts the record. Later connected polls refresh its counts
            // silently. A listed record that is not connected changes nothing.
            if (bConnected && !pRecord->m_bConnected)
            {
                pRecord->OnConnected(stNow);
                Notify(NOTIFY_CONNECTED, (LPARAM)pRecord);
            }
            else if (bConnected)
                pRecord->UpdateCounters(FALSE);
        }
        if (bFinal)
        {
            // FindRecord is searched again because EndRecord removes the record, shifting the
            // indices. A second entry with the same name finds nothing and ends nothing.
            nIndex = FindRecord(rec.szEntryName);
            if (nIndex >= 0)
                EndRecord(nIndex, stNow);
        }
    }
    delete[] pAllocated;
    Notify(NOTIFY_POLLED, (LPARAM)&m_connections);
}
