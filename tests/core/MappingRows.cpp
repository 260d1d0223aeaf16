/*
 * Builds mapping rows for tests, stores them and reads them back by ID. Storing and reading go
 * through the database that CConnectDB::GetDB() returns, so a test has to open one first and keep
 * it open.
 */
#include "MappingRows.h"

#include "VDBIterator.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

VDB::TMappingRecord MainMappingRow(uint32_t nID)
{
  VDB::TMappingRecord row;
  row.MappingID = nID;
  row.ConnectionID = 1;
  row.ReposID = 1;
  row.Name = L"Main";
  return row;
}

void PutMappingRow(VDB::TMappingRecord row)
{
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  VRM::CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
  it.Add(&row, true);
}

VDB::TMappingRecord ReadMappingRow(uint32_t nID)
{
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  VRM::CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
  VDB::TMappingRecord row;
  // The ID is the search key; the found row is returned in the same record.
  row.MappingID = nID;
  EXPECT_TRUE(it.GetEqual(&row, false)) << "no mapping row " << nID;
  return row;
}

} // namespace TEST
} // namespace KOLVEX
