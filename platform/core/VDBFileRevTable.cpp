/*
 * Defines the file_revision table. CFileOwnRevTable uses the same fields and record members with
 * an index of its own, so a change to either list here alters both tables.
 */
#include "VDBFileRevTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CFileRevTable::s_tFileDef = {L"file_revision", 0};

const TFieldDef CFileRevTable::s_atFieldDefs[] = {
  {L"FileID", 3, 0},
  {L"StreamKey", 3, 0},
  {L"Revision", 3, 0},
  {L"Type", 1, 0},
  {L"Time", 3, 0},
  {L"SHA1", 4, 0},
  {L"Size", 3, 0},
  {L"Properties", 13, 0},
  {nullptr, 0, 0},
};

// Type is part of the key, so a local and a server row can share file, stream and revision.
const TIndexDef CFileRevTable::s_atIndexDefs[] = {
  {0, 4, {0, 1, 2, 3}},
  {0, 0, {0}},
};

const TRecordField CFileRevTable::s_atRecordFields[] = {
  TRecordField(&TFileRevRecord::FileID),
  TRecordField(&TFileRevRecord::StreamKey),
  TRecordField(&TFileRevRecord::Revision),
  TRecordField(&TFileRevRecord::Type),
  TRecordField(&TFileRevRecord::Time),
  TRecordField(&TFileRevRecord::SHA1),
  TRecordField(&TFileRevRecord::Size),
  TRecordField(&TFileRevRecord::Properties),
};

} // namespace VDB
} // namespace KOLVEX
