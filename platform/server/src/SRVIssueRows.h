#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kolvex/wire/WIREIssueRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

class CStatement;

// The issues of one repository as records: whole, with their values and
// whether they have children or a parent, in type and id order.
class CIssueRows {
public:
  CIssueRows(sqlite3* db, std::uint32_t repositoryId) : m_db(db), m_repositoryId(repositoryId) {}

  std::vector<WIRE::TIssueRecord> All() const;
  std::optional<WIRE::TIssueRecord> One(std::uint32_t id) const;
  std::optional<WIRE::TIssueRecord> ByRef(const std::string& ref) const;
  std::vector<WIRE::TIssueRecord> Children(std::uint32_t id) const;
  std::vector<WIRE::TIssueRecord> Parents(std::uint32_t id) const;
  std::vector<WIRE::TIssueRecord> OwnedBy(const std::vector<std::uint32_t>& owners) const;
  // The issues whose reference or a string field's value holds the text
  // (ASCII letters in either case unless matchCase), of the listed types
  // (none listed: every type). The text is matched as it stands.
  std::vector<WIRE::TIssueRecord> Search(const std::string& text, bool matchCase,
                                         const std::vector<std::uint32_t>& typeIds) const;

private:
  // The rows the statement's ?2 selects by the condition, ?1 the repository.
  std::vector<WIRE::TIssueRecord> Select(const char* condition, const std::function<void(CStatement&)>& bind) const;
  // Whether the reference of an issue of any type can hold the text.
  bool ARefCanHold(const std::string& text, bool matchCase) const;

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
