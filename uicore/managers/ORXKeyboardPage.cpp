// The keyboard customise page and the command categories of a menu.
#include "ORXKeyboardPage.h"

#include "ORXCommandManager.h"
#include "ORXExtrasHooks.h"
#include "ORXKeyboardManager.h"
#include "ORXMenuBar.h"
#include "ORXToolBar.h"
#include "ORXToolbarButton.h"

namespace
{
// String resources: the name shown for the frame's own table in the target list, and the question
// asked before every key is reset.
const UINT kIdsDefaultTable = 16114;
const UINT kIdsResetQuery = 16115;
const LPCTSTR kAllCommands = _T("All Commands");

// Control ids of the page's dialog, shared by the message map and DoDataExchange.
enum
{
    kCategory = 16601,
    kCommands = 16641,
    kDescription = 16514,
    kTarget = 16642,
    kCurrentKeys = 16643,
    kNewKey = 16644,
    kAssign = 16645,
    kRemove = 16646,
    kResetAll = 16647,
    kAssignedLabel = 16526,
    kAssignedCommand = 16527,
    kAssignedKey = 16528
};

// Sub-menus deeper than this are not walked: a menu that holds itself would never end.
const int kMaxMenuDepth = 8;

// The frame's menu as the user sees it: the menu bar's default menu when the frame has one, else
// the frame's own.
HMENU GetFrameMenu(CFrameWnd* pFrame)
{
    // A frame without a window has no menu to read, so there are no categories.
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return NULL;
    // Only children that have a permanent MFC object can be a menu bar; for any other child the
    // lookup gives NULL and the cast fails.
    for (CWnd* pChild = pFrame->GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetNextWindow())
    {
        CORXMenuBar* pBar = DYNAMIC_DOWNCAST(CORXMenuBar, CWnd::FromHandlePermanent(pChild->m_hWnd));
        if (pBar != NULL && pBar->GetDefaultMenu() != NULL)
            return pBar->GetDefaultMenu();
    }
    // When the frame has no menu bar, its shared default menu comes first, then whatever menu is
    // attached to its window.
    if (pFrame->m_hMenuDefault != NULL)
        return pFrame->m_hMenuDefault;
    return ::GetMenu(pFrame->m_hWnd);
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// CORXMenuCategories

CORXMenuCategories::CORXMenuCategories() {}

// Frees every list and, through RemoveAll, each button exactly once.
CORXMenuCategories::~CORXMenuCategories()
{
    RemoveAll();
}

void CORXMenuCategories::RemoveAll()
{
    // The all-commands list shares its buttons with the others: each button is deleted once, from
    // the last list, which holds every one.
    for (int i = 0; i < (int)m_arLists.GetSize(); i++)
    {
        CObList* pList = (CObList*)m_arLists[i];
        // Build adds the all-commands list last, so this is the list that owns every button. The
        // other lists only point at the same buttons.
        if (i == (int)m_arLists.GetSize() - 1)
            while (!pList->IsEmpty())
                delete pList->RemoveHead();
        delete pList;
    }
    m_arLists.RemoveAll();
    m_arNames.RemoveAll();
}

// GetMenuItemID gives 0 for separators and (UINT)-1 for pop-ups or failure. Neither is a command,
// and the toolbar's permission check can also exclude a command.
BOOL CORXMenuCategories::IsRealCommand(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != (UINT)-1 && CORXToolBar::IsCommandPermitted(uiCmd);
}

// Gives the label as the user reads it. "&Save\tCtrl+S" gives "Save" and "Fish && Chips" gives
// "Fish & Chips". At most 255 characters are read.
CString CORXMenuCategories::GetMenuItemText(HMENU hMenu, int iPos)
{
    TCHAR szText[256] = {};
    ::GetMenuString(hMenu, iPos, szText, 255, MF_BYPOSITION);
    CString strRaw = szText;
    int iTab = strRaw.Find(_T('\t'));
    if (iTab >= 0)
        strRaw = strRaw.Left(iTab);
    CString strText;
    for (int i = 0; i < strRaw.GetLength(); i++)
    {
        // "&&" stands for one ampersand, a single one marks the access key.
        if (strRaw[i] == _T('&'))
        {
            // The comma expression appends one ampersand and skips the second one of the pair.
            if (i + 1 < strRaw.GetLength() && strRaw[i + 1] == _T('&'))
                strText += _T('&'), i++;
            continue;
        }
        strText += strRaw[i];
    }
    return strText;
}

BOOL CORXMenuCategories::HasCommand(const CObList* pList, UINT uiCmd)
{
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        if (((CORXToolbarButton*)pList->GetNext(pos))->m_nID == uiCmd)
            return TRUE;
    return FALSE;
}

// Walks a pop-up and its sub-menus. pAll holds one button per command id, and pList gets that same
// button at most once. A command found in two menus becomes one button that appears in both
// categories.
void CORXMenuCategories::AddCommands(HMENU hMenu, CObList* pList, CObList* pAll, int nDepth)
{
    // Build starts at depth 1, so nesting deeper than eight levels below a top-level pop-up is
    // ignored.
    if (nDepth > kMaxMenuDepth)
        return;
    CORXCommandManager* pCmdMgr = CORXCommandManager::GetCmdMgr();
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub != NULL)
        {
            AddCommands(hSub, pList, pAll, nDepth + 1);
            continue;
        }
        UINT uiCmd = ::GetMenuItemID(hMenu, i);
        if (!IsRealCommand(uiCmd))
            continue;
        CORXToolbarButton* pButton = NULL;
        for (POSITION pos = pAll->GetHeadPosition(); pos != NULL && pButton == NULL;)
        {
            CORXToolbarButton* pKnown = (CORXToolbarButton*)pAll->GetNext(pos);
            if (pKnown->m_nID == uiCmd)
                pButton = pKnown;
        }
        if (pButton == NULL)
        {
            // With no command manager the button has no image (-1). Its text is the first menu
            // label found for the command.
            int iImage = pCmdMgr != NULL ? pCmdMgr->GetCmdImage(uiCmd, FALSE) : -1;
            pButton = new CORXToolbarButton(uiCmd, iImage, GetMenuItemText(hMenu, i));
            pAll->AddTail(pButton);
        }
        if (!HasCommand(pList, uiCmd))
            pList->AddTail(pButton);
    }
}

// Makes one category per top-level pop-up, named by the pop-up's label, and ends with the
// all-commands list. Plain commands on the top level belong to no named category, and neither they
// nor their sub-items are walked. Commands from menus that are walked still reach the all-commands
// list.
void CORXMenuCategories::Build(HMENU hMenu)
{
    RemoveAll();
    if (hMenu == NULL || !::IsMenu(hMenu))
        return;
    CObList* pAll = new CObList;
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub == NULL)
            continue;
        CObList* pList = new CObList;
        AddCommands(hSub, pList, pAll, 1);
        m_arNames.Add(GetMenuItemText(hMenu, i));
        m_arLists.Add(pList);
    }
    m_arNames.Add(kAllCommands);
    m_arLists.Add(pAll);
}

// Each combo item's data points at a list owned by this object. Those pointers are valid only
// until the next Build or RemoveAll. Empty categories are skipped unless bAddEmpty is set, and the
// result is the number added.
int CORXMenuCategories::FillComboBox(CComboBox& wndCategory, BOOL bAddEmpty) const
{
    int nAdded = 0;
    for (int i = 0; i < GetCount(); i++)
    {
        CObList* pList = GetButtons(i);
        if (!bAddEmpty && pList->IsEmpty())
            continue;
        int iItem = wndCategory.AddString(m_arNames[i]);
        if (iItem < 0)
            continue;
        wndCategory.SetItemDataPtr(iItem, pList);
        nAdded++;
    }
    return nAdded;
}

/////////////////////////////////////////////////////////////////////////////
// CORXKeyboardPage

IMPLEMENT_DYNCREATE(CORXKeyboardPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CORXKeyboardPage, CPropertyPage)
ON_CBN_SELCHANGE(kCategory, OnSelchangeCategory)
ON_LBN_SELCHANGE(kCommands, OnSelchangeCommandsList)
ON_LBN_SELCHANGE(kCurrentKeys, OnSelchangeCurrentKeysList)
ON_CBN_SELCHANGE(kTarget, OnSelchangeViewType)
ON_EN_UPDATE(kNewKey, OnUpdateNewShortcutKey)
ON_BN_CLICKED(kAssign, OnAssign)
ON_BN_CLICKED(kRemove, OnRemove)
ON_BN_CLICKED(kResetAll, OnResetAll)
END_MESSAGE_MAP()

CORXKeyboardPage::CORXKeyboardPage(CFrameWnd* pParentFrame)
    : CPropertyPage(IDD), m_pParentFrame(pParentFrame), m_lpAccel(NULL), m_nAccelSize(0)
{
}

// The page owns its copy of the target's records.
CORXKeyboardPage::~CORXKeyboardPage()
{
    delete[] m_lpAccel;
}

// Without a given parent frame, the application's main window is used when it is a frame.
CFrameWnd* CORXKeyboardPage::GetFrame() const
{
    if (m_pParentFrame != NULL)
        return m_pParentFrame;
    return DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
}

void CORXKeyboardPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kCategory, m_wndCategoryList);
    DDX_Control(pDX, kCommands, m_wndCommandsList);
    DDX_Control(pDX, kTarget, m_wndViewTypeList);
    DDX_Control(pDX, kCurrentKeys, m_wndCurrentKeysList);
    DDX_Control(pDX, kNewKey, m_wndNewKey);
    DDX_Text(pDX, kDescription, m_strDescription);
}

// The frame's entry is added last and becomes the selection. When the frame has no table nothing
// is selected, and the buttons stay disabled.
BOOL CORXKeyboardPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    // Each document template with a table of its own, by its document name, then the frame.
    CPtrArray arTemplates;
    CORXKeyboardManager::GetTemplates(arTemplates);
    for (int i = 0; i < (int)arTemplates.GetSize(); i++)
    {
        CDocTemplate* pTemplate = (CDocTemplate*)arTemplates[i];
        CString strAll, strName;
        // Field 1 of the template's '\n'-separated resource string is the document name. When that
        // is missing, the resource id is shown instead.
        if (strAll.LoadString(pTemplate->m_nIDResource))
            AfxExtractSubString(strName, strAll, 1, _T('\n'));
        if (strName.IsEmpty())
            strName.Format(_T("%u"), pTemplate->m_nIDResource);
        int iItem = m_wndViewTypeList.AddString(strName);
        if (iItem >= 0)
            m_wndViewTypeList.SetItemDataPtr(iItem, pTemplate);
    }
    CFrameWnd* pFrame = GetFrame();
    if (pFrame != NULL && pFrame->m_hAccelTable != NULL)
    {
        CString strDefault;
        strDefault.LoadString(kIdsDefaultTable);
        int iItem = m_wndViewTypeList.AddString(strDefault);
        m_wndViewTypeList.SetItemDataPtr(iItem, pFrame);
        m_wndViewTypeList.SetCurSel(iItem);
    }
    // The table must be copied before a category is selected, because selecting one lists the
    // current keys from that copy.
    FillCategories();
    CopyTargetTable();
    if (m_wndCategoryList.GetCount() > 0)
        SelectCategory(0);
    ShowAssignedTo(0, CString());
    UpdateButtons();
    return TRUE;
}

// Prefers the customise sheet's own categories. Only when no sheet fills the combo box does the
// page build categories from the frame's menu.
void CORXKeyboardPage::FillCategories()
{
    m_wndCategoryList.ResetContent();
    // The customise sheet that holds the page; a sheet that speaks through the registered
    // interface instead of deriving from it is the open one.
    CORXCustomizeSheet* pSheet = dynamic_cast<CORXCustomizeSheet*>(GetParent());
    if (pSheet == NULL)
        pSheet = CORXServices::Find<CORXCustomizeSheet>();
    if (pSheet != NULL && pSheet->FillCategoriesComboBox(m_wndCategoryList, FALSE))
        return;
    // Clears again in case the sheet added items before it reported failure.
    m_wndCategoryList.ResetContent();
    m_categories.Build(GetFrameMenu(GetFrame()));
    m_categories.FillComboBox(m_wndCategoryList, FALSE);
}

// The page reads keys only from this private copy. Every install or reset must be followed by a
// new copy, and the copy frees the previous array.
void CORXKeyboardPage::CopyTargetTable()
{
    delete[] m_lpAccel;
    m_lpAccel = NULL;
    m_nAccelSize = 0;
    m_nAccelSize = CORXKeyboardManager::GetAccelRecords(GetTargetTable(), m_lpAccel);
}

// Item data in the target list is either a document template or the frame.
CObject* CORXKeyboardPage::GetTarget() const
{
    int iTarget = m_wndViewTypeList.GetCurSel();
    return iTarget >= 0 ? (CObject*)m_wndViewTypeList.GetItemDataPtr(iTarget) : NULL;
}

// Anything other than a template or a frame gives no table, and then the copy is empty.
HACCEL CORXKeyboardPage::GetTargetTable() const
{
    CObject* pTarget = GetTarget();
    if (CDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CDocTemplate, pTarget))
        return pTemplate->m_hAccelTable;
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget))
        return pFrame->m_hAccelTable;
    return NULL;
}

BOOL CORXKeyboardPage::InstallTargetTable(HACCEL hAccelNew)
{
    CObject* pTarget = GetTarget();
    BOOL bInstalled = FALSE;
    if (CDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CDocTemplate, pTarget))
        bInstalled = CORXKeyboardManager::InstallTemplateTable(pTemplate, hAccelNew);
    else if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget))
        bInstalled = CORXKeyboardManager::InstallTable(pFrame, hAccelNew);
    // A table that no target took is destroyed here, so a failed assign or remove does not leave
    // an orphan table.
    if (!bInstalled && hAccelNew != NULL)
        ::DestroyAcceleratorTable(hAccelNew);
    return bInstalled;
}

void CORXKeyboardPage::SelectCategory(int iIndex)
{
    m_wndCategoryList.SetCurSel(iIndex);
    OnSelchangeCategory();
}

void CORXKeyboardPage::SelectCommand(int iIndex)
{
    m_wndCommandsList.SetCurSel(iIndex);
    OnSelchangeCommandsList();
}

// Lists the real commands of the chosen category with their ids as item data, then refreshes the
// description and keys. With no category selected both end up empty.
void CORXKeyboardPage::OnSelchangeCategory()
{
    m_wndCommandsList.ResetContent();
    int iCategory = m_wndCategoryList.GetCurSel();
    if (iCategory >= 0)
    {
        CObList* pList = (CObList*)m_wndCategoryList.GetItemDataPtr(iCategory);
        for (POSITION pos = pList != NULL ? pList->GetHeadPosition() : NULL; pos != NULL;)
        {
            CORXToolbarButton* pButton = (CORXToolbarButton*)pList->GetNext(pos);
            if (pButton == NULL || !CORXMenuCategories::IsRealCommand(pButton->m_nID))
                continue;
            CString strText = pButton->m_strText;
            // A button without text is named by GetCommandText.
            if (strText.IsEmpty())
                strText = GetCommandText(pButton->m_nID);
            int iItem = m_wndCommandsList.AddString(strText);
            if (iItem >= 0)
                m_wndCommandsList.SetItemData(iItem, pButton->m_nID);
        }
    }
    OnSelchangeCommandsList();
}

UINT CORXKeyboardPage::GetSelectedCommand() const
{
    int iItem = m_wndCommandsList.GetCurSel();
    return iItem >= 0 ? (UINT)m_wndCommandsList.GetItemData(iItem) : 0;
}

// Names a command from this list first, then from any category's buttons, then from the part of
// its prompt string after the newline, and last by its number. For "Save the document\nSave" the
// name is "Save".
CString CORXKeyboardPage::GetCommandText(UINT uiCmd) const
{
    for (int i = 0; i < m_wndCommandsList.GetCount(); i++)
    {
        if ((UINT)m_wndCommandsList.GetItemData(i) == uiCmd)
        {
            CString strText;
            m_wndCommandsList.GetText(i, strText);
            return strText;
        }
    }
    // A command of another category: its name from the all-commands list, else its prompt.
    for (int iCat = 0; iCat < m_wndCategoryList.GetCount(); iCat++)
    {
        CObList* pList = (CObList*)m_wndCategoryList.GetItemDataPtr(iCat);
        for (POSITION pos = pList != NULL ? pList->GetHeadPosition() : NULL; pos != NULL;)
        {
            CORXToolbarButton* pButton = (CORXToolbarButton*)pList->GetNext(pos);
            if (pButton != NULL && pButton->m_nID == uiCmd && !pButton->m_strText.IsEmpty())
                return pButton->m_strText;
        }
    }
    CString strPrompt;
    if (strPrompt.LoadString(uiCmd))
    {
        int iNewLine = strPrompt.Find(_T('\n'));
        return iNewLine >= 0 ? strPrompt.Mid(iNewLine + 1) : strPrompt;
    }
    CString strId;
    strId.Format(_T("%u"), uiCmd);
    return strId;
}

void CORXKeyboardPage::OnSelchangeCommandsList()
{
    m_strDescription.Empty();
    UINT uiCmd = GetSelectedCommand();
    CString strPrompt;
    if (uiCmd != 0 && strPrompt.LoadString(uiCmd))
    {
        int iNewLine = strPrompt.Find(_T('\n'));
        // The description is the part before the newline: "Save the document" in the example
        // above.
        m_strDescription = iNewLine >= 0 ? strPrompt.Left(iNewLine) : strPrompt;
    }
    SetDlgItemText(kDescription, m_strDescription);
    ShowCurrentKeys();
    UpdateButtons();
}

// Each item's data points into m_lpAccel, so a new copy makes them stale. Every caller that
// recopies runs this again.
void CORXKeyboardPage::ShowCurrentKeys()
{
    m_wndCurrentKeysList.ResetContent();
    UINT uiCmd = GetSelectedCommand();
    if (uiCmd == 0)
        return;
    for (int i = 0; i < m_nAccelSize; i++)
    {
        if (m_lpAccel[i].cmd != uiCmd)
            continue;
        int iItem = m_wndCurrentKeysList.AddString(CORXKeyboardManager::FormatAccel(m_lpAccel[i]));
        if (iItem >= 0)
            m_wndCurrentKeysList.SetItemDataPtr(iItem, &m_lpAccel[i]);
    }
}

CString CORXKeyboardPage::GetCurrentKey(int i) const
{
    CString strKey;
    if (i >= 0 && i < m_wndCurrentKeysList.GetCount())
        m_wndCurrentKeysList.GetText(i, strKey);
    return strKey;
}

void CORXKeyboardPage::OnSelchangeCurrentKeysList()
{
    UpdateButtons();
}

void CORXKeyboardPage::OnSelchangeViewType()
{
    // A new target means a new table, so the copy and the key list are rebuilt.
    CopyTargetTable();
    ShowCurrentKeys();
    UpdateButtons();
}

// FVIRTKEY is forced on both sides, so records that differ only in that flag match. FCONTROL and
// FCONTROL|FVIRTKEY both compare as FCONTROL|FVIRTKEY. The first bound command wins, and 0 means
// the key is free.
UINT CORXKeyboardPage::FindKeyCommand(const ACCEL& accel) const
{
    BYTE fVirt = accel.fVirt | FVIRTKEY;
    for (int i = 0; i < m_nAccelSize; i++)
        if (m_lpAccel[i].key == accel.key && (m_lpAccel[i].fVirt | FVIRTKEY) == fVirt &&
            m_lpAccel[i].cmd != 0)
            return m_lpAccel[i].cmd;
    return 0;
}

// A command of 0 hides the label and clears both fields.
void CORXKeyboardPage::ShowAssignedTo(UINT uiCmd, const CString& strKey)
{
    BOOL bShow = uiCmd != 0;
    CWnd* pLabel = GetDlgItem(kAssignedLabel);
    if (pLabel != NULL)
        pLabel->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    SetDlgItemText(kAssignedCommand, bShow ? GetCommandText(uiCmd) : CString());
    SetDlgItemText(kAssignedKey, bShow ? strKey : CString());
}

void CORXKeyboardPage::OnUpdateNewShortcutKey()
{
    // Runs on every edit of the key field, showing which command already owns the typed
    // combination.
    if (m_wndNewKey.IsKeyDefined())
    {
        const ACCEL& accel = m_wndNewKey.GetAccel();
        ShowAssignedTo(FindKeyCommand(accel), CORXKeyboardManager::FormatAccel(accel));
    }
    else
        ShowAssignedTo(0, CString());
    UpdateButtons();
}

// Assign needs a target, a command and a typed key. Remove needs a target and a selected key.
// Reset needs only a target.
void CORXKeyboardPage::UpdateButtons()
{
    BOOL bTarget = m_wndViewTypeList.GetCurSel() >= 0;
    BOOL bCommand = GetSelectedCommand() != 0;
    CWnd* pAssign = GetDlgItem(kAssign);
    if (pAssign != NULL)
        pAssign->EnableWindow(bTarget && bCommand && m_wndNewKey.GetSafeHwnd() != NULL &&
                              m_wndNewKey.IsKeyDefined());
    CWnd* pRemove = GetDlgItem(kRemove);
    if (pRemove != NULL)
        pRemove->EnableWindow(bTarget && m_wndCurrentKeysList.GetCurSel() >= 0);
    CWnd* pReset = GetDlgItem(kResetAll);
    if (pReset != NULL)
        pReset->EnableWindow(bTarget);
}

// A key code of 0 is refused. The command id is narrowed to the WORD that ACCEL holds.
BOOL CORXKeyboardPage::AssignKey(const ACCEL& accel)
{
    UINT uiCmd = GetSelectedCommand();
    if (uiCmd == 0 || GetTarget() == NULL || accel.key == 0)
        return FALSE;
    ACCEL accelNew = accel;
    accelNew.cmd = (WORD)uiCmd;
    if (!InstallTargetTable(CORXKeyboardManager::AssignKey(GetTargetTable(), accelNew)))
        return FALSE;
    // The target now holds a new table, so the copy is refreshed before the key list is shown
    // again.
    CopyTargetTable();
    ShowCurrentKeys();
    if (m_wndNewKey.GetSafeHwnd() != NULL)
        m_wndNewKey.ResetKey();
    ShowAssignedTo(0, CString());
    UpdateButtons();
    return TRUE;
}

// The selected item points at a record in the current copy.
BOOL CORXKeyboardPage::RemoveSelectedKey()
{
    int iKey = m_wndCurrentKeysList.GetCurSel();
    if (iKey < 0 || GetTarget() == NULL)
        return FALSE;
    const ACCEL* pAccel = (const ACCEL*)m_wndCurrentKeysList.GetItemDataPtr(iKey);
    if (pAccel == NULL)
        return FALSE;
    // fVirt and key are read here, before CopyTargetTable frees the array that pAccel points into.
    if (!InstallTargetTable(CORXKeyboardManager::RemoveKey(GetTargetTable(), pAccel->fVirt, pAccel->key)))
        return FALSE;
    CopyTargetTable();
    ShowCurrentKeys();
    UpdateButtons();
    return TRUE;
}

// Resets every template's table and the frame's, then tells the frame so it can update its own key
// display. The command list is rebuilt, and that clears the command selection.
void CORXKeyboardPage::ResetAllKeys()
{
    CFrameWnd* pFrame = GetFrame();
    CORXKeyboardManager::ResetAll(pFrame);
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->SendMessage(ORX_WM_TOOLBAR_RESETKEYBOARD);
    CopyTargetTable();
    OnSelchangeCategory();
}

void CORXKeyboardPage::OnAssign()
{
    if (m_wndNewKey.IsKeyDefined())
        AssignKey(m_wndNewKey.GetAccel());
}

void CORXKeyboardPage::OnRemove()
{
    RemoveSelectedKey();
}

// Resetting discards every assignment, so the user must answer Yes first.
void CORXKeyboardPage::OnResetAll()
{
    CString strQuestion;
    strQuestion.LoadString(kIdsResetQuery);
    if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ResetAllKeys();
}
