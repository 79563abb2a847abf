// CMainClockDlg: settings in the registry and the clocks-and-alarms data file.
#include "MainClockDlg.h"

#include <new>

#include "Clock.h"
#include "DataFileArchive.h"
#include "PlatformServices.h"
#include "TimeServer.h"

// ---- Settings ----------------------------------------------------------------------------------------

void CMainClockDlg::LoadSettings()
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    m_settings.Load(rcWindow);
    m_nLayout = (m_settings.m_nClockLayout2 == 1) ? 1 : 0;
    m_autoHide.m_bAutoHide = m_settings.m_bAutoHide;
    ApplyPlacement();
}

void CMainClockDlg::ApplyPlacement()
{
    if (!m_settings.m_bHavePlacement)
    {
        CenterWindow(GetDesktopWindow());
        return;
    }
    // Already moved inside the desktop and hidden by the settings: the window shows itself later,
    // sized to its clocks by its first paint.
    WINDOWPLACEMENT wp = m_settings.m_wndPlacement;
    SetWindowPlacement(&wp);
}

void CMainClockDlg::SaveSettings()
{
    CProfileBatch batch(AfxGetApp());
    m_settings.m_bAutoHide = m_autoHide.m_bAutoHide;
    m_settings.m_nClockLayout2 = m_nLayout;
    m_settings.m_strClockLayout1 = (m_nLayout == 1) ? _T("Horizontal") : _T("Vertical");
    if (m_pDefClock != NULL)
        m_pDefClock->SaveDefaults();
    m_settings.m_wndPlacement.length = sizeof(WINDOWPLACEMENT);
    if (m_hWnd != NULL && GetWindowPlacement(&m_settings.m_wndPlacement))
        m_settings.m_bHavePlacement = TRUE;
    m_settings.Save();
}

// ---- Clocks-and-alarms file ------------------------------------------------------------------------

void CMainClockDlg::LoadData()
{
    m_dataFile.SetFolder(m_strDataFolder);
    CString strPath = m_dataFile.GetReadPath();
    if (strPath.IsEmpty())
    {
        AddClock();
        Invalidate(TRUE);
        return;
    }
    CFile file;
    OpenDataFileToRead(file, strPath);
    ReadData(file);
}

void CMainClockDlg::ReadData(CFile& file)
{
    CString strPath = file.GetFilePath();
    CObArray loaded;
    CClockDataFile::ReadResult result;
    try
    {
        result = CClockDataFile::Read(file, m_clocks, m_alarmEngine.m_nNextAlarmId, &loaded);
    }
    catch (CException*)
    {
        // The alarms read before the damage are kept, and fire; the file is not written over. Kept
        // from now on: the report is a message box, and the ticks under it sweep and save.
        m_bKeepDataFile = TRUE;
        m_alarmEngine.AdoptLoaded(loaded, GetLocalNow());
        throw;
    }
    if (result == CClockDataFile::readWrongVersion)
    {
        // Another version's file is kept for that version: what is added here stays in memory, and
        // the user is told so rather than finding the changes gone at the next start.
        m_bKeepDataFile = TRUE;
        AfxMessageBox(CString(_T("Alarm Datafile incorrect version")) + _T("\n\n") +
                          KeptDataFileNote(strPath),
                      MB_OK | MB_ICONEXCLAMATION);
    }
    m_alarmEngine.AdoptLoaded(loaded, GetLocalNow());
}

BOOL CMainClockDlg::SaveData()
{
    if (m_bKeepDataFile)
        return TRUE;
    CString strFile = m_dataFile.GetPath();
    try
    {
        m_dataFile.Save(m_clocks, m_alarmEngine.m_nNextAlarmId, m_alarmEngine.m_alarms);
        m_saveFailures.Saved(strFile);
        return TRUE;
    }
    catch (CFileException* e)
    {
        ReportSaveFailure(strFile, e, _T("File Output failure"));
    }
    catch (CArchiveException* e)
    {
        ReportSaveFailure(strFile, e, _T("File Archive failure"));
    }
    return FALSE;
}

void CMainClockDlg::ReportSaveFailure(const CString& strFile, CException* e, LPCTSTR pszSaver)
{
    // Every change and the close try again: a file is reported once until it can be written.
    if (m_saveFailures.Failed(strFile))
    {
        e->ReportError(MB_OK | MB_ICONSTOP);
        AfxMessageBox(pszSaver, MB_OK | MB_ICONSTOP);
    }
    e->Delete();
}

// ---- Time-server file ------------------------------------------------------------------------------

CObject* CMainClockDlg::NewServer()
{
    CTimeServer* pServer = NULL;
    try
    {
        pServer = new CTimeServer;
        m_servers.Add(pServer);
        return pServer;
    }
    catch (CMemoryException* e)
    {
        e->Delete();
    }
    catch (std::bad_alloc&)
    {
    }
    delete pServer;
    AfxMessageBox(_T("Out of memory-Server List"), MB_OK | MB_ICONSTOP);
    return NULL;
}

void CMainClockDlg::LoadServers()
{
    CString strPath = m_serverFile.GetPath();
    if (::GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES)
    {
        CFile file;
        OpenDataFileToRead(file, strPath);
        ReadServers(file);
        return;
    }
    CTimeServer* pServer = (CTimeServer*)NewServer();
    if (pServer != NULL)
    {
        pServer->m_strServer = _T("pool.ntp.org");
        pServer->m_strDescription = _T("Worldwide public server pool");
    }
}

void CMainClockDlg::ReadServers(CFile& file)
{
    CServerDataFile::Read(file, m_servers);
}

void CMainClockDlg::SaveServers()
{
    if (m_bKeepServerFile)
        return;
    CString strFile = m_serverFile.GetPath();
    try
    {
        m_serverFile.Save(m_servers);
        m_saveFailures.Saved(strFile);
    }
    catch (CFileException* e)
    {
        ReportSaveFailure(strFile, e, _T("SNTP file Output failure"));
    }
    catch (CArchiveException* e)
    {
        ReportSaveFailure(strFile, e, _T("SNTP File Archive failure"));
    }
}
