// A racily clean file is vouched for again once a content comparison has
// found it unchanged after the tick of its last write: each way a file
// becomes racily clean (a get, a check-out's new mode, a check-in kept
// checked out) × each way it is compared by content (the change proxy's
// type 2, the listing's modified mark). After the renewal the quick test
// answers "unchanged" without the bytes, and a same-size rewrite with its
// time put back is still seen.

#include "ChangeFixture.h"

#include "VRWFileStamp.h"

#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

// What the quick test must answer before the renewal. A get and a new mode
// date the file after the stamp's reading, so their stamp never vouches; a
// check-in leaves the file as it was, so its stamp vouches unless the
// check-in fell within the tick of the file's last change.
enum class TFirstLook
{
  kRacy,
  kVouched,
  kEither,
};

struct TRenewalCase
{
  const char* pszName;
  const char* pszWhat;
  // What made a.txt racily clean, after the update of the fixture.
  TFirstLook (*pfnBefore)(VRW::CWorkspace& ws, const std::string& strLocal);
  // Whether the listing's look (else the proxy's type 2) compares it.
  bool bByListing;
};

bool Before(const timespec& a, const timespec& b)
{
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

void Rewrite(const std::string& strLocal)
{
  std::string strBytes;
  {
    std::ifstream in(strLocal, std::ios::binary);
    strBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::ofstream out(strLocal, std::ios::binary | std::ios::trunc);
  out << strBytes;
}

TFirstLook AfterGet(VRW::CWorkspace&, const std::string&) { return TFirstLook::kRacy; }

TFirstLook AfterCheckOut(VRW::CWorkspace& ws, const std::string&)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  VCM::CFilePath path(L"a.txt");
  EXPECT_EQ(proxy->EditFile(path, 2, nullptr, VCM::CString(), false), VRW::frSuccess);
  EXPECT_FALSE(proxy->Commit(false));
  return TFirstLook::kRacy;
}

// The stamp is read somewhere between the two clock readings around the
// check-in: only a change time on either side of both decides the answer.
TFirstLook AfterCheckInKept(VRW::CWorkspace& ws, const std::string& strLocal)
{
  AfterCheckOut(ws, strLocal);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  VCM::CFilePath path(L"a.txt");
  VRW::CCheckinParams params;
  params.KeepCheckedOut(true);
  // Rewritten just before, so the check-in mostly falls within its tick.
  Rewrite(strLocal);
  const timespec before = VRW::CFileStamp::Now();
  EXPECT_EQ(proxy->CheckinFile(path, params), VRW::frSuccess);
  const timespec after = VRW::CFileStamp::Now();
  EXPECT_FALSE(proxy->Commit(false));
  struct stat info;
  EXPECT_EQ(lstat(strLocal.c_str(), &info), 0);
  if (!Before(info.st_ctim, after))
    return TFirstLook::kRacy;
  return Before(info.st_ctim, before) ? TFirstLook::kVouched : TFirstLook::kEither;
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
    const TFirstLook eFirst = tCase.pfnBefore(A(), InA("a.txt"));
    ASSERT_FALSE(HasFailure());
    const std::string strBefore = ReadFile(InA("a.txt"));
    // A stamp taken within the tick of the file's last write or before its
    // new mode cannot vouch for the file.
    const VRW::TFileResult eQuick = Quick(L"a.txt");
    if (eFirst == TFirstLook::kRacy)
      EXPECT_EQ(eQuick, VRW::frContentsChanged);
    else if (eFirst == TFirstLook::kVouched)
      EXPECT_EQ(eQuick, VRW::frUnchanged);
    else
      EXPECT_TRUE(eQuick == VRW::frContentsChanged || eQuick == VRW::frUnchanged) << eQuick;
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
