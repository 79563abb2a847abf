// CMainClockDlg: time synchronisation: the commands, the outcome in the tray icon and the status
// window, and the dial-up monitor that tells whether a modem connection is up.
#include "MainClockDlg.h"

#include "AppMessages.h"
#include "ClockApp.h"
#include "RasMonitor.h"
#include "SyncStatusDlg.h"
#include "resource.h"

// Copies both strings, then runs the synchronisation with the current settings and the dial-up
// state that OnDialUpNotify keeps. The tray icon is refreshed for every outcome. Only a failure
// opens the status window, and only in connect-error mode 2. Only a success is announced; any
// other outcome changes just the icon.
void CMainClockDlg::SyncNow(LPCTSTR pszServer, LPCTSTR pszLocation)
{
    // The arguments may be the settings' own strings, which the synchronisation does not change.
    CString strServer(pszServer), strLocation(pszLocation);
    CTimeSyncController::Outcome outcome = m_sync.SyncNow(strServer, strLocation, m_settings, m_bConnected);
    UpdateTrayIcon();
    if (outcome == CTimeSyncController::outcomeFailed && m_settings.m_nConnectErrorMode == 2)
        OnTimeSyncStatus();
    if (outcome == CTimeSyncController::outcomeSynchronized)
        AnnounceSync();
}

void CMainClockDlg::ResetSyncCountdown()
{
    // The interval is in minutes and ClockTick takes one off per second, so an interval of 15
    // gives 900 ticks until the next periodic synchronisation.
    m_nSyncCountdown = m_settings.m_nSyncInterval * 60;
}

void CMainClockDlg::SetSyncStatus(LPCTSTR pszMessage)
{
    m_sync.SetStatus(pszMessage);
}

void CMainClockDlg::ReportSyncError(LPCTSTR pszServer, double dOffset)
{
    // A reported error goes the same way as a failed SyncNow: the icon shows it and, in mode 2,
    // the status window opens.
    m_sync.ReportError(pszServer, dOffset);
    UpdateTrayIcon();
    if (m_settings.m_nConnectErrorMode == 2)
        OnTimeSyncStatus();
}

void CMainClockDlg::OnSynchronize()
{
    SyncNow(m_settings.m_strSNTPTimeServer, m_settings.m_strSNTPLoc);
}

void CMainClockDlg::OnTimeSyncStatus()
{
    // The status window may never have been made, since CreateTimeSyncWindows leaves the pointer
    // NULL when CreateHidden fails. It may also be without its window.
    if (m_pSyncStatus != NULL && m_pSyncStatus->GetSafeHwnd() != NULL)
        m_pSyncStatus->ShowWindow(SW_SHOW);
    // Opening the status clears the error flag before the icon is redrawn, so the tray stops
    // showing the error even when no window could be shown.
    m_sync.m_bError = FALSE;
    UpdateTrayIcon();
}

BOOL CMainClockDlg::CreateTimeSyncWindows()
{
    CClockApp* pApp = GetClockApp();
    // Without dial-up support no monitor is made, and every other use of m_pRasMonitor here checks
    // it for NULL.
    if (pApp != NULL && !pApp->m_bDialUpMissing)
    {
        m_pRasMonitor = new CRasMonitor;
        // Only connect type 1 watches the modem; RestartDialUpMonitor starts it later if the type
        // changes to 1.
        if (m_settings.m_nConnectType == 1)
            m_pRasMonitor->Start(this, WM_DIALUP_NOTIFY);
    }
    m_pSyncStatus = new CSyncStatusDlg(this, this);
    // On failure the dialog is deleted and the pointer set to NULL, so that OnTimeSyncStatus,
    // AlignTimers and DestroyTimeSyncWindows skip it.
    if (!m_pSyncStatus->CreateHidden())
    {
        delete m_pSyncStatus;
        m_pSyncStatus = NULL;
        return FALSE;
    }
    return TRUE;
}

LRESULT CMainClockDlg::OnDialUpNotify(WPARAM wParam, LPARAM)
{
    // Any other notification leaves m_bConnected as it was.
    if (wParam == CRasMonitor::NOTIFY_CONNECTED)
        m_bConnected = TRUE;
    else if (wParam == CRasMonitor::NOTIFY_ENDED)
    {
        // With two connections up, the end of one leaves the other to synchronise over.
        m_bConnected = m_pRasMonitor != NULL && m_pRasMonitor->HasConnection();
    }
    return 0;
}

void CMainClockDlg::RestartDialUpMonitor()
{
    if (m_pRasMonitor == NULL)
        return;
    // Always stopped, but started again only for type 1; the new start asks the next tick to line
    // all timers up again.
    m_pRasMonitor->Stop();
    if (m_settings.m_nConnectType == 1)
    {
        m_pRasMonitor->Start(this, WM_DIALUP_NOTIFY);
        m_bAlignTimers = TRUE;
    }
}

void CMainClockDlg::DestroyTimeSyncWindows()
{
    if (m_pRasMonitor != NULL)
    {
        // Stop is called only for type 1, the one case in which the monitor was started.
        if (m_settings.m_nConnectType == 1)
            m_pRasMonitor->Stop();
        delete m_pRasMonitor;
        m_pRasMonitor = NULL;
    }
    if (m_pSyncStatus != NULL)
    {
        // DestroyWindow only when the window exists; the C++ object is deleted either way.
        if (m_pSyncStatus->GetSafeHwnd() != NULL)
            m_pSyncStatus->DestroyWindow();
        delete m_pSyncStatus;
        m_pSyncStatus = NULL;
    }
}
