// The flat look's colours from known system colours, its spin halves at known pixels, and the
// themed look's parts and states through a recording stand-in for the theme calls.
#include <gtest/gtest.h>

#include <vector>

#include "ORXButton.h"
#include "ORXColorBar.h"
#include "ORXGlobalData.h"
#include "ORXOutlookBar.h"
#include "ORXPopupMenu.h"
#include "ORXPopupMenuBar.h"
#include "ORXToolbarMenuButton.h"
#include "ORXVisualManagerXP.h"
#include "ORXWinXPVisualManager.h"
#include "TestDrawing.h"
#include "TestPageButton.h"
#include "TestWindows.h"

namespace
{
// Sets the system colours the look derives from, and puts the real ones back afterwards.
struct LookColors : ::testing::Test
{
    // Saved when the fixture is built and written back in TearDown. Tests set 32 bits for the
    // blended colours or 8 for the plain system ones.
    int nSavedBits = globalData.m_nBitsPerPixel;
    void TearDown() override
    {
        globalData.m_nBitsPerPixel = nSavedBits;
        // UpdateSysColors rereads the real system colours. That is how the three globals
        // overwritten by SetColors come back, since they are not saved one by one.
        globalData.UpdateSysColors();
    }
    // Writes only the three globals. A look changes nothing until its OnUpdateSystemColors derives
    // its colours from them again.
    static void SetColors(COLORREF clrHilite, COLORREF clrWindow, COLORREF clrBarFace)
    {
        globalData.clrHilite = clrHilite;
        globalData.clrWindow = clrWindow;
        globalData.clrBarFace = clrBarFace;
    }
};

// One recorded DrawThemeBackground call. The handle, DC and clip rect are dropped, so tests can
// check only the part, the state and the drawn rect.
struct CThemeCall
{
    int nPart, nState;
    CRect rect;
};
std::vector<CThemeCall> g_calls;

// Has DrawThemeBackground's signature so it can take m_pfDrawThemeBackground's place. It
// dereferences pRect, so that must be non-NULL, and S_OK makes the look treat the part as drawn.
HRESULT WINAPI RecordDrawThemeBackground(HANDLE, HDC, int nPart, int nState, const RECT* pRect, const RECT*)
{
    g_calls.push_back({nPart, nState, CRect(*pRect)});
    return S_OK;
}

// A themed look whose every handle is the stand-in's, so that classes without a theme here are
// drawn too.
struct CRecordingThemeLook : CORXWinXPVisualManager
{
    CRecordingThemeLook() : CORXWinXPVisualManager(TRUE)
    {
        // Closes the handles the library really opened before they are overwritten, so none of
        // them are lost. Each handle then gets i + 1, which is non-NULL and distinct from the
        // others.
        CloseThemeHandles();
        for (int i = 0; i < ThemeCount; i++)
            *Handle(i) = (HANDLE)(INT_PTR)(i + 1);
        m_pfDrawThemeBackground = RecordDrawThemeBackground;
        // Cleared last, so records left over from an earlier test never count.
        g_calls.clear();
    }
    // The base destructors run after this body, so they see only NULL handles.
    ~CRecordingThemeLook()
    {
        // The handles are not the library's: nothing to close.
        for (int i = 0; i < ThemeCount; i++)
            *Handle(i) = NULL;
    }
    // Clears every handle, the window theme's included. IsThemedLook then turns FALSE and each
    // override takes its flat path.
    void DropAllThemes()
    {
        for (int i = 0; i < ThemeCount; i++)
            *Handle(i) = NULL;
    }
};

// Draws a 20x40 spin into a fresh surface with no spin control and reads one pixel. Point (3,3)
// lies in the upper half and (3,36) in the lower.
COLORREF PixelAfterSpin(CORXVisualManager& look, int nState, CPoint pt, BOOL bHorz = FALSE)
{
    CTestSurface surface(20, 40);
    look.OnDrawSpinButtons(surface.DC(), CRect(0, 0, 20, 40), nState, bHorz, NULL);
    return surface.At(pt.x, pt.y);
}
// A task as the tasks pane hands it to the looks.
struct CStubTask : CORXTaskInfo
{
    BOOL bCommand = TRUE;
    BOOL bEnabled = TRUE;
    CRect GetRect() const override { return CRect(0, 0, 120, 20); }
    BOOL IsSeparator() const override { return FALSE; }
    HICON GetIcon() const override { return NULL; }
    CString GetName() const override { return _T("MMMM Mail"); }
    BOOL IsEnabled() const override { return bEnabled; }
    BOOL HasCommand() const override { return bCommand; }
};

// The number of pixels a task's label leaves in a colour, the DC's text colour being green.
int TaskPixels(CORXVisualManager& look, const CStubTask& task, BOOL bHot, COLORREF clr)
{
    // A white ground and green text keep a label drawn in the DC's colour apart from a link
    // colour. No icons are passed, and the count covers the whole 120x20 surface.
    CTestSurface surface(120, 20, RGB(255, 255, 255));
    surface.DC()->SetTextColor(RGB(0, 128, 0));
    look.OnDrawTask(surface.DC(), &task, NULL, bHot);
    return surface.Count(clr, CRect(0, 0, 120, 20));
}

struct CCaptionLook : CORXVisualManagerXP
{
    // Built with TRUE like the other test looks; it only exposes the protected static
    // CaptionButtonImage to the tests.
    CCaptionLook() : CORXVisualManagerXP(TRUE) {}
    using CORXVisualManagerXP::CaptionButtonImage;
};

// A framework button the test makes hot without the pointer.
class CHotButton : public CORXButton
{
public:
    // Sets both flags the look reads as hot, so no mouse is needed.
    void SetHot(BOOL bHot)
    {
        m_bHighlighted = bHot;
        m_bHover = bHot;
    }
};

// Stands for a shortcut bar: the looks ask its page buttons' parent only for the flat-look flag.
class CShortcutBarStandIn : public CHiddenTestParent, public CORXOutlookBarInfo
{
public:
    // Flipped by the tests to choose whether the look draws the page buttons or leaves them to the
    // bar.
    BOOL m_bFlat = FALSE;
    BOOL IsFlatLook() const override { return m_bFlat; }
};
} // namespace

TEST_F(LookColors, DerivedFromTheSystemColours)
{
    CORXVisualManagerXP look(TRUE);
    globalData.m_nBitsPerPixel = 32;
    SetColors(RGB(49, 106, 197), RGB(255, 255, 255), RGB(236, 233, 216));
    look.OnUpdateSystemColors();
    EXPECT_EQ(RGB(249, 248, 247), look.GetMenuBackgroundColor());
    // Worked through with each step truncated: R is (49 + 2 x 249) / 3 = 182, then x 1.05 = 191. G
    // is (106 + 496) / 3 = 200, then 210. B is (197 + 494) / 3 = 230, then 241.
    EXPECT_EQ(RGB(191, 210, 241), look.GetHighlightColor()) << "105 percent of (hilite + 2 x menu) / 3";
    // 191 x 0.87 = 166.2, 210 x 0.87 = 182.7 and 241 x 0.87 = 209.7 round to 166, 183 and 210.
    EXPECT_EQ(RGB(166, 183, 210), look.GetPressedHighlightColor()) << "0.87 of the highlight, rounded";
    // Truncated: (49 + 5 x 249) / 6 = 215, (106 + 5 x 248) / 6 = 224 and (197 + 5 x 247) / 6 =
    // 238.
    EXPECT_EQ(RGB(215, 224, 238), look.GetCheckedHighlightColor()) << "(hilite + 5 x menu) / 6";
    EXPECT_EQ(RGB(49, 106, 197), look.GetMenuItemBorderColor());
    // 55 percent of the face, truncated, is RGB(129, 128, 118).
    EXPECT_EQ(RGB(236 * 55 / 100, 233 * 55 / 100, 216 * 55 / 100), look.GetMenuBorderColor());
    // 108 percent of the face, capped at 255, gives 254, 251 and 233. None of them reaches the cap
    // here.
    EXPECT_EQ(RGB(236 * 108 / 100 > 255 ? 255 : 236 * 108 / 100,
                  233 * 108 / 100 > 255 ? 255 : 233 * 108 / 100, 216 * 108 / 100),
              look.GetPaneBorderColor());
    EXPECT_EQ(RGB(0, 0, 0), look.GetHighlightTextColor());
    EXPECT_NE(RGB(236, 233, 216), look.GetBarBackgroundColor()) << "L 0.886: lightened";

    // A lighter face checks the other side of the lightness threshold.
    SetColors(RGB(49, 106, 197), RGB(255, 255, 255), RGB(245, 245, 240));
    look.OnUpdateSystemColors();
    EXPECT_EQ(RGB(245, 245, 240), look.GetBarBackgroundColor())
        << "a face lighter than L 0.9 keeps its colour";
}

TEST_F(LookColors, GreyFacesStayGreyAndDarkFacesLighten)
{
    CORXVisualManagerXP look(TRUE);
    globalData.m_nBitsPerPixel = 32;
    // A black highlight mixed with a grey menu makes a dark highlight, so the text turns white.
    SetColors(RGB(0, 0, 0), RGB(128, 128, 128), RGB(128, 128, 128));
    look.OnUpdateSystemColors();
    const COLORREF clrTab = look.GetTabBackColor();
    EXPECT_EQ(GetRValue(clrTab), GetGValue(clrTab));
    EXPECT_EQ(GetGValue(clrTab), GetBValue(clrTab));
    EXPECT_GT(GetRValue(clrTab), 128) << "lighter than the face";
    const COLORREF clrBar = look.GetBarBackgroundColor();
    EXPECT_GT(GetRValue(clrBar), 128) << "a face darker than L 0.9 is lightened by 3 percent of L";
    EXPECT_EQ(RGB(255, 255, 255), look.GetHighlightTextColor()) << "a dark highlight takes white text";
}

TEST_F(LookColors, PaletteDisplaysUseThePlainSystemColours)
{
    CORXVisualManagerXP look(TRUE);
    // No SetColors call here, so the look is compared with the real system colours.
    globalData.m_nBitsPerPixel = 8;
    look.OnUpdateSystemColors();
    EXPECT_EQ(globalData.clrBarWindow, look.GetMenuBackgroundColor());
    EXPECT_EQ(globalData.clrBtnFace, look.GetHighlightColor());
    EXPECT_EQ(globalData.clrBtnFace, look.GetPressedHighlightColor());
    EXPECT_EQ(globalData.clrBtnFace, look.GetBarBackgroundColor());
    EXPECT_EQ(globalData.clrBtnDkShadow, look.GetMenuBorderColor());
    EXPECT_EQ(globalData.clrBtnShadow, look.GetSeparatorColor());
}

TEST_F(LookColors, SpinStatePressesTheHalfItNames)
{
    CORXVisualManagerXP look(TRUE);
    globalData.m_nBitsPerPixel = 32;
    SetColors(RGB(49, 106, 197), RGB(255, 255, 255), RGB(236, 233, 216));
    look.OnUpdateSystemColors();
    const CPoint ptUpper(3, 3), ptLower(3, 36);
    // Bit 2 presses the lower half only.
    EXPECT_EQ(look.GetPressedHighlightColor(), PixelAfterSpin(look, 2, ptLower));
    EXPECT_NE(look.GetPressedHighlightColor(), PixelAfterSpin(look, 2, ptUpper));
    // Bit 1 the upper; with both hot bits only the first half is hot.
    EXPECT_EQ(look.GetPressedHighlightColor(), PixelAfterSpin(look, 1, ptUpper));
    // With both hot bits set, the upper half is hot and the lower half is left plain.
    EXPECT_EQ(look.GetHighlightColor(), PixelAfterSpin(look, 4 | 8, ptUpper));
    EXPECT_NE(look.GetHighlightColor(), PixelAfterSpin(look, 4 | 8, ptLower));
    EXPECT_EQ(look.GetHighlightColor(), PixelAfterSpin(look, 8, ptLower));
    // A disabled control's halves are pressed and hot all the same.
    EXPECT_EQ(look.GetPressedHighlightColor(), PixelAfterSpin(look, 16 | 1, ptUpper));
    EXPECT_EQ(look.GetHighlightColor(), PixelAfterSpin(look, 16 | 8, ptLower));
}

TEST(ThemedLook, SpinPartsAndStates)
{
    CRecordingThemeLook look;
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    // State 1 | 8 presses the upper half, recorded as state 3, and makes the lower half hot,
    // recorded as state 2.
    look.OnDrawSpinButtons(&dc, CRect(0, 0, 16, 40), 1 | 8, FALSE, NULL);
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(1, g_calls[0].nPart);
    EXPECT_EQ(3, g_calls[0].nState);
    EXPECT_EQ(CRect(0, 0, 16, 19), g_calls[0].rect);
    EXPECT_EQ(2, g_calls[1].nPart);
    EXPECT_EQ(2, g_calls[1].nState);
    EXPECT_EQ(CRect(0, 20, 16, 40), g_calls[1].rect);

    g_calls.clear();
    // 16 alone disables both halves, and each half is recorded in the same state.
    look.OnDrawSpinButtons(&dc, CRect(0, 0, 40, 16), 16, TRUE, NULL);
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(3, g_calls[0].nPart) << "a horizontal control is still split top and bottom";
    EXPECT_EQ(4, g_calls[0].nState);
    EXPECT_EQ(4, g_calls[1].nPart);
    EXPECT_EQ(4, g_calls[1].nState);
}

TEST(ThemedLook, ButtonsSeparatorsAndSystemButtons)
{
    CRecordingThemeLook look;
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    look.OnDrawSeparator(&dc, NULL, CRect(0, 0, 6, 20), TRUE);
    look.OnDrawSeparator(&dc, NULL, CRect(0, 0, 20, 6), FALSE);
    look.OnDrawMenuSystemButton(&dc, CRect(0, 0, 16, 14), SC_CLOSE, TBBS_PRESSED, TRUE);
    look.OnDrawMenuSystemButton(&dc, CRect(0, 0, 16, 14), SC_MINIMIZE, TBBS_DISABLED, TRUE);
    look.OnDrawMenuSystemButton(&dc, CRect(0, 0, 16, 14), SC_MOVE, 0, FALSE);
    look.OnDrawComboDropButton(&dc, CRect(0, 0, 16, 20), FALSE, TRUE, TRUE, NULL);
    look.OnDrawStatusBarSizeBox(&dc, NULL, CRect(0, 0, 12, 12));
    look.OnDrawExpandingBox(&dc, CRect(0, 0, 9, 9), TRUE, 0);
    // Eight calls give seven records because SC_MOVE draws no part. The dropped and highlighted
    // combo button is recorded in state 3, the same state as the pressed close button.
    const CThemeCall expected[] = {
        {5, 0, CRect(0, 0, 6, 20)},   {6, 0, CRect(0, 0, 20, 6)},  {20, 3, CRect(0, 0, 16, 14)},
        {16, 4, CRect(0, 0, 16, 14)}, {1, 3, CRect(0, 0, 16, 20)}, {10, 1, CRect(0, 0, 12, 12)},
        {2, 2, CRect(0, 0, 9, 9)},
    };
    ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), g_calls.size());
    for (size_t i = 0; i < g_calls.size(); i++)
    {
        EXPECT_EQ(expected[i].nPart, g_calls[i].nPart) << "call " << i;
        EXPECT_EQ(expected[i].nState, g_calls[i].nState) << "call " << i;
        EXPECT_EQ(expected[i].rect, g_calls[i].rect) << "call " << i;
    }
}

TEST(ThemedLook, WithoutThemesEveryPartFallsBackToTheFlatLook)
{
    CRecordingThemeLook look;
    look.DropAllThemes();
    EXPECT_FALSE(look.IsThemedLook());
    EXPECT_EQ(CSize(0, 0), look.GetButtonExtraBorder());
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    // Each of these calls would record a part if any theme were still in use.
    look.OnDrawSpinButtons(&dc, CRect(0, 0, 16, 40), 1, FALSE, NULL);
    look.OnDrawSeparator(&dc, NULL, CRect(0, 0, 6, 20), TRUE);
    look.OnDrawComboDropButton(&dc, CRect(0, 0, 16, 20), FALSE, TRUE, TRUE, NULL);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LookColors, HotMenuTextIsBlackOnALightHighlightAndWhiteOnADarkOne)
{
    CORXVisualManagerXP look(TRUE);
    globalData.m_nBitsPerPixel = 32;
    CTestSurface surface(60, 20, RGB(255, 255, 255));
    CORXToolbarMenuButton item;
    // A value no branch writes, so each check sees the look's own choice.
    COLORREF clrText = RGB(1, 2, 3);

    SetColors(RGB(49, 106, 197), RGB(255, 255, 255), RGB(236, 233, 216));
    look.OnUpdateSystemColors();
    look.OnFillHighlightedArea(surface.DC(), CRect(0, 0, 60, 20), NULL, &item, &clrText);
    EXPECT_EQ(RGB(0, 0, 0), clrText) << "the highlight RGB(191, 210, 241) is light";
    EXPECT_EQ(look.GetHighlightColor(), surface.DC()->GetPixel(30, 10));

    // A navy hilite mixed with a grey menu gives a dark highlight.
    SetColors(RGB(0, 0, 128), RGB(128, 128, 128), RGB(236, 233, 216));
    look.OnUpdateSystemColors();
    look.OnFillHighlightedArea(surface.DC(), CRect(0, 0, 60, 20), NULL, &item, &clrText);
    EXPECT_EQ(RGB(255, 255, 255), clrText);

    // The same item, now disabled: grayed text wins over the highlight's contrast. The flag stays
    // set for the classic look below.
    item.m_nStyle |= TBBS_DISABLED;
    look.OnFillHighlightedArea(surface.DC(), CRect(0, 0, 60, 20), NULL, &item, &clrText);
    EXPECT_EQ(globalData.clrGrayedText, clrText);

    CORXVisualManager classic(TRUE);
    classic.OnFillHighlightedArea(surface.DC(), CRect(0, 0, 60, 20), NULL, &item, &clrText);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHTTEXT), clrText) << "the classic look keeps the system's";
}

TEST(FlatLook, CommandTasksAreLinksWhetherHotOrNot)
{
    CORXVisualManagerXP look(TRUE);
    CStubTask task;
    // A command task is drawn as a link, so its label leaves pixels in the hot text colour.
    EXPECT_GT(TaskPixels(look, task, FALSE, globalData.clrHotText), 0) << "a link is blue before it is hot";
    EXPECT_GT(TaskPixels(look, task, TRUE, globalData.clrHotText), 0);
    task.bCommand = FALSE;
    EXPECT_EQ(0, TaskPixels(look, task, FALSE, globalData.clrHotText));
    // A task without a command is a plain label in the green set on the DC.
    EXPECT_GT(TaskPixels(look, task, FALSE, RGB(0, 128, 0)), 0) << "a label keeps the DC's colour";
    task.bCommand = TRUE;
    task.bEnabled = FALSE;
    // A disabled command task is no longer drawn as a link.
    EXPECT_EQ(0, TaskPixels(look, task, FALSE, globalData.clrHotText));
}

TEST(FlatLook, CaptionButtonsTakeTheSmallCloseImageAndTheBarsArrows)
{
    CTestSurface surface(20, 20, RGB(255, 255, 255));
    CDC* pDC = surface.DC(); // no window: a bar docked across is assumed
    EXPECT_EQ(CORXMenuImages::IdCloseSmall,
              CCaptionLook::CaptionButtonImage(pDC, CORXMenuImages::IdClose, FALSE));
    EXPECT_EQ(CORXMenuImages::IdCloseSmall,
              CCaptionLook::CaptionButtonImage(pDC, CORXMenuImages::IdClose, TRUE));
    EXPECT_EQ(CORXMenuImages::IdArowRight,
              CCaptionLook::CaptionButtonImage(pDC, CORXMenuImages::IdMaximize, FALSE));
    EXPECT_EQ(CORXMenuImages::IdArowLeftDsbl,
              CCaptionLook::CaptionButtonImage(pDC, CORXMenuImages::IdMaximize, TRUE));
    EXPECT_EQ(CORXMenuImages::IdArowLeft,
              CCaptionLook::CaptionButtonImage(pDC, CORXMenuImages::IdRestore, FALSE));
}

TEST_F(LookColors, ColourBarsTakeTheBarBackgroundOnlyOnATearOff)
{
    CORXVisualManagerXP look(TRUE);
    globalData.m_nBitsPerPixel = 32;
    SetColors(RGB(49, 106, 197), RGB(255, 255, 255), RGB(200, 190, 170));
    look.OnUpdateSystemColors();
    // The ground (1, 2, 3) is neither colour the look can choose, so any pixel left unpainted
    // would show.
    CTestSurface surface(20, 20, RGB(1, 2, 3));
    CORXColorBar bar;
    look.OnFillBarBackground(surface.DC(), &bar, CRect(0, 0, 20, 20), CRect());
    EXPECT_EQ(look.GetMenuBackgroundColor(), surface.DC()->GetPixel(5, 5)) << "in a pop-up: the menu's";
    CFrameWnd frame;
    // A dock site marks the bar as torn off.
    bar.m_pDockSite = &frame;
    look.OnFillBarBackground(surface.DC(), &bar, CRect(0, 0, 20, 20), CRect());
    EXPECT_EQ(look.GetBarBackgroundColor(), surface.DC()->GetPixel(5, 5)) << "torn off: the tool bars'";
    // Reset because the frame, declared later, is destroyed first; the bar would otherwise keep a
    // pointer to a dead window.
    bar.m_pDockSite = NULL;

    CRecordingThemeLook themed;
    // Under a theme, a bar with no dock site takes COLOR_MENU, whatever the flat colours are.
    themed.OnFillBarBackground(surface.DC(), &bar, CRect(0, 0, 20, 20), CRect());
    EXPECT_EQ(::GetSysColor(COLOR_MENU), surface.DC()->GetPixel(5, 5)) << "under a theme part of the menu";
}

TEST_F(LookColors, ShortcutBarsTakeTheBarBackgroundUnlessTheyHaveABitmap)
{
    CORXVisualManagerXP look(TRUE);
    globalData.m_nBitsPerPixel = 32;
    SetColors(RGB(49, 106, 197), RGB(255, 255, 255), RGB(200, 190, 170));
    look.OnUpdateSystemColors();
    CTestSurface surface(20, 20, RGB(1, 2, 3));
    CORXOutlookBar bar;
    look.OnFillBarBackground(surface.DC(), &bar, CRect(0, 0, 20, 20), CRect());
    EXPECT_EQ(look.GetBarBackgroundColor(), surface.DC()->GetPixel(5, 5)) << "no bitmap: the tool bars'";

    ASSERT_TRUE(bar.SetBackImage(16129)); // the shared menu images: any bitmap of the program
    // Refilled so the bar background from the first draw cannot be counted.
    surface.DC()->FillSolidRect(0, 0, 20, 20, RGB(1, 2, 3));
    look.OnFillBarBackground(surface.DC(), &bar, CRect(0, 0, 20, 20), CRect());
    EXPECT_EQ(0, surface.Count(look.GetBarBackgroundColor(), CRect(0, 0, 20, 20)))
        << "a bitmap: the bar paints its own";
    EXPECT_EQ(0, surface.Count(RGB(1, 2, 3), CRect(0, 0, 20, 20)));
}

TEST_F(LookColors, PageButtonOfAFlatShortcutBarDrawnByTheLookWithBlackText)
{
    // The page button draws through the framework's single look, so the test installs the flat one
    // here and puts the base look back at the end.
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CORXVisualManagerXP));
    CORXVisualManagerXP* pLook = DYNAMIC_DOWNCAST(CORXVisualManagerXP, CORXVisualManager::GetInstance());
    ASSERT_TRUE(pLook != NULL);
    const COLORREF clrTextSaved = globalData.clrBarText;
    // Bar text set to black, so the look's text pixels can be counted.
    globalData.clrBarText = RGB(0, 0, 0);

    CShortcutBarStandIn bar;
    ASSERT_TRUE(bar.CreateHidden(200, 100));
    bar.ShowWindow(SW_SHOWNOACTIVATE);
    CHotPageButton button;
    ASSERT_TRUE(
        button.Create(_T("MMMM"), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 80, 20), &bar, 600));
    button.SetHot(TRUE);
    // Draws the button through the given DC's handle over its full 80x20 rect.
    auto Draw = [&](CDC& dc) { button.DrawInto(dc.GetSafeHdc(), CRect(0, 0, 80, 20)); };
    {
        // The button's own DC: the look finds the button, and its bar, through it.
        bar.m_bFlat = TRUE;
        CClientDC dc(&button);
        Draw(dc);
        EXPECT_EQ(pLook->GetMenuItemBorderColor(), dc.GetPixel(0, 0)) << "the look's border";
        EXPECT_EQ(pLook->GetMenuItemBorderColor(), dc.GetPixel(79, 19));
        EXPECT_EQ(pLook->GetHighlightColor(), dc.GetPixel(3, 3)) << "the look's hot fill";
        // Counted inside a 2-pixel inset, clear of the border drawn at the edges.
        int nBlack = 0;
        for (int y = 2; y < 18; y++)
            for (int x = 2; x < 78; x++)
                nBlack += dc.GetPixel(x, y) == RGB(0, 0, 0);
        EXPECT_GT(nBlack, 0) << "the text in the look's black";
    }
    {
        bar.m_bFlat = FALSE;
        CClientDC dc(&button);
        Draw(dc);
        EXPECT_NE(pLook->GetHighlightColor(), dc.GetPixel(3, 3))
            << "a bar without the flat look draws its own";
        EXPECT_NE(pLook->GetMenuItemBorderColor(), dc.GetPixel(0, 0));
        COLORREF clrText = RGB(1, 2, 3);
        // A non-flat bar's page button is left to the bar: the look returns FALSE and leaves
        // clrText as passed.
        EXPECT_FALSE(pLook->OnFillOutlookPageButton(&dc, CRect(0, 0, 80, 20), TRUE, FALSE, clrText));
        EXPECT_EQ(RGB(1, 2, 3), clrText);
        CRect rectBorder(0, 0, 80, 20);
        EXPECT_FALSE(pLook->OnDrawOutlookPageButtonBorder(&dc, rectBorder, TRUE, FALSE));
    }

    button.DestroyWindow();
    globalData.clrBarText = clrTextSaved;
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CORXVisualManager));
}

TEST(ThemedLook, TasksLabelsProgressAndComboHooks)
{
    CRecordingThemeLook look;
    CStubTask task;
    task.bCommand = FALSE;
    // Under a theme, a label takes the window text colour and a command task takes the hilite.
    EXPECT_GT(TaskPixels(look, task, FALSE, ::GetSysColor(COLOR_WINDOWTEXT)), 0);
    task.bCommand = TRUE;
    EXPECT_GT(TaskPixels(look, task, FALSE, globalData.clrHilite), 0);

    g_calls.clear();
    CTestSurface surface(100, 20, RGB(255, 255, 255));
    // With (COLORREF)-1 for both bar colours, this records the bar at the full rect and then the
    // chunk.
    look.OnDrawProgress(surface.DC(), CRect(0, 0, 100, 20), 50, 100, (COLORREF)-1, (COLORREF)-1, TRUE);
    EXPECT_TRUE(look.OnDrawThemedComboDropButton(surface.DC(), CRect(0, 0, 16, 20), FALSE, TRUE, FALSE));
    ASSERT_EQ(3u, g_calls.size());
    EXPECT_EQ(1, g_calls[0].nPart) << "the bar";
    EXPECT_EQ(CRect(0, 0, 100, 20), g_calls[0].rect);
    EXPECT_EQ(3, g_calls[1].nPart) << "the chunk over the half done";
    EXPECT_EQ(CRect(3, 3, 50, 17), g_calls[1].rect);
    EXPECT_EQ(1, g_calls[2].nPart);
    EXPECT_EQ(3, g_calls[2].nState) << "dropped";

    look.DropAllThemes();
    // Once the themes are dropped, the themed progress returns FALSE.
    EXPECT_FALSE(look.OnDrawThemedProgress(surface.DC(), CRect(0, 0, 100, 20), 50, 100));
}

TEST(ThemedLook, FrameworkButtonsTurnHotAndTabButtonsShowTheirStates)
{
    CRecordingThemeLook look;
    CHiddenTestParent parent;
    ASSERT_TRUE(parent.CreateHidden());
    CHotButton button;
    ASSERT_TRUE(
        button.Create(_T("OK"), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 20), &parent, 1));
    CTestSurface surface(60, 20, RGB(255, 255, 255));
    COLORREF clrText = (COLORREF)-1;

    g_calls.clear();
    // Idle: state 1 is recorded and TRUE is returned because the theme drew the button.
    EXPECT_TRUE(look.OnDrawPushButton(surface.DC(), CRect(0, 0, 60, 20), &button, clrText));
    button.SetHot(TRUE);
    look.OnDrawPushButton(surface.DC(), CRect(0, 0, 60, 20), &button, clrText);
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(1, g_calls[0].nState) << "idle";
    EXPECT_EQ(2, g_calls[1].nState) << "hot under the pointer, though the system never says so";
    button.SetHot(FALSE);

    // Held down (Space) with the pointer elsewhere the button is not hot, so not pressed either.
    g_calls.clear();
    // BM_SETSTATE pushes the button as a held Space key does, without moving the pointer.
    button.SendMessage(BM_SETSTATE, TRUE);
    ASSERT_NE(0u, (UINT)button.SendMessage(BM_GETSTATE) & BST_PUSHED);
    look.OnDrawPushButton(surface.DC(), CRect(0, 0, 60, 20), &button, clrText);
    button.SetHot(TRUE);
    look.OnDrawPushButton(surface.DC(), CRect(0, 0, 60, 20), &button, clrText);
    button.SetHot(FALSE);
    button.SendMessage(BM_SETSTATE, FALSE);
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(1, g_calls[0].nState) << "pushed, the pointer gone: normal";
    EXPECT_EQ(3, g_calls[1].nState) << "pushed under the pointer";

    // A tab window's button: its own window says whether it is disabled or checked.
    g_calls.clear();
    {
        CClientDC dc(&button);
        CRect rect(0, 0, 60, 20);
        CHotButton check;
        ASSERT_TRUE(
            check.Create(_T("Pin"), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 30, 60, 50), &parent, 2));
        check.SendMessage(BM_SETCHECK, BST_CHECKED);
        CClientDC dcCheck(&check);
        // uiState is 0 in every call here, so the recorded state comes from the button's own
        // window.
        look.OnDrawTabButtonBorder(&dcCheck, rect, &check, 0, NULL);
        button.SetHot(TRUE);
        // Disabled wins over the hot flag set just before.
        button.EnableWindow(FALSE);
        look.OnDrawTabButtonBorder(&dc, rect, &button, 0, NULL);
        button.EnableWindow(TRUE);
        button.SetHot(TRUE);
        look.OnDrawTabButtonBorder(&dc, rect, &button, 0, NULL);
        button.SetHot(FALSE);
    }
    ASSERT_EQ(3u, g_calls.size());
    EXPECT_EQ(3, g_calls[0].nState) << "checked";
    EXPECT_EQ(4, g_calls[1].nState) << "disabled";
    EXPECT_EQ(2, g_calls[2].nState) << "hot";
}

TEST(ThemedLook, PageButtonsDrawPressedOnlyWhenPushedUnderThePointerOrChecked)
{
    CRecordingThemeLook look;
    CShortcutBarStandIn bar;
    bar.m_bFlat = TRUE;
    ASSERT_TRUE(bar.CreateHidden(200, 100));
    CHotPageButton button;
    // The button has no WS_VISIBLE, yet the look still reaches its window, and its check state,
    // through the client DC.
    ASSERT_TRUE(button.Create(_T("MMMM"), WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 80, 20), &bar, 600));
    CClientDC dc(&button); // the look asks the button, through its DC, whether it is checked
    const CRect rect(0, 0, 80, 20);
    COLORREF clrText = (COLORREF)-1;
    g_calls.clear();
    // The arguments are highlighted, then pressed: (FALSE, TRUE) gives state 1, (TRUE, TRUE) gives
    // 3 and (TRUE, FALSE) gives 2.
    EXPECT_TRUE(look.OnFillOutlookPageButton(&dc, rect, FALSE, TRUE, clrText));
    EXPECT_TRUE(look.OnFillOutlookPageButton(&dc, rect, TRUE, TRUE, clrText));
    EXPECT_TRUE(look.OnFillOutlookPageButton(&dc, rect, TRUE, FALSE, clrText));
    CHotPageButton check;
    ASSERT_TRUE(check.Create(_T("Pin"), WS_CHILD | BS_CHECKBOX, CRect(0, 30, 80, 50), &bar, 601));
    check.SendMessage(BM_SETCHECK, BST_CHECKED);
    CClientDC dcCheck(&check);
    EXPECT_TRUE(look.OnFillOutlookPageButton(&dcCheck, rect, FALSE, FALSE, clrText));
    ASSERT_EQ(4u, g_calls.size());
    EXPECT_EQ(1, g_calls[0].nState) << "pushed, the pointer gone: normal";
    EXPECT_EQ(3, g_calls[1].nState) << "pushed under the pointer";
    EXPECT_EQ(2, g_calls[2].nState) << "hot";
    EXPECT_EQ(3, g_calls[3].nState) << "checked";
    // The part is drawn one pixel beyond each side of the given rect.
    EXPECT_EQ(CRect(-1, -1, 81, 21), g_calls[0].rect);
}

namespace
{
// A tab window as the looks read it: three tabs below the page, the middle one active.
struct CTabWndStandIn : CORXTabWndInfo
{
    // These two flags are the only ones the tests vary. The (COLORREF)-1 tab colours give the tabs
    // no colour of their own.
    BOOL bColoredStrip = FALSE;
    BOOL bDrawFrame = FALSE;
    int GetTabsNum() const override { return 3; }
    int GetVisibleTabCount() const override { return 3; }
    int GetActiveTab() const override { return 1; }
    BOOL GetTabLabel(int, CString& strLabel) const override
    {
        strLabel = _T("Tab");
        return TRUE;
    }
    COLORREF GetTabBkColor(int) const override { return (COLORREF)-1; }
    COLORREF GetTabTextColor(int) const override { return (COLORREF)-1; }
    BOOL IsFlatTab() const override { return FALSE; }
    BOOL IsLocationBottom() const override { return TRUE; }
    BOOL IsColored() const override { return FALSE; }
    BOOL IsColoredStrip() const override { return bColoredStrip; }
    BOOL IsDrawFrame() const override { return bDrawFrame; }
};

std::vector<COLORREF> TabPixels(CORXVisualManager& look, const CTabWndStandIn& tabs)
{
    // The ground (1, 2, 3) marks pixels the tab left alone. Pixels are returned row by row, so
    // pixel (x, y) is at index y x 80 + x.
    CTestSurface surface(80, 30, RGB(1, 2, 3));
    look.OnDrawTab(surface.DC(), CRect(10, 10, 60, 28), 1, TRUE, &tabs);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 80; x++)
            pixels.push_back(surface.At(x, y));
    return pixels;
}

// The look's tasks-pane metrics and flags, which it keeps to itself.
struct CThemeLookMetrics : CORXWinXPVisualManager
{
    CThemeLookMetrics() : CORXWinXPVisualManager(TRUE) {}
    std::vector<int> TasksMetrics() const
    {
        // The metrics in the same order as the base list in the test below.
        return {m_nVertMargin,
                m_nHorzMargin,
                m_nGroupVertOffset,
                m_nGroupCaptionHeight,
                m_nGroupCaptionHorzOffset,
                m_nGroupCaptionVertOffset,
                m_nTasksHorzOffset,
                m_nTasksIconHorzOffset,
                m_nTasksIconVertOffset};
    }
    // Reads the same handle IsThemedLook tests.
    BOOL HasWindowTheme() const { return m_hThemeWindow != NULL; }
};
} // namespace

TEST(FlatLook, TheOverlappingTabsOfTheColouredStyleKeepTheBasesDrawing)
{
    CORXVisualManagerXP look(TRUE);
    CORXVisualManager base(TRUE);
    CTabWndStandIn tabs;
    // Without the coloured strip, the flat look draws a tab of its own.
    EXPECT_NE(TabPixels(base, tabs), TabPixels(look, tabs));
    tabs.bColoredStrip = TRUE;
    EXPECT_EQ(TabPixels(base, tabs), TabPixels(look, tabs)) << "no colour of their own, still the base's";
}

TEST(FlatLook, AnActiveBottomTabReachesThreePixelsUpOrTwoUnderTheDrawFrameOption)
{
    CORXVisualManagerXP look(TRUE);
    CTabWndStandIn tabs;
    const COLORREF clrBack = RGB(1, 2, 3);
    // The fill's column in the middle of the tab, above its top at 10.
    std::vector<COLORREF> pixels = TabPixels(look, tabs);
    // Column 35 is mid-tab. Row 7 is three rows above the tab's top at 10, and row 6 stays ground.
    EXPECT_NE(clrBack, pixels[7 * 80 + 35]);
    EXPECT_EQ(clrBack, pixels[6 * 80 + 35]);
    tabs.bDrawFrame = TRUE;
    pixels = TabPixels(look, tabs);
    // With the frame option the tab reaches two rows up: row 8 is filled and row 7 is left as
    // ground.
    EXPECT_EQ(clrBack, pixels[7 * 80 + 35]);
    EXPECT_NE(clrBack, pixels[8 * 80 + 35]);
}

TEST(ThemedLook, WithoutAWindowThemeTheBaseMetricsAndShadowedHighlightsOnceTheColoursAreTaken)
{
    CThemeLookMetrics look;
    const std::vector<int> base = {12, 12, 15, 25, 13, 7, 12, 5, 4};
    EXPECT_EQ(base, look.TasksMetrics());
    // Constructed, no shadows yet; the colours then decide by the window theme.
    EXPECT_FALSE(look.IsShadowHighlightedImage());
    // Taking the colours is what turns the shadows on when there is no window theme.
    look.OnUpdateSystemColors();
    EXPECT_EQ(!look.HasWindowTheme(), look.IsShadowHighlightedImage());

    // The framework's own creation of the look takes the colours at once.
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CORXWinXPVisualManager));
    CORXVisualManager* pActive = CORXVisualManager::GetInstance();
    EXPECT_EQ(!pActive->IsThemedLook(), pActive->IsShadowHighlightedImage());
    CORXVisualManager::DestroyInstance();
    CORXVisualManager::SetDefaultManager(RUNTIME_CLASS(CORXVisualManager));
}

TEST(ThemedLook, TheAreaDrawsItsBackgroundAndTheFrameTheHeadsEdgeOfAGroupWithoutACaption)
{
    CRecordingThemeLook look;
    CTestSurface surface(100, 60);
    look.OnDrawTasksGroupAreaBorder(surface.DC(), CRect(5, 10, 95, 50), FALSE);
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(5, g_calls[0].nPart) << "the normal group's background";
    g_calls.clear();
    look.OnDrawTasksGroupAreaBorder(surface.DC(), CRect(5, 10, 95, 50), TRUE);
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(9, g_calls[0].nPart) << "the special group's background";
    g_calls.clear();
    // The frame draws only for a group without a caption: the head's edge along its top.
    look.OnDrawTasksGroupFrame(surface.DC(), CRect(5, 10, 95, 50), TRUE, FALSE);
    EXPECT_TRUE(g_calls.empty());
    look.OnDrawTasksGroupFrame(surface.DC(), CRect(5, 10, 95, 50), TRUE, TRUE);
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(12, g_calls[0].nPart) << "the special group's head";
    // One pixel high, along the group's top edge.
    EXPECT_EQ(CRect(5, 10, 95, 11), g_calls[0].rect);
    g_calls.clear();
    look.OnDrawTasksGroupFrame(surface.DC(), CRect(5, 10, 95, 50), FALSE, TRUE);
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(8, g_calls[0].nPart) << "the normal group's head";
    g_calls.clear();
}

TEST(ThemedLook, TasksPaneScrollButtonsReachUpByTheOffset)
{
    const COLORREF clrWhite = RGB(255, 255, 255);
    CORXVisualManagerXP flat(TRUE);
    CRecordingThemeLook themed;
    CORXVisualManager* looks[] = {&flat, &themed};
    // The flat look fills with the window colour and the themed look with the bar face.
    const COLORREF fills[] = {globalData.clrWindow, globalData.clrBarFace};
    for (int i = 0; i < 2; i++)
    {
        CTestSurface surface(40, 40, clrWhite);
        // Offset 5 raises the top from 20 to 15, so rows 15 through 33 are filled.
        looks[i]->OnDrawTasksPaneScrollButton(surface.DC(), CRect(10, 20, 30, 34), 5,
                                              CORXMenuImages::IdArowUp, FALSE);
        EXPECT_EQ(fills[i], surface.At(11, 15)) << i; // the offset's top row
        EXPECT_EQ(clrWhite, surface.At(11, 14)) << i; // and no further
        EXPECT_EQ(fills[i], surface.At(11, 33)) << i; // the bottom stays
        EXPECT_EQ(clrWhite, surface.At(11, 34)) << i;
    }
    g_calls.clear();
}

TEST_F(LookColors, ThemedMenusTakeTheSystemMenuColourUnlessTheyKeepTheFlatLook)
{
    CRecordingThemeLook look;
    CORXPopupMenuBar bar;
    CTestSurface surface(120, 20, RGB(1, 2, 3));
    look.OnFillBarBackground(surface.DC(), &bar, CRect(0, 0, 120, 20), CRect());
    EXPECT_EQ(::GetSysColor(COLOR_MENU), surface.At(100, 10));
    EXPECT_EQ(::GetSysColor(COLOR_MENU), surface.At(2, 10)) << "no image margin";
    // Switched on to check the flat look's menu colours under a theme.
    look.xpLookMenus = TRUE;
    look.OnFillBarBackground(surface.DC(), &bar, CRect(0, 0, 120, 20), CRect());
    EXPECT_EQ(look.GetMenuBackgroundColor(), surface.At(100, 10));
    EXPECT_EQ(look.GetBarBackgroundColor(), surface.At(2, 10)) << "the image margin";
}

namespace
{
const COLORREF kShadowGround = RGB(200, 200, 200);

// A shown frame of one grey, over which pop-up menus open with the shadow inside it.
struct MenuShadow : ::testing::Test
{
    CPointerLock pointer;
    CFrameWnd* pFrame = NULL;
    CBrush brGround;
    void SetUp() override
    {
        // Shadows are not drawn at 8 bits per pixel or fewer.
        if (globalData.m_nBitsPerPixel <= 8)
            GTEST_SKIP() << "no shadows at this colour depth";
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        // With the pointer parked in the screen's last pixel, away from the menu, and no
        // animation, the menu paints fully and unhovered before its pixels are read.
        CORXPopupMenu::SetAnimationType(CORXPopupMenu::NO_ANIMATION);
        brGround.CreateSolidBrush(kShadowGround);
        pFrame = new CFrameWnd;
        // The class's background brush is the ground grey, so the frame's client area erases to a
        // single colour.
        LPCTSTR pszClass = AfxRegisterWndClass(0, NULL, (HBRUSH)brGround.GetSafeHandle());
        // Above every other window, away from the corner where the other tests open theirs: the
        // menu darkens what the screen shows under its shadow.
        const CRect rect(CPoint(::GetSystemMetrics(SM_CXSCREEN) - 460, ::GetSystemMetrics(SM_CYSCREEN) - 360),
                         CSize(400, 300));
        ASSERT_TRUE(pFrame->Create(pszClass, _T("Shadow test"), WS_OVERLAPPEDWINDOW, rect, NULL, NULL,
                                   WS_EX_TOPMOST));
        pFrame->ShowWindow(SW_SHOWNOACTIVATE);
        pFrame->UpdateWindow();
        PumpPending();
    }
    void TearDown() override
    {
        if (pFrame != NULL)
            pFrame->DestroyWindow();
        PumpPending();
        // Drops the look a test installed with new.
        CORXVisualManager::DestroyInstance();
    }
    CORXPopupMenu* Open()
    {
        // The screen under a closed menu's shadow comes back only when the frame paints again; the
        // menu opens once the screen shows the frame's ground where it and its shadow go.
        pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        CRect rectGround;
        pFrame->GetClientRect(rectGround);
        pFrame->ClientToScreen(rectGround);
        // The screen may lag far behind the window on a loaded machine: up to a minute.
        bool bGround = false;
        // 6000 tries of 10 ms each make up the minute.
        for (int nTry = 0;
             nTry < 6000 && !(bGround = ScreenShowsGround(rectGround.TopLeft() + CSize(20, 20))); nTry++)
        {
            PumpPending();
            ::Sleep(10);
        }
        if (!bGround)
        {
            ADD_FAILURE() << "the screen never showed the frame's ground where the menu opens";
            return NULL;
        }
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuA(hMenu, MF_STRING, 0xE130, "&First");
        ::AppendMenuA(hMenu, MF_STRING, 0xE131, "&Second");
        CRect rectFrame;
        pFrame->GetClientRect(rectFrame);
        pFrame->ClientToScreen(rectFrame);
        CORXPopupMenu* pMenu = new CORXPopupMenu;
        // Returns NULL on failure; the callers assert on it.
        if (!pMenu->Create(pFrame, rectFrame.left + 20, rectFrame.top + 20, hMenu, FALSE, TRUE))
            return NULL;
        pMenu->UpdateWindow();
        PumpPending();
        return pMenu;
    }
    // Whether the screen shows the ground over the area a small menu and its shadow take.
    static bool ScreenShowsGround(CPoint pt)
    {
        // Reads the screen, not the frame, because the shadow darkens what the screen shows.
        HDC hScreen = ::GetDC(NULL);
        bool bGround = true;
        // Samples every 8th pixel over 200x120 from pt and stops at the first pixel that is not
        // the ground.
        for (int y = 0; y < 120 && bGround; y += 8)
            for (int x = 0; x < 200 && bGround; x += 8)
                bGround = ::GetPixel(hScreen, pt.x + x, pt.y + y) == kShadowGround;
        ::ReleaseDC(NULL, hScreen);
        return bGround;
    }
    // The menu's pixels across its right-hand shadow at half its height, and down its bottom
    // shadow at half its width, from beside the menu outwards.
    static void ShadowPixels(CORXPopupMenu* pMenu, std::vector<COLORREF>& side, std::vector<COLORREF>& bottom)
    {
        // Index d = 0 is the column or row next to the menu, the darkest one.
        const int nDepth = pMenu->GetShadowDepth();
        CRect rect;
        pMenu->GetClientRect(rect);
        CClientDC dc(pMenu);
        for (int d = 0; d < nDepth; d++)
        {
            side.push_back(dc.GetPixel(rect.right - nDepth + d, rect.Height() / 2));
            bottom.push_back(dc.GetPixel(rect.Width() / 2, rect.bottom - nDepth + d));
        }
    }
    // The grey levels a shadow of this depth leaves on the ground, between the pop-up menu's
    // limits: darkest beside the menu.
    static std::vector<COLORREF> Expected(int nDepth)
    {
        std::vector<COLORREF> levels;
        for (int d = 0; d < nDepth; d++)
        {
            // The percentage rises from 65 by (100 - 65) / nDepth per step, integer-divided. Depth
            // 6 steps by 5, giving 130, 140, 150, 160, 170 and 180 on the 200 ground. Depth 4
            // steps by 8, giving 130, 146, 162 and 178.
            const int nLevel = GetRValue(kShadowGround) * (65 + (100 - 65) / nDepth * d) / 100;
            levels.push_back(RGB(nLevel, nLevel, nLevel));
        }
        return levels;
    }
};
} // namespace

TEST_F(MenuShadow, APopupMenusShadowIsDarkestBesideItUnderTheBaseLookAndTheFlatOne)
{
    for (int nLook = 0; nLook < 2; nLook++)
    {
        CORXVisualManager::DestroyInstance();
        // The new look becomes the instance GetInstance returns, as the depth check below
        // requires.
        if (nLook == 1)
            new CORXVisualManagerXP;
        // The base look casts a shadow 6 deep and the flat look one 4 deep.
        const int nDepth = nLook == 0 ? 6 : 4;
        ASSERT_EQ(nDepth, CORXVisualManager::GetInstance()->GetMenuShadowDepth());
        CORXPopupMenu* pMenu = Open();
        ASSERT_TRUE(pMenu != NULL);
        EXPECT_EQ(nDepth, pMenu->GetShadowDepth()) << nLook;
        std::vector<COLORREF> side, bottom;
        ShadowPixels(pMenu, side, bottom);
        EXPECT_EQ(Expected(nDepth), side) << nLook;
        EXPECT_EQ(Expected(nDepth), bottom) << nLook;
        pMenu->DestroyWindow();
        PumpPending();
    }
}

TEST_F(MenuShadow, TheFlatLooksOpenMenuButtonCastsItsShadowDarkestBesideIt)
{
    CORXVisualManager::DestroyInstance();
    CORXVisualManagerXP* pLook = new CORXVisualManagerXP;
    CORXPopupMenu* pMenu = Open();
    ASSERT_TRUE(pMenu != NULL);
    CORXToolbarMenuButton item;
    // Giving the button an open pop-up menu is what makes the look draw its shadow.
    item.SetPopupMenu(pMenu);
    CTestSurface surface(80, 50, kShadowGround);
    pLook->OnDrawButtonBorder(surface.DC(), &item, CRect(10, 10, 51, 31),
                              CORXVisualManager::ButtonsIsHighlighted);
    item.SetPopupMenu(NULL);
    pMenu->DestroyWindow();
    PumpPending();
    // The frame is drawn on the rectangle less its last column and row; the shadow, 4 deep
    // between the limits 100 and 75, lies right of it and below it.
    std::vector<COLORREF> side, bottom;
    for (int d = 0; d < 4; d++)
    {
        side.push_back(surface.At(50 + d, 20));
        bottom.push_back(surface.At(30, 30 + d));
    }
    // The percentage rises from 75 by (100 - 75) / 4 = 6 per step, so 75, 81, 87 and 93 percent of
    // 200.
    const std::vector<COLORREF> expected = {RGB(150, 150, 150), RGB(162, 162, 162), RGB(174, 174, 174),
                                            RGB(186, 186, 186)};
    EXPECT_EQ(expected, side);
    EXPECT_EQ(expected, bottom);
    // With a depth of four, column 54 is ground again.
    EXPECT_EQ(kShadowGround, surface.At(54, 20));
}
