#include "VDBFileOwnRevTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CFileOwnRevTable::s_tFileDef = {L"file_own_revision", 0};

// Unlike the file-revision table, a revision number names one row of a
// file: the type only says where the row came from.
const TIndexDef CFileOwnRevTable::s_atIndexDefs[] = {
  {0, 3, {0, 1, 2}},
  {0, 0, {0}},
};

} // namespace VDB
} // namespace KOLVEX
