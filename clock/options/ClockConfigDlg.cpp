// ClockConfigDlg.cpp: the clock configuration dialog with its child sheet, the preview pop-up, and
// the copies that Cancel puts back.
#include "ClockConfigDlg.h"

#include "AppMessages.h"
#include "Clock.h"
#include "OffscreenDC.h"
#include "velmora/resource.h"

// ---- CClockEditBackup ------------------------------------------------------------------------------

// What the dialog is opened on, and so what Cancel puts back: the colours, the font, the display
// flags, the format type, the text layout, the template, the zone and the name.
static void CopyEditedFields(const CClock& s, CClock& t)
{
    // Only these fields are saved and put back; any other CClock member changed while the dialog
    // is open stays changed after Cancel.
    t.m_crBackground = s.m_crBackground;
    t.m_crText = s.m_crText;
    t.m_lfFont = s.m_lfFont;
    t.m_b24Hour = s.m_b24Hour;
    t.m_bShowDate = s.m_bShowDate;
    t.m_bShowDayOfWeek = s.m_bShowDayOfWeek;
    t.m_bShowSeconds = s.m_bShowSeconds;
    t.m_bShowBias = s.m_bShowBias;
    t.m_bFullZoneName = s.m_bFullZoneName;
    t.m_nFormatType = s.m_nFormatType;
    t.m_nTextLayout = s.m_nTextLayout;
    t.m_strTemplate = s.m_strTemplate;
    t.m_tzi = s.m_tzi;
    t.m_strDisplayName = s.m_strDisplayName;
}

CClockEditBackup::~CClockEditBackup()
{
    Forget();
}

void CClockEditBackup::Keep(CClock* pClock)
{
    // A NULL clock is ignored. A clock already kept keeps its first copy, so Restore returns it to
    // its state at the first Keep.
    if (pClock == NULL)
        return;
    for (size_t i = 0; i < m_kept.size(); i++)
        if (m_kept[i].first == pClock)
            return;
    // The copy belongs to the backup until Forget deletes it.
    CClock* pCopy = new CClock;
    CopyEditedFields(*pClock, *pCopy);
    m_kept.push_back(std::make_pair(pClock, pCopy));
}

void CClockEditBackup::Restore()
{
    for (size_t i = 0; i < m_kept.size(); i++)
        CopyEditedFields(*m_kept[i].second, *m_kept[i].first);
    // The copies are freed after restoring, so a second Restore does nothing.
    Forget();
}

void CClockEditBackup::Forget()
{
    // Only the copies are deleted, never the clocks they came from.
    for (size_t i = 0; i < m_kept.size(); i++)
        delete m_kept[i].second;
    m_kept.clear();
}

// ---- CClockPopupWnd --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CClockPopupWnd, CDialog)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CClockPopupWnd::CClockPopupWnd() : CDialog(IDD)
{
    m_pRenderer = NULL;
    m_pClock = NULL;
    m_rcClient.SetRectEmpty();
    m_nTimer = 0;
}

void CClockPopupWnd::StartPreview()
{
    // Called after Create. The cached client rect is used until OnPaint resizes the window, and
    // the first drawing comes at the first one-second tick.
    GetClientRect(&m_rcClient);
    m_nTimer = SetTimer(PREVIEW_TIMER_ID, 1000, NULL);
}

static COleDateTime UtcNow()
{
    SYSTEMTIME st;
    ::GetSystemTime(&st);
    return COleDateTime(st);
}

void CClockPopupWnd::OnPaint()
{
    // A paint only measures and sizes the window; the one-second timer draws the clock.
    CPaintDC dc(this);
    if (m_pRenderer == NULL || m_pClock == NULL)
        return;
    // The extent is measured on a scratch bitmap: the renderer always draws as it measures.
    CDC dcMeasure;
    dcMeasure.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, 1, 1);
    CBitmap* pOld = dcMeasure.SelectObject(&bmp);
    CSize extent = m_pRenderer->RenderClock(&dcMeasure, m_pClock, CRect(0, 0, 0, 0), UtcNow(), FALSE);
    dcMeasure.SelectObject(pOld);

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The window is made 5 pixels bigger than the extent each way, so an extent of 120 by 30 gives
    // 125 by 35. It is resized only when the size differs.
    CSize want(extent.cx + 5, extent.cy + 5);
    if (rcWindow.Size() != want)
    {
        SetWindowPos(NULL, 0, 0, want.cx, want.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(&m_rcClient);
    }
}

void CClockPopupWnd::DrawPreview()
{
    // The window may already be gone when a timer message is still being handled.
    if (m_pRenderer == NULL || m_pClock == NULL || GetSafeHwnd() == NULL)
        return;
    CClientDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    COffscreenDC mem(&dc, rc);
    // The clock is drawn into a COffscreenDC over the client area, cleared first with the window
    // DC's background colour.
    mem.FillSolidRect(rc, dc.GetBkColor());
    m_pRenderer->RenderClock(&mem, m_pClock, rc, UtcNow(), FALSE);
}

void CClockPopupWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == PREVIEW_TIMER_ID)
        DrawPreview();
    // Timer IDs other than the preview's are left to the base class.
    CDialog::OnTimer(nIDEvent);
}

void CClockPopupWnd::OnLButtonDown(UINT, CPoint point)
{
    // Dragged by any point: the click is handed on as one on a caption.
    CPoint pt = point;
    ClientToScreen(&pt);
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
}

void CClockPopupWnd::OnDestroy()
{
    if (m_nTimer != 0)
    {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    CDialog::OnDestroy();
}

// ---- CClockConfigDlg -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CClockConfigDlg, CDialog)
ON_WM_DESTROY()
ON_REGISTERED_MESSAGE(WM_CLOCKRESET, OnClockReset)
END_MESSAGE_MAP()

CClockConfigDlg::CClockConfigDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_bPreview = FALSE;
    m_bNoZonePage = FALSE;
    m_pClock = NULL;
    m_pRenderer = NULL;
    m_pPreview = NULL;
    m_bReloadZone = FALSE;
}

CClockConfigDlg::~CClockConfigDlg()
{
    // Only the object is deleted here; its window is destroyed in OnDestroy.
    delete m_pPreview;
}

// Must run before DoModal. It points both pages at the same clock and at the shared m_bReloadZone
// flag, which it clears. The pages repaint pRepaint until OnInitDialog swaps in the preview.
void CClockConfigDlg::Prepare(CClock* pClock, const CClock* pResetSource, CObArray* pClocks, CWnd* pRepaint,
                              int nDateOrder, LPCTSTR pszTZFile, BOOL bDefaultMode)
{
    m_pClock = pClock;
    m_bReloadZone = FALSE;

    m_formatPage.m_pClock = pClock;
    m_formatPage.m_pResetSource = pResetSource;
    m_formatPage.m_pClocks = pClocks;
    m_formatPage.m_pbReloadZone = &m_bReloadZone;
    m_formatPage.m_pRepaint = pRepaint;
    m_formatPage.m_bDefaultMode = bDefaultMode;
    m_formatPage.LoadFromClock();

    m_zonePage.m_pClock = pClock;
    m_zonePage.m_pClockWnd = pRepaint;
    m_zonePage.m_pbReloadZone = &m_bReloadZone;
    m_zonePage.m_pPreviewWnd = pRepaint;
    m_zonePage.m_nDateOrder = nDateOrder;
    m_zonePage.m_strTZFile = pszTZFile;
    // With a clock, its name and zone become the zone page's current selection; without one, the
    // page keeps what it had.
    if (pClock != NULL)
    {
        m_zonePage.m_strSelectedName = pClock->m_strDisplayName;
        m_zonePage.m_tziSelected = pClock->m_tzi;
    }
}

INT_PTR CClockConfigDlg::DoModal()
{
    // The backup is cleared and taken fresh on each call. Any result other than IDOK, including a
    // failed DoModal, restores the fields to their state on entry.
    m_backup.Forget();
    m_backup.Keep(m_pClock);
    INT_PTR nResult = CDialog::DoModal();
    if (nResult == IDOK)
        m_backup.Forget();
    else
        m_backup.Restore();
    return nResult;
}

BOOL CClockConfigDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWnd* pPlace = GetDlgItem(IDC_CFG_PLACEHOLDER);
    m_sheet.AddPage(&m_formatPage);
    // When there is no zone page, the placeholder is hidden but is still used below to place the
    // sheet.
    if (!m_bNoZonePage)
        m_sheet.AddPage(&m_zonePage);
    else if (pPlace != NULL)
        pPlace->ShowWindow(SW_HIDE);

    m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // If the sheet cannot be created, the dialog opens without it.
    if (!m_sheet.Create(this, WS_CHILD | WS_VISIBLE, 0))
        return TRUE;
    // The dialog's own OK and Cancel end it: the child sheet's buttons are not shown.
    static const int kSheetButtons[] = {IDOK, IDCANCEL, IDHELP, 0x3021};
    for (int nButton : kSheetButtons)
    {
        CWnd* pButton = m_sheet.GetDlgItem(nButton);
        if (pButton != NULL)
            pButton->ShowWindow(SW_HIDE);
    }
    // WS_EX_CONTROLPARENT lets Tab and mnemonic keys move from the dialog into the sheet's pages.
    m_sheet.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_sheet.ModifyStyle(0, WS_TABSTOP);
    if (pPlace != NULL)
    {
        CRect rc;
        pPlace->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // The sheet is placed 7 pixels up and left of the placeholder: a placeholder at (20, 30)
        // puts the sheet at (13, 23).
        m_sheet.SetWindowPos(NULL, rc.left - 7, rc.top - 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (m_bPreview && m_pRenderer != NULL)
    {
        // Centred now rather than after initialisation, so that the preview is placed beside the
        // dialog where it will stay.
        CenterWindow();
        // If Create fails, the pages keep pRepaint and the object stays allocated until the
        // destructor.
        m_pPreview = new CClockPopupWnd;
        m_pPreview->m_pRenderer = m_pRenderer;
        m_pPreview->m_pClock = m_pClock;
        if (m_pPreview->Create(CClockPopupWnd::IDD, this))
        {
            m_formatPage.m_pRepaint = m_pPreview;
            m_zonePage.m_pPreviewWnd = m_pPreview;
            CRect rcDlg;
            GetWindowRect(&rcDlg);
            // The preview's left edge is set at the dialog's right edge, with their tops aligned.
            m_pPreview->SetWindowPos(&CWnd::wndTop, rcDlg.right, rcDlg.top, 0, 0,
                                     SWP_NOSIZE | SWP_NOACTIVATE);
            m_pPreview->ShowWindow(SW_SHOWNOACTIVATE);
            m_pPreview->StartPreview();
        }
    }
    return TRUE;
}

void CClockConfigDlg::OnDestroy()
{
    // The preview's timer goes with its window, before the clock it draws can go.
    if (m_pPreview != NULL && m_pPreview->GetSafeHwnd() != NULL)
        m_pPreview->DestroyWindow();
    // The page pointers are cleared, so the pages no longer reach the preview once its window is
    // gone.
    m_formatPage.m_pRepaint = NULL;
    m_zonePage.m_pPreviewWnd = NULL;
    CDialog::OnDestroy();
}

LRESULT CClockConfigDlg::OnClockReset(WPARAM, LPARAM)
{
    // A property page's window exists only after the page has been shown, so a reset is forwarded
    // only in that case.
    if (m_zonePage.GetSafeHwnd() != NULL)
        m_zonePage.OnClockReset();
    return 0;
}
