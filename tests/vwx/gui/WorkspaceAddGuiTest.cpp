// Adding local-only files to a workspace of demo_dev against the local
// server, as user A.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "ProgressWindowText.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VROFileEnum.h"
#include "VRWWorkspace.h"
#include "VWXConsistencyWizard.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNodePtr;

// The demo repository with local changesets: the rows of the commands that
// change workspace files are offered.
const char WITH_WORKSPACE_CHANGES[] = "demo:0x82";

const unsigned int BEING_ADDED = 0x10;

VWX::CNode* ClientFile(TTwoUsers& t, const wchar_t* pszPath)
{
  VWX::CMappingClientFileNodePtr node = t.pFactoryA->GetMappingClientFileNode(VCM::CFilePath(pszPath));
  return static_cast<VWX::CMappingClientFileNode*>(node);
}

// The state bits A's workspace lists for the file of the folder; 0xFFFF
// when it lists none.
unsigned int Listed(TTwoUsers& t, const wchar_t* pszFolder, const wchar_t* pszName)
{
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = t.wsA.GetObject()->GetFileEnum(pszFolder, false, 2);
  VRO::CFileEnum::TEntry entry;
  return files.IsOk() && files->GetFileByName(pszName, entry) ? entry.nState : 0xFFFF;
}

bool IsAdded(TTwoUsers& t, const wchar_t* pszFolder, const wchar_t* pszName)
{
  const unsigned int nState = Listed(t, pszFolder, pszName);
  return nState != 0xFFFF && (nState & BEING_ADDED) != 0;
}

// A factory of A's workspace that counts its whole renewals.
class CCountingFactory : public VWX::CMappingNodeFactory
{
public:
  using VWX::CMappingNodeFactory::CMappingNodeFactory;
  void Refresh(bool bIdle) override
  {
    ++nRefreshes;
    VWX::CMappingNodeFactory::Refresh(bIdle);
  }
  int nRefreshes = 0;
};

size_t CountRows(const std::string& strRow)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return static_cast<size_t>(std::count(aRows.begin(), aRows.end(), strRow));
}

} // namespace

// A local-only file gone from the disk since it was listed stops the add:
// the file before it is not added either.
TEST(WorkspaceAddGuiTest, AFileGoneSinceTheListingIsReportedAndNothingIsAdded)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    WriteFile(t.strFolderA + "/kept.txt", "kept\n");
    WriteFile(t.strFolderA + "/gone.txt", "gone\n");
    VWX::CNode* pKept = ClientFile(t, L"kept.txt");
    VWX::CNode* pGone = ClientFile(t, L"gone.txt");
    ASSERT_EQ(std::remove((t.strFolderA + "/gone.txt").c_str()), 0);
    EXPECT_FALSE(t.pFactoryA->FileAdd(Nodes({pKept, pGone}), true, nullptr));
    EXPECT_EQ(CountRows("Failed to add file '" + t.strFolderA + "/gone.txt'. The file does not exist."), 1u)
      << ::testing::PrintToString(LogPaneRows());
    EXPECT_EQ(Listed(t, L"", L"kept.txt"), 0xFFFFu);
    EXPECT_EQ(Listed(t, L"", L"gone.txt"), 0xFFFFu);
  });
}

// What the add takes of a selection: local-only files, a link that leads
// nowhere among them; controlled files are passed over, and a selection
// of only those commits nothing and succeeds.
TEST(WorkspaceAddGuiTest, LocalOnlyFilesAndDanglingLinksAreAddedAndControlledFilesPassedOver)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    WriteFile(t.strFolderA + "/dir/new.txt", "new\n");
    ASSERT_EQ(::symlink("nowhere", (t.strFolderA + "/link").c_str()), 0);
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    EXPECT_TRUE(t.pFactoryA->FileAdd(Nodes({pA, ClientFile(t, L"dir/new.txt"), ClientFile(t, L"link")}), true,
                                     nullptr));
    EXPECT_TRUE(IsAdded(t, L"dir", L"new.txt"));
    EXPECT_TRUE(IsAdded(t, L"", L"link"));
    EXPECT_EQ(Listed(t, L"", L"a.txt") & BEING_ADDED, 0u);

    EXPECT_TRUE(t.pFactoryA->FileAdd(Nodes({pA}), true, nullptr));
    EXPECT_EQ(Listed(t, L"", L"a.txt") & BEING_ADDED, 0u);
  });
}

// A folder in the selection is searched for new files by the consistency
// check, opened for new files only over the selection's paths; the add
// itself answers false and renews the workspace all the same.
TEST(WorkspaceAddGuiTest, ASelectedFolderOpensTheConsistencyCheckForNewFilesOnly)
{
  RunWithTwoUsers({"--repository", WITH_WORKSPACE_CHANGES}, [](TTwoUsers& t) {
    ASSERT_EQ(::mkdir((t.strFolderA + "/fresh").c_str(), 0755), 0);
    WriteFile(t.strFolderA + "/fresh/one.txt", "one\n");
    WriteFile(t.strFolderA + "/loose.txt", "loose\n");
    CCountingFactory tFactory(t.a.pFactory, VRW::CWorkspacePtr(t.wsA.GetObject()));
    VWX::CMappingClientFolderNodePtr folder = tFactory.GetMappingClientFolderNode(VCM::CFilePath(L"fresh"));
    VWX::CMappingClientFileNodePtr loose = tFactory.GetMappingClientFileNode(VCM::CFilePath(L"loose.txt"));

    CModalDriver tDriver;
    bool bNewFilesOnly = false;
    std::vector<std::string> aPaths;
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& dialog) {
      auto* pWizard = dynamic_cast<VWX::CConsistencyWizard*>(&dialog);
      ASSERT_NE(pWizard, nullptr);
      bNewFilesOnly = pWizard->IsNewFilesMode();
      for (int i = 0; i < pWizard->GetPaths().GetCount(); ++i)
        aPaths.push_back(pWizard->GetPaths()[i].GeneratePath().utf8_string());
    });
    EXPECT_FALSE(tFactory.FileAdd(Nodes({static_cast<VWX::CMappingClientFileNode*>(loose),
                                         static_cast<VWX::CMappingClientFolderNode*>(folder)}),
                                  true, nullptr));
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_TRUE(bNewFilesOnly);
    EXPECT_EQ(aPaths, (std::vector<std::string>{"loose.txt", "fresh"}));
    EXPECT_EQ(tFactory.nRefreshes, 1);
    EXPECT_EQ(Listed(t, L"", L"loose.txt"), 0xFFFFu) << "the add itself adds nothing";

    // A failed add of files renews the workspace too.
    ASSERT_EQ(std::remove((t.strFolderA + "/loose.txt").c_str()), 0);
    EXPECT_FALSE(tFactory.FileAdd(Nodes({static_cast<VWX::CMappingClientFileNode*>(loose)}), true, nullptr));
    EXPECT_EQ(tFactory.nRefreshes, 2);

    // The local-only folder's own Add opens the same check.
    VWX::CMappingClientFolderNodePtr own = t.pFactoryA->GetMappingClientFolderNode(VCM::CFilePath(L"fresh"));
    EXPECT_TRUE(own->OnTreeUpdateUI(20104));
    tDriver.Answer(wxID_CANCEL);
    EXPECT_TRUE(own->OnTreeCmd(20104, VWX::CPerspectivePtr()));
    EXPECT_EQ(tDriver.GetEntered().size(), 2u);
  });
}

// The Add row of a local-only file runs the add through the dispatch.
TEST(WorkspaceAddGuiTest, TheAddRowOfALocalOnlyFileAddsItThroughTheDispatch)
{
  RunWithTwoUsers({"--repository", WITH_WORKSPACE_CHANGES}, [](TTwoUsers& t) {
    WriteFile(t.strFolderA + "/dir/row.txt", "row\n");
    VWX::CNode* pFile = ClientFile(t, L"dir/row.txt");
    EXPECT_TRUE(pFile->OnTreeUpdateUI(20104));
    EXPECT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(20104, Nodes({pFile}), VWX::CPerspectivePtr()));
    EXPECT_TRUE(IsAdded(t, L"dir", L"row.txt"));
  });
}

// More than ten files show the progress in three steps; ten show none.
TEST(WorkspaceAddGuiTest, MoreThanTenFilesShowTheProgressInThreeSteps)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VCM::CArray<CNodePtr> aTen;
    VCM::CArray<CNodePtr> aEleven;
    for (int i = 0; i < 21; ++i)
    {
      const std::wstring strName = L"f" + std::to_wstring(i) + L".txt";
      WriteFile(t.strFolderA + "/dir/" + wxString(strName).utf8_string(), "bytes\n");
      CNodePtr node(ClientFile(t, (L"dir/" + strName).c_str()));
      (i < 10 ? aTen : aEleven).Add(node);
    }
    MarkProgress();
    EXPECT_TRUE(t.pFactoryA->FileAdd(aTen, true, nullptr));
    EXPECT_EQ(ProgressMessage(), NO_PROGRESS);
    EXPECT_TRUE(IsAdded(t, L"dir", L"f9.txt"));

    EXPECT_TRUE(t.pFactoryA->FileAdd(aEleven, true, nullptr));
    EXPECT_EQ(ProgressMessage(), "Adding 11 files");
    EXPECT_EQ(ProgressOverallRange(), 3 * 100) << "three steps";
    EXPECT_TRUE(IsAdded(t, L"dir", L"f20.txt"));
  });
}

// A file below a folder that a link to outside has replaced, and a path
// with a ".." item, are refused before the core is asked.
TEST(WorkspaceAddGuiTest, APathLeadingOutOfTheWorkspaceIsRefused)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strOutside = wxGetHomeDir().utf8_string() + "/outside";
    std::filesystem::create_directories(strOutside);
    WriteFile(strOutside + "/x.txt", "outside\n");
    std::filesystem::remove_all(t.strFolderA + "/dir");
    std::filesystem::create_directory_symlink(strOutside, t.strFolderA + "/dir");
    EXPECT_FALSE(t.pFactoryA->FileAdd(Nodes({ClientFile(t, L"dir/x.txt")}), true, nullptr));
    EXPECT_EQ(CountRows("Failed to add file '" + t.strFolderA + "/dir/x.txt' - an unexpected error occurred"), 1u)
      << ::testing::PrintToString(LogPaneRows());

    VCM::CFilePath up;
    up.Add(L"..");
    up.Add(L"x.txt");
    VWX::CMappingClientFileNodePtr node = t.pFactoryA->GetMappingClientFileNode(up);
    EXPECT_FALSE(t.pFactoryA->FileAdd(Nodes({static_cast<VWX::CMappingClientFileNode*>(node)}), true, nullptr));
    EXPECT_EQ(CountRows("Failed to add file '../x.txt' - an unexpected error occurred"), 1u)
      << ::testing::PrintToString(LogPaneRows());
  });
}

} // namespace TEST
} // namespace KOLVEX
