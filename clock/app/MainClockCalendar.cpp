// CMainClockDlg: the calendar command and the diary year it holds: switching, saving and the
// reports of what went wrong.
#include "MainClockDlg.h"

#include "CalendarDlg.h"
#include "PlatformServices.h"

CDiaryReminderOptions CMainClockDlg::GetDiaryReminderOptions() const
{
    CDiaryReminderOptions options;
    options.bPlaySound = m_settings.m_bDefPlayRemSound;
    options.strSoundFile = m_settings.m_strDefRemSound;
    options.bDeleteOnCompletion = m_settings.m_bDeleteReminder;
    return options;
}

void CMainClockDlg::SwitchDiaryYear(int nYear)
{
    if (nYear == m_diary.m_nYear)
        return;
    // A year that could not be written stays in memory, changed, until a save of it succeeds: the
    // switch does not throw its notes away.
    if (m_diary.m_nYear >= 0 && m_diary.m_bChanged && !SaveDiary(m_diary.m_nYear))
        m_diary.HoldCurrentYear();
    // A file already found damaged in this run is not reported at every day shown of its year.
    BOOL bKnownDamaged = m_diary.IsYearDamaged(nYear);
    // Told as the other data files' damage is: what went wrong, and what it means for the notes.
    if (m_diary.LoadYear(nYear) == DIARYLOAD_DAMAGED && !bKnownDamaged)
        AfxMessageBox(m_diary.GetLoadError(), MB_OK | MB_ICONEXCLAMATION);
}

BOOL CMainClockDlg::SaveDiary(int nYear)
{
    // Every failed save is told: the framework's report of the exception, then the diary's message.
    try
    {
        return m_diary.SaveDiary(nYear);
    }
    catch (CFileException* e)
    {
        e->ReportError();
        e->Delete();
        AfxMessageBox(_T("Diary file output failure"), MB_OK | MB_ICONSTOP);
    }
    catch (CArchiveException* e)
    {
        e->ReportError();
        e->Delete();
        AfxMessageBox(_T("Diary file archive failure"), MB_OK | MB_ICONSTOP);
    }
    return FALSE;
}

void CMainClockDlg::SaveDiaryYear()
{
    if (m_diary.m_nYear >= 0 && m_diary.m_bChanged)
        SaveDiary(m_diary.m_nYear);
    // And the years held since their saves failed: each is tried again.
    for (int nYear : m_diary.GetHeldYears())
        SaveDiary(nYear);
}

void CMainClockDlg::OnCalendar()
{
    // A second calendar would hold its own copy of the shown day's note: the open one comes forward.
    if (m_openDialogs.Activate(COpenDialogs::kindCalendar))
        return;
    COleDateTime dtToday = GetLocalNow();
    if (m_diary.m_nYear != dtToday.GetYear())
        SwitchDiaryYear(dtToday.GetYear());
    CCalendarDlg dlg(this, dtToday, GetDiaryReminderOptions(), this);
    COpenDialogs::CScope open(m_openDialogs, COpenDialogs::kindCalendar, &dlg);
    SuspendAutoHide(TRUE);
    dlg.DoModal();
    SuspendAutoHide(FALSE);
    SaveDiaryYear();
}

void CMainClockDlg::OnCmdCalendar()
{
    OnCalendar();
}
