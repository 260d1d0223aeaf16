// The nodes a check-out of a folder leaves behind, against the nodes a
// fresh listing of the same folder makes right after it: every file of
// dir and dir/sub (A's workspace of demo_dev: dir/a.txt, dir/b.txt and
// dir/sub/c.txt) with its record, state, used-by text, image, row colour,
// tooltip and whether it is there and writable, one row of the table per
// state the files start in. A folder the check-out lists itself is not
// listed again: its files are brought up to date from what the commit
// wrote, so each row also tells whether that happened. The nodes are
// taken right after the check-out returns, before any idle pass.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNodePtr;

bool IsWritable(const std::string& strPath)
{
  struct stat info;
  return ::stat(strPath.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

// What a node of a folder shows, one line per child, the sub-folders'
// children after their own line.
void Describe(TTwoUsers& t, VWX::CNode& folder, std::vector<std::string>& aLines)
{
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = folder.GetFirstChildItem(child, nCursor); bMore; bMore = folder.GetNextChildItem(child, nCursor))
  {
    auto* pItem = dynamic_cast<VWX::CFolderItemNode*>(static_cast<VWX::CNode*>(child));
    const std::string strPath = pItem != nullptr ? pItem->GetPath().GeneratePath().utf8_string() : "?";
    std::string strLine = std::to_string(child.GetType()) + " " + strPath;
    if (auto* pFile = dynamic_cast<VWX::CMappingFileNode*>(static_cast<VWX::CNode*>(child)))
    {
      const VRO::TFile& file = pFile->GetFile();
      strLine += " id=" + std::to_string(file.nID) + " state=" + std::to_string(file.nState) +
                 " rev=" + std::to_string(file.nRevision) + "/" + std::to_string(file.nHeadRevision) +
                 " by='" + file.strLockedBy.utf8_string() + "' type='" + file.strMIMEType.utf8_string() +
                 "' image=" + std::to_string(pFile->GetTreeImage(false)) +
                 " colour=" + std::to_string(pFile->GetListItemColourEnum()) + " tip='" +
                 pFile->GetToolTip().utf8_string() + "' there=" + std::to_string(pFile->ExistsOnClient()) +
                 " writable=" + std::to_string(IsWritable(t.strFolderA + "/" + strPath));
    }
    aLines.push_back(strLine);
    if (child.GetType() == VWX::NODE_TYPE_MAPPING_FOLDER && child->IsInitialised())
      Describe(t, *child, aLines);
  }
}

struct TRenewalCase
{
  const char* pszName;
  std::function<void(TTwoUsers&)> fnSetUp;
  // Whether dir is emptied first, so that the check-out lists it itself.
  bool bUnlisted;
  // Whether the check-out meets a file another user locks.
  bool bLockBox;
  // Whether dir must stand without a second listing.
  bool bInPlace;
};

const std::vector<TRenewalCase>& Cases()
{
  static const std::vector<TRenewalCase> s_aCases = {
    {"PlainFiles", nullptr, true, false, true},
    {"OneFileCheckedOutAlready", [](TTwoUsers& t) { ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt")); }, true,
     false, true},
    {"OneFileLockedByB",
     [](TTwoUsers& t) {
       t.LockAsB(L"dir/b.txt");
       t.wsA.GetObject()->RefreshServerStatus(true);
     },
     true, true, true},
    {"OneFileBeingChangedByB",
     [](TTwoUsers& t) {
       ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"dir/a.txt"));
       t.wsA.GetObject()->RefreshServerStatus(true);
     },
     true, false, true},
    {"LocalOnlyFilesBesideThem",
     [](TTwoUsers& t) {
       WriteFile(t.strFolderA + "/dir/new.txt", "new\n");
       WriteFile(t.strFolderA + "/dir/sub/extra.txt", "extra\n");
     },
     true, false, true},
    {"AFolderListedBeforeIsListedAgain", nullptr, false, false, false},
  };
  return s_aCases;
}

class WorkspaceCheckoutRenewalGuiTest : public ::testing::TestWithParam<size_t>
{
};

} // namespace

TEST_P(WorkspaceCheckoutRenewalGuiTest, LeavesTheNodesAFreshListingMakes)
{
  const TRenewalCase& c = Cases()[GetParam()];
  RunWithTwoUsers({}, [&c](TTwoUsers& t) {
    VWX::CMappingFolderNode* pDir = t.FolderNodeA(L"dir");
    ASSERT_NE(pDir, nullptr);
    if (c.fnSetUp)
      c.fnSetUp(t);
    if (::testing::Test::HasFatalFailure())
      return;
    // The database makes each table at its first use: a workspace that has
    // had local changes holds their tables already.
    VRW::CLocalChanges changes(*t.wsA.GetObject());
    changes.Changes();
    changes.Items(0);
    pDir->Refresh(-1, true, false);
    if (c.bUnlisted)
      pDir->Empty();
    const unsigned int nListingsBefore = t.pFactoryA->GetListingCount();

    CModalDriver tDriver;
    tDriver.Answer(wxID_OK);
    if (c.bLockBox)
      tDriver.Answer(wxID_OK);
    ASSERT_TRUE(t.pFactoryA->FileEdit(Nodes({pDir}), true, nullptr));
    EXPECT_TRUE(tDriver.AllUsed());
    // Looked at before any idle pass: a renewal of the server's later
    // notice would list everything again.
    const bool bQueued = IsQueuedForRenewal(*pDir);
    if (c.bInPlace)
    {
      EXPECT_FALSE(bQueued) << "dir stands as it is";
      EXPECT_EQ(pDir->GetListingNumber(), nListingsBefore + 1) << "dir was listed once, by the check-out";
    }
    else
      EXPECT_TRUE(bQueued) << "dir is listed again";
    if (bQueued)
    {
      EXPECT_TRUE(IdleUntil([pDir] { return !IsQueuedForRenewal(*pDir); }));
    }
    std::vector<std::string> aAfter;
    Describe(t, *pDir, aAfter);

    pDir->Refresh(-1, true, false);
    std::vector<std::string> aFresh;
    Describe(t, *pDir, aFresh);
    EXPECT_EQ(aAfter, aFresh);
    EXPECT_GE(aFresh.size(), 4u) << "dir's files, its sub-folder and the sub-folder's file";
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkspaceCheckoutRenewalGuiTest, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return Cases()[info.param].pszName; });

} // namespace TEST
} // namespace KOLVEX
