// Server-held current changesets and the operations on held changesets,
// through the core against the local server: a checkout held in its local
// changeset and seen by another user, its flags following the lock, gone
// with the revert; deleting and disowning allowed to the owner and to the
// `changesets` right alone, each operation and refusal in the event log.

#include "ChangeFixture.h"
#include "ServerStore.h"

#include "VROChangeEnum.h"
#include "VROChangeItemEnum.h"
#include "VROChangeItemSyncEnum.h"

namespace KOLVEX {
namespace TEST {
namespace {

// Three users of one server act on server-held changesets, and each outcome is read from somewhere
// other than the call that caused it. A changes files through a change proxy, B's view lists what
// the server now holds, and the event log is read straight from the server's database file. C,
// connected here once the base fixture is up, carries the right that A and B lack. The first test
// follows one checkout to its revert; the second puts owner, stranger and right holder through the
// same calls.
class HeldCurrentChangesetsTest : public ChangeTest
{
protected:
  // A and B again without rights, C with the one right.
  std::vector<std::string> ServerArgs() const override
  {
    return {"--add-user", "A", "--user-rights", "none", "--add-user", "B", "--user-rights", "none",
            "--add-user", "C", "--user-rights", "changesets"};
  }
  // One line for each user added above, in the same order; a user added there needs a line here.
  std::string ServerInput() const override { return "pwA\npwB\npwC\n"; }

  void SetUp() override
  {
    ChangeTest::SetUp();
    ASSERT_TRUE(m_tC.Connect(m_pServer->Port(), "C"));
  }

  static VRW::TObjectInvokeRef<VRO::CReposView> ViewOf(CUserSide& side) { return side.m_pView->GetReposViewOnline(); }
  VRW::TObjectInvokeRef<VRO::CReposView> ViewOfA() { return m_pView->GetReposViewOnline(); }

  // The held changesets of demo_dev as B sees them.
  std::vector<VRO::TChange> Held()
  {
    std::vector<VRO::TChange> aChanges;
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = ViewOf(m_tB)->EnumCurrentChanges(DEMO_DEV);
    VRO::TChange change;
    // An enumeration that fails gives an empty list just as no changesets would, so a test that
    // expects one to be gone has to have seen it there first.
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      aChanges.push_back(change);
    return aChanges;
  }
  // The result points into aChanges and dangles once that vector goes, so a caller that reads the
  // record keeps the vector in a variable.
  const VRO::TChange* HeldOf(const std::vector<VRO::TChange>& aChanges, const VCM::CString& strClient)
  {
    for (const VRO::TChange& change : aChanges)
      if (change.pszClientName == strClient)
        return &change;
    return nullptr;
  }
  std::vector<VRO::TChangeItem> HeldItems(uint32_t nChangeID)
  {
    std::vector<VRO::TChangeItem> aItems;
    VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items = ViewOf(m_tB)->GetCurrentChangeItemEnum(nChangeID);
    VRO::TChangeItem item;
    for (bool b = items.IsOk() && items->GetFirst(item); b; b = items->GetNext(item))
      aItems.push_back(item);
    return aItems;
  }

  // The identity A's connection gives after the login.
  static VCM::CString ClientA() { return L"A@" + wxGetFullHostName().Lower(); }

  CServerStore Store() const { return CServerStore(m_tDir.File("server-data/server.sqlite")); }
  // Ordered by id so that back() is the newest row. Each call reads the table anew, so a count to
  // compare with has to be taken before the operation.
  std::vector<std::string> EventRows() const { return Store().Texts("SELECT name FROM event ORDER BY id"); }

  CUserSide m_tC;
};

TEST_F(HeldCurrentChangesetsTest, ACheckoutIsHeldInItsLocalChangesetUntilItIsReverted)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  VCM::CFilePath path(L"a.txt");
  ASSERT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, L"Fix a", false), VRW::frSuccess);
  // Commit answers false when it succeeds, the other way round from a plain success flag.
  ASSERT_FALSE(proxy->Commit(false));

  std::vector<VRO::TChange> aHeld = Held();
  const VRO::TChange* pHeld = HeldOf(aHeld, ClientA());
  ASSERT_NE(pHeld, nullptr) << m_tDir.Read("server.log");
  EXPECT_EQ(pHeld->pszDescription, L"Fix a");
  EXPECT_EQ(pHeld->nClientId, m_tConnection->GetUserID());
  EXPECT_EQ(pHeld->nMappingID, A().GetWorkspaceID());
  EXPECT_NE(HeldOf(aHeld, L"lead@buildhost"), nullptr) << "the demo's held changeset";
  const uint32_t nHeld = pHeld->nID;
  std::vector<VRO::TChangeItem> aItems = HeldItems(nHeld);
  ASSERT_EQ(aItems.size(), 1u);
  EXPECT_EQ(aItems[0].pszPath.GeneratePath(), L"a.txt");
  EXPECT_EQ(aItems[0].tFileID, FileID(A(), L"", L"a.txt"));
  // 6 is the value without the lock; taking the lock adds 1 and nothing else, 6 + 1 = 7 below.
  EXPECT_EQ(aItems[0].dwLockFlags, 6u);

  ASSERT_TRUE(Lock(A(), L"", L"a.txt"));
  aItems = HeldItems(nHeld);
  ASSERT_EQ(aItems.size(), 1u);
  EXPECT_EQ(aItems[0].dwLockFlags, 7u) << "with the lock A holds";

  VRW::TObjectInvokeRef<VRW::CChangeProxy> revert = Proxy(A());
  ASSERT_EQ(revert->RevertFile(path, 0, false), VRW::frSuccess);
  ASSERT_FALSE(revert->Commit(false));
  // The changeset itself has to go, not just its item.
  EXPECT_EQ(HeldOf(Held(), ClientA()), nullptr) << "the last mark cleared";
}

TEST_F(HeldCurrentChangesetsTest, HeldChangesetsGoOnlyByTheirOwnerOrTheRightAndEveryCaseIsLogged)
{
  const uint32_t nA = m_tConnection->GetUserID();
  // Raised before use, so the four changesets made here are 201 to 204, well away from the 9999
  // asked for at the end.
  uint32_t nNext = 200;
  // A shelved changeset of A's, new for each case.
  const auto shelve = [&] {
    const std::string strID = std::to_string(++nNext);
    // The row goes straight into the server's table, past the calls under test. Its client name is
    // fixed, which is why the refusals quote 'A@hostA' and not ClientA(), and its workspace 7 is
    // not zero, so disowning visibly clears it.
    Store().Exec("INSERT INTO shelveset (id, repository_id, stream_id, kind, description, client_name, "
                 "owner_user_id, owner_workspace_id, time) VALUES (" + strID + ", 1, 2, 0, 'mine', 'A@hostA', " +
                 std::to_string(nA) + ", 7, 0)");
    return nNext;
  };
  // False means not listed, or that the list could not be had; pFound is written only on a match.
  const auto listed = [&](uint32_t nID, VRO::TChange* pFound = nullptr) {
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = ViewOfA()->EnumShelveChanges(DEMO_DEV);
    VRO::TChange change;
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      if (change.nID == nID)
      {
        if (pFound != nullptr)
          *pFound = change;
        return true;
      }
    return false;
  };
  VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum> byA = ViewOfA()->GetChangeItemSyncEnum();
  VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum> byB = ViewOf(m_tB)->GetChangeItemSyncEnum();
  VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum> byC = ViewOf(m_tC)->GetChangeItemSyncEnum();
  ASSERT_TRUE(byA.IsOk() && byB.IsOk() && byC.IsOk());

  const struct
  {
    const char* pszName;
    // Borrowed from byA, byB and byC, which stay in scope for the whole test.
    VRO::CChangeItemSyncEnum* pBy;
    const char* pszRow;  // how the row begins, the number after it
    // Serves both checks: DeleteShelveset returns true when it refuses, and a refused changeset is
    // still listed.
    bool bRefused;
  } aDeletes[] = {{"the owner", byA.GetObject(), "Shelved changeset %u deleted by A", false},
                  {"another user", byB.GetObject(), "Refused: B may not delete shelved changeset %u of 'A@hostA'", true},
                  {"the right", byC.GetObject(), "Shelved changeset %u deleted by C", false}};
  for (const auto& tCase : aDeletes)
  {
    SCOPED_TRACE(tCase.pszName);
    const uint32_t nID = shelve();
    const size_t nRows = EventRows().size();
    EXPECT_EQ(tCase.pBy->DeleteShelveset(nID), tCase.bRefused);
    EXPECT_EQ(listed(nID), tCase.bRefused) << "kept only when refused";
    const std::vector<std::string> aRows = EventRows();
    // One new row whether refused or not. The first case, for 201, expects "Shelved changeset 201
    // deleted by A".
    ASSERT_EQ(aRows.size(), nRows + 1);
    EXPECT_EQ(aRows.back(), wxString::Format(tCase.pszRow, nID).utf8_string());
  }

  const uint32_t nOwned = shelve();
  // B tries while A still owns it, so this refusal concerns a stranger and not a changeset without
  // an owner.
  EXPECT_TRUE(byB->RemoveShelvesetOwnership(nOwned));
  EXPECT_EQ(EventRows().back(), "Refused: B may not disown shelved changeset " + std::to_string(nOwned) + " of 'A@hostA'");
  EXPECT_FALSE(byA->RemoveShelvesetOwnership(nOwned));
  EXPECT_EQ(EventRows().back(), "Shelved changeset " + std::to_string(nOwned) + " disowned by A");
  VRO::TChange disowned;
  ASSERT_TRUE(listed(nOwned, &disowned));
  EXPECT_EQ(disowned.nClientId, 0u);
  EXPECT_EQ(disowned.nMappingID, 0u);
  EXPECT_TRUE(byA->DeleteShelveset(nOwned)) << "owned by no one now: the right alone deletes it";

  ASSERT_TRUE(Edit(A(), L"a.txt"));
  const std::vector<VRO::TChange> aHeldByA = Held();
  const VRO::TChange* pHeld = HeldOf(aHeldByA, ClientA());
  ASSERT_NE(pHeld, nullptr);
  const uint32_t nHeld = pHeld->nID;
  // This call answers with a number, 0 for done, where the shelveset calls answer with true for
  // refused. B goes first because C's delete removes the changeset.
  EXPECT_NE(byB->DeleteCurrentChangeset(nHeld), 0);
  EXPECT_EQ(EventRows().back(), "Refused: B may not delete held changeset " + std::to_string(nHeld) + " of '" + ClientA().ToUTF8String() + "'");
  EXPECT_EQ(byC->DeleteCurrentChangeset(nHeld), 0);
  EXPECT_EQ(EventRows().back(), "Held changeset " + std::to_string(nHeld) + " deleted by C");
  EXPECT_EQ(HeldOf(Held(), ClientA()), nullptr);

  const size_t nRows = EventRows().size();
  // C holds the right, so only the unknown number can be the reason for these refusals.
  EXPECT_TRUE(byC->DeleteShelveset(9999));
  EXPECT_TRUE(byC->RemoveShelvesetOwnership(9999));
  EXPECT_EQ(byC->DeleteCurrentChangeset(9999), 1);
  const std::vector<std::string> aRows = EventRows();
  ASSERT_EQ(aRows.size(), nRows + 3) << "an unknown number is refused and logged";
  EXPECT_EQ(aRows.back(), "Refused: C may not delete held changeset 9999: there is none");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
