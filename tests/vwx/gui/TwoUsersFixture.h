#pragma once
// The full client logged in to a local server of its own twice, as "ann"
// (A) and as "bob" (B), each with a workspace of demo_dev filled by a first
// update in a folder below the test's HOME; A's workspace has its node
// factory and root folder node, as the repository node factory hands them
// out. The log pane and message boxes as in the demo fixture.

#include "DemoReposFixture.h"
#include "VRWObjectRef.h"
#include "VRWWorkspace.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {
class CMappingFolderNode;
class CMappingNodeFactory;
class CMappingFileNode;
} // namespace VWX

namespace TEST {

struct TTwoUsers
{
  TDemoRepos& a;
  VRO::CReposViewProxy* pViewB;
  VRW::TObjectRef<VRW::CWorkspace> wsA;
  VRW::TObjectRef<VRW::CWorkspace> wsB;
  std::string strFolderA;
  std::string strFolderB;
  VWX::CMappingFolderNode* pRootA;
  VWX::CMappingNodeFactory* pFactoryA;

  // A's node of the file at the path below the root; null when A's
  // workspace does not hold it.
  VWX::CMappingFileNode* FileNodeA(const wchar_t* pszPath);
  // The root folder node of a workspace of A's view, as the repository
  // node factory hands it out.
  VWX::CMappingFolderNode* RootOf(const VRW::TObjectRef<VRW::CWorkspace>& ws);
  // A's node of the folder at the path ("" the root), found by listing
  // the folders above it; null when A's workspace lists none there.
  VWX::CMappingFolderNode* FolderNodeA(const wchar_t* pszPath);
  // B locks the file in B's own workspace; a refusal fails the test.
  void LockAsB(const wchar_t* pszPath);
  // A file node of A's factory at an item path no workspace lists, on a
  // copy of a.txt's record under an ID of its own; null when a.txt is not
  // listed.
  VWX::CMappingFileNode* ForgedFileNodeA(std::initializer_list<const wchar_t*> aItems, unsigned int nID);
  // One whose item path climbs out of the workspace ("../evil.txt").
  VWX::CMappingFileNode* ClimbingFileNodeA();
  // The state bits the workspace lists for the file, after asking the
  // server who locks and changes what; 0xFFFF when not listed.
  static unsigned int State(VRW::CWorkspace& ws, const wchar_t* pszFolder, const wchar_t* pszName);
};

// A new workspace of demo_dev of the view in the folder, brought to the
// head; an empty reference when either failed.
VRW::TObjectRef<VRW::CWorkspace> AddUpdatedWorkspace(VRO::CReposViewProxy* pView, const std::string& strFolder,
                                                     const wchar_t* pszName);
// The same with every map (stream path, local folder) and the multi-user
// flag given; the folders are made first.
VRW::TObjectRef<VRW::CWorkspace> AddUpdatedWorkspace(VRO::CReposViewProxy* pView,
                                                     const std::vector<std::pair<std::wstring, std::string>>& aMaps,
                                                     const wchar_t* pszName, bool bMultiUser);
// Brings the workspace to the stream's head; false when refused.
bool UpdateWorkspace(VRW::CWorkspace& ws);

// Submits every local change of the workspace: the server's status (0 when
// done), and the changeset it made in *pChangeset when asked.
unsigned int SubmitAll(VRW::CWorkspace& ws, const wchar_t* pszDescription, unsigned int* pChangeset = nullptr);

void RunWithTwoUsers(const std::vector<std::string>& aExtra, const std::function<void(TTwoUsers&)>& fnTest);

std::string ReadFile(const std::string& strPath);
void WriteFile(const std::string& strPath, const std::string& strText);

} // namespace TEST
} // namespace KOLVEX
