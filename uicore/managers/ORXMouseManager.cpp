// The mouse manager's maps and their place in the registry.
#include "ORXMouseManager.h"

#include "ORXRegistry.h"
#include "ORXWorkspaceBase.h"

// Gives the class the runtime data CObject serialisation needs; SaveState passes the manager
// itself to the registry's Write, which stores what Serialize writes.
IMPLEMENT_SERIAL(CORXMouseManager, CObject, 1)

namespace
{
const UINT kHashSize = 17;
// Key name that BuildRegistryPath combines with the profile name.
const LPCTSTR kMouseKey = _T("ORXMouseManager");
const LPCTSTR kMouseValue = _T("Mouse");
} // namespace

CORXMouseManager::CORXMouseManager()
{
    m_ViewsToCommands.InitHashTable(kHashSize);
    m_ViewsNames.InitHashTable(kHashSize);
    m_ViewsToIcons.InitHashTable(kHashSize);
    // Makes this object the one ORXMouseManager() returns. ORXInitMouseManager keeps no pointer of
    // its own and relies on this.
    CORXServices::Hold<CORXMouseManager>(this);
}

CORXMouseManager::~CORXMouseManager()
{
    // The role is cleared only while it still names this object, so deleting a manager that
    // another one has replaced leaves the newer one reachable.
    if (ORXMouseManager() == this)
        CORXServices::Hold<CORXMouseManager, CORXMouseManager>(NULL);
    m_ViewsToCommands.RemoveAll();
    m_ViewsNames.RemoveAll();
    m_ViewsToIcons.RemoveAll();
}

BOOL CORXMouseManager::AddView(int iViewId, LPCTSTR lpszViewName, UINT uiIconId)
{
    if (lpszViewName == NULL || *lpszViewName == 0)
        return FALSE;
    int iExisting = 0;
    if (m_ViewsNames.Lookup(lpszViewName, iExisting))
        return FALSE;
    // View ids are values, not keys, of the name map, so a repeated id is found by scanning every
    // name. After AddView(7, "Clock view"), AddView(7, "Other name") stops here with FALSE.
    for (POSITION pos = m_ViewsNames.GetStartPosition(); pos != NULL;)
    {
        CString strName;
        int iId = 0;
        m_ViewsNames.GetNextAssoc(pos, strName, iId);
        if (iId == iViewId)
            return FALSE;
    }
    m_ViewsNames.SetAt(lpszViewName, iViewId);
    // Icon 0 is not stored, since GetViewIconId already answers 0 for a view with no entry.
    if (uiIconId != 0)
        m_ViewsToIcons.SetAt(iViewId, uiIconId);
    return TRUE;
}

UINT CORXMouseManager::GetViewDblClickCommand(int iId) const
{
    UINT uiCmd = 0;
    return m_ViewsToCommands.Lookup(iId, uiCmd) ? uiCmd : 0;
}

void CORXMouseManager::SetCommandForDblClick(int iViewId, UINT uiCmd)
{
    // Command 0 means no binding, so it removes the entry. The map therefore never holds 0, which
    // is why ReadBindings may refuse command 0.
    if (uiCmd == 0)
        m_ViewsToCommands.RemoveKey(iViewId);
    else
        m_ViewsToCommands.SetAt(iViewId, uiCmd);
}

int CORXMouseManager::GetViewIdByName(LPCTSTR lpszName) const
{
    int iId = -1;
    return lpszName != NULL && m_ViewsNames.Lookup(lpszName, iId) ? iId : -1;
}

void CORXMouseManager::FillViewList(CStringList& listOfNames) const
{
    // The caller's list is emptied first; names come in the hash map's order, not the order
    // AddView received them.
    listOfNames.RemoveAll();
    for (POSITION pos = m_ViewsNames.GetStartPosition(); pos != NULL;)
    {
        CString strName;
        int iId = 0;
        m_ViewsNames.GetNextAssoc(pos, strName, iId);
        listOfNames.AddTail(strName);
    }
}

UINT CORXMouseManager::GetViewIconId(int iViewId) const
{
    UINT uiIcon = 0;
    return m_ViewsToIcons.Lookup(iViewId, uiIcon) ? uiIcon : 0;
}

void CORXMouseManager::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        // Each int and UINT is written as a DWORD, so view -1 is stored as 0xFFFFFFFF and becomes
        // -1 again through the int cast in ReadBindings. One binding of view 7 to 32001 takes 12
        // bytes: 1, 7, 32001.
        ar << (DWORD)m_ViewsToCommands.GetCount();
        for (POSITION pos = m_ViewsToCommands.GetStartPosition(); pos != NULL;)
        {
            int iViewId = 0;
            UINT uiCmd = 0;
            m_ViewsToCommands.GetNextAssoc(pos, iViewId, uiCmd);
            ar << (DWORD)iViewId << (DWORD)uiCmd;
        }
        return;
    }
    // Loading fills a separate map first, so an exception from ReadBindings leaves the current
    // bindings as they were.
    CMap<int, int, UINT, UINT> bindings;
    ReadBindings(ar, bindings);
    TakeBindings(bindings);
}

void CORXMouseManager::ReadBindings(CArchive& ar, CMap<int, int, UINT, UINT>& bindings)
{
    // Every binding that SetCommandForDblClick can make is read back; an image that binds one view
    // twice or binds command 0 was never saved and is refused whole.
    bindings.InitHashTable(kHashSize);
    DWORD dwCount = 0;
    ar >> dwCount;
    // The 8 bytes per pair are multiplied in 64 bits so a count such as 0x10000000 asks for
    // 0x80000000 bytes without wrapping. The total is passed to CheckAvailable before any pair is
    // read.
    ar.CheckAvailable((ULONGLONG)dwCount * 2 * sizeof(DWORD));
    for (DWORD i = 0; i < dwCount; i++)
    {
        DWORD dwViewId = 0;
        DWORD dwCmd = 0;
        ar >> dwViewId >> dwCmd;
        const int iViewId = (int)dwViewId;
        UINT uiBound = 0;
        if (dwCmd == 0 || bindings.Lookup(iViewId, uiBound))
            AfxThrowArchiveException(CArchiveException::generic);
        bindings.SetAt(iViewId, (UINT)dwCmd);
    }
}

void CORXMouseManager::TakeBindings(const CMap<int, int, UINT, UINT>& bindings)
{
    // Replaces every binding, while registered names and icons stay.
    m_ViewsToCommands.RemoveAll();
    for (POSITION pos = bindings.GetStartPosition(); pos != NULL;)
    {
        int iViewId = 0;
        UINT uiCmd = 0;
        bindings.GetNextAssoc(pos, iViewId, uiCmd);
        m_ViewsToCommands.SetAt(iViewId, uiCmd);
    }
}

namespace
{
// The "Mouse" value read on its own, so that the registry's check of the value's end comes before
// the manager's bindings change.
class CMouseImage : public CObject
{
public:
    CMap<int, int, UINT, UINT> m_Bindings;
    virtual void Serialize(CArchive& ar) { CORXMouseManager::ReadBindings(ar, m_Bindings); }
};
} // namespace

BOOL CORXMouseManager::LoadState(LPCTSTR lpszProfileName)
{
    CORXRegistrySP regSP;
    CORXRegistry& reg = regSP.CreateRegistry(FALSE, TRUE);
    if (!reg.Open(CORXWorkspaceBase::BuildRegistryPath(kMouseKey, lpszProfileName)))
        return FALSE;
    CMouseImage image;
    // Any failure here leaves the bindings unchanged, because TakeBindings runs only after the
    // whole value has been read.
    if (!reg.Read(kMouseValue, image))
        return FALSE;
    TakeBindings(image.m_Bindings);
    return TRUE;
}

BOOL CORXMouseManager::SaveState(LPCTSTR lpszProfileName)
{
    CORXRegistrySP regSP;
    CORXRegistry& reg = regSP.CreateRegistry(FALSE, FALSE);
    if (!reg.CreateKey(CORXWorkspaceBase::BuildRegistryPath(kMouseKey, lpszProfileName)))
        return FALSE;
    // Stores what Serialize writes: the double-click bindings only, never the view names or icons.
    return reg.Write(kMouseValue, *this);
}

BOOL ORXInitMouseManager()
{
    CORXWorkspaceBase* pWorkspace = CORXWorkspaceBase::GetInstance();
    if (ORXMouseManager() != NULL || pWorkspace == NULL)
        return FALSE;
    // The object is not kept here: its constructor makes it the held manager, and the release
    // function deletes it through ORXMouseManager().
    new CORXMouseManager;
    CORXWorkspaceBase::SetManagerRelease(CORXWorkspaceBase::mgrMouse, []() { delete ORXMouseManager(); });
    pWorkspace->m_bManagerCreated[CORXWorkspaceBase::mgrMouse] = TRUE;
    return TRUE;
}
