// The help books as the build writes them, page by page: each page has a
// text of its own, every link, contents entry and index entry leads to a
// page and anchor of its book, and every help location the client's source
// names leads to a page of the books. Also what the test reads in a page
// and in a source text.

#include "HelpBookArchive.h"
#include "HelpIdScanner.h"
#include "HelpPageText.h"
#include "VWXHelpDefsHelper.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpdata.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using KOLVEX::CHelpDefsHelper;
using KOLVEX::VCM::CString;
using KOLVEX::TEST::CHelpBookArchive;
using KOLVEX::TEST::CHelpIdScanner;
using KOLVEX::TEST::CHelpPageText;
using KOLVEX::TEST::THelpId;
using KOLVEX::TEST::THelpIdScan;

namespace {

// The lower limit of visible words on a page: 39 is reported, 40 passes.
const int MIN_WORDS = 40;

// The name does several jobs: it is the archive's file name without .zip, the key of m_mapBooks,
// the part of a help location before the colon and the stem of the contents file. The title is
// compared with the one the book itself declares.
struct TBook
{
  std::string strName;
  std::string strTitle;
};

// The order matters: the test of the client's locations takes entry 0 as the user guide and entry
// 1 as the administration guide.
const std::vector<TBook>& Books()
{
  static const std::vector<TBook> aBooks = {
    {wxString(CHelpDefsHelper::USER_GUIDE).utf8_string(), "Kolvex User Guide"},
    {wxString(CHelpDefsHelper::ADMIN_GUIDE).utf8_string(), "Kolvex Administration Guide"},
  };
  return aBooks;
}

// The directory is a macro that has to be defined when the test is compiled.
std::string ArchivePath(const std::string& strBook)
{
  return std::string(KOLVEX_TEST_HELP_DIR) + "/" + strBook + ".zip";
}

// Starts each line with a line break and an indent, so the list can follow a failure message
// directly. An empty list gives an empty text.
std::string Join(const std::vector<std::string>& aLines)
{
  std::string strText;
  for (const std::string& strLine : aLines)
    strText += "\n  " + strLine;
  return strText;
}

// Why a page and anchor of the book cannot be shown; empty when they can.
std::string WhyNot(const CHelpBookArchive& tBook, const std::string& strTarget)
{
  // Without a '#' the position is npos and substr returns the whole target as the page. For
  // "ch01s02.html#id374762" the page is "ch01s02.html" and the anchor "id374762".
  const size_t nHash = strTarget.find('#');
  const std::string strPage = strTarget.substr(0, nHash);
  // Has to come before the anchor check: Text returns an empty string for an entry that does not
  // exist, and the report would then blame the anchor.
  if (!tBook.Has(strPage))
    return "no page " + strPage;
  if (nHash == std::string::npos)
    return std::string();
  const std::string strAnchor = strTarget.substr(nHash + 1);
  if (CHelpPageText(tBook.Text(strPage)).Anchors().count(strAnchor) == 0)
    return "no anchor " + strAnchor + " on " + strPage;
  return std::string();
}

// External links are recognised by these three prefixes, in lower case. A link with any other
// start is looked up as a page of the book.
bool LeavesTheBook(const std::string& strLink)
{
  return strLink.compare(0, 7, "http://") == 0 || strLink.compare(0, 8, "https://") == 0 ||
         strLink.compare(0, 7, "mailto:") == 0;
}

class HelpBooks : public ::testing::Test
{
protected:
  // Without an application the file system has no handler of its own,
  // not even for local files.
  static void SetUpTestSuite()
  {
    // The file system takes ownership of both handlers. The archive handler is what lets it open a
    // page inside a zip file.
    wxFileSystem::AddHandler(new wxLocalFSHandler);
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
  }
  // Deletes the handlers added above, so they do not stay registered for test suites that follow.
  static void TearDownTestSuite() { wxFileSystem::CleanUpHandlers(); }

  // A failed assertion here keeps the test body from running, so the tests can dereference the
  // entries of m_mapBooks without checking them. Each test reads the archives anew.
  void SetUp() override
  {
    for (const TBook& tBook : Books())
    {
      m_mapBooks.emplace(tBook.strName, std::make_unique<CHelpBookArchive>(ArchivePath(tBook.strName)));
      ASSERT_TRUE(m_mapBooks[tBook.strName]->IsOk()) << ArchivePath(tBook.strName);
      ASSERT_FALSE(m_mapBooks[tBook.strName]->Pages().empty()) << tBook.strName;
    }
  }

  // Loads a book the way the toolkit's help window does, by the path of its archive; false when
  // the toolkit cannot add it.
  static bool AddBook(wxHtmlHelpData& tData, const char* pszBook)
  {
    return tData.AddBook(wxString::FromUTF8(ArchivePath(pszBook)));
  }

  // Why a help location of the client leads nowhere; empty when it leads
  // to a page, or to the contents of a book.
  std::string WhyNotShown(const std::string& strLocation)
  {
    CString strBook, strPage;
    // The split supplies the user guide when the location names no book, so "ch05.html" is looked
    // up there.
    CHelpDefsHelper::SplitLocation(CString(wxString::FromUTF8(strLocation)), strBook, strPage);
    const auto it = m_mapBooks.find(strBook.utf8_string());
    if (it == m_mapBooks.end())
      return "no book " + strBook.utf8_string();
    // A location that ends after the colon opens the book's contents: "kolvex-admin-guide:" needs
    // the entry kolvex-admin-guide.hhc.
    if (strPage.empty())
      return it->second->Has(strBook.utf8_string() + ".hhc") ? std::string() : "no contents";
    return WhyNot(*it->second, strPage.utf8_string());
  }

  // Owns the archives, keyed by TBook::strName. Indexing with a name that is not in Books() would
  // insert a null pointer.
  std::map<std::string, std::unique_ptr<CHelpBookArchive>> m_mapBooks;
};

TEST_F(HelpBooks, EveryPageHasATextOfItsOwn)
{
  // Faults are gathered and reported together at the end, so one run lists every bad page instead
  // of stopping at the first.
  std::vector<std::string> aFaults;
  for (const TBook& tBook : Books())
  {
    const CHelpBookArchive& tArchive = *m_mapBooks[tBook.strName];
    // For the user guide this is "This page of the Kolvex User Guide covers". A page that contains
    // it still has filler in place of its own text.
    const std::string strTemplateSentence = "This page of the " + tBook.strTitle + " covers";
    for (const std::string& strPage : tArchive.Pages())
    {
      const CHelpPageText tText(tArchive.Text(strPage));
      const std::string strWhere = tBook.strName + ":" + strPage;
      const int nWords = tText.CountWords();
      if (nWords < MIN_WORDS)
        aFaults.push_back(strWhere + ": " + std::to_string(nWords) + " words");
      // Looks in the visible text and not the markup, as a reader would see the page.
      if (tText.VisibleText().find(strTemplateSentence) != std::string::npos)
        aFaults.push_back(strWhere + ": the sentence of the old page template");
      if (tText.HasScript())
        aFaults.push_back(strWhere + ": script");
    }
  }
  EXPECT_TRUE(aFaults.empty()) << Join(aFaults);
}

TEST_F(HelpBooks, EveryLinkLeadsToAPageAndAnchorOfItsBook)
{
  std::vector<std::string> aFaults;
  for (const auto& tBook : m_mapBooks)
    for (const std::string& strPage : tBook.second->Pages())
      for (const std::string& strLink : CHelpPageText(tBook.second->Text(strPage)).Links())
      {
        if (LeavesTheBook(strLink))
          continue;
        // A link that starts with '#' stays on its own page, so the page name is put in front:
        // "#top" on ch03.html is checked as "ch03.html#top". An empty link is reported as a page
        // that does not exist.
        const std::string strWhy = WhyNot(*tBook.second, strLink[0] == '#' ? strPage + strLink : strLink);
        if (!strWhy.empty())
          aFaults.push_back(tBook.first + ":" + strPage + " links to \"" + strLink + "\": " + strWhy);
      }
  EXPECT_TRUE(aFaults.empty()) << Join(aFaults);
}

// Read as the help window reads them: a contents or index file the window
// could not read would leave its list empty.
TEST_F(HelpBooks, ContentsAndIndexLeadToPagesAndEveryPageIsInTheContents)
{
  for (const TBook& tBook : Books())
  {
    const CHelpBookArchive& tArchive = *m_mapBooks[tBook.strName];
    // New for each book, so record 0 and both lists below belong to this book alone.
    wxHtmlHelpData tData;
    ASSERT_TRUE(tData.AddBook(wxString::FromUTF8(ArchivePath(tBook.strName))));
    EXPECT_EQ(tData.GetBookRecArray()[0].GetTitle().utf8_string(), tBook.strTitle);
    // The lists are held by reference, not copied, so tData has to outlive this table.
    const struct
    {
      const char* pszList;
      const wxHtmlHelpDataItems& aItems;
    } aLists[] = {{"contents", tData.GetContentsArray()}, {"index", tData.GetIndexArray()}};
    std::vector<std::string> aFaults;
    // Pages that the contents list names, without their anchors. Reading a page that was never
    // entered yields false.
    std::map<std::string, bool> mapListed;
    for (const auto& tList : aLists)
    {
      EXPECT_FALSE(tList.aItems.IsEmpty()) << tBook.strName << " has no " << tList.pszList;
      for (size_t i = 0; i < tList.aItems.GetCount(); ++i)
      {
        // A list entry may carry an anchor as well as a page; WhyNot checks both.
        const std::string strTarget = tList.aItems[i].page.utf8_string();
        const std::string strWhy = WhyNot(tArchive, strTarget);
        if (!strWhy.empty())
          aFaults.push_back(tBook.strName + " " + tList.pszList + " \"" + tList.aItems[i].name.utf8_string() +
                            "\": " + strWhy);
        // Comparing the pointers is enough to recognise the contents list, because tList refers to
        // an element of aLists. Entries of the index are left out, so a page found just there
        // still counts as not in the contents.
        if (tList.pszList == aLists[0].pszList)
          mapListed[strTarget.substr(0, strTarget.find('#'))] = true;
      }
    }
    // An entry for "ch01s02.html#id374762" has marked ch01s02.html as listed, which is the form in
    // which Pages gives its names.
    for (const std::string& strPage : tArchive.Pages())
      if (!mapListed[strPage])
        aFaults.push_back(tBook.strName + ":" + strPage + " is not in the contents");
    EXPECT_TRUE(aFaults.empty()) << Join(aFaults);
  }
}

// The source tree is read as it stands when the test runs, so a location
// added to the code is checked without any list to keep.
TEST_F(HelpBooks, EveryHelpLocationTheClientNamesLeadsToAPage)
{
  // The keys are the names of the client's book constants without their class, since the scanner
  // compares the last part of a qualified name.
  const CHelpIdScanner tScanner({{"USER_GUIDE", Books()[0].strName}, {"ADMIN_GUIDE", Books()[1].strName}});
  const THelpIdScan tScan = tScanner.ScanTree(KOLVEX_TEST_SOURCE_DIR);
  // Not a fatal check: calls the scanner could not follow are listed, and the locations it did
  // read are still tested below.
  EXPECT_TRUE(tScan.aUnreadable.empty())
    << "help locations the test cannot follow: name the book, chapter, section and anchor with literals or "
       "constants of the file"
    << Join(tScan.aUnreadable);
  // Keeps the test from passing with nothing checked, for example when the directory holds no
  // sources.
  ASSERT_FALSE(tScan.aIds.empty()) << "no help location found under " << KOLVEX_TEST_SOURCE_DIR;
  std::vector<std::string> aFaults;
  for (const THelpId& tId : tScan.aIds)
  {
    // The same lookup serves bare pages, book and page, and a book alone, since the scan delivers
    // all three forms.
    const std::string strWhy = WhyNotShown(tId.strLocation);
    if (!strWhy.empty())
      aFaults.push_back(tId.strWhere + ": " + tId.strLocation + ": " + strWhy);
  }
  EXPECT_TRUE(aFaults.empty()) << Join(aFaults);
}

// The client names chapters 1 to 15 of either book.
TEST_F(HelpBooks, OpenOnChapterOneAndHaveEveryChaptersPage)
{
  for (const TBook& tBook : Books())
  {
    wxHtmlHelpData tData;
    ASSERT_TRUE(AddBook(tData, tBook.strName.c_str()));
    // The start page is the one the help window opens a book on when no page is asked for.
    EXPECT_EQ(tData.GetBookRecArray()[0].GetStart(), "ch01.html");
    for (int nChapter = 1; nChapter <= 15; ++nChapter)
    {
      // Section 1 stands for the chapter's own page, so chapter 9 gives the location of ch09.html
      // with no section part.
      const std::string strLocation =
        CHelpDefsHelper::GetRealHelpFilePath(CString(wxString::FromUTF8(tBook.strName)), nChapter, 1, CString())
          .utf8_string();
      EXPECT_EQ(WhyNotShown(strLocation), "") << strLocation;
    }
  }
}

// The one anchor a window names is listed in the contents, on its page.
TEST_F(HelpBooks, AnchoredLocationResolves)
{
  wxHtmlHelpData tData;
  ASSERT_TRUE(AddBook(tData, "kolvex-user-guide"));
  CString strBook, strPage;
  // Builds "kolvex-user-guide:ch01s02.html#id374762" and splits it at the colon, so strPage keeps
  // its anchor: "ch01s02.html#id374762".
  CHelpDefsHelper::SplitLocation(CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 1, 2, L"#id374762"),
                                 strBook, strPage);
  bool bListed = false;
  const wxHtmlHelpDataItems& aContents = tData.GetContentsArray();
  // Compares the whole target including the anchor, so a contents entry for the page alone would
  // not count.
  for (size_t i = 0; i < aContents.GetCount(); ++i)
    bListed = bListed || aContents[i].page == strPage;
  EXPECT_TRUE(bListed) << strPage.utf8_string();
  // Gives the full address of the page within the archive, which the file system needs to open it;
  // empty when no book has the page.
  const wxString strUrl = tData.FindPageByName(L"ch01s02.html");
  ASSERT_FALSE(strUrl.empty());
  wxFileSystem tFS;
  // The caller owns the opened file, hence the unique_ptr.
  std::unique_ptr<wxFSFile> pFile(tFS.OpenFile(strUrl));
  ASSERT_TRUE(pFile);
  wxString strText;
  char aBuffer[4096];
  while (pFile->GetStream()->Read(aBuffer, sizeof aBuffer).LastRead() > 0)
    strText += wxString::FromUTF8(aBuffer, pFile->GetStream()->LastRead());
  // Searches the raw markup for the name attribute, independently of CHelpPageText and its reading
  // of anchors.
  EXPECT_NE(strText.find(L"name=\"id374762\""), wxString::npos);
}

// ---- What the test reads ---------------------------------------------------------------

TEST(HelpPageText, WordsAnchorsAndLinks)
{
  // The word counts follow the visible text. In the second case the lone ampersand is no word and
  // the non-breaking space separates two, which gives 3. In the navigation case "Next page" is not
  // counted, leaving 1, yet its link is still collected.
  const struct
  {
    const char* pszHtml;
    int nWords;
    std::set<std::string> setAnchors;
    std::vector<std::string> aLinks;
  } aCases[] = {
    {"<html><head><title>Not counted</title></head><body><p>One two</p></body></html>", 2, {}, {}},
    {"<body><p>One &amp; two&nbsp;three</p><!-- a comment of many words --></body>", 3, {}, {}},
    {"<body><p>Text</p><!-- navigation --><a href=\"ch02.html\">Next page</a><!-- /navigation --></body>",
     1,
     {},
     {"ch02.html"}},
    {"<body><h3><a name=\"id374762\" id=\"id374762\"></a>Registering</h3><p id='p1'>x</p></body>",
     2,
     {"id374762", "p1"},
     {}},
    {"<body><A HREF=\"ch03.html#log-pane\">the log</A> <a class=\"x\" href='#top'>up</a> -- ...</body>",
     3,
     {},
     {"ch03.html#log-pane", "#top"}},
    {"<p>No body <b>tag</b> at all</p>", 5, {}, {}},
  };
  for (const auto& tCase : aCases)
  {
    const CHelpPageText tText(tCase.pszHtml);
    EXPECT_EQ(tText.CountWords(), tCase.nWords) << tCase.pszHtml << "\n" << tText.VisibleText();
    // A set, so an element that repeats its name as its id contributes one anchor. The id of any
    // element counts, as p1 on a paragraph shows.
    EXPECT_EQ(tText.Anchors(), tCase.setAnchors) << tCase.pszHtml;
    // Links are compared in page order. Upper-case tags and single quotes have to be understood
    // too.
    EXPECT_EQ(tText.Links(), tCase.aLinks) << tCase.pszHtml;
    EXPECT_FALSE(tText.HasScript()) << tCase.pszHtml;
  }
  EXPECT_TRUE(CHelpPageText("<body><script>x()</script></body>").HasScript());
  // An event attribute counts as script even without a script element.
  EXPECT_TRUE(CHelpPageText("<body><a href=\"#\" onclick=\"x()\">a</a></body>").HasScript());
}

TEST(HelpIdScanner, FindsTheLocationsASourceNames)
{
  const CHelpIdScanner tScanner({{"USER_GUIDE", "kolvex-user-guide"}, {"ADMIN_GUIDE", "kolvex-admin-guide"}});
  // The constants stand for the text of the header beside the source. A misspelt book is still
  // reported as a location, a choice between two sections gives two locations, and the builder's
  // own declaration gives neither a location nor an unreadable call.
  const struct
  {
    const char* pszSource;
    const char* pszConstants;
    std::vector<std::string> aLocations;
    size_t nUnreadable;
  } aCases[] = {
    {"Launch(L\"kolvex-user-guide:ch07s03.html\");", "", {"kolvex-user-guide:ch07s03.html"}, 0},
    {"const char* p = \"ch05.html\"; wxString s(L\"kolvex-admni-guide:ch01.html#a\");",
     "",
     {"ch05.html", "kolvex-admni-guide:ch01.html#a"},
     0},
    {"// LaunchHelp(\"kolvex-user-guide:ch09.html\")\n/* \"ch10.html\" */ x = '\"'; y = \"plain text: ch\";", "", {}, 0},
    {"LaunchHelp(VCM::CString(CHelpDefsHelper::ADMIN_GUIDE) + L\":\");", "", {"kolvex-admin-guide:"}, 0},
    {"a(CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::ADMIN_GUIDE, 14, 2, VCM::CString()));",
     "",
     {"kolvex-admin-guide:ch14s02.html"},
     0},
    {"const int HELP_CHAPTER = 4;\nGetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE,\n  HELP_CHAPTER, 1,\n  L\"\")",
     "",
     {"kolvex-user-guide:ch04.html"},
     0},
    {"GetRealHelpFilePath(L\"kolvex-user-guide\", CHAPTER, bFeature ? SECTION : 7, ANCHOR)",
     "static const int CHAPTER = 1; enum { SECTION = 2 }; const wchar_t ANCHOR[] = L\"#id374762\";",
     {"kolvex-user-guide:ch01s02.html#id374762", "kolvex-user-guide:ch01s07.html#id374762"},
     0},
    {"static VCM::CString GetRealHelpFilePath(const VCM::CString& strBook, int nChapter, int nSection,\n"
     "  const VCM::CString& strAnchor);",
     "",
     {},
     0},
    {"GetRealHelpFilePath(strBook, nChapter, 1, L\"\"); GetRealHelpFilePath(USER_GUIDE, 3, 1, Anchor());",
     "",
     {},
     2},
  };
  for (const auto& tCase : aCases)
  {
    THelpIdScan tScan;
    // Scan appends to its result, so each case needs an empty one.
    tScanner.Scan(tCase.pszSource, "f.cpp", tCase.pszConstants, tScan);
    std::vector<std::string> aLocations;
    for (const THelpId& tId : tScan.aIds)
      aLocations.push_back(tId.strLocation);
    EXPECT_EQ(aLocations, tCase.aLocations) << tCase.pszSource;
    EXPECT_EQ(tScan.aUnreadable.size(), tCase.nUnreadable) << tCase.pszSource << Join(tScan.aUnreadable);
  }
}

TEST(HelpIdScanner, TellsWhereALocationIsNamed)
{
  const CHelpIdScanner tScanner(std::map<std::string, std::string>{{"USER_GUIDE", "kolvex-user-guide"}});
  THelpIdScan tScan;
  tScanner.Scan("a\nb\n  GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 2, 1, L\"\");\nx(nChapter);\n"
                "GetRealHelpFilePath(USER_GUIDE, nChapter, 1, L\"\");",
                "vwx/X.cpp", "", tScan);
  ASSERT_EQ(tScan.aIds.size(), 1u);
  EXPECT_EQ(tScan.aIds[0].strWhere, "vwx/X.cpp:3");
  ASSERT_EQ(tScan.aUnreadable.size(), 1u);
  // The report quotes the call from its name to the closing parenthesis, without the semicolon.
  EXPECT_EQ(tScan.aUnreadable[0], "vwx/X.cpp:5: GetRealHelpFilePath(USER_GUIDE, nChapter, 1, L\"\")");
}

} // namespace
