// The detail-window interface without a main frame: registration with a
// perspective, populating and laying out once per node, and the floating
// names and float-by-default options of the window types.

#include "BarePerspective.h"
#include "TestNode.h"
#include "VWXPerspective.h"
#include "VWXWndDetail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTestNode;

// Logs the two virtual calls in the order they arrive, so a test can check both how often and in
// which sequence the base class makes them. No real window is behind it: GetWxWnd gives null.
class CCountingWindow : public IWndDetail
{
public:
  explicit CCountingWindow(CPerspectivePtr perspective, TWndType nType = WND_TYPE_LIST_VIEW)
    : IWndDetail(perspective, nType, false)
  {
  }
  wxWindow* GetWxWnd() override { return nullptr; }
  void Populate() override { aCalls.push_back("Populate"); }
  void DoInitialLayout() override { aCalls.push_back("Layout"); }

  std::vector<std::string> aCalls;
};

class CHostPerspective : public KOLVEX::TEST::CBarePerspective
{
};

TEST(WndDetail, RegistersWithItsPerspectiveUnlessItIsOne)
{
  CHostPerspective tHost;
  {
    // The braces matter. With parentheses the line would declare a function that takes a reference
    // parameter named tHost, and no window would be created.
    CCountingWindow tShown{CPerspectivePtr(&tHost)};
    CCountingWindow tPerspectiveLike(CPerspectivePtr(&tHost), IWndDetail::WND_TYPE_PERSPECTIVE);
    // Two windows were built on the same host but only one counts, since the perspective type
    // stays out of the list.
    EXPECT_EQ(tHost.GetWindows().GetCount(), 1);
    EXPECT_TRUE(tHost.GetWindows().Find(&tShown));
    EXPECT_EQ(tShown.GetOwnerPerspective(), CPerspectivePtr(&tHost));
  }
  EXPECT_EQ(tHost.GetWindows().GetCount(), 0) << "the windows unregistered as they went";
}

TEST(WndDetail, AWindowOutlivingItsPerspectiveReachesNothing)
{
  // Held by pointer so that the perspective can be destroyed while the window is still alive.
  std::unique_ptr<CHostPerspective> pHost(new CHostPerspective);
  CCountingWindow tShown(CPerspectivePtr(pHost.get()));
  pHost.reset();
  // The window's handle has to turn empty by itself. When the test ends the window is destroyed
  // without a host, so its destructor must cope with that as well.
  EXPECT_FALSE(tShown.GetOwnerPerspective());
}

TEST(WndDetail, PopulatesAndLaysOutOncePerNode)
{
  CHostPerspective tHost;
  CCountingWindow tWindow{CPerspectivePtr(&tHost)};
  CTestNode node(L"n");
  tWindow.SetNode(CNodePtr(&node));
  tWindow.PopulateIfNecessary(true);
  // The second call must add nothing, because the node is already populated and laid out.
  tWindow.PopulateIfNecessary(true);
  EXPECT_EQ(tWindow.aCalls, (std::vector<std::string>{"Populate", "Layout"}));
  // Setting a node resets the state even when it is the same node, so content can be refreshed by
  // setting it again.
  tWindow.SetNode(CNodePtr(&node));
  EXPECT_FALSE(tWindow.IsPopulated());
  // With false only the content is filled in. The layout stays due, and the next call with true
  // does just that part without populating again.
  tWindow.PopulateIfNecessary(false);
  EXPECT_EQ(tWindow.aCalls, (std::vector<std::string>{"Populate", "Layout", "Populate"})) << "the same node again";
  tWindow.PopulateIfNecessary(true);
  EXPECT_EQ(tWindow.aCalls, (std::vector<std::string>{"Populate", "Layout", "Populate", "Layout"}));
  // Nothing is outstanding at this point, so the log stays at four entries.
  tWindow.LayoutIfNecessary();
  EXPECT_EQ(tWindow.aCalls.size(), 4u);
  EXPECT_EQ(static_cast<CNode*>(tWindow.GetNode()), &node);
}

TEST(WndDetail, FloatingNamesAndOptionsOfTheTypes)
{
  // The option is the check box of the windows page; 11 is none.
  struct TRow
  {
    int nType;
    const char* pszName;
    // Types may share an option, as 18 and 21 share 2, and a type may have an option without a
    // name, as 18 does.
    int nOption;
  } rows[] = {
    {0, "ListView", 11},         {1, "TreeView", 11},
    {2, "TreeListView", 11},     {3, "Streams", 11},
    {4, "Changeset", 0},   {5, "Editor", 1},
    {6, "HomePage", 11},         {7, "OfflineView", 11},
    {8, "IssueSTM", 11},         {9, "XRCEditor", 11},
    {10, "Scripts", 11},         {11, "FormEditor", 11},
    {12, "Report", 7},        {13, "Issue", 6},
    {14, "AnnotateHistory", 5}, {15, "ManageComponents", 9},
    {16, "StreamCompare", 8}, {17, "FileHistory", 4},
    {18, "", 2},                {19, "", 11},
    {20, "", 11},                {21, "Diff", 2},
    {22, "", 11},                {23, "", 11},
    {24, "", 11},                {25, "", 11},
  };
  CHostPerspective tHost;
  for (const TRow& row : rows)
  {
    // The types are cast from plain integers so that the table can cover each value from 0 to 25
    // without needing an enumerator for it.
    const IWndDetail::TWndType nType = static_cast<IWndDetail::TWndType>(row.nType);
    CCountingWindow tWindow(CPerspectivePtr(&tHost), nType);
    EXPECT_EQ(tWindow.GetFloatingDlgName(), row.pszName) << "type " << row.nType;
    EXPECT_EQ(static_cast<int>(IWndDetail::GetFloatingWndOptionType(nType)), row.nOption) << "type " << row.nType;
  }
  // One past the last row: a value outside the table must also fall back to no option.
  EXPECT_EQ(IWndDetail::GetFloatingWndOptionType(static_cast<IWndDetail::TWndType>(26)),
            VRO::COptionsConfig::FLOAT_NONE);
}

} // namespace
} // namespace KOLVEX
