// CAlarmConfig: the sheet, and how its pages map to an alarm record.
#include "AlarmConfig.h"

#include "Alarms.h"

CAlarmConfig::CAlarmConfig(LPCTSTR pszCaption, CWnd* pParent) : CPropertySheet(pszCaption, pParent)
{
    // PSH_NOAPPLYNOW removes the Apply button, so nothing reaches the alarm while the sheet is
    // open. Pages show in the order they are added.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_setup);
    AddPage(&m_sound);
    AddPage(&m_action);
}

void CAlarmConfig::FillFromAlarm(const CAlarms& alarm)
{
    m_setup.m_strName = alarm.m_strName;
    m_setup.m_bEnabled = alarm.m_bEnabled;
    m_setup.m_bRemoveOnCompletion = alarm.m_bRemoveOnCompletion;
    m_setup.m_bRepeat = alarm.m_bRepeat;
    const COleDateTime& dt = alarm.m_dtActivation;
    // An invalid activation leaves the pages with their constructor values: today's date and
    // midnight.
    if (dt.GetStatus() == COleDateTime::valid)
    {
        m_setup.m_dtDate = COleDateTime(dt.GetYear(), dt.GetMonth(), dt.GetDay(), 0, 0, 0);
        // The time is put on day zero of COleDateTime (30 December 1899), so the picker holds only
        // a time of day.
        m_setup.m_dtTime = COleDateTime(1899, 12, 30, dt.GetHour(), dt.GetMinute(), dt.GetSecond());
    }
    m_setup.m_tsInterval = alarm.m_tsRepeatInterval;
    // Splits the span into whole days and a time of day for the interval controls.
    m_setup.SplitInterval();
    m_setup.m_bDisplayMessage = alarm.m_bDisplayMessage;
    m_setup.m_strMessage = alarm.m_strMessage;
    m_setup.m_bSpeakMessage = alarm.m_bSpeakMessage;

    m_sound.m_bPlaySound = alarm.m_bPlaySound;
    m_sound.m_strSoundFile = alarm.m_strSoundFile;
    m_sound.m_bPlayCdAudio = alarm.m_bPlayCdAudio;
    m_sound.m_nCdTrack = alarm.m_nCdTrack;

    m_action.m_bRunApplication = alarm.m_bRunApplication;
    m_action.m_strCommandLine = alarm.m_strCommandLine;
    m_action.m_bRunMinimised = alarm.m_bRunMinimised;
    m_action.m_bShutDown = alarm.m_bShutDown;
    m_action.m_bCloseAll = alarm.m_bCloseAll;
    // An unknown stored kind maps to radio 3, which reads back as EWX_SHUTDOWN.
    m_action.m_nShutDownRadio = CActionSetup::RadioFromKind(alarm.m_nShutDownKind);
}

void CAlarmConfig::CopyToAlarm(CAlarms& alarm, const COleDateTime& dtNow) const
{
    alarm.m_strName = m_setup.m_strName;
    alarm.m_bEnabled = m_setup.m_bEnabled;
    alarm.m_bRemoveOnCompletion = m_setup.m_bRemoveOnCompletion;
    alarm.m_bDisplayMessage = m_setup.m_bDisplayMessage;
    alarm.m_strMessage = m_setup.m_strMessage;
    alarm.m_bPlaySound = m_sound.m_bPlaySound;
    alarm.m_strSoundFile = m_sound.m_strSoundFile;
    alarm.m_bRunApplication = m_action.m_bRunApplication;
    alarm.m_strCommandLine = m_action.m_strCommandLine;
    alarm.m_bRunMinimised = m_action.m_bRunMinimised;
    alarm.m_bRepeat = m_setup.m_bRepeat;
    alarm.m_bPlayCdAudio = m_sound.m_bPlayCdAudio;
    alarm.m_nCdTrack = m_sound.m_nCdTrack;
    alarm.m_bSpeakMessage = m_setup.m_bSpeakMessage;
    alarm.m_bShutDown = m_action.m_bShutDown;
    alarm.m_bCloseAll = m_action.m_bCloseAll;
    alarm.m_nShutDownKind = CActionSetup::KindFromRadio(m_action.m_nShutDownRadio);

    const COleDateTime& d = m_setup.m_dtDate;
    const COleDateTime& t = m_setup.m_dtTime;
    // The date supplies the day and the time supplies the clock; the seconds of the time part are
    // kept.
    alarm.m_dtActivation =
        COleDateTime(d.GetYear(), d.GetMonth(), d.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());

    // Only a time strictly earlier than dtNow gives idle. A time equal to dtNow counts as new.
    alarm.m_nState = alarm.m_dtActivation < dtNow ? ALARMSTATE_IDLE : ALARMSTATE_NEW;

    const COleDateTime& it = m_setup.m_dtIntervalTime;
    COleDateTimeSpan ts(m_setup.m_nIntervalDays, it.GetHour(), it.GetMinute(), it.GetSecond());
    // A valid zero span turns repeat off and leaves the stored interval untouched. Any other span,
    // even an invalid one, is stored and repeat stays as the page set it. For example, 0 days and
    // 00:00:00 clears repeat, while 1 day and 00:00:00 stores a 24-hour span.
    if (ts.GetStatus() == COleDateTimeSpan::valid && ts.GetTotalSeconds() == 0)
        alarm.m_bRepeat = FALSE;
    else
        alarm.m_tsRepeatInterval = ts;
}
