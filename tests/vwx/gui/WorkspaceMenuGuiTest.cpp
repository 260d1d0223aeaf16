// The workspace root's and mapped folders' menu and command states,
// against the local server with the repository's feature word as each
// case needs.

#include "GuiHarness.h"
#include "TwoUsersFixture.h"
#include "VRMConnectionProxy.h"
#include "VRWWorkspace.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXMappingNodeFactory.h"

#include <wx/menu.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CMappingFolderNode;

const unsigned int W = 0x80;

// The ids of the menu's items in order, submenus' after their item; 0 for
// a separator.
std::vector<int> Ids(wxMenu& menu)
{
  std::vector<int> aIds;
  for (wxMenuItem* pItem : menu.GetMenuItems())
  {
    aIds.push_back(pItem->IsSeparator() ? 0 : pItem->GetId());
    if (pItem->GetSubMenu() != nullptr)
    {
      const std::vector<int> aSub = Ids(*pItem->GetSubMenu());
      aIds.insert(aIds.end(), aSub.begin(), aSub.end());
    }
  }
  return aIds;
}

bool Has(const std::vector<int>& aIds, int nId)
{
  return std::find(aIds.begin(), aIds.end(), nId) != aIds.end();
}

std::vector<int> MenuOf(CMappingFolderNode& node)
{
  VWX::CCommonMenu menu(nullptr, false, false, false);
  node.PopulateTreeMenu(menu);
  return Ids(menu);
}

// The top level of the menu only.
std::vector<int> TopOf(CMappingFolderNode& node)
{
  VWX::CCommonMenu menu(nullptr, false, false, false);
  // The common menu's own rows come first; the node's follow them.
  const size_t nCommon = menu.GetMenuItemCount();
  node.PopulateTreeMenu(menu);
  std::vector<int> aIds;
  size_t nItem = 0;
  for (wxMenuItem* pItem : menu.GetMenuItems())
    if (nItem++ >= nCommon)
      aIds.push_back(pItem->IsSeparator() ? 0 : pItem->GetId());
  return aIds;
}

std::string Flags(unsigned int nFlags)
{
  return "demo:" + std::to_string(nFlags);
}

CMappingFolderNode* FolderOf(VWX::CMappingNodeFactory& factory, uint32_t nID, uint32_t nParent, const wchar_t* pszPath)
{
  VRO::TFolder folder;
  folder.nID = nID;
  VWX::CMappingFolderNodePtr node = factory.GetMappingFolderNode(folder, nParent, VCM::CFilePath(pszPath));
  return static_cast<CMappingFolderNode*>(node);
}

} // namespace

TEST(WorkspaceMenuGuiTest, APlainSubFolderHasTheItemMenuAndAMappedOneTheWorkspaceMenu)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    CMappingFolderNode* pDir = FolderOf(*t.pFactoryA, 10, 1, L"dir");
    ASSERT_NE(pDir, nullptr);
    const std::vector<int> aPlain = MenuOf(*pDir);
    EXPECT_FALSE(Has(aPlain, 20102));
    EXPECT_TRUE(Has(aPlain, 20169)) << "the workspace items' menu";

    const std::string strHome = wxGetHomeDir().utf8_string();
    VRW::TObjectRef<VRW::CWorkspace> ws =
      AddUpdatedWorkspace(t.a.pView, {{L"dir", strHome + "/M1"}, {L"dir/sub", strHome + "/M2"}}, L"Two", false);
    ASSERT_TRUE(ws.IsOk());
    CMappingFolderNode* pRoot = t.RootOf(ws);
    ASSERT_NE(pRoot, nullptr);
    VWX::CMappingNodeFactory* pFactory = static_cast<VWX::CMappingNodeFactory*>(pRoot->GetNodeFactory());
    CMappingFolderNode* pMapped = FolderOf(*pFactory, 11, 10, L"dir/sub");
    ASSERT_NE(pMapped, nullptr);
    EXPECT_TRUE(Has(MenuOf(*pMapped), 20102));
    EXPECT_FALSE(pMapped->IsCommandAllowed(20161));
    EXPECT_FALSE(pMapped->IsCommandAllowed(20164));
    EXPECT_FALSE(pMapped->IsCommandAllowed(20208));
    EXPECT_TRUE(pMapped->IsCommandAllowed(20166)) << "connected";

    // A multipath workspace merges and unshelves nothing; its outstanding
    // changes only below the root.
    for (const unsigned int nId : {20193u, 20200u, 20199u})
      EXPECT_FALSE(pRoot->IsCommandAllowed(nId)) << nId;
    EXPECT_FALSE(pRoot->IsCommandAllowed(20141));
    EXPECT_TRUE(pMapped->IsCommandAllowed(20141));

    t.a.pServer->GetConnection()->GoOffline();
    EXPECT_EQ(pMapped->IsCommandAllowed(20166), t.a.pServer->GetConnection()->ShouldAutoConnect());
  });
}

TEST(WorkspaceMenuGuiTest, WithoutWorkspaceChangesTheChangingCommandsAreOff)
{
  RunWithTwoUsers({"--repository", Flags(2 | 0x8000)}, [](TTwoUsers& t) {
    for (const unsigned int nId : {20104u, 20169u, 20174u, 20170u, 20172u, 20193u, 20200u, 20189u, 20190u, 20199u})
      EXPECT_FALSE(t.pRootA->IsCommandAllowed(nId)) << nId;
    for (const unsigned int nId : {20102u, 20115u, 20134u, 20101u, 20161u, 20136u})
      EXPECT_TRUE(t.pRootA->IsCommandAllowed(nId)) << nId;
    // Of those, the ones whose action is built are enabled.
    for (const unsigned int nId : {20102u, 20101u, 20161u, 20136u})
      EXPECT_TRUE(t.pRootA->OnTreeUpdateUI(nId)) << nId;
  });
}

// Exactly one of Lock and UnLock Stream, as the stream stands.
TEST(WorkspaceMenuGuiTest, ALockableRootOffersExactlyOneOfLockAndUnlock)
{
  RunWithTwoUsers({"--repository", Flags(W | 0x8000 | 2)}, [](TTwoUsers& t) {
    EXPECT_TRUE(t.pRootA->OnTreeUpdateUI(20189));
    EXPECT_FALSE(t.pRootA->OnTreeUpdateUI(20190));
    EXPECT_TRUE(t.pRootA->OnTreeCmd(20189, VWX::CPerspectivePtr()));
    EXPECT_FALSE(t.pRootA->OnTreeUpdateUI(20189));
    EXPECT_TRUE(t.pRootA->OnTreeUpdateUI(20190));
    EXPECT_EQ(static_cast<int>(t.pRootA->GetTreeImage(false)), 85);
    EXPECT_TRUE(t.pRootA->OnTreeCmd(20190, VWX::CPerspectivePtr()));
    EXPECT_TRUE(t.pRootA->OnTreeUpdateUI(20189));
  });
}

// Update and submit need a reachable server; refresh status and custom
// actions a live one.
TEST(WorkspaceMenuGuiTest, TheConnectionDecidesUpdateSubmitRefreshAndCustomActions)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    for (const unsigned int nId : {20102u, 20115u, 20270u, 20154u})
      EXPECT_TRUE(t.pRootA->IsCommandAllowed(nId)) << nId;
    VRM::CConnectionProxy* pConnection = t.a.pServer->GetConnection();
    pConnection->GoOffline();
    ASSERT_FALSE(pConnection->IsConnected());
    EXPECT_FALSE(t.pRootA->IsCommandAllowed(20270));
    EXPECT_FALSE(t.pRootA->IsCommandAllowed(20154));
    EXPECT_EQ(t.pRootA->IsCommandAllowed(20102), pConnection->ShouldAutoConnect());
    EXPECT_EQ(t.pRootA->IsCommandAllowed(20115), pConnection->ShouldAutoConnect());
  });
}

// Work On Task and its separator come with bit 20, Custom Actions and its
// separator with bit 17; the help texts are the product's own.
TEST(WorkspaceMenuGuiTest, FeatureBitsDecideTheTaskAndCustomActionRows)
{
  for (const unsigned int nFlags : {W | 2, W | 2 | 0x100000 | 0x20000})
  {
    RunWithTwoUsers({"--repository", Flags(nFlags)}, [&](TTwoUsers& t) {
      const bool bBits = nFlags != (W | 2);
      const std::vector<int> aTop = TopOf(*t.pRootA);
      const std::vector<int> aExpected = bBits ? std::vector<int>{20102, 20115, 20134, 0, 20104, 0, 20211, 0, 20193,
                                                                  20101, 0, 20210, 0, 20154, 0}
                                               : std::vector<int>{20102, 20115, 20134, 0, 20104, 0, 20193, 20101, 0,
                                                                  20210, 0};
      EXPECT_EQ(aTop, aExpected);
      VWX::CCommonMenu menu(nullptr, false, false, false);
      t.pRootA->PopulateTreeMenu(menu);
      wxMenuItem* pCheckout = menu.FindItem(20169);
      wxMenuItem* pOutstanding = menu.FindItem(20141);
      ASSERT_TRUE(pCheckout != nullptr && pOutstanding != nullptr);
      EXPECT_EQ(pCheckout->GetHelp(), "Checkout all files which are not alredy checked out");
      EXPECT_EQ(pOutstanding->GetHelp(), "Show none integrated changes");
    });
  }
}

// Once the workspace is deleted nothing of the menu is enabled, copy and
// paste included.
TEST(WorkspaceMenuGuiTest, ADeletedWorkspacesRootEnablesNothing)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    EXPECT_TRUE(t.pRootA->OnTreeUpdateUI(20102));
    t.pRootA->SetRemoved(true);
    for (const unsigned int nId : {20102u, 20101u, 20136u, 20171u, 20300u, 20144u, 20001u})
      EXPECT_FALSE(t.pRootA->OnTreeUpdateUI(nId)) << nId;
  });
}

} // namespace TEST
} // namespace KOLVEX
