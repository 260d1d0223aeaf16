#pragma once
// Types the client only ever handles by pointer: named here so that arrays
// and holders of them can be declared without their definitions.

struct sqlite3;

namespace KOLVEX {

class CSCCContext;

namespace TDB {
class CLogRecord;
class CLogFile;
class CDatabase;
class CTransaction;
class CDataCache;
class CCursor;
class CTable;
} // namespace TDB

namespace VDB {
class CDatabase;
} // namespace VDB

namespace VRO {
class CReposViewProxy;
} // namespace VRO

namespace VRM {
class CConnection;
} // namespace VRM

} // namespace KOLVEX
