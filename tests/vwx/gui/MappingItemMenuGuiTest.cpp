// The context menu of workspace items: every entry in order, with its
// label, help text and whether it carries a toolbar picture. Pictures need
// the main frame, so the case runs in the full client.

#include "GuiHarness.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VRODeletedFile.h"
#include "VROFile.h"

#include <wx/menu.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::RunInFullClient;

// One line per entry, "|" for a separator; a sub-menu's entries follow
// its own line, indented.
void Describe(wxMenu* pMenu, const std::string& strIndent, std::vector<std::string>& aLines)
{
  for (wxMenuItem* pItem : pMenu->GetMenuItems())
  {
    if (pItem->IsSeparator())
    {
      aLines.push_back(strIndent + "|");
      continue;
    }
    aLines.push_back(strIndent + std::to_string(pItem->GetId()) + " " + pItem->GetItemLabel().utf8_string() + " / " +
                     pItem->GetHelp().utf8_string() + (pItem->GetBitmap().IsOk() ? " [image]" : ""));
    if (pItem->GetSubMenu() != nullptr)
      Describe(pItem->GetSubMenu(), strIndent + "  ", aLines);
  }
}

TEST(MappingItemMenuGuiTest, EveryEntryInOrderWithItsLabelHelpAndPicture)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
    CCommonMenu menu(nullptr, false, false, false);
    const size_t nFixed = menu.GetMenuItemCount();
    factory.PopulateMappingItemMenu(menu);
    std::vector<std::string> aLines;
    Describe(&menu, "", aLines);
    aLines.erase(aLines.begin(), aLines.begin() + static_cast<long>(nFixed));
    const std::vector<std::string> aExpected = {
      "20115 &Submit Changes / Submit changes to Server [image]",
      "|",
      "20104 &Add / Add the selected file(s) [image]",
      "20169 Check&out / Checkout the selected file(s) [image]",
      "20174 Re&vert / Revert all edits for the selected file(s) [image]",
      "20195 E&xclude / Exclude from source control [image]",
      "|",
      "20183 Show Differences / Show the changes made to the file [image]",
      "20110 Show History / List the revisions of the file [image]",
      "20111 Show Annotated History / Show the line-by-line history of the file [image]",
      "|",
      "20210 Advanced /  [image]",
      "  20159 Open With Kolvex Editor  Shift+Double Click / Open with the Kolvex editor",
      "  20130 Open With Default Editor  Ctrl+Double Click / Open with the editor associated with this type of file",
      "  20129 Open Using / Open the file with a selected editor",
      "  |",
      "  0 Differences / ",
      "    20183 Local Changes / Diff the local file against the last downloaded server head revision [image]",
      "    20181 Local Changes Since Checkin / Diff the local file against the local head revision [image]",
      "    20184 Server Version / Diff the local file against the latest version on the server [image]",
      "    |",
      "    20186 Local Changes Using / Diff the local file against the server head revision using a selected editor "
      "[image]",
      "    20182 Local Changes Since Checkin Using / Diff the local file against the local head revision using a "
      "selected editor [image]",
      "    20185 Server Version Using / Diff the local file against the latest version on the server using a selected "
      "editor [image]",
      "  |",
      "  20170 &Create Local Revision / Checkin the selected file(s)",
      "  20172 &Undo Local Revision / Undo all edits since the selected file(s) were checked out",
      "  |",
      "  20165 &Rename / Rename the selected file",
      "  20208 &Move / Move the selected file",
      "  20192 Reinstate / Reinstate the selected file(s)",
      "  |",
      "  20101 S&ynchronise / Synchronize the selected file(s)",
      "  20134 &Check Consistency / Check for edited/missing files [image]",
      "  20141 View Outstanding Changes / Show none integrated changes for this folder",
      "  |",
      "  20189 Loc&k / Lock the selected file(s) [image]",
      "  20190 &Unlock / Unlock the selected file(s) [image]",
      "  20191 &Unlock / Unlock the selected file(s) [image]",
      "|",
    };
    EXPECT_EQ(aLines, aExpected);
  });
}

// The ids of the entries left, sub-menus included.
void CollectIds(wxMenu* pMenu, std::vector<int>& aIds)
{
  for (wxMenuItem* pItem : pMenu->GetMenuItems())
  {
    if (pItem->GetSubMenu() != nullptr)
      CollectIds(pItem->GetSubMenu(), aIds);
    else if (!pItem->IsSeparator())
      aIds.push_back(pItem->GetId());
  }
}

// The menu a node's context click shows, after the disabled entries went
// (those every menu keeps stay, to be disabled as it opens).
std::vector<int> ShownIds(CNode& node)
{
  CCommonMenu menu(nullptr, false, false, false);
  node.PopulateTreeMenu(menu);
  menu.Finalise(CNodePtr(&node), CNodePtr(), nullptr);
  std::vector<int> aIds;
  CollectIds(&menu, aIds);
  return aIds;
}

// Of the workspace entries the files' states allow without a workspace,
// those whose actions are built are shown and enabled, the others are not
// shown.
TEST(MappingItemMenuGuiTest, AFileNodeShowsOnlyTheEntriesWithAnAction)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
    VRO::TFile tFile;
    tFile.strName = L"a.txt";
    CMappingFileNode file(&factory, tFile, 1, VCM::CFilePath(L"a.txt"));
    VRO::TDeletedFile tDeleted;
    tDeleted.strName = L"gone.txt";
    CMappingDelFileNode deleted(&factory, tDeleted, 1, VCM::CFilePath(L"gone.txt"));
    CMappingClientFileNode client(&factory, VCM::CFilePath(L"notes.md"));
    ASSERT_TRUE(file.IsCommandAllowed(20110));
    ASSERT_TRUE(deleted.IsCommandAllowed(20110));
    ASSERT_TRUE(client.IsCommandAllowed(20126));
    for (CNode* pNode : std::vector<CNode*>{&file, &deleted, &client})
    {
      const std::vector<int> aShown = ShownIds(*pNode);
      EXPECT_NE(std::find(aShown.begin(), aShown.end(), 20126), aShown.end()) << pNode->GetType();
      for (int nId : aShown)
      {
        if (nId < 20100 || nId > 20210 || nId == CMD_COPY)
          continue;
        // Opening, the comparisons, history, a controlled file's
        // properties, annotated history and its synchronising are built
        // (FileOpenGuiTest, FileDiffGuiTest, FileHistoryGuiTest,
        // MappingDispatchGuiTest).
        if (nId == 20126 || nId == 20129 || nId == 20130 || nId == 20159 || (nId >= 20181 && nId <= 20186) ||
            ((nId == 20164 || nId == 20111) && pNode == &file) || (nId == 20110 && pNode != &client) ||
            ((nId == 20100 || nId == 20101) && pNode == &file))
        {
          EXPECT_TRUE(pNode->OnTreeUpdateUI(static_cast<unsigned int>(nId)));
          continue;
        }
        // The entries every menu keeps are disabled instead.
        EXPECT_TRUE(CCommonMenu::IsPersistentMenuItem(nId)) << "entry " << nId << " of node type " << pNode->GetType();
        EXPECT_FALSE(pNode->OnTreeUpdateUI(static_cast<unsigned int>(nId)))
          << "entry " << nId << " of node type " << pNode->GetType();
      }
    }
  });
}

} // namespace
} // namespace KOLVEX
