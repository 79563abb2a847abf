// The dialog bar: a sizing bar made from a dialog template.
#include "ORXDialogBar.h"

#include <algorithm>

#include "ORXGlobalData.h"

IMPLEMENT_SERIAL(CORXDialogBar, CORXSizingControlBar, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CORXDialogBar, CORXSizingControlBar)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CORXDialogBar::CORXDialogBar() : m_sizeDefault(0, 0), m_bAllowSizing(FALSE), m_pOccDialogInfo(NULL) {}

CORXDialogBar::~CORXDialogBar() {}

// Converts the numeric template ID with MAKEINTRESOURCE and passes it to the name overload, so
// both overloads share one loading and patching path.
BOOL CORXDialogBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nIDTemplate, DWORD dwStyle,
                           UINT nID, BOOL bHasGripper, BOOL bSizing)
{
    return Create(lpszWindowName, pParentWnd, MAKEINTRESOURCE(nIDTemplate), dwStyle, nID, bHasGripper,
                  bSizing);
}

BOOL CORXDialogBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, LPCTSTR lpszTemplateName, DWORD dwStyle,
                           UINT nID, BOOL bHasGripper, BOOL bSizing)
{
    // Each step yields NULL when the one before it failed. A missing or unloadable template
    // therefore returns FALSE before any member of the bar is changed.
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResource(hInst, lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource != NULL ? ::LoadResource(hInst, hResource) : NULL;
    LPVOID pResource = hTemplate != NULL ? ::LockResource(hTemplate) : NULL;
    if (pResource == NULL)
        return FALSE;

    // The template's own style makes a top-level dialog: the bar is a child of its dock site,
    // with the window style bits the caller gave.
    DWORD cbTemplate = ::SizeofResource(hInst, hResource);
    // The locked resource is read-only, so the style words are patched in a private copy that is
    // then handed to CreateDlgIndirect.
    CByteArray arrTemplate;
    arrTemplate.SetSize(cbTemplate);
    memcpy(arrTemplate.GetData(), pResource, cbTemplate);
    // A DLGTEMPLATEEX carries the 0xFFFF signature in its second WORD and keeps exStyle at byte 8
    // and style at byte 12. A plain DLGTEMPLATE starts with its style at byte 0.
    BOOL bExtended = ((WORD*)arrTemplate.GetData())[1] == 0xFFFF;
    DWORD* pStyle = bExtended ? (DWORD*)(arrTemplate.GetData() + 12) : (DWORD*)arrTemplate.GetData();
    // Of the template's style, only the font and 3D/control dialog bits are kept; the caller's
    // non-CBRS_ bits plus WS_CHILD|WS_CLIPCHILDREN replace the rest. For example,
    // WS_POPUP|WS_CAPTION|DS_SETFONT with a caller's WS_VISIBLE becomes
    // DS_SETFONT|WS_CHILD|WS_CLIPCHILDREN|WS_VISIBLE.
    DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPCHILDREN;
    *pStyle = (*pStyle & (DS_SETFONT | DS_3DLOOK | DS_CONTROL | DS_FIXEDSYS)) | dwWindowStyle;
    if (bExtended)
        ((DWORD*)(arrTemplate.GetData() + 8))[0] = 0; // no extended styles: no WS_EX_DLGMODALFRAME

    // The CBRS_ bits go to the control bar's own style, where docking and layout read them, rather
    // than to the window.
    m_dwStyle = dwStyle & CBRS_ALL;
    m_bAllowSizing = bSizing;
    // Set before the window is created, because creation sends WM_NCCALCSIZE and the non-client
    // layout reads the gripper size. A value of zero means no gripper and no caption buttons.
    m_cyGripper = bHasGripper ? std::max(12, ::GetSystemMetrics(SM_CYSMCAPTION)) : 0;
    BOOL bCreated = CreateDlgIndirect((LPCDLGTEMPLATE)arrTemplate.GetData(), pParentWnd, hInst);
    // Cleared whether or not creation succeeded, so no modal-loop flag stays on the bar.
    m_nFlags &= ~WF_CONTINUEMODAL;
    if (!bCreated)
        return FALSE;

    SetDlgCtrlID(nID);
    if (lpszWindowName != NULL)
        SetWindowText(lpszWindowName);
    CRect rect;
    GetClientRect(rect);
    // The template's client size is kept as the fixed-layout size. The stored sizes add a border
    // on each side and the gripper to the height. For example, a 200×100 client with border 2 and
    // gripper 12 gives 204×116.
    m_sizeDefault = rect.Size();
    m_szHorz = m_szVert = m_szFloat =
        CSize(m_sizeDefault.cx + 2 * m_cxBorder, m_sizeDefault.cy + 2 * m_cxBorder + m_cyGripper);
    // Makes the dock code ask CalcDynamicLayout for sizes instead of using a fixed size.
    m_dwStyle |= CBRS_SIZE_DYNAMIC;
    return TRUE;
}

LRESULT CORXDialogBar::HandleInitDialog(WPARAM, LPARAM)
{
    // The template's ActiveX controls would be made by a control-container manager; this framework
    // has none, so the control data is left alone.
    Default();
    return TRUE;
}

BOOL CORXDialogBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    // Paints the whole client area in the button face colour behind the controls. Returning TRUE
    // tells Windows the background is done.
    pDC->FillRect(rect, &globalData.brBtnFace);
    return TRUE;
}

// A pure computation from its arguments. For example, template 200×100, no stretch, horizontal,
// border 2, gripper 12, edge 5, with a neighbour: 204×104, then cx 216 and cy 109, then raised to
// sizeMin if that is larger.
CSize CORXDialogBar::CalcTemplateLayout(CSize sizeTemplate, BOOL bStretch, BOOL bHorz, int cxBorder,
                                        int cyGripper, int cxEdge, BOOL bNeighbour, CSize sizeMin)
{
    CSize size = sizeTemplate;
    // Stretching sets the long axis to 32767; the later clamps keep it there rather than letting
    // the additions overflow past it.
    if (bStretch)
    {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    size.cx = std::min(size.cx + 2 * cxBorder, 32767L);
    size.cy = std::min(size.cy + 2 * cxBorder, 32767L);
    if (bHorz)
    {
        size.cx = std::min(size.cx + cyGripper, 32767L);
        if (bNeighbour)
            size.cy += cxEdge;
    }
    else
    {
        size.cy = std::min(size.cy + cyGripper, 32767L);
        if (bNeighbour)
            size.cx += cxEdge;
    }
    size.cx = std::max(size.cx, sizeMin.cx);
    size.cy = std::max(size.cy, sizeMin.cy);
    return size;
}

CSize CORXDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // With sizing allowed the bar lays out like any sizing bar from its stored sizes; otherwise it
    // always uses the template size.
    if (m_bAllowSizing)
        return CORXSizingControlBar::CalcFixedLayout(bStretch, bHorz);
    // The row is refreshed first so that the neighbour test below counts the bars in the row as it
    // is now.
    RefreshRowState();
    CPtrArray arrRow;
    int nThis = 0;
    GetRowBars(arrRow, nThis);
    CSize sizeMin = CControlBar::CalcFixedLayout(FALSE, bHorz);
    return CalcTemplateLayout(m_sizeDefault, bStretch, bHorz, m_cxBorder, m_cyGripper, m_cxEdge,
                              arrRow.GetSize() > 1, sizeMin);
}

CSize CORXDialogBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (m_bAllowSizing)
        return CORXSizingControlBar::CalcDynamicLayout(nLength, dwMode);
    // Docked modes pass their stretch and orientation bits through. Floating and all other modes
    // get the unstretched horizontal size.
    if (dwMode & (LM_HORZDOCK | LM_VERTDOCK))
        return CalcFixedLayout(dwMode & LM_STRETCH, dwMode & LM_HORZDOCK);
    return CalcFixedLayout(FALSE, TRUE);
}
