// Feeds arbitrary text to the expression reader. It may only refuse; what it
// accepts must write back to exactly the text it read, and the owners of a
// tree it accepts are read without fault either way.

#include "FuzzFault.h"
#include "kolvex/wire/WIREExpressionText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  using KOLVEX::WIRE::CExpressionText;
  const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
  const auto tree = CExpressionText::Read(text);
  if (!tree)
    return 0;
  if (CExpressionText::Write(*tree) != text)
    KOLVEX::FUZZ::Fault("an accepted expression text writes back otherwise");
  CExpressionText::Owners(*tree);
  return 0;
}
