#pragma once
// A project item: project, version, feature, task, release or folder.
// Polymorphic, so arrays destroy each slot through its own destructor.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TStreamData
{
  TStreamData()
    : nId(0), tType(0), nStreamId(0), nVersionId(0), nStreamParentId(0), nPriority(3), nState(0), nOwnerId(0),
      bWorking(false), nPendingMerges(0), bMergeConflict(false)
  {}
  TStreamData(const TStreamData&) = default;
  TStreamData& operator=(const TStreamData&) = default;
  virtual ~TStreamData() = default;

  uint32_t nId;
  // 0 project, 1 version, 2 feature, 3 task, 4 release, 5 project folder.
  uint32_t tType;
  // 0 when the item has no stream.
  uint32_t nStreamId;
  uint32_t nVersionId;
  VCM::CString strName;
  VCM::CString strDescription;
  // The stream a linked stream is made under; 0: the repository's root.
  uint32_t nStreamParentId;
  // 1 high to 5 low.
  uint32_t nPriority;
  // 0 open, 1 completed, 2 closed, 3 rejected.
  uint32_t nState;
  uint32_t nOwnerId;
  VCM::CString strOwner;
  // Whether the caller works on the item; an update sends it.
  bool bWorking;
  VCM::CString strWorkingUser;
  // The changesets of the linked stream not yet merged into its parent,
  // and whether the parent has since changed a path one of them changes.
  uint32_t nPendingMerges;
  bool bMergeConflict;

  enum : uint32_t
  {
    TYPE_FEATURE = 2,
    STATE_COMPLETED = 1,
    // The value GetTypeState gives a pending feature.
    TYPE_STATE_PENDING_FEATURE = 2
  };
  bool IsWorking() const { return bWorking; }
  // A record the server sent: every item has an ID.
  bool IsOk() const { return nId != 0; }
  // The caller starts to work on the item: sent with the next update.
  void StartWork() { bWorking = true; }
  // The caller stops working on the item: sent with the next update.
  void StopWork() { bWorking = false; }
  // 2 for a feature that is open or completed (a pending feature), else 0.
  uint32_t GetTypeState() const
  {
    return tType == TYPE_FEATURE && nState <= STATE_COMPLETED ? uint32_t(TYPE_STATE_PENDING_FEATURE) : 0u;
  }

  // The texts the repository's node caches keep an item's changeset row
  // and its recent activity under: stable for the item, and apart from
  // each other.
  VCM::CString GetChangesetNodeKey() const { return VCM::CString(wxString::Format(L"c%u/%u", nId, nStreamId)); }
  VCM::CString GetProjectVersionNodeKey() const { return VCM::CString(wxString::Format(L"v%u/%u", nVersionId, nId)); }

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const TStreamData& other) const
  {
    return nId == other.nId && tType == other.tType && nStreamId == other.nStreamId && nVersionId == other.nVersionId &&
           strName == other.strName && strDescription == other.strDescription &&
           nStreamParentId == other.nStreamParentId && nPriority == other.nPriority && nState == other.nState &&
           nOwnerId == other.nOwnerId && strOwner == other.strOwner && bWorking == other.bWorking &&
           strWorkingUser == other.strWorkingUser && nPendingMerges == other.nPendingMerges &&
           bMergeConflict == other.bMergeConflict;
  }
};

} // namespace VRO
} // namespace KOLVEX
