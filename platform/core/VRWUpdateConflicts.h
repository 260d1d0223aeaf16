#pragma once
// What an update does with the files being changed in the workspace: it
// leaves them as they are on disk, and when the server's revision is newer
// than the one the change was based on the file is in conflict: it is
// named in the update's conflicts and its change item remembers the
// submitted changeset, which then lists among the pending changes.

#include "VCMArray.h"
#include "VCMString.h"
#include "VDBChangeItemRecord.h"
#include "kolvex/wire/WIREFileItemRecord.h"

#include <cstdint>
#include <map>

namespace KOLVEX {
namespace VRW {

class CWorkspace;

class CUpdateConflicts
{
public:
  explicit CUpdateConflicts(CWorkspace& workspace);

  // True when the update must leave the file alone.
  bool Holds(const WIRE::TFileItemRecord& item);
  // Keeps what Holds found in the database.
  void Save();
  const VCM::CArray<VCM::CString>& GetConflicts() const { return m_aConflicts; }

private:
  CWorkspace& m_workspace;
  std::map<uint32_t, VDB::TChangeItemRecord> m_mapItems;
  std::map<uint32_t, uint32_t> m_mapHeads;
  VCM::CArray<VCM::CString> m_aConflicts;
};

} // namespace VRW
} // namespace KOLVEX
