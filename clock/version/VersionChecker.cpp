// CVersionChecker: the download through WinInet and the reading of the version-information file.
#include "VersionChecker.h"

#include <iphlpapi.h>
#include <string.h>

#include <vector>

#include "CvXml.h"

namespace
{
// Set as m_strError by the constructor when WinInet or a required function is missing. Check
// clears it and reports its own text instead.
const char kNoWinInet[] =
    "Cannot load WinInet dynamic link library!  Please ensure that IE 4.0 or greater is installed!";

// Each navigation gives a node object of its own; this deletes it when the step is done.
class CNode
{
public:
    // Takes ownership of one node. The copy operations are deleted so that no two CNode objects
    // delete the same node.
    explicit CNode(CvXml* p) : m_p(p) {}
    ~CNode() { delete m_p; }
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;
    CvXml* operator->() const { return m_p; }
    CvXml* Get() const { return m_p; }

private:
    CvXml* m_p;
};

// An empty string for a null node or unreadable content, so callers need no separate check.
CString ContentOf(CvXml* pNode)
{
    CvString s;
    if (pNode == NULL || !pNode->GetContent(s))
        return CString();
    return CString(s.GetString());
}

// Same rule as ContentOf, for the tag name.
CString TagOf(CvXml* pNode)
{
    CvString s;
    if (pNode == NULL || !pNode->GetTag(s))
        return CString();
    return CString(s.GetString());
}

// A release or beta element: its first child's content is the version, the next child's the
// second text (the version again when there is none).
void ReadVersionElement(CvXml* pElement, CString& strVersion, CString& strSecond)
{
    // Cleared first, so an element without children leaves both strings empty.
    strVersion.Empty();
    strSecond.Empty();
    CNode child(pElement->FirstChild());
    if (child.Get() == NULL)
        return;
    strVersion = ContentOf(child.Get());
    // NextSibling is tested for success and the same node object is then read as the next child.
    // With only one child, the version is used for both strings.
    if (child->NextSibling())
        strSecond = ContentOf(child.Get());
    else
        strSecond = strVersion;
}

// The system's text for an error code, or an empty string when FormatMessageA finds none or it
// does not fit the 512-char buffer.
CString SystemMessage(DWORD dwError)
{
    char szText[512];
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, dwError,
                               0x400, szText, sizeof(szText), NULL);
    return n > 0 ? CString(szText) : CString();
}

} // namespace

CVersionChecker::CVersionChecker()
    : m_bNewerRelease(FALSE), m_bNewerBeta(FALSE), m_hWinInet(NULL), m_bUnusable(FALSE), m_hSession(NULL),
      m_pfnGetConnectedState(NULL), m_pfnAutodial(NULL), m_pfnOpen(NULL), m_pfnCloseHandle(NULL),
      m_pfnOpenUrl(NULL), m_pfnReadFile(NULL), m_pfnHangup(NULL), m_pfnQueryInfo(NULL), m_pfnCombineUrl(NULL),
      m_bAborted(FALSE)
{
    ::InitializeCriticalSection(&m_csAbort);
    m_szTempPath[0] = '\0';
    // Loaded at run time, so construction still succeeds where the library is absent; each pointer
    // stays NULL when its function is not found.
    m_hWinInet = ::LoadLibraryA("WinInet.Dll");
    if (m_hWinInet != NULL)
    {
        m_pfnGetConnectedState = reinterpret_cast<PFN_GETCONNECTEDSTATE>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hWinInet, "InternetGetConnectedState")));
        m_pfnAutodial = reinterpret_cast<PFN_AUTODIAL>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hWinInet, "InternetAutodial")));
        m_pfnOpen = reinterpret_cast<PFN_OPENA>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hWinInet, "InternetOpenA")));
        m_pfnCloseHandle = reinterpret_cast<PFN_CLOSEHANDLE>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hWinInet, "InternetCloseHandle")));
        m_pfnOpenUrl = reinterpret_cast<PFN_OPENURLA>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hWinInet, "InternetOpenUrlA")));
        m_pfnReadFile = reinterpret_cast<PFN_READFILE>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hWinInet, "InternetReadFile")));
        m_pfnHangup = reinterpret_cast<PFN_HANGUP>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hWinInet, "InternetAutodialHangup")));
        // Only for counting redirections; without them the system follows as it will.
        m_pfnQueryInfo = reinterpret_cast<PFN_QUERYINFOA>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hWinInet, "HttpQueryInfoA")));
        m_pfnCombineUrl = reinterpret_cast<PFN_COMBINEURLA>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hWinInet, "InternetCombineUrlA")));
    }
    // The two optional redirection functions are left out of this test. Any other missing function
    // makes the checker unusable for its whole life.
    if (m_hWinInet == NULL || m_pfnGetConnectedState == NULL || m_pfnAutodial == NULL || m_pfnOpen == NULL ||
        m_pfnCloseHandle == NULL || m_pfnOpenUrl == NULL || m_pfnReadFile == NULL || m_pfnHangup == NULL)
    {
        m_bUnusable = TRUE;
        m_strError = kNoWinInet;
    }
}

CVersionChecker::~CVersionChecker()
{
    // The session is closed before FreeLibrary, because closing it calls into the library.
    CloseSession();
    if (m_hWinInet != NULL)
        ::FreeLibrary(m_hWinInet);
    ::DeleteCriticalSection(&m_csAbort);
}

// The interlocked write and the critical section let this run while Download works on another
// thread. The flag stops Download's read loop at its next chunk. The file is deleted at once,
// which FILE_SHARE_DELETE on Download's handle allows. The lock keeps the path from being replaced
// between the test and DeleteFileA.
void CVersionChecker::Abort()
{
    ::EnterCriticalSection(&m_csAbort);
    ::InterlockedExchange(&m_bAborted, TRUE);
    if (m_szTempPath[0] != '\0')
        ::DeleteFileA(m_szTempPath);
    ::LeaveCriticalSection(&m_csAbort);
}

// Deletes the temporary file if there is one and forgets its path, under the same lock as Abort.
void CVersionChecker::ForgetTempFile()
{
    ::EnterCriticalSection(&m_csAbort);
    if (m_szTempPath[0] != '\0')
        ::DeleteFileA(m_szTempPath);
    m_szTempPath[0] = '\0';
    ::LeaveCriticalSection(&m_csAbort);
    m_strTempFile.Empty();
}

// Returns an open handle for the URL, or NULL with m_strError set. Without HttpQueryInfoA or
// InternetCombineUrlA, WinInet is left to follow redirections itself.
HINTERNET CVersionChecker::OpenFollowing(LPCTSTR lpszUrl)
{
    const DWORD dwFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
    if (m_pfnQueryInfo == NULL || m_pfnCombineUrl == NULL)
    {
        HINTERNET hUrl = m_pfnOpenUrl(m_hSession, lpszUrl, NULL, 0, dwFlags, 0);
        if (hUrl == NULL)
            m_strError = _T("Cannot connect to file version URL");
        return hUrl;
    }
    // WinInet follows a redirection loop without end, so the redirections are followed here.
    CString strUrl = lpszUrl;
    // Counts the redirections taken so far. When the answer after MAX_REDIRECTS redirections is
    // itself a redirection, the open fails.
    for (int nRedirects = 0;; nRedirects++)
    {
        HINTERNET hUrl =
            m_pfnOpenUrl(m_hSession, strUrl, NULL, 0, dwFlags | INTERNET_FLAG_NO_AUTO_REDIRECT, 0);
        if (hUrl == NULL)
        {
            m_strError = _T("Cannot connect to file version URL");
            return NULL;
        }
        DWORD dwStatus = 0;
        DWORD dwSize = sizeof(dwStatus);
        // Fails for non-HTTP addresses, whose handle is returned as it is.
        if (!m_pfnQueryInfo(hUrl, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatus, &dwSize, NULL))
            return hUrl; // not an HTTP address
        // 301, 302, 303, 307 and 308 are followed; 308 has no named constant here.
        BOOL bRedirect = dwStatus == HTTP_STATUS_MOVED || dwStatus == HTTP_STATUS_REDIRECT ||
                         dwStatus == HTTP_STATUS_REDIRECT_METHOD ||
                         dwStatus == HTTP_STATUS_REDIRECT_KEEP_VERB || dwStatus == 308;
        if (!bRedirect)
            return hUrl; // whatever the server sent is read as the file
        char szLocation[2048];
        // One byte less than the buffer, leaving room for the terminator written below.
        DWORD dwLength = sizeof(szLocation) - 1;
        if (!m_pfnQueryInfo(hUrl, HTTP_QUERY_LOCATION, szLocation, &dwLength, NULL))
            return hUrl; // nowhere to go: the answer itself is what was sent
        // Clamped so that a reported length at or over the buffer size still puts the terminator
        // inside the buffer.
        szLocation[dwLength < sizeof(szLocation) ? dwLength : sizeof(szLocation) - 1] = '\0';
        char szNext[2048];
        DWORD dwNext = sizeof(szNext);
        // Resolves a relative Location against the current URL. If combining fails, the
        // redirection answer is returned and read as the file.
        if (!m_pfnCombineUrl(strUrl, szLocation, szNext, &dwNext, 0))
            return hUrl;
        // Closed before the limit test, so neither way out leaves this handle open.
        m_pfnCloseHandle(hUrl);
        if (nRedirects >= MAX_REDIRECTS)
        {
            // As when the system gives up on a redirection itself: the address could not be opened.
            m_strError = _T("Cannot connect to file version URL");
            return NULL;
        }
        strUrl = szNext;
    }
}

// The handle is zeroed, so a second call does nothing.
void CVersionChecker::CloseSession()
{
    if (m_hSession != NULL && m_pfnCloseHandle != NULL)
        m_pfnCloseHandle(m_hSession);
    m_hSession = NULL;
}

// A byte-by-byte strcmp, not a numeric comparison: own "2.4" against "2.5" counts as newer. An
// empty other version is never newer. The casts to LPCSTR need an ANSI CString.
BOOL CVersionChecker::IsNewer(const CString& strOwn, const CString& strOther)
{
    return !strOther.IsEmpty() && strcmp((LPCSTR)strOwn, (LPCSTR)strOther) < 0;
}

BOOL CVersionChecker::Check(LPCTSTR lpszBaseUrl, LPCTSTR lpszProduct, LPCTSTR lpszTempFolder,
                            LPCTSTR lpszFileName, LPCTSTR lpszOwnVersion)
{
    // Each call starts with no error and the abort flag cleared, so an Abort made before the call
    // does not stop it.
    m_strError.Empty();
    m_strOwnVersion = lpszOwnVersion;
    ::InterlockedExchange(&m_bAborted, FALSE);
    if (m_bUnusable)
    {
        m_strError = _T("IE 4.0 or greater has to be installed to use auto-upgrading!");
        return FALSE;
    }
    DWORD dwState = 0;
    // Dialing is asked for only when the system reports no connection. If both calls fail, no
    // session is opened.
    if (!m_pfnGetConnectedState(&dwState, 0) && !m_pfnAutodial(0, NULL))
    {
        m_strError = _T("Cannot check for new version, not online.");
        return FALSE;
    }
    // A session per check: nothing of WinInet stays open between the hourly checks.
    CloseSession();
    // Uses the system's preconfigured proxy settings, with the product name as the agent string.
    m_hSession = m_pfnOpen(lpszProduct, INTERNET_OPEN_TYPE_PRECONFIG, NULL, NULL, 0);
    if (m_hSession == NULL)
    {
        m_strError = _T("Cannot connect to the Internet!");
        return FALSE;
    }
    // The file is fetched from the base URL, "/", and the file name.
    CString strUrl = lpszBaseUrl;
    strUrl += _T("/");
    strUrl += lpszFileName;
    BOOL bOk = Download(strUrl, lpszTempFolder);
    // Closed before parsing, since only the file on disk is read.
    CloseSession();
    if (bOk)
        bOk = ReadVersionFile(m_strTempFile, lpszProduct);
    // The temporary file is deleted whether the check succeeded or not; the results stay in the
    // members.
    ForgetTempFile();
    return bOk;
}

BOOL CVersionChecker::Download(LPCTSTR lpszUrl, LPCTSTR lpszTempFolder)
{
    // Every path out of Download closes hUrl.
    HINTERNET hUrl = OpenFollowing(lpszUrl);
    if (hUrl == NULL)
        return FALSE;
    char szTemp[MAX_PATH];
    HANDLE hFile = INVALID_HANDLE_VALUE;
    m_strTempFile.Empty();
    // With 0 as the unique number, GetTempFileNameA creates an empty file. Its path is recorded at
    // once so Abort and ForgetTempFile can delete it.
    if (::GetTempFileNameA(lpszTempFolder, "msp", 0, szTemp) != 0)
    {
        m_strTempFile = szTemp;
        ::EnterCriticalSection(&m_csAbort);
        lstrcpynA(m_szTempPath, szTemp, MAX_PATH);
        // Shared for deleting: Abort removes the file while this handle is still open.
        if (!m_bAborted)
            hFile = ::CreateFileA(szTemp, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, NULL,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        ::LeaveCriticalSection(&m_csAbort);
    }
    // Also reached when Abort came before CreateFileA, with the same error text.
    if (hFile == INVALID_HANDLE_VALUE)
    {
        m_pfnCloseHandle(hUrl);
        ForgetTempFile(); // GetTempFileName made it
        m_strError = _T("Cannot create a temporary file.");
        return FALSE;
    }
    BOOL bOk = TRUE;
    DWORD dwTotal = 0;
    for (;;)
    {
        char buf[1024];
        DWORD dwRead = 0;
        if (!m_pfnReadFile(hUrl, buf, sizeof(buf), &dwRead))
        {
            m_strError = SystemMessage(::GetLastError());
            bOk = FALSE;
            break;
        }
        // A successful read of zero bytes marks the end of the data.
        if (dwRead == 0)
            break;
        // Tested only after a read returns data, so an abort is seen at the next chunk, and that
        // chunk is not written.
        if (m_bAborted)
        {
            m_strError = _T("The version check was stopped.");
            bOk = FALSE;
            break;
        }
        dwTotal += dwRead;
        // The running total is tested before writing, so a file over MAX_DOWNLOAD bytes fails
        // before its last chunk is written.
        if (dwTotal > MAX_DOWNLOAD)
        {
            m_strError = _T("The version information file is too large.");
            bOk = FALSE;
            break;
        }
        DWORD dwWritten = 0;
        if (!::WriteFile(hFile, buf, dwRead, &dwWritten, NULL) || dwWritten != dwRead)
        {
            m_strError = SystemMessage(::GetLastError());
            bOk = FALSE;
            break;
        }
    }
    ::CloseHandle(hFile);
    m_pfnCloseHandle(hUrl);
    // On failure the partial file is deleted; on success m_strTempFile names the complete file.
    if (!bOk)
        ForgetTempFile();
    return bOk;
}

// Reads the root element, then its first child, whose children must be the product name, the
// release element and the beta element, in that order. All results are cleared first, so a failed
// read leaves none of the earlier values.
BOOL CVersionChecker::ReadVersionFile(LPCTSTR lpszPath, LPCTSTR lpszProduct)
{
    m_strError.Empty();
    m_strRelease.Empty();
    m_strRelease2.Empty();
    m_strBeta.Empty();
    m_strBeta2.Empty();
    m_bNewerRelease = FALSE;
    m_bNewerBeta = FALSE;

    CvXml doc;
    if (!doc.LoadXmlFile(lpszPath))
    {
        m_strError = _T("Cannot load VersionInfo XML document");
        return FALSE;
    }
    CNode root(doc.GetRoot());
    if (root.Get() == NULL || TagOf(root.Get()) != _T("Quendra_Version_Info"))
    {
        m_strError = _T("XML Document root is incorrect");
        return FALSE;
    }
    CNode info(root->FirstChild());
    if (info.Get() == NULL)
    {
        m_strError = _T("Xml Document structure is invalid");
        return FALSE;
    }
    CNode item(info->FirstChild());
    if (item.Get() == NULL)
    {
        m_strError = _T("Cannot find Product Name node");
        return FALSE;
    }
    CString strName = ContentOf(item.Get());
    // Compared case-sensitively; the error text ends with the name that was found.
    if (strName != lpszProduct)
    {
        m_strError = _T("Product Name refers to different application - ");
        m_strError += strName;
        return FALSE;
    }
    // Moves item onto the release element.
    if (!item->NextSibling())
    {
        m_strError = _T("Unable to find release version information");
        return FALSE;
    }
    ReadVersionElement(item.Get(), m_strRelease, m_strRelease2);
    // Then onto the beta element.
    if (!item->NextSibling())
    {
        m_strError = _T("Unable to find beta version information");
        return FALSE;
    }
    ReadVersionElement(item.Get(), m_strBeta, m_strBeta2);
    // Both are compared with the own version passed to Check.
    m_bNewerRelease = IsNewer(m_strOwnVersion, m_strRelease);
    m_bNewerBeta = IsNewer(m_strOwnVersion, m_strBeta);
    return TRUE;
}

// Adds a line for a newer release and, when bWithBeta is set, one for a newer beta, each as label,
// space, version and newline. For example, strNewRelease "New release:" with release "2.5" gives
// "New release: 2.5\n". With neither, strNoNewer alone is returned; bFound tells which case it
// was.
CString ComposeVersionReport(const CVersionChecker& checker, BOOL bWithBeta, const CString& strNoNewer,
                             const CString& strNewRelease, const CString& strNewBeta, BOOL& bFound)
{
    CString strText;
    bFound = FALSE;
    if (checker.m_bNewerRelease)
    {
        strText += strNewRelease + _T(" ") + checker.m_strRelease + _T("\n");
        bFound = TRUE;
    }
    if (checker.m_bNewerBeta && bWithBeta)
    {
        strText += strNewBeta + _T(" ") + checker.m_strBeta + _T("\n");
        bFound = TRUE;
    }
    if (!bFound)
        strText = strNoNewer;
    return strText;
}

// COleDateTime::m_dt counts days as a double, so fractions count. With nDays 7, a check 6.5 days
// ago is not due and one 7 days ago is. Zero or negative nDays turns the automatic check off.
BOOL IsAutoVersionCheckDue(int nDays, const COleDateTime& dtLast, const COleDateTime& dtNow)
{
    if (nDays <= 0)
        return FALSE;
    return dtNow.m_dt - dtLast.m_dt >= (double)nDays;
}

CString GetVersionBaseUrl()
{
    char szUrl[1024];
    // GetEnvironmentVariableA returns the length without the terminator when the value fits, or
    // the size needed when it does not, so n below the buffer size means the whole value was
    // copied. An unset or too-long variable gives the built-in address.
    DWORD n = ::GetEnvironmentVariableA("VELMORA_VERSION_URL", szUrl, sizeof(szUrl));
    if (n > 0 && n < sizeof(szUrl))
        return CString(szUrl);
    return CString(_T("http://www.quendralabs.com/versions"));
}

BOOL HasDefaultNetworkRoute()
{
    char szRoute[8];
    // Same length rule. When set, the variable alone decides: a value starting with '1' means a
    // route, and any other value means none.
    DWORD n = ::GetEnvironmentVariableA("VELMORA_ROUTE", szRoute, sizeof(szRoute));
    if (n > 0 && n < sizeof(szRoute))
        return szRoute[0] == '1';
    ULONG uSize = 0;
    // The first call, with a NULL buffer, only reports the size needed; any other result means
    // there is no table to read.
    if (::GetIpForwardTable(NULL, &uSize, TRUE) != ERROR_INSUFFICIENT_BUFFER || uSize == 0)
        return FALSE;
    std::vector<BYTE> buf(uSize);
    PMIB_IPFORWARDTABLE pTable = (PMIB_IPFORWARDTABLE)&buf[0];
    if (::GetIpForwardTable(pTable, &uSize, TRUE) != NO_ERROR)
        return FALSE;
    for (DWORD i = 0; i < pTable->dwNumEntries; i++)
        if (pTable->table[i].dwForwardDest == 0)
            return TRUE;
    return FALSE;
}
