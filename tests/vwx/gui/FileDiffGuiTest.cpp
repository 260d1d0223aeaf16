// Comparing a workspace file from its node: with the revision last
// downloaded, with the last local revision, and with the server's latest
// version; and the history windows of the file nodes.

#include "FileOpenFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "VRMConnectionProxy.h"
#include "VRODeletedFile.h"
#include "VROFile.h"
#include "VROFileEnum.h"
#include "VWXConnectionNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWSFileHistoryNode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::TFileWs;

// Hands the commands the fixture's own recording perspective, so whatever they open can be read
// back from ws.tPerspective.aCalls. The pointer refers to a member of ws and is of use only inside
// the RunOnFileWs callback.
CPerspectivePtr Psp(TFileWs& ws)
{
  return CPerspectivePtr(&ws.tPerspective);
}

// Fills in just the ID and the name; the path is passed apart from them, so a file in a folder
// takes both L"gone.txt" and L"dir/gone.txt". The ID decides what the server can find: 999 has no
// record there, while a.txt's own ID has one. The cast is unchecked and relies on the factory
// returning this node type.
CMappingDelFileNode* DeletedNode(TFileWs& ws, uint32_t nID, const wchar_t* pszName, const wchar_t* pszPath)
{
  VRO::TDeletedFile file;
  file.nID = nID;
  file.strName = pszName;
  return static_cast<CMappingDelFileNode*>(ws.pMapping->GetMappingDelFileNode(file, 0, VCM::CFilePath(pszPath)));
}

// A node of dir/new.txt, a file the server's listing of its folder does
// not hold.
CMappingFileNode* UnknownToTheServer(TFileWs& ws)
{
  VRO::TFile unknown;
  unknown.nID = 999;
  unknown.strName = L"new.txt";
  return static_cast<CMappingFileNode*>(
    ws.pMapping->GetMappingFileNode(unknown, 0, VCM::CFilePath(L"dir/new.txt"), true));
}

// Searching backwards from position 0 can match only at the very start, which makes this a prefix
// test. The added slash keeps a sibling such as the temp folder's name plus ".aside" from counting
// as inside it.
bool InTempDir(const std::string& strPath)
{
  return strPath.rfind(TFileWs::TempDir() + "/", 0) == 0;
}

// The recorder's two files: a read-only copy of the other version and the
// local file.
void ExpectCopyAndLocal(TFileWs& ws, const std::string& strCopyBytes)
{
  const std::vector<std::string> aArgs = TEST::RecorderArgs();
  // Guards the indexing below. A failed ASSERT leaves only this helper, so the calling test runs
  // on.
  ASSERT_EQ(aArgs.size(), 3u);
  EXPECT_TRUE(InTempDir(aArgs[1])) << aArgs[1];
  EXPECT_TRUE(TEST::IsReadOnly(aArgs[1]));
  EXPECT_EQ(TEST::ReadBytes(aArgs[1]), strCopyBytes);
  // The right-hand side must be the working file itself, hence a comparison of paths; equal bytes
  // in another copy would not do.
  EXPECT_EQ(aArgs[2], ws.Local("a.txt"));
}

TEST(FileDiffGuiTest, LocalChangesCompareWithACopyOfTheDownloadedRevision)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    TEST::UseRecorderAsDiff();
    // With false the edit is only on disk and no local revision is made, so the downloaded text "a
    // 5\n" is the only other version to compare with.
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "mine\n", false));
    CMappingFileNode* pNode = ws.File(L"a.txt");
    EXPECT_TRUE(pNode->OnTreeCmd(20183, Psp(ws)));
    ExpectCopyAndLocal(ws, "a 5\n");
  });
}

// A fresh HOME sets no diff application for any type: the preferred
// comparisons open the client's own diff window rather than nothing.
TEST(FileDiffGuiTest, WithNoDiffApplicationSetThePreferredComparisonsOpenTheClientsDiff)
{
  // Each command gets a workspace of its own, so exactly one recorded call is expected both times.
  for (unsigned int nCommand : {20183u, 20181u})
  {
    TEST::RunOnFileWs([&](TFileWs& ws) {
      ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "mine\n", false));
      EXPECT_TRUE(ws.File(L"a.txt")->OnTreeCmd(nCommand, Psp(ws)));
      ASSERT_EQ(ws.tPerspective.aCalls.size(), 1u) << nCommand;
      // Only the start is compared, because what follows the title depends on where the workspace
      // and the copies lie.
      EXPECT_EQ(ws.tPerspective.aCalls[0].rfind("diff a.txt | ", 0), 0u) << ws.tPerspective.aCalls[0];
      EXPECT_FALSE(TEST::RecorderRan());
    });
  }
}

TEST(FileDiffGuiTest, ChangesSinceCheckinCompareWithTheLastLocalRevisionElseTheDownloadedOne)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    TEST::UseRecorderAsDiff();
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "mine\n", false));
    EXPECT_TRUE(ws.File(L"a.txt")->OnTreeCmd(20181, Psp(ws)));
    ExpectCopyAndLocal(ws, "a 5\n");
  });
  TEST::RunOnFileWs([](TFileWs& ws) {
    TEST::UseRecorderAsDiff();
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "checked in\n", true));
    // The second edit makes the disk differ from the last local revision. Three texts now exist,
    // "a 5\n", "checked in\n" and "mine again\n", so the bytes of the copy tell which one was
    // picked.
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "mine again\n", false));
    EXPECT_TRUE(ws.File(L"a.txt")->OnTreeCmd(20181, Psp(ws)));
    ExpectCopyAndLocal(ws, "checked in\n");
  });
}

TEST(FileDiffGuiTest, TheUsingItemsAskForTheApplicationFirst)
{
  for (unsigned int nCommand : {20186u, 20182u})
  {
    TEST::RunOnFileWs([&](TFileWs& ws) {
      TEST::UseRecorderAsDiff(true);
      ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "mine\n", false));
      CModalDriver tDriver;
      // The answer has to be ready before the command runs, since the dialog is entered and left
      // inside OnTreeCmd.
      tDriver.Answer(wxID_CANCEL);
      ws.File(L"a.txt")->OnTreeCmd(nCommand, Psp(ws));
      EXPECT_EQ(tDriver.GetEntered().size(), 1u) << nCommand;
      EXPECT_FALSE(TEST::RecorderRan()) << "a cancelled choice compares nothing";
    });
  }
}

TEST(FileDiffGuiTest, TheServerVersionIsTheServersHeadNotTheWorkspacesRevision)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    TEST::UseBuiltInDiff();
    // Moves the server's head on while the workspace stays at "a 5\n"; without this both versions
    // would read the same and the test could not tell them apart.
    ASSERT_TRUE(ws.SubmitElsewhere(L"a.txt", "newer on the server\n"));
    CMappingFileNode* pNode = ws.File(L"a.txt");
    EXPECT_TRUE(pNode->OnTreeCmd(20184, Psp(ws)));
    ASSERT_EQ(ws.tPerspective.aCalls.size(), 1u);
    const std::string strCall = ws.tPerspective.aCalls[0];
    // Everything in the recorded call that is known beforehand. The remainder is the path of the
    // downloaded copy, whose name is not fixed, so it is cut off below and judged by its folder
    // and its bytes.
    const std::string strHead =
      "diff a.txt | " + ws.Local("a.txt") + " | Server Version | " + ws.Local("a.txt") + " | ";
    ASSERT_EQ(strCall.rfind(strHead, 0), 0u) << strCall;
    const std::string strCopy = strCall.substr(strHead.size());
    EXPECT_TRUE(InTempDir(strCopy)) << strCopy;
    EXPECT_EQ(TEST::ReadBytes(strCopy), "newer on the server\n");
    EXPECT_EQ(TEST::ReadBytes(ws.Local("a.txt")), "a 5\n") << "the workspace keeps its revision";
    // The emptiness test comes first because back() on an empty vector is undefined; a log without
    // rows passes.
    EXPECT_TRUE(TEST::LogPaneRows().empty() || TEST::LogPaneRows().back().find("Failed") == std::string::npos);
  });
}

TEST(FileDiffGuiTest, TheServerVersionSaysWhyItCannotCompare)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pUnknown = UnknownToTheServer(ws);
    // This must run while still online: once the connection is down, the missing record would no
    // longer be the reason reported.
    pUnknown->OnTreeCmd(20185, Psp(ws));
    ws.t.pServer->GetConnection()->GoOffline();
    ws.File(L"a.txt")->OnTreeCmd(20184, Psp(ws));
    const std::vector<std::string> aRows = TEST::LogPaneRows();
    // Other rows may come before these, so the two messages are looked for at the end of the log,
    // in the order of the commands.
    ASSERT_GE(aRows.size(), 2u);
    EXPECT_EQ(aRows[aRows.size() - 2],
              "Failed to show differences for file 'dir/new.txt'. Can not find the server file record.");
    EXPECT_EQ(aRows.back(), "Failed to show differences for file 'a.txt'. Can not connect to the server.");
    EXPECT_TRUE(ws.tPerspective.aCalls.empty());
  });
}

// The server's listing of the file's folder, once got, is released on
// every way out: a comparison shown, the choice of application cancelled,
// a file the listing lacks and a download that cannot be made.
TEST(FileDiffGuiTest, TheServerVersionReleasesTheFolderListingOnEveryWayOut)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pUnknown = UnknownToTheServer(ws);
    const std::string strTemp = TFileWs::TempDir();
    struct TCase
    {
      const char* pszWay;
      std::function<void()> fnRun;
    };
    // The cases share one workspace and run in this order. The count of one call in "shown" holds
    // because nothing was opened before it, and the recorder set by the second case stays the diff
    // application for the last two.
    const std::vector<TCase> aCases = {
      {"shown",
       [&] {
         TEST::UseBuiltInDiff();
         ws.File(L"a.txt")->OnTreeCmd(20184, Psp(ws));
         EXPECT_EQ(ws.tPerspective.aCalls.size(), 1u);
       }},
      {"choice cancelled",
       [&] {
         TEST::UseRecorderAsDiff(true);
         CModalDriver tDriver;
         tDriver.Answer(wxID_CANCEL);
         ws.File(L"a.txt")->OnTreeCmd(20185, Psp(ws));
         EXPECT_EQ(tDriver.GetEntered().size(), 1u);
         EXPECT_FALSE(TEST::RecorderRan());
       }},
      {"no server record",
       [&] {
         pUnknown->OnTreeCmd(20184, Psp(ws));
         ASSERT_FALSE(TEST::LogPaneRows().empty());
         EXPECT_EQ(TEST::LogPaneRows().back(),
                   "Failed to show differences for file 'dir/new.txt'. Can not find the server file record.");
       }},
      {"no download",
       [&] {
         // A file where the copies' folder was: no copy folder can be
         // made for the download.
         const std::string strAside = strTemp + ".aside";
         // Moving the folder aside, not deleting it, keeps the copies made by the earlier cases.
         ASSERT_EQ(::rename(strTemp.c_str(), strAside.c_str()), 0);
         std::FILE* pFile = std::fopen(strTemp.c_str(), "w");
         ASSERT_NE(pFile, nullptr);
         std::fclose(pFile);
         ws.File(L"a.txt")->OnTreeCmd(20184, Psp(ws));
         ::unlink(strTemp.c_str());
         // The folder is put back before the log is checked, because a failing ASSERT leaves the
         // lambda at once and would otherwise leave a plain file in its place.
         ASSERT_EQ(::rename(strAside.c_str(), strTemp.c_str()), 0);
         ASSERT_FALSE(TEST::LogPaneRows().empty());
         EXPECT_EQ(TEST::LogPaneRows().back(),
                   "Failed to show differences for file 'a.txt'. Can not download latest server version.");
       }},
    };
    for (const TCase& tCase : aCases)
    {
      // Both counters are shared by the whole class and keep running from case to case, so only
      // differences count: starting at 3 listings got, a case must end at 4.
      const int nGot = VRO::CFileEnum::GetStreamListingCount();
      const int nUnreleased = VRO::CFileEnum::GetUnreleasedStreamListingCount();
      tCase.fnRun();
      // Without this check a case that never asked for the listing would pass the next one too,
      // having nothing to release.
      EXPECT_EQ(VRO::CFileEnum::GetStreamListingCount(), nGot + 1) << tCase.pszWay << ": the listing was got";
      EXPECT_EQ(VRO::CFileEnum::GetUnreleasedStreamListingCount(), nUnreleased) << tCase.pszWay;
    }
  });
}

// ---- History ------------------------------------------------------------------------------------

TEST(FileDiffGuiTest, TheHistoryOfAFileIsOneNodeKeepingItsFirstImage)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pNode = ws.File(L"a.txt");
    const uint32_t nID = pNode->GetFile().nID;
    const EImageId nFirst = pNode->GetTreeImage(false);
    EXPECT_TRUE(pNode->OnTreeCmd(20110, Psp(ws)));
    CWSFileHistoryNodePtr first = ws.pMapping->GetWSFileHistoryNode(VCM::CFilePath(L"a.txt"), nID, nFirst);
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "mine\n", false));
    VRO::TFile changed = pNode->GetFile();
    // The state is set by hand on a copy of the record, then given to the node, to change its
    // image at a known moment.
    changed.nState = VRO::TFile::STATE_CHECKED_OUT | VRO::TFile::STATE_BEING_CHANGED;
    pNode->UpdateFile(changed, VCM::CFilePath(L"a.txt"));
    // If the image had stayed the same, the later check that the history keeps its first image
    // would prove nothing.
    ASSERT_NE(pNode->GetTreeImage(false), nFirst);
    EXPECT_TRUE(pNode->OnTreeCmd(20110, Psp(ws)));
    CWSFileHistoryNodePtr again = ws.pMapping->GetWSFileHistoryNode(VCM::CFilePath(L"a.txt"), nID, nFirst);
    EXPECT_EQ(static_cast<CWSFileHistoryNode*>(first), static_cast<CWSFileHistoryNode*>(again));
    EXPECT_EQ(first->GetFileImage(), nFirst);
    const std::string strWindow = "window " + std::to_string(NODE_TYPE_WS_FILE_HISTORY) + " 0";
    EXPECT_EQ(ws.tPerspective.aCalls, (std::vector<std::string>{strWindow, strWindow}));

    CMappingDelFileNode* pDeleted = DeletedNode(ws, 77, L"gone.txt", L"gone.txt");
    EXPECT_TRUE(pDeleted->OnTreeCmd(20110, Psp(ws)));
    // The lookup passes nFirst, yet 15 comes back: the command had already made the node, and the
    // image given to a later lookup does not replace its own.
    EXPECT_EQ(ws.pMapping->GetWSFileHistoryNode(VCM::CFilePath(L"gone.txt"), 77, nFirst)->GetFileImage(),
              static_cast<EImageId>(15));
  });
}

// The rows of the history window: the revisions the workspace keeps,
// newest first, each "type changeset rev file-type" (a submitted row's
// changeset text left out: the server names it).
std::vector<std::string> HistoryRows(CWSFileHistoryNode& history)
{
  // The children are read after a refresh, so a second call on the same node picks up a revision
  // made in between.
  history.Refresh(0, true, false);
  std::vector<std::string> aRows;
  for (int i = 0; i < history.GetChildren().GetCount(); ++i)
  {
    CNodePtr child = history.GetChildren()[i];
    const bool bLocal = child.GetType() == NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV;
    aRows.push_back(std::to_string(child.GetType()) + " " +
                    (bLocal ? child->GetListColTxt(CWSFileHistoryNode::N_COL_CHANGESET).ToUTF8String() : "-") + " " +
                    child->GetListColTxt(CWSFileHistoryNode::N_COL_REV).ToUTF8String() + " " +
                    child->GetListColTxt(CWSFileHistoryNode::N_COL_FILETYPE).ToUTF8String());
  }
  return aRows;
}

TEST(FileDiffGuiTest, TheHistoryListsTheRevisionsTheWorkspaceKeeps)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pNode = ws.File(L"a.txt");
    const uint32_t nID = pNode->GetFile().nID;
    const uint32_t nRevision = pNode->GetFile().nRevision;
    CWSFileHistoryNodePtr history = ws.pMapping->GetWSFileHistoryNode(VCM::CFilePath(L"a.txt"), nID, IMG_APPLICATION);
    // For revision 5 this reads "120 - 5 text/plain", where 120 is the row's node type and the
    // dash stands for the changeset text.
    const std::string strDownloaded = "120 - " + std::to_string(nRevision) + " text/plain";
    EXPECT_EQ(HistoryRows(*static_cast<CWSFileHistoryNode*>(history)), std::vector<std::string>{strDownloaded});
    EXPECT_EQ(history->GetListColCount(), 6);
    EXPECT_EQ(history->GetListColHeader(1), VCM::CString(L"Rev"));

    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "checked in\n", true));
    const std::vector<std::string> aRows = HistoryRows(*static_cast<CWSFileHistoryNode*>(history));
    // A local row has an empty revision column, which leaves two spaces between "Local" and the
    // file type. The downloaded row stays as it was, now second.
    EXPECT_EQ(aRows, (std::vector<std::string>{"121 Local  text/plain", strDownloaded}));
  });
}

TEST(FileDiffGuiTest, ServerHistoryOfADeletedFileWithoutRecordSaysSo)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingDelFileNode* pDeleted = DeletedNode(ws, 999, L"gone.txt", L"dir/gone.txt");
    pDeleted->OnShowServerHistory(Psp(ws));
    const std::vector<std::string> aRows = TEST::LogPaneRows();
    ASSERT_FALSE(aRows.empty());
    EXPECT_EQ(aRows.back(), "Failed to show history for file 'dir/gone.txt'. The file record does not exist.");
    // The failure opens no window, which also means the single window expected at the end can only
    // come from the second node.
    EXPECT_TRUE(ws.tPerspective.aCalls.empty());

    // A deleted-file node carrying the ID of a file the server does know: the record is found and
    // the stream's history opens.
    CMappingDelFileNode* pKnown = DeletedNode(ws, ws.File(L"a.txt")->GetFile().nID, L"a.txt", L"a.txt");
    pKnown->OnShowServerHistory(Psp(ws));
    EXPECT_EQ(ws.tPerspective.aCalls,
              std::vector<std::string>{"window " + std::to_string(NODE_TYPE_STREAM_FILE_HISTORY) + " 0"});
  });
}

} // namespace
} // namespace KOLVEX
