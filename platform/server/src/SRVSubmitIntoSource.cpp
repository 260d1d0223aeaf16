/*
 * Carries a fresh changeset along the merge rules that start at its stream. After walks the rules,
 * AutoMerge tries the ones marked automatic, and what is not merged is stored as pending for its
 * destination.
 */
#include "SRVSubmitIntoSource.h"

#include "SRVMergeRules.h"
#include "SRVMergeWork.h"
#include "SRVStreamAccess.h"

namespace KOLVEX::SRV {

void CSubmitIntoSource::After(const CChangeTable::TChangeset& change) {
  CMergeRules rules(m_db);
  for (const WIRE::TMergePathRecord& rule : rules.List(change.repositoryId, 0, change.streamId)) {
    const bool automatic = (rule.flags & WIRE::TMergePathRecord::kAutoMerge) != 0;
    // Skips the rule when nothing is to be left pending: the automatic merge succeeded, or the
    // rule has neither bit. The automatic bit wins when both are set.
    if (automatic ? AutoMerge(change, rule.destStreamId) : (rule.flags & WIRE::TMergePathRecord::kPending) == 0) {
      continue;
    }
    WIRE::TMergePathChangeRecord pending;
    pending.refNo = change.id;
    pending.sourceStreamId = change.streamId;
    pending.destStreamId = rule.destStreamId;
    pending.state = WIRE::TMergePathChangeRecord::kPending;
    rules.PutState(pending);
  }
}

bool CSubmitIntoSource::AutoMerge(const CChangeTable::TChangeset& change, std::uint32_t destStreamId) {
  const std::string description =
      "Merged change " + change.idText + " from '" + CStreamAccess(m_db).PathOf(change.streamId) + "'";
  const CMergeWork::TResult result = CMergeWork(m_db, m_userId).QuickMerge(change, destStreamId, description);
  CChangeTable changes(m_db);
  changes.LogMerge("auto", change.streamId, destStreamId, change.idText, false, result.changesetId,
                   "status " + std::to_string(result.status));
  if (result.status != CMergeWork::kOk) {
    return false;
  }
  // A successful merge that made no changeset has nothing to link, but still counts as taken over,
  // so After leaves nothing pending.
  if (result.changesetId != 0) {
    const auto items = static_cast<std::uint32_t>(changes.Items(change.id).size());
    CMergeRules(m_db).Merged(change.id, change.streamId, destStreamId, result.changesetId, items);
  }
  return true;
}

}  // namespace KOLVEX::SRV
