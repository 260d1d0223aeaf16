// A workspace whose local root, which holds its database, is not there:
// no connection to the database opens, and neither the root nor an empty
// database in it is made; one opened before the root went still reads what
// was recorded. A database kept in a folder of its own does not depend on
// the root.

#include "PathExists.h"
#include "TempDir.h"
#include "VDBWSStreamRecord.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceRootMissing.h"
#include "WorkspaceOnFolder.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace KOLVEX {
namespace {

// What another thread meets opening the workspace's database. A task's
// thread may end without letting go of its connection (bClose false).
std::string OpenOnAnotherThread(VRW::CWorkspace& ws, bool bClose = true, std::thread::id* pID = nullptr)
{
  std::string strMet;
  std::thread tOther([&] {
    if (pID != nullptr)
      *pID = std::this_thread::get_id();
    try
    {
      strMet = ws.GetDB() != nullptr ? "opened" : "none";
    }
    catch (const VRW::EWorkspaceRootMissing& e)
    {
      strMet = e.GetErrorMessage().ToUTF8String();
    }
    catch (const EBaseException& e)
    {
      strMet = "failed: " + e.GetErrorMessage().ToUTF8String();
    }
    if (bClose)
      ws.CloseThreadDB();
  });
  tOther.join();
  return strMet;
}

struct TWorkspace
{
  TEST::CTempDir dir;
  std::string strRoot = dir.GetPath() + "/root";
  std::unique_ptr<VRW::CWorkspace> pWorkspace;

  // The database in the root's .kolvex unless a folder of its own is given.
  explicit TWorkspace(const std::string& strDBFolder = std::string())
    : pWorkspace(TEST::NewWorkspaceOnFolder(strRoot, strDBFolder))
  {
  }
  std::string Missing() const { return "The workspace folder '" + strRoot + "' does not exist"; }
};

TEST(WorkspaceRootGoneTest, ARootNeverMadeOpensNoDatabaseAndIsNotMade)
{
  TWorkspace t;
  EXPECT_TRUE(t.pWorkspace->IsRootHoldingDBGone());
  EXPECT_THROW(t.pWorkspace->GetDB(), VRW::EWorkspaceRootMissing);
  EXPECT_EQ(OpenOnAnotherThread(*t.pWorkspace), t.Missing());
  EXPECT_FALSE(TEST::PathExists(t.strRoot));
  EXPECT_EQ(t.pWorkspace->GetThreadDBCount(), 0u);
}

// A file where the root was is no root either.
TEST(WorkspaceRootGoneTest, ARootRemovedKeepsTheOpenConnectionAndOpensNoOther)
{
  for (bool bFileInItsPlace : {false, true})
  {
    SCOPED_TRACE(bFileInItsPlace ? "a file in its place" : "removed");
    TWorkspace t;
    ASSERT_EQ(::mkdir(t.strRoot.c_str(), 0700), 0);
    EXPECT_FALSE(t.pWorkspace->IsRootHoldingDBGone());
    VRW::CWSDatabase* pDB = t.pWorkspace->GetDB();
    ASSERT_NE(pDB, nullptr);
    TEST::PutRootStream(*pDB);
    EXPECT_EQ(OpenOnAnotherThread(*t.pWorkspace), "opened");

    ASSERT_TRUE(wxFileName::Rmdir(wxString::FromUTF8(t.strRoot), wxPATH_RMDIR_RECURSIVE));
    if (bFileInItsPlace)
      std::ofstream(t.strRoot) << "not a folder\n";
    EXPECT_TRUE(t.pWorkspace->IsRootHoldingDBGone());
    EXPECT_EQ(OpenOnAnotherThread(*t.pWorkspace), t.Missing());
    EXPECT_EQ(TEST::PathExists(t.strRoot), bFileInItsPlace) << "the root was made again";
    ASSERT_EQ(t.pWorkspace->GetDB(), pDB) << "the open connection stays";
    VDB::TWSStreamRecord stream;
    EXPECT_TRUE(pDB->GetStreamRecord(1, stream)) << "and reads what was recorded";
    EXPECT_EQ(stream.RootFolderID, 1u);
  }
}

// The system gives a thread that ended its ID again (the next thread it
// starts here, on this platform): the connection that thread left behind is
// not the new thread's, which meets the gone root as any new one does.
TEST(WorkspaceRootGoneTest, AConnectionLeftByAThreadThatEndedGoesToNoLaterThread)
{
  TWorkspace t;
  ASSERT_EQ(::mkdir(t.strRoot.c_str(), 0700), 0);
  TEST::PutRootStream(*t.pWorkspace->GetDB());
  std::thread::id first;
  std::thread::id second;
  EXPECT_EQ(OpenOnAnotherThread(*t.pWorkspace, false, &first), "opened");
  EXPECT_EQ(t.pWorkspace->GetThreadDBCount(), 2u);

  ASSERT_TRUE(wxFileName::Rmdir(wxString::FromUTF8(t.strRoot), wxPATH_RMDIR_RECURSIVE));
  EXPECT_EQ(OpenOnAnotherThread(*t.pWorkspace, false, &second), t.Missing());
  EXPECT_FALSE(TEST::PathExists(t.strRoot));
  EXPECT_EQ(first, second) << "the case this test is about needs the ID given again";
  EXPECT_EQ(t.pWorkspace->GetThreadDBCount(), 1u) << "the connection left behind is closed";
}

TEST(WorkspaceRootGoneTest, ADatabaseInAFolderOfItsOwnOpensWithoutTheRoot)
{
  TEST::CTempDir dbDir;
  TWorkspace t(dbDir.GetPath() + "/dbs");
  EXPECT_FALSE(t.pWorkspace->IsRootHoldingDBGone());
  EXPECT_NE(t.pWorkspace->GetDB(), nullptr);
  EXPECT_EQ(OpenOnAnotherThread(*t.pWorkspace), "opened");
  EXPECT_FALSE(TEST::PathExists(t.strRoot));
}

} // namespace
} // namespace KOLVEX
