#pragma once
// A changeset shelved in a stream, kept under its number. Its children are
// the shelveset's items as the server lists them.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CShelveChangesetNode : public CChangeRecordNode
{
public:
  CShelveChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);

  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
};

} // namespace VWX
} // namespace KOLVEX
