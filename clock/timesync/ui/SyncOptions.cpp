// CSyncOptions: the settings moved by DDX; server edits go straight into the host's list.
#include "SyncOptions.h"

#include "ServerDlg.h"
#include "Settings.h"
#include "TimeServer.h"
#include "TimeSyncHost.h"
#include "resource.h"

// Registers the runtime class, so the page can also be made through CRuntimeClass::CreateObject
// with the default constructor below.
IMPLEMENT_DYNCREATE(CSyncOptions, CPropertyPage)

BEGIN_MESSAGE_MAP(CSyncOptions, CPropertyPage)
ON_CBN_SELCHANGE(IDC_SYNC_SERVER_COMBO, OnSelectServer)
ON_BN_CLICKED(IDC_SYNC_PERIODIC, OnPeriodicClicked)
ON_BN_CLICKED(IDC_SYNC_ANNOUNCE, OnAnnounceClicked)
ON_BN_CLICKED(IDC_SYNC_NO_BIG, OnNoBigClicked)
ON_NOTIFY(NM_CLICK, IDC_SYNC_SERVER_LIST, OnListClick)
ON_BN_CLICKED(IDC_SYNC_ADD_SERVER, OnAddServer)
ON_BN_CLICKED(IDC_SYNC_DELETE_SERVER, OnDeleteServer)
ON_BN_CLICKED(IDC_SYNC_MODIFY_SERVER, OnModifyServer)
ON_BN_CLICKED(IDC_SYNC_NOW, OnSyncNow)
END_MESSAGE_MAP()

CSyncOptions::CSyncOptions()
    : CPropertyPage(IDD), m_bSyncOnStartup(FALSE), m_bPeriodicSync(FALSE), m_nSyncInterval(60),
      m_nServerIndex(-1), m_bAnnounceSync(FALSE), m_bSyncTime(FALSE), m_nConnectType(1),
      m_nConnectErrorMode(1), m_nSyncTimeOut(5), m_bNoBigSync(TRUE), m_bDialUpMissing(FALSE), m_pHost(NULL),
      m_pServers(NULL)
{
    // The date part is the OLE zero date, so only the time of day counts. The default largest
    // difference is one hour, inside the 00:00:00 to 23:59:59 range the picker gets in
    // OnInitDialog.
    m_dtNoBigSync.SetDateTime(1899, 12, 30, 1, 0, 0);
}

// Copies the stored settings into the page's members. Call it before the sheet creates the page,
// since the first DoDataExchange shows whatever the members hold then. m_pServers and m_pHost are
// not touched.
void CSyncOptions::LoadFrom(const CSettings& s)
{
    m_bSyncOnStartup = s.m_bSyncOnStartup;
    m_bPeriodicSync = s.m_bPeriodicSync;
    m_nSyncInterval = s.m_nSyncInterval;
    m_strServer = s.m_strSNTPTimeServer;
    m_strLocation = s.m_strSNTPLoc;
    m_bAnnounceSync = s.m_bAnnounceSync;
    m_bSyncTime = s.m_bSyncTime;
    m_strSyncMsg = s.m_strSyncMsg;
    m_nConnectType = s.m_nConnectType;
    m_nConnectErrorMode = s.m_nConnectErrorMode;
    m_nSyncTimeOut = s.m_nSyncTimeOut;
    m_bNoBigSync = s.m_bNoBigSync;
    m_dtNoBigSync = s.m_dtNoBigSync;
}

// The reverse of LoadFrom. m_nServerIndex is not stored; the server is kept by its name in
// m_strServer.
void CSyncOptions::SaveTo(CSettings& s) const
{
    s.m_bSyncOnStartup = m_bSyncOnStartup;
    s.m_nSyncInterval = m_nSyncInterval;
    s.m_bPeriodicSync = m_bPeriodicSync;
    s.m_strSNTPTimeServer = m_strServer;
    s.m_strSNTPLoc = m_strLocation;
    s.m_bAnnounceSync = m_bAnnounceSync;
    s.m_bSyncTime = m_bSyncTime;
    s.m_strSyncMsg = m_strSyncMsg;
    s.m_bNoBigSync = m_bNoBigSync;
    s.m_dtNoBigSync = m_dtNoBigSync;
    s.m_nConnectType = m_nConnectType;
    s.m_nConnectErrorMode = m_nConnectErrorMode;
    s.m_nSyncTimeOut = m_nSyncTimeOut;
}

// Runs with m_bSaveAndValidate FALSE from the base OnInitDialog, and TRUE from OK, Apply and the
// click handlers' UpdateData(TRUE). When a DDV_ check fails, MFC shows a message and stops, so the
// fields after it keep their old values.
void CSyncOptions::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // The control members are attached here, during the base OnInitDialog, before OnInitDialog and
    // FillServerLists use them.
    DDX_Control(pDX, IDC_SYNC_SERVER_LIST, m_lcServers);
    DDX_Control(pDX, IDC_SYNC_SERVER_COMBO, m_cbServers);
    DDX_Check(pDX, IDC_SYNC_ON_STARTUP, m_bSyncOnStartup);
    DDX_Check(pDX, IDC_SYNC_PERIODIC, m_bPeriodicSync);
    DDX_Text(pDX, IDC_SYNC_INTERVAL, m_nSyncInterval);
    DDV_MinMaxInt(pDX, m_nSyncInterval, 1, 999);
    // Only the index travels here; the server's name and location are set by OnSelectServer and
    // FillServerLists.
    DDX_CBIndex(pDX, IDC_SYNC_SERVER_COMBO, m_nServerIndex);
    DDX_Check(pDX, IDC_SYNC_ANNOUNCE, m_bAnnounceSync);
    DDX_Check(pDX, IDC_SYNC_SAY_TIME, m_bSyncTime);
    DDX_Text(pDX, IDC_SYNC_MESSAGE, m_strSyncMsg);
    // A radio index counted from the first button of its group, so 0 is IDC_SYNC_LAN; the
    // constructor's default is 1.
    DDX_Radio(pDX, IDC_SYNC_LAN, m_nConnectType);
    DDX_Radio(pDX, IDC_SYNC_ERR_NOTHING, m_nConnectErrorMode);
    DDX_Text(pDX, IDC_SYNC_TIMEOUT, m_nSyncTimeOut);
    // Matches the time-out spin button's range. A Synchronize Now click does not pass through this
    // check.
    DDV_MinMaxInt(pDX, m_nSyncTimeOut, 1, 60);
    DDX_Check(pDX, IDC_SYNC_NO_BIG, m_bNoBigSync);
    DDX_DateTimeCtrl(pDX, IDC_SYNC_MAX_DIFFERENCE, m_dtNoBigSync);
}

// The owner may set m_pServers beforehand; the host's list is taken only when it has not. It must
// be set before FillServerLists runs below.
BOOL CSyncOptions::OnInitDialog()
{
    if (m_pServers == NULL && m_pHost != NULL)
        m_pServers = &m_pHost->GetTimeServers();
    // Runs the first DoDataExchange, which attaches m_lcServers and m_cbServers for the lines that
    // follow.
    CPropertyPage::OnInitDialog();
    m_lcServers.InsertColumn(0, _T("Server Name/Address"), LVCFMT_LEFT, 150);
    m_lcServers.InsertColumn(1, _T("Description"), LVCFMT_LEFT, 193);
    CDateTimeCtrl* pPicker = (CDateTimeCtrl*)GetDlgItem(IDC_SYNC_MAX_DIFFERENCE);
    if (pPicker != NULL)
    {
        pPicker->SetFormat(_T("HH:mm:ss"));
        COleDateTime dtMin(1899, 12, 30, 0, 0, 0);
        COleDateTime dtMax(1899, 12, 30, 23, 59, 59);
        // The range spans one day on the OLE zero date, so the picker holds a time of day only;
        // the value is then set again inside that range.
        pPicker->SetRange(&dtMin, &dtMax);
        pPicker->SetTime(m_dtNoBigSync);
    }
    CSpinButtonCtrl* pSpin = (CSpinButtonCtrl*)GetDlgItem(IDC_SYNC_INTERVAL_SPIN);
    if (pSpin != NULL)
        pSpin->SendMessage(UDM_SETRANGE32, 1, 999);
    pSpin = (CSpinButtonCtrl*)GetDlgItem(IDC_SYNC_TIMEOUT_SPIN);
    if (pSpin != NULL)
        pSpin->SendMessage(UDM_SETRANGE32, 1, 60);
    // Only the modem button is disabled; m_nConnectType is left as loaded.
    if (m_bDialUpMissing && GetDlgItem(IDC_SYNC_MODEM) != NULL)
        GetDlgItem(IDC_SYNC_MODEM)->EnableWindow(FALSE);
    FillServerLists();
    EnableDependentControls();
    return TRUE;
}

// Rebuilds both controls from m_pServers in array order, so list row i and combo entry i name
// array element i as long as AddString appends. OnSelectServer, OnModifyServer and OnDeleteServer
// rely on that. Called after each edit, it also reselects the page's server by name.
void CSyncOptions::FillServerLists()
{
    m_lcServers.DeleteAllItems();
    m_cbServers.ResetContent();
    if (m_pServers != NULL)
    {
        for (INT_PTR i = 0; i < m_pServers->GetSize(); i++)
        {
            CTimeServer* pServer = (CTimeServer*)m_pServers->GetAt(i);
            int nRow = m_lcServers.InsertItem((int)i, pServer->m_strServer);
            m_lcServers.SetItemText(nRow, 1, pServer->m_strDescription);
            m_cbServers.AddString(pServer->m_strServer);
        }
    }
    // FindStringExact from -1 searches the whole combo and returns the first match. With
    // "b.example" at indexes 1 and 3, the server becomes index 1. An empty name counts as not
    // listed.
    m_nServerIndex = m_strServer.IsEmpty() ? CB_ERR : m_cbServers.FindStringExact(-1, m_strServer);
    // A server no longer in the list is forgotten together with its location; a server that is
    // found keeps the location it had.
    if (m_nServerIndex == CB_ERR)
    {
        m_nServerIndex = -1;
        m_strServer.Empty();
        m_strLocation.Empty();
    }
    m_cbServers.SetCurSel(m_nServerIndex);
    // Refilling the list clears its selection, so after a refill Modify and Delete are disabled
    // until a row is clicked.
    BOOL bRow = GetSelectedRow() >= 0;
    GetDlgItem(IDC_SYNC_MODIFY_SERVER)->EnableWindow(bRow);
    GetDlgItem(IDC_SYNC_DELETE_SERVER)->EnableWindow(bRow);
}

// Reads the members, not the controls, so the click handlers call UpdateData(TRUE) first.
void CSyncOptions::EnableDependentControls()
{
    const UINT periodic[] = {IDC_SYNC_EVERY_LABEL, IDC_SYNC_INTERVAL, IDC_SYNC_INTERVAL_SPIN,
                             IDC_SYNC_MINUTES_LABEL};
    for (UINT nID : periodic)
        GetDlgItem(nID)->EnableWindow(m_bPeriodicSync);
    const UINT announce[] = {IDC_SYNC_SAY_TIME, IDC_SYNC_MESSAGE_LABEL, IDC_SYNC_MESSAGE};
    for (UINT nID : announce)
        GetDlgItem(nID)->EnableWindow(m_bAnnounceSync);
    GetDlgItem(IDC_SYNC_MAX_DIFFERENCE)->EnableWindow(m_bNoBigSync);
}

int CSyncOptions::GetSelectedRow() const
{
    // The first selected item, searched from the start, or -1 when no item is selected.
    return (int)::SendMessage(m_lcServers.m_hWnd, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
}

void CSyncOptions::OnSelectServer()
{
    int nIndex = m_cbServers.GetCurSel();
    // The index is stored even when it cannot be used, e.g. -1 for no selection; name and location
    // are then left as they were.
    m_nServerIndex = nIndex;
    if (nIndex < 0 || m_pServers == NULL || nIndex >= m_pServers->GetSize())
        return;
    m_cbServers.GetLBText(nIndex, m_strServer);
    // The location is the chosen server's description: choosing index 2 of a, b, c gives
    // "c.example" and "Third".
    m_strLocation = ((CTimeServer*)m_pServers->GetAt(nIndex))->m_strDescription;
}

void CSyncOptions::OnPeriodicClicked()
{
    UpdateData(TRUE);
    EnableDependentControls();
}

void CSyncOptions::OnAnnounceClicked()
{
    UpdateData(TRUE);
    EnableDependentControls();
}

void CSyncOptions::OnNoBigClicked()
{
    UpdateData(TRUE);
    EnableDependentControls();
}

// A click may select or deselect a row, so Modify and Delete follow the current selection.
void CSyncOptions::OnListClick(NMHDR*, LRESULT* pResult)
{
    BOOL bRow = GetSelectedRow() >= 0;
    GetDlgItem(IDC_SYNC_MODIFY_SERVER)->EnableWindow(bRow);
    GetDlgItem(IDC_SYNC_DELETE_SERVER)->EnableWindow(bRow);
    *pResult = 0;
}

// Virtual, so an override can answer without showing the dialog. The m_strTransfer strings go in
// as the dialog's start values and come back only on IDOK.
INT_PTR CSyncOptions::RunServerDialog(int nMode)
{
    CServerDlg dlg(this);
    dlg.m_nMode = nMode;
    dlg.m_strName = m_strTransferName;
    dlg.m_strDescription = m_strTransferDescription;
    INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK)
    {
        m_strTransferName = dlg.m_strName;
        m_strTransferDescription = dlg.m_strDescription;
    }
    return nResult;
}

void CSyncOptions::OnAddServer()
{
    if (m_pServers == NULL)
        return;
    // Cleared so the dialog opens blank. Mode 1 is the one used for adding, 0 for modifying.
    m_strTransferName.Empty();
    m_strTransferDescription.Empty();
    if (RunServerDialog(1) != IDOK)
        return;
    // The new server is appended to the host's list at once. The array's elements are heap
    // objects, deleted by whoever removes them, as OnDeleteServer does.
    CTimeServer* pServer = new CTimeServer;
    pServer->m_strServer = m_strTransferName;
    pServer->m_strDescription = m_strTransferDescription;
    m_pServers->Add(pServer);
    // The page's selected server is unchanged and is found again by name.
    FillServerLists();
}

void CSyncOptions::OnModifyServer()
{
    // Works because the row index is the array index (see FillServerLists).
    int nRow = GetSelectedRow();
    if (m_pServers == NULL || nRow < 0 || nRow >= m_pServers->GetSize())
        return;
    CTimeServer* pServer = (CTimeServer*)m_pServers->GetAt(nRow);
    m_strTransferName = pServer->m_strServer;
    m_strTransferDescription = pServer->m_strDescription;
    if (RunServerDialog(0) != IDOK)
        return;
    // The modified server becomes the selected one, with its new description as the location.
    m_strServer = m_strTransferName;
    m_strLocation = m_strTransferDescription;
    // The object is edited in place, so the change holds even if the sheet is cancelled.
    pServer->m_strServer = m_strTransferName;
    pServer->m_strDescription = m_strTransferDescription;
    FillServerLists();
}

void CSyncOptions::OnDeleteServer()
{
    int nRow = GetSelectedRow();
    if (m_pServers == NULL || nRow < 0 || nRow >= m_pServers->GetSize())
        return;
    // CObArray::RemoveAt does not free the element, so it is deleted first. If it was the selected
    // server and no entry of that name remains, FillServerLists clears the page's server and
    // location.
    delete m_pServers->GetAt(nRow);
    m_pServers->RemoveAt(nRow);
    FillServerLists();
}

void CSyncOptions::OnSyncNow()
{
    // The page's server, before OK; everything else comes from the saved settings.
    if (m_pHost != NULL)
        m_pHost->SyncNow(m_strServer, m_strLocation);
}
