// Getting a shelved changeset into a workspace through the core against the
// local server: the items arrive as one new local changeset, the server
// decides who may take the shelveset over, items that would overwrite the
// workspace's own changes wait in a pending changeset, and paths the
// workspace's map refuses bring nothing in.

#include "ChangeFixture.h"
#include "ServerStore.h"

#include "VROChangeEnum.h"
#include "VROUnshelveState.h"
#include "VRWChangeEnum.h"
#include "VRWLocalChanges.h"

namespace KOLVEX {
namespace TEST {
namespace {

// Brings shelvesets into the workspaces of users A and B and checks both ends of the transfer.
// Unshelve runs one shelveset through Start, Finalise and Cleanup and returns the outcome as a
// word. What reached the workspace is then read from its local changesets, its pending changesets
// and the files on disk, while owners and events are read straight from the server's SQLite store.
// Start can also be forced to fail or throw through a static setting, which TearDown puts back.
class UnshelveTest : public ChangeTest
{
protected:
  std::vector<std::string> ServerArgs() const override
  {
    return {"--add-user",    "A",    "--user-rights", "none", "--add-user",    "B",
            "--user-rights", "none", "--add-user",    "C",    "--user-rights", "changesets"};
  }
  // One line for each --add-user above, in the same order; a user added there needs a line at the
  // same place here.
  std::string ServerInput() const override { return "pwA\npwB\npwC\n"; }

  void TearDown() override
  {
    // The setting belongs to no single state object, so a test that ended before its forced Start
    // would otherwise pass it on to the next test.
    VRO::CUnshelveState::ForceNextStart(VRO::CUnshelveState::FORCE_NONE);
    ChangeTest::TearDown();
  }

  // Start and Finalise of shelveset nID into the workspace, cleaned up:
  // "started", "finalised" or "refused".
  static std::string Unshelve(VRW::CWorkspace& ws, uint32_t nID, bool bTake)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = ws.GetReposViewProxy()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CUnshelveState> state = view.IsOk() ? view->BeginUnshelve() : nullptr;
    // A word of its own, so that a test expecting "refused" cannot pass merely because the view
    // was not online.
    if (!state.IsOk())
      return "no state";
    std::string strResult = "refused";
    // "started" is left for the case where Start succeeded and Finalise did not.
    if (state->Start(VRW::CWorkspacePtr(&ws), nID, bTake))
      strResult = state->Finalise() ? "finalised" : "started";
    // Runs after a refusal as well as after a success.
    state->Cleanup();
    return strResult;
  }

  std::vector<std::string> LocalDescriptions(VRW::CWorkspace& ws)
  {
    std::vector<std::string> aNames;
    for (const VDB::TChangeRecord& record : VRW::CLocalChanges(ws).Changes())
      aNames.push_back(record.Description.ToUTF8String());
    return aNames;
  }
  // The items of the local changeset of that description, as "path kind
  // checked-out".
  std::vector<std::string> ItemsOf(VRW::CWorkspace& ws, const std::string& strDescription)
  {
    // An edit of a.txt with type 1 that is checked out reads "a.txt 1 out"; a moved item has ">"
    // and its move path after the name. Changesets that share the description have their items run
    // together in one list.
    std::vector<std::string> aItems;
    VRW::CLocalChanges local(ws);
    for (const VDB::TChangeRecord& record : local.Changes())
      if (record.Description.ToUTF8String() == strDescription)
        for (const VDB::TChangeItemRecord& item : local.Items(record.ChangeID))
          aItems.push_back(item.strName.ToUTF8String() +
                           (item.strMovePath.empty() ? "" : ">" + item.strMovePath.ToUTF8String()) + " " +
                           std::to_string(item.nType) + (item.bCheckedOut ? " out" : ""));
    return aItems;
  }

  // The items of the pending changeset of that description that needs an
  // integration; 0 for none.
  static uint32_t PendingCount(VRW::CWorkspace& ws, const wchar_t* pszDescription)
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = ws.GetPendingChanges();
    for (bool b = pending.IsOk() && pending->GetFirst(); b; b = pending->GetNext())
    {
      // Declared inside the loop, so the answer for one changeset cannot carry over to the next.
      bool bNeeds = false;
      if (pending->GetChange().pszDescription == pszDescription &&
          pending->GetProperties().GetBool(VRW::CChangeEnum::PROPERTY_NEEDS_INTEGRATION, bNeeds) && bNeeds)
        return pending->GetChange().nItemCount;
    }
    return 0;
  }

  CServerStore Store() const { return CServerStore(m_tDir.File("server-data/server.sqlite")); }
  std::string Owner(uint32_t nID) const
  {
    // The LEFT JOIN keeps a shelveset whose owner matches no user. The name is then NULL, which
    // makes the whole joined text NULL, and Texts returns that as an empty string. So "none" means
    // no such shelveset, an empty string no known owner, and "lead 0" the owner lead with
    // workspace 0.
    const std::vector<std::string> aRows = Store().Texts(
      "SELECT u.name || ' ' || s.owner_workspace_id FROM shelveset s LEFT JOIN user u ON u.id = s.owner_user_id "
      "WHERE s.id = " +
      std::to_string(nID));
    return aRows.empty() ? "none" : aRows[0];
  }
  // Sorted by ID, so the last element is the newest event.
  std::vector<std::string> EventRows() const { return Store().Texts("SELECT name FROM event ORDER BY id"); }
};

TEST_F(UnshelveTest, TheShelvedEditArrivesAsANewLocalChangesetAndTheShelvesetStaysAsItWas)
{
  // Compared with the value after the call, so the test does not depend on who owns the shelveset
  // at the start.
  const std::string strBefore = Owner(1);
  ASSERT_EQ(Unshelve(A(), 1, false), "finalised");
  EXPECT_EQ(ItemsOf(A(), "Try a longer greeting"), std::vector<std::string>{"a.txt 1 out"});
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "a 5, and a longer greeting\n");
  EXPECT_EQ(Owner(1), strBefore) << "the shelveset keeps its owner without the box";

  // The second moves dir/b.txt from a revision the stream has moved past
  // since: nothing of it lands, it waits for an integration.
  ASSERT_EQ(Unshelve(B(), 2, false), "finalised");
  EXPECT_TRUE(ItemsOf(B(), "Move b.txt").empty());
  EXPECT_TRUE(Exists(m_strB + "/dir/b.txt"));
  EXPECT_FALSE(Exists(m_strB + "/dir/b2.txt"));
  // The move is neither lost nor half done: both paths on disk are as before, and its one item is
  // counted in the pending changeset.
  EXPECT_EQ(PendingCount(B(), L"Move b.txt"), 1u);
}

TEST_F(UnshelveTest, TakingOwnershipIsTheServersDecision)
{
  // The order of the rows matters: A takes shelveset 1 over in the second row, and the third tests
  // B against that new owner.
  struct TCase
  {
    const char* pszWho;
    uint32_t nShelveset;
    const char* pszResult;
    const char* pszRow;
  };
  // Shelveset 1 has no owner, 2 is lead's.
  const TCase aCases[] = {
    {"A", 2, "refused", "Refused: A may not take over shelved changeset 2 of 'lead@buildhost'"},
    {"A", 1, "finalised", "Shelved changeset 1 taken over by A"},
    {"B", 1, "refused", "Refused: B may not take over shelved changeset 1 of 'lead@buildhost'"},
  };
  for (const TCase& one : aCases)
  {
    SCOPED_TRACE(std::string(one.pszWho) + " " + std::to_string(one.nShelveset));
    VRW::CWorkspace& ws = std::string(one.pszWho) == "A" ? A() : B();
    // Taken anew for each row, since A's successful takeover adds a local changeset.
    const std::vector<std::string> aBefore = LocalDescriptions(ws);
    EXPECT_EQ(Unshelve(ws, one.nShelveset, true), one.pszResult);
    const std::vector<std::string> aRows = EventRows();
    // Must stop the test here, as back() on an empty vector is undefined.
    ASSERT_FALSE(aRows.empty());
    EXPECT_EQ(aRows.back(), one.pszRow);
    if (std::string(one.pszResult) == "refused")
    {
      EXPECT_EQ(LocalDescriptions(ws), aBefore) << "a refusal brings nothing in";
    }
  }
  EXPECT_EQ(Owner(1), "A " + std::to_string(A().GetWorkspaceID()));
  // A's refused attempt left the owner as it was.
  EXPECT_EQ(Owner(2), "lead 0");
}

TEST_F(UnshelveTest, AnItemTheWorkspaceIsChangingWaitsInAPendingChangesetAndItsBytesStay)
{
  // The checkout makes a.txt a change of the workspace's own, the same file that shelveset 1
  // edits.
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  {
    // The stream is closed before Unshelve runs, so the new bytes are already on disk.
    std::ofstream(m_strA + "/a.txt", std::ios::binary) << "my own work\n";
  }
  ASSERT_EQ(Unshelve(A(), 1, false), "finalised");
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "my own work\n");
  EXPECT_TRUE(ItemsOf(A(), "Try a longer greeting").empty());
  EXPECT_EQ(PendingCount(A(), L"Try a longer greeting"), 1u);
}

TEST_F(UnshelveTest, PathsOutsideTheWorkspaceAndForcedResultsBringNothingIn)
{
  // Written directly into the store to get a path that climbs out: seen from the workspace's root,
  // ../outside.txt lies in the folder above it.
  Store().Exec("INSERT INTO shelveset (id, repository_id, stream_id, kind, description, client_name, time) VALUES "
               "(40, 1, 2, 0, 'escape', 'A@test', 0);"
               "INSERT INTO shelveset_item (shelveset_id, position, type, path, rename_path, base_revision) VALUES "
               "(40, 1, 3, '../outside.txt', '', 1);");
  const std::vector<std::string> aBefore = LocalDescriptions(A());
  EXPECT_EQ(Unshelve(A(), 40, false), "refused");
  EXPECT_EQ(Unshelve(A(), 99, false), "refused") << "no such shelveset";
  // Shelveset 1 arrives without trouble in the first test, so the refusal here comes from the
  // forced result.
  VRO::CUnshelveState::ForceNextStart(VRO::CUnshelveState::FORCE_FAIL);
  EXPECT_EQ(Unshelve(A(), 1, false), "refused");
  VRO::CUnshelveState::ForceNextStart(VRO::CUnshelveState::FORCE_THROW);
  // The exception passes through Unshelve to the caller and is not turned into "refused".
  EXPECT_THROW(Unshelve(A(), 1, false), EBaseException);
  // One comparison covers all four attempts, as the list was taken before the first.
  EXPECT_EQ(LocalDescriptions(A()), aBefore);
  EXPECT_EQ(ReadFile(m_strA + "/a.txt").find("longer"), std::string::npos);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
