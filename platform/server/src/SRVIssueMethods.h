#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The methods of a repository view that hand out issue enumerations
// (type 13): every issue, one by id, the children or the parents of one,
// one by reference, and a search, and the issue history (type 21)
// (docs/wire-format.md). Each answers the
// status and the new object's handle; 2 before profile 2005/4.
class CIssueMethods {
public:
  static constexpr std::uint16_t kAll = 190;
  static constexpr std::uint16_t kById = 191;
  static constexpr std::uint16_t kChildren = 192;
  static constexpr std::uint16_t kParents = 193;
  static constexpr std::uint16_t kByRef = 194;
  static constexpr std::uint16_t kSearch = 195;
  // The issue history object (type 21).
  static constexpr std::uint16_t kHistory = 196;
  // string a filter text, bool, bool (unused): the issues of the owners a
  // "my issues" filter names; 1 for a text of any other form.
  static constexpr std::uint16_t kFiltered = 197;
  // The longest reference and search text taken.
  static constexpr std::size_t kMaxRefChars = 255;
  static constexpr std::size_t kMaxSearchChars = 1024;

  // False when the call is not one of these.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
