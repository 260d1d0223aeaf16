#pragma once
// A changeset being worked on in a stream, as the server lists it, kept under
// its number.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CServerCurrentChangesetNode : public CChangeRecordNode
{
public:
  CServerCurrentChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);
};

} // namespace VWX
} // namespace KOLVEX
