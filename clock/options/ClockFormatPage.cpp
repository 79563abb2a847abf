// ClockFormatPage.cpp: the format page: colours, font, standard or custom format, the element menu
// and the resets of one or all clocks.
#include "ClockFormatPage.h"

#include "Clock.h"
#include "ClockConfigDlg.h"
#include "velmora/resource.h"

IMPLEMENT_DYNCREATE(CClockFormatPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CClockFormatPage, CPropertyPage)
ON_BN_CLICKED(IDC_FMT_BACKCOLOR, OnBackColour)
ON_BN_CLICKED(IDC_FMT_TEXTCOLOR, OnTextColour)
ON_BN_CLICKED(IDC_FMT_FONT, OnFont)
ON_BN_CLICKED(IDC_FMT_24HOUR, On24Hour)
ON_BN_CLICKED(IDC_FMT_SECONDS, OnShowSeconds)
ON_BN_CLICKED(IDC_FMT_DAYOFWEEK, OnShowDayOfWeek)
ON_BN_CLICKED(IDC_FMT_DATE, OnShowDate)
ON_BN_CLICKED(IDC_FMT_STANDARD, OnFormatType)
ON_BN_CLICKED(IDC_FMT_CUSTOM, OnFormatType)
ON_EN_CHANGE(IDC_FMT_TEMPLATE, OnTemplateChange)
ON_CBN_SELCHANGE(IDC_FMT_ALIGN, OnAlignChange)
ON_BN_CLICKED(IDC_FMT_SHOWBIAS, OnShowBias)
ON_BN_CLICKED(IDC_FMT_FULLNAME, OnFullName)
ON_BN_CLICKED(IDC_FMT_ELEMENTS, OnFormatElements)
ON_BN_CLICKED(IDC_FMT_RESET_SELECTED, OnResetSelected)
ON_BN_CLICKED(IDC_FMT_RESET_ALL, OnResetAll)
END_MESSAGE_MAP()

void CopyDefaults(const CClock& s, CClock& t, int nChoice)
{
    // The format choice copies far more than the display format: it also copies the clock type,
    // message, sound, target time and timer fields. RESET_ZONE copies only the zone data and
    // display name, and RESET_BOTH copies both sets. Any other value copies nothing.
    if (nChoice == RESET_FORMAT || nChoice == RESET_BOTH)
    {
        t.m_b24Hour = s.m_b24Hour;
        t.m_crBackground = s.m_crBackground;
        t.m_lfFont = s.m_lfFont;
        t.m_strTemplate = s.m_strTemplate;
        t.m_nClockType = s.m_nClockType;
        t.m_bDisplayMessage = s.m_bDisplayMessage;
        t.m_strSoundName = s.m_strSoundName;
        t.m_nFormatType = s.m_nFormatType;
        t.m_bFullZoneName = s.m_bFullZoneName;
        t.m_strMessage = s.m_strMessage;
        t.m_bMessageToSpeak = s.m_bMessageToSpeak;
        t.m_bPlaySound = s.m_bPlaySound;
        t.m_bShowBias = s.m_bShowBias;
        t.m_bShowDate = s.m_bShowDate;
        t.m_bShowDayOfWeek = s.m_bShowDayOfWeek;
        t.m_bShowSeconds = s.m_bShowSeconds;
        t.m_dtTargetTime = s.m_dtTargetTime;
        t.m_crText = s.m_crText;
        t.m_nTextLayout = s.m_nTextLayout;
        t.m_tsInterval = s.m_tsInterval;
        t.m_tsRemaining = s.m_tsRemaining;
        t.m_strTimerName = s.m_strTimerName;
        t.m_nTimerState = s.m_nTimerState;
    }
    // Checked independently of the first branch, so RESET_BOTH runs both blocks.
    if (nChoice == RESET_ZONE || nChoice == RESET_BOTH)
    {
        t.m_tzi = s.m_tzi;
        t.m_strDisplayName = s.m_strDisplayName;
    }
}

namespace
{
// Pairs a command id returned by the element menu with the text that command inserts into the
// custom template.
struct ELEMENTTEXT
{
    UINT nID;
    LPCTSTR pszText;
};
// ElementText searches this table from the start and stops at the first matching id, so a menu id
// missing from the table inserts nothing.
const ELEMENTTEXT kElements[] = {
    {32824, _T("dddd, dd MMM yyyy")},
    {32832, _T("ddd, MMMM dd, yyyy")},
    {32826, _T("dd-MMM-yy")},
    {32827, _T("MM/dd/yyyy")},
    {32828, _T("dd/MM/yyyy")},
    {32829, _T("HH:mm:ss")},
    {32830, _T("hh:mm:ss tt")},
    {32831, _T("h.mm t")},
    {32833, _T("d")},
    {32834, _T("dd")},
    {32835, _T("ddd")},
    {32836, _T("dddd")},
    {32837, _T("M")},
    {32838, _T("MM")},
    {32839, _T("MMM")},
    {32840, _T("MMMM")},
    {32841, _T("yy")},
    {32842, _T("yyyy")},
    {32843, _T("w")},
    {32844, _T("ww")},
    {32845, _T("D")},
    {32846, _T("DD")},
    {32847, _T("h")},
    {32848, _T("hh")},
    {32849, _T("H")},
    {32850, _T("HH")},
    {32851, _T("m")},
    {32852, _T("mm")},
    {32853, _T("s")},
    {32854, _T("ss")},
    {32855, _T("t")},
    {32856, _T("tt")},
    {32857, _T("z")},
    {32858, _T("zz")},
    {32859, _T("ZZ")},
    {32860, _T("'")},
    {32861, _T("|")},
    {32862, _T("~")},
};
} // namespace

// m_nTextLayout starts at 1, the same fallback LoadFromClock uses for an out-of-range layout.
CClockFormatPage::CClockFormatPage() : CPropertyPage(IDD)
{
    m_bDefaultMode = FALSE;
    m_pResetSource = NULL;
    m_pClocks = NULL;
    m_pbReloadZone = NULL;
    m_pRepaint = NULL;
    m_pClock = NULL;
    memset(&m_lfFont, 0, sizeof(m_lfFont));
    m_crText = 0;
    m_crBackground = 0;
    m_b24Hour = FALSE;
    m_bShowDate = FALSE;
    m_bShowDayOfWeek = FALSE;
    m_bShowSeconds = FALSE;
    m_nFormatType = 0;
    m_nTextLayout = 1;
    m_bShowBias = FALSE;
    m_bFullName = FALSE;
    m_nResetChoice = 0;
    m_bLoading = FALSE;
}

// Linear scan of kElements. For example, 32829 returns "HH:mm:ss", while 0 or any unlisted id
// returns NULL.
LPCTSTR CClockFormatPage::ElementText(UINT nID)
{
    for (size_t i = 0; i < sizeof(kElements) / sizeof(kElements[0]); i++)
        if (kElements[i].nID == nID)
            return kElements[i].pszText;
    return NULL;
}

// With no clock, the page keeps its previous values.
void CClockFormatPage::LoadFromClock()
{
    if (m_pClock == NULL)
        return;
    const CClock& c = *m_pClock;
    m_crBackground = c.m_crBackground;
    m_crText = c.m_crText;
    m_lfFont = c.m_lfFont;
    m_b24Hour = c.m_b24Hour;
    m_bShowDate = c.m_bShowDate;
    m_bShowDayOfWeek = c.m_bShowDayOfWeek;
    m_bShowSeconds = c.m_bShowSeconds;
    // The page stores the radio index rather than the clock's value: FORMATTYPE_CUSTOM becomes 1,
    // and every other format type becomes 0 (standard).
    m_nFormatType = c.m_nFormatType == FORMATTYPE_CUSTOM ? 1 : 0;
    m_strTemplate = c.m_strTemplate;
    // Keeps the combo index inside its three entries. A stored layout of 5 or -1 shows as 1
    // (Centered).
    m_nTextLayout = (c.m_nTextLayout >= 0 && c.m_nTextLayout <= 2) ? c.m_nTextLayout : 1;
    m_bShowBias = c.m_bShowBias;
    m_bFullName = c.m_bFullZoneName;
}

// Each radio group's index counts from its first button. ResetClocks passes m_nResetChoice on as
// the RESET_ value, so the order of the reset buttons decides which reset each one means.
void CClockFormatPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FMT_TEMPLATE, m_editTemplate);
    DDX_Control(pDX, IDC_FMT_ELEMENTS, m_btnElements);
    DDX_Check(pDX, IDC_FMT_24HOUR, m_b24Hour);
    DDX_Check(pDX, IDC_FMT_DATE, m_bShowDate);
    DDX_Check(pDX, IDC_FMT_DAYOFWEEK, m_bShowDayOfWeek);
    DDX_Check(pDX, IDC_FMT_SECONDS, m_bShowSeconds);
    DDX_Radio(pDX, IDC_FMT_STANDARD, m_nFormatType);
    DDX_Text(pDX, IDC_FMT_TEMPLATE, m_strTemplate);
    DDX_CBIndex(pDX, IDC_FMT_ALIGN, m_nTextLayout);
    DDX_Check(pDX, IDC_FMT_SHOWBIAS, m_bShowBias);
    DDX_Check(pDX, IDC_FMT_FULLNAME, m_bFullName);
    DDX_Radio(pDX, IDC_FMT_RESET_FORMAT, m_nResetChoice);
}

BOOL CClockFormatPage::OnInitDialog()
{
    // Set before the base OnInitDialog, whose data exchange fills the template edit. The EN_CHANGE
    // that fill raises is then ignored by OnTemplateChange instead of writing back into the clock.
    m_bLoading = TRUE;
    CPropertyPage::OnInitDialog();
    // The combo is empty during the base class's data exchange, so the layout index only takes
    // effect through the second UpdateData, which runs after these strings are added.
    CComboBox* pAlign = (CComboBox*)GetDlgItem(IDC_FMT_ALIGN);
    if (pAlign != NULL)
    {
        pAlign->AddString(_T("Left"));
        pAlign->AddString(_T("Centered"));
        pAlign->AddString(_T("Right"));
    }
    // Each time the page is built, the reset choice starts at the first option.
    m_nResetChoice = 0;
    UpdateData(FALSE);
    GetDlgItem(IDC_FMT_DAYOFWEEK)->EnableWindow(m_bShowDate);
    // When the default clock is edited, there are no other clocks to reset, and the single reset
    // acts on the default.
    if (m_bDefaultMode)
    {
        GetDlgItem(IDC_FMT_RESET_ALL)->EnableWindow(FALSE);
        GetDlgItem(IDC_FMT_RESET_SELECTED)->SetWindowText(_T("Reset Default"));
    }
    EnableControls();
    m_bLoading = FALSE;
    return TRUE;
}

// GetSafeHwnd lets ResetClocks call this before the page exists. The standard checkboxes and the
// custom template controls are enabled in opposite states, and "full name" also requires "show
// bias".
void CClockFormatPage::EnableControls()
{
    if (GetSafeHwnd() == NULL)
        return;
    BOOL bStandard = m_nFormatType == 0;
    GetDlgItem(IDC_FMT_24HOUR)->EnableWindow(bStandard);
    GetDlgItem(IDC_FMT_DATE)->EnableWindow(bStandard);
    GetDlgItem(IDC_FMT_DAYOFWEEK)->EnableWindow(bStandard);
    GetDlgItem(IDC_FMT_SECONDS)->EnableWindow(bStandard);
    GetDlgItem(IDC_FMT_SHOWBIAS)->EnableWindow(bStandard);
    GetDlgItem(IDC_FMT_FULLNAME)->EnableWindow(bStandard && m_bShowBias);
    GetDlgItem(IDC_FMT_TEMPLATE_LABEL)->EnableWindow(!bStandard);
    GetDlgItem(IDC_FMT_TEMPLATE)->EnableWindow(!bStandard);
    GetDlgItem(IDC_FMT_ALIGN_LABEL)->EnableWindow(!bStandard);
    GetDlgItem(IDC_FMT_ALIGN)->EnableWindow(!bStandard);
    GetDlgItem(IDC_FMT_ELEMENTS)->EnableWindow(!bStandard);
}

// Every edit is already in the clock, so repainting the target shows it. With no target, or one
// without a window, nothing repaints.
void CClockFormatPage::Changed()
{
    if (m_pRepaint != NULL && m_pRepaint->GetSafeHwnd() != NULL)
        m_pRepaint->InvalidateRect(NULL, TRUE);
}

// The dialog opens at the current colour. Cancel leaves both the page and the clock unchanged.
void CClockFormatPage::OnBackColour()
{
    CColorDialog dlg(m_crBackground, CC_RGBINIT | CC_FULLOPEN, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_crBackground = dlg.GetColor();
    if (m_pClock != NULL)
        m_pClock->m_crBackground = m_crBackground;
    Changed();
}

void CClockFormatPage::OnTextColour()
{
    CColorDialog dlg(m_crText, CC_RGBINIT, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_crText = dlg.GetColor();
    if (m_pClock != NULL)
        m_pClock->m_crText = m_crText;
    Changed();
}

void CClockFormatPage::OnFont()
{
    // Opens with the page's font. On OK the chosen font goes into the page and the clock.
    CFontDialog dlg(&m_lfFont, CF_SCREENFONTS | CF_EFFECTS, NULL, this);
    if (dlg.DoModal() != IDOK)
        return;
    dlg.GetCurrentFont(&m_lfFont);
    if (m_pClock != NULL)
        m_pClock->m_lfFont = m_lfFont;
    Changed();
}

void CClockFormatPage::On24Hour()
{
    // UpdateData(TRUE) reads every control into the page, but only the 24-hour flag is written to
    // the clock here. The other toggle handlers follow the same pattern.
    UpdateData(TRUE);
    if (m_pClock != NULL)
        m_pClock->m_b24Hour = m_b24Hour;
    Changed();
}

void CClockFormatPage::OnShowSeconds()
{
    UpdateData(TRUE);
    if (m_pClock != NULL)
        m_pClock->m_bShowSeconds = m_bShowSeconds;
    Changed();
}

void CClockFormatPage::OnShowDayOfWeek()
{
    UpdateData(TRUE);
    if (m_pClock != NULL)
        m_pClock->m_bShowDayOfWeek = m_bShowDayOfWeek;
    Changed();
}

void CClockFormatPage::OnShowDate()
{
    UpdateData(TRUE);
    if (m_pClock != NULL)
        m_pClock->m_bShowDate = m_bShowDate;
    // The day-of-week option only applies when the date is shown.
    GetDlgItem(IDC_FMT_DAYOFWEEK)->EnableWindow(m_bShowDate);
    Changed();
}

void CClockFormatPage::OnFormatType()
{
    UpdateData(TRUE);
    if (m_pClock != NULL)
        m_pClock->m_nFormatType = m_nFormatType;
    // A switch between standard and custom swaps which controls are enabled.
    EnableControls();
    Changed();
}

void CClockFormatPage::OnTemplateChange()
{
    // Reads only the edit control, skipping the other controls' data exchange. It ignores changes
    // raised while the page loads values into the controls.
    if (m_bLoading || m_editTemplate.GetSafeHwnd() == NULL)
        return;
    m_editTemplate.GetWindowText(m_strTemplate);
    if (m_pClock != NULL)
        m_pClock->m_strTemplate = m_strTemplate;
    Changed();
}

void CClockFormatPage::OnAlignChange()
{
    UpdateData(TRUE);
    if (m_pClock != NULL)
        m_pClock->m_nTextLayout = m_nTextLayout;
    Changed();
}

void CClockFormatPage::OnShowBias()
{
    UpdateData(TRUE);
    if (m_pClock != NULL)
        m_pClock->m_bShowBias = m_bShowBias;
    // Enabling "full name" depends on "show bias".
    EnableControls();
    Changed();
}

void CClockFormatPage::OnFullName()
{
    UpdateData(TRUE);
    if (m_pClock != NULL)
        m_pClock->m_bFullZoneName = m_bFullName;
    Changed();
}

void CClockFormatPage::InsertElement(UINT nID)
{
    // An id not in the table, or a page with no edit window yet, inserts nothing.
    LPCTSTR pszText = ElementText(nID);
    if (pszText == NULL || m_editTemplate.GetSafeHwnd() == NULL)
        return;
    // The edit's change notification carries the new template into the clock.
    m_editTemplate.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)pszText);
}

// Drops the menu from the button's bottom-left corner. The button's placement is in this page's
// client coordinates, so it is converted to screen coordinates for TrackPopupMenu.
void CClockFormatPage::OnFormatElements()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_FORMAT_ELEMENTS))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == NULL)
        return;
    WINDOWPLACEMENT wp;
    wp.length = sizeof(wp);
    m_btnElements.GetWindowPlacement(&wp);
    CPoint pt(wp.rcNormalPosition.left, wp.rcNormalPosition.bottom - 1);
    ClientToScreen(&pt);
    // TPM_RETURNCMD returns the chosen id instead of posting a command. The return is 0 when the
    // menu is dismissed, and nothing is inserted in that case.
    UINT nID = (UINT)pPopup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, this);
    menu.DestroyMenu();
    if (nID != 0)
        InsertElement(nID);
}

// For example, RESET_BOTH gives "This will reset the format and timezone in all your clocks."
// followed by the question. Any value other than 1 or 2 reads as "display format".
CString CClockFormatPage::ResetAllQuestion(int nChoice)
{
    CString str = _T("This will reset the ");
    if (nChoice == RESET_ZONE)
        str += _T("timezone used");
    else if (nChoice == RESET_BOTH)
        str += _T("format and timezone");
    else
        str += _T("display format");
    str += _T(" in all your clocks.\nAre you really sure you want to do this?");
    return str;
}

void CClockFormatPage::ResetClocks(BOOL bAll)
{
    // Reads the reset choice radio, along with every other control.
    UpdateData(TRUE);
    // With no clock or no reset source, it returns before asking anything.
    if (m_pClock == NULL || m_pResetSource == NULL)
        return;
    int nChoice = m_nResetChoice;
    if (bAll)
    {
        // Answering No leaves every clock, including the edited one, unchanged.
        if (AfxMessageBox(ResetAllQuestion(nChoice), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // Skips null entries, clocks of other types and the source itself. The edited clock may be
        // changed here and again just below, which gives the same result.
        for (INT_PTR i = 0; m_pClocks != NULL && i < m_pClocks->GetSize(); i++)
        {
            CClock* pClock = (CClock*)m_pClocks->GetAt(i);
            if (pClock == NULL || pClock->m_nClockType != CLOCKTYPE_CLOCK || pClock == m_pResetSource)
                continue;
            CopyDefaults(*m_pResetSource, *pClock, nChoice);
        }
    }
    // The edited clock is reset in both modes.
    CopyDefaults(*m_pResetSource, *m_pClock, nChoice);
    // The zone page takes the clock's zone back at its next apply.
    if (m_pbReloadZone != NULL)
        *m_pbReloadZone = TRUE;
    Changed();

    // The reloaded template must not echo back through OnTemplateChange, so m_bLoading is held
    // TRUE while the controls are refilled.
    m_bLoading = TRUE;
    LoadFromClock();
    if (GetSafeHwnd() != NULL)
        UpdateData(FALSE);
    m_bLoading = FALSE;
    // Called after loading because the reset may have changed the format type or the bias flag.
    EnableControls();
}

void CClockFormatPage::OnResetSelected()
{
    ResetClocks(FALSE);
}

void CClockFormatPage::OnResetAll()
{
    // The button is already disabled in default mode, but this check also stops the reset-all path
    // if the button's command arrives anyway.
    if (m_bDefaultMode)
        return;
    ResetClocks(TRUE);
}
