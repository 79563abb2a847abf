// The sizing bar: sizes and their storage, the non-client layout with its edges and caption
// buttons, resize tracking and row fitting.
#include "ORXSizingControlBar.h"

#include <afxpriv.h>

#include <algorithm>

#include "ORXBarSettings.h"
#include "ORXExtrasHooks.h"
#include "ORXGlobalData.h"
#include "ORXMiniDockFrameWnd.h"
#include "ORXToolBar.h"
#include "ORXToolbarImageList.h"
#include "ORXVisualManager.h"

IMPLEMENT_SERIAL(CORXSizingControlBar, CControlBar, VERSIONABLE_SCHEMA | 1)

HCURSOR CORXSizingControlBar::s_hcurHorz = NULL;
HCURSOR CORXSizingControlBar::s_hcurVert = NULL;
// Default profile section for bars saved with no profile name; GetStateSection adds a trailing
// backslash to it.
CString CORXSizingControlBar::s_strRegSection = _T("ORXSizingControlBar");

namespace
{
// Holds every bar from OnCreate until its destruction. GetAllSizingBars hands it out, so each
// removal path (DestroyWindow, OnDestroy, destructor) takes the bar out before its object goes
// away.
CObList gSizingBars;

const DWORD kEdgeRoomStyle = 0x10;
// The framework's resources that programs link with it.
const UINT kIdcStretch = 30980;
const UINT kIdcStretchVert = 30981;

BOOL IsDockBarID(UINT nID)
{
    // True for the four frame dock bar IDs, which MFC numbers in one contiguous range from top to
    // bottom.
    return nID >= AFX_IDW_DOCKBAR_TOP && nID <= AFX_IDW_DOCKBAR_BOTTOM;
}
} // namespace

BEGIN_MESSAGE_MAP(CORXSizingControlBar, CControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCCALCSIZE()
ON_WM_NCHITTEST()
ON_WM_NCPAINT()
ON_WM_PAINT()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONUP()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_NCMOUSEMOVE()
ON_WM_NCRBUTTONDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_CAPTURECHANGED()
ON_WM_SETCURSOR()
ON_WM_WINDOWPOSCHANGING()
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CORXSizingControlBar::CORXSizingControlBar()
    : m_bHasTabs(TRUE), m_szHorz(200, 200), m_szVert(200, 200), m_szFloat(200, 200), m_szMax(-1, -1),
      m_szMin(33, 32), m_szHorzSaved(0, 0), m_szVertSaved(0, 0), m_bFitToRow(FALSE), m_nDockBarID(0),
      m_bIsSingleInRow(FALSE), m_cxEdge(6), m_cyGripper(0), m_bExpanded(FALSE), m_nTrackHit(0),
      m_ptTrackStart(0, 0), m_sizeTrackStart(0, 0), m_sizeTrack(0, 0), m_bTrackerShown(FALSE),
      m_rectTracker(0, 0, 0, 0), m_cxBorder(5), m_nRollState(0), m_bRolled(FALSE),
      m_btnHide(ORX_HTHIDE, ORX_IDS_HIDE_BAR), m_btnExpand(ORX_HTEXPAND, ORX_IDS_EXPAND_BAR), m_dwSCBStyle(0),
      m_dwNcRowState(0), m_rectGripper(0, 0, 0, 0), m_bActiveCaption(FALSE)
{
}

CORXSizingControlBar::~CORXSizingControlBar()
{
    // A bar deleted with its window still up never sees its own WM_DESTROY (by then it is only a
    // CControlBar), so it leaves both lists here: a redraw of all bars must not find it.
    POSITION pos = gSizingBars.Find(this);
    if (pos != NULL)
        gSizingBars.RemoveAt(pos);
    pos = gAllSizingControlBars.Find(this);
    if (pos != NULL)
        gAllSizingControlBars.RemoveAt(pos);
}

const CObList& CORXSizingControlBar::GetAllSizingBars()
{
    return gSizingBars;
}

BOOL CORXSizingControlBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, CSize sizeDefault,
                                  BOOL bHasGripper, UINT nID, DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    m_szHorz = m_szVert = m_szFloat = sizeDefault;
    // A gripper is at least 12 pixels tall, or taller when the system small caption is. Without a
    // gripper, no caption height is reserved.
    m_cyGripper = bHasGripper ? std::max(12, ::GetSystemMetrics(SM_CYSMCAPTION)) : 0;

    LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    // CBRS_ bits are control-bar styles kept in m_dwStyle, not window styles, so they are cleared
    // before CWnd::Create. WS_CLIPCHILDREN keeps the bar's painting off its child windows.
    dwStyle &= ~CBRS_ALL;
    dwStyle |= WS_CLIPCHILDREN;
    if (!CWnd::Create(lpszClass, lpszWindowName, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Set only after a successful create. With CBRS_SIZE_DYNAMIC, MFC's dock layout asks
    // CalcDynamicLayout for the size instead of CalcFixedLayout.
    m_dwStyle |= CBRS_SIZE_DYNAMIC;
    return TRUE;
}

int CORXSizingControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Find keeps the bar from being listed twice if a window is created again on the same object.
    if (gSizingBars.Find(this) == NULL)
        gSizingBars.AddTail(this);
    m_dwStyle |= kEdgeRoomStyle;
    EnableToolTips();

    // Tool 1 is the Hide button and tool 2 the Expand button, both registered with empty
    // rectangles; Expand updates tool 2's text by that ID. If the tip control cannot be created,
    // the bar runs without tips and PreTranslateMessage skips relaying.
    if (m_wndToolTip.Create(this, TTS_ALWAYSTIP))
    {
        m_wndToolTip.Activate(TRUE);
        if (globalData.m_nMaxToolTipWidth != -1)
            m_wndToolTip.SetMaxTipWidth(globalData.m_nMaxToolTipWidth);
        CRect rectEmpty(0, 0, 0, 0);
        m_wndToolTip.AddTool(this, m_btnHide.m_nTextID, rectEmpty, 1);
        m_wndToolTip.AddTool(this, m_btnExpand.m_nTextID, rectEmpty, 2);
    }

    // The cursors are static and shared by all bars. The first bar created loads them and they are
    // kept afterwards.
    if (s_hcurHorz == NULL)
        s_hcurHorz = AfxGetApp()->LoadCursor(kIdcStretch);
    if (s_hcurVert == NULL)
        s_hcurVert = AfxGetApp()->LoadCursor(kIdcStretchVert);
    if (gAllSizingControlBars.Find(this) == NULL)
        gAllSizingControlBars.AddTail(this);
    return 0;
}

BOOL CORXSizingControlBar::DestroyWindow()
{
    // Only the bar list is left here. Destroying the window runs OnDestroy, which takes the bar
    // from both lists.
    POSITION pos = gSizingBars.Find(this);
    if (pos != NULL)
        gSizingBars.RemoveAt(pos);
    return CControlBar::DestroyWindow();
}

void CORXSizingControlBar::OnDestroy()
{
    POSITION pos = gSizingBars.Find(this);
    if (pos != NULL)
        gSizingBars.RemoveAt(pos);
    pos = gAllSizingControlBars.Find(this);
    if (pos != NULL)
        gAllSizingControlBars.RemoveAt(pos);
    CControlBar::OnDestroy();
}

// Attributes

void CORXSizingControlBar::SetMinSize(int cx, int cy)
{
    m_szMin = CSize(cx, cy);
    // Only the floating size is clipped to the new limits here. Docked sizes are clipped each time
    // CalcFixedLayout reads them.
    m_szFloat = ClipStoredSize(m_szFloat, m_szMin, m_szMax, CSize(32767, 32767));
}

void CORXSizingControlBar::SetMaxSize(int cx, int cy)
{
    m_szMax = CSize(cx, cy);
    m_szFloat = ClipStoredSize(m_szFloat, m_szMin, m_szMax, CSize(32767, 32767));
}

UINT CORXSizingControlBar::GetDockBarID() const
{
    // Returns 0 when floating or without a window. Otherwise returns one of the four dock bar IDs,
    // or 0 if neither the parent nor the alignment names a side.
    if (IsFloating() || m_hWnd == NULL)
        return 0;
    // Docked, the bar's parent is the dock bar of its side; laid out by the frame itself, the bar's
    // alignment names the side.
    HWND hWndParent = ::GetParent(m_hWnd);
    UINT nParentID = hWndParent != NULL ? (UINT)::GetDlgCtrlID(hWndParent) : 0;
    if (IsDockBarID(nParentID))
        return nParentID;
    // Checked in the order top, bottom, left, right: when several alignment bits are set, the
    // first match wins.
    if (m_dwStyle & CBRS_ALIGN_TOP)
        return AFX_IDW_DOCKBAR_TOP;
    if (m_dwStyle & CBRS_ALIGN_BOTTOM)
        return AFX_IDW_DOCKBAR_BOTTOM;
    if (m_dwStyle & CBRS_ALIGN_LEFT)
        return AFX_IDW_DOCKBAR_LEFT;
    if (m_dwStyle & CBRS_ALIGN_RIGHT)
        return AFX_IDW_DOCKBAR_RIGHT;
    return 0;
}

BOOL CORXSizingControlBar::IsHorzDocked() const
{
    UINT nID = GetDockBarID();
    return nID == AFX_IDW_DOCKBAR_TOP || nID == AFX_IDW_DOCKBAR_BOTTOM;
}

BOOL CORXSizingControlBar::IsVertDocked() const
{
    UINT nID = GetDockBarID();
    return nID == AFX_IDW_DOCKBAR_LEFT || nID == AFX_IDW_DOCKBAR_RIGHT;
}

CWnd* CORXSizingControlBar::GetTabWnd() const
{
    // Returns the single child that is a CORXActiveTabLink, or NULL when there are none or two or
    // more, so state code never picks between tab windows. Only children with a permanent MFC
    // object count.
    CWnd* pFound = NULL;
    for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (dynamic_cast<CORXActiveTabLink*>(pWnd) == NULL)
            continue;
        if (pFound != NULL)
            return NULL;
        pFound = pWnd;
    }
    return pFound;
}

// Rows

void CORXSizingControlBar::GetRowBars(CPtrArray& arrBars, int& nThis) const
{
    // Fills arrBars with the visible bars of this bar's row in dock order and sets nThis to this
    // bar's index in it. This bar is always included, even when hidden.
    arrBars.RemoveAll();
    nThis = 0;
    CDockBar* pDockBar = m_pDockBar;
    int nPos = pDockBar != NULL && !pDockBar->m_bFloating ? pDockBar->FindBar((CControlBar*)this) : -1;
    if (nPos < 0)
    {
        // Laid out by the frame itself or floating: the bar is a row of its own.
        nThis = (int)arrBars.Add((void*)this);
        return;
    }
    // A row runs between two NULL entries; place holders of floating bars and hidden bars take
    // no room in it.
    int nStart = nPos;
    // Walks back to the entry just after the previous NULL separator, then forward up to the next
    // one.
    while (nStart > 0 && pDockBar->m_arrBars[nStart - 1] != NULL)
        nStart--;
    for (int i = nStart; i < pDockBar->m_arrBars.GetSize() && pDockBar->m_arrBars[i] != NULL; i++)
    {
        CControlBar* pBar = pDockBar->GetDockedControlBar(i);
        // GetDockedControlBar gives NULL for the place holders of bars now floating; these are
        // skipped along with hidden neighbours.
        if (pBar == NULL || (pBar != this && !pBar->IsVisible()))
            continue;
        if (pBar == this)
            nThis = (int)arrBars.GetSize();
        arrBars.Add(pBar);
    }
}

int CORXSizingControlBar::GetRowLength(BOOL bHorz) const
{
    // The row length comes from the dock bar's rectangle of its last layout. Before any layout
    // that rectangle is empty and the parent's client area is used instead. Horizontal rows give
    // the width, vertical rows the height less 2.
    CRect rectRow(0, 0, 0, 0);
    if (m_pDockBar != NULL)
        rectRow = m_pDockBar->m_rectLayout;
    if (rectRow.IsRectEmpty())
    {
        CWnd* pDockBar = GetParent();
        if (pDockBar != NULL)
            pDockBar->GetClientRect(rectRow);
    }
    return bHorz ? rectRow.Width() : rectRow.Height() - 2;
}

void CORXSizingControlBar::GetRowSizingBars(
    CArray<CORXSizingControlBar*, CORXSizingControlBar*>& arrBars) const
{
    CPtrArray arrRow;
    int nThis = 0;
    GetRowBars(arrRow, nThis);
    // Keeps the order of GetRowBars but drops bars of other classes, so an index here need not
    // match nThis from GetRowBars.
    arrBars.RemoveAll();
    for (INT_PTR i = 0; i < arrRow.GetSize(); i++)
    {
        CControlBar* pBar = (CControlBar*)arrRow[i];
        if (pBar->IsKindOf(RUNTIME_CLASS(CORXSizingControlBar)))
            arrBars.Add((CORXSizingControlBar*)pBar);
    }
}

// Arithmetic

CSize CORXSizingControlBar::ClipStoredSize(CSize size, CSize sizeMin, CSize sizeMax, CSize sizeScreen)
{
    // A maximum below 1 and a screen extent of 0 or less mean no limit. The minimum is applied
    // last, so it wins over both: size (500, 10) with min (33, 32), max (-1, -1) and screen
    // (32767, 32767) gives (500, 32); a width of 40 with max 20 and min 33 gives 33.
    if (sizeMax.cx >= 1)
        size.cx = std::min(size.cx, sizeMax.cx);
    if (sizeMax.cy >= 1)
        size.cy = std::min(size.cy, sizeMax.cy);
    if (sizeScreen.cx > 0)
        size.cx = std::min(size.cx, sizeScreen.cx);
    if (sizeScreen.cy > 0)
        size.cy = std::min(size.cy, sizeScreen.cy);
    size.cx = std::max(size.cx, sizeMin.cx);
    size.cy = std::max(size.cy, sizeMin.cy);
    return size;
}

BOOL CORXSizingControlBar::FitRowLengths(CArray<int, int>& arrLengths, const CArray<int, int>& arrMinLengths,
                                         int nAvailable, int nSlack)
{
    // Makes the lengths sum exactly to nAvailable, one pixel at a time in round-robin order, never
    // taking a bar below its minimum. Returns FALSE with the lengths untouched when the list is
    // empty, the counts differ, or the minimums plus nSlack exceed what is available.
    INT_PTR nBars = arrLengths.GetSize();
    if (nBars == 0 || arrMinLengths.GetSize() != nBars)
        return FALSE;
    int nMinTotal = 0;
    int nTotal = 0;
    for (INT_PTR i = 0; i < nBars; i++)
    {
        nMinTotal += arrMinLengths[i];
        nTotal += arrLengths[i];
    }
    if (nMinTotal + nSlack > nAvailable)
        return FALSE;

    // Bars below their minimum are first raised to it, so that shrinking can always end.
    for (INT_PTR i = 0; i < nBars; i++)
        if (arrLengths[i] < arrMinLengths[i])
        {
            nTotal += arrMinLengths[i] - arrLengths[i];
            arrLengths[i] = arrMinLengths[i];
        }

    // Example: lengths {100, 50}, minimums {33, 33}, available 160 give a total of 150 and nDiff
    // 10; each pass adds 1 per bar, ending at {105, 55}. With lengths {100, 100} and available
    // 150, nDiff is -50 and each bar loses 25, giving {75, 75}.
    int nDiff = nAvailable - nTotal;
    while (nDiff != 0)
    {
        for (INT_PTR i = 0; i < nBars && nDiff != 0; i++)
        {
            if (nDiff > 0)
            {
                arrLengths[i]++;
                nDiff--;
            }
            else if (arrLengths[i] > arrMinLengths[i])
            {
                // A bar already at its minimum is passed over, so the bars above their minimum
                // absorb the rest of the shrink.
                arrLengths[i]--;
                nDiff++;
            }
        }
    }
    return TRUE;
}

int CORXSizingControlBar::ExpandedLength(int nAvailable, int nOthersMinTotal, int nOwnMin)
{
    // The expanded bar takes the row less the other bars' minimums, but never less than its own
    // minimum: available 600, others' minimums 66 and own 33 give 534.
    return std::max(nAvailable - nOthersMinTotal, nOwnMin);
}

// Layout

void CORXSizingControlBar::FitRow()
{
    // Shares the row among its sizing bars and gives them all the largest thickness found. Other
    // bars keep their window lengths, which are subtracted from the space available. When the
    // minimums do not fit, no stored size changes.
    CPtrArray arrRow;
    int nThis = 0;
    GetRowBars(arrRow, nThis);
    BOOL bHorz = IsHorzDocked();

    int nAvailable = GetRowLength(bHorz);

    CArray<CORXSizingControlBar*, CORXSizingControlBar*> arrSizing;
    CArray<int, int> arrLengths, arrMins;
    int nThickness = 0;
    for (INT_PTR i = 0; i < arrRow.GetSize(); i++)
    {
        CControlBar* pBar = (CControlBar*)arrRow[i];
        CORXSizingControlBar* pSizing = DYNAMIC_DOWNCAST(CORXSizingControlBar, pBar);
        if (pSizing == NULL)
        {
            // Other bars keep their lengths; the sizing bars share what is left.
            CRect rectBar;
            pBar->GetWindowRect(rectBar);
            nAvailable -= bHorz ? rectBar.Width() : rectBar.Height();
            continue;
        }
        CSize& size = bHorz ? pSizing->m_szHorz : pSizing->m_szVert;
        arrSizing.Add(pSizing);
        arrLengths.Add(bHorz ? size.cx : size.cy);
        arrMins.Add(bHorz ? pSizing->m_szMin.cx : pSizing->m_szMin.cy);
        // Thickness is the extent across the row: the height in a horizontal row, the width in a
        // vertical one.
        nThickness = std::max(nThickness, (int)(bHorz ? size.cy : size.cx));
    }
    if (!FitRowLengths(arrLengths, arrMins, nAvailable))
        return;
    for (INT_PTR i = 0; i < arrSizing.GetSize(); i++)
    {
        CORXSizingControlBar* pSizing = arrSizing[i];
        if (bHorz)
            pSizing->m_szHorz = CSize(arrLengths[i], nThickness);
        else
            pSizing->m_szVert = CSize(nThickness, arrLengths[i]);
    }
}

DWORD CORXSizingControlBar::GetNcRowState() const
{
    // Packs where the bar sits so RelayoutRowBars can tell when its frame is stale. The dock bar
    // ID is shifted left by 4; value 1 marks first in row, 2 last in row, 4 fewer than two sizing
    // bars. A bar alone in its row gets 1|2|4 = 7 in the low bits.
    CPtrArray arrRow;
    int nThis = 0;
    GetRowBars(arrRow, nThis);
    int nSizing = 0;
    for (INT_PTR i = 0; i < arrRow.GetSize(); i++)
        if (((CControlBar*)arrRow[i])->IsKindOf(RUNTIME_CLASS(CORXSizingControlBar)))
            nSizing++;
    DWORD dwState = (DWORD)GetDockBarID() << 4;
    if (nThis == 0)
        dwState |= 1;
    if (nThis == (int)arrRow.GetSize() - 1)
        dwState |= 2;
    if (nSizing < 2)
        dwState |= 4;
    return dwState;
}

void CORXSizingControlBar::RelayoutRowBars(
    const CArray<CORXSizingControlBar*, CORXSizingControlBar*>& arrBars)
{
    // A layout that only measures moves no window.
    CDockBar* pDockBar = m_pDockBar;
    if (pDockBar == NULL || pDockBar->m_bFloating || pDockBar->m_bLayoutQuery || pDockBar->m_hWnd == NULL)
        return;
    // The dock bar moves only bars whose rectangles change, but a bar's borders, edges and expand
    // button also change when a neighbour leaves or joins the row around it. Which bars are stale
    // is settled before any pending show is taken: until the moves end, such a bar counts as hidden.
    CArray<BOOL, BOOL> arrStale;
    for (INT_PTR i = 0; i < arrBars.GetSize(); i++)
        arrStale.Add(arrBars[i]->m_hWnd != NULL && arrBars[i]->GetNcRowState() != arrBars[i]->m_dwNcRowState);

    AFX_SIZEPARENTPARAMS layout;
    memset(&layout, 0, sizeof(layout));
    // The count is only a hint and is at least 1. All moves are batched and applied together by
    // EndDeferWindowPos; a failed call leaves hDWP NULL, which ends the loop.
    layout.hDWP = ::BeginDeferWindowPos(std::max((int)arrBars.GetSize(), 1));
    for (INT_PTR i = 0; i < arrBars.GetSize() && layout.hDWP != NULL; i++)
    {
        CORXSizingControlBar* pBar = arrBars[i];
        if (pBar->m_hWnd == NULL)
            continue;
        // Any pending show or hide of the bar goes into the same batch.
        pBar->RecalcDelayShow(&layout);
        // SWP_FRAMECHANGED with no move or size makes Windows send WM_NCCALCSIZE, so edges and
        // buttons are laid out again for the bar's new place in the row.
        if (arrStale[i] && layout.hDWP != NULL)
            layout.hDWP =
                ::DeferWindowPos(layout.hDWP, pBar->m_hWnd, NULL, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
}

void CORXSizingControlBar::RefreshRowState()
{
    // Caches the side and whether the bar is the only sizing bar in its row; Expand reads the
    // latter to refuse expanding a lone bar.
    m_nDockBarID = GetDockBarID();
    CArray<CORXSizingControlBar*, CORXSizingControlBar*> arrSizing;
    GetRowSizingBars(arrSizing);
    m_bIsSingleInRow = arrSizing.GetSize() < 2;
}

CSize CORXSizingControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The row is known before any answer: the caption buttons and Expand depend on it.
    RefreshRowState();
    CPtrArray arrRow;
    int nThis = 0;
    GetRowBars(arrRow, nThis);
    CArray<CORXSizingControlBar*, CORXSizingControlBar*> arrSizing;
    GetRowSizingBars(arrSizing);
    // A stretched request asks for the whole row: 32767 along the row and the stored thickness
    // across it. It returns before any relayout or fitting.
    if (bStretch)
        return bHorz ? CSize(32767, m_szHorz.cy) : CSize(m_szVert.cx, 32767);

    RelayoutRowBars(arrSizing);
    int nAvailable = GetRowLength(bHorz);

    // CalcDynamicLayout sets m_bFitToRow when docking asks with length -1. Only the first bar of
    // the row fits it, for every sizing bar in it, and then clears its flag; a bar further along
    // keeps its flag.
    if (m_nDockBarID != 0 && m_bFitToRow && nThis == 0)
    {
        FitRow();
        m_bFitToRow = FALSE;
    }

    // The stored docked size is clipped to the minimum and maximum only; a screen extent of 0 sets
    // no limit.
    CSize size = ClipStoredSize(bHorz ? m_szHorz : m_szVert, m_szMin, m_szMax, CSize(0, 0));
    LONG& nLength = bHorz ? size.cx : size.cy;
    const int nMinLength = bHorz ? m_szMin.cx : m_szMin.cy;
    int nOthersMin = 0;
    BOOL bOtherExpanded = FALSE;
    for (INT_PTR i = 0; i < arrSizing.GetSize(); i++)
    {
        if (arrSizing[i] == this)
            continue;
        nOthersMin += bHorz ? arrSizing[i]->m_szMin.cx : arrSizing[i]->m_szMin.cy;
        if (arrSizing[i]->m_bExpanded)
            bOtherExpanded = TRUE;
    }
    // While another bar in the row is expanded, this one shrinks to its minimum; an expanded bar
    // takes ExpandedLength. With a 600 row and three bars of minimum 33, the expanded bar gets 534
    // and the others 33 each.
    if (bOtherExpanded)
        nLength = nMinLength;
    else if (m_bExpanded)
        nLength = ExpandedLength(nAvailable, nOthersMin, nMinLength);
    return size;
}

CSize CORXSizingControlBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    // Only a frame that has really rolled up gives the bar its own height: a rolled flag read
    // back from storage must not shrink a frame that is open.
    CORXMiniDockFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CORXMiniDockFrameWnd, GetParentFrame());
    if (IsFloating() && m_bRolled && pMiniFrame != NULL && pMiniFrame->IsRolled() && !IsFocusInside())
    {
        CRect rectFrame;
        pMiniFrame->GetWindowRect(rectFrame);
        // The rolled height is the frame's window height less 1, never below 0.
        return CSize(m_szFloat.cx, std::max(rectFrame.Height() - 1, 0));
    }
    if (dwMode & (LM_HORZDOCK | LM_VERTDOCK))
    {
        // Docked requests go to CalcFixedLayout. A length of -1 asks for a fresh fit of the row,
        // recorded in m_bFitToRow.
        if (nLength == -1)
            m_bFitToRow = TRUE;
        return CalcFixedLayout(dwMode & LM_STRETCH, dwMode & LM_HORZDOCK);
    }
    // A floating resize gives a new length in one direction; LM_LENGTHY means it is the height.
    // Requests for the most recent width and commits keep the stored size.
    if (!(dwMode & (LM_MRUWIDTH | LM_COMMIT)) && nLength != -1)
    {
        if (dwMode & LM_LENGTHY)
            m_szFloat.cy = nLength;
        else
            m_szFloat.cx = nLength;
    }
    // The floating size is clipped on every call, so a drag never takes the bar below its minimum.
    m_szFloat = ClipStoredSize(m_szFloat, m_szMin, m_szMax, CSize(0, 0));
    return m_szFloat;
}

// State

CString CORXSizingControlBar::GetStateSection(LPCTSTR lpszProfileName) const
{
    // The profile functions take a section below the application's profile key: a bar saved on its
    // own gets the key of its section there (with its trailing backslash), beside the workspace's.
    CString strProfile = lpszProfileName;
    if (strProfile.IsEmpty())
        strProfile = s_strRegSection + _T("\\");
    CString strSection;
    // Example: an empty profile name and control ID 5 give ORXSizingControlBar\-SCBar-5; profile
    // name Work gives Work-SCBar-5.
    strSection.Format(_T("%s-SCBar-%d"), (LPCTSTR)strProfile, GetDlgCtrlID());
    return strSection;
}

void CORXSizingControlBar::SaveState(LPCTSTR lpszProfileName)
{
    // Writes the keys that LoadState reads: all three sizes, the expanded flag, the roll state
    // when one is set, and the active tab when the bar has one tab window.
    CString strSection = GetStateSection(lpszProfileName);
    CWinApp* pApp = AfxGetApp();

    UINT nDockID = GetDockBarID();
    BOOL bHorz = nDockID == AFX_IDW_DOCKBAR_TOP || nDockID == AFX_IDW_DOCKBAR_BOTTOM;
    BOOL bVert = nDockID == AFX_IDW_DOCKBAR_LEFT || nDockID == AFX_IDW_DOCKBAR_RIGHT;
    // An expanded bar stores the size it goes back to, not the whole row it holds now.
    CSize szHorz = m_bExpanded && bHorz ? m_szHorzSaved : m_szHorz;
    CSize szVert = m_bExpanded && bVert ? m_szVertSaved : m_szVert;
    pApp->WriteProfileInt(strSection, _T("sizeHorzCX"), szHorz.cx);
    pApp->WriteProfileInt(strSection, _T("sizeHorzCY"), szHorz.cy);
    pApp->WriteProfileInt(strSection, _T("sizeVertCX"), szVert.cx);
    pApp->WriteProfileInt(strSection, _T("sizeVertCY"), szVert.cy);
    pApp->WriteProfileInt(strSection, _T("sizeFloatCX"), m_szFloat.cx);
    pApp->WriteProfileInt(strSection, _T("sizeFloatCY"), m_szFloat.cy);
    pApp->WriteProfileInt(strSection, _T("Expanded"), m_bExpanded);
    // Roll keys are written only for a nonzero roll state, so a bar never rolled leaves any
    // earlier values in the profile as they were.
    if (m_nRollState != 0)
    {
        pApp->WriteProfileInt(strSection, _T("RolledFloat"), m_bRolled);
        pApp->WriteProfileInt(strSection, _T("RolledFloatDynamicState"), m_nRollState);
    }
    CORXActiveTabLink* pTabs = dynamic_cast<CORXActiveTabLink*>(GetTabWnd());
    if (m_bHasTabs && pTabs != NULL)
        pApp->WriteProfileInt(strSection, _T("ActiveTab"), pTabs->GetActiveTab());
}

void CORXSizingControlBar::LoadState(LPCTSTR lpszProfileName)
{
    // Each stored value defaults to the member's current value, so a missing key leaves that
    // member unchanged.
    CString strSection = GetStateSection(lpszProfileName);
    CWinApp* pApp = AfxGetApp();

    // A stored size is raised to the minimum. A damaged one far beyond any window is held to the
    // largest window extent, so that sharing a row out pixel by pixel ends and sums cannot overflow.
    const CSize sizeNoMax(-1, -1);
    const CSize sizeLargest(32767, 32767);
    CSize size;
    size.cx = (int)pApp->GetProfileInt(strSection, _T("sizeHorzCX"), m_szHorz.cx);
    size.cy = (int)pApp->GetProfileInt(strSection, _T("sizeHorzCY"), m_szHorz.cy);
    m_szHorz = ClipStoredSize(size, m_szMin, sizeNoMax, sizeLargest);
    size.cx = (int)pApp->GetProfileInt(strSection, _T("sizeVertCX"), m_szVert.cx);
    size.cy = (int)pApp->GetProfileInt(strSection, _T("sizeVertCY"), m_szVert.cy);
    m_szVert = ClipStoredSize(size, m_szMin, sizeNoMax, sizeLargest);
    size.cx = (int)pApp->GetProfileInt(strSection, _T("sizeFloatCX"), m_szFloat.cx);
    size.cy = (int)pApp->GetProfileInt(strSection, _T("sizeFloatCY"), m_szFloat.cy);
    m_szFloat = ClipStoredSize(size, m_szMin, sizeNoMax, sizeLargest);

    // Goes through Expand, which saves the sizes just loaded as the ones to return to. Expand does
    // nothing while floating, while the bar is alone in its row, or with fewer than two sizing
    // bars in the row.
    if (pApp->GetProfileInt(strSection, _T("Expanded"), 0) != 0 && !m_bExpanded)
        Expand(TRUE);

    m_bRolled = pApp->GetProfileInt(strSection, _T("RolledFloat"), m_bRolled) != 0;
    m_nRollState = (int)pApp->GetProfileInt(strSection, _T("RolledFloatDynamicState"), m_nRollState);
    // States 2 and 4 mark the bar rolled whatever the stored flag says.
    if (m_nRollState == 2 || m_nRollState == 4)
        m_bRolled = TRUE;
    CORXMiniDockFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CORXMiniDockFrameWnd, GetParentFrame());
    // The frame is given the roll state only when the bar already floats in this framework's mini
    // frame.
    if (m_nRollState != 0 && IsFloating() && pMiniFrame != NULL)
        pMiniFrame->SetRollState(m_nRollState);

    // The tab stored may be one the bar no longer has: the tab window refuses it and keeps its own.
    CORXActiveTabLink* pTabs = dynamic_cast<CORXActiveTabLink*>(GetTabWnd());
    if (m_bHasTabs && pTabs != NULL)
        pTabs->SetActiveTab((int)pApp->GetProfileInt(strSection, _T("ActiveTab"), 0));
}

// Operations

void CORXSizingControlBar::Expand(BOOL bToggle)
{
    // bToggle TRUE flips the state; FALSE only expands and does nothing when the bar is already
    // expanded. Expanding needs a docked bar that shares its row with another sizing bar.
    if (IsFloating() || m_bIsSingleInRow)
        return;
    if (!bToggle && m_bExpanded)
        return;
    CArray<CORXSizingControlBar*, CORXSizingControlBar*> arrSizing;
    GetRowSizingBars(arrSizing);
    if (arrSizing.GetSize() < 2)
        return;

    // Expanding saves both docked sizes. Collapsing restores only the current side, and only from
    // a saved size with a positive length, so a bar never expanded keeps its own size.
    if (!m_bExpanded)
    {
        m_szHorzSaved = m_szHorz;
        m_szVertSaved = m_szVert;
    }
    else
    {
        if (IsHorzDocked() && m_szHorzSaved.cx > 0)
            m_szHorz = m_szHorzSaved;
        if (IsVertDocked() && m_szVertSaved.cy > 0)
            m_szVert = m_szVertSaved;
    }
    m_bExpanded = !m_bExpanded;

    // At most one bar per row stays expanded. Any other expanded bar is collapsed without
    // restoring its saved size, and its tip text and Expand button are updated.
    for (INT_PTR i = 0; i < arrSizing.GetSize(); i++)
    {
        CORXSizingControlBar* pOther = arrSizing[i];
        if (pOther == this || !pOther->m_bExpanded)
            continue;
        pOther->m_bExpanded = FALSE;
        if (pOther->m_wndToolTip.GetSafeHwnd() != NULL)
            pOther->m_wndToolTip.UpdateTipText(ORX_IDS_EXPAND_BAR, pOther, 2);
        pOther->RedrawButton(pOther->m_btnExpand);
    }
    RedrawButton(m_btnExpand);
    // The new lengths take effect only through the frame's layout, which asks every bar for its
    // size again.
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL)
        pFrame->RecalcLayout();
}

void CORXSizingControlBar::EnableChildren(BOOL bEnable)
{
    // Acts on direct children only; their own children keep their enabled state.
    for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        ::EnableWindow(hWnd, bEnable);
}

BOOL CORXSizingControlBar::IsFocusInside() const
{
    // True when the focus is the bar or any descendant of it; false when no window has the focus.
    HWND hWndFocus = ::GetFocus();
    return m_hWnd != NULL && hWndFocus != NULL && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
}

void CORXSizingControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // Runs on every idle command-UI update, but repaints the caption only when the focus moves
    // into or out of the bar.
    BOOL bActive = IsFocusInside();
    if (bActive != m_bActiveCaption)
    {
        m_bActiveCaption = bActive;
        SendMessage(WM_NCPAINT);
    }
}

BOOL CORXSizingControlBar::PreTranslateMessage(MSG* pMsg)
{
    // Client-area mouse messages go to the tip control unchanged so it can time and place its
    // tips.
    if (m_wndToolTip.GetSafeHwnd() != NULL && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        m_wndToolTip.RelayEvent(pMsg);
    if (m_wndToolTip.GetSafeHwnd() != NULL && pMsg->message >= WM_NCMOUSEMOVE &&
        pMsg->message <= WM_NCMBUTTONDBLCLK)
    {
        // The buttons live in the non-client area: the tip control works in client coordinates.
        MSG msg = *pMsg;
        // The coordinates are sign-extended from the low and high words, so negative positions on
        // monitors left of or above the primary one keep their sign.
        CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
        ScreenToClient(&pt);
        msg.message = WM_MOUSEMOVE;
        msg.lParam = MAKELPARAM(pt.x, pt.y);
        m_wndToolTip.RelayEvent(&msg);
    }
    return CControlBar::PreTranslateMessage(pMsg);
}
