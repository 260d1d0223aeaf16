#pragma once

#include <string>
#include <vector>

#include "SRVScriptStep.h"

namespace KOLVEX::SRV {

// A scripted conversation, one step a line (docs/local-server.md):
//   send HANDLE CODE [caller=N] VALUE...   u8:N u16:N u32:N bool:B str:TEXT
//                                          id:HEX40 sha1:HEX40 bin:HEX raw:HEX
//   send-hex HEX...
//   send-details
//   wait-for CODE [TIMEOUT_MS]
//   sleep MS
//   close
//   expect-eof [TIMEOUT_MS]
// Parse errors name the line and throw EStartupError.
class CScript {
public:
  static constexpr unsigned kDefaultTimeoutMs = 5000;

  static std::vector<TScriptStep> Parse(const std::string& text);
  static std::vector<TScriptStep> Load(const std::string& path);

private:
  static TScriptStep ParseStep(const std::vector<std::string>& words);
  static void ParseSend(const std::vector<std::string>& words, TScriptStep& step);
  static void PutValue(WIRE::CWriter& writer, const std::string& word);
  static unsigned long Number(const std::string& text, unsigned long max);
  static void Arity(const std::vector<std::string>& words, std::size_t least, std::size_t most);
};

}  // namespace KOLVEX::SRV
