// Check-outs of more files than one message's id list holds, in one change
// proxy and one commit, against the local server: the server is told in
// as many calls as the ids need, and afterwards the server's marks, the
// database's check-outs and the files' modes agree. A commit whose
// database write fails after the server was told leaves all three as they
// were.

#include "ChangeFixture.h"

#include "TDBThrowExcept.h"
#include "TDBDatabaseError.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

// One more file than one message's id list held before: 16,378 ids.
const int FILE_COUNT = 16379;

std::wstring Relative(int n)
{
  return L"big/d" + std::to_wstring(n / 1000) + L"/f" + std::to_wstring(n) + L".txt";
}

class ChangeLargeCheckoutTest : public WorkspaceTest
{
protected:
  void SetUp() override
  {
    const std::string strImport = NewFolder("import");
    mkdir((strImport + "/big").c_str(), 0755);
    for (int i = 0; i < FILE_COUNT; ++i)
    {
      if (i % 1000 == 0)
        mkdir((strImport + "/big/d" + std::to_string(i / 1000)).c_str(), 0755);
      const std::string strPath = strImport + "/" + VCM::CString(Relative(i)).ToUTF8String();
      const int nFd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(nFd, 0);
      ASSERT_EQ(write(nFd, "x\n", 2), 2);
      close(nFd);
    }
    Start("A", {"--import", std::to_string(DEMO_DEV) + ":" + strImport});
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
    for (int i = 0; i < FILE_COUNT; ++i)
    {
      VCM::CFilePath path(Relative(i).c_str());
      EXPECT_EQ(proxy->EditFile(path, 2, nullptr, VCM::CString(), false), VRW::frSuccess) << i;
    }
    return proxy->Commit(false);
  }

  // How many files the server marks as being changed, read from its own
  // store: its file status call answers one message's worth.
  size_t ServerMarks()
  {
    const std::string strStore = m_tDir.File("server-data") + "/server.sqlite";
    sqlite3* pHandle = nullptr;
    EXPECT_EQ(sqlite3_open_v2(strStore.c_str(), &pHandle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* pCount = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(pHandle, "SELECT count(DISTINCT file_id) FROM file_changing WHERE stream_id = 2", -1,
                                 &pCount, nullptr),
              SQLITE_OK);
    const size_t nMarked = sqlite3_step(pCount) == SQLITE_ROW ? static_cast<size_t>(sqlite3_column_int(pCount, 0)) : 0;
    sqlite3_finalize(pCount);
    sqlite3_close(pHandle);
    return nMarked;
  }

  size_t DatabaseCheckOuts()
  {
    size_t nCheckedOut = 0;
    VRW::TObjectInvokeRef<VRW::CChangeItemProxy> items = m_tWorkspace.GetObject()->GetChangeItemProxy();
    VDB::TChangeItemRecord item;
    for (bool b = items->GetFirstItem(0, item); b; b = items->GetNextItem(item))
      nCheckedOut += item.bCheckedOut ? 1 : 0;
    return nCheckedOut;
  }

  // How many of the files have each write mode.
  std::map<unsigned, size_t> WriteModes()
  {
    std::map<unsigned, size_t> mapModes;
    for (int i = 0; i < FILE_COUNT; ++i)
      ++mapModes[Mode(m_strFolder + "/" + VCM::CString(Relative(i)).ToUTF8String()) & 0222u];
    return mapModes;
  }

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

} // namespace
} // namespace TEST
} // namespace KOLVEX
