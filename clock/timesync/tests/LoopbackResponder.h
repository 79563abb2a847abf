// LoopbackResponder.h: a one-shot SNTP responder on 127.0.0.1 for the client's tests: it answers the
// first request with a reply made from it, or stays silent.
#ifndef VELMORA_LOOPBACKRESPONDER_H
#define VELMORA_LOOPBACKRESPONDER_H

#include <windows.h>
#include <winsock.h>

#include "SntpClient.h"

class CLoopbackResponder
{
public:
    enum Kind
    {
        kindOffset,      // a good reply whose clock is m_dOffset seconds ahead
        kindWrongMode,   // mode 3 instead of 4
        kindShort,       // 40 bytes
        kindThirtyTwo,   // 32 bytes: the originate time and nothing after it
        kindEmpty,       // a datagram of no bytes
        kindOtherOrigin, // a good reply to some other request
        kindSilent,
        kindZeroReceive,  // a good reply but for its receive time, 0
        kindZeroTransmit, // a good reply but for its transmit time, 0
        kindStratumZero,  // stratum 0: a server that is not synchronised
        kindStratum16,    // a stratum beyond the last one
        kindLeapAlarm,    // leap indicator 3: the server's clock is not synchronised
        kindLastStratum,  // stratum 15 with a leap second announced: still a server's answer
        kindLong,         // a good reply followed by more than an authenticator's bytes (69 in all)
        kindStrayFirst,   // a reply to some other request, then the good reply
        kindLateReceive   // a good reply but for its receive time, 2^-32 s after its transmit time
    };
    CLoopbackResponder(Kind kind, double dOffset = 0);
    ~CLoopbackResponder();
    UINT Port() const { return m_nPort; }

private:
    static DWORD WINAPI Run(LPVOID pParam);
    Kind m_kind;
    double m_dOffset;
    SOCKET m_hSocket;
    UINT m_nPort;
    HANDLE m_hThread;
};

#endif // VELMORA_LOOPBACKRESPONDER_H
