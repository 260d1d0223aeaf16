#pragma once
// A changeset window that shows a shelved changeset of a stream.

#include "VWXStreamChangesetDlgNode.h"

namespace KOLVEX {
namespace VWX {

class CViewShelvesetChangesetDlgNode : public CStreamChangesetDlgNode
{
public:
  CViewShelvesetChangesetDlgNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);
};

} // namespace VWX
} // namespace KOLVEX
