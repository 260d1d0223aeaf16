// A commit of hundreds of mode changes shares them out among threads by
// folder: every file ends as one change after the other leaves it, a file
// checked out and checked in again in one proxy read-only, and a commit
// whose database write fails puts every mode back.

#include "ChangeFixture.h"

#include "TDBThrowExcept.h"
#include "VDBDatabaseError.h"
#include "VRWCheckinParams.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

// Folders of unequal sizes, enough steps for more than one thread.
const int FOLDER_FILES[] = {300, 240, 25, 1};

class ChangeManyModesTest : public ChangeTest
{
protected:
  struct TFile
  {
    std::string strRelative;
    bool bCheckedIn;
  };

  void SetUp() override
  {
    ChangeTest::SetUp();
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    for (size_t nFolder = 0; nFolder < sizeof(FOLDER_FILES) / sizeof(FOLDER_FILES[0]); ++nFolder)
    {
      const std::string strFolder = "m" + std::to_string(nFolder);
      ASSERT_EQ(mkdir((m_strA + "/" + strFolder).c_str(), 0755), 0);
      VCM::CFilePath folder(VCM::CString::FromUTF8Strict(strFolder));
      ASSERT_EQ(proxy->AddFolder(folder, L"", false), VRW::frSuccess);
      for (int n = 0; n < FOLDER_FILES[nFolder]; ++n)
      {
        const std::string strRelative = strFolder + "/f" + std::to_string(n) + ".txt";
        WriteFile(m_strA + "/" + strRelative, strRelative + "\n");
        VCM::CFilePath path(VCM::CString::FromUTF8Strict(strRelative));
        ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L""), VRW::frSuccess) << strRelative;
        // Every third file of a folder is checked in again in the proxy.
        m_aFiles.push_back({strRelative, n % 3 == 1});
      }
    }
    ASSERT_FALSE(proxy->Commit(false));
    ASSERT_EQ(Submit(A(), L"many folders"), 0);
  }

  std::string Modes() const
  {
    std::string strModes;
    for (const TFile& file : m_aFiles)
      strModes += file.strRelative + " " + std::to_string(Mode(m_strA + "/" + file.strRelative)) + "\n";
    return strModes;
  }

  // Every file checked out, some checked in after, in one proxy.
  void Record(VRW::CChangeProxy& proxy) const
  {
    for (const TFile& file : m_aFiles)
    {
      VCM::CFilePath path(VCM::CString::FromUTF8Strict(file.strRelative));
      ASSERT_EQ(proxy.EditFile(path, CHECKOUT, nullptr, L"", false), VRW::frSuccess) << file.strRelative;
    }
    for (const TFile& file : m_aFiles)
    {
      VCM::CFilePath path(VCM::CString::FromUTF8Strict(file.strRelative));
      if (file.bCheckedIn)
      {
        ASSERT_EQ(proxy.CheckinFile(path, VRW::CCheckinParams()), VRW::frSuccess) << file.strRelative;
      }
    }
  }

  std::vector<TFile> m_aFiles;
};

TEST_F(ChangeManyModesTest, EveryFileEndsAsOneChangeAfterTheOtherLeavesIt)
{
  const std::string strModes = Modes();
  const std::string strListing = Listing(A());
  {
    // The database write fails once the disk's threads are under way.
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    Record(*proxy.GetObject());
    TDB::SetThrowExceptOnCount(true);
    TDB::SetThrowExceptCount(static_cast<int>(m_aFiles.size()) / 2);
    TDB::SetThrowExceptOnDBAdd(true);
    EXPECT_THROW(proxy->Commit(false), VDB::EDatabaseError);
    TDB::SetThrowExceptOnDBAdd(false);
    TDB::SetThrowExceptOnCount(false);
  }
  EXPECT_EQ(Modes(), strModes);
  EXPECT_EQ(Listing(A()), strListing);

  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  Record(*proxy.GetObject());
  ASSERT_FALSE(proxy->Commit(false));
  for (const TFile& file : m_aFiles)
  {
    SCOPED_TRACE(file.strRelative);
    const std::wstring strPath = VCM::CString::FromUTF8Strict(file.strRelative).ToStdWstring();
    EXPECT_EQ(Mode(m_strA + "/" + file.strRelative) & 0202u, file.bCheckedIn ? 0u : 0200u)
      << "write for the owner, never for others";
    EXPECT_EQ(State(A(), strPath) & 1u, file.bCheckedIn ? 0u : 1u);
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
