// The drop-down tool bar, its floating frame and the button that opens it.
#include "ORXDropDownToolBar.h"

#include "ORXGlobalData.h"
#include "ORXMenuBar.h"
#include "ORXMenuSound.h"
#include "ORXPopupMenu.h"
#include "ORXPopupMenuBar.h"
#include "ORXToolbarMenuButton.h"
#include "uicore/uicore_res.h"

IMPLEMENT_SERIAL(CORXDropDownToolBar, CORXToolBar, 1)
IMPLEMENT_SERIAL(CORXDropDownFrame, CMiniFrameWnd, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CORXDropDownToolbarButton, CORXToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace
{
const UINT kPaletteID = 0xE827;
const DWORD kPaletteCtrlStyle = 0x800;
const DWORD kVerticalPalette = 0x50005000;   // visible child, aligned left and right
const DWORD kHorizontalPalette = 0x5000A000; // visible child, aligned top and bottom
const UINT_PTR kDropDownTimer = 1;
const UINT kCloseFrame = WM_USER + 0x127; // the frame destroys itself, after the message in hand

HWND SafeHwnd(const CWnd* pWnd)
{
    return pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// CORXDropDownToolBar

BEGIN_MESSAGE_MAP(CORXDropDownToolBar, CORXToolBar)
ON_WM_CREATE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CORXDropDownToolBar::CORXDropDownToolBar()
{
    m_bLocked = TRUE;
}

CORXDropDownToolBar::~CORXDropDownToolBar()
{
    TakeBackFromPalettes();
    // Buttons that open this bar forget it.
    for (POSITION pos = CORXDropDownToolbarButton::m_lstLiveButtons.GetHeadPosition(); pos != NULL;)
    {
        CORXDropDownToolbarButton* pButton =
            (CORXDropDownToolbarButton*)CORXDropDownToolbarButton::m_lstLiveButtons.GetNext(pos);
        if (pButton->m_pToolBar == this)
            pButton->m_pToolBar = NULL;
    }
}

void CORXDropDownToolBar::TakeBackFromPalettes()
{
    // A palette showing this bar's buttons lets them go and closes before they are deleted.
    for (POSITION pos = CORXDropDownFrame::m_lstOpenFrames.GetHeadPosition(); pos != NULL;)
    {
        CORXDropDownFrame* pFrame = (CORXDropDownFrame*)CORXDropDownFrame::m_lstOpenFrames.GetNext(pos);
        if (pFrame->m_pWndOriginToolbar != this)
            continue;
        pFrame->m_wndToolBar.ReleaseSourceButtons(NULL);
        pFrame->m_pWndOriginToolbar = NULL;
        if (pFrame->GetSafeHwnd() != NULL)
            pFrame->PostMessage(WM_CLOSE);
    }
}

void CORXDropDownToolBar::RemoveAllButtons()
{
    if (m_bShowsSourceButtons)
    {
        CORXDropDownFrame* pFrame = GetDropDownFrame();
        ReleaseSourceButtons(pFrame != NULL ? pFrame->m_pWndOriginToolbar : NULL);
        return;
    }
    TakeBackFromPalettes();
    CORXToolBar::RemoveAllButtons();
}

int CORXDropDownToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    m_bLocked = TRUE;
    return CORXToolBar::OnCreate(lpCreateStruct);
}

// The bLocked argument is ignored and TRUE is passed on, so loading images never unlocks a palette
// bar. LoadToolBar below does the same.
BOOL CORXDropDownToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL /*bLocked*/,
                                     UINT uiDisabledResID, UINT uiMenuDisabledResID)
{
    return CORXToolBar::LoadBitmap(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID,
                                   uiMenuDisabledResID);
}

BOOL CORXDropDownToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL /*bLocked*/,
                                      UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID)
{
    return CORXToolBar::LoadToolBar(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID,
                                    uiMenuDisabledResID, uiHotResID);
}

// pTarget is replaced by the bar's command target. Inside a drop-down frame the parent is that
// frame, not the application frame that handles the commands.
void CORXDropDownToolBar::OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL bDisableIfNoHndler)
{
    CORXToolBar::OnUpdateCmdUI((CFrameWnd*)GetCommandTarget(), bDisableIfNoHndler);
}

CORXDropDownFrame* CORXDropDownToolBar::GetDropDownFrame() const
{
    return DYNAMIC_DOWNCAST(CORXDropDownFrame, GetParent());
}

// A zero resource id returns NULL at once, so a bar with no resource never matches. Otherwise
// gAllToolbars is walked in order and the first drop-down bar with that id wins. Serialize uses
// this to reconnect a loaded button to its palette.
CORXDropDownToolBar* CORXDropDownToolBar::FindByResourceID(UINT uiResID)
{
    if (uiResID == 0)
        return NULL;
    for (POSITION pos = gAllToolbars.GetHeadPosition(); pos != NULL;)
    {
        CORXDropDownToolBar* pBar = DYNAMIC_DOWNCAST(CORXDropDownToolBar, gAllToolbars.GetNext(pos));
        if (pBar != NULL && pBar->GetResourceID() == uiResID)
            return pBar;
    }
    return NULL;
}

// Disabled buttons and ids 0 and -1 send nothing and answer FALSE. A real choice becomes the
// opening button's current command and is posted to the owner, or to the parent when there is no
// owner. The frame is then closed later rather than at once, because this call runs inside the
// palette's own message handling.
BOOL CORXDropDownToolBar::OnSendCommand(const CORXToolbarButton* pButton)
{
    if (pButton == NULL || (pButton->m_nStyle & TBBS_DISABLED) || pButton->m_nID == 0 ||
        pButton->m_nID == (UINT)-1)
        return FALSE;
    UINT uiCmd = pButton->m_nID;
    CORXDropDownFrame* pFrame = GetDropDownFrame();
    if (pFrame != NULL && pFrame->m_pParentBtn != NULL)
        pFrame->m_pParentBtn->SetDefaultCommand(uiCmd);
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        pOwner->PostMessage(WM_COMMAND, uiCmd, 0);
    if (pFrame != NULL)
        pFrame->CloseLater();
    return TRUE;
}

// The base handler may move m_iHighlighted, so the old index is saved first. The button that holds
// the capture keeps its pressed look even when the highlight leaves it. UpdateWindow repaints both
// buttons at once rather than on the next paint cycle.
void CORXDropDownToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    int iOld = m_iHighlighted;
    CORXToolBar::OnMouseMove(nFlags, point);
    if (m_bCustomizeMode || m_iHighlighted == iOld)
        return;
    // The highlighted button looks pressed.
    CORXToolbarButton* pOld = GetButton(iOld);
    if (pOld != NULL && iOld != m_iButtonCapture)
    {
        pOld->m_nStyle &= ~TBBS_PRESSED;
        InvalidateButton(iOld);
    }
    CORXToolbarButton* pNew = GetButton(m_iHighlighted);
    if (pNew != NULL)
    {
        pNew->m_nStyle |= TBBS_PRESSED;
        InvalidateButton(m_iHighlighted);
    }
    UpdateWindow();
}

// A release over the palette with no captured button makes the highlighted button the captured
// one, as if the press had started there. This covers a press that began on the opening button and
// was dragged onto the palette. A release outside the client area, which the palette sees because
// it holds the capture, closes the frame.
void CORXDropDownToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bCustomizeMode)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        if (rectClient.PtInRect(point))
        {
            CORXToolbarButton* pButton = GetButton(m_iHighlighted);
            if (pButton != NULL && m_iButtonCapture < 0)
            {
                m_iButtonCapture = m_iHighlighted;
                pButton->m_nStyle &= ~TBBS_PRESSED;
            }
        }
        else
        {
            CORXDropDownFrame* pFrame = GetDropDownFrame();
            if (pFrame != NULL)
                pFrame->CloseLater();
        }
    }
    CORXToolBar::OnLButtonUp(nFlags, point);
}

// The palette shows the source's own button objects, not copies. Its images and sizes are copied
// so that it draws them as the source would. The source also supplies the owner, so commands reach
// the same window.
void CORXDropDownToolBar::CopyFromSource(CORXDropDownToolBar& source)
{
    source.m_ImagesLocked.CopyTo(m_ImagesLocked);
    source.m_ColdImagesLocked.CopyTo(m_ColdImagesLocked);
    source.m_DisabledImagesLocked.CopyTo(m_DisabledImagesLocked);
    m_sizeButtonLocked = source.m_sizeButtonLocked;
    m_sizeImageLocked = source.m_sizeImageLocked;
    m_sizeCurButtonLocked = source.m_sizeCurButtonLocked;
    m_sizeCurImageLocked = source.m_sizeCurImageLocked;
    // Alignment, orientation and floating bits stay the palette's own; every other source bit
    // except the gripper is taken. For example, a source with
    // CBRS_GRIPPER|CBRS_TOOLTIPS|CBRS_ALIGN_TOP gives the palette CBRS_TOOLTIPS plus its own
    // alignment.
    const DWORD dwOwnBits = CBRS_ALIGN_ANY | CBRS_ORIENT_ANY | CBRS_FLOATING;
    SetBarStyle((source.GetBarStyle() & ~(CBRS_GRIPPER | dwOwnBits)) | (GetBarStyle() & dwOwnBits));
    CWnd* pOwner = source.GetOwner() != NULL ? source.GetOwner() : source.GetParent();
    SetOwner(pOwner);
    m_bFrameTarget = source.m_bFrameTarget;
    // The source's own button objects: the palette shows them and lets them go, undeleted, when
    // its frame goes (ReleaseSourceButtons).
    m_bShowsSourceButtons = TRUE;
    for (POSITION pos = source.m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)source.m_Buttons.GetNext(pos);
        pButton->m_nStyle &= ~TBBS_PRESSED;
        InsertButton(pButton);
    }
}

// DetachAllButtons empties the list without deleting the buttons. With a source, each button is
// reparented to it. With NULL, the buttons are only dropped, as when their bar is about to delete
// them. Clearing the flag afterwards lets RemoveAllButtons delete normally again.
void CORXDropDownToolBar::ReleaseSourceButtons(CORXDropDownToolBar* pSource)
{
    CObList lstButtons;
    DetachAllButtons(lstButtons);
    while (!lstButtons.IsEmpty())
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)lstButtons.RemoveHead();
        // The pressed look is the palette's; the source bar has the button back.
        pButton->m_nStyle &= ~TBBS_PRESSED;
        if (pSource != NULL)
            pButton->OnChangeParentWnd(pSource);
    }
    m_bShowsSourceButtons = FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// CORXDropDownFrame

CString CORXDropDownFrame::m_strClassName;
// The constructor adds each frame here and the destructor removes it, so a source bar that goes
// can find every frame still showing its buttons.
CPtrList CORXDropDownFrame::m_lstOpenFrames;

BEGIN_MESSAGE_MAP(CORXDropDownFrame, CMiniFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_ACTIVATEAPP()
ON_WM_DESTROY()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CORXDropDownFrame::CORXDropDownFrame()
{
    m_bFlag = TRUE;
    m_pParentBtn = NULL;
    m_pWndOriginToolbar = NULL;
    m_x = m_y = 0;
    m_bAutoDestroyParent = TRUE;
    m_bInCreate = FALSE;
    // Registration happens in the constructor, so a frame whose window is never created is still
    // listed until it is deleted.
    m_lstOpenFrames.AddTail(this);
}

// After OnDestroy the palette is already empty, so this second release reparents nothing. It
// matters for a frame deleted without its window having gone through OnDestroy. The opening
// button's link is cleared only if it still points here.
CORXDropDownFrame::~CORXDropDownFrame()
{
    POSITION pos = m_lstOpenFrames.Find(this);
    if (pos != NULL)
        m_lstOpenFrames.RemoveAt(pos);
    m_wndToolBar.ReleaseSourceButtons(m_pWndOriginToolbar);
    if (m_pParentBtn != NULL && m_pParentBtn->m_pPopupMenu == this)
        m_pParentBtn->m_pPopupMenu = NULL;
}

CORXToolBar* CORXDropDownFrame::GetButtonBar() const
{
    return m_pParentBtn != NULL ? DYNAMIC_DOWNCAST(CORXToolBar, m_pParentBtn->m_pWndParent) : NULL;
}

// A missing source bar or a source bar with no window fails before anything changes.
BOOL CORXDropDownFrame::Create(CORXDropDownToolBar* pSourceBar, int x, int y,
                               CORXDropDownToolbarButton* pButton)
{
    if (pSourceBar == NULL || pSourceBar->GetSafeHwnd() == NULL)
        return FALSE;
    CORXMenuSound::PlayMenuSound(2);
    // The window class is registered once and its name is shared by every frame through the static
    // string. DefWindowProc is only the class default; MFC routes the frame's messages itself.
    if (m_strClassName.IsEmpty())
    {
        WNDCLASS wc;
        memset(&wc, 0, sizeof(wc));
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszClassName = "ORXDropDownFrame";
        if (!AfxRegisterClass(&wc))
            return FALSE;
        m_strClassName = wc.lpszClassName;
    }
    m_pParentBtn = pButton;
    m_pWndOriginToolbar = pSourceBar;
    // The pair (-1, -1) means just inside the source bar. For example, client point (5, 5) of a
    // bar whose client origin is at screen (200, 100) opens at (205, 105).
    if (x == -1 && y == -1)
    {
        CPoint pt(5, 5);
        pSourceBar->ClientToScreen(&pt);
        x = pt.x;
        y = pt.y;
    }
    m_x = x;
    m_y = y;

    CORXToolBar* pButtonBar = GetButtonBar();
    DWORD dwExStyle = 0;
    if (pButtonBar != NULL && pButtonBar->GetSafeHwnd() != NULL &&
        (pButtonBar->GetExStyle() & WS_EX_LAYOUTRTL))
        dwExStyle |= WS_EX_LAYOUTRTL;
    CWnd* pParent = NULL;
    if (pButtonBar != NULL && pButtonBar->GetSafeHwnd() != NULL)
        pParent = pButtonBar->GetOwner() != NULL ? pButtonBar->GetOwner() : pButtonBar->GetParent();
    // The window starts with zero size; OnCreate's RecalcLayout gives it the palette's size.
    CRect rect(x, y, x, y);
    // If the window is destroyed during CreateEx, PostNcDestroy sees m_bInCreate and leaves the
    // object alone. The caller, DropDownToolbar, then deletes it after this returns FALSE.
    m_bInCreate = TRUE;
    BOOL bCreated = CMiniFrameWnd::CreateEx(dwExStyle, m_strClassName, m_strCaption, WS_POPUP, rect, pParent);
    m_bInCreate = FALSE;
    if (!bCreated || GetSafeHwnd() == NULL)
    {
        if (GetSafeHwnd() != NULL)
        {
            m_bInCreate = TRUE;
            DestroyWindow();
            m_bInCreate = FALSE;
        }
        if (m_pParentBtn != NULL && m_pParentBtn->m_pPopupMenu == this)
            m_pParentBtn->m_pPopupMenu = NULL;
        m_pParentBtn = NULL;
        return FALSE;
    }
    // Shown without activation, so the application frame keeps focus and its active look.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// The palette lies across the bar it opens from: a horizontal button bar, or none, gets the
// vertical palette style.
int CORXDropDownFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CORXToolBar* pButtonBar = GetButtonBar();
    BOOL bHorzButtonBar = pButtonBar == NULL || pButtonBar->IsHorizontal();
    if (!m_wndToolBar.CreateEx(this, kPaletteCtrlStyle,
                               bHorzButtonBar ? kVerticalPalette : kHorizontalPalette, CRect(1, 1, 1, 1),
                               kPaletteID))
        return -1;
    if (m_pWndOriginToolbar != NULL)
        m_wndToolBar.CopyFromSource(*m_pWndOriginToolbar);
    RecalcLayout();
    // Capturing the mouse lets the palette see a release outside itself, which its OnLButtonUp
    // turns into a close.
    m_wndToolBar.SetCapture();
    return 0;
}

// The palette's size plus 6 gives the frame size. OnSize places the palette at (2, 2), 4 pixels
// smaller than the frame, inside the two painted rings. For example, a 100x24 palette makes a
// 106x30 frame holding a 102x26 palette.
void CORXDropDownFrame::RecalcLayout(BOOL /*bNotify*/)
{
    if (m_wndToolBar.GetSafeHwnd() == NULL)
        return;
    CSize size = m_wndToolBar.CalcSize(!m_wndToolBar.IsHorizontal());
    size.cx += 6;
    size.cy += 6;
    int x = m_x;
    int y = m_y;
    CORXToolBar* pButtonBar = GetButtonBar();
    // On right-edge overflow, the frame goes to the left of a vertical button bar, or else against
    // the screen's right edge. For example, with x 1900, width 106 and a full-screen width of
    // 1920, x becomes 1813.
    if (x + size.cx > ::GetSystemMetrics(SM_CXFULLSCREEN))
    {
        if (pButtonBar != NULL && pButtonBar->GetSafeHwnd() != NULL && !pButtonBar->IsHorizontal())
        {
            CRect rectBar;
            pButtonBar->GetWindowRect(rectBar);
            x = rectBar.left - size.cx;
        }
        else
            x = ::GetSystemMetrics(SM_CXFULLSCREEN) - size.cx - 1;
    }
    // On bottom overflow, the frame is flipped above its point. With an opening button, it is also
    // lifted by the button's height plus 4, so it sits above the button rather than over it.
    if (y + size.cy > ::GetSystemMetrics(SM_CYFULLSCREEN))
    {
        y -= size.cy;
        if (m_pParentBtn != NULL)
            y -= m_pParentBtn->Rect().Height() + 4;
        else if (y < 0)
            y = 0;
    }
    SetWindowPos(NULL, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CORXDropDownFrame::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    if (m_wndToolBar.GetSafeHwnd() != NULL)
        m_wndToolBar.SetWindowPos(NULL, 2, 2, cx - 4, cy - 4, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CORXDropDownFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.Draw3dRect(rect, globalData.clrBtnLight, globalData.clrBtnDkShadow);
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(rect, globalData.clrBtnHilite, globalData.clrBtnShadow);
}

BOOL CORXDropDownFrame::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    pDC->FillRect(rect, &globalData.brBtnFace);
    return TRUE;
}

// Clicking the palette never activates the frame, so the application window keeps activation while
// a command is chosen.
int CORXDropDownFrame::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_NOACTIVATE;
}

// Switching to another application closes the palette, except while the tool bars are being
// customised.
void CORXDropDownFrame::OnActivateApp(BOOL bActive, HTASK hTask)
{
    CMiniFrameWnd::OnActivateApp(bActive, hTask);
    if (!bActive && !CORXToolBar::IsCustomizeMode())
        PostMessage(WM_CLOSE);
}

// The frame is hidden at once. WM_CLOSE is posted, so the window is destroyed only after the
// message being handled returns and no handler runs on a destroyed window.
void CORXDropDownFrame::CloseLater()
{
    if (GetSafeHwnd() == NULL)
        return;
    ShowWindow(SW_HIDE);
    PostMessage(WM_CLOSE);
}

// The palette's capture is released first. The opening button then drops its link and pressed look
// and is repainted.
void CORXDropDownFrame::OnDestroy()
{
    if (GetCapture() == &m_wndToolBar)
        ReleaseCapture();
    CORXDropDownToolbarButton* pButton = m_pParentBtn;
    CORXToolBar* pButtonBar = GetButtonBar();
    if (pButton != NULL)
    {
        pButton->ForgetOnMenuBar();
        pButton->m_pPopupMenu = NULL;
        pButton->m_nStyle &= ~TBBS_PRESSED;
        pButton->RepaintButton();
    }
    // A press held on the button until the palette opened ends without a click: releasing outside
    // the palette chooses nothing.
    if (pButton != NULL && pButtonBar != NULL && pButtonBar->GetSafeHwnd() != NULL &&
        pButtonBar->GetPressedButtonIndex() >= 0 &&
        pButtonBar->GetPressedButtonIndex() == pButtonBar->ButtonToIndex(pButton))
        pButtonBar->SendMessage(WM_CANCELMODE);
    // The buttons must go back to the source bar before the palette window, which holds them in
    // its list, is destroyed.
    m_wndToolBar.ReleaseSourceButtons(m_pWndOriginToolbar);
    if (m_pWndOriginToolbar != NULL && m_pWndOriginToolbar->GetSafeHwnd() != NULL)
    {
        // A button release at the cursor's current place, converted to the source bar's client
        // coordinates, is sent to the source bar.
        CPoint pt;
        ::GetCursorPos(&pt);
        m_pWndOriginToolbar->ScreenToClient(&pt);
        m_pWndOriginToolbar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    CMiniFrameWnd::OnDestroy();
}

// The opening button is unlinked even when the window dies during Create. m_bInCreate then skips
// the base PostNcDestroy, which deletes the frame object.
void CORXDropDownFrame::PostNcDestroy()
{
    if (m_pParentBtn != NULL)
    {
        if (m_pParentBtn->m_pPopupMenu == this)
            m_pParentBtn->m_pPopupMenu = NULL;
        m_pParentBtn = NULL;
    }
    if (m_bInCreate)
        return;
    CMiniFrameWnd::PostNcDestroy();
}

/////////////////////////////////////////////////////////////////////////////
// CORXDropDownToolbarButton

CORXDropDownToolbarButton* CORXDropDownToolbarButton::m_pButtonTimer = NULL;
// Buttons add themselves here on construction and remove themselves on destruction. A palette bar
// being destroyed uses the list to clear every m_pToolBar that points at it.
CPtrList CORXDropDownToolbarButton::m_lstLiveButtons;

CORXDropDownToolbarButton::CORXDropDownToolbarButton()
{
    m_pToolBar = NULL;
    m_pPopupMenu = NULL;
    m_pWndParent = NULL;
    m_uiTimer = 0;
    m_iSelectedImage = -1;
    m_bInternalDraw = TRUE;
    m_bLocalUserButton = FALSE;
    m_bLocked = TRUE;
    m_lstLiveButtons.AddTail(this);
}

// For example, palette buttons [separator, id 0, ID_A] make ID_A the first current command. With
// no such button, m_nID keeps whatever the base constructor set.
CORXDropDownToolbarButton::CORXDropDownToolbarButton(LPCTSTR lpszName, CORXDropDownToolBar* pToolBar)
{
    m_pToolBar = pToolBar;
    m_strName = lpszName != NULL ? lpszName : _T("");
    m_strText = m_strName;
    m_pPopupMenu = NULL;
    m_pWndParent = NULL;
    m_uiTimer = 0;
    m_iSelectedImage = -1;
    m_bInternalDraw = TRUE;
    m_bLocalUserButton = FALSE;
    m_bLocked = TRUE;
    m_lstLiveButtons.AddTail(this);
    // The first command of the palette is the one shown.
    if (pToolBar != NULL)
    {
        for (int i = 0; i < pToolBar->GetCount(); i++)
        {
            CORXToolbarButton* pButton = pToolBar->GetButton(i);
            if (pButton != NULL && !(pButton->m_nStyle & TBBS_SEPARATOR) && pButton->m_nID != 0)
            {
                SetDefaultCommand(pButton->m_nID);
                break;
            }
        }
    }
}

// The frame's back link is cleared before the frame is destroyed. Its OnDestroy then skips the
// button updates on this object, which is being deleted.
CORXDropDownToolbarButton::~CORXDropDownToolbarButton()
{
    KillPendingTimer();
    if (m_pPopupMenu != NULL)
    {
        CORXDropDownFrame* pFrame = m_pPopupMenu;
        m_pPopupMenu = NULL;
        pFrame->m_pParentBtn = NULL;
        if (pFrame->GetSafeHwnd() != NULL)
            pFrame->DestroyWindow();
    }
    POSITION pos = m_lstLiveButtons.Find(this);
    if (pos != NULL)
        m_lstLiveButtons.RemoveAt(pos);
}

// The system timer is killed only while the parent window exists. m_uiTimer and the shared pointer
// are cleared either way, so a later OnClick starts afresh.
void CORXDropDownToolbarButton::KillPendingTimer()
{
    if (m_uiTimer != 0 && m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL)
        ::KillTimer(m_pWndParent->GetSafeHwnd(), m_uiTimer);
    m_uiTimer = 0;
    if (m_pButtonTimer == this)
        m_pButtonTimer = NULL;
}

// The link is cleared before DestroyWindow, so a second CloseFrame or OnCancelMode during
// destruction finds no frame.
void CORXDropDownToolbarButton::CloseFrame()
{
    CORXDropDownFrame* pFrame = m_pPopupMenu;
    m_pPopupMenu = NULL;
    ForgetOnMenuBar();
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->DestroyWindow();
}

void CORXDropDownToolbarButton::ForgetOnMenuBar()
{
    CORXMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CORXMenuBar, m_pWndParent);
    if (pMenuBar != NULL && pMenuBar->GetDroppedPalette() == this)
        pMenuBar->SetDroppedPalette(NULL);
}

void CORXDropDownToolbarButton::RepaintButton()
{
    CORXToolBar* pBar = DYNAMIC_DOWNCAST(CORXToolBar, m_pWndParent);
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    int iIndex = pBar->ButtonToIndex(this);
    if (iIndex >= 0)
        pBar->InvalidateButton(iIndex);
}

// The pending timer belongs to the old parent's window. It is killed before m_pWndParent changes,
// because KillPendingTimer needs the old window's handle.
void CORXDropDownToolbarButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CORXToolbarButton::OnChangeParentWnd(pWndParent);
    if (pWndParent != m_pWndParent)
        KillPendingTimer();
    m_pWndParent = pWndParent;
}

// The palette, name, shown image and user flag are copied only from another drop-down button. The
// open frame and timer are never copied.
void CORXDropDownToolbarButton::CopyFrom(const CORXToolbarButton& src)
{
    CORXToolbarButton::CopyFrom(src);
    const CORXDropDownToolbarButton* pSrc = src.IsKindOf(RUNTIME_CLASS(CORXDropDownToolbarButton))
                                                ? static_cast<const CORXDropDownToolbarButton*>(&src)
                                                : NULL;
    if (pSrc == NULL)
        return;
    m_pToolBar = pSrc->m_pToolBar;
    m_strName = pSrc->m_strName;
    m_iSelectedImage = pSrc->m_iSelectedImage;
    m_bLocalUserButton = pSrc->m_bLocalUserButton;
}

// The palette is stored by its resource id, 0 when there is none. When loading, an id with no live
// bar leaves m_pToolBar NULL.
void CORXDropDownToolbarButton::Serialize(CArchive& ar)
{
    CORXToolbarButton::Serialize(ar);
    if (ar.IsStoring())
    {
        int nResID = m_pToolBar != NULL ? (int)m_pToolBar->GetResourceID() : 0;
        ar << nResID << m_strName << m_iSelectedImage;
    }
    else
    {
        int nResID = 0;
        ar >> nResID >> m_strName >> m_iSelectedImage;
        m_pToolBar = CORXDropDownToolBar::FindByResourceID((UINT)nResID);
        // The button's own image is the command's: its user flag says which list holds it.
        m_bLocalUserButton = m_bUserButton;
        // The image shown is the palette's, which the base could not check; after a reset to its
        // default, the button's own image may be one of the shared images instead.
        if (!IsPaletteImage(m_iSelectedImage) ||
            !(IsPaletteImage(GetImage()) || CORXToolbarButton::IsImageInLists(GetImage(), m_bUserButton)))
            AfxThrowArchiveException(CArchiveException::badIndex, NULL);
    }
}

// For example, a palette with 3 locked images and 5 non-separator buttons accepts 0 to 4 and
// rejects 5. Any negative value other than -1 is rejected.
BOOL CORXDropDownToolbarButton::IsPaletteImage(int iImage) const
{
    if (iImage == -1)
        return TRUE;
    if (iImage < 0)
        return FALSE;
    if (m_bLocalUserButton)
        return CORXToolbarButton::IsImageInLists(iImage, TRUE);
    // A palette that is not there is never drawn from: nothing says how many images it had.
    if (m_pToolBar == NULL)
        return TRUE;
    // The palette's own images, a button's place on it when the button has none, or the first image
    // for a command the palette does not hold.
    int nPlaces = 0;
    for (int i = 0; i < m_pToolBar->GetCount(); i++)
    {
        CORXToolbarButton* pButton = m_pToolBar->GetButton(i);
        if (pButton != NULL && !(pButton->m_nStyle & TBBS_SEPARATOR))
            nPlaces++;
    }
    return iImage == 0 || iImage < m_pToolBar->GetLockedImages().GetCount() || iImage < nPlaces;
}

// If the command is not on the palette, the image stays 0 and the button is not a user button.
// Separators are skipped and do not advance iPosition. For example, with [A (no image), separator,
// B (no image)], choosing B gives image 1. If B had image 7, choosing it would give 7.
void CORXDropDownToolbarButton::SetDefaultCommand(UINT uiCmd)
{
    m_nID = uiCmd;
    m_iSelectedImage = 0;
    m_bLocalUserButton = FALSE;
    if (m_pToolBar == NULL)
        return;
    int iPosition = 0;
    for (int i = 0; i < m_pToolBar->GetCount(); i++)
    {
        CORXToolbarButton* pButton = m_pToolBar->GetButton(i);
        if (pButton == NULL || (pButton->m_nStyle & TBBS_SEPARATOR))
            continue;
        if (pButton->m_nID == uiCmd)
        {
            m_bLocalUserButton = pButton->m_bUserButton;
            m_iSelectedImage = pButton->GetImage() >= 0 ? pButton->GetImage() : iPosition;
            break;
        }
        iPosition++;
    }
    // The button's own image is the command's on the palette: its size then makes room for what it
    // draws. The index is the palette's own, which the button's lock keeps from the command manager;
    // a menu item made from the button takes the command's shared image instead.
    m_bUserButton = m_bLocalUserButton;
    if (m_bUserButton)
        m_iUserImage = m_iSelectedImage;
    else
        m_iImage = m_iSelectedImage;
}

// Only one delay can run at a time: the shared pointer names its button. A tick that finds no
// button, or a button no longer on this window, just kills the timer.
void CALLBACK CORXDropDownToolbarButton::DropDownTimerProc(HWND hWnd, UINT, UINT_PTR idEvent, DWORD)
{
    CORXDropDownToolbarButton* pButton = m_pButtonTimer;
    if (pButton == NULL || SafeHwnd(pButton->m_pWndParent) != hWnd)
    {
        ::KillTimer(hWnd, idEvent);
        return;
    }
    // The palette opens only while the press that started the delay goes on.
    CORXToolBar* pBar = DYNAMIC_DOWNCAST(CORXToolBar, pButton->m_pWndParent);
    // If the press ended or moved to another button, the delay is dropped and nothing opens.
    if (pBar != NULL && pBar->GetPressedButtonIndex() != pBar->ButtonToIndex(pButton))
    {
        pButton->KillPendingTimer();
        return;
    }
    pButton->OnClick(pButton->m_pWndParent, TRUE);
}

// The first call only starts the delay timer on the parent window and answers FALSE. The timer
// then calls back with m_uiTimer still set, and that second call opens or closes the palette. A
// pending delay on another button is killed first, since all buttons share one timer id.
BOOL CORXDropDownToolbarButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    if (m_uiTimer == 0)
    {
        if (m_pWndParent == NULL || m_pWndParent->GetSafeHwnd() == NULL)
            return FALSE;
        if (m_pButtonTimer != NULL && m_pButtonTimer != this)
            m_pButtonTimer->KillPendingTimer();
        m_uiTimer =
            ::SetTimer(m_pWndParent->GetSafeHwnd(), kDropDownTimer, kDropDownDelay, DropDownTimerProc);
        if (m_uiTimer != 0)
            m_pButtonTimer = this;
        return FALSE;
    }
    KillPendingTimer();
    CORXMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CORXMenuBar, m_pWndParent);
    if (m_pPopupMenu != NULL)
        CloseFrame();
    else if (!(bDelay && DYNAMIC_DOWNCAST(CORXPopupMenuBar, pWnd) != NULL && !CORXToolBar::IsCustomizeMode()))
    {
        // On a menu bar the palette takes the place of the menu that was dropped.
        CORXToolbarButton* pDropped = pMenuBar != NULL ? pMenuBar->GetDroppedDownButton() : NULL;
        if (pDropped != NULL && pDropped != this)
            pDropped->OnCancelMode();
        if (DropDownToolbar(pWnd) && pMenuBar != NULL)
            pMenuBar->SetDroppedPalette(this);
    }
    RepaintButton();
    return TRUE;
}

// A second palette never opens while one is already open.
BOOL CORXDropDownToolbarButton::DropDownToolbar(CWnd* pWnd)
{
    if (m_pToolBar == NULL || m_pPopupMenu != NULL)
        return FALSE;
    if (pWnd == NULL)
        pWnd = m_pWndParent;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    CRect rect = Rect();
    pWnd->ClientToScreen(rect);
    CORXToolBar* pBar = DYNAMIC_DOWNCAST(CORXToolBar, pWnd);
    // The palette opens below the button on a horizontal bar, or when pWnd is not a tool bar, and
    // to the right of it on a vertical bar.
    CPoint pt = (pBar == NULL || pBar->IsHorizontal()) ? CPoint(rect.left, rect.bottom)
                                                       : CPoint(rect.right, rect.top);
    CORXDropDownFrame* pFrame = new CORXDropDownFrame;
    m_pPopupMenu = pFrame;
    // A failed Create leaves the object to its caller, so it is deleted here.
    if (!pFrame->Create(m_pToolBar, pt.x, pt.y, this))
    {
        m_pPopupMenu = NULL;
        delete pFrame;
        return FALSE;
    }
    return TRUE;
}

// A pending delay is cancelled first. Only when no delay is pending does an open palette close.
void CORXDropDownToolbarButton::OnCancelMode()
{
    if (m_uiTimer != 0)
        KillPendingTimer();
    else if (m_pPopupMenu != NULL)
        CloseFrame();
}

void CORXDropDownToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CORXToolbarImageList* pImages, BOOL bHorz,
                                       BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                       BOOL bGrayDisabledButtons)
{
    // The image area is narrowed by the arrow's width. OnCalculateSize widens the button by a
    // similar amount: 4 or 9.
    int nArrow = CORXToolBar::IsLargeIcons() ? 8 : 4;
    CRect rectImage = rect;
    rectImage.right -= nArrow;

    // The image of the current command comes from the palette's own images.
    int iSavedImage = m_iImage;
    int iSavedUser = m_iUserImage;
    BOOL bSavedUser = m_bUserButton;
    CORXToolbarImageList* pList = pImages;
    CORXDrawState ds;
    BOOL bPrepared = FALSE;
    if (m_pToolBar != NULL && m_iSelectedImage >= 0)
    {
        if (m_bLocalUserButton && CORXToolBar::GetUserImages() != NULL)
        {
            m_bUserButton = TRUE;
            m_iUserImage = m_iSelectedImage;
            pList = CORXToolBar::GetUserImages();
            bPrepared = pList->PrepareDrawImage(ds, CORXToolBar::GetImageSizeInForce());
        }
        else if (m_pToolBar->GetLockedImages().GetCount() > 0)
        {
            m_bUserButton = FALSE;
            m_iImage = m_iSelectedImage;
            pList = &m_pToolBar->GetLockedImages();
            bPrepared = pList->PrepareDrawImage(ds, m_pToolBar->GetLockedImageSize());
        }
    }
    // When neither palette list can be prepared, image indices -1 make the base draw no image
    // rather than a wrong image from pImages.
    if (!bPrepared)
    {
        // The bar's own list holds other images under the palette's indices.
        pList = pImages;
        m_iImage = -1;
        m_iUserImage = -1;
        m_bUserButton = FALSE;
    }
    CORXToolbarButton::OnDraw(pDC, rectImage, pList, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                              bGrayDisabledButtons);
    if (bPrepared)
        pList->EndDrawImage(ds);
    m_iImage = iSavedImage;
    m_iUserImage = iSavedUser;
    m_bUserButton = bSavedUser;

    // The arrow: a small filled triangle in the bottom-right corner.
    COLORREF clrText = CORXToolBar::GetDefaultTextColor();
    CBrush brush(clrText);
    CPen pen(PS_SOLID, 1, clrText);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Small icons give nArrow 4 and a 4-pixel triangle; large icons give 8 and a 6-pixel one. Its
    // corner sits 2 pixels inside the button's bottom right.
    int nSize = nArrow / 2 + 2;
    POINT pts[3] = {{rect.right - 2, rect.bottom - 2 - nSize},
                    {rect.right - 2, rect.bottom - 2},
                    {rect.right - 2 - nSize, rect.bottom - 2}};
    pDC->Polygon(pts, 3);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

SIZE CORXDropDownToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    CSize size = CORXToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    size.cx += CORXToolBar::IsLargeIcons() ? 9 : 4;
    return size;
}

// A menu-item version gets a popup of the palette's commands, with separators kept. Buttons with
// no text take the text their own menu export gives. Creating the popup can fail and answer FALSE.
BOOL CORXDropDownToolbarButton::ExportToMenuButton(CORXToolbarButton& menuButton) const
{
    CORXToolbarButton::ExportToMenuButton(menuButton);
    CORXToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, &menuButton);
    if (pMenuButton == NULL || m_pToolBar == NULL)
        return TRUE;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == NULL)
        return FALSE;
    for (int i = 0; i < m_pToolBar->GetCount(); i++)
    {
        CORXToolbarButton* pButton = m_pToolBar->GetButton(i);
        if (pButton == NULL)
            continue;
        if (pButton->m_nStyle & TBBS_SEPARATOR)
            ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
        else
        {
            CString strText = pButton->m_strText;
            if (strText.IsEmpty())
            {
                CORXToolbarButton item;
                pButton->ExportToMenuButton(item);
                strText = item.m_strText;
            }
            ::AppendMenuA(hMenu, MF_STRING, pButton->m_nID, strText);
        }
    }
    pMenuButton->CreateFromMenu(hMenu);
    ::DestroyMenu(hMenu);
    return TRUE;
}

// These items are greyed because the button's image and text come from its palette. A NULL menu
// answers FALSE.
BOOL CORXDropDownToolbarButton::OnCustomizeMenu(CMenu* pMenu)
{
    if (pMenu == NULL)
        return FALSE;
    for (UINT uiCmd : {ID_ORX_TOOLBAR_IMAGE, ID_ORX_TOOLBAR_TEXT, ID_ORX_TOOLBAR_IMAGE_AND_TEXT,
                       ID_ORX_TOOLBAR_APPEARANCE, ID_ORX_TOOLBAR_COPY_IMAGE})
        pMenu->EnableMenuItem(uiCmd, MF_BYCOMMAND | MF_GRAYED);
    return TRUE;
}
