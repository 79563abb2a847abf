// CORXToolbarImageList: loading, appending, colour mapping and state drawing of an image well.
#include "ORXToolbarImageList.h"

#include <algorithm>

#include "ORXCleanUp.h"
#include "ORXDrawHelper.h"
#include "ORXGlobalData.h"
#include "ORXProc.h"
#include "ORXServices.h"

// The two memory DCs are shared by every list. PrepareDrawImage selects the well (or its light
// copy) into the glyph DC and a fresh mask bitmap into the mono DC, Draw and CreateMask read from
// them, and EndDrawImage puts back what was selected before.
HDC CORXToolbarImageList::s_hDCGlyphs = NULL;
HDC CORXToolbarImageList::s_hDCMono = NULL;
// Loaded once by EnsureSharedDCs. Each drawing path checks the AlphaBlend pointer for NULL and
// falls back to plain copies and colour keys when it is missing.
HMODULE CORXToolbarImageList::s_hmodMsimg32 = NULL;
CORXToolbarImageList::PFN_ALPHABLEND CORXToolbarImageList::s_pfnAlphaBlend = NULL;
// TRUE: true-colour pixels are mapped only through the four-entry grey table. FALSE: 24-bit pixels
// go through MapGrayToFace instead, which also shades the other greys.
BOOL CORXToolbarImageList::s_bMapByTable = TRUE;

namespace
{
// Every resource and file load uses these flags, including the reloads in OnSysColorChange, so a
// rebuilt well gets the same treatment as the first load.
const UINT kLoadFlags = LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS;
const DWORD ROP_PSDPxax = 0x00B8074A; // brush where the mask is 0, target elsewhere
// The raster operation of the highlight and indeterminate pass in Draw, applied through the mono
// mask with the light brush selected.
const DWORD ROP_DSPDxax = 0x00E20746;

// Whether a file is a whole bitmap file: the system's loader takes a cut file, and a header that
// claims more pixels than the file holds, as an image of whatever the memory after it holds.
BOOL IsWholeBitmapFile(LPCTSTR lpszPath)
{
    // The file is opened only to read its two headers. It is closed again before any check, so
    // every return below leaves no handle open.
    HANDLE hFile = ::CreateFile(lpszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    const DWORD dwSize = ::GetFileSize(hFile, NULL);
    BITMAPFILEHEADER bfh = {};
    BITMAPINFOHEADER bih = {};
    DWORD dwRead = 0, dwReadInfo = 0;
    // Both headers must be read in full, so a file shorter than the two of them fails here.
    const BOOL bRead = ::ReadFile(hFile, &bfh, sizeof(bfh), &dwRead, NULL) && dwRead == sizeof(bfh) &&
                       ::ReadFile(hFile, &bih, sizeof(bih), &dwReadInfo, NULL) && dwReadInfo == sizeof(bih);
    ::CloseHandle(hFile);
    // The file must carry the same bitmap type value that Save writes. Larger headers (biSize
    // above 40) pass. Top-down images have a negative height, so heights down to -32767 are
    // allowed. A pixel offset beyond the end of the file fails, which also keeps the subtractions
    // further down from wrapping.
    if (!bRead || dwSize == INVALID_FILE_SIZE || bfh.bfType != 0x4D42 || bih.biSize < sizeof(bih) ||
        bih.biPlanes != 1 || bih.biWidth <= 0 || bih.biHeight == 0 || bih.biWidth > 32767 ||
        bih.biHeight > 32767 || bih.biHeight < -32767 || bfh.bfOffBits > dwSize)
        return FALSE;
    const WORD nBits = bih.biBitCount;
    if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 16 && nBits != 24 && nBits != 32)
        return FALSE;
    // Bit-field masks are taken only with 16 or 32 bits per pixel.
    if (bih.biCompression == BI_BITFIELDS && nBits != 16 && nBits != 32)
        return FALSE;
    // The header, the three colour masks an old header is followed by, and the colour table all
    // lie before the pixels: the loader reads them wherever the pixels start. Counted in 64 bits,
    // as a header size near 4 GB would wrap a 32-bit sum to a small one.
    ULONGLONG nColors = bih.biClrUsed;
    // Palette images: more colours than the depth can index is refused, and zero means the full
    // table. For example, 8 bits with biClrUsed 0 counts 256 entries, 1024 bytes, while 300
    // entries are refused.
    if (nBits <= 8)
    {
        if (nColors > (1u << nBits))
            return FALSE;
        if (nColors == 0)
            nColors = 1u << nBits;
    }
    // The three masks follow the header only when it is exactly the 40-byte one; a larger header
    // holds them inside itself.
    const ULONGLONG nMasks =
        bih.biCompression == BI_BITFIELDS && bih.biSize == sizeof(bih) ? 3 * sizeof(DWORD) : 0;
    // For example, a plain 8-bit file needs 14 + 40 + 1024 = 1078 bytes before its pixels, so a
    // bfOffBits below 1078 is refused.
    const ULONGLONG nBeforePixels = (ULONGLONG)sizeof(bfh) + bih.biSize + nMasks + nColors * sizeof(RGBQUAD);
    if (nBeforePixels > bfh.bfOffBits)
        return FALSE;
    // Compressed rows have no fixed length; plain rows all have theirs.
    if (bih.biCompression != BI_RGB && bih.biCompression != BI_BITFIELDS)
        return bih.biSizeImage <= dwSize - bfh.bfOffBits;
    // Rows are padded to whole DWORDs. For example, width 100 at 24 bits is (2400 + 31) / 32 = 75
    // DWORDs, or 300 bytes; 16 rows then need 4800 bytes after the pixel offset.
    const ULONGLONG nStride = (((ULONGLONG)bih.biWidth * nBits + 31) / 32) * 4;
    const ULONGLONG nRows = bih.biHeight < 0 ? (ULONGLONG)-bih.biHeight : (ULONGLONG)bih.biHeight;
    return nStride * nRows <= dwSize - bfh.bfOffBits;
}

// A 32-bit top-down DIB section of the given size (bits returned); NULL on failure.
HBITMAP Create32(int cx, int cy, DWORD** ppBits)
{
    // The height is negative, so the DIB is top-down: row 0 comes first in memory. AddImage's
    // row-by-row copies rely on that order.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    // The bits pointer is handed out even when creation failed; callers test the returned handle,
    // not the pointer.
    HBITMAP hbmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (ppBits != NULL)
        *ppBits = (DWORD*)pBits;
    return hbmp;
}

// Gives {0, 0} for a NULL handle or an object GetObject cannot read. Callers treat a size that is
// not positive as no bitmap.
SIZE BitmapSize(HBITMAP hbmp)
{
    BITMAP bm = {};
    SIZE size = {0, 0};
    if (hbmp != NULL && ::GetObject(hbmp, sizeof(bm), &bm) != 0)
    {
        size.cx = bm.bmWidth;
        size.cy = bm.bmHeight;
    }
    return size;
}

// A 32-bit copy of a bitmap that keeps its alpha bytes when it has them; NULL on failure.
HBITMAP CopyTo32(HBITMAP hbmpSrc, DWORD** ppBits)
{
    // The source is converted whatever its depth by asking GetDIBits for 32-bit top-down rows into
    // a new DIB section. The caller owns the returned bitmap.
    SIZE size = BitmapSize(hbmpSrc);
    if (size.cx <= 0 || size.cy <= 0)
        return NULL;
    DWORD* pBits = NULL;
    HBITMAP hbmp = Create32(size.cx, size.cy, &pBits);
    if (hbmp == NULL)
        return NULL;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size.cx;
    bmi.bmiHeader.biHeight = -size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    // GetDIBits needs a DC to resolve the source's colours, so the screen DC is borrowed just for
    // the call.
    HDC hDC = ::GetDC(NULL);
    int nLines = ::GetDIBits(hDC, hbmpSrc, 0, size.cy, pBits, &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(NULL, hDC);
    // A partial conversion counts as failure. The new bitmap is freed so the caller is left owning
    // nothing.
    if (nLines != size.cy)
    {
        ::DeleteObject(hbmp);
        return NULL;
    }
    if (ppBits != NULL)
        *ppBits = pBits;
    return hbmp;
}

// Exchanges red and blue, converting between COLORREF order (red in the low byte) and the byte
// order of DIB pixels (blue in the low byte). For example, RGB(1, 2, 3) becomes RGB(3, 2, 1).
inline COLORREF Swap(COLORREF clr)
{
    return RGB(GetBValue(clr), GetGValue(clr), GetRValue(clr));
}

// Any pixel with a non-zero high byte counts as alpha. A 32-bit strip whose high bytes are all
// zero is therefore treated by AddImage as a 24-bit one.
BOOL HasAlpha(const DWORD* pBits, size_t nPixels)
{
    for (size_t i = 0; i < nPixels; i++)
        if (pBits[i] & 0xFF000000)
            return TRUE;
    return FALSE;
}

// The pixels of an image without alpha as a blend draws them as they were: opaque, and those of
// the transparent colour (none: -1) left out, which premultiplied is black with no alpha.
void MakeOpaque(DWORD* pBits, size_t nPixels, COLORREF clrTransparent)
{
    // With no transparent colour the marker 0xFFFFFFFF can never equal a masked 24-bit value, so
    // every pixel becomes opaque. A pixel of the transparent colour becomes 0, fully transparent
    // black.
    const DWORD dwTransparent = clrTransparent != (COLORREF)-1 ? Swap(clrTransparent) : 0xFFFFFFFF;
    for (size_t i = 0; i < nPixels; i++)
        pBits[i] = (pBits[i] & 0x00FFFFFF) == dwTransparent ? 0 : (pBits[i] | 0xFF000000);
}
} // namespace

// Images default to 16 by 15 pixels. Because the well is still NULL, OnSysColorChange here only
// sets the shadow colour.
CORXToolbarImageList::CORXToolbarImageList()
    : m_sizeImage(16, 15), m_sizeImageDest(0, 0), m_hbmImageWell(NULL), m_hbmImageLight(NULL),
      m_bUserImagesList(FALSE), m_bModified(FALSE), m_iCount(0), m_bStretch(FALSE), m_pBmpOriginal(NULL),
      m_clrTransparent((COLORREF)-1), m_bReadOnly(FALSE), m_bIsShared(FALSE), m_clrImageShadow(0),
      m_bFadeInactive(FALSE), m_nBitsPerPixel(0)
{
    // The table maps a resource id to the index of the first image Load appended for it.
    m_mapOrigResOffsets.InitHashTable(17);
    // A list cannot be built without the shared DCs, so construction fails with a resource
    // exception instead.
    if (!EnsureSharedDCs())
        AfxThrowResourceException();
    OnSysColorChange();
}

// A shared list is a view made by CopyTo and does not own the well it points at; its source
// deletes it.
CORXToolbarImageList::~CORXToolbarImageList()
{
    if (!m_bIsShared)
    {
        if (m_hbmImageWell != NULL)
            ::DeleteObject(m_hbmImageWell);
        if (m_hbmImageLight != NULL)
            ::DeleteObject(m_hbmImageLight);
    }
    // This drops a private drawing surface that was left behind when EndDrawImage was not reached.
    m_bmpMem.DeleteObject();
    m_dcMem.DeleteDC();
}

// Runs once in the normal case: once both DCs exist, later calls return TRUE at once.
BOOL CORXToolbarImageList::EnsureSharedDCs()
{
    if (s_hDCGlyphs != NULL && s_hDCMono != NULL)
        return TRUE;
    s_hDCGlyphs = ::CreateCompatibleDC(NULL);
    s_hDCMono = ::CreateCompatibleDC(NULL);
    if (s_hDCGlyphs == NULL || s_hDCMono == NULL)
        return FALSE;
    // Per-pixel alpha drawing exists from Windows 2000 on; older systems copy the pixels.
    if (!globalData.bIsWindows9x && !globalData.bIsWindowsNT4)
    {
        // The library is loaded by name, and AlphaBlend is looked up in it only on systems that
        // have per-pixel alpha drawing.
        s_hmodMsimg32 = ::LoadLibraryA("msimg32.dll");
        s_pfnAlphaBlend = ORXGetProc<PFN_ALPHABLEND>(s_hmodMsimg32, "AlphaBlend");
    }
    // The DCs and the library live to the end of the program.
    static struct CSharedRelease
    {
        ~CSharedRelease()
        {
            if (s_hDCGlyphs != NULL)
                ::DeleteDC(s_hDCGlyphs);
            if (s_hDCMono != NULL)
                ::DeleteDC(s_hDCMono);
            if (s_hmodMsimg32 != NULL)
                ::FreeLibrary(s_hmodMsimg32);
            s_hDCGlyphs = s_hDCMono = NULL;
            s_hmodMsimg32 = NULL;
            s_pfnAlphaBlend = NULL;
        }
    } s_release;
    return TRUE;
}

// Returns 0 for a NULL or unreadable handle. AddImage then treats the depth as unknown or as no
// well.
int CORXToolbarImageList::BitmapBitsPerPixel(HBITMAP hbmp)
{
    BITMAP bm = {};
    if (hbmp == NULL || ::GetObject(hbmp, sizeof(bm), &bm) == 0)
        return 0;
    return bm.bmBitsPixel;
}

// With LR_LOADFROMFILE in fuLoad, lpszName is a path and hinst is NULL; otherwise lpszName names a
// resource of hinst.
HBITMAP CORXToolbarImageList::LoadWellBitmap(HINSTANCE hinst, LPCSTR lpszName, UINT fuLoad)
{
    return (HBITMAP)::LoadImageA(hinst, lpszName, IMAGE_BITMAP, 0, 0, fuLoad);
}

// The light image is rebuilt only on a real change, because CreateLightImage takes the transparent
// colour as the colour it passes to the highlight. Returns the previous colour.
COLORREF CORXToolbarImageList::SetTransparentColor(COLORREF clrTransparent)
{
    COLORREF clrOld = m_clrTransparent;
    if (clrOld != clrTransparent)
    {
        m_clrTransparent = clrTransparent;
        CreateLightImage();
    }
    return clrOld;
}

// Returns -1 for an id that no appending Load recorded.
int CORXToolbarImageList::GetResourceOffset(UINT uiResId) const
{
    int iOffset = -1;
    if (!m_mapOrigResOffsets.Lookup(uiResId, iOffset))
        return -1;
    return iOffset;
}

// The count is the well's width divided by the image width, rounded down. For example, a 100-pixel
// well of 16-pixel images holds 6, and the last 4 columns are ignored.
void CORXToolbarImageList::UpdateCount()
{
    SIZE size = BitmapSize(m_hbmImageWell);
    m_iCount = (m_hbmImageWell != NULL && m_sizeImage.cx > 0) ? size.cx / m_sizeImage.cx : 0;
}

// Shared views refuse loading. With bAdd the resource's images are appended; without it they
// replace the whole well.
BOOL CORXToolbarImageList::Load(UINT uiResID, HINSTANCE hinstRes, BOOL bAdd)
{
    if (m_bIsShared)
        return FALSE;
    // A second append of the same id does nothing and reports success. Only the id is compared,
    // not the instance.
    if (bAdd && m_lstOrigResIds.Find(uiResID) != NULL)
        return TRUE;
    // Replacing drops the well and every recorded resource. The new id is not recorded, so on a
    // colour change such a well is remapped in place rather than reloaded.
    if (!bAdd)
    {
        if (m_hbmImageWell != NULL)
            ::DeleteObject(m_hbmImageWell);
        m_hbmImageWell = NULL;
        m_lstOrigResIds.RemoveAll();
        m_lstOrigResInstances.RemoveAll();
        m_mapOrigResOffsets.RemoveAll();
        m_iCount = 0;
    }
    // A NULL instance means the application's resource handle. That handle is the one recorded, so
    // reloads read the same module.
    if (hinstRes == NULL)
        hinstRes = AfxGetResourceHandle();
    HBITMAP hbmp = LoadWellBitmap(hinstRes, MAKEINTRESOURCEA(uiResID), kLoadFlags);
    if (hbmp == NULL)
        return FALSE;
    if (bAdd)
    {
        // AddImage gives the well its depth and the appended images the colours theirs asks for.
        m_mapOrigResOffsets.SetAt(uiResID, m_iCount);
        int iAdded = AddImage(hbmp);
        ::DeleteObject(hbmp);
        if (iAdded < 0)
        {
            m_mapOrigResOffsets.RemoveKey(uiResID);
            return FALSE;
        }
        // Ids and instances are appended together. OnSysColorChange walks both lists in step and
        // relies on that.
        m_lstOrigResIds.AddTail(uiResID);
        m_lstOrigResInstances.AddTail(hinstRes);
        return TRUE;
    }
    m_hbmImageWell = hbmp;
    m_nBitsPerPixel = BitmapBitsPerPixel(hbmp);
    // Only 9- to 31-bit wells have their pixels mapped to the system colours here. 32-bit wells
    // keep their pixels and alpha unchanged.
    if (m_nBitsPerPixel > 8 && m_nBitsPerPixel < 32)
        MapTo3dColors(FALSE);
    UpdateCount();
    CreateLightImage();
    return TRUE;
}

BOOL CORXToolbarImageList::LoadFromFile(LPCTSTR lpszBmpFileName)
{
    if (m_bIsShared || lpszBmpFileName == NULL)
        return FALSE;
    CString strPath = lpszBmpFileName;
    // A name with no backslash, slash or colon is looked for in the folder of the running program.
    if (strPath.FindOneOf(_T("\\/:")) < 0)
    {
        // A bare name lies beside the program.
        TCHAR szModule[MAX_PATH];
        ::GetModuleFileName(NULL, szModule, MAX_PATH);
        CString strModule = szModule;
        // Left(pos + 1) keeps the final backslash. If the module path has none, ReverseFind gives
        // -1 and the bare name is used as it is.
        strPath = strModule.Left(strModule.ReverseFind(_T('\\')) + 1) + strPath;
    }
    // The old well is dropped before the file is checked, so every failure below leaves the list
    // with no well and zero images.
    if (m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = NULL;
    m_iCount = 0;
    // The file is checked before the system loader sees it.
    if (!IsWholeBitmapFile(strPath))
        return FALSE;
    HBITMAP hbmp = LoadWellBitmap(NULL, strPath, LR_LOADFROMFILE | kLoadFlags);
    if (hbmp == NULL)
        return FALSE;
    m_hbmImageWell = hbmp;
    // Marks the list as user images backed by this file. UpdateImage and Save work only on such
    // lists, and OnSysColorChange reloads from this path.
    m_bUserImagesList = TRUE;
    m_bModified = FALSE;
    m_strUDLPath = strPath;
    DWORD dwAttr = ::GetFileAttributes(strPath);
    // A read-only file makes UpdateImage and Save refuse, so the user's images cannot be written
    // back over it.
    m_bReadOnly = dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_READONLY);
    m_nBitsPerPixel = BitmapBitsPerPixel(hbmp);
    if (m_nBitsPerPixel > 8 && m_nBitsPerPixel < 32)
        MapTo3dColors(FALSE);
    UpdateCount();
    CreateLightImage();
    return TRUE;
}

// Returns the index of the well's last image, or -1 with the well untouched. The appended bitmap
// is not taken over; the caller still deletes it.
int CORXToolbarImageList::AddImage(HBITMAP hbmp)
{
    if (m_bIsShared || hbmp == NULL)
        return -1;
    SIZE sizeWell = BitmapSize(m_hbmImageWell);
    SIZE sizeAdd = BitmapSize(hbmp);
    if (sizeAdd.cx <= 0 || sizeAdd.cy <= 0)
        return -1;
    // Widths add up, but the existing well's height stays. For example, a 32x15 well plus a 16x16
    // strip gives 48x15, and the strip's last row is dropped. A shorter strip leaves zeroed rows
    // below it.
    int cx = sizeWell.cx + sizeAdd.cx;
    int cy = m_hbmImageWell != NULL ? sizeWell.cy : sizeAdd.cy;
    // Always 32 bits: the added images keep their alpha bytes beside the old ones.
    DWORD* pNew = NULL;
    HBITMAP hbmpNew = Create32(cx, cy, &pNew);
    if (hbmpNew == NULL)
        return -1;
    DWORD* pOld = NULL;
    HBITMAP hbmpOld32 = m_hbmImageWell != NULL ? CopyTo32(m_hbmImageWell, &pOld) : NULL;
    DWORD* pAdd = NULL;
    HBITMAP hbmpAdd32 = CopyTo32(hbmp, &pAdd);
    // All or nothing: if either 32-bit copy failed, every bitmap made so far is freed and the well
    // stays as it was.
    if ((m_hbmImageWell != NULL && hbmpOld32 == NULL) || hbmpAdd32 == NULL)
    {
        ::DeleteObject(hbmpNew);
        if (hbmpOld32 != NULL)
            ::DeleteObject(hbmpOld32);
        if (hbmpAdd32 != NULL)
            ::DeleteObject(hbmpAdd32);
        return -1;
    }

    // The whole well is drawn by the rule of one depth: the deeper of the well's and the added
    // bitmap's. Each part is first made what a well of its own depth holds (a 32-bit bitmap without
    // any alpha is an opaque true-colour one, as the screen's are); going into a 32-bit well, a part
    // without alpha becomes opaque except where it shows the transparent colour, which a blend does
    // not look at.
    const size_t nAdd = (size_t)sizeAdd.cx * sizeAdd.cy;
    int nAddBits = BitmapBitsPerPixel(hbmp);
    if (nAddBits > 8 && nAddBits < 32)
        MapBitsTo3dColors(pAdd, nAdd, nAddBits);
    else if (nAddBits == 32 && !HasAlpha(pAdd, nAdd))
        nAddBits = 24;
    // When the depth is unknown (0) it is read from the well itself. With no well, the added
    // bitmap alone decides the depth.
    int nOldBits = m_nBitsPerPixel;
    if (m_hbmImageWell == NULL)
        nOldBits = 0;
    else if (nOldBits <= 0)
        nOldBits = BitmapBitsPerPixel(m_hbmImageWell);
    // For example, a 24-bit well plus a 32-bit strip with alpha gives a 32-bit well, and the old
    // part is made opaque. Two 24-bit parts stay 24, so the pixels sit in a 32-bit DIB while the
    // recorded depth is 24.
    const int nBits = std::max(nOldBits, nAddBits);
    if (nBits == 32)
    {
        // Without AlphaBlend a 32-bit well is drawn as any other, by its transparent colour: that
        // colour's pixels keep it.
        const COLORREF clrLeftOut = s_pfnAlphaBlend != NULL ? m_clrTransparent : (COLORREF)-1;
        if (pOld != NULL && nOldBits < 32)
            MakeOpaque(pOld, (size_t)sizeWell.cx * sizeWell.cy, clrLeftOut);
        if (nAddBits < 32)
            MakeOpaque(pAdd, nAdd, clrLeftOut);
    }

    // Zeroing first covers the rows below a shorter added strip.
    memset(pNew, 0, (size_t)cx * cy * 4);
    for (int y = 0; y < cy; y++)
    {
        if (pOld != NULL)
            memcpy(pNew + (size_t)y * cx, pOld + (size_t)y * sizeWell.cx, (size_t)sizeWell.cx * 4);
        if (y < sizeAdd.cy)
            memcpy(pNew + (size_t)y * cx + sizeWell.cx, pAdd + (size_t)y * sizeAdd.cx,
                   (size_t)sizeAdd.cx * 4);
    }
    if (hbmpOld32 != NULL)
        ::DeleteObject(hbmpOld32);
    ::DeleteObject(hbmpAdd32);
    if (m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmpNew;
    m_nBitsPerPixel = nBits;
    m_bModified = TRUE;
    UpdateCount();
    CreateLightImage();
    // Also the index of the last appended image. Load takes the first one from the offset it
    // recorded before the call.
    return m_iCount - 1;
}

// Copies an image-sized block from the top left of hbmp into slot iImage. For example, image 3 of
// 16-pixel images lands at x = 48. Only the list's own, writable user images can be changed.
BOOL CORXToolbarImageList::UpdateImage(int iImage, HBITMAP hbmp)
{
    if (!m_bUserImagesList || m_bIsShared || m_bReadOnly || hbmp == NULL || iImage < 0 || iImage >= m_iCount)
        return FALSE;
    HDC hdcSrc = ::CreateCompatibleDC(NULL);
    HDC hdcDst = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbmp);
    HGDIOBJ hOldDst = ::SelectObject(hdcDst, m_hbmImageWell);
    BOOL bOK =
        ::BitBlt(hdcDst, iImage * m_sizeImage.cx, 0, m_sizeImage.cx, m_sizeImage.cy, hdcSrc, 0, 0, SRCCOPY);
    ::SelectObject(hdcSrc, hOldSrc);
    ::SelectObject(hdcDst, hOldDst);
    ::DeleteDC(hdcSrc);
    ::DeleteDC(hdcDst);
    if (!bOK)
        return FALSE;
    // Marking the list modified makes Save write it and keeps OnSysColorChange from reloading the
    // file over the edit.
    m_bModified = TRUE;
    CreateLightImage();
    return TRUE;
}

// A NULL name saves back to the remembered path, and is skipped when nothing changed. A given name
// always writes.
BOOL CORXToolbarImageList::Save(LPCTSTR lpszBmpFileName)
{
    if (!m_bUserImagesList || m_hbmImageWell == NULL || m_bReadOnly)
        return FALSE;
    CString strFile = lpszBmpFileName != NULL ? lpszBmpFileName : (LPCTSTR)m_strUDLPath;
    if (lpszBmpFileName == NULL && !m_bModified)
        return TRUE;
    if (strFile.IsEmpty())
        return FALSE;

    // Depths the file is not written at, 16 or an unknown 0, are stored as 24 bits.
    int nBpp = m_nBitsPerPixel;
    if (nBpp != 1 && nBpp != 4 && nBpp != 8 && nBpp != 24 && nBpp != 32)
        nBpp = 24;
    int nColors = nBpp <= 8 ? (1 << nBpp) : 0;
    SIZE size = BitmapSize(m_hbmImageWell);
    // Rows are padded to DWORDs. For example, 96 pixels at 24 bits give 288 bytes per row. A
    // positive biHeight makes the stored DIB bottom-up, and GetDIBits fills it that way.
    DWORD dwStride = (((DWORD)size.cx * nBpp + 31) / 32) * 4;
    DWORD dwImage = dwStride * size.cy;
    DWORD dwHeader = sizeof(BITMAPINFOHEADER) + nColors * sizeof(RGBQUAD);
    CByteArray dib;
    dib.SetSize((int)(dwHeader + dwImage));
    BITMAPINFO* pbmi = (BITMAPINFO*)dib.GetData();
    pbmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    pbmi->bmiHeader.biWidth = size.cx;
    pbmi->bmiHeader.biHeight = size.cy;
    pbmi->bmiHeader.biPlanes = 1;
    pbmi->bmiHeader.biBitCount = (WORD)nBpp;
    pbmi->bmiHeader.biCompression = BI_RGB;
    pbmi->bmiHeader.biSizeImage = dwImage;
    pbmi->bmiHeader.biClrUsed = nColors;
    BYTE* pBits = dib.GetData() + dwHeader;
    HDC hDC = ::GetDC(NULL);
    // For palette depths GetDIBits also fills the colour table that follows the header in the same
    // buffer.
    int nLines = ::GetDIBits(hDC, m_hbmImageWell, 0, size.cy, pBits, pbmi, DIB_RGB_COLORS);
    ::ReleaseDC(NULL, hDC);
    if (nLines != size.cy)
        return FALSE;
    // The stored file keeps the classic palette, whatever the system colours are today.
    RGBQUAD* pColors = (RGBQUAD*)((BYTE*)pbmi + sizeof(BITMAPINFOHEADER));
    // Each entry is compared in RGBQUAD order. The first system colour in table order that matches
    // wins, so when two of them are equal the earlier classic grey is stored.
    for (int i = 0; i < nColors; i++)
    {
        COLORREF* pclr = (COLORREF*)&pColors[i];
        *pclr = MapFromSysColor(*pclr, TRUE);
    }
    // True-colour pixels were mapped to the system colours only when the well was loaded at 9 to 31
    // bits per pixel: only those go back; a 32-bit well keeps its pixels as they are.
    if ((nBpp == 24 || nBpp == 32) && m_nBitsPerPixel > 8 && m_nBitsPerPixel < 32)
    {
        int nPixelBytes = nBpp / 8;
        for (int y = 0; y < size.cy; y++)
            for (int x = 0; x < size.cx; x++)
            {
                BYTE* p = pBits + y * dwStride + x * nPixelBytes;
                // p[0] is the blue byte. Building RGB(p[0], p[1], p[2]) gives the RGBQUAD-order
                // value MapFromSysColor(…, TRUE) expects, and writing the red value back to p[0]
                // restores the file's byte order.
                COLORREF clr = RGB(p[0], p[1], p[2]); // as RGBQUAD
                clr = MapFromSysColor(clr, TRUE);
                p[0] = GetRValue(clr);
                p[1] = GetGValue(clr);
                p[2] = GetBValue(clr);
            }
    }
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;
    // The file size counts the file header plus the header, palette and pixels held in the buffer.
    bfh.bfSize = (DWORD)dib.GetSize() + sizeof(BITMAPFILEHEADER);
    bfh.bfOffBits = sizeof(BITMAPFILEHEADER) + dwHeader;
    // CREATE_ALWAYS replaces an existing file.
    HANDLE hFile = ::CreateFile(strFile, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD dwWritten = 0;
    BOOL bOK = ::WriteFile(hFile, &bfh, sizeof(bfh), &dwWritten, NULL) && dwWritten == sizeof(bfh) &&
               ::WriteFile(hFile, dib.GetData(), (DWORD)dib.GetSize(), &dwWritten, NULL) &&
               dwWritten == (DWORD)dib.GetSize();
    ::CloseHandle(hFile);
    if (!bOK)
        return FALSE;
    // The saved path is remembered, so a later colour change reloads from this file.
    m_strUDLPath = strFile;
    m_bModified = FALSE;
    return TRUE;
}

// The target becomes a read-only view that holds the same bitmap handle while the source keeps
// owning it. The source must therefore outlive any view that draws it. Transparent colour, light
// image and resource lists are not copied.
void CORXToolbarImageList::CopyTo(CORXToolbarImageList& imageList)
{
    // A view of another list owns nothing of it and lets go of it; a list of its own is cleared.
    if (imageList.m_bIsShared)
        imageList.m_hbmImageWell = NULL;
    else
        imageList.Clear();
    imageList.m_bIsShared = TRUE;
    imageList.m_bReadOnly = TRUE;
    imageList.m_sizeImage = m_sizeImage;
    imageList.m_sizeImageDest = m_sizeImageDest;
    imageList.m_hbmImageWell = m_hbmImageWell;
    imageList.m_bUserImagesList = m_bUserImagesList;
    imageList.m_iCount = m_iCount;
    imageList.m_nBitsPerPixel = m_nBitsPerPixel;
}

// Returns the list to its empty state: no well, no light image, no recorded resources or path, not
// a user list.
void CORXToolbarImageList::Clear()
{
    // A view of another list changes nothing of it.
    if (m_bIsShared)
        return;
    if (m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = NULL;
    if (m_hbmImageLight != NULL)
        ::DeleteObject(m_hbmImageLight);
    m_hbmImageLight = NULL;
    m_lstOrigResIds.RemoveAll();
    m_lstOrigResInstances.RemoveAll();
    m_mapOrigResOffsets.RemoveAll();
    m_strUDLPath.Empty();
    m_iCount = 0;
    m_bUserImagesList = FALSE;
    m_bModified = FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// Colours

COLORREF CORXToolbarImageList::MapToSysColor(COLORREF color, BOOL bUseRGBQUAD)
{
    // Only the four classic greys change, each to the system button colour in the same row. For
    // example, 0xC0C0C0 becomes the current button face, and any other colour is returned as it
    // is.
    struct
    {
        COLORREF clr;
        int nSysColor;
    } map[] = {
        {RGB(0x00, 0x00, 0x00), COLOR_BTNTEXT},
        {RGB(0x80, 0x80, 0x80), COLOR_BTNSHADOW},
        {RGB(0xC0, 0xC0, 0xC0), COLOR_BTNFACE},
        {RGB(0xFF, 0xFF, 0xFF), COLOR_BTNHIGHLIGHT},
    };
    // The greys read the same in both byte orders, so only the system colour that is returned
    // needs swapping.
    COLORREF clrCompare = bUseRGBQUAD ? Swap(color) : color;
    for (auto& m : map)
    {
        if (m.clr == clrCompare)
        {
            COLORREF clr = ::GetSysColor(m.nSysColor);
            return bUseRGBQUAD ? Swap(clr) : clr;
        }
    }
    return color;
}

// The reverse of MapToSysColor. A colour equal to a current system button colour goes back to its
// classic grey, and the first match in table order wins.
COLORREF CORXToolbarImageList::MapFromSysColor(COLORREF color, BOOL bUseRGBQUAD)
{
    struct
    {
        COLORREF clr;
        int nSysColor;
    } map[] = {
        {RGB(0x00, 0x00, 0x00), COLOR_BTNTEXT},
        {RGB(0x80, 0x80, 0x80), COLOR_BTNSHADOW},
        {RGB(0xC0, 0xC0, 0xC0), COLOR_BTNFACE},
        {RGB(0xFF, 0xFF, 0xFF), COLOR_BTNHIGHLIGHT},
    };
    for (auto& m : map)
    {
        COLORREF clrSys = ::GetSysColor(m.nSysColor);
        if (bUseRGBQUAD)
            clrSys = Swap(clrSys);
        if (clrSys == color)
            return bUseRGBQUAD ? Swap(m.clr) : m.clr;
    }
    return color;
}

// Only pure greys change. Black, white and 128 get their system colours, and any other grey g
// scales the button face by 100 + (g - 192) * 100 / 255. For example, 192 passes 100 and 64 passes
// 50.
COLORREF CORXToolbarImageList::MapGrayToFace(COLORREF clr)
{
    if (GetRValue(clr) != GetGValue(clr) || GetGValue(clr) != GetBValue(clr))
        return clr;
    int g = GetRValue(clr);
    if (g == 0)
        return ::GetSysColor(COLOR_BTNTEXT);
    if (g == 255)
        return ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (g == 128)
        return ::GetSysColor(COLOR_BTNSHADOW);
    return CORXDrawHelper::ScaleColor(::GetSysColor(COLOR_BTNFACE), 100 + (g - 192) * 100 / 255);
}

// Fills the rectangle with the framework's light brush.
void CORXToolbarImageList::FillDithered(CDC* pDC, const CRect& rect)
{
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)globalData.brLight.GetSafeHandle());
}

// With clrSrc -1 the whole well goes through the 3D mapping; otherwise only pixels of clrSrc
// become clrDest, and a source with no destination fails. The well is replaced by a 32-bit copy,
// but the recorded depth is kept for later drawing decisions.
BOOL CORXToolbarImageList::MapTo3dColors(BOOL bUseRGBQUAD, COLORREF clrSrc, COLORREF clrDest)
{
    if (m_hbmImageWell == NULL || (clrSrc != (COLORREF)-1 && clrDest == (COLORREF)-1))
        return FALSE;
    DWORD* pBits = NULL;
    HBITMAP hbmp = CopyTo32(m_hbmImageWell, &pBits);
    if (hbmp == NULL)
        return FALSE;
    SIZE size = BitmapSize(hbmp);
    if (clrSrc == (COLORREF)-1)
        MapBitsTo3dColors(pBits, (size_t)size.cx * size.cy, m_nBitsPerPixel);
    else
    {
        // Pixels of the copy are RGBQUADs (blue in the low byte); the alpha byte is kept.
        for (size_t i = 0; i < (size_t)size.cx * size.cy; i++)
        {
            DWORD dw = pBits[i];
            COLORREF clrQuad = dw & 0x00FFFFFF;
            // clrSrc is a COLORREF, so the pixel is swapped before the comparison.
            if (Swap(clrQuad) == clrSrc)
                pBits[i] = (dw & 0xFF000000) | Swap(clrDest);
        }
    }
    ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmp;
    return TRUE;
}

void CORXToolbarImageList::MapBitsTo3dColors(DWORD* pBits, size_t nPixels, int nBitsPerPixel)
{
    // RGBQUADs (blue in the low byte); the alpha byte is kept.
    for (size_t i = 0; i < nPixels; i++)
    {
        DWORD dw = pBits[i];
        COLORREF clrQuad = dw & 0x00FFFFFF;
        COLORREF clrNew;
        if (!s_bMapByTable && nBitsPerPixel == 24)
            clrNew = Swap(MapGrayToFace(Swap(clrQuad)));
        else
            clrNew = Swap(MapToSysColor(Swap(clrQuad), FALSE));
        // Only changed pixels are written, so unmatched pixels keep their bytes as they are.
        if (clrNew != clrQuad)
            pBits[i] = (dw & 0xFF000000) | clrNew;
    }
}

// A 32-bit well drawn with AlphaBlend needs no colour key, so -1 (none) is returned. Any other
// well uses the list's transparent colour.
COLORREF CORXToolbarImageList::EffectiveTransparent() const
{
    if (m_nBitsPerPixel == 32 && s_pfnAlphaBlend != NULL)
        return (COLORREF)-1;
    return m_clrTransparent;
}

void CORXToolbarImageList::CreateLightImage()
{
    if (m_hbmImageLight != NULL)
        ::DeleteObject(m_hbmImageLight);
    m_hbmImageLight = NULL;
    // No light image is made on Windows 9x or on palette displays. PrepareDrawImage then uses the
    // plain well for faded drawing as well.
    if (m_hbmImageWell == NULL || globalData.bIsWindows9x || globalData.m_nBitsPerPixel <= 8)
        return;
    SIZE size = BitmapSize(m_hbmImageWell);
    HBITMAP hbmp = CopyTo32(m_hbmImageWell, NULL);
    if (hbmp == NULL)
        return;
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    CDC dc;
    dc.Attach(hdc);
    CORXDrawHelper dh(&dc);
    COLORREF clrTransparent = EffectiveTransparent();
    // The highlight covers the whole 32-bit copy of the well. It is passed the transparent colour,
    // or the button face when there is none.
    dh.HighlightRect(CRect(0, 0, size.cx, size.cy), 130,
                     clrTransparent == (COLORREF)-1 ? globalData.clrBtnFace : clrTransparent);
    dc.Detach();
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    m_hbmImageLight = hbmp;
}

void CORXToolbarImageList::UpdateLightShadowColor()
{
    if (globalData.m_nBitsPerPixel > 8)
    {
        COLORREF clr = globalData.clrBtnShadow;
        // On true-colour displays the shadow is brightened by 1.7 and capped at 255. For example,
        // a shadow of 128 gives 217 in each channel.
        m_clrImageShadow =
            RGB(std::min(255, GetRValue(clr) * 17 / 10), std::min(255, GetGValue(clr) * 17 / 10),
                std::min(255, GetBValue(clr) * 17 / 10));
    }
    else
        m_clrImageShadow = globalData.clrBtnShadow;
}

// Shared views return early, because their source owns the well.
void CORXToolbarImageList::OnSysColorChange()
{
    if (m_bIsShared)
        return;
    if (m_hbmImageWell != NULL)
    {
        BOOL bMapped = FALSE;
        if (m_bUserImagesList)
        {
            // Unsaved edits are the user's work: such a well keeps its bitmap. A saved one is read
            // again, and a failed read keeps the old well.
            if (!m_bModified && !m_strUDLPath.IsEmpty())
            {
                // The reload skips IsWholeBitmapFile. Only a successful load replaces the well.
                HBITMAP hbmp = LoadWellBitmap(NULL, m_strUDLPath, LR_LOADFROMFILE | kLoadFlags);
                if (hbmp != NULL)
                {
                    ::DeleteObject(m_hbmImageWell);
                    m_hbmImageWell = hbmp;
                    m_nBitsPerPixel = BitmapBitsPerPixel(hbmp);
                }
            }
        }
        else if (!m_lstOrigResIds.IsEmpty())
        {
            // Rebuilt aside; the old well stays unless every resource loads again.
            CORXToolbarImageList rebuilt;
            rebuilt.m_sizeImage = m_sizeImage;
            rebuilt.m_clrTransparent = m_clrTransparent;
            BOOL bOK = TRUE;
            POSITION posInst = m_lstOrigResInstances.GetHeadPosition();
            for (POSITION pos = m_lstOrigResIds.GetHeadPosition(); pos != NULL && bOK;)
            {
                UINT uiResId = m_lstOrigResIds.GetNext(pos);
                // The instance list was appended together with the id list in Load, so the same
                // step in each gives the matching pair.
                HINSTANCE hinst = m_lstOrigResInstances.GetNext(posInst);
                HBITMAP hbmp = LoadWellBitmap(hinst, MAKEINTRESOURCEA(uiResId), kLoadFlags);
                if (hbmp == NULL || rebuilt.AddImage(hbmp) < 0)
                    bOK = FALSE;
                if (hbmp != NULL)
                    ::DeleteObject(hbmp);
            }
            if (bOK && rebuilt.m_hbmImageWell != NULL)
            {
                ::DeleteObject(m_hbmImageWell);
                m_hbmImageWell = rebuilt.m_hbmImageWell;
                m_nBitsPerPixel = rebuilt.m_nBitsPerPixel;
                // The handle is taken out of the temporary so that its destructor does not delete
                // the well just handed over.
                rebuilt.m_hbmImageWell = NULL;
                // Each appended image was mapped as its own depth asks.
                bMapped = TRUE;
            }
        }
        UpdateCount();
        // Reloaded user files and wells that were replaced without a recorded id are remapped in
        // place. Rebuilt wells were already mapped by AddImage.
        if (!bMapped && m_nBitsPerPixel > 8 && m_nBitsPerPixel < 32)
            MapTo3dColors(FALSE);
        CreateLightImage();
    }
    UpdateLightShadowColor();
}

/////////////////////////////////////////////////////////////////////////////
// Drawing

BOOL CORXToolbarImageList::PrepareDrawImage(CORXDrawState& ds, CSize sizeImageDest, BOOL bFadeInactive)
{
    // Must be paired with EndDrawImage on the same state. Between the two calls, Draw reads the
    // bitmaps selected into the shared DCs.
    if (m_hbmImageWell == NULL)
        return FALSE;
    m_bStretch = FALSE;
    m_bFadeInactive = FALSE;
    HBITMAP hbmSource = m_hbmImageWell;
    // The faded light copy is used only for 1- to 4-bit wells, and only when fading is asked for.
    if (bFadeInactive && m_hbmImageLight != NULL && m_nBitsPerPixel >= 1 && m_nBitsPerPixel <= 4)
    {
        hbmSource = m_hbmImageLight;
        m_bFadeInactive = TRUE;
    }
    // The mask is two pixels larger than an image, leaving room for the shadow and emboss passes
    // drawn one pixel down and right.
    ds.hbmMono = ::CreateBitmap(m_sizeImage.cx + 2, m_sizeImage.cy + 2, 1, 1, NULL);
    ds.hbmOldGlyphs = (HBITMAP)::SelectObject(s_hDCGlyphs, hbmSource);
    ds.hbmOldMono = ds.hbmMono != NULL ? (HBITMAP)::SelectObject(s_hDCMono, ds.hbmMono) : NULL;
    // Any failure undoes what was selected, frees the mask and resets the state. EndDrawImage then
    // finds nothing to undo.
    if (ds.hbmMono == NULL || ds.hbmOldGlyphs == NULL || ds.hbmOldMono == NULL)
    {
        if (ds.hbmOldGlyphs != NULL)
            ::SelectObject(s_hDCGlyphs, ds.hbmOldGlyphs);
        if (ds.hbmOldMono != NULL)
            ::SelectObject(s_hDCMono, ds.hbmOldMono);
        if (ds.hbmMono != NULL)
            ::DeleteObject(ds.hbmMono);
        ds = CORXDrawState();
        m_bFadeInactive = FALSE;
        return FALSE;
    }
    // A destination size that is not positive means the image size, so nothing is stretched.
    m_sizeImageDest = (sizeImageDest.cx > 0 && sizeImageDest.cy > 0) ? sizeImageDest : m_sizeImage;
    // No stretch and no colour key: Draw paints straight onto the target and needs no private
    // surface.
    if (m_sizeImageDest == m_sizeImage && EffectiveTransparent() == (COLORREF)-1)
        return TRUE;
    // Otherwise Draw paints onto this private surface, two pixels larger than an image, and
    // TransparentBlt copies it out keyed and stretched.
    m_bStretch = m_sizeImageDest != m_sizeImage;
    HDC hScreen = ::GetDC(NULL);
    m_dcMem.Attach(::CreateCompatibleDC(hScreen));
    m_bmpMem.Attach(::CreateCompatibleBitmap(hScreen, m_sizeImage.cx + 2, m_sizeImage.cy + 2));
    ::ReleaseDC(NULL, hScreen);
    m_pBmpOriginal = m_dcMem.SelectObject(&m_bmpMem);
    return TRUE;
}

// Undoes PrepareDrawImage in reverse order: the mono DC, then the glyph DC, then the private
// surface.
void CORXToolbarImageList::EndDrawImage(CORXDrawState& ds)
{
    if (ds.hbmOldMono != NULL)
        ::SelectObject(s_hDCMono, ds.hbmOldMono);
    if (ds.hbmOldGlyphs != NULL)
        ::SelectObject(s_hDCGlyphs, ds.hbmOldGlyphs);
    if (ds.hbmMono != NULL)
        ::DeleteObject(ds.hbmMono);
    ds = CORXDrawState();
    m_sizeImageDest = CSize(0, 0);
    if (m_dcMem.GetSafeHdc() != NULL)
    {
        if (m_pBmpOriginal != NULL)
            m_dcMem.SelectObject(m_pBmpOriginal);
        m_pBmpOriginal = NULL;
        m_bmpMem.DeleteObject();
        m_dcMem.DeleteDC();
    }
    m_bStretch = FALSE;
    m_bFadeInactive = FALSE;
}

// The mask starts white. Copying the colour image to the mono DC turns pixels equal to the glyph
// DC's background colour white and all others black. For example, transparent or button-face
// pixels become white and image pixels black.
void CORXToolbarImageList::CreateMask(int iImage, BOOL bHilite, BOOL bHiliteShadow)
{
    ::PatBlt(s_hDCMono, 0, 0, m_sizeImage.cx + 2, m_sizeImage.cy + 2, WHITENESS);
    COLORREF clrTransparent = EffectiveTransparent();
    ::SetBkColor(s_hDCGlyphs, clrTransparent != (COLORREF)-1 ? clrTransparent : globalData.clrBtnFace);
    ::BitBlt(s_hDCMono, 0, 0, m_sizeImage.cx, m_sizeImage.cy, s_hDCGlyphs, iImage * m_sizeImage.cx, 0,
             SRCCOPY);
    // Pixels of the highlight colour are ORed in white too, so they drop out of the mask as well.
    if (bHilite)
    {
        ::SetBkColor(s_hDCGlyphs, globalData.clrBtnHilite);
        ::BitBlt(s_hDCMono, 0, 0, m_sizeImage.cx, m_sizeImage.cy, s_hDCGlyphs, iImage * m_sizeImage.cx, 0,
                 SRCPAINT);
        // The mask is ANDed onto itself one pixel down and right, so each image pixel also darkens
        // the pixel diagonally below it.
        if (bHiliteShadow)
            ::BitBlt(s_hDCMono, 1, 1, m_sizeImage.cx + 1, m_sizeImage.cy + 1, s_hDCMono, 0, 0, SRCAND);
    }
    else if (bHiliteShadow)
        ::BitBlt(s_hDCMono, 1, 1, m_sizeImage.cx + 1, m_sizeImage.cy + 1, s_hDCMono, 0, 0, SRCAND);
}

// Width and height of -1 for the destination mean an unscaled copy. The key colour's pixels are
// blacked out in a copy of the source, the destination is ANDed with the mask, and the copy is
// ORed on top.
void CORXToolbarImageList::TransparentBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight,
                                          HDC hdcSrc, int nXSrc, int nYSrc, COLORREF colorTransparent,
                                          int nWidthDest, int nHeightDest)
{
    int cx = nWidthDest == -1 ? nWidth : nWidthDest;
    int cy = nHeightDest == -1 ? nHeight : nHeightDest;
    HDC hdcImage = ::CreateCompatibleDC(hdcDest);
    HBITMAP hbmImage = ::CreateCompatibleBitmap(hdcDest, cx, cy);
    HDC hdcMask = ::CreateCompatibleDC(hdcDest);
    HBITMAP hbmMask = ::CreateBitmap(cx, cy, 1, 1, NULL);
    // If any scratch DC or bitmap cannot be made, nothing is drawn and whatever was made is freed.
    if (hdcImage == NULL || hbmImage == NULL || hdcMask == NULL || hbmMask == NULL)
    {
        if (hbmImage)
            ::DeleteObject(hbmImage);
        if (hbmMask)
            ::DeleteObject(hbmMask);
        if (hdcImage)
            ::DeleteDC(hdcImage);
        if (hdcMask)
            ::DeleteDC(hdcMask);
        return;
    }
    HGDIOBJ hOldImage = ::SelectObject(hdcImage, hbmImage);
    HGDIOBJ hOldMask = ::SelectObject(hdcMask, hbmMask);
    if (cx != nWidth || cy != nHeight)
        ::StretchBlt(hdcImage, 0, 0, cx, cy, hdcSrc, nXSrc, nYSrc, nWidth, nHeight, SRCCOPY);
    else
        ::BitBlt(hdcImage, 0, 0, cx, cy, hdcSrc, nXSrc, nYSrc, SRCCOPY);
    ::SetBkColor(hdcImage, colorTransparent);
    ::BitBlt(hdcMask, 0, 0, cx, cy, hdcImage, 0, 0, SRCCOPY);
    ::SetBkColor(hdcImage, RGB(0, 0, 0));
    ::SetTextColor(hdcImage, RGB(255, 255, 255));
    ::BitBlt(hdcImage, 0, 0, cx, cy, hdcMask, 0, 0, SRCAND);
    COLORREF clrOldBk = ::SetBkColor(hdcDest, RGB(255, 255, 255));
    COLORREF clrOldText = ::SetTextColor(hdcDest, RGB(0, 0, 0));
    ::BitBlt(hdcDest, nXDest, nYDest, cx, cy, hdcMask, 0, 0, SRCAND);
    ::BitBlt(hdcDest, nXDest, nYDest, cx, cy, hdcImage, 0, 0, SRCPAINT);
    ::SetBkColor(hdcDest, clrOldBk);
    ::SetTextColor(hdcDest, clrOldText);
    ::SelectObject(hdcImage, hOldImage);
    ::SelectObject(hdcMask, hOldMask);
    ::DeleteObject(hbmImage);
    ::DeleteObject(hbmMask);
    ::DeleteDC(hdcImage);
    ::DeleteDC(hdcMask);
}

BOOL CORXToolbarImageList::Draw(CDC* pDCIn, int xIn, int yIn, int iImage, BOOL bHilite, BOOL bDisabled,
                                BOOL bIndeterminate, BOOL bShadow, BOOL bInactive, BYTE alphaSrc)
{
    // An index outside the count, or a NULL DC, draws nothing and reports FALSE.
    if (iImage < 0 || iImage >= m_iCount || pDCIn == NULL)
        return FALSE;
    // Shadows are not drawn on palette displays, but the call still reports success.
    if (bShadow && globalData.m_nBitsPerPixel <= 8)
        return TRUE;
    // Stretched images get no highlight or indeterminate passes.
    if (m_bStretch)
    {
        bHilite = FALSE;
        bIndeterminate = FALSE;
    }
    HBITMAP hbmOldGlyphs = NULL;
    // A faded source was selected by PrepareDrawImage. A button that is not inactive gets the
    // normal well for this call, and it is put back at the end.
    if (m_bFadeInactive && !bInactive)
        hbmOldGlyphs = (HBITMAP)::SelectObject(s_hDCGlyphs, m_hbmImageWell);

    COLORREF clrTransparent = EffectiveTransparent();
    // The private surface is used only when PrepareDrawImage made one. Otherwise a keyed image is
    // drawn straight onto the target.
    BOOL bPrivate = m_bStretch || clrTransparent != (COLORREF)-1;
    HDC hDC = pDCIn->GetSafeHdc();
    int x = xIn, y = yIn;
    if (bPrivate && m_dcMem.GetSafeHdc() != NULL)
    {
        hDC = m_dcMem.GetSafeHdc();
        x = y = 0;
        CRect rectFill(0, 0, m_sizeImage.cx + 2, m_sizeImage.cy + 2);
        // The surface is filled with the key colour, so its margins drop out again when
        // TransparentBlt copies it.
        if (clrTransparent != (COLORREF)-1 && clrTransparent != globalData.clrBtnFace)
        {
            HBRUSH hbr = ::CreateSolidBrush(clrTransparent);
            ::FillRect(hDC, &rectFill, hbr);
            ::DeleteObject(hbr);
        }
        else
            ::FillRect(hDC, &rectFill, (HBRUSH)globalData.brBtnFace.GetSafeHandle());
    }
    else
        bPrivate = FALSE;

    // Disabled true-colour images (24 bits or more) skip the embossed mask. They are drawn
    // normally and greyed, or blended at alpha 127 when AlphaBlend draws them.
    BOOL bGrayTrueColor = bDisabled && m_nBitsPerPixel >= 24;
    if (bGrayTrueColor)
        bDisabled = FALSE;
    // Alpha-blended 32-bit images get no shadow pass.
    if (bShadow && m_nBitsPerPixel == 32 && s_pfnAlphaBlend != NULL)
        bShadow = FALSE;

    int xSrc = iImage * m_sizeImage.cx;
    if (!bDisabled && !bShadow)
    {
        BOOL bBlended = FALSE;
        if (m_nBitsPerPixel == 32 && s_pfnAlphaBlend != NULL)
        {
            BLENDFUNCTION bf = {AC_SRC_OVER, 0, (BYTE)(bGrayTrueColor ? 127 : alphaSrc), AC_SRC_ALPHA};
            // If AlphaBlend fails, the image falls back to a plain copy.
            bBlended = s_pfnAlphaBlend(hDC, x, y, m_sizeImage.cx, m_sizeImage.cy, s_hDCGlyphs, xSrc, 0,
                                       m_sizeImage.cx, m_sizeImage.cy, bf);
        }
        if (!bBlended)
        {
            ::BitBlt(hDC, x, y, m_sizeImage.cx, m_sizeImage.cy, s_hDCGlyphs, xSrc, 0, SRCCOPY);
            if (bGrayTrueColor)
            {
                // The image is greyed where it lies: on the private surface at its origin, on the
                // target at the position it was drawn.
                CDC* pGrayDC = CDC::FromHandle(hDC);
                CORXDrawHelper dh(pGrayDC);
                int nMargin = bPrivate ? 2 : 0;
                dh.GrayRect(CRect(x, y, x + m_sizeImage.cx + nMargin, y + m_sizeImage.cy + nMargin), -1,
                            clrTransparent);
            }
        }
    }
    // The mask pass paints the brush where the mask is 0, that is, on image pixels. Disabled
    // images first get a highlight copy one pixel down and right, then the shadow copy. With no
    // image look registered, disabled images are embossed.
    if (bDisabled || bShadow || (bHilite && (bIndeterminate || bShadow)))
    {
        CreateMask(iImage, TRUE, FALSE);
        COLORREF clrOldText = ::SetTextColor(hDC, bHilite ? m_clrImageShadow : RGB(0, 0, 0));
        COLORREF clrOldBk = ::SetBkColor(hDC, RGB(255, 255, 255));
        CORXImageLook* pLook = bDisabled ? CORXServices::Find<CORXImageLook>() : NULL;
        if (bDisabled && (pLook == NULL || pLook->IsEmbossDisabledImage()))
        {
            HGDIOBJ hOld = ::SelectObject(hDC, globalData.hbrBtnHilite);
            ::BitBlt(hDC, x + 1, y + 1, m_sizeImage.cx + 2, m_sizeImage.cy + 2, s_hDCMono, 0, 0, ROP_PSDPxax);
            ::SelectObject(hDC, hOld);
        }
        HGDIOBJ hOld = ::SelectObject(hDC, globalData.hbrBtnShadow);
        ::BitBlt(hDC, x, y, m_sizeImage.cx + 2, m_sizeImage.cy + 2, s_hDCMono, 0, 0, ROP_PSDPxax);
        ::SelectObject(hDC, hOld);
        ::SetTextColor(hDC, clrOldText);
        ::SetBkColor(hDC, clrOldBk);
    }
    // This pass lightens the image through the mask. Indeterminate images keep highlight-coloured
    // pixels, and disabled ones also get the spread shadow mask.
    if (bHilite || (bIndeterminate && (bDisabled || bShadow)))
    {
        CreateMask(iImage, !bIndeterminate, bDisabled);
        COLORREF clrOldText = ::SetTextColor(hDC, RGB(0, 0, 0));
        COLORREF clrOldBk = ::SetBkColor(hDC, RGB(255, 255, 255));
        HGDIOBJ hOld = ::SelectObject(hDC, globalData.brLight.GetSafeHandle());
        ::BitBlt(hDC, x, y, m_sizeImage.cx, m_sizeImage.cy, s_hDCMono, 0, 0, ROP_DSPDxax);
        ::SelectObject(hDC, hOld);
        ::SetTextColor(hDC, clrOldText);
        ::SetBkColor(hDC, clrOldBk);
    }
    if (bPrivate)
    {
        // The button face is used as the key when there is no transparent colour, because that is
        // the colour the surface was filled with.
        TransparentBlt(pDCIn->GetSafeHdc(), xIn, yIn, m_sizeImage.cx, m_sizeImage.cy, hDC, 0, 0,
                       clrTransparent != (COLORREF)-1 ? clrTransparent : globalData.clrBtnFace,
                       m_bStretch ? m_sizeImageDest.cx : -1, m_bStretch ? m_sizeImageDest.cy : -1);
    }
    if (hbmOldGlyphs != NULL)
        ::SelectObject(s_hDCGlyphs, hbmOldGlyphs);
    return TRUE;
}

BOOL CORXToolbarImageList::CopyImageToClipboard(int iImage)
{
    BOOL bOK = FALSE;
    HDC hScreen = ::GetDC(NULL);
    HDC hdcMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hbmp = ::CreateCompatibleBitmap(hScreen, m_sizeImage.cx, m_sizeImage.cy);
    ::ReleaseDC(NULL, hScreen);
    if (hdcMem != NULL && hbmp != NULL)
    {
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbmp);
        CRect rect(0, 0, m_sizeImage.cx, m_sizeImage.cy);
        ::FillRect(hdcMem, &rect, (HBRUSH)globalData.brBtnFace.GetSafeHandle());
        CORXDrawState ds;
        // Drawn at the list's own image size onto a button-face background.
        if (PrepareDrawImage(ds))
        {
            CDC* pDC = CDC::FromHandle(hdcMem);
            bOK = Draw(pDC, 0, 0, iImage);
            EndDrawImage(ds);
        }
        ::SelectObject(hdcMem, hOld);
        CWnd* pMain = AfxGetMainWnd();
        if (bOK && ::OpenClipboard(pMain != NULL ? pMain->GetSafeHwnd() : NULL))
        {
            // Once SetClipboardData succeeds the clipboard owns the bitmap, so it must not be
            // deleted here.
            bOK = ::EmptyClipboard() && ::SetClipboardData(CF_BITMAP, hbmp) != NULL;
            if (bOK)
                hbmp = NULL; // the clipboard owns it now
            ::CloseClipboard();
        }
        else
            bOK = FALSE;
    }
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
    if (hdcMem != NULL)
        ::DeleteDC(hdcMem);
    // Every failure, including a failed preparation or draw, ends in a message box to the user.
    if (!bOK)
        AfxMessageBox(_T("Can't copy bitmap image into the clipboard!"));
    return bOK;
}

/////////////////////////////////////////////////////////////////////////////
// CORXMenuImages

BOOL CORXMenuImages::s_bCreated = FALSE;

// Made on first use: the list needs the drawing data, which another file's static holds.
CORXToolbarImageList& CORXMenuImages::Images()
{
    // Built on first call; the flag tells CleanUp that the list exists.
    static CORXToolbarImageList s_images;
    s_bCreated = TRUE;
    return s_images;
}

namespace
{
void DropSmallImages()
{
    CORXMenuImages::CleanUp();
}
struct CSmallImagesHooks
{
    CSmallImagesHooks()
    {
        // A system colour change drops the menu images, and the next Initialize loads them again
        // in the current colours. The same function is registered for the framework's clean-up.
        CORXGlobalData::s_pfnColorsChanged = DropSmallImages;
        ORXRegisterCleanUp(ORXCLEANUP_SMALLIMAGES, DropSmallImages);
    }
} s_smallImagesHooks;
} // namespace

// Loads lazily and only once while a well exists: 9-by-9 images, that colour as the key, and a 3D
// colour mapping.
BOOL CORXMenuImages::Initialize()
{
    CORXToolbarImageList& images = Images();
    if (images.GetImageWell() != NULL)
        return TRUE;
    images.SetImageSize(CSize(9, 9));
    if (!images.Load(16129))
        return FALSE;
    images.SetTransparentColor(RGB(255, 0, 255));
    images.MapTo3dColors(TRUE);
    return images.GetImageWell() != NULL;
}

// The id is the image's index in the list. Each call prepares and ends its own draw, so the shared
// DCs are free again afterwards.
void CORXMenuImages::Draw(CDC* pDC, IMAGES_IDS id, const CPoint& ptImage, const CSize& sizeImage)
{
    if (!Initialize())
        return;
    CORXToolbarImageList& images = Images();
    CORXDrawState ds;
    if (!images.PrepareDrawImage(ds, sizeImage))
        return;
    images.Draw(pDC, ptImage.x, ptImage.y, id);
    images.EndDrawImage(ds);
}

// Initializes first, so the size is the one set by Initialize.
CSize CORXMenuImages::Size()
{
    Initialize();
    return Images().GetImageSize();
}

// Clears the well, so the next Initialize reloads it.
void CORXMenuImages::CleanUp()
{
    // Nothing to drop before the list exists (a colour refresh while statics are being built).
    if (!s_bCreated)
        return;
    CORXToolbarImageList& images = Images();
    if (images.GetImageWell() != NULL)
        images.Clear();
}
