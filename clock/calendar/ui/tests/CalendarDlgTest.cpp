// The calendar dialog on a diary of its own: the month calendar's day state makes bold the noted
// days of the shown month only, on opening and after the selection moved to another month.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include <vector>

#include "AlarmEngine.h"
#include "CalendarDlg.h"
#include "DiaryEntry.h"
#include "velmora/resource.h"

namespace
{
class CTestDiaryHost : public IDiaryHost
{
public:
    CDiary m_diary;
    CAlarmEngine m_alarms;
    CDiary& GetDiary() override { return m_diary; }
    CAlarmEngine& GetDiaryAlarms() override { return m_alarms; }
    void SwitchDiaryYear(int nYear) override { m_diary.m_nYear = nYear; }
    BOOL SaveDiary(int) override { return FALSE; }
};

// Every day state the control was given, as the months it showed then and their states.
struct DayStates
{
    SYSTEMTIME stFirst;
    std::vector<MONTHDAYSTATE> states;
};
std::vector<DayStates> g_dayStates;

LRESULT CALLBACK RecordDayStates(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMsg = (const CWPSTRUCT*)lParam;
    if (nCode == HC_ACTION && pMsg->message == MCM_SETDAYSTATE)
    {
        DayStates set;
        SYSTEMTIME range[2] = {};
        ::SendMessage(pMsg->hwnd, MCM_GETMONTHRANGE, GMR_DAYSTATE, (LPARAM)range);
        set.stFirst = range[0];
        const MONTHDAYSTATE* pStates = (const MONTHDAYSTATE*)pMsg->lParam;
        set.states.assign(pStates, pStates + pMsg->wParam);
        g_dayStates.push_back(set);
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

void Note(CDiary& diary, int nMonth, int nDay)
{
    CDiaryEntry entry;
    entry.m_bHasText = TRUE;
    entry.m_strText = _T("note");
    diary.SetDiaryEntry(CDiary::GetDayIndex(2024, nMonth, nDay), entry);
}

// The state given for each month of 2024 in the last day state; months not shown are absent.
std::vector<std::pair<int, MONTHDAYSTATE>> LastStates()
{
    std::vector<std::pair<int, MONTHDAYSTATE>> months;
    if (g_dayStates.empty())
        return months;
    const DayStates& last = g_dayStates.back();
    int nMonth = last.stFirst.wMonth + (last.stFirst.wYear - 2024) * 12;
    for (MONTHDAYSTATE state : last.states)
        months.push_back(std::make_pair(nMonth++, state));
    return months;
}
} // namespace

TEST(CalendarDlg, OnlyTheShownMonthHasBoldDays)
{
    AfxSetResourceHandle(::GetModuleHandle(NULL));
    CTestDiaryHost host;
    host.m_diary.m_nYear = 2024;
    // Notes on the edges of May's neighbours, which the control shows greyed beside it.
    Note(host.m_diary, 4, 30);
    Note(host.m_diary, 5, 10);
    Note(host.m_diary, 5, 31);
    Note(host.m_diary, 6, 1);
    Note(host.m_diary, 6, 12);

    g_dayStates.clear();
    HHOOK hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, RecordDayStates, NULL, ::GetCurrentThreadId());
    ASSERT_TRUE(hHook != NULL);
    CCalendarDlg dlg(&host, COleDateTime(2024, 5, 15, 9, 0, 0), CDiaryReminderOptions());
    BOOL bCreated = dlg.Create(CCalendarDlg::IDD, NULL);
    EXPECT_TRUE(bCreated);
    if (bCreated)
    {
        // On opening: May's 10th and 31st.
        std::vector<std::pair<int, MONTHDAYSTATE>> months = LastStates();
        ASSERT_FALSE(months.empty());
        for (const std::pair<int, MONTHDAYSTATE>& m : months)
            EXPECT_EQ(m.first == 5 ? (1u << 9 | 1u << 30) : 0u, m.second) << "month " << m.first;

        // The selection moved to June: June's 1st and 12th, and nothing in May any more.
        CMonthCalCtrl* pCalendar = (CMonthCalCtrl*)dlg.GetDlgItem(IDC_CAL_MONTH);
        SYSTEMTIME st = {};
        st.wYear = 2024;
        st.wMonth = 6;
        st.wDay = 20;
        pCalendar->SendMessage(MCM_SETCURSEL, 0, (LPARAM)&st);
        NMSELCHANGE change = {};
        change.nmhdr.hwndFrom = pCalendar->GetSafeHwnd();
        change.nmhdr.idFrom = IDC_CAL_MONTH;
        change.nmhdr.code = MCN_SELCHANGE;
        change.stSelStart = change.stSelEnd = st;
        g_dayStates.clear();
        dlg.SendMessage(WM_NOTIFY, IDC_CAL_MONTH, (LPARAM)&change);
        months = LastStates();
        ASSERT_FALSE(months.empty());
        BOOL bJuneShown = FALSE;
        for (const std::pair<int, MONTHDAYSTATE>& m : months)
        {
            EXPECT_EQ(m.first == 6 ? (1u << 0 | 1u << 11) : 0u, m.second) << "month " << m.first;
            bJuneShown = bJuneShown || m.first == 6;
        }
        EXPECT_TRUE(bJuneShown);
        dlg.DestroyWindow();
    }
    ::UnhookWindowsHookEx(hHook);
}
