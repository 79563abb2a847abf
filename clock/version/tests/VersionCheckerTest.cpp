// Reading the version-information file, the version order and the result texts of a check.
#include <gtest/gtest.h>

#include <winsock.h>

#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "VersionChecker.h"

namespace
{
// The product name every reading expects; the rows below put it, or another name, into the
// <product> node.
const char kProduct[] = "Velmora Clock";
// The program's own version that the newer flags are measured against. A release of exactly this
// text counts as not newer, 2.34.013 and 2.35.001 as newer, and 2.30.000 as older.
const char kOwn[] = "2.34.012";

// Builds a version file with the given root element and product, followed by the ready-made
// release and beta fragments. An empty fragment leaves that part out, which is how the rows with
// missing information are made.
std::string VersionFile(const char* pszRoot, const char* pszProduct, const char* pszRelease,
                        const char* pszBeta)
{
    std::string s = "<?xml version=\"1.0\"?>\n<";
    s += pszRoot;
    s += "><info><product>";
    s += pszProduct;
    s += "</product>";
    s += pszRelease;
    s += pszBeta;
    s += "</info></";
    s += pszRoot;
    s += ">\n";
    return s;
}

// Writes the text to a test folder and reads it back through ReadVersionFile, as Check does with a
// downloaded file.
BOOL ReadText(const std::string& xml, CVersionChecker& checker)
{
    CTestFolder folder;
    folder.Write(_T("info.xml"), xml);
    // Set before reading, because ReadVersionFile decides the newer flags against m_strOwnVersion
    // while it reads.
    checker.m_strOwnVersion = kOwn;
    return checker.ReadVersionFile(folder.File(_T("info.xml")), kProduct);
}
} // namespace

TEST(VersionCheckerTest, ReadsTheVersionFile)
{
    // A release equal to kOwn and a newer beta; the <d> text is what ends up in m_strRelease2.
    const std::string same = "<rel><v>2.34.012</v><d>June</d></rel>";
    const std::string beta = "<beta><v>2.35.001</v><d>beta 1</d></beta>";
    const std::string older = "<beta><v>2.30.000</v></beta>";
    const std::string newer = "<rel><v>2.34.013</v><d>July</d></rel>";
    // Has no <d> element, and the third row expects m_strRelease2 to repeat the version text in
    // that case.
    const std::string text4 = "<rel><v>2.4</v></rel>";
    // The root element the reader accepts; any other root stops the reading with the root error,
    // as the fourth row shows.
    const std::string rootName = "Quendra_Version_Info";
    // One reading per row: the file, the expected return and message, and the release fields and
    // newer flags it should leave.
    struct Row
    {
        std::string xml;
        BOOL bOk;
        const char* pszError;
        const char* pszRelease;
        const char* pszRelease2;
        BOOL bNewerRelease;
        BOOL bNewerBeta;
    } rows[] = {
        {VersionFile(rootName.c_str(), kProduct, same.c_str(), beta.c_str()), TRUE, "", "2.34.012", "June",
         FALSE, TRUE},
        {VersionFile(rootName.c_str(), kProduct, newer.c_str(), older.c_str()), TRUE, "", "2.34.013", "July",
         TRUE, FALSE},
        // Text order, not number order: "2.4" sorts after "2.34.012".
        {VersionFile(rootName.c_str(), kProduct, text4.c_str(), older.c_str()), TRUE, "", "2.4", "2.4", TRUE,
         FALSE},
        {VersionFile("Other_Root", kProduct, same.c_str(), beta.c_str()), FALSE,
         "XML Document root is incorrect", "", "", FALSE, FALSE},
        {VersionFile(rootName.c_str(), "Torvane %s%n", same.c_str(), beta.c_str()), FALSE,
         "Product Name refers to different application - Torvane %s%n", "", "", FALSE, FALSE},
        {VersionFile(rootName.c_str(), kProduct, "", ""), FALSE, "Unable to find release version information",
         "", "", FALSE, FALSE},
        {VersionFile(rootName.c_str(), kProduct, same.c_str(), ""), FALSE,
         "Unable to find beta version information", "2.34.012", "June", FALSE, FALSE},
        {"<Quendra_Version_Info/>", FALSE, "Xml Document structure is invalid", "", "", FALSE, FALSE},
        {"<Quendra_Version_Info><info/></Quendra_Version_Info>", FALSE, "Cannot find Product Name node", "",
         "", FALSE, FALSE},
    };
    // A fresh checker per row, so fields set by one reading cannot carry into the next. The
    // failing rows show that a reading which stops early leaves the fields it had not reached
    // empty and both flags FALSE. A reading that fails at the beta keeps the release it had
    // already read.
    for (const Row& r : rows)
    {
        CVersionChecker checker;
        // Each expectation prints the file text on failure, since the rows have no names of their
        // own.
        EXPECT_EQ(r.bOk, ReadText(r.xml, checker)) << r.xml;
        // The foreign-product row expects that name, % signs included, copied into the message
        // unchanged.
        EXPECT_STREQ(r.pszError, (LPCSTR)checker.m_strError) << r.xml;
        EXPECT_STREQ(r.pszRelease, (LPCSTR)checker.m_strRelease) << r.xml;
        EXPECT_STREQ(r.pszRelease2, (LPCSTR)checker.m_strRelease2) << r.xml;
        EXPECT_EQ(r.bNewerRelease, checker.m_bNewerRelease) << r.xml;
        EXPECT_EQ(r.bNewerBeta, checker.m_bNewerBeta) << r.xml;
    }
}

// A path that does not exist fails at loading, before the root or the product is looked at.
TEST(VersionCheckerTest, AMissingFileIsNotLoaded)
{
    CVersionChecker checker;
    CTestFolder folder;
    // m_strOwnVersion is left unset here, because the reading never gets as far as comparing.
    EXPECT_FALSE(checker.ReadVersionFile(folder.File(_T("none.xml")), kProduct));
    EXPECT_STREQ("Cannot load VersionInfo XML document", (LPCSTR)checker.m_strError);
}

// Tests ComposeVersionReport alone, fed a checker whose versions and flags are set by hand instead
// of read.
TEST(VersionCheckerTest, ComposesTheThreeResults)
{
    const CString strNone =
        _T("No newer versions of Velmora were found.\n\nYou have the current version of Velmora Clock");
    // Each reported line is one of these texts, a space, the version and a newline, with the
    // release line before the beta line, as the expected texts spell out.
    const CString strRel = _T("A new release version of Velmora is available: Version");
    const CString strBeta = _T("A new beta version of Velmora is available: Version");
    struct Row
    {
        BOOL bNewerRelease, bNewerBeta, bWithBeta;
        const char* pszText;
        BOOL bFound;
    } rows[] = {
        {FALSE, FALSE, TRUE,
         "No newer versions of Velmora were found.\n\nYou have the current version of Velmora Clock", FALSE},
        {TRUE, FALSE, TRUE, "A new release version of Velmora is available: Version 2.34.013\n", TRUE},
        {TRUE, TRUE, TRUE,
         "A new release version of Velmora is available: Version 2.34.013\n"
         "A new beta version of Velmora is available: Version 2.35.001\n",
         TRUE},
        // Betas are not reported when the user does not want them.
        {FALSE, TRUE, FALSE,
         "No newer versions of Velmora were found.\n\nYou have the current version of Velmora Clock", FALSE},
        {FALSE, TRUE, TRUE, "A new beta version of Velmora is available: Version 2.35.001\n", TRUE},
    };
    for (const Row& r : rows)
    {
        CVersionChecker checker;
        // The versions are the same in every row; only the flags and the beta choice vary, so the
        // text depends on them alone.
        checker.m_strRelease = _T("2.34.013");
        checker.m_strBeta = _T("2.35.001");
        checker.m_bNewerRelease = r.bNewerRelease;
        checker.m_bNewerBeta = r.bNewerBeta;
        // Starts neither TRUE nor FALSE, so each row proves that bFound is written, also when
        // nothing newer is reported.
        BOOL bFound = -1;
        CString s = ComposeVersionReport(checker, r.bWithBeta, strNone, strRel, strBeta, bFound);
        EXPECT_STREQ(r.pszText, (LPCSTR)s);
        EXPECT_EQ(r.bFound, bFound);
    }
}

// The last check sits at noon. With a seven-day interval, one minute short of seven days is not
// due and exactly seven days is, so the rule is "at least", not "more than". An interval of 0 is
// never due, even with no earlier check. An interval of 1 with the zero date as the last check is
// due at once.
TEST(VersionCheckerTest, AutomaticCheckInterval)
{
    COleDateTime dtLast(2026, 3, 1, 12, 0, 0);
    EXPECT_FALSE(IsAutoVersionCheckDue(0, COleDateTime(0.0), COleDateTime(2026, 3, 20, 0, 0, 0)));
    EXPECT_FALSE(IsAutoVersionCheckDue(7, dtLast, COleDateTime(2026, 3, 8, 11, 59, 0)));
    EXPECT_TRUE(IsAutoVersionCheckDue(7, dtLast, COleDateTime(2026, 3, 8, 12, 0, 0)));
    EXPECT_TRUE(IsAutoVersionCheckDue(1, COleDateTime(0.0), dtLast));
}

// Nothing listens on this port: the check fails without leaving a temporary file behind.
TEST(VersionCheckerTest, FailedDownloadLeavesNoFile)
{
    // The usable checker is a precondition, so that the failure below comes from the connection
    // and not from a missing library.
    CVersionChecker checker;
    ASSERT_TRUE(checker.IsUsable());
    CTestFolder folder;
    ::SetEnvironmentVariableA("VELMORA_ROUTE", NULL);
    // Port 9 on loopback, where nothing listens, so the connection is refused. The folder is
    // passed with its trailing backslash, the same form the dialog gets from the system's
    // temporary path.
    EXPECT_FALSE(checker.Check(_T("http://127.0.0.1:9"), kProduct, folder.Path() + _T("\\"),
                               _T("velmorainfo.xml"), kOwn));
    EXPECT_STREQ("Cannot connect to file version URL", (LPCSTR)checker.m_strError);
    EXPECT_TRUE(folder.Files().empty());
}

namespace
{
// An HTTP server on loopback that answers each path with a fixed reply, counting the requests. A
// reply that starts with "SLOW" sends the rest but its last byte, then waits for Release. After
// SwitchAfter(n, reply), every request from the n-th on gets that reply.
class CLoopbackHttp
{
public:
    // Binds to loopback with port 0 in the zeroed address, so the system picks a free port, and
    // getsockname reads back which one. The accept thread starts only after listen, so its first
    // accept already has a listening socket.
    explicit CLoopbackHttp(const std::vector<std::pair<std::string, std::string>>& replies)
        : m_replies(replies), m_nRequests(0), m_nSwitchAfter(0),
          m_hRelease(::CreateEventA(NULL, TRUE, FALSE, NULL))
    {
        WSADATA data;
        ::WSAStartup(MAKEWORD(1, 1), &data);
        m_hSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr;
        memset(&addr, 0, sizeof(addr));
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = ::inet_addr("127.0.0.1");
        ::bind(m_hSocket, (sockaddr*)&addr, sizeof(addr));
        int nLength = sizeof(addr);
        ::getsockname(m_hSocket, (sockaddr*)&addr, &nLength);
        m_nPort = ::ntohs(addr.sin_port);
        ::listen(m_hSocket, 8);
        m_hThread = ::CreateThread(NULL, 0, Run, this, 0, NULL);
    }
    // Releases a SLOW reply first so the thread is not stuck in its wait. Closing the listening
    // socket then makes accept fail and Run return, and the thread gets at most five seconds to
    // end.
    ~CLoopbackHttp()
    {
        Release();
        ::closesocket(m_hSocket);
        ::WaitForSingleObject(m_hThread, 5000);
        ::CloseHandle(m_hThread);
        ::CloseHandle(m_hRelease);
        ::WSACleanup();
    }
    // Joins the port and the given base path. The check adds the file name itself, which is why
    // the reply tables are keyed by paths such as /hop/velmorainfo.xml.
    CString Base(const char* pszPath) const
    {
        CString s;
        s.Format(_T("http://127.0.0.1:%u%s"), m_nPort, pszPath);
        return s;
    }
    long Requests() const { return m_nRequests; }
    void Release() { ::SetEvent(m_hRelease); }
    // Before any request that it changes.
    void SwitchAfter(long nRequests, const std::string& reply)
    {
        // Written without locking while the server thread reads them, so they must be in place
        // before the requests they affect arrive.
        m_switched = reply;
        m_nSwitchAfter = nRequests;
    }

private:
    // Serves one connection at a time on the server thread, until the listening socket is closed.
    static DWORD WINAPI Run(LPVOID pParam)
    {
        CLoopbackHttp* p = (CLoopbackHttp*)pParam;
        for (;;)
        {
            SOCKET s = ::accept(p->m_hSocket, NULL, NULL);
            if (s == INVALID_SOCKET)
                return 0;
            std::string request;
            char buf[1024];
            // Reads only up to the blank line that ends the headers. A closed or failed connection
            // ends the read early, and the request is answered anyway.
            while (request.find("\r\n\r\n") == std::string::npos)
            {
                int n = ::recv(s, buf, sizeof(buf), 0);
                if (n <= 0)
                    break;
                request.append(buf, n);
            }
            // Counted before the path is known, so every connection counts, including each
            // redirection the checker follows; the tests compare the counts before and after a
            // check.
            long nRequest = ::InterlockedIncrement(&p->m_nRequests);
            // The path is the second word of the request line: for "GET /ok/velmorainfo.xml
            // HTTP/1.1" it runs from after the first space up to the next one.
            size_t nStart = request.find(' ') + 1;
            std::string path = request.substr(nStart, request.find(' ', nStart) - nStart);
            // Unknown paths get an empty 404, which the /missing row relies on.
            std::string reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            // With two entries for one path the later one wins, since the loop does not stop at a
            // match.
            for (const auto& r : p->m_replies)
                if (path == r.first)
                    reply = r.second;
            // Overrides the table from the n-th request on; an n of 0 leaves the switch off.
            if (p->m_nSwitchAfter > 0 && nRequest >= p->m_nSwitchAfter)
                reply = p->m_switched;
            // Strips the marker and holds back the final byte, so the client has the headers and
            // all but the end of the body and must wait for more. The wait ends with Release or
            // after twenty seconds.
            if (reply.compare(0, 4, "SLOW") == 0)
            {
                reply = reply.substr(4);
                ::send(s, reply.data(), (int)reply.size() - 1, 0);
                ::WaitForSingleObject(p->m_hRelease, 20000);
                ::send(s, reply.data() + reply.size() - 1, 1, 0);
            }
            else
                ::send(s, reply.data(), (int)reply.size(), 0);
            ::shutdown(s, 1);
            ::closesocket(s);
        }
    }

    std::vector<std::pair<std::string, std::string>> m_replies;
    // Incremented on the server thread and read by the test thread.
    volatile long m_nRequests;
    long m_nSwitchAfter;
    std::string m_switched;
    HANDLE m_hRelease;
    SOCKET m_hSocket;
    UINT m_nPort;
    HANDLE m_hThread;
};

// Builds a whole response whose Content-Length matches the body, so an empty body gives a length
// of 0. Each extra header passed in must end with CRLF.
std::string Reply(const char* pszStatus, const std::string& headers, const std::string& body)
{
    char szLength[32];
    wsprintfA(szLength, "%u", (unsigned)body.size());
    return std::string("HTTP/1.1 ") + pszStatus + "\r\n" + headers + "Content-Length: " + szLength +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Release 2.34.013 is newer than kOwn and beta 2.30.000 is older, so a successful reading of this
// file sets m_bNewerRelease only. The rows below use that flag as a second sign of success.
const char kGoodFile[] =
    "<?xml version=\"1.0\"?><Quendra_Version_Info><info><product>Velmora Clock</product>"
    "<rel><v>2.34.013</v></rel><beta><v>2.30.000</v></beta></info></Quendra_Version_Info>";
} // namespace

// Whatever the server answers is read as the version file: an error page ends in the reading's own
// message, and a version file is taken whatever the status. Redirections are followed, a loop
// only a few times.
TEST(VersionCheckerTest, RedirectsAreFollowedAFewTimesAndEveryAnswerIsRead)
{
    const std::string loop = Reply("302 Found", "Location: /loop/velmorainfo.xml\r\n", "");
    CLoopbackHttp server({
        {"/loop/velmorainfo.xml", loop},
        {"/hop/velmorainfo.xml", Reply("301 Moved Permanently", "Location: /hop2/velmorainfo.xml\r\n", "")},
        {"/hop2/velmorainfo.xml", Reply("307 Temporary Redirect", "Location: ../ok/velmorainfo.xml\r\n", "")},
        {"/ok/velmorainfo.xml", Reply("200 OK", "", kGoodFile)},
        {"/broken/velmorainfo.xml", Reply("500 Internal Server Error", "", "<html>oops</html>")},
        {"/gone/velmorainfo.xml",
         Reply("404 Not Found", "",
               "<html><head><title>404 Not Found</title></head><body>Not Found</body></html>")},
        {"/odd/velmorainfo.xml", Reply("404 Not Found", "", kGoodFile)},
        {"/nowhere/velmorainfo.xml", Reply("302 Found", "", "<html>moved</html>")},
    });
    ::SetEnvironmentVariableA("VELMORA_ROUTE", NULL);
    // Requests counted per check. /hop takes three: the 301, then the 307 whose relative Location
    // ../ok is resolved against /hop2/velmorainfo.xml to /ok/velmorainfo.xml, then the file. /loop
    // takes six, the first request plus five redirections (MAX_REDIRECTS), before the check gives
    // up with the connect error. A 302 with no Location is not followed, and its body is read as
    // the file.
    struct Row
    {
        const char* pszBase;
        BOOL bOk;
        const char* pszError;
        long nRequests;
    } rows[] = {
        {"/hop", TRUE, "", 3},
        {"/loop", FALSE, "Cannot connect to file version URL", 6},
        {"/missing", FALSE, "Cannot load VersionInfo XML document", 1}, // an empty 404
        {"/gone", FALSE, "XML Document root is incorrect", 1},
        {"/broken", FALSE, "XML Document root is incorrect", 1},
        {"/odd", TRUE, "", 1},
        {"/nowhere", FALSE, "XML Document root is incorrect", 1},
    };
    for (const Row& r : rows)
    {
        CVersionChecker checker;
        CTestFolder folder;
        // The server is shared by all rows, so requests are counted as a difference.
        long nBefore = server.Requests();
        EXPECT_EQ(r.bOk, checker.Check(server.Base(r.pszBase), kProduct, folder.Path() + _T("\\"),
                                       _T("velmorainfo.xml"), kOwn))
            << r.pszBase;
        EXPECT_STREQ(r.pszError, (LPCSTR)checker.m_strError) << r.pszBase;
        EXPECT_EQ(r.nRequests, server.Requests() - nBefore) << r.pszBase;
        // No temporary file may remain, whether the check succeeded or failed.
        EXPECT_TRUE(folder.Files().empty()) << r.pszBase;
        EXPECT_EQ(r.bOk, checker.m_bNewerRelease) << r.pszBase;
    }
}

// Why the checker counts redirections itself: WinInet, asked with the flags of the check alone,
// follows a loop for as long as the server keeps it going (here until the server gives up on it).
TEST(VersionCheckerTest, TheSystemFollowsARedirectionLoopWithoutLimit)
{
    CLoopbackHttp server(
        {{"/loop/velmorainfo.xml", Reply("302 Found", "Location: /loop/velmorainfo.xml\r\n", "")}});
    // From the 200th request on, the answer is the file, which gives the loop an end the test can
    // wait for.
    server.SwitchAfter(200, Reply("200 OK", "", kGoodFile));
    HINTERNET hSession = ::InternetOpenA(kProduct, INTERNET_OPEN_TYPE_PRECONFIG, NULL, NULL, 0);
    ASSERT_TRUE(hSession != NULL);
    // These flags leave automatic redirection on, so WinInet follows the loop itself: 199
    // redirections, then the 200th request is answered with the file, as the count below confirms.
    HINTERNET hUrl = ::InternetOpenUrlA(hSession, server.Base("/loop/velmorainfo.xml"), NULL, 0,
                                        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    EXPECT_TRUE(hUrl != NULL);
    EXPECT_EQ(200, server.Requests());
    if (hUrl != NULL)
    {
        char buf[1024];
        DWORD dwRead = 0;
        // The body that reaches the caller is the file sent at the end of the loop.
        EXPECT_TRUE(::InternetReadFile(hUrl, buf, sizeof(buf), &dwRead));
        EXPECT_EQ(std::string(kGoodFile), std::string(buf, dwRead));
        ::InternetCloseHandle(hUrl);
    }
    ::InternetCloseHandle(hSession);
}

namespace
{
// Runs a check on a thread of its own, so the test thread can abort it midway.
struct CCheckJob
{
    CVersionChecker checker;
    CString strBase, strFolder;
    // Starts TRUE, so a FALSE afterwards can only come from Check.
    BOOL bResult = TRUE;
    static DWORD WINAPI Run(LPVOID p)
    {
        CCheckJob* pJob = (CCheckJob*)p;
        pJob->bResult =
            pJob->checker.Check(pJob->strBase, kProduct, pJob->strFolder, _T("velmorainfo.xml"), kOwn);
        return 0;
    }
};
} // namespace

TEST(VersionCheckerTest, AStoppedDownloadLeavesNoFile)
{
    // The program ends while the download waits for its last byte: the file is deleted while the
    // download still holds it open (it goes with the last handle, or with the process), and the
    // download stops at its next block.
    CLoopbackHttp server({{"/slow/velmorainfo.xml", "SLOW" + Reply("200 OK", "", kGoodFile)}});
    CTestFolder folder;
    CCheckJob job;
    job.strBase = server.Base("/slow");
    job.strFolder = folder.Path() + _T("\\");
    HANDLE hThread = ::CreateThread(NULL, 0, CCheckJob::Run, &job, 0, NULL);
    ASSERT_NE((HANDLE)NULL, hThread);
    // Polls up to a thousand times at ten milliseconds, about ten seconds, until the download has
    // made its temporary file while the server holds back the last byte.
    for (int i = 0; i < 1000 && folder.Files().empty(); i++)
        ::Sleep(10);
    ASSERT_FALSE(folder.Files().empty()) << "the download made its file";
    // Abort comes while the download waits. The release then lets the last byte through, so the
    // download reaches its next block and stops there.
    job.checker.Abort();
    server.Release();
    // Twenty seconds, the same as the server's own wait for Release.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 20000));
    ::CloseHandle(hThread);
    EXPECT_FALSE(job.bResult);
    EXPECT_STREQ("The version check was stopped.", (LPCSTR)job.checker.m_strError);
    EXPECT_TRUE(folder.Files().empty());
}
