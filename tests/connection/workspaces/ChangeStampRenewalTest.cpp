// A racily clean file is vouched for again once a content comparison has
// found it unchanged after the tick of its last write: each way a file
// becomes racily clean (a get, a check-out's new mode, a check-in kept
// checked out) × each way it is compared by content (the change proxy's
// type 2, the listing's modified mark). After the renewal the quick test
// answers "unchanged" without the bytes, and a same-size rewrite with its
// time put back is still seen.

#include "ChangeFixture.h"

#include "VRWFileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

struct TRenewalCase
{
  const char* pszName;
  const char* pszWhat;
  // What made a.txt racily clean, after the update of the fixture.
  void (*pfnBefore)(VRW::CWorkspace& ws);
  // Whether the listing's look (else the proxy's type 2) compares it.
  bool bByListing;
};

void AfterGet(VRW::CWorkspace&) {}

void AfterCheckOut(VRW::CWorkspace& ws)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  VCM::CFilePath path(L"a.txt");
  ASSERT_EQ(proxy->EditFile(path, 2, nullptr, VCM::CString(), false), VRW::frSuccess);
  ASSERT_FALSE(proxy->Commit(false));
}

void AfterCheckInKept(VRW::CWorkspace& ws)
{
  AfterCheckOut(ws);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  VCM::CFilePath path(L"a.txt");
  VRW::CCheckinParams params;
  params.KeepCheckedOut(true);
  ASSERT_EQ(proxy->CheckinFile(path, params), VRW::frSuccess);
  ASSERT_FALSE(proxy->Commit(false));
}

const TRenewalCase RENEWAL_CASES[] = {
  {"GetThenProxy", "after a get, compared by the proxy", AfterGet, false},
  {"GetThenListing", "after a get, compared by the listing", AfterGet, true},
  {"CheckOutThenProxy", "after a check-out, compared by the proxy", AfterCheckOut, false},
  {"CheckInKeptThenProxy", "after a check-in kept checked out, compared by the proxy", AfterCheckInKept, false},
};

class ChangeStampRenewalTest : public ChangeTest, public ::testing::WithParamInterface<TRenewalCase>
{
protected:
  std::string InA(const std::string& strPath) const { return m_strA + "/" + strPath; }

  // Until the coarse clock has passed the file's last change.
  void WaitPastChange(const std::string& strPath)
  {
    struct stat info;
    ASSERT_EQ(lstat(strPath.c_str(), &info), 0);
    for (int i = 0; i < 2000; ++i)
    {
      const timespec now = VRW::CFileStamp::Now();
      if (now.tv_sec > info.st_ctim.tv_sec ||
          (now.tv_sec == info.st_ctim.tv_sec && now.tv_nsec > info.st_ctim.tv_nsec))
        return;
      usleep(1000);
    }
    FAIL() << "the clock did not pass the file's change time";
  }

  VRW::TFileResult Quick(const wchar_t* pszPath)
  {
    VCM::CFilePath path(pszPath);
    return Proxy(A())->IsFileChanged(path, 1, nullptr);
  }
};

TEST_P(ChangeStampRenewalTest, AFileFoundUnchangedByItsContentIsVouchedForByTheQuickTestFromThenOn)
{
  const TRenewalCase& tCase = GetParam();
  {
    SCOPED_TRACE(tCase.pszWhat);
    ASSERT_NO_FATAL_FAILURE(tCase.pfnBefore(A()));
    const std::string strBefore = ReadFile(InA("a.txt"));
    // The stamp kept was taken within the tick of the file's last write or
    // before its new mode: it cannot vouch for the file.
    EXPECT_EQ(Quick(L"a.txt"), VRW::frContentsChanged);
    ASSERT_NO_FATAL_FAILURE(WaitPastChange(InA("a.txt")));
    if (tCase.bByListing)
    {
      EXPECT_EQ(State(A(), L"a.txt") & VRO::CFileEnum::STATE_MODIFIED, 0u);
    }
    else
    {
      VCM::CFilePath path(L"a.txt");
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
      EXPECT_EQ(proxy->IsFileChanged(path, 2, nullptr), VRW::frUnchanged);
      EXPECT_EQ(proxy->IsFileChanged(path, 1, nullptr), VRW::frUnchanged) << "the same proxy vouches at once";
    }
    EXPECT_EQ(Quick(L"a.txt"), VRW::frUnchanged) << "the renewed stamp is kept in the workspace database";

    // A rewrite of as many bytes with its time put back moves the change
    // time: the renewed stamp no longer vouches for it.
    struct stat info;
    ASSERT_EQ(lstat(InA("a.txt").c_str(), &info), 0);
    const mode_t nMode = info.st_mode & 07777;
    std::string strEdited = strBefore;
    strEdited[0] = strEdited[0] == 'x' ? 'y' : 'x';
    WriteFile(InA("a.txt"), strEdited);
    const struct timespec aTimes[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, InA("a.txt").c_str(), aTimes, 0), 0);
    EXPECT_EQ(Quick(L"a.txt"), VRW::frContentsChanged);
    VCM::CFilePath path(L"a.txt");
    EXPECT_EQ(Proxy(A())->IsFileChanged(path, 2, nullptr), VRW::frContentsChanged);
    if (tCase.bByListing)
    {
      EXPECT_NE(State(A(), L"a.txt") & VRO::CFileEnum::STATE_MODIFIED, 0u);
    }
    EXPECT_EQ(Quick(L"a.txt"), VRW::frContentsChanged) << "a changed file renews nothing";

    // Back as it was for the next case, and vouched for again once seen.
    WriteFile(InA("a.txt"), strBefore);
    chmod(InA("a.txt").c_str(), nMode);
    ASSERT_NO_FATAL_FAILURE(WaitPastChange(InA("a.txt")));
    EXPECT_EQ(Proxy(A())->IsFileChanged(path, 2, nullptr), VRW::frUnchanged);
    EXPECT_EQ(Quick(L"a.txt"), VRW::frUnchanged);
  }
}

INSTANTIATE_TEST_SUITE_P(EachWay, ChangeStampRenewalTest, ::testing::ValuesIn(RENEWAL_CASES),
                         [](const ::testing::TestParamInfo<TRenewalCase>& info) { return info.param.pszName; });

} // namespace
} // namespace TEST
} // namespace KOLVEX
