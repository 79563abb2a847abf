// CAlarmConfig: the property sheet that edits one alarm on its Setup, Sound and Other Actions
// pages, for the alarm list ("Alarm Properties") and for quick reminders ("Reminder Properties").
#ifndef VELMORA_ALARMCONFIG_H
#define VELMORA_ALARMCONFIG_H

#include "AlarmPages.h"

class CAlarms;

class CAlarmConfig : public CPropertySheet
{
public:
    CAlarmConfig(LPCTSTR pszCaption, CWnd* pParent);

    CAlarmSetup m_setup;
    CSoundSetup m_sound;
    CActionSetup m_action;

    // Fills the pages from a record (the activation as its date and its time of day).
    void FillFromAlarm(const CAlarms& alarm);
    // Copies the pages back: the activation from the date and the time of day, state 1 when it is
    // not earlier than dtNow, the moment the sheet was accepted (else 0: it will not fire), and a
    // zero interval clears repeat and keeps the stored one.
    void CopyToAlarm(CAlarms& alarm, const COleDateTime& dtNow) const;
};

#endif // VELMORA_ALARMCONFIG_H
