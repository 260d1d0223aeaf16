/*
 * Describes the issue_type table to CDefinedTable as static data, pairing field rows with record
 * members by position.
 */
#include "VDBIssueTypeTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CIssueTypeTable::s_tFileDef = {L"issue_type", 1};

const TFieldDef CIssueTypeTable::s_atFieldDefs[] = {
  {L"ID", 3, 0},
  {L"Name", 4, 0},
  {L"CreationAction", 3, 0},
  {L"DisplayField", 3, 0},
  {L"IssueRefFormat", 4, 0},
  {L"xxxNextIssueNo", 3, 0},
  {L"ValidChildIssueUsers", 7, 0},
  {L"ValidChildIssueTypes", 7, 0},
  {L"Props", 13, 0},
  {nullptr, 0, 0},
};

// The number in the inner braces is a position in s_atFieldDefs: 0 is ID and 1 is Name. Moving
// either field means changing it here too.
const TIndexDef CIssueTypeTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {0, 1, {1}},
  {0, 0, {0}},
};

// xxxNextIssueNo has to stay in this list to keep the positions in step, although copies of the
// record drop its value.
const TRecordField CIssueTypeTable::s_atRecordFields[] = {
  TRecordField(&TIssueTypeRecord::ID),
  TRecordField(&TIssueTypeRecord::Name),
  TRecordField(&TIssueTypeRecord::CreationAction),
  TRecordField(&TIssueTypeRecord::DisplayField),
  TRecordField(&TIssueTypeRecord::IssueRefFormat),
  TRecordField(&TIssueTypeRecord::xxxNextIssueNo),
  TRecordField(&TIssueTypeRecord::ValidChildIssueUsers),
  TRecordField(&TIssueTypeRecord::ValidChildIssueTypes),
  TRecordField(&TIssueTypeRecord::Props),
};

} // namespace VDB
} // namespace KOLVEX
