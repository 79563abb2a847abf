// Edit box button: the hosted edit control, its placement, the contents kept by the button and
// shared by the buttons of the same command, and drawing.
#include "ORXToolbarEditBoxButton.h"

#include "ORXGlobalData.h"
#include "ORXToolBar.h"
#include "ORXVisualManager.h"

#include <algorithm>

// Schema 1 is marked versionable, so Serialize handles an object stored with another schema
// instead of the archive rejecting it.
IMPLEMENT_SERIAL(CORXToolbarEditBoxButton, CORXToolbarControlButton, VERSIONABLE_SCHEMA | 1)

BOOL CORXToolbarEditBoxButton::m_bFlat = FALSE;

namespace
{
const int kDefaultWidth = 150;

// The length is read first and the buffer is made one larger for the terminator. A NULL handle or
// empty text gives an empty string.
CString GetWindowTextOf(HWND hwnd)
{
    CString str;
    int nLen = hwnd != NULL ? ::GetWindowTextLengthA(hwnd) : 0;
    if (nLen > 0)
    {
        ::GetWindowTextA(hwnd, str.GetBuffer(nLen + 1), nLen + 1);
        str.ReleaseBuffer();
    }
    return str;
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// Construction

CORXToolbarEditBoxButton::CORXToolbarEditBoxButton() : CORXToolbarControlButton(kDefaultStyle, kDefaultWidth)
{
    Initialize();
}

CORXToolbarEditBoxButton::CORXToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CORXToolbarControlButton(uiID, iImage, dwStyle, iWidth)
{
    Initialize();
}

void CORXToolbarEditBoxButton::Initialize()
{
    m_pWndEdit = NULL;
    m_bChangingText = FALSE;
    m_bHorz = TRUE;
}

CORXToolbarEditBoxButton::~CORXToolbarEditBoxButton()
{
    DestroyControl();
}

// The window is destroyed before the C++ object is deleted. The pointer is then cleared, so a
// second call does nothing.
void CORXToolbarEditBoxButton::DestroyControl()
{
    if (m_pWndEdit == NULL)
        return;
    m_pWndEdit->DestroyWindow();
    delete m_pWndEdit;
    m_pWndEdit = NULL;
}

/////////////////////////////////////////////////////////////////////////////
// The control on the bar

CEdit* CORXToolbarEditBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect)
{
    // The hosted control is given this button, so it hands its keys, focus and mouse moves back
    // here. It is created with the button's command ID as its control ID.
    CORXEditBoxCtrl* pEdit = new CORXEditBoxCtrl(*this);
    if (!pEdit->Create(m_dwStyle, rect, pWndParent, m_nID))
    {
        delete pEdit;
        return NULL;
    }
    return pEdit;
}

void CORXToolbarEditBoxButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CORXToolbarButton::OnChangeParentWnd(pWndParent);
    // A control that is already on this parent is kept, along with its text. Any other control is
    // destroyed and a new one is built on the new parent.
    if (m_pWndEdit->GetSafeHwnd() != NULL && pWndParent != NULL && m_pWndEdit->GetParent() == pWndParent)
        return;
    DestroyControl();
    if (pWndParent == NULL || pWndParent->GetSafeHwnd() == NULL)
        return;
    CRect rect = m_rect;
    rect.DeflateRect(2, 2);
    m_pWndEdit = CreateEdit(pWndParent, rect);
    if (m_pWndEdit == NULL)
        return;
    // The control starts disabled while the bars are being customised or while the button itself
    // is disabled.
    if (CORXToolBar::IsCustomizeMode() || (m_nStyle & TBBS_DISABLED))
        m_pWndEdit->EnableWindow(FALSE);
    AdjustRect();
    OnGlobalFontsChanged();
    // The kept contents are written with m_bChangingText raised, so the change notice they cause
    // is not reported as a user's edit.
    m_bChangingText = TRUE;
    m_pWndEdit->SetWindowText(m_strContents);
    m_bChangingText = FALSE;
}

void CORXToolbarEditBoxButton::AdjustRect()
{
    if (m_pWndEdit->GetSafeHwnd() == NULL || m_rect.IsRectEmpty())
        return;
    CRect rect = m_rect;
    if (IsExtraSize())
    {
        CSize sizeExtra = CORXVisualManager::GetInstance()->GetButtonExtraBorder();
        rect.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
    }
    // The edit is one text line plus 6 pixels high, capped at the rect's height. With a 30-pixel
    // rect and 16-pixel text it is 22 high and sits 4 pixels down, or at the top when a label goes
    // below it.
    int cyEdit = std::min(rect.Height(), globalData.GetTextHeight() + 6);
    if (m_bTextBelow && !m_strText.IsEmpty())
        rect.bottom = rect.top + cyEdit;
    else
        rect.top += std::max(0, (rect.Height() - cyEdit) / 2);
    // One pixel is left free on each side of the control.
    m_pWndEdit->SetWindowPos(NULL, rect.left + 1, rect.top, rect.Width() - 2, cyEdit,
                             SWP_NOZORDER | SWP_NOACTIVATE);
}

void CORXToolbarEditBoxButton::OnMove()
{
    AdjustRect();
}

void CORXToolbarEditBoxButton::OnSize(int iSize)
{
    m_iWidth = iSize;
    m_rect.right = m_rect.left + m_iWidth;
    AdjustRect();
}

SIZE CORXToolbarEditBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    m_bHorz = bHorz;
    // On a vertical bar the control is hidden and the button is sized as a plain one.
    if (!bHorz)
    {
        if (m_pWndEdit->GetSafeHwnd() != NULL)
            m_pWndEdit->ShowWindow(SW_HIDE);
        return CORXToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    if (m_pWndEdit->GetSafeHwnd() != NULL && !IsHidden() && !CORXToolBar::IsCustomizeMode())
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
    CSize size(m_iWidth, sizeDefault.cy);
    // A label below the control is measured with DT_CALCRECT at the control's width. Its height
    // plus the spacing is added to the button's height.
    if (m_bTextBelow && !m_strText.IsEmpty() && pDC != NULL)
    {
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        ::DrawTextA(pDC->GetSafeHdc(), m_strText, -1, &rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeText = CSize(rectText.Width(), rectText.Height());
        size.cy += m_sizeText.cy + globalData.m_nTextBelowSpacing;
    }
    return size;
}

void CORXToolbarEditBoxButton::OnShow(BOOL bShow)
{
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->ShowWindow(bShow && m_bHorz ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CORXToolbarEditBoxButton::SetStyle(UINT nStyle)
{
    CORXToolbarButton::SetStyle(nStyle);
    // While customising, the control is enabled only for buttons that can be stored. Otherwise the
    // disabled style decides.
    BOOL bDisable = CORXToolBar::IsCustomizeMode() ? !CanBeStored() : (nStyle & TBBS_DISABLED) != 0;
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->EnableWindow(!bDisable);
}

void CORXToolbarEditBoxButton::OnGlobalFontsChanged()
{
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->SendMessage(WM_SETFONT, (WPARAM)globalData.fontRegular.GetSafeHandle(), TRUE);
}

HBRUSH CORXToolbarEditBoxButton::OnCtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    // Window colours are used whatever nCtlColor is. The returned brush belongs to globalData.
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    return (HBRUSH)globalData.brWindow.GetSafeHandle();
}

/////////////////////////////////////////////////////////////////////////////
// Contents

BOOL CORXToolbarEditBoxButton::NotifyCommand(int iNotifyCode)
{
    if (m_pWndEdit->GetSafeHwnd() == NULL || iNotifyCode != EN_CHANGE)
        return FALSE;
    m_strContents = GetWindowTextOf(m_pWndEdit->GetSafeHwnd());
    CObList listButtons;
    // Every other edit box button with the same command gets the new text. Buttons of other kinds
    // are skipped by the downcast.
    CORXToolBar::GetCommandButtons(m_nID, listButtons);
    for (POSITION pos = listButtons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarEditBoxButton* pOther =
            DYNAMIC_DOWNCAST(CORXToolbarEditBoxButton, listButtons.GetNext(pos));
        if (pOther != NULL && pOther != this)
            pOther->SetContents(m_strContents);
    }
    // OnContentsChanged runs for every change, including text this button wrote itself.
    OnContentsChanged();
    // The change this button wrote itself is no user's edit.
    return !m_bChangingText;
}

void CORXToolbarEditBoxButton::SetContents(const CString& strContents)
{
    // Equal text returns early. A button handed back the text it just broadcast therefore leaves
    // its control alone, and the copying stops.
    if (strContents == m_strContents)
        return;
    m_strContents = strContents;
    if (m_pWndEdit->GetSafeHwnd() != NULL)
    {
        m_bChangingText = TRUE;
        m_pWndEdit->SetWindowText(m_strContents);
        m_bChangingText = FALSE;
    }
}

/////////////////////////////////////////////////////////////////////////////
// Keys and focus

BOOL CORXToolbarEditBoxButton::PreTranslateKey(MSG* pMsg, CWnd* pField)
{
    // Tab and Esc are consumed here and move the focus. Every other message goes on to the
    // control.
    if (pMsg->message != WM_KEYDOWN)
        return FALSE;
    if (pMsg->wParam == VK_TAB)
    {
        FocusNextTabItem(pField);
        return TRUE;
    }
    if (pMsg->wParam == VK_ESCAPE)
    {
        FocusOwnerFrame(pField);
        return TRUE;
    }
    return FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// Copy and serialisation

void CORXToolbarEditBoxButton::CopyFrom(const CORXToolbarButton& s)
{
    CORXToolbarButton::CopyFrom(s);
    // Style, width and contents are copied only from an edit box source. No control is touched;
    // the copied contents appear when OnChangeParentWnd next creates one.
    const CORXToolbarEditBoxButton* pSrc = DYNAMIC_DOWNCAST(CORXToolbarEditBoxButton, (CObject*)&s);
    if (pSrc == NULL)
        return;
    m_dwStyle = pSrc->m_dwStyle;
    m_iWidth = pSrc->m_iWidth;
    m_strContents = pSrc->m_strContents;
}

void CORXToolbarEditBoxButton::Serialize(CArchive& ar)
{
    CORXToolbarButton::Serialize(ar);
    if (ar.IsStoring())
    {
        // The stored text comes from the live control, and an empty string is written when there
        // is none. The order is width, style, then text.
        CString strContents =
            m_pWndEdit->GetSafeHwnd() != NULL ? GetWindowTextOf(m_pWndEdit->GetSafeHwnd()) : CString();
        ar << m_iWidth;
        ar << m_dwStyle;
        ar << strContents;
        return;
    }
    int iWidth = 0;
    DWORD dwStyle = 0;
    CString strContents;
    ar >> iWidth;
    ar >> dwStyle;
    ar >> strContents;
    m_iWidth = iWidth;
    m_dwStyle = dwStyle;
    // As in OnSize, the loaded width moves the right edge. SetContents then updates the control
    // only if the text differs.
    m_rect.right = m_rect.left + m_iWidth;
    SetContents(strContents);
}

/////////////////////////////////////////////////////////////////////////////
// Drawing

void CORXToolbarEditBoxButton::OnDraw(CDC* pDC, const CRect& rect, CORXToolbarImageList* pImages, BOOL bHorz,
                                      BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                      BOOL bGrayDisabledButtons)
{
    // Without a control, or on a vertical bar, the button is drawn as a plain one.
    if (m_pWndEdit->GetSafeHwnd() == NULL || !bHorz)
    {
        CORXToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                  bGrayDisabledButtons);
        return;
    }
    m_bHorz = bHorz;
    BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0 && !bCustomizeMode;
    // The flat border appears only while the field is hot, highlighted or focused. The control's
    // rectangle is mapped to the bar and grown by 1 pixel so the border surrounds it.
    if (m_bFlat && (m_bIsHotEdit || bHighlight || HasFocus()))
    {
        CRect rectEdit;
        m_pWndEdit->GetWindowRect(&rectEdit);
        m_pWndEdit->GetParent()->ScreenToClient(&rectEdit);
        rectEdit.InflateRect(1, 1);
        CORXVisualManager::GetInstance()->OnDrawEditBorder(pDC, rectEdit, bDisabled, TRUE, this);
    }
    if (m_bTextBelow && !m_strText.IsEmpty())
    {
        CRect rectEdit;
        m_pWndEdit->GetWindowRect(&rectEdit);
        m_pWndEdit->GetParent()->ScreenToClient(&rectEdit);
        // The label is placed under the control's actual bottom edge, as AdjustRect set it.
        DrawTextBelow(pDC, rect, rectEdit.bottom, bDisabled);
    }
}

int CORXToolbarEditBoxButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    // The row is drawn as a plain button's row with the sunken field added, and the base width is
    // returned.
    int nWidth = CORXToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    DrawCustomizeField(pDC, rect);
    return nWidth;
}
