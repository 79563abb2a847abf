// The clocks-and-alarms file: its framing byte for byte, what each kind of damage gives, the older
// file name, and a round trip of real clocks.
#include <gtest/gtest.h>

#include "Clock.h"
#include "ClockDataFile.h"
#include "TestSupport.h"

namespace
{
// The first four values are the ReadResult ones. One int can therefore hold either what Load
// returned or, with the two numbers above them, which kind of exception it raised.
enum Outcome
{
    kMissing = CClockDataFile::readMissing,
    kWrongVersion = CClockDataFile::readWrongVersion,
    kWhole = CClockDataFile::readWhole,
    kAlarmsKept = CClockDataFile::readAlarmsKept,
    kArchiveError = 100,
    kFileError = 101
};

// Owns what a read produced. The clocks are deleted even after a read that raised part way, since
// Load appends each clock as it reads it; -1 marks an id that was never read.
struct CLoaded
{
    int nOutcome;
    CObArray clocks;
    long nNextAlarmId = -1;
    ~CLoaded()
    {
        for (INT_PTR i = 0; i < clocks.GetSize(); i++)
            delete clocks.GetAt(i);
    }
};

void Load(const CTestFolder& folder, CLoaded& loaded)
{
    // The folder gets the trailing backslash CClockDataFile expects.
    CClockDataFile data(folder.Path() + _T("\\"));
    try
    {
        loaded.nOutcome = data.Load(loaded.clocks, loaded.nNextAlarmId);
    }
    catch (CException* e)
    {
        // An archive exception means damaged contents; any other framework exception, such as a
        // file one, counts as a file error. Each exception is deleted here, as the framework
        // requires.
        loaded.nOutcome = e->IsKindOf(RUNTIME_CLASS(CArchiveException)) ? kArchiveError : kFileError;
        e->Delete();
    }
}

// Saves with no alarms into a fresh folder and returns the bytes written under the new file name.
Bytes FileOf(const CObArray& clocks, long nNextAlarmId)
{
    CTestFolder folder;
    CObArray alarms;
    CClockDataFile(folder.Path() + _T("\\")).Save(clocks, nNextAlarmId, alarms);
    return folder.Read(_T("Velmora2Dat"));
}

CClock* MakeClock(LPCTSTR pszName, int nType)
{
    // The caller owns and deletes the clock.
    CClock* pClock = new CClock;
    pClock->m_strDisplayName = pszName;
    pClock->m_nClockType = nType;
    pClock->m_strTimerName = pszName;
    return pClock;
}
} // namespace

TEST(ClockDataFile, FramingOfAFileWithoutClocks)
{
    CObArray none;
    // Four little-endian 32-bit words: version 1, no clocks, next alarm id 42 (2A), no alarms.
    EXPECT_EQ(Hex(Image("01 00 00 00 | 00 00 00 00 | 2A 00 00 00 | 00 00 00 00")), Hex(FileOf(none, 42)));
}

TEST(ClockDataFile, WhatEachFileGives)
{
    struct Case
    {
        const char* pszName;
        const char* pszImage;
        int nOutcome;
        long nNextAlarmId; // -1: not read
    } cases[] = {
        {"no clocks, no alarms", "01 00 00 00 | 00 00 00 00 | 07 00 00 00 | 00 00 00 00", kWhole, 7},
        // Every version word but 1 is another version's, whatever follows it.
        {"another version", "02 00 00 00 | 00 00 00 00 | 07 00 00 00 | 00 00 00 00", kWrongVersion, -1},
        {"version 255", "FF 00 00 00 | 00 00 00 00", kWrongVersion, -1},
        {"version 0", "00 00 00 00 | 00 00 00 00 | 07 00 00 00 | 00 00 00 00", kWrongVersion, -1},
        {"version 256", "00 01 00 00 | 00 00 00 00 | 07 00 00 00 | 00 00 00 00", kWrongVersion, -1},
        {"random bytes", "9C 3F A1 7E | 12 E0 5B 77 | C4", kWrongVersion, -1},
        {"a negative version", "FE FF FF FF | 00 00 00 00 | 07 00 00 00 | 00 00 00 00", kWrongVersion, -1},
        {"alarms for the alarm engine", "01 00 00 00 | 00 00 00 00 | 07 00 00 00 | 02 00 00 00 | FF FF",
         kAlarmsKept, 7},
        // Damage that raises nothing of itself is reported all the same.
        {"negative clock count", "01 00 00 00 | FF FF FF FF | 07 00 00 00 | 00 00 00 00", kArchiveError, -1},
        {"negative alarm count", "01 00 00 00 | 00 00 00 00 | 07 00 00 00 | FE FF FF FF", kArchiveError, 7},
        {"bytes after the end", "01 00 00 00 | 00 00 00 00 | 07 00 00 00 | 00 00 00 00 | 'x'", kArchiveError,
         7},
        {"a null clock", "01 00 00 00 | 01 00 00 00 | 00 00 | 07 00 00 00 | 00 00 00 00", kArchiveError, -1},
        {"cut after the version", "01 00 00 00 | 03 00", kArchiveError, -1},
        {"cut inside the version", "01 00", kArchiveError, -1},
    };
    for (const Case& c : cases)
    {
        CTestFolder folder;
        folder.Write(_T("Velmora2Dat"), Image(c.pszImage));
        CLoaded loaded;
        Load(folder, loaded);
        EXPECT_EQ(c.nOutcome, loaded.nOutcome) << c.pszName;
        // No image here holds a whole clock, so every case leaves the list empty.
        EXPECT_EQ(0, loaded.clocks.GetSize()) << c.pszName;
        // The id comes only from reads that got past it: 7 for a negative alarm count or trailing
        // bytes, and -1 where a read failed or stopped before it.
        EXPECT_EQ(c.nNextAlarmId, loaded.nNextAlarmId) << c.pszName;
        // Reading never changes the file.
        EXPECT_EQ(Hex(Image(c.pszImage)), Hex(folder.Read(_T("Velmora2Dat")))) << c.pszName;
    }
}

TEST(ClockDataFile, RandomBytesAfterTheVersionAreReported)
{
    // A fixed seed makes the 200 images the same on every run, so a failure can be reproduced from
    // its printed bytes.
    unsigned int nSeed = 12345;
    for (int nRun = 0; nRun < 200; nRun++)
    {
        Bytes bytes = Image("01 00 00 00");
        for (int i = 0; i < 64; i++)
        {
            nSeed = nSeed * 1103515245u + 12345u;
            bytes.push_back((BYTE)(nSeed >> 16));
        }
        CTestFolder folder;
        folder.Write(_T("Velmora2Dat"), bytes);
        CLoaded loaded;
        Load(folder, loaded);
        EXPECT_TRUE(loaded.nOutcome == kArchiveError || loaded.nOutcome == kFileError)
            << "run " << nRun << " gave " << loaded.nOutcome << ": " << Hex(bytes);
    }
}

TEST(ClockDataFile, RoundTripAndTheClocksBeforeDamage)
{
    CObArray clocks;
    clocks.Add(MakeClock(_T("(GMT+09:00) Tokyo"), CLOCKTYPE_CLOCK));
    clocks.Add(MakeClock(_T("Tea"), CLOCKTYPE_COUNTDOWN));
    clocks.Add(MakeClock(_T("(GMT-05:00) Lima"), CLOCKTYPE_CLOCK));
    // The originals are freed once written; Load builds new clocks of its own.
    Bytes whole = FileOf(clocks, 3);
    for (INT_PTR i = 0; i < clocks.GetSize(); i++)
        delete clocks.GetAt(i);

    CTestFolder folder;
    folder.Write(_T("Velmora2Dat"), whole);
    CLoaded loaded;
    Load(folder, loaded);
    ASSERT_EQ(kWhole, loaded.nOutcome);
    ASSERT_EQ(3, loaded.clocks.GetSize());
    EXPECT_EQ(CString(_T("(GMT+09:00) Tokyo")), ((CClock*)loaded.clocks.GetAt(0))->m_strDisplayName);
    EXPECT_EQ(CLOCKTYPE_COUNTDOWN, ((CClock*)loaded.clocks.GetAt(1))->m_nClockType);
    EXPECT_EQ(CString(_T("(GMT-05:00) Lima")), ((CClock*)loaded.clocks.GetAt(2))->m_strDisplayName);
    EXPECT_EQ(3, loaded.nNextAlarmId);
    // Saving the loaded clocks again gives the very same bytes.
    EXPECT_EQ(Hex(whole), Hex(FileOf(loaded.clocks, 3)));

    // Cut inside the last clock: the clocks before it are kept, and the damage is raised.
    CTestFolder cut;
    // Dropping the last 30 bytes removes the 8 bytes of next id and alarm count and 22 bytes of
    // the third clock, so two whole clocks come before the damage.
    cut.Write(_T("Velmora2Dat"), Bytes(whole.begin(), whole.end() - 30));
    CLoaded partial;
    Load(cut, partial);
    EXPECT_EQ(kArchiveError, partial.nOutcome);
    EXPECT_EQ(2, partial.clocks.GetSize());
}

TEST(ClockDataFile, TheOlderNameIsReadOnlyWithoutTheNewOne)
{
    Bytes oldFile = Image("01 00 00 00 | 00 00 00 00 | 05 00 00 00 | 00 00 00 00");
    Bytes newFile = Image("01 00 00 00 | 00 00 00 00 | 09 00 00 00 | 00 00 00 00");
    CTestFolder folder;
    CLoaded none;
    // With neither name present, Load reports kMissing and leaves the folder empty, creating
    // neither file.
    Load(folder, none);
    EXPECT_EQ(kMissing, none.nOutcome);
    EXPECT_TRUE(folder.Files().empty());

    folder.Write(_T("VelmoraDat"), oldFile);
    CLoaded fromOld;
    Load(folder, fromOld);
    EXPECT_EQ(kWhole, fromOld.nOutcome);
    EXPECT_EQ(5, fromOld.nNextAlarmId);

    // Once the new name exists it wins (9, not 5), and the older file is left byte for byte.
    folder.Write(_T("Velmora2Dat"), newFile);
    CLoaded fromNew;
    Load(folder, fromNew);
    EXPECT_EQ(9, fromNew.nNextAlarmId);
    EXPECT_EQ(Hex(oldFile), Hex(folder.Read(_T("VelmoraDat"))));
}
