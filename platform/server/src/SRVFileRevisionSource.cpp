/*
 * Fills a file item record from a tree item and one of its revisions, and returns it as bytes.
 */
#include "SRVFileRevisionSource.h"

#include "SRVRecordBytes.h"
#include "kolvex/wire/WIREFileItemRecord.h"

namespace KOLVEX::SRV {

TBytes CFileRevisionSource::Record(const CFileTree::TItem& item, const CFileTree::TRevision& revision) {
  const std::size_t slash = item.path.rfind('/');
  WIRE::TFileItemRecord record;
  record.kind = WIRE::TFileItemRecord::kFile;
  record.id = item.id;
  record.parentId = item.parentId;
  // "docs/a.txt" gives "a.txt"; a path without a slash is the name itself.
  record.name = slash == std::string::npos ? item.path : item.path.substr(slash + 1);
  record.revision = revision.revision;
  record.changesetId = revision.changesetId;
  record.sha1 = revision.sha1;
  record.size = revision.size;
  record.mimeType = item.mimeType;
  return RecordBytes(record);
}

}  // namespace KOLVEX::SRV
