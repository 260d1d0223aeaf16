#pragma once
// The results of an issue search in a repository; the search lists them.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssueFindResultNode : public CNode
{
public:
  explicit CIssueFindResultNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
