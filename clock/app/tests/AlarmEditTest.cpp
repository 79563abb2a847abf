// The alarm sheet's pages against the record (shut-down kinds, the activation, the state, a zero
// interval), the alarm list's buttons on the engine (New and Cancel, Modify, Delete, Replicate,
// the refusals for a firing alarm) and the quick reminders.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>

#include "AlarmConfig.h"
#include "AlarmEngine.h"
#include "AlarmListDlg.h"
#include "Alarms.h"
#include "MainClockDlg.h"
#include "MainClockDlgProbe.h"
#include "velmora/resource.h"

namespace
{
// The list dialog without its window: the sheet's outcome and the refusals are the test's.
class CTestAlarmList : public CAlarmListDlg
{
public:
    // The list is filled once, at construction, from whatever the engine holds then. The clock is
    // fixed at 2026-12-09 12:00:00, so each sheet's outcome is judged against a known moment;
    // tests move m_dtNow inside a sheet to stand for time passing while it is open.
    explicit CTestAlarmList(CAlarmEngine* pEngine)
        : CAlarmListDlg(pEngine, NULL), m_dtNow(2026, 12, 9, 12, 0, 0)
    {
        FillList();
    }
    // By default a sheet is cancelled untouched; tests replace it to edit the pages and return
    // IDOK.
    std::function<INT_PTR(CAlarmConfig&)> m_sheet = [](CAlarmConfig&) { return (INT_PTR)IDCANCEL; };
    // Counts opened sheets, so a refused command shows as a count that did not grow.
    int m_nSheets = 0;
    // Refusal texts in the order they came, in place of message boxes.
    CStringArray m_refusals;
    COleDateTime m_dtNow;

protected:
    INT_PTR RunSheet(CAlarmConfig& sheet) override
    {
        m_nSheets++;
        return m_sheet(sheet);
    }
    void ReportRefusal(LPCTSTR pszText) override { m_refusals.Add(pszText); }
    // The list decides an alarm's state against this time, not the system clock.
    COleDateTime Now() const override { return m_dtNow; }
};

// The alarm is already in the engine's array when returned; its name and state are set afterwards,
// directly on the engine's record.
CAlarms* AddAlarm(CAlarmEngine& engine, LPCTSTR pszName, LONG nState)
{
    CAlarms* p = engine.NewAlarm();
    p->m_strName = pszName;
    p->m_nState = nState;
    return p;
}
} // namespace

// The four kinds map to radios 0 to 3. EWX_FORCE alone and 7, neither of them one of the four,
// fall to radio 3 and come back as EWX_SHUTDOWN.
TEST(AlarmEdit, ShutDownKindsMapToTheRadioButtonsAndBack)
{
    struct Case
    {
        LONG nKind;
        int nRadio;
        LONG nBack;
    } cases[] = {{EWX_LOGOFF, 0, EWX_LOGOFF},  {EWX_POWEROFF, 1, EWX_POWEROFF},
                 {EWX_REBOOT, 2, EWX_REBOOT},  {EWX_SHUTDOWN, 3, EWX_SHUTDOWN},
                 {EWX_FORCE, 3, EWX_SHUTDOWN}, {7, 3, EWX_SHUTDOWN}};
    for (const Case& c : cases)
    {
        CAlarms alarm;
        alarm.m_nShutDownKind = c.nKind;
        CAlarmConfig sheet(_T("Alarm Properties"), NULL);
        sheet.FillFromAlarm(alarm);
        EXPECT_EQ(c.nRadio, sheet.m_action.m_nShutDownRadio) << c.nKind;
        // The time passed here only decides the state, which this test does not check.
        sheet.CopyToAlarm(alarm, COleDateTime(2000, 1, 1, 0, 0, 0));
        EXPECT_EQ(c.nBack, alarm.m_nShutDownKind) << c.nKind;
    }
}

TEST(AlarmEdit, PagesCarryEveryFieldAndTheActivationDecidesTheState)
{
    CAlarms from;
    // A name full of percent signs must come back character for character.
    from.m_strName = _T("100% %s %n");
    from.m_dtActivation = COleDateTime(2026, 12, 24, 18, 30, 15);
    from.m_bEnabled = FALSE;
    from.m_bRemoveOnCompletion = TRUE;
    from.m_bRepeat = TRUE;
    from.SetRepeatInterval(1, 2, 3, 4);
    from.m_bDisplayMessage = FALSE;
    from.m_strMessage = _T("msg");
    from.m_bSpeakMessage = TRUE;
    from.m_bPlaySound = TRUE;
    from.m_strSoundFile = _T("c:\\a.wav");
    from.m_bPlayCdAudio = TRUE;
    from.m_nCdTrack = 7;
    from.m_bRunApplication = TRUE;
    from.m_strCommandLine = _T("notepad");
    from.m_bRunMinimised = TRUE;
    from.m_bShutDown = TRUE;
    from.m_bCloseAll = TRUE;
    from.m_nShutDownKind = EWX_REBOOT;

    CAlarmConfig sheet(_T("Alarm Properties"), NULL);
    sheet.FillFromAlarm(from);
    EXPECT_EQ(1, sheet.m_setup.m_nIntervalDays);
    // The interval 1 day 2:03:04 is split: the days go to their own field, and the rest is a time
    // of day on the zero date 1899-12-30.
    EXPECT_EQ(COleDateTime(1899, 12, 30, 2, 3, 4), sheet.m_setup.m_dtIntervalTime);
    // The activation's time part is likewise held on the zero date, apart from its date.
    EXPECT_EQ(COleDateTime(1899, 12, 30, 18, 30, 15), sheet.m_setup.m_dtTime);

    // The state comes from the activation against now. In the same second it is NEW; one second
    // later it is IDLE. The ARMED state set before is overwritten in both cases.
    struct Case
    {
        COleDateTime dtNow;
        LONG nState;
    } cases[] = {{COleDateTime(2026, 12, 24, 18, 30, 15), ALARMSTATE_NEW},
                 {COleDateTime(2026, 12, 24, 18, 30, 16), ALARMSTATE_IDLE}};
    for (const Case& c : cases)
    {
        CAlarms to;
        to.m_nState = ALARMSTATE_ARMED;
        sheet.CopyToAlarm(to, c.dtNow);
        EXPECT_EQ(c.nState, to.m_nState);
        EXPECT_EQ(from.m_dtActivation, to.m_dtActivation);
        EXPECT_STREQ(_T("100% %s %n"), to.m_strName);
        EXPECT_EQ(from.m_tsRepeatInterval, to.m_tsRepeatInterval);
        EXPECT_TRUE(to.m_bRepeat);
        EXPECT_FALSE(to.m_bEnabled);
        EXPECT_TRUE(to.m_bRemoveOnCompletion);
        EXPECT_FALSE(to.m_bDisplayMessage);
        EXPECT_STREQ(_T("msg"), to.m_strMessage);
        EXPECT_TRUE(to.m_bSpeakMessage);
        EXPECT_TRUE(to.m_bPlaySound);
        EXPECT_STREQ(_T("c:\\a.wav"), to.m_strSoundFile);
        EXPECT_TRUE(to.m_bPlayCdAudio);
        EXPECT_EQ(7, to.m_nCdTrack);
        EXPECT_TRUE(to.m_bRunApplication);
        EXPECT_STREQ(_T("notepad"), to.m_strCommandLine);
        EXPECT_TRUE(to.m_bRunMinimised);
        EXPECT_TRUE(to.m_bShutDown);
        EXPECT_TRUE(to.m_bCloseAll);
        EXPECT_EQ(EWX_REBOOT, to.m_nShutDownKind);
    }
}

TEST(AlarmEdit, AZeroIntervalClearsRepeatAndKeepsTheStoredInterval)
{
    CAlarmConfig sheet(_T("Alarm Properties"), NULL);
    CAlarms alarm;
    sheet.FillFromAlarm(alarm);
    sheet.m_setup.m_bRepeat = TRUE;
    // Set after FillFromAlarm, so the sheet still holds the default alarm's zero interval while
    // the record holds 5 hours.
    alarm.SetRepeatInterval(0, 5, 0, 0);
    sheet.CopyToAlarm(alarm, COleDateTime(2000, 1, 1, 0, 0, 0));
    EXPECT_FALSE(alarm.m_bRepeat);
    EXPECT_EQ(COleDateTimeSpan(0, 5, 0, 0), alarm.m_tsRepeatInterval);

    // Only the days change and the page's time stays zero, so the interval becomes exactly 3 days
    // and repeat is on again.
    sheet.m_setup.m_nIntervalDays = 3;
    sheet.CopyToAlarm(alarm, COleDateTime(2000, 1, 1, 0, 0, 0));
    EXPECT_TRUE(alarm.m_bRepeat);
    EXPECT_EQ(COleDateTimeSpan(3, 0, 0, 0), alarm.m_tsRepeatInterval);
}

TEST(AlarmEdit, RepeatAlarmEnablesTheIntervalControlsButNotTheDaysSpin)
{
    // Real windows are created, so dialog templates are taken from the test executable's
    // resources.
    AfxSetResourceHandle(::GetModuleHandle(NULL));
    CAlarmConfig sheet(_T("Alarm Properties"), NULL);
    sheet.m_setup.m_bRepeat = FALSE;
    ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU));
    CWnd& page = sheet.m_setup;
    ASSERT_TRUE(page.GetSafeHwnd() != NULL);
    const int kInterval[] = {IDC_REPEAT_TIME, IDC_REPEAT_DAYS, IDC_REPEAT_LABEL, IDC_DAYS_LABEL,
                             IDC_HMS_LABEL};
    for (int bRepeat = 0; bRepeat <= 1; bRepeat++)
    {
        CWnd* pRepeat = page.GetDlgItem(IDC_ALARM_REPEAT);
        // BM_SETCHECK alone sends no notification, so the click is sent to the page as BN_CLICKED,
        // as a real click would be.
        pRepeat->SendMessage(BM_SETCHECK, bRepeat ? BST_CHECKED : BST_UNCHECKED, 0);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALARM_REPEAT, BN_CLICKED),
                         (LPARAM)pRepeat->GetSafeHwnd());
        for (int nID : kInterval)
            EXPECT_EQ(bRepeat != 0, page.GetDlgItem(nID)->IsWindowEnabled() != FALSE)
                << nID << " " << bRepeat;
        // The spin stays enabled whether repeat is on or off.
        EXPECT_TRUE(page.GetDlgItem(IDC_REPEAT_DAYS_SPIN)->IsWindowEnabled()) << bRepeat;
    }
    sheet.DestroyWindow();
}

TEST(AlarmEdit, NewAddsADefaultAlarmThatCancelKeepsAndOkStoresThePages)
{
    CAlarmEngine engine;
    AddAlarm(engine, _T("kept"), ALARMSTATE_ARMED);
    // Cleared so that the m_bChanged checked below can come only from NewAlarm.
    engine.ClearAlarmsChanged();
    LONG nNextId = engine.m_nNextAlarmId;
    CTestAlarmList list(&engine);
    CString strShownName;
    int nCountWhileOpen = 0;
    // The sheet reads its own name field and the engine's count while it is open, before it
    // returns.
    list.m_sheet = [&](CAlarmConfig& sheet) {
        strShownName = sheet.m_setup.m_strName;
        nCountWhileOpen = engine.GetAlarmCount();
        return (INT_PTR)IDCANCEL;
    };
    list.NewAlarm();
    EXPECT_EQ(1, list.m_nSheets);
    EXPECT_STREQ(_T("Unnamed Alarm"), strShownName) << "the sheet shows a new alarm's defaults";
    EXPECT_EQ(2, nCountWhileOpen) << "the alarm is in the list before its sheet opens";
    ASSERT_EQ(2, engine.GetAlarmCount());
    // Index 1 is the new alarm, after "kept". Cancel neither removes it nor gives back its id.
    EXPECT_STREQ(_T("Unnamed Alarm"), engine.GetAlarm(1)->m_strName) << "Cancel keeps the new alarm";
    EXPECT_EQ(ALARMSTATE_IDLE, engine.GetAlarm(1)->m_nState);
    EXPECT_EQ(nNextId + 1, engine.m_nNextAlarmId);
    EXPECT_TRUE(engine.m_bChanged) << "the new alarm is to be written";

    // The date page and the time page combine into the activation, 2026-12-10 09:15. That is a day
    // after the list's now, so the alarm is NEW.
    list.m_sheet = [](CAlarmConfig& sheet) {
        sheet.m_setup.m_strName = _T("Dentist");
        sheet.m_setup.m_dtDate = COleDateTime(2026, 12, 10, 0, 0, 0);
        sheet.m_setup.m_dtTime = COleDateTime(1899, 12, 30, 9, 15, 0);
        return (INT_PTR)IDOK;
    };
    list.NewAlarm();
    ASSERT_EQ(3, engine.GetAlarmCount());
    CAlarms* p = engine.GetAlarm(2);
    EXPECT_STREQ(_T("Dentist"), p->m_strName);
    EXPECT_EQ(COleDateTime(2026, 12, 10, 9, 15, 0), p->m_dtActivation);
    EXPECT_EQ(ALARMSTATE_NEW, p->m_nState);
    EXPECT_NE(engine.GetAlarm(0)->m_nId, p->m_nId);
}

// The alarm is due at 12:00:10. The sheet opens at 12:00:00 and is accepted at 12:00:11, one
// second past, so it is stored IDLE and never rings.
TEST(AlarmEdit, ATimeThatPassedWhileTheSheetWasOpenIsStoredIdle)
{
    CAlarmEngine engine;
    CAlarms* pAlarm = AddAlarm(engine, _T("soon"), ALARMSTATE_ARMED);
    pAlarm->m_dtActivation = COleDateTime(2026, 12, 9, 12, 0, 10);
    CTestAlarmList list(&engine);
    // Opened before the alarm's time, accepted after it: judged at OK, it is past.
    list.m_sheet = [&](CAlarmConfig&) {
        list.m_dtNow = COleDateTime(2026, 12, 9, 12, 0, 11);
        return (INT_PTR)IDOK;
    };
    list.ModifyAlarm(0);
    EXPECT_EQ(ALARMSTATE_IDLE, engine.GetAlarm(0)->m_nState);

    list.m_dtNow = COleDateTime(2026, 12, 9, 12, 0, 0);
    list.m_sheet = [&](CAlarmConfig&) {
        list.m_dtNow = COleDateTime(2026, 12, 9, 12, 0, 10);
        return (INT_PTR)IDOK;
    };
    // The now is reset to 12:00:00 first, and OK comes exactly at 12:00:10, the due second.
    list.ModifyAlarm(0);
    // The very second of OK is not past: it is not stored idle, and the next check rings it.
    EXPECT_EQ(ALARMSTATE_ARMED, engine.GetAlarm(0)->m_nState);
    CAlarmCheckOptions options;
    options.bRunOverdue = FALSE;
    engine.SetOptions(options);
    // Overdue alarms are off, yet a check one second after the due time still rings the armed
    // alarm.
    engine.CheckAlarms(COleDateTime(2026, 12, 9, 12, 0, 11));
    EXPECT_EQ(ALARMSTATE_IDLE, engine.GetAlarm(0)->m_nState) << "rung and done";
}

TEST(AlarmEdit, ModifyCancelRestoresTheStateAndAFiringAlarmIsRefused)
{
    CAlarmEngine engine;
    AddAlarm(engine, _T("armed"), ALARMSTATE_ARMED);
    AddAlarm(engine, _T("firing"), ALARMSTATE_PROCESSING);
    CTestAlarmList list(&engine);
    LONG nSeenState = -1;
    // While the sheet is open, the first alarm is seen as IDLE; Cancel puts ARMED back.
    list.m_sheet = [&](CAlarmConfig&) {
        nSeenState = engine.GetAlarm(0)->m_nState;
        return (INT_PTR)IDCANCEL;
    };
    list.ModifyAlarm(0);
    EXPECT_EQ(ALARMSTATE_IDLE, nSeenState) << "it cannot fire while the sheet is open";
    EXPECT_EQ(ALARMSTATE_ARMED, engine.GetAlarm(0)->m_nState);

    // Both commands on a PROCESSING alarm are refused before any sheet opens, so m_nSheets stays
    // at the one from the first Modify.
    list.ModifyAlarm(1);
    list.DeleteAlarm(1);
    EXPECT_EQ(1, list.m_nSheets);
    ASSERT_EQ(2, list.m_refusals.GetSize());
    EXPECT_STREQ(_T("Cannot amend this alarm until it stops processing"), list.m_refusals[0]);
    EXPECT_STREQ(_T("Cannot delete this alarm until it stops processing"), list.m_refusals[1]);
    ASSERT_EQ(2, engine.GetAlarmCount());
    EXPECT_EQ(ALARMSTATE_PROCESSING, engine.GetAlarm(1)->m_nState);

    // A non-firing alarm is deleted at once, with no sheet; only "firing" is left.
    list.DeleteAlarm(0);
    ASSERT_EQ(1, engine.GetAlarmCount());
    EXPECT_STREQ(_T("firing"), engine.GetAlarm(0)->m_strName);
}

TEST(AlarmEdit, ALineFollowsItsAlarmWhenTheArrayChangedUnderTheList)
{
    CAlarmEngine engine;
    AddAlarm(engine, _T("first"), ALARMSTATE_IDLE);
    CAlarms* pSecond = AddAlarm(engine, _T("second"), ALARMSTATE_IDLE);
    CTestAlarmList list(&engine);
    engine.DeleteAlarm(engine.GetAlarm(0)->m_nId, engine.GetAlarm(0)->m_tCreated);
    EXPECT_EQ(NULL, list.AlarmOfLine(0));
    EXPECT_EQ(pSecond, list.AlarmOfLine(1));
    list.DeleteAlarm(0); // the line of an alarm already gone deletes nothing else
    EXPECT_EQ(1, engine.GetAlarmCount());
}

// The copy gets a new id and state NEW, and keeps the name, time, program and repeat interval.
TEST(AlarmEdit, ReplicateCopiesAllButTheCdAndShutDownFields)
{
    CAlarmEngine engine;
    CAlarms* pFrom = AddAlarm(engine, _T("night"), ALARMSTATE_IDLE);
    pFrom->m_dtActivation = COleDateTime(2026, 12, 31, 23, 0, 0);
    pFrom->m_bShutDown = TRUE;
    pFrom->m_nShutDownKind = EWX_POWEROFF;
    pFrom->m_bCloseAll = TRUE;
    pFrom->m_bPlayCdAudio = TRUE;
    pFrom->m_nCdTrack = 5;
    pFrom->m_bRunApplication = TRUE;
    pFrom->m_strCommandLine = _T("backup.exe");
    pFrom->m_bRepeat = TRUE;
    pFrom->SetRepeatInterval(1, 0, 0, 0);
    CTestAlarmList list(&engine);
    list.ReplicateAlarm(0);
    ASSERT_EQ(2, engine.GetAlarmCount());
    CAlarms* pCopy = engine.GetAlarm(1);
    EXPECT_NE(pFrom->m_nId, pCopy->m_nId);
    EXPECT_EQ(ALARMSTATE_NEW, pCopy->m_nState);
    EXPECT_STREQ(_T("night"), pCopy->m_strName);
    EXPECT_EQ(pFrom->m_dtActivation, pCopy->m_dtActivation);
    EXPECT_TRUE(pCopy->m_bRunApplication);
    EXPECT_STREQ(_T("backup.exe"), pCopy->m_strCommandLine);
    EXPECT_TRUE(pCopy->m_bRepeat);
    EXPECT_EQ(COleDateTimeSpan(1, 0, 0, 0), pCopy->m_tsRepeatInterval);
    EXPECT_FALSE(pCopy->m_bShutDown);
    // The shut-down fields come back at their defaults: off, EWX_SHUTDOWN, no close-all. The CD is
    // off with track 1.
    EXPECT_EQ(EWX_SHUTDOWN, pCopy->m_nShutDownKind);
    EXPECT_FALSE(pCopy->m_bCloseAll);
    EXPECT_FALSE(pCopy->m_bPlayCdAudio);
    EXPECT_EQ(1, pCopy->m_nCdTrack);
}

TEST(AlarmEdit, ListLinesAreTheNameABlankAndTheLongDateAndTime)
{
    CAlarms alarm;
    alarm.m_strName = _T("%s%n%d");
    alarm.m_dtActivation = COleDateTime(2026, 12, 9, 8, 5, 0);
    // Whatever its state or time: an idle alarm long past has the same line as any other.
    alarm.m_nState = ALARMSTATE_IDLE;
    // A line is the name as it stands, a space, then the long date and time from "%#c" followed by
    // a space.
    EXPECT_EQ(CString(_T("%s%n%d ")) + alarm.m_dtActivation.Format(_T("%#c ")),
              CAlarmListDlg::FormatLine(alarm));
}

TEST(AlarmEdit, QuickRemindersProposeTheirMinutesAndAddOnlyOnOk)
{
    struct Case
    {
        UINT nID;
        int nMinutes;
    } cases[] = {{ID_REMIND_1MIN, 1},      {ID_REMIND_3MIN, 3},       {ID_REMIND_5MIN, 5},
                 {ID_REMIND_10MIN, 10},    {ID_REMIND_15MIN, 15},     {ID_REMIND_20MIN, 20},
                 {ID_REMIND_30MIN, 30},    {ID_REMIND_45MIN, 45},     {ID_REMIND_1HOUR, 60},
                 {ID_REMIND_3HOURS, 180},  {ID_REMIND_4HOURS, 240},   {ID_REMIND_5HOURS, 300},
                 {ID_REMIND_12HOURS, 720}, {ID_REMIND_24HOURS, 1440}, {ID_REMIND_2DAYS, 2880},
                 {ID_REMIND_1WEEK, 10080}, {ID_REMIND_CUSTOM, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.nMinutes, CMainClockDlg::ReminderMinutes(c.nID)) << c.nID;
    // Custom proposes 0 minutes; an id that is no reminder gives -1.
    EXPECT_EQ(-1, CMainClockDlg::ReminderMinutes(ID_SILENCE_ALARM));

    CMainClockDlg dlg;
    CMainClockDlgProbe probe(dlg);
    // The next id is set so that the reminder's id can be checked as 7.
    probe.m_alarmEngine.m_nNextAlarmId = 7;
    COleDateTime dtNow(2026, 12, 9, 23, 59, 30);
    CAlarms scratch;
    CAlarmConfig sheet(_T("Reminder Properties"), NULL);
    // 10080 minutes is one week. PrepareReminder only fills the sheet with the reminder defaults
    // below.
    dlg.PrepareReminder(sheet, scratch, 10080, dtNow);
    EXPECT_EQ(0, probe.m_alarmEngine.GetAlarmCount()) << "nothing is added before OK";
    EXPECT_STREQ(_T("Unnamed Reminder"), sheet.m_setup.m_strName);
    EXPECT_STREQ(_T("Reminder..."), sheet.m_setup.m_strMessage);
    EXPECT_TRUE(sheet.m_setup.m_bRemoveOnCompletion);
    EXPECT_TRUE(sheet.m_sound.m_bPlaySound);
    EXPECT_STREQ(_T("Default Beep"), sheet.m_sound.m_strSoundFile);

    // Cleared so that the change flag checked below can come only from AddReminder.
    probe.m_alarmEngine.m_bChanged = FALSE;
    CAlarms* p = dlg.AddReminder(sheet, dtNow);
    ASSERT_NE((CAlarms*)NULL, p);
    ASSERT_EQ(1, probe.m_alarmEngine.GetAlarmCount());
    EXPECT_EQ(7, p->m_nId);
    // 2026-12-09 23:59:30 plus 10080 minutes is 2026-12-16 23:59:30: the date moves on seven days
    // and the time stays.
    EXPECT_EQ(COleDateTime(2026, 12, 16, 23, 59, 30), p->m_dtActivation);
    EXPECT_EQ(ALARMSTATE_NEW, p->m_nState);
    EXPECT_FALSE(p->m_bRepeat);
    EXPECT_TRUE(p->m_bRemoveOnCompletion);
    EXPECT_TRUE(p->m_bDisplayMessage);
    EXPECT_TRUE(probe.m_alarmEngine.m_bChanged);
}

namespace
{
// What the engine of the clock window fires, in place of the window's own actions.
class CRingLog : public IAlarmActions
{
public:
    CString m_strLog;
    void PlayAlarmSound(const CString& s) override { Add(_T("sound ") + s); }
    void PlayCdTrack(int) override {}
    void RunProgram(const CString&, BOOL) override {}
    void ScheduleShutdown(UINT, BOOL) override {}
    void SpeakAlarm(const CString&, const COleDateTime&) override {}
    void ShowNotification(const CString& t, const CString&, COleDateTime&, BOOL) override
    {
        Add(_T("notify ") + t);
    }
    BOOL SaveAlarms() override { return TRUE; }
    void ReportOutOfMemory() override {}

private:
    // Entries are joined with "; ", with no separator before the first.
    void Add(const CString& s) { m_strLog += (m_strLog.IsEmpty() ? _T("") : _T("; ")) + s; }
};
} // namespace

TEST(AlarmEdit, AQuickReminderWhoseTimePassedBeforeOkRingsAtTheNextCheck)
{
    // "In 1 minute" left open two minutes, and "Custom" taken as it opened: armed, and the next
    // check rings it, with overdue alarms off. Taken up to two seconds before its time, in its own
    // second or two minutes after, it rings once, although the sweeps arm it only after its second
    // (or would have, had it waited for them). The alarm editor's rule is not the reminders'.
    struct Case
    {
        int nMinutes;
        int nOpenSeconds;
    } cases[] = {{1, 120}, {0, 120}, {1, 58}, {1, 59}, {1, 60}, {0, 0}};
    for (const Case& c : cases)
    {
        CRingLog log;
        CMainClockDlg dlg;
        CMainClockDlgProbe probe(dlg);
        const COleDateTime dtAsked(2026, 12, 9, 9, 0, 0);
        CAlarms scratch;
        CAlarmConfig sheet(_T("Reminder Properties"), NULL);
        dlg.PrepareReminder(sheet, scratch, c.nMinutes, dtAsked);
        const COleDateTime dtOk = dtAsked + COleDateTimeSpan(0, 0, 0, c.nOpenSeconds);
        CAlarms* p = dlg.AddReminder(sheet, dtOk);
        ASSERT_NE((CAlarms*)NULL, p);
        const COleDateTime dtDue = dtAsked + COleDateTimeSpan(0, 0, c.nMinutes, 0);
        // Only a reminder already due at OK must be ARMED; the state of the others is not checked
        // here.
        if (dtDue < dtOk)
        {
            EXPECT_EQ(ALARMSTATE_ARMED, p->m_nState) << c.nMinutes << "/" << c.nOpenSeconds;
        }
        // The activation is the due time however long the sheet stayed open, compared as
        // CAlarmEngine::ToSeconds values.
        EXPECT_EQ(CAlarmEngine::ToSeconds(dtDue), CAlarmEngine::ToSeconds(p->m_dtActivation))
            << c.nMinutes << "/" << c.nOpenSeconds;
        probe.m_alarmEngine.SetActions(&log);
        CAlarmCheckOptions options;
        options.bRunOverdue = FALSE;
        probe.m_alarmEngine.SetOptions(options);
        // Six checks, one second apart, starting one second after OK. For {1,58} they run 09:00:59
        // to 09:01:04 and pass the due second.
        for (int i = 1; i <= 6; i++)
            probe.m_alarmEngine.CheckAlarms(dtOk + COleDateTimeSpan(0, 0, 0, i));
        // Exactly one ring per case: the sound first, then the notification, each once.
        EXPECT_STREQ(_T("sound Default Beep; notify Unnamed Reminder"), log.m_strLog)
            << c.nMinutes << "/" << c.nOpenSeconds;
        // The engine's actions are cleared so that it no longer refers to this iteration's log.
        probe.m_alarmEngine.SetActions(NULL);
    }
}
