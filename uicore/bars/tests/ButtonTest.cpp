// Tool-bar buttons: the archive form, the command manager's part, storable commands, sizes.
#include <gtest/gtest.h>

#include "DemoIds.h"
#include "ORXCommandManager.h"
#include "ORXToolBar.h"
#include "ORXToolbarButton.h"
#include "ORXToolbarImageList.h"
#include "ORXWorkspace.h"
#include "TestSupport.h"

// The command manager's images are cleared first, so images recorded by other tests neither change
// the stored bytes nor make the lookup further down find an image for the user command.
TEST(ToolbarButton, ArchiveFormHoldsTheFieldsInTheirOrder)
{
    CORXCommandManager::GetCmdMgr()->ClearAllCmdImages();
    CORXToolbarButton button(0x8001, 3, _T("&Open"));
    button.m_nStyle = TBBS_CHECKBOX | TBBS_CHECKED;
    button.m_bText = TRUE;
    EXPECT_EQ(Image("01 80 00 00 | 02 00 01 00 | 03 00 00 00 | 05 '&Open' | 00 00 00 00 | 00 00 00 00 |"
                    "01 00 00 00 | 01 00 00 00"),
              StoreToBytes(button));

    // Reading back lets the command manager learn the user image, one the user images hold.
    const Bytes userImage7 =
        Image("07 90 00 00 | 00 00 00 00 | 07 00 00 00 | 00 | 01 00 00 00 | 00 00 00 00 |"
              "00 00 00 00 | 01 00 00 00");
    // No user images are set here, so the record naming user image 7 fails the check that the
    // index lies in the user images, and loading it raises an archive exception.
    CORXToolbarButton refused;
    EXPECT_TRUE(LoadThrowsArchiveException(refused, userImage7));
    EXPECT_EQ(-1, CORXCommandManager::GetCmdMgr()->GetCmdImage(0x9007, TRUE));
    // This list holds more than seven images, so index 7 lies in it and the same bytes now load;
    // it is unset again right after, because the user images are shared by every later test.
    CORXToolbarImageList userImages;
    ASSERT_TRUE(userImages.Load(IDR_DEMO_SECOND));
    ASSERT_TRUE(userImages.Load(IDR_DEMO_TOOLBAR, NULL, TRUE));
    ASSERT_GT(userImages.GetCount(), 7);
    CORXToolBar::SetUserImages(&userImages);
    CORXToolbarButton back;
    ASSERT_TRUE(LoadFromBytes(back, userImage7));
    CORXToolBar::SetUserImages(NULL);
    EXPECT_EQ(0x9007u, back.m_nID);
    EXPECT_TRUE(back.m_bUserButton);
    EXPECT_EQ(7, back.GetImage());
    EXPECT_EQ(7, CORXCommandManager::GetCmdMgr()->GetCmdImage(0x9007, TRUE));
}

TEST(ToolbarButton, ARefusedListLeavesNothingItFreedForALaterReference)
{
    // Two entries: a sound button (object 2 of the archive), then an array where a button belongs.
    const Bytes image = Image("02 00 | FF FF 01 00 11 00 'CORXToolbarButton' 01 80 00 00 | 00 00 00 00 |"
                              "FF FF FF FF | 00 | 00 00 00 00 | 00 00 00 00 | 01 00 00 00 | 00 00 00 00 |"
                              "FF FF 00 00 08 00 'CObArray' | 02 00");
    // pLater starts non-null, so the NULL expected at the end proves the read after the refusal
    // found nothing the refused list had freed.
    CObject* pLater = (CObject*)&image;
    int nCause = -1;
    EXPECT_EQ(-1, LoadCause(image, [&](CArchive& ar) {
        CObList list;
        try
        {
            CORXToolbarButton::ReadList(ar, list);
        }
        catch (CArchiveException* e)
        {
            nCause = e->m_cause;
            e->Delete();
        }
        // A refused read leaves the list empty, so the caller has no half-read entries to delete.
        EXPECT_TRUE(list.IsEmpty());
        ar >> pLater;
    }));
    EXPECT_EQ(CArchiveException::badClass, nCause);
    EXPECT_EQ(NULL, pLater);
}

TEST(ToolbarButton, TheFormDoesNotDependOnTheSavedVersion)
{
    CORXToolbarButton button(0x8002, 1);
    Bytes unknown = StoreToBytes(button);
    // The bytes stored with a workspace present must match those stored before it existed.
    CORXWorkspace workspace;
    // The base button has one form; derived buttons ask for the version their fields need.
    EXPECT_TRUE(ORXSavedVersionAtLeast(4, 71)); // unknown version: every field is there
    EXPECT_EQ(unknown, StoreToBytes(button));
}

TEST(ToolbarButton, ImagesThroughTheCommandManager)
{
    CORXCommandManager* pMgr = CORXCommandManager::GetCmdMgr();
    pMgr->ClearAllCmdImages();
    // Making a button with an image records that image for its command, which a later button given
    // -1 then takes.
    CORXToolbarButton first(0x8010, 4);
    EXPECT_EQ(4, pMgr->GetCmdImage(0x8010, FALSE));
    CORXToolbarButton second(0x8010, -1); // takes the recorded image
    EXPECT_EQ(4, second.GetImage());
    // A locked button neither takes the recorded image nor records one for its command.
    CORXToolbarButton locked(0x8011, -1, NULL, FALSE, TRUE);
    EXPECT_EQ(-1, locked.GetImage());
    EXPECT_EQ(-1, pMgr->GetCmdImage(0x8011, FALSE));
    // A button without an image shows its text.
    CORXToolbarButton missing(0x8012, -1, _T("Go"));
    EXPECT_FALSE(missing.m_bImage);
    EXPECT_TRUE(missing.m_bText);

    CORXToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    // On a separator the image index holds its width along the bar; the sizes test shows an image
    // of 6 giving a width of 6.
    separator.SetImage(12);
    EXPECT_EQ(12, separator.GetImage());
    EXPECT_EQ(Image("00 00 00 00 | 01 00 00 00 | 0C 00 00 00 | 00 | 00 00 00 00 | 00 00 00 00 |"
                    "00 00 00 00 | 01 00 00 00"),
              StoreToBytes(separator));
}

TEST(ToolbarButton, CommandsMadeAtRunTimeAreNeverStored)
{
    struct
    {
        UINT uiID;
        BOOL bStored;
    } cases[] = {{0xE110, FALSE}, {0xE11F, FALSE}, {0xE10F, TRUE},  {0xF000, FALSE}, {0xF1EF, FALSE},
                 {0xF1F0, TRUE},  {0xFF00, FALSE}, {0xE210, FALSE}, {0xE21F, FALSE}, {0x8000, TRUE}};
    // Each id is checked while the protected list is empty, so only the id's own range decides.
    for (auto& c : cases)
    {
        CORXToolbarButton button;
        button.m_nID = c.uiID;
        EXPECT_EQ(c.bStored, button.CanBeStored()) << std::hex << c.uiID;
    }
    // An id that its range lets be stored is refused once it is in the protected list; the list is
    // emptied afterwards because it is static and outlives the test.
    CORXToolbarButton::m_lstProtectedCommands.AddTail(0x8000);
    CORXToolbarButton button;
    button.m_nID = 0x8000;
    EXPECT_FALSE(button.CanBeStored());
    CORXToolbarButton::m_lstProtectedCommands.RemoveAll();
}

TEST(ToolbarButton, SizesOfSeparatorsLabelsAndCopies)
{
    HDC hDC = ::GetDC(NULL);
    CDC* pDC = CDC::FromHandle(hDC);
    CORXToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    // A separator with no width set is 8 pixels along the bar and takes the default's other side
    // across it: 22 high on a horizontal bar, 23 wide on a vertical one.
    EXPECT_EQ(CSize(8, 22), CSize(separator.OnCalculateSize(pDC, CSize(23, 22), TRUE)));
    EXPECT_EQ(CSize(23, 8), CSize(separator.OnCalculateSize(pDC, CSize(23, 22), FALSE)));
    separator.SetImage(6);
    EXPECT_EQ(CSize(6, 22), CSize(separator.OnCalculateSize(pDC, CSize(23, 22), TRUE)));

    CORXToolbarButton labelled(0x8020, 0, _T("&Save"));
    labelled.m_bText = TRUE;
    SIZE sizeText;
    ::GetTextExtentPoint32(hDC, _T("Save"), 4, &sizeText);
    // The width is the default 23, plus the extent of "Save" measured without its ampersand, plus
    // 9.
    EXPECT_EQ(23 + sizeText.cx + 9, labelled.OnCalculateSize(pDC, CSize(23, 22), TRUE).cx);

    // A label below a missing image still takes at least the default width.
    CORXToolbarButton below(0x8021, -1, _T("S"), FALSE, TRUE);
    below.m_bTextBelow = TRUE;
    // The label below a missing image is narrow, yet the width is the default 40 plus 12.
    EXPECT_EQ(40 + 12, below.OnCalculateSize(pDC, CSize(40, 22), TRUE).cx);
    ::ReleaseDC(NULL, hDC);

    CORXToolbarButton copy;
    // The flag is set before the copy, so FALSE afterwards shows that CopyFrom does not leave it
    // TRUE.
    copy.m_bDragFromCollection = TRUE;
    copy.CopyFrom(labelled);
    EXPECT_EQ(0x8020u, copy.m_nID);
    EXPECT_STREQ(_T("&Save"), copy.m_strText);
    EXPECT_FALSE(copy.m_bDragFromCollection);
    EXPECT_TRUE(copy.CompareWith(labelled));
    // Single ampersands go and "&&" becomes one "&": "&A&&B" gives "A&B".
    EXPECT_STREQ(_T("A&B"), CORXToolbarButton::StripMnemonics(_T("&A&&B")));
}
