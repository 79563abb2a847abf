// CORXCommandManager: the shared command images and their saved list of image-less menu commands.
#include "ORXCommandManager.h"

#include "ORXCleanUp.h"
#include "ORXRegistry.h"

const CString strORXToolbarProfile = _T("ORXToolBars");

namespace
{
// Registered by the constructor. It clears through ImageMap, so while a hold is open only the held
// copies empty; the list of image-less commands always empties.
void CleanUpCommandManager()
{
    CORXCommandManager::GetCmdMgr()->ClearAllCmdImages();
}
} // namespace

CORXCommandManager::CORXCommandManager()
{
    m_CommandIndex.InitHashTable(17);
    m_CommandIndexUser.InitHashTable(17);
    ORXRegisterCleanUp(ORXCLEANUP_COMMANDMANAGER, CleanUpCommandManager);
}

CORXCommandManager::~CORXCommandManager() {}

CORXCommandManager* CORXCommandManager::GetCmdMgr()
{
    // Built on the first call, which is also when the constructor registers the cleanup. Every
    // caller shares this one manager.
    static CORXCommandManager s_manager;
    return &s_manager;
}

CORXCommandManager::CImageMap& CORXCommandManager::ImageMap(BOOL bUserImage)
{
    if (!m_held.empty())
        return bUserImage ? m_held.back()->m_user : m_held.back()->m_standard;
    return bUserImage ? m_CommandIndexUser : m_CommandIndex;
}

const CORXCommandManager::CImageMap& CORXCommandManager::ImageMap(BOOL bUserImage) const
{
    // The non-const overload only reads m_held, so the const one reuses it through a cast.
    return const_cast<CORXCommandManager*>(this)->ImageMap(bUserImage);
}

void CORXCommandManager::CopyImageMap(const CImageMap& from, CImageMap& to)
{
    // The target is emptied first because MFC's InitHashTable expects an empty map. FALSE leaves
    // its 17 buckets to be allocated by the first SetAt.
    to.RemoveAll();
    to.InitHashTable(17, FALSE);
    for (POSITION pos = from.GetStartPosition(); pos != NULL;)
    {
        UINT uiCmd = 0;
        int iImage = -1;
        from.GetNextAssoc(pos, uiCmd, iImage);
        to.SetAt(uiCmd, iImage);
    }
}

CORXCommandManager::CHold::CHold() : m_bOpen(TRUE)
{
    CORXCommandManager* pMgr = GetCmdMgr();
    std::unique_ptr<CHeldImages> pHeld(new CHeldImages);
    // The copies come from whatever ImageMap names now, so a nested hold starts from the outer
    // hold's copy.
    CopyImageMap(pMgr->ImageMap(FALSE), pHeld->m_standard);
    CopyImageMap(pMgr->ImageMap(TRUE), pHeld->m_user);
    pMgr->m_held.push_back(std::move(pHeld));
}

CORXCommandManager::CHold::~CHold()
{
    // This pops the back entry, so holds must end in the reverse order of their creation for the
    // right copy to be discarded.
    if (m_bOpen)
        GetCmdMgr()->m_held.pop_back();
}

void CORXCommandManager::CHold::Commit()
{
    if (!m_bOpen)
        return;
    m_bOpen = FALSE;
    CORXCommandManager* pMgr = GetCmdMgr();
    // The entry leaves m_held before the copying, so ImageMap then names the next outer hold or
    // the manager's maps. If it copied first, the target would be the held copy itself.
    std::unique_ptr<CHeldImages> pHeld = std::move(pMgr->m_held.back());
    pMgr->m_held.pop_back();
    CopyImageMap(pHeld->m_standard, pMgr->ImageMap(FALSE));
    CopyImageMap(pHeld->m_user, pMgr->ImageMap(TRUE));
}

void CORXCommandManager::SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage)
{
    if (uiCmd == 0 || uiCmd == (UINT)-1)
        return;
    int iOther = -1;
    // The first map to record a command keeps it. SetCmdImage(100, 3, FALSE) then SetCmdImage(100,
    // 7, TRUE) leaves 100 only in the standard map, so GetCmdImage(100, TRUE) gives -1.
    if (ImageMap(!bUserImage).Lookup(uiCmd, iOther))
        return;
    ImageMap(bUserImage).SetAt(uiCmd, iImage);
}

int CORXCommandManager::GetCmdImage(UINT uiCmd, BOOL bUserImage) const
{
    int iImage = -1;
    // A stored image of -1 reads the same as no entry.
    if (!ImageMap(bUserImage).Lookup(uiCmd, iImage))
        return -1;
    return iImage;
}

void CORXCommandManager::ClearUserCmdImage(UINT uiCmd)
{
    CImageMap& user = ImageMap(TRUE);
    user.RemoveKey(uiCmd);
    // Once the last key is gone, RemoveAll also releases the map's buckets and blocks.
    if (user.IsEmpty())
        user.RemoveAll();
}

void CORXCommandManager::ClearAllCmdImages()
{
    ImageMap(FALSE).RemoveAll();
    ImageMap(TRUE).RemoveAll();
    m_lstCommandsWithoutImages.RemoveAll();
}

void CORXCommandManager::EnableMenuItemImage(UINT uiCmd, BOOL bEnable)
{
    // The list has no duplicates: disabling adds an id only when Find misses, and enabling removes
    // the single entry found.
    POSITION pos = m_lstCommandsWithoutImages.Find(uiCmd);
    if (bEnable)
    {
        if (pos != NULL)
            m_lstCommandsWithoutImages.RemoveAt(pos);
    }
    else if (pos == NULL)
        m_lstCommandsWithoutImages.AddTail(uiCmd);
}

BOOL CORXCommandManager::IsMenuItemWithoutImage(UINT uiCmd) const
{
    return m_lstCommandsWithoutImages.Find(uiCmd) != NULL;
}

CString CORXCommandManager::GetStateKey(LPCTSTR lpszProfileName) const
{
    CString strKey;
    strKey.Format(_T("%sORXCommandManager"),
                  (LPCTSTR)CORXWorkspaceBase::BuildRegistryPath(strORXToolbarProfile, lpszProfileName));
    return strKey;
}

BOOL CORXCommandManager::LoadState(LPCTSTR lpszProfileName)
{
    CORXRegistrySP regSP;
    CORXRegistry& reg = regSP.CreateRegistry(FALSE, TRUE);
    if (!reg.Open(GetStateKey(lpszProfileName)))
        return FALSE;
    // The value is read into a local list, so a failed open or read returns FALSE and leaves the
    // current list untouched.
    CList<UINT, UINT> list;
    if (!reg.Read(_T("CommandsWithoutImages"), list))
        return FALSE;
    m_lstCommandsWithoutImages.RemoveAll();
    m_lstCommandsWithoutImages.AddTail(&list);
    return TRUE;
}

BOOL CORXCommandManager::SaveState(LPCTSTR lpszProfileName)
{
    CORXRegistrySP regSP;
    CORXRegistry& reg = regSP.CreateRegistry(FALSE, FALSE);
    if (!reg.CreateKey(GetStateKey(lpszProfileName)))
        return FALSE;
    return reg.Write(_T("CommandsWithoutImages"), m_lstCommandsWithoutImages);
}
