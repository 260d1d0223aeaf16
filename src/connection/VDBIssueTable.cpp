#include "VDBIssueTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CIssueTable::s_tFileDef = {L"issue", 1};

const TFieldDef CIssueTable::s_atFieldDefs[] = {
  {L"ID", 3, 0},
  {L"Ref", 4, 0},
  {L"Type", 3, 0},
  {L"State", 3, 0},
  {L"User", 3, 0},
  {L"FieldValues", 13, 0},
  {L"PrevFieldValues", 13, 0},
  {L"Properties", 13, 0},
  {nullptr, 0, 0},
};

const TIndexDef CIssueTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {1, 1, {1}},
  {1, 1, {2}},
  {1, 2, {2, 4}},
  {1, 2, {2, 3}},
  {0, 0, {0}},
};

const TRecordField CIssueTable::s_atRecordFields[] = {
  TRecordField(&TIssueRecord::ID),
  TRecordField(&TIssueRecord::Ref),
  TRecordField(&TIssueRecord::Type),
  TRecordField(&TIssueRecord::State),
  TRecordField(&TIssueRecord::User),
  TRecordField(&TIssueRecord::FieldValues),
  TRecordField(&TIssueRecord::PrevFieldValues),
  TRecordField(&TIssueRecord::Properties),
};

} // namespace VDB
} // namespace KOLVEX
