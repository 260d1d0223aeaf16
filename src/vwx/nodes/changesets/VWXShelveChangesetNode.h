#pragma once
// A changeset shelved in a stream, kept under its number.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CShelveChangesetNode : public CChangeRecordNode
{
public:
  CShelveChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);
};

} // namespace VWX
} // namespace KOLVEX
