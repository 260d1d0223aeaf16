#include "SRVExcludePaths.h"

#include "SRVReply.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVViewCall.h"

namespace KOLVEX::SRV {

namespace {

std::vector<std::string> Items(const std::string& path) {
  std::vector<std::string> items;
  if (path.empty()) {
    return items;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    items.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) {
      return items;
    }
    start = slash + 1;
  }
}

// u32 stream, string pattern: 4 without the permission, 1 for a stream of
// another repository or a pattern that is not one.
void AddExcludePath(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::string pattern = in.GetString();
  std::uint8_t status = TStatus::kOk;
  if (!in.AtEnd() || !c.StreamIsOurs(streamId) || !CExcludePaths::IsPattern(pattern)) {
    status = TStatus::kFailed;
  } else if (!CExcludePaths::HasStreamPermission(c.db, c.context.userId, CExcludePaths::kExcludePermission)) {
    status = TStatus::kDenied;
  } else {
    CExcludePaths(c.db).Add(streamId, pattern);
  }
  c.io.Note("stream " + std::to_string(streamId) + " exclude '" + pattern + "': status " + std::to_string(status));
  c.io.Send(ReplyTo(c.call, status));
}

}  // namespace

void CExcludePaths::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS exclude_path (stream_id INTEGER NOT NULL, path TEXT NOT NULL, "
                   "PRIMARY KEY (stream_id, path))");
}

bool CExcludePaths::HasStreamPermission(sqlite3* db, std::uint32_t userId, std::uint32_t permission) {
  // An entry names a group exactly when its bit 0x1 is set, as on every
  // other list (CStreamProperties::Applies): user and group IDs may meet.
  CStatement granted(db,
                     "SELECT 1 FROM access_entry a WHERE a.kind = 1 AND (a.permission & ?2) != 0 AND "
                     "(a.user_id = 0 OR ((a.permission & 1) = 0 AND a.user_id = ?1) OR ((a.permission & 1) != 0 "
                     "AND EXISTS (SELECT 1 FROM group_member m WHERE m.group_id = a.user_id AND m.user_id = ?1)))");
  granted.Bind(1, userId).Bind(2, permission);
  return granted.Step();
}

bool CExcludePaths::IsPattern(const std::string& pattern) {
  const std::vector<std::string> items = Items(pattern);
  if (items.empty() || items.back() != "*") {
    return false;
  }
  for (const std::string& item : items) {
    if (item.empty() || item == "." || item == ".." || item.find('\0') != std::string::npos) {
      return false;
    }
  }
  return true;
}

void CExcludePaths::Add(std::uint32_t streamId, const std::string& pattern) {
  CStatement add(m_db, "INSERT OR IGNORE INTO exclude_path (stream_id, path) VALUES (?1, ?2)");
  add.Bind(1, streamId).Bind(2, pattern);
  add.Step();
}

std::vector<std::string> CExcludePaths::Of(std::uint32_t streamId) const {
  std::vector<std::string> patterns;
  CStatement rows(m_db, "SELECT path FROM exclude_path WHERE stream_id = ?1 ORDER BY path");
  rows.Bind(1, streamId);
  while (rows.Step()) {
    patterns.push_back(rows.Text(0));
  }
  return patterns;
}

bool CExcludePaths::Covers(const std::vector<std::string>& patterns, const std::string& path) {
  if (patterns.empty()) {
    return false;
  }
  const std::vector<std::string> items = Items(path);
  for (const std::string& pattern : patterns) {
    const std::vector<std::string> wanted = Items(pattern);
    if (wanted.empty() || items.size() < wanted.size()) {
      continue;
    }
    bool matches = true;
    for (std::size_t n = 0; n < wanted.size() && matches; ++n) {
      matches = wanted[n] == "*" || wanted[n] == items[n];
    }
    if (matches) {
      return true;
    }
  }
  return false;
}

bool CExcludePaths::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                           WIRE::CMessage& call) {
  if (call.GetCode() != kAddExcludePath) {
    return false;
  }
  RunViewMethod(AddExcludePath, "exclude", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
