#pragma once
// The event log of a server; its list comes with the event log.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CEventLogNode : public CNode
{
public:
  explicit CEventLogNode(CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_EVENT_LOG, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Event Log"), STYLE_CAN_OPEN)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
