// The single-instance rule: publishing a window, finding and activating it, and a copy that has
// not published yet, which a later copy waits for.
#include <gtest/gtest.h>

#include "InstanceChecker.h"

namespace
{
// Publishes a given window rather than the application's main window.
class CTestChecker : public CInstanceChecker
{
public:
    CTestChecker(LPCTSTR lpszName, HWND hWnd, DWORD dwWait = 20000)
        : CInstanceChecker(lpszName), m_hPublish(hWnd)
    {
        m_dwStartingWait = dwWait;
    }
    HWND GetWindowToPublish() const override { return m_hPublish; }
    HWND m_hPublish;
};

// What the first copy does a moment after the second began to look: publish its window, or end.
struct LATER
{
    CTestChecker* pFirst;
    BOOL bPublish;
};

DWORD WINAPI DoLater(LPVOID pv)
{
    LATER* pLater = (LATER*)pv;
    ::Sleep(300);
    if (pLater->bPublish)
        pLater->pFirst->PublishWindow();
    else
        delete pLater->pFirst;
    return 0;
}

CString UniqueName(LPCTSTR pszTest)
{
    CString str;
    str.Format(_T("VelmoraTest_%s_%lu"), pszTest, ::GetCurrentProcessId());
    return str;
}

HWND MakeWindow()
{
    return ::CreateWindowExA(0, "STATIC", "first copy", WS_POPUP, 10, 10, 50, 20, NULL, NULL,
                             ::GetModuleHandleA(NULL), NULL);
}
} // namespace

TEST(InstanceChecker, MappingNameCarriesTheInstanceName)
{
    CInstanceChecker checker(_T("Quendra_Velmora Clock"));
    EXPECT_EQ(CString(_T("CInstanceChecker_MMF_Quendra_Velmora Clock")), checker.GetMappingName());
}

TEST(InstanceChecker, SecondCopyFindsAndActivatesThePublishedWindow)
{
    CString strName = UniqueName(_T("publish"));
    HWND hWnd = MakeWindow();
    ASSERT_TRUE(hWnd != NULL);
    ::ShowWindow(hWnd, SW_MINIMIZE);
    {
        CTestChecker first(strName, hWnd);
        EXPECT_FALSE(first.IsOtherInstanceRunning());
        ASSERT_TRUE(first.PublishWindow());

        CTestChecker second(strName, NULL);
        EXPECT_TRUE(second.IsOtherInstanceRunning());
        EXPECT_EQ(hWnd, second.ActivateOtherInstance());
        EXPECT_FALSE(::IsIconic(hWnd));
    }
    // Once the first copy's checker is gone, a new copy starts normally.
    CTestChecker later(strName, NULL);
    EXPECT_FALSE(later.IsOtherInstanceRunning());
    EXPECT_EQ((HWND)NULL, later.ActivateOtherInstance());
    ::DestroyWindow(hWnd);
}

TEST(InstanceChecker, ACopyStartedBeforeTheFirstPublishedWaitsForIt)
{
    // The first copy is still starting: its instance mutex exists, its window is not published.
    HWND hWnd = MakeWindow();
    ASSERT_TRUE(hWnd != NULL);
    for (BOOL bPublish : {TRUE, FALSE})
    {
        CString strName = UniqueName(bPublish ? _T("publishes") : _T("ends"));
        CTestChecker* pFirst = new CTestChecker(strName, hWnd);
        EXPECT_FALSE(pFirst->IsOtherInstanceRunning()) << "the first copy sees no other";
        CTestChecker second(strName, NULL);
        LATER later = {pFirst, bPublish};
        HANDLE hThread = ::CreateThread(NULL, 0, DoLater, &later, 0, NULL);
        ASSERT_TRUE(hThread != NULL);
        // The first copy's window once it shows; a first copy that ended leaves this one to run.
        EXPECT_EQ(bPublish, second.IsOtherInstanceRunning());
        ::WaitForSingleObject(hThread, INFINITE);
        ::CloseHandle(hThread);
        EXPECT_EQ(bPublish ? hWnd : (HWND)NULL, second.ActivateOtherInstance());
        if (bPublish)
            delete pFirst;
        else
        {
            // Now the first copy: a later one waits for it in turn.
            CTestChecker third(strName, NULL, 100);
            EXPECT_TRUE(third.IsOtherInstanceRunning());
        }
    }
    ::DestroyWindow(hWnd);

    // A first copy that never shows its window holds the second only for the wait, which then ends
    // it rather than run beside the first.
    CString strName = UniqueName(_T("stuck"));
    CTestChecker first(strName, NULL);
    CTestChecker second(strName, NULL, 200);
    EXPECT_TRUE(second.IsOtherInstanceRunning());
    EXPECT_EQ((HWND)NULL, second.ActivateOtherInstance());
}

TEST(InstanceChecker, PublishedHandleIsTheWindowOfTheFirstCopy)
{
    CString strName = UniqueName(_T("bytes"));
    HWND hWnd = MakeWindow();
    CTestChecker first(strName, hWnd);
    ASSERT_TRUE(first.PublishWindow());
    HANDLE hMapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, "CInstanceChecker_MMF_" + strName);
    ASSERT_TRUE(hMapping != NULL);
    const DWORD* pData = (const DWORD*)::MapViewOfFile(hMapping, FILE_MAP_READ, 0, 0, 4);
    ASSERT_TRUE(pData != NULL);
    EXPECT_EQ((DWORD)(UINT_PTR)hWnd, *pData);
    ::UnmapViewOfFile(pData);
    ::CloseHandle(hMapping);
    ::DestroyWindow(hWnd);
}
