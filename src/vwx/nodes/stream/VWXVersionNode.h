#pragma once
// A version of a project; one of the project items the repository factory keeps by item ID.

#include "VROStreamData.h"
#include "VWXStreamTypeNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CVersionNode : public CStreamTypeNode
{
public:
  CVersionNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data);
};

} // namespace VWX
} // namespace KOLVEX
