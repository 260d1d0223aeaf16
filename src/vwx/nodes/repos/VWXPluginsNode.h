#pragma once
// The plug-ins of a server; their list comes with the plug-in administration.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CPluginsNode : public CNode
{
public:
  explicit CPluginsNode(CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_PLUGINS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Plug-ins"), STYLE_CAN_OPEN)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
