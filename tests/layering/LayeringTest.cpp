// The include directions between modules: the table on the architecture
// page is the rule, and every quoted include under src/ and platform/ must
// keep to it. The rest of the page is kept true as well: the paths it
// names, the functions its flows say a file holds, a line for every folder
// of the client.

#include "IncludeRules.h"
#include "IncludeScan.h"
#include "PageReferences.h"
#include "SourceDefinitions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

namespace fs = std::filesystem;

const std::string ROOT = KOLVEX_SOURCE_DIR;

// A file that can't be opened gives an empty string and no error. Tests that loop over what a page
// holds therefore first assert that something was found.
std::string ReadFile(const fs::path& path)
{
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

const char PAGE[] = "docs/architecture.md";

std::string Page()
{
  return ReadFile(fs::path(ROOT) / PAGE);
}

// Reads the page anew on each call. A page without a usable table throws here, which fails the
// calling test before it compares anything.
CIncludeRules PageRules()
{
  return CIncludeRules::FromPage(Page());
}

// A '*' stands for any one name, as in `src/*/README.md`.
bool PathExists(const fs::path& base, const std::string& strPath)
{
  const size_t nSlash = strPath.find('/');
  const std::string strFirst = strPath.substr(0, nSlash);
  const std::string strRest = nSlash == std::string::npos ? std::string() : strPath.substr(nSlash + 1);
  // A trailing slash leaves an empty rest, so "tests/layering/" passes when the folder exists.
  if (strFirst != "*")
    return fs::exists(base / strFirst) && (strRest.empty() || PathExists(base / strFirst, strRest));
  // directory_iterator throws on a plain file, and the '*' loop of the level above passes files as
  // well as folders down to here.
  if (!fs::is_directory(base))
    return false;
  for (const fs::directory_entry& entry : fs::directory_iterator(base))
  {
    // With nothing after the '*' any entry will do, so only an empty directory fails.
    if (strRest.empty() || PathExists(entry.path(), strRest))
      return true;
  }
  return false;
}

// The answer is handed to CSourceDefinitions::Has, where a declaration inside a class body counts
// for a header but not for a source file.
bool IsHeader(const std::string& strPath)
{
  const std::string strExtension = fs::path(strPath).extension().string();
  return strExtension == ".h" || strExtension == ".hpp";
}

// One question to CIncludeRules::Allows: the including file, the included file and the expected
// answer. Both paths are only text to the rules, so they need not exist.
struct TRuleCase
{
  const char* pszFrom;
  const char* pszTarget;
  bool bAllowed;
};

void ExpectRules(const CIncludeRules& rules, const std::vector<TRuleCase>& aCases)
{
  // EXPECT lets the remaining cases run after a failure. The message names the pair, as the
  // reported line is the same for all of them.
  for (const TRuleCase& tCase : aCases)
    EXPECT_EQ(rules.Allows(tCase.pszFrom, tCase.pszTarget), tCase.bAllowed)
      << tCase.pszFrom << " -> " << tCase.pszTarget;
}

TEST(IncludeRules, ATableLineGivesAModuleItsModulesAndSingleFiles)
{
  // The two lines for platform/core must add up: the first allows a whole module, the second a
  // single file of another one.
  const CIncludeRules rules = CIncludeRules::FromTable("# module  may include\n"
                                                       "platform/wire   -\n"
                                                       "platform/core   platform/wire\n"
                                                       "platform/core   src/connection/VRMConnection.h\n");
  // VRMConnectionProxy.h is refused although its neighbour is allowed, since a file rule covers
  // that file alone. platform/core/algo has no line and so counts as platform/core. src/vwx/frame
  // has none either, falls back to the unknown "src/vwx" and may include nothing of others.
  ExpectRules(rules, {
    {"platform/core/VCMString.cpp", "platform/wire/include/kolvex/wire/WIREFrame.h", true},
    {"platform/core/VCMString.cpp", "src/connection/VRMConnection.h", true},
    {"platform/core/VCMString.cpp", "src/connection/VRMConnectionProxy.h", false},
    {"platform/core/algo/VCMLineMatcher.cpp", "platform/core/VCMString.h", true},
    {"platform/wire/src/WIREFrame.cpp", "platform/core/VCMString.h", false},
    {"platform/wire/src/WIREFrame.cpp", "platform/wire/include/kolvex/wire/WIREFrame.h", true},
    {"src/vwx/frame/VWXFrame.cpp", "platform/core/VCMString.h", false},
  });
}

TEST(IncludeRules, APageWithoutTheTableOrALineWithoutAModuleIsRefused)
{
  // Fails at the first step, the search for the marker.
  EXPECT_THROW(CIncludeRules::FromPage("# Architecture\nno table here\n"), std::runtime_error);
  // Marker and fences are in place here, but the block between them is empty, so the refusal comes
  // from FromTable, which accepts no table without a module.
  EXPECT_THROW(CIncludeRules::FromPage(std::string(CIncludeRules::MARKER) + "\n```text\n```\n"), std::runtime_error);
  // Each name breaks one condition of a module name: no slash at all, a slash in front, a slash at
  // the end, two slashes in a row.
  for (const char* pszTable : {"connection platform/core\n", "/src/vwx -\n", "src/vwx/ -\n", "src//vwx -\n"})
    EXPECT_THROW(CIncludeRules::FromTable(pszTable), std::runtime_error) << pszTable;
}

// Folders nested in one module: the longest line that holds a file is its
// module, and what is left to the two levels under the root no line knows.
TEST(IncludeRules, AFileBelongsToTheLongestModuleOfTheTableThatHoldsIt)
{
  // The table lists "src/vwx/nodes" and a folder below it but not "src/vwx" itself, so both the
  // longest match and the fallback are exercised.
  const CIncludeRules rules = CIncludeRules::FromTable("src/vwx/nodes        -\n"
                                                       "src/vwx/nodes/repos  -\n"
                                                       "src/vwx/kit          -\n"
                                                       "src/connection       -\n");
  struct TCase
  {
    const char* pszPath;
    const char* pszModule;
  };
  // "src/vwx/kitchen" and "src/connectionx" begin with the letters of a listed module but are not
  // below it, so they get their first two levels. The last two paths are too shallow for that and
  // give an empty module.
  const TCase aCases[] = {
    {"src/vwx/nodes/VWXNode.h", "src/vwx/nodes"},
    {"src/vwx/nodes/repos/VWXReposNode.h", "src/vwx/nodes/repos"},
    {"src/vwx/nodes/repos/deeper/X.h", "src/vwx/nodes/repos"},
    {"src/vwx/nodes/stream/VWXStreamNode.h", "src/vwx/nodes"},
    {"src/vwx/kitchen/X.h", "src/vwx"},
    {"src/vwx/VWXFrame.h", "src/vwx"},
    {"src/connection/VRMClientSide.h", "src/connection"},
    {"src/connectionx/X.h", "src/connectionx"},
    {"README.md", ""},
    {"src/CMakeLists.txt", ""},
  };
  for (const TCase& tCase : aCases)
    EXPECT_EQ(rules.ModuleOf(tCase.pszPath), tCase.pszModule) << tCase.pszPath;
}

TEST(IncludeRules, AFolderRuleReachesItsFolderOnlyAndADirectoryWithoutALineAllOfIt)
{
  // "src/vwx" is a target here without having a line, which makes it a directory rule for
  // src/uisdk. "src/vwx/nodes" has a line, so as a target it means its own files only.
  const CIncludeRules rules = CIncludeRules::FromTable("src/vwx/kit          platform/core\n"
                                                       "src/vwx/nodes        src/vwx/kit\n"
                                                       "src/vwx/nodes/repos  src/vwx/nodes\n"
                                                       "src/vwx/frame        src/vwx/kit src/vwx/nodes/repos/VWXReposNode.h\n"
                                                       "src/uisdk            src/vwx\n"
                                                       "platform/core        -\n");
  // Rules are not passed on: repos may include nodes and nodes may include kit, yet repos to kit
  // is refused. The directory rule stops at the slash, so "src/vwxtra" is outside it. VWXStray.cpp
  // lies directly in "src/vwx", a module the table doesn't know, and so may include nothing of
  // another.
  ExpectRules(rules, {
    {"src/vwx/nodes/repos/VWXReposNode.cpp", "src/vwx/nodes/VWXNode.h", true},
    {"src/vwx/nodes/VWXNode.cpp", "src/vwx/nodes/repos/VWXReposNode.h", false},
    {"src/vwx/nodes/repos/VWXReposNode.cpp", "src/vwx/kit/VWXDialog.h", false},
    {"src/vwx/nodes/VWXNode.cpp", "src/vwx/kit/VWXDialog.h", true},
    {"src/vwx/kit/VWXDialog.cpp", "src/vwx/frame/VWXFrame.h", false},
    {"src/vwx/kit/VWXDialog.cpp", "platform/core/VCMString.h", true},
    {"src/vwx/frame/VWXFrame.cpp", "src/vwx/nodes/repos/VWXReposNode.h", true},
    {"src/vwx/frame/VWXFrame.cpp", "src/vwx/nodes/repos/VWXReposNodeFactory.h", false},
    {"src/uisdk/kolvex_ui_host.cpp", "src/vwx/frame/VWXFrame.h", true},
    {"src/uisdk/kolvex_ui_host.cpp", "src/vwx/nodes/repos/VWXReposNode.h", true},
    {"src/uisdk/kolvex_ui_host.cpp", "src/vwxtra/X.h", false},
    {"src/vwx/VWXStray.cpp", "src/vwx/kit/VWXDialog.h", false},
  });
}

TEST(PageReferences, ABackquotedTextIsAPathWhenItHoldsASlashAndOnlyNameCharacters)
{
  struct TCase
  {
    const char* pszText;
    bool bPath;
  };
  // The refused texts with a slash show that a slash alone is not enough: angle brackets, square
  // brackets, a space, a leading slash or a double slash each rule a text out. '*' and '+' are
  // accepted as name characters.
  const TCase aCases[] = {
    {"src/vwx", true},
    {"src/vwx/frame/VWXFrame.cpp", true},
    {"tests/layering/", true},
    {"src/*/README.md", true},
    {"src/vwx/nodes/c++/X.h", true},
    {"VWXFrame.cpp", false},
    {"<wx/wx.h>", false},
    {"[Dlgs/Main-<id>]", false},
    {"bash tools/run.sh", false},
    {"/usr/include", false},
    {"src//vwx", false},
    {"CFrame::OnIdle", false},
  };
  for (const TCase& tCase : aCases)
    EXPECT_EQ(CPageReferences::IsPath(tCase.pszText), tCase.bPath) << tCase.pszText;
}

TEST(PageReferences, APathAColonAndAQualifiedNameMakeAPair)
{
  // The page has six lines, three of them a fenced block. The second path ends its line with a
  // colon and its function follows on the next one, so a pair has to survive a line break.
  const CPageReferences page("1. `src/a/A.cpp`: `CA::Run` → `CA::Step`, then `src/b/B.h`:\n"
                             "   `NS::CB::Wait(true, null)` and `src/c/C.cpp`: `RunTask`.\n"
                             "```text\n"
                             "`src/d/D.cpp`: `CD::Fenced`\n"
                             "```\n"
                             "Also `src/e/E.cpp` (`CE::NotAPair`), `src/f/F.cpp` : `CF::NotAPairEither`.\n");
  std::vector<std::string> aPaths;
  for (const CPageReferences::TPath& path : page.GetPaths())
    aPaths.push_back(path.strPath + ":" + std::to_string(path.nLine));
  EXPECT_EQ(aPaths, (std::vector<std::string>{"src/a/A.cpp:1", "src/b/B.h:1", "src/c/C.cpp:2", "src/e/E.cpp:6",
                                               "src/f/F.cpp:6"}));
  std::vector<std::string> aPairs;
  for (const CPageReferences::TFunction& function : page.GetFunctions())
    aPairs.push_back(function.strPath + " " + function.strClass + "::" + function.strFunction);
  // Of the namespace, the class and the arguments in `NS::CB::Wait(true, null)` only CB and Wait
  // remain. CA::Step follows an arrow and RunTask has no class, so neither makes a pair; a bracket
  // or a space before the colon prevents one as well.
  EXPECT_EQ(aPairs, (std::vector<std::string>{"src/a/A.cpp CA::Run", "src/b/B.h CB::Wait"}));
}

// The near misses matter most here: a qualified call through a pointer, the name in a comment or a
// string, and the longer names OnIdleTimer and XCFrame must not count. The class with just `void
// OnIdle();` is expected to fail as a source file, while a similar declaration passes as a header.
TEST(SourceDefinitions, ADefinitionOrAClassBodyDeclarationCountsACallOrACommentDoesNot)
{
  struct TCase
  {
    const char* pszSource;
    bool bHeader;
    bool bHas;
  };
  // Each asks for CFrame::OnIdle.
  const TCase aCases[] = {
    {"void CFrame::OnIdle(wxIdleEvent& event)\n{\n}\n", false, true},
    {"bool CFrame :: OnIdle(int n) const noexcept\n{ return n; }\n", false, true},
    {"CFrame::OnIdle()\n  : m_n(0)\n{\n}\n", false, true},
    {"void CFrame::OnIdle() try\n{\n} catch (...) {}\n", false, true},
    {"void Other()\n{\n  pFrame->CFrame::OnIdle(event);\n}\n", false, false},
    {"// void CFrame::OnIdle(wxIdleEvent& event) {}\n", false, false},
    {"const char* p = \"void CFrame::OnIdle() {}\";\n", false, false},
    {"void CFrame::OnIdleTimer(wxTimerEvent&)\n{\n}\n", false, false},
    {"void XCFrame::OnIdle()\n{\n}\n", false, false},
    {"class CFrame : public CFrameBase\n{\npublic:\n  void OnIdle(wxIdleEvent& event);\n};\n", true, true},
    {"class CFrame;\nclass CLog\n{\n  void OnIdle();\n};\n", true, false},
    {"class CFrame\n{\n  void Run()\n  {\n    OnIdle();\n  }\n};\n", true, false},
    {"class CFrame\n{\n  void OnIdle();\n};\n", false, false},
    {"struct CFrame\n{\n  virtual void OnIdle() {}\n};\n", true, true},
  };
  for (const TCase& tCase : aCases)
    EXPECT_EQ(CSourceDefinitions(tCase.pszSource).Has(tCase.bHeader, "CFrame", "OnIdle"), tCase.bHas)
      << tCase.pszSource;
}

TEST(IncludeScan, OnlyQuotedIncludeLinesCount)
{
  struct TCase
  {
    const char* pszLine;
    const char* pszName;
  };
  // An empty name stands for a line that is no quoted include. The second case has blanks on both
  // sides of the '#' and a comment after the name; the last has a quoted text behind another
  // directive.
  const TCase aCases[] = {
    {"#include \"VWXFrame.h\"", "VWXFrame.h"},
    {"  #  include \"kolvex/wire/WIREFrame.h\" // the frame", "kolvex/wire/WIREFrame.h"},
    {"#include <wx/frame.h>", ""},
    {"// #include \"VWXFrame.h\"", ""},
    {"#define X \"VWXFrame.h\"", ""},
  };
  for (const TCase& tCase : aCases)
    EXPECT_EQ(CIncludeScan::QuotedInclude(tCase.pszLine), tCase.pszName) << tCase.pszLine;
}

// What the page says the connection layer, the core and the platform may
// not do, asked of the page's own table.
TEST(Layering, ThePagesRulesKeepTheDirections)
{
  // The real table is used here, unlike the tests above that bring their own, so an edit of the
  // page can fail this test without any source file changing.
  const CIncludeRules rules = PageRules();
  // The refused pairs catch a rule that was widened even while no file makes use of it yet, which
  // the scan of the tree can't notice. Pairs with the same including module and two files of one
  // target folder, such as VWMMergeData.h and VWMMergeCtrl.h for diffdata, hold the rule to single
  // files instead of the whole module.
  ExpectRules(rules, {
    {"src/connection/VRMConnectBase.cpp", "src/vwx/frame/VWXFrame.h", false},
    {"src/connection/VRMConnectBase.cpp", "src/vwx/app/VWXApplication.h", false},
    {"src/connection/VRMConnectionProxyBaseLaunch.cpp", "src/merge-tool/VWMMergeFrame.h", false},
    {"src/connection/VRMConnectionProxyBaseLaunch.cpp", "src/vwx/perspectives/VWXPerspectivePtr.h", true},
    {"src/connection/VRMConnectionProxyBase.cpp", "src/vwx/events/VWXMultiProgressEvent.h", true},
    {"src/vwx/app/VWXClientSide.h", "src/connection/VRMClientSide.h", true},
    {"platform/core/VRMConnectDB.cpp", "src/connection/VRMConnection.h", true},
    {"platform/core/VRMConnectDB.cpp", "src/connection/VRMConnectionProxy.h", false},
    {"platform/core/VRMConnectDB.cpp", "src/vwx/frame/VWXFrame.h", false},
    {"platform/server/src/SRVHub.cpp", "platform/wire/include/kolvex/wire/WIREFrame.h", true},
    {"platform/server/src/SRVHub.cpp", "platform/core/VCMString.h", false},
    {"platform/wire/src/WIREFrame.cpp", "src/templates/VCMArray.h", false},
    {"src/vwx/kit/VWXDialog.cpp", "src/vwx/frame/VWXFrame.h", false},
    {"src/vwx/kit/VWXDialog.cpp", "src/vwx/frame/VWXFrameBase.h", false},
    {"src/vwx/kit/VWXDialog.cpp", "src/vwx/app/VWXApplication.h", false},
    {"src/vwx/treelist/VWXTreeListCtrl.cpp", "platform/core/VCMString.h", false},
    {"src/vwx/treelist/VWXTreeListCtrl.cpp", "src/vwx/kit/VWXDialog.h", false},
    {"src/vwx/diffdata/VWXDiffData.cpp", "src/merge-tool/VWMMergeData.h", true},
    {"src/vwx/diffdata/VWXDiffData.cpp", "src/vwx/frame/VWXFrame.h", false},
    {"src/vwx/diffdata/VWXDiffData.cpp", "src/connection/VRMConnectionProxy.h", false},
    {"src/vwx/events/VWXMultiProgressEvent.h", "src/connection/VRMConnectionProxyBase.h", true},
    {"src/vwx/events/VWXMultiProgressEvent.h", "src/connection/VRMConnectionProxy.h", false},
    {"src/vwx/events/VWXMultiProgressEvent.h", "src/vwx/frame/VWXFrame.h", false},
    {"src/uisdk/kolvex_ui_host.cpp", "src/vwx/frame/VWXFrame.h", true},
    // The merge window is made of the client's views; the client sees only
    // the model of it and opens the window through its own interface.
    {"src/merge-tool/VWMMergeCtrl.cpp", "src/vwx/textview/VWXTextCtrl.h", true},
    {"src/merge-tool/VWMMergeDialogTool.h", "src/vwx/app/VWXMergeTool.h", true},
    {"src/vwx/app/VWXClientSide.cpp", "src/merge-tool/VWMMergeFrame.h", false},
    {"src/vwx/app/VWXClientSide.cpp", "src/merge-tool/VWMMergeDialogTool.h", false},
    {"src/vwx/diffdata/VWXDiffData.cpp", "src/merge-tool/VWMMergeCtrl.h", false},
    {"src/vwx/diff/VWXDiff.cpp", "src/merge-tool/VWMMergeTextCtrl.h", false},
    {"src/uisdk/kolvex_ui_tools.cpp", "src/merge-tool/VWMMergeDialogTool.h", true},
    {"src/uisdk/kolvex_ui_tools.cpp", "src/merge-tool/VWMMergeFrame.h", false},
    // The annotate window is made of the client's views too; the client
    // includes of the tool only the model and makes the window through its
    // own interface.
    {"src/annotate-tool/VWAAnnotateWnd.h", "src/vwx/textview/VWXTextCtrlParent.h", true},
    {"src/annotate-tool/VWAAnnotateTool.h", "src/vwx/views/VWXAnnotateTool.h", true},
    {"src/vwx/nodes/stream/VWXAnnotateHistoryNode.cpp", "src/annotate-tool/VWAFrameKolvexAnnotate.h", false},
    {"src/vwx/nodes/stream/VWXStreamFileItemNodeAnnotate.cpp", "src/annotate-tool/VWAFileData.h", true},
    {"src/vwx/nodes/workspace/VWXMappingFileNodeAnnotate.cpp", "src/annotate-tool/VWAAnnotateWnd.h", false},
    {"src/vwx/views/VWXAnnotateTool.cpp", "src/annotate-tool/VWAFileData.h", false},
    {"src/uisdk/kolvex_ui_tools.cpp", "src/annotate-tool/VWAAnnotateTool.h", true},
    {"src/uisdk/kolvex_ui_tools.cpp", "src/annotate-tool/VWAAnnotateWnd.h", false},
  });
}

// The page's paths are the reader's way in: one that names a file the tree
// no longer has sends them nowhere. The status page names the folders each
// area lives in, which move as the architecture page's do.
TEST(Layering, EveryPathOnThePageExists)
{
  for (const char* pszPage : {PAGE, "docs/status.md"})
  {
    const CPageReferences page(ReadFile(fs::path(ROOT) / pszPage));
    // Without this an unreadable page would pass, as the loop would have nothing to check. ASSERT
    // also leaves the test, so the second page is not looked at once the first has failed.
    ASSERT_FALSE(page.GetPaths().empty()) << pszPage;
    // The line number kept with each path goes into the message, so a stale path can be found on
    // the page.
    for (const CPageReferences::TPath& path : page.GetPaths())
      EXPECT_TRUE(PathExists(ROOT, path.strPath))
        << pszPage << ":" << path.nLine << ": " << path.strPath << " does not exist";
  }
}

TEST(Layering, EveryFunctionThePageNamesStandsInTheFileItNames)
{
  const CPageReferences page(Page());
  // If the pairs on the page were written in a form the parser doesn't take, the loop below would
  // check nothing and the test would pass.
  ASSERT_FALSE(page.GetFunctions().empty());
  for (const CPageReferences::TFunction& function : page.GetFunctions())
  {
    // The file is read again for each pair, even when several functions name the same one. The
    // path is used literally here, without the '*' that PathExists understands.
    const CSourceDefinitions source(ReadFile(fs::path(ROOT) / function.strPath));
    // The path decides how strict the search is: for a header a declaration in the class is
    // enough, for any other file the definition itself must be there.
    EXPECT_TRUE(source.Has(IsHeader(function.strPath), function.strClass, function.strFunction))
      << PAGE << ":" << function.nLine << ": " << function.strPath << " does not define " << function.strClass
      << "::" << function.strFunction;
  }
}

// A folder without its line would take its includes from nobody's rule, and
// a file at the top from none at all.
TEST(Layering, EveryFolderOfTheClientHasItsLineInTheTable)
{
  const CIncludeRules rules = PageRules();
  const fs::path client = fs::path(ROOT) / "src" / "vwx";
  // Goes down through all levels, so a folder inside a listed one needs a line of its own too:
  // "src/vwx/nodes" does not cover "src/vwx/nodes/repos".
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(client))
  {
    if (!entry.is_directory())
      continue;
    // Brought into the form of the table's keys, relative to the root and with '/', as Knows
    // compares whole strings.
    const std::string strFolder = fs::relative(entry.path(), ROOT).generic_string();
    // Knows is asked instead of ModuleOf, which would answer with the listed parent and so hide
    // the missing line.
    EXPECT_TRUE(rules.Knows(strFolder)) << strFolder << " has no line in the table of " << PAGE;
  }
}

TEST(Layering, NoSourceFileStandsAtTheTopOfTheClient)
{
  const fs::path client = fs::path(ROOT) / "src" / "vwx";
  // Looks at the top level only. Folders pass, and so do files with other endings, such as a
  // README.md or a CMakeLists.txt.
  for (const fs::directory_entry& entry : fs::directory_iterator(client))
  {
    const std::string strExtension = entry.path().extension().string();
    EXPECT_FALSE(entry.is_regular_file() && (strExtension == ".h" || strExtension == ".cpp"))
      << "src/vwx/" << entry.path().filename().string() << " stands at the top of src/vwx: it goes into the folder of its concern";
  }
}

// A rule that names a file or module the tree no longer has would let a
// new one of that name in unnoticed.
TEST(Layering, EveryModuleAndFileTheRulesNameExists)
{
  const CIncludeRules rules = PageRules();
  // A module must be a directory, since files are assigned to it by being below it.
  for (const std::string& strModule : rules.Modules())
    EXPECT_TRUE(fs::is_directory(fs::path(ROOT) / strModule)) << strModule;
  // A target may be a module, a directory above modules or a single file, so here it is enough
  // that it exists.
  for (const std::string& strTarget : rules.Targets())
    EXPECT_TRUE(fs::exists(fs::path(ROOT) / strTarget)) << strTarget;
}

TEST(Layering, EveryIncludeOfTheTreeKeepsToThePagesRules)
{
  const CIncludeRules rules = PageRules();
  // Reads all sources under src and platform once; the loop below then works on the collected
  // lines.
  const CIncludeScan scan(ROOT);
  // A scan that found no include line would let the test pass without having compared anything.
  ASSERT_FALSE(scan.GetIncludes().empty());
  for (const CIncludeScan::TInclude& include : scan.GetIncludes())
  {
    // Needed beside Allows, which lets files of one unlisted module include each other and so
    // would not report that the module is missing. The check runs once per include line, so one
    // missing line in the table can give many failures.
    EXPECT_TRUE(rules.Knows(rules.ModuleOf(include.strFile)))
      << include.strFile << ": its module is not in the table of docs/architecture.md";
    // A name can fit several files, and the text alone doesn't tell which one is meant, so each of
    // them must be allowed. A name that fits none, such as a generated header, skips the loop.
    for (const std::string& strTarget : scan.Resolve(include))
    {
      EXPECT_TRUE(rules.Allows(include.strFile, strTarget))
        << include.strFile << ":" << include.nLine << " includes " << strTarget
        << ", which the table of docs/architecture.md does not allow";
    }
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
