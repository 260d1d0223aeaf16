#pragma once

#include <cstdint>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// Parent and child links between the issues of one repository. No link
// makes an issue its own ancestor.
class CIssueLinks {
public:
  static constexpr std::uint8_t kUnknown = 1;
  static constexpr std::uint8_t kTypeNotAllowed = 4;
  static constexpr std::uint8_t kCycle = 5;

  CIssueLinks(sqlite3* db, std::uint32_t repositoryId) : m_db(db), m_repositoryId(repositoryId) {}

  // 0 linked (also links there already), 1 an issue unknown, 4 a child
  // of a type the parent's type does not list, 5 the parent itself or an
  // ancestor of it; nothing is linked unless all can be.
  std::uint8_t Add(std::uint32_t parent, const std::vector<std::uint32_t>& children);
  // 0 unlinked, 1 when one of them is not a child of the parent; nothing
  // is unlinked then.
  std::uint8_t Remove(std::uint32_t parent, const std::vector<std::uint32_t>& children);

private:
  bool IsAncestorOrSelf(std::uint32_t candidate, std::uint32_t issue) const;

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
