// Deleting streams and stream folders through the stream enumeration
// against the local server, and the right the stream lock asks for: the
// status of each refusal with nothing changed, what a delete takes from
// the store in one step, the event-log rows and frame-log notes.

#include "DemoViewTest.h"

#include "VCMFilePath.h"
#include "VROReposView.h"
#include "VROStreamEnum.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

const uint32_t EVERY_PERMISSION = 0xFFFFFFFF;
const uint32_t READ = 0x2;
const uint32_t PERMISSIONS = 0x20;
const unsigned int ANN = 1;
// The root stream of the second repository.
const unsigned int OTHER = 11;

class ServerStreamDeleteTest : public DemoViewTest
{
protected:
  // "made_rel" is made from demo_rel, which the folder "releases" holds.
  void SetUp() override
  {
    m_pServer = StartServer("server",
                            {"--seed-demo", "--repository", "other:2", "--add-user", "ann", "--stream",
                             "demo:stream:made_rel::demo_rel"},
                            "pw\n");
    LogIn(L"ann");
    ASSERT_TRUE(m_tView.IsOk());
    m_pStreams = m_tView->GetStreamEnum();
    ASSERT_NE(m_pStreams, nullptr);
  }

  unsigned int ID(const wchar_t* pszName) { return StreamID(pszName); }

  std::string Names() { return Rows("SELECT name FROM stream WHERE repository_id = 1 ORDER BY id"); }

  // The rows every table that names a stream holds of this one.
  std::string Traces(unsigned int nStream)
  {
    const std::string strID = std::to_string(nStream);
    std::string strAll;
    for (const char* pszTable : {"stream_lock", "exclude_path", "stream_permission", "file_item", "tree_mark"})
      strAll += std::string(pszTable) + "=" +
                Rows(("SELECT count(*) FROM " + std::string(pszTable) + " WHERE stream_id = " + strID).c_str()) +
                " ";
    strAll += "stream=" + Rows(("SELECT count(*) FROM stream WHERE id = " + strID).c_str());
    return strAll;
  }

  VRO::CStreamEnum* m_pStreams = nullptr;
};

TEST_F(ServerStreamDeleteTest, EachRefusalAnswersItsStatusAndKeepsEveryStream)
{
  const unsigned int nReleases = ID(L"releases");
  const unsigned int nArchive = ID(L"archive");
  const unsigned int nOld = ID(L"demo_old");
  const unsigned int nDev = ID(L"demo_dev");
  ASSERT_TRUE(nReleases != 0 && nArchive != 0 && nOld != 0 && nDev != 0);
  struct TCase
  {
    const char* pszWhat;
    bool bFolder;
    unsigned int nItem;
    uint8_t nStatus;
    // From this case on demo_old's own list lets ann only read it.
    bool bReadOnlyOld;
  };
  const TCase aCases[] = {
    {"a folder through the stream request", false, nReleases, 1, false},
    {"a stream through the folder request", true, nDev, 1, false},
    {"a stream of another repository", false, OTHER, 1, false},
    {"an ID no stream bears", false, 999, 1, false},
    {"a stream another was made from", false, nDev, 1, false},
    {"a folder holding a stream made into one outside", true, nReleases, 1, false},
    {"a stream without the Delete right", false, nOld, 4, true},
    {"a folder holding a stream without it", true, nArchive, 4, true},
  };
  const std::string strBefore = Names();
  for (const TCase& tCase : aCases)
  {
    if (tCase.bReadOnlyOld)
    {
      ASSERT_EQ(SetStreamAccess(nOld, {{ANN, READ}}), 0);
    }
    EXPECT_EQ(tCase.bFolder ? m_pStreams->DeleteStreamFolder(tCase.nItem) : m_pStreams->DeleteStream(tCase.nItem),
              tCase.nStatus)
      << tCase.pszWhat;
  }
  EXPECT_EQ(Names(), strBefore);
  EXPECT_EQ(Rows("SELECT name FROM event WHERE name LIKE 'Stream %' ORDER BY id"),
            "Stream 'demo_dev' not deleted: streams were made from it;"
            "Stream folder 'releases' not deleted: streams were made from it");
  EXPECT_NE(Log("server").find("stream " + std::to_string(nOld) + " delete: status 4"), std::string::npos);
  EXPECT_NE(Log("server").find("stream folder " + std::to_string(nArchive) + " delete: status 4"), std::string::npos);
}

TEST_F(ServerStreamDeleteTest, AStreamGoesWithEverythingTheStoreKeptOfItInOneStep)
{
  const unsigned int nOld = ID(L"demo_old");
  ASSERT_EQ(m_pStreams->LockStream(nOld, true), 0);
  VCM::CFilePath pattern;
  pattern.Add(L"dir");
  pattern.Add(L"*");
  ASSERT_EQ(m_tView->AddExcludePath(nOld, pattern), 0);
  ASSERT_EQ(SetStreamAccess(nOld, {{ANN, EVERY_PERMISSION}}), 0);
  ASSERT_NE(Traces(nOld), "stream_lock=0 exclude_path=0 stream_permission=0 file_item=0 tree_mark=0 stream=0");

  EXPECT_EQ(m_pStreams->DeleteStream(nOld), 0);
  EXPECT_EQ(Traces(nOld), "stream_lock=0 exclude_path=0 stream_permission=0 file_item=0 tree_mark=0 stream=0");
  EXPECT_EQ(ID(L"demo_old"), 0u);
  EXPECT_NE(ID(L"archive"), 0u) << "the folder stays";
  EXPECT_EQ(Rows("SELECT name FROM event WHERE name LIKE 'Stream %'"), "Stream 'demo_old' deleted");
  EXPECT_NE(Log("server").find("stream " + std::to_string(nOld) + " delete: status 0"), std::string::npos);
}

TEST_F(ServerStreamDeleteTest, AFolderGoesWithEverythingItHoldsAtEveryDepth)
{
  const unsigned int nReleases = ID(L"releases");
  // made_rel first, so that nothing outside the folder was made from it.
  ASSERT_EQ(m_pStreams->DeleteStream(ID(L"made_rel")), 0);
  ASSERT_EQ(m_pStreams->DeleteStreamFolder(nReleases), 0);
  for (const wchar_t* pszName : {L"releases", L"demo_rel", L"archive", L"demo_old"})
    EXPECT_EQ(ID(pszName), 0u) << wxString(pszName);
  EXPECT_EQ(Names(), "demo;demo_dev;demo_test;compare_left;compare_right;demo_release");
  EXPECT_EQ(Rows("SELECT name FROM event WHERE name LIKE 'Stream %' ORDER BY id"),
            "Stream 'made_rel' deleted;Stream folder 'releases' deleted");
}

// The lock holder is a property of the stream: the right that lets the
// property sheet set it lets the lock request set it.
TEST_F(ServerStreamDeleteTest, LockingAndUnlockingNeedThePermissionsRightOfTheStreamsList)
{
  const unsigned int nRel = ID(L"demo_rel");
  ASSERT_EQ(m_pStreams->LockStream(nRel, true), 0) << "the global table grants everything";
  ASSERT_EQ(SetStreamAccess(nRel, {{ANN, READ}}), 0);
  EXPECT_EQ(m_pStreams->LockStream(nRel, false), 4);
  EXPECT_EQ(Rows("SELECT user_id FROM stream_lock WHERE stream_id = 5"), "1") << "still ann's";
  ASSERT_EQ(SetStreamAccess(nRel, {{ANN, READ | PERMISSIONS}}), 0);
  EXPECT_EQ(m_pStreams->LockStream(nRel, false), 0);
  ASSERT_EQ(SetStreamAccess(nRel, {{0, READ}}), 0);
  EXPECT_EQ(m_pStreams->LockStream(nRel, true), 4);
  EXPECT_EQ(Rows("SELECT count(*) FROM stream_lock"), "0");
  EXPECT_NE(Log("server").find("stream " + std::to_string(nRel) + " lock by user 1: denied"), std::string::npos);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
