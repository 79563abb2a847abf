// File access for the library: ANSI calls on the Windows 9x family, wide calls elsewhere.
#include "FileAccess.h"
#include "ActivityLog.h"
#include <stdlib.h>
#include <string.h>

// The structure is zeroed before the query, so if GetVersionExA fails the platform id stays zero,
// every Is* check is false and callers take the wide-call path.
WindowsVersion::WindowsVersion()
{
    memset(&m_info, 0, sizeof(m_info));
    m_info.dwOSVersionInfoSize = 148;
    GetVersionExA(&m_info);
}

bool WindowsVersion::IsWin95() const
{
    return m_info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && m_info.dwMinorVersion == 0;
}
bool WindowsVersion::IsWin98() const
{
    return m_info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && m_info.dwMinorVersion == 10;
}
bool WindowsVersion::IsWinMe() const
{
    return m_info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && m_info.dwMinorVersion == 90;
}
// True only for the three minor versions tested above on the 9x platform id; any other minor
// version of that platform counts as not 9x.
bool WindowsVersion::IsWin9x() const
{
    return IsWin95() || IsWin98() || IsWinMe();
}

namespace FileAccess
{
// Null means Wait falls back to Sleep; when set, the hook receives the milliseconds of every retry
// delay instead.
static SleepHook s_sleep = nullptr;

void SetSleepHook(SleepHook hook)
{
    s_sleep = hook;
}

static void Wait(DWORD ms)
{
    if (s_sleep)
        s_sleep(ms);
    else
        Sleep(ms);
}

static void LogOsError(LogBase* log, DWORD error)
{
    StringBuffer text;
    text.AppendErrorText(error);
    LogPair(log, "osErrorInfo", text.GetString());
}

// Retries only on ERROR_SHARING_VIOLATION: up to three more attempts 50 ms apart, so at most four
// opens and about 150 ms of waiting, while any other failure returns at once. The error code is
// read before logging so the log calls cannot replace it.
HANDLE OpenWithRetryA(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                      DWORD disposition, DWORD flags, HANDLE templ, LogBase* log)
{
    HANDLE h = CreateFileA(path, access, share, security, disposition, flags, templ);
    for (int retry = 0; h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION && retry < 3;
         retry++)
    {
        Wait(50);
        h = CreateFileA(path, access, share, security, disposition, flags, templ);
    }
    if (h == INVALID_HANDLE_VALUE && log)
    {
        DWORD error = GetLastError();
        log->LogError("Failed to open file (2)");
        log->LogData("filename", path);
        LogOsError(log, error);
    }
    return h;
}

// Same retry rule as OpenWithRetryA; the UTF-16 pointer is taken once and reused for every
// attempt, and the log names the file in ANSI when the name converts exactly, otherwise in UTF-8.
HANDLE OpenWithRetryW(XString& path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                      DWORD disposition, DWORD flags, HANDLE templ, LogBase* log)
{
    const wchar_t* wide = path.GetUtf16();
    HANDLE h = CreateFileW(wide, access, share, security, disposition, flags, templ);
    for (int retry = 0; h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION && retry < 3;
         retry++)
    {
        Wait(50);
        h = CreateFileW(wide, access, share, security, disposition, flags, templ);
    }
    if (h == INVALID_HANDLE_VALUE && log)
    {
        DWORD error = GetLastError();
        log->LogError("Failed to open file (3)");
        if (path.IsAnsiExact())
            log->LogData("filename", path.GetAnsi());
        else
            log->LogData("utf8Filename", path.GetUtf8());
        LogOsError(log, error);
    }
    return h;
}

// Chooses the ANSI or wide call from a fresh version query on every open; no security attributes,
// no template, normal file attributes.
static HANDLE Open(XString& path, DWORD access, DWORD share, DWORD disposition, LogBase* log)
{
    WindowsVersion version;
    if (version.IsWin9x())
        return OpenWithRetryA(path.GetAnsi(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                              nullptr, log);
    return OpenWithRetryW(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr, log);
}

// An empty name is refused with a logged error before any OS call; the file must already exist,
// and others may read but not write it while it is open.
HANDLE OpenForRead(XString& path, LogBase* log)
{
    if (path.GetUtf16Length() == 0)
    {
        LogErr(log, "Cannot open file, filename is empty.");
        return INVALID_HANDLE_VALUE;
    }
    return Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, log);
}

// Unlike OpenForRead, an empty name fails without a log entry; CREATE_ALWAYS truncates an existing
// file and share mode 0 keeps others out until Close.
HANDLE CreateForWrite(XString& path, LogBase* log)
{
    if (path.GetUtf16Length() == 0)
        return INVALID_HANDLE_VALUE;
    return Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, log);
}

// Accepts INVALID_HANDLE_VALUE, so error paths can call it without checking.
void Close(HANDLE h)
{
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
}

// Unlike LogOsError, checks for a null log itself and writes the system text as an error rather
// than as a pair.
static void LogSystemError(LogBase* log, DWORD error)
{
    if (!log)
        return;
    StringBuffer text;
    text.AppendErrorText(error);
    log->LogError(text.GetString());
}

// Null or zero-length data still succeeds and leaves an empty file, because the file is created
// before the data check; a short write counts as failure and leaves the file created or truncated.
bool WriteWholeFileAnsi(const char* path, const void* bytes, unsigned long count, LogBase* log)
{
    if (!path || !*path)
        return false;
    XString xpath;
    xpath.SetFromAnsi(path);
    HANDLE h = CreateForWrite(xpath, log);
    if (h == INVALID_HANDLE_VALUE)
    {
        LogPair(log, "filename", path);
        LogErr(log, "Failed to write complete file (7)");
        return false;
    }
    if (bytes && count)
    {
        DWORD written = 0;
        if (!WriteFile(h, bytes, count, &written, nullptr) || written < count)
        {
            DWORD error = GetLastError();
            LogPair(log, "filename", path);
            LogSystemError(log, error);
            LogErr(log, "Failed to write complete file (1)");
            Close(h);
            return false;
        }
    }
    Close(h);
    return true;
}

// A null path fails here and an empty one fails inside CreateForWrite; data rules match
// WriteWholeFileAnsi.
bool WriteWholeFileUtf16(const wchar_t* path, const void* bytes, unsigned long count, LogBase* log)
{
    if (!path)
        return false;
    XString xpath;
    xpath.SetFromUtf16(path);
    HANDLE h = CreateForWrite(xpath, log);
    if (h == INVALID_HANDLE_VALUE)
    {
        LogPair(log, "utf8Filename", xpath.GetUtf8());
        LogErr(log, "Failed to write complete file (6)");
        return false;
    }
    if (bytes && count)
    {
        DWORD written = 0;
        if (!WriteFile(h, bytes, count, &written, nullptr) || written < count)
        {
            LogSystemError(log, GetLastError());
            LogErr(log, "Failed to write complete file (3)");
            Close(h);
            return false;
        }
    }
    Close(h);
    return true;
}

bool WriteWholeFileUtf8(const char* path, const void* bytes, unsigned long count, LogBase* log)
{
    if (!path || !*path)
        return false;
    XString xpath;
    xpath.SetFromUtf8(path);
    WindowsVersion version;
    // The wide call is used only when the name does not convert exactly to ANSI and the OS is not
    // 9x; if that write fails, it is tried again under the ANSI form of the name.
    if (!xpath.IsAnsiExact() && !version.IsWin9x())
    {
        if (WriteWholeFileUtf16(xpath.GetUtf16(), bytes, count, log))
            return true;
    }
    return WriteWholeFileAnsi(xpath.GetAnsi(), bytes, count, log);
}

// out is cleared first; an empty file returns true with out still empty.
bool ReadWholeFile(const char* utf8Path, DataBuffer& out, LogBase* log)
{
    out.Clear();
    XString path;
    path.SetFromUtf8(utf8Path);
    bool ansi = path.IsAnsiExact();
    // The form handed on decides which text the open reports; the platform decides the interface.
    XString target;
    if (ansi)
        target.SetFromAnsi(path.GetAnsi());
    else
        target.SetFromUtf16(path.GetUtf16());
    HANDLE h = OpenForRead(target, log);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD high = 0;
    DWORD size = GetFileSize(h, &high);
    // 0xFFFFFFFF is also a legal low size word, so only a set last error marks failure.
    if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
    {
        LogSystemError(log, GetLastError());
        Close(h);
        return false;
    }
    // A file of 4 GB or more, or one whose size plus the four guard bytes does not fit, is refused
    // rather than read into a wrapped allocation; the log has no text of its own for it.
    if (high != 0 || size > 0xFFFFFFFFUL - 4)
    {
        Close(h);
        return false;
    }
    if (size == 0)
    {
        Close(h);
        return true;
    }
    // Four zeroed bytes follow the data; a 10-byte file gets a 14-byte block while out reports
    // size 10.
    unsigned char* block = static_cast<unsigned char*>(calloc(size + 4, 1));
    if (!block)
    {
        Close(h);
        return false;
    }
    // out owns the block from here, so later failures return false without freeing it and out
    // keeps size bytes, any unread tail staying zero.
    out.TakeBlock(block, size + 4);
    out.SetSize(size);
    DWORD read = 0;
    bool ok = true;
    if (!ReadFile(h, block, size, &read, nullptr))
    {
        LogSystemError(log, GetLastError());
        // The file name and current directory are added only for names that convert exactly to
        // ANSI.
        if (ansi && log)
        {
            log->LogData("filename", path.GetAnsi());
            XString dir;
            GetCurrentDir(dir);
            log->LogData("current_dir", dir.GetAnsi());
        }
        ok = false;
    }
    // A short read is a failure even when ReadFile itself reported success.
    if (read < size)
    {
        LogErr(log, "Failed to read the entire file");
        ok = false;
    }
    Close(h);
    return ok;
}

// Wide call first except on 9x; a result of 0 or of 260 and up means failure or a too-small buffer
// and drops to the ANSI call, where the same cases yield an empty string.
void GetCurrentDir(XString& out)
{
    WindowsVersion version;
    if (!version.IsWin9x())
    {
        wchar_t wide[261];
        DWORD n = GetCurrentDirectoryW(260, wide);
        if (n && n < 260)
        {
            out.SetFromUtf16(wide);
            return;
        }
    }
    char ansi[261];
    DWORD n = GetCurrentDirectoryA(260, ansi);
    ansi[n < 260 ? n : 0] = 0;
    out.SetFromAnsi(ansi);
}
} // namespace FileAccess
