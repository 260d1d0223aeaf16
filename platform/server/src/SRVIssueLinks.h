#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

class CHub;

// Parent and child links between the issues of one repository. No link
// makes an issue its own ancestor. A change and its event-log row commit
// together; a refusal writes its row alone.
class CIssueLinks {
public:
  static constexpr std::uint8_t kUnknown = 1;
  static constexpr std::uint8_t kTypeNotAllowed = 4;
  static constexpr std::uint8_t kCycle = 5;

  CIssueLinks(CHub& hub, std::uint32_t repositoryId, std::string userName);

  // 0 linked (also links there already), 1 an issue unknown, 4 a child
  // of a type the parent's type does not list, 5 the parent itself or an
  // ancestor of it; nothing is linked unless all can be.
  std::uint8_t Add(std::uint32_t parent, const std::vector<std::uint32_t>& children);
  // 0 unlinked, 1 when one of them is not a child of the parent; nothing
  // is unlinked then.
  std::uint8_t Remove(std::uint32_t parent, const std::vector<std::uint32_t>& children);

private:
  bool IsAncestorOrSelf(std::uint32_t candidate, std::uint32_t issue) const;
  std::uint8_t Check(std::uint32_t parent, const std::vector<std::uint32_t>& children) const;
  std::uint8_t Refuse(std::uint8_t status, const std::string& what);

  CHub& m_hub;
  sqlite3* m_db;
  std::string m_userName;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
