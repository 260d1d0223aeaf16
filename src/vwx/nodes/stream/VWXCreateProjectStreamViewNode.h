#pragma once
// The view that offers to create a stream for a project version that has none, once per application; its window comes with the projects perspective.

#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

class CCreateProjectStreamViewNode : public CNode
{
public:
  explicit CCreateProjectStreamViewNode(CServerNodeFactory* pFactory)
    : CNode(NODE_TYPE_CREATE_PROJECT_STREAM_VIEW, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Create Project Stream"), STYLE_CAN_OPEN)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
