// Moving and renaming streams and stream folders through the stream
// enumeration against the local server: the status of each refusal, the
// Move right by the item's own list, else its folders', else the global
// table, the event-log row and frame-log note of a move, the paths that
// follow a rename, and the name rule the core and the server share.

#include "DemoViewTest.h"

#include "VDBStreamRecord.h"
#include "VROReposView.h"
#include "VROStreamEnum.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

// Every test starts its own seeded server, logs ann in and sends moves through the view's stream
// enumeration. It then checks the result from up to three sides: the returned status, the rows
// read straight from the server's store, and the server's frame log. Status 0 is a move done, 4 a
// missing right, 1 each other refusal tried here. The tests need the seeded layout: demo_old lies
// in archive, and archive lies in releases.
const uint32_t EVERY_PERMISSION = 0xFFFFFFFF;
const uint32_t READ = 0x2;
const unsigned int ANN = 1;
// The root stream of the second repository.
const unsigned int OTHER = 11;

class ServerStreamMoveTest : public DemoViewTest
{
protected:
  // Runs before each test, so a move made by one test never shows in another. A failed assertion
  // here keeps the test's body from running with a null enumeration.
  void SetUp() override
  {
    m_pServer = StartServer("server", {"--seed-demo", "--repository", "other:2", "--add-user", "ann"}, "pw\n");
    LogIn(L"ann");
    ASSERT_TRUE(m_tView.IsOk());
    m_pStreams = m_tView->GetStreamEnum();
    ASSERT_NE(m_pStreams, nullptr);
  }

  // Answers 0 when no stream or folder bears the name, which is also the number that stands for
  // the top level as a destination.
  unsigned int ID(const wchar_t* pszName) { return StreamID(pszName); }

  VRO::CStreamEnum* m_pStreams = nullptr;
};

TEST_F(ServerStreamMoveTest, EachRefusalAnswersItsStatusAndChangesNothing)
{
  const unsigned int nReleases = ID(L"releases");
  const unsigned int nArchive = ID(L"archive");
  const unsigned int nOld = ID(L"demo_old");
  // A missing folder's 0 would turn a case below into a move to the top level and so test
  // something else.
  ASSERT_TRUE(nReleases != 0 && nArchive != 0 && nOld != 0);
  struct TCase
  {
    const char* pszWhat;
    unsigned int nItem;
    unsigned int nFolder;
    const wchar_t* pszName;
    uint8_t nStatus;
  };
  // Names must differ across the whole repository, not just within one folder: archive lies in
  // releases, yet "Archive" is refused at the top level.
  const TCase aCases[] = {
    {"a destination that is a stream", nOld, ID(L"demo_dev"), L"demo_old", 1},
    {"a folder into itself", nReleases, nReleases, L"releases", 1},
    {"a folder into its own sub-folder, a cycle", nReleases, nArchive, L"releases", 1},
    {"a destination that does not exist", nOld, 999, L"demo_old", 1},
    {"a name another stream bears in other letters", nOld, nReleases, L"DEMO_dev", 1},
    {"a name another folder bears", nOld, 0, L"Archive", 1},
    {"a stream of another repository", OTHER, 0, L"elsewhere", 1},
    {"a name the rule refuses", nOld, nReleases, L"a^b", 1},
  };
  // The top level is stored as a null folder, which COALESCE turns into the 0 that requests use.
  const std::string strBefore = Rows("SELECT id, name, COALESCE(folder_id, 0) FROM stream ORDER BY id");
  for (const TCase& tCase : aCases)
    EXPECT_EQ(m_pStreams->MoveStream(tCase.nItem, tCase.nFolder, tCase.pszName), tCase.nStatus) << tCase.pszWhat;
  EXPECT_EQ(Rows("SELECT id, name, COALESCE(folder_id, 0) FROM stream ORDER BY id"), strBefore);
  EXPECT_EQ(Rows("SELECT count(*) FROM event WHERE name LIKE 'Stream %'"), "0");
  // With the seeded IDs the note sought is "stream 4 move to folder 6 name 'releases': status 1",
  // which only the cycle case leaves.
  EXPECT_NE(Log("server").find("stream " + std::to_string(nReleases) + " move to folder " +
                               std::to_string(nArchive) + " name 'releases': status 1"),
            std::string::npos);
}

TEST_F(ServerStreamMoveTest, TheMoveRightComesFromTheItemElseItsFoldersElseTheGlobalTable)
{
  const unsigned int nReleases = ID(L"releases");
  const unsigned int nRel = ID(L"demo_rel");
  const unsigned int nOld = ID(L"demo_old");
  // The folder's list leaves ann without Move for everything in it.
  ASSERT_EQ(SetStreamAccess(nReleases, {{ANN, READ}}), 0);
  EXPECT_EQ(m_pStreams->MoveStream(nRel, 0, L"demo_rel"), 4) << "by the folder's list";
  // Neither demo_old nor archive has a list yet, so the search climbs two levels to that of
  // releases.
  EXPECT_EQ(m_pStreams->MoveStream(nOld, 0, L"demo_old"), 4) << "by the list of the folder's folder";
  // The item's own list comes before its folders'.
  ASSERT_EQ(SetStreamAccess(nRel, {{ANN, EVERY_PERMISSION}}), 0);
  EXPECT_EQ(m_pStreams->MoveStream(nRel, 0, L"demo_rel"), 0);
  // User 0 means everyone, so this list gives ann reading and nothing more.
  ASSERT_EQ(SetStreamAccess(nOld, {{0, READ}}), 0);
  // An empty list counts as none. Were demo_old's own list ignored, the search would now end at
  // the global table, which grants the move.
  ASSERT_EQ(SetStreamAccess(nReleases, {}), 0);
  EXPECT_EQ(m_pStreams->MoveStream(nOld, 0, L"demo_old"), 4) << "its own list, although the folders' is gone";
  EXPECT_EQ(Rows("SELECT COALESCE(folder_id, 0) FROM stream WHERE name = 'demo_old'"), std::to_string(ID(L"archive")));
}

TEST_F(ServerStreamMoveTest, AMoveAndRenameIsOneStepWithItsRowsAndThePathsFollowIt)
{
  const unsigned int nArchive = ID(L"archive");
  ASSERT_EQ(m_pStreams->MoveStream(nArchive, 0, L"attic"), 0);
  EXPECT_EQ(Rows("SELECT name FROM event WHERE name LIKE 'Stream %'"), "Stream 'archive' moved to '' as 'attic'");
  EXPECT_NE(Log("server").find("stream " + std::to_string(nArchive) + " move to folder 0 name 'attic': status 0"),
            std::string::npos);
  // A rename keeps the ID, so IDs fetched earlier stay usable.
  EXPECT_EQ(ID(L"attic"), nArchive);
  const unsigned int nOld = ID(L"demo_old");
  VRO::TStream old;
  ASSERT_TRUE(m_pStreams->GetByID(nOld, old));
  EXPECT_EQ(old.nParentID, nArchive) << "it stays in the folder, which moved";

  const unsigned int nReleases = ID(L"releases");
  ASSERT_EQ(m_pStreams->MoveStream(nOld, nReleases, L"demo_old"), 0);
  EXPECT_EQ(Rows("SELECT name FROM event WHERE name LIKE 'Stream %' ORDER BY id DESC LIMIT 1"),
            "Stream 'demo_old' moved to 'releases' as 'demo_old'");
  // A stream's path runs along the streams it was made from.
  ASSERT_EQ(m_pStreams->MoveStream(ID(L"demo"), 0, L"base"), 0);
  ID(L"base");
  // Folders take no part in the path: demo_rel lies in releases, but was made from demo_dev, which
  // was made from demo.
  EXPECT_EQ(m_pStreams->GetPathFromID(ID(L"demo_rel"), false), VCM::CString(L"/base/demo_dev/demo_rel"));
  EXPECT_EQ(m_pStreams->GetPathFromID(ID(L"demo_old"), false), VCM::CString(L"/base/demo_old"));
  ASSERT_TRUE(m_pStreams->GetByID(nOld, old));
  // The parent ID names the folder, while the path above names the stream of origin.
  EXPECT_EQ(old.nParentID, nReleases);
}

TEST_F(ServerStreamMoveTest, TheCoreAndTheServerShareTheNameRule)
{
  const unsigned int nOld = ID(L"demo_old");
  struct TCase
  {
    VCM::CString strName;
    bool bValid;
  };
  // The length limit is tried on both sides, 255 and 256 characters. U+0085 is a control character
  // beyond ASCII, refused like the tab.
  const TCase aCases[] = {
    {L"a", true},
    {VCM::CString(wxString(L'n', 255)), true},
    {L"caf\u00e9", true},
    {VCM::CString(wxString(L'n', 256)), false},
    {L" a", false},
    {L"a ", false},
    {L"a/b", false},
    {L"a\\b", false},
    {L"a`b", false},
    {L"a^b", false},
    {L"a\tb", false},
    {L"a:b", false},
    {L"a\u0085b", false},
    {L"", false},
  };
  for (const TCase& tCase : aCases)
  {
    // The quotes keep the empty name and outer spaces visible in a failure message.
    const std::string strWhat = "'" + tCase.strName.ToUTF8String() + "'";
    EXPECT_EQ(VDB::TStreamRecord::IsValidName(tCase.strName), tCase.bValid) << strWhat;
    // Each valid name in turn; the last one stays.
    EXPECT_EQ(m_pStreams->MoveStream(nOld, 0, tCase.strName), tCase.bValid ? 0 : 1) << strWhat;
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
