// Combo box button: the hosted combo box, its placement on the bar, the items and selection kept by
// the button, the keys of the control, and drawing as a flat control or as a plain button.
#include "ORXToolbarComboBoxButton.h"

#include "ORXGlobalData.h"
#include "ORXToolBar.h"
#include "ORXVisualManager.h"
#include "ORXWorkspaceBase.h"

#include <algorithm>

// Hosts a Windows combo box on a toolbar for one button and keeps the button's own copy of the
// items, their data words and the selection, so the list survives while no control exists.
// OnChangeParentWnd creates the combo, plus a separate edit laid over its field for a flat
// drop-down combo, when the button gets another parent. It then either fills the new control from
// the stored lists or reads the lists back from a control that already holds items. OnMove,
// OnSize, OnCalculateSize and OnShow keep the windows on the button's rectangle, and NotifyCommand
// passes edits and selections on to the other buttons of the same command. In flat mode, set by
// the shared m_bFlat, the combo window stays hidden and OnDraw paints its border, drop button and
// text instead.
IMPLEMENT_SERIAL(CORXToolbarComboBoxButton, CORXToolbarControlButton, VERSIONABLE_SCHEMA | 1)

BOOL CORXToolbarComboBoxButton::m_bFlat = FALSE;

namespace
{
// Width used by the default constructor.
const int kDefaultWidth = 150;
// Height in pixels given to the combo window, open list included; Initialize and Serialize both
// fall back to it.
const int kDefaultDropDownHeight = 150;

// Reads a window's text into a CString; a NULL handle or a window with no text gives an empty
// string. The buffer holds nLen + 1 characters so the terminator fits, e.g. five characters need
// six.
CString GetWindowTextOf(HWND hwnd)
{
    CString str;
    if (hwnd == NULL)
        return str;
    int nLen = ::GetWindowTextLengthA(hwnd);
    if (nLen > 0)
    {
        ::GetWindowTextA(hwnd, str.GetBuffer(nLen + 1), nLen + 1);
        // ReleaseBuffer takes the length from the terminator, so a text shorter than reported
        // still ends correctly.
        str.ReleaseBuffer();
    }
    return str;
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// The controls

/////////////////////////////////////////////////////////////////////////////
// Construction

CORXToolbarComboBoxButton::CORXToolbarComboBoxButton()
    : CORXToolbarControlButton(kDefaultStyle, kDefaultWidth)
{
    Initialize();
}

// The style passed here is later used as the combo's window style in CreateCombo.
CORXToolbarComboBoxButton::CORXToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CORXToolbarControlButton(uiID, iImage, dwStyle, iWidth)
{
    Initialize();
}

// Sets the state both constructors share: no windows yet, nothing selected (-1), items serialized
// by default, horizontal layout and empty control rectangles.
void CORXToolbarComboBoxButton::Initialize()
{
    m_pWndCombo = NULL;
    m_pWndEdit = NULL;
    m_iSelIndex = -1;
    m_bSerializeContent = TRUE;
    m_bHorz = TRUE;
    m_rectCombo.SetRectEmpty();
    m_rectEdit.SetRectEmpty();
    m_nDropDownHeight = kDefaultDropDownHeight;
}

CORXToolbarComboBoxButton::~CORXToolbarComboBoxButton()
{
    DestroyControls();
}

// Destroys the edit before the combo and deletes both objects; the pointers are reset to NULL so a
// second call, and the later window checks, find no control.
void CORXToolbarComboBoxButton::DestroyControls()
{
    if (m_pWndEdit != NULL)
    {
        m_pWndEdit->DestroyWindow();
        delete m_pWndEdit;
        m_pWndEdit = NULL;
    }
    if (m_pWndCombo != NULL)
    {
        m_pWndCombo->DestroyWindow();
        delete m_pWndCombo;
        m_pWndCombo = NULL;
    }
}

/////////////////////////////////////////////////////////////////////////////
// Items and selection

int CORXToolbarComboBoxButton::AddItem(LPCTSTR lpszItem, DWORD dwData)
{
    // A NULL text adds nothing and returns -1. Otherwise the item is appended to the button's
    // lists even with no control, and the return is its position in those lists, not the index the
    // control reports; with a sorted combo the two can differ.
    if (lpszItem == NULL)
        return -1;
    m_lstItems.AddTail(lpszItem);
    m_lstItemData.AddTail(dwData);
    if (m_pWndCombo->GetSafeHwnd() != NULL)
    {
        int iIndex = m_pWndCombo->AddString(lpszItem);
        // Data is attached only when the control accepted the string, since CB_ERR and CB_ERRSPACE
        // are negative.
        if (iIndex >= 0)
            m_pWndCombo->SetItemData(iIndex, dwData);
    }
    return (int)m_lstItems.GetCount() - 1;
}

// Empties both lists, the selection and the stored text, then clears any windows so they match.
void CORXToolbarComboBoxButton::RemoveAllItems()
{
    m_lstItems.RemoveAll();
    m_lstItemData.RemoveAll();
    m_iSelIndex = -1;
    m_strEdit.Empty();
    if (m_pWndCombo->GetSafeHwnd() != NULL)
        m_pWndCombo->ResetContent();
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->SetWindowText(_T(""));
}

// Index -1 means the current selection; any index outside the list, including a -1 selection,
// gives NULL. The pointer refers to the string held in the list, so it lasts only until that item
// is removed or the list rebuilt.
LPCTSTR CORXToolbarComboBoxButton::GetItem(int iIndex) const
{
    if (iIndex == -1)
        iIndex = m_iSelIndex;
    if (iIndex < 0 || iIndex >= m_lstItems.GetCount())
        return NULL;
    // The list's own string: the const accessor would hand back a temporary copy.
    CStringList& lstItems = const_cast<CStringList&>(m_lstItems);
    // FindIndex walks the list from the head, so the lookup grows with the index.
    POSITION pos = lstItems.FindIndex(iIndex);
    return pos != NULL ? (LPCTSTR)lstItems.GetAt(pos) : NULL;
}

// Same index rule as GetItem, but an index out of range gives 0, which cannot be told apart from a
// stored 0.
DWORD CORXToolbarComboBoxButton::GetItemData(int iIndex) const
{
    if (iIndex == -1)
        iIndex = m_iSelIndex;
    if (iIndex < 0 || iIndex >= m_lstItemData.GetCount())
        return 0;
    POSITION pos = m_lstItemData.FindIndex(iIndex);
    return pos != NULL ? m_lstItemData.GetAt(pos) : 0;
}

// Selects by the button's list index; an index out of range changes nothing and returns FALSE. The
// button's index and text change first, so without a control the call still succeeds and the
// selection waits for OnChangeParentWnd or FillControl.
BOOL CORXToolbarComboBoxButton::SelectItem(int iIndex, BOOL bNotify)
{
    if (iIndex < 0 || iIndex >= m_lstItems.GetCount())
        return FALSE;
    m_iSelIndex = iIndex;
    m_strEdit = GetItem(iIndex);
    if (m_pWndCombo->GetSafeHwnd() == NULL)
        return TRUE;
    if (m_pWndEdit->GetSafeHwnd() != NULL)
    {
        // The edit's text is set only when it differs, so an unchanged text is not set again.
        if (GetWindowTextOf(m_pWndEdit->GetSafeHwnd()) != m_strEdit)
            m_pWndEdit->SetWindowText(m_strEdit);
    }
    else if (m_bFlat)
        RedrawFace();
    // SetCurSel is sent only when the control's selection differs; CB_ERR from it returns FALSE
    // although the button's index and text have already changed.
    if (m_pWndCombo->GetCurSel() != iIndex && m_pWndCombo->SetCurSel(iIndex) == CB_ERR)
        return FALSE;
    // With bNotify the CBN_SELENDOK path of NotifyCommand runs; it selects the item on the sibling
    // buttons with bNotify FALSE, so the call does not recurse.
    if (bNotify)
        NotifyCommand(CBN_SELENDOK);
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// The control on the bar

CComboBox* CORXToolbarComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    // Creates the combo with the button's stored style and its command ID as control ID; on
    // failure the object is deleted and NULL returned, so callers must check.
    CComboBox* pCombo = new CComboBox;
    if (!pCombo->Create(m_dwStyle, rect, pWndParent, m_nID))
    {
        delete pCombo;
        return NULL;
    }
    return pCombo;
}

// If a combo already lives in the same parent nothing is done; otherwise the old windows are
// destroyed, and a NULL or windowless parent leaves the button without controls.
void CORXToolbarComboBoxButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CORXToolbarButton::OnChangeParentWnd(pWndParent);
    if (m_pWndCombo->GetSafeHwnd() != NULL)
    {
        if (pWndParent != NULL && m_pWndCombo->GetParent() == pWndParent)
            return;
    }
    DestroyControls();
    if (pWndParent == NULL || pWndParent->GetSafeHwnd() == NULL)
        return;

    // The combo gets the button rectangle narrowed by 2 pixels on each side and the drop-down
    // height, so the open list fits; e.g. a button 150 wide gets a combo 146 wide.
    CRect rect = m_rect;
    rect.DeflateRect(2, 0);
    rect.bottom = rect.top + m_nDropDownHeight;
    m_pWndCombo = CreateCombo(pWndParent, rect);
    if (m_pWndCombo == NULL)
        return;
    // In customize mode, or for a disabled button, the control starts disabled.
    if (CORXToolBar::IsCustomizeMode() || (m_nStyle & TBBS_DISABLED))
        m_pWndCombo->EnableWindow(FALSE);

    // Only a flat combo of drop-down type, whose low two style bits equal CBS_DROPDOWN, gets the
    // separate edit; a flat drop-down list has its text drawn in OnDraw instead.
    if (m_bFlat && (m_dwStyle & 0x3) == CBS_DROPDOWN)
    {
        DWORD dwEditStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_WANTRETURN;
        // The edit joins the tab order only when the combo does.
        if (m_pWndCombo->GetStyle() & WS_TABSTOP)
            dwEditStyle |= WS_TABSTOP;
        // The edit holds a reference to this button and uses the same control ID; its
        // notifications go to the parent's owner, or to the parent if it has none. A failed create
        // leaves m_pWndEdit NULL and the combo works alone.
        CORXComboEdit* pEdit = new CORXComboEdit(*this);
        if (pEdit->Create(dwEditStyle, rect, pWndParent, m_nID))
        {
            pEdit->SetOwner(pWndParent->GetOwner() != NULL ? pWndParent->GetOwner() : pWndParent);
            m_pWndEdit = pEdit;
        }
        else
            delete pEdit;
    }

    // Placement and font are set before filling; then an empty control gets the stored items,
    // while a control that already has items overwrites the lists.
    AdjustRect();
    OnGlobalFontsChanged();

    if (m_pWndCombo->GetCount() <= 0)
        FillControl();
    else
        ReadBackControl();
    // A valid stored selection puts its text into the combo and the edit.
    if (GetItem(m_iSelIndex) != NULL)
    {
        m_strEdit = GetItem(m_iSelIndex);
        SetControlText(m_strEdit);
    }
}

// Replaces the control's content with the stored items and data in list order; a data list shorter
// than the item list gives 0 for the rest. The selection is restored only when the index exists in
// the control.
void CORXToolbarComboBoxButton::FillControl()
{
    if (m_pWndCombo->GetSafeHwnd() == NULL)
        return;
    m_pWndCombo->ResetContent();
    POSITION posData = m_lstItemData.GetHeadPosition();
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != NULL;)
    {
        CString strItem = m_lstItems.GetNext(pos);
        DWORD dwData = posData != NULL ? m_lstItemData.GetNext(posData) : 0;
        int iIndex = m_pWndCombo->AddString(strItem);
        if (iIndex >= 0)
            m_pWndCombo->SetItemData(iIndex, dwData);
    }
    if (m_iSelIndex >= 0 && m_iSelIndex < m_pWndCombo->GetCount())
        m_pWndCombo->SetCurSel(m_iSelIndex);
}

// The reverse of FillControl: the button's lists are replaced by the control's strings and data.
void CORXToolbarComboBoxButton::ReadBackControl()
{
    if (m_pWndCombo->GetSafeHwnd() == NULL)
        return;
    m_lstItems.RemoveAll();
    m_lstItemData.RemoveAll();
    int nCount = m_pWndCombo->GetCount();
    for (int i = 0; i < nCount; i++)
    {
        CString strItem;
        m_pWndCombo->GetLBText(i, strItem);
        m_lstItems.AddTail(strItem);
        m_lstItemData.AddTail((DWORD)m_pWndCombo->GetItemData(i));
    }
    // A control with nothing selected leaves the button's own selection as it was.
    int iSel = m_pWndCombo->GetCurSel();
    // An old selection past the new count is dropped; e.g. index 5 with 3 items becomes -1.
    if (iSel >= 0 && iSel < nCount)
        m_iSelIndex = iSel;
    else if (m_iSelIndex >= nCount)
        m_iSelIndex = -1;
}

// Sets the same text in both windows, each only when it differs from what is shown.
void CORXToolbarComboBoxButton::SetControlText(LPCTSTR lpszText)
{
    if (m_pWndCombo->GetSafeHwnd() != NULL && GetWindowTextOf(m_pWndCombo->GetSafeHwnd()) != lpszText)
        m_pWndCombo->SetWindowText(lpszText);
    if (m_pWndEdit->GetSafeHwnd() != NULL && GetWindowTextOf(m_pWndEdit->GetSafeHwnd()) != lpszText)
        m_pWndEdit->SetWindowText(lpszText);
}

// Places the combo and edit inside the button rectangle and records where they ended up in the
// bar's client coordinates. Without a control, or with an empty button rectangle, both rectangles
// become empty, so OnDraw fills nothing.
void CORXToolbarComboBoxButton::AdjustRect()
{
    if (m_pWndCombo->GetSafeHwnd() == NULL || m_rect.IsRectEmpty())
    {
        m_rectCombo.SetRectEmpty();
        m_rectEdit.SetRectEmpty();
        return;
    }
    CRect rect = m_rect;
    // With the visual manager's extra border, half of it comes off each side; e.g. an extra 4 by 2
    // takes 2 pixels off left and right and 1 off top and bottom.
    if (IsExtraSize())
    {
        CSize sizeExtra = CORXVisualManager::GetInstance()->GetButtonExtraBorder();
        rect.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
    }
    // The combo is inset 1 pixel per side and given the drop-down height; the rectangle read back
    // below is the closed field, not the list.
    m_pWndCombo->SetWindowPos(NULL, rect.left + 1, rect.top, rect.Width() - 2, m_nDropDownHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    // Selects the field's text from the start up to position 0xFFFF.
    m_pWndCombo->SetEditSel(0, 0xFFFF);
    CWnd* pBar = m_pWndCombo->GetParent();
    m_pWndCombo->GetWindowRect(&m_rectCombo);
    if (pBar != NULL)
        pBar->ScreenToClient(&m_rectCombo);
    if (m_pWndEdit->GetSafeHwnd() != NULL)
    {
        // The edit covers the combo's field and leaves its drop-down button free.
        int cxDropButton = ::GetSystemMetrics(SM_CXVSCROLL);
        // E.g. a combo 146 by 22 with a 17-pixel scroll bar width gives an edit 125 by 18; max
        // keeps the width from going negative on a narrow combo.
        m_rectEdit = m_rectCombo;
        m_rectEdit.DeflateRect(2, 2);
        m_rectEdit.right = std::max(m_rectEdit.left, m_rectEdit.right - cxDropButton);
        m_pWndEdit->SetWindowPos(NULL, m_rectEdit.left, m_rectEdit.top, m_rectEdit.Width(),
                                 m_rectEdit.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CORXToolbarComboBoxButton::OnMove()
{
    AdjustRect();
}

// The bar gives a new width; the button rectangle follows it and the windows are placed again.
void CORXToolbarComboBoxButton::OnSize(int iSize)
{
    m_iWidth = iSize;
    m_rect.right = m_rect.left + m_iWidth;
    AdjustRect();
}

// On a vertical bar the windows are hidden and the button is sized as a plain one. On a horizontal
// bar the width is m_iWidth and the height the combo's closed height, or the default height before
// a control exists, plus a wrapped label drawn below.
SIZE CORXToolbarComboBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    m_bHorz = bHorz;
    if (!bHorz)
    {
        // A flat combo window is never shown, so it needs no hiding here.
        if (m_pWndCombo->GetSafeHwnd() != NULL && !m_bFlat)
            m_pWndCombo->ShowWindow(SW_HIDE);
        if (m_pWndEdit->GetSafeHwnd() != NULL)
            m_pWndEdit->ShowWindow(SW_HIDE);
        return CORXToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    // A hidden button keeps its windows hidden even on a horizontal bar.
    if (m_pWndCombo->GetSafeHwnd() != NULL && !IsHidden())
    {
        if (!m_bFlat)
            m_pWndCombo->ShowWindow(SW_SHOWNOACTIVATE);
        if (m_pWndEdit->GetSafeHwnd() != NULL)
            m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
    }
    CSize size(m_iWidth, sizeDefault.cy);
    if (m_pWndCombo->GetSafeHwnd() != NULL)
    {
        CRect rectWnd;
        m_pWndCombo->GetWindowRect(&rectWnd);
        // A combo box's window height is its closed height.
        size.cy = rectWnd.Height();
    }
    // DT_CALCRECT only measures: the label is wrapped to the button width and its height is added
    // with the bar's text spacing.
    if (m_bTextBelow && !m_strText.IsEmpty() && pDC != NULL)
    {
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        ::DrawTextA(pDC->GetSafeHdc(), m_strText, -1, &rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeText = CSize(rectText.Width(), rectText.Height());
        size.cy += m_sizeText.cy + globalData.m_nTextBelowSpacing;
    }
    return size;
}

// Windows are shown only on a horizontal bar; the flat combo window stays hidden while its edit
// follows bShow.
void CORXToolbarComboBoxButton::OnShow(BOOL bShow)
{
    BOOL bVisible = bShow && m_bHorz;
    if (m_pWndCombo->GetSafeHwnd() != NULL)
        m_pWndCombo->ShowWindow(bVisible && !m_bFlat ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->ShowWindow(bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// In customize mode the controls are enabled only for buttons that can be stored; otherwise they
// follow the disabled style bit.
void CORXToolbarComboBoxButton::SetStyle(UINT nStyle)
{
    CORXToolbarButton::SetStyle(nStyle);
    BOOL bDisable = CORXToolBar::IsCustomizeMode() ? !CanBeStored() : (nStyle & TBBS_DISABLED) != 0;
    if (m_pWndCombo->GetSafeHwnd() != NULL)
        m_pWndCombo->EnableWindow(!bDisable);
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->EnableWindow(!bDisable);
}

// Sends the regular global font to both windows; TRUE makes them redraw.
void CORXToolbarComboBoxButton::OnGlobalFontsChanged()
{
    HFONT hFont = (HFONT)globalData.fontRegular.GetSafeHandle();
    if (m_pWndCombo->GetSafeHwnd() != NULL)
        m_pWndCombo->SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
}

// Controls get window text on window background, painted with the global window brush.
HBRUSH CORXToolbarComboBoxButton::OnCtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    return (HBRUSH)globalData.brWindow.GetSafeHandle();
}

// The button counts as visible when either window has WS_VISIBLE, so a flat combo counts through
// its edit.
BOOL CORXToolbarComboBoxButton::IsWindowVisible()
{
    return (m_pWndCombo->GetSafeHwnd() != NULL && (m_pWndCombo->GetStyle() & WS_VISIBLE)) ||
           (m_pWndEdit->GetSafeHwnd() != NULL && (m_pWndEdit->GetStyle() & WS_VISIBLE));
}

// The separate edit is checked here before asking the base.
BOOL CORXToolbarComboBoxButton::IsOwnerOf(HWND hwnd)
{
    if (hwnd == NULL)
        return FALSE;
    if (m_pWndEdit->GetSafeHwnd() != NULL && (hwnd == m_pWndEdit->GetSafeHwnd()))
        return TRUE;
    return CORXToolbarButton::IsOwnerOf(hwnd);
}

// Focus counts as held when it is in the edit, wherever the base finds it, or while the list is
// open.
BOOL CORXToolbarComboBoxButton::HasFocus() const
{
    if (m_pWndCombo->GetSafeHwnd() == NULL)
        return FALSE;
    HWND hwndFocus = ::GetFocus();
    if (m_pWndEdit->GetSafeHwnd() != NULL && hwndFocus == m_pWndEdit->GetSafeHwnd())
        return TRUE;
    return CORXToolbarButton::HasFocus() || IsDroppedDown();
}

// CB_GETDROPPEDSTATE is nonzero while the list is open.
BOOL CORXToolbarComboBoxButton::IsDroppedDown() const
{
    return m_pWndCombo->GetSafeHwnd() != NULL && m_pWndCombo->SendMessage(CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// No control or a vertical bar leaves the click to the caller with FALSE. A normal combo handles
// its own clicks, so TRUE only claims it; a flat one takes the focus into its edit or combo, opens
// the list and redraws.
BOOL CORXToolbarComboBoxButton::OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/)
{
    if (m_pWndCombo->GetSafeHwnd() == NULL || !m_bHorz)
        return FALSE;
    if (!m_bFlat)
        return TRUE;
    if (m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->SetFocus();
    else
        m_pWndCombo->SetFocus();
    m_pWndCombo->ShowDropDown(TRUE);
    RedrawFace();
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Notifications: the buttons of the same command follow

void CORXToolbarComboBoxButton::ForEachSibling(void (*pfn)(CORXToolbarComboBoxButton& other,
                                                           CORXToolbarComboBoxButton& self))
{
    // Calls pfn for every other combo button of the same command ID, skipping buttons of other
    // classes in that list; the captureless lambdas passed in convert to this function pointer.
    CObList listButtons;
    if (CORXToolBar::GetCommandButtons(m_nID, listButtons) <= 0)
        return;
    for (POSITION pos = listButtons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarComboBoxButton* pOther =
            DYNAMIC_DOWNCAST(CORXToolbarComboBoxButton, listButtons.GetNext(pos));
        if (pOther != NULL && pOther != this)
            pfn(*pOther, *this);
    }
}

// Handles the combo's notification codes; FALSE means the code was not handled or no control
// exists.
BOOL CORXToolbarComboBoxButton::NotifyCommand(int iNotifyCode)
{
    if (m_pWndCombo->GetSafeHwnd() == NULL)
        return FALSE;
    // For a flat button, code 0 only repaints the face.
    if (m_bFlat && iNotifyCode == 0)
    {
        RedrawFace();
        return TRUE;
    }
    switch (iNotifyCode)
    {
    // While moving through the list the edit shows the highlighted text; the button's selection
    // changes only on CBN_SELENDOK.
    case CBN_SELCHANGE: {
        int iSel = m_pWndCombo->GetCurSel();
        if (iSel >= 0 && m_pWndEdit->GetSafeHwnd() != NULL)
        {
            CString strItem;
            m_pWndCombo->GetLBText(iSel, strItem);
            m_pWndEdit->SetWindowText(strItem);
        }
        return TRUE;
    }
    case CBN_EDITCHANGE: {
        // The typed text becomes this button's text and is copied into every sibling, so all
        // buttons of the command show the same text.
        m_strEdit = GetWindowTextOf(m_pWndCombo->GetSafeHwnd());
        ForEachSibling([](CORXToolbarComboBoxButton& other, CORXToolbarComboBoxButton& self) {
            other.m_strEdit = self.m_strEdit;
            other.SetControlText(self.m_strEdit);
        });
        return TRUE;
    }
    case CBN_EDITUPDATE:
    case CBN_DROPDOWN:
        return TRUE;
    case CBN_SELENDOK: {
        // A selection the control does not report (CB_ERR) is stored nowhere.
        int iSel = m_pWndCombo->GetCurSel();
        // The index must also exist in the button's list; siblings take it with bNotify FALSE, so
        // they do not notify again.
        if (iSel >= 0 && iSel < m_lstItems.GetCount())
        {
            m_iSelIndex = iSel;
            m_strEdit = GetItem(iSel);
            if (m_pWndEdit->GetSafeHwnd() != NULL)
                m_pWndEdit->SetWindowText(m_strEdit);
            ForEachSibling([](CORXToolbarComboBoxButton& other, CORXToolbarComboBoxButton& self) {
                other.SelectItem(self.m_iSelIndex, FALSE);
            });
        }
        // The focus target is the bar's owner, or its parent if it has no owner.
        CWnd* pBar = GetBar();
        CWnd* pOwner =
            pBar != NULL ? (pBar->GetOwner() != NULL ? pBar->GetOwner() : pBar->GetParent()) : NULL;
        // Only a focus the button holds (in the combo, its edit field, the flat edit or the open
        // list) is given back: a selection made from code leaves the focus where it is.
        if (pOwner != NULL && HasFocus())
            pOwner->SetFocus();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Takes the items and data of the first other combo button of the same command, so a button added
// from the customize page starts with the same list; with no such button the lists stay as they
// are.
void CORXToolbarComboBoxButton::OnAddToCustomizePage()
{
    CObList listButtons;
    if (CORXToolBar::GetCommandButtons(m_nID, listButtons) <= 0)
        return;
    for (POSITION pos = listButtons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarComboBoxButton* pOther =
            DYNAMIC_DOWNCAST(CORXToolbarComboBoxButton, listButtons.GetNext(pos));
        if (pOther == NULL || pOther == this)
            continue;
        m_lstItems.RemoveAll();
        m_lstItemData.RemoveAll();
        m_lstItems.AddTail(&pOther->m_lstItems);
        for (POSITION posData = pOther->m_lstItemData.GetHeadPosition(); posData != NULL;)
            m_lstItemData.AddTail(pOther->m_lstItemData.GetNext(posData));
        return;
    }
}

/////////////////////////////////////////////////////////////////////////////
// Keys and focus of the controls

BOOL CORXToolbarComboBoxButton::PreTranslateKey(MSG* pMsg, CWnd* pField)
{
    // Handles key-down messages for pField, the window with the focus; TRUE means the key is
    // consumed. With Alt or Ctrl held, Enter and the list keys are not taken here.
    if (pMsg->message != WM_KEYDOWN || m_pWndCombo->GetSafeHwnd() == NULL)
        return FALSE;
    BOOL bModifier = (::GetKeyState(VK_MENU) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000);
    BOOL bDropped = IsDroppedDown();
    UINT nKey = (UINT)pMsg->wParam;
    if (!bModifier)
    {
        BOOL bListKey = nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_END || nKey == VK_HOME ||
                        nKey == VK_UP || nKey == VK_DOWN;
        // Without a modifier, Enter, and the paging and arrow keys while the list is open, come
        // here; the focus first returns to pField.
        if (nKey == VK_RETURN || (bListKey && bDropped))
        {
            pField->SetFocus();
            if (bDropped)
            {
                // With the list open the key goes to the combo, so it moves the selection in the
                // list.
                m_pWndCombo->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
                return TRUE;
            }
            // Enter with the list closed takes the typed text as the button's text.
            m_strEdit = GetWindowTextOf(pField->GetSafeHwnd());
            // The command is posted with notify code 0 and the combo's handle to the combo's
            // owner, or to its parent.
            CWnd* pTarget =
                m_pWndCombo->GetOwner() != NULL ? m_pWndCombo->GetOwner() : m_pWndCombo->GetParent();
            if (pTarget != NULL)
                pTarget->PostMessage(WM_COMMAND, MAKEWPARAM(m_nID, 0), (LPARAM)m_pWndCombo->GetSafeHwnd());
            return TRUE;
        }
    }
    switch (nKey)
    {
    // Tab moves to the next tab item, and Escape closes the list and returns the focus to the
    // owner frame, whether or not a modifier is held.
    case VK_TAB:
        FocusNextTabItem(pField);
        return TRUE;
    case VK_ESCAPE:
        m_pWndCombo->ShowDropDown(FALSE);
        FocusOwnerFrame(pField);
        return TRUE;
    // An arrow on a closed list with no modifier opens it; with Alt or Ctrl the key is left to the
    // control.
    case VK_UP:
    case VK_DOWN:
        if (!bModifier && !bDropped)
        {
            m_pWndCombo->ShowDropDown(TRUE);
            RedrawFace();
            return TRUE;
        }
        break;
    }
    return FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// Copy, serialisation and export

void CORXToolbarComboBoxButton::CopyFrom(const CORXToolbarButton& s)
{
    // Base fields are copied first; a source of another class gives only those.
    CORXToolbarButton::CopyFrom(s);
    const CORXToolbarComboBoxButton* pSrc = DYNAMIC_DOWNCAST(CORXToolbarComboBoxButton, (CObject*)&s);
    if (pSrc == NULL)
        return;
    // Items are replaced between the two rebuild hooks; the selection index and text are not
    // copied.
    OnBeforeItemsRebuilt();
    m_lstItems.RemoveAll();
    m_lstItemData.RemoveAll();
    // AddTail with a list appends all its strings; the cast drops const for that call.
    m_lstItems.AddTail((CStringList*)&pSrc->m_lstItems);
    for (POSITION pos = pSrc->m_lstItemData.GetHeadPosition(); pos != NULL;)
        m_lstItemData.AddTail(pSrc->m_lstItemData.GetNext(pos));
    OnAfterItemsRebuilt();
    m_dwStyle = pSrc->m_dwStyle;
    m_nDropDownHeight = pSrc->m_nDropDownHeight;
    m_iWidth = pSrc->m_iWidth;
    m_bSerializeContent = pSrc->m_bSerializeContent;
    m_bIsHotEdit = pSrc->m_bIsHotEdit;
}

// Stores the string list followed by one data word per item, writing 0 for any missing word;
// loading reads exactly that layout.
void CORXToolbarComboBoxButton::SerializeItems(CArchive& ar)
{
    if (ar.IsStoring())
    {
        m_lstItems.Serialize(ar);
        POSITION pos = m_lstItemData.GetHeadPosition();
        for (INT_PTR i = 0; i < m_lstItems.GetCount(); i++)
        {
            DWORD dwData = pos != NULL ? m_lstItemData.GetNext(pos) : 0;
            ar << dwData;
        }
        return;
    }
    OnBeforeItemsRebuilt();
    CStringList lstItems;
    lstItems.Serialize(ar);
    CList<DWORD, DWORD> lstData;
    // One DWORD is read per string, matching the store loop.
    for (INT_PTR i = 0; i < lstItems.GetCount(); i++)
    {
        DWORD dwData = 0;
        ar >> dwData;
        lstData.AddTail(dwData);
    }
    // Only a complete read replaces the items.
    m_lstItems.RemoveAll();
    m_lstItems.AddTail(&lstItems);
    m_lstItemData.RemoveAll();
    for (POSITION pos = lstData.GetHeadPosition(); pos != NULL;)
        m_lstItemData.AddTail(lstData.GetNext(pos));
    OnAfterItemsRebuilt();
}

// Store and load must keep the same order: width, style, selection, text, drop-down height, then
// the items if m_bSerializeContent is set.
void CORXToolbarComboBoxButton::Serialize(CArchive& ar)
{
    CORXToolbarButton::Serialize(ar);
    // Archives of versions before 4.72 have no drop-down height.
    BOOL bDropDownHeight = CORXWorkspaceBase::GetInstance() == NULL || ORXSavedVersionAtLeast(4, 72);
    // bDropDownHeight is true without a workspace or when the saved version reaches 4.72;
    // otherwise the default height is kept on load.
    if (ar.IsStoring())
    {
        // Before storing, the lists are refreshed from a live control, so items and selection
        // changed in the window are saved.
        if (m_pWndCombo->GetSafeHwnd() != NULL)
            ReadBackControl();
        ar << m_iWidth;
        ar << m_dwStyle;
        ar << m_iSelIndex;
        ar << m_strEdit;
        ar << m_nDropDownHeight;
        if (m_bSerializeContent)
            SerializeItems(ar);
        return;
    }

    // Values are read into locals and applied only after all fields are read.
    int iWidth = 0;
    DWORD dwStyle = 0;
    int iSelIndex = -1;
    CString strEdit;
    int nDropDownHeight = kDefaultDropDownHeight;
    ar >> iWidth;
    ar >> dwStyle;
    ar >> iSelIndex;
    ar >> strEdit;
    if (bDropDownHeight)
        ar >> nDropDownHeight;
    m_iWidth = iWidth;
    m_dwStyle = dwStyle;
    m_strEdit = strEdit;
    m_nDropDownHeight = nDropDownHeight;
    // The button rectangle follows the loaded width.
    m_rect.right = m_rect.left + m_iWidth;
    if (m_bSerializeContent)
    {
        SerializeItems(ar);
        // Loaded items go into a live control at once.
        FillControl();
    }
    // An index outside the items leaves nothing selected.
    m_iSelIndex = -1;
    // With a control, bNotify runs the CBN_SELENDOK path, so siblings take the loaded index too.
    SelectItem(iSelIndex, TRUE);
}

// The menu text is the part of the command's string resource after the first newline; without a
// resource or a newline the menu button keeps its text, and TRUE is returned either way.
BOOL CORXToolbarComboBoxButton::ExportToMenuButton(CORXToolbarButton& menuButton) const
{
    CString strMessage;
    if (strMessage.LoadString(m_nID))
    {
        int iNewLine = strMessage.Find(_T('\n'));
        if (iNewLine >= 0)
            menuButton.m_strText = strMessage.Mid(iNewLine + 1);
    }
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Drawing

void CORXToolbarComboBoxButton::OnDraw(CDC* pDC, const CRect& rect, CORXToolbarImageList* pImages, BOOL bHorz,
                                       BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                       BOOL bGrayDisabledButtons)
{
    // No control or a vertical bar draws as a plain button. A non-flat combo paints itself, so
    // only the label below is drawn here.
    if (m_pWndCombo->GetSafeHwnd() == NULL || !bHorz)
    {
        CORXToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                  bGrayDisabledButtons);
        return;
    }
    m_bHorz = bHorz;
    // In customize mode nothing is drawn as disabled.
    BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0 && !bCustomizeMode;
    if (m_bFlat)
    {
        CORXVisualManager* pLook = CORXVisualManager::GetInstance();
        // The face is hot while marked hot, highlighted or focused.
        BOOL bHot = m_bIsHotEdit || bHighlight || HasFocus();
        CRect rectCombo = m_rectCombo;
        pDC->FillRect(&rectCombo, &globalData.brWindow);
        pLook->OnDrawComboBorder(pDC, rectCombo, bDisabled, IsDroppedDown(), bHot, this);
        CRect rectDrop = rectCombo;
        rectDrop.DeflateRect(2, 2);
        // The drop button takes one scroll-bar width at the right inside a 2-pixel inset; e.g. a
        // field 146 wide, inset to 142, with a width of 17 gives a 17-wide button at its right.
        rectDrop.left = std::max(rectDrop.left, rectDrop.right - ::GetSystemMetrics(SM_CXVSCROLL));
        pLook->OnDrawComboDropButton(pDC, rectDrop, bDisabled, IsDroppedDown(), bHot, this);
        // Only a drop-down list has its text drawn here; a flat drop-down combo shows it in the
        // edit window.
        if ((m_dwStyle & 0x3) == CBS_DROPDOWNLIST)
        {
            CRect rectText = rectCombo;
            rectText.DeflateRect(4, 2);
            rectText.right = rectDrop.left - 1;
            // Colour, mode and font are put back afterwards in reverse order.
            COLORREF clrOld = pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
            int nOldMode = pDC->SetBkMode(TRANSPARENT);
            CFont* pOldFont = pDC->SelectObject(&globalData.fontRegular);
            ::DrawTextA(pDC->GetSafeHdc(), m_strEdit, -1, &rectText,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            pDC->SelectObject(pOldFont);
            pDC->SetBkMode(nOldMode);
            pDC->SetTextColor(clrOld);
        }
    }
    // The label is drawn below the combo's bottom edge.
    if (m_bTextBelow && !m_strText.IsEmpty())
        DrawTextBelow(pDC, rect, m_rectCombo.bottom, bDisabled);
}

// Draws the customize list row as the base does and adds a combo field with a drop arrow; the
// returned width is the base's.
int CORXToolbarComboBoxButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    int nWidth = CORXToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    // A small combo picture at the right of the row.
    CRect rectDrop = DrawCustomizeField(pDC, rect);
    rectDrop.DeflateRect(2, 2);
    // The arrow is square: its width equals the field's inner height.
    rectDrop.left = std::max(rectDrop.left, rectDrop.right - rectDrop.Height());
    pDC->DrawFrameControl(&rectDrop, DFC_SCROLL, DFCS_SCROLLDOWN);
    return nWidth;
}
