// CMainClockDlg: the About box and the online version check.
#include "MainClockDlg.h"

#include "AboutDlg.h"
#include "PlatformServices.h"
#include "VersionCheckDlg.h"
#include "resource.h"

namespace
{
// The character's introduction of the program in the About box.
class CAgentIntroducer : public IAboutIntroducer
{
public:
    // Keeps the window pointer and a reference to its settings without owning either. OnCmdAbout
    // builds it on its stack, so both outlive the modal About box that calls it.
    CAgentIntroducer(CMainClockDlg* pDlg, const CSettings& settings) : m_pDlg(pDlg), m_settings(settings) {}
    // The requests go to the window in the order written: opening animations, the spoken title and
    // maker, two more animations, the visit line. The character is hidden at the end only when
    // m_bHidePostSpeech is set; otherwise it stays as it was left.
    void IntroduceProgram(const CString& strTitle) override
    {
        static const LPCTSTR kOpening[] = {_T("RestPose"), _T("DoMagic1"), _T("DoMagic2"), _T("RestPose"),
                                           _T("Read")};
        for (LPCTSTR pszAnimation : kOpening)
            m_pDlg->PlayAgentAnimation(pszAnimation);
        m_pDlg->AgentSpeak(_T("This is ") + strTitle);
        m_pDlg->AgentSpeak(_T("It is made by Quendra Labs, who keep every time zone on your desktop."));
        m_pDlg->PlayAgentAnimation(_T("ReadReturn"));
        m_pDlg->PlayAgentAnimation(_T("Search"));
        m_pDlg->AgentSpeak(_T("To download the latest version, please visit our Website."));
        if (m_settings.m_bHidePostSpeech)
            m_pDlg->HideAgent();
    }

private:
    CMainClockDlg* m_pDlg;
    const CSettings& m_settings;
};

// The version-check window's view of the clock window's settings.
class CClockVersionHost : public IVersionCheckHost
{
public:
    // The reference is not const, so SetLastCheck writes straight into the window's own
    // m_settings. Every getter reads that live copy, so a changed interval or beta choice counts
    // from the next call.
    CClockVersionHost(CMainClockDlg* pDlg, CSettings& settings) : m_pDlg(pDlg), m_settings(settings) {}
    int GetCheckInterval() override { return m_settings.m_nVersCheckInt; }
    BOOL GetCheckBeta() override { return m_settings.m_bVersCheckBeta; }
    COleDateTime GetLastCheck() override { return m_settings.m_dtLastVersCheck; }
    // Saved at once, so the time of a check is kept even if the program ends before any other
    // save.
    void SetLastCheck(const COleDateTime& dt) override
    {
        m_settings.m_dtLastVersCheck = dt;
        m_pDlg->SaveSettings();
    }
    BOOL HasDefaultRoute() override { return m_pDlg->HasDefaultRoute(); }
    COleDateTime GetNow() override { return GetLocalNow(); }

private:
    CMainClockDlg* m_pDlg;
    CSettings& m_settings;
};
} // namespace

// Running it again does nothing while a window exists. The host is made first because the window
// is given it. If Create fails, both are deleted and both pointers are left NULL. m_bVersionUsable
// keeps what ShowCheckWindow returned, and the check command stays disabled without it.
void CMainClockDlg::CreateVersionWindow()
{
    if (m_pVersionDlg != NULL)
        return;
    m_pVersionHost = new CClockVersionHost(this, m_settings);
    m_pVersionDlg = new CVersionCheckDlg(m_pVersionHost);
    if (!m_pVersionDlg->Create(this))
    {
        DestroyVersionWindow();
        return;
    }
    m_bVersionUsable = m_pVersionDlg->ShowCheckWindow();
}

// The window goes before the host it points to. Calling this with nothing made is harmless, as
// deleting NULL does nothing.
void CMainClockDlg::DestroyVersionWindow()
{
    // A check still running keeps what it needs; the window and the host go now.
    delete m_pVersionDlg;
    m_pVersionDlg = NULL;
    delete m_pVersionHost;
    m_pVersionHost = NULL;
    m_bVersionUsable = FALSE;
}

BOOL CMainClockDlg::HasDefaultRoute()
{
    return HasDefaultNetworkRoute();
}

void CMainClockDlg::OnCheckVersion()
{
    if (m_pVersionDlg != NULL)
        m_pVersionDlg->StartCheck(TRUE, m_settings.m_bVersCheckBeta);
}

void CMainClockDlg::OnUpdateCheckVersion(CCmdUI* pCmdUI)
{
    // All three conditions are needed: a window, a usable check, and a default network route.
    pCmdUI->Enable(m_pVersionDlg != NULL && m_bVersionUsable && HasDefaultRoute());
}

void CMainClockDlg::OnCmdAbout()
{
    // The About box edits nothing: each request opens one, even over another.
    CAboutDlg dlg(this);
    CAgentIntroducer introducer(this, m_settings);
    dlg.m_pIntroducer = &introducer;
    // Auto-hide is held off only while the modal box is open, and is resumed once DoModal returns.
    SuspendAutoHide(TRUE);
    dlg.DoModal();
    SuspendAutoHide(FALSE);
}
