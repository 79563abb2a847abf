// CORXButtonAppearanceDlg: the Button Appearance dialog.
#include "ORXButtonAppearanceDlg.h"

#include <algorithm>

#include "ORXCommandManager.h"
#include "ORXGlobalData.h"
#include "ORXImageEditDlg.h"
#include "ORXToolBar.h"
#include "ORXToolbarButton.h"
#include "ORXToolbarImageList.h"
#include "ORXUserToolsManager.h"
#include "uiextras/uiextras_res.h"

namespace
{
// The ground an edited image is drawn on: the grey the images' transparent parts show.
const COLORREF kEditGround = RGB(0xC0, 0xC0, 0xC0);
} // namespace

// Each display radio, image-source radio and image button goes to a handler that changes the
// member flags and then re-runs EnableControls. WM_PAINT draws the default-image preview.
BEGIN_MESSAGE_MAP(CORXButtonAppearanceDlg, CDialog)
ON_BN_CLICKED(IDC_ORX_IMAGE_ONLY, OnImageOnly)
ON_BN_CLICKED(IDC_ORX_TEXT_ONLY, OnTextOnly)
ON_BN_CLICKED(IDC_ORX_IMAGE_AND_TEXT, OnImageAndText)
ON_BN_CLICKED(IDC_ORX_USER_IMAGE_RADIO, OnUserImage)
ON_BN_CLICKED(IDC_ORX_DEFAULT_IMAGE_RADIO, OnDefaultImage)
ON_BN_CLICKED(IDC_ORX_USER_IMAGES, OnImagesList)
ON_BN_CLICKED(IDC_ORX_NEW_IMAGE, OnNewImage)
ON_BN_CLICKED(IDC_ORX_EDIT_IMAGE, OnEditImage)
ON_WM_PAINT()
END_MESSAGE_MAP()

CORXButtonAppearanceDlg::CORXButtonAppearanceDlg(CORXToolbarButton* pButton, CORXToolbarImageList* pImages,
                                                 CWnd* pParent, int iStartImage, BOOL bMenuMode)
    : CDialog(IDD, pParent), m_pButton(pButton), m_pImages(pImages), m_iStartImage(std::max(0, iStartImage)),
      m_iSelImage(-1), m_bImage(FALSE), m_bText(FALSE), m_bMenuMode(bMenuMode), m_bUserImage(FALSE),
      m_rectDefaultImage(0, 0, 0, 0), m_pUserTool(NULL)
{
    // The button must outlive the dialog: its fields are read here and written back in OnOK.
    ASSERT(pButton != NULL);
    // A command that belongs to a user tool keeps that tool. Its icon then stands for the default
    // image in OnPaint and OnOK.
    if (CORXUserToolsManager* pTools = ORXUserToolsManager())
        m_pUserTool = pTools->FindTool(pButton->m_nID);

    // A button already marked as using a user image keeps that choice. A user tool's button uses
    // the tool's icon. Otherwise the user-image radio is chosen only when the command has no
    // standard image, that is when GetDefaultImage returns a negative index.
    if (pButton->m_bUserButton)
        m_bUserImage = TRUE;
    else if (m_pUserTool != NULL)
        m_bUserImage = FALSE;
    else
        m_bUserImage = CORXToolBar::GetDefaultImage(pButton->m_nID) < 0;

    // The selection starts at the button's current image index, which is -1 when it has none.
    m_iSelImage = pButton->GetImage();

    m_bImage = pButton->m_bImage;
    // In menu mode the command manager's per-item switch overrides the button's own image flag.
    if (bMenuMode && CORXCommandManager::GetCmdMgr()->IsMenuItemWithoutImage(pButton->m_nID))
        m_bImage = FALSE;
    // Menus always show text. A button with text below its image counts as showing text whatever
    // its m_bText holds.
    m_bText = bMenuMode ? TRUE : (pButton->m_bTextBelow ? TRUE : pButton->m_bText);
}

CORXButtonAppearanceDlg::~CORXButtonAppearanceDlg()
{
    // The dialog owns the placeholder buttons made in RebuildImageList; the list control only
    // points at them.
    while (!m_Buttons.IsEmpty())
        delete m_Buttons.RemoveHead();
}

void CORXButtonAppearanceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ORX_DEFAULT_IMAGE_RADIO, m_wndDefaultImageRadio);
    DDX_Control(pDX, IDC_ORX_USER_IMAGE_RADIO, m_wndUserImageRadio);
    DDX_Control(pDX, IDC_ORX_DEFAULT_IMAGE, m_wndDefaultImageArea);
    DDX_Control(pDX, IDC_ORX_BUTTON_TEXT, m_wndButtonText);
    DDX_Control(pDX, IDC_ORX_NEW_IMAGE, m_wndAddImage);
    DDX_Control(pDX, IDC_ORX_USER_IMAGES, m_wndButtonList);
    DDX_Control(pDX, IDC_ORX_EDIT_IMAGE, m_wndEditImage);
    // Only the text before the accelerator is exchanged. The accelerator split off in OnInitDialog
    // stays in m_strAccel until OnOK.
    DDX_Text(pDX, IDC_ORX_BUTTON_TEXT, m_strButtonText);
    DDX_Text(pDX, IDC_ORX_BUTTON_DESCRIPTION, m_strButtonDescr);
}

// Returns a negative index when the standard images hold none for this command.
int CORXButtonAppearanceDlg::GetDefaultImage() const
{
    return CORXToolBar::GetDefaultImage(m_pButton->m_nID);
}

BOOL CORXButtonAppearanceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // With a user image well, the list shows it and preselects the current image. Without one, the
    // user-image choice is off; if the button also has no image, the two display choices that show
    // an image are off too.
    if (m_pImages != NULL)
    {
        m_wndButtonList.SetImages(m_pImages);
        RebuildImageList();
        m_wndButtonList.SelectButton(m_iSelImage);
    }
    else
    {
        m_wndButtonList.EnableWindow(FALSE);
        m_wndUserImageRadio.EnableWindow(FALSE);
        if (m_iSelImage < 0)
        {
            GetDlgItem(IDC_ORX_IMAGE_ONLY)->EnableWindow(FALSE);
            GetDlgItem(IDC_ORX_IMAGE_AND_TEXT)->EnableWindow(FALSE);
        }
    }

    // A locked button always starts on the default radio, whatever its user-image flag says.
    if (!m_bUserImage || m_pButton->IsLocked())
        m_wndDefaultImageRadio.SetCheck(BST_CHECKED);
    else
        m_wndUserImageRadio.SetCheck(BST_CHECKED);

    // With no image shown, text is forced on, so the dialog never starts with neither shown.
    if (!m_bImage)
    {
        CheckDlgButton(IDC_ORX_TEXT_ONLY, BST_CHECKED);
        m_bText = TRUE;
        m_wndButtonList.EnableWindow(FALSE);
    }
    else if (m_bText)
        CheckDlgButton(IDC_ORX_IMAGE_AND_TEXT, BST_CHECKED);
    else
        CheckDlgButton(IDC_ORX_IMAGE_ONLY, BST_CHECKED);

    // Text after a tab is the accelerator, which is kept aside and re-attached in OnOK. For
    // example, "&Open\tCtrl+O" edits as "&Open" and keeps "Ctrl+O".
    int iTab = m_pButton->m_strText.Find(_T('\t'));
    if (iTab >= 0)
    {
        m_strButtonText = m_pButton->m_strText.Left(iTab);
        m_strAccel = m_pButton->m_strText.Mid(iTab + 1);
    }
    else
        m_strButtonText = m_pButton->m_strText;

    // The frame's prompt string for the command becomes the description field.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL)
        pFrame->GetMessageString(m_pButton->m_nID, m_strButtonDescr);

    // Menus always show text, so image-only is never offered. A menu item with no image is left
    // with no display choice at all.
    if (m_bMenuMode)
    {
        GetDlgItem(IDC_ORX_IMAGE_ONLY)->EnableWindow(FALSE);
        if (m_iSelImage < 0)
        {
            GetDlgItem(IDC_ORX_TEXT_ONLY)->EnableWindow(FALSE);
            GetDlgItem(IDC_ORX_IMAGE_AND_TEXT)->EnableWindow(FALSE);
        }
    }
    // A text-below button always shows text, so image-only is unavailable for it as well.
    if (m_pButton->m_bTextBelow)
        GetDlgItem(IDC_ORX_IMAGE_ONLY)->EnableWindow(FALSE);

    // The preview is the placeholder control's client area, mapped into dialog coordinates and cut
    // to at most 16 x 16. Standard images of 32 x 30 give a 16 x 16 preview; images of 16 x 15
    // give 16 x 15.
    m_wndDefaultImageArea.GetClientRect(m_rectDefaultImage);
    m_wndDefaultImageArea.MapWindowPoints(this, m_rectDefaultImage);
    CSize sizeStd = CORXToolBar::GetImages().GetImageSize();
    m_rectDefaultImage.right = m_rectDefaultImage.left + std::min(16, (int)sizeStd.cx);
    m_rectDefaultImage.bottom = m_rectDefaultImage.top + std::min(16, (int)sizeStd.cy);

    // Returning TRUE lets the dialog manager place the initial focus.
    EnableControls();
    UpdateData(FALSE);
    return TRUE;
}

// The list's pointers are dropped before the buttons are deleted, so the list never holds a freed
// button. Images before m_iStartImage get no button.
void CORXButtonAppearanceDlg::RebuildImageList()
{
    m_wndButtonList.RemoveButtons();
    while (!m_Buttons.IsEmpty())
        delete m_Buttons.RemoveHead();
    if (m_pImages == NULL)
        return;
    // One placeholder button per image from m_iStartImage on: a start of 0 with 3 images gives
    // buttons for images 0, 1 and 2.
    for (int iImage = m_iStartImage; iImage < m_pImages->GetCount(); iImage++)
    {
        CORXToolbarButton* pButton = new CORXToolbarButton;
        pButton->SetImage(iImage);
        m_wndButtonList.AddButton(pButton);
        m_Buttons.AddTail(pButton);
    }
    m_wndButtonList.Invalidate();
}

// Recomputes every control's enabled state from the member flags. Each handler changes flags and
// then calls this, so the rules live in one place.
void CORXButtonAppearanceDlg::EnableControls()
{
    const BOOL bLocked = m_pButton->IsLocked();
    const BOOL bReadOnly = m_pImages != NULL && m_pImages->IsReadOnly();
    const BOOL bUserImages = m_pImages != NULL;

    // The text box needs text shown and the bars' text lock off. It stays shut for a user tool's
    // menu item.
    m_wndButtonText.EnableWindow(m_bText && !CORXToolBar::m_bLockTextEdit &&
                                 !(m_bMenuMode && m_pUserTool != NULL));
    // The list needs an image shown, a user well, the user radio chosen, no menu mode and an
    // unlocked button. New also needs a writable well.
    const BOOL bList = m_bImage && bUserImages && m_bUserImage && !m_bMenuMode && !bLocked;
    m_wndButtonList.EnableWindow(bList);
    m_wndAddImage.EnableWindow(bList && !bReadOnly);
    // Edit needs all that plus a selected image.
    m_wndEditImage.EnableWindow(m_bImage && bUserImages && m_iSelImage >= 0 && m_bUserImage && !bReadOnly &&
                                !bLocked);
    m_wndUserImageRadio.EnableWindow(m_bImage && bUserImages && !m_bMenuMode && !bLocked);
    // A user tool's icon can always be chosen as the default.
    if (m_pUserTool != NULL)
        m_wndDefaultImageRadio.EnableWindow(TRUE);
    else
        m_wndDefaultImageRadio.EnableWindow(m_bImage && GetDefaultImage() >= 0 && !m_bMenuMode && !bLocked);
    // The preview depends on m_bImage, so it is repainted after every change of flags.
    InvalidateRect(m_rectDefaultImage, TRUE);
}

void CORXButtonAppearanceDlg::OnImageOnly()
{
    m_bImage = TRUE;
    m_bText = FALSE;
    EnableControls();
}

void CORXButtonAppearanceDlg::OnTextOnly()
{
    m_bImage = FALSE;
    m_bText = TRUE;
    EnableControls();
}

void CORXButtonAppearanceDlg::OnImageAndText()
{
    m_bImage = TRUE;
    m_bText = TRUE;
    EnableControls();
}

// Choosing user images clears the selection, so OK refuses an image display until a list image is
// picked.
void CORXButtonAppearanceDlg::OnUserImage()
{
    m_iSelImage = -1;
    m_bUserImage = TRUE;
    m_wndDefaultImageRadio.SetCheck(BST_UNCHECKED);
    EnableControls();
    m_wndButtonList.SelectButton((CORXToolbarButton*)NULL);
}

// Going back to the default restores the button's own image index as the selection.
void CORXButtonAppearanceDlg::OnDefaultImage()
{
    m_iSelImage = m_pButton->GetImage();
    m_bUserImage = FALSE;
    m_wndUserImageRadio.SetCheck(BST_UNCHECKED);
    EnableControls();
}

// Runs on each list click and keeps m_iSelImage equal to the selected button's image, or -1 with
// none selected.
void CORXButtonAppearanceDlg::OnImagesList()
{
    CORXToolbarButton* pSelButton = m_wndButtonList.GetSelectedButton();
    m_iSelImage = pSelButton != NULL ? pSelButton->GetImage() : -1;
    m_wndEditImage.EnableWindow(m_iSelImage >= 0 && m_pImages != NULL && !m_pImages->IsReadOnly());
}

// An open customise sheet's image editor handles the edit; only without one does a plain image
// edit dialog run. Either way the result is TRUE only when the edit was accepted.
BOOL CORXButtonAppearanceDlg::EditImage(CBitmap& bitmap, int nBitsPerPixel)
{
    CORXCustomizeSheet* pSheet = CORXServices::Find<CORXCustomizeSheet>();
    if (pSheet != NULL)
        return pSheet->OnEditToolbarMenuImage(this, bitmap, nBitsPerPixel);
    CORXImageEditDlg dlg(&bitmap, this, nBitsPerPixel);
    return dlg.DoModal() == IDOK;
}

void CORXButtonAppearanceDlg::OnNewImage()
{
    if (m_pImages == NULL)
        return;
    const CSize sizeImage = m_pImages->GetImageSize();
    // The bitmap is this routine's on every path: the image list keeps a copy of an added image.
    CBitmap bitmap;
    {
        // The bitmap is made compatible with the list's screen DC and filled with the bar face
        // colour, so a new image starts blank.
        CClientDC dcList(&m_wndButtonList);
        if (!bitmap.CreateCompatibleBitmap(&dcList, sizeImage.cx, sizeImage.cy))
        {
            AfxMessageBox(IDS_ORX_CANT_CREATE_IMAGE, MB_OK);
            return;
        }
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dcList);
        CBitmap* pOld = dcMem.SelectObject(&bitmap);
        dcMem.FillRect(CRect(CPoint(0, 0), sizeImage), &globalData.brBarFace);
        // The bitmap is selected out before the memory DC goes, so that the editor and AddImage
        // can use it.
        dcMem.SelectObject(pOld);
    }
    const int nBitsPerPixel = m_pImages->GetBitsPerPixel();
    if (!EditImage(bitmap, nBitsPerPixel))
        return;
    // A negative index means the well took no image. The user is told, and nothing else changes.
    const int iImage = m_pImages->AddImage((HBITMAP)bitmap.GetSafeHandle());
    if (iImage < 0)
    {
        AfxMessageBox(IDS_ORX_CANT_CREATE_IMAGE, MB_OK);
        return;
    }
    // Rebuilding gives the new image a button, which is then selected. A well of 3 images gets
    // index 3.
    RebuildImageList();
    m_wndButtonList.SelectButton(iImage);
}

void CORXButtonAppearanceDlg::OnEditImage()
{
    // There is nothing to edit without a well or a selected image.
    if (m_pImages == NULL || m_iSelImage < 0)
        return;
    const CSize sizeImage = m_pImages->GetImageSize();
    CBitmap bitmap;
    {
        CClientDC dcList(&m_wndButtonList);
        // Unlike New, a failure here returns without a message.
        if (!bitmap.CreateCompatibleBitmap(&dcList, sizeImage.cx, sizeImage.cy))
            return;
        // The image is copied onto the grey its transparent parts stand for, so that they come
        // back as they were.
        const COLORREF clrTransparent = m_pImages->GetTransparentColor();
        // The transparent colour is switched only for this drawing and put back afterwards, so the
        // well's setting ends as it began.
        if (clrTransparent != kEditGround)
            m_pImages->SetTransparentColor(kEditGround);
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dcList);
        CBitmap* pOld = dcMem.SelectObject(&bitmap);
        dcMem.FillSolidRect(CRect(CPoint(0, 0), sizeImage), kEditGround);
        CORXDrawState ds;
        // Drawing happens only between PrepareDrawImage and EndDrawImage. A failed prepare leaves
        // just the grey ground.
        if (m_pImages->PrepareDrawImage(ds))
        {
            m_pImages->Draw(&dcMem, 0, 0, m_iSelImage);
            m_pImages->EndDrawImage(ds);
        }
        dcMem.SelectObject(pOld);
        if (clrTransparent != kEditGround)
            m_pImages->SetTransparentColor(clrTransparent);
    }
    if (!EditImage(bitmap, m_pImages->GetBitsPerPixel()))
        return;
    // The image is replaced in place, so indexes stay valid and the list needs only a repaint.
    m_pImages->UpdateImage(m_iSelImage, (HBITMAP)bitmap.GetSafeHandle());
    m_wndButtonList.Invalidate();
}

void CORXButtonAppearanceDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The image to store is the user selection, index 0 for a user tool's icon, or otherwise the
    // command's standard image.
    int iImage = -1;
    if (m_bUserImage)
        iImage = m_iSelImage;
    else if (m_pUserTool != NULL)
        iImage = 0;
    else
        iImage = GetDefaultImage();

    // Refused without closing the dialog: an image shown needs an image index. Focus moves to the
    // list so the user can pick one.
    if (m_bImage && iImage < 0)
    {
        CString strMessage;
        strMessage.LoadString(IDS_ORX_SELECT_IMAGE);
        MessageBox(strMessage, NULL, MB_OK);
        m_wndButtonList.SetFocus();
        return;
    }
    // Text shown needs non-empty text; focus moves to the text box.
    if (m_bText && m_strButtonText.IsEmpty())
    {
        CString strMessage;
        strMessage.LoadString(IDS_ORX_ENTER_TEXT);
        MessageBox(strMessage, NULL, MB_OK);
        m_wndButtonText.SetFocus();
        return;
    }

    // A text-below button keeps its own text flag.
    if (!m_pButton->m_bTextBelow)
        m_pButton->m_bText = m_bText;
    // In menu mode the image choice is recorded with the command manager instead of on the button.
    if (m_bMenuMode)
        CORXCommandManager::GetCmdMgr()->EnableMenuItemImage(m_pButton->m_nID, m_bImage);
    else
        m_pButton->m_bImage = m_bImage;
    m_pButton->m_bUserButton = m_bUserImage;
    m_pButton->SetImage(iImage);
    m_pButton->m_strText = m_strButtonText;
    // The accelerator split off in OnInitDialog is put back after a tab.
    if (!m_strAccel.IsEmpty())
        m_pButton->m_strText += _T('\t') + m_strAccel;
    CDialog::OnOK();
}

void CORXButtonAppearanceDlg::OnPaint()
{
    CPaintDC dc(this);
    // The preview is empty until OnInitDialog has measured it.
    if (m_rectDefaultImage.IsRectEmpty())
        return;
    // A user tool draws its own icon in the preview.
    if (m_pUserTool != NULL)
    {
        m_pUserTool->DrawToolIcon(&dc, m_rectDefaultImage);
        return;
    }
    // An unlocked button previews the command's standard image, and only while image display is
    // chosen.
    if (!m_pButton->IsLocked())
    {
        const int iImage = GetDefaultImage();
        if (iImage < 0 || !m_bImage)
            return;
        CORXToolbarImageList& images = CORXToolBar::GetImages();
        CORXDrawState ds;
        if (images.PrepareDrawImage(ds, m_rectDefaultImage.Size()))
        {
            images.Draw(&dc, m_rectDefaultImage.left, m_rectDefaultImage.top, iImage);
            images.EndDrawImage(ds);
        }
        return;
    }
    // A locked button keeps its images with its bar: it draws itself, image only for the moment.
    CORXToolBar* pBar = DYNAMIC_DOWNCAST(CORXToolBar, GetParent());
    CORXToolbarImageList* pImages = pBar != NULL ? pBar->GetLockedImages() : NULL;
    // The display flags are saved and restored around the draw, so painting leaves the button as
    // it found it.
    const BOOL bOldText = m_pButton->m_bText;
    const BOOL bOldImage = m_pButton->m_bImage;
    m_pButton->m_bText = FALSE;
    m_pButton->m_bImage = TRUE;
    CORXDrawState ds;
    if (pImages != NULL && pImages->PrepareDrawImage(ds, m_rectDefaultImage.Size()))
    {
        m_pButton->OnDraw(&dc, m_rectDefaultImage, pImages, TRUE, FALSE, FALSE, FALSE);
        pImages->EndDrawImage(ds);
    }
    m_pButton->m_bText = bOldText;
    m_pButton->m_bImage = bOldImage;
}

/////////////////////////////////////////////////////////////////////////////
// CORXButtonAppearanceProvider

CORXButtonAppearanceProvider::CORXButtonAppearanceProvider()
{
    // The provider is registered for its whole lifetime; Find returns it until the destructor
    // unregisters it.
    CORXServices::Register<CORXButtonAppearance>(this);
}

CORXButtonAppearanceProvider::~CORXButtonAppearanceProvider()
{
    CORXServices::Unregister<CORXButtonAppearance>(this);
}

INT_PTR CORXButtonAppearanceProvider::DoButtonAppearance(CORXToolbarButton* pButton,
                                                         CORXToolbarImageList* pUserImages, CWnd* pBar,
                                                         int iStartImage, BOOL bMenuMode)
{
    // With no button there is nothing to show: the result is IDCANCEL and no dialog is made.
    if (pButton == NULL)
        return IDCANCEL;
    CORXButtonAppearanceDlg dlg(pButton, pUserImages, pBar, iStartImage, bMenuMode);
    // The result is DoModal's own, IDOK when OnOK accepted the choice.
    return dlg.DoModal();
}
