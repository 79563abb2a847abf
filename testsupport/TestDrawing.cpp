// The drawing surface of the tests that look at pixels, and the bitmaps they hand to the code.
#include "TestDrawing.h"

CTestSurface::CTestSurface(int cx, int cy, BOOL bScreenDepth) : m_cx(cx), m_cy(cy)
{
    Make(bScreenDepth);
}

CTestSurface::CTestSurface(int cx, int cy, COLORREF clrFill, BOOL bScreenDepth) : m_cx(cx), m_cy(cy)
{
    Make(bScreenDepth);
    Fill(Rect(), clrFill);
}

void CTestSurface::Make(BOOL bScreenDepth)
{
    HDC hScreen = ::GetDC(NULL);
    m_hDC = ::CreateCompatibleDC(hScreen);
    if (bScreenDepth)
        m_hBitmap = ::CreateCompatibleBitmap(hScreen, m_cx, m_cy);
    else
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = m_cx;
        // A negative height makes the DIB top-down, so its row 0 is the top row, as GetPixel
        // counts y.
        bmi.bmiHeader.biHeight = -m_cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = NULL;
        m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    }
    ::ReleaseDC(NULL, hScreen);
    // The DC's own bitmap is kept so the destructor can put it back, because a bitmap still
    // selected into a DC cannot be deleted.
    m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    m_dc.Attach(m_hDC);
}

CTestSurface::~CTestSurface()
{
    // m_dc shares m_hDC, so detaching it first leaves the DC to the DeleteDC below instead of to
    // m_dc's own destructor.
    m_dc.Detach();
    ::SelectObject(m_hDC, m_hOld);
    ::DeleteObject(m_hBitmap);
    ::DeleteDC(m_hDC);
}

void CTestSurface::Fill(const CRect& rect, COLORREF clr)
{
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(m_hDC, &rect, hBrush);
    ::DeleteObject(hBrush);
}

int CTestSurface::Count(COLORREF clr) const
{
    return Count(clr, Rect());
}

int CTestSurface::Count(COLORREF clr, const CRect& rect) const
{
    int n = 0;
    // The rectangle is half-open, so (0, 0, 2, 3) tests 6 pixels, x 0 to 1 and y 0 to 2, each by
    // one GetPixel call.
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            if (At(x, y) == clr)
                n++;
    return n;
}

BOOL MakeScreenBitmap(CBitmap& bitmap, int cx, int cy, COLORREF clrFill)
{
    CClientDC dcScreen(NULL);
    if (!bitmap.CreateCompatibleBitmap(&dcScreen, cx, cy))
        return FALSE;
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, cx, cy, clrFill);
    // The bitmap is taken back out before dc is destroyed, so the caller can select it into
    // another DC.
    dc.SelectObject(pOld);
    return TRUE;
}

COLORREF PixelOf(HBITMAP hBitmap, int x, int y)
{
    HDC hDC = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    COLORREF clr = ::GetPixel(hDC, x, y);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return clr;
}

void SetPixelOf(HBITMAP hBitmap, int x, int y, COLORREF clr)
{
    HDC hDC = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    ::SetPixelV(hDC, x, y, clr);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
}

Bytes BitmapFileOf(UINT nIDResource)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    // A bitmap resource holds a DIB without its file header, so one is built and put in front of
    // it.
    HRSRC hRsrc = ::FindResource(hInst, MAKEINTRESOURCE(nIDResource), RT_BITMAP);
    if (hRsrc == NULL)
        return Bytes();
    DWORD dwSize = ::SizeofResource(hInst, hRsrc);
    const BYTE* pDib = (const BYTE*)::LockResource(::LoadResource(hInst, hRsrc));
    // The pixels are taken to follow a 40-byte info header with no colour table, so a 1000-byte
    // resource gives a bfSize of 1014 and a bfOffBits of 54.
    BITMAPFILEHEADER bfh = {0x4D42, (DWORD)sizeof(bfh) + dwSize, 0, 0, (DWORD)sizeof(bfh) + 40};
    Bytes file(sizeof(bfh) + dwSize);
    memcpy(file.data(), &bfh, sizeof(bfh));
    memcpy(file.data() + sizeof(bfh), pDib, dwSize);
    return file;
}

Bytes BlankBitmapFile(int cx, int cy, int nBits, int nColors)
{
    // Rows are padded to whole 4-byte words: cx 3 at 24 bits is 72 bits, and (72 + 31) / 32 = 3
    // words gives a stride of 12 bytes.
    const int nStride = ((cx * nBits + 31) / 32) * 4;
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = cx;
    bih.biHeight = cy;
    bih.biPlanes = 1;
    bih.biBitCount = (WORD)nBits;
    // The colour table sits between the headers and the pixels, so 256 entries give an offset of
    // 14 + 40 + 1024 = 1078.
    const DWORD dwOffBits = (DWORD)(sizeof(BITMAPFILEHEADER) + sizeof(bih) + nColors * 4);
    BITMAPFILEHEADER bfh = {0x4D42, dwOffBits + (DWORD)(nStride * cy), 0, 0, dwOffBits};
    Bytes file(dwOffBits + nStride * cy, 0);
    memcpy(file.data(), &bfh, sizeof(bfh));
    memcpy(file.data() + sizeof(bfh), &bih, sizeof(bih));
    return file;
}

BYTE* BitmapFileRow(Bytes& file, int y)
{
    BITMAPFILEHEADER bfh;
    BITMAPINFOHEADER bih;
    memcpy(&bfh, file.data(), sizeof(bfh));
    memcpy(&bih, file.data() + sizeof(bfh), sizeof(bih));
    const int nStride = ((bih.biWidth * bih.biBitCount + 31) / 32) * 4;
    // The headers are read back from the file itself, and with a positive height the rows are
    // stored bottom-up, so with a height of 4 row y = 0 lies 3 strides in.
    return file.data() + bfh.bfOffBits + (bih.biHeight - 1 - y) * nStride;
}

Bytes BitmapFileOfColour(int cx, int cy, int nBits, COLORREF clr)
{
    Bytes file = BlankBitmapFile(cx, cy, nBits);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
        {
            // At 24 bits pixel x = 2 starts at byte 6. Only three bytes are written, so at 32 bits
            // the fourth keeps the zero that BlankBitmapFile left.
            BYTE* p = BitmapFileRow(file, y) + x * nBits / 8;
            p[0] = GetBValue(clr);
            p[1] = GetGValue(clr);
            p[2] = GetRValue(clr);
        }
    return file;
}
