// Menu buttons as items: the text a hidden button takes in the chevron's menu, a disabled user
// tool's icon, the size of a menu button on a bar and in a menu, and the order of the overridables
// of the button kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DemoIds.h"
#include "ORXExtrasHooks.h"
#include "ORXGlobalData.h"
#include "ORXPopupMenu.h"
#include "ORXPopupMenuBar.h"
#include "ORXServices.h"
#include "ORXToolbarComboBoxButton.h"
#include "ORXToolbarEditBoxButton.h"
#include "ORXToolbarImageList.h"
#include "ORXToolbarMenuButton.h"
#include "ORXVisualManager.h"
#include "TestDrawing.h"
#include "TestSupport.h"
#include "TestWindows.h"
#include "VirtualSlots.h"

namespace
{
// Pure red, so the icon can be told apart from anything else drawn. The 10 by 10 square below
// covers 100 pixels, which the drawing tests count.
const COLORREF kIconColour = RGB(255, 0, 0);

// One user tool, whose icon is a red square in the middle of the rectangle it is given.
class CRedToolLink : public CORXUserToolsLink
{
public:
    // While this object lives, it is the registered user-tools service; the destructor unregisters
    // it. Stack instances therefore cover exactly one test.
    explicit CRedToolLink(UINT uiCmd) : m_uiCmd(uiCmd) { CORXServices::Register<CORXUserToolsLink>(this); }
    ~CRedToolLink() { CORXServices::Unregister<CORXUserToolsLink>(this); }
    // Only the one command given to the constructor counts as a user tool.
    virtual BOOL IsUserToolCmd(UINT uiCmd) const { return uiCmd == m_uiCmd; }
    virtual UINT GetToolsEntryCmd() const { return 0; }
    virtual BOOL DrawToolIcon(UINT uiCmd, CDC* pDC, const CRect& rect)
    {
        // Other commands are refused with FALSE, so nothing is drawn for them.
        if (uiCmd != m_uiCmd)
            return FALSE;
        CPoint ptCentre = rect.CenterPoint();
        // FillSolidRect leaves the right and bottom edges out. The square therefore spans centre-5
        // up to centre+4 each way: 10 by 10, or 100 pixels.
        pDC->FillSolidRect(CRect(ptCentre.x - 5, ptCentre.y - 5, ptCentre.x + 5, ptCentre.y + 5),
                           kIconColour);
        return TRUE;
    }
    // No tool is ever run from these tests.
    virtual BOOL InvokeTool(UINT) { return FALSE; }

private:
    UINT m_uiCmd;
};
} // namespace

TEST(MenuButtonTest, TheChevronsItemsTakeTheButtonsTextAndACombosCommandText)
{
    CRecordingFrame* pFrame = new CRecordingFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Chevron test"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
    CORXToolBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    bar.SetOwner(pFrame);
    // InsertButton answers the new button's index, negative on failure.
    CCustomizeButton* pChevron = new CCustomizeButton;
    ASSERT_GE(bar.InsertButton(pChevron), 0);

    // A combo box labelled for its box, and a button with a text of its own.
    CORXToolbarComboBoxButton combo(ID_DEMO_OPEN, -1);
    // This text only labels the box. The expected menu item (below) is "Open", not this label.
    combo.m_strText = _T("Folder:");
    CORXToolbarButton save(ID_DEMO_SAVE, -1, _T("&Keep"));
    // Both buttons are locals, so the chevron's menu is cancelled before the test returns and they
    // go out of scope.
    pChevron->AddInvisibleButton(&combo);
    pChevron->AddInvisibleButton(&save);
    ASSERT_TRUE(pChevron->OpenPopupMenu(&bar));
    ASSERT_NE((CORXPopupMenu*)NULL, pChevron->GetPopupMenu());
    CORXPopupMenuBar* pItems = pChevron->GetPopupMenu()->GetMenuBar();
    // One item per hidden button; neither kind adds a separator or extra item here.
    ASSERT_EQ(2, pItems->GetCount());
    EXPECT_EQ(CString(_T("Open")), pItems->GetButtonText(0));
    EXPECT_EQ(CString(_T("&Keep")), pItems->GetButtonText(1));

    // OnCancelMode closes the menu. The pump lets posted closing steps run before the bar and
    // frame are destroyed.
    pChevron->OnCancelMode();
    PumpPending();
    bar.DestroyWindow();
    pFrame->DestroyWindow();
    PumpPending();
}

TEST(MenuButtonTest, ADisabledUserToolsIconIsDrawnDisabled)
{
    const UINT uiTool = ID_DEMO_MENU_FIRST;
    CRedToolLink tools(uiTool);
    CORXPopupMenuBar itemBar;
    // With no menu handle and no image, only the registered tool link can supply an icon. Moving
    // the button into a pop-up menu bar is what makes IsMenuItem true.
    CORXToolbarMenuButton item(uiTool, NULL, -1, _T("Tool"));
    item.OnChangeParentWnd(&itemBar);
    ASSERT_TRUE(item.IsMenuItem());

    const CRect rect(0, 0, 120, 24);
    CTestSurface enabled(rect.Width(), rect.Height(), RGB(255, 255, 255));
    // Enabled: the square from CRedToolLink is drawn unchanged, 100 red pixels.
    item.OnDraw(enabled.DC(), rect, NULL);
    EXPECT_EQ(100, enabled.Count(kIconColour));

    // Disabled: the square is still there, greyed.
    item.m_nStyle |= TBBS_DISABLED;
    CTestSurface disabled(rect.Width(), rect.Height(), RGB(255, 255, 255));
    item.OnDraw(disabled.DC(), rect, NULL);
    // Disabled: no pure red may remain, yet the square must still be there in another colour.
    EXPECT_EQ(0, disabled.Count(kIconColour));
    // Bounding rectangle of the red pixels in the enabled drawing. The union of one-pixel
    // rectangles grows from the empty start to the square's bounds.
    CRect rectSquare;
    for (int y = 0; y < rect.Height(); y++)
        for (int x = 0; x < rect.Width(); x++)
            if (enabled.At(x, y) == kIconColour)
                rectSquare |= CRect(x, y, x + 1, y + 1);
    ASSERT_FALSE(rectSquare.IsRectEmpty());
    // The disabled colour is sampled at the square's top-left corner. Equal red, green and blue
    // means a grey.
    COLORREF clrGreyed = disabled.At(rectSquare.left, rectSquare.top);
    EXPECT_EQ(GetRValue(clrGreyed), GetGValue(clrGreyed));
    EXPECT_EQ(GetGValue(clrGreyed), GetBValue(clrGreyed));
    // Counting inside rectSquare only: every one of its 100 pixels must have that same grey.
    EXPECT_EQ(100, disabled.Count(clrGreyed, rectSquare));
}

TEST(MenuButtonTest, ItsSizeIsTheButtonsWithTheArrowAndOnABarTheRowHeightInAMenuTheImageColumn)
{
    CTestSurface surface(200, 50, RGB(255, 255, 255));
    // Both buttons measure their text with the same font, so their widths differ only by what the
    // menu button adds.
    CFont* pOldFont = surface.DC()->SelectObject(&globalData.fontRegular);
    const CSize sizeDefault(23, 22);
    // One item is enough for the button on the bar to draw its down arrow.
    HMENU hItems = ::CreatePopupMenu();
    ::AppendMenuA(hItems, MF_STRING, ID_DEMO_MENU_FIRST, "&First");
    // For a menu image w pixels wide: w - 1, or 2w - 1 with large icons.
    const int nArrow = CORXMenuImages::Size().cx * (CORXToolBar::IsLargeIcons() ? 2 : 1) - 1;
    // The image margin counts on both sides.
    const int nMargin = 2 * CORXVisualManager::GetInstance()->GetMenuImageMargin();

    // On a bar: the arrow and the image margins across it, as high as the bar's rows.
    CORXToolBar bar;
    CORXToolbarMenuButton onBar(0, hItems, -1, _T("&Items"));
    onBar.OnChangeParentWnd(&bar);
    ASSERT_TRUE(onBar.IsDrawDownArrow());
    // A plain button with the same text and the same text and image flags gives the base size the
    // menu button adds to.
    CORXToolbarButton plain(0, -1, _T("&Items"));
    plain.m_bText = onBar.m_bText;
    plain.m_bImage = onBar.m_bImage;
    CSize sizeBase = plain.OnCalculateSize(surface.DC(), sizeDefault, TRUE);
    CSize size = onBar.OnCalculateSize(surface.DC(), sizeDefault, TRUE);
    // For example, a base width of 50 becomes 50 + nArrow + nMargin. The height is the bar's row
    // height, not the base height.
    EXPECT_EQ(sizeBase.cx + nArrow + nMargin, size.cx);
    EXPECT_EQ(bar.GetRowHeight(), size.cy);

    // In a menu: the sub-menu arrow's column, 6 pixels and the image column of the default width.
    CORXPopupMenuBar itemBar;
    CORXToolbarMenuButton item(ID_DEMO_MENU_LAST, NULL, -1, _T("&Last one"));
    item.OnChangeParentWnd(&itemBar);
    ASSERT_TRUE(item.IsMenuItem());
    // The plain button is made text-only with the item's text, so the base is just the label.
    plain.m_strText = item.m_strText;
    plain.m_bText = TRUE;
    plain.m_bImage = FALSE;
    sizeBase = plain.OnCalculateSize(surface.DC(), sizeDefault, TRUE);
    size = item.OnCalculateSize(surface.DC(), sizeDefault, TRUE);
    // Base plus the sub-menu arrow, 6 pixels, and an image column as wide as sizeDefault (23). A
    // base of 60 gives 60 + nArrow + 29.
    EXPECT_EQ(sizeBase.cx + nArrow + 6 + sizeDefault.cx, size.cx);
    EXPECT_EQ(sizeBase.cy, size.cy);
    surface.DC()->SelectObject(pOldFont);
    ::DestroyMenu(hItems);
}

namespace
{
// n, n + 1, ...: the slots a run of overridables holds one after the other from n.
std::vector<int> SlotsFrom(int n, size_t nCount)
{
    // SlotsFrom(5, 3) gives {5, 6, 7}; a count of 0 gives an empty vector.
    std::vector<int> slots;
    for (size_t i = 0; i < nCount; i++)
        slots.push_back(n + (int)i);
    return slots;
}
} // namespace

// Every button kind keeps the tool-bar button's overridables in their places and adds its own
// straight after them; what the library adds beyond those comes last.
TEST(MenuButtonTest, TheButtonKindsKeepTheirOverridablesInTheirPublishedPlaces)
{
    typedef CORXToolbarButton B;
    // The generic lambda takes a pointer to any member of B and answers its slot.
    auto slot = [](auto pmf) { return VirtualSlot<B>(pmf); };
    int nFirst = slot(&B::CanBeDropped);
    // The run must not start at slot 0.
    ASSERT_GT(nFirst, 0);
    std::vector<int> button = {slot(&B::CanBeDropped),
                               slot(&B::CopyFrom),
                               slot(&B::OnDraw),
                               slot(&B::OnCalculateSize),
                               slot(&B::OnClick),
                               slot(&B::OnClickUp),
                               slot(&B::OnChangeParentWnd),
                               slot(&B::ExportToMenuButton),
                               slot(&B::OnMove),
                               slot(&B::OnSize),
                               slot(&B::GetHwnd),
                               slot(&B::CanBeStretched),
                               slot(&B::NotifyCommand),
                               slot(&B::OnAddToCustomizePage),
                               slot(&B::OnCtlColor),
                               slot(&B::OnDblClick),
                               slot(&B::CanBeDragged),
                               slot(&B::HasBorder),
                               slot(&B::OnCancelMode),
                               slot(&B::OnGlobalFontsChanged),
                               slot(&B::CanBeStored),
                               slot(&B::OnContextHelp),
                               slot(&B::OnCustomizeMenu),
                               slot(&B::OnDrawOnCustomizeList),
                               slot(&B::IsDroppedDown),
                               slot(&B::OnBeforeDrag),
                               slot(&B::OnToolHitTest),
                               slot(&B::OnAfterAltDrag),
                               slot(&B::OnShow),
                               slot(&B::Rect),
                               slot(&B::SetStyle),
                               slot(&B::ResetImageToDefault),
                               slot(&B::CompareWith),
                               slot(&B::EnableWindow),
                               slot(&B::IsWindowVisible),
                               slot(&B::IsOwnerOf),
                               slot(&B::HasFocus),
                               slot(&B::SetImage),
                               slot(&B::SetRadio),
                               slot(&B::IsExtraSize)};
    // Comparing with SlotsFrom checks order and contiguity at once. A moved, dropped or inserted
    // overridable among these 40 makes the vectors differ.
    EXPECT_EQ(SlotsFrom(nFirst, button.size()), button);
    int nLast = button.back();
    // Only "after the run" is checked for these; their order among themselves is not.
    for (int iExtra : {slot(&B::Clone), slot(&B::GetFaceKind), slot(&B::CanBePressedDisabled)})
        EXPECT_GT(iExtra, nLast);

    // Each derived kind's own overridables must begin at this same slot, just past everything B
    // has.
    int nAdded = FirstAddedSlot<B>();
    typedef CORXToolbarComboBoxButton C;
    std::vector<int> combo = {VirtualSlot<C>(&C::CreateCombo), VirtualSlot<C>(&C::SerializeItems),
                              VirtualSlot<C>(&C::OnBeforeItemsRebuilt),
                              VirtualSlot<C>(&C::OnAfterItemsRebuilt), VirtualSlot<C>(&C::CanRebuildItems)};
    EXPECT_EQ(SlotsFrom(nAdded, combo.size()), combo);
    typedef CORXToolbarEditBoxButton E;
    std::vector<int> edit = {VirtualSlot<E>(&E::CreateEdit), VirtualSlot<E>(&E::SetContents),
                             VirtualSlot<E>(&E::OnContentsChanged)};
    EXPECT_EQ(SlotsFrom(nAdded, edit.size()), edit);

    typedef CORXToolbarMenuButton M;
    std::vector<int> menu = {VirtualSlot<M>(&M::OpenPopupMenu),      VirtualSlot<M>(&M::CreateFromMenu),
                             VirtualSlot<M>(&M::CreateMenu),         VirtualSlot<M>(&M::CreatePopupMenu),
                             VirtualSlot<M>(&M::IsEmptyMenuAllowed), VirtualSlot<M>(&M::IsReservedQueryA),
                             VirtualSlot<M>(&M::IsReservedQueryB),   VirtualSlot<M>(&M::IsTearOffMenu),
                             VirtualSlot<M>(&M::SetTearOff)};
    EXPECT_EQ(SlotsFrom(nAdded, menu.size()), menu);
    // The two reserved queries answer TRUE and FALSE on a default-constructed menu button.
    EXPECT_TRUE(M().IsReservedQueryA());
    EXPECT_FALSE(M().IsReservedQueryB());
}
