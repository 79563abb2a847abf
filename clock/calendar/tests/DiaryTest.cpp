// The diary's year files against their byte layout, day indexes, bold days, damaged files that are
// never written over, and a day's note with its reminder alarm.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "AlarmEngine.h"
#include "Alarms.h"
#include "Diary.h"
#include "DiaryEntry.h"
#include "TestSupport.h"

namespace
{
// An entry's body: has text, reminder, reminder id, text (one-byte length), reminder created time.
std::string Body(int nHasText, int nReminder, int nId, const std::string& text, const char* pszCreated)
{
    // Each of the first three fields is written as its value in one byte followed by three zero
    // bytes, so the helper spells only values 0 to 255; the text length gets a single byte.
    char sz[64];
    snprintf(sz, sizeof sz, "%02X 00 00 00 %02X 00 00 00 %02X 00 00 00 %02X", nHasText, nReminder, nId,
             (int)text.size());
    // An empty text adds no quoted part, so the length byte 00 is followed directly by the created
    // time.
    return std::string(sz) + (text.empty() ? "" : " '" + text + "'") + " " + pszCreated;
}

const char kFirstClass[] = "FF FF 01 00 0B 00 'CDiaryEntry' ";
const char kClassRef[] = "01 80 ";
// These four bytes read back as 0x40302010, low byte first (compare "01 02 03 04" giving
// 0x04030201 below), which is the created time Note and the tests put in every entry, so a saved
// year matches this image.
const char kCreated[] = "10 20 30 40";

// A year file of 367 entries with notes at the given indexes, as the layout says it is stored.
Bytes YearImage(const std::map<int, std::string>& notes)
{
    std::string text = kFirstClass;
    for (int i = 0; i < DIARY_ENTRIES; i++)
    {
        // Only the first entry carries kFirstClass; entries 1 to 366 each begin with kClassRef
        // instead.
        if (i > 0)
            text += kClassRef;
        auto it = notes.find(i);
        // A note is stored with has-text 1 and the reminder fields 0; every other entry is all
        // zero apart from its created time.
        text += it == notes.end() ? Body(0, 0, 0, "", kCreated) : Body(1, 0, 0, it->second, kCreated);
        text += " ";
    }
    return Image(text);
}

// The created time is set so that the entry's saved bytes end with kCreated like the entries
// YearImage builds.
void Note(CDiary& diary, int nIndex, const char* pszText)
{
    CDiaryEntry entry;
    entry.m_bHasText = TRUE;
    entry.m_strText = pszText;
    entry.m_tReminderCreated = 0x40302010;
    ASSERT_TRUE(diary.SetDiaryEntry(nIndex, entry));
}

CString Base(const CTestFolder& folder)
{
    // SetBasePath expects the folder to end with a backslash, and GetDiaryFileName appends the
    // year file's name directly.
    return folder.Path() + _T("\\");
}

// Every action does nothing, except ShowNotification, which runs onNotify when it is set so that a
// test can act while an alarm's notification is open; SaveAlarms reports success.
class CQuiet : public IAlarmActions
{
public:
    std::function<void()> onNotify;
    void PlayAlarmSound(const CString&) override {}
    void PlayCdTrack(int) override {}
    void RunProgram(const CString&, BOOL) override {}
    void ScheduleShutdown(UINT, BOOL) override {}
    void SpeakAlarm(const CString&, const COleDateTime&) override {}
    void ShowNotification(const CString&, const CString&, COleDateTime&, BOOL) override
    {
        if (onNotify)
            onNotify();
    }
    BOOL SaveAlarms() override { return TRUE; }
    void ReportOutOfMemory() override {}
};
} // namespace

TEST(Diary, YearFileIsItsByteLayoutBothWays)
{
    CTestFolder folder;
    CDiary diary;
    diary.SetBasePath(Base(folder));
    EXPECT_EQ(CString(Base(folder) + _T("VelDiary2024")), diary.GetDiaryFileName(2024));
    // No file exists yet, so the year starts empty and is still made current.
    EXPECT_EQ(DIARYLOAD_NEW, diary.LoadYear(2024));
    EXPECT_EQ(2024, diary.m_nYear);
    // LoadYear's empty entries carry a created time of their own; it is set on all 367, slot 0
    // included, so that every entry's bytes equal YearImage's.
    for (int i = 0; i < DIARY_ENTRIES; i++)
        diary.GetDiaryEntry(i)->m_tReminderCreated = 0x40302010;
    // GetDayIndex(2024, 2, 29) is 31 + 29 = 60, the index YearImage is given below.
    Note(diary, CDiary::GetDayIndex(2024, 2, 29), "Leap day");
    Note(diary, 366, "Year end");

    ASSERT_TRUE(diary.SaveDiary(2024));
    // SaveDiary leaves no year current, so m_nYear is -1 afterwards.
    EXPECT_EQ(-1, diary.m_nYear) << "after writing, the next switch reads the file back";
    const Bytes expected = YearImage({{60, "Leap day"}, {366, "Year end"}});
    EXPECT_EQ(Hex(expected), Hex(folder.Read(_T("VelDiary2024"))));

    // Read back, with a reminder pair that comes through unchanged.
    Bytes withReminder = Image(std::string(kFirstClass) + Body(0, 0, 0, "", kCreated) + " " + kClassRef +
                               Body(1, 1, 7, "Dentist", "01 02 03 04"));
    // Entries 0 and 1 were built above, so 365 more empty entries bring the file to 367.
    for (int i = 2; i < DIARY_ENTRIES; i++)
        withReminder = withReminder + Image(std::string(kClassRef) + Body(0, 0, 0, "", kCreated));
    folder.Write(_T("VelDiary2025"), withReminder);
    EXPECT_EQ(DIARYLOAD_READ, diary.LoadYear(2025));
    const CDiaryEntry* p = diary.GetDiaryEntry(1);
    EXPECT_TRUE(p->m_bHasText && p->m_bReminder);
    EXPECT_EQ(CString(_T("Dentist")), p->m_strText);
    EXPECT_EQ(7, p->m_nReminderId);
    // The reminder created bytes 01 02 03 04 are read low byte first.
    EXPECT_EQ(0x04030201, p->m_tReminderCreated);
    // Reading a file does not mark the year changed.
    EXPECT_FALSE(diary.m_bChanged);
    ASSERT_TRUE(diary.SaveDiary(2025));
    // The save writes the reminder pair back exactly as it was read.
    EXPECT_EQ(Hex(withReminder), Hex(folder.Read(_T("VelDiary2025"))));
}

TEST(Diary, DayIndexesAndLeapYears)
{
    struct
    {
        int y, m, d, index;
    } const table[] = {{2024, 1, 1, 1},     {2024, 2, 29, 60}, {2024, 3, 1, 61}, {2024, 12, 31, 366},
                       {2023, 12, 31, 365}, {2023, 3, 1, 60},  {2023, 2, 29, 0}, {1900, 12, 31, 365},
                       {2000, 12, 31, 366}, {2024, 4, 31, 0},  {2024, 13, 1, 0}};
    // 2024 is leap: 29 February is 31 + 29 = 60 and 1 March 61. In 2023, 1 March is 31 + 28 + 1 =
    // 60 and 29 February gives 0. 1900 is not leap (divisible by 100, not by 400) while 2000 is.
    // 31 April and month 13 give 0.
    for (const auto& t : table)
        EXPECT_EQ(t.index, CDiary::GetDayIndex(t.y, t.m, t.d)) << t.y << "-" << t.m << "-" << t.d;
    // The time of day plays no part in the index.
    EXPECT_EQ(60, CDiary::GetDayIndex(COleDateTime(2024, 2, 29, 13, 5, 0)));
    EXPECT_TRUE(CDiary::IsDayIndexValid(2024, 366));
    EXPECT_FALSE(CDiary::IsDayIndexValid(2023, 366));
    EXPECT_FALSE(CDiary::IsDayIndexValid(2024, 0));

    CTestFolder folder;
    CDiary diary;
    diary.SetBasePath(Base(folder));
    CAlarmEngine alarms;
    // There is no file for 2023, so the year is current and empty, with 365 days.
    diary.LoadYear(2023);
    // Index 366 does not exist in 2023 and 0 is the unused slot, so neither store is taken.
    EXPECT_FALSE(diary.StoreDay(366, _T("none"), FALSE, COleDateTime(), alarms, CDiaryReminderOptions()));
    EXPECT_FALSE(diary.StoreDay(0, _T("none"), FALSE, COleDateTime(), alarms, CDiaryReminderOptions()));
    // Slot 366 is still there in memory, since the diary always keeps 367 entries; it is simply
    // left untouched.
    EXPECT_FALSE(diary.GetDiaryEntry(366)->m_bHasText);
    EXPECT_FALSE(diary.m_bChanged);
}

TEST(Diary, BoldDaysMarkOnlyTheMonthsOwnNotes)
{
    CTestFolder folder;
    CDiary diary;
    diary.SetBasePath(Base(folder));
    diary.LoadYear(2024);
    Note(diary, CDiary::GetDayIndex(2024, 4, 1), "a");
    Note(diary, CDiary::GetDayIndex(2024, 4, 30), "b");
    Note(diary, CDiary::GetDayIndex(2024, 5, 1), "next month");
    Note(diary, CDiary::GetDayIndex(2024, 2, 29), "leap");
    Note(diary, CDiary::GetDayIndex(2024, 3, 1), "march");
    // 1 April sets bit 0 and 30 April bit 29, giving 0x20000001. 1 May directly follows 30 April
    // but sets no bit 30 of April.
    EXPECT_EQ((DWORD)0x20000001, diary.GetBoldDays(2024, 4)) << "no day 31 from the 1st of May";
    EXPECT_EQ((DWORD)1, diary.GetBoldDays(2024, 5));
    // 29 February is day 29 of the month, so it sets bit 28.
    EXPECT_EQ((DWORD)1 << 28, diary.GetBoldDays(2024, 2)) << "the 1st of March is no day 30 of February";
    EXPECT_EQ((DWORD)0, diary.GetBoldDays(2025, 4)) << "a year that is not loaded shows nothing";
}

TEST(Diary, DamagedFilesAreReportedNeverTakenAndNeverWrittenOver)
{
    CTestFolder folder;
    CDiary diary;
    diary.SetBasePath(Base(folder));
    const Bytes whole = YearImage({{1, "New year"}, {60, "Leap day"}});
    // bMayRead allows a successful read, since random byte changes can land inside note text or
    // leave a byte as it was; cut files must never be read.
    auto check = [&](const Bytes& bytes, bool bMayRead) {
        folder.Write(_T("VelDiary2024"), bytes);
        int nResult = diary.LoadYear(2024);
        if (nResult == DIARYLOAD_READ && bMayRead)
            return true;
        EXPECT_EQ(DIARYLOAD_DAMAGED, nResult);
        EXPECT_EQ(-1, diary.m_nYear) << "a damaged year is not made current";
        EXPECT_TRUE(diary.IsYearDamaged(2024));
        // The read's own report, then what the user can do: the calendar refuses every key in
        // the year's days.
        const CString strNote =
            _T("\n\nThe file is left as it is: the notes of 2024 cannot be changed until ") +
            folder.File(_T("VelDiary2024")) + _T(" is replaced or moved aside.");
        const CString& strError = diary.GetLoadError();
        // The report ends with the fixed note after the read's own message, so it is longer than
        // the note alone.
        EXPECT_GT(strError.GetLength(), strNote.GetLength());
        EXPECT_EQ(strNote, strError.Right(strNote.GetLength()));
        EXPECT_FALSE(diary.GetDiaryEntry(60)->m_bHasText) << "nothing of the file is taken";
        // A damaged year is not written, and the file keeps the exact bytes the test wrote.
        EXPECT_FALSE(diary.SaveDiary(2024)) << "and it is never written over";
        EXPECT_EQ(Hex(bytes), Hex(folder.Read(_T("VelDiary2024"))));
        return false;
    };

    // Every prefix is tried, from an empty file (0 bytes) up to one byte short of the whole; even
    // an empty existing file counts as damaged, not new.
    for (size_t nCut = 0; nCut < whole.size(); nCut++)
        if (check(Bytes(whole.begin(), whole.begin() + (long)nCut), false))
            FAIL() << "a file cut at " << nCut << " was read";
    // check returns false on a damaged read, so one byte past the last entry must be refused.
    EXPECT_TRUE(check(whole + Image("00"), false) == false) << "bytes after the 367th entry";

    // A fixed seed gives the same 400 damaged files on every run.
    std::mt19937 random(20240229);
    for (int n = 0; n < 400; n++)
    {
        Bytes bytes = whole;
        // 1 to 4 changed bytes; a position can be hit twice, or given its own value back.
        int nChanges = 1 + (int)(random() % 4);
        for (int c = 0; c < nChanges; c++)
            bytes[random() % bytes.size()] = (BYTE)random();
        check(bytes, true);
    }

    // The whole file is read again, and the year may be written once more.
    folder.Write(_T("VelDiary2024"), whole);
    EXPECT_EQ(DIARYLOAD_READ, diary.LoadYear(2024));
    EXPECT_FALSE(diary.IsYearDamaged(2024));
    EXPECT_EQ(CString(_T("Leap day")), diary.GetDiaryEntry(60)->m_strText);
}

TEST(Diary, AYearWhoseDamagedFileIsMovedAsideTakesNotesAgain)
{
    CTestFolder folder;
    CDiary diary;
    diary.SetBasePath(Base(folder));
    CAlarmEngine alarms;
    // Only the opening four bytes of a file, so the year is refused.
    const Bytes damaged = Image("FF FF 01 00");
    folder.Write(_T("VelDiary2024"), damaged);
    ASSERT_EQ(DIARYLOAD_DAMAGED, diary.LoadYear(2024));
    ASSERT_TRUE(diary.IsYearDamaged(2024));

    // The user moves the file aside while the program runs, and the calendar loads the year again.
    ASSERT_TRUE(::MoveFile(folder.File(_T("VelDiary2024")), folder.File(_T("VelDiary2024.old"))));
    // With the file gone, the year loads as new and the damaged mark is cleared, so notes may be
    // stored and saved.
    EXPECT_EQ(DIARYLOAD_NEW, diary.LoadYear(2024));
    EXPECT_FALSE(diary.IsYearDamaged(2024));
    EXPECT_EQ(2024, diary.m_nYear);
    ASSERT_TRUE(diary.StoreDay(60, _T("Leap day"), FALSE, COleDateTime(), alarms, CDiaryReminderOptions()));
    EXPECT_TRUE(diary.SaveDiary(2024)) << "the notes are written, not lost at exit";

    // A second diary reads the written file, showing that the note reached the disk.
    CDiary reader;
    reader.SetBasePath(Base(folder));
    EXPECT_EQ(DIARYLOAD_READ, reader.LoadYear(2024));
    EXPECT_EQ(CString(_T("Leap day")), reader.GetDiaryEntry(60)->m_strText);
    EXPECT_EQ(Hex(damaged), Hex(folder.Read(_T("VelDiary2024.old")))) << "the file moved aside is left alone";

    // The damaged file put back in place is refused again, and never written over.
    ASSERT_TRUE(::DeleteFile(folder.File(_T("VelDiary2024"))));
    ASSERT_TRUE(::MoveFile(folder.File(_T("VelDiary2024.old")), folder.File(_T("VelDiary2024"))));
    EXPECT_EQ(DIARYLOAD_DAMAGED, diary.LoadYear(2024));
    EXPECT_TRUE(diary.IsYearDamaged(2024));
    // Damaged again, the year is refused, and the file keeps its own bytes.
    EXPECT_FALSE(diary.SaveDiary(2024));
    EXPECT_EQ(Hex(damaged), Hex(folder.Read(_T("VelDiary2024"))));
}

TEST(Diary, NoteReminderIsMadeUpdatedAndDeleted)
{
    CTestFolder folder;
    CDiary diary;
    diary.SetBasePath(Base(folder));
    CAlarmEngine alarms;
    CQuiet actions;
    alarms.SetActions(&actions);
    CDiaryReminderOptions options;
    options.bPlaySound = FALSE;
    options.strSoundFile = _T("Chime");
    options.bDeleteOnCompletion = TRUE;
    diary.LoadYear(2024);
    const COleDateTime when(2024, 2, 29, 9, 30, 0);

    // The text contains % signs; the alarm message must keep it exactly as given.
    ASSERT_TRUE(diary.StoreDay(60, _T("100% of %s done"), TRUE, when, alarms, options));
    ASSERT_EQ(1, alarms.GetAlarmCount());
    CAlarms* pAlarm = alarms.GetAlarm(0);
    const CDiaryEntry* pEntry = diary.GetDiaryEntry(60);
    EXPECT_TRUE(pEntry->m_bHasText && pEntry->m_bReminder && diary.m_bChanged);
    // The alarm is tied to the entry by the pair of reminder id and created time.
    EXPECT_TRUE(pAlarm->IsSameAlarm(pEntry->m_nReminderId, pEntry->m_tReminderCreated));
    EXPECT_EQ(CString(_T("Diary Reminder")), pAlarm->m_strName);
    EXPECT_EQ(CString(_T("100% of %s done")), pAlarm->m_strMessage);
    EXPECT_TRUE(pAlarm->m_bDisplayMessage && pAlarm->m_bRemoveOnCompletion);
    EXPECT_FALSE(pAlarm->m_bPlaySound);
    EXPECT_EQ(CString(_T("Chime")), pAlarm->m_strSoundFile);
    // Its time has gone by: it is armed to ring at the next check.
    EXPECT_EQ(ALARMSTATE_ARMED, pAlarm->m_nState);
    EXPECT_EQ(when, pAlarm->m_dtActivation);
    COleDateTime dt;
    EXPECT_TRUE(diary.GetReminder(60, alarms, dt));
    EXPECT_EQ(when, dt);

    // Storing again updates the same alarm.
    const COleDateTime later(2024, 3, 1, 8, 0, 0);
    // The reminder id and created time still match the alarm, so it is updated, not added again.
    diary.StoreDay(60, _T("moved"), TRUE, later, alarms, options);
    ASSERT_EQ(1, alarms.GetAlarmCount());
    EXPECT_EQ(later, alarms.GetAlarm(0)->m_dtActivation);
    EXPECT_EQ(CString(_T("moved")), alarms.GetAlarm(0)->m_strMessage);

    // Unchecked, the alarm goes and the note stays; checked again a new alarm comes.
    diary.StoreDay(60, _T("moved"), FALSE, later, alarms, options);
    EXPECT_EQ(0, alarms.GetAlarmCount());
    EXPECT_TRUE(pEntry->m_bHasText && !pEntry->m_bReminder);
    EXPECT_FALSE(diary.GetReminder(60, alarms, dt));
    diary.StoreDay(60, _T("again"), TRUE, later, alarms, options);
    ASSERT_EQ(1, alarms.GetAlarmCount());

    // An empty text clears the note, text and all, and its alarm; the identity pair is kept.
    LONG nId = pEntry->m_nReminderId;
    diary.StoreDay(60, _T(""), TRUE, later, alarms, options);
    EXPECT_EQ(0, alarms.GetAlarmCount());
    EXPECT_FALSE(pEntry->m_bHasText || pEntry->m_bReminder);
    EXPECT_EQ(CString(), pEntry->m_strText);
    EXPECT_EQ(nId, pEntry->m_nReminderId);

    // The alarm deleted elsewhere: the reminder shows as gone.
    diary.StoreDay(61, _T("x"), TRUE, later, alarms, options);
    const CDiaryEntry* p61 = diary.GetDiaryEntry(61);
    alarms.DeleteAlarm(p61->m_nReminderId, p61->m_tReminderCreated);
    EXPECT_FALSE(diary.GetReminder(61, alarms, dt));
}

TEST(Diary, ClearingTheNoteOfAFiringReminderKeepsItUntilItsNotificationCloses)
{
    CTestFolder folder;
    CDiary diary;
    diary.SetBasePath(Base(folder));
    CAlarmEngine alarms;
    CQuiet actions;
    alarms.SetActions(&actions);
    diary.LoadYear(2024);
    const COleDateTime when(2024, 2, 29, 9, 30, 0);
    diary.StoreDay(60, _T("Leap"), TRUE, when, alarms, CDiaryReminderOptions());
    CAlarms* pAlarm = alarms.GetAlarm(0);
    // It starts at -1, so the check below fails if the notification never runs.
    int nSeen = -1;
    actions.onNotify = [&]() {
        // The note is cleared while its own reminder's notification is still open.
        diary.StoreDay(60, _T(""), FALSE, when, alarms, CDiaryReminderOptions());
        // Still a live object while its notification is open.
        nSeen = pAlarm->m_nState;
    };
    alarms.FireAlarm(pAlarm, when, TRUE, FALSE);
    EXPECT_EQ(ALARMSTATE_PROCESSING, nSeen);
    // Once the notification has closed, the alarm is gone.
    EXPECT_EQ(0, alarms.GetAlarmCount());
    EXPECT_FALSE(diary.GetDiaryEntry(60)->m_bHasText);
}

TEST(Diary, AClearedNoteIsStoredAsNoNote)
{
    CTestFolder folder;
    CDiary diary;
    diary.SetBasePath(Base(folder));
    CAlarmEngine alarms;
    diary.LoadYear(2024);
    // The created times are set so that a year of empty entries equals YearImage({}).
    for (int i = 0; i < DIARY_ENTRIES; i++)
        diary.GetDiaryEntry(i)->m_tReminderCreated = 0x40302010;
    ASSERT_TRUE(diary.StoreDay(60, _T("Leap day"), FALSE, COleDateTime(), alarms, CDiaryReminderOptions()));
    ASSERT_TRUE(diary.StoreDay(60, _T(""), FALSE, COleDateTime(), alarms, CDiaryReminderOptions()));
    ASSERT_TRUE(diary.SaveDiary(2024));
    // A cleared note is saved with has-text 0 and no text bytes, just like a day that never had
    // one.
    EXPECT_EQ(Hex(YearImage({})), Hex(folder.Read(_T("VelDiary2024"))));
    EXPECT_EQ(DIARYLOAD_READ, diary.LoadYear(2024));
    EXPECT_EQ(CString(), diary.GetDiaryEntry(60)->m_strText);
}

TEST(Diary, AYearThatCouldNotBeSavedIsHeldUntilItIs)
{
    CTestFolder folder;
    CDiary diary;
    diary.SetBasePath(Base(folder));
    diary.LoadYear(2024);
    for (int i = 0; i < DIARY_ENTRIES; i++)
        diary.GetDiaryEntry(i)->m_tReminderCreated = 0x40302010;
    Note(diary, 60, "Leap day");
    // Set here so that the check below can show a held year coming back still marked changed.
    diary.m_bChanged = TRUE;

    // A folder in the file's place: the save fails and leaves the year as it was.
    const CString strBlocked = folder.File(_T("VelDiary2024"));
    // A folder under the year file's name makes opening the file fail, so SaveDiary throws
    // CFileException.
    ASSERT_TRUE(::CreateDirectory(strBlocked, NULL));
    BOOL bFailed = FALSE;
    try
    {
        diary.SaveDiary(2024);
    }
    catch (CFileException* e)
    {
        e->Delete();
        bFailed = TRUE;
    }
    EXPECT_TRUE(bFailed);
    // The failed save leaves the year current with its entries.
    EXPECT_EQ(2024, diary.m_nYear);
    diary.HoldCurrentYear();
    EXPECT_EQ(-1, diary.m_nYear);
    EXPECT_EQ(std::vector<int>{2024}, diary.GetHeldYears());

    // Another year is shown meanwhile; coming back finds the note, still to be saved.
    EXPECT_EQ(DIARYLOAD_NEW, diary.LoadYear(2025));
    // 2025 starts empty; 2024's note is held apart from the current entries.
    EXPECT_FALSE(diary.GetDiaryEntry(60)->m_bHasText);
    EXPECT_FALSE(diary.SaveDiary(2023)) << "a year neither current nor held has nothing to write";
    // Loading a held year restores its own entries instead of reading the file, and removes it
    // from the held list.
    EXPECT_EQ(DIARYLOAD_HELD, diary.LoadYear(2024));
    EXPECT_EQ(CString(_T("Leap day")), diary.GetDiaryEntry(60)->m_strText);
    EXPECT_TRUE(diary.m_bChanged);
    EXPECT_TRUE(diary.GetHeldYears().empty());

    // Held again, it is written while another year is current, and then let go.
    diary.HoldCurrentYear();
    diary.LoadYear(2025);
    ASSERT_TRUE(::RemoveDirectory(strBlocked));
    // With the folder removed, the held year is written even though 2025 is current, and 2025
    // stays current.
    ASSERT_TRUE(diary.SaveDiary(2024));
    EXPECT_EQ(2025, diary.m_nYear);
    EXPECT_TRUE(diary.GetHeldYears().empty());
    EXPECT_EQ(Hex(YearImage({{60, "Leap day"}})), Hex(folder.Read(_T("VelDiary2024"))));
}
