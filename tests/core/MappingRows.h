#pragma once
// Rows of the open connection database's mapping table, written and read
// by key as the workspace registry does.

#include "VDBMappingRecord.h"

#include <cstdint>

namespace KOLVEX {
namespace TEST {

// A row of registration 1 and repository 1 named "Main".
VDB::TMappingRecord MainMappingRow(uint32_t nID);
void PutMappingRow(VDB::TMappingRecord row);
// Fails the test when there is no row of that ID.
VDB::TMappingRecord ReadMappingRow(uint32_t nID);

} // namespace TEST
} // namespace KOLVEX
