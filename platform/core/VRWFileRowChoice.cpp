/*
 * Picks one row per name by a single rule, Replaces, which Find applies while it walks the rows of
 * that folder and name.
 */
#include "VRWFileRowChoice.h"

#include "VDBIterator.h"
#include "VRWWSDatabase.h"

namespace KOLVEX {
namespace VRW {

bool CFileRowChoice::Replaces(const VDB::TFileRecord& later, const VDB::TFileRecord& kept)
{
  return kept.Deleted && !later.Deleted;
}

bool CFileRowChoice::Find(CWSDatabase& db, uint32_t nFolderID, const VCM::CString& strName, VDB::TFileRecord& file)
{
  VDB::CIterator<VDB::TFileRecord> it(db.GetFileTable(), 1, nullptr);
  VDB::TFileRecord one;
  one.FolderID = nFolderID;
  one.Name = strName;
  it.SetKeyFilter(&one, 2, VDB::kftEqual);
  bool bFound = false;
  // Stops at the first live row, which nothing can replace; deleted rows read before it only hold
  // the place.
  for (bool b = it.GetFirst(&one, false); b && !(bFound && !file.Deleted); b = it.GetNext(&one, false))
  {
    if (!bFound || Replaces(one, file))
      file = one;
    bFound = true;
  }
  return bFound;
}

} // namespace VRW
} // namespace KOLVEX
