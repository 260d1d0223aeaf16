// Replacing a file whole: the mode stays, a reader that opened the file
// before keeps the old bytes, a link stays a link to its replaced target,
// and a write that fails (a file-size limit) leaves the original and no
// temporary file behind.

#include "StreamBytes.h"
#include "TempDir.h"
#include "VFHFileError.h"
#include "VFHFileReplacer.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

// A folder that cannot be opened gives an empty list. The order is whatever readdir returns, which
// does not matter to callers that expect a single name.
std::vector<std::string> Names(const std::string& strDir)
{
  std::vector<std::string> aNames;
  DIR* pDir = ::opendir(strDir.c_str());
  for (dirent* pEntry = pDir != nullptr ? ::readdir(pDir) : nullptr; pEntry != nullptr; pEntry = ::readdir(pDir))
    if (std::string(pEntry->d_name) != "." && std::string(pEntry->d_name) != "..")
      aNames.push_back(pEntry->d_name);
  if (pDir != nullptr)
    ::closedir(pDir);
  return aNames;
}

// The mask drops the file type bits and keeps the permissions with the set-ID and sticky bits. A
// failed stat gives 0, which cannot pass for the 0640 expected by the tests.
mode_t Mode(const wxString& strPath)
{
  struct stat tInfo;
  return ::stat(strPath.utf8_str(), &tInfo) == 0 ? tInfo.st_mode & 07777 : 0;
}

// The whole sequence of a replacement: read the target, begin, write to the stream, commit. A
// failed ASSERT returns from this helper only, so the calling test goes on to its own checks.
void Replace(const wxString& strPath, const std::string& strBytes)
{
  VFH::CFileReplacer tReplacer(strPath);
  ASSERT_TRUE(tReplacer.ReadTarget());
  ASSERT_TRUE(tReplacer.Begin(VFH::CFileWriteStream::OPEN_BINARY));
  tReplacer.GetStream().Write(strBytes.data(), strBytes.size());
  tReplacer.Commit();
}

// The limit holds for this process while the object lives; the signal the
// system would send is ignored, so the write fails with EFBIG instead.
class CFileSizeLimit
{
public:
  explicit CFileSizeLimit(rlim_t nBytes)
  {
    ::getrlimit(RLIMIT_FSIZE, &m_tOld);
    // Ignored before the limit is lowered, since the default action of SIGXFSZ ends the process.
    m_pfnOld = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tLimit = m_tOld;
    // Only the soft limit is lowered. With the hard limit kept, the destructor may raise it again
    // without privileges.
    tLimit.rlim_cur = nBytes;
    ::setrlimit(RLIMIT_FSIZE, &tLimit);
  }
  // Undone in reverse: the old limit is back before the signal gets its old handler, so no write
  // meets the low limit with the signal active.
  ~CFileSizeLimit()
  {
    ::setrlimit(RLIMIT_FSIZE, &m_tOld);
    std::signal(SIGXFSZ, m_pfnOld);
  }

private:
  rlimit m_tOld;
  void (*m_pfnOld)(int);
};

} // namespace

TEST(FileReplacer, KeepsTheModeAndAnEarlierReaderKeepsTheOldBytes)
{
  TEST::CTempDir tDir;
  const wxString strPath = tDir.File("a.txt");
  TEST::WriteBytes(strPath, "old");
  ASSERT_EQ(::chmod(strPath.utf8_str(), 0640), 0);
  // Opened before the replacement but read after it. The open descriptor stays with the old file,
  // whereas a rewrite in place would show this reader the new bytes.
  std::ifstream tReader(strPath.utf8_str().data(), std::ios::binary);
  Replace(strPath, "new content");
  EXPECT_EQ(TEST::ReadBytes(strPath), "new content");
  EXPECT_EQ(Mode(strPath), 0640u);
  std::string strSeen((std::istreambuf_iterator<char>(tReader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(strSeen, "old");
  EXPECT_EQ(Names(tDir.GetPath()), std::vector<std::string>{"a.txt"});
}

TEST(FileReplacer, ALinkStaysALinkToItsReplacedTarget)
{
  TEST::CTempDir tDir;
  const wxString strTarget = tDir.File("target.txt");
  const wxString strLink = tDir.File("link.txt");
  TEST::WriteBytes(strTarget, "old");
  // The relative target is resolved from the folder of the link, not from the current directory.
  ASSERT_EQ(::symlink("target.txt", strLink.utf8_str()), 0);
  Replace(strLink, "new");
  struct stat tInfo;
  // lstat looks at the link itself; stat would follow it and report a regular file.
  ASSERT_EQ(::lstat(strLink.utf8_str(), &tInfo), 0);
  EXPECT_TRUE(S_ISLNK(tInfo.st_mode));
  EXPECT_EQ(TEST::ReadBytes(strTarget), "new");
}

TEST(FileReplacer, AFailedWriteLeavesTheOriginalAndNoTemporaryFile)
{
  TEST::CTempDir tDir;
  const wxString strPath = tDir.File("big.txt");
  TEST::WriteBytes(strPath, "original");
  ASSERT_EQ(::chmod(strPath.utf8_str(), 0640), 0);
  {
    VFH::CFileReplacer tReplacer(strPath);
    ASSERT_TRUE(tReplacer.ReadTarget());
    ASSERT_TRUE(tReplacer.Begin(VFH::CFileWriteStream::OPEN_BINARY));
    const std::string strBytes(200000, 'x');
    // Half of the 200000 bytes, so the write cannot complete. Declared after the replacer, the
    // limit is lifted before the replacer is destroyed.
    CFileSizeLimit tLimit(100000);
    // Write and Commit stand together because a buffered stream may meet the error only when it is
    // flushed; either may throw.
    EXPECT_THROW(
      {
        tReplacer.GetStream().Write(strBytes.data(), strBytes.size());
        tReplacer.Commit();
      },
      VFH::EFileError);
  }
  // Checked after the block, when the destructor of the uncommitted replacer has run as well.
  EXPECT_EQ(TEST::ReadBytes(strPath), "original");
  EXPECT_EQ(Mode(strPath), 0640u);
  EXPECT_EQ(Names(tDir.GetPath()), std::vector<std::string>{"big.txt"});
}

TEST(FileReplacer, AMissingFileOrADirectoryIsNoTarget)
{
  TEST::CTempDir tDir;
  EXPECT_FALSE(VFH::CFileReplacer(tDir.File("missing.txt")).ReadTarget());
  // The folder exists, so existence alone does not make a path a target.
  EXPECT_FALSE(VFH::CFileReplacer(wxString::FromUTF8(tDir.GetPath())).ReadTarget());
}
