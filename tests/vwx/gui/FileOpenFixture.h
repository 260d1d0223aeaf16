#pragma once
// A workspace of demo_dev on disk for the window tests of the file nodes:
// the full client logged in to a local server, the workspace brought to the
// stream's head, its node factory, a perspective that records the editors,
// comparisons and windows it is asked for, and the recorder as the
// desktop's default application of ".txt" files.

#include "BarePerspective.h"
#include "DemoReposFixture.h"
#include "TempDir.h"
#include "VROMIMEApp.h"
#include "VROMIMEAppFilter.h"
#include "VRWObjectRef.h"
#include "VRWWorkspacePtr.h"

#include <wx/frame.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {
class CMappingFileNode;
class CMappingNodeFactory;
} // namespace VWX
namespace TEST {

// One "editor" line per built-in editor: title, file, editable, and whether
// a workspace, a path and a factory came with it; one "diff" line per diff
// window: the headers and both sides' bytes; one "window" line per node.
class CRecordingPerspective : public CBarePerspective
{
public:
  void OpenEditor(VRM::IConnectionProxyBase* pProxy, const VCM::CString& strTitle, const VCM::CString& strPath,
                  const VDB::TMIMERecord& fileType, bool bEditable, VWX::EImageId nImage,
                  VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                  VWX::CMappingNodeFactory* pFactory) override;
  void DisplayDiffWindow(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1, const VCM::CString& strName1,
                         VFH::CReadStream* pStream2, const VCM::CString& strName2, const VDB::TMIMERecord& type1,
                         const VDB::TMIMERecord& type2, const VWX::CDiffHeaders& headers) override;
  void OpenWindow(VWX::CNodePtr node, VWX::TWndLaunchMode nMode, unsigned int nFlags) override;

  std::vector<std::string> aCalls;
  // The node of the last window.
  VWX::CNodePtr lastWindow;
  // The file of the last editor.
  std::string strEditorPath;
};

// A perspective whose window is a frame of its own, which a test can close.
class CFramedPerspective : public CRecordingPerspective
{
public:
  CFramedPerspective() : m_pFrame(new wxFrame(nullptr, wxID_ANY, L"perspective")) {}
  ~CFramedPerspective() override
  {
    if (m_pFrame != nullptr)
      m_pFrame->Destroy();
  }
  wxWindow* GetContainingWnd() override { return m_pFrame; }
  void Close()
  {
    m_pFrame->Destroy();
    m_pFrame = nullptr;
  }

private:
  wxFrame* m_pFrame;
};

// A new workspace of the stream in that folder, brought to the latest;
// empty when a step failed. demo_dev unless another stream is given.
VRW::TObjectRef<VRW::CWorkspace> AddWorkspace(TDemoRepos& t, const std::string& strRoot, const wchar_t* pszName,
                                              uint32_t nStreamID = 2, const wchar_t* pszStreamPath = L"/demo/demo_dev");
// Checks the file at that path of the workspace out, writes the bytes to
// its local file and, with bCheckIn, makes them a local revision; false
// when the workspace refuses.
bool EditIn(VRW::CWorkspace& ws, const wchar_t* pszPath, const std::string& strFile, const std::string& strBytes,
            bool bCheckIn);

struct TFileWs
{
  TDemoRepos& t;
  VRW::CWorkspacePtr workspace;
  VWX::CMappingNodeFactory* pMapping;
  std::string strRoot;
  CRecordingPerspective tPerspective;

  // The controlled file's node at that path of the workspace.
  VWX::CMappingFileNode* File(const wchar_t* pszPath);
  std::string Local(const std::string& strPath) const { return strRoot + "/" + strPath; }
  // The application's temporary directory.
  static std::string TempDir();
  // Checks the file out, writes the bytes and, with bCheckIn, makes them a
  // local revision; false when the workspace refuses.
  bool EditAndWrite(const wchar_t* pszPath, const std::string& strBytes, bool bCheckIn);
  // Another workspace of the same user submits the bytes as the file's new
  // head; false when the server refuses.
  bool SubmitElsewhere(const wchar_t* pszPath, const std::string& strBytes);
};

// Runs the test on a fresh workspace. The recorder writes to the record
// file; text/plain files have the built-in editor as default editor unless
// bPlainSettings is false. The server starts with aExtra after the demo's
// options.
void RunOnFileWs(const std::function<void(TFileWs&)>& fnTest, bool bPlainSettings = true,
                 const std::vector<std::string>& aExtra = {});
// Stores the key when it is new and gives it these editors, the first
// its default; false when the store refuses.
bool StoreEditors(const VRO::TMIMEAppFilter& filter, const std::vector<VRO::TMIMEApp>& aApps);
// One more diff application of text/plain files, run as "PATH FILE1 FILE2";
// with bDefault it becomes the default one.
void AddDiffApp(const wchar_t* pszName, const wxString& strPath, bool bDefault);
// Files of text/plain compare with the recorder, run as "recorder FILE1
// FILE2"; with bTwo a second recorder entry comes after it.
void UseRecorderAsDiff(bool bTwo = false);
// Files of text/plain open in the recorder as their only editor, run with
// those parameters (empty: the file alone).
// With bEveryType, for files of every type (type "*"), not only text/plain.
void UseRecorderAsEditor(const wchar_t* pszParams, bool bEveryType = false);
// Files of text/plain compare in the client's own diff window.
void UseBuiltInDiff();

// The recorder's arguments, argv[0] first, once it has run; empty when it
// did not within the wait.
std::vector<std::string> RecorderArgs();
// Forgets the recorder's last run, so that RecorderArgs waits for the next.
void ForgetRecorderRun();
// Whether the recorder has run by now, without waiting.
bool RecorderRan();
// Every text of the dialog's static texts, one a line, each unwrapped.
std::string DialogTexts(wxWindow& tWindow);
std::string ReadBytes(const std::string& strPath);
// Whether nobody may write the file.
bool IsReadOnly(const std::string& strPath);

} // namespace TEST
} // namespace KOLVEX
