// "Select Values" from a value button of the issue window: a custom-value
// field's values ticked and returned in list order, a users field's users
// and groups, the values editor where the connection allows editing, and
// Escape as cancel.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IssueFormSteps.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueField.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueTypeEnum.h"
#include "VWXConnectionNode.h"
#include "VWXIssueFieldValuesSelCtrl.h"
#include "VWXIssueNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueXRCPanel.h"
#include "VWXUserIssueXRCPropSheet.h"
#include "VWXXRCIssueFieldSelDlg.h"

#include "../../../platform/server/src/SRVIssueDemoForm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;
typedef VRW::TObjectInvokeRef<VRM::CConnection> TConnection;

const uint32_t BUG = 1;
const uint32_t SEVERITY = 2;

// The demo form with Severity as a text control and a value button.
VCM::CString FormWithValueButton()
{
  std::string strForm = SRV::kIssueDemoForm;
  const size_t nAt = strForm.find("<object class=\"wxComboBox\" name=\"Severity\">");
  const size_t nEnd = strForm.find("</object>", nAt) + 9;
  strForm.replace(nAt, nEnd - nAt, "<object class=\"wxTextCtrl\" name=\"Severity\"/>");
  strForm.insert(strForm.rfind("    </object>\n  </object>"),
                 InItem("<object class=\"wxButton\" name=\"btn:Severity\"><label>...</label></object>"));
  return VCM::CString(wxString::FromUTF8(strForm));
}

struct TValueForm
{
  CUserIssueXRCPropSheet* pSheet = nullptr;
  wxTextCtrl* pText = nullptr;
  wxButton* pButton = nullptr;
};

// BUG-1 with the value stored for Severity, in the form with its button.
TValueForm OpenWithValue(TDemoRepos& t, const char* pszValue)
{
  TValueForm tForm;
  t.tServer.Exec(std::string("INSERT OR REPLACE INTO issue_value (issue_id, field_id, value) VALUES (1, 2, '") +
                 pszValue + "')");
  if (IssueTypes(t)->SetXRC(BUG, FormWithValueButton()) != 0)
    return tForm;
  CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
  tForm.pSheet = OpenIssueWindow(t, CNodePtr(static_cast<CIssueNode*>(node)));
  if (tForm.pSheet == nullptr)
    return tForm;
  CUserIssueXRCPanel* pPanel = tForm.pSheet->GetPanel();
  tForm.pText = FormCtrl<wxTextCtrl>(pPanel, L"Severity");
  // Filling renamed the button: it is found by its label.
  for (wxWindow* pChild : pPanel->GetChildren())
    if (wxButton* pButton = dynamic_cast<wxButton*>(pChild))
      if (pButton->GetLabel() == L"...")
        tForm.pButton = pButton;
  return tForm;
}

void Press(wxButton* pButton)
{
  wxCommandEvent event(wxEVT_BUTTON, pButton->GetId());
  event.SetEventObject(pButton);
  pButton->GetEventHandler()->ProcessEvent(event);
}

std::vector<std::string> Rows(wxCheckListBox* pList, bool bTickedOnly)
{
  std::vector<std::string> aRows;
  for (unsigned int i = 0; i < pList->GetCount(); ++i)
    if (!bTickedOnly || pList->IsChecked(i))
      aRows.push_back(pList->GetString(i).utf8_string());
  return aRows;
}

CModalDriver::TStep Tick(const wchar_t* pszRow, bool bTicked)
{
  return [pszRow, bTicked](wxDialog& tDialog) {
    CXRCIssueFieldSelDlg* pDialog = dynamic_cast<CXRCIssueFieldSelDlg*>(&tDialog);
    ASSERT_NE(pDialog, nullptr);
    const int nAt = pDialog->GetList()->FindString(pszRow, true);
    ASSERT_NE(nAt, wxNOT_FOUND) << wxString(pszRow).utf8_string();
    pDialog->GetList()->Check(static_cast<unsigned int>(nAt), bTicked);
  };
}

CModalDriver::TStep Escape()
{
  return [](wxDialog& tDialog) {
    wxCommandEvent escape(wxEVT_MENU, wxID_CANCEL);
    escape.SetEventObject(&tDialog);
    tDialog.GetEventHandler()->ProcessEvent(escape);
  };
}

std::string StoredSeverity(TDemoRepos& t)
{
  return t.tServer.Rows("SELECT value FROM issue_value WHERE issue_id = 1 AND field_id = 2");
}

// A custom-value field in the plain list: the initial values ticked, the
// result in list order, nothing ticked, Escape; what was chosen is saved
// with the window's OK, and the field's own values are never sent.
TEST(IssueValuesGuiTest, ACustomValueFieldsValuesAreTickedAndReturnedInListOrder)
{
  const struct
  {
    const char* pszCase;
    std::vector<CModalDriver::TStep> aSteps;
    std::string strText;
  } aCases[] = {
    {"Medium ticked too", {Tick(L"Medium", true), CModalDriver::PressId(wxID_OK)}, "Low|Medium|High"},
    {"nothing ticked", {Tick(L"Low", false), Tick(L"High", false), CModalDriver::PressId(wxID_OK)}, ""},
    {"Escape", {Tick(L"Medium", true), Escape()}, "High|Low"},
  };
  for (const auto& tCase : aCases)
  {
    RunOnDemoRepos({"--seed-issues", "demo:1:ann"}, [&](TDemoRepos& t) {
      TValueForm tForm = OpenWithValue(t, "High|Low");
      ASSERT_TRUE(tForm.pSheet != nullptr && tForm.pText != nullptr && tForm.pButton != nullptr) << tCase.pszCase;
      ASSERT_EQ(tForm.pText->GetValue(), L"High|Low");
      CModalDriver tDriver;
      std::vector<CModalDriver::TStep> aSteps = {[&](wxDialog& tDialog) {
        EXPECT_EQ(tDialog.GetTitle(), L"Select Values");
        EXPECT_EQ(tDialog.GetName(), L"dialogBox");
        CXRCIssueFieldSelDlg* pDialog = dynamic_cast<CXRCIssueFieldSelDlg*>(&tDialog);
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(pDialog->GetEditor(), nullptr) << "the connection does not allow editing";
        EXPECT_EQ(Rows(pDialog->GetList(), false), (std::vector<std::string>{"Low", "Medium", "High"}));
        EXPECT_EQ(Rows(pDialog->GetList(), true), (std::vector<std::string>{"Low", "High"}));
      }};
      aSteps.insert(aSteps.end(), tCase.aSteps.begin(), tCase.aSteps.end());
      tDriver.Script(aSteps);
      Press(tForm.pButton);
      EXPECT_EQ(tDriver.GetEntered().size(), 1u) << tCase.pszCase;
      EXPECT_EQ(tForm.pText->GetValue().utf8_string(), tCase.strText) << tCase.pszCase;
      PressIssueOK(tForm.pSheet);
      EXPECT_FALSE(IsIssueWindowOpen(tForm.pSheet)) << tCase.pszCase;
      EXPECT_EQ(StoredSeverity(t), tCase.strText) << tCase.pszCase;
      EXPECT_EQ(t.tServer.Rows("SELECT custom_values FROM issue_field WHERE id = 2"), "Low;Medium;High");
    });
  }
}

// A users field lists the users in the server's order, then the groups;
// a user named like a group is offered beside it, a user's row with its
// description and a group row each give back the bare name.
TEST(IssueValuesGuiTest, AUsersFieldListsUsersThenGroups)
{
  RunOnDemoRepos({"--seed-issues", "demo:1:ann", "--add-user", "B", "--connection-access", "0x1100"},
                 [](TDemoRepos& t) {
    // Written before the client lists users and groups.
    t.tServer.Exec("UPDATE user SET description = 'The lead' WHERE name = 'B'");
    t.tServer.Exec("INSERT INTO user_group (name, description) VALUES ('B', '')");
    TConnection connection = t.pServer->GetConnection()->GetConnectionOnline();
    VRO::TIssueField field;
    ASSERT_TRUE(connection->GetIssueFieldEnum()->GetByID(SEVERITY, field));
    field.eValueType = VDB::issueValueUsers;
    ASSERT_EQ(connection->GetIssueFieldEnum()->UpdateIssueField(field), 0);
    TValueForm tForm = OpenWithValue(t, "ann");
    ASSERT_TRUE(tForm.pSheet != nullptr && tForm.pButton != nullptr);
    CModalDriver tDriver;
    tDriver.Script({[](wxDialog& tDialog) {
                      CXRCIssueFieldSelDlg* pDialog = dynamic_cast<CXRCIssueFieldSelDlg*>(&tDialog);
                      ASSERT_NE(pDialog, nullptr);
                      EXPECT_EQ(pDialog->GetEditor(), nullptr) << "a users field has no editor";
                      // The seed's users and groups are there too: the rows
                      // are found by their texts, users before groups.
                      const std::vector<std::string> aRows = Rows(pDialog->GetList(), false);
                      const auto itAnn = std::find(aRows.begin(), aRows.end(), "ann");
                      const auto itUser = std::find_if(aRows.begin(), aRows.end(), [](const std::string& strRow) {
                        return strRow.rfind("B [", 0) == 0 && strRow.find("The lead") != std::string::npos;
                      });
                      const auto itGroup = std::find(aRows.begin(), aRows.end(), "B [Group]");
                      ASSERT_TRUE(itAnn != aRows.end() && itUser != aRows.end() && itGroup != aRows.end());
                      EXPECT_LT(itUser, itGroup);
                      for (auto it = aRows.begin(); it != aRows.end(); ++it)
                      {
                        if (it->find(" [Group]") != std::string::npos)
                        {
                          EXPECT_GT(it, itUser) << *it << ": groups come after every user";
                        }
                      }
                      EXPECT_EQ(Rows(pDialog->GetList(), true), std::vector<std::string>{"ann"});
                      pDialog->GetList()->Check(static_cast<unsigned int>(itAnn - aRows.begin()), false);
                      pDialog->GetList()->Check(static_cast<unsigned int>(itUser - aRows.begin()));
                    },
                    CModalDriver::PressId(wxID_OK)});
    Press(tForm.pButton);
    EXPECT_EQ(tForm.pText->GetValue(), L"B") << "the user with a description";
    // "B" now ticks the user and the group of that name.
    tDriver.Script({[](wxDialog& tDialog) {
                      CXRCIssueFieldSelDlg* pDialog = dynamic_cast<CXRCIssueFieldSelDlg*>(&tDialog);
                      ASSERT_NE(pDialog, nullptr);
                      const std::vector<std::string> aTicked = Rows(pDialog->GetList(), true);
                      ASSERT_EQ(aTicked.size(), 2u);
                      EXPECT_EQ(aTicked[1], "B [Group]");
                    },
                    CModalDriver::PressId(wxID_OK)});
    Press(tForm.pButton);
    EXPECT_EQ(tForm.pText->GetValue(), L"B|B") << "the user and the group of that name";
    CloseIssueWindows();
  }, "ann", "secret\n");
}

// With the access bit a custom-value field gets the values editor: a value
// added and ticked is returned and sent once; a refused update warns and
// still returns the ticked values.
TEST(IssueValuesGuiTest, TheValuesEditorSendsItsChangesOnce)
{
  const struct
  {
    const char* pszCase;
    std::vector<std::string> aExtra;
    std::vector<std::string> aMessages;
    std::string strStored;
  } aCases[] = {
    {"taken", {}, {}, "Low;Medium;High;Critical"},
    {"refused", {"--force-answer", "18:10:1"},
     {"Failed to update issue field values. Please consult the event log for further details."}, "Low;Medium;High"},
  };
  for (const auto& tCase : aCases)
  {
    std::vector<std::string> aServer = {"--seed-issues", "demo:1:ann", "--connection-access", "0x1100"};
    aServer.insert(aServer.end(), tCase.aExtra.begin(), tCase.aExtra.end());
    RunOnDemoRepos(aServer, [&](TDemoRepos& t) {
      TConnection connection = t.pServer->GetConnection()->GetConnectionOnline();
      VRO::TIssueField field;
      ASSERT_TRUE(connection->GetIssueFieldEnum()->GetByID(SEVERITY, field));
      CXRCIssueFieldSelDlg dialog(&MainWindow(), t.pFactory, field, L"Low");
      CIssueFieldValuesSelCtrl* pEditor = dialog.GetEditor();
      ASSERT_NE(pEditor, nullptr) << tCase.pszCase;
      dialog.OnPreModal();
      EXPECT_EQ(Rows(dialog.GetList(), true), std::vector<std::string>{"Low"});
      pEditor->GetValueText()->ChangeValue(L"Critical");
      pEditor->AddValue();
      dialog.GetList()->Check(3);
      CProbe::Record().aMessageBoxes.clear();
      EXPECT_EQ(dialog.GetValues().ToUTF8String(), "Low|Critical") << tCase.pszCase;
      EXPECT_EQ(CProbe::Record().aMessageBoxes, tCase.aMessages) << tCase.pszCase;
      EXPECT_EQ(t.tServer.Rows("SELECT custom_values FROM issue_field WHERE id = 2"), tCase.strStored)
        << tCase.pszCase;
      // The dialog's copy holds the texts sent: a second read sends nothing.
      t.tServer.Exec("UPDATE issue_field SET custom_values = 'A;B' WHERE id = 2");
      CProbe::Record().aMessageBoxes.clear();
      EXPECT_EQ(dialog.GetValues().ToUTF8String(), "Low|Critical") << tCase.pszCase;
      EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << tCase.pszCase;
      EXPECT_EQ(t.tServer.Rows("SELECT custom_values FROM issue_field WHERE id = 2"), "A;B") << tCase.pszCase;
    });
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
