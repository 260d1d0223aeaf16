/*
 * Starts a local server with two users, connects both from one client and gives each an updated
 * workspace of the same repository, so that a test can let one user's actions meet the other's.
 * RunWithTwoUsers does the setup in order, from connections to views, workspaces and the root node
 * of A, then passes it all to the test in a TTwoUsers. The members of that type act for one side:
 * A mostly through tree nodes, B through locks. The free functions take any workspace or view and
 * report failure by an empty reference, false or a status value.
 */
#include "TwoUsersFixture.h"

#include "GuiHarness.h"
#include "VCMDirectories.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROFileEnum.h"
#include "VRWChangeProxy.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspacePtr.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXServerNodeFactory.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

const uint32_t DEMO_DEV = 2;

// Returns null both when the registration is refused and when the connection does not come up, so
// callers need a single check.
VWX::CConnectionNode* Connect(uint16_t nPort, const wchar_t* pszUser, const wchar_t* pszPassword)
{
  VRM::CServerInfo info = LocalRegistration(nPort, pszUser, pszPassword);
  if (!info.Add())
    return nullptr;
  VWX::CConnectionNode* pServer =
    static_cast<VWX::CConnectionNode*>(::wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
  pServer->Connect();
  return pServer->GetConnection()->IsConnected() ? pServer : nullptr;
}

} // namespace

VRW::TObjectRef<VRW::CWorkspace> AddUpdatedWorkspace(VRO::CReposViewProxy* pView, const std::string& strFolder,
                                                     const wchar_t* pszName)
{
  // One map with an empty stream path, for a workspace that is not multi-user.
  return AddUpdatedWorkspace(pView, {{std::wstring(), strFolder}}, pszName, false);
}

// The result is empty if the workspace cannot be added, found by its new ID or updated. A valid
// reference therefore means that the update to the latest state succeeded too.
VRW::TObjectRef<VRW::CWorkspace> AddUpdatedWorkspace(VRO::CReposViewProxy* pView,
                                                     const std::vector<std::pair<std::wstring, std::string>>& aMaps,
                                                     const wchar_t* pszName, bool bMultiUser)
{
  VCM::CArray<VCM::CFilePath> aLocalFolders;
  VCM::CArray<VCM::CFilePath> aStreamPaths;
  for (const auto& map : aMaps)
  {
    // The folder is created before the workspace is added, with access for its owner only.
    VCM::EnsureDirectoryExists(VCM::CString(wxString::FromUTF8(map.second)), true, 0700);
    aLocalFolders.Add(VCM::CFilePath(wxString::FromUTF8(map.second)));
    // Both arrays are filled in step: entry i of one belongs to entry i of the other.
    aStreamPaths.Add(VCM::CFilePath(wxString(map.first)));
  }
  uint32_t nID = 0;
  VRO::CWorkspaceEnum* pWorkspaces = pView->GetWorkspaceEnum();
  if (pWorkspaces == nullptr || !pWorkspaces->AddWorkspace(DEMO_DEV, 0, L"/demo/demo_dev", aStreamPaths, aLocalFolders, &nID,
                                                           false, false, false, pszName, bMultiUser, false))
    return VRW::TObjectRef<VRW::CWorkspace>();
  VRW::TObjectRef<VRW::CWorkspace> ws = pWorkspaces->GetWorkspaceByID(nID);
  if (!ws.IsOk() || !UpdateWorkspace(*ws.GetObject()))
    return VRW::TObjectRef<VRW::CWorkspace>();
  return ws;
}

bool UpdateWorkspace(VRW::CWorkspace& ws)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = ws.GetReposViewProxy()->GetReposViewOnline();
  // Needed for the call, but not passed on; the caller learns only whether the update succeeded.
  VCM::CArray<VCM::CString> aConflicts;
  return view.IsOk() && view->UpdateToLatest(VRW::CWorkspacePtr(&ws), 1, aConflicts, true);
}

// Returns the status of the submit, or a value of its own for a step that failed earlier: 0xFF
// when there is no online view and 0xFE when the submit could not be begun.
unsigned int SubmitAll(VRW::CWorkspace& ws, const wchar_t* pszDescription, unsigned int* pChangeset)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = ws.GetReposViewProxy()->GetReposViewOnline();
  if (!view.IsOk())
    return 0xFF;
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = view->BeginSubmit(VRW::CWorkspacePtr(&ws), L"");
  if (!submit.IsOk())
    return 0xFE;
  // A start value that differs from the two above. If it comes back, SubmitToServer wrote no
  // status.
  uint8_t nStatus = 0xFD;
  submit->SubmitToServer(pszDescription, nullptr, false, pChangeset, &nStatus);
  submit->Release();
  return nStatus;
}

// Looks the path up in A's workspace and asks A's factory for the node. Returns null when the
// workspace has no details for the path.
VWX::CMappingFileNode* TTwoUsers::FileNodeA(const wchar_t* pszPath)
{
  unsigned int nParentID = 0;
  VRO::TFile file;
  const VCM::CFilePath path(pszPath);
  if (!wsA.GetObject()->GetFileDetails(path, nParentID, file))
    return nullptr;
  VWX::CMappingFileNodePtr node = pFactoryA->GetMappingFileNode(file, nParentID, path, true);
  return static_cast<VWX::CMappingFileNode*>(node);
}

// The assertions end only this helper, not the test that calls it, so a caller that depends on the
// lock has to check for a failure itself.
void TTwoUsers::LockAsB(const wchar_t* pszPath)
{
  VRW::CWorkspace& ws = *wsB.GetObject();
  unsigned int nID = 0;
  VRO::TFile file;
  ASSERT_TRUE(ws.GetFileDetails(VCM::CFilePath(pszPath), nID, file));
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  ASSERT_TRUE(proxy.IsOk());
  ASSERT_EQ(proxy->AddFileLock(file.nID, file.strName, true), VRW::frSuccess);
  // False is the expected result of Commit here, unlike the calls above.
  ASSERT_FALSE(proxy->Commit(false));
}

// Copies the record of a real file and changes only its ID and name, so the other fields stay as
// the server gave them. It needs a.txt in A's workspace and returns null without it.
VWX::CMappingFileNode* TTwoUsers::ForgedFileNodeA(std::initializer_list<const wchar_t*> aItems, unsigned int nID)
{
  VWX::CMappingFileNode* pA = FileNodeA(L"a.txt");
  if (pA == nullptr)
    return nullptr;
  VRO::TFile record = pA->GetFile();
  record.nID = nID;
  VCM::CFilePath path;
  for (const wchar_t* pszItem : aItems)
    path.Add(pszItem);
  record.strName = path.GetLastItem();
  VWX::CMappingFileNodePtr forged = pFactoryA->GetMappingFileNode(record, 0, path, true);
  return static_cast<VWX::CMappingFileNode*>(forged);
}

VWX::CMappingFileNode* TTwoUsers::ClimbingFileNodeA()
{
  // The path climbs out of the workspace folder, and the record's name is its last item, evil.txt.
  return ForgedFileNodeA({L"..", L"evil.txt"}, 0x7FFF0001);
}

// Uses A's factory for whichever workspace is given, so B's workspace also gets its node from A's
// side.
VWX::CMappingFolderNode* TTwoUsers::RootOf(const VRW::TObjectRef<VRW::CWorkspace>& ws)
{
  VWX::CMappingFolderNodePtr root = a.pFactory->GetMappingNode(ws);
  return static_cast<VWX::CMappingFolderNode*>(root);
}

// Walks down from A's root, one path segment per round. For a path of two segments, the first
// round finds the first folder among the root's children and the second searches in that folder. A
// segment without a match ends the walk with null, and a path without segments gives the root.
VWX::CMappingFolderNode* TTwoUsers::FolderNodeA(const wchar_t* pszPath)
{
  const VCM::CFilePath path(pszPath);
  VWX::CMappingFolderNode* pFolder = pRootA;
  for (int i = 0; i < path.GetSegmentCount() && pFolder != nullptr; ++i)
  {
    // Loads this level before it is searched, since its children may not have been read yet.
    pFolder->Refresh(0, false, false);
    VWX::CMappingFolderNode* pNext = nullptr;
    VWX::CNodePtr child;
    unsigned int nCursor = 0;
    // After a match the loop steps once more before it stops, so the result is kept in pNext and
    // not in child.
    for (bool bMore = pFolder->GetFirstChildItem(child, nCursor); bMore && pNext == nullptr;
         bMore = pFolder->GetNextChildItem(child, nCursor))
    {
      auto* pChild = static_cast<VWX::CMappingFolderNode*>(VWX::CMappingFolderNodePtr(child));
      // Children that do not convert to a folder node are passed over.
      if (pChild != nullptr && pChild->GetPath().GetLastItem() == path.GetSegment(i))
        pNext = pChild;
    }
    pFolder = pNext;
  }
  return pFolder;
}

// Refreshes the server status first, so that a change by the other user, such as a lock, shows in
// the state. Returns 0xFFFF when there is no file list or the name is not in it.
unsigned int TTwoUsers::State(VRW::CWorkspace& ws, const wchar_t* pszFolder, const wchar_t* pszName)
{
  ws.RefreshServerStatus(true);
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = ws.GetFileEnum(pszFolder, true, 3);
  VRO::CFileEnum::TEntry entry;
  if (!files.IsOk() || !files->GetFileByName(pszName, entry))
    return 0xFFFF;
  return entry.nState;
}

void RunWithTwoUsers(const std::vector<std::string>& aExtra, const std::function<void(TTwoUsers&)>& fnTest)
{
  CGuiHome tHome;
  std::vector<std::string> aArgs = aExtra;
  aArgs.insert(aArgs.end(), {"--add-user", "bob"});
  // The last argument ends in a line break and carries the password with which the second user
  // connects below.
  CLocalServer tServer(aArgs, "ann", std::string(), true, "pwbob\n");
  ASSERT_NE(tServer.Port(), 0);
  // A failed assertion leaves this lambda, so fnTest runs only when both users and both workspaces
  // are ready.
  RunInFullClient([&] {
    VWX::CConnectionNode* pServerA = Connect(tServer.Port(), L"ann", L"secret");
    ASSERT_NE(pServerA, nullptr);
    VWX::CConnectionNode* pServerB = Connect(tServer.Port(), L"bob", L"pwbob");
    ASSERT_NE(pServerB, nullptr);
    VRO::CReposViewProxy* pViewA = nullptr;
    VRO::CReposViewProxy* pViewB = nullptr;
    ASSERT_TRUE(pServerA->GetConnection()->GetReposByName(L"demo", pViewA));
    ASSERT_TRUE(pServerB->GetConnection()->GetReposByName(L"demo", pViewB));
    VWX::CReposNode* pRepos = static_cast<VWX::CReposNode*>(pServerA->GetConnectionFactory()->GetReposNode(pViewA));
    ASSERT_NE(pRepos, nullptr);
    ASSERT_NE(pRepos->GetFactory(), nullptr);
    const std::string strHome = wxGetHomeDir().utf8_string();
    VRW::TObjectRef<VRW::CWorkspace> wsA = AddUpdatedWorkspace(pViewA, strHome + "/WA", L"A");
    VRW::TObjectRef<VRW::CWorkspace> wsB = AddUpdatedWorkspace(pViewB, strHome + "/WB", L"B");
    ASSERT_TRUE(wsA.IsOk());
    ASSERT_TRUE(wsB.IsOk());
    VWX::CMappingFolderNodePtr root = pRepos->GetFactory()->GetMappingNode(wsA);
    VWX::CMappingFolderNode* pRoot = static_cast<VWX::CMappingFolderNode*>(root);
    ASSERT_NE(pRoot, nullptr);
    // Drops message boxes recorded during the setup, so a test sees only those it caused.
    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().aMessageStyles.clear();
    TDemoRepos tDemo{tServer, pServerA, pRepos, pRepos->GetFactory(), pViewA, strHome};
    // Filled by position, so the order must follow the members of TTwoUsers. The two folder paths
    // have the same type, and the compiler would not notice if they were swapped.
    TTwoUsers tUsers{tDemo,
                     pViewB,
                     wsA,
                     wsB,
                     strHome + "/WA",
                     strHome + "/WB",
                     pRoot,
                     static_cast<VWX::CMappingNodeFactory*>(pRoot->GetNodeFactory())};
    fnTest(tUsers);
    // Both connections go offline while the client still runs and before tServer is destroyed.
    pServerB->GetConnection()->GoOffline();
    pServerA->GetConnection()->GoOffline();
  });
}

// Reads in binary mode, so line ends arrive unchanged. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadFile(const std::string& strPath)
{
  std::ifstream tIn(strPath, std::ios::binary);
  std::ostringstream tText;
  tText << tIn.rdbuf();
  return tText.str();
}

void WriteFile(const std::string& strPath, const std::string& strText)
{
  // The temporary stream is closed at the end of the statement, so the text is in the file on
  // return. Earlier content is replaced.
  std::ofstream(strPath, std::ios::binary | std::ios::trunc) << strText;
}

} // namespace TEST
} // namespace KOLVEX
