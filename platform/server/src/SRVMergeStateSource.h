#pragma once

#include <cstdint>
#include <optional>

#include "SRVRecordSource.h"
#include "kolvex/wire/WIREMergeRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The changesets of a rule's source in one state on the rule (type 48),
// newest first, as view method 171 asks for them; and the moves of a
// changeset between the states: 10 adds, 11 removes, 12 updates a
// TMergePathChangeRecord. A move needs the rule, a changeset of its
// source, a state 1, 2 or 4 (a removal's state is not read), the read
// permission on the source and the submit permission on the destination;
// an add of a record present, or a removal or update of one missing,
// answers 1. A move that fails changes nothing.
class CMergeStateSource : public IRecordSource {
public:
  static constexpr std::uint16_t kAddState = 10;
  static constexpr std::uint16_t kRemoveState = 11;
  static constexpr std::uint16_t kUpdateState = 12;

  CMergeStateSource(sqlite3* db, std::uint32_t repositoryId, std::uint32_t userId,
                    const WIRE::TMergePathChangeRecord& query)
      : m_db(db), m_repositoryId(repositoryId), m_userId(userId), m_query(query) {}
  std::vector<TBytes> List() override;
  void ListInto(CRecordList& records) override;
  std::optional<std::uint8_t> Call(std::uint16_t code, WIRE::CReader& in, TBytes& reply) override;

  static bool IsState(std::uint16_t state);

private:
  std::uint8_t Check(const WIRE::TMergePathChangeRecord& move, bool withState) const;

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::uint32_t m_userId;
  // The rule's streams and the state listed.
  WIRE::TMergePathChangeRecord m_query;
};

}  // namespace KOLVEX::SRV
