#pragma once
// The changesets shelved in one stream.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CShelveChangesetsNode : public CNode
{
public:
  explicit CShelveChangesetsNode(CStreamNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
