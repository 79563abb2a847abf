// CDiary: the diary of one year held by the clock window: 367 day entries (index 0 unused), the
// year files "VelDiary<year>", the bold days of a month, and a day's note with its reminder alarm.
// It knows no window: failures come back as results and exceptions for the window to report.
#ifndef VELMORA_DIARY_H
#define VELMORA_DIARY_H

#include <afx.h>
#include <afxcoll.h>
#include <afxdisp.h>

#include <set>
#include <vector>

class CAlarmEngine;
class CDiaryEntry;

enum
{
    DIARY_ENTRIES = 367
};

// Results of CDiary::LoadYear.
enum
{
    DIARYLOAD_READ = 0,    // the year file was read
    DIARYLOAD_NEW = 1,     // no year file: the year starts empty
    DIARYLOAD_DAMAGED = 2, // the file is damaged or short: no year is current, the file is kept
    DIARYLOAD_HELD = 3,    // the year's save had failed: its entries came back from memory, changed
};

// What a day's reminder alarm takes from the settings.
struct CDiaryReminderOptions
{
    BOOL bPlaySound = TRUE;              // "DefPlayRemSound"
    CString strSoundFile = _T("Cuckoo"); // "DefRemSound"
    BOOL bDeleteOnCompletion = FALSE;    // "DeleteReminder"
};

class CDiary
{
    // Construction
public:
    CDiary();
    ~CDiary();

    // The folder of the year files, ending with a backslash.
    void SetBasePath(const CString& strPath) { m_strBasePath = strPath; }

    // Attributes: public for the clock window, which names them as its own.
public:
    int m_nYear; // the current year, -1 when none
    BOOL m_bChanged;

    CString GetDiaryFileName(int nYear) const;
    // The day of the year, 1 to 366; 0 for an invalid date.
    static int GetDayIndex(const COleDateTime& dt);
    static int GetDayIndex(int nYear, int nMonth, int nDay);
    static BOOL IsLeapYear(int nYear);
    static int GetDaysInMonth(int nYear, int nMonth);
    // 1 to 365, and 366 in a leap year.
    static BOOL IsDayIndexValid(int nYear, int nIndex);
    // A year whose file was found damaged when it was last loaded: it is never written.
    BOOL IsYearDamaged(int nYear) const { return m_damaged.count(nYear) != 0; }

    CDiaryEntry* GetDiaryEntry(int nIndex) const;
    // Copies the entry into the slot; FALSE for an index out of 0 to 366.
    BOOL SetDiaryEntry(int nIndex, const CDiaryEntry& entry);
    void ClearDiaryChanged() { m_bChanged = FALSE; }

    // Bit d-1 for each day d of the month whose entry has text; 0 unless the year is current.
    DWORD GetBoldDays(int nYear, int nMonth) const;

    // Operations
public:
    // Destroys every entry and makes 367 empty ones; the current year is left as it is.
    void NewDiaryYear();
    // Makes the year current: a held year's own entries, else empty entries, then the year file
    // when there is one. A damaged or short file leaves no year current and the entries empty; the
    // year is marked damaged, and GetLoadError tells what the user is to be told of it. A file read
    // whole, or gone, clears the mark.
    int LoadYear(int nYear);
    // The last damaged read's own report, and that the year's notes cannot be changed until its
    // file is replaced or moved aside.
    const CString& GetLoadError() const { return m_strLoadError; }
    // Writes the 367 entries of the current year, or of a held year, to the year file; afterwards
    // no year is current, or the held year is let go. A damaged year, and a year neither current
    // nor held, is not written (FALSE). File and archive exceptions go to the caller, and leave
    // the entries as they were.
    BOOL SaveDiary(int nYear);
    // The current year could not be saved: its entries are kept in memory, changed, until a save
    // of that year succeeds; no year is current afterwards.
    void HoldCurrentYear();
    // The years held unsaved, in the order their saves failed.
    std::vector<int> GetHeldYears() const;

    // The shown day's note as the calendar stores it: an empty text clears the note and deletes
    // its reminder alarm; a note with bReminder makes or updates the alarm due at dtReminder, one
    // without deletes it. Sets the changed flag. FALSE when no year is current or the index does
    // not exist in it.
    BOOL StoreDay(int nIndex, const CString& strText, BOOL bReminder, const COleDateTime& dtReminder,
                  CAlarmEngine& alarms, const CDiaryReminderOptions& options);
    // Whether the day's reminder alarm still exists, and when it is due.
    BOOL GetReminder(int nIndex, const CAlarmEngine& alarms, COleDateTime& dtActivation) const;

    // Implementation
protected:
    struct CHeldYear
    {
        int nYear;
        CObArray* pEntries; // owned, with the entries it holds
    };

    CObArray m_entries; // CDiaryEntry, DIARY_ENTRIES of them; owned
    CString m_strLoadError;
    CString m_strBasePath;
    std::set<int> m_damaged;
    std::vector<CHeldYear> m_held;

    void FreeEntries(CObArray& entries);
    CHeldYear* FindHeld(int nYear);
    // Reads the year's file into the current entries: DIARYLOAD_READ, DIARYLOAD_NEW or
    // DIARYLOAD_DAMAGED (entries left empty, the report in m_strLoadError).
    int ReadYearFile(int nYear);
};

#endif // VELMORA_DIARY_H
