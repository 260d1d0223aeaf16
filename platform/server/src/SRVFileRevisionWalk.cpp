#include "SRVFileRevisionWalk.h"

#include "SRVChangeTable.h"

namespace KOLVEX::SRV {

std::vector<TBytes> CFileRevisionWalk::List() {
  std::vector<TBytes> records;
  const std::optional<std::uint32_t> repository = CChangeTable(m_db).RepositoryOf(m_streamId);
  if (!repository || *repository != m_repositoryId) {
    return records;
  }
  CFileTree tree(m_db);
  for (const CFileTree::TItem& item : tree.Items(m_streamId)) {
    if (item.folder || item.id != m_fileId) {
      continue;
    }
    // A revision is one of the stream's changesets touching the file, so
    // there are never more than the stream's last changeset's number.
    const std::uint32_t last = item.last.revision;
    for (std::uint32_t i = 0; i < last; ++i) {
      const std::uint32_t n = m_order == EOrder::kOldestFirst ? i + 1 : last - i;
      const std::optional<CFileTree::TRevision> revision = tree.Revision(m_streamId, m_fileId, n);
      if (revision) {
        records.push_back(Record(item, *revision));
      }
    }
  }
  return records;
}

}  // namespace KOLVEX::SRV
