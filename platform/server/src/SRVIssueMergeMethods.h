#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The methods of a repository view a merge by issue asks
// (docs/wire-format.md): the issues a merge into a stream can take, as an
// issue enumeration (type 13), narrowed by an issue view; and the
// repository's issue view folders and views (type 22).
class CIssueMergeMethods {
public:
  static constexpr std::uint16_t kMergedIssues = 210;
  static constexpr std::uint16_t kIssueViews = 211;
  static constexpr std::uint8_t kIssueViewEnumType = 22;

  // False when the call is not one of these.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io, WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
