/*
 * Defines the layout of the issue_type_repos table for CDefinedTable: file, fields, indexes and
 * the record members behind the fields. The field list and the member list run in parallel, so a
 * field is added, removed or moved in both at once.
 */
#include "VDBIssueTypeReposTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CIssueTypeReposTable::s_tFileDef = {L"issue_type_repos", 0};

const TFieldDef CIssueTypeReposTable::s_atFieldDefs[] = {
  {L"ID", 3, 0},
  {L"NextIssueNo", 3, 0},
  {L"LastChangeNo", 3, 0},
  {L"LastChangeYear", 2, 0},
  {L"LastChangeMonth", 2, 0},
  {L"LastChangeDay", 2, 0},
  {L"anNextIssueUser", 7, 0},
  {L"anNextIssueNo", 7, 0},
  {L"Properties", 13, 0},
  {nullptr, 0, 0},
};

const TIndexDef CIssueTypeReposTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {0, 0, {0}},
};

// Nine members for the nine named field rows; the null-named row has no partner here. The header
// repeats the count.
const TRecordField CIssueTypeReposTable::s_atRecordFields[] = {
  TRecordField(&TIssueTypeReposRecord::ID),
  TRecordField(&TIssueTypeReposRecord::NextIssueNo),
  TRecordField(&TIssueTypeReposRecord::LastChangeNo),
  TRecordField(&TIssueTypeReposRecord::LastChangeYear),
  TRecordField(&TIssueTypeReposRecord::LastChangeMonth),
  TRecordField(&TIssueTypeReposRecord::LastChangeDay),
  TRecordField(&TIssueTypeReposRecord::anNextIssueUser),
  TRecordField(&TIssueTypeReposRecord::anNextIssueNo),
  TRecordField(&TIssueTypeReposRecord::Properties),
};

} // namespace VDB
} // namespace KOLVEX
