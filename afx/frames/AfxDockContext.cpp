// CDockContext: the modal drag and resize loops of a control bar, the half-tone rectangles they
// draw on the screen, and toggling a bar between its last docked and floating places.
#include "afxext.h"
#include "afxpriv.h"
#include <algorithm>

namespace
{
// Only the horizontal orientation bits count, so a bar with neither horizontal nor vertical side
// bits is treated as vertical.
BOOL IsHorz(DWORD dwStyle)
{
    return (dwStyle & CBRS_ORIENT_HORZ) != 0;
}

// The offset of the mouse in a rectangle of the given size, kept inside it.
CPoint ClampOffset(CPoint ptOffset, CSize size)
{
    // Keeps each coordinate between 0 and the size minus one. For example, offset (150, 10) in
    // size (100, 20) becomes (99, 10), and a negative offset becomes 0. A zero size gives 0,
    // because the upper bound of -1 is lifted by the outer max.
    return CPoint(std::max(0L, std::min(ptOffset.x, size.cx - 1)),
                  std::max(0L, std::min(ptOffset.y, size.cy - 1)));
}

// What a floating frame adds around its bar: the tool-window caption and a sizing border.
CRect FloatingFrameBorders()
{
    // AdjustWindowRectEx grows the empty rectangle outward, so its left and top come back negative
    // and its right and bottom positive.
    CRect rect(0, 0, 0, 0);
    ::AdjustWindowRectEx(&rect, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, FALSE, WS_EX_TOOLWINDOW);
    // Negating left and top turns all four sides into positive border widths. For example, (-4,
    // -27, 4, 4) becomes (4, 27, 4, 4).
    return CRect(-rect.left, -rect.top, rect.right, rect.bottom);
}

// A rectangle of the size with the mouse at the (clamped) offset in it.
CRect RectAround(CPoint pt, CPoint ptOffset, CSize size)
{
    // Example: pt (500, 300), offset (20, 5) and size (100, 24) give the rectangle (480, 295, 580,
    // 319).
    CPoint ptIn = ClampOffset(ptOffset, size);
    return CRect(CPoint(pt.x - ptIn.x, pt.y - ptIn.y), size);
}

// Used as both the width and the height of the frame outline that DrawDragRect draws.
const int kFloatFrameThickness = 3; // the drag rectangle of a floating frame; a docked one is 1
} // namespace

CDockContext::CDockContext(CControlBar* pBar)
{
    m_pBar = pBar;
    // Only a starting value: StartDrag, StartResize and ToggleDocking each read the bar's dock
    // site again before use.
    m_pDockSite = pBar->m_pDockSite;
    m_ptLast = CPoint(0, 0);
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bDitherLast = FALSE;
    m_rectDragHorz.SetRectEmpty();
    m_rectDragVert.SetRectEmpty();
    m_rectFrameDragHorz.SetRectEmpty();
    m_rectFrameDragVert.SetRectEmpty();
    m_dwDockStyle = 0;
    m_dwOverDockStyle = 0;
    m_dwStyle = 0;
    m_bFlip = FALSE;
    m_bForceFrame = FALSE;
    m_pDC = NULL;
    m_bLockedUpdate = FALSE;
    m_bDragging = FALSE;
    m_nHitTest = HTCAPTION;
    m_uMRUDockID = 0;
    m_rectMRUDockPos.SetRectEmpty();
    m_dwMRUFloatStyle = 0;
    m_ptMRUFloatPos = CPoint(0, 0);
    m_ptStart = CPoint(0, 0);
    m_rectRequestedSize.SetRectEmpty();
    m_rectActualSize.SetRectEmpty();
    m_rectActualFrameSize.SetRectEmpty();
    m_rectFrameBorders.SetRectEmpty();
}

CDockContext::~CDockContext()
{
    // Destruction during a loop still gives back the desktop DC and the update lock. These are the
    // same steps as CancelLoop, without resetting the fields.
    if (m_pDC != NULL)
    {
        HDC hDC = m_pDC->Detach();
        ::ReleaseDC(::GetDesktopWindow(), hDC);
        delete m_pDC;
    }
    if (m_bLockedUpdate)
        ::LockWindowUpdate(NULL);
}

// The loop

void CDockContext::InitLoop()
{
    // Clearing the last outline makes the first DrawFocusRect only draw, with nothing to erase.
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bDitherLast = FALSE;
    // Ctrl or Shift already held when the loop starts take effect at once. Later changes arrive
    // through OnKey.
    m_bForceFrame = ::GetKeyState(VK_CONTROL) < 0;
    m_bFlip = ::GetKeyState(VK_SHIFT) < 0;
    // An existing DC is reused.
    if (m_pDC == NULL)
    {
        // Drawn over every window: the rectangle may leave the frame. Windows must not paint
        // under it meanwhile, or taking it off would leave a copy behind.
        HWND hWndDesktop = ::GetDesktopWindow();
        // The lock fails when another window already holds it. The DC is then taken without
        // DCX_LOCKWINDOWUPDATE, and CancelLoop does not unlock.
        m_bLockedUpdate = ::LockWindowUpdate(hWndDesktop);
        HDC hDC = ::GetDCEx(hWndDesktop, NULL,
                            DCX_WINDOW | DCX_CACHE | (m_bLockedUpdate ? DCX_LOCKWINDOWUPDATE : 0));
        m_pDC = new CDC;
        m_pDC->Attach(hDC);
    }
}

void CDockContext::CancelLoop()
{
    // Must come before the DC is released, because DrawFocusRect does nothing once m_pDC is NULL
    // and the outline would stay on the screen.
    DrawFocusRect(TRUE);
    // Another window's capture, as left by Track's early exit, is not released.
    if (::GetCapture() == m_pBar->GetSafeHwnd())
        ::ReleaseCapture();
    if (m_pDC != NULL)
    {
        HDC hDC = m_pDC->Detach();
        ::ReleaseDC(::GetDesktopWindow(), hDC);
        delete m_pDC;
        m_pDC = NULL;
    }
    if (m_bLockedUpdate)
    {
        ::LockWindowUpdate(NULL);
        m_bLockedUpdate = FALSE;
    }
}

BOOL CDockContext::Track()
{
    // Someone else's capture (a pressed button, a menu) wins over the drag; the bar's own and
    // its floating frame's (the system's for a click on the frame) give way.
    HWND hWndCapture = ::GetCapture();
    CFrameWnd* pParentFrame = m_pBar->GetParentFrame();
    // Example: a click on a floating frame leaves the capture with the frame window. The test lets
    // that through only when the bar floats and the frame is its parent.
    if (hWndCapture != NULL && hWndCapture != m_pBar->m_hWnd &&
        (pParentFrame == NULL || hWndCapture != pParentFrame->m_hWnd || !m_pBar->IsFloating()))
    {
        CancelLoop();
        return FALSE;
    }
    // Holding the capture is what keeps RunTrackLoop running and sends the mouse messages to the
    // bar.
    m_pBar->SetCapture();
    struct CContextSink : CTrackSink
    {
        CDockContext* pThis;
        void OnTrackMove(CPoint pt) override
        {
            // The same sink serves both loops: m_bDragging, set by StartDrag or StartResize, picks
            // moving or stretching.
            if (pThis->m_bDragging)
                pThis->Move(pt);
            else
                pThis->Stretch(pt);
        }
        void OnTrackKey(int nChar, BOOL bDown) override
        {
            // Ctrl and Shift change nothing during a resize.
            if (pThis->m_bDragging)
                pThis->OnKey(nChar, bDown);
        }
        // Takes the outline off at once on right-button down, while the loop waits for the
        // release.
        void OnTrackCancel() override { pThis->DrawFocusRect(TRUE); }
    } sink;
    sink.pThis = this;
    // Every way the loop ends without the left button coming up goes through CancelLoop, so the
    // DC, the lock and the capture are given back.
    if (!RunTrackLoop(m_pBar->m_hWnd, sink))
    {
        CancelLoop();
        return FALSE;
    }
    if (m_bDragging)
        EndDrag();
    else
        EndResize();
    return TRUE;
}

BOOL CDockContext::RunTrackLoop(HWND hWnd, CTrackSink& sink)
{
    // Once set, mouse moves and key changes are ignored until the right button comes up or Escape
    // is pressed.
    BOOL bCancelled = FALSE;
    // Losing the capture ends the loop with FALSE.
    while (::GetCapture() == hWnd)
    {
        MSG msg;
        // GetMessage returns 0 only for WM_QUIT. Posting it again lets the outer message loop see
        // it too.
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        switch (msg.message)
        {
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE: {
            if (bCancelled)
                break; // the left button comes up before the right one: still cancelled
            // The signed 16-bit casts keep negative client coordinates above or left of the
            // window. The point is then turned into screen coordinates.
            CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
            ::ClientToScreen(msg.hwnd, &pt);
            sink.OnTrackMove(pt);
            // The release point is passed on as a last move before returning, so the end handler
            // sees the final place.
            if (msg.message == WM_LBUTTONUP)
                return TRUE;
            break;
        }
        case WM_KEYUP:
            if (!bCancelled)
                sink.OnTrackKey((int)msg.wParam, FALSE);
            break;
        case WM_KEYDOWN:
            if (!bCancelled)
                sink.OnTrackKey((int)msg.wParam, TRUE);
            // Escape ends the loop even after a right-button cancel, and the sink still hears the
            // key first.
            if (msg.wParam == VK_ESCAPE)
                return FALSE;
            break;
        case WM_RBUTTONDOWN:
            if (!bCancelled)
                sink.OnTrackCancel();
            bCancelled = TRUE;
            break;
        case WM_RBUTTONUP:
            if (bCancelled)
                return FALSE;
            break;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    return FALSE;
}

void CDockContext::DrawFocusRect(BOOL bRemoveRect)
{
    if (m_pDC == NULL)
        return;
    CRect rect;
    CSize size;
    BOOL bDither;
    // A resize draws the thick outline of the floating frame. A drag over a dock side draws the
    // thin bar outline of that side's orientation. Otherwise the drag draws the thick
    // floating-frame outline.
    if (!m_bDragging)
    {
        rect = m_rectActualFrameSize;
        size = CSize(kFloatFrameThickness, kFloatFrameThickness);
        bDither = TRUE;
    }
    else if (m_dwOverDockStyle & CBRS_ALIGN_ANY)
    {
        rect = (m_dwOverDockStyle & CBRS_ORIENT_HORZ) ? m_rectDragHorz : m_rectDragVert;
        size = CSize(1, 1);
        bDither = FALSE;
    }
    else
    {
        // Shift swaps the floating form. For example, a horizontal bar with Shift held gives TRUE
        // != TRUE, which is false, so the vertical frame outline is used.
        rect = (IsHorz(m_dwStyle) != (m_bFlip != FALSE)) ? m_rectFrameDragHorz : m_rectFrameDragVert;
        size = CSize(kFloatFrameThickness, kFloatFrameThickness);
        bDither = TRUE;
    }
    if (bRemoveRect)
    {
        // An empty rectangle of zero size makes DrawDragRect only take the last outline off.
        rect.SetRectEmpty();
        size = CSize(0, 0);
    }
    // An unchanged outline is not redrawn, since DrawDragRect takes the old one off and draws the
    // new one in one call.
    if (rect == m_rectLast && size == m_sizeLast)
        return;
    // With no previous outline, NULL is passed so that nothing is erased.
    m_pDC->DrawDragRect(&rect, size, m_rectLast.IsRectEmpty() ? NULL : (LPCRECT)&m_rectLast, m_sizeLast);
    m_rectLast = rect;
    m_sizeLast = size;
    m_bDitherLast = bDither;
}

void CDockContext::UpdateState(BOOL* pFlag, BOOL bNewValue)
{
    // Compares the values as booleans, so any nonzero value equals TRUE. Key auto-repeat, which
    // sends repeated WM_KEYDOWN, changes nothing.
    if ((*pFlag != FALSE) == (bNewValue != FALSE))
        return;
    *pFlag = bNewValue;
    // Ctrl changes whether docking is possible, so the side under the outline is worked out again
    // before redrawing.
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

void CDockContext::OnKey(int nChar, BOOL bDown)
{
    if (nChar == VK_CONTROL)
        UpdateState(&m_bForceFrame, bDown);
    else if (nChar == VK_SHIFT)
        UpdateState(&m_bFlip, bDown);
}

// Moving

void CDockContext::StartDrag(CPoint pt)
{
    m_pDockSite = m_pBar->m_pDockSite;
    // With no dock site, nothing is captured and no loop runs.
    if (m_pDockSite == NULL)
        return;
    m_dwStyle = m_pBar->m_dwStyle;
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_bDragging = TRUE;
    m_nHitTest = HTCAPTION;

    CRect rect;
    m_pBar->GetWindowRect(&rect);
    m_ptLast = pt;
    const BOOL bFloating = m_pBar->IsFloating();
    const BOOL bHorz = IsHorz(m_dwStyle);

    // Each form's size, measured with the bar styled as it would be in that form (a bar sizes
    // itself by its side and by whether it floats); its own form last, so that it keeps its
    // present layout.
    const DWORD dwSaved = m_pBar->m_dwStyle;
    // Strips the side and floating bits so that each measured form gets exactly the one side the
    // lambda adds.
    const DWORD dwBase = dwSaved & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    CSize sizeHorz, sizeVert, sizeFloat;
    auto measure = [&](int nForm) -> CSize {
        const DWORD dwAlign[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP | CBRS_FLOATING};
        m_pBar->m_dwStyle = dwBase | dwAlign[nForm];
        // A fixed bar is measured as horizontal for the top and floating forms and as vertical for
        // the left form. A dynamic bar uses the layout mode of each form.
        if (!(dwSaved & CBRS_SIZE_DYNAMIC))
            return m_pBar->CalcFixedLayout(FALSE, nForm != 1);
        const DWORD dwMode[] = {LM_HORZ | LM_HORZDOCK, LM_VERTDOCK, LM_HORZ | LM_MRUWIDTH};
        return m_pBar->CalcDynamicLayout(-1, dwMode[nForm]);
    };
    // The bar's present form: 2 when floating, 0 when docked horizontally, 1 when docked
    // vertically.
    const int nOwn = bFloating ? 2 : (bHorz ? 0 : 1);
    for (int nForm = 0; nForm < 3; nForm++)
        if (nForm != nOwn)
            (nForm == 0 ? sizeHorz : nForm == 1 ? sizeVert : sizeFloat) = measure(nForm);
    (nOwn == 0 ? sizeHorz : nOwn == 1 ? sizeVert : sizeFloat) = measure(nOwn);
    // Puts back the real style after the measuring changed it.
    m_pBar->m_dwStyle = dwSaved;
    if (!(dwSaved & CBRS_SIZE_DYNAMIC) && !bHorz)
        sizeFloat = sizeVert; // a fixed bar floats the way it lies

    // The mouse keeps its place in the bar; in the turned form its offset turns too.
    CPoint ptOffset(pt.x - rect.left, pt.y - rect.top);
    // The turned offset swaps x and y, so (30, 8) becomes (8, 30). A grip near the left end of a
    // horizontal bar lands near the top of the vertical one.
    CPoint ptTurned(ptOffset.y, ptOffset.x);
    m_rectDragHorz = RectAround(pt, bHorz ? ptOffset : ptTurned, sizeHorz);
    m_rectDragVert = RectAround(pt, bHorz ? ptTurned : ptOffset, sizeVert);

    // A docked bar takes the system's frame metrics. A floating one replaces them below with the
    // gaps it actually has to its own frame.
    m_rectFrameBorders = FloatingFrameBorders();
    if (bFloating)
    {
        // A floating bar is held by its frame: the frame's rectangle is the one to move.
        CRect rectFrame;
        m_pBar->GetParentFrame()->GetWindowRect(&rectFrame);
        m_rectFrameBorders = CRect(rect.left - rectFrame.left, rect.top - rectFrame.top,
                                   rectFrame.right - rect.right, rectFrame.bottom - rect.bottom);
    }
    CSize sizeFloatVert = sizeVert;
    // The horizontal floating form keeps the untouched offset unless the bar is docked vertically.
    // The vertical floating form turns it only for a bar docked horizontally.
    CRect rectFloat = RectAround(pt, bHorz || bFloating ? ptOffset : ptTurned, sizeFloat);
    CRect rectFloatVert = RectAround(pt, bHorz && !bFloating ? ptTurned : ptOffset, sizeFloatVert);
    const CRect& b = m_rectFrameBorders;
    // The frame outlines are the floating bar rectangles grown by the frame borders on each side.
    m_rectFrameDragHorz.SetRect(rectFloat.left - b.left, rectFloat.top - b.top, rectFloat.right + b.right,
                                rectFloat.bottom + b.bottom);
    m_rectFrameDragVert.SetRect(rectFloatVert.left - b.left, rectFloatVert.top - b.top,
                                rectFloatVert.right + b.right, rectFloatVert.bottom + b.bottom);
    if (bFloating)
    {
        CRect rectFrame;
        m_pBar->GetParentFrame()->GetWindowRect(&rectFrame);
        (bHorz ? m_rectFrameDragHorz : m_rectFrameDragVert) = rectFrame;
    }

    // InitLoop comes after the rectangles are ready, so the first CanDock and DrawFocusRect draw
    // the starting outline.
    InitLoop();
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
    // EndDrag compares the last point with this one to treat a click without movement as no drag.
    m_ptStart = pt;
    // Blocks until the drag ends, including the EndDrag or the cancel.
    Track();
}

void CDockContext::Move(CPoint pt)
{
    // All four outlines shift by the same step, so they keep their places around the mouse. Going
    // from (100, 100) to (110, 95) shifts each by (10, -5).
    CPoint ptOffset = pt - m_ptLast;
    m_rectDragHorz.OffsetRect(ptOffset);
    m_rectDragVert.OffsetRect(ptOffset);
    m_rectFrameDragHorz.OffsetRect(ptOffset);
    m_rectFrameDragVert.OffsetRect(ptOffset);
    m_ptLast = pt;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

DWORD CDockContext::CanDock()
{
    if (m_pDockSite == NULL)
        return 0;
    // The horizontal form docks along the top and bottom, the vertical one down the sides.
    DWORD dwDock = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & CBRS_ORIENT_HORZ);
    if (dwDock == 0)
        dwDock = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & CBRS_ORIENT_VERT);
    return dwDock;
}

CDockBar* CDockContext::GetDockBar(DWORD dwOverDockStyle)
{
    return m_pDockSite != NULL ? m_pDockSite->GetDockBarOfSide(dwOverDockStyle & CBRS_ALIGN_ANY) : NULL;
}

void CDockContext::RecordDockedPosition()
{
    CDockBar* pDockBar = m_pBar->m_pDockBar;
    // A bar held by a floating frame's dock bar has no docked place to record.
    if (pDockBar == NULL || pDockBar->m_bFloating)
        return;
    m_uMRUDockID = (UINT)pDockBar->GetDlgCtrlID();
    m_pBar->GetWindowRect(&m_rectMRUDockPos);
    // Kept in the dock bar's client coordinates, so the place still holds after the frame moves.
    pDockBar->ScreenToClient(&m_rectMRUDockPos);
}

void CDockContext::RecordFloatingPosition()
{
    CDockBar* pDockBar = m_pBar->m_pDockBar;
    if (pDockBar == NULL || !pDockBar->m_bFloating)
        return;
    CRect rect;
    pDockBar->GetParent()->GetWindowRect(&rect);
    m_ptMRUFloatPos = rect.TopLeft();
    // Keeps only the side and multi-floating bits, the form FloatControlBar takes back in
    // ToggleDocking.
    m_dwMRUFloatStyle = (pDockBar->m_dwStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI));
}

void CDockContext::EndDrag()
{
    // Takes the outline off and gives back the DC and capture before any window is moved.
    CancelLoop();
    m_bDragging = FALSE;
    // A click that did not move leaves the bar where it is.
    if (m_ptLast == m_ptStart)
        return;

    if (m_dwOverDockStyle & CBRS_ALIGN_ANY)
    {
        CDockBar* pDockBar = GetDockBar(m_dwOverDockStyle);
        if (pDockBar == NULL)
            return;
        CRect rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
        // Recorded before docking, while the bar still sits in its floating dock bar. Afterwards
        // RecordFloatingPosition would find a docked bar and return.
        RecordFloatingPosition();
        m_pDockSite->DockControlBar(m_pBar, pDockBar, &rect);
        // The layout is recalculated first, so the docked place read next is the settled one.
        m_pDockSite->RecalcLayout();
        RecordDockedPosition();
        return;
    }

    // The docked place has to be read before FloatControlBar moves the bar into a floating dock
    // bar.
    RecordDockedPosition();
    BOOL bHorzFloat = IsHorz(m_dwStyle) != (m_bFlip != FALSE);
    if (m_dwStyle & CBRS_SIZE_DYNAMIC)
        bHorzFloat = TRUE; // a dynamic bar floats as wide as its MRU width, however it was docked
    m_dwMRUFloatStyle = (bHorzFloat ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT) | (m_dwDockStyle & CBRS_FLOAT_MULTI);
    // The frame's top-left is taken from the outline the user saw.
    m_ptMRUFloatPos = (bHorzFloat ? m_rectFrameDragHorz : m_rectFrameDragVert).TopLeft();
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
}

// Resizing a floating bar

void CDockContext::StartResize(int nHitTest, CPoint pt)
{
    m_pDockSite = m_pBar->m_pDockSite;
    // Only a floating bar with dynamic size can be resized. Otherwise nothing is drawn or
    // captured.
    if (m_pDockSite == NULL || !m_pBar->IsFloating() || !(m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC))
        return;
    m_dwStyle = m_pBar->m_dwStyle;
    m_bDragging = FALSE;
    m_nHitTest = nHitTest;
    m_ptStart = m_ptLast = pt;

    CRect rectBar, rectFrame;
    m_pBar->GetWindowRect(&rectBar);
    m_pBar->GetParentFrame()->GetWindowRect(&rectFrame);
    // The gaps between the bar and its frame, used later to grow each resized bar rectangle into a
    // frame outline.
    m_rectFrameBorders = CRect(rectBar.left - rectFrame.left, rectBar.top - rectFrame.top,
                               rectFrame.right - rectBar.right, rectFrame.bottom - rectBar.bottom);
    m_rectRequestedSize = rectBar;
    m_rectActualSize = rectBar;
    m_rectActualFrameSize = rectFrame;

    InitLoop();
    DrawFocusRect();
    Track();
}

void CDockContext::Stretch(CPoint pt)
{
    // Measured from the start rather than the last point, because the bar's window does not move
    // while stretching.
    CPoint ptOffset = pt - m_ptStart;
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    BOOL bLeft = FALSE, bTop = FALSE, bWidth = TRUE;
    switch (m_nHitTest)
    {
    case HTLEFT:
        rect.left += ptOffset.x;
        bLeft = TRUE;
        break;
    case HTRIGHT:
        rect.right += ptOffset.x;
        break;
    case HTTOP:
    // Corners act as their top or bottom edge: only the height follows them.
    case HTTOPLEFT:
    case HTTOPRIGHT:
        rect.top += ptOffset.y;
        bTop = TRUE;
        bWidth = FALSE;
        break;
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        rect.bottom += ptOffset.y;
        bWidth = FALSE;
        break;
    default:
        // Any other hit test leaves m_ptLast unchanged, so EndResize sees no movement and does
        // nothing.
        return;
    }
    m_ptLast = pt;
    m_rectRequestedSize = rect;
    // An edge dragged past the opposite one gives a negative length, which is clamped to 0.
    int nLength = std::max(0, bWidth ? (int)rect.Width() : (int)rect.Height());
    // Only asks for the size the bar would take. EndResize commits it with LM_COMMIT.
    CSize size = m_pBar->CalcDynamicLayout(nLength, LM_HORZ | (bWidth ? 0 : LM_LENGTHY));

    // The edge across from the one dragged stays.
    CRect rectBar;
    m_pBar->GetWindowRect(&rectBar);
    // Example: dragging the left edge with the bar's right at 600 and size.cx 240 puts the left at
    // 360.
    m_rectActualSize = CRect(bLeft ? rectBar.right - size.cx : rectBar.left,
                             bTop ? rectBar.bottom - size.cy : rectBar.top, 0, 0);
    m_rectActualSize.right = m_rectActualSize.left + size.cx;
    m_rectActualSize.bottom = m_rectActualSize.top + size.cy;
    const CRect& b = m_rectFrameBorders;
    m_rectActualFrameSize.SetRect(m_rectActualSize.left - b.left, m_rectActualSize.top - b.top,
                                  m_rectActualSize.right + b.right, m_rectActualSize.bottom + b.bottom);
    DrawFocusRect();
}

void CDockContext::EndResize()
{
    CancelLoop();
    if (m_ptLast == m_ptStart)
        return;
    BOOL bWidth = m_nHitTest == HTLEFT || m_nHitTest == HTRIGHT;
    // The length is the size the bar offered, not the raw mouse size, so the committed layout
    // matches the outline.
    int nLength = bWidth ? m_rectActualSize.Width() : m_rectActualSize.Height();
    m_pBar->CalcDynamicLayout(nLength, LM_HORZ | LM_COMMIT | (bWidth ? 0 : LM_LENGTHY));
    CFrameWnd* pFrame = m_pBar->GetParentFrame();
    // Only moves the frame to the outline's top-left. Its size comes from RecalcLayout after the
    // commit.
    pFrame->SetWindowPos(NULL, m_rectActualFrameSize.left, m_rectActualFrameSize.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->RecalcLayout();
    m_pDockSite->DelayRecalcLayout();
}

// Toggling

void CDockContext::ToggleDocking()
{
    m_pDockSite = m_pBar->m_pDockSite;
    if (m_pDockSite == NULL)
        return;
    if (m_pBar->IsFloating())
    {
        RecordFloatingPosition();
        // An ID of 0 means the bar was never docked. The control bar found is checked with
        // IsDockBar before use.
        CDockBar* pDockBar = m_uMRUDockID != 0 ? (CDockBar*)m_pDockSite->GetControlBar(m_uMRUDockID) : NULL;
        if (pDockBar != NULL && pDockBar->IsDockBar() &&
            (pDockBar->m_dwStyle & m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY) != 0)
        {
            CRect rect(m_rectMRUDockPos);
            // The recorded place is in the dock bar's client coordinates and is turned back into
            // screen coordinates here.
            pDockBar->ClientToScreen(&rect);
            m_pDockSite->ReDockControlBar(m_pBar, pDockBar, &rect);
        }
        else if (m_pBar->m_dwDockStyle & m_pDockSite->m_dwDockStyle & CBRS_ALIGN_ANY)
            m_pDockSite->DockControlBar(m_pBar);
        else
            return;
        m_pDockSite->RecalcLayout();
        RecordDockedPosition();
    }
    else if (m_pBar->m_pDockBar != NULL)
    {
        RecordDockedPosition();
        // A float style of 0 means no floating place was ever recorded.
        if (m_dwMRUFloatStyle == 0)
        {
            // Never floated: where the bar is now.
            CRect rect;
            m_pBar->GetWindowRect(&rect);
            m_ptMRUFloatPos = rect.TopLeft();
            m_dwMRUFloatStyle = CBRS_ALIGN_TOP | (m_pBar->m_dwDockStyle & CBRS_FLOAT_MULTI);
        }
        m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
    }
}
