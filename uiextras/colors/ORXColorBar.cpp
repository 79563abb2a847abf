// The colour bar: its cells, the grid arithmetic, the layout of cells and wide buttons, choosing a
// colour in each of its placements, and storing its settings.
#include "ORXColorBar.h"

#include <afxpriv.h>
#include <math.h>

#include <memory>

#include "ORXColorDialog.h"
#include "ORXColorMenuButton.h"
#include "ORXExtrasHooks.h"
#include "ORXGlobalData.h"
#include "ORXRegistry.h"
#include "ORXVisualManager.h"

// Builds a bar for choosing a colour from CColorButton items: a grid of palette cells, plus
// optional wide buttons for an automatic colour and for an 'other' colour picked in a dialog, a
// labelled block of document colours, and a trailing cell that shows a selection no other cell
// shows. Rebuild creates the items. GetColumnsAndRows, GetExtraHeight and CalcSize turn the cell
// size m_BoxSize and row height m_nRowHeight into a bar size, and PlaceButtons gives each item its
// rectangle, so the sizes must be set before layout. A click or Enter goes through OnSendCommand
// to ApplyColor, which hands the colour to the CORXColorBarClient found by GetClient; when the bar
// is its own client it highlights the colour, spreads it and sends its command ID. Serialize
// writes the settings, and on loading it reads them into a separate record that is applied only
// once complete.
IMPLEMENT_SERIAL(CColorButton, CORXToolbarButton, 1)
IMPLEMENT_SERIAL(CORXColorBar, CORXPopupMenuBar, 1)

CMap<COLORREF, COLORREF, CString, LPCTSTR> CORXColorBar::m_ColorNames;

namespace
{
// Marks "no colour": as the selected colour it stands for the automatic choice, and as an item's
// colour it marks the document label and the other button.
const COLORREF kNoColor = (COLORREF)-1;
// Style bit put on every colour cell while the bar's command is disabled; drawing, tooltips and
// hit-testing for tips all check it.
const UINT kDisabledStyle = 0x40000;
// Default gap in pixels between the bar's edge and its cells, used for both the horizontal and the
// vertical margin.
const int kMargin = 4;
// No more colours than this are put in the bar's palette.
const int kMaxPaletteColors = 100;
// A bar too small to show one cell still gets cells of a pixel: its layout never divides by nothing.
const int kMinCell = 1;
// The most colours an archive may give a bar.
const int kMaxStoredColors = 4096;

// Accepts only the exact values FALSE and TRUE, so a stored flag holding any other number makes
// the whole record be refused.
BOOL IsStoredFlag(BOOL b)
{
    return b == FALSE || b == TRUE;
}

// Columns and rows: any count below 1 lets the bar choose, as its setters take it; a grid never
// needs more than there are colours.
BOOL IsStoredGrid(int n)
{
    // Only an upper bound is checked: 5000 is refused, while 0 or -3 pass.
    return n <= kMaxStoredColors;
}

// Static object whose constructor sets the bucket count of the shared colour-name table during
// static initialisation; MFC requires InitHashTable before the table's first entry.
struct ColorNameTableInit
{
    ColorNameTableInit() { CORXColorBar::GetColorNames().InitHashTable(17); }
} g_colorNameTableInit;

// The command-UI object that only records what the handler asked.
class CColorCmdUI : public CCmdUI
{
public:
    // Starts enabled so that a handler which answers without calling Enable counts as enabling;
    // m_bEnableCalled tells the two cases apart.
    CColorCmdUI() : m_bEnabled(TRUE), m_bEnableCalled(FALSE) {}
    // Only records the request; checks, radio marks and text are ignored.
    virtual void Enable(BOOL bOn)
    {
        m_bEnabled = bOn;
        m_bEnableCalled = TRUE;
    }
    virtual void SetCheck(int) {}
    virtual void SetRadio(BOOL) {}
    virtual void SetText(LPCTSTR) {}
    BOOL m_bEnabled;
    BOOL m_bEnableCalled;
};

// Finds the frame that gets focus back: an in-place frame from ORXInPlaceFrame wins, otherwise the
// window's top-level frame, and NULL for a NULL window with no in-place frame.
CFrameWnd* FrameOf(CWnd* pWnd)
{
    if (CFrameWnd* pInPlace = ORXInPlaceFrame())
        return pInPlace;
    return pWnd != NULL ? pWnd->GetTopLevelFrame() : NULL;
}

// Draws a disabled outline: a highlight/shadow rectangle, then the same rectangle one pixel down
// and right with the colours swapped, which gives an etched line.
void DrawEtched(CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(rect, globalData.clrBtnHilite, globalData.clrBtnShadow);
    rect.OffsetRect(1, 1);
    pDC->Draw3dRect(rect, globalData.clrBtnShadow, globalData.clrBtnHilite);
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// CColorButton

CColorButton::CColorButton()
    : m_Color(kNoColor), m_bHighlight(FALSE), m_bIsAutomatic(FALSE), m_bIsOther(FALSE), m_bIsLabel(FALSE),
      m_bIsDocument(FALSE), m_bIsOtherColor(FALSE), m_pParentBar(NULL)
{
}

CColorButton::CColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther, LPCTSTR lpszText, BOOL bIsLabel,
                           BOOL bIsDocument, BOOL bIsOtherColor)
    : m_Color(color), m_bHighlight(FALSE), m_bIsAutomatic(bIsAutomatic), m_bIsOther(bIsOther),
      m_bIsLabel(bIsLabel), m_bIsDocument(bIsDocument), m_bIsOtherColor(bIsOtherColor), m_pParentBar(NULL)
{
    m_bLocked = TRUE;
    // A NULL caption is stored as empty, so later code only has to test IsEmpty.
    m_strText = lpszText != NULL ? lpszText : _T("");
}

void CColorButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CORXToolbarButton::OnChangeParentWnd(pWndParent);
    // m_pParentBar is NULL whenever the new parent is not a CORXColorBar; OnDraw then draws
    // without the bar's palette and without the automatic swatch.
    m_pParentBar = DYNAMIC_DOWNCAST(CORXColorBar, pWndParent);
}

CString CColorButton::GetTipText() const
{
    CString strText = m_strText;
    // Plain cells are named from the shared m_ColorNames table and fall back to hex bytes, so
    // RGB(255,128,0) gives "Hex={FF,80,00}"; other items keep their caption.
    if (IsPlain())
    {
        if (!CORXColorBar::m_ColorNames.Lookup(m_Color, strText))
            strText.Format(_T("Hex={%02X,%02X,%02X}"), GetRValue(m_Color), GetGValue(m_Color),
                           GetBValue(m_Color));
    }
    return strText;
}

BOOL CColorButton::OnToolHitTest(const CWnd*, TOOLINFO* pTI)
{
    // No tip for disabled cells, when tooltips are turned off globally, or when there is no record
    // to fill.
    if ((m_nStyle & kDisabledStyle) || !CORXToolBar::m_bShowTooltips || pTI == NULL)
        return FALSE;
    CString strText = GetTipText();
    // The tool-tip record frees its text with free().
    pTI->lpszText = (LPTSTR)::calloc(strText.GetLength() + 1, sizeof(TCHAR));
    if (pTI->lpszText == NULL)
        return FALSE;
    lstrcpy(pTI->lpszText, strText);
    return TRUE;
}

// Paints one item with the bar's palette selected: the background and border first, then a swatch
// or an etched outline when disabled, then the caption; m_nStyle is changed only for the length of
// the call.
void CColorButton::OnDraw(CDC* pDC, const CRect& rect, CORXToolbarImageList*, BOOL bHorz, BOOL bCustomizeMode,
                          BOOL bHighlight, BOOL bDrawBorder, BOOL)
{
    CPalette* pOldPalette = m_pParentBar != NULL ? m_pParentBar->SelectPalette(pDC) : NULL;
    UINT nStyle = m_nStyle;
    // A highlighted cell is drawn as checked, which gives it the pressed border below; the saved
    // style is put back at the end.
    if (m_bHighlight)
        m_nStyle |= TBBS_CHECKED;

    FillInterior(pDC, rect, bHighlight);
    BOOL bDisabled = (m_nStyle & kDisabledStyle) != 0;
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    // Labels, disabled cells and customize mode get no button border.
    if (!bDisabled && !m_bIsLabel && bDrawBorder && !bCustomizeMode)
    {
        if (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED))
            pLook->OnDrawButtonBorder(pDC, this, rect, CORXVisualManager::ButtonsIsPressed);
        else if (bHighlight && !(m_nStyle & 0x110000))
            pLook->OnDrawButtonBorder(pDC, this, rect, CORXVisualManager::ButtonsIsHighlighted);
    }

    // The frame sits two border widths inside the item on each side.
    int bx = 2 * ::GetSystemMetrics(SM_CXBORDER);
    int by = 2 * ::GetSystemMetrics(SM_CYBORDER);
    CRect rectFrame = rect;
    rectFrame.DeflateRect(bx, by);
    CRect rectText = rect;

    if (IsPlain())
    {
        if (!bDisabled)
        {
            // PALETTERGB makes the brush palette-relative, so with an 8-bit palette selected the
            // swatch uses the nearest palette entry.
            CBrush br(PALETTERGB(GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color)));
            pDC->FillRect(rectFrame, &br);
            pDC->Draw3dRect(rectFrame, globalData.clrBtnShadow, globalData.clrBtnShadow);
        }
        else
            DrawEtched(pDC, rectFrame);
    }
    else if (m_bIsAutomatic)
    {
        // The automatic swatch appears only when the bar has an automatic colour; it is a square
        // at the frame's left edge, and the caption starts past it.
        if (m_pParentBar != NULL && m_pParentBar->m_ColorAutomatic != kNoColor)
        {
            COLORREF clr = m_pParentBar->m_ColorAutomatic;
            CRect rectBox = rectFrame;
            rectBox.DeflateRect(bx + 1, by + 1);
            // Square: the width is set to the height, so a 20-pixel-tall box becomes 20 wide.
            rectBox.right = rectBox.left + rectBox.Height();
            if (!bDisabled)
            {
                CBrush br(PALETTERGB(GetRValue(clr), GetGValue(clr), GetBValue(clr)));
                CPen pen(PS_SOLID, 1, globalData.clrBtnShadow);
                CBrush* pOldBrush = pDC->SelectObject(&br);
                CPen* pOldPen = pDC->SelectObject(&pen);
                pDC->Rectangle(rectBox);
                pDC->SelectObject(pOldPen);
                pDC->SelectObject(pOldBrush);
            }
            else
                DrawEtched(pDC, rectBox);
            rectText.left = rectBox.right + bx;
        }
        if (!bDisabled)
            pDC->Draw3dRect(rectFrame, globalData.clrBtnShadow, globalData.clrBtnShadow);
        else
            DrawEtched(pDC, rectFrame);
    }

    // Captions are drawn only for non-plain items: labels left-aligned, buttons centred, cut with
    // an ellipsis when too long.
    if (!IsPlain() && !m_strText.IsEmpty())
    {
        // In a vertical layout the regular font is selected explicitly; horizontally the DC's
        // current font is used.
        CFont* pOldFont = !bHorz ? pDC->SelectObject(&globalData.fontRegular) : NULL;
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(bDisabled && !m_bIsLabel ? globalData.clrGrayedText : globalData.clrBtnText);
        UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (m_bIsLabel ? DT_LEFT : DT_CENTER);
        pDC->DrawText(m_strText, rectText, uiFormat);
        if (pOldFont != NULL)
            pDC->SelectObject(pOldFont);
    }

    // Restoring the style keeps the temporary checked flag from outliving the paint.
    m_nStyle = nStyle;
    if (pOldPalette != NULL)
        pDC->SelectPalette(pOldPalette, FALSE);
}

/////////////////////////////////////////////////////////////////////////////
// CORXColorBar: construction

BEGIN_MESSAGE_MAP(CORXColorBar, CORXPopupMenuBar)
ON_WM_CREATE()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_DESTROY()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_QUERYNEWPALETTE()
ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

CORXColorBar::CORXColorBar()
    : m_nNumColumns(0), m_nNumRowsHorz(0), m_nNumColumnsVert(0), m_BoxSize(0, 0), m_nRowHeight(0),
      m_ColorSelected(kNoColor), m_ColorAutomatic(kNoColor), m_lstDocColors(10), m_nCommandID(0),
      m_bStdColorDlg(FALSE), m_bIsTearOff(TRUE), m_bIsEnabled(TRUE), m_bShowDocColorsWhenDocked(FALSE),
      m_pClient(NULL), m_nHorzOffset(0), m_nVertOffset(0), m_bIsActiveInCustomizeMode(FALSE),
      m_nVertMargin(kMargin), m_nHorzMargin(kMargin)
{
    // A bar made this way starts as a tear-off with no colours or labels; Create later fills its
    // colours from a palette.
    m_bLocked = TRUE;
}

// Builds a pop-up bar for a colour button: not a tear-off, document colours shown even when
// docked, and the given button as client.
CORXColorBar::CORXColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                           LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors,
                           CList<COLORREF, COLORREF>& lstDocColors, int nColumns, int nRowsDockHorz,
                           int nColDockVert, COLORREF colorAutomatic, UINT nCommandID,
                           CORXColorButton* pParentBtn)
    : m_nNumColumns(nColumns), m_nNumRowsHorz(nRowsDockHorz), m_nNumColumnsVert(nColDockVert),
      m_BoxSize(0, 0), m_nRowHeight(0), m_ColorSelected(color), m_ColorAutomatic(colorAutomatic),
      m_lstDocColors(10), m_nCommandID(nCommandID), m_bStdColorDlg(FALSE), m_bIsTearOff(FALSE),
      m_bIsEnabled(TRUE), m_bShowDocColorsWhenDocked(TRUE), m_pClient(pParentBtn), m_nHorzOffset(0),
      m_nVertOffset(0), m_bIsActiveInCustomizeMode(FALSE), m_nVertMargin(kMargin), m_nHorzMargin(kMargin)
{
    m_colors.Copy(colors);
    // Document colours are copied, so the caller's list may change after construction.
    m_lstDocColors.AddTail(&lstDocColors);
    SetLabels(lpszAutoColor, lpszOtherColor, lpszDocColors);
    // Without a parent button the standard-dialog flag stays FALSE.
    if (pParentBtn != NULL)
        m_bStdColorDlg = !pParentBtn->UsesAltColorDialog();
    m_bLocked = TRUE;
}

// Makes a torn-off copy of src that answers to uiCommandID; it has no client, so GetClient falls
// back to its pop-up's button or the bar itself, and its cell size is left at zero for the new
// window to set.
CORXColorBar::CORXColorBar(CORXColorBar& src, UINT uiCommandID)
    : m_nNumColumns(src.m_nNumColumns), m_nNumRowsHorz(src.m_nNumRowsHorz),
      m_nNumColumnsVert(src.m_nNumColumnsVert), m_BoxSize(0, 0), m_nRowHeight(0),
      m_ColorSelected(src.m_ColorSelected), m_ColorAutomatic(src.m_ColorAutomatic),
      m_strAutoColor(src.m_strAutoColor), m_strOtherColor(src.m_strOtherColor),
      m_strDocColors(src.m_strDocColors), m_lstDocColors(10), m_nCommandID(uiCommandID),
      m_bStdColorDlg(src.m_bStdColorDlg), m_bIsTearOff(TRUE), m_bIsEnabled(TRUE),
      m_bShowDocColorsWhenDocked(FALSE), m_pClient(NULL), m_nHorzOffset(0), m_nVertOffset(0),
      m_bIsActiveInCustomizeMode(FALSE), m_nVertMargin(kMargin), m_nHorzMargin(kMargin)
{
    m_colors.Copy(src.m_colors);
    m_lstDocColors.AddTail(&src.m_lstDocColors);
    m_bLocked = TRUE;
}

CORXColorBar::~CORXColorBar() {}

// Fills arColors with every entry of pPalette, or of the stock default palette when pPalette is
// NULL, and returns the count; a palette with no entries leaves the array empty.
int CORXColorBar::InitColors(CPalette* pPalette, CArray<COLORREF, COLORREF>& arColors)
{
    CPalette palDefault;
    if (pPalette == NULL)
    {
        // The stock palette is only borrowed: it is detached below before palDefault is destroyed,
        // so the stock object is never deleted.
        palDefault.Attach((HPALETTE)::GetStockObject(DEFAULT_PALETTE));
        pPalette = &palDefault;
    }
    int nCount = pPalette->GetEntryCount();
    arColors.SetSize(nCount);
    if (nCount > 0)
    {
        CArray<PALETTEENTRY, PALETTEENTRY&> entries;
        entries.SetSize(nCount);
        pPalette->GetPaletteEntries(0, nCount, entries.GetData());
        for (int i = 0; i < nCount; i++)
            arColors[i] = RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
    }
    if (palDefault.GetSafeHandle() != NULL)
        palDefault.Detach();
    return nCount;
}

// True only for a tear-off bar that has a dock site or dock bar and whose parent is not a pop-up
// menu; a bar without a window has a NULL parent, which passes the pop-up test.
BOOL CORXColorBar::IsInToolBar() const
{
    const HWND hWndParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    return m_bIsTearOff && (m_pDockSite != NULL || m_pDockBar != NULL) &&
           DYNAMIC_DOWNCAST(CORXPopupMenu, CWnd::FromHandlePermanent(hWndParent)) == NULL;
}

BOOL CORXColorBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette, int nColumns,
                          int nRowsDockHorz, int nColDockVert)
{
    // Grid counts and palette colours are taken only when the bar has no colours yet; a bar built
    // with a colour list keeps its own grid and ignores pPalette.
    if (m_colors.GetSize() == 0)
    {
        m_nNumColumns = nColumns;
        m_nNumRowsHorz = nRowsDockHorz;
        m_nNumColumnsVert = nColDockVert;
        InitColors(pPalette, m_colors);
    }
    return CORXToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CORXColorBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns,
                                 CPalette* pPalette)
{
    EnableLargeIcons(FALSE);
    // With no column count, one is found from the window size: walking c down from the colour
    // count, the first c whose rows of w/c-pixel cells are taller than the space gives c+1. With
    // 20 colours in 100x50, c=6 gives 16-pixel cells in 3 rows (48, fits) and c=5 gives 20-pixel
    // cells in 4 rows (80, too tall), so 6 columns; if no c overflows, -1 lets the bar choose.
    if (nColumns < 1)
    {
        // Without a palette, 20 colours are assumed.
        int n = pPalette != NULL ? pPalette->GetEntryCount() : 20;
        int w = rect.Width() - 2 * m_nHorzMargin;
        int h = rect.Height() - 2 * m_nVertMargin;
        nColumns = -1;
        for (int c = n; c >= 1; c--)
        {
            int s = w / c;
            if (s != 0 && (n / c) * s > h)
            {
                nColumns = c + 1;
                break;
            }
        }
    }
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID, pPalette, nColumns, 0, 0))
        return FALSE;
    // As a control it shows no border or gripper, takes the given rectangle, and gets square,
    // centred cells sized to it.
    SetBarStyle(GetBarStyle() & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
    MoveWindow(rect);
    SetControlSizes(TRUE, TRUE);
    // Raised to the top of the z-order without moving, sizing or activating.
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(pParentWnd);
    // The control ID doubles as the command sent when a colour is chosen.
    m_nCommandID = nID;
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Grid arithmetic

void CORXColorBar::SetControlSizes(BOOL bSquareButtons, BOOL bCenter)
{
    // Fits the cell size to the client area: first the height, then the width, each found by
    // stepping the cell one pixel at a time and recomputing CalcSize; then the cells are trimmed,
    // centred if asked, and the items rebuilt and laid out.
    CRect rectClient;
    GetClientRect(rectClient);
    // Each search walks one pixel at a time from the current size towards the window's; the cell
    // never goes below a pixel, so a window smaller than the bar's margins ends the walk too.
    for (int nPass = 0; nPass < 2; nPass++)
    {
        // Pass 0 fits m_BoxSize.cy to the height and pass 1 fits m_BoxSize.cx to the width; the
        // row height follows cy as 3/2 of it, so 16 gives 24.
        BOOL bHeight = nPass == 0;
        int nTarget = bHeight ? rectClient.Height() : rectClient.Width();
        LONG& nCell = bHeight ? m_BoxSize.cy : m_BoxSize.cx;
        if (nCell < kMinCell)
            nCell = kMinCell;
        if (bHeight)
            m_nRowHeight = m_BoxSize.cy * 3 / 2;
        int nSize = bHeight ? CalcSize(TRUE).cy : CalcSize(TRUE).cx;
        // Grows when the bar is smaller than the window and shrinks when it is larger.
        int nStep = nSize < nTarget ? 1 : -1;
        while (nSize != nTarget)
        {
            // Growing overshot the target, so the cell steps back one pixel to fit inside.
            if (nStep > 0 && nSize > nTarget)
            {
                nCell--;
                break;
            }
            if (nStep < 0 && nSize < nTarget)
                break;
            if (nStep < 0 && nCell <= kMinCell)
                break;
            // Growth stops at a cell one pixel larger than the window, which ends the walk even
            // when the size never reaches the target exactly.
            if (nStep > 0 && nCell >= nTarget + 1)
                break;
            nCell += nStep;
            if (bHeight)
                m_nRowHeight = m_BoxSize.cy * 3 / 2;
            nSize = bHeight ? CalcSize(TRUE).cy : CalcSize(TRUE).cx;
        }
    }
    // Both sizes lose one more pixel, never going below kMinCell.
    m_BoxSize.cx = std::max((LONG)kMinCell, m_BoxSize.cx - 1);
    m_BoxSize.cy = std::max((LONG)kMinCell, m_BoxSize.cy - 1);
    // Without square cells the wide rows keep the height of the search's last step.
    if (bSquareButtons)
    {
        // Square cells take the smaller side, so 18x15 becomes 15x15, and the row height is
        // recomputed from it.
        m_BoxSize.cx = m_BoxSize.cy = std::min(m_BoxSize.cx, m_BoxSize.cy);
        m_nRowHeight = m_BoxSize.cy * 3 / 2;
    }
    if (bCenter)
    {
        CSize size = CalcSize(TRUE);
        // The offsets split the leftover space; a bar larger than the window gets negative
        // offsets.
        m_nHorzOffset = (rectClient.Width() - size.cx) / 2;
        m_nVertOffset = (rectClient.Height() - size.cy) / 2;
    }
    else
        m_nHorzOffset = m_nVertOffset = 0;
    // Rebuild recreates the items, then AdjustLayout places them with the new sizes.
    Rebuild();
    AdjustLayout();
}

CSize CORXColorBar::GetColumnsAndRows(BOOL bVert) const
{
    // Counts columns and rows for the palette cells only. A docked horizontal tear-off uses the
    // stored row count, a docked one otherwise the stored vertical column count when set, and
    // everything else m_nNumColumns, or the square root plus one when that is below 1. With 40
    // colours the square root gives 6, so 7 columns; with 3 horizontal rows it is 14 columns.
    int n = (int)m_colors.GetSize();
    int nColumns = 0;
    int nRows = 0;
    BOOL bDocked = m_bIsTearOff && !IsFloatingBar();
    if (bDocked && !bVert && m_nNumRowsHorz > 0)
    {
        nRows = m_nNumRowsHorz;
        nColumns = n / nRows + (n % nRows != 0 ? 1 : 0);
    }
    else if (bDocked && m_nNumColumnsVert > 0)
        nColumns = m_nNumColumnsVert;
    else
        nColumns = m_nNumColumns >= 1 ? m_nNumColumns : (int)sqrt((double)n) + 1;
    // A horizontal docking without colours gives no column; it counts as one.
    if (nColumns < 1)
        nColumns = 1;
    // Rows are recomputed from the final column count, rounding up: 40 colours in 7 columns is 5
    // full rows and one of 5, so 6.
    nRows = n / nColumns + (n % nColumns != 0 ? 1 : 0);
    return CSize(nColumns, nRows);
}

int CORXColorBar::GetExtraHeight(int nNumColumns) const
{
    // Height beyond the palette grid: a row for the automatic button, a row for the other button
    // (with a margin in place of the automatic row when only the other button exists), and for
    // shown document colours their rows plus a margin, a label row and 4 pixels for the separator.
    int nExtra = 0;
    if (!m_strAutoColor.IsEmpty())
        nExtra = m_nRowHeight;
    else if (!m_strOtherColor.IsEmpty())
        nExtra = m_nVertMargin;
    if (!m_strOtherColor.IsEmpty())
        nExtra += m_nRowHeight;
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty() &&
        (m_bShowDocColorsWhenDocked || IsFloatingBar()))
    {
        // Document colours wrap at the palette's column count, so 10 colours in 7 columns take 2
        // rows; a count below 1 is treated as one column.
        int nColumns = nNumColumns >= 1 ? nNumColumns : 1;
        int nCount = (int)m_lstDocColors.GetCount();
        int nRows = nCount / nColumns + (nCount % nColumns != 0 ? 1 : 0);
        nExtra += m_BoxSize.cy * nRows + m_nVertMargin + m_nRowHeight + 4;
    }
    return nExtra;
}

CSize CORXColorBar::CalcSize(BOOL bVertDock)
{
    // Width is cells times columns plus two margins; height adds the wide rows from
    // GetExtraHeight. A 7x6 grid of 16-pixel cells with 4-pixel margins and two 24-pixel rows
    // gives 120 wide and 48+96+8=152 tall.
    CSize sizeGrid = GetColumnsAndRows(bVertDock);
    return CSize(m_BoxSize.cx * sizeGrid.cx + 2 * m_nVertMargin,
                 GetExtraHeight(sizeGrid.cx) + m_BoxSize.cy * sizeGrid.cy + 2 * m_nHorzMargin);
}

CSize CORXColorBar::WrapButtons(int, DWORD dwMode)
{
    // A horizontal layout computes a horizontal grid and any other a vertical one; the size from
    // CalcInsideSize is added on top.
    CSize size = CalcSize(!(dwMode & LM_HORZ));
    size += CalcInsideSize((dwMode & LM_HORZ) != 0);
    return size;
}

/////////////////////////////////////////////////////////////////////////////
// Items and layout

void CORXColorBar::Rebuild()
{
    // Without a window there are no items; they are built once the window exists.
    if (GetSafeHwnd() == NULL)
        return;
    // Items are added in a fixed order: automatic button, palette cells, then a separator, the
    // document label and document cells, then a separator, the other button and the cell showing
    // the selected colour; PlaceButtons' line breaks follow from this order.
    RemoveAllButtons();
    BOOL bFound = FALSE;
    if (!m_strAutoColor.IsEmpty())
    {
        CColorButton* pButton = new CColorButton(m_ColorAutomatic, TRUE, FALSE, m_strAutoColor);
        // The automatic button is highlighted when nothing is selected, since kNoColor stands for
        // the automatic choice.
        pButton->m_bHighlight = m_ColorSelected == kNoColor;
        InsertButton(pButton);
        bFound = m_ColorSelected == kNoColor;
    }
    for (int i = 0; i < m_colors.GetSize(); i++)
    {
        CColorButton* pButton = new CColorButton(m_colors[i]);
        if (m_colors[i] == m_ColorSelected)
        {
            pButton->m_bHighlight = TRUE;
            bFound = TRUE;
        }
        InsertButton(pButton);
    }
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty())
    {
        InsertSeparator();
        InsertButton(new CColorButton(kNoColor, FALSE, FALSE, m_strDocColors, TRUE, TRUE));
        for (POSITION pos = m_lstDocColors.GetHeadPosition(); pos != NULL;)
        {
            COLORREF color = m_lstDocColors.GetNext(pos);
            CColorButton* pButton = new CColorButton(color, FALSE, FALSE, NULL, FALSE, TRUE);
            // A document colour is highlighted only when neither the automatic button nor a
            // palette cell already matched.
            pButton->m_bHighlight = !bFound && color == m_ColorSelected;
            InsertButton(pButton);
        }
    }
    if (!m_strOtherColor.IsEmpty())
    {
        InsertSeparator();
        InsertButton(new CColorButton(kNoColor, FALSE, TRUE, m_strOtherColor));
        // The last cell always carries the selected colour; it is highlighted only when no earlier
        // item matched.
        CColorButton* pOther = new CColorButton(m_ColorSelected, FALSE, FALSE, NULL, FALSE, FALSE, TRUE);
        pOther->m_bHighlight = !bFound;
        InsertButton(pOther);
    }
}

void CORXColorBar::PlaceButtons()
{
    if (GetSafeHwnd() == NULL || !::IsWindow(m_hWnd))
        return;
    CRect rectArea;
    GetClientRect(rectArea);
    // The layout box is the client area less the centring offsets and the margins on each side.
    rectArea.DeflateRect(m_nHorzOffset + m_nHorzMargin, m_nVertOffset + m_nVertMargin);
    int x = rectArea.left;
    int y = rectArea.top;
    BOOL bHasAutomatic = FALSE;
    // This first pass only finds out whether an automatic button exists.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CColorButton* pButton = DYNAMIC_DOWNCAST(CColorButton, m_Buttons.GetNext(pos));
        if (pButton != NULL && pButton->m_bIsAutomatic)
            bHasAutomatic = TRUE;
    }
    // bPending means the selected colour is not yet shown by a cell; it starts false only when an
    // automatic button stands for "no colour", and it decides whether the trailing other-colour
    // cell gets a place.
    BOOL bPending = !bHasAutomatic || m_ColorSelected != kNoColor;
    BOOL bPrevSeparator = FALSE;
    BOOL bShowDoc = m_bShowDocColorsWhenDocked || IsFloatingBar();
    // Wide buttons are a row high less half a margin, so 24-2=22 with 4-pixel margins.
    int nWideHeight = m_nRowHeight - m_nVertMargin / 2;

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pItem = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        CRect rect(0, 0, 0, 0);
        if (pItem->m_nStyle & TBBS_SEPARATOR)
        {
            // A run of separators draws only the first; an unfinished row of cells is ended first
            // so the line sits below it.
            if (!bPrevSeparator)
            {
                if (x > rectArea.left)
                    y += m_BoxSize.cy + m_nVertMargin;
                rect = CRect(rectArea.left, y, rectArea.right, y + 2);
                y += 4;
                x = rectArea.left;
            }
            bPrevSeparator = TRUE;
        }
        else
        {
            CColorButton* pButton = DYNAMIC_DOWNCAST(CColorButton, pItem);
            if (pButton == NULL)
                continue;
            bPrevSeparator = FALSE;
            // Document items hidden while docked keep an empty rectangle.
            if (pButton->m_bIsDocument && !bShowDoc)
                ; // left out while docked
            else if (pButton->IsPlain())
            {
                // Cells wrap to a new row when the next one would pass the right edge.
                if (x + m_BoxSize.cx > rectArea.right)
                {
                    x = rectArea.left;
                    y += m_BoxSize.cy;
                }
                // The other-colour cell takes a place only while the selection is still unshown;
                // otherwise its rectangle stays empty, which SetColor reads as hidden.
                if (!pButton->m_bIsOtherColor || bPending)
                {
                    rect = CRect(x, y, x + m_BoxSize.cx, y + m_BoxSize.cy);
                    x += m_BoxSize.cx;
                }
                if (pButton->m_Color == m_ColorSelected && !pButton->m_bIsOtherColor)
                    bPending = FALSE;
            }
            else
            {
                // Wide buttons always start on a fresh row.
                if (x > rectArea.left)
                {
                    x = rectArea.left;
                    y += m_BoxSize.cy;
                }
                // While the selected colour still needs showing, the other button is shortened by
                // one cell so the other-colour cell fits at its right, and y moves by half the
                // difference so that cell is centred on the row: a 22-pixel row and 16-pixel cell
                // move it 3.
                if (!pButton->m_bIsOther || !bPending)
                {
                    rect = CRect(x, y, rectArea.right, y + nWideHeight);
                    y += nWideHeight;
                }
                else
                {
                    rect = CRect(x, y, rectArea.right - m_BoxSize.cx, y + nWideHeight);
                    x = rect.right;
                    y += (nWideHeight - m_BoxSize.cy) / 2;
                }
                // The other button is inset by half a margin on every side.
                if (pButton->m_bIsOther)
                    rect.DeflateRect(m_nHorzMargin / 2, m_nVertMargin / 2);
            }
        }
        // Only rectangles that changed are set.
        if (pItem->Rect() != rect)
            pItem->SetRect(rect);
    }
}

void CORXColorBar::SetColor(COLORREF color)
{
    // Returns early when the colour is unchanged or the bar has no window, and m_ColorSelected is
    // left as it was in both cases.
    if (color == m_ColorSelected || GetSafeHwnd() == NULL)
        return;
    m_ColorSelected = color;
    // The other-colour cell should be visible unless an automatic button shows "no colour" or a
    // cell below matches by colour.
    BOOL bNeedOther = m_ColorAutomatic == kNoColor || color != kNoColor;
    BOOL bOtherShown = FALSE;
    // m_iHighlighted indexes m_Buttons and counts separators and labels too, since i advances on
    // every item.
    m_iHighlighted = -1;
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        CColorButton* pButton = DYNAMIC_DOWNCAST(CColorButton, m_Buttons.GetNext(pos));
        if (pButton == NULL || (pButton->m_nStyle & TBBS_SEPARATOR) || pButton->m_bIsOther ||
            pButton->m_bIsLabel)
            continue;
        // The other-colour cell always takes the new colour; whether it is visible is read from
        // its current rectangle.
        if (pButton->m_bIsOtherColor)
        {
            pButton->m_Color = color;
            pButton->m_bHighlight = TRUE;
            bOtherShown = !pButton->Rect().IsRectEmpty();
            InvalidateRect(pButton->Rect());
            continue;
        }
        // Every earlier highlight is cleared and repainted before the new match is marked.
        if (pButton->m_bHighlight)
        {
            pButton->m_bHighlight = FALSE;
            InvalidateRect(pButton->Rect());
        }
        BOOL bByColor = (pButton->IsPlain() || pButton->m_bIsAutomatic) && pButton->m_Color == color;
        // A match by colour clears bNeedOther; several cells of the same colour are all
        // highlighted, and m_iHighlighted ends at the last of them.
        if (bByColor || (pButton->m_bIsAutomatic && color == kNoColor))
        {
            pButton->m_bHighlight = TRUE;
            m_iHighlighted = i;
            InvalidateRect(pButton->Rect());
            if (bByColor)
                bNeedOther = FALSE;
        }
    }
    // Layout is redone only when the other-colour cell must appear or disappear.
    if (bOtherShown != bNeedOther)
    {
        PlaceButtons();
        Invalidate();
    }
    UpdateWindow();
}

/////////////////////////////////////////////////////////////////////////////
// Choosing

CWnd* CORXColorBar::GetMessageTarget() const
{
    // Commands and status text go to the owner, or to the parent when there is no owner.
    CWnd* pOwner = GetOwner();
    return pOwner != NULL ? pOwner : GetParent();
}

void CORXColorBar::FocusFrame()
{
    // Focus returns to the frame after a choice or cancel; nothing happens without a frame.
    CFrameWnd* pFrame = FrameOf(this);
    if (pFrame != NULL)
        pFrame->SetFocus();
}

BOOL CORXColorBarClient::ChooseOtherColor(CORXColorBar* pBar, COLORREF colorInitial, COLORREF& colorRes)
{
    // Default client behaviour: run the bar's own colour dialog.
    return pBar->RunColorDialog(colorInitial, colorRes);
}

CORXColorBarClient* CORXColorBar::GetClient() const
{
    // Client lookup order: the client given at construction, then the parent button of the pop-up
    // menu holding the bar when that button is a client, and last the bar itself.
    if (m_pClient != NULL)
        return m_pClient;
    CORXPopupMenu* pPopup = m_hWnd != NULL ? DYNAMIC_DOWNCAST(CORXPopupMenu, GetParent()) : NULL;
    CORXColorBarClient* pButton =
        pPopup != NULL ? dynamic_cast<CORXColorBarClient*>(pPopup->GetParentButton()) : NULL;
    if (pButton != NULL)
        return pButton;
    return const_cast<CORXColorBar*>(this);
}

BOOL CORXColorBar::RunColorDialog(COLORREF colorInitial, COLORREF& colorRes) const
{
    // m_bStdColorDlg is passed through to choose the dialog.
    return ORXRunColorDialog(m_bStdColorDlg, colorInitial, colorRes);
}

BOOL CORXColorBar::OnSendCommand(const CORXToolbarButton* pButton)
{
    // Bars for which ServesOneValue() is true release mouse capture before the choice is handled.
    if (ServesOneValue())
        ReleaseCapture();
    CORXPopupMenu* pPopup = DYNAMIC_DOWNCAST(CORXPopupMenu, GetParent());

    COLORREF color = kNoColor;
    const CColorButton* pColorButton = DYNAMIC_DOWNCAST(CColorButton, (CObject*)pButton);
    if (pColorButton != NULL)
    {
        // Labels choose nothing and report the command as not sent.
        if (pColorButton->m_bIsLabel)
            return FALSE;
        if (pColorButton->m_bIsOther)
        {
            // While the dialog runs the bar is marked in-command, so PreTranslateMessage applies
            // no closing rules; the pop-up is hidden and the button repainted first.
            SetInCommand(TRUE);
            if (pPopup != NULL)
                pPopup->ShowWindow(SW_HIDE);
            InvalidateRect(pButton->Rect());
            UpdateWindow();
            HWND hWndSelf = m_hWnd;
            COLORREF colorNew = kNoColor;
            // The dialog starts from the selected colour, or from the automatic colour when
            // nothing is selected.
            BOOL bOK =
                OpenColorDialog(m_ColorSelected == kNoColor ? m_ColorAutomatic : m_ColorSelected, colorNew);
            // The dialog's modal loop may have closed the pop-up and this bar with it.
            if (!::IsWindow(hWndSelf))
                return TRUE;
            SetInCommand(FALSE);
            if (!bOK)
            {
                // A cancelled dialog is reported to the client as a cancellation instead of a
                // colour.
                CancelChoice();
                return TRUE;
            }
            color = colorNew;
        }
        else if (pColorButton->m_bIsAutomatic)
            color = kNoColor;
        else
            color = pColorButton->m_Color;
    }
    // Items that are not colour cells reach here with kNoColor.
    ApplyColor(color);
    return TRUE;
}

void CORXColorBar::ApplyColor(COLORREF color)
{
    CORXColorBarClient* pClient = GetClient();
    // Whether to close is asked before OnColorChosen runs; for a one-value client the parent
    // window is then closed.
    const BOOL bOneValue = pClient->EditsOneValue();
    pClient->OnColorChosen(this, color);
    if (bOneValue)
        GetParent()->SendMessage(WM_CLOSE);
}

void CORXColorBar::CancelChoice()
{
    CORXColorBarClient* pClient = GetClient();
    const BOOL bOneValue = pClient->EditsOneValue();
    pClient->OnColorCancelled(this);
    if (bOneValue)
        GetParent()->SendMessage(WM_CLOSE);
}

void CORXColorBar::OnColorChosen(CORXColorBar*, COLORREF color)
{
    // The bar as its own client: it highlights the colour, passes it to CORXCommandColors::Spread
    // for its command ID, then sends the command.
    SetColor(color);
    CORXCommandColors::Spread(m_nCommandID, color, NULL, FALSE);
    // The handle is kept because the command handler may destroy this bar; focus is moved only if
    // the window still exists.
    HWND hWndSelf = m_hWnd;
    CWnd* pTarget = GetMessageTarget();
    if (pTarget != NULL)
        pTarget->SendMessage(WM_COMMAND, m_nCommandID, 0);
    if (::IsWindow(hWndSelf))
        FocusFrame();
}

void CORXColorBar::OnColorCancelled(CORXColorBar*)
{
    FocusFrame();
}

BOOL CORXColorBar::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes)
{
    return GetClient()->ChooseOtherColor(this, colorDefault, colorRes);
}

BOOL CORXColorBar::OnKey(UINT nChar)
{
    // Enter fires the highlighted cell as a click would, after the status text is reset to idle;
    // other keys go to the pop-up bar.
    if (nChar == VK_RETURN)
    {
        CORXToolbarButton* pButton = GetButton(m_iHighlighted);
        if (pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CColorButton)))
        {
            CWnd* pTarget = GetMessageTarget();
            if (pTarget != NULL)
                pTarget->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
            return OnSendCommand(pButton);
        }
    }
    return CORXPopupMenuBar::OnKey(nChar);
}

void CORXColorBar::ShowCommandMessageString(UINT /*uiCmdId*/)
{
    // The cells carry no commands of their own: every cell shows the bar's command.
    CWnd* pTarget = GetMessageTarget();
    // A command ID of (UINT)-1 shows the idle message instead.
    if (pTarget != NULL)
        pTarget->SendMessage(WM_SETMESSAGESTRING,
                             m_nCommandID == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : (WPARAM)m_nCommandID);
}

BOOL CORXColorBar::GetButtonToolTipText(const CORXToolbarButton* pButton, CString& strTTText) const
{
    const CColorButton* pCell = DYNAMIC_DOWNCAST(CColorButton, (CObject*)pButton);
    // Disabled cells and other items get the base text; enabled cells get the colour name or hex.
    if (pCell == NULL || (pCell->m_nStyle & kDisabledStyle))
        return CORXPopupMenuBar::GetButtonToolTipText(pButton, strTTText);
    strTTText = pCell->GetTipText();
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Command state, closing rules and painting

void CORXColorBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // IDs 0 and (UINT)-1 skip the query, but the base update still runs.
    if (m_nCommandID != 0 && m_nCommandID != (UINT)-1 && pTarget != NULL)
    {
        // The update handler is asked through a recording CCmdUI, so its answer is captured
        // without touching the cells.
        CColorCmdUI state;
        state.m_pOther = this;
        state.m_nIndexMax = 1;
        state.m_nID = m_nCommandID;
        BOOL bEnabled = FALSE;
        // An update handler decides the state; without one, and when handlerless commands are to
        // be disabled, the bar is enabled exactly when a command handler exists.
        if (pTarget->OnCmdMsg(m_nCommandID, CN_UPDATE_COMMAND_UI, &state, NULL))
            bEnabled = state.m_bEnabled;
        else if (bDisableIfNoHndler && !state.m_bEnableCalled)
        {
            AFX_CMDHANDLERINFO info;
            bEnabled = pTarget->OnCmdMsg(m_nCommandID, CN_COMMAND, NULL, &info);
        }
        // Cell styles change and the bar repaints only when the state flips.
        if (bEnabled != m_bIsEnabled)
        {
            m_bIsEnabled = bEnabled;
            for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
            {
                CColorButton* pButton = DYNAMIC_DOWNCAST(CColorButton, m_Buttons.GetNext(pos));
                if (pButton == NULL)
                    continue;
                if (bEnabled)
                    pButton->m_nStyle &= ~kDisabledStyle;
                else
                    pButton->m_nStyle |= kDisabledStyle;
            }
            Invalidate();
            UpdateWindow();
        }
    }
    CORXPopupMenuBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

BOOL CORXColorBar::PreTranslateMessage(MSG* pMsg)
{
    // Closing rules apply only to one-value bars and not while a command such as the colour dialog
    // runs: a context menu, a system key, Escape, or any press outside the client area closes the
    // parent.
    if (ServesOneValue() && !IsInCommand())
    {
        BOOL bClose = FALSE;
        switch (pMsg->message)
        {
        case WM_CONTEXTMENU:
        case WM_SYSKEYDOWN:
            bClose = TRUE;
            break;
        case WM_KEYDOWN:
            bClose = pMsg->wParam == VK_ESCAPE;
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            // The point arrives in the coordinates of the window the message was sent to and is
            // mapped into the bar's before the test.
            CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
            ::MapWindowPoints(pMsg->hwnd, m_hWnd, &pt, 1);
            CRect rectClient;
            GetClientRect(rectClient);
            bClose = !rectClient.PtInRect(pt);
            break;
        }
        }
        if (bClose)
        {
            GetParent()->SendMessage(WM_CLOSE);
            // A message that closes the bar is not passed on.
            return TRUE;
        }
    }
    return CORXPopupMenuBar::PreTranslateMessage(pMsg);
}

CPalette* CORXColorBar::SelectPalette(CDC* pDC)
{
    // Palettes matter only at 8 bits per pixel; at other depths any cached palette is freed and
    // nothing is selected.
    if (globalData.m_nBitsPerPixel != 8)
    {
        if (m_Palette.GetSafeHandle() != NULL)
            m_Palette.DeleteObject();
        return NULL;
    }
    // A palette from the client wins; otherwise the bar builds one from its own colours once and
    // reuses it.
    CPalette* pPalette = GetClient()->GetColorPalette();
    if (pPalette == NULL || pPalette->GetSafeHandle() == NULL)
    {
        if (m_Palette.GetSafeHandle() == NULL)
            CreatePalette(m_colors, m_Palette);
        pPalette = &m_Palette;
    }
    if (pPalette->GetSafeHandle() == NULL)
        return NULL;
    // The previous palette is returned for the caller to select back.
    CPalette* pOld = pDC->SelectPalette(pPalette, FALSE);
    pDC->RealizePalette();
    return pOld;
}

BOOL CORXColorBar::CreatePalette(const CArray<COLORREF, COLORREF>& arColors, CPalette& palette)
{
    if (palette.GetSafeHandle() != NULL)
        palette.DeleteObject();
    // At most kMaxPaletteColors entries are used, so 130 colours give a 100-entry palette; room
    // for one entry is kept even for an empty list.
    int nCount = std::min((int)arColors.GetSize(), kMaxPaletteColors);
    CByteArray buffer;
    buffer.SetSize(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * std::max(nCount, 1));
    LOGPALETTE* pLogPalette = (LOGPALETTE*)buffer.GetData();
    // 0x300 is the LOGPALETTE version Windows expects.
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = (WORD)nCount;
    for (int i = 0; i < nCount; i++)
    {
        pLogPalette->palPalEntry[i].peRed = GetRValue(arColors[i]);
        pLogPalette->palPalEntry[i].peGreen = GetGValue(arColors[i]);
        pLogPalette->palPalEntry[i].peBlue = GetBValue(arColors[i]);
        pLogPalette->palPalEntry[i].peFlags = 0;
    }
    return palette.CreatePalette(pLogPalette);
}

void CORXColorBar::DoPaint(CDC* pDC)
{
    // The palette is selected around the base painting so every cell is drawn with it, and the old
    // one is restored afterwards.
    CPalette* pOld = SelectPalette(pDC);
    CORXPopupMenuBar::DoPaint(pDC);
    if (pOld != NULL)
        pDC->SelectPalette(pOld, FALSE);
}

/////////////////////////////////////////////////////////////////////////////
// Storing

namespace
{
// The bar's whole stored record as read, before the bar takes it.
class CColorBarRecord : public CORXToolBarRecord
{
public:
    // The fields hold the stored values in the order Serialize writes them.
    int m_nColumns = 0;
    int m_nRowsHorz = 0;
    int m_nColumnsVert = 0;
    DWORD m_dwAutomatic = 0;
    CString m_strAutoColor, m_strOtherColor, m_strDocColors;
    BOOL m_bIsTearOff = FALSE;
    UINT m_nCommandID = 0;
    BOOL m_bStdColorDlg = FALSE;
    CArray<COLORREF, COLORREF> m_colors;
};
} // namespace

void CORXColorBar::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
    {
        // Nothing is taken before the whole record is read and checked: a torn-off bar has no
        // resource to start afresh from, so a refused record must leave it exactly as it was.
        std::unique_ptr<CORXToolBarRecord> pRecord(ReadStateRecord(ar));
        // ReadStateRecord throws on a bad record before ApplyStateRecord runs, and the unique_ptr
        // frees the record either way.
        ApplyStateRecord(*pRecord);
        return;
    }
    // Write order must match ReadStateRecord exactly: grid counts, automatic colour, the three
    // labels, the flags and command ID, then a colour count and each colour.
    ar << m_nNumColumns << m_nNumRowsHorz << m_nNumColumnsVert << (DWORD)m_ColorAutomatic;
    ar << m_strAutoColor << m_strOtherColor << m_strDocColors;
    ar << m_bIsTearOff << m_nCommandID << m_bStdColorDlg;
    ar << (int)m_colors.GetSize();
    for (int i = 0; i < m_colors.GetSize(); i++)
        ar << (DWORD)m_colors[i];
}

CORXToolBarRecord* CORXColorBar::ReadStateRecord(CArchive& ar)
{
    // The record is held by unique_ptr so an exception while reading or checking frees it;
    // ownership passes to the caller only on success.
    std::unique_ptr<CColorBarRecord> pRecord(new CColorBarRecord);
    CColorBarRecord& r = *pRecord;
    ar >> r.m_nColumns >> r.m_nRowsHorz >> r.m_nColumnsVert >> r.m_dwAutomatic;
    ar >> r.m_strAutoColor >> r.m_strOtherColor >> r.m_strDocColors;
    ar >> r.m_bIsTearOff >> r.m_nCommandID >> r.m_bStdColorDlg;
    int nCount = 0;
    ar >> nCount;
    // The count is checked before anything is allocated for it.
    if (!IsStoredGrid(r.m_nColumns) || !IsStoredGrid(r.m_nRowsHorz) || !IsStoredGrid(r.m_nColumnsVert) ||
        !IsStoredFlag(r.m_bIsTearOff) || !IsStoredFlag(r.m_bStdColorDlg) || nCount < 0 ||
        nCount > kMaxStoredColors)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Colours are read into the record, not the bar, so a stream that ends midway leaves the bar
    // unchanged.
    r.m_colors.SetSize(nCount);
    for (int i = 0; i < nCount; i++)
    {
        DWORD dwColor = 0;
        ar >> dwColor;
        r.m_colors[i] = dwColor;
    }
    return pRecord.release();
}

void CORXColorBar::ApplyStateRecord(CORXToolBarRecord& record)
{
    CColorBarRecord* pRecord = dynamic_cast<CColorBarRecord*>(&record);
    if (pRecord == NULL)
        return; // not a record of this bar: nothing of it fits
    // Every stored setting replaces the bar's, then the items are rebuilt and placed with the
    // current cell size, which is not stored.
    m_nNumColumns = pRecord->m_nColumns;
    m_nNumRowsHorz = pRecord->m_nRowsHorz;
    m_nNumColumnsVert = pRecord->m_nColumnsVert;
    m_ColorAutomatic = pRecord->m_dwAutomatic;
    m_strAutoColor = pRecord->m_strAutoColor;
    m_strOtherColor = pRecord->m_strOtherColor;
    m_strDocColors = pRecord->m_strDocColors;
    m_bIsTearOff = pRecord->m_bIsTearOff;
    m_nCommandID = pRecord->m_nCommandID;
    m_bStdColorDlg = pRecord->m_bStdColorDlg;
    m_colors.Copy(pRecord->m_colors);
    Rebuild();
    PlaceButtons();
}

/////////////////////////////////////////////////////////////////////////////
// Messages

int CORXColorBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CORXPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CSize sizeImage = CORXToolBar::GetMenuImageSize();
    // Cells start one pixel larger than a menu image in each direction, so 16x16 images give 17x17
    // cells.
    SetBoxSize(CSize(sizeImage.cx + 1, sizeImage.cy + 1));
    Rebuild();
    CORXColorBarClient* pClient = GetClient();
    // A client that edits one value gets the mouse captured, so clicks outside the bar still reach
    // it.
    if (pClient->EditsOneValue())
        SetCapture();
    // The client is told only after the items exist.
    pClient->OnColorBarCreated(this);
    return 0;
}

void CORXColorBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Only a tear-off bar gets the toolbar's non-client border; otherwise the whole window is
    // client area.
    if (m_bIsTearOff)
        CORXToolBar::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CORXColorBar::OnNcPaint()
{
    // Likewise only a tear-off paints a non-client frame.
    if (m_bIsTearOff)
        CORXToolBar::OnNcPaint();
}

void CORXColorBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // While IgnoresMouse() is true, moves, double clicks, presses and releases are all dropped.
    if (IgnoresMouse())
        return;
    CORXPopupMenuBar::OnMouseMove(nFlags, point);
}

void CORXColorBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (IgnoresMouse())
        return;
    CORXPopupMenuBar::OnLButtonDblClk(nFlags, point);
}

void CORXColorBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IgnoresMouse())
        return;
    // A press on a cell is swallowed so the pop-up base does not act on it.
    if (HitTest(point) >= 0)
        return; // a cell is chosen on release
    CORXPopupMenuBar::OnLButtonDown(nFlags, point);
}

void CORXColorBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (IgnoresMouse())
        return;
    int iHit = HitTest(point);
    // The cell under the release becomes the captured button, standing in for the press that
    // OnLButtonDown swallowed.
    if (iHit >= 0)
        m_iButtonCapture = iHit;
    // A bar that holds the mouse for a value editor sees the release of the click that opened it:
    // that release, outside the bar, must not close it.
    if (ServesOneValue())
        CORXToolBar::OnLButtonUp(nFlags, point);
    else
        CORXPopupMenuBar::OnLButtonUp(nFlags, point);
}

void CORXColorBar::OnDestroy()
{
    // The client hears of the close before the window goes.
    GetClient()->OnColorBarClosed(this);
    CORXPopupMenuBar::OnDestroy();
}

LRESULT CORXColorBar::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    // Other bars keep plain toolbar behaviour.
    if (!ServesOneValue())
        return CORXToolBar::OnMouseLeave(wParam, lParam);
    // While the mouse hook is installed the leave is ignored.
    if (IsMouseHookInstalled())
        return 0;
    // In menu mode a dropped-down item keeps its state when the mouse leaves.
    if (!IsCustomizeMode() && m_bMenuMode)
    {
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
            if (((CORXToolbarButton*)m_Buttons.GetNext(pos))->IsDroppedDown())
                return 0;
    }
    m_iHot = -1;
    m_bTracked = FALSE;
    // Leaving clears the highlighted cell and puts the status text back to idle.
    if (m_iHighlighted >= 0)
    {
        int iButton = m_iHighlighted;
        SetHighlightedButton(-1);
        InvalidateButton(iButton);
        UpdateWindow();
        CWnd* pTarget = GetMessageTarget();
        if (pTarget != NULL)
            pTarget->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    return 0;
}

BOOL CORXColorBar::OnQueryNewPalette()
{
    // Repaints so the cells are drawn with the palette realized for the newly active window.
    Invalidate();
    UpdateWindow();
    return CORXPopupMenuBar::OnQueryNewPalette();
}

void CORXColorBar::OnPaletteChanged(CWnd* pFocusWnd)
{
    CORXPopupMenuBar::OnPaletteChanged(pFocusWnd);
    // A change this window caused itself is not repainted, which keeps palette realization from
    // looping.
    if (pFocusWnd != NULL && pFocusWnd->GetSafeHwnd() != GetSafeHwnd())
    {
        Invalidate();
        UpdateWindow();
    }
}
