#include "SRVFileHistorySource.h"

#include "SRVChangeState.h"
#include "SRVChangeTable.h"
#include "SRVFileTree.h"
#include "SRVRecordBytes.h"
#include "kolvex/wire/WIREChangeRecords.h"

namespace KOLVEX::SRV {

std::vector<TBytes> CFileHistorySource::List() {
  std::vector<TBytes> records;
  const std::optional<std::uint32_t> repository = CChangeTable(m_db).RepositoryOf(m_streamId);
  if (!repository || *repository != m_repositoryId) {
    return records;
  }
  CFileTree tree(m_db);
  const CChangeState changes(m_db);
  for (const CFileTree::TItem& item : tree.Items(m_streamId)) {
    if (item.folder || item.id != m_fileId) {
      continue;
    }
    for (std::uint32_t n = item.last.revision; n >= 1; --n) {
      const std::optional<CFileTree::TRevision> revision = tree.Revision(m_streamId, m_fileId, n);
      if (!revision) {
        continue;
      }
      WIRE::TFileHistoryRecord record;
      record.kind = WIRE::TFileHistoryRecord::kRevision;
      record.streamId = m_streamId;
      record.revision = revision->revision;
      record.changesetId = revision->changesetId;
      record.changeType = n == 1 ? WIRE::TChangeItemRecord::kAdd : WIRE::TChangeItemRecord::kEdit;
      record.mimeType = item.mimeType;
      record.path = item.path;
      if (const std::optional<WIRE::TChangesetSummaryRecord> changeset = changes.Changeset(revision->changesetId)) {
        record.changesetText = changeset->idText;
        record.description = changeset->description;
        record.user = changeset->user;
        record.time = changeset->time;
      }
      records.push_back(RecordBytes(record));
    }
  }
  return records;
}

}  // namespace KOLVEX::SRV
