#pragma once
// Users A and B of the demo repository, each with a workspace of demo_dev
// filled by a first update, in one process against one local server: what
// the tests of changing files, locks and submits share.

#include "WorkspaceFixture.h"

#include "VDBTransaction.h"
#include "VROFileEnum.h"
#include "VROStreamEnum.h"
#include "VROSubmitState.h"
#include "VRWChangeItemProxy.h"
#include "VRWChangeProxy.h"
#include "VRWLockProxy.h"
#include "VROChangeEnum.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemEnum.h"
#include "VRWCheckinParams.h"
#include "VRWWorkspacePtr.h"

#include <fstream>
#include <sstream>

namespace KOLVEX {
namespace TEST {

// A second user's side: its own proxy, connection and repository view.
class CUserSide
{
public:
  ~CUserSide()
  {
    m_pView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
  }

  bool Connect(uint16_t nPort, const std::string& strUser)
  {
    m_tConnection = THandshakeRef(new CHandshakeConnection(&m_tProxy));
    m_tProxy.m_pConnection = m_tConnection.GetObject();
    m_tConnection->m_nFakeMsPerPoll = 20;
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
    m_tConnection->SetRegistered(false);
    const VCM::CString strName(strUser.c_str(), wxConvUTF8);
    const VCM::CString strPassword = VCM::CString(L"pw") + strName;
    m_tProxy.m_tInfo.SetServer(L"127.0.0.1");
    m_tProxy.m_tInfo.SetPort(nPort);
    m_tProxy.m_tInfo.SetAuthKind(3);
    m_tProxy.m_tInfo.SetUser(strName);
    m_tProxy.m_tInfo.SetClient(L"workstation");
    m_tProxy.m_tInfo.SetPassword(strPassword);
    if (!m_tConnection->Connect(true) ||
        !m_tConnection->Authenticate(L"workstation", strName.wc_str(), strPassword.wc_str()))
      return false;
    for (int n = 0; n < 2000 && m_tConnection->GetUserRepos().GetCount() == 0 && m_tConnection->IsConnected(); ++n)
      m_tConnection->ProcessEvents(nullptr, nullptr, 5);
    VDB::TUserReposRecord record;
    record.ConnectionID = 1;
    record.ReposID = 1;
    record.ReposName = L"demo";
    m_pView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>(new VRO::CReposViewProxy(&m_tProxy, record));
    m_pView->GoOnline();
    return m_tConnection->GetUserRepos().GetCount() > 0;
  }

  CHandshakeProxy m_tProxy;
  THandshakeRef m_tConnection;
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_pView;
};

class ChangeTest : public WorkspaceTest
{
protected:
  static constexpr unsigned int CHECKOUT = 2;

  // More options of the server, for a test class that needs them.
  virtual std::vector<std::string> ServerArgs() const { return {}; }
  // The passwords of the users those options add.
  virtual std::string ServerInput() const { return std::string(); }

  void SetUp() override
  {
    Start("A", ServerArgs(), ServerInput());
    ASSERT_TRUE(m_tB.Connect(m_pServer->Port(), "B"));
    m_strA = NewFolder("WA");
    m_strB = NewFolder("WB");
    m_tA = Workspaces().GetWorkspaceByID(AddMain(m_strA));
    m_tWB = AddFor(*m_tB.m_pView->GetWorkspaceEnum(), m_strB);
    ASSERT_TRUE(m_tA.IsOk() && m_tWB.IsOk());
    ASSERT_TRUE(Update(A()));
    ASSERT_TRUE(Update(B()));
  }

  void TearDown() override { ClearSeams(); }

  static void ClearSeams()
  {
    // A seam left on would fail the next test's first commit.
    VRW::TObjectInvokeRef<VRW::CChangeProxy> spare(new VRW::CChangeProxy());
    spare->Commit(false);
  }

  static VRW::TObjectRef<VRW::CWorkspace> AddFor(VRO::CWorkspaceEnum& workspaces, const std::string& strFolder,
                                                 uint32_t nStreamID = DEMO_DEV,
                                                 const wchar_t* pszStreamPath = L"/demo/demo_dev")
  {
    VCM::CArray<VCM::CFilePath> aLocalFolders;
    aLocalFolders.Add(VCM::CFilePath(VCM::CString(strFolder.c_str(), wxConvUTF8)));
    VCM::CArray<VCM::CFilePath> aStreamPaths;
    aStreamPaths.Add(VCM::CFilePath());
    uint32_t nID = 0;
    if (!workspaces.AddWorkspace(nStreamID, 0, pszStreamPath, aStreamPaths, aLocalFolders, &nID, false, false, false, L"B",
                                 false, false))
      return VRW::TObjectRef<VRW::CWorkspace>();
    return workspaces.GetWorkspaceByID(nID);
  }

  VRW::CWorkspace& A() { return *m_tA.GetObject(); }
  VRW::CWorkspace& B() { return *m_tWB.GetObject(); }

  static VRO::CReposViewProxy* ViewOf(VRW::CWorkspace& ws) { return ws.GetReposViewProxy(); }

  static bool Update(VRW::CWorkspace& ws, VCM::CArray<VCM::CString>* pConflicts = nullptr)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = ws.GetReposViewProxy()->GetReposViewOnline();
    VCM::CArray<VCM::CString> aConflicts;
    const bool bOk = view.IsOk() && view->UpdateToLatest(VRW::CWorkspacePtr(&ws), 1, aConflicts, true);
    if (pConflicts != nullptr)
      *pConflicts = aConflicts;
    return bOk;
  }

  static VRW::TObjectInvokeRef<VRW::CChangeProxy> Proxy(VRW::CWorkspace& ws)
  {
    return ws.GetChangeProxy(nullptr, true);
  }

  // One operation in one proxy, committed: false when either refused.
  static bool Edit(VRW::CWorkspace& ws, const wchar_t* pszPath)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(ws);
    VCM::CFilePath path(pszPath);
    return proxy.IsOk() && proxy->EditFile(path, CHECKOUT, nullptr, VCM::CString(), false) == VRW::frSuccess &&
           !proxy->Commit(false);
  }

  // A check-in that keeps the file checked out ("Create Local Revision"),
  // committed: false when either refused.
  static bool CheckInKept(VRW::CWorkspace& ws, const wchar_t* pszPath)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(ws);
    VCM::CFilePath path(pszPath);
    VRW::CCheckinParams params;
    params.KeepCheckedOut(true);
    return proxy.IsOk() && proxy->CheckinFile(path, params) == VRW::frSuccess && !proxy->Commit(false);
  }

  // Submits every local change of the workspace: the server's status.
  static uint8_t Submit(VRW::CWorkspace& ws, const wchar_t* pszDescription, unsigned int* pChangeset = nullptr)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = ws.GetReposViewProxy()->GetReposViewOnline();
    if (!view.IsOk())
      return 0xFF;
    VRW::TObjectInvokeRef<VRO::CSubmitState> submit = view->BeginSubmit(VRW::CWorkspacePtr(&ws), L"");
    if (!submit.IsOk())
      return 0xFE;
    uint8_t nStatus = 0xFD;
    submit->SubmitToServer(pszDescription, nullptr, false, pChangeset, &nStatus);
    submit->Release();
    return nStatus;
  }

  // The state bits of a file of the listing, or of a deleted file; 0xFFFF
  // when neither lists it.
  static unsigned int State(VRW::CWorkspace& ws, const std::wstring& strPath, VCM::CString* pUsedBy = nullptr)
  {
    const size_t nSlash = strPath.rfind(L'/');
    const VCM::CString strFolder(nSlash == std::wstring::npos ? std::wstring() : strPath.substr(0, nSlash));
    const VCM::CString strName(nSlash == std::wstring::npos ? strPath : strPath.substr(nSlash + 1));
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = ws.GetFileEnum(strFolder, true, 3);
    VRO::CFileEnum::TEntry entry;
    if (!files.IsOk() || (!files->GetFileByName(strName, entry) && !files->GetDeletedFileByName(strName, entry)))
      return 0xFFFF;
    if (pUsedBy != nullptr)
      *pUsedBy = entry.strUsedBy;
    return entry.nState;
  }

  // Every name, state and size of the listing of every folder, as text.
  static std::string Listing(VRW::CWorkspace& ws, const VCM::CString& strFolder = L"")
  {
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = ws.GetFileEnum(strFolder, true, 3);
    if (!files.IsOk())
      return "?";
    std::ostringstream out;
    const auto put = [&](const char* pszKind, const VRO::CFileEnum::TEntry& entry) {
      out << pszKind << " " << entry.strName.ToUTF8String() << " " << entry.nID << " " << entry.nRevision << " "
          << entry.nState << " " << entry.nSize << "\n";
    };
    for (int i = 0; i < files->GetFolderCount(); ++i)
    {
      put("folder", files->GetFolder(i));
      const VCM::CString& strName = files->GetFolder(i).strName;
      out << Listing(ws, strFolder.empty() ? strName : VCM::CString(strFolder + L"/" + strName));
    }
    for (int i = 0; i < files->GetDeletedFolderCount(); ++i)
      put("deleted-folder", files->GetDeletedFolder(i));
    for (int i = 0; i < files->GetFileCount(); ++i)
      put("file", files->GetFile(i));
    for (int i = 0; i < files->GetDeletedFileCount(); ++i)
      put("deleted-file", files->GetDeletedFile(i));
    return out.str();
  }

  // The ID of a file listed in the folder, deleted ones included; 0 when
  // none is.
  // The ID of the stream of that path in the repository, 0 for none.
  uint32_t StreamID(const wchar_t* pszPath)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
    for (uint32_t nID = 1; pStreams != nullptr && nID < 20; ++nID)
      if (pStreams->GetPathFromID(nID, false) == pszPath)
        return nID;
    return 0;
  }

  static uint32_t FileID(VRW::CWorkspace& ws, const wchar_t* pszFolder, const wchar_t* pszName)
  {
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = ws.GetFileEnum(pszFolder, true, 2);
    VRO::CFileEnum::TEntry entry;
    if (files.IsOk() && (files->GetFileByName(pszName, entry) || files->GetDeletedFileByName(pszName, entry)))
      return entry.nID;
    return 0;
  }

  // One lock taken or given up and committed.
  static bool Lock(VRW::CWorkspace& ws, const wchar_t* pszFolder, const wchar_t* pszName, bool bLock = true)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(ws);
    const uint32_t nID = FileID(ws, pszFolder, pszName);
    const VRW::TFileResult nResult =
      bLock ? proxy->AddFileLock(nID, pszName, true) : proxy->RemoveFileLock(nID, pszName);
    return nResult == VRW::frSuccess && !proxy->Commit(false);
  }

  // One edit of the file, submitted; the new changeset's number, 0 when refused.
  static unsigned int SubmitEdit(VRW::CWorkspace& ws, const std::string& strRoot, const wchar_t* pszPath,
                                 const std::string& strBytes)
  {
    if (!Edit(ws, pszPath))
      return 0;
    WriteFile(strRoot + "/" + VCM::CString(pszPath).ToUTF8String(), strBytes);
    unsigned int nChangeset = 0;
    return Submit(ws, L"edited", &nChangeset) == 0 ? nChangeset : 0;
  }

  static std::string ReadFile(const std::string& strPath)
  {
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void WriteFile(const std::string& strPath, const std::string& strBytes)
  {
    chmod(strPath.c_str(), 0644);
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out << strBytes;
  }

  std::string m_strA;
  std::string m_strB;
  CUserSide m_tB;
  VRW::TObjectRef<VRW::CWorkspace> m_tA;
  VRW::TObjectRef<VRW::CWorkspace> m_tWB;
};

} // namespace TEST
} // namespace KOLVEX
