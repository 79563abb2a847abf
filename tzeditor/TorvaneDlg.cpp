#include "TorvaneDlg.h"

#include "EditTimezoneDlg.h"
#include "TorvaneApp.h"
#include "ZoneFile.h"
#include "ZoneRules.h"
#include "torvane/resource.h"

namespace
{
const UINT_PTR s_clockTimer = 2;

// What the list holds of a file that could not be read whole.
CString ZonesReadBeforeTheDamage(INT_PTR nRead)
{
    CString text;
    if (nRead == 0)
        text = _T("none of its timezones");
    else if (nRead == 1)
        text = _T("only the one timezone read before the damage");
    else
        text.Format(_T("only the %d timezones read before the damage"), (int)nRead);
    return text;
}

const TCHAR s_szChangedElsewhere[] =
    _T("The Velmora Timezone file has been changed by another program since ")
    _T("this list was read, and saving now would undo those changes.\n\n");
} // namespace

BEGIN_MESSAGE_MAP(CTorvaneDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_BN_CLICKED(IDC_NEW_TIMEZONE, OnNewTimezone)
ON_LBN_SELCHANGE(IDC_ZONE_LIST, OnSelchangeZoneList)
ON_LBN_DBLCLK(IDC_ZONE_LIST, OnDblclkZoneList)
ON_BN_CLICKED(IDC_EDIT_ZONE, OnEditZone)
ON_BN_CLICKED(IDC_DELETE_ZONE, OnDeleteZone)
ON_BN_CLICKED(IDC_SAVE_ZONES, OnSaveZones)
END_MESSAGE_MAP()

CTorvaneDlg::CTorvaneDlg(CWnd* pParent)
    : CDialog(IDD_TORVANE_DIALOG, pParent), m_pOwner(NULL), m_pApp(NULL), m_nFileRead(fileReadWhole),
      m_nZonesRead(0), m_bKeepFile(FALSE), m_bDestroying(FALSE)
{
    memset(&m_workZone, 0, sizeof(m_workZone));
    memset(&m_clockZone, 0, sizeof(m_clockZone));
    m_hIcon = AfxGetApp() != NULL ? AfxGetApp()->LoadIcon(IDR_MAINFRAME)
                                  : ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
}

CTorvaneDlg::~CTorvaneDlg()
{
    DeleteZones(m_zones);
}

void CTorvaneDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZONE_LIST, m_zoneList);
    DDX_Text(pDX, IDC_ZONE_TIME, m_strTime);
    DDX_Text(pDX, IDC_ZONE_DATE, m_strDate);
    DDX_Text(pDX, IDC_DAYLIGHT_RULE, m_strDaylightRule);
    DDX_Text(pDX, IDC_STANDARD_RULE, m_strStandardRule);
    DDX_Text(pDX, IDC_ZONE_COUNT, m_strCount);
}

BOOL CTorvaneDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != NULL)
    {
        CString strAbout;
        strAbout.LoadString(IDS_ABOUTBOX);
        if (!strAbout.IsEmpty())
        {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAbout);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_pOwner = this;
    CString strModule;
    if (m_pApp != NULL)
        strModule = m_pApp->GetModulePath();
    if (strModule.IsEmpty())
    {
        // A program without a version block still knows where it lives.
        TCHAR szPath[MAX_PATH];
        DWORD n = ::GetModuleFileName(AfxGetInstanceHandle(), szPath, MAX_PATH);
        if (n > 0 && n < MAX_PATH)
            strModule = szPath;
    }
    m_strFolder = strModule.Left(strModule.ReverseFind(_T('\\')) + 1);
    m_strDataPath = m_strFolder + _T("VelmoraTZ");

    TIME_ZONE_INFORMATION local;
    memset(&local, 0, sizeof(local));
    ::GetTimeZoneInformation(&local);
    ToEditorConvention(local);
    m_clockZone = local;

    LoadZones();
    AddLocalZoneIfEmpty(local);
    UpdateRuleTexts();
    RefillList();
    m_zoneList.SetCurSel(0);
    SetTimer(s_clockTimer, 1000, NULL);
    UpdateData(FALSE);
    return TRUE;
}

void CTorvaneDlg::AddLocalZoneIfEmpty(const TIME_ZONE_INFORMATION& local)
{
    if (m_zones.GetSize() != 0)
        return;
    CTimeZoneInfo* pZone = AddZone();
    m_strDefaultName = _T("(Local Time)");
    pZone->m_tzi = local;
    pZone->SetName(m_strDefaultName);
    m_clockZone = local;
}

void CTorvaneDlg::ReloadZones()
{
    TIME_ZONE_INFORMATION local;
    memset(&local, 0, sizeof(local));
    ::GetTimeZoneInformation(&local);
    ToEditorConvention(local);
    // The clock keeps the zone it shows; only an empty list brings back the computer's own.
    TIME_ZONE_INFORMATION clockZone = m_clockZone;
    CString strSelected = CurrentRowText();
    DeleteZones(m_zones);
    LoadZones();
    AddLocalZoneIfEmpty(local);
    m_clockZone = clockZone;
    RefillList();
    // The row that was selected stays selected when the file still has a zone of that name.
    int index = strSelected.IsEmpty() ? -1 : FindZone(strSelected);
    if (index >= 0)
    {
        SelectZoneRow((CTimeZoneInfo*)m_zones.GetAt(index));
        FollowCurrentRow();
    }
}

BOOL CTorvaneDlg::LoadZones()
{
    // Taken before the read: should the file change in between, the next save asks first.
    m_stamp.Take(m_strDataPath);
    m_nFileRead = fileReadWhole;
    m_nZonesRead = 0;
    CFile file;
    CException* pError = NULL;
    switch (OpenZoneFile(m_strDataPath, file, &pError))
    {
    case zoneFileMissing:
        AfxMessageBox(_T("Velmora Timezone file not found"), MB_ICONEXCLAMATION);
        return FALSE;
    case zoneFileUnopened:
        // Nothing of the file was read, so the reason it could not be opened is all there is to
        // say; a save asks before it writes over the file.
        m_nFileRead = fileUnopened;
        pError->ReportError();
        pError->Delete();
        return FALSE;
    default:
        return ReadZones(file);
    }
}

BOOL CTorvaneDlg::ReadZones(CFile& file)
{
    INT_PTR nBefore = m_zones.GetSize();
    CException* pError = NULL;
    BOOL bWhole = ReadZoneList(file, m_zones, &pError);
    m_nZonesRead = m_zones.GetSize() - nBefore;
    if (bWhole)
    {
        m_nFileRead = fileReadWhole;
        return TRUE;
    }
    // The zones before the damage are shown, so that they can be kept; the file itself is only
    // written over when the user says so.
    m_nFileRead = fileReadPartly;
    if (pError != NULL)
    {
        pError->ReportError();
        pError->Delete();
    }
    CString strNote =
        m_nZonesRead == 0
            ? CString(
                  _T("The Velmora Timezone file could not be read whole, and none of its timezones could ")
                  _T("be read: the list holds the computer's own zone."))
            : _T("The Velmora Timezone file could not be read whole. The list shows what could be read: ") +
                  ZonesReadBeforeTheDamage(m_nZonesRead) + _T(".");
    AfxMessageBox(strNote + _T(" Torvane asks before it saves this list over the file."), MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL CTorvaneDlg::SaveZones()
{
    return SaveZonesAt(saveOnRequest) == saveWritten;
}

CTorvaneDlg::SaveResult CTorvaneDlg::SaveZonesAt(SaveMoment moment)
{
    if (m_bKeepFile)
        return saveFileKept;
    // What this list holds of the file when that is not all of it. Every question that may end in
    // this list written over the file says so, whatever else it asks: the answer decides whether
    // the rest of the file is lost.
    CString strListHolds;
    if (m_nFileRead != fileReadWhole)
    {
        strListHolds =
            m_nFileRead == fileUnopened
                ? CString(_T("The Velmora Timezone file could not be read, and this list holds none ")
                          _T("of its timezones."))
                : _T("The Velmora Timezone file could not be read whole, and this list holds ") +
                      ZonesReadBeforeTheDamage(m_nZonesRead) + _T(".");
        strListHolds +=
            _T(" Saving writes this list over the file, and whatever else the file holds is lost.");
    }
    // Set once the user has said to write this list over the file as it is now.
    BOOL bOverAgreed = FALSE;
    CZoneFileStamp current;
    current.Take(m_strDataPath);
    if (!current.IsSameAs(m_stamp))
    {
        CString strChanged = s_szChangedElsewhere;
        if (!strListHolds.IsEmpty())
            strChanged += strListHolds + _T("\n\n");
        if (moment == saveOnDestroy)
        {
            // The window is going: there is no list left to reload into.
            if (AfxMessageBox(strChanged + _T("Yes: keep the file as the other program left it; the changes ")
                                           _T("made here are lost.\nNo: save this list over the file."),
                              MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
            {
                m_bKeepFile = TRUE;
                return saveFileKept;
            }
            bOverAgreed = TRUE;
        }
        else
        {
            switch (AfxMessageBox(strChanged + _T("Yes: reload the file; the changes made here are lost.\n")
                                               _T("No: save this list over the file.\n")
                                               _T("Cancel: do not save now."),
                                  MB_YESNOCANCEL | MB_ICONEXCLAMATION))
            {
            case IDYES:
                ReloadZones();
                // The window was to close after the save: it stays, and the user must know that
                // neither happened.
                if (moment == saveBeforeClose)
                    AfxMessageBox(
                        _T("The list has been read again from the Velmora Timezone file, as the other ")
                        _T("program left it. Nothing was saved, and Torvane stays open."),
                        MB_ICONINFORMATION);
                return saveNotMade;
            case IDNO:
                bOverAgreed = TRUE;
                break;
            default:
                return saveNotMade;
            }
        }
    }
    if (!bOverAgreed && !strListHolds.IsEmpty())
    {
        if (AfxMessageBox(strListHolds + _T("\n\nSave this list over the file?"),
                          MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        {
            // A close goes on without writing, and asks no more.
            if (moment != saveOnRequest)
                m_bKeepFile = TRUE;
            return saveFileKept;
        }
    }
    CException* pError = NULL;
    if (!SaveZoneFile(m_strDataPath, m_zones, &pError, &m_stamp))
    {
        if (pError != NULL)
        {
            pError->ReportError();
            pError->Delete();
        }
        return saveNotMade;
    }
    // The file is now this list.
    m_nFileRead = fileReadWhole;
    return saveWritten;
}

CTimeZoneInfo* CTorvaneDlg::AddZone()
{
    CTimeZoneInfo* pZone = new CTimeZoneInfo;
    m_zones.Add(pZone);
    return pZone;
}

int CTorvaneDlg::FindZone(LPCTSTR lpszName) const
{
    return FindZoneByName(m_zones, lpszName);
}

void CTorvaneDlg::RefillList()
{
    m_zoneList.ResetContent();
    for (INT_PTR i = 0; i < m_zones.GetSize(); i++)
        m_zoneList.AddString(((CTimeZoneInfo*)m_zones.GetAt(i))->GetName());
    m_strCount.Format(_T("Total Timezones:%d"), GetZoneCount());
    UpdateData(FALSE);
    Invalidate(TRUE);
}

BOOL CTorvaneDlg::EditZone(CTimeZoneInfo* pZone)
{
    CEditTimezoneDlg dlg(this);
    dlg.m_pOwner = m_pOwner != NULL ? m_pOwner : this;
    m_workZone = pZone->m_tzi;
    dlg.m_strDisplayName = pZone->GetName();
    SplitMinutes(m_workZone.Bias, dlg.m_nOffsetHours, dlg.m_nOffsetMinutes);
    SplitMinutes(m_workZone.DaylightBias, dlg.m_nDaylightHours, dlg.m_nDaylightMinutes);
    dlg.m_strStandardName = ZoneNameFromWide(m_workZone.StandardName);
    dlg.m_strDaylightName = ZoneNameFromWide(m_workZone.DaylightName);
    dlg.m_bUseDaylight = m_workZone.DaylightDate.wMonth != 0;
    if (dlg.DoModal() != IDOK)
        return FALSE;

    pZone->SetName(dlg.m_strDisplayName);
    m_workZone.Bias = JoinMinutes(dlg.m_nOffsetHours, dlg.m_nOffsetMinutes);
    m_workZone.DaylightBias = JoinMinutes(dlg.m_nDaylightHours, dlg.m_nDaylightMinutes);
    ZoneNameToWide(dlg.m_strStandardName, m_workZone.StandardName);
    ZoneNameToWide(dlg.m_strDaylightName, m_workZone.DaylightName);
    pZone->m_tzi = m_workZone;
    m_clockZone = m_workZone;
    UpdateRuleTexts();
    RefillList();
    return TRUE;
}

void CTorvaneDlg::UpdateRuleTexts()
{
    m_strDaylightRule = DescribeTransition(m_clockZone.DaylightDate);
    m_strStandardRule = DescribeTransition(m_clockZone.StandardDate);
    UpdateData(FALSE);
}

CString CTorvaneDlg::DescribeTransition(const SYSTEMTIME& date)
{
    return ::DescribeTransition(date);
}

COleDateTime CTorvaneDlg::ZoneTimeNow(const TIME_ZONE_INFORMATION& zone, const SYSTEMTIME& utc)
{
    return ::ZoneTimeNow(zone, utc);
}

void CTorvaneDlg::OnOK()
{
    // A save that failed has been reported; closing anyway would lose the list. Once the window
    // is being destroyed it goes whatever the save did.
    if (SaveZonesAt(m_bDestroying ? saveOnDestroy : saveBeforeClose) == saveNotMade && !m_bDestroying)
        return;
    CDialog::OnOK();
}

void CTorvaneDlg::OnCancel()
{
    CDialog::OnCancel();
}

void CTorvaneDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
    {
        CTorvaneAboutDlg dlgAbout;
        dlgAbout.DoModal();
    }
    else
    {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CTorvaneDlg::OnPaint()
{
    if (IsIconic())
    {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);
        int cxIcon = GetSystemMetrics(SM_CXICON);
        int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        int x = (rect.Width() - cxIcon + 1) / 2;
        int y = (rect.Height() - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    }
    else
    {
        CDialog::OnPaint();
    }
}

HCURSOR CTorvaneDlg::OnQueryDragIcon()
{
    return (HCURSOR)m_hIcon;
}

void CTorvaneDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // However the window was closed, the list is saved.
    m_bDestroying = TRUE;
    OnOK();
}

void CTorvaneDlg::OnTimer(UINT_PTR nIDEvent)
{
    SYSTEMTIME utc;
    ::GetSystemTime(&utc);
    COleDateTime now = ZoneTimeNow(m_clockZone, utc);
    m_strTime = now.Format(_T("%H:%M:%S %p"));
    m_strDate = now.Format(_T("%A %d %B %Y"));
    UpdateData(FALSE);
    CDialog::OnTimer(nIDEvent);
}

CString CTorvaneDlg::CurrentRowText()
{
    CString text;
    int row = m_zoneList.GetCurSel();
    if (row != LB_ERR)
        m_zoneList.GetText(row, text);
    return text;
}

CTimeZoneInfo* CTorvaneDlg::CurrentZone()
{
    if (m_zoneList.GetCurSel() == LB_ERR)
        return NULL;
    int index = FindZone(CurrentRowText());
    return index >= 0 ? (CTimeZoneInfo*)m_zones.GetAt(index) : NULL;
}

void CTorvaneDlg::SelectZoneRow(const CTimeZoneInfo* pZone)
{
    // Compared byte for byte, as rows are found: the list's own search ignores case.
    int row = LB_ERR;
    for (int i = 0; pZone != NULL && i < m_zoneList.GetCount(); i++)
    {
        CString text;
        m_zoneList.GetText(i, text);
        if (text == pZone->m_strName)
        {
            row = i;
            break;
        }
    }
    m_zoneList.SetCurSel(row);
}

void CTorvaneDlg::FollowCurrentRow()
{
    CTimeZoneInfo* pZone = CurrentZone();
    if (pZone == NULL)
        return;
    m_clockZone = pZone->m_tzi;
    UpdateRuleTexts();
}

void CTorvaneDlg::OnNewTimezone()
{
    CTimeZoneInfo* pZone = AddZone();
    if (!EditZone(pZone))
    {
        m_zones.RemoveAt(m_zones.GetSize() - 1);
        delete pZone;
    }
    RefillList();
}

void CTorvaneDlg::OnSelchangeZoneList()
{
    FollowCurrentRow();
}

void CTorvaneDlg::OnDblclkZoneList()
{
    OnEditZone();
}

void CTorvaneDlg::OnEditZone()
{
    if (m_zoneList.GetCurSel() == LB_ERR)
        return;
    int index = FindZone(CurrentRowText());
    if (index < 0)
        return;
    EditZone((CTimeZoneInfo*)m_zones.GetAt(index));
}

void CTorvaneDlg::OnDeleteZone()
{
    if (m_zoneList.GetCurSel() == LB_ERR)
        return;
    int index = FindZone(CurrentRowText());
    if (index >= 0)
    {
        CObject* pZone = m_zones.GetAt(index);
        m_zones.RemoveAt(index);
        delete pZone;
    }
    RefillList();
}

void CTorvaneDlg::OnSaveZones()
{
    SaveZones();
}
