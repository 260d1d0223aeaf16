// A repository view after the server dropped the session: the connection
// logs in again on the same connection object, and the next call through
// the view proxy must go out on a view of the new session, not on the
// handle the server gave out in the one it dropped.

#include "WorkspaceFixture.h"

#include "KVXBaseException.h"

#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

class ReposViewReconnectTest : public WorkspaceTest
{
protected:
  // The workspace list call through the view proxy's current view; the
  // server's status, or 0xFF when the call ended with the lost connection.
  uint8_t ListThroughProxy(std::vector<WIRE::TWorkspaceRecord>& aRecords)
  {
    aRecords.clear();
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    if (!view.IsOk())
      return 0xFE;
    try
    {
      return VRO::CWorkspaceCalls(*view.GetObject()).List(aRecords);
    }
    catch (const EBaseException&)
    {
      return 0xFF;
    }
  }

  // The list call the server answers by closing the session, then what
  // CConnectionProxy does when a call finds the connection down: the same
  // connection object connects and logs in again.
  void DropAndLogInAgain()
  {
    std::vector<WIRE::TWorkspaceRecord> aRecords;
    EXPECT_NE(ListThroughProxy(aRecords), 0u);
    ASSERT_TRUE(PollUntilLogged("server", "forced answer to method 63 of type 1: closing"));
    ASSERT_TRUE(m_tConnection->Connect(true) && m_tConnection->Authenticate(L"workstation", L"A", L"pwA"));
    ASSERT_TRUE(PollUntil([this] { return m_tConnection->IsAuthenticated(); }));
  }
};

TEST_F(ReposViewReconnectTest, TheFirstCallAfterTheNewLoginUsesTheNewSessionsView)
{
  // The server drops the session at the second list call of its life.
  Start("A", {"--force-answer", "1:63:close@2"});
  std::vector<WIRE::TWorkspaceRecord> aRecords;
  ASSERT_EQ(ListThroughProxy(aRecords), 0u);
  // Held, so that the new view cannot take the old one's address.
  const VRW::TObjectInvokeRef<VRO::CReposView> first = m_pView->GetReposViewOnline();
  const VRO::CReposView* pFirst = first.GetObject();
  ASSERT_NE(pFirst, nullptr);

  ASSERT_NO_FATAL_FAILURE(DropAndLogInAgain());

  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  EXPECT_NE(view.GetObject(), pFirst);
  EXPECT_EQ(ListThroughProxy(aRecords), 0u);
  // A second call keeps the view it opened.
  EXPECT_EQ(m_pView->GetReposViewOnline().GetObject(), view.GetObject());
  EXPECT_EQ(Log("server").find("frame for unknown handle"), std::string::npos);
}

TEST_F(ReposViewReconnectTest, EveryViewOfTheDroppedSessionIsOpenedAgain)
{
  // Two repository view proxies of the same repository: each opened its view
  // in the dropped session, each must open one of the new session.
  Start("A", {"--force-answer", "1:63:close@1"});
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> other = NewDemoView();
  const VRW::TObjectInvokeRef<VRO::CReposView> old = other->GetReposViewOnline();
  const VRO::CReposView* pOld = old.GetObject();
  ASSERT_NE(pOld, nullptr);
  ASSERT_NO_FATAL_FAILURE(DropAndLogInAgain());
  std::vector<WIRE::TWorkspaceRecord> aRecords;

  VRW::TObjectInvokeRef<VRO::CReposView> view = other->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  EXPECT_NE(view.GetObject(), pOld);
  EXPECT_EQ(VRO::CWorkspaceCalls(*view.GetObject()).List(aRecords), 0u);
  EXPECT_EQ(ListThroughProxy(aRecords), 0u);
  EXPECT_EQ(Log("server").find("frame for unknown handle"), std::string::npos);
  other = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
