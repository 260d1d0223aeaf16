#pragma once
// The workspaces of one repository on this machine, as the repository view
// hands them out: the rows of the local connection database's mapping table
// for the view's registration and repository, each as one workspace object
// that stays the same while the enumeration lives.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRWObjectRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace KOLVEX {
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

  // A new workspace of the stream: the server registers it, the mapping
  // table gets its row and its database is made (in the first local
  // folder's ".kolvex", or at home). Root paths are the stream paths,
  // mapped paths the local folders of the same maps. False, with nothing
  // left behind, when the maps are not valid, a folder is another
  // workspace's, the server refuses or a write fails; a database write
  // that fails raises its EDatabaseError after the same clean-up.
  virtual bool AddWorkspace(uint32_t nStreamID, int nLineEnding, const VCM::CString& strStreamPath,
                            const VCM::CArray<VCM::CFilePath>& aRootPaths,
                            const VCM::CArray<VCM::CFilePath>& aMappedPaths, uint32_t* pnNewID, bool bHistoric,
                            bool bDBInHome, bool bReadOnly, const VCM::CString& strFriendlyName, bool bMultiUser,
                            bool bMonitor);
  // Renames the workspace and sets its two flags; true when done. Offline
  // the local rows change and the server hears of it once reachable.
  virtual bool UpdateWorkspace(uint32_t nWorkspaceID, const VCM::CString& strName, bool bReadOnly, bool bMonitor);
  // 0 when the workspace is gone from the server, the mapping table and
  // the disk (its database; the files stay); else the server's status.
  virtual unsigned int DeleteWorkspace(uint32_t nWorkspaceID);
  // True when a workspace of this client already maps one of the folders,
  // or a folder inside or around one; found receives that workspace's folder.
  // The flag is not given a meaning: callers pass false.
  virtual bool CheckForExistingWorkspaces(const VCM::CArray<VCM::CFilePath>& aMappedPaths, bool bMultiUser,
                                          bool bFlag, VCM::CFilePath& found);
  // Whether the maps can make a workspace: the local folders (mapped
  // paths) and the stream paths (root paths) of the same maps, as many of
  // each, at least one; absolute local folders, none inside another;
  // stream paths of safe items.
  virtual bool ValidateMappingArrays(const VCM::CArray<VCM::CFilePath>& aMappedPaths,
                                     const VCM::CArray<VCM::CFilePath>& aRootPaths, bool bReport);

private:
  // The repository's rows; empty when no connection database is open.
  std::vector<VDB::TMappingRecord> ReadRows() const;
  void ForEachRow(const std::function<void(const VDB::TMappingRecord&)>& fnRow) const;
  VRW::TObjectRef<VRW::CWorkspace> Take(const VDB::TMappingRecord& record);
  bool Deliver(VRW::TObjectRef<VRW::CWorkspace>& workspace);

  CReposViewProxy* m_pView;
  std::map<uint32_t, VRW::TObjectRef<VRW::CWorkspace>> m_mapWorkspaces;
  std::vector<uint32_t> m_anWalk;
  size_t m_nPosition;
};

} // namespace VRO
} // namespace KOLVEX
