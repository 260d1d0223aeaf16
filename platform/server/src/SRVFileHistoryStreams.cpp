#include "SRVFileHistoryStreams.h"

#include <algorithm>
#include <set>

#include "SRVFileTree.h"
#include "SRVRecordBytes.h"
#include "SRVStatement.h"
#include "kolvex/wire/WIREChangeRecords.h"

namespace KOLVEX::SRV {

std::vector<TBytes> CFileHistoryStreams::List() {
  std::vector<TBytes> records = m_history.ListAnew();
  const std::string& path = m_history.Path();
  if (path.empty() || (m_options & (kParentStreams | kChildStreams)) == 0) {
    return records;
  }
  std::vector<TEntry> entries;
  if ((m_options & kParentStreams) != 0) {
    const std::size_t position = PositionAfter(MadeAt(m_streamId));
    for (const TStream& stream : Ancestors()) {
      if (std::optional<TBytes> entry = Entry(WIRE::TFileHistoryRecord::kParentStream, stream, path)) {
        entries.push_back({position, std::move(*entry)});
      }
    }
  }
  if ((m_options & kChildStreams) != 0) {
    for (const TStream& stream : Children()) {
      if (std::optional<TBytes> entry = Entry(WIRE::TFileHistoryRecord::kChildStream, stream, path)) {
        entries.push_back({PositionAfter(MadeAt(stream.id)), std::move(*entry)});
      }
    }
  }
  // Entries of one place keep the order they were found in.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TEntry& a, const TEntry& b) { return a.position < b.position; });
  std::vector<TBytes> out;
  out.reserve(records.size() + entries.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i <= records.size(); ++i) {
    for (; next < entries.size() && entries[next].position == i; ++next) {
      out.push_back(std::move(entries[next].record));
    }
    if (i < records.size()) {
      out.push_back(std::move(records[i]));
    }
  }
  return out;
}

std::vector<CFileHistoryStreams::TStream> CFileHistoryStreams::Ancestors() const {
  std::vector<TStream> out;
  // A stream met already ends the walk, should the parents form a ring.
  std::set<std::uint32_t> seen{m_streamId};
  std::uint32_t current = m_streamId;
  for (;;) {
    CStatement parent(m_db,
                      "SELECT p.id, p.name, p.is_folder FROM stream s JOIN stream p ON p.id = s.parent_id "
                      "WHERE s.id = ?1 AND p.repository_id = s.repository_id");
    parent.Bind(1, current);
    if (!parent.Step()) {
      return out;
    }
    current = static_cast<std::uint32_t>(parent.Int(0));
    if (!seen.insert(current).second) {
      return out;
    }
    if (parent.Int(2) == 0) {
      out.push_back({current, parent.Text(1)});
    }
  }
}

std::vector<CFileHistoryStreams::TStream> CFileHistoryStreams::Children() const {
  std::vector<TStream> out;
  CStatement children(m_db,
                      "SELECT c.id, c.name FROM stream c JOIN stream s ON s.id = c.parent_id "
                      "WHERE c.parent_id = ?1 AND c.is_folder = 0 AND c.repository_id = s.repository_id "
                      "ORDER BY c.id");
  children.Bind(1, m_streamId);
  while (children.Step()) {
    out.push_back({static_cast<std::uint32_t>(children.Int(0)), children.Text(1)});
  }
  return out;
}

std::optional<std::uint32_t> CFileHistoryStreams::MadeAt(std::uint32_t streamId) const {
  // A stream a client made from a changeset records that changeset on its
  // own row only.
  CStatement source(m_db,
                    "SELECT COALESCE(ss.source_changeset_id, s.last_parent_ref) FROM stream s "
                    "LEFT JOIN stream_source ss ON ss.stream_id = s.id WHERE s.id = ?1");
  source.Bind(1, streamId);
  if (!source.Step() || source.Int(0) <= 0) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(source.Int(0));
}

std::size_t CFileHistoryStreams::PositionAfter(std::optional<std::uint32_t> changesetId) const {
  const std::vector<std::uint32_t>& ids = m_history.ChangesetIds();
  if (!changesetId) {
    return ids.size();
  }
  const auto older = std::find_if(ids.begin(), ids.end(), [&](std::uint32_t id) { return id <= *changesetId; });
  return static_cast<std::size_t>(older - ids.begin());
}

std::optional<TBytes> CFileHistoryStreams::Entry(std::uint8_t kind, const TStream& stream,
                                                 const std::string& path) const {
  for (const CFileTree::TItem& item : CFileTree(m_db).Items(stream.id)) {
    if (item.folder || item.deleted || item.path != path) {
      continue;
    }
    WIRE::TFileHistoryRecord record;
    record.kind = kind;
    record.streamId = stream.id;
    record.fileId = item.id;
    record.revision = item.last.revision;
    record.changesetId = item.last.changesetId;
    record.changesetText = stream.name;
    record.mimeType = item.mimeType;
    record.path = item.path;
    return RecordBytes(record);
  }
  return std::nullopt;
}

}  // namespace KOLVEX::SRV
