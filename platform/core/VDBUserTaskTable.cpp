/*
 * Lays out the "user_task" table as static data that CDefinedTable is given through its template
 * argument. Columns and record members pair up by position, so adding or moving one means the same
 * change in both arrays.
 */
#include "VDBUserTaskTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CUserTaskTable::s_tFileDef = {L"user_task", 0};

const TFieldDef CUserTaskTable::s_atFieldDefs[] = {
  {L"ConnectionID", TFieldDef::ftDWord, 0},
  {L"ReposID", TFieldDef::ftDWord, 0},
  {L"StreamDataID", TFieldDef::ftDWord, 0},
  {L"StreamID", TFieldDef::ftDWord, 0},
  {L"State", TFieldDef::ftDWord, 0},
  {L"Name", TFieldDef::ftString, 0},
  {L"MappingID", TFieldDef::ftDWord, 0},
  {L"ChangeID", TFieldDef::ftDWord, 0},
  {nullptr, 0, 0},
};

// Index entries are column positions: 0, 1 and 2 make ConnectionID, ReposID and StreamDataID
// unique together.
const TIndexDef CUserTaskTable::s_atIndexDefs[] = {
  {TIndexDef::idxUnique, 3, {0, 1, 2}},
  {0, 0, {0}},
};

const TRecordField CUserTaskTable::s_atRecordFields[] = {
  TRecordField(&TUserTaskRecord::ConnectionID), TRecordField(&TUserTaskRecord::ReposID),
  TRecordField(&TUserTaskRecord::StreamDataID), TRecordField(&TUserTaskRecord::StreamID),
  TRecordField(&TUserTaskRecord::State),        TRecordField(&TUserTaskRecord::Name),
  TRecordField(&TUserTaskRecord::MappingID),    TRecordField(&TUserTaskRecord::ChangeID),
};

} // namespace VDB
} // namespace KOLVEX
