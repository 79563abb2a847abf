// Menu buttons: the sub-menu as buttons, its conversion to and from menu handles, opening the
// pop-up menu in the right place, and drawing as a tool-bar button or as a menu item.
#include "ORXToolbarMenuButton.h"

#include "ORXCmdUsage.h"
#include "ORXCommandManager.h"
#include "ORXDrawHelper.h"
#include "ORXExtrasHooks.h"
#include "ORXServices.h"
#include "ORXGlobalData.h"
#include "ORXMenuBar.h"
#include "ORXPopupMenu.h"
#include "ORXPopupMenuBar.h"
#include "ORXTearOffManager.h"
#include "ORXToolBar.h"
#include "ORXToolbarImageList.h"
#include "ORXVisualManager.h"
#include "ORXWorkspaceBase.h"

#include <algorithm>

// Registers the button for MFC serialisation with schema 1. VERSIONABLE_SCHEMA lets an archive
// written with another schema number still load; the schema is then readable from the archive.
IMPLEMENT_SERIAL(CORXToolbarMenuButton, CORXToolbarButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(CORXShowAllButton, CORXToolbarMenuButton)

namespace
{
// A single static instance registers itself as the menu-button service when the module starts and
// unregisters when it ends. Code that knows only the CORXMenuButtonMaker interface can then create
// CORXToolbarMenuButton objects.
class CMenuButtonMaker : public CORXMenuButtonMaker
{
public:
    CMenuButtonMaker() { CORXServices::Register<CORXMenuButtonMaker>(this); }
    ~CMenuButtonMaker() { CORXServices::Unregister<CORXMenuButtonMaker>(this); }
    // Returns a new heap object; the caller owns it and must delete it.
    virtual CORXToolbarButton* CreateMenuButton() { return new CORXToolbarMenuButton; }
} s_menuButtonMaker;

const int kArrowGlyph = 9;          // the menu arrow glyph is 9 x 9
const UINT kIdsMoreButtons = 16026; // the chevron's default text
const UINT kIdsExpandMenu = 16025;  // the show-all item's tip

// A command ID in the half-open range [0xF000, 0xF1F0) counts as a system command. Such items get
// no shortcut text in OnCalculateSize, and DrawMenuItem may give them a window glyph (minimise,
// restore, close, maximise).
BOOL IsSystemCommand(UINT uiCmd)
{
    return uiCmd >= 0xF000 && uiCmd < 0xF1F0;
}

// A user tool's icon as a disabled item shows it: drawn apart on a key colour, greyed there as
// disabled true-colour images are, and copied without the key onto the item.
BOOL DrawDisabledToolIcon(CORXUserToolsLink* pTools, UINT uiCmd, CDC* pDC, const CRect& rect)
{
    // The key colour is the background that TransparentBlt leaves out. Any icon pixel of exactly
    // this colour is left out as well.
    const COLORREF clrKey = RGB(255, 0, 255);
    const int cx = rect.Width();
    const int cy = rect.Height();
    // An empty or inverted rectangle reports failure. DrawMenuItem then tries its other image
    // sources.
    if (cx <= 0 || cy <= 0)
        return FALSE;
    CDC dcMem;
    CBitmap bmp;
    if (!dcMem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, cx, cy))
        return FALSE;
    // The old bitmap is selected back before dcMem and bmp go out of scope, so the bitmap is never
    // destroyed while it is still selected into the memory DC.
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    const CRect rectMem(0, 0, cx, cy);
    dcMem.FillSolidRect(rectMem, clrKey);
    // If the tool has no icon, nothing is greyed or copied, and FALSE goes back to the caller.
    BOOL bDrawn = pTools->DrawToolIcon(uiCmd, &dcMem, rectMem);
    if (bDrawn)
    {
        CORXDrawHelper(&dcMem).GrayRect(rectMem, -1, clrKey);
        // Copies every pixel except those in the key colour. A zero result (failure) becomes the
        // function's result.
        bDrawn = ::TransparentBlt(pDC->GetSafeHdc(), rect.left, rect.top, cx, cy, dcMem.GetSafeHdc(), 0, 0,
                                  cx, cy, clrKey);
    }
    dcMem.SelectObject(pOld);
    return bDrawn;
}
} // namespace

// The item starts with no sub-items, no parent and no open menu. m_bHorzMenu stays TRUE until
// OnCalculateSize records the bar's direction.
CORXToolbarMenuButton::CORXToolbarMenuButton()
    : m_bDrawDownArrow(FALSE), m_bMenuMode(FALSE), m_pPopupMenu(NULL), m_pWndParent(NULL), m_bDefault(FALSE),
      m_bClickedOnMenu(FALSE), m_bHorzMenu(TRUE), m_bToBeClosed(FALSE), m_bMenuOnly(FALSE),
      m_uiTearOffBarID(0), m_bIsRadio(FALSE), m_pWndMessage(NULL), m_bOpenToRight(FALSE)
{
}

// Builds the sub-items from hMenu. A NULL or invalid handle leaves the item with an empty list.
CORXToolbarMenuButton::CORXToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                             BOOL bUserButton)
    : CORXToolbarButton(uiID, iImage, lpszText, bUserButton), m_bDrawDownArrow(FALSE), m_bMenuMode(FALSE),
      m_pPopupMenu(NULL), m_pWndParent(NULL), m_bDefault(FALSE), m_bClickedOnMenu(FALSE), m_bHorzMenu(TRUE),
      m_bToBeClosed(FALSE), m_bMenuOnly(FALSE), m_uiTearOffBarID(0), m_bIsRadio(FALSE), m_pWndMessage(NULL),
      m_bOpenToRight(FALSE)
{
    CreateFromMenu(hMenu);
}

// Makes the menu item that stands for a tool-bar button, with the given text. The caller owns the
// result.
CORXToolbarMenuButton* CORXToolbarMenuButton::CreateItemFor(const CORXToolbarButton& button, LPCTSTR lpszText,
                                                            BOOL bLockedBar)
{
    // The command manager takes an item's image as its command's for every button of the command
    // made later; an index into another list would give them all another command's picture.
    if (bLockedBar || button.IsLocked())
        return new CORXToolbarMenuButton(button.m_nID, NULL, -1, lpszText, button.m_bUserButton);
    // On an unlocked bar the item keeps the button's image index, so it shows the same picture
    // from the shared images.
    return new CORXToolbarMenuButton(button.m_nID, NULL, button.GetImage(), lpszText, button.m_bUserButton);
}

// The open pop-up menu's back pointer is cleared first, so a menu that outlives this button never
// reaches into a deleted object. The owned sub-items are then deleted, and the tear-off bar ID is
// handed back to the manager.
CORXToolbarMenuButton::~CORXToolbarMenuButton()
{
    if (m_pPopupMenu != NULL)
        m_pPopupMenu->m_pParentBtn = NULL;
    RemoveAllItems();
    CORXTearOffManager* pTearOffs = ORXTearOffManager();
    if (m_uiTearOffBarID != 0 && pTearOffs != NULL)
        pTearOffs->SetInUse(m_uiTearOffBarID, FALSE);
}

// The list owns its items: each one is taken off the head and deleted until the list is empty.
void CORXToolbarMenuButton::RemoveAllItems()
{
    while (!m_listCommands.IsEmpty())
        delete (CORXToolbarButton*)m_listCommands.RemoveHead();
}

/////////////////////////////////////////////////////////////////////////////
// Menu handles

void CORXToolbarMenuButton::CreateFromMenu(HMENU hMenu)
{
    // Clears the old items first, so rebuilding never mixes old and new entries. An invalid handle
    // leaves the list empty.
    RemoveAllItems();
    if (hMenu == NULL || !::IsMenu(hMenu))
        return;
    // With FALSE, the default item comes back as a command ID, not a position; GMDI_USEDISABLED
    // includes disabled items. The call returns -1 when the menu has no default.
    UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        // The text is read by position into a 256-character buffer, so longer texts are cut short.
        // The buffer starts zeroed, so a failed read gives an empty label.
        char szText[256] = {};
        ::GetMenuStringA(hMenu, i, szText, sizeof(szText), MF_BYPOSITION);
        CString strText = szText;
        UINT uiID = ::GetMenuItemID(hMenu, i);
        UINT uiState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        CORXToolbarMenuButton* pItem = new CORXToolbarMenuButton;
        // GetMenuItemID gives -1 for an item that opens a sub-menu. Such an item becomes a -1 item
        // whose children are built by recursion, one level per menu level. Parse turns the text
        // into a tear-off bar ID, or 0 when there is none.
        if (uiID == (UINT)-1)
        {
            CORXTearOffManager* pTearOffs = ORXTearOffManager();
            UINT uiTearOff = pTearOffs != NULL ? pTearOffs->Parse(strText) : 0;
            pItem->m_nID = (UINT)-1;
            pItem->m_strText = strText;
            pItem->SetTearOff(uiTearOff);
            pItem->CreateFromMenu(::GetSubMenu(hMenu, i));
        }
        else
        {
            // A command item, or a separator when the ID is 0. Only a non-zero ID equal to the
            // menu's default is marked as default, so separators never become the default.
            pItem->m_nID = uiID;
            pItem->m_strText = strText;
            if (uiID != 0 && uiID == uiDefault)
                pItem->m_bDefault = TRUE;
        }
        // MF_MENUBREAK becomes TBBS_BREAK. CreateMenu turns it back into MF_MENUBREAK, so the
        // column break survives a round trip.
        if (uiState & MF_MENUBREAK)
            pItem->m_nStyle |= TBBS_BREAK;
        // The image and label flags as loading the item would set them: a menu saved as it was
        // built comes back with the same bytes.
        pItem->SetImage(-1);
        m_listCommands.AddTail(pItem);
    }
}

// Builds a new pop-up HMENU from the items, and the caller owns it. A plain command button with no
// items, and not menu-only, gets NULL. An item with ID 0 or -1, or a menu-only item, always gets a
// menu, even an empty one.
HMENU CORXToolbarMenuButton::CreateMenu() const
{
    if (m_listCommands.IsEmpty() && m_nID != 0 && m_nID != (UINT)-1 && !m_bMenuOnly)
        return NULL;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == NULL)
        return NULL;
    // -1 means no default item has been seen yet.
    UINT uiDefault = (UINT)-1;
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pItem = (CORXToolbarButton*)m_listCommands.GetNext(pos);
        if (pItem == NULL)
            continue;
        CORXToolbarMenuButton* pMenuItem = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, pItem);
        UINT uiFlags = (pItem->m_nStyle & TBBS_BREAK) ? MF_MENUBREAK : 0;
        BOOL bOk;
        // Both ID 0 and the separator style produce a separator.
        if (pItem->m_nID == 0 || (pItem->m_nStyle & TBBS_SEPARATOR))
            bOk = ::AppendMenuA(hMenu, MF_SEPARATOR | uiFlags, 0, NULL);
        else if (pMenuItem != NULL && pMenuItem->m_nID == (UINT)-1)
        {
            // A tear-off sub-menu is marked in the handle with MF_MENUBARBREAK.
            if (pMenuItem->IsTearOffMenu())
                uiFlags |= MF_MENUBARBREAK;
            // The recursion builds the nested handle. If it fails, bOk becomes FALSE and the whole
            // menu is given up.
            HMENU hSub = pMenuItem->CreateMenu();
            CString strText = pMenuItem->m_strText;
            if (pMenuItem->m_uiTearOffBarID != 0 && ORXTearOffManager() != NULL)
                CORXTearOffManager::Build(pMenuItem->m_uiTearOffBarID, strText);
            bOk = hSub != NULL && ::AppendMenuA(hMenu, MF_POPUP | uiFlags, (UINT_PTR)hSub, strText);
            // A sub-menu that was never attached still belongs to this code, so it is destroyed
            // here. Once appended, it belongs to the parent and is destroyed with it.
            if (!bOk && hSub != NULL)
                ::DestroyMenu(hSub);
        }
        else
        {
            bOk = ::AppendMenuA(hMenu, MF_STRING | uiFlags, pItem->m_nID, pItem->m_strText);
            // If several items are marked as default, the last one wins.
            if (pMenuItem != NULL && pMenuItem->m_bDefault)
                uiDefault = pItem->m_nID;
        }
        // Any failed append discards the whole menu, so a caller never receives a half-built menu.
        if (!bOk)
        {
            ::DestroyMenu(hMenu);
            return NULL;
        }
    }
    if (uiDefault != (UINT)-1)
        ::SetMenuDefaultItem(hMenu, uiDefault, FALSE);
    return hMenu;
}

// A virtual factory. CCustomizeButton overrides it and fills the menu with its own items before it
// opens.
CORXPopupMenu* CORXToolbarMenuButton::CreatePopupMenu()
{
    return new CORXPopupMenu;
}

// Keeps the manager's in-use marks right: the old ID is released and the new one claimed. Setting
// the same ID again does nothing, so an ID is never claimed twice. Without a manager only the
// field changes.
void CORXToolbarMenuButton::SetTearOff(UINT uiBarID)
{
    if (m_uiTearOffBarID == uiBarID)
        return;
    CORXTearOffManager* pTearOffs = ORXTearOffManager();
    if (pTearOffs != NULL)
    {
        if (m_uiTearOffBarID != 0)
            pTearOffs->SetInUse(m_uiTearOffBarID, FALSE);
        if (uiBarID != 0)
            pTearOffs->SetInUse(uiBarID, TRUE);
    }
    m_uiTearOffBarID = uiBarID;
}

/////////////////////////////////////////////////////////////////////////////
// Opening

BOOL CORXToolbarMenuButton::OpenPopupMenu(CWnd* pWnd)
{
    // A menu that is already open is not opened a second time, and the call reports failure.
    if (m_pPopupMenu != NULL)
        return FALSE;
    if (pWnd == NULL)
        pWnd = m_pWndParent;
    if (pWnd == NULL)
        return FALSE;
    // hMenu may be NULL here only when the button allows an empty menu.
    HMENU hMenu = CreateMenu();
    if (hMenu == NULL && !IsEmptyMenuAllowed())
        return FALSE;
    m_pPopupMenu = CreatePopupMenu();
    if (m_pPopupMenu == NULL)
    {
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    // A pop-up menu that its factory has already filled (as CCustomizeButton's is) keeps its own
    // items. The handle is then destroyed, and Create receives NULL.
    if (m_pPopupMenu->GetMenuItemCount() > 0 && hMenu != NULL)
    {
        ::DestroyMenu(hMenu);
        hMenu = NULL;
    }

    // m_rect is in the client coordinates of the parent window.
    CRect rect = m_rect;
    CPoint point;
    int nDrop;
    CORXPopupMenuBar* pParentMenuBar = DYNAMIC_DOWNCAST(CORXPopupMenuBar, m_pWndParent);
    // Inside a pop-up menu, the sub-menu opens beside the whole parent menu: to the left in
    // right-to-left layout, otherwise to the right, one pixel past the edge. For a parent menu
    // whose screen right edge is 300, x becomes 301.
    if (pParentMenuBar != NULL)
    {
        CRect rectBar;
        pParentMenuBar->GetWindowRect(rectBar);
        if (pParentMenuBar->GetExStyle() & WS_EX_LAYOUTRTL)
        {
            point = CPoint(rectBar.left - 1, 0);
            nDrop = CORXPopupMenu::DROP_DIRECTION_LEFT;
        }
        else
        {
            point = CPoint(rectBar.right + 1, 0);
            nDrop = CORXPopupMenu::DROP_DIRECTION_RIGHT;
        }
        // Only y needs converting, from the item's top minus 2 in bar client coordinates. x is
        // already a screen value from GetWindowRect.
        CPoint ptTop(0, rect.top - 2);
        pParentMenuBar->ClientToScreen(&ptTop);
        point.y = ptTop.y;
    }
    else
    {
        CControlBar* pBar = DYNAMIC_DOWNCAST(CControlBar, m_pWndParent);
        // A menu bar that is aligned neither top nor bottom (docked at a side) opens its menus to
        // the right of the button.
        BOOL bSideMenuBar = pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CORXMenuBar)) &&
                            !(pBar->GetBarStyle() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM));
        if (bSideMenuBar)
        {
            point = CPoint(rect.right, rect.top);
            nDrop = CORXPopupMenu::DROP_DIRECTION_RIGHT;
        }
        else
        {
            // Other bars drop the menu below the button. m_bOpenToRight anchors it at the button's
            // top-right corner. A right-aligned menu lines up with the right edge, less 2 pixels;
            // otherwise it lines up with the left edge.
            nDrop = CORXPopupMenu::DROP_DIRECTION_BOTTOM;
            if (m_bOpenToRight)
                point = CPoint(rect.right - 2, rect.top);
            else if (m_pPopupMenu->IsRightAlign())
                point = CPoint(rect.right - 2, rect.bottom - 1);
            else
                point = CPoint(rect.left, rect.bottom - 1);
        }
        pWnd->ClientToScreen(&point);
    }

    // The menu learns its button and drop direction before Create, so it has both while its window
    // is being made.
    m_pPopupMenu->SetParentButton(this, nDrop);
    CORXPopupMenu* pMenu = m_pPopupMenu;
    if (!pMenu->Create(pWnd, point.x, point.y, hMenu, FALSE, FALSE))
    {
        // A failed creation leaves the object to us.
        if (m_pPopupMenu == pMenu)
            m_pPopupMenu = NULL;
        // The button is detached before the delete, so the failed menu cannot reach back into this
        // button while it is destroyed.
        pMenu->SetParentButton(NULL, pMenu->GetDropDirection());
        delete pMenu;
        return FALSE;
    }
    // The window that receives commands is the button's own message window if set. Otherwise it is
    // taken from the parent pop-up menu, so nested sub-menus send their commands to the same
    // window.
    if (m_pWndMessage != NULL)
        m_pPopupMenu->SetMessageWnd(m_pWndMessage);
    else
    {
        CORXPopupMenu* pParentMenu = DYNAMIC_DOWNCAST(CORXPopupMenu, pWnd->GetParent());
        if (pParentMenu != NULL && pParentMenu->GetMessageWnd() != NULL)
            m_pPopupMenu->SetMessageWnd(pParentMenu->GetMessageWnd());
    }
    return TRUE;
}

// The arrow's extent is 9 - 1 = 8 pixels with small icons and 18 - 1 = 17 with large icons.
int CORXToolbarMenuButton::GetArrowExtent() const
{
    return kArrowGlyph * (CORXToolBar::IsLargeIcons() ? 2 : 1) - 1;
}

// Returns FALSE when the click should run the button's command instead of the menu. For a split
// button outside menu mode, only a click in the arrow strip opens the menu. With large icons and
// no extra border, the strip is the last 9 * 2 + 2 = 20 pixels along the bar.
BOOL CORXToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    m_bClickedOnMenu = FALSE;
    BOOL bHasCommand = m_nID != 0 && m_nID != (UINT)-1;
    if (m_bDrawDownArrow && !m_bMenuMode && !bDelay && bHasCommand && pWnd != NULL)
    {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        pWnd->ScreenToClient(&ptCursor);
        CRect rectArrow = m_rect;
        CSize sizeExtra =
            m_bExtraSize ? CORXVisualManager::GetInstance()->GetButtonExtraBorder() : CSize(0, 0);
        int nArrow = kArrowGlyph * (CORXToolBar::IsLargeIcons() ? 2 : 1);
        if (m_bHorz)
            rectArrow.left = rectArrow.right - nArrow - sizeExtra.cx - 2;
        else
            rectArrow.top = rectArrow.bottom - nArrow - sizeExtra.cy - 2;
        if (!rectArrow.PtInRect(ptCursor))
            return FALSE;
        m_bClickedOnMenu = TRUE;
    }
    else if (!m_bDrawDownArrow || !bHasCommand)
        m_bClickedOnMenu = TRUE;

    if (bHasCommand && !m_bClickedOnMenu && !m_bDrawDownArrow && !m_bMenuOnly)
        return FALSE;
    // A command button with no arrow, not menu-only and with no items runs its command instead.
    if (bHasCommand && !m_bDrawDownArrow && !m_bMenuOnly && m_listCommands.IsEmpty())
        return FALSE;

    CORXPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CORXPopupMenuBar, m_pWndParent);
    // A click while the menu is open closes it. Otherwise, inside a pop-up menu a delayed click
    // (hover) only starts the open timer, except in customise mode. Any other click opens the menu
    // at once.
    if (m_pPopupMenu != NULL)
    {
        CORXPopupMenu* pMenu = m_pPopupMenu;
        // The member is cleared before WM_CLOSE, so code running during the close does not see
        // this button as still dropped down.
        m_pPopupMenu = NULL;
        ForgetClosingMenu(pMenu);
        if (pMenu->GetSafeHwnd() != NULL)
            pMenu->SendMessage(WM_CLOSE);
    }
    else if (pMenuBar != NULL && bDelay && !CORXToolBar::IsCustomizeMode())
        pMenuBar->StartPopupMenuTimer(this);
    else
    {
        // On a menu bar the menu takes the place of what was dropped there (a palette).
        CORXMenuBar* pBar = DYNAMIC_DOWNCAST(CORXMenuBar, m_pWndParent);
        CORXToolbarButton* pDropped = pBar != NULL ? pBar->GetDroppedDownButton() : NULL;
        // Another dropped-down button on the menu bar is closed first, so only one menu is open on
        // the bar.
        if (pDropped != NULL && pDropped != this)
            pDropped->OnCancelMode();
        if (!OpenPopupMenu(pWnd))
            return FALSE;
    }
    // Repaints the button in its new open or closed state.
    RedrawInParent();
    return TRUE;
}

// The repainted area grows by the visual manager's menu image margin on every side. RDW_FRAME
// repaints the non-client area too.
void CORXToolbarMenuButton::RedrawInParent()
{
    if (m_pWndParent == NULL || m_pWndParent->GetSafeHwnd() == NULL)
        return;
    CRect rect = m_rect;
    int nMargin = CORXVisualManager::GetInstance()->GetMenuImageMargin();
    rect.InflateRect(nMargin, nMargin);
    m_pWndParent->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_FRAME);
}

// Works out the mode from the new parent. In a pop-up menu bar the button is a text-only menu
// item, with an arrow when it has no command or has items. On a menu bar it is text-only, with an
// arrow for a command that has items or when the bar asks for arrows. A NULL parent keeps the
// flags and only leaves menu mode.
void CORXToolbarMenuButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CORXToolbarButton::OnChangeParentWnd(pWndParent);
    BOOL bHasCommand = m_nID != 0 && m_nID != (UINT)-1;
    if (pWndParent != NULL && pWndParent->IsKindOf(RUNTIME_CLASS(CORXPopupMenuBar)))
    {
        m_bMenuMode = TRUE;
        m_bText = TRUE;
        m_bImage = FALSE;
        m_bDrawDownArrow = !bHasCommand || !m_listCommands.IsEmpty();
    }
    else
    {
        m_bMenuMode = FALSE;
        CORXMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CORXMenuBar, pWndParent);
        if (pMenuBar != NULL)
        {
            m_bText = TRUE;
            m_bImage = FALSE;
            m_bDrawDownArrow = (bHasCommand && !m_listCommands.IsEmpty()) || pMenuBar->m_bMenuButtonArrows;
        }
        else if (pWndParent != NULL)
            m_bDrawDownArrow = !bHasCommand || !m_listCommands.IsEmpty();
    }
    m_pWndParent = pWndParent;
}

void CORXToolbarMenuButton::ForgetClosingMenu(CORXPopupMenu* pMenu)
{
    // In customise mode the menu keeps this item while it closes, so that the items the user
    // arranged in it come up here (it closes no parent then); otherwise it forgets the item.
    if (!CORXToolBar::IsCustomizeMode())
        pMenu->m_pParentBtn = NULL;
}

// Each item of the open menu is cancelled first, so nested sub-menus close from the bottom up
// before this menu gets WM_CLOSE. A menu that is running a command is not closed.
void CORXToolbarMenuButton::OnCancelMode()
{
    if (m_pPopupMenu != NULL && ::IsWindow(m_pPopupMenu->GetSafeHwnd()) && !m_pPopupMenu->InCommand())
    {
        CORXPopupMenuBar* pBar = m_pPopupMenu->GetMenuBar();
        for (int i = 0; i < pBar->GetCount(); i++)
        {
            CORXToolbarButton* pItem = pBar->GetButton(i);
            if (pItem != NULL)
                pItem->OnCancelMode();
        }
        CORXPopupMenu* pMenu = m_pPopupMenu;
        ForgetClosingMenu(pMenu);
        m_pPopupMenu = NULL;
        pMenu->SendMessage(WM_CLOSE);
    }
    // Cleared on every path, including a menu left open for its command or one whose window has
    // gone. Afterwards IsDroppedDown reports FALSE.
    m_pPopupMenu = NULL;
    m_bToBeClosed = FALSE;
    RedrawInParent();
}

// The button counts as dropped down only while the menu object also has a window.
BOOL CORXToolbarMenuButton::IsDroppedDown() const
{
    return m_pPopupMenu != NULL && m_pPopupMenu->GetSafeHwnd() != NULL;
}

CWnd* CORXToolbarMenuButton::GetDroppedMenuWnd() const
{
    return IsDroppedDown() ? m_pPopupMenu : NULL;
}

// Changes the animation type for every pop-up menu, not just this button's. The old type is
// returned so the caller can restore it.
int CORXToolbarMenuButton::SwitchMenuAnimation(int nKind) const
{
    int nOld = CORXPopupMenu::GetAnimationType();
    CORXPopupMenu::SetAnimationType(nKind);
    return nOld;
}

// Resets this button's image and then each sub-item's, down through every nested level.
void CORXToolbarMenuButton::ResetImageToDefault()
{
    CORXToolbarButton::ResetImageToDefault();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != NULL;)
        ((CORXToolbarButton*)m_listCommands.GetNext(pos))->ResetImageToDefault();
}

// Equal when the other object is a menu button with the same ID and the same number of items, and
// each pair of items compares equal in order. Nested levels are compared by recursion.
BOOL CORXToolbarMenuButton::CompareWith(const CObject& other) const
{
    const CORXToolbarMenuButton* pOther = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, (CObject*)&other);
    if (pOther == NULL || pOther->m_nID != m_nID ||
        pOther->m_listCommands.GetCount() != m_listCommands.GetCount())
        return FALSE;
    POSITION posOther = pOther->m_listCommands.GetHeadPosition();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pItem = (CORXToolbarButton*)m_listCommands.GetNext(pos);
        CORXToolbarButton* pOtherItem = (CORXToolbarButton*)pOther->m_listCommands.GetNext(posOther);
        if (!pItem->CompareWith(*pOtherItem))
            return FALSE;
    }
    return TRUE;
}

// A checked item then draws the radio glyph instead of the check mark.
void CORXToolbarMenuButton::SetRadio()
{
    m_bIsRadio = TRUE;
    RedrawInParent();
}

// The arrow strip is the glyph width plus 4 and is drawn only when the row is wider than twice
// that. With a 9-pixel glyph the strip is 13 pixels, so it needs a row wider than 26.
int CORXToolbarMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    int nWidth = CORXToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    CSize sizeGlyph = CORXMenuImages::Size();
    int nArrow = sizeGlyph.cx + 4;
    if (rect.Width() <= 2 * nArrow)
        return nWidth;
    CRect rectArrow(rect.right - nArrow, rect.top, rect.right, rect.bottom);
    // The separator: an etched line before the arrow.
    CPen penDark(PS_SOLID, 1, globalData.clrBtnShadow);
    CPen penLight(PS_SOLID, 1, globalData.clrBtnHilite);
    CPen* pOldPen = pDC->SelectObject(&penDark);
    pDC->MoveTo(rectArrow.left - 2, rect.top + 2);
    pDC->LineTo(rectArrow.left - 2, rect.bottom - 2);
    pDC->SelectObject(&penLight);
    pDC->MoveTo(rectArrow.left - 1, rect.top + 2);
    pDC->LineTo(rectArrow.left - 1, rect.bottom - 2);
    pDC->SelectObject(pOldPen);
    CPoint pt(rectArrow.CenterPoint().x - sizeGlyph.cx / 2, rectArrow.CenterPoint().y - sizeGlyph.cy / 2);
    CORXMenuImages::Draw(pDC, CORXMenuImages::IdArowDown, pt);
    return nWidth;
}

// Closes a dropped-down menu before the button is dragged. The drag is always allowed.
BOOL CORXToolbarMenuButton::OnBeforeDrag() const
{
    if (IsDroppedDown())
        ((CORXToolbarMenuButton*)this)->OnCancelMode();
    return TRUE;
}

// Walks up from the menu the button now sits in to its topmost menu, for at most 64 levels. It
// then closes this button's own menu and, last, the topmost menu, which takes its sub-menus with
// it.
void CORXToolbarMenuButton::OnAfterAltDrag()
{
    // The chain of menus the button was dropped into, from its topmost menu down.
    CORXPopupMenuBar* pItemBar = DYNAMIC_DOWNCAST(CORXPopupMenuBar, m_pWndParent);
    CORXPopupMenu* pMenu = pItemBar != NULL ? pItemBar->GetPopupMenu() : NULL;
    for (int nDepth = 0; pMenu != NULL && pMenu->GetParentPopupMenu() != NULL && nDepth < 64; nDepth++)
        pMenu = pMenu->GetParentPopupMenu();
    OnCancelMode();
    if (pMenu != NULL && ::IsWindow(pMenu->GetSafeHwnd()))
        pMenu->SendMessage(WM_CLOSE);
}

// Makes a deep copy: each sub-item is cloned, and items that fail to clone are skipped. The
// tear-off ID goes through SetTearOff, so the manager's in-use marks stay balanced. The message
// window is copied as a pointer.
void CORXToolbarMenuButton::CopyFrom(const CORXToolbarButton& s)
{
    CORXToolbarButton::CopyFrom(s);
    const CORXToolbarMenuButton* pSrc = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, (CObject*)&s);
    if (pSrc == NULL)
        return;
    m_bDefault = pSrc->m_bDefault;
    m_bMenuOnly = pSrc->m_bMenuOnly;
    m_bIsRadio = pSrc->m_bIsRadio;
    m_pWndMessage = pSrc->m_pWndMessage;
    m_bOpenToRight = pSrc->m_bOpenToRight;
    SetTearOff(pSrc->m_uiTearOffBarID);
    RemoveAllItems();
    for (POSITION pos = pSrc->m_listCommands.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pItem = (CORXToolbarButton*)pSrc->m_listCommands.GetNext(pos);
        CORXToolbarButton* pCopy = pItem->Clone();
        if (pCopy == NULL)
            continue;
        m_listCommands.AddTail(pCopy);
    }
}

void CORXToolbarMenuButton::Serialize(CArchive& ar)
{
    CORXToolbarButton::Serialize(ar);
    // Loading replaces the items, so the old ones are deleted before anything is read.
    if (ar.IsLoading())
        RemoveAllItems();
    // Reading and writing use the same condition for the tear-off ID. An archive written without
    // it reads back as 0 (no tear-off).
    BOOL bTearOffId = CORXWorkspaceBase::GetInstance() != NULL && ORXSavedVersionAtLeast(4, 71);
    if (ar.IsLoading())
    {
        UINT uiTearOff = 0;
        if (bTearOffId)
            ar >> uiTearOff;
        SetTearOff(uiTearOff);
    }
    else if (bTearOffId)
        ar << m_uiTearOffBarID;
    if (ar.IsStoring())
    {
        // The list is written with CObList::Serialize, which stores each item with its class
        // information.
        m_listCommands.Serialize(ar);
        return;
    }
    // The sub-menu is the menu's own: read with the same checks as the bar's list, so that a
    // damaged item anywhere down the menus refuses the whole record.
    CORXToolbarButton::ReadList(ar, m_listCommands);
}

/////////////////////////////////////////////////////////////////////////////
// Size and drawing

SIZE CORXToolbarMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    // The bar's direction is remembered for later drawing.
    m_bHorzMenu = bHorz;
    if (m_bMenuMode && m_nID != 0 && m_nID != (UINT)-1 && !IsSystemCommand(m_nID))
    {
        // The key the command has, as the main frame names it, else the active frame.
        // With a keyboard manager the bound keys are the truth: a key taken off the command leaves
        // its item, whatever the menu resource said.
        CString strKey;
        // Example: "&Open\tCtrl+O" with a found key "Ctrl+Shift+O" becomes "&Open\tCtrl+Shift+O".
        // With no key found and a keyboard-manager frame present, it becomes "&Open".
        BOOL bFound = ORXFindShownCommandKey(m_nID, strKey);
        int iTab = m_strText.Find('\t');
        if (bFound && !strKey.IsEmpty())
            m_strText = (iTab >= 0 ? m_strText.Left(iTab) : m_strText) + _T('\t') + strKey;
        else if (iTab >= 0 && ORXFrameOffer<CORXCommandKeyLink>(AfxGetMainWnd()) != NULL)
            m_strText = m_strText.Left(iTab);
    }
    // Across the bar: the arrow of a drop-down button, or the sub-menu arrow's column of an item.
    int nArrow = (m_bDrawDownArrow || m_bMenuMode) ? GetArrowExtent() : 0;
    CSize size = CORXToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    if (bHorz)
        size.cx += nArrow;
    else
        size.cy += nArrow;
    // Menu items add an image column of 6 pixels plus the default width, and keep the height that
    // the base size gives.
    if (m_bMenuMode)
    {
        // The image column.
        size.cx += 6 + sizeDefault.cx;
        return size;
    }
    // On a tool bar the height is the bar's row height, so every button in a row matches it. The
    // margin is then added along the bar's direction.
    CORXToolBar* pBar = DYNAMIC_DOWNCAST(CORXToolBar, m_pWndParent);
    if (pBar != NULL)
        size.cy = pBar->GetRowHeight();
    int nMargin = 2 * CORXVisualManager::GetInstance()->GetMenuImageMargin();
    if (bHorz)
        size.cx += nMargin;
    else
        size.cy += nMargin;
    return size;
}

// Outside menu mode, a button with an arrow is split into a button part and an arrow strip at the
// end along the bar. With small icons the strip is 8 + 1 + 2 = 11 pixels.
void CORXToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CORXToolbarImageList* pImages, BOOL bHorz,
                                   BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                   BOOL bGrayDisabledButtons)
{
    if (m_bMenuMode)
    {
        DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight);
        return;
    }
    CRect rectButton = rect;
    CRect rectArrow = rect;
    if (m_bDrawDownArrow)
    {
        int nArrow = GetArrowExtent() + 1;
        if (bHorz)
        {
            rectArrow.left = rect.right - nArrow - 2;
            rectButton.right = rectArrow.left;
        }
        else
        {
            rectArrow.top = rect.bottom - nArrow - 2;
            rectButton.bottom = rectArrow.top;
        }
    }
    BOOL bSplit = m_bDrawDownArrow && m_nID != 0 && m_nID != (UINT)-1;
    BOOL bDropped = IsDroppedDown();
    // TBBS_PRESSED is set only for the base's drawing while the menu is open, and is taken off
    // afterwards so the style is not kept.
    if (bDropped)
        m_nStyle |= TBBS_PRESSED;
    CORXToolbarButton::OnDraw(pDC, rectButton, pImages, bHorz, bCustomizeMode, bHighlight,
                              bDrawBorder && !bSplit, bGrayDisabledButtons);
    if (bDropped)
        m_nStyle &= ~TBBS_PRESSED;
    if (!m_bDrawDownArrow)
        return;
    BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    // The glyph is chosen by icon size and disabled state, and doubled in size for large icons.
    CORXMenuImages::IMAGES_IDS id =
        CORXToolBar::IsLargeIcons()
            ? (bDisabled ? CORXMenuImages::IdArowDownLargeDsbl : CORXMenuImages::IdArowDownLarge)
            : (bDisabled ? CORXMenuImages::IdArowDownDsbl : CORXMenuImages::IdArowDown);
    CSize sizeGlyph = CORXMenuImages::Size();
    if (CORXToolBar::IsLargeIcons())
        sizeGlyph = CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
    CPoint ptGlyph(rectArrow.CenterPoint().x - sizeGlyph.cx / 2,
                   rectArrow.CenterPoint().y - sizeGlyph.cy / 2);
    CORXMenuImages::Draw(pDC, id, ptGlyph, sizeGlyph);
    // A split button's two parts get their borders separately, where a plain button would get its
    // one: when borders are drawn at all, and only while it is highlighted or pushed.
    BOOL bPushed = bDropped || (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    if (bSplit && bDrawBorder && !bCustomizeMode && HasBorder() && (bHighlight || bPushed))
    {
        CORXVisualManager* pLook = CORXVisualManager::GetInstance();
        CORXVisualManager::ORXButtonState state =
            bPushed ? CORXVisualManager::ButtonsIsPressed : CORXVisualManager::ButtonsIsHighlighted;
        pLook->OnDrawButtonBorder(pDC, this, rectButton, state);
        pLook->OnDrawButtonBorder(pDC, this, rectArrow, state);
    }
}

// Draws in this order: the highlight, the image or a fallback glyph, the label and shortcut, and
// then the sub-menu arrow.
void CORXToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CORXToolbarImageList* pImages,
                                         BOOL bCustomizeMode, BOOL bHighlight)
{
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    // In customise mode an item that cannot be stored shows as disabled: it is dropped, not kept.
    BOOL bDisabled = bCustomizeMode ? !CanBeStored() : (m_nStyle & TBBS_DISABLED) != 0;
    BOOL bDropped = IsDroppedDown();
    BOOL bHot = bHighlight || bDropped;
    // The hot text colour starts as the system highlight text. The visual manager may change it
    // through the pointer while it fills the highlight.
    COLORREF clrHotText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    if (bHot)
    {
        pLook->OnFillHighlightedArea(pDC, rect, NULL, this, &clrHotText);
        pLook->OnDrawMenuButtonBorder(pDC, this, rect, CORXVisualManager::ButtonsIsHighlighted);
    }

    CSize sizeImage = CORXToolBar::GetMenuImageSize();
    int nMargin = pLook->GetMenuImageMargin();
    // The image column is the menu image width plus a margin on each side: 16 + 2 * 2 = 20 for a
    // 16-pixel image with a 2-pixel margin.
    CRect rectImage(rect.left, rect.top, rect.left + sizeImage.cx + 2 * nMargin, rect.bottom);

    // The command's image, else a check mark, radio or system glyph. A framework frame may draw
    // the image itself; a user tool shows its icon, a user button its user image, a locked bar's
    // item the images of that bar; others the shared images.
    BOOL bImage = FALSE;
    BOOL bCommand = m_nID != 0 && m_nID != (UINT)-1;
    CORXCommandManager* pMgr = CORXCommandManager::GetCmdMgr();
    BOOL bWithoutImage = bCommand && pMgr->IsMenuItemWithoutImage(m_nID);
    CORXFrameHooks* pHooks =
        m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL
            ? ORXFrameOffer<CORXFrameHooks>(ORXFindHooksFrame(m_pWndParent->GetTopLevelOwner()))
            : NULL;
    CORXUserToolsLink* pTools = CORXServices::Find<CORXUserToolsLink>();
    // Each source below is tried only while nothing has been drawn. A disabled user tool is greyed
    // by DrawDisabledToolIcon.
    if (pHooks != NULL && pHooks->OnDrawMenuItemImage(pDC, this, rectImage))
        bImage = TRUE;
    else if (bCommand && !bWithoutImage && pTools != NULL && pTools->IsUserToolCmd(m_nID))
        bImage = bDisabled ? DrawDisabledToolIcon(pTools, m_nID, pDC, rectImage)
                           : pTools->DrawToolIcon(m_nID, pDC, rectImage);
    // Refuses a missing list and any index outside it, and returns FALSE. Images are dimmed for
    // disabled items unless the list is the disabled-menu list, whose images are already dimmed.
    auto DrawFrom = [&](CORXToolbarImageList* pList, int iIndex) {
        if (pList == NULL || iIndex < 0 || pList->GetCount() <= iIndex)
            return FALSE;
        CORXDrawState ds;
        if (!pList->PrepareDrawImage(ds, sizeImage))
            return FALSE;
        CPoint pt(rectImage.CenterPoint().x - sizeImage.cx / 2, rectImage.CenterPoint().y - sizeImage.cy / 2);
        // The images of disabled commands are disabled already.
        BOOL bDimmed = bDisabled && pList != &CORXToolBar::GetDisabledMenuImages();
        pList->Draw(pDC, pt.x, pt.y, iIndex, FALSE, bDimmed);
        pList->EndDrawImage(ds);
        return TRUE;
    };
    // A user button draws its own image index from the user image list.
    if (!bImage && !bWithoutImage && m_bUserButton)
        bImage = DrawFrom(CORXToolBar::GetUserImages(), GetImage());
    CORXPopupMenuBar* pItemBar = DYNAMIC_DOWNCAST(CORXPopupMenuBar, m_pWndParent);
    CORXToolBar* pLockedBar = pItemBar != NULL ? pItemBar->GetRelatedToolbar() : NULL;
    // Uses the image index of the locked bar's button for this command. The locked menu images are
    // tried first, then the locked bar images.
    if (!bImage && !bWithoutImage && !m_bUserButton && pLockedBar != NULL && pLockedBar->IsLocked())
    {
        int iIndex = pLockedBar->CommandToIndex(m_nID);
        CORXToolbarButton* pOwnerButton = pLockedBar->GetButton(iIndex);
        if (pOwnerButton != NULL)
            bImage = DrawFrom(pLockedBar->GetLockedMenuImages(), pOwnerButton->GetImage()) ||
                     DrawFrom(pLockedBar->GetLockedImages(), pOwnerButton->GetImage());
    }
    // The menu wells the bar hands over (its menu or disabled-menu images), else the shared images.
    if (!bImage && bCommand && !bWithoutImage && !m_bUserButton)
    {
        // The command manager gives the command's image index. It is drawn from the passed list
        // when that list is one of the menu lists, otherwise from the shared tool-bar images.
        int iImage = pMgr->GetCmdImage(m_nID, FALSE);
        BOOL bMenuWell =
            pImages == &CORXToolBar::GetMenuImages() || pImages == &CORXToolBar::GetDisabledMenuImages();
        if (bMenuWell)
            bImage = DrawFrom(pImages, iImage);
        if (!bImage)
            bImage = DrawFrom(&CORXToolBar::GetImages(), iImage);
    }
    if (!bImage)
    {
        // With no image drawn, a checked or indeterminate item shows a check or radio glyph, and a
        // few system commands show window glyphs. The disabled variant of each glyph is taken as
        // the next ID.
        int iGlyph = -1;
        if (m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE))
            iGlyph = m_bIsRadio ? CORXMenuImages::IdRadio : CORXMenuImages::IdCheck;
        else if (IsSystemCommand(m_nID))
        {
            switch (m_nID)
            {
            case SC_MINIMIZE:
                iGlyph = CORXMenuImages::IdMinimize;
                break;
            case SC_RESTORE:
                iGlyph = CORXMenuImages::IdRestore;
                break;
            case SC_CLOSE:
                iGlyph = CORXMenuImages::IdClose;
                break;
            case SC_MAXIMIZE:
                iGlyph = CORXMenuImages::IdMaximize;
                break;
            }
        }
        if (iGlyph >= 0)
        {
            if (bDisabled)
                iGlyph++;
            CSize sizeGlyph = CORXMenuImages::Size();
            CPoint pt(rectImage.CenterPoint().x - sizeGlyph.cx / 2,
                      rectImage.CenterPoint().y - sizeGlyph.cy / 2);
            CORXMenuImages::Draw(pDC, (CORXMenuImages::IMAGES_IDS)iGlyph, pt);
        }
    }

    CORXPopupMenuBar* pBar = DYNAMIC_DOWNCAST(CORXPopupMenuBar, m_pWndParent);
    // The pop-up bar's default command is drawn in bold, as a default menu item is.
    BOOL bBold = pBar != NULL && m_nID != 0 && pBar->GetDefaultMenuId() == m_nID;
    CFont* pOldFont = pDC->SelectObject(bBold ? &globalData.fontBold : &globalData.fontRegular);
    // Disabled grey takes precedence over the hot colour, and the hot colour over normal menu
    // text.
    COLORREF clrText = bDisabled ? globalData.clrGrayedText : (bHot ? clrHotText : globalData.clrMenuText);
    COLORREF clrOld = pDC->SetTextColor(clrText);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);

    CString strText = m_strText;
    CString strAccel;
    // Text after the first tab is the shortcut, drawn right-aligned. Text before it is the label.
    int iTab = strText.Find('\t');
    if (iTab >= 0)
    {
        strAccel = strText.Mid(iTab + 1);
        strText = strText.Left(iTab);
    }
    int nArrow = GetArrowExtent() + 1;
    // Example: an item from 0 to 200 with a 20-pixel image column and a 9-pixel arrow column gives
    // a text area from 26 to 185 (159 pixels). A 40-pixel shortcut leaves 159 - 46 = 113 pixels
    // for the label, which is fitted into that width.
    CRect rectText(rectImage.right + 6, rect.top, rect.right - nArrow - 6, rect.bottom);
    int nLabelWidth = rectText.Width();
    if (!strAccel.IsEmpty())
    {
        CRect rectAccel(0, 0, 0, 0);
        ::DrawTextA(pDC->GetSafeHdc(), strAccel, -1, &rectAccel, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        nLabelWidth -= rectAccel.Width() + 6;
    }
    strText = GetFittingLabel(pDC, strText, nLabelWidth);
    ::DrawTextA(pDC->GetSafeHdc(), strText, -1, &rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!strAccel.IsEmpty())
        ::DrawTextA(pDC->GetSafeHdc(), strAccel, -1, &rectText,
                    DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);

    // The right arrow appears only for items that open a sub-menu: ID 0 or -1, or an item that has
    // sub-items.
    if (m_bDrawDownArrow && (m_nID == 0 || m_nID == (UINT)-1 || !m_listCommands.IsEmpty()))
    {
        CSize sizeGlyph = CORXMenuImages::Size();
        CPoint pt(rect.right - nArrow - 2, rect.CenterPoint().y - sizeGlyph.cy / 2);
        CORXMenuImages::Draw(pDC, CORXMenuImages::IdArowRight, pt);
    }
}

/////////////////////////////////////////////////////////////////////////////
// CORXShowAllButton

SIZE CORXShowAllButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    // A fixed width of 50, with the height the visual manager asks for.
    return CSize(50, CORXVisualManager::GetInstance()->GetShowAllMenuItemsHeight(pDC, sizeDefault));
}

void CORXShowAllButton::OnDraw(CDC* pDC, const CRect& rect, CORXToolbarImageList*, BOOL, BOOL,
                               BOOL bHighlight, BOOL, BOOL)
{
    FillInterior(pDC, rect, bHighlight);
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    CORXVisualManager::ORXButtonState state = CORXVisualManager::ButtonsIsRegular;
    // Pressed takes precedence over highlighted. A border is drawn only when the state is not
    // regular.
    if (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED))
        state = CORXVisualManager::ButtonsIsPressed;
    else if (bHighlight)
        state = CORXVisualManager::ButtonsIsHighlighted;
    pLook->OnDrawShowAllMenuItems(pDC, rect, state);
    if (state != CORXVisualManager::ButtonsIsRegular)
        pLook->OnDrawButtonBorder(pDC, this, rect, state);
}

// On hover (bDelay), the menu expands only when the show-all-after-delay option is on, after twice
// the menu show delay. A real click expands at once. Inside a pop-up menu bar the click counts as
// handled either way.
BOOL CORXShowAllButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    CORXPopupMenuBar* pBar = DYNAMIC_DOWNCAST(CORXPopupMenuBar, m_pWndParent);
    if (pBar == NULL)
        return FALSE;
    if (bDelay)
    {
        if (CORXToolBar::m_bShowAllMenusAfterDelay)
            pBar->StartPopupMenuTimer(this, 2);
        return TRUE;
    }
    CORXPopupMenu* pMenu = pBar->GetPopupMenu();
    if (pMenu != NULL)
        pMenu->ShowAllItems();
    return TRUE;
}

BOOL CORXShowAllButton::OnToolHitTest(const CWnd*, TOOLINFO* pTI)
{
    if (pTI == NULL)
        return FALSE;
    // The pop-up menu shows every item on Ctrl+Down: the key's name as the keyboard layout gives it.
    auto KeyName = [](UINT vk, BOOL bExtended) {
        char szName[50] = {};
        // The scan code goes in bits 16 to 23. Bit 24 marks the arrow key as extended, so the
        // layout names the cursor key rather than the numeric keypad key.
        LONG lParam = (LONG)(::MapVirtualKeyA(vk, 0) << 16) | (bExtended ? (1 << 24) : 0);
        ::GetKeyNameTextA(lParam, szName, sizeof(szName));
        CString strName = szName;
        // Example: "CTRL" becomes "Ctrl" after lower-casing and upper-casing the first letter.
        strName.MakeLower();
        if (!strName.IsEmpty())
            strName.SetAt(0, (TCHAR)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)strName[0]));
        return strName;
    };
    CString strKey = KeyName(VK_CONTROL, FALSE) + _T("+") + KeyName(VK_DOWN, TRUE);
    CString strFormat;
    if (!strFormat.LoadString(kIdsExpandMenu))
        return FALSE;
    CString strTip;
    strTip.Format(strFormat, (LPCTSTR)strKey);
    // The tip text is allocated with malloc, as MFC's tool-tip code frees the text it receives in
    // lpszText.
    LPTSTR pszText = (LPTSTR)malloc((strTip.GetLength() + 1) * sizeof(TCHAR));
    if (pszText == NULL)
        return FALSE;
    lstrcpy(pszText, strTip);
    pTI->lpszText = pszText;
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// CCustomizeButton

IMPLEMENT_SERIAL(CCustomizeButton, CORXToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CCustomizeButton::CCustomizeButton()
    : m_iCustomizeCmdId(0), m_pWndParentToolbar(NULL), m_bIsEmpty(FALSE), m_bDefaultDraw(TRUE),
      m_bOnRebar(FALSE), m_bRedrawOwner(FALSE), m_bMenuRightAlign(TRUE), m_bShowMenuTitle(TRUE)
{
}

// A customise command ID above 0 adds a customise item at the end of the menu and a down arrow to
// the button.
CCustomizeButton::CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText)
    : m_iCustomizeCmdId(iCustomizeCmdId), m_strCustomizeText(strCustomizeText), m_pWndParentToolbar(NULL),
      m_bIsEmpty(FALSE), m_bDefaultDraw(TRUE), m_bOnRebar(FALSE), m_bRedrawOwner(FALSE),
      m_bMenuRightAlign(TRUE), m_bShowMenuTitle(TRUE)
{
}

CCustomizeButton::~CCustomizeButton() {}

// After the base sets the arrow, this button becomes image-only and keeps its parent as a tool bar
// (NULL for any other window). The empty mark is cleared.
void CCustomizeButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CORXToolbarMenuButton::OnChangeParentWnd(pWndParent);
    m_pWndParentToolbar = DYNAMIC_DOWNCAST(CORXToolBar, pWndParent);
    m_pWndParent = pWndParent;
    m_bText = FALSE;
    m_bIsEmpty = FALSE;
}

SIZE CCustomizeButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL bHorz)
{
    // Takes no space when marked empty or when the parent bar floats. The default text is loaded
    // the first time a size is needed. The size is the glyph plus a margin on each side across the
    // bar, and the default size along it.
    if (m_bIsEmpty || (m_pWndParentToolbar != NULL && (m_pWndParentToolbar->GetBarStyle() & CBRS_FLOATING)))
        return CSize(0, 0);
    if (m_strText.IsEmpty())
        m_strText.LoadString(kIdsMoreButtons);
    int nMargin = CORXVisualManager::GetInstance()->GetMenuImageMargin();
    CSize sizeGlyph = CORXMenuImages::Size();
    if (bHorz)
        return CSize(sizeGlyph.cx + 2 * nMargin, sizeDefault.cy);
    return CSize(sizeDefault.cx, sizeGlyph.cy + 2 * nMargin);
}

void CCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CORXToolbarImageList*, BOOL bHorz, BOOL,
                              BOOL bHighlight, BOOL, BOOL)
{
    if (rect.IsRectEmpty())
        return;
    // The down (or left) arrow for the customise command goes at the far end, and the page arrow
    // for hidden buttons at the near end. Both shift by one pixel while pushed.
    FillInterior(pDC, rect, bHighlight);
    CSize sizeGlyph = CORXMenuImages::Size();
    BOOL bPushed = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0 || IsDroppedDown();
    int nOffset = bPushed ? 1 : 0;
    if (m_iCustomizeCmdId > 0)
    {
        CPoint pt = bHorz ? CPoint(rect.CenterPoint().x - sizeGlyph.cx / 2, rect.bottom - sizeGlyph.cy - 2)
                          : CPoint(rect.right - sizeGlyph.cx - 2, rect.CenterPoint().y - sizeGlyph.cy / 2);
        pt.Offset(nOffset, nOffset);
        CORXMenuImages::Draw(pDC, bHorz ? CORXMenuImages::IdArowDown : CORXMenuImages::IdArowLeft, pt);
    }
    if (!m_lstInvisibleButtons.IsEmpty())
    {
        CPoint pt = bHorz ? CPoint(rect.CenterPoint().x - sizeGlyph.cx / 2, rect.top + 2)
                          : CPoint(rect.left + 2, rect.CenterPoint().y - sizeGlyph.cy / 2);
        pt.Offset(nOffset, nOffset);
        CORXMenuImages::Draw(pDC, bHorz ? CORXMenuImages::IdArowPageRight : CORXMenuImages::IdArowDown, pt);
    }
    if (bHighlight || bPushed)
        CORXVisualManager::GetInstance()->OnDrawButtonBorder(
            pDC, this, rect,
            bPushed ? CORXVisualManager::ButtonsIsPressed : CORXVisualManager::ButtonsIsHighlighted);
}

// Fills the menu from the hidden buttons. m_arMenuTargets gets one entry per inserted menu row,
// with NULL for separators and the customise item, so InvokeCommand can map a row index back to
// its button. Example: hidden [sep, A, sep, sep, B] gives rows [A, sep, B] and targets [A, NULL,
// B].
CORXPopupMenu* CCustomizeButton::CreatePopupMenu()
{
    CORXPopupMenu* pMenu = new CORXPopupMenu;
    BOOL bLocked = m_pWndParentToolbar != NULL && m_pWndParentToolbar->IsLocked();
    BOOL bPrevSeparator = TRUE; // no leading or repeated separators
    m_arMenuTargets.RemoveAll();
    // A target is recorded only when the separator was really inserted, which keeps the array in
    // step with the rows.
    auto AddSeparator = [&]() {
        if (pMenu->GetMenuBar()->InsertSeparator() >= 0)
            m_arMenuTargets.Add(NULL);
    };
    for (POSITION pos = m_lstInvisibleButtons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_lstInvisibleButtons.GetNext(pos);
        if (pButton->m_nStyle & TBBS_SEPARATOR)
        {
            if (!bPrevSeparator)
                AddSeparator();
            bPrevSeparator = TRUE;
            continue;
        }
        // The button's text in menus: its own, or without one (and for a combo box, whose label
        // names the box) its command's from the string resource.
        CORXToolbarButton label;
        pButton->ExportToMenuButton(label);
        CString strText = !label.m_strText.IsEmpty() ? label.m_strText : pButton->m_strText;
        CORXToolbarMenuButton* pItem = NULL;
        // Menu buttons are cloned, so their sub-menus come along. A clone without text gets the
        // label text.
        if (pButton->IsKindOf(RUNTIME_CLASS(CORXToolbarMenuButton)))
        {
            pItem = (CORXToolbarMenuButton*)pButton->Clone();
            if (pItem != NULL && pItem->m_strText.IsEmpty())
                pItem->m_strText = strText;
        }
        else if (pButton->m_nID != 0 && pButton->m_nID != (UINT)-1)
        {
            pItem = CreateItemFor(*pButton, strText, bLocked);
        }
        if (pItem == NULL)
        {
            if (!bPrevSeparator)
                AddSeparator();
            bPrevSeparator = TRUE;
            continue;
        }
        pItem->m_bText = TRUE;
        // If the insertion fails, the item is deleted and no target is added.
        if (pMenu->GetMenuBar()->InsertButton(pItem) < 0)
            delete pItem;
        else
        {
            m_arMenuTargets.Add(pButton);
            bPrevSeparator = FALSE;
        }
    }
    // The customise item follows a separator only when hidden items precede it.
    if (m_iCustomizeCmdId > 0)
    {
        if (!m_lstInvisibleButtons.IsEmpty() && !bPrevSeparator)
            AddSeparator();
        CORXToolbarMenuButton* pCustomize =
            new CORXToolbarMenuButton((UINT)m_iCustomizeCmdId, NULL, -1, m_strCustomizeText);
        if (pMenu->GetMenuBar()->InsertButton(pCustomize) < 0)
            delete pCustomize;
        else
            m_arMenuTargets.Add(NULL);
    }
    CWnd* pOwner = NULL;
    if (m_pWndParentToolbar != NULL)
        pOwner = m_pWndParentToolbar->GetOwner() != NULL ? m_pWndParentToolbar->GetOwner()
                                                         : m_pWndParentToolbar->GetParent();
    // Commands from the menu go to the tool bar's owner, else to its parent.
    pMenu->SetMessageWnd(pOwner);
    pMenu->SetRightAlign(m_bShowMenuTitle && m_bMenuRightAlign);
    // On a locked bar the items take their images from that bar.
    if (bLocked)
        pMenu->GetMenuBar()->SetRelatedToolbar(m_pWndParentToolbar);
    return pMenu;
}

// Returns FALSE when the item is not one of the hidden buttons, leaving the menu to handle it.
BOOL CCustomizeButton::InvokeCommand(CORXPopupMenuBar* pMenuBar, const CORXToolbarButton* pButton)
{
    if (m_pWndParentToolbar == NULL || pMenuBar == NULL)
        return FALSE;
    // The hidden button the item was made from, by the item's place in the menu: separators that
    // the menu left out do not shift it onto another button.
    int iIndex = pMenuBar->ButtonToIndex(pButton);
    if (iIndex < 0 || iIndex >= m_arMenuTargets.GetSize())
        return FALSE;
    CORXToolbarButton* pTarget = m_arMenuTargets[iIndex];
    // The button must still be in the hidden list, since the list may have changed after the menu
    // was built.
    if (pTarget == NULL || m_lstInvisibleButtons.Find(pTarget) == NULL)
        return FALSE; // the customise command: the menu sends it itself
    UINT uiCmd = pTarget->m_nID;
    // The tool bar's own command handling comes first. Buttons without a command stop here,
    // counted as handled.
    if (m_pWndParentToolbar->OnSendCommand(pTarget) || uiCmd == 0 || uiCmd == (UINT)-1)
        return TRUE;
    // The use is recorded in the command usage before the command runs.
    ORXGetCommandUsage().AddCmd(uiCmd);
    // The button's own click action comes first, then a user tool, and last the posted WM_COMMAND.
    if (pTarget->OnClickUp())
        return TRUE;
    CORXUserToolsLink* pTools = CORXServices::Find<CORXUserToolsLink>();
    if (pTools != NULL && pTools->InvokeTool(uiCmd))
        return TRUE;
    // Posted, as the menu's own commands are: the menu is still open while this runs. A dialog
    // that a command sent from here opened would lose its keys to the menu, and its first click
    // would close the menu from under the command.
    CWnd* pOwner = m_pWndParentToolbar->GetOwner();
    if (pOwner == NULL)
        pOwner = m_pWndParentToolbar->GetParentFrame();
    if (pOwner != NULL)
        pOwner->PostMessage(WM_COMMAND, uiCmd);
    return TRUE;
}

// On a rebar, or with the redraw-owner flag set, the bar repaints this button's own place after
// the menu closes.
void CCustomizeButton::OnCancelMode()
{
    CORXToolbarMenuButton::OnCancelMode();
    if ((m_bOnRebar || m_bRedrawOwner) && m_pWndParentToolbar != NULL &&
        m_pWndParentToolbar->GetSafeHwnd() != NULL)
    {
        int iIndex = m_pWndParentToolbar->ButtonToIndex(this);
        if (iIndex >= 0)
            m_pWndParentToolbar->InvalidateButton(iIndex);
    }
}

// Copies the settings fields only. The hidden buttons and menu targets are left unchanged.
void CCustomizeButton::CopyFrom(const CORXToolbarButton& s)
{
    CORXToolbarMenuButton::CopyFrom(s);
    const CCustomizeButton* pSrc = DYNAMIC_DOWNCAST(CCustomizeButton, (CObject*)&s);
    if (pSrc == NULL)
        return;
    m_iCustomizeCmdId = pSrc->m_iCustomizeCmdId;
    m_strCustomizeText = pSrc->m_strCustomizeText;
    m_bIsEmpty = pSrc->m_bIsEmpty;
    m_bMenuRightAlign = pSrc->m_bMenuRightAlign;
    m_bShowMenuTitle = pSrc->m_bShowMenuTitle;
}

/////////////////////////////////////////////////////////////////////////////
// CORXToolbarSystemMenuButton

IMPLEMENT_SERIAL(CORXToolbarSystemMenuButton, CORXToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CORXToolbarSystemMenuButton::CORXToolbarSystemMenuButton() : m_hSysMenuIcon(NULL), m_hSysMenu(NULL) {}

// Inside the base constructor the virtual call to CreateFromMenu runs the base version, as C++
// requires during base construction. The system menu's items are therefore copied as sub-items,
// with ID 0.
CORXToolbarSystemMenuButton::CORXToolbarSystemMenuButton(HMENU hSystemMenu, HICON hIconDoc)
    : CORXToolbarMenuButton(0, hSystemMenu, -1), m_hSysMenuIcon(hIconDoc), m_hSysMenu(hSystemMenu)
{
}

// After construction, a rebuild only records the handle and does not rebuild the items.
void CORXToolbarSystemMenuButton::CreateFromMenu(HMENU hMenu)
{
    m_hSysMenu = hMenu;
}

// Copies each command's checked and enabled state from the live system menu into the new handle.
// Commands the system menu lacks give -1 from GetMenuState and are skipped.
HMENU CORXToolbarSystemMenuButton::CreateMenu() const
{
    HMENU hMenu = CORXToolbarMenuButton::CreateMenu();
    if (hMenu == NULL || m_hSysMenu == NULL || !::IsMenu(m_hSysMenu))
        return hMenu;
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        UINT uiID = ::GetMenuItemID(hMenu, i);
        if (uiID == 0 || uiID == (UINT)-1)
            continue;
        UINT uiState = ::GetMenuState(m_hSysMenu, uiID, MF_BYCOMMAND);
        if (uiState == (UINT)-1)
            continue;
        ::CheckMenuItem(hMenu, uiID, MF_BYCOMMAND | (uiState & MF_CHECKED));
        ::EnableMenuItem(hMenu, uiID, MF_BYCOMMAND | (uiState & (MF_GRAYED | MF_DISABLED)));
    }
    return hMenu;
}

SIZE CORXToolbarSystemMenuButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL)
{
    // Exactly one small icon wide, at the bar's default height.
    return CSize(::GetSystemMetrics(SM_CXSMICON), sizeDefault.cy);
}

void CORXToolbarSystemMenuButton::OnDraw(CDC* pDC, const CRect& rect, CORXToolbarImageList*, BOOL, BOOL, BOOL,
                                         BOOL, BOOL)
{
    // Draws the document icon at small-icon size, centred vertically. If the small-icon height
    // exceeds the small caption-button height, 16 x 16 is used instead.
    if (m_hSysMenuIcon == NULL)
        return;
    int cx = ::GetSystemMetrics(SM_CXSMICON);
    int cy = ::GetSystemMetrics(SM_CYSMICON);
    if (cy > ::GetSystemMetrics(SM_CYSMSIZE))
        cx = cy = 16;
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - cy) / 2, m_hSysMenuIcon, cx, cy, 0,
                 NULL, DI_NORMAL);
}

// A double-click closes the active MDI child, as the system menu's Close would, after closing any
// menu that is open. Nothing happens in customise mode.
void CORXToolbarSystemMenuButton::OnDblClick(CWnd* pWnd)
{
    if (CORXToolBar::IsCustomizeMode())
        return;
    if (m_pPopupMenu != NULL && m_pPopupMenu->GetSafeHwnd() != NULL)
    {
        CORXPopupMenu* pMenu = m_pPopupMenu;
        m_pPopupMenu = NULL;
        pMenu->SetParentButton(NULL, pMenu->GetDropDirection());
        pMenu->SendMessage(WM_CLOSE);
    }
    // The bar may float: its frame is then a mini frame whose parent is the MDI frame.
    CFrameWnd* pFrame = pWnd != NULL ? pWnd->GetParentFrame() : NULL;
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pFrame = pFrame->GetParentFrame();
    CMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame);
    CMDIChildWnd* pChild = pMDIFrame != NULL ? pMDIFrame->MDIGetActive() : NULL;
    if (pChild == NULL)
        return;
    // An item the system menu lacks counts as disabled: GetMenuState then gives all bits set.
    HMENU hSysMenu = ::GetSystemMenu(pChild->m_hWnd, FALSE);
    UINT uiState = hSysMenu != NULL ? ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND) : (UINT)-1;
    // Close is sent only when the system menu enables it.
    if ((uiState & (MF_GRAYED | MF_DISABLED)) == 0)
        pChild->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

// Unlike the base, this detaches the menu from the button on every close, customise mode included,
// and does not cancel the menu's items first.
void CORXToolbarSystemMenuButton::OnCancelMode()
{
    if (m_pPopupMenu != NULL && ::IsWindow(m_pPopupMenu->GetSafeHwnd()) && !m_pPopupMenu->InCommand())
    {
        CORXPopupMenu* pMenu = m_pPopupMenu;
        pMenu->SetParentButton(NULL, pMenu->GetDropDirection());
        m_pPopupMenu = NULL;
        pMenu->SendMessage(WM_CLOSE);
    }
    m_pPopupMenu = NULL;
}

void CORXToolbarSystemMenuButton::CopyFrom(const CORXToolbarButton& s)
{
    CORXToolbarMenuButton::CopyFrom(s);
    const CORXToolbarSystemMenuButton* pSrc = DYNAMIC_DOWNCAST(CORXToolbarSystemMenuButton, (CObject*)&s);
    if (pSrc == NULL)
        return;
    m_hSysMenuIcon = pSrc->m_hSysMenuIcon;
    m_hSysMenu = pSrc->m_hSysMenu;
}

/////////////////////////////////////////////////////////////////////////////
// CORXToolbarMenuButtonsButton

IMPLEMENT_SERIAL(CORXToolbarMenuButtonsButton, CORXToolbarButton, VERSIONABLE_SCHEMA | 1)

CORXToolbarMenuButtonsButton::CORXToolbarMenuButtonsButton(UINT uiCmdId) : m_uiSystemCommand(uiCmdId)
{
    // ID 0 keeps the button from acting as a command. The system command it draws is kept in
    // m_uiSystemCommand and drawn by the visual manager.
    m_nID = 0;
}

SIZE CORXToolbarMenuButtonsButton::OnCalculateSize(CDC*, const CSize&, BOOL)
{
    // Takes the size of the window's menu-bar buttons from the system metrics.
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}

void CORXToolbarMenuButtonsButton::OnDraw(CDC* pDC, const CRect& rect, CORXToolbarImageList*, BOOL, BOOL,
                                          BOOL bHighlight, BOOL, BOOL)
{
    CORXVisualManager::GetInstance()->OnDrawMenuSystemButton(pDC, rect, m_uiSystemCommand, m_nStyle,
                                                             bHighlight);
}

void CORXToolbarMenuButtonsButton::CopyFrom(const CORXToolbarButton& s)
{
    CORXToolbarButton::CopyFrom(s);
    const CORXToolbarMenuButtonsButton* pSrc = DYNAMIC_DOWNCAST(CORXToolbarMenuButtonsButton, (CObject*)&s);
    if (pSrc != NULL)
        m_uiSystemCommand = pSrc->m_uiSystemCommand;
}
