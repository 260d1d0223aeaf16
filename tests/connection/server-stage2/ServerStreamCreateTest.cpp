// Making a child stream from one of a stream's changesets through the
// stream enumeration against the local server: the new stream holds the
// parent's files as that changeset left them and records it as its
// source; each refusal answers its status and makes nothing.

#include "DemoViewTest.h"

#include "VROFileEnum.h"
#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VROStreamEnum.h"

#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

const unsigned int ANN = 1;
const uint32_t READ = 0x2;

class ServerStreamCreateTest : public DemoViewTest
{
protected:
  void SetUp() override
  {
    m_pServer = StartServer("server", {"--seed-demo", "--add-user", "ann"}, "pw\n");
    LogIn(L"ann");
    ASSERT_TRUE(m_tView.IsOk());
    m_pStreams = m_tView->GetStreamEnum();
    ASSERT_NE(m_pStreams, nullptr);
  }

  uint8_t Create(unsigned int nParent, unsigned int nRef, const wchar_t* pszName, unsigned int* pNew,
                 unsigned int nFolder = 0, const VCM::CArray<unsigned int>& aList = VCM::CArray<unsigned int>())
  {
    const VCM::CArray<unsigned int> aNone;
    return m_pStreams->CreateStream(nFolder, nParent, nRef, pszName, L"for the fix", aList, aNone, aNone, aNone, false,
                                    pNew);
  }

  VRO::CStreamEnum* m_pStreams = nullptr;
};

TEST_F(ServerStreamCreateTest, TheChildHoldsTheParentsFilesAtTheChangesetAndRecordsIt)
{
  const unsigned int nDev = StreamID(L"demo_dev");
  ASSERT_NE(nDev, 0u);
  unsigned int nNew = 0;
  ASSERT_EQ(Create(nDev, 3, L"hotfix", &nNew), 0);
  ASSERT_NE(nNew, 0u);
  EXPECT_EQ(
    Rows(
      ("SELECT name, parent_id, description, last_parent_ref FROM stream WHERE id = " + std::to_string(nNew)).c_str()),
    "hotfix|" + std::to_string(nDev) + "|for the fix|3");
  // a.txt as 3 left it, not as the head has it.
  EXPECT_EQ(Rows(("SELECT i.path, i.action, i.content FROM change_item i JOIN changeset c ON c.id = "
                  "i.changeset_id WHERE c.stream_id = " +
                  std::to_string(nNew) + " AND i.path = 'a.txt'")
                   .c_str()),
            "a.txt|add|a 3\n");
  EXPECT_NE(Log("server").find("stream 'hotfix' from stream " + std::to_string(nDev) + " at changeset 3: status 0"),
            std::string::npos);
  EXPECT_EQ(StreamID(L"hotfix"), nNew) << "listed once the enumeration is fetched again";
}

// Each entry of a.txt's history as "kind stream revision", newest first.
std::string HistoryOf(VRO::CReposView& view, unsigned int nStream, unsigned int nOptions)
{
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = view.GetStreamFileEnum(nStream, L"", false, false);
  VRO::CFileEnum::TEntry file;
  if (!files.IsOk() || !files->GetFileByName(L"a.txt", file))
    return "no a.txt";
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history = view.GetFileHistoryEnum(nStream, file.nID, nOptions);
  if (!history.IsOk())
    return "no history";
  std::string strEntries;
  VRO::THistoryItem entry;
  unsigned int nPosition = 0;
  for (bool b = history->GetFirst(entry, nPosition); b; b = history->GetNext(entry, nPosition))
    strEntries += std::to_string(entry.nKind) + " " + std::to_string(entry.nStreamID) + " " +
                  std::to_string(entry.nRevision) + ", ";
  history->Release();
  return strEntries;
}

// A file's history places the child where it was made: after the parent's
// revisions newer than the changeset, and the parent after the child's own
// revision.
TEST_F(ServerStreamCreateTest, TheChildStandsInTheParentsFileHistoryWhereItWasMade)
{
  const unsigned int nDev = StreamID(L"demo_dev");
  ASSERT_NE(nDev, 0u);
  unsigned int nNew = 0;
  ASSERT_EQ(Create(nDev, 3, L"hotfix", &nNew), 0);
  const std::string strDev = std::to_string(nDev) + " ";
  const std::string strNew = std::to_string(nNew) + " ";
  EXPECT_EQ(HistoryOf(*m_tView.GetObject(), nDev, 4), "1 " + strDev + "5, 1 " + strDev + "4, 4 " + strNew + "1, 1 " +
                                                        strDev + "3, 1 " + strDev + "2, 1 " + strDev + "1, ");
  EXPECT_EQ(HistoryOf(*m_tView.GetObject(), nNew, 2), "1 " + strNew + "1, 2 " + strDev + "5, 2 1 1, ")
    << "demo_dev, then demo (made at no changeset: after every revision)";
}

TEST_F(ServerStreamCreateTest, EachRefusalAnswersItsStatusAndMakesNothing)
{
  const unsigned int nDev = StreamID(L"demo_dev");
  const unsigned int nDemo = StreamID(L"demo");
  ASSERT_TRUE(nDev != 0 && nDemo != 0);
  VCM::CArray<unsigned int> aList;
  aList.Add(1);
  const struct
  {
    const char* pszWhat;
    unsigned int nParent;
    unsigned int nRef;
    const wchar_t* pszName;
    unsigned int nFolder;
    bool bList;
    uint8_t nStatus;
  } aCases[] = {
    {"a name another stream bears in other letters", nDev, 3, L"Demo", 0, false, 1},
    {"a name the rule refuses", nDev, 3, L"a/b", 0, false, 1},
    {"a changeset of another stream", nDev, 7, L"fix", 0, false, 1},
    {"a changeset that does not exist", nDev, 9999, L"fix", 0, false, 1},
    {"a folder that is a stream", nDev, 3, L"fix", nDemo, false, 1},
    {"a parent that does not exist", 9999, 3, L"fix", 0, false, 1},
    {"settings the stand-in does not take", nDev, 3, L"fix", 0, true, 1},
  };
  const std::string strBefore = Rows("SELECT id, name FROM stream ORDER BY id");
  for (const auto& c : aCases)
  {
    unsigned int nNew = 77;
    EXPECT_EQ(Create(c.nParent, c.nRef, c.pszName, &nNew, c.nFolder, c.bList ? aList : VCM::CArray<unsigned int>()),
              c.nStatus)
      << c.pszWhat;
    EXPECT_EQ(nNew, 0u) << c.pszWhat;
  }
  // Without the right to submit to the parent.
  ASSERT_EQ(SetFileAccess(nDev, {{ANN, READ}}), 0);
  unsigned int nNew = 0;
  EXPECT_EQ(Create(nDev, 3, L"fix", &nNew), 4);
  EXPECT_EQ(Rows("SELECT id, name FROM stream ORDER BY id"), strBefore);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
