#pragma once
// Types that headers name only by pointer or reference: declared here once,
// so that a header which passes one on, or holds an array of them, need not
// include its definition nor declare it by hand.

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

namespace VCM {
class CFilePath;
} // namespace VCM

namespace VDB {
class CDatabase;
} // namespace VDB

namespace VFH {
class CReadStream;
} // namespace VFH

namespace VRO {
class CReposViewProxy;
struct TMIMEApp;
} // namespace VRO

namespace VRM {
class CConnection;
class IConnectionProxyBase;
} // namespace VRM

namespace VRW {
class CWorkspace;
class CWorkspacePtr;
} // namespace VRW

} // namespace KOLVEX
