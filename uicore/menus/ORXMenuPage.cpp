// The menu customise page: frame menus on the menu bar, context-menu previews, animation and
// shadows.
#include "ORXMenuPage.h"

#include "ORXContextMenuManager.h"
#include "ORXMenuBar.h"
#include "ORXMenuStore.h"
#include "ORXPopupMenu.h"
#include "ORXPopupMenuBar.h"
#include "ORXToolBar.h"

#include <afxpriv.h>

namespace
{
// String resource ids loaded with CString::LoadString; kIdsResetQuery is a format string that
// Format fills with the name of the menu to be reset.
const UINT kIdsCantCustomize = 16007;
const UINT kIdsDefaultMenu = 16106;
const UINT kIdsDefaultMenuDescr = 16107;
const UINT kIdsNoContextMenu = 16108;
const UINT kIdsResetQuery = 16113;

// Control ids of the page's dialog template, shared by the data exchange and the message map.
enum
{
    kFrameMenus = 16621,
    kIcon = 16507,
    kDescription = 16506,
    kContextMenus = 16622,
    kResetContext = 16623,
    kResetFrameMenu = 16624,
    kAnimation = 16625,
    kShadows = 16626
};

// The animation combo lists these in this order, and the chosen index goes unchanged to
// CORXPopupMenu::SetAnimationType, so index 0 is "None" and 3 is "Fade".
const LPCTSTR kAnimationNames[] = {_T("None"), _T("Unfold"), _T("Slide"), _T("Fade")};

// One field of a document template's string resource ("title\ndocument name\n...\ntype name").
CString GetDocString(const CDocTemplate* pTemplate, int iField)
{
    // Empty result when there is no template or its string resource does not load; a missing field
    // also comes back empty. For "A\nB\nC" and field 1 the result is "B".
    CString strAll;
    if (pTemplate == NULL || !strAll.LoadString(pTemplate->m_nIDResource))
        return CString();
    CString strField;
    AfxExtractSubString(strField, strAll, iField, _T('\n'));
    return strField;
}
// Field indexes as in CDocTemplate::DocStringIndex: 1 is the document name, 6 the file type name
// for the registry.
const int kDocName = 1;
const int kTypeName = 6;
} // namespace

// Screen position of the last context-menu preview, shared by every page for the life of the
// process, so a preview opens where the previous one was when it closed.
CPoint CORXMenuPage::m_ptMenuLastPos(100, 100);

IMPLEMENT_DYNCREATE(CORXMenuPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CORXMenuPage, CPropertyPage)
ON_CBN_SELCHANGE(kFrameMenus, OnSelchangeMenuesList)
ON_CBN_SELCHANGE(kContextMenus, OnSelchangeContextMenus)
ON_BN_CLICKED(kResetContext, OnResetContextMenu)
ON_BN_CLICKED(kResetFrameMenu, OnResetFrameMenu)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CORXMenuPage::CORXMenuPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(IDD), m_iMenuAnimationType(CORXPopupMenu::GetAnimationType()),
      m_bMenuShadows(CORXPopupMenu::AreMenuShadowsEnabled()), m_pParentFrame(pParentFrame),
      m_bAutoSet(bAutoSet), m_pMenuBar(NULL), m_hmenuCurr(NULL), m_hmenuSelected(NULL), m_pContextMenu(NULL),
      m_uiContextMenuResId(0)
{
}

CORXMenuPage::~CORXMenuPage() {}

// The frame given at construction, else the main window when it is a CFrameWnd, else NULL.
CFrameWnd* CORXMenuPage::GetFrame() const
{
    if (m_pParentFrame != NULL)
        return m_pParentFrame;
    return DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
}

void CORXMenuPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kFrameMenus, m_wndMenuesList);
    DDX_Control(pDX, kContextMenus, m_wndContextMenus);
    DDX_Control(pDX, kAnimation, m_wndMenuAnimations);
    DDX_Text(pDX, kDescription, m_strMenuDescr);
    DDX_CBString(pDX, kContextMenus, m_strContextMenuName);
    DDX_CBString(pDX, kFrameMenus, m_strMenuName);
    DDX_CBIndex(pDX, kAnimation, m_iMenuAnimationType);
    DDX_Check(pDX, kShadows, m_bMenuShadows);
}

// Returns the first visible menu bar in the program-wide tool-bar list, or NULL when none is
// visible, which leaves the frame-menu controls disabled.
CORXMenuBar* CORXMenuPage::FindMenuBar() const
{
    // Every bar of the program, wherever it sits: docking moves a bar under a dock bar and floating
    // into a mini frame, so the frame's own children are not enough.
    const CObList& bars = CORXToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos != NULL;)
    {
        CORXMenuBar* pBar = DYNAMIC_DOWNCAST(CORXMenuBar, bars.GetNext(pos));
        // The bar's own visibility: a frame not yet shown still has its menu bar.
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL && (pBar->GetStyle() & WS_VISIBLE))
            return pBar;
    }
    return NULL;
}

BOOL CORXMenuPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    for (int i = 0; i < (int)(sizeof(kAnimationNames) / sizeof(kAnimationNames[0])); i++)
        m_wndMenuAnimations.AddString(kAnimationNames[i]);
    // The base class's data exchange ran while the list was still empty, so the selection is set
    // again now that it has items.
    m_wndMenuAnimations.SetCurSel(m_iMenuAnimationType);
    CheckDlgButton(kShadows, m_bMenuShadows ? BST_CHECKED : BST_UNCHECKED);

    // Without a menu bar only the context-menu, animation and shadow settings stay usable.
    m_pMenuBar = FindMenuBar();
    if (m_pMenuBar == NULL)
    {
        m_wndMenuesList.EnableWindow(FALSE);
        CWnd* pReset = GetDlgItem(kResetFrameMenu);
        if (pReset != NULL)
            pReset->EnableWindow(FALSE);
        m_strMenuDescr.LoadString(kIdsCantCustomize);
        SetDlgItemText(kDescription, m_strMenuDescr);
    }
    else
    {
        // The bar knows its page from here until OnDestroy.
        m_pMenuBar->SetMenuPage(this);
        m_hmenuCurr = m_pMenuBar->GetMenu();
        m_hmenuSelected = m_hmenuCurr;
        // The arrangement the bar shows now is stored before the user can switch to another menu.
        CORXMenuStore::Store(m_hmenuCurr, m_pMenuBar);

        // Index of the list entry for the menu the bar currently shows; -1 leaves the list without
        // a selection.
        int iSelected = -1;
        CWinApp* pApp = AfxGetApp();
        if (m_bAutoSet && pApp != NULL)
        {
            // Resource ids already listed: templates with the same resource id get a single entry,
            // holding the first such template's pointer.
            CMap<UINT, UINT, BOOL, BOOL> mapIds;
            for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
            {
                CMultiDocTemplate* pTemplate =
                    DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
                BOOL bKnown = FALSE;
                // Templates that are not CMultiDocTemplate, or have no shared menu, get no entry.
                if (pTemplate == NULL || pTemplate->m_hMenuShared == NULL ||
                    mapIds.Lookup(pTemplate->m_nIDResource, bKnown))
                    continue;
                mapIds.SetAt(pTemplate->m_nIDResource, TRUE);
                CString strName = GetDocString(pTemplate, kDocName);
                int iItem = m_wndMenuesList.AddString(strName);
                // AddString gives a negative value on failure; that template is then left out.
                if (iItem < 0)
                    continue;
                m_wndMenuesList.SetItemDataPtr(iItem, pTemplate);
                if (pTemplate->m_hMenuShared == m_hmenuCurr)
                    iSelected = iItem;
            }
        }
        CString strDefault;
        strDefault.LoadString(kIdsDefaultMenu);
        // The default menu's entry carries NULL item data; GetSelectedMenu, OnSelchangeMenuesList
        // and ResetFrameMenu read NULL as the bar's default menu.
        int iDefault = m_wndMenuesList.AddString(strDefault);
        m_wndMenuesList.SetItemDataPtr(iDefault, NULL);
        // A matching template entry wins over the default one.
        if (iSelected < 0 && m_hmenuCurr == m_pMenuBar->GetDefaultMenu())
            iSelected = iDefault;
        if (iSelected >= 0)
            m_wndMenuesList.SetCurSel(iSelected);
    }

    CString strNone;
    strNone.LoadString(kIdsNoContextMenu);
    // The no-menu entry is added before the manager's names; OnSelchangeContextMenus shows no
    // preview for index 0.
    m_wndContextMenus.AddString(strNone);
    if (ORXContextMenuManager() != NULL)
    {
        CStringList lstNames;
        ORXContextMenuManager()->GetMenuNames(lstNames);
        for (POSITION pos = lstNames.GetHeadPosition(); pos != NULL;)
            m_wndContextMenus.AddString(lstNames.GetNext(pos));
    }
    m_wndContextMenus.SetCurSel(0);
    // Resetting needs an open preview, so the button starts disabled.
    CWnd* pResetContext = GetDlgItem(kResetContext);
    if (pResetContext != NULL)
        pResetContext->EnableWindow(FALSE);
    return TRUE;
}

void CORXMenuPage::ShowIcon(HICON hIcon)
{
    CStatic* pIcon = (CStatic*)GetDlgItem(kIcon);
    // STM_SETICON with NULL clears the icon.
    if (pIcon != NULL)
        pIcon->SendMessage(STM_SETICON, (WPARAM)hIcon);
}

void CORXMenuPage::SaveMenu()
{
    // Stores the bar's current buttons as the arrangement of the selected menu; callers do this
    // before the bar is rebuilt from another menu or reloaded, or the user's changes to the shown
    // menu would be lost.
    if (m_pMenuBar != NULL && m_pMenuBar->GetSafeHwnd() != NULL && m_hmenuSelected != NULL)
        CORXMenuStore::Store(m_hmenuSelected, m_pMenuBar);
}

HMENU CORXMenuPage::GetSelectedMenu() const
{
    int iItem = m_wndMenuesList.GetCurSel();
    // NULL with no selection or no bar; an entry with NULL item data stands for the bar's default
    // menu.
    if (iItem < 0 || m_pMenuBar == NULL)
        return NULL;
    CMultiDocTemplate* pTemplate = (CMultiDocTemplate*)m_wndMenuesList.GetItemDataPtr(iItem);
    return pTemplate != NULL ? pTemplate->m_hMenuShared : m_pMenuBar->GetDefaultMenu();
}

void CORXMenuPage::OnSelchangeMenuesList()
{
    if (m_pMenuBar == NULL)
        return;
    // Saved while m_hmenuSelected still names the menu the bar shows.
    SaveMenu();
    int iItem = m_wndMenuesList.GetCurSel();
    if (iItem < 0)
    {
        m_strMenuDescr.Empty();
        SetDlgItemText(kDescription, m_strMenuDescr);
        ShowIcon(NULL);
        return;
    }
    m_wndMenuesList.GetLBText(iItem, m_strMenuName);
    CMultiDocTemplate* pTemplate = (CMultiDocTemplate*)m_wndMenuesList.GetItemDataPtr(iItem);
    HICON hIcon = NULL;
    if (pTemplate != NULL)
    {
        m_strMenuDescr = GetDocString(pTemplate, kTypeName);
        // The template's resource id is also tried as an icon id; when no such icon loads, the
        // system application icon is shown.
        hIcon = AfxGetApp()->LoadIcon(pTemplate->m_nIDResource);
        if (hIcon == NULL)
            hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    }
    else
    {
        m_strMenuDescr.LoadString(kIdsDefaultMenuDescr);
        CWnd* pMain = AfxGetMainWnd();
        if (pMain != NULL && pMain->GetSafeHwnd() != NULL)
            hIcon = (HICON)::GetClassLongPtr(pMain->m_hWnd, GCLP_HICON);
    }
    SetDlgItemText(kDescription, m_strMenuDescr);
    ShowIcon(hIcon);

    HMENU hMenu = GetSelectedMenu();
    if (hMenu != NULL)
    {
        // forceUpdate TRUE rebuilds the buttons even when the bar already shows this menu;
        // isDefault is TRUE only for the bar's default menu.
        m_pMenuBar->CreateFromMenu(hMenu, hMenu == m_pMenuBar->GetDefaultMenu(), TRUE);
        // The next SaveMenu stores under this handle.
        m_hmenuSelected = hMenu;
    }
}

void CORXMenuPage::ClosePreview()
{
    if (m_pContextMenu == NULL)
        return;
    CORXPopupMenu* pMenu = m_pContextMenu;
    // Cleared before WM_CLOSE so that, should the close reach CloseContextMenu, the pointer no
    // longer matches and that call returns at once.
    m_pContextMenu = NULL;
    if (pMenu->GetSafeHwnd() != NULL)
    {
        CRect rect;
        pMenu->GetWindowRect(rect);
        // Kept so the next preview opens here.
        m_ptMenuLastPos = rect.TopLeft();
        HWND hMenu = pMenu->GetSafeHwnd();
        pMenu->SendMessage(WM_CLOSE);
        // The preview must not outlive the page it would tell of its closing.
        if (::IsWindow(hMenu))
            ::DestroyWindow(hMenu);
    }
}

void CORXMenuPage::CloseContextMenu(CORXPopupMenu* pMenu)
{
    // Only the page's own preview counts; any other menu, or NULL, is ignored.
    if (pMenu == NULL || pMenu != m_pContextMenu)
        return;
    if (pMenu->GetSafeHwnd() != NULL)
    {
        CRect rect;
        pMenu->GetWindowRect(rect);
        m_ptMenuLastPos = rect.TopLeft();
    }
    m_pContextMenu = NULL;
    m_uiContextMenuResId = 0;
    // The page's window may already be gone when the preview closes, so the button is looked up
    // only while it exists.
    CWnd* pReset = GetSafeHwnd() != NULL ? GetDlgItem(kResetContext) : NULL;
    if (pReset != NULL)
        pReset->EnableWindow(FALSE);
}

void CORXMenuPage::OnSelchangeContextMenus()
{
    // Reset stays disabled unless a new preview opens below.
    CWnd* pReset = GetDlgItem(kResetContext);
    if (pReset != NULL)
        pReset->EnableWindow(FALSE);
    if (ORXContextMenuManager() == NULL)
        return;
    // Any open preview closes first; the new selection replaces it.
    ClosePreview();
    m_uiContextMenuResId = 0;
    int iItem = m_wndContextMenus.GetCurSel();
    // Index 0 is the no-menu entry and -1 no selection: both leave no preview open.
    if (iItem <= 0)
        return;
    m_wndContextMenus.GetLBText(iItem, m_strContextMenuName);
    UINT uiResId = 0;
    HMENU hMenu = ORXContextMenuManager()->GetMenuByName(m_strContextMenuName, &uiResId);
    // The preview shows the first sub-menu of the manager's menu; a menu without one only beeps.
    HMENU hPopup = hMenu != NULL ? ::GetSubMenu(hMenu, 0) : NULL;
    if (hPopup == NULL)
    {
        ::MessageBeep((UINT)-1);
        return;
    }
    CORXPopupMenu* pMenu = new CORXPopupMenu(this, m_strContextMenuName);
    // The manager keeps the menu: the preview only shows it.
    pMenu->SetAutoDestroy(FALSE);
    // On failure the object is deleted here and nothing is recorded; on success m_pContextMenu
    // points to it until ClosePreview or CloseContextMenu.
    if (!pMenu->Create(this, m_ptMenuLastPos.x, m_ptMenuLastPos.y, hPopup, FALSE, TRUE))
    {
        delete pMenu;
        return;
    }
    m_pContextMenu = pMenu;
    m_uiContextMenuResId = uiResId;
    if (pReset != NULL)
        pReset->EnableWindow(TRUE);
}

void CORXMenuPage::ResetContextMenu()
{
    // Needs an open preview with a known resource id, and the manager.
    if (m_pContextMenu == NULL || m_pContextMenu->GetSafeHwnd() == NULL || m_uiContextMenuResId == 0 ||
        ORXContextMenuManager() == NULL)
        return;
    // The manager's kept menu for the id; its first sub-menu is what CORXMenuStore::Remove is
    // given below.
    HMENU hKept = ORXContextMenuManager()->GetMenuById(m_uiContextMenuResId);
    HMENU hKeptPopup = hKept != NULL ? ::GetSubMenu(hKept, 0) : NULL;
    LPCTSTR lpszName = MAKEINTRESOURCE(m_uiContextMenuResId);
    // AfxFindResourceHandle picks the module whose resources hold a menu of that id.
    HMENU hFresh = ::LoadMenu(AfxFindResourceHandle(lpszName, RT_MENU), lpszName);
    HMENU hFreshPopup = hFresh != NULL ? ::GetSubMenu(hFresh, 0) : NULL;
    // Nothing changes on the preview when the resource gives no sub-menu.
    if (hFreshPopup != NULL)
    {
        // The user's arrangement goes; later showings build the menu from the resource again.
        if (hKeptPopup != NULL)
            CORXMenuStore::Remove(hKeptPopup);
        m_pContextMenu->GetMenuBar()->ImportFromMenu(hFreshPopup, TRUE);
        m_pContextMenu->RecalcLayout();
        m_pContextMenu->Invalidate();
    }
    // The loaded menu is destroyed whether or not its items were used.
    if (hFresh != NULL)
        ::DestroyMenu(hFresh);
    // The main window hears of the reset with the menu's resource id and the preview, even when
    // nothing was reloaded.
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != NULL && pMain->GetSafeHwnd() != NULL)
        pMain->SendMessage(ORX_WM_TOOLBAR_RESETCONTEXTMENU, (WPARAM)m_uiContextMenuResId,
                           (LPARAM)m_pContextMenu);
}

void CORXMenuPage::OnResetContextMenu()
{
    if (m_pContextMenu == NULL)
        return;
    CString strQuestion;
    // The query names the menu as shown in the combo; only Yes resets.
    strQuestion.Format(kIdsResetQuery, (LPCTSTR)m_strContextMenuName);
    if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
        ResetContextMenu();
}

void CORXMenuPage::ResetFrameMenu()
{
    if (m_pMenuBar == NULL || m_pMenuBar->GetSafeHwnd() == NULL)
        return;
    // With no selection pTemplate stays NULL and the default menu is reset, under the bar's
    // default resource id.
    int iItem = m_wndMenuesList.GetCurSel();
    CMultiDocTemplate* pTemplate =
        iItem >= 0 ? (CMultiDocTemplate*)m_wndMenuesList.GetItemDataPtr(iItem) : NULL;
    UINT uiMenuId = pTemplate != NULL ? pTemplate->m_nIDResource : m_pMenuBar->GetDefaultMenuResId();
    // Only the selected menu goes back to its resource. Reloading gives it a new handle: the page
    // follows it.
    HMENU hOld = pTemplate != NULL ? pTemplate->m_hMenuShared : m_pMenuBar->GetDefaultMenu();
    // Stored before RestoreMenu reloads the selected menu, as before any rebuild of the bar.
    SaveMenu();
    m_pMenuBar->RestoreMenu(pTemplate);
    HMENU hNew = pTemplate != NULL ? pTemplate->m_hMenuShared : m_pMenuBar->GetDefaultMenu();
    // m_hmenuCurr is the menu OnDestroy shows again, so it follows the reloaded handle when it
    // named the old one.
    if (m_hmenuCurr == hOld)
        m_hmenuCurr = hNew;
    m_hmenuSelected = hNew;
    // The bar is rebuilt only when it is not already showing the new handle.
    if (m_hmenuSelected != NULL && m_pMenuBar->GetMenu() != m_hmenuSelected)
        m_pMenuBar->CreateFromMenu(m_hmenuSelected, m_hmenuSelected == m_pMenuBar->GetDefaultMenu(), TRUE);
    CFrameWnd* pFrame = GetFrame();
    // The frame hears the resource id of the menu that was reset.
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->SendMessage(ORX_WM_TOOLBAR_RESETMENU, (WPARAM)uiMenuId);
    m_pMenuBar->RedrawWindow();
}

void CORXMenuPage::OnResetFrameMenu()
{
    if (m_pMenuBar == NULL)
        return;
    CString strQuestion;
    strQuestion.Format(kIdsResetQuery, (LPCTSTR)m_strMenuName);
    if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
        ResetFrameMenu();
}

void CORXMenuPage::OnDestroy()
{
    // The controls still exist here: what the user chose is read before it goes to the globals.
    if (m_wndMenuAnimations.GetSafeHwnd() != NULL)
    {
        int iAnimation = m_wndMenuAnimations.GetCurSel();
        if (iAnimation >= 0)
            m_iMenuAnimationType = iAnimation;
        m_bMenuShadows = IsDlgButtonChecked(kShadows) == BST_CHECKED;
    }
    // Applied even when the combo is gone, in which case the values from construction go back
    // unchanged.
    CORXPopupMenu::SetAnimationType(m_iMenuAnimationType);
    CORXPopupMenu::EnableMenuShadows(m_bMenuShadows);

    // The bar forgets the page only if it still points at this one.
    if (m_pMenuBar != NULL && m_pMenuBar->GetMenuPage() == this)
        m_pMenuBar->SetMenuPage(NULL);
    if (m_pMenuBar != NULL && m_pMenuBar->GetSafeHwnd() != NULL)
    {
        SaveMenu();
        // After saving, the bar goes back to the menu it showed when the page opened, if the user
        // had switched to another.
        if (m_hmenuCurr != NULL && m_hmenuCurr != m_pMenuBar->GetMenu())
            m_pMenuBar->CreateFromMenu(m_hmenuCurr, m_hmenuCurr == m_pMenuBar->GetDefaultMenu(), TRUE);
    }
    m_pMenuBar = NULL;
    // The preview is closed last, while the page's window still exists.
    ClosePreview();
    CPropertyPage::OnDestroy();
}
