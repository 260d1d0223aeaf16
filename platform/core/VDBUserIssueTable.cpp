/*
 * Describes the "user_issue" table as data for CTableSchema to check and turn into SQL. Fields and
 * record members are paired by position, so both arrays must keep the same order and length.
 */
#include "VDBUserIssueTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CUserIssueTable::s_tFileDef = {L"user_issue", 0};

// The names, types and options are compared with those stored in the file. A new field goes last,
// just before the null entry that ends the list; moving or changing one makes existing files be
// refused.
const TFieldDef CUserIssueTable::s_atFieldDefs[] = {
  {L"ConnectionID", TFieldDef::ftDWord, 0},
  {L"ReposID", TFieldDef::ftDWord, 0},
  {L"IssueID", TFieldDef::ftDWord, 0},
  {L"TypeID", TFieldDef::ftDWord, 0},
  {L"Ref", TFieldDef::ftString, 0},
  {L"Description", TFieldDef::ftLongString, 0},
  {L"StateID", TFieldDef::ftDWord, 0},
  {L"State", TFieldDef::ftString, 0},
  {L"UserID", TFieldDef::ftDWord, 0},
  {L"UserName", TFieldDef::ftString, 0},
  {L"Image", TFieldDef::ftDWord, 0},
  {L"MappingID", TFieldDef::ftDWord, 0},
  {nullptr, 0, 0},
};

// Keys 0, 1 and 2 are ConnectionID, ReposID and IssueID.
const TIndexDef CUserIssueTable::s_atIndexDefs[] = {
  {TIndexDef::idxUnique, 3, {0, 1, 2}},
  {0, 0, {0}},
};

const TRecordField CUserIssueTable::s_atRecordFields[] = {
  TRecordField(&TUserIssueRecord::ConnectionID), TRecordField(&TUserIssueRecord::ReposID),
  TRecordField(&TUserIssueRecord::IssueID),      TRecordField(&TUserIssueRecord::TypeID),
  TRecordField(&TUserIssueRecord::Ref),          TRecordField(&TUserIssueRecord::Description),
  TRecordField(&TUserIssueRecord::StateID),      TRecordField(&TUserIssueRecord::State),
  TRecordField(&TUserIssueRecord::UserID),       TRecordField(&TUserIssueRecord::UserName),
  TRecordField(&TUserIssueRecord::Image),        TRecordField(&TUserIssueRecord::MappingID),
};

} // namespace VDB
} // namespace KOLVEX
