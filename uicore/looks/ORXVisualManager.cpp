// CORXVisualManager: the classic three-dimensional look drawn from the system colours.
#include "ORXVisualManager.h"

#include <algorithm>

#include "ORXBarSettings.h"
#include "ORXCleanUp.h"
#include "ORXDrawHelper.h"
#include "ORXExtrasHooks.h"
#include "ORXGlobalData.h"
#include "ORXProc.h"
#include "ORXToolbarImageList.h"

// Gives the class a runtime class that can create instances, so SetDefaultManager can accept it
// and GetInstance can build it through CreateObject.
IMPLEMENT_DYNCREATE(CORXVisualManager, CObject)

CORXVisualManager* CORXVisualManager::m_pVisManager = NULL;
// The class GetInstance builds when no manager exists yet. NULL means the base look.
CRuntimeClass* CORXVisualManager::m_pRTIDefault = NULL;

namespace
{
// The images ask the look in force, made on first use as every caller of GetInstance does.
class CImageLook : public CORXImageLook
{
public:
    // Registers this object with CORXServices while the static s_imageLook is constructed, so the
    // images can ask it whether disabled images should be embossed.
    CImageLook() { CORXServices::Register<CORXImageLook>(this); }
    // Forwards to whichever manager is current. GetInstance creates one if there is none, so the
    // images never see a NULL look here.
    virtual BOOL IsEmbossDisabledImage() { return CORXVisualManager::GetInstance()->IsEmbossDisabledImage(); }
} s_imageLook;

// Registered with the clean-up list by every manager constructor. It deletes the current manager
// only when GetInstance created it, and leaves a manager the application made itself to its owner.
void CleanUpVisualManager()
{
    CORXVisualManager::DestroyInstance(TRUE);
}

void FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour
    // without creating a brush. The old background colour is put back afterwards so the caller's
    // text drawing is unaffected.
    COLORREF clrOld = ::SetBkColor(pDC->GetSafeHdc(), clr);
    ::ExtTextOut(pDC->GetSafeHdc(), 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    ::SetBkColor(pDC->GetSafeHdc(), clrOld);
}

// Centres a 9 x 9 menu glyph in rect. nOffset moves it down and right by the same amount for a
// pressed look. For a 20 x 16 rect the glyph lands at left + (20 - 9) / 2 = 5 and top + (16 - 9) /
// 2 = 3, or at 6, 4 with an offset of 1.
void DrawGlyphCentered(CDC* pDC, const CRect& rect, int nGlyph, int nOffset = 0)
{
    CSize size = CORXMenuImages::Size();
    CPoint pt(rect.left + (rect.Width() - size.cx) / 2 + nOffset,
              rect.top + (rect.Height() - size.cy) / 2 + nOffset);
    CORXMenuImages::Draw(pDC, (CORXMenuImages::IMAGES_IDS)nGlyph, pt);
}
} // namespace

CORXVisualManager::CORXVisualManager(BOOL bTemporary)
    : m_bLook2000(FALSE), m_nMenuShadowDepth(6), m_bMenuFlatLook(FALSE), m_bShadowHighlightedImage(FALSE),
      m_bEmbossDisabledImage(TRUE), m_bFadeInactiveImage(FALSE), m_bIsTemporary(bTemporary),
      m_nVertMargin(12), m_nHorzMargin(12), m_nGroupVertOffset(15), m_nGroupCaptionHeight(25),
      m_nGroupCaptionHorzOffset(13), m_nGroupCaptionVertOffset(7), m_nTasksHorzOffset(12),
      m_nTasksIconHorzOffset(5), m_nTasksIconVertOffset(4), m_bActiveCaptions(TRUE),
      m_bOfficeStyleMenus(FALSE), m_nMenuBorderSize(2), m_bFrameMenuCheckedItems(TRUE), m_bAutoDestroy(FALSE)
{
    // Only the first non-temporary manager becomes current. Temporary managers and later ones
    // never replace it, and they never clear it in the destructor either.
    if (!bTemporary && m_pVisManager == NULL)
        m_pVisManager = this;
    // Refreshes the shared colours before this manager draws anything, since every painting method
    // reads globalData.
    globalData.UpdateSysColors();
    // Makes sure that at clean-up time a manager created on demand is deleted.
    ORXRegisterCleanUp(ORXCLEANUP_VISUALMANAGER, CleanUpVisualManager);
}

CORXVisualManager::~CORXVisualManager()
{
    // Clears the current pointer only if this object is the one it names, so deleting another
    // manager leaves the current one in place.
    if (!m_bIsTemporary && m_pVisManager == this)
        m_pVisManager = NULL;
}

CORXVisualManager* CORXVisualManager::GetInstance()
{
    // Returns the existing manager when there is one. Otherwise it builds one from m_pRTIDefault
    // or, failing that, the base class.
    if (m_pVisManager != NULL)
        return m_pVisManager;
    CORXVisualManager* pManager = NULL;
    if (m_pRTIDefault != NULL)
    {
        CObject* pObj = m_pRTIDefault->CreateObject();
        pManager = DYNAMIC_DOWNCAST(CORXVisualManager, pObj);
        // CreateObject may produce something that is not a manager; that object is deleted and the
        // base look is used instead.
        if (pManager == NULL)
            delete pObj;
    }
    if (pManager == NULL)
        pManager = new CORXVisualManager(FALSE);
    // Set explicitly because the object made by CreateObject need not have registered itself in
    // its constructor.
    m_pVisManager = pManager;
    // Marks the manager as made here, so DestroyInstance(TRUE) from the clean-up routine may
    // delete it.
    pManager->m_bAutoDestroy = TRUE;
    pManager->OnUpdateSystemColors();
    return pManager;
}

BOOL CORXVisualManager::SetDefaultManager(CRuntimeClass* pRTI)
{
    // A NULL class is accepted and restores the base look. A class not derived from
    // CORXVisualManager, or one without a creation function (no DYNCREATE), is refused and the
    // default is left unchanged. Only later calls to GetInstance are affected.
    if (pRTI != NULL &&
        (!pRTI->IsDerivedFrom(RUNTIME_CLASS(CORXVisualManager)) || pRTI->m_pfnCreateObject == NULL))
        return FALSE;
    m_pRTIDefault = pRTI;
    return TRUE;
}

void CORXVisualManager::DestroyInstance(BOOL bAutoDestroyOnly)
{
    // With bAutoDestroyOnly, a manager the application constructed itself is left alone.
    if (m_pVisManager == NULL || (bAutoDestroyOnly && !m_pVisManager->m_bAutoDestroy))
        return;
    delete m_pVisManager;
    m_pVisManager = NULL;
}

// Repaints the main window and then each registered toolbar and sizing bar on its own, so bars
// that are not among the main window's children are repainted too. Windows without a handle are
// skipped.
void CORXVisualManager::RedrawAll()
{
    const UINT uiFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain->GetSafeHwnd() != NULL)
        pMain->RedrawWindow(NULL, NULL, uiFlags);
    for (POSITION pos = gAllToolbars.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pBar = (CWnd*)gAllToolbars.GetNext(pos);
        if (pBar->GetSafeHwnd() != NULL)
            pBar->RedrawWindow(NULL, NULL, uiFlags);
    }
    for (POSITION pos = gAllSizingControlBars.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pBar = (CWnd*)gAllSizingControlBars.GetNext(pos);
        if (pBar->GetSafeHwnd() != NULL)
            pBar->RedrawWindow(NULL, NULL, uiFlags);
    }
}

void CORXVisualManager::SetLook2000(BOOL bLook2000)
{
    m_bLook2000 = bLook2000;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain->GetSafeHwnd() != NULL)
        pMain->RedrawWindow(NULL, NULL,
                            RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RedrawAll();
}

// Paints a one-pixel frame. The top and left lines stop one pixel short, so the bottom-right
// colour owns the two far corners. For rect (0,0,10,5): top (0,0,9,1), left (0,0,1,4), right
// (9,0,10,5), bottom (0,4,10,5).
void CORXVisualManager::Draw3dFrame(CDC* pDC, CRect rect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    int cx = rect.Width(), cy = rect.Height();
    FillSolid(pDC, CRect(rect.left, rect.top, rect.left + cx - 1, rect.top + 1), clrTopLeft);
    FillSolid(pDC, CRect(rect.left, rect.top, rect.left + 1, rect.top + cy - 1), clrTopLeft);
    FillSolid(pDC, CRect(rect.left + cx - 1, rect.top, rect.left + cx, rect.top + cy), clrBottomRight);
    FillSolid(pDC, CRect(rect.left, rect.top + cy - 1, rect.left + cx, rect.top + cy), clrBottomRight);
}

/////////////////////////////////////////////////////////////////////////////
// Bars

void CORXVisualManager::OnFillBarBackground(CDC* pDC, CControlBar* pBar, CRect rectClient, CRect rectClip)
{
    // A bar that implements CORXOwnBackground gets the first chance to paint itself. When
    // FillOwnBackground returns FALSE, a solid-background bar is filled with its own colour, or
    // with the bar shadow when that colour is -1.
    CORXOwnBackground* pOwn = dynamic_cast<CORXOwnBackground*>(pBar);
    if (pOwn != NULL && pOwn->FillOwnBackground(pDC, rectClient))
        return;
    if (pOwn != NULL && pOwn->IsSolidBackground())
    {
        COLORREF clr = pOwn->GetOwnBackgroundColor();
        // An empty clip rectangle means the whole client area is filled.
        FillSolid(pDC, rectClip.IsRectEmpty() ? rectClient : rectClip,
                  clr == (COLORREF)-1 ? globalData.clrBarShadow : clr);
        return;
    }
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;
    ::FillRect(pDC->GetSafeHdc(), &rectClip, (HBRUSH)globalData.brBarFace.GetSafeHandle());
}

void CORXVisualManager::OnDrawBarBorder(CDC* pDC, CControlBar* pBar, CRect& rect)
{
    DWORD dwStyle = pBar->GetBarStyle();
    // Only a 3D border gets a highlight on its top and left edges. The right and bottom edges
    // always use the shadow colour.
    COLORREF clrLeftTop = (dwStyle & CBRS_BORDER_3D) ? globalData.clrBarHilite : globalData.clrBarShadow;
    COLORREF clrRightBottom = globalData.clrBarShadow;
    if (dwStyle & CBRS_BORDER_LEFT)
        FillSolid(pDC, CRect(rect.left, rect.top, rect.left + 1, rect.bottom), clrLeftTop);
    if (dwStyle & CBRS_BORDER_TOP)
        FillSolid(pDC, CRect(rect.left, rect.top, rect.right, rect.top + 1), clrLeftTop);
    if (dwStyle & CBRS_BORDER_RIGHT)
        FillSolid(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), clrRightBottom);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        FillSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), clrRightBottom);
    // A bar that cannot dock is etched along its top, whatever its border bits say.
    const BOOL bEtched = pBar->m_pDockContext == NULL;
    if (bEtched)
    {
        FillSolid(pDC, CRect(rect.left, rect.top, rect.right, rect.top + 1), globalData.clrBarShadow);
        FillSolid(pDC, CRect(rect.left, rect.top + 1, rect.right, rect.top + 2), globalData.clrBarHilite);
    }
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left++;
    // The caller's rectangle shrinks by one pixel on each side that was painted, and at the top
    // also when the etch was drawn. The caller then lays out its content inside the border.
    if ((dwStyle & CBRS_BORDER_TOP) || bEtched)
        rect.top++;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right--;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom--;
}

void CORXVisualManager::OnDrawMenuBorder(CDC* pDC, CORXPopupMenu* pMenu, CRect rect)
{
    // Two nested frames: the outer one light against dark shadow, the inner one, one pixel in,
    // highlight against shadow.
    Draw3dFrame(pDC, rect, globalData.clrBarLight, globalData.clrBarDkShadow);
    rect.DeflateRect(1, 1);
    Draw3dFrame(pDC, rect, globalData.clrBarHilite, globalData.clrBarShadow);
}

void CORXVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CControlBar* pBar)
{
    const int nLineWidth = 3;
    // The 2000 look draws one groove; the other look draws two.
    const int nLines = m_bLook2000 ? 1 : 2;
    const int nGap = 4;
    // Across the short side: a horizontal bar has its gripper at the left, lines running down.
    CRect rectLine = rectGripper;
    if (bHorz)
    {
        // Centres the lines across the gripper. With two 3-pixel lines spaced 4 apart the span is
        // 2*3 + 1*(4-3) = 7, so a gripper 11 wide starts its first line at left + 2, the second at
        // left + 6. The lines are inset 2 pixels along their length.
        rectLine.left +=
            (rectGripper.Width() - (nLines * nLineWidth + (nLines - 1) * (nGap - nLineWidth))) / 2;
        rectLine.right = rectLine.left + nLineWidth;
        rectLine.DeflateRect(0, 2);
    }
    else
    {
        rectLine.top +=
            (rectGripper.Height() - (nLines * nLineWidth + (nLines - 1) * (nGap - nLineWidth))) / 2;
        rectLine.bottom = rectLine.top + nLineWidth;
        rectLine.DeflateRect(2, 0);
    }
    for (int i = 0; i < nLines; i++)
    {
        Draw3dFrame(pDC, rectLine, globalData.clrBarHilite, globalData.clrBarShadow);
        if (!m_bLook2000)
        {
            // One highlight pixel at the far end of each line.
            CPoint pt =
                bHorz ? CPoint(rectLine.right - 1, rectLine.top) : CPoint(rectLine.left, rectLine.bottom - 1);
            ::SetPixel(pDC->GetSafeHdc(), pt.x, pt.y, globalData.clrBarHilite);
        }
        if (bHorz)
            rectLine.OffsetRect(nGap, 0);
        else
            rectLine.OffsetRect(0, nGap);
    }
}

void CORXVisualManager::OnDrawSeparator(CDC* pDC, CControlBar* pBar, CRect rect, BOOL bHorz)
{
    CRect rectSeparator = rect;
    if (bHorz)
    {
        // Makes a 2-pixel strip at the centre: a width of 8 gives left + 3 to left + 5. The
        // reversed frame colours make a shadow column next to a highlight column, an etched line.
        rectSeparator.left += rectSeparator.Width() / 2 - 1;
        rectSeparator.right = rectSeparator.left + 2;
    }
    else
    {
        rectSeparator.top += rectSeparator.Height() / 2 - 1;
        rectSeparator.bottom = rectSeparator.top + 2;
    }
    Draw3dFrame(pDC, rectSeparator, globalData.clrBarShadow, globalData.clrBarHilite);
}

void CORXVisualManager::OnDrawCaptionButton(CDC* pDC, CRect rect, int nGlyph, BOOL bActive, BOOL bHighlighted,
                                            BOOL bPressed, BOOL bDisabled)
{
    FillSolid(pDC, rect, globalData.clrBarFace);
    // Uses the glyph right after nGlyph for the disabled form, as with IdClose 12 and IdCloseDsbl
    // 13, so nGlyph must be one of the ids followed by its disabled form. A pressed button shifts
    // the glyph by one pixel and gets a sunken frame; a highlighted one gets a raised frame;
    // otherwise no frame is drawn.
    DrawGlyphCentered(pDC, rect, bDisabled ? nGlyph + 1 : nGlyph, bPressed ? 1 : 0);
    if (bPressed)
        Draw3dFrame(pDC, rect, globalData.clrBarShadow, globalData.clrBarHilite);
    else if (bHighlighted)
        Draw3dFrame(pDC, rect, globalData.clrBarHilite, globalData.clrBarShadow);
}

void CORXVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                               BOOL bHighlight)
{
    UINT uiState = 0;
    switch (uiSystemCommand)
    {
    case SC_MINIMIZE:
        uiState = DFCS_CAPTIONMIN;
        break;
    case SC_RESTORE:
        uiState = DFCS_CAPTIONRESTORE;
        break;
    case SC_CLOSE:
        uiState = DFCS_CAPTIONCLOSE;
        break;
    // Commands other than minimize, restore and close draw nothing.
    default:
        return;
    }
    if (nStyle & TBBS_PRESSED)
        uiState |= DFCS_PUSHED;
    if (nStyle & TBBS_DISABLED)
        uiState |= DFCS_INACTIVE;
    pDC->DrawFrameControl(&rect, DFC_CAPTION, uiState);
}

void CORXVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID,
                                                  UINT nStyle)
{
    if (nStyle & SBPS_NOBORDERS)
        return;
    if (nStyle & SBPS_POPOUT)
        Draw3dFrame(pDC, rectPane, globalData.clrBarHilite, globalData.clrBarShadow);
    else
        Draw3dFrame(pDC, rectPane, globalData.clrBarShadow, globalData.clrBarHilite);
}

void CORXVisualManager::OnDrawProgress(CDC* pDC, CRect rect, int nCurrent, int nTotal, COLORREF clrBar,
                                       COLORREF clrBarGradient, BOOL bShowText)
{
    // A zero total draws nothing, which also avoids dividing by zero below.
    if (nTotal == 0)
        return;
    CRect rectFill = rect;
    // Widened to 64 bits so width times current cannot overflow. Width 200, current 50, total 200
    // gives a fill 50 pixels wide and the text "25%".
    rectFill.right = rect.left + (int)((LONGLONG)rect.Width() * nCurrent / nTotal);
    // -1 for either colour means the default: the highlight colour for the bar, and a solid fill
    // instead of a gradient.
    COLORREF clrFill = clrBar == (COLORREF)-1 ? globalData.clrHilite : clrBar;
    if (clrBarGradient != (COLORREF)-1)
    {
        CORXDrawHelper dh(pDC);
        dh.FillGradient(rectFill, clrFill, clrBarGradient, TRUE);
    }
    else
        FillSolid(pDC, rectFill, clrFill);
    if (!bShowText)
        return;
    CString strText;
    strText.Format(_T("%d%%"), (int)((LONGLONG)nCurrent * 100 / nTotal));
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), globalData.fontRegular.GetSafeHandle());
    // The text shows in the highlight-text colour over the filled part, the bar text elsewhere.
    CRect rectEmpty = rect;
    rectEmpty.left = rectFill.right;
    struct
    {
        CRect rect;
        COLORREF clr;
    } parts[] = {{rectFill, globalData.clrTextHilite}, {rectEmpty, globalData.clrBarText}};
    // The same centred text is drawn twice, each time clipped to one part. A character that
    // straddles the fill edge therefore shows in two colours. SaveDC/RestoreDC drops each clip
    // again.
    for (auto& part : parts)
    {
        if (part.rect.IsRectEmpty())
            continue;
        int nSaved = pDC->SaveDC();
        ::IntersectClipRect(pDC->GetSafeHdc(), part.rect.left, part.rect.top, part.rect.right,
                            part.rect.bottom);
        COLORREF clrOld = pDC->SetTextColor(part.clr);
        CRect rectText = rect;
        ::DrawTextA(pDC->GetSafeHdc(), strText, -1, &rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetTextColor(clrOld);
        pDC->RestoreDC(nSaved);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SetBkMode(nOldMode);
}

void CORXVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CWnd* pStatBar, CRect rectSizeBox)
{
    HDC hDC = pDC->GetSafeHdc();
    // The clip keeps the size grip character inside the size box.
    int nSaved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rectSizeBox.left, rectSizeBox.top, rectSizeBox.right, rectSizeBox.bottom);
    ::SelectObject(hDC, globalData.fontMarlett.GetSafeHandle());
    ::SetTextAlign(hDC, TA_RIGHT | TA_BOTTOM);
    ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNSHADOW));
    ::SetBkMode(hDC, TRANSPARENT);
    // A right-to-left status bar gets the other Marlett character. Right-bottom text alignment
    // anchors the character to the box's corner in either case.
    BOOL bRTL = pStatBar != NULL && (pStatBar->GetExStyle() & WS_EX_LAYOUTRTL);
    ::TextOutA(hDC, rectSizeBox.right, rectSizeBox.bottom, bRTL ? "x" : "o", 1);
    ::RestoreDC(hDC, nSaved);
}

void CORXVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                              BOOL bIsHighlighted, CORXToolbarButtonInfo* pButton)
{
    FillSolid(pDC, rect, globalData.clrBarFace);
    // A highlight ring all around, which a pressed or hot frame then paints over.
    Draw3dFrame(pDC, rect, globalData.clrBarHilite, globalData.clrBarHilite);
    DrawGlyphCentered(pDC, rect, bDisabled ? CORXMenuImages::IdArowDownDsbl : CORXMenuImages::IdArowDown,
                      bIsDropped ? 1 : 0);
    if (bIsDropped)
        Draw3dFrame(pDC, rect, globalData.clrBarShadow, globalData.clrBarHilite);
    else if (bIsHighlighted)
        Draw3dFrame(pDC, rect, globalData.clrBarHilite, globalData.clrBarShadow);
}

void CORXVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                          BOOL bIsHighlighted, CORXToolbarButtonInfo* pButton)
{
    // A combo that is neither dropped nor hot has no border here.
    if (!bIsDropped && !bIsHighlighted)
        return;
    if (m_bMenuFlatLook)
    {
        // The flat look draws a dark frame one pixel inside the rectangle; the other look draws a
        // sunken frame on its edge.
        rect.DeflateRect(1, 1);
        Draw3dFrame(pDC, rect, globalData.clrBarDkShadow, globalData.clrBarDkShadow);
    }
    else
        Draw3dFrame(pDC, rect, globalData.clrBarShadow, globalData.clrBarHilite);
}

void CORXVisualManager::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                         CORXToolbarButtonInfo* pButton)
{
    if (bIsHighlighted)
        pDC->DrawEdge(&rect, EDGE_SUNKEN, BF_RECT);
}

void CORXVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    FillSolid(pDC, rect, globalData.clrBarFace);
    // The caption colour fills the strip inset 2 pixels at the sides and 1 at top and bottom,
    // leaving a face-coloured margin.
    rect.DeflateRect(2, 1);
    FillSolid(pDC, rect, bIsActive ? globalData.clrActiveCaption : globalData.clrInactiveCaption);
}

/////////////////////////////////////////////////////////////////////////////
// Buttons

void CORXVisualManager::OnFillButtonInterior(CDC* pDC, CORXToolbarButtonInfo* pButton, CRect rect,
                                             ORXButtonState state)
{
    const CORXToolbarButtonInfo::FaceKind face = pButton->GetFaceKind();
    // The show-all button is only highlighted when hot, and shortcut buttons are not filled here
    // at all.
    if (face == CORXToolbarButtonInfo::faceShowAll)
    {
        if (state == ButtonsIsHighlighted)
        {
            CORXDrawHelper dh(pDC);
            dh.HighlightRect(rect);
        }
        return;
    }
    if (face == CORXToolbarButtonInfo::faceShortcut)
        return;
    // Outside customize mode, a checked or indeterminate button that is not hot gets the light
    // brush. The fill is inset one pixel so it does not cover the border drawn by
    // OnDrawButtonBorder.
    if (!CORXBarSettings::IsCustomizeMode() && state != ButtonsIsHighlighted &&
        (pButton->GetStyle() & (TBBS_CHECKED | TBBS_INDETERMINATE)))
    {
        CRect rectDither = rect;
        rectDither.DeflateRect(1, 1);
        ::FillRect(pDC->GetSafeHdc(), &rectDither, (HBRUSH)globalData.brLight.GetSafeHandle());
    }
}

void CORXVisualManager::OnDrawButtonBorder(CDC* pDC, CORXToolbarButtonInfo* pButton, CRect rect,
                                           ORXButtonState state)
{
    // Shortcut buttons use the darker shadow. States other than pressed and highlighted get no
    // border.
    COLORREF clrShadow = pButton->GetFaceKind() == CORXToolbarButtonInfo::faceShortcut
                             ? globalData.clrBarDkShadow
                             : globalData.clrBarShadow;
    switch (state)
    {
    case ButtonsIsPressed:
        Draw3dFrame(pDC, rect, clrShadow, globalData.clrBarHilite);
        break;
    case ButtonsIsHighlighted:
        Draw3dFrame(pDC, rect, globalData.clrBarHilite, clrShadow);
        break;
    default:
        break;
    }
}

void CORXVisualManager::OnDrawMenuButtonBorder(CDC* pDC, CORXToolbarButtonInfo* pButton, CRect rect,
                                               ORXButtonState state)
{
    OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CORXVisualManager::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush,
                                              CORXToolbarButtonInfo* pButton, COLORREF* pclrText)
{
    // Tells the caller to draw text over the highlight in the highlight-text colour. A NULL brush
    // means the highlight brush is used.
    if (pclrText != NULL)
        *pclrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    ::FillRect(pDC->GetSafeHdc(), &rect,
               pBrush != NULL ? (HBRUSH)pBrush->GetSafeHandle()
                              : (HBRUSH)globalData.brHilite.GetSafeHandle());
}

void CORXVisualManager::OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rectRarelyUsed)
{
    CORXDrawHelper dh(pDC);
    dh.HighlightRect(rectRarelyUsed, -1);
    Draw3dFrame(pDC, rectRarelyUsed, globalData.clrBarShadow, globalData.clrBarHilite);
}

COLORREF CORXVisualManager::GetToolbarButtonTextColor(CORXToolbarButtonInfo* pButton, ORXButtonState state)
{
    // In customize mode a button that cannot be stored is drawn as disabled.
    BOOL bDisabled = (pButton->GetStyle() & TBBS_DISABLED) != 0 ||
                     (CORXBarSettings::IsCustomizeMode() && !pButton->CanBeStored());
    // Shortcut buttons use the window colour, and the face colour when disabled; these come ahead
    // of the disabled and hot colours.
    if (pButton->GetFaceKind() == CORXToolbarButtonInfo::faceShortcut)
        return bDisabled ? ::GetSysColor(COLOR_BTNFACE) : ::GetSysColor(COLOR_WINDOW);
    if (bDisabled)
        return ::GetSysColor(COLOR_GRAYTEXT);
    if (state == ButtonsIsHighlighted)
        return CORXBarSettings::GetHotTextColor();
    return globalData.clrBarText;
}

COLORREF CORXVisualManager::GetCaptionBarTextColor(CWnd* pBar)
{
    return ::GetSysColor(COLOR_WINDOW);
}

COLORREF CORXLookExtras::GetCaptionBarButtonTextColor(CWnd* pBar)
{
    return globalData.clrBarText;
}

BOOL CORXVisualManager::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted,
                                                BOOL bIsPressed, COLORREF& clrText)
{
    // Returns FALSE without drawing and leaves clrText untouched.
    return FALSE;
}

BOOL CORXVisualManager::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                      BOOL bIsPressed)
{
    return FALSE;
}

void CORXVisualManager::OnFillPushButtonBackground(CDC* pDC, const CRect& rect, CWnd* pButton, BOOL bPushed,
                                                   BOOL bHot)
{
    FillSolid(pDC, rect, globalData.clrBarFace);
}

void CORXVisualManager::OnDrawPushButtonBorder(CDC* pDC, const CRect& rect, CWnd* pButton, BOOL bPushed,
                                               BOOL bHot)
{
    if (bPushed)
        Draw3dFrame(pDC, rect, globalData.clrBarShadow, globalData.clrBarHilite);
    else if (bHot)
        Draw3dFrame(pDC, rect, globalData.clrBarHilite, globalData.clrBarShadow);
}

void CORXVisualManager::OnDrawRaisedStrip(CDC* pDC, CRect rect)
{
    FillSolid(pDC, rect, globalData.clrBarFace);
    Draw3dFrame(pDC, rect, globalData.clrBarHilite, globalData.clrBarShadow);
}

COLORREF CORXVisualManager::OnFillTitleStrip(CDC* pDC, CRect rect)
{
    FillSolid(pDC, rect, globalData.clrBarFace);
    Draw3dFrame(pDC, rect, globalData.clrBarHilite, globalData.clrBarShadow);
    return globalData.clrBarText;
}

/////////////////////////////////////////////////////////////////////////////
// Tabs

void CORXVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect, const CORXTabWndInfo* pTabWnd)
{
    FillSolid(pDC, rect, globalData.clrBarFace);
    if (pTabWnd == NULL || !pTabWnd->IsColored() || !pTabWnd->IsColoredStrip())
        return;
    // When the tab window has a coloured strip, a 2-pixel band along the bottom takes the active
    // tab's colour, unless that colour is -1.
    COLORREF clrActive = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    if (clrActive != (COLORREF)-1)
        FillSolid(pDC, CRect(rect.left, rect.bottom - 2, rect.right, rect.bottom), clrActive);
}

void CORXVisualManager::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                  const CORXTabWndInfo* pTabWnd)
{
    if (pTabWnd == NULL)
        return;
    COLORREF clrBk = pTabWnd->GetTabBkColor(iTab);
    BOOL bBottom = pTabWnd->IsLocationBottom();
    // A trapezoid whose long side lies against the tab area's edge.
    int nSlope = rectTab.Height() / 2;
    POINT pts[4];
    // Tabs at the bottom have their long edge at the top and narrow toward the bottom; tabs at the
    // top are the mirror image.
    if (bBottom)
    {
        pts[0] = CPoint(rectTab.left, rectTab.top);
        pts[1] = CPoint(rectTab.left + nSlope, rectTab.bottom - 1);
        pts[2] = CPoint(rectTab.right - nSlope, rectTab.bottom - 1);
        pts[3] = CPoint(rectTab.right, rectTab.top);
    }
    else
    {
        pts[0] = CPoint(rectTab.left, rectTab.bottom);
        pts[1] = CPoint(rectTab.left + nSlope, rectTab.top);
        pts[2] = CPoint(rectTab.right - nSlope, rectTab.top);
        pts[3] = CPoint(rectTab.right, rectTab.bottom);
    }
    // A tab's own colour is used only when the tab window is coloured. Otherwise the active tab
    // takes the window colour and the others the face.
    COLORREF clrFill = clrBk != (COLORREF)-1 && pTabWnd->IsColored()
                           ? clrBk
                           : (bIsActive ? globalData.clrWindow : globalData.clrBarFace);
    HBRUSH hbr = ::CreateSolidBrush(clrFill);
    HPEN hpen = ::CreatePen(PS_SOLID, 1, globalData.clrBarShadow);
    HDC hDC = pDC->GetSafeHdc();
    // The brush and pen are made per call and are deselected before being deleted.
    HGDIOBJ hOldBrush = ::SelectObject(hDC, hbr);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hpen);
    ::Polygon(hDC, pts, 4);
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hbr);
    ::DeleteObject(hpen);
    COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    // A text colour of -1 falls back to the bar text colour.
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd,
                     clrText == (COLORREF)-1 ? globalData.clrBarText : clrText);
}

void CORXVisualManager::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                  const CORXTabWndInfo* pTabWnd)
{
    if (pbrFill != NULL)
        ::FillRect(pDC->GetSafeHdc(), &rectFill, (HBRUSH)pbrFill->GetSafeHandle());
}

void CORXVisualManager::OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CORXTabWndInfo* pTabWnd, COLORREF clrText)
{
    CString strLabel;
    // A tab without a label draws no content.
    if (pTabWnd == NULL || !pTabWnd->GetTabLabel(iTab, strLabel))
        return;
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF clrOld = pDC->SetTextColor(clrText);
    // The active tab's label is bold.
    HGDIOBJ hOldFont = ::SelectObject(
        pDC->GetSafeHdc(), (bIsActive ? globalData.fontBold : globalData.fontRegular).GetSafeHandle());
    UINT uiFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER | (pTabWnd->IsNoPrefix() ? DT_NOPREFIX : 0);
    ::DrawTextA(pDC->GetSafeHdc(), strLabel, -1, &rectTab, uiFormat);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CORXVisualManager::OnFillTabButton(CDC* pDC, CRect rect, CORXButton* pButton,
                                        const CORXTabWndInfo* pTabWnd)
{
    FillSolid(pDC, rect, globalData.clrBarFace);
}

void CORXVisualManager::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CORXButton* pButton, UINT uiState,
                                              const CORXTabWndInfo* pTabWnd)
{
    const BOOL bPressed = (uiState & ODS_SELECTED) != 0;
    // Pressed uses the sunken frame with the dark shadow.
    if (bPressed)
        Draw3dFrame(pDC, rect, globalData.clrBarDkShadow, globalData.clrBarHilite);
    else
        Draw3dFrame(pDC, rect, globalData.clrBarHilite, globalData.clrBarDkShadow);
    // rect is passed by reference. The caller gets the area inside the 2-pixel frame, moved 2
    // pixels down and right when pressed, so the content appears pushed in.
    rect.DeflateRect(2, 2);
    if (bPressed)
        rect.OffsetRect(2, 2);
}

void CORXVisualManager::GetTabFrameColors(const CORXTabWndInfo* pTabWnd, COLORREF& clrDark,
                                          COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                          COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                          CBrush*& pbrBlack)
{
    // Every colour and brush starts from the shared bar colours. Only clrFace can change, below.
    clrDark = globalData.clrBarShadow;
    clrBlack = globalData.clrBarText;
    clrHighlight = globalData.clrBarHilite;
    clrFace = globalData.clrBarFace;
    clrDarkShadow = globalData.clrBarDkShadow;
    clrLight = globalData.clrBarLight;
    pbrFace = &globalData.brBarFace;
    pbrBlack = &globalData.brBlack;
    // A tab window without the coloured strip takes no tab's colour, though its tabs have some.
    if (pTabWnd != NULL && pTabWnd->IsColored() && pTabWnd->IsColoredStrip())
    {
        COLORREF clrActive = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
        if (clrActive != (COLORREF)-1)
            clrFace = clrActive;
    }
}

// Returns TRUE only when it painted the frame in the active tab's colour. Otherwise it draws
// nothing and returns FALSE.
BOOL CORXVisualManager::OnEraseTabsFrame(CDC* pDC, CRect rect, const CORXTabWndInfo* pTabWnd)
{
    if (pTabWnd == NULL || !pTabWnd->IsColored() || !pTabWnd->IsColoredStrip())
        return FALSE;
    COLORREF clrActive = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    if (clrActive == (COLORREF)-1)
        return FALSE;
    FillSolid(pDC, rect, clrActive);
    return TRUE;
}

// Returns the text colour for the item just filled. A selected item also gets a focus rectangle
// one pixel inside.
COLORREF CORXVisualManager::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    if (!bIsSelected)
    {
        ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)globalData.brBarFace.GetSafeHandle());
        return globalData.clrBarText;
    }
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)globalData.brHilite.GetSafeHandle());
    CRect rectFocus = rect;
    rectFocus.DeflateRect(1, 1);
    pDC->DrawFocusRect(&rectFocus);
    return globalData.clrTextHilite;
}

/////////////////////////////////////////////////////////////////////////////
// Scroll buttons, tasks pane, boxes, controls

void CORXVisualManager::OnFillScrollButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    FillSolid(pDC, rect, globalData.clrBarFace);
}

void CORXVisualManager::OnDrawScrollButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    // A pressed scroll button has a flat shadow frame on all four sides instead of a raised one.
    if (bPressed)
        Draw3dFrame(pDC, rect, globalData.clrBarShadow, globalData.clrBarShadow);
    else
        Draw3dFrame(pDC, rect, globalData.clrBarHilite, globalData.clrBarShadow);
}

void CORXVisualManager::OnDrawScrollButtonArrow(CDC* pDC, CRect rect, BOOL bUp, BOOL bDisabled)
{
    HDC hDC = pDC->GetSafeHdc();
    HPEN hpen = ::CreatePen(PS_SOLID, 1, bDisabled ? globalData.clrGrayedText : globalData.clrBarText);
    HGDIOBJ hOld = ::SelectObject(hDC, hpen);
    int xCenter = rect.CenterPoint().x;
    int yCenter = rect.CenterPoint().y;
    const int nSize = 3;
    // Four rows of widths 1, 3, 5 and 7 form a triangle. LineTo leaves out the end point, hence
    // the + 1. Centred on (10,10), an up arrow's tip is x 10 on row 9 and its base x 7 to 13 on
    // row 12; a down arrow is the same flipped.
    for (int i = 0; i <= nSize; i++)
    {
        int y = bUp ? yCenter - nSize / 2 + i : yCenter + nSize / 2 - i;
        ::MoveToEx(hDC, xCenter - i, y, NULL);
        ::LineTo(hDC, xCenter + i + 1, y);
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hpen);
}

void CORXVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea)
{
    ::FillRect(pDC->GetSafeHdc(), &rectWorkArea, ::GetSysColorBrush(COLOR_WINDOW));
}

void CORXVisualManager::OnDrawTasksGroupCaption(CDC* pDC, const CORXTasksGroupInfo* pGroup,
                                                BOOL bIsHighlighted, BOOL bUsePadding, BOOL bCanCollapse)
{
    if (pGroup == NULL)
        return;
    CRect rectCaption = pGroup->GetCaptionRect();
    // Special groups have a highlight-coloured caption.
    FillSolid(pDC, rectCaption, pGroup->IsSpecial() ? globalData.clrHilite : globalData.clrBarShadow);
    int xText = rectCaption.left + CaptionTextOffset(pGroup);
    HICON hIcon = pGroup->GetIcon();
    CSize sizeIcon = pGroup->GetIconSize();
    // An icon is drawn only if it fits the caption height. It sits on the caption's bottom edge
    // and pushes the text 10 pixels past its right side.
    if (hIcon != NULL && sizeIcon.cy <= rectCaption.Height())
    {
        ::DrawIconEx(pDC->GetSafeHdc(), rectCaption.left, rectCaption.bottom - sizeIcon.cy, hIcon,
                     sizeIcon.cx, sizeIcon.cy, 0, NULL, DI_NORMAL);
        xText = rectCaption.left + sizeIcon.cx + 10;
    }
    CRect rectText(xText, rectCaption.top, rectCaption.right, rectCaption.bottom);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF clrOld = pDC->SetTextColor(bIsHighlighted ? globalData.clrHotText : globalData.clrTextHilite);
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), CaptionFont(pGroup));
    CString strName = pGroup->GetName();
    ::DrawTextA(pDC->GetSafeHdc(), strName, -1, &rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    // The glyph sits in a 9-pixel column ending 6 pixels from the right: a down arrow when
    // collapsed, an up arrow when expanded.
    if (bCanCollapse)
    {
        CSize sizeGlyph = CORXMenuImages::Size();
        CRect rectGlyph(rectCaption.right - sizeGlyph.cx - 6, rectCaption.top, rectCaption.right - 6,
                        rectCaption.bottom);
        DrawGlyphCentered(pDC, rectGlyph,
                          pGroup->IsCollapsed() ? CORXMenuImages::IdArowDown : CORXMenuImages::IdArowUp);
    }
}

void CORXVisualManager::OnDrawTasksGroupFrame(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    HDC hDC = pDC->GetSafeHdc();
    HGDIOBJ hOld = ::SelectObject(hDC, globalData.penBarShadow.GetSafeHandle());
    ::MoveToEx(hDC, rect.left, rect.top, NULL);
    ::LineTo(hDC, rect.left, rect.bottom - 1);
    ::LineTo(hDC, rect.right - 1, rect.bottom - 1);
    ::LineTo(hDC, rect.right - 1, rect.top - 1);
    ::SelectObject(hDC, hOld);
}

void CORXVisualManager::OnDrawTask(CDC* pDC, const CORXTaskInfo* pTask, CImageList* pIcons,
                                   BOOL bIsHighlighted, BOOL bIsSelected)
{
    if (pTask == NULL)
        return;
    CRect rect = pTask->GetRect();
    // A separator is a one-pixel line across the task's vertical centre, with no icon or text.
    if (pTask->IsSeparator())
    {
        int y = rect.CenterPoint().y;
        FillSolid(pDC, CRect(rect.left, y, rect.right, y + 1), globalData.clrBarShadow);
        return;
    }
    // DrawTaskIcon moves rect.left past the icon, so the text starts after it.
    DrawTaskIcon(pDC, pTask, pIcons, rect);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Disabled tasks take the greyed colour ahead of the hot colour.
    COLORREF clrOld = pDC->SetTextColor(!pTask->IsEnabled() ? globalData.clrGrayedText
                                        : bIsHighlighted    ? globalData.clrHotText
                                                            : globalData.clrWindowText);
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), TaskFont(pTask, bIsHighlighted));
    CString strName = pTask->GetName();
    ::DrawTextA(pDC->GetSafeHdc(), strName, -1, &rect, DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

int CORXVisualManager::CaptionTextOffset(const CORXTasksGroupInfo* pGroup) const
{
    // -1 from the group, or a NULL group, means the manager's default.
    const int nOffset = pGroup != NULL ? pGroup->GetCaptionTextOffset() : -1;
    return nOffset != -1 ? nOffset : m_nGroupCaptionHorzOffset;
}

int CORXVisualManager::IconToTextSpacing(const CORXTaskInfo* pTask) const
{
    const int nSpacing = pTask != NULL ? pTask->GetIconToTextSpacing() : -1;
    return nSpacing != -1 ? nSpacing : m_nTasksIconHorzOffset;
}

HFONT CORXVisualManager::CaptionFont(const CORXTasksGroupInfo* pGroup)
{
    HFONT hFont = pGroup != NULL ? pGroup->GetCaptionFont() : NULL;
    return hFont != NULL ? hFont : (HFONT)globalData.fontBold.GetSafeHandle();
}

HFONT CORXVisualManager::TaskFont(const CORXTaskInfo* pTask, BOOL bUnderline)
{
    // The underlined font stands for the hot state. Without a font of the task's own, the shared
    // fonts are used.
    HFONT hFont = pTask != NULL ? pTask->GetTextFont(bUnderline) : NULL;
    if (hFont != NULL)
        return hFont;
    return (HFONT)(bUnderline ? globalData.fontUnderline : globalData.fontRegular).GetSafeHandle();
}

void CORXVisualManager::DrawTaskIcon(CDC* pDC, const CORXTaskInfo* pTask, CImageList* pIcons,
                                     CRect& rect) const
{
    int cxIcon = 0;
    // A task's own icon wins and is drawn at 16 x 16. Otherwise the image list is used at its own
    // icon size, if the task has an index of 0 or more.
    if (HICON hIcon = pTask->GetIcon())
    {
        cxIcon = 16;
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - 16) / 2, hIcon, 16, 16, 0,
                     NULL, DI_NORMAL);
    }
    else if (pIcons != NULL && pIcons->GetSafeHandle() != NULL && pTask->GetIconIndex() >= 0)
    {
        int cx = 0, cy = 0;
        // If the list's size cannot be read, nothing is drawn and rect is left unmoved.
        if (!::ImageList_GetIconSize(pIcons->GetSafeHandle(), &cx, &cy) || cx <= 0)
            return;
        cxIcon = cx;
        pIcons->Draw(pDC, pTask->GetIconIndex(), CPoint(rect.left, rect.top + (rect.Height() - cy) / 2),
                     ILD_TRANSPARENT);
    }
    // The text starts after the icon plus the task's spacing, or the default spacing when the task
    // gives -1.
    if (cxIcon > 0)
        rect.left += cxIcon + IconToTextSpacing(pTask);
}

void CORXVisualManager::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImage,
                                                    BOOL bHighlighted)
{
    FillSolid(pDC, rect, globalData.clrBarFace);
    CORXDrawHelper dh(pDC);
    dh.HighlightRect(rect, -1);
    Draw3dFrame(pDC, rect, globalData.clrBarHilite, globalData.clrBarDkShadow);
    // nImage is used directly as a glyph id.
    DrawGlyphCentered(pDC, rect, (CORXMenuImages::IMAGES_IDS)nImage);
}

void CORXVisualManager::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    Draw3dFrame(pDC, rect, colorBox, colorBox);
    CPoint ptCenter = rect.CenterPoint();
    COLORREF clrSign = ::GetSysColor(COLOR_BTNTEXT);
    // The horizontal stroke is always drawn. A closed box adds the vertical one, turning the minus
    // sign into a plus.
    FillSolid(pDC, CRect(rect.left + 2, ptCenter.y, rect.right - 2, ptCenter.y + 1), clrSign);
    if (!bIsOpened)
        FillSolid(pDC, CRect(ptCenter.x, rect.top + 2, ptCenter.x + 1, rect.bottom - 2), clrSign);
}

int CORXVisualManager::GetShowAllMenuItemsHeight(CDC* pDC, const CSize& sizeDefault)
{
    // The 9-pixel glyph plus 6 pixels: 15.
    return CORXMenuImages::Size().cy + 6;
}

void CORXVisualManager::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, ORXButtonState state)
{
    DrawGlyphCentered(pDC, rect, CORXMenuImages::IdArowShowAll);
}

void CORXVisualManager::OnDrawControlBorder(CWnd* pWndCtrl)
{
    if (pWndCtrl->GetSafeHwnd() == NULL)
        return;
    // A window DC with the window rectangle moved to the origin, so the frame covers the control's
    // outer edge including its non-client area.
    CWindowDC dc(pWndCtrl);
    CRect rect;
    pWndCtrl->GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    Draw3dFrame(&dc, rect, globalData.clrBarDkShadow, globalData.clrBarHilite);
}

void CORXVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                          CWnd* pSpinCtrl)
{
    // Two halves: up (or left) and down (or right), each a face, a frame and a glyph.
    CRect rect[2] = {rectSpin, rectSpin};
    // FALSE splits top from bottom; TRUE splits left from right. A height of 20 gives two halves
    // of 10.
    if (!bOrientation)
    {
        rect[0].bottom = rectSpin.top + rectSpin.Height() / 2;
        rect[1].top = rect[0].bottom;
    }
    else
    {
        rect[0].right = rectSpin.left + rectSpin.Width() / 2;
        rect[1].left = rect[0].right;
    }
    // nState bits: 1 presses the first half, 2 the second, and 16 disables both.
    BOOL bDisabled = (nState & 16) != 0;
    for (int i = 0; i < 2; i++)
    {
        BOOL bPressed = (nState & (i == 0 ? 1 : 2)) != 0;
        FillSolid(pDC, rect[i], globalData.clrBarFace);
        if (bPressed)
            Draw3dFrame(pDC, rect[i], globalData.clrBarShadow, globalData.clrBarHilite);
        else
            Draw3dFrame(pDC, rect[i], globalData.clrBarHilite, globalData.clrBarShadow);
        int nGlyph;
        if (!bOrientation)
            nGlyph = i == 0 ? (bDisabled ? CORXMenuImages::IdArowUpDisabled : CORXMenuImages::IdArowUp)
                            : (bDisabled ? CORXMenuImages::IdArowDownDsbl : CORXMenuImages::IdArowDown);
        else
            nGlyph = i == 0 ? (bDisabled ? CORXMenuImages::IdArowLeftDsbl : CORXMenuImages::IdArowLeft)
                            : CORXMenuImages::IdArowRight;
        // A pressed half shifts its glyph by one pixel, in step with its sunken frame.
        DrawGlyphCentered(pDC, rect[i], nGlyph, bPressed ? 1 : 0);
    }
}

/////////////////////////////////////////////////////////////////////////////
// CORXThemeLibrary

namespace
{
// Indexed like Handle(i): OpenThemeHandles opens each class name into the handle with the same
// index.
const LPCWSTR kThemeClasses[CORXThemeLibrary::ThemeCount] = {
    L"TOOLBAR",  L"BUTTON",     L"STATUS",   L"WINDOW",    L"REBAR",
    L"COMBOBOX", L"PROGRESS",   L"HEADER",   L"SCROLLBAR", L"EXPLORERBAR",
    L"TREEVIEW", L"STARTPANEL", L"TASKBAND", L"TASKBAR",   L"SPIN"};
}

CORXThemeLibrary::CORXThemeLibrary()
    : m_hThemeToolBar(NULL), m_hThemeButton(NULL), m_hThemeStatusBar(NULL), m_hThemeWindow(NULL),
      m_hThemeRebar(NULL), m_hThemeComboBox(NULL), m_hThemeProgress(NULL), m_hThemeHeader(NULL),
      m_hThemeScrollBar(NULL), m_hThemeExplorerBar(NULL), m_hThemeTree(NULL), m_hThemeStartPanel(NULL),
      m_hThemeTaskBand(NULL), m_hThemeTaskBar(NULL), m_hThemeSpin(NULL), m_hThemeDll(NULL),
      m_pfOpenThemeData(NULL), m_pfCloseThemeData(NULL), m_pfDrawThemeBackground(NULL),
      m_pfGetThemeColor(NULL), m_pfGetThemeSysColor(NULL), m_pfGetCurrentThemeName(NULL),
      m_pfGetWindowTheme(NULL)
{
    // UxTheme is loaded at run time. Without it every pointer stays NULL and each Draw method
    // returns FALSE, so callers can fall back to the classic drawing.
    m_hThemeDll = ::LoadLibraryA("UxTheme.dll");
    if (m_hThemeDll == NULL)
        return;
    m_pfOpenThemeData = ORXGetProc<PFN_OPENTHEMEDATA>(m_hThemeDll, "OpenThemeData");
    m_pfCloseThemeData = ORXGetProc<PFN_CLOSETHEMEDATA>(m_hThemeDll, "CloseThemeData");
    m_pfDrawThemeBackground = ORXGetProc<PFN_DRAWTHEMEBACKGROUND>(m_hThemeDll, "DrawThemeBackground");
    m_pfGetThemeColor = ORXGetProc<PFN_GETTHEMECOLOR>(m_hThemeDll, "GetThemeColor");
    m_pfGetThemeSysColor = ORXGetProc<PFN_GETTHEMESYSCOLOR>(m_hThemeDll, "GetThemeSysColor");
    m_pfGetCurrentThemeName = ORXGetProc<PFN_GETCURRENTTHEMENAME>(m_hThemeDll, "GetCurrentThemeName");
    m_pfGetWindowTheme = ORXGetProc<PFN_GETWINDOWTHEME>(m_hThemeDll, "GetWindowTheme");
    // Theme handles are opened once the functions are bound.
    OpenThemeHandles();
}

CORXThemeLibrary::~CORXThemeLibrary()
{
    // The handles are closed while the library that holds CloseThemeData is still loaded.
    CloseThemeHandles();
    if (m_hThemeDll != NULL)
        ::FreeLibrary(m_hThemeDll);
    m_hThemeDll = NULL;
}

void CORXThemeLibrary::CloseThemeHandles()
{
    for (int i = 0; i < ThemeCount; i++)
    {
        // Each handle is set to NULL even when it could not be closed, so a later open starts
        // clean.
        if (*Handle(i) != NULL && m_pfCloseThemeData != NULL)
            m_pfCloseThemeData(*Handle(i));
        *Handle(i) = NULL;
    }
}

void CORXThemeLibrary::OpenThemeHandles()
{
    // Opening needs both functions, so every handle opened here can later be closed.
    if (m_hThemeDll == NULL || m_pfOpenThemeData == NULL || m_pfCloseThemeData == NULL)
        return;
    // Closes the previous handles first, so reopening does not leave old ones open.
    CloseThemeHandles();
    CWnd* pMain = AfxGetMainWnd();
    // The handles are tied to the main window, or to no window before one exists.
    HWND hWnd = pMain != NULL ? pMain->GetSafeHwnd() : NULL;
    for (int i = 0; i < ThemeCount; i++)
        *Handle(i) = m_pfOpenThemeData(hWnd, kThemeClasses[i]);
}

BOOL CORXThemeLibrary::DrawThemedBackground(CDC* pDC, HANDLE hTheme, int nPart, int nState, CRect rect)
{
    if (hTheme == NULL || m_pfDrawThemeBackground == NULL)
        return FALSE;
    // DrawThemeBackground returns an HRESULT, so success is tested with SUCCEEDED rather than as a
    // BOOL.
    return SUCCEEDED(m_pfDrawThemeBackground(hTheme, pDC->GetSafeHdc(), nPart, nState, &rect, NULL));
}

BOOL CORXThemeLibrary::DrawProgress(CDC* pDC, CRect rect, int nCurrent, int nTotal)
{
    if (m_hThemeProgress == NULL)
        return FALSE;
    const int PP_BAR = 1, PP_CHUNK = 3;
    DrawThemedBackground(pDC, m_hThemeProgress, PP_BAR, 0, rect);
    // Without progress only the empty bar is drawn, and the call still counts as handled.
    if (nTotal <= 0 || nCurrent <= 0)
        return TRUE;
    CRect rectDone = rect;
    rectDone.DeflateRect(3, 3);
    // The chunk area is inset 3 pixels and the current value is capped at the total. An inner
    // width of 100 with 30 of 60 gives 50 pixels.
    rectDone.right = rectDone.left + (int)((LONGLONG)rectDone.Width() * std::min(nCurrent, nTotal) / nTotal);
    if (rectDone.Width() > 0)
        DrawThemedBackground(pDC, m_hThemeProgress, PP_CHUNK, 0, rectDone);
    return TRUE;
}

BOOL CORXThemeLibrary::DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                           BOOL bIsHighlighted)
{
    if (m_hThemeComboBox == NULL)
        return FALSE;
    // Disabled takes precedence over dropped, and dropped over highlighted.
    int nState = bDisabled ? 4 : bIsDropped ? 3 : bIsHighlighted ? 2 : 1;
    DrawThemedBackground(pDC, m_hThemeComboBox, 1, nState, rect);
    return TRUE;
}

BOOL CORXThemeLibrary::DrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                       BOOL bIsHighlighted)
{
    if (m_hThemeDll == NULL || m_hThemeComboBox == NULL)
        return FALSE;
    // TRUE means the border was handled even when nothing is drawn, as for a combo that is neither
    // dropped nor hot.
    if (!bIsDropped && !bIsHighlighted)
        return TRUE;
    rect.DeflateRect(1, 1);
    // A one-pixel highlight-coloured frame one pixel inside the combo.
    HBRUSH hbr = ::CreateSolidBrush(globalData.clrHilite);
    ::FrameRect(pDC->GetSafeHdc(), &rect, hbr);
    ::DeleteObject(hbr);
    return TRUE;
}
