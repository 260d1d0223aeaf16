#include <algorithm>
#include <map>

#include "SRVFileTree.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::vector<CFileTree::TItem> CFileTree::ItemsAt(std::uint32_t streamId, std::uint32_t changesetId) {
  std::vector<TItem> items = *Snapshot(streamId);
  // Each path's last revision up to the changeset: rows in path order,
  // revisions rising.
  std::map<std::string, TRevision> then;
  std::map<std::string, bool> deleted;
  CStatement rows(m_db,
                  "SELECT path, revision, changeset_id, deleted, sha1, size FROM tree_revision "
                  "WHERE stream_id = ?1 AND changeset_id <= ?2 ORDER BY path, revision");
  rows.Bind(1, streamId).Bind(2, changesetId);
  while (rows.Step()) {
    TRevision& revision = then[rows.Text(0)];
    revision.revision = static_cast<std::uint32_t>(rows.Int(1));
    revision.changesetId = static_cast<std::uint32_t>(rows.Int(2));
    const bool gone = rows.Int(3) != 0;
    deleted[rows.Text(0)] = gone;
    const std::vector<std::uint8_t> sha1 = rows.Blob(4);
    revision.sha1 = WIRE::TRaw20{};
    if (!gone && sha1.size() == revision.sha1.size()) {
      std::copy(sha1.begin(), sha1.end(), revision.sha1.begin());
    }
    revision.size = gone ? 0 : static_cast<std::uint32_t>(rows.Int(5));
  }
  for (TItem& item : items) {
    if (item.folder) {
      continue;
    }
    const auto found = then.find(item.path);
    if (found == then.end()) {
      item.deleted = true;
      item.last = TRevision{};
    } else {
      item.deleted = deleted[item.path];
      item.last = found->second;
    }
  }
  return items;
}

}  // namespace KOLVEX::SRV
