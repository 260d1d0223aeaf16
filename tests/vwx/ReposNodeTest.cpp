// The repository node's texts and the branches its feature word and the
// server's version list.

#include "VDBUserReposRecord.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VRWObjectInvokeRef.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <gtest/gtest.h>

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
  bool IsServerVersionAtLeast(int nMajor, int, bool) override { return m_nYear >= nMajor; }

private:
  int m_nYear;
};

class CServerOfYear : public CConnectionNodeFactory
{
public:
  explicit CServerOfYear(int nYear) : CConnectionNodeFactory(nullptr), m_tProxy(new CReleaseProxy(nYear)) {}
  VRM::CConnectionProxy* GetConnection() const override { return m_tProxy.GetObject(); }
  VRM::IConnectionProxyBase* GetBase() const { return m_tProxy.GetObject(); }

private:
  VRW::TObjectInvokeRef<CReleaseProxy> m_tProxy;
};

VRO::CReposViewProxy* View(const CServerOfYear& tServer, const wchar_t* pszName, uint32_t nFlags)
{
  VDB::TUserReposRecord tRecord;
  tRecord.ReposID = 1;
  tRecord.ReposName = pszName;
  tRecord.ReposFlags = nFlags;
  return new VRO::CReposViewProxy(tServer.GetBase(), tRecord);
}

std::vector<std::wstring> ChildNames(CReposNode* pNode)
{
  VCM::CArray<CNodePtr> aChildren;
  pNode->DoRefresh(aChildren);
  std::vector<std::wstring> aNames;
  for (int i = 0; i < aChildren.GetCount(); ++i)
    aNames.push_back(aChildren[i]->GetName().ToStdWstring());
  return aNames;
}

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

  CReposNodeFactory tBlank(&tServer, nullptr);
  CReposNode* pBlank = static_cast<CReposNode*>(tBlank.GetReposNode());
  EXPECT_EQ(pBlank->GetTreeTxt(), VCM::CString()) << "no view: no name";
  EXPECT_EQ(pBlank->GetTitle(), VCM::CString());
  EXPECT_TRUE(ChildNames(pBlank).empty());
}

TEST(ReposNode, ListsTheBranchesItsFeaturesAndServerAllow)
{
  const uint32_t nAll = 0x2 | 0x20 | 0x200 | 0x2000 | 0x400000 | 0x80000;
  struct TRow
  {
    int nYear;
    uint32_t nFlags;
    std::vector<std::wstring> aNames;
  };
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
    CServerOfYear tServer(row.nYear);
    CReposNodeFactory tRepos(&tServer, View(tServer, L"demo", row.nFlags));
    CReposNode* pNode = static_cast<CReposNode*>(tRepos.GetReposNode());
    EXPECT_EQ(ChildNames(pNode), row.aNames) << "server " << row.nYear << ", flags 0x" << std::hex << row.nFlags;
    EXPECT_EQ(ChildNames(pNode), row.aNames) << "a second refresh lists the same nodes";
  }
}

} // namespace
} // namespace KOLVEX
