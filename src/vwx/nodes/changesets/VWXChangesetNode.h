#pragma once
// A changeset submitted to a stream, kept under its ID text.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CChangesetNode : public CChangeRecordNode
{
public:
  CChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);
};

} // namespace VWX
} // namespace KOLVEX
