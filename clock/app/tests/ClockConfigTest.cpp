// The clock configuration dialog: Cancel puts back what the dialog edits in the clock and keeps a
// confirmed reset of the others, OK keeps everything; resets of one clock and of all clocks; the
// enable rules, the element menu's insertion and the preview's timer; long and hostile templates in
// the formatter.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxdlgs.h>
#include <functional>
#include <string>

#include "AppTestMain.h"
#include "Clock.h"
#include "ClockConfigDlg.h"
#include "DisplayTextFormatter.h"
#include "TestSupport.h"
#include "velmora/resource.h"

namespace
{
// The reply every message box gets through the hook; a test sets IDNO to decline a reset of all
// clocks, and SetUp puts IDYES back before each test.
int g_nAnswer = IDYES;
// Counts the message boxes asked since SetUp, so a test can check that resetting one clock asks
// nothing and resetting all clocks asks once.
int g_nQuestions = 0;

// Installed as afxMessageBoxHook in SetUp, so each MFC message box returns g_nAnswer at once
// instead of showing a window that would block the test.
int AFXAPI Answer(LPCTSTR, UINT, UINT)
{
    g_nQuestions++;
    return g_nAnswer;
}

// Every stored field of a clock, as its record writes them.
std::string Stored(CClock& clock)
{
    // Comparing whole stored records catches a change to any field, including fields the test
    // never names.
    const Bytes bytes = StoreToBytes(clock);
    return std::string(bytes.begin(), bytes.end());
}

// The clocks are made on the heap because m_clocks owns them and TearDown deletes each one.
CClock* MakeClock(LPCTSTR pszName, LONG nBias, COLORREF crBack)
{
    CClock* p = new CClock;
    p->m_strDisplayName = pszName;
    p->m_tzi.Bias = nBias;
    p->m_crBackground = crBack;
    return p;
}

// Runs fn once the modal dialog is up, from a thread timer that its message loop dispatches.
std::function<void()> g_whileOpen;
// The dialog the timer waits for; it is cleared after DoModal returns, so a late tick finds NULL
// and does nothing.
CClockConfigDlg* g_pOpen = NULL;

void CALLBACK WhileOpen(HWND, UINT, UINT_PTR nID, DWORD)
{
    // The thread timer can fire before DoModal has created and shown the dialog; such ticks return
    // with the timer still running, so fn runs only once the controls exist.
    if (g_pOpen == NULL || g_pOpen->GetSafeHwnd() == NULL || !g_pOpen->IsWindowVisible())
        return;
    ::KillTimer(NULL, nID);
    // The timer is killed just before this call, so fn runs once even if it pumps messages while a
    // tick is due.
    g_whileOpen();
}

INT_PTR RunDialog(CClockConfigDlg& dlg, std::function<void()> fn)
{
    g_pOpen = &dlg;
    g_whileOpen = fn;
    // A timer with no window is dispatched by whichever message loop runs on this thread, here the
    // modal loop inside DoModal, polling every 20 ms.
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, WhileOpen);
    // DoModal blocks until fn posts IDOK or IDCANCEL and returns that ID.
    INT_PTR nResult = dlg.DoModal();
    ::KillTimer(NULL, nTimer);
    g_pOpen = NULL;
    return nResult;
}

// A BN_CLICKED notification alone does not change an auto button's check, so the check is set by
// hand first, as a real click would set it.
void Click(CWnd& page, int nID)
{
    CWnd* p = page.GetDlgItem(nID);
    // The low four bits of the style hold the button type; a checkbox toggles, and a radio checks
    // itself and unchecks the auto radios whose IDs lie within two of its own, which assumes a
    // group's IDs are adjacent.
    LONG style = p->GetStyle() & 0x0F;
    if (style == BS_AUTOCHECKBOX)
        p->SendMessage(BM_SETCHECK, p->SendMessage(BM_GETCHECK) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    else if (style == BS_AUTORADIOBUTTON)
        for (int id = nID - 2; id <= nID + 2; id++)
            if (page.GetDlgItem(id) != NULL && (page.GetDlgItem(id)->GetStyle() & 0x0F) == BS_AUTORADIOBUTTON)
                page.GetDlgItem(id)->SendMessage(BM_SETCHECK, id == nID ? BST_CHECKED : BST_UNCHECKED);
    // The notification goes to the page as the button's parent would get it, with the control's
    // window as lParam.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)p->GetSafeHwnd());
}

// CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent to the page by hand to run its
// handler.
void SelectAlignment(CClockFormatPage& page, int nIndex)
{
    CWnd* p = page.GetDlgItem(IDC_FMT_ALIGN);
    p->SendMessage(CB_SETCURSEL, nIndex);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FMT_ALIGN, CBN_SELCHANGE), (LPARAM)p->GetSafeHwnd());
}

class ClockConfig : public ::testing::Test
{
protected:
    // Each test starts from a fresh profile, a source clock (Tokyo, bias 540, custom template)
    // that resets copy from, and three clocks: London, Lima and a countdown timer.
    void SetUp() override
    {
        ResetAppTestProfile();
        AfxSetResourceHandle(::GetModuleHandle(NULL));
        // The old hook is kept so TearDown can put it back.
        m_pfnOldHook = afxMessageBoxHook;
        afxMessageBoxHook = Answer;
        g_nQuestions = 0;
        g_nAnswer = IDYES;
        m_source.m_strDisplayName = "(GMT+09:00) Tokyo";
        m_source.m_tzi.Bias = 540;
        m_source.m_strTemplate = "'source' HH";
        m_source.m_nFormatType = FORMATTYPE_CUSTOM;
        m_source.m_crBackground = RGB(1, 2, 3);
        m_source.m_nTextLayout = 0;
        m_clocks.Add(MakeClock("(GMT+00:00) London", 0, RGB(200, 0, 0)));
        m_clocks.Add(MakeClock("(GMT-05:00) Lima", -300, RGB(0, 200, 0)));
        CClock* pTimer = MakeClock("Timer zone", 60, RGB(0, 0, 200));
        pTimer->m_nClockType = CLOCKTYPE_COUNTDOWN;
        pTimer->m_strTimerName = "Eggs";
        m_clocks.Add(pTimer);
    }
    void TearDown() override
    {
        afxMessageBoxHook = m_pfnOldHook;
        for (int i = 0; i < m_clocks.GetSize(); i++)
            delete m_clocks[i];
    }
    // m_clocks holds CObject pointers; the cast relies on SetUp having added only CClock objects.
    CClock& Clock(int i) { return *(CClock*)m_clocks[i]; }
    void Prepare(CClockConfigDlg& dlg, int nClock)
    {
        // Set before Prepare; these tests drive only the format page.
        dlg.m_bNoZonePage = TRUE;
        // The dialog gets the edited clock, the reset source and the list of all clocks, which a
        // reset of all clocks walks.
        dlg.Prepare(&Clock(nClock), &m_source, &m_clocks, NULL, 0, _T("C:\\none\\VelmoraTZ"), FALSE);
    }
    // Opens a format page in a modeless sheet on one clock.
    void Open(CClockFormatPage& page, CPropertySheet& sheet, int nClock, BOOL bDefaultMode = FALSE)
    {
        // The page's pointers must be set and LoadFromClock called before the sheet is created,
        // since creating the page fills its controls from the clock.
        page.m_pClock = &Clock(nClock);
        page.m_pResetSource = &m_source;
        page.m_pClocks = &m_clocks;
        page.m_pbReloadZone = &m_bReload;
        page.m_bDefaultMode = bDefaultMode;
        page.LoadFromClock();
        sheet.AddPage(&page);
        // ASSERT_TRUE inside a void helper returns only from Open, so the calling test goes on
        // after a failure.
        ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU));
        ASSERT_TRUE(page.GetSafeHwnd() != NULL);
    }
    // Changes everything the format page can change, and resets every clock's zone.
    static void ChangeEverything(CClockFormatPage& page)
    {
        // Custom is clicked first so the template and alignment are enabled while they are set;
        // the later click on Standard leaves the format type standard while the typed template and
        // alignment 2 stay in the clock, as OkKeepsTheChangesOfEveryClock checks.
        Click(page, IDC_FMT_CUSTOM);
        page.GetDlgItem(IDC_FMT_TEMPLATE)->SetWindowText(_T("'typed' ss"));
        SelectAlignment(page, 2);
        Click(page, IDC_FMT_24HOUR);
        Click(page, IDC_FMT_STANDARD);
        Click(page, IDC_FMT_SECONDS);
        Click(page, IDC_FMT_DAYOFWEEK);
        Click(page, IDC_FMT_DATE);
        Click(page, IDC_FMT_SHOWBIAS);
        // With the zone choice selected, Reset All resets only the zone, on every clock but the
        // timer, after one question that the default IDYES answers.
        Click(page, IDC_FMT_RESET_ZONE);
        Click(page, IDC_FMT_RESET_ALL);
    }

    // The clock every reset copies from.
    CClock m_source;
    CObArray m_clocks;
    // Set TRUE by the page once a reset is carried out; a declined reset of all clocks leaves it
    // FALSE.
    BOOL m_bReload = FALSE;
    AFX_MESSAGEBOX_HOOK m_pfnOldHook = NULL;
};
} // namespace

TEST_F(ClockConfig, CancelPutsBackTheEditedClockAndKeepsAConfirmedResetOfTheOthers)
{
    // The records from before the dialog show that Cancel restores the edited clock field for
    // field.
    std::string before[3] = {Stored(Clock(0)), Stored(Clock(1)), Stored(Clock(2))};
    CClockConfigDlg dlg;
    Prepare(dlg, 0);
    // Runs inside the modal loop once the dialog is shown.
    INT_PTR nResult = RunDialog(dlg, [&]() {
        ChangeEverything(dlg.m_formatPage);
        // While the dialog is open the clocks show the changes.
        EXPECT_EQ(540, Clock(0).m_tzi.Bias);
        EXPECT_EQ(CString("(GMT+09:00) Tokyo"), Clock(1).m_strDisplayName);
        EXPECT_EQ(CString("'typed' ss"), Clock(0).m_strTemplate);
        // Posted rather than sent, so DoModal's loop handles the cancel after this lambda returns.
        dlg.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, nResult);
    // The one question is the reset of all clocks.
    EXPECT_EQ(1, g_nQuestions);
    EXPECT_EQ(before[0], Stored(Clock(0))) << "the edited clock is put back";
    EXPECT_EQ(CString("(GMT+00:00) London"), Clock(0).m_strDisplayName);
    EXPECT_EQ(0, Clock(0).m_tzi.Bias);
    // The reset the user confirmed for all clocks stays on the others; timers are never reset.
    EXPECT_EQ(CString("(GMT+09:00) Tokyo"), Clock(1).m_strDisplayName);
    EXPECT_EQ(540, Clock(1).m_tzi.Bias);
    EXPECT_EQ(before[2], Stored(Clock(2)));
}

TEST_F(ClockConfig, CancelPutsBackWhatTheDialogEditsNotTheTimerFields)
{
    // Each value differs from m_source, so every field shows whether the reset or the Cancel set
    // it last.
    Clock(0).m_strTemplate = "HH";
    Clock(0).m_crText = RGB(9, 9, 9);
    Clock(0).m_bShowSeconds = TRUE;
    Clock(0).m_strTimerName = "clock's own";
    m_source.m_crText = RGB(7, 7, 7);
    m_source.m_bShowSeconds = FALSE;
    m_source.m_strTimerName = "source timer";
    m_source.m_tsInterval = COleDateTimeSpan(0, 0, 5, 0);
    CClockConfigDlg dlg;
    Prepare(dlg, 0);
    INT_PTR nResult = RunDialog(dlg, [&]() {
        // Format and zone are reset on the edited clock alone, and the timer name comes along from
        // the source.
        Click(dlg.m_formatPage, IDC_FMT_RESET_BOTH);
        Click(dlg.m_formatPage, IDC_FMT_RESET_SELECTED);
        EXPECT_EQ(CString("source timer"), Clock(0).m_strTimerName);
        dlg.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_EQ(CString("HH"), Clock(0).m_strTemplate);
    EXPECT_EQ(RGB(9, 9, 9), Clock(0).m_crText);
    EXPECT_EQ(RGB(200, 0, 0), Clock(0).m_crBackground);
    EXPECT_TRUE(Clock(0).m_bShowSeconds);
    EXPECT_EQ(CString("(GMT+00:00) London"), Clock(0).m_strDisplayName);
    EXPECT_EQ(0, Clock(0).m_tzi.Bias);
    // The reset's timer fields are no part of what the dialog is opened on.
    EXPECT_EQ(CString("source timer"), Clock(0).m_strTimerName);
    EXPECT_EQ(COleDateTimeSpan(0, 0, 5, 0), Clock(0).m_tsInterval);
}

TEST_F(ClockConfig, OkKeepsTheChangesOfEveryClock)
{
    std::string timer = Stored(Clock(2));
    CClockConfigDlg dlg;
    Prepare(dlg, 0);
    INT_PTR nResult = RunDialog(dlg, [&]() {
        ChangeEverything(dlg.m_formatPage);
        dlg.PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(CString("'typed' ss"), Clock(0).m_strTemplate);
    EXPECT_EQ(2, Clock(0).m_nTextLayout);
    EXPECT_EQ(FORMATTYPE_STANDARD, Clock(0).m_nFormatType);
    // Clocks 0 and 1 both carry the zone reset of all clocks; clock 2 is the timer.
    for (int i = 0; i < 2; i++)
    {
        EXPECT_EQ(540, Clock(i).m_tzi.Bias) << i;
        EXPECT_EQ(CString("(GMT+09:00) Tokyo"), Clock(i).m_strDisplayName) << i;
    }
    EXPECT_EQ(timer, Stored(Clock(2))) << "a timer is never reset";
}

TEST_F(ClockConfig, ResetOfOneClockByChoice)
{
    struct Case
    {
        int nChoiceId;
        BOOL bFormat;
        BOOL bZone;
    } cases[] = {{IDC_FMT_RESET_FORMAT, TRUE, FALSE},
                 {IDC_FMT_RESET_ZONE, FALSE, TRUE},
                 {IDC_FMT_RESET_BOTH, TRUE, TRUE}};
    // Each case restores clock 0 and builds a new page and sheet, so no case sees the last one's
    // changes.
    for (const Case& c : cases)
    {
        Clock(0).m_strTemplate = "HH";
        Clock(0).m_nFormatType = FORMATTYPE_STANDARD;
        Clock(0).m_crBackground = RGB(200, 0, 0);
        Clock(0).m_tzi.Bias = 0;
        Clock(0).m_strDisplayName = "(GMT+00:00) London";
        m_bReload = FALSE;
        CClockFormatPage page;
        CPropertySheet sheet(_T("Clock Configuration"));
        Open(page, sheet, 0);
        Click(page, c.nChoiceId);
        Click(page, IDC_FMT_RESET_SELECTED);
        // A reset of the selected clock runs without a question, and still sets the reload flag
        // even when only the format is reset.
        EXPECT_EQ(0, g_nQuestions) << c.nChoiceId;
        EXPECT_TRUE(m_bReload) << c.nChoiceId;
        EXPECT_EQ(c.bFormat ? CString("'source' HH") : CString("HH"), Clock(0).m_strTemplate) << c.nChoiceId;
        EXPECT_EQ(c.bFormat ? RGB(1, 2, 3) : RGB(200, 0, 0), Clock(0).m_crBackground) << c.nChoiceId;
        EXPECT_EQ(c.bZone ? 540 : 0, Clock(0).m_tzi.Bias) << c.nChoiceId;
        EXPECT_EQ(c.bZone ? CString("(GMT+09:00) Tokyo") : CString("(GMT+00:00) London"),
                  Clock(0).m_strDisplayName)
            << c.nChoiceId;
        // The page shows what the clock now holds.
        CString strTemplate;
        page.GetDlgItemText(IDC_FMT_TEMPLATE, strTemplate);
        EXPECT_EQ(Clock(0).m_strTemplate, strTemplate) << c.nChoiceId;
        // Clock 0 starts standard, so the template is enabled only when the format reset has
        // copied in the source's custom format type.
        EXPECT_EQ(c.bFormat, page.GetDlgItem(IDC_FMT_TEMPLATE)->IsWindowEnabled()) << c.nChoiceId;
        EXPECT_EQ(CString("(GMT-05:00) Lima"), Clock(1).m_strDisplayName) << "only the selected clock";
        // The sheet's window is destroyed before the page and sheet go out of scope at the end of
        // the loop body.
        sheet.DestroyWindow();
    }
}

TEST_F(ClockConfig, ResetOfAllClocksAsksAndLeavesTimersAlone)
{
    std::string before[3] = {Stored(Clock(0)), Stored(Clock(1)), Stored(Clock(2))};
    CClockFormatPage page;
    CPropertySheet sheet(_T("Clock Configuration"));
    Open(page, sheet, 1);
    Click(page, IDC_FMT_RESET_BOTH);
    // A declined question must leave every record and the reload flag unchanged.
    g_nAnswer = IDNO;
    Click(page, IDC_FMT_RESET_ALL);
    EXPECT_EQ(1, g_nQuestions);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(before[i], Stored(Clock(i))) << "No changes nothing: clock " << i;
    EXPECT_FALSE(m_bReload);

    g_nAnswer = IDYES;
    Click(page, IDC_FMT_RESET_ALL);
    for (int i = 0; i < 2; i++)
    {
        EXPECT_EQ(CString("'source' HH"), Clock(i).m_strTemplate) << i;
        EXPECT_EQ(540, Clock(i).m_tzi.Bias) << i;
    }
    EXPECT_EQ(before[2], Stored(Clock(2)));
    sheet.DestroyWindow();

    // The question's wording depends on which part is reset.
    EXPECT_EQ(
        CString("This will reset the display format in all your clocks.\nAre you really sure you want to do "
                "this?"),
        CClockFormatPage::ResetAllQuestion(RESET_FORMAT));
    EXPECT_NE(-1, CClockFormatPage::ResetAllQuestion(RESET_ZONE).Find(_T("the timezone used in all")));
    EXPECT_NE(-1, CClockFormatPage::ResetAllQuestion(RESET_BOTH).Find(_T("the format and timezone in all")));
}

TEST_F(ClockConfig, DefaultClockModeAndTheEnableRules)
{
    Clock(0).m_nFormatType = FORMATTYPE_STANDARD;
    Clock(0).m_bShowDate = TRUE;
    Clock(0).m_bShowDayOfWeek = TRUE;
    Clock(0).m_bShowBias = FALSE;
    CClockFormatPage page;
    CPropertySheet sheet(_T("Clock Configuration"));
    // In default mode the reset button reads Reset Default and Reset All is disabled.
    Open(page, sheet, 0, TRUE);
    CString strText;
    page.GetDlgItemText(IDC_FMT_RESET_SELECTED, strText);
    EXPECT_EQ(CString("Reset Default"), strText);
    EXPECT_FALSE(page.GetDlgItem(IDC_FMT_RESET_ALL)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_FMT_FULLNAME)->IsWindowEnabled()) << "no bias, no full name";
    EXPECT_FALSE(page.GetDlgItem(IDC_FMT_TEMPLATE)->IsWindowEnabled());

    // Unchecking the date disables the day of week but keeps its value; the enable rule of the
    // format type enables it again with the other standard controls.
    Click(page, IDC_FMT_DATE);
    EXPECT_FALSE(page.GetDlgItem(IDC_FMT_DAYOFWEEK)->IsWindowEnabled());
    EXPECT_TRUE(Clock(0).m_bShowDayOfWeek);
    EXPECT_FALSE(Clock(0).m_bShowDate);
    Click(page, IDC_FMT_SHOWBIAS);
    EXPECT_TRUE(page.GetDlgItem(IDC_FMT_DAYOFWEEK)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(IDC_FMT_FULLNAME)->IsWindowEnabled()) << "bias on, full name enabled";
    // Two clicks turn the date on and off again, so the day of week is disabled by the date rule
    // even with the bias shown.
    Click(page, IDC_FMT_DATE);
    Click(page, IDC_FMT_DATE);
    EXPECT_FALSE(page.GetDlgItem(IDC_FMT_DAYOFWEEK)->IsWindowEnabled());

    Click(page, IDC_FMT_CUSTOM);
    EXPECT_EQ(FORMATTYPE_CUSTOM, Clock(0).m_nFormatType);
    // In custom mode only the template controls are enabled; every standard control is disabled.
    for (int nID : {IDC_FMT_TEMPLATE, IDC_FMT_ALIGN, IDC_FMT_ELEMENTS})
        EXPECT_TRUE(page.GetDlgItem(nID)->IsWindowEnabled()) << nID;
    for (int nID : {IDC_FMT_24HOUR, IDC_FMT_DATE, IDC_FMT_DAYOFWEEK, IDC_FMT_SECONDS, IDC_FMT_SHOWBIAS})
        EXPECT_FALSE(page.GetDlgItem(nID)->IsWindowEnabled()) << nID;

    // An element goes in at the caret and on into the clock's template.
    page.GetDlgItem(IDC_FMT_TEMPLATE)->SetWindowText(_T("ab"));
    // A caret at 1 puts the element between 'a' and 'b'.
    page.GetDlgItem(IDC_FMT_TEMPLATE)->SendMessage(EM_SETSEL, 1, 1);
    page.InsertElement(32830);
    EXPECT_EQ(CString("ahh:mm:ss ttb"), Clock(0).m_strTemplate);
    // The caret moved past the first insert, so this element lands after it, before 'b'.
    page.InsertElement(32860);
    EXPECT_EQ(CString("ahh:mm:ss tt'b"), Clock(0).m_strTemplate);
    // An ID with no element text leaves the template as it was.
    page.InsertElement(IDOK);
    EXPECT_EQ(CString("ahh:mm:ss tt'b"), Clock(0).m_strTemplate);

    // The reset in default mode copies the constructor's values.
    CClock spare;
    page.m_pResetSource = &spare;
    Click(page, IDC_FMT_RESET_BOTH);
    Click(page, IDC_FMT_RESET_SELECTED);
    EXPECT_EQ(spare.m_strTemplate, Clock(0).m_strTemplate);
    EXPECT_EQ(spare.m_strDisplayName, Clock(0).m_strDisplayName);
    sheet.DestroyWindow();
}

TEST(ClockFormatElements, MenuIdsInsertTheirElements)
{
    struct Case
    {
        UINT nID;
        const char* pszText;
    } cases[] = {{32824, "dddd, dd MMM yyyy"},
                 {32832, "ddd, MMMM dd, yyyy"},
                 {32831, "h.mm t"},
                 {32836, "dddd"},
                 {32842, "yyyy"},
                 {32846, "DD"},
                 {32850, "HH"},
                 {32856, "tt"},
                 {32859, "ZZ"},
                 {32861, "|"},
                 {32862, "~"}};
    // Each ID must give exactly the text in the table.
    for (const Case& c : cases)
        EXPECT_STREQ(c.pszText, CClockFormatPage::ElementText(c.nID)) << c.nID;
    // IDs with no element give NULL.
    EXPECT_EQ(NULL, CClockFormatPage::ElementText(32825));
    EXPECT_EQ(NULL, CClockFormatPage::ElementText(32863));

    // Every element of the menu resource has its text.
    AfxSetResourceHandle(::GetModuleHandle(NULL));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_FORMAT_ELEMENTS));
    // The elements live in the menu's first popup.
    HMENU hPopup = ::GetSubMenu(menu.GetSafeHmenu(), 0);
    int nItems = 0;
    for (int i = 0; i < ::GetMenuItemCount(hPopup); i++)
    {
        UINT nID = ::GetMenuItemID(hPopup, i);
        // Separators report an ID of 0 and are skipped.
        if (nID == 0)
            continue;
        nItems++;
        EXPECT_TRUE(CClockFormatPage::ElementText(nID) != NULL) << nID;
    }
    // The count pins the menu at 38 items, so adding or removing one fails here as well.
    EXPECT_EQ(38, nItems);
    menu.DestroyMenu();
}

namespace
{
// Stands in for the clock window's renderer: a clock of a fixed extent.
class CFixedRenderer : public IClockRenderer
{
public:
    // A fixed extent lets the test predict the window's size.
    CSize RenderClock(CDC*, CClock*, const CRect&, const COleDateTime&, BOOL) override
    {
        return CSize(120, 40);
    }
};
} // namespace

TEST(ClockPreview, APaintSizesTheWindowFivePixelsBeyondTheClock)
{
    AfxSetResourceHandle(::GetModuleHandle(NULL));
    CFixedRenderer renderer;
    CClock clock;
    CClockPopupWnd popup;
    popup.m_pRenderer = &renderer;
    popup.m_pClock = &clock;
    ASSERT_TRUE(popup.Create(CClockPopupWnd::IDD, NULL));
    popup.ShowWindow(SW_SHOWNOACTIVATE);
    popup.Invalidate();
    popup.UpdateWindow();
    CRect rc;
    popup.GetWindowRect(&rc);
    // 120 by 40 plus 5 on each side gives 125 by 45.
    EXPECT_EQ(CSize(125, 45), rc.Size()) << "the window, border included";
    popup.DestroyWindow();
}

TEST(ClockPreview, ItsTimerGoesWithItsWindow)
{
    AfxSetResourceHandle(::GetModuleHandle(NULL));
    CClockPopupWnd popup;
    ASSERT_TRUE(popup.Create(CClockPopupWnd::IDD, NULL));
    // StartPreview stores its timer ID in m_nTimer.
    popup.StartPreview();
    EXPECT_EQ((UINT_PTR)CClockPopupWnd::PREVIEW_TIMER_ID, popup.m_nTimer);
    popup.DestroyWindow();
    // DestroyWindow clears m_nTimer, so the timer does not outlive the window.
    EXPECT_EQ((UINT_PTR)0, popup.m_nTimer);
}

TEST(DisplayTextFormatterLimits, LongAndHostileTemplatesAreExpandedWhole)
{
    CDisplayTextFormatter formatter;
    DISPLAYTEXTREQUEST req;
    req.dtInstant = COleDateTime(2024, 2, 29, 13, 5, 9);
    // Printf-style sequences in the names check that they are copied as text.
    req.strClockName = "(GMT+01:00) %s%n%x";
    memset(&req.tzi, 0, sizeof(req.tzi));
    wcscpy(req.tzi.StandardName, L"Zone %s %n");

    // Far longer than any buffer of the formatter: every element is expanded, nothing is cut.
    CString strTemplate;
    // 2000 repeats of a 24-character run give a 48000-character template.
    for (int i = 0; i < 2000; i++)
        strTemplate += _T("dddd MMMM yyyy HH:mm:ss~");
    req.strTemplate = strTemplate;
    formatter.Format(req);
    CString strOne;
    {
        // One repeat is formatted on a copy so the long result can be checked against a single
        // expansion.
        DISPLAYTEXTREQUEST one = req;
        one.strTemplate = _T("dddd MMMM yyyy HH:mm:ss~");
        formatter.Format(one);
        strOne = one.strText;
    }
    // The trailing ~ adds nothing to this line, as the expected text shows.
    EXPECT_EQ(CString("Thursday February 2024 13:05:09"), strOne);
    // The long result is exactly 2000 copies of the 31-character line, 62000 characters in all.
    ASSERT_EQ(strOne.GetLength() * 2000, req.strText.GetLength());
    EXPECT_EQ(1, req.nLineCount);

    // A quoted run and the zone names are text, never formats.
    CString strLiteral(_T('x'), 100000);
    // The quoted run holds 100000 characters; each | starts a new line, giving three lines.
    req.strTemplate = _T("'%s%n%d") + strLiteral + _T("'|zz|ZZ");
    formatter.Format(req);
    EXPECT_EQ(CString("%s%n%d") + strLiteral + _T("\n(GMT+01:00) %s%n%x\nZone %s %n"), req.strText);
    EXPECT_EQ(3, req.nLineCount);
    // The longest line is the quoted run, its newline included.
    EXPECT_EQ(CString("%s%n%d") + strLiteral + _T("\n"), req.strLongestLine);
}
