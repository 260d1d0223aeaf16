// The proxy's repository views, built from the local connection database or
// from the connection's table, rebuilt in place, and looked up; and the
// connection access word cached and written through.

#include "ConnectionProxyFixture.h"

#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VDBUserReposRecord.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMServerInfoStore.h"
#include "VCMFilePath.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

// One repository as the tests state it, fed either into message 11 or into database rows. pszName
// is borrowed, so the text must outlive the struct; the tests pass literals.
struct TRepos
{
  uint32_t nID;
  const wchar_t* pszName;
  uint32_t nFlags;
};

// Lays the list out as a 16-bit count, then for each repository a 32-bit ID, the name and 32-bit
// flags. The cast and the field types of TRepos set these widths, so changing one shifts all that
// follows.
VCM::CBuffer UserRepos(const std::vector<TRepos>& aRepos)
{
  VCM::CBuffer msg = Message(0, 11);
  msg.Add(static_cast<uint16_t>(aRepos.size()));
  for (const TRepos& repos : aRepos)
  {
    msg.Add(repos.nID);
    msg.Add(VCM::CString(repos.pszName));
    msg.Add(repos.nFlags);
  }
  return msg;
}

// Walks the views through the proxy's own enumeration, nPosition carrying the place from call to
// call. The names keep the proxy's order, so comparing them with a TNames checks order as well as
// content.
std::vector<std::wstring> Names(const TProxyRef& proxy)
{
  std::vector<std::wstring> names;
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  for (bool bMore = proxy->GetFirstRepos(pView, nPosition); bMore; bMore = proxy->GetNextRepos(pView, nPosition))
    names.push_back(pView->GetReposName().ToStdWstring());
  return names;
}

VRO::CReposViewProxy* ByID(const TProxyRef& proxy, unsigned int nID)
{
  VRO::CReposViewProxy* pView = nullptr;
  return proxy->GetReposByID(nID, pView) ? pView : nullptr;
}

VRO::CReposViewProxy* ByName(const TProxyRef& proxy, const wchar_t* pszName)
{
  VRO::CReposViewProxy* pView = nullptr;
  return proxy->GetReposByName(pszName, pView) ? pView : nullptr;
}

typedef std::vector<std::wstring> TNames;

class ProxyViewsTest : public ConnectionProxyTest
{
protected:
  // Repositories of a registration, stored as message 11 would store them.
  void StoreRepos(uint32_t nConnectionID, const std::vector<TRepos>& aRepos)
  {
    VRM::CConnectDBAutoAttach attach(m_pDB.get());
    VDB::CTransaction transaction(m_pDB.get(), 60000);
    {
      // The iterator works within the transaction, so the inner block ends its life before the
      // commit.
      VDB::CIterator<VDB::TUserReposRecord> it(m_pDB->GetUserReposTable(), 0, &transaction);
      for (const TRepos& repos : aRepos)
      {
        VDB::TUserReposRecord record;
        record.ConnectionID = nConnectionID;
        record.ReposID = repos.nID;
        record.ReposName = repos.pszName;
        record.ReposFlags = repos.nFlags;
        ASSERT_TRUE(it.Add(&record, false));
      }
    }
    transaction.Commit();
  }

  void Execute(const char* pszSQL) { ASSERT_EQ(sqlite3_exec(m_pDB->GetHandle(), pszSQL, nullptr, nullptr, nullptr), SQLITE_OK); }
};

TEST_F(ProxyViewsTest, ARegisteredProxySortsByNameAndKeepsTheViewsOfRepositoriesStillListed)
{
  CPeerServer peer;
  peer.AfterLogin(UserRepos({{1, L"Main", 0}, {2, L"dev", 2}}));
  TProxyRef proxy = MakeProxy(Registration(peer.Port(), true), true);
  ASSERT_TRUE(proxy->Connect());
  // Sorting ignores case: by character code 'M' (77) would come before 'd' (100), yet dev is
  // expected first. The list arrives after the login, so the test polls for it.
  ASSERT_TRUE(PollUntil([&] { return Names(proxy) == TNames{L"dev", L"Main"}; })) << Names(proxy).size();
  VRO::CReposViewProxy* pMain = ByName(proxy, L"MAIN");
  ASSERT_NE(pMain, nullptr);
  EXPECT_EQ(pMain->GetReposID(), 1u);
  EXPECT_TRUE(pMain->IsOnline()) << "a view that appears while online is online";
  EXPECT_EQ(ByID(proxy, 2)->GetReposFlags(), 2u);

  // The second list drops ID 2. The rebuild must keep the object of ID 1, since pMain, obtained
  // before it, is compared with the view found afterwards.
  peer.Send(UserRepos({{1, L"Main", 0}}));
  ASSERT_TRUE(PollUntil([&] { return Names(proxy) == TNames{L"Main"}; }));
  EXPECT_EQ(ByID(proxy, 1), pMain) << "the same view object";
  EXPECT_EQ(ByID(proxy, 2), nullptr);
}

TEST_F(ProxyViewsTest, AnUnregisteredProxyKeepsTheServersOrder)
{
  CPeerServer peer;
  peer.AfterLogin(UserRepos({{1, L"Main", 0}, {2, L"dev", 2}}));
  TProxyRef proxy = MakeProxy(Registration(peer.Port()), false);
  ASSERT_TRUE(proxy->Connect());
  EXPECT_TRUE(PollUntil([&] { return Names(proxy) == TNames{L"Main", L"dev"}; })) << Names(proxy).size();
}

TEST_F(ProxyViewsTest, LookupsIgnoreCaseAndANullNameIsTheEmptyName)
{
  CPeerServer peer;
  peer.AfterLogin(UserRepos({{1, L"Main", 0}, {2, L"dev", 2}, {3, L"", 0}}));
  TProxyRef proxy = MakeProxy(Registration(peer.Port()), false);
  ASSERT_TRUE(proxy->Connect());
  ASSERT_TRUE(PollUntil([&] { return Names(proxy).size() == 3; }));
  struct TCase
  {
    const wchar_t* pszName;
    unsigned int nExpected;
  };
  // An expected 0 means not found, which works because no repository in the list has ID 0. Null
  // and L"" both lead to ID 3, whose name is empty, and Mai shows that a prefix is no match.
  const TCase cases[] = {{L"MAIN", 1}, {L"main", 1}, {L"Dev", 2}, {nullptr, 3}, {L"", 3}, {L"Mai", 0}};
  for (const TCase& test : cases)
  {
    VRO::CReposViewProxy* pView = ByName(proxy, test.pszName);
    EXPECT_EQ(pView != nullptr ? pView->GetReposID() : 0u, test.nExpected)
      << (test.pszName != nullptr ? VCM::CString(test.pszName).ToStdString() : std::string("(null)"));
  }

  VRO::CReposViewProxy* pView = ByID(proxy, 2);
  // Position 3 equals the number of views, so there is no next one. pView starts at a real view
  // instead of null, so that a failed call that cleared it would show.
  unsigned int nPosition = 3;
  EXPECT_FALSE(proxy->GetNextRepos(pView, nPosition));
  EXPECT_EQ(pView, ByID(proxy, 2)) << "the view is left as it was";
  EXPECT_EQ(nPosition, 3u);
}

TEST_F(ProxyViewsTest, ANullNameFindsNothingWithoutAnEmptyName)
{
  VRM::CServerInfo info = Registration(1, true);
  // This proxy is never connected: its views come from the rows stored here, which have to be in
  // the database before the first lookup.
  StoreRepos(info.GetConnectionID(), {{1, L"Main", 0}});
  TProxyRef proxy = MakeProxy(info, true);
  EXPECT_EQ(ByName(proxy, nullptr), nullptr);
  EXPECT_NE(ByName(proxy, L"main"), nullptr);
}

TEST_F(ProxyViewsTest, AfterClosedownNothingIsFoundUntilTheRepositoriesChange)
{
  VRM::CServerInfo info = Registration(1, true);
  VRM::CServerInfo other = Registration(1, true);
  StoreRepos(info.GetConnectionID(), {{1, L"Main", 0}, {2, L"dev", 0}});
  // ID 7 belongs to the second registration but lies in the same table, so finding it would mean
  // that rows are not selected by ConnectionID.
  StoreRepos(other.GetConnectionID(), {{7, L"Elsewhere", 0}});
  TProxyRef proxy = MakeProxy(info, true);
  ASSERT_NE(ByID(proxy, 1), nullptr);
  EXPECT_EQ(ByID(proxy, 7), nullptr) << "only the registration's own repositories";
  // The test leaves the rows in the database, yet after closedown neither lookup nor enumeration
  // loads them again. NtfReposChange is what makes the views available once more.
  proxy->DoClosedown();
  EXPECT_EQ(ByID(proxy, 1), nullptr);
  EXPECT_TRUE(Names(proxy).empty());
  proxy->NtfReposChange();
  EXPECT_NE(ByID(proxy, 1), nullptr);
}

TEST_F(ProxyViewsTest, AViewOpensTheServersViewOnlyWhileOnline)
{
  auto pServer = StartServer("server", {"--seed-demo"});
  TProxyRef proxy = MakeProxy(Registration(pServer->Port()), false);
  ASSERT_TRUE(proxy->Connect());
  ASSERT_TRUE(PollUntil([&] { return ByName(proxy, L"demo") != nullptr; }));
  VRO::CReposViewProxy* pDemo = ByName(proxy, L"demo");
  VRW::TObjectInvokeRef<VRO::CReposView> view = pDemo->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  // The second call must give the same online view, and the server's count of message 4 staying at
  // 1 shows that no second request was sent.
  EXPECT_TRUE(pDemo->GetReposViewOnline() == view) << "opened once";
  EXPECT_EQ(ReceivedCount("server", 4), 1);
  ASSERT_NE(pDemo->GetWorkspaceEnum(), nullptr);
  VRW::TObjectRef<VRW::CWorkspace> none;
  EXPECT_FALSE(pDemo->GetWorkspaceEnum()->GetFirst(none)) << "no workspace is registered";
  VRO::CReposViewProxy* pFound = nullptr;
  VRW::TObjectRef<VRW::CWorkspace> workspace;
  VCM::CFilePath workspacePath;
  EXPECT_FALSE(proxy->FindReposForPath(VCM::CFilePath(L"/tmp/anything"), pFound, workspace, workspacePath, nullptr));

  // pDemo itself stays usable offline; only its online view can no longer be had. The count of
  // message 4 is still 1 afterwards, so the failed call sent no further request.
  proxy->GoOffline();
  EXPECT_FALSE(pDemo->IsOnline());
  EXPECT_FALSE(pDemo->GetReposViewOnline().IsOk());
  EXPECT_EQ(ReceivedCount("server", 4), 1);
}

// Callback for sqlite3_trace_v2 with SQLITE_TRACE_STMT, where the last argument is the statement's
// SQL text. The text is copied into the vector passed as context.
int TraceStatement(unsigned int, void* pContext, void*, void* pSQL)
{
  static_cast<std::vector<std::string>*>(pContext)->push_back(static_cast<const char*>(pSQL));
  return 0;
}

TEST_F(ProxyViewsTest, TheAccessWordIsWrittenThroughOnceAndOnlyWhenItChanges)
{
  VRM::CServerInfo info = Registration(1, true);
  info.SetConnectionAccess(0x100);
  ASSERT_TRUE(VRM::CServerInfoStore::Update(info));
  TProxyRef proxy = MakeProxy(info, true);
  std::vector<std::string> statements;
  // Tracing starts only now, so that the statements of the set-up are not counted.
  sqlite3_trace_v2(m_pDB->GetHandle(), SQLITE_TRACE_STMT, &TraceStatement, &statements);

  proxy->SetConnectionAccess(0x100);
  EXPECT_TRUE(statements.empty()) << statements.size() << " statements for the value already cached";

  proxy->SetConnectionAccess(0x105);
  // A zero mask ends the tracing. It has to stop before GetByID below adds its own statements, and
  // before the local vector that the callback writes to goes out of scope.
  sqlite3_trace_v2(m_pDB->GetHandle(), 0, nullptr, nullptr);
  EXPECT_EQ(std::count(statements.begin(), statements.end(), std::string("COMMIT")), 1);
  VRM::CServerInfo stored;
  ASSERT_TRUE(VRM::CServerInfoStore::GetByID(info.GetConnectionID(), stored));
  EXPECT_EQ(stored.GetConnectionAccess(), 0x105u);
  EXPECT_EQ(proxy->GetConnectionAccess(), 0x105u);
  EXPECT_TRUE(LogTexts(TEST::CFakeFrame::LOG_WARNING).empty());
}

TEST_F(ProxyViewsTest, DatabaseErrorsAreShownAndWhatWasCachedStays)
{
  VRM::CServerInfo info = Registration(1, true);
  TProxyRef proxy = MakeProxy(info, true);
  // The tables go after the proxy is made, so the errors arise in the calls below.
  // SetConnectionAccess still changes the cached word to 0x7 although the write fails, and Names
  // finds no views; each logs one warning, in that order.
  Execute("DROP TABLE connection");
  Execute("DROP TABLE user_repos");
  proxy->SetConnectionAccess(0x7);
  EXPECT_EQ(proxy->GetConnectionAccess(), 0x7u);
  EXPECT_TRUE(Names(proxy).empty());
  const std::vector<std::wstring> warnings = LogTexts(TEST::CFakeFrame::LOG_WARNING);
  ASSERT_EQ(warnings.size(), 2u);
  const std::wstring strAccess = L"Handled exception when caching connection access (Database error: Table:[connection]";
  const std::wstring strRepos = L"Handled exception when intialising repositories (Database error: Table:[user_repos]";
  // Only the start and the last two characters are compared, which leaves the database's own error
  // text in between free to vary.
  EXPECT_EQ(warnings[0].substr(0, strAccess.size()), strAccess) << VCM::CString(warnings[0]).ToStdString();
  EXPECT_EQ(warnings[1].substr(0, strRepos.size()), strRepos) << VCM::CString(warnings[1]).ToStdString();
  EXPECT_EQ(warnings[0].substr(warnings[0].size() - 2), L").");
  EXPECT_FALSE(proxy->AreReposViewsInitialised());
}

// Request 3 of the view: the new name reaches every client with the
// repository list; a name taken whatever its case, and a user without the
// repositories right, are refused. --repository adds a repository.
TEST_F(ProxyViewsTest, TheServerRenamesARepositoryOnlyToAFreeNameAndForAnAdministrator)
{
  auto pServer = StartServer("server", {"--seed-demo", "--repository", "extra:0x20"});
  TProxyRef proxy = MakeProxy(Registration(pServer->Port()), false);
  ASSERT_TRUE(proxy->Connect());
  ASSERT_TRUE(PollUntil([&] { return Names(proxy) == TNames{L"demo", L"extra"}; })) << Names(proxy).size();
  EXPECT_EQ(ByName(proxy, L"extra")->GetReposFlags(), 0x20u);
  VRW::TObjectInvokeRef<VRO::CReposView> view = ByName(proxy, L"demo")->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  EXPECT_NE(view->RenameRepository(L"EXTRA"), 0) << "taken, whatever its case";
  EXPECT_NE(view->RenameRepository(L""), 0);
  EXPECT_EQ(view->RenameRepository(L"renamed"), 0);
  EXPECT_TRUE(PollUntil([&] { return ByName(proxy, L"renamed") != nullptr && ByName(proxy, L"demo") == nullptr; }))
    << ::testing::PrintToString(Names(proxy));
  proxy->GoOffline();

  auto pNobody = StartServer("nobody", {"--seed-demo", "--user-rights", "none"});
  TProxyRef other = MakeProxy(Registration(pNobody->Port()), false);
  ASSERT_TRUE(other->Connect());
  ASSERT_TRUE(PollUntil([&] { return ByName(other, L"demo") != nullptr; }));
  VRW::TObjectInvokeRef<VRO::CReposView> refused = ByName(other, L"demo")->GetReposViewOnline();
  ASSERT_TRUE(refused.IsOk());
  // The name mine is free, so status 4 comes from the missing right and not from a clash; opening
  // the view needed no such right.
  EXPECT_EQ(refused->RenameRepository(L"mine"), 4);
  other->GoOffline();
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
