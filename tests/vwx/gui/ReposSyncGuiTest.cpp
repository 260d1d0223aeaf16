// Synchronising a stream in the full client against the local server on
// 127.0.0.1: the stream selector, the confirmation with its remembered
// answers, the changeset each source makes in "demo_test", the errors of
// the log pane, and the one node refreshed afterwards.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "StreamSelectorSteps.h"
#include "VCMFilePath.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWCStreamSelector.h"
#include "VWCStreamSelectorMainPg.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXMsgBoxBase.h"
#include "VWXPerspectivePtr.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamSelectionPanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <fstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::CProbe;
using TEST::MainFrame;
using TEST::TDemoRepos;
using TEST::TPick;
using TEST::Pick;

const unsigned int DEMO_DEV = 2;
const unsigned int DEMO_TEST = 3;

const char QUESTION[] =
  "Are you sure you want to synchronise this stream with '/demo/demo_dev'?  This will change all the files in this "
  "stream so they are identical. Merge tracking into this stream will no longer be predictable.";

// Into the folder of "demo_test" ("" for all of it).
void Synchronise(TDemoRepos& t, CModalDriver& tDriver, const TPick& tPick, const char* pszTarget = "")
{
  tDriver.Script({Pick(tPick), CModalDriver::PressId(wxID_OK)});
  t.pFactory->SynchroniseStream(CPerspectivePtr(), DEMO_TEST, VCM::CFilePath(wxString::FromUTF8(pszTarget)));
}

// The descriptions of a stream's changesets, newest first.
std::vector<std::string> Descriptions(TDemoRepos& t, unsigned int nStreamID)
{
  std::vector<std::string> aTexts;
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  if (!view.IsOk())
    return aTexts;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->GetStreamChangeEnum(nStreamID);
  VRO::TChange change;
  unsigned int nAt = 0;
  for (bool bMore = changes.IsOk() && changes->GetFirst(change, nAt); bMore; bMore = changes->GetNext(change, nAt))
    aTexts.push_back(change.pszDescription.ToUTF8String());
  return aTexts;
}

bool Contains(const VCM::CArray<CNodePtr>& aNodes, CNode* pNode)
{
  for (int i = 0; i < aNodes.GetCount(); ++i)
    if (static_cast<CNode*>(aNodes[i]) == pNode)
      return true;
  return false;
}

std::vector<std::string> Errors()
{
  std::vector<std::string> aErrors;
  for (const std::string& strRow : TEST::LogPaneRows())
    if (strRow.find("Failed to copy streams.") != std::string::npos)
      aErrors.push_back(strRow);
  return aErrors;
}

// ---- The confirmation --------------------------------------------------------------------------

TEST(ReposSyncGuiTest, TheConfirmationNamesTheSourceAndOnlyYesSubmits)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // The changesets demo_test holds before the test writes any.
    const size_t nSeeded = Descriptions(t, DEMO_TEST).size();
    ASSERT_GT(nSeeded, 0u) << "the demo's own";
    CModalDriver tDriver;
    std::vector<std::string> aListed;
    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    tDriver.Script({Pick(TPick(), &aListed), CModalDriver::PressId(wxID_OK)});
    t.pFactory->SynchroniseStream(CPerspectivePtr(), DEMO_TEST, VCM::CFilePath());
    EXPECT_EQ(aListed, (std::vector<std::string>{"Select a Project Item", "StreamSelectorMainPg", "latest", "box off"}))
      << "a source with no changeset opens at the latest state";
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{QUESTION});
    EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{wxYES | wxNO | wxICON_QUESTION});
    EXPECT_FALSE(t.tServer.LogHas("clobber")) << "No submits nothing";
    EXPECT_EQ(Descriptions(t, DEMO_TEST).size(), nSeeded);

    // The box itself: its caption, and No remembered under its name.
    CProbe::Record().nMessageBoxAnswer = -1;
    std::string strTitle;
    tDriver.Script({Pick(TPick()), CModalDriver::PressId(wxID_OK)});
    tDriver.Script({[&](wxDialog& tDialog) { strTitle = tDialog.GetTitle().utf8_string(); },
                    CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnNo")});
    t.pFactory->SynchroniseStream(CPerspectivePtr(), DEMO_TEST, VCM::CFilePath());
    EXPECT_EQ(strTitle, "Synchronise Stream");
    const std::string strSettings = TEST::DialogSettingsText();
    EXPECT_NE(strSettings.find("[Dlgs/MsgStreamSyncConfirmation]"), std::string::npos) << strSettings;
    EXPECT_NE(strSettings.find("retcode=5104"), std::string::npos) << strSettings;

    // Remembered No: no box, and never a submit.
    const size_t nShown = tDriver.GetEntered().size();
    Synchronise(t, tDriver, TPick());
    EXPECT_EQ(tDriver.GetEntered().size(), nShown + 1) << "the selector alone";
    EXPECT_FALSE(t.tServer.LogHas("clobber"));
    EXPECT_EQ(Descriptions(t, DEMO_TEST).size(), nSeeded);
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

TEST(ReposSyncGuiTest, ARememberedYesSubmitsWithoutAsking)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // The changesets demo_test holds before the test writes any.
    const size_t nSeeded = Descriptions(t, DEMO_TEST).size();
    ASSERT_GT(nSeeded, 0u) << "the demo's own";
    CProbe::Record().nMessageBoxAnswer = -1;
    CModalDriver tDriver;
    tDriver.Script({Pick(TPick()), CModalDriver::PressId(wxID_OK)});
    tDriver.Script({CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnYes")});
    t.pFactory->SynchroniseStream(CPerspectivePtr(), DEMO_TEST, VCM::CFilePath());
    ASSERT_EQ(Descriptions(t, DEMO_TEST).size(), nSeeded + 1);

    const size_t nShown = tDriver.GetEntered().size();
    Synchronise(t, tDriver, TPick("/demo/demo_dev", "dir"));
    EXPECT_EQ(tDriver.GetEntered().size(), nShown + 1) << "the selector alone";
    EXPECT_EQ(Descriptions(t, DEMO_TEST).size(), nSeeded + 2);
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// ---- The selector -------------------------------------------------------------------------------

TEST(ReposSyncGuiTest, TheSelectorOpensWithTheChoiceItIsGivenAndTellsItBack)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    VCM::CFilePath stream(L"/demo/demo_dev");
    VCM::CFilePath folder(L"dir/sub");
    VCM::CString strChange(L"3");
    VWC::CStreamSelector tSelector(nullptr, t.pFactory, stream, folder, strChange, false);
    CModalDriver tDriver;
    TEST::TSelectorState tState;
    tDriver.Script({[&](wxDialog& tDialog) { TEST::ReadSelector(tDialog, tState); }, CModalDriver::PressId(wxID_OK)});
    ASSERT_EQ(tSelector.RunPropertySheet(), wxID_OK);
    EXPECT_EQ(tState.strTitle, "Stream Selector");
    EXPECT_EQ(tState.strStream, "/demo/demo_dev");
    EXPECT_EQ(tState.strFolder, "dir/sub");
    EXPECT_EQ(tState.strChangeset, "3");
    unsigned int nStreamID = 0, nFolderID = 0;
    VCM::CFilePath path;
    bool bLatest = true;
    VCM::CString strText;
    ASSERT_TRUE(tSelector.GetSelectedStreamInfo(nStreamID, nFolderID, path, bLatest, strText));
    EXPECT_EQ(nStreamID, DEMO_DEV);
    EXPECT_NE(nFolderID, 0u);
    EXPECT_EQ(path.GeneratePath(L'/', true), VCM::CString(L"/dir/sub"));
    EXPECT_FALSE(bLatest);
    EXPECT_EQ(strText, VCM::CString(L"3"));
    EXPECT_EQ(tSelector.GetSelection(), VCM::CString(L"/demo/demo_dev`dir/sub^3"));
  });
}

// ---- What each source makes --------------------------------------------------------------------

TEST(ReposSyncGuiTest, EachSourceMakesOneChangesetDescribedByIt)
{
  const struct
  {
    TPick tPick;
    const char* pszTarget;
    const char* pszDescription;
    const char* pszDisplay;
  } cases[] = {
    {TPick(), "", "Synchronised with '/demo/demo_dev'", ""},
    {TPick("/demo/demo_dev", "dir/sub"), "", "Synchronised with '/demo/demo_dev/dir/sub'", ""},
    {TPick("/demo/demo_dev", "/dir/"), "dir", "Synchronised with '/demo/demo_dev/dir'", ""},
    {TPick("/demo/demo_dev", "", "3"), "", "Synchronised with '/demo/demo_dev' (Changeset 3)", "Changeset 3"},
    {TPick("/demo/demo_dev", "dir", "1"), "", "Synchronised with '/demo/demo_dev/dir' (Changeset 1)", "Changeset 1"},
  };
  for (const auto& test : cases)
  {
    SCOPED_TRACE(test.pszDescription);
    TEST::RunOnDemoRepos({}, [&](TDemoRepos& t) {
      CStreamNode* pSource = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(DEMO_DEV));
      CStreamNode* pTarget = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(DEMO_TEST));
      ASSERT_NE(pSource, nullptr);
      ASSERT_NE(pTarget, nullptr);
      ASSERT_TRUE(TEST::IdleUntil([] { return MainFrame().GetRecursiveRefreshNodes().GetCount() == 0; }));
      CProbe::Record().nMessageBoxAnswer = wxID_YES;
      // The seed's changesets of demo_test, and the number the next one gets.
      std::vector<std::string> aExpected = Descriptions(t, DEMO_TEST);
      ASSERT_FALSE(aExpected.empty()) << "the demo's own";
      const std::string strNext = t.tServer.Rows("SELECT MAX(id) + 1 FROM changeset");
      aExpected.insert(aExpected.begin(), test.pszDescription);
      CModalDriver tDriver;
      Synchronise(t, tDriver, test.tPick, test.pszTarget);
      EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(TEST::LogPaneRows());
      EXPECT_EQ(Descriptions(t, DEMO_TEST), aExpected);
      const std::string strNote = "clobber of stream 3 with stream 2: status 0, changeset " + strNext + " '" +
                                  test.pszDescription + "' display '" + test.pszDisplay + "'";
      EXPECT_TRUE(TEST::WaitFor([&] { return t.tServer.LogHas(strNote); })) << strNote << "\n" << t.tServer.Log();
      EXPECT_TRUE(Contains(MainFrame().GetRecursiveRefreshNodes(), pTarget)) << "the target's node is refreshed";
      EXPECT_FALSE(Contains(MainFrame().GetRecursiveRefreshNodes(), pSource)) << "the source's is not";
      EXPECT_FALSE(Contains(MainFrame().GetSingleRefreshNodes(), pSource));
    });
  }
}

// ---- What fails --------------------------------------------------------------------------------

TEST(ReposSyncGuiTest, AnIdenticalSourceIsAnErrorRowAndWritesNothing)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // The changesets demo_test holds before the test writes any.
    const size_t nSeeded = Descriptions(t, DEMO_TEST).size();
    ASSERT_GT(nSeeded, 0u) << "the demo's own";
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    CModalDriver tDriver;
    Synchronise(t, tDriver, TPick());
    ASSERT_EQ(Descriptions(t, DEMO_TEST).size(), nSeeded + 1);
    CStreamNode* pTarget = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(DEMO_TEST));
    ASSERT_TRUE(TEST::IdleUntil([] { return MainFrame().GetRecursiveRefreshNodes().GetCount() == 0; }));
    Synchronise(t, tDriver, TPick());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Failed to copy streams. The 2 streams are identical."});
    EXPECT_EQ(Descriptions(t, DEMO_TEST).size(), nSeeded + 1);
    EXPECT_FALSE(Contains(MainFrame().GetRecursiveRefreshNodes(), pTarget)) << "nothing to refresh";
  });
}

TEST(ReposSyncGuiTest, WithoutTheSubmitRightNothingIsWritten)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // The changesets demo_test holds before the test writes any.
    const size_t nSeeded = Descriptions(t, DEMO_TEST).size();
    ASSERT_GT(nSeeded, 0u) << "the demo's own";
    ASSERT_TRUE(TEST::TakeAwayTheSubmitRight(t));

    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    CModalDriver tDriver;
    Synchronise(t, tDriver, TPick());
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Failed to copy streams. You do not have permission to submit to the version."});
    EXPECT_EQ(Descriptions(t, DEMO_TEST).size(), nSeeded);
  });
}

TEST(ReposSyncGuiTest, ACancelledSelectorEndsItWithoutAWord)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    CModalDriver tDriver;
    tDriver.Script({Pick(TPick()), CModalDriver::PressId(wxID_CANCEL)});
    t.pFactory->SynchroniseStream(CPerspectivePtr(), DEMO_TEST, VCM::CFilePath());
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(t.tServer.LogHas("clobber"));
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// OK on a choice that cannot be taken leaves the sheet open (with a box
// only for a changeset the stream lacks); Cancel then ends it with nothing
// submitted and no error row.
TEST(ReposSyncGuiTest, AnUnusableChoiceOrAnOfflineViewKeepsTheSheetOpen)
{
  const struct
  {
    TPick tPick;
    bool bGivenButEmpty;
    bool bOffline;
    std::vector<std::string> aBoxes;
  } cases[] = {
    {TPick(), true, false, {}},
    {TPick("/demo/demo_dev", "", "99"), false, false, {"The selected changeset does not exist."}},
    {TPick(""), false, true, {"You must select a stream for this operation"}},
  };
  for (const auto& test : cases)
  {
    SCOPED_TRACE(test.tPick.strChangeset + (test.bOffline ? " offline" : ""));
    TEST::RunOnDemoRepos({}, [&](TDemoRepos& t) {
      if (test.bOffline)
        t.pView->GoOffline();
      CProbe::Record().nMessageBoxAnswer = wxID_OK;
      CModalDriver tDriver;
      bool bStillOpen = false;
      tDriver.Script({Pick(test.tPick),
                      [&](wxDialog& tDialog) {
                        if (test.bGivenButEmpty)
                          TEST::ClickRadio(tDialog, "btnSelectedChange");
                      },
                      CModalDriver::PressId(wxID_OK),
                      [&](wxDialog& tDialog) { bStillOpen = dynamic_cast<VWC::CStreamSelector*>(&tDialog) != nullptr; },
                      CModalDriver::PressId(wxID_CANCEL)});
      t.pFactory->SynchroniseStream(CPerspectivePtr(), DEMO_TEST, VCM::CFilePath());
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_TRUE(bStillOpen);
      EXPECT_EQ(CProbe::Record().aMessageBoxes, test.aBoxes);
      EXPECT_TRUE(Errors().empty());
      EXPECT_FALSE(t.tServer.LogHas("clobber"));
    });
  }
}

} // namespace
} // namespace KOLVEX
