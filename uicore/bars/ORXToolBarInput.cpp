// CORXToolBar: hot tracking, pressing and releasing, status text, tool tips, keyboard mode and the
// messages of the platform's tool-bar control that the bar answers.
#include "ORXToolBar.h"

#include "ORXCmdUsage.h"
#include "ORXExtrasHooks.h"
#include "ORXGlobalData.h"
#include "ORXVisualManager.h"
#include "uicore/uicore_res.h"

#include <afxcmn.h>
#include <afxpriv.h>

namespace
{
// Moves an open menu to another button of the bar (wParam its index, lParam TRUE to highlight its
// first item).
const UINT WM_ORX_MOVEMENU = WM_USER + 0x3A2;
} // namespace

BEGIN_MESSAGE_MAP(CORXToolBar, CControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_WM_CAPTURECHANGED()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_WINDOWPOSCHANGED()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_TIMER()
ON_MESSAGE(TB_BUTTONCOUNT, OnButtonCount)
ON_MESSAGE(TB_GETITEMRECT, OnGetItemRect)
ON_MESSAGE(TB_GETBUTTON, OnGetButton)
ON_MESSAGE(TB_GETBUTTONTEXTA, OnGetButtonText)
ON_COMMAND(ID_ORX_TOOLBAR_RESET, OnToolbarReset)
ON_COMMAND(ID_ORX_TOOLBAR_COPY_IMAGE, OnToolbarCopyImage)
ON_COMMAND(ID_ORX_TOOLBAR_DELETE, OnToolbarDelete)
ON_COMMAND(ID_ORX_TOOLBAR_APPEARANCE, OnToolbarAppearance)
ON_COMMAND(ID_ORX_TOOLBAR_IMAGE, OnToolbarImage)
ON_COMMAND(ID_ORX_TOOLBAR_TEXT, OnToolbarText)
ON_COMMAND(ID_ORX_TOOLBAR_IMAGE_AND_TEXT, OnToolbarImageAndText)
ON_COMMAND(ID_ORX_TOOLBAR_START_GROUP, OnToolbarStartGroup)
ON_COMMAND(ID_ORX_TOOLBAR_NEW_MENU, OnToolbarNewMenu)
ON_MESSAGE(WM_ORX_MOVEMENU, OnMoveMenu)
END_MESSAGE_MAP()

namespace
{
// The timer fires every 100 ms. While the cursor is inside the client area and this window is the
// one under it, nothing happens. Otherwise the timer stops and WM_MOUSELEAVE is posted once, so a
// child or overlapping window under the cursor counts as leaving.
void CALLBACK TrackMouseTimerProc(HWND hWnd, UINT, UINT_PTR idEvent, DWORD)
{
    POINT pt;
    ::GetCursorPos(&pt);
    RECT rect;
    ::GetClientRect(hWnd, &rect);
    ::MapWindowPoints(hWnd, NULL, (LPPOINT)&rect, 2);
    if (::PtInRect(&rect, pt) && ::WindowFromPoint(pt) == hWnd)
        return;
    ::KillTimer(hWnd, idEvent);
    ::PostMessage(hWnd, WM_MOUSELEAVE, 0, 0);
}
} // namespace

BOOL ORXTrackMouse(LPTRACKMOUSEEVENT lpEventTrack)
{
    // Only TME_LEAVE is supported, through the timer; a bad size, a dead window or a missing leave
    // flag gives FALSE and starts no timer.
    if (lpEventTrack == NULL || lpEventTrack->cbSize < sizeof(TRACKMOUSEEVENT) ||
        !::IsWindow(lpEventTrack->hwndTrack) || !(lpEventTrack->dwFlags & TME_LEAVE))
        return FALSE;
    // SetTimer with the same identifier replaces a running timer for the window, so calling again
    // only restarts the polling.
    return ::SetTimer(lpEventTrack->hwndTrack, ORX_TRACKMOUSE_TIMER, 100, TrackMouseTimerProc) != 0;
}

void CORXToolBar::OnTimer(UINT_PTR nIDEvent)
{
    // The tracking timer has its own callback, so its ticks are not routed here.
    CControlBar::OnTimer(nIDEvent);
}

/////////////////////////////////////////////////////////////////////////////
// Status text

void CORXToolBar::SendIdleMessage()
{
    // While the context-help hook is set, the status text is left alone.
    if (m_hookMouseHelp != NULL)
        return;
    // The owner is preferred; the parent is used only when there is no owner.
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pOwner != NULL)
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

void CORXToolBar::ShowCommandMessageString(UINT uiCmdId)
{
    if (m_hookMouseHelp != NULL)
        return;
    UINT uiString = uiCmdId;
    // Example: 0xF020 gives 0xEF00 + 0x20 / 16 = 0xEF02. Any identifier from 0xFF00 up gives
    // 0xEF1F.
    if (uiCmdId >= 0xF000 && uiCmdId <= 0xF1EF)
        uiString = 0xEF00 + (uiCmdId - 0xF000) / 16;
    else if (uiCmdId >= 0xFF00)
        uiString = 0xEF1F;
    // This test comes after the range check and overrides it, because (UINT)-1 is also at least
    // 0xFF00.
    if (uiCmdId == (UINT)-1)
        uiString = AFX_IDS_IDLEMESSAGE;
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pOwner != NULL)
        pOwner->SendMessage(WM_SETMESSAGESTRING, uiString);
}

BOOL CORXToolBar::ProcessCommand(CORXToolbarButton* pButton)
{
    // Identifiers 0 and -1 carry no command.
    if (pButton == NULL || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
        return FALSE;
    // The use is counted and the sound played before the command is even posted.
    ORXGetCommandUsage().AddCmd(pButton->m_nID);
    if (CORXMenuSoundLink* pSound = CORXServices::Find<CORXMenuSoundLink>())
        pSound->PlayMenuSound(CORXMenuSoundLink::soundCommand);
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    // The command is posted, not sent, so it runs after the current key has been handled.
    if (pOwner != NULL)
        pOwner->PostMessage(WM_COMMAND, pButton->m_nID, 0);
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Mouse

void CORXToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // In customise mode on an unlocked bar, a move only drags the stretch frame. The frame is
    // redrawn in XOR only while the width stays above 4 pixels, and nothing is highlighted.
    if (m_bCustomizeMode && !m_bLocked)
    {
        if (m_bStretchButton)
        {
            CORXToolbarButton* pButton = GetButton(m_iSelected);
            if (pButton != NULL && point.x - pButton->Rect().left > 4)
            {
                CClientDC dc(this);
                CRect rectOld = m_rectTrack;
                m_rectTrack.right = point.x;
                dc.DrawDragRect(m_rectTrack, CSize(2, 2), rectOld, CSize(2, 2));
                if (m_hcurStretch != NULL)
                    ::SetCursor(m_hcurStretch);
            }
        }
        return;
    }
    // A move to the same point as the last one is ignored. A reset to (-1,-1) forces the next move
    // through.
    if (m_ptLastMouse != CPoint(-1, -1) && abs(point.x - m_ptLastMouse.x) < 1 &&
        abs(point.y - m_ptLastMouse.y) < 1)
    {
        m_ptLastMouse = point;
        return;
    }
    m_ptLastMouse = point;

    int iPrevHighlighted = m_iHighlighted;
    int iHit = HitTest(point);
    // While the bar holds the capture, a point off every button keeps the current highlight.
    if (iHit < 0 && GetCapture() == this)
        iHit = m_iHighlighted;
    CORXToolbarButton* pHit = GetButton(iHit);
    // Separators are never highlighted, and disabled buttons only when AllowHighlightDisabled says
    // so.
    if (pHit != NULL && ((pHit->m_nStyle & TBBS_SEPARATOR) ||
                         ((pHit->m_nStyle & TBBS_DISABLED) && !AllowHighlightDisabled())))
        iHit = -1;

    // Leave tracking is armed once per entry; OnMouseLeave clears m_bTracked, so the next move
    // arms it again.
    if (!m_bTracked)
    {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, (DWORD)-1};
        ORXTrackMouse(&tme);
    }
    if (iHit == iPrevHighlighted)
        return;

    BOOL bInvalidated = FALSE;
    // The pressed button looks pressed only while the cursor is on it: leaving it drops the
    // pressed style, and coming back restores it.
    if (m_iButtonCapture >= 0)
    {
        CORXToolbarButton* pPressed = GetButton(m_iButtonCapture);
        if (pPressed != NULL)
        {
            UINT nStyle = pPressed->m_nStyle & ~TBBS_PRESSED;
            if (iHit == m_iButtonCapture)
                nStyle |= TBBS_PRESSED;
            SetButtonStyle(m_iButtonCapture, nStyle);
        }
    }
    // While a button is held outside menu mode, only that button is repainted.
    auto Repaint = [&](int nIndex) {
        if (nIndex >= 0 && (m_bMenuMode || m_iButtonCapture == -1 || nIndex == m_iButtonCapture))
        {
            InvalidateButton(nIndex);
            bInvalidated = TRUE;
        }
    };
    Repaint(iPrevHighlighted);
    m_iHighlighted = iHit;
    Repaint(iHit);

    // The status line shows the command under the cursor. It shows the idle text when nothing is
    // hit, unless a button is held outside menu mode.
    if (m_hookMouseHelp == NULL)
    {
        if (iHit >= 0)
            ShowCommandMessageString(GetButton(iHit)->m_nID);
        else if (m_iButtonCapture == -1 || m_bMenuMode)
            SendIdleMessage();
    }
    // The old index is put back first so that SetHighlightedButton sees the change and repaints
    // both buttons. The new value is then set again, because that call can return early without
    // touching m_iHighlighted.
    m_iHighlighted = iPrevHighlighted;
    SetHighlightedButton(iHit);
    m_iHighlighted = iHit;
    if (bInvalidated)
        UpdateWindow();
}

void CORXToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    int iHit = HitTest(point);
    // A press in customise mode moves the selection to this bar and clears the selection of the
    // bar that held it before.
    if (m_bCustomizeMode && m_pSelToolbar != this)
    {
        if (m_pSelToolbar != NULL && m_pSelToolbar->GetSafeHwnd() != NULL)
        {
            int iOld = m_pSelToolbar->m_iSelected;
            m_pSelToolbar->m_iSelected = -1;
            m_pSelToolbar->InvalidateButton(iOld);
        }
        m_pSelToolbar = this;
    }
    // A press on no button clears the selection in customise mode and goes to the base class.
    if (iHit < 0)
    {
        m_iButtonCapture = -1;
        if (m_bCustomizeMode && !m_bLocked)
        {
            int iOld = m_iSelected;
            m_iSelected = -1;
            InvalidateButton(iOld);
            SetHighlightedButton(-1);
        }
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    CORXToolbarButton* pButton = GetButton(iHit);
    // An Alt press customises only for the length of one drag. DragButton runs the whole modal
    // drag inside this call, customise mode is then switched off, and the window may be gone by
    // the time it returns.
    if (m_bAltCustomization && AllowAltCustomization() && !m_bCustomizeMode && !m_bLocked &&
        (::GetKeyState(VK_MENU) & 0x8000))
    {
        // An Alt drag customises for the time of the drag only.
        m_bAltCustomizeMode = TRUE;
        m_bCustomizeMode = TRUE;
        m_pSelToolbar = this;
        m_iSelected = pButton->CanBeStored() ? iHit : -1;
        if (pButton->CanBeDragged() && pButton->OnBeforeDrag())
            DragButton(iHit, point, nFlags);
        m_bAltCustomizeMode = FALSE;
        SetCustomizeMode(FALSE);
        if (GetSafeHwnd() != NULL)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
        return;
    }
    // This is a normal press, or any press on a locked bar.
    if (!m_bCustomizeMode || m_bLocked)
    {
        m_iButtonCapture = iHit;
        // The button's state is refreshed before the disabled test, so a command that was disabled
        // meanwhile is not pressed.
        UpdateButton(iHit);
        if ((pButton->m_nStyle & TBBS_DISABLED) && !pButton->CanBePressedDisabled())
        {
            m_iButtonCapture = -1;
            return;
        }
        pButton->m_nStyle |= TBBS_PRESSED;
        InvalidateButton(iHit);
        UpdateWindow();
        ShowCommandMessageString(pButton->m_nID);
        HWND hWndSelf = m_hWnd;
        // When OnClick returns FALSE, the button wants an ordinary press: the bar takes the mouse
        // and OnLButtonUp ends it. When it returns TRUE, the click is complete here and the press
        // ends at once.
        if (!pButton->OnClick(this, FALSE))
        {
            // The window that had the capture is kept, so that the release can give it back.
            m_pWndLastCapture = SetCapture();
        }
        else
        {
            // What the click did may have destroyed the bar or rebuilt its buttons (a menu's
            // show-all item imports every item again): the pressed button is looked up afresh.
            if (!::IsWindow(hWndSelf) || CWnd::FromHandlePermanent(hWndSelf) != this)
                return;
            pButton = GetButton(iHit);
            if (pButton != NULL)
                pButton->m_nStyle &= ~TBBS_PRESSED;
            m_iButtonCapture = -1;
            m_iHighlighted = -1;
            SetHighlightedButton(-1);
            InvalidateButton(iHit);
            UpdateWindow();
        }
        return;
    }
    // Customise mode on an unlocked bar: selection and stretching.
    int iOld = m_iSelected;
    m_iSelected = pButton->CanBeStored() ? iHit : -1;
    InvalidateButton(iOld);
    InvalidateButton(iHit);
    // A press within 6 pixels of the right edge of a stretchable button starts a stretch. The
    // frame of a button that holds a window is inflated by 2.
    if (pButton->CanBeStretched() && abs(point.x - pButton->Rect().right) <= 6)
    {
        m_bStretchButton = TRUE;
        m_rectTrack = pButton->Rect();
        if (pButton->GetHwnd() != NULL)
            m_rectTrack.InflateRect(2, 2);
        m_pWndLastCapture = SetCapture();
        if (m_hcurStretch != NULL)
            ::SetCursor(m_hcurStretch);
        return;
    }
    // A menu button is dragged by the same press as any other; a press that never becomes a drag
    // highlights it afterwards, which opens its menu for editing, or closes it when it was open. A
    // menu that closed some other way (Escape, a command) leaves its index behind as the bar's menu
    // highlight: it must not make this press count as the second one.
    if (m_iHot == iHit && !pButton->IsDroppedDown())
        m_iHot = -1;
    if (pButton->CanBeDragged() && pButton->OnBeforeDrag())
        DragButton(iHit, point, nFlags);
}

void CORXToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bCustomizeMode && !m_bLocked)
    {
        if (m_bStretchButton)
        {
            CORXToolbarButton* pButton = GetButton(m_iSelected);
            // The new width is applied only when it is above 4 pixels and the release is more than
            // 6 pixels from the old right edge, so a press with no move keeps the width. Example:
            // left 100, right 180; a release at 250 gives a width of 150, and one at 183 changes
            // nothing.
            if (pButton != NULL && point.x - pButton->Rect().left > 4 &&
                abs(point.x - pButton->Rect().right) > 6)
            {
                pButton->OnSize(point.x - pButton->Rect().left);
                AdjustLayout();
            }
            m_rectTrack.SetRectEmpty();
            m_bStretchButton = FALSE;
            ReleaseCapture();
            if (m_pWndLastCapture != NULL)
                m_pWndLastCapture->SetCapture();
            m_pWndLastCapture = NULL;
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        return;
    }
    // With no button held, the base class handles the release, and a move is sent again with the
    // last point cleared so that the highlight is recomputed.
    if (m_iButtonCapture < 0)
    {
        CControlBar::OnLButtonUp(nFlags, point);
        m_ptLastMouse = CPoint(-1, -1);
        OnMouseMove(0, point);
        return;
    }
    ReleaseCapture();
    if (m_pWndLastCapture != NULL && m_pWndLastCapture->GetSafeHwnd() != NULL)
        m_pWndLastCapture->SetCapture();
    m_pWndLastCapture = NULL;

    int iPressed = m_iButtonCapture;
    CORXToolbarButton* pButton = GetButton(iPressed);
    // The command fires only when the release is over the button that was pressed.
    m_iHighlighted = HitTest(point);
    BOOL bOnButton = m_iHighlighted == iPressed;
    UINT nNewStyle = pButton != NULL ? (pButton->m_nStyle & ~TBBS_PRESSED) : 0;
    UINT nID = pButton != NULL ? pButton->m_nID : 0;
    BOOL bSend = FALSE;
    if (bOnButton && pButton != NULL)
    {
        // The state is refreshed once more, so a command disabled during the press is not sent.
        UpdateButton(iPressed);
        nNewStyle = pButton->m_nStyle & ~TBBS_PRESSED;
        if (!(nNewStyle & TBBS_DISABLED))
        {
            bSend = TRUE;
            // Example: a checked check box becomes unchecked, an unchecked one checked, and an
            // indeterminate one checked.
            if (nNewStyle & TBBS_CHECKBOX)
            {
                // Toggles; an indeterminate one becomes checked.
                if (nNewStyle & TBBS_INDETERMINATE)
                    nNewStyle = (nNewStyle & ~TBBS_INDETERMINATE) | TBBS_CHECKED;
                else
                    nNewStyle ^= TBBS_CHECKED;
            }
        }
    }
    else if (pButton != NULL)
    {
        pButton->m_nStyle &= ~TBBS_PRESSED;
        InvalidateButton(iPressed);
    }
    SendIdleMessage();
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    RestoreFocus();

    HWND hWndSelf = m_hWnd;
    // OnSendCommand can take the command over. Otherwise the button's OnClickUp, then a user tool,
    // then a WM_COMMAND sent straight to the owner each get a chance, in that order.
    if (bSend && !OnSendCommand(pButton) && nID != 0 && nID != (UINT)-1)
    {
        pButton->m_nStyle = nNewStyle;
        InvalidateButton(iPressed);
        UpdateWindow();
        ORXGetCommandUsage().AddCmd(nID);
        if (!pButton->OnClickUp() && !(CORXServices::Find<CORXUserToolsLink>() != NULL &&
                                       CORXServices::Find<CORXUserToolsLink>()->InvokeTool(nID)))
        {
            CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
            if (pOwner != NULL)
                pOwner->SendMessage(WM_COMMAND, nID, 0);
        }
    }
    // The command may have destroyed the bar or changed its buttons.
    if (!::IsWindow(hWndSelf) || CWnd::FromHandlePermanent(hWndSelf) != this)
        return;
    // The new style is set again only if the same button is still at that index after the command
    // ran.
    if (bSend && GetButton(iPressed) == pButton)
    {
        SetButtonStyle(iPressed, nNewStyle);
        UpdateButton(iPressed);
        InvalidateButton(iPressed);
    }
    // A move is sent again with the last point cleared, so the highlight and status text match
    // where the mouse ended up.
    m_ptLastMouse = CPoint(-1, -1);
    OnMouseMove(0, point);
}

void CORXToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int iHit = HitTest(point);
    CORXToolbarButton* pButton = GetButton(iHit);
    if (pButton == NULL)
    {
        CControlBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    // The system-menu button's double click closes the window: it is not pressed after it.
    const CORXMenuDropper* pDropper = dynamic_cast<const CORXMenuDropper*>(pButton);
    // A double click goes to the button and is then handled as a fresh press, like the second down
    // of two clicks.
    BOOL bPress = pDropper == NULL || !pDropper->IsSystemMenuDropper();
    pButton->OnDblClick(this);
    if (bPress)
        OnLButtonDown(nFlags, point);
}

void CORXToolBar::OnCancelMode()
{
    // Every pending state is ended: the stretch, the capture, the pressed style and the highlight,
    // and then each button gets its own cancel.
    CControlBar::OnCancelMode();
    if (m_bStretchButton)
    {
        m_bStretchButton = FALSE;
        m_rectTrack.SetRectEmpty();
        ReleaseCapture();
    }
    if (GetCapture() == this)
        ReleaseCapture();
    CORXToolbarButton* pPressed = GetButton(m_iButtonCapture);
    if (pPressed != NULL)
        pPressed->m_nStyle &= ~TBBS_PRESSED;
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    // m_iHighlighted is cleared both before and after, because SetHighlightedButton with no button
    // returns without touching it.
    SetHighlightedButton(-1);
    m_iHighlighted = -1;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        ((CORXToolbarButton*)m_Buttons.GetNext(pos))->OnCancelMode();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CORXToolBar::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse during a stretch: the stretch ends without a new width.
    if (m_bStretchButton && pWnd != this)
    {
        m_bStretchButton = FALSE;
        m_rectTrack.SetRectEmpty();
        m_pWndLastCapture = NULL;
        if (GetSafeHwnd() != NULL)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    CControlBar::OnCaptureChanged(pWnd);
}

LRESULT CORXToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    // In help mode the hook drives the highlight, so a leave is ignored.
    if (m_hookMouseHelp != NULL)
        return 0;
    // While a menu of this menu bar is open, its button keeps the highlight.
    if (m_bMenuMode && !m_bCustomizeMode && GetDroppedDownMenu() != NULL)
        return 0;
    m_bTracked = FALSE;
    m_ptLastMouse = CPoint(-1, -1);
    // A bar that has the focus keeps its highlight for the keys.
    if (m_iHighlighted >= 0 && GetFocus() != this)
    {
        int iOld = m_iHighlighted;
        m_iHighlighted = -1;
        m_iHot = -1;
        InvalidateButton(iOld);
        UpdateWindow();
        CORXToolbarButton* pButton = GetButton(iOld);
        // The idle status text is not shown while the button's menu is still dropped.
        if (pButton == NULL || !pButton->IsDroppedDown())
            SendIdleMessage();
    }
    return 0;
}

BOOL CORXToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The stretch cursor is used during a stretch, and in customise mode over the last 7 pixels of
    // the selected stretchable button, which matches the 6-pixel tolerance of the press.
    if (m_bStretchButton && m_hcurStretch != NULL)
    {
        ::SetCursor(m_hcurStretch);
        return TRUE;
    }
    if (m_bCustomizeMode && !m_bLocked)
    {
        CORXToolbarButton* pButton = GetButton(m_iSelected);
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (pButton != NULL && pButton->CanBeStretched() && pButton->Rect().PtInRect(pt) &&
            pButton->Rect().right - pt.x < 7 && m_hcurStretch != NULL)
        {
            ::SetCursor(m_hcurStretch);
            return TRUE;
        }
    }
    return CControlBar::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CORXToolBar::OnHelpHitTest(WPARAM wParam, LPARAM lParam)
{
    // Any press or highlight is ended before the help point is tested.
    OnCancelMode();
    CPoint point((DWORD)lParam);
    int iHit = HitTest(point);
    CORXToolbarButton* pButton = GetButton(iHit);
    // A point off every button beeps and returns -1.
    if (pButton == NULL)
    {
        ::MessageBeep((UINT)-1);
        return -1;
    }
    // A button can give its own help.
    if (pButton->OnContextHelp(this))
        return -1;
    LRESULT lResult = CControlBar::OnHelpHitTest(wParam, lParam);
    // The help hook is removed once a help target has been found.
    SetMouseHook(FALSE);
    return lResult;
}

void CORXToolBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // A locked bar in customise mode refuses with a beep.
    if (m_bLocked && m_bCustomizeMode)
    {
        ::MessageBeep((UINT)-1);
        return;
    }
    SetHighlightedButton(-1);
    if (!m_bCustomizeMode)
    {
        // Outside customise mode, the dock site, or else the parent frame, is asked to show the
        // bars' menu at the screen point.
        CWnd* pTarget = m_pDockSite != NULL ? (CWnd*)m_pDockSite : (CWnd*)GetParentFrame();
        if (pTarget != NULL)
            pTarget->SendMessage(ORX_WM_TOOLBAR_POPUPMENU, (WPARAM)m_hWnd, MAKELPARAM(point.x, point.y));
        return;
    }

    SetFocus();
    CPoint ptClient = point;
    // A menu opened from the keyboard has no point, so it opens at client (5,5).
    if (point.x == -1 && point.y == -1)
    {
        ptClient = CPoint(5, 5);
        point = ptClient;
        ClientToScreen(&point);
    }
    else
        ScreenToClient(&ptClient);
    int iHit = HitTest(ptClient);
    int iOld = m_iSelected;
    m_iSelected = iHit;
    m_pSelToolbar = this;
    InvalidateButton(iOld);
    InvalidateButton(iHit);
    UpdateWindow();
    CORXToolbarButton* pButton = GetButton(iHit);
    // Only a button that can be stored gets the menu; otherwise the selection is cleared again.
    if (pButton == NULL || !pButton->CanBeStored())
    {
        m_iSelected = -1;
        InvalidateButton(iHit);
        return;
    }

    CMenu menu;
    if (!menu.LoadMenu(IDR_ORX_POPUP_TOOLBAR))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == NULL)
        return;
    if (pButton->IsLocked())
        pPopup->EnableMenuItem(ID_ORX_TOOLBAR_RESET, MF_BYCOMMAND | MF_GRAYED);
    // The appearance dialog belongs to the extras; without them its command stays greyed.
    if (CORXServices::Find<CORXButtonAppearance>() == NULL)
        pPopup->EnableMenuItem(ID_ORX_TOOLBAR_APPEARANCE, MF_BYCOMMAND | MF_GRAYED);
    EnableContextMenuItems(pButton, pPopup);
    // The menu's commands go to this bar and reach the ON_COMMAND handlers of the message map.
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

HBRUSH CORXToolBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // In customise mode, a control inside a button can have its colours chosen by that button.
    if (m_bCustomizeMode && !m_bLocked && pWnd != NULL)
    {
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        {
            CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
            if (pButton->IsOwnerOf(pWnd->GetSafeHwnd()))
            {
                HBRUSH hbr = pButton->OnCtlColor(pDC, nCtlColor);
                if (hbr != NULL)
                    return hbr;
            }
        }
    }
    return CControlBar::OnCtlColor(pDC, pWnd, nCtlColor);
}

/////////////////////////////////////////////////////////////////////////////
// Highlight and keyboard mode

void CORXToolBar::SetHighlightedButton(int iButton)
{
    // Asking for the current hot button again turns it off; for example, a second press on an open
    // menu's button closes that menu.
    if (iButton == m_iHot)
        iButton = -1;
    m_iHot = iButton;
    int iDropped = -1;
    CORXToolbarButton* pDropped = GetDroppedDownMenu(&iDropped);
    // Outside customise mode with no menu open, only m_iHot changes; no highlight is repainted.
    if (pDropped == NULL && !m_bCustomizeMode)
        return;
    CORXToolbarButton* pButton = GetButton(iButton);
    if (pButton == NULL)
    {
        m_iHot = -1;
        // Clearing the highlight in customise mode closes an open menu, except during an Alt drag.
        if (m_bCustomizeMode && !m_bAltCustomizeMode && pDropped != NULL)
            pDropped->OnCancelMode();
        return;
    }
    if (pButton == pDropped)
    {
        if (m_bCustomizeMode)
            pDropped->OnCancelMode();
    }
    else if (!m_bCustomizeMode)
    {
        // The open menu moves to the new button once the message that asked for it is done: the
        // request may come from within the menu that closes.
        PostMessage(WM_ORX_MOVEMENU, (WPARAM)iButton, FALSE);
    }
    else
    {
        if (pDropped != NULL)
            pDropped->OnCancelMode();
        // In customise mode, a menu button other than the system-menu button opens for editing.
        const CORXMenuDropper* pDropper = dynamic_cast<const CORXMenuDropper*>(pButton);
        if (pDropper != NULL && !pDropper->IsSystemMenuDropper())
            pButton->OnClick(this, FALSE);
    }
    // In customise mode, the selection follows the highlight, except during a drag or on a
    // separator.
    if (m_bCustomizeMode && m_iDragIndex < 0 && m_iSelected != iButton &&
        !(pButton->m_nStyle & TBBS_SEPARATOR))
    {
        int iOld = m_iSelected;
        m_iSelected = iButton;
        InvalidateButton(m_iHighlighted);
        InvalidateButton(iOld);
        InvalidateButton(iButton);
        UpdateWindow();
    }
    if (iButton != m_iHighlighted)
    {
        int iOld = m_iHighlighted;
        m_iHighlighted = iButton;
        InvalidateButton(iOld);
        InvalidateButton(iButton);
        UpdateWindow();
    }
}

void CORXToolBar::MoveDroppedMenu(int iButton, BOOL bFirstItem)
{
    int iDropped = -1;
    CORXToolbarButton* pDropped = GetDroppedDownMenu(&iDropped);
    CORXToolbarButton* pButton = GetButton(iButton);
    // Only outside customise mode, and only to a different button.
    if (pButton == NULL || iButton == iDropped || m_bCustomizeMode)
        return;
    if (pDropped != NULL)
    {
        int iOldHighlighted = m_iHighlighted;
        m_iHighlighted = -1;
        pDropped->OnCancelMode();
        InvalidateButton(iOldHighlighted);
    }
    const CORXMenuDropper* pDropper = dynamic_cast<const CORXMenuDropper*>(pButton);
    // The old menu is closed even when the new button cannot open one.
    if (pDropper == NULL || (pButton->m_nStyle & TBBS_DISABLED))
        return;
    // Menus that the keys move along open at once.
    int nAnimation = bFirstItem ? pDropper->SwitchMenuAnimation(0) : 0;
    pButton->OnClick(this, TRUE);
    if (bFirstItem)
        pDropper->SwitchMenuAnimation(nAnimation);
    // The highlight moves to the button whether or not a menu opened there: an item without a
    // sub-menu, or one whose menu opens after the delay, is still where the keys left it.
    m_iHot = iButton;
    int iOld = m_iHighlighted;
    m_iHighlighted = iButton;
    InvalidateButton(iOld);
    InvalidateButton(iButton);
    UpdateWindow();
    // VK_HOME makes the new menu highlight its first item.
    CWnd* pMenu = pButton->IsDroppedDown() ? pDropper->GetDroppedMenuWnd() : NULL;
    if (bFirstItem && pMenu != NULL)
        pMenu->SendMessage(WM_KEYDOWN, VK_HOME);
}

LRESULT CORXToolBar::OnMoveMenu(WPARAM wParam, LPARAM lParam)
{
    MoveDroppedMenu((int)wParam, (BOOL)lParam);
    return 0;
}

int CORXToolBar::FindMenuButton(int iFrom, int nStep) const
{
    // The search goes round the bar from the button after iFrom in the given direction and returns
    // -1 when no enabled menu button exists. Example: with 5 buttons, a step of -1 from 0 gives
    // ((−1 % 5) + 5) % 5 = 4. The last try lands on iFrom itself.
    int nCount = GetCount();
    if (nCount == 0)
        return -1;
    int i = iFrom;
    for (int nTried = 0; nTried < nCount; nTried++)
    {
        i = ((i + nStep) % nCount + nCount) % nCount;
        CORXToolbarButton* pButton = GetButton(i);
        if (IsMenuButton(pButton) && !(pButton->m_nStyle & TBBS_DISABLED))
            return i;
    }
    return -1;
}

BOOL CORXToolBar::DropDownMenu(CORXToolbarButton* pButton)
{
    const CORXMenuDropper* pDropper = dynamic_cast<const CORXMenuDropper*>(pButton);
    // The menu is opened as if by the keys, with its first item highlighted.
    if (pDropper == NULL || !pButton->OnClick(this, TRUE))
        return FALSE;
    CWnd* pMenu = pDropper->GetDroppedMenuWnd();
    if (pMenu != NULL)
        pMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    SetDroppedDownButton(pButton);
    return TRUE;
}

void CORXToolBar::SetDroppedDownButton(CORXToolbarButton* pButton)
{
    if (pButton == NULL)
    {
        m_iHot = -1;
        return;
    }
    // The test keeps SetHighlightedButton from seeing the hot button again, which would turn it
    // off and close the menu.
    int iIndex = ButtonToIndex(pButton);
    // The highlight follows without moving the menu that just opened.
    if (iIndex != m_iHot)
        SetHighlightedButton(iIndex);
}

void CORXToolBar::OnSetFocus(CWnd* pOldWnd)
{
    CControlBar::OnSetFocus(pOldWnd);
    if (pOldWnd != NULL && pOldWnd->GetSafeHwnd() != NULL)
    {
        // The window that had the focus is remembered only when it is neither a bar nor inside
        // one, so RestoreFocus never returns the focus to another bar.
        CWnd* pParentBar = pOldWnd;
        BOOL bFromBar = FALSE;
        for (; pParentBar != NULL; pParentBar = pParentBar->GetParent())
            if (DYNAMIC_DOWNCAST(CORXToolBar, pParentBar) != NULL)
            {
                bFromBar = TRUE;
                break;
            }
        if (!bFromBar)
            m_hwndLastFocus = pOldWnd->GetSafeHwnd();
    }
}

void CORXToolBar::OnKillFocus(CWnd* pNewWnd)
{
    CControlBar::OnKillFocus(pNewWnd);
    if (m_bCustomizeMode)
        return;
    // The bar stays active while its own menu has the keys.
    const CORXMenuDropper* pDropper = dynamic_cast<const CORXMenuDropper*>(GetDroppedDownMenu());
    CWnd* pMenu = pDropper != NULL ? pDropper->GetDroppedMenuWnd() : NULL;
    if (pMenu != NULL && pNewWnd != NULL && pMenu->GetSafeHwnd() != NULL &&
        (pNewWnd->GetSafeHwnd() == pMenu->GetSafeHwnd() ||
         ::IsChild(pMenu->GetSafeHwnd(), pNewWnd->GetSafeHwnd())))
        return;
    // Outside customise mode, losing the focus to anything but the bar's own open menu ends
    // keyboard mode.
    Deactivate();
}

void CORXToolBar::Deactivate()
{
    if (m_iHighlighted >= 0)
    {
        int iOld = m_iHighlighted;
        m_iHighlighted = -1;
        m_iHot = -1;
        InvalidateButton(iOld);
        UpdateWindow();
    }
    SendIdleMessage();
    RestoreFocus();
}

BOOL CORXToolBar::RestoreFocus()
{
    // A remembered window is used once: it is cleared before the focus goes back, and a window
    // that no longer exists is skipped.
    HWND hwnd = m_hwndLastFocus;
    m_hwndLastFocus = NULL;
    if (hwnd != NULL && ::IsWindow(hwnd))
    {
        ::SetFocus(hwnd);
        return TRUE;
    }
    return FALSE;
}

BOOL CORXToolBar::PreTranslateMessage(MSG* pMsg)
{
    // Escape cancels a stretch. When no menu is open, it also ends keyboard mode; with a menu
    // open, it goes on to the menu.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
    {
        if (m_bStretchButton)
        {
            OnCancelMode();
            return TRUE;
        }
        if (GetDroppedDownMenu() == NULL)
        {
            Deactivate();
            RestoreFocus();
            return TRUE;
        }
    }
    return CControlBar::PreTranslateMessage(pMsg);
}

BOOL CORXToolBar::TranslateChar(UINT nChar)
{
    BYTE keyState[256];
    if (!::GetKeyboardState(keyState))
        return FALSE;
    WORD wChar = 0;
    // The key is turned into one ANSI character with the current keyboard state and layout, then
    // upper-cased, and its low byte is looked up among the bar's access keys.
    if (::ToAsciiEx(nChar, ::MapVirtualKey(nChar, 0), keyState, &wChar, 1,
                    ::GetKeyboardLayout(::GetCurrentThreadId())) <= 0)
        return FALSE;
    UINT uiUpper = (UINT)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)wChar);
    CORXToolbarButton* pButton = NULL;
    if (!m_AcellKeys.Lookup(uiUpper & 0xFF, pButton) || pButton == NULL)
        return FALSE;
    const CORXMenuDropper* pDropper = dynamic_cast<const CORXMenuDropper*>(pButton);
    if (pDropper == NULL)
        return ProcessCommand(pButton);
    // A menu opened by its access key shows no animation; the setting is put back afterwards.
    int nAnimation = pDropper->SwitchMenuAnimation(0);
    BOOL bDropped = DropDownMenu(pButton);
    pDropper->SwitchMenuAnimation(nAnimation);
    return bDropped;
}

BOOL CORXToolBar::PrevMenu()
{
    int iDropped = -1;
    if (GetDroppedDownMenu(&iDropped) == NULL)
        return FALSE;
    // With a menu open, the key counts as handled even when no other menu button is found.
    int iNew = FindMenuButton(iDropped, -1);
    if (iNew >= 0 && iNew != iDropped)
    {
        // The keys' move comes first: the new menu opens at once with its first item highlighted,
        // and the move the highlight asks for then finds it open. The highlight goes through the
        // bar's own handling, which for the items of a pop-up menu closes the open sub-menu and
        // gives the keys back to the menu that stays.
        PostMessage(WM_ORX_MOVEMENU, (WPARAM)iNew, TRUE);
        SetHighlightedButton(iNew);
    }
    return TRUE;
}

BOOL CORXToolBar::NextMenu()
{
    int iDropped = -1;
    if (GetDroppedDownMenu(&iDropped) == NULL)
        return FALSE;
    int iNew = FindMenuButton(iDropped, 1);
    if (iNew >= 0 && iNew != iDropped)
    {
        // The keys' move comes first: the new menu opens at once with its first item highlighted,
        // and the move the highlight asks for then finds it open. The highlight goes through the
        // bar's own handling, which for the items of a pop-up menu closes the open sub-menu and
        // gives the keys back to the menu that stays.
        PostMessage(WM_ORX_MOVEMENU, (WPARAM)iNew, TRUE);
        SetHighlightedButton(iNew);
    }
    return TRUE;
}

BOOL CORXToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // In customise mode the base class handles every command.
    if (m_bCustomizeMode && !m_bLocked)
        return CControlBar::OnCommand(wParam, lParam);
    HWND hwndControl = (HWND)lParam;
    int iNotify = HIWORD(wParam);
    UINT nID = LOWORD(wParam);
    // A command from no control comes from the dialog keys. Escape gives the focus back, and Enter
    // is passed on as notification 0 from the control that has the focus.
    if (hwndControl == NULL)
    {
        if (nID == IDCANCEL)
        {
            RestoreFocus();
            return TRUE;
        }
        if (nID != IDOK)
            return FALSE;
        hwndControl = ::GetFocus();
        if (hwndControl == NULL)
            return FALSE;
        iNotify = 0;
    }
    CORXToolbarButton* pButton = NULL;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* p = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        // The control's button is found by the window it owns. A control that no button owns, or a
        // notification that the button does not pass on, is swallowed.
        if (p->IsOwnerOf(hwndControl))
        {
            pButton = p;
            break;
        }
    }
    if (pButton == NULL)
        return TRUE;
    if (nID != IDOK && !pButton->NotifyCommand(iNotify))
        return TRUE;
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pOwner != NULL)
        pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID, iNotify), (LPARAM)hwndControl);
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Tool tips

BOOL CORXToolBar::GetButtonToolTipText(const CORXToolbarButton* pButton, CString& strTTText) const
{
    // The frame hooks can supply the tip. An in-place frame, when there is one, is asked before
    // the parent frame.
    CWnd* pInPlace = ORXInPlaceFrame();
    CORXFrameHooks* pHooks =
        ORXFrameOffer<CORXFrameHooks>(ORXFindHooksFrame(pInPlace != NULL ? pInPlace : GetParentFrame()));
    return pHooks != NULL ? pHooks->OnGetButtonToolTip(pButton, strTTText) : FALSE;
}

int CORXToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (!m_bShowTooltips)
        return -1;
    // Child-window tools come first, and a button whose control is visible gets no tip of its own.
    int nChild = CControlBar::OnToolHitTest(point, pTI);
    if (nChild != -1)
        return nChild;
    int iHit = ((CORXToolBar*)this)->HitTest(point);
    CORXToolbarButton* pButton = GetButton(iHit);
    if (pButton == NULL)
        return -1;
    if (pButton->GetHwnd() != NULL && ::IsWindowVisible(pButton->GetHwnd()))
        return -1;
    // Without TOOLINFO only the tool's identifier is wanted; -1 is reported as 0.
    if (pTI == NULL)
        return pButton->m_nID == (UINT)-1 ? 0 : (int)pButton->m_nID;

    CString strTipText;
    if (!GetButtonToolTipText(pButton, strTipText))
    {
        // Buttons with no command, and user buttons, show their text without access-key marks. A
        // user tool shows its text as it is. Other buttons show the part of their string resource
        // after the first newline; for example, "Opens a file\nOpen" gives "Open".
        if (pButton->m_nID == 0 || pButton->m_nID == (UINT)-1 || pButton->m_bUserButton)
            strTipText = CORXToolbarButton::StripMnemonics(pButton->m_strText);
        else if (CORXServices::Find<CORXUserToolsLink>() != NULL &&
                 CORXServices::Find<CORXUserToolsLink>()->IsUserToolCmd(pButton->m_nID))
            strTipText = pButton->m_strText;
        else
        {
            TCHAR szFullText[256];
            AfxLoadString(pButton->m_nID, szFullText, 256);
            LPCSTR pszNewLine = strchr(szFullText, '\n');
            if (pszNewLine != NULL)
                strTipText = pszNewLine + 1;
        }
    }
    if (strTipText.IsEmpty())
        return -1;
    // The shortcut is added in brackets, for example "Open (Ctrl+O)".
    if (m_bShowShortcutKeys && pButton->m_nID != 0 && pButton->m_nID != (UINT)-1)
    {
        CString strKey;
        BOOL bFound = ORXFindShownCommandKey(pButton->m_nID, strKey);
        if (bFound && !strKey.IsEmpty())
            strTipText += _T(" (") + strKey + _T(")");
    }
    // The framework frees the text with the tool.
    LPTSTR pszText = (LPTSTR)malloc((strTipText.GetLength() + 1) * sizeof(TCHAR));
    if (pszText == NULL)
        return -1;
    lstrcpy(pszText, strTipText);
    pTI->lpszText = pszText;
    pTI->rect = pButton->Rect();
    pTI->uId = pButton->m_nID == (UINT)-1 ? 0 : pButton->m_nID;
    pTI->hwnd = m_hWnd;
    CToolTipCtrl* pToolTip = AfxGetThreadToolTip();
    if (pToolTip != NULL && pToolTip->GetSafeHwnd() != NULL)
        pToolTip->SendMessage(WM_SETFONT, (WPARAM)globalData.fontRegular.GetSafeHandle());
    return (int)pTI->uId;
}

/////////////////////////////////////////////////////////////////////////////
// The messages of the platform's tool-bar control

LRESULT CORXToolBar::OnButtonCount(WPARAM, LPARAM)
{
    return GetCount();
}

LRESULT CORXToolBar::OnGetItemRect(WPARAM wParam, LPARAM lParam)
{
    // The answer is FALSE for a bad index or a missing rectangle.
    if (lParam == 0 || GetButton((int)wParam) == NULL)
        return FALSE;
    GetItemRect((int)wParam, (LPRECT)lParam);
    return TRUE;
}

LRESULT CORXToolBar::OnGetButton(WPARAM wParam, LPARAM lParam)
{
    CORXToolbarButton* pButton = GetButton((int)wParam);
    if (pButton == NULL || lParam == 0)
        return FALSE;
    TBBUTTON* pTB = (TBBUTTON*)lParam;
    // Bits 16 to 23 of the style give the state and the low byte gives the style; for example,
    // 0x00040000 gives fsState 0x04. The image, data and string fields are always 0.
    memset(pTB, 0, sizeof(TBBUTTON));
    pTB->iBitmap = 0;
    pTB->idCommand = (int)pButton->m_nID;
    pTB->fsState = (BYTE)((pButton->m_nStyle >> 16) & 0xFF);
    pTB->fsStyle = (BYTE)(pButton->m_nStyle & 0xFF);
    pTB->dwData = 0;
    pTB->iString = 0;
    return TRUE;
}

LRESULT CORXToolBar::OnGetButtonText(WPARAM wParam, LPARAM lParam)
{
    // wParam is a command identifier, not an index; -1 is returned when no button has it.
    int iIndex = CommandToIndex((UINT)wParam);
    CORXToolbarButton* pButton = GetButton(iIndex);
    if (pButton == NULL)
        return -1;
    // Without a buffer the caller asks for the length.
    if (lParam != 0)
        lstrcpyA((LPSTR)lParam, pButton->m_strText);
    return pButton->m_strText.GetLength();
}

/////////////////////////////////////////////////////////////////////////////
// The mouse hook of context-help mode

void CORXToolBar::SetMouseHook(BOOL bSet)
{
    if (bSet)
    {
        // One hook for the thread, however often the frames ask.
        if (m_hookMouseHelp == NULL)
            m_hookMouseHelp = ::SetWindowsHookEx(WH_MOUSE, ToolBarMouseProc, NULL, ::GetCurrentThreadId());
        return;
    }
    // Removing the hook also cancels the mode of every live bar in gAllToolbars and forgets the
    // last hovered bar.
    if (m_hookMouseHelp != NULL)
    {
        ::UnhookWindowsHookEx(m_hookMouseHelp);
        m_hookMouseHelp = NULL;
    }
    m_pLastHookedToolbar = NULL;
    for (POSITION pos = gAllToolbars.GetHeadPosition(); pos != NULL;)
    {
        CORXToolBar* pBar = (CORXToolBar*)gAllToolbars.GetNext(pos);
        if (pBar->GetSafeHwnd() != NULL)
            pBar->OnCancelMode();
    }
}

LRESULT CALLBACK CORXToolBar::ToolBarMouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode >= 0 && wParam == WM_MOUSEMOVE)
    {
        // In help mode the hook feeds mouse moves to the bar under the cursor, in client
        // coordinates.
        MOUSEHOOKSTRUCT* pMH = (MOUSEHOOKSTRUCT*)lParam;
        CWnd* pWnd = CWnd::FromHandlePermanent(::WindowFromPoint(pMH->pt));
        CORXToolBar* pBar = DYNAMIC_DOWNCAST(CORXToolBar, pWnd);
        // The bar left behind loses its highlight and tracking, but only while it is still listed
        // in gAllToolbars.
        if (pBar != m_pLastHookedToolbar && m_pLastHookedToolbar != NULL &&
            gAllToolbars.Find(m_pLastHookedToolbar) != NULL)
        {
            CORXToolBar* pOld = m_pLastHookedToolbar;
            pOld->m_bTracked = FALSE;
            pOld->m_ptLastMouse = CPoint(-1, -1);
            int iOld = pOld->m_iHighlighted;
            pOld->m_iHighlighted = -1;
            pOld->InvalidateButton(iOld);
        }
        if (pBar != NULL)
        {
            CPoint pt = pMH->pt;
            pBar->ScreenToClient(&pt);
            pBar->OnMouseMove(0, pt);
        }
        m_pLastHookedToolbar = pBar;
    }
    // Every message is passed on to the next hook.
    return ::CallNextHookEx(m_hookMouseHelp, nCode, wParam, lParam);
}
