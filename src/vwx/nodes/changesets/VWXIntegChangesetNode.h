#pragma once
// A submitted changeset of a workspace. So far it holds its record, its
// name and the changeset's full description; its items come with the
// changeset lists.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CIntegChangesetNode : public CChangeRecordNode
{
public:
  CIntegChangesetNode(CNodeFactory* pFactory, const VRO::TChange& change);

  // The factory met the changeset again: its record is replaced.
  void ReplaceChange(const VRO::TChange& change);
};

} // namespace VWX
} // namespace KOLVEX
