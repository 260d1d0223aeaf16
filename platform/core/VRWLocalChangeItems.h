#pragma once
// A workspace's change item records as the change items every changeset
// list hands out (VRO::TChangeItem): what the local and the pending
// changesets' item lists read.

#include "VROChange.h"
#include "VROChangeItem.h"
#include "VRWLocalChanges.h"

#include <vector>

namespace KOLVEX {
namespace VRW {

class CWorkspace;

class CLocalChangeItems
{
public:
  explicit CLocalChangeItems(CWorkspace& workspace);

  // The items of that local changeset, in the order they were made.
  std::vector<VRO::TChangeItem> OfLocal(const VRO::TChange& change);
  // The items an update left in conflict with that submitted changeset, or
  // the files a merge still has to integrate.
  std::vector<VRO::TChangeItem> OfPending(const VRO::TChange& change);

private:
  // The files a merge still has to integrate.
  std::vector<VRO::TChangeItem> OfMerge(const VRO::TChange& change);
  VRO::TChangeItem Item(const VDB::TChangeItemRecord& record, const VRO::TChange& change);
  // The folder holding the file or folder and, for a file, its type.
  void PlaceOf(const VDB::TChangeItemRecord& record, VRO::TChangeItem& item);

  CWorkspace& m_workspace;
  CLocalChanges m_changes;
};

} // namespace VRW
} // namespace KOLVEX
