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
  // One item of a changeset taken in or submitted that the workspace keeps
  // (`taken_in_change_item`, keyed by changeset and item): the file's own
  // revision made from it names the changeset, the item says what the
  // changeset did to the file.
  struct TItem
  {
    uint32_t nChangeID = 0;
    // The file's server ID.
    uint32_t nItemID = 0;
    // As a local change item's: 0 add, 1 edit, 2 add folder, 3 delete, 4
    // delete folder.
    uint32_t nType = 1;
    VCM::CString strPath;
    // Where a move took it; empty when it stayed.
    VCM::CString strSecondPath;
    VCM::CString strFileType;
    bool bReinstate = false;
    // The file's server revision the changeset made.
    uint32_t nRevision = 0;

    bool operator==(const TItem& other) const
    {
      return nChangeID == other.nChangeID && nItemID == other.nItemID && nType == other.nType &&
             strPath == other.strPath && strSecondPath == other.strSecondPath && strFileType == other.strFileType &&
             bReinstate == other.bReinstate && nRevision == other.nRevision;
    }
  };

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
  // The same changeset as the server described it when it was kept (taken
  // in first, then submitted); false when neither keeps it.
  bool FindSummary(uint32_t nChangeKey, WIRE::TChangesetSummaryRecord& record);
  // Keeps the records of changesets this workspace submitted
  // (`submitted_change`): a submit can run ahead of the changesets the
  // workspace has taken in, and those are kept in order up to the
  // workspace's changeset only, so the submitted one waits apart.
  void KeepSubmitted(const std::vector<WIRE::TChangesetSummaryRecord>& aRecords);
  // Keeps (or renews) an item, inside the caller's transaction when it has
  // one; the items kept of a changeset, by item.
  void KeepItem(const TItem& item);
  std::vector<TItem> Items(uint32_t nChangeID);

private:
  void Insert(const char* pszTable, const WIRE::TChangesetSummaryRecord& record);
  bool FindIn(const char* pszTable, uint32_t nChangeKey, VDB::TChangeRecord& record);

  CWSDatabase& m_db;
};

} // namespace VRW
} // namespace KOLVEX
