// Alarm engine on a virtual clock: thousands of generated schedules of alarms, repeats, reminders,
// Remind Later, countdowns and restarts, with notifications held open for random times, each
// checked after every tick: every due time rings once, nothing twice, a repeat rings again within
// its interval, a countdown ends within a second of its start plus its length.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AlarmEngine.h"
#include "Alarms.h"
#include "Clock.h"
#include "PlatformServices.h"
#include "Settings.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "TimerText.h"

namespace
{
const LONGLONG kStart = CAlarmEngine::ToSeconds(COleDateTime(2026, 12, 9, 8, 0, 0));

struct CVirtualClock : ITimeSource
{
    LONGLONG nNow = kStart;
    CVirtualClock() { SetTimeSource(this); }
    ~CVirtualClock() { SetTimeSource(NULL); }
    void GetUtcTime(SYSTEMTIME& st) override { CAlarmEngine::FromSeconds(nNow).GetAsSystemTime(st); }
    void GetLocalTime(SYSTEMTIME& st) override { CAlarmEngine::FromSeconds(nNow).GetAsSystemTime(st); }
};

struct CCountdown
{
    std::unique_ptr<CClock> pClock;
    LONGLONG nStarted = 0; // 0 when not running
    LONGLONG nLength = 0;
};

// One generated schedule, run as the clock window runs the engine: each tick steps the countdowns
// and hands an end to the engine stamped with the time before drawing, then checks the alarms
// with the time read after it, which may be the next second.
class CSchedule : public IAlarmActions
{
public:
    explicit CSchedule(unsigned nSeed) : m_rng(nSeed) {}

    std::string Run();

    void PlayAlarmSound(const CString& strFile) override;
    void PlayCdTrack(int) override {}
    void RunProgram(const CString&, BOOL) override {}
    void ScheduleShutdown(UINT, BOOL) override {}
    void SpeakAlarm(const CString&, const COleDateTime&) override {}
    void ShowNotification(const CString& strTitle, const CString&, COleDateTime& dtActivation,
                          BOOL bAllowRemindLater) override;
    BOOL SaveAlarms() override { return TRUE; }
    void ReportOutOfMemory() override {}

private:
    std::mt19937 m_rng;
    CVirtualClock m_clock;
    std::unique_ptr<CAlarmEngine> m_pEngine;
    CAlarmCheckOptions m_options;
    std::vector<CCountdown> m_countdowns;
    std::set<std::pair<std::string, LONGLONG>> m_rung; // (name, due second)
    std::set<std::pair<std::string, LONGLONG>> m_excused;
    // End alarm name -> the second it should end, and the restarts while it ran: each may move
    // the end by the whole-second rounding of the close's and the start's times.
    std::map<std::string, std::pair<LONGLONG, int>> m_timerEnds;
    std::map<std::string, LONGLONG> m_remindedTo;        // alarm name -> the time Remind Later gave it
    std::set<std::pair<std::string, LONGLONG>> m_unrung; // past, armed, not rung at the last look
    std::set<std::string> m_moved;                       // alarms that have rung at least once
    int m_nDepth = 0;
    int m_nNames = 0;
    std::string m_strFault;

    int Rand(int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(m_rng); }
    BOOL Chance(int nPercent) { return Rand(1, 100) <= nPercent; }
    std::string NewName(const char* pszKind) { return pszKind + std::to_string(++m_nNames); }
    void Fault(const std::string& strWhat);
    void Tick();
    void Hold(int nSeconds);
    CAlarms* AddAlarm(const std::string& strName, LONGLONG nDue);
    void AddQuickReminder();
    void StartCountdown();
    void Restart();
    void CheckAfterTick();
};

void CSchedule::Fault(const std::string& strWhat)
{
    if (m_strFault.empty())
        m_strFault = strWhat + " at second " + std::to_string(m_clock.nNow - kStart);
}

void CSchedule::PlayAlarmSound(const CString& strFile)
{
    // The sound is the ring: it plays when the alarm fires, whether its notification opens or
    // waits. The engine hands the activation it fired for to the notification only, so the ring is
    // told by the alarm's activation at this moment.
    std::string strName = (LPCSTR)strFile;
    for (int i = 0; i < m_pEngine->GetAlarmCount(); i++)
    {
        CAlarms* p = m_pEngine->GetAlarm(i);
        if (std::string((LPCSTR)p->m_strSoundFile) != strName)
            continue;
        LONGLONG nDue = CAlarmEngine::ToSeconds(p->m_dtActivation);
        if (nDue > m_clock.nNow)
            Fault(strName + " rang before its time " + std::to_string(nDue - kStart));
        if (!m_rung.insert(std::make_pair(strName, nDue)).second)
            Fault(strName + " rang twice for its time " + std::to_string(nDue - kStart));
        auto itEnd = m_timerEnds.find(strName);
        if (itEnd != m_timerEnds.end() && (nDue < itEnd->second.first - 1 - itEnd->second.second ||
                                           nDue > itEnd->second.first + 1 + itEnd->second.second))
            Fault(strName + " ended at " + std::to_string(nDue - kStart) + " instead of " +
                  std::to_string(itEnd->second.first - kStart));
        // Put later from its notification, it rings again at its new time.
        if (itEnd != m_timerEnds.end())
            m_timerEnds.erase(itEnd);
        m_moved.insert(strName);
        return;
    }
}

void CSchedule::ShowNotification(const CString& strTitle, const CString&, COleDateTime& dtActivation,
                                 BOOL bAllowRemindLater)
{
    // Held open for a while, mostly briefly; the ticks go on meanwhile.
    int nHold = 0;
    if (m_nDepth < 3 && Chance(40))
        nHold = Chance(70) ? Rand(1, 30) : Rand(30, 400);
    m_nDepth++;
    Hold(nHold);
    m_nDepth--;
    if (bAllowRemindLater && Chance(25))
    {
        static const int kSpans[] = {0, 60, 120, 300, 600};
        dtActivation += COleDateTimeSpan(0, 0, 0, kSpans[Rand(0, 4)]);
        m_remindedTo[(LPCSTR)strTitle] = CAlarmEngine::ToSeconds(dtActivation);
    }
}

void CSchedule::Hold(int nSeconds)
{
    for (int i = 0; i < nSeconds; i++)
    {
        m_clock.nNow++;
        Tick();
    }
}

void CSchedule::Tick()
{
    // Whether the second turns over while the clocks are drawn.
    BOOL bTurns = Chance(30);
    if (bTurns)
        m_clock.nNow--;
    for (CCountdown& c : m_countdowns)
    {
        if (AdvanceTimer(*c.pClock, COleDateTime()))
        {
            CString strName = c.pClock->m_strTimerName;
            m_pEngine->AddTimerAlarm(strName, GetLocalNow(), TRUE, "", TRUE, strName, FALSE);
            c.nStarted = 0;
        }
    }
    if (bTurns)
        m_clock.nNow++;
    m_pEngine->SetOptions(m_options);
    m_pEngine->CheckAlarms(GetLocalNow());
}

CAlarms* CSchedule::AddAlarm(const std::string& strName, LONGLONG nDue)
{
    CAlarms* p = m_pEngine->NewAlarm();
    p->m_strName = strName.c_str();
    p->m_strSoundFile = strName.c_str();
    p->m_bPlaySound = TRUE;
    p->m_bDisplayMessage = TRUE;
    p->m_dtActivation = CAlarmEngine::FromSeconds(nDue);
    p->m_nState = ALARMSTATE_ARMED;
    m_pEngine->MarkAlarmsChanged();
    return p;
}

void CSchedule::AddQuickReminder()
{
    // As the reminder commands do: a sheet proposing now plus the minutes, open a while (its modal
    // loop ticks on), then OK stores it as the editor does and arms it.
    int nMinutes = Rand(0, 1);
    LONGLONG nDue = m_clock.nNow + nMinutes * 60;
    // Often taken around its own second: "Custom" at once, "In 1 minute" a minute later.
    int nOpen = nMinutes * 60 - Rand(0, 3);
    Hold(Chance(50) ? (nOpen > 0 ? nOpen : 0) : Rand(0, 90));
    std::string strName = NewName("reminder");
    CAlarms* p = m_pEngine->NewAlarm();
    p->m_strName = strName.c_str();
    p->m_strSoundFile = strName.c_str();
    p->m_bPlaySound = TRUE;
    p->m_bDisplayMessage = TRUE;
    p->m_bRemoveOnCompletion = TRUE;
    p->m_dtActivation = CAlarmEngine::FromSeconds(nDue);
    p->m_nState = nDue >= m_clock.nNow ? ALARMSTATE_NEW : ALARMSTATE_IDLE;
    m_pEngine->Arm(p, GetLocalNow());
    m_pEngine->MarkAlarmsChanged();
}

void CSchedule::StartCountdown()
{
    for (CCountdown& c : m_countdowns)
    {
        if (c.nStarted != 0)
            continue;
        c.nLength = Rand(3, 240);
        c.pClock->m_tsInterval = COleDateTimeSpan(0, 0, 0, (int)c.nLength);
        ::StartCountdown(*c.pClock);
        c.nStarted = m_clock.nNow;
        // Each end is its own alarm: a name of its own tells its ring.
        c.pClock->m_strTimerName = NewName("countdown").c_str();
        m_timerEnds[(LPCSTR)c.pClock->m_strTimerName] = std::make_pair(c.nStarted + c.nLength, 0);
        return;
    }
}

void CSchedule::Restart()
{
    // Exit: what the window does before it writes takes a moment; then the files and the close's
    // time. The program is off for a while, and starts up slowly before its first tick.
    m_clock.nNow += Rand(0, 4);
    std::vector<Bytes> clocks;
    for (CCountdown& c : m_countdowns)
    {
        CClock* p = c.pClock.get();
        clocks.push_back(StoreToBytes([&](CArchive& ar) { ar << p; }));
    }
    std::vector<Bytes> alarms;
    for (int i = 0; i < m_pEngine->GetAlarmCount(); i++)
    {
        CAlarms* p = m_pEngine->GetAlarm(i);
        alarms.push_back(StoreToBytes([&](CArchive& ar) { ar << p; }));
    }
    CSettings::WriteLastShutdown(GetLocalNow());
    for (CCountdown& c : m_countdowns)
        if (c.nStarted != 0)
            m_timerEnds[(LPCSTR)c.pClock->m_strTimerName].second++;
    m_pEngine.reset();

    m_clock.nNow += Rand(1, 30);
    m_pEngine.reset(new CAlarmEngine);
    m_pEngine->SetActions(this);
    m_pEngine->SetOptions(m_options);
    for (size_t i = 0; i < m_countdowns.size(); i++)
    {
        CClock* p = NULL;
        EXPECT_TRUE(LoadFromBytes([&](CArchive& ar) { ar >> p; }, clocks[i]));
        m_countdowns[i].pClock.reset(p);
    }
    CObArray loaded;
    for (const Bytes& b : alarms)
    {
        CAlarms* p = NULL;
        EXPECT_TRUE(LoadFromBytes([&](CArchive& ar) { ar >> p; }, b));
        loaded.Add(p);
    }
    m_pEngine->AdoptLoaded(loaded, GetLocalNow());
    m_clock.nNow += Rand(0, 8);
    // One whose end came while the program was off ends at the first tick.
    for (CCountdown& c : m_countdowns)
    {
        auto it = m_timerEnds.find((LPCSTR)c.pClock->m_strTimerName);
        if (c.nStarted != 0 && it != m_timerEnds.end() && it->second.first <= m_clock.nNow + 1)
            it->second.first = m_clock.nNow + 1;
    }
    // Times that came while the program was off ring late, or not at all without overdue alarms
    // or beyond the limit, as the settings say: no rule of this test.
    for (int i = 0; i < m_pEngine->GetAlarmCount(); i++)
    {
        CAlarms* p = m_pEngine->GetAlarm(i);
        LONGLONG nDue = CAlarmEngine::ToSeconds(p->m_dtActivation);
        if (nDue <= m_clock.nNow + 3)
            m_excused.insert(std::make_pair(std::string((LPCSTR)p->m_strSoundFile), nDue));
    }
}

void CSchedule::CheckAfterTick()
{
    std::set<std::pair<std::string, LONGLONG>> unrung;
    for (int i = 0; i < m_pEngine->GetAlarmCount(); i++)
    {
        CAlarms* p = m_pEngine->GetAlarm(i);
        if (p->m_nState != ALARMSTATE_ARMED || m_pEngine->IsFiring(p))
            continue;
        std::string strName = (LPCSTR)p->m_strSoundFile;
        LONGLONG nDue = CAlarmEngine::ToSeconds(p->m_dtActivation);
        LONGLONG nInterval = 0;
        auto itLater = m_remindedTo.find(strName);
        BOOL bRemindedLater = itLater != m_remindedTo.end() && itLater->second == nDue;
        if (CAlarmEngine::GetRepeatSeconds(*p, nInterval) && m_moved.count(strName) && !bRemindedLater &&
            nDue > m_clock.nNow + nInterval)
            Fault(strName + " repeats only at " + std::to_string(nDue - kStart));
        // A due time gets the check of its second, or the next check when it was decided late: one
        // still unrung a tick after it was first seen so will never ring.
        auto key = std::make_pair(strName, nDue);
        if (nDue < m_clock.nNow && !m_rung.count(key) && !m_excused.count(key))
        {
            unrung.insert(key);
            if (m_unrung.count(key))
                Fault(strName + " never rang for its time " + std::to_string(nDue - kStart));
        }
    }
    m_unrung.swap(unrung);
}

std::string CSchedule::Run()
{
    m_options.bRunOverdue = Chance(50);
    m_options.bUseLimit = Chance(50);
    m_options.nLimitSeconds = Chance(50) ? 3600 : Rand(5, 120);
    m_pEngine.reset(new CAlarmEngine);
    m_pEngine->SetActions(this);
    for (int i = 0; i < 2; i++)
    {
        CCountdown c;
        c.pClock.reset(new CClock);
        c.pClock->m_nClockType = CLOCKTYPE_COUNTDOWN;
        c.pClock->m_nActiveTimer = ACTIVETIMER_CONTINUE;
        m_countdowns.push_back(std::move(c));
    }
    // Alarms due in the same second as one another, one-shot and repeating.
    for (int i = 0, n = Rand(2, 6); i < n; i++)
    {
        LONGLONG nDue = kStart + Rand(1, 6) * 20;
        CAlarms* p = AddAlarm(NewName("alarm"), nDue);
        if (Chance(60))
        {
            p->m_bRepeat = TRUE;
            p->SetRepeatInterval(0, 0, 0, Rand(20, 180));
        }
        else
            p->m_bRemoveOnCompletion = Chance(50);
    }
    for (int nStep = 0; nStep < 900 && m_strFault.empty(); nStep++)
    {
        m_clock.nNow++;
        Tick();
        CheckAfterTick();
        int nRoll = Rand(1, 1000);
        if (nRoll <= 8)
            AddQuickReminder();
        else if (nRoll <= 20)
            StartCountdown();
        else if (nRoll <= 24)
            Restart();
        else if (nRoll <= 30)
            AddAlarm(NewName("alarm"), m_clock.nNow + Rand(1, 120));
    }
    // The countdowns still running end in time.
    for (int i = 0; i < 260 && m_strFault.empty(); i++)
    {
        m_clock.nNow++;
        Tick();
        CheckAfterTick();
    }
    for (CCountdown& c : m_countdowns)
        if (c.nStarted != 0)
            Fault("a countdown of " + std::to_string(c.nLength) + " s never ended");
    m_pEngine.reset();
    return m_strFault;
}
} // namespace

// A failure names its seed; SIMSEED=n runs that schedule alone.
TEST(AlarmSchedule, GeneratedSchedulesRingEveryTimeOnce)
{
    ResetTestProfile();
    const unsigned kSchedules = 1500;
    int nFailed = 0;
    std::string strFirst;
    unsigned nOnly = getenv("SIMSEED") ? (unsigned)atoi(getenv("SIMSEED")) : 0;
    for (unsigned nSeed = nOnly ? nOnly : 1; nSeed <= (nOnly ? nOnly : kSchedules); nSeed++)
    {
        std::string strFault = CSchedule(nSeed).Run();
        if (strFault.empty())
            continue;
        if (nFailed++ == 0)
            strFirst = strFault;
        ADD_FAILURE() << "seed " << nSeed << ": " << strFault;
        if (nFailed >= 20)
            break;
    }
    EXPECT_EQ(0, nFailed) << "first: " << strFirst;
}
