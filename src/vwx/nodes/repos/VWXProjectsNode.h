#pragma once
// A repository's projects: the root of its project items, over an empty item.

#include "VWXStreamTypeNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CProjectsNode : public CStreamTypeNode
{
public:
  explicit CProjectsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
