// CORXToolBar: the bar's archive image, its registry state, the resource's original items, and the
// class-wide parameters with the command-usage counts.
#include "ORXToolBar.h"

#include "ORXCmdUsage.h"
#include "ORXCommandManager.h"
#include "ORXExtrasHooks.h"
#include "ORXRegistry.h"
#include "ORXVisualManager.h"
#include "ORXWorkspaceBase.h"

#include <algorithm>
#include <memory>

// These two settings are references to the shared bar settings, so either name reads and writes
// the same value.
int& CORXToolBar::m_nMenuAnimation = CORXBarSettings::s_nMenuAnimation;
BOOL CORXToolBar::m_bRecentlyUsedMenus = TRUE;
BOOL& CORXToolBar::m_bMenuShadows = CORXBarSettings::s_bMenuShadows;
BOOL CORXToolBar::m_bShowAllMenusAfterDelay = TRUE;

namespace
{
// Checked and pressed states are cleared from every loaded button, so none comes back looking
// down.
const DWORD kPressedStates = TBBS_CHECKED | TBBS_PRESSED;

void DeleteButtons(CObList& list)
{
    // The list owns its objects: each one is deleted as it is removed.
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

BOOL IsAlwaysReset()
{
    CORXWorkspaceBase* pWorkspace = CORXWorkspaceBase::GetInstance();
    return pWorkspace != NULL && pWorkspace->IsAlwaysReset();
}

// The original items as an object of their own, so that the registry's archive handling reads them.
class CButtonListImage : public CObject
{
public:
    // A read fills m_list through the button list reader, and the destructor deletes whatever the
    // list still holds.
    virtual ~CButtonListImage() { DeleteButtons(m_list); }
    virtual void Serialize(CArchive& ar) { CORXToolbarButton::ReadList(ar, m_list); }
    CObList m_list;
};
} // namespace

// With no index, the window's dialog ID is used, or 0 when there is no window. The ID is appended
// in hex with no separator; for example, index 3 gives "ORXToolBar-3", and with ID 0x1a it gives
// "ORXToolBar-31a".
CString CORXToolBar::GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    CString strProfile = CORXWorkspaceBase::BuildRegistryPath(strORXToolbarProfile, lpszProfileName);
    if (nIndex == -1)
        nIndex = GetSafeHwnd() != NULL ? GetDlgCtrlID() : 0;
    CString strKey;
    if (uiID == (UINT)-1)
        strKey.Format(_T("%sORXToolBar-%d"), (LPCTSTR)strProfile, nIndex);
    else
        strKey.Format(_T("%sORXToolBar-%d%x"), (LPCTSTR)strProfile, nIndex, uiID);
    return strKey;
}

void CORXToolBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        CControlBar::Serialize(ar);
        // The chevron and the buttons a bar makes for itself are never stored.
        CObList list;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        {
            CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
            if (pButton != m_pCustomizeBtn && pButton->CanBeStored())
                list.AddTail(pButton);
        }
        list.Serialize(ar);
        ar << m_bTextLabels;
        CString strText;
        if (GetSafeHwnd() != NULL)
            GetWindowText(strText);
        ar << strText;
        return;
    }

    // On load, the whole record is read before anything is applied, and the command manager's hold
    // is committed only after a full read.
    CORXToolbarButton::CBarBeingRead reading(this);
    CORXCommandManager::CHold hold;
    std::unique_ptr<CORXToolBarRecord> pRecord(ReadStateRecord(ar));
    hold.Commit();
    ApplyStateRecord(*pRecord);
}

CORXToolBarRecord::~CORXToolBarRecord()
{
    // The record owns any buttons still in its list; ApplyStateRecord takes out the ones it keeps.
    DeleteButtons(m_lstButtons);
}

CORXToolBarRecord* CORXToolBar::ReadStateRecord(CArchive& ar)
{
    // The unique_ptr deletes a partly read record, and any buttons it holds, if a read throws.
    std::unique_ptr<CORXToolBarRecord> pRecord(new CORXToolBarRecord);
    CControlBar::Serialize(ar);
    CORXToolbarButton::ReadList(ar, pRecord->m_lstButtons);
    ar >> pRecord->m_bTextLabels;
    ar >> pRecord->m_strText;
    return pRecord.release();
}

void CORXToolBar::ApplyStateRecord(CORXToolBarRecord& record)
{
    // The chevron is copied before the buttons are removed and added back last, so a loaded list
    // never loses it or moves it from the end.
    CORXToolbarButton* pCustomizeCopy = m_pCustomizeBtn != NULL ? m_pCustomizeBtn->Clone() : NULL;
    RemoveAllButtons();
    while (!record.m_lstButtons.IsEmpty())
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)record.m_lstButtons.RemoveHead();
        // A button whose command is not permitted is dropped and deleted.
        if (!IsCommandPermitted(pButton->m_nID))
        {
            delete pButton;
            continue;
        }
        pButton->m_nStyle &= ~kPressedStates;
        m_Buttons.AddTail(pButton);
        pButton->OnChangeParentWnd(this);
    }
    // The stored label setting applies only where labels may be changed.
    if (AllowChangeTextLabels())
        m_bTextLabels = record.m_bTextLabels != FALSE;
    if (pCustomizeCopy != NULL)
    {
        m_Buttons.AddTail(pCustomizeCopy);
        pCustomizeCopy->OnChangeParentWnd(this);
        m_pCustomizeBtn = pCustomizeCopy;
    }
    if (GetSafeHwnd() != NULL)
    {
        PlaceButtons();
        SetWindowText(record.m_strText);
    }
    RebuildAccelerationKeys();
}

// Reads the "Buttons" value and checks that the archive ends exactly at its end before the bar
// takes any of it. A memory failure just returns FALSE. Any other read failure counts as damage: a
// bar built from a resource goes back to that resource's layout. With "always reset" set, the
// resource's current items are merged in after a load.
BOOL CORXToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CORXRegistrySP regSP;
    CORXRegistry& reg = regSP.CreateRegistry(FALSE, TRUE);
    if (!reg.Open(GetStateKey(lpszProfileName, nIndex, uiID)))
        return FALSE;
    BYTE* pData = NULL;
    UINT nBytes = 0;
    if (!reg.Read(_T("Buttons"), pData, nBytes))
        return FALSE;

    // The record is read and found to be the whole value before the bar takes any of it: bytes
    // after it mean a count inside was wrong. Nor does the command manager take the images it names
    // before then.
    std::unique_ptr<CORXToolBarRecord> pRecord;
    BOOL bDamaged = FALSE;
    try
    {
        CORXToolbarButton::CBarBeingRead reading(this);
        CORXCommandManager::CHold hold;
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        pRecord.reset(ReadStateRecord(ar));
        CORXRegistry::CheckArchiveAtEnd(ar);
        ar.Close();
        hold.Commit();
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        pRecord.reset();
    }
    catch (CException* e)
    {
        e->Delete();
        pRecord.reset();
        bDamaged = TRUE;
    }
    // The buffer is released on every path once the read is over.
    delete[] pData;

    if (bDamaged)
    {
        // The bar still holds what it had before the load; a bar of a resource starts afresh from it.
        if (CanBeRestored())
            RestoreOriginalState();
        return FALSE;
    }
    if (pRecord == NULL)
        return FALSE;
    try
    {
        ApplyStateRecord(*pRecord);
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        return FALSE;
    }
    if (IsAlwaysReset())
        LoadOriginalState(reg);
    AdjustLayout();
    return TRUE;
}

// Serializes the bar into memory and writes the window name and the "Buttons" value under the
// bar's key, plus the original items when "always reset" is set. An empty archive writes nothing.
// Any exception yields FALSE.
BOOL CORXToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    BOOL bResult = FALSE;
    BYTE* pData = NULL;
    try
    {
        UINT nBytes = 0;
        {
            CMemFile file(1024);
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            ar.Close();
            nBytes = (UINT)file.GetLength();
            // Detach hands over the block, which is released by free at the end.
            pData = file.Detach();
        }
        if (nBytes > 0)
        {
            CORXRegistrySP regSP;
            CORXRegistry& reg = regSP.CreateRegistry(FALSE, FALSE);
            if (reg.CreateKey(GetStateKey(lpszProfileName, nIndex, uiID)))
            {
                if (GetSafeHwnd() != NULL)
                {
                    CString strName;
                    GetWindowText(strName);
                    reg.Write(_T("Name"), (LPCTSTR)strName);
                }
                bResult = reg.Write(_T("Buttons"), pData, nBytes);
                if (bResult && IsAlwaysReset())
                    SaveOriginalState(reg);
            }
        }
    }
    catch (CException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    free(pData);
    return bResult;
}

BOOL CORXToolBar::RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CORXRegistrySP regSP;
    CORXRegistry& reg = regSP.CreateRegistry(FALSE, FALSE);
    return reg.DeleteKey(GetStateKey(lpszProfileName, nIndex, uiID));
}

// Only a bar created from a resource, that is with a nonzero ID, can reload it. The layout and
// redraw run whether or not the load succeeds.
BOOL CORXToolBar::RestoreOriginalState()
{
    if (m_uiOriginalResID == 0)
        return FALSE;
    CORXToolBarImageIds params;
    UINT uiResID = m_uiOriginalResID;
    BOOL bOK = LoadToolBarEx(uiResID, params, m_bLocked);
    AdjustLayout();
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    return bOK;
}

/////////////////////////////////////////////////////////////////////////////
// Original items

BOOL CORXToolBar::SaveOriginalState(CORXRegistry& reg)
{
    // An empty original list writes nothing and returns FALSE.
    if (m_OrigButtons.IsEmpty())
        return FALSE;
    return reg.Write(_T("OriginalItems"), (CObject&)m_OrigButtons);
}

BOOL CORXToolBar::LoadOriginalState(CORXRegistry& reg)
{
    // The stored list is read into a temporary whose destructor deletes it. The hold is committed
    // only after a full read.
    CButtonListImage stored;
    CORXCommandManager::CHold hold;
    if (!reg.Read(_T("OriginalItems"), (CObject&)stored))
        return FALSE;
    hold.Commit();
    return MergeWithOriginalItems(stored.m_list);
}

// Brings a customized bar up to date with its resource. First it removes buttons whose stored
// original no longer exists, then inserts current originals missing from the stored list at their
// resource position. For example, stored [A, B] against current [A, C, B] inserts C at index 1.
BOOL CORXToolBar::MergeWithOriginalItems(const CObList& lstOrigButtons)
{
    BOOL bModified = FALSE;
    for (POSITION pos = lstOrigButtons.GetHeadPosition(); pos != NULL;)
    {
        const CORXToolbarButton* pStored = (const CORXToolbarButton*)lstOrigButtons.GetNext(pos);
        BOOL bFound = FALSE;
        for (POSITION posOrig = m_OrigButtons.GetHeadPosition(); posOrig != NULL && !bFound;)
            bFound = ((CORXToolbarButton*)m_OrigButtons.GetNext(posOrig))->CompareWith(*pStored);
        if (bFound)
            continue;
        bModified = TRUE;
        int iIndex = CommandToIndex(pStored->m_nID);
        if (iIndex >= 0)
            RemoveButton(iIndex);
    }

    int i = 0;
    for (POSITION posOrig = m_OrigButtons.GetHeadPosition(); posOrig != NULL; i++)
    {
        const CORXToolbarButton* pOrig = (const CORXToolbarButton*)m_OrigButtons.GetNext(posOrig);
        BOOL bFound = FALSE;
        for (POSITION pos = lstOrigButtons.GetHeadPosition(); pos != NULL && !bFound;)
            bFound = ((CORXToolbarButton*)lstOrigButtons.GetNext(pos))->CompareWith(*pOrig);
        if (bFound)
            continue;
        bModified = TRUE;
        // The position is clamped, since earlier removals can leave the bar shorter than the
        // resource.
        int iInsertAt = std::min(i, GetCount());
        // An original with ID 0 is a separator.
        if (pOrig->m_nID == 0)
        {
            InsertSeparator(iInsertAt);
            continue;
        }
        CORXToolbarButton* pButton =
            new CORXToolbarButton(pOrig->m_nID, GetDefaultImage(pOrig->m_nID), NULL, FALSE, m_bLocked);
        if (InsertButton(pButton, iInsertAt) < 0)
            delete pButton;
    }

    // A change in count or order also marks the bar modified, even when no button was added or
    // removed.
    if (lstOrigButtons.GetCount() != m_OrigButtons.GetCount())
        bModified = TRUE;
    else
    {
        POSITION pos = lstOrigButtons.GetHeadPosition();
        for (POSITION posOrig = m_OrigButtons.GetHeadPosition(); posOrig != NULL && pos != NULL;)
        {
            const CORXToolbarButton* pOrig = (const CORXToolbarButton*)m_OrigButtons.GetNext(posOrig);
            if (!pOrig->CompareWith(*lstOrigButtons.GetNext(pos)))
                bModified = TRUE;
        }
    }
    m_bIsModified = bModified;
    return bModified;
}

/////////////////////////////////////////////////////////////////////////////
// Parameters and usage

namespace
{
// The counter has no copy of its own: its archive image, which it has just read, carries it over.
BOOL CopyCommandUsage(CORXCommandUsage& from, CORXCommandUsage& to)
{
    // Writes the counter into a memory file, rewinds, and reads it into the target. Any archive
    // exception leaves FALSE.
    try
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            from.Serialize(ar);
            ar.Close();
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        to.Serialize(ar);
        ar.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

CString ParametersKey(LPCTSTR lpszProfileName)
{
    CString strKey;
    strKey.Format(_T("%sORXToolbarParameters"),
                  (LPCTSTR)CORXWorkspaceBase::BuildRegistryPath(strORXToolbarProfile, lpszProfileName));
    return strKey;
}
} // namespace

BOOL CORXToolBar::SaveParameters(LPCTSTR lpszProfileName)
{
    CORXRegistrySP regSP;
    CORXRegistry& reg = regSP.CreateRegistry(FALSE, FALSE);
    if (!reg.CreateKey(ParametersKey(lpszProfileName)))
        return FALSE;
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    BOOL bLook2000 = pLook != NULL && pLook->IsLook2000();
    // The && chain stops at the first failed write, so later values are not written and the result
    // is FALSE.
    return reg.Write(_T("Tooltips"), (int)m_bShowTooltips) &&
           reg.Write(_T("ShortcutKeys"), (int)m_bShowShortcutKeys) &&
           reg.Write(_T("LargeIcons"), (int)m_bLargeIcons) &&
           reg.Write(_T("MenuAnimation"), m_nMenuAnimation) &&
           reg.Write(_T("RecentlyUsedMenus"), (int)m_bRecentlyUsedMenus) &&
           reg.Write(_T("MenuShadows"), (int)m_bMenuShadows) &&
           reg.Write(_T("ShowAllMenusAfterDelay"), (int)m_bShowAllMenusAfterDelay) &&
           reg.Write(_T("Look2000"), (int)bLook2000) &&
           reg.Write(_T("CommandsUsage"), (CObject&)ORXGetCommandUsage());
}

BOOL CORXToolBar::LoadParameters(LPCTSTR lpszProfileName)
{
    CORXRegistrySP regSP;
    CORXRegistry& reg = regSP.CreateRegistry(FALSE, TRUE);
    if (!reg.Open(ParametersKey(lpszProfileName)))
        return FALSE;

    // Each value is read on its own: one missing or unreadable value costs the others nothing and
    // leaves its setting as it was, but for the menu animation and the Look-2000 flag, which are
    // none and off unless read. A value that is not read is written back at exit as the setting stands, so a
    // damaged one is replaced, never kept.
    BOOL bAll = TRUE;
    // A value that cannot be read leaves its flag unchanged and clears bAll.
    auto ReadFlag = [&](LPCTSTR lpszName, BOOL& bFlag) {
        int iValue = 0;
        if (reg.Read(lpszName, iValue))
            bFlag = iValue != 0;
        else
            bAll = FALSE;
    };
    ReadFlag(_T("Tooltips"), m_bShowTooltips);
    ReadFlag(_T("ShortcutKeys"), m_bShowShortcutKeys);
    BOOL bLargeIcons = m_bLargeIcons;
    ReadFlag(_T("LargeIcons"), bLargeIcons);
    DWORD dwAnimation = 0;
    if (!reg.Read(_T("MenuAnimation"), dwAnimation))
    {
        dwAnimation = 0;
        bAll = FALSE;
    }
    // A missing animation value is read as 0 and converted from there.
    m_nMenuAnimation = CORXBarSettings::MenuAnimationFromStored(dwAnimation);
    ReadFlag(_T("RecentlyUsedMenus"), m_bRecentlyUsedMenus);
    ReadFlag(_T("MenuShadows"), m_bMenuShadows);
    ReadFlag(_T("ShowAllMenusAfterDelay"), m_bShowAllMenusAfterDelay);
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    BOOL bLook2000 = FALSE;
    ReadFlag(_T("Look2000"), bLook2000);

    // The counts are read whole, and found to end with the value, before they replace the ones
    // in use: a refused value leaves those as they were.
    CORXCommandUsage usage;
    // The stored counts replace the ones in use only after they have been read whole.
    if (!reg.Read(_T("CommandsUsage"), (CObject&)usage) || !CopyCommandUsage(usage, ORXGetCommandUsage()))
        bAll = FALSE;

    // Large icons and the look are applied once, after every read.
    SetLargeIcons(bLargeIcons);
    if (pLook != NULL)
        pLook->SetLook2000(bLook2000);
    return bAll;
}

BOOL CORXToolBar::IsCommandRarelyUsed(UINT uiCmd)
{
    // Customize mode, generated commands, the tools entry and basic commands are never rare. With
    // no basic command list, nothing is rare.
    if (IsCustomizeMode() || CORXCommandUsage::IsGeneratedCommand(uiCmd))
        return FALSE;
    if (CORXServices::Find<CORXUserToolsLink>() != NULL &&
        uiCmd == CORXServices::Find<CORXUserToolsLink>()->GetToolsEntryCmd())
        return FALSE;
    if (m_lstBasicCommands.IsEmpty() || IsBasicCommand(uiCmd))
        return FALSE;
    return !ORXGetCommandUsage().IsFrequentlyUsed(uiCmd);
}
