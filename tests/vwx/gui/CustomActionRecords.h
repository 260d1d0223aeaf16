#pragma once
// Custom actions added through a connection's enumeration, as an
// administrator's client would: each a plain action "run" with its name
// and availability bits (0x1 servers, 0x2 repositories, 0x4 streams, 0x8
// workspaces).

#include "VROCustomAction.h"
#include "VROCustomActionEnum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace TEST {

inline void AddCustomActions(VRO::CCustomActionEnum& actions,
                             const std::vector<std::pair<const wchar_t*, uint32_t>>& aActions)
{
  for (const auto& action : aActions)
  {
    VRO::TCustomAction record;
    record.bAction = true;
    record.strName = action.first;
    record.strValue = L"run";
    record.nAvailability = action.second;
    ASSERT_EQ(actions.Add(record), 0) << wxString(action.first);
  }
}

} // namespace TEST
} // namespace KOLVEX
