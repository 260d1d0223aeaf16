#pragma once
// Which of a folder's rows of one name stands for the name: a folder can
// hold a deleted record and a new file of the same name, and every reader
// (a lookup of the name, a read of the whole folder) must answer the same
// one. The live row wins; among rows alike the first in the table's order.

#include "VCMString.h"
#include "VDBFileRecord.h"

#include <cstdint>

namespace KOLVEX {
namespace VRW {

class CWSDatabase;

class CFileRowChoice
{
public:
  // Whether the row read later replaces the one kept for its name.
  static bool Replaces(const VDB::TFileRecord& later, const VDB::TFileRecord& kept);
  // The row that stands for the name in the folder; false without one.
  static bool Find(CWSDatabase& db, uint32_t nFolderID, const VCM::CString& strName, VDB::TFileRecord& file);
};

} // namespace VRW
} // namespace KOLVEX
