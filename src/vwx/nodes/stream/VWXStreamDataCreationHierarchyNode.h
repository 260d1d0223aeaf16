#pragma once
// How a project item came to be: the items it was created from.

#include "VROStreamData.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamDataCreationHierarchyNode : public TRecordNode<VRO::TStreamData>
{
public:
  CStreamDataCreationHierarchyNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record);
};

} // namespace VWX
} // namespace KOLVEX
