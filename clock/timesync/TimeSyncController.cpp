// CTimeSyncController: query, guard, setting of the clock and the texts of the outcome.
#include "TimeSyncController.h"

#include <afxdisp.h>
#include <math.h>
#include <stdlib.h>

#include "PlatformServices.h"
#include "Settings.h"
#include "SystemClock.h"

namespace
{
const DWORD kDifferenceTooBig = (DWORD)-1;

CString LocalNowText()
{
    return GetLocalNow().Format(0, LANG_USER_DEFAULT);
}
} // namespace

// The difference reads "Unknown" until the first successful query. The port defaults to 123 unless
// the VELMORA_SNTP_PORT environment variable holds a usable port number.
CTimeSyncController::CTimeSyncController() : m_bError(FALSE), m_nPort(CSntpClient::kDefaultPort)
{
    m_strDifference = _T("Unknown");
    char szPort[16];
    // GetEnvironmentVariableA returns 0 when the variable is missing. When the value does not fit,
    // it returns the size the value would need, which is 16 or more. So only a value that was read
    // whole gets past the check below.
    DWORD n = ::GetEnvironmentVariableA("VELMORA_SNTP_PORT", szPort, sizeof(szPort));
    if (n > 0 && n < sizeof(szPort))
    {
        long nPort = strtol(szPort, NULL, 10);
        // strtol gives 0 for text that is not a number, so such text keeps port 123. It stops at
        // the first non-digit, so "8123x" is taken as 8123.
        if (nPort > 0 && nPort < 65536)
            m_nPort = (UINT)nPort;
    }
}

// Reads only the time-of-day part of the setting as a length of time. For example, 01:30:15 gives
// 3600 + 1800 + 15 = 5415 seconds.
long CTimeSyncController::MaxDifferenceSeconds(const CSettings& settings)
{
    const COleDateTime& dt = settings.m_dtNoBigSync;
    return dt.GetHour() * 3600L + dt.GetMinute() * 60L + dt.GetSecond();
}

void CTimeSyncController::SetStatus(LPCTSTR pszMessage)
{
    // For example, "<local date and time>:\nModem offline". The tests match the text after ":\n".
    m_strStatus = LocalNowText() + _T(":\n") + pszMessage;
}

CTimeSyncController::Outcome CTimeSyncController::SyncNow(LPCTSTR pszServer, LPCTSTR pszLocation,
                                                          const CSettings& settings, BOOL bModemUp)
{
    // The server and location are recorded before any check, so they are kept even when nothing is
    // asked.
    m_strLastServer = pszServer;
    m_strLastLocation = pszLocation;
    CSntpClient client;
    // The settings are range-checked where they are read; this keeps a value set in between from
    // waiting for ever or overflowing into a fraction of a second.
    int nTimeOut = settings.m_nSyncTimeOut;
    if (nTimeOut < 1 || nTimeOut > 60)
        nTimeOut = 5;
    // The setting 1 gives 1000 ms. Zero, a negative value or anything above 60 falls back to 5000
    // ms.
    client.m_dwTimeout = (DWORD)nTimeOut * 1000;
    long nMaxDifference = MaxDifferenceSeconds(settings);

    if (m_strLastServer.IsEmpty())
    {
        SetStatus(_T("No Server selected,use Velmora Options to set."));
        m_bError = TRUE;
        return outcomeNoServer;
    }
    // The modem is checked only for connect type 1, and only after a server has been found. This
    // outcome is not an error.
    if (settings.m_nConnectType == 1 && !bModemUp)
    {
        SetStatus(_T("Modem offline"));
        m_bError = FALSE;
        return outcomeModemOffline;
    }

    CNtpServerResponse response;
    if (!client.QueryServer((LPCTSTR)m_strLastServer, response, m_nPort))
    {
        // ReportError reads the last error that QueryServer left, so nothing may run between the
        // two calls. The offset 0 is never shown for these codes.
        ReportError(pszServer, 0);
        return outcomeFailed;
    }
    SetStatus(_T("Time synchronized OK"));
    m_strDifference.Format(_T("%f seconds"), response.m_dOffset);
    // This is written before the guard. A difference refused as too big, or a clock that will not
    // take the time, still counts as the latest successful query.
    m_strLastSynced = LocalNowText();

    // A difference exactly equal to the limit is refused too. The status and difference set just
    // above are replaced by ReportError.
    if (settings.m_bNoBigSync && fabs(response.m_dOffset) >= (double)nMaxDifference)
    {
        ::SetLastError(kDifferenceTooBig);
        // ReportError turns -1 into "Time difference of ... seconds was too big to use".
        ReportError(pszServer, response.m_dOffset);
        return outcomeFailed;
    }

    // The offset is added to the clock as read now, not to T4. Time that passes after the reply
    // was read is therefore still counted.
    CNtpTime newTime = CNtpTime::Now().AddSeconds(response.m_dOffset);
    if (!GetSystemClock().SetSystemClock(newTime))
    {
        // The server answered, but the clock keeps its wrong time: that is a failure to report.
        ReportError(pszServer, response.m_dOffset);
        return outcomeFailed;
    }
    m_bError = FALSE;
    return outcomeSynchronized;
}

CString CTimeSyncController::ErrorMessage(DWORD dwCode, LPCTSTR pszServer, double dOffset)
{
    CString strMessage;
    switch (dwCode)
    {
    case 2:
        // Only this message names the server, and it ends in a line break.
        strMessage = CString(_T("Cannot connect to ")) + pszServer + _T("\n");
        break;
    case 10060:
        strMessage =
            _T("A connection apparently failed because the connected party did not properly respond after a ")
            _T("period of time, or established connection failed because connected host has failed to ")
            _T("respond.");
        break;
    case 11001:
        strMessage = _T("No such host is known.");
        break;
    case kDifferenceTooBig:
        strMessage.Format(_T("Time difference of %f seconds was too big to use\n"), dOffset);
        break;
    // Any other code takes the system's text for it. If FormatMessageA fails, the message stays
    // empty and the status reads "Synchronization failed - Errorcode N".
    default: {
        LPSTR pszBuffer = NULL;
        DWORD n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   NULL, dwCode, 0x400, (LPSTR)&pszBuffer, 0, NULL);
        if (n > 0 && pszBuffer != NULL)
            strMessage = pszBuffer;
        // The buffer was allocated by FormatMessageA and is freed here whether or not text was
        // copied.
        if (pszBuffer != NULL)
            ::LocalFree(pszBuffer);
        break;
    }
    }
    return strMessage;
}

void CTimeSyncController::ReportError(LPCTSTR pszServer, double dOffset)
{
    // The code is read first, before any string work can change the thread's last error.
    DWORD dwCode = ::GetLastError();
    m_strDifference = _T("Unknown");
    CString strCode;
    // The cast to int makes kDifferenceTooBig print as "Errorcode -1" rather than 4294967295.
    strCode.Format(_T("Errorcode %d"), (int)dwCode);
    SetStatus(CString(_T("Synchronization failed - ")) + ErrorMessage(dwCode, pszServer, dOffset) + strCode);
    // Only the difference is reset. The latest successful-query time keeps whatever it held.
    m_bError = TRUE;
}
