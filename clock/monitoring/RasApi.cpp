// The Remote Access entry points: the real library and the scripted stand-in.
#include "RasApi.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// The platform's record takes the build's size: the handle is a pointer-sized word.
static_assert(sizeof(CRasConnRecord) == (sizeof(void*) == 8 ? 424 : 412), "the first form of RASCONN");
// Padding decides these sizes. The status record holds 158 bytes of fields and is padded to 160
// for DWORD alignment. The connection record holds 411 bytes on 32 bits, padded to 412; on 64 bits
// it gains 4 bytes before the 8-byte handle, giving 419, padded to 424.
static_assert(sizeof(CRasStatusRecord) == 160, "the first form of RASCONNSTATUS");

template <typename T> T EntryPoint(HMODULE hModule, LPCSTR pszName)
{
    // Returns null when the module does not export the name. Both casts stay between
    // function-pointer types.
    return reinterpret_cast<T>(reinterpret_cast<void (*)()>(::GetProcAddress(hModule, pszName)));
}
} // namespace

// ---- CRealRasApi -------------------------------------------------------------------------------------

CRealRasApi::CRealRasApi()
    : m_bWindowsNT(FALSE), m_hRasMan(NULL), m_hLibrary(NULL), m_pfnEnum(NULL), m_pfnStatus(NULL),
      m_pfnStats(NULL)
{
    OSVERSIONINFOA osvi;
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    // The RasMan check in Bind applies only on NT, where the service exists.
    m_bWindowsNT = ::GetVersionExA(&osvi) && osvi.dwPlatformId == VER_PLATFORM_WIN32_NT;
    if (m_bWindowsNT)
    {
        // Asks for enumerate and query rights only. The manager handle is closed at once and the
        // service handle is kept for Bind; if either open fails, m_hRasMan stays NULL and Bind
        // skips the service check.
        SC_HANDLE hManager = ::OpenSCManagerA(NULL, NULL, SC_MANAGER_ENUMERATE_SERVICE);
        if (hManager != NULL)
        {
            m_hRasMan = ::OpenServiceA(hManager, "RasMan", SERVICE_QUERY_STATUS);
            ::CloseServiceHandle(hManager);
        }
    }
}

CRealRasApi::~CRealRasApi()
{
    if (m_hRasMan != NULL)
        ::CloseServiceHandle(m_hRasMan);
    if (m_hLibrary != NULL)
        ::FreeLibrary(m_hLibrary);
}

BOOL CRealRasApi::Bind()
{
    // Once bound, the library stays loaded until destruction, and the service is not asked again.
    if (m_hLibrary != NULL)
        return TRUE;
    // Where the service cannot be asked, the library is tried all the same.
    if (m_bWindowsNT && m_hRasMan != NULL)
    {
        SERVICE_STATUS status;
        // A failed query counts like a stopped service: no library now, and the next call asks
        // again.
        if (!::QueryServiceStatus(m_hRasMan, &status) || status.dwCurrentState != SERVICE_RUNNING)
            return FALSE;
    }
    HMODULE hLibrary = ::LoadLibraryA("RASAPI32.DLL");
    if (hLibrary == NULL)
        return FALSE;
    m_pfnEnum = EntryPoint<PFNENUM>(hLibrary, "RasEnumConnectionsA");
    m_pfnStatus = EntryPoint<PFNSTATUS>(hLibrary, "RasGetConnectStatusA");
    // Statistics are optional, so their absence does not fail the bind.
    m_pfnStats = EntryPoint<PFNSTATS>(hLibrary, "RasGetConnectionStatistics");
    if (m_pfnEnum == NULL || m_pfnStatus == NULL)
    {
        ::FreeLibrary(hLibrary);
        // All three pointers are cleared so that HasStatistics sees nothing left over from a
        // module that was just freed.
        m_pfnEnum = NULL;
        m_pfnStatus = NULL;
        m_pfnStats = NULL;
        return FALSE;
    }
    m_hLibrary = hLibrary;
    return TRUE;
}

DWORD CRealRasApi::EnumConnections(CRasConnRecord* pConnections, DWORD* pcb, DWORD* pcConnections)
{
    // With no library, the call reports zero connections and succeeds; *pcb is left as it was.
    if (!Bind())
    {
        *pcConnections = 0;
        return 0;
    }
    return m_pfnEnum(pConnections, pcb, pcConnections);
}

DWORD CRealRasApi::GetConnectStatus(HRASCONN hConn, CRasStatusRecord* pStatus)
{
    if (!Bind())
    {
        // With no library, the connection is reported as disconnected and the call succeeds.
        pStatus->rasconnstate = RASCS_Disconnected;
        return 0;
    }
    return m_pfnStatus(hConn, pStatus);
}

BOOL CRealRasApi::HasStatistics()
{
    return Bind() && m_pfnStats != NULL;
}

DWORD CRealRasApi::GetConnectionStatistics(HRASCONN hConn, RAS_STATS* pStats)
{
    // Fails with ERROR_INVALID_FUNCTION both when the library is unbound and when the statistics
    // entry point is missing.
    if (!HasStatistics())
        return ERROR_INVALID_FUNCTION;
    return m_pfnStats(hConn, pStats);
}

// ---- CScriptedRasApi ---------------------------------------------------------------------------------

namespace
{
struct CScriptLine
{
    // 257 bytes match szEntryName; the %256s below leaves room for the terminator.
    char szName[257];
    BOOL bConnected;
    DWORD dwReceived, dwSent, dwBps, dwSeconds;
};

// The script's lines; at most nMax are kept, the count of all is the result.
DWORD ReadScript(CScriptLine* pLines, DWORD nMax)
{
    char szPath[MAX_PATH];
    DWORD n = ::GetEnvironmentVariableA("VELMORA_RAS_SCRIPT", szPath, sizeof(szPath));
    // A return of the buffer size or more means the path did not fit; that is treated as having no
    // script.
    if (n == 0 || n >= sizeof(szPath))
        return 0;
    FILE* pFile = fopen(szPath, "r");
    if (pFile == NULL)
        return 0;
    DWORD nCount = 0;
    char szLine[512];
    while (fgets(szLine, sizeof(szLine), pFile) != NULL)
    {
        CScriptLine line;
        memset(&line, 0, sizeof(line));
        char szState[32] = "";
        unsigned long v[4] = {0, 0, 0, 0};
        int nFields =
            sscanf(szLine, "%256s %31s %lu %lu %lu %lu", line.szName, szState, &v[0], &v[1], &v[2], &v[3]);
        // Lines with fewer than two fields, such as blank ones, are not counted, so they take no
        // handle number.
        if (nFields < 2)
            continue;
        // Any state word other than "connected" counts as dialling.
        line.bConnected = strcmp(szState, "connected") == 0;
        line.dwReceived = v[0];
        line.dwSent = v[1];
        line.dwBps = v[2];
        line.dwSeconds = v[3];
        // Lines beyond nMax are still counted, so the result can exceed the number of lines kept.
        if (nCount < nMax)
            pLines[nCount] = line;
        nCount++;
    }
    fclose(pFile);
    return nCount;
}

const DWORD kMaxScripted = 16;

// Handles are the line number plus one: a connection keeps its handle while its line stays.
BOOL FindScripted(HRASCONN hConn, CScriptLine& line)
{
    CScriptLine lines[kMaxScripted];
    DWORD nCount = ReadScript(lines, kMaxScripted);
    // The file is read again on every lookup. Handle 3, for example, returns lines[2], and lines
    // after the sixteenth can never be found.
    DWORD nIndex = (DWORD)(ULONG_PTR)hConn;
    if (nIndex == 0 || nIndex > nCount || nIndex > kMaxScripted)
        return FALSE;
    line = lines[nIndex - 1];
    return TRUE;
}
} // namespace

DWORD CScriptedRasApi::EnumConnections(CRasConnRecord* pConnections, DWORD* pcb, DWORD* pcConnections)
{
    CScriptLine lines[kMaxScripted];
    DWORD nCount = ReadScript(lines, kMaxScripted);
    // At most 16 connections are reported, even when the script has more lines.
    if (nCount > kMaxScripted)
        nCount = kMaxScripted;
    // The first record's dwSize must equal the size of the first-form record, as callers of the
    // real library set it.
    if (pConnections == NULL || pConnections->dwSize != sizeof(CRasConnRecord))
        return ERROR_INVALID_SIZE;
    // Three lines need 3 × 412 = 1236 bytes on 32 bits. When the buffer is short, the call reports
    // that size and the count so the caller can retry.
    DWORD cbNeeded = nCount * sizeof(CRasConnRecord);
    if (*pcb < cbNeeded)
    {
        *pcb = cbNeeded;
        *pcConnections = nCount;
        return ERROR_BUFFER_TOO_SMALL;
    }
    for (DWORD i = 0; i < nCount; i++)
    {
        CRasConnRecord& rec = pConnections[i];
        memset(&rec, 0, sizeof(rec));
        rec.dwSize = sizeof(CRasConnRecord);
        // Handle i + 1 is the form that FindScripted decodes.
        rec.hrasconn = (HRASCONN)(ULONG_PTR)(i + 1);
        lstrcpynA(rec.szEntryName, lines[i].szName, sizeof(rec.szEntryName));
        lstrcpynA(rec.szDeviceType, "modem", sizeof(rec.szDeviceType));
        lstrcpynA(rec.szDeviceName, "Scripted Modem", sizeof(rec.szDeviceName));
    }
    *pcConnections = nCount;
    return 0;
}

DWORD CScriptedRasApi::GetConnectStatus(HRASCONN hConn, CRasStatusRecord* pStatus)
{
    CScriptLine line;
    if (!FindScripted(hConn, line))
        return ERROR_INVALID_HANDLE;
    // A line that is not connected reports RASCS_OpenPort, a state before connection.
    pStatus->rasconnstate = line.bConnected ? RASCS_Connected : RASCS_OpenPort;
    pStatus->dwError = 0;
    return 0;
}

DWORD CScriptedRasApi::GetConnectionStatistics(HRASCONN hConn, RAS_STATS* pStats)
{
    CScriptLine line;
    if (!FindScripted(hConn, line))
        return ERROR_INVALID_HANDLE;
    pStats->dwBytesRcved = line.dwReceived;
    pStats->dwBytesXmited = line.dwSent;
    pStats->dwBps = line.dwBps;
    // Seconds become milliseconds; 90 in the script gives 90000.
    pStats->dwConnectDuration = line.dwSeconds * 1000;
    return 0;
}

// ---- The entry points in force -----------------------------------------------------------------------

namespace
{
IRasApi* g_pRasApi = NULL;
}

IRasApi& GetRasApi()
{
    if (g_pRasApi != NULL)
        return *g_pRasApi;
    // Four bytes are enough: a value that does not fit still returns a nonzero size, so the call
    // only tests whether the variable is set and non-empty.
    char szPath[4];
    if (::GetEnvironmentVariableA("VELMORA_RAS_SCRIPT", szPath, sizeof(szPath)) > 0)
    {
        static CScriptedRasApi scripted;
        return scripted;
    }
    // The constructor's version and service checks run only once, on the first call that picks the
    // real library.
    static CRealRasApi real;
    return real;
}

void SetRasApi(IRasApi* pApi)
{
    g_pRasApi = pApi;
}
