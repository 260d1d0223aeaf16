#pragma once
// The merge rules between the streams of a repository.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathsNode : public CNode
{
public:
  explicit CMergePathsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
