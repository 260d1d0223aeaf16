#pragma once
// A workspace of 100,000 files of 1 KiB in 1,000 folders (20 folders in a
// smoke run), on disk and in its database as the last get left it, made
// once for the run; and its node factory, whose root and every folder are
// listed once by Populate. The workspace benchmarks share it.

#include "VDBFileRecord.h"
#include "VRWWorkspacePtr.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

namespace KOLVEX {
namespace VRW {
class CWorkspace;
class CWSDatabase;
} // namespace VRW
namespace VWX {
class CMappingNodeFactory;
class CNode;
} // namespace VWX
namespace BENCH {

class CBenchWorkspace
{
public:
  CBenchWorkspace();
  ~CBenchWorkspace();

  const std::string& Root() const { return m_strRoot; }
  // A new factory whose root and every folder are listed once.
  void Populate();
  // A new factory, nothing listed.
  void MakeFactory();
  VWX::CMappingNodeFactory& Factory() { return *m_pFactory; }
  // The factory's workspace root.
  VWX::CNode* RootNode();
  void Release();

private:
  void Fill();

  std::string m_strRoot;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
};

// The run's one workspace, the toolkit started first.
CBenchWorkspace& Workspace();

// Times the first population of the root of a new factory in each
// iteration, by the function given: a measured step of its own, which an
// instruction count can collect alone.
void TimeRootFirstPopulations(benchmark::State& state, void (*pfnPopulate)(VWX::CNode*));

// A workspace of the stream (4 unless given) mapped whole onto the local
// folder, its database made there on first use; the object is held by the
// pointer given.
VRW::CWorkspace* MakeWorkspaceAt(const std::string& strRoot, uint32_t nMappingID, VRW::CWorkspacePtr& workspace,
                                 uint32_t nStreamID = 4);
// The first rows a get writes into such a workspace's database: the
// stream's record at changeset 1 and its root folder (1).
void AddStreamAndRoot(VRW::CWSDatabase& db);
// The file's next own revision holding the text, its content stored under
// a key made from the revision's number, its time a second after the one
// before; the first counts as server revision 1, the others as local.
void AddNumberedOwnRevision(VRW::CWSDatabase& db, VDB::TFileRecord& file, int nRevision, const std::string& strText);
// A folder of changeset 1 under its parent.
void AddFolder(VRW::CWSDatabase& db, uint32_t nID, uint32_t nParent, const VCM::CString& strName);
// Writes the bytes to a new file of that mode and gives the record a get
// leaves for it: revision 1 of changeset 1, its size and time as the disk
// has them, plain text; the caller numbers, places and names it.
VDB::TFileRecord WriteGotFile(const std::string& strPath, const std::string& strBytes, unsigned int nMode);
// A workspace's database as a get of one folder (2) below the root leaves
// it: nFiles read-only files of the same bytes, named by fnName and
// numbered from 100, their bytes in the content store, and the tables of
// local changes made, so that no timed operation makes them.
void FillGotFolder(VRW::CWorkspace& workspace, const std::string& strRoot, const VCM::CString& strFolder, int nFiles,
                   const std::string& strBytes, const std::function<VCM::CString(int)>& fnName);
// The same for folders 2, 3, ... of those names below the root, nFiles each,
// the files of folder k numbered from 100 + k * nFiles.
void FillGotFolders(VRW::CWorkspace& workspace, const std::string& strRoot, const std::vector<VCM::CString>& aFolders,
                    int nFiles, const std::string& strBytes, const std::function<VCM::CString(int)>& fnName);
// nFolders folders "d0000", "d0001", ... below the root, filled so.
void FillGotTree(VRW::CWorkspace& workspace, const std::string& strRoot, int nFolders, int nFiles,
                 const std::string& strBytes, const std::function<VCM::CString(int)>& fnName);

// What any listing of the tree at the root must do at least: a readdir of
// the root and of each of its folders not hidden, and an lstat of every
// entry; the number of entries.
size_t RawTreeWalk(const std::string& strRoot);

} // namespace BENCH
} // namespace KOLVEX
