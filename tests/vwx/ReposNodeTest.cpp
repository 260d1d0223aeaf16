// The repository node's texts and the branches its feature word and the
// server's version list.

#include "VDBUserReposRecord.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VRWObjectInvokeRef.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VRWWorkspacePtr.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;

// A server of a given year's release, never connected.
class CReleaseProxy : public VRM::CConnectionProxy
{
public:
  explicit CReleaseProxy(int nYear) : VRM::CConnectionProxy(VRM::CServerInfo(), false), m_nYear(nYear) {}
  bool IsConnected() override { return false; }
  // Compares the major number alone and ignores the other two arguments: a proxy of 2014 says yes
  // when asked for 2013 or 2014 and no when asked for 2016.
  bool IsServerVersionAtLeast(int nMajor, int, bool) override { return m_nYear >= nMajor; }

private:
  int m_nYear;
};

// Puts the release proxy in place of a real connection by overriding GetConnection(), so whatever
// asks this factory for the connection gets the chosen year.
class CServerOfYear : public CConnectionNodeFactory
{
public:
  explicit CServerOfYear(int nYear) : CConnectionNodeFactory(nullptr), m_tProxy(new CReleaseProxy(nYear)) {}
  VRM::CConnectionProxy* GetConnection() const override { return m_tProxy.GetObject(); }
  // Hands out the same proxy as its base interface, which is the form the view's constructor is
  // given in View().
  VRM::IConnectionProxyBase* GetBase() const { return m_tProxy.GetObject(); }

private:
  VRW::TObjectInvokeRef<CReleaseProxy> m_tProxy;
};

// Builds the view from a record in memory, so no server is asked for the name or the flags. The
// tests pass the new view straight to the repository factory's constructor and keep no pointer to
// it.
VRO::CReposViewProxy* View(const CServerOfYear& tServer, const wchar_t* pszName, uint32_t nFlags)
{
  VDB::TUserReposRecord tRecord;
  tRecord.ReposID = 1;
  tRecord.ReposName = pszName;
  tRecord.ReposFlags = nFlags;
  return new VRO::CReposViewProxy(tServer.GetBase(), tRecord);
}

// Calls DoRefresh() directly with an array of its own, so it sees what the node would list, in
// that order, without going through Refresh().
std::vector<std::wstring> ChildNames(CReposNode* pNode)
{
  VCM::CArray<CNodePtr> aChildren;
  pNode->DoRefresh(aChildren);
  std::vector<std::wstring> aNames;
  for (int i = 0; i < aChildren.GetCount(); ++i)
    aNames.push_back(aChildren[i]->GetName().ToStdWstring());
  return aNames;
}

// The name and the tree text are the bare repository name; the title wraps it, so that "demo"
// becomes "Repository 'demo'".
TEST(ReposNode, IsNamedAfterItsRepositoryAndTitledByIt)
{
  CServerOfYear tServer(2016);
  CReposNodeFactory tRepos(&tServer, View(tServer, L"demo", 0));
  CReposNode* pNode = static_cast<CReposNode*>(tRepos.GetReposNode());
  EXPECT_EQ(pNode->GetType(), NODE_TYPE_REPOSITORY);
  EXPECT_EQ(pNode->GetName(), VCM::CString(L"demo"));
  EXPECT_EQ(pNode->GetTreeTxt(), VCM::CString(L"demo"));
  EXPECT_EQ(pNode->GetTitle(), VCM::CString(L"Repository 'demo'"));
  EXPECT_TRUE(pNode->CanOpen());
  EXPECT_EQ(pNode->GetFactory(), &tRepos);

  // The server is still the one of 2016, so the missing view alone is what empties the texts and
  // the list. Even the Streams node, which the next test finds in every row, is absent.
  CReposNodeFactory tBlank(&tServer, nullptr);
  CReposNode* pBlank = static_cast<CReposNode*>(tBlank.GetReposNode());
  EXPECT_EQ(pBlank->GetTreeTxt(), VCM::CString()) << "no view: no name";
  EXPECT_EQ(pBlank->GetTitle(), VCM::CString());
  EXPECT_TRUE(ChildNames(pBlank).empty());
}

// Pairs a server year with a feature word and expects the exact list. Order counts, since the
// vectors are compared element by element.
TEST(ReposNode, ListsTheBranchesItsFeaturesAndServerAllow)
{
  // Six separate bits, 0x482222 together. On the 2016 server they add six nodes to the two that
  // are listed with no bit set.
  const uint32_t nAll = 0x2 | 0x20 | 0x200 | 0x2000 | 0x400000 | 0x80000;
  struct TRow
  {
    int nYear;
    uint32_t nFlags;
    std::vector<std::wstring> aNames;
  };
  // Some nodes hang on the year and some on the bits. With no bits, Shared Folders is there for
  // 2016 but not for 2013. With all six, 2014 lists everything that 2016 does except All
  // Changesets, so that node needs both its bit and a later server. The last row sets a bit
  // outside nAll, which adds nothing.
  const TRow aRows[] = {
    {2016, 0, {L"Streams", L"Shared Folders"}},
    {2013, 0, {L"Streams"}},
    {2016, nAll,
     {L"Streams", L"All Changesets", L"File Types", L"Issue Views", L"Scripts", L"Reports", L"Merge Rules",
      L"Shared Folders"}},
    {2014, nAll, {L"Streams", L"File Types", L"Issue Views", L"Scripts", L"Reports", L"Merge Rules", L"Shared Folders"}},
    {2016, 0x2 | 0x80000, {L"Streams", L"Issue Views", L"Merge Rules", L"Shared Folders"}},
    {2016, 0x20000, {L"Streams", L"Shared Folders"}},
  };
  for (const TRow& row : aRows)
  {
    // Each row gets its own server and factory, so no node made for one row can turn up in the
    // next.
    CServerOfYear tServer(row.nYear);
    CReposNodeFactory tRepos(&tServer, View(tServer, L"demo", row.nFlags));
    CReposNode* pNode = static_cast<CReposNode*>(tRepos.GetReposNode());
    EXPECT_EQ(ChildNames(pNode), row.aNames) << "server " << row.nYear << ", flags 0x" << std::hex << row.nFlags;
    // DoRefresh() fills a new array each time, so the second list must be equally long and neither
    // lose nor repeat a node.
    EXPECT_EQ(ChildNames(pNode), row.aNames) << "a second refresh lists the same nodes";
  }
}

} // namespace
} // namespace KOLVEX

namespace KOLVEX {
namespace {

using namespace VWX;

// A server of 2016 that is connected or not as the test says.
class CSwitchedProxy : public VRM::CConnectionProxy
{
public:
  CSwitchedProxy() : VRM::CConnectionProxy(VRM::CServerInfo(), false) {}
  bool IsConnected() override { return bConnected; }
  // Says yes to every version question, which leaves the connection and the access rights as the
  // only things that vary.
  bool IsServerVersionAtLeast(int, int, bool) override { return true; }
  // Public and false at first, so a test that wants a connected server has to switch it on before
  // it asks a node.
  bool bConnected = false;
};

class CSwitchedServer : public CConnectionNodeFactory
{
public:
  CSwitchedServer() : CConnectionNodeFactory(nullptr), m_tProxy(new CSwitchedProxy) {}
  VRM::CConnectionProxy* GetConnection() const override { return m_tProxy.GetObject(); }
  // Gives the test the proxy's own type, so that it can set bConnected; GetConnection() returns
  // only the base type.
  CSwitchedProxy& Proxy() const { return *m_tProxy.GetObject(); }

private:
  VRW::TObjectInvokeRef<CSwitchedProxy> m_tProxy;
};

// The view is tied to the same proxy that the test switches, so view and factory agree on whether
// the server is connected.
VRO::CReposViewProxy* ViewOn(CSwitchedServer& tServer, uint32_t nFlags)
{
  VDB::TUserReposRecord tRecord;
  tRecord.ReposID = 1;
  tRecord.ReposName = L"demo";
  tRecord.ReposFlags = nFlags;
  return new VRO::CReposViewProxy(&tServer.Proxy(), tRecord);
}

// Connected or offline, with and without the right to administer
// repositories; the custom-action item follows the server connection even
// when the repository offers no custom actions.
TEST(ReposNode, CommandStatesFollowTheConnectionAndTheRepositoriesRight)
{
  struct TRow
  {
    bool bConnected;
    unsigned int nAccess;
    // The commands that must be enabled, listed in the order of aAsked, because the answers are
    // collected in that order and compared as vectors.
    std::vector<unsigned int> aEnabled;
  };
  // 20142 and 20100 are asked for but stand in no row, so they must stay disabled in all four
  // states.
  const std::vector<unsigned int> aAsked = {20102, 20123, 20142, 20154, 20164, 20165, 20166, 20212, 20001, 20099, 20100};
  // Offline, the access bit 0x8 changes nothing and only 20001 and 20099 remain. Connected, the
  // same bit adds exactly 20165 and 20166.
  const TRow aRows[] = {
    {false, 0, {20001, 20099}},
    {false, 0x8, {20001, 20099}},
    {true, 0, {20102, 20123, 20154, 20164, 20212, 20001, 20099}},
    {true, 0x8, {20102, 20123, 20154, 20164, 20165, 20166, 20212, 20001, 20099}},
  };
  for (const TRow& row : aRows)
  {
    CSwitchedServer tServer;
    // Connection and access are set before the node is made, so it cannot pick up the state of a
    // different row.
    tServer.Proxy().bConnected = row.bConnected;
    tServer.Proxy().GetServerInfo().SetConnectionAccess(row.nAccess);
    CReposNodeFactory tRepos(&tServer, ViewOn(tServer, 0));
    CReposNode* pNode = static_cast<CReposNode*>(tRepos.GetReposNode());
    std::vector<unsigned int> aEnabled;
    for (unsigned int nID : aAsked)
      if (pNode->OnTreeUpdateUI(nID))
        aEnabled.push_back(nID);
    EXPECT_EQ(aEnabled, row.aEnabled) << "connected " << row.bConnected << ", access " << row.nAccess;
  }
}

// The workspace roots among the children, as last listed.
class CWorkspacesReposNode : public CReposNode
{
public:
  CWorkspacesReposNode(CReposNodeFactory* pFactory, const std::vector<CNode*>& aRoots)
    : CReposNode(pFactory), m_aRoots(aRoots)
  {
  }
  // Adds the workspace roots ahead of the children that the base class lists, so a walk over the
  // children meets the three roots first and in the order given.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override
  {
    for (CNode* pRoot : m_aRoots)
      aChildren.Add(CNodePtr(pRoot));
    CReposNode::DoRefresh(aChildren);
  }

private:
  // Plain pointers: the roots come from the workspace factories, which the test keeps alive longer
  // than this node.
  std::vector<CNode*> m_aRoots;
};

TEST(ReposNode, UpdateAllWorkspacesStopsAtTheFirstThatFails)
{
  CSwitchedServer tServer;
  CReposNodeFactory tRepos(&tServer, ViewOn(tServer, 0));
  // These factories are never registered with tRepos, so the unique pointers are their only
  // owners. Declared after tRepos, they are destroyed before it.
  std::vector<std::unique_ptr<CMappingNodeFactory>> aWorkspaces;
  std::vector<CMappingFolderNode*> aRoots;
  for (int i = 0; i < 3; ++i)
  {
    aWorkspaces.emplace_back(new CMappingNodeFactory(&tRepos, VRW::CWorkspacePtr()));
    aRoots.push_back(static_cast<CMappingFolderNode*>(aWorkspaces.back()->GetMappingNode()));
    // Update counts prove something only if the command takes these nodes for workspaces, so the
    // test first makes sure that each is a top-level folder.
    ASSERT_TRUE(aRoots.back()->IsTopLevelFolder());
  }
  CWorkspacesReposNode tNode(&tRepos, {aRoots[0], aRoots[1], aRoots[2]});

  // The command answers true, as handled, even with nothing to update. It works on the children
  // last listed and does not list them itself.
  EXPECT_TRUE(tNode.OnTreeCmd(20102, CPerspectivePtr()));
  EXPECT_EQ(aRoots[0]->GetSynchronousUpdateCount(), 0) << "no child listed yet: nothing updated";

  // Fills the node's child list through the DoRefresh() above; the same command now finds the
  // three roots.
  tNode.Refresh(0, true, false);
  EXPECT_TRUE(tNode.OnTreeCmd(20102, CPerspectivePtr()));
  // The first root is tried once and answers false, which ends the walk with counts of 1, 0 and 0.
  // The command still returns true, so its result does not tell that an update failed.
  EXPECT_EQ(aRoots[0]->GetSynchronousUpdateCount(), 1);
  EXPECT_EQ(aRoots[1]->GetSynchronousUpdateCount(), 0) << "the first answered false";
  EXPECT_EQ(aRoots[2]->GetSynchronousUpdateCount(), 0);
  // Done while the roots and the factories that own them are still alive.
  tNode.Empty();
}

} // namespace
} // namespace KOLVEX
