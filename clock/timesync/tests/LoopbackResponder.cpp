// CLoopbackResponder: one datagram in, one (or none) out, on a thread of its own.
#include "LoopbackResponder.h"

#include <string.h>

CLoopbackResponder::CLoopbackResponder(Kind kind, double dOffset)
    : m_kind(kind), m_dOffset(dOffset), m_hSocket(INVALID_SOCKET), m_nPort(0), m_hThread(NULL)
{
    WSADATA data;
    ::WSAStartup(MAKEWORD(1, 1), &data);
    m_hSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr;
    memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = ::inet_addr("127.0.0.1");
    ::bind(m_hSocket, (sockaddr*)&addr, sizeof(addr));
    int nLength = sizeof(addr);
    ::getsockname(m_hSocket, (sockaddr*)&addr, &nLength);
    m_nPort = ::ntohs(addr.sin_port);
    // The thread starts last, after the socket and m_nPort are ready. It runs Run with this
    // object.
    m_hThread = ::CreateThread(NULL, 0, Run, this, 0, NULL);
}

CLoopbackResponder::~CLoopbackResponder()
{
    // Closing the socket ends a receive that is still waiting.
    ::closesocket(m_hSocket);
    ::WaitForSingleObject(m_hThread, 5000);
    ::CloseHandle(m_hThread);
    ::WSACleanup();
}

DWORD WINAPI CLoopbackResponder::Run(LPVOID pParam)
{
    CLoopbackResponder* p = (CLoopbackResponder*)pParam;
    BYTE request[68];
    sockaddr_in from;
    int nFrom = sizeof(from);
    // The buffer is 68 bytes. A receive that fails, as after the socket is closed, returns a
    // negative count and sends nothing.
    int n = ::recvfrom(p->m_hSocket, (char*)request, sizeof(request), 0, (sockaddr*)&from, &nFrom);
    if (n < 48 || p->m_kind == kindSilent)
        return 0;
    // Both the receive and transmit times are this one value, so the two are equal in a good
    // reply.
    CNtpTime now = CNtpTime::Now().AddSeconds(p->m_dOffset);
    // One byte more than the client's 68-byte reply buffer, so kindLong can overflow it.
    BYTE reply[69];
    memset(reply, 0, sizeof(reply));
    reply[0] = p->m_kind == kindWrongMode ? 0x1B : 0x1C; // version 3, mode 4
    reply[1] = 8;
    if (p->m_kind == kindOtherOrigin)
        CNtpTime(12345).ToPacket(reply + 24);
    else
        memcpy(reply + 24, request + 40, 8);
    now.ToPacket(reply + 32);
    now.ToPacket(reply + 40);
    switch (p->m_kind)
    {
    case kindZeroReceive:
        memset(reply + 32, 0, 8);
        break;
    case kindZeroTransmit:
        memset(reply + 40, 0, 8);
        break;
    case kindStratumZero:
        reply[1] = 0;
        break;
    case kindStratum16:
        reply[1] = 16;
        break;
    case kindLeapAlarm:
        reply[0] |= 0xC0;
        break;
    case kindLateReceive:
        // The receive time is one fraction unit, 2^-32 s, later than the transmit time.
        CNtpTime(now.Value() + 1).ToPacket(reply + 32);
        break;
    case kindLastStratum:
        reply[0] |= 0x80;
        reply[1] = 15;
        break;
    default:
        break;
    }
    int nLength = 48;
    if (p->m_kind == kindShort)
        nLength = 40;
    else if (p->m_kind == kindThirtyTwo)
        nLength = 32;
    else if (p->m_kind == kindEmpty)
        nLength = 0;
    else if (p->m_kind == kindLong)
        nLength = 69;
    // The stray datagram is a copy of the first 48 bytes with a foreign originate time. It is sent
    // first, so the client has to skip it and wait for the real reply.
    if (p->m_kind == kindStrayFirst)
    {
        BYTE stray[48];
        memcpy(stray, reply, sizeof(stray));
        CNtpTime(12345).ToPacket(stray + 24);
        ::sendto(p->m_hSocket, (const char*)stray, sizeof(stray), 0, (sockaddr*)&from, nFrom);
    }
    ::sendto(p->m_hSocket, (const char*)reply, nLength, 0, (sockaddr*)&from, nFrom);
    return 0;
}
