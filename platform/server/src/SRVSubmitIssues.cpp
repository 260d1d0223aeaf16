/*
 * Holds the issue actions sent with a submit and takes them through three steps that must run in
 * order. Read fills the entries, Check plans each one through the workflow and stops at the first
 * refusal, and Write stores the plans that Check left in the entries. Refused and Types look up
 * the stored issues to describe the result.
 */
#include "SRVSubmitIssues.h"

#include <set>

#include "SRVIssueRows.h"
#include "SRVIssueWorkflowRows.h"
#include "SRVStatus.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

bool CSubmitIssues::Read(WIRE::CReader& in) {
  Clear();
  const std::uint16_t count = in.GetU16();
  // The bound is checked before the loop, so a count such as 1001 reads no entry at all.
  if (count > kMaxIssues) {
    return false;
  }
  for (std::uint16_t n = 0; n < count; ++n) {
    TEntry entry;
    WIRE::CRecordCodec::Get(in, entry.issue);
    entry.actionId = in.GetU32();
    entry.newOwner = in.GetU32();
    m_entries.push_back(std::move(entry));
  }
  m_description = in.GetString();
  m_hours = in.GetString();
  return m_description.size() <= kMaxTextBytes && m_hours.size() <= kMaxTextBytes;
}

void CSubmitIssues::Clear() {
  m_entries.clear();
  m_refused.reset();
  m_description.clear();
  m_hours.clear();
}

std::uint8_t CSubmitIssues::Check(CIssueWorkflow& workflow) {
  m_refused.reset();
  std::set<std::uint32_t> seen;
  for (std::size_t n = 0; n < m_entries.size(); ++n) {
    TEntry& entry = m_entries[n];
    // Two actions on one issue would each be checked against the state the
    // other leaves behind.
    std::uint8_t status = CIssueWorkflow::kRefused;
    // Id 0 may occur any number of times, since such entries name no stored issue. For the ids 0,
    // 7, 0, 7 the fourth entry fails to insert, keeps kRefused and is never planned.
    if (entry.issue.id == 0 || seen.insert(entry.issue.id).second) {
      status =
          workflow.CheckAtSubmit(entry.issue, entry.actionId, entry.newOwner, m_description, m_hours, entry.planned);
    }
    if (status != TStatus::kOk) {
      m_refused = n;
      return status;
    }
  }
  return TStatus::kOk;
}

std::set<std::uint32_t> CSubmitIssues::Types(sqlite3* db, std::uint32_t repositoryId) const {
  std::set<std::uint32_t> types;
  CIssueRows rows(db, repositoryId);
  for (const TEntry& entry : m_entries) {
    // The stored issue's type decides, never the one the client sent.
    if (const std::optional<WIRE::TIssueRecord> stored =
            entry.issue.id != 0 ? rows.One(entry.issue.id) : std::nullopt) {
      types.insert(stored->typeId);
    }
  }
  return types;
}

std::optional<CSubmitIssues::TRefused> CSubmitIssues::Refused(sqlite3* db, std::uint32_t repositoryId) const {
  // Nothing to report before a refusal; the range test keeps the index from reaching past the
  // entries.
  if (!m_refused || *m_refused >= m_entries.size()) {
    return std::nullopt;
  }
  const TEntry& entry = m_entries[*m_refused];
  TRefused refused{entry.issue.id, entry.issue.ref, entry.actionId, std::to_string(entry.actionId)};
  // The type sent with the issue serves only when no stored one is found, because the action's
  // name is looked up by number and type together.
  std::uint32_t typeId = entry.issue.typeId;
  if (entry.issue.id != 0) {
    if (const std::optional<WIRE::TIssueRecord> stored = CIssueRows(db, repositoryId).One(entry.issue.id)) {
      refused.ref = stored->ref;
      typeId = stored->typeId;
    }
  }
  if (const std::optional<WIRE::TIssueActionRecord> action = CIssueWorkflowRows(db).Action(entry.actionId, typeId)) {
    refused.action = action->name;
  }
  return refused;
}

std::vector<std::uint32_t> CSubmitIssues::Write(CIssueWorkflow& workflow, std::uint32_t changesetId) {
  std::vector<std::uint32_t> rows;
  for (TEntry& entry : m_entries) {
    rows.push_back(workflow.WriteAtSubmit(entry.planned, m_description, m_hours, changesetId));
  }
  return rows;
}

}  // namespace KOLVEX::SRV
