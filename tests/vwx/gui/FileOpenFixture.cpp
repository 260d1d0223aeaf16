#include "FileOpenFixture.h"

#include "EnvGuard.h"

#include "DesktopDefaultApp.h"
#include "VROFileEnum.h"
#include "VROSubmitState.h"
#include "VRWChangeProxy.h"
#include "VRWCheckinParams.h"
#include "VROMIMEAppConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXDiffHeaders.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPreferredEditor.h"
#include "VWXReposNodeFactory.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <wx/stattext.h>

#include <gio/gio.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {

namespace {

std::string& RecordPath()
{
  static std::string s_strPath;
  return s_strPath;
}

// GLib reads the XDG directories once per process, when first asked, and
// keeps them for good; its MIME database, by which the toolkit tells an
// image's format, reads the variables afresh until it is given its folders.
// Asked first while the desktop database below hides the system's, the
// toolkit would look for its icon theme, its settings schemas and the MIME
// database in this test's folder, for the rest of this test and for every
// later one of the process. Asked now, it keeps the process's own; the
// client's file types come from the toolkit's MIME manager, which reads the
// variables again when told to.
void KeepToolkitDirectories()
{
  g_get_user_data_dir();
  g_get_user_config_dir();
  g_get_system_data_dirs();
  g_content_type_get_mime_dirs();
}

std::string Yes(bool b)
{
  return b ? "yes" : "no";
}

} // namespace

void CRecordingPerspective::OpenEditor(VRM::IConnectionProxyBase*, const VCM::CString& strTitle,
                                       const VCM::CString& strPath, const VDB::TMIMERecord& fileType, bool bEditable,
                                       VWX::EImageId, VRW::TObjectRef<VRW::CWorkspace> workspace,
                                       const VCM::CFilePath& workspacePath, VWX::CMappingNodeFactory* pFactory)
{
  strEditorPath = strPath.ToUTF8String();
  aCalls.push_back("editor " + strTitle.ToUTF8String() + " " + fileType.Type.ToUTF8String() + " editable " +
                   Yes(bEditable) + " workspace " + Yes(workspace.GetObject() != nullptr) + " path '" +
                   workspacePath.GeneratePath().ToUTF8String() + "' factory " + Yes(pFactory != nullptr));
}

void CRecordingPerspective::DisplayDiffWindow(VRM::IConnectionProxyBase*, VFH::CReadStream*,
                                              const VCM::CString& strName1, VFH::CReadStream*,
                                              const VCM::CString& strName2, const VDB::TMIMERecord&,
                                              const VDB::TMIMERecord&, const VWX::CDiffHeaders& headers)
{
  aCalls.push_back("diff " + headers.GetTitle().ToUTF8String() + " | " + headers.GetHeader1().ToUTF8String() +
                   " | " + headers.GetHeader2().ToUTF8String() + " | " + strName1.ToUTF8String() + " | " +
                   strName2.ToUTF8String());
}

void CRecordingPerspective::OpenWindow(VWX::CNodePtr node, VWX::TWndLaunchMode nMode, unsigned int)
{
  aCalls.push_back("window " + std::to_string(node.GetType()) + " " + std::to_string(static_cast<int>(nMode)));
  lastWindow = node;
}

VWX::CMappingFileNode* TFileWs::File(const wchar_t* pszPath)
{
  // The record as the workspace's listing of the folder gives it.
  const VCM::CFilePath path(pszPath);
  wxString strFolder;
  for (int i = 0; i + 1 < path.GetSegmentCount(); ++i)
    strFolder += (i > 0 ? L"/" : L"") + wxString(path.GetSegment(i));
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = workspace->GetFileEnum(VCM::CString(strFolder), false, 3);
  VRO::CFileEnum::TEntry entry;
  EXPECT_TRUE(files.IsOk() && files->GetFileByName(path.GetLastItem(), entry)) << wxString(pszPath);
  VRO::TFile file;
  file.nID = entry.nID;
  file.strName = entry.strName;
  file.nRevision = entry.nRevision;
  file.nHeadRevision = entry.nRevision;
  file.nState = static_cast<uint16_t>(entry.nState);
  file.strMIMEType = entry.strMIMEType;
  return static_cast<VWX::CMappingFileNode*>(pMapping->GetMappingFileNode(file, 0, path, true));
}

VRW::TObjectRef<VRW::CWorkspace> AddWorkspace(TDemoRepos& t, const std::string& strRoot, const wchar_t* pszName,
                                              uint32_t nStreamID, const wchar_t* pszStreamPath)
{
  ::mkdir(strRoot.c_str(), 0755);
  VCM::CArray<VCM::CFilePath> aLocalFolders;
  aLocalFolders.Add(VCM::CFilePath(wxString::FromUTF8(strRoot)));
  VCM::CArray<VCM::CFilePath> aStreamPaths;
  aStreamPaths.Add(VCM::CFilePath());
  uint32_t nID = 0;
  if (!t.pView->GetWorkspaceEnum()->AddWorkspace(nStreamID, 0, pszStreamPath, aStreamPaths, aLocalFolders, &nID, false,
                                                 false, false, pszName, false, false))
    return VRW::TObjectRef<VRW::CWorkspace>();
  VRW::TObjectRef<VRW::CWorkspace> workspace = t.pView->GetWorkspaceEnum()->GetWorkspaceByID(nID);
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VCM::CArray<VCM::CString> aConflicts;
  if (workspace.GetObject() == nullptr || !view.IsOk() ||
      !view->UpdateToLatest(VRW::CWorkspacePtr(workspace), 1, aConflicts, true))
    return VRW::TObjectRef<VRW::CWorkspace>();
  return workspace;
}

bool EditIn(VRW::CWorkspace& ws, const wchar_t* pszPath, const std::string& strFile, const std::string& strBytes,
            bool bCheckIn)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  VCM::CFilePath path(pszPath);
  if (!proxy.IsOk() || proxy->EditFile(path, 2, nullptr, VCM::CString(), false) != VRW::frSuccess)
    return false;
  std::ofstream(strFile, std::ios::binary | std::ios::trunc) << strBytes;
  if (bCheckIn && proxy->CheckinFile(path, VRW::CCheckinParams()) != VRW::frSuccess)
    return false;
  return !proxy->Commit(false);
}

bool TFileWs::EditAndWrite(const wchar_t* pszPath, const std::string& strBytes, bool bCheckIn)
{
  return EditIn(*workspace.GetObject(), pszPath, Local(wxString(pszPath).utf8_string()), strBytes, bCheckIn);
}

bool TFileWs::SubmitElsewhere(const wchar_t* pszPath, const std::string& strBytes)
{
  const std::string strOther = strRoot + "-other";
  VRW::TObjectRef<VRW::CWorkspace> other = AddWorkspace(t, strOther, L"Other");
  if (other.GetObject() == nullptr ||
      !EditIn(*other.GetObject(), pszPath, strOther + "/" + wxString(pszPath).utf8_string(), strBytes, false))
    return false;
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit =
    view.IsOk() ? view->BeginSubmit(VRW::CWorkspacePtr(other), L"") : VRW::TObjectInvokeRef<VRO::CSubmitState>();
  if (!submit.IsOk())
    return false;
  uint8_t nStatus = 0xFD;
  submit->SubmitToServer(L"Changed elsewhere", nullptr, false, nullptr, &nStatus);
  submit->Release();
  return nStatus == 0;
}

void AddDiffApp(const wchar_t* pszName, const wxString& strPath, bool bDefault)
{
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  filter.strType = L"text";
  filter.strSubType = L"plain";
  VRO::TMIMEApp app;
  app.strName = pszName;
  app.strPath = strPath;
  app.strParams = L"%1 %2";
  config.AddMIMEApp(VRO::CMIMEAppConfig::APP_DIFF, filter, app);
  if (bDefault)
    config.SetDefaultApp(VRO::CMIMEAppConfig::APP_DIFF, filter, app.strName);
}

bool StoreEditors(const VRO::TMIMEAppFilter& filter, const std::vector<VRO::TMIMEApp>& aApps)
{
  VRO::CMIMEAppConfig config;
  config.AddMIMEFilter(filter);
  VCM::CArray<VRO::TMIMEApp> aList;
  for (const VRO::TMIMEApp& app : aApps)
    aList.Add(app);
  return config.SetEditorApps(filter, aList);
}

void UseRecorderAsEditor(const wchar_t* pszParams, bool bEveryType)
{
  // A filter of type "*" applies to every type.
  VRO::TMIMEAppFilter filter;
  filter.strType = bEveryType ? L"*" : L"text";
  filter.strSubType = bEveryType ? L"*" : L"plain";
  VRO::TMIMEApp recorder;
  recorder.strName = L"Recorder";
  recorder.strPath = wxString::FromUTF8(KVX_RECORDER_PATH);
  recorder.strParams = pszParams;
  StoreEditors(filter, {recorder});
}

void UseRecorderAsDiff(bool bTwo)
{
  AddDiffApp(L"Recorder", wxString::FromUTF8(KVX_RECORDER_PATH), true);
  if (bTwo)
    AddDiffApp(L"Second recorder", wxString::FromUTF8(KVX_RECORDER_PATH), false);
}

void UseBuiltInDiff()
{
  AddDiffApp(L"Kolvex Diff", VRO::TMIMEApp::KOLVEX_TOOL_PATH, true);
}

bool RecorderRan()
{
  struct stat tInfo;
  return ::stat(RecordPath().c_str(), &tInfo) == 0;
}

std::string TFileWs::TempDir()
{
  return wxGetApp().GetTempDirPath().ToUTF8String();
}

void RunOnFileWs(const std::function<void(TFileWs&)>& fnTest, bool bPlainSettings,
                 const std::vector<std::string>& aExtra)
{
  CTempDir tDir;
  CEnvGuard tEnv;
  RecordPath() = tDir.GetPath() + "/record";
  tEnv.Set("RECORDER_OUT", RecordPath());
  const std::string strRoot = tDir.GetPath() + "/ws";
  std::vector<std::string> aArgs{"--repository", "demo:0x128082"};
  aArgs.insert(aArgs.end(), aExtra.begin(), aExtra.end());
  RunOnDemoRepos(aArgs, [&](TDemoRepos& t) {
    // Under the test's HOME, which the toolkit is to keep.
    KeepToolkitDirectories();
    InstallRecorderAsDefaultApp(tDir.GetPath() + "/desktop", "txt", KVX_RECORDER_PATH,
                                [&](const std::string& strName, const std::string& strValue) {
                                  tEnv.Set(strName, strValue);
                                });
    if (bPlainSettings)
    {
      VRO::CMIMEAppConfig config;
      VRO::TMIMEAppFilter filter;
      filter.strType = L"text";
      filter.strSubType = L"plain";
      StoreEditors(filter, {VWX::CPreferredEditor::OwnEditor()});
    }
    VRW::TObjectRef<VRW::CWorkspace> workspace = AddWorkspace(t, strRoot, L"Main");
    ASSERT_TRUE(workspace.GetObject() != nullptr);
    VWX::CMappingFolderNodePtr root = t.pFactory->GetMappingNode(workspace);
    ASSERT_TRUE(static_cast<VWX::CMappingFolderNode*>(root) != nullptr);
    TFileWs ws{t, VRW::CWorkspacePtr(workspace), root->GetMappingFactory(), strRoot, {}};
    fnTest(ws);
  });
}

void ForgetRecorderRun()
{
  ::unlink(RecordPath().c_str());
}

std::vector<std::string> RecorderArgs()
{
  struct stat tInfo;
  if (!WaitFor([&] { return ::stat(RecordPath().c_str(), &tInfo) == 0 && tInfo.st_size > 0; },
               std::chrono::seconds(10)))
    return {};
  // The recorder writes its record in one go; its size settles at once.
  const std::string strAll = ReadBytes(RecordPath());
  std::vector<std::string> aArgs;
  size_t nStart = 0;
  for (size_t nEnd; (nEnd = strAll.find('\0', nStart)) != std::string::npos; nStart = nEnd + 1)
    aArgs.push_back(strAll.substr(nStart, nEnd - nStart));
  return aArgs;
}

std::string DialogTexts(wxWindow& tWindow)
{
  std::string strTexts;
  for (wxWindow* pChild : tWindow.GetChildren())
  {
    if (wxStaticText* pText = wxDynamicCast(pChild, wxStaticText))
    {
      // A long text is wrapped into lines of the label.
      wxString strLabel = pText->GetLabel();
      strLabel.Replace(L"\n", L" ");
      strTexts += strLabel.utf8_string() + "\n";
    }
    strTexts += DialogTexts(*pChild);
  }
  return strTexts;
}

std::string ReadBytes(const std::string& strPath)
{
  std::ifstream in(strPath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool IsReadOnly(const std::string& strPath)
{
  struct stat tInfo;
  return ::stat(strPath.c_str(), &tInfo) == 0 && (tInfo.st_mode & 0222) == 0;
}

} // namespace TEST
} // namespace KOLVEX
