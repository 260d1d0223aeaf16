#include "SRVStreamTable.h"

#include <map>

#include "SRVRecordBytes.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

// The names from the root down; a parent outside the repository, or a
// cycle, ends the walk where it is.
std::string PathOf(std::uint32_t id, const std::map<std::uint32_t, WIRE::TStreamRecord>& streams) {
  std::string path;
  std::uint32_t at = id;
  for (std::size_t depth = 0; depth <= streams.size(); ++depth) {
    const auto it = streams.find(at);
    if (it == streams.end()) {
      break;
    }
    path = path.empty() ? it->second.name : it->second.name + "/" + path;
    at = it->second.parentId;
  }
  return path;
}

}  // namespace

std::map<std::uint32_t, WIRE::TStreamRecord> CStreamTable::Streams() {
  std::map<std::uint32_t, WIRE::TStreamRecord> streams;
  CStatement rows(m_db,
                  "SELECT id, COALESCE(parent_id, 0), name, description FROM stream WHERE repository_id = ?1 "
                  "ORDER BY id");
  rows.Bind(1, m_repositoryId);
  while (rows.Step()) {
    WIRE::TStreamRecord record;
    record.id = static_cast<std::uint32_t>(rows.Int(0));
    record.parentId = static_cast<std::uint32_t>(rows.Int(1));
    record.name = rows.Text(2);
    record.description = rows.Text(3);
    streams[record.id] = record;
  }
  return streams;
}

std::string CStreamTable::Path(std::uint32_t streamId) {
  const std::map<std::uint32_t, WIRE::TStreamRecord> streams = Streams();
  return streams.count(streamId) != 0 ? PathOf(streamId, streams) : std::string();
}

std::vector<TBytes> CStreamTable::List() {
  std::map<std::uint32_t, WIRE::TStreamRecord> streams = Streams();
  std::vector<TBytes> records;
  for (auto& [id, record] : streams) {
    record.path = PathOf(id, streams);
    records.push_back(RecordBytes(record));
  }
  return records;
}

}  // namespace KOLVEX::SRV
