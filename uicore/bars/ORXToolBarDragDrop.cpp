// CORXToolBar: buttons dragged between bars in customise mode (drop source, drop target and the
// insertion marker) and the commands of the customise context menu.
#include "ORXToolBar.h"

#include "ORXExtrasHooks.h"
#include "ORXServices.h"
#include "uicore/uicore_res.h"

#include <afxole.h>

// The cursors of a button drag: over no bar (the button goes), moving, copying.
#define IDC_ORX_DELETE_CURSOR 16133
#define IDC_ORX_MOVE_CURSOR   16146
#define IDC_ORX_COPY_CURSOR   16004

class CORXToolbarDropSource : public COleDropSource
{
public:
    CORXToolbarDropSource()
        : m_hcurDelete(NULL), m_hcurMove(NULL), m_hcurCopy(NULL), m_bDeleteOnDrop(TRUE),
          m_bEscapePressed(FALSE), m_bDragBegan(FALSE), m_bCursorsLoaded(FALSE)
    {
    }

    virtual BOOL OnBeginDrag(CWnd* pWnd)
    {
        if (!m_bCursorsLoaded)
        {
            HINSTANCE hInst = AfxGetResourceHandle();
            m_hcurDelete = ::LoadCursor(hInst, MAKEINTRESOURCE(IDC_ORX_DELETE_CURSOR));
            m_hcurMove = ::LoadCursor(hInst, MAKEINTRESOURCE(IDC_ORX_MOVE_CURSOR));
            m_hcurCopy = ::LoadCursor(hInst, MAKEINTRESOURCE(IDC_ORX_COPY_CURSOR));
            m_bCursorsLoaded = TRUE;
        }
        m_bDragBegan = TRUE;
        return COleDropSource::OnBeginDrag(pWnd);
    }
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
    {
        m_bEscapePressed = bEscapePressed;
        if (m_bDeleteOnDrop && m_hcurDelete != NULL)
            ::SetCursor(m_hcurDelete);
        return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
    }
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect)
    {
        HCURSOR hCursor = m_hcurDelete;
        if (dropEffect == DROPEFFECT_COPY)
            hCursor = m_hcurCopy;
        else if (dropEffect == DROPEFFECT_MOVE)
            hCursor = m_hcurMove;
        if (hCursor == NULL)
            return COleDropSource::GiveFeedback(dropEffect);
        ::SetCursor(hCursor);
        return S_OK;
    }

    HCURSOR m_hcurDelete;
    HCURSOR m_hcurMove;
    HCURSOR m_hcurCopy;
    BOOL m_bDeleteOnDrop; // the cursor is over no bar
    BOOL m_bEscapePressed;
    BOOL m_bDragBegan;

private:
    BOOL m_bCursorsLoaded;
};

class CORXToolBarDropTarget : public COleDropTarget
{
public:
    explicit CORXToolBarDropTarget(CORXToolBar* pOwner) : m_pOwner(pOwner) {}

    virtual DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
    {
        if (!Accepts(pDataObject))
            return DROPEFFECT_NONE;
        return m_pOwner->OnDragEnter(pDataObject, dwKeyState, point);
    }
    virtual DROPEFFECT OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
    {
        if (!Accepts(pDataObject))
            return DROPEFFECT_NONE;
        return m_pOwner->OnDragOver(pDataObject, dwKeyState, point);
    }
    virtual void OnDragLeave(CWnd*)
    {
        if (CORXToolBar::IsCustomizeMode())
            m_pOwner->OnDragLeave();
    }
    virtual BOOL OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
    {
        if (!Accepts(pDataObject))
            return FALSE;
        return m_pOwner->OnDrop(pDataObject, dropEffect, point);
    }

private:
    static BOOL Accepts(COleDataObject* pDataObject)
    {
        return CORXToolBar::IsCustomizeMode() && pDataObject != NULL &&
               pDataObject->IsDataAvailable(CORXToolbarButton::GetClipboardFormat());
    }
    CORXToolBar* m_pOwner;
};

CORXToolbarDropSource& CORXToolBar::GetDropSource()
{
    static CORXToolbarDropSource source;
    return source;
}

COleDropSource* CORXToolBar::GetButtonDropSource()
{
    return &GetDropSource();
}

void CORXToolBar::RegisterDropTarget()
{
    if (m_pDropTarget == NULL)
        m_pDropTarget = new CORXToolBarDropTarget(this);
    if (m_pDropTarget->GetRegisteredHwnd() == NULL)
        m_pDropTarget->Register(this);
}

void CORXToolBar::RevokeDropTarget()
{
    if (m_pDropTarget != NULL)
        m_pDropTarget->Revoke();
}

void CORXToolBar::DeleteDropTarget()
{
    delete m_pDropTarget;
    m_pDropTarget = NULL;
}

/////////////////////////////////////////////////////////////////////////////
// The dragging bar

void CORXToolBar::DragButton(int iButton, CPoint point, UINT nFlags)
{
    // A bad index leaves the bar untouched; nothing is prepared and no drag state is set.
    CORXToolbarButton* pButton = GetButton(iButton);
    if (pButton == NULL)
        return;
    COleDataSource source;
    // The flag is raised only around PrepareDrag and lowered at once, so the button that stays on
    // the bar never keeps it set.
    pButton->m_bDragFromCollection = TRUE;
    BOOL bPrepared = pButton->PrepareDrag(source);
    pButton->m_bDragFromCollection = FALSE;
    if (!bPrepared)
        return;

    // This bar's drag state is what OnDrop on the same bar takes over; a drop there sets
    // m_pDragButton back to NULL, which is how the code after DoDragDrop tells a drop here from
    // one elsewhere.
    m_pDragButton = pButton;
    m_ptStartDrag = point;
    // The Ctrl state at the press is only the starting value; OnDragOver overwrites it at each
    // move.
    m_bIsDragCopy = (nFlags & MK_CONTROL) != 0;
    CORXToolbarDropSource& dropSource = GetDropSource();
    // The drop source is one object for every bar, so its flags are reset here before each drag
    // and do not carry over from the last one.
    dropSource.m_bDragBegan = FALSE;
    dropSource.m_bDeleteOnDrop = TRUE;
    dropSource.m_bEscapePressed = FALSE;

    // The bar holds the mouse until the drag starts, so that leaving the start rectangle is seen.
    SetCapture();
    // DoDragDrop runs its own message loop until the drop or cancel. During it, the OnDragOver and
    // OnDrop of this bar and of other bars run. The effect returned is the one the target chose,
    // or DROPEFFECT_NONE after a cancel or a drop over no bar.
    DROPEFFECT dropEffect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, NULL, &dropSource);
    // Capture is released only if the bar still has it, because the drag loop can take it away.
    if (GetCapture() == this)
        ReleaseCapture();
    // The drag loop may have destroyed the bar's window; if so, no member is touched any more.
    if (GetSafeHwnd() == NULL)
        return;

    // A drop on this bar took the drag state and did the move itself.
    BOOL bTakenHere = m_pDragButton == NULL;
    m_pDragButton = NULL;
    m_ptStartDrag = CPoint(-1, -1);

    // The drag ran a loop of its own: the button may have moved or gone meanwhile.
    int iNow = GetButton(iButton) == pButton ? iButton : ButtonToIndex(pButton);
    // When this bar already inserted the button, or the button is no longer on the bar, only a
    // repaint is left to do.
    if (bTakenHere || iNow < 0)
    {
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
        return;
    }

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rectBar;
    GetWindowRect(&rectBar);
    // Three outcomes. A press that never became a drag, or a drop with the cursor back over this
    // bar, counts as a click on the button. A copy or an Escape keeps the button. Anything else
    // removes it: a move to another bar, where that bar inserted its own copy from the data, or a
    // drop over no bar, where the cursor showed the delete cursor.
    if (!dropSource.m_bDragBegan || rectBar.PtInRect(ptCursor))
    {
        // In customise mode the highlight opens a menu button's menu for editing.
        SetHighlightedButton(iNow);
        InvalidateButton(iNow);
        UpdateWindow();
    }
    else if (dropEffect == DROPEFFECT_COPY || dropSource.m_bEscapePressed)
    {
        InvalidateButton(iNow);
        UpdateWindow();
    }
    else
    {
        RemoveButton(iNow);
        // The selection index is cleared because it may have pointed at the removed button or past
        // the new end.
        m_iSelected = -1;
        AdjustLayout();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    }
}

/////////////////////////////////////////////////////////////////////////////
// The bar under a drag

DROPEFFECT CORXToolBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // A stale insertion index from an earlier drag is dropped. The shared source stops forcing the
    // delete cursor, because the cursor is now over a bar.
    m_iDragIndex = -1;
    GetDropSource().m_bDeleteOnDrop = FALSE;
    return OnDragOver(pDataObject, dwKeyState, point);
}

void CORXToolBar::OnDragLeave()
{
    // The marker area is inflated by 2 on each side so that its border is erased too. OnDrop also
    // calls this method to wipe the marker.
    CRect rectOld = m_rectDrag;
    rectOld.InflateRect(2, 2);
    InvalidateRect(rectOld);
    m_rectDrag.SetRectEmpty();
    // With the index at -1, a later OnDrop on this bar returns FALSE, and the source shows the
    // delete cursor again.
    m_iDragIndex = -1;
    GetDropSource().m_bDeleteOnDrop = TRUE;
    UpdateWindow();
}

DROPEFFECT CORXToolBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // A locked bar refuses every drop.
    if (m_bLocked)
        return DROPEFFECT_NONE;
    // A temporary button is rebuilt from the data at each move, only to ask CanBeDropped; it is
    // deleted straight away.
    CORXToolbarButton* pButton = CORXToolbarButton::CreateFromOleData(pDataObject);
    if (pButton == NULL)
        return DROPEFFECT_NONE;
    BOOL bAllowed = pButton->CanBeDropped(this);
    delete pButton;
    if (!bAllowed)
        return DROPEFFECT_NONE;

    BOOL bCopy = (dwKeyState & MK_CONTROL) != 0;
    m_bIsDragCopy = bCopy;
    // The selection is cleared only when the drag comes from elsewhere; a bar that is dragging its
    // own button keeps its selection.
    if (m_pDragButton == NULL && m_iSelected >= 0)
    {
        int iOld = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(iOld);
    }

    CRect rectNew;
    int iIndex = FindDropIndex(point, rectNew);
    // Repainting happens only when the marker moves: the old and new marker areas, each inflated
    // by 2.
    if (rectNew != m_rectDrag)
    {
        CRect rectOld = m_rectDrag;
        rectOld.InflateRect(2, 2);
        InvalidateRect(rectOld);
        m_rectDrag = rectNew;
        CRect rectInv = rectNew;
        rectInv.InflateRect(2, 2);
        InvalidateRect(rectInv);
    }
    m_iDragIndex = iIndex;

    // m_iHighlighted is set directly, not through SetHighlightedButton, so hovering during a drag
    // opens no menu.
    int iHit = HitTest(point);
    if (iHit != m_iHighlighted)
    {
        int iOld = m_iHighlighted;
        m_iHighlighted = iHit;
        InvalidateButton(iOld);
        InvalidateButton(iHit);
    }
    UpdateWindow();
    // With no insertion point the effect is DROPEFFECT_NONE, and the source's GiveFeedback then
    // shows the delete cursor.
    if (iIndex < 0)
        return DROPEFFECT_NONE;
    return bCopy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

int CORXToolBar::FindDropIndex(const CPoint point, CRect& rectDrag) const
{
    // The method returns the index that the dropped button takes, and fills rectDrag with a marker
    // 6 pixels thick at that edge; it returns -1 when the point is not at any place where a button
    // can go.
    rectDrag.SetRectEmpty();
    CRect rectClient;
    GetClientRect(&rectClient);
    int nCount = GetCount();
    // The customise button is left out of the search. A bar with no other button takes a drop
    // anywhere, at index 0, and the marker covers the whole client area.
    int nPlain = nCount - (m_pCustomizeBtn != NULL ? 1 : 0);
    if (nPlain <= 0)
    {
        rectDrag = rectClient;
        return 0;
    }

    BOOL bHorz = IsHorizontal();
    int iIndex = -1;
    int nEdge = 0;
    CRect rectRow(0, 0, 0, 0);
    int iLastInRow = -1;
    // Each row owns the gap below it, so that no strip between two rows refuses a drop.
    const int nRowPitch = GetRowHeight() + ORX_TOOLBAR_ROW_GAP;
    // Example: a row height of 22 and a gap of 2 give a pitch of 24. A point at y 30 is in row 1,
    // and a button whose top is at 26 belongs to that row because 26 / 24 = 1.
    const int nRow = point.y / nRowPitch;
    // The loop stops at the first index it finds. Hidden buttons are skipped, so they never
    // provide an edge.
    for (int i = 0; i < nPlain && iIndex < 0; i++)
    {
        CORXToolbarButton* pButton = GetButton(i);
        if (pButton->IsHidden())
            continue;
        CRect rect = pButton->Rect();
        // On a vertical bar, the drop goes before the first visible button whose top is below the
        // point, or to the nearer half of the button under the point. rectRow keeps the last
        // visible button, and the marker takes its width from it. A point below every button gets
        // -1.
        if (!bHorz)
        {
            if (point.y < rect.top)
            {
                iIndex = i;
                nEdge = rect.top;
            }
            else if (point.y < rect.bottom)
            {
                // Example: a button with top 10 and bottom 30. At y 18, 8 < 12, so the drop goes
                // before it at index i with its edge at 10. At y 22, 12 < 8 fails, so it goes
                // after it at i+1 with its edge at 30.
                BOOL bBefore = point.y - rect.top < rect.bottom - point.y;
                iIndex = bBefore ? i : i + 1;
                nEdge = bBefore ? rect.top : rect.bottom;
            }
            rectRow = rect;
            continue;
        }
        // On a horizontal bar, only the buttons in the point's row count.
        if (rect.top / nRowPitch != nRow)
            continue;
        rectRow = rect;
        iLastInRow = i;
        if (point.x < rect.left)
        {
            iIndex = i;
            nEdge = rect.left;
        }
        else if (point.x < rect.right)
        {
            BOOL bBefore = point.x - rect.left < rect.right - point.x;
            iIndex = bBefore ? i : i + 1;
            nEdge = bBefore ? rect.left : rect.right;
        }
    }
    // A point to the right of the last button in its row drops after that button. A row with no
    // buttons, such as one below the bar's last row, gives -1.
    if (iIndex < 0 && bHorz && iLastInRow >= 0)
    {
        iIndex = iLastInRow + 1;
        nEdge = GetButton(iLastInRow)->Rect().right;
    }
    if (iIndex < 0)
        return -1;
    // An index at the very end is pulled back so that it stays before the customise button.
    if (iIndex == nCount && m_pCustomizeBtn != NULL)
        iIndex = nCount - 1;

    // The marker is centred on the edge, 3 pixels to each side, and runs the height (or width) of
    // the row's button.
    if (bHorz)
        rectDrag.SetRect(nEdge - 3, rectRow.top, nEdge + 3, rectRow.bottom);
    else
        rectDrag.SetRect(rectRow.left, nEdge - 3, rectRow.right, nEdge + 3);
    // The marker is shifted rather than clipped, so that it stays whole at the client edges; an
    // edge at 0 gives -3..3, which is shifted to 0..6.
    if (rectDrag.left < rectClient.left)
        rectDrag.OffsetRect(rectClient.left - rectDrag.left, 0);
    if (rectDrag.right > rectClient.right)
        rectDrag.OffsetRect(rectClient.right - rectDrag.right, 0);
    if (rectDrag.top < rectClient.top)
        rectDrag.OffsetRect(0, rectClient.top - rectDrag.top);
    if (rectDrag.bottom > rectClient.bottom)
        rectDrag.OffsetRect(0, rectClient.bottom - rectDrag.bottom);
    return iIndex;
}

CORXToolbarButton* CORXToolBar::CreateDroppedButton(COleDataObject* pDataObject)
{
    // The caller owns the returned button; a NULL return means nothing is to be inserted.
    CORXToolbarButton* pButton = CORXToolbarButton::CreateFromOleData(pDataObject);
    if (pButton == NULL)
        return NULL;
    // Text after a tab is cut off, for example "Open\tCtrl+O" becomes "Open".
    int iTab = pButton->m_strText.Find(_T('\t'));
    if (iTab >= 0)
        pButton->m_strText = pButton->m_strText.Left(iTab);
    // A button that does not come from the collection is shown as an image only. A collection
    // button that has neither an image nor text gets the appearance dialog, and cancelling it
    // discards the button.
    if (!pButton->m_bDragFromCollection)
    {
        pButton->m_bText = FALSE;
        pButton->m_bImage = TRUE;
    }
    else if (pButton->GetImage() == -1 && pButton->m_strText.IsEmpty() &&
             CORXServices::Find<CORXButtonAppearance>() != NULL)
    {
        if (RunButtonAppearance(pButton) != IDOK)
        {
            delete pButton;
            return NULL;
        }
    }
    // This runs after the choices above, so any button without an image ends up shown as text
    // only, whatever was set before.
    if (pButton->GetImage() < 0)
    {
        pButton->m_bText = TRUE;
        pButton->m_bImage = FALSE;
    }
    return pButton;
}

BOOL CORXToolBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    // Only the index that OnDragOver computed counts; the drop point itself is not looked at
    // again.
    if (m_iDragIndex < 0)
        return FALSE;
    int iDropIndex = m_iDragIndex;
    // The drag state is copied and then cleared before anything else. The cleared m_pDragButton
    // tells DragButton, once DoDragDrop returns, that this bar handled the move.
    CORXToolbarButton* pDragButton = m_pDragButton;
    CPoint ptStart = m_ptStartDrag;
    m_pDragButton = NULL;
    m_ptStartDrag = CPoint(-1, -1);
    OnDragLeave();

    CORXToolbarButton* pButton = CreateDroppedButton(pDataObject);
    if (pButton == NULL)
        return FALSE;
    pButton->m_bDragFromCollection = FALSE;

    // For a move within the same bar, a drop next to the button's own place (index iOld or iOld+1,
    // for example 3 or 4 for a button at 3) moves nothing and only adds or removes a group
    // separator. A copy always inserts a new button and leaves the original in place.
    if (pDragButton != NULL && dropEffect != DROPEFFECT_COPY)
    {
        int iOld = ButtonToIndex(pDragButton);
        if (iOld >= 0 && (iDropIndex == iOld || iDropIndex == iOld + 1))
        {
            delete pButton;
            AdjustSeparatorOnMove(iOld, ptStart, point);
            return TRUE;
        }
        if (iOld >= 0)
        {
            // Example: the button at 2 is dropped at 6 with a count of 10. Removing it leaves 9,
            // so the drop index becomes 5; if a separator went with it, the count is 8 and the
            // index becomes 4. The index is then kept within 0..count.
            int nBefore = GetCount();
            RemoveButton(iOld);
            // Removing a button may take a separator beside it too.
            if (iOld < iDropIndex)
                iDropIndex -= nBefore - GetCount();
            if (iDropIndex < 0)
                iDropIndex = 0;
            if (iDropIndex > GetCount())
                iDropIndex = GetCount();
        }
    }
    if (InsertButton(pButton, iDropIndex) < 0)
    {
        delete pButton;
        return FALSE;
    }
    AdjustLayout();
    // The extra step after the insert runs only for a drop made during an Alt drag.
    if (m_bAltCustomizeMode)
        pButton->OnAfterAltDrag();
    m_iSelected = -1;
    m_iHighlighted = -1;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    return TRUE;
}

void CORXToolBar::AdjustSeparatorOnMove(int iButton, CPoint ptStart, CPoint ptDrop)
{
    // A drag of 6 pixels or more back towards the start of the bar removes the separator before
    // the button, and one of 6 or more forward adds one. Example: a start at x 100 and a drop at
    // 92 give -8, so an existing separator goes; moves of -5..5 change nothing. The first button,
    // or a start of (-1,-1), only gets a relayout.
    if (iButton > 0 && ptStart.x >= 0)
    {
        int nDelta = IsHorizontal() ? ptDrop.x - ptStart.x : ptDrop.y - ptStart.y;
        CORXToolbarButton* pPrev = GetButton(iButton - 1);
        BOOL bPrevSeparator = pPrev != NULL && (pPrev->m_nStyle & TBBS_SEPARATOR) != 0;
        if (nDelta <= -6 && bPrevSeparator)
            RemoveButton(iButton - 1);
        else if (nDelta >= 6 && !bPrevSeparator)
            InsertSeparator(iButton);
    }
    AdjustLayout();
    m_iSelected = -1;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

/////////////////////////////////////////////////////////////////////////////
// The customise context menu

BOOL CORXToolBar::EnableContextMenuItems(CORXToolbarButton* pButton, CMenu* pPopup)
{
    if (pButton == NULL || pPopup == NULL)
        return FALSE;
    // A button can take over its whole menu; when it does, none of the defaults below are applied.
    if (pButton->OnCustomizeMenu(pPopup))
        return TRUE;
    const UINT nGrey = MF_BYCOMMAND | MF_GRAYED;
    // Copy Image is greyed when the button shows no image or has none.
    if (!pButton->m_bImage || pButton->GetImage() < 0)
        pPopup->EnableMenuItem(ID_ORX_TOOLBAR_COPY_IMAGE, nGrey);
    if (pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
        pPopup->EnableMenuItem(ID_ORX_TOOLBAR_RESET, nGrey);

    // Text below the image on a horizontal bar counts as showing text, and it greys the image-only
    // choice.
    BOOL bHorzTextBelow = pButton->m_bTextBelow && IsHorizontal();
    BOOL bText = pButton->m_bText || bHorzTextBelow;
    UINT nCheck = ID_ORX_TOOLBAR_IMAGE;
    // Exactly one of the three display choices is checked.
    if (bText && pButton->m_bImage)
        nCheck = ID_ORX_TOOLBAR_IMAGE_AND_TEXT;
    else if (bText)
        nCheck = ID_ORX_TOOLBAR_TEXT;
    pPopup->CheckMenuItem(nCheck, MF_BYCOMMAND | MF_CHECKED);
    if (bHorzTextBelow)
        pPopup->EnableMenuItem(ID_ORX_TOOLBAR_IMAGE, nGrey);
    // In menu mode none of the three choices can be picked, and the button itself is switched to
    // show its text.
    if (IsMenuMode())
    {
        pPopup->EnableMenuItem(ID_ORX_TOOLBAR_IMAGE, nGrey);
        pPopup->EnableMenuItem(ID_ORX_TOOLBAR_TEXT, nGrey);
        pPopup->EnableMenuItem(ID_ORX_TOOLBAR_IMAGE_AND_TEXT, nGrey);
        pButton->m_bText = TRUE;
    }

    int iButton = ButtonToIndex(pButton);
    // Start Group is greyed for the first button and for a button that is not found on the bar; it
    // is checked when a separator comes before the button.
    if (iButton <= 0)
        pPopup->EnableMenuItem(ID_ORX_TOOLBAR_START_GROUP, nGrey);
    else
    {
        CORXToolbarButton* pPrev = GetButton(iButton - 1);
        if (pPrev != NULL && (pPrev->m_nStyle & TBBS_SEPARATOR))
            pPopup->CheckMenuItem(ID_ORX_TOOLBAR_START_GROUP, MF_BYCOMMAND | MF_CHECKED);
    }
    return TRUE;
}

CORXToolbarButton* CORXToolBar::GetCustomizeSelection() const
{
    // Every command of the customise menu acts on this button, and does nothing when it is NULL.
    if (!m_bCustomizeMode)
        return NULL;
    return GetButton(m_iSelected);
}

void CORXToolBar::AfterCustomizeCommand()
{
    // A relayout, then a full redraw including the frame, because a command can change button
    // sizes.
    AdjustLayout();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CORXToolBar::OnToolbarReset()
{
    CORXToolbarButton* pButton = GetCustomizeSelection();
    if (pButton == NULL)
        return;
    pButton->ResetImageToDefault();
    AfterCustomizeCommand();
}

void CORXToolBar::OnToolbarCopyImage()
{
    CORXToolbarButton* pButton = GetCustomizeSelection();
    if (pButton == NULL)
        return;
    // A user tool's image is its icon (the tool tells of a failure itself).
    CORXUserToolsLink* pTools = CORXServices::Find<CORXUserToolsLink>();
    if (pTools != NULL && pTools->IsUserToolCmd(pButton->m_nID))
    {
        pTools->CopyToolIcon(pButton->m_nID);
        return;
    }
    if (pButton->GetImage() < 0)
        return;
    // The image comes from the user images for a user button, from the locked set on a locked bar,
    // or else from the bar's images; without user images nothing is copied.
    CORXToolbarImageList* pImages =
        pButton->m_bUserButton ? m_pUserImages : (m_bLocked ? &m_ImagesLocked : &GetImages());
    if (pImages != NULL)
        pImages->CopyImageToClipboard(pButton->GetImage());
}

void CORXToolBar::OnToolbarDelete()
{
    if (GetCustomizeSelection() == NULL)
        return;
    // The index is cleared because it no longer names a button.
    RemoveButton(m_iSelected);
    m_iSelected = -1;
    AfterCustomizeCommand();
}

void CORXToolBar::OnToolbarAppearance()
{
    CORXToolbarButton* pButton = GetCustomizeSelection();
    if (pButton == NULL || CORXServices::Find<CORXButtonAppearance>() == NULL)
        return;
    // The default text is filled in before the dialog opens, so that the dialog shows it.
    if (pButton->m_strText.IsEmpty())
        OnSetDefaultButtonText(pButton);
    if (RunButtonAppearance(pButton) == IDOK)
        AfterCustomizeCommand();
}

INT_PTR CORXToolBar::RunButtonAppearance(CORXToolbarButton* pButton)
{
    CORXButtonAppearance* pAppearance = CORXServices::Find<CORXButtonAppearance>();
    // No dialog, or no button, returns IDCANCEL, so callers treat a missing dialog like a cancel.
    if (pAppearance == NULL || pButton == NULL)
        return IDCANCEL;
    return pAppearance->DoButtonAppearance(pButton, m_pUserImages, this, 0, IsMenuMode(pButton));
}

void CORXToolBar::OnToolbarImage()
{
    CORXToolbarButton* pButton = GetCustomizeSelection();
    if (pButton == NULL)
        return;
    // The image is secured before the flags change; when it cannot be, the button keeps how it was
    // shown.
    if (!GiveButtonImage(pButton, FALSE))
        return;
    pButton->m_bText = FALSE;
    pButton->m_bImage = TRUE;
    AfterCustomizeCommand();
}

// A button shown with its image needs one: without an image only the appearance dialog can give
// one (shown with the flags asked for); when it does not, the button keeps its flags.
BOOL CORXToolBar::GiveButtonImage(CORXToolbarButton* pButton, BOOL bText)
{
    if (pButton->GetImage() >= 0)
        return TRUE;
    BOOL bOldText = pButton->m_bText;
    BOOL bOldImage = pButton->m_bImage;
    // The flags are set only for the time of the dialog and are put back if it is cancelled.
    pButton->m_bText = bText;
    pButton->m_bImage = TRUE;
    if (RunButtonAppearance(pButton) == IDOK)
        return TRUE;
    pButton->m_bText = bOldText;
    pButton->m_bImage = bOldImage;
    return FALSE;
}

// A button shown with its text needs one: the default text when it has none; a beep when there is
// none either.
BOOL CORXToolBar::GiveButtonText(CORXToolbarButton* pButton)
{
    if (pButton->m_strText.IsEmpty())
        OnSetDefaultButtonText(pButton);
    if (!pButton->m_strText.IsEmpty())
        return TRUE;
    ::MessageBeep((UINT)-1);
    return FALSE;
}

void CORXToolBar::OnToolbarText()
{
    CORXToolbarButton* pButton = GetCustomizeSelection();
    if (pButton == NULL)
        return;
    if (!GiveButtonText(pButton))
        return;
    pButton->m_bText = TRUE;
    pButton->m_bImage = FALSE;
    AfterCustomizeCommand();
}

void CORXToolBar::OnToolbarImageAndText()
{
    CORXToolbarButton* pButton = GetCustomizeSelection();
    if (pButton == NULL)
        return;
    // The image is secured first and the text second; either one failing stops the command.
    if (!GiveButtonImage(pButton, TRUE) || !GiveButtonText(pButton))
        return;
    pButton->m_bText = TRUE;
    pButton->m_bImage = TRUE;
    AfterCustomizeCommand();
}

void CORXToolBar::OnToolbarStartGroup()
{
    CORXToolbarButton* pButton = GetCustomizeSelection();
    // The first button cannot start a group.
    if (pButton == NULL || m_iSelected <= 0)
        return;
    CORXToolbarButton* pPrev = GetButton(m_iSelected - 1);
    // An existing separator before the button is removed, otherwise one is inserted.
    if (pPrev != NULL && (pPrev->m_nStyle & TBBS_SEPARATOR))
        RemoveButton(m_iSelected - 1);
    else if (InsertSeparator(m_iSelected) >= 0)
        m_iSelected++;
    // The selection is looked up again from the button, so it follows the button whichever way its
    // index moved.
    m_iSelected = ButtonToIndex(pButton);
    AfterCustomizeCommand();
}

void CORXToolBar::OnToolbarNewMenu()
{
    // A new menu button is made only through the appearance dialog; the menu buttons live with
    // the menus, which offer their maker.
    CORXMenuButtonMaker* pMaker = CORXServices::Find<CORXMenuButtonMaker>();
    CORXToolbarButton* pButton = pMaker != NULL ? pMaker->CreateMenuButton() : NULL;
    CORXButtonAppearance* pAppearance = CORXServices::Find<CORXButtonAppearance>();
    // When either service is missing, any button already made is freed and nothing is added.
    if (pAppearance == NULL || pButton == NULL)
    {
        delete pButton;
        return;
    }
    // A new menu button starts as text only.
    pButton->m_bText = TRUE;
    pButton->m_bImage = FALSE;
    if (RunButtonAppearance(pButton) != IDOK)
    {
        delete pButton;
        return;
    }
    // The new button goes before the selection, or to index -1 when nothing is selected. After a
    // successful insert the bar keeps it; on failure it is freed.
    int iIndex = InsertButton(pButton, m_iSelected >= 0 ? m_iSelected : -1);
    if (iIndex < 0)
    {
        delete pButton;
        return;
    }
    // The new button becomes the selection on this bar and gets a click at once.
    m_iSelected = iIndex;
    m_pSelToolbar = this;
    AdjustLayout();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    pButton->OnClick(this, FALSE);
}
