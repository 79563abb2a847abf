// CORXWinXPVisualManager: the look that draws bars, buttons and menus with the system's visual
// styles, and falls back to the flat look wherever no theme is open.
#ifndef VELMORA_ORXWINXPVISUALMANAGER_H
#define VELMORA_ORXWINXPVISUALMANAGER_H

#include "ORXVisualManagerXP.h"

// Each drawing override here chooses between the system theme and the flat look it derives from.
// With every theme handle NULL, no theme part is drawn, the flat look's drawing takes over, and
// the extra button border is (0,0).
class CORXWinXPVisualManager : public CORXVisualManagerXP, public CORXThemeLibrary
{
    // Lets the framework build this look from its runtime class through SetDefaultManager and then
    // GetInstance. A look made that way takes the system colours at once.
    DECLARE_DYNCREATE(CORXWinXPVisualManager)

    // Construction
public:
    // A look built directly with TRUE, as the tests build theirs, has not yet taken the system
    // colours. Its IsShadowHighlightedImage reads FALSE until OnUpdateSystemColors runs.
    explicit CORXWinXPVisualManager(BOOL bTemporary = FALSE);
    virtual ~CORXWinXPVisualManager();

    // Attributes
public:
    // TRUE keeps menus in the flat look under a theme; FALSE gives them the system's menu colours.
    BOOL xpLookMenus;

    // Overridables
public:
    // Only the window theme handle is tested. A look whose window handle is NULL reports itself
    // unthemed, whatever its other handles hold.
    BOOL IsThemedLook() const override { return m_hThemeWindow != NULL; }
    // Once this has run, highlighted images are drawn with shadows exactly when no window theme is
    // open.
    void OnUpdateSystemColors() override;
    // Under a theme, a colour bar with no dock site is filled with COLOR_MENU.
    void OnFillBarBackground(CDC* pDC, CControlBar* pBar, CRect rectClient, CRect rectClip) override;
    void OnDrawMenuBorder(CDC* pDC, CORXPopupMenu* pMenu, CRect rect) override;
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CControlBar* pBar) override;
    // Under a theme, a horizontal or a vertical separator is one theme part at the rect as given,
    // in state 0.
    void OnDrawSeparator(CDC* pDC, CControlBar* pBar, CRect rect, BOOL bIsHoriz) override;
    void OnDrawCaptionButton(CDC* pDC, CRect rect, int nGlyph, BOOL bActive, BOOL bHighlighted, BOOL bPressed,
                             BOOL bDisabled) override;
    // The pressed and disabled styles become distinct theme states. A command such as SC_MOVE
    // draws no theme part at all.
    void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                BOOL bHighlight) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID, UINT nStyle) override;
    void OnDrawStatusBarSizeBox(CDC* pDC, CWnd* pStatBar, CRect rectSizeBox) override;
    // Under a theme, a dropped button takes the dropped state even while highlighted.
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                               CORXToolbarButtonInfo* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                           CORXToolbarButtonInfo* pButton) override;
    void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                          CORXToolbarButtonInfo* pButton) override;
    void OnFillButtonInterior(CDC* pDC, CORXToolbarButtonInfo* pButton, CRect rect,
                              ORXButtonState state) override;
    void OnDrawButtonBorder(CDC* pDC, CORXToolbarButtonInfo* pButton, CRect rect,
                            ORXButtonState state) override;
    void OnDrawMenuButtonBorder(CDC* pDC, CORXToolbarButtonInfo* pButton, CRect rect,
                                ORXButtonState state) override;
    void OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, CORXToolbarButtonInfo* pButton,
                               COLORREF* pclrText = NULL) override;
    BOOL OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                 COLORREF& clrText) override;
    BOOL OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                       BOOL bIsPressed) override;
    void OnFillPushButtonBackground(CDC* pDC, const CRect& rect, CWnd* pButton, BOOL bPushed,
                                    BOOL bHot) override;
    void OnDrawPushButtonBorder(CDC* pDC, const CRect& rect, CWnd* pButton, BOOL bPushed, BOOL bHot) override;
    void OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CORXButton* pButton, UINT uiState,
                               const CORXTabWndInfo* pTabWnd) override;
    COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected = FALSE) override;
    CSize GetButtonExtraBorder() const override;
    void OnDrawScrollButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed) override;
    void OnDrawScrollButtonArrow(CDC* pDC, CRect rect, BOOL bUp, BOOL bDisabled) override;
    void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea) override;
    void OnDrawTasksGroupCaption(CDC* pDC, const CORXTasksGroupInfo* pGroup, BOOL bIsHighlighted = FALSE,
                                 BOOL bUsePadding = FALSE, BOOL bCanCollapse = FALSE) override;
    void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE) override;
    void OnDrawTasksGroupFrame(CDC* pDC, CRect rect, BOOL bSpecial = FALSE, BOOL bNoTitle = FALSE) override;
    void OnDrawTask(CDC* pDC, const CORXTaskInfo* pTask, CImageList* pIcons, BOOL bIsHighlighted = FALSE,
                    BOOL bIsSelected = FALSE) override;
    // The rect's top is raised by nOffset before filling. For example, rect (10,20,30,34) with
    // offset 5 is filled from row 15 through row 33.
    void OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImage,
                                     BOOL bHighlighted) override;
    void OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) override;
    void OnDrawControlBorder(CWnd* pWndCtrl) override;
    // The nState bits are: 1 presses the upper half, 2 the lower, 8 makes the lower hot, and 16
    // disables. With 4 and 8 together, only the upper half is hot. Under a theme the halves are
    // split top and bottom even for a horizontal control. A 16x40 rect gives (0,0,16,19) and
    // (0,20,16,40): the upper half stops one row short of the middle.
    void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation, CWnd* pSpinCtrl) override;
    // Under a theme this returns TRUE and draws state 1 when idle, 2 when the framework button is
    // hot, and 3 when it is pushed and hot. A button pushed with the pointer elsewhere is drawn in
    // state 1 again.
    BOOL OnDrawPushButton(CDC* pDC, CRect rect, CWnd* pButton, COLORREF& clrText) override;
    // Under a theme this draws the bar part over the whole rect, then a chunk inset by 3 pixels up
    // to the done fraction. For example, 50 of 100 on (0,0,100,20) gives a chunk of (3,3,50,17).
    void OnDrawProgress(CDC* pDC, CRect rect, int nCurrent, int nTotal, COLORREF clrBar,
                        COLORREF clrBarGradient, BOOL bShowText) override;
    // Returns FALSE when no theme is open, so the caller draws the flat bar instead.
    BOOL OnDrawThemedProgress(CDC* pDC, CRect rect, int nCurrent, int nTotal) override;
    BOOL OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                     BOOL bIsHighlighted) override;

    // The theme wrapper's push-button drawing: FALSE when the button theme is not open (the button
    // then draws itself).
    BOOL DrawPushButton(CDC* pDC, CRect rect, CWnd* pButton, UINT uiState) override;

    // Implementation
protected:
    // Passes the part, state and rect on unchanged and returns the theme library's result as it
    // is.
    BOOL DrawPart(CDC* pDC, HANDLE hTheme, int nPart, int nState, const CRect& rect)
    {
        return DrawThemedBackground(pDC, hTheme, nPart, nState, rect);
    }
    // The themed push button's state: disabled, pressed (pushed and hot, or checked), hot, normal.
    static int PushButtonState(CWnd* pButton, BOOL bPushed, BOOL bHot);
    BOOL IsMenuButtonInMenu(CORXToolbarButtonInfo* pButton) const;
};

#endif // VELMORA_ORXWINXPVISUALMANAGER_H
