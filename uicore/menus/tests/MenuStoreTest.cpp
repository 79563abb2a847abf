// The menu store: a bar's items kept per menu handle in a temporary file that vanishes with its
// entry, and entries that go when their menus are destroyed or emptied.
#include <gtest/gtest.h>

#include "ORXMenuStore.h"
#include "ORXToolBar.h"

namespace
{
// A menu of n plain items, ids 100, 101, ...
HMENU MakeMenu(int nItems)
{
    // With nItems 0 the menu is created empty, as the last test uses.
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < nItems; i++)
        ::AppendMenuA(hMenu, MF_STRING, 100 + i, "Item");
    return hMenu;
}

// Buttons are heap-allocated for the bar. Each text is "Item" plus its id, so id 32003 reads "Item
// 32003".
void AddItems(CORXToolBar& bar, UINT uiFirst, int nCount)
{
    for (int i = 0; i < nCount; i++)
    {
        CString strText;
        strText.Format(_T("Item %u"), uiFirst + i);
        bar.InsertButton(new CORXToolbarButton(uiFirst + i, -1, strText));
    }
}

BOOL FileExists(const CString& strPath)
{
    // An empty path counts as absent without asking the file system.
    return !strPath.IsEmpty() && ::GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES;
}

class MenuStoreTest : public ::testing::Test
{
protected:
    // The store is class-wide, so entries left by one test would throw off the next test's counts.
    void TearDown() override { CORXMenuStore::RemoveAll(); }
};
} // namespace

TEST_F(MenuStoreTest, RestoringGivesBackTheStoredItemsFromATemporaryFile)
{
    HMENU hMenu = MakeMenu(2);
    CORXToolBar bar;
    AddItems(bar, 32001, 3);
    // Three buttons and a separator: the four items restored below.
    bar.InsertSeparator();
    ASSERT_TRUE(CORXMenuStore::Store(hMenu, &bar));
    CString strFile = CORXMenuStore::GetFileName(hMenu);
    EXPECT_TRUE(FileExists(strFile));
    char szTemp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szTemp);
    // Find answers 0 only when the path starts with the temporary folder, and then with its "ORX"
    // prefix.
    EXPECT_EQ(0, strFile.Find(szTemp)) << (LPCTSTR)strFile;
    EXPECT_EQ(0, strFile.Find(CString(szTemp) + _T("ORX"))) << (LPCTSTR)strFile;

    // Restored twice: the file stays open for later restores.
    for (int nPass = 0; nPass < 2; nPass++)
    {
        CORXToolBar copy;
        // The copy starts with one item of its own. Expecting exactly four afterwards shows that
        // restoring replaces items rather than appending.
        AddItems(copy, 40000, 1);
        ASSERT_TRUE(CORXMenuStore::Restore(hMenu, &copy)) << nPass;
        ASSERT_EQ(4, copy.GetCount());
        EXPECT_EQ(32001u, copy.GetItemID(0));
        EXPECT_STREQ(_T("Item 32003"), copy.GetButtonText(2));
        EXPECT_TRUE(copy.GetButtonStyle(3) & TBBS_SEPARATOR);
    }
    ::DestroyMenu(hMenu);
}

TEST_F(MenuStoreTest, RefusesEmptyBarsAndMenusThatAreGone)
{
    HMENU hMenu = MakeMenu(1);
    CORXToolBar empty, items;
    AddItems(items, 32001, 1);
    // Empty and NULL bars are refused.
    EXPECT_FALSE(CORXMenuStore::Store(hMenu, &empty));
    EXPECT_FALSE(CORXMenuStore::Store(hMenu, NULL));

    HMENU hGone = MakeMenu(1);
    ::DestroyMenu(hGone);
    // A handle that is no longer a menu, and NULL, are refused too.
    EXPECT_FALSE(CORXMenuStore::Store(hGone, &items));
    EXPECT_FALSE(CORXMenuStore::Store(NULL, &items));
    // None of the refused calls left an entry behind.
    EXPECT_EQ(0, CORXMenuStore::GetCount());

    // Nothing kept: FALSE and the bar as it was.
    CORXToolBar bar;
    AddItems(bar, 500, 2);
    // A menu never stored gives FALSE, and the bar keeps its two items.
    EXPECT_FALSE(CORXMenuStore::Restore(hMenu, &bar));
    ASSERT_EQ(2, bar.GetCount());
    EXPECT_EQ(500u, bar.GetItemID(0));
    ::DestroyMenu(hMenu);
}

TEST_F(MenuStoreTest, StoringAgainReplacesTheFirstFileWhichDisappears)
{
    HMENU hMenu = MakeMenu(1);
    CORXToolBar first, second;
    AddItems(first, 32001, 2);
    AddItems(second, 33001, 1);
    ASSERT_TRUE(CORXMenuStore::Store(hMenu, &first));
    CString strFirst = CORXMenuStore::GetFileName(hMenu);
    // The same handle stored again keeps one entry. The first file is deleted and the second bar's
    // items replace the first's.
    ASSERT_TRUE(CORXMenuStore::Store(hMenu, &second));
    CString strSecond = CORXMenuStore::GetFileName(hMenu);
    EXPECT_FALSE(FileExists(strFirst));
    EXPECT_TRUE(FileExists(strSecond));
    EXPECT_EQ(1, CORXMenuStore::GetCount());

    CORXToolBar copy;
    ASSERT_TRUE(CORXMenuStore::Restore(hMenu, &copy));
    ASSERT_EQ(1, copy.GetCount());
    EXPECT_EQ(33001u, copy.GetItemID(0));
    ::DestroyMenu(hMenu);
}

TEST_F(MenuStoreTest, AnEntryGoesWithItsMenuWhenTheMenuIsDestroyedOrRemovedButNotWhenEmptied)
{
    HMENU hDestroyed = MakeMenu(1), hEmptied = MakeMenu(2), hRemoved = MakeMenu(1), hKept = MakeMenu(1);
    CORXToolBar items;
    AddItems(items, 32001, 2);
    // One bar is stored under four handles, each with a file of its own.
    for (HMENU hMenu : {hDestroyed, hEmptied, hRemoved, hKept})
        ASSERT_TRUE(CORXMenuStore::Store(hMenu, &items));
    CString strDestroyed = CORXMenuStore::GetFileName(hDestroyed);
    CString strEmptied = CORXMenuStore::GetFileName(hEmptied);
    CString strRemoved = CORXMenuStore::GetFileName(hRemoved);
    EXPECT_EQ(4, CORXMenuStore::GetCount());

    ::DestroyMenu(hDestroyed);
    ::DeleteMenu(hEmptied, 0, MF_BYPOSITION);
    ::DeleteMenu(hEmptied, 0, MF_BYPOSITION);
    // Remove drops the entry while the menu handle stays valid; it is destroyed at the end.
    CORXMenuStore::Remove(hRemoved);

    CORXToolBar bar;
    EXPECT_FALSE(CORXMenuStore::Restore(hDestroyed, &bar));
    EXPECT_FALSE(CORXMenuStore::Restore(hRemoved, &bar));
    // Neither failed restore touched the bar.
    EXPECT_EQ(0, bar.GetCount());
    EXPECT_FALSE(FileExists(strDestroyed));
    EXPECT_FALSE(FileExists(strRemoved));
    // A menu that exists keeps its items in the store, though it has none of its own any more.
    EXPECT_TRUE(CORXMenuStore::IsStored(hEmptied));
    EXPECT_TRUE(FileExists(strEmptied));
    ASSERT_TRUE(CORXMenuStore::Restore(hEmptied, &bar));
    EXPECT_EQ(2, bar.GetCount());
    // Left: hEmptied and hKept.
    EXPECT_EQ(2, CORXMenuStore::GetCount());
    // And a menu made without items is stored like any other.
    HMENU hEmpty = MakeMenu(0);
    // A menu created empty is accepted just as one that was emptied.
    ASSERT_TRUE(CORXMenuStore::Store(hEmpty, &items));
    EXPECT_EQ(3, CORXMenuStore::GetCount());
    ::DestroyMenu(hEmpty);
    EXPECT_FALSE(CORXMenuStore::IsStored(hEmpty));

    CString strKept = CORXMenuStore::GetFileName(hKept);
    // RemoveAll deletes the remaining files as well as the entries.
    CORXMenuStore::RemoveAll();
    EXPECT_FALSE(FileExists(strKept));
    EXPECT_FALSE(FileExists(strEmptied));
    EXPECT_EQ(0, CORXMenuStore::GetCount());
    ::DestroyMenu(hKept);
    ::DestroyMenu(hRemoved);
    ::DestroyMenu(hEmptied);
}
