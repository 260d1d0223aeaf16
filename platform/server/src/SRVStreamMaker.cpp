/*
 * Turns names given at startup into stream and folder rows. Add and Seed resolve names to IDs,
 * refuse what is unknown or taken by throwing EStartupError, and pass plain IDs to Insert, where 0
 * stands for none. Insert checks nothing itself, so whoever calls it must have made sure that the
 * name is free. Add makes one row after all its checks; Seed makes many within one transaction, so
 * a name clash halfway is thrown before the commit.
 */
#include "SRVStreamMaker.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "SRVStartupError.h"
#include "SRVStatement.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

namespace {

// As SQLite's NOCASE compares: ASCII letters folded, nothing else.
std::string Folded(std::string name) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 0x7F would be in a signed char.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(c < 0x80 ? std::tolower(c) : c); });
  return name;
}

// How many streams go into each folder when the streams are shared out
// evenly; the first folders take one more when it does not come out even.
std::vector<std::uint32_t> Shares(std::uint32_t streams, std::uint32_t folders) {
  // For 10 streams and 3 folders each gets 3 and the first one more: 4, 3, 3. The count of folders
  // must not be 0, as it divides; Seed passes at least 1.
  std::vector<std::uint32_t> shares(folders, streams / folders);
  for (std::uint32_t i = 0; i < streams % folders; ++i) {
    ++shares[i];
  }
  return shares;
}

constexpr std::uint32_t kChain = 10;

}  // namespace

long long CStreamMaker::IdOf(long long repository, const std::string& name) const {
  CStatement find(m_db, "SELECT id FROM stream WHERE repository_id = ?1 AND name = ?2 COLLATE NOCASE");
  find.Bind(1, repository).Bind(2, name);
  return find.Step() ? find.Int(0) : 0;
}

long long CStreamMaker::Insert(long long repository, const std::string& name, bool folder, long long holder,
                               long long madeFrom, long long lastParentRef) {
  CStatement insert(m_db,
                    "INSERT INTO stream (name, repository_id, parent_id, folder_id, is_folder, last_parent_ref) "
                    "VALUES (?1, ?2, NULLIF(?3, 0), NULLIF(?4, 0), ?5, ?6)");
  // Holder and madeFrom may be 0, which NULLIF stores as NULL; lastParentRef is stored as it is, 0
  // included.
  insert.Bind(1, name).Bind(2, repository).Bind(3, madeFrom).Bind(4, holder).Bind(5, folder ? 1LL : 0LL).Bind(6, lastParentRef);
  insert.Run();
  // Read before the inserts below, which would move the last insert ID.
  const long long id = CStatement::LastInsertId(m_db);
  if (!folder) {
    CStatement(m_db, "INSERT OR IGNORE INTO file_item (stream_id, path, folder) VALUES (?1, '', 1)").Bind(1, id).Run();
  }
  // Its history ends with the point it was made at.
  if (!folder && madeFrom != 0 && lastParentRef != 0) {
    CStatement(m_db,
               "INSERT OR REPLACE INTO stream_source (stream_id, source_stream_id, source_changeset_id) "
               "VALUES (?1, ?2, ?3)")
        .Bind(1, id)
        .Bind(2, madeFrom)
        .Bind(3, lastParentRef)
        .Run();
  }
  return id;
}

long long CStreamMaker::Repository(const std::string& name) const {
  CStatement find(m_db, "SELECT id FROM repository WHERE name = ?1");
  find.Bind(1, name);
  if (!find.Step()) {
    throw EStartupError("there is no repository '" + name + "' (give --repository first)");
  }
  return find.Int(0);
}

long long CStreamMaker::FolderOf(long long repository, const std::string& name) const {
  if (name.empty()) {
    return 0;
  }
  CStatement find(m_db, "SELECT id FROM stream WHERE repository_id = ?1 AND name = ?2 COLLATE NOCASE AND is_folder = 1");
  find.Bind(1, repository).Bind(2, name);
  if (!find.Step()) {
    throw EStartupError("there is no stream folder '" + name + "'");
  }
  return find.Int(0);
}

// MAX over no rows is NULL, so a stream without changesets gives 0, which Insert takes as no
// source point.
long long CStreamMaker::HeadOf(long long stream) const {
  CStatement head(m_db, "SELECT IFNULL(MAX(id), 0) FROM changeset WHERE stream_id = ?1");
  head.Bind(1, stream);
  return head.Step() ? head.Int(0) : 0;
}

bool CStreamMaker::HoldsChangeset(long long stream, std::uint32_t changeset) const {
  CStatement find(m_db, "SELECT 1 FROM changeset WHERE id = ?1 AND stream_id = ?2");
  find.Bind(1, static_cast<long long>(changeset)).Bind(2, stream);
  return find.Step();
}

void CStreamMaker::Refuse(long long repository, const std::string& name) const {
  if (name.empty() || name.find('/') != std::string::npos) {
    throw EStartupError("'" + name + "' is no stream name");
  }
  // IdOf looks at folders and streams together, so a stream cannot take a folder's name.
  if (IdOf(repository, name) != 0) {
    throw EStartupError("the repository holds '" + name + "' already (names differ by more than case)");
  }
}

void CStreamMaker::Add(const std::string& repository, bool folder, const std::string& name, const std::string& holder,
                       const std::string& from, std::uint32_t fromChangeset) {
  const long long id = Repository(repository);
  Refuse(id, name);
  const long long holderId = FolderOf(id, holder);
  long long source = 0;
  if (!from.empty()) {
    CStatement find(m_db, "SELECT id FROM stream WHERE repository_id = ?1 AND name = ?2 COLLATE NOCASE AND is_folder = 0");
    find.Bind(1, id).Bind(2, from);
    if (!find.Step()) {
      throw EStartupError("there is no stream '" + from + "' to make '" + name + "' from");
    }
    source = find.Int(0);
  }
  // A changeset number without a source stream is refused as well, because source is still 0 then.
  if (fromChangeset != 0 && (source == 0 || !HoldsChangeset(source, fromChangeset))) {
    throw EStartupError("there is no changeset " + std::to_string(fromChangeset) + " of '" + from + "' to make '" +
                        name + "' at");
  }
  // The given number wins, else the source's last changeset, else 0. With a source whose last
  // changeset is 7 and no number given, the stream is made at 7.
  Insert(id, name, folder, holderId, source, fromChangeset != 0 ? fromChangeset : source != 0 ? HeadOf(source) : 0);
}

void CStreamMaker::Seed(const std::string& repository, std::uint32_t streams, std::uint32_t folders) {
  const long long id = Repository(repository);
  // The names are loaded once, so each seeded name is checked in memory and not by a query. They
  // are folded to match what NOCASE would call equal.
  std::set<std::string> taken;
  CStatement names(m_db, "SELECT name FROM stream WHERE repository_id = ?1");
  names.Bind(1, id);
  while (names.Step()) {
    taken.insert(Folded(names.Text(0)));
  }
  // Also records the name, so two seeded names cannot clash either, and returns it so that the
  // check can wrap the argument of Insert.
  const auto check = [&](const std::string& name) {
    if (!taken.insert(Folded(name)).second) {
      throw EStartupError("the repository holds '" + name + "' already (names differ by more than case)");
    }
    return name;
  };
  // The oldest top-level stream made from no other. Without one, root is 0 and the first stream of
  // each chain has no parent.
  CStatement rootOf(m_db, "SELECT id FROM stream WHERE repository_id = ?1 AND parent_id IS NULL AND folder_id IS NULL "
                          "AND is_folder = 0 ORDER BY id LIMIT 1");
  rootOf.Bind(1, id);
  const long long root = rootOf.Step() ? rootOf.Int(0) : 0;
  const long long rootHead = root != 0 ? HeadOf(root) : 0;
  CStoreTransaction transaction(m_db);
  // With 0 folders there is still one share, holding all the streams, and holder stays 0 below,
  // which puts them at the top level.
  const std::vector<std::uint32_t> shares = Shares(streams, std::max<std::uint32_t>(folders, 1));
  std::uint32_t made = 0;
  long long previous = 0;
  for (std::uint32_t f = 0; f < shares.size(); ++f) {
    const long long holder = folders == 0 ? 0 : Insert(id, check(repository + "_folder" + std::to_string(f + 1)), true, 0, 0, 0);
    for (std::uint32_t s = 0; s < shares[f]; ++s, ++made) {
      // made counts across folders, so a chain may run from one folder into the next. With 25
      // streams in 2 folders the shares are 13 and 12: the second chain, streams 11 to 20, has
      // three in the first folder and seven in the second. Only a chain's first stream is given a
      // changeset, so the others get no source point.
      const bool first = made % kChain == 0;
      previous = Insert(id, check(repository + "_s" + std::to_string(made + 1)), false, holder, first ? root : previous,
                        first ? rootHead : 0);
    }
  }
  transaction.Commit();
}

}  // namespace KOLVEX::SRV
