// The help books name only what the running client has: every menu path a
// page gives ("<b>View &gt; Refresh</b>") is a path of the main window's
// menu bar, and every button a page gives on the toolbar row ("the
// <b>Issues</b> button of the toolbar row") is a tool of the perspectives
// toolbar, with the demo repository selected so that its tools are shown.
// A planted page that names commands the client lacks is caught.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "VWXFrame.h"
#include "VWXPerspectivesTB.h"
#include "VWXReposNode.h"

#include <wx/menu.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::MainFrame;
using TEST::TDemoRepos;

// What the running client offers, by the names a page gives them.
struct TClientLabels
{
  std::set<std::string> setMenuPaths;
  std::set<std::string> setTools;
};

void AddMenuPaths(const wxMenu* pMenu, const std::string& strPrefix, std::set<std::string>& setPaths)
{
  for (const wxMenuItem* pItem : pMenu->GetMenuItems())
  {
    if (pItem->IsSeparator())
      continue;
    const std::string strPath = strPrefix + " > " + pItem->GetItemLabelText().utf8_string();
    setPaths.insert(strPath);
    if (pItem->GetSubMenu() != nullptr)
      AddMenuPaths(pItem->GetSubMenu(), strPath, setPaths);
  }
}

std::string Trimmed(const std::string& strText)
{
  const size_t nFirst = strText.find_first_not_of(' ');
  const size_t nLast = strText.find_last_not_of(' ');
  return nFirst == std::string::npos ? std::string() : strText.substr(nFirst, nLast - nFirst + 1);
}

TClientLabels ReadClient()
{
  TClientLabels tLabels;
  const wxMenuBar* pBar = MainFrame().GetMenuBar();
  for (size_t i = 0; pBar != nullptr && i < pBar->GetMenuCount(); ++i)
    AddMenuPaths(pBar->GetMenu(i), pBar->GetMenuLabelText(i).utf8_string(), tLabels.setMenuPaths);
  const wxToolBar* pTools = MainFrame().GetPerspectivesTB();
  for (size_t i = 0; pTools != nullptr && i < pTools->GetToolsCount(); ++i)
  {
    const wxToolBarToolBase* pTool = pTools->GetToolByPos(static_cast<int>(i));
    if (!pTool->IsSeparator())
      tLabels.setTools.insert(Trimmed(pTool->GetLabel().utf8_string()));
  }
  return tLabels;
}

// Entities back to their characters, and a name broken over lines made
// one line.
std::string Unescaped(std::string strText)
{
  strText = std::regex_replace(strText, std::regex("\\s+"), " ");
  for (const auto& [strEntity, strChar] :
       std::vector<std::pair<std::string, std::string>>{{"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}})
  {
    for (size_t n = strText.find(strEntity); n != std::string::npos; n = strText.find(strEntity, n + 1))
      strText.replace(n, strEntity.size(), strChar);
  }
  return strText;
}

// What the page names that the client does not have, one line each.
std::vector<std::string> Absent(const std::string& strPage, const std::string& strText, const TClientLabels& tClient)
{
  std::vector<std::string> aAbsent;
  static const std::regex MENU_PATH("<b>([^<]*&gt;[^<]*)</b>");
  for (std::sregex_iterator it(strText.begin(), strText.end(), MENU_PATH), end; it != end; ++it)
  {
    const std::string strPath = Unescaped((*it)[1].str());
    if (tClient.setMenuPaths.count(strPath) == 0)
      aAbsent.push_back(strPage + ": the menu item '" + strPath + "'");
  }
  static const std::regex TOOL("<b>([^<]+)</b>\\s+button\\s+of\\s+the\\s+(client's\\s+)?toolbar\\s+row");
  for (std::sregex_iterator it(strText.begin(), strText.end(), TOOL), end; it != end; ++it)
  {
    const std::string strTool = Unescaped((*it)[1].str());
    if (tClient.setTools.count(strTool) == 0)
      aAbsent.push_back(strPage + ": the toolbar row's button '" + strTool + "'");
  }
  return aAbsent;
}

std::string Read(const std::filesystem::path& tPath)
{
  std::ifstream tIn(tPath);
  std::ostringstream tText;
  tText << tIn.rdbuf();
  return tText.str();
}

// The demo repository with every feature bit but the one that hides
// Administration (bit 25), so that its toolbar row shows every
// perspective's button.
const std::vector<std::string> EVERY_FEATURE = {"--repository", "demo:0xfdffffff"};

TEST(HelpLabelsGuiTest, EveryMenuItemAndToolbarButtonAPageNamesIsTheClients)
{
  TEST::RunOnDemoRepos(EVERY_FEATURE, [](TDemoRepos& tDemo) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(tDemo.pRepos), false);
    const TClientLabels tClient = ReadClient();
    ASSERT_EQ(tClient.setMenuPaths.count("View > Refresh"), 1u);
    ASSERT_EQ(tClient.setTools.size(), 8u) << "every perspective's button";
    int nPages = 0;
    int nNamings = 0;
    std::vector<std::string> aAbsent;
    for (const char* pszBook : {"kolvex-user-guide", "kolvex-admin-guide"})
    {
      for (const auto& tEntry : std::filesystem::directory_iterator(std::string(KOLVEX_TEST_HELP_SOURCE_DIR) + "/" + pszBook))
      {
        if (tEntry.path().extension() != ".html")
          continue;
        ++nPages;
        const std::string strText = Read(tEntry.path());
        nNamings += static_cast<int>(Absent("", strText, TClientLabels()).size());
        const std::vector<std::string> aPage =
          Absent(std::string(pszBook) + "/" + tEntry.path().filename().string(), strText, tClient);
        aAbsent.insert(aAbsent.end(), aPage.begin(), aPage.end());
      }
    }
    EXPECT_GT(nPages, 40);
    EXPECT_GT(nNamings, 10) << "the pages name menu items and buttons the test reads";
    for (const std::string& strLine : aAbsent)
      ADD_FAILURE() << "names what the client does not have: " << strLine;
  });
}

TEST(HelpLabelsGuiTest, APlantedPageNamingACommandThatDoesNotExistFails)
{
  TEST::RunOnDemoRepos(EVERY_FEATURE, [](TDemoRepos& tDemo) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(tDemo.pRepos), false);
    const std::string strPlanted =
      "<p>Choose <b>View &gt; Frobnicate Streams</b> to frobnicate them, or press the <b>Frobnicate Streams</b>\n"
      "button of the toolbar row. <b>View &gt; Refresh</b> and the <b>Repository</b> button of the toolbar row\n"
      "are the client's.</p>";
    EXPECT_EQ(Absent("planted.html", strPlanted, ReadClient()),
              (std::vector<std::string>{"planted.html: the menu item 'View > Frobnicate Streams'",
                                        "planted.html: the toolbar row's button 'Frobnicate Streams'"}));
  });
}

} // namespace
} // namespace KOLVEX
