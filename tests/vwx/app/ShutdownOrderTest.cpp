// What OnExit releases and in which order, seen through recording fakes of
// the core calls; and that the destructor then releases nothing twice.

#include "VWXApplication.h"
#include "VWXCoreServices.h"
#include "VWXTempDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

namespace fs = std::filesystem;

// The service fakes, the workers and the remove call append to this one log, so its order is the
// order of release across them. The fakes are plain functions and lambdas without captures, so the
// log has to be a global; SetUp empties it for each test.
std::vector<std::string> s_aCalls;
// Set by the first test once its directory exists. RecordingRemove logs the removal of exactly
// this path, so files and other directories stay out of the expected list.
std::string s_strTempDir;

// Stands for the core's objects: the application only keeps and hands back
// their addresses.
int s_nConnectDB = 0;
int s_nProviderList = 0;

VRM::CConnectDB* FakeCreateConnectDB()
{
  // Gives the same address at each call, which lets the deleting fakes call it again to tell
  // whether they got back the object that was handed out.
  return reinterpret_cast<VRM::CConnectDB*>(&s_nConnectDB);
}

MCE::CProviderList* FakeCreateProviderList()
{
  return reinterpret_cast<MCE::CProviderList*>(&s_nProviderList);
}

VWX::TCoreServices RecordingServices()
{
  VWX::TCoreServices tServices;
  tServices.pfnCreateConnectDB = &FakeCreateConnectDB;
  tServices.pfnDeleteConnectDB = [](VRM::CConnectDB* pDB) {
    s_aCalls.push_back(pDB == FakeCreateConnectDB() ? "connect db" : "connect db (unknown)");
  };
  tServices.pfnCreateProviderList = &FakeCreateProviderList;
  tServices.pfnDeleteProviderList = [](MCE::CProviderList* pList) {
    s_aCalls.push_back(pList == FakeCreateProviderList() ? "provider list" : "provider list (unknown)");
  };
  tServices.pfnDeleteUpdateQueue = [] { s_aCalls.push_back("update queue"); };
  tServices.pfnDeflateCleanup = [] { s_aCalls.push_back("deflate"); };
  tServices.pfnInflateCleanup = [] { s_aCalls.push_back("inflate"); };
  return tServices;
}

int RecordingRemove(const char* pszPath, bool bDirectory)
{
  // Logged before the attempt, so the entry alone does not prove success; the test checks
  // separately that the directory is gone.
  if (bDirectory && s_strTempDir == pszPath)
    s_aCalls.push_back("temp dir");
  return bDirectory ? ::rmdir(pszPath) : ::unlink(pszPath);
}

class CRecordingWorker : public VWX::ICommandWorker
{
public:
  explicit CRecordingWorker(const char* pszName) : m_pszName(pszName) {}
  ~CRecordingWorker() override { s_aCalls.push_back(m_pszName); }

private:
  const char* m_pszName;
};

class ShutdownOrderTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    s_aCalls.clear();
    // Get() gives access to one shared table. The copy must be taken before the fakes go in, or
    // TearDown would have nothing real to put back.
    m_tSaved = VWX::TCoreServices::Get();
    VWX::TCoreServices::Get() = RecordingServices();
    // mkdtemp writes the final name into its argument, so this must be a writable array and not a
    // pointer to a literal.
    char szTemplate[] = "/tmp/kolvex-prefix-XXXXXX";
    ASSERT_NE(::mkdtemp(szTemplate), nullptr);
    m_tRoot = szTemplate;
    VWX::CTempDirectory::SetPrefix(wxString::FromUTF8(m_tRoot.string() + "/"));
    VWX::CTempDirectory::SetRemoveCall(&RecordingRemove);
  }
  void TearDown() override
  {
    VWX::TCoreServices::Get() = m_tSaved;
    VWX::CTempDirectory::SetPrefix(wxString());
    VWX::CTempDirectory::SetRemoveCall(nullptr);
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::error_code error;
    fs::remove_all(m_tRoot, error);
  }

  VWX::TCoreServices m_tSaved;
  fs::path m_tRoot;
};

TEST_F(ShutdownOrderTest, OnExitReleasesInOrderAndTheDestructorNothingTwice)
{
  {
    // The inner block ends the application's life before the last check, which looks at what the
    // destructor did.
    VWX::CApplication tApp;
    s_strTempDir = tApp.GetTempDirPath().utf8_string();
    ASSERT_TRUE(fs::is_directory(s_strTempDir));
    tApp.AddCommandWorker(new CRecordingWorker("worker 1"));
    tApp.AddCommandWorker(new CRecordingWorker("worker 2"));
    // Asking for the list is what makes it: the last test does not ask, and its expected calls
    // have no provider list.
    ASSERT_EQ(tApp.GetProviderList(), FakeCreateProviderList());
    EXPECT_EQ(tApp.GetProviderList(), FakeCreateProviderList()) << "made once";

    EXPECT_EQ(tApp.OnExit(), 0);
    EXPECT_EQ(s_aCalls, (std::vector<std::string>{"temp dir", "update queue", "worker 1", "worker 2", "deflate",
                                                  "inflate", "provider list", "connect db"}));
    EXPECT_FALSE(fs::exists(s_strTempDir));
    EXPECT_EQ(tApp.GetConnectDB(), nullptr);
    // From here on, whatever the log holds was put there by the destructor.
    s_aCalls.clear();
  }
  EXPECT_TRUE(s_aCalls.empty()) << "the destructor released again: " << ::testing::PrintToString(s_aCalls);
}

// Without OnExit (hosted use) the destructor still releases the provider
// list; the connection database is left to OnExit.
TEST_F(ShutdownOrderTest, DestructorWithoutOnExitReleasesOnlyTheProviderList)
{
  {
    VWX::CApplication tApp;
    tApp.GetProviderList();
  }
  EXPECT_EQ(s_aCalls, std::vector<std::string>{"provider list"});
}

// A worker that unregisters itself from its destructor, as task workers do,
// must not disturb the walk over the remaining ones.
class CSelfRemovingWorker : public VWX::ICommandWorker
{
public:
  CSelfRemovingWorker(VWX::CApplication& tApp, const char* pszName) : m_tApp(tApp), m_pszName(pszName) {}
  ~CSelfRemovingWorker() override
  {
    m_tApp.RemoveCommandWorker(this);
    s_aCalls.push_back(m_pszName);
  }

private:
  VWX::CApplication& m_tApp;
  const char* m_pszName;
};

TEST_F(ShutdownOrderTest, WorkersThatUnregisterThemselvesAreEachDeletedOnce)
{
  VWX::CApplication tApp;
  for (const char* pszName : {"worker 1", "worker 2", "worker 3"})
    tApp.AddCommandWorker(new CSelfRemovingWorker(tApp, pszName));
  tApp.OnExit();
  // No "temp dir" entry here, as no temporary directory was asked for.
  EXPECT_EQ(s_aCalls, (std::vector<std::string>{"update queue", "worker 1", "worker 2", "worker 3", "deflate",
                                                "inflate", "connect db"}));
}

} // namespace
} // namespace KOLVEX
