/*
 * Defines the change table's columns, its two indexes and the TChangeRecord members behind them,
 * which the base class reads through CDefinedTable.
 */
#include "VDBChangeTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CChangeTable::s_tFileDef = {L"change", 0};

const TFieldDef CChangeTable::s_atFieldDefs[] = {
  {L"ChangeID", 3, 0},
  {L"IDText", 5, 0},
  {L"Description", 5, 0},
  {L"IsDefault", 1, 0},
  {L"IsMerge", 1, 0},
  {L"Time", 3, 0},
  {L"User", 5, 0},
  {L"ClientName", 5, 0},
  {L"StreamID", 3, 0},
  {nullptr, 0, 0},
};

// Position 0 is ChangeID and position 1 is IDText, so a field inserted before them shifts what
// these indexes cover.
const TIndexDef CChangeTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {1, 1, {1}},
  {0, 0, {0}},
};

// The header fixes this list at nine members; a new one needs that bound raised too.
const TRecordField CChangeTable::s_atRecordFields[] = {
  TRecordField(&TChangeRecord::ChangeID),
  TRecordField(&TChangeRecord::IDText),
  TRecordField(&TChangeRecord::Description),
  TRecordField(&TChangeRecord::IsDefault),
  TRecordField(&TChangeRecord::IsMerge),
  TRecordField(&TChangeRecord::Time),
  TRecordField(&TChangeRecord::User),
  TRecordField(&TChangeRecord::ClientName),
  TRecordField(&TChangeRecord::StreamID),
};

} // namespace VDB
} // namespace KOLVEX
