/*
 * Describes the "user_repos" table as data, with four fields and their record members matched by
 * position.
 */
#include "VDBUserReposTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CUserReposTable::s_tFileDef = {L"user_repos", 0};

const TFieldDef CUserReposTable::s_atFieldDefs[] = {
  {L"ConnectionID", 3, 0},
  {L"ReposID", 3, 0},
  {L"ReposName", 4, 0},
  {L"ReposFlags", 3, 0},
  {nullptr, 0, 0},
};

// Keys 0 and 1 are ConnectionID and ReposID; updates and deletes find their row by this pair.
const TIndexDef CUserReposTable::s_atIndexDefs[] = {
  {0, 2, {0, 1}},
  {0, 0, {0}},
};

const TRecordField CUserReposTable::s_atRecordFields[] = {
  TRecordField(&TUserReposRecord::ConnectionID),
  TRecordField(&TUserReposRecord::ReposID),
  TRecordField(&TUserReposRecord::ReposName),
  TRecordField(&TUserReposRecord::ReposFlags),
};

} // namespace VDB
} // namespace KOLVEX
