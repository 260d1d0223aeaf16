#pragma once
// The saved issue views of a repository and their folders.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssueViewsNode : public CNode
{
public:
  explicit CIssueViewsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
