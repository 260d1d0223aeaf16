/*
 * Puts one made-up changeset summary in front of the wrapped source's own list, when the hub's
 * options ask for it.
 */
#include "SRVPlaceholderChanges.h"

#include "SRVHub.h"
#include "SRVRecordBytes.h"

namespace KOLVEX::SRV {

std::unique_ptr<IRecordSource> CPlaceholderChanges::Wrap(const TObjectContext& context,
                                                         std::unique_ptr<IRecordSource> source,
                                                         std::uint32_t streamId) {
  if (context.hub == nullptr || !context.hub->Options().placeholderChanges) {
    return source;
  }
  return std::make_unique<CPlaceholderChanges>(std::move(source), streamId);
}

std::vector<TBytes> CPlaceholderChanges::List() {
  WIRE::TChangesetSummaryRecord placeholder;
  placeholder.idText = "0";
  placeholder.streamId = m_streamId;
  std::vector<TBytes> records{RecordBytes(placeholder)};
  // The list returned by the source lives until the loop ends, so its records can be moved out
  // instead of copied.
  for (TBytes& record : m_source->List()) {
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace KOLVEX::SRV
