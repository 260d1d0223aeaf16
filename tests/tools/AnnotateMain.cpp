// kvx-annotate --port N --user NAME --repository NAME (--stream PATH | --workspace DIR)
//              --file PATH [--view N] [--history] --state OUT
//
// The annotated history of a stream file or a workspace file as the client
// shows it, for checks from outside the client: the password is standard
// input's first line. The client's own main frame starts under the current
// HOME, logs in to the local server on 127.0.0.1:N (under the registration
// of that server and user the HOME holds, else a new one), opens the
// repository's Streams perspective, or the perspective of the workspace
// whose folder DIR is, and runs on the file's node the command its context
// menu runs ("Show Annotated History"). Once the window shows its rows and
// no task is left,
// --view chooses a view as the window's choice does, and OUT gets one
// key=value a line:
//   title=            the window's tab title
//   view=             the choice's selection (-1 for none)
//   chunk.I= brush.I= the colour groups' names and brushes (R,G,B), I 0-15
//   line.N=           for each line from 1: change index|R,G,B|text
//   entry.I=          the revision list: the server's for a stream file,
//                     the workspace's own for a workspace file (a
//                     checked-out file's edits first, then its local
//                     revisions, then the server's):
//                     revision,change ID,run count
//   message.N=        each log row and message box the client showed
// With --history the command is the one of "Show &History" instead, and
// once its rows are in and the first revision row's pages are filled OUT
// gets, besides title= and message.N=:
//   row.N=            for each row of the list from 0: node type|the six
//                     columns|image|background R,G,B or -
//   page=             the selected page's tab text
//   description=      the Description page's text
//   integration.N=    each row of the Integrations page: stream|path|revisions
// The exit code is 0 when the window opened, 1 when the command showed a
// failure or the client could not get that far, 2 on bad arguments. The
// path of a stream is its folders and name ("demo/demo_test"); only the
// last part names the stream. A workspace's file path is relative to DIR.
// The program needs a display.

#include "VCMFilePath.h"
#include "VRMServerInfo.h"
#include "VROAnnotateState.h"
#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamEnum.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWAAnnotateTool.h"
#include "VWAAnnotateWnd.h"
#include "VWADataInterpreter.h"
#include "VWAFileData.h"
#include "VWAFrameKolvexAnnotate.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFileEnumRecords.h"
#include "VWXFileHistoryDlg.h"
#include "VWXFileHistoryGenericList.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXListCtrlBase.h"
#include "VWXListLog.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXServerNodeFactory.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamNode.h"
#include "VWXTextCtrl.h"
#include "VWXWSAnnotateLCSGenerator.h"
#include "VWXWsPsp.h"
#include "kolvex-ui-probe.h"
#include "kolvex-ui.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

struct TArgs
{
  int nPort = 0;
  std::string strUser;
  std::string strPassword;
  std::string strRepository;
  std::string strStream;
  std::string strWorkspace;
  std::string strFile;
  int nView = -1;
  bool bHistory = false;
  std::string strState;
};

struct TRun
{
  TArgs tArgs;
  std::vector<std::string> aBoxes;
  std::vector<std::string> aLines;
  int nResult = 1;
};

TRun s_tRun;

std::string Utf8(const wxString& strText)
{
  std::string strOut;
  for (char c : strText.utf8_string())
    strOut += c == '\n' ? std::string("\\n") : c == '\\' ? std::string("\\\\") : std::string(1, c);
  return strOut;
}

std::string Rgb(const wxColour& tColour)
{
  return std::to_string(tColour.Red()) + "," + std::to_string(tColour.Green()) + "," + std::to_string(tColour.Blue());
}

// Turns the loop until the test holds or the time is up.
bool Until(const std::function<bool()>& fnDone, int nSeconds = 60)
{
  const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
  while (!fnDone())
  {
    if (std::chrono::steady_clock::now() > tEnd)
      return false;
    wxTheApp->Yield(true);
    wxIdleEvent tIdle;
    wxTheApp->ProcessEvent(tIdle);
    wxMilliSleep(5);
  }
  return true;
}

template <class T>
T* FindWindowOf(wxWindow* pWindow)
{
  if (auto* pFound = dynamic_cast<T*>(pWindow))
    return pFound;
  for (wxWindow* pChild : pWindow->GetChildren())
    if (T* pFound = FindWindowOf<T>(pChild))
      return pFound;
  return nullptr;
}

std::vector<std::string> LogRows(VWX::CFrame& frame)
{
  std::vector<std::string> aRows;
  VWX::CListLog* pLog = frame.GetListLog();
  for (long i = 0; pLog != nullptr && i < pLog->GetItemCount(); ++i)
  {
    const std::string strRow = Utf8(pLog->GetItemText(i));
    const size_t nDash = strRow.find(" - ");
    aRows.push_back(nDash == std::string::npos ? strRow : strRow.substr(nDash + 3));
  }
  return aRows;
}

bool HasFailureRow(VWX::CFrame& frame)
{
  for (const std::string& strRow : LogRows(frame))
    if (strRow.rfind("Failed", 0) == 0)
      return true;
  return false;
}

// The stream of that name in the repository's list, or 0.
uint32_t StreamID(VRO::CReposViewProxy* pView, const std::string& strPath)
{
  const std::string strName = strPath.substr(strPath.find_last_of('/') + 1);
  VRW::TObjectInvokeRef<VRO::CReposView> view = pView->GetReposViewOnline();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return 0;
  pStreams->Reset();
  unsigned int nAt = 0;
  const uint32_t nAll = VRO::CStreamEnum::ALL_ENTRIES;
  VRO::TStream stream;
  for (bool bMore = pStreams->GetFirst(nAt, nAll, stream); bMore; bMore = pStreams->GetNext(nAt, nAll, stream))
    if (stream.strName == VCM::CString(wxString::FromUTF8(strName)))
      return stream.nID;
  return 0;
}

// The node below the stream's at that path, folder by folder.
VWX::CStreamFileNode* FileNode(VWX::CNode* pStream, const std::string& strPath)
{
  VWX::CNode* pNode = pStream;
  size_t nFrom = 0;
  while (pNode != nullptr && nFrom <= strPath.size())
  {
    const size_t nSlash = strPath.find('/', nFrom);
    const std::string strPart = strPath.substr(nFrom, nSlash == std::string::npos ? std::string::npos : nSlash - nFrom);
    nFrom = nSlash == std::string::npos ? strPath.size() + 1 : nSlash + 1;
    pNode->Refresh(0, true, false);
    VWX::CNode* pChild = nullptr;
    for (int n = 0; n < pNode->GetChildren().GetCount(); ++n)
      if (pNode->GetChildren()[n]->GetTreeTxt() == VCM::CString(wxString::FromUTF8(strPart)))
        pChild = static_cast<VWX::CNode*>(pNode->GetChildren()[n]);
    pNode = pChild;
  }
  return pNode != nullptr && pNode->GetType() == VWX::NODE_TYPE_STREAM_FILE ? static_cast<VWX::CStreamFileNode*>(pNode)
                                                                            : nullptr;
}

void WriteEntries(std::ofstream& tOut, const VCM::CArray<VWA::TRevLCS>& aRevisions)
{
  for (int i = 0; i < aRevisions.GetCount(); ++i)
    tOut << "entry." << i << "=" << aRevisions[i].nRevision << "," << aRevisions[i].nChangeID << ","
         << aRevisions[i].aRuns.GetCount() << "\n";
}

// The revision list the server answers for the stream file, asked again.
void WriteStreamEntries(std::ofstream& tOut, VRO::CReposViewProxy* pView, uint32_t nStream, VWX::CStreamFileNode& file)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = pView->GetReposViewOnline();
  VRO::CAnnotateState* pState = view.IsOk() ? view->GetAnnotateState() : nullptr;
  if (pState != nullptr &&
      !pState->Initialise(file.GetFileID(), nStream, file.GetCommandRevision(), true, false, false))
    WriteEntries(tOut, pState->GetRevisions());
}

// The workspace file's list, its own revisions and the server's, made again.
void WriteWorkspaceEntries(std::ofstream& tOut, VRW::TObjectRef<VRW::CWorkspace> workspace, uint32_t nFileID,
                           const VCM::CFilePath& path)
{
  VWX::CWSAnnotateLCSGenerator generator;
  VDB::TMIMERecord type;
  if (!generator.Generate(workspace, nFileID, path, true, false, false, false, type))
    WriteEntries(tOut, generator.GetRevisions());
}

void WriteWindow(std::ofstream& tOut, VWA::CAnnotateWnd& tView)
{
  auto* pFrame = dynamic_cast<VWA::CFrameKolvexAnnotate*>(tView.GetParent());
  if (pFrame != nullptr && pFrame->GetNode())
    tOut << "title=" << Utf8(wxString(pFrame->GetNode()->GetName())) << "\n";
  tOut << "view=" << (tView.GetViewSelector() != nullptr ? tView.GetViewSelector()->GetSelection() : -1) << "\n";
  const VCM::CArray<wxBrush>& aBrushes = tView.GetChunkBrushes();
  for (unsigned int i = 0; i < VWA::CAnnotateWnd::GetMaxNoChunks(); ++i)
  {
    tOut << "chunk." << i << "=" << Utf8(wxString(tView.GetInterpreter()->GetChunkName(i))) << "\n";
    if (static_cast<int>(i) < aBrushes.GetCount())
      tOut << "brush." << i << "=" << Rgb(aBrushes[static_cast<int>(i)].GetColour()) << "\n";
  }
  wxBitmap tBitmap(4, 4);
  wxMemoryDC dc(tBitmap);
  for (unsigned int n = 0; n < tView.GetNumberOfLines(); ++n)
  {
    dc.SetBrush(*wxBLACK_BRUSH);
    tView.SetGDIColors(dc, static_cast<int>(n), VWX::DIFFWND_RIGHT);
    const VWA::TChange* pChange = tView.GetLineChange(n);
    long nIndex = -1;
    if (pChange != nullptr && tView.GetFileData() != nullptr)
      nIndex = tView.GetFileData()->aLines[static_cast<int>(n)].nChangeIndex;
    tOut << "line." << n + 1 << "=" << nIndex << "|" << Rgb(dc.GetBrush().GetColour()) << "|"
         << Utf8(tView.GetLineText(n, L"")) << "\n";
  }
}

void ChooseView(VWA::CAnnotateWnd& tView, int nView)
{
  wxChoice* pChoice = tView.GetViewSelector();
  if (pChoice == nullptr || nView < 0 || nView >= static_cast<int>(pChoice->GetCount()))
    return;
  pChoice->SetSelection(nView);
  wxCommandEvent tChosen(wxEVT_CHOICE, pChoice->GetId());
  tChosen.SetEventObject(pChoice);
  tChosen.SetInt(nView);
  pChoice->GetEventHandler()->ProcessEvent(tChosen);
}

// The history window's rows, then the pages as the first revision row
// filled them.
void WriteHistory(std::ofstream& tOut, VWX::CFileHistoryDlg& tDlg, VWX::CFileHistoryGenericList& tList)
{
  if (tDlg.GetNode())
    tOut << "title=" << Utf8(wxString(tDlg.GetNode()->GetName())) << "\n";
  for (long n = 0; n < tList.GetItemCount(); ++n)
  {
    VWX::CNodePtr row = tList.GetItemNode(n);
    VWX::CNode* pRow = static_cast<VWX::CNode*>(row);
    if (pRow == nullptr)
      continue;
    tOut << "row." << n << "=" << static_cast<int>(pRow->GetType());
    for (int c = 0; c < 6; ++c)
      tOut << "|" << Utf8(wxString(pRow->GetListColTxt(c)));
    wxColour* pColour = nullptr;
    tOut << "|" << static_cast<int>(pRow->GetListImage(false)) << "|"
         << (pRow->GetListItemColour(pColour) && pColour != nullptr ? Rgb(*pColour) : std::string("-")) << "\n";
  }
  wxBookCtrlBase* pPages = tDlg.GetNotebook();
  if (pPages != nullptr && pPages->GetSelection() != wxNOT_FOUND)
    tOut << "page=" << Utf8(pPages->GetPageText(static_cast<size_t>(pPages->GetSelection()))) << "\n";
  if (tDlg.GetDescriptionCtrl() != nullptr)
    tOut << "description=" << Utf8(tDlg.GetDescriptionCtrl()->GetValue()) << "\n";
  VWX::CListCtrlBase* pIntegrations = tDlg.GetIntegrationsList();
  for (long n = 0; pIntegrations != nullptr && n < pIntegrations->GetItemCount(); ++n)
    tOut << "integration." << n << "=" << Utf8(pIntegrations->GetItemText(n, 0)) << "|"
         << Utf8(pIntegrations->GetItemText(n, 1)) << "|" << Utf8(pIntegrations->GetItemText(n, 2)) << "\n";
}

// Show History on the file's node; true when its window came with rows.
bool RunHistory(VWX::CFrame& frame, VWX::CNode& file, std::ofstream& tOut)
{
  file.OnTreeCmd(20110, frame.GetActivePerspective());
  VWX::CFileHistoryDlg* pDlg = nullptr;
  VWX::CFileHistoryGenericList* pList = nullptr;
  const auto fnSettled = [&] {
    pDlg = FindWindowOf<VWX::CFileHistoryDlg>(&frame);
    pList = pDlg != nullptr ? FindWindowOf<VWX::CFileHistoryGenericList>(pDlg) : nullptr;
    const bool bIdle = wxGetApp().GetCommandWorkerCount() == 0;
    return bIdle &&
           ((pList != nullptr && pDlg->IsShownOnScreen() && pList->GetItemCount() > 0) || HasFailureRow(frame));
  };
  Until(fnSettled);
  if (pList == nullptr || pList->GetItemCount() == 0 || HasFailureRow(frame))
  {
    if (!HasFailureRow(frame))
      s_tRun.aLines.push_back("the history window did not open with rows");
    return false;
  }
  // The list's first focus selects the first revision row and fills the
  // pages; a display without a window manager may never give it.
  if (pList->GetSelectedItemCount() == 0)
    pList->SetFocus();
  Until(fnSettled, 10);
  WriteHistory(tOut, *pDlg, *pList);
  return true;
}

// The HOME's registration of the server for the user, so that the
// workspaces made under it are found; a new one when there is none.
VRM::CServerInfo Registration(const TArgs& a)
{
  const VCM::CString strUser(wxString::FromUTF8(a.strUser));
  VRM::CServerInfo info;
  bool bFound = false;
  for (bool bMore = info.GetFirst(); bMore && !bFound; bMore = !bFound && info.GetNext())
    bFound = info.GetServer() == VCM::CString(L"127.0.0.1") && info.GetPort() == a.nPort && info.GetUser() == strUser;
  if (!bFound)
  {
    info = VRM::CServerInfo();
    info.SetServer(L"127.0.0.1");
    info.SetPort(static_cast<uint16_t>(a.nPort));
    info.SetUser(strUser);
    info.SetClient(L"kvx-annotate");
  }
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetPassword(VCM::CString(wxString::FromUTF8(a.strPassword)));
  if (!bFound)
    info.Add();
  return info;
}

// The workspace file's node, in the workspace's perspective made active.
VWX::CMappingFileNode* WorkspaceFile(VWX::CFrame& frame, VWX::CReposNode& repos, const TArgs& a,
                                     VRW::TObjectRef<VRW::CWorkspace>& workspace, VCM::CFilePath& path)
{
  VRO::CWorkspaceEnum* pWorkspaces = repos.GetFactory()->GetReposView()->GetWorkspaceEnum();
  VCM::CFilePath local(wxString::FromUTF8(a.strWorkspace + "/" + a.strFile));
  VCM::CFilePath root;
  if (pWorkspaces == nullptr || !pWorkspaces->FindWorkspaceForPath(local, workspace, root, nullptr))
  {
    s_tRun.aLines.push_back("no workspace of the repository maps " + a.strWorkspace);
    return nullptr;
  }
  // The file's path in the workspace, as its nodes name it.
  path = VCM::CFilePath(wxString::FromUTF8(a.strFile));
  VWX::CMappingFolderNodePtr rootNode = repos.GetFactory()->GetMappingNode(workspace);
  if (static_cast<VWX::CMappingFolderNode*>(rootNode) == nullptr)
    return nullptr;
  frame.CreateWorkspacePerspective(rootNode);
  if (!Until([&] { return dynamic_cast<VWX::CWsPsp*>(frame.GetActivePerspective().GetPerspective()) != nullptr; }, 20))
  {
    s_tRun.aLines.push_back("the workspace's perspective did not open");
    return nullptr;
  }
  wxString strFolder;
  for (int i = 0; i + 1 < path.GetSegmentCount(); ++i)
    strFolder += (i > 0 ? L"/" : L"") + wxString(path.GetSegment(i));
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = workspace.GetObject()->GetFileEnum(VCM::CString(strFolder), false, 3);
  VRO::CFileEnum::TEntry entry;
  if (!files.IsOk() || !files->GetFileByName(path.GetLastItem(), entry))
    return nullptr;
  const VRO::TFile file = VWX::FileRecordOf(entry);
  VWX::CMappingNodeFactory* pMapping = static_cast<VWX::CMappingFolderNode*>(rootNode)->GetMappingFactory();
  return static_cast<VWX::CMappingFileNode*>(pMapping->GetMappingFileNode(file, 0, path, true));
}

// The log's rows, the boxes, then the program's own lines.
void WriteMessages(std::ofstream& tOut, VWX::CFrame* pFrame)
{
  std::vector<std::string> aMessages;
  if (pFrame != nullptr)
    aMessages = LogRows(*pFrame);
  aMessages.insert(aMessages.end(), s_tRun.aBoxes.begin(), s_tRun.aBoxes.end());
  aMessages.insert(aMessages.end(), s_tRun.aLines.begin(), s_tRun.aLines.end());
  for (size_t i = 0; i < aMessages.size(); ++i)
    tOut << "message." << i << "=" << aMessages[i] << "\n";
}

// The run up to the state file, at the client's first loop turn; its
// result in s_tRun.
void RunSteps(VWX::CFrame* pFrame, std::ofstream& tOut)
{
  const TArgs& a = s_tRun.tArgs;
  if (pFrame == nullptr)
  {
    s_tRun.aLines.push_back("the client made no main frame");
    return;
  }
  VRM::CServerInfo info = Registration(a);
  auto* pServer = static_cast<VWX::CConnectionNode*>(wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
  VRO::CReposViewProxy* pView = nullptr;
  if (pServer != nullptr)
    pServer->Connect();
  if (pServer == nullptr || !pServer->GetConnection()->IsConnected() ||
      !pServer->GetConnection()->GetReposByName(VCM::CString(wxString::FromUTF8(a.strRepository)), pView))
  {
    // The client's own notice of the failure comes through its events.
    Until([&] { return !LogRows(*pFrame).empty() || !s_tRun.aBoxes.empty(); }, 3);
    if (pServer != nullptr)
      pServer->GetConnection()->GoOffline();
    s_tRun.aLines.push_back("could not log in to 127.0.0.1:" + std::to_string(a.nPort) + " and open " +
                            a.strRepository);
    return;
  }
  auto* pRepos = static_cast<VWX::CReposNode*>(pServer->GetConnectionFactory()->GetReposNode(pView));
  pFrame->SetReposContext(VWX::CReposNodePtr(pRepos), false);
  uint32_t nStream = 0;
  VWX::CStreamFileNode* pStreamFile = nullptr;
  VWX::CNode* pFile = nullptr;
  VRW::TObjectRef<VRW::CWorkspace> workspace;
  VCM::CFilePath workspacePath;
  if (a.strWorkspace.empty())
  {
    wxCommandEvent tStreams(wxEVT_MENU, VWX::FrameDefs::ID_PSP_STREAMS);
    pFrame->GetEventHandler()->ProcessEvent(tStreams);
    Until([&] { return static_cast<bool>(pFrame->GetActivePerspective()); }, 20);
    nStream = StreamID(pView, a.strStream);
    if (nStream != 0)
      pStreamFile = FileNode(static_cast<VWX::CStreamNode*>(pRepos->GetFactory()->GetStreamNode(nStream)), a.strFile);
    pFile = pStreamFile;
  }
  else
    pFile = WorkspaceFile(*pFrame, *pRepos, a, workspace, workspacePath);
  if (pFile == nullptr || !pFrame->GetActivePerspective())
  {
    s_tRun.aLines.push_back("no file " + a.strFile + " in " + (a.strWorkspace.empty() ? a.strStream : a.strWorkspace));
    pServer->GetConnection()->GoOffline();
    return;
  }
  const VWX::CNodePtr keep(pFile);
  if (a.bHistory)
  {
    if (RunHistory(*pFrame, *pFile, tOut))
      s_tRun.nResult = 0;
    pServer->GetConnection()->GoOffline();
    return;
  }
  pFile->OnTreeCmd(20111, pFrame->GetActivePerspective());
  VWA::CAnnotateWnd* pWnd = nullptr;
  Until([&] {
    pWnd = FindWindowOf<VWA::CAnnotateWnd>(pFrame);
    const bool bIdle = wxGetApp().GetCommandWorkerCount() == 0;
    return bIdle && ((pWnd != nullptr && pWnd->IsShownOnScreen()) || HasFailureRow(*pFrame));
  });
  if (pWnd != nullptr && !HasFailureRow(*pFrame))
  {
    ChooseView(*pWnd, a.nView);
    WriteWindow(tOut, *pWnd);
    if (pStreamFile != nullptr)
      WriteStreamEntries(tOut, pView, nStream, *pStreamFile);
    else
      WriteWorkspaceEntries(tOut, workspace, static_cast<VWX::CMappingFileNode*>(pFile)->GetFile().nID, workspacePath);
    s_tRun.nResult = 0;
  }
  else if (pWnd == nullptr && !HasFailureRow(*pFrame))
    s_tRun.aLines.push_back("the annotate window did not open");
  pServer->GetConnection()->GoOffline();
}

void Run()
{
  VWX::CFrame* pFrame = wxGetApp().GetFrame();
  std::ofstream tOut(s_tRun.tArgs.strState, std::ios::binary);
  RunSteps(pFrame, tOut);
  WriteMessages(tOut, pFrame);
}

int OnLoopTick(void*, const TKVXUIProbeState*)
{
  static bool s_bRan = false;
  if (!s_bRan)
  {
    s_bRan = true;
    Run();
  }
  return 1;
}

int OnMessageBox(void*, const char* pszText, long)
{
  std::string strText;
  for (const char* p = pszText; *p != '\0'; ++p)
    strText += *p == '\n' ? std::string("\\n") : std::string(1, *p);
  s_tRun.aBoxes.push_back(strText);
  return wxID_OK;
}

int OnSkip(void*, const char* pszStep)
{
  // No repository chosen at start: the run logs in itself.
  return std::strcmp(pszStep, "repos-choice") == 0 ? 1 : 0;
}

int Usage()
{
  std::fprintf(stderr, "usage: kvx-annotate --port N --user NAME --repository NAME (--stream PATH | --workspace DIR)"
                       " --file PATH"
                       " [--view N] [--history] --state OUT (the password on standard input)\n");
  return 2;
}

bool ParseArgs(int argc, char** argv, TArgs& a)
{
  for (int i = 1; i < argc; ++i)
  {
    const std::string strName = argv[i];
    if (strName == "--history")
    {
      a.bHistory = true;
      continue;
    }
    if (i + 1 >= argc)
      return false;
    const std::string strValue = argv[++i];
    if (strName == "--port")
      a.nPort = std::atoi(strValue.c_str());
    else if (strName == "--user")
      a.strUser = strValue;
    else if (strName == "--repository")
      a.strRepository = strValue;
    else if (strName == "--stream")
      a.strStream = strValue;
    else if (strName == "--workspace")
      a.strWorkspace = strValue;
    else if (strName == "--file")
      a.strFile = strValue;
    else if (strName == "--view")
      a.nView = std::atoi(strValue.c_str());
    else if (strName == "--state")
      a.strState = strValue;
    else
      return false;
  }
  return a.nPort > 0 && a.nPort < 65536 && !a.strUser.empty() && !a.strRepository.empty() &&
         a.strStream.empty() != a.strWorkspace.empty() && !a.strFile.empty() && !a.strState.empty();
}

} // namespace

int main(int argc, char** argv)
{
  if (!ParseArgs(argc, argv, s_tRun.tArgs))
    return Usage();
  std::getline(std::cin, s_tRun.tArgs.strPassword);
#ifdef KVX_ANNOTATE_RES_DIR
  ::setenv("KOLVEX_RES_DIR", KVX_ANNOTATE_RES_DIR, 0);
#endif
  const VWA::CAnnotateTool tAnnotateTool;
  TKVXUIProbe tProbe = TKVXUIProbe();
  tProbe.pfnLoopTick = &OnLoopTick;
  tProbe.pfnMessageBox = &OnMessageBox;
  tProbe.pfnSkip = &OnSkip;
  kvxui_probe_install(&tProbe);
  KVXUI_RunGUI(nullptr);
  kvxui_probe_install(nullptr);
  for (const std::string& strLine : s_tRun.aLines)
    std::fprintf(stderr, "kvx-annotate: %s\n", strLine.c_str());
  return s_tRun.nResult;
}
