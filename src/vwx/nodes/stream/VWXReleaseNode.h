#pragma once
// A release; one of the project items the repository factory keeps by item ID.

#include "VROStreamData.h"
#include "VWXStreamTypeNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CReleaseNode : public CStreamTypeNode
{
public:
  CReleaseNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data);
};

} // namespace VWX
} // namespace KOLVEX
