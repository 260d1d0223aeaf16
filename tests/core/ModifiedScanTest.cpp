// The look at a listed folder's files on disk against their snapshots: each
// kind of file gets the answer the one-by-one comparison gives it, whether
// the files are looked at on the calling thread or spread over threads,
// for a folder of a few files and for one of several batches and a tail;
// a folder that is not there makes every file unmodified.

#include "TempDir.h"
#include "VCMSHA1Digest.h"
#include "VCMWorkerPool.h"
#include "VDBFileRecord.h"
#include "VRWModifiedScan.h"
#include "VRWWorkspaceLister.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace KOLVEX {
namespace {

using VRW::CModifiedScan;

// What became of a file since its snapshot, and whether the scan must call
// it modified.
struct TKind
{
  const char* pszName;
  bool bDiffers;
};

const TKind KINDS[] = {
  {"unchanged", false},
  // Size and time put back as recorded: the change time gives it away.
  {"same size and time, other bytes", true},
  {"grown", true},
  {"touched, same bytes", false},
  {"touched, other bytes", true},
  {"missing", false},
  {"a directory now", false},
  {"a link now", false},
};
const size_t KIND_COUNT = sizeof(KINDS) / sizeof(KINDS[0]);

std::string SHA1Of(const std::string& strBytes)
{
  return VCM::CSHA1Digest::ToHex(VCM::CSHA1Digest::Of(strBytes.data(), strBytes.size())).ToUTF8String();
}

void Write(const std::string& strPath, const std::string& strBytes)
{
  std::ofstream(strPath, std::ios::binary | std::ios::trunc) << strBytes;
}

void SetTime(const std::string& strPath, time_t nTime)
{
  const struct timespec aTimes[2] = {{nTime, 0}, {nTime, 0}};
  utimensat(AT_FDCWD, strPath.c_str(), aTimes, AT_SYMLINK_NOFOLLOW);
}

// A folder of files f0, f1, ... each of kind n modulo KIND_COUNT, with the
// snapshot of the get that wrote them.
class CScannedFolder
{
public:
  explicit CScannedFolder(size_t nFiles)
  {
    for (size_t i = 0; i < nFiles; ++i)
      Make(i);
  }

  const std::string& Path() const { return m_dir.GetPath(); }
  size_t Count() const { return m_aSnapshots.size(); }
  static std::string Name(size_t i) { return "f" + std::to_string(i); }
  const CModifiedScan::TSnapshot& Snapshot(size_t i) const { return m_aSnapshots[i]; }
  static bool Differs(size_t i) { return KINDS[i % KIND_COUNT].bDiffers; }
  static const char* KindOf(size_t i) { return KINDS[i % KIND_COUNT].pszName; }

private:
  void Make(size_t i)
  {
    const std::string strPath = m_dir.GetPath() + "/" + Name(i);
    const std::string strBytes = "bytes of " + Name(i) + "\n";
    const time_t nGot = 1600000000 + static_cast<time_t>(i);
    Write(strPath, strBytes);
    SetTime(strPath, nGot);
    CModifiedScan::TSnapshot snapshot;
    snapshot.stamp = VRW::CFileStamp::Take(strPath);
    snapshot.strSHA1 = SHA1Of(strBytes);
    std::string strOther = strBytes;
    strOther[0] = 'B';
    switch (i % KIND_COUNT)
    {
    case 1:
      Write(strPath, strOther);
      SetTime(strPath, nGot);
      break;
    case 2:
      Write(strPath, strBytes + "more\n");
      break;
    case 3:
      SetTime(strPath, nGot + 100);
      break;
    case 4:
      Write(strPath, strOther);
      SetTime(strPath, nGot + 100);
      break;
    case 5:
      unlink(strPath.c_str());
      break;
    case 6:
      unlink(strPath.c_str());
      mkdir(strPath.c_str(), 0755);
      break;
    case 7:
      unlink(strPath.c_str());
      Write(strPath + ".target", strOther + "longer");
      symlink((Name(i) + ".target").c_str(), strPath.c_str());
      break;
    default:
      break;
    }
    m_aSnapshots.push_back(snapshot);
  }

  TEST::CTempDir m_dir;
  std::vector<CModifiedScan::TSnapshot> m_aSnapshots;
};

// With nThreads 0 every file is looked at on the calling thread.
std::vector<char> Scan(const std::string& strFolder, const CScannedFolder& folder, int nThreads)
{
  VCM::CWorkerPool pool(nThreads);
  CModifiedScan scan(strFolder, nThreads > 0 ? &pool : nullptr);
  for (size_t i = 0; i < folder.Count(); ++i)
    scan.Add(CScannedFolder::Name(i), folder.Snapshot(i));
  return scan.Finish();
}

TEST(ModifiedScanTest, EveryKindOfFileGetsTheOneByOneAnswerOnOneThreadOrSeveral)
{
  const struct
  {
    const char* pszName;
    size_t nFiles;
  } aSizes[] = {
    {"a few files", KIND_COUNT + 3},
    {"batches and a tail", 3 * CModifiedScan::BATCH + KIND_COUNT + 5},
  };
  for (const auto& size : aSizes)
  {
    const CScannedFolder folder(size.nFiles);
    for (const int nThreads : {0, CModifiedScan::MAX_THREADS})
    {
      SCOPED_TRACE(std::string(size.pszName) + ", threads " + std::to_string(nThreads));
      const std::vector<char> aDiffers = Scan(folder.Path(), folder, nThreads);
      ASSERT_EQ(aDiffers.size(), folder.Count());
      for (size_t i = 0; i < folder.Count(); ++i)
      {
        EXPECT_EQ(aDiffers[i] != 0, CScannedFolder::Differs(i)) << CScannedFolder::Name(i) << ": "
                                                                << CScannedFolder::KindOf(i);
        VDB::TFileRecord record;
        record.Stamp = folder.Snapshot(i).stamp.Encode();
        record.SHA1 = VCM::CString::FromUTF8Strict(folder.Snapshot(i).strSHA1);
        EXPECT_EQ(aDiffers[i] != 0,
                  VRW::CWorkspaceLister::IsModified(folder.Path() + "/" + CScannedFolder::Name(i), record))
          << "by the whole path: " << CScannedFolder::Name(i);
      }
    }
  }
}

TEST(ModifiedScanTest, AFolderThatIsNotThereHasNoModifiedFiles)
{
  const CScannedFolder folder(2 * CModifiedScan::BATCH);
  const std::vector<char> aDiffers = Scan(folder.Path() + "/gone", folder, CModifiedScan::MAX_THREADS);
  ASSERT_EQ(aDiffers.size(), folder.Count());
  for (size_t i = 0; i < aDiffers.size(); ++i)
    EXPECT_EQ(aDiffers[i], 0) << i;
}

} // namespace
} // namespace KOLVEX
