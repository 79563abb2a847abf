// The time-zone record and the "VelmoraTZ" file: a hand-built image read, written back and
// compared byte for byte, and damaged or truncated images refused cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "TimeZoneInfo.h"

namespace
{
// A zone name field: 32 UTF-16 units.
std::string NameField(const std::string& name)
{
    return HexOfUtf16(name, 32);
}

// Zone A in memory: Bias -60, StandardBias 15, DaylightBias 60, from the last Sunday of March
// at 02:00 to the last Sunday of October at 03:00.
const std::string kRecordA =
    "3c000000" + NameField("Std") +
    "0000 0000 0200 0500 0300 0000 0a00 0000" // year, weekday, 2, week, hour, minute, month, ms
    "0f000000" +
    NameField("Dst") +
    "0000 0000 0000 0500 0200 0000 0500 0300" // year, 0, weekday, week, hour, minute, week, month
    "c4ffffff";
// Zone B: Bias 330 and the default rules (day 1, month 0).
const std::string kRecordB = "b6feffff" + NameField("IST") +
                             "0000 0000 0200 0100 0000 0000 0000 0000"
                             "00000000" +
                             NameField("IST") +
                             "0000 0000 0000 0100 0000 0000 0100 0000"
                             "00000000";
// 19 bytes in all: six bytes before the class name, then its 13 characters.
const std::string kClassHeader = "ffff 0100 0d00" + HexOf("CTimeZoneInfo");
const std::string kLongName(300, 'x');

std::string TwoZoneImage()
{
    // The count of two, the class header, zone A's 9-character name after its one-byte length,
    // record A, two bytes before the second object, then the 300-character name after a three-byte
    // length, and record B.
    return "02000000" + kClassHeader + "09" + HexOf("Test Zone") + kRecordA + "0180" + "ff2c01" +
           HexOf(kLongName) + kRecordB;
}

void FreeZones(CObArray& zones)
{
    for (INT_PTR i = 0; i < zones.GetSize(); i++)
        delete zones.GetAt(i);
    zones.RemoveAll();
}

// Loads an image; returns the kind of exception raised ("" when none).
std::string LoadImage(const std::vector<BYTE>& image, CObArray& zones)
{
    // The extra zero byte keeps data() a real pointer even for an empty image; the length given to
    // CMemFile leaves it out, so the archive never reads it.
    std::vector<BYTE> copy(image);
    copy.push_back(0); // a valid pointer even for an empty image
    CMemFile file(copy.data(), (UINT)image.size());
    CArchive ar(&file, CArchive::load);
    std::string kind;
    try
    {
        CTimeZoneInfo::LoadZoneList(ar, zones);
        ar.Close();
    }
    catch (CException* e)
    {
        // Only the kind is returned; the exception is deleted and the archive aborted, which
        // unlike Close does not throw.
        kind = e->IsKindOf(RUNTIME_CLASS(CArchiveException)) ? "archive"
               : e->IsKindOf(RUNTIME_CLASS(CFileException))  ? "file"
                                                             : "other";
        e->Delete();
        ar.Abort();
    }
    return kind;
}

std::vector<BYTE> StoreImage(const CObArray& zones)
{
    return StoreToBytes([&zones](CArchive& ar) { CTimeZoneInfo::StoreZoneList(ar, zones); });
}

TEST(TimeZoneInfo, DefaultRecord)
{
    CTimeZoneInfo zone;
    EXPECT_STREQ(zone.GetName(), "(Local Time)");
    EXPECT_EQ(zone.m_tzi.Bias, 0);
    EXPECT_EQ(zone.m_tzi.StandardBias, 0);
    EXPECT_EQ(zone.m_tzi.DaylightBias, 0);
    // std::wstring stops at the first zero, which the constructor's memset puts right after the
    // space.
    EXPECT_EQ(std::wstring(zone.m_tzi.StandardName), L" ");
    EXPECT_EQ(std::wstring(zone.m_tzi.DaylightName), L" ");
    EXPECT_EQ(zone.m_tzi.DaylightDate.wDay, 1);
    EXPECT_EQ(zone.m_tzi.DaylightDate.wMonth, 0);
    EXPECT_EQ(zone.m_tzi.StandardDate.wDay, 1);
    EXPECT_EQ(zone.m_tzi.StandardDate.wMonth, 0);
    zone.SetName("Elsewhere");
    EXPECT_STREQ(zone.GetName(), "Elsewhere");
}

TEST(TimeZoneInfo, HandBuiltImageReadsAndWritesBackByteForByte)
{
    std::vector<BYTE> image = Image(TwoZoneImage());
    // 4 count bytes, 19 of class header, 10 for the length byte and the name Test Zone, 172 of
    // record A, 2 before the second object, 303 for the long name with its three-byte length, and
    // 172 of record B.
    ASSERT_EQ(image.size(), 4u + 19 + 10 + 172 + 2 + 303 + 172);
    CObArray zones;
    ASSERT_EQ(LoadImage(image, zones), "");
    ASSERT_EQ(zones.GetSize(), 2);

    CTimeZoneInfo* a = (CTimeZoneInfo*)zones.GetAt(0);
    CTimeZoneInfo* b = (CTimeZoneInfo*)zones.GetAt(1);
    EXPECT_STREQ(a->GetName(), "Test Zone");
    EXPECT_EQ(a->m_tzi.Bias, -60);
    EXPECT_EQ(a->m_tzi.StandardBias, 15);
    EXPECT_EQ(a->m_tzi.DaylightBias, 60);
    EXPECT_EQ(std::wstring(a->m_tzi.StandardName), L"Std");
    EXPECT_EQ(std::wstring(a->m_tzi.DaylightName), L"Dst");
    const SYSTEMTIME& s = a->m_tzi.StandardDate;
    // The values are listed in SYSTEMTIME order: year, month, weekday, day, hour, minute, second,
    // milliseconds.
    EXPECT_EQ(std::vector<int>(
                  {s.wYear, s.wMonth, s.wDayOfWeek, s.wDay, s.wHour, s.wMinute, s.wSecond, s.wMilliseconds}),
              std::vector<int>({0, 10, 0, 5, 3, 0, 0, 0}));
    const SYSTEMTIME& d = a->m_tzi.DaylightDate;
    EXPECT_EQ(std::vector<int>(
                  {d.wYear, d.wMonth, d.wDayOfWeek, d.wDay, d.wHour, d.wMinute, d.wSecond, d.wMilliseconds}),
              std::vector<int>({0, 3, 0, 5, 2, 0, 0, 0}));
    // Record A starts at 4 + 19 + 10 = 33, after the count, the class header and the name.
    EXPECT_EQ(memcmp(&a->m_record, image.data() + 33, 172), 0); // the file image is kept
    EXPECT_EQ(b->GetName().GetLength(), 300);
    EXPECT_EQ(b->m_tzi.Bias, 330);

    // Writing back gives the same bytes, including the class header and the two bytes before the
    // second object.
    EXPECT_EQ(StoreImage(zones), image);
    FreeZones(zones);
}

TEST(TimeZoneInfo, RecordEncodingDropsSecondsAndDaylightMilliseconds)
{
    TIME_ZONE_INFORMATION zone = {};
    zone.Bias = -60;
    zone.StandardBias = -7;
    zone.DaylightBias = 45;
    // The fields are in SYSTEMTIME order; the seconds 41 and 59 and the daylight milliseconds 999
    // have no place in the record.
    zone.StandardDate = {0, 10, 0, 5, 3, 0, 41, 123};
    zone.DaylightDate = {0, 3, 6, 2, 1, 30, 59, 999};
    TimeZoneFileRecord record;
    CTimeZoneInfo::EncodeRecord(zone, record);
    const BYTE* raw = (const BYTE*)&record;
    // Bias -60 is stored negated: 60, which is hex 3c.
    EXPECT_EQ(std::vector<BYTE>(raw, raw + 4), Image("3c000000"));
    // The standard words keep the milliseconds, 123 = hex 7b, and StandardBias -7 is stored as it
    // is.
    EXPECT_EQ(std::vector<BYTE>(raw + 68, raw + 88),
              Image("0000 0000 0200 0500 0300 0000 0a00 7b00 f9ffffff"));
    // Daylight: year, the zero word, weekday 6, the day copy 2, hour 1, minute 30 = hex 1e, day 2,
    // month 3, then DaylightBias 45 negated to -45.
    EXPECT_EQ(std::vector<BYTE>(raw + 152, raw + 172),
              Image("0000 0000 0600 0200 0100 1e00 0200 0300 d3ffffff"));

    TIME_ZONE_INFORMATION back;
    CTimeZoneInfo::DecodeRecord(record, back);
    EXPECT_EQ(back.Bias, -60);
    EXPECT_EQ(back.StandardBias, -7);
    EXPECT_EQ(back.DaylightBias, 45);
    // Decoding zeroes the fields the record lacks, so the seconds come back as 0 in both dates.
    EXPECT_EQ(back.StandardDate.wSecond, 0);
    EXPECT_EQ(back.StandardDate.wMilliseconds, 123);
    EXPECT_EQ(back.DaylightDate.wSecond, 0);
    // The 999 daylight milliseconds are lost, unlike the 123 standard ones.
    EXPECT_EQ(back.DaylightDate.wMilliseconds, 0);
    EXPECT_EQ(back.DaylightDate.wDayOfWeek, 6);
    EXPECT_EQ(back.DaylightDate.wDay, 2);
    EXPECT_EQ(back.DaylightDate.wMinute, 30);
}

TEST(TimeZoneInfo, FullLengthZoneNamesLoadAsStored)
{
    std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    // One zone named F with a zero bias, then each name field followed by 40 hex zeros, the 20
    // bytes of date words and bias: 4 + 64 + 20 + 64 + 20 = 172.
    std::vector<BYTE> image =
        Image("01000000" + kClassHeader + "01" + HexOf("F") + "00000000" + NameField(full) +
              std::string(40, '0') + NameField(full) + std::string(40, '0'));
    CObArray zones;
    ASSERT_EQ(LoadImage(image, zones), "");
    ASSERT_EQ(zones.GetSize(), 1);
    CTimeZoneInfo* z = (CTimeZoneInfo*)zones.GetAt(0);
    // All 32 units, with no terminator.
    EXPECT_EQ(std::wstring(z->m_tzi.StandardName, 32), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_EQ(std::wstring(z->m_tzi.DaylightName, 32), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    FreeZones(zones);
}

TEST(TimeZoneInfo, CountsOfZeroOrLessReadNothing)
{
    // A count of zero and a negative count: the read loop never runs, and LoadZoneList checks for
    // no bytes after it.
    for (const char* count : {"00000000", "fbffffff"})
    {
        CObArray zones;
        EXPECT_EQ(LoadImage(Image(count), zones), "");
        EXPECT_EQ(zones.GetSize(), 0);
    }
    CObArray none;
    // An empty list is written as its count alone.
    EXPECT_EQ(StoreImage(none), Image("00000000"));
}

TEST(TimeZoneInfo, TruncationAtEveryOffsetFailsCleanly)
{
    std::vector<BYTE> image = Image(TwoZoneImage());
    // Every length from 0 up to one byte short of the whole image is tried; at n = 0 even the
    // count cannot be read.
    for (size_t n = 0; n < image.size(); n++)
    {
        CObArray zones;
        std::vector<BYTE> cut(image.begin(), image.begin() + n);
        std::string kind = LoadImage(cut, zones);
        EXPECT_TRUE(kind == "archive" || kind == "file") << "cut at " << n << ": " << kind;
        // Nothing is added, not even zone A when the cut falls inside zone B, since LoadZoneList
        // hands over the records only when all of them are read.
        EXPECT_EQ(zones.GetSize(), 0) << "cut at " << n;
        FreeZones(zones);
    }
}

TEST(TimeZoneInfo, DamagedImagesFailCleanly)
{
    const std::string recordA = "09" + HexOf("Test Zone") + kRecordA;
    struct Case
    {
        const char* what;
        std::string hex;
    } cases[] = {
        {"null object", "02000000" + kClassHeader + recordA + "0000"},
        {"second reference to the first object", "02000000" + kClassHeader + recordA + "0200"},
        {"unknown class", "01000000ffff01000d00" + HexOf("CTimeZoneInfX") + recordA},
        {"a known class of another kind", "01000000ffff01000500" + HexOf("CDate") + recordA},
        {"wrong schema", "01000000ffff02000d00" + HexOf("CTimeZoneInfo") + recordA},
        {"reference to a class never defined", "01000000"
                                               "0580" +
                                                   recordA},
        {"count beyond the records", "ffffff7f" + kClassHeader + recordA},
        {"name longer than the file", "01000000" + kClassHeader +
                                          "ffffff"
                                          "ffffff7f" +
                                          kRecordA},
    };
    for (const Case& c : cases)
    {
        CObArray zones;
        // Each damaged form must raise a CArchiveException and add nothing, even where zone A was
        // read whole before the damage.
        EXPECT_EQ(LoadImage(Image(c.hex), zones), "archive") << c.what;
        EXPECT_EQ(zones.GetSize(), 0) << c.what;
        FreeZones(zones);
    }
}

TEST(TimeZoneInfo, DataFileRoundTrip)
{
    std::vector<BYTE> image = Image(TwoZoneImage());
    CObArray zones;
    ASSERT_EQ(LoadImage(image, zones), "");

    CTestFolder folder;
    CString path = folder.File("VelmoraTZ");
    CException* pError = NULL;
    ASSERT_TRUE(CTimeZoneInfo::WriteZoneFile(path, zones, &pError));
    EXPECT_EQ(pError, (CException*)NULL);
    FreeZones(zones);

    CFile file(path, CFile::modeRead);
    std::vector<BYTE> written((size_t)file.GetLength());
    file.Read(written.data(), (UINT)written.size());
    file.Close();
    // Writing the loaded zones must reproduce the hand-built image exactly.
    EXPECT_EQ(written, image);

    ASSERT_TRUE(CTimeZoneInfo::ReadZoneFile(path, zones));
    ASSERT_EQ(zones.GetSize(), 2);
    EXPECT_STREQ(((CTimeZoneInfo*)zones.GetAt(0))->GetName(), "Test Zone");
    // Loading appends to what the caller already holds.
    ASSERT_TRUE(CTimeZoneInfo::ReadZoneFile(path, zones));
    EXPECT_EQ(zones.GetSize(), 4);
    FreeZones(zones);
}

TEST(TimeZoneInfo, DataFileFailuresReachTheCaller)
{
    CTestFolder folder;
    CString path = folder.File("VelmoraTZ");
    CObArray zones;
    CException* pError = NULL;
    // The file was never created, so the open fails with fileNotFound and the exception is handed
    // over.
    EXPECT_FALSE(CTimeZoneInfo::ReadZoneFile(path, zones, &pError));
    ASSERT_NE(pError, (CException*)NULL);
    ASSERT_TRUE(pError->IsKindOf(RUNTIME_CLASS(CFileException)));
    EXPECT_EQ(((CFileException*)pError)->m_cause, CFileException::fileNotFound);
    pError->Delete();
    // Reading must not leave an empty file behind for the next reader to misread.
    EXPECT_EQ(::GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(CTimeZoneInfo::ReadZoneFile(path, zones)); // without an error slot

    std::vector<BYTE> image = Image(TwoZoneImage());
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        // One byte short, so the last field of record B is cut.
        file.Write(image.data(), (UINT)image.size() - 1);
    }
    pError = NULL;
    EXPECT_FALSE(CTimeZoneInfo::ReadZoneFile(path, zones, &pError));
    EXPECT_EQ(zones.GetSize(), 0);
    ASSERT_NE(pError, (CException*)NULL);
    // The open succeeds this time, so the failure comes from the archive read.
    EXPECT_TRUE(pError->IsKindOf(RUNTIME_CLASS(CArchiveException)));
    pError->Delete();

    // The path runs through the missing file as if it were a folder, so the open fails.
    CString badPath = path + "\\no\\such\\folder\\VelmoraTZ";
    pError = NULL;
    EXPECT_FALSE(CTimeZoneInfo::WriteZoneFile(badPath, zones, &pError));
    ASSERT_NE(pError, (CException*)NULL);
    EXPECT_TRUE(pError->IsKindOf(RUNTIME_CLASS(CFileException)));
    pError->Delete();
}
} // namespace

// Defined outside the unnamed namespace, yet it uses that namespace's constants, which are visible
// in the same file.
TEST(TimeZoneInfo, ADamagedFileIsRefusedWhole)
{
    // A null object or a second reference in second place: the first zone was whole, yet none is
    // given; read from a real file, the report names it.
    const std::string recordA = "09" + HexOf("Test Zone") + kRecordA;
    CTestFolder folder;
    CString path = folder.File("VelmoraTZ");
    for (const char* second : {"0000", "0200"})
    {
        folder.Write("VelmoraTZ", Image("02000000" + kClassHeader + recordA + second));
        CObArray zones;
        CException* pError = NULL;
        EXPECT_FALSE(CTimeZoneInfo::ReadZoneFile(path, zones, &pError)) << second;
        ASSERT_NE(pError, (CException*)NULL);
        TCHAR text[512] = "";
        pError->GetErrorMessage(text, 512);
        // ReadZoneRecords raises a generic archive exception with ar.m_strFileName, which the
        // archive took from the opened file, so the message names the path.
        EXPECT_EQ(CString(text), "An unexpected error occurred while reading " + path + ".") << second;
        pError->Delete();
        // Zone A was whole, but ReadZoneFile deletes it along with the rest.
        EXPECT_EQ(zones.GetSize(), 0) << second;
        FreeZones(zones);
    }
}
