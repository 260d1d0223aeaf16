// Getting a shelved changeset from the workspace's "Local Changesets" in
// the full client against the local server: the dialog's tree and list,
// the OK button and the ownership box by the row selected, a shelveset
// brought in, and the failures that keep the dialog open with their
// message and leave the workspace as it was.

#include "ChangesetDlgFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VRMConnectionProxy.h"
#include "VROUnshelveState.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspace.h"
#include "VWXConnectionNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"
#include "VWXUnshelveDlg.h"
#include "VWXUnshelveList.h"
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
  return pNode != nullptr && pNode->OnTreeUpdateUI(CMD_UNSHELVE) &&
         pNode->OnTreeCmd(CMD_UNSHELVE, CPerspectivePtr(&tPsp));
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

// "My Shelved Changesets" lists the shelvesets of every stream whose client
// is the user on this host: the user exactly, the host in any case; its
// rows offer the box whoever owns them. Offline, OK says so and stays.
TEST(UnshelveDlgGuiTest, MyShelvedChangesetsAreTheUsersOwnOnThisHost)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    const std::string strHost = wxGetFullHostName().Lower().utf8_string();
    const std::string strUpper = wxGetFullHostName().Upper().utf8_string();
    const std::vector<std::string> aClients = {"ann@" + strHost, "ann@" + strHost, "Ann@" + strHost, "ann@" + strUpper,
                                               "bob@" + strHost};
    for (size_t i = 0; i < aClients.size(); ++i)
      t.a.tServer.Exec("INSERT INTO shelveset (id, repository_id, stream_id, kind, description, client_name, "
                       "owner_user_id, owner_workspace_id, time) VALUES (" +
                       std::to_string(60 + i) + ", 1, 2, 0, 'Work " + std::to_string(61 + i) + "', '" + aClients[i] +
                       "', 99, 0, 0)");
    CModalDriver tDriver;
    std::vector<std::string> aMine;
    bool bBoxOffered = false;
    std::string strClient;
    tDriver.Script({[&](wxDialog& tDlg) {
                      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
                      strClient = tUnshelve.GetClientName().utf8_string();
                      wxTreeCtrl& tTree = *tUnshelve.GetTree();
                      wxTreeItemIdValue cookie;
                      tTree.SelectItem(tTree.GetFirstChild(tTree.GetRootItem(), cookie));
                      aMine = Rows(*tUnshelve.GetList());
                      SelectRow(tUnshelve, 0);
                      bBoxOffered = OkEnabled(tUnshelve) && tUnshelve.EnableOwnershipCheckbox();
                      t.a.pServer->GetConnection()->GoOffline();
                    },
                    CModalDriver::Press("btnOK"), CModalDriver::Press("btnCancel")});
    CProbe::Record().aMessageBoxes.clear();
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    EXPECT_EQ(strClient, "ann@" + strHost);
    EXPECT_EQ(aMine,
              (std::vector<std::string>{"shelveset/60|Work 61|ann@" + strHost, "shelveset/61|Work 62|ann@" + strHost,
                                        "shelveset/63|Work 64|ann@" + strUpper}));
    EXPECT_TRUE(bBoxOffered) << "a row of the user's own list, though another user owns it";
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"You must be connected to the server to get a shelved changeset."});
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

} // namespace TEST
} // namespace KOLVEX
