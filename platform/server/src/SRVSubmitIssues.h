#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SRVIssueWorkflow.h"
#include "kolvex/wire/WIREIssueRecords.h"
#include "kolvex/wire/WIREReader.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The issue actions a submit takes with its changeset (docs/wire-format.md,
// the tail of the last items call): every action is checked before the
// changeset is made, and all of them are written in its transaction, so
// that one refused action refuses the whole submit and writes nothing.
class CSubmitIssues {
public:
  // The most issues one submit acts on.
  static constexpr std::size_t kMaxIssues = 1000;
  static constexpr std::size_t kMaxTextBytes = 64 * 1024;

  // The issue block after the merge number; false when it breaks a bound.
  bool Read(WIRE::CReader& in);
  bool Empty() const { return m_entries.empty(); }
  void Clear();

  // 0 when every action may be taken, else the first refusal's status
  // (1 not valid, 4 no right); an issue named twice is refused (1).
  std::uint8_t Check(CIssueWorkflow& workflow);
  // The action Check refused, as the refusal's reply names it: the issue
  // and its reference as stored (as sent when there is none), the action
  // and its name (its number when the type has none of that number).
  struct TRefused {
    std::uint32_t issueId = 0;
    std::string ref;
    std::uint32_t actionId = 0;
    std::string action;
  };
  std::optional<TRefused> Refused(sqlite3* db, std::uint32_t repositoryId) const;
  // The issue types the submit acts on, as the store knows its issues.
  std::set<std::uint32_t> Types(sqlite3* db, std::uint32_t repositoryId) const;
  // Inside the submit's transaction, after Check: the event-log rows to
  // announce once the transaction is committed.
  std::vector<std::uint32_t> Write(CIssueWorkflow& workflow, std::uint32_t changesetId);

private:
  struct TEntry {
    WIRE::TIssueRecord issue;
    std::uint32_t actionId = 0;
    // 0: none given, the issue keeps its owner.
    std::uint32_t newOwner = 0;
    CIssueWorkflow::TPlanned planned;
  };
  std::vector<TEntry> m_entries;
  // The entry Check refused; none while it refused nothing.
  std::optional<std::size_t> m_refused;
  std::string m_description;
  std::string m_hours;
};

}  // namespace KOLVEX::SRV
