#pragma once
// A workspace with no server behind it, for the workspace benchmarks: a
// fresh folder under /tmp, the mapping of stream 4 rooted there, and its
// database, which the benchmark fills as the last get would have left it.
// The folder goes, with everything in it, when the object goes.

#include "VCMString.h"
#include "VDBFileRecord.h"
#include "VRWWorkspacePtr.h"
#include "VWXNodePtr.h"

#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

namespace KOLVEX {
namespace VRW {
class CWorkspace;
class CWSDatabase;
} // namespace VRW
namespace VWX {
class CMappingNodeFactory;
} // namespace VWX
namespace BENCH {

class COfflineWorkspace
{
public:
  // pszPrefix names the folder, so that one left by a killed run is known.
  explicit COfflineWorkspace(const char* pszPrefix);
  ~COfflineWorkspace();
  COfflineWorkspace(const COfflineWorkspace&) = delete;
  COfflineWorkspace& operator=(const COfflineWorkspace&) = delete;

  const std::string& Root() const { return m_strRoot; }
  VRW::CWorkspace& Workspace() { return *m_pWorkspace; }
  VRW::CWSDatabase& DB();

  // The first rows a get writes: the stream's record at changeset 1 and
  // the root folder (1).
  void AddStreamAndRoot();
  void AddFolder(uint32_t nID, uint32_t nParent, const VCM::CString& strName);
  // Writes the bytes to a new file of that mode at strPath and gives the
  // record a get leaves for it (revision 1 of changeset 1, its size and
  // time as the disk has them, plain text); the caller names it.
  static VDB::TFileRecord WriteFile(const std::string& strPath, const std::string& strBytes, mode_t nMode);

  // The factory of the workspace's nodes, made at first use.
  VWX::CMappingNodeFactory& Factory();
  // A new factory, nothing listed.
  void MakeFactory();
  void ReleaseFactory();
  // The root node listed; fnFolder gets each folder below it, in order,
  // until it answers false.
  void ListRoot(const std::function<bool(VWX::CNodePtr&)>& fnFolder);

private:
  std::string m_strRoot;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
};

} // namespace BENCH
} // namespace KOLVEX
