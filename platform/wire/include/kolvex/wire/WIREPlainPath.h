#pragma once

#include <cstddef>
#include <string>

namespace KOLVEX::WIRE {

// The rule a path from a stream's root must meet to be submitted: the
// server refuses any other (status 8), and the client checks it before it
// sends, so that both say the same. It is stricter than some file systems
// on purpose: a name one client cannot write must not reach any client.
class CPlainPath {
public:
  static constexpr std::size_t kMaxItem = 255;
  static constexpr std::size_t kMaxPath = 4096;

  // Why the path is not plain, as a phrase ("an item longer than 255
  // bytes"); empty when it is.
  static std::string Fault(const std::string& path);
  static bool IsPlain(const std::string& path) { return Fault(path).empty(); }

private:
  static std::string ItemFault(const std::string& item);
  // A character no name may hold: a control character or one that turns
  // the direction of the text around it.
  static bool IsForbidden(char32_t c);
};

}  // namespace KOLVEX::WIRE
