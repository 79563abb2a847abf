// CORXOutlookBar: pages, shortcuts, scrolling, the sizing edge, the background and the stored state
// of the shortcut bar; its page record, page button and customise button.
#include "ORXOutlookBar.h"

#include "ORXGlobalData.h"
#include "ORXPopupMenu.h"
#include "ORXPopupMenuBar.h"
#include "ORXVisualManager.h"
#include "ORXWorkspaceBase.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
const int kSizingEdge = 3;       // the strip on the docked side that sizes the bar
const int kCustomizeHeight = 12; // the customise button's strip under the page buttons
// Gap handed to the layout as m_nSpacing, which the layout uses between neighbouring shortcuts.
const int kShortcutSpacing = 4;
const int kSplitterHeight = 4; // the strip above the lower page buttons that moves them
// The two scroll timers share one branch of OnTimer, which maps each back to its button; the
// page-switch timer runs once per pending page.
const UINT_PTR kTimerScrollUp = 1;
const UINT_PTR kTimerScrollDown = 2;
const UINT_PTR kTimerPageSwitch = 3;
const UINT kPageSwitchDelay = 500;  // a drag that rests this long on a page button opens the page
const UINT kScrollFirstDelay = 300; // a click steps once; holding the button steps on after this
// After the first step, OnTimer re-arms the timer with this shorter delay on each tick, so a held
// button steps about every 80 ms.
const UINT kScrollRepeatDelay = 80;
// The page buttons carry no command of their own (the bar knows them by their windows), so that
// no command-state update of the frame disables them.
const UINT kPageButtonId = 0xFFFF;
const UINT kCursorSizeVert = 30980;
const UINT kCursorSizeHorz = 30981;
} // namespace

/////////////////////////////////////////////////////////////////////////////
// CORXOutlookBarPageButton

IMPLEMENT_DYNAMIC(CORXOutlookBarPageButton, CORXButton)

void CORXOutlookBarPageButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    // A hot or highlighted button counts as hot, and the same flag decides whether the colour the
    // visual manager returns goes to the hot text colour or the normal one.
    const BOOL bHot = IsHighlighted() || IsHotInside();
    COLORREF clrText = 0;
    // When the visual manager declines, it returns FALSE: the base fill is used and neither text
    // colour is changed.
    if (!CORXVisualManager::GetInstance()->OnFillOutlookPageButton(pDC, rectClient, bHot, IsPressed(),
                                                                   clrText))
    {
        CORXButton::OnFillBackground(pDC, rectClient);
        return;
    }
    if (bHot)
        SetTextHotColor(clrText);
    else
        SetTextColor(clrText);
}

// The visual manager draws the border from the same hot and pressed state as the fill; if it
// returns FALSE, the button's own border is drawn.
void CORXOutlookBarPageButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    if (!CORXVisualManager::GetInstance()->OnDrawOutlookPageButtonBorder(
            pDC, rectClient, IsHighlighted() || IsHotInside(), IsPressed()))
        CORXButton::OnDrawBorder(pDC, rectClient, uiState);
}

/////////////////////////////////////////////////////////////////////////////
// CORXOutlookBarPage

IMPLEMENT_SERIAL(CORXOutlookBarPage, CObject, 1)

CORXOutlookBarPage::CORXOutlookBarPage() : m_iPageID(0), m_hwndContent(NULL), m_rectButton(0, 0, 0, 0) {}

// The page starts with no button window and no content window; CreatePageButton makes the button
// once the bar has a window.
CORXOutlookBarPage::CORXOutlookBarPage(int iPageID, LPCTSTR lpszName)
    : m_iPageID(iPageID), m_strName(lpszName), m_hwndContent(NULL), m_rectButton(0, 0, 0, 0)
{
}

// The page owns its button window and destroys it, but it only hides the content window, which
// stays alive for its owner.
CORXOutlookBarPage::~CORXOutlookBarPage()
{
    if (m_btnPage.GetSafeHwnd() != NULL)
        m_btnPage.DestroyWindow();
    if (m_hwndContent != NULL && ::IsWindow(m_hwndContent))
        ::ShowWindow(m_hwndContent, SW_HIDE);
}

// Only the ID and the name are stored. On loading, the content handle is cleared because a window
// handle from another run means nothing, and the button is made later by ApplyStateRecord.
void CORXOutlookBarPage::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_iPageID << m_strName;
    else
    {
        ar >> m_iPageID >> m_strName;
        m_hwndContent = NULL;
    }
}

// The rect is kept even while no button window exists, because PageButtonFromPoint hit-tests drags
// against it. An equal rect returns early, so an unchanged layout never moves the window.
void CORXOutlookBarPage::SetButtonRect(const CRect& rect)
{
    if (rect == m_rectButton)
        return;
    m_rectButton = rect;
    if (m_btnPage.GetSafeHwnd() != NULL)
        m_btnPage.SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
}

/////////////////////////////////////////////////////////////////////////////
// COutlookCustomizeButton

IMPLEMENT_SERIAL(COutlookCustomizeButton, CCustomizeButton, 1)

void COutlookCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CORXToolbarImageList* pImages, BOOL bHorz,
                                     BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                     BOOL bGrayDisabledButtons)
{
    // The base button is drawn without an image list, and then two glyphs are stacked: x centres
    // one image across the width, and y centres a column two images tall. With a rect 30×20 and
    // 8×8 images, x = left+11, the upper glyph sits at top+2 and the arrow at top+10.
    CORXToolbarMenuButton::OnDraw(pDC, rect, NULL, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                  bGrayDisabledButtons);
    const CSize sizeImage = CORXMenuImages::Size();
    const int x = rect.left + (rect.Width() - sizeImage.cx) / 2;
    const int y = rect.top + (rect.Height() - 2 * sizeImage.cy) / 2;
    CORXMenuImages::Draw(pDC, CORXMenuImages::IdMoreButtons, CPoint(x, y));
    CORXMenuImages::Draw(pDC, CORXMenuImages::IdArowDown, CPoint(x, y + sizeImage.cy));
}

// The menu starts as the customise button's own menu. Its customise item is dropped, the two
// page-button commands are appended, and m_arMenuTargets is kept one entry per menu item, with
// NULL for the added ones.
CORXPopupMenu* COutlookCustomizeButton::CreatePopupMenu()
{
    CORXPopupMenu* pMenu = CCustomizeButton::CreatePopupMenu();
    if (pMenu == NULL)
        return NULL;
    CORXPopupMenuBar* pItems = pMenu->GetMenuBar();
    // A command ID of zero or less means the menu has no customise item, so no lookup is made.
    const int iCustomize = m_iCustomizeCmdId > 0 ? pItems->CommandToIndex((UINT)m_iCustomizeCmdId, 0) : -1;
    if (iCustomize >= 0)
    {
        pItems->RemoveButton(iCustomize);
        // The matching target entry is removed only when it exists, so targets and items stay at
        // the same indices.
        if (iCustomize < m_arMenuTargets.GetSize())
            m_arMenuTargets.RemoveAt(iCustomize);
    }
    // A separator goes in only when some item remains above it, and it gets a NULL target like the
    // items after it.
    if (pItems->GetCount() > 0 && pItems->InsertSeparator(-1) >= 0)
        m_arMenuTargets.Add(NULL);
    const struct
    {
        UINT uiCmd;
        LPCTSTR lpszText;
    } items[] = {{ORX_OUTLOOK_SHOW_MORE, _T("Show More buttons")},
                 {ORX_OUTLOOK_SHOW_FEWER, _T("Show Fewer Buttons")}};
    for (const auto& item : items)
    {
        CORXToolbarMenuButton* pItem = new CORXToolbarMenuButton(item.uiCmd, NULL, -1, item.lpszText);
        // When the insert fails, the menu bar has not taken the item, so it is deleted here and no
        // target entry is added.
        if (pItems->InsertButton(pItem) < 0)
            delete pItem;
        else
            m_arMenuTargets.Add(NULL);
    }
    // The bar itself shows more or fewer of its page buttons.
    if (m_pWndParentToolbar != NULL)
        pMenu->SetMessageWnd(m_pWndParentToolbar);
    return pMenu;
}

/////////////////////////////////////////////////////////////////////////////
// CORXOutlookBarToolBar

IMPLEMENT_SERIAL(CORXOutlookBarToolBar, CORXToolBar, 1)

BEGIN_MESSAGE_MAP(CORXOutlookBarToolBar, CORXToolBar)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CORXOutlookBarToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

// Together with the empty OnNcCalcSize above, which leaves the whole window as client area,
// nothing is painted outside the client area.
void CORXOutlookBarToolBar::OnNcPaint() {}

// Any point where HitTest finds a button shows the hand cursor; everywhere else, the tool bar's
// cursor handling applies.
BOOL CORXOutlookBarToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (HitTest(point) >= 0)
    {
        ::SetCursor(CORXOutlookBar::GetHandCursor());
        return TRUE;
    }
    return CORXToolBar::OnSetCursor(pWnd, nHitTest, message);
}

/////////////////////////////////////////////////////////////////////////////
// CORXOutlookBar

IMPLEMENT_SERIAL(CORXOutlookBar, CORXToolBar, 1)

BEGIN_MESSAGE_MAP(CORXOutlookBar, CORXToolBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_NCCALCSIZE()
ON_WM_SYSCOLORCHANGE()
ON_WM_TIMER()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_WM_CAPTURECHANGED()
ON_WM_CONTEXTMENU()
ON_WM_STYLECHANGING()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CORXOutlookBar::CORXOutlookBar()
    : m_iActivePageID(-1), m_nScrollPos(0), m_iFirstVisible(0), m_bCanScrollDown(FALSE),
      m_rectShortcutArea(0, 0, 0, 0), m_rectSizing(0, 0, 0, 0), m_bResizable(TRUE), m_bIsTracking(FALSE),
      m_nTrackPos(0), m_rectTracking(0, 0, 0, 0), m_hwndFocusBeforeSizing(NULL), m_nExtent(100),
      m_nPageButtonsShown(0), m_uiBackImageId(0), m_hBackImages(NULL), m_sizeBackImage(0, 0),
      m_bUseBitmap(FALSE), m_clrBackColor(globalData.clrBarShadow), m_clrText((COLORREF)-1),
      m_bPageScroll(FALSE), m_bFlatLook(FALSE), m_bBorder(FALSE), m_bScrollPress(FALSE),
      m_rectSplitter(0, 0, 0, 0), m_bSplitterDrag(FALSE), m_iPendingPageID(-1)
{
}

// Deleting the pages destroys their buttons and hides their content windows; the background image
// list belongs to the bar alone.
CORXOutlookBar::~CORXOutlookBar()
{
    DeletePages();
    if (m_hBackImages != NULL)
        ::ImageList_Destroy(m_hBackImages);
}

// WS_CLIPCHILDREN keeps the bar's painting off the page-button child windows. The border and
// gripper styles are removed so that the layout gets the whole client area.
BOOL CORXOutlookBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CORXToolBar::Create(pParentWnd, dwStyle | WS_CLIPCHILDREN, nID))
        return FALSE;
    SetBarStyle(GetBarStyle() & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
    return TRUE;
}

// The cursor is loaded once into globalData and shared by every bar and by the page tool bar. The
// module that holds the resource is looked up before loading.
HCURSOR CORXOutlookBar::GetHandCursor()
{
    if (globalData.m_hcurHand == NULL)
    {
        HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(CORXButton::kHandCursorId), RT_GROUP_CURSOR);
        globalData.m_hcurHand = ::LoadCursor(hInst, MAKEINTRESOURCE(CORXButton::kHandCursorId));
        // A program that does not carry the framework's cursor gets the system's hand.
        if (globalData.m_hcurHand == NULL)
            globalData.m_hcurHand = ::LoadCursor(NULL, IDC_HAND);
    }
    return globalData.m_hcurHand;
}

// Each page's destructor destroys its button window and hides its content, so the list is emptied
// one page at a time.
void CORXOutlookBar::DeletePages()
{
    while (!m_lstPages.IsEmpty())
        delete (CORXOutlookBarPage*)m_lstPages.RemoveHead();
}

// The function returns TRUE and does nothing when the bar has no window yet (OnCreate makes the
// buttons later) or when the button already exists, so a second call does nothing. The button is
// created without WS_VISIBLE; PlaceButtons shows it once it has a rect.
BOOL CORXOutlookBar::CreatePageButton(CORXOutlookBarPage* pPage)
{
    if (GetSafeHwnd() == NULL || pPage->m_btnPage.GetSafeHwnd() != NULL)
        return TRUE;
    if (!pPage->m_btnPage.Create(pPage->m_strName, WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 0, 0), this,
                                 kPageButtonId))
        return FALSE;
    pPage->m_btnPage.SetFont(&globalData.fontRegular);
    // Emptying the rect makes the next SetButtonRect differ from it, so the new window is always
    // moved into place.
    pPage->m_rectButton.SetRectEmpty();
    return TRUE;
}

int CORXOutlookBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The tool bar's creation has already registered the window with the bar's drop target, which
    // the delayed page switch under a drag relies on.
    if (CORXToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The style bits are cleared here as well, because m_dwStyle may get them back from the tool
    // bar's creation.
    m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_GRIPPER);
    SetWindowText(_T("Shortcuts"));
    // The stretch cursors are loaded only for a resizable bar; if loading fails, OnSetCursor falls
    // back to the system sizing arrows.
    if (m_bResizable)
    {
        if (globalData.m_hcurStretch == NULL)
            globalData.m_hcurStretch = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kCursorSizeVert));
        if (globalData.m_hcurStretchVert == NULL)
            globalData.m_hcurStretchVert =
                ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kCursorSizeHorz));
    }
    // Pages added before the window existed get their buttons now; if any button fails, the
    // window's creation fails.
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != NULL;)
        if (!CreatePageButton((CORXOutlookBarPage*)m_lstPages.GetNext(pos)))
            return -1;
    return 0;
}

/////////////////////////////////////////////////////////////////////////////
// Pages and shortcuts

CORXOutlookBarPage* CORXOutlookBar::GetPage(int iIndex) const
{
    // Out-of-range indices give NULL before the list is walked; FindIndex walks from the head, so
    // the cost grows with the index.
    if (iIndex < 0 || iIndex >= GetPageCount())
        return NULL;
    POSITION pos = m_lstPages.FindIndex(iIndex);
    return pos != NULL ? (CORXOutlookBarPage*)m_lstPages.GetAt(pos) : NULL;
}

// A linear search. Page IDs are unique because AddPage refuses a duplicate and ReadRecord throws
// on one.
CORXOutlookBarPage* CORXOutlookBar::FindPage(int iPageID) const
{
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != NULL;)
    {
        CORXOutlookBarPage* pPage = (CORXOutlookBarPage*)m_lstPages.GetNext(pos);
        if (pPage->m_iPageID == iPageID)
            return pPage;
    }
    return NULL;
}

// Returns the new page's index at the tail, or -1 for a duplicate ID or a failed button. With
// three pages all shown, the result is 3 and four buttons are shown; with only two of the three
// shown, two stay shown. The first page added becomes the active one.
int CORXOutlookBar::AddPage(int iPageID, LPCTSTR lpszName)
{
    if (FindPage(iPageID) != NULL)
        return -1;
    CORXOutlookBarPage* pPage = new CORXOutlookBarPage(iPageID, lpszName);
    if (!CreatePageButton(pPage))
    {
        delete pPage;
        return -1;
    }
    const int nBefore = GetPageCount();
    m_lstPages.AddTail(pPage);
    // A bar that shows every page button goes on showing them all.
    if (m_nPageButtonsShown == nBefore)
        m_nPageButtonsShown++;
    if (m_iActivePageID == -1)
        m_iActivePageID = iPageID;
    AdjustLayout();
    return nBefore;
}

BOOL CORXOutlookBar::RemovePage(int iPageID)
{
    CORXOutlookBarPage* pPage = FindPage(iPageID);
    if (pPage == NULL)
        return FALSE;
    // The walk goes from the last button back to the first, so removing a button does not shift
    // the indices still to be visited.
    for (int i = GetCount() - 1; i >= 0; i--)
    {
        CORXOutlookButton* pButton = DYNAMIC_DOWNCAST(CORXOutlookButton, GetButton(i));
        if (pButton != NULL && pButton->GetPageID() == iPageID)
            RemoveButton(i);
    }
    m_lstPages.RemoveAt(m_lstPages.Find(pPage));
    delete pPage;
    // After the removal, the shown count is capped at the new page count.
    m_nPageButtonsShown = std::min(m_nPageButtonsShown, GetPageCount());
    if (m_iActivePageID == iPageID)
    {
        // Removing the active page makes the first remaining page active, or -1 when none remain,
        // and scrolls its shortcuts back to the top.
        m_iActivePageID = GetPageCount() > 0 ? GetPage(0)->m_iPageID : -1;
        m_iFirstVisible = 0;
    }
    AdjustLayout();
    return TRUE;
}

// An unknown ID gives FALSE. The active ID gives TRUE with nothing redrawn. Otherwise the old
// content window is hidden, the new one is shown, and the shortcut list starts again from its
// first shortcut.
BOOL CORXOutlookBar::SetActivePage(int iPageID)
{
    CORXOutlookBarPage* pPage = FindPage(iPageID);
    if (pPage == NULL)
        return FALSE;
    if (iPageID == m_iActivePageID)
        return TRUE;
    CORXOutlookBarPage* pOld = FindPage(m_iActivePageID);
    if (pOld != NULL && pOld->m_hwndContent != NULL && ::IsWindow(pOld->m_hwndContent))
        ::ShowWindow(pOld->m_hwndContent, SW_HIDE);
    m_iActivePageID = iPageID;
    m_iFirstVisible = 0;
    if (pPage->m_hwndContent != NULL && ::IsWindow(pPage->m_hwndContent))
        ::ShowWindow(pPage->m_hwndContent, SW_SHOW);
    if (GetSafeHwnd() != NULL)
    {
        PlaceButtons();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    return TRUE;
}

BOOL CORXOutlookBar::AddShortcut(UINT uiCmd, int iImage, LPCTSTR lpszText, int iPageID)
{
    if (FindPage(iPageID) == NULL)
        return FALSE;
    // The last argument is passed as TRUE to every shortcut made here. The minimum size leaves
    // room around the image, for example 24×26 for a 16×16 image.
    CORXOutlookButton* pButton = new CORXOutlookButton(uiCmd, iImage, lpszText, iPageID, TRUE);
    const CSize sizeImage = GetImageSize();
    pButton->SetMinSize(sizeImage.cx + 8, sizeImage.cy + 10);
    // The chevron stays last.
    int iInsertAt = m_pCustomizeBtn != NULL ? ButtonToIndex(m_pCustomizeBtn) : -1;
    if (InsertButton(pButton, iInsertAt) < 0)
    {
        // A button the bar did not take is deleted here, so a failed add leaks nothing.
        delete pButton;
        return FALSE;
    }
    AdjustLayout();
    return TRUE;
}

// Each call to GetShownButton walks the button list from its head, so counting costs grows with
// the square of the number of buttons.
int CORXOutlookBar::GetShownCount() const
{
    int nCount = 0;
    while (GetShownButton(nCount) != NULL)
        nCount++;
    return nCount;
}

// Returns the iShown-th shortcut of the active page, in button order; buttons that are not
// shortcuts, such as the chevron, are skipped. With buttons A (page 1), B (page 2) and C (page 1),
// and page 1 active, index 1 gives C. A bar without pages shows every shortcut, whatever its page
// ID.
CORXOutlookButton* CORXOutlookBar::GetShownButton(int iShown) const
{
    if (iShown < 0)
        return NULL;
    const BOOL bAll = m_lstPages.IsEmpty();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXOutlookButton* pButton = DYNAMIC_DOWNCAST(CORXOutlookButton, m_Buttons.GetNext(pos));
        if (pButton == NULL || (!bAll && pButton->GetPageID() != m_iActivePageID))
            continue;
        if (iShown-- == 0)
            return pButton;
    }
    return NULL;
}

/////////////////////////////////////////////////////////////////////////////
// Layout

int CORXOutlookBar::GetPageButtonHeight() const
{
    // Text height plus padding, at least 16: a text height of 13 gives 21, a text height of 6
    // gives 16.
    return std::max(globalData.GetTextHeight() + 8, 16);
}

// A horizontal bar gives each shortcut the image plus a margin. A vertical bar gives it the client
// width less the sizing edge and room for the scroll buttons, with m_nExtent as the width before
// the window exists.
CSize CORXOutlookBar::GetShortcutDefaultSize() const
{
    const CSize sizeImage = const_cast<CORXOutlookBar*>(this)->GetImageSize();
    if (!IsVertical())
        return CSize(sizeImage.cx + 10, sizeImage.cy + 10);
    CRect rectClient(0, 0, m_nExtent, 0);
    if (GetSafeHwnd() != NULL)
        GetClientRect(rectClient);
    // As wide as the bar leaves beside the scroll buttons, never narrower than the image.
    const int nWidth = std::max((int)sizeImage.cx + 8, (int)rectClient.Width() - kSizingEdge - 2 * 20);
    return CSize(nWidth, sizeImage.cy + 6);
}

// Fills the layout's inputs: the client area less the sizing strip and the customise strip, the
// pages and which one is active, the shortcut sizes measured in the regular font, and the current
// scroll start.
void CORXOutlookBar::FillLayout(CORXOutlookLayout& layout)
{
    CRect rectClient(0, 0, 0, 0);
    if (GetSafeHwnd() != NULL)
        GetClientRect(rectClient);
    const CRect rectSizing = CalcSizingRect();
    // The sizing strip's position against the client edges shows which side it is on, and that
    // side is cut off; any other case takes it off the bottom.
    if (!rectSizing.IsRectEmpty())
    {
        if (rectSizing.left == rectClient.left && rectSizing.right < rectClient.right)
            rectClient.left = rectSizing.right;
        else if (rectSizing.right == rectClient.right && rectSizing.left > rectClient.left)
            rectClient.right = rectSizing.left;
        else if (rectSizing.top == rectClient.top && rectSizing.bottom < rectClient.bottom)
            rectClient.top = rectSizing.bottom;
        else
            rectClient.bottom = rectSizing.top;
    }
    if (m_pCustomizeBtn != NULL)
        rectClient.bottom = std::max(rectClient.top, rectClient.bottom - kCustomizeHeight);
    layout.m_rectClient = rectClient;
    layout.m_bHorz = !IsVertical();
    layout.m_nPages = GetPageCount();
    // The index stays -1 when no page has the active ID.
    layout.m_iActivePage = -1;
    int i = 0;
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != NULL; i++)
        if (((CORXOutlookBarPage*)m_lstPages.GetNext(pos))->m_iPageID == m_iActivePageID)
            layout.m_iActivePage = i;
    layout.m_nPageButtonsShown = m_nPageButtonsShown;
    layout.m_nPageButtonExtent = GetPageButtonHeight();
    layout.m_nSpacing = kShortcutSpacing;
    const CSize sizeArrow = CORXMenuImages::Size();
    layout.m_sizeScrollButton = CSize(sizeArrow.cx + 6, sizeArrow.cy + 6);
    layout.m_iFirstVisible = m_iFirstVisible;
    layout.m_arShortcuts.clear();
    // Without a window there is no DC to measure with, so the shortcut list stays empty.
    if (GetSafeHwnd() == NULL)
        return;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&globalData.fontRegular);
    const CSize sizeDefault = GetShortcutDefaultSize();
    for (int iShown = 0;; iShown++)
    {
        CORXOutlookButton* pButton = GetShownButton(iShown);
        if (pButton == NULL)
            break;
        layout.m_arShortcuts.push_back(pButton->OnCalculateSize(&dc, sizeDefault, !IsVertical()));
    }
    dc.SelectObject(pOldFont);
}

// Runs the layout and copies its results back, including m_iFirstVisible, which the layout may
// clamp. It then places the page buttons, the shortcuts, the chevron and the scroll buttons. Every
// later hit test reads the rects set here.
void CORXOutlookBar::PlaceButtons()
{
    if (GetSafeHwnd() == NULL)
        return;
    CORXOutlookLayout layout;
    FillLayout(layout);
    layout.Calculate();
    m_iFirstVisible = layout.m_iFirstVisible;
    m_nScrollPos = layout.m_nScrollPos;
    m_bCanScrollDown = layout.m_bCanScrollDown;
    m_rectShortcutArea = layout.m_rectShortcutArea;
    // The splitter lies along the lower edge of the shortcuts of a bar along a side edge.
    m_rectSplitter.SetRectEmpty();
    // The splitter needs a vertical bar with pages and a shortcut area taller than two strips,
    // that is more than 8 pixels.
    if (IsVertical() && GetPageCount() > 0 && m_rectShortcutArea.Height() > 2 * kSplitterHeight)
        m_rectSplitter = CRect(m_rectShortcutArea.left, m_rectShortcutArea.bottom - kSplitterHeight,
                               m_rectShortcutArea.right, m_rectShortcutArea.bottom);

    int i = 0;
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != NULL; i++)
    {
        CORXOutlookBarPage* pPage = (CORXOutlookBarPage*)m_lstPages.GetNext(pos);
        // A page past the layout's rects gets an empty rect, and the empty rect hides its button.
        const CRect rect = i < (int)layout.m_arPageRects.size() ? layout.m_arPageRects[i] : CRect(0, 0, 0, 0);
        pPage->SetButtonRect(rect);
        if (pPage->m_btnPage.GetSafeHwnd() != NULL)
        {
            const BOOL bShow = !rect.IsRectEmpty();
            // ShowWindow is called only when visibility really changes, so a relayout does not
            // repaint every page button.
            if (((pPage->m_btnPage.GetStyle() & WS_VISIBLE) != 0) != bShow)
                pPage->m_btnPage.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        }
    }

    const BOOL bAll = m_lstPages.IsEmpty();
    int iShown = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        if (pButton == m_pCustomizeBtn)
            continue;
        CORXOutlookButton* pShortcut = DYNAMIC_DOWNCAST(CORXOutlookButton, pButton);
        CRect rect(0, 0, 0, 0);
        BOOL bShow = FALSE;
        // The layout's rects follow the shown order, so each visible shortcut takes the next one.
        // A shortcut that touches the shortcut area is shown; one wholly outside it is hidden with
        // an empty rect, so HitTest cannot find it.
        if (pShortcut != NULL && (bAll || pShortcut->GetPageID() == m_iActivePageID) &&
            iShown < (int)layout.m_arShortcutRects.size())
        {
            rect = layout.m_arShortcutRects[iShown++];
            CRect rectInter;
            bShow = rectInter.IntersectRect(rect, m_rectShortcutArea);
        }
        if (!bShow)
            rect.SetRectEmpty();
        if (pButton->IsHidden() == bShow)
            pButton->Show(bShow);
        if (pButton->Rect() != rect)
            pButton->SetRect(rect);
    }
    if (m_pCustomizeBtn != NULL)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        // The chevron fills the strip just under the layout's client area, which FillLayout raised
        // by kCustomizeHeight for it.
        CRect rect(layout.m_rectClient.left, layout.m_rectClient.bottom, layout.m_rectClient.right,
                   layout.m_rectClient.bottom + kCustomizeHeight);
        if (m_pCustomizeBtn->IsHidden())
            m_pCustomizeBtn->Show(TRUE);
        if (m_pCustomizeBtn->Rect() != rect)
            m_pCustomizeBtn->SetRect(rect);
    }

    m_btnUp.m_rect = layout.m_rectScrollUp;
    m_btnUp.m_bVisible = !layout.m_rectScrollUp.IsRectEmpty();
    m_btnDown.m_rect = layout.m_rectScrollDown;
    m_btnDown.m_bVisible = !layout.m_rectScrollDown.IsRectEmpty();
    // A scroll button that the layout hides while it is held is released and its timer killed, so
    // the repeat cannot go on stepping.
    if (!m_btnUp.m_bVisible && m_btnUp.m_bPressed)
    {
        m_btnUp.m_bPressed = FALSE;
        KillTimer(kTimerScrollUp);
    }
    if (!m_btnDown.m_bVisible && m_btnDown.m_bPressed)
    {
        m_btnDown.m_bPressed = FALSE;
        KillTimer(kTimerScrollDown);
    }
}

// A point outside the shortcut area, on the splitter, or on a visible scroll button gives -1, so
// the tool bar ignores presses there. The chevron lies below the shortcut area and is let through
// explicitly.
int CORXOutlookBar::HitTest(CPoint point)
{
    // A shortcut half under a page button or a scroll button is not hit there.
    const BOOL bOnChevron =
        m_pCustomizeBtn != NULL && !m_pCustomizeBtn->IsHidden() && m_pCustomizeBtn->Rect().PtInRect(point);
    if (!bOnChevron && (!m_rectShortcutArea.PtInRect(point) || m_rectSplitter.PtInRect(point) ||
                        (m_btnUp.m_bVisible && m_btnUp.m_rect.PtInRect(point)) ||
                        (m_btnDown.m_bVisible && m_btnDown.m_rect.PtInRect(point))))
        return -1;
    return CORXToolBar::HitTest(point);
}

// Does nothing before the window exists. RDW_FRAME also redraws the frame, and the update is
// painted at once.
void CORXOutlookBar::AdjustLayout()
{
    if (GetSafeHwnd() == NULL)
        return;
    PlaceButtons();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

// Along the docked edge the bar asks for 32767, the largest length, and across it for its extent,
// never less than the sizing edge.
CSize CORXOutlookBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The bar takes its own extent across the docked edge and all the length along it.
    const int nExtent = std::max(m_nExtent, kSizingEdge);
    return bHorz ? CSize(32767, nExtent) : CSize(nExtent, 32767);
}

// The dynamic size is the fixed one, with stretch and orientation taken from the LM_ flags of
// dwMode.
CSize CORXOutlookBar::CalcDynamicLayout(int /*nLength*/, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

void CORXOutlookBar::SetExtent(int nExtent)
{
    // Only stores the extent; StopSizing follows it with the frame's relayout or a resize.
    m_nExtent = std::max(nExtent, kSizingEdge);
}

BOOL CORXOutlookBar::ShowMorePageButtons()
{
    // The shown count stays between 0 and the page count; at either limit the call returns FALSE
    // and nothing is laid out.
    if (m_nPageButtonsShown >= GetPageCount())
        return FALSE;
    m_nPageButtonsShown++;
    AdjustLayout();
    return TRUE;
}

BOOL CORXOutlookBar::ShowFewerPageButtons()
{
    if (m_nPageButtonsShown <= 0)
        return FALSE;
    m_nPageButtonsShown--;
    AdjustLayout();
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Scrolling

BOOL CORXOutlookBar::ScrollStep(BOOL bDown)
{
    // The layout is computed afresh, so the step fits the current size: one shortcut, or a page's
    // worth when m_bPageScroll is set. StepTarget gives back the current start at either end, and
    // the FALSE returned then stops the repeat timers.
    if (GetSafeHwnd() == NULL)
        return FALSE;
    CORXOutlookLayout layout;
    FillLayout(layout);
    layout.Calculate();
    const int nStep = m_bPageScroll ? layout.GetPageStep() : 1;
    const int iTarget = layout.StepTarget(bDown ? nStep : -nStep);
    if (iTarget == m_iFirstVisible)
        return FALSE;
    m_iFirstVisible = iTarget;
    PlaceButtons();
    // Only the shortcut area is invalidated and painted at once, so the page buttons do not
    // flicker while scrolling.
    InvalidateRect(m_rectShortcutArea);
    UpdateWindow();
    return TRUE;
}

BOOL CORXOutlookBar::ScrollUp()
{
    return ScrollStep(FALSE);
}

BOOL CORXOutlookBar::ScrollDown()
{
    return ScrollStep(TRUE);
}

void CORXOutlookBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerScrollUp || nIDEvent == kTimerScrollDown)
    {
        // The timer is stopped once its button is hidden or released, or once no further step is
        // possible; otherwise it is re-armed with the repeat delay.
        ScrollButton& btn = nIDEvent == kTimerScrollUp ? m_btnUp : m_btnDown;
        if (!btn.m_bVisible || !btn.m_bPressed || !ScrollStep(nIDEvent == kTimerScrollDown))
            KillTimer(nIDEvent);
        else
            SetTimer(nIDEvent, kScrollRepeatDelay, NULL);
        return;
    }
    // The page-switch timer fires once: the pending page opens only if the pointer still rests on
    // that page's button, and the pending state is cleared either way.
    if (nIDEvent == kTimerPageSwitch)
    {
        // The drag still rests on the pending page's button: that page opens under it.
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        const CORXOutlookBarPage* pPage = PageButtonFromPoint(point);
        const BOOL bOpen = m_iPendingPageID != -1 && pPage != NULL && pPage->m_iPageID == m_iPendingPageID;
        if (bOpen)
            SetActivePage(m_iPendingPageID);
        ClearPendingPage();
        return;
    }
    CORXToolBar::OnTimer(nIDEvent);
}

/////////////////////////////////////////////////////////////////////////////
// Painting

BOOL CORXOutlookBar::FillOwnBackground(CDC* pDC, CRect rect)
{
    // The tiles start at the rect's top-left and repeat across it, so the pattern is aligned to
    // the rect, not to the client area. Without a usable image, the solid colour is used.
    if (m_bUseBitmap && m_hBackImages != NULL && m_sizeBackImage.cx > 0 && m_sizeBackImage.cy > 0)
    {
        for (int y = rect.top; y < rect.bottom; y += m_sizeBackImage.cy)
            for (int x = rect.left; x < rect.right; x += m_sizeBackImage.cx)
                ::ImageList_Draw(m_hBackImages, 0, pDC->GetSafeHdc(), x, y, ILD_NORMAL);
        return TRUE;
    }
    pDC->FillSolidRect(rect, m_clrBackColor);
    return TRUE;
}

void CORXOutlookBar::DoPaint(CDC* pDC)
{
    // The scroll buttons are drawn after the tool bar's paint, so they cover any shortcut under
    // them.
    CORXToolBar::DoPaint(pDC);
    if (m_btnUp.m_bVisible)
        DrawScrollButton(pDC, m_btnUp, TRUE);
    if (m_btnDown.m_bVisible)
        DrawScrollButton(pDC, m_btnDown, FALSE);
}

// A pressed button gets a reversed 3-D edge and its glyph moves one pixel down and right. In a
// horizontal bar the up button shows a right arrow and the down button a left arrow.
void CORXOutlookBar::DrawScrollButton(CDC* pDC, const ScrollButton& btn, BOOL bUp)
{
    CRect rect = btn.m_rect;
    pDC->FillSolidRect(rect, globalData.clrBarFace);
    if (btn.m_bPressed)
        pDC->Draw3dRect(rect, globalData.clrBarShadow, globalData.clrBarHilite);
    else
        pDC->Draw3dRect(rect, globalData.clrBarHilite, globalData.clrBarShadow);
    const BOOL bHorz = !IsVertical();
    const int nImage = bHorz ? (bUp ? CORXMenuImages::IdArowRight : CORXMenuImages::IdArowLeft)
                             : (bUp ? CORXMenuImages::IdArowUp : CORXMenuImages::IdArowDown);
    const CSize sizeImage = CORXMenuImages::Size();
    CPoint pt(rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + (rect.Height() - sizeImage.cy) / 2);
    if (btn.m_bPressed)
        pt.Offset(1, 1);
    CORXMenuImages::Draw(pDC, (CORXMenuImages::IMAGES_IDS)nImage, pt);
}

// Returning TRUE tells Windows the background has been erased, so nothing is erased before
// painting.
BOOL CORXOutlookBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// The same ID returns TRUE without reloading, which is why OnSysColorChange clears the stored ID
// first. ID 0 removes the image and returns TRUE. For any other ID, FALSE means the bitmap or the
// image list failed, and the ID is still kept.
BOOL CORXOutlookBar::SetBackImage(UINT uiImageID)
{
    if (uiImageID == m_uiBackImageId)
        return TRUE;
    if (m_hBackImages != NULL)
    {
        ::ImageList_Destroy(m_hBackImages);
        m_hBackImages = NULL;
    }
    m_bUseBitmap = FALSE;
    m_sizeBackImage = CSize(0, 0);
    m_uiBackImageId = uiImageID;
    BOOL bLoaded = uiImageID == 0;
    if (uiImageID != 0)
    {
        HBITMAP hbmp = (HBITMAP)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiImageID), IMAGE_BITMAP,
                                            0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
        if (hbmp != NULL)
        {
            BITMAP bm;
            ::GetObject(hbmp, sizeof(bm), &bm);
            m_sizeBackImage = CSize(bm.bmWidth, bm.bmHeight);
            m_hBackImages = ::ImageList_Create(bm.bmWidth, bm.bmHeight, ILC_COLOR24, 1, 0);
            if (m_hBackImages != NULL && ::ImageList_Add(m_hBackImages, hbmp, NULL) >= 0)
            {
                bLoaded = TRUE;
                // A palette screen would dither the picture behind the labels: it stays unused.
                m_bUseBitmap = globalData.m_nBitsPerPixel > 8;
            }
            ::DeleteObject(hbmp);
        }
    }
    if (GetSafeHwnd() != NULL)
    {
        Invalidate();
        UpdateWindow();
    }
    return bLoaded;
}

void CORXOutlookBar::OnSysColorChange()
{
    CORXToolBar::OnSysColorChange();
    m_clrBackColor = globalData.clrBarShadow;
    if (m_uiBackImageId != 0)
    {
        const UINT uiImageID = m_uiBackImageId;
        // Setting the stored ID to -1 defeats SetBackImage's same-ID return and forces the reload
        // with the new colours.
        m_uiBackImageId = (UINT)-1;
        SetBackImage(uiImageID);
    }
    else
        Invalidate();
}

/////////////////////////////////////////////////////////////////////////////
// Sizing edge

CRect CORXOutlookBar::CalcSizingRect() const
{
    // Returns an empty rect for a bar that is not resizable or has no window. Otherwise it returns
    // a strip kSizingEdge wide along one edge, chosen from the alignment and border bits. For a
    // left-aligned bar with a client 200 wide, the strip runs from x = 197 to 200.
    if (!m_bResizable || GetSafeHwnd() == NULL)
        return CRect(0, 0, 0, 0);
    CRect rect;
    GetClientRect(rect);
    if (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM))
    {
        if (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM))
            rect.top = rect.bottom - kSizingEdge;
        else
            rect.bottom = rect.top + kSizingEdge;
    }
    else if (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT))
        rect.left = rect.right - kSizingEdge;
    else
        rect.right = rect.left + kSizingEdge;
    return rect;
}

// The tracker is drawn with PATINVERT, so drawing the same rect twice restores the screen; each
// draw must be paired with a second draw of the same rect. The rect is moved into the frame's
// client coordinates and clipped to them, and an empty rect draws nothing.
void CORXOutlookBar::DrawTracker(const CRect& rect)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL || rect.IsRectEmpty())
        return;
    CRect rectFrame = rect;
    ClientToScreen(rectFrame);
    pFrame->ScreenToClient(rectFrame);
    CRect rectLimit;
    pFrame->GetClientRect(rectLimit);
    rectFrame.IntersectRect(rectFrame, rectLimit);
    HDC hdc = ::GetDCEx(pFrame->GetSafeHwnd(), NULL, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (hdc == NULL)
        return;
    static const WORD pattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    HBITMAP hbmp = ::CreateBitmap(8, 8, 1, 1, pattern);
    // The pattern bitmap and brush are made for each draw and freed before the DC is released.
    HBRUSH hbr = ::CreatePatternBrush(hbmp);
    HGDIOBJ hOld = ::SelectObject(hdc, hbr);
    ::PatBlt(hdc, rectFrame.left, rectFrame.top, rectFrame.Width(), rectFrame.Height(), PATINVERT);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbr);
    ::DeleteObject(hbmp);
    ::ReleaseDC(pFrame->GetSafeHwnd(), hdc);
}

// Does nothing unless a sizing is under way. It erases the tracker, gives back the mouse and the
// focus, and then, when bApply is set, turns the last track position into the new extent.
void CORXOutlookBar::StopSizing(BOOL bApply)
{
    if (!m_bIsTracking)
        return;
    m_bIsTracking = FALSE;
    DrawTracker(m_rectTracking);
    m_rectTracking.SetRectEmpty();
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_hwndFocusBeforeSizing != NULL && ::IsWindow(m_hwndFocusBeforeSizing))
        ::SetFocus(m_hwndFocusBeforeSizing);
    m_hwndFocusBeforeSizing = NULL;
    if (bApply)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        int nExtent;
        // For a left or top bar, the extent runs from the client origin to the far side of the
        // strip: a release at x = 147 gives 150. For a right bar, it is the distance from the
        // track position to the right edge: a client 150 wide and a release at x = 30 give 120.
        if (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT | CBRS_BORDER_BOTTOM | CBRS_BORDER_RIGHT))
            nExtent = m_nTrackPos + kSizingEdge;
        else if (m_dwStyle & (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT))
            nExtent = rectClient.right - m_nTrackPos;
        else
            nExtent = rectClient.bottom - m_nTrackPos;
        SetExtent(nExtent);
    }
    // A cancelled sizing keeps the extent, and the layout still hears that the sizing is over.
    CFrameWnd* pFrame = GetParentFrame();
    // A docked bar lets the frame lay everything out again. A floating bar that was cancelled only
    // lays itself out; an applied one resizes its window to the new extent across the docked edge.
    if (!(m_dwStyle & CBRS_FLOATING) && pFrame != NULL)
        pFrame->RecalcLayout();
    else if (!bApply)
        AdjustLayout();
    else
    {
        const BOOL bHorz = !IsVertical();
        CRect rectWindow;
        GetWindowRect(rectWindow);
        SetWindowPos(NULL, 0, 0, bHorz ? rectWindow.Width() : m_nExtent,
                     bHorz ? m_nExtent : rectWindow.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

/////////////////////////////////////////////////////////////////////////////
// Window messages

void CORXOutlookBar::OnSize(UINT nType, int cx, int cy)
{
    // The sizing strip follows the new size. The layout's ScrollBackTarget moves the start back
    // when a larger bar leaves empty room under the last shortcut, and the whole bar is repainted.
    CORXToolBar::OnSize(nType, cx, cy);
    m_rectSizing = CalcSizingRect();
    // A bar that grew shows as many of the page's last shortcuts as now fit.
    CORXOutlookLayout layout;
    FillLayout(layout);
    layout.Calculate();
    const int iTarget = layout.ScrollBackTarget();
    if (iTarget != m_iFirstVisible)
    {
        m_iFirstVisible = iTarget;
        PlaceButtons();
    }
    Invalidate();
}

void CORXOutlookBar::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    CRect rect(0, 0, 0, 0);
    // The insets that CalcInsideRect computes on an empty rect are added edge by edge to the
    // proposed client rect, with the orientation taken from the top and bottom alignment bits.
    CalcInsideRect(rect, (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0);
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
}

BOOL CORXOutlookBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // While sizing, or over the sizing strip, the stretch cursor for the bar's orientation is
        // shown, falling back to the system's arrows. The splitter always shows the north-south
        // arrow.
        if (m_bIsTracking || (m_bResizable && m_rectSizing.PtInRect(pt)))
        {
            HCURSOR hCursor = IsVertical() ? globalData.m_hcurStretch : globalData.m_hcurStretchVert;
            ::SetCursor(hCursor != NULL ? hCursor
                                        : ::LoadCursor(NULL, IsVertical() ? IDC_SIZEWE : IDC_SIZENS));
            return TRUE;
        }
        if (m_bSplitterDrag || m_rectSplitter.PtInRect(pt))
        {
            ::SetCursor(::LoadCursor(NULL, IDC_SIZENS));
            return TRUE;
        }
    }
    return CORXToolBar::OnSetCursor(pWnd, nHitTest, message);
}

void CORXOutlookBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bIsTracking)
    {
        const BOOL bHorz = !IsVertical();
        CRect rectClient;
        GetClientRect(rectClient);
        // The track position is the pointer's coordinate across the docked edge. The tracker is
        // redrawn only when it moves: the old one is drawn again to erase it, then the new one is
        // drawn.
        m_nTrackPos = bHorz ? point.y : point.x;
        CRect rectNew =
            bHorz ? CRect(rectClient.left, m_nTrackPos, rectClient.right, m_nTrackPos + kSizingEdge)
                  : CRect(m_nTrackPos, rectClient.top, m_nTrackPos + kSizingEdge, rectClient.bottom);
        if (rectNew != m_rectTracking)
        {
            DrawTracker(m_rectTracking);
            m_rectTracking = rectNew;
            DrawTracker(m_rectTracking);
        }
        return;
    }
    if (m_bSplitterDrag)
    {
        // Each page-button height the pointer is above the splitter shows one more page button.
        const int nStep = GetPageButtonHeight();
        // Integer division truncates toward zero, so a full step must be crossed before anything
        // changes. With a step of 21, a pointer 45 above the splitter adds 2 buttons, 15 below
        // adds none, and 25 below removes one. The result is kept between 0 and the page count.
        const int nDelta = nStep > 0 ? (m_rectSplitter.top - point.y) / nStep : 0;
        const int nShown = std::max(0, std::min(GetPageCount(), m_nPageButtonsShown + nDelta));
        if (nShown != m_nPageButtonsShown)
        {
            m_nPageButtonsShown = nShown;
            AdjustLayout();
            // The pointer goes with the splitter, so that the next step is measured from there.
            if (!m_rectSplitter.IsRectEmpty())
            {
                // After the relayout moves the splitter, the pointer is moved to its centre, so
                // the next delta counts from the new position.
                CPoint ptMiddle = m_rectSplitter.CenterPoint();
                ClientToScreen(&ptMiddle);
                ::SetCursorPos(ptMiddle.x, ptMiddle.y);
            }
        }
        return;
    }
    CORXToolBar::OnMouseMove(nFlags, point);
}

// Presses are taken in order: the sizing strip, then the splitter (except where the down scroll
// button overlaps it), then the scroll buttons, and only then the tool bar. The focus is saved so
// that StopSizing can give it back.
void CORXOutlookBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bResizable && m_rectSizing.PtInRect(point))
    {
        SetCapture();
        m_hwndFocusBeforeSizing = ::GetFocus();
        m_bIsTracking = TRUE;
        const BOOL bHorz = !IsVertical();
        m_nTrackPos = bHorz ? point.y : point.x;
        m_rectTracking = m_rectSizing;
        DrawTracker(m_rectTracking);
        return;
    }
    if (m_rectSplitter.PtInRect(point) && !(m_btnDown.m_bVisible && m_btnDown.m_rect.PtInRect(point)))
    {
        SetCapture();
        m_bSplitterDrag = TRUE;
        return;
    }
    for (int i = 0; i < 2; i++)
    {
        ScrollButton& btn = i == 0 ? m_btnUp : m_btnDown;
        if (!btn.m_bVisible || !btn.m_rect.PtInRect(point))
            continue;
        btn.m_bPressed = TRUE;
        m_bScrollPress = TRUE;
        SetCapture();
        InvalidateRect(btn.m_rect);
        const UINT_PTR nTimer = i == 0 ? kTimerScrollUp : kTimerScrollDown;
        // One step happens at the press itself; the timer then waits the longer first delay before
        // OnTimer starts repeating.
        ScrollStep(i != 0);
        SetTimer(nTimer, kScrollFirstDelay, NULL);
        return;
    }
    CORXToolBar::OnLButtonDown(nFlags, point);
}

void CORXOutlookBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Quick clicks on a scroll button each step once: the second of them arrives as a double click.
    if ((m_btnUp.m_bVisible && m_btnUp.m_rect.PtInRect(point)) ||
        (m_btnDown.m_bVisible && m_btnDown.m_rect.PtInRect(point)))
    {
        // The double click is handled as a second press, so the button steps and repeats as on a
        // single click.
        OnLButtonDown(nFlags, point);
        return;
    }
    CORXToolBar::OnLButtonDblClk(nFlags, point);
}

void CORXOutlookBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The bar's own drags end here; the tool bar then handles the release as any other, which
    // sends nothing for a press it never saw.
    if (m_bSplitterDrag)
    {
        // The splitter drag ends without further layout, because each step already laid the bar
        // out.
        m_bSplitterDrag = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
    }
    // StopSizing does nothing unless a sizing is under way; a release ends it with the new extent
    // applied.
    StopSizing(TRUE);
    // A press that scrolled its own button out of sight still ends here.
    BOOL bScroll = m_bScrollPress;
    m_bScrollPress = FALSE;
    for (int i = 0; i < 2; i++)
    {
        ScrollButton& btn = i == 0 ? m_btnUp : m_btnDown;
        // Both timers are killed whatever was pressed, so no repeat outlives the release.
        KillTimer(i == 0 ? kTimerScrollUp : kTimerScrollDown);
        if (btn.m_bPressed)
        {
            btn.m_bPressed = FALSE;
            bScroll = TRUE;
            InvalidateRect(btn.m_rect);
        }
    }
    if (bScroll && GetCapture() == this)
        ReleaseCapture();

    // The command the release sends may close the bar.
    const HWND hWndSelf = m_hWnd;
    CORXToolBar::OnLButtonUp(nFlags, point);
    if (::IsWindow(hWndSelf) && CWnd::FromHandlePermanent(hWndSelf) == this)
        PlaceButtons();
}

void CORXOutlookBar::OnCancelMode()
{
    // The sizing is cancelled first: the tool bar lets the mouse go, and a capture lost on its own
    // ends the sizing without a word to the layout.
    StopSizing(FALSE);
    CORXToolBar::OnCancelMode();
    // A cancel also drops any pending page switch, the scroll repeat, the splitter drag and the
    // capture.
    ClearPendingPage();
    for (int i = 0; i < 2; i++)
    {
        ScrollButton& btn = i == 0 ? m_btnUp : m_btnDown;
        KillTimer(i == 0 ? kTimerScrollUp : kTimerScrollDown);
        btn.m_bPressed = FALSE;
    }
    m_bScrollPress = FALSE;
    m_bSplitterDrag = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
}

void CORXOutlookBar::OnCaptureChanged(CWnd* pWnd)
{
    // When the mouse goes to another window, the tracker is erased without changing the extent and
    // every press is dropped. The scroll timers are not killed here; OnTimer kills them when it
    // finds no button pressed.
    if (pWnd != this)
    {
        if (m_bIsTracking)
        {
            // Another window took the mouse: the edge stays where it was.
            m_bIsTracking = FALSE;
            DrawTracker(m_rectTracking);
            m_rectTracking.SetRectEmpty();
        }
        m_btnUp.m_bPressed = m_btnDown.m_bPressed = FALSE;
        m_bScrollPress = FALSE;
        m_bSplitterDrag = FALSE;
    }
    CORXToolBar::OnCaptureChanged(pWnd);
}

void CORXOutlookBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // The page button under the pointer is sent WM_CANCELMODE, so it drops its pressed or hot look
    // before the menu opens. Both the point and the window rect are in screen coordinates.
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != NULL;)
    {
        CORXOutlookBarPage* pPage = (CORXOutlookBarPage*)m_lstPages.GetNext(pos);
        CRect rect;
        if (pPage->m_btnPage.GetSafeHwnd() == NULL)
            continue;
        pPage->m_btnPage.GetWindowRect(rect);
        if (rect.PtInRect(point))
            pPage->m_btnPage.SendMessage(WM_CANCELMODE);
    }
    CORXToolBar::OnContextMenu(pWnd, point);
}

void CORXOutlookBar::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CORXToolBar::OnStyleChanging(nStyleType, lpStyleStruct);
    if (nStyleType != GWL_STYLE)
        return;
    // A request for a caption, or the flat look, sets m_bBorder; the caption itself is always
    // stripped from the new style.
    if ((lpStyleStruct->styleNew & WS_CAPTION) != 0 || m_bFlatLook)
        m_bBorder = TRUE;
    lpStyleStruct->styleNew &= ~WS_CAPTION;
}

BOOL CORXOutlookBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Page buttons all share one command ID, so they are told apart by the control handle in
    // lParam. A click opens the page, and their other notifications are taken here without going
    // further.
    if (lParam != 0)
    {
        for (POSITION pos = m_lstPages.GetHeadPosition(); pos != NULL;)
        {
            CORXOutlookBarPage* pPage = (CORXOutlookBarPage*)m_lstPages.GetNext(pos);
            if ((HWND)lParam == pPage->m_btnPage.GetSafeHwnd())
            {
                if (HIWORD(wParam) == BN_CLICKED)
                    SetActivePage(pPage->m_iPageID);
                return TRUE;
            }
        }
    }
    switch (LOWORD(wParam))
    {
    // These two commands come from the chevron's menu, whose commands go to this bar.
    case ORX_OUTLOOK_SHOW_MORE:
        ShowMorePageButtons();
        return TRUE;
    case ORX_OUTLOOK_SHOW_FEWER:
        ShowFewerPageButtons();
        return TRUE;
    default:
        break;
    }
    return CORXToolBar::OnCommand(wParam, lParam);
}

/////////////////////////////////////////////////////////////////////////////
// Dragging over the page buttons

CORXOutlookBarPage* CORXOutlookBar::PageButtonFromPoint(CPoint point) const
{
    // Uses the rect stored by SetButtonRect and the button's visibility; the point is in client
    // coordinates.
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != NULL;)
    {
        CORXOutlookBarPage* pPage = (CORXOutlookBarPage*)m_lstPages.GetNext(pos);
        if (pPage->m_btnPage.GetSafeHwnd() != NULL && (pPage->m_btnPage.GetStyle() & WS_VISIBLE) != 0 &&
            pPage->m_rectButton.PtInRect(point))
            return pPage;
    }
    return NULL;
}

void CORXOutlookBar::SetPendingPage(int iPageID, COleDataObject* pDataObject)
{
    // The same page returns at once, so the timer runs from the first moment over that button; a
    // different page restarts the wait.
    if (iPageID == m_iPendingPageID)
        return;
    ClearPendingPage();
    m_iPendingPageID = iPageID;
    LPDATAOBJECT lpData = pDataObject != NULL ? pDataObject->GetIDataObject() : NULL;
    if (lpData != NULL)
    {
        // AddRef before an Attach with auto-release gives the bar its own reference to the data
        // object for the length of the wait, which ClearPendingPage gives back.
        lpData->AddRef();
        m_dataPending.Attach(lpData, TRUE);
    }
    if (GetSafeHwnd() != NULL)
        SetTimer(kTimerPageSwitch, kPageSwitchDelay, NULL);
}

void CORXOutlookBar::ClearPendingPage()
{
    m_iPendingPageID = -1;
    m_dataPending.Release();
    if (GetSafeHwnd() != NULL)
        KillTimer(kTimerPageSwitch);
}

DROPEFFECT CORXOutlookBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Entering, leaving or dropping always ends any pending switch, so a switch can only happen
    // while the drag rests over the bar.
    ClearPendingPage();
    return CORXToolBar::OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CORXOutlookBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Only a visible button of a page other than the active one starts a switch; anywhere else the
    // pending page is cleared.
    const CORXOutlookBarPage* pPage = PageButtonFromPoint(point);
    if (pPage != NULL && pPage->m_iPageID != m_iActivePageID)
        SetPendingPage(pPage->m_iPageID, pDataObject);
    else
        ClearPendingPage();
    return CORXToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

void CORXOutlookBar::OnDragLeave()
{
    ClearPendingPage();
    CORXToolBar::OnDragLeave();
}

BOOL CORXOutlookBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    ClearPendingPage();
    return CORXToolBar::OnDrop(pDataObject, dropEffect, point);
}

/////////////////////////////////////////////////////////////////////////////
// Stored state

void CORXOutlookBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // The stored order is the tool bar's part, then the page count, each page with its class,
        // and then the active ID; ReadRecord reads them back in the same order.
        CORXToolBar::Serialize(ar);
        ar.WriteCount(m_lstPages.GetCount());
        for (POSITION pos = m_lstPages.GetHeadPosition(); pos != NULL;)
            ar.WriteObject(m_lstPages.GetNext(pos));
        ar << m_iActivePageID;
        return;
    }

    // The tool bar reads the record whole through the bar's own record, then takes it.
    CORXToolBar::Serialize(ar);
}

namespace
{
// The bar's record beside the tool bar's: its pages (deleted with the record unless taken) and the
// active page.
class COutlookBarRecord : public CORXToolBarRecord
{
public:
    // The record owns its pages until ApplyStateRecord takes them, so pages of a record that is
    // never applied are deleted here.
    virtual ~COutlookBarRecord()
    {
        while (!m_lstPages.IsEmpty())
            delete m_lstPages.RemoveHead();
    }
    CObList m_lstPages;
    int m_iActivePageID = -1;
};
} // namespace

// The whole record, the tool bar's buttons included, is read and checked before the bar changes:
// a wrong count shifts every later field, and a record that is taken in part would leave the
// shortcuts without their pages.
CORXToolBarRecord* CORXOutlookBar::ReadStateRecord(CArchive& ar)
{
    // The unique_ptr frees the record if a read throws. The two-way read is tried first; the usual
    // read runs when it returns FALSE.
    std::unique_ptr<COutlookBarRecord> pRecord(new COutlookBarRecord);
    if (!ReadRecordOfUnknownVersion(ar, pRecord->m_lstButtons, pRecord->m_lstPages, pRecord->m_strText,
                                    pRecord->m_iActivePageID))
        ReadRecord(ar, pRecord->m_lstButtons, pRecord->m_lstPages, pRecord->m_strText,
                   pRecord->m_iActivePageID);
    return pRecord.release();
}

void CORXOutlookBar::ApplyStateRecord(CORXToolBarRecord& record)
{
    // A record of another type is left untouched.
    COutlookBarRecord* pRecord = dynamic_cast<COutlookBarRecord*>(&record);
    if (pRecord == NULL)
        return; // not a record of this bar: nothing of it fits

    // The chevron is cloned before all the buttons go and added back last, so it stays after every
    // shortcut, as AddShortcut expects.
    CORXToolbarButton* pCustomizeCopy = m_pCustomizeBtn != NULL ? m_pCustomizeBtn->Clone() : NULL;
    RemoveAllButtons();
    while (!pRecord->m_lstButtons.IsEmpty())
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)pRecord->m_lstButtons.RemoveHead();
        // Buttons whose command is not permitted are dropped, and checked or pressed states from
        // the stored run are cleared.
        if (!IsCommandPermitted(pButton->m_nID))
        {
            delete pButton;
            continue;
        }
        pButton->m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
        m_Buttons.AddTail(pButton);
        pButton->OnChangeParentWnd(this);
    }
    if (pCustomizeCopy != NULL)
    {
        m_Buttons.AddTail(pCustomizeCopy);
        pCustomizeCopy->OnChangeParentWnd(this);
        m_pCustomizeBtn = pCustomizeCopy;
    }
    if (GetSafeHwnd() != NULL && !pRecord->m_strText.IsEmpty())
        SetWindowText(pRecord->m_strText);
    RebuildAccelerationKeys();

    // The old pages go only after the buttons are in, and the record's pages are taken one by one,
    // so the record deletes none of them.
    DeletePages();
    while (!pRecord->m_lstPages.IsEmpty())
    {
        CORXOutlookBarPage* pPage = (CORXOutlookBarPage*)pRecord->m_lstPages.RemoveHead();
        CreatePageButton(pPage);
        m_lstPages.AddTail(pPage);
    }
    // Every stored page's button is shown, and the active ID, which ReadRecord checked, is taken
    // as stored.
    m_nPageButtonsShown = GetPageCount();
    m_iActivePageID = pRecord->m_iActivePageID;
    m_iFirstVisible = 0;
    if (GetSafeHwnd() != NULL)
        PlaceButtons();
}

// The bar's stored record: the tool bar's part, the pages and the active page. Throws, and leaves
// both lists empty, on anything that is not a sound record.
void CORXOutlookBar::ReadRecord(CArchive& ar, CObList& buttons, CObList& pages, CString& strName,
                                int& iActive)
{
    try
    {
        // The control bar's part is read first, then the buttons, then the pages and the active
        // ID.
        CControlBar::Serialize(ar); // the tool bar's record starts with the control bar's
        ReadStoredButtons(ar, buttons, strName);
        const DWORD nCount = ar.ReadCount();
        // A count above the limit throws before any page is read.
        if (nCount > (DWORD)kMaxStoredPages)
            AfxThrowArchiveException(CArchiveException::badIndex, NULL);
        for (DWORD i = 0; i < nCount; i++)
        {
            CObject* pObj = ar.ReadObject(RUNTIME_CLASS(CORXOutlookBarPage));
            CORXOutlookBarPage* pPage = DYNAMIC_DOWNCAST(CORXOutlookBarPage, pObj);
            // An object that is not a page, the same object handed out twice, or a second page
            // with an ID already read throws.
            if (pPage == NULL || pages.Find(pObj) != NULL)
                AfxThrowArchiveException(CArchiveException::badIndex, NULL);
            for (POSITION pos = pages.GetHeadPosition(); pos != NULL;)
                if (((CORXOutlookBarPage*)pages.GetNext(pos))->m_iPageID == pPage->m_iPageID)
                    AfxThrowArchiveException(CArchiveException::badIndex, NULL);
            pages.AddTail(pPage);
        }
        ar >> iActive;
        // A bar with pages always has one of them active, a bar without pages none.
        BOOL bActiveFound = FALSE;
        for (POSITION pos = pages.GetHeadPosition(); pos != NULL && !bActiveFound;)
            bActiveFound = ((CORXOutlookBarPage*)pages.GetNext(pos))->m_iPageID == iActive;
        // Pages {1, 2} with active 3 throw, as does no page with active 5; no pages with active -1
        // pass.
        if (pages.IsEmpty() ? iActive != -1 : !bActiveFound)
            AfxThrowArchiveException(CArchiveException::badIndex, NULL);
    }
    catch (CException*)
    {
        // On any exception both lists are emptied before the exception goes on, so the caller
        // never holds half a record.
        while (!buttons.IsEmpty())
            delete buttons.RemoveHead();
        while (!pages.IsEmpty())
            delete pages.RemoveHead();
        throw;
    }
}

// State whose version is unknown may or may not hold the page of each shortcut (it was written
// with the page by this bar, without it by a bar that took an unknown version for an old one).
// When the archive starts a memory image, the image is read both ways, the page first, and the
// way that reads it whole and exactly to its end wins; the archive is then moved past it. FALSE
// when the version is known, the archive is none such, or neither way fits: the caller reads on
// as usual.
BOOL CORXOutlookBar::ReadRecordOfUnknownVersion(CArchive& ar, CObList& buttons, CObList& pages,
                                                CString& strName, int& iActive)
{
    // The version counts as unknown only when the workspace exists and reports a negative major or
    // minor number; a known version gives FALSE at once.
    CORXWorkspaceBase* pWorkspace = CORXWorkspaceBase::GetInstance();
    if (pWorkspace == NULL ||
        (pWorkspace->GetSavedVersionMajor() >= 0 && pWorkspace->GetSavedVersionMinor() >= 0))
        return FALSE;
    CMemFile* pFile = dynamic_cast<CMemFile*>(ar.GetFile());
    // The read needs a memory file at its start with nothing yet buffered by the archive, so the
    // bytes copied are exactly the record from its first byte.
    if (pFile == NULL || pFile->GetPosition() != 0 || !ar.IsBufferEmpty())
        return FALSE;
    const ULONGLONG nLength = pFile->GetLength();
    // An empty image, or one over the size limit, is not tried.
    if (nLength == 0 || nLength > 0x1000000)
        return FALSE;
    std::vector<BYTE> bytes((size_t)nLength);
    if (pFile->Read(bytes.data(), (UINT)nLength) != (UINT)nLength)
        return FALSE;
    // The file is rewound after the copy; the archive's buffer is empty, so its next read starts
    // at the first byte again.
    pFile->SeekToBegin();

    for (CORXOutlookButton::PageField field :
         {CORXOutlookButton::PageFieldPresent, CORXOutlookButton::PageFieldAbsent})
    {
        // The static page-field setting steers how each shortcut loads and is restored after each
        // attempt, even one that threw, because the exception is caught inside the loop.
        const CORXOutlookButton::PageField fieldBefore = CORXOutlookButton::s_pageFieldOnLoad;
        CORXOutlookButton::s_pageFieldOnLoad = field;
        BOOL bWhole = FALSE;
        try
        {
            CMemFile image(bytes.data(), (UINT)bytes.size());
            CArchive arImage(&image, CArchive::load);
            ReadRecord(arImage, buttons, pages, strName, iActive);
            // A way wins only when nothing is left in the archive's buffer and the file is at its
            // end. Abort then closes the archive without flushing.
            bWhole = arImage.IsBufferEmpty() && image.GetPosition() == image.GetLength();
            arImage.Abort();
        }
        catch (CException* e)
        {
            e->Delete();
        }
        CORXOutlookButton::s_pageFieldOnLoad = fieldBefore;
        if (bWhole)
        {
            // On success the caller's archive is moved past the whole image by reading it into a
            // throwaway buffer.
            std::vector<BYTE> skip(bytes.size());
            ar.Read(skip.data(), (UINT)skip.size());
            return TRUE;
        }
        // A read that ended short of the image's end leaves its results behind, so they are
        // cleared before the next way is tried.
        while (!buttons.IsEmpty())
            delete buttons.RemoveHead();
        while (!pages.IsEmpty())
            delete pages.RemoveHead();
        strName.Empty();
        iActive = -1;
    }
    return FALSE;
}

// The tool bar's part of a stored bar after the control bar's: the button list (its count, then
// each button with its class), the text-label flag and the bar's name. The tool bar's own reader
// takes a null entry for the end of a short list and lets the caller read on from there; here a
// null entry, an object handed out twice, anything but a button, or a flag that is no BOOL is
// damage and throws, with the list left empty.
void CORXOutlookBar::ReadStoredButtons(CArchive& ar, CObList& buttons, CString& strName)
{
    try
    {
        // The buttons' own reader: a reference back to an item of an earlier button's menu would
        // give that item two owners.
        CORXToolbarButton::ReadList(ar, buttons);
        BOOL bTextLabels = FALSE;
        ar >> bTextLabels >> strName;
        // A BOOL read from the archive can hold any int; anything other than FALSE or TRUE throws.
        if (bTextLabels != FALSE && bTextLabels != TRUE)
            AfxThrowArchiveException(CArchiveException::badIndex, NULL);
    }
    catch (CException*)
    {
        // Whatever was read is deleted before the exception goes on, so the list is empty for the
        // caller.
        while (!buttons.IsEmpty())
            delete buttons.RemoveHead();
        throw;
    }
}
