#include "VRWDatabaseStamp.h"

#include "KVXBaseException.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <sqlite3.h>

namespace KOLVEX {
namespace VRW {

namespace {

int64_t DataVersion(sqlite3* pHandle)
{
  sqlite3_stmt* pStatement = nullptr;
  if (sqlite3_prepare_v2(pHandle, "PRAGMA data_version", -1, &pStatement, nullptr) != SQLITE_OK)
    return -1;
  const int64_t nVersion = sqlite3_step(pStatement) == SQLITE_ROW ? sqlite3_column_int64(pStatement, 0) : -1;
  sqlite3_finalize(pStatement);
  return nVersion;
}

} // namespace

CDatabaseStamp CDatabaseStamp::Read(CWorkspace& workspace)
{
  return Read(workspace, false);
}

CDatabaseStamp CDatabaseStamp::ReadEveryWrite(CWorkspace& workspace)
{
  return Read(workspace, true);
}

CDatabaseStamp CDatabaseStamp::Read(CWorkspace& workspace, bool bQuietCounted)
{
  CDatabaseStamp stamp;
  CWSDatabase* pDB = nullptr;
  try
  {
    pDB = workspace.GetDB();
  }
  catch (const EBaseException&)
  {
    return stamp;
  }
  sqlite3* pHandle = pDB != nullptr ? pDB->GetHandle() : nullptr;
  // Autocommit is 0 while a transaction is open; both fields then stay -1, so IsKnown is false and
  // the stamp equals nothing.
  if (pHandle == nullptr || sqlite3_get_autocommit(pHandle) == 0)
    return stamp;
  stamp.m_nOwnChanges = sqlite3_total_changes64(pHandle) - (bQuietCounted ? 0 : pDB->GetQuietChanges());
  stamp.m_nDataVersion = DataVersion(pHandle);
  return stamp;
}

} // namespace VRW
} // namespace KOLVEX
