// Image wells: loading, appending, colour mapping, user wells across colour changes, images of
// mixed depths in one well, the glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DemoIds.h"
#include "ORXToolbarImageList.h"
#include "TestSupport.h"
#include "TestDrawing.h"
#include "uicore/uicore_res.h"

TEST(ImageList, LoadsAppendsOnceAndRefusesIndicesOutside)
{
    CORXToolbarImageList images;
    EXPECT_EQ(CSize(16, 15), CSize(images.GetImageSize()));
    ASSERT_TRUE(images.Load(IDR_DEMO_TOOLBAR, NULL, TRUE));
    EXPECT_EQ(7, images.GetCount());
    EXPECT_EQ(0, images.GetResourceOffset(IDR_DEMO_TOOLBAR));
    EXPECT_TRUE(images.Load(IDR_DEMO_TOOLBAR, NULL, TRUE));
    EXPECT_EQ(7, images.GetCount());
    ASSERT_TRUE(images.Load(IDR_DEMO_SECOND, NULL, TRUE));
    EXPECT_EQ(14, images.GetCount());
    EXPECT_EQ(7, images.GetResourceOffset(IDR_DEMO_SECOND));
    EXPECT_EQ(-1, images.GetResourceOffset(999));
    EXPECT_FALSE(images.Load(999));
    EXPECT_EQ(0, images.GetCount()); // a failed load without add leaves the list empty

    ASSERT_TRUE(images.Load(IDR_DEMO_TOOLBAR));
    HDC hScreen = ::GetDC(NULL);
    CDC* pDC = CDC::FromHandle(hScreen);
    CORXDrawState ds;
    ASSERT_TRUE(images.PrepareDrawImage(ds));
    EXPECT_FALSE(images.Draw(pDC, 0, 0, -1));
    EXPECT_FALSE(images.Draw(pDC, 0, 0, images.GetCount()));
    EXPECT_TRUE(images.Draw(pDC, 0, 0, 0));
    images.EndDrawImage(ds);
    ::ReleaseDC(NULL, hScreen);

    CORXToolbarImageList shared;
    images.CopyTo(shared);
    EXPECT_TRUE(shared.IsShared());
    EXPECT_EQ(images.GetImageWell(), shared.GetImageWell());
    EXPECT_FALSE(shared.Load(IDR_DEMO_TOOLBAR));
    EXPECT_EQ(-1, shared.AddImage(images.GetImageWell()));
    shared.Clear();
    EXPECT_TRUE(shared.IsShared());
    EXPECT_EQ(images.GetImageWell(), shared.GetImageWell());
    EXPECT_EQ(images.GetCount(), shared.GetCount());
    // Viewing another list lets go of the first one's well, which stays its owner's.
    CORXToolbarImageList other;
    ASSERT_TRUE(other.Load(IDR_DEMO_SECOND));
    other.CopyTo(shared);
    EXPECT_EQ(other.GetImageWell(), shared.GetImageWell());
    EXPECT_NE(0, ::GetObjectType(images.GetImageWell()));
}

TEST(ImageList, AShadowIsPaintedInTheButtonShadowColour)
{
    CORXToolbarImageList images;
    ASSERT_TRUE(images.Load(IDR_DEMO_TOOLBAR));
    CTestSurface surface(40, 30, RGB(255, 255, 255), TRUE);
    CORXDrawState ds;
    ASSERT_TRUE(images.PrepareDrawImage(ds));
    EXPECT_TRUE(images.Draw(surface.DC(), 10, 5, 0, FALSE, FALSE, FALSE, TRUE));
    images.EndDrawImage(ds);
    // Every pixel the shadow painted is of the shadow colour, and it painted some.
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const int nShadow = surface.Count(clrShadow);
    EXPECT_GT(nShadow, 0);
    EXPECT_EQ(40 * 30, nShadow + surface.Count(RGB(255, 255, 255)));
}

TEST(ImageList, ADisabledTrueColourImageIsGreyedWhereItIsDrawn)
{
    CORXToolbarImageList images;
    ASSERT_TRUE(images.Load(IDR_DEMO_TOOLBAR));
    ASSERT_EQ(24, images.GetBitsPerPixel());
    CTestSurface surface(60, 40, RGB(255, 0, 0), TRUE);
    CORXDrawState ds;
    ASSERT_TRUE(images.PrepareDrawImage(ds));
    EXPECT_TRUE(images.Draw(surface.DC(), 20, 10, 0, FALSE, TRUE));
    images.EndDrawImage(ds);
    // The page's blue lines (row 4 of the image) come out grey; the target's origin is untouched,
    // and so is the column just right of the image.
    COLORREF clrLine = surface.At(20 + 6, 10 + 4);
    EXPECT_EQ(GetRValue(clrLine), GetGValue(clrLine));
    EXPECT_EQ(GetGValue(clrLine), GetBValue(clrLine));
    EXPECT_EQ(RGB(255, 0, 0), surface.At(1, 1));
    EXPECT_EQ(RGB(255, 0, 0), surface.At(20 + 16, 10 + 5));
}

TEST(ImageList, ClassicColoursMapToTheSystemOnesAndBack)
{
    struct
    {
        COLORREF clr;
        int nSysColor;
    } cases[] = {{RGB(0, 0, 0), COLOR_BTNTEXT},
                 {RGB(128, 128, 128), COLOR_BTNSHADOW},
                 {RGB(192, 192, 192), COLOR_BTNFACE},
                 {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT}};
    for (auto& c : cases)
    {
        COLORREF clrSys = ::GetSysColor(c.nSysColor);
        EXPECT_EQ(clrSys, CORXToolbarImageList::MapToSysColor(c.clr, FALSE));
        EXPECT_EQ(c.clr, CORXToolbarImageList::MapFromSysColor(clrSys, FALSE));
    }
    EXPECT_EQ(RGB(1, 2, 3), CORXToolbarImageList::MapToSysColor(RGB(1, 2, 3), FALSE));
    // In RGBQUAD order red and blue change places on the way in and out.
    COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(RGB(GetBValue(clrShadow), GetGValue(clrShadow), GetRValue(clrShadow)),
              CORXToolbarImageList::MapToSysColor(RGB(128, 128, 128), TRUE));
}

TEST(ImageList, UserWellKeepsUnsavedEditsAndItsBitmapWhenAReloadFails)
{
    CTestFolder folder;
    CORXToolbarImageList source;
    ASSERT_TRUE(source.Load(IDR_DEMO_TOOLBAR));
    source.Clear();
    ASSERT_TRUE(source.Load(IDR_DEMO_TOOLBAR, NULL, TRUE));

    // A user well is a bitmap file; write one from the demonstration images.
    CORXToolbarImageList user;
    ASSERT_TRUE(user.AddImage(source.GetImageWell()) >= 0);
    CString strFile = folder.File(_T("user.bmp"));
    // An appended well is not a user well: it has no file to be saved to.
    EXPECT_FALSE(user.Save(strFile));

    HBITMAP hbmp = (HBITMAP)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_DEMO_TOOLBAR),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE((HBITMAP)NULL, hbmp);
    // The resource's own bytes as a file.
    folder.Write(_T("user.bmp"), BitmapFileOf(IDR_DEMO_TOOLBAR));
    ASSERT_TRUE(user.LoadFromFile(strFile));
    EXPECT_TRUE(user.IsUserImagesList());
    EXPECT_EQ(7, user.GetCount());
    EXPECT_TRUE(user.Save()); // nothing changed: nothing written

    // An edit, then a colour change: the edit stays.
    CBitmap red;
    ASSERT_TRUE(MakeScreenBitmap(red, 16, 15, RGB(255, 0, 0)));
    ASSERT_TRUE(user.UpdateImage(0, (HBITMAP)red.GetSafeHandle()));
    EXPECT_TRUE(user.IsModified());
    user.OnSysColorChange();
    EXPECT_TRUE(user.IsModified());
    EXPECT_EQ(RGB(255, 0, 0), PixelOf(user.GetImageWell(), 5, 5));

    // Saved, the file goes away, and a colour change cannot read it: the old well stays.
    ASSERT_TRUE(user.Save());
    EXPECT_FALSE(user.IsModified());
    ::DeleteFile(strFile);
    user.OnSysColorChange();
    EXPECT_NE((HBITMAP)NULL, user.GetImageWell());
    EXPECT_EQ(7, user.GetCount());
    ::DeleteObject(hbmp);
}

TEST(ImageList, ATrueColourUserWellIsSavedWithItsOwnPixels)
{
    // A pixel of a system colour that differs from its classic value would be taken for it.
    COLORREF clrPixel = (COLORREF)-1;
    const struct
    {
        COLORREF clrClassic;
        int nSysColor;
    } colours[] = {{RGB(192, 192, 192), COLOR_BTNFACE},
                   {RGB(128, 128, 128), COLOR_BTNSHADOW},
                   {RGB(0, 0, 0), COLOR_BTNTEXT},
                   {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT}};
    for (const auto& c : colours)
        if (clrPixel == (COLORREF)-1 && ::GetSysColor(c.nSysColor) != c.clrClassic)
            clrPixel = ::GetSysColor(c.nSysColor);
    if (clrPixel == (COLORREF)-1)
        GTEST_SKIP() << "the system colours are the classic ones";

    // A 32-bit file of one 16 x 15 image in that colour.
    const Bytes bytes = BitmapFileOfColour(16, 15, 32, clrPixel);
    const DWORD dwOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    CTestFolder folder;
    folder.Write(_T("true.bmp"), bytes);
    CORXToolbarImageList user;
    ASSERT_TRUE(user.LoadFromFile(folder.File(_T("true.bmp"))));
    ASSERT_EQ(32, user.GetBitsPerPixel());
    ASSERT_TRUE(user.Save(folder.File(_T("saved.bmp"))));
    Bytes saved = folder.Read(_T("saved.bmp"));
    ASSERT_GE(saved.size(), (size_t)dwOffBits + 4);
    const BYTE* p = saved.data() + dwOffBits;
    EXPECT_EQ(clrPixel, RGB(p[2], p[1], p[0]));
}

TEST(ImageList, AUserWellRefusesABitmapFileThatIsNotWhole)
{
    CTestFolder folder;
    const Bytes whole = BitmapFileOf(IDR_DEMO_TOOLBAR);
    ASSERT_GT(whole.size(), 54u);
    CString strFile = folder.File(_T("user.bmp"));
    Bytes overclaim = whole;
    overclaim[23] = 0x60; // the height's second byte: far more rows than the file holds
    for (const Bytes& damaged : {Bytes(whole.begin(), whole.begin() + whole.size() / 2), overclaim,
                                 Bytes(whole.begin(), whole.begin() + 40), Bytes(300, 0x42)})
    {
        folder.Write(_T("user.bmp"), damaged);
        CORXToolbarImageList user;
        EXPECT_FALSE(user.LoadFromFile(strFile));
        EXPECT_FALSE(user.IsUserImagesList());
        EXPECT_EQ(0, user.GetCount());
    }
    folder.Write(_T("user.bmp"), whole);
    CORXToolbarImageList user;
    EXPECT_TRUE(user.LoadFromFile(strFile));
}

namespace
{
void PutDword(Bytes& bytes, size_t nAt, DWORD dw)
{
    for (int i = 0; i < 4; i++)
        bytes[nAt + i] = (BYTE)(dw >> (8 * i));
}

// An 8 by 8 bitmap file of 8 bits a pixel with its whole colour table of 256 entries.
Bytes EightBitFile()
{
    Bytes file(14 + 40 + 256 * 4 + 64, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutDword(file, 2, (DWORD)file.size());
    PutDword(file, 10, 14 + 40 + 256 * 4);
    PutDword(file, 14, 40);
    PutDword(file, 18, 8);
    PutDword(file, 22, 8);
    file[26] = 1;
    file[28] = 8;
    for (int i = 0; i < 256; i++)
        file[54 + 4 * i] = file[54 + 4 * i + 1] = file[54 + 4 * i + 2] = (BYTE)i;
    return file;
}
} // namespace

TEST(ImageList, AUserWellRefusesAFileWhoseHeaderOrColourTableRunsIntoThePixels)
{
    CTestFolder folder;
    CString strFile = folder.File(_T("user.bmp"));
    const Bytes whole = EightBitFile();
    folder.Write(_T("user.bmp"), whole);
    {
        CORXToolbarImageList user;
        EXPECT_TRUE(user.LoadFromFile(strFile));
    }

    // The pixels start right after the header: the colour table would be read from them.
    Bytes noTable = whole;
    PutDword(noTable, 10, 54);
    // More colours than 8 bits give.
    Bytes manyColors = whole;
    PutDword(manyColors, 46, 257);
    // A header size that wraps the 32-bit sum with the file header to a few bytes.
    Bytes hugeHeader = whole;
    PutDword(hugeHeader, 14, 0xFFFFFFF8u);
    // A true-colour file whose optional colour table claims more than the file holds.
    Bytes trueColor = BitmapFileOf(IDR_DEMO_TOOLBAR);
    ASSERT_GT(trueColor.size(), 54u);
    PutDword(trueColor, 46, 0x40000000u);
    for (const Bytes& damaged : {noTable, manyColors, hugeHeader, trueColor})
    {
        folder.Write(_T("user.bmp"), damaged);
        CORXToolbarImageList user;
        EXPECT_FALSE(user.LoadFromFile(strFile));
        EXPECT_EQ(0, user.GetCount());
    }
}

TEST(MenuImages, TheGlyphStripHasFortyMagentaBackedImagesInTheirNumbers)
{
    ASSERT_TRUE(CORXMenuImages::Initialize());
    EXPECT_EQ(CSize(9, 9), CORXMenuImages::Size());
    EXPECT_EQ(CORXMenuImages::IdCount, CORXMenuImages::Images().GetCount());
    EXPECT_EQ(RGB(255, 0, 255), CORXMenuImages::Images().GetTransparentColor());

    // A glyph drawn on white leaves the magenta background white and paints its shape.
    CTestSurface surface(9, 9, TRUE);
    const HDC hDC = surface.Handle();
    ::PatBlt(hDC, 0, 0, 9, 9, WHITENESS);
    CORXMenuImages::Draw(CDC::FromHandle(hDC), CORXMenuImages::IdClose, CPoint(0, 0));
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(hDC, 0, 0));
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), ::GetPixel(hDC, 1, 1));

    // The numbers menus draw checked items with: the check mark and the radio dot, each followed by
    // its disabled form in the same shape.
    const std::vector<std::string> kCheck = {".........", ".......#.", "......##.", ".#...###.", ".##.###..",
                                             ".#####...", "..###....", "...#.....", "........."};
    const std::vector<std::string> kRadio = {".........", ".........", "...###...", "..#####..", "..#####..",
                                             "..#####..", "...###...", ".........", "........."};
    struct Shape
    {
        int iGlyph;
        const std::vector<std::string>& rows;
    } shapes[] = {{6, kCheck}, {7, kCheck}, {22, kRadio}, {23, kRadio}};
    for (const Shape& shape : shapes)
    {
        ::PatBlt(hDC, 0, 0, 9, 9, WHITENESS);
        CORXMenuImages::Draw(CDC::FromHandle(hDC), (CORXMenuImages::IMAGES_IDS)shape.iGlyph, CPoint(0, 0));
        std::vector<std::string> drawn(9, std::string(9, '.'));
        for (int y = 0; y < 9; y++)
            for (int x = 0; x < 9; x++)
                if (::GetPixel(hDC, x, y) != RGB(255, 255, 255))
                    drawn[y][x] = '#';
        EXPECT_EQ(shape.rows, drawn) << "glyph " << shape.iGlyph;
    }

    // A colour change drops the strip; the next use loads it again.
    CORXMenuImages::CleanUp();
    EXPECT_EQ(NULL, CORXMenuImages::Images().GetImageWell());
    EXPECT_EQ(CSize(9, 9), CORXMenuImages::Size());
    EXPECT_NE((HBITMAP)NULL, CORXMenuImages::Images().GetImageWell());
}

namespace
{
const COLORREF kMixedTransparent = RGB(255, 0, 255);
const COLORREF kMixedGround = RGB(30, 60, 90);
const int kMixedDepths[] = {1, 4, 8, 16, 24, 32};

// A bottom-up bitmap file of two 16 x 15 images at a depth. Up to 8 bits a pixel the colours come
// from a whole table whose first entry is the transparent magenta; at 16 and 24 bits some pixels
// are magenta (and at 24 some of the classic greys that wells map); at 32 bits the pixels carry an
// alpha of 0, 85, 170 or 255, premultiplied.
Bytes MixedDepthFile(int nBits)
{
    const int cx = 32, cy = 15;
    const int nColors = nBits <= 8 ? 1 << nBits : 0;
    Bytes file = BlankBitmapFile(cx, cy, nBits, nColors);
    BYTE* pTable = file.data() + sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    for (int i = 0; i < nColors; i++)
    {
        COLORREF clr =
            i == 0 ? kMixedTransparent : RGB(i * 53 % 256, (i * 97 + 40) % 256, (i * 29 + 80) % 256);
        pTable[4 * i] = GetBValue(clr);
        pTable[4 * i + 1] = GetGValue(clr);
        pTable[4 * i + 2] = GetRValue(clr);
    }
    for (int y = 0; y < cy; y++)
    {
        BYTE* pRow = BitmapFileRow(file, y);
        for (int x = 0; x < cx; x++)
        {
            const BOOL bMagenta = (x + y) % 7 == 0;
            const int r = (x * 8 + y * 3) % 256, g = (y * 17 + x / 16 * 60) % 256, b = (x * 5 + y * 11) % 256;
            if (nBits <= 8)
            {
                const int iColor = bMagenta ? 0 : (x + 2 * y + 5 * (x / 16)) % nColors;
                const int nBit = x * nBits;
                pRow[nBit / 8] |= (BYTE)(iColor << (8 - nBits - nBit % 8));
            }
            else if (nBits == 16)
            {
                const WORD w =
                    bMagenta ? (WORD)(31 << 10 | 31) : (WORD)((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
                pRow[2 * x] = (BYTE)w;
                pRow[2 * x + 1] = (BYTE)(w >> 8);
            }
            else if (nBits == 24)
            {
                COLORREF clr = bMagenta            ? kMixedTransparent
                               : (x + y) % 11 == 0 ? RGB(128, 128, 128)
                                                   : RGB(r, g, b);
                pRow[3 * x] = GetBValue(clr);
                pRow[3 * x + 1] = GetGValue(clr);
                pRow[3 * x + 2] = GetRValue(clr);
            }
            else
            {
                const int a = 85 * ((x + 2 * y) % 4);
                pRow[4 * x] = (BYTE)(b * a / 255);
                pRow[4 * x + 1] = (BYTE)(g * a / 255);
                pRow[4 * x + 2] = (BYTE)(r * a / 255);
                pRow[4 * x + 3] = (BYTE)a;
            }
        }
    }
    return file;
}

// Two images of a list from the first one, drawn side by side on the ground and read back.
std::vector<COLORREF> DrawnPair(CORXToolbarImageList& images, int iFirst)
{
    CTestSurface surface(2 * 18, 17, kMixedGround);
    CORXDrawState ds;
    if (images.PrepareDrawImage(ds))
    {
        for (int i = 0; i < 2; i++)
            images.Draw(surface.DC(), 1 + 18 * i, 1, iFirst + i);
        images.EndDrawImage(ds);
    }
    std::vector<COLORREF> pixels;
    for (int y = 0; y < surface.Height(); y++)
        for (int x = 0; x < surface.Width(); x++)
            pixels.push_back(surface.At(x, y));
    return pixels;
}

int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        n += a[i] != b[i] ? 1 : 0;
    return n + (int)(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

HBITMAP LoadLikeAWell(const CString& strFile)
{
    return (HBITMAP)::LoadImage(NULL, strFile, IMAGE_BITMAP, 0, 0,
                                LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
}
} // namespace

// Images of 1, 4, 8, 16, 24 and 32 bits a pixel (with alpha) put together in one well, a user well
// of one depth with another's added or an empty list given all six in turn, each draw as they do
// in a well of their own depth: older images keep their colours, newer ones their alpha, and the
// transparent colour of the lower depths stays transparent.
TEST(ImageList, ImagesOfMixedDepthsEachDrawAsInAWellOfTheirOwn)
{
    CTestFolder folder;
    std::map<int, CString> files;
    std::map<int, std::vector<COLORREF>> alone;
    for (int nBits : kMixedDepths)
    {
        CString strName;
        strName.Format(_T("depth%d.bmp"), nBits);
        folder.Write(strName, MixedDepthFile(nBits));
        files[nBits] = folder.File(strName);
        CORXToolbarImageList own;
        own.SetTransparentColor(kMixedTransparent);
        ASSERT_TRUE(own.LoadFromFile(files[nBits])) << nBits;
        ASSERT_EQ(nBits, own.GetBitsPerPixel());
        ASSERT_EQ(2, own.GetCount());
        alone[nBits] = DrawnPair(own, 0);
        // The oracle draws something of its own, and leaves the ground where it is transparent.
        EXPECT_LT(Differences(alone[nBits], DrawnPair(own, 2)), (int)alone[nBits].size() * 9 / 10) << nBits;
        EXPECT_GT(Differences(alone[nBits], DrawnPair(own, 2)), (int)alone[nBits].size() / 3) << nBits;
    }

    for (int nFirst : kMixedDepths)
        for (int nAdded : kMixedDepths)
        {
            CORXToolbarImageList mixed;
            mixed.SetTransparentColor(kMixedTransparent);
            ASSERT_TRUE(mixed.LoadFromFile(files[nFirst]));
            HBITMAP hbmp = LoadLikeAWell(files[nAdded]);
            ASSERT_NE((HBITMAP)NULL, hbmp);
            EXPECT_EQ(3, mixed.AddImage(hbmp));
            ::DeleteObject(hbmp);
            EXPECT_EQ(0, Differences(alone[nFirst], DrawnPair(mixed, 0)))
                << "the " << nFirst << "-bit images of a well with " << nAdded << "-bit ones added";
            EXPECT_EQ(0, Differences(alone[nAdded], DrawnPair(mixed, 2)))
                << "the " << nAdded << "-bit images added to a well of " << nFirst << " bits";
        }

    // All six, shallow to deep and deep to shallow, into an empty list.
    for (BOOL bDeepFirst : {FALSE, TRUE})
    {
        CORXToolbarImageList mixed;
        mixed.SetTransparentColor(kMixedTransparent);
        std::vector<int> order(std::begin(kMixedDepths), std::end(kMixedDepths));
        if (bDeepFirst)
            std::reverse(order.begin(), order.end());
        for (int nBits : order)
        {
            HBITMAP hbmp = LoadLikeAWell(files[nBits]);
            ASSERT_NE((HBITMAP)NULL, hbmp);
            mixed.AddImage(hbmp);
            ::DeleteObject(hbmp);
        }
        ASSERT_EQ(12, mixed.GetCount());
        for (size_t i = 0; i < order.size(); i++)
            EXPECT_EQ(0, Differences(alone[order[i]], DrawnPair(mixed, 2 * (int)i)))
                << "the " << order[i] << "-bit images of all six" << (bDeepFirst ? ", deepest first" : "");
    }
}
