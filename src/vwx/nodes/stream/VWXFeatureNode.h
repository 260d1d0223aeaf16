#pragma once
// A feature of a version; one of the project items the repository factory keeps by item ID.

#include "VROStreamData.h"
#include "VWXStreamTypeNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CFeatureNode : public CStreamTypeNode
{
public:
  CFeatureNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data);

  // For CArray::Sort: the higher priority (the lower number) first; a null
  // pointer or an empty handle first of all.
  static int CompareByPriority(const CFeatureNodePtr* a, const CFeatureNodePtr* b);
};

} // namespace VWX
} // namespace KOLVEX
