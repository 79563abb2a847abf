// Alarm engine: which alarms fire and when, the order of the actions, lateness, repeats, the
// sweeps, the changed mark and saving, and alarms deleted while their notification is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AlarmEngine.h"
#include "Alarms.h"
#include "Diary.h"
#include "PlatformServices.h"

namespace
{
COleDateTime At(int h, int m, int s = 0)
{
    return COleDateTime(2026, 12, 9, h, m, s);
}

class CRecorder : public IAlarmActions
{
public:
    std::vector<std::string> log;
    // Runs while the notification is "open", as the modal loop's nested ticks would.
    std::function<void(COleDateTime&)> onNotify;
    // Runs while a sound's own box stands open (a file that cannot be played).
    std::function<void()> onSound;
    BOOL bSaveFails = FALSE;
    BOOL bMayOpen = TRUE;
    int nSaves = 0;
    // When set, each entry is stamped with this clock's time ("@08:30").
    const COleDateTime* pClock = nullptr;

    void Log(const std::string& s)
    {
        log.push_back(pClock == nullptr ? s : s + " @" + std::string((LPCSTR)pClock->Format("%H:%M")));
    }
    void PlayAlarmSound(const CString& s) override
    {
        Log("sound " + std::string((LPCSTR)s));
        if (onSound)
            onSound();
    }
    void PlayCdTrack(int n) override { log.push_back("cd " + std::to_string(n)); }
    void RunProgram(const CString& s, BOOL bMin) override
    {
        Log("run " + std::string((LPCSTR)s) + (bMin ? " min" : ""));
    }
    void ScheduleShutdown(UINT k, BOOL f) override
    {
        log.push_back("shutdown " + std::to_string(k) + (f ? " force" : ""));
    }
    void SpeakAlarm(const CString& s, const COleDateTime&) override
    {
        log.push_back("speak " + std::string((LPCSTR)s));
    }
    void ShowNotification(const CString& t, const CString&, COleDateTime& dt, BOOL bLater) override
    {
        Log("notify " + std::string((LPCSTR)t) + (bLater ? "" : " no-later"));
        if (onNotify)
            onNotify(dt);
    }
    BOOL SaveAlarms() override
    {
        nSaves++;
        return !bSaveFails;
    }
    void ReportOutOfMemory() override { log.push_back("oom"); }
    BOOL MayOpenNotification() override { return bMayOpen; }
};

struct CFixture
{
    CRecorder rec;
    CAlarmEngine engine;
    CFixture() { engine.SetActions(&rec); }
    CAlarms* Armed(const char* pszName, const COleDateTime& dt)
    {
        CAlarms* p = engine.NewAlarm();
        p->m_strName = pszName;
        p->m_dtActivation = dt;
        p->m_nState = ALARMSTATE_ARMED;
        p->m_bDisplayMessage = FALSE;
        return p;
    }
    // The same with a notification to show when it rings.
    CAlarms* ArmedNotifying(const char* pszName, const COleDateTime& dt)
    {
        CAlarms* p = Armed(pszName, dt);
        p->m_bDisplayMessage = TRUE;
        return p;
    }
    // The clock's timer: the clock moves on a step at a time and the alarms are checked at each.
    void Tick(COleDateTime& dtClock, int nSteps, int nStepSeconds = 1)
    {
        for (int i = 0; i < nSteps; i++)
        {
            dtClock += COleDateTimeSpan(0, 0, 0, nStepSeconds);
            engine.CheckAlarms(dtClock);
        }
    }
    void RunClockTo(COleDateTime& dtClock, const COleDateTime& dtEnd)
    {
        while (dtClock < dtEnd)
            Tick(dtClock, 1);
    }
};

// The settable clock stand-in: the time the engine reads when a notification closes.
struct CSettableClock : ITimeSource
{
    COleDateTime dt;
    explicit CSettableClock(const COleDateTime& dtStart) : dt(dtStart) { SetTimeSource(this); }
    ~CSettableClock() { SetTimeSource(NULL); }
    void GetUtcTime(SYSTEMTIME& st) override { dt.GetAsSystemTime(st); }
    void GetLocalTime(SYSTEMTIME& st) override { dt.GetAsSystemTime(st); }
};

// The engine, with overdue alarms on or off, and the clock it reads when a notification closes.
struct CClockedFixture : CFixture
{
    CSettableClock clock;
    CClockedFixture(const COleDateTime& dtStart, BOOL bRunOverdue) : clock(dtStart)
    {
        CAlarmCheckOptions o;
        o.bRunOverdue = bRunOverdue;
        engine.SetOptions(o);
        rec.pClock = &clock.dt;
    }
};

// A diary of this year with one day's note and the clock at nine on that day.
struct CDiaryFixture : CFixture
{
    CSettableClock clock{At(9, 0)};
    CDiary diary;
    CDiaryReminderOptions options;
    const int nDay = CDiary::GetDayIndex(At(9, 0));
    CDiaryFixture()
    {
        diary.NewDiaryYear();
        diary.m_nYear = 2026;
    }
    void Store(const char* pszText, const COleDateTime& dt)
    {
        diary.StoreDay(nDay, pszText, TRUE, dt, engine, options);
    }
    void RunClockTo(const COleDateTime& dtEnd) { CFixture::RunClockTo(clock.dt, dtEnd); }
};

std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v)
        s += (s.empty() ? "" : "; ") + x;
    return s;
}
} // namespace

TEST(AlarmEngine, ActionsRunInTheirOrder)
{
    CFixture f;
    CAlarms* p = f.Armed("All", At(8, 0));
    p->m_bPlaySound = TRUE;
    p->m_strSoundFile = "bell.wav";
    p->m_bPlayCdAudio = TRUE;
    p->m_nCdTrack = 3;
    p->m_bRunApplication = TRUE;
    p->m_strCommandLine = "marker.exe";
    p->m_bRunMinimised = TRUE;
    p->m_bShutDown = TRUE;
    p->m_nShutDownKind = EWX_REBOOT;
    p->m_bCloseAll = TRUE;
    p->m_bSpeakMessage = TRUE;
    p->m_strMessage = "Up";
    p->m_bDisplayMessage = TRUE;
    f.engine.CheckAlarms(At(8, 0));
    EXPECT_EQ("sound bell.wav; cd 3; run marker.exe min; shutdown 2 force; speak Up; notify All",
              Joined(f.rec.log));
    EXPECT_EQ(ALARMSTATE_IDLE, p->m_nState);
    // Saved as firing before its notification opens, and again once it is done.
    EXPECT_EQ(2, f.rec.nSaves);
    EXPECT_FALSE(f.engine.m_bChanged);
}

TEST(AlarmEngine, WhenAnAlarmIsDue)
{
    struct Case
    {
        const char* pszName;
        BOOL bRunOverdue, bUseLimit;
        COleDateTime dtDue;
        BOOL bEnabled;
        LONG nState;
        const char* pszLog;
        LONG nStateAfter;
    } cases[] = {
        {"exactly due", FALSE, TRUE, At(9, 0), TRUE, 3, "sound x", 0},
        {"missed second, no overdue", FALSE, TRUE, At(8, 59, 59), TRUE, 3, "", 3},
        {"not yet", TRUE, TRUE, At(9, 0, 1), TRUE, 3, "", 3},
        {"59 minutes late", TRUE, TRUE, At(8, 1), TRUE, 3, "sound x", 0},
        {"61 minutes late: no action, retired", TRUE, TRUE, At(7, 59), TRUE, 3, "", 0},
        {"61 minutes late without the limit", TRUE, FALSE, At(7, 59), TRUE, 3, "sound x", 0},
        {"disabled", TRUE, TRUE, At(9, 0), FALSE, 3, "", 3},
        {"new", TRUE, TRUE, At(9, 0), TRUE, 1, "", 2},
        {"idle", TRUE, TRUE, At(9, 0), TRUE, 0, "", 0},
    };
    for (const Case& c : cases)
    {
        CFixture f;
        CAlarmCheckOptions o;
        o.bRunOverdue = c.bRunOverdue;
        o.bUseLimit = c.bUseLimit;
        f.engine.SetOptions(o);
        CAlarms* p = f.Armed("a", c.dtDue);
        p->m_bEnabled = c.bEnabled;
        p->m_nState = c.nState;
        p->m_bPlaySound = TRUE;
        p->m_strSoundFile = "x";
        f.engine.CheckAlarms(At(9, 0));
        EXPECT_EQ(c.pszLog, Joined(f.rec.log)) << c.pszName;
        EXPECT_EQ(c.nStateAfter, p->m_nState) << c.pszName;
    }
}

TEST(AlarmEngine, RepeatsStepArithmeticallyAndBadIntervalsDoNotRepeat)
{
    struct Case
    {
        const char* pszName;
        int nStatus; // of the interval
        double dSpan;
        BOOL bRemove;
        COleDateTime dtDue;
        COleDateTime dtAfter;
        LONG nState;
    } cases[] = {
        {"hourly, 5:30 overdue", 0, 1.0 / 24, FALSE, At(3, 30), At(9, 30), ALARMSTATE_ARMED},
        {"hourly, on time", 0, 1.0 / 24, FALSE, At(9, 0), At(10, 0), ALARMSTATE_ARMED},
        // Two hours late: the ring that falls on now has had its check; the next is after now.
        {"hourly, two rings overdue", 0, 1.0 / 24, FALSE, At(7, 0), At(10, 0), ALARMSTATE_ARMED},
        {"daily, due now", 0, 1.0, FALSE, At(9, 0), COleDateTime(2026, 12, 10, 9, 0, 0), ALARMSTATE_ARMED},
        {"every second, years overdue", 0, 1.0 / 86400, FALSE, COleDateTime(2001, 1, 1, 0, 0, 0), At(9, 0, 1),
         ALARMSTATE_ARMED},
        {"zero interval", 0, 0, FALSE, At(9, 0), At(9, 0), ALARMSTATE_IDLE},
        {"zero interval, remove", 0, 0, TRUE, At(9, 0), At(9, 0), ALARMSTATE_DELETE},
        {"negative interval", 0, -1.0 / 24, FALSE, At(9, 0), At(9, 0), ALARMSTATE_IDLE},
        {"invalid interval", 1, 1.0 / 24, FALSE, At(9, 0), At(9, 0), ALARMSTATE_IDLE},
        {"null interval", 2, 1.0 / 24, TRUE, At(9, 0), At(9, 0), ALARMSTATE_DELETE},
    };
    for (const Case& c : cases)
    {
        CFixture f;
        CAlarmCheckOptions o;
        o.bUseLimit = FALSE;
        f.engine.SetOptions(o);
        CAlarms* p = f.Armed("r", c.dtDue);
        p->m_bRepeat = TRUE;
        p->m_bRemoveOnCompletion = c.bRemove;
        p->m_tsRepeatInterval.m_span = c.dSpan;
        p->m_tsRepeatInterval.SetStatus((COleDateTimeSpan::DateTimeSpanStatus)c.nStatus);
        f.engine.FireAlarm(p, At(9, 0), FALSE, FALSE);
        EXPECT_EQ(c.nState, p->m_nState) << c.pszName;
        EXPECT_EQ(CAlarmEngine::ToSeconds(c.dtAfter), CAlarmEngine::ToSeconds(p->m_dtActivation))
            << c.pszName;
    }
}

TEST(AlarmEngine, RunNowAndRemindLater)
{
    CFixture f;
    CAlarms* p = f.Armed("n", At(12, 0));
    p->m_bDisplayMessage = TRUE;
    f.engine.FireAlarm(p, At(9, 0), TRUE, FALSE);
    EXPECT_EQ("notify n no-later", Joined(f.rec.log));
    EXPECT_EQ(ALARMSTATE_ARMED, p->m_nState);
    EXPECT_EQ(CAlarmEngine::ToSeconds(At(12, 0)), CAlarmEngine::ToSeconds(p->m_dtActivation));

    // Fired 20 minutes late and put off by 5 minutes from its own activation: due again at once.
    CAlarms* q = f.Armed("later", At(8, 40));
    q->m_bDisplayMessage = TRUE;
    f.rec.onNotify = [](COleDateTime& dt) { dt += COleDateTimeSpan(0, 0, 5, 0); };
    f.engine.CheckAlarms(At(9, 0));
    EXPECT_EQ(ALARMSTATE_ARMED, q->m_nState);
    EXPECT_EQ(CAlarmEngine::ToSeconds(At(8, 45)), CAlarmEngine::ToSeconds(q->m_dtActivation));
}

TEST(AlarmEngine, RunNowInsideTheAlarmsOwnNotificationRunsItAgain)
{
    CFixture f;
    CAlarms* p = f.Armed("x", At(9, 0));
    p->m_bDisplayMessage = TRUE;
    p->m_bPlaySound = TRUE;
    LONG nId = p->m_nId, tCreated = p->m_tCreated;
    int nDepth = 0;
    LONG nStateAfterTestRun = -1;
    BOOL bFiringAfterTestRun = FALSE;
    f.rec.onNotify = [&](COleDateTime&) {
        if (++nDepth == 1)
        {
            // The user runs it from the list while its notification is open.
            f.engine.FireAlarm(p, At(9, 0, 5), TRUE, FALSE);
            nStateAfterTestRun = p->m_nState;
            bFiringAfterTestRun = f.engine.IsFiring(p);
        }
        else
            f.engine.DeleteAlarm(nId, tCreated); // deleted under the test run's notification
    };
    f.engine.CheckAlarms(At(9, 0));
    EXPECT_EQ("sound Default Beep; notify x; sound Default Beep; notify x no-later", Joined(f.rec.log));
    // Still in use by the first firing: kept, firing, until its notification closes.
    EXPECT_EQ(ALARMSTATE_PROCESSING, nStateAfterTestRun);
    EXPECT_TRUE(bFiringAfterTestRun);
    EXPECT_EQ(0, f.engine.GetAlarmCount());
    EXPECT_FALSE(f.engine.IsFiring(p));
}

TEST(AlarmEngine, SweepsArmNewAlarmsOnTheSecondAndDeleteFinishedOnes)
{
    CFixture f;
    CAlarms* p = f.Armed("new", At(9, 0));
    p->m_nState = ALARMSTATE_NEW;
    CAlarms* gone = f.Armed("gone", At(9, 0));
    gone->m_nState = ALARMSTATE_DELETE;
    // A copy with the same id pair as the finished one stays.
    CAlarms* twin = f.Armed("twin", At(20, 0));
    twin->m_nId = gone->m_nId;
    twin->m_tCreated = gone->m_tCreated;
    p->m_bPlaySound = TRUE;
    f.engine.CheckAlarms(At(9, 0));
    EXPECT_EQ(ALARMSTATE_ARMING, p->m_nState);
    ASSERT_EQ(2, f.engine.GetAlarmCount());
    EXPECT_EQ(twin, f.engine.GetAlarm(1));
    f.engine.CheckAlarms(At(9, 0, 1));
    EXPECT_EQ(ALARMSTATE_ARMED, p->m_nState);
    EXPECT_TRUE(f.rec.log.empty());
    f.engine.CheckAlarms(At(9, 0, 2));
    EXPECT_EQ("sound Default Beep", Joined(f.rec.log));
    EXPECT_EQ(nullptr, f.engine.GetAlarm(-1));
}

TEST(AlarmEngine, AFailingSaveIsTriedOncePerChange)
{
    CFixture f;
    f.rec.bSaveFails = TRUE;
    f.engine.MarkAlarmsChanged();
    for (int i = 0; i < 5; i++)
        f.engine.CheckAlarms(At(9, 0, i));
    EXPECT_EQ(1, f.rec.nSaves);
    EXPECT_TRUE(f.engine.m_bChanged);
    f.engine.MarkAlarmsChanged();
    f.engine.CheckAlarms(At(9, 1));
    EXPECT_EQ(2, f.rec.nSaves);
}

TEST(AlarmEngine, AFiringAlarmIsNeverFreedUnderItsNotification)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CAlarmEngine&, CAlarms*)> del;
    } cases[] = {{"deleted by its id pair",
                  [](CAlarmEngine& e, CAlarms* p) { e.DeleteAlarm(p->m_nId, p->m_tCreated); }},
                 {"replaced",
                  [](CAlarmEngine& e, CAlarms* p) {
                      CAlarms* r = new CAlarms;
                      r->m_nId = p->m_nId;
                      r->m_tCreated = p->m_tCreated;
                      e.ReplaceAlarm(r);
                  }},
                 {"its slot overwritten", [](CAlarmEngine& e, CAlarms*) { e.SetAlarm(0, new CAlarms); }},
                 {"everything removed, then a nested tick", [](CAlarmEngine& e, CAlarms*) {
                      e.RemoveAll();
                      e.CheckAlarms(At(9, 0, 1));
                  }}};
    for (const Case& c : cases)
    {
        CFixture f;
        CAlarms* p = f.Armed("open", At(9, 0));
        p->m_bDisplayMessage = TRUE;
        f.Armed("after", At(9, 0))->m_bPlaySound = TRUE;
        f.rec.onNotify = [&](COleDateTime& dt) {
            // The alarm is still whole while its dialog is open, and its state says so.
            EXPECT_EQ(ALARMSTATE_PROCESSING, p->m_nState) << c.pszName;
            c.del(f.engine, p);
            EXPECT_EQ(CString("open"), p->m_strName) << c.pszName;
            dt += COleDateTimeSpan(0, 0, 5, 0);
        };
        f.engine.CheckAlarms(At(9, 0));
        EXPECT_EQ(nullptr, f.engine.FindAlarm(7777, 0)) << c.pszName;
        for (int i = 0; i < f.engine.GetAlarmCount(); i++)
            EXPECT_NE(CString("open"), f.engine.GetAlarm(i)->m_strName) << c.pszName;
    }
}

TEST(AlarmEngine, LoadingTakesNewSlotsAndRetiresAnInterruptedAlarm)
{
    CFixture f;
    f.engine.m_nNextAlarmId = 40;
    CObArray loaded;
    CAlarms* a = new CAlarms;
    a->m_nId = 3;
    a->m_nState = ALARMSTATE_ARMED;
    CAlarms* b = new CAlarms;
    b->m_nId = 4;
    b->m_nState = ALARMSTATE_PROCESSING;
    b->m_bPlaySound = TRUE;
    b->m_bRemoveOnCompletion = TRUE;
    b->m_dtActivation = At(8, 0);
    loaded.Add(a);
    loaded.Add(b);
    f.engine.AdoptLoaded(loaded, At(9, 0));
    EXPECT_EQ(42, f.engine.m_nNextAlarmId);
    ASSERT_EQ(2, f.engine.GetAlarmCount());
    EXPECT_EQ(3, f.engine.GetAlarm(0)->m_nId);
    EXPECT_EQ(ALARMSTATE_DELETE, b->m_nState);
    EXPECT_TRUE(f.rec.log.empty());
    EXPECT_TRUE(f.engine.m_bChanged);
}

TEST(AlarmEngine, ATimersEndBecomesAnArmedReminder)
{
    CFixture f;
    EXPECT_EQ(nullptr, f.engine.AddTimerAlarm("t", At(9, 0), FALSE, "m", FALSE, "s", FALSE));
    EXPECT_EQ(0, f.engine.GetAlarmCount());
    CAlarms* p = f.engine.AddTimerAlarm("Tea", At(9, 0), TRUE, "Ready", TRUE, "ding.wav", FALSE);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(ALARMSTATE_ARMED, p->m_nState);
    EXPECT_TRUE(p->m_bRemoveOnCompletion);
    f.rec.onNotify = nullptr;
    f.engine.CheckAlarms(At(9, 0, 1));
    EXPECT_EQ("sound ding.wav; notify Tea", Joined(f.rec.log));
    EXPECT_EQ(0, f.engine.GetAlarmCount());
}

TEST(AlarmEngine, NotificationsOpenOnTopFarBeyondUseAndTheRestWaitTheirTurn)
{
    // Six hundred alarms due at once, their notifications kept open while the modal loop's ticks
    // go on: each alarm sounds and shows its notification on top of those open, up to the stack's
    // guard (no fewer than 64); beyond it the sounds play at once and the notifications wait.
    // Each of them opens once, in the list's order.
    CFixture f;
    const int kAlarms = 600;
    for (int i = 0; i < kAlarms; i++)
    {
        CAlarms* p = f.Armed("due", At(9, 0));
        p->m_bDisplayMessage = TRUE;
        p->m_bRemoveOnCompletion = TRUE;
        p->m_bPlaySound = TRUE;
        p->m_strSoundFile.Format("%d", i);
        p->m_strName.Format("%d", i);
    }
    int nDepth = 0, nDeepest = 0;
    f.rec.onNotify = [&](COleDateTime&) {
        nDeepest = std::max(nDeepest, ++nDepth);
        for (int i = 1; i <= 3; i++)
            f.engine.CheckAlarms(At(9, 0, i));
        nDepth--;
    };
    f.engine.CheckAlarms(At(9, 0));
    ASSERT_EQ((size_t)(2 * kAlarms), f.rec.log.size());
    const int kOpen = CAlarmEngine::MAX_OPEN_NOTIFICATIONS, kWaiting = kAlarms - kOpen;
    for (int i = 0; i < kOpen; i++)
    {
        EXPECT_EQ("sound " + std::to_string(i), f.rec.log[2 * i]);
        EXPECT_EQ("notify " + std::to_string(i), f.rec.log[2 * i + 1]);
    }
    for (int i = kOpen; i < kAlarms; i++)
    {
        EXPECT_EQ("sound " + std::to_string(i), f.rec.log[kOpen + i]);
        EXPECT_EQ("notify " + std::to_string(i), f.rec.log[kOpen + kWaiting + i]);
    }
    EXPECT_GE((int)CAlarmEngine::MAX_OPEN_NOTIFICATIONS, 64);
    EXPECT_EQ((int)CAlarmEngine::MAX_OPEN_NOTIFICATIONS, nDeepest);
    EXPECT_EQ(0, f.engine.GetAlarmCount());

    // Once the host closes, the waiting ones open no more. Saved as they stand: one whose sound
    // played as firing (the next start runs nothing again), one that only shows a message as
    // armed (the next start shows it).
    CFixture g;
    for (int i = 0; i < 4; i++)
        g.Armed("due", At(9, 0))->m_bDisplayMessage = TRUE;
    g.engine.GetAlarm(3)->m_bPlaySound = TRUE;
    g.rec.onNotify = [&](COleDateTime&) {
        g.rec.bMayOpen = FALSE;
        g.engine.CheckAlarms(At(9, 0, 1));
    };
    g.engine.CheckAlarms(At(9, 0));
    g.engine.CheckAlarms(At(9, 0, 2));
    EXPECT_EQ("notify due; sound Default Beep", Joined(g.rec.log));
    EXPECT_EQ(ALARMSTATE_IDLE, g.engine.GetAlarm(0)->m_nState);
    for (int i = 1; i < 3; i++)
    {
        EXPECT_EQ(ALARMSTATE_ARMED, g.engine.GetAlarm(i)->m_nState);
        EXPECT_TRUE(g.engine.IsFiring(g.engine.GetAlarm(i)));
    }
    EXPECT_EQ(ALARMSTATE_PROCESSING, g.engine.GetAlarm(3)->m_nState);
    EXPECT_FALSE(g.engine.m_bChanged);
}

TEST(AlarmEngine, AlarmsDueUnderOpenNotificationsRunOnTimeAndOpenOnTop)
{
    // A rings at 08:00 and stays open until 11:00 (the limit is an hour). B, without a dialog,
    // plays and runs at 08:30; C, D and E open on top at 08:40, 08:50 and 08:55, each with its
    // other actions.
    CFixture f;
    COleDateTime dtClock = At(8, 0);
    f.rec.pClock = &dtClock;
    struct Item
    {
        const char* pszName;
        int nMinute; // past 08:00
        BOOL bDisplay, bSound;
        int nCloseMinute;
    } items[] = {{"A", 0, TRUE, FALSE, 180},
                 {"B", 30, FALSE, TRUE, 0},
                 {"C", 40, TRUE, FALSE, 150},
                 {"D", 50, TRUE, FALSE, 150},
                 {"E", 55, TRUE, TRUE, 100}};
    std::vector<int> closeAt;
    for (const Item& it : items)
    {
        CAlarms* p = f.Armed(it.pszName, At(8, 0) + COleDateTimeSpan(0, 0, it.nMinute, 0));
        p->m_bDisplayMessage = it.bDisplay;
        p->m_bPlaySound = it.bSound;
        p->m_strSoundFile = it.pszName;
        p->m_bRunApplication = !it.bDisplay;
        p->m_strCommandLine = it.pszName;
        closeAt.push_back(it.nCloseMinute);
    }
    // The modal loop's ticks, a minute apart here, until the notification's time to close.
    f.rec.onNotify = [&](COleDateTime&) {
        std::string strTitle = f.rec.log.back().substr(7, 1);
        COleDateTime dtClose = At(8, 0) + COleDateTimeSpan(0, 0, closeAt[strTitle[0] - 'A'], 0);
        while (dtClock < dtClose)
        {
            dtClock += COleDateTimeSpan(0, 0, 1, 0);
            f.engine.CheckAlarms(dtClock);
        }
    };
    f.engine.CheckAlarms(dtClock);
    EXPECT_EQ("notify A @08:00; sound B @08:30; run B @08:30; notify C @08:40; notify D @08:50; "
              "sound E @08:55; notify E @08:55",
              Joined(f.rec.log));
    for (int i = 0; i < f.engine.GetAlarmCount(); i++)
        EXPECT_EQ(ALARMSTATE_IDLE, f.engine.GetAlarm(i)->m_nState) << i;
}

TEST(AlarmEngine, WithoutOverdueAlarmsThoseThatWaitedStillHaveTheirTurn)
{
    // Two alarms of the same second, each with a notification, and one due while the first is
    // open: with overdue alarms off each still shows, the one due meanwhile on top of the first,
    // the second once the first is closed; one whose second passed with nothing open stays missed.
    CFixture f;
    CAlarmCheckOptions options;
    options.bRunOverdue = FALSE;
    f.engine.SetOptions(options);
    for (const char* pszName : {"first", "second"})
        f.Armed(pszName, At(9, 0))->m_bDisplayMessage = TRUE;
    f.Armed("meanwhile", At(9, 0, 2))->m_bDisplayMessage = TRUE;
    f.Armed("missed", At(8, 0))->m_bDisplayMessage = TRUE;
    int nTick = 0;
    f.rec.onNotify = [&](COleDateTime&) {
        for (int i = 1; i <= 3; i++)
            f.engine.CheckAlarms(At(9, 0, nTick + i));
    };
    for (nTick = 0; nTick < 20; nTick += 4)
        f.engine.CheckAlarms(At(9, 0, nTick));
    EXPECT_EQ("notify first; notify meanwhile; notify second", Joined(f.rec.log));
}

TEST(AlarmEngine, AnUnknownShutDownKindEndsNoSession)
{
    for (LONG nKind : {0L, 1L, 2L, 8L, 3L, 0x7FFFFFFFL, -1L})
    {
        CFixture f;
        CAlarms* p = f.Armed("night", At(9, 0));
        p->m_bShutDown = TRUE;
        p->m_nShutDownKind = nKind;
        p->m_bPlaySound = TRUE;
        f.engine.CheckAlarms(At(9, 0));
        BOOL bKnown = nKind == 0 || nKind == 1 || nKind == 2 || nKind == 8;
        std::string expected = "sound Default Beep";
        if (bKnown)
            expected += "; shutdown " + std::to_string(nKind);
        EXPECT_EQ(expected, Joined(f.rec.log)) << nKind;
    }
}

TEST(AlarmEngine, AlarmsWithNoDateOrAnUnknownKindAreKeptSilently)
{
    CFixture f;
    CObArray loaded;
    CAlarms* good = new CAlarms;
    good->m_strName = "good";
    good->m_nState = ALARMSTATE_ARMED;
    good->m_bDisplayMessage = FALSE;
    good->m_bPlaySound = TRUE;
    good->m_dtActivation = At(9, 0);
    CAlarms* noDate = new CAlarms;
    noDate->CopyFrom(*good);
    noDate->m_strName = "no date";
    noDate->m_dtActivation.SetStatus(COleDateTime::invalid); // as the reader leaves it
    CAlarms* kind = new CAlarms;
    kind->CopyFrom(*good);
    kind->m_strName = "odd kind";
    kind->m_bShutDown = TRUE;
    kind->m_nShutDownKind = 0x7FFFFFFF;
    loaded.Add(good);
    loaded.Add(noDate);
    loaded.Add(kind);
    f.engine.AdoptLoaded(loaded, At(8, 59));
    // Taken without a word: the reader has left them so that they cannot fire until edited.
    EXPECT_EQ("", Joined(f.rec.log));
    EXPECT_EQ(3, f.engine.GetAlarmCount());
    for (int i = 0; i < 5; i++)
        f.engine.CheckAlarms(At(9, 0, i));
    // The good one and the one whose session end is refused sound once; the other never.
    EXPECT_EQ("sound Default Beep; sound Default Beep", Joined(f.rec.log));
}

TEST(AlarmEngine, DueAlarmsFireInListOrderWhateverTheirTimesAndEditsInPlaceAreSeen)
{
    CFixture f;
    // Created in one order, due in another: those due at a tick fire in the list's order.
    const int kMinutes[] = {50, 10, 59, 30, 5};
    for (int i = 0; i < 5; i++)
    {
        CString strName;
        strName.Format("a%d", i);
        f.Armed(strName, At(8, kMinutes[i]))->m_bPlaySound = TRUE;
        f.engine.GetAlarm(i)->m_strSoundFile = strName;
    }
    CAlarms* pLater = f.Armed("later", At(10, 0));
    pLater->m_bPlaySound = TRUE;
    pLater->m_strSoundFile = "later";
    f.engine.CheckAlarms(At(8, 40));
    EXPECT_EQ("sound a1; sound a3; sound a4", Joined(f.rec.log));
    f.rec.log.clear();
    f.engine.CheckAlarms(At(9, 0));
    EXPECT_EQ("sound a0; sound a2", Joined(f.rec.log));

    // Brought forward in place, as an editor does, then told: the next tick fires it.
    f.rec.log.clear();
    pLater->m_dtActivation = At(9, 0, 5);
    f.engine.AlarmEdited();
    f.engine.CheckAlarms(At(9, 0, 4));
    EXPECT_TRUE(f.rec.log.empty());
    f.engine.CheckAlarms(At(9, 0, 5));
    EXPECT_EQ("sound later", Joined(f.rec.log));
}

TEST(AlarmEngine, ARepeatingAlarmHeldOpenPastItsTimesRingsAtTheNextOne)
{
    // Every minute from 09:00; the first ring is held 140 seconds, by its notification or by a box
    // its sound showed, while the ticks go on. With overdue alarms on, its next time is the first
    // after the second it fired, 09:01, which rings, overdue, as soon as the box is closed; with
    // them off, only that exact second would fire it, so it rings at the first of its times after
    // the box closed, 09:03.
    for (BOOL bNotification : {TRUE, FALSE})
        for (BOOL bRunOverdue : {FALSE, TRUE})
        {
            CClockedFixture f(At(9, 0), bRunOverdue);
            CAlarms* p = f.Armed("each minute", At(9, 0));
            p->m_bDisplayMessage = bNotification;
            p->m_bPlaySound = !bNotification;
            p->m_strSoundFile = "bell";
            p->m_bRepeat = TRUE;
            p->SetRepeatInterval(0, 0, 1, 0);
            int nShown = 0;
            auto hold = [&]() {
                if (nShown++ > 0)
                    return;
                f.Tick(f.clock.dt, 140);
            };
            if (bNotification)
                f.rec.onNotify = [&](COleDateTime&) { hold(); };
            else
                f.rec.onSound = hold;
            for (; f.clock.dt < At(9, 5); f.clock.dt += COleDateTimeSpan(0, 0, 0, 1))
                f.engine.CheckAlarms(f.clock.dt);
            const std::string strRing = bNotification ? "notify each minute" : "sound bell";
            std::string strRings = strRing + " @09:00; ";
            if (bRunOverdue)
                strRings += strRing + " @09:02; ";
            EXPECT_EQ(strRings + strRing + " @09:03; " + strRing + " @09:04", Joined(f.rec.log))
                << bNotification << bRunOverdue;
            EXPECT_EQ(CAlarmEngine::ToSeconds(At(9, 5)), CAlarmEngine::ToSeconds(p->m_dtActivation))
                << bNotification << bRunOverdue;
        }
}

TEST(AlarmEngine, EachAlarmShowsItsNotificationBeforeTheNextAlarmSounds)
{
    // Two alarms of the same second with a sound and a notification: the second's sound does not
    // cut the first's off before its notification shows. Each is on the disk as firing before its
    // notification opens.
    CFixture f;
    for (const char* pszName : {"first", "second"})
    {
        CAlarms* p = f.Armed(pszName, At(9, 0));
        p->m_bPlaySound = TRUE;
        p->m_strSoundFile = pszName;
        p->m_bDisplayMessage = TRUE;
    }
    std::vector<int> savesAtNotify;
    f.rec.onNotify = [&](COleDateTime&) { savesAtNotify.push_back(f.rec.nSaves); };
    f.engine.CheckAlarms(At(9, 0));
    EXPECT_EQ("sound first; notify first; sound second; notify second", Joined(f.rec.log));
    EXPECT_EQ((std::vector<int>{1, 2}), savesAtNotify);
}

TEST(AlarmEngine, ATimeRemindedLaterThatPassedUnderTheNotificationRingsAtTheNextCheck)
{
    // The notification stands open past the span chosen: the new time, the alarm's own activation
    // plus the span, has passed when it closes. It rings at the next check, whatever the overdue
    // settings, and a repeating alarm goes on repeating after it.
    struct Case
    {
        const char* pszName;
        BOOL bRunOverdue;
        int nOpenMinutes;
        BOOL bRepeat;
    } cases[] = {{"overdue off", FALSE, 3, FALSE},
                 {"overdue off, repeating daily", FALSE, 3, TRUE},
                 {"overdue on, beyond the limit", TRUE, 150, FALSE}};
    for (const Case& c : cases)
    {
        CClockedFixture f(At(9, 0), c.bRunOverdue);
        CAlarms* p = f.ArmedNotifying("snooze", At(9, 0));
        p->m_bRepeat = c.bRepeat;
        p->SetRepeatInterval(1, 0, 0, 0);
        int nShown = 0;
        f.rec.onNotify = [&](COleDateTime& dt) {
            if (nShown++ > 0)
                return;
            f.Tick(f.clock.dt, c.nOpenMinutes * 2, 30);
            dt += COleDateTimeSpan(0, 0, 1, 0);
        };
        f.engine.CheckAlarms(f.clock.dt);
        EXPECT_EQ(ALARMSTATE_ARMED, p->m_nState) << c.pszName;
        EXPECT_EQ(CAlarmEngine::ToSeconds(At(9, 1)), CAlarmEngine::ToSeconds(p->m_dtActivation)) << c.pszName;
        f.Tick(f.clock.dt, 1);
        ASSERT_EQ(2u, f.rec.log.size()) << c.pszName << ": " << Joined(f.rec.log);
        EXPECT_EQ("notify snooze @" + std::string((LPCSTR)f.clock.dt.Format("%H:%M")), f.rec.log[1])
            << c.pszName;
        EXPECT_EQ(c.bRepeat ? ALARMSTATE_ARMED : ALARMSTATE_IDLE, p->m_nState) << c.pszName;
        if (c.bRepeat)
        {
            EXPECT_EQ(CAlarmEngine::ToSeconds(COleDateTime(2026, 12, 10, 9, 1, 0)),
                      CAlarmEngine::ToSeconds(p->m_dtActivation))
                << c.pszName;
        }
        // Once: the later checks leave it alone.
        f.Tick(f.clock.dt, 5);
        EXPECT_EQ(2u, f.rec.log.size()) << c.pszName;
    }
}

TEST(AlarmEngine, AnAlarmAskedToRingAtTheNextCheckRingsOnceWhateverItsTime)
{
    // Overdue alarms off, or on with its time far beyond the limit: the next check rings it with
    // its actions; one switched off or deleted before that check does not ring.
    for (BOOL bRunOverdue : {FALSE, TRUE})
    {
        CFixture f;
        CAlarmCheckOptions o;
        o.bRunOverdue = bRunOverdue;
        f.engine.SetOptions(o);
        CAlarms* p = f.Armed("late", At(6, 0));
        p->m_nState = ALARMSTATE_IDLE;
        p->m_bPlaySound = TRUE;
        p->m_strSoundFile = "late";
        p->m_bRemoveOnCompletion = TRUE;
        CAlarms* off = f.Armed("off", At(6, 0));
        off->m_bPlaySound = TRUE;
        f.engine.Arm(p, At(9, 0));
        f.engine.Arm(off, At(9, 0));
        off->m_bEnabled = FALSE;
        CAlarms* gone = f.Armed("gone", At(6, 0));
        gone->m_bPlaySound = TRUE;
        f.engine.Arm(gone, At(9, 0));
        f.engine.DeleteAlarm(gone->m_nId, gone->m_tCreated);
        EXPECT_EQ(ALARMSTATE_ARMED, p->m_nState);
        f.engine.CheckAlarms(At(9, 0));
        off->m_bEnabled = TRUE;
        for (int i = 1; i < 4; i++)
            f.engine.CheckAlarms(At(9, 0, i));
        EXPECT_EQ("sound late", Joined(f.rec.log)) << bRunOverdue;
        EXPECT_EQ(1, f.engine.GetAlarmCount()) << bRunOverdue;
    }
}

TEST(AlarmEngine, ARepeatingAlarmWalkedAfterAHeldNotificationGoesOnRinging)
{
    // Both due at 09:00 without overdue alarms: A's notification stands open three minutes, then
    // B, every minute, rings and its own stands open 70 seconds, longer than its interval. B moves
    // on from the moment its box closed, 09:04:10, not from 09:00 plus its own box's time.
    CClockedFixture f(At(9, 0), FALSE);
    f.ArmedNotifying("A", At(9, 0));
    CAlarms* b = f.ArmedNotifying("B", At(9, 0));
    b->m_bRepeat = TRUE;
    b->SetRepeatInterval(0, 0, 1, 0);
    std::map<std::string, int> shown;
    f.rec.onNotify = [&](COleDateTime&) {
        std::string strTitle = f.rec.log.back().substr(7, 1);
        int nHold = shown[strTitle]++ > 0 ? 0 : (strTitle == "A" ? 180 : 70);
        f.Tick(f.clock.dt, nHold);
    };
    f.engine.CheckAlarms(f.clock.dt);
    f.RunClockTo(f.clock.dt, At(9, 7));
    EXPECT_EQ("notify A @09:00; notify B @09:03; notify B @09:05; notify B @09:06; notify B @09:07",
              Joined(f.rec.log))
        << b->m_nState << " " << (LPCSTR)b->m_dtActivation.Format("%H:%M:%S");
}

TEST(AlarmEngine, ATimeGoneByWhenAnAlarmIsArmedRingsOnceAtTheNextCheck)
{
    // Each way of arming, with overdue alarms off, and on with a limit of no time at all: the
    // alarm rings once, with its actions, within the checks that follow.
    // A reminder that sounds "end", taken at 09:00 with its time and state as stored.
    auto Reminder = [](const COleDateTime& dt, LONG nState) {
        return [dt, nState](CAlarmEngine& e) {
            CAlarms* p = e.NewAlarm();
            p->m_strSoundFile = "end";
            p->m_bPlaySound = TRUE;
            p->m_bDisplayMessage = FALSE;
            p->m_dtActivation = dt;
            p->m_nState = nState;
            e.Arm(p, At(9, 0));
        };
    };
    struct Case
    {
        const char* pszName;
        std::function<void(CAlarmEngine&)> arm;
    } cases[] = {
        {"a timer's end stamped in the second before the check",
         [](CAlarmEngine& e) { e.AddTimerAlarm("end", At(9, 0), FALSE, "", TRUE, "end", FALSE); }},
        {"a reminder taken in its own second, armed by the sweeps", Reminder(At(9, 0), ALARMSTATE_NEW)},
        {"a reminder taken two seconds before its time", Reminder(At(9, 0, 2), ALARMSTATE_NEW)},
        {"a reminder whose time passed an hour before it was taken", Reminder(At(8, 0), ALARMSTATE_IDLE)}};
    for (const Case& c : cases)
        for (BOOL bRunOverdue : {FALSE, TRUE})
        {
            CFixture f;
            CAlarmCheckOptions o;
            o.bRunOverdue = bRunOverdue;
            o.nLimitSeconds = 0;
            f.engine.SetOptions(o);
            c.arm(f.engine);
            for (int i = 1; i <= 8; i++)
                f.engine.CheckAlarms(At(9, 0, i));
            EXPECT_EQ("sound end", Joined(f.rec.log)) << c.pszName << " " << bRunOverdue;
        }
}

TEST(AlarmEngine, ADiaryReminderStoredAgainAtItsOwnTimeIsLeftAsItIs)
{
    // The calendar's OK, or leaving the day, stores the day again: a reminder that has rung is not
    // armed again unless its date or time was changed; one not yet rung keeps its time.
    CDiaryFixture f;
    f.options.bPlaySound = TRUE;
    f.options.strSoundFile = "cuckoo";
    f.Store("Dentist", At(9, 10));
    f.RunClockTo(At(9, 5));
    f.Store("Dentist", At(9, 10)); // the day shown and left before its time
    f.RunClockTo(At(9, 20));
    EXPECT_EQ("sound cuckoo; notify Diary Reminder", Joined(f.rec.log));
    f.Store("Dentist", At(9, 10));
    f.RunClockTo(At(10, 30));
    EXPECT_EQ("sound cuckoo; notify Diary Reminder", Joined(f.rec.log));
    f.rec.log.clear();
    f.Store("Dentist", At(10, 45));
    f.RunClockTo(At(11, 0));
    EXPECT_EQ("sound cuckoo; notify Diary Reminder", Joined(f.rec.log));
}

TEST(AlarmEngine, ARingOwedUnderAnOuterNotificationIsJudgedByTheClockAsItIsNow)
{
    // Without overdue alarms: A rings at 10:00 and its box stands open; C, owed a ring since
    // before then, rings under it and is put off by Remind Later to a time that passes while its
    // own box is open. A closes at once after it, and the walk begun at 10:00 reaches C: it rings,
    // although its new time lies after that walk's second.
    CClockedFixture f(At(10, 0), FALSE);
    f.ArmedNotifying("A", At(10, 0));
    CAlarms* c = f.ArmedNotifying("C", At(9, 59));
    f.engine.Arm(c, At(10, 0));
    int nShown = 0;
    f.rec.onNotify = [&](COleDateTime& dt) {
        int nThis = nShown++;
        if (nThis == 1)
            dt = f.clock.dt + COleDateTimeSpan(0, 0, 1, 0);
        if (nThis < 2)
            f.Tick(f.clock.dt, nThis == 0 ? 1 : 70);
    };
    f.engine.CheckAlarms(f.clock.dt);
    EXPECT_EQ("notify A @10:00; notify C @10:00; notify C @10:01", Joined(f.rec.log));
    EXPECT_EQ(ALARMSTATE_IDLE, c->m_nState);
}

TEST(AlarmEngine, ADiaryNoteEditedWhileItsReminderRingsKeepsTheEditAndDoesNotRingAgain)
{
    for (BOOL bDelete : {FALSE, TRUE})
    {
        CDiaryFixture f;
        f.options.bDeleteOnCompletion = bDelete;
        f.options.bPlaySound = FALSE;
        f.Store("Dentist", At(9, 10));
        f.rec.onNotify = [&](COleDateTime&) { f.Store("Dentist at ten", At(9, 10)); };
        f.RunClockTo(At(9, 30));
        EXPECT_EQ("notify Diary Reminder", Joined(f.rec.log)) << bDelete;
        ASSERT_EQ(bDelete ? 0 : 1, f.engine.GetAlarmCount()) << bDelete;
        if (!bDelete)
        {
            EXPECT_EQ(CString("Dentist at ten"), f.engine.GetAlarm(0)->m_strMessage);
            EXPECT_EQ(ALARMSTATE_IDLE, f.engine.GetAlarm(0)->m_nState);
        }
    }
}
