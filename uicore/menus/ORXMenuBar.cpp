// The menu bar: top-level menus as buttons, kept per menu handle in the menu store and per menu
// resource in the registry.
#include <afxwin.h>
#include <afxext.h>
#include <afxpriv.h>
#include <afxtempl.h>

#include <algorithm>

#include "ORXCmdUsage.h"
#include "ORXDropDownToolBar.h"
#include "ORXExtrasHooks.h"
#include "ORXGlobalData.h"
#include "ORXMenuBar.h"
#include "ORXMenuStore.h"
#include "ORXPopupMenu.h"
#include "ORXServices.h"
#include "ORXTearOffManager.h"
#include "ORXToolbarMenuButton.h"
#include "ORXVisualManager.h"
#include "ORXWorkspaceBase.h"

// Shows a frame's menu as a tool bar whose top-level items are buttons. CreateFromMenu follows the
// frame's current menu: it files the bar's buttons for the menu it leaves in CORXMenuStore, then
// restores the buttons stored for the new menu or builds them from its items. While an MDI child
// is maximised, its system menu button and caption buttons are added to the ends of the bar and
// placed by PlaceButtons. SaveState and LoadState bring each template's shared menu and the
// default menu into the bar in turn, then bring back the current one. Menus the bar takes are
// listed in m_lstOwnMenus and destroyed with the bar, except a template's shared menu.
IMPLEMENT_SERIAL(CORXMenuBar, CORXToolBar, VERSIONABLE_SCHEMA | 1)

BOOL CORXMenuBar::m_bShowAllCommands = FALSE;
// One mouse hook for the thread, shared by all bars; SetDragHook installs it and removes it.
HHOOK CORXMenuBar::m_hookMouseDrag = NULL;
// The bar the drag hook works for; only this bar may remove the hook.
CORXMenuBar* CORXMenuBar::m_pDraggedMenuBar = NULL;
// Root key name that GetMenuProfile combines with the caller's profile name.
const TCHAR CORXMenuBar::m_strMenuProfile[] = _T("ORXMenuBar");

namespace
{
// Posted to the bar itself to change the dropped menu once the key handler of the closing
// pop-up menu has returned.
const UINT WM_ORX_SWITCHMENU = WM_USER + 0x3A1;
// What the owner of a bar without a default resource id hears before its default menu is reset.
const UINT kMsgNoDefaultResId = 0x0366;
// The bar's window text.
const UINT IDS_ORX_MENUBAR_TITLE = 16006;

// A document template's shared menu belongs to its template, which gives it to every window of
// the template and destroys it itself.
BOOL IsTemplatesSharedMenu(HMENU hMenu)
{
    // Without an application object there are no templates, so no menu counts as shared.
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return FALSE;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
    {
        // Only MDI templates have a shared menu; other templates cast to NULL and are skipped.
        CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
        if (pTemplate != NULL && pTemplate->m_hMenuShared == hMenu)
            return TRUE;
    }
    return FALSE;
}

// Original items are only collected when a workspace exists and always resets; BuildOriginalItems
// checks this first.
BOOL IsAlwaysResetWorkspace()
{
    CORXWorkspaceBase* pWorkspace = CORXWorkspaceBase::GetInstance();
    return pWorkspace != NULL && pWorkspace->IsAlwaysReset();
}

// A template's shared menu that is replaced: the MDI children that show it.
struct SharedMenuSwap
{
    // The template's current shared menu, which the children may still hold.
    HMENU hOld;
    // The freshly loaded menu that replaces hOld.
    HMENU hNew;
    // The template's accelerator table, given to each child that takes hNew.
    HACCEL hAccel;
};

// A child holds the template's menu and accelerator handles itself and puts that menu on the frame
// whenever it is activated, so it must hold the new menu before the old one is destroyed.
BOOL CALLBACK HandOverSharedMenu(HWND hWnd, LPARAM lParam)
{
    // lParam points at a SharedMenuSwap on the caller's stack, so it is valid only while
    // EnumChildWindows runs.
    const SharedMenuSwap* pSwap = (const SharedMenuSwap*)lParam;
    // Only windows with a permanent MFC object can be MDI children here; other windows cast to
    // NULL and are passed over.
    CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWnd));
    if (pChild != NULL && pChild->m_hMenuShared == pSwap->hOld)
    {
        pChild->m_hMenuShared = pSwap->hNew;
        pChild->m_hAccelTable = pSwap->hAccel;
    }
    // TRUE keeps the enumeration going, so every child window is visited.
    return TRUE;
}

// Appends the original items of one menu level: separators, menus (command 0, no text, their own
// items) and plain commands without text.
void AppendOriginalItems(HMENU hMenu, CObList& list)
{
    // Only this level is read: a sub-menu becomes a single menu button that holds the sub-menu's
    // handle. The buttons are created with new and belong to the list; BuildOriginalItems deletes
    // them.
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        // For a sub-menu item this id is not a command, so the sub-menu test comes first.
        UINT uiID = ::GetMenuItemID(hMenu, i);
        HMENU hSub = ::GetSubMenu(hMenu, i);
        CORXToolbarButton* pButton;
        if (hSub != NULL)
            pButton = new CORXToolbarMenuButton(0, hSub, -1, _T(""));
        else if (uiID == 0)
        {
            pButton = new CORXToolbarButton;
            pButton->m_nStyle = TBBS_SEPARATOR;
        }
        else
            pButton = new CORXToolbarButton(uiID, -1, _T(""));
        list.AddTail(pButton);
    }
}

// A command's text in a menu, sub-menus searched depth first.
BOOL FindCommandText(HMENU hMenu, UINT uiCmd, CString& strText)
{
    // Searches depth first, and the first item with the command ends the search of its level. The
    // text is cut at the tab that starts the accelerator, so "&Open\tCtrl+O" gives "&Open". Empty
    // text counts as not found, and the search of the parent level then goes on.
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub != NULL)
        {
            if (FindCommandText(hSub, uiCmd, strText))
                return TRUE;
            continue;
        }
        if (::GetMenuItemID(hMenu, i) != uiCmd)
            continue;
        strText = ORXMenuItemText(hMenu, i);
        int iTab = strText.Find(_T('\t'));
        if (iTab >= 0)
            strText = strText.Left(iTab);
        return !strText.IsEmpty();
    }
    return FALSE;
}
} // namespace

// The bar starts with no menu, no maximised child and a zero child-button size until
// MeasureChildButton runs.
CORXMenuBar::CORXMenuBar()
    : m_bMenuBarKeepTemplates(TRUE), m_bMenuButtonArrows(FALSE), m_pParentWnd(NULL), m_bMaximizeMode(FALSE),
      m_hMenu(NULL), m_hDefaultMenu(NULL), m_uiDefMenuResId(0), m_pMaximizedChild(NULL), m_hSysIcon(NULL),
      m_nSystemButtonsNum(0), m_szSystemButton(0, 0), m_bHaveButtons(FALSE), m_bAltAlone(FALSE),
      m_pMenuPage(NULL), m_pDroppedPalette(NULL)
{
    m_bMenuMode = FALSE;
    m_bPermament = TRUE;
}

CORXMenuBar::~CORXMenuBar()
{
    // The hook goes first so that MenuBarDragHookProc can never reach this bar once it is gone;
    // SetDragHook does nothing if the hook works for another bar.
    SetDragHook(FALSE);
    // Matches the TRUE call in OnCreate: the host learns that the bar is going away.
    CORXServices::Any<CORXMenuHost>(
        [this](CORXMenuHost* pHost) { return pHost->OnMenuBarWindow(this, FALSE); });
    // Each pass removes the head from the list, so the loop always ends; template shared menus are
    // left to their templates.
    while (!m_lstOwnMenus.IsEmpty())
        DestroyOwnMenu(m_lstOwnMenus.GetHead());
    // These handles may already be destroyed by the loop, so they are cleared and nothing uses
    // them again.
    m_hDefaultMenu = NULL;
    m_hMenu = NULL;
}

BEGIN_MESSAGE_MAP(CORXMenuBar, CORXToolBar)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_SETFOCUS()
ON_WM_TIMER()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETTINGCHANGE()
ON_MESSAGE(WM_ORX_SWITCHMENU, OnSwitchMenu)
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// Creation

BOOL CORXMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // A parent that is not a frame gives NULL here, and OnCreate tries GetParent instead.
    m_pParentWnd = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    return CORXToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CORXMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_pParentWnd = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    return CORXToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID);
}

int CORXMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CORXToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_pParentWnd == NULL)
        m_pParentWnd = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    CString strTitle;
    // If the string resource is missing, the bar simply has no window text.
    if (strTitle.LoadString(IDS_ORX_MENUBAR_TITLE))
        SetWindowText(strTitle);
    SetBarStyle(GetBarStyle() | 0x8);
    // The window now exists, so the child-button size is measured with its own DC.
    MeasureChildButton();
    // The frame that hosts the bar learns of it.
    CORXServices::Any<CORXMenuHost>(
        [this](CORXMenuHost* pHost) { return pHost->OnMenuBarWindow(this, TRUE); });
    return 0;
}

void CORXMenuBar::MeasureChildButton()
{
    // Starts from a square of the system's menu-button size, and DFCS_ADJUSTRECT shrinks it to the
    // caption glyph area. Each side is at least 1, so layout never works with a zero size. Before
    // the window exists the desktop's DC is used.
    int nSize = ::GetSystemMetrics(SM_CXMENUSIZE);
    CRect rect(0, 0, nSize, nSize);
    CClientDC dc(GetSafeHwnd() != NULL ? this : CWnd::GetDesktopWindow());
    ::DrawFrameControl(dc.GetSafeHdc(), rect, DFC_CAPTION, DFCS_ADJUSTRECT);
    m_szSystemButton = CSize(std::max(rect.Width(), 1), std::max(rect.Height(), 1));
}

CFont* CORXMenuBar::GetMenuFont(BOOL bHorz)
{
    return bHorz ? &globalData.fontRegular : &globalData.fontVert;
}

/////////////////////////////////////////////////////////////////////////////
// Following the frame's menu

void CORXMenuBar::BuildFromMenu(HMENU hMenu)
{
    // Replaces every button with one per top-level item: a sub-menu becomes a menu button, an item
    // with id 0 and no sub-menu a separator, and any other command a text-only button.
    RemoveAllButtons();
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        UINT uiID = ::GetMenuItemID(hMenu, i);
        HMENU hSub = ::GetSubMenu(hMenu, i);
        CString strText = ORXMenuItemText(hMenu, i);
        if (hSub == NULL && uiID == 0)
        {
            InsertSeparator();
            continue;
        }
        CORXToolbarButton* pButton;
        if (hSub != NULL)
        {
            CORXTearOffManager* pTearOffs = ORXTearOffManager();
            // With no tear-off manager the id is 0, so no tear-off is set.
            UINT uiTearOff = pTearOffs != NULL ? pTearOffs->Parse(strText) : 0;
            CORXToolbarMenuButton* pMenuButton = new CORXToolbarMenuButton(0, hSub, -1, strText);
            pMenuButton->SetTearOff(uiTearOff);
            pButton = pMenuButton;
        }
        else
        {
            pButton = new CORXToolbarButton(uiID, -1, strText);
            pButton->m_bText = TRUE;
            pButton->m_bImage = FALSE;
        }
        // A button the bar refuses still belongs to this code, so it is deleted here.
        if (InsertButton(pButton) < 0)
            delete pButton;
    }
}

void CORXMenuBar::TakeMenu(HMENU hMenu)
{
    // NULL, a menu already listed and a template's shared menu are never listed, so each handle is
    // destroyed at most once and templates keep their own.
    if (hMenu != NULL && m_lstOwnMenus.Find(hMenu) == NULL && !IsTemplatesSharedMenu(hMenu))
        m_lstOwnMenus.AddTail(hMenu);
}

void CORXMenuBar::DestroyOwnMenu(HMENU hMenu)
{
    // The handle leaves the list even when the early return below skips destroying it.
    POSITION pos = m_lstOwnMenus.Find(hMenu);
    if (pos != NULL)
        m_lstOwnMenus.RemoveAt(pos);
    // A template may have taken the menu as its shared menu since: then it is the template's.
    if (hMenu == NULL || IsTemplatesSharedMenu(hMenu))
        return;
    // The store entry goes before the handle is destroyed, so the store holds no buttons for a
    // destroyed menu; IsMenu skips a handle that is already gone.
    CORXMenuStore::Remove(hMenu);
    if (::IsMenu(hMenu))
        ::DestroyMenu(hMenu);
}

void CORXMenuBar::CreateFromMenu(HMENU hMenu, BOOL isDefault, BOOL forceUpdate)
{
    // Focus goes back to the frame before the buttons under it are replaced.
    if (GetFocus() == this && m_pParentWnd != NULL)
        m_pParentWnd->SetFocus();

    // For the same menu, outside customisation and without forceUpdate, only the child buttons are
    // rebuilt, because the maximised child may have changed.
    if (hMenu == m_hMenu && !IsCustomizeMode() && !forceUpdate)
    {
        if (m_bMaximizeMode)
        {
            RemoveChildButtons();
            AddChildButtons();
            AdjustLayout();
        }
        return;
    }

    // Child buttons are removed before storing, so the store keeps only the menu's own buttons; an
    // empty bar is not stored, so it cannot overwrite a menu's saved buttons.
    RemoveChildButtons();
    if (m_hMenu != NULL && GetCount() > 0)
        CORXMenuStore::Store(m_hMenu, this);
    // A new default menu replaces the one the bar took before.
    if (isDefault && m_hDefaultMenu != NULL && m_hDefaultMenu != hMenu)
        DestroyOwnMenu(m_hDefaultMenu);
    TakeMenu(hMenu);
    m_hMenu = hMenu;
    if (isDefault)
        m_hDefaultMenu = hMenu;

    // Stored buttons win; without them the bar is built from the menu, and a NULL or dead handle
    // leaves the bar empty.
    if (hMenu == NULL || !CORXMenuStore::Restore(hMenu, this))
    {
        if (hMenu != NULL && ::IsMenu(hMenu))
            BuildFromMenu(hMenu);
        else
            RemoveAllButtons();
    }
    // Counted before the child buttons are added; GetRowHeight and GetColumnWidth read it to tell
    // a bar with only child buttons.
    m_bHaveButtons = GetCount() > 0;
    if (m_bMaximizeMode)
        AddChildButtons();
    AdjustLayout();
    // The accelerator keys follow the new titles.
    RebuildAccelerationKeys();
}

/////////////////////////////////////////////////////////////////////////////
// Buttons of a maximised child window

int CORXMenuBar::FindDropIndex(const CPoint point, CRect& rectDrag) const
{
    // Keeps a dropped button before the first child button. Example: for [system, File, Edit,
    // Minimise, Restore, Close] and a base index of 5, the scan skips the system button at 0 and
    // stops at Minimise, so the index becomes 3 and the marker is a 6-pixel strip on its leading
    // edge. The loop ends as soon as i reaches the index, so earlier drops are kept.
    int iIndex = CORXToolBar::FindDropIndex(point, rectDrag);
    // Never after the child window's buttons at the bar's end: before the first of them.
    for (int i = 0; i < GetCount() && iIndex > i; i++)
    {
        CORXToolbarButton* pButton = GetButton(i);
        if (IsChildButton(pButton) && !pButton->IsKindOf(RUNTIME_CLASS(CORXToolbarSystemMenuButton)))
        {
            iIndex = i;
            CRect rect = pButton->Rect();
            BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
            rectDrag = bHorz ? CRect(rect.left - 3, rect.top, rect.left + 3, rect.bottom)
                             : CRect(rect.left, rect.top - 3, rect.right, rect.top + 3);
            break;
        }
    }
    return iIndex;
}

// Child buttons are the maximised child's system menu button and its caption buttons.
BOOL CORXMenuBar::IsChildButton(const CORXToolbarButton* pButton) const
{
    return pButton != NULL && (pButton->IsKindOf(RUNTIME_CLASS(CORXToolbarSystemMenuButton)) ||
                               pButton->IsKindOf(RUNTIME_CLASS(CORXToolbarMenuButtonsButton)));
}

void CORXMenuBar::RemoveChildButtons()
{
    // Runs from the end, so removing a button does not shift indexes the loop has yet to visit.
    for (int i = GetCount() - 1; i >= 0; i--)
        if (IsChildButton(GetButton(i)))
            RemoveButton(i);
    m_nSystemButtonsNum = 0;
}

void CORXMenuBar::AddChildButtons()
{
    CWnd* pChild = m_pMaximizedChild;
    if (pChild == NULL || pChild->GetSafeHwnd() == NULL)
        return;
    CMenu* pSysMenu = pChild->GetSystemMenu(FALSE);
    HMENU hSysMenu = pSysMenu != NULL ? pSysMenu->GetSafeHmenu() : NULL;
    // Uses the window's small icon, or the class's small icon when the window has none.
    HICON hIcon = (HICON)pChild->SendMessage(WM_GETICON, ICON_SMALL, 0);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtr(pChild->m_hWnd, GCLP_HICONSM);
    m_hSysIcon = hIcon;
    // The system menu button goes first on the bar; it is not counted in m_nSystemButtonsNum.
    if (hSysMenu != NULL)
    {
        CORXToolbarSystemMenuButton* pSys = new CORXToolbarSystemMenuButton(hSysMenu, hIcon);
        if (InsertButton(pSys, 0) < 0)
            delete pSys;
    }
    DWORD dwStyle = pChild->GetStyle();
    // Appended in order minimise, restore, close; close is always present, and the other two only
    // when the child's style has that box.
    UINT uiCommands[3] = {0, 0, SC_CLOSE};
    if (dwStyle & WS_MINIMIZEBOX)
        uiCommands[0] = SC_MINIMIZE;
    if (dwStyle & WS_MAXIMIZEBOX)
        uiCommands[1] = SC_RESTORE;
    for (UINT uiCmd : uiCommands)
    {
        if (uiCmd == 0)
            continue;
        CORXToolbarMenuButtonsButton* pButton = new CORXToolbarMenuButtonsButton(uiCmd);
        // The close button is disabled when the child's system menu shows Close greyed or
        // disabled.
        if (uiCmd == SC_CLOSE && hSysMenu != NULL &&
            (::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)))
            pButton->m_nStyle |= TBBS_DISABLED;
        if (InsertButton(pButton) < 0)
            delete pButton;
        else
            m_nSystemButtonsNum++;
    }
}

void CORXMenuBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd, BOOL bRecalcLayout)
{
    // Nothing is done when leaving a mode that is already off, or when maximising the same child
    // again.
    if (m_bMaximizeMode == bMax && (!bMax || pWnd == m_pMaximizedChild))
        return;
    RemoveChildButtons();
    m_bMaximizeMode = bMax;
    m_pMaximizedChild = bMax ? pWnd : NULL;
    if (bMax)
        AddChildButtons();
    AdjustLayout();
    // The frame recalculates its layout only when asked, since the bar's size may have changed.
    if (bRecalcLayout && m_pParentWnd != NULL && m_pParentWnd->GetSafeHwnd() != NULL)
        m_pParentWnd->RecalcLayout();
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

BOOL CORXMenuBar::OnSendCommand(const CORXToolbarButton* pButton)
{
    // Only caption buttons are handled here; FALSE for any other button.
    const CORXToolbarMenuButtonsButton* pSysButton =
        DYNAMIC_DOWNCAST(CORXToolbarMenuButtonsButton, const_cast<CORXToolbarButton*>(pButton));
    if (pSysButton == NULL)
        return FALSE;
    // The button's system command goes to the child, as its own caption would send it; with no
    // live child it only beeps.
    if (m_pMaximizedChild != NULL && m_pMaximizedChild->GetSafeHwnd() != NULL)
        m_pMaximizedChild->SendMessage(WM_SYSCOMMAND, pSysButton->m_uiSystemCommand);
    else
        ::MessageBeep((UINT)-1);
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Layout

int CORXMenuBar::GetRowHeight() const
{
    // A bar with only child buttons takes its height from the menu button size minus 2.
    if (!m_bHaveButtons && m_nSystemButtonsNum > 0)
    {
        CSize size = GetMenuButtonSize();
        return size.cy - 2;
    }
    int nHeight = GetButtonSize().cy;
    if (IsButtonExtraSizeAvailable())
        nHeight += CORXVisualManager::GetInstance()->GetButtonExtraBorder().cy;
    // The bar counts as horizontal when it is docked at the top or bottom; the row is never lower
    // than the text height for that orientation.
    BOOL bHorz = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    return std::max(nHeight, globalData.GetTextHeight(bHorz));
}

int CORXMenuBar::GetColumnWidth() const
{
    // The same exception as GetRowHeight, taken on width.
    if (!m_bHaveButtons && m_nSystemButtonsNum > 0)
        return GetMenuButtonSize().cx - 2;
    int nWidth = GetButtonSize().cx;
    if (IsButtonExtraSizeAvailable())
        nWidth += CORXVisualManager::GetInstance()->GetButtonExtraBorder().cx;
    return nWidth;
}

int CORXMenuBar::CalcMaxButtonHeight()
{
    return CORXToolBar::CalcMaxButtonHeight();
}

CSize CORXMenuBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // A horizontal bar is at least one row high plus the extra border. Example: a row of 20 and a
    // border of 2 give at least 22.
    CSize size = CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
    int nRow = GetRowHeight() + CORXVisualManager::GetInstance()->GetButtonExtraBorder().cy;
    if (bHorz)
        size.cy = std::max(size.cy, (LONG)nRow);
    return size;
}

CSize CORXMenuBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    return CalcLayout(dwMode, nLength);
}

// Both the fixed and the dynamic layout come here, so both leave room for child buttons.
CSize CORXMenuBar::CalcLayout(DWORD dwMode, int nLength)
{
    CSize size = CORXToolBar::CalcLayout(dwMode, nLength);
    // The child buttons sit at the far end: the bar keeps room for them.
    if (m_nSystemButtonsNum > 0)
    {
        // Example: three caption buttons 16 pixels wide add 48 to a horizontal bar's width.
        if (dwMode & LM_HORZ)
            size.cx += m_szSystemButton.cx * m_nSystemButtonsNum;
        else
            size.cy += m_szSystemButton.cy * m_nSystemButtonsNum;
    }
    return size;
}

void CORXMenuBar::PlaceButtons()
{
    // The base places every button first; caption buttons are then moved to the far end and the
    // system menu button keeps its place.
    CORXToolBar::PlaceButtons();
    if (GetSafeHwnd() == NULL || m_nSystemButtonsNum == 0)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    BOOL bHorz = IsHorizontal();
    int nRow = GetRowHeight();
    int nEnd = bHorz ? rectClient.right : rectClient.bottom;
    // From the last button backwards, the child buttons take the far end, each of the measured
    // size, centred across the first row.
    for (int i = GetCount() - 1; i >= 0; i--)
    {
        CORXToolbarButton* pButton = GetButton(i);
        if (!pButton->IsKindOf(RUNTIME_CLASS(CORXToolbarMenuButtonsButton)))
            continue;
        CRect rect;
        if (bHorz)
        {
            int y = rectClient.top + (nRow - m_szSystemButton.cy) / 2;
            rect = CRect(nEnd - m_szSystemButton.cx, y, nEnd, y + m_szSystemButton.cy);
            nEnd -= m_szSystemButton.cx;
        }
        else
        {
            int x = rectClient.left + (rectClient.Width() - m_szSystemButton.cx) / 2;
            rect = CRect(x, nEnd - m_szSystemButton.cy, x + m_szSystemButton.cx, nEnd);
            nEnd -= m_szSystemButton.cy;
        }
        pButton->SetRect(rect);
        // Shown in any case, because the base layout may have hidden a button that no longer
        // fitted.
        pButton->Show(TRUE);
    }
}

/////////////////////////////////////////////////////////////////////////////
// Buttons

int CORXMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Menu titles show no tooltip; the const cast lets HitTest be called.
    int iHit = ((CORXMenuBar*)this)->HitTest(point);
    if (DYNAMIC_DOWNCAST(CORXToolbarMenuButton, GetButton(iHit)) != NULL)
        return -1;
    return CORXToolBar::OnToolHitTest(point, pTI);
}

BOOL CORXMenuBar::IsMenuMode(const CORXToolbarButton* pButton) const
{
    // Menu buttons always count as menu mode, whatever the bar's flag says.
    return m_bMenuMode || (pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CORXToolbarMenuButton)));
}

BOOL CORXMenuBar::OnSetDefaultButtonText(CORXToolbarButton* pButton)
{
    // Id 0 and -1 name no command, so there is no text to look up.
    if (pButton == NULL || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
        return FALSE;
    CString strText;
    // A command's text comes from the default menu, cut at the tab; otherwise the base supplies
    // it.
    if (m_hDefaultMenu != NULL && ::IsMenu(m_hDefaultMenu) &&
        FindCommandText(m_hDefaultMenu, pButton->m_nID, strText))
    {
        pButton->m_strText = strText;
        return TRUE;
    }
    return CORXToolBar::OnSetDefaultButtonText(pButton);
}

/////////////////////////////////////////////////////////////////////////////
// Highlight and keyboard

CORXToolbarMenuButton* CORXMenuBar::GetDroppedDownMenu(int* pIndex) const
{
    // Returns the first menu button that is dropped down and its index, or NULL and -1.
    for (int i = 0; i < GetCount(); i++)
    {
        CORXToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, GetButton(i));
        if (pMenuButton != NULL && pMenuButton->IsDroppedDown())
        {
            if (pIndex != NULL)
                *pIndex = i;
            return pMenuButton;
        }
    }
    if (pIndex != NULL)
        *pIndex = -1;
    return NULL;
}

CORXToolbarButton* CORXMenuBar::GetDroppedPalette(int* pIndex) const
{
    // The remembered palette counts only while it is still on the bar and dropped down. This const
    // method does not clear a stale pointer; CloseDroppedPalette and DropButton do.
    int iIndex = m_pDroppedPalette != NULL ? ButtonToIndex(m_pDroppedPalette) : -1;
    if (iIndex < 0 || !m_pDroppedPalette->IsDroppedDown())
        iIndex = -1;
    if (pIndex != NULL)
        *pIndex = iIndex;
    return iIndex >= 0 ? m_pDroppedPalette : NULL;
}

CORXToolbarButton* CORXMenuBar::GetDroppedDownButton(int* pIndex) const
{
    // A dropped menu wins over a palette; when there is none, the second call writes the palette's
    // index, or -1.
    CORXToolbarButton* pButton = GetDroppedDownMenu(pIndex);
    return pButton != NULL ? pButton : GetDroppedPalette(pIndex);
}

BOOL CORXMenuBar::CloseDroppedPalette()
{
    CORXToolbarButton* pPalette = GetDroppedPalette();
    // Cleared whether or not the palette was still open; TRUE only when one was closed.
    m_pDroppedPalette = NULL;
    if (pPalette == NULL)
        return FALSE;
    pPalette->OnCancelMode();
    return TRUE;
}

BOOL CORXMenuBar::SetMenuHighlight(int iButton)
{
    // FALSE when the button is already highlighted, so nothing is repainted.
    if (iButton == m_iHighlighted)
        return FALSE;
    int iOld = m_iHighlighted;
    m_iHighlighted = iButton;
    // Hot and highlighted move together, so mouse and keyboard agree on the button.
    m_iHot = iButton;
    InvalidateButton(iOld);
    InvalidateButton(iButton);
    // Paints at once instead of waiting for the next paint message.
    UpdateWindow();
    return TRUE;
}

void CORXMenuBar::SetHighlightedButton(int iButton)
{
    if (IsCustomizeMode())
    {
        CORXToolBar::SetHighlightedButton(iButton);
        return;
    }
    int iDropped = -1;
    CORXToolbarButton* pDropped = GetDroppedDownMenu(&iDropped);
    if (pDropped != NULL)
    {
        // Moving over another button while a menu is dropped closes that menu, and drops the
        // button's own when it has one. An open palette is no menu: it stays where it is.
        KillTimer(ORX_MENUBAR_FULLMENU_TIMER);
        // Each move restarts the delay; OnTimer shows all items only if the cursor is still over
        // the dropped title when it fires.
        SetTimer(ORX_MENUBAR_FULLMENU_TIMER, ORX_MENUBAR_FULLMENU_DELAY, NULL);
        if (iButton >= 0 && iButton < GetCount() && iButton != iDropped)
            PostMessage(WM_ORX_SWITCHMENU, (WPARAM)iButton, FALSE);
        return;
    }
    // Without a dropped menu only the hot button changes, and the show-all flag is dropped.
    m_bShowAllCommands = FALSE;
    m_iHot = iButton;
}

// Steps around the bar with wrap-around and skips separators, child buttons and hidden buttons.
// Example: with 5 buttons, from 0 with step -1 gives ((0 - 1) % 5 + 5) % 5 = 4, and from -1 with
// step 1 gives 0. After nCount tries it gives up with -1; a single eligible button can return
// iFrom itself.
int CORXMenuBar::NextMenuIndex(int iFrom, int nStep) const
{
    int nCount = GetCount();
    if (nCount == 0)
        return -1;
    int i = iFrom;
    for (int nTried = 0; nTried < nCount; nTried++)
    {
        i = ((i + nStep) % nCount + nCount) % nCount;
        CORXToolbarButton* pButton = GetButton(i);
        if (pButton == NULL || (pButton->m_nStyle & TBBS_SEPARATOR) || IsChildButton(pButton) ||
            pButton->IsHidden())
            continue;
        return i;
    }
    return -1;
}

BOOL CORXMenuBar::DropMenu(int iIndex, BOOL bFromKeyboard)
{
    CORXToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, GetButton(iIndex));
    // Only an enabled menu button drops; a command button or a disabled title gives FALSE.
    if (pMenuButton == NULL || (pMenuButton->m_nStyle & TBBS_DISABLED))
        return FALSE;
    SetMenuHighlight(iIndex);
    // An open menu is not opened again, but it is still highlighted and TRUE is returned.
    if (!pMenuButton->IsDroppedDown() && !pMenuButton->OpenPopupMenu(this))
        return FALSE;
    InvalidateButton(iIndex);
    // From the keyboard the first item is highlighted, as if Home had been pressed in the menu.
    if (bFromKeyboard && pMenuButton->GetPopupMenu() != NULL &&
        pMenuButton->GetPopupMenu()->GetSafeHwnd() != NULL)
        pMenuButton->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
    return TRUE;
}

BOOL CORXMenuBar::DropButton(int iIndex, BOOL bFromKeyboard)
{
    // Anything that is not a palette is tried as a menu.
    CORXDropDownToolbarButton* pPalette = DYNAMIC_DOWNCAST(CORXDropDownToolbarButton, GetButton(iIndex));
    if (pPalette == NULL)
        return DropMenu(iIndex, bFromKeyboard);
    if ((pPalette->m_nStyle & TBBS_DISABLED) ||
        (!pPalette->IsDroppedDown() && !pPalette->DropDownToolbar(this)))
        return FALSE;
    // Remembered so that GetDroppedPalette, CloseDroppedPalette and SwitchMenu can find it later.
    m_pDroppedPalette = pPalette;
    SetMenuHighlight(iIndex);
    InvalidateButton(iIndex);
    return TRUE;
}

void CORXMenuBar::SwitchMenu(int iNew, BOOL bFromKeyboard)
{
    int iDropped = -1;
    CORXToolbarButton* pDropped = GetDroppedDownButton(&iDropped);
    // No target, or the button already dropped, leaves everything as it is.
    if (iNew < 0 || iNew == iDropped)
        return;
    // The last-focus window is saved before the close, which may clear it.
    HWND hwndKeep = m_hwndLastFocus;
    CORXToolbarMenuButton* pDroppedMenu = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, pDropped);
    if (pDroppedMenu != NULL && pDroppedMenu->GetPopupMenu() != NULL &&
        pDroppedMenu->GetPopupMenu()->GetSafeHwnd() != NULL)
        pDroppedMenu->GetPopupMenu()->SendMessage(WM_CLOSE);
    else if (pDropped != NULL)
    {
        // An open palette closes as a menu does.
        pDropped->OnCancelMode();
        m_pDroppedPalette = NULL;
    }
    // Closing the menu may have given the keyboard back; the bar keeps it while menus change.
    if (m_hwndLastFocus == NULL)
        m_hwndLastFocus = hwndKeep;
    if (GetFocus() != this && hwndKeep != NULL)
        SetFocus();
    // Menus that the keys move along open at once, with their first item highlighted.
    int nAnimation = CORXPopupMenu::GetAnimationType();
    if (bFromKeyboard)
        CORXPopupMenu::SetAnimationType(CORXPopupMenu::NO_ANIMATION);
    // A button that cannot drop, such as a command, is still highlighted so the keys keep moving
    // along the bar.
    if (!DropMenu(iNew, bFromKeyboard))
        SetMenuHighlight(iNew);
    // The animation chosen before is put back once the menu is open.
    if (bFromKeyboard)
        CORXPopupMenu::SetAnimationType(nAnimation);
}

LRESULT CORXMenuBar::OnSwitchMenu(WPARAM wParam, LPARAM lParam)
{
    // wParam carries the button index and lParam whether the keyboard asked, as
    // SetHighlightedButton, PrevMenu and NextMenu post them.
    SwitchMenu((int)wParam, (BOOL)lParam);
    return 0;
}

BOOL CORXMenuBar::PrevMenu()
{
    int iDropped = -1;
    // FALSE without a dropped menu; with one, TRUE even when there is no other menu to move to.
    if (GetDroppedDownMenu(&iDropped) == NULL)
        return FALSE;
    int iNew = FindMenuButton(iDropped, -1);
    if (iNew >= 0 && iNew != iDropped)
        PostMessage(WM_ORX_SWITCHMENU, (WPARAM)iNew, TRUE);
    return TRUE;
}

BOOL CORXMenuBar::NextMenu()
{
    int iDropped = -1;
    // Mirrors PrevMenu, stepping forward instead of back.
    if (GetDroppedDownMenu(&iDropped) == NULL)
        return FALSE;
    int iNew = FindMenuButton(iDropped, 1);
    if (iNew >= 0 && iNew != iDropped)
        PostMessage(WM_ORX_SWITCHMENU, (WPARAM)iNew, TRUE);
    return TRUE;
}

BOOL CORXMenuBar::TranslateChar(UINT nChar)
{
    // Maps the virtual key to a character with the current key states and the thread's keyboard
    // layout; the first character produced goes to OnKeyMenu, and a key that produces none is not
    // handled.
    if (!CORXToolBar::IsCustomizeMode())
    {
        BYTE keyState[256];
        WORD wChar = 0;
        if (::GetKeyboardState(keyState) && ::ToAsciiEx(nChar, ::MapVirtualKey(nChar, 0), keyState, &wChar, 1,
                                                        ::GetKeyboardLayout(::GetCurrentThreadId())) > 0)
            return OnKeyMenu((BYTE)wChar);
    }
    return FALSE;
}

BOOL CORXMenuBar::OnKeyMenu(UINT nChar)
{
    // Ignored while the bar is hidden, has no window, or is being customised.
    if (GetSafeHwnd() == NULL || !IsWindowVisible() || IsCustomizeMode())
        return FALSE;
    // 0 stands for Alt or F10 alone and toggles keyboard mode: with focus the bar closes its
    // palette and lets go; without it, the bar takes the focus.
    if (nChar == 0 || nChar == ' ')
    {
        if (nChar == ' ')
            return FALSE; // the frame's own system menu
        if (GetFocus() == this)
        {
            CloseDroppedPalette();
            Deactivate();
            return TRUE;
        }
        SetFocus();
        return TRUE;
    }
    // A character in the low word of the pointer argument is uppercased in place, so 'f' gives
    // 'F'; titles' access keys are kept uppercased.
    UINT uiUpper = (UINT)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)nChar) & 0xFF;
    CORXToolbarButton* pButton = NULL;
    if (!m_AcellKeys.Lookup(uiUpper, pButton) || pButton == NULL)
        return FALSE;
    // An open palette closes first: the title of the key takes its place.
    CloseDroppedPalette();
    int iIndex = ButtonToIndex(pButton);
    if (GetFocus() != this)
        SetFocus();
    // A title with a menu drops it with the first item highlighted; a command button runs its
    // command after the bar lets go.
    if (DYNAMIC_DOWNCAST(CORXToolbarMenuButton, pButton) != NULL)
        return DropMenu(iIndex, TRUE);
    Deactivate();
    return ProcessCommand(pButton);
}

BOOL CORXMenuBar::PreTranslateMessage(MSG* pMsg)
{
    // While the bar has the keyboard, Alt or F10 alone gives it back and Alt with a letter drops
    // that menu; the system's own menu loop would look for a menu the frame no longer has.
    if (pMsg->hwnd == m_hWnd && !IsCustomizeMode())
    {
        switch (pMsg->message)
        {
        case WM_SYSKEYDOWN:
            if (pMsg->wParam == VK_F10)
            {
                OnKeyMenu(0);
                return TRUE;
            }
            // Bit 30 of lParam marks a repeat, so only the first press of Alt starts Alt alone.
            m_bAltAlone = pMsg->wParam == VK_MENU && !(pMsg->lParam & (1 << 30));
            break;
        case WM_SYSKEYUP:
            if (pMsg->wParam == VK_F10)
                return TRUE;
            // Alt released with no other key in between toggles the bar; Alt with a letter came
            // through WM_SYSCHAR and cleared the flag.
            if (pMsg->wParam == VK_MENU && m_bAltAlone)
            {
                m_bAltAlone = FALSE;
                OnKeyMenu(0);
                return TRUE;
            }
            break;
        case WM_SYSCHAR:
            m_bAltAlone = FALSE;
            // Alt with a letter goes to the title with that access key.
            OnKeyMenu((UINT)pMsg->wParam);
            return TRUE;
        case WM_KEYDOWN:
            m_bAltAlone = FALSE;
            break;
        }
    }
    // The bar's keys wait while its dropped-down button, a menu or a palette, is open.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && !IsCustomizeMode() &&
        GetDroppedDownButton() == NULL && m_iHighlighted >= 0 && !IsChildButton(GetButton(m_iHighlighted)))
    {
        int iHighlighted = m_iHighlighted;
        switch (pMsg->wParam)
        {
        case VK_RETURN: {
            CORXToolbarButton* pButton = GetButton(iHighlighted);
            if (DYNAMIC_DOWNCAST(CORXToolbarMenuButton, pButton) != NULL)
                DropMenu(iHighlighted, TRUE);
            else
            {
                Deactivate();
                ProcessCommand(pButton);
            }
            return TRUE;
        }
        case VK_ESCAPE:
            m_bShowAllCommands = FALSE;
            Deactivate();
            return TRUE;
        case VK_LEFT:
        case VK_RIGHT: {
            // Left and Right wrap around the titles and skip separators, child buttons and hidden
            // buttons.
            int iNew = NextMenuIndex(iHighlighted, pMsg->wParam == VK_LEFT ? -1 : 1);
            if (iNew >= 0)
                SetMenuHighlight(iNew);
            m_bShowAllCommands = FALSE;
            return TRUE;
        }
        case VK_DOWN:
            // Down drops a palette or a menu, whichever the highlighted button has.
            DropButton(iHighlighted, TRUE);
            return TRUE;
        default:
            // A letter without Alt picks a title by its access key as well.
            if (TranslateChar((UINT)pMsg->wParam))
                return TRUE;
            break;
        }
    }
    return CORXToolBar::PreTranslateMessage(pMsg);
}

void CORXMenuBar::OnSetFocus(CWnd* pOldWnd)
{
    CORXToolBar::OnSetFocus(pOldWnd);
    SendIdleMessage();
    // With nothing highlighted and no menu open, the first title that the keys can reach lights
    // up.
    if (m_iHighlighted < 0 && GetDroppedDownMenu() == NULL)
    {
        int iFirst = NextMenuIndex(-1, 1);
        SetMenuHighlight(iFirst);
    }
}

/////////////////////////////////////////////////////////////////////////////
// Mouse and timers

void CORXMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press off every button while a menu is dropped is ignored here.
    if (HitTest(point) < 0 && GetDroppedDownMenu() != NULL)
        return;
    // Off the items the press starts a drag of the bar.
    if (HitTest(point) < 0 && m_pDockContext != NULL && !IsCustomizeMode())
        SetDragHook(TRUE);
    CORXToolBar::OnLButtonDown(nFlags, point);
}

void CORXMenuBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CORXToolBar::OnWindowPosChanged(lpwndpos);
    // Any move or resize of the bar ends the wait for the drag's mouse-up.
    SetDragHook(FALSE);
}

/////////////////////////////////////////////////////////////////////////////
// Drag hook

void CORXMenuBar::SetDragHook(BOOL bSet)
{
    // A second call keeps the one hook but makes it work for this bar; the hook watches only this
    // thread's mouse messages.
    if (bSet)
    {
        m_pDraggedMenuBar = this;
        if (m_hookMouseDrag == NULL)
            m_hookMouseDrag =
                ::SetWindowsHookExA(WH_MOUSE, MenuBarDragHookProc, NULL, ::GetCurrentThreadId());
        return;
    }
    // Only the bar the hook follows takes it away.
    if (m_pDraggedMenuBar != this)
        return;
    if (m_hookMouseDrag != NULL)
        ::UnhookWindowsHookEx(m_hookMouseDrag);
    m_hookMouseDrag = NULL;
    m_pDraggedMenuBar = NULL;
}

LRESULT CALLBACK CORXMenuBar::MenuBarDragHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Read before SetDragHook clears them, so CallNextHookEx still gets the hook's handle.
    HHOOK hHook = m_hookMouseDrag;
    CORXMenuBar* pBar = m_pDraggedMenuBar;
    // Acts only on a mouse-up while the bar's dock context is still dragging it.
    if (nCode == HC_ACTION && (wParam == WM_LBUTTONUP || wParam == WM_NCLBUTTONUP) && pBar != NULL &&
        pBar->GetSafeHwnd() != NULL && pBar->m_pDockContext != NULL && pBar->m_pDockContext->m_bDragging)
    {
        CRect rectWork;
        MONITORINFO mi;
        mi.cbSize = sizeof(mi);
        // Uses the work area of the monitor nearest the bar, or the system's work area when that
        // fails.
        HMONITOR hMonitor = ::MonitorFromWindow(pBar->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST);
        if (hMonitor != NULL && ::GetMonitorInfoA(hMonitor, &mi))
            rectWork = mi.rcWork;
        else
            ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rectWork, 0);
        // The dropped bar floats at the top-left corner of that work area: the drag's floating
        // frame rectangles start there.
        CDockContext* pContext = pBar->m_pDockContext;
        CRect* rects[] = {&pContext->m_rectFrameDragHorz, &pContext->m_rectFrameDragVert};
        for (CRect* pRect : rects)
            pRect->OffsetRect(rectWork.left - pRect->left, rectWork.top - pRect->top);
        // The hook's work is done once the drag ends, so it is removed at once.
        pBar->SetDragHook(FALSE);
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

void CORXMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int iHit = HitTest(point);
    CORXToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, GetButton(iHit));
    // Any other double-click goes to the base: a child button, customisation, recently-used menus
    // turned off, or too few usage statistics.
    if (pMenuButton == NULL || IsChildButton(pMenuButton) || IsCustomizeMode() || !m_bRecentlyUsedMenus ||
        !ORXGetCommandUsage().HasEnoughStatistics())
    {
        CORXToolBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    // The menu that is dropped takes the showing of all items with it when it closes: the flag is
    // set for the menu that drops again.
    if (pMenuButton->IsDroppedDown() && pMenuButton->GetPopupMenu() != NULL)
        pMenuButton->GetPopupMenu()->SendMessage(WM_CLOSE);
    // Set before the drop, so the menu that opens shows every item.
    m_bShowAllCommands = TRUE;
    DropMenu(iHit, FALSE);
}

void CORXMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != ORX_MENUBAR_FULLMENU_TIMER)
    {
        CORXToolBar::OnTimer(nIDEvent);
        return;
    }
    // One-shot timer: SetHighlightedButton starts it again on each move.
    KillTimer(ORX_MENUBAR_FULLMENU_TIMER);
    int iDropped = -1;
    CORXToolbarMenuButton* pDropped = GetDroppedDownMenu(&iDropped);
    if (pDropped == NULL || pDropped->GetPopupMenu() == NULL)
        return;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    // Expands the dropped menu only if the cursor still rests on its title.
    if (pDropped->Rect().PtInRect(ptCursor))
        pDropped->GetPopupMenu()->ShowAllItems();
}

void CORXMenuBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CORXToolBar::OnSettingChange(uFlags, lpszSection);
    // System metrics may have changed, so child buttons are measured again and laid out.
    MeasureChildButton();
    AdjustLayout();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

/////////////////////////////////////////////////////////////////////////////
// Saved state

CString CORXMenuBar::GetMenuProfile(LPCTSTR lpszProfileName) const
{
    // The bar's state lies in the registry under its own root combined with the profile name.
    return CORXWorkspaceBase::BuildRegistryPath(m_strMenuProfile, lpszProfileName);
}

BOOL CORXMenuBar::BuildOriginalItems(UINT uiMenuResID)
{
    // The previous list is always emptied, so after a FALSE return it is empty.
    while (!m_OrigButtons.IsEmpty())
        delete m_OrigButtons.RemoveHead();
    if (!IsAlwaysResetWorkspace() || uiMenuResID == 0)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiMenuResID), RT_MENU);
    // The resource menu is loaded only to read its items and is destroyed once they are copied.
    HMENU hMenu = ::LoadMenu(hInst, MAKEINTRESOURCE(uiMenuResID));
    if (hMenu == NULL)
        return FALSE;
    AppendOriginalItems(hMenu, m_OrigButtons);
    ::DestroyMenu(hMenu);
    return TRUE;
}

BOOL CORXMenuBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CString strProfile = GetMenuProfile(lpszProfileName);
    BOOL bMaximized = m_bMaximizeMode;
    // Child buttons are taken off so they are never saved as part of a menu.
    RemoveChildButtons();
    if (m_hMenu != NULL && GetCount() > 0)
        CORXMenuStore::Store(m_hMenu, this);
    // Remembered so it can be brought back after the loop brings other menus into the bar.
    HMENU hCurrent = m_hMenu;

    CWinApp* pApp = AfxGetApp();
    if (m_bMenuBarKeepTemplates && pApp != NULL)
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
        {
            CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
            // Only templates whose shared menu has stored buttons are saved, each under its own
            // resource id.
            if (pTemplate == NULL || pTemplate->m_hMenuShared == NULL ||
                !CORXMenuStore::Restore(pTemplate->m_hMenuShared, this))
                continue;
            BuildOriginalItems(pTemplate->m_nIDResource);
            CORXToolBar::SaveState(strProfile, nIndex, pTemplate->m_nIDResource);
        }
    // The default menu is saved under id 0, with its original items read from the default resource
    // id.
    if (m_hDefaultMenu != NULL && CORXMenuStore::Restore(m_hDefaultMenu, this))
    {
        BuildOriginalItems(m_uiDefMenuResId);
        CORXToolBar::SaveState(strProfile, nIndex, 0);
    }
    (void)uiID;

    // The current menu's buttons come back from the store, then the child buttons and layout.
    if (hCurrent != NULL)
        CORXMenuStore::Restore(hCurrent, this);
    if (bMaximized)
        AddChildButtons();
    AdjustLayout();
    if (m_pParentWnd != NULL && m_pParentWnd->GetSafeHwnd() != NULL)
        m_pParentWnd->RecalcLayout();
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return TRUE;
}

BOOL CORXMenuBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CString strProfile = GetMenuProfile(lpszProfileName);
    BOOL bMaximized = m_bMaximizeMode;
    RemoveChildButtons();
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    // A kept menu whose resource changed since its state was saved (the original items, kept
    // while the workspace always resets, differ) is reset: it starts afresh from the menu itself.
    // The tool bar's merge of new and removed items goes by command, and would turn a changed
    // sub-menu into a separator and take out another title in its place. The workspace learns
    // from the bar whether any kept menu differed.
    BOOL bAnyModified = FALSE;
    // Loads one menu's saved state; FALSE when nothing was loaded or the load calls for a reset.
    // m_bIsModified is cleared before each load, so one menu's flag is never read for another.
    auto LoadKeptMenu = [&](UINT uiStateID) -> BOOL {
        m_bIsModified = FALSE;
        if (!CORXToolBar::LoadState(strProfile, nIndex, uiStateID))
            return FALSE;
        BOOL bResetting = m_bIsModified;
        bAnyModified = bAnyModified || bResetting;
        return !bResetting;
    };

    CWinApp* pApp = AfxGetApp();
    if (m_bMenuBarKeepTemplates && pApp != NULL)
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
        {
            CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
            if (pTemplate == NULL || pTemplate->m_hMenuShared == NULL)
                continue;
            UINT uiResID = pTemplate->m_nIDResource;
            // The original items are built before the load, which compares against them.
            BuildOriginalItems(uiResID);
            if (!LoadKeptMenu(uiResID))
            {
                // A template menu whose state was not loaded is built from its shared menu, and
                // the owner is told its resource id.
                BuildFromMenu(pTemplate->m_hMenuShared);
                if (pOwner != NULL)
                    pOwner->SendMessage(ORX_WM_TOOLBAR_RESETMENU, uiResID);
            }
            // Stored whether or not the state was loaded, so CreateFromMenu finds buttons for this
            // menu.
            CORXMenuStore::Store(pTemplate->m_hMenuShared, this);
        }

    // The default menu: its state is kept under the id 0. The owner of a bar that was given no
    // default resource id hears the framework's message 0x366 before the reset, which it then
    // hears as for any other menu.
    if (m_hDefaultMenu != NULL)
    {
        BuildOriginalItems(m_uiDefMenuResId);
        if (!LoadKeptMenu(0))
        {
            BuildFromMenu(m_hDefaultMenu);
            if (pOwner != NULL)
            {
                if (m_uiDefMenuResId == 0)
                    pOwner->SendMessage(kMsgNoDefaultResId);
                pOwner->SendMessage(ORX_WM_TOOLBAR_RESETMENU, m_uiDefMenuResId);
            }
        }
        CORXMenuStore::Store(m_hDefaultMenu, this);
    }
    (void)uiID;
    // TRUE when any kept menu was reset.
    m_bIsModified = bAnyModified;

    // The current menu's buttons come from the store, or are built from the menu when the store
    // has none.
    if (m_hMenu != NULL && !CORXMenuStore::Restore(m_hMenu, this) && ::IsMenu(m_hMenu))
        BuildFromMenu(m_hMenu);
    m_bHaveButtons = GetCount() > 0;
    if (bMaximized)
        AddChildButtons();
    RebuildAccelerationKeys();
    AdjustLayout();
    if (m_pParentWnd != NULL && m_pParentWnd->GetSafeHwnd() != NULL)
        m_pParentWnd->RecalcLayout();
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return TRUE;
}

BOOL CORXMenuBar::ResetTemplateMenu(CMultiDocTemplate* pTemplate)
{
    if (pTemplate == NULL || pTemplate->m_hMenuShared == NULL)
        return FALSE;
    // A fresh copy of the template's menu is loaded from its resource; without the resource
    // nothing changes.
    LPCTSTR lpszName = MAKEINTRESOURCE(pTemplate->m_nIDResource);
    HMENU hNew = ::LoadMenu(AfxFindResourceHandle(lpszName, RT_MENU), lpszName);
    if (hNew == NULL)
        return FALSE;
    HMENU hOld = pTemplate->m_hMenuShared;
    // The bar shows the new menu at once and stores it under the new handle.
    BuildFromMenu(hNew);
    CORXMenuStore::Store(hNew, this);
    pTemplate->m_hMenuShared = hNew;
    SharedMenuSwap swap = {hOld, hNew, pTemplate->m_hAccelTable};
    CWnd* pFrame = m_pParentWnd != NULL ? (CWnd*)m_pParentWnd : AfxGetMainWnd();
    // Every child that held the old menu takes the new one before the old is destroyed.
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        ::EnumChildWindows(pFrame->m_hWnd, HandOverSharedMenu, (LPARAM)&swap);
    // The frame and the bar stop pointing at the old menu before it is destroyed.
    if (m_pParentWnd != NULL && m_pParentWnd->m_hMenuAlt == hOld)
        m_pParentWnd->m_hMenuAlt = hNew;
    if (m_hMenu == hOld)
        m_hMenu = hNew;
    CORXMenuStore::Remove(hOld);
    ::DestroyMenu(hOld);
    return TRUE;
}

BOOL CORXMenuBar::ResetDefaultMenu()
{
    // Without a default resource id there is nothing to reload.
    if (m_uiDefMenuResId == 0)
        return FALSE;
    LPCTSTR lpszName = MAKEINTRESOURCE(m_uiDefMenuResId);
    HMENU hNew = ::LoadMenu(AfxFindResourceHandle(lpszName, RT_MENU), lpszName);
    if (hNew == NULL)
        return FALSE;
    HMENU hOld = m_hDefaultMenu;
    BuildFromMenu(hNew);
    CORXMenuStore::Store(hNew, this);
    m_hDefaultMenu = hNew;
    // The frame's default menu moves to the new handle if it was the old one or unset.
    if (m_pParentWnd != NULL &&
        (m_pParentWnd->m_hMenuDefault == hOld || m_pParentWnd->m_hMenuDefault == NULL))
        m_pParentWnd->m_hMenuDefault = hNew;
    if (m_hMenu == hOld || m_hMenu == NULL)
        m_hMenu = hNew;
    // The new menu is listed as the bar's own; the old one is destroyed unless a template now
    // holds it.
    TakeMenu(hNew);
    if (hOld != NULL)
        DestroyOwnMenu(hOld);
    return TRUE;
}

void CORXMenuBar::ShowCurrentMenuAgain()
{
    HMENU hCurrent = m_hMenu;
    // Cleared so CreateFromMenu does not store the bar's buttons over the menu's stored ones and
    // builds the bar again from the store.
    m_hMenu = NULL;
    CreateFromMenu(hCurrent, FALSE, TRUE);
}

BOOL CORXMenuBar::RestoreOriginalState()
{
    RemoveChildButtons();
    // Every template's menu goes back to its resource, whether or not the bar keeps its state.
    CWinApp* pApp = AfxGetApp();
    // A template that is not an MDI template casts to NULL, and ResetTemplateMenu skips it.
    if (pApp != NULL)
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
            ResetTemplateMenu(DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos)));
    ResetDefaultMenu();
    ShowCurrentMenuAgain();
    return TRUE;
}

BOOL CORXMenuBar::RestoreMenu(CMultiDocTemplate* pTemplate)
{
    RemoveChildButtons();
    // The bar's current items go to the store first: the menus that are not reset keep them.
    if (m_hMenu != NULL && GetCount() > 0)
        CORXMenuStore::Store(m_hMenu, this);
    // A NULL template resets the default menu.
    BOOL bDone = pTemplate != NULL ? ResetTemplateMenu(pTemplate) : ResetDefaultMenu();
    ShowCurrentMenuAgain();
    return bDone;
}

void CORXMenuBar::ResetAllButtons()
{
    HMENU hCurrent = m_hMenu;
    RemoveChildButtons();
    if (m_hMenu != NULL && GetCount() > 0)
        CORXMenuStore::Store(m_hMenu, this);
    CWinApp* pApp = AfxGetApp();
    if (m_bMenuBarKeepTemplates && pApp != NULL)
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
        {
            CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
            // Each stored template menu is brought into the bar, reset by the base and stored
            // again; templates with no stored buttons are skipped.
            if (pTemplate == NULL || pTemplate->m_hMenuShared == NULL ||
                !CORXMenuStore::Restore(pTemplate->m_hMenuShared, this))
                continue;
            CORXToolBar::ResetAllButtons();
            CORXMenuStore::Store(pTemplate->m_hMenuShared, this);
        }
    if (m_hDefaultMenu != NULL && CORXMenuStore::Restore(m_hDefaultMenu, this))
    {
        CORXToolBar::ResetAllButtons();
        CORXMenuStore::Store(m_hDefaultMenu, this);
    }
    // Cleared so that CreateFromMenu shows the reset buttons from the store, not the bar's old
    // ones.
    m_hMenu = NULL;
    CreateFromMenu(hCurrent, FALSE, TRUE);
}
