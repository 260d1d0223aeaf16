#pragma once

#include <cstdint>
#include <string>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The submitted changesets (type 7) a repository view hands out, newest
// first: a stream's history (kind 3, or any kind with a stream), or every
// changeset of the repository (kind 0 with stream 0), those whose
// description, ID text or client holds the text (ignoring case, the text
// taken literally) when it is not empty. With the source asked for, the
// history of a stream made from another at a changeset ends with one
// placeholder: number 0, the source stream, the source's path as its
// description. Nothing for a stream of another repository.
class CStreamChangesetTable : public IRecordSource {
public:
  struct TQuery {
    std::uint32_t streamId = 0;
    std::uint32_t kind = kHistory;
    bool withSource = false;
    std::string text;
    // Kind kOne: the changeset of this number alone.
    std::uint32_t changesetId = 0;
  };
  static constexpr std::uint32_t kAll = 0;
  static constexpr std::uint32_t kHistory = 3;
  static constexpr std::uint32_t kOne = 5;

  CStreamChangesetTable(sqlite3* db, std::uint32_t repositoryId, TQuery query)
      : m_db(db), m_repositoryId(repositoryId), m_query(std::move(query)) {}
  std::vector<TBytes> List() override;
  void ListInto(CRecordList& records) override;

  // The text as a LIKE pattern that matches it anywhere, its own '%', '_'
  // and '\' taken literally (escape '\').
  static std::string ContainsPattern(const std::string& text);

private:
  std::string Condition() const;
  void AddSource(CRecordList& records);

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  TQuery m_query;
};

}  // namespace KOLVEX::SRV
