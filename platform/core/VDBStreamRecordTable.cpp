/*
 * Describes the stream name rows: StreamID is field 0 and the only index key, and the record
 * fields follow the order of the field definitions.
 */
#include "VDBStreamRecordTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CStreamRecordTable::s_tFileDef = {L"stream_name", 0};

const TFieldDef CStreamRecordTable::s_atFieldDefs[] = {
  {L"StreamID", 3, 0},
  {L"Name", 5, 0},
  {nullptr, 0, 0},
};

const TIndexDef CStreamRecordTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {0, 0, {0}},
};

const TRecordField CStreamRecordTable::s_atRecordFields[] = {
  TRecordField(&TStreamRecord::StreamID),
  TRecordField(&TStreamRecord::Name),
};

} // namespace VDB
} // namespace KOLVEX
