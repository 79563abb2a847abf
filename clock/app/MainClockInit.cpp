// CMainClockDlg: construction, initialisation, deferred start-up, and what happens at the end.
#include "MainClockDlg.h"

#include "AppMessages.h"
#include "ClockApp.h"
#include "Clock.h"
#include "DataFileArchive.h"
#include "DisplayTextFormatter.h"
#include "InstanceChecker.h"
#include "PlatformServices.h"
#include "WindowsVersion.h"
#include "resource.h"

namespace
{
const int kMinStartDelay = 10;
const int kMaxStartDelay = 120;
const char kSupportAddress[] = "support@quendralabs.example";

CClockApp* App()
{
    return GetClockApp();
}
} // namespace

// The owned pointers start NULL and the timer ids start 0, so the destructor's deletes do nothing
// harmful when OnInitDialog never ran.
CMainClockDlg::CMainClockDlg(CWnd* pParent)
    : CDialog(IDD_VELMORA_DIALOG, pParent), m_pDefClock(NULL), m_pSpareClock(NULL), m_bKeepDataFile(FALSE),
      m_bKeepServerFile(FALSE), m_autoHide(this), m_rcClockArea(0, 0, 0, 0), m_nOSKind(0), m_nDateOrder(0),
      m_nLayout(0), m_nSyncCountdown(0), m_bConnected(FALSE), m_bCharLoaded(FALSE), m_bCharMuted(FALSE),
      m_bCharVisible(FALSE), m_bInitDone(FALSE), m_pSyncStatus(NULL), m_pRasMonitor(NULL), m_nMenuClock(-1),
      m_speaker(m_settings), m_pAgentHost(NULL), m_pChecker(NULL), m_pFormatter(NULL), m_hUser32(NULL),
      m_nTickTimer(0), m_nStartupTimer(0), m_nAutoHideTimer(0), m_nFadeTimer(0), m_rcWindow(0, 0, 0, 0)
{
    // The icon comes from the application object when there is one, otherwise straight from the
    // resource module; CreateTrayIcon chooses its icon the same way.
    m_hIcon = AfxGetApp() != NULL ? AfxGetApp()->LoadIcon(IDR_MAINFRAME)
                                  : ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
    memset(&m_lfClock, 0, sizeof(m_lfClock));
    // The alarm engine reports what it does back through this dialog, so the engine must not
    // outlive the dialog.
    m_alarmEngine.SetActions(this);
}

CMainClockDlg::~CMainClockDlg()
{
    DestroyVersionWindow();
    // The clock array holds untyped object pointers, hence the cast before each delete; both
    // arrays are emptied after deleting, so no freed pointer stays in them.
    for (INT_PTR i = 0; i < m_clocks.GetSize(); i++)
        delete (CClock*)m_clocks.GetAt(i);
    m_clocks.RemoveAll();
    for (INT_PTR i = 0; i < m_servers.GetSize(); i++)
        delete m_servers.GetAt(i);
    m_servers.RemoveAll();
    delete m_pDefClock;
    delete m_pSpareClock;
    delete m_pFormatter;
}

BOOL CMainClockDlg::OnInitDialog()
{
    // The settings, the default clock and what the start-up writes back are read and written
    // through keys opened once.
    CProfileBatch batch(AfxGetApp());
    CDialog::OnInitDialog();
    // The window is published only after CDialog::OnInitDialog, once it has a handle.
    if (m_pChecker != NULL)
        m_pChecker->PublishWindow();

    m_shutdown.Clear();
    m_bCharLoaded = FALSE;

    SYSTEMTIME stLocal;
    GetTimeSource().GetLocalTime(stLocal);
    // The seconds are set to zero, so the reference is the start of the current minute;
    // OnTimeChange resets it in the same way.
    m_dtSpeakRef.SetDateTime(stLocal.wYear, stLocal.wMonth, stLocal.wDay, stLocal.wHour, stLocal.wMinute, 0);

    m_pFormatter = new CDisplayTextFormatter;

    // CreateTrayIcon may sleep for the start-up delay and may end the process, so it runs before
    // the timers, clocks and files are set up.
    CreateTrayIcon();

    m_nTickTimer = SetTimer(TIMER_TICK, 1000, NULL);
    m_nDateOrder = GetDateOrder();

    CreateAgentHost();

    m_tray.LoadIconSequence(IDI_TRAY_NORMAL1, IDI_TRAY_NORMAL2);
    m_tray.m_bClockHidden = FALSE;
    m_tray.m_bAgentMuted = FALSE;
    m_bCharMuted = FALSE;

    m_nOSKind = GetOSKind();

    {
        CClientDC dc(this);
        // A 9-point height turned into pixels: at 96 dpi MulDiv(9, 96, 72) gives 12, stored as
        // -12, which asks for a character height rather than a cell height.
        m_lfClock.lfHeight = -::MulDiv(9, dc.GetDeviceCaps(LOGPIXELSY), 72);
        m_lfClock.lfWeight = FW_NORMAL;
        m_lfClock.lfCharSet = ANSI_CHARSET;
        lstrcpynA(m_lfClock.lfFaceName, "Arial", LF_FACESIZE);
    }

    // The placeholder control only marks where clocks go: its rectangle is kept in client
    // coordinates and the control is then destroyed.
    CWnd* pArea = GetDlgItem(IDC_CLOCK_AREA);
    if (pArea != NULL)
    {
        pArea->GetWindowRect(&m_rcClockArea);
        ScreenToClient(&m_rcClockArea);
        pArea->DestroyWindow();
    }

    m_nLayout = 0;
    // Both clocks exist before LoadSettings, and the defaults are loaded into the default clock
    // before anything else reads it.
    m_pDefClock = new CClock;
    m_pSpareClock = new CClock;
    m_pDefClock->LoadDefaults();

    LoadSettings();

    m_sync.m_bError = FALSE;
    UpdateTrayIcon();

    CWindowsVersionInfo version;
    memset(&version, 0, sizeof(version));
    // Fading needs a major version of 5 or more and the no-fade setting off; alpha 255 starts the
    // window fully opaque, and OnDestroy frees the library.
    if (!m_settings.m_bUnHideNoFade && WindowsVersion::GetInfo(version) && version.dwMajorVersion >= 5)
    {
        m_autoHide.m_bLayered = TRUE;
        m_hUser32 = ::LoadLibraryA("USER32.dll");
        ModifyStyleEx(0, WS_EX_LAYERED);
        SetLayeredAlpha(255);
    }

    // LoadData, LoadServers and the diary all read the folders set here, so the names must be
    // built first.
    BuildFileNames();

    m_sync.m_strDifference = _T("Unknown");
    m_sync.m_strLastServer = m_settings.m_strSNTPTimeServer;
    m_sync.m_strLastLocation = m_settings.m_strSNTPLoc;
    m_diary.m_nYear = -1;
    m_sound.SetNotifyWindow(m_hWnd);

    try
    {
        LoadData();
    }
    catch (CException* e)
    {
        // A damaged data file: the user hears of it and the window goes on with what was read. The
        // file is left as it is, so that saving the clocks read so far never drops the rest of it
        // (LoadData marked it kept before the ticks under this report could save).
        m_bKeepDataFile = TRUE;
        CString strPath = m_dataFile.GetPath();
        // The report names a file that exists: when the current file is missing, the old file's
        // path is given instead.
        if (::GetFileAttributes(strPath) == INVALID_FILE_ATTRIBUTES)
            strPath = m_dataFile.GetOldPath();
        AfxMessageBox(DamagedDataFileReport(e, strPath), MB_OK | MB_ICONEXCLAMATION);
        e->Delete();
    }
    // A file kept as it is that gave no clock (another version's, a damaged first record, one that
    // could not be opened) would leave a bare square with nothing to right-click and no way back
    // to a clock: the default clock stands in, as for a missing file. It lives in memory only, as
    // every other change does while the file is kept.
    if (m_bKeepDataFile && m_clocks.GetSize() == 0)
    {
        AddClock();
        Invalidate(TRUE);
    }
    try
    {
        LoadServers();
    }
    catch (CException* e)
    {
        // While this flag is set, SaveServers returns without writing, so a damaged server file is
        // never overwritten.
        m_bKeepServerFile = TRUE;
        AfxMessageBox(DamagedDataFileReport(e, m_serverFile.GetPath()), MB_OK | MB_ICONEXCLAMATION);
        e->Delete();
    }
    SizeToClocks();

    ApplyTopmost();
    ShowWindow(SW_HIDE);
    // The window stays hidden and becomes a tool window, so it shows no taskbar button.
    ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);

    if (App() != NULL && App()->m_bDialUpMissing)
        m_settings.m_nConnectType = 0;
    // A failure here ends the process at once, before anything is saved.
    if (!CreateTimeSyncWindows())
    {
        AfxMessageBox(_T("Unable to Time Sync Status Window"), MB_OK | MB_ICONSTOP);
        ::ExitProcess(0);
    }

    if (m_settings.m_bSyncOnStartup)
        Synchronize();
    if (m_settings.m_bPeriodicSync)
        ResetSyncCountdown();

    // Work that must wait until the dialog is running is driven by this quarter-second timer.
    m_nStartupTimer = SetTimer(TIMER_STARTUP, 250, NULL);
    // The cursor is polled only while auto-hide is on: each poll wakes the program.
    if (m_autoHide.m_bAutoHide)
        m_nAutoHideTimer = SetTimer(TIMER_AUTOHIDE, 10, NULL);
    // OnPaint draws the minimised icon only once this flag is set.
    m_bInitDone = TRUE;
    return TRUE;
}

void CMainClockDlg::CreateTrayIcon()
{
    int nStoredDelay = CSettings::ReadStartDelay();
    BOOL bDelayWarn = CSettings::ReadDelayWarn();
    // The warning flag is written back exactly as it was read.
    CSettings::WriteDelayWarn(bDelayWarn);

    HICON hIcon = AfxGetApp() != NULL ? AfxGetApp()->LoadIcon(IDI_TRAY_NORMAL1)
                                      : ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_TRAY_NORMAL1));
    m_tray.SetTargetWnd(this);
    m_tray.SetMenuHook(&CMainClockDlg::ShowTrayMenu, this);
    // When the first attempt succeeds, the function returns and there is no delay at all.
    if (m_tray.Create(NULL, WM_TRAY_NOTIFY, _T("Velmora Clock"), hIcon, IDR_TRAY_POPUP, FALSE, NULL, NULL, 0,
                      10))
        return;

    // The shell may not be ready yet when the program starts with Windows.
    int nDelay =
        (nStoredDelay >= kMinStartDelay && nStoredDelay <= kMaxStartDelay) ? nStoredDelay : kMinStartDelay;
    ::Sleep(nDelay * 1000);
    // The retry comes after the delay: a stored value inside 10 to 120 seconds is used as it is,
    // while one outside it, such as 200, falls back to 10.
    if (m_tray.Create(NULL, WM_TRAY_NOTIFY, _T("Velmora Clock"), hIcon, IDR_TRAY_POPUP, FALSE, NULL, NULL, 0,
                      10))
    {
        if (bDelayWarn)
            AfxMessageBox(_T("Velmora had to wait before Windows could create the system tray icon."),
                          MB_OK | MB_ICONINFORMATION);
        return;
    }

    CString strText = _T("Velmora was unable to create the System Tray Icon and is shutting down.\n");
    // Each failure adds 5 seconds, up to the maximum: 10 becomes 15 and 115 becomes 120 with the
    // "adjusted" text, while 118 would give 123, so it is set to 120 with the maximum text.
    if (nDelay + 5 <= kMaxStartDelay)
    {
        nDelay += 5;
        strText += _T("The startup delay has been adjusted to try and avoid this happening again.");
    }
    else
    {
        nDelay = kMaxStartDelay;
        strText += _T("Maximum startup delay is now in use, please contact ");
        strText += kSupportAddress;
        strText += _T(" for more information.");
    }
    // The new delay is stored before the message box, so the next start uses it even though this
    // process then exits.
    CSettings::WriteStartDelay(nDelay);
    AfxMessageBox(strText, MB_OK | MB_ICONSTOP);
    ::ExitProcess(0);
}

LRESULT CMainClockDlg::OnVmrInit(WPARAM, LPARAM)
{
    // Speech and the version window start only when this application message arrives, not during
    // OnInitDialog.
    StartSpeech();
    CreateVersionWindow();
    return 0;
}

void CMainClockDlg::WriteAllOnClose()
{
    // One profile batch covers every write; SaveData and SaveServers skip files that were marked
    // kept.
    CProfileBatch batch(AfxGetApp());
    SaveServers();
    SaveData();
    SaveDiaryYear();
    SaveSettings();
    CSettings::WriteLastShutdown(GetLocalNow());
}

void CMainClockDlg::OnDestroy()
{
    StopSpeech();
    DestroyTimeSyncWindows();
    DestroyVersionWindow();
    // Saving comes after the sync and version windows are gone, and before the sound notification
    // window is cleared and the base class tears down.
    WriteAllOnClose();
    StopCdAudio();
    m_sound.SetNotifyWindow(NULL);
    if (m_hUser32 != NULL)
    {
        ::FreeLibrary(m_hUser32);
        m_hUser32 = NULL;
    }
    ::WinHelpA(m_hWnd, NULL, HELP_QUIT, 0);
    CDialog::OnDestroy();
}

void CMainClockDlg::OnEndSession(BOOL bEnding)
{
    // Written whatever the flag says: a cancelled session end costs one save, a missed one the data.
    WriteAllOnClose();
    CDialog::OnEndSession(bEnding);
}

void CMainClockDlg::OnTimeChange()
{
    CDialog::OnTimeChange();
    SYSTEMTIME st;
    GetTimeSource().GetLocalTime(st);
    m_dtSpeakRef.SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, 0);
    // The whole window is redrawn so the clocks show the new system time.
    Invalidate(TRUE);
}

void CMainClockDlg::BuildFileNames()
{
    CString strPath = GetModuleFilePath();
    // The folder is everything up to and including the last backslash: "C:\Prog\app.exe" gives
    // "C:\Prog\", and a path without a backslash gives an empty folder.
    int nSlash = strPath.ReverseFind(_T('\\'));
    m_strProgramFolder = (nSlash >= 0) ? strPath.Left(nSlash + 1) : CString();
    // A data folder given to the program takes the place of the program folder.
    m_strDataFolder = m_strGivenDataFolder.IsEmpty() ? m_strProgramFolder : m_strGivenDataFolder;
    m_dataFile.SetFolder(m_strDataFolder);
    m_serverFile.SetFolder(m_strDataFolder);
    m_diary.SetBasePath(m_strDataFolder);
    m_strTzFile = m_strDataFolder + _T("VelmoraTZ");
}

int CMainClockDlg::GetOSKind()
{
    // Results: 0 when the version is unknown, 1 for Win32s, 2, 3 and 4 for the Windows platform
    // with minor versions 0, 10 and 90, 5 for NT before major version 5, and 6 for NT 5 and later.
    OSVERSIONINFOEXA osvi;
    memset(&osvi, 0, sizeof(osvi));
    osvi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    // The extended structure is tried first; if it is refused, the call is repeated with the basic
    // structure's size.
    if (!::GetVersionExA((OSVERSIONINFOA*)&osvi))
    {
        osvi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!::GetVersionExA((OSVERSIONINFOA*)&osvi))
            return 0;
    }
    switch (osvi.dwPlatformId)
    {
    case VER_PLATFORM_WIN32s:
        return 1;
    case VER_PLATFORM_WIN32_WINDOWS:
        if (osvi.dwMinorVersion == 0)
            return 2;
        if (osvi.dwMinorVersion == 10)
            return 3;
        if (osvi.dwMinorVersion == 90)
            return 4;
        return 0;
    case VER_PLATFORM_WIN32_NT:
        return osvi.dwMajorVersion < 5 ? 5 : 6;
    }
    return 0;
}

int CMainClockDlg::GetDateOrder()
{
    // Only the first character of the locale's date-order digit counts: '1' gives 1 and '2' gives
    // 2, while anything else, including a failed call that leaves the buffer empty, gives 0.
    char szOrder[8] = "";
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ILDATE, szOrder, sizeof(szOrder));
    if (szOrder[0] == '1')
        return 1;
    if (szOrder[0] == '2')
        return 2;
    return 0;
}

CString CMainClockDlg::GetModuleFilePath()
{
    char szPath[MAX_PATH + 1] = "";
    DWORD n = ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    // The buffer holds MAX_PATH + 1 characters, so a terminator always fits after the returned
    // length, even when the path was cut short.
    szPath[n <= MAX_PATH ? n : MAX_PATH] = 0;
    return CString(szPath);
}
