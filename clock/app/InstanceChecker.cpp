// CInstanceChecker: a named mutex marks a running copy; a named 4-byte mapping carries its window.
#include "InstanceChecker.h"

namespace
{
// A copy that holds the mutex publishes its window within moments of making it; the wait only has
// to outlast a slow start, and is bounded so that a copy stuck before it shows its window (a
// message box of its start-up) does not keep this one waiting for good.
const DWORD kStartingWaitMs = 20000;
const DWORD kPollMs = 50;
} // namespace

CInstanceChecker::CInstanceChecker(LPCTSTR lpszName)
    : m_dataLock(FALSE, NULL), m_hInstanceMutex(NULL), m_pActiveLock(NULL), m_strName(lpszName),
      m_hPublished(NULL), m_bMutexExisted(FALSE), m_dwStartingWait(kStartingWaitMs)
{
    m_hInstanceMutex = ::CreateMutex(NULL, FALSE, m_strName);
    m_bMutexExisted = m_hInstanceMutex != NULL && ::GetLastError() == ERROR_ALREADY_EXISTS;
}

CInstanceChecker::~CInstanceChecker()
{
    ReleaseLock();
    if (m_hPublished != NULL)
        ::CloseHandle(m_hPublished);
    if (m_hInstanceMutex != NULL)
        ::CloseHandle(m_hInstanceMutex);
}

CString CInstanceChecker::GetMappingName() const
{
    return CString(_T("CInstanceChecker_MMF_")) + m_strName;
}

HWND CInstanceChecker::GetWindowToPublish() const
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != NULL ? pMain->GetSafeHwnd() : NULL;
}

BOOL CInstanceChecker::IsPublished() const
{
    HANDLE hMapping = ::OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, GetMappingName());
    if (hMapping == NULL)
        return FALSE;
    ::CloseHandle(hMapping);
    return TRUE;
}

BOOL CInstanceChecker::IsMutexHeldElsewhere()
{
    // Our own handle would keep the mutex alive: it is let go, and the mutex looked for by name.
    if (m_hInstanceMutex != NULL)
        ::CloseHandle(m_hInstanceMutex);
    m_hInstanceMutex = ::OpenMutex(SYNCHRONIZE, FALSE, m_strName);
    if (m_hInstanceMutex != NULL)
        return TRUE;
    // Gone: made again, unless yet another copy made it in between.
    m_hInstanceMutex = ::CreateMutex(NULL, FALSE, m_strName);
    return m_hInstanceMutex != NULL && ::GetLastError() == ERROR_ALREADY_EXISTS;
}

BOOL CInstanceChecker::IsOtherInstanceRunning()
{
    if (IsPublished())
        return TRUE;
    if (!m_bMutexExisted)
        return FALSE;
    // Another copy is starting and has no window to publish yet: run beside it, and the two would
    // show two clocks, fire every alarm twice and overwrite each other's files.
    DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        if (IsPublished())
            return TRUE;
        if (!IsMutexHeldElsewhere())
        {
            m_bMutexExisted = FALSE;
            return FALSE;
        }
        if (::GetTickCount() - dwStart >= m_dwStartingWait)
            return TRUE;
        ::Sleep(kPollMs);
    }
}

HWND CInstanceChecker::ActivateOtherInstance()
{
    HANDLE hMapping = ::OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, GetMappingName());
    if (hMapping == NULL)
        return NULL;
    DWORD* pData = (DWORD*)::MapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(DWORD));
    if (pData == NULL)
    {
        ::CloseHandle(hMapping);
        ReleaseLock();
        return NULL;
    }

    ReleaseLock();
    m_pActiveLock = new CSingleLock(&m_dataLock, TRUE);
    HWND hWnd = (HWND)(UINT_PTR)*pData;
    if (hWnd != NULL)
    {
        if (::IsIconic(hWnd))
            ::ShowWindow(hWnd, SW_RESTORE);
        ::SetForegroundWindow(::GetLastActivePopup(hWnd));
    }
    ::UnmapViewOfFile(pData);
    ::CloseHandle(hMapping);
    ReleaseLock();
    return hWnd;
}

BOOL CInstanceChecker::PublishWindow()
{
    if (m_hPublished == NULL)
    {
        m_hPublished = ::CreateFileMapping(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, sizeof(DWORD),
                                           GetMappingName());
        if (m_hPublished == NULL)
            return FALSE;
    }
    DWORD* pData = (DWORD*)::MapViewOfFile(m_hPublished, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(DWORD));
    if (pData == NULL)
        return FALSE;
    {
        CSingleLock lock(&m_dataLock, TRUE);
        *pData = (DWORD)(UINT_PTR)GetWindowToPublish();
    }
    ::UnmapViewOfFile(pData);
    return TRUE;
}

void CInstanceChecker::ReleaseLock()
{
    if (m_pActiveLock != NULL)
    {
        m_pActiveLock->Unlock();
        delete m_pActiveLock;
        m_pActiveLock = NULL;
    }
}
