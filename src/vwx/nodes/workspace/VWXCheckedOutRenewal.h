#pragma once
// Brings the nodes of a check-out up to date in place after its commit,
// where they would otherwise be listed once more right after the listing
// the check-out itself made. A selected folder qualifies when the
// check-out listed it and each of its loaded sub-folders (their files
// were not loaded before), the database took no write from anyone between
// that listing and the commit, and the commit wrote only check-outs: its
// files then get the states a fresh listing would give them, from the
// change items the commit wrote, and nothing is read again. Each file's
// state is worked out once, in one pass over the folder, and put on the
// nodes only once every file of the folder had one. Any other selected
// node is left to be listed as before.

#include "VCMArray.h"
#include "VCMString.h"
#include "VRWDatabaseStamp.h"
#include "VWXNodePtr.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRW {
class CChangeProxy;
class CWorkspace;
} // namespace VRW
namespace VWX {

class CMappingFileNode;
class CMappingFolderNode;
class CMappingNodeFactory;

class CCheckedOutRenewal
{
public:
  // Made before the selection's files are collected (and listed).
  explicit CCheckedOutRenewal(CMappingNodeFactory& factory);
  CCheckedOutRenewal(const CCheckedOutRenewal&) = delete;
  CCheckedOutRenewal& operator=(const CCheckedOutRenewal&) = delete;

  // Called just before the commit.
  void BeforeCommit();
  // After a commit of the proxy that took effect: the selected folders
  // whose files now stand as a listing would show them.
  VCM::CArray<CNodePtr> Renew(const VCM::CArray<CNodePtr>& aNodes, const VRW::CChangeProxy& proxy);

private:
  // A file node's new state bits and used-by text.
  struct TFileState
  {
    CMappingFileNode* pFile;
    uint16_t nState;
    VCM::CString strUsedBy;
  };
  // What one selected folder's renewal changes: its files' states, and the
  // folders whose change count goes.
  struct TRenewal
  {
    std::vector<TFileState> aFiles;
    std::vector<CMappingFolderNode*> aFolders;
  };

  // The folder and its loaded sub-folders were listed since the start.
  bool IsListedSince(CMappingFolderNode& folder) const;
  // Each file's new state, computed once, into renewal; false when a
  // file's committed item is not a check-out: only a listing tells its
  // state then.
  bool Collect(CMappingFolderNode& folder, const VRW::CChangeProxy& proxy, VRW::CWorkspace& workspace,
               TRenewal& renewal) const;
  static void Apply(const TRenewal& renewal);

  CMappingNodeFactory& m_factory;
  const unsigned int m_nListingsBefore;
  const VRW::CDatabaseStamp m_stampBefore;
  bool m_bUnwritten = false;
};

} // namespace VWX
} // namespace KOLVEX
