#pragma once
// A changeset of a stream up for review, kept under its number.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CReviewChangesetNode : public CChangeRecordNode
{
public:
  CReviewChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);
};

} // namespace VWX
} // namespace KOLVEX
