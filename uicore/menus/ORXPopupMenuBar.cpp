// The pop-up menu's item bar: import from and export to menu handles, layout as a vertical menu,
// delayed sub-menus, the keyboard and running the chosen command.
#include "ORXPopupMenuBar.h"

#include <afxcmn.h>
#include <afxpriv.h>
#include <stddef.h>

#include "ORXCmdUsage.h"
#include "ORXCommandManager.h"
#include "ORXContextMenuManager.h"
#include "ORXExtrasHooks.h"
#include "ORXServices.h"
#include "ORXGlobalData.h"
#include "ORXMenuBar.h"
#include "ORXMenuSound.h"
#include "ORXPopupMenu.h"
#include "ORXRegistry.h"
#include "ORXTearOffManager.h"
#include "ORXToolbarMenuButton.h"
#include "ORXVisualManager.h"
#include "uicore/uicore_res.h"

#include <algorithm>
#include <errno.h>
#include <stdlib.h>

// The item bar is serialisable through CORXToolBar with schema number 1, so it can also be made
// from its runtime class.
IMPLEMENT_SERIAL(CORXPopupMenuBar, CORXToolBar, 1)

int CORXPopupMenuBar::m_nMenuShowDelay = -1;
// Shared by every item bar: the index of the item whose command InvokeMenuCommand ran last, -1
// when the command came from a hidden item's letter or no item.
int CORXPopupMenuBar::m_iLastCommandIndex = -1;
// One setting for every item bar, off until changed.
BOOL CORXPopupMenuBar::m_bHighlightDisabledItems = FALSE;

namespace
{
// The size CalcSize reports for a bar that has no items or no window yet.
const int kEmptyWidth = 52;
const int kEmptyHeight = 22;
// Every separator row is this high, in both MeasureItem and PlaceButtons, so the measured and
// placed heights agree.
const int kSeparatorHeight = 8;
// ParseMenuShowDelay clamps the system's show delay to 0..5000 ms and falls back to 500 ms when
// the value cannot be read.
const int kMaxShowDelay = 5000;
const int kDefaultShowDelay = 500;

// Neither 0 nor (UINT)-1 is a command: ImportFromMenu gives every item that has a sub-menu the id
// (UINT)-1.
BOOL IsMenuCommand(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != (UINT)-1;
}

// An item opens a sub-menu when it is a menu button other than the show-all item and either
// carries the sub-menu id (UINT)-1 or holds commands of its own.
BOOL HasSubMenu(const CORXToolbarButton* pButton)
{
    const CORXToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, (CObject*)pButton);
    return pItem != NULL && !pItem->IsKindOf(RUNTIME_CLASS(CORXShowAllButton)) &&
           (pItem->m_nID == (UINT)-1 || !pItem->GetCommands().IsEmpty());
}

// What an update handler says of a command that has no item to show it: only whether it is enabled.
class CHiddenItemCmdUI : public CCmdUI
{
public:
    // Stays TRUE unless a handler calls Enable; m_bEnableChanged then tells IsHiddenItemDisabled
    // that a handler answered at all.
    BOOL m_bEnabled = TRUE;
    virtual void Enable(BOOL bOn)
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // A hidden item has no check mark, radio mark or text to show, so these calls do nothing.
    virtual void SetCheck(int) {}
    virtual void SetRadio(BOOL) {}
    virtual void SetText(LPCTSTR) {}
};
} // namespace

// On top of the tool bar's handling, the bar takes the sub-menu timers, the mouse (which it
// forwards from outside its client area), empty non-client handling, the idle update and the two
// customise commands that switch an item's image.
BEGIN_MESSAGE_MAP(CORXPopupMenuBar, CORXToolBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_COMMAND(ID_ORX_TOOLBAR_TEXT, OnToolbarText)
ON_COMMAND(ID_ORX_TOOLBAR_IMAGE_AND_TEXT, OnToolbarImageAndText)
END_MESSAGE_MAP()

CORXPopupMenuBar::CORXPopupMenuBar()
    : m_pRelatedToolbar(NULL), m_uiDefaultMenuCmdId(0), m_pDelayedPopupMenuButton(NULL),
      m_pDelayedClosePopupMenuButton(NULL), m_bFirstClick(TRUE), m_bFirstMove(TRUE), m_iOffset(0),
      m_xSeparatorOffsetLeft(0), m_xSeparatorOffsetRight(0), m_bAreAllCommandsShown(TRUE), m_nMaxWidth(-1),
      m_bInCommand(FALSE), m_bTrackMode(FALSE)
{
    // The base tool bar behaves as a menu for this bar.
    m_bMenuMode = TRUE;
    // The table maps an upper-cased access letter to a hidden item's command; a prime bucket count
    // suits CMap hashing.
    m_HiddenItemsAccel.InitHashTable(17);
}

CORXPopupMenuBar::~CORXPopupMenuBar() {}

// Items take the related tool bar's image size when one is set, else the menu image size.
CSize CORXPopupMenuBar::GetImageSize() const
{
    if (m_pRelatedToolbar != NULL)
        return m_pRelatedToolbar->GetImageSize();
    return GetMenuImageSize();
}

// The tool bar at the root of the chain is asked first, unless it is this bar or has no window;
// the base tool bar's default text is used only when it declines.
BOOL CORXPopupMenuBar::OnSetDefaultButtonText(CORXToolbarButton* pButton)
{
    CORXToolBar* pOpener = GetTopMenuOpener();
    if (pOpener != NULL && pOpener != this && pOpener->GetSafeHwnd() != NULL &&
        pOpener->OnSetDefaultButtonText(pButton))
        return TRUE;
    return CORXToolBar::OnSetDefaultButtonText(pButton);
}

// NULL when the parent window is not a pop-up menu.
CORXPopupMenu* CORXPopupMenuBar::GetPopupMenu() const
{
    return DYNAMIC_DOWNCAST(CORXPopupMenu, GetParent());
}

/////////////////////////////////////////////////////////////////////////////
// The show delay

int CORXPopupMenuBar::ParseMenuShowDelay(LPCTSTR lpszValue)
{
    // No value read means the 500 ms default.
    if (lpszValue == NULL)
        return kDefaultShowDelay;
    // Read as a number is read: leading blanks skipped, the digits up to the first other
    // character, none at all giving 0.
    errno = 0;
    // Examples: "  400" gives 400, "abc" gives 0, "-20" gives 0 and "9000" gives 5000.
    long nValue = strtol(lpszValue, NULL, 10);
    // On overflow strtol returns LONG_MAX or LONG_MIN and sets ERANGE; these map to 5000 and 0.
    if (errno == ERANGE)
        return nValue < 0 ? 0 : kMaxShowDelay;
    if (nValue < 0)
        return 0;
    return nValue > kMaxShowDelay ? kMaxShowDelay : (int)nValue;
}

int CORXPopupMenuBar::GetMenuShowDelay()
{
    // The value is read only once, on the first call, and kept for every bar after that; -1 marks
    // it as not yet read.
    if (m_nMenuShowDelay < 0)
    {
        CString strValue;
        BOOL bRead = FALSE;
        CORXRegistry reg(FALSE, TRUE);
        if (reg.Open(_T("Control Panel\\Desktop")))
            bRead = reg.Read(_T("MenuShowDelay"), strValue);
        // A key that does not open, or a value that cannot be read, gives the default.
        m_nMenuShowDelay = ParseMenuShowDelay(bRead ? (LPCTSTR)strValue : NULL);
    }
    return m_nMenuShowDelay;
}

/////////////////////////////////////////////////////////////////////////////
// Creation

int CORXPopupMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CORXToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Reads and caches the delay once the window exists, so it is ready before the first hover
    // starts a timer.
    GetMenuShowDelay();
    return 0;
}

void CORXPopupMenuBar::OnDestroy()
{
    // With the timers killed and both pending pointers cleared, no timer can fire for items that
    // are about to go.
    KillTimer(ORX_SUBMENU_OPEN_TIMER);
    KillTimer(ORX_SUBMENU_CLOSE_TIMER);
    m_pDelayedPopupMenuButton = NULL;
    m_pDelayedClosePopupMenuButton = NULL;
    // Every sub-menu still open from one of its items is closed before the bar itself goes; the
    // SendMessage call closes it before the loop moves on.
    for (int i = 0; i < GetCount(); i++)
    {
        CORXToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, GetButton(i));
        if (pItem != NULL && pItem->GetPopupMenu() != NULL)
        {
            CORXPopupMenu* pSub = pItem->GetPopupMenu();
            // A sub-menu object can outlive its window, so it is closed only while its window
            // still exists.
            if (::IsWindow(pSub->GetSafeHwnd()))
                pSub->SendMessage(WM_CLOSE);
        }
    }
    CORXToolBar::OnDestroy();
}

// The bar has no non-client area: its client area is the whole window.
void CORXPopupMenuBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

// Nothing is painted outside the client area.
void CORXPopupMenuBar::OnNcPaint() {}

/////////////////////////////////////////////////////////////////////////////
// Import and export

BOOL CORXPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL showAll)
{
    // The items go: nothing may still wait to open or close one of them (showing all items
    // imports again while the show-all item's timer may have been started).
    if (GetSafeHwnd() != NULL)
    {
        // KillTimer needs a window, so the timers are killed only once the bar has one.
        KillTimer(ORX_SUBMENU_OPEN_TIMER);
        KillTimer(ORX_SUBMENU_CLOSE_TIMER);
    }
    m_pDelayedPopupMenuButton = NULL;
    m_pDelayedClosePopupMenuButton = NULL;
    RemoveAllButtons();
    // The show-all state, the letters of hidden items and their disabled list are worked out
    // afresh on each import.
    m_bAreAllCommandsShown = TRUE;
    m_HiddenItemsAccel.RemoveAll();
    m_lstHiddenDisabled.RemoveAll();
    // 0 means no default item, both to MeasureItem's bold font and to ExportToMenu.
    m_uiDefaultMenuCmdId = 0;
    // A missing or invalid handle leaves the bar empty and returns FALSE.
    if (hMenu == NULL || !::IsMenu(hMenu))
        return FALSE;

    // The command owner prepares the menu.
    CWnd* pOwner = GetMenuPreparer();
    // The preparer sees the handle in wParam; lParam holds m_iOffset in the low word and FALSE in
    // the high word, since this is not the window menu.
    if (pOwner != NULL)
        pOwner->SendMessage(WM_INITMENUPOPUP, (WPARAM)hMenu, MAKELPARAM(m_iOffset, FALSE));
    // The handler may have destroyed the menu, so the handle is checked again before it is read.
    if (!::IsMenu(hMenu))
        return FALSE;

    // Rarely used commands stay out of the menu until the user asks for all items.
    BOOL bHideRarelyUsed = !m_bTrackMode && !showAll && !CORXMenuBar::IsShowAllCommands() &&
                           m_bRecentlyUsedMenus && ORXGetCommandUsage().HasEnoughStatistics();

    // The count is taken after the handler ran, so any items it added or removed are included.
    int nCount = ::GetMenuItemCount(hMenu);
    // Starting as if after a separator drops a leading separator.
    BOOL bPrevSeparator = TRUE; // no leading separator
    for (int i = 0; i < nCount; i++)
    {
        CString strText = ORXMenuItemText(hMenu, i);
        MENUITEMINFOA info;
        memset(&info, 0, sizeof(info));
        // The size the menu functions of every Windows version know: the record without its bitmap.
        info.cbSize = offsetof(MENUITEMINFOA, hbmpItem);
        // The text comes from ORXMenuItemText, so only the type, state, id and sub-menu are asked
        // for, and dwTypeData stays NULL.
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
        // An item that cannot be read is skipped.
        if (!::GetMenuItemInfoA(hMenu, i, TRUE, &info))
            continue;
        // The state bits read below are MF_GRAYED, MF_DISABLED, MF_CHECKED and MF_MENUBREAK.
        UINT uiState = ::GetMenuState(hMenu, i, MF_BYPOSITION);

        if (info.fType & MFT_SEPARATOR)
        {
            // Only between two items: never first, never last, never doubled.
            if (!bPrevSeparator && i < nCount - 1)
            {
                // A separator before the last item can still end up last when every item after it
                // is left out; the loop after this one removes it then.
                InsertSeparator();
                bPrevSeparator = TRUE;
            }
            continue;
        }
        UINT uiCmd = info.wID;
        UINT uiTearOff = 0;
        if (info.hSubMenu != NULL)
        {
            // A sub-menu item gets the (UINT)-1 id that HasSubMenu and ExportToMenu look for; its
            // tear-off bar id is read from its text, 0 when there is none.
            uiCmd = (UINT)-1;
            CORXTearOffManager* pTearOffs = ORXTearOffManager();
            if (pTearOffs != NULL)
                uiTearOff = pTearOffs->Parse(strText);
        }
        // A removed command is left out altogether, rarely used or not: hiding it would keep its
        // letter running it and give the menu a show-all item for nothing.
        if (info.hSubMenu == NULL && IsMenuCommand(uiCmd) && !CORXToolBar::IsCommandPermitted(uiCmd))
            continue;
        if (bHideRarelyUsed && info.hSubMenu == NULL && IsMenuCommand(uiCmd) && IsCommandRarelyUsed(uiCmd))
        {
            // The menu now lacks items, so OnKey lets hidden items' letters run their commands and
            // the show-all handling comes into play.
            m_bAreAllCommandsShown = FALSE;
            // Finds the first single ampersand; "&&" is a literal one. For "Save && &Close" the
            // ampersand at 5 is followed by one at 6, the search resumes at 7, finds the one at 8,
            // and the letter is 'C'.
            int iAmp = strText.Find('&');
            while (iAmp >= 0 && iAmp + 1 < strText.GetLength() && strText[iAmp + 1] == '&')
                iAmp = strText.Find('&', iAmp + 2);
            // An ampersand that ends the text has no letter.
            if (iAmp >= 0 && iAmp + 1 < strText.GetLength())
            {
                // CharUpperA with a character in the low word upper-cases that one character, and
                // the mask keeps its byte. A later hidden item with the same letter replaces an
                // earlier one.
                UINT uiLetter = (UINT)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)strText[iAmp + 1]) & 0xFF;
                m_HiddenItemsAccel.SetAt(uiLetter, uiCmd);
            }
            CORXUserToolsLink* pTools = CORXServices::Find<CORXUserToolsLink>();
            // A disabled hidden item is recorded so that its letter runs nothing; user tool
            // commands are never recorded as disabled.
            if ((uiState & (MF_GRAYED | MF_DISABLED)) && (pTools == NULL || !pTools->IsUserToolCmd(uiCmd)))
                m_lstHiddenDisabled.AddTail(uiCmd);
            continue;
        }
        CORXToolbarMenuButton* pItem = new CORXToolbarMenuButton(uiCmd, info.hSubMenu, -1, strText);
        // A command that has no image in the command manager gets an item drawn without one.
        if (IsMenuCommand(uiCmd) && CORXCommandManager::GetCmdMgr()->GetCmdImage(uiCmd, FALSE) < 0)
            pItem->m_bImage = FALSE;
        CORXUserToolsLink* pTools = CORXServices::Find<CORXUserToolsLink>();
        BOOL bUserTool = pTools != NULL && pTools->IsUserToolCmd(uiCmd);
        // The menu's grey state is copied to every item except user tool commands.
        if ((uiState & (MF_GRAYED | MF_DISABLED)) && !bUserTool)
            pItem->m_nStyle |= TBBS_DISABLED;
        if (uiState & MF_CHECKED)
            pItem->m_nStyle |= TBBS_CHECKED;
        // A menu break becomes TBBS_BREAK, which starts a new column in CalcSize and PlaceButtons.
        if (uiState & MF_MENUBREAK)
            pItem->m_nStyle |= TBBS_BREAK;
        pItem->SetTearOff(uiTearOff);
        // An item the bar did not take is not owned by it, so it is deleted here, and the
        // separator state stays as it was.
        if (InsertButton(pItem) < 0)
        {
            delete pItem;
            continue;
        }
        bPrevSeparator = FALSE;
    }
    // A separator that ended up last (the items after it were left out) goes too.
    while (GetCount() > 0 && (GetButton(GetCount() - 1)->m_nStyle & TBBS_SEPARATOR))
        RemoveButton(GetCount() - 1);

    // With GMDI_USEDISABLED a disabled default item is still returned; (UINT)-1 means none and is
    // stored as 0.
    UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    m_uiDefaultMenuCmdId = uiDefault == (UINT)-1 ? 0 : uiDefault;
    return TRUE;
}

// Builds a new menu handle that the caller owns; NULL when the menu cannot be made.
HMENU CORXPopupMenuBar::ExportToMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == NULL)
        return NULL;
    for (int i = 0; i < GetCount(); i++)
    {
        CORXToolbarButton* pButton = GetButton(i);
        if (pButton->m_nStyle & TBBS_SEPARATOR)
        {
            ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
            continue;
        }
        CORXToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, pButton);
        // Neither the show-all item nor a button that is not a menu item goes into the exported
        // menu.
        if (pItem == NULL || pItem->IsKindOf(RUNTIME_CLASS(CORXShowAllButton)))
            continue;
        UINT uiBreak = (pItem->m_nStyle & TBBS_BREAK) ? MF_MENUBREAK : 0;
        // The item builds its own sub-menu handle, by the same test as HasSubMenu without the
        // show-all check.
        HMENU hSub = pItem->m_nID == (UINT)-1 || !pItem->GetCommands().IsEmpty() ? pItem->CreateMenu() : NULL;
        if (hSub != NULL)
        {
            CString strText = pItem->m_strText;
            // The tear-off bar id goes into the item's text through CORXTearOffManager::Build, the
            // counterpart of Parse on import.
            if (pItem->GetTearOffBarID() != 0 && ORXTearOffManager() != NULL)
                CORXTearOffManager::Build(pItem->GetTearOffBarID(), strText);
            // Once appended the sub-menu belongs to the new menu and goes with it, on every
            // version of the system: destroying it here as well would hand the caller a menu
            // that holds a destroyed sub-menu.
            if (!::AppendMenuA(hMenu, MF_POPUP | uiBreak, (UINT_PTR)hSub, strText))
                ::DestroyMenu(hSub);
        }
        else
            ::AppendMenuA(hMenu, MF_STRING | uiBreak, pItem->m_nID, pItem->m_strText);
    }
    // The default item is set by command id (FALSE), as ImportFromMenu read it.
    if (m_uiDefaultMenuCmdId != 0)
        ::SetMenuDefaultItem(hMenu, m_uiDefaultMenuCmdId, FALSE);
    return hMenu;
}

// Order: the menu's message window; the main window when it offers frame hooks; the top-level
// frame of the menu's parent, unless that frame is itself a pop-up menu; then the main window;
// NULL when there is none.
CWnd* CORXPopupMenuBar::GetMenuPreparer() const
{
    CORXPopupMenu* pMenu = GetPopupMenu();
    CWnd* pOwner = pMenu != NULL ? pMenu->GetMessageWnd() : NULL;
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        return pOwner;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != NULL && pMain->GetSafeHwnd() != NULL && ORXFrameOffer<CORXFrameHooks>(pMain) != NULL)
        return pMain;
    CWnd* pOpener = pMenu != NULL && pMenu->GetSafeHwnd() != NULL ? pMenu->GetParent() : NULL;
    CFrameWnd* pTop = pOpener != NULL ? pOpener->GetTopLevelFrame() : NULL;
    if (pTop != NULL && !pTop->IsKindOf(RUNTIME_CLASS(CORXPopupMenu)))
        return pTop;
    return pMain != NULL && pMain->GetSafeHwnd() != NULL ? pMain : NULL;
}

// Returns 0 when no hidden item has the letter; 0 is never a command.
UINT CORXPopupMenuBar::GetHiddenItemCommand(UINT uiLetter) const
{
    UINT uiCmd = 0;
    return m_HiddenItemsAccel.Lookup(uiLetter, uiCmd) ? uiCmd : 0;
}

/////////////////////////////////////////////////////////////////////////////
// Layout

CSize CORXPopupMenuBar::MeasureItem(CDC* pDC, CORXToolbarButton* pButton, const CSize& sizeDefault) const
{
    // A separator has no width, so it never widens its column.
    if (pButton->m_nStyle & TBBS_SEPARATOR)
        return CSize(0, kSeparatorHeight);
    // The default item is measured in the bold font, the others in the regular one.
    BOOL bBold = m_uiDefaultMenuCmdId != 0 && pButton->m_nID == m_uiDefaultMenuCmdId;
    CFont* pOld = pDC->SelectObject(bBold ? &globalData.fontBold : &globalData.fontRegular);
    // An item's text runs along its row, across the bar that stacks the rows.
    CSize size = pButton->OnCalculateSize(pDC, sizeDefault, TRUE);
    pDC->SelectObject(pOld);
    // Text with a tab (the shortcut part) gets 10 more pixels.
    if (pButton->m_strText.Find('\t') >= 0)
        size.cx += 10;
    return size;
}

CSize CORXPopupMenuBar::GetItemCellSize() const
{
    // Example: a 16x16 menu button gives 18x18; when the base tool bar's row height is 22 the cell
    // becomes 18x22.
    CSize size = GetMenuButtonSize() + CSize(2, 2);
    size.cy = std::max((int)size.cy, CORXToolBar::GetRowHeight());
    return size;
}

// A row is as high as an item cell, so PlaceButtons' minimum row height and this value agree.
int CORXPopupMenuBar::GetRowHeight() const
{
    return GetItemCellSize().cy;
}

CSize CORXPopupMenuBar::CalcSize(BOOL)
{
    if (GetCount() == 0 || GetSafeHwnd() == NULL)
        return CSize(kEmptyWidth, kEmptyHeight);
    CClientDC dc(this);
    // The cell's width is every item's image column; the separators' inset comes from the same size.
    CSize sizeDefault = GetItemCellSize();
    // Rebuilt on every call; each break adds the running offset, the sum of the finished columns'
    // widths plus one each, and PlaceButtons takes the entries as column right edges. Example:
    // columns 100 and 80 wide give {101} and a bar 183 wide.
    m_arColumns.RemoveAll();
    int nColumnOffset = 0;
    int nColumnWidth = 0;
    int nColumnHeight = 0;
    int nTallest = 0;
    BOOL bFirstInColumn = TRUE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        // A break on the first item of a column starts no empty column, and in customise mode
        // every item stays in one column.
        if ((pButton->m_nStyle & TBBS_BREAK) && !bFirstInColumn && !m_bCustomizeMode)
        {
            nTallest = std::max(nTallest, nColumnHeight);
            nColumnOffset += nColumnWidth + 1;
            m_arColumns.Add((UINT)nColumnOffset);
            nColumnWidth = 0;
            nColumnHeight = 0;
        }
        CSize size = MeasureItem(&dc, pButton, sizeDefault);
        // The text fits when there is no width limit or the item is at least 2 pixels narrower
        // than it.
        pButton->m_bTextFits = m_nMaxWidth <= 0 || size.cx <= m_nMaxWidth - 2;
        nColumnWidth = std::max(nColumnWidth, (int)size.cx);
        nColumnHeight += size.cy;
        bFirstInColumn = FALSE;
    }
    nTallest = std::max(nTallest, nColumnHeight);
    // The extra 2 pixels give a pixel on each side; PlaceButtons starts the rows one pixel down.
    CSize sizeBar(nColumnOffset + nColumnWidth + 2, nTallest + 2);
    // The bar never grows wider than the limit, whatever its items measure.
    if (m_nMaxWidth > 0 && sizeBar.cx > m_nMaxWidth)
        sizeBar.cx = m_nMaxWidth;
    return sizeBar;
}

void CORXPopupMenuBar::AdjustLayout()
{
    if (GetSafeHwnd() == NULL)
        return;
    // An item dropped in or taken out while the user customises changes the menu's size: the
    // menu follows its items, so that none is left outside it.
    CORXPopupMenu* pMenu = DYNAMIC_DOWNCAST(CORXPopupMenu, GetParent());
    if (m_bCustomizeMode && pMenu != NULL && pMenu->GetSafeHwnd() != NULL)
        pMenu->RecalcLayout();
    // The items are placed after the menu has been resized, against the client area they will
    // have.
    PlaceButtons();
    // RDW_ERASE repaints the background where items have moved away.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE);
}

void CORXPopupMenuBar::PlaceButtons()
{
    if (GetSafeHwnd() == NULL)
        return;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&globalData.fontRegular);
    CSize sizeDefault = GetItemCellSize();
    int nRowHeight = sizeDefault.cy;
    // Worked out once, on the first layout: a 16-pixel-wide button gives a left inset of 11, and
    // the right inset is the width of a menu image.
    if (m_xSeparatorOffsetLeft == 0)
    {
        m_xSeparatorOffsetLeft = GetMenuButtonSize().cx / 2 + 3;
        m_xSeparatorOffsetRight = CORXMenuImages::Size().cx;
    }
    CRect rectClient;
    GetClientRect(rectClient);

    // A scrolled menu moves its first rows above the client area: rows 20 high with m_iOffset 3
    // put the first item at top + 1 - 60.
    int yStart = rectClient.top + 1 - nRowHeight * m_iOffset;
    int y = yStart;
    int x = rectClient.left;
    int iColumn = 0;
    // In customise mode there is one column as wide as the client area.
    int xColumnEnd =
        (!m_bCustomizeMode && m_arColumns.GetSize() > 0) ? (int)m_arColumns[0] : rectClient.Width();
    BOOL bFirstInColumn = TRUE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        // Each column starts at the top again, one pixel right of the last column's edge.
        if ((pButton->m_nStyle & TBBS_BREAK) && !bFirstInColumn && !m_bCustomizeMode)
        {
            y = yStart;
            x = xColumnEnd + 1;
            iColumn++;
            xColumnEnd = iColumn < m_arColumns.GetSize() ? (int)m_arColumns[iColumn] : rectClient.Width();
        }
        CRect rect;
        // A separator is inset on both sides and is always kSeparatorHeight high.
        if (pButton->m_nStyle & TBBS_SEPARATOR)
            rect = CRect(x + m_xSeparatorOffsetLeft, y,
                         rectClient.left + xColumnEnd - m_xSeparatorOffsetRight, y + kSeparatorHeight);
        else
        {
            CSize size = MeasureItem(&dc, pButton, sizeDefault);
            // An item is at least one row high and reaches the right edge of its column.
            int cy = std::max((int)size.cy, nRowHeight);
            rect = CRect(x, y, rectClient.left + xColumnEnd, y + cy);
        }
        // An item whose rectangle has not changed is left alone.
        if (pButton->Rect() != rect)
            pButton->SetRect(rect);
        // Every item placed is shown, even one the base tool bar had hidden.
        if (pButton->IsHidden())
            pButton->Show(TRUE);
        y = rect.bottom;
        bFirstInColumn = FALSE;
    }
    dc.SelectObject(pOldFont);

    // When the pointer already lies on an item after layout, m_bFirstClick is cleared so that
    // OnLButtonUp lets the next release there choose the item.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    if (HitTest(ptCursor) >= 0)
        m_bFirstClick = FALSE;
}

void CORXPopupMenuBar::OnFillBackground(CDC* pDC)
{
    CORXPopupMenu* pMenu = GetPopupMenu();
    // Only a menu opened from a parent item, outside customise mode and with recently used menus
    // on, shades its rarely used items.
    if (pDC == NULL || m_bCustomizeMode || !m_bRecentlyUsedMenus || pMenu == NULL ||
        pMenu->GetParentButton() == NULL)
        return;
    // Each run of rarely used items, with the separators between two of them, lies on its own
    // background.
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    CRect rectRun;
    rectRun.SetRectEmpty();
    CRect rectSeparators;
    rectSeparators.SetRectEmpty();
    // The extra pass with no button ends the last run, so a run at the bottom is painted too.
    for (int i = 0; i <= GetCount(); i++)
    {
        CORXToolbarButton* pButton = i < GetCount() ? GetButton(i) : NULL;
        if (pButton != NULL && (pButton->m_nStyle & TBBS_SEPARATOR))
        {
            // A separator joins the run only if a rare item follows it; it waits in rectSeparators
            // until then.
            if (!rectRun.IsRectEmpty())
                rectSeparators.UnionRect(rectSeparators, pButton->Rect());
            continue;
        }
        // Hidden items, non-commands and the show-all item never count as rare.
        BOOL bRare = pButton != NULL && !pButton->IsHidden() && IsMenuCommand(pButton->m_nID) &&
                     !pButton->IsKindOf(RUNTIME_CLASS(CORXShowAllButton)) &&
                     IsCommandRarelyUsed(pButton->m_nID);
        if (bRare)
        {
            if (!rectSeparators.IsRectEmpty())
                rectRun.UnionRect(rectRun, rectSeparators);
            rectRun.UnionRect(rectRun, pButton->Rect());
        }
        else if (!rectRun.IsRectEmpty())
        {
            // The run ends at the first item that is not rare and is painted then; example: rare
            // A, separator, rare B, common C give one rectangle from A to B that includes the
            // separator.
            if (pLook != NULL)
                pLook->OnHighlightRarelyUsedMenuItems(pDC, rectRun);
            rectRun.SetRectEmpty();
        }
        // A separator followed by an item that is not rare is dropped from the run.
        rectSeparators.SetRectEmpty();
    }
}

void CORXPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL)
{
    // Every separator is drawn horizontal, whatever the flag passed in.
    CORXVisualManager::GetInstance()->OnDrawSeparator(pDC, this, rect, FALSE);
}

void CORXPopupMenuBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    CORXToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL)
        return;
    UINT nOld = pButton->m_nStyle;
    CORXToolBar::SetButtonStyle(nIndex, nStyle);
    // The XOR keeps only the bits that change, so only a change of the checked bit repaints the
    // item here.
    if ((nOld ^ nStyle) & TBBS_CHECKED)
        InvalidateButton(nIndex);
}

int CORXPopupMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // HitTest is not const, hence the cast; no item gives a NULL button, and the base tool bar
    // answers.
    CORXToolbarButton* pButton = GetButton(((CORXPopupMenuBar*)this)->HitTest(point));
    if (pButton != NULL && pTI != NULL && m_bShowTooltips && pButton->OnToolHitTest(this, pTI))
    {
        pTI->rect = pButton->Rect();
        // A sub-menu item's tip gets id 0 instead of (UINT)-1; the id is also the return value.
        pTI->uId = pButton->m_nID == (UINT)-1 ? 0 : pButton->m_nID;
        pTI->hwnd = m_hWnd;
        return (int)pTI->uId;
    }
    return CORXToolBar::OnToolHitTest(point, pTI);
}

CWnd* CORXPopupMenuBar::GetCommandTarget() const
{
    // A menu that returns its command (track mode) has no command target, so it gets no update
    // handling.
    if (m_bTrackMode)
        return NULL;
    CORXPopupMenu* pMenu = GetPopupMenu();
    if (pMenu != NULL && pMenu->GetMessageWnd() != NULL)
        return pMenu->GetMessageWnd();
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    // An owner that is not a frame hands its commands to its parent frame.
    if (pOwner != NULL && !pOwner->IsFrameWnd() && pOwner->GetParentFrame() != NULL)
        return pOwner->GetParentFrame();
    return pOwner;
}

/////////////////////////////////////////////////////////////////////////////
// Command states

void CORXPopupMenuBar::UpdateItemsFromHandlers(CCmdTarget* pTarget)
{
    // Nothing is updated without a target or in track mode.
    if (pTarget == NULL || m_bTrackMode)
        return;
    // The frame the commands go to decides whether an item nothing handles is greyed: a pop-up menu
    // passes them on to the window it speaks for.
    CWnd* pReceiver = DYNAMIC_DOWNCAST(CWnd, pTarget);
    CORXPopupMenu* pMenu = DYNAMIC_DOWNCAST(CORXPopupMenu, pTarget);
    if (pMenu != NULL)
        pReceiver = pMenu->GetMessageWnd();
    // With no receiver there is no frame, and then nothing is greyed for want of a handler.
    CFrameWnd* pFrame = pReceiver == NULL         ? NULL
                        : pReceiver->IsFrameWnd() ? (CFrameWnd*)pReceiver
                                                  : pReceiver->GetParentFrame();
    BOOL bDisableIfNoHandler = pFrame != NULL && pFrame->m_bAutoMenuEnable;
    CORXUserToolsLink* pTools = CORXServices::Find<CORXUserToolsLink>();
    // A single update object walks the items; m_nIndex and m_nIndexMax follow the bar's indexes.
    CORXToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        CORXToolbarButton* pButton = GetButton((int)state.m_nIndex);
        // Separators and sub-menu items have no command to update.
        if (pButton == NULL || (pButton->m_nStyle & TBBS_SEPARATOR) || !IsMenuCommand(pButton->m_nID))
            continue;
        // Commands in these two id ranges keep the state the menu gave them.
        if ((pButton->m_nID >= 0xF000 && pButton->m_nID <= 0xF1EF) || pButton->m_nID >= 0xFF00)
            continue;
        state.m_nID = pButton->m_nID;
        // A frame that enables its menus itself greys an item nothing handles (the commands kept
        // for user tools run through the framework, whether or not a tool has them yet); otherwise
        // only an update handler changes the state.
        state.DoUpdate(pTarget,
                       bDisableIfNoHandler && (pTools == NULL || !pTools->IsToolsRangeCmd(state.m_nID)));
    }
}

void CORXPopupMenuBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    // The framework's update call goes through the same code as the idle update.
    UpdateItemsFromHandlers(pTarget);
}

LRESULT CORXPopupMenuBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // A menu in track mode gets no idle update at all.
    if (m_bTrackMode)
        return 0;
    // A show or hide asked with a delay happens now. The menu's layout does not depend on whether
    // its bar shows, so nothing is laid out again.
    if (m_nStateFlags & (delayHide | delayShow))
    {
        BOOL bShow = (m_nStateFlags & delayShow) != 0;
        m_nStateFlags &= ~(delayHide | delayShow);
        if (bShow != ((GetStyle() & WS_VISIBLE) != 0))
            SetWindowPos(NULL, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                             (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    // A hidden bar skips the handlers.
    if (!IsWindowVisible())
        return 0;
    CWnd* pTarget = GetCommandTarget();
    if (pTarget != NULL)
        UpdateItemsFromHandlers(pTarget);
    return 0;
}

/////////////////////////////////////////////////////////////////////////////
// Sub-menus and their delays

CORXToolbarMenuButton* CORXPopupMenuBar::FindOpenSubMenuItem() const
{
    // Returns the first item whose sub-menu is dropped down; the chain keeps at most one open per
    // menu.
    for (int i = 0; i < GetCount(); i++)
    {
        CORXToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, GetButton(i));
        if (pItem != NULL && pItem->IsDroppedDown())
            return pItem;
    }
    return NULL;
}

int CORXPopupMenuBar::GetItemUnderCursor()
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    CRect rectClient;
    GetClientRect(rectClient);
    // A point outside the client area is no item, even when an item's rectangle reaches there.
    int iItem = rectClient.PtInRect(ptCursor) ? HitTest(ptCursor) : -1;
    // What the mouse would not highlight is no item here either.
    CORXToolbarButton* pItem = GetButton(iItem);
    if (pItem == NULL || (pItem->m_nStyle & TBBS_SEPARATOR) ||
        ((pItem->m_nStyle & TBBS_DISABLED) && !AllowHighlightDisabled()))
        return -1;
    return iItem;
}

void CORXPopupMenuBar::SetHighlightedButton(int iButton)
{
    // No index names the item under the pointer: a press that opened an item's sub-menu asks for
    // none, and that item keeps the highlight and its sub-menu.
    BOOL bUnderCursor = FALSE;
    // Resolved only once the bar has a window; bUnderCursor records that the index came from the
    // pointer rather than from the caller.
    if (iButton < 0 && GetSafeHwnd() != NULL)
    {
        iButton = GetItemUnderCursor();
        bUnderCursor = iButton >= 0;
    }
    CORXToolbarMenuButton* pOpen = GetSafeHwnd() != NULL ? FindOpenSubMenuItem() : NULL;
    // Without an open sub-menu, or in customise mode, the base tool bar's handling is used.
    if (pOpen == NULL || m_bCustomizeMode)
        CORXToolBar::SetHighlightedButton(iButton);
    else
    {
        // An open sub-menu is this bar's to close, after the delay or at once for a key, and the
        // menu left open takes the keys again then: the tool bar's own handling would move the
        // open menu to the new item at once, and the keys with it. The item under the pointer is
        // where the highlight is, not a second request for the hot item.
        int iHot = iButton == m_iHot && !bUnderCursor ? -1 : iButton;
        m_iHot = GetButton(iHot) != NULL ? iHot : -1;
        // The highlight moves by hand here: both items are repainted and the window is updated at
        // once.
        if (m_iHot >= 0 && m_iHot != m_iHighlighted)
        {
            int iOld = m_iHighlighted;
            m_iHighlighted = m_iHot;
            InvalidateButton(iOld);
            InvalidateButton(m_iHot);
            UpdateWindow();
        }
    }
    if (GetSafeHwnd() == NULL)
        return;
    const MSG* pMsg = CWnd::GetCurrentMessage();
    // A key press closes sub-menus at once instead of after the delay.
    BOOL bFromKey = pMsg != NULL && pMsg->message == WM_KEYDOWN;
    CORXToolbarButton* pButton = GetButton(iButton);
    CORXToolbarMenuButton* pNew = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, pButton);

    pOpen = FindOpenSubMenuItem();
    if (pOpen != NULL && pOpen != pNew)
    {
        if (!bFromKey && !m_bCustomizeMode)
        {
            // The close timer starts once per open item and runs one millisecond less than the
            // show delay, so it fires before the new item's open timer: with 400 ms, close after
            // 399 and open after 400.
            if (m_pDelayedClosePopupMenuButton != pOpen)
            {
                m_pDelayedClosePopupMenuButton = pOpen;
                SetTimer(ORX_SUBMENU_CLOSE_TIMER, std::max(1, GetMenuShowDelay() - 1), NULL);
            }
        }
        else
        {
            // A key, or customise mode, closes the other item's sub-menu at once and forgets any
            // pending close.
            KillTimer(ORX_SUBMENU_CLOSE_TIMER);
            m_pDelayedClosePopupMenuButton = NULL;
            pOpen->OnCancelMode();
        }
    }
    // Only the pointer arriving on an item opens its sub-menu after the delay: the item merely found
    // under a pointer that stayed put (after a press, or once Escape closed its sub-menu) keeps the
    // highlight alone, else its sub-menu would open again by itself.
    BOOL bShowAllItem = pNew != NULL && pNew->IsKindOf(RUNTIME_CLASS(CORXShowAllButton));
    // The show-all item waits twice the delay (factor 2); a disabled item never starts a timer.
    if (pNew != NULL && !bFromKey && !bUnderCursor &&
        (HasSubMenu(pNew) || (bShowAllItem && m_bShowAllMenusAfterDelay)) &&
        !(pNew->m_nStyle & TBBS_DISABLED))
        StartPopupMenuTimer(pNew, bShowAllItem ? 2 : 1);

    // Coming back into this menu cancels the parent's pending close of our parent item.
    CORXPopupMenu* pMenu = GetPopupMenu();
    CORXPopupMenu* pParentMenu = pMenu != NULL ? pMenu->GetParentPopupMenu() : NULL;
    // Any item of this menu, reached by the pointer while the parent still waited to close our
    // parent item, keeps that item open and highlighted in the parent.
    if (pParentMenu != NULL && iButton >= 0)
    {
        CORXPopupMenuBar* pParentBar = pParentMenu->GetMenuBar();
        if (pParentBar->m_pDelayedClosePopupMenuButton != NULL &&
            pParentBar->m_pDelayedClosePopupMenuButton == pMenu->GetParentButton())
        {
            int iParent = pParentBar->ButtonToIndex(pParentBar->m_pDelayedClosePopupMenuButton);
            pParentBar->m_pDelayedClosePopupMenuButton = NULL;
            pParentBar->KillTimer(ORX_SUBMENU_CLOSE_TIMER);
            if (iParent >= 0 && pParentBar->m_iHighlighted != iParent)
            {
                int iOld = pParentBar->m_iHighlighted;
                pParentBar->m_iHighlighted = iParent;
                pParentBar->m_iHot = iParent;
                pParentBar->InvalidateButton(iOld);
                pParentBar->InvalidateButton(iParent);
            }
        }
    }
}

void CORXPopupMenuBar::StartPopupMenuTimer(CORXToolbarMenuButton* pMenuButton, int nDelayFactor)
{
    // Only one open can be pending at a time; a new request replaces the old one.
    if (m_pDelayedPopupMenuButton != NULL)
        KillTimer(ORX_SUBMENU_OPEN_TIMER);
    m_pDelayedPopupMenuButton = pMenuButton;
    // Back on the item whose close is pending: the close is cancelled, the item is highlighted
    // again, and no open is started.
    if (pMenuButton != NULL && pMenuButton == m_pDelayedClosePopupMenuButton)
    {
        // Back on the item whose sub-menu was about to close: it stays open.
        int iIndex = ButtonToIndex(pMenuButton);
        if (iIndex >= 0 && m_iHighlighted != iIndex)
        {
            int iOld = m_iHighlighted;
            m_iHighlighted = iIndex;
            InvalidateButton(iOld);
            InvalidateButton(iIndex);
        }
        m_pDelayedClosePopupMenuButton = NULL;
        m_pDelayedPopupMenuButton = NULL;
        KillTimer(ORX_SUBMENU_CLOSE_TIMER);
        return;
    }
    if (pMenuButton != NULL)
        SetTimer(ORX_SUBMENU_OPEN_TIMER, std::max(1, GetMenuShowDelay() * nDelayFactor), NULL);
}

void CORXPopupMenuBar::CloseDelayedSubMenu()
{
    KillTimer(ORX_SUBMENU_CLOSE_TIMER);
    CORXToolbarMenuButton* pItem = m_pDelayedClosePopupMenuButton;
    m_pDelayedClosePopupMenuButton = NULL;
    // The item is closed only while it still belongs to this bar.
    if (IsOwnItem(pItem))
        pItem->OnCancelMode();
}

void CORXPopupMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    // An item removed since its timer started is no longer waited for.
    if (!IsOwnItem(m_pDelayedClosePopupMenuButton))
        m_pDelayedClosePopupMenuButton = NULL;
    if (nIDEvent == ORX_SUBMENU_OPEN_TIMER)
    {
        KillTimer(ORX_SUBMENU_OPEN_TIMER);
        CORXToolbarMenuButton* pOpen = m_pDelayedPopupMenuButton;
        m_pDelayedPopupMenuButton = NULL;
        // An item's tip would stay up over the sub-menu that opens beside it.
        CToolTipCtrl* pTip = AfxGetThreadToolTip();
        if (pTip != NULL && ::IsWindow(pTip->GetSafeHwnd()))
            pTip->DestroyWindow();
        // While the pointer is still on the item whose sub-menu waits to close, the new item is
        // not opened.
        if (m_pDelayedClosePopupMenuButton != NULL &&
            m_pDelayedClosePopupMenuButton->Rect().PtInRect(ptCursor))
            return;
        // The pending sub-menu closes at once, before the new one opens.
        CloseDelayedSubMenu();
        // The item opens only if it is still the highlighted item and is not already open.
        if (pOpen != NULL && ButtonToIndex(pOpen) == m_iHighlighted && !pOpen->IsDroppedDown())
        {
            // The show-all item's click shows all the items instead of opening a sub-menu.
            if (pOpen->IsKindOf(RUNTIME_CLASS(CORXShowAllButton)))
                pOpen->OnClick(this, FALSE);
            else
                pOpen->OpenPopupMenu(this);
            InvalidateButton(m_iHighlighted);
        }
        return;
    }
    if (nIDEvent == ORX_SUBMENU_CLOSE_TIMER)
    {
        KillTimer(ORX_SUBMENU_CLOSE_TIMER);
        CORXToolbarMenuButton* pItem = m_pDelayedClosePopupMenuButton;
        // If the pointer is back on the item, its sub-menu stays open.
        if (pItem != NULL && !pItem->Rect().PtInRect(ptCursor))
        {
            m_pDelayedClosePopupMenuButton = NULL;
            pItem->OnCancelMode();
        }
        return;
    }
    // Any other timer belongs to the base tool bar.
    CORXToolBar::OnTimer(nIDEvent);
}

/////////////////////////////////////////////////////////////////////////////
// Running commands

BOOL CORXPopupMenuBar::OnSendCommand(const CORXToolbarButton* pButton)
{
    // A NULL or disabled item runs nothing.
    if (pButton == NULL || (pButton->m_nStyle & TBBS_DISABLED))
        return FALSE;
    CORXToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, (CObject*)pButton);
    if (pItem != NULL && pItem->IsKindOf(RUNTIME_CLASS(CORXShowAllButton)))
    {
        pItem->OnClick(this, FALSE);
        return TRUE;
    }
    // The item whose sub-menu is already open runs nothing and returns FALSE.
    if (pItem != NULL && pItem->IsDroppedDown())
        return FALSE;
    if (pItem != NULL && HasSubMenu(pItem))
    {
        pItem->OpenPopupMenu(this);
        return TRUE;
    }
    // An item without a command and without a sub-menu runs nothing.
    if (!IsMenuCommand(pButton->m_nID))
        return FALSE;
    InvokeMenuCommand(pButton->m_nID, pButton);
    return TRUE;
}

// The flag is set on this bar and on every parent menu's bar, so InCommand answers alike anywhere
// in the chain.
void CORXPopupMenuBar::SetInCommand(BOOL bInCommand)
{
    m_bInCommand = bInCommand;
    CORXPopupMenu* pMenu = GetPopupMenu();
    for (CORXPopupMenu* pParent = pMenu != NULL ? pMenu->GetParentPopupMenu() : NULL; pParent != NULL;
         pParent = pParent->GetParentPopupMenu())
        pParent->GetMenuBar()->m_bInCommand = bInCommand;
}

// Walks to the root menu of the chain and returns the tool bar that opened it; NULL when the root
// menu has none.
CORXToolBar* CORXPopupMenuBar::GetTopMenuOpener() const
{
    CORXPopupMenu* pMenu = GetPopupMenu();
    while (pMenu != NULL && pMenu->GetParentPopupMenu() != NULL)
        pMenu = pMenu->GetParentPopupMenu();
    return pMenu != NULL ? pMenu->GetParentToolBar() : NULL;
}

BOOL CORXPopupMenuBar::InvokeThroughChevron(const CORXToolbarButton* pMenuItem)
{
    CORXPopupMenu* pMenu = GetPopupMenu();
    CCustomizeButton* pChevron =
        pMenu != NULL ? DYNAMIC_DOWNCAST(CCustomizeButton, pMenu->GetParentButton()) : NULL;
    // Only a menu opened from a customise button hands its item to that button; FALSE means the
    // command takes the normal route.
    return pChevron != NULL && pMenuItem != NULL && pChevron->InvokeCommand(this, pMenuItem);
}

void CORXPopupMenuBar::InvokeMenuCommand(UINT uiCmdId, const CORXToolbarButton* pMenuItem)
{
    CORXPopupMenu* pMenu = GetPopupMenu();
    CWnd* pOwner = pMenu != NULL ? pMenu->GetMessageWnd() : NULL;
    // The status text goes back to the idle message on the menu's message window, else on the
    // owner or the parent.
    CWnd* pStatusTarget = pOwner != NULL ? pOwner : (GetOwner() != NULL ? GetOwner() : GetParent());
    if (pStatusTarget != NULL && pStatusTarget->GetSafeHwnd() != NULL)
        pStatusTarget->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);

    CORXToolBar* pOpener = GetTopMenuOpener();
    // The opening tool bar leaves menu mode before the command runs.
    if (pOpener != NULL && pOpener->GetSafeHwnd() != NULL)
        pOpener->Deactivate();

    // An id of 0 runs nothing; the menu still records the index and closes.
    if (uiCmdId != 0)
    {
        SetInCommand(TRUE);
        // A menu sound plays for each command chosen.
        CORXMenuSound::PlayMenuSound(1);
        // In track mode the context menu manager gets the chosen id instead of a WM_COMMAND.
        if (m_bTrackMode)
            CORXContextMenuManager::OnChosenCommand(uiCmdId);
        else if (InvokeThroughChevron(pMenuItem))
        {
        }
        else
        {
            // The command is counted by the same usage statistics whose HasEnoughStatistics
            // decides at import whether rarely used items are hidden.
            ORXGetCommandUsage().AddCmd(uiCmdId);
            // The routes are tried in order: the menu's own PostCommand, then a user tool, then a
            // WM_COMMAND posted to the owner of the top menu.
            if (pMenu == NULL || !pMenu->PostCommand(uiCmdId))
            {
                CORXUserToolsLink* pTools = CORXServices::Find<CORXUserToolsLink>();
                if (pTools == NULL || !pTools->InvokeTool(uiCmdId))
                {
                    // The owner of the chain's top menu: a sub-menu's own owner is the menu that
                    // opened it, which closes with the chain.
                    const CORXPopupMenuBar* pTopBar = this;
                    for (CORXPopupMenu* pTop = pMenu != NULL ? pMenu->GetParentPopupMenu() : NULL;
                         pTop != NULL; pTop = pTop->GetParentPopupMenu())
                        pTopBar = pTop->GetMenuBar();
                    CWnd* pTarget = pTopBar->GetOwner() != NULL ? pTopBar->GetOwner() : pTopBar->GetParent();
                    // A pop-up menu is never the target: it is destroyed with the chain before a
                    // posted message could reach it.
                    if (pTarget != NULL && !pTarget->IsKindOf(RUNTIME_CLASS(CORXPopupMenu)))
                        pTarget->PostMessage(WM_COMMAND, uiCmdId);
                }
            }
        }
    }
    // The index is taken before the menu goes; a hidden item's letter passes no item and records
    // -1.
    m_iLastCommandIndex = pMenuItem != NULL ? ButtonToIndex(pMenuItem) : -1;
    SetInCommand(FALSE);
    // The menu is destroyed last; this bar is part of it, so a caller must not touch the bar after
    // this call.
    if (pMenu != NULL && pMenu->GetSafeHwnd() != NULL)
        pMenu->DestroyWindow();
}

/////////////////////////////////////////////////////////////////////////////
// Keyboard

void CORXPopupMenuBar::MoveHighlight(int iNew)
{
    // Moving to the current item does nothing, not even a status message.
    if (iNew == m_iHighlighted)
        return;
    int iOld = m_iHighlighted;
    m_iHighlighted = iNew;
    m_iHot = iNew;
    InvalidateButton(iOld);
    InvalidateButton(iNew);
    UpdateWindow();
    CORXToolbarButton* pButton = GetButton(iNew);
    // The status bar shows the prompt only for a command item, not for a sub-menu item.
    if (pButton != NULL && pButton->m_nID != (UINT)-1)
        ShowCommandMessageString(pButton->m_nID);
    // In customise mode the selection follows the highlight, so the customise commands act on it.
    if (m_bCustomizeMode)
        m_iSelected = iNew;
}

void CORXPopupMenuBar::ProcessEnterKey(CORXToolbarMenuButton* pItem)
{
    if (pItem == NULL)
        return;
    // An enabled sub-menu item opens its sub-menu (if not open yet), and VK_HOME highlights the
    // sub-menu's first item.
    if (HasSubMenu(pItem) && !(pItem->m_nStyle & TBBS_DISABLED))
    {
        if (!pItem->IsDroppedDown())
            pItem->OpenPopupMenu(this);
        if (pItem->GetPopupMenu() != NULL && pItem->GetPopupMenu()->GetSafeHwnd() != NULL)
            pItem->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
        return;
    }
    CWnd* pOwner = GetOwner();
    if (pOwner != NULL)
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    // The status text goes back to idle first in both cases.
    if (pItem->m_nStyle & TBBS_DISABLED)
    {
        // A disabled item closes the menu without a command.
        CORXPopupMenu* pMenu = GetPopupMenu();
        if (pMenu != NULL)
            pMenu->SendMessage(WM_CLOSE);
        return;
    }
    OnSendCommand(pItem);
}

BOOL CORXPopupMenuBar::OnKey(UINT nChar)
{
    BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    // Tab and Shift+Tab act as the down and up arrows.
    if (nChar == VK_TAB)
        nChar = bShift ? VK_UP : VK_DOWN;
    int nCount = GetCount();
    // Only an item that is shown, is not a separator and has been placed can take the highlight.
    auto Selectable = [&](int i) {
        CORXToolbarButton* pButton = GetButton(i);
        return pButton != NULL && !(pButton->m_nStyle & TBBS_SEPARATOR) && !pButton->IsHidden() &&
               !pButton->Rect().IsRectEmpty();
    };
    switch (nChar)
    {
    case VK_RETURN: {
        CORXToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, GetButton(m_iHighlighted));
        if (pItem == NULL)
            return FALSE;
        ProcessEnterKey(pItem);
        return TRUE;
    }
    case VK_DOWN:
    case VK_HOME: {
        if (nCount == 0)
            return FALSE;
        // Down wraps around: with 5 items and item 4 highlighted, the search starts at (4 + 1) % 5
        // = 0; Home, or no highlight, starts at item 0.
        int iStart = (nChar == VK_HOME || m_iHighlighted < 0) ? -1 : m_iHighlighted;
        for (int n = 1; n <= nCount; n++)
        {
            int i = (iStart + n) % nCount;
            if (Selectable(i))
            {
                // An open sub-menu of another item closes at once when the keys move away from it.
                CORXToolbarMenuButton* pOpen = FindOpenSubMenuItem();
                if (pOpen != NULL && ButtonToIndex(pOpen) != i)
                    pOpen->OnCancelMode();
                MoveHighlight(i);
                return TRUE;
            }
        }
        return FALSE;
    }
    case VK_UP:
    case VK_END: {
        if (nCount == 0)
            return FALSE;
        // Up wraps the other way: from item 0 of 5, ((0 - 1) % 5 + 5) % 5 = 4, as C++ gives -1 for
        // (-1) % 5; End, or no highlight, starts at the last item.
        int iStart = (nChar == VK_END || m_iHighlighted < 0) ? nCount : m_iHighlighted;
        for (int n = 1; n <= nCount; n++)
        {
            int i = ((iStart - n) % nCount + nCount) % nCount;
            if (Selectable(i))
            {
                CORXToolbarMenuButton* pOpen = FindOpenSubMenuItem();
                if (pOpen != NULL && ButtonToIndex(pOpen) != i)
                    pOpen->OnCancelMode();
                MoveHighlight(i);
                return TRUE;
            }
        }
        return FALSE;
    }
    }
    // No access letters in customise mode or while Ctrl is down.
    if (m_bCustomizeMode || ::GetKeyState(VK_CONTROL) < 0)
        return FALSE;

    // An access letter.
    BYTE keyState[256];
    if (!::GetKeyboardState(keyState))
        return FALSE;
    WORD wChar = 0;
    HKL hkl = ::GetKeyboardLayout(AfxGetApp() != NULL ? AfxGetApp()->m_nThreadID : ::GetCurrentThreadId());
    // The key becomes a character through the keyboard state and the layout of the application's
    // thread; a key giving no character, or more than one, is no letter.
    if (::ToAsciiEx(nChar, ::MapVirtualKey(nChar, 0), keyState, &wChar, 1, hkl) != 1)
        return FALSE;
    UINT uiUpper = (UINT)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)wChar) & 0xFF;
    for (int i = 0; i < nCount; i++)
    {
        CORXToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CORXToolbarMenuButton, GetButton(i));
        if (pItem == NULL || pItem->IsHidden() || pItem->Rect().IsRectEmpty())
            continue;
        int iAmp = -1;
        const CString& strText = pItem->m_strText;
        // The letter follows the first single ampersand; a "&&" pair is skipped as a literal
        // ampersand.
        for (int j = 0; j + 1 < strText.GetLength(); j++)
        {
            if (strText[j] == '&')
            {
                if (strText[j + 1] == '&')
                {
                    j++;
                    continue;
                }
                iAmp = j + 1;
                break;
            }
        }
        if (iAmp < 0)
            continue;
        UINT uiKey = (UINT)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)strText[iAmp]) & 0xFF;
        if (uiKey != uiUpper)
            continue;
        // The first shown item with the letter wins: it is highlighted and then entered, as with
        // Enter.
        MoveHighlight(i);
        ProcessEnterKey(pItem);
        return TRUE;
    }
    // A hidden item's letter runs its command as if the item were shown, unless it is disabled:
    // by the menu it came from, or now by its update handler.
    UINT uiHidden = GetHiddenItemCommand(uiUpper);
    // A hidden item's letter counts only in recently used mode while items are hidden.
    if (uiHidden == 0 || !m_bRecentlyUsedMenus || m_bAreAllCommandsShown || IsHiddenItemDisabled(uiHidden))
        return FALSE;
    InvokeMenuCommand(uiHidden, NULL); // destroys this menu
    return TRUE;
}

BOOL CORXPopupMenuBar::IsHiddenItemDisabled(UINT uiCmd) const
{
    // An item disabled in the menu it came from stays disabled.
    if (m_lstHiddenDisabled.Find(uiCmd) != NULL)
        return TRUE;
    // Commands in these two ranges are not asked about and count as enabled.
    if ((uiCmd >= 0xF000 && uiCmd <= 0xF1EF) || uiCmd >= 0xFF00)
        return FALSE;
    CWnd* pTarget = GetCommandTarget();
    if (pTarget == NULL)
        return FALSE;
    CHiddenItemCmdUI state;
    state.m_nID = uiCmd;
    state.m_nIndexMax = 1;
    // The update handler of the command target is asked through OnCmdMsg; the item counts as
    // disabled only when a handler called Enable(FALSE).
    pTarget->OnCmdMsg(uiCmd, CN_UPDATE_COMMAND_UI, &state, NULL);
    return state.m_bEnableChanged && !state.m_bEnabled;
}

/////////////////////////////////////////////////////////////////////////////
// Mouse

void CORXPopupMenuBar::ForwardMouse(UINT message, UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CWnd* pWnd = CWnd::WindowFromPoint(ptScreen);
    CORXToolBar* pBar = DYNAMIC_DOWNCAST(CORXToolBar, pWnd);
    // The message is forwarded only to another tool bar lying under the point.
    if (pBar == NULL || pBar == this)
        return;
    // Only bars of the menu chain: a parent pop-up's item bar or the bar that opened it.
    BOOL bInChain = pBar == GetTopMenuOpener();
    CORXPopupMenu* pMenu = GetPopupMenu();
    for (CORXPopupMenu* pParent = pMenu != NULL ? pMenu->GetParentPopupMenu() : NULL;
         pParent != NULL && !bInChain; pParent = pParent->GetParentPopupMenu())
        bInChain = pParent->GetMenuBar() == pBar;
    if (!bInChain)
        return;
    CPoint ptBar = ptScreen;
    pBar->ScreenToClient(&ptBar);
    // The message is sent with the point in that bar's client coordinates.
    pBar->SendMessage(message, nFlags, MAKELPARAM(ptBar.x, ptBar.y));
}

void CORXPopupMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // A press outside the client area goes to the bar of the chain under it; in customise mode the
    // bar keeps it.
    if (!rectClient.PtInRect(point) && !m_bCustomizeMode)
    {
        ForwardMouse(WM_LBUTTONDOWN, nFlags, point);
        return;
    }
    // A press here means a later release may choose an item.
    m_bFirstClick = FALSE;
    CORXToolBar::OnLButtonDown(nFlags, point);
}

void CORXPopupMenuBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(point) && !m_bCustomizeMode)
    {
        // A release outside the client area is forwarded and then closes this menu.
        ForwardMouse(WM_LBUTTONUP, nFlags, point);
        CORXPopupMenu* pMenu = GetPopupMenu();
        if (pMenu != NULL && pMenu->GetSafeHwnd() != NULL)
            pMenu->DestroyWindow();
        return;
    }
    if (m_bFirstClick)
    {
        // A release that comes before any press here chooses nothing.
        m_bFirstClick = FALSE;
        // A release that comes before any press still counts when a button of this bar holds the
        // capture.
        if (m_iButtonCapture < 0)
            return;
    }
    CORXToolBar::OnLButtonUp(nFlags, point);
}

void CORXPopupMenuBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // The first move after the menu was made is dropped, so the item that happens to lie under the
    // pointer is not highlighted by it.
    if (m_bFirstMove)
    {
        m_bFirstMove = FALSE;
        return;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    // A move outside is forwarded only while this bar has the capture.
    if (!rectClient.PtInRect(point) && !m_bCustomizeMode && GetCapture() == this)
    {
        ForwardMouse(WM_MOUSEMOVE, nFlags, point);
        return;
    }
    CORXToolBar::OnMouseMove(nFlags, point);
}

void CORXPopupMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CORXToolbarButton* pButton = GetButton(HitTest(point));
    // Only a double click on a sub-menu item reaches the tool bar; any other gets the default
    // window handling.
    if (pButton != NULL && HasSubMenu(pButton))
        CORXToolBar::OnLButtonDblClk(nFlags, point);
    else
        CWnd::Default();
}

/////////////////////////////////////////////////////////////////////////////
// Customise mode: items dragged into and out of the menu

int CORXPopupMenuBar::FindDropIndex(const CPoint point, CRect& rectDrag) const
{
    // The drop marker is empty when no gap is found.
    rectDrag.SetRectEmpty();
    CRect rectClient;
    GetClientRect(rectClient);
    // The gaps lie above each item and below the last one; the nearest takes the button.
    int iBest = -1;
    int nBestDistance = 0;
    int yBest = rectClient.top;
    int nCount = GetCount();
    // Example: item tops at 1, 21 and 41 and the last bottom at 61 with the point at y 30 give
    // distances 29, 9, 11 and 31, so index 1 wins; on a tie the earlier gap stays, as the test is
    // strict.
    for (int i = 0; i <= nCount; i++)
    {
        int y;
        if (i < nCount)
        {
            CORXToolbarButton* pButton = GetButton(i);
            if (pButton->Rect().IsRectEmpty())
                continue;
            y = pButton->Rect().top;
        }
        else
            y = nCount > 0 ? (int)GetButton(nCount - 1)->Rect().bottom : (int)rectClient.top;
        int nDistance = abs(point.y - y);
        if (iBest < 0 || nDistance < nBestDistance)
        {
            iBest = i;
            nBestDistance = nDistance;
            yBest = y;
        }
    }
    if (iBest < 0)
        return -1;
    // The marker is a band 6 pixels high, centred on the gap and kept inside the client area.
    rectDrag = CRect(rectClient.left, yBest - 3, rectClient.right, yBest + 3);
    rectDrag.IntersectRect(rectDrag, rectClient);
    return iBest;
}

void CORXPopupMenuBar::DrawDragMarker(CDC* pDC)
{
    CPen* pOldPen = pDC->SelectObject(&m_penDrag);
    for (int i = 0; i < 2; i++)
    {
        // Two horizontal lines, one pixel above the middle and on it, with two-pixel-wide ticks at
        // both ends.
        int y = m_rectDrag.top + m_rectDrag.Height() / 2 + i - 1;
        pDC->MoveTo(m_rectDrag.left, y);
        pDC->LineTo(m_rectDrag.right - 1, y);
        pDC->MoveTo(m_rectDrag.left + i, m_rectDrag.top);
        pDC->LineTo(m_rectDrag.left + i, m_rectDrag.bottom);
        pDC->MoveTo(m_rectDrag.right - i - 1, m_rectDrag.top);
        pDC->LineTo(m_rectDrag.right - i - 1, m_rectDrag.bottom);
    }
    pDC->SelectObject(pOldPen);
}

DROPEFFECT CORXPopupMenuBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // The item that opened this menu cannot go into its own menu, unless it is copied.
    CORXPopupMenu* pMenu = GetPopupMenu();
    CORXToolbarMenuButton* pParentItem = pMenu != NULL ? pMenu->GetParentButton() : NULL;
    CORXToolBar* pParentBar =
        pParentItem != NULL ? DYNAMIC_DOWNCAST(CORXToolBar, pParentItem->GetParentWnd()) : NULL;
    // A drag of the parent item into its own menu is refused unless Ctrl is down, which copies it.
    if (pParentBar != NULL && pParentBar->GetDragButton() == pParentItem && !(dwKeyState & MK_CONTROL))
        return DROPEFFECT_NONE;
    return CORXToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

CORXToolbarButton* CORXPopupMenuBar::CreateDroppedButton(COleDataObject* pDataObject)
{
    CORXToolbarButton* pButton = CORXToolBar::CreateDroppedButton(pDataObject);
    // A plain tool bar button becomes a menu item; a menu item is taken as it is.
    if (pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CORXToolbarMenuButton)))
        return pButton;
    if (pButton->m_strText.IsEmpty())
        OnSetDefaultButtonText(pButton);
    CORXToolbarMenuButton* pItem = NULL;
    // A button without text, even after its default text, gives no item (NULL); the dropped button
    // is deleted either way.
    if (!pButton->m_strText.IsEmpty())
        pItem = CORXToolbarMenuButton::CreateItemFor(*pButton, pButton->m_strText);
    delete pButton;
    return pItem;
}

BOOL CORXPopupMenuBar::EnableContextMenuItems(CORXToolbarButton* pButton, CMenu* pPopup)
{
    CORXToolBar::EnableContextMenuItems(pButton, pPopup);
    if (pButton == NULL || pPopup == NULL)
        return FALSE;
    // A menu item always shows its text, so the image-only choice is greyed.
    pPopup->EnableMenuItem(ID_ORX_TOOLBAR_IMAGE, MF_BYCOMMAND | MF_GRAYED);
    // Text only and image with text are enabled only for an item that has an image; the check
    // marks show whether the command manager draws its menu item without one.
    if (pButton->GetImage() >= 0)
    {
        pPopup->EnableMenuItem(ID_ORX_TOOLBAR_TEXT, MF_BYCOMMAND | MF_ENABLED);
        pPopup->EnableMenuItem(ID_ORX_TOOLBAR_IMAGE_AND_TEXT, MF_BYCOMMAND | MF_ENABLED);
        BOOL bTextOnly = CORXCommandManager::GetCmdMgr()->IsMenuItemWithoutImage(pButton->m_nID);
        pPopup->CheckMenuItem(ID_ORX_TOOLBAR_TEXT, MF_BYCOMMAND | (bTextOnly ? MF_CHECKED : MF_UNCHECKED));
        pPopup->CheckMenuItem(ID_ORX_TOOLBAR_IMAGE_AND_TEXT,
                              MF_BYCOMMAND | (bTextOnly ? MF_UNCHECKED : MF_CHECKED));
    }
    return TRUE;
}

void CORXPopupMenuBar::OnToolbarText()
{
    CORXToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == NULL)
        return;
    // The command manager keeps the image switch for the command, and the layout follows the new
    // width.
    CORXCommandManager::GetCmdMgr()->EnableMenuItemImage(pButton->m_nID, FALSE);
    AdjustLayout();
}

void CORXPopupMenuBar::OnToolbarImageAndText()
{
    CORXToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == NULL)
        return;
    // Turns the command's menu image back on and lays the bar out again.
    CORXCommandManager::GetCmdMgr()->EnableMenuItemImage(pButton->m_nID, TRUE);
    AdjustLayout();
}
