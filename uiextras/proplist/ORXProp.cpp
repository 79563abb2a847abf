// CORXProp: a row's value, its text, its drawing and its in-place editor.
#include "ORXProp.h"

#include <algorithm>

#include "ORXGlobalData.h"
#include "ORXPropInPlace.h"
#include "ORXPropList.h"

// A registered message id. Every window that registers the same string in the session gets the
// same number, which lies in the range kept for registered messages.
const UINT ORXM_PROPERTYCHANGED = ::RegisterWindowMessage(_T("ORXM_PROPERTYCHANGED"));

// These are the format strings that FormatProperty uses. Each integer case there casts its member
// to int, long or unsigned first, so the value passed matches the specifier it is formatted with.
const CString CORXProp::m_strFormatShort = _T("%d");
const CString CORXProp::m_strFormatLong = _T("%ld");
const CString CORXProp::m_strFormatUShort = _T("%u");
const CString CORXProp::m_strFormatULong = _T("%u");
const CString CORXProp::m_strFormatFloat = _T("%f");
const CString CORXProp::m_strFormatDouble = _T("%lf");

namespace
{
// FormatProperty writes exactly these two texts for a Boolean. TextToVar matches them without
// regard to case, and the constructor adds them as options, so an opened list always finds the
// current value among its items.
const TCHAR kTrue[] = _T("True");
const TCHAR kFalse[] = _T("False");
// Texts of values are written and read in one fixed locale, so that "%f" and the parser agree on
// the decimal point whatever the user's settings are.
const LCID kValueLocale = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
// Pixels of padding on each side of drawn names and values. GetEditRect shifts the editor by one
// less than this, and the tooltip tests take it off twice.
const int kTextMargin = 3;
} // namespace

/////////////////////////////////////////////////////////////////////////////
// CORXVariant

CORXVariant CORXVariant::FromLong(long lValue)
{
    // The type tag and the union member are set together. FormatProperty and VariantChangeTypeEx
    // read the member that vt names, so the two must agree.
    CORXVariant var;
    var.vt = VT_I4;
    var.lVal = lValue;
    return var;
}

CORXVariant CORXVariant::FromBool(BOOL bValue)
{
    CORXVariant var;
    var.vt = VT_BOOL;
    // Any nonzero BOOL becomes VARIANT_TRUE. FormatProperty only tests against VARIANT_FALSE, so
    // either way the value reads back as True.
    var.boolVal = bValue ? VARIANT_TRUE : VARIANT_FALSE;
    return var;
}

CORXVariant CORXVariant::FromDouble(double dValue)
{
    CORXVariant var;
    var.vt = VT_R8;
    var.dblVal = dValue;
    return var;
}

CORXVariant CORXVariant::FromText(LPCTSTR lpszText)
{
    // A null pointer is treated as empty text, giving a zero-length BSTR rather than a null one.
    CORXVariant var;
    var.vt = VT_BSTR;
    CString strText = lpszText != NULL ? lpszText : _T("");
#ifdef _UNICODE
    var.bstrVal = ::SysAllocString(strText);
#else
    // The first call, with no buffer, only counts the wide characters needed.
    // SysAllocStringLen(NULL, n) then reserves that many plus a terminator, and the second call
    // fills them.
    int nLen = ::MultiByteToWideChar(CP_ACP, 0, strText, strText.GetLength(), NULL, 0);
    var.bstrVal = ::SysAllocStringLen(NULL, nLen);
    if (var.bstrVal != NULL)
        ::MultiByteToWideChar(CP_ACP, 0, strText, strText.GetLength(), var.bstrVal, nLen);
#endif
    return var;
}

namespace
{
// Converts a BSTR to the build's character type. A null BSTR gives an empty string.
CString TextOf(BSTR bstr)
{
    if (bstr == NULL)
        return CString();
#ifdef _UNICODE
    return CString(bstr);
#else
    // The length comes from the BSTR itself, so the conversion is bounded by it. The output has no
    // terminator, which is why ReleaseBuffer is given the exact byte count.
    int nLen = (int)::SysStringLen(bstr);
    int nBytes = ::WideCharToMultiByte(CP_ACP, 0, bstr, nLen, NULL, 0, NULL, NULL);
    CString str;
    if (nBytes > 0)
    {
        ::WideCharToMultiByte(CP_ACP, 0, bstr, nLen, str.GetBuffer(nBytes), nBytes, NULL, NULL);
        str.ReleaseBuffer(nBytes);
    }
    return str;
#endif
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// CORXProp

IMPLEMENT_DYNAMIC(CORXProp, CObject)

CORXProp::CORXProp(const CString& strGroupName, DWORD_PTR dwData, BOOL bIsValueList)
    : m_strName(strGroupName), m_dwData(dwData), m_pWndList(NULL), m_bInPlaceEdit(FALSE), m_pWndInPlace(NULL),
      m_bGroup(TRUE), m_bExpanded(TRUE), m_bEnabled(TRUE), m_dwFlags(0), m_bIsValueList(bIsValueList),
      m_pParent(NULL), m_bAllowEdit(FALSE), m_bButtonIsDown(FALSE)
{
    // Empty rectangles mark a row that has not been laid out or is hidden. Redraw, OnEdit and
    // HitTest all rely on this to skip it.
    m_Rect.SetRectEmpty();
    m_rectButton.SetRectEmpty();
}

// Builds a value row that can be edited. A null description is stored as empty text.
CORXProp::CORXProp(const CString& strName, const VARIANT& varValue, LPCTSTR lpszDescr, DWORD_PTR dwData)
    : m_strName(strName), m_varValue(varValue), m_strDescr(lpszDescr != NULL ? lpszDescr : _T("")),
      m_dwData(dwData), m_pWndList(NULL), m_bInPlaceEdit(FALSE), m_pWndInPlace(NULL), m_bGroup(FALSE),
      m_bExpanded(TRUE), m_bEnabled(TRUE), m_dwFlags(0), m_bIsValueList(FALSE), m_pParent(NULL),
      m_bAllowEdit(TRUE), m_bButtonIsDown(FALSE)
{
    m_Rect.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    // A Boolean is chosen from its two texts.
    if (m_varValue.vt == VT_BOOL)
    {
        // The options set StyleHasList, so the row is edited with a drop-down. Turning off
        // m_bAllowEdit makes OnEdit create it as a list only (CBS_DROPDOWNLIST), so just the two
        // texts can be chosen.
        AddOption(kTrue);
        AddOption(kFalse);
        m_bAllowEdit = FALSE;
    }
}

// A row owns its sub-rows and its in-place editor.
CORXProp::~CORXProp()
{
    // Each child's destructor deletes its own children in turn, so the whole subtree goes.
    while (!m_lstSubItems.IsEmpty())
        delete (CORXProp*)m_lstSubItems.RemoveHead();
    if (m_pWndInPlace != NULL)
    {
        // The window is destroyed before the C++ object that wraps it is deleted.
        m_pWndInPlace->DestroyWindow();
        delete m_pWndInPlace;
    }
}

// Recurses so that every row of the subtree points at the same list.
void CORXProp::SetOwnerList(CORXPropList* pWndList)
{
    m_pWndList = pWndList;
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != NULL;)
        ((CORXProp*)m_lstSubItems.GetNext(pos))->SetOwnerList(pWndList);
}

BOOL CORXProp::AddSubItem(CORXProp* pProp)
{
    // Refuses null, the row itself, and a row that already has a parent. A row therefore sits in
    // at most one sub-item list, and the destructor deletes it only once.
    if (pProp == NULL || pProp == this || pProp->m_pParent != NULL)
        return FALSE;
    pProp->m_pParent = this;
    pProp->SetOwnerList(m_pWndList);
    m_lstSubItems.AddTail(pProp);
    // Once a row has a child it becomes a group. It draws an expand box, OnEdit refuses it, and
    // SetValue ignores it unless it is a value list.
    m_bGroup = TRUE;
    if (m_pWndList != NULL)
        m_pWndList->MarkAlphaDirty();
    return TRUE;
}

CORXProp* CORXProp::GetSubItem(int nIndex) const
{
    // Negative indexes and indexes past the end both give NULL.
    POSITION pos = nIndex >= 0 ? m_lstSubItems.FindIndex(nIndex) : NULL;
    return pos != NULL ? (CORXProp*)m_lstSubItems.GetAt(pos) : NULL;
}

// The level is the number of ancestors: 0 for a top-level row, 2 for a grandchild. Repos
// multiplies it by the row height to get the indent.
int CORXProp::GetHierarchyLevel() const
{
    int nLevel = 0;
    for (CORXProp* p = m_pParent; p != NULL; p = p->m_pParent)
        nLevel++;
    return nLevel;
}

// Returns TRUE for a top-level row, and otherwise only when every ancestor is expanded.
BOOL CORXProp::IsParentExpanded() const
{
    for (CORXProp* p = m_pParent; p != NULL; p = p->m_pParent)
        if (!p->m_bExpanded)
            return FALSE;
    return TRUE;
}

BOOL CORXProp::IsSelected() const
{
    return m_pWndList != NULL && m_pWndList->GetCurSel() == this;
}

void CORXProp::SetName(LPCTSTR lpszName)
{
    m_strName = lpszName;
    if (m_pWndList != NULL)
    {
        m_pWndList->MarkAlphaDirty();
        // In alphabetic mode a new name can move the row, so the whole layout is rebuilt.
        // Otherwise only this row is repainted.
        if (m_pWndList->IsAlphabeticMode() && m_pWndList->GetSafeHwnd() != NULL)
        {
            m_pWndList->AdjustLayout();
            m_pWndList->Invalidate();
        }
        else
            Redraw();
    }
}

void CORXProp::Enable(BOOL bEnable)
{
    m_bEnabled = bEnable;
    Redraw();
}

BOOL CORXProp::AddOption(LPCTSTR lpszOption)
{
    if (lpszOption == NULL)
        return FALSE;
    m_lstOptions.AddTail(lpszOption);
    m_dwFlags |= StyleHasList;
    return TRUE;
}

void CORXProp::RemoveAllOptions()
{
    m_lstOptions.RemoveAll();
    m_dwFlags &= ~StyleHasList;
}

CString CORXProp::GetOption(int nIndex) const
{
    POSITION pos = nIndex >= 0 ? m_lstOptions.FindIndex(nIndex) : NULL;
    return pos != NULL ? m_lstOptions.GetAt(pos) : CString();
}

void CORXProp::Expand(BOOL bExpand)
{
    // Nothing is done when the state does not change, or when there are no children to show or
    // hide.
    if (m_bExpanded == bExpand || m_lstSubItems.IsEmpty())
        return;
    m_bExpanded = bExpand;
    if (m_pWndList == NULL || m_pWndList->GetSafeHwnd() == NULL)
        return;
    m_pWndList->AdjustLayout();
    CRect rect = m_pWndList->GetListRect();
    // Rows below this one shift, so the list is repainted from this row's top downward. With a
    // list top of 0 and a row top of 60, pixels from 60 down are invalidated. A row that has not
    // been laid out repaints the whole list.
    rect.top = m_Rect.IsRectEmpty() ? rect.top : std::max<int>(rect.top, m_Rect.top);
    m_pWndList->InvalidateRect(rect);
    m_pWndList->UpdateWindow();
}

// Tests this row's rectangle first, then its children depth-first. Hidden rows have empty
// rectangles and never match.
CORXProp* CORXProp::HitTest(CPoint point, ClickArea* pnArea)
{
    if (m_Rect.PtInRect(point))
    {
        ClickArea nArea = ClickName;
        // For a group, the first row-height pixels of the row form the square expand box: with a
        // row height of 20 and a left edge of 40, that is any x below 60. A click right of the
        // divider at list left plus left column width is on the value, and anything else is on the
        // name.
        if (m_bGroup && point.x < m_Rect.left + (m_pWndList != NULL ? m_pWndList->GetRowHeight() : 0))
            nArea = ClickExpandBox;
        else if (HasValueField() && m_pWndList != NULL &&
                 point.x > m_pWndList->GetListRect().left + m_pWndList->GetLeftColumnWidth())
            nArea = ClickValue;
        if (pnArea != NULL)
            *pnArea = nArea;
        return this;
    }
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != NULL;)
    {
        CORXProp* pHit = ((CORXProp*)m_lstSubItems.GetNext(pos))->HitTest(point, pnArea);
        if (pHit != NULL)
            return pHit;
    }
    return NULL;
}

void CORXProp::Redraw()
{
    // Does nothing without a window or for a hidden row. UpdateWindow then paints the invalidated
    // parts at once instead of waiting.
    if (m_pWndList == NULL || m_pWndList->GetSafeHwnd() == NULL || m_Rect.IsRectEmpty())
        return;
    m_pWndList->InvalidateRect(m_Rect);
    if (!m_rectButton.IsRectEmpty())
        m_pWndList->InvalidateRect(m_rectButton);
    m_pWndList->UpdateWindow();
}

// y is the running top edge and grows by one row height for each row shown. Rows are appended to
// m_arShown in display order, which is a pre-order walk of the tree.
void CORXProp::Repos(int& y, BOOL bShow, BOOL bShowSubItems)
{
    CORXPropList* pList = m_pWndList;
    const int nRowHeight = pList->m_nRowHeight;
    if (bShow)
    {
        int nIndent;
        // In alphabetic mode rows are flat: value lists get no indent and other rows get one row
        // height. In tree mode the indent is level times row height, so level 2 with 18-pixel rows
        // starts 36 pixels in.
        if (pList->m_bAlphabeticMode)
            nIndent = m_bIsValueList ? 0 : nRowHeight;
        else
            nIndent = GetHierarchyLevel() * nRowHeight;
        m_Rect = CRect(pList->m_rectList.left + nIndent, y, pList->m_rectList.right, y + nRowHeight);
        // The button keeps its horizontal place and only follows the row vertically.
        if (!m_rectButton.IsRectEmpty())
        {
            m_rectButton.top = m_Rect.top + 1;
            m_rectButton.bottom = m_Rect.bottom;
        }
        y += nRowHeight;
        pList->m_arShown.push_back(this);
    }
    else
    {
        // Hidden rows get empty rectangles, so hit tests, repaints and editing all skip them.
        m_Rect.SetRectEmpty();
        m_rectButton.SetRectEmpty();
    }
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != NULL;)
    {
        CORXProp* pSub = (CORXProp*)m_lstSubItems.GetNext(pos);
        // A child is shown only if this row is shown, is expanded, and lets its sub-items show.
        pSub->Repos(y, bShow && m_bExpanded && bShowSubItems);
    }
}

CRect CORXProp::GetValueRect() const
{
    // Starts one pixel right of the divider, because OnDraw draws the divider as a one-pixel line
    // at list left plus left column width.
    CRect rect = m_Rect;
    if (m_pWndList != NULL)
        rect.left = m_pWndList->GetListRect().left + m_pWndList->GetLeftColumnWidth() + 1;
    return rect;
}

CRect CORXProp::GetEditRect() const
{
    // The editor sits inside the row's grid lines. A plain edit stops at the button, while a combo
    // box covers the button with its own arrow.
    CRect rect = GetValueRect();
    rect.left += kTextMargin - 1;
    rect.top += 1;
    if (!m_rectButton.IsRectEmpty() && !IsCombo())
        rect.right = m_rectButton.left;
    return rect;
}

/////////////////////////////////////////////////////////////////////////////
// Values and their texts

CString CORXProp::FormatProperty()
{
    // For a value list, the parts are joined recursively with ", ", so parts 10 and 20 give "10,
    // 20". Types not handled below give an empty string.
    CString str;
    if (m_bIsValueList)
    {
        // The value of a group of values: its parts, in order.
        for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != NULL;)
        {
            if (!str.IsEmpty())
                str += _T(", ");
            str += ((CORXProp*)m_lstSubItems.GetNext(pos))->FormatProperty();
        }
        return str;
    }
    switch (m_varValue.vt)
    {
    case VT_BSTR:
        return TextOf(m_varValue.bstrVal);
    case VT_I1:
        // Signed chars and shorts are widened to int to match "%d".
        str.Format(m_strFormatShort, (int)m_varValue.cVal);
        break;
    case VT_I2:
        str.Format(m_strFormatShort, (int)m_varValue.iVal);
        break;
    case VT_I4:
        str.Format(m_strFormatLong, (long)m_varValue.lVal);
        break;
    case VT_INT:
        str.Format(m_strFormatLong, (long)m_varValue.intVal);
        break;
    case VT_UI1:
        str.Format(m_strFormatUShort, (unsigned)m_varValue.bVal);
        break;
    case VT_UI2:
        str.Format(m_strFormatUShort, (unsigned)m_varValue.uiVal);
        break;
    case VT_UI4:
        // Both unsigned 32-bit cases are cast to unsigned to match "%u".
        str.Format(m_strFormatULong, (unsigned)m_varValue.ulVal);
        break;
    case VT_UINT:
        str.Format(m_strFormatULong, (unsigned)m_varValue.uintVal);
        break;
    case VT_R4:
        // A float is promoted to double. "%f" writes six decimals, so 1.5 becomes "1.500000".
        str.Format(m_strFormatFloat, (double)m_varValue.fltVal);
        break;
    case VT_R8:
        str.Format(m_strFormatDouble, m_varValue.dblVal);
        break;
    case VT_BOOL:
        // Writes exactly kTrue or kFalse, so the text matches one of the options the constructor
        // added.
        str = m_varValue.boolVal != VARIANT_FALSE ? kTrue : kFalse;
        break;
    default:
        break;
    }
    return str;
}

// Trims the text, allows one leading sign, and then requires at least one character, all of them
// digits. " -42 " gives -42 with bOk TRUE. "+", "" and "4x" give 0 with bOk FALSE.
int CORXProp::ParseInt(const CString& strText, BOOL& bOk)
{
    CString str = strText;
    str.TrimLeft();
    str.TrimRight();
    bOk = FALSE;
    int i = 0;
    if (i < str.GetLength() && (str[i] == _T('-') || str[i] == _T('+')))
        i++;
    if (i >= str.GetLength())
        return 0;
    for (int j = i; j < str.GetLength(); j++)
        if (str[j] < _T('0') || str[j] > _T('9'))
            return 0;
    bOk = TRUE;
    return _ttoi(str);
}

BOOL CORXProp::TextToVar(const CString& strText)
{
    // Groups hold no value of their own, so text never sets them.
    if (m_bGroup)
        return FALSE;
    CString str = strText;
    str.TrimLeft();
    str.TrimRight();
    // Text values, and values with no type yet, take the text as given, untrimmed.
    if (m_varValue.vt == VT_BSTR || m_varValue.vt == VT_EMPTY)
    {
        CORXVariant var = CORXVariant::FromText(strText);
        SetValue(var);
        return TRUE;
    }
    if (m_varValue.vt == VT_BOOL)
    {
        // Either Boolean text is accepted after trimming, in any case, so "true" works too. Any
        // other text is refused and the value is left as it was.
        if (str.CompareNoCase(kTrue) == 0)
            SetValue(CORXVariant::FromBool(TRUE));
        else if (str.CompareNoCase(kFalse) == 0)
            SetValue(CORXVariant::FromBool(FALSE));
        else
            return FALSE;
        return TRUE;
    }
    // Numbers: the system's conversion, in the value's own type, refusing what does not fit.
    CORXVariant varText = CORXVariant::FromText(str);
    CORXVariant varNew;
    // The conversion keeps the value's type. Text that does not parse, or that overflows the type
    // (for example "300" for an unsigned byte), fails here, and the old value stays.
    if (FAILED(::VariantChangeTypeEx(&varNew, &varText, kValueLocale, 0, m_varValue.vt)))
        return FALSE;
    SetValue(varNew);
    return TRUE;
}

void CORXProp::SetValue(const VARIANT& varValue)
{
    // Plain groups keep no value. Value lists can still be set.
    if (m_bGroup && !m_bIsValueList)
        return;
    m_varValue = varValue;
    // An open editor is given the new text so that it matches the stored value.
    if (m_pWndInPlace != NULL && m_pWndInPlace->GetSafeHwnd() != NULL)
        m_pWndInPlace->SetWindowText(FormatProperty());
    Redraw();
    // A part of a group of values changes the group's text as well.
    if (m_pParent != NULL && m_pParent->m_bIsValueList)
        m_pParent->Redraw();
}

/////////////////////////////////////////////////////////////////////////////
// Drawing

void CORXProp::OnDraw(CDC* pDC)
{
    // Needs an owner list, which it uses without a check. It draws in this order: gutter, expand
    // box, name, value with its grid lines, then the button on top.
    CORXPropList* pList = m_pWndList;
    const CRect& rectList = pList->GetListRect();
    const int nRowHeight = pList->GetRowHeight();
    const int xDivider = rectList.left + pList->GetLeftColumnWidth();
    const COLORREF clrGroup = pList->GetGroupBackground();

    // The indent is a gutter in the groups' colour, as a category row is.
    CRect rectGutter(rectList.left, m_Rect.top, m_Rect.left, m_Rect.bottom);
    // A category row is filled in the group colour across its full width.
    if (IsCategory())
        rectGutter.right = m_Rect.right;
    if (!rectGutter.IsRectEmpty())
        pDC->FillSolidRect(rectGutter, clrGroup);

    CRect rectName = m_Rect;
    // For other rows, the name cell ends at the divider.
    if (!IsCategory())
        rectName.right = xDivider;
    if (m_bGroup)
    {
        CRect rectExpand(m_Rect.left, m_Rect.top, m_Rect.left + nRowHeight, m_Rect.bottom);
        OnDrawExpandBox(pDC, rectExpand);
        // The name starts after the square expand box, which is one row height wide.
        rectName.left = rectExpand.right;
    }
    OnDrawName(pDC, rectName);

    if (!IsCategory())
    {
        CRect rectValue = GetValueRect();
        OnDrawValue(pDC, rectValue);
        // A one-pixel vertical divider and a one-pixel bottom line in the button-face colour form
        // the grid.
        pDC->FillSolidRect(xDivider, m_Rect.top, 1, m_Rect.Height(), globalData.clrBtnFace);
        pDC->FillSolidRect(m_Rect.left, m_Rect.bottom - 1, m_Rect.Width(), 1, globalData.clrBtnFace);
    }
    if (!m_rectButton.IsRectEmpty())
        OnDrawButton(pDC, m_rectButton);
}

void CORXProp::OnDrawExpandBox(CDC* pDC, CRect rect)
{
    if (m_lstSubItems.IsEmpty())
        return;
    // A 9-pixel square is centred in the box area. A centre of (50,30) gives left 46, top 26,
    // right 55 and bottom 35.
    CPoint ptCentre = rect.CenterPoint();
    const int nBox = 9;
    CRect rectBox(ptCentre.x - nBox / 2, ptCentre.y - nBox / 2, ptCentre.x - nBox / 2 + nBox,
                  ptCentre.y - nBox / 2 + nBox);
    pDC->FillSolidRect(rectBox, globalData.clrWindow);
    pDC->Draw3dRect(rectBox, globalData.clrBtnShadow, globalData.clrBtnShadow);
    CPen pen(PS_SOLID, 1, globalData.clrBtnText);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The minus bar is inset 2 pixels, running from 48 to 53 in that example. The vertical bar
    // that turns it into a plus is drawn only while collapsed.
    pDC->MoveTo(rectBox.left + 2, ptCentre.y);
    pDC->LineTo(rectBox.right - 2, ptCentre.y);
    if (!m_bExpanded)
    {
        pDC->MoveTo(ptCentre.x, rectBox.top + 2);
        pDC->LineTo(ptCentre.x, rectBox.bottom - 2);
    }
    pDC->SelectObject(pOldPen);
}

void CORXProp::OnDrawName(CDC* pDC, CRect rect)
{
    COLORREF clrText = m_bEnabled ? globalData.clrWindowText : globalData.clrGrayedText;
    // A selected name is filled with the highlight colour while the list has focus, and with the
    // button face otherwise. The fill stops one pixel short of the bottom to keep the grid line.
    if (IsSelected())
    {
        CRect rectFill = rect;
        rectFill.bottom--;
        if (m_pWndList->IsFocused())
        {
            pDC->FillSolidRect(rectFill, globalData.clrHilite);
            clrText = globalData.clrTextHilite;
        }
        else
            pDC->FillSolidRect(rectFill, globalData.clrBtnFace);
    }
    CFont* pOldFont = NULL;
    // Category names are drawn bold. The previous font is put back afterwards.
    if (IsCategory())
        pOldFont = pDC->SelectObject(&m_pWndList->m_fontBold);
    COLORREF clrOld = pDC->SetTextColor(clrText);
    rect.DeflateRect(kTextMargin, 0);
    pDC->DrawText(m_strName, rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

void CORXProp::OnDrawValue(CDC* pDC, CRect rect)
{
    // Values are greyed when the row is disabled, and always for a value list, whose text comes
    // from its parts.
    COLORREF clrOld = pDC->SetTextColor(m_bEnabled && !m_bIsValueList ? globalData.clrWindowText
                                                                      : globalData.clrGrayedText);
    rect.DeflateRect(kTextMargin, 0);
    if (!m_rectButton.IsRectEmpty())
        rect.right = m_rectButton.left;
    pDC->DrawText(FormatProperty(), rect,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
}

void CORXProp::DrawButtonFace(CDC* pDC, CRect rect, BOOL bArrow)
{
    pDC->FillSolidRect(rect, globalData.clrBtnFace);
    pDC->Draw3dRect(rect, globalData.clrBtnHilite, globalData.clrBtnDkShadow);
    CPoint ptCentre = rect.CenterPoint();
    // The triangle's four rows are 7, 5, 3 and 1 pixels wide, each one pixel lower and further
    // right. With a centre x of 10 they cover 7–13, 8–12, 9–11 and 10.
    if (bArrow)
    {
        // A small triangle pointing down.
        for (int i = 0; i < 4; i++)
            pDC->FillSolidRect(ptCentre.x - 3 + i, ptCentre.y - 1 + i, 7 - 2 * i, 1, globalData.clrBtnText);
    }
    else
    {
        // Otherwise three 2×2 dots are drawn, 3 pixels apart, starting at centre x − 4, − 1 and +
        // 2.
        for (int i = -1; i <= 1; i++)
            pDC->FillSolidRect(ptCentre.x + i * 3 - 1, ptCentre.y + 2, 2, 2, globalData.clrBtnText);
    }
}

void CORXProp::OnDrawButton(CDC* pDC, CRect rect)
{
    // Rows with options show the arrow, and others show the dots.
    DrawButtonFace(pDC, rect, (m_dwFlags & StyleHasList) != 0);
}

void CORXProp::OnDrawDescription(CDC* pDC, CRect rect)
{
    CFont* pOldFont = pDC->SelectObject(&m_pWndList->m_fontBold);
    CRect rectName = rect;
    // The name takes one bold line. DrawText returns its height, and the description wraps below
    // it after a 2-pixel gap.
    int nHeight = pDC->DrawText(m_strName, rectName, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SelectObject(pOldFont);
    CRect rectText = rect;
    rectText.top += nHeight + 2;
    pDC->DrawText(m_strDescr, rectText, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
}

/////////////////////////////////////////////////////////////////////////////
// Editing

BOOL CORXProp::HasButton() const
{
    // Only rows that have options report a button.
    return (m_dwFlags & StyleHasList) != 0;
}

BOOL CORXProp::OnActivateByClick()
{
    // A click that selects a list row only selects it; the next one opens the list.
    return !IsCombo();
}

BOOL CORXProp::OnSetCursor() const
{
    // The I-beam is shown only over enabled, editable, non-combo, non-group rows. FALSE leaves the
    // choice of cursor to the caller.
    if (m_bAllowEdit && !IsCombo() && m_bEnabled && !m_bGroup)
    {
        ::SetCursor(::LoadCursor(NULL, IDC_IBEAM));
        return TRUE;
    }
    return FALSE;
}

BOOL CORXProp::OnEdit(LPPOINT /*lptClick*/)
{
    // Groups, hidden rows and lists without a window are not edited. The editor is created as a
    // child of the list.
    if (m_bGroup || m_pWndList == NULL || m_pWndList->GetSafeHwnd() == NULL || m_Rect.IsRectEmpty())
        return FALSE;
    CORXPropInPlace* pWnd = new CORXPropInPlace(this);
    BOOL bCreated;
    if (IsCombo())
    {
        // The list covers the button, whose place its own arrow takes.
        CRect rect = GetValueRect();
        // The height is that of the dropped list: one row for each of up to 8 options, one row for
        // the closed box, and 4 pixels more. With 20-pixel rows and 12 options that is 20 × 9 + 4
        // = 184.
        rect.bottom = rect.top + m_pWndList->GetRowHeight() * (std::min<int>(GetOptionCount(), 8) + 1) + 4;
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL |
                        (m_bAllowEdit ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
        bCreated = pWnd->CreateEx(0, _T("COMBOBOX"), NULL, dwStyle, rect, m_pWndList, CORXPropList::IdCombo);
        if (bCreated)
        {
            pWnd->SendMessage(WM_SETFONT, (WPARAM)m_pWndList->GetListFont()->GetSafeHandle());
            // The closed list is exactly one row high.
            pWnd->SendMessage(CB_SETITEMHEIGHT, (WPARAM)-1, m_pWndList->GetRowHeight() - 6);
            CString strValue = FormatProperty();
            int nSel = -1;
            for (POSITION pos = m_lstOptions.GetHeadPosition(); pos != NULL;)
            {
                CString strOption = m_lstOptions.GetNext(pos);
                int nIndex = (int)pWnd->SendMessage(CB_ADDSTRING, 0, (LPARAM)(LPCTSTR)strOption);
                // The current value is selected by exact text match. If nothing matches, −1 leaves
                // no item selected.
                if (strOption == strValue)
                    nSel = nIndex;
            }
            pWnd->SendMessage(CB_SETCURSEL, nSel);
            if (m_bAllowEdit)
            {
                // The text is set directly because a typed value may not be one of the options.
                pWnd->SetWindowText(strValue);
                pWnd->AttachComboEdit();
            }
        }
    }
    else
    {
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (m_bAllowEdit ? 0 : ES_READONLY);
        bCreated =
            pWnd->CreateEx(0, _T("EDIT"), NULL, dwStyle, GetEditRect(), m_pWndList, CORXPropList::IdInPlace);
        if (bCreated)
        {
            pWnd->SendMessage(WM_SETFONT, (WPARAM)m_pWndList->GetListFont()->GetSafeHandle());
            pWnd->SetWindowText(FormatProperty());
        }
    }
    // If creation fails, the wrapper is deleted and no edit state is recorded.
    if (!bCreated)
    {
        delete pWnd;
        return FALSE;
    }
    m_strTextBeforeEdit = FormatProperty();
    // The editor and m_bInPlaceEdit are recorded before focus moves. Focus messages sent during
    // SetFocus therefore already find them.
    m_pWndInPlace = pWnd;
    m_bInPlaceEdit = TRUE;
    pWnd->SetFocus();
    return TRUE;
}

BOOL CORXProp::OnUpdateValue()
{
    // With no editor there is nothing to take, and an unchanged text needs no conversion. Both
    // count as success.
    if (m_pWndInPlace == NULL || m_pWndInPlace->GetSafeHwnd() == NULL)
        return TRUE;
    CString strText;
    m_pWndInPlace->GetWindowText(strText);
    CString strOld = FormatProperty();
    if (strText == strOld)
        return TRUE;
    // FALSE means the text was refused, and the value is unchanged.
    if (!TextToVar(strText))
        return FALSE;
    // The list is told only when the formatted value really changed. For a double of 1.5, typing
    // "1.50" converts to the same 1.5, formats as "1.500000" again, and sends no notice.
    if (FormatProperty() != strOld && m_pWndList != NULL)
        m_pWndList->OnPropertyChanged(this);
    return TRUE;
}

void CORXProp::OnEndEdit()
{
    // The member is cleared before the window is destroyed. Calls reached during DestroyWindow
    // then see no editor and do not touch the closing window.
    m_bInPlaceEdit = FALSE;
    CWnd* pWnd = m_pWndInPlace;
    m_pWndInPlace = NULL;
    if (pWnd != NULL)
    {
        if (pWnd->GetSafeHwnd() != NULL)
            pWnd->DestroyWindow();
        delete pWnd;
    }
}

void CORXProp::OnClickButton(CPoint /*point*/)
{
    // Toggles the drop-down of an open combo, giving it focus first.
    if (IsCombo() && m_pWndInPlace != NULL && m_pWndInPlace->GetSafeHwnd() != NULL)
    {
        BOOL bDropped = (BOOL)m_pWndInPlace->SendMessage(CB_GETDROPPEDSTATE);
        m_pWndInPlace->SetFocus();
        m_pWndInPlace->SendMessage(CB_SHOWDROPDOWN, !bDropped);
    }
}

BOOL CORXProp::OnDblClick(CPoint /*point*/)
{
    // A double click takes the next choice of a list.
    if (!IsCombo() || !m_bEnabled)
        return FALSE;
    // Closes an open drop-down before the value moves on.
    if (m_pWndInPlace != NULL && m_pWndInPlace->GetSafeHwnd() != NULL)
        m_pWndInPlace->SendMessage(CB_SHOWDROPDOWN, FALSE);
    CString strValue = FormatProperty();
    // The value after the current one is taken, wrapping to the first. With True/False, True
    // becomes False and False wraps to True. A value not found in the list also starts at the
    // first option.
    POSITION pos = m_lstOptions.Find(strValue);
    if (pos != NULL)
        m_lstOptions.GetNext(pos);
    if (pos == NULL)
        pos = m_lstOptions.GetHeadPosition();
    CString strNext = m_lstOptions.GetAt(pos);
    // Fails when the next text is the current one, as with a single option, or when it cannot be
    // converted.
    if (strNext == strValue || !TextToVar(strNext))
        return FALSE;
    if (m_pWndInPlace != NULL && m_pWndInPlace->GetSafeHwnd() != NULL)
        m_pWndInPlace->SendMessage(CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)strNext);
    if (m_pWndList != NULL)
        m_pWndList->OnPropertyChanged(this);
    return TRUE;
}

void CORXProp::OnSelectCombo()
{
    if (m_pWndInPlace == NULL || m_pWndInPlace->GetSafeHwnd() == NULL)
        return;
    // No selection means no change.
    int nSel = (int)m_pWndInPlace->SendMessage(CB_GETCURSEL);
    if (nSel < 0)
        return;
    CString strText;
    // The length excludes the terminator, so the buffer gets one more character and the length is
    // then set exactly.
    int nLen = (int)m_pWndInPlace->SendMessage(CB_GETLBTEXTLEN, nSel);
    if (nLen > 0)
    {
        m_pWndInPlace->SendMessage(CB_GETLBTEXT, nSel, (LPARAM)strText.GetBuffer(nLen + 1));
        strText.ReleaseBuffer(nLen);
    }
    CString strOld = FormatProperty();
    // As in OnUpdateValue, the list is told only when conversion succeeds and the formatted value
    // differs.
    if (strText != strOld && TextToVar(strText) && FormatProperty() != strOld && m_pWndList != NULL)
        m_pWndList->OnPropertyChanged(this);
}

void CORXProp::OnCloseCombo()
{
    if (m_pWndInPlace != NULL && m_pWndInPlace->GetSafeHwnd() != NULL)
        m_pWndInPlace->SetFocus();
}

BOOL CORXProp::PushChar(UINT nChar)
{
    if (m_pWndInPlace == NULL || m_pWndInPlace->GetSafeHwnd() == NULL)
        return FALSE;
    // A list-only combo handles the character itself and selects the matching item. The selection
    // is then read back as the new value.
    if (IsCombo() && !m_bAllowEdit)
    {
        // A letter picks the choice that starts with it.
        m_pWndInPlace->SendMessage(WM_CHAR, nChar, 0);
        OnSelectCombo();
        return TRUE;
    }
    // Control characters, below space, are not typed.
    if (!m_bAllowEdit || nChar < _T(' '))
        return FALSE;
    // Typing on a selected row replaces its text.
    TCHAR sz[2] = {(TCHAR)nChar, 0};
    // The single character replaces the text, and EM_SETSEL 1,1 puts the caret after it. OnEdit
    // always creates the editor as a CORXPropInPlace, so the cast holds.
    m_pWndInPlace->SetWindowText(sz);
    HWND hEdit = ((CORXPropInPlace*)m_pWndInPlace)->GetEditHwnd();
    if (hEdit != NULL)
        ::SendMessage(hEdit, EM_SETSEL, 1, 1);
    return TRUE;
}

namespace
{
BOOL TextFits(CORXPropList* pList, const CString& strText, int nWidth, BOOL bBold)
{
    // Empty text, or a list without a window, counts as fitting.
    if (strText.IsEmpty() || pList->GetSafeHwnd() == NULL)
        return TRUE;
    CClientDC dc(pList);
    CFont* pOld = dc.SelectObject(pList->GetListFont());
    CSize size = dc.GetTextExtent(strText);
    dc.SelectObject(pOld);
    // Width is measured in the list font. For bold text an eighth is added, so 80 pixels is
    // counted as 90.
    if (bBold)
        size.cx += size.cx / 8;
    return size.cx <= nWidth;
}
} // namespace

CString CORXProp::GetNameTooltip()
{
    if (m_pWndList == NULL)
        return CString();
    // A tip for a name only where the column cuts it.
    int nWidth = IsCategory() ? m_Rect.Width() - m_pWndList->GetRowHeight()
                              : m_pWndList->GetListRect().left + m_pWndList->GetLeftColumnWidth() -
                                    m_Rect.left - (m_bGroup ? m_pWndList->GetRowHeight() : 0);
    return TextFits(m_pWndList, m_strName, nWidth - 2 * kTextMargin, IsCategory()) ? CString() : m_strName;
}

CString CORXProp::GetValueTooltip()
{
    // No value tip is shown while the editor is open. The width checked excludes the button.
    if (m_pWndList == NULL || m_bInPlaceEdit)
        return CString();
    CRect rect = GetValueRect();
    if (!m_rectButton.IsRectEmpty())
        rect.right = m_rectButton.left;
    CString strValue = FormatProperty();
    return TextFits(m_pWndList, strValue, rect.Width() - 2 * kTextMargin, FALSE) ? CString() : strValue;
}

HBRUSH CORXProp::OnCtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    // The editor is drawn in plain window colours. The brush returned belongs to globalData and is
    // not deleted here.
    pDC->SetTextColor(globalData.clrWindowText);
    pDC->SetBkColor(globalData.clrWindow);
    return (HBRUSH)globalData.brWindow.GetSafeHandle();
}

BOOL CORXProp::OnKillFocus(CWnd* /*pNewWnd*/)
{
    // The row's own editor (a dialog) has the focus meanwhile: the edit stays.
    return !m_bButtonIsDown;
}
