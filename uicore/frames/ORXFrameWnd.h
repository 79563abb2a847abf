// CORXFrameWnd: the framework's single-document frame window: it embeds a frame helper, forwards
// its keys, clicks, placement and state to it, hosts the menu bar and creates and deletes the
// user-defined tool bars the customise dialog asks for.
#ifndef VELMORA_ORXFRAMEWND_H
#define VELMORA_ORXFRAMEWND_H

#include <afxwin.h>
#include <afxext.h>

#include "ORXExtrasHooks.h"
#include "ORXFrameImpl.h"

class CORXFrameWnd : public CFrameWnd, public CORXFrameImplHolder, public CORXFrameHooks
{
    DECLARE_DYNCREATE(CORXFrameWnd)

    // Construction
public:
    CORXFrameWnd();
    virtual ~CORXFrameWnd();

    // Operations
public:
    // The menu bar takes the frame's menu and replaces it.
    void SetMenuBar(CORXMenuBar* pMenuBar) { m_Impl.SetMenuBar(pMenuBar); }
    // The user-defined tool bars take the control ids first..last.
    void EnableUserToolbars(UINT uiFirstID, UINT uiLastID) { m_Impl.SetUserToolbarIds(uiFirstID, uiLastID); }
    // Asked by the framework's pop-up menus before one of them shows: FALSE refuses it.
    static BOOL ShowPopupMenu(CFrameWnd* pFrame, CORXPopupMenu* pMenu);

    // Overridables. Their slots follow the base class's in the order declared here, the one
    // applications' frames are built against: what the frame adds besides comes after them.
public:
    // A pop-up menu the helper allowed: FALSE refuses it.
    virtual BOOL OnShowPopupMenu(CORXPopupMenu* pMenu) { return TRUE; }
    // One of the frame's pop-up menus closes: it stops being the active one.
    virtual void OnClosePopupMenu(CORXPopupMenu* pMenu) override;
    // The image of a menu item: TRUE when the frame drew it.
    virtual BOOL OnDrawMenuItemImage(CDC* pDC, CORXToolbarButton* pMenuItem, const CRect& rectImage) override
    {
        return FALSE;
    }
    // A tool-bar button's tool-tip hit test: TRUE when the frame filled the tool information.
    virtual BOOL OnButtonToolHitTest(const CORXToolbarButton* pButton, TOOLINFO* pTI) override
    {
        return FALSE;
    }
    virtual BOOL OnGetButtonToolTip(const CORXToolbarButton* pButton, CString& strTTText) override
    {
        return GetButtonToolTipText(pButton, strTTText);
    }
    // The side band of one of the frame's pop-up menus.
    virtual void OnDrawPopupSideBand(CDC* pDC, CORXPopupMenu* pMenu, const CRect& rectBand) override {}
    // A pop-up menu torn off into the bar: FALSE cancels.
    virtual BOOL OnPopupTearOff(CORXPopupMenu* pMenu, CControlBar* pBar) { return TRUE; }

    // The bar's control id lies in the range given to EnableUserToolbars.
    BOOL IsUserDefinedToolbar(const CORXToolBar* pBar) const override
    {
        return m_Impl.IsUserDefinedToolbar(pBar);
    }
    virtual BOOL OnTearOffMenu(CORXPopupMenu* pMenu, CControlBar* pBar) override
    {
        return OnPopupTearOff(pMenu, pBar);
    }
    // The tool-tip text of a button, which OnGetButtonToolTip answers with: FALSE when the frame
    // supplies none.
    virtual BOOL GetButtonToolTipText(const CORXToolbarButton* pButton, CString& strTTText) { return FALSE; }

    // Overrides
public:
    // Its hooks beside what the frame helper's holder offers.
    virtual void* OfferFrameInterface(const std::type_info& iface);
    virtual CORXFrameImpl& GetFrameImpl() { return m_Impl; }
    virtual BOOL ApproveFramePopupMenu(CORXPopupMenu* pMenu) { return ShowPopupMenu(this, pMenu); }
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    virtual BOOL WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);

    // Fields
protected:
    CORXFrameImpl m_Impl;
    UINT m_uiIDResource; // given to LoadFrame
    BOOL m_bContextHelp; // OnContextHelp is running

    // Implementation
public:
    afx_msg void OnContextHelp();

protected:
    static BOOL AskFrame(CFrameWnd* pFrame, CORXPopupMenu* pMenu);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

#endif // VELMORA_ORXFRAMEWND_H
