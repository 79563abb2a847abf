// The keyboard manager: accelerator tables in the registry, key names and table editing.
#include "ORXKeyboardManager.h"

#include "ORXCleanUp.h"
#include "ORXRegistry.h"
#include "ORXToolBar.h"
#include "ORXWorkspaceBase.h"

#include <cstddef>
#include <vector>

ACCEL* CORXKeyboardManager::s_pAccelDefault = NULL;
int CORXKeyboardManager::s_nAccelDefault = 0;
HACCEL CORXKeyboardManager::s_hAccelDefaultLast = NULL;
ACCEL* CORXKeyboardManager::s_pAccel = NULL;
int CORXKeyboardManager::s_nAccel = 0;
HACCEL CORXKeyboardManager::s_hAccelLast = NULL;
CPtrList CORXKeyboardManager::s_lstBuiltTemplateTables;

namespace
{
const LPCTSTR kKeyboardKey = _T("ORXKeyboardManager");
const LPCTSTR kAcceleratorsValue = _T("Accelerators");
const UINT kAccelRecord = 6; // flags, a zero pad byte, key, command; read back as ACCEL
static_assert(sizeof(ACCEL) == kAccelRecord && offsetof(ACCEL, key) == 2 && offsetof(ACCEL, cmd) == 4,
              "a stored record is the control's ACCEL");

// The table keeps no more of a key's flags than these seven bits: the eighth marks the last record
// of a table resource, never a key.
const BYTE kAccelTableFlags = 0x7F;
// The most records a table holds.
const UINT kMaxAccelRecords = 32767;
// The flags that tell one key from another.
const BYTE kKeyFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;

// A character key is one byte of the code page, but the table's copy hands one from 0x80 up back
// sign-extended (0xFFE9 for 0xE9) on some systems, and tables saved from such a copy hold that
// form: both are the same character.
WORD CharacterKey(WORD key)
{
    return (key & 0xFF80) == 0xFF80 ? (WORD)(key & 0xFF) : key;
}

// Whether two records are one key to the table's search, which never looks at FNOINVERT: only the
// first of them is ever reached.
BOOL IsSameKey(const ACCEL& a, const ACCEL& b)
{
    return a.key == b.key && ((a.fVirt ^ b.fVirt) & ~FNOINVERT) == 0;
}

// Whether the records read back are a table that one could hold: every record is, except one with
// a flag the table does not keep. A sign-extended character comes back as its byte.
BOOL IsSoundTable(ACCEL* pAccel, int nCount)
{
    if (nCount <= 0 || (UINT)nCount > kMaxAccelRecords)
        return FALSE;
    for (int i = 0; i < nCount; i++)
    {
        ACCEL& accel = pAccel[i];
        if ((accel.fVirt & ~kAccelTableFlags) != 0)
            return FALSE;
        if (!(accel.fVirt & FVIRTKEY))
            accel.key = CharacterKey(accel.key);
    }
    return TRUE;
}

CString KeyName(UINT nKey)
{
    UINT nScan = ::MapVirtualKeyExA(nKey, 0, ::GetKeyboardLayout(0));
    LONG lParam = (LONG)((nScan << 16) | 1);
    // Page Up to Help sit on the extended keys.
    if (nKey >= 33 && nKey <= 47)
        lParam |= 1 << 24;
    char szName[50] = {};
    ::GetKeyNameTextA(lParam, szName, sizeof(szName));
    CString strName = szName;
    strName.MakeLower();
    for (int i = 0; i < strName.GetLength(); i++)
    {
        if (::IsCharLowerA(strName[i]))
        {
            CString strFirst = strName.Mid(i, 1);
            strFirst.MakeUpper();
            strName.SetAt(i, strFirst[0]);
            break;
        }
    }
    return strName;
}
} // namespace

CORXKeyboardManager::CORXKeyboardManager()
{
    CORXServices::Hold<CORXKeyboardManager>(this);
    CORXServices::Register<CORXFrameOfferProvider>(this);
}

CORXKeyboardManager::~CORXKeyboardManager()
{
    CORXServices::Unregister<CORXFrameOfferProvider>(this);
    if (ORXKeyboardManager() == this)
        CORXServices::Hold<CORXKeyboardManager, CORXKeyboardManager>(NULL);
}

CFrameWnd* CORXKeyboardManager::GetFrame(CFrameWnd* pFrame)
{
    if (pFrame != NULL)
        return pFrame;
    return DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
}

CString CORXKeyboardManager::GetTableKey(LPCTSTR lpszProfileName, int nId)
{
    CString strKey;
    strKey.Format(_T("%sORXKeyboard-%d"),
                  (LPCTSTR)CORXWorkspaceBase::BuildRegistryPath(kKeyboardKey, lpszProfileName), nId);
    return strKey;
}

/////////////////////////////////////////////////////////////////////////////
// Tables

int CORXKeyboardManager::GetAccelRecords(HACCEL hAccel, ACCEL*& pAccel)
{
    pAccel = NULL;
    if (hAccel == NULL)
        return 0;
    int nCount = ::CopyAcceleratorTableA(hAccel, NULL, 0);
    if (nCount <= 0)
        return 0;
    pAccel = new ACCEL[nCount];
    nCount = ::CopyAcceleratorTableA(hAccel, pAccel, nCount);
    for (int i = 0; i < nCount; i++)
        if (!(pAccel[i].fVirt & FVIRTKEY))
            pAccel[i].key = CharacterKey(pAccel[i].key);
    return nCount;
}

HACCEL CORXKeyboardManager::AssignKey(HACCEL hAccel, const ACCEL& accelNew)
{
    ACCEL* pAccel = NULL;
    int nCount = GetAccelRecords(hAccel, pAccel);
    ACCEL* pNew = new ACCEL[nCount + 1];
    int nNew = 0;
    // A key bound before would shadow the new binding in the table's search: it goes, whether or
    // not it was bound with FNOINVERT, which the search does not look at. A character binding is
    // another key than the virtual key of the same code, and stays.
    ACCEL accelKey = accelNew;
    accelKey.fVirt |= FVIRTKEY;
    for (int i = 0; i < nCount; i++)
        if (!IsSameKey(pAccel[i], accelKey))
            pNew[nNew++] = pAccel[i];
    pNew[nNew] = accelKey;
    nNew++;
    HACCEL hNew = ::CreateAcceleratorTableA(pNew, nNew);
    delete[] pNew;
    delete[] pAccel;
    return hNew;
}

HACCEL CORXKeyboardManager::RemoveKey(HACCEL hAccel, BYTE fVirt, WORD nKey)
{
    ACCEL* pAccel = NULL;
    int nCount = GetAccelRecords(hAccel, pAccel);
    int nNew = 0;
    for (int i = 0; i < nCount; i++)
        if (!(pAccel[i].key == nKey && (pAccel[i].fVirt & kKeyFlags) == (fVirt & kKeyFlags)))
            pAccel[nNew++] = pAccel[i];
    HACCEL hNew = NULL;
    if (nNew > 0)
        hNew = ::CreateAcceleratorTableA(pAccel, nNew);
    else
    {
        // An empty table still replaces the old one: one record that binds nothing.
        ACCEL accelNone = {FVIRTKEY, 0, 0};
        hNew = ::CreateAcceleratorTableA(&accelNone, 1);
    }
    delete[] pAccel;
    return hNew;
}

BOOL CORXKeyboardManager::InstallTable(CFrameWnd* pFrame, HACCEL hAccelNew)
{
    if (pFrame == NULL || hAccelNew == NULL)
        return FALSE;
    HACCEL hOld = pFrame->m_hAccelTable;
    BOOL bOwnedOld = pFrame->m_bAccelTableBuilt;
    pFrame->m_hAccelTable = hAccelNew;
    pFrame->m_bAccelTableBuilt = TRUE;
    // A table loaded from the resources is shared by everyone who loads it: only a table the
    // frame built is destroyed.
    if (hOld != NULL && hOld != hAccelNew && bOwnedOld)
    {
        // The system hands a destroyed table's handle to the next table made: a copy cached under
        // it would name the old keys.
        if (hOld == s_hAccelDefaultLast || hOld == s_hAccelLast)
            CleanUp();
        ::DestroyAcceleratorTable(hOld);
    }
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Document templates

void CORXKeyboardManager::GetTemplates(CPtrArray& arTemplates)
{
    arTemplates.RemoveAll();
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
    {
        CDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CDocTemplate, (CObject*)pApp->GetNextDocTemplate(pos));
        if (pTemplate == NULL || pTemplate->m_hAccelTable == NULL)
            continue;
        BOOL bKnown = FALSE;
        for (int i = 0; i < (int)arTemplates.GetSize() && !bKnown; i++)
            bKnown = ((CDocTemplate*)arTemplates[i])->m_hAccelTable == pTemplate->m_hAccelTable;
        if (!bKnown)
            arTemplates.Add(pTemplate);
    }
}

namespace
{
struct ORXTableSwap
{
    HACCEL hOld;
    HACCEL hNew;
};

BOOL CALLBACK SwapFrameTable(HWND hWnd, LPARAM lParam)
{
    const ORXTableSwap* pSwap = (const ORXTableSwap*)lParam;
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hWnd));
    if (pFrame != NULL && pFrame->m_hAccelTable == pSwap->hOld)
    {
        // The template owns the table; the frame only uses it.
        pFrame->m_hAccelTable = pSwap->hNew;
        pFrame->m_bAccelTableBuilt = FALSE;
    }
    ::EnumChildWindows(hWnd, SwapFrameTable, lParam);
    return TRUE;
}
} // namespace

BOOL CORXKeyboardManager::InstallTemplateTable(CDocTemplate* pTemplate, HACCEL hAccelNew, BOOL bBuilt)
{
    if (pTemplate == NULL || hAccelNew == NULL)
        return FALSE;
    ORXTableSwap swap = {pTemplate->m_hAccelTable, hAccelNew};
    pTemplate->m_hAccelTable = hAccelNew;
    if (bBuilt && s_lstBuiltTemplateTables.Find(hAccelNew) == NULL)
        s_lstBuiltTemplateTables.AddTail(hAccelNew);
    if (swap.hOld == NULL || swap.hOld == hAccelNew)
        return TRUE;
    ::EnumThreadWindows(::GetCurrentThreadId(), SwapFrameTable, (LPARAM)&swap);
    POSITION posBuilt = s_lstBuiltTemplateTables.Find(swap.hOld);
    if (posBuilt != NULL)
    {
        s_lstBuiltTemplateTables.RemoveAt(posBuilt);
        if (swap.hOld == s_hAccelDefaultLast || swap.hOld == s_hAccelLast)
            CleanUp();
        ::DestroyAcceleratorTable(swap.hOld);
    }
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Registry

BOOL CORXKeyboardManager::SaveTable(LPCTSTR lpszProfileName, int nId, HACCEL hAccel)
{
    ACCEL* pAccel = NULL;
    int nCount = GetAccelRecords(hAccel, pAccel);
    BOOL bOK = FALSE;
    if (nCount > 0)
    {
        // The pad byte after the flags is whatever the copy left there: written as 0, the value
        // has one form for one table.
        for (int i = 0; i < nCount; i++)
            ((BYTE*)&pAccel[i])[1] = 0;
        CORXRegistrySP regSP;
        CORXRegistry& reg = regSP.CreateRegistry(FALSE, FALSE);
        bOK = reg.CreateKey(GetTableKey(lpszProfileName, nId)) &&
              reg.Write(kAcceleratorsValue, (LPBYTE)pAccel, (UINT)(nCount * kAccelRecord));
    }
    delete[] pAccel;
    return bOK;
}

HACCEL CORXKeyboardManager::LoadTable(LPCTSTR lpszProfileName, int nId)
{
    CORXRegistrySP regSP;
    CORXRegistry& reg = regSP.CreateRegistry(FALSE, TRUE);
    if (!reg.Open(GetTableKey(lpszProfileName, nId)))
        return NULL;
    BYTE* pData = NULL;
    UINT nBytes = 0;
    if (!reg.Read(kAcceleratorsValue, pData, nBytes))
        return NULL;
    // A value that is not a whole number of records, or that no table could hold, is refused
    // whole: the owner keeps the table it has, and that is what is saved again.
    HACCEL hAccel = NULL;
    if (pData != NULL && nBytes > 0 && nBytes % kAccelRecord == 0 &&
        nBytes / kAccelRecord <= kMaxAccelRecords)
    {
        int nCount = (int)(nBytes / kAccelRecord);
        std::vector<ACCEL> records(nCount);
        memcpy(records.data(), pData, nBytes);
        if (IsSoundTable(records.data(), nCount))
        {
            for (ACCEL& accel : records)
                if (accel.cmd != 0 && !CORXToolBar::IsCommandPermitted(accel.cmd))
                    accel.cmd = 0;
            hAccel = ::CreateAcceleratorTableA(records.data(), nCount);
        }
    }
    delete[] pData;
    return hAccel;
}

BOOL CORXKeyboardManager::SaveState(LPCTSTR lpszProfileName, CFrameWnd* pDefaultFrame)
{
    BOOL bOK = FALSE;
    CPtrArray arTemplates;
    GetTemplates(arTemplates);
    for (int i = 0; i < (int)arTemplates.GetSize(); i++)
    {
        CDocTemplate* pTemplate = (CDocTemplate*)arTemplates[i];
        if (SaveTable(lpszProfileName, (int)pTemplate->m_nIDResource, pTemplate->m_hAccelTable))
            bOK = TRUE;
    }
    CFrameWnd* pFrame = GetFrame(pDefaultFrame);
    if (pFrame != NULL && pFrame->m_hAccelTable != NULL &&
        SaveTable(lpszProfileName, 0, pFrame->m_hAccelTable))
        bOK = TRUE;
    return bOK;
}

BOOL CORXKeyboardManager::LoadState(LPCTSTR lpszProfileName, CFrameWnd* pDefaultFrame)
{
    CPtrArray arTemplates;
    GetTemplates(arTemplates);
    for (int i = 0; i < (int)arTemplates.GetSize(); i++)
    {
        CDocTemplate* pTemplate = (CDocTemplate*)arTemplates[i];
        HACCEL hAccel = LoadTable(lpszProfileName, (int)pTemplate->m_nIDResource);
        if (hAccel != NULL)
            InstallTemplateTable(pTemplate, hAccel);
    }
    CFrameWnd* pFrame = GetFrame(pDefaultFrame);
    if (pFrame == NULL)
        return TRUE;
    HACCEL hAccel = LoadTable(lpszProfileName, 0);
    if (hAccel != NULL && !InstallTable(pFrame, hAccel))
        ::DestroyAcceleratorTable(hAccel);
    return TRUE;
}

void CORXKeyboardManager::ResetAll(CFrameWnd* pDefaultFrame)
{
    CPtrArray arTemplates;
    GetTemplates(arTemplates);
    for (int i = 0; i < (int)arTemplates.GetSize(); i++)
    {
        CDocTemplate* pTemplate = (CDocTemplate*)arTemplates[i];
        LPCTSTR lpszName = MAKEINTRESOURCE(pTemplate->m_nIDResource);
        HACCEL hResource = ::LoadAccelerators(AfxFindResourceHandle(lpszName, RT_ACCELERATOR), lpszName);
        if (hResource != NULL)
            InstallTemplateTable(pTemplate, hResource, FALSE);
    }
    CFrameWnd* pFrame = GetFrame(pDefaultFrame);
    if (pFrame == NULL || pFrame->m_nIDHelp == 0)
        return;
    HACCEL hAccel = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(pFrame->m_nIDHelp));
    if (hAccel == NULL)
        return;
    // The resource's table is shared by everyone who loads it: the frame gets its own copy.
    ACCEL* pAccel = NULL;
    int nCount = GetAccelRecords(hAccel, pAccel);
    if (nCount > 0)
        InstallTable(pFrame, ::CreateAcceleratorTableA(pAccel, nCount));
    delete[] pAccel;
}

/////////////////////////////////////////////////////////////////////////////
// Keys

BOOL CORXKeyboardManager::UpdateCache(HACCEL hAccel, BOOL bIsDefaultFrame)
{
    ACCEL*& pCache = bIsDefaultFrame ? s_pAccelDefault : s_pAccel;
    int& nCache = bIsDefaultFrame ? s_nAccelDefault : s_nAccel;
    HACCEL& hLast = bIsDefaultFrame ? s_hAccelDefaultLast : s_hAccelLast;
    if (hAccel == NULL)
        return FALSE;
    if (hAccel != hLast || pCache == NULL)
    {
        delete[] pCache;
        pCache = NULL;
        nCache = GetAccelRecords(hAccel, pCache);
        hLast = hAccel;
        // Every frame fills the copies, with a keyboard manager or without one; the global
        // clean-up frees them (a step registered again runs once).
        ORXRegisterCleanUp(ORXCLEANUP_KEYBOARD, &CORXKeyboardManager::CleanUp);
    }
    return pCache != NULL;
}

BOOL CORXKeyboardManager::FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame,
                                                 BOOL bIsDefaultFrame)
{
    str.Empty();
    CFrameWnd* pFrame = GetFrame(pWndFrame);
    if (pFrame == NULL || uiCmd == 0 || !UpdateCache(pFrame->m_hAccelTable, bIsDefaultFrame))
        return FALSE;
    const ACCEL* pCache = bIsDefaultFrame ? s_pAccelDefault : s_pAccel;
    int nCache = bIsDefaultFrame ? s_nAccelDefault : s_nAccel;
    for (int i = 0; i < nCache; i++)
    {
        if (pCache[i].cmd == uiCmd)
        {
            str = FormatAccel(pCache[i]);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CORXKeyboardManager::IsKeyHandled(WORD nKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame)
{
    CFrameWnd* pFrame = GetFrame(pWndFrame);
    if (pFrame == NULL || !UpdateCache(pFrame->m_hAccelTable, bIsDefaultFrame))
        return FALSE;
    const ACCEL* pCache = bIsDefaultFrame ? s_pAccelDefault : s_pAccel;
    int nCache = bIsDefaultFrame ? s_nAccelDefault : s_nAccel;
    for (int i = 0; i < nCache; i++)
        if (pCache[i].key == nKey && pCache[i].fVirt == fVirt)
            return TRUE;
    return FALSE;
}

CString CORXKeyboardManager::FormatAccel(const ACCEL& accel)
{
    CString str;
    if (accel.fVirt & FCONTROL)
        str += KeyName(VK_CONTROL) + _T("+");
    if (accel.fVirt & FSHIFT)
        str += KeyName(VK_SHIFT) + _T("+");
    if (accel.fVirt & FALT)
        str += KeyName(VK_MENU) + _T("+");
    if (accel.fVirt & FVIRTKEY)
        str += KeyName(accel.key);
    else if (accel.key != 27)
        str += (TCHAR)accel.key;
    return str;
}

void CORXKeyboardManager::CleanUp()
{
    delete[] s_pAccelDefault;
    s_pAccelDefault = NULL;
    s_nAccelDefault = 0;
    s_hAccelDefaultLast = NULL;
    delete[] s_pAccel;
    s_pAccel = NULL;
    s_nAccel = 0;
    s_hAccelLast = NULL;
}

BOOL CORXKeyboardManager::FindCommandKey(CFrameWnd* pFrame, UINT uiCmd, CString& strKey)
{
    if (pFrame == NULL)
    {
        strKey.Empty();
        return FALSE;
    }
    return FindDefaultAccelerator(uiCmd, strKey, pFrame, pFrame == AfxGetMainWnd());
}

void* CORXKeyboardManager::OfferFrameInterface(CWnd* pFrame, const std::type_info& iface)
{
    // Any window: the lookup itself refuses one that is no frame.
    return iface == typeid(CORXCommandKeyLink) ? static_cast<CORXCommandKeyLink*>(this) : NULL;
}

BOOL ORXInitKeyboardManager()
{
    CORXWorkspaceBase* pWorkspace = CORXWorkspaceBase::GetInstance();
    if (ORXKeyboardManager() != NULL || pWorkspace == NULL)
        return FALSE;
    new CORXKeyboardManager;
    CORXWorkspaceBase::SetManagerRelease(CORXWorkspaceBase::mgrKeyboard,
                                         []() { delete ORXKeyboardManager(); });
    pWorkspace->m_bManagerCreated[CORXWorkspaceBase::mgrKeyboard] = TRUE;
    return TRUE;
}
