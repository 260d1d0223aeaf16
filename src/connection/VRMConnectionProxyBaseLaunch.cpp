// The launch operations of the proxy base: choosing the file type's
// application, the client's own diff, editor and merge windows, external
// programs run from argument vectors, and the desktop's default application.

#include "VRMConnectionProxyBase.h"

#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VFHFileWriteStream.h"
#include "VFHMakeFileReadOnly.h"
#include "VRMAppCommand.h"
#include "VRMClientSide.h"
#include "VRMDetachedWorkspace.h"
#include "VROMIMEApp.h"
#include "VROMIMEAppConfig.h"
#include "VRWWorkspacePtr.h"
#include "VWXPerspectivePtr.h"

#include <wx/filename.h>
#include <wx/mimetype.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VRM {

namespace {

// No default diff or merge application is set for a type until the user
// sets one; the client's own tool stands in, so that a comparison or a
// merge asked for always opens.
void StandInOwnTool(bool bUseDefault, VRO::TMIMEApp& app)
{
  // Only an unset default is filled in. With bUseDefault false the record is one the user picked
  // from the list, and it stays as it is even when its path is empty, so callers test the path
  // again before they copy files for an outside program.
  if (bUseDefault && app.strPath.empty())
    app.strPath = VRO::TMIMEApp::KOLVEX_TOOL_PATH;
}

struct TKindTexts
{
  const wchar_t* pszCaption;
  const wchar_t* pszPrompt;
  const wchar_t* pszMissing;
};

// Indexed directly by the application kind, so the rows have to stay in the order the switches
// below use: 0 for diff, 1 for merge, and the editor last. A kind without a row would read past
// the end of the table.
const TKindTexts KIND_TEXTS[] = {
  {L"Diff Application Selection Dialog", L"Please select the diff application you would like to use.",
   L"You must specify a file type in 'Options' to use external diff applications"},
  {L"Merge Application Selection Dialog", L"Please select the merge application you would like to use.",
   L"You must specify a file type in 'Options' to use external merge applications"},
  {L"Editor Selection Dialog", L"Please select the editor you would like to use to edit the file.",
   L"You must specify a file type in 'Options' to use external editors"},
};

const unsigned int COPY_BLOCK = 1024;
const unsigned int TEXT_MODE = VFH::CFileReadStream::OPEN_TEXT;
const unsigned int BINARY_MODE = VFH::CFileReadStream::OPEN_BINARY;

// The frame maps a name into the application's own temporary directory;
// every copy needs a name of its own there, keeping the extension an
// external program may go by.
VCM::CString NewCopyPath(wxEvtHandler* pFrame, const VCM::CString& strExtension)
{
  // The counter is shared by the whole process and atomic, so two threads asking at once still get
  // different numbers. Two copies made for one comparison therefore never overwrite each other:
  // the first call with "txt" gives "copy1.txt", the next "copy2.txt".
  static std::atomic<unsigned int> s_nCopies(0);
  wxString strName = wxString::Format(L"copy%u", ++s_nCopies);
  // The extension comes without its dot, as wxFileName::GetExt returns it. An empty one adds
  // nothing, so the name does not end in a bare dot.
  if (!strExtension.empty())
    strName << L'.' << strExtension;
  return ClientSide().GetTempFilePath(pFrame, VCM::CString(strName));
}

unsigned int OpenMode(const VDB::TMIMERecord& type)
{
  return type.IsBinary() ? BINARY_MODE : TEXT_MODE;
}

// A built-in diff side: binary files as their bytes, text decoded into the
// wide form from the record's encoding.
bool OpenForDiff(VFH::CFileReadStream& stream, const VCM::CString& strPath, const VDB::TMIMERecord& type)
{
  // The encoding is set only on a stream that did open. A false return tells the caller to give up
  // without showing anything.
  if (!stream.Open(strPath, OpenMode(type)))
    return false;
  if (!type.IsBinary())
    stream.SetEncoding(type.GetEncodingType(), VFH::encWide);
  return true;
}

// A temporary copy of a stream: text arrives in the wide form and is
// written in the record's encoding; a binary type is copied byte for byte,
// since converting it would hand the program a different file.
bool OpenCopy(VFH::CFileWriteStream& file, const VCM::CString& strPath, const VDB::TMIMERecord& type)
{
  // The mode has to match the encodings set below: a binary type is opened and written as binary
  // on both sides, a text type is opened as text and goes from wide to the record's encoding.
  if (!file.Open(strPath, OpenMode(type), 0600))
    return false;
  if (type.IsBinary())
    file.SetEncoding(VFH::encBinary, VFH::encBinary);
  else
    file.SetEncoding(VFH::encWide, type.GetEncodingType());
  return true;
}

// Reads until a block comes back empty and writes just the bytes received, so a short last block
// adds no leftovers from the buffer: 2500 bytes read in full blocks go out as 1024, 1024 and 452.
// The target is closed here, before any outside program is started on it. Neither stream is
// deleted.
void CopyStream(VFH::CReadStream& source, VFH::CFileWriteStream& file)
{
  char aBlock[COPY_BLOCK];
  unsigned int nRead = 0;
  while ((nRead = source.Read(aBlock, COPY_BLOCK, false)) > 0)
    file.Write(aBlock, nRead);
  source.Finish();
  file.Close();
}

// What the result file was before the merge program ran, so that a program
// that ends with 0 without writing it is not taken for a merge.
struct TFileState
{
  bool bExists = false;
  off_t nSize = 0;
  struct timespec tModified = {};
  std::string strContent;

  // A missing path and anything that is not a regular file, such as a directory, give the same
  // state: bExists false and the other fields at their defaults. The whole content is held in
  // memory, so a snapshot costs as much as the file is large.
  static TFileState Of(const VCM::CString& strPath)
  {
    TFileState state;
    const std::string strFile = strPath.ToUTF8String();
    struct stat tInfo;
    // stat follows links, so a result path that is a link is judged by the file it points to.
    if (::stat(strFile.c_str(), &tInfo) != 0 || !S_ISREG(tInfo.st_mode))
      return state;
    state.bExists = true;
    state.nSize = tInfo.st_size;
    state.tModified = tInfo.st_mtim;
    std::ifstream file(strFile, std::ios::binary);
    state.strContent.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return state;
  }

  // Called on the later state with the earlier one as argument. A file that is gone afterwards was
  // not written, and one that is new always was. For a file present both times any single
  // difference is enough: the same 120 bytes saved again with a newer time count as written.
  bool WrittenSince(const TFileState& before) const
  {
    if (!bExists)
      return false;
    // The nanoseconds tell apart two writes within one second. The content is compared last, since
    // it is the costliest test, and catches a change that left both size and time as they were.
    return !before.bExists || nSize != before.nSize || tModified.tv_sec != before.tModified.tv_sec ||
           tModified.tv_nsec != before.tModified.tv_nsec || strContent != before.strContent;
  }
};

bool GetDefaultOfKind(VRO::CMIMEAppConfig& config, int nKind, const VRO::TMIMEAppFilter& filter,
                      VRO::TMIMEApp& app)
{
  switch (nKind)
  {
  case 0:
    return config.GetDefaultDiffApp(filter, app);
  case 1:
    return config.GetDefaultMergeApp(filter, app);
  default:
    return config.GetDefaultEditorApp(filter, app);
  }
}

// Only starts the listing. The caller goes on with GetNextMIMEApp, which takes no kind, so the
// kind is settled by this first call.
bool GetFirstOfKind(VRO::CMIMEAppConfig& config, int nKind, const VRO::TMIMEAppFilter& filter, VRO::TMIMEApp& app)
{
  switch (nKind)
  {
  case 0:
    return config.GetFirstMIMEDiffApp(filter, app);
  case 1:
    return config.GetFirstMIMEMergeApp(filter, app);
  default:
    return config.GetFirstMIMEEditorApp(filter, app);
  }
}

// Temporary files and the toolbar status come from the message frame; a
// proxy without one uses the application's main frame.
wxEvtHandler* LaunchFrame(wxEvtHandler* pMessageFrame)
{
  // The result can still be null when there is no main frame either, and the callers check it
  // before they ask for temporary paths.
  return pMessageFrame != nullptr ? pMessageFrame : ClientSide().GetMainFrame();
}

int AskUser(const wchar_t* pszText, long nStyle)
{
  return ClientSide().DisplayMessage(VCM::CString(pszText), nStyle, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

// ---- Choosing -------------------------------------------------------------------

// The message frame is the main window, a window only in the graphical
// client.
wxWindow* CConnectionProxyBase::GetDialogParent() const
{
  // The cast gives null both for a proxy without a frame and for a frame that is no window, so
  // dialogs opened with this result have to cope without a parent.
  return dynamic_cast<wxWindow*>(m_pMessageFrame);
}

// A true result means "go on", not "an application was found". With bUseDefault it is returned
// even when no default is set, and the record may then have an empty path. Without it, true means
// the user picked an entry, and false that there was none to offer or the user picked none.
bool CConnectionProxyBase::GetApp(TAppKind nKind, const VCM::CString& strMIMEType, const VCM::CString& strPath,
                                  bool bUseDefault, VRO::TMIMEApp& app)
{
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  const bool bKey = config.GetMIMEFilterFromType(strMIMEType, strPath, filter);
  if (bUseDefault)
  {
    // A failed lookup resets the record, so nothing half filled or left from before is taken for a
    // default. When the type gives no filter, the lookup is skipped and the record stays as the
    // caller passed it.
    if (bKey && !GetDefaultOfKind(config, nKind, filter, app))
      app = VRO::TMIMEApp();
    return true;
  }
  std::vector<VRO::TMIMEApp> aApps;
  VRO::TMIMEApp candidate;
  // Without a filter the loop ends before its first step, and the empty list leads to the same
  // warning as a type that has no applications.
  for (bool b = bKey && GetFirstOfKind(config, nKind, filter, candidate); b; b = config.GetNextMIMEApp(candidate))
    aApps.push_back(candidate);
  const TKindTexts& texts = KIND_TEXTS[nKind];
  if (aApps.empty())
  {
    AskUser(texts.pszMissing, wxOK | wxICON_WARNING);
    return false;
  }
  // The names are collected in the order of the applications, because the answer from the list is
  // a position: choosing the second name gives index 1, which is used on aApps as well.
  std::vector<VCM::CString> aNames;
  for (const VRO::TMIMEApp& entry : aApps)
    aNames.push_back(entry.strName);
  const int nChosen = ClientSide().ChooseFromList(GetDialogParent(), texts.pszCaption, texts.pszPrompt, aNames);
  // A negative answer means no choice. It is tested before the cast to an unsigned type, where -1
  // would turn into a huge index.
  if (nChosen < 0 || static_cast<size_t>(nChosen) >= aApps.size())
    return false;
  app = aApps[static_cast<size_t>(nChosen)];
  return true;
}

bool CConnectionProxyBase::GetDiffApp(const VCM::CString& strMIMEType, const VCM::CString& strPath,
                                      bool bUseDefault, VRO::TMIMEApp& app)
{
  return GetApp(KIND_DIFF, strMIMEType, strPath, bUseDefault, app);
}

bool CConnectionProxyBase::GetMergeApp(const VCM::CString& strMIMEType, const VCM::CString& strPath,
                                       bool bUseDefault, VRO::TMIMEApp& app)
{
  return GetApp(KIND_MERGE, strMIMEType, strPath, bUseDefault, app);
}

bool CConnectionProxyBase::GetEditorApp(const VCM::CString& strMIMEType, const VCM::CString& strPath,
                                        bool bUseDefault, VRO::TMIMEApp& app)
{
  return GetApp(KIND_EDITOR, strMIMEType, strPath, bUseDefault, app);
}

// ---- External programs --------------------------------------------------------------

void CConnectionProxyBase::RunExternalDiff(const VCM::CString& strFile1, const VCM::CString& strFile2,
                                           const VRO::TMIMEApp& app)
{
  // Runs synchronously, so the caller's temporary copies and its detached workspace are held until
  // the program has ended. wxEXEC_NODISABLE keeps the client's other windows usable during the
  // wait.
  CAppCommand(app, {strFile1, strFile2}).Run(wxEXEC_SYNC | wxEXEC_NODISABLE);
}

void CConnectionProxyBase::RunExternalEditor(const VCM::CString& strPath, const VRO::TMIMEApp& app)
{
  // Unlike the diff, this returns as soon as the program is started. Nothing that must last as
  // long as the editor can be tied to this call.
  CAppCommand(app, {strPath}).Run(wxEXEC_ASYNC | wxEXEC_NODISABLE);
}

bool CConnectionProxyBase::RunExternalMerge(const VCM::CString& strBase, const VCM::CString& strFile1,
                                            const VCM::CString& strFile2, const VCM::CString& strResultPath,
                                            const VCM::CString& strTitle, const VCM::CString& strFile1Header,
                                            const VCM::CString& strFile2Header, const VRO::TMIMEApp& app)
{
  // Has to be taken before the program starts. Afterwards there would be nothing to tell an old
  // result file from a freshly merged one.
  const TFileState before = TFileState::Of(strResultPath);
  const CAppCommand command(app, {strBase, strFile1, strFile2, strResultPath, strTitle, strFile1Header, strFile2Header});
  // Any result but 0 counts as no merge, and the user is then not asked about saving, even if the
  // result file was changed.
  if (command.Run(wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
    return false;
  if (!TFileState::Of(strResultPath).WrittenSince(before))
  {
    AskUser(L"The merge application did not write the merged file", wxOK | wxICON_WARNING);
    return false;
  }
  // The answer becomes the result of the whole merge. No is the preset button, so confirming the
  // question without reading it does not save.
  return AskUser(L"Do you want to save the merged file?", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) == wxID_YES;
}

// ---- The client's own windows ------------------------------------------------------------

void CConnectionProxyBase::RunKolvexDiff(wxWindow*, VWX::CPerspectivePtr perspective,
                                         const VWX::CDiffHeaders& headers, VFH::CReadStream* pStream1,
                                         const VCM::CString& strName1, VFH::CReadStream* pStream2,
                                         const VCM::CString& strName2, const VDB::TMIMERecord& type1,
                                         const VDB::TMIMERecord& type2, VRW::CWorkspacePtr*)
{
  // The handle does not make a perspective of its own: without one there
  // is nowhere to open the window.
  if (!perspective)
    return;
  ClientSide().DisplayDiffWindow(perspective, this, pStream1, strName1, pStream2, strName2, type1, type2, headers);
}

void CConnectionProxyBase::RunKolvexEditor(VWX::CPerspectivePtr perspective, const VCM::CString& strPath,
                                           const VCM::CString& strTitle, const VDB::TMIMERecord& fileType,
                                           bool bEditable, VWX::EImageId nImage,
                                           VRW::TObjectRef<VRW::CWorkspace> workspace,
                                           const VCM::CFilePath& workspacePath, VWX::CMappingNodeFactory* pFactory)
{
  if (!perspective)
    return;
  ClientSide().OpenEditor(perspective, this, strTitle, strPath, fileType, bEditable, nImage, workspace, workspacePath,
                          pFactory);
}

// ---- Launch operations -------------------------------------------------------------------

void CConnectionProxyBase::RunDiff(wxWindow* pParent, VWX::CPerspectivePtr perspective,
                                   const VWX::CDiffHeaders& headers, const VCM::CString& strFile1,
                                   const VCM::CString& strFile2, const VDB::TMIMERecord& type1,
                                   const VDB::TMIMERecord& type2, bool bUseDefault)
{
  // The second side decides: its type and path select the application for both files, even when
  // the first has another type.
  VRO::TMIMEApp app;
  if (!GetDiffApp(type2.Type, strFile2, bUseDefault, app))
    return;
  StandInOwnTool(bUseDefault, app);
  if (!app.IsKolvex())
  {
    RunExternalDiff(strFile1, strFile2, app);
    return;
  }
  // Both streams are locals and are passed on by address, so the pointers are valid only until
  // RunKolvexDiff returns. If either file cannot be opened, no window appears.
  VFH::CFileReadStream stream1;
  VFH::CFileReadStream stream2;
  if (!OpenForDiff(stream1, strFile1, type1) || !OpenForDiff(stream2, strFile2, type2))
    return;
  RunKolvexDiff(pParent, perspective, headers, &stream1, strFile1, &stream2, strFile2, type1, type2, nullptr);
}

void CConnectionProxyBase::RunDiff(wxWindow* pParent, VWX::CPerspectivePtr perspective,
                                   const VWX::CDiffHeaders& headers, VFH::CReadStream* pStream1,
                                   const VCM::CString& strFile2, VRW::CWorkspacePtr& workspace,
                                   const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2, bool bUseDefault)
{
  VRO::TMIMEApp app;
  if (!GetDiffApp(type2.Type, strFile2, bUseDefault, app))
    return;
  StandInOwnTool(bUseDefault, app);
  if (app.IsKolvex())
  {
    VFH::CFileReadStream stream2;
    if (!stream2.Open(strFile2, OpenMode(type2)))
      return;
    stream2.SetEncoding(type2.GetEncodingType(), VFH::encWide);
    // The first side has no path, only a stream, so its name is passed empty. The caller keeps the
    // ownership of that stream.
    RunKolvexDiff(pParent, perspective, headers, pStream1, VCM::CString(), &stream2, strFile2, type1, type2,
                  &workspace);
    return;
  }
  wxEvtHandler* pFrame = LaunchFrame(m_pMessageFrame);
  // A picked application may have an empty path, and without a frame there is no place for the
  // copy. Both cases end here, before a byte is read from the stream.
  if (app.strPath.empty() || pStream1 == nullptr || pFrame == nullptr)
    return;
  // The stream has no name of its own, so its copy borrows the extension of the file it is
  // compared with: for "report.txt" the program gets something like "copy3.txt" and can treat both
  // sides alike.
  const VCM::CString strCopy = NewCopyPath(pFrame, VCM::CString(wxFileName(strFile2).GetExt()));
  VFH::CFileWriteStream copy;
  if (!OpenCopy(copy, strCopy, type1))
    return;
  CopyStream(*pStream1, copy);
  // The copy is complete before the workspace is detached. The object needs its name: an unnamed
  // temporary would attach the workspace again at the end of this statement, while the program is
  // still to run.
  CDetachedWorkspace detached(workspace);
  RunExternalDiff(strCopy, strFile2, app);
}

void CConnectionProxyBase::RunDiff(wxWindow* pParent, VWX::CPerspectivePtr perspective,
                                   const VWX::CDiffHeaders& headers, VFH::CReadStream* pStream1,
                                   VFH::CReadStream* pStream2, VRW::CWorkspacePtr& workspace,
                                   const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2, bool bUseDefault,
                                   VCM::CString strName)
{
  VRO::TMIMEApp app;
  if (!GetDiffApp(type2.Type, strName, bUseDefault, app))
    return;
  StandInOwnTool(bUseDefault, app);
  if (app.IsKolvex())
  {
    RunKolvexDiff(pParent, perspective, headers, pStream1, VCM::CString(), pStream2, VCM::CString(), type1, type2,
                  &workspace);
    return;
  }
  wxEvtHandler* pFrame = LaunchFrame(m_pMessageFrame);
  if (app.strPath.empty() || pStream1 == nullptr || pStream2 == nullptr || pFrame == nullptr)
    return;
  // strName is not opened. It serves to choose the application and gives both copies their
  // extension.
  const VCM::CString strExtension(wxFileName(strName).GetExt());
  const VCM::CString strCopy1 = NewCopyPath(pFrame, strExtension);
  const VCM::CString strCopy2 = NewCopyPath(pFrame, strExtension);
  VFH::CFileWriteStream copy1;
  VFH::CFileWriteStream copy2;
  // Both targets are opened before either source is read, so a failure here leaves the two streams
  // where they were.
  if (!OpenCopy(copy1, strCopy1, type1) || !OpenCopy(copy2, strCopy2, type2))
    return;
  CopyStream(*pStream1, copy1);
  CopyStream(*pStream2, copy2);
  // Stays in force until the function returns, which is after the synchronous program has ended,
  // and the destructor attaches the workspace even if the launch throws.
  CDetachedWorkspace detached(workspace);
  RunExternalDiff(strCopy1, strCopy2, app);
}

bool CConnectionProxyBase::RunMerge(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                                    VFH::CReadStream* pFile2, const VCM::CString& strResultPath,
                                    VRW::CWorkspacePtr& workspace, const VCM::CString& strTitle,
                                    const VCM::CString& strFile1Header, const VCM::CString& strFile2Header,
                                    const VDB::TMIMERecord& fileType, bool bUseDefault)
{
  VRO::TMIMEApp app;
  if (!GetMergeApp(fileType.Type, strResultPath, bUseDefault, app))
    return false;
  StandInOwnTool(bUseDefault, app);
  wxEvtHandler* pFrame = LaunchFrame(m_pMessageFrame);
  if (app.IsKolvex())
  {
    // Tested only for the client's own tool. An outside program may well merge binary files and
    // gets them copied byte for byte further down.
    if (fileType.IsBinary())
    {
      DoDisplayWarningMsg(L"%s", L"The Kolvex Resolve Tool does not support binary files.");
      return false;
    }
    // Without a frame the status is not asked for, and any answer other than 1 leaves the toolbar
    // off.
    const bool bToolbar = pFrame != nullptr && ClientSide().GetToolbarStatus(pFrame) == 1;
    return ClientSide().RunMergeDialog(pParent != nullptr ? pParent : GetDialogParent(), pBase, pFile1, pFile2,
                                       strResultPath, fileType, strTitle, strFile1Header, strFile2Header, bToolbar,
                                       workspace);
  }
  if (app.strPath.empty() || pFrame == nullptr)
    return false;
  // The order base, first, second is kept from here through aCopies to the program's arguments.
  // Swapping two entries would make the program merge against the wrong base.
  VFH::CReadStream* aSources[] = {pBase, pFile1, pFile2};
  VCM::CString aCopies[3];
  for (int i = 0; i < 3; ++i)
  {
    VFH::CFileWriteStream copy;
    // The merge copies get no extension, unlike those for a diff.
    aCopies[i] = NewCopyPath(pFrame, VCM::CString());
    // The sources are checked one by one, so a missing third stream is noticed after two copies
    // were written. The program is not started with an incomplete set.
    if (aSources[i] == nullptr || !OpenCopy(copy, aCopies[i], fileType))
      return false;
    CopyStream(*aSources[i], copy);
  }
  // The result is worked out before the destructor runs, so the workspace stays detached during
  // the program and also while the user is asked whether to save.
  CDetachedWorkspace detached(workspace);
  return RunExternalMerge(aCopies[0], aCopies[1], aCopies[2], strResultPath, strTitle, strFile1Header,
                          strFile2Header, app);
}

void CConnectionProxyBase::RunEditor(VWX::CPerspectivePtr perspective, const VCM::CString& strPath,
                                     const VCM::CString& strTitle, const VDB::TMIMERecord& fileType,
                                     bool bEditable, TEditorType nEditorType, VWX::EImageId nImage,
                                     VRW::TObjectRef<VRW::CWorkspace> workspace,
                                     const VCM::CFilePath& workspacePath, VWX::CMappingNodeFactory* pFactory)
{
  void* pvUserData = nullptr;
  const TEditorCallback pfnEditor = GetEditorCallback(&pvUserData);
  // A registered callback takes the place of all the editors below, whatever editor type was asked
  // for, except while the main frame is modal. The path is a temporary that ends with the call, so
  // a callback that needs it later has to copy it.
  if (pfnEditor != nullptr && !ClientSide().IsMainFrameModal())
  {
    pfnEditor(pvUserData, wxString(strPath).mb_str());
    return;
  }
  VRO::TMIMEApp app;
  // The client's own editor needs no lookup. EDITOR_DEFAULT takes the configured default, and
  // other values let the user choose from the list.
  if (nEditorType != EDITOR_KOLVEX)
  {
    if (!GetEditorApp(fileType.Type, strPath, nEditorType == EDITOR_DEFAULT, app))
      return;
  }
  // For EDITOR_KOLVEX the record is still empty, which is why the type is tested first and the
  // record only after it.
  if (nEditorType == EDITOR_KOLVEX || app.IsKolvex())
  {
    RunKolvexEditor(perspective, strPath, strTitle, fileType, bEditable, nImage, workspace, workspacePath, pFactory);
    return;
  }
  // An empty record names nothing to open the file with.
  if (!app.IsDefaultApp() && app.strPath.empty())
    return;
  // An outside program cannot be told that the file is for viewing only, so the file itself is
  // made read-only, and before the launch, since the program may open it at once. The client's own
  // editor gets bEditable as an argument instead.
  if (!bEditable)
    VFH::MakeFileReadOnly(strPath);
  if (app.IsDefaultApp())
    RunDefaultApp(strPath);
  else
    RunExternalEditor(strPath, app);
}

void CConnectionProxyBase::RunDefaultApp(const VCM::CString& strPath)
{
  // The command is asked for with a stand-in name and split before the path
  // goes in, so quotes or blanks in the path cannot change the arguments.
  static const wxString PATH_TOKEN = "KVXOPENPATH9c41e7";
  wxString strCommand;
  // The lookup returns a new object that the caller has to delete, or null for an unknown
  // extension. The pointer type covers both.
  const std::unique_ptr<wxFileType> pType(
    wxTheMimeTypesManager->GetFileTypeFromExtension(wxFileName(strPath).GetExt()));
  if (pType != nullptr)
    strCommand = pType->GetOpenCommand(PATH_TOKEN);
  // Reached both for an unknown extension and for a known type that has no open command.
  if (strCommand.empty())
  {
    AskUser(L"There is no default way to open this kind of file", wxOK | wxICON_INFORMATION);
    return;
  }
  // With a command of "viewer" and the token, the path "/tmp/my file.txt" replaces the token
  // inside the second argument. The program gets one path, not two pieces split at the blank.
  CAppCommand(strCommand, PATH_TOKEN, strPath).Run(wxEXEC_ASYNC | wxEXEC_NODISABLE);
}

} // namespace VRM
} // namespace KOLVEX
