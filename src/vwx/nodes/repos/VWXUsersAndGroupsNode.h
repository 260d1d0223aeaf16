#pragma once
// The users and groups of a server in one list, as the user selection shows them; its rows come with the user administration.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CUsersAndGroupsNode : public CNode
{
public:
  explicit CUsersAndGroupsNode(CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_USERS_AND_GROUPS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Users and Groups"), STYLE_CAN_OPEN)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
