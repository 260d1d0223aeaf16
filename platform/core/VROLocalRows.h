#pragma once
// What the enumerations over the local connection database's own tables
// share: a read that fills the list they hold in memory, and a write in one
// local transaction. A database error is an answer (false), not a throw,
// since these lists belong to the user's machine and a broken file must not
// take the window down.

#include "TDBDatabaseError.h"
#include "VCMArray.h"
#include "VDBTransaction.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"

namespace KOLVEX {
namespace VRO {

// Empties aRecords and lets fnRead(db) fill them; false, with aRecords
// empty, without a connection database or when the read fails.
template <class T, class TRead>
bool ReadLocalRows(VCM::CArray<T>& aRecords, TRead fnRead)
{
  aRecords.RemoveAll(false);
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr)
    return false;
  try
  {
    VRM::CConnectDBAutoAttach attach(pDB);
    fnRead(*pDB);
    return true;
  }
  catch (const TDB::EDatabaseError&)
  {
    aRecords.RemoveAll(false);
    return false;
  }
}

// Runs fnWrite(db, transaction) and commits what it did when it answers
// true; false, with nothing written, without a connection database, when
// fnWrite refuses or when the database fails.
template <class TWrite>
bool WriteLocalRows(TWrite fnWrite)
{
  const int TRANSACTION_TIMEOUT_MS = 60000;
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr)
    return false;
  try
  {
    VRM::CConnectDBAutoAttach attach(pDB);
    VDB::CTransaction transaction(pDB, TRANSACTION_TIMEOUT_MS);
    if (!fnWrite(*pDB, transaction))
      return false;
    transaction.Commit();
    return true;
  }
  catch (const TDB::EDatabaseError&)
  {
    return false;
  }
}

} // namespace VRO
} // namespace KOLVEX
