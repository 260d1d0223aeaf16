// The search of issues by reference and string values, with the text taken
// literally, and the issue calls of a server older than issues.

#include "IssueFixture.h"
#include "VROMIMEEnum.h"
#include "VROReposView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

// Checks what a repository view hands out for a search text, for the user's own filter, from a
// large seeded store and from servers of older profiles. Helpers turn an enumeration into a plain
// vector, so that a case is one comparison. A refused call shows as the single id 0xFFFFFFFF,
// which keeps it apart from an empty vector, where the call worked and nothing matched. The view
// and connection come from starting a server, so that step precedes every lookup through them.
class IssueSearchTest : public IssueTest
{
protected:
  // With no types given the search names none and is not narrowed by type.
  std::vector<uint32_t> Found(const wchar_t* pszText, bool bMatchCase, std::initializer_list<unsigned int> types = {})
  {
    VCM::CArray<unsigned int> aTypes;
    for (unsigned int n : types)
      aTypes.Add(n);
    VRW::TObjectInvokeRef<VRO::CIssueEnum> found = m_pView->GetReposViewOnline()->GetIssueSearchEnum(pszText, bMatchCase, aTypes);
    std::vector<uint32_t> ids;
    // Release is called further down, and just for an enumeration that is Ok.
    if (!found.IsOk())
      return {0xFFFFFFFF};
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    // The place in the walk is the caller's: GetFirst sets nPosition and GetNext moves it on, so
    // the same variable has to go through the whole loop.
    for (bool bFound = found->GetFirst(issue, nPosition); bFound; bFound = found->GetNext(issue, nPosition))
      ids.push_back(issue.nId);
    found->Release();
    return ids;
  }
};

TEST_F(IssueSearchTest, ReferencesAndValuesMatchByLiteralSubstringInTypeAndIdOrder)
{
  StartIssues();
  // Ids follow the order of creation, from 1 for "Crash on start" to 11 for "eleven". Eleven
  // issues give BUG-1 two longer references that contain it, BUG-10 and BUG-11, and let the order
  // by number differ from the order by text, which would put 10 before 2.
  for (const wchar_t* pszSummary : {L"Crash on start", L"crash in dialog", L"100% CPU", L"snake_case name",
                                    L"' OR 1=1 -- injected", L"six", L"seven", L"eight", L"nine", L"ten", L"eleven"})
    ASSERT_EQ(Create(pszSummary), 0);
  using TIds = std::vector<uint32_t>;
  struct TCase
  {
    const wchar_t* pszText;
    bool bMatchCase;
    TIds expected;
  };
  // The percent sign and the underscore are wildcards in an SQL LIKE, and a quote ends an SQL
  // string. As a wildcard "%" would match all eleven issues; taken literally it finds number 3
  // alone. References are searched as substrings too, under the same rule of case: "G-1" matches
  // with case, "bug-1" does not.
  const TCase cases[] = {
    {L"crash", false, {1, 2}},
    {L"CRASH", false, {1, 2}},
    {L"crash", true, {2}},
    {L"Crash", true, {1}},
    {L"%", false, {3}},
    {L"_", false, {4}},
    {L"' OR 1=1 --", false, {5}},
    {L"BUG-1", false, {1, 10, 11}},
    {L"G-1", true, {1, 10, 11}},
    {L"bug-1", true, {}},
    {L"ug-", false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {L"no such text", false, {}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Found(c.pszText, c.bMatchCase), c.expected) << VCM::CString(c.pszText);
  // Bug is the one type with issues here, so naming it changes nothing. A type without issues
  // gives an empty result, not a refusal.
  EXPECT_EQ(Found(L"crash", false, {BUG}), Found(L"crash", false));
  EXPECT_EQ(Found(L"crash", false, {7}), TIds{});
  // One character past the limit. The expected value is the mark of a refusal, so a search that
  // ran and found nothing would fail here.
  EXPECT_EQ(Found(VCM::CString(std::wstring(1025, L'a')).wc_str(), false), TIds{0xFFFFFFFF}) << "over 1,024 characters";
}

// Each test passes a profile to Start in place of calling StartIssues, since the profile decides
// which calls the server answers.
class OldServerIssueTest : public IssueTest
{
};

TEST_F(OldServerIssueTest, BeforeIssuesTheEnumerationsAreNullAndTheViewsCallsAnswerNotSupported)
{
  Start("A", {"--profile", "2005/3"});
  // Absence has two forms: the connection's calls return a null pointer, while the view's issue
  // calls below return a reference that is not Ok and must be asked with IsOk.
  EXPECT_EQ(m_tConnection->GetIssueTypeEnum(), nullptr);
  EXPECT_EQ(m_tConnection->GetIssueStateEnum(), nullptr);
  EXPECT_EQ(m_tConnection->GetIssueActionEnum(), nullptr);
  EXPECT_EQ(m_tConnection->GetIssueFieldEnum(), nullptr);
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  EXPECT_FALSE(view->GetIssueEnum().IsOk());
  EXPECT_FALSE(view->GetIssueEnum(1).IsOk());
  EXPECT_FALSE(view->GetIssueEnumFromRef(L"BUG-1").IsOk());
  EXPECT_FALSE(view->GetIssueSearchEnum(L"x", false, VCM::CArray<unsigned int>()).IsOk());
  EXPECT_EQ(view->GetMIMEEnum(true), nullptr);
  // Read after the calls, because their refusals are what fills it. The lines show that the
  // requests reached the server and were turned down there.
  const std::string strLog = m_tDir.Read("server.log");
  EXPECT_NE(strLog.find("file types are newer than this server's version: status 2"), std::string::npos);
  for (const char* pszMethod : {"190", "191", "194", "195"})
    EXPECT_NE(strLog.find(std::string("issue method ") + pszMethod + " is newer than this server's version: status 2"),
              std::string::npos)
      << pszMethod;
}

// The types of the demo's file-type list, in the enumeration's order; "-"
// for no enumeration.
std::vector<std::string> TypesOf(VRO::CMIMEEnum* pTypes)
{
  if (pTypes == nullptr)
    return {"-"};
  std::vector<std::string> aTypes;
  VDB::TMIMERecord type;
  unsigned int nPosition = 0;
  for (bool bMore = pTypes->GetFirst(type, nPosition); bMore; bMore = pTypes->GetNext(type, nPosition))
    aTypes.push_back(type.Type.ToUTF8String());
  return aTypes;
}

// Before the connection's file types (2006/2) a server with issues gives
// them through the repository view, which keeps the one it was given; the
// connection's list stays closed there.
TEST_F(OldServerIssueTest, FromIssuesOnTheViewGivesTheFileTypesTheConnectionGivesFrom2006_2)
{
  Start("A", {"--profile", "2006/1"});
  EXPECT_EQ(m_tConnection->GetMIMEEnum(), nullptr);
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  // With false the view reports just what it already holds, and with true it fetches the list if
  // need be. This check has to come before the first call with true, after which both give the
  // same pointer.
  EXPECT_EQ(view->GetMIMEEnum(false), nullptr) << "none asked for yet";
  // A plain pointer to what the view keeps: it is not released here and may not be used after the
  // view is gone.
  VRO::CMIMEEnum* pTypes = view->GetMIMEEnum(true);
  EXPECT_EQ(TypesOf(pTypes), std::vector<std::string>{"text/plain"});
  EXPECT_EQ(view->GetMIMEEnum(true), pTypes) << "kept while the view lives";
  EXPECT_EQ(view->GetMIMEEnum(false), pTypes);
  // A type is found by its exact name only.
  const struct
  {
    const wchar_t* pszType;
    bool bFound;
  } aLookups[] = {
    {L"text/plain", true}, {L"TEXT/PLAIN", false}, {L"text/plain ", false}, {L"x/y", false}, {L"", false}};
  for (const auto& row : aLookups)
  {
    VDB::TMIMERecord type;
    // A mark that shows whether the lookup wrote to the record: a miss must leave it, a hit
    // replaces it with "Text". The record is new for each row, so an earlier hit cannot pass for a
    // later one.
    type.Description = L"untouched";
    EXPECT_EQ(pTypes->GetByType(row.pszType, type), row.bFound) << VCM::CString(row.pszType).ToUTF8String();
    EXPECT_EQ(type.Description.ToUTF8String(), row.bFound ? "Text" : "untouched");
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {
namespace {

// Pairs the filters the connection builds for a user with texts that resemble them, as the view
// takes either as a plain string.
class MyIssuesTest : public IssueTest
{
protected:
  std::vector<uint32_t> Mine(const VCM::CString& strFilter)
  {
    VRW::TObjectInvokeRef<VRO::CIssueEnum> found = m_pView->GetReposViewOnline()->GetIssueEnum(strFilter, true, false);
    if (!found.IsOk())
      return {0xFFFFFFFF};
    std::vector<uint32_t> ids;
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    for (bool bFound = found->GetFirst(issue, nPosition); bFound; bFound = found->GetNext(issue, nPosition))
      ids.push_back(issue.nId);
    found->Release();
    return ids;
  }
};

TEST_F(MyIssuesTest, TheFilterOfTheUsersIssuesSelectsThemAndNoOtherTextSelectsAny)
{
  StartIssues("B");
  ASSERT_EQ(Create(L"B's"), 0);                                             // 1
  Connect("A");
  const uint32_t nGroup = AddGroupG();
  ASSERT_EQ(Create(L"A's"), 0);                                             // 2
  ASSERT_EQ(Create(L"G's"), 0);                                             // 3
  // Ids 2 and 4 stay with A, 1 with B, and 3 goes to the group. A created 3 as well, so its
  // absence from A's list shows that the filter goes by owner and not by creator.
  StoreExec("UPDATE issue SET owner_id = " + std::to_string(nGroup) + " WHERE id = 3");
  ASSERT_EQ(Create(L"A's too"), 0);                                         // 4
  EXPECT_EQ(Mine(m_tConnection->GetMyIssuesFilter(false)), (std::vector<uint32_t>{2, 4}));

  Connect("B");
  // The filter with groups can still be empty just after Connect, and an empty text is refused as
  // the last loop shows, so the test waits for it.
  ASSERT_TRUE(PollUntil([this] { return !m_tConnection->GetMyIssuesFilter(true).IsEmpty(); }));
  EXPECT_EQ(Mine(m_tConnection->GetMyIssuesFilter(false)), (std::vector<uint32_t>{1}));
  EXPECT_EQ(Mine(m_tConnection->GetMyIssuesFilter(true)), (std::vector<uint32_t>{1, 3}));
  // Two of these begin with a well-formed clause and go on with more SQL, so a right beginning
  // must not be enough. The first has the same form with another field number.
  for (const wchar_t* pszOther : {L"(field:0x20000:1 = 1)", L"(field:0x40000:1 = 1); DROP TABLE issue", L"",
                                  L"(field:0x40000:1 = 1) OR 1=1"})
    EXPECT_EQ(Mine(pszOther), (std::vector<uint32_t>{0xFFFFFFFF})) << VCM::CString(pszOther);
  EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM issue"), 4) << "the table is there still";
}

} // namespace
} // namespace TEST
} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {
namespace {

class SeededIssuesTest : public IssueTest
{
};

TEST_F(SeededIssuesTest, AHundredThousandSeededIssuesHoldTenThousandNeedles)
{
  // The parts of the seed are the repository, the number of issues and their owner.
  Start("A", {"--seed-issues", "demo:100000:A"});
  EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM issue WHERE owner_id = (SELECT id FROM user WHERE name = 'A')"), 100000);
  VRW::TObjectInvokeRef<VRO::CIssueEnum> found =
    m_pView->GetReposViewOnline()->GetIssueSearchEnum(L"needle", false, VCM::CArray<unsigned int>());
  ASSERT_TRUE(found.IsOk());
  // One issue in ten holds the word. The count and the lookup by reference are asked of the search
  // result itself, so BUG-100000 is shown to be among the matches without walking them all.
  EXPECT_EQ(found->GetCount(), 10000);
  VRO::TIssue issue;
  ASSERT_TRUE(found->GetByRef(L"BUG-100000", issue));
  VCM::CString strSummary;
  EXPECT_TRUE(issue.GetFieldValue(SUMMARY, strSummary, true) && strSummary == L"Seeded issue 100000 needle");
  found->Release();
}

TEST_F(SeededIssuesTest, ABadSeedStopsTheStart)
{
  // In turn an unknown owner, an unknown repository and a missing number.
  const std::vector<std::string> bad[] = {{"--seed-issues", "demo:5:nobody"},
                                          {"--seed-issues", "nowhere:5"},
                                          {"--seed-issues", "demo:"}};
  int nRun = 0;
  for (const auto& args : bad)
  {
    // Each run gets its own data directory, so that nothing left by one failed start can affect
    // the next.
    const std::string strData = m_tDir.File("bad-" + std::to_string(nRun++));
    std::vector<std::string> all = {"--data", strData, "--port", "0", "--seed-demo"};
    all.insert(all.end(), args.begin(), args.end());
    SRV::TEST::CServerProcess server(all, strData + "-stderr.txt");
    // The command line asks for port 0, meaning any free one, so a 0 here says that no port was
    // ever reported.
    EXPECT_EQ(server.Port(), 0) << args[1];
    // Compared as an optional, so that a server still running after ten seconds fails as well as
    // one ending with another code.
    EXPECT_EQ(server.WaitExit(std::chrono::seconds(10)), std::optional<int>(2)) << args[1];
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
