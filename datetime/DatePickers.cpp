/*
 * Button controls that edit a date, a time of day or a time span through a modal sheet, and a
 * small information dialog with mail and web links. A click posts WM_DATEPICKER_OPEN to the button
 * itself, and its handler calls OpenSheet. OpenSheet runs the subclass's RunSheet and, only when
 * that returns TRUE, sets the button's caption from FormatValue. Each RunSheet seeds its sheet
 * with m_value and overwrites m_value only on IDOK, so a cancelled sheet leaves both the value and
 * the caption as they were.
 */
#include "DatePickers.h"

#include <shellapi.h>

BEGIN_MESSAGE_MAP(CDatePickerBase, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_MESSAGE(WM_DATEPICKER_OPEN, OnOpenSheet)
END_MESSAGE_MAP()

CDatePickerBase::CDatePickerBase() {}

void CDatePickerBase::OnClicked()
{
    // Posted, so the click has finished before a modal sheet starts its own loop.
    PostMessage(WM_DATEPICKER_OPEN);
}

LRESULT CDatePickerBase::OnOpenSheet(WPARAM, LPARAM)
{
    // The BOOL from OpenSheet becomes the message result, nonzero only when the user confirmed the
    // sheet.
    return OpenSheet();
}

BOOL CDatePickerBase::OpenSheet()
{
    if (!RunSheet())
        return FALSE;
    SetWindowText(FormatValue());
    return TRUE;
}

BOOL CCDatePicker::RunSheet()
{
    CCDateSheet sheet(m_value, IDS_DATE_CAPTION, GetParent(), m_dwExtra);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    m_value = sheet.GetDate();
    return TRUE;
}

BOOL CCLDatePicker::RunSheet()
{
    CCLDateSheet sheet(m_value, IDS_DATE_CAPTION, GetParent(), m_dwExtra);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    m_value = sheet.GetLDate();
    return TRUE;
}

BOOL CCLTimeOfDayPicker::RunSheet()
{
    CCLTimeOfDaySheet sheet(m_value, IDS_TIMEOFDAY_CAPTION, GetParent());
    if (sheet.DoModal() != IDOK)
        return FALSE;
    m_value = sheet.GetTimeOfDay();
    return TRUE;
}

BOOL CCLTimeSpanPicker::RunSheet()
{
    CCLTimeSpanSheet sheet(m_value, IDS_TIMESPAN_CAPTION, GetParent());
    if (sheet.DoModal() != IDOK)
        return FALSE;
    m_value = sheet.GetTimeSpan();
    return TRUE;
}

// ---------------------------------------------------------------- CDateInfoDlg

BEGIN_MESSAGE_MAP(CDateInfoDlg, CDialog)
ON_WM_SETCURSOR()
ON_STN_CLICKED(IDC_INFO_MAIL, OnMailLink)
ON_STN_CLICKED(IDC_INFO_WEB, OnWebLink)
END_MESSAGE_MAP()

CDateInfoDlg::CDateInfoDlg(CWnd* pParent) : CDialog(IDD_DATE_INFO, pParent) {}

CString CDateInfoDlg::GetLinkTarget(int nIDC) const
{
    CString text;
    GetDlgItemText(nIDC, text);
    text.TrimLeft();
    text.TrimRight();
    // Only the mail link gets the mailto: scheme, and only when there is text; an empty field
    // stays empty, so the click handlers open nothing.
    if (nIDC == IDC_INFO_MAIL && !text.IsEmpty())
        text = _T("mailto:") + text;
    return text;
}

BOOL CDateInfoDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd != NULL && (pWnd->GetDlgCtrlID() == IDC_INFO_MAIL || pWnd->GetDlgCtrlID() == IDC_INFO_WEB))
    {
        // Before Windows 98 and 2000 the system has no hand: the arrow rather than no cursor.
        HCURSOR hCursor = ::LoadCursor(NULL, IDC_HAND);
        ::SetCursor(hCursor != NULL ? hCursor : ::LoadCursor(NULL, IDC_ARROW));
        // TRUE ends cursor handling here, so the dialog's default handling does not replace the
        // cursor just set.
        return TRUE;
    }
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CDateInfoDlg::OnMailLink()
{
    CString target = GetLinkTarget(IDC_INFO_MAIL);
    if (!target.IsEmpty())
        ::ShellExecuteA(m_hWnd, "open", target, NULL, NULL, SW_SHOWNORMAL);
}

void CDateInfoDlg::OnWebLink()
{
    CString target = GetLinkTarget(IDC_INFO_WEB);
    if (!target.IsEmpty())
        ::ShellExecuteA(m_hWnd, "open", target, NULL, NULL, SW_SHOWNORMAL);
}
