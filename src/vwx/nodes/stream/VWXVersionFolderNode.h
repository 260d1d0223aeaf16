#pragma once
// A folder of project items; one of the project items the repository factory keeps by item ID.

#include "VROStreamData.h"
#include "VWXStreamTypeNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CVersionFolderNode : public CStreamTypeNode
{
public:
  CVersionFolderNode(CReposNodeFactory* pFactory, const VRO::TStreamData& data);
};

} // namespace VWX
} // namespace KOLVEX
