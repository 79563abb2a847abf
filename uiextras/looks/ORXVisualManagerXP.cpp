// CORXVisualManagerXP: colours derived from the system's, and the flat drawing of every part.
#include "ORXVisualManagerXP.h"

#include <algorithm>

#include "ORXButton.h"
#include "ORXDrawHelper.h"
#include "ORXExtrasHooks.h"
#include "ORXGlobalData.h"
#include "ORXMenuBar.h"
#include "ORXPopupMenu.h"
#include "ORXPopupMenuBar.h"
#include "ORXSizingControlBar.h"
#include "ORXToolBar.h"
#include "ORXToolbarEditBoxButton.h"
#include "ORXToolbarImageList.h"
#include "ORXToolbarMenuButton.h"

IMPLEMENT_DYNCREATE(CORXVisualManagerXP, CORXVisualManager)

namespace
{
// Fills the rectangle with one solid colour without making a brush: ExtTextOut with ETO_OPAQUE and
// no text paints only the background colour. The DC's previous background colour is put back
// afterwards.
void FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    COLORREF clrOld = ::SetBkColor(pDC->GetSafeHdc(), clr);
    ::ExtTextOut(pDC->GetSafeHdc(), 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    ::SetBkColor(pDC->GetSafeHdc(), clrOld);
}

// Draws a one-pixel outline of the rectangle in a single colour, by giving Draw3dRect the same
// colour for its top-left and bottom-right edges.
void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

void FillBrush(CDC* pDC, const CRect& rect, CBrush& brush)
{
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)brush.GetSafeHandle());
}

// Centres a menu image in the rectangle. For example, a 20-pixel-wide rect and a 9-pixel glyph
// place the glyph at rect.left + 5. Odd leftovers round toward the top-left.
void DrawGlyph(CDC* pDC, const CRect& rect, int nGlyph)
{
    CSize size = CORXMenuImages::Size();
    CPoint pt(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2);
    CORXMenuImages::Draw(pDC, (CORXMenuImages::IMAGES_IDS)nGlyph, pt);
}

// (clrHilite + n x clrMenu) / (n + 1), per channel, integer division.
COLORREF MeanWithMenu(COLORREF clrHilite, COLORREF clrMenu, int n)
{
    // Example with n = 2, a highlight red of 0 and a menu red of 249: (0 + 498) / 3 = 166. The
    // larger n is, the closer the result is to the menu colour.
    return RGB((GetRValue(clrHilite) + n * GetRValue(clrMenu)) / (n + 1),
               (GetGValue(clrHilite) + n * GetGValue(clrMenu)) / (n + 1),
               (GetBValue(clrHilite) + n * GetBValue(clrMenu)) / (n + 1));
}
} // namespace

// Every colour field starts at 0 and the brushes start empty. The constructor call to
// OnUpdateSystemColors below fills them in, and the gripper brushes are created later, on first
// use.
CORXVisualManagerXP::CORXVisualManagerXP(BOOL bTemporary)
    : CORXVisualManager(bTemporary), barBackgroundColour(0), menuBackgroundColour(0), highlightColour(0),
      pressedHighlightColour(0), checkedHighlightColour(0), inactiveTabTextColour(0), paneBorderColour(0),
      menuBorderColour(0), menuItemBorderColour(0), gripperColour(0), menuJoinsButton(TRUE)
{
    m_bLook2000 = TRUE;
    m_nMenuShadowDepth = 4;
    m_bMenuFlatLook = TRUE;
    m_bShadowHighlightedImage = TRUE;
    m_bEmbossDisabledImage = FALSE;
    m_bFadeInactiveImage = TRUE;
    m_nVertMargin = m_nHorzMargin = m_nGroupVertOffset = 4;
    m_nGroupCaptionHeight = m_nGroupCaptionHorzOffset = m_nGroupCaptionVertOffset = 0;
    m_nTasksHorzOffset = 12;
    m_nTasksIconHorzOffset = 5;
    m_nTasksIconVertOffset = 4;
    m_bActiveCaptions = FALSE;
    m_bOfficeStyleMenus = TRUE;
    m_nMenuBorderSize = 1;
    // OnUpdateSystemColors reads globalData's system colours, so they are refreshed before the
    // colours are derived from them.
    globalData.UpdateSysColors();
    // The call is qualified, so this class's colour derivation runs during construction whatever a
    // derived class overrides.
    CORXVisualManagerXP::OnUpdateSystemColors();
}

CORXVisualManagerXP::~CORXVisualManagerXP()
{
    // The gripper brushes are not part of DeleteColorObjects. A change of system colours keeps
    // them, because they take their colours from the DC when drawn, so only the destructor frees
    // them.
    DeleteColorObjects();
    verticalGripperBrush.DeleteObject();
    horizontalGripperBrush.DeleteObject();
}

void CORXVisualManagerXP::DeleteColorObjects()
{
    // Frees every GDI object that OnUpdateSystemColors creates. Without this, creating them again
    // on the next colour change would find the objects still attached.
    separatorPen.DeleteObject();
    tabAreaBrush.DeleteObject();
    checkedHighlightBrush.DeleteObject();
    pressedHighlightBrush.DeleteObject();
    highlightBrush.DeleteObject();
    menuBackgroundBrush.DeleteObject();
    barBackgroundBrush.DeleteObject();
}

COLORREF CORXVisualManagerXP::GetTabBackColor() const
{
    // Reads the colour back out of the tab-area brush. If the brush has not been created yet or
    // GetObject fails, it falls back to the button face colour.
    LOGBRUSH lb;
    return tabAreaBrush.GetSafeHandle() != NULL &&
                   ::GetObject(tabAreaBrush.GetSafeHandle(), sizeof(lb), &lb) != 0
               ? lb.lbColor
               : globalData.clrBtnFace;
}

COLORREF CORXVisualManagerXP::GetSeparatorColor() const
{
    // Same scheme as GetTabBackColor, but reading the separator pen's colour, with the button
    // shadow colour as the fallback.
    LOGPEN lp;
    return separatorPen.GetSafeHandle() != NULL &&
                   ::GetObject(separatorPen.GetSafeHandle(), sizeof(lp), &lp) != 0
               ? lp.lopnColor
               : globalData.clrBtnShadow;
}

COLORREF CORXVisualManagerXP::GetHighlightTextColor() const
{
    // Black text is chosen only when all three channels of the highlight exceed 128. For example,
    // (200, 200, 120) still gets white text because blue is too low.
    return GetRValue(highlightColour) > 128 && GetGValue(highlightColour) > 128 &&
                   GetBValue(highlightColour) > 128
               ? RGB(0, 0, 0)
               : RGB(255, 255, 255);
}

void CORXVisualManagerXP::OnUpdateSystemColors()
{
    // Frees the brushes and the pen from any previous call before they are created again below.
    DeleteColorObjects();
    // At 8 bits per pixel or fewer, blended colours could not be shown. Every colour is then taken
    // straight from the system palette, with no mixing or scaling.
    if (globalData.m_nBitsPerPixel <= 8)
    {
        menuBackgroundColour = globalData.clrBarWindow;
        barBackgroundColour = highlightColour = pressedHighlightColour = globalData.clrBtnFace;
        checkedHighlightColour = globalData.clrBarWindow;
        inactiveTabTextColour = globalData.clrBtnDkShadow;
        paneBorderColour = globalData.clrBtnShadow;
        menuBorderColour = globalData.clrBtnDkShadow;
        gripperColour = globalData.clrBtnShadow;
        tabAreaBrush.CreateSolidBrush(globalData.clrBtnFace);
        separatorPen.CreatePen(PS_SOLID, 1, globalData.clrBtnShadow);
    }
    else
    {
        // From here on, the colours are blended and scaled from the system colours. The menu
        // background is a slightly darkened window colour, and the highlights are later mixed
        // toward it.
        menuBackgroundColour = CORXDrawHelper::ScaleColorChannels(globalData.clrWindow, 0.976, 0.973, 0.969);

        double H, L, S;
        CORXDrawHelper::RgbToHls(globalData.clrBarFace, &H, &L, &S);
        // The tab area's lightness is moved halfway toward white. For example, L = 0.8 gives L2 =
        // 0.9.
        const double L2 = std::min((1.0 + L) / 2.0, 1.0);
        double S2;
        // Saturation is doubled when it is at least 0.1, for example 0.3 becomes 0.6. It is left
        // at 0 for a grey face. A small non-zero value gets 0.1 added, for example 0.05 becomes
        // 0.15. Each result is capped at 1.
        if (S >= 0.1)
            S2 = std::min(2.0 * S, 1.0);
        else if (S == 0.0)
            S2 = 0.0;
        else
            S2 = std::min(S + 0.1, 1.0);
        tabAreaBrush.CreateSolidBrush(CORXDrawHelper::HlsToRgbUnitHue(H, L2, S2));

        // The bar background is only lightened (L × 1.03, so 0.8 becomes 0.824) when the face's
        // lightness is 0.9 or less. A lighter face is used unchanged.
        barBackgroundColour =
            L <= 0.9 ? CORXDrawHelper::HlsToRgbUnitHue(H, L * 1.03, S) : globalData.clrBarFace;
        inactiveTabTextColour = CORXDrawHelper::HlsToRgbUnitHue(H, L * 0.4, S);
        // The highlight is one part system highlight to two parts menu background, then scaled.
        // The pressed highlight is derived from this result, so it must be computed first.
        highlightColour =
            CORXDrawHelper::ScaleColor(MeanWithMenu(globalData.clrHilite, menuBackgroundColour, 2), 105);
        pressedHighlightColour = CORXDrawHelper::ScaleColorChannels(highlightColour, 0.87, 0.87, 0.87);
        // The checked highlight uses five parts menu background, so it stays paler than the normal
        // highlight.
        checkedHighlightColour =
            CORXDrawHelper::ScaleColor(MeanWithMenu(globalData.clrHilite, menuBackgroundColour, 5), 100);
        separatorPen.CreatePen(PS_SOLID, 1,
                               CORXDrawHelper::ScaleColorChannels(globalData.clrBarFace, 0.86, 0.86, 0.86));
        paneBorderColour = CORXDrawHelper::ScaleColor(globalData.clrBarFace, 108);
        menuBorderColour = CORXDrawHelper::ScaleColor(globalData.clrBarFace, 55);
        gripperColour = CORXDrawHelper::ScaleColor(globalData.clrBarShadow, 110);
    }
    // The brushes are made from whichever branch set the colours. The tab brush and the separator
    // pen were already created inside each branch.
    barBackgroundBrush.CreateSolidBrush(barBackgroundColour);
    menuBackgroundBrush.CreateSolidBrush(menuBackgroundColour);
    highlightBrush.CreateSolidBrush(highlightColour);
    pressedHighlightBrush.CreateSolidBrush(pressedHighlightColour);
    checkedHighlightBrush.CreateSolidBrush(checkedHighlightColour);
    // Item borders use the system highlight colour as it is, at every colour depth.
    menuItemBorderColour = globalData.clrHilite;
}

void CORXVisualManagerXP::CreateGripperBrushes()
{
    // Any existing pattern brushes are dropped first, so this can be called again without leaking
    // them.
    horizontalGripperBrush.DeleteObject();
    verticalGripperBrush.DeleteObject();
    const WORD horz[8] = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
    const WORD vert[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    CBitmap bmp;
    // The brush keeps its own copy of the pattern, so the bitmap can be deleted and reused for the
    // second pattern. If a bitmap cannot be made, its brush stays empty.
    if (bmp.CreateBitmap(8, 8, 1, 1, horz))
        horizontalGripperBrush.CreatePatternBrush(&bmp);
    bmp.DeleteObject();
    if (bmp.CreateBitmap(8, 8, 1, 1, vert))
        verticalGripperBrush.CreatePatternBrush(&bmp);
}

void CORXVisualManagerXP::OnFillHighlightedRect(CDC* pDC, CRect rect, CBrush* pBrush)
{
    // A NULL brush means nothing is painted. Callers rely on this when they pass no brush.
    if (pBrush != NULL)
        FillBrush(pDC, rect, *pBrush);
}

int CORXVisualManagerXP::GetMenuImageColumnWidth() const
{
    // The image column is the menu image's width plus a margin on each side. For example, a
    // 16-pixel image with a margin of 2 gives 20.
    return CORXToolBar::GetMenuImageSize().cx + 2 * GetMenuImageMargin();
}

BOOL CORXVisualManagerXP::IsInPopupMenuBar(const CORXToolbarButtonInfo* pButton)
{
    // True only for a menu button whose parent window exists and is a popup menu bar, that is, an
    // item inside an open menu. Every other kind of button gives FALSE.
    const CORXToolbarMenuButton* pMenuButton = dynamic_cast<const CORXToolbarMenuButton*>(pButton);
    return pMenuButton != NULL && pMenuButton->GetParentWnd() != NULL &&
           pMenuButton->GetParentWnd()->IsKindOf(RUNTIME_CLASS(CORXPopupMenuBar));
}

CORXToolbarMenuButton* CORXVisualManagerXP::AsMenuButton(CORXToolbarButtonInfo* pButton)
{
    return dynamic_cast<CORXToolbarMenuButton*>(pButton);
}

BOOL CORXVisualManagerXP::IsDroppedMenuButton(CORXToolbarButtonInfo* pButton)
{
    // A dropped button is a menu button on an ordinary bar, not inside a popup, whose popup window
    // exists and is currently visible.
    CORXToolbarMenuButton* pMenuButton = AsMenuButton(pButton);
    if (pMenuButton == NULL || IsInPopupMenuBar(pButton))
        return FALSE;
    CORXPopupMenu* pPopup = pMenuButton->GetPopupMenu();
    return pPopup != NULL && pPopup->GetSafeHwnd() != NULL && pPopup->IsWindowVisible();
}

void CORXVisualManagerXP::ExtendMenuButtonRect(CORXToolbarMenuButton* pMenuButton, CRect& rect)
{
    // Does nothing without a popup window. Otherwise it grows the button's rect toward the side
    // the popup opened on, so the button's fill and border reach the menu's edge.
    CORXPopupMenu* pPopup = pMenuButton != NULL ? pMenuButton->GetPopupMenu() : NULL;
    if (pPopup == NULL || pPopup->GetSafeHwnd() == NULL)
        return;
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    const CRect rectButton = pMenuButton->Rect();
    switch (pPopup->GetDropDirection())
    {
    case 1: // below
        // The button grows by 4 when the popup is at least as wide (or, sideways, as tall) as the
        // button, otherwise by 1, or by 0 when opening above. For example, a 120-pixel popup under
        // a 40-pixel button gives bottom += 4. Unknown directions leave the rect alone.
        rect.bottom += rectPopup.Width() < rectButton.Width() ? 1 : 4;
        break;
    case 2: // above
        rect.top -= rectPopup.Width() < rectButton.Width() ? 0 : 4;
        break;
    case 3: // right
        rect.right += rectPopup.Height() < rectButton.Height() ? 1 : 4;
        break;
    case 4: // left
        rect.left -= rectPopup.Height() < rectButton.Height() ? 1 : 4;
        break;
    }
}

/////////////////////////////////////////////////////////////////////////////
// Bars

void CORXVisualManagerXP::OnFillBarBackground(CDC* pDC, CControlBar* pBar, CRect rectClient, CRect rectClip)
{
    // An empty clip rectangle means the whole client area is painted.
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;
    // Menu bars, bars that are not tool bars, and a NULL bar are left to the base class. Only
    // tool-bar kinds get the flat colours below.
    if (pBar == NULL || pBar->IsKindOf(RUNTIME_CLASS(CORXMenuBar)) ||
        !pBar->IsKindOf(RUNTIME_CLASS(CORXToolBar)))
    {
        CORXVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip);
        return;
    }
    // A shortcut bar with a bitmap of its own paints it through the base fill; one without takes
    // the tool bars' background.
    const CORXOutlookBarInfo* pShortcutBar = dynamic_cast<const CORXOutlookBarInfo*>(pBar);
    if (pShortcutBar != NULL && pShortcutBar->HasBackgroundBitmap())
    {
        CORXVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip);
        return;
    }
    // Colour bars take the bar colour when hosted in a tool bar and the menu colour otherwise, for
    // example when shown inside a menu.
    if (CORXColorBarInfo* pColorBar = dynamic_cast<CORXColorBarInfo*>(pBar))
    {
        FillBrush(pDC, rectClip, pColorBar->IsInToolBar() ? barBackgroundBrush : menuBackgroundBrush);
        return;
    }
    // Popup menus get the menu colour, with the image column painted in the bar colour on top. The
    // column is one pixel wider than the images' column and is clipped to rectClip, so a partial
    // repaint stays inside its area.
    if (pBar->IsKindOf(RUNTIME_CLASS(CORXPopupMenuBar)))
    {
        FillBrush(pDC, rectClip, menuBackgroundBrush);
        CRect rectMargin = rectClient;
        rectMargin.right = rectMargin.left + GetMenuImageColumnWidth() + 1;
        rectMargin.IntersectRect(rectMargin, rectClip);
        FillBrush(pDC, rectMargin, barBackgroundBrush);
        return;
    }
    FillBrush(pDC, rectClip, barBackgroundBrush);
}

void CORXVisualManagerXP::OnDrawBarBorder(CDC* pDC, CControlBar* pBar, CRect& rect)
{
    // Each border flagged in the bar's style gets a one-pixel line in the bar face colour. Each
    // line stops one pixel short of the far corner.
    const DWORD dwStyle = pBar->GetBarStyle();
    const COLORREF clrOld = pDC->GetBkColor();
    if (dwStyle & CBRS_BORDER_LEFT)
        FillSolid(pDC, CRect(rect.left, rect.top, rect.left + 1, rect.bottom - 1), globalData.clrBarFace);
    if (dwStyle & CBRS_BORDER_TOP)
        FillSolid(pDC, CRect(rect.left, rect.top, rect.right - 1, rect.top + 1), globalData.clrBarFace);
    if (dwStyle & CBRS_BORDER_RIGHT)
        FillSolid(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom - 1), globalData.clrBarFace);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        FillSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right - 1, rect.bottom), globalData.clrBarFace);
    // The rect is passed by reference and shrinks by one pixel per flagged edge, so the caller's
    // later drawing starts inside the border just painted.
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left++;
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top++;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right--;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom--;
    pDC->SetBkColor(clrOld);
}

void CORXVisualManagerXP::OnDrawMenuBorder(CDC* pDC, CORXPopupMenu* pMenu, CRect rect)
{
    // The outer frame is drawn in the border colour and a one-pixel ring inside it in the menu
    // colour. After that, a column at x = 1, from y = 1 down to bottom − 1, is painted in the bar
    // colour, over the ring's left side.
    Frame(pDC, rect, menuBorderColour);
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 1);
    Frame(pDC, rectInner, menuBackgroundColour);
    FillBrush(pDC, CRect(1, 1, 2, rect.bottom - 1), barBackgroundBrush);

    // The join is drawn only when joining is on and only for a top-level menu. A submenu, which
    // has a parent popup, keeps its full border.
    if (!menuJoinsButton || pMenu == NULL || pMenu->GetParentPopupMenu() != NULL)
        return;
    CORXToolbarMenuButton* pButton = pMenu->GetParentButton();
    // Buttons without a live parent window, and buttons inside a popup menu bar, are skipped. The
    // join only applies to a menu dropped from a bar button.
    if (pButton == NULL || pButton->GetParentWnd() == NULL ||
        pButton->GetParentWnd()->GetSafeHwnd() == NULL || IsInPopupMenuBar(pButton))
        return;
    // The button's rect goes from its parent's client coordinates, through the screen, into the
    // menu's client coordinates, so it can be compared with the menu's border.
    CRect rectButton = pButton->Rect();
    pButton->GetParentWnd()->ClientToScreen(rectButton);
    pMenu->ScreenToClient(rectButton);
    CRect rectJoin;
    switch (pMenu->GetDropDirection())
    {
    case 1: // below the button: the top edge
        rectJoin.SetRect(rectButton.left + 1, rect.top, rectButton.right - 1, rect.top + 1);
        break;
    case 2: // above: the bottom edge
        rectJoin.SetRect(rectButton.left + 1, rect.bottom - 1, rectButton.right - 1, rect.bottom);
        break;
    case 3: // right: the left edge
        rectJoin.SetRect(rect.left, rectButton.top + 1, rect.left + 1, rectButton.bottom - 1);
        break;
    case 4: // left: the right edge
        rectJoin.SetRect(rect.right - 1, rectButton.top + 1, rect.right, rectButton.bottom - 1);
        break;
    default:
        return;
    }
    // The join is a one-pixel strip on the edge facing the button, one pixel in from each end of
    // the button, painted in the bar colour. It is drawn only when it is at most 2 pixels longer
    // than that edge. For example, a 40-pixel button gives a 38-pixel strip, which a 150-pixel
    // menu accepts.
    const BOOL bAcross = pMenu->GetDropDirection() <= 2;
    if ((bAcross && rectJoin.Width() <= rect.Width() + 2) ||
        (!bAcross && rectJoin.Height() <= rect.Height() + 2))
        FillBrush(pDC, rectJoin, barBackgroundBrush);
}

void CORXVisualManagerXP::DrawGripperBand(CDC* pDC, CRect rectBand, CBrush& brush, COLORREF clrText,
                                          COLORREF clrBack)
{
    // A monochrome pattern brush takes the DC's text and background colours when it paints. Both
    // are set for the band and then restored.
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    const COLORREF clrOldBack = pDC->SetBkColor(clrBack);
    FillBrush(pDC, rectBand, brush);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);
}

void CORXVisualManagerXP::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CControlBar* pBar)
{
    // The gripper brushes are created lazily on first use. Only the horizontal brush's handle is
    // checked.
    if (horizontalGripperBrush.GetSafeHandle() == NULL)
        CreateGripperBrushes();
    const BOOL bSizingBar = pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CORXSizingControlBar));
    CRect rectBand = rectGripper;
    // On sizing bars, the band covers the whole gripper less 4 pixels at each end along its
    // length.
    if (bSizingBar)
    {
        if (bHorz)
            rectBand.DeflateRect(4, 0);
        else
            rectBand.DeflateRect(0, 4);
    }
    else
    {
        // Four dots wide across the gripper, 6 pixels in from its ends along it.
        const int nBand = 4;
        // Example: a horizontal gripper 10 pixels wide gives left = gripper.left + 3 and right =
        // left + 4, with 6 pixels cut from the top and bottom.
        if (bHorz)
        {
            rectBand.DeflateRect(0, 6);
            rectBand.left = rectGripper.left + (rectGripper.Width() - nBand) / 2;
            rectBand.right = rectBand.left + nBand;
        }
        else
        {
            rectBand.DeflateRect(6, 0);
            rectBand.top = rectGripper.top + (rectGripper.Height() - nBand) / 2;
            rectBand.bottom = rectBand.top + nBand;
        }
    }
    // Sizing bars use the opposite pattern for the same orientation compared with tool bars.
    CBrush& brush = bSizingBar ? (bHorz ? verticalGripperBrush : horizontalGripperBrush)
                               : (bHorz ? horizontalGripperBrush : verticalGripperBrush);
    // The band's background matches what lies beneath it. Sizing bars and menu bars are filled by
    // the base class in the face colour. Other tool bars have the XP bar colour.
    const COLORREF clrBack = bSizingBar || (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CORXMenuBar)))
                                 ? globalData.clrBarFace
                                 : barBackgroundColour;
    DrawGripperBand(pDC, rectBand, brush, gripperColour, clrBack);

    // The caption is written after the band, so its opaque text background covers the pattern
    // where the text sits.
    if (bSizingBar)
        DrawSizingBarCaption(pDC, rectBand, bHorz, pBar);
}

void CORXVisualManagerXP::DrawSizingBarCaption(CDC* pDC, const CRect& rectBand, BOOL bHorz, CControlBar* pBar)
{
    CString strCaption;
    pBar->GetWindowText(strCaption);
    // A bar without a window title gets only the pattern band.
    if (strCaption.IsEmpty())
        return;
    // The spaces on each side widen the opaque text background, leaving a gap of plain face colour
    // between the text and the pattern.
    strCaption = _T(" ") + strCaption + _T(" ");
    CFont* pFont = CORXMenuBar::GetMenuFont(bHorz);
    const int nOldMode = pDC->SetBkMode(OPAQUE);
    const COLORREF clrOldText = pDC->SetTextColor(globalData.clrBarText);
    const COLORREF clrOldBack = pDC->SetBkColor(globalData.clrBarFace);
    // If the menu font is unavailable, the DC's current font is used and nothing needs to be
    // reselected.
    CFont* pOldFont = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    // Horizontal: the text is centred vertically in the band. Vertical: x is the band's centre
    // plus half the text height. For example, a band 20 wide with a 14-pixel font gives left + 17.
    if (bHorz)
        pDC->TextOut(rectBand.left, rectBand.top + (rectBand.Height() - tm.tmHeight) / 2, strCaption);
    else
        pDC->TextOut(rectBand.left + (rectBand.Width() + tm.tmHeight) / 2, rectBand.top, strCaption);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    pDC->SetBkColor(clrOldBack);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
}

void CORXVisualManagerXP::OnDrawSeparator(CDC* pDC, CControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    CPen* pOldPen = pDC->SelectObject(&separatorPen);
    // On a horizontal bar, the separator is a vertical line at the rect's middle x that stops one
    // pixel above the bottom.
    if (bIsHoriz)
    {
        const int x = rect.left + rect.Width() / 2;
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom - 1);
    }
    else
    {
        const int y = rect.top + rect.Height() / 2;
        int xLeft = rect.left;
        // In popup menus other than colour bars, the line starts just past the image column and
        // runs to the bar's right edge, ignoring the rect's own horizontal extent.
        if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CORXPopupMenuBar)) &&
            dynamic_cast<CORXColorBarInfo*>(pBar) == NULL)
        {
            CRect rectBar;
            pBar->GetClientRect(rectBar);
            xLeft = rectBar.left + CORXToolBar::GetMenuImageSize().cx + GetMenuImageMargin() + 1;
            rect.right = rectBar.right;
        }
        pDC->MoveTo(xLeft, y);
        pDC->LineTo(rect.right, y);
    }
    pDC->SelectObject(pOldPen);
}

void CORXVisualManagerXP::OnDrawCaptionButton(CDC* pDC, CRect rect, int nGlyph, BOOL bActive,
                                              BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    // Close glyphs still get a highlight box when disabled, while other disabled caption buttons
    // do not.
    const BOOL bClose = nGlyph == CORXMenuImages::IdClose || nGlyph == CORXMenuImages::IdCloseSmall;
    if ((bPressed || bHighlighted) && (!bDisabled || bClose))
    {
        CSize size = CORXMenuImages::Size();
        // The highlight box is the glyph's size plus 5, anchored at the rect's top-left, and the
        // glyph is drawn 2 pixels in from the same corner. The pressed brush is used only while
        // the button is both pressed and hovered.
        CRect rectBox(rect.TopLeft(), CSize(size.cx + 5, size.cy + 5));
        OnFillHighlightedRect(pDC, rectBox,
                              bPressed && bHighlighted ? &pressedHighlightBrush : &highlightBrush);
        Frame(pDC, rectBox, menuItemBorderColour);
    }
    CORXMenuImages::Draw(pDC, (CORXMenuImages::IMAGES_IDS)CaptionButtonImage(pDC, nGlyph, bDisabled),
                         CPoint(rect.left + 2, rect.top + 2));
}

int CORXVisualManagerXP::CaptionButtonImage(CDC* pDC, int nGlyph, BOOL bDisabled)
{
    // Every close glyph is drawn as the small close image, whatever size was asked for.
    if (nGlyph == CORXMenuImages::IdClose || nGlyph == CORXMenuImages::IdCloseSmall)
        return CORXMenuImages::IdCloseSmall;
    // The other button shrinks or restores the bar along its row: arrows across a bar docked at
    // the top or bottom, up and down otherwise. The bar is the window the caption is drawn in.
    const HWND hWnd = ::WindowFromDC(pDC->GetSafeHdc());
    const CORXSizingControlBar* pBar =
        hWnd != NULL ? DYNAMIC_DOWNCAST(CORXSizingControlBar, CWnd::FromHandlePermanent(hWnd)) : NULL;
    // When the DC's window is not a sizing bar, or there is no window, the horizontal arrows are
    // used.
    const BOOL bHorz = pBar == NULL || pBar->IsHorzDocked();
    // The restore glyph maps to the alternate arrow (left or down). A disabled flag changes only
    // the non-alternate arrow.
    const BOOL bAlternate = nGlyph == CORXMenuImages::IdRestore;
    if (bHorz)
        return bAlternate ? CORXMenuImages::IdArowLeft
                          : (bDisabled ? CORXMenuImages::IdArowLeftDsbl : CORXMenuImages::IdArowRight);
    return bAlternate ? CORXMenuImages::IdArowDown
                      : (bDisabled ? CORXMenuImages::IdArowUpDisabled : CORXMenuImages::IdArowUp);
}

void CORXVisualManagerXP::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                 BOOL bHighlight)
{
    int nGlyph, nDisabled, nHot;
    // System commands other than minimise, close and restore draw nothing.
    switch (uiSystemCommand)
    {
    case SC_MINIMIZE:
        nGlyph = 8, nDisabled = 9, nHot = 29;
        break;
    case SC_CLOSE:
        nGlyph = 12, nDisabled = 13, nHot = 31;
        break;
    case SC_RESTORE:
        nGlyph = 10, nDisabled = 11, nHot = 30;
        break;
    default:
        return;
    }
    const BOOL bDisabled = (nStyle & TBBS_DISABLED) != 0;
    const BOOL bPressed = (nStyle & TBBS_PRESSED) != 0;
    if (bHighlight && !bDisabled)
    {
        OnFillHighlightedRect(pDC, rect, bPressed ? &pressedHighlightBrush : &highlightBrush);
        Frame(pDC, rect, menuItemBorderColour);
    }
    // The disabled image takes priority over everything else. The hot image is drawn only while
    // the button is both highlighted and pressed.
    DrawGlyph(pDC, rect, bDisabled ? nDisabled : (bHighlight && bPressed ? nHot : nGlyph));
}

void CORXVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID,
                                                    UINT nStyle)
{
    // Panes without borders draw nothing. Pop-out panes get a highlight over the pane before their
    // outline.
    if (nStyle & SBPS_NOBORDERS)
        return;
    if (nStyle & SBPS_POPOUT)
    {
        CORXDrawHelper dh(pDC);
        dh.HighlightRect(rectPane, -1, (COLORREF)-1);
    }
    Frame(pDC, rectPane, paneBorderColour);
}

void CORXVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                BOOL bIsHighlighted, CORXToolbarButtonInfo* pButton)
{
    // An idle drop button gets the bar face, a light outline and the plain or disabled arrow.
    if (!bIsDropped && !bIsHighlighted)
    {
        FillSolid(pDC, rect, globalData.clrBarFace);
        Frame(pDC, rect, globalData.clrBarHilite);
        DrawGlyph(pDC, rect, bDisabled ? CORXMenuImages::IdArowDownDsbl : CORXMenuImages::IdArowDown);
        return;
    }
    // A hot or dropped button gets a highlight fill and only a one-pixel line on its left in the
    // item border colour, which separates it from the edit part. The dropped arrow image takes
    // priority over the disabled one.
    OnFillHighlightedRect(pDC, rect, bIsDropped ? &pressedHighlightBrush : &highlightBrush);
    FillSolid(pDC, CRect(rect.left, rect.top, rect.left + 1, rect.bottom), menuItemBorderColour);
    DrawGlyph(pDC, rect,
              bIsDropped ? CORXMenuImages::IdArowDownDropped
                         : (bDisabled ? CORXMenuImages::IdArowDownDsbl : CORXMenuImages::IdArowDown));
}

void CORXVisualManagerXP::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                            BOOL bIsHighlighted, CORXToolbarButtonInfo* pButton)
{
    // Idle combos get no border. Otherwise a frame is drawn one pixel inside the rect.
    if (!bIsDropped && !bIsHighlighted)
        return;
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, menuItemBorderColour);
}

void CORXVisualManagerXP::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                           CORXToolbarButtonInfo* pButton)
{
    // The flat border is used only when the edit-box buttons' static m_bFlat is set. Otherwise the
    // base class draws the border.
    if (!CORXToolbarEditBoxButton::m_bFlat)
    {
        CORXVisualManager::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    if (bIsHighlighted)
        Frame(pDC, rect, menuItemBorderColour);
}

void CORXVisualManagerXP::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    if (horizontalGripperBrush.GetSafeHandle() == NULL)
        CreateGripperBrushes();
    // The full rect is filled with the menu colour first. Then, one pixel in, it is filled with
    // the highlight or the bar colour, so a one-pixel ring of menu colour remains.
    FillBrush(pDC, rect, menuBackgroundBrush);
    rect.DeflateRect(1, 1);
    OnFillHighlightedRect(pDC, rect, bIsActive ? &highlightBrush : &barBackgroundBrush);
    CRect rectBand = rect;
    // The band is at least 20 pixels wide, or twice the menu image width if that is more. For
    // example, a 16-pixel image gives 32, centred horizontally.
    const int nWidth = std::max(2 * (int)CORXToolBar::GetMenuImageSize().cx, 20);
    rectBand.left = rect.left + (rect.Width() - nWidth) / 2;
    rectBand.right = rectBand.left + nWidth;
    // When active, the band is kept one pixel off the top and bottom, because the dark frame drawn
    // last sits on the inner rect's edge.
    if (bIsActive)
        rectBand.DeflateRect(0, 1);
    DrawGripperBand(pDC, rectBand, horizontalGripperBrush,
                    bIsActive ? globalData.clrBarDkShadow : globalData.clrBarShadow,
                    bIsActive ? highlightColour : barBackgroundColour);
    if (bIsActive)
        Frame(pDC, rect, globalData.clrBarDkShadow);
}

/////////////////////////////////////////////////////////////////////////////
// Buttons

void CORXVisualManagerXP::OnFillButtonInterior(CDC* pDC, CORXToolbarButtonInfo* pButton, CRect rect,
                                               ORXButtonState state)
{
    // Nothing is filled in customize mode, or for states other than pressed and highlighted.
    if (CORXToolBar::IsCustomizeMode() || (state != ButtonsIsPressed && state != ButtonsIsHighlighted))
        return;
    const BOOL bInPopup = IsInPopupMenuBar(pButton);
    // Except for a highlighted item inside a popup, the rect loses its last column and row.
    if (!(bInPopup && state == ButtonsIsHighlighted))
    {
        rect.right--;
        rect.bottom--;
    }
    CBrush* pBrush =
        (pButton->GetStyle() & TBBS_PRESSED) && !bInPopup ? &pressedHighlightBrush : &highlightBrush;
    // A dropped menu button is filled with the bar colour, stretched toward its popup so it reads
    // as one piece with the menu.
    if (IsDroppedMenuButton(pButton))
    {
        ExtendMenuButtonRect(AsMenuButton(pButton), rect);
        pBrush = &barBackgroundBrush;
    }
    const BOOL bChecked = (pButton->GetStyle() & TBBS_CHECKED) != 0;
    // The brush checks run in order, and each later one overrides the earlier ones. Checked beats
    // dropped, and a disabled menu button takes the menu colour over all the others.
    if (bChecked)
        pBrush = state == ButtonsIsHighlighted ? &pressedHighlightBrush : &checkedHighlightBrush;
    if ((pButton->GetStyle() & TBBS_DISABLED) && AsMenuButton(pButton) != NULL)
        pBrush = &menuBackgroundBrush;
    // Unchecked buttons are filled one pixel in from the border drawn later. Checked items in a
    // popup instead reach one pixel further left.
    if (!bChecked)
        rect.DeflateRect(1, 1);
    else if (bInPopup)
        rect.left--;
    OnFillHighlightedRect(pDC, rect, pBrush);
}

void CORXVisualManagerXP::OnDrawButtonBorder(CDC* pDC, CORXToolbarButtonInfo* pButton, CRect rect,
                                             ORXButtonState state)
{
    // Only pressed and highlighted buttons get a border. The rect is trimmed the same way as in
    // OnFillButtonInterior, so the border and the fill line up.
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    COLORREF clrBorder = menuItemBorderColour;
    const BOOL bInPopup = IsInPopupMenuBar(pButton);
    if (!(bInPopup && state == ButtonsIsHighlighted))
    {
        rect.right--;
        rect.bottom--;
    }
    // Checked popup items get one extra row at the bottom of their border.
    if (bInPopup && (pButton->GetStyle() & TBBS_CHECKED))
        rect.bottom++;
    // A dropped menu button is outlined in the menu's border colour over the extended rect. Its
    // shadow is drawn only when menu shadows are enabled, customize mode is off and the display
    // has more than 8 bits per pixel.
    if (IsDroppedMenuButton(pButton))
    {
        clrBorder = menuBorderColour;
        ExtendMenuButtonRect(AsMenuButton(pButton), rect);
        if (CORXPopupMenu::AreMenuShadowsEnabled() && !CORXToolBar::IsCustomizeMode() &&
            globalData.m_nBitsPerPixel > 8)
        {
            CORXDrawHelper dh(pDC);
            dh.DrawShadow(rect, m_nMenuShadowDepth, 100, 75, NULL, NULL, TRUE);
        }
    }
    Frame(pDC, rect, clrBorder);
}

void CORXVisualManagerXP::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush,
                                                CORXToolbarButtonInfo* pButton, COLORREF* pclrText)
{
    // The text colour is written only when the caller passes somewhere to put it. Disabled items
    // get greyed text and the menu colour in place of the highlight.
    const BOOL bDisabled = pButton != NULL && (pButton->GetStyle() & TBBS_DISABLED);
    if (pclrText != NULL)
        *pclrText = bDisabled ? globalData.clrGrayedText : GetHighlightTextColor();
    OnFillHighlightedRect(pDC, rect, bDisabled ? &menuBackgroundBrush : &highlightBrush);
    Frame(pDC, rect, menuItemBorderColour);
    // For a popup item that starts to the right of the image margin, the image column gets a
    // framed box of its own. It spans from xLeft to one pixel into the item's left edge, so the
    // two frames share a line.
    if (pButton != NULL && IsInPopupMenuBar(pButton) && rect.left > GetMenuImageMargin() - 1)
    {
        // Example with a 16-pixel image and a margin of 2: xLeft = 16 + 4 − 1 = 19, or 21 for a
        // checked item. A box with no width is skipped.
        const int xLeft = CORXToolBar::GetMenuImageSize().cx + 2 * GetMenuImageMargin() - 1 +
                          ((pButton->GetStyle() & TBBS_CHECKED) ? 2 : 0);
        CRect rectImage(xLeft, rect.top, rect.left + 1, rect.bottom);
        if (rectImage.Width() > 0)
        {
            Frame(pDC, rectImage, menuItemBorderColour);
            rectImage.DeflateRect(1, 1);
            OnFillHighlightedRect(pDC, rectImage, bDisabled ? &menuBackgroundBrush : &highlightBrush);
        }
    }
}

void CORXVisualManagerXP::OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rectRarelyUsed)
{
    // The highlight covers only the image column, plus 2 pixels, starting one pixel left of the
    // given rect.
    CRect rect = rectRarelyUsed;
    rect.left--;
    rect.right = rect.left + CORXToolBar::GetMenuImageSize().cx + 2 * GetMenuImageMargin() + 2;
    CORXDrawHelper dh(pDC);
    dh.HighlightRect(rect, 94, (COLORREF)-1);
}

COLORREF CORXVisualManagerXP::GetToolbarButtonTextColor(CORXToolbarButtonInfo* pButton, ORXButtonState state)
{
    // Shortcut-style buttons are greyed when disabled. In customize mode, they are greyed instead
    // when they cannot be stored.
    if (pButton->GetFaceKind() == CORXToolbarButtonInfo::faceShortcut)
    {
        const BOOL bGreyed = CORXToolBar::IsCustomizeMode() ? !pButton->CanBeStored()
                                                            : (pButton->GetStyle() & TBBS_DISABLED) != 0;
        return bGreyed ? globalData.clrGrayedText : globalData.clrBarText;
    }
    // Pressed or checked buttons under the mouse take the system highlight text colour. All others
    // take the base class's colour.
    if (state == ButtonsIsHighlighted && (pButton->GetStyle() & (TBBS_PRESSED | TBBS_CHECKED)))
        return globalData.clrTextHilite;
    return CORXVisualManager::GetToolbarButtonTextColor(pButton, state);
}

CWnd* CORXVisualManagerXP::WindowOfDC(CDC* pDC)
{
    // Returns NULL for a NULL DC, for a DC that belongs to no window, and for windows that have no
    // permanent MFC object.
    const HWND hWnd = pDC != NULL ? ::WindowFromDC(pDC->GetSafeHdc()) : NULL;
    return hWnd != NULL ? CWnd::FromHandlePermanent(hWnd) : NULL;
}

BOOL CORXVisualManagerXP::IsFlatPageButton(CDC* pDC, BOOL bIsPressed, BOOL& bChecked)
{
    // With no window behind the DC, the button counts as flat, and its checked state is the
    // pressed flag. A window whose parent is not a flat shortcut bar returns FALSE, and callers
    // then draw nothing.
    bChecked = bIsPressed;
    CWnd* pButton = WindowOfDC(pDC);
    if (pButton == NULL)
        return TRUE;
    const CORXOutlookBarInfo* pBar = dynamic_cast<const CORXOutlookBarInfo*>(pButton->GetParent());
    if (pBar == NULL || !pBar->IsFlatLook())
        return FALSE;
    bChecked = pButton->SendMessage(BM_GETCHECK) != 0;
    return TRUE;
}

BOOL CORXVisualManagerXP::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted,
                                                  BOOL bIsPressed, COLORREF& clrText)
{
    BOOL bChecked = FALSE;
    if (!IsFlatPageButton(pDC, bIsPressed, bChecked))
        return FALSE;
    // The brush is chosen in priority order. Pressed or checked while hovered takes the pressed
    // highlight, then hovered alone takes the highlight, then checked alone takes the checked
    // colour, and otherwise the bar face. For example, checked but not hovered gives the checked
    // colour.
    FillBrush(pDC, rect,
              (bIsPressed || bChecked) && bIsHighlighted ? pressedHighlightBrush
              : bIsHighlighted                           ? highlightBrush
              : bChecked                                 ? checkedHighlightBrush
                                                         : globalData.brBarFace);
    clrText = globalData.clrBarText;
    return TRUE;
}

BOOL CORXVisualManagerXP::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                        BOOL bIsPressed)
{
    BOOL bChecked = FALSE;
    // A FALSE return means nothing was drawn, as in OnFillOutlookPageButton.
    if (!IsFlatPageButton(pDC, bIsPressed, bChecked))
        return FALSE;
    if (bIsHighlighted || bChecked)
        Frame(pDC, rectBtn, menuItemBorderColour);
    return TRUE;
}

void CORXVisualManagerXP::OnFillPushButtonBackground(CDC* pDC, const CRect& rect, CWnd* pButton, BOOL bPushed,
                                                     BOOL bHot)
{
    // A button not under the mouse always gets the bar face, even if pushed.
    FillBrush(pDC, rect, !bHot ? globalData.brBarFace : (bPushed ? pressedHighlightBrush : highlightBrush));
}

void CORXVisualManagerXP::OnDrawPushButtonBorder(CDC* pDC, const CRect& rect, CWnd* pButton, BOOL bPushed,
                                                 BOOL bHot)
{
    if (bPushed || bHot)
        Frame(pDC, rect, globalData.clrBarDkShadow);
}

void CORXVisualManagerXP::OnDrawRaisedStrip(CDC* pDC, CRect rect)
{
    // The strip shares the lazily created gripper patterns with the bars.
    if (horizontalGripperBrush.GetSafeHandle() == NULL)
        CreateGripperBrushes();
    FillBrush(pDC, rect, globalData.brBarFace);
    pDC->Draw3dRect(rect, globalData.clrBarLight, globalData.clrBarShadow);
    const int nWidth = std::max(2 * (int)CORXToolBar::GetMenuImageSize().cx, 20);
    // The band runs from 2 pixels below the strip's top to 2 pixels above its bottom. Its width
    // uses the same rule as the tear-off caption.
    CRect rectBand(rect.left + (rect.Width() - nWidth) / 2, rect.top + 2, 0, rect.bottom - 2);
    rectBand.right = rectBand.left + nWidth;
    DrawGripperBand(pDC, rectBand, horizontalGripperBrush, globalData.clrBarShadow, barBackgroundColour);
}

COLORREF CORXVisualManagerXP::OnFillTitleStrip(CDC* pDC, CRect rect)
{
    // The top 3 pixels are painted in the face colour, clamped so a shorter strip is not overrun.
    // The rest is painted in the shadow colour, and the light colour is returned for text drawn on
    // it. A strip only 2 high gets face colour only.
    FillSolid(pDC, CRect(rect.left, rect.top, rect.right, std::min((int)rect.top + 3, (int)rect.bottom)),
              globalData.clrBarFace);
    if (rect.Height() > 3)
        FillSolid(pDC, CRect(rect.left, rect.top + 3, rect.right, rect.bottom), globalData.clrBarShadow);
    return globalData.clrBarHilite;
}

/////////////////////////////////////////////////////////////////////////////
// Tabs

void CORXVisualManagerXP::OnEraseTabsArea(CDC* pDC, CRect rect, const CORXTabWndInfo* pTabWnd)
{
    // Flat tab windows are erased by the base class.
    if (pTabWnd != NULL && pTabWnd->IsFlatTab())
    {
        CORXVisualManager::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    FillBrush(pDC, rect, tabAreaBrush);
    // Tabs at the bottom, and calls with no tab window, get a one-pixel light line along the
    // area's bottom edge.
    if (pTabWnd == NULL || pTabWnd->IsLocationBottom())
        FillSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), globalData.clrBarHilite);
}

void CORXVisualManagerXP::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                    const CORXTabWndInfo* pTabWnd)
{
    // An active tab is filled with the brush it is given, if there is one.
    if (bIsActive)
    {
        if (pbrFill != NULL)
            FillBrush(pDC, rectFill, *pbrFill);
        return;
    }
    // An inactive tab is filled only when its window gives it a colour of its own. Without one,
    // (COLORREF)-1 is used and the tab area stays as erased.
    const COLORREF clrTab = pTabWnd != NULL ? pTabWnd->GetTabBkColor(iTab) : (COLORREF)-1;
    if (clrTab != (COLORREF)-1)
        FillSolid(pDC, rectFill, clrTab);
}

void CORXVisualManagerXP::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                    const CORXTabWndInfo* pTabWnd)
{
    // Flat windows, the overlapping tabs of the coloured style and tabs with colours of their own
    // keep the base's drawing.
    if (pTabWnd == NULL || pTabWnd->IsFlatTab() || pTabWnd->IsColoredStrip() || pTabWnd->IsColored())
    {
        CORXVisualManager::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = NULL;
    CBrush* pbrBlack = NULL;
    // Only the dark, black and highlight colours are used below. The other outputs are fetched but
    // not drawn with.
    GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
                      pbrBlack);
    CPen penDark(PS_SOLID, 1, clrDark);
    CPen penBlack(PS_SOLID, 1, clrBlack);
    CPen penHighlight(PS_SOLID, 1, clrHighlight);
    CPen* pOldPen = pDC->SelectObject(&penDark);

    // Each tab except the last gets a dark divider at its right edge, inset 3 pixels from top and
    // bottom.
    if (iTab != pTabWnd->GetTabsNum() - 1)
    {
        pDC->MoveTo(rectTab.right, rectTab.top + 3);
        pDC->LineTo(rectTab.right, rectTab.bottom - 3);
    }
    // Inactive tabs get no outline. An active tab is filled beyond its own rect toward the frame
    // and outlined, with black on the side away from the light and the highlight colour on the
    // other side.
    if (bIsActive)
    {
        if (pTabWnd->IsLocationBottom())
        {
            // Up over the frame's edge towards the tabs: 3 pixels, 2 under the tab window's
            // draw-frame option, whose frame has no outlines of its own.
            CRect rectFill = rectTab;
            rectFill.top -= pTabWnd->IsDrawFrame() ? 2 : 3;
            OnFillTab(pDC, rectFill, pbrFace, iTab, bIsActive, pTabWnd);
            pDC->SelectObject(&penBlack);
            pDC->MoveTo(rectTab.right, rectTab.top - 2);
            pDC->LineTo(rectTab.right, rectTab.bottom);
            pDC->LineTo(rectTab.left, rectTab.bottom);
            pDC->SelectObject(&penHighlight);
            pDC->LineTo(rectTab.left, rectTab.top - 2);
        }
        else
        {
            // Top tabs are filled from one pixel in on the left and 3 pixels below, over the
            // frame's edge. The outline then runs one pixel below the tab.
            CRect rectFill = rectTab;
            rectFill.left++;
            rectFill.bottom += 3;
            OnFillTab(pDC, rectFill, pbrFace, iTab, bIsActive, pTabWnd);
            pDC->SelectObject(&penBlack);
            pDC->MoveTo(rectTab.right, rectTab.top);
            pDC->LineTo(rectTab.right, rectTab.bottom + 1);
            pDC->SelectObject(&penHighlight);
            pDC->MoveTo(rectTab.right - 1, rectTab.top);
            pDC->LineTo(rectTab.left, rectTab.top);
            pDC->LineTo(rectTab.left, rectTab.bottom + 1);
        }
    }
    pDC->SelectObject(pOldPen);
    // Text is drawn after the pen is restored. The active tab uses the bar text colour and the
    // others the dimmed inactive colour.
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd,
                     bIsActive ? globalData.clrBarText : inactiveTabTextColour);
}

void CORXVisualManagerXP::OnFillTabButton(CDC* pDC, CRect rect, CORXButton* pButton,
                                          const CORXTabWndInfo* pTabWnd)
{
    // In flat tab windows the button is filled like a push button: the face colour unless hovered,
    // then the pressed or normal highlight.
    if (pTabWnd != NULL && pTabWnd->IsFlatTab())
    {
        const BOOL bPushed = pButton != NULL && pButton->IsPushed();
        const BOOL bHot = pButton != NULL && pButton->IsHighlighted();
        CBrush* pBrush = !bHot ? &globalData.brBarFace : (bPushed ? &pressedHighlightBrush : &highlightBrush);
        FillBrush(pDC, rect, *pBrush);
        OnFillHighlightedRect(pDC, rect, pBrush);
        return;
    }
    // Buttons in other tab windows are painted to match the tab area.
    FillBrush(pDC, rect, tabAreaBrush);
}

void CORXVisualManagerXP::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CORXButton* pButton, UINT uiState,
                                                const CORXTabWndInfo* pTabWnd)
{
    const BOOL bPushed = pButton != NULL && pButton->IsPushed();
    const BOOL bHot = pButton != NULL && pButton->IsHighlighted();
    // Flat tab windows frame only pushed or hovered buttons, in the dark shadow colour.
    if (pTabWnd != NULL && pTabWnd->IsFlatTab())
    {
        if (bPushed || bHot)
            Frame(pDC, rect, globalData.clrBarDkShadow);
        return;
    }
    if (!bPushed && !bHot)
        return;
    // Draw3dRect takes the top-left colour first. Dark at top-left when pushed and hovered gives a
    // sunken look, and the reverse gives a raised one.
    if (bPushed && bHot)
        pDC->Draw3dRect(rect, globalData.clrBarDkShadow, gripperColour);
    else
        pDC->Draw3dRect(rect, gripperColour, globalData.clrBarDkShadow);
}

COLORREF CORXVisualManagerXP::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    // Unselected rows are drawn like a menu item: the menu colour, with the image column in the
    // bar colour. The normal bar text colour is returned.
    if (!bIsSelected)
    {
        FillBrush(pDC, rect, menuBackgroundBrush);
        CRect rectImages = rect;
        rectImages.right = rectImages.left + GetMenuImageColumnWidth();
        FillBrush(pDC, rectImages, barBackgroundBrush);
        return globalData.clrBarText;
    }
    // A selected row's highlight is stretched to x = 0, covering the image column too.
    rect.left = 0;
    OnFillHighlightedRect(pDC, rect, &highlightBrush);
    Frame(pDC, rect, menuItemBorderColour);
    return GetHighlightTextColor();
}

/////////////////////////////////////////////////////////////////////////////
// Tasks pane and spin buttons

void CORXVisualManagerXP::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea)
{
    ::FillRect(pDC->GetSafeHdc(), &rectWorkArea, ::GetSysColorBrush(COLOR_WINDOW));
}

void CORXVisualManagerXP::OnDrawTasksGroupCaption(CDC* pDC, const CORXTasksGroupInfo* pGroup,
                                                  BOOL bIsHighlighted, BOOL bUsePadding, BOOL bCanCollapse)
{
    if (pGroup == NULL)
        return;
    // Text starts at the offset given by CaptionTextOffset. An icon is drawn only if it is
    // narrower than the caption and no taller. The icon is aligned to the caption's bottom, and
    // the text then starts 10 pixels after it.
    const CRect rectCaption = pGroup->GetCaptionRect();
    int xText = rectCaption.left + CaptionTextOffset(pGroup);
    HICON hIcon = pGroup->GetIcon();
    const CSize sizeIcon = pGroup->GetIconSize();
    if (hIcon != NULL && sizeIcon.cx < rectCaption.Width() && sizeIcon.cy <= rectCaption.Height())
    {
        ::DrawIcon(pDC->GetSafeHdc(), rectCaption.left, rectCaption.bottom - sizeIcon.cy, hIcon);
        xText = rectCaption.left + sizeIcon.cx + 10;
    }
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), CaptionFont(pGroup));
    CRect rectText(xText, rectCaption.top, rectCaption.right, rectCaption.bottom);
    const CSize sizeGlyph = CORXMenuImages::Size();
    // The collapse mark is a square as wide as the caption is high, at its right end. It is drawn
    // only when collapsing is allowed and the caption can hold a menu glyph. The text area is
    // shortened by the same amount.
    const BOOL bMark =
        bCanCollapse && rectCaption.Height() >= sizeGlyph.cy && rectCaption.Width() >= sizeGlyph.cx;
    if (bMark)
        rectText.right -= rectCaption.Height();
    pDC->DrawText(pGroup->GetName(), rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    if (bMark)
    {
        CRect rectMark(rectCaption.right - rectCaption.Height(), rectCaption.top, rectCaption.right,
                       rectCaption.bottom);
        // The mark is drawn as a hollow square in the highlight pen, 2 pixels in. It shows a down
        // arrow while the group is collapsed and an up arrow while expanded.
        rectMark.DeflateRect(2, 2);
        CPen* pOldPen = pDC->SelectObject(&globalData.penHilite);
        CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(rectMark);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
        DrawGlyph(pDC, rectMark,
                  pGroup->IsCollapsed() ? CORXMenuImages::IdArowDown : CORXMenuImages::IdArowUp);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CORXVisualManagerXP::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial)
{
    // A group's area border is only a shadow line across its top. The group frame below draws
    // nothing.
    CPen* pOldPen = pDC->SelectObject(&globalData.penBarShadow);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(pOldPen);
}

void CORXVisualManagerXP::OnDrawTasksGroupFrame(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) {}

void CORXVisualManagerXP::OnDrawTask(CDC* pDC, const CORXTaskInfo* pTask, CImageList* pIcons,
                                     BOOL bIsHighlighted, BOOL bIsSelected)
{
    if (pTask == NULL)
        return;
    CRect rect = pTask->GetRect();
    // A separator task is a shadow line across the middle of its rect, with no icon or text.
    if (pTask->IsSeparator())
    {
        CPen* pOldPen = pDC->SelectObject(&globalData.penBarShadow);
        const int y = rect.top + rect.Height() / 2;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
        pDC->SelectObject(pOldPen);
        return;
    }
    DrawTaskIcon(pDC, pTask, pIcons, rect);
    // A task that runs a command is a link, blue whether hot or not; underlined while hot.
    const BOOL bEnabled = pTask->IsEnabled();
    const BOOL bLink = bEnabled && pTask->HasCommand();
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(!bEnabled ? globalData.clrGrayedText
                                              : bLink   ? globalData.clrHotText
                                                        : pDC->GetTextColor());
    // TaskFont is asked for the underlined form only for a link under the mouse.
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), TaskFont(pTask, bLink && bIsHighlighted));
    pDC->DrawText(pTask->GetName(), rect, DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CORXVisualManagerXP::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImage,
                                                      BOOL bHighlighted)
{
    // The button's top is moved up by nOffset before painting. It is painted over the window
    // colour, then highlighted and framed when hovered.
    rect.top -= nOffset;
    FillBrush(pDC, rect, globalData.brWindow);
    if (bHighlighted)
    {
        FillBrush(pDC, rect, highlightBrush);
        Frame(pDC, rect, menuItemBorderColour);
    }
    DrawGlyph(pDC, rect, (CORXMenuImages::IMAGES_IDS)nImage);
}

void CORXVisualManagerXP::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                            CWnd* pSpinCtrl)
{
    // bOrientation is TRUE for a horizontal control: its halves lie left and right.
    CRect rect[2] = {rectSpin, rectSpin};
    // The control is split at its midpoint. The second half gets any odd pixel: a height of 21
    // gives halves of 10 and 11.
    if (bOrientation)
    {
        rect[0].right = rectSpin.left + rectSpin.Width() / 2;
        rect[1].left = rect[0].right;
    }
    else
    {
        rect[0].bottom = rectSpin.top + rectSpin.Height() / 2;
        rect[1].top = rect[0].bottom;
    }
    // Bit 1 presses the first half and bit 2 the second, as the control sets them; both may be set
    // while the mouse crosses from one half to the other.
    const BOOL bPressed[2] = {(nState & 1) != 0, (nState & 2) != 0};
    // The flat look draws a disabled control's halves as it draws an enabled one's.
    const BOOL bHot[2] = {(nState & 4) != 0, (nState & 4) == 0 && (nState & 8) != 0};
    // Pressed takes priority over hot. An idle half gets the bar face with a light outline, and
    // each half gets its arrow pointing away from the other.
    for (int i = 0; i < 2; i++)
    {
        if (bPressed[i])
            OnFillHighlightedRect(pDC, rect[i], &pressedHighlightBrush);
        else if (bHot[i])
            OnFillHighlightedRect(pDC, rect[i], &highlightBrush);
        else
        {
            FillBrush(pDC, rect[i], globalData.brBarFace);
            Frame(pDC, rect[i], globalData.clrBarHilite);
        }
        const int nGlyph = bOrientation ? (i == 0 ? CORXMenuImages::IdArowLeft : CORXMenuImages::IdArowRight)
                                        : (i == 0 ? CORXMenuImages::IdArowUp : CORXMenuImages::IdArowDown);
        DrawGlyph(pDC, rect[i], nGlyph);
    }
    // The hot borders are drawn in a second pass, after both halves and their arrows have been
    // painted.
    for (int i = 0; i < 2; i++)
    {
        if (bHot[i])
            Frame(pDC, rect[i], menuItemBorderColour);
    }
}
