#pragma once
// Whether a node's first listing is left to the window that shows it, which
// has it read off the GUI thread: a walk that does not need the node's
// children (its parents, its window, its filter) then does not list it on
// the GUI thread first. Such a listing never takes the node offline.

#include "VWXChildListing.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

inline bool IsListedOffThread(CNode& node)
{
  return !node.IsInitialised() && dynamic_cast<IChildListing*>(&node) != nullptr;
}

} // namespace VWX
} // namespace KOLVEX
