// CORXToolBar: size requests, wrapping into rows, button placement and painting through one bitmap.
#include "ORXToolBar.h"

#include "ORXGlobalData.h"
#include "ORXExtrasHooks.h"
#include "ORXVisualManager.h"

#include <afxpriv.h>
#include <afxext.h>

#include <algorithm>

CFont* CORXToolBar::GetBarFont() const
{
    return (m_dwStyle & CBRS_ORIENT_HORZ) ? &globalData.fontRegular : &globalData.fontVert;
}

// Packs the two flags into the LM_ mode bits and passes -1, which every layout path reads as "no
// requested length".
CSize CORXToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
}

CSize CORXToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    // A docked bar asked for no particular length, and neither for its MRU width nor to commit,
    // gets the fixed layout of its dock side; any other request goes through the full mode-driven
    // layout with the length it names.
    if (nLength == -1 && !(dwMode & (LM_MRUWIDTH | LM_COMMIT)) && (dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout(dwMode & LM_STRETCH, dwMode & LM_HORZDOCK);
    return CalcLayout(dwMode, nLength);
}

CSize CORXToolBar::CalcLayout(DWORD dwMode, int nLength)
{
    return WrapButtons(nLength, dwMode);
}

// CalcInsideRect shrinks a rect by the bar's borders, so starting from an empty rect leaves
// negative extents whose magnitudes are the border totals. For example, if it takes 4 from the
// width and 6 from the height, the result is (4, 6).
CSize CORXToolBar::CalcInsideSize(BOOL bHorz) const
{
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    return CSize(-rect.Width(), -rect.Height());
}

// Sizes the bar in four steps: choose wrap points for the mode, measure the buttons, add the
// borders, then apply stretch. The chevron is first reset to take room, so that a pass that left
// it collapsed does not shrink the measurement.
CSize CORXToolBar::WrapButtons(int nLength, DWORD dwMode)
{
    CORXChevron* pChevron = GetChevron();
    if (pChevron != NULL)
        pChevron->SetNoRoom(FALSE);
    // Must run before any wrap or measure, because both CalcSize and PlaceButtons read the fixed
    // row height it sets.
    CalcMaxButtonHeight();
    // A fixed-size bar keeps the wrap flags it already has.
    if (!(m_dwStyle & CBRS_SIZE_FIXED))
    {
        // For a bar that is not dynamic, 32767 means one row when horizontal and 0 means the
        // narrowest column otherwise.
        if (!(m_dwStyle & CBRS_SIZE_DYNAMIC))
            SizeToolBar((dwMode & LM_HORZ) ? 32767 : 0);
        else if (dwMode & LM_MRUWIDTH)
            SizeToolBar(m_nMRUWidth);
        else if (dwMode & LM_HORZDOCK)
            SizeToolBar(32767);
        else if (dwMode & LM_VERTDOCK)
            SizeToolBar(0);
        else if (nLength == -1)
            SizeToolBar((m_dwStyle & CBRS_FLOATING) ? (int)m_nMRUWidth : ((dwMode & LM_HORZ) ? 32767 : 0));
        else
        {
            // The requested length includes the borders, so they are taken off before wrapping.
            // For example, nLength 200 with 10 of horizontal border wraps the buttons to 190.
            CSize sizeInside = CalcInsideSize((dwMode & LM_HORZ) != 0);
            // LM_LENGTHY means the length is a height, which SizeToolBar handles by widening step
            // by step until the rows fit.
            if (dwMode & LM_LENGTHY)
                SizeToolBar(nLength - sizeInside.cy, TRUE);
            else
                SizeToolBar(nLength - sizeInside.cx);
        }
    }
    // CalcSize takes "vertically docked", the inverse of LM_HORZ.
    CSize size = CalcSize(!(dwMode & LM_HORZ));
    // A chevron with nothing to offer takes no room.
    if (pChevron != NULL && !pChevron->HasCustomizeCommand() && !pChevron->HasInvisibleButtons())
    {
        // Once the chevron is marked as having no room, its measured size shrinks, so the bar is
        // measured again without the space it would take.
        pChevron->SetNoRoom(TRUE);
        size = CalcSize(!(dwMode & LM_HORZ));
    }
    // The MRU width is recorded only when a floating, dynamic, horizontal bar commits a size.
    // Later LM_MRUWIDTH requests and floating requests with length -1 wrap to it.
    if ((dwMode & LM_COMMIT) && (m_dwStyle & CBRS_FLOATING) && (m_dwStyle & CBRS_SIZE_DYNAMIC) &&
        (dwMode & LM_HORZ))
        m_nMRUWidth = size.cx;
    // The borders are added after the MRU width is stored, so that width is the button area alone,
    // which is what SizeToolBar expects back.
    CSize sizeInside = CalcInsideSize((dwMode & LM_HORZ) != 0);
    size += sizeInside;
    if (dwMode & LM_STRETCH)
    {
        // A stretched bar takes the frame's length along its edge: the frame asks for 32767.
        if (dwMode & LM_HORZ)
            size.cx = std::max(size.cx, (LONG)32767);
        else
            size.cy = std::max(size.cy, (LONG)32767);
    }
    RebuildAccelerationKeys();
    return size;
}

// Fills rows greedily and marks the last button of each row with m_bWrap; the return value is the
// row count. For example, with nWidth 100 and three buttons 40 wide, x runs 40 and 80, the third
// would reach 120, so the second is marked, the count becomes 2 and x restarts at 40.
int CORXToolBar::WrapToolBar(int nWidth, int nHeight)
{
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetBarFont());
    // A floating bar grows downward freely, so the height limit is lifted.
    if (m_dwStyle & CBRS_FLOATING)
        nHeight = 32767;
    BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CSize sizeCell = GetCellSize();
    // A docked horizontal bar keeps the customize button's width free at its end.
    if (m_pCustomizeBtn != NULL && bHorz && !(m_dwStyle & CBRS_FLOATING))
        nWidth -= m_pCustomizeBtn->OnCalculateSize(&dc, sizeCell, bHorz).cx;
    int nRows = 1;
    int x = 0, y = 0;
    CORXToolbarButton* pPrev = NULL;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        // The customize button is never wrapped or counted in a row, and its flag is left as it
        // is.
        if (pButton == m_pCustomizeBtn)
            continue;
        // Every flag is cleared first, so that wraps from an earlier, narrower call cannot
        // survive.
        pButton->m_bWrap = FALSE;
        BOOL bSeparator = (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
        // A separator that would start a row takes no width, the same rule CalcSize and
        // PlaceButtons follow.
        CSize size =
            bSeparator && x == 0 ? CSize(0, 0) : CSize(pButton->OnCalculateSize(&dc, sizeCell, bHorz));
        // Only a real button past the width starts a row, and only when another row still fits
        // under nHeight; a separator may run past the edge instead.
        if (!bSeparator && x > 0 && x + size.cx > nWidth && pPrev != NULL &&
            y + 2 * sizeCell.cy + ORX_TOOLBAR_ROW_GAP <= nHeight)
        {
            pPrev->m_bWrap = TRUE;
            nRows++;
            x = 0;
            y += sizeCell.cy + ORX_TOOLBAR_ROW_GAP;
        }
        x += size.cx;
        pPrev = pButton;
    }
    dc.SelectObject(pOldFont);
    return nRows;
}

// Chooses the wrap points for a requested length. Horizontally it finds the narrowest width that
// keeps the row count the full length gives; vertically it widens until the height fits. Either
// path then re-wraps at the width the chosen layout actually measures. Without a window nothing is
// changed.
void CORXToolBar::SizeToolBar(int nLength, BOOL bVert)
{
    if (GetSafeHwnd() == NULL)
        return;
    if (!bVert)
    {
        int nMin = 0, nMax = nLength;
        int nTarget = WrapToolBar(nLength);
        // If width 0 already gives the target row count, every width does, and no search is
        // needed.
        if (WrapToolBar(0) != nTarget && nLength > 0)
        {
            for (;;)
            {
                // The search keeps nMax giving the target row count and nMin giving a different
                // one. For example, with nLength 300 and a target of 2 rows: mid 150 gives 3 rows,
                // so nMin becomes 150; mid 225 gives 2, so nMax becomes 225; the search narrows
                // until the two differ by 1.
                int nMid = (nMin + nMax) / 2;
                int nRows = WrapToolBar(nMid);
                if (nRows == nTarget)
                    nMax = nMid;
                else
                {
                    // nMin equal to nMid only happens when nMax is nMin + 1 on entry, so nMax is
                    // the answer.
                    if (nMin == nMid)
                    {
                        WrapToolBar(nMax);
                        break;
                    }
                    nMin = nMid;
                }
                if (nMax - nMin <= 1)
                {
                    // Leaves the flags set for the narrowest width known to give the target count.
                    WrapToolBar(nRows == nTarget ? nMid : nMax);
                    break;
                }
            }
        }
    }
    else
    {
        // Narrowest wrap first, then one cell wider at a time until the height fits; the walk ends
        // at the one-row width at the latest.
        int nStep = GetColumnWidth();
        // A step of at least 1 keeps the loop moving when the column width is zero or negative.
        if (nStep <= 0)
            nStep = 1;
        WrapToolBar(32767);
        // The one-row width is the upper bound of the walk, so it ends even if no width meets the
        // height.
        int nOneRowWidth = CalcSize(FALSE).cx;
        for (int nWidth = 0;; nWidth += nStep)
        {
            WrapToolBar(nWidth);
            if (CalcSize(FALSE).cy <= nLength || nWidth >= nOneRowWidth)
                break;
        }
    }
    // Re-wrapping at the measured width removes the slack between the trial width and the real row
    // widths.
    WrapToolBar(CalcSize(FALSE).cx);
}

// Measures the bar from the current wrap flags. Horizontally, rows advance at each flagged button
// and the result is the widest row by the total row height; vertically, buttons stack and the
// result is the widest button by the summed height. With no buttons or no window the result is one
// cell.
CSize CORXToolBar::CalcSize(BOOL bVertDock)
{
    CSize sizeCell = GetCellSize();
    if (GetCount() == 0 || GetSafeHwnd() == NULL)
        return sizeCell;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetBarFont());
    CSize sizeResult(0, 0);
    CPoint cur(0, 0);
    int nRowHeight = sizeCell.cy;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        // On a floating bar the loop stops at the customize button, so it and anything after it
        // add nothing.
        if (pButton == m_pCustomizeBtn && (m_dwStyle & CBRS_FLOATING))
            break;
        CSize size = pButton->OnCalculateSize(&dc, sizeCell, !bVertDock);
        // The fixed row height replaces each button's own height, in both orientations.
        if (m_bFixedRowHeight)
            size.cy = m_nFixedRowHeight;
        if (!bVertDock)
        {
            if ((pButton->m_nStyle & TBBS_SEPARATOR) && cur.x == 0)
                size = CSize(0, 0);
            cur.x += size.cx;
            sizeResult.cx = std::max(sizeResult.cx, cur.x);
            // Each row is at least one cell tall, even if all its buttons are shorter.
            sizeResult.cy = std::max(sizeResult.cy, cur.y + std::max(size.cy, (LONG)nRowHeight));
            if (pButton->m_bWrap)
            {
                cur.x = 0;
                cur.y += nRowHeight + ORX_TOOLBAR_ROW_GAP;
            }
        }
        else
        {
            cur.y += size.cy;
            sizeResult.cx = std::max(sizeResult.cx, size.cx);
            sizeResult.cy = cur.y;
        }
    }
    dc.SelectObject(pOldFont);
    return sizeResult;
}

// Text shown below the images can make buttons taller than a cell. This finds the tallest such
// button and, if it exceeds the cell, stores it as the fixed row height for CalcSize and
// PlaceButtons. The reset at the top drops a fixed height left over after labels were turned off
// or the bar turned vertical.
int CORXToolBar::CalcMaxButtonHeight()
{
    m_bFixedRowHeight = FALSE;
    m_nFixedRowHeight = 0;
    if (!(m_dwStyle & CBRS_ORIENT_HORZ) || !m_bTextLabels || GetSafeHwnd() == NULL)
        return 0;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetBarFont());
    CSize sizeCell = GetCellSize();
    int nMax = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        if (!pButton->m_bTextBelow)
            continue;
        // Buttons with no text get their default text here, so the measurement includes the label
        // that will be drawn.
        if (pButton->m_strText.IsEmpty())
            OnSetDefaultButtonText(pButton);
        nMax = std::max(nMax, (int)pButton->OnCalculateSize(&dc, sizeCell, TRUE).cy);
    }
    dc.SelectObject(pOldFont);
    if (nMax > sizeCell.cy)
    {
        m_bFixedRowHeight = TRUE;
        m_nFixedRowHeight = nMax;
        return nMax;
    }
    return 0;
}

// The text-below flags are set first, because the layout the parent triggers reads them through
// CalcMaxButtonHeight. A rebar band is resized in place; any other parent frame lays out all its
// bars again.
void CORXToolBar::AdjustLayout()
{
    if (GetSafeHwnd() == NULL)
        return;
    BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        if (!(pButton->m_nStyle & TBBS_SEPARATOR))
            pButton->m_bTextBelow = m_bTextLabels && bHorz;
    }
    if (DYNAMIC_DOWNCAST(CReBar, GetParent()) != NULL)
        UpdateReBarBand();
    else
    {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
            pFrame->RecalcLayout();
    }
    PlaceButtons();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

// Finds the band whose child window is this bar. It sets the band's minimum width to one button,
// its minimum height to the one-row horizontal layout, and its ideal width to that layout's full
// width.
void CORXToolBar::UpdateReBarBand()
{
    CReBar* pReBar = DYNAMIC_DOWNCAST(CReBar, GetParent());
    if (pReBar == NULL || pReBar->GetSafeHwnd() == NULL)
        return;
    CReBarCtrl& ctrl = pReBar->GetReBarCtrl();
    UINT nBands = ctrl.GetBandCount();
    for (UINT i = 0; i < nBands; i++)
    {
        REBARBANDINFO rbbi;
        memset(&rbbi, 0, sizeof(rbbi));
        rbbi.cbSize = REBARBANDINFOA_V6_SIZE;
        rbbi.fMask = RBBIM_CHILD;
        // Bands whose information cannot be read, or that hold another window, are skipped.
        if (!ctrl.GetBandInfo(i, &rbbi) || rbbi.hwndChild != m_hWnd)
            continue;
        CSize sizeBar = CalcFixedLayout(FALSE, TRUE);
        rbbi.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        rbbi.cxMinChild = m_sizeButton.cx;
        rbbi.cyMinChild = sizeBar.cy;
        rbbi.cxIdeal = sizeBar.cx;
        ctrl.SetBandInfo(i, &rbbi);
        return;
    }
}

DWORD CORXToolBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    DWORD dwResult = CControlBar::RecalcDelayShow(lpLayout);
    // Docked bars re-place their buttons as soon as the delayed show or hide is applied; floating
    // bars are placed from OnSize.
    if (!(m_dwStyle & CBRS_FLOATING))
        PlaceButtons();
    return dwResult;
}

// Turns the wrap flags into button rects. It walks the buttons along a cursor, hides separators
// that follow another separator or start a row, and advances the cursor by each shown size. On a
// docked bar with a chevron outside customize mode, any button that would cross into the chevron's
// space is hidden and handed to the chevron. The chevron itself goes last, at the far end.
void CORXToolBar::PlaceButtons()
{
    if (GetSafeHwnd() == NULL || GetCount() == 0)
        return;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetBarFont());
    CRect rectClient;
    GetClientRect(rectClient);
    BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    BOOL bFloating = (m_dwStyle & CBRS_FLOATING) != 0;
    CSize sizeCell = GetCellSize();
    int nRowHeight = m_bFixedRowHeight ? m_nFixedRowHeight : sizeCell.cy;

    // A docked bar keeps its chevron at the far end and hides there what does not fit before it.
    CORXChevron* pChevron = GetChevron();
    BOOL bChevronLayout = pChevron != NULL && !bFloating && !m_bCustomizeMode;
    CSize sizeChevron(0, 0);
    CORXToolbarButton* pLastButton = NULL;
    if (bChevronLayout)
    {
        // The chevron's hidden list is rebuilt on every pass.
        pChevron->ClearInvisibleButtons();
        // The chevron is measured as if it had room, so its full size is reserved whatever state
        // an earlier pass left it in; that state is then put back.
        BOOL bNoRoom = pChevron->IsNoRoom();
        pChevron->SetNoRoom(FALSE);
        CSize sizeFull =
            bHorz ? CSize(sizeCell.cx, rectClient.Height()) : CSize(rectClient.Width(), sizeCell.cy);
        sizeChevron = m_pCustomizeBtn->OnCalculateSize(&dc, sizeFull, bHorz);
        pChevron->SetNoRoom(bNoRoom);
        // The last button is the one just before the chevron in the list; none is found if the
        // chevron is at the head.
        POSITION posChevron = m_Buttons.Find(m_pCustomizeBtn);
        m_Buttons.GetPrev(posChevron);
        if (posChevron != NULL)
            pLastButton = (CORXToolbarButton*)m_Buttons.GetAt(posChevron);
    }

    CPoint cur =
        bHorz ? CPoint(rectClient.left + 1, rectClient.top) : CPoint(rectClient.left, rectClient.top + 1);
    // Starting as if a separator had just been seen hides a separator at the very front.
    BOOL bPrevSeparator = TRUE; // a separator that starts a row is hidden
    POSITION posRowStart = m_Buttons.GetHeadPosition();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        if (pButton == m_pCustomizeBtn)
            continue;
        BOOL bSeparator = (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
        CSize size = pButton->OnCalculateSize(&dc, sizeCell, bHorz);
        if (pButton->m_bTextBelow && bHorz)
            size.cy = nRowHeight;
        BOOL bHide = bSeparator && bPrevSeparator;
        if (bHide)
            size = CSize(0, 0);
        BOOL bOverflow = FALSE;
        if (bChevronLayout && !bHide)
        {
            // The last button may take the chevron's place while the chevron has nothing to offer.
            int nReserve = bHorz ? sizeChevron.cx : sizeChevron.cy;
            // The button next to the chevron may use the chevron's space while nothing is hidden
            // yet and there is no customize command. For example, with the client right at 200 and
            // a chevron 12 wide, a button ending at 195 would overflow against 188 but fits
            // against 200.
            if (pButton == pLastButton && !pChevron->HasCustomizeCommand() &&
                !pChevron->HasInvisibleButtons())
                nReserve = 0;
            int nEnd = bHorz ? cur.x + size.cx : cur.y + size.cy;
            int nEdge = bHorz ? rectClient.right : rectClient.bottom;
            // The overflowing button keeps a rect but is hidden, and the cursor does not move.
            // Each later button is therefore tested from the same point, and a narrower one can
            // still fit.
            if (nEnd > nEdge - nReserve)
            {
                bOverflow = TRUE;
                bHide = TRUE;
                pChevron->AddInvisibleButton(pButton);
            }
        }
        // Horizontal rects are at least a row tall. Vertical rects are at least a cell wide and
        // reach the client's right edge.
        CRect rect = bHorz ? CRect(cur, CSize(size.cx, std::max(size.cy, (LONG)nRowHeight)))
                           : CRect(cur, CSize(std::max(size.cx, (LONG)sizeCell.cx), size.cy));
        if (!bHorz)
            rect.right = std::max(rect.right, rectClient.right);
        // Show and SetRect run only on a change, so an unchanged layout triggers no further work
        // on the buttons.
        if (pButton->IsHidden() != bHide)
            pButton->Show(!bHide);
        if (pButton->Rect() != rect)
            pButton->SetRect(rect);
        // An overflowed button neither moves the cursor nor acts on its wrap flag.
        if (bOverflow)
            continue;
        if (bHorz)
            cur.x += size.cx;
        else
            cur.y += size.cy;
        bPrevSeparator = bSeparator;

        if (pButton->m_bWrap && bHorz)
        {
            if (bFloating && m_bTextLabels)
            {
                // A floating bar with labels centres each finished row.
                int nFree = rectClient.right - cur.x;
                // Every button from the row start through the wrapped one moves by half the free
                // space. For example, with the client right at 300 and the row ending at 241, the
                // free space is 59 and each button shifts by 29.
                if (nFree / 2 >= 1)
                    for (POSITION posMove = posRowStart; posMove != pos;)
                    {
                        CORXToolbarButton* pMove = (CORXToolbarButton*)m_Buttons.GetNext(posMove);
                        CRect rectMove = pMove->Rect();
                        rectMove.OffsetRect(nFree / 2, 0);
                        pMove->SetRect(rectMove);
                    }
            }
            cur.x = rectClient.left + 1;
            cur.y += nRowHeight + ORX_TOOLBAR_ROW_GAP;
            bPrevSeparator = TRUE;
            posRowStart = pos;
        }
    }

    // The chevron is shown only in the chevron layout and only when it has a command or hidden
    // buttons; otherwise it gets an empty rect.
    if (m_pCustomizeBtn != NULL)
    {
        BOOL bShow = bChevronLayout && (pChevron->HasCustomizeCommand() || pChevron->HasInvisibleButtons());
        CRect rect(0, 0, 0, 0);
        if (bShow)
            rect = bHorz ? CRect(rectClient.right - sizeChevron.cx, rectClient.top, rectClient.right,
                                 rectClient.bottom)
                         : CRect(rectClient.left, rectClient.bottom - sizeChevron.cy, rectClient.right,
                                 rectClient.bottom);
        // Here IsHidden equal to bShow means the visibility is wrong, so it is flipped.
        if (m_pCustomizeBtn->IsHidden() == bShow)
            m_pCustomizeBtn->Show(bShow);
        if (m_pCustomizeBtn->Rect() != rect)
            m_pCustomizeBtn->SetRect(rect);
    }
    dc.SelectObject(pOldFont);
}

// The result is the button's position in m_Buttons, counting hidden buttons and the chevron, so it
// matches the indices used by GetButton. Hidden buttons are never hit, and a hit on a separator
// returns -1.
int CORXToolBar::HitTest(CPoint point)
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        if (!pButton->IsHidden() && pButton->Rect().PtInRect(point))
            return (pButton->m_nStyle & TBBS_SEPARATOR) ? -1 : i;
    }
    return -1;
}

void CORXToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    CORXToolbarButton* pButton = GetButton(nIndex);
    // An index with no button gives an empty rect rather than failing.
    if (pButton == NULL)
        ::SetRectEmpty(lpRect);
    else
        *lpRect = pButton->Rect();
}

void CORXToolBar::GetInvalidateItemRect(int nIndex, LPRECT lpRect) const
{
    GetItemRect(nIndex, lpRect);
}

/////////////////////////////////////////////////////////////////////////////
// Painting

void CORXToolBar::ChooseImageLists(CORXToolbarImageList*& pImages, CORXToolbarImageList*& pCold,
                                   CORXToolbarImageList*& pDisabled, CORXToolbarImageList*& pMenu,
                                   CORXToolbarImageList*& pMenuDisabled)
{
    // Large images apply only outside menu mode and only when both large flags are set. Each large
    // list falls back to its small counterpart when empty, and a locked bar draws from its own
    // lists.
    BOOL bLarge = !m_bMenuMode && m_bLargeIcons && m_bLargeIconsAreEnbaled;
    if (m_bLocked)
    {
        pImages = bLarge && m_LargeImagesLocked.GetCount() > 0 ? &m_LargeImagesLocked : &m_ImagesLocked;
        pCold =
            bLarge && m_LargeColdImagesLocked.GetCount() > 0 ? &m_LargeColdImagesLocked : &m_ColdImagesLocked;
        pDisabled = bLarge && m_LargeDisabledImagesLocked.GetCount() > 0 ? &m_LargeDisabledImagesLocked
                                                                         : &m_DisabledImagesLocked;
        pMenu = &m_MenuImagesLocked;
        pMenuDisabled = &m_DisabledMenuImagesLocked;
    }
    else
    {
        pImages = bLarge && GetLargeImages().GetCount() > 0 ? &GetLargeImages() : &GetImages();
        pCold = bLarge && GetLargeColdImages().GetCount() > 0 ? &GetLargeColdImages() : &GetColdImages();
        pDisabled = bLarge && GetLargeDisabledImages().GetCount() > 0 ? &GetLargeDisabledImages()
                                                                      : &GetDisabledImages();
        pMenu = &GetMenuImages();
        pMenuDisabled = &GetDisabledMenuImages();
    }
}

// Paints the whole client area into one memory bitmap when one can be made, and otherwise draws
// straight to the paint DC. Buttons outside the clip box are skipped. The image list in use is
// prepared once and switched only when a button needs a different one.
void CORXToolBar::DoPaint(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CRect rectClip;
    pDCPaint->GetClipBox(rectClip);

    // Everything goes into one memory bitmap, copied once: no flicker.
    CDC dcMem;
    CBitmap bmpMem;
    CDC* pDC = pDCPaint;
    CBitmap* pOldBitmap = NULL;
    // The bitmap matches the client area, so client coordinates carry over unchanged and only the
    // clip box is copied back at the end.
    if (dcMem.CreateCompatibleDC(pDCPaint) &&
        bmpMem.CreateCompatibleBitmap(pDCPaint, rectClient.Width(), rectClient.Height()))
    {
        pDC = &dcMem;
        pOldBitmap = dcMem.SelectObject(&bmpMem);
    }

    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    // A transparent bar has its parent's background drawn by the non-client painter instead of the
    // visual manager's bar fill.
    if (GetStyle() & TBSTYLE_TRANSPARENT)
        m_pNcPainter->OnEraseBackground(pDC);
    else
        pLook->OnFillBarBackground(pDC, this, rectClient, rectClip);
    OnFillBackground(pDC);

    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(GetBarFont());

    CORXToolbarImageList *pImages, *pCold, *pDisabled, *pMenu, *pMenuDisabled;
    ChooseImageLists(pImages, pCold, pDisabled, pMenu, pMenuDisabled);

    CSize sizeImageDraw = m_bMenuMode && m_sizeMenuImage.cx > 0 ? m_sizeMenuImage : GetImageSize();
    CORXDrawState ds;
    CORXToolbarImageList* pPrepared = NULL;
    if (pImages->GetImageWell() != NULL)
    {
        if (pImages->PrepareDrawImage(ds, sizeImageDraw))
            pPrepared = pImages;
    }
    // While cold images exist, the hot/cold difference already shows state, so image fading is
    // switched off for this paint and restored at the end.
    BOOL bFadeSaved = pLook->IsFadeInactiveImage();
    if (pCold->GetCount() > 0)
        pLook->SetFadeInactiveImage(FALSE);

    BOOL bCustomizeDraw = m_bCustomizeMode && !m_bLocked;
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        CORXToolbarButton* pButton = (CORXToolbarButton*)m_Buttons.GetNext(pos);
        CRect rect = pButton->Rect();
        if (pButton->m_nStyle & TBBS_SEPARATOR)
        {
            BOOL bSepHorz = bHorz;
            // In a horizontal bar, a separator that ends a row is drawn as a line across the full
            // client width, in the gap under that row.
            if (pButton->m_bWrap && bHorz)
            {
                rect =
                    CRect(rectClient.left, rect.bottom, rectClient.right, rect.bottom + ORX_TOOLBAR_ROW_GAP);
                bSepHorz = FALSE;
            }
            CRect rectInter;
            if (!pButton->IsHidden() && rectInter.IntersectRect(rect, rectClip))
                DrawSeparator(pDC, rect, bSepHorz);
            continue;
        }
        CRect rectInter;
        if (!rectInter.IntersectRect(rect, rectClip))
            continue;
        // In customize mode no button is drawn as disabled.
        BOOL bDisabled = (pButton->m_nStyle & TBBS_DISABLED) && !m_bCustomizeMode;
        BOOL bHighlighted;
        // Outside menu and customize mode, the hot button and the captured button highlight; while
        // any button holds capture, only that one does.
        if (bCustomizeDraw)
            bHighlighted = FALSE;
        else if (m_bMenuMode)
            bHighlighted = i == m_iHighlighted;
        else
            bHighlighted = (i == m_iHighlighted || i == m_iButtonCapture) &&
                           (m_iButtonCapture == -1 || m_iButtonCapture == i);

        CORXToolbarImageList* pList = pImages;
        BOOL bDrawDisabledImages = FALSE;
        // A user button draws from the user images only if it has an image index; otherwise no
        // list is prepared for it.
        if (pButton->m_bUserButton)
            pList = (m_pUserImages != NULL && pButton->GetImage() >= 0) ? m_pUserImages : NULL;
        else if (m_bMenuMode)
        {
            if (bDisabled && pMenuDisabled->GetCount() > 0)
            {
                pList = pMenuDisabled;
                bDrawDisabledImages = TRUE;
            }
            else if (pMenu->GetCount() > 0)
                pList = pMenu;
            else if (bDisabled && pDisabled->GetCount() > 0)
            {
                pList = pDisabled;
                bDrawDisabledImages = TRUE;
            }
        }
        else
        {
            if (bDisabled && pDisabled->GetCount() > 0)
            {
                pList = pDisabled;
                bDrawDisabledImages = TRUE;
            }
            // A plain, enabled button that is not hot, pressed or dropped down draws from the cold
            // list when one exists.
            if (!bHighlighted && !bDrawDisabledImages && !(pButton->m_nStyle & TBBS_PRESSED) &&
                pCold->GetCount() > 0 && !pButton->IsDroppedDown())
                pList = pCold;
        }
        // Ending the old list before preparing the new one keeps exactly one list prepared at a
        // time; the last one is ended after the loop.
        if (pList != pPrepared)
        {
            if (pPrepared != NULL)
                pPrepared->EndDrawImage(ds);
            pPrepared = NULL;
            if (pList != NULL && pList->PrepareDrawImage(ds, sizeImageDraw))
                pPrepared = pList;
        }
        DrawButton(pDC, pButton, pPrepared, bHighlighted, bDrawDisabledImages);
    }

    // A selection index past the end, left by removed buttons, is dropped.
    if (m_iSelected >= GetCount())
        m_iSelected = -1;
    if (m_bCustomizeMode && !m_bLocked && m_pSelToolbar == this && m_iSelected >= 0)
    {
        CORXToolbarButton* pSelected = GetButton(m_iSelected);
        if (pSelected != NULL && pSelected->CanBeDragged())
        {
            CRect rect = pSelected->Rect();
            // A button with its own window is framed one pixel taller. The two nested FrameRect
            // calls make a two-pixel border.
            if (pSelected->GetHwnd() != NULL)
                rect.InflateRect(0, 1);
            HBRUSH hbr = ::CreateSolidBrush(globalData.clrBtnText);
            ::FrameRect(pDC->GetSafeHdc(), &rect, hbr);
            rect.DeflateRect(1, 1);
            ::FrameRect(pDC->GetSafeHdc(), &rect, hbr);
            ::DeleteObject(hbr);
        }
    }
    if (m_iDragIndex >= 0 && m_bCustomizeMode && !m_bLocked)
        DrawDragMarker(pDC);

    pDC->SelectObject(pOldFont);
    if (pPrepared != NULL)
        pPrepared->EndDrawImage(ds);
    if (pDC != pDCPaint)
    {
        // Only the clip box is copied, since nothing outside it was meant to change.
        pDCPaint->BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), pDC, rectClip.left,
                         rectClip.top, SRCCOPY);
        dcMem.SelectObject(pOldBitmap);
    }
    pLook->SetFadeInactiveImage(bFadeSaved);
}

BOOL CORXToolBar::DrawButton(CDC* pDC, CORXToolbarButton* pButton, CORXToolbarImageList* pImages,
                             BOOL bHighlighted, BOOL bDrawDisabledImages)
{
    // Hidden or clipped buttons are skipped. The result is TRUE in every case.
    if (pButton->IsHidden() || !pDC->RectVisible(pButton->Rect()))
        return TRUE;
    BOOL bCustomize = m_bCustomizeMode && !m_bAltCustomizeMode && !m_bLocked;
    // When an image from a disabled list is drawn, gray-out is turned off, so that image is drawn
    // as it is.
    pButton->OnDraw(pDC, pButton->Rect(), pImages, (m_dwStyle & CBRS_ORIENT_HORZ) != 0, bCustomize,
                    bHighlighted, m_bDrawBorders, bDrawDisabledImages ? FALSE : m_bGrayDisabledButtons);
    return TRUE;
}

void CORXToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    CORXVisualManager::GetInstance()->OnDrawSeparator(pDC, this, rect, bHorz);
}

void CORXToolBar::DrawDragMarker(CDC* pDC)
{
    // Draws an I-beam two pixels thick: a line through the middle of m_rectDrag, with bars at both
    // ends across it. In a vertical bar the shape is turned a quarter turn.
    BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CPen* pOldPen = pDC->SelectObject(&m_penDrag);
    for (int i = 0; i < 2; i++)
    {
        if (bHorz)
        {
            int x = m_rectDrag.left + m_rectDrag.Width() / 2 + i;
            pDC->MoveTo(x, m_rectDrag.top);
            pDC->LineTo(x, m_rectDrag.bottom);
            pDC->MoveTo(m_rectDrag.left, m_rectDrag.top + i);
            pDC->LineTo(m_rectDrag.right, m_rectDrag.top + i);
            pDC->MoveTo(m_rectDrag.left, m_rectDrag.bottom - i - 1);
            pDC->LineTo(m_rectDrag.right, m_rectDrag.bottom - i - 1);
        }
        else
        {
            int y = m_rectDrag.top + m_rectDrag.Height() / 2 + i;
            pDC->MoveTo(m_rectDrag.left, y);
            pDC->LineTo(m_rectDrag.right, y);
            pDC->MoveTo(m_rectDrag.left + i, m_rectDrag.top);
            pDC->LineTo(m_rectDrag.left + i, m_rectDrag.bottom);
            pDC->MoveTo(m_rectDrag.right - i - 1, m_rectDrag.top);
            pDC->LineTo(m_rectDrag.right - i - 1, m_rectDrag.bottom);
        }
    }
    pDC->SelectObject(pOldPen);
}

/////////////////////////////////////////////////////////////////////////////
// Window messages of layout and painting

BOOL CORXToolBar::OnEraseBkgnd(CDC*)
{
    // DoPaint covers the whole client area, so erasing first would only cause flicker.
    return TRUE;
}

LRESULT CORXToolBar::OnNcHitTest(CPoint)
{
    // The bar claims every point as client area, so mouse messages reach its own handlers.
    return HTCLIENT;
}

void CORXToolBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    m_pNcPainter->OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CORXToolBar::OnNcPaint()
{
    m_pNcPainter->OnNcPaint();
}

void CORXToolBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // A resize ends any stretch drag in customize mode and releases the mouse.
    if (m_bCustomizeMode && !m_bLocked && m_bStretchButton)
    {
        m_bStretchButton = FALSE;
        ReleaseCapture();
    }
    PlaceButtons();
    // A floating bar sits in the mini frame's dock bar: the frame is the one above that.
    CMiniFrameWnd* pMiniFrame =
        (m_dwStyle & CBRS_FLOATING) ? DYNAMIC_DOWNCAST(CMiniFrameWnd, GetParentFrame()) : NULL;
    if (pMiniFrame != NULL)
    {
        CMenu* pSysMenu = pMiniFrame->GetSystemMenu(FALSE);
        if (pSysMenu != NULL)
        {
            // The floating bar's frame keeps only Move, Size and Close in its system menu, and
            // Close is grayed when the bar cannot be closed.
            pSysMenu->DeleteMenu(SC_RESTORE, MF_BYCOMMAND);
            pSysMenu->DeleteMenu(SC_MINIMIZE, MF_BYCOMMAND);
            pSysMenu->DeleteMenu(SC_MAXIMIZE, MF_BYCOMMAND);
            if (!CanBeClosed())
                pSysMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        }
    }
}

void CORXToolBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CControlBar::OnWindowPosChanging(lpwndpos);
    // In a rebar the band moves the bar directly, so buttons are re-placed on every move.
    if (DYNAMIC_DOWNCAST(CReBar, GetParent()) != NULL)
        PlaceButtons();
}

void CORXToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CControlBar::OnWindowPosChanged(lpwndpos);
    RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
    if (m_bCustomizeMode && !m_bLocked)
    {
        BOOL bShow = (lpwndpos->flags & SWP_SHOWWINDOW) != 0;
        BOOL bHide = (lpwndpos->flags & SWP_HIDEWINDOW) != 0;
        // In customize mode the customize sheet is told when the bar is shown or hidden, and a
        // hidden bar loses the selection.
        if ((bShow || bHide) && CORXServices::Find<CORXCustomizeSheet>() != NULL)
            CORXServices::Find<CORXCustomizeSheet>()->ShowToolBar(this, bShow);
        if (bHide && m_pSelToolbar == this)
            m_pSelToolbar = NULL;
    }
}

void CORXToolBar::OnSysColorChange()
{
    globalData.UpdateSysColors();
    CORXVisualManager::GetInstance()->OnUpdateSystemColors();
    // The list covers the normal, large, locked and menu lists, plus the user images when present;
    // a null entry is skipped.
    CORXToolbarImageList* lists[] = {&GetImages(),
                                     &GetColdImages(),
                                     &GetMenuImages(),
                                     &GetDisabledImages(),
                                     &GetDisabledMenuImages(),
                                     &GetLargeImages(),
                                     &GetLargeColdImages(),
                                     &GetLargeDisabledImages(),
                                     &m_ImagesLocked,
                                     &m_ColdImagesLocked,
                                     &m_DisabledImagesLocked,
                                     &m_LargeImagesLocked,
                                     &m_LargeColdImagesLocked,
                                     &m_LargeDisabledImagesLocked,
                                     &m_MenuImagesLocked,
                                     &m_DisabledMenuImagesLocked,
                                     m_pUserImages};
    for (CORXToolbarImageList* pList : lists)
        if (pList != NULL)
            pList->OnSysColorChange();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CORXToolBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CControlBar::OnSettingChange(uFlags, lpszSection);
    // Only a change of non-client metrics reloads the shared fonts and relays out the bar.
    if (uFlags == SPI_SETNONCLIENTMETRICS)
    {
        globalData.UpdateFonts();
        AdjustLayout();
    }
}
