/*
 * Lists and edits the merge rules of one repository on behalf of one user. Add and Update pass the
 * rule through Check before they write, while Delete tests only the permission on the destination.
 * Each write follows the same order: open a CAdminChange, change the rule, log the event, commit.
 * Refusals return before the change is opened, so they leave neither a rule nor a log row.
 */
#include "SRVMergePathSource.h"

#include "SRVAdminChange.h"
#include "SRVChangeTable.h"
#include "SRVHub.h"
#include "SRVRecordBytes.h"
#include "SRVStreamAccess.h"
#include "SRVSystemEvent.h"

namespace KOLVEX::SRV {

namespace {

// An id with no user gives an empty name, so the event is still logged.
std::string UserName(sqlite3* db, std::uint32_t userId) {
  CStatement find(db, "SELECT name FROM user WHERE id = ?1");
  find.Bind(1, userId);
  return find.Step() ? find.Text(0) : std::string();
}

}  // namespace

std::vector<TBytes> CMergePathSource::List() {
  sqlite3* db = m_hub.Store().Handle();
  const CStreamAccess access(db);
  std::vector<TBytes> records;
  for (const WIRE::TMergePathRecord& rule :
       CMergeRules(db).List(m_repositoryId, m_query.destStreamId, m_query.sourceStreamId)) {
    // One unreadable end is enough to hide the rule, as its record names both streams.
    if (m_query.availableOnly && (!access.Grants(rule.sourceStreamId, m_userId, CStreamAccess::kRead) ||
                                  !access.Grants(rule.destStreamId, m_userId, CStreamAccess::kRead))) {
      continue;
    }
    records.push_back(RecordBytes(rule));
  }
  return records;
}

std::uint8_t CMergePathSource::Check(const WIRE::TMergePathRecord& rule) const {
  const CChangeTable changes(m_hub.Store().Handle());
  // A stream cannot merge into itself, and both ends must lie in this repository. This comes
  // before the permission test, so a foreign stream gives kFailed and not kDenied.
  if (rule.sourceStreamId == rule.destStreamId || changes.RepositoryOf(rule.sourceStreamId) != m_repositoryId ||
      changes.RepositoryOf(rule.destStreamId) != m_repositoryId) {
    return TStatus::kFailed;
  }
  // The size limit holds for every entry sent, including keys other than the two filters.
  for (const auto& [key, bytes] : rule.filters.Entries()) {
    if (bytes.size() > CMergeRules::kMaxFilter) {
      return TStatus::kFailed;
    }
  }
  // Only the two filters are kept; a filter must be text.
  for (std::uint16_t key : {WIRE::TMergePathRecord::kIncludeFilter, WIRE::TMergePathRecord::kExcludeFilter}) {
    if (rule.filters.Has(key)) {
      rule.filters.GetText(key);
    }
  }
  if (!CStreamAccess(m_hub.Store().Handle()).MayMergeInto(rule.destStreamId, m_userId)) {
    return TStatus::kDenied;
  }
  return TStatus::kOk;
}

void CMergePathSource::Log(CAdminChange& change, const WIRE::TMergePathRecord& rule, const char* what) const {
  const CStreamAccess access(m_hub.Store().Handle());
  WIRE::CPropertySet row = TSystemEvent::Row(UserName(m_hub.Store().Handle(), m_userId));
  row.SetInt(TSystemEvent::kKeyRepository, static_cast<std::int32_t>(m_repositoryId));
  // The event is filed under the destination, the stream whose permission governs the rule; the
  // source appears only in the text.
  row.SetInt(TSystemEvent::kKeyStream, static_cast<std::int32_t>(rule.destStreamId));
  change.LogEvent("Merge rule '" + access.PathOf(rule.sourceStreamId) + "' to '" + access.PathOf(rule.destStreamId) +
                       "' " + what,
                   row);
}

std::uint8_t CMergePathSource::Add(WIRE::CReader& in, TBytes& stored) {
  WIRE::TMergePathRecord rule = ReadWhole<WIRE::TMergePathRecord>(in);
  const std::uint8_t status = Check(rule);
  if (status != TStatus::kOk) {
    return status;
  }
  CMergeRules rules(m_hub.Store().Handle());
  // A pair of streams has at most one rule in each direction: 3 to 5 blocks a second 3 to 5.
  // Update needs no such test, as it cannot change the pair.
  if (rules.FindPair(rule.sourceStreamId, rule.destStreamId)) {
    return CMergeRules::kExists;
  }
  CAdminChange change(m_hub);
  rule.id = rules.Insert(m_repositoryId, rule);
  Log(change, rule, "created");
  change.Commit();
  // The record is read back from the table, so the client gets the rule as stored, with its new
  // id.
  stored = RecordBytes(*rules.Find(m_repositoryId, rule.id));
  return TStatus::kOk;
}

// The streams are the rule's for good: its state records belong to them.
std::uint8_t CMergePathSource::Update(WIRE::CReader& in) {
  const WIRE::TMergePathRecord rule = ReadWhole<WIRE::TMergePathRecord>(in);
  CMergeRules rules(m_hub.Store().Handle());
  const std::optional<WIRE::TMergePathRecord> stored = rules.Find(m_repositoryId, rule.id);
  // Compared with the stored rule before Check, so an attempt to move a rule to other streams
  // fails whatever the user's rights are.
  if (!stored || stored->sourceStreamId != rule.sourceStreamId || stored->destStreamId != rule.destStreamId) {
    return TStatus::kFailed;
  }
  const std::uint8_t status = Check(rule);
  if (status != TStatus::kOk) {
    return status;
  }
  CAdminChange change(m_hub);
  rules.UpdateFlagsAndFilters(rule);
  Log(change, rule, "changed");
  change.Commit();
  return TStatus::kOk;
}

std::uint8_t CMergePathSource::Delete(std::uint32_t id) {
  CMergeRules rules(m_hub.Store().Handle());
  // The rule is loaded before it is deleted: its destination decides the permission, and Log needs
  // both streams once the row is gone.
  const std::optional<WIRE::TMergePathRecord> rule = rules.Find(m_repositoryId, id);
  if (!rule) {
    return TStatus::kFailed;
  }
  // Check is not used here, since the rule's filters have no bearing on whether it may be removed.
  if (!CStreamAccess(m_hub.Store().Handle()).MayMergeInto(rule->destStreamId, m_userId)) {
    return TStatus::kDenied;
  }
  CAdminChange change(m_hub);
  rules.Delete(*rule);
  Log(change, *rule, "deleted");
  change.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
