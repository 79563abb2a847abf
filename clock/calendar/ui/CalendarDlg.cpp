// CCalendarDlg and CDialogExpander: the calendar shows the diary's entries; the diary stores them.
#include "CalendarDlg.h"

#include "DiaryEntry.h"

namespace
{
const COLORREF kMonthBackground = 0xBBFFFF;
} // namespace

// ---- Expander ------------------------------------------------------------------------------------

CDialogExpander::CDialogExpander()
    : m_pDialog(NULL), m_nButton(0), m_nMarker(0), m_rcFull(0, 0, 0, 0), m_bExpanded(TRUE)
{
}

// The full window rect is taken before Expand(FALSE), which shrinks the dialog, so m_rcFull keeps
// the expanded height.
void CDialogExpander::Attach(CWnd* pDialog, UINT nButton, UINT nMarker, UINT nExpandedCaption)
{
    m_pDialog = pDialog;
    m_nButton = nButton;
    m_nMarker = nMarker;
    pDialog->GetWindowRect(&m_rcFull);
    // The button's caption at attach time is the collapsed caption; the expanded one comes from a
    // static that is then hidden.
    pDialog->GetDlgItemText(nButton, m_strCollapsed);
    pDialog->GetDlgItemText(nExpandedCaption, m_strExpanded);
    pDialog->GetDlgItem(nMarker)->ShowWindow(SW_HIDE);
    pDialog->GetDlgItem(nExpandedCaption)->ShowWindow(SW_HIDE);
    Expand(FALSE);
}

void CDialogExpander::Toggle()
{
    Expand(!m_bExpanded);
}

void CDialogExpander::Expand(BOOL bExpand)
{
    // Before Attach there is no dialog, so nothing is done.
    if (m_pDialog == NULL)
        return;
    m_bExpanded = bExpand;
    CRect rcNow;
    m_pDialog->GetWindowRect(&rcNow);
    int nHeight = m_rcFull.Height();
    if (!bExpand)
    {
        CRect rcMarker;
        m_pDialog->GetDlgItem(m_nMarker)->GetWindowRect(&rcMarker);
        m_pDialog->ScreenToClient(&rcMarker);
        CRect rcClient;
        m_pDialog->GetClientRect(&rcClient);
        // The collapsed height is the marker's bottom in client coordinates plus the frame height
        // (window height minus client height). Example: marker bottom 200, window 400, client 370,
        // giving 230.
        nHeight = rcMarker.bottom + (rcNow.Height() - rcClient.Height());
    }
    // The width and position are kept; only the height changes.
    m_pDialog->SetWindowPos(NULL, 0, 0, rcNow.Width(), nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pDialog->SetDlgItemText(m_nButton, bExpand ? m_strExpanded : m_strCollapsed);
}

// ---- Calendar --------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCalendarDlg, CDialog)
ON_NOTIFY(MCN_SELCHANGE, IDC_CAL_MONTH, OnSelChange)
ON_BN_CLICKED(IDC_CAL_REMINDER, OnReminder)
ON_BN_CLICKED(IDC_CAL_EXPAND, OnExpand)
END_MESSAGE_MAP()

CCalendarDlg::CCalendarDlg(IDiaryHost* pHost, const COleDateTime& dtToday,
                           const CDiaryReminderOptions& options, CWnd* pParent)
    : CDialog(IDD, pParent), m_dtShown(dtToday), m_nShownIndex(CDiary::GetDayIndex(dtToday)),
      m_bShownReminder(FALSE), m_pHost(pHost), m_options(options)
{
}

BOOL CCalendarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_calendar.SubclassDlgItem(IDC_CAL_MONTH, this);
    m_expander.Attach(this, IDC_CAL_EXPAND, IDC_CAL_MARKER, IDC_CAL_HIDE_TEXT);
    m_calendar.SetColor(MCSC_MONTHBK, kMonthBackground);
    // The selection is set before UpdateBoldDays, which asks the control for the months it shows.
    m_calendar.SetCurSel(m_dtShown);
    UpdateBoldDays();
    ShowDay();
    UpdateHeading();
    return TRUE;
}

void CCalendarDlg::UpdateHeading()
{
    SetDlgItemText(IDC_CAL_HEADING, _T("Diary Notes: ") + m_dtShown.Format(_T("%A, %B %d, %Y")));
}

void CCalendarDlg::UpdateBoldDays()
{
    // The control takes one state per month it shows, the partly shown ones included; only the
    // shown date's month has bold days.
    COleDateTime dtFirst, dtLast;
    int nMonths = m_calendar.GetMonthRange(dtFirst, dtLast, GMR_DAYSTATE);
    // states holds 24 months, so a wider range, or an invalid first date, leaves the day state as
    // it is.
    if (nMonths <= 0 || nMonths > 24 || dtFirst.GetStatus() != COleDateTime::valid)
        return;
    MONTHDAYSTATE states[24] = {};
    int nYear = dtFirst.GetYear();
    int nMonth = dtFirst.GetMonth();
    for (int i = 0; i < nMonths; i++)
    {
        // Only the shown date's month gets bold days; the other months keep 0.
        if (nYear == m_dtShown.GetYear() && nMonth == m_dtShown.GetMonth())
            states[i] = m_pHost->GetDiary().GetBoldDays(nYear, nMonth);
        // The month count runs past December into January of the next year, e.g. December 2024 to
        // January 2025.
        if (++nMonth > 12)
        {
            nMonth = 1;
            nYear++;
        }
    }
    m_calendar.SetDayState(nMonths, states);
}

void CCalendarDlg::EnableReminderControls()
{
    // The date and time controls are enabled only when the box is checked and not disabled, as it
    // is for a year that cannot be written.
    BOOL bOn = IsDlgButtonChecked(IDC_CAL_REMINDER) && GetDlgItem(IDC_CAL_REMINDER)->IsWindowEnabled();
    const UINT ids[] = {IDC_CAL_REMINDER_DATE, IDC_CAL_REMINDER_TIME, IDC_CAL_REMINDER_LABEL};
    for (UINT id : ids)
        GetDlgItem(id)->EnableWindow(bOn);
}

void CCalendarDlg::ShowDay()
{
    CDiary& diary = m_pHost->GetDiary();
    m_nShownIndex = CDiary::GetDayIndex(m_dtShown);
    // A year whose file could not be read is shown empty and cannot be written to.
    BOOL bWritable = diary.m_nYear == m_dtShown.GetYear();
    const CDiaryEntry* pEntry = bWritable ? diary.GetDiaryEntry(m_nShownIndex) : NULL;
    // A day without a note shows none, whatever text an older file kept in its entry.
    SetDlgItemText(IDC_CAL_NOTE, pEntry != NULL && pEntry->m_bHasText ? pEntry->m_strText : CString());
    ((CEdit*)GetDlgItem(IDC_CAL_NOTE))->SetReadOnly(!bWritable);
    GetDlgItem(IDC_CAL_REMINDER)->EnableWindow(bWritable);

    // Without a reminder, the date and time controls show the shown date.
    COleDateTime dtReminder = m_dtShown;
    m_bShownReminder =
        pEntry != NULL && diary.GetReminder(m_nShownIndex, m_pHost->GetDiaryAlarms(), dtReminder);
    CheckDlgButton(IDC_CAL_REMINDER, m_bShownReminder ? BST_CHECKED : BST_UNCHECKED);
    ((CDateTimeCtrl*)GetDlgItem(IDC_CAL_REMINDER_DATE))->SetTime(dtReminder);
    ((CDateTimeCtrl*)GetDlgItem(IDC_CAL_REMINDER_TIME))->SetTime(dtReminder);
    EnableReminderControls();
}

void CCalendarDlg::StoreShownDay()
{
    CDiary& diary = m_pHost->GetDiary();
    // Nothing is stored for a year that is not current, such as a damaged one.
    if (diary.m_nYear != m_dtShown.GetYear())
        return;
    CString strText;
    GetDlgItemText(IDC_CAL_NOTE, strText);
    BOOL bReminder = IsDlgButtonChecked(IDC_CAL_REMINDER);
    COleDateTime dtDate, dtTime;
    ((CDateTimeCtrl*)GetDlgItem(IDC_CAL_REMINDER_DATE))->GetTime(dtDate);
    ((CDateTimeCtrl*)GetDlgItem(IDC_CAL_REMINDER_TIME))->GetTime(dtTime);
    COleDateTime dtReminder;
    // The date comes from one control and the time from the other: 2024-02-29 and 09:30:00 give
    // 2024-02-29 09:30:00.
    dtReminder.SetDateTime(dtDate.GetYear(), dtDate.GetMonth(), dtDate.GetDay(), dtTime.GetHour(),
                           dtTime.GetMinute(), dtTime.GetSecond());
    diary.StoreDay(m_nShownIndex, strText, bReminder, dtReminder, m_pHost->GetDiaryAlarms(), m_options);
}

void CCalendarDlg::OnSelChange(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMSELCHANGE* pChange = (const NMSELCHANGE*)pNMHDR;
    COleDateTime dtNew(pChange->stSelStart.wYear, pChange->stSelStart.wMonth, pChange->stSelStart.wDay, 0, 0,
                       0);
    // Invalid dates, and dates with no day index, are ignored.
    if (dtNew.GetStatus() != COleDateTime::valid || CDiary::GetDayIndex(dtNew) == 0)
        return;
    // The same day selected again stores nothing and does not redraw the pane.
    if (dtNew.GetYear() == m_dtShown.GetYear() && dtNew.GetMonth() == m_dtShown.GetMonth() &&
        dtNew.GetDay() == m_dtShown.GetDay())
        return;
    // The shown day is stored before m_dtShown changes, since StoreShownDay uses the old date and
    // index.
    StoreShownDay();
    m_dtShown = dtNew;
    // The host saves a changed current year before making the new one current.
    if (m_pHost->GetDiary().m_nYear != dtNew.GetYear())
        m_pHost->SwitchDiaryYear(dtNew.GetYear());
    ShowDay();
    UpdateHeading();
    // Bold days are rebuilt after the store, so a note just written counts, and for the new month.
    UpdateBoldDays();
    if (!m_expander.IsExpanded())
        m_expander.Expand(TRUE);
}

void CCalendarDlg::OnReminder()
{
    EnableReminderControls();
}

void CCalendarDlg::OnExpand()
{
    m_expander.Toggle();
}

void CCalendarDlg::OnOK()
{
    StoreShownDay();
    // Saving leaves no year current: the shown year is read back for the display.
    int nYear = m_pHost->GetDiary().m_nYear;
    // Short-circuit: only a current year is saved, and only a successful save of the shown year
    // makes that year current again for the display.
    if (nYear >= 0 && m_pHost->SaveDiary(nYear) && nYear == m_dtShown.GetYear())
        m_pHost->SwitchDiaryYear(nYear);
    // The pane shows the final state before the dialog closes.
    ShowDay();
    CDialog::OnOK();
}
