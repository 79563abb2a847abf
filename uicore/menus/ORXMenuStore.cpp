// CORXMenuStore: each menu's items in an archive on an open temporary file.
#include "ORXMenuStore.h"

#include <map>

#include "ORXCleanUp.h"
#include "ORXToolBar.h"

namespace
{
// The open handle is what keeps an entry's file in existence; the path is only read back by
// GetFileName.
struct CStoredMenu
{
    // Opened with FILE_FLAG_DELETE_ON_CLOSE, so every place that drops an entry closes this handle
    // first, and closing it deletes the file.
    HANDLE hFile;
    CString strPath;
};

// Closing the handles at the end of the process deletes the files even when the framework's
// clean-up never ran.
class CMenuFiles
{
public:
    CMenuFiles() {}
    ~CMenuFiles() { RemoveAll(); }
    // Copies are refused: two objects holding the same map would close each handle twice.
    CMenuFiles(const CMenuFiles&) = delete;
    CMenuFiles& operator=(const CMenuFiles&) = delete;

    void RemoveAll()
    {
        for (std::map<HMENU, CStoredMenu>::iterator it = m_files.begin(); it != m_files.end(); ++it)
            ::CloseHandle(it->second.hFile);
        m_files.clear();
    }

    std::map<HMENU, CStoredMenu> m_files;
};

// A function-local static is built on first use, so a Store made while other statics are still
// being initialised still finds the map; it is destroyed at exit, which closes every handle.
CMenuFiles& Files()
{
    static CMenuFiles s_files;
    return s_files;
}

// A plain function, so that it can be handed to ORXRegisterCleanUp; it only forwards to the
// class-wide RemoveAll.
void CleanUpMenuStore()
{
    CORXMenuStore::RemoveAll();
}

// Makes an empty temporary file, open for reading and writing by this process alone.
HANDLE CreateMenuFile(CString& strPath)
{
    char szFolder[MAX_PATH + 1] = {};
    DWORD dwLen = ::GetTempPathA(MAX_PATH, szFolder);
    // GetTempPathA returns the size it needs when the buffer is too small, so a value above
    // MAX_PATH is treated as failure, just as zero is.
    if (dwLen == 0 || dwLen > MAX_PATH)
        return INVALID_HANDLE_VALUE;
    char szPath[MAX_PATH + 1] = {};
    // With 0 as the unique number, GetTempFileNameA picks a free name and creates an empty file
    // under it.
    if (::GetTempFileNameA(szFolder, "ORX", 0, szPath) == 0)
        return INVALID_HANDLE_VALUE;
    // CREATE_ALWAYS opens the file GetTempFileNameA just made. Share mode 0 keeps any other handle
    // from opening it while this one is open.
    HANDLE hFile = ::CreateFileA(szPath, GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        // The name's file was made by GetTempFileName and has no handle that would delete it.
        ::DeleteFileA(szPath);
        return INVALID_HANDLE_VALUE;
    }
    // The caller's path is written only on success.
    strPath = szPath;
    return hFile;
}
} // namespace

BOOL CORXMenuStore::IsLiveMenu(HMENU hMenu)
{
    return hMenu != NULL && ::IsMenu(hMenu);
}

void CORXMenuStore::RemoveStale()
{
    std::map<HMENU, CStoredMenu>& files = Files().m_files;
    // erase returns the next iterator, so the loop advances by itself only on the branch that
    // keeps the entry.
    for (std::map<HMENU, CStoredMenu>::iterator it = files.begin(); it != files.end();)
    {
        if (IsLiveMenu(it->first))
            ++it;
        else
        {
            ::CloseHandle(it->second.hFile);
            it = files.erase(it);
        }
    }
}

BOOL CORXMenuStore::Store(HMENU hMenu, CORXToolBar* pBar)
{
    // A NULL or empty bar returns before Remove, so an entry stored earlier for the menu stays.
    if (pBar == NULL || pBar->GetCount() == 0)
        return FALSE;
    // The old file is closed before the new one is made. A Store that fails later therefore leaves
    // the menu with no entry, not the old one.
    Remove(hMenu);
    RemoveStale();
    if (!IsLiveMenu(hMenu))
        return FALSE;

    CString strPath;
    HANDLE hFile = CreateMenuFile(strPath);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    try
    {
        CFile file((INT_PTR)hFile);
        CArchive ar(&file, CArchive::store, 4096);
        pBar->Serialize(ar);
        // Close flushes the 4096-byte buffer inside the try, so a write error during the flush is
        // caught below.
        ar.Close();
    }
    catch (CArchiveException* e)
    {
        // On any failure the handle is closed, which deletes the half-written file, and nothing
        // goes into the map.
        e->Delete();
        ::CloseHandle(hFile);
        return FALSE;
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        ::CloseHandle(hFile);
        return FALSE;
    }
    catch (CFileException* e)
    {
        e->Delete();
        ::CloseHandle(hFile);
        return FALSE;
    }

    CStoredMenu stored;
    stored.hFile = hFile;
    stored.strPath = strPath;
    Files().m_files[hMenu] = stored;
    // Registered after an entry exists, so the framework's clean-up closes the files too.
    ORXRegisterCleanUp(ORXCLEANUP_MENUSTORE, CleanUpMenuStore);
    return TRUE;
}

BOOL CORXMenuStore::Restore(HMENU hMenu, CORXToolBar* pBar)
{
    if (pBar == NULL || !IsStored(hMenu))
        return FALSE;
    // operator[] cannot insert here: IsStored has just confirmed the key.
    HANDLE hFile = Files().m_files[hMenu].hFile;
    // Store leaves the file pointer at the end, and each Restore moves it, so every read starts by
    // rewinding.
    if (::SetFilePointer(hFile, 0, NULL, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return FALSE;
    try
    {
        CFile file((INT_PTR)hFile);
        CArchive ar(&file, CArchive::load, 4096);
        pBar->Serialize(ar);
        ar.Close();
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        // A failed read keeps the entry and its file, so a later Restore tries again from the
        // start.
        return FALSE;
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        return FALSE;
    }
    catch (CFileException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CORXMenuStore::Remove(HMENU hMenu)
{
    std::map<HMENU, CStoredMenu>& files = Files().m_files;
    std::map<HMENU, CStoredMenu>::iterator it = files.find(hMenu);
    if (it == files.end())
        return;
    ::CloseHandle(it->second.hFile);
    files.erase(it);
}

void CORXMenuStore::RemoveAll()
{
    Files().RemoveAll();
}

BOOL CORXMenuStore::IsStored(HMENU hMenu)
{
    std::map<HMENU, CStoredMenu>& files = Files().m_files;
    if (files.find(hMenu) == files.end())
        return FALSE;
    if (IsLiveMenu(hMenu))
        return TRUE;
    // Asking about a destroyed menu drops its entry as a side effect.
    Remove(hMenu);
    return FALSE;
}

int CORXMenuStore::GetCount()
{
    // Only live menus are counted: stale entries are pruned first.
    RemoveStale();
    return (int)Files().m_files.size();
}

CString CORXMenuStore::GetFileName(HMENU hMenu)
{
    if (!IsStored(hMenu))
        return CString();
    // The path stays valid only while the entry holds the handle.
    return Files().m_files[hMenu].strPath;
}
