#pragma once
// Server registrations in the open local connection database. Only the
// password's digest is stored, and only for password authentication; a
// password given to a registration stays in its memory. Every operation
// answers false when there is no open database or it refuses the change.

#include "VDBConnectionRecord.h"

#include <cstdint>

namespace KOLVEX {
namespace VRM {

class CConnectDB;
class CServerInfo;

class CServerInfoStore
{
public:
  // Stores a new registration under the next free identifier, which the
  // registration then carries.
  static bool Add(CServerInfo& info);
  // Changes the stored registration with the same identifier; the display
  // name and the local and default flags stay as they were stored, and so
  // does a client host name the given registration lacks.
  static bool Update(CServerInfo& info);
  // Stores the registration's client host name with its row when the row
  // holds none yet; a row that holds one already gives it to the
  // registration instead.
  static bool KeepClientHostName(CServerInfo& info);
  // The registration becomes the only one marked default.
  static bool SetAsDefault(const CServerInfo& info);
  // Also forgets the repositories of the registration.
  static bool Delete(const CServerInfo& info);

  // Load a stored registration over the given one, password included:
  // the loaded one has none. The walk passes over a registration whose
  // stored fields do not decode (a damaged or hand-edited file), with one
  // warning naming its server, and leaves its row as it is.
  static bool GetFirst(CServerInfo& info);
  static bool GetNext(CServerInfo& info);
  static bool GetByID(uint32_t nServerID, CServerInfo& info);

  static void ToRecord(const CServerInfo& info, VDB::TConnectionRecord& record);
  static void FromRecord(const VDB::TConnectionRecord& record, CServerInfo& info);

private:
  static bool Load(uint32_t nFromID, bool bExact, CServerInfo& info);
  static bool LoadOne(CConnectDB& db, uint32_t nFromID, bool bExact, CServerInfo& info);
};

} // namespace VRM
} // namespace KOLVEX
