// CAlarmEngine: the alarm array and what brings alarms due: the once-a-tick check, the firing of a
// due alarm's actions in their fixed order, rescheduling, the sweeps, and the changed mark. It knows
// no window: the actions go to the host through IAlarmActions.
#ifndef VELMORA_ALARMENGINE_H
#define VELMORA_ALARMENGINE_H

#include <afx.h>
#include <afxcoll.h>
#include <afxdisp.h>

#include <utility>
#include <vector>

class CAlarms;

// What a firing alarm does, carried out by the host (the clock window in the program).
class IAlarmActions
{
public:
    virtual ~IAlarmActions() {}
    virtual void PlayAlarmSound(const CString& strFile) = 0;
    virtual void PlayCdTrack(int nTrack) = 0;
    virtual void RunProgram(const CString& strCommandLine, BOOL bMinimised) = 0;
    // uKind is the ExitWindowsEx kind; the host carries the session end out after saving.
    virtual void ScheduleShutdown(UINT uKind, BOOL bForce) = 0;
    virtual void SpeakAlarm(const CString& strMessage, const COleDateTime& dtNow) = 0;
    // Shows the notification modally; a Remind Later choice changes dtActivation.
    virtual void ShowNotification(const CString& strTitle, const CString& strMessage,
                                  COleDateTime& dtActivation, BOOL bAllowRemindLater) = 0;
    // Writes the clocks-and-alarms file; FALSE when that failed (the host has reported it).
    virtual BOOL SaveAlarms() = 0;
    virtual void ReportOutOfMemory() = 0;
    // FALSE once the host is closing: a notification that waits for its turn is not opened then,
    // so that closing the open ones ends the program.
    virtual BOOL MayOpenNotification() { return TRUE; }
};

// The settings the check reads.
struct CAlarmCheckOptions
{
    BOOL bRunOverdue = TRUE;
    BOOL bUseLimit = TRUE;
    long nLimitSeconds = 3600; // lateness beyond which an overdue alarm runs no action
};

class CAlarmEngine
{
    // Construction
public:
    CAlarmEngine();
    ~CAlarmEngine();

    void SetActions(IAlarmActions* pActions) { m_pActions = pActions; }
    void SetOptions(const CAlarmCheckOptions& options) { m_options = options; }
    const CAlarmCheckOptions& GetOptions() const { return m_options; }

    // Attributes: public for the data file and the window that presents them.
public:
    CObArray m_alarms; // CAlarms, in creation order; owned
    long m_nNextAlarmId;
    BOOL m_bChanged; // the file differs from what is in memory (alarms or, set by the host, clocks)

    int GetAlarmCount() const { return (int)m_alarms.GetSize(); }
    CAlarms* GetAlarm(int nIndex) const;
    CAlarms* FindAlarm(LONG nId, LONG tCreated) const;
    // The alarm is running its actions (its notification may be open, or waiting its turn).
    BOOL IsFiring(const CAlarms* pAlarm) const;

    enum
    {
        // Every due alarm's notification opens on top of those open; only this many nested modal
        // loops, far beyond any use, bound the stack. A notification beyond them waits until one
        // is closed; its alarm's other actions run when it is due all the same.
        MAX_OPEN_NOTIFICATIONS = 64
    };

    // Operations
public:
    // A default alarm with the next id, appended; NULL (reported) when memory runs out.
    CAlarms* NewAlarm();
    // Puts pAlarm into the slot; the object it replaces is destroyed, or kept until its firing
    // ends. Sets the changed mark.
    void SetAlarm(int nIndex, CAlarms* pAlarm);
    void ReplaceAlarm(CAlarms* pAlarm);
    void DeleteAlarm(LONG nId, LONG tCreated);
    // Takes the alarms a data file gave (in file order) as loading does: a new slot each, so the
    // next id advances by their number; one caught mid-firing is retired or rescheduled, late.
    void AdoptLoaded(CObArray& loaded, const COleDateTime& dtNow);
    // A timer's end as an alarm due at dtEnd, armed at once; NULL when nothing is asked for.
    CAlarms* AddTimerAlarm(const CString& strName, const COleDateTime& dtEnd, BOOL bDisplayMessage,
                           const CString& strMessage, BOOL bPlaySound, const CString& strSoundFile,
                           BOOL bSpeak);

    // Fires the due alarms in the array's order, each alarm's actions and then its notification,
    // also while notifications are open (it runs in their message loops); lateness is judged by
    // dtNow. Beyond MAX_OPEN_NOTIFICATIONS open ones, a notification waits for its turn.
    void CheckAlarms(const COleDateTime& dtNow);
    // Runs the alarm's actions, its notification among them, before it returns.
    void FireAlarm(CAlarms* pAlarm, const COleDateTime& dtNow, BOOL bRunNow, BOOL bLate);
    void SweepAlarms();

    // The one rule of every arming and every moving on (a firing done, Remind Later, a reminder,
    // a timer's end, a diary reminder stored), at dtAt, the moment it happens. bRang: the alarm
    // has just rung its activation; a repeating one takes the first of its times after dtAt, any
    // other is retired. Otherwise a time not later than dtAt rings at the next check, once,
    // whatever the overdue settings and their limit say; an alarm the sweeps have still to arm is
    // judged so at the check after they armed it, so that its time cannot slip by meanwhile.
    void Arm(CAlarms* pAlarm, const COleDateTime& dtAt, BOOL bRang = FALSE);
    // A reminder stored by the user in place of the alarm with its id pair (a copy of it, or one
    // made by NewAlarm): one whose time was left as it stood is left as it is, so that one that
    // has rung does not ring again; any other is new, armed as Arm says at the moment of storing.
    void StoreReminder(CAlarms* pAlarm);

    void MarkAlarmsChanged();
    void ClearAlarmsChanged();
    // An alarm's time, switch or state was changed in place without any other call here: the next
    // check orders the alarms afresh.
    void AlarmEdited();
    // Destroys every alarm (none may be firing).
    void RemoveAll();

    // Whole seconds of a date-time on one linear scale (the stored form folds the time of day of
    // dates before 1899-12-30).
    static LONGLONG ToSeconds(const COleDateTime& dt);
    static COleDateTime FromSeconds(LONGLONG nSeconds);
    // The interval of a repeating alarm in whole seconds; FALSE when it does not repeat (repeat
    // off, or an interval that is invalid, null, zero or negative).
    static BOOL GetRepeatSeconds(const CAlarms& alarm, LONGLONG& nSeconds);
    // The first activation, stepping by the interval from dtActivation, that is later than dtNow;
    // an activation already later stays.
    static COleDateTime NextActivation(const COleDateTime& dtActivation, LONGLONG nIntervalSeconds,
                                       const COleDateTime& dtNow);

    // Implementation
protected:
    IAlarmActions* m_pActions;
    CAlarmCheckOptions m_options;
    // A fired alarm whose notification waits for its turn: its other actions ran at dtNow; it
    // moves on once its notification closes.
    struct CWaitingNotice
    {
        CAlarms* pAlarm;
        COleDateTime dtNow;
        COleDateTime dtClock;
        LONG nSavedState;
    };

    std::vector<CAlarms*> m_firing;        // alarms firing, those whose notification waits too
    std::vector<CAlarms*> m_discarded;     // taken out of the array while firing: freed when it ends
    std::vector<CWaitingNotice> m_waiting; // in the order their alarms fired
    std::vector<CAlarms*> m_ringNext;      // owed one ring of their time as soon as they are armed
    int m_nOpenNotifications;
    BOOL m_bAlarmsDirty; // an alarm changed: the next sweep writes the file
    BOOL m_bSaving;
    BOOL m_bSaveFailed;

    // The armed alarms by their next activation, so that a tick looks only at those due: (second
    // due, slot in m_alarms), earliest first. Built again at the first check after any change.
    std::vector<std::pair<LONGLONG, INT_PTR>> m_due;
    BOOL m_bDueStale;
    BOOL m_bSweepDue;      // an alarm may be new, arming or finished: the sweep walks the array
    unsigned m_nDisturbed; // counts changes made from outside a check's own firing

    void Discard(CAlarms* pAlarm);
    enum FireFrom
    {
        fireCalled, // FireAlarm: its notification opens here
        fireInWalk, // a check's walk: saved as firing before its notification opens here
        fireToWait  // a check's walk: its notification joins the waiting ones
    };
    // dtNow is taken as it stands: the caller's clock goes on while the actions run.
    void FireOne(CAlarms* pAlarm, COleDateTime dtNow, COleDateTime dtClock, BOOL bRunNow, BOOL bLate,
                 FireFrom from);
    // Shows the notification; TRUE when Remind Later gave the alarm a new activation.
    BOOL Notify(CAlarms* pAlarm, BOOL bRunNow);
    // Moves the alarm on at the moment its firing ends: dtNow, the second it was found due, plus
    // the time the clock has run since dtClock, its reading when dtNow was taken.
    void Finish(CAlarms* pAlarm, const COleDateTime& dtNow, const COleDateTime& dtClock, BOOL bRunNow,
                LONG nSavedState, BOOL bRemindedLater);
    // Opens the waiting notifications in turn while fewer than the most are open; TRUE when any
    // was opened.
    BOOL OpenWaiting();
    BOOL IsDiscarded(const CAlarms* pAlarm) const;
    void CheckSlot(INT_PTR nSlot, LONGLONG nNow, const COleDateTime& dtNow, const COleDateTime& dtClock);
    // A notification opens now, inside the walk, unless the most are open, others wait before it
    // or the host is closing.
    BOOL MustWait() const;
    BOOL TakeRingNext(CAlarms* pAlarm);
    BOOL IsRingNext(const CAlarms* pAlarm) const;
    INT_PTR SlotOf(const CAlarms* pAlarm) const; // -1 when it is not in the array
    void SaveIfDirty();
    // Fired at nNow, an alarm due at nDue is late: it runs no action.
    BOOL IsBeyondLimit(LONGLONG nDue, LONGLONG nNow) const;
    void OrderDue();
    void NoteChange();
    void SetDirty();
};

#endif // VELMORA_ALARMENGINE_H
