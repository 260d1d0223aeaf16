// The mapping table's time of a workspace's last submit: kept with the
// row, and unset in the rows of a table made before the column.

#include "MappingRows.h"
#include "OlderTableFile.h"
#include "TempHome.h"
#include "VCMFilePath.h"
#include "VDBMappingRecord.h"
#include "VRMConnectDB.h"

#include <gtest/gtest.h>

using namespace KOLVEX;

namespace {

void PutRow(uint32_t nID, const VCM::CTimestamp& time)
{
  VDB::TMappingRecord row = TEST::MainMappingRow(nID);
  row.SetRecentSubmitTime(time);
  TEST::PutMappingRow(row);
}

VCM::CTimestamp ReadTime(uint32_t nID)
{
  return TEST::ReadMappingRow(nID).GetRecentSubmitTime();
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
