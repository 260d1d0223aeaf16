/*
 * Fills an existing repository with numbered folders and streams. Run finds the repository before
 * it opens the transaction, then inserts the folders first, because each stream row needs its
 * folder's id.
 */
#include "SRVStreamSeed.h"

#include <vector>

#include "SRVStartupError.h"
#include "SRVStatement.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

namespace {

// A zero folderId or madeFrom is stored as NULL, meaning top level or made from nothing. The id
// must be read before the next insert on this connection.
long long Insert(sqlite3* db, long long repository, const std::string& name, bool folder, long long folderId,
                 long long madeFrom) {
  CStatement(db,
             "INSERT INTO stream (name, repository_id, parent_id, folder_id, is_folder) "
             "VALUES (?1, ?2, NULLIF(?3, 0), NULLIF(?4, 0), ?5)")
      .Bind(1, name)
      .Bind(2, repository)
      .Bind(3, madeFrom)
      .Bind(4, folderId)
      .Bind(5, folder ? 1LL : 0LL)
      .Run();
  return CStatement::LastInsertId(db);
}

}  // namespace

void CStreamSeed::Run(sqlite3* db, const std::string& repository, std::uint32_t count, std::uint32_t folders) {
  CStatement find(db, "SELECT id FROM repository WHERE name = ?1");
  find.Bind(1, repository);
  if (!find.Step()) {
    throw EStartupError("--seed-streams: there is no repository '" + repository + "'");
  }
  const long long repositoryId = find.Int(0);
  CStoreTransaction transaction(db);
  std::vector<long long> folderIds;
  for (std::uint32_t k = 0; k < folders; ++k) {
    folderIds.push_back(Insert(db, repositoryId, "folder-" + std::to_string(k), true, 0, 0));
  }
  std::vector<long long> firstIds(folders, 0);
  for (std::uint32_t i = 0; i < count; ++i) {
    // With count 5 and folders 2, streams 0, 2 and 4 go to folder-0, and 2 and 4 are made from
    // stream-0. Without folders the remainder is skipped, as it would divide by zero.
    const std::uint32_t k = folders != 0 ? i % folders : 0;
    const long long folderId = folders != 0 ? folderIds[k] : 0;
    const long long madeFrom = folders != 0 ? firstIds[k] : 0;
    const long long id = Insert(db, repositoryId, "stream-" + std::to_string(i), false, folderId, madeFrom);
    if (folders != 0 && firstIds[k] == 0) {
      firstIds[k] = id;
    }
    CStatement(db, "INSERT INTO file_item (stream_id, path, folder) VALUES (?1, '', 1)").Bind(1, id).Run();
  }
  transaction.Commit();
}

}  // namespace KOLVEX::SRV
