#pragma once
// The list of users and groups shown by the user and group pickers and the
// permissions control, one entry per row.

#include "VROGroup.h"
#include "VROUser.h"

namespace KOLVEX {
namespace VWX {

class CUserGroupList
{
public:
  // A user entry (flag true) or a group entry; the record the flag does not
  // name stays at its default. Rows are addressed by index, never searched,
  // so the entry has no comparison.
  struct TUserGroupInfo
  {
    TUserGroupInfo() : bUser(true) {}

    bool bUser;
    VRO::TUser tUser;
    VRO::TGroup tGroup;
  };
};

} // namespace VWX
} // namespace KOLVEX
