/*
 * Describes the "user_issue_type" table as data, with its three fields and their record members
 * matched by position.
 */
#include "VDBUserIssueTypeTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CUserIssueTypeTable::s_tFileDef = {L"user_issue_type", 0};

const TFieldDef CUserIssueTypeTable::s_atFieldDefs[] = {
  {L"ConnectionID", TFieldDef::ftDWord, 0},
  {L"TypeID", TFieldDef::ftDWord, 0},
  {L"TypeName", TFieldDef::ftString, 0},
  {nullptr, 0, 0},
};

// Keys 0 and 1 are ConnectionID and TypeID, so one type may appear under several connections but
// once in each.
const TIndexDef CUserIssueTypeTable::s_atIndexDefs[] = {
  {TIndexDef::idxUnique, 2, {0, 1}},
  {0, 0, {0}},
};

const TRecordField CUserIssueTypeTable::s_atRecordFields[] = {
  TRecordField(&TUserIssueTypeRecord::ConnectionID),
  TRecordField(&TUserIssueTypeRecord::TypeID),
  TRecordField(&TUserIssueTypeRecord::TypeName),
};

} // namespace VDB
} // namespace KOLVEX
