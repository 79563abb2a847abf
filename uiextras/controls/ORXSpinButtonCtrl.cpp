// CORXSpinButtonCtrl and CORXHeaderCtrl: their states, hot tracking and painting.
#include "ORXSpinButtonCtrl.h"

#include "ORXGlobalData.h"
#include "ORXToolBar.h"
#include "ORXVisualManager.h"

namespace
{
// Fills a TRACKMOUSEEVENT that asks for a WM_MOUSELEAVE notice for pWnd's window and hands it to
// ORXTrackMouse. Both controls call it only while their m_bTracked flag is clear, and their
// OnMouseLeave handlers clear that flag again, so the next move re-arms tracking.
void RequestMouseLeave(CWnd* pWnd)
{
    TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT)};
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = pWnd->GetSafeHwnd();
    tme.dwHoverTime = HOVER_DEFAULT;
    ORXTrackMouse(&tme);
}
} // namespace

IMPLEMENT_DYNAMIC(CORXSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CORXSpinButtonCtrl, CSpinButtonCtrl)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CORXSpinButtonCtrl::CORXSpinButtonCtrl()
    : m_bIsButtonPressedUp(FALSE), m_bIsButtonPressedDown(FALSE), m_bIsButtonHighligtedUp(FALSE),
      m_bIsButtonHighligtedDown(FALSE), m_bTracked(FALSE)
{
}

CORXSpinButtonCtrl::~CORXSpinButtonCtrl() {}

// Packs the five states into bits: 1 upper pressed, 2 lower pressed, 4 upper hot, 8 lower hot, 16
// disabled. For example, the left button held over the upper half gives 1 | 4 = 5. A disabled
// control still adds its other bits to 16.
int CORXSpinButtonCtrl::GetDrawState() const
{
    int nState = 0;
    if (m_bIsButtonPressedUp)
        nState |= 1;
    if (m_bIsButtonPressedDown)
        nState |= 2;
    if (m_bIsButtonHighligtedUp)
        nState |= 4;
    if (m_bIsButtonHighligtedDown)
        nState |= 8;
    if (!IsWindowEnabled())
        nState |= 16;
    return nState;
}

// Invalidates, erases and paints at once, so a state change shows before the handler returns
// rather than at some later WM_PAINT.
void CORXSpinButtonCtrl::Redraw()
{
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Only y is compared with the client midpoint; x is ignored. For a 40-pixel-high client the
// midpoint is 20: y = 5 is upper, while y = 20 and y = 35 are lower. A point above the control
// also counts as upper.
BOOL CORXSpinButtonCtrl::IsInUpperHalf(CPoint point) const
{
    CRect rect;
    GetClientRect(rect);
    return point.y < (rect.top + rect.bottom) / 2;
}

void CORXSpinButtonCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    // Always the upper and lower halves, as the pressed and hot states are taken.
    CORXVisualManager::GetInstance()->OnDrawSpinButtons(&dc, rect, GetDrawState(), FALSE, this);
}

// Exactly one pressed flag is set, chosen by the height of the click, before the base handler
// runs. The hot flags are left as they were.
void CORXSpinButtonCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bIsButtonPressedUp = IsInUpperHalf(point);
    m_bIsButtonPressedDown = !m_bIsButtonPressedUp;
    CSpinButtonCtrl::OnLButtonDown(nFlags, point);
}

// Clears all four flags, so afterwards GetDrawState returns 0, or 16 when disabled. No repaint is
// asked for here.
void CORXSpinButtonCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bIsButtonPressedUp = m_bIsButtonPressedDown = FALSE;
    m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
    CSpinButtonCtrl::OnLButtonUp(nFlags, point);
}

// Runs the base first, then drops every pressed and hot flag, the same reset as a button release.
void CORXSpinButtonCtrl::OnCancelMode()
{
    CSpinButtonCtrl::OnCancelMode();
    m_bIsButtonPressedUp = m_bIsButtonPressedDown = FALSE;
    m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
}

void CORXSpinButtonCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // The halves go by the height alone: a held button that has carried the pointer off the
    // control (the control has the capture) keeps the half it holds pressed.
    const BOOL bOldUp = m_bIsButtonHighligtedUp;
    const BOOL bOldDown = m_bIsButtonHighligtedDown;
    // The hot half follows the pointer's height even when the pointer is off the control sideways.
    m_bIsButtonHighligtedUp = IsInUpperHalf(point);
    m_bIsButtonHighligtedDown = !m_bIsButtonHighligtedUp;
    // Only while the left button is held does the pressed half follow the hot half. Without the
    // button, the pressed flags keep whatever the last press or release left.
    if (nFlags & MK_LBUTTON)
    {
        m_bIsButtonPressedUp = m_bIsButtonHighligtedUp;
        m_bIsButtonPressedDown = m_bIsButtonHighligtedDown;
    }
    CSpinButtonCtrl::OnMouseMove(nFlags, point);
    // Repaints only when the hot half changes, not on every move within one half.
    if (bOldUp != m_bIsButtonHighligtedUp || bOldDown != m_bIsButtonHighligtedDown)
        Redraw();
    if (!m_bTracked)
    {
        m_bTracked = TRUE;
        RequestMouseLeave(this);
    }
}

// Drops the hot halves but keeps a pressed half, so a held button still draws pressed after the
// pointer leaves. Nothing is repainted when no flag was set.
LRESULT CORXSpinButtonCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    if (m_bIsButtonPressedUp || m_bIsButtonPressedDown || m_bIsButtonHighligtedUp ||
        m_bIsButtonHighligtedDown)
    {
        m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
        Redraw();
    }
    return 0;
}

IMPLEMENT_DYNAMIC(CORXHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CORXHeaderCtrl, CHeaderCtrl)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_CANCELMODE()
ON_WM_CREATE()
END_MESSAGE_MAP()

CORXHeaderCtrl::CORXHeaderCtrl()
    : m_bIsMousePressed(FALSE), m_nHighlightedItem(-1), m_bTracked(FALSE), m_bIsDlgControl(FALSE)
{
}

CORXHeaderCtrl::~CORXHeaderCtrl() {}

void CORXHeaderCtrl::Redraw()
{
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Walks the whole parent chain once, at creation, and marks the header as a dialog control if any
// ancestor is a CDialog. That choice then picks COLOR_BTNFACE instead of globalData.clrBarFace for
// every fill.
int CORXHeaderCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CHeaderCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    for (CWnd* pParent = GetParent(); pParent != NULL; pParent = pParent->GetParent())
    {
        if (pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
        {
            m_bIsDlgControl = TRUE;
            break;
        }
    }
    return 0;
}

void CORXHeaderCtrl::OnFillBackground(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, m_bIsDlgControl ? ::GetSysColor(COLOR_BTNFACE) : globalData.clrBarFace);
}

// nItem -1 draws the area after the last item: the face and frame, but no text. A pressed item
// gets a flat shadow frame; any other gets a raised one, highlight on the top left and shadow on
// the bottom right.
void CORXHeaderCtrl::OnDrawItem(CDC* pDC, int nItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted)
{
    COLORREF clrFace = m_bIsDlgControl ? ::GetSysColor(COLOR_BTNFACE) : globalData.clrBarFace;
    pDC->FillSolidRect(rect, clrFace);
    if (bIsPressed)
        pDC->Draw3dRect(rect, globalData.clrBtnShadow, globalData.clrBtnShadow);
    else
        pDC->Draw3dRect(rect, globalData.clrBtnHilite, globalData.clrBtnShadow);
    if (bIsHighlighted && !bIsPressed)
    {
        // The hot mark is a strip at the bottom. For rect (80,0,200,20), the top moves to 17 and
        // the deflate gives (81,17,199,19), a 2-pixel bar inset from the frame.
        CRect rectHot = rect;
        rectHot.top = rectHot.bottom - 3;
        rectHot.DeflateRect(1, 0, 1, 1);
        pDC->FillSolidRect(rectHot, globalData.clrHilite);
    }
    if (nItem < 0)
        return;
    TCHAR szText[256] = {0};
    HDITEM item = {0};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = szText;
    // One character short of the 256-element buffer, so the text stays terminated. If GetItem
    // fails, the item keeps its face and frame but gets no text.
    item.cchTextMax = 255;
    if (!GetItem(nItem, &item))
        return;
    CRect rectText = rect;
    // Text is inset 6 pixels on each side, and a pressed item shifts its text one pixel right and
    // down. Left alignment is the default; only centred or right-justified formats change it, and
    // the ellipsis trims long titles.
    rectText.DeflateRect(6, 0);
    if (bIsPressed)
        rectText.OffsetRect(1, 1);
    UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
        uiFormat |= DT_CENTER;
    else if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
        uiFormat |= DT_RIGHT;
    pDC->DrawText(szText, -1, rectText, uiFormat);
}

// Draws into a memory bitmap when both the DC and the bitmap can be made, and straight onto the
// paint DC otherwise. The client rectangle starts at 0,0, so the memory DC's coordinates match the
// window's.
void CORXHeaderCtrl::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(rectClient);

    CDC dcMem;
    CBitmap bmpMem;
    CBitmap* pOldBitmap = NULL;
    CDC* pDC = &dcPaint;
    if (dcMem.CreateCompatibleDC(&dcPaint) &&
        bmpMem.CreateCompatibleBitmap(&dcPaint, rectClient.Width(), rectClient.Height()))
    {
        pOldBitmap = dcMem.SelectObject(&bmpMem);
        pDC = &dcMem;
    }

    OnFillBackground(pDC);
    CFont* pOldFont = pDC->SelectObject(&globalData.fontRegular);
    pDC->SetTextColor(globalData.clrBtnText);
    pDC->SetBkMode(TRANSPARENT);

    // Which item is pressed is decided by hit testing the cursor's position now. Only the item
    // under the cursor draws pressed, and only while m_bIsMousePressed is set and the hit lies on
    // a header item.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    HDHITTESTINFO hit = {0};
    hit.pt = ptCursor;
    const int nHit = (int)SendMessage(HDM_HITTEST, 0, (LPARAM)&hit);

    const int nCount = GetItemCount();
    CRect rectItem;
    rectItem.SetRectEmpty();
    for (int i = 0; i < nCount; i++)
    {
        const BOOL bPressed = m_bIsMousePressed && nHit == i && (hit.flags & HHT_ONHEADER) != 0;
        GetItemRect(i, rectItem);
        CRgn rgnClip;
        rgnClip.CreateRectRgnIndirect(rectItem);
        // Each item is clipped to its own rectangle, so its drawing cannot spill onto its
        // neighbours. After the loop, rectItem still holds the last item's rectangle.
        pDC->SelectClipRgn(&rgnClip);
        OnDrawItem(pDC, i, rectItem, bPressed, m_nHighlightedItem == i);
        pDC->SelectClipRgn(NULL);
    }
    // The rest runs from the last item's right edge to one pixel past the client's right, at the
    // items' height. With no items it is the whole client. For example, items 80 and 120 wide in a
    // 300-wide header give (200,0,301,20).
    CRect rectRest = rectClient;
    if (nCount > 0)
    {
        rectRest.left = rectItem.right;
        rectRest.right = rectClient.right + 1;
        rectRest.top = rectItem.top;
        rectRest.bottom = rectItem.bottom;
    }
    OnDrawItem(pDC, -1, rectRest, FALSE, FALSE);

    // The memory bitmap is selected out before bmpMem is destroyed at scope exit, since GDI does
    // not delete a bitmap that is still selected into a DC.
    pDC->SelectObject(pOldFont);
    if (pDC == &dcMem)
    {
        dcPaint.BitBlt(rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0,
                       SRCCOPY);
        dcMem.SelectObject(pOldBitmap);
    }
}

// Erasing is skipped because OnPaint fills the whole client itself. This holds even for the
// RDW_ERASE that Redraw asks for.
BOOL CORXHeaderCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CORXHeaderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bIsMousePressed = TRUE;
    CHeaderCtrl::OnLButtonDown(nFlags, point);
}

void CORXHeaderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bIsMousePressed = FALSE;
    CHeaderCtrl::OnLButtonUp(nFlags, point);
}

// The hot item is updated, and leave tracking armed, only when no mouse button is down, so during
// a drag the previous hot item stays. A point that is not on an item, such as right of the last
// one, sets -1.
void CORXHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if ((nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0)
    {
        HDHITTESTINFO hit = {0};
        hit.pt = point;
        const int nHit = (int)SendMessage(HDM_HITTEST, 0, (LPARAM)&hit);
        const int nOld = m_nHighlightedItem;
        m_nHighlightedItem = (hit.flags & HHT_ONHEADER) != 0 ? nHit : -1;
        if (!m_bTracked)
        {
            m_bTracked = TRUE;
            RequestMouseLeave(this);
        }
        if (nOld != m_nHighlightedItem)
            Redraw();
    }
    CHeaderCtrl::OnMouseMove(nFlags, point);
}

// Clears the hot item and repaints only if one was set. Clearing m_bTracked lets the next move ask
// for a leave notice again.
LRESULT CORXHeaderCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    if (m_nHighlightedItem >= 0)
    {
        m_nHighlightedItem = -1;
        Redraw();
    }
    return 0;
}

// Same reset as a mouse leave, after the base handler.
void CORXHeaderCtrl::OnCancelMode()
{
    CHeaderCtrl::OnCancelMode();
    if (m_nHighlightedItem >= 0)
    {
        m_nHighlightedItem = -1;
        Redraw();
    }
}
