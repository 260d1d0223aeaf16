#pragma once
// The reviews the user takes part in within a repository.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyReviewsNode : public CNode
{
public:
  explicit CMyReviewsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
