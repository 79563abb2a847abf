// CORXDialogImpl: key and click routing for the pop-up menus opened from a dialog.
#include "ORXDialogImpl.h"

#include "ORXCmdUsage.h"
#include "ORXExtrasHooks.h"
#include "ORXPopupMenu.h"
#include "ORXToolBar.h"
#include "ORXToolbarMenuButton.h"

#include <afxpriv.h>
#include <windowsx.h>

// Shared by every instance: one thread mouse hook and one dialog whose menu is open. SetActiveMenu
// and OnDestroy set or clear them together.
HHOOK CORXDialogImpl::m_hookMouse = NULL;
CORXDialogImpl* CORXDialogImpl::m_pMenuDlgImpl = NULL;

namespace
{
BOOL IsLiveMenu(CORXPopupMenu* pMenu)
{
    // The active-menu pointer can outlive its window, so a live menu needs both a pointer and an
    // existing window.
    return pMenu != NULL && ::IsWindow(pMenu->GetSafeHwnd());
}

} // namespace

CORXDialogImpl::CORXDialogImpl(CWnd& dlg) : m_Dlg(dlg)
{
    // The destructor unregisters and drops the hook if this dialog still holds it, so the hook
    // never calls into a deleted object.
    CORXServices::Register<CORXMenuHost>(this, CORXMenuHost::rankDialog);
}

CORXDialogImpl::~CORXDialogImpl()
{
    CORXServices::Unregister<CORXMenuHost>(this);
    if (m_pMenuDlgImpl == this)
        SetActiveMenu(NULL);
}

BOOL CORXDialogImpl::OnShowMenu(CORXPopupMenu* pMenu, BOOL& bApprove)
{
    // The menu records itself in the dialog that owns it, as it forgets itself there when it goes.
    CORXDialogImplHolder* pHolder =
        pMenu != NULL ? dynamic_cast<CORXDialogImplHolder*>(pMenu->GetOwnerDialog()) : NULL;
    // Menus owned by any other window return FALSE, leaving the decision to other hosts.
    // SetActiveInDialog(TRUE) then records this dialog and installs the hook.
    if (pHolder == NULL || &pHolder->GetDialogImpl() != this)
        return FALSE;
    pMenu->SetActiveInDialog(TRUE);
    bApprove = TRUE;
    return TRUE;
}

CORXDialogImpl* CORXDialogImpl::FromWindow(HWND hWnd)
{
    // Walks up at most 64 ancestors. Only permanent MFC objects are checked, so a window with just
    // a temporary wrapper never matches.
    for (int nDepth = 0; hWnd != NULL && nDepth < 64; nDepth++, hWnd = ::GetParent(hWnd))
    {
        CORXDialogImplHolder* pHolder = dynamic_cast<CORXDialogImplHolder*>(CWnd::FromHandlePermanent(hWnd));
        if (pHolder != NULL)
            return &pHolder->GetDialogImpl();
    }
    return NULL;
}

void CORXDialogImpl::SetActiveMenu(CORXPopupMenu* pMenu)
{
    CORXPopupMenu::SetActiveMenu(pMenu);
    if (pMenu != NULL)
    {
        // A second dialog taking over reuses the installed hook and replaces m_pMenuDlgImpl. NULL
        // removes the hook whichever dialog asks.
        if (m_hookMouse == NULL)
            m_hookMouse = ::SetWindowsHookEx(WH_MOUSE, DialogMouseHookProc, NULL, ::GetCurrentThreadId());
        m_pMenuDlgImpl = this;
    }
    else
    {
        if (m_hookMouse != NULL)
            ::UnhookWindowsHookEx(m_hookMouse);
        m_hookMouse = NULL;
        m_pMenuDlgImpl = NULL;
    }
}

void CORXDialogImpl::OnDestroy()
{
    // The hook must not outlive the dialog whose menu it serves.
    if (m_pMenuDlgImpl == this)
    {
        // The statics are cleared before the close is sent. The close goes to the chain's root so
        // that its submenus close with it.
        CORXPopupMenu* pMenu = CORXPopupMenu::GetActiveMenu();
        if (m_hookMouse != NULL)
            ::UnhookWindowsHookEx(m_hookMouse);
        m_hookMouse = NULL;
        m_pMenuDlgImpl = NULL;
        if (IsLiveMenu(pMenu))
        {
            while (pMenu->GetParentPopupMenu() != NULL)
                pMenu = pMenu->GetParentPopupMenu();
            pMenu->SendMessage(WM_CLOSE);
        }
    }
}

void CORXDialogImpl::CloseActiveMenu(BOOL bFocusToDialog)
{
    CORXPopupMenu* pMenu = CORXPopupMenu::GetActiveMenu();
    if (IsLiveMenu(pMenu))
        pMenu->SendMessage(WM_CLOSE);
    if (bFocusToDialog && m_Dlg.GetSafeHwnd() != NULL)
        m_Dlg.SetFocus();
}

BOOL CORXDialogImpl::PreTranslateMessage(MSG* pMsg)
{
    CORXPopupMenu* pMenu = CORXPopupMenu::GetActiveMenu();
    // With no live menu, a stale record of this dialog is dropped and the message goes on
    // normally.
    if (!IsLiveMenu(pMenu))
    {
        if (m_pMenuDlgImpl == this)
            SetActiveMenu(NULL);
        return FALSE;
    }
    switch (pMsg->message)
    {
    case WM_SYSKEYDOWN:
        // Only Alt alone closes the menu; other system keys pass on to the dialog.
        if (pMsg->wParam != VK_MENU)
            return FALSE;
        pMenu->SendMessage(WM_CLOSE);
        return TRUE;
    case WM_KEYDOWN:
        pMenu->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case WM_SYSKEYUP:
        return TRUE;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        return ProcessMouseClick(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)));
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &pt);
        HWND hWnd = pMsg->hwnd;
        // The click may destroy the window it was sent to, so the message is swallowed once that
        // window is gone.
        if (ProcessMouseClick(pt) || !::IsWindow(hWnd))
            return TRUE;
        // Outside customize mode, a right-button release on a docking bar asks the dialog for the
        // bars' pop-up menu at the screen point. The message still goes on.
        if (pMsg->message == WM_RBUTTONUP && !CORXToolBar::IsCustomizeMode() &&
            CORXServices::Any<CORXDialogNeighbours>(
                [hWnd](CORXDialogNeighbours* p) { return p->IsDockBar(hWnd); }) &&
            m_Dlg.GetSafeHwnd() != NULL)
            m_Dlg.SendMessage(ORX_WM_TOOLBAR_POPUPMENU, (WPARAM)m_Dlg.GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
        return FALSE;
    }
    case WM_MOUSEMOVE: {
        CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &pt);
        return ProcessMouseMove(pt);
    }
    }
    return FALSE;
}

BOOL CORXDialogImpl::ProcessMouseMove(POINT ptScreen)
{
    CPoint pt(ptScreen);
    return CORXServices::Any<CORXDialogNeighbours>(
        [pt](CORXDialogNeighbours* p) { return p->IsPointOutsidePopupMenu(pt); });
}

BOOL CORXDialogImpl::ProcessMouseClick(POINT ptScreen)
{
    CORXPopupMenu* pMenu = CORXPopupMenu::GetActiveMenu();
    if (CORXToolBar::IsCustomizeMode() || !IsLiveMenu(pMenu))
        return FALSE;
    CPoint pt(ptScreen);
    // A click on the shadow closes the menu and is used. On the items, side band or tear-off it is
    // left to the menu. Any other result goes on below.
    switch (pMenu->HitTest(pt))
    {
    case CORXPopupMenu::HT_RIGHT_SHADOW:
    case CORXPopupMenu::HT_BOTTOM_SHADOW:
        CloseActiveMenu(TRUE);
        return TRUE;
    case CORXPopupMenu::HT_ITEMS:
    case CORXPopupMenu::HT_SIDE_BAND:
    case CORXPopupMenu::HT_TEAROFF:
        return FALSE;
    }

    CORXToolbarMenuButton* pParentBtn = pMenu->GetParentButton();
    CWnd* pParentWnd = pParentBtn != NULL ? pParentBtn->GetParentWnd() : NULL;
    if (pParentBtn != NULL && pParentWnd != NULL && pParentWnd->GetSafeHwnd() != NULL)
    {
        // A click on the parent button's screen rectangle is always used. It also closes the menu
        // when that button sits on a tool bar rather than a pop-up menu bar.
        CRect rectItem = pParentBtn->Rect();
        pParentWnd->ClientToScreen(rectItem);
        CORXPopupMenuBar* pParentMenuBar = DYNAMIC_DOWNCAST(CORXPopupMenuBar, pParentWnd);
        if (rectItem.PtInRect(pt))
        {
            if (pParentMenuBar == NULL && DYNAMIC_DOWNCAST(CORXToolBar, pParentWnd) != NULL)
                CloseActiveMenu(FALSE);
            return TRUE;
        }
        if (pParentMenuBar != NULL)
        {
            // Inside a parent pop-up menu, a click on its shadow closes that menu and one outside
            // falls through to close the whole chain. Any other part is left to the parent menu.
            pParentMenuBar->CloseDelayedSubMenu();
            CORXPopupMenu* pParentMenu = DYNAMIC_DOWNCAST(CORXPopupMenu, pParentMenuBar->GetParent());
            if (IsLiveMenu(pParentMenu))
            {
                switch (pParentMenu->HitTest(pt))
                {
                case CORXPopupMenu::HT_RIGHT_SHADOW:
                case CORXPopupMenu::HT_BOTTOM_SHADOW:
                    pParentMenu->SendMessage(WM_CLOSE);
                    if (m_Dlg.GetSafeHwnd() != NULL)
                        m_Dlg.SetFocus();
                    return TRUE;
                case CORXPopupMenu::HT_OUTSIDE:
                    break;
                default:
                    return FALSE;
                }
            }
        }
    }

    // Elsewhere: the whole chain closes and the click goes on.
    pMenu = CORXPopupMenu::GetActiveMenu();
    // Read again rather than reusing pMenu, so the close starts from whatever menu is active now.
    if (IsLiveMenu(pMenu))
    {
        while (pMenu->GetParentPopupMenu() != NULL)
            pMenu = pMenu->GetParentPopupMenu();
        pMenu->SendMessage(WM_CLOSE);
    }
    CWnd* pFocus = CWnd::GetFocus();
    if (pFocus != NULL && DYNAMIC_DOWNCAST(CORXToolBar, pFocus) != NULL && m_Dlg.GetSafeHwnd() != NULL)
        m_Dlg.SetFocus();
    return FALSE;
}

BOOL CORXDialogImpl::ProcessCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    if (HIWORD(wParam) != 1)
        return FALSE;
    UINT uiCmd = LOWORD(wParam);
    // Counted before anything else, so an accelerator swallowed by an open menu is counted too.
    ORXGetCommandUsage().AddCmd(uiCmd);
    CORXPopupMenu* pMenu = CORXPopupMenu::GetActiveMenu();
    if (IsLiveMenu(pMenu))
    {
        pMenu->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        return TRUE;
    }
    // Otherwise a user tool may take the command; FALSE lets the dialog route it normally.
    return CORXServices::Find<CORXUserToolsLink>() != NULL &&
           CORXServices::Find<CORXUserToolsLink>()->InvokeTool(uiCmd);
}

void CORXDialogImpl::OnActivate(UINT nState, CWnd* pWndOther)
{
    // WF_STAYACTIVE is recomputed each time. It is set when the dialog itself activates, or when
    // the window taking activation answers WM_FLOATSTATUS FS_SYNCACTIVE with a nonzero value.
    m_Dlg.m_nFlags &= ~WF_STAYACTIVE;
    CWnd* pWnd = nState == WA_INACTIVE ? pWndOther : &m_Dlg;
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
    {
        if (pWnd->GetSafeHwnd() == m_Dlg.GetSafeHwnd() ||
            pWnd->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0)
            m_Dlg.m_nFlags |= WF_STAYACTIVE;
    }
    else if (m_Dlg.GetSafeHwnd() != NULL)
        m_Dlg.SendMessage(WM_NCACTIVATE, TRUE);
}

void CORXDialogImpl::OnNcActivate(BOOL& bActive)
{
    // The disabled check comes last, so a disabled dialog draws inactive even with WF_STAYACTIVE
    // set.
    if (m_Dlg.m_nFlags & WF_STAYACTIVE)
        bActive = TRUE;
    if (m_Dlg.GetSafeHwnd() != NULL && !m_Dlg.IsWindowEnabled())
        bActive = FALSE;
}

LRESULT CALLBACK CORXDialogImpl::DialogMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The handle is read first because ProcessMouseClick can unhook and clear m_hookMouse before
    // CallNextHookEx runs.
    HHOOK hHook = m_hookMouse;
    if (nCode == HC_ACTION && m_pMenuDlgImpl != NULL)
    {
        switch (wParam)
        {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN: {
            MOUSEHOOKSTRUCT* pHook = (MOUSEHOOKSTRUCT*)lParam;
            CWnd& dlg = m_pMenuDlgImpl->GetDialog();
            CRect rectDlg;
            if (pHook != NULL && dlg.GetSafeHwnd() != NULL)
            {
                dlg.GetWindowRect(rectDlg);
                // Only presses outside the dialog's window rectangle are handled here; those
                // inside reach PreTranslateMessage. Returning 1 stops a click that was used.
                if (!rectDlg.PtInRect(pHook->pt) && m_pMenuDlgImpl->ProcessMouseClick(pHook->pt))
                    return 1;
            }
            break;
        }
        }
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}
