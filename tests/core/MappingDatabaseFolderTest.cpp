// Where a home-kept workspace's database lies: the folder kept with its
// mapping row, and the built-in folder for a row of a table older than
// that column, so that workspaces made before a change of the options'
// folder still find their databases.

#include "MappingRows.h"
#include "OlderTableFile.h"
#include "TempHome.h"
#include "VCMFilePath.h"
#include "VDBMappingRecord.h"
#include "VRMConnectDB.h"
#include "VROOptionsConfig.h"
#include "VRWWorkspace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace KOLVEX;

namespace {

// PlaceDatabase() has to run before the row is stored, since it fills in the folder that the row
// then keeps.
VDB::TMappingRecord HomeRow(uint32_t nID)
{
  VDB::TMappingRecord row = TEST::MainMappingRow(nID);
  VRW::CWorkspace::PlaceDatabase(row, true);
  return row;
}

// The path is worked out from the stored row, not from the one in memory. The row's ID ends the
// file name: row 3 gives ws-1-1-3.db.
std::string ReadFile(uint32_t nID)
{
  return VRW::CWorkspace::GetDBFile(TEST::ReadMappingRow(nID));
}

} // namespace

TEST(MappingDatabaseFolder, TheFolderIsReadOncePerProcessAndKeptWithEachRow)
{
  TEST::CTempHome home;
  const std::string strHome = std::getenv("HOME");
  const std::string strBuiltIn = strHome + "/.kolvex/workspaces";
  // The folder is remembered for the whole process, so one read by an earlier test, under another
  // home, has to be dropped first.
  VRW::CWorkspace::ForgetHomeDatabaseFolder();
  VRM::CConnectDB db{VCM::CFilePath()};
  TEST::PutMappingRow(HomeRow(1));
  VRO::COptionsConfig().SetBaseDatabaseDir(VCM::CString(wxString::FromUTF8(strHome + "/dbs")));
  TEST::PutMappingRow(HomeRow(2));
  EXPECT_EQ(ReadFile(1), strBuiltIn + "/ws-1-1-1.db");
  EXPECT_EQ(ReadFile(2), strBuiltIn + "/ws-1-1-2.db") << "the folder read first serves until the next start";

  // Forgetting the folder stands in for a new start: only now does the option set above take
  // effect, and only for rows placed from here on.
  VRW::CWorkspace::ForgetHomeDatabaseFolder();
  TEST::PutMappingRow(HomeRow(3));
  VDB::TMappingRecord kept;
  VRW::CWorkspace::PlaceDatabase(kept, false);
  EXPECT_TRUE(kept.DBFolder.empty()) << "a database kept with the workspace names no home folder";
  EXPECT_EQ(ReadFile(3), strHome + "/dbs/ws-1-1-3.db");
  EXPECT_EQ(ReadFile(1), strBuiltIn + "/ws-1-1-1.db") << "made before the change";
}

TEST(MappingDatabaseFolder, ARowOfAnOlderTableReadsTheBuiltInFolder)
{
  TEST::CTempHome home;
  const std::string strHome = std::getenv("HOME");
  VRO::COptionsConfig().SetBaseDatabaseDir(VCM::CString(wxString::FromUTF8(strHome + "/dbs")));
  VRW::CWorkspace::ForgetHomeDatabaseFolder();
  const VCM::CString strPath = VRM::CConnectDB::GetDefaultPath();
  {
    // The scope closes the database before DropStoredField() changes its file. Opening it again
    // below brings the column back, but row 1 has lost its folder by then.
    VRM::CConnectDB db{VCM::CFilePath()};
    TEST::PutMappingRow(HomeRow(1));
    EXPECT_EQ(ReadFile(1), strHome + "/dbs/ws-1-1-1.db");
  }
  TEST::DropStoredField(strPath, "mapping", "DBFolder");
  VRM::CConnectDB db{VCM::CFilePath()};
  EXPECT_EQ(ReadFile(1), strHome + "/.kolvex/workspaces/ws-1-1-1.db")
    << "the folder every home-kept database lay in before";
  // The option still names the "dbs" folder, so a new row gets it while row 1 stays with the
  // built-in one.
  TEST::PutMappingRow(HomeRow(2));
  EXPECT_EQ(ReadFile(2), strHome + "/dbs/ws-1-1-2.db") << "the column added when the table was opened";
}
