// The connection against the local server's second stage: the messages
// after the login leave the client with its user and group enumerations,
// access tables and repositories in either order; user and group records
// travel to the server and back; the server withdraws only per-query
// objects when the client releases them.

#include "HandshakeFixture.h"

#include "VRMMsgTarget.h"
#include "VROGroupEnum.h"
#include "VROPluginEnum.h"
#include "VROUserEnum.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using SRV::TEST::CServerProcess;

const int32_t UNIX_LOGIN = 3;

// Copied into a std::vector so that EXPECT_EQ can compare whole lists and print them when they
// differ.
std::vector<unsigned int> Values(const VCM::CArray<unsigned int>& aValues)
{
  std::vector<unsigned int> values;
  for (int i = 0; i < aValues.GetCount(); ++i)
    values.push_back(aValues[i]);
  return values;
}

class ServerStageTwoTest : public HandshakeTest
{
protected:
  // Runs before the base fixture's members are destroyed, so the proxy no longer holds the
  // connection when they go.
  ~ServerStageTwoTest() override { m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(); }

  // "ann" holds every right, "bob" none; both have the password "pw".
  void Start(std::vector<std::string> args = {})
  {
    // The rights switch follows bob and applies to him. Two users are added, so two password lines
    // are passed below, and ids follow this order: ann is 1, bob is 2.
    const std::vector<std::string> users = {"--seed-demo", "--add-user", "ann", "--add-user", "bob", "--user-rights",
                                            "none"};
    args.insert(args.end(), users.begin(), users.end());
    m_pServer = StartServer("server", args, "pw\npw\n");
  }

  // A fresh connection, logged in, polled until the welcome is complete.
  bool LogIn(const wchar_t* pszUser)
  {
    // The proxy lets go of the old connection before MakeConnection replaces it, and is given the
    // new one further down. Start must have run, as the port comes from its server.
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
    MakeConnection();
    // The proxy outlives a login, so what it recorded is cleared here; otherwise the tests that
    // compare whole lists would also see the entries of the login before.
    m_tProxy.m_aUserAccess.clear();
    m_tProxy.m_aConnectionAccess.clear();
    m_tProxy.m_nReposChanges = 0;
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
    // The repositories stay in memory, not in a connection database.
    m_tConnection->SetRegistered(false);
    Register(m_pServer->Port(), UNIX_LOGIN, pszUser);
    m_tProxy.m_tInfo.SetPassword(L"pw");
    if (!m_tConnection->Connect(true) || !m_tConnection->Authenticate(L"workstation", pszUser, L"pw"))
      return false;
    // The messages after the login are still on their way when Authenticate returns. Both signs
    // are awaited, since the server may send lists and tables in either order and one alone
    // wouldn't prove the other came.
    return PollUntil([this] {
      return m_tConnection->GetGroupEnum() != nullptr && m_tConnection->GetStreamAccessUsers().GetCount() > 0;
    });
  }

  // Polls for a moment in which anything the server sends is handled.
  void Settle()
  {
    // That something is not sent can't be polled for, so this waits a fixed 300 ms and handles
    // events in short steps meanwhile.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until)
      m_tConnection->ProcessEvents(nullptr, nullptr, 5);
  }

  // Taken from the server's own log of sent frames, so it counts what was sent and not what the
  // client made of it.
  int SentCount(int nCode) { return CountCode(LogFrames("server", "send"), nCode); }

  static int CountCode(const std::vector<std::pair<int, std::string>>& frames, int nCode)
  {
    int nCount = 0;
    for (const auto& frame : frames)
      nCount += frame.first == nCode ? 1 : 0;
    return nCount;
  }

  // Start replaces the process, and the old one is destroyed only once the new one has been
  // started.
  std::unique_ptr<CServerProcess> m_pServer;
};

TEST_F(ServerStageTwoTest, EitherOrderLeavesTheClientWithItsListsTablesAndRepositories)
{
  for (const char* pszOrder : {"before", "after"})
  {
    SCOPED_TRACE(pszOrder);
    Start({"--post-login", pszOrder});
    ASSERT_TRUE(LogIn(L"ann")) << Log("server");

    EXPECT_EQ(m_tConnection->GetUserID(), 1u);
    // Compared with a list of one entry, so a repeated notice fails as well as a wrong value.
    EXPECT_EQ(m_tProxy.m_aUserAccess, std::vector<unsigned int>{0x7FF});
    EXPECT_EQ(m_tProxy.m_aConnectionAccess, std::vector<unsigned int>{0x100});
    // Users and permissions are parallel lists: the one entry pairs id 0 with all bits set, in the
    // connection's table as in the one for streams.
    for (const auto* pTable : {&m_tConnection->GetAccessUsers(), &m_tConnection->GetStreamAccessUsers()})
      EXPECT_EQ(Values(*pTable), std::vector<unsigned int>{0});
    for (const auto* pTable : {&m_tConnection->GetAccessPermissions(), &m_tConnection->GetStreamAccessPermissions()})
      EXPECT_EQ(Values(*pTable), std::vector<unsigned int>{0xFFFFFFFF});

    const VCM::CArray<VDB::TUserReposRecord>& aRepos = m_tConnection->GetUserRepos();
    ASSERT_EQ(aRepos.GetCount(), 1);
    EXPECT_EQ(aRepos[0].ReposID, 1u);
    EXPECT_EQ(aRepos[0].ReposName, VCM::CString(L"demo"));
    EXPECT_EQ(aRepos[0].ReposFlags, 2u);
    EXPECT_EQ(m_tProxy.m_nReposChanges, 1);

    VRO::CUserEnum* pUsers = m_tConnection->GetUserEnum();
    ASSERT_NE(pUsers, nullptr);
    VRO::TUser user;
    unsigned int nPosition = 0;
    ASSERT_TRUE(pUsers->GetFirst(user, nPosition));
    EXPECT_EQ(user.strName, VCM::CString(L"ann"));
    VRO::TUser bob;
    EXPECT_TRUE(pUsers->GetByID(2, bob) && bob.strName == L"bob") << "then bob, then the demo's own users";
    // The count alone couldn't tell an empty list from one that hasn't arrived, hence the check
    // for completeness after it.
    EXPECT_EQ(m_tConnection->GetGroupEnum()->GetCount(), 0);
    EXPECT_TRUE(m_tConnection->GetGroupEnum()->IsComplete());
  }
}

TEST_F(ServerStageTwoTest, UserAndGroupRecordsGoToTheServerAndComeBack)
{
  Start();
  ASSERT_TRUE(LogIn(L"ann"));
  VRO::TGroup dev;
  dev.strName = L"dev";
  dev.strDescription = L"Entwickler ä";
  dev.aMemberIDs.Add(2);
  // One id space: a new group takes the id after the highest user's.
  VRO::CUserEnum* pUsers = m_tConnection->GetUserEnum();
  unsigned int nAfter = 0;
  VRO::TUser one;
  unsigned int nPosition = 0;
  // Leaves the highest user id plus one: with a highest id of 7, nAfter would be 8. All users are
  // walked, so the order of the list doesn't matter.
  for (bool b = pUsers->GetFirst(one, nPosition); b; b = pUsers->GetNext(one, nPosition))
    nAfter = std::max(nAfter, static_cast<unsigned int>(one.nID) + 1);
  ASSERT_EQ(m_tConnection->GetGroupEnum()->Add(dev), 0);
  EXPECT_EQ(dev.nID, nAfter) << "the server's id, after the users'";

  pUsers->Reset();
  VRO::TUser bob;
  ASSERT_TRUE(pUsers->GetByID(2, bob));
  // The group was stored with bob as its member, and his own record must now name the group, so
  // the two sides are kept in step by the server.
  EXPECT_EQ(Values(bob.aGroupIDs), std::vector<unsigned int>{nAfter});
  bob.strDescription = L"reviewer";
  // The other direction: emptying the groups in bob's record must take him out of the group's
  // member list, which is checked after the next login.
  bob.aGroupIDs.RemoveAll(false);
  EXPECT_EQ(pUsers->Update(bob), 0);

  // A new connection starts with enumerations sent by the server, so what is read below was stored
  // there. The pointers from ann's connection are not used past this point; the user list is
  // fetched again.
  ASSERT_TRUE(LogIn(L"bob"));
  VRO::CGroupEnum* pGroups = m_tConnection->GetGroupEnum();
  VRO::TGroup stored;
  ASSERT_TRUE(pGroups->GetByID(nAfter, stored));
  EXPECT_EQ(stored.strDescription, VCM::CString(L"Entwickler ä"));
  EXPECT_EQ(stored.aMemberIDs.GetCount(), 0) << "bob left the group by his own record";
  ASSERT_TRUE(m_tConnection->GetUserEnum()->GetByID(2, bob));
  EXPECT_EQ(bob.strDescription, VCM::CString(L"reviewer"));
  EXPECT_EQ(pGroups->Delete(3), 4) << "bob holds no right";
  // Refused with the same status 4, and the count of 1 after it shows that neither call changed
  // the group list.
  EXPECT_EQ(pGroups->Add(dev), 4);
  EXPECT_EQ(pGroups->GetCount(), 1);
}

TEST_F(ServerStageTwoTest, OnlyAPerQueryObjectIsWithdrawnWhenReleased)
{
  Start();
  ASSERT_TRUE(LogIn(L"ann"));
  VRO::CUserEnum* pUsers = m_tConnection->GetUserEnum();
  const uint16_t nUsers = pUsers->GetHandle();
  const int nCount = pUsers->GetCount();
  // Both lists belong to the connection and not to a single query, so releasing them must not make
  // the server withdraw them.
  pUsers->Release();
  m_tConnection->GetGroupEnum()->Release();
  // Needed before the count of 0, which would otherwise pass simply because a withdrawal hadn't
  // arrived yet.
  Settle();
  EXPECT_EQ(SentCount(7), 0);
  EXPECT_EQ(m_tConnection->ObjectFromHandle(nUsers).GetObject(), pUsers);
  EXPECT_EQ(pUsers->GetCount(), nCount) << "still served";

  VCM::CBuffer args;
  VCM::CBuffer reply = m_tConnection->MethodCall(39, args, false);
  // Starts at 1 so that a reply which fills in nothing isn't taken for success. The status comes
  // first in the reply and the handle after it, so the two reads must keep this order.
  uint8_t nStatus = 1;
  uint16_t nPlugins = 0;
  reply.Get(nStatus);
  reply.Get(nPlugins);
  ASSERT_EQ(nStatus, 0);
  EXPECT_NE(nPlugins, 0);
  EXPECT_NE(nPlugins, nUsers);
  // The cast gives null for an unknown handle and for an object of another class, so the check
  // below covers both.
  VRO::CPluginEnum* pPlugins = wxDynamicCast(m_tConnection->ObjectFromHandle(nPlugins).GetObject(), VRO::CPluginEnum);
  ASSERT_NE(pPlugins, nullptr) << "announced before the reply";
  pPlugins->Release();
  // The release takes a round trip: the handle disappears once the server's withdrawal is handled.
  // Exactly one such frame, code 7, must have been sent by then.
  EXPECT_TRUE(PollUntil([&] { return !m_tConnection->ObjectFromHandle(nPlugins).IsOk(); }));
  EXPECT_EQ(SentCount(7), 1);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
