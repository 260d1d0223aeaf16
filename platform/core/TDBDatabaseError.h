#pragma once
// The name under which callers catch every failure of the table engine: the
// one family of database errors, duplicate keys, time-outs and texts that
// are too long included.

#include "VDBDatabaseError.h"

namespace KOLVEX {
namespace TDB {

typedef VDB::EDatabaseError EDatabaseError;

} // namespace TDB
} // namespace KOLVEX
