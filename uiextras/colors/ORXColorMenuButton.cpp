// The colour menu button, its pop-up and the dialog's colour button: what each stores, how the
// pop-up is made and torn off, and how the chosen colour reaches every button of a command.
#include "ORXColorMenuButton.h"

#include <afxpriv.h>

#include "ORXColorDialog.h"
#include "ORXExtrasHooks.h"
#include "ORXGlobalData.h"
#include "ORXMenuBar.h"
#include "ORXToolBar.h"
#include "ORXVisualManager.h"
#include "ORXWorkspaceBase.h"

// Serialized with a versionable schema: the record starts with the menu button's own part, and
// Serialize below reads or writes this class's part after it.
IMPLEMENT_SERIAL(CORXColorMenuButton, CORXToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CColorPopup, CORXPopupMenu)
IMPLEMENT_DYNAMIC(CORXColorButton, CORXButton)

UINT ORX_WM_TOOLBAR_GETDOCUMENTCOLORS = ::RegisterWindowMessageA("ORXTOOLBAR__GETDOCUMENTCOLORS");

namespace
{
// Means "no colour of its own". Menu and dialog buttons then draw their automatic colour instead,
// and a lookup that finds nothing leaves this value in place.
const COLORREF kNoColor = (COLORREF)-1;
const UINT kDisabledStyle = 0x40000;
const int kStripHeight = 5;
// Limits the colour count read from an archive and each grid count, so a stored record cannot make
// the loader allocate without bound.
const int kMaxStoredColors = 4096;

// Accepts only exactly FALSE or TRUE. The Enable setters store `bEnable != FALSE`, so every flag
// this class writes is 0 or 1, and a loaded value such as 2 causes the record to be refused.
BOOL IsStoredFlag(BOOL b)
{
    return b == FALSE || b == TRUE;
}

// Columns and docked counts: any count below 1 lets the bar choose, as the setters take it; a grid
// never needs more than there are colours.
BOOL IsStoredGrid(int n)
{
    // Checks only the upper bound. Counts of zero or below, such as the -1 default, pass as "let
    // the bar choose".
    return n <= kMaxStoredColors;
}

// The store of colours by command is there from the program's start.
struct CommandColorsInit
{
    // Touches the map once while static objects are constructed, so Map()'s static map exists
    // before any button looks a colour up. The lookup finds nothing and its result is ignored.
    CommandColorsInit()
    {
        COLORREF color;
        CORXCommandColors::Lookup(0, color);
    }
} g_commandColorsInit;

// The drop-down arrow of a tool-bar button, as the core draws it.
const int kArrowGlyph = 9;

// Returns the in-place frame whenever ORXInPlaceFrame yields one. Otherwise it returns the
// window's top-level frame, or NULL for a NULL window.
CFrameWnd* FrameOf(CWnd* pWnd)
{
    if (CFrameWnd* pInPlace = ORXInPlaceFrame())
        return pInPlace;
    return pWnd != NULL ? pWnd->GetTopLevelFrame() : NULL;
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// CORXCommandColors

CMap<UINT, UINT, COLORREF, COLORREF>& CORXCommandColors::Map()
{
    // One map is shared by every button and bar. It maps command id to the colour last chosen for
    // that command.
    static CMap<UINT, UINT, COLORREF, COLORREF> s_map;
    static BOOL s_bInit = FALSE;
    // The bucket count is set once, before the first insertion.
    if (!s_bInit)
    {
        s_map.InitHashTable(17);
        s_bInit = TRUE;
    }
    return s_map;
}

BOOL CORXCommandColors::Lookup(UINT uiCmdID, COLORREF& color)
{
    return Map().Lookup(uiCmdID, color);
}

void CORXCommandColors::Store(UINT uiCmdID, COLORREF color)
{
    Map().SetAt(uiCmdID, color);
}

// Stores the colour, then copies it into the other colour menu buttons of the command and, if
// bBars is set, into every colour bar with that command id. The buttons are updated with bNotify
// FALSE, so their SetColor only stores and redraws and does not call Spread again.
void CORXCommandColors::Spread(UINT uiCmdID, COLORREF color, const CORXColorMenuButton* pExcept, BOOL bBars)
{
    Store(uiCmdID, color);
    CObList listButtons;
    if (CORXToolBar::GetCommandButtons(uiCmdID, listButtons) > 0)
    {
        for (POSITION pos = listButtons.GetHeadPosition(); pos != NULL;)
        {
            CORXColorMenuButton* pOther = DYNAMIC_DOWNCAST(CORXColorMenuButton, listButtons.GetNext(pos));
            // pExcept skips the button that started the change; that button already holds the
            // colour.
            if (pOther != NULL && pOther != pExcept)
                pOther->SetColor(color, FALSE);
        }
    }
    // With bBars FALSE, only the buttons are updated; colour bars of the command keep the colour
    // they show.
    if (!bBars)
        return;
    const CObList& listBars = CORXToolBar::GetAllToolbars();
    for (POSITION pos = listBars.GetHeadPosition(); pos != NULL;)
    {
        CORXColorBar* pBar = DYNAMIC_DOWNCAST(CORXColorBar, listBars.GetNext(pos));
        if (pBar != NULL && pBar->GetCommandID() == uiCmdID)
            pBar->SetColor(color);
    }
}

/////////////////////////////////////////////////////////////////////////////
// CORXColorMenuButton

CORXColorMenuButton::CORXColorMenuButton()
{
    Initialize();
}

// The image is the command's default image. The colours come from the given palette or, with NULL,
// from InitColors' own set.
CORXColorMenuButton::CORXColorMenuButton(UINT uiCmdID, LPCTSTR lpszText, CPalette* pPalette)
    : CORXToolbarMenuButton(uiCmdID, NULL, CORXToolBar::GetDefaultImage(uiCmdID), lpszText)
{
    Initialize();
    CORXColorBar::InitColors(pPalette, m_Colors);
    m_bDrawDownArrow = TRUE;
    COLORREF color = kNoColor;
    // A colour already chosen for this command by another button is taken over, so a new copy
    // matches its siblings.
    if (CORXCommandColors::Lookup(uiCmdID, color))
        m_Color = color;
}

CORXColorMenuButton::~CORXColorMenuButton() {}

void CORXColorMenuButton::Initialize()
{
    m_Color = kNoColor;
    m_colorAutomatic = 0;
    m_nColumns = -1;
    m_nVertDockColumns = -1;
    m_nHorzDockRows = -1;
    m_bIsAutomaticButton = FALSE;
    m_bIsOtherButton = FALSE;
    m_bIsDocumentColors = FALSE;
    m_bStdColorDlg = FALSE;
    // Set by OnClick and read, through LastClickHitButtonPart, when the strip is drawn.
    m_bLastClickJudged = FALSE;
}

COLORREF CORXColorMenuButton::GetColorByCmdID(UINT uiCmdID)
{
    COLORREF color = kNoColor;
    CORXCommandColors::Lookup(uiCmdID, color);
    return color;
}

// With bEnable FALSE, only the flag changes; the label and automatic colour keep their earlier
// values but are not passed on, because CreatePopupMenu then passes NULL for the section.
void CORXColorMenuButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_bIsAutomaticButton = bEnable != FALSE; // stored as a flag, read back as one
    if (bEnable)
    {
        m_strAutomaticButtonLabel = lpszLabel;
        m_colorAutomatic = colorAutomatic;
    }
}

void CORXColorMenuButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    m_bIsOtherButton = bEnable != FALSE; // stored as a flag, read back as one
    if (bEnable)
    {
        m_strOtherButtonLabel = lpszLabel;
        // Stored inverted: m_bStdColorDlg TRUE selects the system dialog in ORXRunColorDialog.
        m_bStdColorDlg = !bAltColorDlg;
    }
}

void CORXColorMenuButton::EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable)
{
    m_bIsDocumentColors = bEnable != FALSE; // stored as a flag, read back as one
    if (bEnable)
        m_strDocumentColorsLabel = lpszLabel;
}

void CORXColorMenuButton::CopyFrom(const CORXToolbarButton& s)
{
    CORXToolbarMenuButton::CopyFrom(s);
    // The source is assumed to be a colour menu button; the cast is not checked.
    const CORXColorMenuButton& src = (const CORXColorMenuButton&)s;
    m_Color = src.m_Color;
    // Copying a button also makes its colour the command's stored colour, which later new buttons
    // of that command pick up.
    CORXCommandColors::Store(m_nID, m_Color);
    m_Colors.Copy(src.m_Colors);
    m_bIsAutomaticButton = src.m_bIsAutomaticButton;
    m_bIsOtherButton = src.m_bIsOtherButton;
    m_bIsDocumentColors = src.m_bIsDocumentColors;
    m_colorAutomatic = src.m_colorAutomatic;
    m_strAutomaticButtonLabel = src.m_strAutomaticButtonLabel;
    m_strOtherButtonLabel = src.m_strOtherButtonLabel;
    m_strDocumentColorsLabel = src.m_strDocumentColorsLabel;
    m_nColumns = src.m_nColumns;
    m_nVertDockColumns = src.m_nVertDockColumns;
    m_nHorzDockRows = src.m_nHorzDockRows;
    m_bStdColorDlg = src.m_bStdColorDlg;
}

void CORXColorMenuButton::Serialize(CArchive& ar)
{
    CORXToolbarMenuButton::Serialize(ar);
    if (ar.IsLoading())
    {
        // Nothing of the button's own is taken before its whole part of the record is read and
        // checked: a refused record leaves the button's colours and labels as they were.
        int nCount = 0;
        // Reading order mirrors the writing branch: count, colours, columns, docked counts (only
        // under HasDockedCounts), three flags, three labels, automatic colour, dialog flag.
        ar >> nCount;
        // The count is checked before anything is allocated for it.
        if (nCount < 0 || nCount > kMaxStoredColors)
            AfxThrowArchiveException(CArchiveException::badIndex);
        CArray<COLORREF, COLORREF> colors;
        // Safe to size now: nCount is within 0..kMaxStoredColors. For example, 40 stored colours
        // give 40 DWORDs read next.
        colors.SetSize(nCount);
        for (int i = 0; i < nCount; i++)
        {
            DWORD dwColor = 0;
            ar >> dwColor;
            colors[i] = dwColor;
        }
        int nColumns = -1, nHorzDockRows = -1, nVertDockColumns = -1;
        ar >> nColumns;
        // Must give the same answer as at writing time. Otherwise the two docked ints would shift
        // every field after them.
        if (HasDockedCounts())
            ar >> nHorzDockRows >> nVertDockColumns;
        BOOL bIsAutomaticButton = FALSE, bIsOtherButton = FALSE, bIsDocumentColors = FALSE;
        ar >> bIsAutomaticButton >> bIsOtherButton >> bIsDocumentColors;
        CString strAutomaticLabel, strOtherLabel, strDocumentLabel;
        ar >> strAutomaticLabel >> strOtherLabel >> strDocumentLabel;
        DWORD dwAutomatic = 0;
        BOOL bStdColorDlg = FALSE;
        ar >> dwAutomatic >> bStdColorDlg;
        // The counts go to the pop-up's colour bar, which takes no others.
        if (!IsStoredGrid(nColumns) || !IsStoredGrid(nHorzDockRows) || !IsStoredGrid(nVertDockColumns) ||
            !IsStoredFlag(bIsAutomaticButton) || !IsStoredFlag(bIsOtherButton) ||
            !IsStoredFlag(bIsDocumentColors) || !IsStoredFlag(bStdColorDlg))
            AfxThrowArchiveException(CArchiveException::badIndex);

        // Reached only after every check has passed, so the button changes all at once or not at
        // all.
        m_Colors.Copy(colors);
        m_nColumns = nColumns;
        m_nHorzDockRows = nHorzDockRows;
        m_nVertDockColumns = nVertDockColumns;
        m_bIsAutomaticButton = bIsAutomaticButton;
        m_bIsOtherButton = bIsOtherButton;
        m_bIsDocumentColors = bIsDocumentColors;
        m_strAutomaticButtonLabel = strAutomaticLabel;
        m_strOtherButtonLabel = strOtherLabel;
        m_strDocumentColorsLabel = strDocumentLabel;
        m_colorAutomatic = dwAutomatic;
        m_bStdColorDlg = bStdColorDlg;

        // The colour the buttons of this command show now.
        CObList listButtons;
        // The current colour is not in the record. It is taken from the other buttons of this
        // command that have one, and when several do, the last one in the list sets it.
        if (CORXToolBar::GetCommandButtons(m_nID, listButtons) > 0)
        {
            for (POSITION pos = listButtons.GetHeadPosition(); pos != NULL;)
            {
                CORXColorMenuButton* pOther = DYNAMIC_DOWNCAST(CORXColorMenuButton, listButtons.GetNext(pos));
                if (pOther != NULL && pOther != this && pOther->m_Color != kNoColor)
                    m_Color = pOther->m_Color;
            }
        }
    }
    else
    {
        // The count is written first so the loader can check it before allocating.
        ar << (int)m_Colors.GetSize();
        for (int i = 0; i < m_Colors.GetSize(); i++)
            ar << (DWORD)m_Colors[i];
        ar << m_nColumns;
        if (HasDockedCounts())
            ar << m_nHorzDockRows << m_nVertDockColumns;
        ar << m_bIsAutomaticButton << m_bIsOtherButton << m_bIsDocumentColors;
        ar << m_strAutomaticButtonLabel << m_strOtherButtonLabel << m_strDocumentColorsLabel;
        ar << (DWORD)m_colorAutomatic << m_bStdColorDlg;
    }
}

// The version rule is shared with the menu button's tear-off id, so both parts of the record agree
// on the form.
BOOL CORXColorMenuButton::HasDockedCounts()
{
    // Written and read under the same rule as the menu button's own tear-off id, so that a record
    // reads back whatever workspace stored it. A workspace that has loaded nothing yet (version
    // unknown) writes the current form, which is what its next load expects: leaving the counts out
    // there would have that load misread the rest of the record.
    return CORXWorkspaceBase::GetInstance() != NULL && ORXSavedVersionAtLeast(4, 71);
}

void CORXColorMenuButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CORXToolbarButton::OnChangeParentWnd(pWndParent);
    // Always redrawn with the arrow. Menu mode is recomputed from the new parent, and a NULL
    // parent leaves menu mode off.
    m_bDrawDownArrow = TRUE;
    m_pWndParent = pWndParent;
    m_bMenuMode = FALSE;
    if (pWndParent == NULL)
        return;
    // In a pop-up menu bar the button acts as a menu item with text; on a main menu bar it shows
    // text but stays out of menu mode.
    if (pWndParent->IsKindOf(RUNTIME_CLASS(CORXPopupMenuBar)))
    {
        m_bMenuMode = TRUE;
        m_bText = TRUE;
    }
    else if (pWndParent->IsKindOf(RUNTIME_CLASS(CORXMenuBar)))
        m_bText = TRUE;
}

BOOL CORXColorMenuButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    // The same cases in which the base tests the click against the arrow part. Noted before the
    // click runs: what it runs may rebuild the bar, and this button with it.
    m_bLastClickJudged =
        m_bDrawDownArrow && !m_bMenuMode && !bDelay && m_nID != 0 && m_nID != (UINT)-1 && pWnd != NULL;
    // The base runs after the flag is set, because the click may destroy this button.
    return CORXToolbarMenuButton::OnClick(pWnd, bDelay);
}

int CORXColorMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    // m_nID is restored after drawing, so the button keeps its command.
    UINT nID = m_nID;
    m_nID = 0; // the customise list shows the button without the command's image
    int nWidth = CORXToolbarMenuButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    m_nID = nID;
    return nWidth;
}

void CORXColorMenuButton::SetColor(COLORREF clr, BOOL bNotify)
{
    // The store is written even without bNotify, so the command's colour always follows the last
    // SetColor on any of its buttons.
    m_Color = clr;
    CORXCommandColors::Store(m_nID, m_Color);
    // Only the button's own rectangle is invalidated, and only when the parent has a window; a
    // button that is not yet placed just keeps the value.
    if (m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL)
        m_pWndParent->InvalidateRect(m_rect);
    if (bNotify)
        CORXCommandColors::Spread(m_nID, clr, this, TRUE);
}

// m_bStdColorDlg picks the system dialog or the framework's, as EnableOtherButton set it.
BOOL CORXColorMenuButton::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes)
{
    return ORXRunColorDialog(m_bStdColorDlg, colorDefault, colorRes);
}

BOOL CORXColorMenuButton::ChooseOtherColor(CORXColorBar*, COLORREF colorInitial, COLORREF& colorRes)
{
    return OpenColorDialog(colorInitial, colorRes);
}

void CORXColorMenuButton::OnColorChosen(CORXColorBar* pBar, COLORREF color)
{
    // The colour first reaches every button and bar of the command, then the command runs, so its
    // handlers already see the new colour through GetColorByCmdID.
    SetColor(color, TRUE);
    pBar->InvokeMenuCommand(m_nID, this);
}

void CORXColorMenuButton::OnColorCancelled(CORXColorBar* pBar)
{
    // Command id 0 is passed in place of the button's, so no colour command runs on cancel.
    pBar->InvokeMenuCommand(0, this);
}

CORXPopupMenu* CORXColorMenuButton::CreatePopupMenu()
{
    // The list lives on the stack. SendMessage returns only after the frame's handler has filled
    // it, so the pop-up gets a complete list.
    CList<COLORREF, COLORREF> lstDocColors(10);
    if (m_bIsDocumentColors && m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL)
    {
        CFrameWnd* pFrame = FrameOf(m_pWndParent);
        if (pFrame != NULL)
            pFrame->SendMessage(ORX_WM_TOOLBAR_GETDOCUMENTCOLORS, m_nID, (LPARAM)&lstDocColors);
    }
    // A disabled section is passed as a NULL label. The parent button is NULL because this button
    // is reached as the pop-up's parent button and serves as the bar's client there, as GetClient
    // describes.
    CColorPopup* pPopup =
        new CColorPopup(m_Colors, m_Color, m_bIsAutomaticButton ? (LPCTSTR)m_strAutomaticButtonLabel : NULL,
                        m_bIsOtherButton ? (LPCTSTR)m_strOtherButtonLabel : NULL,
                        m_bIsDocumentColors ? (LPCTSTR)m_strDocumentColorsLabel : NULL, lstDocColors,
                        m_nColumns, m_nHorzDockRows, m_nVertDockColumns, m_colorAutomatic, m_nID, NULL);
    // With this FALSE, CColorPopup::OnCreate refuses to open while the tool bars are being
    // customised.
    pPopup->m_bEnabledInCustomizeMode = FALSE;
    return pPopup;
}

void CORXColorMenuButton::OnDraw(CDC* pDC, const CRect& rect, CORXToolbarImageList* pImages, BOOL bHorz,
                                 BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                 BOOL bGrayDisabledButtons)
{
    CORXToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                  bGrayDisabledButtons);
    // The colour strip is drawn only over an image. A text-only button, or one drawn without an
    // image list, keeps the base look.
    if (!m_bImage || GetImage() < 0 || pImages == NULL)
        return;

    CPalette* pOldPalette = NULL;
    // At 8 bits per pixel the palette is made once from the button's colours and kept. On deeper
    // displays it is dropped, and the next 8-bit paint rebuilds it.
    if (globalData.m_nBitsPerPixel == 8)
    {
        if (m_Palette.GetSafeHandle() == NULL)
            CORXColorBar::CreatePalette(m_Colors, m_Palette);
        pOldPalette = pDC->SelectPalette(&m_Palette, FALSE);
        pDC->RealizePalette();
    }
    else if (m_Palette.GetSafeHandle() != NULL)
        m_Palette.DeleteObject();

    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    CSize sizeImage = CORXToolBar::GetMenuImageSize();
    CRect rectButton = rect;
    if (m_bExtraSize)
    {
        CSize sizeExtra = pLook->GetButtonExtraBorder();
        rectButton.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
    }
    CRect rectStrip;
    // In a menu the strip is 5 pixels tall and sits under the menu image, at the image's width.
    // For example, a bottom of 30 puts it from 23 to 28.
    if (m_bMenuMode)
    {
        int x = rectButton.left + pLook->GetMenuImageMargin() + 1;
        rectStrip = CRect(x, rectButton.bottom - 7, x + sizeImage.cx, rectButton.bottom - 2);
    }
    else
    {
        CRect rectSpace = rectButton;
        if (m_bDrawDownArrow && bHorz)
            rectSpace.right -= 4 + kArrowGlyph * (CORXToolBar::IsLargeIcons() ? 2 : 1);
        CSize sizeBarImage = pImages->GetImageSize();
        // The strip starts on the last row of the image. For a 16-pixel image at top 0, it covers
        // y 15..20.
        int nTop = rectSpace.top + sizeBarImage.cy - 1;
        rectStrip = CRect(rectSpace.left + 4, nTop, rectSpace.right - 4, nTop + kStripHeight);
        if (!bHorz)
            rectStrip.OffsetRect(0, 1);
        // The strip moves with a pushed face in the raised look, except when the last click was on
        // the button part, which runs the command and leaves the face where it is. A face checked
        // by its command's state, or opened with no click judged, moves it.
        if (((m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) || IsDroppedDown()) && !pLook->IsFlatLook() &&
            !LastClickHitButtonPart())
            rectStrip.OffsetRect(1, 1);
    }

    // In shadowed looks a highlighted strip first leaves a shadow where it stood, then moves one
    // pixel up and left.
    if (bHighlight && !bCustomizeMode && pLook->IsShadowHighlightedImage() && !(m_nStyle & 0x70000))
    {
        pDC->FillSolidRect(rectStrip, globalData.clrBtnShadow);
        rectStrip.OffsetRect(-1, -1);
    }
    // A disabled button shows the shadow colour; a button with no colour of its own shows its
    // automatic colour.
    COLORREF color = (m_nStyle & kDisabledStyle) ? globalData.clrBtnShadow
                                                 : (m_Color == kNoColor ? m_colorAutomatic : m_Color);
    // PALETTERGB maps the colour to the nearest entry of the selected palette at 8 bits, rather
    // than dithering it.
    CBrush br(PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)));
    pDC->FillRect(rectStrip, &br);
    if (pLook->IsFlatLook())
    {
        // In the flat look only a strip the colour of the button face gets an outline, so it does
        // not vanish into the face.
        if (color == globalData.clrBtnFace)
            pDC->Draw3dRect(rectStrip, globalData.clrBtnDkShadow, globalData.clrBtnDkShadow);
    }
    else
        pDC->Draw3dRect(rectStrip, globalData.clrBtnShadow, globalData.clrBtnLight);

    if (pOldPalette != NULL)
        pDC->SelectPalette(pOldPalette, FALSE);
}

/////////////////////////////////////////////////////////////////////////////
// CColorPopup

BEGIN_MESSAGE_MAP(CColorPopup, CORXPopupMenu)
ON_WM_CREATE()
END_MESSAGE_MAP()

CColorPopup::CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                         LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors,
                         CList<COLORREF, COLORREF>& lstDocColors, int nColumns, int nHorzDockRows,
                         int nVertDockColumns, COLORREF colorAutomatic, UINT uiCommandID,
                         CORXColorButton* pParentBtn)
    : m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors, nColumns,
                    nHorzDockRows, nVertDockColumns, colorAutomatic, uiCommandID, pParentBtn),
      m_bEnabledInCustomizeMode(FALSE)
{
}

CColorPopup::~CColorPopup() {}

int CColorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 cancels the pop-up's window creation.
    if (CORXToolBar::IsCustomizeMode() && !m_bEnabledInCustomizeMode)
        return -1;
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    DWORD dwStyle =
        WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE;
    // When the pop-up animates, the bar starts hidden and the animation reveals it. In customise
    // mode it is shown at once.
    if (GetAnimationType() != NO_ANIMATION && !CORXToolBar::IsCustomizeMode())
        dwStyle &= ~WS_VISIBLE;
    // The low byte of the style is cleared and the tool-tip, fly-by and hide-in-place styles are
    // set.
    dwStyle = (dwStyle & ~0xFF) | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_HIDE_INPLACE;
    if (!m_wndColorBar.Create(this, dwStyle, 1))
        return -1;
    // Commands and notifications from the bar go to the pop-up's parent, or to the message window
    // when there is no parent.
    m_wndColorBar.SetOwner(GetParent() != NULL ? GetParent() : m_pMessageWnd);
    m_wndColorBar.SetBarStyle(m_wndColorBar.GetBarStyle() | CBRS_TOOLTIPS);
    CFrameWnd* pFrame = FrameOf(GetParent());
    // A refusal by the frame cancels the pop-up just like a failed bar creation.
    if (!OnShowPopup(pFrame, this))
        return -1;
    RecalcLayout(TRUE);
    return 0;
}

CORXToolBar* CColorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    // Only a pop-up opened by a colour menu button can be torn off; the tear-off needs that
    // button's command id.
    CORXColorMenuButton* pButton = DYNAMIC_DOWNCAST(CORXColorMenuButton, GetParentButton());
    if (pButton == NULL || pWndMain == NULL)
        return NULL;
    // The torn-off bar is copied from the pop-up's bar and keeps its colours and layout, but is
    // bound to the button's command, so Spread updates it along with the buttons.
    CORXColorBar* pBar = new CORXColorBar(m_wndColorBar, pButton->m_nID);
    if (!pBar->Create(pWndMain,
                      WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                          CBRS_HIDE_INPLACE,
                      uiID))
    {
        // Deleted here because the caller receives NULL and owns nothing.
        delete pBar;
        return NULL;
    }
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    // Once torn off, the bar docks like any frame tool bar, on any side.
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar;
}

/////////////////////////////////////////////////////////////////////////////
// CORXColorButton

BEGIN_MESSAGE_MAP(CORXColorButton, CORXButton)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_GETDLGCODE()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CORXColorButton::CORXColorButton()
    : m_Color(RGB(0, 0, 0)), m_ColorAutomatic(kNoColor), m_nColumns(-1), m_pPopup(NULL), m_bAltColorDlg(TRUE),
      m_pPalette(NULL)
{
    // Until SetPalette is called, the button offers InitColors' own colour set.
    CORXColorBar::InitColors(NULL, m_Colors);
}

CORXColorButton::~CORXColorButton()
{
    // m_pPalette is always allocated by RebuildPalette or NULL, so deleting it is the whole
    // clean-up.
    delete m_pPalette;
}

void CORXColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    // An empty label means "no automatic button"; ShowColorPopup then passes NULL for it. The
    // automatic colour is stored whether or not the button is enabled.
    m_strAutoColorText = bEnable && lpszLabel != NULL ? lpszLabel : _T("");
    m_ColorAutomatic = colorAutomatic;
}

void CORXColorButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    // The same rule holds here: with bEnable FALSE or a NULL label, the popup gets no
    // other-colours button.
    m_strOtherText = bEnable && lpszLabel != NULL ? lpszLabel : _T("");
    m_bAltColorDlg = bAltColorDlg;
}

void CORXColorButton::SetColor(COLORREF color)
{
    m_Color = color;
    if (GetSafeHwnd() != NULL)
    {
        Invalidate();
        // Paints at once rather than waiting for the next paint message, so the new colour shows
        // while a pop-up is still open.
        UpdateWindow();
    }
}

void CORXColorButton::UpdateColor(COLORREF color)
{
    SetColor(color);
    CWnd* pParent = GetParent();
    // The dialog learns of the change as an ordinary click, with this control's id; the colour is
    // already stored when the handler runs.
    if (pParent != NULL)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

void CORXColorButton::OnColorBarCreated(CORXColorBar*)
{
    // The bar takes the mouse when its window is made, so the button's pushed face is released
    // here, since this button would not see the mouse release.
    m_bPushed = FALSE;
}

void CORXColorButton::OnColorChosen(CORXColorBar*, COLORREF color)
{
    UpdateColor(color);
}

void CORXColorButton::OnColorBarClosed(CORXColorBar*)
{
    // Clearing the pointer lets the next click open a new pop-up instead of closing one already
    // gone.
    m_pPopup = NULL;
    if (GetSafeHwnd() != NULL)
        SetFocus();
}

void CORXColorButton::SetPalette(CPalette* pPalette)
{
    // The drawing palette is rebuilt even when pPalette is NULL, but the colours are replaced only
    // when a palette is given.
    RebuildPalette(pPalette);
    if (pPalette != NULL)
        CORXColorBar::InitColors(pPalette, m_Colors);
}

void CORXColorButton::RebuildPalette(CPalette* pPal)
{
    delete m_pPalette;
    m_pPalette = new CPalette;
    CByteArray buffer;
    if (pPal != NULL)
    {
        int nCount = pPal->GetEntryCount();
        // At least one entry is reserved, so the header can be written even when the palette
        // reports no entries.
        buffer.SetSize(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (nCount > 0 ? nCount : 1));
        LOGPALETTE* pLog = (LOGPALETTE*)buffer.GetData();
        pLog->palVersion = 0x300;
        pLog->palNumEntries = (WORD)nCount;
        pPal->GetPaletteEntries(0, nCount, pLog->palPalEntry);
        m_pPalette->CreatePalette(pLog);
        return;
    }
    // Without a given palette, the button copies all 256 entries of the system palette when there
    // is one.
    buffer.SetSize(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * 256);
    LOGPALETTE* pLog = (LOGPALETTE*)buffer.GetData();
    pLog->palVersion = 0x300;
    pLog->palNumEntries = 256;
    HDC hdc = ::GetDC(m_hWnd);
    // Without a palette display the system palette reads as zeros: the palette stays empty and the
    // pop-up draws with its own.
    const BOOL bSystem = ORXIsPaletteDisplay(hdc);
    if (bSystem)
        ::GetSystemPaletteEntries(hdc, 0, 256, pLog->palPalEntry);
    ::ReleaseDC(m_hWnd, hdc);
    if (bSystem)
        m_pPalette->CreatePalette(pLog);
}

void CORXColorButton::ShowColorPopup()
{
    // A second press while the pop-up is open closes it: the control toggles.
    if (m_pPopup != NULL)
    {
        m_pPopup->SendMessage(WM_CLOSE);
        m_pPopup = NULL;
        return;
    }
    CList<COLORREF, COLORREF> lstDocColors;
    // The docked counts are 0, so the bar chooses them. Passing this as the parent button makes
    // this button the bar's client, which receives the choice, creation and closing.
    CColorPopup* pPopup =
        new CColorPopup(m_Colors, m_Color, m_strAutoColorText.IsEmpty() ? NULL : (LPCTSTR)m_strAutoColorText,
                        m_strOtherText.IsEmpty() ? NULL : (LPCTSTR)m_strOtherText, NULL, lstDocColors,
                        m_nColumns, 0, 0, m_ColorAutomatic, GetDlgCtrlID(), this);
    m_pPopup = pPopup;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // A refused pop-up's bar has already told this button it closed, clearing m_pPopup: the
    // pop-up to delete is the one made here.
    if (!pPopup->Create(this, rectWindow.left, rectWindow.bottom, NULL, FALSE, TRUE))
    {
        m_pPopup = NULL;
        delete pPopup;
        return;
    }
    // Keyboard focus moves to the bar, so arrow keys and Escape go to the palette.
    pPopup->GetColorBar().SetFocus();
}

void CORXColorButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    CRect rectColor = rect;
    // The colour box leaves room for the arrow. For example, a 60-pixel button gives a box from x
    // 4 to 43.
    rectColor.DeflateRect(4, 4);
    rectColor.right -= kArrowGlyph + 4;
    COLORREF color = m_Color == kNoColor ? m_ColorAutomatic : m_Color;
    CPalette* pOld = NULL;
    if (m_pPalette != NULL && m_pPalette->GetSafeHandle() != NULL && globalData.m_nBitsPerPixel == 8)
    {
        pOld = pDC->SelectPalette(m_pPalette, FALSE);
        pDC->RealizePalette();
    }
    // A disabled button shows only an empty outline. A button whose colour and automatic colour
    // are both kNoColor shows no box.
    if (!IsWindowEnabled())
        pDC->Draw3dRect(rectColor, globalData.clrBtnHilite, globalData.clrBtnShadow);
    else if (color != kNoColor)
    {
        CBrush br(PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)));
        pDC->FillRect(rectColor, &br);
        pDC->Draw3dRect(rectColor, globalData.clrBtnShadow, globalData.clrBtnShadow);
    }
    // The arrow: a small triangle pointing down.
    int xArrow = rect.right - 4 - kArrowGlyph / 2 - 2;
    int yArrow = rect.CenterPoint().y - 1;
    for (int i = 0; i < 4; i++)
        pDC->FillSolidRect(xArrow - 3 + i, yArrow + i, 7 - 2 * i, 1,
                           IsWindowEnabled() ? globalData.clrBtnText : globalData.clrGrayedText);
    if (pOld != NULL)
        pDC->SelectPalette(pOld, FALSE);
}

void CORXColorButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Space or Down opens the pop-up, or closes it if it is open; other keys reach the button as
    // usual.
    if (nChar == VK_SPACE || nChar == VK_DOWN)
    {
        ShowColorPopup();
        return;
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CORXColorButton::OnLButtonDown(UINT, CPoint)
{
    SetFocus();
    ShowColorPopup();
}

void CORXColorButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // Under the themed look the base handles the move with m_nFlatStyle set to 2 for that call
    // only; the button's own style is restored right after.
    if (globalData.m_bUseXPTheme && CORXVisualManager::GetInstance()->IsThemedLook())
    {
        int nFlatStyle = m_nFlatStyle;
        m_nFlatStyle = 2;
        CORXButton::OnMouseMove(nFlags, point);
        m_nFlatStyle = nFlatStyle;
        return;
    }
    CORXButton::OnMouseMove(nFlags, point);
}

UINT CORXColorButton::OnGetDlgCode()
{
    // Without this, the dialog manager would use the arrow keys to move focus, and Down would
    // never reach OnKeyDown.
    return DLGC_WANTARROWS;
}

void CORXColorButton::OnSysColorChange()
{
    CButton::OnSysColorChange();
    // The drawing palette is re-read from the system, replacing any palette passed to SetPalette;
    // the colour cells themselves stay.
    RebuildPalette(NULL);
    Invalidate();
    UpdateWindow();
}
