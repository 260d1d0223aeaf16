#pragma once
// The submitted changesets a workspace has taken in, kept in its database
// (`taken_in_change`) as the server listed them, so that the workspace can
// list them while its server cannot be reached. Rows are only added:
// a changeset once taken in stays so until the workspace is rebuilt.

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

private:
  CWSDatabase& m_db;
};

} // namespace VRW
} // namespace KOLVEX
