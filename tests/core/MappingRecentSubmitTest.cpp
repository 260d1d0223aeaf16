// The mapping table's time of a workspace's last submit: kept with the
// row, and unset in the rows of a table made before the column.

#include "OlderTableFile.h"
#include "TempHome.h"
#include "VCMFilePath.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"

#include <gtest/gtest.h>

using namespace KOLVEX;

namespace {

void PutRow(uint32_t nID, const VCM::CTimestamp& time)
{
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  VRM::CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
  VDB::TMappingRecord row;
  row.MappingID = nID;
  row.ConnectionID = 1;
  row.ReposID = 1;
  row.Name = L"Main";
  row.SetRecentSubmitTime(time);
  it.Add(&row, true);
}

VCM::CTimestamp ReadTime(uint32_t nID)
{
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  VRM::CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
  VDB::TMappingRecord row;
  row.MappingID = nID;
  EXPECT_TRUE(it.GetEqual(&row, false));
  return row.GetRecentSubmitTime();
}

} // namespace

TEST(MappingRecentSubmit, TheTimeIsKeptAndARowOfAnOlderTableReadsItUnset)
{
  TEST::CTempHome home;
  const VCM::CString strPath = VRM::CConnectDB::GetDefaultPath();
  {
    VRM::CConnectDB db{VCM::CFilePath()};
    PutRow(1, VCM::CTimestamp());
    PutRow(2, VCM::CTimestamp(1700000000));
    EXPECT_FALSE(ReadTime(1).IsSet());
    EXPECT_EQ(ReadTime(2), VCM::CTimestamp(1700000000));
  }
  // The table as it was before the column: without it, the one added after
  // it, and their catalogue rows.
  TEST::DropStoredField(strPath, "mapping", "DBFolder");
  TEST::DropStoredField(strPath, "mapping", "RecentSubmitTime");
  VRM::CConnectDB db{VCM::CFilePath()};
  EXPECT_FALSE(ReadTime(2).IsSet()) << "the row of the older table";
  PutRow(2, VCM::CTimestamp(1700000100));
  EXPECT_EQ(ReadTime(2), VCM::CTimestamp(1700000100)) << "the column added when the table was opened";
}
