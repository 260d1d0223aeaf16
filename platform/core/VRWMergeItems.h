#pragma once
// The merges into a workspace that its database holds: the local merge
// changeset each one made (`merge_change`, with the server's number of the
// merge and the source stream) and one row per file the merge brings
// (`merge_item`): the source's revision to take, the source's bytes before
// the merged changesets (the base) and the workspace stream's file. An
// item waits (state 0) until the integration takes it; one changed on
// both sides stays as a conflict (state 1) naming what to resolve it with.
// A merge's pending changeset is listed under its local changeset's ID
// with PENDING_BIT set, apart from the submitted changesets an update
// held back.

#include "VCMString.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CWSDatabase;

class CMergeItems
{
public:
  static constexpr uint32_t PENDING_BIT = 0x40000000;
  enum : uint8_t
  {
    ACTION_ADD = 0,
    ACTION_EDIT = 1,
    ACTION_DELETE = 2
  };
  enum : uint32_t
  {
    STATE_WAITING = 0,
    STATE_CONFLICT = 1
  };

  struct TMerge
  {
    uint32_t nChangeID = 0;
    uint32_t nMergeID = 0;
    uint32_t nSourceStreamID = 0;
  };
  struct TItem
  {
    // The workspace's path.
    VCM::CString strPath;
    uint8_t nAction = ACTION_EDIT;
    uint32_t nDestFileID = 0;
    uint32_t nDestRevision = 0;
    uint32_t nSourceFileID = 0;
    uint32_t nSourceRevision = 0;
    VCM::CString strSHA1;
    uint32_t nSize = 0;
    VCM::CString strMimeType;
    // Empty when the file did not exist in the source before the merge.
    VCM::CString strBaseSHA1;
    uint32_t nState = STATE_WAITING;
  };

  explicit CMergeItems(CWSDatabase& db) : m_db(db) {}

  // The two tables, made when the database is opened.
  static void Prepare(CWSDatabase& db);
  // In the caller's transaction.
  void Add(const TMerge& merge, const std::vector<TItem>& aItems);
  std::vector<TMerge> Merges();
  bool FindMerge(uint32_t nChangeID, TMerge& merge);
  std::vector<TItem> Items(uint32_t nChangeID);
  void SetState(uint32_t nChangeID, const VCM::CString& strPath, uint32_t nState);
  void RemoveItem(uint32_t nChangeID, const VCM::CString& strPath);
  // The merge and its items.
  void Remove(uint32_t nChangeID);

private:
  CWSDatabase& m_db;
};

} // namespace VRW
} // namespace KOLVEX
