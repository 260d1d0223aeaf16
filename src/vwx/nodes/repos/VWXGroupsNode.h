#pragma once
// The groups of a server, under its connection node; their administration comes with the user administration.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CGroupsNode : public CNode
{
public:
  explicit CGroupsNode(CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_GROUPS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Groups"), STYLE_CAN_OPEN)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
