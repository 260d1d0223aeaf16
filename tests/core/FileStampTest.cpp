// The stamp a file's snapshot keeps: which looks at the file it vouches
// for (only one that is certainly the file recorded, never a racy one or
// one of whole seconds), its stored form, and a real file's stamp before
// and after a same-size rewrite whose time is put back.

#include "TempDir.h"
#include "VRWFileDigest.h"
#include "VRWFileStamp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace {

using VRW::CFileStamp;

struct stat File()
{
  struct stat info{};
  info.st_mode = S_IFREG | 0444;
  info.st_mtim = {1000, 500};
  info.st_ctim = {1000, 700};
  info.st_size = 10;
  info.st_ino = 5;
  info.st_dev = 7;
  return info;
}

const timespec LATER = {1001, 0};

// The coarse clock moves on within a few milliseconds.
void WaitPastChange(const struct stat& written)
{
  for (int i = 0; i < 1000; ++i)
  {
    const timespec now = CFileStamp::Now();
    if (now.tv_sec > written.st_ctim.tv_sec ||
        (now.tv_sec == written.st_ctim.tv_sec && now.tv_nsec > written.st_ctim.tv_nsec))
      return;
    usleep(1000);
  }
}

struct TCase
{
  const char* pszName;
  // What the file was when recorded, and when.
  void (*pfnRecorded)(struct stat&, timespec&);
  // What it is when looked at again.
  void (*pfnNow)(struct stat&);
  bool bMatches;
};

void Same(struct stat&, timespec&) {}
void Unchanged(struct stat&) {}

const TCase CASES[] = {
  {"older than its recording, unchanged", Same, Unchanged, true},
  {"modified at the moment recorded", [](struct stat& f, timespec& r) { r = f.st_mtim; }, Unchanged, false},
  {"modified after the moment recorded", [](struct stat&, timespec& r) { r = {1000, 100}; }, Unchanged, false},
  {"changed at the moment recorded", [](struct stat& f, timespec& r) { r = f.st_ctim; }, Unchanged, false},
  {"whole seconds only",
   [](struct stat& f, timespec&) {
     f.st_mtim.tv_nsec = 0;
     f.st_ctim.tv_nsec = 0;
   },
   [](struct stat& f) {
     f.st_mtim.tv_nsec = 0;
     f.st_ctim.tv_nsec = 0;
   },
   false},
  {"other nanoseconds", Same, [](struct stat& f) { f.st_mtim.tv_nsec += 1; }, false},
  {"time put back, change time moved", Same, [](struct stat& f) { f.st_ctim = {1000, 900}; }, false},
  {"other size", Same, [](struct stat& f) { f.st_size += 1; }, false},
  {"other inode", Same, [](struct stat& f) { f.st_ino += 1; }, false},
  {"other device", Same, [](struct stat& f) { f.st_dev += 1; }, false},
  {"a folder now", Same, [](struct stat& f) { f.st_mode = S_IFDIR | 0755; }, false},
};

TEST(FileStampTest, VouchesOnlyForTheFileRecordedWhenItWasNotRacy)
{
  for (const TCase& tCase : CASES)
  {
    SCOPED_TRACE(tCase.pszName);
    struct stat recorded = File();
    timespec when = LATER;
    tCase.pfnRecorded(recorded, when);
    const CFileStamp stamp = CFileStamp::Of(recorded, when);
    struct stat now = recorded;
    tCase.pfnNow(now);
    EXPECT_EQ(stamp.Matches(now), tCase.bMatches);
    EXPECT_EQ(CFileStamp::Decode(stamp.Encode()).Matches(now), tCase.bMatches) << "stored and read back";
  }
  EXPECT_FALSE(CFileStamp().Matches(File())) << "nothing recorded";
}

TEST(FileStampTest, StoredTextThatDoesNotDecodeIsNoStamp)
{
  const CFileStamp stamp = CFileStamp::Of(File(), LATER);
  const std::string strStored = stamp.Encode().ToUTF8String();
  EXPECT_EQ(strStored, "1 1000.500 1000.700 10 5 7 1001.0");
  EXPECT_EQ(CFileStamp::Decode(stamp.Encode()).GetSeconds(), 1000u);
  EXPECT_TRUE(CFileStamp().Encode().IsEmpty());
  for (const char* pszText : {"", "1 1000.500 1000.700 10 5 7", "2 1000.500 1000.700 10 5 7 1001.0",
                              "1 1000.500 1000.700 10 5 7 1001.0 more", "1 1000.1000000000 1000.700 10 5 7 1001.0",
                              "1 1000.-1 1000.700 10 5 7 1001.0", "x"})
  {
    SCOPED_TRACE(pszText);
    EXPECT_TRUE(CFileStamp::Decode(VCM::CString(wxString::FromUTF8(pszText))).IsEmpty());
  }
}

// Stored texts other than the one Encode writes that were always read
// (a plus sign, a longer number of nanoseconds) still give the same stamp.
TEST(FileStampTest, StoredTextInAnotherSpellingGivesTheSameStamp)
{
  const CFileStamp stamp = CFileStamp::Of(File(), LATER);
  for (const char* pszText :
       {"1 +1000.500 1000.700 10 5 7 1001.0", "1 1000.0000000000000000000500 1000.700 10 5 7 1001.0",
        "1 1000.500 1000.700 0000000000000000000000010 5 7 1001.0"})
  {
    SCOPED_TRACE(pszText);
    const CFileStamp read = CFileStamp::Decode(VCM::CString(wxString::FromUTF8(pszText)));
    EXPECT_TRUE(read.SameLook(stamp));
    EXPECT_EQ(read.Encode(), stamp.Encode());
  }
  struct stat before1970 = File();
  before1970.st_mtim = {-5, 500};
  const CFileStamp old = CFileStamp::Of(before1970, LATER);
  EXPECT_EQ(old.Encode().ToUTF8String(), "1 -5.500 1000.700 10 5 7 1001.0");
  EXPECT_TRUE(CFileStamp::Decode(old.Encode()).SameLook(old)) << "a time before 1970 read back";
}

// A real file: vouched for once the clock has moved past its last change,
// and no more once rewritten with as many bytes and its time put back.
TEST(FileStampTest, ARewriteOfTheSameSizeWithItsTimePutBackIsSeen)
{
  TEST::CTempDir dir;
  const std::string strPath = dir.GetPath() + "/f.txt";
  std::ofstream(strPath) << "before\n";
  struct stat written;
  ASSERT_EQ(lstat(strPath.c_str(), &written), 0);
  WaitPastChange(written);
  const CFileStamp stamp = CFileStamp::Take(strPath);
  ASSERT_FALSE(stamp.IsEmpty());
  EXPECT_TRUE(stamp.Matches(strPath));

  std::ofstream(strPath, std::ios::trunc) << "after!\n";
  const struct timespec aTimes[2] = {written.st_atim, written.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, strPath.c_str(), aTimes, 0), 0);
  EXPECT_FALSE(stamp.Matches(strPath));
  EXPECT_TRUE(CFileStamp::Take(dir.GetPath()).IsEmpty()) << "a folder has no stamp";
}

// The stamp a content comparison leaves: only for a file unchanged between
// the look before its bytes were read and the look after, both of whose
// times are older than the moment taken before the first look.
TEST(FileStampTest, AComparisonVouchesOnlyForAFileNotWrittenWhileOrJustBeforeItWasRead)
{
  struct TVouchCase
  {
    const char* pszName;
    void (*pfnAfter)(struct stat&);
    timespec recorded;
    bool bVouches;
  };
  const TVouchCase aCases[] = {
    {"unchanged, older than the moment", Unchanged, LATER, true},
    {"changed while read", [](struct stat& f) { f.st_ctim.tv_nsec += 1; }, LATER, false},
    {"rewritten while read, its time put back", [](struct stat& f) { f.st_ctim = {1000, 800}; }, LATER, false},
    {"grown while read", [](struct stat& f) { f.st_size += 1; }, LATER, false},
    {"changed in the moment's tick", Unchanged, {1000, 700}, false},
    {"modified after the moment", Unchanged, {1000, 600}, false},
  };
  for (const TVouchCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    const struct stat before = File();
    struct stat after = before;
    tCase.pfnAfter(after);
    const CFileStamp stamp = CFileStamp::Vouching(before, tCase.recorded, after);
    EXPECT_EQ(!stamp.IsEmpty(), tCase.bVouches);
    EXPECT_EQ(stamp.IsTrusted(), tCase.bVouches);
    EXPECT_EQ(stamp.Matches(before), tCase.bVouches);
  }
  struct stat whole = File();
  whole.st_mtim.tv_nsec = 0;
  whole.st_ctim.tv_nsec = 0;
  EXPECT_TRUE(CFileStamp::Vouching(whole, LATER, whole).IsEmpty()) << "whole seconds only";
}

// A real file: the comparison that finds its bytes vouches for it once the
// clock has passed its last change, and for nothing when the bytes differ.
TEST(FileStampTest, TheDigestOfAnUnchangedFileGivesTheStampThatVouchesForIt)
{
  TEST::CTempDir dir;
  const std::string strPath = dir.GetPath() + "/f.txt";
  std::ofstream(strPath) << "before\n";
  VCM::CString strSHA1;
  uint64_t nSize = 0;
  ASSERT_TRUE(VRW::CFileDigest::Of(strPath, strSHA1, nSize));
  struct stat written;
  ASSERT_EQ(lstat(strPath.c_str(), &written), 0);
  WaitPastChange(written);
  CFileStamp vouching;
  ASSERT_TRUE(VRW::CFileDigest::Matches(strPath, strSHA1, vouching));
  ASSERT_FALSE(vouching.IsEmpty());
  EXPECT_TRUE(vouching.Matches(strPath));
  EXPECT_FALSE(VRW::CFileDigest::Matches(strPath, VCM::CString(L"0000000000000000000000000000000000000000"), vouching));
  EXPECT_TRUE(vouching.IsEmpty()) << "other bytes vouch for nothing";
  std::ofstream(strPath, std::ios::trunc) << "after!\n";
  EXPECT_FALSE(VRW::CFileDigest::Matches(strPath, strSHA1, vouching));
  EXPECT_TRUE(vouching.IsEmpty());
}

} // namespace
} // namespace KOLVEX
