#pragma once
// The changesets of one stream that wait for a review.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CReviewChangesetsNode : public CNode
{
public:
  explicit CReviewChangesetsNode(CStreamNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
