// CORXFrameImpl: the frames' user-defined bars, menu bar, placement and menu-time key and click
// routing.
#include "ORXFrameImpl.h"

#include "ORXDialogImpl.h"
#include "ORXKeyboardManager.h"
#include "ORXMenuBar.h"
#include "ORXPopupMenu.h"
#include "ORXToolBar.h"
#include "ORXToolbarMenuButton.h"
#include "ORXWorkspace.h"

// The member is static, so every frame helper reads this one name. It is assigned during static
// initialisation.
CString CORXFrameImpl::m_strControlBarsTearOff = _T("ControlBars-TearOff");

namespace
{
// The string table's message for a full user-defined range.
const UINT kIdsTooManyToolbars = 16243;
// Both LoadUserToolbars and CreateNewToolBar create user-defined bars with this window style, so a
// reloaded bar has the same style as a newly created one.
const DWORD kUserBarStyle = 0x50402808;
const DWORD kUserBarAddStyle = 0x34; // tool tips, fly-by, size-dynamic

// A menu counts as live only while its window exists. A menu object whose window has closed is
// treated as no menu at all.
BOOL IsLiveMenu(const CORXPopupMenu* pMenu)
{
    return pMenu != NULL && ::IsWindow(pMenu->GetSafeHwnd());
}

// Walks the parent links up to the first menu of the chain. The cap of 64 steps bounds the walk
// even if the parent links form a loop. pMenu must not be NULL.
CORXPopupMenu* TopMenu(CORXPopupMenu* pMenu)
{
    for (int nDepth = 0; pMenu->GetParentPopupMenu() != NULL && nDepth < 64; nDepth++)
        pMenu = pMenu->GetParentPopupMenu();
    return pMenu;
}

// The frame helper that opened a menu: through the bar of the chain's first item, the window that
// hears its commands, or its owner.
CORXFrameImpl* FindMenuFrame(CORXPopupMenu* pMenu)
{
    CORXPopupMenu* pTop = TopMenu(pMenu);
    CORXToolBar* pBar = pTop->GetParentToolBar();
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        return CORXFrameImpl::FromWindow(pBar->GetSafeHwnd());
    if (pTop->GetMessageWnd() != NULL && pTop->GetMessageWnd()->GetSafeHwnd() != NULL)
        return CORXFrameImpl::FromWindow(pTop->GetMessageWnd()->GetSafeHwnd());
    // This is the last resort: the owner of the top menu's own window. FromWindow then maps that
    // owner to its root frame.
    if (pTop->GetSafeHwnd() != NULL)
        return CORXFrameImpl::FromWindow(::GetWindow(pTop->GetSafeHwnd(), GW_OWNER));
    return NULL;
}

// TRUE when the focus is in the own window of a button (an edit or combo box) of a live bar.
BOOL IsButtonWindowFocused()
{
    // A NULL focus means no window of this thread has the focus, so no button window can hold it.
    HWND hFocus = ::GetFocus();
    if (hFocus == NULL)
        return FALSE;
    // Scans every bar in gAllToolbars, not only this frame's, so a focused edit in any live bar
    // counts.
    for (POSITION pos = gAllToolbars.GetHeadPosition(); pos != NULL;)
    {
        CORXToolBar* pBar = DYNAMIC_DOWNCAST(CORXToolBar, gAllToolbars.GetNext(pos));
        if (pBar == NULL || !::IsWindow(pBar->GetSafeHwnd()))
            continue;
        for (int i = 0; i < pBar->GetCount(); i++)
        {
            CORXToolbarButton* pButton = pBar->GetButton(i);
            HWND hWnd = pButton != NULL ? pButton->GetHwnd() : NULL;
            // IsChild also matches a focused inner window, such as the edit part of a combo box
            // that the button hosts.
            if (hWnd != NULL && (hWnd == hFocus || ::IsChild(hWnd, hFocus)))
                return TRUE;
        }
    }
    return FALSE;
}

// The dialogs' questions about the frames' world, answered as the frames answer them for
// themselves, for as long as the program runs.
class CFrameNeighbours : public CORXDialogNeighbours
{
public:
    // The instance is static. It registers during static initialisation and unregisters at program
    // exit, so the dialogs reach it through the service for the whole run.
    CFrameNeighbours() { CORXServices::Register<CORXDialogNeighbours>(this); }
    ~CFrameNeighbours() { CORXServices::Unregister<CORXDialogNeighbours>(this); }
    virtual BOOL IsPointOutsidePopupMenu(CPoint ptScreen)
    {
        return CORXFrameImpl::IsPointOutsidePopupMenu(ptScreen);
    }
    virtual BOOL IsDockBar(HWND hWnd)
    {
        // Only a window with a permanent MFC object can match. A handle without one gives FALSE.
        return hWnd != NULL && DYNAMIC_DOWNCAST(CDockBar, CWnd::FromHandlePermanent(hWnd)) != NULL;
    }
} s_frameNeighbours;
} // namespace

// Both ids start at (UINT)-1, which is the "no range" state that IsRangeSet rejects. The value 10
// is the block size the two lists grow by.
CORXFrameImpl::CORXFrameImpl(CFrameWnd* pFrame)
    : m_uiUserToolbarFirst((UINT)-1), m_uiUserToolbarLast((UINT)-1), m_listUserDefinedToolbars(10),
      m_listTearOffToolbars(10), m_pMenuBar(NULL), m_hDefaultMenu(NULL), m_dwReserved(0), m_pFrame(pFrame)
{
    // The helper registers here and unregisters in the destructor, so the services reach it only
    // while it lives.
    CORXServices::Register<CORXMenuHost>(this, CORXMenuHost::rankFrame);
    CORXServices::Register<CORXFrameStateLink>(this);
}

BOOL CORXFrameImpl::OnShowMenu(CORXPopupMenu* pMenu, BOOL& bApprove)
{
    // For a menu of another frame, this returns FALSE and leaves bApprove untouched, so another
    // registered host can answer for it.
    if (pMenu == NULL || FindMenuFrame(pMenu) != this)
        return FALSE;
    CORXFrameImplHolder* pHolder = ORXFrameOffer<CORXFrameImplHolder>(m_pFrame);
    // A holder's answer comes first. Without a holder, OnShowPopupMenu records the menu as active
    // and approves it.
    bApprove = pHolder != NULL ? pHolder->ApproveFramePopupMenu(pMenu) : OnShowPopupMenu(pMenu);
    return TRUE;
}

BOOL CORXFrameImpl::LoadSaveFrameBars(CFrameWnd* pFrame, LPCTSTR lpszSection, BOOL bSave)
{
    // Only this helper's own frame is handled, and FromWindow must map that frame back to this
    // same object.
    if (pFrame == NULL || pFrame != m_pFrame || FromWindow(pFrame->GetSafeHwnd()) != this)
        return FALSE;
    // The section stays the profile name afterwards, so every later GetProfile call uses it as
    // well.
    SetProfileName(lpszSection);
    if (bSave)
        SaveUserToolbars(TRUE);
    else
        LoadUserToolbars();
    return TRUE;
}

CORXFrameImpl::~CORXFrameImpl()
{
    CORXServices::Unregister<CORXMenuHost>(this);
    CORXServices::Unregister<CORXFrameStateLink>(this);
    // Both lists own their bars. Each bar is unlinked, its window is destroyed if it still exists,
    // and the object is deleted.
    CObList* lists[] = {&m_listUserDefinedToolbars, &m_listTearOffToolbars};
    for (int n = 0; n < 2; n++)
    {
        while (!lists[n]->IsEmpty())
        {
            CWnd* pBar = (CWnd*)lists[n]->RemoveHead();
            if (pBar->GetSafeHwnd() != NULL)
                pBar->DestroyWindow();
            delete pBar;
        }
    }
}

CORXFrameImpl* CORXFrameImpl::FromWindow(HWND hWnd)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return NULL;
    // Any child window maps to its top-level root. A bar or control inside the frame therefore
    // finds the frame's helper.
    HWND hRoot = ::GetAncestor(hWnd, GA_ROOT);
    CORXFrameImplHolder* pHolder = ORXFrameOffer<CORXFrameImplHolder>(CWnd::FromHandlePermanent(hRoot));
    return pHolder != NULL ? &pHolder->GetFrameImpl() : NULL;
}

CString CORXFrameImpl::GetProfile() const
{
    // The helper's own profile name wins. Otherwise the workspace section path is used, and the
    // result is empty when there is no workspace.
    if (!m_strControlBarRegEntry.IsEmpty())
        return m_strControlBarRegEntry;
    CORXWorkspace* pWorkspace = CORXWorkspace::GetInstance();
    return pWorkspace != NULL ? pWorkspace->GetRegistrySectionPath() : CString();
}

BOOL CORXFrameImpl::IsRangeSet() const
{
    // The range is valid only when both ends are set and ordered. For example, 100..100 is a
    // one-id range, while 101..100 is no range.
    return m_uiUserToolbarFirst != (UINT)-1 && m_uiUserToolbarLast != (UINT)-1 &&
           m_uiUserToolbarFirst <= m_uiUserToolbarLast;
}

void CORXFrameImpl::OnCloseFrame()
{
    // Torn-off bars that nobody shows any more go with the frame.
    for (POSITION pos = m_listTearOffToolbars.GetHeadPosition(); pos != NULL;)
    {
        // GetNext has already moved pos on, so the current element's position is kept for
        // RemoveAt. Removing through posThis leaves pos valid for the rest of the walk.
        POSITION posThis = pos;
        CControlBar* pBar = (CControlBar*)m_listTearOffToolbars.GetNext(pos);
        // Bars whose window is gone or hidden are freed here. Visible torn-off bars stay in the
        // list until the destructor frees them.
        if (pBar->GetSafeHwnd() == NULL || !pBar->IsWindowVisible())
        {
            m_listTearOffToolbars.RemoveAt(posThis);
            if (pBar->GetSafeHwnd() != NULL)
                pBar->DestroyWindow();
            delete pBar;
        }
    }

    CORXWorkspace* pWorkspace = CORXWorkspace::GetInstance();
    if (pWorkspace == NULL)
        return;
    // Frame state is saved before the placement. Without a workspace, neither is stored.
    pWorkspace->SaveFrameState(m_pFrame);

    if (m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL)
        return;
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    if (!m_pFrame->GetWindowPlacement(&wp))
        return;
    // Any state but maximised, a minimised frame included, is stored as normal, so the frame never
    // reopens minimised.
    if (wp.showCmd != SW_SHOWMAXIMIZED)
        wp.showCmd = SW_SHOWNORMAL;
    // The placement's rectangle is in work-area coordinates; the stored one is on the screen.
    RECT rectWork = {};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    // Example: with a work area starting at (0, 40) and a normal position at left 10, top 10, the
    // stored rectangle is at left 10, top 50.
    CRect rect(wp.rcNormalPosition);
    rect.OffsetRect(rectWork.left, rectWork.top);
    pWorkspace->StoreWindowPlacement(rect, (int)wp.flags, (int)wp.showCmd);
}

void CORXFrameImpl::RestorePosition(CREATESTRUCT& cs)
{
    CORXWorkspace* pWorkspace = CORXWorkspace::GetInstance();
    if (pWorkspace == NULL)
        return;
    CRect rect;
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    // Without a stored placement, cs keeps the values the caller passed in.
    if (!pWorkspace->LoadWindowPlacement(rect, nFlags, nShowCmd))
        return;
    if (nShowCmd != SW_SHOWMAXIMIZED)
        nShowCmd = SW_SHOWNORMAL;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
    {
        // A launch that asked for minimised or maximised keeps that request. Otherwise the stored
        // show state replaces the application's.
        int nAppShow = pApp->m_nCmdShow;
        if (nAppShow != SW_SHOWMINIMIZED && nAppShow != SW_SHOWMAXIMIZED && nAppShow != SW_MINIMIZE &&
            nAppShow != SW_SHOWMINNOACTIVE)
            pApp->m_nCmdShow = nShowCmd;
    }

    CRect rectWork;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    // Uses the work area of the monitor nearest the stored top-left corner. It falls back to the
    // primary work area when the monitor information is unavailable.
    HMONITOR hMonitor = ::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, (LPRECT)rectWork, 0);
    CRect rectFit;
    // The stored rectangle is clipped to the work area. For example, a stored span of 1800..2400
    // on a 0..1920 work area gives x 1800 and width 120. When nothing overlaps, cs stays
    // unchanged.
    if (rectFit.IntersectRect(rect, rectWork))
    {
        cs.x = rectFit.left;
        cs.y = rectFit.top;
        cs.cx = rectFit.Width();
        cs.cy = rectFit.Height();
    }
}

void CORXFrameImpl::OnLoadFrame()
{
    CORXWorkspace* pWorkspace = CORXWorkspace::GetInstance();
    if (pWorkspace != NULL)
        pWorkspace->LoadState(NULL, m_pFrame);
}

void CORXFrameImpl::LoadUserToolbars()
{
    // A range and a live frame window are needed, because the bars are created as children of the
    // frame.
    if (!IsRangeSet() || m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL)
        return;
    CString strProfile = GetProfile();
    for (UINT uiID = m_uiUserToolbarFirst; uiID <= m_uiUserToolbarLast; uiID++)
    {
        // A bar of the id that is already here keeps its place.
        BOOL bHave = FALSE;
        for (POSITION pos = m_listUserDefinedToolbars.GetHeadPosition(); pos != NULL && !bHave;)
            bHave = ((CORXToolBar*)m_listUserDefinedToolbars.GetNext(pos))->GetDlgCtrlID() == (int)uiID;
        if (!bHave)
        {
            CORXToolBar* pBar = new CORXToolBar;
            // A bar is kept only when LoadState finds stored state for its id. Otherwise the bar
            // is destroyed and freed, so ids without a saved bar create nothing.
            if (pBar->Create(m_pFrame, kUserBarStyle, uiID) && pBar->LoadState(strProfile, -1, (UINT)-1))
            {
                pBar->SetBarStyle(pBar->GetBarStyle() | kUserBarAddStyle);
                pBar->EnableDocking(CBRS_ALIGN_ANY);
                m_pFrame->DockControlBar(pBar);
                m_listUserDefinedToolbars.AddTail(pBar);
            }
            else
            {
                if (pBar->GetSafeHwnd() != NULL)
                    pBar->DestroyWindow();
                delete pBar;
            }
        }
        if (uiID == m_uiUserToolbarLast)
            break; // the range may end at the largest id
    }
    // The layout is recalculated once, after all bars of the range have been docked.
    m_pFrame->RecalcLayout();
}

BOOL CORXFrameImpl::IsDockStateValid(const CDockState& state) const
{
    return IsDockStateValid(m_pFrame, state);
}

BOOL CORXFrameImpl::IsDockStateValid(CFrameWnd* pFrame, const CDockState& state)
{
    return CORXWorkspace::IsDockStateValid(pFrame, state);
}

void CORXFrameImpl::SaveUserToolbars(BOOL bFrameBarsOnly)
{
    CString strProfile = GetProfile();
    for (POSITION pos = m_listUserDefinedToolbars.GetHeadPosition(); pos != NULL;)
    {
        CORXToolBar* pBar = (CORXToolBar*)m_listUserDefinedToolbars.GetNext(pos);
        // A bar whose window is gone is skipped, so its earlier stored state stays as it was.
        if (pBar->GetSafeHwnd() == NULL)
            continue;
        // LoadSaveFrameBars passes TRUE. Bars whose parent frame is not this frame are then left
        // unsaved.
        if (bFrameBarsOnly && pBar->GetParentFrame() != m_pFrame)
            continue;
        pBar->SaveState(strProfile, -1, (UINT)-1);
    }
}

BOOL CORXFrameImpl::IsUserDefinedToolbar(const CORXToolBar* pBar) const
{
    // Returns FALSE without a window, because the control id comes from the window, and FALSE
    // without a set range.
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || !IsRangeSet())
        return FALSE;
    UINT uiID = (UINT)pBar->GetDlgCtrlID();
    return uiID >= m_uiUserToolbarFirst && uiID <= m_uiUserToolbarLast;
}

UINT CORXFrameImpl::GetFreeBarID(UINT uiFirstID, UINT uiLastID, const CObList& lstBars)
{
    // A result of 0 means no free id, both for an unset range and for a full one.
    if (uiFirstID == (UINT)-1 || uiLastID == (UINT)-1 || uiFirstID > uiLastID)
        return 0;
    // Example: for the range 100..102 with live bars 100 and 101, the result is 102. With all
    // three live, the result is 0. Bars without a window do not occupy their id.
    for (UINT uiID = uiFirstID;; uiID++)
    {
        BOOL bUsed = FALSE;
        for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL && !bUsed;)
        {
            CWnd* pBar = (CWnd*)lstBars.GetNext(pos);
            bUsed = pBar->GetSafeHwnd() != NULL && (UINT)pBar->GetDlgCtrlID() == uiID;
        }
        if (!bUsed)
            return uiID;
        // The check comes before the increment, so the loop ends exactly at uiLastID.
        if (uiID == uiLastID)
            return 0;
    }
}

CORXToolBar* CORXFrameImpl::CreateNewToolBar(LPCTSTR lpszName)
{
    if (m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL)
        return NULL;
    UINT uiID = GetFreeBarID(m_uiUserToolbarFirst, m_uiUserToolbarLast, m_listUserDefinedToolbars);
    // When the range is full or unset, the user is told and no bar is created.
    if (uiID == 0)
    {
        CString strFormat;
        if (!strFormat.LoadString(kIdsTooManyToolbars))
            strFormat = _T("You can't create more than %d user-defined toolbars!");
        // The number in the message is the size of the range. For example, 100..109 reports 10,
        // and an unset range reports 0.
        int nMax = IsRangeSet() ? (int)(m_uiUserToolbarLast - m_uiUserToolbarFirst + 1) : 0;
        CString strMessage;
        // The format string, whether loaded or the fallback, takes a single %d for nMax.
        strMessage.Format(strFormat, nMax);
        ::MessageBox(m_pFrame->GetSafeHwnd(), strMessage, NULL, MB_OK | MB_ICONINFORMATION);
        return NULL;
    }
    CORXToolBar* pBar = new CORXToolBar;
    // If Create fails, the object is freed and NULL is returned. Nothing is added to the list.
    if (!pBar->Create(m_pFrame, kUserBarStyle, uiID))
    {
        if (pBar->GetSafeHwnd() != NULL)
            pBar->DestroyWindow();
        delete pBar;
        return NULL;
    }
    // A NULL name gives the bar an empty title.
    pBar->SetWindowText(lpszName != NULL ? lpszName : _T(""));
    pBar->SetBarStyle(pBar->GetBarStyle() | kUserBarAddStyle);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    // A new bar starts floating near the centre of the full-screen area, aligned to the top.
    m_pFrame->FloatControlBar(
        pBar, CPoint(::GetSystemMetrics(SM_CXFULLSCREEN) / 2, ::GetSystemMetrics(SM_CYFULLSCREEN) / 2),
        CBRS_ALIGN_TOP);
    m_pFrame->RecalcLayout();
    // Only a fully created bar joins the list, where the destructor will free it.
    m_listUserDefinedToolbars.AddTail(pBar);
    return pBar;
}

BOOL CORXFrameImpl::DeleteToolBar(CORXToolBar* pBar)
{
    // Only bars held in the list are deleted. NULL, or a bar not in the list, gives FALSE and is
    // left untouched.
    POSITION pos = pBar != NULL ? m_listUserDefinedToolbars.Find(pBar) : NULL;
    if (pos == NULL)
        return FALSE;
    m_listUserDefinedToolbars.RemoveAt(pos);
    if (pBar->GetSafeHwnd() != NULL)
    {
        // The stored state is removed before the window is destroyed. Without it, the next
        // LoadUserToolbars finds no state for this id and creates no bar there.
        pBar->RemoveStateFromRegistry(GetProfile(), -1, (UINT)-1);
        pBar->DestroyWindow();
    }
    delete pBar;
    if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
        m_pFrame->RecalcLayout();
    return TRUE;
}

void CORXFrameImpl::AddTearOffBar(CControlBar* pBar)
{
    // NULL and duplicates are ignored. From here on the list owns the bar, so the destructor or
    // OnCloseFrame will delete it.
    if (pBar != NULL && m_listTearOffToolbars.Find(pBar) == NULL)
        m_listTearOffToolbars.AddTail(pBar);
}

void CORXFrameImpl::RemoveTearOffBar(CControlBar* pBar)
{
    POSITION pos = pBar != NULL ? m_listTearOffToolbars.Find(pBar) : NULL;
    // This only unlinks the bar. It is neither destroyed nor deleted, so the caller owns it again.
    if (pos != NULL)
        m_listTearOffToolbars.RemoveAt(pos);
}

BOOL CORXFrameImpl::OnMenuBarWindow(CORXMenuBar* pMenuBar, BOOL bCreated)
{
    if (pMenuBar == NULL)
        return FALSE;
    if (!bCreated)
    {
        // A destroy notice clears the pointer only when the bar is the one this helper holds.
        if (m_pMenuBar != pMenuBar)
            return FALSE;
        m_pMenuBar = NULL;
        return TRUE;
    }
    // A bar made inside the frame is the frame's menu bar; it takes the frame's menu when the
    // frame hands it over (SetMenuBar).
    if (m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL || pMenuBar->GetSafeHwnd() == NULL ||
        ::GetAncestor(pMenuBar->GetSafeHwnd(), GA_ROOT) != m_pFrame->GetSafeHwnd())
        return FALSE;
    // A live menu bar already held is kept. A second bar created in the same frame does not
    // replace it.
    if (m_pMenuBar == NULL || m_pMenuBar->GetSafeHwnd() == NULL)
        m_pMenuBar = pMenuBar;
    return TRUE;
}

void CORXFrameImpl::SetMenuBar(CORXMenuBar* pMenuBar)
{
    // Handed over again: the bar holds the frame's menu already.
    if (pMenuBar != NULL && pMenuBar == m_pMenuBar && m_hDefaultMenu != NULL &&
        pMenuBar->GetDefaultMenu() == m_hDefaultMenu && m_pFrame != NULL &&
        ::GetMenu(m_pFrame->GetSafeHwnd()) == NULL)
    {
        // On this repeated hand-over, only a missing menu resource id is filled in; the menu is
        // not rebuilt.
        if (pMenuBar->GetDefaultMenuResId() == 0 && m_pFrame->m_nIDHelp != 0)
            pMenuBar->SetDefaultMenuResId(m_pFrame->m_nIDHelp);
        return;
    }
    // The bar is recorded even when it is NULL or the frame has no window.
    m_pMenuBar = pMenuBar;
    if (pMenuBar == NULL || m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL)
        return;
    // The bar takes the frame's menu (and owns it from now on); the window shows none of its own.
    m_hDefaultMenu = ::GetMenu(m_pFrame->GetSafeHwnd());
    if (m_hDefaultMenu != NULL)
    {
        // The frame's menu resource names the menu whose arrangement the bar keeps.
        if (pMenuBar->GetDefaultMenuResId() == 0 && m_pFrame->m_nIDHelp != 0)
            pMenuBar->SetDefaultMenuResId(m_pFrame->m_nIDHelp);
        // The bar is built from the frame's menu before the window's own menu is removed.
        pMenuBar->CreateFromMenu(m_hDefaultMenu, TRUE, TRUE);
        ::SetMenu(m_pFrame->GetSafeHwnd(), NULL);
    }
}

BOOL CORXFrameImpl::ProcessKeyboard(int nKey, BOOL* pbProcessAccel)
{
    // Accelerators run by default. Only a focused button window switches them off below.
    if (pbProcessAccel != NULL)
        *pbProcessAccel = TRUE;
    CORXPopupMenu* pMenu = CORXPopupMenu::GetActiveMenu();
    // An open live menu takes every key, and the key is reported as consumed.
    if (IsLiveMenu(pMenu))
    {
        pMenu->SendMessage(WM_KEYDOWN, (WPARAM)nKey);
        return TRUE;
    }
    // A minimised frame swallows all keys.
    if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL && m_pFrame->IsIconic())
        return TRUE;
    // In customise mode the key is not consumed, and accelerators stay allowed.
    if (CORXToolBar::IsCustomizeMode())
        return FALSE;

    BOOL bCtrl = ::GetAsyncKeyState(VK_CONTROL) & 0x8000;
    BOOL bAlt = ::GetAsyncKeyState(VK_MENU) & 0x8000;
    BOOL bShift = ::GetAsyncKeyState(VK_SHIFT) & 0x8000;
    // Example: Ctrl+Shift gives FCONTROL|FSHIFT. Alt alone gives FALT, the only combination passed
    // to OnMenuChar.
    BYTE fVirt = (BYTE)((bCtrl ? FCONTROL : 0) | (bAlt ? FALT : 0) | (bShift ? FSHIFT : 0));

    BOOL bButtonFocused = IsButtonWindowFocused();
    if (!bButtonFocused && m_pFrame != NULL)
    {
        // The frame is asked first, then an active child frame that differs from it. When
        // IsKeyHandled answers TRUE for either, FALSE is returned with accelerators still on.
        if (CORXKeyboardManager::IsKeyHandled((WORD)nKey, (BYTE)(fVirt | FVIRTKEY), m_pFrame, TRUE))
            return FALSE;
        CFrameWnd* pActive = m_pFrame->GetActiveFrame();
        if (pActive != NULL && pActive != m_pFrame &&
            CORXKeyboardManager::IsKeyHandled((WORD)nKey, (BYTE)(fVirt | FVIRTKEY), pActive, FALSE))
            return FALSE;
    }
    if (fVirt == FALT && OnMenuChar((UINT)nKey))
        return TRUE;
    // While an edit or combo box in a bar has the focus, accelerators are switched off.
    if (bButtonFocused && pbProcessAccel != NULL)
        *pbProcessAccel = FALSE;
    return FALSE;
}

BOOL CORXFrameImpl::ProcessMouseClick(UINT uiMsg, POINT pt, HWND hwnd)
{
    BOOL bCustomize = CORXToolBar::IsCustomizeMode();
    // A left click in customise mode, or one made with Alt held, goes first to a tool bar button
    // that hosts its own window.
    if (uiMsg == WM_LBUTTONDOWN && (bCustomize || (::GetAsyncKeyState(VK_MENU) & 0x8000)))
    {
        // A tool bar under the point whose button hosts a window takes the click itself.
        CORXToolBar* pBar = DYNAMIC_DOWNCAST(CORXToolBar, CWnd::FromHandlePermanent(hwnd));
        // hwnd may be the hosted window itself. In that case its parent is tried as the bar.
        if (pBar == NULL && hwnd != NULL)
            pBar = DYNAMIC_DOWNCAST(CORXToolBar, CWnd::FromHandlePermanent(::GetParent(hwnd)));
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
        {
            CPoint ptClient(pt);
            pBar->ScreenToClient(&ptClient);
            int iButton = pBar->HitTest(ptClient);
            CORXToolbarButton* pButton = iButton >= 0 ? pBar->GetButton(iButton) : NULL;
            if (pButton != NULL && pButton->GetHwnd() != NULL)
            {
                // The click is resent to the bar as a button-down in the bar's client coordinates.
                // The original message is then reported as consumed.
                pBar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(ptClient.x, ptClient.y));
                return TRUE;
            }
        }
    }
    CORXPopupMenu* pMenu = CORXPopupMenu::GetActiveMenu();
    // Without a live menu, or in customise mode, clicks pass on unhandled.
    if (bCustomize || !IsLiveMenu(pMenu))
        return FALSE;

    // A click on a shadow or the side band closes only the active menu and gives the focus back to
    // the frame. A click on an item returns FALSE.
    switch (pMenu->HitTest(pt))
    {
    case CORXPopupMenu::HT_RIGHT_SHADOW:
    case CORXPopupMenu::HT_BOTTOM_SHADOW:
    case CORXPopupMenu::HT_SIDE_BAND:
        pMenu->SendMessage(WM_CLOSE);
        if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->SetFocus();
        return TRUE;
    case CORXPopupMenu::HT_OUTSIDE:
        break;
    default:
        return FALSE; // the menu handles clicks on its items itself
    }

    // A click on the item the menu hangs from: a menu bar keeps it open, others close it.
    CORXToolbarMenuButton* pParentButton = pMenu->GetParentButton();
    if (pParentButton != NULL && pParentButton->GetParentWnd() != NULL &&
        ::IsWindow(pParentButton->GetParentWnd()->GetSafeHwnd()))
    {
        CWnd* pParentWnd = pParentButton->GetParentWnd();
        CRect rect = pParentButton->Rect();
        pParentWnd->ClientToScreen(&rect);
        if (rect.PtInRect(pt))
        {
            if (pParentWnd->IsKindOf(RUNTIME_CLASS(CORXMenuBar)))
                return TRUE;
            pMenu->SendMessage(WM_CLOSE);
            return TRUE;
        }
    }
    // Inside one of the menus the active one hangs from: that menu handles it.
    for (CORXPopupMenu* pParent = pMenu->GetParentPopupMenu(); pParent != NULL;
         pParent = pParent->GetParentPopupMenu())
    {
        // The first parent menu whose area contains the point gets the click.
        if (IsLiveMenu(pParent) && pParent->HitTest(pt) != CORXPopupMenu::HT_OUTSIDE)
            return FALSE;
    }
    // Outside the whole chain: the chain closes and the click still goes through.
    CORXPopupMenu* pTop = TopMenu(pMenu);
    if (IsLiveMenu(pTop))
        pTop->SendMessage(WM_CLOSE);
    return FALSE;
}

BOOL CORXFrameImpl::IsPointOutsidePopupMenu(CPoint ptScreen)
{
    CORXPopupMenu* pMenu = CORXPopupMenu::GetActiveMenu();
    if (CORXToolBar::IsCustomizeMode() || !IsLiveMenu(pMenu))
        return FALSE;
    CRect rect;
    // Only the active menu's own rectangle is checked here. For parent menus, only their inner
    // bars count.
    pMenu->GetWindowRect(&rect);
    if (rect.PtInRect(ptScreen))
        return FALSE;
    for (CORXPopupMenu* pParent = pMenu->GetParentPopupMenu(); pParent != NULL;
         pParent = pParent->GetParentPopupMenu())
    {
        CORXPopupMenuBar* pBar = pParent->GetMenuBar();
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
        {
            pBar->GetWindowRect(&rect);
            if (rect.PtInRect(ptScreen))
                return FALSE;
        }
    }
    return TRUE;
}

BOOL CORXFrameImpl::OnShowPopupMenu(CORXPopupMenu* pMenu)
{
    // The menu is recorded before any check, so a NULL pMenu clears the active menu.
    CORXPopupMenu::SetActiveMenu(pMenu);
    if (pMenu == NULL || CORXToolBar::IsCustomizeMode())
        return TRUE;
    CORXToolbarMenuButton* pParentButton = pMenu->GetParentButton();
    CWnd* pParentWnd = pParentButton != NULL ? pParentButton->GetParentWnd() : NULL;
    CControlBar* pBar = DYNAMIC_DOWNCAST(CControlBar, pParentWnd);
    // The bar holding the parent button gets the focus, unless it is a menu's own bar or already
    // has the focus.
    if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()) && !pBar->IsKindOf(RUNTIME_CLASS(CORXPopupMenuBar)) &&
        ::GetFocus() != pBar->GetSafeHwnd())
        pBar->SetFocus();
    // The result is always TRUE: this helper never refuses a menu.
    return TRUE;
}

BOOL CORXFrameImpl::OnMenuChar(UINT nChar)
{
    // The menu bar gets the first chance. Then each other visible bar of this frame is tried in
    // list order, and the first to take the character wins.
    if (m_pMenuBar != NULL && ::IsWindow(m_pMenuBar->GetSafeHwnd()) && m_pMenuBar->IsWindowVisible() &&
        m_pMenuBar->TranslateChar(nChar))
        return TRUE;
    for (POSITION pos = gAllToolbars.GetHeadPosition(); pos != NULL;)
    {
        CORXToolBar* pBar = DYNAMIC_DOWNCAST(CORXToolBar, gAllToolbars.GetNext(pos));
        if (pBar == NULL || pBar == m_pMenuBar || !::IsWindow(pBar->GetSafeHwnd()) ||
            !pBar->IsWindowVisible())
            continue;
        // Bars whose top-level frame is another frame are skipped.
        if (pBar->GetTopLevelFrame() != m_pFrame)
            continue;
        if (pBar->TranslateChar(nChar))
            return TRUE;
    }
    return FALSE;
}

BOOL CORXFrameImpl::IsHelpKey(const MSG* pMsg)
{
    // Only a first, unmodified F1 press counts. Auto-repeats, and F1 with Shift, Ctrl or Alt held,
    // are not help keys.
    return pMsg != NULL && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 &&
           !(HIWORD(pMsg->lParam) & KF_REPEAT) && !(::GetKeyState(VK_SHIFT) & 0x8000) &&
           !(::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_MENU) & 0x8000);
}

void CORXFrameImpl::DeactivateMenu()
{
    // Acts only when a live menu is open and customise mode is off.
    if (!CORXToolBar::IsCustomizeMode() && IsLiveMenu(CORXPopupMenu::GetActiveMenu()) && m_pMenuBar != NULL &&
        ::IsWindow(m_pMenuBar->GetSafeHwnd()))
        m_pMenuBar->Deactivate();
}
