#pragma once
// A project; one of the project items the repository factory keeps by item ID.

#include "VROStreamData.h"
#include "VWXStreamTypeNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CProjectNode : public CStreamTypeNode
{
public:
  CProjectNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data);
};

} // namespace VWX
} // namespace KOLVEX
