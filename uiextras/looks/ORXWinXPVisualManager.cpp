// CORXWinXPVisualManager: theme parts where the class has a theme, the flat look where it has none.
#include "ORXWinXPVisualManager.h"

#include "ORXButton.h"
#include "ORXDrawHelper.h"
#include "ORXExtrasHooks.h"
#include "ORXGlobalData.h"
#include "ORXMenuBar.h"
#include "ORXPopupMenu.h"
#include "ORXPopupMenuBar.h"
#include "ORXSizingControlBar.h"
#include "ORXToolBar.h"
#include "ORXToolbarImageList.h"
#include "ORXToolbarMenuButton.h"

// Registers the class with CORXVisualManagerXP as its base, so IsKindOf tests and creation from
// the runtime class work for this look.
IMPLEMENT_DYNCREATE(CORXWinXPVisualManager, CORXVisualManagerXP)

namespace
{
// Published part and state numbers of the visual styles.
enum
{
    // Values in different groups repeat (RP_GRIPPER, TP_BUTTON, TS_NORMAL and BP_PUSHBUTTON are
    // all 1). Each value only means something together with the theme handle whose parts it names,
    // and that is how the DrawPart calls below pair them.
    RP_GRIPPER = 1,
    RP_GRIPPERVERT = 2,
    TP_BUTTON = 1,
    TP_SEPARATOR = 5,
    TP_SEPARATORVERT = 6,
    TS_NORMAL = 1,
    TS_HOT = 2,
    TS_PRESSED = 3,
    TS_DISABLED = 4,
    TS_CHECKED = 5,
    TS_HOTCHECKED = 6,
    BP_PUSHBUTTON = 1,
    PBS_NORMAL = 1,
    PBS_HOT = 2,
    PBS_PRESSED = 3,
    PBS_DISABLED = 4,
    WP_MDIMINBUTTON = 16,
    WP_MDICLOSEBUTTON = 20,
    WP_MDIRESTOREBUTTON = 22,
    SP_PANE = 1,
    SBP_SIZEBOX = 10,
    SZB_RIGHTALIGN = 1,
    CP_DROPDOWNBUTTON = 1,
    HP_HEADERITEM = 1,
    EBP_HEADERBACKGROUND = 1,
    EBP_NORMALGROUPBACKGROUND = 5,
    EBP_NORMALGROUPCOLLAPSE = 6,
    EBP_NORMALGROUPEXPAND = 7,
    EBP_NORMALGROUPHEAD = 8,
    EBP_SPECIALGROUPBACKGROUND = 9,
    EBP_SPECIALGROUPCOLLAPSE = 10,
    EBP_SPECIALGROUPEXPAND = 11,
    EBP_SPECIALGROUPHEAD = 12,
    TVP_GLYPH = 2,
    GLPS_CLOSED = 1,
    GLPS_OPENED = 2,
    SPNP_UP = 1,
    SPNP_DOWN = 2,
    SPNP_UPHORZ = 3,
    SPNP_DOWNHORZ = 4
};

// Draws a plain one-pixel outline in one colour and leaves the inside unfilled. Draw3dRect with
// the same colour for the top-left and bottom-right edges gives an even frame.
void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}
} // namespace

// Sets the task-pane margins and offsets this look uses. The theme handles are not opened here;
// the m_hTheme* tests in the draw methods depend on OnUpdateSystemColors having run first.
CORXWinXPVisualManager::CORXWinXPVisualManager(BOOL bTemporary)
    : CORXVisualManagerXP(bTemporary), CORXThemeLibrary(), xpLookMenus(FALSE)
{
    m_nVertMargin = 12;
    m_nHorzMargin = 12;
    m_nGroupVertOffset = 15;
    m_nGroupCaptionHeight = 25;
    m_nGroupCaptionHorzOffset = 13;
    m_nGroupCaptionVertOffset = 7;
    m_nTasksHorzOffset = 12;
    m_nTasksIconHorzOffset = 5;
    m_nTasksIconVertOffset = 4;
    m_bActiveCaptions = TRUE;
    // The first change of the system's colours (the framework's own creation of a look makes one)
    // sets it by the window theme.
    m_bShadowHighlightedImage = FALSE;
}

CORXWinXPVisualManager::~CORXWinXPVisualManager() {}

// Maps a button window's state and the caller's pushed and hot flags to a push-button part state.
// The checks run in order: a disabled window wins, then pushed-and-hot, then a checked window
// (BM_GETCHECK nonzero) also draws pressed, else hot or normal. Pushed without hot falls through,
// so bPushed TRUE, bHot FALSE on an unchecked, enabled button gives PBS_NORMAL. A NULL or
// windowless pButton skips both window checks.
int CORXWinXPVisualManager::PushButtonState(CWnd* pButton, BOOL bPushed, BOOL bHot)
{
    if (pButton != NULL && pButton->GetSafeHwnd() != NULL && !pButton->IsWindowEnabled())
        return PBS_DISABLED;
    if (bPushed && bHot)
        return PBS_PRESSED;
    if (pButton != NULL && pButton->GetSafeHwnd() != NULL && pButton->SendMessage(BM_GETCHECK) != 0)
        return PBS_PRESSED;
    return bHot ? PBS_HOT : PBS_NORMAL;
}

// TRUE only for a CORXToolbarMenuButton whose parent is a menu bar or a popup menu bar. Any other
// button type, a NULL pointer (dynamic_cast of NULL yields NULL) or a button without a parent
// gives FALSE. The xpLookMenus tests use this to send such buttons back to the flat look.
BOOL CORXWinXPVisualManager::IsMenuButtonInMenu(CORXToolbarButtonInfo* pButton) const
{
    CORXToolbarMenuButton* pMenuButton = dynamic_cast<CORXToolbarMenuButton*>(pButton);
    if (pMenuButton == NULL || pMenuButton->GetParentWnd() == NULL)
        return FALSE;
    CWnd* pParent = pMenuButton->GetParentWnd();
    return pParent->IsKindOf(RUNTIME_CLASS(CORXMenuBar)) ||
           pParent->IsKindOf(RUNTIME_CLASS(CORXPopupMenuBar));
}

void CORXWinXPVisualManager::OnUpdateSystemColors()
{
    // Runs the base first, then reopens the theme handles, so every later m_hTheme* test matches
    // the current theme. The highlighted-image shadow is turned on only when no window theme could
    // be opened.
    CORXVisualManagerXP::OnUpdateSystemColors();
    OpenThemeHandles();
    m_bShadowHighlightedImage = m_hThemeWindow == NULL;
}

void CORXWinXPVisualManager::OnFillBarBackground(CDC* pDC, CControlBar* pBar, CRect rectClient,
                                                 CRect rectClip)
{
    // With a window theme and the flat menus off, popup menu bars are filled with the system menu
    // brush instead of the flat look's menu background.
    if (m_hThemeWindow != NULL && !xpLookMenus && pBar != NULL &&
        pBar->IsKindOf(RUNTIME_CLASS(CORXPopupMenuBar)))
    {
        // An empty clip rectangle stands for the whole client area.
        if (rectClip.IsRectEmpty())
            rectClip = rectClient;
        ::FillRect(pDC->GetSafeHdc(), &rectClip, ::GetSysColorBrush(COLOR_MENU));
        return;
    }
    CORXVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip);
}

void CORXWinXPVisualManager::OnDrawMenuBorder(CDC* pDC, CORXPopupMenu* pMenu, CRect rect)
{
    if (m_hThemeWindow != NULL && !xpLookMenus)
    {
        CORXVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    // menuJoinsButton is shared state that the base border drawing reads. It is overridden only
    // for this call and put back afterwards, so a value set through SetMenuJoinsButton survives.
    const BOOL bSaved = menuJoinsButton;
    // Without a window theme the menu always joins its button. With one, the menu joins only when
    // it dropped from a button on a CORXMenuBar and the toolbar is not in customize mode.
    if (m_hThemeWindow == NULL)
        menuJoinsButton = TRUE;
    else
    {
        CORXToolbarMenuButton* pButton = pMenu != NULL ? pMenu->GetParentButton() : NULL;
        menuJoinsButton = !CORXToolBar::IsCustomizeMode() && pButton != NULL &&
                          pButton->GetParentWnd() != NULL &&
                          pButton->GetParentWnd()->IsKindOf(RUNTIME_CLASS(CORXMenuBar));
    }
    CORXVisualManagerXP::OnDrawMenuBorder(pDC, pMenu, rect);
    menuJoinsButton = bSaved;
}

void CORXWinXPVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CControlBar* pBar)
{
    if (m_hThemeRebar == NULL)
    {
        CORXVisualManagerXP::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    const BOOL bSizingBar = pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CORXSizingControlBar));
    // Sizing bars take the crosswise part. A horizontal ordinary bar and a vertical sizing bar get
    // RP_GRIPPER; a vertical ordinary bar and a horizontal sizing bar get RP_GRIPPERVERT.
    const int nPart = (bHorz && !bSizingBar) || (!bHorz && bSizingBar) ? RP_GRIPPER : RP_GRIPPERVERT;
    DrawPart(pDC, m_hThemeRebar, nPart, 0, rectGripper);
    if (bSizingBar)
    {
        CRect rectText = rectGripper;
        // The title area is inset 4 pixels at each end along the band's length: left and right for
        // a horizontal band, top and bottom for a vertical one.
        rectText.DeflateRect(bHorz ? 4 : 0, bHorz ? 0 : 4);
        DrawSizingBarCaption(pDC, rectText, bHorz, pBar);
    }
}

void CORXWinXPVisualManager::OnDrawSeparator(CDC* pDC, CControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    // Falls back to the flat separator when there is no toolbar theme, and also for separators
    // inside popup menus while the flat menus are on.
    if (m_hThemeToolBar == NULL ||
        (xpLookMenus && pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CORXPopupMenuBar))))
    {
        CORXVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    DrawPart(pDC, m_hThemeToolBar, bIsHoriz ? TP_SEPARATOR : TP_SEPARATORVERT, 0, rect);
}

void CORXWinXPVisualManager::OnDrawCaptionButton(CDC* pDC, CRect rect, int nGlyph, BOOL bActive,
                                                 BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (m_hThemeButton == NULL)
    {
        CORXVisualManagerXP::OnDrawCaptionButton(pDC, rect, nGlyph, bActive, bHighlighted, bPressed,
                                                 bDisabled);
        return;
    }
    // Disabled outranks every other state. Pressed counts only while the button is also
    // highlighted, so a press dragged off the button draws PBS_NORMAL.
    const int nState = bDisabled                  ? PBS_DISABLED
                       : bPressed && bHighlighted ? PBS_PRESSED
                       : bHighlighted             ? PBS_HOT
                                                  : PBS_NORMAL;
    CSize size = CORXMenuImages::Size();
    // The themed button takes its size from the menu image size plus 5 each way and is anchored at
    // rect's top-left, not stretched to fill rect. For example, a 9x9 image gives a 14x14 part.
    DrawPart(pDC, m_hThemeButton, BP_PUSHBUTTON, nState,
             CRect(rect.TopLeft(), CSize(size.cx + 5, size.cy + 5)));
    // Highlight and pressed are passed as FALSE, so the base draws the glyph in its idle form over
    // the themed button.
    CORXVisualManagerXP::OnDrawCaptionButton(pDC, rect, nGlyph, bActive, FALSE, FALSE, bDisabled);
}

void CORXWinXPVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                    BOOL bHighlight)
{
    if (m_hThemeWindow == NULL)
    {
        CORXVisualManagerXP::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bHighlight);
        return;
    }
    int nPart;
    // Only minimize, close and restore map to window parts. Any other command draws nothing at all
    // while a window theme is open.
    switch (uiSystemCommand)
    {
    case SC_MINIMIZE:
        nPart = WP_MDIMINBUTTON;
        break;
    case SC_CLOSE:
        nPart = WP_MDICLOSEBUTTON;
        break;
    case SC_RESTORE:
        nPart = WP_MDIRESTOREBUTTON;
        break;
    default:
        return;
    }
    // These literals rank the states in the same order and with the same numbers as the PBS_
    // constants: disabled 4, pressed while highlighted 3, highlighted 2, else 1.
    const int nState = (nStyle & TBBS_DISABLED)                ? 4
                       : (nStyle & TBBS_PRESSED) && bHighlight ? 3
                       : bHighlight                            ? 2
                                                               : 1;
    DrawPart(pDC, m_hThemeWindow, nPart, nState, rect);
}

void CORXWinXPVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID,
                                                       UINT nStyle)
{
    if (m_hThemeStatusBar == NULL)
    {
        CORXVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
        return;
    }
    // State 0 draws the pane part in its default state; uiID and nStyle play no part in the themed
    // pane.
    DrawPart(pDC, m_hThemeStatusBar, SP_PANE, 0, rectPane);
}

void CORXWinXPVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CWnd* pStatBar, CRect rectSizeBox)
{
    if (m_hThemeScrollBar == NULL)
    {
        CORXVisualManager::OnDrawStatusBarSizeBox(pDC, pStatBar, rectSizeBox);
        return;
    }
    // The size box comes from the scroll-bar theme, so whether it is themed depends only on
    // m_hThemeScrollBar.
    DrawPart(pDC, m_hThemeScrollBar, SBP_SIZEBOX, SZB_RIGHTALIGN, rectSizeBox);
}

void CORXWinXPVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                   BOOL bIsHighlighted, CORXToolbarButtonInfo* pButton)
{
    if (m_hThemeComboBox == NULL)
    {
        CORXVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // Dropped outranks highlighted, so an open combo under the pointer draws state 3.
    const int nState = bDisabled ? 4 : bIsDropped ? 3 : bIsHighlighted ? 2 : 1;
    DrawPart(pDC, m_hThemeComboBox, CP_DROPDOWNBUTTON, nState, rect);
}

void CORXWinXPVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CORXToolbarButtonInfo* pButton)
{
    if (m_hThemeWindow == NULL)
    {
        CORXVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // With a window theme, nothing is drawn for an idle combo. A dropped or hovered combo gets a
    // highlight-coloured frame one pixel inside rect. bDisabled is not consulted.
    if (bIsDropped || bIsHighlighted)
    {
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, ::GetSysColor(COLOR_HIGHLIGHT));
    }
}

void CORXWinXPVisualManager::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                              CORXToolbarButtonInfo* pButton)
{
    if (m_hThemeWindow == NULL)
    {
        CORXVisualManagerXP::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    // Edits follow the same rule, except that the frame lies on rect itself rather than one pixel
    // inside it.
    if (bIsHighlighted)
        Frame(pDC, rect, ::GetSysColor(COLOR_HIGHLIGHT));
}

void CORXWinXPVisualManager::OnFillButtonInterior(CDC* pDC, CORXToolbarButtonInfo* pButton, CRect rect,
                                                  ORXButtonState state)
{
    if (m_hThemeToolBar == NULL || (xpLookMenus && IsMenuButtonInMenu(pButton)))
    {
        CORXVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // Three passes override each other. Pressed style or highlight comes first, then checked
    // replaces it (hot-checked while highlighted), then disabled replaces everything. For example,
    // a checked, pressed, highlighted button ends as TS_HOTCHECKED and loses the pressed state.
    int nState = TS_NORMAL;
    // pButton must be non-NULL on this path, because its style is read without a check.
    if (pButton->GetStyle() & TBBS_PRESSED)
        nState = TS_PRESSED;
    else if (state == ButtonsIsHighlighted)
        nState = TS_HOT;
    if (pButton->GetStyle() & TBBS_CHECKED)
        nState = state == ButtonsIsHighlighted ? TS_HOTCHECKED : TS_CHECKED;
    if (pButton->GetStyle() & TBBS_DISABLED)
        nState = TS_DISABLED;
    DrawPart(pDC, m_hThemeToolBar, TP_BUTTON, nState, rect);
}

void CORXWinXPVisualManager::OnDrawButtonBorder(CDC* pDC, CORXToolbarButtonInfo* pButton, CRect rect,
                                                ORXButtonState state)
{
    // With a toolbar theme, the themed button part drawn by OnFillButtonInterior stands for the
    // border, so nothing is drawn here. The exception is menu-bar buttons under the flat menus.
    if (m_hThemeToolBar == NULL || (xpLookMenus && IsMenuButtonInMenu(pButton)))
        CORXVisualManagerXP::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CORXWinXPVisualManager::OnDrawMenuButtonBorder(CDC* pDC, CORXToolbarButtonInfo* pButton, CRect rect,
                                                    ORXButtonState state)
{
    if (m_hThemeToolBar == NULL)
    {
        CORXVisualManager::OnDrawMenuButtonBorder(pDC, pButton, rect, state);
        return;
    }
    // Every hot pop-up menu item comes here after its highlight: the separator part goes over it,
    // grown by 2, and the vertical one only for a regular button, which no caller passes.
    rect.InflateRect(2, 2);
    DrawPart(pDC, m_hThemeToolBar, state != ButtonsIsRegular ? TP_SEPARATOR : TP_SEPARATORVERT, 0, rect);
}

void CORXWinXPVisualManager::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush,
                                                   CORXToolbarButtonInfo* pButton, COLORREF* pclrText)
{
    // A window theme with the flat menus off uses the root look's highlight instead of the tinted
    // XP box. In every other case the XP fill is used.
    if (m_hThemeWindow != NULL && !xpLookMenus)
    {
        CORXVisualManager::OnFillHighlightedArea(pDC, rect, pBrush, pButton, pclrText);
        return;
    }
    CORXVisualManagerXP::OnFillHighlightedArea(pDC, rect, pBrush, pButton, pclrText);
}

BOOL CORXWinXPVisualManager::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted,
                                                     BOOL bIsPressed, COLORREF& clrText)
{
    if (m_hThemeButton == NULL)
        return CORXVisualManagerXP::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
    BOOL bChecked = FALSE;
    // Returns FALSE without painting when the button is not on a flat-look shortcut bar. bChecked
    // comes back from the same call.
    if (!IsFlatPageButton(pDC, bIsPressed, bChecked))
        return FALSE;
    CRect rectButton = rect;
    // The part is grown by one pixel on each side; for example, a 100x30 rect draws a 102x32 part.
    rectButton.InflateRect(1, 1);
    // A checked page button draws pressed even when it is not highlighted.
    DrawPart(pDC, m_hThemeButton, BP_PUSHBUTTON,
             (bIsPressed && bIsHighlighted) || bChecked ? PBS_PRESSED
             : bIsHighlighted                           ? PBS_HOT
                                                        : PBS_NORMAL,
             rectButton);
    // The text colour goes back to the caller through clrText whatever the part state is.
    clrText = globalData.clrBarText;
    return TRUE;
}

BOOL CORXWinXPVisualManager::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                           BOOL bIsPressed)
{
    if (m_hThemeButton == NULL)
        return CORXVisualManagerXP::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
    // The themed push button drawn by the fill carries its own edge.
    BOOL bChecked = FALSE;
    // Gives the same answer as the fill for the same DC and pressed flag, so the border counts as
    // drawn exactly when the fill drew the themed button.
    return IsFlatPageButton(pDC, bIsPressed, bChecked);
}

void CORXWinXPVisualManager::OnFillPushButtonBackground(CDC* pDC, const CRect& rect, CWnd* pButton,
                                                        BOOL bPushed, BOOL bHot)
{
    // With a button theme the fill does nothing; OnDrawPushButtonBorder paints both the face and
    // the part.
    if (m_hThemeButton == NULL)
        CORXVisualManagerXP::OnFillPushButtonBackground(pDC, rect, pButton, bPushed, bHot);
}

void CORXWinXPVisualManager::OnDrawPushButtonBorder(CDC* pDC, const CRect& rect, CWnd* pButton, BOOL bPushed,
                                                    BOOL bHot)
{
    if (m_hThemeButton == NULL)
    {
        CORXVisualManagerXP::OnDrawPushButtonBorder(pDC, rect, pButton, bPushed, bHot);
        return;
    }
    CRect rectFill = rect;
    rectFill.InflateRect(1, 1);
    ::FillRect(pDC->GetSafeHdc(), &rectFill, (HBRUSH)globalData.brBarFace.GetSafeHandle());
    const int nState = PushButtonState(pButton, bPushed, bHot);
    // An idle button keeps the plain face.
    if (nState == PBS_NORMAL && !bHot)
        return;
    // A hot button is drawn with the normal part, so hovering shows the themed button without its
    // hot look. Pressed and disabled keep their own states.
    DrawPart(pDC, m_hThemeButton, BP_PUSHBUTTON, nState == PBS_HOT ? PBS_NORMAL : nState, rect);
}

void CORXWinXPVisualManager::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CORXButton* pButton, UINT uiState,
                                                   const CORXTabWndInfo* pTabWnd)
{
    if (m_hThemeButton == NULL)
    {
        CORXVisualManagerXP::OnDrawTabButtonBorder(pDC, rect, pButton, uiState, pTabWnd);
        return;
    }
    // The button's parent's background goes under the part, and its own enabled and checked
    // states choose the part's state.
    const BOOL bPushed = pButton != NULL && pButton->IsPushed();
    const BOOL bHot = pButton != NULL && pButton->IsHighlighted();
    if (pButton != NULL)
        globalData.DrawParentBackground(pButton, pDC, rect);
    DrawPart(pDC, m_hThemeButton, BP_PUSHBUTTON, PushButtonState(pButton, bPushed, bHot), rect);
}

COLORREF CORXWinXPVisualManager::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    // Turning xpLookMenus on also sends the commands list back to the flat look.
    if (m_hThemeWindow == NULL || xpLookMenus)
        return CORXVisualManagerXP::OnFillCommandsListBackground(pDC, rect, bIsSelected);
    ::FillRect(pDC->GetSafeHdc(), &rect, ::GetSysColorBrush(COLOR_MENU));
    // A selected entry gets a frame in the menu text colour. The returned text colour is the same
    // whether the entry is selected or not.
    if (bIsSelected)
        Frame(pDC, rect, ::GetSysColor(COLOR_MENUTEXT));
    return ::GetSysColor(COLOR_MENUTEXT);
}

CSize CORXWinXPVisualManager::GetButtonExtraBorder() const
{
    // Two extra pixels each way while a window theme is open, none without one.
    return m_hThemeWindow != NULL ? CSize(2, 2) : CSize(0, 0);
}

void CORXWinXPVisualManager::OnDrawScrollButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    if (m_hThemeHeader == NULL)
    {
        CORXVisualManager::OnDrawScrollButtonBorder(pDC, rect, bHighlighted, bPressed);
        return;
    }
    // Header item states: pressed 3 outranks highlighted 2, else 1.
    DrawPart(pDC, m_hThemeHeader, HP_HEADERITEM, bPressed ? 3 : bHighlighted ? 2 : 1, rect);
}

void CORXWinXPVisualManager::OnDrawScrollButtonArrow(CDC* pDC, CRect rect, BOOL bUp, BOOL bDisabled)
{
    if (m_hThemeHeader == NULL)
    {
        CORXVisualManager::OnDrawScrollButtonArrow(pDC, rect, bUp, bDisabled);
        return;
    }
    // The arrow is a filled triangle spanning all of rect, with its apex at the middle of the top
    // edge (up) or bottom edge (down) and its base along the opposite edge. For example, rect
    // 0,0,10,6 pointing up gives (5,0), (0,6) and (10,6).
    POINT pts[3];
    const int xMid = rect.left + rect.Width() / 2;
    if (bUp)
    {
        pts[0] = CPoint(xMid, rect.top);
        pts[1] = CPoint(rect.left, rect.bottom);
        pts[2] = CPoint(rect.right, rect.bottom);
    }
    else
    {
        pts[0] = CPoint(xMid, rect.bottom);
        pts[1] = CPoint(rect.left, rect.top);
        pts[2] = CPoint(rect.right, rect.top);
    }
    CBrush brush(globalData.clrBarShadow);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    // The null pen leaves the triangle without an outline, so only the shadow-coloured brush
    // shows. Both old objects are selected back before the local brush is destroyed.
    CPen* pOldPen = (CPen*)pDC->SelectStockObject(NULL_PEN);
    pDC->Polygon(pts, 3);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CORXWinXPVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea)
{
    if (m_hThemeExplorerBar == NULL)
    {
        CORXVisualManagerXP::OnFillTasksPaneBackground(pDC, rectWorkArea);
        return;
    }
    DrawPart(pDC, m_hThemeExplorerBar, EBP_HEADERBACKGROUND, 0, rectWorkArea);
}

void CORXWinXPVisualManager::OnDrawTasksGroupCaption(CDC* pDC, const CORXTasksGroupInfo* pGroup,
                                                     BOOL bIsHighlighted, BOOL bUsePadding, BOOL bCanCollapse)
{
    if (m_hThemeExplorerBar == NULL)
    {
        CORXVisualManagerXP::OnDrawTasksGroupCaption(pDC, pGroup, bIsHighlighted, bUsePadding, bCanCollapse);
        return;
    }
    // A group with an empty name draws no caption at all, not even the head part.
    if (pGroup == NULL || pGroup->GetName().IsEmpty())
        return;
    const CRect rectCaption = pGroup->GetCaptionRect();
    const BOOL bSpecial = pGroup->IsSpecial();
    DrawPart(pDC, m_hThemeExplorerBar, bSpecial ? EBP_SPECIALGROUPHEAD : EBP_NORMALGROUPHEAD, 0, rectCaption);
    int xText = rectCaption.left + CaptionTextOffset(pGroup);
    HICON hIcon = pGroup->GetIcon();
    const CSize sizeIcon = pGroup->GetIconSize();
    // The icon is drawn only if it is narrower than the caption and no taller than it. It sits one
    // pixel in from the left, aligned to the bottom, and the text then starts 10 pixels past it.
    // For example, a 32-pixel icon in a caption at x=0 starts the text at 42, replacing
    // CaptionTextOffset.
    if (hIcon != NULL && sizeIcon.cx < rectCaption.Width() && sizeIcon.cy <= rectCaption.Height())
    {
        ::DrawIcon(pDC->GetSafeHdc(), rectCaption.left + 1, rectCaption.bottom - sizeIcon.cy, hIcon);
        xText = rectCaption.left + sizeIcon.cx + 10;
    }
    CRect rectText(xText, rectCaption.top, rectCaption.right, rectCaption.bottom);
    // A collapsible group reserves a square as wide as the caption is high at the right edge for
    // the glyph, so the text ellipsis stops short of it.
    if (bCanCollapse)
        rectText.right -= rectCaption.Height();
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Special groups use the window colour for their title, other groups the highlight colour.
    const COLORREF clrOld = pDC->SetTextColor(bSpecial ? ::GetSysColor(COLOR_WINDOW) : globalData.clrHilite);
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), CaptionFont(pGroup));
    pDC->DrawText(pGroup->GetName(), rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    if (bCanCollapse)
    {
        CRect rectGlyph(rectCaption.right - rectCaption.Height(), rectCaption.top, rectCaption.right,
                        rectCaption.bottom);
        // An expanded group shows the collapse part and a collapsed group the expand part. The
        // glyph state is 2 while highlighted, else 1.
        const BOOL bExpanded = !pGroup->IsCollapsed();
        const int nPart = bSpecial ? (bExpanded ? EBP_SPECIALGROUPCOLLAPSE : EBP_SPECIALGROUPEXPAND)
                                   : (bExpanded ? EBP_NORMALGROUPCOLLAPSE : EBP_NORMALGROUPEXPAND);
        DrawPart(pDC, m_hThemeExplorerBar, nPart, bIsHighlighted ? 2 : 1, rectGlyph);
    }
}

void CORXWinXPVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial)
{
    if (m_hThemeExplorerBar == NULL)
    {
        CORXVisualManagerXP::OnDrawTasksGroupAreaBorder(pDC, rect, bSpecial);
        return;
    }
    DrawPart(pDC, m_hThemeExplorerBar, bSpecial ? EBP_SPECIALGROUPBACKGROUND : EBP_NORMALGROUPBACKGROUND, 0,
             rect);
}

void CORXWinXPVisualManager::OnDrawTasksGroupFrame(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    if (m_hThemeExplorerBar == NULL)
    {
        CORXVisualManagerXP::OnDrawTasksGroupFrame(pDC, rect, bSpecial, bNoTitle);
        return;
    }
    // A group without a caption still gets the head's edge along its top.
    if (bNoTitle)
        DrawPart(pDC, m_hThemeExplorerBar, bSpecial ? EBP_SPECIALGROUPHEAD : EBP_NORMALGROUPHEAD, 0,
                 CRect(rect.left, rect.top, rect.right, rect.top + 1));
}

void CORXWinXPVisualManager::OnDrawTask(CDC* pDC, const CORXTaskInfo* pTask, CImageList* pIcons,
                                        BOOL bIsHighlighted, BOOL bIsSelected)
{
    // A NULL task draws nothing.
    if (pTask == NULL)
        return;
    CRect rect = pTask->GetRect();
    // A separator becomes a one-pixel strip of the normal group head across the middle of the
    // task. Without an Explorer bar theme it draws nothing at all.
    if (pTask->IsSeparator())
    {
        if (m_hThemeExplorerBar != NULL)
        {
            const int y = rect.top + rect.Height() / 2;
            DrawPart(pDC, m_hThemeExplorerBar, EBP_NORMALGROUPHEAD, 0,
                     CRect(rect.left, y, rect.right, y + 1));
        }
        return;
    }
    DrawTaskIcon(pDC, pTask, pIcons, rect);
    const BOOL bEnabled = pTask->IsEnabled();
    // Only an enabled task with a command counts as a link. A link takes the highlight colour, and
    // its font changes through TaskFont's second argument only while it is highlighted.
    const BOOL bLink = bEnabled && pTask->HasCommand();
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(!bEnabled ? globalData.clrGrayedText
                                              : bLink   ? globalData.clrHilite
                                                        : ::GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), TaskFont(pTask, bLink && bIsHighlighted));
    pDC->DrawText(pTask->GetName(), rect, DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CORXWinXPVisualManager::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImage,
                                                         BOOL bHighlighted)
{
    // There is no theme test here, so this button looks the same with or without a theme. Raising
    // rect.top by nOffset makes both the fill and the centred image use the taller rectangle.
    rect.top -= nOffset;
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)globalData.brBarFace.GetSafeHandle());
    if (bHighlighted)
    {
        CORXDrawHelper dh(pDC);
        dh.HighlightRect(rect, -1);
        // While highlighted, a raised edge in the bar highlight and dark-shadow colours frames the
        // highlighted area.
        pDC->Draw3dRect(rect, globalData.clrBarHilite, globalData.clrBarDkShadow);
    }
    CSize size = CORXMenuImages::Size();
    // The image is centred with integer division, which rounds down; for example, a 20-wide rect
    // and a 9-wide image put the image 5 pixels in.
    CORXMenuImages::Draw(
        pDC, (CORXMenuImages::IMAGES_IDS)nImage,
        CPoint(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2));
}

void CORXWinXPVisualManager::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    if (m_hThemeTree == NULL)
    {
        CORXVisualManager::OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
        return;
    }
    DrawPart(pDC, m_hThemeTree, TVP_GLYPH, bIsOpened ? GLPS_OPENED : GLPS_CLOSED, rect);
}

void CORXWinXPVisualManager::OnDrawControlBorder(CWnd* pWndCtrl)
{
    if (m_hThemeWindow == NULL)
    {
        CORXVisualManager::OnDrawControlBorder(pWndCtrl);
        return;
    }
    // Returns when the control has no window handle. The theme test comes first, so without a
    // window theme the base is called even for a control without a window.
    if (pWndCtrl->GetSafeHwnd() == NULL)
        return;
    // A window DC covers the non-client area with coordinates relative to the window's top-left,
    // so the screen rectangle is moved to the origin before it is framed.
    CWindowDC dc(pWndCtrl);
    CRect rect;
    pWndCtrl->GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    // Frames the whole window in the menu item border colour.
    Frame(&dc, rect, menuItemBorderColour);
}

void CORXWinXPVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                               CWnd* pSpinCtrl)
{
    if (m_hThemeSpin == NULL)
    {
        CORXVisualManagerXP::OnDrawSpinButtons(pDC, rectSpin, nState, bOrientation, pSpinCtrl);
        return;
    }
    // The themed halves lie one above the other in both orientations.
    const int yMiddle = rectSpin.top + rectSpin.Height() / 2;
    // The up half ends one pixel above the middle, which leaves a gap. For example, rectSpin with
    // top 0 and height 20 gives an up half of 0..9 and a down half of 10..20.
    CRect rectUp(rectSpin.left, rectSpin.top, rectSpin.right, yMiddle - 1);
    CRect rectDown(rectSpin.left, yMiddle, rectSpin.right, rectSpin.bottom);
    // Returns the state for one half from the first flag set, checked in this order: 0x10 gives 4,
    // the half's pressed bit gives 3, its hot bit gives 2, else 1. For example, nState 0x5 gives
    // the up half 3 and the down half 1.
    auto stateOf = [nState](int nPressedBit, int nHotBit) {
        if (nState & 0x10)
            return 4;
        if (nState & nPressedBit)
            return 3;
        if (nState & nHotBit)
            return 2;
        return 1;
    };
    DrawPart(pDC, m_hThemeSpin, bOrientation ? SPNP_UPHORZ : SPNP_UP, stateOf(0x1, 0x4), rectUp);
    DrawPart(pDC, m_hThemeSpin, bOrientation ? SPNP_DOWNHORZ : SPNP_DOWN, stateOf(0x2, 0x8), rectDown);
}

BOOL CORXWinXPVisualManager::OnDrawPushButton(CDC* pDC, CRect rect, CWnd* pButton, COLORREF& clrText)
{
    // BM_GETSTATE is sent only to a live window; without one the state starts at 0.
    UINT uiState =
        pButton != NULL && pButton->GetSafeHwnd() != NULL ? (UINT)pButton->SendMessage(BM_GETSTATE) : 0;
    // The system never marks a button that the framework draws itself as hot: the framework's
    // button tracks the pointer itself.
    const CORXButton* pOwnButton = DYNAMIC_DOWNCAST(CORXButton, pButton);
    if (pOwnButton != NULL)
    {
        // The hot bit is added while the button is highlighted or the pointer is inside it. The
        // pushed bit is added only while the button is pushed and the pointer is inside, so a
        // press dragged off the button draws unpushed.
        if (pOwnButton->IsHighlighted() || pOwnButton->IsHotInside())
            uiState |= BST_HOT;
        if (pOwnButton->IsPushed() && pOwnButton->IsHotInside())
            uiState |= BST_PUSHED;
    }
    // Returns FALSE when there is no button theme or no button, so the caller knows nothing was
    // drawn.
    return DrawPushButton(pDC, rect, pButton, uiState);
}

void CORXWinXPVisualManager::OnDrawProgress(CDC* pDC, CRect rect, int nCurrent, int nTotal, COLORREF clrBar,
                                            COLORREF clrBarGradient, BOOL bShowText)
{
    // Tries the themed progress bar first. The root look's bar, with clrBar, the gradient and the
    // text, is drawn only when DrawProgress reports that it drew nothing.
    if (!DrawProgress(pDC, rect, nCurrent, nTotal))
        CORXVisualManager::OnDrawProgress(pDC, rect, nCurrent, nTotal, clrBar, clrBarGradient, bShowText);
}

BOOL CORXWinXPVisualManager::OnDrawThemedProgress(CDC* pDC, CRect rect, int nCurrent, int nTotal)
{
    // Passes DrawProgress's result straight through and has no fallback, unlike OnDrawProgress.
    return DrawProgress(pDC, rect, nCurrent, nTotal);
}

BOOL CORXWinXPVisualManager::OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled,
                                                         BOOL bIsDropped, BOOL bIsHighlighted)
{
    // Passes the themed combo button's result straight through; there is no flat fallback here.
    return DrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CORXWinXPVisualManager::DrawPushButton(CDC* pDC, CRect rect, CWnd* pButton, UINT uiState)
{
    // Returns FALSE without drawing when there is no button theme or no button.
    if (m_hThemeButton == NULL || pButton == NULL)
        return FALSE;
    const BOOL bPushed = (uiState & BST_PUSHED) != 0;
    const BOOL bHot = (uiState & BST_HOT) != 0;
    // The parent's background is painted into rect first, so any area the part leaves uncovered
    // shows the parent.
    globalData.DrawParentBackground(pButton, pDC, rect);
    // bPushed and bHot come from uiState, but a disabled or checked window still overrides them
    // inside PushButtonState.
    DrawPart(pDC, m_hThemeButton, BP_PUSHBUTTON, PushButtonState(pButton, bPushed, bHot), rect);
    return TRUE;
}
