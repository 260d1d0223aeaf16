#pragma once
// The submitted changesets a workspace has taken in, kept in its database
// (`taken_in_change`) as the server listed them, so that the workspace can
// list them while its server cannot be reached. Rows are only added:
// a changeset once taken in stays so until the workspace is rebuilt.

#include "VDBChangeRecord.h"
#include "kolvex/wire/WIREChangeRecords.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CWSDatabase;

class CTakenInChanges
{
public:
  explicit CTakenInChanges(CWSDatabase& db) : m_db(db) {}

  static void Prepare(CWSDatabase& db);
  // The highest number kept; 0 for none.
  uint32_t Newest();
  // Keeps the records numbered from 1 to nUpTo that are not kept yet, in
  // one transaction.
  void Keep(const std::vector<WIRE::TChangesetSummaryRecord>& aRecords, uint32_t nUpTo);
  // The records kept, numbered up to nUpTo, in ascending number.
  std::vector<WIRE::TChangesetSummaryRecord> Read(uint32_t nUpTo);
  // The changeset an own revision names by its change key (the server's
  // number) as a change record: number, ID text, user, client, time,
  // description and the workspace's stream. False when none is kept. These
  // rows lie apart from the local changesets: nothing that lists or finds
  // those reads them.
  bool Find(uint32_t nChangeKey, VDB::TChangeRecord& record);
  // Keeps the records of changesets this workspace submitted
  // (`submitted_change`): a submit can run ahead of the changesets the
  // workspace has taken in, and those are kept in order up to the
  // workspace's changeset only, so the submitted one waits apart.
  void KeepSubmitted(const std::vector<WIRE::TChangesetSummaryRecord>& aRecords);

private:
  void Insert(const char* pszTable, const WIRE::TChangesetSummaryRecord& record);
  bool FindIn(const char* pszTable, uint32_t nChangeKey, VDB::TChangeRecord& record);

  CWSDatabase& m_db;
};

} // namespace VRW
} // namespace KOLVEX
