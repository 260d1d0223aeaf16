#pragma once
// The user's own workspaces of a repository.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyWorkspacesNode : public CNode
{
public:
  explicit CMyWorkspacesNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
