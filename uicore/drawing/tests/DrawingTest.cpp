// Drawing data and the drawing helper: colour arithmetic, pixel operations and the parent background.
#include <gtest/gtest.h>

#include <utility>

#include "ORXDrawHelper.h"
#include "ORXGlobalData.h"
#include "TestDrawing.h"

namespace
{
// Repeats the halfway blend without capping, so the expectations come from separate arithmetic
// rather than the helper under test.
COLORREF Halfway(COLORREF clr, COLORREF clrTo)
{
    return RGB((GetRValue(clrTo) - GetRValue(clr)) / 2 + GetRValue(clr),
               (GetGValue(clrTo) - GetGValue(clr)) / 2 + GetGValue(clr),
               (GetBValue(clrTo) - GetBValue(clr)) / 2 + GetBValue(clr));
}
} // namespace

// The cases cover the caps and the black-lifting rules. ScaleColor saturates at 255, while
// ScaleColorPercent and ScaleColorChannels lift zero channels above 100 %. BlendColors weights its
// first colour.
TEST(DrawHelperColors, ScalingBlendingAndTheirLimits)
{
    struct
    {
        COLORREF result, expected;
    } cases[] = {
        {CORXDrawHelper::ScaleColor(RGB(200, 100, 51), 50), RGB(100, 50, 25)},
        {CORXDrawHelper::ScaleColor(RGB(200, 100, 51), 300), RGB(255, 255, 153)},
        {CORXDrawHelper::ScaleColorPercent(RGB(0, 0, 0), 150, 150, 150), RGB(127, 127, 127)},
        {CORXDrawHelper::ScaleColorPercent(RGB(0, 10, 200), 100, 150, 50), RGB(0, 15, 100)},
        {CORXDrawHelper::ScaleColorPercent(RGB(0, 0, 0), 100, 100, 100), RGB(0, 0, 0)},
        {CORXDrawHelper::ScaleColorChannels(RGB(100, 100, 100), 0.976, 0.973, 0.969), RGB(98, 97, 97)},
        {CORXDrawHelper::ScaleColorChannels(RGB(0, 200, 0), 1.5, 1.5, 0.5), RGB(128, 255, 0)},
        {CORXDrawHelper::BlendColors(RGB(255, 255, 255), RGB(0, 0, 0), 25), RGB(63, 63, 63)},
        {CORXDrawHelper::BlendColors(RGB(255, 0, 0), RGB(0, 0, 255), 100), RGB(255, 0, 0)},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.expected, c.result);
}

TEST(DrawHelperColors, HlsModelBothWays)
{
    struct
    {
        COLORREF clr;
        double h, l, s;
    } cases[] = {
        {RGB(255, 0, 0), 0.0, 0.5, 1.0},           {RGB(0, 255, 0), 1.0 / 3, 0.5, 1.0},
        {RGB(0, 0, 255), 2.0 / 3, 0.5, 1.0},       {RGB(255, 0, 255), 5.0 / 6, 0.5, 1.0},
        {RGB(128, 128, 128), 0.0, 128 / 255.0, 0}, {RGB(255, 128, 128), 0.0, (255 + 128) / 510.0, 1.0},
    };
    for (auto& c : cases)
    {
        // Outputs start at -1, so a conversion that left any of them unset fails.
        double h = -1, l = -1, s = -1;
        CORXDrawHelper::RgbToHls(c.clr, &h, &l, &s);
        EXPECT_NEAR(c.h, h, 1e-9);
        EXPECT_NEAR(c.l, l, 1e-9);
        EXPECT_NEAR(c.s, s, 1e-9);
    }
    EXPECT_EQ(RGB(255, 0, 0), CORXDrawHelper::HlsToRgbUnitHue(0, 0.5, 1));
    EXPECT_EQ(RGB(0, 255, 0), CORXDrawHelper::HlsToRgbUnitHue(1.0 / 3, 0.5, 1));
    // Zero saturation ignores the hue entirely.
    EXPECT_EQ(RGB(127, 127, 127), CORXDrawHelper::HlsToRgbUnitHue(0.7, 0.5, 0));
    EXPECT_EQ(RGB(0, 255, 0), CORXDrawHelper::HlsToRgbDegrees(120, 0.5, 1));
    EXPECT_EQ(RGB(0, 0, 255), CORXDrawHelper::HlsToRgbDegrees(240, 0.5, 1));
    // Angles outside the circle act as their equivalents.
    EXPECT_EQ(CORXDrawHelper::HlsToRgbDegrees(120, 0.5, 1), CORXDrawHelper::HlsToRgbDegrees(-240, 0.5, 1));
    // 420 degrees wraps once to 60. Lightness 0.4 and saturation 0.5 exercise the partial ramps
    // rather than pure primaries.
    EXPECT_EQ(CORXDrawHelper::HlsToRgbDegrees(60, 0.4, 0.5), CORXDrawHelper::HlsToRgbDegrees(420, 0.4, 0.5));
}

TEST(DrawHelperPixels, HighlightKeepsTransparentPixelsAndPercent100ChangesNothing)
{
    // The per-pixel path runs only above 8 bits per pixel. Below that, HighlightRect floods with
    // the light brush and these checks would not hold.
    ASSERT_GT(globalData.m_nBitsPerPixel, 8);
    CTestSurface surface(8, 8, RGB(0, 0, 0));
    // A magenta pixel that serves as the transparent colour in the second call.
    surface.Fill(CRect(0, 0, 1, 1), RGB(255, 0, 255));
    surface.Fill(CRect(1, 0, 2, 1), RGB(100, 50, 20));
    CORXDrawHelper dh(surface.DC());
    // 100 % is a no-op that still reports success.
    EXPECT_TRUE(dh.HighlightRect(CRect(0, 0, 8, 8), 100));
    EXPECT_EQ(RGB(0, 0, 0), surface.At(3, 3));
    // -1 blends halfway to the highlight colour: the magenta pixel is skipped and black becomes
    // the halfway colour.
    EXPECT_TRUE(dh.HighlightRect(CRect(0, 0, 8, 8), -1, RGB(255, 0, 255)));
    EXPECT_EQ(RGB(255, 0, 255), surface.At(0, 0));
    EXPECT_EQ(Halfway(RGB(0, 0, 0), globalData.clrBtnHilite), surface.At(3, 3));
    // Only the rectangle is touched.
    CTestSurface second(8, 8, RGB(100, 50, 20));
    CORXDrawHelper dh2(second.DC());
    // 150 % of (100, 50, 20) is (150, 75, 30). The rectangle's right and bottom edges are
    // exclusive, so (4, 4) keeps its colour.
    EXPECT_TRUE(dh2.HighlightRect(CRect(2, 2, 4, 4), 150));
    EXPECT_EQ(RGB(150, 75, 30), second.At(2, 3));
    EXPECT_EQ(RGB(100, 50, 20), second.At(4, 4));
    EXPECT_EQ(RGB(100, 50, 20), second.At(1, 2));
}

TEST(DrawHelperPixels, GrayKeepsLightnessAndGradientStepsIn64ths)
{
    CTestSurface surface(4, 4, RGB(255, 0, 0));
    CORXDrawHelper dh(surface.DC());
    // Red has lightness 0.5, so at 100 % it grays to (int)(0.5 * 255) = 127.
    EXPECT_TRUE(dh.GrayRect(CRect(0, 0, 4, 4), 100));
    EXPECT_EQ(RGB(127, 127, 127), surface.At(1, 1));

    CTestSurface gradient(64, 2, RGB(0, 0, 0));
    CORXDrawHelper dhg(gradient.DC());
    // 64 pixels give one band per pixel. At x = 10 the colour is 128*10/64 = 20, 64*10/64 = 10 and
    // 2550/64 = 39. The last band stops at 63/64, so its blue is 251, not 255.
    dhg.FillGradient(CRect(0, 0, 64, 2), RGB(0, 0, 0), RGB(128, 64, 255), TRUE);
    EXPECT_EQ(RGB(0, 0, 0), gradient.At(0, 1));
    EXPECT_EQ(RGB(20, 10, 39), gradient.At(10, 0));
    EXPECT_EQ(RGB(126, 63, 251), gradient.At(63, 1));
}

TEST(DrawHelperPixels, ShadowIsDarkestBesideTheRectangleWhicheverWayTheLimitsCome)
{
    CTestSurface surface(40, 40, RGB(200, 200, 200));
    CORXDrawHelper dh(surface.DC());
    // A 4-wide rectangle with depth 4 fails the depth-smaller-than-both-sides check, so nothing is
    // drawn.
    EXPECT_FALSE(dh.DrawShadow(CRect(0, 0, 4, 20), 4, 100, 65));
    EXPECT_EQ(RGB(200, 200, 200), surface.At(5, 10));

    // The pop-up menu's limits (100, 65) and the same two the other way round draw one shadow:
    // 65 % beside the rectangle, then steps of 8 % outwards.
    for (auto limits : {std::make_pair(100, 65), std::make_pair(65, 100)})
    {
        // Each pass restarts from a plain surface, because darkening compounds.
        surface.Fill(surface.Rect(), RGB(200, 200, 200));
        ASSERT_TRUE(dh.DrawShadow(CRect(0, 0, 20, 20), 4, limits.first, limits.second));
        // The step of 8 comes from (100 - 65) / 4, truncated; these are 200 scaled by 65, 73, 81
        // and 89 %.
        const COLORREF steps[] = {RGB(130, 130, 130), RGB(146, 146, 146), RGB(162, 162, 162),
                                  RGB(178, 178, 178)};
        for (int d = 0; d < 4; d++)
        {
            EXPECT_EQ(steps[d], surface.At(20 + d, 10)) << d; // the side strip
            EXPECT_EQ(steps[d], surface.At(10, 20 + d)) << d; // the bottom strip
        }
        EXPECT_EQ(RGB(200, 200, 200), surface.At(24, 10)); // past the depth: the screen
        EXPECT_EQ(RGB(200, 200, 200), surface.At(20, 2));  // the side strip starts one depth down
        EXPECT_EQ(RGB(200, 200, 200), surface.At(2, 20));  // and the bottom one a depth in
        EXPECT_EQ(RGB(200, 200, 200), surface.At(10, 10)); // the rectangle itself stays
        // The corner fades along the diagonal.
        EXPECT_EQ(steps[0], surface.At(20, 20));
        // Corner pixel (i, j) takes step i + j: (21, 21) is step 2, while (22, 22) sums to 4 and
        // lies outside the fade.
        EXPECT_EQ(steps[2], surface.At(21, 21));
        EXPECT_EQ(steps[3], surface.At(23, 20));
        EXPECT_EQ(RGB(200, 200, 200), surface.At(22, 22));
    }

    // The left-hand shadow mirrors the right-hand one.
    surface.Fill(surface.Rect(), RGB(200, 200, 200));
    // Limits 100 and 75 give a step of 25/4 = 6. At x = 9 the shadow is 75 % of 200 = 150, and at
    // x = 6, three steps out, it is 93 %, or 186. Nothing appears right of the rectangle.
    ASSERT_TRUE(dh.DrawShadow(CRect(10, 0, 30, 20), 4, 100, 75, NULL, NULL, FALSE));
    EXPECT_EQ(RGB(150, 150, 150), surface.At(9, 10));
    EXPECT_EQ(RGB(186, 186, 186), surface.At(6, 10));
    EXPECT_EQ(RGB(200, 200, 200), surface.At(30, 10));

    // The covered screen is kept; with both strips saved it is only painted back.
    surface.Fill(surface.Rect(), RGB(200, 200, 200));
    CBitmap bmpBottom, bmpSide;
    // The first call draws the shadow and saves the undarkened gray under both strips.
    ASSERT_TRUE(dh.DrawShadow(CRect(0, 0, 20, 20), 4, 100, 65, &bmpBottom, &bmpSide));
    surface.Fill(CRect(0, 0, 40, 40), RGB(0, 0, 255));
    // With both bitmaps filled, this call only paints them back. (21, 5) lies in the saved side
    // strip and returns to gray, while the rectangle's interior keeps the blue.
    EXPECT_TRUE(dh.DrawShadow(CRect(0, 0, 20, 20), 4, 100, 65, &bmpBottom, &bmpSide));
    EXPECT_EQ(RGB(200, 200, 200), surface.At(21, 5));
    EXPECT_EQ(RGB(0, 0, 255), surface.At(10, 10));
}

TEST(GlobalData, LightBrushByColourDepthAndMenuFace)
{
    LOGBRUSH lb;
    // At 8 bits the light brush is expected not to be solid. At 32 it is solid and halfway from
    // the button face to the highlight.
    globalData.CreateLightBrush(8);
    ASSERT_EQ((int)sizeof(lb), ::GetObject(globalData.brLight.GetSafeHandle(), sizeof(lb), &lb));
    EXPECT_NE((UINT)BS_SOLID, lb.lbStyle);
    globalData.CreateLightBrush(32);
    ASSERT_EQ((int)sizeof(lb), ::GetObject(globalData.brLight.GetSafeHandle(), sizeof(lb), &lb));
    EXPECT_EQ((UINT)BS_SOLID, lb.lbStyle);
    EXPECT_EQ(Halfway(globalData.clrBtnFace, globalData.clrBtnHilite), lb.lbColor);

    LOGFONT lf = {};
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpy(lf.lfFaceName, _T("Segoe"));
    // The test expects ANSI faces to become MS Sans Serif, or Tahoma with TRUE, while a face for
    // another character set is kept.
    CORXGlobalData::ChooseMenuFace(lf, FALSE);
    EXPECT_STREQ(_T("MS Sans Serif"), lf.lfFaceName);
    CORXGlobalData::ChooseMenuFace(lf, TRUE);
    EXPECT_STREQ(_T("Tahoma"), lf.lfFaceName);
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lstrcpy(lf.lfFaceName, _T("MS UI Gothic"));
    CORXGlobalData::ChooseMenuFace(lf, TRUE);
    EXPECT_STREQ(_T("MS UI Gothic"), lf.lfFaceName);

    // Once global data is set up, the text height must be positive and the vertical font must
    // exist.
    EXPECT_GT(globalData.GetTextHeight(TRUE), 0);
    EXPECT_NE((HFONT)NULL, (HFONT)globalData.fontVert.GetSafeHandle());
}

namespace
{
// A parent that paints its background red and leaves the DC moved and clipped, as careless
// windows do.
LRESULT CALLBACK CarelessParentProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Only erasing is overridden; every other message goes to the default procedure.
    if (nMsg == WM_ERASEBKGND)
    {
        HDC hDC = (HDC)wParam;
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        HBRUSH hBrush = ::CreateSolidBrush(RGB(255, 0, 0));
        ::FillRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
        ::SetViewportOrgEx(hDC, 50, 50, NULL);
        // The origin moved to (50, 50) and the clip narrowed to one pixel are left behind
        // deliberately. SelectClipRgn keeps a copy of the region, so deleting it straight away is
        // harmless.
        HRGN hRgn = ::CreateRectRgn(0, 0, 1, 1);
        ::SelectClipRgn(hDC, hRgn);
        ::DeleteObject(hRgn);
        // A nonzero result reports the background as erased.
        return 1;
    }
    return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
}
} // namespace

TEST(GlobalData, ParentBackgroundLeavesTheDCsOriginAndClipAsTheyWere)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = CarelessParentProc;
    wc.hInstance = ::GetModuleHandle(NULL);
    wc.lpszClassName = _T("UicoreCarelessParent");
    ::RegisterClass(&wc);
    HWND hParent = ::CreateWindow(_T("UicoreCarelessParent"), _T(""), WS_POPUP, 0, 0, 100, 100, NULL, NULL,
                                  wc.hInstance, NULL);
    ASSERT_NE((HWND)NULL, hParent);
    HWND hChild =
        ::CreateWindow(_T("STATIC"), _T(""), WS_CHILD, 10, 20, 30, 30, hParent, NULL, wc.hInstance, NULL);
    CWnd wndChild;
    wndChild.Attach(hChild);

    CTestSurface surface(30, 30, RGB(0, 0, 255));
    ::SetViewportOrgEx(surface.Handle(), 2, 3, NULL);
    // The viewport origin (2, 3) and a device clip of 0..25 are the state the calls must hand
    // back.
    HRGN hClip = ::CreateRectRgn(0, 0, 25, 25);
    ::SelectClipRgn(surface.Handle(), hClip);
    ::DeleteObject(hClip);

    CRect rect(0, 0, 20, 20);
    EXPECT_TRUE(CORXGlobalData::EraseParentBackground(&wndChild, surface.DC(), &rect));
    POINT pt;
    ::GetViewportOrgEx(surface.Handle(), &pt);
    EXPECT_EQ(2, pt.x);
    EXPECT_EQ(3, pt.y);
    RECT rcClip;
    ::GetClipBox(surface.Handle(), &rcClip);
    // GetClipBox reports logical coordinates, so the device box 0..25 shifted by the origin (2, 3)
    // gives (-2, -3, 23, 22).
    EXPECT_EQ(CRect(-2, -3, 23, 22), CRect(rcClip));
    // The parent's red reaches the surface inside the rectangle.
    EXPECT_EQ(RGB(255, 0, 0), surface.At(5, 5));
    EXPECT_EQ(RGB(0, 0, 255), surface.At(24, 24)); // outside the given rectangle

    // Whichever way it paints, the DC comes back as it was.
    globalData.DrawParentBackground(&wndChild, surface.DC(), &rect);
    ::GetViewportOrgEx(surface.Handle(), &pt);
    EXPECT_EQ(2, pt.x);
    ::GetClipBox(surface.Handle(), &rcClip);
    EXPECT_EQ(CRect(-2, -3, 23, 22), CRect(rcClip));

    // Detached first, so the CWnd no longer refers to the child when destroying the parent takes
    // the child with it.
    wndChild.Detach();
    ::DestroyWindow(hParent);
}
