// The common context menu: its fixed items, what Finalise adds, and the
// pruning of items the selection cannot use, over fake nodes whose answers
// come from a table. Bitmaps need the main frame, so every case runs in
// the full client.

#include "GuiHarness.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"
#include "VWXTreeView.h"

#include <wx/image.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MainFrame;
using TEST::RunInFullClient;

// Ids of a menu, "|" for a separator and "{...}" around a submenu's.
std::string IdsOf(wxMenu* pMenu)
{
  std::string strText;
  for (wxMenuItem* pItem : pMenu->GetMenuItems())
  {
    // A blank goes in only once there is text, so the result has none at either end and can be
    // compared exactly with the expected strings.
    if (!strText.empty())
      strText += " ";
    if (pItem->IsSeparator())
      strText += "|";
    else
      strText += std::to_string(pItem->GetId());
    // The submenu's ids follow its item's id without a blank: item 20210 holding 20150 and 20144
    // reads "20210{20150 20144}", and an empty submenu would read "20210{}".
    if (pItem->GetSubMenu() != nullptr)
      strText += "{" + IdsOf(pItem->GetSubMenu()) + "}";
  }
  return strText;
}

// A node that enables the ids of its sets for each way of asking, and adds
// the items it is given to the menu.
class CAnswerNode : public CNode
{
public:
  CAnswerNode() : CNode(VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, VWX::IMG_APPLICATION, VWX::IMG_APPLICATION, VCM::CString(), 0) {}
  // One set for each override below. An id that is not in the set is refused, so a node left as
  // constructed enables nothing.
  std::set<unsigned int> aTree, aList, aChildTree, aChildList, aMulti;
  // The questions in the order they came, such as "tree:20101". Refused ones are recorded too, so
  // a test can also prove that a node was not asked.
  std::vector<std::string> aAsked;

  bool OnTreeUpdateUI(unsigned int nId) override { return Ask("tree", aTree, nId); }
  bool OnListUpdateUI(unsigned int nId) override { return Ask("list", aList, nId); }
  // The child passed in is ignored, here and in the list form: the answer depends on the id alone.
  bool OnChildTreeUpdateUI(unsigned int nId, CNodePtr) override { return Ask("child-tree", aChildTree, nId); }
  bool OnChildListUpdateUI(unsigned int nId, CNodePtr) override { return Ask("child-list", aChildList, nId); }
  bool OnListMultiUpdateUI(unsigned int nId, const VCM::CArray<CNodePtr>&) override
  {
    return Ask("multi", aMulti, nId);
  }

private:
  bool Ask(const char* pszHow, const std::set<unsigned int>& aIds, unsigned int nId)
  {
    aAsked.push_back(std::string(pszHow) + ":" + std::to_string(nId));
    return aIds.count(nId) != 0;
  }
};

// The constructor's separator is left out, because whether it survives depends on what follows it;
// each test adds the " |" it expects.
const char FIXED[] = "20118 20126 20127 20128";

TEST(CommonMenuGuiTest, ConstructorAddsTheFixedItemsAndTheOwnersId)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    wxWindow* pOwner = wxGetApp().GetFrame();
    CCommonMenu tMenu(pOwner, false, false, false);
    // The trailing separator is there from the start, ready for the items a node appends. It is a
    // pruning step that drops it when nothing follows.
    EXPECT_EQ(std::string(FIXED) + " |", IdsOf(&tMenu));
    EXPECT_EQ(pOwner->GetId(), tMenu.GetOwnerId());
    EXPECT_EQ("&New", tMenu.FindItem(20118)->GetItemLabel().utf8_string());
    EXPECT_EQ("Open in New Tab", tMenu.FindItem(20127)->GetHelp().utf8_string());
    // Without an owner the id is 0 instead of being read through the null window.
    CCommonMenu tOwnerless(nullptr, false, false, false);
    EXPECT_EQ(0, tOwnerless.GetOwnerId());
  });
}

TEST(CommonMenuGuiTest, IsPersistentMenuItem)
{
  const std::set<int> aPersistent = {20118, 20126, 20127, 20128, 20144, 20164, 20166, 20201, 20202};
  // The loop starts below the range and ends beyond the last single id, so both edges are crossed:
  // 20000 and 20100 must be refused, 20001 and 20099 accepted.
  for (int nId = 19990; nId <= 20400; ++nId)
  {
    const bool bExpected = (nId >= 20001 && nId <= 20099) || aPersistent.count(nId) != 0;
    EXPECT_EQ(bExpected, CCommonMenu::IsPersistentMenuItem(nId)) << nId;
  }
}

// One case: the menu's flags, what the node adds, how many nodes are
// selected, whether a parent or a tree view is given, the ids each answers
// for, and the menu that results.
struct TFinaliseCase
{
  // Becomes part of the test's name through the function at the end of the instantiation, so it
  // must be unique and made of letters and digits.
  const char* pszName;
  bool bCheckItems;
  bool bSaveList;
  bool bListMenu;
  // 0 plain items, 1 an Advanced submenu holding 20150, 2 items 20050
  // and 20100.
  int nAdds;
  // At most 2, the number of nodes the test body has to select from.
  int nSelected;
  bool bParent;
  bool bTreeView;
  // The first two sets go to the selected nodes, which all answer alike; the other three go to the
  // parent, even when the case does not pass the parent on.
  std::set<unsigned int> aNodeTree, aNodeList, aParentChildTree, aParentChildList, aParentMulti;
  std::string strExpected;
};

class FinaliseTable : public ::testing::TestWithParam<TFinaliseCase>
{
};

void AddNodeItems(CCommonMenu& tMenu, int nAdds)
{
  if (nAdds == 1)
  {
    wxMenu* pAdvanced = new wxMenu;
    // The target is the submenu, although the call is made on the common menu. The submenu is
    // filled first and then handed to the menu, which owns it from then on.
    tMenu.AppendBitmap(pAdvanced, 20150, L"Advanced item", L"", TBIMG_PLAIN);
    tMenu.Append(20210, L"Advanced", pAdvanced, L"Advanced");
  }
  else if (nAdds == 2)
  {
    // The pair sits on both sides of the persistent range's upper edge: 20050 stays without being
    // enabled by a node, while 20100 needs somebody to enable it.
    tMenu.Append(20050, L"Persistent", L"");
    tMenu.Append(20100, L"Prunable", L"");
  }
}

TEST_P(FinaliseTable, LeavesOnlyWhatTheSelectionCanDo)
{
  const TFinaliseCase& tCase = GetParam();
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    // The selection and the view take the addresses of these locals, so the nodes are declared
    // first and outlive both.
    CAnswerNode aNodes[2];
    CAnswerNode tParent;
    for (CAnswerNode& tNode : aNodes)
    {
      tNode.aTree = tCase.aNodeTree;
      tNode.aList = tCase.aNodeList;
    }
    tParent.aChildTree = tCase.aParentChildTree;
    tParent.aChildList = tCase.aParentChildList;
    tParent.aMulti = tCase.aParentMulti;
    VCM::CArray<CNodePtr> aSelection(0);
    for (int i = 0; i < tCase.nSelected; ++i)
      aSelection.Add(CNodePtr(&aNodes[i]));
    CTreeView* pView = new CTreeView(MainFrame().GetHostPanel(), CPerspectivePtr(), CNodePtr(&tParent), 0);
    pView->SetSize(0, 0, 200, 200);

    CCommonMenu tMenu(nullptr, tCase.bCheckItems, tCase.bSaveList, tCase.bListMenu);
    AddNodeItems(tMenu, tCase.nAdds);
    tMenu.Finalise(aSelection, tCase.bParent ? CNodePtr(&tParent) : CNodePtr(),
                   tCase.bTreeView ? pView : nullptr);
    EXPECT_EQ(tCase.strExpected, IdsOf(&tMenu));
    // As a child of the host panel the view would otherwise live on after tParent, the local node
    // it was built on.
    delete pView;
  });
}

const std::set<unsigned int> NONE;
// The set sorts its ids, so the order 20301 20171 20300 in the expected menus comes from the menu
// and not from here.
const std::set<unsigned int> EDIT = {20301, 20171, 20300};

// EmptySelectionPrunesNothing shows the menu before pruning, with the three edit items added; in
// NothingEnabled the same items are gone and the separators around them have merged into one. With
// an Advanced submenu the edit items and 20144 land inside it, otherwise they stand at the top
// level. In MultiWithoutParent both nodes would enable 20100, yet it goes, because for several
// nodes only the parent's answer counts. ListMenuAsksListHandlers enables 20100 only for the tree,
// so a list menu drops it.
INSTANTIATE_TEST_SUITE_P(
  Cases, FinaliseTable,
  ::testing::Values(
    TFinaliseCase{"NothingEnabled", false, false, false, 0, 1, false, false, NONE, NONE, NONE, NONE, NONE,
                  "20118 20126 20127 20128 | 20164 20166"},
    TFinaliseCase{"EditEnabledByTheNode", false, false, false, 0, 1, false, false, EDIT, NONE, NONE, NONE, NONE,
                  "20118 20126 20127 20128 | 20301 20171 20300 | 20164 20166"},
    TFinaliseCase{"EditGoesIntoAdvanced", false, true, false, 1, 1, false, false, {20150, 20301, 20171, 20300},
                  NONE, NONE, NONE, NONE,
                  "20118 20126 20127 20128 | 20210{20150 20301 20171 20300 | 20144} | 20164 20166"},
    TFinaliseCase{"PruningEmptiesAdvanced", false, false, false, 1, 1, false, false, NONE, NONE, NONE, NONE,
                  NONE, "20118 20126 20127 20128 | 20164 20166"},
    TFinaliseCase{"SaveListKeepsAdvanced", false, true, false, 1, 1, false, false, NONE, NONE, NONE, NONE, NONE,
                  "20118 20126 20127 20128 | 20210{20144} | 20164 20166"},
    TFinaliseCase{"PersistentStaysPrunableGoes", false, false, false, 2, 1, false, false, NONE, NONE, NONE, NONE,
                  NONE, "20118 20126 20127 20128 | 20050 | 20164 20166"},
    TFinaliseCase{"MultiWithoutParent", false, false, false, 2, 2, false, false, {20100}, {20100}, NONE, NONE,
                  NONE, "20118 20126 20127 20128 | 20050 | 20164 20166"},
    TFinaliseCase{"MultiAsksTheParent", false, false, false, 2, 2, true, false, NONE, NONE, NONE, NONE, {20100},
                  "20118 20126 20127 20128 | 20050 20100 | 20164 20166"},
    TFinaliseCase{"ListMenuAsksListHandlers", false, false, true, 2, 1, false, false, {20100}, NONE, NONE, NONE,
                  NONE, "20118 20126 20127 20128 | 20050 | 20164 20166"},
    TFinaliseCase{"ListMenuParentEnables", false, false, true, 2, 1, true, false, NONE, NONE, NONE, {20100},
                  NONE, "20118 20126 20127 20128 | 20050 20100 | 20164 20166"},
    TFinaliseCase{"TreeViewAnswers", false, false, false, 2, 1, true, true, NONE, NONE, {20100}, NONE, NONE,
                  "20118 20126 20127 20128 | 20050 20100 | 20164 20166"},
    TFinaliseCase{"CheckItemsLastAfterASeparator", true, false, false, 0, 1, false, false, NONE, NONE, NONE, NONE,
                  NONE, "20118 20126 20127 20128 | 20164 20166 | 20201 20202"},
    TFinaliseCase{"SaveListWithoutAdvanced", false, true, true, 0, 1, false, false, NONE, NONE, NONE, NONE, NONE,
                  "20118 20126 20127 20128 | 20164 20166 | 20144"},
    TFinaliseCase{"EmptySelectionPrunesNothing", false, false, false, 2, 0, false, false, NONE, NONE, NONE, NONE,
                  NONE, "20118 20126 20127 20128 | 20050 20100 20301 20171 20300 | 20164 20166"}),
  [](const ::testing::TestParamInfo<TFinaliseCase>& tInfo) { return std::string(tInfo.param.pszName); });

// The parent speaks first; the node is asked only when the parent did not
// enable the command, and the tree view takes both their places.
TEST(CommonMenuGuiTest, ParentIsAskedBeforeTheNode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CAnswerNode tNode, tParent;
    tParent.aChildTree = {20100};
    CCommonMenu tMenu(nullptr, false, false, false);
    tMenu.Append(20100, L"Enabled by the parent", L"");
    tMenu.Append(20101, L"Enabled by nobody", L"");
    VCM::CArray<CNodePtr> aSelection(0);
    aSelection.Add(CNodePtr(&tNode));
    // Called directly, not through Finalise, so the logs hold only the questions about the two
    // items added here. The fixed items are persistent and cause no question. The parent enables
    // 20100, which ends the matter; it refuses 20101, so the node is asked about that one alone.
    tMenu.RemoveDisabledMenuItems(&tMenu, aSelection, CNodePtr(&tParent), nullptr);
    EXPECT_EQ(std::string(FIXED) + " | 20100", IdsOf(&tMenu));
    EXPECT_EQ((std::vector<std::string>{"child-tree:20100", "child-tree:20101"}), tParent.aAsked);
    EXPECT_EQ((std::vector<std::string>{"tree:20101"}), tNode.aAsked);
  });
}

TEST(CommonMenuGuiTest, TwoItemsWithOneIdAreBothRemoved)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CAnswerNode tNode;
    CCommonMenu tMenu(nullptr, false, false, false);
    tMenu.Append(20100, L"First", L"");
    tMenu.Append(20100, L"Second", L"");
    // This overload takes a single node in place of a selection. The node enables nothing, so the
    // edit items go as well, and neither twin may survive the removal of the other.
    tMenu.Finalise(CNodePtr(&tNode), CNodePtr(), nullptr);
    EXPECT_EQ(std::string(FIXED) + " | 20164 20166", IdsOf(&tMenu));
  });
}

TEST(CommonMenuGuiTest, RedundantSeparatorsGoAtEveryLevel)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CCommonMenu tMenu(nullptr, false, false, false);
    wxMenu* pEmpty = new wxMenu;
    pEmpty->AppendSeparator();
    wxMenu* pNested = new wxMenu;
    pNested->AppendSeparator();
    pNested->Append(20150, L"Nested");
    pNested->AppendSeparator();
    pNested->AppendSeparator();
    pNested->Append(20151, L"Nested too");
    pNested->AppendSeparator();
    tMenu.AppendSeparator();
    tMenu.Append(20210, L"Empty", pEmpty, L"");
    tMenu.AppendSeparator();
    tMenu.Append(20211, L"Nested", pNested, L"");
    tMenu.AppendSeparator();
    // Before the call the menu reads "... 20128 | | 20210{|} | 20211{| 20150 | | 20151 |} |". The
    // submenu holding only a separator becomes empty and its item goes too, which brings more
    // separators together, so the submenus have to be dealt with before the level above them.
    tMenu.RemoveRedundantSeperators(&tMenu);
    EXPECT_EQ(std::string(FIXED) + " | 20211{20150 | 20151}", IdsOf(&tMenu));
  });
}

bool SamePixels(const wxBitmap& tFirst, const wxBitmap& tSecond)
{
  const wxImage tA = tFirst.ConvertToImage(), tB = tSecond.ConvertToImage();
  // The comparison below reads the second image's buffers for the first one's length, so a
  // difference in size or alpha must end here or it would read past the end or through null.
  if (tA.GetSize() != tB.GetSize() || tA.HasAlpha() != tB.HasAlpha())
    return false;
  const size_t nPixels = static_cast<size_t>(tA.GetWidth()) * static_cast<size_t>(tA.GetHeight());
  // The colours take three bytes a pixel and the alpha one byte in a buffer of its own: 16 by 16
  // pixels give 768 and 256 bytes. Without alpha there is no such buffer to read.
  return std::equal(tA.GetData(), tA.GetData() + 3 * nPixels, tB.GetData()) &&
         (!tA.HasAlpha() || std::equal(tA.GetAlpha(), tA.GetAlpha() + nPixels, tB.GetAlpha()));
}

// Large toolbar images would make the menu's rows twice as high.
TEST(CommonMenuGuiTest, BitmapsAreTheSmallToolbarImagesWhateverTheToolbarShows)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFrame* pFrame = wxGetApp().GetFrame();
    // The toolbar is made large first, so a menu that followed the toolbar's size would be caught.
    pFrame->SetToolbarStatus(CFrameBase::TOOLBAR_LARGE);
    const wxSize tSmall = pFrame->GetImageFactory()->GetTBSize();
    // If both sizes were equal, the checks below could not tell them apart.
    ASSERT_NE(tSmall, pFrame->GetImageFactory()->GetLargeTBSize());
    const std::map<int, ETBImageId> mapImages = {
      {20118, TBIMG_NEW},        {20126, TBIMG_OPEN},   {20127, TBIMG_OPEN_NEW_TAB}, {20128, TBIMG_OPEN_NEW_WINDOW},
      {20301, TBIMG_CUT},        {20171, TBIMG_COPY},   {20300, TBIMG_PASTE},        {20164, TBIMG_PROPERTIES},
      {20166, TBIMG_DELETE},     {20201, TBIMG_PLAIN},  {20202, TBIMG_PLAIN},        {20144, TBIMG_SAVE_LIST_AS},
      {20150, TBIMG_PLAIN}};
    CAnswerNode tNode;
    // Everything prunable is enabled, and both flags below are on, so all 13 ids of the map reach
    // the menu.
    tNode.aTree = EDIT;
    tNode.aTree.insert(20150);
    CCommonMenu tMenu(nullptr, true, true, false);
    tMenu.Append(20150, L"Plain", L"");
    tMenu.Finalise(CNodePtr(&tNode), CNodePtr(), nullptr);
    std::set<int> aSeen;
    for (wxMenuItem* pItem : tMenu.GetMenuItems())
    {
      if (pItem->IsSeparator())
        continue;
      aSeen.insert(pItem->GetId());
      ASSERT_TRUE(pItem->GetBitmap().IsOk()) << pItem->GetId();
      EXPECT_EQ(tSmall, pItem->GetBitmap().GetSize()) << pItem->GetId();
      ASSERT_EQ(1u, mapImages.count(pItem->GetId())) << pItem->GetId();
      EXPECT_TRUE(SamePixels(pFrame->GetToolbarBitmap(mapImages.at(pItem->GetId())), pItem->GetBitmap()))
        << pItem->GetId();
    }
    // Each id seen was found in the map, so equal counts mean that no expected item was missing
    // from the menu.
    EXPECT_EQ(mapImages.size(), aSeen.size());
  });
}

} // namespace
} // namespace KOLVEX
