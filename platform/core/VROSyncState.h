#pragma once
// A synchronisation of chosen files and folders of a workspace to the
// stream's latest revisions, to a changeset or to a point in time. The
// items are gathered first (AddFile, AddFolder, AddRootFolders), then one
// SyncTo... call brings them there on disk and in the workspace database;
// Finalise keeps what it did, Cleanup forgets what is left of a failed one.
// A file with a change item (checked out, added, in a local changeset) is
// never written over: it is named among the actions as left alone.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VCMTimestamp.h"
#include "VRWWorkspacePtr.h"
#include "kolvex/wire/WIREChangeRecords.h"

#include <cstdint>
#include <map>
#include <vector>

namespace KOLVEX {
namespace VDB {
class CTransaction;
}
namespace VRO {

class CSyncState
{
public:
  struct TAction
  {
    TAction() : nID(0) {}

    uint32_t nID;
    VCM::CString strName;

    // Never equal and never different, as the core defines them: arrays of
    // equal count compare equal whatever they hold.
    bool operator==(const TAction&) const { return false; }
    bool operator!=(const TAction&) const { return false; }
  };

  // The transaction is the caller's when given (0: the state's own).
  CSyncState(VRW::CWorkspacePtr workspace, VDB::CTransaction* pTransaction);
  CSyncState(const CSyncState&) = delete;
  CSyncState& operator=(const CSyncState&) = delete;
  ~CSyncState();

  // Every map's top folder, with all below it.
  void AddRootFolders();
  // A file by its ID; its parent folder's ID and path below the workspace
  // are what the caller knows of it (the ID decides).
  void AddFile(uint32_t nFileID, uint32_t nParentID, const VCM::CFilePath& path);
  // A folder and everything below it; ID 0 is taken as the workspace's
  // root folder.
  void AddFolder(uint32_t nFolderID, uint32_t nParentID, const VCM::CFilePath& path);

  // True when every chosen item not being changed locally now holds the
  // target's revision (a file the target does not hold leaves the disk).
  // Both flag values synchronise alike.
  bool SyncToLatest(bool bFlag);
  // The last changeset submitted at or before the time.
  bool SyncToDateTime(const VCM::CTimestamp& time);
  // A changeset named by its ID text or its number.
  bool SyncToChangeset(const VCM::CString& strChangeset);
  // Keeps the synchronisation; true when there was one to keep.
  bool Finalise();
  // Forgets a synchronisation that did not finish.
  void Cleanup();

  // What the last synchronisation did, file by file (ID and path); those
  // left alone because they are being changed are in GetSkipped.
  const VCM::CArray<TAction>& GetActions() const { return m_aActions; }
  const VCM::CArray<TAction>& GetSkipped() const { return m_aSkipped; }

private:
  // Brings the chosen items to the stream's state at the changeset.
  bool SyncTo(uint32_t nChangeset);
  // The stream's changesets, oldest first; false when the server does not tell.
  bool Changesets(std::vector<WIRE::TChangesetSummaryRecord>& aAll);

  VRW::CWorkspacePtr m_workspace;
  std::vector<uint32_t> m_aFileIDs;
  std::vector<uint32_t> m_aFolderIDs;
  bool m_bDone = false;
  VCM::CArray<TAction> m_aActions;
  VCM::CArray<TAction> m_aSkipped;
};

} // namespace VRO
} // namespace KOLVEX
