#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KOLVEX::SRV {

// --force-answer TYPE:METHOD:ANSWER[@N]: a method call on an object of
// that type (0: the connection's handle 0) is answered with the status
// ANSWER, or with a closed connection for "close", instead of being
// carried out; with @N only the Nth such call of the server's life. An
// ANSWER of STATUS+HEX follows the status with those bytes, so that a test
// can hand the client values no sound server sends.
// --close-after TYPE:METHOD[@N]: the call is carried out in full, and the
// connection is closed instead of its answer.
// --delay-answer TYPE:METHOD:MS[@N]: the call is carried out MS
// milliseconds late; the session reads nothing else meanwhile, other
// sessions are served.
struct TForcedAnswer {
  std::uint8_t type = 0;
  std::uint16_t method = 0;
  bool close = false;
  // The call runs first (--close-after).
  bool afterCall = false;
  std::uint8_t status = 0;
  // The answer's values after the status (STATUS+HEX).
  std::vector<std::uint8_t> values;
  unsigned nth = 0;  // 0: every call
  unsigned delayMs = 0;

  // Throws EStartupError naming the option for a value of another form.
  static TForcedAnswer Parse(const std::string& value);
  static TForcedAnswer ParseCloseAfter(const std::string& value);
  static TForcedAnswer ParseDelay(const std::string& value);
};

// The rules and how many calls each type and method has seen.
class CForcedAnswers {
public:
  explicit CForcedAnswers(const std::vector<TForcedAnswer>& rules) : m_rules(rules) {}
  // Counts the call; the rule that takes it, if any.
  std::optional<TForcedAnswer> Take(std::uint8_t type, std::uint16_t method);

private:
  const std::vector<TForcedAnswer>& m_rules;
  std::map<std::pair<std::uint8_t, std::uint16_t>, unsigned> m_counts;
};

}  // namespace KOLVEX::SRV
