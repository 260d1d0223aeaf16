// Check Consistency on workspace folders against the local server: which
// paths the wizard is given, and that a finished wizard renews the folder.

#include "BarePerspective.h"
#include "ConsistencyWizardDriver.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VROOptionsConfig.h"
#include "VRWWorkspace.h"
#include "VWXConsistencyNewWizPg.h"
#include "VWXConsistencyWizard.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "WaitFor.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

namespace {

// Puts each path in its own brackets so that an empty path still shows: a list holding just the
// empty path gives "[]", an empty list gives "", and two paths give "[dir/sub],[a]".
std::string Joined(const VCM::CArray<VCM::CFilePath>& aPaths)
{
  std::string strOut;
  for (int i = 0; i < aPaths.GetCount(); ++i)
    strOut += (i == 0 ? "[" : ",[") + aPaths[i].GeneratePath(L'/', false).ToUTF8String() + "]";
  return strOut;
}

// Sets just the ID of the folder record and leaves the other fields at their defaults. The cast is
// unchecked, so the ID and path must name a folder for which the factory returns a mapping folder
// node; the calls here pair 5 with dir and 6 with dir/sub.
VWX::CMappingFolderNode* FolderOf(VWX::CMappingNodeFactory& factory, unsigned int nID, const wchar_t* pszPath)
{
  VRO::TFolder folder;
  folder.nID = nID;
  return static_cast<VWX::CMappingFolderNode*>(factory.GetMappingFolderNode(folder, 1, VCM::CFilePath(pszPath)));
}

} // namespace

TEST(WorkspaceConsistencyGuiTest, TheRootChecksEveryMappedPathAndAFolderItsOwnMap)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // The whole stream in one folder: the root checks it, dir checks dir.
    EXPECT_EQ(Joined(t.pRootA->GetConsistencyPaths()), "[]");
    EXPECT_EQ(Joined(FolderOf(*t.pFactoryA, 5, L"dir")->GetConsistencyPaths()), "[dir]");
    EXPECT_EQ(Joined(FolderOf(*t.pFactoryA, 6, L"dir/sub")->GetConsistencyPaths()), "[dir/sub]");

    // Two maps: the root checks both, a folder of one map that map.
    const std::string strHome = wxGetHomeDir().utf8_string();
    VRW::TObjectRef<VRW::CWorkspace> ws =
      AddUpdatedWorkspace(t.a.pView, {{L"dir/sub", strHome + "/M1"}, {L"a", strHome + "/M2"}}, L"Two", false);
    ASSERT_TRUE(ws.IsOk());
    VWX::CMappingFolderNode* pRoot = static_cast<VWX::CMappingFolderNode*>(t.a.pFactory->GetMappingNode(ws));
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(Joined(pRoot->GetConsistencyPaths()), "[dir/sub],[a]");
    VWX::CMappingNodeFactory* pTwo = pRoot->GetMappingFactory();
    // dir is not mapped itself here, it only lies above the map dir/sub. The check therefore
    // narrows to that map, where the same folder gave "[dir]" in the workspace above.
    EXPECT_EQ(Joined(FolderOf(*pTwo, 5, L"dir")->GetConsistencyPaths()), "[dir/sub]");
    EXPECT_EQ(Joined(FolderOf(*pTwo, 6, L"dir/sub")->GetConsistencyPaths()), "[dir/sub]");
  });
}

// The command opens the wizard over those paths; Cancel leaves the
// workspace alone, a finished wizard adds what it found.
TEST(WorkspaceConsistencyGuiTest, TheCommandRunsTheWizardOverTheFoldersPaths)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetConsistencyCheckFlags(1);
    // One new file below dir and one beside it: the second shows at the end that the wizard did
    // not reach outside the folder it was opened on.
    WriteFile(t.strFolderA + "/dir/new.txt", "new\n");
    WriteFile(t.strFolderA + "/top.txt", "not below dir\n");
    VWX::CMappingFolderNode* pDir = FolderOf(*t.pFactoryA, 5, L"dir");
    CBarePerspective tPsp;
    ASSERT_TRUE(pDir->OnTreeUpdateUI(20134));

    std::string strPaths;
    std::string strTitle;
    CModalDriver tDriver;
    // The steps run while the command's dialog is up, so title and paths are copied out here and
    // compared once it is closed. If the dialog is not the wizard, strPaths stays empty and the
    // comparison fails.
    tDriver.Script({[&](wxDialog& dialog) {
                      strTitle = dialog.GetTitle().utf8_string();
                      if (auto* pWizard = dynamic_cast<VWX::CConsistencyWizard*>(&dialog))
                        strPaths = Joined(pWizard->GetPaths());
                    },
                    CModalDriver::Press("btnCancel")});
    EXPECT_TRUE(pDir->OnTreeCmd(20134, VWX::CPerspectivePtr(&tPsp)));
    EXPECT_EQ(strTitle, "Check Consistency Wizard");
    EXPECT_EQ(strPaths, "[dir]");
    // After Cancel the file has the same state value that top.txt, which nothing adds, still has
    // at the end.
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"new.txt"), 0xFFFFu);

    std::vector<std::string> aRows;
    VWX::CConsistencyWizard* pRunning = nullptr;
    // Holds the script until the dialog is enabled. It stands after the first Next, so that the
    // rows are read only then, and after Finish, so that the states below are not looked at too
    // early.
    const auto waitEnabled = [&](wxDialog& dialog) { EXPECT_TRUE(WaitFor([&] { return dialog.IsEnabled(); })); };
    tDriver.Script({[&](wxDialog& dialog) { pRunning = dynamic_cast<VWX::CConsistencyWizard*>(&dialog); },
                    CModalDriver::Press("btnNext"), waitEnabled,
                    [&](wxDialog&) {
                      // Leaves only this step when it fails; the row comparison after the command
                      // then meets an empty list.
                      ASSERT_NE(pRunning, nullptr);
                      aRows = PageRows(*pRunning->GetNewPage());
                    },
                    CModalDriver::Press("btnNext"), CModalDriver::Press("btnFinish"), waitEnabled});
    EXPECT_TRUE(pDir->OnTreeCmd(20134, VWX::CPerspectivePtr(&tPsp)));
    // The whole list is compared, so a row for top.txt or a second row for new.txt would fail as
    // well.
    EXPECT_EQ(aRows, (std::vector<std::string>{"[x] dir/new.txt | text/plain"}));
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"new.txt") & 16u, 0u);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"top.txt"), 0xFFFFu);
  });
}

} // namespace TEST
} // namespace KOLVEX
