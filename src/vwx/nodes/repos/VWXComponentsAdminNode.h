#pragma once
// The shared folders of a repository, which streams link into their trees.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CComponentsAdminNode : public CNode
{
public:
  explicit CComponentsAdminNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
