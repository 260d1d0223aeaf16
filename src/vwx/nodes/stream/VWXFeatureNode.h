#pragma once
// A feature of a version; one of the project items the repository factory keeps by item ID.

#include "VROStreamData.h"
#include "VWXStreamTypeNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CFeatureNode : public CStreamTypeNode
{
public:
  CFeatureNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data);
};

} // namespace VWX
} // namespace KOLVEX
