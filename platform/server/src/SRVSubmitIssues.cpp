#include "SRVSubmitIssues.h"

#include <set>

#include "SRVStatus.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

bool CSubmitIssues::Read(WIRE::CReader& in) {
  Clear();
  const std::uint16_t count = in.GetU16();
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
  m_description.clear();
  m_hours.clear();
}

std::uint8_t CSubmitIssues::Check(CIssueWorkflow& workflow) {
  std::set<std::uint32_t> seen;
  for (TEntry& entry : m_entries) {
    // Two actions on one issue would each be checked against the state the
    // other leaves behind.
    if (entry.issue.id != 0 && !seen.insert(entry.issue.id).second) {
      return CIssueWorkflow::kRefused;
    }
    const std::uint8_t status =
        workflow.CheckAtSubmit(entry.issue, entry.actionId, entry.newOwner, m_description, m_hours, entry.planned);
    if (status != TStatus::kOk) {
      return status;
    }
  }
  return TStatus::kOk;
}

std::vector<std::uint32_t> CSubmitIssues::Write(CIssueWorkflow& workflow, std::uint32_t changesetId) {
  std::vector<std::uint32_t> rows;
  for (TEntry& entry : m_entries) {
    rows.push_back(workflow.WriteAtSubmit(entry.planned, m_description, m_hours, changesetId));
  }
  return rows;
}

}  // namespace KOLVEX::SRV
