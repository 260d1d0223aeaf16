/*
 * Lists what was merged into one changeset: a query reads both kinds of merge record, its rows are
 * grouped by source stream, and each group then gets the path if that stream's file tree holds it.
 */
#include "SRVRevisionIntegrations.h"

#include "SRVFileTree.h"
#include "SRVStatement.h"

#include <memory>

namespace KOLVEX::SRV {

std::vector<WIRE::TFileHistoryIntegration> CRevisionIntegrations::Of(std::uint32_t changesetId,
                                                                     const std::string& path) const {
  std::vector<WIRE::TFileHistoryIntegration> sources;
  if (changesetId == 0) {
    return sources;
  }
  // UNION drops a pair found on both sides, and the order by stream, then changeset, is what the
  // grouping below relies on.
  CStatement find(m_db,
                  "SELECT c.stream_id, c.id FROM merge_log m JOIN changeset c "
                  "ON c.stream_id = m.source_stream_id AND c.id_text = m.refs "
                  "WHERE m.changeset_id = ?1 AND m.kind IN ('quick', 'auto') "
                  "UNION SELECT c.stream_id, c.id FROM integration i JOIN changeset c ON c.id = i.source_changeset "
                  "WHERE i.dest_changeset = ?1 ORDER BY 1, 2",
                  CStatement::TKept());
  find.Bind(1, changesetId);
  while (find.Step()) {
    const auto stream = static_cast<std::uint32_t>(find.Int(0));
    // Rows of one stream are adjacent, so the last entry is enough to compare with: (3,10),
    // (3,12), (5,11) give stream 3 with 10 and 12, then stream 5 with 11.
    if (sources.empty() || sources.back().streamId != stream) {
      WIRE::TFileHistoryIntegration source;
      source.streamId = stream;
      sources.push_back(std::move(source));
    }
    sources.back().changesets.push_back(static_cast<std::uint32_t>(find.Int(1)));
  }
  for (WIRE::TFileHistoryIntegration& source : sources) {
    if (Holds(source.streamId, path)) {
      source.path = path;
    }
  }
  return sources;
}

bool CRevisionIntegrations::Holds(std::uint32_t streamId, const std::string& path) const {
  const std::shared_ptr<const std::vector<CFileTree::TItem>> items = CFileTree(m_db).Snapshot(streamId);
  for (const CFileTree::TItem& item : *items) {
    // A folder of the same name does not count.
    if (!item.folder && !item.deleted && item.path == path) {
      return true;
    }
  }
  return false;
}

}  // namespace KOLVEX::SRV
