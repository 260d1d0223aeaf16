#pragma once
// The "History" list of the project item a stream belongs to. It keeps the
// item's record, which its factory compares with a fresher one.

#include "VROStreamData.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamTypeChangesetsNode : public TRecordNode<VRO::TStreamData>
{
public:
  CStreamTypeChangesetsNode(CStreamNodeFactory* pFactory, const VRO::TStreamData& item);
};

} // namespace VWX
} // namespace KOLVEX
