/*
 * Lists the changesets that stand in one state on a merge rule and carries out the calls that add,
 * remove or update such a state. Listing uses the query given at construction, while a move names
 * its own streams and changeset and is checked from scratch. Changes go through CMergeRules, after
 * Check has accepted them.
 */
#include "SRVMergeStateSource.h"

#include "SRVChangeTable.h"
#include "SRVChangesetSummary.h"
#include "SRVListedSummaries.h"
#include "SRVMergeRules.h"
#include "SRVRecordBytes.h"
#include "SRVRecordList.h"
#include "SRVStreamAccess.h"

namespace KOLVEX::SRV {

bool CMergeStateSource::IsState(std::uint16_t state) {
  return state == WIRE::TMergePathChangeRecord::kPending || state == WIRE::TMergePathChangeRecord::kExcluded ||
         state == WIRE::TMergePathChangeRecord::kInProgress;
}

std::vector<TBytes> CMergeStateSource::List() {
  CRecordList records;
  ListInto(records);
  return records.Split();
}

void CMergeStateSource::ListInto(CRecordList& records) {
  // Kept prepared: a window showing many rules lists each of them in turn.
  // Ordered by the state's own number, the changeset's, so that the rule's
  // index hands the rows out newest first.
  static const std::string s_sql = CChangesetSummary::SelectOwn() +
                                   "JOIN merge_state s ON s.refno = c.id AND s.source = c.stream_id "
                                   "WHERE c.repository_id = ?1 AND c.stream_id = ?2 AND s.destination = ?3 AND "
                                   "s.state = ?4 ORDER BY s.refno DESC";
  // The kept statement goes with SQL text that is built once and stays the same, as all that
  // varies is bound.
  CStatement rows(m_db, s_sql.c_str(), CStatement::TKept{});
  rows.Bind(1, m_repositoryId).Bind(2, m_query.sourceStreamId).Bind(3, m_query.destStreamId).Bind(4, m_query.state);
  CListedSummaries summaries(m_db, m_repositoryId);
  WIRE::TChangesetSummaryView summary;
  while (rows.Step()) {
    summaries.Read(rows, summary);
    records.Add(summary);
  }
}

std::uint8_t CMergeStateSource::Check(const WIRE::TMergePathChangeRecord& move, bool withState) const {
  const CMergeRules rules(m_db);
  const std::optional<WIRE::TMergePathRecord> rule = rules.FindPair(move.sourceStreamId, move.destStreamId);
  const std::optional<CChangeTable::TChangeset> change = CChangeTable(m_db).Find(move.refNo);
  // FindPair ignores the repository, so Find confirms that the rule is in this one. The changeset
  // must also lie on the rule's source stream.
  if (!rule || !rules.Find(m_repositoryId, rule->id) || !change || change->streamId != move.sourceStreamId ||
      (withState && !IsState(move.state))) {
    return TStatus::kFailed;
  }
  const CStreamAccess access(m_db);
  if (!access.Grants(move.sourceStreamId, m_userId, CStreamAccess::kRead) ||
      !access.MayMergeInto(move.destStreamId, m_userId)) {
    return TStatus::kDenied;
  }
  return TStatus::kOk;
}

std::optional<std::uint8_t> CMergeStateSource::Call(std::uint16_t code, WIRE::CReader& in, TBytes& /*reply*/) {
  if (code != kAddState && code != kRemoveState && code != kUpdateState) {
    return std::nullopt;
  }
  const WIRE::TMergePathChangeRecord move = ReadWhole<WIRE::TMergePathChangeRecord>(in);
  // A removal deletes by key, so its state is not validated.
  const std::uint8_t status = Check(move, code != kRemoveState);
  if (status != TStatus::kOk) {
    return status;
  }
  CMergeRules rules(m_db);
  const bool present = rules.StateOf(move).has_value();
  // An add fails when the record is present (true == true), and an update or removal fails when it
  // is missing (false == false).
  if (present == (code == kAddState)) {
    return TStatus::kFailed;
  }
  if (code == kRemoveState) {
    rules.RemoveState(move);
  } else {
    rules.PutState(move);
  }
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
