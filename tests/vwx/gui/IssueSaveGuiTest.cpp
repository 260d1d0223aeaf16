// Saving the issue window in the running client: amending BUG-1 sends
// what the user changed and nothing else, refusals keep the window and
// its entries, a new Bug is created (and linked under its parent), a date
// left empty stays empty.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IssueFormSteps.h"
#include "ModalDriver.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueEnum.h"
#include "VROIssueField.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueType.h"
#include "VROIssueTypeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNode.h"
#include "VWXIssueDlgFunctor.h"
#include "VWXIssueNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueXRCPanel.h"
#include "VWXUserIssueXRCPropSheet.h"

#include "../../../platform/server/src/SRVIssueDemoForm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

// The issue type ID that the tests pass when they create a Bug, look up its type or replace its
// form.
const uint32_t BUG = 1;
// These are the field IDs that the value getters and setters take. An ID outlives a rename:
// AnEmptyDateStaysEmpty turns field 3 into a date called Due and still reads it as DETAILS.
const uint16_t SUMMARY = 1;
const uint16_t SEVERITY = 2;
const uint16_t DETAILS = 3;

// Seeds one issue owned by A, who is also the user the amending tests log in as.
const std::vector<std::string> OWNED_BY_A = {"--add-user", "B", "--seed-issues", "demo:1:A"};

std::string Value(const VRO::TIssue& issue, uint16_t nField)
{
  VCM::CString strValue;
  return issue.GetFieldValue(nField, strValue, true) ? strValue.ToUTF8String() : std::string("<none>");
}

// Lists the IDs of the fields a request carries, in the order the property container iterates
// them. An exact comparison with the result therefore also catches a field that was sent without
// need.
std::vector<uint16_t> Keys(const VRO::TIssue& issue)
{
  std::vector<uint16_t> aKeys;
  for (const auto& entry : issue.propFields.GetValues())
    aKeys.push_back(entry.first);
  return aKeys;
}

// Every change request the panel sends, while the object lives.
class CSentRequests
{
public:
  // The observer holds this object's address, so the object must not be copied or moved while it
  // is registered. The destructor puts an empty observer in its place before the vector goes;
  // otherwise a later save would write into a dead object.
  CSentRequests()
  {
    CUserIssueXRCPanel::SetModifyObserver([this](const VRO::TIssue& issue) { m_aSent.push_back(issue); });
  }
  ~CSentRequests() { CUserIssueXRCPanel::SetModifyObserver(CUserIssueXRCPanel::TModifyObserver()); }
  std::vector<VRO::TIssue> m_aSent;
};

// Plays the part of another user: it changes one field through the view's issue enumeration and
// not through a panel, so no open window is involved in the change.
void Modify(TDemoRepos& t, uint32_t nID, uint16_t nField, const wchar_t* pszValue)
{
  VRO::TIssue issue = ReadIssue(t, nID);
  // Emptying the fields keeps the identity that ReadIssue filled in but drops the values, so the
  // request carries the one field set next and cannot write the others back.
  issue.propFields.Clear();
  issue.SetFieldValue(nField, pszValue);
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum();
  ASSERT_EQ(issues->ModifyIssueFieldValues(issue), 0);
  issues->Release();
}




// Reads the issue anew for each call, so a window opened after a save starts from the saved
// values. The result can be null, which the callers check before using it.
CUserIssueXRCPropSheet* OpenBug(TDemoRepos& t, uint32_t nID)
{
  CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, nID));
  return OpenIssueWindow(t, CNodePtr(static_cast<CIssueNode*>(node)));
}

// With a parent ID of 0 the new Bug stands alone; any other ID names the issue it is to be linked
// under once it is created.
CUserIssueXRCPropSheet* OpenNewBug(TDemoRepos& t, uint32_t nParentID = 0)
{
  CIssueNodePtr node = t.pFactory->GetNewIssueNode(BUG, 1, L"Bug", nParentID);
  return OpenIssueWindow(t, CNodePtr(static_cast<CIssueNode*>(node)), WND_LAUNCH_NEW_TAB);
}

// A's BUG-1: Severity changed while someone else changed Details; OK
// sends Severity alone, so Details keeps the other change. With nothing
// changed OK sends nothing and closes all the same.
TEST(IssueSaveGuiTest, AmendingSendsOnlyTheChangedFields)
{
  RunOnDemoRepos(OWNED_BY_A, [](TDemoRepos& t) {
    // Kept from before the edit, to show afterwards that Summary came through unchanged.
    const VRO::TIssue before = ReadIssue(t, 1);
    CUserIssueXRCPropSheet* pSheet = OpenBug(t, 1);
    ASSERT_NE(pSheet, nullptr);
    ASSERT_FALSE(pSheet->IsReadOnly());
    // This happens after the window has loaded its values, so the form still holds the old
    // Details. If OK sent every field, it would overwrite this text and the last check on Details
    // would fail.
    Modify(t, 1, DETAILS, L"Changed meanwhile");
    // Starts recording after the change above, so the count covers what pressing OK sends.
    CSentRequests tSent;
    ChooseInCombo(FormCtrl<wxComboBox>(pSheet->GetPanel(), L"Severity"), L"Low");
    PressIssueOK(pSheet);
    EXPECT_FALSE(IsIssueWindowOpen(pSheet));
    ASSERT_EQ(tSent.m_aSent.size(), 1u);
    EXPECT_EQ(Keys(tSent.m_aSent[0]), std::vector<uint16_t>{SEVERITY});
    const VRO::TIssue after = ReadIssue(t, 1);
    EXPECT_EQ(Value(after, SEVERITY), "Low");
    EXPECT_EQ(Value(after, SUMMARY), Value(before, SUMMARY));
    EXPECT_EQ(Value(after, DETAILS), "Changed meanwhile");

    // The same recorder is still alive for the second window, so the expected count stays at 1
    // from the first save and does not start again at 0.
    pSheet = OpenBug(t, 1);
    ASSERT_NE(pSheet, nullptr);
    PressIssueOK(pSheet);
    EXPECT_FALSE(IsIssueWindowOpen(pSheet));
    EXPECT_EQ(tSent.m_aSent.size(), 1u) << "nothing changed, nothing sent";
  }, "A", "secret\n");
}

// A refused save says why and keeps the window with what was typed.
TEST(IssueSaveGuiTest, ARefusedSaveKeepsTheWindowAndTheEntries)
{
  // Each row is one reason for refusal. The long summary and the lost connection stop the save
  // before a request goes out; the changed state is met after the request has been handed over, so
  // that row alone expects one to be recorded.
  const struct
  {
    const char* pszCase;
    const wchar_t* pszSummary;  // null: 101 characters
    // Runs between the typing and OK. A row that gives nullptr leaves the function empty, and
    // calling an empty std::function throws, so the loop tests it first.
    std::function<void(TDemoRepos&)> fnMeanwhile;
    std::string strMessage;
    bool bSent;
  } aCases[] = {
    {"a summary too long", nullptr, nullptr,
     "The Summary value may contain no more than 100 characters.", false},
    {"a state that lets nothing change", L"Edited",
     [](TDemoRepos& t) { t.tServer.Exec("UPDATE issue SET state_id = 2 WHERE id = 1"); },
     "An unexpected error occurred when attempting to update issue 1.\nPlease consult your issue setup manager.",
     true},
    {"the server gone", L"Edited", [](TDemoRepos& t) { t.pServer->GetConnection()->GoOffline(); },
     "The issue was not saved: the server is not connected.", false},
  };
  // Every row gets a demo of its own, so the altered state or the dropped connection of one row
  // cannot reach the next.
  for (const auto& tCase : aCases)
  {
    // No summary in the row: one character over the field's 100.
    const std::wstring strSummary = tCase.pszSummary == nullptr ? std::wstring(101, L'x') : std::wstring(tCase.pszSummary);
    RunOnDemoRepos(OWNED_BY_A, [&](TDemoRepos& t) {
      CUserIssueXRCPropSheet* pSheet = OpenBug(t, 1);
      ASSERT_NE(pSheet, nullptr) << tCase.pszCase;
      wxTextCtrl* pSummary = FormCtrl<wxTextCtrl>(pSheet->GetPanel(), L"Summary");
      // Both entries are made before the world changes behind the form, so the later checks cover
      // a text control as well as a combo box.
      pSummary->SetValue(strSummary);
      ChooseInCombo(FormCtrl<wxComboBox>(pSheet->GetPanel(), L"Severity"), L"High");
      if (tCase.fnMeanwhile)
        tCase.fnMeanwhile(t);
      CSentRequests tSent;
      // Drops messages recorded earlier, so the exact comparison below sees those that OK causes.
      CProbe::Record().aMessageBoxes.clear();
      PressIssueOK(pSheet);
      EXPECT_TRUE(IsIssueWindowOpen(pSheet)) << tCase.pszCase;
      EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{tCase.strMessage}) << tCase.pszCase;
      EXPECT_EQ(tSent.m_aSent.size(), tCase.bSent ? 1u : 0u) << tCase.pszCase;
      // Reads the control itself again, which works because a refused save leaves the window and
      // its children in place.
      EXPECT_EQ(pSummary->GetValue().ToStdWstring(), strSummary) << tCase.pszCase;
      EXPECT_EQ(FormCtrl<wxComboBox>(pSheet->GetPanel(), L"Severity")->GetValue(), L"High") << tCase.pszCase;
      // The refusal has left the window open, so the test closes it before the demo ends.
      CloseIssueWindows();
    }, "A", "secret\n");
  }
}

// The step runs later, when the dialog is up, and keeps the bare pointer. The text must live until
// then, as the string literals passed here do.
CModalDriver::TStep TypeDescription(const wchar_t* pszText)
{
  return [pszText](wxDialog& tDialog) {
    wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(L"edtDescription", &tDialog));
    ASSERT_NE(pText, nullptr);
    pText->SetValue(pszText);
  };
}

// Copies each issue it is told of into the caller's vector. It holds a reference, so the vector
// must outlive the last call of Implement.
class CRecordingFunctor : public CIssueDlgFunctor
{
public:
  explicit CRecordingFunctor(std::vector<VRO::TIssue>& aTold) : m_aTold(aTold) {}
  void Implement(const VRO::TIssue& issue) override { m_aTold.push_back(issue); }

private:
  std::vector<VRO::TIssue>& m_aTold;
};

// A new Bug goes through the creation action's sheet: refused without its
// summary, cancelled in the sheet (and asked again at the next OK), then
// created, told in the log and to the functor.
TEST(IssueSaveGuiTest, ANewBugIsCreatedThroughItsCreationAction)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    // A creation that asks for a description shows its sheet; written
    // before the client lists the actions.
    t.tServer.Exec("UPDATE issue_action SET needs_description = 1 WHERE id = 1");
    // Declared before the first OK although nothing is scripted yet, so that its list of entered
    // dialogs also proves that the first refusal opened none.
    CModalDriver tDriver;
    CUserIssueXRCPropSheet* pSheet = OpenNewBug(t);
    ASSERT_NE(pSheet, nullptr);
    CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
    CProbe::Record().aMessageBoxes.clear();
    PressIssueOK(pSheet);
    EXPECT_TRUE(IsIssueWindowOpen(pSheet));
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"The 'Summary' must be specified before you can Create the Bug."});
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "refused before the sheet";
    // An ID of 0 from ReadIssue means that no such issue exists; the demo starts without any here,
    // so the first one created will get ID 1.
    EXPECT_EQ(ReadIssue(t, 1).nId, 0u);

    FormCtrl<wxTextCtrl>(pPanel, L"Summary")->SetValue(L"Crash on start");
    ChooseInCombo(FormCtrl<wxComboBox>(pPanel, L"Severity"), L"High");
    // Cancelling the sheet must leave the form open and create nothing. The number is not used up
    // either: the next OK still yields BUG-1.
    tDriver.Answer(wxID_CANCEL);
    PressIssueOK(pSheet);
    EXPECT_TRUE(IsIssueWindowOpen(pSheet));
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_EQ(ReadIssue(t, 1).nId, 0u);

    // Taken after the refusal and the cancel, so a longer log afterwards can be put down to the
    // successful creation.
    const size_t nRows = LogPaneRows().size();
    tDriver.Script({TypeDescription(L"Seen at start-up"), CModalDriver::PressId(wxID_OK)});
    PressIssueOK(pSheet);
    EXPECT_EQ(tDriver.GetEntered().size(), 2u) << "the second OK asks again";
    EXPECT_FALSE(IsIssueWindowOpen(pSheet));
    const std::vector<std::string> aRows = LogPaneRows();
    // Stops the test if no row was added, so that back() is not called on an empty vector.
    ASSERT_GT(aRows.size(), nRows);
    EXPECT_EQ(aRows.back(), "The Bug 'BUG-1' was created");
    const VRO::TIssue created = ReadIssue(t, 1);
    EXPECT_EQ(created.strRef.ToUTF8String(), "BUG-1");
    EXPECT_EQ(Value(created, SUMMARY), "Crash on start");
    EXPECT_EQ(Value(created, SEVERITY), "High");
    // Nobody filled in Details on the form, so either no value or an empty one will do. What must
    // not turn up here is the description typed in the action's sheet.
    const std::string strDetails = Value(created, DETAILS);
    EXPECT_TRUE(strDetails.empty() || strDetails == "<none>") << strDetails;

    // The functor a form is given hears of the created issue.
    std::vector<VRO::TIssue> aTold;
    // Builds the panel directly under the main window, without a property sheet, because the
    // constructor is where a functor can be handed in.
    CUserIssueXRCPanel* pOwn =
      new CUserIssueXRCPanel(&MainWindow(), CPerspectivePtr(), L"New Bug", t.pFactory, BUG,
                             t.pServer->GetConnection()->GetConnectionOnline()->GetUserID(), 0, false, 0,
                             new CRecordingFunctor(aTold));
    FormCtrl<wxTextCtrl>(pOwn, L"Summary")->SetValue(L"Second");
    // Saving through the panel still opens the action's sheet, so the dialog needs its own script
    // before SaveIssue is called.
    tDriver.Script({TypeDescription(L"Second"), CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(pOwn->SaveIssue());
    ASSERT_EQ(aTold.size(), 1u);
    EXPECT_EQ(aTold[0].strRef.ToUTF8String(), "BUG-2");
    // The panel has taken over the ID of the created issue, so its own copy and the one told to
    // the functor agree.
    EXPECT_EQ(aTold[0].nId, pOwn->GetIssue().nId);
    // No sheet owns this panel, so the test destroys it itself.
    pOwn->Destroy();
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// Collects child IDs in the order of the enumeration. The result is empty both when the parent has
// no children and when no enumeration was obtained.
std::vector<uint32_t> ChildrenOf(TDemoRepos& t, uint32_t nParent)
{
  std::vector<uint32_t> aChildren;
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueChildEnum(nParent, false);
  if (!issues.IsOk())
    return aChildren;
  VRO::TIssue issue;
  // The cursor is shared by GetFirst and GetNext and carries the place in the enumeration from one
  // call to the next.
  unsigned int nPosition = 0;
  for (bool bMore = issues->GetFirst(issue, nPosition); bMore; bMore = issues->GetNext(issue, nPosition))
    aChildren.push_back(issue.nId);
  issues->Release();
  return aChildren;
}

// A new Bug under BUG-1 is linked as its child; when the parent's type
// lists no child types the Bug is created all the same, the user is told,
// and the window closes.
TEST(IssueSaveGuiTest, ANewChildIsLinkedUnderItsParentWhereTheTypeAllowsIt)
{
  RunOnDemoRepos({"--seed-issues", "demo:1:ann"}, [](TDemoRepos& t) {
    // The rows share one demo and their order counts. The seeded issue is 1, the first row creates
    // and links 2, and the second creates 3 without linking it, so the children stay {2} in both
    // rows. The second row also changes the type for good, so it has to come last.
    const struct
    {
      const char* pszCase;
      bool bChildTypes;
      std::vector<std::string> aMessages;
      std::vector<uint32_t> aChildren;
    } aCases[] = {
      {"Bug lists Bug", true, {}, {2}},
      {"no child types",
       false,
       {"Failed to make new issue a child. You do not have permission to create child issues for the parent issue."},
       {2}},
    };
    for (const auto& tCase : aCases)
    {
      if (!tCase.bChildTypes)
      {
        VRO::TIssueType type;
        // The type is read whole, changed in one place and written back, so its other settings are
        // kept.
        ASSERT_TRUE(IssueTypes(t)->GetByID(BUG, type));
        type.anValidChildTypes.RemoveAll(false);
        ASSERT_EQ(IssueTypes(t)->Update(type), 0) << tCase.pszCase;
      }
      CUserIssueXRCPropSheet* pSheet = OpenNewBug(t, 1);
      ASSERT_NE(pSheet, nullptr) << tCase.pszCase;
      FormCtrl<wxTextCtrl>(pSheet->GetPanel(), L"Summary")->SetValue(L"Child");
      CProbe::Record().aMessageBoxes.clear();
      PressIssueOK(pSheet);
      EXPECT_FALSE(IsIssueWindowOpen(pSheet)) << tCase.pszCase;
      EXPECT_EQ(CProbe::Record().aMessageBoxes, tCase.aMessages) << tCase.pszCase;
      EXPECT_EQ(ChildrenOf(t, 1), tCase.aChildren) << tCase.pszCase;
    }
    EXPECT_EQ(ReadIssue(t, 3).strRef.ToUTF8String(), "BUG-3") << "the unlinked Bug exists";
  });
}

// A date field left empty is not sent as a date when another field is
// edited.
TEST(IssueSaveGuiTest, AnEmptyDateStaysEmpty)
{
  RunOnDemoRepos({"--seed-issues", "demo:1:ann", "--connection-access", "0x1100"}, [](TDemoRepos& t) {
    VRO::CIssueFieldEnum* pFields = t.pServer->GetConnection()->GetConnectionOnline()->GetIssueFieldEnum();
    VRO::TIssueField field;
    ASSERT_TRUE(pFields->GetByID(DETAILS, field));
    // The Details field becomes a date while keeping its ID. The new name must match the control's
    // name in the form set below, and both changes come before the window is opened.
    field.strName = L"Due";
    field.eValueType = VDB::issueValueDate;
    field.bMultiLine = false;
    ASSERT_EQ(pFields->UpdateIssueField(field), 0);
    ASSERT_EQ(IssueTypes(t)->SetXRC(BUG, DemoFormWithDetails("<object class=\"wxDatePickerCtrl\" name=\"Due\"/>")), 0);
    CUserIssueXRCPropSheet* pSheet = OpenBug(t, 1);
    ASSERT_NE(pSheet, nullptr);
    // Without this check the test could pass on a form that has no date control at all.
    ASSERT_NE(FormCtrl<wxDatePickerCtrl>(pSheet->GetPanel(), L"Due"), nullptr);
    FormCtrl<wxTextCtrl>(pSheet->GetPanel(), L"Summary")->SetValue(L"Edited");
    PressIssueOK(pSheet);
    EXPECT_FALSE(IsIssueWindowOpen(pSheet));
    const VRO::TIssue after = ReadIssue(t, 1);
    EXPECT_EQ(Value(after, SUMMARY), "Edited");
    // By default a wxDatePickerCtrl holds a valid date even if nobody chose one. The field must
    // still have no value, so the control's date must not have been saved.
    EXPECT_EQ(Value(after, DETAILS), "<none>");
  });
}

// A field shown only as a link gives no value: a new Bug is created with
// the other fields, without it and without a complaint.
TEST(IssueSaveGuiTest, AFieldShownAsALinkIsLeftOut)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    // Replaces the Details control of the demo form with a link, which has a label but nothing to
    // enter, before any window is built from the form.
    ASSERT_EQ(IssueTypes(t)->SetXRC(BUG, DemoFormWithDetails(
                                           "<object class=\"wxHyperlinkCtrl\" name=\"Details\"><label>l</label></object>")),
              0);
    CUserIssueXRCPropSheet* pSheet = OpenNewBug(t);
    ASSERT_NE(pSheet, nullptr);
    FormCtrl<wxTextCtrl>(pSheet->GetPanel(), L"Summary")->SetValue(L"Linked");
    const size_t nRows = LogPaneRows().size();
    PressIssueOK(pSheet);
    EXPECT_FALSE(IsIssueWindowOpen(pSheet));
    const VRO::TIssue created = ReadIssue(t, 1);
    EXPECT_EQ(Value(created, SUMMARY), "Linked");
    EXPECT_EQ(Value(created, DETAILS), "<none>");
    const std::vector<std::string> aRows = LogPaneRows();
    // Exactly one row more: a complaint about the field without a value would show up as a second
    // one.
    ASSERT_EQ(aRows.size(), nRows + 1) << "the creation's row alone";
    EXPECT_EQ(aRows.back(), "The Bug 'BUG-1' was created");
  });
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
