#pragma once
// The users of a server, under its connection node; what an administrator does with them comes with the user administration.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CUsersNode : public CNode
{
public:
  explicit CUsersNode(CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_USERS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Users"), STYLE_CAN_OPEN)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
