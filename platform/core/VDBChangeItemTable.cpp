/*
 * Lays out the change_item table as static data that CDefinedTable hands to CTable: fields,
 * indexes and record members. The three lists are tied together by position, so a field added,
 * moved or dropped in one must be followed in the others.
 */
#include "VDBChangeItemTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CChangeItemTable::s_tFileDef = {L"change_item", 0};

const TFieldDef CChangeItemTable::s_atFieldDefs[] = {
  {L"ID", 3, 0},
  {L"Name", 5, 0},
  {L"ChangeID", 3, 0},
  {L"Type", 3, 0},
  {L"ItemID", 3, 0},
  {L"MovePath", 5, 0},
  {L"CheckedOut", 1, 0},
  {L"BaseRevision", 3, 0},
  {L"LocalRevision", 3, 0},
  {L"LocalSHA1", 4, 0},
  {L"LocalSize", 3, 0},
  {L"LocalTime", 3, 0},
  {L"Conflict", 1, 0},
  {L"PendingChangeID", 3, 0},
  {L"LocalStamp", 4, 0},
  {nullptr, 0, 0},
};

// The braces hold positions in s_atFieldDefs, counted from 0: {2, 0} is ChangeID, then ID, and {4}
// is ItemID. The entry with no fields ends the list.
const TIndexDef CChangeItemTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {1, 2, {2, 0}},
  {1, 1, {4}},
  {0, 0, {0}},
};

// Swapping two members of one type still compiles but pairs them with each other's columns.
const TRecordField CChangeItemTable::s_atRecordFields[] = {
  TRecordField(&TChangeItemRecord::nID),
  TRecordField(&TChangeItemRecord::strName),
  TRecordField(&TChangeItemRecord::nChangeID),
  TRecordField(&TChangeItemRecord::nType),
  TRecordField(&TChangeItemRecord::nItemID),
  TRecordField(&TChangeItemRecord::strMovePath),
  TRecordField(&TChangeItemRecord::bCheckedOut),
  TRecordField(&TChangeItemRecord::nBaseRevision),
  TRecordField(&TChangeItemRecord::nLocalRevision),
  TRecordField(&TChangeItemRecord::strLocalSHA1),
  TRecordField(&TChangeItemRecord::nLocalSize),
  TRecordField(&TChangeItemRecord::nLocalTime),
  TRecordField(&TChangeItemRecord::bConflict),
  TRecordField(&TChangeItemRecord::nPendingChangeID),
  TRecordField(&TChangeItemRecord::strLocalStamp),
};

} // namespace VDB
} // namespace KOLVEX
