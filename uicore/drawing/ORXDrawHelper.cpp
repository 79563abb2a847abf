// CORXDrawHelper: DIB-section pixel loops with a dithered fallback for palette displays.
#include "ORXDrawHelper.h"

#include "ORXGlobalData.h"

namespace
{
// Clamps a computed channel into a byte's 0..255 range, so scaling past 100 % saturates instead of
// wrapping: 200 at 300 % gives 600 and is capped to 255.
inline int Cap(int n)
{
    return n < 0 ? 0 : (n > 255 ? 255 : n);
}

// Pixels in a 32-bit DIB are 0x00RRGGBB; COLORREF is 0x00BBGGRR.
inline COLORREF PixelToColor(DWORD dw)
{
    return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
}
// Inverse of PixelToColor on the low 24 bits. TransformRect compares masked pixels against this
// result, so the two must stay exact mirrors.
inline DWORD ColorToPixel(COLORREF clr)
{
    return ((DWORD)GetRValue(clr) << 16) | ((DWORD)GetGValue(clr) << 8) | GetBValue(clr);
}

// Moves each channel halfway towards the highlight colour, truncating towards zero. Black towards
// 255 gives 127, and a channel brighter than the highlight moves down by half the gap.
COLORREF HalfwayToHighlight(COLORREF clr)
{
    COLORREF clrHigh = globalData.clrBtnHilite;
    return RGB(Cap((GetRValue(clrHigh) - GetRValue(clr)) / 2 + GetRValue(clr)),
               Cap((GetGValue(clrHigh) - GetGValue(clr)) / 2 + GetGValue(clr)),
               Cap((GetBValue(clrHigh) - GetBValue(clr)) / 2 + GetBValue(clr)));
}

COLORREF LightenPixel(COLORREF clr, int nPercent)
{
    // -1 is a mode switch, not a percentage: it picks the halfway-to-highlight blend instead of
    // scaling.
    if (nPercent == -1)
        return HalfwayToHighlight(clr);
    return CORXDrawHelper::ScaleColorPercent(clr, nPercent, nPercent, nPercent);
}

COLORREF GrayPixel(COLORREF clr, int nPercent)
{
    // Drops the saturation but keeps the HLS lightness, so pure red (lightness 0.5) becomes a 127
    // gray before any scaling.
    double h, l, s;
    CORXDrawHelper::RgbToHls(clr, &h, &l, &s);
    COLORREF clrGray = CORXDrawHelper::HlsToRgbUnitHue(h, l, 0);
    if (nPercent == -1)
        return HalfwayToHighlight(clrGray);
    // Scaling goes through ScaleColorChannels, which rounds to nearest, whereas LightenPixel's
    // percentage path truncates.
    double dFactor = nPercent / 100.0;
    return CORXDrawHelper::ScaleColorChannels(clrGray, dFactor, dFactor, dFactor);
}

// Hue is in turns. One wrap brings a value from -1/3..4/3 back into 0..1, which covers the ±1/3
// offsets HlsToRgbUnitHue passes. The result rises from m1 to m2 over the first sixth, holds m2 up
// to the half, falls back to m1 by two thirds and stays there.
double HueToChannel(double m1, double m2, double h)
{
    if (h < 0)
        h += 1.0;
    if (h > 1)
        h -= 1.0;
    if (6.0 * h < 1)
        return m1 + (m2 - m1) * h * 6.0;
    if (2.0 * h < 1)
        return m2;
    if (3.0 * h < 2.0)
        return m1 + (m2 - m1) * ((2.0 / 3.0) - h) * 6.0;
    return m1;
}

// Same curve with hue in degrees. Only one turn is added or removed, so 420 acts as 60 and -240 as
// 120. Exactly 360 is not wrapped but falls to the final branch, which gives m1 just as 0 does.
double HueToChannelDegrees(double m1, double m2, double h)
{
    if (h > 360)
        h -= 360;
    else if (h < 0)
        h += 360;
    if (h < 60)
        return m1 + (m2 - m1) * h / 60;
    if (h < 180)
        return m2;
    if (h < 240)
        return m1 + (m2 - m1) * (240 - h) / 60;
    return m1;
}

// A 32-bit bottom-up DIB section of the given size selected into a memory DC compatible with
// the target; the bits are addressed top row last.
struct CDibSurface
{
    // Memory DC that holds the DIB while selected. The destructor releases it last.
    HDC hDC = NULL;
    HBITMAP hBitmap = NULL;
    // The bitmap the DC held before. It is selected back before deletion, because a bitmap still
    // selected into a DC cannot be deleted.
    HGDIOBJ hOld = NULL;
    // Points into memory owned by hBitmap and is valid only while the section exists. 32-bit rows
    // need no padding, so the buffer is exactly cx * cy pixels.
    DWORD* pBits = NULL;
    // Kept for At, which flips y because the positive biHeight makes the DIB bottom-up.
    int cx = 0, cy = 0;

    // On failure it returns FALSE with whatever handles it made still set, and the destructor
    // releases them. Callers must not touch pBits then.
    BOOL Create(HDC hTarget, int nWidth, int nHeight)
    {
        cx = nWidth;
        cy = nHeight;
        hDC = ::CreateCompatibleDC(hTarget);
        if (hDC == NULL)
            return FALSE;
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = nWidth;
        bmi.bmiHeader.biHeight = nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
        if (hBitmap == NULL || pBits == NULL)
            return FALSE;
        // With the section selected, blits into hDC write straight into pBits.
        hOld = ::SelectObject(hDC, hBitmap);
        return TRUE;
    }
    // Pixel at (x, y) from the top-left corner.
    DWORD& At(int x, int y) { return pBits[(cy - 1 - y) * cx + x]; }
    // Order matters: restore the old bitmap, then delete the section, then the DC.
    ~CDibSurface()
    {
        if (hOld != NULL)
            ::SelectObject(hDC, hOld);
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        if (hDC != NULL)
            ::DeleteDC(hDC);
    }
};
} // namespace

// On displays of 8 bits or fewer, pfnPixel is never called: the rectangle is flooded with the
// light brush and TRUE is returned. Otherwise the screen under rect is copied into a DIB and each
// pixel is mapped in memory order, since its position does not matter to pfnPixel. The result is
// then blitted back.
BOOL CORXDrawHelper::TransformRect(const CRect& rect, int nPercent, COLORREF clrTransparent,
                                   PFN_PIXEL pfnPixel)
{
    if (globalData.m_nBitsPerPixel <= 8)
    {
        ::FillRect(m_pDC->GetSafeHdc(), &rect, (HBRUSH)globalData.brLight.GetSafeHandle());
        return TRUE;
    }
    HDC hTarget = m_pDC->GetSafeHdc();
    CDibSurface dib;
    // After the copy in, GdiFlush makes sure the batched blit has finished before pBits is read
    // directly.
    if (!dib.Create(hTarget, rect.Width(), rect.Height()))
        return FALSE;
    ::BitBlt(dib.hDC, 0, 0, rect.Width(), rect.Height(), hTarget, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    // -1 means no transparent colour: 0xFFFFFFFF has its top byte set, so it can never equal a
    // pixel masked to 24 bits.
    DWORD dwTransparent = clrTransparent == (COLORREF)-1 ? 0xFFFFFFFF : ColorToPixel(clrTransparent);
    int nPixels = rect.Width() * rect.Height();
    for (int i = 0; i < nPixels; i++)
    {
        // The top byte is masked off both for the comparison and before conversion. Written pixels
        // get a zero top byte.
        DWORD dw = dib.pBits[i] & 0x00FFFFFF;
        if (dw == dwTransparent)
            continue;
        dib.pBits[i] = ColorToPixel(pfnPixel(PixelToColor(dw), nPercent));
    }
    ::BitBlt(hTarget, rect.left, rect.top, rect.Width(), rect.Height(), dib.hDC, 0, 0, SRCCOPY);
    return TRUE;
}

BOOL CORXDrawHelper::HighlightRect(CRect rect, int nPercent, COLORREF clrTransparent)
{
    if (nPercent == 100 || rect.Width() <= 0 || rect.Height() <= 0)
        return TRUE;
    return TransformRect(rect, nPercent, clrTransparent, LightenPixel);
}

BOOL CORXDrawHelper::GrayRect(CRect rect, int nPercent, COLORREF clrTransparent)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return TRUE;
    return TransformRect(rect, nPercent, clrTransparent, GrayPixel);
}

void CORXDrawHelper::FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz)
{
    HDC hDC = m_pDC->GetSafeHdc();
    // Equal colours need just one fill and one brush instead of 64.
    if (colorStart == colorFinish)
    {
        HBRUSH hBrush = ::CreateSolidBrush(colorStart);
        ::FillRect(hDC, &rect, hBrush);
        ::DeleteObject(hBrush);
        return;
    }
    // Band i spans extent*i/64 to extent*(i+1)/64, so the bands tile the extent with no gaps. When
    // the extent is under 64, some bands are empty and skipped.
    const int nSteps = 64;
    int nExtent = bHorz ? rect.Width() : rect.Height();
    for (int i = 0; i < nSteps; i++)
    {
        int nFrom = nExtent * i / nSteps;
        int nTo = nExtent * (i + 1) / nSteps;
        if (nTo <= nFrom)
            continue;
        // Band i is i/64 of the way from start to finish, so the last band reaches only 63/64 and
        // colorFinish itself is never painted. For example, 0 to 255 ends at 16065/64 = 251. A
        // falling channel truncates towards the start colour.
        COLORREF clr =
            RGB(GetRValue(colorStart) + (GetRValue(colorFinish) - GetRValue(colorStart)) * i / nSteps,
                GetGValue(colorStart) + (GetGValue(colorFinish) - GetGValue(colorStart)) * i / nSteps,
                GetBValue(colorStart) + (GetBValue(colorFinish) - GetBValue(colorStart)) * i / nSteps);
        CRect rectBand = rect;
        if (bHorz)
        {
            rectBand.left = rect.left + nFrom;
            rectBand.right = rect.left + nTo;
        }
        else
        {
            rectBand.top = rect.top + nFrom;
            rectBand.bottom = rect.top + nTo;
        }
        HBRUSH hBrush = ::CreateSolidBrush(clr);
        ::FillRect(hDC, &rectBand, hBrush);
        ::DeleteObject(hBrush);
    }
}

// Returns FALSE, drawing nothing, when the depth is not positive or is not smaller than both
// sides. If both save bitmaps hold images, it only paints them back and returns TRUE, which erases
// a shadow drawn earlier with the same bitmaps. That check comes before the palette test, so
// restoring works at any colour depth.
BOOL CORXDrawHelper::DrawShadow(CRect rect, int nDepth, int iMinBrightness, int iMaxBrightness,
                                CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRightShadow)
{
    if (nDepth <= 0 || rect.IsRectEmpty() || nDepth >= rect.Width() || nDepth >= rect.Height())
        return FALSE;
    HDC hDC = m_pDC->GetSafeHdc();
    // X of the side strip: just right of the rectangle, or a depth to its left.
    int xSide = bRightShadow ? rect.right : rect.left - nDepth;
    if (pBmpSaveBottom != NULL && pBmpSaveRight != NULL && pBmpSaveBottom->GetSafeHandle() != NULL &&
        pBmpSaveRight->GetSafeHandle() != NULL)
    {
        ::DrawStateA(hDC, NULL, NULL, (LPARAM)pBmpSaveRight->GetSafeHandle(), 0, xSide, rect.top + nDepth, 0,
                     0, DST_BITMAP);
        ::DrawStateA(hDC, NULL, NULL, (LPARAM)pBmpSaveBottom->GetSafeHandle(), 0, rect.left, rect.bottom, 0,
                     0, DST_BITMAP);
        return TRUE;
    }
    // Palette displays get no shadow and no save.
    if (globalData.m_nBitsPerPixel <= 8)
        return FALSE;

    // The area: the rectangle widened by the depth towards the shadow side and down.
    CRect rectArea(bRightShadow ? rect.left : rect.left - nDepth, rect.top,
                   bRightShadow ? rect.right + nDepth : rect.right, rect.bottom + nDepth);
    CDibSurface dib;
    if (!dib.Create(hDC, rectArea.Width(), rectArea.Height()))
        return FALSE;
    ::BitBlt(dib.hDC, 0, 0, rectArea.Width(), rectArea.Height(), hDC, rectArea.left, rectArea.top, SRCCOPY);
    ::GdiFlush();

    // Save what the shadow covers, so that it can be painted back.
    auto Save = [&](CBitmap* pBmp, int x, int y, int cx, int cy) {
        // A NULL pointer opts out of saving that strip.
        if (pBmp == NULL)
            return;
        // Any earlier image is freed first, so repeated calls replace the saved strip rather than
        // keep the old one.
        pBmp->DeleteObject();
        // The bitmap is made compatible with the screen DC so DrawStateA can paint it back later.
        // If creation fails, the CBitmap stays empty and a later call will not take the restore
        // path.
        HBITMAP hBmp = ::CreateCompatibleBitmap(hDC, cx, cy);
        if (hBmp == NULL)
            return;
        HDC hMem = ::CreateCompatibleDC(hDC);
        HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
        ::BitBlt(hMem, 0, 0, cx, cy, hDC, x, y, SRCCOPY);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
        // The CBitmap takes ownership of the handle.
        pBmp->Attach(hBmp);
    };
    // Save copies from the screen DC, not the DIB, so it captures undarkened pixels as long as it
    // runs before the final blit. The side save runs from a depth below the top to a depth below
    // the bottom, so it also covers the corner. The bottom save spans only the rectangle's width.
    Save(pBmpSaveRight, xSide, rect.top + nDepth, nDepth, rect.Height());
    Save(pBmpSaveBottom, rect.left, rect.bottom, rect.Width(), nDepth);

    // The darker limit lies beside the rectangle and the lighter one outside, whichever order the
    // caller names them in; the percentages step evenly between them, each pixel darkened once.
    const int nDarkest = iMinBrightness < iMaxBrightness ? iMinBrightness : iMaxBrightness;
    const int nLightest = iMinBrightness < iMaxBrightness ? iMaxBrightness : iMinBrightness;
    // Integer step: limits 100 and 65 at depth 4 give 35/4 = 8, so the strips use 65, 73, 81 and
    // 89 %. Applied to 200, that gives 130, 146, 162 and 178, and the lighter limit itself is
    // never reached.
    const int nStep = (nLightest - nDarkest) / nDepth;
    // ScaleColor truncates and compounds if a pixel were passed twice, so the strips and the
    // corner must not overlap.
    auto Darken = [&](int x, int y, int d) {
        dib.At(x, y) = ColorToPixel(ScaleColor(PixelToColor(dib.At(x, y)), nDarkest + nStep * d));
    };
    int xRect = bRightShadow ? 0 : nDepth; // the rectangle's left edge in the area
    int cx = rect.Width(), cy = rect.Height();
    // Column d lies d pixels outside the rectangle's edge and starts at row nDepth. Row cy + d
    // lies d pixels below and keeps a depth away from the rectangle's edge opposite the shadow,
    // which leaves both far corners clear.
    for (int d = 0; d < nDepth; d++)
    {
        int xSideCol = bRightShadow ? xRect + cx + d : xRect - 1 - d;
        for (int y = nDepth; y < cy; y++)
            Darken(xSideCol, y, d);
        int xFrom = bRightShadow ? xRect + nDepth : xRect;
        int xTo = bRightShadow ? xRect + cx : xRect + cx - nDepth;
        for (int x = xFrom; x < xTo; x++)
            Darken(x, cy + d, d);
    }
    // Beyond the rectangle's corner the shadow fades along the diagonal: a pixel's distance is the
    // sum of its two, and one as far out as the strips are deep keeps the screen.
    for (int i = 0; i < nDepth; i++)
        for (int j = 0; i + j < nDepth; j++)
            Darken(bRightShadow ? xRect + cx + i : xRect - 1 - i, cy + j, i + j);
    ::BitBlt(hDC, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(), dib.hDC, 0, 0, SRCCOPY);
    return TRUE;
}

// Truncates and caps: at 300 %, 51 gives 153 and 200 gives 255, while black stays black at any
// percentage.
COLORREF CORXDrawHelper::ScaleColor(COLORREF color, int nPercent)
{
    return RGB(Cap(GetRValue(color) * nPercent / 100), Cap(GetGValue(color) * nPercent / 100),
               Cap(GetBValue(color) * nPercent / 100));
}

// A zero channel has nothing to scale, so above 100 % it is lifted to the excess share of 255.
// Black at 150 % gives 50 * 255 / 100 = 127. Other channels truncate, so 10 at 150 % gives 15.
COLORREF CORXDrawHelper::ScaleColorPercent(COLORREF color, int nRedPercent, int nGreenPercent,
                                           int nBluePercent)
{
    auto Channel = [](int c, int nPercent) {
        if (c == 0 && nPercent > 100)
            return Cap((nPercent - 100) * 255 / 100);
        return Cap(c * nPercent / 100);
    };
    return RGB(Channel(GetRValue(color), nRedPercent), Channel(GetGValue(color), nGreenPercent),
               Channel(GetBValue(color), nBluePercent));
}

// Rounds half up: 100 * 0.976 = 97.6 gives 98. A zero channel at 1.5 is lifted to 0.5 * 255 + 0.5,
// giving 128.
COLORREF CORXDrawHelper::ScaleColorChannels(COLORREF color, double dRed, double dGreen, double dBlue)
{
    auto Channel = [](int c, double dFactor) {
        if (c == 0 && dFactor > 1)
            return Cap((int)((dFactor - 1) * 255 + 0.5));
        return Cap((int)(c * dFactor + 0.5));
    };
    return RGB(Channel(GetRValue(color), dRed), Channel(GetGValue(color), dGreen),
               Channel(GetBValue(color), dBlue));
}

// nPercent is colorA's weight: 100 returns colorA and 0 returns colorB. White over black at 25 %
// gives 255 * 25 / 100 = 63.
COLORREF CORXDrawHelper::BlendColors(COLORREF colorA, COLORREF colorB, int nPercent)
{
    return RGB((GetRValue(colorB) * (100 - nPercent) + GetRValue(colorA) * nPercent) / 100,
               (GetGValue(colorB) * (100 - nPercent) + GetGValue(colorA) * nPercent) / 100,
               (GetBValue(colorB) * (100 - nPercent) + GetBValue(colorA) * nPercent) / 100);
}

// Hue comes back in turns from 0 up to 1, with red at 0, green at 1/3 and blue at 2/3. Lightness
// is the mean of the largest and smallest channel, and grays get saturation and hue 0. Any output
// pointer may be NULL.
void CORXDrawHelper::RgbToHls(COLORREF color, double* pHue, double* pLightness, double* pSaturation)
{
    double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    double dMax = r > g ? (r > b ? r : b) : (g > b ? g : b);
    double dMin = r < g ? (r < b ? r : b) : (g < b ? g : b);
    double l = (dMax + dMin) / 2;
    double h = 0, s = 0;
    if (dMax != dMin)
    {
        double delta = dMax - dMin;
        // For RGB(255, 128, 128), l = 383/510 is at least 0.5, so s = delta / (2 - max - min) = 1.
        s = l < 0.5 ? delta / (dMax + dMin) : delta / (2 - dMax - dMin);
        // Ties go to red first, then green. For magenta, red and blue both equal the max, so h =
        // (0 - 1) / 1 = -1, then -1/6 after the division, wrapped to 5/6.
        if (r == dMax)
            h = (g - b) / delta;
        else if (g == dMax)
            h = 2 + (b - r) / delta;
        else
            h = 4 + (r - g) / delta;
        h /= 6;
        if (h < 0)
            h += 1;
    }
    if (pHue != NULL)
        *pHue = h;
    if (pLightness != NULL)
        *pLightness = l;
    if (pSaturation != NULL)
        *pSaturation = s;
}

COLORREF CORXDrawHelper::HlsToRgbUnitHue(double dHue, double dLightness, double dSaturation)
{
    if (dSaturation == 0)
    {
        int n = (int)(dLightness * 255);
        return RGB(Cap(n), Cap(n), Cap(n));
    }
    double m2 = dLightness <= 0.5 ? dLightness * (1 + dSaturation)
                                  : dLightness + dSaturation - dLightness * dSaturation;
    double m1 = 2 * dLightness - m2;
    return RGB(Cap((int)(HueToChannel(m1, m2, dHue + 1.0 / 3.0) * 255)),
               Cap((int)(HueToChannel(m1, m2, dHue) * 255)),
               Cap((int)(HueToChannel(m1, m2, dHue - 1.0 / 3.0) * 255)));
}

// Same conversion with hue in degrees and offsets of ±120. The hue must lie within one turn of
// 0..360.
COLORREF CORXDrawHelper::HlsToRgbDegrees(double dHue, double dLightness, double dSaturation)
{
    if (dSaturation == 0)
    {
        int n = (int)(dLightness * 255);
        return RGB(Cap(n), Cap(n), Cap(n));
    }
    double m2 = dLightness < 0.5 ? dLightness * (1 + dSaturation)
                                 : dLightness + dSaturation - dLightness * dSaturation;
    double m1 = 2 * dLightness - m2;
    return RGB(Cap((int)(HueToChannelDegrees(m1, m2, dHue + 120) * 255)),
               Cap((int)(HueToChannelDegrees(m1, m2, dHue) * 255)),
               Cap((int)(HueToChannelDegrees(m1, m2, dHue - 120) * 255)));
}
