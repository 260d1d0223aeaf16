// The client's own merge dialog (a fake here): refused for binary
// types, otherwise handed everything and answering its saved state.

#include "FakeMergeDialog.h"
#include "LaunchFixture.h"
#include "VFHMemReadStream.h"
#include "VRWWorkspacePtr.h"

namespace KOLVEX {
namespace TEST {
namespace {

// The class serves both TEST_P and TEST_F. The TEST_F tests run without a parameter, so neither
// they nor the helpers here may call GetParam().
class BuiltInMergeTest : public CLaunchFixture, public ::testing::WithParamInterface<bool>
{
protected:
  BuiltInMergeTest()
  {
    // The fake dialog keeps its record, its answer and its hook in static members, which outlive a
    // test. They are cleared before and after each one so that nothing carries over.
    TEST::CFakeMergeDialog::Reset();
    VRO::TMIMEApp own;
    own.strName = L"Kolvex";
    own.strPath = VRO::TMIMEApp::KOLVEX_TOOL_PATH;
    // Both types get the built-in tool as their default. The binary refusal therefore comes from
    // the tool's own limit and not from a type without an application.
    Configure(VRO::CMIMEAppConfig::APP_MERGE, TextFilter(), own, true);
    Configure(VRO::CMIMEAppConfig::APP_MERGE, BinaryFilter(), own, true);
  }
  ~BuiltInMergeTest() override { TEST::CFakeMergeDialog::Reset(); }

  // The streams are built over the member strings and live for this one call. The last argument
  // asks for the default application, so no choice has to be made.
  bool Merge(const VDB::TMIMERecord& type, VRW::CWorkspacePtr& workspace)
  {
    VFH::CMemReadStream base(m_strBase.data(), m_strBase.size(), false);
    VFH::CMemReadStream file1(m_strFile1.data(), m_strFile1.size(), false);
    VFH::CMemReadStream file2(m_strFile2.data(), m_strFile2.size(), false);
    return m_tProxy.RunMerge(nullptr, &base, &file1, &file2, L"/w/result.c", workspace, L"Resolve", L"Mine",
                             L"Theirs", type, true);
  }

  std::string m_strBase = WideBytes(L"base");
  std::string m_strFile1 = WideBytes(L"one");
  std::string m_strFile2 = WideBytes(L"two");
};

TEST_F(BuiltInMergeTest, ABinaryTypeIsRefusedWithTheWarning)
{
  VRW::CWorkspacePtr workspace;
  EXPECT_FALSE(Merge(BinaryType(), workspace));
  // The refusal must come before a dialog is made, and it is a line in the frame's log.
  EXPECT_EQ(TEST::CFakeMergeDialog::s_tRecord.nMade, 0);
  const std::vector<TEST::CFakeFrame::TLogLine> aLog = m_tFrame.GetLog();
  ASSERT_EQ(aLog.size(), 1u);
  EXPECT_EQ(aLog[0].nKind, TEST::CFakeFrame::LOG_WARNING);
  EXPECT_EQ(aLog[0].strText, L"The Kolvex Resolve Tool does not support binary files.");
}

TEST_P(BuiltInMergeTest, TheDialogGetsEverythingAndItsSavedStateIsTheAnswer)
{
  const bool bSaved = GetParam();
  TEST::CFakeMergeDialog::s_bSaved = bSaved;
  m_tFrame.SetToolbarStatus(1);
  // The raw pointer stays beside the smart pointer so that the events can be read after the merge.
  // It is good for as long as workspace keeps the object.
  CRecordingWorkspace* pWorkspace = new CRecordingWorkspace;
  VRW::CWorkspacePtr workspace(pWorkspace);
  // The hook writes into the same list as Detach() and Attach(). The single list then proves the
  // order: the workspace is detached before the dialog shows and attached again after it.
  TEST::CFakeMergeDialog::s_fnWhileShown = [pWorkspace] { pWorkspace->m_aEvents.push_back("shown"); };
  // The fake's s_bSaved is the expected return value, so the test runs once with false and once
  // with true.
  EXPECT_EQ(Merge(TextType(), workspace), bSaved);
  const TEST::CFakeMergeDialog::TRecord& record = TEST::CFakeMergeDialog::s_tRecord;
  EXPECT_EQ(record.nMade, 1);
  EXPECT_EQ(record.strBase, m_strBase);
  EXPECT_EQ(record.strFile1, m_strFile1);
  EXPECT_EQ(record.strFile2, m_strFile2);
  EXPECT_EQ(record.strResultPath, L"/w/result.c");
  EXPECT_EQ(record.tFileType, TextType());
  EXPECT_EQ(record.strTitle, L"Resolve");
  EXPECT_EQ(record.strFile1Header, L"Mine");
  EXPECT_EQ(record.strFile2Header, L"Theirs");
  EXPECT_TRUE(record.bToolbarFlag);
  EXPECT_EQ(pWorkspace->m_aEvents, (std::vector<std::string>{"detach", "shown", "attach"}));
}

INSTANTIATE_TEST_SUITE_P(SavedOrNot, BuiltInMergeTest, ::testing::Bool());

// A fresh setup names no merge application for any type: the default merge
// is the client's own dialog, while choosing one still says none is set.
class FreshSetupMergeTest : public CLaunchFixture
{};

TEST_F(FreshSetupMergeTest, TheDefaultMergeIsTheBuiltInDialogUntilAnApplicationIsSet)
{
  TEST::CFakeMergeDialog::Reset();
  TEST::CFakeMergeDialog::s_bSaved = true;
  const std::string strBase = WideBytes(L"base"), strFile1 = WideBytes(L"one"), strFile2 = WideBytes(L"two");
  // Each call builds new streams and an empty workspace pointer, so the second merge does not
  // depend on where the first one left its streams.
  auto fnMerge = [&](bool bUseDefault) {
    VFH::CMemReadStream base(strBase.data(), strBase.size(), false);
    VFH::CMemReadStream file1(strFile1.data(), strFile1.size(), false);
    VFH::CMemReadStream file2(strFile2.data(), strFile2.size(), false);
    VRW::CWorkspacePtr workspace;
    return m_tProxy.RunMerge(nullptr, &base, &file1, &file2, L"/w/result.c", workspace, L"Resolve", L"Mine", L"Theirs",
                             TextType(), bUseDefault);
  };
  // The order of the two calls matters. The first raises the dialog count to 1. The second must
  // leave it at 1 and add the one message box, which shows that the built-in dialog stands in for
  // a missing default but not for a choice.
  EXPECT_TRUE(fnMerge(true));
  EXPECT_EQ(TEST::CFakeMergeDialog::s_tRecord.nMade, 1);
  EXPECT_EQ(TEST::CFakeMergeDialog::s_tRecord.strFile2, strFile2);
  EXPECT_FALSE(fnMerge(false));
  EXPECT_EQ(TEST::CFakeMergeDialog::s_tRecord.nMade, 1) << "a choice among none opens nothing";
  EXPECT_EQ(m_tApp.GetMessageBoxes().size(), 1u);
  // This fixture has no destructor that clears the fake, so the test does it itself. The checks
  // above are EXPECTs, which do not leave the function early.
  TEST::CFakeMergeDialog::Reset();
}

TEST_F(BuiltInMergeTest, TheToolbarFlagFollowsTheFramesStatus)
{
  // Status 0 must give a false flag, where the test above sets 1 and expects true.
  m_tFrame.SetToolbarStatus(0);
  VRW::CWorkspacePtr workspace;
  Merge(TextType(), workspace);
  EXPECT_EQ(TEST::CFakeMergeDialog::s_tRecord.nMade, 1);
  EXPECT_FALSE(TEST::CFakeMergeDialog::s_tRecord.bToolbarFlag);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
