#pragma once
// The repository view's requests for changes in workspaces: who locks or
// changes the files of a stream, a lock taken or given up, files marked as
// being changed in a workspace, and the stream's submitted changesets.
// Each answers the server's status (0 done, 6 locked by another user).

#include "kolvex/wire/WIREChangeRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRO {

class CReposView;

class CChangeCalls
{
public:
  enum : uint16_t
  {
    METHOD_FILE_STATUS = 80,
    METHOD_LOCK = 81,
    METHOD_CHANGING = 82,
    METHOD_CHANGESETS = 83
  };
  enum : uint8_t
  {
    STATUS_OK = 0,
    STATUS_LOCKED_BY_OTHER = 6
  };

  explicit CChangeCalls(CReposView& view) : m_view(view) {}

  uint8_t FileStatus(uint32_t nStreamID, std::vector<WIRE::TFileStatusRecord>& aStatus);
  uint8_t Lock(uint32_t nStreamID, uint32_t nFileID, bool bLock);
  // Marking files as being changed may name the local changeset they are
  // changed in (its number and name): the server then holds them in the
  // workspace's held changeset of that number.
  struct TLocalChange
  {
    uint32_t nNumber = 0;
    std::string strDescription;
  };
  uint8_t Changing(uint32_t nStreamID, uint32_t nWorkspaceID, const std::vector<uint32_t>& aFileIDs, bool bChanging,
                   const TLocalChange* pLocal = nullptr);
  // The changesets after nAfter, oldest first, as many as one reply holds.
  uint8_t Changesets(uint32_t nStreamID, uint32_t nAfter, std::vector<WIRE::TChangesetSummaryRecord>& aChanges);
  // Test seam: how many changeset lists were asked for in this process.
  static uint32_t ChangesetsAsked();

private:
  CReposView& m_view;
};

} // namespace VRO
} // namespace KOLVEX
