// Making and deleting workspaces: the database file in the workspace's
// folder or at home with the owner's modes, the mapping row, the server's
// registry row, and the fault switches of the database writes.

#include "WorkspaceFixture.h"

#include "TDBDatabaseError.h"
#include "TDBThrowExcept.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VROOptionsConfig.h"
#include "VROWorkspaceCalls.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <sqlite3.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {
namespace {

// Runs workspace adds, updates and deletes through the real calls, then checks the outcome from
// outside: files and modes on disk, the mapping rows, and the rows the server lists. A fault is
// armed in steps: on-count mode, then the count, then the switch for adds or for updates. The
// switch goes off again before the test looks at what was left, so that the checks themselves
// cannot fail by it. These settings are shared by the whole process, not held by the fixture
// object, so one test could disturb the next.
class WorkspaceRegistryTest : public WorkspaceTest
{
protected:
  // A failed ASSERT leaves a test at once, perhaps with a switch still on. The destructor runs
  // even then, so the reset belongs here and not at the end of each test.
  ~WorkspaceRegistryTest() override
  {
    TDB::SetThrowExceptOnDBAdd(false);
    TDB::SetThrowExceptOnDBUpdate(false);
    TDB::SetThrowExceptOnCount(false);
    TDB::SetThrowExceptCount(0);
  }
};

TEST_F(WorkspaceRegistryTest, MakesTheDatabaseTheMappingRowAndTheServerRowAndDeletesThem)
{
  Start();
  const std::string strW = NewFolder("W");
  const uint32_t nID = AddMain(strW);
  ASSERT_NE(nID, 0u);

  VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(nID);
  ASSERT_TRUE(workspace.IsOk());
  VRW::CWorkspace& ws = *workspace.GetObject();
  EXPECT_EQ(ws.GetDisplayName(), VCM::CString(L"Main"));
  EXPECT_EQ(ws.GetDisplayStreamPath(), VCM::CString(L"/demo/demo_dev"));
  EXPECT_EQ(ws.GetStreamID(), DEMO_DEV);
  EXPECT_TRUE(ws.IsSimpleWorkspace());
  EXPECT_FALSE(ws.IsWorkspaceStoredInHomeDir());
  // Copied into a string of its own, since the path is needed again after the workspace is
  // deleted.
  const std::string strDB = ws.GetDBPath().ToUTF8String();
  // The ID closes the file name: workspace 7 would have ws-1-1-7.db.
  EXPECT_EQ(strDB, strW + "/.kolvex/ws-1-1-" + std::to_string(nID) + ".db");
  EXPECT_EQ(Mode(strDB), 0600u);
  EXPECT_EQ(Mode(strW + "/.kolvex"), 0700u);
  EXPECT_EQ(ws.GetRootSyncChangesetRef(), 0u) << "not updated yet";
  // Comparing with a list of one also shows that no second row was written.
  EXPECT_EQ(MappingRows(), std::vector<uint32_t>{nID});
  EXPECT_EQ(ServerRows(), std::vector<uint32_t>{nID});

  // A refused add gives ID 0, which reads as false. The server rows are checked next because a
  // refusal must not leave a row for "Again" there.
  EXPECT_FALSE(AddMain(strW, false, L"Again")) << "the folder is Main's";
  EXPECT_EQ(ServerRows(), std::vector<uint32_t>{nID});

  EXPECT_EQ(Workspaces().DeleteWorkspace(nID), 0u);
  EXPECT_TRUE(MappingRows().empty());
  EXPECT_TRUE(ServerRows().empty());
  EXPECT_FALSE(Exists(strDB));
  EXPECT_FALSE(Exists(strW + "/.kolvex")) << "nothing else was in it";
  EXPECT_TRUE(Exists(strW)) << "the workspace's folder stays";
  EXPECT_NE(Workspaces().DeleteWorkspace(nID), 0u) << "gone already";
  EXPECT_NE(Workspaces().DeleteWorkspace(4242), 0u) << "never known";
}

TEST_F(WorkspaceRegistryTest, AWorkspaceStoredAtHomeKeepsItsDatabaseUnderTheHomeFolder)
{
  Start();
  const std::string strW = NewFolder("W");
  const uint32_t nID = AddMain(strW, true);
  ASSERT_NE(nID, 0u);
  VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(nID);
  ASSERT_TRUE(workspace.IsOk());
  EXPECT_TRUE(workspace.GetObject()->IsWorkspaceStoredInHomeDir());
  const std::string strDB = workspace.GetObject()->GetDBPath().ToUTF8String();
  EXPECT_EQ(strDB, m_tHome.GetPath() + "/.kolvex/workspaces/ws-1-1-" + std::to_string(nID) + ".db");
  EXPECT_EQ(Mode(strDB), 0600u);
  EXPECT_EQ(Mode(m_tHome.GetPath() + "/.kolvex/workspaces"), 0700u);
  // Storage at home must leave no trace of the database in the workspace's own folder.
  EXPECT_FALSE(Exists(strW + "/.kolvex"));
  EXPECT_EQ(Workspaces().DeleteWorkspace(nID), 0u);
  EXPECT_FALSE(Exists(strDB));
}

// Nothing but the workspace makes the folder of one kept at home (the
// database goes elsewhere), and the first update writes only below folders
// that exist: the folder is made with the workspace.
TEST_F(WorkspaceRegistryTest, AWorkspaceKeptAtHomeInAFolderNotYetMadeIsFilledByItsFirstUpdate)
{
  Start();
  // Two levels are missing here, "new" and "W" below it, so making the workspace has to make the
  // parent too.
  const std::string strW = m_tDir.File("new/W");
  ASSERT_FALSE(Exists(strW));
  const uint32_t nID = AddMain(strW, true);
  ASSERT_NE(nID, 0u);
  EXPECT_TRUE(Exists(strW));
  VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(nID);
  VCM::CArray<VCM::CString> aConflicts;
  EXPECT_TRUE(UpdateWorkspace(workspace, 1, aConflicts));
  EXPECT_TRUE(Exists(strW + "/a.txt"));
  EXPECT_FALSE(Exists(strW + "/.kolvex"));
}

// The options' folder counts from the next start; a workspace made before
// keeps its database where it was made, also read afresh after the change.
TEST_F(WorkspaceRegistryTest, ANewDatabaseFolderServesTheWorkspacesMadeAfterTheNextStart)
{
  Start();
  const std::string strHome = m_tHome.GetPath();
  // A folder remembered from an earlier test in this process would send Old's database to the
  // wrong place.
  VRW::CWorkspace::ForgetHomeDatabaseFolder();
  const uint32_t nOld = AddMain(NewFolder("Old"), true, L"Old");
  ASSERT_NE(nOld, 0u);
  VRO::COptionsConfig().SetBaseDatabaseDir(VCM::CString(wxString::FromUTF8(strHome + "/dbs")));
  // Stands for the next start: without it the add of New could still use the folder remembered
  // when Old was made.
  VRW::CWorkspace::ForgetHomeDatabaseFolder();
  const uint32_t nNew = AddMain(NewFolder("New"), true, L"New");
  ASSERT_NE(nNew, 0u);
  const std::string strNewDB = strHome + "/dbs/ws-1-1-" + std::to_string(nNew) + ".db";
  EXPECT_EQ(Workspaces().GetWorkspaceByID(nNew).GetObject()->GetDBPath().ToUTF8String(), strNewDB);
  EXPECT_EQ(Mode(strNewDB), 0600u);
  EXPECT_EQ(Mode(strHome + "/dbs"), 0700u);

  // The rows as a client started afresh reads them.
  m_pView = NewDemoView();
  // The new view has to find Old by what was stored for it. Were the path built from the options
  // again, it would point below dbs, where Old has no database.
  VRW::TObjectRef<VRW::CWorkspace> old = Workspaces().GetWorkspaceByID(nOld);
  ASSERT_TRUE(old.IsOk());
  const std::string strOldDB = old.GetObject()->GetDBPath().ToUTF8String();
  EXPECT_EQ(strOldDB, strHome + "/.kolvex/workspaces/ws-1-1-" + std::to_string(nOld) + ".db");
  EXPECT_TRUE(Exists(strOldDB));
  VDB::TWSStreamRecord stream;
  // The path alone would not prove much, as opening a missing database can make an empty one. The
  // stream record under key 1 was written when Old was made, so finding it shows the right file
  // was opened.
  EXPECT_TRUE(old.GetObject()->GetDB()->GetStreamRecord(1, stream)) << "the old database, not a new empty one";
  EXPECT_EQ(Workspaces().DeleteWorkspace(nNew), 0u);
  EXPECT_FALSE(Exists(strNewDB));
  EXPECT_EQ(Workspaces().DeleteWorkspace(nOld), 0u);
  EXPECT_FALSE(Exists(strOldDB));
}

TEST_F(WorkspaceRegistryTest, TheOwnerAloneChangesOrDeletesARegistryRow)
{
  Start();
  const uint32_t nID = AddMain(NewFolder("W"));
  ASSERT_NE(nID, 0u);
  // The third argument is the read-only flag, as the check of IsReadOnly below shows.
  EXPECT_TRUE(Workspaces().UpdateWorkspace(nID, L"Renamed", true, false));
  EXPECT_EQ(Workspaces().GetWorkspaceByID(nID).GetObject()->GetDisplayName(), VCM::CString(L"Renamed"));
  EXPECT_TRUE(Workspaces().GetWorkspaceByID(nID).GetObject()->IsReadOnly());
  EXPECT_FALSE(Workspaces().UpdateWorkspace(nID, L"", false, false)) << "no name";
  EXPECT_FALSE(Workspaces().UpdateWorkspace(4242, L"X", false, false));

  // B sees none of A's rows and may neither change nor delete them.
  m_pView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
  Connect("B");
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VRO::CWorkspaceCalls calls(*view.GetObject());
  std::vector<WIRE::TWorkspaceRecord> aRecords;
  // Listing succeeds with status 0 and no rows: A's workspace is left out of B's list, and asking
  // is no error.
  EXPECT_EQ(calls.List(aRecords), 0u);
  EXPECT_TRUE(aRecords.empty());
  // Status 4 is the refusal to a user who is not the owner; the same status answers the update
  // below.
  EXPECT_EQ(calls.Delete(nID), 4u);
  WIRE::TWorkspaceRecord record;
  // The ID and the stream are those of A's workspace, so the refusal does not come from a record
  // that fits nothing.
  record.id = nID;
  record.streamId = DEMO_DEV;
  record.name = "Taken";
  EXPECT_EQ(calls.Update(record), 4u);
}

// What the three places hold of a workspace's name and flags: the
// server's row (method 63), the mapping row and the workspace's database.
struct TRecorded
{
  // Name and flags in one string, such as "Main 0". It stays empty when the server lists no such
  // workspace, so a lost row differs from the state before.
  std::string strServer;
  std::string strMapping;
  uint32_t nFlags = 0;
  bool operator==(const TRecorded& other) const
  {
    return strServer == other.strServer && strMapping == other.strMapping && nFlags == other.nFlags;
  }
};

// Lets a failed EXPECT_EQ print the three places in words instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TRecorded& recorded)
{
  return out << "server '" << recorded.strServer << "', mapping '" << recorded.strMapping << "', flags "
             << recorded.nFlags;
}

TEST_F(WorkspaceRegistryTest, AnUpdateWhoseLocalWriteFailsLeavesTheServerAndTheRowsAsTheyWere)
{
  Start();
  const uint32_t nID = AddMain(NewFolder("W"));
  ASSERT_NE(nID, 0u);
  VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(nID);
  // Reads all three places afresh at each call, so that the states before and after a failed
  // update can be compared as wholes.
  const auto recorded = [&] {
    TRecorded now;
    std::vector<WIRE::TWorkspaceRecord> aRecords;
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    EXPECT_EQ(VRO::CWorkspaceCalls(*view.GetObject()).List(aRecords), 0u);
    for (const auto& record : aRecords)
      if (record.id == nID)
        now.strServer = record.name + " " + std::to_string(record.flags);
    // Declared before the iterator and so destroyed after it: the mapping database stays attached
    // for as long as the iterator reads from it.
    VRM::CConnectDBAutoAttach attach(VRM::CConnectDB::GetDB());
    VDB::CIterator<VDB::TMappingRecord> it(VRM::CConnectDB::GetDB()->GetMappingTable(), 0, nullptr);
    VDB::TMappingRecord row;
    row.MappingID = nID;
    // The lookup goes by the MappingID set above, and on a match the rest of the row is filled in.
    if (it.GetEqual(&row, false))
      now.strMapping = row.Name.ToUTF8String();
    VDB::TWSStreamRecord stream;
    workspace.GetObject()->GetDB()->GetStreamRecord(1, stream);
    now.nFlags = stream.Flags;
    return now;
  };
  const TRecorded before = recorded();
  const struct
  {
    // An update writes in two places, and each goes through a different switch: the mapping row
    // counts as an add, the stream record as an update. The two cases thus break the update at
    // each local write in turn.
    const char* pszWrite;
    void (*pfnSwitch)(bool);
  } aCases[] = {{"the mapping row", &TDB::SetThrowExceptOnDBAdd}, {"the stream record", &TDB::SetThrowExceptOnDBUpdate}};
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszWrite);
    TDB::SetThrowExceptOnCount(true);
    // A count of 1 makes the first matching write throw. It is spent by that, so each round sets
    // it again.
    TDB::SetThrowExceptCount(1);
    tCase.pfnSwitch(true);
    EXPECT_THROW(Workspaces().UpdateWorkspace(nID, L"Renamed", true, false), TDB::EDatabaseError);
    tCase.pfnSwitch(false);
    TDB::SetThrowExceptOnCount(false);
    EXPECT_EQ(recorded(), before);
    // The update asked for read-only, so the object in memory must not have taken over the flag
    // either.
    EXPECT_FALSE(workspace.GetObject()->IsReadOnly());
    sqlite3_stmt* pCheck = nullptr;
    // Asked through the workspace's own open handle. SQLite answers with a single row "ok" when it
    // finds no damage, here after a write that was broken off.
    sqlite3_prepare_v2(workspace.GetObject()->GetDB()->GetHandle(), "PRAGMA integrity_check", -1, &pCheck, nullptr);
    ASSERT_EQ(sqlite3_step(pCheck), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(pCheck, 0)), "ok");
    sqlite3_finalize(pCheck);
  }
  EXPECT_TRUE(Workspaces().UpdateWorkspace(nID, L"Renamed", true, false)) << "the next call succeeds";
  const TRecorded after = recorded();
  EXPECT_EQ(after.strMapping, "Renamed");
  // A search with rfind from position 0 can match only at the start, so this tests the prefix. The
  // flags number follows the name and is left open here.
  EXPECT_EQ(after.strServer.rfind("Renamed ", 0), 0u) << after;
  EXPECT_NE(after.nFlags, before.nFlags);
  EXPECT_TRUE(workspace.GetObject()->IsReadOnly());
}

// Offline a rename changes the local rows at once; the server hears of it
// at the workspace's next refresh online, and only once.
TEST_F(WorkspaceRegistryTest, ARenameOfflineIsSentWhenTheServerIsReachedAgain)
{
  Start();
  const uint32_t nID = AddMain(NewFolder("W"));
  ASSERT_NE(nID, 0u);
  // Gives name and flags as the server has them, or "-" when the workspace is not listed, and
  // needs the view to be online.
  const auto serverName = [&] {
    std::vector<WIRE::TWorkspaceRecord> aRecords;
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    EXPECT_EQ(VRO::CWorkspaceCalls(*view.GetObject()).List(aRecords), 0u);
    for (const auto& record : aRecords)
      if (record.id == nID)
        return record.friendlyName + " " + std::to_string(record.flags);
    return std::string("-");
  };
  const std::string strBefore = serverName();
  m_pView->GoOffline();
  EXPECT_TRUE(Workspaces().UpdateWorkspace(nID, L"Away", true, false));
  VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(nID);
  EXPECT_EQ(workspace.GetObject()->GetDisplayName(), VCM::CString(L"Away"));
  EXPECT_TRUE(workspace.GetObject()->IsReadOnly());
  EXPECT_FALSE(workspace.GetObject()->RefreshServerStatus(false)) << "still offline";
  m_pView->GoOnline();
  // Going online sends nothing by itself; the refresh below does.
  EXPECT_EQ(serverName(), strBefore) << "nothing sent while offline";
  EXPECT_TRUE(workspace.GetObject()->RefreshServerStatus(false));
  // The exact number also shows that the unsent mark stays local: had it been sent along, the
  // flags would be more than FLAG_READ_ONLY.
  EXPECT_EQ(serverName(), "Away " + std::to_string(VRW::CWorkspace::FLAG_READ_ONLY));
  VDB::TWSStreamRecord stream;
  workspace.GetObject()->GetDB()->GetStreamRecord(1, stream);
  EXPECT_EQ(stream.Flags & VRW::CWorkspace::FLAG_UNSENT, 0u) << "sent: no longer marked";
  // Clearing the unsent mark must leave the other flag bits alone.
  EXPECT_TRUE(workspace.GetObject()->IsReadOnly());

  // A later rename online sends itself; a refresh then sends nothing more.
  EXPECT_TRUE(Workspaces().UpdateWorkspace(nID, L"Back", false, false));
  EXPECT_EQ(serverName(), "Back 0");
  EXPECT_TRUE(workspace.GetObject()->RefreshServerStatus(false));
  // Had the refresh sent the offline rename a second time, the server would be back at "Away".
  EXPECT_EQ(serverName(), "Back 0");
}

TEST_F(WorkspaceRegistryTest, TheNthDatabaseWriteFailsToItsCallerAndLeavesNothingBehind)
{
  Start();
  const std::string strW = NewFolder("W");
  // The first add is the stream record of the new database, the second the
  // mapping row: each fails in turn, and the next try succeeds.
  for (int nCount : {1, 2})
  {
    SCOPED_TRACE(nCount);
    TDB::SetThrowExceptOnCount(true);
    TDB::SetThrowExceptCount(nCount);
    TDB::SetThrowExceptOnDBAdd(true);
    EXPECT_THROW(AddMain(strW), TDB::EDatabaseError);
    TDB::SetThrowExceptOnDBAdd(false);
    EXPECT_TRUE(MappingRows().empty());
    EXPECT_TRUE(ServerRows().empty());
    EXPECT_FALSE(Exists(strW + "/.kolvex"));
  }
  // On-count mode is still on from the loop, but no new count is set.
  TDB::SetThrowExceptOnDBAdd(true);
  const uint32_t nID = AddMain(strW);
  TDB::SetThrowExceptOnDBAdd(false);
  EXPECT_NE(nID, 0u) << "the count was spent: the next add is normal";
  EXPECT_EQ(MappingRows(), std::vector<uint32_t>{nID});
}

// The tables of a database file, by name, read past the engine.
std::vector<std::string> TablesOf(const std::string& strFile)
{
  std::vector<std::string> aNames;
  sqlite3* pHandle = nullptr;
  // Without the create flag a missing file fails to open instead of being made. The list is then
  // empty, just as for a file without tables, so callers must rule that case out themselves.
  if (sqlite3_open_v2(strFile.c_str(), &pHandle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
  {
    sqlite3_stmt* pStatement = nullptr;
    // The order by name matters: std::includes below needs both lists sorted.
    sqlite3_prepare_v2(pHandle, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &pStatement,
                       nullptr);
    // The statement stays null when the prepare fails, for instance on a file that is no database.
    while (pStatement != nullptr && sqlite3_step(pStatement) == SQLITE_ROW)
      aNames.push_back(reinterpret_cast<const char*>(sqlite3_column_text(pStatement, 0)));
    sqlite3_finalize(pStatement);
  }
  // Outside the branch because SQLite may hand out a handle even when the open fails, and that one
  // must be closed too.
  sqlite3_close(pHandle);
  return aNames;
}

// Many adds, one after the other: each workspace lists, and its database
// holds its stream record and every table that opening a file makes.
TEST_F(WorkspaceRegistryTest, AfterManyAddsEachWorkspaceReadsBackWithItsStreamRecord)
{
  Start();
  const int WORKSPACES = 24;
  std::vector<uint32_t> aIDs;
  for (int i = 0; i < WORKSPACES; ++i)
  {
    const uint32_t nID = AddMain(NewFolder("W" + std::to_string(i)), false,
                                 wxString::Format(L"Main %d", i).wc_str());
    ASSERT_NE(nID, 0u) << i;
    aIDs.push_back(nID);
  }
  // Compares the order as well: both lists give the workspaces in the order they were added.
  EXPECT_EQ(MappingRows(), aIDs);
  EXPECT_EQ(ServerRows(), aIDs);
  // Opens a new file with no workspace behind it to learn which tables opening makes, so the test
  // needs no list of names to keep up to date.
  const std::vector<std::string> aOpened = [this] {
    VRW::CWSDatabase db;
    db.OpenFile(m_tDir.File("opened.db"));
    db.Close();
    return TablesOf(m_tDir.File("opened.db"));
  }();
  // An empty list is included in any other, so the comparison below would pass without testing a
  // thing.
  ASSERT_FALSE(aOpened.empty());
  for (int i = 0; i < WORKSPACES; ++i)
  {
    SCOPED_TRACE(i);
    VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(aIDs[i]);
    ASSERT_TRUE(workspace.IsOk());
    EXPECT_EQ(workspace.GetObject()->GetDisplayName(), wxString::Format(L"Main %d", i));
    const std::string strDB = workspace.GetObject()->GetDBPath().ToUTF8String();
    const std::vector<std::string> aTables = TablesOf(strDB);
    // Checks for a subset, not equality: a workspace's database may hold further tables.
    EXPECT_TRUE(std::includes(aTables.begin(), aTables.end(), aOpened.begin(), aOpened.end()));
    VDB::TWSStreamRecord stream;
    ASSERT_TRUE(workspace.GetObject()->GetDB()->GetStreamRecord(1, stream));
    EXPECT_EQ(stream.StreamID, DEMO_DEV);
    EXPECT_EQ(stream.StreamPath, VCM::CString(L"/demo/demo_dev"));
  }
}

// A new database whose stream record cannot be written is left without
// any table: its tables and the record are one write.
TEST_F(WorkspaceRegistryTest, ANewDatabaseWhoseStreamRecordFailsHoldsNoTable)
{
  // Works on the database class directly, without Start, as neither a server nor a workspace is
  // needed.
  const std::string strFile = m_tDir.File("new.db");
  VDB::TWSStreamRecord stream;
  stream.StreamKey = 1;
  stream.StreamID = DEMO_DEV;
  stream.StreamPath = L"/demo/demo_dev";
  TDB::SetThrowExceptOnCount(true);
  TDB::SetThrowExceptCount(1);
  TDB::SetThrowExceptOnDBAdd(true);
  {
    // The inner scope destroys the database object before the file is read from outside.
    VRW::CWSDatabase db;
    EXPECT_THROW(db.MakeFile(strFile, stream), TDB::EDatabaseError);
  }
  TDB::SetThrowExceptOnDBAdd(false);
  // TablesOf also gives an empty list for a missing file, so the file must be shown to exist
  // first.
  ASSERT_TRUE(Exists(strFile));
  EXPECT_EQ(TablesOf(strFile), std::vector<std::string>());

  {
    VRW::CWSDatabase db;
    // The file left by the failed try is still there, so MakeFile has to cope with one that exists
    // but has no tables.
    db.MakeFile(strFile, stream);
  }
  // A fresh object reads the record back from the file, not from anything the writing object kept
  // in memory.
  VRW::CWSDatabase db;
  db.OpenFile(strFile);
  VDB::TWSStreamRecord read;
  ASSERT_TRUE(db.GetStreamRecord(1, read)) << "made on the next try";
  EXPECT_EQ(read.StreamID, DEMO_DEV);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
