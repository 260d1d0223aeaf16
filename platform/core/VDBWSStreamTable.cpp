/*
 * Lays out the "stream" table of a workspace database: its name, columns, index and the record
 * members behind the columns. Both eight-entry lists must keep the same order, since they pair up
 * by position.
 */
#include "VDBWSStreamTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CWSStreamTable::s_tFileDef = {L"stream", 0};

const TFieldDef CWSStreamTable::s_atFieldDefs[] = {
  {L"StreamKey", 3, 0},
  {L"StreamID", 3, 0},
  {L"StreamPath", 5, 0},
  {L"SyncChangesetID", 3, 0},
  {L"HeadChangesetID", 3, 0},
  {L"RootFolderID", 3, 0},
  {L"Flags", 3, 0},
  {L"LineEnding", 3, 0},
  {nullptr, 0, 0},
};

// The index has one column, position 0, which is StreamKey; moving that column means changing this
// number.
const TIndexDef CWSStreamTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {0, 0, {0}},
};

const TRecordField CWSStreamTable::s_atRecordFields[] = {
  TRecordField(&TWSStreamRecord::StreamKey),
  TRecordField(&TWSStreamRecord::StreamID),
  TRecordField(&TWSStreamRecord::StreamPath),
  TRecordField(&TWSStreamRecord::SyncChangesetID),
  TRecordField(&TWSStreamRecord::HeadChangesetID),
  TRecordField(&TWSStreamRecord::RootFolderID),
  TRecordField(&TWSStreamRecord::Flags),
  TRecordField(&TWSStreamRecord::LineEnding),
};

} // namespace VDB
} // namespace KOLVEX
