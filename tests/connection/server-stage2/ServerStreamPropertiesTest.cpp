// A stream's properties and its two access lists, from the core's view and
// stream enumeration to the local server's store: what each of the three
// requests answers (done, no permissions right in the list concerned, a
// payload the server refuses), what an accepted one writes with its
// event-log row, that a refused one writes nothing, and where a stream's
// effective list comes from (its own, its folders', the global table).

#include "DemoViewTest.h"
#include "StoreRows.h"

#include "VDBPermission.h"
#include "VROReposView.h"
#include "VROStreamEnum.h"

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

const unsigned int RELEASES = 4;
const unsigned int DEMO_REL = 5;
const unsigned int ARCHIVE = 6;
const unsigned int DEMO_OLD = 7;
// The root stream of the second repository.
const unsigned int OTHER = 11;
const unsigned int BOB = 2;
const unsigned int EVERYONE_READS = VDB::permGroup | VDB::permRead;
const unsigned int EVERYONE_ALL = VDB::permGroup | VDB::permRead | VDB::permPermissions;

VCM::CArray<unsigned int> Array(const std::vector<unsigned int>& aValues)
{
  VCM::CArray<unsigned int> aArray;
  for (unsigned int nValue : aValues)
    aArray.Add(nValue);
  return aArray;
}

class ServerStreamPropertiesTest : public DemoViewTest
{
protected:
  void SetUp() override
  {
    m_pServer = StartServer("server",
                            {"--seed-demo", "--repository", "other:2", "--add-user", "ann", "--add-user", "bob"},
                            "pw\npw\n");
    LogIn(L"ann");
    ASSERT_TRUE(m_tView.IsOk());
  }

  std::string Rows(const char* pszSql) { return SRV::TEST::StoreRows(m_tDir.File("server-data") + "/server.sqlite", pszSql); }

  // Everything the requests may write.
  std::string Written()
  {
    return Rows("SELECT id, description, merge_word FROM stream ORDER BY id") + "/" +
           Rows("SELECT * FROM stream_lock ORDER BY stream_id") + "/" +
           Rows("SELECT * FROM stream_permission ORDER BY stream_id, kind, position") + "/" +
           Rows("SELECT count(*) FROM event");
  }

  uint32_t Update(unsigned int nStream, unsigned int nLockUser, unsigned int nWord)
  {
    return m_tView->GetStreamEnum()->UpdateStream(nStream, L"new words", nLockUser, nWord);
  }
};

struct TRequest
{
  const char* pszWhat;
  // Run as ann, who holds every right through the global tables.
  std::function<unsigned int(VRO::CReposView&)> fnCall;
  unsigned int nStatus;
};

TEST_F(ServerStreamPropertiesTest, EachRequestAnswersItsStatusAndARefusalWritesNothing)
{
  const std::vector<TRequest> aRefused = {
    {"a lock user that names no user",
     [](VRO::CReposView& v) { return v.GetStreamEnum()->UpdateStream(DEMO_REL, L"x", 999, 0); }, 1},
    {"a merge word holding 32",
     [](VRO::CReposView& v) { return v.GetStreamEnum()->UpdateStream(DEMO_REL, L"x", 0, 0x22); }, 1},
    {"another repository's stream",
     [](VRO::CReposView& v) { return v.GetStreamEnum()->UpdateStream(OTHER, L"x", 0, 0); }, 1},
    {"4,001 file entries",
     [](VRO::CReposView& v) {
       const std::vector<unsigned int> aMany(4001, 0);
       return static_cast<unsigned int>(
         v.SetFilePermissions(DEMO_REL, Array(aMany), Array(std::vector<unsigned int>(4001, EVERYONE_ALL))));
     },
     1},
    {"4,001 stream entries",
     [](VRO::CReposView& v) {
       const std::vector<unsigned int> aMany(4001, 0);
       return static_cast<unsigned int>(
         v.SetStreamPermissions(DEMO_REL, Array(aMany), Array(std::vector<unsigned int>(4001, EVERYONE_ALL))));
     },
     1},
  };
  const std::string strBefore = Written();
  for (const TRequest& tCase : aRefused)
  {
    EXPECT_EQ(tCase.fnCall(*m_tView.GetObject()), tCase.nStatus) << tCase.pszWhat;
    EXPECT_EQ(Written(), strBefore) << tCase.pszWhat;
  }

  // Accepted: each writes its rows and one event-log row.
  EXPECT_EQ(Update(DEMO_REL, BOB, 0x4E), 0u);
  EXPECT_EQ(Rows("SELECT description, merge_word FROM stream WHERE id = 5"), "new words|78");
  EXPECT_EQ(Rows("SELECT user_id FROM stream_lock WHERE stream_id = 5"), "2");
  EXPECT_EQ(m_tView->SetFilePermissions(DEMO_REL, Array({0, BOB}), Array({EVERYONE_ALL, 0x6})), 0);
  EXPECT_EQ(m_tView->SetStreamPermissions(DEMO_REL, Array({0}), Array({EVERYONE_ALL})), 0);
  EXPECT_EQ(Rows("SELECT kind, position, principal_id, mask FROM stream_permission WHERE stream_id = 5 "
                 "ORDER BY kind, position"),
            "0|0|0|35;0|1|2|6;1|0|0|35");
  EXPECT_EQ(Rows("SELECT name FROM event ORDER BY id DESC LIMIT 3"),
            "Stream 'demo_rel' permissions set;Stream 'demo_rel' file permissions set;Stream 'demo_rel' updated");
  // Lock user 0 gives the lock up; empty lists make the stream inherit.
  EXPECT_EQ(Update(DEMO_REL, 0, 0), 0u);
  EXPECT_EQ(Rows("SELECT count(*) FROM stream_lock WHERE stream_id = 5"), "0");
  EXPECT_EQ(m_tView->SetFilePermissions(DEMO_REL, Array({}), Array({})), 0);
  EXPECT_EQ(Rows("SELECT kind FROM stream_permission WHERE stream_id = 5"), "1");
}

TEST_F(ServerStreamPropertiesTest, WithoutThePermissionsRightInTheListConcernedTheAnswerIs4)
{
  // Bob may read demo_rel's files and the stream, but change neither list;
  // the files of demo_old come from its folder archive, which lets him.
  ASSERT_EQ(m_tView->SetStreamPermissions(DEMO_REL, Array({0}), Array({EVERYONE_READS})), 0);
  ASSERT_EQ(m_tView->SetFilePermissions(DEMO_REL, Array({0}), Array({EVERYONE_READS})), 0);
  ASSERT_EQ(m_tView->SetFilePermissions(ARCHIVE, Array({BOB}), Array({VDB::permRead | VDB::permPermissions})), 0);
  LogIn(L"bob");
  const std::string strBefore = Written();
  EXPECT_EQ(Update(DEMO_REL, 0, 0), 4u);
  EXPECT_EQ(m_tView->SetStreamPermissions(DEMO_REL, Array({0}), Array({EVERYONE_ALL})), 4);
  EXPECT_EQ(m_tView->SetFilePermissions(DEMO_REL, Array({0}), Array({EVERYONE_ALL})), 4);
  EXPECT_EQ(Written(), strBefore);
  EXPECT_FALSE(m_tView->HaveStreamPermission(VDB::permPermissions, DEMO_REL));
  EXPECT_TRUE(m_tView->HaveStreamPermission(VDB::permRead, DEMO_REL));
  EXPECT_FALSE(m_tView->HaveFolderPermission(VDB::permPermissions, DEMO_REL));
  // demo_old has no list of its own: its folder archive's decides, not
  // the global table, which grants everyone everything.
  EXPECT_TRUE(m_tView->HaveFolderPermission(VDB::permPermissions, DEMO_OLD));
  EXPECT_FALSE(m_tView->HaveFolderPermission(VDB::permDelete, DEMO_OLD));
  EXPECT_TRUE(m_tView->HaveStreamPermission(VDB::permDelete, RELEASES)) << "the global stream table";
  EXPECT_EQ(m_tView->SetFilePermissions(DEMO_OLD, Array({0}), Array({EVERYONE_ALL})), 0);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
