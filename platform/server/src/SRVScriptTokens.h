#pragma once

#include <string>
#include <vector>

namespace KOLVEX::SRV {

// Splits one script line into words. Double quotes group a word with its
// spaces (\" and \\ escape inside them) and are removed; '#' outside quotes
// starts a comment. Throws EStartupError on an unterminated quote.
class CScriptTokens {
public:
  static std::vector<std::string> Split(const std::string& line);
};

}  // namespace KOLVEX::SRV
