// Loading and saving the data file as the editor does: images built by hand from the archive
// layout, damaged files read up to the damage and left as they are, failed saves that leave the
// old file whole, the replacement of the file where the system has no MoveFileEx, and a read-only
// file refused alike either way.
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "TimeZoneInfo.h"
#include "ZoneFile.h"
#include "ZoneRules.h"

// A zone whose writing fails half way, as a full disk would make it.
class CFailingZone : public CTimeZoneInfo
{
    DECLARE_SERIAL(CFailingZone)
public:
    virtual void Serialize(CArchive& ar)
    {
        CTimeZoneInfo::Serialize(ar);
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
    }
};
IMPLEMENT_SERIAL(CFailingZone, CTimeZoneInfo, 1)

namespace
{
// A zone name field: 32 UTF-16 units.
std::string NameField(const std::string& name)
{
    return HexOfUtf16(name, 32);
}

// Europe in memory: Bias 60, DaylightBias 60, daylight from the last Sunday of March at 02:00,
// standard from the last Sunday of October at 03:00.
const std::string kEurope =
    "c4ffffff" + NameField("CET") +
    "0000 0000 0200 0500 0300 0000 0a00 0000" // year, weekday, 2, week, hour, minute, month, ms
    "00000000" +
    NameField("CEST") +
    "0000 0000 0000 0500 0200 0000 0500 0300" // year, 0, weekday, week, hour, minute, week, month
    "c4ffffff";
// India: Bias 330, no daylight saving (the record's defaults: day 1, month 0).
const std::string kIndia = "b6feffff" + NameField("IST") +
                           "0000 0000 0200 0100 0000 0000 0000 0000"
                           "00000000" +
                           NameField("IST") +
                           "0000 0000 0000 0100 0000 0000 0100 0000"
                           "00000000";
const std::string kClass = "ffff 0100 0d00" + HexOf("CTimeZoneInfo");

std::string TwoZones()
{
    return "02000000" + kClass + "06" + HexOf("Berlin") + kEurope + "0180" + "05" + HexOf("Delhi") + kIndia;
}

CTimeZoneInfo* Europe()
{
    CTimeZoneInfo* zone = new CTimeZoneInfo;
    zone->SetName("Berlin");
    zone->m_tzi.Bias = 60;
    zone->m_tzi.DaylightBias = 60;
    ZoneNameToWide("CET", zone->m_tzi.StandardName);
    ZoneNameToWide("CEST", zone->m_tzi.DaylightName);
    zone->m_tzi.DaylightDate.wMonth = 3;
    zone->m_tzi.DaylightDate.wDay = 5;
    zone->m_tzi.DaylightDate.wHour = 2;
    zone->m_tzi.StandardDate.wMonth = 10;
    zone->m_tzi.StandardDate.wDay = 5;
    zone->m_tzi.StandardDate.wHour = 3;
    return zone;
}

CTimeZoneInfo* India()
{
    CTimeZoneInfo* zone = new CTimeZoneInfo;
    zone->SetName("Delhi");
    zone->m_tzi.Bias = 330;
    ZoneNameToWide("IST", zone->m_tzi.StandardName);
    ZoneNameToWide("IST", zone->m_tzi.DaylightName);
    return zone;
}

struct ZoneList
{
    CObArray zones;
    ~ZoneList() { DeleteZones(zones); }
};

enum ZoneRead
{
    readWhole,
    readMissing,
    readUnopened,
    readDamaged
};

// The file opened, then its list read, as the editor loads it.
ZoneRead LoadZones(LPCTSTR lpszPath, CObArray& zones, CException** ppError)
{
    CFile file;
    switch (OpenZoneFile(lpszPath, file, ppError))
    {
    case zoneFileMissing:
        return readMissing;
    case zoneFileUnopened:
        return readUnopened;
    default:
        return ReadZoneList(file, zones, ppError) ? readWhole : readDamaged;
    }
}

// A file of the given zones in the archive layout, all Delhi's rules under names of their own.
std::string ManyZones(int count, int records)
{
    char szCount[16];
    sprintf(szCount, "%02x%02x%02x%02x", count & 0xFF, (count >> 8) & 0xFF, (count >> 16) & 0xFF,
            (count >> 24) & 0xFF);
    std::string hex = szCount;
    for (int i = 0; i < records; i++)
    {
        char szName[16];
        sprintf(szName, "Zone %03d", i);
        hex += (i == 0 ? kClass : std::string("0180")) + "08" + HexOf(szName) + kIndia;
    }
    return hex;
}

// The environment switch that makes MoveFileEx fail as on Windows 95, 98 and Me, for one scope.
struct CNoMoveFileEx
{
    CNoMoveFileEx() { ::SetEnvironmentVariableA("VELMORA_NO_MOVEFILEEX", "1"); }
    ~CNoMoveFileEx() { ::SetEnvironmentVariableA("VELMORA_NO_MOVEFILEEX", NULL); }
};
} // namespace

TEST(ZoneFileLoad, ReadsTheHandBuiltImage)
{
    CTestFolder folder;
    folder.Write("VelmoraTZ", Image(TwoZones()));
    ZoneList list;
    CException* error = NULL;
    ASSERT_EQ(readWhole, LoadZones(folder.File("VelmoraTZ"), list.zones, &error));
    EXPECT_EQ(NULL, error);
    ASSERT_EQ(2, list.zones.GetSize());
    CTimeZoneInfo* berlin = (CTimeZoneInfo*)list.zones[0];
    CTimeZoneInfo* delhi = (CTimeZoneInfo*)list.zones[1];
    EXPECT_STREQ("Berlin", (LPCTSTR)berlin->GetName());
    EXPECT_EQ(60, berlin->m_tzi.Bias);
    EXPECT_EQ(60, berlin->m_tzi.DaylightBias);
    EXPECT_STREQ("CEST", (LPCTSTR)ZoneNameFromWide(berlin->m_tzi.DaylightName));
    EXPECT_STREQ("Last Sunday of March at 02:00:00 AM",
                 (LPCTSTR)DescribeTransition(berlin->m_tzi.DaylightDate));
    EXPECT_STREQ("Last Sunday of October at 03:00:00 AM",
                 (LPCTSTR)DescribeTransition(berlin->m_tzi.StandardDate));
    EXPECT_STREQ("Delhi", (LPCTSTR)delhi->GetName());
    EXPECT_EQ(330, delhi->m_tzi.Bias);
    EXPECT_STREQ("Not specified for this Timezone", (LPCTSTR)DescribeTransition(delhi->m_tzi.DaylightDate));
}

TEST(ZoneFileLoad, ADamagedFileKeepsTheZonesBeforeTheDamageAndIsLeftAsItIs)
{
    const std::string two = TwoZones();
    const Bytes whole = Image(two);
    // Cut after 204 whole records, inside the 205th.
    const Bytes many = Image(ManyZones(205, 205));
    struct Case
    {
        const char* what;
        bool present;
        Bytes bytes;
        ZoneRead result;
        int zones;
    } cases[] = {
        {"missing", false, Bytes(), readMissing, 0},
        {"count 0", true, Image("00000000"), readWhole, 0},
        {"negative count", true, Image("fdffffff"), readWhole, 0},
        {"empty file", true, Bytes(), readDamaged, 0},
        {"short count", true, Image("0200"), readDamaged, 0},
        {"cut in the first record", true, Bytes(whole.begin(), whole.begin() + 40), readDamaged, 0},
        {"cut in the second record", true, Bytes(whole.begin(), whole.end() - 47), readDamaged, 1},
        {"one record too few", true, Image("03" + two.substr(2)), readDamaged, 2},
        {"cut after 204 zones", true, Bytes(many.begin(), many.end() - 100), readDamaged, 204},
        {"another class", true,
         Image("01000000 ffff 0100 0d00" + HexOf("CTimeZoneInfX") + "06" + HexOf("Berlin") + kEurope),
         readDamaged, 0},
        {"wrong schema", true,
         Image("01000000 ffff 0200 0d00" + HexOf("CTimeZoneInfo") + "06" + HexOf("Berlin") + kEurope),
         readDamaged, 0},
        {"reference to nothing", true, Image("01000000 0280"), readDamaged, 0},
        {"a null object after a zone", true,
         Image("02000000" + kClass + "06" + HexOf("Berlin") + kEurope + "0000"), readDamaged, 1},
        {"the first zone again", true, Image("02000000" + kClass + "06" + HexOf("Berlin") + kEurope + "0200"),
         readDamaged, 1},
        // Random bytes whose first word is a count of zero or less would read as an empty list.
        {"negative count before more bytes", true, Image("9c3a81f2 5d07e4b1 c2"), readDamaged, 0},
        {"zero count before more bytes", true, Image("00000000 00"), readDamaged, 0},
        {"a byte after the last record", true, Image(two + "00"), readDamaged, 2},
    };
    for (const Case& c : cases)
    {
        CTestFolder folder;
        if (c.present)
            folder.Write("VelmoraTZ", c.bytes);
        ZoneList list;
        CException* error = NULL;
        EXPECT_EQ(c.result, LoadZones(folder.File("VelmoraTZ"), list.zones, &error)) << c.what;
        ASSERT_EQ(c.zones, list.zones.GetSize()) << c.what;
        if (c.zones > 0)
        {
            // The zones before the damage are whole and in file order.
            CTimeZoneInfo* first = (CTimeZoneInfo*)list.zones[0];
            CTimeZoneInfo* last = (CTimeZoneInfo*)list.zones[c.zones - 1];
            if (c.zones == 204)
            {
                EXPECT_STREQ("Zone 000", (LPCTSTR)first->GetName());
                EXPECT_STREQ("Zone 203", (LPCTSTR)last->GetName());
                EXPECT_EQ(330, last->m_tzi.Bias);
            }
            else
            {
                EXPECT_STREQ("Berlin", (LPCTSTR)first->GetName()) << c.what;
                EXPECT_EQ(60, first->m_tzi.Bias) << c.what;
            }
        }
        EXPECT_EQ(c.result == readDamaged, error != NULL) << c.what;
        if (error != NULL)
        {
            // The report names the file it could not read.
            TCHAR text[512] = "";
            error->GetErrorMessage(text, 512);
            EXPECT_NE(nullptr, strstr(text, folder.File("VelmoraTZ"))) << c.what << ": " << text;
            error->Delete();
        }
        // Reading never creates or changes the file, and leaves it closed.
        EXPECT_EQ(c.present ? 1u : 0u, folder.Files().size()) << c.what;
        if (c.present)
        {
            EXPECT_EQ(c.bytes, folder.Read("VelmoraTZ")) << c.what;
            EXPECT_TRUE(::DeleteFile(folder.File("VelmoraTZ"))) << c.what;
        }
    }
}

TEST(ZoneFileLoad, AFileThatCannotBeOpenedIsToldApartFromADamagedOne)
{
    // Held by another program that shares nothing, and a folder in the file's place: both are
    // there, neither can be opened, and the error is the open's own, naming the file.
    CTestFolder folder;
    folder.Write("VelmoraTZ", Image(TwoZones()));
    HANDLE hHeld = ::CreateFile(folder.File("VelmoraTZ"), GENERIC_READ, 0, NULL, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    CTestFolder other;
    ASSERT_TRUE(::CreateDirectory(other.File("VelmoraTZ"), NULL));
    const CString paths[] = {folder.File("VelmoraTZ"), other.File("VelmoraTZ")};
    for (const CString& path : paths)
    {
        ZoneList list;
        CException* error = NULL;
        EXPECT_EQ(readUnopened, LoadZones(path, list.zones, &error)) << (LPCTSTR)path;
        EXPECT_EQ(0, list.zones.GetSize());
        ASSERT_NE((CException*)NULL, error);
        EXPECT_TRUE(error->IsKindOf(RUNTIME_CLASS(CFileException)));
        TCHAR text[512] = "";
        error->GetErrorMessage(text, 512);
        EXPECT_NE(nullptr, strstr(text, path)) << text;
        error->Delete();
    }
    ::CloseHandle(hHeld);
    ::RemoveDirectory(other.File("VelmoraTZ"));
    EXPECT_EQ(Image(TwoZones()), folder.Read("VelmoraTZ"));
}

namespace
{
// Europe and India saved over a longer file: the file then holds the two and nothing more.
void SaveTwoZonesOverALongerFile(CTestFolder& folder, ZoneList& list)
{
    folder.Write("VelmoraTZ", Image(std::string(5000, 'e')));
    list.zones.Add(Europe());
    list.zones.Add(India());
    CException* error = NULL;
    ASSERT_TRUE(SaveZoneFile(folder.File("VelmoraTZ"), list.zones, &error));
    EXPECT_EQ(NULL, error);
    EXPECT_EQ(Image(TwoZones()), folder.Read("VelmoraTZ"));
}
} // namespace

TEST(ZoneFileSave, WritesTheArchiveLayoutAndReplacesTheOldFile)
{
    CTestFolder folder;
    ZoneList list;
    ASSERT_NO_FATAL_FAILURE(SaveTwoZonesOverALongerFile(folder, list));
    ASSERT_EQ(1u, folder.Files().size()) << "no temporary file is left behind";

    // An empty list is a count of 0, and a new file is made where there was none.
    ZoneList none;
    CException* error = NULL;
    ASSERT_TRUE(SaveZoneFile(folder.File("Other"), none.zones, &error));
    EXPECT_EQ(Image("00000000"), folder.Read("Other"));
    EXPECT_EQ(2u, folder.Files().size());
}

TEST(ZoneFileSave, AFailedSaveLeavesTheOldFileWhole)
{
    const std::vector<BYTE> old = Image(TwoZones());
    enum Failure
    {
        failWhileWriting,
        failNoFolder,
        failTargetInUse
    };
    struct Case
    {
        const char* what;
        Failure failure;
    } cases[] = {
        {"the disk fills while writing", failWhileWriting},
        {"the folder does not exist", failNoFolder},
        {"the file is held open by another program", failTargetInUse},
    };
    for (const Case& c : cases)
    {
        CTestFolder folder;
        folder.Write("VelmoraTZ", old);
        ZoneList list;
        list.zones.Add(India());
        CString path = folder.File("VelmoraTZ");
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.failure == failWhileWriting)
            list.zones.Add(new CFailingZone);
        else if (c.failure == failNoFolder)
            path = folder.File("missing\\VelmoraTZ");
        else
            held = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                                 0, NULL);

        CException* error = NULL;
        EXPECT_FALSE(SaveZoneFile(path, list.zones, &error)) << c.what;
        EXPECT_NE((CException*)NULL, error) << c.what;
        if (error != NULL)
        {
            TCHAR text[256] = "";
            EXPECT_TRUE(error->GetErrorMessage(text, 256)) << c.what;
            CString named = error->IsKindOf(RUNTIME_CLASS(CFileException))
                                ? static_cast<CFileException*>(error)->m_strFileName
                                : static_cast<CArchiveException*>(error)->m_strFileName;
            EXPECT_EQ(path, named) << c.what << ": the report names the file the user saves";
            error->Delete();
        }
        if (held != INVALID_HANDLE_VALUE)
            ::CloseHandle(held);
        EXPECT_EQ(old, folder.Read("VelmoraTZ")) << c.what;
        EXPECT_EQ(1u, folder.Files().size()) << c.what << ": no temporary file is left behind";
    }
}

TEST(ZoneFileSave, SavedZonesLoadBackEqual)
{
    CTestFolder folder;
    ZoneList list;
    list.zones.Add(Europe());
    CTimeZoneInfo* odd = India();
    odd->SetName(CString('n', 300));
    odd->m_tzi.StandardBias = -15;
    odd->m_tzi.DaylightDate.wSecond = 30; // not kept by the file
    list.zones.Add(odd);
    CException* error = NULL;
    ASSERT_TRUE(SaveZoneFile(folder.File("VelmoraTZ"), list.zones, &error));
    ZoneList back;
    ASSERT_EQ(readWhole, LoadZones(folder.File("VelmoraTZ"), back.zones, &error));
    ASSERT_EQ(2, back.zones.GetSize());
    CTimeZoneInfo* again = (CTimeZoneInfo*)back.zones[1];
    EXPECT_EQ(300, again->GetName().GetLength());
    EXPECT_EQ(330, again->m_tzi.Bias);
    EXPECT_EQ(-15, again->m_tzi.StandardBias);
    EXPECT_EQ(0, again->m_tzi.DaylightDate.wSecond);
}

TEST(ZoneFileSave, WithoutMoveFileExTheNewFileStillTakesTheOldOnesPlace)
{
    CNoMoveFileEx windows9x;
    CTestFolder folder;
    ZoneList list;
    ASSERT_NO_FATAL_FAILURE(SaveTwoZonesOverALongerFile(folder, list));
    EXPECT_EQ(1u, folder.Files().size()) << "neither the new file nor the old one is left beside it";
    // Where there was no file.
    CException* error = NULL;
    ASSERT_TRUE(SaveZoneFile(folder.File("Other"), list.zones, &error));
    EXPECT_EQ(Image(TwoZones()), folder.Read("Other"));
    EXPECT_EQ(2u, folder.Files().size());

    // The old file held by a program that lets no one rename it: the save fails and the old file
    // stays whole where it was.
    const Bytes old = folder.Read("VelmoraTZ");
    HANDLE held = ::CreateFileA(folder.File("VelmoraTZ"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    ZoneList one;
    one.zones.Add(India());
    EXPECT_FALSE(SaveZoneFile(folder.File("VelmoraTZ"), one.zones, &error));
    ASSERT_NE((CException*)NULL, error);
    error->Delete();
    ::CloseHandle(held);
    EXPECT_EQ(old, folder.Read("VelmoraTZ"));
    EXPECT_EQ(2u, folder.Files().size()) << "no temporary file is left behind";
}

TEST(ZoneFileSave, AReadOnlyFileIsRefusedAlikeWithOrWithoutMoveFileEx)
{
    // Whichever way the system replaces files, a save over a read-only file fails with the same
    // report, and leaves the file as it was, read-only, with nothing beside it.
    const std::vector<BYTE> old = Image(TwoZones());
    CString reports[2];
    LONG errors[2] = {0, 0};
    for (int nNoMoveFileEx = 0; nNoMoveFileEx < 2; nNoMoveFileEx++)
    {
        const char* what = nNoMoveFileEx ? "without MoveFileEx" : "with MoveFileEx";
        CTestFolder folder;
        folder.Write("VelmoraTZ", old);
        const CString path = folder.File("VelmoraTZ");
        ASSERT_TRUE(::SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY));
        ZoneList list;
        list.zones.Add(India());
        CException* error = NULL;
        {
            std::unique_ptr<CNoMoveFileEx> windows9x(nNoMoveFileEx ? new CNoMoveFileEx : NULL);
            EXPECT_FALSE(SaveZoneFile(path, list.zones, &error)) << what;
        }
        EXPECT_TRUE(error != NULL && error->IsKindOf(RUNTIME_CLASS(CFileException))) << what;
        if (error != NULL)
        {
            TCHAR text[256] = "";
            error->GetErrorMessage(text, 256);
            reports[nNoMoveFileEx] = text;
            if (error->IsKindOf(RUNTIME_CLASS(CFileException)))
                errors[nNoMoveFileEx] = static_cast<CFileException*>(error)->m_lOsError;
            error->Delete();
        }
        EXPECT_EQ(old, folder.Read("VelmoraTZ")) << what;
        DWORD dwAttributes = ::GetFileAttributesA(path);
        EXPECT_TRUE(dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
            << what << ": still read-only";
        EXPECT_EQ(1u, folder.Files().size()) << what << ": no vtz*.tmp is left behind";
        ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    }
    EXPECT_EQ(errors[0], errors[1]);
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_NE(-1, reports[1].Find("VelmoraTZ")) << (LPCTSTR)reports[1];
}
