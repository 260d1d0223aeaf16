/*
 * Describes the MIME type table as static data for the generic table and cursor code.
 */
#include "VDBMIMETable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CMIMETable::s_tFileDef = {L"MIME", 0};

// The nameless entry closes the list. A new column goes before it, with its member at the same
// place in s_atRecordFields.
const TFieldDef CMIMETable::s_atFieldDefs[] = {
  {L"Type", 4, 0},
  {L"Description", 5, 0},
  {L"Filters", 5, 0},
  {L"Flags", 4, 0},
  {L"Properties", 13, 0},
  {nullptr, 0, 0},
};

const TIndexDef CMIMETable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {0, 0, {0}},
};

const TRecordField CMIMETable::s_atRecordFields[] = {
  TRecordField(&TMIMERecord::Type),
  TRecordField(&TMIMERecord::Description),
  TRecordField(&TMIMERecord::Filters),
  TRecordField(&TMIMERecord::Flags),
  TRecordField(&TMIMERecord::Properties),
};

} // namespace VDB
} // namespace KOLVEX
