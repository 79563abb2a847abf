// The workspace singleton, its registry paths, the managers it owns and the global clean-up order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ORXContextMenuManager.h"
#include "ORXKeyboardManager.h"
#include "ORXMouseManager.h"
#include "ORXTearOffManager.h"
#include "ORXUserToolsManager.h"
#include "ORXWorkspace.h"
#include "TestSupport.h"
#include "VirtualSlots.h"

namespace
{
std::string g_trace;
void StepA()
{
    g_trace += "A";
}
void StepB()
{
    g_trace += "B";
}
void StepC()
{
    g_trace += "C";
}
int g_nReleased = 0;
void ReleaseKeyboard()
{
    g_nReleased++;
}
} // namespace

// GetInstance is expected to point at the newest workspace and to become NULL as soon as any
// workspace is destroyed, even an older one. So it never points at a destroyed object, but it can
// be NULL while another workspace still lives.
TEST(Workspace, SingletonFollowsTheLastConstructedAndClearsOnDestruction)
{
    // The singleton must start empty, so no earlier test may leave a workspace alive.
    EXPECT_EQ(NULL, CORXWorkspace::GetInstance());
    CORXWorkspace* pFirst = new CORXWorkspace;
    EXPECT_EQ(pFirst, CORXWorkspace::GetInstance());
    CORXWorkspace* pSecond = new CORXWorkspace(TRUE);
    EXPECT_EQ(pSecond, CORXWorkspace::GetInstance());
    delete pFirst;
    EXPECT_EQ(NULL, CORXWorkspace::GetInstance());
    delete pSecond;
    EXPECT_EQ(NULL, CORXWorkspace::GetInstance());
}

TEST(Workspace, RegistryBaseAndSectionPaths)
{
    App().ResetProfile();
    // The application's registry key is this process's own below the maker's.
    CString strBase;
    strBase.Format(_T("SOFTWARE\\Quendra Labs\\%lu\\UicoreTests\\Velmora\\"), ::GetCurrentProcessId());
    CORXWorkspace ws;
    // The base defaults to the class name until SetRegistryBase replaces it. SetRegistryBase
    // returns the new base, which every section path below then ends with.
    EXPECT_STREQ(_T("ORXWorkspace"), ws.GetRegistryBase());
    EXPECT_STREQ(_T("Velmora"), ws.SetRegistryBase(_T("Velmora")));
    // Empty and NULL sections both give the workspace's key alone; a named section gets its name
    // and a trailing backslash appended.
    struct Case
    {
        LPCTSTR pszSection;
        LPCTSTR pszExpected;
    } cases[] = {
        {_T(""), _T("")},
        {NULL, _T("")},
        {_T("ORXToolBars"), _T("ORXToolBars\\")},
    };
    for (const Case& c : cases)
        EXPECT_STREQ((LPCTSTR)(strBase + c.pszExpected), (LPCTSTR)ws.GetRegistrySectionPath(c.pszSection));

    // A saver's path: the one it is given, else its own section beside the workspace's key.
    CString strProgram;
    strProgram.Format(_T("SOFTWARE\\Quendra Labs\\%lu\\UicoreTests\\"), ::GetCurrentProcessId());
    // Taken with no section, that is the workspace's own key, to show that a path handed to
    // BuildRegistryPath is used exactly as given.
    const CString strWorkspace = ws.GetRegistrySectionPath();
    // A NULL or empty path falls back to the program's key plus the section. Any non-empty path
    // wins whatever the section is.
    struct SaverCase
    {
        LPCTSTR pszSection;
        LPCTSTR pszPath;
        CString strExpected;
    } savers[] = {
        {_T("ORXMouseManager"), NULL, strProgram + _T("ORXMouseManager\\")},
        {_T("ORXToolBars"), _T(""), strProgram + _T("ORXToolBars\\")},
        {_T("ORXToolBars"), _T("SOFTWARE\\Elsewhere\\"), _T("SOFTWARE\\Elsewhere\\")},
        {_T("ORXKeyboardManager"), strWorkspace, strBase},
    };
    for (const SaverCase& c : savers)
        EXPECT_STREQ((LPCTSTR)c.strExpected,
                     (LPCTSTR)CORXWorkspace::BuildRegistryPath(c.pszSection, c.pszPath));
}

TEST(Workspace, DeletesOnlyTheManagersItCreated)
{
    // The hook takes the place of the keyboard manager's deletion, so the counter shows whether
    // the workspace's destructor tried to release it.
    CORXWorkspace::SetManagerRelease(CORXWorkspace::mgrKeyboard, ReleaseKeyboard);
    g_nReleased = 0;
    {
        // A workspace that created no manager releases none.
        CORXWorkspace ws;
    }
    EXPECT_EQ(0, g_nReleased);
    {
        CORXWorkspace ws;
        // Setting the created flag alone is enough to make the destructor release the keyboard
        // manager.
        ws.m_bManagerCreated[CORXWorkspace::mgrKeyboard] = TRUE;
    }
    EXPECT_EQ(1, g_nReleased);
    // Clearing the hook puts the real deletion back for the checks below.
    CORXWorkspace::SetManagerRelease(CORXWorkspace::mgrKeyboard, NULL);

    // A manager its creator made itself and handed over by the flag alone goes too.
    new CORXKeyboardManager;
    // No pointer is kept to these managers. The workspace whose flags claim them must delete them,
    // after which each accessor returns NULL.
    new CORXMouseManager;
    new CORXUserToolsManager(100, 200, 210);
    {
        CORXWorkspace ws;
        ws.m_bManagerCreated[CORXWorkspace::mgrKeyboard] = TRUE;
        ws.m_bManagerCreated[CORXWorkspace::mgrMouse] = TRUE;
        ws.m_bManagerCreated[CORXWorkspace::mgrUserTools] = TRUE;
    }
    EXPECT_EQ((CORXKeyboardManager*)NULL, ORXKeyboardManager());
    EXPECT_EQ((CORXMouseManager*)NULL, ORXMouseManager());
    EXPECT_EQ((CORXUserToolsManager*)NULL, ORXUserToolsManager());

    // The context-menu and tear-off managers go too when the workspace made them, and only then.
    CORXContextMenuManager* pContextMenus = new CORXContextMenuManager;
    CORXTearOffManager* pTearOffs = new CORXTearOffManager;
    // After this call the accessor returns the tear-off manager. The context-menu manager is found
    // through its accessor without such a call.
    ORXSetTearOffManager(pTearOffs);
    {
        CORXWorkspace ws;
        // Id 12345 names no menu, so ShowPopupMenu returns FALSE. This workspace created neither
        // manager, so both survive its destruction.
        EXPECT_FALSE(ws.ShowPopupMenu(12345, CPoint(10, 10), NULL)); // no such menu
    }
    EXPECT_EQ(pContextMenus, ORXContextMenuManager());
    EXPECT_EQ(pTearOffs, ORXTearOffManager());
    {
        CORXWorkspace ws;
        ws.m_bManagerCreated[CORXWorkspace::mgrContextMenu] = TRUE;
        ws.m_bManagerCreated[CORXWorkspace::mgrTearOff] = TRUE;
    }
    EXPECT_EQ((CORXContextMenuManager*)NULL, ORXContextMenuManager());
    EXPECT_EQ((CORXTearOffManager*)NULL, ORXTearOffManager());
    // With both managers gone, this workspace has no context-menu manager to show a menu through.
    CORXWorkspace ws;
    EXPECT_FALSE(ws.ShowPopupMenu(12345, CPoint(10, 10), NULL)); // no context-menu manager
}

TEST(Workspace, CleanUpRunsRegisteredStepsOnceInRankOrder)
{
    g_trace.clear();
    ORXCleanUpGlobals(); // nothing registered: completes without doing anything
    EXPECT_EQ("", g_trace);

    ORXRegisterCleanUp(ORXCLEANUP_VISUALMANAGER, StepC);
    ORXRegisterCleanUp(ORXCLEANUP_GLOBALDATA, StepA);
    ORXRegisterCleanUp(ORXCLEANUP_COMMANDMANAGER, StepB);
    ORXRegisterCleanUp(ORXCLEANUP_GLOBALDATA, StepA); // a second registration is ignored
    // The steps run in rank order, not registration order: GLOBALDATA, COMMANDMANAGER, then
    // VISUALMANAGER give A, B, C. The repeated StepA registration adds no second A.
    ORXCleanUpGlobals();
    EXPECT_EQ("ABC", g_trace);
    // A second clean-up runs nothing, so the first call consumed every registration.
    ORXCleanUpGlobals();
    EXPECT_EQ("ABC", g_trace);
}

namespace
{
// The workspace's protected overridables, named from outside.
struct CWorkspaceSlots : CORXWorkspace
{
    using CORXWorkspace::LoadCustomState;
    using CORXWorkspace::OnHook;
    using CORXWorkspace::PreLoadState;
    using CORXWorkspace::PreSaveState;
    using CORXWorkspace::SaveCustomState;
};
} // namespace

// Pins the workspace's virtual table layout: its own virtuals must take consecutive slots right
// after the base's, in declaration order. Reordering or inserting a virtual shifts the slots and
// breaks this expectation.
TEST(Workspace, TheVirtualMembersFollowTheDestructorInTheWorkspacesOrder)
{
    // A generic lambda lets one helper take member pointers of differing signatures.
    auto slot = [](auto pmf) { return VirtualSlot<CORXWorkspace>(pmf); };
    // The destructor holds the base's place(s); the workspace's own members come next.
    int n = FirstAddedSlot<CORXWorkspaceBase>();
    std::vector<int> slots = {slot(&CWorkspaceSlots::OnHook),
                              slot(&CORXWorkspace::LoadState),
                              slot(&CORXWorkspace::CleanState),
                              slot(&CORXWorkspace::SaveState),
                              slot(&CORXWorkspace::OnViewDoubleClick),
                              slot(&CORXWorkspace::ShowPopupMenu),
                              slot(&CORXWorkspace::OnContextHelp),
                              slot(&CORXWorkspace::SaveFrameState),
                              slot(&CWorkspaceSlots::PreLoadState),
                              slot(&CWorkspaceSlots::LoadCustomState),
                              slot(&CWorkspaceSlots::PreSaveState),
                              slot(&CWorkspaceSlots::SaveCustomState),
                              slot(&CORXWorkspace::LoadWindowPlacement),
                              slot(&CORXWorkspace::StoreWindowPlacement)};
    // Building n, n+1, n+2 and so on lets one comparison check both the order and the absence of
    // gaps.
    std::vector<int> expected;
    for (int i = 0; i < (int)slots.size(); i++)
        expected.push_back(n + i);
    EXPECT_EQ(expected, slots);
}
