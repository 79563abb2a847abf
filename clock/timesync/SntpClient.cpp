// CNtpTime, CSntpSocket and CSntpClient: one SNTP query.
#include "SntpClient.h"

#include <math.h>
#include <string.h>

namespace
{
const unsigned __int64 kEraLength = (unsigned __int64)1 << 32;
// Seconds from 1601-01-01 (the FILETIME epoch) to 1900-01-01.
const unsigned __int64 kFileTimeToNtp = 9435484800ULL;
const unsigned __int64 kTicksPerSecond = 10000000ULL;
// How long the socket is asked over and over whether the reply has come before the wait is left to
// the system: a server nearby answers well within it.
const DWORD kEagerMilliseconds = 20;

// Fraction of a second for each millisecond: round(n x 2^32 / 1000).
DWORD FractionOfMilliseconds(int nMs)
{
    return (DWORD)(((unsigned __int64)nMs * kEraLength + 500) / 1000);
}

typedef VOID(WINAPI* PFNGETTIME)(LPFILETIME);

PFNGETTIME FinestClock()
{
    static PFNGETTIME pfn = NULL;
    if (pfn == NULL)
    {
        HMODULE hKernel = ::GetModuleHandleA("KERNEL32.DLL");
        if (hKernel != NULL)
            pfn = reinterpret_cast<PFNGETTIME>(
                reinterpret_cast<void (*)()>(::GetProcAddress(hKernel, "GetSystemTimePreciseAsFileTime")));
        if (pfn == NULL)
            pfn = ::GetSystemTimeAsFileTime;
    }
    return pfn;
}

// The socket started here is the only one the client needs; Windows Sockets counts starts, so the
// one start is never undone while the program runs.
BOOL StartSockets()
{
    static BOOL bStarted = FALSE;
    if (!bStarted)
    {
        WSADATA data;
        bStarted = (::WSAStartup(MAKEWORD(1, 1), &data) == 0);
    }
    return bStarted;
}
} // namespace

// ---- CNtpTime ----------------------------------------------------------------------------------------

CNtpTime CNtpTime::Now()
{
    FILETIME ft;
    FinestClock()(&ft);
    return FromFileTime(ft);
}

CNtpTime CNtpTime::FromFileTime(const FILETIME& ft)
{
    unsigned __int64 nTicks = ((unsigned __int64)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
    unsigned __int64 nSeconds = nTicks / kTicksPerSecond - kFileTimeToNtp;
    unsigned __int64 nFraction = (nTicks % kTicksPerSecond) * kEraLength / kTicksPerSecond;
    return CNtpTime(((nSeconds & 0xFFFFFFFFULL) << 32) | nFraction);
}

CNtpTime CNtpTime::FromSystemTime(const SYSTEMTIME& st)
{
    long y = st.wYear;
    long m = st.wMonth;
    if (m < 3)
    {
        m += 9;
        y -= 1;
    }
    else
        m -= 3;
    long c = y / 100;
    long ya = y - 100 * c;
    long nJdn = 146097L * c / 4 + 1461L * ya / 4 + (153 * m + 2) / 5 + st.wDay + 1721119L;
    __int64 nDays = (__int64)nJdn - 2415021;
    __int64 nSeconds = ((nDays * 24 + st.wHour) * 60 + st.wMinute) * 60 + st.wSecond;
    int nMs = st.wMilliseconds < 1000 ? st.wMilliseconds : 999;
    // Past 2036-02-07 the seconds word starts again from 0: the next era.
    return CNtpTime((((unsigned __int64)nSeconds & 0xFFFFFFFFULL) << 32) | FractionOfMilliseconds(nMs));
}

void CNtpTime::ToSystemTime(SYSTEMTIME& st) const
{
    unsigned __int64 s = Seconds();
    if (s < 0x80000000UL)
        s += kEraLength;
    unsigned nMs = (unsigned)((double)Fraction() * 1000.0 / 4294967295.0 + 0.5);
    if (nMs >= 1000)
    {
        // A fraction within half a millisecond of the next second belongs to that second.
        nMs -= 1000;
        s += 1;
    }
    st.wMilliseconds = (WORD)nMs;
    st.wSecond = (WORD)(s % 60);
    st.wMinute = (WORD)((s / 60) % 60);
    st.wHour = (WORD)((s / 3600) % 24);
    long nDays = (long)(s / 86400);
    st.wDayOfWeek = (WORD)((nDays + 2415022L) % 7);

    long j = 4 * (nDays + 2415021L - 1721119L) - 1;
    long y = j / 146097;
    long d = ((j - 146097 * y) / 4) * 4 + 3;
    j = d / 1461;
    d = ((d - 1461 * j + 4) / 4) * 5 - 3;
    long m = d / 153;
    long nDay = (d - 153 * m + 5) / 5;
    long nYear = 100 * y + j;
    long nMonth;
    if (m < 10)
        nMonth = m + 3;
    else
    {
        nMonth = m - 9;
        nYear += 1;
    }
    st.wYear = (WORD)nYear;
    st.wMonth = (WORD)nMonth;
    st.wDay = (WORD)nDay;
}

CNtpTime CNtpTime::FromPacket(const BYTE* p)
{
    DWORD dwSeconds = ((DWORD)p[0] << 24) | ((DWORD)p[1] << 16) | ((DWORD)p[2] << 8) | p[3];
    DWORD dwFraction = ((DWORD)p[4] << 24) | ((DWORD)p[5] << 16) | ((DWORD)p[6] << 8) | p[7];
    return CNtpTime(((unsigned __int64)dwSeconds << 32) | dwFraction);
}

void CNtpTime::ToPacket(BYTE* p) const
{
    for (int i = 0; i < 8; i++)
        p[i] = (BYTE)(m_nValue >> (56 - 8 * i));
}

double CNtpTime::Difference(const CNtpTime& other) const
{
    unsigned __int64 d = m_nValue - other.m_nValue;
    bool bNegative = (d >> 63) != 0;
    if (bNegative)
        d = other.m_nValue - m_nValue;
    double dSeconds = (double)(DWORD)(d >> 32) + (double)(DWORD)d / 4294967295.0;
    return bNegative ? -dSeconds : dSeconds;
}

CNtpTime CNtpTime::AddSeconds(double dSeconds) const
{
    double dWhole;
    double dPart = modf(fabs(dSeconds), &dWhole);
    unsigned __int64 nDelta = ((unsigned __int64)dWhole << 32) + (unsigned __int64)(dPart * 4294967295.0);
    return CNtpTime(dSeconds >= 0 ? m_nValue + nDelta : m_nValue - nDelta);
}

// ---- CSntpSocket -------------------------------------------------------------------------------------

BOOL CSntpSocket::Create()
{
    Close();
    if (!StartSockets())
        return FALSE;
    m_hSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
    return m_hSocket != INVALID_SOCKET;
}

BOOL CSntpSocket::Connect(LPCSTR pszHost, UINT nPort)
{
    sockaddr_in addr;
    memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_port = ::htons((u_short)nPort);
    addr.sin_addr.s_addr = ::inet_addr(pszHost);
    if (addr.sin_addr.s_addr == INADDR_NONE)
    {
        hostent* pHost = ::gethostbyname(pszHost);
        if (pHost == NULL || pHost->h_addr_list == NULL || pHost->h_addr_list[0] == NULL)
        {
            if (::WSAGetLastError() == 0)
                ::WSASetLastError(WSAHOST_NOT_FOUND);
            return FALSE;
        }
        memcpy(&addr.sin_addr, pHost->h_addr_list[0], sizeof(addr.sin_addr));
    }
    return ::connect(m_hSocket, (sockaddr*)&addr, sizeof(addr)) != SOCKET_ERROR;
}

BOOL CSntpSocket::Send(const BYTE* pBuffer, int nLength)
{
    return ::send(m_hSocket, (const char*)pBuffer, nLength, 0) != SOCKET_ERROR;
}

BOOL CSntpSocket::Receive(BYTE* pBuffer, int nLength, int* pnReceived)
{
    // A datagram longer than the buffer fails with WSAEMSGSIZE, which stays the last error.
    int n = ::recv(m_hSocket, (char*)pBuffer, nLength, 0);
    if (pnReceived != NULL)
        *pnReceived = n > 0 ? n : 0;
    return n > 0;
}

BOOL CSntpSocket::WaitReadable(DWORD dwMilliseconds, BOOL& bReadable)
{
    fd_set readSet;
    FD_ZERO(&readSet);
    FD_SET(m_hSocket, &readSet);
    timeval tv;
    tv.tv_sec = (long)(dwMilliseconds / 1000);
    tv.tv_usec = (long)((dwMilliseconds % 1000) * 1000);
    int n = ::select(0, &readSet, NULL, NULL, &tv);
    if (n == SOCKET_ERROR)
        return FALSE;
    bReadable = (n != 0);
    return TRUE;
}

BOOL CSntpSocket::HasData(BOOL& bHasData)
{
    u_long nBytes = 0;
    if (::ioctlsocket(m_hSocket, FIONREAD, &nBytes) == SOCKET_ERROR)
        return FALSE;
    bHasData = (nBytes != 0);
    return TRUE;
}

void CSntpSocket::Close()
{
    if (m_hSocket != INVALID_SOCKET)
    {
        ::closesocket(m_hSocket);
        m_hSocket = INVALID_SOCKET;
    }
}

namespace
{
// Waits until the socket is readable or the time from dwStart runs out; TRUE when readable. The
// reply is stamped as soon as this returns. A thread asleep in the wait, even in a wait of no time,
// learns of the datagram some time after it arrived, a delay that falls on one side of the
// exchange only and so goes into the offset whole; asking the socket how much it holds, over and
// over, sees the reply as it arrives. A reply that takes longer than a nearby server's, and an
// empty one, which holds nothing to count, are left to the system's wait.
BOOL AwaitReply(CSntpSocket& socket, DWORD dwStart, DWORD dwTimeout)
{
    BOOL bReadable = FALSE;
    DWORD dwSpent = ::GetTickCount() - dwStart;
    while (dwSpent < kEagerMilliseconds && dwSpent <= dwTimeout && socket.HasData(bReadable))
    {
        if (bReadable)
            return TRUE;
        dwSpent = ::GetTickCount() - dwStart;
    }
    if (dwSpent > dwTimeout)
        return FALSE;
    return socket.WaitReadable(dwTimeout - dwSpent, bReadable) && bReadable;
}

// A reply that echoes the request may still be no server's answer: cut short, in another mode,
// from an unsynchronised server, without the server's own times, or sent before the request it
// answers reached the server. Its times would set the clock to whatever its bytes happen to read,
// so it is refused whole.
BOOL IsServerReply(const BYTE* pReply, int nLength)
{
    static const BYTE zero[8] = {0};
    int nLeap = pReply[0] >> 6;
    int nMode = pReply[0] & 7;
    int nStratum = pReply[1];
    if (nLength < CSntpClient::kRequestSize || nMode != 4 || nStratum < 1 || nStratum > 15 || nLeap == 3 ||
        memcmp(pReply + 32, zero, 8) == 0 || memcmp(pReply + 40, zero, 8) == 0)
        return FALSE;
    // Taken on the circle, as every difference is, so that a reply sent across the end of an era
    // still counts as sent after it was received.
    return CNtpTime::FromPacket(pReply + 40).Difference(CNtpTime::FromPacket(pReply + 32)) >= 0;
}
} // namespace

// ---- CSntpClient -------------------------------------------------------------------------------------

BOOL CSntpClient::QueryServer(LPCSTR pszHost, CNtpServerResponse& response, UINT nPort)
{
    // The socket closes itself on every way out; the last error is set after it closed, so that
    // closing cannot overwrite it.
    DWORD dwError = 0;
    BOOL bOk = FALSE;
    {
        CSntpSocket socket;
        if (!socket.Create())
            dwError = ::WSAGetLastError();
        else if (!socket.Connect(pszHost, nPort))
            dwError = ::WSAGetLastError();
        else
        {
            BYTE request[kRequestSize];
            memset(request, 0, sizeof(request));
            request[0] = 0x1B; // leap indicator 0, version 3, mode 3 (client)
            CNtpTime::Now().ToPacket(request + 40);
            if (!socket.Send(request, kRequestSize))
                dwError = ::WSAGetLastError();
            else
            {
                DWORD dwStart = ::GetTickCount();
                for (;;)
                {
                    if (!AwaitReply(socket, dwStart, m_dwTimeout))
                    {
                        dwError = WSAETIMEDOUT;
                        break;
                    }
                    CNtpTime destinationTime = CNtpTime::Now();
                    BYTE reply[kReplyBufferSize];
                    memset(reply, 0, sizeof(reply));
                    int nReceived = 0;
                    if (!socket.Receive(reply, sizeof(reply), &nReceived))
                    {
                        dwError = ::WSAGetLastError();
                        break;
                    }
                    // A datagram that does not echo this request's transmit time answers some
                    // other request (or none): its times would set the clock from a stranger's
                    // exchange, so it is passed over and the wait goes on.
                    if (memcmp(reply + 24, request + 40, 8) != 0)
                        continue;
                    if (!IsServerReply(reply, nReceived))
                    {
                        dwError = ERROR_INVALID_DATA;
                        break;
                    }
                    response.m_originateTime = CNtpTime::FromPacket(reply + 24);
                    response.m_receiveTime = CNtpTime::FromPacket(reply + 32);
                    response.m_transmitTime = CNtpTime::FromPacket(reply + 40);
                    response.m_destinationTime = destinationTime;
                    response.m_dOffset = (response.m_receiveTime.Difference(response.m_originateTime) +
                                          response.m_transmitTime.Difference(destinationTime)) *
                                         0.5;
                    bOk = TRUE;
                    break;
                }
            }
        }
        if (!bOk && dwError == 0)
            dwError = WSAEINVAL; // a failed call that left no code is still a failure
    }
    ::SetLastError(dwError);
    return bOk;
}
