// CAlarmListDlg: the alarm array as a list, and the engine calls behind its buttons.
#include "AlarmListDlg.h"

#include "AlarmConfig.h"
#include "AlarmEngine.h"
#include "Alarms.h"
#include "PlatformServices.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CAlarmListDlg, CDialog)
ON_LBN_SELCHANGE(IDC_ALARM_LIST, OnSelChange)
ON_LBN_DBLCLK(IDC_ALARM_LIST, OnDblClk)
ON_BN_CLICKED(IDC_ALARM_NEW, OnNew)
ON_BN_CLICKED(IDC_ALARM_MODIFY, OnModify)
ON_BN_CLICKED(IDC_ALARM_DELETE, OnDelete)
ON_BN_CLICKED(IDC_ALARM_REPLICATE, OnReplicate)
ON_BN_CLICKED(IDC_ALARM_RUN_NOW, OnRunNow)
END_MESSAGE_MAP()

CAlarmListDlg::CAlarmListDlg(CAlarmEngine* pEngine, CWnd* pParent)
    : CDialog(IDD, pParent), m_pEngine(pEngine), m_pSoundOwner(NULL), m_bAgentInstalled(FALSE),
      m_nSelected(-1)
{
}

CString CAlarmListDlg::FormatLine(const CAlarms& alarm)
{
    // The name is the user's text: it is joined, never used as a format.
    CString strLine = alarm.m_strName;
    strLine += _T(" ");
    // %#c is the long form of the locale's date and time.
    strLine += alarm.m_dtActivation.Format(_T("%#c "));
    return strLine;
}

COleDateTime CAlarmListDlg::Now() const
{
    // Local time, taken in EditAlarm as the moment of OK.
    return GetLocalNow();
}

void CAlarmListDlg::ReportRefusal(LPCTSTR pszText)
{
    AfxMessageBox(pszText, MB_ICONEXCLAMATION);
}

INT_PTR CAlarmListDlg::RunSheet(CAlarmConfig& sheet)
{
    return sheet.DoModal();
}

CAlarms* CAlarmListDlg::AlarmOfLine(int nLine) const
{
    // Lines hold (id, created) pairs rather than pointers. A line whose alarm has gone yields NULL
    // instead of a stale pointer.
    if (m_pEngine == NULL || nLine < 0 || nLine >= (int)m_lines.size())
        return NULL;
    return m_pEngine->FindAlarm(m_lines[nLine].first, m_lines[nLine].second);
}

BOOL CAlarmListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
    return TRUE;
}

void CAlarmListDlg::FillList()
{
    // m_lines is rebuilt in the engine's order even before the window exists (m_hWnd NULL), so
    // line numbers map to alarms without the list control.
    m_lines.clear();
    CListBox* pList = m_hWnd != NULL ? (CListBox*)GetDlgItem(IDC_ALARM_LIST) : NULL;
    if (pList != NULL)
        pList->ResetContent();
    int nCount = m_pEngine != NULL ? m_pEngine->GetAlarmCount() : 0;
    for (int i = 0; i < nCount; i++)
    {
        CAlarms* pAlarm = m_pEngine->GetAlarm(i);
        m_lines.push_back(std::make_pair(pAlarm->m_nId, pAlarm->m_tCreated));
        if (pList != NULL)
            pList->AddString(FormatLine(*pAlarm));
    }
    // A selection past the new count is dropped, so the buttons turn off.
    if (m_nSelected >= nCount)
        m_nSelected = -1;
    if (pList != NULL && m_nSelected >= 0)
        pList->SetCurSel(m_nSelected);
    EnableButtons();
}

void CAlarmListDlg::EnableButtons()
{
    if (m_hWnd == NULL)
        return;
    // Only the buttons that act on a selected line follow the selection; New is always available.
    const UINT kIds[] = {IDC_ALARM_MODIFY, IDC_ALARM_DELETE, IDC_ALARM_REPLICATE, IDC_ALARM_RUN_NOW};
    for (UINT nID : kIds)
    {
        CWnd* p = GetDlgItem(nID);
        if (p != NULL)
            p->EnableWindow(m_nSelected >= 0);
    }
}

void CAlarmListDlg::PrepareSheet(CAlarmConfig& sheet, const CAlarms& alarm) const
{
    sheet.m_setup.m_strTimeFormat = m_strTimeFormat;
    sheet.m_setup.m_bAgentInstalled = m_bAgentInstalled;
    sheet.m_sound.m_pOwner = m_pSoundOwner;
    sheet.FillFromAlarm(alarm);
}

void CAlarmListDlg::NewAlarm()
{
    if (m_pEngine == NULL)
        return;
    if (m_pEngine->NewAlarm() == NULL)
        return;
    m_pEngine->MarkAlarmsChanged();
    // The new alarm is taken to be the last in the array, so it is selected and edited at once.
    m_nSelected = m_pEngine->GetAlarmCount() - 1;
    FillList();
    EditAlarm(m_nSelected);
}

void CAlarmListDlg::ModifyAlarm(int nLine)
{
    EditAlarm(nLine);
}

void CAlarmListDlg::EditAlarm(int nLine)
{
    CAlarms* pAlarm = AlarmOfLine(nLine);
    if (pAlarm == NULL)
        return;
    // Either the stored processing state or the engine's firing check is enough to refuse.
    if (pAlarm->m_nState == ALARMSTATE_PROCESSING || m_pEngine->IsFiring(pAlarm))
    {
        ReportRefusal(_T("Cannot amend this alarm until it stops processing"));
        return;
    }
    // Identity and state are taken before the modal sheet runs, because the array may change while
    // it is open.
    LONG nId = pAlarm->m_nId, tCreated = pAlarm->m_tCreated;
    LONG nKeptState = pAlarm->m_nState;
    pAlarm->m_nState = ALARMSTATE_IDLE; // it cannot fire while it is being edited

    CAlarmConfig sheet(_T("Alarm Properties"), this);
    PrepareSheet(sheet, *pAlarm);
    INT_PTR nResult = RunSheet(sheet);

    // The clock ran on meanwhile: take the alarm again by its identity.
    pAlarm = m_pEngine->FindAlarm(nId, tCreated);
    // If the record was deleted during the sheet, nothing is stored and the list is not refilled.
    if (pAlarm == NULL)
        return;
    if (nResult == IDOK)
    {
        // The moment is taken after the sheet closes, so CopyToAlarm judges past or future against
        // the moment of OK, not when the sheet opened.
        const COleDateTime dtOk = Now();
        sheet.CopyToAlarm(*pAlarm, dtOk);
        // Hands the same record back to the engine at the index it now holds.
        for (int i = 0; i < m_pEngine->GetAlarmCount(); i++)
            if (m_pEngine->GetAlarm(i) == pAlarm)
                m_pEngine->SetAlarm(i, pAlarm);
        // A time still ahead at OK rings even when it comes before the sweeps have armed the
        // alarm; a past one stays idle, as the editor stored it.
        if (pAlarm->m_nState == ALARMSTATE_NEW)
            m_pEngine->Arm(pAlarm, dtOk);
    }
    else
    {
        // Cancel restores the state the alarm had before editing, then tells the engine the edit
        // is over.
        pAlarm->m_nState = nKeptState;
        m_pEngine->AlarmEdited();
    }
    FillList();
}

void CAlarmListDlg::DeleteAlarm(int nLine)
{
    CAlarms* pAlarm = AlarmOfLine(nLine);
    if (pAlarm == NULL)
        return;
    if (pAlarm->m_nState == ALARMSTATE_PROCESSING || m_pEngine->IsFiring(pAlarm))
    {
        ReportRefusal(_T("Cannot delete this alarm until it stops processing"));
        return;
    }
    // Deletion is by identity, not by pointer.
    m_pEngine->DeleteAlarm(pAlarm->m_nId, pAlarm->m_tCreated);
    if (m_nSelected >= m_pEngine->GetAlarmCount())
        m_nSelected = -1;
    FillList();
}

void CAlarmListDlg::ReplicateAlarm(int nLine)
{
    CAlarms* pFrom = AlarmOfLine(nLine);
    if (pFrom == NULL)
        return;
    CAlarms* pCopy = m_pEngine->NewAlarm();
    if (pCopy == NULL)
        return;
    // The CD, shutdown and close-all settings are not copied and stay as NewAlarm made them.
    pCopy->m_dtActivation = pFrom->m_dtActivation;
    pCopy->m_bEnabled = pFrom->m_bEnabled;
    pCopy->m_strMessage = pFrom->m_strMessage;
    pCopy->m_strName = pFrom->m_strName;
    pCopy->m_bRemoveOnCompletion = pFrom->m_bRemoveOnCompletion;
    pCopy->m_bRepeat = pFrom->m_bRepeat;
    pCopy->m_tsRepeatInterval = pFrom->m_tsRepeatInterval;
    pCopy->m_strSoundFile = pFrom->m_strSoundFile;
    pCopy->m_bRunMinimised = pFrom->m_bRunMinimised;
    pCopy->m_strCommandLine = pFrom->m_strCommandLine;
    pCopy->m_bDisplayMessage = pFrom->m_bDisplayMessage;
    pCopy->m_bPlaySound = pFrom->m_bPlaySound;
    pCopy->m_bRunApplication = pFrom->m_bRunApplication;
    pCopy->m_bSpeakMessage = pFrom->m_bSpeakMessage;
    // The copy is always new, whatever the source's state. Unlike EditAlarm, it is not armed here.
    pCopy->m_nState = ALARMSTATE_NEW;
    m_pEngine->ReplaceAlarm(pCopy);
    m_pEngine->MarkAlarmsChanged();
    FillList();
}

void CAlarmListDlg::RunNow(int nLine)
{
    CAlarms* pAlarm = AlarmOfLine(nLine);
    if (pAlarm == NULL)
        return;
    // Fires at the current moment. Unlike Modify and Delete, no processing check comes first.
    m_pEngine->FireAlarm(pAlarm, Now(), TRUE, FALSE);
}

void CAlarmListDlg::OnSelChange()
{
    CListBox* pList = (CListBox*)GetDlgItem(IDC_ALARM_LIST);
    // GetCurSel gives LB_ERR (-1) when nothing is selected; any negative value is kept as -1.
    m_nSelected = pList != NULL ? pList->GetCurSel() : -1;
    if (m_nSelected < 0)
        m_nSelected = -1;
    EnableButtons();
}

void CAlarmListDlg::OnDblClk()
{
    // Reads the selection first, because the double click itself may have changed it.
    OnSelChange();
    if (m_nSelected >= 0)
        ModifyAlarm(m_nSelected);
}

void CAlarmListDlg::OnNew()
{
    NewAlarm();
}

void CAlarmListDlg::OnModify()
{
    // With no selection (-1), AlarmOfLine returns NULL, so this and the other line actions do
    // nothing.
    ModifyAlarm(m_nSelected);
}

void CAlarmListDlg::OnDelete()
{
    DeleteAlarm(m_nSelected);
}

void CAlarmListDlg::OnReplicate()
{
    ReplicateAlarm(m_nSelected);
}

void CAlarmListDlg::OnRunNow()
{
    RunNow(m_nSelected);
}
