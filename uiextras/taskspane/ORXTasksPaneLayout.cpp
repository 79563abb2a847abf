// CORXTasksPane: the places of the navigation row, the groups, the tasks and the scroll bar, hit
// tests and painting.
#include "ORXTasksPane.h"

#include <algorithm>

#include "ORXGlobalData.h"
#include "ORXVisualManager.h"

namespace
{
// The look's default metrics of the pane, which the look keeps to itself.
struct CLookMetrics : public CORXVisualManager
{
    // Reads one int metric from the look through a pointer to member. Naming the member through
    // this derived struct is what gives access to it, while the pointer's type stays that of the
    // base class, so it can be applied to any look object.
    static int Get(const CORXVisualManager* pLook, int CORXVisualManager::*pMetric)
    {
        return pLook->*pMetric;
    }
    static int VertMargin(const CORXVisualManager* p) { return Get(p, &CLookMetrics::m_nVertMargin); }
    static int HorzMargin(const CORXVisualManager* p) { return Get(p, &CLookMetrics::m_nHorzMargin); }
    static int GroupSpacing(const CORXVisualManager* p) { return Get(p, &CLookMetrics::m_nGroupVertOffset); }
    static int CaptionHeight(const CORXVisualManager* p)
    {
        return Get(p, &CLookMetrics::m_nGroupCaptionHeight);
    }
    static int CaptionExtra(const CORXVisualManager* p)
    {
        return Get(p, &CLookMetrics::m_nGroupCaptionVertOffset);
    }
    static int TaskIndent(const CORXVisualManager* p) { return Get(p, &CLookMetrics::m_nTasksHorzOffset); }
    static int IconGap(const CORXVisualManager* p) { return Get(p, &CLookMetrics::m_nTasksIconHorzOffset); }
    static int TaskSpacing(const CORXVisualManager* p)
    {
        return Get(p, &CLookMetrics::m_nTasksIconVertOffset);
    }
};

// A group belongs to a page when its page ID equals that page's number. Every loop in this file
// uses this test to skip the groups of other pages.
BOOL IsPageGroup(const CORXTasksGroup* pGroup, int nPage)
{
    return pGroup->m_nPageID == nPage;
}
} // namespace

// When the pane's font has not been created, the global text height is used. Otherwise the font is
// selected into a screen DC, its tmHeight is read, and the old object and the DC are both given
// back.
int CORXTasksPane::TextHeight(const CFont& font) const
{
    if (font.GetSafeHandle() == NULL)
        return globalData.GetTextHeight();
    // A screen DC is enough here because only the font's metrics are needed, not the pane's
    // window.
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, font.GetSafeHandle());
    TEXTMETRIC tm;
    ::GetTextMetrics(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    return tm.tmHeight;
}

// Gives the content height of one text task: the taller of its single line of text and its icon.
int CORXTasksPane::TaskContentHeight(HDC hDC, const CORXTask* pTask, int nWidth, int nIconGap) const
{
    int cxIcon = 0, cyIcon = 0;
    // The icon size is fetched only when the task has an icon index and an image list exists. A
    // failed query or a zero width counts as no icon, and no icon means no gap is taken off the
    // width.
    if (pTask->m_nIcon >= 0 && m_pIcons != NULL && m_pIcons->GetSafeHandle() != NULL &&
        (!::ImageList_GetIconSize(m_pIcons->GetSafeHandle(), &cxIcon, &cyIcon) || cxIcon <= 0))
        cxIcon = cyIcon = 0;
    // Measured as the looks draw it: on one line, beside the icon and its gap.
    CRect rectText(0, 0, std::max(nWidth - (cxIcon > 0 ? cxIcon + nIconGap : 0), 1), 0);
    int nText;
    // An empty name marks a separator, which still takes the height of one line in the underline
    // font.
    if (pTask->m_strName.IsEmpty())
        nText = TextHeight(m_fontUnderline); // a separator keeps a line to sit in
    else
    {
        // Uses the global underline font when the pane's own font has not been created, so the
        // measure matches a font that is really there.
        HGDIOBJ hOld = ::SelectObject(hDC, m_fontUnderline.GetSafeHandle() != NULL
                                               ? m_fontUnderline.GetSafeHandle()
                                               : globalData.fontUnderline.GetSafeHandle());
        // DT_CALCRECT only measures, and on a single line the returned value is the text height.
        nText = ::DrawText(hDC, pTask->m_strName, -1, &rectText, DT_SINGLELINE | DT_CALCRECT);
        ::SelectObject(hDC, hOld);
    }
    // Example: text 15 high beside a 16-high icon gives 16.
    return std::max(nText, cyIcon);
}

// Takes the sizing strip off the client rect on whichever side the strip lies. The side is found
// by comparing edges in order: right, left, bottom, then top. Example: client 0..300 with the
// strip at 296..300 gives strip.left 296 > 0, so the pane ends at 296.
CRect CORXTasksPane::GetPaneRect() const
{
    CRect rect;
    GetClientRect(rect);
    const CRect rectSizing = CalcSizingRect();
    if (rectSizing.IsRectEmpty())
        return rect;
    if (rectSizing.left > rect.left)
        rect.right = rectSizing.left;
    else if (rectSizing.right < rect.right)
        rect.left = rectSizing.right;
    else if (rectSizing.top > rect.top)
        rect.bottom = rectSizing.top;
    else
        rect.top = rectSizing.bottom;
    // A strip wider or taller than the client would invert the rect; these clamps keep its width
    // and height at zero or more.
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    return rect;
}

// Leaves this layout with no shortcut area, no splitter and default scroll buttons.
void CORXTasksPane::PlaceButtons()
{
    m_rectShortcutArea.SetRectEmpty();
    m_rectSplitter.SetRectEmpty();
    m_btnUp = m_btnDown = ScrollButton();
}

// Places the navigation toolbar as a row at the top of the pane when it is shown and hides it
// otherwise. The rest of the pane is stored in m_rectTasks, which LayOutPage reads, so the store
// must come before that call.
void CORXTasksPane::AdjustLocations()
{
    if (GetSafeHwnd() == NULL)
        return;
    const CRect rectClient = GetPaneRect();
    CRect rectTasks = rectClient;
    if (m_wndToolBar.GetSafeHwnd() != NULL)
    {
        if (IsNavigationToolbarShown())
        {
            // CalcFixedLayout with no stretch and horizontal gives the size of one toolbar row;
            // its cy is the height taken from the task area.
            const int cyRow = m_wndToolBar.CalcFixedLayout(FALSE, TRUE).cy;
            m_wndToolBar.SetWindowPos(NULL, rectClient.left, rectClient.top, rectClient.Width(), cyRow,
                                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            m_wndToolBar.AdjustLayout();
            rectTasks.top += cyRow;
        }
        else if (m_wndToolBar.GetStyle() & WS_VISIBLE)
            m_wndToolBar.ShowWindow(SW_HIDE);
    }
    // A toolbar row taller than the pane would invert the task area, so its height is clamped to
    // zero.
    if (rectTasks.bottom < rectTasks.top)
        rectTasks.bottom = rectTasks.top;
    m_rectTasks = rectTasks;
    LayOutPage();
}

// Places every group of the active page from top to bottom, starting at y, and returns the y just
// past the last group and its spacing. Each metric combines the pane's own field with the look's
// default through Metric.
int CORXTasksPane::LayOutGroups(const CRect& rectWork, int y)
{
    const CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    const int nGroupSpacing = Metric(m_nGroupVertOffset, CLookMetrics::GroupSpacing(pLook));
    const int nMinCaption = Metric(m_nGroupCaptionHeight, CLookMetrics::CaptionHeight(pLook));
    const int nCaptionExtra = Metric(m_nGroupCaptionVertOffset, CLookMetrics::CaptionExtra(pLook));
    const int nIndent = Metric(m_nTasksHorzOffset, CLookMetrics::TaskIndent(pLook));
    const int nSpacing = Metric(m_nTasksIconVertOffset, CLookMetrics::TaskSpacing(pLook));
    const int nIconGap = Metric(m_nTasksIconHorzOffset, CLookMetrics::IconGap(pLook));
    const int nCaptionText = TextHeight(m_fontBold);
    const int nPage = GetActivePage();
    // One screen DC serves to measure all the tasks and is released before returning.
    HDC hDC = ::GetDC(NULL);

    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
    {
        CORXTasksGroup* pGroup = (CORXTasksGroup*)m_lstTaskGroups.GetNext(pos);
        if (!IsPageGroup(pGroup, nPage))
            continue;
        int nCaption = 0;
        // Only a named group gets a caption. Its height is the bold text height plus the extra
        // offset, but no less than the minimum. Example: 13 + 4 = 17 against a minimum of 25 gives
        // 25.
        if (!pGroup->m_strName.IsEmpty())
            nCaption = std::max(nCaptionText + nCaptionExtra, nMinCaption);
        // A group icon taller than the caption pushes the caption down by the difference, so the
        // icon's overhang has room above it. This happens only while the icon's width fits beside
        // the caption. Example: an icon 32 high over a 25-high caption adds 7.
        if (pGroup->m_hIcon != NULL && pGroup->m_sizeIcon.cy > nCaption &&
            pGroup->m_sizeIcon.cx < rectWork.Width() - nCaption)
            y += pGroup->m_sizeIcon.cy - nCaption;
        // m_rect is the caption strip alone, and m_rectGroup is set further down as the body under
        // it.
        pGroup->m_rect = CRect(rectWork.left, y, rectWork.right, y + nCaption);
        y += nCaption;

        const BOOL bAnimating = m_bAnimationInProgress && pGroup == m_pAnimatedGroup;
        // Collapsing counts only when the pane allows it and the group has a name, since only a
        // named group has a caption to click.
        const BOOL bCollapsed = m_bCanCollapse && !pGroup->m_strName.IsEmpty() && pGroup->m_bIsCollapsed;
        if (bCollapsed && !bAnimating)
        {
            // A collapsed group gets a zero-height body, which DrawPane skips. Its tasks get empty
            // rects, which hit tests and painting skip too, while the animating group is still
            // laid out in full.
            pGroup->m_rectGroup = CRect(rectWork.left, y - 1, rectWork.right, y - 1);
            for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
                ((CORXTask*)pGroup->m_lstTasks.GetNext(posTask))->m_rect.SetRectEmpty();
        }
        else
        {
            const int yTop = y;
            y += nSpacing;
            for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
            {
                CORXTask* pTask = (CORXTask*)pGroup->m_lstTasks.GetNext(posTask);
                // A hidden window keeps its place: only a hidden line of text gives its room up.
                if (!pTask->m_bVisible && pTask->m_hwndTask == NULL)
                {
                    pTask->m_rect.SetRectEmpty();
                    continue;
                }
                if (pTask->m_hwndTask == NULL)
                {
                    // Text rows are indented on both sides. Keeping xRight at least at xLeft means
                    // a very narrow pane gives width zero rather than a negative one, and each row
                    // is at least m_nRowHeight high.
                    const int xLeft = (int)rectWork.left + nIndent;
                    const int xRight = std::max(xLeft, (int)rectWork.right - nIndent);
                    const int nHeight =
                        std::max(TaskContentHeight(hDC, pTask, xRight - xLeft, nIconGap), m_nRowHeight);
                    pTask->m_rect = CRect(xLeft, y, xRight, y + nHeight);
                    y += nHeight + nSpacing;
                }
                else
                {
                    // The window's rect is clipped to one pixel inside the task area, but y still
                    // moves on by its full height so the rows below keep their places. If the
                    // window lies wholly outside, top passes bottom, the rect counts as empty and
                    // PlaceTaskWindows hides the window.
                    pTask->m_rect = CRect(rectWork.left + nIndent, std::max(y, (int)m_rectTasks.top + 1),
                                          rectWork.right - nIndent,
                                          std::min(y + pTask->m_nWindowHeight, (int)m_rectTasks.bottom - 1));
                    y += pTask->m_nWindowHeight + nSpacing;
                }
            }
            // Example: full content 120 high with m_nAnimGroupExtraHeight 40 gives yCut = yTop +
            // 40. A task at yTop+30..yTop+50 is cut to end at yTop+40, and one starting at yTop+60
            // is emptied.
            if (bAnimating)
            {
                // The moving group shows only its top part; what lies below follows it up.
                m_nAnimGroupFullHeight = y - yTop;
                if (m_nAnimGroupExtraHeight > m_nAnimGroupFullHeight)
                    m_nAnimGroupExtraHeight = m_nAnimGroupFullHeight;
                if (m_nAnimGroupExtraHeight < 0)
                    m_nAnimGroupExtraHeight = 0;
                const int yCut = yTop + m_nAnimGroupExtraHeight;
                for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
                {
                    CORXTask* pTask = (CORXTask*)pGroup->m_lstTasks.GetNext(posTask);
                    if (pTask->m_rect.bottom > yCut)
                        pTask->m_rect.bottom = yCut;
                    if (pTask->m_rect.top >= pTask->m_rect.bottom)
                        pTask->m_rect.SetRectEmpty();
                }
                y = yCut;
            }
            // The body runs from just under the caption down to the last row plus its spacing, or
            // to the cut while animating.
            pGroup->m_rectGroup = CRect(rectWork.left, yTop, rectWork.right, y);
        }
        // The spacing is added after every group, the last one too, so the returned y includes it.
        y += nGroupSpacing;
    }
    ::ReleaseDC(NULL, hDC);
    return y;
}

// Lays out the active page inside m_rectTasks, decides whether it scrolls, then places the task
// windows and the scroll controls. It relies on AdjustLocations having set m_rectTasks.
void CORXTasksPane::LayOutPage()
{
    if (GetSafeHwnd() == NULL)
        return;
    const int nPage = GetActivePage();
    BOOL bAny = FALSE;
    // Stops at the first group that belongs to the active page.
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL && !bAny;)
        bAny = IsPageGroup((CORXTasksGroup*)m_lstTaskGroups.GetNext(pos), nPage);
    // With nothing to show, the scroll state is reset and the bar hidden. PlaceTaskWindows still
    // runs so that the windows of other pages get hidden.
    if (!bAny || m_rectTasks.IsRectEmpty())
    {
        m_nVertScrollTotal = 0;
        m_nVertScrollOffset = 0;
        if (m_wndScrollVert.GetSafeHwnd() != NULL && m_wndScrollVert.IsWindowVisible())
            m_wndScrollVert.ShowWindow(SW_HIDE);
        PlaceTaskWindows();
        return;
    }

    const CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    const int nVertMargin = Metric(m_nVertMargin, CLookMetrics::VertMargin(pLook));
    const int nHorzMargin = Metric(m_nHorzMargin, CLookMetrics::HorzMargin(pLook));
    // The row height in force is the scroll unit: an offset in rows is multiplied by it below. It
    // is kept at least one font line high and at least 1.
    m_nRowHeightInForce = std::max(m_nRowHeight, TextHeight(m_fontUnderline));
    if (m_nRowHeightInForce < 1)
        m_nRowHeightInForce = 1;

    CRect rectWork = m_rectTasks;
    rectWork.DeflateRect(nHorzMargin, nVertMargin);
    // Measured from the top: the content's height decides whether the scroll bar takes its strip.
    int yEnd = LayOutGroups(rectWork, rectWork.top);
    // The content is measured from the top of the task area, including the trailing group spacing
    // and the bottom margin. Example: top 30, yEnd 530 and margin 10 give 510, which is then
    // compared with the area's height.
    int nContent = yEnd - m_rectTasks.top + nVertMargin;
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    // Scrolling is needed only when the content overflows and the area is wider than a scroll bar.
    const BOOL bScroll = nContent > m_rectTasks.Height() && m_rectTasks.Width() > cxScroll;
    // With a real scroll bar the work area loses the bar's width and the groups are laid out
    // again, so every right edge clears the bar. The content height is then taken from this pass.
    if (bScroll && !m_bScrollButtons)
    {
        rectWork.right = std::max((int)rectWork.left, (int)rectWork.right - cxScroll);
        yEnd = LayOutGroups(rectWork, rectWork.top);
        nContent = yEnd - m_rectTasks.top + nVertMargin;
    }
    // Gets zero content when nothing overflows, which gives the page no scroll range.
    CORXTasksScroll::CountRows(bScroll ? nContent : 0, m_rectTasks.Height(), m_nRowHeightInForce,
                               m_nVertScrollTotal, m_nVertScrollPage);
    // The old offset is clamped to the new range, for example after a resize makes more of the
    // content fit.
    m_nVertScrollOffset = CORXTasksScroll::Clamp(m_nVertScrollOffset, m_nVertScrollTotal, m_nVertScrollPage);
    // The earlier passes measured at offset zero. A nonzero offset lays the page out again that
    // many rows higher. Example: offset 3 with rows 20 high starts 60 pixels above the work top.
    if (m_nVertScrollOffset != 0)
        LayOutGroups(rectWork, rectWork.top - m_nVertScrollOffset * m_nRowHeightInForce);

    // A last group that belongs at the bottom goes down into the free space.
    CORXTasksGroup* pLast = NULL;
    // pLast ends as the last group of the active page in list order.
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
    {
        CORXTasksGroup* pGroup = (CORXTasksGroup*)m_lstTaskGroups.GetNext(pos);
        if (IsPageGroup(pGroup, nPage))
            pLast = pGroup;
    }
    // The bottom group sinks only while unscrolled and only when it has at least one visible task,
    // whether text or window.
    if (pLast != NULL && pLast->m_bIsBottom && m_nVertScrollOffset == 0)
    {
        BOOL bVisibleTask = FALSE;
        for (POSITION pos = pLast->m_lstTasks.GetHeadPosition(); pos != NULL && !bVisibleTask;)
            bVisibleTask = ((CORXTask*)pLast->m_lstTasks.GetNext(pos))->m_bVisible;
        // Example: area bottom 600, margin 10 and group bottom 450 move the group down by 140. The
        // caption, the body and each non-empty task rect move together, and empty task rects stay
        // as they are.
        const int nFree = (m_rectTasks.bottom - nVertMargin) - pLast->m_rectGroup.bottom;
        if (bVisibleTask && nFree > 0)
        {
            pLast->m_rect.OffsetRect(0, nFree);
            pLast->m_rectGroup.OffsetRect(0, nFree);
            for (POSITION pos = pLast->m_lstTasks.GetHeadPosition(); pos != NULL;)
            {
                CORXTask* pTask = (CORXTask*)pLast->m_lstTasks.GetNext(pos);
                if (!pTask->m_rect.IsRectEmpty())
                    pTask->m_rect.OffsetRect(0, nFree);
            }
        }
    }
    // Runs after the bottom shift, so the windows go to their final rects.
    PlaceTaskWindows();

    // Scroll buttons sit in the task area's right corners, over the margin.
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    if (m_bScrollButtons && m_nVertScrollTotal > 0)
    {
        // Each button is a square the size of the margin, at least 12. Both sit 2 pixels in from
        // the right edge, one 1 pixel below the top and one 1 pixel above the bottom.
        const int nSize = std::max(nVertMargin, 12);
        m_rectScrollUp = CRect(m_rectTasks.right - nSize - 2, m_rectTasks.top + 1, m_rectTasks.right - 2,
                               m_rectTasks.top + 1 + nSize);
        m_rectScrollDn = CRect(m_rectScrollUp.left, m_rectTasks.bottom - 1 - nSize, m_rectScrollUp.right,
                               m_rectTasks.bottom - 1);
    }
    if (m_wndScrollVert.GetSafeHwnd() != NULL)
    {
        // The bar shows only when the page scrolls and buttons are not used instead. Its range
        // runs from 0 to the total, with the page size and the current offset as its position.
        if (m_nVertScrollTotal > 0 && !m_bScrollButtons)
        {
            SCROLLINFO si = {sizeof(si),         SIF_RANGE | SIF_PAGE | SIF_POS, 0,
                             m_nVertScrollTotal, (UINT)m_nVertScrollPage,        m_nVertScrollOffset};
            m_wndScrollVert.SetScrollInfo(&si, TRUE);
            m_wndScrollVert.SetWindowPos(NULL, m_rectTasks.right - cxScroll, m_rectTasks.top, cxScroll,
                                         m_rectTasks.Height(),
                                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
        else if (m_wndScrollVert.IsWindowVisible())
            m_wndScrollVert.ShowWindow(SW_HIDE);
    }
}

// Moves each task's child window to its rect and shows it without activating it. Windows of other
// pages, of the animating group while it shows no height, of hidden tasks and with empty rects are
// hidden. Entries with no live window are skipped.
void CORXTasksPane::PlaceTaskWindows()
{
    const int nPage = GetActivePage();
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
    {
        CORXTasksGroup* pGroup = (CORXTasksGroup*)m_lstTaskGroups.GetNext(pos);
        const BOOL bShownGroup =
            IsPageGroup(pGroup, nPage) &&
            !(m_bAnimationInProgress && pGroup == m_pAnimatedGroup && m_nAnimGroupExtraHeight <= 0);
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
        {
            CORXTask* pTask = (CORXTask*)pGroup->m_lstTasks.GetNext(posTask);
            if (pTask->m_hwndTask == NULL || !::IsWindow(pTask->m_hwndTask))
                continue;
            if (bShownGroup && pTask->m_bVisible && !pTask->m_rect.IsRectEmpty())
            {
                ::SetWindowPos(pTask->m_hwndTask, NULL, pTask->m_rect.left, pTask->m_rect.top,
                               pTask->m_rect.Width(), pTask->m_rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                ::ShowWindow(pTask->m_hwndTask, SW_SHOWNOACTIVATE);
            }
            else
                ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
        }
    }
}

// Only visible text tasks of the active page are hit, and the first match in list order wins.
// Points outside the task area are rejected first, since scrolled rects can lie beyond it.
CORXTask* CORXTasksPane::TaskFromPoint(CPoint point) const
{
    if (!m_rectTasks.PtInRect(point))
        return NULL;
    const int nPage = GetActivePage();
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
    {
        CORXTasksGroup* pGroup = (CORXTasksGroup*)m_lstTaskGroups.GetNext(pos);
        if (!IsPageGroup(pGroup, nPage))
            continue;
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
        {
            CORXTask* pTask = (CORXTask*)pGroup->m_lstTasks.GetNext(posTask);
            if (pTask->m_bVisible && pTask->m_hwndTask == NULL && pTask->m_rect.PtInRect(point))
                return pTask;
        }
    }
    return NULL;
}

// Only the caption strips of named groups on the active page count, and none at all when
// collapsing is off.
CORXTasksGroup* CORXTasksPane::GroupCaptionFromPoint(CPoint point) const
{
    if (!m_bCanCollapse || !m_rectTasks.PtInRect(point))
        return NULL;
    const int nPage = GetActivePage();
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
    {
        CORXTasksGroup* pGroup = (CORXTasksGroup*)m_lstTaskGroups.GetNext(pos);
        if (IsPageGroup(pGroup, nPage) && !pGroup->m_strName.IsEmpty() && pGroup->m_rect.PtInRect(point))
            return pGroup;
    }
    return NULL;
}

/////////////////////////////////////////////////////////////////////////////
// Painting

BOOL CORXTasksPane::OnEraseBkgnd(CDC*)
{
    // The background is not erased here because OnPaint covers the whole client area itself, which
    // avoids a flash of a blank background.
    return TRUE;
}

void CORXTasksPane::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.IsRectEmpty())
        return;
    // Drawn off screen first: hot tracking repaints often and must not flicker.
    CDC dcMem;
    CBitmap bmp;
    // If the memory DC or bitmap cannot be made, the pane is drawn straight to the screen.
    if (dcMem.CreateCompatibleDC(&dcPaint) &&
        bmp.CreateCompatibleBitmap(&dcPaint, rectClient.Width(), rectClient.Height()))
    {
        CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
        DrawPane(&dcMem);
        // DrawPane works in client coordinates, and the client rect starts at 0,0, so the bitmap
        // maps one to one onto the window.
        dcPaint.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
        // The bitmap is taken out of the memory DC before both are destroyed at the end of this
        // scope.
        dcMem.SelectObject(pOldBmp);
    }
    else
        DrawPane(&dcPaint);
}

// Paints the background, then for each group of the active page its caption, body and text tasks,
// and last the scroll buttons. Groups and tasks are clipped to the task area, so scrolled-out
// parts are cut off.
void CORXTasksPane::DrawPane(CDC* pDC)
{
    CORXVisualManager* pLook = CORXVisualManager::GetInstance();
    CRect rectClient;
    GetClientRect(rectClient);
    ::FillRect(pDC->GetSafeHdc(), &rectClient, (HBRUSH)globalData.brBarFace.GetSafeHandle());
    pLook->OnFillTasksPaneBackground(pDC, m_rectTasks);

    // Each SaveDC has a matching RestoreDC to undo its clip. The font is put back by hand before
    // the outer restore.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(m_rectTasks);
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), m_fontUnderline.GetSafeHandle());
    pDC->SetTextColor(globalData.clrWindowText);
    const int nPage = GetActivePage();
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
    {
        CORXTasksGroup* pGroup = (CORXTasksGroup*)m_lstTaskGroups.GetNext(pos);
        if (!IsPageGroup(pGroup, nPage))
            continue;
        // The caption is drawn even for a collapsed group; it is hot while the mouse is over it.
        if (!pGroup->m_strName.IsEmpty())
            pLook->OnDrawTasksGroupCaption(pDC, pGroup, pGroup == m_pHotGroupCaption, FALSE, m_bCanCollapse);
        // A collapsed group, or one animated down to zero, has no body to fill.
        if (pGroup->m_rectGroup.Height() <= 0)
            continue;
        pLook->OnFillTasksGroupInterior(pDC, pGroup->m_rectGroup, pGroup->m_bIsSpecial);
        pLook->OnDrawTasksGroupAreaBorder(pDC, pGroup->m_rectGroup, pGroup->m_bIsSpecial);
        pLook->OnDrawTasksGroupFrame(pDC, pGroup->m_rectGroup, pGroup->m_bIsSpecial,
                                     pGroup->m_strName.IsEmpty());
        const int nGroupSaved = pDC->SaveDC();
        // Clipping to the body keeps partly shown rows of an animating group from spilling out.
        pDC->IntersectClipRect(pGroup->m_rectGroup);
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
        {
            CORXTask* pTask = (CORXTask*)pGroup->m_lstTasks.GetNext(posTask);
            // Window tasks are child windows and paint themselves, so only text tasks are drawn
            // here.
            if (!pTask->m_bVisible || pTask->m_hwndTask != NULL || pTask->m_rect.IsRectEmpty())
                continue;
            // Only an enabled link looks hot, and only while it is hovered or pressed.
            const BOOL bHot = pTask->IsEnabledLink() && (pTask == m_pHotTask || pTask == m_pClickedTask);
            pLook->OnDrawTask(pDC, pTask, m_pIcons, bHot, pTask == m_pClickedTask);
        }
        pDC->RestoreDC(nGroupSaved);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->RestoreDC(nSaved);

    // The up button passes its distance from the task area's top. The last argument marks a button
    // as pressed: the up one when m_iScrollMode is negative and the down one when it is positive.
    if (m_bScrollButtons && m_nVertScrollTotal > 0)
    {
        if (!m_rectScrollUp.IsRectEmpty())
            pLook->OnDrawTasksPaneScrollButton(pDC, m_rectScrollUp, m_rectScrollUp.top - m_rectTasks.top,
                                               m_nVertScrollOffset <= 0 ? CORXMenuImages::IdArowUpDisabled
                                                                        : CORXMenuImages::IdArowUp,
                                               m_iScrollMode < 0);
        if (!m_rectScrollDn.IsRectEmpty())
            pLook->OnDrawTasksPaneScrollButton(pDC, m_rectScrollDn, 0,
                                               m_nVertScrollOffset > m_nVertScrollTotal - m_nVertScrollPage
                                                   ? CORXMenuImages::IdArowDownDsbl
                                                   : CORXMenuImages::IdArowDown,
                                               m_iScrollMode > 0);
    }
}
