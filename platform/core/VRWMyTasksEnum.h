#pragma once
// The user's tasks of one registration and repository as this client keeps
// them, with the workspace and local changeset each is worked on in. The
// list is read when a walk starts, narrowed by SetDetails (0 matches any).
// Linking a task to a changeset writes its row; the server's own task list
// fills the rows when it is fetched.

#include "VCMArray.h"
#include "VDBTaskRecord.h"

#include <cstdint>

namespace KOLVEX {
namespace VRW {

class CMyTasksEnum
{
public:
  CMyTasksEnum(uint32_t nConnectionID, uint32_t nReposID);

  // Only the tasks of that stream, workspace and local changeset; 0 for
  // any of them.
  void SetDetails(uint32_t nStreamID, uint32_t nMappingID, uint32_t nChangeID);

  // False at the end, and when the local database cannot be read.
  bool GetFirst(VDB::TTaskRecord& task);
  bool GetNext(VDB::TTaskRecord& task);
  // The task of that project item, whatever SetDetails chose.
  bool GetByID(uint32_t nStreamDataID, VDB::TTaskRecord& task);

  // Records that the task is worked on in that workspace's local changeset
  // (0 and 0: in none), keeping the rest of the record; the record given
  // takes the link too. The row is made when the client had none. False,
  // nothing written, when the local database cannot be written.
  bool UpdateTaskChangeID(VDB::TTaskRecord& task, uint32_t nMappingID, uint32_t nChangeID);

private:
  bool Matches(const VDB::TTaskRecord& task) const;
  bool Read(VCM::CArray<VDB::TTaskRecord>& aTasks) const;

  uint32_t m_nConnectionID;
  uint32_t m_nReposID;
  uint32_t m_nStreamID = 0;
  uint32_t m_nMappingID = 0;
  uint32_t m_nChangeID = 0;
  VCM::CArray<VDB::TTaskRecord> m_aTasks;
  unsigned int m_nPosition = 0;
};

} // namespace VRW
} // namespace KOLVEX
