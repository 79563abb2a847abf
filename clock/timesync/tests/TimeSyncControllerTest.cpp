// One synchronisation end to end against a loopback responder, with a recording clock setter: what
// the status line, the difference and the error flag say, and when the clock is set.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <vector>

#include "LoopbackResponder.h"
#include "Settings.h"
#include "SystemClock.h"
#include "TimeSyncController.h"

namespace
{
class CRecordingSetter : public ISystemClock
{
public:
    CRecordingSetter() : m_dwFailWith(0) {}
    // Every call is recorded before any failure is chosen, so a refused setting still counts as
    // one call.
    BOOL SetSystemClock(const CNtpTime& time) override
    {
        m_times.push_back(time);
        // A non-zero m_dwFailWith becomes the thread's last error. SyncNow then reports it, as
        // with 1314 below.
        if (m_dwFailWith != 0)
        {
            ::SetLastError(m_dwFailWith);
            return FALSE;
        }
        return TRUE;
    }
    std::vector<CNtpTime> m_times;
    DWORD m_dwFailWith;
};

bool EndsWith(const CString& str, LPCTSTR pszTail)
{
    CString strTail(pszTail);
    // The length check comes first, so a string shorter than the tail is never cut.
    return str.GetLength() >= strTail.GetLength() && str.Right(strTail.GetLength()) == strTail;
}

class TimeSync : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TearDown removes the setter again so it does not outlive the fixture that owns it.
        SetSystemClockSetter(&m_setter);
        // Connect type 0 skips the modem check. A timeout of 1 gives a 1000 ms wait, so a silent
        // responder ends a sync in about a second.
        m_settings.m_nConnectType = 0;
        m_settings.m_nSyncTimeOut = 1;
    }
    void TearDown() override { SetSystemClockSetter(NULL); }
    CTimeSyncController::Outcome SyncWith(CLoopbackResponder& responder)
    {
        m_sync.m_nPort = responder.Port();
        // bModemUp is FALSE, which matters only for the modem test that sets connect type 1.
        return m_sync.SyncNow(_T("127.0.0.1"), _T("Loopback"), m_settings, FALSE);
    }
    CRecordingSetter m_setter;
    CSettings m_settings;
    CTimeSyncController m_sync;
};
} // namespace

TEST_F(TimeSync, NoServerAndModemOfflineAskNobody)
{
    EXPECT_EQ(CTimeSyncController::outcomeNoServer, m_sync.SyncNow(_T(""), _T(""), m_settings, FALSE));
    EXPECT_TRUE(EndsWith(m_sync.m_strStatus, _T(":\nNo Server selected,use Velmora Options to set.")));
    EXPECT_TRUE(m_sync.m_bError);

    m_settings.m_nConnectType = 1;
    // No responder exists here. The outcome shows that the sync returned before asking anyone,
    // while the server name was still recorded.
    EXPECT_EQ(CTimeSyncController::outcomeModemOffline,
              m_sync.SyncNow(_T("127.0.0.1"), _T("Loopback"), m_settings, FALSE));
    EXPECT_TRUE(EndsWith(m_sync.m_strStatus, _T(":\nModem offline")));
    EXPECT_FALSE(m_sync.m_bError);
    EXPECT_EQ(_T("127.0.0.1"), m_sync.m_strLastServer);
    EXPECT_TRUE(m_setter.m_times.empty());
}

TEST_F(TimeSync, AGoodAnswerSetsTheClockByItsOffset)
{
    CLoopbackResponder responder(CLoopbackResponder::kindOffset, 10.0);
    ASSERT_EQ(CTimeSyncController::outcomeSynchronized, SyncWith(responder));
    EXPECT_TRUE(EndsWith(m_sync.m_strStatus, _T(":\nTime synchronized OK")));
    // The offset, not the precision, is under test: a loaded machine may delay either leg.
    EXPECT_NEAR(10.0, atof(m_sync.m_strDifference), 0.5) << (LPCTSTR)m_sync.m_strDifference;
    EXPECT_TRUE(EndsWith(m_sync.m_strDifference, _T(" seconds")));
    EXPECT_FALSE(m_sync.m_bError);
    ASSERT_EQ(1u, m_setter.m_times.size());
    EXPECT_NEAR(10.0, m_setter.m_times[0].Difference(CNtpTime::Now()), 0.5);
}

TEST_F(TimeSync, TooBigADifferenceIsRefusedAndTheClockKept)
{
    CLoopbackResponder responder(CLoopbackResponder::kindOffset, 7200.0);
    // This expects the default settings to have the guard on with a limit no larger than 7200 s.
    EXPECT_EQ(CTimeSyncController::outcomeFailed, SyncWith(responder));
    int nAt = m_sync.m_strStatus.Find(_T(":\nSynchronization failed - Time difference of "));
    ASSERT_NE(-1, nAt);
    // 46 is the length of ":\nSynchronization failed - Time difference of ", so Mid starts at the
    // number itself.
    EXPECT_NEAR(7200.0, atof(m_sync.m_strStatus.Mid(nAt + 46)), 0.1);
    EXPECT_TRUE(EndsWith(m_sync.m_strStatus, _T(" seconds was too big to use\nErrorcode -1")));
    EXPECT_EQ(_T("Unknown"), m_sync.m_strDifference);
    EXPECT_TRUE(m_sync.m_bError);
    EXPECT_TRUE(m_setter.m_times.empty());
}

TEST_F(TimeSync, FailuresAreReportedWithTheirCode)
{
    {
        // The server answered, the clock refused: a failure, never "Time synchronized OK".
        m_setter.m_dwFailWith = ERROR_PRIVILEGE_NOT_HELD;
        CLoopbackResponder responder(CLoopbackResponder::kindOffset, 10.0);
        EXPECT_EQ(CTimeSyncController::outcomeFailed, SyncWith(responder));
        EXPECT_NE(-1, m_sync.m_strStatus.Find(_T(":\nSynchronization failed - ")));
        EXPECT_TRUE(EndsWith(m_sync.m_strStatus, _T("Errorcode 1314")));
        EXPECT_TRUE(m_sync.m_bError);
        // The setter was called once even though it failed, and the status still reports a
        // failure.
        EXPECT_EQ(1u, m_setter.m_times.size());
        m_setter.m_dwFailWith = 0;
        m_setter.m_times.clear();
    }
    // With the guard against a big difference off, nothing but the client stands between a reply
    // that no server sends and the clock.
    m_settings.m_bNoBigSync = FALSE;
    struct Case
    {
        CLoopbackResponder::Kind kind;
        LPCTSTR pszTail;
    } cases[] = {
        {CLoopbackResponder::kindShort, _T("Errorcode 13")},
        {CLoopbackResponder::kindWrongMode, _T("Errorcode 13")},
        {CLoopbackResponder::kindZeroReceive, _T("Errorcode 13")},
        {CLoopbackResponder::kindLateReceive, _T("Errorcode 13")},
        {CLoopbackResponder::kindOtherOrigin,
         _T("because connected host has failed to respond.Errorcode 10060")},
        {CLoopbackResponder::kindSilent, _T("because connected host has failed to respond.Errorcode 10060")},
    };
    for (const Case& c : cases)
    {
        // Both fields are reset before each case, to show that each failure sets the flag itself
        // and leaves the latest successful-query time untouched.
        m_sync.m_bError = FALSE;
        m_sync.m_strLastSynced = _T("kept");
        // Each responder is destroyed at the end of its iteration, so every case gets a fresh port
        // and thread.
        CLoopbackResponder responder(c.kind, 10.0);
        EXPECT_EQ(CTimeSyncController::outcomeFailed, SyncWith(responder)) << c.kind;
        EXPECT_NE(-1, m_sync.m_strStatus.Find(_T(":\nSynchronization failed - "))) << c.kind;
        EXPECT_TRUE(EndsWith(m_sync.m_strStatus, c.pszTail)) << (LPCTSTR)m_sync.m_strStatus;
        EXPECT_EQ(_T("Unknown"), m_sync.m_strDifference);
        EXPECT_TRUE(m_sync.m_bError) << c.kind;
        EXPECT_EQ(_T("kept"), m_sync.m_strLastSynced) << c.kind;
    }
    // None of the refused replies reached the clock.
    EXPECT_TRUE(m_setter.m_times.empty());
}

TEST_F(TimeSync, TheLastSynchronisedIsTheLatestSuccessfulQuery)
{
    EXPECT_TRUE(m_sync.m_strLastSynced.IsEmpty());
    struct Case
    {
        CLoopbackResponder::Kind kind;
        double dOffset;
        DWORD dwSetterError;
        bool bAnswered;
    } cases[] = {
        {CLoopbackResponder::kindOffset, 10.0, 0, true},
        {CLoopbackResponder::kindOffset, 7200.0, 0, true},                      // refused as too big
        {CLoopbackResponder::kindOffset, 10.0, ERROR_PRIVILEGE_NOT_HELD, true}, // the clock not set
        {CLoopbackResponder::kindSilent, 10.0, 0, false},
    };
    for (const Case& c : cases)
    {
        // A marker in place of the time: a query within the same second would leave the same text.
        m_sync.m_strLastSynced = _T("kept");
        m_setter.m_dwFailWith = c.dwSetterError;
        CLoopbackResponder responder(c.kind, c.dOffset);
        SyncWith(responder);
        EXPECT_EQ(c.bAnswered, m_sync.m_strLastSynced != _T("kept")) << c.kind << " " << c.dOffset;
        // Once a query has succeeded, a later failure never empties the text.
        EXPECT_FALSE(m_sync.m_strLastSynced.IsEmpty());
    }
    // The setter is reset so that no failure carries over into the fixture's teardown.
    m_setter.m_dwFailWith = 0;
}

TEST(TimeSyncMessages, SystemCodesTakeTheSystemText)
{
    EXPECT_EQ(_T("Cannot connect to ntp.example\n"),
              CTimeSyncController::ErrorMessage(2, _T("ntp.example"), 0));
    EXPECT_EQ(_T("No such host is known."), CTimeSyncController::ErrorMessage(11001, _T("x"), 0));
    // The system's text depends on the machine's language, so only its presence is checked.
    EXPECT_FALSE(CTimeSyncController::ErrorMessage(ERROR_ACCESS_DENIED, _T("x"), 0).IsEmpty());
}
