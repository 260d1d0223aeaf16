#include "SRVFileRevisionSource.h"

#include "SRVChangeTable.h"
#include "SRVFileTree.h"
#include "SRVRecordBytes.h"
#include "kolvex/wire/WIREFileItemRecord.h"

namespace KOLVEX::SRV {

std::vector<TBytes> CFileRevisionSource::List() {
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
    const std::size_t slash = item.path.rfind('/');
    // A revision is one of the stream's changesets touching the file, so
    // there are never more than the stream's last changeset's number.
    for (std::uint32_t n = 1; n <= item.last.revision; ++n) {
      const std::optional<CFileTree::TRevision> revision = tree.Revision(m_streamId, m_fileId, n);
      if (!revision) {
        continue;
      }
      WIRE::TFileItemRecord record;
      record.kind = WIRE::TFileItemRecord::kFile;
      record.id = item.id;
      record.parentId = item.parentId;
      record.name = slash == std::string::npos ? item.path : item.path.substr(slash + 1);
      record.revision = revision->revision;
      record.changesetId = revision->changesetId;
      record.sha1 = revision->sha1;
      record.size = revision->size;
      record.mimeType = item.mimeType;
      records.push_back(RecordBytes(record));
    }
  }
  return records;
}

}  // namespace KOLVEX::SRV
