#pragma once
// The user's tasks in a repository; My Work is one too.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyTasksNode : public CNode
{
public:
  explicit CMyTasksNode(CReposNodeFactory* pFactory);

protected:
  CMyTasksNode(TNodeType nType, CReposNodeFactory* pFactory, const VCM::CString& strName);
};

} // namespace VWX
} // namespace KOLVEX
