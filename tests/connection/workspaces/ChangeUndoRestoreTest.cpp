// Undoing a check-out puts back the bytes and the time the update left: a
// file that still holds them keeps its inode and only loses its write bits;
// one whose bytes or time changed is written again.

#include "ChangeFixture.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

struct TUndoCase
{
  const char* pszName;
  // What happens to the checked-out file before the undo: nothing, other
  // bytes of the same length (so that only the bytes tell) with the time
  // set back, or a later time with the bytes kept.
  enum TMeanwhile
  {
    kNothing,
    kOtherBytes,
    kOtherTime
  } eMeanwhile;
  bool bWrittenAgain;
};

void SetTime(const std::string& strLocal, time_t nTime)
{
  const struct timespec aTimes[2] = {{nTime, 0}, {nTime, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, strLocal.c_str(), aTimes, 0), 0);
}

class ChangeUndoRestoreTest : public ChangeTest, public ::testing::WithParamInterface<TUndoCase>
{
};

TEST_P(ChangeUndoRestoreTest, PutsBackTheBytesAndTimeWritingOnlyWhatChanged)
{
  const std::string strLocal = m_strA + "/a.txt";
  const std::string strGot = ReadFile(strLocal);
  struct stat got;
  ASSERT_EQ(lstat(strLocal.c_str(), &got), 0);
  ASSERT_FALSE(strGot.empty());
  ASSERT_EQ(got.st_mode & 0222, 0u);

  ASSERT_TRUE(Edit(A(), L"a.txt"));
  ASSERT_NE(Mode(strLocal) & 0200, 0u);
  if (GetParam().eMeanwhile == TUndoCase::kOtherBytes)
  {
    std::string strOther = strGot;
    strOther[0] = strOther[0] == 'x' ? 'y' : 'x';
    WriteFile(strLocal, strOther);
    SetTime(strLocal, got.st_mtime);
  }
  else if (GetParam().eMeanwhile == TUndoCase::kOtherTime)
    SetTime(strLocal, got.st_mtime + 100);
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    VCM::CFilePath path(L"a.txt");
    ASSERT_EQ(proxy->UndoFileCheckout(path, false), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }

  struct stat after;
  ASSERT_EQ(lstat(strLocal.c_str(), &after), 0);
  EXPECT_EQ(ReadFile(strLocal), strGot);
  EXPECT_EQ(after.st_mtime, got.st_mtime);
  EXPECT_EQ(after.st_mode & 0222, 0u);
  EXPECT_EQ(after.st_ino != got.st_ino, GetParam().bWrittenAgain);
  EXPECT_EQ(State(A(), L"a.txt") & 1u, 0u) << "still checked out";
}

const TUndoCase CASES[] = {
  {"Unchanged", TUndoCase::kNothing, false},
  {"BytesChangedTimeKept", TUndoCase::kOtherBytes, true},
  {"TimeChangedBytesKept", TUndoCase::kOtherTime, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChangeUndoRestoreTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<TUndoCase>& tInfo) { return std::string(tInfo.param.pszName); });

} // namespace
} // namespace TEST
} // namespace KOLVEX
