// Element rows of counted references, method calls and found servers.

#include "VCMArray.h"
#include "VRMMsgTarget.h"
#include "VRMServerFinder.h"
#include "VROIssueEnum.h"
#include "VROReposViewProxy.h"
#include "VRWObjectInvokeRef.h"
#include "VRWObjectRef.h"
#include "VRWWorkspace.h"

#include <gtest/gtest.h>

#include <functional>

using KOLVEX::VCM::CArray;
using KOLVEX::VRM::CMsgTarget;
using KOLVEX::VRM::CServerFinder;
using KOLVEX::VRO::CIssueEnum;
using KOLVEX::VRO::CReposViewProxy;
using KOLVEX::VRW::CWorkspace;
using KOLVEX::VRW::TObjectInvokeRef;
using KOLVEX::VRW::TObjectRef;

namespace {

template <class TBase>
class CTracked : public TBase
{
public:
  template <class... TArgs>
  explicit CTracked(int& nDestroyed, TArgs... args) : TBase(args...), m_nDestroyed(nDestroyed)
  {
  }
  ~CTracked() override { ++m_nDestroyed; }

private:
  int& m_nDestroyed;
};

typedef TObjectInvokeRef<CMsgTarget> TTargetRef;

} // namespace

TEST(CountedReferenceRows, OneObjectInTwoSlotsHoldsTwoCounts)
{
  int nDestroyed = 0;
  CMsgTarget* pTarget = new CTracked<CMsgTarget>(nDestroyed, nullptr, uint16_t{3});
  TTargetRef keep(pTarget);
  CTracked<CMsgTarget>* pOther = new CTracked<CMsgTarget>(nDestroyed, nullptr, uint16_t{4});
  {
    CArray<TTargetRef> a;
    a.Add(keep);
    a.Add(TTargetRef(pOther));
    a.Add(keep);
    EXPECT_EQ(pTarget->GetRefCount(), 3);

    EXPECT_TRUE(a.RemoveValue(keep));
    EXPECT_EQ(pTarget->GetRefCount(), 2) << "one slot, one count";
    ASSERT_EQ(a.GetCount(), 2);
    EXPECT_TRUE(a[0].GetObject() == pOther) << "the first slot went";
    EXPECT_TRUE(a[1] == keep);
    EXPECT_EQ(nDestroyed, 0);
  }
  EXPECT_EQ(nDestroyed, 1) << "the array held the other target's last count";
  EXPECT_EQ(pTarget->GetRefCount(), 1);
}

TEST(CountedReferenceRows, AnEmptyReferenceIsFoundOnlyWhenOneIsStored)
{
  int nDestroyed = 0;
  TTargetRef target(new CTracked<CMsgTarget>(nDestroyed, nullptr, uint16_t{1}));
  CArray<TTargetRef> a;
  a.Add(target);
  EXPECT_FALSE(a.Find(TTargetRef()));
  EXPECT_EQ(a.FindIdx(TTargetRef()), -1);
  a.Add(TTargetRef());
  EXPECT_TRUE(a.Find(TTargetRef()));
  EXPECT_EQ(a.FindIdx(TTargetRef()), 1);
  EXPECT_EQ(a.FindIdx(target), 0);
}

// The repository and issue enumeration rows are copied and emptied, never
// searched: every copy takes one count, every release gives one back.
TEST(CountedReferenceRows, CopiesCountAndReleasesGiveBack)
{
  int nDestroyed = 0;
  CReposViewProxy* pRepos = new CTracked<CReposViewProxy>(nDestroyed, nullptr, KOLVEX::VDB::TUserReposRecord());
  CIssueEnum* pIssues = new CTracked<CIssueEnum>(nDestroyed, nullptr, uint16_t{13});
  {
    CArray<TObjectInvokeRef<CReposViewProxy>> repos;
    repos.Add(TObjectInvokeRef<CReposViewProxy>(pRepos));
    CArray<TObjectInvokeRef<CIssueEnum>> issues;
    issues.Add(TObjectInvokeRef<CIssueEnum>(pIssues));
    {
      CArray<TObjectInvokeRef<CReposViewProxy>> reposCopy(repos);
      CArray<TObjectInvokeRef<CIssueEnum>> issuesCopy;
      issuesCopy = issues;
      EXPECT_EQ(pRepos->GetRefCount(), 2);
      EXPECT_EQ(pIssues->GetRefCount(), 2);
    }
    EXPECT_EQ(pRepos->GetRefCount(), 1);
    repos.RemoveAll(false);
    EXPECT_EQ(nDestroyed, 1) << "emptying releases at once";
  }
  EXPECT_EQ(nDestroyed, 2);
}

TEST(CountedReferenceRows, WorkspacesLiveUntilTheLastArrayLetsGo)
{
  int nDestroyed = 0;
  CArray<TObjectRef<CWorkspace>>* pCopy = new CArray<TObjectRef<CWorkspace>>();
  {
    CArray<TObjectRef<CWorkspace>> source;
    source.Add(TObjectRef<CWorkspace>(new CTracked<CWorkspace>(nDestroyed)));
    source.Add(TObjectRef<CWorkspace>(new CTracked<CWorkspace>(nDestroyed)));
    *pCopy = source;
    EXPECT_EQ(source[0].GetObject()->m_nRefCount, 2);
  }
  EXPECT_EQ(nDestroyed, 0);
  EXPECT_EQ((*pCopy)[1].GetObject()->m_nRefCount, 1);
  pCopy->RemoveAt(0, 1);
  EXPECT_EQ(nDestroyed, 1) << "a release to zero destroys during the array operation";
  delete pCopy;
  EXPECT_EQ(nDestroyed, 2);
}

namespace {

CMsgTarget::TMethodCall Call(uint16_t nCode, uint32_t nCaller)
{
  CMsgTarget::TMethodCall call;
  call.nMethodCode = nCode;
  call.nCallerID = nCaller;
  return call;
}

} // namespace

TEST(MethodCallRows, ArraysDifferAtTheFirstPairTheRecordCallsDifferent)
{
  CArray<CMsgTarget::TMethodCall> a, b;
  EXPECT_TRUE(a == b) << "two empty arrays are equal";

  for (uint32_t nCaller : {1u, 2u, 3u})
  {
    a.Add(Call(7, nCaller));
    b.Add(Call(7, nCaller));
  }
  b[2].oBuffer.Add(uint32_t{99});
  EXPECT_TRUE(a == b) << "the message a call carries does not make it different";

  struct TRow
  {
    int nIndex;
    uint16_t nCode;
    uint32_t nCaller;
  } rows[] = {{0, 8, 1}, {1, 7, 5}, {2, 0, 0}};
  for (const TRow& row : rows)
  {
    CArray<CMsgTarget::TMethodCall> changed(b);
    changed[row.nIndex] = Call(row.nCode, row.nCaller);
    EXPECT_FALSE(a == changed) << row.nIndex;
    EXPECT_TRUE(a != changed) << row.nIndex;
  }
  b.Add(Call(7, 4));
  EXPECT_FALSE(a == b);
  EXPECT_EQ(b.FindIdx(Call(7, 3)), 2);
  EXPECT_TRUE(b.RemoveValue(Call(7, 1)));
  EXPECT_EQ(b.FindIdx(Call(7, 1)), -1);
}

namespace {

CServerFinder::TServerInfo Server(const wxString& strName, const wxString& strHost, int nPort)
{
  CServerFinder::TServerInfo info;
  info.m_strName = strName;
  info.m_strHost = strHost;
  info.m_nPort = nPort;
  return info;
}

} // namespace

TEST(ServerInfoRows, ExactMemberwiseEquality)
{
  const CServerFinder::TServerInfo stored = Server("s", "Host", 1);
  struct TRow
  {
    CServerFinder::TServerInfo tProbe;
    bool bSame;
  } rows[] = {
    {Server("s", "Host", 1), true},   {Server("s", "host", 1), false}, {Server("s", "Host", 2), false},
    {Server("S", "Host", 1), false},  {Server("s", "Hos", 1), false},  {Server("s", wxString("Host\0x", 6), 1), false},
  };
  for (const TRow& row : rows)
  {
    SCOPED_TRACE(row.tProbe.m_strName + "/" + row.tProbe.m_strHost + wxString::Format("/%d", row.tProbe.m_nPort));
    CArray<CServerFinder::TServerInfo> a;
    a.Add(Server("other", "elsewhere", 9));
    a.Add(stored);
    EXPECT_EQ(a.Find(row.tProbe), row.bSame);
    EXPECT_EQ(a.FindIdx(row.tProbe), row.bSame ? 1 : -1);
    CArray<CServerFinder::TServerInfo> single;
    single.Add(row.tProbe);
    CArray<CServerFinder::TServerInfo> storedOnly;
    storedOnly.Add(stored);
    EXPECT_EQ(single == storedOnly, row.bSame);
    EXPECT_EQ(a.RemoveValue(row.tProbe), row.bSame);
    EXPECT_EQ(a.GetCount(), row.bSame ? 1 : 2);
  }
}

TEST(ServerInfoRows, DefaultRecord)
{
  CServerFinder::TServerInfo info;
  EXPECT_TRUE(info.m_strName.empty());
  EXPECT_TRUE(info.m_strHost.empty());
  EXPECT_EQ(info.m_nPort, 0);
}
