/*
 * Checks whether a path from outside can be used as a plain relative path, and describes the first
 * thing wrong with it. Fault tests the path as a whole (length, UTF-8, forbidden characters), then
 * cuts it at each '/' and hands the pieces to ItemFault. An empty result means no fault was found.
 * The UTF-8 check must come before the character scan, since Next reads continuation bytes without
 * checking for them.
 */
#include "kolvex/wire/WIREPlainPath.h"

#include <algorithm>
#include <cctype>

#include "kolvex/wire/WIREUtf8.h"

namespace KOLVEX::WIRE {

namespace {

// Case is folded, so '.Kolvex' is caught as well as '.kolvex'.
bool IsMetadataName(const std::string& item) {
  std::string lower;
  for (char c : item) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower == ".kolvex" || lower == "_kolvex";
}

// The code point of a valid UTF-8 sequence at text[i]; i moves past it.
char32_t Next(const std::string& text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  // The lead byte gives the length: E2 80 AE has n = 3, keeps 2 from E2, and becomes 0x202E, which
  // IsForbidden refuses.
  const std::size_t n = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
  char32_t c = n == 1 ? b0 : b0 & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  }
  i += n;
  return c;
}

}  // namespace

bool CPlainPath::IsForbidden(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string CPlainPath::Fault(const std::string& path) {
  if (path.empty()) {
    return "an empty path";
  }
  if (path.size() > kMaxPath) {
    return "a path longer than " + std::to_string(kMaxPath) + " bytes";
  }
  if (!CUtf8::IsValid(path.data(), path.size())) {
    return "a path that is not valid UTF-8";
  }
  for (std::size_t i = 0; i < path.size();) {
    if (IsForbidden(Next(path, i))) {
      return "a control character or a change of text direction";
    }
  }
  std::size_t start = 0;
  // The <= gives a trailing slash its empty last item: 'a/' has size 2, so start = 2 still runs
  // and yields an empty item.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string fault = ItemFault(path.substr(start, end - start));
    if (!fault.empty()) {
      return fault;
    }
    start = end + 1;
  }
  return "";
}

std::string CPlainPath::ItemFault(const std::string& item) {
  if (item.empty()) {
    return "an empty item";
  }
  if (item == "." || item == "..") {
    return "the item '" + item + "'";
  }
  if (IsMetadataName(item)) {
    return "the workspace's own folder";
  }
  if (item.size() > kMaxItem) {
    return "an item longer than " + std::to_string(kMaxItem) + " bytes";
  }
  return "";
}

}  // namespace KOLVEX::WIRE
