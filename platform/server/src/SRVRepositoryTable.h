#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// The repositories: as message 11 lists them (id, name, flags; 0x2: the
// repository tracks issues), created with their options and two access
// lists by method 5 and deleted with their streams by method 6.
class CRepositoryTable {
public:
  struct TRepository {
    std::uint32_t id = 0;
    std::string name;
    std::uint32_t flags = 0;
  };
  using TAccessList = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  struct TNewRepository {
    std::string name;
    std::string initialProject;
    bool trackIssues = false;
    bool createProject = false;
    bool option3 = false;
    std::string issueRefFormat;
    TAccessList users;
    TAccessList second;
  };
  static constexpr std::uint32_t kIssues = 0x2;

  explicit CRepositoryTable(sqlite3* db) : m_db(db) {}
  std::vector<TRepository> All() const;
  std::optional<TRepository> Find(std::uint32_t id) const;
  // The new id; nothing when the name is taken.
  std::optional<std::uint32_t> Create(const TNewRepository& repository);
  void Delete(std::uint32_t id);
  // False when another repository bears the name, whatever its case.
  bool Rename(std::uint32_t id, const std::string& name);
  // The repository of the name with these flags: an existing one keeps
  // everything else, a new one gets its root stream (--repository).
  void Ensure(const std::string& name, std::uint32_t flags);
  // Whether the user may open the repository: when its first access list
  // is empty, or an entry for everyone (0), the user or a group holding
  // the user grants any permission.
  bool MayOpen(std::uint32_t id, std::uint32_t userId) const;
  // The size of 11 listing every repository and one more of this name.
  std::size_t ListSizeWith(const std::string& name) const;

private:
  void AddAccess(std::uint32_t id, int list, const TAccessList& entries);

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
