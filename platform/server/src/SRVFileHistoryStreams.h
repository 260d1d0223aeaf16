#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SRVFileHistorySource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// A file's history with, as the options ask, the same path's file in the
// streams above the stream (2) and in the streams made below it (4): one
// entry per such stream holding a file there, named after the stream. The
// streams above stand after the revisions newer than the changeset the
// stream was made at, the nearest first; a stream below stands after the
// revisions newer than the changeset it was made at; one made at no
// changeset of the stream, or a stream made at none, stands last.
class CFileHistoryStreams : public IRecordSource {
public:
  enum : std::uint32_t { kParentStreams = 2, kChildStreams = 4 };

  CFileHistoryStreams(sqlite3* db, std::uint32_t repositoryId, std::uint32_t streamId, std::uint32_t fileId,
                      std::uint32_t options)
      : m_db(db), m_streamId(streamId), m_options(options), m_history(db, repositoryId, streamId, fileId) {}
  std::vector<TBytes> List() override;

private:
  struct TEntry {
    std::size_t position = 0;
    TBytes record;
  };
  struct TStream {
    std::uint32_t id = 0;
    std::string name;
  };
  std::vector<TStream> Ancestors() const;
  std::vector<TStream> Children() const;
  // The changeset the stream was made at, if it was made at one.
  std::optional<std::uint32_t> MadeAt(std::uint32_t streamId) const;
  // Where an entry goes: after every revision newer than the changeset.
  std::size_t PositionAfter(std::optional<std::uint32_t> changesetId) const;
  std::optional<TBytes> Entry(std::uint8_t kind, const TStream& stream, const std::string& path) const;

  sqlite3* m_db;
  std::uint32_t m_streamId;
  std::uint32_t m_options;
  CFileHistorySource m_history;
};

}  // namespace KOLVEX::SRV
