/*
 * Describes the folder revision table as static data: its columns, its index and the record member
 * behind each column.
 */
#include "VDBFolderRevTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CFolderRevTable::s_tFileDef = {L"folder_revision", 0};

const TFieldDef CFolderRevTable::s_atFieldDefs[] = {
  {L"FolderID", 3, 0},
  {L"StreamKey", 3, 0},
  {L"Revision", 3, 0},
  {L"DeletedFolders", 7, 0},
  {L"DeletedFiles", 7, 0},
  {nullptr, 0, 0},
};

const TIndexDef CFolderRevTable::s_atIndexDefs[] = {
  {0, 3, {0, 1, 2}},
  {0, 0, {0}},
};

// Keep the order of s_atFieldDefs: the cursor binds and reads column i through record field i.
const TRecordField CFolderRevTable::s_atRecordFields[] = {
  TRecordField(&TFolderRevRecord::FolderID),
  TRecordField(&TFolderRevRecord::StreamKey),
  TRecordField(&TFolderRevRecord::Revision),
  TRecordField(&TFolderRevRecord::DeletedFolders),
  TRecordField(&TFolderRevRecord::DeletedFiles),
};

} // namespace VDB
} // namespace KOLVEX
