#pragma once
// A repository's issues; their lists come with the issue views.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssuesNode : public CNode
{
public:
  explicit CIssuesNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
