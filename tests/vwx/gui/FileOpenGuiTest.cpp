// Opening workspace files from their nodes: the modifier keys of the
// double-click, the Open-with dialog, the question whether to always use an
// editor, a controlled file missing on disk, client-only and deleted files.

#include "FileOpenFixture.h"
#include "GuiHarness.h"
#include "KeysHeld.h"
#include "ModalDriver.h"
#include "VROMIMEAppConfig.h"
#include "VRODeletedFile.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXOpenWithDlg.h"
#include "VWXPreferredEditor.h"

#include <gtest/gtest.h>

#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::TFileWs;

// What CRecordingPerspective notes when the built-in editor opens the workspace's own a.txt:
// editable, with workspace, path and factory passed along. The tests activate a node or send it a
// command number, then compare the whole of aCalls with such lines, so a changed title, type or
// flag fails just as a missing or extra call does. Where the opened file lies on disk is not part
// of the line; strEditorPath has it for the last editor.
const std::string OWN_EDITOR_LOCAL = "editor a.txt text/plain editable yes workspace yes path 'a.txt' factory yes";
// The line for a copy made from a stored revision: read-only, and with no workspace, path or
// factory that would tie the editor to the controlled file.
const std::string OWN_EDITOR_COPY = "editor a.txt text/plain editable no workspace no path '' factory no";

using TEST::CKeysHeld;

// Sets only the ID and the name. The ID decides what the node can open: with a.txt's own ID it
// finds a revision to copy, with 999 it reports a failure.
VRO::TDeletedFile Deleted(uint32_t nID, const wchar_t* pszName)
{
  VRO::TDeletedFile file;
  file.nID = nID;
  file.strName = pszName;
  return file;
}

// The perspective is a member of ws, so the pointer is good only as long as ws is. Repeated calls
// point at the same object, which is why aCalls adds up over all commands of a test.
CPerspectivePtr Psp(TFileWs& ws)
{
  return CPerspectivePtr(&ws.tPerspective);
}

// Control wins over Shift: both Control cases reach the desktop's default application, while Shift
// alone goes straight to the built-in editor. Without a key the same editor opens, but only after
// the dialog.
TEST(FileOpenGuiTest, TheDoubleClickFollowsTheModifierKeys)
{
  struct TCase
  {
    // Control has to come first where it is held, since the branch below looks at aKeys[0] alone.
    std::vector<int> aKeys;
    const char* pszOpened;
  };
  const TCase aCases[] = {
    {{WXK_CONTROL}, "default application"},
    {{WXK_CONTROL, WXK_SHIFT}, "default application"},
    {{WXK_SHIFT}, "built-in editor"},
    {{}, "preferred editor after the Open-with dialog"},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszOpened);
    TEST::RunOnFileWs(
      [&](TFileWs& ws) {
        CModalDriver tDriver;
        std::string strDialog;
        // Queued in every case, though only the plain double-click uses it. When no dialog comes
        // up the lambda never runs and strDialog stays empty, as the Shift case expects.
        tDriver.Answer(wxID_OK, [&](wxDialog& tDialog) { strDialog = tDialog.GetTitle().utf8_string(); });
        CMappingFileNode* pNode = ws.File(L"a.txt");
        {
          // The block ends tKeys right after the activation, so the keys count for this
          // double-click and not for the checks that follow.
          CKeysHeld tKeys(tCase.aKeys);
          EXPECT_TRUE(pNode->OnTreeActivateItem(Psp(ws)));
        }
        if (!tCase.aKeys.empty() && tCase.aKeys[0] == WXK_CONTROL)
        {
          // RecorderArgs waits for the other process, so it comes before the checks that nothing
          // else was opened. The path is the workspace's own file, not a copy.
          EXPECT_EQ(TEST::RecorderArgs(), (std::vector<std::string>{KVX_RECORDER_PATH, "--open", ws.Local("a.txt")}));
          EXPECT_TRUE(ws.tPerspective.aCalls.empty());
          EXPECT_TRUE(tDriver.GetEntered().empty());
          // Leaves the lambda only; the loop goes on with the next case.
          return;
        }
        EXPECT_EQ(ws.tPerspective.aCalls, std::vector<std::string>{OWN_EDITOR_LOCAL});
        EXPECT_EQ(ws.tPerspective.strEditorPath, ws.Local("a.txt"));
        EXPECT_EQ(strDialog, tCase.aKeys.empty() ? "Open With" : "") << "only the plain Open asks";
      },
      true);
  }
}

// Command 20126 is sent three times: cancelled, accepted with the type's box ticked, and once
// more. aCalls goes from none to one to two lines, while the third command brings up no dialog.
TEST(FileOpenGuiTest, TheOpenWithDialogCancelledOpensNothingAndItsChoiceIsRemembered)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pNode = ws.File(L"a.txt");
    CModalDriver tDriver;
    std::vector<std::string> aListed;
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) {
      // The cast is unchecked, so the first dialog to come up must be the Open-with dialog. The
      // names are copied out here because the list is reached through the dialog, which is open
      // only during the command.
      const VCM::CArray<VRO::TMIMEApp>& aApps = static_cast<COpenWithDlg&>(tDialog).GetApps();
      for (int i = 0; i < aApps.GetCount(); ++i)
        aListed.push_back(aApps[i].strName.ToUTF8String());
    });
    pNode->OnTreeCmd(20126, Psp(ws));
    EXPECT_EQ(aListed, std::vector<std::string>{"Kolvex Editor"});
    EXPECT_TRUE(ws.tPerspective.aCalls.empty());

    // Always this way for the type: the next Open asks no more.
    tDriver.Script({CModalDriver::Tick(XRCID("chkExtension")), CModalDriver::Press("btnOK")});
    pNode->OnTreeCmd(20126, Psp(ws));
    EXPECT_EQ(ws.tPerspective.aCalls, std::vector<std::string>{OWN_EDITOR_LOCAL});
    // GetEntered also holds the dialogs of the first two commands, so the third is measured
    // against this count rather than against zero.
    const size_t nEntered = tDriver.GetEntered().size();
    pNode->OnTreeCmd(20126, Psp(ws));
    EXPECT_EQ(tDriver.GetEntered().size(), nEntered);
    EXPECT_EQ(ws.tPerspective.aCalls.size(), 2u);
  });
}

TEST(FileOpenGuiTest, AControlledFileMissingOnDiskOpensAReadOnlyCopyOfItsRevision)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    ASSERT_EQ(std::remove(ws.Local("a.txt").c_str()), 0);
    CMappingFileNode* pNode = ws.File(L"a.txt");
    // The second request meets whatever the first left behind, a read-only copy included, and
    // still has to succeed.
    for (int i = 0; i < 2; ++i)
      pNode->OnTreeCmd(20159, Psp(ws));
    ASSERT_EQ(ws.tPerspective.aCalls, (std::vector<std::string>{OWN_EDITOR_COPY, OWN_EDITOR_COPY}));
    const std::string strCopy = ws.tPerspective.strEditorPath;
    // rfind with position 0 can match only at the start, which makes this a prefix test. The added
    // slash keeps out a directory whose name merely begins with the same letters.
    EXPECT_EQ(strCopy.rfind(TFileWs::TempDir() + "/", 0), 0u) << strCopy;
    EXPECT_EQ(TEST::ReadBytes(strCopy), "a 5\n");
    EXPECT_TRUE(TEST::IsReadOnly(strCopy));
    EXPECT_FALSE(TEST::IsReadOnly(ws.Local("a.txt"))) << "nothing is written where the file was";

    IWndDetail* pWnd = pNode->GetDisplayWnd(Psp(ws), nullptr, 0);
    ASSERT_NE(pWnd, nullptr) << "the display window has the copy too";
    pWnd->GetWxWnd()->Destroy();
  });
}

TEST(FileOpenGuiTest, ClientOnlyAndDeletedFilesNeverAskNorShowTheOpenWithDialog)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // a node is asked to open the file.
    std::ofstream(ws.Local("new.txt")) << "new\n";
    CMappingClientFileNode* pClient = static_cast<CMappingClientFileNode*>(
      ws.pMapping->GetMappingClientFileNode(VCM::CFilePath(L"new.txt")));
    // a.txt is still on disk and controlled here. The deleted node takes the ID and opens a copy
    // all the same, never the local file.
    CMappingDelFileNode* pDeleted = static_cast<CMappingDelFileNode*>(ws.pMapping->GetMappingDelFileNode(
      Deleted(ws.File(L"a.txt")->GetFile().nID, L"a.txt"), 0, VCM::CFilePath(L"a.txt")));
    CModalDriver tDriver;
    // For a controlled file 20126 may ask with the Open-with dialog and 20159 may ask the
    // always-use question. Two commands on two nodes give the four lines below, client file and
    // deleted file in turn.
    for (unsigned int nCommand : {20126u, 20159u})
    {
      pClient->OnTreeCmd(nCommand, Psp(ws));
      pDeleted->OnTreeCmd(nCommand, Psp(ws));
    }
    EXPECT_TRUE(tDriver.GetEntered().empty());
    EXPECT_EQ(ws.tPerspective.aCalls,
              (std::vector<std::string>{"editor new.txt text/plain editable yes workspace no path '' factory no",
                                        OWN_EDITOR_COPY,
                                        "editor new.txt text/plain editable yes workspace no path '' factory no",
                                        OWN_EDITOR_COPY}));
    IWndDetail* pWnd = pClient->GetDisplayWnd(Psp(ws), nullptr, 0);
    ASSERT_NE(pWnd, nullptr);
    pWnd->GetWxWnd()->Destroy();
  });
}

// ---- The question whether to always use an editor ---------------------------------------------

// text/plain with the extension "*" and the default application as its
// only, preferred editor.
void CatchAllDefaultApp()
{
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  filter.strType = L"text";
  filter.strSubType = L"plain";
  filter.strExtension = L"*";
  // With the built-in editor not preferred, opening a file in it raises the question; once it is
  // the default, it opens without asking.
  TEST::StoreEditors(filter, {CPreferredEditor::DefaultApp()});
}

// Flattens the settings that apply to a text/plain file of that name: the matching key, its
// editors in order, then the default one. After CatchAllDefaultApp, "a.c" gives "key *", "Default
// Editor", "preferred Default Editor". Empty when no key matches.
std::vector<std::string> EditorsOf(const wchar_t* pszName)
{
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  std::vector<std::string> aNames;
  if (!config.GetMIMEFilterFromType(L"text/plain", pszName, filter))
    return aNames;
  aNames.push_back("key " + filter.strExtension.ToUTF8String());
  VRO::TMIMEApp app;
  // GetNextMIMEApp gets no filter, so config itself keeps the place in the list. The default is
  // asked for only after the walk because it is read into the same app.
  for (bool b = config.GetFirstMIMEEditorApp(filter, app); b; b = config.GetNextMIMEApp(app))
    aNames.push_back(app.strName.ToUTF8String());
  if (config.GetDefaultEditorApp(filter, app))
    aNames.push_back("preferred " + app.strName.ToUTF8String());
  return aNames;
}

TEST(FileOpenGuiTest, YesToTheQuestionMakesTheBuiltInEditorFirstForTheExtensionOnly)
{
  TEST::RunOnFileWs(
    [](TFileWs& ws) {
      // The fixture runs without its own text/plain settings here, so the catch-all key is the one
      // that a.txt meets.
      CatchAllDefaultApp();
      CMappingFileNode* pNode = ws.File(L"a.txt");
      CModalDriver tDriver;
      std::string strAsked;
      tDriver.Answer(wxID_YES, [&](wxDialog& tDialog) {
        strAsked = tDialog.GetTitle().utf8_string() + ": " + TEST::DialogTexts(tDialog);
      });
      pNode->OnTreeCmd(20159, Psp(ws));
      EXPECT_NE(strAsked.find("Default Editor: "), std::string::npos) << strAsked;
      EXPECT_NE(strAsked.find("Do you want to always use this editor when opening 'txt' files?"), std::string::npos)
        << strAsked;
      // Yes adds a key for *.txt beside the catch-all one. The built-in editor goes in front and
      // the former editor stays behind it, so it can still be chosen.
      EXPECT_EQ(EditorsOf(L"a.txt"),
                (std::vector<std::string>{"key *.txt", "Kolvex Editor", "Default Editor", "preferred Kolvex Editor"}));
      EXPECT_EQ(EditorsOf(L"a.c"), (std::vector<std::string>{"key *", "Default Editor", "preferred Default Editor"}))
        << "other extensions keep their editor";
      EXPECT_EQ(ws.tPerspective.aCalls, std::vector<std::string>{OWN_EDITOR_LOCAL});

      // Already preferred: it opens without asking.
      pNode->OnTreeCmd(20159, Psp(ws));
      EXPECT_EQ(tDriver.GetEntered().size(), 1u);
      EXPECT_EQ(ws.tPerspective.aCalls.size(), 2u);
    },
    false);
}

TEST(FileOpenGuiTest, NoChangesNothingAndAFileWithoutExtensionIsDescribedSo)
{
  TEST::RunOnFileWs(
    [](TFileWs& ws) {
      CatchAllDefaultApp();
      // Borrows a.txt's record and changes only the name, so the node is a controlled file
      // although no README exists.
      VRO::TFile readme = ws.File(L"a.txt")->GetFile();
      readme.strName = L"README";
      CMappingFileNode* pNode = static_cast<CMappingFileNode*>(
        ws.pMapping->GetMappingFileNode(readme, 0, VCM::CFilePath(L"README"), true));
      CModalDriver tDriver;
      std::string strAsked;
      tDriver.Answer(wxID_NO, [&](wxDialog& tDialog) { strAsked = TEST::DialogTexts(tDialog); });
      // Called directly, so the question is put without opening a file that is not there.
      pNode->PromptForAlwaysOpenWithThisApp(Psp(ws), true);
      EXPECT_NE(strAsked.find("Do you want to always use this editor when opening files without an extension?"),
                std::string::npos)
        << strAsked;
      EXPECT_EQ(EditorsOf(L"README"), (std::vector<std::string>{"key *", "Default Editor", "preferred Default Editor"}));
    },
    false);
}

// ---- Deleted files -----------------------------------------------------------------------------

TEST(FileOpenGuiTest, ADeletedFileOpensACopyOfItsLastLocalRevision)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    // The deleted node finds its revisions by this ID, so it is taken from the controlled node.
    const uint32_t nID = ws.File(L"a.txt")->GetFile().nID;
    ASSERT_EQ(std::remove(ws.Local("a.txt").c_str()), 0);
    CMappingDelFileNode* pNode = static_cast<CMappingDelFileNode*>(
      ws.pMapping->GetMappingDelFileNode(Deleted(nID, L"a.txt"), 0, VCM::CFilePath(L"a.txt")));
    // No answer is queued; the driver is here to notice a dialog that should not come.
    CModalDriver tDriver;
    pNode->OnTreeCmd(20126, Psp(ws));
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "no Open-with dialog";
    ASSERT_EQ(ws.tPerspective.aCalls, std::vector<std::string>{OWN_EDITOR_COPY});
    const std::string strCopy = ws.tPerspective.strEditorPath;
    EXPECT_EQ(strCopy.rfind(TFileWs::TempDir() + "/", 0), 0u) << strCopy;
    EXPECT_EQ(TEST::ReadBytes(strCopy), "a 5\n");
    EXPECT_TRUE(TEST::IsReadOnly(strCopy));

    {
      CKeysHeld tKeys({WXK_CONTROL});
      pNode->OnTreeActivateItem(Psp(ws));
    }
    const std::vector<std::string> aArgs = TEST::RecorderArgs();
    // The program, its option and the path; aArgs[2] is read only once this holds.
    ASSERT_EQ(aArgs.size(), 3u);
    EXPECT_EQ(aArgs[2].rfind(TFileWs::TempDir() + "/", 0), 0u) << "the copy, never the missing local path: " << aArgs[2];
    EXPECT_NE(aArgs[2], strCopy) << "a fresh copy per request";
    EXPECT_EQ(TEST::ReadBytes(aArgs[2]), "a 5\n");
    EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty());
  });
}

TEST(FileOpenGuiTest, ADeletedFileWithoutRevisionRecordSaysSoAndOpensNothing)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingDelFileNode* pNode = static_cast<CMappingDelFileNode*>(
      ws.pMapping->GetMappingDelFileNode(Deleted(999, L"gone.txt"), 0, VCM::CFilePath(L"dir/gone.txt")));
    // Names the file by its bare name, though the node's path is dir/gone.txt. The two commands
    // and the display window each give this message once.
    const std::string strFailure = "Failed to generate head revision for file 'gone.txt'";
    pNode->OnTreeCmd(20159, Psp(ws));
    pNode->OnTreeCmd(20130, Psp(ws));
    EXPECT_EQ(pNode->GetDisplayWnd(Psp(ws), nullptr, 0), nullptr);
    EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes, (std::vector<std::string>{strFailure, strFailure, strFailure}));
    EXPECT_EQ(TEST::CProbe::Record().aMessageStyles, (std::vector<long>{260, 260, 260}));
    EXPECT_TRUE(ws.tPerspective.aCalls.empty());
  });
}

} // namespace
} // namespace KOLVEX
