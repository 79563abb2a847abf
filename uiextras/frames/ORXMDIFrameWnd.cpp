// CORXMDIFrameWnd, CORXMDIClientWnd and CORXMDIChildWnd.
#include "ORXMDIFrameWnd.h"

#include "ORXMenuBar.h"
#include "ORXPopupMenu.h"
#include "ORXPopupMenuBar.h"
#include "ORXToolBar.h"
#include "ORXToolbarButton.h"
#include "ORXWindowsDlg.h"

// These let DYNAMIC_DOWNCAST identify the frame, the client and the child frames below.
IMPLEMENT_DYNCREATE(CORXMDITabWnd, CORXTabWnd)
IMPLEMENT_DYNAMIC(CORXMDIClientWnd, CWnd)
IMPLEMENT_DYNCREATE(CORXMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CORXMDIChildWnd, CMDIChildWnd)

namespace
{
// Posted to the client to bring the tabs up to date once the queue is idle.
const UINT kMsgUpdateTabs = WM_USER + 101;
// The Window commands, and the window menu's entry for more than nine children.
const UINT kWindowCmdFirst = 0xE130;
const UINT kWindowCmdLast = 0xE13F;
const UINT kMoreWindowsId = 0xFF09;

// The small icon registered with the window's class. It is the fallback when WM_GETICON returns
// none.
HICON ClassSmallIcon(HWND hWnd)
{
    return (HICON)::GetClassLongPtr(hWnd, GCLP_HICONSM);
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// CORXMDITabWnd

CORXMDITabWnd::CORXMDITabWnd() {}

// The tab window neither hides, sizes nor destroys the children: the MDI client keeps managing
// them, and the tabs only label them. The redraw waits until the window exists.
void CORXMDITabWnd::SetMDIOptions()
{
    m_bHideInactiveWnd = FALSE;
    m_bAutoSizeWindow = FALSE;
    m_bAutoDestroyWindow = FALSE;
    m_bDrawFrame = TRUE;
    // The client covers the window area: the strip paints all there is to see of the tab window,
    // and a line along its top parts it from what lies above.
    m_bTransparent = TRUE;
    m_bTopEdge = TRUE;
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

/////////////////////////////////////////////////////////////////////////////
// CORXMDIClientWnd

BEGIN_MESSAGE_MAP(CORXMDIClientWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_MESSAGE(WM_MDISETMENU, OnSetMenu)
ON_MESSAGE(WM_MDIREFRESHMENU, OnRefreshMenu)
ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
ON_MESSAGE(kMsgUpdateTabs, OnUpdateTabsMsg)
ON_REGISTERED_MESSAGE(ORXM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

CORXMDIClientWnd::CORXMDIClientWnd()
    : m_tabLocation(CORXTabWnd::LOCATION_BOTTOM), m_bTabsEnabled(FALSE), m_bShowIcons(TRUE),
      m_bCloseButton(FALSE)
{
    // Both maps are keyed by the child's HWND. The bucket count is set before anything is added to
    // them.
    m_mapChildImages.InitHashTable(17);
    m_mapChildWindows.InitHashTable(17);
}

// After OnDestroy has released everything, the map is empty and this call finds nothing to do.
CORXMDIClientWnd::~CORXMDIClientWnd()
{
    ReleaseGoneChildren(TRUE);
}

// A child with no permanent MFC object gets one CWnd wrapper, attached and cached, so that its tab
// can hold a CWnd pointer for as long as the tab exists. Later calls return the same wrapper.
CWnd* CORXMDIClientWnd::WindowOfChild(HWND hWndChild)
{
    CWnd* pWnd = NULL;
    if (m_mapChildWindows.Lookup(hWndChild, pWnd))
        return pWnd;
    pWnd = new CWnd;
    pWnd->Attach(hWndChild);
    m_mapChildWindows.SetAt(hWndChild, pWnd);
    return pWnd;
}

// A handle with no wrapper, for example a child with its own MFC object, is left alone.
void CORXMDIClientWnd::ReleaseWindowOfChild(HWND hWndChild)
{
    CWnd* pWnd = NULL;
    if (!m_mapChildWindows.Lookup(hWndChild, pWnd))
        return;
    m_mapChildWindows.RemoveKey(hWndChild);
    // The window is the child's owner's to destroy, not this object's.
    pWnd->Detach();
    delete pWnd;
}

void CORXMDIClientWnd::ReleaseGoneChildren(BOOL bAll)
{
    // Children destroyed without WM_MDIDESTROY, or all of them when the client itself goes: their
    // tabs go with the objects they point to.
    CArray<HWND, HWND> arGone;
    // Handles are gathered first and removed afterwards, so that the map is not changed while it
    // is being walked. A child counts as gone when its window is gone or no longer has this client
    // as its parent. Only wrapped children are checked.
    POSITION pos = m_mapChildWindows.GetStartPosition();
    while (pos != NULL)
    {
        HWND hChild;
        CWnd* pWnd;
        m_mapChildWindows.GetNextAssoc(pos, hChild, pWnd);
        if (bAll || m_hWnd == NULL || !::IsWindow(hChild) || ::GetParent(hChild) != m_hWnd)
            arGone.Add(hChild);
    }
    // With the client going, every child goes: the tabs empty at once, with no tab made active on
    // the way.
    if (bAll && m_wndTab.GetSafeHwnd() != NULL)
        m_wndTab.RemoveAllTabs();
    for (int i = 0; i < arGone.GetSize(); i++)
    {
        if (!bAll && m_wndTab.GetSafeHwnd() != NULL)
        {
            const int iTab = m_wndTab.GetTabByWindow(arGone[i]);
            if (iTab >= 0)
                m_wndTab.RemoveTab(iTab);
        }
        ReleaseWindowOfChild(arGone[i]);
    }
}

// Runs before the base so that the wrappers are detached while the client still exists.
void CORXMDIClientWnd::OnDestroy()
{
    ReleaseGoneChildren(TRUE);
    CWnd::OnDestroy();
}

// Only a permanent CORXMDIFrameWnd object for the parent counts; anything else gives NULL.
CORXMDIFrameWnd* CORXMDIClientWnd::GetMDIFrame() const
{
    return m_hWnd != NULL ? DYNAMIC_DOWNCAST(CORXMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(m_hWnd)))
                          : NULL;
}

// Runs when the frame subclasses the client. The tab window is a sibling of the client, created
// with an empty rectangle that CalcWindowRect sizes later. The options stored by EnableMDITabs are
// applied here.
void CORXMDIClientWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    CWnd* pFrame = GetParent();
    if (m_wndTab.Create(CORXTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 0, 0), pFrame, (UINT)-1, m_tabLocation,
                        m_bCloseButton))
    {
        m_wndTab.SetMDIOptions();
        m_wndTab.SetNoPrefixLabels(TRUE);
        // Behind the client, which keeps the tabs' window area for itself.
        m_wndTab.ModifyStyle(0, WS_CLIPSIBLINGS);
        m_wndTab.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (!m_bTabsEnabled)
            m_wndTab.ShowWindow(SW_HIDE);
    }
    // Holds one small-icon image per child, starting empty and growing by one.
    m_ImageList.Create(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                       ILC_COLOR8 | ILC_MASK, 0, 1);
}

// The options are stored even while the tab window does not exist, so PreSubclassWindow picks them
// up later. RecalcLayout then runs CalcWindowRect, which shows, hides and sizes the strip.
void CORXMDIClientWnd::EnableMDITabs(BOOL bEnable, BOOL bIcons, CORXTabWnd::Location tabLocation,
                                     BOOL bCloseButton)
{
    m_bTabsEnabled = bEnable;
    m_bShowIcons = bIcons;
    m_tabLocation = tabLocation;
    m_bCloseButton = bCloseButton;
    if (m_wndTab.GetSafeHwnd() == NULL)
        return;
    m_wndTab.SetLocation(tabLocation);
    if (bEnable)
        UpdateTabs(TRUE);
    else
        m_wndTab.ShowWindow(SW_HIDE);
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    if (pFrame != NULL)
        pFrame->RecalcLayout();
}

// The tab window takes the whole rectangle offered to the client, and the client shrinks to the
// tabs' window area (GetWndArea, in the tab window's client coordinates). For example, with
// 0,0,800,600 and a window area of 0,0,800,576 for a 24-pixel strip at the bottom, the client gets
// 0,0,800,576. The tabs are redrawn only when their rectangle changed.
void CORXMDIClientWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    if (m_wndTab.GetSafeHwnd() != NULL)
    {
        CRect rectTabsBefore;
        m_wndTab.GetWindowRect(rectTabsBefore);
        if (m_bTabsEnabled)
        {
            CRect rect(lpClientRect);
            m_wndTab.SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
            CRect rectWnd = m_wndTab.GetWndArea();
            CRect rectClient;
            m_wndTab.GetClientRect(rectClient);
            lpClientRect->left += rectWnd.left;
            lpClientRect->top += rectWnd.top;
            lpClientRect->right -= rectClient.right - rectWnd.right;
            lpClientRect->bottom -= rectClient.bottom - rectWnd.bottom;
            m_wndTab.ShowWindow(SW_SHOWNA);
        }
        else
            m_wndTab.ShowWindow(SW_HIDE);
        // The client goes to its new place now, ahead of the caller's deferred move, so that the
        // redraw below paints it where it stays; the caller then finds it there and leaves it.
        CRect rectWindow(lpClientRect);
        CWnd::CalcWindowRect(rectWindow, nAdjustType);
        SetWindowPos(NULL, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rectTabsAfter;
        m_wndTab.GetWindowRect(rectTabsAfter);
        if (rectTabsAfter != rectTabsBefore)
            RedrawWindow(NULL, NULL,
                         RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW |
                             RDW_FRAME);
    }
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}

// Does nothing when tabs are off or the child has no tab.
void CORXMDIClientWnd::ActivateTabOf(HWND hWndChild)
{
    if (!m_bTabsEnabled || m_wndTab.GetSafeHwnd() == NULL)
        return;
    int iTab = m_wndTab.GetTabByWindow(hWndChild);
    if (iTab < 0)
        return;
    m_wndTab.SetActiveTab(iTab);
}

// The frame forwards this notification here, because the tab window is the frame's child.
LRESULT CORXMDIClientWnd::OnChangeActiveTab(WPARAM wParam, LPARAM lParam)
{
    // A removed tab reports a change as well (the previous index -1, or the active one twice): the
    // MDI client then activates the next child itself.
    if ((int)lParam < 0 || (int)wParam == (int)lParam || m_wndTab.GetSafeHwnd() == NULL)
        return 0;
    // The chosen tab's child becomes the active one; the tabs then show whichever child is active
    // (the chosen one, or the one that stayed when the child refused), whatever kind of child frame
    // it is.
    CWnd* pChild = m_wndTab.GetTabWindow(m_wndTab.GetActiveTab());
    HWND hChild = pChild != NULL ? pChild->GetSafeHwnd() : NULL;
    // A handle that is no longer an MDI child of this client is ignored.
    if (hChild == NULL || ::GetParent(hChild) != m_hWnd)
        return 0;
    if ((HWND)SendMessage(WM_MDIGETACTIVE) != hChild)
        SendMessage(WM_MDIACTIVATE, (WPARAM)hChild);
    ActivateTabOf((HWND)SendMessage(WM_MDIGETACTIVE));
    return 0;
}

// Each child keeps one image slot, cached with the icon it came from, so an unchanged icon costs
// nothing. Slots freed by ForgetChild are reused from the end of m_arFreeImages before -1 appends
// a new image. For example, with slots 0 to 2 in use and the child at 1 destroyed, the next new
// child takes 1 rather than 3. The list is attached to the tabs once its first image exists. A
// failed add returns the slot to the free list.
int CORXMDIClientWnd::ImageOfChild(HWND hWndChild, HICON hIcon)
{
    ChildImage entry;
    if (m_mapChildImages.Lookup(hWndChild, entry))
    {
        if (entry.hIcon == hIcon)
            return entry.iImage;
        // The child's icon changed: its own image takes the new one.
        if (ImageList_ReplaceIcon(m_ImageList.GetSafeHandle(), entry.iImage, hIcon) < 0)
            return -1;
        entry.hIcon = hIcon;
        m_mapChildImages.SetAt(hWndChild, entry);
        return entry.iImage;
    }
    int iSlot = -1;
    if (m_arFreeImages.GetSize() > 0)
    {
        iSlot = m_arFreeImages[m_arFreeImages.GetSize() - 1];
        m_arFreeImages.RemoveAt(m_arFreeImages.GetSize() - 1);
    }
    const BOOL bFirst = ImageList_GetImageCount(m_ImageList.GetSafeHandle()) == 0;
    int iImage = ImageList_ReplaceIcon(m_ImageList.GetSafeHandle(), iSlot, hIcon);
    if (iImage < 0)
    {
        if (iSlot >= 0)
            m_arFreeImages.Add(iSlot);
        return -1;
    }
    entry.hIcon = hIcon;
    entry.iImage = iImage;
    m_mapChildImages.SetAt(hWndChild, entry);
    if (bFirst)
        m_wndTab.SetTabImages(m_ImageList.GetSafeHandle());
    return iImage;
}

// The slot's stale icon stays in the image list until a later child's icon overwrites it.
void CORXMDIClientWnd::ForgetChild(HWND hWndChild)
{
    ChildImage entry;
    if (m_mapChildImages.Lookup(hWndChild, entry))
    {
        m_arFreeImages.Add(entry.iImage);
        m_mapChildImages.RemoveKey(hWndChild);
    }
}

// Brings the tabs in line with the client's children, walked in z-order. Framework children give
// their text and icon through their own getters; other children give them through window text,
// WM_GETICON and then the class icon. A visible child without a tab gets one, unless it is being
// destroyed. A tab is updated only where its label or icon differs. A hidden child loses its tab.
void CORXMDIClientWnd::UpdateTabs(BOOL bSetActiveTabVisible)
{
    if (m_wndTab.GetSafeHwnd() == NULL || !m_bTabsEnabled)
        return;
    const int nTabsBefore = m_wndTab.GetTabsNum();
    ReleaseGoneChildren();
    BOOL bChanged = m_wndTab.GetTabsNum() != nTabsBefore;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        CWnd* pPermanent = CWnd::FromHandlePermanent(hChild);
        CORXMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CORXMDIChildWnd, pPermanent);
        CWnd* pWnd = pPermanent != NULL ? pPermanent : WindowOfChild(hChild);

        int iImage = -1;
        if (m_bShowIcons)
        {
            HICON hIcon = NULL;
            if (pChild != NULL)
                hIcon = pChild->GetFrameIcon();
            else
            {
                hIcon = (HICON)::SendMessage(hChild, WM_GETICON, ICON_SMALL, 0);
                if (hIcon == NULL)
                    hIcon = ClassSmallIcon(hChild);
            }
            if (hIcon != NULL)
                iImage = ImageOfChild(hChild, hIcon);
        }
        CString strLabel;
        if (pChild != NULL)
            strLabel = pChild->GetFrameText();
        else
            pWnd->GetWindowText(strLabel);

        const BOOL bVisible = (::GetWindowLong(hChild, GWL_STYLE) & WS_VISIBLE) != 0;
        int iTab = m_wndTab.GetTabByWindow(hChild);
        if (iTab < 0)
        {
            if (bVisible && (pChild == NULL || !pChild->m_bToBeDestroyed))
            {
                m_wndTab.AddTab(pWnd, strLabel, iImage);
                // Each new tab is made active as it is added, so the last child added in this pass
                // ends up active.
                m_wndTab.SetActiveTab(m_wndTab.GetTabsNum() - 1);
                bChanged = TRUE;
            }
        }
        else if (bVisible)
        {
            CString strOld;
            m_wndTab.GetTabLabel(iTab, strOld);
            if (strOld != strLabel)
            {
                m_wndTab.SetTabLabel(iTab, strLabel);
                bChanged = TRUE;
            }
            if (m_wndTab.GetTabIcon(iTab) != iImage)
            {
                m_wndTab.SetTabIcon(iTab, iImage);
                bChanged = TRUE;
            }
        }
        else
        {
            m_wndTab.RemoveTab(iTab);
            bChanged = TRUE;
        }
    }
    // Layout is recalculated only on a change, because the strip's height may have changed.
    if (bChanged)
    {
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
        if (pFrame != NULL)
            pFrame->RecalcLayout();
    }
    if (bSetActiveTabVisible && m_wndTab.GetActiveTab() >= 0)
        m_wndTab.EnsureTabVisible(m_wndTab.GetActiveTab());
}

// The frame may paint the client's background itself; if it does not, the default erase runs.
BOOL CORXMDIClientWnd::OnEraseBkgnd(CDC* pDC)
{
    CORXMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != NULL && pFrame->OnEraseMDIClientBackground(pDC))
        return TRUE;
    return (BOOL)Default();
}

// When the frame's menu bar takes the menu, the client still gets the window menu (lParam) so it
// keeps listing children there. Its frame menu parameter is 0, which leaves the frame's menu
// unchanged. Otherwise the message is handled in full.
LRESULT CORXMDIClientWnd::OnSetMenu(WPARAM wParam, LPARAM lParam)
{
    CORXMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL && !pFrame->OnSetMenu((HMENU)wParam))
        return Default();
    return DefWindowProc(WM_MDISETMENU, 0, lParam);
}

// After the default refresh, the Window popup is looked up again in the menu bar's menu, so
// AddWindowList reads the current child list.
LRESULT CORXMDIClientWnd::OnRefreshMenu(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    CORXMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != NULL && pFrame->m_Impl.GetMenuBar() != NULL)
        pFrame->m_hmenuWindow = pFrame->GetWindowMenuPopup(pFrame->m_Impl.GetMenuBar()->GetMenu());
    return lResult;
}

// The child is marked before destruction so that a tab update during teardown does not add it
// again. Its tab, image slot and wrapper go before the default handler destroys it.
LRESULT CORXMDIClientWnd::OnMDIDestroy(WPARAM wParam, LPARAM)
{
    HWND hChild = (HWND)wParam;
    const int nHeightBefore = m_wndTab.GetSafeHwnd() != NULL ? m_wndTab.GetTabsHeightInUse() : 0;
    if (m_wndTab.GetSafeHwnd() != NULL)
    {
        CORXMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CORXMDIChildWnd, CWnd::FromHandlePermanent(hChild));
        if (pChild != NULL)
            pChild->m_bToBeDestroyed = TRUE;
        int iTab = m_wndTab.GetTabByWindow(hChild);
        if (iTab >= 0)
            m_wndTab.RemoveTab(iTab);
    }
    ForgetChild(hChild);
    ReleaseWindowOfChild(hChild);
    LRESULT lResult = Default();
    const int nHeightAfter = m_wndTab.GetSafeHwnd() != NULL ? m_wndTab.GetTabsHeightInUse() : 0;
    // A strip hidden with a single tab or none gives its height back to the frame.
    if (m_bTabsEnabled && nHeightBefore != nHeightAfter)
    {
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
        if (pFrame != NULL)
            pFrame->RecalcLayout();
    }
    return lResult;
}

// Handles the posted update; it does not scroll the active tab into view.
LRESULT CORXMDIClientWnd::OnUpdateTabsMsg(WPARAM, LPARAM)
{
    UpdateTabs(FALSE);
    return 0;
}

/////////////////////////////////////////////////////////////////////////////
// CORXMDIFrameWnd

BEGIN_MESSAGE_MAP(CORXMDIFrameWnd, CMDIFrameWnd)
ON_WM_MENUCHAR()
ON_WM_ACTIVATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_WINDOWPOSCHANGED()
ON_REGISTERED_MESSAGE(ORX_WM_TOOLBAR_CREATE, OnToolbarCreateNew)
ON_REGISTERED_MESSAGE(ORX_WM_TOOLBAR_DELETE, OnToolbarDelete)
ON_REGISTERED_MESSAGE(ORXM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
END_MESSAGE_MAP()

CORXMDIFrameWnd::CORXMDIFrameWnd()
    : CORXFrameHooks(this), m_hmenuWindow(NULL), m_Impl(this), m_uiIDResource(0), m_bContextHelp(FALSE),
      m_bDoSubclass(TRUE), m_uiWindowsDlgMenuId(0), m_bShowWindowsDlgAlways(FALSE), m_dwReserved(0)
{
}

CORXMDIFrameWnd::~CORXMDIFrameWnd() {}

// The frame's own hooks interface is offered first; the holder answers the rest.
void* CORXMDIFrameWnd::OfferFrameInterface(const std::type_info& iface)
{
    void* pOwn = ORXOfferOwn<CORXFrameHooks>(this, iface);
    return pOwn != NULL ? pOwn : CORXFrameImplHolder::OfferFrameInterface(iface);
}

// uiCmd 0 turns the Windows dialog off, since every later test checks for a nonzero ID. NULL text
// becomes empty.
void CORXMDIFrameWnd::EnableWindowsDialog(UINT uiCmd, LPCTSTR lpszText, BOOL bAlways)
{
    m_uiWindowsDlgMenuId = uiCmd;
    m_strWindowsDlgMenuText = lpszText != NULL ? lpszText : _T("");
    m_bShowWindowsDlgAlways = bAlways;
}

void CORXMDIFrameWnd::ShowWindowsDialog()
{
    CORXWindowsDlg dlg(this);
    dlg.DoModal();
}

// With pHandlerInfo set, MFC only asks whether a handler exists, so the dialog opens only on a
// real command. The command is always enabled.
BOOL CORXMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_uiWindowsDlgMenuId != 0 && nID == m_uiWindowsDlgMenuId)
    {
        if (nCode == (int)CN_COMMAND)
        {
            if (pHandlerInfo == NULL)
                ShowWindowsDialog();
            return TRUE;
        }
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL)
        {
            ((CCmdUI*)pExtra)->Enable(TRUE);
            return TRUE;
        }
    }
    return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Caches the Window popup for AddWindowList and OnRefreshMenu.
HMENU CORXMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    m_hmenuWindow = CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
    return m_hmenuWindow;
}

// TRUE while an OLE item is in-place active with its own window. The menu bar is then left alone.
BOOL CORXMDIFrameWnd::HasUIActiveItem()
{
    COleClientItem* pItem = GetInPlaceActiveItem();
    return pItem != NULL && pItem->GetInPlaceWindow() != NULL;
}

// FALSE hands the message back to the client's default handling. The Win32 menu is removed so that
// only the menu bar shows it. A NULL menu means the bar's default menu.
BOOL CORXMDIFrameWnd::OnSetMenu(HMENU hMenu)
{
    if (HasUIActiveItem())
        return FALSE;
    CORXMenuBar* pMenuBar = m_Impl.GetMenuBar();
    if (pMenuBar == NULL || pMenuBar->GetSafeHwnd() == NULL)
        return FALSE;
    ::SetMenu(m_hWnd, NULL);
    HMENU hNew = hMenu != NULL ? hMenu : pMenuBar->GetDefaultMenu();
    if (hNew != NULL)
        pMenuBar->CreateFromMenu(hNew, hNew == pMenuBar->GetDefaultMenu());
    return TRUE;
}

COleClientItem* CORXMDIFrameWnd::GetInPlaceActiveItem()
{
    // Each step may be missing: no active child, a child without a view, a view without a
    // document or with one that holds no items.
    CFrameWnd* pActiveFrame = GetActiveFrame();
    if (pActiveFrame == NULL || pActiveFrame->GetSafeHwnd() == NULL)
        return NULL;
    CView* pView = pActiveFrame->GetActiveView();
    if (pView == NULL || pView->GetSafeHwnd() == NULL)
        return NULL;
    COleDocument* pDoc = DYNAMIC_DOWNCAST(COleDocument, pView->GetDocument());
    if (pDoc == NULL)
        return NULL;
    return pDoc->GetInPlaceActiveItem(pView);
}

// The shared active menu is cleared only if it is this menu, so a menu that has already been
// replaced does not clear its successor.
void CORXMDIFrameWnd::OnClosePopupMenu(CORXPopupMenu* pMenu)
{
    if (pMenu != NULL && CORXPopupMenu::GetActiveMenu() == pMenu)
        CORXPopupMenu::SetActiveMenu(NULL);
}

// A frame that is not a CORXMDIFrameWnd always agrees to show the menu.
BOOL CORXMDIFrameWnd::AskFrame(CFrameWnd* pFrame, CORXPopupMenu* pMenu)
{
    CORXMDIFrameWnd* pThis = DYNAMIC_DOWNCAST(CORXMDIFrameWnd, pFrame);
    return pThis == NULL || pThis->OnShowPopupMenu(pMenu);
}

void CORXMDIFrameWnd::AddWindowList(CORXPopupMenu* pMenu)
{
    HMENU hPopup = pMenu->GetHMenu();
    // The window list goes only into the popup that holds a Window command. Nothing is added in
    // customize mode or when no valid Window popup is cached.
    if (CORXToolBar::IsCustomizeMode() || m_hmenuWindow == NULL || !::IsMenu(m_hmenuWindow) || hPopup == NULL)
        return;
    BOOL bWindowMenu = FALSE;
    for (int i = 0; i < ::GetMenuItemCount(hPopup) && !bWindowMenu; i++)
    {
        UINT nID = ::GetMenuItemID(hPopup, i);
        bWindowMenu = nID >= kWindowCmdFirst && nID <= kWindowCmdLast;
    }
    if (!bWindowMenu)
        return;
    CORXPopupMenuBar* pBar = pMenu->GetMenuBar();
    BOOL bFirst = TRUE;
    BOOL bMoreWindows = FALSE;
    // Copies the child entries the MDI client appended to the Window popup (IDs from
    // AFX_IDM_FIRST_MDICHILD, skipping separators and submenus), keeping the check on the active
    // child. The "more windows" entry is dropped when the dialog replaces it. The menu is
    // refreshed and a separator is added only once there is a first entry.
    for (int i = 0; i < ::GetMenuItemCount(m_hmenuWindow); i++)
    {
        UINT nID = ::GetMenuItemID(m_hmenuWindow, i);
        if (nID < AFX_IDM_FIRST_MDICHILD || nID == (UINT)-1)
            continue;
        if (m_uiWindowsDlgMenuId != 0 && nID == kMoreWindowsId)
        {
            bMoreWindows = TRUE;
            continue;
        }
        if (bFirst)
        {
            ::SendMessage(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
            pBar->InsertSeparator();
            bFirst = FALSE;
        }
        TCHAR szText[256] = {0};
        ::GetMenuString(m_hmenuWindow, i, szText, 255, MF_BYPOSITION);
        // The text is cut at 255 characters so the buffer keeps its terminator.
        CORXToolbarButton* pButton = new CORXToolbarButton(nID, -1, szText);
        if (::GetMenuState(m_hmenuWindow, i, MF_BYPOSITION) & MF_CHECKED)
            pButton->SetStyle(pButton->m_nStyle | TBBS_CHECKED);
        // The bar takes ownership only when the insert succeeds; otherwise the button is freed
        // here.
        if (pBar->InsertButton(pButton) < 0)
            delete pButton;
    }
    // The dialog command goes last: where the system offered "more windows", or on every Window
    // menu when bAlways was set.
    if (m_uiWindowsDlgMenuId != 0 && (bMoreWindows || m_bShowWindowsDlgAlways))
    {
        CORXToolbarButton* pButton = new CORXToolbarButton(m_uiWindowsDlgMenuId, -1, m_strWindowsDlgMenuText);
        if (pBar->InsertButton(pButton) < 0)
            delete pButton;
    }
}

// The frame's helper can veto the menu.
BOOL CORXMDIFrameWnd::ShowPopupMenu(CFrameWnd* pFrame, CORXPopupMenu* pMenu)
{
    CORXMDIFrameWnd* pThis = DYNAMIC_DOWNCAST(CORXMDIFrameWnd, pFrame);
    if (pThis != NULL && !pThis->m_Impl.OnShowPopupMenu(pMenu))
        return FALSE;
    // A menu shown again has its window list already.
    if (pThis != NULL && pMenu != NULL && !pMenu->IsShown())
        pThis->AddWindowList(pMenu);
    // The helper has agreed already; the usual answer follows.
    return CORXFrameRouting::ShowPopupMenu(NULL, pMenu, AskFrame, pFrame);
}

// The shared routing either takes or drops the message, or lets the base class see it.
BOOL CORXMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    int nRoute = CORXFrameRouting::PreTranslate(this, m_Impl, pMsg, FALSE);
    if (nRoute != CORXFrameRouting::routeContinue)
        return nRoute == CORXFrameRouting::routeTaken;
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

// Any saved window placement is applied to cs before the window exists.
BOOL CORXMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_Impl.RestorePosition(cs);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

// The resource ID is recorded first. The helper's load step runs only after the frame loaded
// successfully.
BOOL CORXMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                CCreateContext* pContext)
{
    m_uiIDResource = nIDResource;
    if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    m_Impl.OnLoadFrame();
    return TRUE;
}

// In context-help mode, a request with no data is routed to context help instead of the help file.
BOOL CORXMDIFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (dwData == 0 && m_bContextHelp)
    {
        OnContextHelp();
        return TRUE;
    }
    return CMDIFrameWnd::WinHelp(dwData, nCmd);
}

void CORXMDIFrameWnd::OnContextHelp()
{
    CORXFrameRouting::OnContextHelp(this, m_bContextHelp);
}

BOOL CORXMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    int nRoute = CORXFrameRouting::OnCommand(m_Impl, wParam);
    if (nRoute != CORXFrameRouting::routeContinue)
        return nRoute == CORXFrameRouting::routeTaken;
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

// After the base sets the frame menu, the Win32 menu is removed again, unless an OLE item is in
// place.
void CORXMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    if (!HasUIActiveItem())
        CORXFrameRouting::RemoveFrameMenu(this, m_Impl);
}

// Without subclassing, PreSubclassWindow never runs and no tab window is created.
BOOL CORXMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!CMDIFrameWnd::OnCreateClient(lpcs, pContext))
        return FALSE;
    if (m_bDoSubclass && m_hWndMDIClient != NULL)
        m_wndClientArea.SubclassWindow(m_hWndMDIClient);
    return TRUE;
}

// Tabs hide during print preview and return afterwards.
void CORXMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (m_wndClientArea.AreMDITabs() && m_wndClientArea.m_wndTab.GetSafeHwnd() != NULL)
        m_wndClientArea.m_wndTab.ShowWindow(bPreview ? SW_HIDE : SW_SHOWNOACTIVATE);
    CMDIFrameWnd::OnSetPreviewMode(bPreview, pState);
}

LRESULT CORXMDIFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    LRESULT lResult = 0;
    if (CORXFrameRouting::OnMenuChar(m_Impl, nChar, lResult))
        return lResult;
    return CMDIFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CORXMDIFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    CORXFrameRouting::OnActivate(this, m_Impl, nState);
}

// The helper handles the close first, while the frame still exists.
void CORXMDIFrameWnd::OnClose()
{
    m_Impl.OnCloseFrame();
    CMDIFrameWnd::OnClose();
}

// Only a table this frame built is destroyed; the handle and flag are cleared either way.
void CORXMDIFrameWnd::OnDestroy()
{
    if (m_hAccelTable != NULL)
    {
        if (m_bAccelTableBuilt)
            ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = NULL;
        m_bAccelTableBuilt = FALSE;
    }
    CMDIFrameWnd::OnDestroy();
}

// While the active child is maximized, the menu bar shows it in maximize mode.
void CORXMDIFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CMDIFrameWnd::OnWindowPosChanged(lpwndpos);
    CORXMenuBar* pMenuBar = m_Impl.GetMenuBar();
    if (pMenuBar == NULL || pMenuBar->GetSafeHwnd() == NULL)
        return;
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pChild = MDIGetActive(&bMaximized);
    if (pChild != NULL && bMaximized)
        pMenuBar->SetMaximizeMode(TRUE, pChild);
    else
        pMenuBar->SetMaximizeMode(FALSE);
}

// Replies with the new bar's pointer, or 0, to the page's CreateToolbar.
LRESULT CORXMDIFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    return (LRESULT)m_Impl.CreateNewToolBar((LPCTSTR)lParam);
}

// A nonzero reply tells the page that the bar was deleted.
LRESULT CORXMDIFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam)
{
    return m_Impl.DeleteToolBar((CORXToolBar*)lParam);
}

LRESULT CORXMDIFrameWnd::OnChangeActiveTab(WPARAM wParam, LPARAM lParam)
{
    if (m_wndClientArea.GetSafeHwnd() != NULL)
        m_wndClientArea.SendMessage(ORXM_ONCHANGE_ACTIVE_TAB, wParam, lParam);
    return 0;
}

/////////////////////////////////////////////////////////////////////////////
// CORXMDIChildWnd

BEGIN_MESSAGE_MAP(CORXMDIChildWnd, CMDIChildWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_SETICON, OnSetIcon)
END_MESSAGE_MAP()

CORXMDIChildWnd::CORXMDIChildWnd() : m_pMDIFrame(NULL), m_bToBeDestroyed(FALSE) {}

CORXMDIChildWnd::~CORXMDIChildWnd() {}

// m_pMDIFrame stays NULL under any other kind of frame, and every tab update from this child is
// then skipped.
int CORXMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pMDIFrame = DYNAMIC_DOWNCAST(CORXMDIFrameWnd, GetMDIFrame());
    return 0;
}

BOOL CORXMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // Keys go to an open framework menu, not to this child's accelerators.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_pMDIFrame != NULL)
    {
        CORXPopupMenu* pMenu = CORXPopupMenu::GetActiveMenu();
        // Only a menu whose window still exists takes the keys.
        if (pMenu != NULL && ::IsWindow(pMenu->GetSafeHwnd()))
            return FALSE;
    }
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}

// A title change may rename this child's tab.
void CORXMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    if (m_pMDIFrame != NULL)
        m_pMDIFrame->m_wndClientArea.UpdateTabs(FALSE);
}

// Empty before the window exists.
CString CORXMDIChildWnd::GetFrameText() const
{
    CString strText;
    if (m_hWnd != NULL)
        GetWindowText(strText);
    return strText;
}

// Falls back to the class's small icon, the same way the client does for other children.
HICON CORXMDIChildWnd::GetFrameIcon() const
{
    if (m_hWnd == NULL)
        return NULL;
    HICON hIcon = (HICON)::SendMessage(m_hWnd, WM_GETICON, ICON_SMALL, 0);
    return hIcon != NULL ? hIcon : ClassSmallIcon(m_hWnd);
}

// The tab of the child being activated becomes the active tab.
void CORXMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (bActivate && m_pMDIFrame != NULL)
        m_pMDIFrame->m_wndClientArea.ActivateTabOf(pActivateWnd != NULL ? pActivateWnd->GetSafeHwnd() : NULL);
}

// The default runs first so that the new text can be read; the active tab is then scrolled into
// view.
LRESULT CORXMDIChildWnd::OnSetText(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    if (m_pMDIFrame != NULL)
        m_pMDIFrame->m_wndClientArea.UpdateTabs(TRUE);
    return lResult;
}

// The icon is stored before the tabs reread it.
LRESULT CORXMDIChildWnd::OnSetIcon(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    if (m_pMDIFrame != NULL)
        m_pMDIFrame->m_wndClientArea.UpdateTabs(FALSE);
    return lResult;
}
