// Getting a shelved changeset from the workspace's "Local Changesets" in
// the full client against the local server: the dialog's tree and list,
// the OK button and the ownership box by the row selected, a shelveset
// brought in, and the failures that keep the dialog open with their
// message and leave the workspace as it was.

#include "ChangesetDlgFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VROUnshelveState.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspace.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"
#include "VWXUnshelveDlg.h"
#include "VWXWsPsp.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const char CHANGES[] = "demo:0x80";
const unsigned int CMD_UNSHELVE = 20200;

CUnshelveDlg* AsUnshelve(wxDialog& tDlg)
{
  return dynamic_cast<CUnshelveDlg*>(&tDlg);
}

std::vector<std::string> TopLevel(wxTreeCtrl& tTree)
{
  std::vector<std::string> aNames;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tTree.GetFirstChild(tTree.GetRootItem(), cookie); item.IsOk();
       item = tTree.GetNextChild(tTree.GetRootItem(), cookie))
    aNames.push_back(tTree.GetItemText(item).utf8_string());
  return aNames;
}

std::vector<std::string> Rows(wxListCtrl& tList)
{
  std::vector<std::string> aRows;
  for (long i = 0; i < tList.GetItemCount(); ++i)
    aRows.push_back(tList.GetItemText(i, 0).utf8_string() + "|" + tList.GetItemText(i, 1).utf8_string() + "|" +
                    tList.GetItemText(i, 2).utf8_string());
  return aRows;
}

void SelectRow(CUnshelveDlg& tDlg, long nRow)
{
  wxListCtrl& tList = *tDlg.GetList();
  for (long i = 0; i < tList.GetItemCount(); ++i)
    tList.SetItemState(i, i == nRow ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
  tDlg.UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

bool OkEnabled(CUnshelveDlg& tDlg)
{
  tDlg.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return wxWindow::FindWindowById(XRCID("btnOK"), &tDlg)->IsEnabled();
}

// The workspace's Local Changesets command, its update-UI checked first.
bool RunFromLocalChangesets(TTwoUsers& t, CWsPsp& tPsp)
{
  CMyChangesetsNodePtr node = t.pFactoryA->GetMyChangesetsNode();
  CMyChangesetsNode* pNode = static_cast<CMyChangesetsNode*>(node);
  return pNode != nullptr && pNode->OnTreeUpdateUI(CMD_UNSHELVE) && pNode->OnTreeCmd(CMD_UNSHELVE, CPerspectivePtr(&tPsp));
}

std::vector<std::string> LocalDescriptions(TTwoUsers& t)
{
  std::vector<std::string> aNames;
  for (const VDB::TChangeRecord& record : VRW::CLocalChanges(*t.wsA.GetObject()).Changes())
    aNames.push_back(record.Description.utf8_string());
  return aNames;
}

} // namespace

// The dialog opens on the workspace's stream with its shelved changesets
// then its review; the box follows the row; OK brings shelveset 1 in as a
// new local changeset and the server's shelveset keeps its owner.
TEST(UnshelveDlgGuiTest, TheWorkspacesStreamIsListedAndOkBringsTheShelvesetIn)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    EXPECT_TRUE(t.pRootA->OnTreeUpdateUI(CMD_UNSHELVE)) << "the top folder offers it too";
    const std::string strOwner = t.a.tServer.Rows("SELECT owner_user_id FROM shelveset WHERE id = 1");
    CModalDriver tDriver;
    std::vector<std::string> aTop, aRows, aHeaders;
    std::string strSelected;
    std::vector<std::pair<bool, bool>> aStates;
    tDriver.Script({[&](wxDialog& tDlg) {
                      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
                      aTop = TopLevel(*tUnshelve.GetTree());
                      strSelected = tUnshelve.GetTree()->GetItemText(tUnshelve.GetTree()->GetSelection()).utf8_string();
                      aRows = Rows(*tUnshelve.GetList());
                      for (int i = 0; i < 3; ++i)
                      {
                        wxListItem column;
                        column.SetMask(wxLIST_MASK_TEXT);
                        tUnshelve.GetList()->GetColumn(i, column);
                        aHeaders.push_back(column.GetText().utf8_string());
                      }
                      // No row, then each row: OK and the box.
                      aStates.push_back({OkEnabled(tUnshelve), tUnshelve.EnableOwnershipCheckbox()});
                      for (long nRow = 0; nRow < 2; ++nRow)
                      {
                        SelectRow(tUnshelve, nRow);
                        aStates.push_back({OkEnabled(tUnshelve), tUnshelve.GetOwnershipBox()->IsEnabled()});
                      }
                      SelectRow(tUnshelve, 0);
                    },
                    CModalDriver::Press("btnOK")});
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    EXPECT_EQ(aTop, (std::vector<std::string>{"My Shelved Changesets", "Streams"}));
    EXPECT_EQ(strSelected, "demo_dev");
    EXPECT_EQ(aHeaders, (std::vector<std::string>{"Ref No", "Description", "Client"}));
    ASSERT_EQ(aRows.size(), 3u);
    EXPECT_EQ(aRows[0], "shelveset/1|Try a longer greeting|lead@buildhost");
    EXPECT_EQ(aRows[1], "shelveset/2|Move b.txt|lead@buildhost");
    EXPECT_EQ(aRows[2].substr(0, aRows[2].find('|')), "shelveset/3") << "the review after the shelved";
    EXPECT_EQ(aStates, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {true, false}}))
      << "no row; no owner: offered; lead's: not offered";
    EXPECT_TRUE(tDriver.AllUsed());
    const std::vector<std::string> aChanges = LocalDescriptions(t);
    EXPECT_NE(std::find(aChanges.begin(), aChanges.end(), "Try a longer greeting"), aChanges.end());
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), "a 5, and a longer greeting\n");
    EXPECT_EQ(t.a.tServer.Rows("SELECT owner_user_id FROM shelveset WHERE id = 1"), strOwner);
  });
}

// Each failure shows its message and the dialog stays for another try;
// the workspace gains nothing.
TEST(UnshelveDlgGuiTest, FailuresKeepTheDialogOpenWithTheirMessage)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    const std::vector<std::string> aBefore = LocalDescriptions(t);
    const std::string strA = ReadFile(t.strFolderA + "/a.txt");
    struct TCase
    {
      int nForced;
      const char* pszMessage;
    };
    const TCase aCases[] = {
      {VRO::CUnshelveState::FORCE_FAIL,
       "Failed to get shelved changeset 'shelveset/1'. See the event log for more details."},
      {VRO::CUnshelveState::FORCE_THROW, "The shelved changeset could not be read."},
    };
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.nForced);
      CModalDriver tDriver;
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      bool bStillShown = false;
      tDriver.Script({[&](wxDialog& tDlg) {
                        SelectRow(*AsUnshelve(tDlg), 0);
                        VRO::CUnshelveState::ForceNextStart(tCase.nForced);
                      },
                      CModalDriver::Press("btnOK"),
                      [&](wxDialog& tDlg) {
                        bStillShown = tDlg.IsShown();
                        tDlg.EndModal(wxID_CANCEL);
                      }});
      ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
      VRO::CUnshelveState::ForceNextStart(VRO::CUnshelveState::FORCE_NONE);
      EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{tCase.pszMessage});
      EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{0x204});
      EXPECT_TRUE(bStillShown);
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_EQ(LocalDescriptions(t), aBefore);
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), strA);
  });
}

} // namespace TEST
} // namespace KOLVEX
