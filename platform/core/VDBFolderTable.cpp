/*
 * Describes the folder table as static data for the generic table and cursor code.
 */
#include "VDBFolderTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CFolderTable::s_tFileDef = {L"folder", 0};

const TFieldDef CFolderTable::s_atFieldDefs[] = {
  {L"ID", 3, 0},
  {L"Name", 5, 0},
  {L"ParentID", 3, 0},
  {L"Deleted", 1, 0},
  {L"ChangesetID", 3, 0},
  {nullptr, 0, 0},
};

// Key fields are column positions, so {2, 1} sorts by ParentID, then Name. Updates and deletes
// find their row by the first index.
const TIndexDef CFolderTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {1, 2, {2, 1}},
  {0, 0, {0}},
};

const TRecordField CFolderTable::s_atRecordFields[] = {
  TRecordField(&TFolderRecord::nID),
  TRecordField(&TFolderRecord::strName),
  TRecordField(&TFolderRecord::nParentID),
  TRecordField(&TFolderRecord::bDeleted),
  TRecordField(&TFolderRecord::nChangesetID),
};

} // namespace VDB
} // namespace KOLVEX
