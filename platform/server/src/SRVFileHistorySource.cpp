#include "SRVFileHistorySource.h"

#include "SRVRecordBytes.h"
#include "kolvex/wire/WIREChangeRecords.h"

namespace KOLVEX::SRV {

TBytes CFileHistorySource::Record(const CFileTree::TItem& item, const CFileTree::TRevision& revision) {
  m_changesetIds.push_back(revision.changesetId);
  if (item.id == FileId()) {
    m_path = item.path;
  }
  WIRE::TFileHistoryRecord record;
  record.kind = WIRE::TFileHistoryRecord::kRevision;
  record.streamId = StreamId();
  // 0: the file asked for; a file it was moved from by its own ID.
  record.fileId = item.id == FileId() ? 0 : item.id;
  record.revision = revision.revision;
  record.changesetId = revision.changesetId;
  record.changeType = revision.revision == 1 ? WIRE::TChangeItemRecord::kAdd : WIRE::TChangeItemRecord::kEdit;
  record.mimeType = item.mimeType;
  record.path = item.path;
  record.integrations = m_integrations.Of(revision.changesetId, item.path);
  if (const std::optional<WIRE::TChangesetSummaryRecord> changeset = m_changes.Changeset(revision.changesetId)) {
    record.changesetText = changeset->idText;
    record.description = changeset->description;
    record.user = changeset->user;
    record.time = changeset->time;
  }
  return RecordBytes(record);
}

}  // namespace KOLVEX::SRV
