// SntpClient.h: one SNTP exchange over UDP: CNtpTime (the protocol's 64-bit timestamp), CSntpSocket
// (a thin datagram socket), CSntpClient (one query) and its result CNtpServerResponse.
#ifndef VELMORA_SNTPCLIENT_H
#define VELMORA_SNTPCLIENT_H

#include <afx.h>
#include <winsock.h>

// Seconds since 1900-01-01 00:00:00 UTC in the high word, the fraction in units of 2^-32 s in the
// low word. The seconds word wraps on 2036-02-07 06:28:16 UTC; a seconds word below 2^31 is read as
// the next era, so the values cover 1968-01-20 to 2104-02-26.
class CNtpTime
{
    // Construction
public:
    CNtpTime() : m_nValue(0) {}
    explicit CNtpTime(unsigned __int64 nValue) : m_nValue(nValue) {}

    // Attributes
public:
    DWORD Seconds() const { return (DWORD)(m_nValue >> 32); }
    DWORD Fraction() const { return (DWORD)m_nValue; }
    unsigned __int64 Value() const { return m_nValue; }

    // Operations
public:
    // The current UTC time, from the finest system clock present.
    static CNtpTime Now();
    static CNtpTime FromSystemTime(const SYSTEMTIME& st);
    static CNtpTime FromFileTime(const FILETIME& ft);
    void ToSystemTime(SYSTEMTIME& st) const;
    static CNtpTime FromPacket(const BYTE* pBytes);
    void ToPacket(BYTE* pBytes) const;
    // this - other in seconds; the difference is taken on the 64-bit circle, so two times on
    // either side of an era boundary still give their true distance.
    double Difference(const CNtpTime& other) const;
    CNtpTime AddSeconds(double dSeconds) const;

    bool operator==(const CNtpTime& other) const { return m_nValue == other.m_nValue; }
    bool operator!=(const CNtpTime& other) const { return m_nValue != other.m_nValue; }

    // Implementation
protected:
    unsigned __int64 m_nValue;
};

class CSntpSocket
{
    // Construction
public:
    CSntpSocket() : m_hSocket(INVALID_SOCKET) {}
    ~CSntpSocket() { Close(); }

    // Operations
public:
    BOOL Create();
    BOOL Connect(LPCSTR pszHost, UINT nPort);
    BOOL Send(const BYTE* pBuffer, int nLength);
    // One datagram; TRUE when at least one byte arrived (an empty datagram is a failure too).
    // pnReceived, when given, gets the datagram's length.
    BOOL Receive(BYTE* pBuffer, int nLength, int* pnReceived = NULL);
    // FALSE only when the wait itself fails.
    BOOL WaitReadable(DWORD dwMilliseconds, BOOL& bReadable);
    // Whether a datagram with at least one byte waits, without waiting; FALSE when the asking fails.
    BOOL HasData(BOOL& bHasData);
    void Close();

    // Implementation
protected:
    SOCKET m_hSocket;

private:
    CSntpSocket(const CSntpSocket&);
    CSntpSocket& operator=(const CSntpSocket&);
};

struct CNtpServerResponse
{
    CNtpTime m_originateTime;   // T1, the request's transmit time as the server echoes it
    CNtpTime m_receiveTime;     // T2
    CNtpTime m_transmitTime;    // T3
    CNtpTime m_destinationTime; // T4, read as soon as the reply was readable
    double m_dOffset;           // ((T2 - T1) + (T3 - T4)) / 2, seconds
    CNtpServerResponse() : m_dOffset(0) {}
};

class CSntpClient : public CObject
{
    // Construction
public:
    CSntpClient() : m_dwTimeout(5000) {}
    virtual ~CSntpClient() {}

    enum
    {
        kRequestSize = 48,
        kReplyBufferSize = 68,
        kDefaultPort = 123
    };

    // Attributes
public:
    DWORD m_dwTimeout; // milliseconds to wait for the reply

    // Operations
public:
    // FALSE with the reason as the thread's last error: a Windows Sockets code, 10060 when no
    // reply to this request came in time, or ERROR_INVALID_DATA for a reply to this request that
    // no server could have sent.
    BOOL QueryServer(LPCSTR pszHost, CNtpServerResponse& response, UINT nPort = kDefaultPort);
};

#endif // VELMORA_SNTPCLIENT_H
