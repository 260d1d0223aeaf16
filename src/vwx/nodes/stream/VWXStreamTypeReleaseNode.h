#pragma once
// One release row, named after the release.

#include "VROStreamData.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamTypeReleaseNode : public TRecordNode<VRO::TStreamData>
{
public:
  CStreamTypeReleaseNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record);
};

} // namespace VWX
} // namespace KOLVEX
