#pragma once

#include "SRVServerDetails.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

// Encodes the details message (handle 0, code 0, caller id 0).
class CDetailsMessage {
public:
  static constexpr std::uint16_t kCode = 0;

  // Throws EStartupError when cutBytes reaches into the header.
  static WIRE::CMessage Build(const TServerDetails& details);
};

}  // namespace KOLVEX::SRV
