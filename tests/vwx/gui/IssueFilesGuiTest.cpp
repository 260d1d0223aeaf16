// The attachments of an issue in the running client: BUG-1 of A opened
// from My Issues, its form's Files list and its commands. Changes wait on
// the server until the window's OK; an attachment is written only into the
// client's temporary directory or where the user chose, read-only, and
// never handed to the desktop.

#include "DemoReposFixture.h"
#include "DesktopDefaultApp.h"
#include "EnvGuard.h"
#include "GuiHarness.h"
#include "IssueFormSteps.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "VROIssueFilePendingEnum.h"
#include "VROMIMEAppConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROUserIssueEnum.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFloatingFrame.h"
#include "VWXIssueFileDlg.h"
#include "VWXIssueFileNode.h"
#include "VWXIssueFilesNode.h"
#include "VWXIssueNode.h"
#include "VWXListView.h"
#include "VWXMyIssueNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSavePathAsker.h"
#include "VWXUserIssueFilesCtrl.h"
#include "VWXUserIssueXRCPanel.h"
#include "VWXUserIssueXRCPropSheet.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <gio/gio.h>
#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

const std::vector<std::string> OWNED_BY_A = {"--add-user", "B", "--seed-issues", "demo:1:A"};
typedef VRW::TObjectInvokeRef<VRO::CIssueFilePendingEnum> TFiles;

std::string ReadAll(const std::string& strPath)
{
  std::ifstream in(strPath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string WriteLocal(const std::string& strDir, const std::string& strName, const std::string& strBytes)
{
  const std::string strPath = strDir + "/" + strName;
  std::ofstream(strPath, std::ios::binary) << strBytes;
  return strPath;
}

TFiles ServerFiles(TDemoRepos& t)
{
  TFiles files = t.pView->GetReposViewOnline()->GetIssueFileEnum(false);
  if (files.IsOk())
    files->BeginPending();
  return files;
}

// The owner's attachments as the server stores them: name=bytes.
std::vector<std::string> Stored(TDemoRepos& t, uint32_t nOwner, const std::string& strScratch)
{
  std::vector<std::string> aRows;
  TFiles files = ServerFiles(t);
  if (!files.IsOk())
    return {"<no enumeration>"};
  VRO::TIssueFile file;
  unsigned int nPosition = 0;
  std::vector<VRO::TIssueFile> aFiles;
  for (bool bMore = files->GetFirst(nOwner, file, nPosition); bMore; bMore = files->GetNext(file, nPosition))
    aFiles.push_back(file);
  for (const VRO::TIssueFile& one : aFiles)
  {
    const std::string strPath = strScratch + "/stored";
    files->DownloadFileData(one.nId, VCM::CString(wxString::FromUTF8(strPath)), 0);
    aRows.push_back(one.strName.ToUTF8String() + "=" + ReadAll(strPath));
  }
  files->Release();
  return aRows;
}

// An attachment committed through the core, as another client would.
uint32_t Seed(TDemoRepos& t, uint32_t nOwner, const wchar_t* pszName, const wchar_t* pszType,
              const std::string& strBytes, const std::string& strScratch)
{
  TFiles files = ServerFiles(t);
  VRO::TIssueFile file;
  file.nIssueId = nOwner;
  file.strName = pszName;
  file.strFileType = pszType;
  EXPECT_EQ(files->AddPending(file), 0);
  EXPECT_EQ(files->UpdateFileDataPending(file.nId,
                                         VCM::CString(wxString::FromUTF8(WriteLocal(strScratch, "seed", strBytes))), 0),
            0);
  EXPECT_EQ(files->CommitPending(nOwner), 0);
  files->Release();
  return file.nId;
}

// BUG-1 from its row of My Issues.
CUserIssueXRCPropSheet* OpenBug1(TDemoRepos& t)
{
  VRO::TUserIssue first;
  if (!t.pView->GetUserIssueEnum()->GetByID(1, first))
  {
    CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
    return OpenIssueWindow(t, CNodePtr(static_cast<CIssueNode*>(node)));
  }
  CMyIssueNode* pRow = static_cast<CMyIssueNode*>(t.pFactory->GetMyIssueNode(first));
  return OpenIssueWindow(t, CNodePtr(static_cast<CIssueNode*>(pRow->GetLinkedIssueNode())));
}

CListView* FilesList(CUserIssueXRCPropSheet* pSheet)
{
  CUserIssueFilesCtrl* pCtrl = pSheet != nullptr ? pSheet->GetPanel()->GetFilesCtrl() : nullptr;
  return pCtrl != nullptr ? pCtrl->GetListView() : nullptr;
}

std::vector<std::string> Rows(CListView* pList)
{
  std::vector<std::string> aRows;
  for (long i = 0; i < pList->GetItemCount(); ++i)
    aRows.push_back(pList->GetItemText(i, 0).utf8_string() + "|" + pList->GetItemText(i, 1).utf8_string());
  return aRows;
}

void Select(CListView* pList, long nRow)
{
  for (long i = 0; i < pList->GetItemCount(); ++i)
    pList->SetItemState(i, i == nRow ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

// The command as the list's menu sends it.
void Command(CListView* pList, int nId)
{
  wxCommandEvent event(wxEVT_MENU, nId);
  event.SetEventObject(pList);
  pList->GetEventHandler()->ProcessEvent(event);
  wxTheApp->ProcessPendingEvents();
}

bool Enabled(CListView* pList, int nId)
{
  wxUpdateUIEvent event(nId);
  event.SetEventObject(pList);
  pList->GetEventHandler()->ProcessEvent(event);
  return event.GetEnabled();
}

bool WaitRows(CListView* pList, size_t nCount)
{
  return IdleUntil([&] { return static_cast<size_t>(pList->GetItemCount()) == nCount; });
}

// The file browsers answer with the queued paths, "" for Cancel; each
// answer records the dialog's message and style.
struct CBrowser
{
  std::vector<std::string> aAnswers;
  std::vector<std::string> aMessages;
  std::vector<long> aStyles;
  CBrowser()
  {
    CSavePathAsker::Set([this](CFileAsk& dialog, wxString& strChosen) {
      aMessages.push_back(dialog.GetMessage().utf8_string());
      aStyles.push_back(dialog.GetWindowStyle());
      if (aAnswers.empty())
        return false;
      strChosen = wxString::FromUTF8(aAnswers.front());
      aAnswers.erase(aAnswers.begin());
      return !strChosen.empty();
    });
  }
  ~CBrowser() { CSavePathAsker::Set(CSavePathAsker::TAsk()); }
};

// New with the browser answering the path and the dialog's OK pressed.
void AddThroughNew(CListView* pList, CModalDriver& tDriver, CBrowser& tBrowser, const std::string& strPath)
{
  tBrowser.aAnswers = {strPath};
  tDriver.Script({CModalDriver::Press("btnOK")});
  Command(pList, CIssueFilesNode::CMD_NEW);
}

std::vector<std::string> OwnedByAWith(const std::vector<std::string>& aMore)
{
  std::vector<std::string> aArgs = OWNED_BY_A;
  aArgs.insert(aArgs.end(), aMore.begin(), aMore.end());
  return aArgs;
}

// BUG-1's window from My Issues with its Files list, the dialogs' driver
// and the file browsers' answers.
struct TFilesWindow
{
  explicit TFilesWindow(TDemoRepos& t) : pSheet(OpenBug1(t)), pList(FilesList(pSheet)) {}
  CUserIssueXRCPropSheet* pSheet;
  CListView* pList;
  CModalDriver tDriver;
  CBrowser tBrowser;
};

template <class T>
T* DlgCtrl(wxDialog& dialog, const char* pszName)
{
  return dynamic_cast<T*>(wxWindow::FindWindowByName(pszName, &dialog));
}

bool HasRow(const std::string& strText)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return std::find(aRows.begin(), aRows.end(), strText) != aRows.end();
}

// New on BUG-1: the browser comes first, and cancelling it shows no
// dialog; notes.txt proposes its name and type; OK of the issue window
// stores it with its bytes. A second name differing in case is refused, a
// dialog whose path was cleared records an attachment without contents, a
// name with a "/" is refused in the dialog, which stays open.
TEST(IssueFilesGuiTest, NewAddsAnAttachmentThatTheWindowsOKStores)
{
  RunOnDemoRepos(
    OWNED_BY_A,
    [](TDemoRepos& t) {
      CTempDir tDir;
      const std::string strNotes = WriteLocal(tDir.GetPath(), "notes.txt", "line one\nline two\n");
      CUserIssueXRCPropSheet* pSheet = OpenBug1(t);
      ASSERT_NE(pSheet, nullptr);
      CListView* pList = FilesList(pSheet);
      ASSERT_NE(pList, nullptr) << "the form's placeholder holds the Files list";
      EXPECT_EQ(pList->GetColumnCount(), 2);
      EXPECT_TRUE(Enabled(pList, CIssueFilesNode::CMD_NEW));
      CModalDriver tDriver;
      CBrowser tBrowser;

      tBrowser.aAnswers = {""};
      Command(pList, CIssueFilesNode::CMD_NEW);
      EXPECT_TRUE(tDriver.GetEntered().empty()) << "a cancelled browser shows no dialog";
      ASSERT_EQ(tBrowser.aStyles.size(), 1u);
      EXPECT_EQ(tBrowser.aStyles[0] & (wxFD_OPEN | wxFD_FILE_MUST_EXIST), wxFD_OPEN | wxFD_FILE_MUST_EXIST);

      tBrowser.aAnswers = {strNotes};
      std::string strName, strType, strTitle;
      tDriver.Script({[&](wxDialog& dialog) {
                        strTitle = dialog.GetTitle().utf8_string();
                        strName = DlgCtrl<wxTextCtrl>(dialog, "edtName")->GetValue().utf8_string();
                        strType = DlgCtrl<wxChoice>(dialog, "cmbFileType")->GetStringSelection().utf8_string();
                      },
                      CModalDriver::Press("btnOK")});
      Command(pList, CIssueFilesNode::CMD_NEW);
      EXPECT_EQ(strTitle, "File Attachment");
      EXPECT_EQ(strName, "notes.txt");
      EXPECT_EQ(strType, "text/plain") << "detected from the name and the contents";
      ASSERT_TRUE(WaitRows(pList, 1));
      EXPECT_EQ(Rows(pList), std::vector<std::string>{"notes.txt|text/plain"});
      EXPECT_TRUE(Stored(t, 1, tDir.GetPath()).empty()) << "nothing reaches the store before OK";

      // The same name in other letters.
      const std::string strUpper = WriteLocal(tDir.GetPath(), "NOTES.TXT", "other");
      AddThroughNew(pList, tDriver, tBrowser, strUpper);
      EXPECT_TRUE(HasRow("Failed to add attachment 'NOTES.TXT'. There is already an attachment with this name."));

      // The path cleared: an attachment without contents, nothing more said.
      const std::string strEmpty = WriteLocal(tDir.GetPath(), "later.txt", "not sent");
      tBrowser.aAnswers = {strEmpty};
      const size_t nRowsBefore = LogPaneRows().size();
      tDriver.Script(
        {[](wxDialog& dialog) { DlgCtrl<wxTextCtrl>(dialog, "edtPath")->SetValue(""); }, CModalDriver::Press("btnOK")});
      Command(pList, CIssueFilesNode::CMD_NEW);
      ASSERT_TRUE(WaitRows(pList, 2));
      EXPECT_EQ(LogPaneRows().size(), nRowsBefore);

      // A name the rules refuse keeps the dialog open.
      tBrowser.aAnswers = {strEmpty};
      CProbe::Record().aMessageBoxes.clear();
      bool bStillOpen = false;
      tDriver.Script({[](wxDialog& dialog) { DlgCtrl<wxTextCtrl>(dialog, "edtName")->SetValue("a/b.txt"); },
                      CModalDriver::Press("btnOK"), [&](wxDialog& dialog) { bStillOpen = dialog.IsShown(); },
                      CModalDriver::Press("btnCancel")});
      Command(pList, CIssueFilesNode::CMD_NEW);
      EXPECT_TRUE(bStillOpen);
      EXPECT_EQ(CProbe::Record().aMessageBoxes,
                std::vector<std::string>{"The name 'a/b.txt' cannot be used for an attachment."});
      EXPECT_EQ(pList->GetItemCount(), 2);

      PressIssueOK(pSheet);
      EXPECT_FALSE(IsIssueWindowOpen(pSheet));
      EXPECT_EQ(Stored(t, 1, tDir.GetPath()),
                (std::vector<std::string>{"notes.txt=line one\nline two\n", "later.txt="}));
    },
    "A", "secret\n");
}

// A new Bug: the attachment added before the issue exists is committed
// under the ID the same OK gave it.
TEST(IssueFilesGuiTest, ANewIssuesAttachmentIsCommittedUnderItsNewID)
{
  RunOnDemoRepos(
    OWNED_BY_A,
    [](TDemoRepos& t) {
      CTempDir tDir;
      CIssueNodePtr node = t.pFactory->GetNewIssueNode(1, 1, L"Bug", 0);
      CUserIssueXRCPropSheet* pSheet = OpenIssueWindow(t, CNodePtr(static_cast<CIssueNode*>(node)), WND_LAUNCH_NEW_TAB);
      ASSERT_NE(pSheet, nullptr);
      CListView* pList = FilesList(pSheet);
      ASSERT_NE(pList, nullptr);
      FormCtrl<wxTextCtrl>(pSheet->GetPanel(), L"Summary")->SetValue(L"With a file");
      CModalDriver tDriver;
      CBrowser tBrowser;
      AddThroughNew(pList, tDriver, tBrowser, WriteLocal(tDir.GetPath(), "first.txt", "made with the issue"));
      ASSERT_TRUE(WaitRows(pList, 1));
      PressIssueOK(pSheet);
      // The demo seed's BUG-1 is the only issue before.
      const uint32_t nNew = 2;
      ASSERT_EQ(ReadIssue(t, nNew).nId, nNew) << "the issue was created";
      EXPECT_EQ(Stored(t, nNew, tDir.GetPath()), std::vector<std::string>{"first.txt=made with the issue"});
      EXPECT_TRUE(Stored(t, 0, tDir.GetPath()).empty());
    },
    "A", "secret\n");
}

// The test recorder as the desktop's default application for ".txt" in a
// desktop of its own under strDir. The toolkit's folders are asked for
// first, so that it keeps the real ones it read before the variables
// changed; the guard puts the variables back.
void InstallDesktopRecorder(CEnvGuard& tEnv, const std::string& strDir)
{
  g_get_user_data_dir();
  g_get_user_config_dir();
  g_get_system_data_dirs();
  g_content_type_get_mime_dirs();
  InstallRecorderAsDefaultApp(
    strDir + "/desktop", "txt", KVX_RECORDER_PATH,
    [&](const std::string& strName, const std::string& strValue) { tEnv.Set(strName, strValue); });
}

// Open: a read-only copy inside the client's temporary directory, named by
// a short extension alone, in the built-in viewer of a floating frame; the
// desktop's default application for ".txt" never runs. An unknown type is
// refused.
TEST(IssueFilesGuiTest, OpenShowsAReadOnlyTemporaryCopyInTheBuiltInViewer)
{
  CTempDir tRecord;
  const std::string strRecord = tRecord.GetPath() + "/record";
  // Every variable set here is put back after the test, so that later
  // programs of the run find the desktop's own data.
  CEnvGuard tEnv;
  tEnv.Set("RECORDER_OUT", strRecord);
  RunOnDemoRepos(
    OWNED_BY_A,
    [&](TDemoRepos& t) {
      CTempDir tDir;
      InstallDesktopRecorder(tEnv, tDir.GetPath());
      Seed(t, 1, L"notes.txt", L"text/plain", "shown\n", tDir.GetPath());
      Seed(t, 1, L"x.zz", L"application/x-unknown", "?", tDir.GetPath());
      CUserIssueXRCPropSheet* pSheet = OpenBug1(t);
      CListView* pList = FilesList(pSheet);
      ASSERT_NE(pList, nullptr);
      ASSERT_TRUE(WaitRows(pList, 2));
      Select(pList, 0);
      Command(pList, CIssueFileNode::CMD_OPEN);
      CFloatingFrame* pShown = nullptr;
      ASSERT_TRUE(IdleUntil([&] {
        for (wxWindow* pWindow : wxTopLevelWindows)
          if (CFloatingFrame* pFrame = dynamic_cast<CFloatingFrame*>(pWindow))
            if (pFrame->GetTitle().Contains(L"notes.txt"))
              pShown = pFrame;
        return pShown != nullptr;
      }));
      const std::string strTemp = wxGetApp().GetTempDirPath().ToUTF8String();
      std::vector<std::string> aCopies;
      for (const std::string& strDir : {strTemp})
      {
        wxArrayString aFiles;
        wxDir::GetAllFiles(wxString::FromUTF8(strDir), &aFiles, L"attachment*");
        for (const wxString& strFile : aFiles)
          aCopies.push_back(strFile.utf8_string());
      }
      ASSERT_EQ(aCopies.size(), 1u);
      EXPECT_EQ(aCopies[0].substr(aCopies[0].size() - 15), "/attachment.txt");
      EXPECT_EQ(ReadAll(aCopies[0]), "shown\n");
      struct stat info;
      ASSERT_EQ(::stat(aCopies[0].c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0400u);
      IdleUntil([] { return false; }, 500);
      EXPECT_NE(::access(strRecord.c_str(), F_OK), 0) << "the desktop's application never ran";

      Select(pList, 1);
      Command(pList, CIssueFileNode::CMD_OPEN);
      EXPECT_TRUE(HasRow("Failed to open issue file 'x.zz'. The file type is invalid."));
    },
    "A", "secret\n");
}

// Open with the type's default editor set in the client's options: an
// external program gets the read-only copy and no viewer opens; the
// desktop's default application set there is passed over for the
// built-in viewer, so it never runs.
TEST(IssueFilesGuiTest, OpenUsesTheExternalEditorConfiguredForTheTypeButNeverTheDesktopsDefault)
{
  // The recorder is always in the type's list of editors; the default
  // editor decides.
  enum EDefault
  {
    RECORDER,
    DESKTOP,
    BUILT_IN
  };
  struct TCase
  {
    const char* pszWhat;
    EDefault nDefault;
    bool bExternal;
  };
  for (const TCase& tCase :
       {TCase{"an external editor", RECORDER, true}, TCase{"the desktop's default", DESKTOP, false},
        TCase{"the built-in viewer, a program only listed", BUILT_IN, false}})
  {
    SCOPED_TRACE(tCase.pszWhat);
    CTempDir tRecord;
    const std::string strRecord = tRecord.GetPath() + "/record";
    CEnvGuard tEnv;
    tEnv.Set("RECORDER_OUT", strRecord);
    RunOnDemoRepos(
      OWNED_BY_A,
      [&](TDemoRepos& t) {
        CTempDir tDir;
        InstallDesktopRecorder(tEnv, tDir.GetPath());
        VRO::TMIMEAppFilter text;
        text.strType = L"text";
        text.strSubType = L"plain";
        VRO::TMIMEApp recorder;
        recorder.strName = L"Recorder";
        recorder.strPath = wxString::FromUTF8(KVX_RECORDER_PATH);
        recorder.strParams = L"--edit %1";
        VRO::CMIMEAppConfig config;
        config.AddMIMEApp(VRO::CMIMEAppConfig::APP_EDITOR, text, recorder);
        VRO::TMIMEApp chosen = recorder;
        if (tCase.nDefault == DESKTOP)
          chosen = VRO::CMIMEAppConfig::GetDesktopEditorApp();
        else if (tCase.nDefault == BUILT_IN)
          chosen = VRO::CMIMEAppConfig::GetKolvexEditorApp();
        if (tCase.nDefault != RECORDER)
          config.AddMIMEApp(VRO::CMIMEAppConfig::APP_EDITOR, text, chosen);
        config.SetDefaultApp(VRO::CMIMEAppConfig::APP_EDITOR, text, chosen.strName);
        Seed(t, 1, L"notes.txt", L"text/plain", "shown\n", tDir.GetPath());
        CUserIssueXRCPropSheet* pSheet = OpenBug1(t);
        CListView* pList = FilesList(pSheet);
        ASSERT_NE(pList, nullptr);
        ASSERT_TRUE(WaitRows(pList, 1));
        Select(pList, 0);
        Command(pList, CIssueFileNode::CMD_OPEN);
        const auto fnViewer = [] {
          for (wxWindow* pWindow : wxTopLevelWindows)
            if (CFloatingFrame* pFrame = dynamic_cast<CFloatingFrame*>(pWindow))
              if (pFrame->GetTitle().Contains(L"notes.txt"))
                return true;
          return false;
        };
        if (tCase.bExternal)
        {
          ASSERT_TRUE(IdleUntil([&] { return ReadAll(strRecord).find("attachment.txt") != std::string::npos; }));
          const std::string strArgs = ReadAll(strRecord);
          const std::string strTemp = wxGetApp().GetTempDirPath().ToUTF8String();
          const size_t nAt = strArgs.find(strTemp + "/");
          ASSERT_NE(nAt, std::string::npos) << "the copy is inside the client's temporary directory: " << strArgs;
          const std::string strCopy = strArgs.substr(nAt, strArgs.find('\0', nAt) - nAt);
          EXPECT_EQ(strCopy.substr(strCopy.size() - 15), "/attachment.txt");
          struct stat info;
          ASSERT_EQ(::stat(strCopy.c_str(), &info), 0);
          EXPECT_EQ(info.st_mode & 07777, 0400u);
          EXPECT_FALSE(fnViewer()) << "no built-in viewer beside the program";
        }
        else
        {
          EXPECT_TRUE(IdleUntil(fnViewer));
          IdleUntil([] { return false; }, 500);
          EXPECT_NE(::access(strRecord.c_str(), F_OK), 0)
            << "neither the desktop's application nor the listed program ran";
        }
      },
      "A", "secret\n");
  }
}

// Save As writes the stored bytes where the user chose; without the
// server it says so.
TEST(IssueFilesGuiTest, SaveAsWritesTheStoredBytesWhereTheUserChose)
{
  RunOnDemoRepos(
    OWNED_BY_A,
    [](TDemoRepos& t) {
      CTempDir tDir;
      std::string strBytes(150000, '\0');
      for (size_t i = 0; i < strBytes.size(); ++i)
        strBytes[i] = static_cast<char>(i % 256);
      Seed(t, 1, L"notes.txt", L"text/plain", strBytes, tDir.GetPath());
      CUserIssueXRCPropSheet* pSheet = OpenBug1(t);
      CListView* pList = FilesList(pSheet);
      ASSERT_NE(pList, nullptr);
      ASSERT_TRUE(WaitRows(pList, 1));
      Select(pList, 0);
      CBrowser tBrowser;
      const std::string strChosen = tDir.GetPath() + "/saved.bin";
      tBrowser.aAnswers = {strChosen};
      Command(pList, CIssueFileNode::CMD_SAVE_AS);
      ASSERT_EQ(tBrowser.aMessages, std::vector<std::string>{"Save File As"});
      EXPECT_EQ(tBrowser.aStyles[0] & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
      EXPECT_TRUE(ReadAll(strChosen) == strBytes) << "byte-equal to the store's";
      EXPECT_TRUE(HasRow("Saved issue file 'notes.txt' as '" + strChosen + "'"));

      t.pView->GoOffline();
      tBrowser.aAnswers = {tDir.GetPath() + "/again.bin"};
      Command(pList, CIssueFileNode::CMD_SAVE_AS);
      EXPECT_TRUE(HasRow("Failed to save issue file 'notes.txt'. Unable to connect to server."));
    },
    "A", "secret\n");
}

// Properties and Delete: another attachment's name is refused with New's
// text; new contents are asked for and reach the server with OK; a delete
// leaves the list before anything is committed.
TEST(IssueFilesGuiTest, PropertiesReplaceContentsAndDeleteLeavesTheList)
{
  RunOnDemoRepos(
    OWNED_BY_A,
    [](TDemoRepos& t) {
      CTempDir tDir;
      Seed(t, 1, L"notes.txt", L"text/plain", "old", tDir.GetPath());
      Seed(t, 1, L"other.txt", L"text/plain", "other", tDir.GetPath());
      CUserIssueXRCPropSheet* pSheet = OpenBug1(t);
      CListView* pList = FilesList(pSheet);
      ASSERT_NE(pList, nullptr);
      ASSERT_TRUE(WaitRows(pList, 2));
      CModalDriver tDriver;
      CBrowser tBrowser;

      Select(pList, 0);
      tDriver.Script({[](wxDialog& dialog) { DlgCtrl<wxTextCtrl>(dialog, "edtName")->SetValue("OTHER.txt"); },
                      CModalDriver::Press("btnOK")});
      Command(pList, CIssueFileNode::CMD_PROPERTIES);
      EXPECT_TRUE(HasRow("Failed to add attachment 'OTHER.txt'. There is already an attachment with this name."));
      EXPECT_EQ(Rows(pList), (std::vector<std::string>{"notes.txt|text/plain", "other.txt|text/plain"}));

      const std::string strNew = WriteLocal(tDir.GetPath(), "new.txt", "new bytes");
      tBrowser.aAnswers = {strNew};
      CProbe::Record().aMessageBoxes.clear();
      Select(pList, 0);
      tDriver.Script({CModalDriver::Press("btnBrowse"), CModalDriver::Press("btnOK")});
      Command(pList, CIssueFileNode::CMD_PROPERTIES);
      ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
      EXPECT_EQ(CProbe::Record().aMessageBoxes[0],
                "Are you sure that you want to replace the contents of the issue file 'notes.txt' with the "
                "contents of the file '" +
                  strNew + "'?");
      EXPECT_TRUE(HasRow("Updated issue file 'notes.txt'"));

      Select(pList, 1);
      CProbe::Record().aMessageBoxes.clear();
      Command(pList, CIssueFileNode::CMD_DELETE);
      EXPECT_EQ(CProbe::Record().aMessageBoxes,
                std::vector<std::string>{"Are you sure you want to delete the issue file 'other.txt'"});
      ASSERT_TRUE(WaitRows(pList, 1));
      EXPECT_EQ(Stored(t, 1, tDir.GetPath()), (std::vector<std::string>{"notes.txt=old", "other.txt=other"}))
        << "nothing committed yet";
      PressIssueOK(pSheet);
      EXPECT_EQ(Stored(t, 1, tDir.GetPath()), std::vector<std::string>{"notes.txt=new bytes"});
    },
    "A", "secret\n");
}

// B views A's BUG-1: only Open and Save As.
TEST(IssueFilesGuiTest, AReadOnlyListOffersOpenAndSaveAsOnly)
{
  RunOnDemoRepos(
    std::vector<std::string>{"--add-user", "A", "--seed-issues", "demo:1:A"},
    [](TDemoRepos& t) {
      t.tServer.Exec("INSERT INTO issue_file (id, owner_id, stream_type, name, mime_type, data) "
                     "VALUES (1, 1, 0, 'notes.txt', 'text/plain', x'41')");
      CUserIssueXRCPropSheet* pSheet = OpenBug1(t);
      ASSERT_NE(pSheet, nullptr);
      EXPECT_TRUE(pSheet->IsReadOnly());
      CListView* pList = FilesList(pSheet);
      ASSERT_NE(pList, nullptr);
      ASSERT_TRUE(WaitRows(pList, 1));
      EXPECT_FALSE(Enabled(pList, CIssueFilesNode::CMD_NEW));
      Select(pList, 0);
      EXPECT_FALSE(Enabled(pList, CIssueFilesNode::CMD_NEW));
      EXPECT_TRUE(Enabled(pList, CIssueFileNode::CMD_OPEN));
      EXPECT_TRUE(Enabled(pList, CIssueFileNode::CMD_SAVE_AS));
      EXPECT_FALSE(Enabled(pList, CIssueFileNode::CMD_PROPERTIES));
      EXPECT_FALSE(Enabled(pList, CIssueFileNode::CMD_DELETE));
    },
    "B", "secret\n");
}

// Names another client wrote into the store: no part of them but a short
// extension of letters and digits becomes part of a temporary path.
TEST(IssueFilesGuiTest, HostileNamesNeverReachATemporaryPath)
{
  RunOnDemoRepos(
    OWNED_BY_A,
    [](TDemoRepos& t) {
      const std::vector<std::pair<std::string, std::string>> aCases = {
        {"'../x.txt'", "attachment.txt"},
        {"'/tmp/abs.txt'", "attachment.txt"},
        {"'a\\b'", "attachment"},
        {"''", "attachment"},
        {"'nul' || char(1) || '.sh'", "attachment.sh"},
        {"'long.' || '" + std::string(40, 'e') + "'", "attachment"},
        {"'dots.t.x.t/..'", "attachment"},
        {"'ok.' || char(10) || 'txt'", "attachment"}};
      for (size_t i = 0; i < aCases.size(); ++i)
        t.tServer.Exec("INSERT INTO issue_file (id, owner_id, stream_type, name, mime_type, data) VALUES (" +
                       std::to_string(i + 1) + ", 1, 0, " + aCases[i].first + ", 'text/plain', x'41')");
      CUserIssueXRCPropSheet* pSheet = OpenBug1(t);
      CListView* pList = FilesList(pSheet);
      ASSERT_NE(pList, nullptr);
      ASSERT_TRUE(WaitRows(pList, aCases.size()));
      const wxString strTemp = wxString(wxGetApp().GetTempDirPath());
      auto fnFiles = [&] {
        wxArrayString aFiles;
        wxDir::GetAllFiles(strTemp, &aFiles);
        std::vector<std::string> aPaths;
        for (const wxString& strFile : aFiles)
          aPaths.push_back(strFile.utf8_string());
        std::sort(aPaths.begin(), aPaths.end());
        return aPaths;
      };
      for (size_t i = 0; i < aCases.size(); ++i)
      {
        const std::vector<std::string> aBefore = fnFiles();
        Select(pList, static_cast<long>(i));
        Command(pList, CIssueFileNode::CMD_OPEN);
        const std::vector<std::string> aAfter = fnFiles();
        std::vector<std::string> aNew;
        std::set_difference(aAfter.begin(), aAfter.end(), aBefore.begin(), aBefore.end(), std::back_inserter(aNew));
        ASSERT_EQ(aNew.size(), 1u) << aCases[i].first;
        EXPECT_EQ(wxFileName(wxString::FromUTF8(aNew[0])).GetFullName().utf8_string(), aCases[i].second)
          << aCases[i].first;
        EXPECT_EQ(aNew[0].rfind(strTemp.utf8_string() + "/", 0), 0u) << aNew[0];
      }
    },
    "A", "secret\n");
}

// The server refuses the first commit: the window stays open with its
// edit, and OK again commits it.
TEST(IssueFilesGuiTest, ARefusedCommitKeepsTheWindowAndTheEdit)
{
  RunOnDemoRepos(
    OwnedByAWith({"--force-answer", "36:18:1@1"}),
    [](TDemoRepos& t) {
      CTempDir tDir;
      TFilesWindow w(t);
      ASSERT_NE(w.pList, nullptr);
      AddThroughNew(w.pList, w.tDriver, w.tBrowser, WriteLocal(tDir.GetPath(), "notes.txt", "kept"));
      ASSERT_TRUE(WaitRows(w.pList, 1));
      CProbe::Record().aMessageBoxes.clear();
      PressIssueOK(w.pSheet);
      EXPECT_TRUE(IsIssueWindowOpen(w.pSheet));
      EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{"Failed to commit issue file changes"});
      EXPECT_TRUE(Stored(t, 1, tDir.GetPath()).empty());
      PressIssueOK(w.pSheet);
      EXPECT_FALSE(IsIssueWindowOpen(w.pSheet));
      EXPECT_EQ(Stored(t, 1, tDir.GetPath()), std::vector<std::string>{"notes.txt=kept"});
    },
    "A", "secret\n");
}

// The connection closes right after an addition was taken: the edit went
// with it. The next use says so once, shows the server's attachments, and
// a new addition is what OK stores.
TEST(IssueFilesGuiTest, AnEditLostWithItsConnectionIsSaidOnceAndANewOneWorks)
{
  RunOnDemoRepos(
    OwnedByAWith({"--close-after", "36:12@1"}),
    [](TDemoRepos& t) {
      CTempDir tDir;
      TFilesWindow w(t);
      ASSERT_NE(w.pList, nullptr);
      AddThroughNew(w.pList, w.tDriver, w.tBrowser, WriteLocal(tDir.GetPath(), "lost.txt", "lost"));
      ASSERT_TRUE(IdleUntil([&] { return t.pView->GetReposViewOnline().IsOk(); })) << "reconnected";
      const std::string strLost =
        "The attachment changes of 'BUG-1' were lost: the connection to the server was closed.";
      CIssueFilesNode* pFiles = static_cast<CIssueFilesNode*>(w.pSheet->GetPanel()->GetFilesCtrl()->GetFilesNode());
      pFiles->Refresh(0, true, false);
      ASSERT_TRUE(WaitRows(w.pList, 0));
      AddThroughNew(w.pList, w.tDriver, w.tBrowser, WriteLocal(tDir.GetPath(), "kept.txt", "kept"));
      ASSERT_TRUE(WaitRows(w.pList, 1));
      EXPECT_EQ(Rows(w.pList), std::vector<std::string>{"kept.txt|text/plain"});
      const std::vector<std::string> aRows = LogPaneRows();
      EXPECT_EQ(std::count(aRows.begin(), aRows.end(), strLost), 1) << ::testing::PrintToString(aRows);
      PressIssueOK(w.pSheet);
      EXPECT_FALSE(IsIssueWindowOpen(w.pSheet));
      EXPECT_EQ(Stored(t, 1, tDir.GetPath()), std::vector<std::string>{"kept.txt=kept"});
    },
    "A", "secret\n");
}

// The server refuses the change of name: the warning, and nothing of the
// command runs further (no new contents, no "Updated" row).
TEST(IssueFilesGuiTest, ARefusedChangeStopsPropertiesWithItsWarning)
{
  RunOnDemoRepos(
    OwnedByAWith({"--force-answer", "36:13:1"}),
    [](TDemoRepos& t) {
      CTempDir tDir;
      Seed(t, 1, L"notes.txt", L"text/plain", "old", tDir.GetPath());
      CUserIssueXRCPropSheet* pSheet = OpenBug1(t);
      CListView* pList = FilesList(pSheet);
      ASSERT_NE(pList, nullptr);
      ASSERT_TRUE(WaitRows(pList, 1));
      CModalDriver tDriver;
      CBrowser tBrowser;
      tBrowser.aAnswers = {WriteLocal(tDir.GetPath(), "new.txt", "new")};
      Select(pList, 0);
      tDriver.Script({CModalDriver::Press("btnBrowse"), CModalDriver::Press("btnOK")});
      Command(pList, CIssueFileNode::CMD_PROPERTIES);
      EXPECT_TRUE(HasRow("Failed to update issue file 'notes.txt' due to an unexpected server error."));
      EXPECT_FALSE(HasRow("Updated issue file 'notes.txt'"));
      PressIssueOK(pSheet);
      EXPECT_EQ(Stored(t, 1, tDir.GetPath()), std::vector<std::string>{"notes.txt=old"});
    },
    "A", "secret\n");
}

// The menus the list builds: in its empty area New, on a row Save As with
// Open, Properties and Delete (the fixed and edit items the common menu
// adds), each item doing what its state says.
TEST(IssueFilesGuiTest, TheListsMenusOfferNewAndTheRowsCommands)
{
  RunOnDemoRepos(
    OWNED_BY_A,
    [](TDemoRepos& t) {
      TFilesWindow w(t);
      ASSERT_NE(w.pList, nullptr);
      ASSERT_TRUE(w.pList->m_bEmptyAreaMenu) << "an empty list has a menu, or New cannot be reached";
      CNodePtr files = w.pList->GetNode();
      auto fnItems = [&](CNodePtr node, CNodePtr parent) {
        CCommonMenu menu(w.pList, false, true, true);
        node->PopulateListMenu(menu);
        menu.Finalise(node, parent, nullptr);
        std::vector<std::string> aItems;
        for (size_t i = 0; i < menu.GetMenuItemCount(); ++i)
        {
          const wxMenuItem* pItem = menu.FindItemByPosition(i);
          if (!pItem->IsSeparator() && pItem->IsEnabled())
            aItems.push_back(std::to_string(pItem->GetId()));
        }
        return aItems;
      };
      const std::vector<std::string> aEmpty = fnItems(files, CNodePtr());
      EXPECT_NE(std::find(aEmpty.begin(), aEmpty.end(), "20118"), aEmpty.end()) << ::testing::PrintToString(aEmpty);

      CTempDir tDir;
      AddThroughNew(w.pList, w.tDriver, w.tBrowser, WriteLocal(tDir.GetPath(), "notes.txt", "menu"));
      ASSERT_TRUE(WaitRows(w.pList, 1));
      const std::vector<std::string> aRow = fnItems(w.pList->GetItemNode(0), files);
      for (const char* pszId : {"20105", "20126", "20164", "20166"})
        EXPECT_NE(std::find(aRow.begin(), aRow.end(), pszId), aRow.end())
          << pszId << " " << ::testing::PrintToString(aRow);
      CCommonMenu menu(w.pList, false, true, true);
      w.pList->GetItemNode(0)->PopulateListMenu(menu);
      const wxMenuItem* pSaveAs = menu.FindItem(CIssueFileNode::CMD_SAVE_AS);
      ASSERT_NE(pSaveAs, nullptr);
      EXPECT_EQ(pSaveAs->GetItemLabel().utf8_string(), "Sa&ve As");
      EXPECT_EQ(pSaveAs->GetHelp().utf8_string(), "Save the contents of the file to a specified location");
    },
    "A", "secret\n");
}

// Browse in the existing form keeps the attachment's name and its type,
// though the new file's name and bytes (binary: no type of the demo
// takes it) would propose neither.
TEST(IssueFilesGuiTest, BrowseKeepsANameAndATypeAlreadySet)
{
  RunOnDemoRepos(
    OWNED_BY_A,
    [](TDemoRepos& t) {
      CTempDir tDir;
      Seed(t, 1, L"notes.txt", L"text/plain", "old", tDir.GetPath());
      TFilesWindow w(t);
      ASSERT_NE(w.pList, nullptr);
      ASSERT_TRUE(WaitRows(w.pList, 1));
      const std::string strBlob = WriteLocal(tDir.GetPath(), "blob.bin", std::string("\0\1\2\3", 4));
      w.tBrowser.aAnswers = {strBlob};
      std::string strName, strType, strPath;
      Select(w.pList, 0);
      w.tDriver.Script({CModalDriver::Press("btnBrowse"),
                        [&](wxDialog& dialog) {
                          strName = DlgCtrl<wxTextCtrl>(dialog, "edtName")->GetValue().utf8_string();
                          strType = DlgCtrl<wxChoice>(dialog, "cmbFileType")->GetStringSelection().utf8_string();
                          strPath = DlgCtrl<wxTextCtrl>(dialog, "edtPath")->GetValue().utf8_string();
                        },
                        CModalDriver::Press("btnOK")});
      Command(w.pList, CIssueFileNode::CMD_PROPERTIES);
      EXPECT_EQ(strName, "notes.txt");
      EXPECT_EQ(strType, "text/plain");
      EXPECT_EQ(strPath, strBlob);
      EXPECT_TRUE(HasRow("Updated issue file 'notes.txt'"));
      PressIssueOK(w.pSheet);
      EXPECT_EQ(Stored(t, 1, tDir.GetPath()), std::vector<std::string>{"notes.txt=" + std::string("\0\1\2\3", 4)});
    },
    "A", "secret\n");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
