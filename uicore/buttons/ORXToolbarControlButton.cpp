// CORXToolbarControlButton: the hot and focused face of a button that hosts a control.
#include "ORXToolbarControlButton.h"

#include "ORXGlobalData.h"
#include "ORXToolBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CORXToolbarControlButton, CORXToolbarButton)

CORXToolbarControlButton::CORXToolbarControlButton(DWORD dwStyle, int iWidth)
    : m_dwStyle(dwStyle), m_iWidth(iWidth), m_bIsHotEdit(FALSE)
{
}

CORXToolbarControlButton::CORXToolbarControlButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CORXToolbarButton(uiID, iImage), m_dwStyle(dwStyle), m_iWidth(iWidth), m_bIsHotEdit(FALSE)
{
}

CWnd* CORXToolbarControlButton::GetBar() const
{
    CWnd* pControl = GetControl();
    // The bar is the hosted control's parent window, so a button whose control has no window yet
    // has no bar.
    return pControl->GetSafeHwnd() != NULL ? pControl->GetParent() : NULL;
}

void CORXToolbarControlButton::RedrawFace()
{
    CORXToolBar* pBar = DYNAMIC_DOWNCAST(CORXToolBar, GetBar());
    if (pBar == NULL)
        return;
    // A negative index means the bar does not list this button, so nothing is invalidated.
    int iIndex = pBar->ButtonToIndex(this);
    if (iIndex >= 0)
        pBar->InvalidateButton(iIndex);
}

void CORXToolbarControlButton::DrawTextBelow(CDC* pDC, const CRect& rect, int yControlBottom, BOOL bDisabled)
{
    CRect rectText = rect;
    // The label starts just below the control rather than at the button's top, so the control and
    // the label don't overlap.
    rectText.top = yControlBottom + globalData.m_nTextBelowSpacing;
    COLORREF clrOld = pDC->SetTextColor(::GetSysColor(bDisabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    ::DrawTextA(pDC->GetSafeHdc(), m_strText, -1, &rectText, DT_WORDBREAK | DT_CENTER);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

CRect CORXToolbarControlButton::DrawCustomizeField(CDC* pDC, const CRect& rect)
{
    CRect rectField = rect;
    rectField.DeflateRect(2, 2);
    // The field is right-aligned and takes at most 60 pixels or a third of the row. For a
    // 300-pixel row, the deflated span is 2..298 and the field covers 238..298.
    rectField.left = std::max(rectField.left, rectField.right - std::min(60, rect.Width() / 3));
    pDC->FillRect(&rectField, &globalData.brWindow);
    pDC->DrawEdge(&rectField, EDGE_SUNKEN, BF_RECT);
    return rectField;
}

void CORXToolbarControlButton::OnFieldFocus(BOOL bSet)
{
    // Losing focus ends the hot state. Only flat buttons are redrawn, because the face changes
    // only when flat.
    if (!bSet)
        m_bIsHotEdit = FALSE;
    if (IsFlat())
        RedrawFace();
}

void CORXToolbarControlButton::OnFieldMouseMove(CWnd* pField)
{
    // The flag means TrackMouseEvent is requested only once per hover. Its TME_LEAVE produces the
    // WM_MOUSELEAVE that the hosted control passes on to OnFieldMouseLeave.
    if (m_bIsHotEdit)
        return;
    m_bIsHotEdit = TRUE;
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, pField->GetSafeHwnd(), 0};
    ::TrackMouseEvent(&tme);
    if (IsFlat())
        RedrawFace();
}

void CORXToolbarControlButton::OnFieldMouseLeave()
{
    // A field that has the focus stays hot after the mouse leaves it.
    if (HasFocus())
        return;
    m_bIsHotEdit = FALSE;
    if (IsFlat())
        RedrawFace();
}

void CORXToolbarControlButton::FocusOwnerFrame(CWnd* pField)
{
    CWnd* pFrame = pField != NULL && pField->GetSafeHwnd() != NULL ? pField->GetTopLevelFrame() : NULL;
    // When the field has no frame above it, the application's main window takes the focus.
    if (pFrame == NULL)
        pFrame = AfxGetMainWnd();
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->SetFocus();
}

void CORXToolbarControlButton::FocusNextTabItem(CWnd* pField)
{
    CWnd* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pField == NULL)
        return;
    HWND hwndNext = ::GetNextDlgTabItem(pBar->GetSafeHwnd(), pField->GetSafeHwnd(), FALSE);
    // When the field is the bar's only tab stop, the search returns the field again and the focus
    // stays where it is.
    if (hwndNext != NULL && hwndNext != pField->GetSafeHwnd())
        ::SetFocus(hwndNext);
}
