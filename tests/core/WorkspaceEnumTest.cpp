// The workspaces a repository view hands out, over the mapping rows of the
// local connection database: the walk of one registration's repository in
// ascending ID, one object per workspace while the view lives, the lookup
// by ID, the simple and multipath forms, and the rows going with their
// registration.

#include "TempHome.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMServerInfo.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace KOLVEX {
namespace {

using VRM::CConnectDB;
using TWorkspaceRef = VRW::TObjectRef<VRW::CWorkspace>;

// Seeds a local connection database with five mapping rows and checks which workspaces a
// repository view makes of them. SetUp writes the rows through AddMapping, View builds a view from
// a connection ID and a repository ID, and Walk collects the IDs its enumerator gives. Rows 1, 3
// and 5 belong to connection 1 and repository 1, while rows 2 and 4 each differ from them in one
// of the two IDs, so a filter that ignored either would show.
struct TSeed
{
  uint32_t nID;
  uint32_t nConnectionID;
  uint32_t nReposID;
  const wchar_t* pszFriendly;
  std::vector<std::pair<const wchar_t*, const wchar_t*>> aMaps;
};

// The fatal assertion needs a void function and leaves only this one, so SetUp still goes on to
// the next row; gtest then skips the test body because a fatal failure is on record.
void AddMapping(CConnectDB& db, const TSeed& seed)
{
  // Declared before the iterator, so it is destroyed after it and covers the iterator's whole
  // life.
  VRM::CConnectDBAutoAttach attach(&db);
  VDB::CIterator<VDB::TMappingRecord> it(db.GetMappingTable(), 0, nullptr);
  VDB::TMappingRecord row;
  row.MappingID = seed.nID;
  row.ConnectionID = seed.nConnectionID;
  row.ReposID = seed.nReposID;
  // Kept apart from the mapping ID so that a mix-up of the two columns shows: mapping 1 gets
  // stream 101, which the first test reads back.
  row.StreamID = 100 + seed.nID;
  row.Name = L"ws";
  row.FriendlyName = seed.pszFriendly;
  VCM::CArray<VCM::CFilePath> aStream;
  VCM::CArray<VCM::CFilePath> aLocal;
  for (const auto& map : seed.aMaps)
  {
    aStream.Add(VCM::CFilePath(map.first));
    aLocal.Add(VCM::CFilePath(map.second));
  }
  // The two arrays run in step, entry n of one belonging to entry n of the other. For seed 5,
  // index 1 pairs /doc with /home/u/doc.
  row.SetMultiPathEntries(aStream, aLocal);
  ASSERT_TRUE(it.Add(&row, false));
}

// The null first argument leaves the view without a server proxy, which is why a workspace's
// GetConnection is expected to be null below.
std::unique_ptr<VRO::CReposViewProxy> View(uint32_t nConnectionID, uint32_t nReposID)
{
  VDB::TUserReposRecord record;
  record.ConnectionID = nConnectionID;
  record.ReposID = nReposID;
  record.ReposName = L"demo";
  return std::make_unique<VRO::CReposViewProxy>(nullptr, record);
}

std::vector<uint32_t> Walk(VRO::CWorkspaceEnum& workspaces)
{
  std::vector<uint32_t> aIDs;
  TWorkspaceRef workspace;
  // One reference is reused for each step, so only the IDs outlive the loop. A repository without
  // rows fails at GetFirst and gives an empty vector.
  for (bool b = workspaces.GetFirst(workspace); b; b = workspaces.GetNext(workspace))
    aIDs.push_back(workspace.GetObject()->GetWorkspaceID());
  return aIDs;
}

class WorkspaceEnumTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The database built by the fixture must be the one GetDB returns, since the CServerInfo calls
    // in the last test are handed no database.
    ASSERT_EQ(CConnectDB::GetDB(), &m_db) << m_db.GetOpenError().ToUTF8String();
    // Row 3 goes in before row 1, so the ascending walk 1, 3, 5 cannot come from the order of
    // insertion.
    AddMapping(m_db, {3, 1, 1, L"Third", {{L"", L"/home/u/third"}}});
    AddMapping(m_db, {1, 1, 1, L"First", {{L"/", L"/home/u/first"}}});
    AddMapping(m_db, {2, 1, 2, L"Other repository", {{L"", L"/home/u/other"}}});
    AddMapping(m_db, {4, 2, 1, L"Other server", {{L"", L"/home/u/server"}}});
    AddMapping(m_db, {5, 1, 1, L"Multi", {{L"/src", L"/home/u/src"}, {L"/doc", L"/home/u/doc"}}});
  }

  // Members are built in order of declaration and destroyed in reverse, so the temporary home is
  // there before the database opens and goes after it.
  TEST::CTempHome m_home;
  CConnectDB m_db{VCM::CFilePath()};
};

TEST_F(WorkspaceEnumTest, WalksOneRepositoryInAscendingIDWithTheSameObjects)
{
  auto pView = View(1, 1);
  VRO::CWorkspaceEnum* pWorkspaces = pView->GetWorkspaceEnum();
  ASSERT_NE(pWorkspaces, nullptr);
  EXPECT_EQ(pView->GetWorkspaceEnum(), pWorkspaces) << "one per view";
  EXPECT_EQ(Walk(*pWorkspaces), (std::vector<uint32_t>{1, 3, 5}));

  TWorkspaceRef first;
  ASSERT_TRUE(pWorkspaces->GetFirst(first));
  EXPECT_EQ(first.GetObject()->GetFriendlyName(), VCM::CString(L"First"));
  EXPECT_EQ(first.GetObject()->GetStreamID(), 101u);
  EXPECT_EQ(first.GetObject()->GetName(), VCM::CString(L"ws"));
  EXPECT_EQ(first.GetObject()->GetRoot().GeneratePath(), VCM::CString(L"/home/u/first"));
  EXPECT_EQ(first.GetObject()->GetReposViewProxy(), pView.get());
  EXPECT_EQ(first.GetObject()->GetConnection(), nullptr) << "the view has no server proxy here";
  TWorkspaceRef again;
  ASSERT_TRUE(pWorkspaces->GetFirst(again));
  // The first reference is still held, so equal addresses mean the same object and not a new one
  // at a freed address.
  EXPECT_EQ(again.GetObject(), first.GetObject()) << "a second walk hands out the same object";
  EXPECT_EQ(pWorkspaces->GetWorkspaceByID(1).GetObject(), first.GetObject());
  // Row 2 shares the connection, row 4 shares the repository number, and 9 is in no row. The three
  // look alike to the caller: a reference that is not OK.
  EXPECT_FALSE(pWorkspaces->GetWorkspaceByID(2).IsOk()) << "another repository's";
  EXPECT_FALSE(pWorkspaces->GetWorkspaceByID(4).IsOk()) << "another registration's";
  EXPECT_FALSE(pWorkspaces->GetWorkspaceByID(9).IsOk());

  auto pOther = View(1, 1);
  TWorkspaceRef fromOther = pOther->GetWorkspaceEnum()->GetWorkspaceByID(1);
  ASSERT_TRUE(fromOther.IsOk());
  EXPECT_NE(fromOther.GetObject(), first.GetObject()) << "another view object, other workspace objects";
}

TEST_F(WorkspaceEnumTest, SimpleAndMultipathWorkspaces)
{
  auto pView = View(1, 1);
  VRO::CWorkspaceEnum* pWorkspaces = pView->GetWorkspaceEnum();
  struct
  {
    uint32_t nID;
    bool bSimple;
    int nMaps;
  } const aCases[] = {{1, true, 1}, {3, true, 1}, {5, false, 2}};
  for (const auto& tCase : aCases)
  {
    TWorkspaceRef workspace = pWorkspaces->GetWorkspaceByID(tCase.nID);
    ASSERT_TRUE(workspace.IsOk()) << tCase.nID;
    EXPECT_EQ(workspace.GetObject()->IsSimpleWorkspace(), tCase.bSimple) << tCase.nID;
    EXPECT_EQ(workspace.GetObject()->GetPathMapCount(), tCase.nMaps) << tCase.nID;
  }
  TWorkspaceRef multi = pWorkspaces->GetWorkspaceByID(5);
  EXPECT_EQ(multi.GetObject()->GetPathMapLocal(1).GeneratePath(), VCM::CString(L"/home/u/doc"));
  EXPECT_EQ(multi.GetObject()->GetPathMapStream(1).GeneratePath(), VCM::CString(L"/doc"));
  // The root of a multipath workspace is the local side of its first map, entry 0, here
  // /home/u/src.
  EXPECT_EQ(multi.GetObject()->GetRoot().GeneratePath(), VCM::CString(L"/home/u/src"));

  TWorkspaceRef found;
  VCM::CFilePath root;
  // The test creates no such file; the path is matched by lying under workspace 3's local folder.
  // The second path lies under workspace 2's folder, which this view does not cover.
  EXPECT_TRUE(pWorkspaces->FindWorkspaceForPath(VCM::CFilePath(L"/home/u/third/a.txt"), found, root, nullptr));
  EXPECT_EQ(found.GetObject()->GetWorkspaceID(), 3u);
  EXPECT_FALSE(pWorkspaces->FindWorkspaceForPath(VCM::CFilePath(L"/home/u/other/a.txt"), found, root, nullptr));
}

TEST_F(WorkspaceEnumTest, HeldWorkspacesForgetAViewThatGoesOrARowThatGoes)
{
  auto pView = View(1, 1);
  TWorkspaceRef held = pView->GetWorkspaceEnum()->GetWorkspaceByID(3);
  TWorkspaceRef dropped = pView->GetWorkspaceEnum()->GetWorkspaceByID(1);
  {
    // The block ends the iterator and the attachment before the walk below reads the table.
    VRM::CConnectDBAutoAttach attach(&m_db);
    VDB::CIterator<VDB::TMappingRecord> it(m_db.GetMappingTable(), 0, nullptr);
    VDB::TMappingRecord row;
    // The row to delete is named by its mapping ID alone; the other fields keep their defaults.
    row.MappingID = 1;
    ASSERT_TRUE(it.Delete(&row));
  }
  // This walk runs before the dropped object is checked, so the test leaves open whether the
  // deletion or the next walk cuts its tie to the view.
  EXPECT_EQ(Walk(*pView->GetWorkspaceEnum()), (std::vector<uint32_t>{3, 5}));
  EXPECT_EQ(dropped.GetObject()->GetReposViewProxy(), nullptr) << "its row went";
  EXPECT_EQ(held.GetObject()->GetReposViewProxy(), pView.get());
  pView.reset();
  // The held reference outlives the view, so a back pointer that was not cleared would dangle
  // here.
  EXPECT_EQ(held.GetObject()->GetReposViewProxy(), nullptr) << "the view went";
  EXPECT_EQ(held.GetObject()->GetWorkspaceID(), 3u) << "the object lives on with its holder";
}

TEST_F(WorkspaceEnumTest, DeletingARegistrationDropsItsWorkspaces)
{
  VRM::CServerInfo first;
  first.SetServer(L"alpha.example");
  first.SetUser(L"alice");
  ASSERT_TRUE(first.Add());
  // The seeded rows 1, 2, 3 and 5 already carry connection ID 1. The new registration has to
  // receive that ID for its deletion to take them along, in both repositories.
  ASSERT_EQ(first.GetConnectionID(), 1u);
  VRM::CServerInfo second;
  second.SetServer(L"beta.example");
  second.SetUser(L"bob");
  ASSERT_TRUE(second.Add());
  ASSERT_TRUE(first.Delete());
  // The temporary view lives until the end of the full expression, so Walk still runs on a living
  // enumerator.
  EXPECT_TRUE(Walk(*View(1, 1)->GetWorkspaceEnum()).empty());
  EXPECT_TRUE(Walk(*View(1, 2)->GetWorkspaceEnum()).empty());
  EXPECT_EQ(Walk(*View(2, 1)->GetWorkspaceEnum()), std::vector<uint32_t>{4}) << "another registration's stay";
}

} // namespace
} // namespace KOLVEX
