// CDemoControls: the combo box and edit box buttons on their own bar, and a key bound at start.
#include "DemoControls.h"

#include "ORXToolbarComboBoxButton.h"
#include "ORXToolbarEditBoxButton.h"

// Matches the exact, case-sensitive ten-character prefix including its space, then leaves only the
// rest for the caller. "/controls   /x" becomes "/x"; "/controls" alone fails.
BOOL CDemoControls::Wanted(CString& strCommandLine)
{
    if (strCommandLine.Left(10) != _T("/controls "))
        return FALSE;
    strCommandLine = strCommandLine.Mid(10);
    strCommandLine.TrimLeft();
    return TRUE;
}

BOOL CDemoControls::Create(CFrameWnd* pFrame, PFN_LOG pfnLog)
{
    // Stored first, because the log call at the end goes through m_pfnLog.
    m_pFrame = pFrame;
    m_pfnLog = pfnLog;
    if (!m_wndBar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, ID_DEMO_CTRLSBAR))
        return FALSE;
    m_wndBar.SetWindowText(_T("Controls"));
    CORXToolbarComboBoxButton combo(ID_DEMO_COMBO, -1, CORXToolbarComboBoxButton::kDefaultStyle, 120);
    combo.AddItem(_T("Alpha"), 100);
    combo.AddItem(_T("Beta"), 200);
    combo.AddItem(_T("Gamma"), 300);
    CORXToolbarEditBoxButton edit(ID_DEMO_EDIT, -1,
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER, 120);
    // InsertButtonCopy stores a copy and returns its index, negative on failure. If the combo
    // insertion fails, the edit box is never inserted.
    int iCombo = m_wndBar.InsertButtonCopy(combo);
    if (iCombo < 0 || m_wndBar.InsertButtonCopy(edit) < 0)
        return FALSE;
    // A copy takes the items and not the selection.
    CORXToolbarComboBoxButton* pCombo =
        DYNAMIC_DOWNCAST(CORXToolbarComboBoxButton, m_wndBar.GetButton(iCombo));
    // The selection goes on the bar's own copy, found by its index, not on the local combo.
    if (pCombo == NULL || !pCombo->SelectItem(0, FALSE))
        return FALSE;

    // Ctrl+K, bound through the keyboard manager into the frame's own table.
    ACCEL accel = {FVIRTKEY | FCONTROL, 'K', ID_DEMO_KEYED};
    // The table AssignKey builds from the frame's table and the key is installed on the frame. A
    // failure here fails the whole Create after the bar already exists.
    HACCEL hAccel = CORXKeyboardManager::AssignKey(pFrame->m_hAccelTable, accel);
    if (!CORXKeyboardManager::InstallTable(pFrame, hAccel))
        return FALSE;
    CString strKey;
    // Reads the key text back from the frame, so the log shows the binding as installed.
    CORXKeyboardManager::FindDefaultAccelerator(ID_DEMO_KEYED, strKey, pFrame, TRUE);
    m_pfnLog("key assigned %s", (LPCTSTR)strKey);
    return TRUE;
}

void CDemoControls::LogPlaces()
{
    for (UINT nID : {ID_DEMO_COMBO, ID_DEMO_EDIT})
    {
        int iIndex = m_wndBar.CommandToIndex(nID);
        CORXToolbarButton* pButton = m_wndBar.GetButton(iIndex);
        HWND hwnd = pButton != NULL ? pButton->GetHwnd() : NULL;
        // Rectangles are in screen coordinates from GetWindowRect; a button without a window logs
        // all zeros.
        CRect rect(0, 0, 0, 0);
        if (hwnd != NULL)
            ::GetWindowRect(hwnd, &rect);
        m_pfnLog("control %u %ld %ld %ld %ld", nID, rect.left, rect.top, rect.right, rect.bottom);
    }
}

// TRUE means handled. Selection end on the combo is tested before the combo's general branch,
// which would otherwise catch it. The edit box handles only EN_CHANGE, so its other codes return
// FALSE.
BOOL CDemoControls::OnCommand(WPARAM wParam)
{
    UINT nID = LOWORD(wParam);
    int iCode = HIWORD(wParam);
    if (nID == ID_DEMO_KEYED)
    {
        m_pfnLog("keyed %u", nID);
        return TRUE;
    }
    if (nID == ID_DEMO_COMBO && iCode == CBN_SELENDOK)
    {
        CORXToolbarComboBoxButton* pCombo =
            DYNAMIC_DOWNCAST(CORXToolbarComboBoxButton, m_wndBar.GetButton(m_wndBar.CommandToIndex(nID)));
        if (pCombo != NULL)
            m_pfnLog("combo %d %s", pCombo->GetCurSel(), pCombo->GetText());
        return TRUE;
    }
    if (nID == ID_DEMO_COMBO)
    {
        // The control's other notifications, and any command it sends without one.
        CORXToolbarComboBoxButton* pCombo =
            DYNAMIC_DOWNCAST(CORXToolbarComboBoxButton, m_wndBar.GetButton(m_wndBar.CommandToIndex(nID)));
        CComboBox* pCtrl = pCombo != NULL ? pCombo->GetComboBox() : NULL;
        m_pfnLog("combo code %d %d", iCode, pCtrl != NULL ? pCtrl->GetCurSel() : -1);
        return TRUE;
    }
    if (nID == ID_DEMO_EDIT && iCode == EN_CHANGE)
    {
        CORXToolbarEditBoxButton* pEdit =
            DYNAMIC_DOWNCAST(CORXToolbarEditBoxButton, m_wndBar.GetButton(m_wndBar.CommandToIndex(nID)));
        if (pEdit != NULL)
            m_pfnLog("edit %s", (LPCTSTR)pEdit->GetContents());
        return TRUE;
    }
    return FALSE;
}
