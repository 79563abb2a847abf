// The protocol's timestamp (conversions, millisecond carry, the era after 2036, differences) and
// whole queries against a loopback responder.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include "LoopbackResponder.h"
#include "SntpClient.h"

namespace
{
SYSTEMTIME Utc(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s, WORD ms)
{
    SYSTEMTIME st;
    memset(&st, 0, sizeof(st));
    st.wYear = y;
    st.wMonth = mo;
    st.wDay = d;
    st.wHour = h;
    st.wMinute = mi;
    st.wSecond = s;
    st.wMilliseconds = ms;
    return st;
}

CNtpTime Ntp(DWORD dwSeconds, DWORD dwFraction)
{
    return CNtpTime(((unsigned __int64)dwSeconds << 32) | dwFraction);
}

#define EXPECT_SYSTEMTIME(y, mo, d, h, mi, s, ms, st)                                                        \
    do                                                                                                       \
    {                                                                                                        \
        EXPECT_EQ(y, (st).wYear);                                                                            \
        EXPECT_EQ(mo, (st).wMonth);                                                                          \
        EXPECT_EQ(d, (st).wDay);                                                                             \
        EXPECT_EQ(h, (st).wHour);                                                                            \
        EXPECT_EQ(mi, (st).wMinute);                                                                         \
        EXPECT_EQ(s, (st).wSecond);                                                                          \
        EXPECT_EQ(ms, (st).wMilliseconds);                                                                   \
    } while (0)
} // namespace

TEST(NtpTime, ConvertsCalendarTimesBothWays)
{
    // Seconds since 1900 from Python: calendar.timegm(...) + 2208988800.
    struct Case
    {
        SYSTEMTIME st;
        DWORD dwSeconds;
        DWORD dwFraction;
        WORD wDayOfWeek;
    } cases[] = {
        {Utc(2000, 2, 29, 12, 0, 0, 500), 3160814400UL, 2147483648UL, 2},
        {Utc(1970, 1, 1, 0, 0, 0, 0), 2208988800UL, 0, 4},
        {Utc(2026, 12, 9, 14, 17, 56, 1), 4005814676UL, 4294967, 3},
        {Utc(2036, 2, 7, 6, 28, 15, 999), 4294967295UL, 4290672329UL, 4},
        // The next era: the seconds word starts again from 0 on 2036-02-07 06:28:16.
        {Utc(2036, 2, 7, 6, 28, 16, 0), 0, 0, 4},
        {Utc(2040, 1, 1, 0, 0, 0, 0), 123010304UL, 0, 0},
        {Utc(2104, 2, 26, 9, 42, 23, 0), 2147483647UL, 0, 2},
    };
    for (const Case& c : cases)
    {
        CNtpTime t = CNtpTime::FromSystemTime(c.st);
        EXPECT_EQ(c.dwSeconds, t.Seconds()) << c.st.wYear;
        EXPECT_EQ(c.dwFraction, t.Fraction()) << c.st.wYear;
        SYSTEMTIME back;
        t.ToSystemTime(back);
        EXPECT_SYSTEMTIME(c.st.wYear, c.st.wMonth, c.st.wDay, c.st.wHour, c.st.wMinute, c.st.wSecond,
                          c.st.wMilliseconds, back);
        EXPECT_EQ(c.wDayOfWeek, back.wDayOfWeek) << c.st.wYear;
    }
}

TEST(NtpTime, MillisecondsSurviveARoundTripAndCarryIntoTheSecond)
{
    for (WORD ms = 0; ms < 1000; ms++)
    {
        SYSTEMTIME back;
        CNtpTime::FromSystemTime(Utc(2010, 6, 30, 23, 59, 59, ms)).ToSystemTime(back);
        ASSERT_EQ(ms, back.wMilliseconds);
        ASSERT_EQ(59, back.wSecond);
    }
    // Within half a millisecond of the next second: that second, never a millisecond of 1000.
    SYSTEMTIME st;
    CNtpTime::FromSystemTime(Utc(1999, 12, 31, 23, 59, 59, 0)).AddSeconds(0.9999).ToSystemTime(st);
    EXPECT_SYSTEMTIME(2000, 1, 1, 0, 0, 0, 0, st);
    EXPECT_EQ(6, st.wDayOfWeek);
    Ntp(3160814400UL, 0xFFFFFFFFUL).ToSystemTime(st);
    EXPECT_SYSTEMTIME(2000, 2, 29, 12, 0, 1, 0, st);
}

TEST(NtpTime, DifferencesAndAdditionsHoldAcrossTheEraBoundary)
{
    CNtpTime t = Ntp(3160814400UL, 0);
    EXPECT_DOUBLE_EQ(0.0, t.Difference(t));
    EXPECT_DOUBLE_EQ(1.0, Ntp(3160814401UL, 0).Difference(t));
    EXPECT_DOUBLE_EQ(-1.0, t.Difference(Ntp(3160814401UL, 0)));
    EXPECT_NEAR(0.5, Ntp(3160814400UL, 0x80000000UL).Difference(t), 1e-9);
    // 5 s after the wrap against 5 s before it: 10 s apart, not 136 years.
    EXPECT_DOUBLE_EQ(10.0, Ntp(5, 0).Difference(Ntp(4294967291UL, 0)));
    EXPECT_DOUBLE_EQ(-10.0, Ntp(4294967291UL, 0).Difference(Ntp(5, 0)));
    EXPECT_EQ(5UL, Ntp(4294967291UL, 0).AddSeconds(10).Seconds());

    CNtpTime later = t.AddSeconds(7200.25);
    EXPECT_NEAR(7200.25, later.Difference(t), 1e-6);
    EXPECT_NEAR(-10.75, t.AddSeconds(-10.75).Difference(t), 1e-6);
}

TEST(NtpTime, NowIsTheSystemClockInUtcWithWireFormInNetworkOrder)
{
    SYSTEMTIME stBefore;
    ::GetSystemTime(&stBefore);
    CNtpTime now = CNtpTime::Now();
    EXPECT_LT(fabs(now.Difference(CNtpTime::FromSystemTime(stBefore))), 1.0);

    BYTE wire[8];
    Ntp(0x01020304UL, 0xA0B0C0D0UL).ToPacket(wire);
    const BYTE expected[8] = {0x01, 0x02, 0x03, 0x04, 0xA0, 0xB0, 0xC0, 0xD0};
    EXPECT_EQ(0, memcmp(expected, wire, 8));
    EXPECT_EQ(Ntp(0x01020304UL, 0xA0B0C0D0UL), CNtpTime::FromPacket(wire));
}

TEST(SntpQuery, AsksALoopbackServerAndTakesOnlyAServersAnswerToThisRequest)
{
    const CLoopbackResponder::Kind accepted[] = {
        CLoopbackResponder::kindOffset,
        CLoopbackResponder::kindStrayFirst, // the stray datagram is passed over
        CLoopbackResponder::kindLastStratum,
    };
    for (CLoopbackResponder::Kind kind : accepted)
    {
        CLoopbackResponder responder(kind, 10.0);
        CSntpClient client;
        CNtpServerResponse response;
        ASSERT_TRUE(client.QueryServer("127.0.0.1", response, responder.Port())) << kind;
        EXPECT_NEAR(10.0, response.m_dOffset, 0.05) << kind;
        EXPECT_NE(0u, response.m_originateTime.Value()) << kind;
        EXPECT_LE(fabs(response.m_destinationTime.Difference(CNtpTime::Now())), 5.0) << kind;
    }
    struct Refusal
    {
        CLoopbackResponder::Kind kind;
        DWORD dwError;
    } refused[] = {
        // A reply that does not echo this request's time answers another: none came for this one.
        {CLoopbackResponder::kindOtherOrigin, WSAETIMEDOUT},
        {CLoopbackResponder::kindSilent, WSAETIMEDOUT},
        // One byte more than the reply buffer holds is no reply read whole.
        {CLoopbackResponder::kindLong, WSAEMSGSIZE},
        // A datagram of no bytes is seen only by the wait, and is a failure with a code of its own.
        {CLoopbackResponder::kindEmpty, WSAEINVAL},
        // Answers to this request that no server sends: their times would read as 1900 or as
        // whatever the other fields hold.
        {CLoopbackResponder::kindShort, ERROR_INVALID_DATA},
        {CLoopbackResponder::kindThirtyTwo, ERROR_INVALID_DATA},
        {CLoopbackResponder::kindWrongMode, ERROR_INVALID_DATA},
        {CLoopbackResponder::kindStratumZero, ERROR_INVALID_DATA},
        {CLoopbackResponder::kindStratum16, ERROR_INVALID_DATA},
        {CLoopbackResponder::kindLeapAlarm, ERROR_INVALID_DATA},
        {CLoopbackResponder::kindZeroReceive, ERROR_INVALID_DATA},
        {CLoopbackResponder::kindZeroTransmit, ERROR_INVALID_DATA},
        // Sent before the request reached the server; a receive time equal to the transmit time,
        // as in every reply above that is taken, is a server's answer.
        {CLoopbackResponder::kindLateReceive, ERROR_INVALID_DATA},
    };
    for (const Refusal& c : refused)
    {
        CLoopbackResponder responder(c.kind, 10.0);
        CSntpClient client;
        client.m_dwTimeout = 400;
        CNtpServerResponse response;
        EXPECT_FALSE(client.QueryServer("127.0.0.1", response, responder.Port())) << c.kind;
        EXPECT_EQ(c.dwError, ::GetLastError()) << c.kind;
        EXPECT_EQ(0.0, response.m_dOffset) << c.kind;
    }
}
