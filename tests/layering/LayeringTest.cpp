// The include directions between modules: the table on the architecture
// page is the rule, and every quoted include under src/ and platform/ must
// keep to it.

#include "IncludeRules.h"
#include "IncludeScan.h"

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

std::string ReadFile(const fs::path& path)
{
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

CIncludeRules PageRules()
{
  return CIncludeRules::FromPage(ReadFile(fs::path(ROOT) / "docs" / "architecture.md"));
}

struct TRuleCase
{
  const char* pszFrom;
  const char* pszTarget;
  bool bAllowed;
};

void ExpectRules(const CIncludeRules& rules, const std::vector<TRuleCase>& aCases)
{
  for (const TRuleCase& tCase : aCases)
    EXPECT_EQ(rules.Allows(tCase.pszFrom, tCase.pszTarget), tCase.bAllowed)
      << tCase.pszFrom << " -> " << tCase.pszTarget;
}

TEST(IncludeRules, ATableLineGivesAModuleItsModulesAndSingleFiles)
{
  const CIncludeRules rules = CIncludeRules::FromTable("# module  may include\n"
                                                       "platform/wire   -\n"
                                                       "platform/core   platform/wire\n"
                                                       "platform/core   src/connection/VRMConnection.h\n");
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
  EXPECT_THROW(CIncludeRules::FromPage("# Architecture\nno table here\n"), std::runtime_error);
  EXPECT_THROW(CIncludeRules::FromPage(std::string(CIncludeRules::MARKER) + "\n```text\n```\n"), std::runtime_error);
  EXPECT_THROW(CIncludeRules::FromTable("connection platform/core\n"), std::runtime_error);
}

TEST(IncludeScan, OnlyQuotedIncludeLinesCount)
{
  struct TCase
  {
    const char* pszLine;
    const char* pszName;
  };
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
  const CIncludeRules rules = PageRules();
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
  });
}

// A rule that names a file or module the tree no longer has would let a
// new one of that name in unnoticed.
TEST(Layering, EveryModuleAndFileTheRulesNameExists)
{
  const CIncludeRules rules = PageRules();
  for (const std::string& strModule : rules.Modules())
    EXPECT_TRUE(fs::is_directory(fs::path(ROOT) / strModule)) << strModule;
  for (const std::string& strTarget : rules.Targets())
    EXPECT_TRUE(fs::exists(fs::path(ROOT) / strTarget)) << strTarget;
}

TEST(Layering, EveryIncludeOfTheTreeKeepsToThePagesRules)
{
  const CIncludeRules rules = PageRules();
  const CIncludeScan scan(ROOT);
  ASSERT_FALSE(scan.GetIncludes().empty());
  for (const CIncludeScan::TInclude& include : scan.GetIncludes())
  {
    EXPECT_TRUE(rules.Knows(CIncludeRules::ModuleOf(include.strFile)))
      << include.strFile << ": its module is not in the table of docs/architecture.md";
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
