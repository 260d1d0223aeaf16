// The Properties command of a selection of workspace files, in the full
// client on a workspace of the local server's demo repository: which files
// it takes, the one sheet of several, the type given to all of them or to
// none, and the renewal after it.

#include "DemoReposFixture.h"
#include "DemoWorkspace.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "VROChangeItem.h"
#include "VRODeletedFile.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXFilePropSheet.h"
#include "VWXFilePropSheetGenPg.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"

#include <wx/choice.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CDemoWorkspace;
using TEST::CModalDriver;
using TEST::CProbe;
using TEST::TDemoRepos;
using VWX::CFilePropSheet;

// A workspace factory that notes what it is asked to renew.
class CRenewalFactory : public VWX::CMappingNodeFactory
{
public:
  using VWX::CMappingNodeFactory::CMappingNodeFactory;
  using VWX::CMappingNodeFactory::RefreshParentNodes;
  // Only records the titles and does not call the base class, so a test sees what would be renewed
  // without a renewal taking place. A null entry is kept as "-" so that it shows up in the
  // comparison instead of being lost.
  void RefreshParentNodes(const VCM::CArray<VWX::CNodePtr>& aNodes) override
  {
    std::vector<std::string> aNames;
    for (int i = 0; i < aNodes.GetCount(); ++i)
      aNames.push_back(aNodes[i] ? aNodes[i]->GetTitle().utf8_string() : "-");
    aRenewals.push_back(aNames);
  }
  // One inner list per call, in call order. {{"a.txt", "b.txt"}} therefore means a single renewal
  // for both files, where two separate calls would give {{"a.txt"}, {"b.txt"}}.
  std::vector<std::vector<std::string>> aRenewals;
};

// The workspace, the recording factory on it and the two files the tests select: a.txt at the root
// and b.txt in dir.
struct TSelection
{
  // The checks here are EXPECT because a fatal ASSERT cannot be used in a constructor. A failed
  // set-up is reported, but the test body still runs.
  explicit TSelection(TDemoRepos& t) : tWs(t, L"Mine"), tFactory(t.pFactory, VRW::CWorkspacePtr(tWs.Ref()))
  {
    EXPECT_TRUE(tWs.IsOk());
    // These are the types the tests work with: text/plain is what both files start with,
    // application/octet-stream is given to b.txt where the types have to differ, and text/x-c is
    // the one Look chooses.
    tWs.AddFileTypes({L"text/plain", L"text/x-c", L"application/octet-stream"});
    a = tWs.File(L"", L"a.txt");
    b = tWs.File(L"dir", L"b.txt");
    EXPECT_NE(a.nID, 0u);
    EXPECT_NE(b.nID, 0u);
  }
  // The file's type as the workspace database holds it.
  std::string TypeOf(const VRO::TFile& file) const
  {
    // Only the id and revision come from the caller's copy; the type is asked of the workspace on
    // each call. A copy taken before the sheet was shown can thus still be used to check the type
    // afterwards.
    return tWs.Workspace().GetMIMETypeOfFile(file.nID, file.nRevision).utf8_string();
  }
  VWX::CNodePtr Node(const VRO::TFile& file, const wchar_t* pszPath)
  {
    return VWX::CNodePtr(tFactory.GetMappingFileNode(file, 1, VCM::CFilePath(pszPath), true));
  }

  // Has to stay declared before tFactory: members are built in declaration order, and the factory
  // is constructed from tWs.Ref().
  CDemoWorkspace tWs;
  CRenewalFactory tFactory;
  VRO::TFile a;
  VRO::TFile b;
};

// The sheet's title and proposed type; then the type chosen, OK or
// Cancel.
CModalDriver::TStep Look(std::string& strTitle, std::string& strProposed)
{
  // The step runs later, while the dialog is up, and writes through references, so both strings
  // must outlive the call that shows the sheet. The proposed type is read before text/x-c is
  // selected, since the selection replaces it. A failed ASSERT leaves only this step, not the
  // test.
  return [&strTitle, &strProposed](wxDialog& tDialog) {
    strTitle = tDialog.GetTitle().utf8_string();
    CFilePropSheet* pSheet = dynamic_cast<CFilePropSheet*>(&tDialog);
    ASSERT_NE(pSheet, nullptr);
    strProposed = pSheet->GetGeneralPage()->GetTypeChoice()->GetStringSelection().utf8_string();
    ASSERT_TRUE(pSheet->GetGeneralPage()->GetTypeChoice()->SetStringSelection(L"text/x-c"));
  };
}

TEST(MappingPropertiesGuiTest, TwoFilesOfDifferentTypesTakeTheTypeChosenForBoth)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TSelection s(t);
    {
      // Gives b.txt another type than a.txt before the sheet is opened. The proxy lives only in
      // this block, so its reference is released before the command under test makes its own
      // changes.
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = s.tWs.Workspace().GetChangeProxy(nullptr, true);
      VCM::CFilePath path(L"dir/b.txt");
      ASSERT_EQ(proxy->UpdateFileFileType(s.b.nID, path, L"application/octet-stream", L""), VRW::frSuccess);
      // Success is false here: a true result from Commit is taken as a failure.
      ASSERT_FALSE(proxy->Commit(false));
      // The copy in s.b was read before the commit, so it is read again for the node made from it
      // below.
      s.b = s.tWs.File(L"dir", L"b.txt");
    }
    VCM::CArray<VWX::CNodePtr> aNodes;
    aNodes.Add(s.Node(s.a, L"a.txt"));
    aNodes.Add(s.Node(s.b, L"dir/b.txt"));
    // Starts as "?" so that the empty string expected later can only come from Look having run and
    // found no type proposed.
    std::string strTitle, strProposed = "?";
    CModalDriver tDriver;
    // The sheet is modal, so the steps have to be scripted before OnEditProperties is called.
    tDriver.Script({Look(strTitle, strProposed), CModalDriver::PressId(wxID_OK)});
    s.tFactory.OnEditProperties(aNodes);
    EXPECT_EQ(strTitle, "Properties of 'a.txt, ...'");
    EXPECT_EQ(strProposed, "");
    EXPECT_EQ(s.TypeOf(s.a), "text/x-c");
    EXPECT_EQ(s.TypeOf(s.b), "text/x-c");
    EXPECT_EQ(s.tFactory.aRenewals, (std::vector<std::vector<std::string>>{{"a.txt", "b.txt"}}));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
  });
}

TEST(MappingPropertiesGuiTest, OkWithoutAChosenTypeLeavesEveryFileItsOwn)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TSelection s(t);
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = s.tWs.Workspace().GetChangeProxy(nullptr, true);
      VCM::CFilePath path(L"dir/b.txt");
      ASSERT_EQ(proxy->UpdateFileFileType(s.b.nID, path, L"application/octet-stream", L""), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
      s.b = s.tWs.File(L"dir", L"b.txt");
    }
    VCM::CArray<VWX::CNodePtr> aNodes;
    aNodes.Add(s.Node(s.a, L"a.txt"));
    aNodes.Add(s.Node(s.b, L"dir/b.txt"));
    CModalDriver tDriver;
    // Look is left out on purpose: it would choose a type. With the types differing and none
    // chosen, OK has nothing to apply.
    tDriver.Script({CModalDriver::PressId(wxID_OK)});
    s.tFactory.OnEditProperties(aNodes);
    EXPECT_EQ(s.TypeOf(s.a), "text/plain");
    EXPECT_EQ(s.TypeOf(s.b), "application/octet-stream");
    EXPECT_TRUE(s.tFactory.aRenewals.empty());
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
  });
}

TEST(MappingPropertiesGuiTest, FilesOfOneTypeProposeItAndCancelChangesNothing)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TSelection s(t);
    VCM::CArray<VWX::CNodePtr> aNodes;
    aNodes.Add(s.Node(s.a, L"a.txt"));
    aNodes.Add(s.Node(s.b, L"dir/b.txt"));
    std::string strTitle, strProposed;
    CModalDriver tDriver;
    // Look has already selected text/x-c when Cancel is pressed, so there is a pending choice for
    // Cancel to discard.
    tDriver.Script({Look(strTitle, strProposed), CModalDriver::PressId(wxID_CANCEL)});
    s.tFactory.OnEditProperties(aNodes);
    EXPECT_EQ(strProposed, "text/plain");
    EXPECT_EQ(s.TypeOf(s.a), "text/plain");
    EXPECT_EQ(s.TypeOf(s.b), "text/plain");
    EXPECT_TRUE(s.tFactory.aRenewals.empty());
  });
}

TEST(MappingPropertiesGuiTest, LocalChangesetFileItemsStandForTheirWorkspaceFiles)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TSelection s(t);
    // Both nodes are made for their effect on the factory. The returned pointers are dropped, yet
    // the changeset items below are expected to find these two files loaded.
    s.Node(s.a, L"a.txt");
    s.Node(s.b, L"dir/b.txt");
    VCM::CArray<VWX::CNodePtr> aNodes;
    for (const VRO::TFile* pFile : {&s.a, &s.b})
    {
      VRO::TChangeItem item;
      item.nChangeID = 1;
      item.pszChangeID = L"1";
      item.nItem = pFile->nID;
      // Just the file name, so the item for dir/b.txt carries "b.txt". The path alone does not
      // lead to the workspace file; the ids set beside it identify it.
      item.pszPath = VCM::CFilePath(pFile->strName);
      item.tFileID = pFile->nID;
      aNodes.Add(VWX::CNodePtr(s.tFactory.GetCurrentChangesetFileItemNode(item)));
    }
    // An item whose workspace file is not loaded stands for nothing.
    VRO::TChangeItem stray;
    // No node was made for these ids. The item is third in the selection, and the renewal expected
    // below still names only two files.
    stray.nItem = 99;
    stray.tFileID = 9999;
    aNodes.Add(VWX::CNodePtr(s.tFactory.GetCurrentChangesetFileItemNode(stray)));
    std::string strTitle, strProposed;
    CModalDriver tDriver;
    tDriver.Script({Look(strTitle, strProposed), CModalDriver::PressId(wxID_OK)});
    s.tFactory.OnEditProperties(aNodes);
    EXPECT_EQ(strTitle, "Properties of 'a.txt, ...'");
    EXPECT_EQ(s.TypeOf(s.a), "text/x-c");
    EXPECT_EQ(s.TypeOf(s.b), "text/x-c");
    EXPECT_EQ(s.tFactory.aRenewals, (std::vector<std::vector<std::string>>{{"a.txt", "b.txt"}}));
  });
}

// The first refusal or a failed commit: no file changes type, nothing is
// renewed, the box says which.
struct TFailure
{
  bool bFailCommit;
  const char* pszMessage;
};

class MappingPropertiesFailure : public ::testing::TestWithParam<TFailure>
{
};

TEST_P(MappingPropertiesFailure, ChangesNoFileAndRenewsNothing)
{
  const TFailure tCase = GetParam();
  TEST::RunOnDemoRepos({}, [&tCase](TDemoRepos& t) {
    TSelection s(t);
    VCM::CArray<VWX::CNodePtr> aNodes;
    aNodes.Add(s.Node(s.a, L"a.txt"));
    aNodes.Add(s.Node(s.b, L"dir/b.txt"));
    std::string strTitle, strProposed;
    CModalDriver tDriver;
    // The failure is armed while the sheet is open, between the choice and OK, so it meets the
    // changes OK makes. The refused file is the second one selected: a.txt before it must keep
    // text/plain too, which shows that the types change together or not at all.
    tDriver.Script({Look(strTitle, strProposed), [&](wxDialog&) {
                      if (tCase.bFailCommit)
                        VRW::CChangeProxy::FailNextCommit();
                      else
                        VRW::CChangeProxy::ForceResult(L"UpdateFileFileType", L"dir/b.txt", VRW::frFailed);
                    },
                    CModalDriver::PressId(wxID_OK)});
    s.tFactory.OnEditProperties(aNodes);
    // Comparing the whole list also checks that one box appears, not one for each file.
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{tCase.pszMessage});
    EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{wxOK | wxICON_EXCLAMATION});
    EXPECT_EQ(s.TypeOf(s.a), "text/plain");
    EXPECT_EQ(s.TypeOf(s.b), "text/plain");
    EXPECT_TRUE(s.tFactory.aRenewals.empty());
  });
}

INSTANTIATE_TEST_SUITE_P(
  Cases, MappingPropertiesFailure,
  ::testing::Values(TFailure{false, "Failed to update File Type.\nAn unexpected database error occurred."},
                    TFailure{true, "Failed to update File Type.\nAn unexpected database error occurred during commit."}));

TEST(MappingPropertiesGuiTest, OneControlledFileAmongOthersOpensItsOwnSheet)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TSelection s(t);
    VRO::TDeletedFile gone;
    gone.nID = 77;
    gone.strName = L"gone.txt";
    VCM::CArray<VWX::CNodePtr> aNodes;
    aNodes.Add(VWX::CNodePtr(s.tFactory.GetMappingDelFileNode(gone, 1, VCM::CFilePath(L"gone.txt"))));
    aNodes.Add(s.Node(s.a, L"a.txt"));
    aNodes.Add(VWX::CNodePtr(s.tFactory.GetMappingClientFileNode(VCM::CFilePath(L"local.txt"))));
    std::string strTitle;
    // Kind and id start at values other than the expected ones, so the checks fail if the step
    // never ran.
    CFilePropSheet::TKind nKind = CFilePropSheet::kWorkspaceSelection;
    unsigned int nFileID = 0;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      strTitle = tDialog.GetTitle().utf8_string();
                      CFilePropSheet* pSheet = dynamic_cast<CFilePropSheet*>(&tDialog);
                      ASSERT_NE(pSheet, nullptr);
                      nKind = pSheet->GetKind();
                      nFileID = pSheet->GetFile().nID;
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    s.tFactory.OnEditProperties(aNodes);
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_EQ(strTitle, "Properties of 'a.txt'");
    EXPECT_EQ(nKind, CFilePropSheet::kWorkspaceFile);
    EXPECT_EQ(nFileID, s.a.nID);
    // Nothing that is a controlled file: nothing at all.
    aNodes.RemoveAt(1, 1);
    // The deleted and the local file are left. The count of dialogs entered staying at 1 shows
    // that no second sheet was opened.
    s.tFactory.OnEditProperties(aNodes);
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

} // namespace
} // namespace KOLVEX
