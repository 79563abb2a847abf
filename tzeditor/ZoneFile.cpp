#include "ZoneFile.h"

#include "TimeZoneInfo.h"

ZoneFileOpen OpenZoneFile(LPCTSTR lpszPath, CFile& file, CException** ppError)
{
    *ppError = NULL;
    CFileStatus status;
    if (!CFile::GetStatus(lpszPath, status))
        return zoneFileMissing;
    // Writers are kept out while the list is read, so that it is read from one file.
    CFileException* pOpenError = new CFileException;
    if (!file.Open(lpszPath,
                   CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead | CFile::shareDenyWrite,
                   pOpenError))
    {
        *ppError = pOpenError;
        return zoneFileUnopened;
    }
    pOpenError->Delete();
    return zoneFileOpened;
}

BOOL ReadZoneList(CFile& file, CObArray& zones, CException** ppError)
{
    *ppError = NULL;
    CArchive ar(&file, CArchive::load, 4096);
    try
    {
        // The records read before any damage stay in zones: the user sees what could be read.
        CTimeZoneInfo::ReadZoneRecords(ar, zones, TRUE);
        ar.Close();
        file.Close();
    }
    catch (CException* e)
    {
        ar.Abort();
        file.Abort();
        *ppError = e;
        return FALSE;
    }
    return TRUE;
}

namespace
{
CString FolderOf(LPCTSTR lpszPath)
{
    CString path(lpszPath);
    int slash = path.ReverseFind(_T('\\'));
    int other = path.ReverseFind(_T('/'));
    if (other > slash)
        slash = other;
    return slash >= 0 ? path.Left(slash + 1) : CString(_T("."));
}

// Windows 95, 98 and Me have MoveFileEx only as a stub that fails. VELMORA_NO_MOVEFILEEX=1 makes
// it fail here as it does there, so that the way round it is tried on any system.
BOOL MoveFileExAsTheSystemDoes(LPCTSTR lpszFrom, LPCTSTR lpszTo, DWORD dwFlags)
{
    char szSeam[8];
    DWORD n = ::GetEnvironmentVariableA("VELMORA_NO_MOVEFILEEX", szSeam, sizeof(szSeam));
    if (n > 0 && n < sizeof(szSeam) && szSeam[0] == '1')
    {
        ::SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return FALSE;
    }
    return ::MoveFileEx(lpszFrom, lpszTo, dwFlags);
}

// Puts the new file in the old one's place. Without MoveFileEx a rename cannot replace a file:
// the old one is renamed aside first and deleted only once the new one is in its place, and put
// back should that fail. A read-only file is never replaced, whichever way the system replaces
// files: Windows NT's MoveFileEx refuses it, and without MoveFileEx the rename would move it aside
// where nothing could delete it. TRUE when the new file is in the file's place; otherwise FALSE
// with the reason in the last error, and the new file is the caller's.
BOOL ReplaceByRename(LPCTSTR lpszNew, LPCTSTR lpszPath)
{
    DWORD dwAttributes = ::GetFileAttributes(lpszPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
    {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (MoveFileExAsTheSystemDoes(lpszNew, lpszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TRUE;
    if (::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return FALSE;
    if (::GetFileAttributes(lpszPath) == INVALID_FILE_ATTRIBUTES)
        return ::MoveFile(lpszNew, lpszPath);
    // A free name beside the file: the system makes it as an empty file, which the rename needs
    // gone.
    TCHAR szAside[MAX_PATH];
    if (!::GetTempFileName(FolderOf(lpszPath), _T("vtz"), 0, szAside))
        return FALSE;
    ::DeleteFile(szAside);
    if (!::MoveFile(lpszPath, szAside))
        return FALSE;
    if (!::MoveFile(lpszNew, lpszPath))
    {
        DWORD dwError = ::GetLastError();
        ::MoveFile(szAside, lpszPath);
        ::SetLastError(dwError);
        return FALSE;
    }
    if (::DeleteFile(szAside))
        return TRUE;
    // An old file that stays would be a stray copy beside the new one, and the save no save as
    // MoveFileEx makes it: everything goes back as it was, and the save fails with the reason.
    // Whatever cannot go back, the file's place is never left empty: the result tells which file
    // holds it, TRUE for the new one.
    DWORD dwError = ::GetLastError();
    if (!::MoveFile(lpszPath, lpszNew))
        return TRUE;
    if (::MoveFile(szAside, lpszPath))
    {
        ::SetLastError(dwError);
        return FALSE;
    }
    // The old file stays aside where nothing can delete it; the new one goes back, the list saved.
    if (::MoveFile(lpszNew, lpszPath))
        return TRUE;
    ::SetLastError(dwError);
    return FALSE;
}

CException* OsError(LPCTSTR lpszPath, DWORD dwError)
{
    return new CFileException(CFileException::OsErrorToException((LONG)dwError), (LONG)dwError, lpszPath);
}
void NameFileOf(CException* pError, LPCTSTR lpszPath)
{
    if (pError == NULL)
        return;
    if (pError->IsKindOf(RUNTIME_CLASS(CFileException)))
        static_cast<CFileException*>(pError)->m_strFileName = lpszPath;
    else if (pError->IsKindOf(RUNTIME_CLASS(CArchiveException)))
        static_cast<CArchiveException*>(pError)->m_strFileName = lpszPath;
}
} // namespace

void CZoneFileStamp::Take(LPCTSTR lpszPath)
{
    m_bytes.clear();
    // Another copy replaces the file by a rename, so a reader sees the old file or the new one
    // whole, and its writing never needs to be shut out.
    HANDLE hFile =
        ::CreateFile(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    // Windows 95, 98 and Me know no sharing of deletion and refuse the open for it.
    if (hFile == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_INVALID_PARAMETER)
        hFile = ::CreateFile(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        DWORD dwError = ::GetLastError();
        m_nState = dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND ? stampMissing
                                                                                      : stampUnreadable;
        return;
    }
    m_nState = stampRead;
    BYTE buffer[4096];
    DWORD dwRead = 0;
    for (;;)
    {
        if (!::ReadFile(hFile, buffer, sizeof(buffer), &dwRead, NULL))
        {
            m_nState = stampUnreadable;
            m_bytes.clear();
            break;
        }
        if (dwRead == 0)
            break;
        m_bytes.insert(m_bytes.end(), buffer, buffer + dwRead);
    }
    ::CloseHandle(hFile);
}

BOOL SaveZoneFile(LPCTSTR lpszPath, const CObArray& zones, CException** ppError, CZoneFileStamp* pWritten)
{
    *ppError = NULL;
    // The new file lives in the same folder so that the replacement is a rename, not a copy.
    TCHAR szTemp[MAX_PATH];
    if (!::GetTempFileName(FolderOf(lpszPath), _T("vtz"), 0, szTemp))
    {
        *ppError = OsError(lpszPath, ::GetLastError());
        return FALSE;
    }
    if (!CTimeZoneInfo::WriteZoneFile(szTemp, zones, ppError))
    {
        ::DeleteFile(szTemp);
        // The user knows the zone file, not the temporary one that is already gone.
        NameFileOf(*ppError, lpszPath);
        return FALSE;
    }
    // Taken from the new file while it is still this program's alone.
    CZoneFileStamp written;
    if (pWritten != NULL)
        written.Take(szTemp);
    BOOL bHadFile = ::GetFileAttributes(lpszPath) != INVALID_FILE_ATTRIBUTES;
    if (!ReplaceByRename(szTemp, lpszPath))
    {
        DWORD dwError = ::GetLastError();
        // A zone file that could be neither replaced nor put back leaves the new list the only
        // whole one in the folder under a known name: it is kept.
        if (!bHadFile || ::GetFileAttributes(lpszPath) != INVALID_FILE_ATTRIBUTES)
            ::DeleteFile(szTemp);
        *ppError = OsError(lpszPath, dwError);
        return FALSE;
    }
    if (pWritten != NULL)
        *pWritten = written;
    return TRUE;
}
