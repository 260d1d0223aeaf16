// The automatic consistency check before a submit, in the full client
// against the local server: A's workspace in its own perspective, no local
// changeset, the stored choices as they stand, and the perspective's Submit
// sent through the main frame. What the check finds goes into the default
// changeset, whose window is then submitted to the server.

#include "ChangesetDlgFixture.h"
#include "GuiHarness.h"
#include "StderrCapture.h"
#include "TwoUsersFixture.h"
#include "VROFileEnum.h"
#include "VROOptionsConfig.h"
#include "VRWChangeEnum.h"
#include "VRWLocalChanges.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspace.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

const int CMD_SUBMIT = 20115;

struct TAutoCase
{
  const char* pszName;
  unsigned int nStoredFlags;
  // Done to A's workspace before the Submit.
  void (*fnChange)(TTwoUsers&);
  // The server's items of the submitted changeset, "path|action"; empty:
  // nothing is found, no changeset made and no window shown.
  const char* pszSubmitted;
};

void PrintTo(const TAutoCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

void NewFileOnDisk(TTwoUsers& t)
{
  WriteFile(t.strFolderA + "/new.txt", "new on disk\n");
}

// Other bytes of the same size, the mode and the modification time put
// back: only the bytes (and the change time the system keeps) tell.
void RewriteKeepingSizeAndTime(TTwoUsers& t)
{
  // Past the tick of the files' writes, a listing records stamps that
  // vouch for them, so that only the rewrite's own marks can tell.
  wxMilliSleep(50);
  VRW::TObjectInvokeRef<VRO::CFileEnum> listed = t.wsA.GetObject()->GetFileEnum(L"dir", true, 3);
  ASSERT_TRUE(listed.IsOk());
  const std::string strPath = t.strFolderA + "/dir/a.txt";
  struct stat before;
  ASSERT_EQ(lstat(strPath.c_str(), &before), 0);
  ASSERT_EQ(chmod(strPath.c_str(), 0644), 0);
  WriteFile(strPath, std::string(static_cast<size_t>(before.st_size) - 1, 'z') + "\n");
  ASSERT_EQ(chmod(strPath.c_str(), before.st_mode & 07777), 0);
  const timespec aTimes[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, strPath.c_str(), aTimes, AT_SYMLINK_NOFOLLOW), 0);
  struct stat after;
  ASSERT_EQ(lstat(strPath.c_str(), &after), 0);
  ASSERT_EQ(after.st_size, before.st_size);
  ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

bool IsEnabledThroughFrame(int nId)
{
  wxUpdateUIEvent tUpdate(nId);
  tUpdate.SetEventObject(&MainFrame());
  MainFrame().GetEventHandler()->ProcessEvent(tUpdate);
  return tUpdate.GetSetEnabled() && tUpdate.GetEnabled();
}

class AutoConsistencySubmit : public ::testing::TestWithParam<TAutoCase>
{};

} // namespace

TEST_P(AutoConsistencySubmit, TheWorkspacesSubmitChecksWithTheStoredChoicesAndSubmitsWhatWasFound)
{
  const TAutoCase& tCase = GetParam();
  CStderrCapture tErrors;
  RunWithTwoUsers({"--repository", "demo:0x80"}, [&](TTwoUsers& t) {
    VRO::COptionsConfig options;
    options.SetAutoCheckConsistency(true);
    options.SetConsistencyCheckFlags(tCase.nStoredFlags);
    VWX::CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    ASSERT_EQ(t.wsA.GetObject()->GetLocalChanges()->GetCount(), 0) << "the root checks only without one";
    tCase.fnChange(t);
    const std::string strChangesets = t.a.tServer.Rows("SELECT count(*) FROM changeset");

    ASSERT_TRUE(IsEnabledThroughFrame(CMD_SUBMIT));
    SendFrameCommand(CMD_SUBMIT);
    if (*tCase.pszSubmitted == '\0')
    {
      EXPECT_FALSE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }, std::chrono::seconds(2)));
      EXPECT_EQ(t.wsA.GetObject()->GetLocalChanges()->GetCount(), 0) << "no changeset made";
      return;
    }
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }));
    VWX::CChangesetDlg* pDlg = ShownDlg(*pPsp);
    VWX::CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    ASSERT_TRUE(WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() > 0; }));
    EXPECT_EQ(tItems.GetItemCount(), 1);
    pDlg->GetTopPane()->GetDescriptionCtrl()->SetValue(L"Found by the check");
    wxCommandEvent tSubmit(wxEVT_MENU, CMD_SUBMIT);
    tSubmit.SetEventObject(pDlg);
    pDlg->GetEventHandler()->ProcessEvent(tSubmit);
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != pDlg; }, std::chrono::seconds(20)));

    EXPECT_EQ(std::stoi(t.a.tServer.Rows("SELECT count(*) FROM changeset")), std::stoi(strChangesets) + 1);
    const std::string strNew = t.a.tServer.Rows("SELECT max(id) FROM changeset");
    EXPECT_EQ(t.a.tServer.Rows(("SELECT description FROM changeset WHERE id = " + strNew).c_str()),
              "Found by the check");
    EXPECT_EQ(t.a.tServer.Rows(("SELECT path, action FROM change_item WHERE changeset_id = " + strNew).c_str()),
              tCase.pszSubmitted);
    EXPECT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).Items(0).empty()) << "nothing left to submit";
  });
  EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
}

// The stored word 2|64 (edited, not forced) finds a same-size rewrite with
// its modification time put back as the forced 2 does: the unforced check
// also compares the change time, which a rewrite always moves, so a real
// edit is never left unfound.
INSTANTIATE_TEST_SUITE_P(
  Cases, AutoConsistencySubmit,
  ::testing::Values(TAutoCase{"NewFileNotForced", 1 | 64, NewFileOnDisk, "new.txt|add"},
                    TAutoCase{"RewriteForced", 2, RewriteKeepingSizeAndTime, "dir/a.txt|edit"},
                    TAutoCase{"RewriteNotForced", 2 | 64, RewriteKeepingSizeAndTime, "dir/a.txt|edit"},
                    TAutoCase{"RewriteWhileOnlyNewFilesAreAskedFor", 1 | 64, RewriteKeepingSizeAndTime, ""}),
  [](const ::testing::TestParamInfo<TAutoCase>& tInfo) { return tInfo.param.pszName; });

} // namespace TEST
} // namespace KOLVEX
