#include "SRVStreamAccess.h"

#include "SRVStatement.h"
#include "SRVStreamProperties.h"

namespace KOLVEX::SRV {

namespace {

// Deeper than any stream tree the server makes; a cycle ends here.
constexpr int kMaxDepth = 64;

}  // namespace

bool CStreamAccess::Grants(std::uint32_t streamId, std::uint32_t userId, std::uint32_t permission) const {
  return CStreamProperties(m_db).Grants(CStreamProperties::kStream, streamId, userId, permission);
}

void CStreamAccess::Replace(std::uint32_t streamId, const TEntries& entries) {
  CStreamProperties(m_db).Replace(CStreamProperties::kStream, streamId, entries);
}

std::string CStreamAccess::PathOf(std::uint32_t streamId) const {
  std::string path;
  long long at = streamId;
  for (int depth = 0; depth < kMaxDepth && at != 0; ++depth) {
    CStatement stream(m_db, "SELECT name, COALESCE(parent_id, 0) FROM stream WHERE id = ?1");
    stream.Bind(1, at);
    if (!stream.Step()) {
      break;
    }
    path = "/" + stream.Text(0) + path;
    at = stream.Int(1);
  }
  return path;
}

}  // namespace KOLVEX::SRV
