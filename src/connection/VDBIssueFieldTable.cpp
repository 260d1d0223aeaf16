#include "VDBIssueFieldTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CIssueFieldTable::s_tFileDef = {L"issue_field", 1};

const TFieldDef CIssueFieldTable::s_atFieldDefs[] = {
  {L"ID", 3, 0},
  {L"Type", 3, 0},
  {L"Name", 4, 0},
  {L"Label", 4, 0},
  {L"Default", 4, 0},
  {L"ValueType", 1, 0},
  {L"MultiLine", 1, 0},
  {L"MaxChars", 3, 0},
  {L"MinValue", 3, 0},
  {L"MaxValue", 3, 0},
  {L"Values", 5, 0},
  {L"Properties", 13, 0},
  {nullptr, 0, 0},
};

const TIndexDef CIssueFieldTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {1, 1, {1}},
  {0, 0, {0}},
};

const TRecordField CIssueFieldTable::s_atRecordFields[] = {
  TRecordField(&TIssueFieldRecord::ID),
  TRecordField(&TIssueFieldRecord::Type),
  TRecordField(&TIssueFieldRecord::Name),
  TRecordField(&TIssueFieldRecord::Label),
  TRecordField(&TIssueFieldRecord::Default),
  TRecordField(&TIssueFieldRecord::ValueType),
  TRecordField(&TIssueFieldRecord::MultiLine),
  TRecordField(&TIssueFieldRecord::MaxChars),
  TRecordField(&TIssueFieldRecord::MinValue),
  TRecordField(&TIssueFieldRecord::MaxValue),
  TRecordField(&TIssueFieldRecord::Values),
  TRecordField(&TIssueFieldRecord::Properties),
};

} // namespace VDB
} // namespace KOLVEX
