// A workspace folder listed on a worker: the database and the disk are read
// off the GUI thread, the nodes are made on it, and the result is the one a
// refresh on the GUI thread gives. A result whose window or folder is gone
// by then is dropped, and one the database moved past is not used.

#include "GuiHarness.h"
#include "MappingFolderListingFixture.h"
#include "VROFileEnum.h"
#include "VRWObjectInvokeRef.h"
#include "VWXApplication.h"
#include "VWXListingReadRelease.h"
#include "VWXLocalDirListing.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;
using TChild = MappingFolderListingFixture::TChild;

std::vector<TChild> ChildrenOf(CNode& node)
{
  VCM::CArray<CNodePtr> aChildren;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = node.GetFirstChildItem(child, nCursor); bMore; bMore = node.GetNextChildItem(child, nCursor))
    aChildren.Add(child);
  return MappingFolderListingFixture::Children(aChildren);
}

// Idle turns until the folder's listing is in and its worker gone; the
// number of turns the loop made meanwhile.
int IdleUntilListed(CMappingFolderNode& folder)
{
  int nTurns = 0;
  for (int i = 0; i < 2000 && (folder.IsListingPending() || CApplication::GetInstance()->GetCommandWorkerCount() > 0);
       ++i)
  {
    wxTheApp->ProcessIdle();
    wxMilliSleep(2);
    ++nTurns;
  }
  return nTurns;
}

// Lets the worker end without an idle turn, so that whatever the test does
// next comes between the worker's read and its completion.
void LetTheWorkerEnd()
{
  wxMilliSleep(500);
}

class MappingFolderWorkerGuiTest : public MappingFolderListingFixture
{
protected:
  CMappingFolderNode* Root() { return static_cast<CMappingFolderNode*>(m_pFactory->GetMappingNode()); }
};

TEST_F(MappingFolderWorkerGuiTest, TheWorkersListingGivesTheRefreshsChildrenAndTheLoopTurnsMeanwhile)
{
  TEST::CGuiHome tHome;
  RunInFullClient([this] {
    WriteFile("local.txt", 1);
    MakeDir("newdir");
    wxFrame* pWindow = new wxFrame(nullptr, wxID_ANY, L"folder");
    int nInstalled = 0;
    CMappingFolderNode* pRoot = Root();
    ASSERT_FALSE(pRoot->IsInitialised());
    pRoot->StartListing(pWindow, [&] { ++nInstalled; });
    EXPECT_TRUE(pRoot->IsListingPending());
    EXPECT_FALSE(pRoot->IsInitialised()) << "nothing is made before the read is in";
    pRoot->StartListing(pWindow, [&] { ++nInstalled; });
    EXPECT_GT(IdleUntilListed(*pRoot), 0);
    EXPECT_EQ(nInstalled, 1) << "a second start while one runs starts nothing";
    EXPECT_TRUE(pRoot->IsInitialised());
    const std::vector<TChild> aByWorker = ChildrenOf(*pRoot);

    // The same folder refreshed on the GUI thread, with nothing changed.
    pRoot->Refresh(0, true, false);
    EXPECT_EQ(ChildrenOf(*pRoot), aByWorker);
    EXPECT_EQ(std::count(aByWorker.begin(), aByWorker.end(), TChild{FILE_, "a.txt"}), 1);
    EXPECT_EQ(std::count(aByWorker.begin(), aByWorker.end(), TChild{CLIENT_FILE, "local.txt"}), 1);
    EXPECT_EQ(std::count(aByWorker.begin(), aByWorker.end(), TChild{CLIENT_FOLDER, "newdir"}), 1);
    EXPECT_EQ(pRoot->GetFileCount(), 1u);

    // A refresh by the worker of a folder already shown gives what the
    // disk and the database hold now.
    WriteFile("later.txt", 1);
    pRoot->StartListing(pWindow, [&] { ++nInstalled; });
    IdleUntilListed(*pRoot);
    EXPECT_EQ(nInstalled, 2);
    const std::vector<TChild> aAgain = ChildrenOf(*pRoot);
    EXPECT_EQ(std::count(aAgain.begin(), aAgain.end(), TChild{CLIENT_FILE, "later.txt"}), 1);
    pWindow->Destroy();
  });
}

TEST_F(MappingFolderWorkerGuiTest, AListingWhoseWindowOrFolderIsGoneIsDropped)
{
  TEST::CGuiHome tHome;
  RunInFullClient([this] {
    const struct
    {
      const char* pszCase;
      bool bDestroyWindow;
      bool bRemoveFolder;
      bool bInstalled;
    } aCases[] = {
      {"both still there", false, false, true},
      {"window destroyed while the worker reads", true, false, false},
      {"folder removed while the worker reads", false, true, false},
    };
    for (const auto& tCase : aCases)
    {
      m_pFactory = std::make_unique<CMappingNodeFactory>(m_pRepos.get(), VRW::CWorkspacePtr(m_pWorkspace));
      CNodePtr root(m_pFactory->GetMappingNode());
      CMappingFolderNode* pRoot = Root();
      wxFrame* pWindow = new wxFrame(nullptr, wxID_ANY, L"folder");
      int nInstalled = 0;
      pRoot->StartListing(pWindow, [&] { ++nInstalled; });
      LetTheWorkerEnd();
      if (tCase.bDestroyWindow)
        delete pWindow;
      if (tCase.bRemoveFolder)
        pRoot->SetRemoved(true);
      IdleUntilListed(*pRoot);
      EXPECT_FALSE(pRoot->IsListingPending()) << tCase.pszCase << ": a dropped completion ends the wait too";
      EXPECT_EQ(nInstalled, tCase.bInstalled ? 1 : 0) << tCase.pszCase;
      EXPECT_EQ(pRoot->IsInitialised(), tCase.bInstalled) << tCase.pszCase;
      EXPECT_EQ(CApplication::GetInstance()->GetWaitCount(), 0) << tCase.pszCase;
      if (!tCase.bDestroyWindow)
        pWindow->Destroy();
      pRoot->SetRemoved(false);
      root = CNodePtr();
    }
  });
}

TEST_F(MappingFolderWorkerGuiTest, AReadTheDatabaseMovedPastIsNotUsed)
{
  TEST::CGuiHome tHome;
  RunInFullClient([this] {
    wxFrame* pWindow = new wxFrame(nullptr, wxID_ANY, L"folder");
    CMappingFolderNode* pRoot = Root();
    bool bInstalled = false;
    pRoot->StartListing(pWindow, [&] { bInstalled = true; });
    LetTheWorkerEnd();
    // Written on the GUI thread after the worker read, before its result
    // is installed: the folder lists for itself and shows the new file.
    AddFile(20, 1, L"new.txt", 1, false);
    WriteFile("new.txt", 2);
    IdleUntilListed(*pRoot);
    EXPECT_TRUE(bInstalled);
    const std::vector<TChild> aChildren = ChildrenOf(*pRoot);
    EXPECT_EQ(std::count(aChildren.begin(), aChildren.end(), TChild{FILE_, "new.txt"}), 1);
    EXPECT_EQ(std::count(aChildren.begin(), aChildren.end(), TChild{CLIENT_FILE, "new.txt"}), 0);
    EXPECT_EQ(pRoot->GetFileCount(), 2u);
    pWindow->Destroy();
  });
}

// The rows a list view shows, in the order of the folder's children.
std::vector<TChild> RowsOf(const CListView& view)
{
  VCM::CArray<CNodePtr> aRows;
  for (long nRow = 0; nRow < view.GetItemCount(); ++nRow)
    aRows.Add(view.GetItemNode(nRow));
  std::vector<TChild> aOut = MappingFolderListingFixture::Children(aRows);
  std::sort(aOut.begin(), aOut.end());
  return aOut;
}

// A list view opening a folder not yet listed: the listing is read on the
// worker, the view is empty until it is in, and then shows the children a
// listing on the GUI thread gives. A view that has moved on to another node
// by then is left as it is.
TEST_F(MappingFolderWorkerGuiTest, AListViewOpeningAnUnlistedFolderFillsWhenTheListingIsIn)
{
  TEST::CGuiHome tHome;
  RunInFullClient([this] {
    WriteFile("local.txt", 1);
    MakeDir("newdir");
    for (const bool bMoveOn : {false, true})
    {
      m_pFactory = std::make_unique<CMappingNodeFactory>(m_pRepos.get(), VRW::CWorkspacePtr(m_pWorkspace));
      CNodePtr root(m_pFactory->GetMappingNode());
      CMappingFolderNode* pRoot = Root();
      wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, L"folder", wxDefaultPosition, wxSize(500, 400));
      auto* pView = new CListView(pHost, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY, wxLC_REPORT, 0);
      pView->Initialise();
      pHost->Show();
      pView->SetNode(root);
      pView->Populate();
      EXPECT_TRUE(pRoot->IsListingPending()) << bMoveOn;
      EXPECT_FALSE(pRoot->IsInitialised()) << "the view does not list the folder on the GUI thread";
      EXPECT_EQ(pView->GetItemCount(), 0);
      if (bMoveOn)
      {
        pView->OnNavigateAway(false);
        pView->SetNode(CNodePtr());
      }
      EXPECT_GT(IdleUntilListed(*pRoot), 0);
      for (int i = 0; i < 20; ++i)
        wxTheApp->ProcessIdle();
      EXPECT_FALSE(pView->HasPendingWork());
      if (bMoveOn)
        EXPECT_EQ(pView->GetItemCount(), 0) << "the folder's rows do not come into a view showing nothing";
      else
      {
        std::vector<TChild> aChildren = ChildrenOf(*pRoot);
        std::sort(aChildren.begin(), aChildren.end());
        EXPECT_EQ(RowsOf(*pView), aChildren);
        EXPECT_EQ(std::count(aChildren.begin(), aChildren.end(), TChild{CLIENT_FILE, "local.txt"}), 1);
        EXPECT_EQ(std::count(aChildren.begin(), aChildren.end(), TChild{FILE_, "a.txt"}), 1);
      }
      pView->SetNode(CNodePtr());
      pHost->Destroy();
      wxTheApp->ProcessIdle();
      root = CNodePtr();
    }
  });
}

// Idle turns, as many as it takes within a generous bound, until fnDone
// holds; false when it still does not.
bool IdleUntil(const std::function<bool()>& fnDone)
{
  const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fnDone())
  {
    if (std::chrono::steady_clock::now() > tEnd)
      return false;
    wxTheApp->ProcessIdle();
  }
  return true;
}

// The worker's read is in and its nodes are being made: the worker is
// gone, the folder is still waiting for its children.
bool IsMakingSlices(const CMappingFolderNode& folder)
{
  return folder.IsListingPending() && CApplication::GetInstance()->GetWaitCount() == 0 && !folder.IsInitialised();
}

// A slice of a listing made over idle turns takes this many items.
class CSliceItems
{
public:
  explicit CSliceItems(size_t nItems) : m_nWas(CMappingFolderNode::GetSliceItems())
  {
    CMappingFolderNode::SetSliceItems(nItems);
  }
  ~CSliceItems() { CMappingFolderNode::SetSliceItems(m_nWas); }
  CSliceItems(const CSliceItems&) = delete;
  CSliceItems& operator=(const CSliceItems&) = delete;

private:
  const size_t m_nWas;
};

// A listing of more items than a slice takes is made over idle turns, a
// slice in each, the folder showing no child until the last, and gives the
// children a refresh on the GUI thread gives, in its order. What comes
// between two slices ends the making: the window closed, the wish it was
// started with gone or the folder removed drop the rest; a refresh of the
// folder lists it itself, and the window waiting learns it is listed. The
// window is told in a turn after the merge; closed by then, it is not, and
// the folder stays listed.
TEST_F(MappingFolderWorkerGuiTest, ALargeListingIsMadeInSlicesAndWhatComesBetweenThemDropsTheRest)
{
  TEST::CGuiHome tHome;
  RunInFullClient([this] {
    for (uint32_t i = 0; i < 6; ++i)
    {
      const std::wstring strName = L"c" + std::to_wstring(i) + L".txt";
      AddFile(30 + i, 1, strName.c_str(), 1, false);
      WriteFile("c" + std::to_string(i) + ".txt", 2);
      WriteFile("local" + std::to_string(i) + ".txt", 1);
    }
    MakeDir("newdir");
    CNodePtr root(Root());
    Root()->Refresh(0, true, false);
    const std::vector<TChild> aExpected = ChildrenOf(*Root());
    root = CNodePtr();
    const CSliceItems tSlices(2);
    enum EBetween
    {
      NOTHING,
      CLOSE_WINDOW,
      NOT_WANTED,
      REMOVE_FOLDER,
      REFRESH
    };
    enum EWhen
    {
      BETWEEN_SLICES,
      AFTER_MERGE
    };
    const struct
    {
      const char* pszCase;
      EBetween nBetween;
      EWhen nWhen;
      bool bInstalled;
      bool bListed;
    } aCases[] = {
      {"nothing between the slices", NOTHING, BETWEEN_SLICES, true, true},
      {"window closed", CLOSE_WINDOW, BETWEEN_SLICES, false, false},
      {"no longer wanted", NOT_WANTED, BETWEEN_SLICES, false, false},
      {"folder removed", REMOVE_FOLDER, BETWEEN_SLICES, false, false},
      {"folder refreshed", REFRESH, BETWEEN_SLICES, true, true},
      {"window closed after the merge", CLOSE_WINDOW, AFTER_MERGE, false, true},
      {"folder refreshed after the merge", REFRESH, AFTER_MERGE, true, true},
    };
    for (const auto& tCase : aCases)
    {
      m_pFactory = std::make_unique<CMappingNodeFactory>(m_pRepos.get(), VRW::CWorkspacePtr(m_pWorkspace));
      root = CNodePtr(m_pFactory->GetMappingNode());
      CMappingFolderNode* pRoot = Root();
      wxFrame* pWindow = new wxFrame(nullptr, wxID_ANY, L"folder");
      int nInstalled = 0;
      bool bWanted = true;
      pRoot->StartListing(pWindow, [&] { ++nInstalled; }, [&] { return bWanted; });
      ASSERT_TRUE(IdleUntil([pRoot] { return IsMakingSlices(*pRoot) || !pRoot->IsListingPending(); }));
      ASSERT_TRUE(IsMakingSlices(*pRoot)) << tCase.pszCase << ": more items than one slice takes";
      if (tCase.nWhen == AFTER_MERGE)
      {
        ASSERT_TRUE(IdleUntil([pRoot] { return pRoot->IsInitialised() || !pRoot->IsListingPending(); }));
        EXPECT_TRUE(pRoot->IsListingPending()) << tCase.pszCase << ": the window is told in a turn of its own";
        EXPECT_EQ(nInstalled, 0) << tCase.pszCase;
        EXPECT_EQ(ChildrenOf(*pRoot), aExpected) << tCase.pszCase << ": merged whole";
      }
      switch (tCase.nBetween)
      {
      case NOTHING:
        break;
      case CLOSE_WINDOW:
        pWindow->Destroy();
        pWindow = nullptr;
        break;
      case NOT_WANTED:
        bWanted = false;
        break;
      case REMOVE_FOLDER:
        pRoot->SetRemoved(true);
        break;
      case REFRESH:
        pRoot->Refresh(0, true, false);
        break;
      }
      int nSliceTurns = 0;
      EXPECT_TRUE(IdleUntil([&] {
        if (IsMakingSlices(*pRoot))
          ++nSliceTurns;
        return !pRoot->IsListingPending() && CApplication::GetInstance()->GetCommandWorkerCount() == 0;
      })) << tCase.pszCase;
      EXPECT_EQ(nInstalled, tCase.bInstalled ? 1 : 0) << tCase.pszCase;
      EXPECT_EQ(pRoot->IsInitialised(), tCase.bListed) << tCase.pszCase;
      if (tCase.nBetween == NOTHING)
      {
        EXPECT_GT(nSliceTurns, 2) << "one slice in each idle turn";
      }
      else if (tCase.nBetween != REFRESH)
      {
        EXPECT_LE(nSliceTurns, 1) << tCase.pszCase << ": the rest is dropped at the next turn";
      }
      if (tCase.bListed)
      {
        EXPECT_EQ(ChildrenOf(*pRoot), aExpected) << tCase.pszCase;
        EXPECT_EQ(pRoot->GetFileCount(), 7u) << tCase.pszCase;
      }
      if (pWindow != nullptr)
        pWindow->Destroy();
      pRoot->SetRemoved(false);
      wxTheApp->ProcessIdle();
      root = CNodePtr();
    }
  });
}

// The entries a file count stands at, each counted once in the order it
// changed.
std::vector<int> Distinct(const std::vector<int>& aCounts)
{
  std::vector<int> aOut;
  for (int nCount : aCounts)
    if (aOut.empty() || aOut.back() != nCount)
      aOut.push_back(nCount);
  return aOut;
}

// A read of more entries than a slice takes is let go of a slice in each
// idle turn, the directory's entries before the database's, until none is
// left; one of no more goes at once, with no idle work left behind.
TEST_F(MappingFolderWorkerGuiTest, AReadIsLetGoOfASliceInEachIdleTurn)
{
  TEST::CGuiHome tHome;
  RunInFullClient([this] {
    MakeDir("read");
    for (const char* pszName : {"read/a", "read/b", "read/c"})
      WriteFile(pszName, 1);
    MakeDir("read/d");
    const struct
    {
      const char* pszCase;
      size_t nSlice;
      // The database's files left after each turn that changed them.
      std::vector<int> aFilesLeft;
    } aCases[] = {
      {"more entries than a slice", 3, {4, 2, 0}},
      {"no more than a slice", 8, {}},
    };
    for (const auto& tCase : aCases)
    {
      VRW::TObjectInvokeRef<VRO::CFileEnum> files(new VRO::CFileEnum(nullptr, 0));
      for (int i = 0; i < 4; ++i)
      {
        VRO::CFileEnum::TEntry entry;
        entry.strName = L"f" + std::to_wstring(i);
        files->AddFile(entry);
      }
      // Held by the test too, to watch it being let go of.
      const VRW::TObjectInvokeRef<VRO::CFileEnum> watched = files;
      CLocalDirListing listing;
      ASSERT_TRUE(listing.Read(wxString::FromUTF8(LocalPath("read"))));
      ASSERT_EQ(listing.GetEntries().size(), 4u);
      const int nWorkers = CApplication::GetInstance()->GetCommandWorkerCount();
      CListingReadRelease::Start(files, listing, tCase.nSlice);
      EXPECT_FALSE(files.IsOk()) << tCase.pszCase << ": taken out of the caller's hands";
      EXPECT_TRUE(listing.GetEntries().empty()) << tCase.pszCase;
      std::vector<int> aFilesLeft;
      for (int nTurn = 0; nTurn < 100 && CApplication::GetInstance()->GetCommandWorkerCount() > nWorkers; ++nTurn)
      {
        wxTheApp->ProcessIdle();
        aFilesLeft.push_back(watched->GetFileCount());
      }
      EXPECT_EQ(CApplication::GetInstance()->GetCommandWorkerCount(), nWorkers) << tCase.pszCase;
      EXPECT_EQ(Distinct(aFilesLeft), tCase.aFilesLeft) << tCase.pszCase;
      EXPECT_EQ(watched->GetFileCount(), 0) << tCase.pszCase << ": all of it let go of";
    }
  });
}

} // namespace
} // namespace KOLVEX
