/*
 * Tests FileAccess's whole-file reads and writes against real files in the test folder. For the
 * retry test, a sleep hook replaces the wait: the test holds the file open exclusively, and
 * FakeSleep closes that handle after a chosen number of waits. The other tests check that reads
 * leave four zero bytes after the data, that an empty file gives no data, that empty or null names
 * fail, and that a path outside the ANSI code page is logged under a UTF-8 name. The last test
 * checks that sparse files too large for a 32-bit allocation are refused with nothing logged. The
 * hook is global, so the retry test resets it to null when it ends.
 */
#include "ActivityLog.h"
#include "FileAccess.h"
#include "TestUtil.h"
#include <gtest/gtest.h>

namespace
{
// This is the exclusive handle that keeps the file locked; FakeSleep closes it and marks it
// invalid so the test does not close it a second time.
HANDLE g_holder = INVALID_HANDLE_VALUE;
int g_sleeps = 0;
int g_releaseAfter = 0;

// Stands in for the 50 ms wait: lets the holder go after a given number of waits.
void FakeSleep(DWORD)
{
    // The pre-increment makes the first wait count 1. With g_releaseAfter 0 the count never
    // matches, so the holder stays open until the reader gives up.
    if (++g_sleeps == g_releaseAfter && g_holder != INVALID_HANDLE_VALUE)
    {
        CloseHandle(g_holder);
        g_holder = INVALID_HANDLE_VALUE;
    }
}
} // namespace

TEST(FileAccess, RetriesWhileTheFileIsHeld)
{
    std::string path = WriteTemp("held.txt", "data");
    FileAccess::SetSleepHook(FakeSleep);
    struct
    {
        int releaseAfter;
        bool ok;
        int sleeps;
    } cases[] = {{2, true, 2}, {0, false, 3}};
    for (auto& c : cases)
    {
        // A share mode of 0 denies every other open, so ReadWholeFile's open fails with a sharing
        // violation until FakeSleep closes this handle.
        g_holder = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(g_holder, INVALID_HANDLE_VALUE);
        // The globals persist across cases, so the wait count and the release point are reset for
        // each one.
        g_sleeps = 0;
        g_releaseAfter = c.releaseAfter;
        Logger log;
        DataBuffer b;
        EXPECT_EQ(FileAccess::ReadWholeFile(path.c_str(), b, &log), c.ok);
        EXPECT_EQ(g_sleeps, c.sleeps);
        if (!c.ok)
        {
            StringBuffer xml;
            log.GetXml(xml);
            // The wide interface on this platform; an ANSI-exact path is reported as "filename".
            EXPECT_NE(strstr(xml.GetString(), "Failed to open file (3)"), nullptr);
            EXPECT_NE(strstr(xml.GetString(), "<filename>"), nullptr);
            // The expected OS text comes from the same AppendErrorText call, so the check does not
            // depend on the system's language.
            StringBuffer sharing;
            sharing.AppendErrorText(ERROR_SHARING_VIOLATION);
            std::string expected = std::string("<osErrorInfo>") + sharing.GetString() + "</osErrorInfo>";
            EXPECT_NE(strstr(xml.GetString(), expected.c_str()), nullptr) << xml.GetString();
        }
        // In the success case FakeSleep has already closed the handle; in the failure case it is
        // still open.
        if (g_holder != INVALID_HANDLE_VALUE)
            CloseHandle(g_holder);
        g_holder = INVALID_HANDLE_VALUE;
    }
    FileAccess::SetSleepHook(nullptr);
}

TEST(FileAccess, ReadsWholeFilesWithGuardBytes)
{
    std::string path = WriteTemp("whole.txt", "abc");
    DataBuffer b;
    ASSERT_TRUE(FileAccess::ReadWholeFile(path.c_str(), b, nullptr));
    EXPECT_EQ(BufferBytes(b), "abc");
    // The capacity must hold the 3 data bytes plus 4 guard bytes, and those 4 must be zero.
    ASSERT_GE(b.GetCapacity(), 7u);
    EXPECT_EQ(memcmp(b.GetData() + 3, "\0\0\0\0", 4), 0);
    std::string empty = WriteTemp("empty.txt", "");
    // The buffer still holds "abc" here, so a null data pointer shows that reading the empty file
    // replaced it rather than kept it.
    EXPECT_TRUE(FileAccess::ReadWholeFile(empty.c_str(), b, nullptr));
    EXPECT_EQ(b.GetData(), nullptr);
    Logger log;
    EXPECT_FALSE(FileAccess::ReadWholeFile("", b, &log));
    StringBuffer xml;
    log.GetXml(xml);
    EXPECT_NE(strstr(xml.GetString(), "Cannot open file, filename is empty."), nullptr);
}

TEST(FileAccess, WidePathsAndWrites)
{
    std::string dir = TempPath("");
    std::string name = dir + "written.txt";
    EXPECT_TRUE(FileAccess::WriteWholeFileUtf8(name.c_str(), "wide", 4, nullptr));
    DataBuffer b;
    ASSERT_TRUE(FileAccess::ReadWholeFile(name.c_str(), b, nullptr));
    EXPECT_EQ(BufferBytes(b), "wide");
    // A path outside the ANSI code page goes through the wide calls and is reported in UTF-8.
    Logger log;
    // The folder does not exist, so the open fails. The leading multibyte UTF-8 character forces
    // the wide calls.
    std::string missing = dir + "\xE6\x97\xA5-missing\\x.txt";
    EXPECT_FALSE(FileAccess::ReadWholeFile(missing.c_str(), b, &log));
    StringBuffer xml;
    log.GetXml(xml);
    EXPECT_NE(strstr(xml.GetString(), "Failed to open file (3)"), nullptr);
    EXPECT_NE(strstr(xml.GetString(), "<utf8Filename>"), nullptr);
    EXPECT_FALSE(FileAccess::WriteWholeFileAnsi("", "x", 1, nullptr));
    EXPECT_FALSE(FileAccess::WriteWholeFileUtf8(nullptr, "x", 1, nullptr));
    XString cwd;
    FileAccess::GetCurrentDir(cwd);
    EXPECT_GT(cwd.GetUtf16Length(), 0);
    XString wname;
    wname.SetFromUtf8(name.c_str());
    // The file is removed through the wide call, using the UTF-16 form of the same name.
    DeleteFileW(wname.GetUtf16());
}

TEST(FileAccess, RefusesFilesTooLargeToHold)
{
    // Sparse files: no disk space is used, but their sizes would not fit a 32-bit allocation.
    unsigned long long sizes[] = {0x100000010ULL, 0xFFFFFFFDULL};
    for (unsigned long long size : sizes)
    {
        std::string path = TempPath("huge.bin");
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        // SetFilePointer takes the low 32 bits as an argument and the high part through a pointer.
        // For 0x100000010, high is 1 and low is 0x10.
        LONG high = (LONG)(size >> 32);
        SetFilePointer(h, (LONG)(size & 0xFFFFFFFFULL), &high, FILE_BEGIN);
        ASSERT_TRUE(SetEndOfFile(h));
        CloseHandle(h);
        DataBuffer b;
        Logger log;
        EXPECT_FALSE(FileAccess::ReadWholeFile(path.c_str(), b, &log));
        EXPECT_EQ(b.GetData(), nullptr);
        // The refusal has no text of the reader's messages: the log stays as it was.
        EXPECT_FALSE(log.ErrorLogged());
        StringBuffer xml;
        log.GetXml(xml);
        EXPECT_EQ(xml.GetLength(), 0);
        DeleteFileA(path.c_str());
    }
}
