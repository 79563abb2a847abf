// The visual manager: the active look, its defaults, bar backgrounds and the theme library.
#include <gtest/gtest.h>

#include "ORXBarSettings.h"
#include "ORXGlobalData.h"
#include "ORXToolBar.h"
#include "ORXVisualManager.h"
#include "TestDrawing.h"

namespace
{
// A look whose one change counts its colour refreshes, so the first test can see that GetInstance
// refreshes a look it creates exactly once; DECLARE_DYNCREATE lets SetDefaultManager and
// GetInstance create it from its runtime class.
class CTestLook : public CORXVisualManager
{
    DECLARE_DYNCREATE(CTestLook)
public:
    int m_nRefreshes = 0;
    virtual void OnUpdateSystemColors() { m_nRefreshes++; }
};
// Naming CORXVisualManager as the base makes IsKindOf(RUNTIME_CLASS(CTestLook)) hold for the
// created look and makes the class acceptable to SetDefaultManager.
IMPLEMENT_DYNCREATE(CTestLook, CORXVisualManager)

// A face that is no bar's button: the looks get all they draw from its answers.
class CStubFace : public CORXToolbarButtonInfo
{
public:
    // Each of the three answers a look asks a face for is fixed here, so a case row alone decides
    // what the look sees.
    CStubFace(FaceKind kind, UINT nStyle, BOOL bStored) : m_kind(kind), m_nStyle(nStyle), m_bStored(bStored)
    {
    }
    virtual FaceKind GetFaceKind() const { return m_kind; }
    virtual UINT GetStyle() const { return m_nStyle; }
    virtual BOOL CanBeStored() const { return m_bStored; }

    FaceKind m_kind;
    UINT m_nStyle;
    BOOL m_bStored;
};
} // namespace

// The steps depend on order: the active look, created once and then destroyed, leaves GetInstance
// to make the next one, and each section starts from the state the one before it left.
TEST(VisualManager, TheActiveLookIsMadeOnceAndTemporaryLooksNeverTakeItsPlace)
{
    // CObList does not derive from CORXVisualManager, so it is refused with FALSE before the
    // accepted class is set.
    EXPECT_FALSE(CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CObList)));
    ASSERT_TRUE(CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook)));
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    ASSERT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CTestLook)));
    EXPECT_TRUE(pLook->IsAutoDestroy());
    // One refresh, not two: the second GetInstance call on the next line hands back the same look
    // without creating or refreshing it again.
    EXPECT_EQ(1, ((CTestLook*)pLook)->m_nRefreshes);
    EXPECT_EQ(pLook, CORXVisualManager::GetInstance());
    {
        // A look constructed with TRUE is temporary: it never becomes the active one, and its
        // destruction at the end of the block leaves the active look in place.
        CORXVisualManager temporary(TRUE);
        EXPECT_EQ(pLook, CORXVisualManager::GetInstance());
    }
    EXPECT_EQ(pLook, CORXVisualManager::GetInstance());

    // The defaults the looks of the extras start from.
    EXPECT_FALSE(pLook->IsLook2000());
    // These values come from the base constructor; flat looks and themed looks may change them,
    // and the accessors simply return the fields.
    EXPECT_EQ(6, pLook->GetMenuShadowDepth());
    EXPECT_FALSE(pLook->IsShadowHighlightedImage());
    EXPECT_TRUE(pLook->IsEmbossDisabledImage());
    EXPECT_FALSE(pLook->IsFadeInactiveImage());
    EXPECT_EQ(2, pLook->GetMenuImageMargin());
    EXPECT_EQ(CSize(0, 0), pLook->GetButtonExtraBorder());
    EXPECT_FALSE(pLook->IsOfficeStyleMenus());
    EXPECT_EQ(2, pLook->GetMenuBorderSize());
    EXPECT_TRUE(pLook->IsFrameMenuCheckedItems());

    // DestroyInstance(TRUE) removes only a look that IsAutoDestroy reports as its own, which pLook
    // was, so the next GetInstance builds a new one.
    CORXVisualManager::DestroyInstance(TRUE);
    CORXVisualManager::SetDefaultManager(NULL);
    // With the default class cleared to NULL, GetInstance falls back to the plain
    // CORXVisualManager.
    CORXVisualManager* pPlain = CORXVisualManager::GetInstance();
    EXPECT_EQ(RUNTIME_CLASS(CORXVisualManager), pPlain->GetRuntimeClass());
    CORXVisualManager::DestroyInstance();

    // A look made by the application becomes the active one and leaves with its destruction.
    CORXVisualManager* pOwn = new CORXVisualManager;
    // A look the application creates with new becomes active at once, but it is not auto-destroy:
    // the application deletes it, and GetInstance then creates a fresh one.
    EXPECT_EQ(pOwn, CORXVisualManager::GetInstance());
    EXPECT_FALSE(pOwn->IsAutoDestroy());
    delete pOwn;
    CORXVisualManager* pNext = CORXVisualManager::GetInstance();
    EXPECT_NE((CORXVisualManager*)NULL, pNext);
    // Ending with no active look lets the next test create its own.
    CORXVisualManager::DestroyInstance();
}

TEST(VisualManager, BarBackgroundFillsTheClipOrTheWholeRectangle)
{
    CORXToolBar bar;
    CTestSurface surface(40, 20, RGB(255, 255, 255), TRUE);
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    // An empty clip (0,0,0,0) makes the fill cover the whole client rectangle, as the bottom-right
    // pixel (39,19) shows.
    pLook->OnFillBarBackground(surface.DC(), &bar, CRect(0, 0, 40, 20), CRect(0, 0, 0, 0));
    EXPECT_EQ(globalData.clrBarFace, ::GetPixel(surface.Handle(), 39, 19));
    ::PatBlt(surface.Handle(), 0, 0, 40, 20, WHITENESS);
    // A non-empty clip limits the fill: (5,5) inside the 10 by 10 clip takes the bar face, while
    // (20,15) outside it stays white.
    pLook->OnFillBarBackground(surface.DC(), &bar, CRect(0, 0, 40, 20), CRect(0, 0, 10, 10));
    EXPECT_EQ(globalData.clrBarFace, ::GetPixel(surface.Handle(), 5, 5));
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(surface.Handle(), 20, 15));

    // A progress without a total draws nothing.
    ::PatBlt(surface.Handle(), 0, 0, 40, 20, WHITENESS);
    // With nTotal 0 nothing is drawn, even though text is asked for.
    pLook->OnDrawProgress(surface.DC(), CRect(0, 0, 40, 20), 5, 0, RGB(0, 0, 255), (COLORREF)-1, TRUE);
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(surface.Handle(), 2, 2));
    // One of two fills half of the 40-pixel width: column 19 is blue and column 21 is still white.
    pLook->OnDrawProgress(surface.DC(), CRect(0, 0, 40, 20), 1, 2, RGB(0, 0, 255), (COLORREF)-1, FALSE);
    EXPECT_EQ(RGB(0, 0, 255), ::GetPixel(surface.Handle(), 19, 10));
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(surface.Handle(), 21, 10));

    // Pressed and highlighted borders are each other's reverse.
    CORXToolbarButton button;
    // Pressed puts the shadow on the left column and the highlight on the right; highlighted swaps
    // them.
    pLook->OnDrawButtonBorder(surface.DC(), &button, CRect(0, 0, 10, 10),
                              CORXVisualManager::ButtonsIsPressed);
    EXPECT_EQ(globalData.clrBarShadow, ::GetPixel(surface.Handle(), 0, 5));
    EXPECT_EQ(globalData.clrBarHilite, ::GetPixel(surface.Handle(), 9, 5));
    pLook->OnDrawButtonBorder(surface.DC(), &button, CRect(0, 0, 10, 10),
                              CORXVisualManager::ButtonsIsHighlighted);
    EXPECT_EQ(globalData.clrBarHilite, ::GetPixel(surface.Handle(), 0, 5));
    EXPECT_EQ(globalData.clrBarShadow, ::GetPixel(surface.Handle(), 9, 5));

    // Page buttons of shortcut bars draw themselves under the core look: it declines both their
    // fill and their border, and gives no text colour.
    ::PatBlt(surface.Handle(), 0, 0, 40, 20, WHITENESS);
    CRect rectPage(0, 0, 40, 20);
    // The preset colour shows whether the look writes clrText at all.
    COLORREF clrText = RGB(1, 2, 3);
    EXPECT_FALSE(pLook->OnFillOutlookPageButton(surface.DC(), rectPage, TRUE, TRUE, clrText));
    EXPECT_FALSE(pLook->OnDrawOutlookPageButtonBorder(surface.DC(), rectPage, TRUE, TRUE));
    EXPECT_EQ(RGB(1, 2, 3), clrText);
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(surface.Handle(), 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(surface.Handle(), 20, 10));
    // GetInstance above created an active look, and this call removes it.
    CORXVisualManager::DestroyInstance();
}

TEST(VisualManager, BarBordersFollowTheStyleBitsAndABarThatCannotDockIsEtchedAlongItsTop)
{
    // A temporary look, so the active one is neither created nor changed.
    CORXVisualManager look(TRUE);
    CORXToolBar bar;
    // Each row gives the style bits, whether the bar gets a dock context, the expected pixels at
    // the top row, the second row and the left column, and the rectangle after drawing.
    struct
    {
        DWORD dwStyle;
        BOOL bDocks;
        COLORREF row0, row1, col0;
        CRect rectAfter;
    } cases[] = {
        // No dock context and no border bits: the etched line alone, one side drawn.
        {0, FALSE, globalData.clrBarShadow, globalData.clrBarHilite, RGB(255, 255, 255), CRect(0, 1, 40, 20)},
        {CBRS_BORDER_TOP | CBRS_BORDER_LEFT | CBRS_BORDER_3D, FALSE, globalData.clrBarShadow,
         globalData.clrBarHilite, globalData.clrBarHilite, CRect(1, 1, 40, 20)},
        // A bar that docks has its border lines and nothing more.
        {CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM, TRUE, globalData.clrBarShadow, RGB(255, 255, 255),
         RGB(255, 255, 255), CRect(0, 1, 40, 19)},
        {0, TRUE, RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), CRect(0, 0, 40, 20)},
    };
    for (auto& c : cases)
    {
        CTestSurface surface(40, 20, RGB(255, 255, 255), TRUE);
        bar.m_dwStyle = c.dwStyle;
        // The dock context is made for each case and deleted after it, so no case inherits the one
        // before.
        bar.m_pDockContext = c.bDocks ? new CDockContext(&bar) : NULL;
        CRect rect(0, 0, 40, 20);
        // The rectangle is shrunk past each line that is drawn: top and bottom borders take it
        // from (0,0,40,20) to (0,1,40,19).
        look.OnDrawBarBorder(surface.DC(), &bar, rect);
        EXPECT_EQ(c.row0, surface.At(20, 0)) << c.dwStyle;
        EXPECT_EQ(c.row1, surface.At(20, 1)) << c.dwStyle;
        EXPECT_EQ(c.col0, surface.At(0, 10)) << c.dwStyle;
        EXPECT_EQ(c.rectAfter, rect) << c.dwStyle;
        delete bar.m_pDockContext;
        bar.m_pDockContext = NULL;
    }
}

TEST(VisualManager, TheCoreLookDrawsAFaceFromItsKindStyleAndStorability)
{
    CORXVisualManager look(TRUE);
    // Customise mode is static, shared state: it is saved here and restored at the end so that
    // other tests find it as it was.
    const BOOL bCustomize = CORXBarSettings::s_bCustomizeMode;
    const CORXVisualManager::ORXButtonState regular = CORXVisualManager::ButtonsIsRegular;
    const CORXVisualManager::ORXButtonState hot = CORXVisualManager::ButtonsIsHighlighted;
    const CORXToolbarButtonInfo::FaceKind bar = CORXToolbarButtonInfo::faceToolbar;
    const CORXToolbarButtonInfo::FaceKind shortcut = CORXToolbarButtonInfo::faceShortcut;
    const struct
    {
        CORXToolbarButtonInfo::FaceKind kind;
        UINT nStyle;
        BOOL bStored;
        BOOL bCustomize;
        CORXVisualManager::ORXButtonState state;
        COLORREF clrText;
    } cases[] = {
        {bar, 0, TRUE, FALSE, regular, globalData.clrBarText},
        {bar, 0, TRUE, FALSE, hot, CORXBarSettings::GetHotTextColor()},
        {bar, TBBS_DISABLED, TRUE, FALSE, hot, ::GetSysColor(COLOR_GRAYTEXT)},
        {bar, 0, FALSE, FALSE, regular, globalData.clrBarText},
        {bar, 0, FALSE, TRUE, regular, ::GetSysColor(COLOR_GRAYTEXT)},
        {bar, TBBS_DISABLED, TRUE, TRUE, regular, ::GetSysColor(COLOR_GRAYTEXT)},
        {shortcut, 0, TRUE, FALSE, hot, ::GetSysColor(COLOR_WINDOW)},
        {shortcut, TBBS_DISABLED, TRUE, FALSE, regular, ::GetSysColor(COLOR_BTNFACE)},
        {shortcut, 0, FALSE, TRUE, regular, ::GetSysColor(COLOR_BTNFACE)},
    };
    for (const auto& c : cases)
    {
        CStubFace face(c.kind, c.nStyle, c.bStored);
        CORXBarSettings::s_bCustomizeMode = c.bCustomize;
        // The rows show that disabled wins over hot, that a face that cannot be stored is greyed
        // only in customise mode, and that shortcut faces take the window colour when hot and the
        // button face otherwise.
        EXPECT_EQ(c.clrText, look.GetToolbarButtonTextColor(&face, c.state))
            << "kind " << c.kind << " style " << std::hex << c.nStyle << " stored " << c.bStored
            << " customise " << c.bCustomize;
    }
    CORXBarSettings::s_bCustomizeMode = FALSE;

    // A checked tool-bar face gets the light fill inside its border, outside customise mode only; a
    // shortcut gets no fill, and its border's shadow is the dark one.
    CTestSurface surface(10, 10, RGB(255, 255, 255));
    CStubFace checked(bar, TBBS_CHECKED, TRUE);
    look.OnFillButtonInterior(surface.DC(), &checked, surface.Rect(), regular);
    // The inner 8 by 8 area holds 64 pixels, so fewer than 64 white pixels means the light fill
    // covered part of it, while the one-pixel ring stays white.
    EXPECT_LT(surface.Count(RGB(255, 255, 255), CRect(1, 1, 9, 9)), 64);
    EXPECT_EQ(RGB(255, 255, 255), surface.At(0, 0)) << "the border's ring is left";
    EXPECT_EQ(RGB(255, 255, 255), surface.At(9, 9));
    surface.Fill(surface.Rect(), RGB(255, 255, 255));
    CORXBarSettings::s_bCustomizeMode = TRUE;
    look.OnFillButtonInterior(surface.DC(), &checked, surface.Rect(), regular);
    // In customise mode the checked face gets no fill at all: all 100 pixels of the 10 by 10
    // surface stay white.
    EXPECT_EQ(100, surface.Count(RGB(255, 255, 255)));
    CORXBarSettings::s_bCustomizeMode = FALSE;
    CStubFace checkedShortcut(shortcut, TBBS_CHECKED, TRUE);
    look.OnFillButtonInterior(surface.DC(), &checkedShortcut, surface.Rect(), regular);
    EXPECT_EQ(100, surface.Count(RGB(255, 255, 255)));
    look.OnDrawButtonBorder(surface.DC(), &checkedShortcut, surface.Rect(),
                            CORXVisualManager::ButtonsIsPressed);
    // A shortcut's pressed border puts the dark shadow, not the ordinary shadow, on its left.
    EXPECT_EQ(globalData.clrBarDkShadow, surface.At(0, 5));
    EXPECT_EQ(globalData.clrBarHilite, surface.At(9, 5));
    CORXBarSettings::s_bCustomizeMode = bCustomize;
}

TEST(ThemeLibrary, WithoutAThemeTheThemedDrawingDeclines)
{
    CORXThemeLibrary theme;
    CTestSurface surface(20, 20, RGB(255, 255, 255), TRUE);
    // Whatever the system offers, a missing theme class answers FALSE and draws nothing.
    HANDLE hCombo = theme.m_hThemeComboBox;
    theme.m_hThemeComboBox = NULL;
    EXPECT_FALSE(theme.DrawComboDropButton(surface.DC(), CRect(0, 0, 20, 20), FALSE, FALSE, FALSE));
    EXPECT_FALSE(theme.DrawComboBorder(surface.DC(), CRect(0, 0, 20, 20), FALSE, TRUE, FALSE));
    // A NULL theme handle is refused in the same way, and the pixel check below confirms that none
    // of the three calls drew anything.
    EXPECT_FALSE(theme.DrawThemedBackground(surface.DC(), NULL, 1, 1, CRect(0, 0, 20, 20)));
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(surface.Handle(), 10, 10));
    theme.m_hThemeComboBox = hCombo;
    // Without the visual-styles library, both the function pointers and the handles stay NULL.
    if (!theme.IsLoaded())
    {
        EXPECT_EQ(NULL, theme.m_pfOpenThemeData);
        EXPECT_EQ(NULL, theme.m_hThemeToolBar);
    }
}
