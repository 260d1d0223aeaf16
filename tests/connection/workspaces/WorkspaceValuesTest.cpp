// What a workspace answers of itself: the values it was made with, the
// stream it was made of, its changesets by ID text, the time of its last
// submit, and where the stream's changesets came from.

#include "ChangeFixture.h"

#include "VROOptionsConfig.h"

namespace KOLVEX {
namespace TEST {
namespace {

// Checks a workspace's answers along two routes: through the running A() and through a new view
// that Restarted() builds, where a value held only in the memory of the running objects would be
// missing. StreamChanges() supplies a third, separate list of changesets, against which the
// workspace's own records and times are compared. The view of the latest restart stays in
// m_tRestarted while a test uses the workspace read through it.
class WorkspaceValuesTest : public ChangeTest
{
protected:
  // The workspace as a client started afresh reads it: a new repository
  // view, a new registry and a new workspace object.
  VRW::TObjectRef<VRW::CWorkspace> Restarted(uint32_t nID)
  {
    // A second call replaces the view held for the first, so a test finishes with one restarted
    // workspace before it asks for the next.
    m_tRestarted = NewDemoView();
    return m_tRestarted->GetWorkspaceEnum()->GetWorkspaceByID(nID);
  }


  // The stream's changesets as its change enumeration lists them.
  std::map<uint32_t, VRO::TChange> StreamChanges()
  {
    // Stays empty when the view or the enumeration cannot be had, so a caller checks count()
    // before it indexes.
    std::map<uint32_t, VRO::TChange> mapChanges;
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
      view.IsOk() ? view->GetStreamChangeEnum(DEMO_DEV) : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
    VRO::TChange change;
    unsigned int nAt = 0;
    // The && keeps GetFirst() off a reference that is not OK. After that b carries the result of
    // each step, and the first false ends the loop.
    for (bool b = changes.IsOk() && changes->GetFirst(change, nAt); b; b = changes->GetNext(change, nAt))
      mapChanges[change.nID] = change;
    return mapChanges;
  }

  // Runs after gtest's TearDown() but before the base fixture is destroyed, so the view is
  // released while the members of ChangeTest still exist.
  ~WorkspaceValuesTest() override { m_tRestarted = VRW::TObjectInvokeRef<VRO::CReposViewProxy>(); }

  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_tRestarted;
};

TEST_F(WorkspaceValuesTest, TheValuesGivenToTheRegistryComeBackAfterARestart)
{
  const uint32_t nID = AddMaps({""}, {NewFolder("W")}, true, true, 0);
  ASSERT_NE(nID, 0u);
  // Each value differs from the first workspace's, so a fixed default or a value shared between
  // the two would fail one of the checks.
  const uint32_t nOther = AddMaps({""}, {NewFolder("V")}, false, false, 2);
  ASSERT_NE(nOther, 0u);
  VRW::TObjectRef<VRW::CWorkspace> workspace = Restarted(nID);
  ASSERT_TRUE(workspace.IsOk());
  EXPECT_EQ(workspace.GetObject()->GetLineEnding(), 0);
  EXPECT_TRUE(workspace.GetObject()->IsMonitor());
  EXPECT_TRUE(workspace.GetObject()->IsDownloadHistoric());
  VRW::TObjectRef<VRW::CWorkspace> other = Restarted(nOther);
  ASSERT_TRUE(other.IsOk());
  EXPECT_EQ(other.GetObject()->GetLineEnding(), 2);
  EXPECT_FALSE(other.GetObject()->IsMonitor());
  EXPECT_FALSE(other.GetObject()->IsDownloadHistoric());
}

TEST_F(WorkspaceValuesTest, TheRegistryKeepsTheStreamTheLastWorkspaceWasMadeOf)
{
  // Cleared first, so that a stream stored earlier cannot pass for the one AddMaps() has to store.
  VRO::COptionsConfig().SetLastCreatedWorkspaceStream(1, 1, 0);
  ASSERT_NE(AddMaps({""}, {NewFolder("W")}), 0u);
  // Each call makes a new COptionsConfig, so the value has to be kept outside the object that set
  // it.
  EXPECT_EQ(VRO::COptionsConfig().GetLastCreatedWorkspaceStream(1, 1), DEMO_DEV);
  EXPECT_EQ(VRO::COptionsConfig().GetLastCreatedWorkspaceStream(1, 2), 0u) << "another repository";
}

TEST_F(WorkspaceValuesTest, AChangesetIsFoundByItsIDText)
{
  VRW::TObjectInvokeRef<VRO::CChangeEnum> change = A().GetChangeByID(L"3");
  ASSERT_TRUE(change.IsOk());
  VRO::TChange record;
  EXPECT_TRUE(change->GetChange(3, record));
  EXPECT_EQ(record.pszID, VCM::CString(L"3"));
  // An unknown ID and an empty one both give a reference that is not OK, not an exception.
  EXPECT_FALSE(A().GetChangeByID(L"9999").IsOk());
  EXPECT_FALSE(A().GetChangeByID(L"").IsOk());
}

TEST_F(WorkspaceValuesTest, TheLastSubmitOfAWorkspaceIsItsOwnAndSurvivesARestart)
{
  EXPECT_FALSE(A().GetRecentSubmitTime().IsSet()) << "no submit yet";
  const unsigned int nChangeset = SubmitEdit(A(), m_strA, L"a.txt", "from Main\n");
  ASSERT_NE(nChangeset, 0u);
  std::map<uint32_t, VRO::TChange> mapChanges = StreamChanges();
  // Checked before indexing, because operator[] would quietly insert an empty record for a missing
  // changeset.
  ASSERT_EQ(mapChanges.count(nChangeset), 1u);
  const VRO::TChange& submitted = mapChanges[nChangeset];
  EXPECT_TRUE(submitted.oTimestamp.IsSet());
  EXPECT_EQ(submitted.nMappingID, A().GetWorkspaceID());
  EXPECT_EQ(A().GetRecentSubmitTime(), submitted.oTimestamp);
  // Changesets that no workspace submitted carry the origin 0. Numbers the stream does not list
  // are passed over.
  for (uint32_t nSeed = 1; nSeed <= 6; ++nSeed)
  {
    if (mapChanges.count(nSeed) != 0)
    {
      EXPECT_EQ(mapChanges[nSeed].nMappingID, 0u) << "seed changeset " << nSeed;
    }
  }
  VRW::TObjectInvokeRef<VRO::CChangeEnum> taken = A().GetChangeByID(VCM::CString(std::to_wstring(nChangeset)));
  VRO::TChange record;
  ASSERT_TRUE(taken.IsOk() && taken->GetChange(nChangeset, record));
  EXPECT_EQ(record.nMappingID, A().GetWorkspaceID()) << "the workspace's own reader fills the origin too";
  EXPECT_EQ(record.oTimestamp, submitted.oTimestamp);

  VRW::TObjectRef<VRW::CWorkspace> main = Restarted(A().GetWorkspaceID());
  ASSERT_TRUE(main.IsOk());
  EXPECT_EQ(main.GetObject()->GetRecentSubmitTime(), submitted.oTimestamp);

  // A second workspace of A submits; Main's time stays.
  const std::string strSecond = NewFolder("WS");
  VRW::TObjectRef<VRW::CWorkspace> second = Workspaces().GetWorkspaceByID(AddMain(strSecond, false, L"Second"));
  // The new workspace is filled before SubmitEdit() works on dir/b.txt in it.
  ASSERT_TRUE(second.IsOk() && Update(*second.GetObject()));
  // Sets the two submits at least a second apart, since equal timestamps would fail the EXPECT_NE
  // below.
  sleep(1);
  ASSERT_NE(SubmitEdit(*second.GetObject(), strSecond, L"dir/b.txt", "from Second\n"), 0u);
  EXPECT_TRUE(second.GetObject()->GetRecentSubmitTime().IsSet());
  EXPECT_NE(second.GetObject()->GetRecentSubmitTime(), submitted.oTimestamp);
  // Restarts once more, because the earlier restarted view was read before the second submit and
  // could not show a stored time overwritten by it.
  EXPECT_EQ(Restarted(A().GetWorkspaceID()).GetObject()->GetRecentSubmitTime(), submitted.oTimestamp);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
