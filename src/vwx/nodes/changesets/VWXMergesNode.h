#pragma once
// A repository's merging: its merge rules and pending merges.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergesNode : public CNode
{
public:
  explicit CMergesNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
