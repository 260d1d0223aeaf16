// Check-outs of more files than one message's id list holds, and of a
// hundred thousand, in one change proxy and one commit, against the local
// server: the server is told in
// as many calls as the ids need, and afterwards the server's marks, the
// database's check-outs and the files' modes agree. A commit whose
// database write fails after the server was told leaves all three as they
// were.

#include "ChangeFixture.h"
#include "CheckOutTally.h"

#include "TDBThrowExcept.h"
#include "TDBDatabaseError.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

// One more file than one message's id list held before: 16,378 ids.
const int FILE_COUNT = 16379;
// A check-out of any size: six times as many, in one command.
const int LARGEST_COUNT = 100000;

std::wstring Relative(int n)
{
  return BigFile(n);
}

class ChangeLargeCheckoutTest : public WorkspaceTest
{
protected:
  explicit ChangeLargeCheckoutTest(int nFiles = FILE_COUNT) : m_nFiles(nFiles)
  {
    // The server reads the whole import before it listens: slow under a
    // sanitizer.
    m_tServerStart = std::chrono::seconds(300);
  }

  void SetUp() override
  {
    const std::string strImport = NewFolder("import");
    WriteBigImport(strImport, m_nFiles);
    ASSERT_FALSE(HasFatalFailure());
    Start("A", {"--import", std::to_string(DEMO_DEV) + ":" + strImport});
    // The server holds the files now; the disk need not hold them twice.
    std::error_code error;
    std::filesystem::remove_all(strImport, error);
    ASSERT_FALSE(error) << error.message();
    m_strFolder = NewFolder("WA");
    m_tWorkspace = Workspaces().GetWorkspaceByID(AddMain(m_strFolder));
    ASSERT_TRUE(m_tWorkspace.IsOk());
    VCM::CArray<VCM::CString> aConflicts;
    ASSERT_TRUE(UpdateWorkspace(m_tWorkspace, 1, aConflicts));
  }

  void TearDown() override
  {
    TDB::SetThrowExceptOnDBAdd(false);
    TDB::SetThrowExceptOnCount(false);
  }

  // Every file of the import checked out in one proxy: the commit's answer
  // (false: done).
  bool CheckOutAll()
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = m_tWorkspace.GetObject()->GetChangeProxy(nullptr, true);
    for (int i = 0; i < m_nFiles; ++i)
    {
      VCM::CFilePath path(Relative(i).c_str());
      EXPECT_EQ(proxy->EditFile(path, 2, nullptr, VCM::CString(), false), VRW::frSuccess) << i;
    }
    return proxy->Commit(false);
  }

  size_t ServerMarks() { return ServerMarksOfDemoDev(m_tDir.File("server-data")); }
  size_t DatabaseCheckOuts() { return TEST::DatabaseCheckOuts(*m_tWorkspace.GetObject()); }
  std::map<unsigned, size_t> WriteModes() { return TEST::WriteModes(m_strFolder, 0, m_nFiles - 1, Relative); }

  const int m_nFiles;
  std::string m_strFolder;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
};

TEST_F(ChangeLargeCheckoutTest, OneCommitChecksOutMoreFilesThanOneMessageCounts)
{
  EXPECT_FALSE(CheckOutAll());
  EXPECT_EQ(ServerMarks(), static_cast<size_t>(FILE_COUNT));
  EXPECT_EQ(DatabaseCheckOuts(), static_cast<size_t>(FILE_COUNT));
  EXPECT_EQ(WriteModes(), (std::map<unsigned, size_t>{{0200u, FILE_COUNT}})) << "written by the owner only";
}

// The new change items are added after the server was told: a failing add
// undoes the server's marks and the modes, and the database keeps none.
TEST_F(ChangeLargeCheckoutTest, ACommitFailingAfterTheServerStepChangesNothing)
{
  TDB::SetThrowExceptOnCount(true);
  TDB::SetThrowExceptCount(1);
  TDB::SetThrowExceptOnDBAdd(true);
  EXPECT_THROW(CheckOutAll(), TDB::EDatabaseError);
  TDB::SetThrowExceptOnDBAdd(false);
  TDB::SetThrowExceptOnCount(false);
  EXPECT_EQ(ServerMarks(), 0u);
  EXPECT_EQ(DatabaseCheckOuts(), 0u);
  EXPECT_EQ(WriteModes(), (std::map<unsigned, size_t>{{0u, FILE_COUNT}})) << "still read-only";
}

class ChangeLargestCheckoutTest : public ChangeLargeCheckoutTest
{
protected:
  ChangeLargestCheckoutTest() : ChangeLargeCheckoutTest(LARGEST_COUNT) {}
};

TEST_F(ChangeLargestCheckoutTest, OneCommandChecksOutAHundredThousandFiles)
{
  EXPECT_FALSE(CheckOutAll());
  EXPECT_EQ(ServerMarks(), static_cast<size_t>(LARGEST_COUNT));
  EXPECT_EQ(DatabaseCheckOuts(), static_cast<size_t>(LARGEST_COUNT));
  EXPECT_EQ(WriteModes(), (std::map<unsigned, size_t>{{0200u, LARGEST_COUNT}})) << "written by the owner only";
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
