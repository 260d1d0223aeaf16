#pragma once
// The user's work in a repository: tasks, pending merges and group tasks.

#include "VWXMyTasksNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyWorkNode : public CMyTasksNode
{
public:
  explicit CMyWorkNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
