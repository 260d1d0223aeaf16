#pragma once
// The workspaces of one repository on this machine, as the repository view
// hands them out: the rows of the local connection database's mapping table
// for the view's registration and repository, each as one workspace object
// that stays the same while the enumeration lives.

#include "VRWObjectRef.h"

#include <cstdint>
#include <map>
#include <vector>

namespace KOLVEX {
namespace VCM {
class CFilePath;
}
namespace VDB {
class TMappingRecord;
}
namespace VRW {
class CWorkspace;
}

namespace VRO {

class CReposViewProxy;

class CWorkspaceEnum
{
public:
  explicit CWorkspaceEnum(CReposViewProxy* pView);
  CWorkspaceEnum(const CWorkspaceEnum&) = delete;
  CWorkspaceEnum& operator=(const CWorkspaceEnum&) = delete;
  // The workspaces handed out forget the view: it goes with the enumeration.
  virtual ~CWorkspaceEnum();

  // The walk in ascending workspace ID, read afresh from the table at
  // GetFirst; false at the end.
  virtual bool GetFirst(VRW::TObjectRef<VRW::CWorkspace>& workspace);
  virtual bool GetNext(VRW::TObjectRef<VRW::CWorkspace>& workspace);
  // The workspace of that ID, read afresh; an empty reference when the
  // table holds none for this repository.
  virtual VRW::TObjectRef<VRW::CWorkspace> GetWorkspaceByID(uint32_t nWorkspaceID);

  // True when a workspace maps the path: the workspace, its root and the
  // path's place in the repository (when asked for) are filled in.
  virtual bool FindWorkspaceForPath(const VCM::CFilePath& path, VRW::TObjectRef<VRW::CWorkspace>& workspace,
                                    VCM::CFilePath& workspacePath, VCM::CFilePath* pReposPath);

private:
  // The repository's rows; empty when no connection database is open.
  std::vector<VDB::TMappingRecord> ReadRows() const;
  VRW::TObjectRef<VRW::CWorkspace> Take(const VDB::TMappingRecord& record);
  bool Deliver(VRW::TObjectRef<VRW::CWorkspace>& workspace);

  CReposViewProxy* m_pView;
  std::map<uint32_t, VRW::TObjectRef<VRW::CWorkspace>> m_mapWorkspaces;
  std::vector<uint32_t> m_anWalk;
  size_t m_nPosition;
};

} // namespace VRO
} // namespace KOLVEX
