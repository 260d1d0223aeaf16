#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The submitted changesets of a stream seen from another stream, newest
// first, each with its integration state towards the other stream and its
// links with it; every kind reads the links table alone, so that the lists
// never disagree: kind 1 every changeset, 2 those linked with the other
// stream either way (what came from it, or went into it), 4 those not
// integrated into it and without a state on the rule into it, 13 those
// partly integrated. A changeset is fully integrated when its links
// brought every item of it over, partly when they brought some.
class CIntegratedChanges : public IRecordSource {
public:
  static constexpr std::uint32_t kAlong = 1;
  static constexpr std::uint32_t kLinked = 2;
  static constexpr std::uint32_t kUnmerged = 4;
  static constexpr std::uint32_t kPartial = 13;
  static constexpr std::uint32_t kNot = 0;
  static constexpr std::uint32_t kPartly = 1;
  static constexpr std::uint32_t kFully = 2;

  CIntegratedChanges(sqlite3* db, std::uint32_t repositoryId, std::uint32_t streamId, std::uint32_t kind,
                     std::uint32_t otherStreamId)
      : m_db(db), m_repositoryId(repositoryId), m_streamId(streamId), m_kind(kind), m_otherStreamId(otherStreamId) {}
  static bool IsKind(std::uint32_t kind);
  std::vector<TBytes> List() override;
  void ListInto(CRecordList& records) override;
  // The items each changeset of the stream brought into the other stream.
  std::map<std::uint32_t, std::uint32_t> ItemsBroughtOver() const;

private:
  using TLinks = std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, std::string>>>;
  // Each changeset's links with the other stream, both ways.
  TLinks Links() const;
  std::set<std::uint32_t> WithState() const;
  bool Lists(std::uint32_t changesetId, std::uint32_t state, const TLinks& links,
             const std::set<std::uint32_t>& withState) const;

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::uint32_t m_streamId;
  std::uint32_t m_kind;
  std::uint32_t m_otherStreamId;
};

}  // namespace KOLVEX::SRV
