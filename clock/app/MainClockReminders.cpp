// CMainClockDlg: the alarm list command and the quick reminders.
#include "MainClockDlg.h"

#include "AlarmConfig.h"
#include "AlarmListDlg.h"
#include "Alarms.h"
#include "ClockApp.h"
#include "PlatformServices.h"
#include "resource.h"

namespace
{
struct ReminderCommand
{
    UINT nID;
    int nMinutes;
};

const ReminderCommand kReminders[] = {
    {ID_REMIND_1MIN, 1},      {ID_REMIND_3MIN, 3},       {ID_REMIND_5MIN, 5},     {ID_REMIND_10MIN, 10},
    {ID_REMIND_15MIN, 15},    {ID_REMIND_20MIN, 20},     {ID_REMIND_30MIN, 30},   {ID_REMIND_45MIN, 45},
    {ID_REMIND_1HOUR, 60},    {ID_REMIND_3HOURS, 180},   {ID_REMIND_4HOURS, 240}, {ID_REMIND_5HOURS, 300},
    {ID_REMIND_12HOURS, 720}, {ID_REMIND_24HOURS, 1440}, {ID_REMIND_2DAYS, 2880}, {ID_REMIND_1WEEK, 10080},
    {ID_REMIND_CUSTOM, 0},
};

// The Sound page's buttons sound through the clock window.
class CClockSoundTester : public IAlarmSoundTester
{
public:
    explicit CClockSoundTester(CMainClockDlg* pDlg) : m_pDlg(pDlg) {}
    virtual void PlayAlarmSound(const CString& strFile) { m_pDlg->PlayAlarmSound(strFile); }
    virtual void StopAlarmSound() { m_pDlg->StopAlarmSound(); }
    virtual void PlayCdTrack(int nTrack) { m_pDlg->PlayCdTrack(nTrack); }
    virtual void StopMciPlayback() { m_pDlg->StopMciPlayback(); }

private:
    CMainClockDlg* m_pDlg;
};

BOOL AgentInstalled()
{
    CClockApp* pApp = GetClockApp();
    return pApp != NULL && !pApp->m_bAgentMissing;
}
} // namespace

int CMainClockDlg::ReminderMinutes(UINT nID)
{
    for (const ReminderCommand& r : kReminders)
        if (r.nID == nID)
            return r.nMinutes;
    return -1;
}

void CMainClockDlg::OnCmdAlarmsList()
{
    if (m_openDialogs.Activate(COpenDialogs::kindAlarmList))
        return;
    SuspendAutoHide(TRUE);
    CClockSoundTester tester(this);
    CAlarmListDlg dlg(&m_alarmEngine, this);
    COpenDialogs::CScope open(m_openDialogs, COpenDialogs::kindAlarmList, &dlg);
    dlg.m_pSoundOwner = &tester;
    dlg.m_bAgentInstalled = AgentInstalled();
    dlg.DoModal();
    SuspendAutoHide(FALSE);
}

void CMainClockDlg::OnCmdReminder(UINT nID)
{
    int nMinutes = ReminderMinutes(nID);
    if (nMinutes >= 0)
        CreateReminder(nMinutes);
}

void CMainClockDlg::PrepareReminder(CAlarmConfig& sheet, const CAlarms& scratch, int nMinutes,
                                    const COleDateTime& dtNow) const
{
    sheet.FillFromAlarm(scratch);
    sheet.m_setup.m_strName = _T("Unnamed Reminder");
    sheet.m_setup.m_bRemoveOnCompletion = TRUE;
    COleDateTime dtDue = dtNow + COleDateTimeSpan(0, 0, nMinutes, 0);
    sheet.m_setup.m_dtDate = COleDateTime(dtDue.GetYear(), dtDue.GetMonth(), dtDue.GetDay(), 0, 0, 0);
    sheet.m_setup.m_dtTime =
        COleDateTime(1899, 12, 30, dtDue.GetHour(), dtDue.GetMinute(), dtDue.GetSecond());
    sheet.m_setup.m_bDisplayMessage = TRUE;
    sheet.m_setup.m_strMessage = _T("Reminder...");
    sheet.m_setup.m_strTimeFormat = GetAlarmTimeFormat();
    sheet.m_sound.m_bPlaySound = TRUE;
    sheet.m_action.m_bRunApplication = FALSE;
    sheet.m_action.m_bShutDown = FALSE;
}

CAlarms* CMainClockDlg::AddReminder(const CAlarmConfig& sheet, const COleDateTime& dtNow)
{
    // The pages go into a scratch record first: nothing is added unless a slot can be had.
    CAlarms scratch;
    sheet.CopyToAlarm(scratch, dtNow);
    CAlarms* pAlarm = NewAlarm();
    if (pAlarm == NULL)
        return NULL;
    LONG nId = pAlarm->m_nId, tCreated = pAlarm->m_tCreated;
    pAlarm->CopyFrom(scratch);
    pAlarm->m_nId = nId;
    pAlarm->m_tCreated = tCreated;
    // The user asked for this reminder: one whose time came while the sheet stood open, or comes
    // before the sweeps arm it ("Custom" taken as it opened), rings instead of never.
    m_alarmEngine.Arm(pAlarm, dtNow);
    MarkAlarmsChanged();
    return pAlarm;
}

void CMainClockDlg::CreateReminder(int nMinutes)
{
    // Each reminder command shows a sheet of its own, also over one still open: each adds its own
    // reminder.
    SuspendAutoHide(TRUE);
    CAlarms scratch;
    CClockSoundTester tester(this);
    CAlarmConfig sheet(_T("Reminder Properties"), this);
    sheet.m_setup.m_bAgentInstalled = AgentInstalled();
    sheet.m_sound.m_pOwner = &tester;
    PrepareReminder(sheet, scratch, nMinutes, GetLocalNow());
    // A time that passed while the sheet stood open is past when it is accepted.
    if (sheet.DoModal() == IDOK)
        AddReminder(sheet, GetLocalNow());
    SuspendAutoHide(FALSE);
}
