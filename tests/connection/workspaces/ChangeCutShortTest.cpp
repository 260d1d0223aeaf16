// A revert cut short after it put the user's edit aside and placed the
// server's bytes, as a killed client leaves it: the record beside the
// database and the file put aside. The next open puts the edit back when
// the database did not take the commit, and lets go of it when it did;
// either way the record goes, with one log row.

#include "ChangeFixture.h"

#include "VRWCommitPlan.h"
#include "VRWCommitRecord.h"
#include "VRWDiskJournal.h"
#include "VRWWSDatabase.h"

#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

struct TCutShortCase
{
  const char* pszName;
  bool bDatabaseTookIt;
  // Whether the file holds the user's edit afterwards, else the server's bytes.
  bool bEditBack;
};

class ChangeCutShortTest : public ChangeTest, public ::testing::WithParamInterface<TCutShortCase>
{
};

TEST_P(ChangeCutShortTest, TheNextOpenFinishesOrUndoesARevertCutShort)
{
  const TCutShortCase& tCase = GetParam();
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  const std::string strFile = m_strA + "/a.txt";
  const std::string strServerBytes = ReadFile(strFile);
  WriteFile(strFile, "the user's edit\n");
  std::string strAside;
  std::string strRecordFile;
  {
    VRW::CCommitRecord record;
    ASSERT_TRUE(record.Write(A().GetDBPath().ToUTF8String(), {},
                             {{VRW::CCommitPlan::TDiskStep::kRestore, true, 0644, strFile, std::string()}}));
    strRecordFile = A().GetDBPath().ToUTF8String() + ".commit-" + record.ID();
    strAside = VRW::CDiskJournal::NameBeside(strFile, "aside", record.ID(), 0);
    ASSERT_EQ(rename(strFile.c_str(), strAside.c_str()), 0);
    WriteFile(strFile, strServerBytes);
    if (tCase.bDatabaseTookIt)
      A().GetDB()->NoteCommitDone(record.ID());
  }
  const size_t nInfos = m_tProxy.m_aInfos.size();
  m_pView = NewDemoView();
  VRW::TObjectRef<VRW::CWorkspace> reopened = Workspaces().GetWorkspaceByID(A().GetWorkspaceID());
  ASSERT_TRUE(reopened.IsOk());
  reopened.GetObject()->GetDB();
  EXPECT_EQ(ReadFile(strFile), tCase.bEditBack ? "the user's edit\n" : strServerBytes);
  EXPECT_FALSE(Exists(strAside));
  EXPECT_FALSE(Exists(strRecordFile));
  ASSERT_EQ(m_tProxy.m_aInfos.size(), nInfos + 1);
  EXPECT_EQ(m_tProxy.m_aInfos.back(),
            VCM::CString(L"The workspace 'Main' was repaired after a commit that was cut short: 1 files are as its "
                         L"database holds them."));
}

const TCutShortCase CUT_SHORT_CASES[] = {
  {"DatabaseWithout", false, true},
  {"DatabaseWith", true, false},
};

INSTANTIATE_TEST_SUITE_P(BothWays, ChangeCutShortTest, ::testing::ValuesIn(CUT_SHORT_CASES),
                         [](const ::testing::TestParamInfo<TCutShortCase>& info) { return info.param.pszName; });

} // namespace
} // namespace TEST
} // namespace KOLVEX
