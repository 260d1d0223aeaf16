/*
 * Creates a workspace on the demo_dev stream in a temporary folder, fills it from the server and
 * lets a test look up files in it and submit edits from it. The constructor does the adding and
 * the first update; if either fails, the workspace reference is left empty, so a test has to check
 * it before using the other methods. Each method that needs the server takes its own online view
 * from the fixture's proxy.
 */
#include "DemoWorkspace.h"

#include "VDBMIMERecord.h"
#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VROWorkspaceEnum.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"

#include <fstream>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

// The folder lies in the test's HOME, which goes only once the client has
// ended: the client still writes the workspace's database there after this
// object has gone, and would leave it behind in a folder of its own.
CDemoWorkspace::CDemoWorkspace(TDemoRepos& tDemo, const wchar_t* pszName) : m_tDemo(tDemo), m_tDir(tDemo.strHome)
{
  VCM::CArray<VCM::CFilePath> aLocalFolders;
  aLocalFolders.Add(VCM::CFilePath(wxString::FromUTF8(m_tDir.GetPath())));
  VCM::CArray<VCM::CFilePath> aStreamPaths;
  // One stream path for the one local folder; the two lists are passed together and kept the same
  // length.
  aStreamPaths.Add(VCM::CFilePath());
  uint32_t nID = 0;
  VRO::CWorkspaceEnum* pWorkspaces = tDemo.pView->GetWorkspaceEnum();
  if (!pWorkspaces->AddWorkspace(DEMO_DEV, 0, L"/demo/demo_dev", aStreamPaths, aLocalFolders, &nID, false, false, false, pszName,
                                 false, false))
    return;
  m_tWorkspace = pWorkspaces->GetWorkspaceByID(nID);
  // A workspace that could not be filled is dropped, so callers have a single failure to check
  // for.
  if (m_tWorkspace.IsOk() && !Update())
    m_tWorkspace = VRW::TObjectRef<VRW::CWorkspace>();
}

CDemoWorkspace::~CDemoWorkspace()
{
  // Members go after this body, so the database is closed while its folder's object still exists.
  if (m_tWorkspace.IsOk())
    m_tWorkspace.GetObject()->CloseDB();
}

bool CDemoWorkspace::Update()
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_tDemo.pView->GetReposViewOnline();
  VCM::CArray<VCM::CString> aConflicts;
  return view.IsOk() && view->UpdateToLatest(VRW::CWorkspacePtr(m_tWorkspace), 1, aConflicts, true);
}

// Joins the workspace's own entry with the stream's head revision: a file held at revision 2 whose
// head is 3 gives nRevision 2 and nHeadRevision 3. An unknown name gives an empty record.
VRO::TFile CDemoWorkspace::File(const wchar_t* pszFolder, const wchar_t* pszName)
{
  VRO::TFile file;
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = Workspace().GetFileEnum(pszFolder, false, 2);
  VRO::CFileEnum::TEntry entry;
  if (!files.IsOk() || !files->GetFileByName(pszName, entry))
    return file;
  file.nID = entry.nID;
  file.strName = entry.strName;
  file.nRevision = entry.nRevision;
  file.nState = static_cast<uint16_t>(entry.nState);
  file.strMIMEType = Workspace().GetMIMETypeOfFile(entry.nID, entry.nRevision);
  // Stands as the answer when the stream's list cannot be had or lacks the file. The lookup below
  // reuses entry, so the workspace's values must be copied out before it.
  file.nHeadRevision = entry.nRevision;
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_tDemo.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CFileEnum> heads =
    view.IsOk() ? view->GetStreamFileEnum(DEMO_DEV, pszFolder, false, false) : VRW::TObjectInvokeRef<VRO::CFileEnum>();
  if (heads.IsOk() && heads->GetFileByID(entry.nID, entry))
    file.nHeadRevision = entry.nRevision;
  return file;
}

// Gives -1 when the file could not be opened for edit, -2 when the submit could not begin, and
// otherwise the status byte.
int CDemoWorkspace::SubmitEdit(const wchar_t* pszPath, const std::string& strBytes, const wchar_t* pszDescription)
{
  {
    // The inner block lets go of the change proxy before the submit begins. A true from Commit
    // counts as failure.
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Workspace().GetChangeProxy(nullptr, true);
    VCM::CFilePath path(pszPath);
    if (!proxy.IsOk() || proxy->EditFile(path, 2, nullptr, VCM::CString(), false) != VRW::frSuccess ||
        proxy->Commit(false))
      return -1;
  }
  const std::string strLocal = m_tDir.GetPath() + "/" + VCM::CString(pszPath).ToUTF8String();
  // The local file may be read-only, and the stream below could not then open it for writing. That
  // stream is a temporary, so the bytes are written and the file closed before the submit starts.
  chmod(strLocal.c_str(), 0644);
  std::ofstream(strLocal, std::ios::binary | std::ios::trunc) << strBytes;
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_tDemo.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit =
    view.IsOk() ? view->BeginSubmit(VRW::CWorkspacePtr(m_tWorkspace), L"") : VRW::TObjectInvokeRef<VRO::CSubmitState>();
  if (!submit.IsOk())
    return -2;
  uint8_t nStatus = 0xFD;
  submit->SubmitToServer(pszDescription, nullptr, false, nullptr, &nStatus);
  submit->Release();
  return nStatus;
}

// Puts the types into the workspace's local database only, each serving as its own description.
// The workspace must be there.
void CDemoWorkspace::AddFileTypes(const std::vector<const wchar_t*>& aTypes)
{
  for (const wchar_t* pszType : aTypes)
  {
    VDB::TMIMERecord record;
    record.Type = pszType;
    record.Description = pszType;
    Workspace().GetDB()->PutMIMERecord(record);
  }
}

} // namespace TEST
} // namespace KOLVEX
