/*
 * Edits one zone in a modal dialog for its owner, a CTorvaneDlg, which fills the public fields and
 * sets m_pOwner before DoModal and reads the fields back after IDOK. OnInitDialog loads the start
 * and end transition rules from the owner's m_workZone into the week, weekday and month combos and
 * the two time controls, or puts in fixed defaults when daylight saving is off. Offsets, names and
 * the check box go through DoDataExchange, and the check box also turns the daylight controls on
 * and off. OnOK writes the rules straight back into m_workZone, then lets CDialog::OnOK run the
 * exchange and close.
 */
#include "EditTimezoneDlg.h"

#include <limits.h>

#include "TorvaneDlg.h"
#include "ZoneRules.h"
#include "torvane/resource.h"

BEGIN_MESSAGE_MAP(CEditTimezoneDlg, CDialog)
ON_BN_CLICKED(IDC_USE_DAYLIGHT, OnUseDaylightSaving)
ON_WM_DESTROY()
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_START_TIME, OnDateTimeChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_END_TIME, OnDateTimeChange)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CEditTimezoneDlg::CEditTimezoneDlg(CWnd* pParent)
    : CDialog(IDD_EDIT_TIMEZONE, pParent), m_pOwner(NULL), m_nOffsetHours(0), m_nOffsetMinutes(0),
      m_bUseDaylight(FALSE), m_nDaylightHours(0), m_nDaylightMinutes(0)
{
    // Only the time of day of these matters, and OnInitDialog replaces both before they are shown.
    m_startTime = COleDateTime::GetCurrentTime();
    m_endTime = COleDateTime::GetCurrentTime();
}

void CEditTimezoneDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DAYLIGHT_MINUTES_SPIN, m_spinDaylightMinutes);
    DDX_Control(pDX, IDC_DAYLIGHT_HOURS_SPIN, m_spinDaylightHours);
    DDX_Control(pDX, IDC_END_WEEK, m_cbEndWeek);
    DDX_Control(pDX, IDC_END_MONTH, m_cbEndMonth);
    DDX_Control(pDX, IDC_END_WEEKDAY, m_cbEndWeekday);
    DDX_Control(pDX, IDC_START_MONTH, m_cbStartMonth);
    DDX_Control(pDX, IDC_START_WEEKDAY, m_cbStartWeekday);
    DDX_Control(pDX, IDC_START_WEEK, m_cbStartWeek);
    DDX_Control(pDX, IDC_OFFSET_MINUTES_SPIN, m_spinOffsetMinutes);
    DDX_Control(pDX, IDC_OFFSET_HOURS_SPIN, m_spinOffsetHours);
    DDX_Text(pDX, IDC_OFFSET_HOURS, m_nOffsetHours);
    DDV_MinMaxInt(pDX, m_nOffsetHours, -13, 13);
    DDX_Text(pDX, IDC_OFFSET_MINUTES, m_nOffsetMinutes);
    // Any number of minutes is an offset; only one that would not fit the zone's Bias (with up
    // to 13 hours added and its sign turned for the file) is refused.
    DDV_MinMaxInt(pDX, m_nOffsetMinutes, -(INT_MAX - 13 * 60), INT_MAX - 13 * 60);
    DDX_Check(pDX, IDC_USE_DAYLIGHT, m_bUseDaylight);
    DDX_DateTimeCtrl(pDX, IDC_START_TIME, m_startTime);
    DDX_DateTimeCtrl(pDX, IDC_END_TIME, m_endTime);
    DDX_Text(pDX, IDC_STANDARD_NAME, m_strStandardName);
    DDV_MaxChars(pDX, m_strStandardName, TORVANE_ZONE_NAME_CHARS);
    DDX_Text(pDX, IDC_DISPLAY_NAME, m_strDisplayName);
    DDV_MaxChars(pDX, m_strDisplayName, 62);
    DDX_Text(pDX, IDC_DAYLIGHT_NAME, m_strDaylightName);
    DDV_MaxChars(pDX, m_strDaylightName, TORVANE_ZONE_NAME_CHARS);
    DDX_Text(pDX, IDC_DAYLIGHT_HOURS, m_nDaylightHours);
    DDV_MinMaxInt(pDX, m_nDaylightHours, -13, 13);
    DDX_Text(pDX, IDC_DAYLIGHT_MINUTES, m_nDaylightMinutes);
    DDV_MinMaxInt(pDX, m_nDaylightMinutes, -59, 59);
}

BOOL CEditTimezoneDlg::OnInitDialog()
{
    // The base call runs the first exchange, which subclasses the combos and spins used below.
    CDialog::OnInitDialog();

    // m_pOwner must be set before DoModal, because it is read here without a check.
    const TIME_ZONE_INFORMATION& zone = m_pOwner->m_workZone;
    if (m_bUseDaylight)
    {
        // Combo rows count from 0 and the SYSTEMTIME fields from 1, so a wMonth of 3 selects row
        // 2; the weekday needs no shift.
        m_cbStartWeek.SetCurSel(zone.DaylightDate.wDay - 1);
        m_cbStartWeekday.SetCurSel(zone.DaylightDate.wDayOfWeek);
        m_cbStartMonth.SetCurSel(zone.DaylightDate.wMonth - 1);
        // Day 0 of COleDateTime is 30 December 1899, so the value carries only the rule's time of
        // day.
        m_startTime.SetDateTime(1899, 12, 30, zone.DaylightDate.wHour, zone.DaylightDate.wMinute,
                                zone.DaylightDate.wSecond);
        m_cbEndWeek.SetCurSel(zone.StandardDate.wDay - 1);
        m_cbEndWeekday.SetCurSel(zone.StandardDate.wDayOfWeek);
        m_cbEndMonth.SetCurSel(zone.StandardDate.wMonth - 1);
        m_endTime.SetDateTime(1899, 12, 30, zone.StandardDate.wHour, zone.StandardDate.wMinute,
                              zone.StandardDate.wSecond);
    }
    else
    {
        // In OnOK these rows become wDay 5, wDayOfWeek 0 and wMonth 3 at 2:00 for the start, and
        // wMonth 10 at 1:00 for the end.
        m_cbStartWeek.SetCurSel(4);
        m_cbStartWeekday.SetCurSel(0);
        m_cbStartMonth.SetCurSel(2);
        m_startTime.SetDateTime(1899, 12, 30, 2, 0, 0);
        m_cbEndWeek.SetCurSel(4);
        m_cbEndWeekday.SetCurSel(0);
        m_cbEndMonth.SetCurSel(9);
        m_endTime.SetDateTime(1899, 12, 30, 1, 0, 0);
    }
    m_spinOffsetHours.SetRange(-13, 13);
    m_spinDaylightHours.SetRange(-13, 13);
    m_spinOffsetMinutes.SetRange(-59, 59);
    m_spinDaylightMinutes.SetRange(-59, 59);
    // The first exchange ran before the times were set, so the times reach the date-time controls
    // only now.
    UpdateData(FALSE);
    EnableDaylightControls(m_bUseDaylight);
    return TRUE;
}

void CEditTimezoneDlg::EnableDaylightControls(BOOL bEnable)
{
    static const int s_others[] = {IDC_DAYLIGHT_NAME,        IDC_DAYLIGHT_BIAS_LABEL,
                                   IDC_DAYLIGHT_HOURS_LABEL, IDC_DAYLIGHT_MINUTES_LABEL,
                                   IDC_DAYLIGHT_HOURS,       IDC_DAYLIGHT_MINUTES};
    // Every id from IDC_START_DAY_LABEL to IDC_DAYLIGHT_NAME_LABEL is taken, whatever lies
    // between, and ids with no control are skipped.
    for (int id = IDC_START_DAY_LABEL; id <= IDC_DAYLIGHT_NAME_LABEL; id++)
    {
        CWnd* pControl = GetDlgItem(id);
        if (pControl != NULL)
            pControl->EnableWindow(bEnable);
    }
    for (size_t i = 0; i < sizeof(s_others) / sizeof(s_others[0]); i++)
    {
        CWnd* pControl = GetDlgItem(s_others[i]);
        if (pControl != NULL)
            pControl->EnableWindow(bEnable);
    }
}

void CEditTimezoneDlg::OnUseDaylightSaving()
{
    // A refused offset field stops the exchange before it reaches the check box, which leaves
    // m_bUseDaylight and the controls as they were.
    UpdateData(TRUE);
    EnableDaylightControls(m_bUseDaylight);
}

void CEditTimezoneDlg::OnDestroy()
{
    CDialog::OnDestroy();
}

void CEditTimezoneDlg::OnDateTimeChange(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Every change reads all fields back, including the start and end times that OnOK copies into
    // the rules.
    UpdateData(TRUE);
    *pResult = 0;
}

// The handler is empty, so the context menu message is taken and nothing is shown.
void CEditTimezoneDlg::OnContextMenu(CWnd* pWnd, CPoint point) {}

int CEditTimezoneDlg::RuleIndex(CComboBox& combo)
{
    // Only an entry chosen from the list counts: text typed into the combo's edit field is not read.
    return combo.GetCurSel();
}

void CEditTimezoneDlg::OnOK()
{
    // The box itself is the truth: the flag can be stale when an earlier exchange stopped
    // at a refused field before reaching it.
    m_bUseDaylight = IsDlgButtonChecked(IDC_USE_DAYLIGHT) == BST_CHECKED;
    TIME_ZONE_INFORMATION& zone = m_pOwner->m_workZone;
    if (m_bUseDaylight)
    {
        CComboBox* combos[] = {&m_cbStartWeek, &m_cbStartWeekday, &m_cbStartMonth,
                               &m_cbEndWeek,   &m_cbEndWeekday,   &m_cbEndMonth};
        int indexes[6];
        for (int i = 0; i < 6; i++)
        {
            // All six combos are checked before any field of the zone is written, so a refusal
            // leaves the owner's zone as it was.
            indexes[i] = RuleIndex(*combos[i]);
            if (indexes[i] == CB_ERR)
            {
                AfxMessageBox(
                    _T("Please choose the week, the day and the month of both the start and the end of ")
                    _T("daylight saving time."),
                    MB_ICONEXCLAMATION);
                // Focus goes to the first combo without a choice, and the dialog stays open.
                combos[i]->SetFocus();
                return;
            }
        }
        // A wYear of 0 makes the date a yearly rule on the n-th weekday of the month, so week row
        // 4 becomes wDay 5.
        zone.DaylightDate.wYear = 0;
        zone.DaylightDate.wDay = (WORD)(indexes[0] + 1);
        zone.DaylightDate.wDayOfWeek = (WORD)indexes[1];
        zone.DaylightDate.wMonth = (WORD)(indexes[2] + 1);
        // The times come from the last exchange and are not read from the controls here.
        zone.DaylightDate.wHour = (WORD)m_startTime.GetHour();
        zone.DaylightDate.wMinute = (WORD)m_startTime.GetMinute();
        zone.DaylightDate.wSecond = (WORD)m_startTime.GetSecond();
        zone.DaylightDate.wMilliseconds = 0;
        zone.StandardDate.wYear = 0;
        zone.StandardDate.wDay = (WORD)(indexes[3] + 1);
        zone.StandardDate.wDayOfWeek = (WORD)indexes[4];
        zone.StandardDate.wMonth = (WORD)(indexes[5] + 1);
        zone.StandardDate.wHour = (WORD)m_endTime.GetHour();
        zone.StandardDate.wMinute = (WORD)m_endTime.GetMinute();
        zone.StandardDate.wSecond = (WORD)m_endTime.GetSecond();
        zone.StandardDate.wMilliseconds = 0;
    }
    else
    {
        // A wMonth of 0 is what EditZone reads back as daylight saving off; the other rule fields
        // are left as they were.
        zone.DaylightDate.wMonth = 0;
        zone.StandardDate.wMonth = 0;
    }
    // The base OnOK runs the exchange and closes only when every field passes.
    CDialog::OnOK();
}
