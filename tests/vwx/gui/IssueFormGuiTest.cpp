// The issue window in the running client: a demo issue opened on its node
// in the Issues perspective, by its owner, by another user, by a member of
// the owning group and offline; a new Bug; the demo's form as the server
// stores it now; reading values back; links; and the window's buttons.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IssueFormSteps.h"
#include "LocalServer.h"
#include "ScreenPixels.h"
#include "TwoUsersFixture.h"
#include "VRMConnectionProxy.h"
#include "VROGroupEnum.h"
#include "VROIssueAction.h"
#include "VROIssueEnum.h"
#include "VROIssueField.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueTypeEnum.h"
#include "VROUserEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNode.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXIssueNode.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXRichTextCtrl.h"
#include "VWXToolkitSettings.h"
#include "VWXUserIssueActionPropSheet.h"
#include "VWXUserIssueXRCPanel.h"
#include "VWXUserIssueXRCPropSheet.h"
#include "VWXWndLaunchMode.h"

#include "../../../platform/server/src/SRVIssueDemoForm.h"
#include "../../../platform/server/src/SRVIssueFieldsForm.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

// The type ID these cases pass to SetXRC, GetNewIssueNode and GetIssueXRCInitPage. The issue type
// must exist under this ID on the demo server.
const uint32_t BUG = 1;

// The shared steps under the names this file's cases use.
CUserIssueXRCPropSheet* Open(TDemoRepos& t, CNodePtr node, TWndLaunchMode nMode = WND_LAUNCH_DEFAULT)
{
  return OpenIssueWindow(t, node, nMode);
}

template <class T>
T* Ctrl(CUserIssueXRCPanel* pPanel, const wchar_t* pszName)
{
  return FormCtrl<T>(pPanel, pszName);
}

VRO::CIssueTypeEnum* Types(TDemoRepos& t)
{
  return IssueTypes(t);
}

void CloseAll()
{
  CloseIssueWindows();
}

// The name tells which account is added, not who logs in: cases that run as A use USER_B, cases
// that run as B use USER_A. In both, the one seeded issue belongs to A.
const std::vector<std::string> USER_B = {"--add-user", "B", "--seed-issues", "demo:1:A"};
const std::vector<std::string> USER_A = {"--add-user", "A", "--seed-issues", "demo:1:A"};

// Owner, title and the bound controls, one row per way of meeting BUG-1.
TEST(IssueFormGuiTest, TheOwnerAmendsAndEveryoneElseViews)
{
  // bEnabled carries three expectations at once: the controls are enabled, the sheet is not
  // read-only, and the title says Amend. The last row shows that owning the issue is not enough: A
  // offline gets a View window.
  const struct
  {
    const char* pszCase;
    const char* pszUser;
    std::vector<std::string> aExtra;
    bool bGroupOwns;
    bool bOffline;
    const char* pszTitle;
    bool bEnabled;
  } aCases[] = {
    {"A, the owner", "A", USER_B, false, false, "Amend 'BUG-1'", true},
    {"B, another user", "B", USER_A, false, false, "View 'BUG-1'", false},
    {"B, of the owning group G", "B", USER_A, true, false, "Amend 'BUG-1'", true},
    {"A offline", "A", USER_B, false, true, "View 'BUG-1'", false},
  };
  for (const auto& tCase : aCases)
  {
    // Each row makes its own RunOnDemoRepos call, with its own extra arguments and login. A failed
    // ASSERT inside the lambda returns from the lambda, not from the test body.
    RunOnDemoRepos(
      tCase.aExtra,
      [&](TDemoRepos& t) {
        // Read while the connection is still online, before the row that goes offline cuts it.
        VRO::TIssue issue = ReadIssue(t, 1);
        ASSERT_EQ(issue.strRef.ToUTF8String(), "BUG-1") << tCase.pszCase;
        if (tCase.bGroupOwns)
        {
          VRO::TGroup group;
          group.strName = L"G";
          // The logged-in user, B in this row, becomes the member, so B owns the issue through the
          // group and not by name.
          group.aMemberIDs.Add(t.pServer->GetConnection()->GetConnectionOnline()->GetUserID());
          ASSERT_EQ(t.pServer->GetConnection()->GetConnectionOnline()->GetGroupEnum()->Add(group), 0);
          // Add has filled in the new group's ID by now. The owner changes in this local copy
          // alone, which is never stored; the node below is built from the copy, and that is where
          // the window gets its owner.
          issue.nUserId = group.nID;
        }
        CIssueNodePtr node = t.pFactory->GetIssueNode(issue);
        CIssueNode* pNode = static_cast<CIssueNode*>(node);
        EXPECT_EQ(pNode->GetDisplayWndType(), IWndDetail::WND_TYPE_ISSUE);
        // Goes offline after the node is built and before the window opens, so it is the opening
        // that meets a missing connection.
        if (tCase.bOffline)
          t.pServer->GetConnection()->GoOffline();
        CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(pNode));
        ASSERT_NE(pSheet, nullptr) << tCase.pszCase;
        EXPECT_EQ(pSheet->GetTitle().utf8_string(), tCase.pszTitle) << tCase.pszCase;
        EXPECT_EQ(pSheet->IsReadOnly(), !tCase.bEnabled) << tCase.pszCase;
        CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
        // Offline the window still opens with its title, but no form is loaded into it, so the
        // control checks below are for the online rows.
        EXPECT_EQ(pPanel->IsFormLoaded(), !tCase.bOffline) << tCase.pszCase;
        if (!tCase.bOffline)
        {
          wxTextCtrl* pSummary = Ctrl<wxTextCtrl>(pPanel, L"Summary");
          wxComboBox* pSeverity = Ctrl<wxComboBox>(pPanel, L"Severity");
          wxTextCtrl* pDetails = Ctrl<wxTextCtrl>(pPanel, L"Details");
          ASSERT_TRUE(pSummary != nullptr && pSeverity != nullptr && pDetails != nullptr) << tCase.pszCase;
          EXPECT_EQ(pSummary->GetValue().utf8_string(), "Seeded issue 1") << tCase.pszCase;
          EXPECT_EQ(pSeverity->GetCount(), 4u) << "the empty item and Low, Medium, High";
          // The three controls cover the kinds of this form: a one-line text, a choice and the
          // details. Tested through the common base class, since just the enabled state and the
          // name are needed.
          for (wxWindow* pCtrl : {static_cast<wxWindow*>(pSummary), static_cast<wxWindow*>(pSeverity),
                                  static_cast<wxWindow*>(pDetails)})
            EXPECT_EQ(pCtrl->IsEnabled(), tCase.bEnabled) << tCase.pszCase << " " << pCtrl->GetName();
        }
        CloseAll();
      },
      tCase.pszUser, "secret\n");
  }
}

// A new Bug: its default severity, the empty mandatory summary marked red,
// the severity's label in the window-text colour.
TEST(IssueFormGuiTest, ANewBugShowsItsDefaultsAndMarksTheEmptyMandatorySummary)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    // A node for an issue that is not on the server yet; opening it gives a New window and no
    // stored values.
    CIssueNodePtr node = t.pFactory->GetNewIssueNode(BUG, 1, L"Bug", 0);
    CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetTitle().utf8_string(), "New Bug");
    CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
    ASSERT_TRUE(pPanel->IsFormLoaded());
    EXPECT_EQ(Ctrl<wxComboBox>(pPanel, L"Severity")->GetValue().utf8_string(), "Medium");
    EXPECT_EQ(Ctrl<wxTextCtrl>(pPanel, L"Summary")->GetValue().utf8_string(), "");
    EXPECT_TRUE(Ctrl<wxTextCtrl>(pPanel, L"Summary")->IsEnabled());
    EXPECT_EQ(Ctrl<wxStaticText>(pPanel, L"SummaryLabel")->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(pPanel->GetMandatoryFieldNames().GetCount(), 1);
    // Compared with red and not with the window-text colour: Severity has its default, so its
    // label must simply not carry the mark of an empty mandatory field.
    EXPECT_NE(Ctrl<wxStaticText>(pPanel, L"SeverityLabel")->GetForegroundColour(), wxColour(255, 0, 0));
    // Typed into, the summary is no longer empty: its label turns back.
    Ctrl<wxTextCtrl>(pPanel, L"Summary")->ChangeValue(L"x");
    // ChangeValue sends no text event, so the panel does not hear of the new text and has to be
    // told to look at the label again. With SetValue an event would be sent.
    pPanel->UpdateControlLabel(Ctrl<wxTextCtrl>(pPanel, L"Summary"));
    EXPECT_EQ(Ctrl<wxStaticText>(pPanel, L"SummaryLabel")->GetForegroundColour(),
              wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    CloseAll();
  });
}

// Binding by name, and a broken form on the server: an empty form with one
// error; stored again, fixed, the next opening shows it, without a restart.
TEST(IssueFormGuiTest, ControlsBindByNameAndAFixedFormShowsAtTheNextOpening)
{
  RunOnDemoRepos({"--seed-issues", "demo:1:ann"}, [](TDemoRepos& t) {
    std::string strForm = SRV::kIssueDemoForm;
    // Four extra controls, each wrapped in a sizer item so that it can stand in the form's sizer.
    // They cover a button and a link tied to a field by a prefix, a name that differs from the
    // field's in case alone, and a field name that itself has a colon.
    const std::string strExtra =
      "<object class=\"sizeritem\"><flag>wxALL</flag><border>5</border><object class=\"wxButton\" name=\"btn:Summary\"><label>...</label></object></object>"
      "<object class=\"sizeritem\"><flag>wxALL</flag><border>5</border><object class=\"wxHyperlinkCtrl\" name=\"hyperlink:Summary\"><label>l</label></object></object>"
      "<object class=\"sizeritem\"><flag>wxALL</flag><border>5</border><object class=\"wxTextCtrl\" name=\"summary\"/></object>"
      "<object class=\"sizeritem\"><flag>wxALL</flag><border>5</border><object class=\"wxTextCtrl\" name=\"btn:Due:Date\"/></object>";
    // Finds the last spot where a closing tag indented by four spaces is followed by one indented
    // by two, and so depends on the exact white space of the demo form. Text inserted here becomes
    // the last children of the inner object.
    const size_t nAt = strForm.rfind("    </object>\n  </object>");
    ASSERT_NE(nAt, std::string::npos);
    strForm.insert(nAt, strExtra);
    ASSERT_EQ(Types(t)->SetXRC(BUG, VCM::CString(wxString::FromUTF8(strForm))), 0);
    CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
    CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
    ASSERT_TRUE(pPanel->IsFormLoaded());
    const struct
    {
      const wchar_t* pszField;
      std::vector<std::string> aNames;
    } aBindings[] = {
      // Case matters: the control "summary" is not Summary's.
      {L"Summary", {"Summary", "btn:Summary", "hyperlink:Summary"}},
      {L"Due:Date", {"btn:Due:Date"}},
    };
    // The names are compared as an ordered list, so the windows must also come in the order in
    // which they stand in the form. For "btn:Due:Date" the prefix ends at the first colon and the
    // rest, "Due:Date", is the field's name.
    for (const auto& tBinding : aBindings)
    {
      VCM::CArray<wxWindow*> aWindows;
      pPanel->GetWindowsForField(pPanel, tBinding.pszField, aWindows);
      std::vector<std::string> aNames;
      for (int i = 0; i < aWindows.GetCount(); ++i)
        aNames.push_back(aWindows[i]->GetName().utf8_string());
      EXPECT_EQ(aNames, tBinding.aNames) << wxString(tBinding.pszField).utf8_string();
    }
    CloseAll();

    // The server takes the unfinished XML and returns 0; the error shows up when a window is
    // opened on it, not when the form is stored.
    ASSERT_EQ(Types(t)->SetXRC(BUG, L"<resource><object class=\"wxPanel\""), 0);
    // Counted after the form is stored and before the opening, so the one extra row expected below
    // comes from the opening.
    const size_t nRows = LogPaneRows().size();
    // The same node as before, so nothing kept with the node may hide the form that was stored in
    // between.
    pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_FALSE(pSheet->GetPanel()->IsFormLoaded());
    // A form that fails leaves no half-built controls behind in the panel.
    EXPECT_TRUE(pSheet->GetPanel()->GetChildren().empty());
    EXPECT_NE(wxWindow::FindWindowByName(L"btnOK", pSheet), nullptr) << "the window keeps its buttons";
    const std::vector<std::string> aRows = LogPaneRows();
    ASSERT_EQ(aRows.size(), nRows + 1);
    // rfind with position 0 can match at the very start alone, which makes it a "starts with"
    // test. What follows "line " is left open, as it depends on the parser.
    EXPECT_EQ(aRows.back().rfind("The form of the issue type 'Bug' cannot be shown: line ", 0), 0u) << aRows.back();
    CloseAll();

    // The last step proves that a failed form is not remembered: the third opening, again on the
    // same node, loads and fills as the first did.
    ASSERT_EQ(Types(t)->SetXRC(BUG, VCM::CString(wxString::FromUTF8(SRV::kIssueDemoForm))), 0);
    pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_TRUE(pSheet->GetPanel()->IsFormLoaded());
    EXPECT_EQ(Ctrl<wxTextCtrl>(pSheet->GetPanel(), L"Summary")->GetValue().utf8_string(), "Seeded issue 1");
    CloseAll();
  });
}

// A second type, "Feature request": its issue and a new one load the panel
// "ID_DIALOG_FEATURE REQUEST", their fields bound; a form whose panel keeps
// the type's own case is not that panel.
TEST(IssueFormGuiTest, ATypesFormIsThePanelOfItsUpperCaseName)
{
  // The option's parts show in what follows: a type named "Feature request" with three text fields
  // and one issue, number 1. The type's ID is taken from that issue, as there is no constant for
  // it like BUG.
  RunOnDemoRepos({"--seed-issue-type", "demo:Feature request:3:ann"}, [](TDemoRepos& t) {
    const VRO::TIssue issue = ReadIssue(t, 1);
    ASSERT_EQ(issue.strRef.ToUTF8String(), "FEA-1");
    CIssueNodePtr node = t.pFactory->GetIssueNode(issue);
    CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetTitle().utf8_string(), "Amend 'FEA-1'");
    CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
    ASSERT_TRUE(pPanel->IsFormLoaded());
    // The name is the prefix ID_DIALOG_ and the type's name in upper case, with its space kept.
    EXPECT_EQ(pPanel->GetName().utf8_string(), "ID_DIALOG_FEATURE REQUEST");
    for (int n = 1; n <= 3; ++n)
    {
      // The formatted name is a temporary that lives to the end of this statement, so its pointer
      // may be passed on here but must not be kept in a variable.
      wxTextCtrl* pField = Ctrl<wxTextCtrl>(pPanel, wxString::Format(L"Field%d", n).wc_str());
      ASSERT_NE(pField, nullptr) << n;
      EXPECT_EQ(pField->GetValue(), wxString::Format(L"Value %d", n));
      EXPECT_TRUE(pField->IsEnabled()) << n;
    }
    CloseAll();

    // The same type with no issue behind it: the form is found by type, while the fields start
    // empty.
    CIssueNodePtr fresh = t.pFactory->GetNewIssueNode(issue.nTypeId, 1, L"Feature request", 0);
    CUserIssueXRCPropSheet* pNew = Open(t, CNodePtr(static_cast<CIssueNode*>(fresh)));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetTitle().utf8_string(), "New Feature request");
    ASSERT_TRUE(pNew->GetPanel()->IsFormLoaded());
    EXPECT_EQ(Ctrl<wxTextCtrl>(pNew->GetPanel(), L"Field1")->GetValue(), L"");
    CloseAll();

    std::string strForm = SRV::IssueFieldsForm("Feature request", 3);
    // 25 is the length of the searched name: 10 for "ID_DIALOG_" and 15 for "FEATURE REQUEST". The
    // name must be present, since replace throws when given the position npos.
    strForm.replace(strForm.find("ID_DIALOG_FEATURE REQUEST"), 25, "ID_DIALOG_Feature request");
    ASSERT_EQ(Types(t)->SetXRC(issue.nTypeId, VCM::CString(wxString::FromUTF8(strForm))), 0);
    const size_t nRows = LogPaneRows().size();
    // The XML is well formed this time, so the failure comes from the panel's name. That is why
    // the expected row below has no "line" after the colon, unlike the row for broken XML.
    pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_FALSE(pSheet->GetPanel()->IsFormLoaded());
    const std::vector<std::string> aRows = LogPaneRows();
    ASSERT_EQ(aRows.size(), nRows + 1);
    EXPECT_EQ(aRows.back().rfind("The form of the issue type 'Feature request' cannot be shown: ", 0), 0u) << aRows.back();
    CloseAll();
  });
}

// Builds a field by hand for calls that take one as an argument; nothing is stored on the server.
// Callers that test bounds set nMaxChars, nMinValue or nMaxValue on the result themselves.
VRO::TIssueField Field(const wchar_t* pszName, VDB::TIssueValueType eType)
{
  VRO::TIssueField field;
  field.nID = 90;
  field.strName = pszName;
  field.eValueType = eType;
  return field;
}

// BUG-1's stored values.
void StoreValues(TDemoRepos& t, const std::vector<std::pair<uint32_t, const wchar_t*>>& aValues)
{
  // Starts from what the server holds now, so fields missing from aValues keep their values. Each
  // pair is a field ID and its text; the cases use 2 for Severity and 3 for Details.
  VRO::TIssue issue = ReadIssue(t, 1);
  for (const auto& value : aValues)
    issue.SetFieldValue(value.first, value.second);
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum();
  // An ASSERT in a helper returns from the helper alone: the calling test is marked as failed but
  // goes on with its next line.
  ASSERT_EQ(issues->ModifyIssueFieldValues(issue), 0);
  issues->Release();
}

// The demo's Details field (3) made to hold another kind of value.
void MakeDetails(TDemoRepos& t, VDB::TIssueValueType eType)
{
  VRO::CIssueFieldEnum* pFields = t.pServer->GetConnection()->GetConnectionOnline()->GetIssueFieldEnum();
  VRO::TIssueField field;
  // The whole field is read first and sent back with just its type changed, so its name and other
  // settings stay as they were.
  ASSERT_TRUE(pFields->GetByID(3, field));
  field.eValueType = eType;
  ASSERT_EQ(pFields->UpdateIssueField(field), 0);
}

// Gives the first-column text of the selected rows from top to bottom, or an empty list. The
// search starts at -1, before the first row, and GetNextItem returns -1 when there is no further
// match.
std::vector<std::string> SelectedRows(wxListCtrl* pList)
{
  std::vector<std::string> aRows;
  for (long i = pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
       i = pList->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    aRows.push_back(pList->GetItemText(i).utf8_string());
  return aRows;
}

// The whole row must be equal; a row that merely contains the text does not count.
bool HasRow(const std::vector<std::string>& aRows, const std::string& strRow)
{
  return std::find(aRows.begin(), aRows.end(), strRow) != aRows.end();
}

// Both cases that change a field's type through MakeDetails start the server with the
// connection-access option. The form changes in other cases run without it.
const std::vector<std::string> FIELD_ADMIN = {"--seed-issues", "demo:1:ann", "--connection-access", "0x1100"};

// A custom value in a combo box and in a list, by value, by its number in
// field order and unknown.
TEST(IssueFormGuiTest, ACustomValueFillsByValueOrNumberAndAnUnknownOneIsEmpty)
{
  RunOnDemoRepos(FIELD_ADMIN, [](TDemoRepos& t) {
    // The list is added beside the demo's own Severity combo box. Its "list:" prefix ties it to
    // the same field, so one stored value has to show in two controls.
    ASSERT_EQ(Types(t)->SetXRC(BUG, DemoFormWith(InItem(
                "<object class=\"wxListCtrl\" name=\"list:Severity\"><style>wxLC_REPORT</style></object>"))), 0);
    // Numbers count from 0 in field order, Low, Medium, High: "2" shows High and "0" shows Low.
    // "D" is neither a value nor a number, so both controls stay empty and one message is
    // expected.
    const struct
    {
      const wchar_t* pszStored;
      const char* pszShown;
      bool bError;
    } aCases[] = {{L"High", "High", false}, {L"2", "High", false}, {L"0", "Low", false}, {L"D", "", true}};
    for (const auto& tCase : aCases)
    {
      const std::string strStored = wxString(tCase.pszStored).utf8_string();
      StoreValues(t, {{2, tCase.pszStored}});
      // Taken after the value is stored and before the window opens, to tell this row's log
      // messages from those of earlier rows.
      const size_t nRows = LogPaneRows().size();
      CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
      CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
      ASSERT_NE(pSheet, nullptr);
      CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
      EXPECT_EQ(Ctrl<wxComboBox>(pPanel, L"Severity")->GetValue().utf8_string(), tCase.pszShown) << strStored;
      wxListCtrl* pList = Ctrl<wxListCtrl>(pPanel, L"list:Severity");
      ASSERT_NE(pList, nullptr);
      // Three rows against the combo box's four items: the list has no empty item and shows "no
      // value" by having no selection.
      ASSERT_EQ(pList->GetItemCount(), 3);
      // With the rows reversed a row's index is not the value's number: High has number 2 but
      // stands in row 0. Code that mixes the two would select Low for "2".
      EXPECT_EQ(pList->GetItemText(0).utf8_string(), "High") << "rows stand in reverse";
      EXPECT_EQ(SelectedRows(pList),
                tCase.pszShown[0] != 0 ? std::vector<std::string>{tCase.pszShown} : std::vector<std::string>{})
        << strStored;
      VCM::CString strRecord;
      // The panel's own copy of the issue is brought in line with the controls: a stored "2" reads
      // "High" here, and a stored "D" reads as empty.
      pPanel->GetIssue().GetFieldValue(2, strRecord, true);
      EXPECT_EQ(strRecord.ToUTF8String(), tCase.pszShown) << "the record holds what is shown";
      std::vector<std::string> aRows = LogPaneRows();
      // Drops the rows from before this opening, so that a message left by an earlier case cannot
      // satisfy the search below.
      aRows.erase(aRows.begin(), aRows.begin() + static_cast<std::ptrdiff_t>(nRows));
      EXPECT_EQ(HasRow(aRows, "'" + strStored + "' is not a valid custom value for field 'Severity'"), tCase.bError)
        << strStored;
      CloseAll();
    }
  });
}

// Details as a check box, a date picker and a list of users and groups.
TEST(IssueFormGuiTest, CheckBoxesDatesAndUsersFillByTheirValueType)
{
  RunOnDemoRepos(FIELD_ADMIN, [](TDemoRepos& t) {
    // The group and the user are added before any window opens, so that they are among the rows
    // when the users list is filled.
    VRO::TGroup testers;
    testers.strName = L"Testers";
    ASSERT_EQ(t.pServer->GetConnection()->GetConnectionOnline()->GetGroupEnum()->Add(testers), 0);
    // Only the first line of a description shows in the user's row.
    VRO::TUser alice;
    alice.strName = L"alice";
    alice.strDescription = L"QA lead\nsince 2024";
    ASSERT_EQ(t.pServer->GetConnection()->GetConnectionOnline()->GetUserEnum()->Add(alice), 0);
    const struct
    {
      const char* pszCase;
      VDB::TIssueValueType eType;
      const char* pszCtrl;
      const wchar_t* pszStored;
    } aCases[] = {
      {"a check box stored 0", VDB::issueValueBool, "<object class=\"wxCheckBox\" name=\"Info\"><label>i</label></object>", L"0"},
      {"a check box stored 1", VDB::issueValueBool, "<object class=\"wxCheckBox\" name=\"Info\"><label>i</label></object>", L"1"},
      {"an empty date", VDB::issueValueDate, "<object class=\"wxDatePickerCtrl\" name=\"Info\"><style>wxDP_SPIN</style></object>", L""},
      {"a date", VDB::issueValueDate, "<object class=\"wxDatePickerCtrl\" name=\"Info\"/>", L"2024-03-01"},
      {"a user", VDB::issueValueUsers, "<object class=\"wxListCtrl\" name=\"Info\"><style>wxLC_REPORT</style></object>", L"ann"},
      {"a user with a description", VDB::issueValueUsers,
       "<object class=\"wxListCtrl\" name=\"Info\"><style>wxLC_REPORT</style></object>", L"alice"},
    };
    for (const auto& tCase : aCases)
    {
      // The order matters: the field gets its new type first, then the form gets a control that
      // suits the type, and last the value is stored as a value of that type.
      MakeDetails(t, tCase.eType);
      std::string strCtrl = tCase.pszCtrl;
      strCtrl.replace(strCtrl.find("Info"), 4, "Details");
      std::string strForm = SRV::kIssueDemoForm;
      // The demo's own Details text control goes: it would be invalid now.
      const size_t nAt = strForm.find("<object class=\"wxTextCtrl\" name=\"Details\">");
      // 9 is the length of "</object>". The first closing tag after the control's start is taken
      // as its own, which holds as long as the Details control has no objects nested inside it.
      const size_t nEnd = strForm.find("</object>", nAt) + 9;
      strForm.replace(nAt, nEnd - nAt, strCtrl);
      ASSERT_EQ(Types(t)->SetXRC(BUG, VCM::CString(wxString::FromUTF8(strForm))), 0);
      StoreValues(t, {{3, tCase.pszStored}});
      CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
      CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
      ASSERT_NE(pSheet, nullptr);
      CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
      ASSERT_TRUE(pPanel->IsFormLoaded()) << tCase.pszCase;
      // The name and the type are all that is set here; no bounds are needed, as the cases test
      // the conversion alone.
      VRO::TIssueField field = Field(L"Details", tCase.eType);
      // Looked up as a plain wxWindow because the control's class differs from row to row; the
      // casts below then pick the checks that fit.
      wxWindow* pCtrl = wxWindow::FindWindowByName(L"Details", pPanel);
      ASSERT_NE(pCtrl, nullptr) << tCase.pszCase;
      VCM::CString strRead;
      // The reading must give back the stored text and not the shown one: "0" or "1" for the check
      // box, "2024-03-01" for the date, and "alice" although her row reads "alice [QA lead]".
      EXPECT_TRUE(pPanel->GetFieldValue(pCtrl, field, strRead)) << tCase.pszCase;
      EXPECT_EQ(strRead.ToUTF8String(), wxString(tCase.pszStored).utf8_string()) << tCase.pszCase;
      if (wxCheckBox* pCheck = dynamic_cast<wxCheckBox*>(pCtrl))
      {
        EXPECT_EQ(pCheck->GetValue(), tCase.pszStored[0] == L'1') << tCase.pszCase;
      }
      if (wxListCtrl* pList = dynamic_cast<wxListCtrl*>(pCtrl))
      {
        std::vector<std::string> aRows;
        for (long i = 0; i < pList->GetItemCount(); ++i)
          aRows.push_back(pList->GetItemText(i).utf8_string());
        // The group stands before the users, and the suffix "[Group]" tells it from a user.
        EXPECT_EQ(aRows.front(), "Testers [Group]") << tCase.pszCase;
        EXPECT_TRUE(HasRow(aRows, "ann")) << tCase.pszCase;
        EXPECT_TRUE(HasRow(aRows, "alice [QA lead]")) << tCase.pszCase;
        const std::string strStored = wxString(tCase.pszStored).utf8_string();
        // The selection is compared by shown text, so alice needs her first description line in
        // brackets, while ann, with no description shown, is just her name.
        EXPECT_EQ(SelectedRows(pList), std::vector<std::string>{strStored == "alice" ? "alice [QA lead]" : strStored})
          << tCase.pszCase;
      }
      CloseAll();
    }
  });
}

// B views A's BUG-1: its controls are disabled, and a list stays enabled
// but keeps its selection when a row is clicked.
TEST(IssueFormGuiTest, ALockedFieldIsDisabledAndItsListKeepsItsSelection)
{
  RunOnDemoRepos(USER_A, [](TDemoRepos& t) {
    ASSERT_EQ(Types(t)->SetXRC(BUG, DemoFormWith(InItem(
                "<object class=\"wxListCtrl\" name=\"list:Severity\"><style>wxLC_REPORT</style></object>"))), 0);
    // Low is stored so that there is a selection to fall back to, and so that the click on High
    // below is a real change.
    StoreValues(t, {{2, L"Low"}});
    CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
    CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_TRUE(pSheet->IsReadOnly());
    CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
    EXPECT_FALSE(Ctrl<wxTextCtrl>(pPanel, L"Summary")->IsEnabled());
    EXPECT_FALSE(Ctrl<wxComboBox>(pPanel, L"Severity")->IsEnabled());
    wxListCtrl* pList = Ctrl<wxListCtrl>(pPanel, L"list:Severity");
    // Since the list is enabled, the control itself does not stop a click. The panel does, and it
    // knows its locked lists by window ID.
    EXPECT_TRUE(pList->IsEnabled());
    EXPECT_TRUE(pPanel->IsListLocked(pList->GetId()));
    // A click on "High": the row is selected, the panel hears of it and undoes it.
    ASSERT_TRUE(ClickListRow(pList, L"High"));
    EXPECT_EQ(SelectedRows(pList), std::vector<std::string>{"Low"});
    CloseAll();
  }, "B", "secret\n");
}


// B views A's BUG-1 with an empty date: the picker shows no date and is
// disabled like every other control of a View window.
TEST(IssueFormGuiTest, AnEmptyDateShowsNoneAndIsDisabledInView)
{
  // The arguments of USER_A with connection access added, which MakeDetails goes with here.
  RunOnDemoRepos({"--add-user", "A", "--seed-issues", "demo:1:A", "--connection-access", "0x1100"}, [](TDemoRepos& t) {
    MakeDetails(t, VDB::issueValueDate);
    ASSERT_EQ(Types(t)->SetXRC(BUG, DemoFormWithDetails("<object class=\"wxDatePickerCtrl\" name=\"Details\"/>")), 0);
    CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
    CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetTitle().utf8_string(), "View 'BUG-1'");
    wxDatePickerCtrl* pPicker = Ctrl<wxDatePickerCtrl>(pSheet->GetPanel(), L"Details");
    ASSERT_NE(pPicker, nullptr);
    // A date picker made without a date and without wxDP_ALLOWNONE starts on today's date, so an
    // invalid date here shows that the empty value really reached the control.
    EXPECT_FALSE(pPicker->GetValue().IsValid()) << "no date, not today";
    EXPECT_FALSE(pPicker->IsEnabled());
    CloseAll();
  }, "B", "secret\n");
}

// The owner amends BUG-1 in a state that lets only Summary change: Summary
// stays enabled, the severity's combo box is disabled, and its list stays
// enabled but keeps its selection when a row is clicked.
TEST(IssueFormGuiTest, AFieldTheStateLocksIsDisabledAndItsListKeepsItsSelection)
{
  RunOnDemoRepos(USER_B, [](TDemoRepos& t) {
    ASSERT_EQ(Types(t)->SetXRC(BUG, DemoFormWith(InItem(
                "<object class=\"wxListCtrl\" name=\"list:Severity\"><style>wxLC_REPORT</style></object>"))), 0);
    // Stored first: the server refuses a change the state does not allow.
    StoreValues(t, {{2, L"Low"}});
    // The id list {1}: a 16-bit count, then each id in 32 bits, high byte first.
    t.tServer.Exec("UPDATE issue_state SET modifiable_fields = X'000100000001' WHERE id = 1");
    CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
    CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetTitle().utf8_string(), "Amend 'BUG-1'");
    // The lock is per field here: the sheet as a whole stays writable, unlike the View window of
    // the case before.
    EXPECT_FALSE(pSheet->IsReadOnly());
    CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
    ASSERT_TRUE(pPanel->IsFormLoaded());
    EXPECT_TRUE(Ctrl<wxTextCtrl>(pPanel, L"Summary")->IsEnabled()) << "the state lets Summary change";
    EXPECT_FALSE(Ctrl<wxComboBox>(pPanel, L"Severity")->IsEnabled());
    EXPECT_FALSE(Ctrl<wxTextCtrl>(pPanel, L"Details")->IsEnabled());
    wxListCtrl* pList = Ctrl<wxListCtrl>(pPanel, L"list:Severity");
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(pList->IsEnabled());
    EXPECT_TRUE(pPanel->IsListLocked(pList->GetId()));
    // Checked before the click too, so that the same answer afterwards means the selection was
    // kept and not that Low was chosen by the click.
    EXPECT_EQ(SelectedRows(pList), std::vector<std::string>{"Low"});
    // A click on "High": the panel hears of it and undoes it.
    ASSERT_TRUE(ClickListRow(pList, L"High"));
    EXPECT_EQ(SelectedRows(pList), std::vector<std::string>{"Low"});
    CloseAll();
  }, "A", "secret\n");
}

// Reading controls back, by kind and by the field's bounds; writing a
// custom value and a date.
TEST(IssueFormGuiTest, ValuesReadBackWithinTheirFieldsBounds)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CIssueNodePtr node = t.pFactory->GetNewIssueNode(BUG, 1, L"Bug", 0);
    CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
    VRO::TIssueField summary = Field(L"Summary", VDB::issueValueString);
    // The limit is inclusive: "0123456789" has 10 characters and passes, one more fails.
    summary.nMaxChars = 10;
    VRO::TIssueField estimate = Field(L"Estimate", VDB::issueValueInteger);
    // The lower bound is inclusive as well: -5 is accepted, while -6 and 11 give a message each
    // that names the bound they break.
    estimate.nMinValue = -5;
    estimate.nMaxValue = 10;
    VRO::TIssueField due = Field(L"Due", VDB::issueValueDate);
    // These controls are added to the panel by hand after its form has loaded, and they have no
    // field names. That works because GetFieldValue and SetFieldValue are handed the field with
    // the control. The panel is their parent and destroys them, so nothing is deleted here.
    wxTextCtrl* pText = new wxTextCtrl(pPanel, wxID_ANY);
    wxComboBox* pCombo = new wxComboBox(pPanel, wxID_ANY);
    // wxDP_ALLOWNONE lets the picker hold no date at all; the SetValue below with an invalid date
    // relies on it.
    wxDatePickerCtrl* pPicker = new wxDatePickerCtrl(pPanel, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                                     wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE);
    pPicker->SetValue(wxDefaultDateTime);
    wxHyperlinkCtrl* pLink = new wxHyperlinkCtrl(pPanel, wxID_ANY, L"l", L"https://example.invalid/");
    // bRead is what GetFieldValue returns, pszValue what it leaves in its output, and pszMessage
    // the one message box it shows, or null for none. A text is typed into pText alone; the other
    // controls are read as they stand.
    const struct
    {
      const char* pszCase;
      wxWindow* pCtrl;
      const VRO::TIssueField* pField;
      const wchar_t* pszText;
      bool bRead;
      const char* pszValue;
      const char* pszMessage;
    } aCases[] = {
      {"10 characters", pText, &summary, L"0123456789", true, "0123456789", nullptr},
      {"11 characters", pText, &summary, L"0123456789a", false, "", "The Summary value may contain no more than 10 characters."},
      {"the minimum", pText, &estimate, L"-5", true, "-5", nullptr},
      {"below", pText, &estimate, L"-6", false, "", "The Estimate value must be more than or equal to '-5'."},
      {"above", pText, &estimate, L"11", false, "", "The Estimate value must be less than or equal to '10'."},
      {"no number", pText, &estimate, L"12a", false, "", "The Estimate value is not a valid number."},
      {"a combo on a date", pCombo, &due, L"", false, "", "The Due value is using an invalid control."},
      {"a picker without a date", pPicker, &due, nullptr, true, "", nullptr},
      {"a hyperlink", pLink, &summary, nullptr, true, "untouched", nullptr},
    };
    for (const auto& tCase : aCases)
    {
      if (tCase.pszText != nullptr && tCase.pCtrl == pText)
        pText->ChangeValue(tCase.pszText);
      // Emptied for each row, since the check below compares the complete list of message boxes.
      CProbe::Record().aMessageBoxes.clear();
      const size_t nRows = LogPaneRows().size();
      // The link's row starts with a marker text to show that the output is left alone although
      // the call returns true. The other rows start empty, which is also what a refused value must
      // leave.
      VCM::CString strValue = tCase.pCtrl == pLink ? L"untouched" : L"";
      EXPECT_EQ(pPanel->GetFieldValue(tCase.pCtrl, *tCase.pField, strValue), tCase.bRead) << tCase.pszCase;
      EXPECT_EQ(strValue.ToUTF8String(), tCase.pszValue) << tCase.pszCase;
      if (tCase.pszMessage != nullptr)
        EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{tCase.pszMessage}) << tCase.pszCase;
      else
        EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << tCase.pszCase;
      // A control that holds no readable value is reported by a row in the log pane and not by a
      // message box, so the user is not stopped.
      if (tCase.pCtrl == pLink)
      {
        const std::vector<std::string> aRows = LogPaneRows();
        ASSERT_EQ(aRows.size(), nRows + 1);
        EXPECT_EQ(aRows.back(), "Unable to identify form control : Summary.");
      }
    }

    // A date written and read back; an empty one shows none.
    {
      VRO::TIssueField dueField = due;
      pPanel->SetFieldValue(pPicker, dueField, L"2024-03-01");
      VCM::CString strDate;
      EXPECT_TRUE(pPanel->GetFieldValue(pPicker, due, strDate));
      EXPECT_EQ(strDate.ToUTF8String(), "2024-03-01");
      pPanel->SetFieldValue(pPicker, dueField, L"");
      EXPECT_FALSE(pPicker->GetValue().IsValid());
    }
    CloseAll();
  });
}

// RecordLaunch is a plain function and can capture nothing from the test, so it leaves the
// addresses here. The case empties the list before each link.
std::vector<std::string> s_aLaunched;
bool RecordLaunch(const wxString& strAddress, int)
{
  // Starts nothing and returns true, which reports the launch as done.
  s_aLaunched.push_back(strAddress.utf8_string());
  return true;
}

// Only web and mail links open; any other is named in a warning row.
TEST(IssueFormGuiTest, OnlyWebAndMailLinksOpen)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CIssueNodePtr node = t.pFactory->GetNewIssueNode(BUG, 1, L"Bug", 0);
    CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
    wxHyperlinkCtrl* pLink = new wxHyperlinkCtrl(pPanel, wxID_ANY, L"l", L"https://example.invalid/");
    VRO::TIssueField summary = Field(L"Summary", VDB::issueValueString);
    // From here on links go to RecordLaunch. The launcher in use so far is kept, to be put back at
    // the end.
    const CFrame::TBrowserLauncher pfnOld = CFrame::SetBrowserLauncher(&RecordLaunch);
    const struct
    {
      const wchar_t* pszURL;
      bool bOpened;
    } aCases[] = {{L"https://example.invalid/x", true}, {L"mailto:a@example.invalid", true}, {L"file:///x", false},
                  {L"javascript:x", false}};
    for (const auto& tCase : aCases)
    {
      s_aLaunched.clear();
      const size_t nRows = LogPaneRows().size();
      pPanel->SetFieldValue(pLink, summary, tCase.pszURL);
      // The control takes an address of any kind, even file and javascript ones; the choice is
      // made when the link is clicked, not when it is filled.
      EXPECT_EQ(pLink->GetURL(), tCase.pszURL);
      wxHyperlinkEvent event(pLink, pLink->GetId(), pLink->GetURL());
      // The event is the one a click on the link would send. ProcessEvent returns after the
      // handlers have run, so the launch and the log row can be checked at once.
      pLink->GetEventHandler()->ProcessEvent(event);
      const std::string strURL = wxString(tCase.pszURL).utf8_string();
      EXPECT_EQ(s_aLaunched, tCase.bOpened ? std::vector<std::string>{strURL} : std::vector<std::string>{}) << strURL;
      const std::vector<std::string> aRows = LogPaneRows();
      if (tCase.bOpened)
        EXPECT_EQ(aRows.size(), nRows) << strURL;
      else
      {
        // A refused link adds one row and launches nothing; an opened one launches once and adds
        // no row.
        ASSERT_EQ(aRows.size(), nRows + 1) << strURL;
        EXPECT_EQ(aRows.back(), "The link '" + strURL + "' was not opened: only web and mail links are opened.");
      }
    }
    // The launcher is shared by the whole client, and the next case needs the client's own one
    // back.
    CFrame::SetBrowserLauncher(pfnOld);
    CloseAll();
  });
}

// The client's own launcher over a web link of a form: with no desktop
// handler for web addresses, the toolkit starts the "xdg-open" it finds on
// PATH, here a fake browser that writes down the address it was given.
TEST(IssueFormGuiTest, AWebLinkRunsTheBrowserOnPathWithItsAddress)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    const std::string strBin = t.strHome + "/fake-bin";
    const std::string strLaunched = t.strHome + "/launched.txt";
    ASSERT_TRUE(wxMkdir(strBin));
    // The script writes every argument on a line of its own and appends to the file. A second
    // argument or a second start would add a line, and the comparison below would fail.
    WriteFile(strBin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + strLaunched + "'\n");
    // The execute bits are needed for the script to be run as a program found on PATH.
    ASSERT_EQ(::chmod((strBin + "/xdg-open").c_str(), 0755), 0);
    // The fake directory goes in front of the old PATH, so its "xdg-open" is found first while the
    // shell and its tools can still be found.
    const std::string strOldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (strBin + ":" + strOldPath).c_str(), 1);
    CIssueNodePtr node = t.pFactory->GetNewIssueNode(BUG, 1, L"Bug", 0);
    CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    // An if and not an ASSERT, which would return at once and leave the changed PATH in place for
    // later cases. The failure is reported after PATH is restored.
    if (pSheet != nullptr)
    {
      CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
      wxHyperlinkCtrl* pLink = new wxHyperlinkCtrl(pPanel, wxID_ANY, L"l", L"https://example.invalid/");
      VRO::TIssueField summary = Field(L"Summary", VDB::issueValueString);
      pPanel->SetFieldValue(pLink, summary, L"https://example.invalid/x");
      wxHyperlinkEvent event(pLink, pLink->GetId(), pLink->GetURL());
      pLink->GetEventHandler()->ProcessEvent(event);
      // The browser is a separate process and the launch does not wait for it, so the file may
      // appear a little later.
      EXPECT_TRUE(IdleUntil([&] { return ReadFile(strLaunched) == "https://example.invalid/x\n"; }))
        << "the fake browser was given: '" << ReadFile(strLaunched) << "'";
    }
    ::setenv("PATH", strOldPath.c_str(), 1);
    ASSERT_NE(pSheet, nullptr);
    CloseAll();
  });
}

// The frames the server has had from its clients so far.
size_t ClientFrames(const CLocalServer& tServer)
{
  // Counts the log lines that start with "recv ". The first line has no line break before it and
  // is tested apart: "recv a\nsend b\nrecv c" gives 1 for the start and 1 for the search, 2 in
  // all. An empty log gives 0.
  const std::string strLog = tServer.Log();
  size_t nFrames = strLog.rfind("recv ", 0) == 0 ? 1 : 0;
  for (size_t nAt = strLog.find("\nrecv "); nAt != std::string::npos; nAt = strLog.find("\nrecv ", nAt + 1))
    ++nFrames;
  return nFrames;
}

// OK of a View window closes it, OK of a new issue's window is enabled,
// Escape closes either without a request to the server, and two windows
// have different IDs.
TEST(IssueFormGuiTest, TheWindowsButtonsAndEscape)
{
  RunOnDemoRepos(USER_A, [](TDemoRepos& t) {
    CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
    CUserIssueXRCPropSheet* pView = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(pView->IsReadOnly());
    CIssueNodePtr fresh = t.pFactory->GetNewIssueNode(BUG, 1, L"Bug", 0);
    // Opened in a tab of its own, so that the View window stays open beside it and the two IDs can
    // be compared.
    CUserIssueXRCPropSheet* pNew = Open(t, CNodePtr(static_cast<CIssueNode*>(fresh)), WND_LAUNCH_NEW_TAB);
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pView->GetId(), pNew->GetId());

    wxButton* pOK = dynamic_cast<wxButton*>(wxWindow::FindWindowByName(L"btnOK", pNew));
    ASSERT_NE(pOK, nullptr);
    // The button's state is set by update-UI events, which normally come in idle time; this sends
    // them now, to all children.
    pNew->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(pOK->IsEnabled()) << "OK saves";

    // Taken with both windows already open, so the requests made by their opening are not counted
    // against Escape.
    const size_t nFramesBefore = ClientFrames(t.tServer);
    // Without this an unreadable or empty log would compare 0 with 0 below and prove nothing.
    ASSERT_GT(nFramesBefore, 0u) << "the server's frame log is read";
    // An accelerator key reaches the window as a menu event with its command's ID, here Cancel's.
    // It is sent to the text control, as a key pressed there would be, and has to climb from there
    // to the sheet.
    wxCommandEvent escape(wxEVT_MENU, XRCID("btnCancel"));
    escape.SetEventObject(Ctrl<wxTextCtrl>(pNew->GetPanel(), L"Summary"));
    Ctrl<wxTextCtrl>(pNew->GetPanel(), L"Summary")->GetEventHandler()->ProcessEvent(escape);
    wxTheApp->ProcessPendingEvents();
    IdleUntil([&] { return IssueWindows().size() == 1; });
    // The window left must be the View window itself. pNew points to a destroyed window from here
    // on.
    EXPECT_EQ(IssueWindows(), std::vector<CUserIssueXRCPropSheet*>{pView});
    EXPECT_EQ(ClientFrames(t.tServer), nFramesBefore) << "Escape closes without a request to the server";

    wxButton* pViewOK = dynamic_cast<wxButton*>(wxWindow::FindWindowByName(L"btnOK", pView));
    ASSERT_NE(pViewOK, nullptr);
    pView->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(pViewOK->IsEnabled());
    // A button event made by hand stands for the click. In a read-only window OK has nothing to
    // save and just closes.
    wxCommandEvent ok(wxEVT_BUTTON, pViewOK->GetId());
    ok.SetEventObject(pViewOK);
    pViewOK->GetEventHandler()->ProcessEvent(ok);
    IdleUntil([&] { return IssueWindows().empty(); });
    EXPECT_TRUE(IssueWindows().empty());
  }, "B", "secret\n");
}

// A plain rich-text control of a form becomes the client's own, with its
// name and ID in its place; rich text shows formatted, anything unsafe or
// not XML as plain text.
TEST(IssueFormGuiTest, RichTextControlsAreTheClientsOwnAndShowOnlySafeRichText)
{
  RunOnDemoRepos({"--seed-issues", "demo:1:ann"}, [](TDemoRepos& t) {
    ASSERT_EQ(Types(t)->SetXRC(BUG, DemoFormWithDetails("<object class=\"wxRichTextCtrl\" name=\"Details\"/>")), 0);
    VCM::CString strBold;
    {
      // A hidden frame that serves as parent for a writer control. The stored text is thus made by
      // the client's own control, in the very format it writes, and not typed in by hand.
      wxFrame* pScratch = new wxFrame(nullptr, wxID_ANY, L"scratch");
      CRichTextCtrl* pWriter = new CRichTextCtrl(pScratch, wxID_ANY, VCM::CString(), wxDefaultPosition, wxDefaultSize,
                                                 wxRE_MULTILINE);
      pWriter->BeginBold();
      pWriter->WriteText(L"bold");
      pWriter->EndBold();
      pWriter->WriteText(L" plain");
      ASSERT_TRUE(pWriter->GetFormattedText(strBold));
      // A top-level window is destroyed by Destroy, which delays the deletion until its pending
      // events are handled; its child control goes with it.
      pScratch->Destroy();
    }
    std::string strDeep = strBold.ToUTF8String();
    std::string strNest;
    for (int i = 0; i < 100; ++i)
      strNest += "<textbox>";
    for (int i = 0; i < 100; ++i)
      strNest += "</textbox>";
    // The 100 nested boxes go in just before the end tag, so the text stays well-formed XML and
    // its depth is the one thing that sets it apart from the first case.
    strDeep.insert(strDeep.find("</paragraphlayout>"), strNest);
    const struct
    {
      const char* pszCase;
      VCM::CString strStored;
      bool bFormatted;
    } aCases[] = {
      {"rich text", strBold, true},
      {"typed text", L"just typed", false},
      {"an image object", L"<richtext><paragraphlayout><paragraph><image><data>00</data></image></paragraph>"
                          L"</paragraphlayout></richtext>", false},
      {"100 levels", VCM::CString(wxString::FromUTF8(strDeep)), false},
    };
    for (const auto& tCase : aCases)
    {
      StoreValues(t, {{3, tCase.strStored.wc_str()}});
      CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
      CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
      ASSERT_NE(pSheet, nullptr);
      CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
      // The form names the toolkit's class, yet the control found must be the client's own derived
      // class: this is the replacement being tested.
      CRichTextCtrl* pRich = Ctrl<CRichTextCtrl>(pPanel, L"Details");
      ASSERT_NE(pRich, nullptr) << tCase.pszCase;
      // The ID belonging to the name must survive the exchange, since events are bound by ID.
      EXPECT_EQ(pRich->GetId(), XRCID("Details"));
      wxSizer* pSizer = pRich->GetContainingSizer();
      ASSERT_NE(pSizer, nullptr);
      const wxSizerItemList& aItems = pSizer->GetChildren();
      auto itRich = std::find_if(aItems.begin(), aItems.end(), [&](wxSizerItem* pItem) { return pItem->GetWindow() == pRich; });
      // The control may not be the first item, because the next check looks at the item before it,
      // which must be its label.
      ASSERT_NE(itRich, aItems.begin());
      EXPECT_EQ((*std::prev(itRich))->GetWindow()->GetName(), "DetailsLabel") << "in the old control's place";
      // Laid out where its scroll bar fits, not at the toolkit's few pixels.
      pRich->GetParent()->Layout();
      // The least size is asked for this control, and must itself be more than a few pixels before
      // it is worth comparing with.
      const wxSize tBars = CToolkitSettings::ScrollBarsLeastSize(*pRich);
      EXPECT_GT(tBars.y, 10);
      EXPECT_GE(pRich->GetSize().y, tBars.y) << tCase.pszCase;
      // Formatted text shows as "bold plain", with character 1 inside the bold word. Otherwise the
      // stored text shows literally: the image case has to start with its first 20 characters,
      // "<richtext><paragraph", markup included.
      if (tCase.bFormatted)
      {
        EXPECT_EQ(pRich->GetValue(), "bold plain");
        wxRichTextAttr attr;
        ASSERT_TRUE(pRich->GetStyle(1, attr));
        EXPECT_EQ(attr.GetFontWeight(), wxFONTWEIGHT_BOLD);
      }
      else
        EXPECT_TRUE(pRich->GetValue().StartsWith(tCase.strStored.Left(20))) << tCase.pszCase << " as typed";
      CloseAll();
    }
  });
}

// Two pages: the page chosen in one window is where the next window of the
// type opens, focused on its first text control; a page the form does not
// have opens the first.
TEST(IssueFormGuiTest, TheNextWindowOfATypeOpensOnTheLastChosenPage)
{
  RunOnDemoRepos({"--seed-issues", "demo:1:ann"}, [](TDemoRepos& t) {
    // A page pattern with three gaps. For page 1 they become the label "1", the panel "page1" and
    // the text control "text1".
    const std::string strPage =
      "<object class=\"notebookpage\"><label>%s</label><object class=\"wxPanel\" name=\"page%s\">"
      "<object class=\"wxBoxSizer\"><orient>wxVERTICAL</orient>"
      "<object class=\"sizeritem\"><flag>wxALL</flag><border>5</border>"
      "<object class=\"wxTextCtrl\" name=\"text%s\"/></object></object></object></object>";
    std::string strBook = "<object class=\"wxNotebook\" name=\"book\">";
    for (const char* pszPage : {"1", "2"})
    {
      std::string strOne = strPage;
      // Searches from the start after each replacement and ends when no gap is left, which is sure
      // to come as the inserted digit holds none.
      for (size_t nAt = strOne.find("%s"); nAt != std::string::npos; nAt = strOne.find("%s"))
        strOne.replace(nAt, 2, pszPage);
      strBook += strOne;
    }
    strBook += "</object>";
    ASSERT_EQ(Types(t)->SetXRC(BUG, DemoFormWith(InItem(strBook))), 0);
    CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
    CUserIssueXRCPropSheet* pFirst = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pFirst, nullptr);
    wxNotebook* pBook = Ctrl<wxNotebook>(pFirst->GetPanel(), L"book");
    ASSERT_NE(pBook, nullptr);
    EXPECT_EQ(pBook->GetSelection(), 0);
    EXPECT_EQ(t.pFactory->GetIssueXRCInitPage(BUG), 0) << "building the form remembers no page";
    // SetSelection sends the page-changed events, as a click on the tab would; ChangeSelection
    // would not, and the panel would never hear of the choice.
    pBook->SetSelection(1);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(t.pFactory->GetIssueXRCInitPage(BUG), 1);
    CloseAll();

    // The page is remembered in the factory by issue type, not in the closed window.
    CUserIssueXRCPropSheet* pSecond = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSecond, nullptr);
    pBook = Ctrl<wxNotebook>(pSecond->GetPanel(), L"book");
    EXPECT_EQ(pBook->GetSelection(), 1);
    wxWindow* pText2 = wxWindow::FindWindowByName(L"text2", pSecond->GetPanel());
    // Given up to three seconds, as the focus may arrive after the window has opened. "text2" is
    // on the second page, so this also shows that the focus follows the restored page.
    EXPECT_TRUE(IdleUntil([&] { return wxWindow::FindFocus() == pText2; }, 3000));
    CloseAll();

    // The form has the pages 0 and 1, so 2 is one past the end.
    t.pFactory->SetIssueXRCInitPage(BUG, 2);
    CUserIssueXRCPropSheet* pThird = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pThird, nullptr);
    EXPECT_EQ(Ctrl<wxNotebook>(pThird->GetPanel(), L"book")->GetSelection(), 0);
    CloseAll();
  });
}

// The action sheet's Edit (and its step for a missing field) opens the
// issue's form in a floating frame of its own.
TEST(IssueFormGuiTest, TheActionSheetOpensTheFormInAFloatingFrame)
{
  RunOnDemoRepos({"--seed-issues", "demo:1:ann"}, [](TDemoRepos& t) {
    const VRO::TIssue issue = ReadIssue(t, 1);
    ASSERT_TRUE(CUserIssueActionPropSheet::HasIssueWindow(t.pFactory, issue));
    ASSERT_TRUE(CUserIssueActionPropSheet::OpenIssueWindow(t.pFactory, issue));
    CUserIssueXRCPropSheet* pForm = nullptr;
    // The window is waited for and not returned by the call. The lambda sets pForm, and the wait
    // ends when the sheet also has its panel, which the checks below use.
    ASSERT_TRUE(IdleUntil([&] {
      const std::vector<CUserIssueXRCPropSheet*> aForms = IssueWindows();
      pForm = aForms.empty() ? nullptr : aForms.front();
      return pForm != nullptr && pForm->GetPanel() != nullptr;
    }));
    EXPECT_EQ(pForm->GetTitle().utf8_string(), "Amend 'BUG-1'");
    EXPECT_TRUE(pForm->GetPanel()->IsFormLoaded());
    wxWindow* pFrame = wxGetTopLevelParent(pForm);
    EXPECT_NE(dynamic_cast<CFloatingFrame*>(pFrame), nullptr);
    // The frame holds just this form and is closed directly; true means that the closing cannot be
    // vetoed.
    pFrame->Close(true);
    IdleUntil([] { return IssueWindows().empty(); });
  });
}

// What the window shows once painted, read off the display.
wxImage Painted(wxWindow* pWindow, const wxRect& tArea)
{
  // Refresh marks the whole top-level window for painting and Update paints it now. The 20 rounds
  // below add at least 200 milliseconds of event handling, so that late painting reaches the
  // display as well.
  wxGetTopLevelParent(pWindow)->Refresh(true);
  wxGetTopLevelParent(pWindow)->Update();
  for (int i = 0; i < 20; ++i)
  {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  // tArea is in the window's client coordinates and is moved to screen coordinates here. The
  // pixels come from the display itself, so the area must be visible and not covered by another
  // window.
  return ReadScreenArea(wxRect(pWindow->ClientToScreen(tArea.GetTopLeft()), tArea.GetSize()));
}

// Pixels of the placeholders' marker colour, the designer's pure blue.
int MarkerPixels(const wxImage& tImage)
{
  // Uses thresholds so that slightly shifted shades of blue still count. The form's colour EC E9
  // D8 has a blue part of 216, above 215, but its red and green are far over 40, so it is not
  // counted.
  int nBlue = 0;
  for (int y = 0; y < tImage.GetHeight(); ++y)
    for (int x = 0; x < tImage.GetWidth(); ++x)
      if (tImage.GetRed(x, y) < 40 && tImage.GetGreen(x, y) < 40 && tImage.GetBlue(x, y) > 215)
        ++nBlue;
  return nBlue;
}

// Counts exact matches alone; the blended pixels at the edges of letters are left out, so a label
// never reaches its full area.
int FormColourPixels(const wxImage& tImage)
{
  int nForm = 0;
  for (int y = 0; y < tImage.GetHeight(); ++y)
    for (int x = 0; x < tImage.GetWidth(); ++x)
      if (tImage.GetRed(x, y) == 0xEC && tImage.GetGreen(x, y) == 0xE9 && tImage.GetBlue(x, y) == 0xD8)
        ++nForm;
  return nForm;
}

// Searches the whole tree below pWindow, depth first: a child is tested before its own children,
// and the first match wins. Returns null when there is none; pWindow itself is not tested.
wxStaticText* LabelStartingWith(wxWindow* pWindow, const wxString& strStart)
{
  for (wxWindow* pChild : pWindow->GetChildren())
  {
    wxStaticText* pLabel = dynamic_cast<wxStaticText*>(pChild);
    if (pLabel != nullptr && pLabel->GetLabel().StartsWith(strStart))
      return pLabel;
    if (wxStaticText* pFound = LabelStartingWith(pChild, strStart))
      return pFound;
  }
  return nullptr;
}

// The same walk as LabelStartingWith, for the first list control at any depth; null when there is
// none.
wxListCtrl* FirstList(wxWindow* pWindow)
{
  for (wxWindow* pChild : pWindow->GetChildren())
  {
    if (wxListCtrl* pList = dynamic_cast<wxListCtrl*>(pChild))
      return pList;
    if (wxListCtrl* pFound = FirstList(pChild))
      return pFound;
  }
  return nullptr;
}

// BUG-1 as the demo's form shows it: the history and the files in the
// form's colour, not the designer's marker; the summary and details as wide
// as the form; and a form taller than the window scrolls to its last control.
TEST(IssueFormGuiTest, TheDemoFormShowsInItsOwnColoursWideAndScrolls)
{
  RunOnDemoRepos(
    USER_B,
    [&](TDemoRepos& t) {
      CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
      CUserIssueXRCPropSheet* pSheet = Open(t, CNodePtr(static_cast<CIssueNode*>(node)));
      ASSERT_NE(pSheet, nullptr);
      CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
      ASSERT_TRUE(pPanel->IsFormLoaded());
      wxWindow* pFrame = wxGetTopLevelParent(pSheet);
      // Kept because the frame is resized twice below and gets its first size back at the end.
      const wxSize tFirst = pFrame->GetSize();
      pFrame->SetSize(1100, 900);
      // The window manager may apply a new size with some delay, so the case idles until the frame
      // reports it, for two seconds at most.
      IdleUntil([&] { return pFrame->GetSize() == wxSize(1100, 900); }, 2000);

      for (const wchar_t* pszLabel : {L"Description for the selected action", L"It took"})
      {
        wxStaticText* pLabel = LabelStartingWith(pPanel, pszLabel);
        ASSERT_NE(pLabel, nullptr) << wxString(pszLabel);
        const wxImage tBehind = Painted(pLabel, wxRect(wxPoint(0, 0), pLabel->GetSize()));
        ASSERT_TRUE(tBehind.IsOk());
        EXPECT_EQ(MarkerPixels(tBehind), 0) << wxString(pszLabel);
        // More than half of the label must be form colour, the rest being its text: a label of 100
        // by 20 pixels has 2000 and needs over 1000.
        EXPECT_GT(FormColourPixels(tBehind), tBehind.GetWidth() * tBehind.GetHeight() / 2) << wxString(pszLabel);
      }
      // The toolkit's XRC code gives the placeholder panel of an "unknown" object that object's
      // name with "_container" added; the real files control sits inside it.
      wxWindow* pFiles = pPanel->FindWindow(L"ID_FOREIGN_FILES_container");
      ASSERT_NE(pFiles, nullptr);
      const wxImage tFiles = Painted(pFiles, wxRect(wxPoint(0, 0), pFiles->GetSize()));
      ASSERT_TRUE(tFiles.IsOk());
      EXPECT_EQ(MarkerPixels(tFiles), 0);
      // The colour set on the panel is checked besides the painted one, as its children could
      // cover a blue background on the display.
      EXPECT_NE(pFiles->GetBackgroundColour(), wxColour(0, 0, 255));
      // Name and Type: what the header shows past them is the toolkit's
      // filler, not a column.
      wxListCtrl* pFileList = FirstList(pFiles);
      ASSERT_NE(pFileList, nullptr);
      EXPECT_EQ(pFileList->GetColumnCount(), 2);

      wxWindow* pSummary = Ctrl<wxTextCtrl>(pPanel, L"Summary");
      wxWindow* pDetails = Ctrl<wxTextCtrl>(pPanel, L"Details");
      ASSERT_TRUE(pSummary != nullptr && pDetails != nullptr);
      // Takes off 5 pixels on either side; the checks below allow 8 more. With a client width of
      // 1000 nInside is 990, and a control must be at least 982 wide.
      const int nInside = pPanel->GetClientSize().GetWidth() - 2 * 5;
      EXPECT_GE(pSummary->GetSize().GetWidth(), nInside - 8) << "the summary takes the form's width";
      EXPECT_GE(pDetails->GetSize().GetWidth(), nInside - 8) << "so do the details";
      EXPECT_GE(pDetails->GetSize().GetHeight(), 120) << "several lines of details";

      // A window lower than the form: the last control lies below the view
      // until the form is scrolled down.
      wxScrolledWindow* pScroll = dynamic_cast<wxScrolledWindow*>(pPanel->GetParent());
      ASSERT_NE(pScroll, nullptr);
      pFrame->SetSize(900, 500);
      IdleUntil([&] { return pFrame->GetSize() == wxSize(900, 500); }, 2000);
      // Lays out and handles events before anything is measured, since the rectangles below must
      // be those of the new size.
      pFrame->Layout();
      wxTheApp->Yield(true);
      // The visible part of the form in screen coordinates, so that windows with different parents
      // can be compared with it. The scrolled window does not move when its content does, so the
      // same rectangle serves after scrolling.
      const wxRect tView(pScroll->GetScreenPosition(), pScroll->GetClientSize());
      EXPECT_GT(pScroll->GetVirtualSize().GetHeight(), pScroll->GetClientSize().GetHeight());
      EXPECT_GT(pFiles->GetScreenRect().GetBottom(), tView.GetBottom()) << "cut off before scrolling";
      // Scroll counts in scroll units and not in pixels, so the height in pixels is more than
      // enough; the toolkit stops at the end of the range.
      pScroll->Scroll(0, pScroll->GetVirtualSize().GetHeight());
      wxTheApp->Yield(true);
      EXPECT_TRUE(tView.Contains(pFiles->GetScreenRect())) << "the files list scrolled into view";
      wxButton* pOK = dynamic_cast<wxButton*>(pSheet->FindWindow(XRCID("btnOK")));
      ASSERT_NE(pOK, nullptr);
      // Tested after scrolling to the end: the button still lies below the view, so it is not part
      // of what scrolls.
      EXPECT_GT(pOK->GetScreenRect().GetTop(), tView.GetBottom()) << "OK and Cancel stay below the form";
      pFrame->SetSize(tFirst);
      CloseAll();
    },
    "A", "secret\n");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
