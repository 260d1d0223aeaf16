#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// View method 198: string the user's issues filter, u32 first: u32 total,
// u16 count and that many user-issue records from the first-th on, as many
// as one reply holds; 1 for a filter of any other form
// (docs/wire-format.md). The filter's owner ids are bound, never its text.
class CUserIssueMethod {
public:
  static constexpr std::uint16_t kCode = 198;

  static void Answer(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io, WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
