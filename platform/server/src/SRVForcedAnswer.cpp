#include "SRVForcedAnswer.h"

#include "SRVStartupError.h"

namespace KOLVEX::SRV {

namespace {

const char kForceForm[] = "--force-answer needs TYPE:METHOD:ANSWER[@N], not '";
const char kCloseForm[] = "--close-after needs TYPE:METHOD[@N], not '";
const char kDelayForm[] = "--delay-answer needs TYPE:METHOD:MS[@N], not '";

unsigned long Number(const std::string& text, unsigned long max, const std::string& value,
                     const char* form = kForceForm) {
  std::size_t used = 0;
  unsigned long n = 0;
  try {
    n = std::stoul(text, &used, 0);
  } catch (const std::exception&) {
    used = 0;
  }
  if (text.empty() || used != text.size() || n > max || text[0] == '-' || text[0] == '+') {
    throw EStartupError(form + value + "'");
  }
  return n;
}

// The N of a trailing "@N" (0 without one), which is taken off the text.
unsigned Nth(std::string& text, const std::string& value, const char* form, const char* option) {
  const std::size_t at = text.find('@');
  if (at == std::string::npos) {
    return 0;
  }
  const unsigned nth = static_cast<unsigned>(Number(text.substr(at + 1), 1000000, value, form));
  if (nth == 0) {
    throw EStartupError(std::string(option) + " counts calls from 1, not '" + value + "'");
  }
  text = text.substr(0, at);
  return nth;
}

// The bytes of the hex pairs after a status's '+'; a frame must hold them.
std::vector<std::uint8_t> HexValues(const std::string& hex, const std::string& value) {
  const std::size_t kMaxValues = 65000;
  if (hex.empty() || hex.size() % 2 != 0 || hex.size() / 2 > kMaxValues ||
      hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    throw EStartupError("--force-answer needs STATUS+HEX with pairs of hex digits for at most 65,000 bytes, not '" +
                        value + "'");
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

}  // namespace

TForcedAnswer TForcedAnswer::Parse(const std::string& value) {
  const std::size_t first = value.find(':');
  const std::size_t second = first == std::string::npos ? first : value.find(':', first + 1);
  if (second == std::string::npos) {
    throw EStartupError("--force-answer needs TYPE:METHOD:ANSWER[@N], not '" + value + "'");
  }
  TForcedAnswer rule;
  rule.type = static_cast<std::uint8_t>(Number(value.substr(0, first), 255, value));
  rule.method = static_cast<std::uint16_t>(Number(value.substr(first + 1, second - first - 1), 0x7FFF, value));
  std::string answer = value.substr(second + 1);
  rule.nth = Nth(answer, value, kForceForm, "--force-answer");
  const std::size_t plus = answer.find('+');
  if (plus != std::string::npos) {
    rule.values = HexValues(answer.substr(plus + 1), value);
    answer = answer.substr(0, plus);
  }
  if (answer == "close" && rule.values.empty()) {
    rule.close = true;
  } else {
    rule.status = static_cast<std::uint8_t>(Number(answer, 255, value));
  }
  return rule;
}

TForcedAnswer TForcedAnswer::ParseCloseAfter(const std::string& value) {
  const std::size_t colon = value.find(':');
  if (colon == std::string::npos) {
    throw EStartupError(kCloseForm + value + "'");
  }
  TForcedAnswer rule;
  rule.close = true;
  rule.afterCall = true;
  rule.type = static_cast<std::uint8_t>(Number(value.substr(0, colon), 255, value, kCloseForm));
  std::string method = value.substr(colon + 1);
  rule.nth = Nth(method, value, kCloseForm, "--close-after");
  rule.method = static_cast<std::uint16_t>(Number(method, 0x7FFF, value, kCloseForm));
  return rule;
}

TForcedAnswer TForcedAnswer::ParseDelay(const std::string& value) {
  const std::size_t first = value.find(':');
  const std::size_t second = first == std::string::npos ? first : value.find(':', first + 1);
  if (second == std::string::npos) {
    throw EStartupError(kDelayForm + value + "'");
  }
  TForcedAnswer rule;
  rule.type = static_cast<std::uint8_t>(Number(value.substr(0, first), 255, value, kDelayForm));
  rule.method =
      static_cast<std::uint16_t>(Number(value.substr(first + 1, second - first - 1), 0x7FFF, value, kDelayForm));
  std::string ms = value.substr(second + 1);
  rule.nth = Nth(ms, value, kDelayForm, "--delay-answer");
  rule.delayMs = static_cast<unsigned>(Number(ms, 3600000, value, kDelayForm));
  return rule;
}

std::optional<TForcedAnswer> CForcedAnswers::Take(std::uint8_t type, std::uint16_t method) {
  bool any = false;
  for (const TForcedAnswer& rule : m_rules) {
    any = any || (rule.type == type && rule.method == method);
  }
  if (!any) {
    return std::nullopt;
  }
  const unsigned call = ++m_counts[{type, method}];
  for (const TForcedAnswer& rule : m_rules) {
    if (rule.type == type && rule.method == method && (rule.nth == 0 || rule.nth == call)) {
      return rule;
    }
  }
  return std::nullopt;
}

}  // namespace KOLVEX::SRV
