// A local changeset's texts from its record alone, and the changeset
// window's node keeping what it was made with; no workspace needed.

#include "BarePerspective.h"
#include "MappingNodeFactoryFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using VWX::CCurrentChangesetNode;

// A perspective that records the windows it is asked to open.
class COpenRecordingPerspective : public CBarePerspective
{
public:
  struct TOpened
  {
    VWX::CNode* pNode;
    VWX::TWndLaunchMode nMode;
    unsigned int nFlags;
  };
  void OpenWindow(VWX::CNodePtr node, VWX::TWndLaunchMode nMode, unsigned int nFlags) override
  {
    aOpened.push_back({static_cast<VWX::CNode*>(node), nMode, nFlags});
  }
  std::vector<TOpened> aOpened;
};

struct TTextCase
{
  const wchar_t* pszDescription;
  bool bDefault;
  uint32_t nItems;
  const wchar_t* pszText;
  bool bBold;
};

TEST(CurrentChangesetNodeTest, TheNameComesFromTheDescriptionTheDefaultMarkAndTheCount)
{
  const TTextCase aCases[] = {
    {L"", true, 0, L"[Default]", false},
    {L"", false, 0, L"[No Description]", false},
    {L"", false, 5, L"[No Description] (5)", true},
    {L"", true, 5, L"[Default] (5)", true},
    {L"Fix parser\nmore", false, 5, L"Fix parser (5)", true},
    {L"Fix parser\nmore", true, 0, L"Fix parser", false},
  };
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  for (const TTextCase& c : aCases)
  {
    VRO::TChange change = Change(1, L"c1", c.pszDescription);
    change.bIsDefault = c.bDefault;
    change.nItemCount = c.nItems;
    CCurrentChangesetNode* pNode = static_cast<CCurrentChangesetNode*>(factory.GetCurrentChangesetNode(change));
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->GetTreeTxt(), VCM::CString(c.pszText)) << c.pszText;
    EXPECT_EQ(pNode->GetListColTxt(0), VCM::CString(c.pszText));
    EXPECT_EQ(pNode->IsBold(), c.bBold) << c.pszText;
    EXPECT_EQ(pNode->GetNodeImage(), static_cast<VWX::EImageId>(c.bDefault ? 144 : 28)) << c.pszText;
    EXPECT_EQ(pNode->GetTitle(), VCM::CString(L"Details of current changes"));
    EXPECT_EQ(pNode->GetStatusText(), VCM::CString()) << "nothing listed";
  }
}

// Without a workspace the node lists nothing, and only the commands with
// an action are offered: Set As Default on another than the default.
TEST(CurrentChangesetNodeTest, WithoutAWorkspaceNothingIsListed)
{
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  VRO::TChange change = Change(3, L"c3");
  change.nItemCount = 4;
  CCurrentChangesetNode* pNode = static_cast<CCurrentChangesetNode*>(factory.GetCurrentChangesetNode(change));
  EXPECT_EQ(pNode->GetChildCount(), 0);
  EXPECT_EQ(pNode->GetDisplayLimit(), 0u);
  EXPECT_EQ(pNode->GetTreeSortCol(), 0);
  EXPECT_TRUE(pNode->IsMultiSelect());
  EXPECT_TRUE(pNode->OnTreeUpdateUI(20116));
  for (const unsigned int nOff : {20115u, 20150u, 20151u, 20138u, 20158u, 20164u})
    EXPECT_FALSE(pNode->OnTreeUpdateUI(nOff)) << nOff;
}

TEST(CurrentChangesetNodeTest, TheDialogNodeKeepsItsChangeActionAndItemsInOrder)
{
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  VCM::CArray<unsigned int> aIDs;
  for (const unsigned int nID : {7u, 3u, 9u})
    aIDs.Add(nID);
  VRO::TChange change = Change(4, L"c4", L"Work");
  change.nItemCount = 3;
  VWX::CWSChangesetDlgNodePtr dialog = factory.GetWSChangesetDlgNode(change, VWX::CHANGESET_DLG_SUBMIT, aIDs);
  VWX::CWSChangesetDlgNode* pNode = static_cast<VWX::CWSChangesetDlgNode*>(dialog);
  ASSERT_NE(pNode, nullptr);
  ASSERT_EQ(pNode->GetItemIDs().GetCount(), 3);
  EXPECT_EQ(pNode->GetItemIDs()[0], 7u);
  EXPECT_EQ(pNode->GetItemIDs()[1], 3u);
  EXPECT_EQ(pNode->GetItemIDs()[2], 9u);
  EXPECT_TRUE(pNode->GetChange() == change);
  EXPECT_EQ(pNode->GetAction(), VWX::CHANGESET_DLG_SUBMIT);
  EXPECT_EQ(static_cast<int>(pNode->GetType()), 31);
  EXPECT_EQ(pNode->GetNodeImage(), static_cast<VWX::EImageId>(28));
  EXPECT_EQ(pNode->GetDisplayWndType(), 4);
}

// Properties open the changeset's window for amending it as a whole: one
// dialog node of the factory's, of this change and no item, in the
// default place. Until that window exists the command is not offered, so
// a row's activation opens no dialog node.
TEST(CurrentChangesetNodeTest, PropertiesOpenOneAmendingDialogNodeOfNoItem)
{
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  VRO::TChange change = Change(5, L"c5", L"Work");
  change.nItemCount = 2;
  CCurrentChangesetNode* pNode = static_cast<CCurrentChangesetNode*>(factory.GetCurrentChangesetNode(change));
  COpenRecordingPerspective perspective;
  VWX::CPerspectivePtr handle(&perspective);

  ASSERT_TRUE(pNode->OnTreeCmd(20164, handle));
  ASSERT_EQ(perspective.aOpened.size(), 1u);
  VWX::CWSChangesetDlgNode* pDialog = dynamic_cast<VWX::CWSChangesetDlgNode*>(perspective.aOpened[0].pNode);
  ASSERT_NE(pDialog, nullptr);
  EXPECT_EQ(perspective.aOpened[0].nMode, VWX::WND_LAUNCH_DEFAULT);
  EXPECT_EQ(perspective.aOpened[0].nFlags, 0u);
  EXPECT_EQ(pDialog->GetAction(), VWX::CHANGESET_DLG_AMEND);
  EXPECT_EQ(pDialog->GetItemIDs().GetCount(), 0);
  EXPECT_TRUE(pDialog->GetChange() == change);

  EXPECT_FALSE(pNode->OnTreeUpdateUI(20164)) << "no changeset window yet";
  pNode->OnListActivateItem(handle);
  EXPECT_EQ(perspective.aOpened.size(), 1u) << "the activation opened no dialog node";
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
