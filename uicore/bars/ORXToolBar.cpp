// CORXToolBar: creation, loading from tool-bar resources, the button list and the command-UI update.
#include "ORXToolBar.h"

#include "ORXCleanUp.h"
#include "ORXExtrasHooks.h"
#include "ORXGlobalData.h"
#include "ORXVisualManager.h"

#include <algorithm>

#include <afxpriv.h>

// Creates tool bars in a window class of their own, reads tool-bar resources into a list of button
// objects, and keeps that list, the image lists and the accelerator map in step. Sizes and image
// lists are class-wide statics for unlocked bars, while a locked bar keeps its own locked copies.
// gAllToolbars links every bar from OnCreate until OnDestroy or the destructor, so that size, font
// and customise-mode changes reach all of them. LoadToolBar or LoadToolBarEx sets the sizes, loads
// the bitmaps through LoadBitmapEx and then rebuilds the buttons with SetButtons, where
// InsertButton keeps the chevron last and rebuilds the accelerator map. OnUpdateCmdUI and
// UpdateButton run the command-UI pass through CORXToolCmdUI, whose Enable, SetCheck, SetRadio and
// SetText act on the button at the index being updated.
IMPLEMENT_SERIAL(CORXToolBar, CControlBar, VERSIONABLE_SCHEMA | 1)

UINT ORX_WM_TOOLBAR_POPUPMENU = ::RegisterWindowMessageA("ORXTOOLBAR_POPUPMENU");
// Each of these ids comes from RegisterWindowMessageA during static initialisation, so it is known
// only at run time and is the same for every window that registers the same name; SetButtons sends
// ORX_WM_TOOLBAR_RESETTOOLBAR to the dock site or frame.
UINT ORX_WM_TOOLBAR_CUSTOMIZE = ::RegisterWindowMessageA("ORXTOOLBAR_CUSTOMIZE");
UINT ORX_WM_TOOLBAR_CREATE = ::RegisterWindowMessageA("ORXTOOLBAR_CREATE");
UINT ORX_WM_TOOLBAR_DELETE = ::RegisterWindowMessageA("ORXTOOLBAR_DELETE");
UINT ORX_WM_TOOLBAR_CUSTOMIZEHELP = ::RegisterWindowMessageA("ORXTOOLBAR_CUSTOMIZEHELP");
UINT ORX_WM_TOOLBAR_RESETTOOLBAR = ::RegisterWindowMessageA("ORXTOOLBAR_RESETTOOLBAR");
UINT ORX_WM_TOOLBAR_RESETMENU = ::RegisterWindowMessageA("ORXTOOLBAR_RESETMENU");
UINT ORX_WM_TOOLBAR_SHOWREGULARMENU = ::RegisterWindowMessageA("ORXTOOLBAR_SHOWREGULARMENU");
UINT ORX_WM_TOOLBAR_RESETCONTEXTMENU = ::RegisterWindowMessageA("ORXTOOLBAR_RESETCONTEXTMENU");
// The stored name keeps its historical spelling: other programs register the same message.
UINT ORX_WM_TOOLBAR_RESETKEYBOARD = ::RegisterWindowMessageA("ORXTOOLBAR_RESETKEYBAORD");

// Class-wide sizes of unlocked bars: the plain button and image sizes, and the current ones, which
// SetSizes and SetLargeIcons double while large icons are on (23 x 22 becomes 46 x 44).
CSize CORXToolBar::m_sizeButton(23, 22);
CSize CORXToolBar::m_sizeImage(16, 15);
CSize CORXToolBar::m_sizeCurButton(23, 22);
CSize CORXToolBar::m_sizeCurImage(16, 15);
// A menu size whose cx is -1 counts as unset: GetMenuImageSize and GetMenuButtonSize then fall
// back to the plain tool-bar sizes, and GetRowHeight and GetColumnWidth do the same in menu mode.
CSize CORXToolBar::m_sizeMenuImage(-1, -1);
CSize CORXToolBar::m_sizeMenuButton(-1, -1);
// Command id to image index in the shared image list, filled while unlocked bars load resources
// and read by SetButtons when it does not remap images.
CMap<UINT, UINT, int, int> CORXToolBar::m_DefaultImages;
CList<UINT, UINT> CORXToolBar::m_lstUnpermittedCommands;
// These references name the CORXBarSettings statics themselves, so a change through either name is
// seen through the other.
CList<UINT, UINT>& CORXToolBar::m_lstBasicCommands = CORXBarSettings::s_lstBasicCommands;
BOOL CORXToolBar::m_bLargeIcons = FALSE;
BOOL& CORXToolBar::m_bCustomizeMode = CORXBarSettings::s_bCustomizeMode;
// The destructor and OnDestroy clear these two pointers when they name the bar going away.
CORXToolBar* CORXToolBar::m_pSelToolbar = NULL;
CORXToolbarImageList* CORXToolBar::m_pUserImages = NULL;
COLORREF& CORXToolBar::m_clrText = CORXBarSettings::s_clrText;
COLORREF& CORXToolBar::m_clrTextHot = CORXBarSettings::s_clrTextHot;
HCURSOR CORXToolBar::m_hcurStretch = NULL;
HCURSOR CORXToolBar::m_hcurStretchVert = NULL;
HHOOK CORXToolBar::m_hookMouseHelp = NULL;
CORXToolBar* CORXToolBar::m_pLastHookedToolbar = NULL;
BOOL CORXToolBar::m_bAltCustomizeMode = FALSE;
BOOL CORXToolBar::m_bShowTooltips = TRUE;
BOOL CORXToolBar::m_bShowShortcutKeys = TRUE;
BOOL CORXToolBar::m_bAltCustomization = FALSE;
BOOL CORXToolBar::m_bLockTextEdit = FALSE;

namespace
{
// Registered under ORXCLEANUP_TOOLBARS; it empties the shared image lists and the default-image
// map through CORXToolBar::CleanUp.
void CleanUpToolBars()
{
    CORXToolBar::CleanUp();
}

// Installed as CORXGlobalData's fonts-changed callback: each listed bar that still has a window
// lets its buttons react to the new fonts and is then laid out again; bars without a window are
// skipped.
void FontsChanged()
{
    for (POSITION pos = gAllToolbars.GetHeadPosition(); pos != NULL;)
    {
        CORXToolBar* pBar = (CORXToolBar*)gAllToolbars.GetNext(pos);
        if (pBar->GetSafeHwnd() != NULL)
        {
            pBar->OnGlobalFontsChanged();
            pBar->AdjustLayout();
        }
    }
}

// One static object whose constructor runs during static initialisation, so both hooks are in
// place before any tool bar is created.
struct CToolBarHooks
{
    CToolBarHooks()
    {
        CORXGlobalData::s_pfnFontsChanged = FontsChanged;
        ORXRegisterCleanUp(ORXCLEANUP_TOOLBARS, CleanUpToolBars);
    }
} s_toolBarHooks;

// The tool-bar resource: four words (version, image width, image height, count), then the ids.
struct ORXTOOLBARDATA
{
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    // The header is four WORDs, 8 bytes; LoadToolBarEx reads wItemCount ids of one WORD each
    // directly after it.
    WORD wItemCount;
};
} // namespace

// The class-wide lists, made on first use: they need the drawing data of another file's static.
#define ORX_SHARED_LIST(name)                                                                                \
    CORXToolbarImageList& CORXToolBar::name()                                                                \
    {                                                                                                        \
        static CORXToolbarImageList s_list;                                                                  \
        return s_list;                                                                                       \
    }
// GetImages holds the small normal images, and the other accessors the cold, menu, disabled and
// large variants used by unlocked bars; locked bars use their own m_...Locked lists instead.
ORX_SHARED_LIST(GetImages)
ORX_SHARED_LIST(GetColdImages)
ORX_SHARED_LIST(GetMenuImages)
ORX_SHARED_LIST(GetDisabledImages)
ORX_SHARED_LIST(GetDisabledMenuImages)
ORX_SHARED_LIST(GetLargeImages)
ORX_SHARED_LIST(GetLargeColdImages)
ORX_SHARED_LIST(GetLargeDisabledImages)
#undef ORX_SHARED_LIST

CORXToolBar::CORXToolBar()
    : m_bLocked(FALSE), m_bLargeIconsAreEnbaled(TRUE), m_pNcPainter(NULL), m_bNoListed(FALSE),
      m_bPermament(FALSE), m_bTextLabels(FALSE), m_bFixedRowHeight(FALSE), m_nFixedRowHeight(0),
      m_sizeButtonLocked(23, 22), m_sizeImageLocked(16, 15), m_sizeCurButtonLocked(23, 22),
      m_sizeCurImageLocked(16, 15), m_iButtonCapture(-1), m_iHighlighted(-1), m_iSelected(-1), m_iHot(-1),
      m_Buttons(10), m_OrigButtons(10), m_bIsModified(FALSE), m_iDragIndex(-1), m_rectDrag(0, 0, 0, 0),
      m_pDragButton(NULL), m_ptStartDrag(-1, -1), m_bIsDragCopy(FALSE), m_bStretchButton(FALSE),
      m_rectTrack(0, 0, 0, 0), m_iImagesOffset(0), m_uiOriginalResID(0), m_bTracked(FALSE),
      m_ptLastMouse(-1, -1), m_bMenuMode(FALSE), m_pWndLastCapture(NULL), m_hwndLastFocus(NULL),
      m_bUpdateChildControls(TRUE), m_bFrameTarget(TRUE), m_AcellKeys(10), m_bDrawBorders(TRUE),
      m_bGrayDisabledButtons(TRUE), m_bNoTextUpdate(FALSE), m_pCustomizeBtn(NULL), m_pDropTarget(NULL)
{
    // The bar owns its non-client painter and deletes it in the destructor. The accelerator map
    // gets 17 hash buckets before any key is added, as CMap needs its table size set before the
    // first entry.
    m_pNcPainter = new CORXBarNcPainter(this);
    m_AcellKeys.InitHashTable(17);
}

CORXToolBar::~CORXToolBar()
{
    // A bar deleted with its window still up never sees its own WM_DESTROY (by then it is only a
    // CWnd), so it leaves the shared lists here too.
    POSITION pos = gAllToolbars.Find(this);
    if (pos != NULL)
        gAllToolbars.RemoveAt(pos);
    if (m_pSelToolbar == this)
        m_pSelToolbar = NULL;
    if (m_pLastHookedToolbar == this)
        m_pLastHookedToolbar = NULL;
    // The original buttons from the last SetButtons belong to the bar; the current buttons,
    // chevron included, are freed by RemoveAllButtons.
    while (!m_OrigButtons.IsEmpty())
        delete m_OrigButtons.RemoveHead();
    RemoveAllButtons();
    delete m_pNcPainter;
    DeleteDropTarget();
}

// Empties every shared image list and the default-image map; the locked lists of individual bars
// are left as they are.
void CORXToolBar::CleanUp()
{
    GetImages().Clear();
    GetColdImages().Clear();
    GetMenuImages().Clear();
    GetDisabledImages().Clear();
    GetDisabledMenuImages().Clear();
    GetLargeImages().Clear();
    GetLargeColdImages().Clear();
    GetLargeDisabledImages().Clear();
    m_DefaultImages.RemoveAll();
}

/////////////////////////////////////////////////////////////////////////////
// Creation

BOOL CORXToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Same as CreateEx with a flat control style and a requested border of one pixel on each side.
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CORXToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    // Left and top borders are at least 1 pixel whatever is passed, while right and bottom are
    // taken as given: CRect(0, 0, 0, 0) gives borders of 1, 1, 0 and 0.
    m_cxLeftBorder = std::max(1, (int)rcBorders.left);
    m_cyTopBorder = std::max(1, (int)rcBorders.top);
    m_cxRightBorder = rcBorders.right;
    m_cyBottomBorder = rcBorders.bottom;
    // The bar style always gains the gripper and keeps only control-bar style bits; a bar with the
    // frame's main tool-bar id also gets CBRS_HIDE_INPLACE.
    m_dwStyle = (dwStyle | CBRS_GRIPPER) & CBRS_ALL;
    if (nID == AFX_IDW_TOOLBAR)
        m_dwStyle |= CBRS_HIDE_INPLACE;
    // The control style (flat, transparent) reaches the window; the bar-style bits do not.
    DWORD dwWndStyle = (dwStyle & ~0x40FFB1u) | dwCtrlStyle | 0x4E;

    // The common-control bar classes are initialised before the window is created.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    HINSTANCE hInst = AfxGetInstanceHandle();
    HCURSOR hCursor = ::LoadCursor(NULL, IDC_ARROW);
    CString strClass;
    // The name encodes instance, class style, cursor and background, so every bar with the same
    // four values shares one registered class.
    strClass.Format(_T("ORXToolBar:%x:%x:%x:%x"), (UINT)(UINT_PTR)hInst, CS_DBLCLKS, (UINT)(UINT_PTR)hCursor,
                    COLOR_BTNFACE + 1);
    WNDCLASSA wc;
    // Registration happens only when no class of that name exists yet; a failed registration
    // throws a resource exception instead of returning FALSE.
    if (!::GetClassInfoA(hInst, strClass, &wc))
    {
        memset(&wc, 0, sizeof(wc));
        wc.style = CS_DBLCLKS;
        // Messages still reach the bar's own handlers, because CWnd::Create attaches the new
        // window to this object.
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = hInst;
        wc.hCursor = hCursor;
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszClassName = strClass;
        if (!AfxRegisterClass(&wc))
            AfxThrowResourceException();
    }
    // The window starts with an empty rectangle; its size comes from later layouts.
    CRect rect(0, 0, 0, 0);
    if (!CWnd::Create(strClass, NULL, dwWndStyle, rect, pParentWnd, nID))
        return FALSE;
    return m_hWnd != NULL;
}

int CORXToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The stretch cursors are class-wide and loaded once from the resource handle by the first bar
    // created; later bars reuse them.
    if (m_hcurStretch == NULL)
        m_hcurStretch = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(30980));
    if (m_hcurStretchVert == NULL)
        m_hcurStretchVert = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(30981));
    // Deleting first lets the pen be recreated if the object already holds one; the drag pen takes
    // the button text colour current at creation.
    m_penDrag.DeleteObject();
    m_penDrag.CreatePen(PS_SOLID, 1, globalData.clrBtnText);
    RegisterDropTarget();
    // Joining gAllToolbars last means a bar whose base creation failed is never listed.
    gAllToolbars.AddTail(this);
    return 0;
}

void CORXToolBar::OnDestroy()
{
    m_penDrag.DeleteObject();
    RevokeDropTarget();
    // The mouse-tracking timer exists only while m_bTracked is set.
    if (m_bTracked)
        KillTimer(ORX_TRACKMOUSE_TIMER);
    CControlBar::OnDestroy();
    // The shared pointers and the list entry are cleared after the base class's OnDestroy has run.
    if (m_pSelToolbar == this)
        m_pSelToolbar = NULL;
    if (m_pLastHookedToolbar == this)
        m_pLastHookedToolbar = NULL;
    POSITION pos = gAllToolbars.Find(this);
    if (pos != NULL)
        gAllToolbars.RemoveAt(pos);
}

/////////////////////////////////////////////////////////////////////////////
// Sizes

void CORXToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    // Changes the sizes of every unlocked bar: the current sizes double while large icons are on
    // (16 x 15 images become 32 x 30), and the large lists always get the doubled image size. No
    // bar is laid out again here.
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    m_sizeCurButton = m_bLargeIcons ? CSize(sizeButton.cx * 2, sizeButton.cy * 2) : CSize(sizeButton);
    m_sizeCurImage = m_bLargeIcons ? CSize(sizeImage.cx * 2, sizeImage.cy * 2) : CSize(sizeImage);
    GetImages().SetImageSize(sizeImage);
    GetColdImages().SetImageSize(sizeImage);
    GetDisabledImages().SetImageSize(sizeImage);
    CSize sizeLarge(sizeImage.cx * 2, sizeImage.cy * 2);
    GetLargeImages().SetImageSize(sizeLarge);
    GetLargeColdImages().SetImageSize(sizeLarge);
    GetLargeDisabledImages().SetImageSize(sizeLarge);
    if (m_pUserImages != NULL)
        m_pUserImages->SetImageSize(sizeImage);
}

// The same arithmetic as SetSizes, applied only to this bar's locked sizes and locked lists; other
// bars and the class-wide sizes keep theirs.
void CORXToolBar::SetLockedSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButtonLocked = sizeButton;
    m_sizeImageLocked = sizeImage;
    m_sizeCurButtonLocked = m_bLargeIcons ? CSize(sizeButton.cx * 2, sizeButton.cy * 2) : CSize(sizeButton);
    m_sizeCurImageLocked = m_bLargeIcons ? CSize(sizeImage.cx * 2, sizeImage.cy * 2) : CSize(sizeImage);
    m_ImagesLocked.SetImageSize(sizeImage);
    m_ColdImagesLocked.SetImageSize(sizeImage);
    m_DisabledImagesLocked.SetImageSize(sizeImage);
    CSize sizeLarge(sizeImage.cx * 2, sizeImage.cy * 2);
    m_LargeImagesLocked.SetImageSize(sizeLarge);
    m_LargeColdImagesLocked.SetImageSize(sizeLarge);
    m_LargeDisabledImagesLocked.SetImageSize(sizeLarge);
}

// Sets the class-wide flag and recomputes the unlocked current sizes from the plain ones, then
// each locked bar in gAllToolbars recomputes its own from its locked sizes; every bar with a
// window is laid out again.
void CORXToolBar::SetLargeIcons(BOOL bLargeIcons)
{
    m_bLargeIcons = bLargeIcons;
    m_sizeCurButton = bLargeIcons ? CSize(m_sizeButton.cx * 2, m_sizeButton.cy * 2) : m_sizeButton;
    m_sizeCurImage = bLargeIcons ? CSize(m_sizeImage.cx * 2, m_sizeImage.cy * 2) : m_sizeImage;
    for (POSITION pos = gAllToolbars.GetHeadPosition(); pos != NULL;)
    {
        CORXToolBar* pBar = (CORXToolBar*)gAllToolbars.GetNext(pos);
        if (pBar->m_bLocked)
        {
            pBar->m_sizeCurButtonLocked =
                bLargeIcons ? CSize(pBar->m_sizeButtonLocked.cx * 2, pBar->m_sizeButtonLocked.cy * 2)
                            : pBar->m_sizeButtonLocked;
            pBar->m_sizeCurImageLocked =
                bLargeIcons ? CSize(pBar->m_sizeImageLocked.cx * 2, pBar->m_sizeImageLocked.cy * 2)
                            : pBar->m_sizeImageLocked;
        }
        if (pBar->GetSafeHwnd() != NULL)
            pBar->AdjustLayout();
    }
}

// Locked bars read their locked sizes and others the class-wide ones; a bar with large icons
// turned off for itself gets the plain size even while large icons are on.
CSize CORXToolBar::GetButtonSize() const
{
    if (m_bLocked)
        return m_bLargeIconsAreEnbaled ? m_sizeCurButtonLocked : m_sizeButtonLocked;
    return m_bLargeIconsAreEnbaled ? m_sizeCurButton : m_sizeButton;
}

CSize CORXToolBar::GetImageSize() const
{
    if (m_bLocked)
        return m_bLargeIconsAreEnbaled ? m_sizeCurImageLocked : m_sizeImageLocked;
    return m_bLargeIconsAreEnbaled ? m_sizeCurImage : m_sizeImage;
}

CSize CORXToolBar::GetMenuImageSize()
{
    // A menu size with cx of 0 or less falls back to the plain tool-bar size, never the doubled
    // one.
    return m_sizeMenuImage.cx > 0 ? m_sizeMenuImage : m_sizeImage;
}

CSize CORXToolBar::GetMenuButtonSize()
{
    return m_sizeMenuButton.cx > 0 ? m_sizeMenuButton : m_sizeButton;
}

// A fixed row height wins outright. Otherwise menu mode uses the menu button height and tool mode
// the button height plus the visual manager's extra border where available, never below the text
// height for the bar's orientation: a 22-pixel button with a 2-pixel extra border and 16-pixel
// text gives 24.
int CORXToolBar::GetRowHeight() const
{
    if (m_bFixedRowHeight)
        return m_nFixedRowHeight;
    int nHeight;
    if (m_bMenuMode)
        nHeight = m_sizeMenuButton.cy > 0 ? m_sizeMenuButton.cy : m_sizeButton.cy;
    else
    {
        nHeight = GetButtonSize().cy;
        if (IsButtonExtraSizeAvailable())
            nHeight += CORXVisualManager::GetInstance()->GetButtonExtraBorder().cy;
    }
    int nTextHeight = globalData.GetTextHeight((m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    return std::max(nHeight, nTextHeight);
}

// Mirrors GetRowHeight for widths, with no fixed-width case and no text-size floor.
int CORXToolBar::GetColumnWidth() const
{
    if (m_bMenuMode)
        return m_sizeMenuButton.cx > 0 ? m_sizeMenuButton.cx : m_sizeButton.cx;
    int nWidth = GetButtonSize().cx;
    if (IsButtonExtraSizeAvailable())
        nWidth += CORXVisualManager::GetInstance()->GetButtonExtraBorder().cx;
    return nWidth;
}

int CORXToolBar::GetDefaultImage(UINT uiID)
{
    // -1 when no default image was recorded for the id.
    int iImage = -1;
    if (!m_DefaultImages.Lookup(uiID, iImage))
        return -1;
    return iImage;
}

/////////////////////////////////////////////////////////////////////////////
// Loading

BOOL CORXToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                             UINT uiDisabledResID, UINT uiMenuDisabledResID)
{
    // Roles not set here, such as the large images, keep whatever the struct's constructor gives
    // them.
    CORXToolBarImageIds params;
    params.m_uiIds[CORXToolBarImageIds::Images] = uiResID;
    params.m_uiIds[CORXToolBarImageIds::Cold] = uiColdResID;
    params.m_uiIds[CORXToolBarImageIds::Menu] = uiMenuResID;
    params.m_uiIds[CORXToolBarImageIds::Disabled] = uiDisabledResID;
    params.m_uiIds[CORXToolBarImageIds::DisabledMenu] = uiMenuDisabledResID;
    return LoadBitmapEx(params, bLocked);
}

BOOL CORXToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                              UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID)
{
    CORXToolBarImageIds params;
    // The hot images id fills the Images role; when it is 0, LoadToolBarEx puts the tool-bar
    // resource id there, so the bitmap with the resource's own id is loaded.
    params.m_uiIds[CORXToolBarImageIds::Images] = uiHotResID;
    params.m_uiIds[CORXToolBarImageIds::Cold] = uiColdResID;
    params.m_uiIds[CORXToolBarImageIds::Menu] = uiMenuResID;
    params.m_uiIds[CORXToolBarImageIds::Disabled] = uiDisabledResID;
    params.m_uiIds[CORXToolBarImageIds::DisabledMenu] = uiMenuDisabledResID;
    return LoadToolBarEx(uiResID, params, bLocked);
}

BOOL CORXToolBar::LoadBitmapEx(CORXToolBarImageIds& params, BOOL bLocked)
{
    // The locked flag is recorded first, so the buttons built afterwards follow it.
    m_bLocked = bLocked;
    const UINT* ids = params.m_uiIds;
    HINSTANCE hinst = AfxGetResourceHandle();
    // For an unlocked bar the main images are required and go to the shared list; the offset
    // returned for this resource becomes the first image index of the bar's buttons, so images of
    // several resources in one list do not share indexes.
    if (!m_bLocked)
    {
        if (!GetImages().Load(ids[CORXToolBarImageIds::Images], hinst, TRUE))
            return FALSE;
        m_iImagesOffset = GetImages().GetResourceOffset(ids[CORXToolBarImageIds::Images]);
        struct
        {
            int nRole;
            CORXToolbarImageList& list;
        } loads[] = {
            {CORXToolBarImageIds::Cold, GetColdImages()},
            {CORXToolBarImageIds::Menu, GetMenuImages()},
            {CORXToolBarImageIds::Disabled, GetDisabledImages()},
            {CORXToolBarImageIds::DisabledMenu, GetDisabledMenuImages()},
            {CORXToolBarImageIds::Large, GetLargeImages()},
            {CORXToolBarImageIds::LargeCold, GetLargeColdImages()},
            {CORXToolBarImageIds::LargeDisabled, GetLargeDisabledImages()},
        };
        // Other roles load only when their id is non-zero; the first failure returns FALSE, and
        // lists loaded before it keep their images.
        for (auto& load : loads)
            if (ids[load.nRole] != 0 && !load.list.Load(ids[load.nRole], hinst, TRUE))
                return FALSE;
        return TRUE;
    }
    // A locked bar loads every role with a non-zero id into its own lists, the main images
    // included, and its image indexes start at 0.
    struct
    {
        int nRole;
        CORXToolbarImageList& list;
    } loads[] = {
        {CORXToolBarImageIds::Images, m_ImagesLocked},
        {CORXToolBarImageIds::Cold, m_ColdImagesLocked},
        {CORXToolBarImageIds::Disabled, m_DisabledImagesLocked},
        {CORXToolBarImageIds::Large, m_LargeImagesLocked},
        {CORXToolBarImageIds::LargeCold, m_LargeColdImagesLocked},
        {CORXToolBarImageIds::LargeDisabled, m_LargeDisabledImagesLocked},
        {CORXToolBarImageIds::Menu, m_MenuImagesLocked},
        {CORXToolBarImageIds::DisabledMenu, m_DisabledMenuImagesLocked},
    };
    for (auto& load : loads)
        if (ids[load.nRole] != 0 && !load.list.Load(ids[load.nRole], hinst, TRUE))
            return FALSE;
    m_iImagesOffset = 0;
    return TRUE;
}

BOOL CORXToolBar::LoadToolBarEx(UINT uiToolbarResID, CORXToolBarImageIds& params, BOOL bLocked)
{
    // The resource is searched for among the module resource handles; a missing or unloadable
    // resource returns FALSE before any size or button changes.
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiToolbarResID), MAKEINTRESOURCE(241));
    HRSRC hRsrc = ::FindResource(hInst, MAKEINTRESOURCE(uiToolbarResID), MAKEINTRESOURCE(241));
    if (hRsrc == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    if (hGlobal == NULL)
        return FALSE;
    const ORXTOOLBARDATA* pData = (const ORXTOOLBARDATA*)::LockResource(hGlobal);
    DWORD dwSize = ::SizeofResource(hInst, hRsrc);
    // The header and every id it counts must lie inside the resource.
    if (pData == NULL || dwSize < sizeof(ORXTOOLBARDATA) ||
        dwSize < sizeof(ORXTOOLBARDATA) + (DWORD)pData->wItemCount * sizeof(WORD))
        return FALSE;
    // An image without width or height would become the size of every bar's images and buttons.
    if (pData->wWidth == 0 || pData->wHeight == 0)
        return FALSE;
    // The ids follow the header directly, one WORD each.
    const WORD* pItems = (const WORD*)(pData + 1);
    int nCount = pData->wItemCount;

    CSize sizeImage(pData->wWidth, pData->wHeight);
    // A button is the image plus 6 pixels each way: a 16 x 15 image gives a 22 x 21 button.
    CSize sizeButton(pData->wWidth + 6, pData->wHeight + 6);
    // Sizes are set before any bitmap loads; for an unlocked bar this resizes every unlocked bar.
    if (bLocked)
        SetLockedSizes(sizeButton, sizeImage);
    else
        SetSizes(sizeButton, sizeImage);

    // This writes into the caller's params.
    if (params.m_uiIds[CORXToolBarImageIds::Images] == 0)
        params.m_uiIds[CORXToolBarImageIds::Images] = uiToolbarResID;
    // A bar loads the bitmap of the resource it is given, the first time and when it is given
    // another resource: the images must belong to the ids.
    if (m_uiOriginalResID != uiToolbarResID)
    {
        if (!LoadBitmapEx(params, bLocked))
            return FALSE;
    }

    // Each non-zero id of an unlocked bar gets the next image index from the offset, and
    // separators (id 0) take none: ids 100, 0, 101 with offset 5 map 100 to 5 and 101 to 6.
    CArray<UINT, UINT> ids;
    ids.SetSize(nCount);
    int iImage = m_iImagesOffset;
    for (int i = 0; i < nCount; i++)
    {
        ids[i] = pItems[i];
        if (!m_bLocked && pItems[i] != 0)
            m_DefaultImages.SetAt(pItems[i], iImage++);
    }
    // The resource id is recorded before SetButtons so that the reset message it sends carries it;
    // a failure puts it back to 0 so that the next load reloads the bitmap.
    m_uiOriginalResID = uiToolbarResID;
    BOOL bResult = SetButtons(ids.GetData(), nCount, TRUE);
    if (!bResult)
        m_uiOriginalResID = 0;
    return bResult;
}

BOOL CORXToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages)
{
    // The chevron is cloned before the list is emptied and appended after the new buttons, so a
    // reload keeps it and keeps it last.
    CORXToolbarButton* pCustomizeCopy = m_pCustomizeBtn != NULL ? m_pCustomizeBtn->Clone() : NULL;
    RemoveAllButtons();
    // The original list is rebuilt from the ids on each call, one entry per id with separators
    // marked, whether or not a real button is made for the id.
    while (!m_OrigButtons.IsEmpty())
        delete m_OrigButtons.RemoveHead();

    if (lpIDArray != NULL)
    {
        int iImage = m_iImagesOffset;
        for (int i = 0; i < nIDCount; i++)
        {
            CORXToolbarButton* pOrig = new CORXToolbarButton;
            pOrig->m_nID = lpIDArray[i];
            if (lpIDArray[i] == 0)
                pOrig->m_nStyle = TBBS_SEPARATOR;
            m_OrigButtons.AddTail(pOrig);

            if (lpIDArray[i] == 0)
            {
                // InsertSeparator refuses a separator at the start of the bar, so leading
                // separators are dropped from the button list.
                InsertSeparator();
                continue;
            }
            // With remapping, each non-separator id takes the next image index even when
            // InsertButton refuses it, so the ids after it keep their places in the bitmap.
            if (bRemapImages)
            {
                CORXToolbarButton* pButton =
                    new CORXToolbarButton(lpIDArray[i], iImage, NULL, FALSE, m_bLocked);
                if (InsertButton(pButton) >= 0)
                {
                    if (!m_bLocked)
                        m_DefaultImages.SetAt(lpIDArray[i], iImage);
                }
                else
                    delete pButton;
                iImage++;
            }
            else
            {
                // Without remapping, an id becomes a button only if a default image was recorded
                // for it earlier; other ids stay in the original list but not in the bar.
                int iDefault = -1;
                if (m_DefaultImages.Lookup(lpIDArray[i], iDefault))
                {
                    CORXToolbarButton* pButton =
                        new CORXToolbarButton(lpIDArray[i], iDefault, NULL, FALSE, m_bLocked);
                    if (InsertButton(pButton) < 0)
                        delete pButton;
                }
            }
        }
    }
    else
    {
        for (int i = 0; i < nIDCount; i++)
            InsertSeparator();
    }

    if (pCustomizeCopy != NULL)
    {
        m_Buttons.AddTail(pCustomizeCopy);
        pCustomizeCopy->OnChangeParentWnd(this);
        m_pCustomizeBtn = pCustomizeCopy;
    }
    // With a window the bar resets and then tells its dock site, or else its parent frame, which
    // resource it now shows; before creation nothing is sent.
    if (GetSafeHwnd() != NULL)
    {
        OnReset();
        CWnd* pTarget = m_pDockSite != NULL ? (CWnd*)m_pDockSite : (CWnd*)GetParentFrame();
        if (pTarget != NULL)
            pTarget->SendMessage(ORX_WM_TOOLBAR_RESETTOOLBAR, (WPARAM)m_uiOriginalResID);
    }
    RebuildAccelerationKeys();
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// The button list

int CORXToolBar::InsertButton(CORXToolbarButton* pButton, INT_PTR iInsertAt)
{
    // Returns the index the button took, or -1 when it is null, its command is refused by
    // IsCommandPermitted, or the index lies outside 0 to the count; on -1 the caller still owns
    // the button.
    if (pButton == NULL || !IsCommandPermitted(pButton->m_nID))
        return -1;
    int nCount = GetCount();
    if (iInsertAt != -1 && (iInsertAt < 0 || iInsertAt > nCount))
        return -1;
    // Only the first chevron becomes the customize button; while one is set, a further chevron is
    // placed like an ordinary button.
    if (dynamic_cast<CORXChevron*>(pButton) != NULL && m_pCustomizeBtn == NULL)
    {
        // A chevron goes to the far end of the bar and stays there.
        m_Buttons.AddTail(pButton);
        m_pCustomizeBtn = pButton;
        pButton->OnChangeParentWnd(this);
        RebuildAccelerationKeys();
        return nCount;
    }
    if (iInsertAt == -1 || iInsertAt == nCount)
    {
        // Always before the chevron.
        if (m_pCustomizeBtn != NULL && nCount > 0)
        {
            m_Buttons.InsertBefore(m_Buttons.Find(m_pCustomizeBtn), pButton);
            // The new button takes the index the chevron had: with 5 buttons, the last being the
            // chevron, it lands at 4.
            iInsertAt = nCount - 1;
        }
        else
        {
            m_Buttons.AddTail(pButton);
            iInsertAt = nCount;
        }
    }
    else
        m_Buttons.InsertBefore(m_Buttons.FindIndex((int)iInsertAt), pButton);
    // An index below the count inserts before the button there, so the chevron, being last, stays
    // last; every path gives the button its parent and rebuilds the accelerator map.
    pButton->OnChangeParentWnd(this);
    RebuildAccelerationKeys();
    return (int)iInsertAt;
}

int CORXToolBar::InsertButtonCopy(const CORXToolbarButton& button, INT_PTR iInsertAt)
{
    // The clone is deleted when the insert is refused, so the caller's button never becomes the
    // bar's.
    CORXToolbarButton* pCopy = button.Clone();
    if (pCopy == NULL)
        return -1;
    int iIndex = InsertButton(pCopy, iInsertAt);
    if (iIndex < 0)
        delete pCopy;
    return iIndex;
}

int CORXToolBar::InsertSeparator(INT_PTR iInsertAt)
{
    // A separator is never first: it is refused on an empty bar and at index 0.
    if (GetCount() == 0 || iInsertAt == 0)
        return -1;
    CORXToolbarButton* pSeparator = new CORXToolbarButton;
    pSeparator->m_nStyle = TBBS_SEPARATOR;
    int iIndex = InsertButton(pSeparator, iInsertAt);
    if (iIndex < 0)
        delete pSeparator;
    return iIndex;
}

BOOL CORXToolBar::RemoveButton(int iIndex)
{
    // An index out of range returns FALSE, and the chevron can never be removed here.
    POSITION pos = m_Buttons.FindIndex(iIndex);
    if (pos == NULL)
        return FALSE;
    CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetAt(pos);
    if (pButton == m_pCustomizeBtn)
        return FALSE;
    m_Buttons.RemoveAt(pos);
    pButton->OnCancelMode();
    delete pButton;

    // Indexes after the removed one shift down and one naming it becomes -1: removing index 2
    // turns a selection at 2 into -1 and one at 5 into 4.
    auto Follow = [iIndex](int& nIndex) {
        if (nIndex == iIndex)
            nIndex = -1;
        else if (nIndex > iIndex)
            nIndex--;
    };
    Follow(m_iSelected);
    Follow(m_iButtonCapture);
    // The hot button moves as the highlight always does, so that an open menu follows it.
    int iHighlighted = m_iHighlighted;
    Follow(iHighlighted);
    if (iHighlighted != m_iHighlighted)
    {
        SetHighlightedButton(iHighlighted);
        // With no menu open and outside customise mode the highlight leaves the hot index alone;
        // it must still name the button it named.
        m_iHighlighted = iHighlighted;
    }

    // No separator at the end (before the chevron), except a first button.
    for (;;)
    {
        // The last index leaves out the chevron, and stopping at 0 keeps a lone first button even
        // when it is a separator; each trailing separator goes by a nested call, which runs this
        // clean-up again on the shorter list.
        int nLast = GetCount() - 1 - (m_pCustomizeBtn != NULL ? 1 : 0);
        if (nLast <= 0)
            break;
        CORXToolbarButton* pLast = GetButton(nLast);
        if (pLast == NULL || !(pLast->m_nStyle & TBBS_SEPARATOR))
            break;
        RemoveButton(nLast);
    }
    // Two separators that now meet become one.
    CORXToolbarButton* pBefore = GetButton(iIndex - 1);
    // iIndex now names the button that followed the removed one; when it and the one before are
    // both separators, the second is removed.
    CORXToolbarButton* pAt = GetButton(iIndex);
    if (pBefore != NULL && pAt != NULL && (pBefore->m_nStyle & TBBS_SEPARATOR) &&
        (pAt->m_nStyle & TBBS_SEPARATOR))
        RemoveButton(iIndex);
    RebuildAccelerationKeys();
    return TRUE;
}

void CORXToolBar::DetachAllButtons(CObList& lstButtons)
{
    // Every button, the chevron included, passes to the caller's list, and each index, the chevron
    // pointer and the accelerator map are cleared, so nothing in the bar still points at a moved
    // button.
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    m_iHot = -1;
    m_iSelected = -1;
    while (!m_Buttons.IsEmpty())
        lstButtons.AddTail(m_Buttons.RemoveHead());
    m_pCustomizeBtn = NULL;
    m_AcellKeys.RemoveAll();
}

void CORXToolBar::RemoveAllButtons()
{
    // Each button cancels any mode it is in before it is deleted.
    CObList lstButtons;
    DetachAllButtons(lstButtons);
    while (!lstButtons.IsEmpty())
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)lstButtons.RemoveHead();
        pButton->OnCancelMode();
        delete pButton;
    }
}

CORXToolbarButton* CORXToolBar::GetDroppedDownMenu(int* pIndex) const
{
    // The first menu button in list order that is dropped down; *pIndex, when given, receives its
    // index or -1.
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        if (IsMenuButton(pButton) && pButton->IsDroppedDown())
        {
            if (pIndex != NULL)
                *pIndex = i;
            return pButton;
        }
    }
    if (pIndex != NULL)
        *pIndex = -1;
    return NULL;
}

BOOL CORXToolBar::IsUserDefined() const
{
    CFrameWnd* pFrame = GetParentFrame();
    // A floating bar's parent frame is its mini frame; the frame that owns the range is above it.
    if (pFrame != NULL && (m_dwStyle & CBRS_FLOATING) && pFrame->GetParentFrame() != NULL)
        pFrame = pFrame->GetParentFrame();
    // The frame's hooks decide when the frame offers them; a frame without hooks yields FALSE.
    CORXFrameHooks* pHooks = ORXFrameOffer<CORXFrameHooks>(pFrame);
    return pHooks != NULL && pHooks->IsUserDefinedToolbar(this);
}

CORXToolbarButton* CORXToolBar::GetButton(int iIndex) const
{
    // The range check comes first so FindIndex is never asked for a position past the end.
    if (iIndex < 0 || iIndex >= GetCount())
        return NULL;
    POSITION pos = m_Buttons.FindIndex(iIndex);
    return pos != NULL ? (CORXToolbarButton*)m_Buttons.GetAt(pos) : NULL;
}

int CORXToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const
{
    // Returns the first match at or after iIndexFirst; separators have id 0, so asking for 0 can
    // find one.
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        if (i >= iIndexFirst && pButton->m_nID == nIDFind)
            return i;
    }
    return -1;
}

int CORXToolBar::ButtonToIndex(const CORXToolbarButton* pButton) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
        if (m_Buttons.GetNext(pos) == pButton)
            return i;
    return -1;
}

UINT CORXToolBar::GetItemID(int nIndex) const
{
    // An index outside the list gives 0, the same id a separator has.
    CORXToolbarButton* pButton = GetButton(nIndex);
    return pButton != NULL ? pButton->m_nID : 0;
}

UINT CORXToolBar::GetButtonStyle(int nIndex) const
{
    CORXToolbarButton* pButton = GetButton(nIndex);
    return pButton != NULL ? pButton->m_nStyle : 0;
}

CString CORXToolBar::GetButtonText(int nIndex) const
{
    CORXToolbarButton* pButton = GetButton(nIndex);
    return pButton != NULL ? pButton->m_strText : CString();
}

int CORXToolBar::GetCommandButtons(UINT uiCmd, CObList& listButtons)
{
    // Collects, across every bar with a window, each button whose command is uiCmd, bar by bar in
    // list order; the list is emptied first, and id 0 returns none rather than every separator.
    listButtons.RemoveAll();
    if (uiCmd == 0)
        return 0;
    for (POSITION posBar = gAllToolbars.GetHeadPosition(); posBar != NULL;)
    {
        CORXToolBar* pBar = (CORXToolBar*)gAllToolbars.GetNext(posBar);
        if (pBar->GetSafeHwnd() == NULL)
            continue;
        for (POSITION pos = pBar->m_Buttons.GetHeadPosition(); pos != NULL;)
        {
            CORXToolbarButton* pButton = (CORXToolbarButton*)pBar->m_Buttons.GetNext(pos);
            if (pButton->m_nID == uiCmd)
                listButtons.AddTail(pButton);
        }
    }
    return (int)listButtons.GetCount();
}

void CORXToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    CORXToolbarButton* pButton = GetButton(nIndex);
    // An unchanged style does nothing, so repeated command-UI passes do not repaint.
    if (pButton == NULL || pButton->m_nStyle == nStyle)
        return;
    // A disabled button is never left pressed.
    if (nStyle & TBBS_DISABLED)
        nStyle &= ~TBBS_PRESSED;
    BOOL bWasPressed = (pButton->m_nStyle & TBBS_PRESSED) != 0;
    pButton->SetStyle(nStyle);
    // A button that was pressed and stays pressed is not invalidated; any other change repaints
    // it.
    if (!(bWasPressed && (nStyle & TBBS_PRESSED)))
        InvalidateButton(nIndex);
}

CORXToolbarButton* CORXToolBar::InvalidateButton(int nIndex)
{
    CORXToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL || GetSafeHwnd() == NULL)
        return pButton;
    CRect rect;
    GetInvalidateItemRect(nIndex, &rect);
    // The item rectangle is widened by 10 pixels each way; the chevron also has the window frame
    // redrawn.
    rect.InflateRect(10, 10);
    InvalidateRect(rect);
    if (pButton == m_pCustomizeBtn)
        RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
    return pButton;
}

void CORXToolBar::RebuildAccelerationKeys()
{
    // Only buttons showing text count: the key is the upper-cased character after the first
    // ampersand, an ampersand at the very end is ignored, and with two buttons on one key SetAt
    // leaves the later one.
    m_AcellKeys.RemoveAll();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        if ((pButton->m_nStyle & TBBS_SEPARATOR) || !pButton->m_bText)
            continue;
        int iAmp = pButton->m_strText.Find(_T('&'));
        if (iAmp >= 0 && iAmp < pButton->m_strText.GetLength() - 1)
        {
            TCHAR ch = (TCHAR)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)pButton->m_strText[iAmp + 1]);
            m_AcellKeys.SetAt((UINT)(BYTE)ch, pButton);
        }
    }
}

void CORXToolBar::AddBasicCommand(UINT uiCmd)
{
    // An id already in the list is not added again.
    if (m_lstBasicCommands.Find(uiCmd) == NULL)
        m_lstBasicCommands.AddTail(uiCmd);
}

void CORXToolBar::SetNonPermittedCommands(CList<UINT, UINT>& lstCommands)
{
    // The class-wide list is replaced with a copy of the caller's.
    m_lstUnpermittedCommands.RemoveAll();
    m_lstUnpermittedCommands.AddTail(&lstCommands);
}

void CORXToolBar::EnableTextLabels(BOOL bEnable)
{
    // Bars in menu mode ignore the request.
    if (m_bMenuMode)
        return;
    m_bTextLabels = bEnable;
    AdjustLayout();
}

/////////////////////////////////////////////////////////////////////////////
// Command UI

void CORXToolCmdUI::Enable(BOOL bOn)
{
    // Marks the enable as handled and changes only the disabled bit; disabling also clears the
    // pressed bit through SetButtonStyle.
    m_bEnableChanged = TRUE;
    CORXToolBar* pBar = (CORXToolBar*)m_pOther;
    UINT nOldStyle = pBar->GetButtonStyle(m_nIndex);
    UINT nNewStyle = bOn ? (nOldStyle & ~TBBS_DISABLED) : (nOldStyle | TBBS_DISABLED);
    pBar->SetButtonStyle(m_nIndex, nNewStyle);
}

void CORXToolCmdUI::SetCheck(int nCheck)
{
    // 3 and above count as checked; 1 sets checked, 2 indeterminate, anything else neither, and
    // every call makes the button a check box.
    if (nCheck >= 3)
        nCheck = 1;
    CORXToolBar* pBar = (CORXToolBar*)m_pOther;
    UINT nNewStyle = pBar->GetButtonStyle(m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1)
        nNewStyle |= TBBS_CHECKED;
    else if (nCheck == 2)
        nNewStyle |= TBBS_INDETERMINATE;
    pBar->SetButtonStyle(m_nIndex, nNewStyle | TBBS_CHECKBOX);
}

void CORXToolCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
    CORXToolbarButton* pButton = ((CORXToolBar*)m_pOther)->GetButton(m_nIndex);
    if (pButton != NULL)
        pButton->SetRadio();
}

void CORXToolCmdUI::SetText(LPCTSTR lpszText)
{
    CORXToolBar* pBar = (CORXToolBar*)m_pOther;
    // Ignored for bars that switched off text updates and for null text. The part from the first
    // tab on is cut, so "Open\tCtrl+O" gives "Open", and the bar is laid out again only when the
    // text really changed.
    if (pBar->m_bNoTextUpdate || lpszText == NULL)
        return;
    CString strText = lpszText;
    int iTab = strText.Find(_T('\t'));
    if (iTab >= 0)
        strText = strText.Left(iTab);
    CORXToolbarButton* pButton = pBar->GetButton(m_nIndex);
    if (pButton != NULL && pButton->m_strText != strText)
    {
        pButton->m_strText = strText;
        pBar->AdjustLayout();
    }
}

CWnd* CORXToolBar::GetCommandTarget() const
{
    // The owner, else the parent; with m_bFrameTarget set that window must be a frame, otherwise
    // the parent frame is used.
    CWnd* pTarget = GetOwner();
    if (pTarget == NULL)
        pTarget = GetParent();
    if (pTarget != NULL && (!m_bFrameTarget || pTarget->IsFrameWnd()))
        return pTarget;
    return GetParentFrame();
}

void CORXToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CORXToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        CORXToolbarButton* pButton = GetButton(state.m_nIndex);
        if (pButton == NULL || (pButton->m_nStyle & TBBS_SEPARATOR))
            continue;
        UINT nID = pButton->m_nID;
        // Separators, id 0, ids from 0xF000 to 0xF1EF and ids from 0xFF00 up get no update.
        if (nID == 0 || (nID >= 0xF000 && nID <= 0xF1EF) || nID >= 0xFF00)
            continue;
        state.m_nID = nID;
        BOOL bDisable = bDisableIfNoHndler;
        // Commands in the user-tools range are never disabled for lack of a handler.
        if (CORXServices::Find<CORXUserToolsLink>() != NULL &&
            CORXServices::Find<CORXUserToolsLink>()->IsToolsRangeCmd(nID))
            bDisable = FALSE;
        state.DoUpdate(pTarget, bDisable);
    }
    // Child controls are updated as well, with disabling only when both the caller and
    // m_bUpdateChildControls allow it.
    UpdateDialogControls(pTarget, bDisableIfNoHndler && m_bUpdateChildControls);
}

void CORXToolBar::UpdateButton(int nIndex)
{
    CORXToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL || (pButton->m_nStyle & TBBS_SEPARATOR))
        return;
    UINT nID = pButton->m_nID;
    if (nID == 0 || (nID >= 0xF000 && nID <= 0xF1EF) || nID >= 0xFF00)
        return;
    CWnd* pTarget = GetCommandTarget();
    if (pTarget == NULL)
        return;
    CORXToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndex = (UINT)nIndex;
    state.m_nIndexMax = (UINT)GetCount();
    state.m_nID = nID;
    // One button is updated, always disabled when no handler answers unless its command is in the
    // user-tools range.
    BOOL bDisable = !(CORXServices::Find<CORXUserToolsLink>() != NULL &&
                      CORXServices::Find<CORXUserToolsLink>()->IsToolsRangeCmd(nID));
    state.DoUpdate(pTarget, bDisable);
}

/////////////////////////////////////////////////////////////////////////////
// Saved state and resources

// The bar's archive image and its registry state are in ORXToolBarState.cpp.

void CORXToolBar::ResetAllButtons()
{
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        ((CORXToolbarButton*)m_Buttons.GetNext(pos))->ResetImageToDefault();
    // Only a floating bar is laid out again here.
    if (IsFloating())
        AdjustLayout();
}

BOOL CORXToolBar::OnSetDefaultButtonText(CORXToolbarButton* pButton)
{
    // The text is the part of the command's string resource after the first newline: "Opens a
    // file\nOpen" gives "Open". Without a newline, with an empty tail or with no string, FALSE is
    // returned and the text is kept.
    if (pButton == NULL || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
        return FALSE;
    CString strMessage;
    if (!strMessage.LoadString(pButton->m_nID))
        return FALSE;
    int iNewLine = strMessage.Find(_T('\n'));
    if (iNewLine < 0)
        return FALSE;
    CString strText = strMessage.Mid(iNewLine + 1);
    if (strText.IsEmpty())
        return FALSE;
    pButton->m_strText = strText;
    return TRUE;
}

void CORXToolBar::OnGlobalFontsChanged()
{
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        ((CORXToolbarButton*)m_Buttons.GetNext(pos))->OnGlobalFontsChanged();
}

void CORXToolBar::OnCustomizeMode(BOOL bSet)
{
    // Clears capture, highlight and selection and cancels each button's mode; buttons whose style
    // is not disabled get EnableWindow(FALSE) while customising and EnableWindow(TRUE) afterwards.
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        pButton->OnCancelMode();
        if (!(pButton->m_nStyle & TBBS_DISABLED))
            pButton->EnableWindow(!bSet);
    }
}

void CORXToolBar::SetCustomizeMode(BOOL bSet)
{
    if (m_bCustomizeMode == bSet)
        return;
    // A bar's OnCustomizeMode can add or remove bars; when the count changes the walk restarts
    // from the head, so bars already handled are told again.
    for (BOOL bRestart = TRUE; bRestart;)
    {
        bRestart = FALSE;
        INT_PTR nCount = gAllToolbars.GetCount();
        for (POSITION pos = gAllToolbars.GetHeadPosition(); pos != NULL;)
        {
            CORXToolBar* pBar = (CORXToolBar*)gAllToolbars.GetNext(pos);
            if (pBar->GetSafeHwnd() != NULL)
                pBar->OnCustomizeMode(bSet);
            if (gAllToolbars.GetCount() != nCount)
            {
                bRestart = TRUE;
                break;
            }
        }
    }
    // The flag still holds the old mode while the bars are being told, and changes only
    // afterwards.
    m_bCustomizeMode = bSet;
    for (POSITION pos = gAllToolbars.GetHeadPosition(); pos != NULL;)
    {
        CORXToolBar* pBar = (CORXToolBar*)gAllToolbars.GetNext(pos);
        if (pBar->GetSafeHwnd() == NULL)
            continue;
        // Bars with a chevron are laid out again, and every bar is redrawn with its frame and
        // children.
        if (pBar->m_pCustomizeBtn != NULL)
            pBar->AdjustLayout();
        pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
    // Leaving customise mode drops the selected bar.
    if (!bSet)
        m_pSelToolbar = NULL;
}
