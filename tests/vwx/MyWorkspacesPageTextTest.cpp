// The text of the Workspaces home page from the shipped templates: the
// tables and their titles, the rows' state, changes and pictures, the
// sections of merges and features with their limits, and the escaping of
// every text a server or a user named.

#include "VWXMyWorkspacesPageText.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CMyWorkspacesPageText;
typedef CMyWorkspacesPageText::TWorkspace TWorkspace;
typedef CMyWorkspacesPageText::TItem TItem;
typedef CMyWorkspacesPageText::TContent TContent;

// The template as the client reads it: its lines joined end to end.
VCM::CString ReadShipped(const wchar_t* pszName)
{
  // Opened in binary mode, so line ends arrive as they are stored and the two replacements below
  // decide what becomes of them. A template that can't be opened or read comes back as an empty
  // text, not as a failure.
  wxFFile tFile(wxString(KOLVEX_TEST_SOURCE_DIR) + L"/../resources/html/" + pszName, L"rb");
  wxString strText;
  if (!tFile.IsOpened() || !tFile.ReadAll(&strText))
    return VCM::CString();
  // Both characters go, so a template stored with either kind of line end reads the same:
  // "ab\r\ncd" and "ab\ncd" both become "abcd". The byte-for-byte test depends on this.
  strText.Replace(L"\r", L"");
  strText.Replace(L"\n", L"");
  return VCM::CString(strText);
}

// Makes a new generator for each page, with ReadShipped as its source of templates, and returns
// UTF-8 so the tests can search it with plain literals.
std::string Build(const TContent& tContent)
{
  return CMyWorkspacesPageText(&ReadShipped).Build(tContent).utf8_string();
}

// Status 1 is the one state the row text calls up to date. A recent time of 0 means never
// submitted and clears bHasRecent, so a real submit at time 0 can't be expressed through this
// helper.
TWorkspace Workspace(unsigned int nID, const wchar_t* pszName, int nStatus = 1, int64_t nRecent = 0)
{
  TWorkspace tWorkspace;
  tWorkspace.nNodeID = nID;
  tWorkspace.strName = pszName;
  tWorkspace.strStream = L"/demo/demo_dev";
  tWorkspace.strType = L"Development";
  tWorkspace.nStatus = nStatus;
  tWorkspace.bHasRecent = nRecent != 0;
  tWorkspace.nRecentSubmit = nRecent;
  return tWorkspace;
}

// Counts matches that don't overlap, going on behind each one: "aa" is found twice in "aaaa". The
// part must not be empty, since an empty text would be found at the same place again and the loop
// would not end.
size_t Count(const std::string& strText, const std::string& strPart)
{
  size_t nCount = 0;
  for (size_t n = strText.find(strPart); n != std::string::npos; n = strText.find(strPart, n + strPart.size()))
    ++nCount;
  return nCount;
}

// The tables of workspaces in page order: each title and the names of its
// rows.
struct TTable
{
  std::string strTitle;
  std::vector<std::string> aNames;
};

// Reads the tables back out of the markup, so it depends on the templates' exact wording: a title
// is known by its cell's background colour, a row by its Start link. If the colour in the template
// changes, this finds no tables at all.
std::vector<TTable> Tables(const std::string& strPage)
{
  std::vector<TTable> aTables;
  const std::string strTitleOpen = "bgcolor=\"#e8eef4\"><b>";
  const std::string strNameOpen = "\"><b>";
  for (size_t n = strPage.find(strTitleOpen); n != std::string::npos; n = strPage.find(strTitleOpen, n + 1))
  {
    const size_t nTitle = n + strTitleOpen.size();
    TTable tTable;
    tTable.strTitle = strPage.substr(nTitle, strPage.find("</b>", nTitle) - nTitle);
    // The first closing tag after the title bounds the rows; without it the rows of a later table
    // would be counted under this title as well.
    const size_t nEnd = strPage.find("</table>", nTitle);
    for (size_t r = strPage.find("workspace#Start:", nTitle); r != std::string::npos && r < nEnd;
         r = strPage.find("workspace#Start:", r + 1))
    {
      // The title's opening mark ends in the same characters as a name's, so the search starts
      // from the row's own link, which stands behind the title.
      const size_t nName = strPage.find(strNameOpen, r) + strNameOpen.size();
      tTable.aNames.push_back(strPage.substr(nName, strPage.find("</b>", nName) - nName));
    }
    aTables.push_back(tTable);
  }
  return aTables;
}

TEST(MyWorkspacesPageTextTest, TheTablesFollowTheNumberOfWorkspacesAndHowManyAreOutOfDate)
{
  // The step lies between six and seven workspaces: up to six there is one table, from seven a
  // table of recent ones stands before the full one. The number out of date only changes the
  // title, which has a singular form for 1 and no remark for 0.
  struct TCase
  {
    int nWorkspaces;
    int nOutOfDate;
    std::vector<std::string> aTitles;
  } aCases[] = {
    {6, 2, {"WORKSPACES (2 workspaces are out of date)"}},
    {7, 2, {"RECENTLY SUBMITTED", "ALL WORKSPACES (2 workspaces are out of date)"}},
    {3, 1, {"WORKSPACES (1 workspace is out of date)"}},
    {3, 0, {"WORKSPACES"}},
  };
  const wchar_t* const NAMES[] = {L"mid", L"Zed", L"alpha", L"Beta", L"zulu", L"Alpha", L"gamma"};
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.nWorkspaces);
    TContent tContent;
    // The first nOutOfDate workspaces get status 2 and the rest 1. Every one has a submit time
    // (1000, 1010 and so on), and NAMES must have at least as many entries as the largest case has
    // workspaces.
    for (int i = 0; i < tCase.nWorkspaces; ++i)
      tContent.aWorkspaces.push_back(Workspace(static_cast<unsigned int>(100 + i), NAMES[i],
                                               i < tCase.nOutOfDate ? 2 : 1, 1000 + 10 * i));
    const std::vector<TTable> aTables = Tables(Build(tContent));
    std::vector<std::string> aTitles;
    for (const TTable& tTable : aTables)
      aTitles.push_back(tTable.strTitle);
    EXPECT_EQ(aTitles, tCase.aTitles);
    ASSERT_FALSE(aTables.empty());
    // The full list is the last table whether there are one or two, so this check serves all
    // cases.
    EXPECT_EQ(aTables.back().aNames.size(), static_cast<size_t>(tCase.nWorkspaces)) << "every workspace once";
  }
}

TEST(MyWorkspacesPageTextTest, SevenWorkspacesListTheThreeNewestFirstThenAllByNameCaseSensitive)
{
  TContent tContent;
  // By time the order is Zed 9000, gamma 8000, zulu 7000, with Alpha at 5000 just missing the
  // recent table. Beta has no submit time and may appear only in the full list. There the capitals
  // come first, so Zed stands before alpha.
  tContent.aWorkspaces = {Workspace(1, L"mid", 1, 3000), Workspace(2, L"Zed", 1, 9000),
                          Workspace(3, L"alpha", 2, 1000), Workspace(4, L"Beta", 1, 0),
                          Workspace(5, L"zulu", 2, 7000), Workspace(6, L"Alpha", 1, 5000),
                          Workspace(7, L"gamma", 1, 8000)};
  const std::vector<TTable> aTables = Tables(Build(tContent));
  ASSERT_EQ(aTables.size(), 2u);
  EXPECT_EQ(aTables[0].aNames, (std::vector<std::string>{"Zed", "gamma", "zulu"})) << "newest first";
  EXPECT_EQ(aTables[1].aNames, (std::vector<std::string>{"Alpha", "Beta", "Zed", "alpha", "gamma", "mid", "zulu"}));
}

// The node identifiers of each table's rows, in page order, read from the
// wide text: a name need not survive a conversion.
std::vector<std::vector<unsigned long>> TableRowIDs(const wxString& strPage)
{
  std::vector<std::vector<unsigned long>> aTables;
  const wxString strStart = L"workspace#Start:";
  // Goes through every table of the page, those used for layout too, and collects the Start links
  // before the next closing tag.
  for (size_t n = strPage.find(L"<table"); n != wxString::npos; n = strPage.find(L"<table", n + 1))
  {
    const size_t nEnd = strPage.find(L"</table>", n);
    std::vector<unsigned long> aIDs;
    for (size_t r = strPage.find(strStart, n); r != wxString::npos && r < nEnd; r = strPage.find(strStart, r + 1))
    {
      unsigned long nID = 0;
      // Takes what stands between the mark and the closing quote of the link: from
      // workspace#Start:42" it reads 42.
      strPage.Mid(r + strStart.length(), strPage.find(L'"', r) - r - strStart.length()).ToULong(&nID);
      aIDs.push_back(nID);
    }
    // Tables without workspace rows are left out, so the caller can take index 0 as the recent
    // table and index 1 as the full one.
    if (!aIDs.empty())
      aTables.push_back(aIDs);
  }
  return aTables;
}

// The page of these names, every one never submitted from, against a
// stable sort by the text's own comparison.
void ExpectOrderedByName(const std::vector<std::wstring>& aNames)
{
  TContent tContent;
  // The ID is the position plus one, so an ID read from the page leads back to its name at index
  // ID - 1. The comparison below relies on that.
  for (size_t i = 0; i < aNames.size(); ++i)
    tContent.aWorkspaces.push_back(Workspace(static_cast<unsigned int>(i + 1), L"", 1, 0));
  // Set with an explicit length, so the text is taken whole and not up to a first nul character.
  for (size_t i = 0; i < aNames.size(); ++i)
    tContent.aWorkspaces[i].strName = VCM::CString(aNames[i].c_str(), aNames[i].size());
  std::vector<unsigned long> aExpected;
  for (const TWorkspace& tWorkspace : tContent.aWorkspaces)
    aExpected.push_back(tWorkspace.nNodeID);
  // The sort has to be stable: seven workspaces all named "same" must stay 1 to 7, which std::sort
  // would not promise.
  std::stable_sort(aExpected.begin(), aExpected.end(), [&](unsigned long a, unsigned long b) {
    return tContent.aWorkspaces[a - 1].strName.compare(tContent.aWorkspaces[b - 1].strName) < 0;
  });
  const std::vector<std::vector<unsigned long>> aTables =
    TableRowIDs(CMyWorkspacesPageText(&ReadShipped).Build(tContent));
  // Callers must pass seven names or more. The assertion also guards the two indexes that follow.
  ASSERT_EQ(aTables.size(), 2u) << "seven rows or more give the recent table too";
  EXPECT_EQ(aTables[0], (std::vector<unsigned long>{1, 2, 3})) << "equal times keep the order given";
  EXPECT_EQ(aTables[1], aExpected) << wxString(aNames[0]).utf8_string();
}

// Names sharing long beginnings, one the beginning of another, equal names
// (which keep their order), names alike in their first characters after
// what all share and apart only later, characters of every width in the
// places right after what all share, beyond the basic plane and one no
// character set has.
TEST(MyWorkspacesPageTextTest, TheOrderByNameIsTheTextsOwnAndKeepsEqualNamesInTheirOrder)
{
  const std::vector<std::vector<std::wstring>> aCases = {
    {L"ws 10", L"ws 9", L"ws 100", L"ws 1", L"ws 1", L"ws 09", L"ws 1000", L"ws 2"},
    {L"abc", L"ab", L"abd", L"a", L"abcd", L"abc", L"b", L"A"},
    {L"same", L"same", L"same", L"same", L"same", L"same", L"same"},
    {L"", L"x", L"", L"xy", L"x", L"w", L"xyz"},
    {L"p\U0010FFFF", L"p\uFFFF", L"p", L"p\u00e9z", L"p\u00e9", L"p\U0001F600", L"pa"},
    {L"q\x7fffffffz", L"qa", L"q\x7fffffff", L"q", L"qa", L"q\x200000", L"qb"},
    {L"ws 123456789b", L"ws 123456789a", L"ws 12345678", L"ws 123456789a", L"ws 1234567", L"ws 123456780",
     L"ws 12345679"},
    {L"r\u03a9\u03a9\u03a9\u03a9\u03a9\u03a9b", L"r\u03a9\u03a9\u03a9\u03a9\u03a9\u03a9a", L"r\u03a9",
     L"r\u03a9\u03a9\u03a9\u03a9\u03a9", L"r\u00ff", L"r\u0100", L"r\u03a9\u03a9\u03a9\u03a9\u03a9\u03a9a"},
    {L"s\U0001F600\U0001F600\U0001F600b", L"s\U0001F600\U0001F600\U0001F600a", L"s\U0001F600\U0001F600",
     L"s\U0001F601", L"s\uFFFF\uFFFF\uFFFF\uFFFFb", L"s\uFFFF\uFFFF\uFFFF\uFFFFa", L"s\U0001F600"},
  };
  for (const std::vector<std::wstring>& aNames : aCases)
    ExpectOrderedByName(aNames);
}

// Many names over a few characters of each width, of lengths from none to
// more than the first characters that decide most comparisons: most
// places after their common beginning differ, many names begin alike and
// some are equal.
TEST(MyWorkspacesPageTextTest, ManyNamesOfEveryWidthAreInTheTextsOwnOrder)
{
  const std::vector<std::wstring> aAlphabets = {L"ab0 ", L"az\u00e9\u03a9", L"a\uFFFF\U0001F600b"};
  for (const std::wstring& strAlphabet : aAlphabets)
  {
    std::vector<std::wstring> aNames;
    // A fixed start gives the same names on every run, so a failure can be repeated. It is set
    // again for each alphabet, and as all three hold four characters, their names share the same
    // lengths and the same pattern of repeats.
    uint32_t nSeed = 12345;
    for (int i = 0; i < 600; ++i)
    {
      // The unsigned product wraps at 2^32, which is well defined. Only the bits from 16 up are
      // used, because the low bits of such a generator repeat after a short period.
      nSeed = nSeed * 1103515245u + 12345u;
      std::wstring strName = L"ws ";
      // The length, 0 to 12, is fixed when the loop starts; the body moves the seed on, so working
      // it out again in the condition would change it midway.
      for (uint32_t nLength = (nSeed >> 16) % 13, j = 0; j < nLength; ++j)
      {
        nSeed = nSeed * 1103515245u + 12345u;
        strName += strAlphabet[(nSeed >> 16) % strAlphabet.size()];
      }
      aNames.push_back(strName);
    }
    ExpectOrderedByName(aNames);
  }
}

TEST(MyWorkspacesPageTextTest, ARowTellsItsStateItsChangesAndNamesItsNodeInEveryLink)
{
  // Status 0 and 2 both read as out of date. The number of changes picks colour and word on its
  // own: grey at 0, green above it, and the singular "Change" for exactly 1.
  struct TCase
  {
    int nStatus;
    int nChanges;
    const char* pszMessage;
    const char* pszWord;
    const char* pszColour;
  } aCases[] = {
    {2, 0, "This workspace is out of date", "Changes", "#b6b6b6"},
    {0, 0, "This workspace is out of date", "Changes", "#b6b6b6"},
    {1, 1, "<font size=\"2\" color=\"#b6b6b6\">This workspace is up to date</font>", "Change", "#53ab35"},
    {1, 5, "This workspace is up to date", "Changes", "#53ab35"},
  };
  const VCM::CString strTemplate = ReadShipped(L"MyWorkspaces_Row.html");
  // A template that could not be read is an empty text; stopping here shows that cause instead of
  // a run of failed searches.
  ASSERT_FALSE(strTemplate.empty());
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(std::to_string(tCase.nStatus) + "/" + std::to_string(tCase.nChanges));
    TWorkspace tWorkspace = Workspace(42, L"ws", tCase.nStatus);
    tWorkspace.nChanges = tCase.nChanges;
    const std::string strRow = CMyWorkspacesPageText::AddWSRow(strTemplate, tWorkspace, true).utf8_string();
    EXPECT_NE(strRow.find(tCase.pszMessage), std::string::npos) << strRow;
    // Searched as one piece, so colour, number and word must belong together: for 5 changes the
    // number 5 and "Changes" have to stand inside the same green font.
    const std::string strChanges = std::string("<font color=\"") + tCase.pszColour + "\"><font size=\"4\">" +
                                   std::to_string(tCase.nChanges) + "</font><br><font size=\"2\">" + tCase.pszWord +
                                   "</font></font>";
    EXPECT_NE(strRow.find(strChanges), std::string::npos) << strRow;
    const bool bOutOfDate = tCase.nStatus != 1;
    EXPECT_EQ(Count(strRow, "workspace#Compare:42\">[View outstanding changes]"), bOutOfDate ? 1u : 0u);
    EXPECT_EQ(Count(strRow, "home_warning.gif"), bOutOfDate ? 1u : 0u);
    for (const char* pszLink : {"workspace#Start:42", "workspace#Update:42", "workspace#Submit:42",
                                "workspace#Rebase:42", "workspace#Delete:42", "workspace#Properties:42"})
      EXPECT_EQ(Count(strRow, pszLink), 1u) << pszLink;
    EXPECT_EQ(Count(strRow, "/*"), 0u) << "every placeholder filled";
  }
}

// A page writes its rows from what it made for earlier rows; each row must
// still read as that row written alone, whatever rows came before it: every
// state, change count and type mixed, more kinds of row than the page keeps.
TEST(MyWorkspacesPageTextTest, EachRowOfAPageReadsAsThatRowWrittenAlone)
{
  const wchar_t* const aTypes[] = {L"Development", L"Stream", L"R&D", L"Third", L"Fourth", L"Fifth"};
  TContent tContent;
  // Three states, four change counts and six types make 72 rows, each combination once.
  for (int nStatus : {1, 2, 0})
  {
    for (int nChanges : {0, 1, 5, 12})
    {
      for (const wchar_t* pszType : aTypes)
      {
        const unsigned int nAt = static_cast<unsigned int>(tContent.aWorkspaces.size());
        // Two digits keep name order and number order the same, w00 to w71; without the leading
        // zero "w10" would come before "w2".
        TWorkspace tWorkspace = Workspace(100 + nAt, wxString::Format(L"w%02u", nAt).wc_str(), nStatus);
        tWorkspace.nChanges = nChanges;
        tWorkspace.strType = pszType;
        tWorkspace.strStream = nAt % 2 == 0 ? L"/demo/demo_dev" : L"/demo/a&b";
        tContent.aWorkspaces.push_back(tWorkspace);
      }
    }
  }
  // Interleaved, so that neighbouring rows differ in every way.
  std::vector<TWorkspace> aMixed;
  // Takes rows 0, 7, 14 and so on, then 1, 8, 15, until each has been taken once. Seven is one
  // more than the number of types, so each step also moves on to the next type.
  for (size_t nStep = 0; nStep < 7; ++nStep)
  {
    for (size_t i = nStep; i < tContent.aWorkspaces.size(); i += 7)
      aMixed.push_back(tContent.aWorkspaces[i]);
  }
  tContent.aWorkspaces = aMixed;
  const std::string strPage = Build(tContent);
  // The page lists them by name, which is the order they were made in.
  std::vector<TWorkspace> aByName = aMixed;
  // The names are all different, so no ties arise and a sort that isn't stable gives one definite
  // order.
  std::sort(aByName.begin(), aByName.end(),
            [](const TWorkspace& a, const TWorkspace& b) { return a.strName < b.strName; });
  const VCM::CString strTemplate = ReadShipped(L"MyWorkspaces_Row.html");
  std::string strAlone;
  for (const TWorkspace& tWorkspace : aByName)
    strAlone += CMyWorkspacesPageText::AddWSRow(strTemplate, tWorkspace, true).utf8_string();
  // All 72 rows are searched as a single text, so they must follow each other directly in the
  // page, with nothing between them and none out of place.
  EXPECT_NE(strPage.find(strAlone), std::string::npos) << strPage;
  // One row in six has the type "R&D", which makes 12. The text searched for shows that the type
  // is put in lower case as well as escaped.
  EXPECT_EQ(Count(strAlone, "(a r&amp;d workspace)"), aByName.size() / 6) << "each type its own, escaped";
}

TEST(MyWorkspacesPageTextTest, WithoutTheServerEveryRowShowsTheDisabledPictures)
{
  const VCM::CString strTemplate = ReadShipped(L"MyWorkspaces_Row.html");
  for (bool bConnected : {true, false})
  {
    const std::string strRow =
      CMyWorkspacesPageText::AddWSRow(strTemplate, Workspace(1, L"ws"), bConnected).utf8_string();
    for (const char* pszPicture : {"update", "submit", "rebase", "delete"})
    {
      const std::string strDisabled = std::string("home_") + pszPicture + "_disabled.gif";
      EXPECT_EQ(Count(strRow, strDisabled), bConnected ? 0u : 1u) << pszPicture;
      // The plain name is no part of the disabled one, since "home_update" is followed by ".gif"
      // in one and "_disabled" in the other. The two counts therefore can't hide each other.
      EXPECT_EQ(Count(strRow, std::string("home_") + pszPicture + ".gif"), bConnected ? 1u : 0u) << pszPicture;
    }
  }
}

TEST(MyWorkspacesPageTextTest, NoWorkspaceGivesTheGettingStartedTextWithItsLink)
{
  TContent tContent;
  tContent.strRepository = L"demo";
  tContent.strServer = L"127.0.0.1";
  const std::string strPage = Build(tContent);
  EXPECT_NE(strPage.find("<a href=\"add_workspace\">"), std::string::npos) << strPage;
  EXPECT_NE(strPage.find("A workspace is a folder on your computer"), std::string::npos);
  // Looks for the capitals of the table titles only; the getting-started text may still speak of a
  // workspace in small letters.
  EXPECT_EQ(Count(strPage, "WORKSPACES"), 0u);
  EXPECT_NE(strPage.find("<b>demo</b>"), std::string::npos);
  EXPECT_NE(strPage.find("href=\"update_all\""), std::string::npos);
  EXPECT_NE(strPage.find("href=\"refresh_status\""), std::string::npos);
  EXPECT_EQ(Count(strPage, "/*"), 0u);
}

TEST(MyWorkspacesPageTextTest, EveryNamedTextIsEscapedAndNeverTakenForAPlaceholder)
{
  TContent tContent;
  TWorkspace tWorkspace = Workspace(7, L"<b>X</b>&\"");
  // A stream that looks like the name's placeholder. If values were filled in one after another
  // over the same text, the workspace's name could end up inside the stream.
  tWorkspace.strStream = L"/*Name*/'";
  tContent.aWorkspaces.push_back(tWorkspace);
  // A name holding a nul character is escaped past it too.
  TWorkspace tNul = Workspace(8, L"");
  // The length is needed because a plain literal would end at the nul: n, nul, <, s and > make
  // five characters.
  tNul.strName = VCM::CString(L"n\0<s>", 5);
  tContent.aWorkspaces.push_back(tNul);
  TItem tFeature;
  tFeature.nNodeID = 9;
  tFeature.strID = L"12";
  tFeature.strName = L"<a href=\"workspace#Delete:1\">x</a>";
  tFeature.strPriority = L"3";
  tContent.aFeatures.push_back(tFeature);
  tContent.strRepository = L"r<i>";
  const std::string strPage = Build(tContent);
  EXPECT_NE(strPage.find("&lt;b&gt;X&lt;/b&gt;&amp;&quot;"), std::string::npos) << strPage;
  EXPECT_NE(strPage.find("&lt;a href=&quot;workspace#Delete:1&quot;&gt;x&lt;/a&gt;"), std::string::npos);
  EXPECT_NE(strPage.find("/*Name*/&#39;"), std::string::npos) << "a name's text is not filled again";
  EXPECT_NE(strPage.find("r&lt;i&gt;"), std::string::npos);
  EXPECT_EQ(strPage.find("<b>X</b>"), std::string::npos);
  // The closing quote makes the difference: an escaped name has &quot; after the 1, a working link
  // has a real quote. The page's own Delete links carry the IDs 7 and 8, so they don't match.
  EXPECT_EQ(strPage.find("workspace#Delete:1\""), std::string::npos) << "no link of a name's making";
  // This and the search for <s> below hold only while the templates use neither tag themselves.
  EXPECT_EQ(strPage.find("<i>"), std::string::npos);
  // The length 11 keeps the nul and what follows it in the text searched for: two characters, then
  // &lt; s and &gt; with nine. Without it only "n" would be looked for, which proves nothing.
  EXPECT_NE(strPage.find(std::string("n\0&lt;s&gt;", 11)), std::string::npos);
  EXPECT_EQ(strPage.find("<s>"), std::string::npos);
}

TEST(MyWorkspacesPageTextTest, TheSectionsShowAtMostTheirLimitAndNoneAtZero)
{
  // The content holds three merges, two conflicts and two features, and each section shows the
  // smaller of its limit and its stock. A limit of 5 therefore gives 3, 2 and 2 rows, while 0 and
  // -1 both give none and take away the heading and the close link too.
  struct TCase
  {
    int nPending, nConflicts, nFeatures;
    size_t nPendingRows, nConflictRows, nFeatureRows;
  } aCases[] = {
    {5, 5, 5, 3, 2, 2},
    {2, 1, 1, 2, 1, 1},
    {0, 5, -1, 0, 2, 0},
  };
  TContent tContent;
  for (unsigned int i = 0; i < 3; ++i)
  {
    TItem tMerge;
    tMerge.nNodeID = 200 + i;
    tMerge.strName = wxString::Format(L"merge%u", i);
    tMerge.strCount = L"4";
    tContent.aPendingMerges.push_back(tMerge);
  }
  for (unsigned int i = 0; i < 2; ++i)
  {
    TItem tConflict;
    tConflict.nNodeID = 300 + i;
    tConflict.strName = wxString::Format(L"conflict%u", i);
    tContent.aConflicts.push_back(tConflict);
    TItem tFeature;
    tFeature.nNodeID = 400 + i;
    tFeature.strName = wxString::Format(L"feature%u", i);
    tFeature.bLinked = i == 0;
    tContent.aFeatures.push_back(tFeature);
  }
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(std::to_string(tCase.nPending) + "/" + std::to_string(tCase.nConflicts) + "/" +
                 std::to_string(tCase.nFeatures));
    tContent.nPendingLimit = tCase.nPending;
    tContent.nConflictLimit = tCase.nConflicts;
    tContent.nFeatureLimit = tCase.nFeatures;
    const std::string strPage = Build(tContent);
    EXPECT_EQ(Count(strPage, "changesets to merge"), tCase.nPendingRows);
    EXPECT_EQ(Count(strPage, "PendingMerge#Close"), tCase.nPendingRows > 0 ? 1u : 0u);
    EXPECT_EQ(Count(strPage, "needs its conflicts resolved"), tCase.nConflictRows);
    EXPECT_EQ(Count(strPage, "UPDATE CONFLICTS"), tCase.nConflictRows > 0 ? 1u : 0u);
    EXPECT_EQ(Count(strPage, "ConflictMerge#Close"), tCase.nConflictRows > 0 ? 1u : 0u);
    EXPECT_EQ(Count(strPage, "MY FEATURES"), tCase.nFeatureRows > 0 ? 1u : 0u);
    EXPECT_EQ(Count(strPage, "CompletedFeatures#Close"), tCase.nFeatureRows > 0 ? 1u : 0u);
    // A feature row carries one phrase or the other, depending on bLinked, so the sum of both
    // counts is the number of rows.
    EXPECT_EQ(Count(strPage, "ready to integrate") + Count(strPage, "assigned to you"), tCase.nFeatureRows);
  }
  // The last case left this limit at -1, which hides the features, so it must be raised before
  // their texts can be read.
  tContent.nFeatureLimit = 5;
  const std::string strPage = Build(tContent);
  // The features were given no priority, hence the gap before the comma.
  EXPECT_NE(strPage.find("feature0</b> <font size=\"2\">(priority , ready to integrate)"), std::string::npos)
    << "a feature with a linked stream: " << strPage;
  EXPECT_NE(strPage.find("feature1</b> <font size=\"2\">(priority , assigned to you)"), std::string::npos)
    << "one without";
}

// What the page was, byte for byte, before its generation was made faster:
// 51 workspaces mixing every state, change count, type, stream, recent time
// (equal ones too) and name (markup, quotes, characters beyond ASCII, names
// that begin others), the three sections; and 7 without the server. Any
// change to the page's text shows here as the first place it differs.
TContent FixtureContent(bool bConnected, size_t nWorkspaces)
{
  // The lists below have lengths 14, 3, 4, 5, 6 and 7 and are each walked by their own remainder,
  // so their values meet in changing combinations. The stored pages depend on every value here:
  // changing one means the fixture files no longer match.
  const wchar_t* const aNames[] = {L"workspace 1", L"workspace 10", L"workspace 100", L"Zed", L"alpha",
                                   L"<b>X</b>&\"", L"it's", L"caf\u00e9", L"p\U0001F600", L"workspace 1000",
                                   L"", L"Alpha", L"ws", L"ws"};
  const wchar_t* const aTypes[] = {L"Development", L"Stream", L"R&D"};
  const wchar_t* const aStreams[] = {L"/demo/demo_dev", L"/demo/a&b", L"/x/<y>", L"/demo/\"q\""};
  const int aStatus[] = {1, 2, 0, 1, 1};
  const int aChanges[] = {0, 1, 5, 123, 0, -1};
  // The two entries of 5000 give equal times, 0 gives workspaces never submitted from, and the
  // last value doesn't fit in 32 bits.
  const int64_t aRecent[] = {0, 5000, 7000, 5000, 0, 12, 99999999999LL};
  TContent tContent;
  tContent.strRepository = L"demo<1>";
  tContent.strServer = L"127.0.0.1 & co";
  tContent.bConnected = bConnected;
  for (size_t i = 0; i < nWorkspaces; ++i)
  {
    // IDs are multiples of seven, except for row 3, which gets the largest unsigned 32-bit number.
    // Written out as a signed number it would read -1 in the links.
    TWorkspace tWorkspace = Workspace(i == 3 ? 4294967295u : static_cast<unsigned int>(7 * i), L"",
                                      aStatus[i % 5], aRecent[i % 7]);
    // From row 14 on the row's number is appended, so "workspace 1" returns as "workspace 1 14".
    // The first 14 stay as listed, which keeps the empty name and the two equal "ws" in the page.
    tWorkspace.strName = wxString(aNames[i % 14]) + (i < 14 ? wxString() : wxString(" " + std::to_string(i)));
    tWorkspace.strType = aTypes[i % 3];
    tWorkspace.strStream = aStreams[i % 4];
    tWorkspace.nChanges = aChanges[i % 6];
    tContent.aWorkspaces.push_back(tWorkspace);
  }
  // Without the server the content ends here, so the smaller fixture has workspaces but no entries
  // in the three sections.
  if (!bConnected)
    return tContent;
  for (unsigned int i = 0; i < 3; ++i)
  {
    TItem tMerge;
    tMerge.nNodeID = 200 + i;
    tMerge.strID = wxString::Format(L"%u", 30 + i);
    tMerge.strName = wxString::Format(L"merge<%u>", i);
    tMerge.strPath = L"/demo/a&b";
    tMerge.strCount = i == 0 ? L"1" : L"12";
    tMerge.strPriority = L"High";
    tContent.aPendingMerges.push_back(tMerge);
    // Copied from the merge, so ID text, path, count and priority are shared and only node ID and
    // name are replaced.
    TItem tConflict = tMerge;
    tConflict.nNodeID = 300 + i;
    tConflict.strName = wxString::Format(L"conflict '%u'", i);
    tContent.aConflicts.push_back(tConflict);
    TItem tFeature = tMerge;
    tFeature.nNodeID = 400 + i;
    tFeature.strName = L"<a href=\"workspace#Delete:1\">x</a>";
    tFeature.bLinked = i != 1;
    tContent.aFeatures.push_back(tFeature);
  }
  // One less than the three conflicts present, so the stored page covers a section that is cut
  // short.
  tContent.nConflictLimit = 2;
  return tContent;
}

TEST(MyWorkspacesPageTextTest, ThePageIsByteForByteWhatItWasBeforeItsGenerationWasMadeFaster)
{
  struct TCase
  {
    const wchar_t* pszFixture;
    bool bConnected;
    size_t nWorkspaces;
  } aCases[] = {{L"MyWorkspacesPage51.html", true, 51}, {L"MyWorkspacesPage7Offline.html", false, 7}};
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(wxString(tCase.pszFixture).utf8_string());
    wxFFile tFile(wxString(KOLVEX_TEST_SOURCE_DIR) + L"/../tests/vwx/fixtures/" + tCase.pszFixture, L"rb");
    std::string strExpected;
    ASSERT_TRUE(tFile.IsOpened());
    char szChunk[4096];
    // Appends exactly the number of bytes read, so the last, shorter chunk adds no leftovers from
    // the one before and nul bytes are kept.
    for (size_t nRead = 0; (nRead = tFile.Read(szChunk, sizeof(szChunk))) > 0;)
      strExpected.append(szChunk, nRead);
    const std::string strPage = Build(FixtureContent(tCase.bConnected, tCase.nWorkspaces));
    ASSERT_FALSE(strExpected.empty());
    size_t nAt = 0;
    // Stops at the first byte that differs or at the end of the shorter text, so nAt is never
    // beyond either size and the substr calls in the message stay in range.
    while (nAt < strPage.size() && nAt < strExpected.size() && strPage[nAt] == strExpected[nAt])
      ++nAt;
    EXPECT_EQ(strPage.size(), strExpected.size());
    // Reaching the end of the expected text only shows that the page begins with it; together with
    // the equal sizes checked above it means that both are the same.
    EXPECT_EQ(nAt, strExpected.size()) << "first difference at " << nAt << ": \""
                                       << strPage.substr(nAt > 40 ? nAt - 40 : 0, 120) << "\" against \""
                                       << strExpected.substr(nAt > 40 ? nAt - 40 : 0, 120) << "\"";
  }
}

// A time of 0 stands for never submitted and goes behind any real time, as in {0, 5, 1}. IDs and
// names differ in every pair, so the 0 for equal times shows that neither is used to break a tie.
// The order of such rows is then left to the order in which they were given.
TEST(MyWorkspacesPageTextTest, RecencyPutsTheNewestFirstAndAnswersEqualForEqualTimes)
{
  struct TCase
  {
    int64_t nA, nB;
    int nOrder;
  } aCases[] = {{10, 5, -1}, {5, 10, 1}, {7, 7, 0}, {0, 5, 1}, {5, 0, -1}, {0, 0, 0}};
  for (const TCase& tCase : aCases)
    EXPECT_EQ(CMyWorkspacesPageText::CompareByRecent(Workspace(1, L"a", 1, tCase.nA), Workspace(2, L"b", 1, tCase.nB)),
              tCase.nOrder)
      << tCase.nA << " against " << tCase.nB;
}

} // namespace
} // namespace KOLVEX
