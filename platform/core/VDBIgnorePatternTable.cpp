/*
 * Describes the ignore pattern table as static data for the generic table and cursor code.
 */
#include "VDBIgnorePatternTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CIgnorePatternTable::s_tFileDef = {L"ignore_pattern", 0};

const TFieldDef CIgnorePatternTable::s_atFieldDefs[] = {
  {L"Pattern", 5, 0},
  {L"ForFolders", 1, 0},
  {nullptr, 0, 0},
};

// Both columns form the key, so one pattern can have two rows that differ only in ForFolders.
const TIndexDef CIgnorePatternTable::s_atIndexDefs[] = {
  {0, 2, {0, 1}},
  {0, 0, {0}},
};

const TRecordField CIgnorePatternTable::s_atRecordFields[] = {
  TRecordField(&TIgnorePatternRecord::Pattern),
  TRecordField(&TIgnorePatternRecord::ForFolders),
};

} // namespace VDB
} // namespace KOLVEX
