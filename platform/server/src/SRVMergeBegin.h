#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The methods of a repository view that begin a merge or a submit: each
// makes the object of that type (41 quick merge, 46 slow merge, 11 submit,
// 31 a merge into one of the user's workspaces, named by its id),
// announces it and answers status 0 and its handle.
class CMergeBegin {
public:
  static constexpr std::uint16_t kBeginQuickMerge = 41;
  static constexpr std::uint16_t kBeginSlowMerge = 46;
  static constexpr std::uint16_t kBeginSubmit = 11;
  static constexpr std::uint16_t kBeginMerge = 173;

  // False when the call is not one of these.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
