#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The methods of a repository view around merge rules (docs/wire-format.md):
// the rules as an enumeration (type 47), the changesets of a rule in one
// state (type 48) or those of many rules in one answer, and a stream's own access list, which decides the read
// and submit permissions on it in place of the global stream table.
class CMergeRuleMethods {
public:
  static constexpr std::uint16_t kMergePaths = 170;
  static constexpr std::uint16_t kMergePathChanges = 171;
  static constexpr std::uint16_t kSetStreamAccess = 172;
  static constexpr std::uint16_t kRulesPathChanges = 174;
  static constexpr std::uint32_t kMaxRulesPerCall = 10000;
  static constexpr std::uint8_t kMergePathEnumType = 47;
  static constexpr std::uint8_t kMergePathChangeEnumType = 48;

  // False when the call is not one of these.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
