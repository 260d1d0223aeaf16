#pragma once
// The server scripts; their list comes with the script administration.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CScriptsNode : public CNode
{
public:
  explicit CScriptsNode(CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_SCRIPTS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Scripts"), STYLE_CAN_OPEN)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
