/*
 * Supplies the file table's columns, indexes and TFileRecord members to CTable by way of
 * CDefinedTable. Fields and members correspond by position, from FileID at 0 to OwnRevision at 12.
 */
#include "VDBFileTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CFileTable::s_tFileDef = {L"file", 0};

const TFieldDef CFileTable::s_atFieldDefs[] = {
  {L"FileID", 3, 0},
  {L"FolderID", 3, 0},
  {L"Name", 5, 0},
  {L"Revision", 3, 0},
  {L"ChangesetID", 3, 0},
  {L"SHA1", 4, 0},
  {L"Size", 3, 0},
  {L"ModifiedTime", 3, 0},
  {L"Deleted", 1, 0},
  {L"MIMEType", 4, 0},
  {L"HeadRevision", 3, 0},
  {L"Stamp", 4, 0},
  {L"OwnRevision", 3, 0},
  {nullptr, 0, 0},
};

// The second index takes positions 1 and 2, FolderID and then Name, which serves finding a file by
// name within its folder.
const TIndexDef CFileTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {1, 2, {1, 2}},
  {0, 0, {0}},
};

// Thirteen members, as the header's bound demands.
const TRecordField CFileTable::s_atRecordFields[] = {
  TRecordField(&TFileRecord::FileID),
  TRecordField(&TFileRecord::FolderID),
  TRecordField(&TFileRecord::Name),
  TRecordField(&TFileRecord::Revision),
  TRecordField(&TFileRecord::ChangesetID),
  TRecordField(&TFileRecord::SHA1),
  TRecordField(&TFileRecord::Size),
  TRecordField(&TFileRecord::ModifiedTime),
  TRecordField(&TFileRecord::Deleted),
  TRecordField(&TFileRecord::MIMEType),
  TRecordField(&TFileRecord::HeadRevision),
  TRecordField(&TFileRecord::Stamp),
  TRecordField(&TFileRecord::OwnRevision),
};

} // namespace VDB
} // namespace KOLVEX
