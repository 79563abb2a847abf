// CORXButton: images, drawing, the mouse state and the check-box and radio behaviour.
#include "ORXButton.h"

#include <algorithm>

#include <afxtempl.h>

#include "ORXDrawHelper.h"
#include "ORXGlobalData.h"
#include "ORXToolbarImageList.h"
#include "ORXVisualManager.h"

// Registers run-time class information, which lets UncheckGroup and NextRadio recognise sibling
// buttons of this class through DYNAMIC_DOWNCAST.
IMPLEMENT_DYNCREATE(CORXButton, CButton)

namespace
{
// Space around the content and between the image and the text.
const int kMargin = 5;
const int kImageTextGap = 5;

// Maps a bitmap's bits per pixel to the image-list colour flag. Any depth not listed, such as 1 or
// 4 bits, gets ILC_COLOR4. For example, a 24-bit bitmap gets ILC_COLOR24.
UINT ImageListDepth(int nBitsPerPixel)
{
    switch (nBitsPerPixel)
    {
    case 8:
        return ILC_COLOR8;
    case 16:
        return ILC_COLOR16;
    case 24:
        return ILC_COLOR24;
    case 32:
        return ILC_COLOR32;
    default:
        return ILC_COLOR4;
    }
}

// Having no list and having a list with no images both count as empty. A list that was created but
// never filled therefore falls back to another state's images in OnDraw.
BOOL IsEmpty(const CImageList& list)
{
    return list.GetSafeHandle() == NULL || list.GetImageCount() == 0;
}

// A control whose own style has WS_GROUP begins a group. Every following sibling belongs to that
// group until the next control with the flag.
BOOL IsGroupStart(HWND hWnd)
{
    return (::GetWindowLong(hWnd, GWL_STYLE) & WS_GROUP) != 0;
}
} // namespace

// WM_SETFONT and WM_GETFONT are handled here so the font is held in m_hFont, where SelectFont
// reads it for measuring and drawing.
BEGIN_MESSAGE_MAP(CORXButton, CButton)
ON_WM_ERASEBKGND()
ON_WM_CANCELMODE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_TIMER()
ON_WM_SETCURSOR()
ON_WM_ENABLE()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
END_MESSAGE_MAP()

CORXButton::CORXButton()
    : m_nFlatStyle(BUTTONSTYLE_3D), m_nAlignStyle(ALIGN_CENTER), m_bRightImage(FALSE), m_bTransparent(FALSE),
      m_bDrawFocus(TRUE), m_bHighlightChecked(TRUE), m_bGrayDisabled(TRUE), m_bPushed(FALSE),
      m_bClickiedInside(FALSE), m_bHover(FALSE), m_bCaptured(FALSE), m_bHighlighted(FALSE), m_bChecked(FALSE),
      m_bCheckButton(FALSE), m_bRadioButton(FALSE), m_bAutoCheck(FALSE), m_sizeImage(0, 0),
      m_bStdImage(FALSE), m_bStdImageDisabledSet(FALSE), m_nStdImageId(-1), m_nStdImageDisabledId(-1),
      m_hCursor(NULL), m_sizePushOffset(2, 2), m_clrRegular((COLORREF)-1), m_clrHover((COLORREF)-1),
      m_clrFace((COLORREF)-1), m_hFont(NULL), m_nAutoRepeatTimeDelay(0)
{
}

CORXButton::~CORXButton()
{
    // Deletes all six image lists and resets the standard-image state.
    CleanUp();
}

/////////////////////////////////////////////////////////////////////////////
// Creation

void CORXButton::PreSubclassWindow()
{
    // Must run before the base call and before any drawing. Once ReadButtonStyle has replaced the
    // type field with BS_OWNERDRAW, the original check-box or radio type can no longer be read.
    ReadButtonStyle();
    CButton::PreSubclassWindow();
}

// Records check-box, radio and auto-check behaviour from the BS_ type. A push button sets none of
// these flags.
void CORXButton::ReadButtonStyle()
{
    DWORD dwStyle = (DWORD)::GetWindowLong(m_hWnd, GWL_STYLE);
    switch (dwStyle & BS_TYPEMASK)
    {
    case BS_CHECKBOX:
        m_bCheckButton = TRUE;
        break;
    case BS_AUTOCHECKBOX:
        m_bCheckButton = TRUE;
        m_bAutoCheck = TRUE;
        break;
    case BS_RADIOBUTTON:
        m_bRadioButton = TRUE;
        break;
    case BS_AUTORADIOBUTTON:
        m_bRadioButton = TRUE;
        m_bAutoCheck = TRUE;
        break;
    }
    if (m_bCheckButton || m_bRadioButton)
    {
        // BS_CENTER is the BS_LEFT and BS_RIGHT bits together. If neither bit is set, the
        // alignment keeps the value it already had. The alignment is read only for check boxes and
        // radio buttons.
        switch (dwStyle & BS_CENTER)
        {
        case BS_LEFT:
            m_nAlignStyle = ALIGN_LEFT;
            break;
        case BS_RIGHT:
            m_nAlignStyle = ALIGN_RIGHT;
            break;
        case BS_CENTER:
            m_nAlignStyle = ALIGN_CENTER;
            break;
        }
    }
    // The whole type field goes: an owner-drawn flag laid over a radio button's bits would make
    // another button type.
    ::SetWindowLong(m_hWnd, GWL_STYLE, (LONG)((dwStyle & ~(DWORD)BS_TYPEMASK) | BS_OWNERDRAW));
}

/////////////////////////////////////////////////////////////////////////////
// Images

void CORXButton::CleanUp()
{
    // Resets the image size and the standard-image ids as well, so both SetStdImage and a new
    // bitmap start from nothing.
    m_Image.DeleteImageList();
    m_ImageHot.DeleteImageList();
    m_ImageDisabled.DeleteImageList();
    m_ImageChecked.DeleteImageList();
    m_ImageCheckedHot.DeleteImageList();
    m_ImageCheckedDisabled.DeleteImageList();
    m_bStdImage = FALSE;
    m_bStdImageDisabledSet = FALSE;
    m_nStdImageId = -1;
    m_nStdImageDisabledId = -1;
    m_sizeImage = CSize(0, 0);
}

// The list is always deleted first, so a NULL or unreadable bitmap leaves that state with no
// images. The whole bitmap becomes a single image of its own width and height.
BOOL CORXButton::AddBitmap(CImageList& list, HBITMAP hbmp, COLORREF clrMask)
{
    list.DeleteImageList();
    if (hbmp == NULL)
        return FALSE;
    BITMAP bm;
    if (::GetObject(hbmp, sizeof(bm), &bm) == 0)
        return FALSE;
    // If this Create succeeds but the copy or the add then fails, the list exists but holds no
    // images. IsEmpty treats that as empty.
    if (!list.Create(bm.bmWidth, bm.bmHeight, ILC_MASK | ImageListDepth(bm.bmBitsPixel), 0, 1))
        return FALSE;
    // Adding with a mask colour blackens that colour in the bitmap: the caller's stays as it was.
    HBITMAP hCopy = (HBITMAP)::CopyImage(hbmp, IMAGE_BITMAP, 0, 0, 0);
    if (hCopy == NULL)
        return FALSE;
    int iAdded = ImageList_AddMasked(list.GetSafeHandle(), hCopy, clrMask);
    ::DeleteObject(hCopy);
    return iAdded >= 0;
}

// Setting the normal images drops any standard image. The image size comes from the main bitmap.
// For the checked set, a missing bitmap keeps the size already there. All three lists of the
// chosen set are rebuilt, so a NULL hot or disabled bitmap clears that list.
void CORXButton::AddImages(HBITMAP hbmp, HBITMAP hbmpHot, HBITMAP hbmpDisabled, BOOL bMap3dColors,
                           BOOL bChecked)
{
    if (!bChecked)
    {
        m_bStdImage = FALSE;
        m_nStdImageId = m_nStdImageDisabledId = -1;
        m_bStdImageDisabledSet = FALSE;
    }
    BITMAP bm;
    if (hbmp != NULL && ::GetObject(hbmp, sizeof(bm), &bm) != 0)
        m_sizeImage = CSize(bm.bmWidth, bm.bmHeight);
    else if (!bChecked)
        m_sizeImage = CSize(0, 0);
    // With bMap3dColors the light grey RGB(192,192,192) becomes transparent; without it the face
    // colour does.
    COLORREF clrMask = bMap3dColors ? RGB(192, 192, 192) : globalData.clrBtnFace;
    AddBitmap(bChecked ? m_ImageChecked : m_Image, hbmp, clrMask);
    AddBitmap(bChecked ? m_ImageCheckedHot : m_ImageHot, hbmpHot, clrMask);
    AddBitmap(bChecked ? m_ImageCheckedDisabled : m_ImageDisabled, hbmpDisabled, clrMask);
    OnAfterSetImages(hbmp, bChecked);
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

// bAutoDestroy deletes the caller's bitmaps once they are in the lists. AddBitmap only ever adds
// copies, so the lists no longer depend on them.
void CORXButton::SetImage(HBITMAP hbmp, BOOL bAutoDestroy, HBITMAP hbmpHot, BOOL bMap3dColors, BOOL bChecked,
                          HBITMAP hbmpDisabled)
{
    AddImages(hbmp, hbmpHot, hbmpDisabled, bMap3dColors, bChecked);
    if (bAutoDestroy)
    {
        if (hbmp != NULL)
            ::DeleteObject(hbmp);
        if (hbmpHot != NULL)
            ::DeleteObject(hbmpHot);
        if (hbmpDisabled != NULL)
            ::DeleteObject(hbmpDisabled);
    }
}

// Converts an icon to a bitmap of the icon's size, drawn over the face colour. Returns NULL for a
// NULL icon, for a failed GetIconInfo, or when the bitmap or memory DC cannot be made. The two
// bitmaps that GetIconInfo returns are deleted here.
HBITMAP CORXButton::IconToBitmap(HICON hIcon, CSize& size) const
{
    if (hIcon == NULL)
        return NULL;
    ICONINFO info;
    if (!::GetIconInfo(hIcon, &info))
        return NULL;
    BITMAP bm = {};
    if (info.hbmColor != NULL)
        ::GetObject(info.hbmColor, sizeof(bm), &bm);
    else
    {
        ::GetObject(info.hbmMask, sizeof(bm), &bm);
        // A monochrome icon's mask holds the AND and XOR masks stacked one above the other. For
        // example, a 32×64 mask gives a 32×32 icon.
        bm.bmHeight /= 2;
    }
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != NULL)
        ::DeleteObject(info.hbmMask);
    size = CSize(bm.bmWidth, bm.bmHeight);

    // The bitmap is made compatible with the screen. The screen DC is released as soon as the
    // memory DC exists.
    HDC hScreen = ::GetDC(NULL);
    HBITMAP hbmp = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(NULL, hScreen);
    if (hbmp == NULL || hDC == NULL)
    {
        if (hbmp != NULL)
            ::DeleteObject(hbmp);
        if (hDC != NULL)
            ::DeleteDC(hDC);
        return NULL;
    }
    HGDIOBJ hOld = ::SelectObject(hDC, hbmp);
    HBRUSH hBrush = ::CreateSolidBrush(globalData.clrBtnFace);
    RECT rect = {0, 0, size.cx, size.cy};
    ::FillRect(hDC, &rect, hBrush);
    ::DeleteObject(hBrush);
    ::DrawIconEx(hDC, 0, 0, hIcon, size.cx, size.cy, 0, NULL, DI_NORMAL);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return hbmp;
}

// Each conversion writes into the same size variable. The converted bitmaps are always destroyed
// after use because they are made here. bAutoDestroy applies only to the caller's icons.
void CORXButton::SetImage(HICON hIcon, BOOL bAutoDestroy, HICON hIconHot, HICON hIconDisabled, BOOL bChecked)
{
    CSize size;
    HBITMAP hbmp = IconToBitmap(hIcon, size);
    HBITMAP hbmpHot = IconToBitmap(hIconHot, size);
    HBITMAP hbmpDisabled = IconToBitmap(hIconDisabled, size);
    // The icons were drawn on the face colour, which becomes transparent again.
    SetImage(hbmp, TRUE, hbmpHot, FALSE, bChecked, hbmpDisabled);
    if (bAutoDestroy)
    {
        if (hIcon != NULL)
            ::DestroyIcon(hIcon);
        if (hIconHot != NULL)
            ::DestroyIcon(hIconHot);
        if (hIconDisabled != NULL)
            ::DestroyIcon(hIconDisabled);
    }
}

// A zero resource id skips that state, leaving its well empty. The wells stay owned by the
// temporary lists, so FALSE is passed for auto-destroy. Only the normal well's depth decides the
// mask colour. For example, a 24-bit well gets the face colour as its mask and an 8-bit well gets
// light grey.
void CORXButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, UINT uiBmpDsblResID, BOOL bChecked)
{
    CORXToolbarImageList images, imagesHot, imagesDisabled;
    if (uiBmpResId != 0)
        images.Load(uiBmpResId);
    if (uiBmpHotResId != 0)
        imagesHot.Load(uiBmpHotResId);
    if (uiBmpDsblResID != 0)
        imagesDisabled.Load(uiBmpDsblResID);
    // Loading maps the grey of wells between 8 and 32 bits to the face colour.
    int nBits = images.GetBitsPerPixel();
    BOOL bGreyStays = nBits <= 8 || nBits >= 32;
    SetImage(images.GetImageWell(), FALSE, imagesHot.GetImageWell(), bGreyStays, bChecked,
             imagesDisabled.GetImageWell());
}

// A negative id means there is no image, or no disabled variant. A standard image always has a
// fixed 9×9 size. CleanUp first removes any bitmap images.
void CORXButton::SetStdImage(int nNormalId, int nDisabledId)
{
    CleanUp();
    m_bStdImage = nNormalId >= 0;
    m_nStdImageId = nNormalId;
    m_bStdImageDisabledSet = nDisabledId >= 0;
    m_nStdImageDisabledId = nDisabledId;
    if (m_bStdImage)
        m_sizeImage = CSize(9, 9);
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

/////////////////////////////////////////////////////////////////////////////
// Size, tool tip, cursor and colours

CSize CORXButton::GetTextSize(CDC* pDC, const CString& strText)
{
    if (strText.IsEmpty())
        return CSize(0, 0);
    // The very wide rectangle keeps DT_CALCRECT from wrapping, and DT_SINGLELINE keeps the text on
    // one line. The height comes from the selected font.
    CRect rect(0, 0, 32767, 0);
    pDC->DrawText(strText, rect, DT_SINGLELINE | DT_CALCRECT);
    return rect.Size();
}

// Without a window the text counts as empty, so only the image and the margins are measured.
// Example: image 16×16 and text 40×13 give cx = 16+40+10+10 = 76 and cy = max(16,13)+10 = 26.
// bCalcOnly returns the size without resizing the window.
CSize CORXButton::SizeToContent(BOOL bCalcOnly)
{
    CString strText;
    CSize sizeText(0, 0);
    if (GetSafeHwnd() != NULL)
    {
        GetWindowText(strText);
        CClientDC dc(this);
        CFont* pOldFont = SelectFont(&dc);
        sizeText = GetTextSize(&dc, strText);
        if (pOldFont != NULL)
            dc.SelectObject(pOldFont);
    }
    CSize size(m_sizeImage.cx + sizeText.cx + 2 * kMargin,
               std::max(m_sizeImage.cy, sizeText.cy) + 2 * kMargin);
    if (!strText.IsEmpty())
        size.cx += 2 * kMargin;
    if (!bCalcOnly && GetSafeHwnd() != NULL)
        SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

// A NULL text only deactivates an existing tip. The tip control is created on first use, with tool
// id 1 covering the client rectangle as it is at that moment. Later calls only change the text.
void CORXButton::SetTooltip(LPCTSTR lpszToolTipText)
{
    if (GetSafeHwnd() == NULL)
        return;
    if (lpszToolTipText == NULL)
    {
        if (m_wndToolTip.GetSafeHwnd() != NULL)
            m_wndToolTip.Activate(FALSE);
        return;
    }
    if (m_wndToolTip.GetSafeHwnd() == NULL)
    {
        if (!m_wndToolTip.Create(this))
            return;
        CRect rect;
        GetClientRect(rect);
        m_wndToolTip.AddTool(this, lpszToolTipText, rect, 1);
        if (globalData.m_nMaxToolTipWidth != -1)
            m_wndToolTip.SetMaxTipWidth(globalData.m_nMaxToolTipWidth);
    }
    m_wndToolTip.UpdateTipText(lpszToolTipText, this, 1);
    m_wndToolTip.Activate(TRUE);
}

void CORXButton::SetMouseCursorHand()
{
    // The hand cursor is loaded once into globalData and then shared.
    if (globalData.m_hcurHand == NULL)
        globalData.m_hcurHand = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kHandCursorId));
    SetMouseCursor(globalData.m_hcurHand);
}

void CORXButton::SetFaceColor(COLORREF crFace, BOOL bRedraw)
{
    // (COLORREF)-1 means there is no face colour of its own: the background then uses the
    // button-face brush, and the focus frame uses the system face colour.
    m_clrFace = crFace;
    if (bRedraw && GetSafeHwnd() != NULL)
        Invalidate();
}

CFont* CORXButton::SelectFont(CDC* pDC)
{
    // Returns the previously selected font so each caller can restore it. With no font set,
    // DEFAULT_GUI_FONT is used.
    HFONT hFont = m_hFont != NULL ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    return pDC->SelectObject(CFont::FromHandle(hFont));
}

/////////////////////////////////////////////////////////////////////////////
// Drawing

void CORXButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // The order matters. The border steps shrink the rectangle and, when pressed, shift it, and
    // the content is laid out in what remains. SaveDC and RestoreDC undo every selection and
    // colour change made while drawing.
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    int nSaved = pDC->SaveDC();
    CRect rect = lpDIS->rcItem;
    OnFillBackground(pDC, rect);
    OnDrawBorder(pDC, rect, lpDIS->itemState);
    OnDraw(pDC, rect, lpDIS->itemState);
    if ((lpDIS->itemState & ODS_FOCUS) && m_bDrawFocus)
        OnDrawFocusRect(pDC, rect);
    pDC->RestoreDC(nSaved);
}

void CORXButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    // Transparency wins over a face colour. A checked button is highlighted except while it is
    // held down under the mouse.
    if (m_bTransparent)
        globalData.DrawParentBackground(this, pDC, (LPRECT)&rectClient);
    else if (m_clrFace != (COLORREF)-1)
        pDC->FillSolidRect(rectClient, m_clrFace);
    else
        pDC->FillRect(rectClient, &globalData.brBtnFace);
    if (m_bChecked && m_bHighlightChecked && !(m_bPushed && m_bHover))
    {
        CORXDrawHelper dm(pDC);
        dm.HighlightRect(rectClient);
    }
}

void CORXButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    // Without borders, the content is still inset by the 2 pixels a frame would take, so the
    // layout matches a framed button.
    if (m_nFlatStyle == BUTTONSTYLE_NOBORDERS)
    {
        rectClient.DeflateRect(2, 2);
        return;
    }
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    // If the themed look declines to draw the push button, the classic frames are drawn instead.
    if (pLook != NULL && pLook->IsThemedLook())
    {
        COLORREF clrText = (COLORREF)-1;
        if (pLook->OnDrawPushButton(pDC, rectClient, this, clrText))
        {
            rectClient.DeflateRect(2, 2);
            return;
        }
    }
    DrawBorder(pDC, rectClient, uiState);
}

void CORXButton::DrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    // Draws up to two 1-pixel frames, inset one after the other. For a 3D button at 0,0,80,24 the
    // content ends at 2,2,78,22 when up. When pressed it ends at 4,4,80,24 after the default (2,2)
    // push offset. A semi-flat button that is not highlighted gets no frame but the same 2-pixel
    // inset. A checked button always draws as pressed.
    BOOL bPushed = (m_bPushed && m_bHover) || (uiState & ODS_SELECTED) != 0 || m_bChecked;
    // Each frame drawn takes one pixel from the rectangle.
    auto Frame = [&](COLORREF clrTopLeft, COLORREF clrBottomRight) {
        pDC->Draw3dRect(rectClient, clrTopLeft, clrBottomRight);
        rectClient.DeflateRect(1, 1);
    };
    if (!bPushed)
    {
        if (m_nFlatStyle == BUTTONSTYLE_SEMIFLAT && !m_bHighlighted)
        {
            rectClient.DeflateRect(2, 2);
            return;
        }
        Frame(globalData.clrBtnHilite, globalData.clrBtnDkShadow);
        if (m_nFlatStyle == BUTTONSTYLE_3D || (m_nFlatStyle == BUTTONSTYLE_FLAT && m_bHighlighted))
            Frame(globalData.clrBtnLight, globalData.clrBtnShadow);
        return;
    }
    Frame(globalData.clrBtnDkShadow, globalData.clrBtnHilite);
    if (m_nFlatStyle != BUTTONSTYLE_SEMIFLAT)
        Frame(globalData.clrBtnShadow, globalData.clrBtnLight);
    rectClient.OffsetRect(m_sizePushOffset);
}

void CORXButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient)
{
    // A face-coloured 1-pixel frame is painted over the content edge, then the focus rectangle is
    // drawn 2 pixels inside it.
    COLORREF clrFace = m_clrFace != (COLORREF)-1 ? m_clrFace : globalData.clrBtnFace;
    CRect rect = rectClient;
    pDC->Draw3dRect(rect, clrFace, clrFace);
    rect.DeflateRect(2, 2);
    pDC->DrawFocusRect(rect);
}

void CORXButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    // The button counts as disabled if either the draw state or the window says so.
    BOOL bDisabled = (uiState & ODS_DISABLED) != 0 || (GetSafeHwnd() != NULL && !IsWindowEnabled());

    CImageList* pImages = &m_Image;
    // The checked images are used only if their normal list has images. In both sets, hot wins
    // over disabled. Disabled images are used only when m_bGrayDisabled is set.
    if (m_bChecked && !IsEmpty(m_ImageChecked))
    {
        pImages = &m_ImageChecked;
        if (m_bHighlighted && !IsEmpty(m_ImageCheckedHot))
            pImages = &m_ImageCheckedHot;
        else if (bDisabled && m_bGrayDisabled && !IsEmpty(m_ImageCheckedDisabled))
            pImages = &m_ImageCheckedDisabled;
    }
    else if (m_bHighlighted && !IsEmpty(m_ImageHot))
        pImages = &m_ImageHot;
    else if (bDisabled && m_bGrayDisabled && !IsEmpty(m_ImageDisabled))
        pImages = &m_ImageDisabled;
    // A standard image counts as an image even though every list is empty.
    BOOL bImage = m_bStdImage || !IsEmpty(*pImages);
    CSize sizeImage = bImage ? m_sizeImage : CSize(0, 0);

    CString strText;
    if (GetSafeHwnd() != NULL)
        GetWindowText(strText);
    CFont* pOldFont = SelectFont(pDC);
    CSize sizeText = GetTextSize(pDC, strText);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);

    // The content: the image, then the text (or the other way round), placed by the alignment.
    int cxContent = sizeImage.cx + sizeText.cx + (sizeImage.cx > 0 && sizeText.cx > 0 ? kImageTextGap : 0);
    // Example: a centred face 70 wide with a 16-pixel image and 30-pixel text gives cxContent =
    // 16+30+5 = 51. The content starts at left+9, and the text at left+30.
    int x;
    switch (m_nAlignStyle)
    {
    case ALIGN_LEFT:
        x = rect.left + kMargin;
        break;
    case ALIGN_RIGHT:
        x = rect.right - kMargin - cxContent;
        break;
    default:
        x = rect.left + (rect.Width() - cxContent) / 2;
        break;
    }
    int xImage = x;
    int xText = sizeImage.cx > 0 ? x + sizeImage.cx + kImageTextGap : x;
    // Text and image swap places only when both are present.
    if (m_bRightImage && sizeImage.cx > 0 && sizeText.cx > 0)
    {
        xText = x;
        xImage = x + sizeText.cx + kImageTextGap;
    }

    if (bImage)
    {
        CPoint ptImage(xImage, rect.top + (rect.Height() - sizeImage.cy) / 2);
        if (m_bStdImage)
        {
            int nId = m_nStdImageId;
            if (bDisabled && m_bStdImageDisabledSet)
                nId = m_nStdImageDisabledId;
            CORXMenuImages::Draw(pDC, (CORXMenuImages::IMAGES_IDS)nId, ptImage, sizeImage);
        }
        else
            pImages->Draw(pDC, 0, ptImage, ILD_NORMAL);
    }

    if (!strText.IsEmpty())
    {
        // The text rectangle is cut off at the face's right edge.
        CRect rectText(xText, rect.top, std::min((LONG)(xText + sizeText.cx), rect.right), rect.bottom);
        if (sizeImage.cx == 0)
        {
            // A text alone takes the whole face and is clipped at its edges.
            rectText = rect;
            rectText.DeflateRect(kMargin, 0);
        }
        UINT uiFlags = DT_SINGLELINE | DT_VCENTER;
        // When there is an image, xText already reflects the alignment, so the text is always
        // left-aligned from there.
        if (sizeImage.cx > 0 || m_nAlignStyle == ALIGN_LEFT)
            uiFlags |= DT_LEFT;
        else if (m_nAlignStyle == ALIGN_RIGHT)
            uiFlags |= DT_RIGHT;
        else
            uiFlags |= DT_CENTER;

        // Disabled grey wins over the hover colour, which wins over the regular colour.
        COLORREF clrText = m_clrRegular != (COLORREF)-1 ? m_clrRegular : globalData.clrBtnText;
        if (m_bHighlighted && m_clrHover != (COLORREF)-1)
            clrText = m_clrHover;
        if (bDisabled)
            clrText = globalData.clrGrayedText;
        pDC->SetTextColor(clrText);
        pDC->SetBkMode(TRANSPARENT);
        pOldFont = SelectFont(pDC);
        OnDrawText(pDC, rectText, strText, uiFlags, uiState);
        if (pOldFont != NULL)
            pDC->SelectObject(pOldFont);
    }
}

// The copy is needed because DrawText takes a non-const rectangle. The unnamed state parameter is
// available to overrides.
void CORXButton::OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT)
{
    CRect rectText = rect;
    pDC->DrawText(strText, rectText, uiDTFlags);
}

/////////////////////////////////////////////////////////////////////////////
// Mouse state

BOOL CORXButton::IsTrackingHot() const
{
    // Hover highlighting without a held button happens only for the non-3D styles or under a
    // themed look.
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    return m_nFlatStyle != BUTTONSTYLE_3D || (pLook != NULL && pLook->IsThemedLook());
}

void CORXButton::ResetMouseState()
{
    // Capture and the checked state are left alone. ReleaseOwnCapture drops the capture
    // separately.
    m_bPushed = FALSE;
    m_bClickiedInside = FALSE;
    m_bHover = FALSE;
    m_bHighlighted = FALSE;
}

void CORXButton::ReleaseOwnCapture()
{
    // Capture is released only if this window still holds it, so a capture taken by another window
    // stays. The flag is cleared either way.
    if (m_bCaptured && GetCapture() == this)
        ::ReleaseCapture();
    m_bCaptured = FALSE;
}

void CORXButton::Redraw(BOOL bNow)
{
    if (GetSafeHwnd() == NULL)
        return;
    UINT uiFlags = RDW_INVALIDATE | RDW_ERASE;
    if (bNow)
        uiFlags |= RDW_UPDATENOW;
    RedrawWindow(NULL, NULL, uiFlags);
}

BOOL CORXButton::OnEraseBkgnd(CDC*)
{
    // Erasing is skipped because OnFillBackground paints the whole face in DrawItem.
    return TRUE;
}

void CORXButton::OnCancelMode()
{
    CButton::OnCancelMode();
    // Losing the mouse mode drops capture, the press and hover state, and the auto-repeat timer.
    ReleaseOwnCapture();
    ResetMouseState();
    KillTimer(IdAutoRepeatTimer);
    Redraw();
}

void CORXButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // The previous state is kept so the button is redrawn only when something changed.
    // Highlighting is worked out again on every move.
    BOOL bWasHighlighted = m_bHighlighted;
    BOOL bWasPushed = m_bPushed;
    BOOL bWasHover = m_bHover;
    BOOL bWasCaptured = m_bCaptured;
    m_bHighlighted = FALSE;

    BOOL bLButton = (nFlags & MK_LBUTTON) != 0;
    if (bLButton || IsTrackingHot())
    {
        CRect rectClient;
        GetClientRect(rectClient);
        if (rectClient.PtInRect(point))
        {
            m_bHighlighted = TRUE;
            m_bHover = TRUE;
            // The button shows as pushed again only if the press began on it.
            if (bLButton && m_bClickiedInside)
                m_bPushed = TRUE;
            if (!m_bCaptured)
            {
                SetCapture();
                m_bCaptured = TRUE;
            }
        }
        else
        {
            // While the button is held, leaving only lifts the button: capture and hover stay, so
            // coming back pushes it again and a release outside sends nothing. Without a held
            // button, hover and capture both end.
            if (bLButton)
                m_bPushed = FALSE;
            else
            {
                m_bHover = FALSE;
                ReleaseOwnCapture();
            }
        }
    }
    if (m_bHighlighted != bWasHighlighted || m_bPushed != bWasPushed || m_bHover != bWasHover ||
        m_bCaptured != bWasCaptured)
        Redraw();
    CButton::OnMouseMove(nFlags, point);
}

void CORXButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Capture lets the button see the release and any movement off its face.
    m_bPushed = TRUE;
    m_bClickiedInside = TRUE;
    m_bHover = TRUE;
    if (!m_bCaptured)
    {
        SetCapture();
        m_bCaptured = TRUE;
    }
    Redraw();
    // With a delay set, OnTimer keeps sending clicks for as long as the button is held.
    if (m_nAutoRepeatTimeDelay > 0)
        SetTimer(IdAutoRepeatTimer, m_nAutoRepeatTimeDelay, NULL);
    CButton::OnLButtonDown(nFlags, point);
}

void CORXButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A click counts only if the press began here and the button was still pushed under the mouse
    // at release.
    BOOL bClick = m_bPushed && m_bClickiedInside && m_bHover;
    ResetMouseState();
    if (bClick && m_bAutoCheck)
    {
        // The check state changes before the base handler runs. A BN_CLICKED handler that asks
        // BM_GETCHECK therefore sees the new state. A checked radio button stays checked.
        if (m_bCheckButton)
            m_bChecked = !m_bChecked;
        else if (m_bRadioButton && !m_bChecked)
        {
            m_bChecked = TRUE;
            UncheckGroup();
        }
    }
    HWND hWnd = m_hWnd;
    // The redraw happens at once, before the parent's handler runs.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CButton::OnLButtonUp(nFlags, point);
    // The click went to the parent, which may have destroyed the button.
    if (!::IsWindow(hWnd) || m_hWnd != hWnd)
        return;
    ReleaseOwnCapture();
    KillTimer(IdAutoRepeatTimer);
    // Any tip on show is popped and its own text is set again.
    if (m_wndToolTip.GetSafeHwnd() != NULL)
    {
        m_wndToolTip.Pop();
        CString strTip;
        m_wndToolTip.GetText(strTip, this, 1);
        m_wndToolTip.UpdateTipText(strTip, this, 1);
    }
}

void CORXButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click arrives in place of the second button-down. Treating it as a press lets the
    // following button-up count as a click.
    m_bPushed = TRUE;
    m_bClickiedInside = TRUE;
    m_bHover = TRUE;
    Redraw();
    CButton::OnLButtonDblClk(nFlags, point);
}

void CORXButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IdAutoRepeatTimer)
    {
        CButton::OnTimer(nIDEvent);
        return;
    }
    CWnd* pParent = GetParent();
    // Clicks repeat only while the button is pushed under the mouse, so moving off pauses them.
    // Other timer ids go to the base.
    if (m_bPushed && m_bHover && pParent != NULL)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

BOOL CORXButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The custom cursor applies only over the client area.
    if (m_hCursor != NULL && nHitTest == HTCLIENT)
    {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CORXButton::OnEnable(BOOL bEnable)
{
    // Disabling the button drops the mouse state, the capture and the auto-repeat timer.
    if (!bEnable)
    {
        ResetMouseState();
        ReleaseOwnCapture();
        KillTimer(IdAutoRepeatTimer);
    }
    CButton::OnEnable(bEnable);
}

void CORXButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    ReleaseOwnCapture();
    ResetMouseState();
    Redraw();
}

LRESULT CORXButton::OnSetFont(WPARAM wParam, LPARAM)
{
    // The font is stored first, then Default passes the message on to the control.
    m_hFont = (HFONT)wParam;
    Default();
    Redraw();
    return 0;
}

LRESULT CORXButton::OnGetFont(WPARAM, LPARAM)
{
    // Returns NULL until a font is set, even though drawing then uses DEFAULT_GUI_FONT.
    return (LRESULT)m_hFont;
}

/////////////////////////////////////////////////////////////////////////////
// Check boxes and radio buttons

LRESULT CORXButton::OnGetCheck(WPARAM, LPARAM)
{
    // Push buttons answer 0.
    if (m_bCheckButton || m_bRadioButton)
        return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
    return 0;
}

LRESULT CORXButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    if (!m_bCheckButton && !m_bRadioButton)
        return 0;
    // Any value other than BST_UNCHECKED, including BST_INDETERMINATE, counts as checked. Checking
    // a radio button unchecks the rest of its group. No BN_CLICKED is sent.
    m_bChecked = wParam != BST_UNCHECKED;
    if (m_bRadioButton && m_bChecked)
        UncheckGroup();
    Redraw();
    return 0;
}

// The group is walked among the siblings themselves, not with GetNextDlgGroupItem: that skips
// hidden and disabled controls, and a disabled radio button left checked would make two.
void CORXButton::UncheckGroup()
{
    // Walks back to the sibling that starts the group, or to the first sibling, then forward to
    // the next group start. Only radio buttons of this class attached through the permanent map
    // are unchecked. Other controls are not touched.
    HWND hStart = m_hWnd;
    while (!IsGroupStart(hStart))
    {
        HWND hPrev = ::GetWindow(hStart, GW_HWNDPREV);
        if (hPrev == NULL)
            break;
        hStart = hPrev;
    }
    for (HWND h = hStart; h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        if (h != hStart && IsGroupStart(h))
            break;
        if (h == m_hWnd)
            continue;
        CORXButton* pButton = DYNAMIC_DOWNCAST(CORXButton, CWnd::FromHandlePermanent(h));
        if (pButton != NULL && pButton->m_bRadioButton && pButton->m_bChecked)
        {
            pButton->m_bChecked = FALSE;
            pButton->Redraw();
        }
    }
}

CORXButton* CORXButton::NextRadio(BOOL bPrevious)
{
    // The group's members in order, then the one after (or before) this button, wrapping round.
    HWND hStart = m_hWnd;
    while (!IsGroupStart(hStart))
    {
        HWND hPrev = ::GetWindow(hStart, GW_HWNDPREV);
        if (hPrev == NULL)
            break;
        hStart = hPrev;
    }
    // This button is always included. The others are included only if their own style is visible
    // and enabled.
    CArray<CORXButton*, CORXButton*> group;
    int iThis = -1;
    for (HWND h = hStart; h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        if (h != hStart && IsGroupStart(h))
            break;
        if (h == m_hWnd)
        {
            iThis = (int)group.Add(this);
            continue;
        }
        CORXButton* pButton = DYNAMIC_DOWNCAST(CORXButton, CWnd::FromHandlePermanent(h));
        // The control's own style: the dialog itself may not be shown yet.
        DWORD dwStyle = (DWORD)::GetWindowLong(h, GWL_STYLE);
        if (pButton != NULL && pButton->m_bRadioButton && (dwStyle & WS_VISIBLE) && !(dwStyle & WS_DISABLED))
            group.Add(pButton);
    }
    int nCount = (int)group.GetSize();
    if (iThis < 0 || nCount < 2)
        return NULL;
    // Example: with three members and this button first, the previous one is (0+3-1)%3 = 2, the
    // last member. With fewer than two members the result is NULL.
    int iNext = bPrevious ? (iThis + nCount - 1) % nCount : (iThis + 1) % nCount;
    return group[iNext];
}

BOOL CORXButton::PreTranslateMessage(MSG* pMsg)
{
    // Mouse messages are relayed so the tip can show and hide.
    if (m_wndToolTip.GetSafeHwnd() != NULL && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        m_wndToolTip.RelayEvent(pMsg);

    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && m_bRadioButton)
    {
        BOOL bPrevious;
        switch (pMsg->wParam)
        {
        case VK_UP:
        case VK_LEFT:
            bPrevious = TRUE;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            bPrevious = FALSE;
            break;
        default:
            return CButton::PreTranslateMessage(pMsg);
        }
        // The next button is checked through BM_SETCHECK, which unchecks this one. It then takes
        // the focus and the parent is told of the click. The arrow key is consumed even when there
        // is no next button.
        CORXButton* pNext = NextRadio(bPrevious);
        if (pNext != NULL)
        {
            pNext->SendMessage(BM_SETCHECK, BST_CHECKED);
            pNext->SetFocus();
            CWnd* pParent = pNext->GetParent();
            if (pParent != NULL)
                pParent->SendMessage(WM_COMMAND, MAKEWPARAM(pNext->GetDlgCtrlID(), BN_CLICKED),
                                     (LPARAM)pNext->m_hWnd);
        }
        return TRUE;
    }
    return CButton::PreTranslateMessage(pMsg);
}
