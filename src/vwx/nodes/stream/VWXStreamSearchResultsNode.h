#pragma once
// The root of the files a find in files hit.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamSearchResultsNode : public CNode
{
public:
  explicit CStreamSearchResultsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
