/*
 * Adds circular entries to a stream listing by repeating one folder's record under new parents.
 * Wrap puts the decorator around a source only when the options name a folder, and List appends
 * its copies after the source's own records.
 */
#include "SRVLoopedStreamFolder.h"

#include <optional>
#include <vector>

#include "SRVHub.h"
#include "SRVRecordBytes.h"
#include "kolvex/wire/WIREStreamRecord.h"

namespace KOLVEX::SRV {

std::unique_ptr<IRecordSource> CLoopedStreamFolder::Wrap(const TObjectContext& context,
                                                         std::unique_ptr<IRecordSource> source) {
  if (context.hub == nullptr || context.hub->Options().loopedStreamFolder.empty()) {
    return source;
  }
  return std::make_unique<CLoopedStreamFolder>(std::move(source), context.hub->Options().loopedStreamFolder);
}

std::vector<TBytes> CLoopedStreamFolder::List() {
  std::vector<TBytes> records = m_source->List();
  std::vector<WIRE::TStreamRecord> streams;
  std::optional<WIRE::TStreamRecord> looped;
  for (const TBytes& bytes : records) {
    WIRE::CReader reader(bytes.data(), bytes.size());
    WIRE::TStreamRecord record;
    WIRE::CRecordCodec::Get(reader, record);
    // Only the first folder of that name is looped; a plain stream of the same name does not
    // count.
    if (record.folder && record.name == m_folder && !looped) {
      looped = record;
    }
    streams.push_back(record);
  }
  if (!looped) {
    return records;
  }
  // The copies keep the folder's id and change only the parent: folder 7 holding folders 8 and 9
  // gains three records of id 7, with parents 7, 8 and 9.
  WIRE::TStreamRecord copy = *looped;
  copy.parentId = looped->id;
  records.push_back(RecordBytes(copy));
  // The walk goes over the decoded streams, since records grows inside the loop.
  for (const WIRE::TStreamRecord& held : streams) {
    if (held.folder && held.parentId == looped->id && held.id != looped->id) {
      copy.parentId = held.id;
      records.push_back(RecordBytes(copy));
    }
  }
  return records;
}

}  // namespace KOLVEX::SRV
