#pragma once
// A changeset as the server delivers it, copied by value into nodes, dialogs
// and merge lists. The three texts the merge code spells str... are pszID,
// pszDescription and pszClientName.

#include "VCMArray.h"
#include "VCMShortText.h"
#include "VCMString.h"
#include "VCMTimestamp.h"
#include "VDBChangeInteg.h"
#include "VDBChangeIntegrations.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TChange
{
  TChange()
    : nID(0), nClientId(0), nRefNo(0), nServerRefNo(0), nStreamID(0), nMappingID(0), nItemCount(0),
      bDirtyChangeIntegs(false), bPending(false), bHasConflicts(false), bIsOurChange(false), bPendingMerge(false),
      bIsMergeChange(false), bIsDefault(false), nIntegState(0), tItemType(0), bHasMergeData(false)
  {}

  // Changeset number.
  uint32_t nID;
  // Change ID text: the reference shown and passed to the server.
  VCM::CShortText pszID;
  // Owning client, 0 for none.
  uint32_t nClientId;
  uint32_t nRefNo;
  uint32_t nServerRefNo;
  uint32_t nStreamID;
  // Workspace mapping, 0 for none.
  uint32_t nMappingID;
  VCM::CTimestamp oTimestamp;
  VCM::CShortText pszDescription;
  VCM::CShortText pszClientName;
  uint32_t nItemCount;
  bool bDirtyChangeIntegs;
  bool bPending;
  bool bHasConflicts;
  bool bIsOurChange;
  // A pending changeset produced by a merge into the workspace.
  bool bPendingMerge;
  bool bIsMergeChange;
  // The workspace's default local changeset.
  bool bIsDefault;
  VCM::CString strDisplayID;
  // 0 not, 1 partly, 2 fully integrated.
  uint32_t nIntegState;
  // 2 feature, 3 task, else a plain changeset.
  uint32_t tItemType;
  // In a list seen from another stream, the changesets of that stream it
  // is linked with by a merge, either way.
  VCM::CArray<VDB::TChangeInteg> aIntegs;
  // What the merges that made it took in, as a tree down to changesets no
  // merge made; empty for a changeset no merge made.
  VDB::CChangeIntegrations oMergedFrom;
  // The contents of the items are the merge data the workspace database
  // keeps for this changeset, not the workspace's files: a merge left
  // them there for the user to look at before they reach the disk.
  bool bHasMergeData;

  // The core's equality: every stored member, exactly, in order; the
  // inequality is its exact negation.
  bool operator==(const TChange& other) const
  {
    return nID == other.nID && pszID == other.pszID && nClientId == other.nClientId && nRefNo == other.nRefNo &&
           nServerRefNo == other.nServerRefNo && nStreamID == other.nStreamID && nMappingID == other.nMappingID &&
           oTimestamp == other.oTimestamp && pszDescription == other.pszDescription &&
           pszClientName == other.pszClientName && nItemCount == other.nItemCount &&
           bDirtyChangeIntegs == other.bDirtyChangeIntegs && bPending == other.bPending &&
           bHasConflicts == other.bHasConflicts && bIsOurChange == other.bIsOurChange &&
           bPendingMerge == other.bPendingMerge && bIsMergeChange == other.bIsMergeChange &&
           bIsDefault == other.bIsDefault && strDisplayID == other.strDisplayID && nIntegState == other.nIntegState &&
           tItemType == other.tItemType && aIntegs == other.aIntegs &&
           oMergedFrom == other.oMergedFrom && bHasMergeData == other.bHasMergeData;
  }
  bool operator!=(const TChange& other) const { return !(*this == other); }
};

} // namespace VRO
} // namespace KOLVEX
