// Issue actions through the action manager and its sheet, in the running
// client with the main frame as parent, against a local server of the
// test's own: who may act, the fields an action needs, the refusals with
// their texts, creation without a sheet, the sheet's questions and its
// owner rows, the review's current user and the sheet's stored size.

#include "GuiHarness.h"
#include "IssueActionFixture.h"
#include "ModalDriver.h"
#include "VRMConnection.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"
#include "VROIssueEnum.h"
#include "VROIssueType.h"
#include "VROIssueTypeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROUserIssue.h"
#include "VROUserIssueEnum.h"
#include "VWXFrame.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXUserIssueActionGenPage.h"
#include "VWXUserIssueActionMgr.h"
#include "VWXUserIssueActionPropSheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using TEST::CProbe;
using TEST::MainFrame;
using TEST::TDemoRepos;
using TEST::TTestAction;
using VWX::CUserIssueActionMgr;
using VWX::CUserIssueActionPropSheet;

// IDs an action's user lists can hold beside real users and groups. The owner rows below show how
// the sheet resolves them: OPERATOR becomes the acting user, OWNER the issue's owner or no row if
// it has none, and NONE a row of its own called "None".
const uint32_t OPERATOR = VRO::N_ISSUE_OPERATOR_USER_ID;
const uint32_t OWNER = VRO::N_ISSUE_OWNER_USER_ID;
const uint32_t NONE = VRO::N_NONE_USER_ID;
// Compared with the recorded style as a whole, so a box with a further button or another icon
// fails the tests too.
const long WARNING_STYLE = wxOK | wxICON_EXCLAMATION;
// The line break belongs to the text: every message built with it is compared character for
// character.
const std::string CONSULT = "\nPlease consult your issue setup manager.";
// Built from CONSULT at start-up, so it has to stay below it: constants in one file are
// initialised in the order they are defined.
const std::string UNEXPECTED = "An unexpected error occurred when attempting to add/modify the issue." + CONSULT;

// The key under which the manager keeps an answer. A bool passed as nOwner turns into 0 or 1, so
// user 3 asking for action 10 as owner gives "3:10:1".
std::string Key(uint32_t nUser, uint32_t nAction, int nOwner)
{
  return std::to_string(nUser) + ":" + std::to_string(nAction) + ":" + std::to_string(nOwner);
}

// Reads the action through the manager's own connection. A failed lookup marks the test as failed
// but does not stop it; the caller then gets a default-constructed action. IsOk comes first so
// that a missing connection is not dereferenced.
VRO::TIssueAction Action(CUserIssueActionMgr& tMgr, uint32_t nID)
{
  VRO::TIssueAction action;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = tMgr.GetConnection();
  EXPECT_TRUE(connection.IsOk() && connection->GetIssueActionEnum()->GetByID(nID, action)) << nID;
  return action;
}

// Works as Action does: on failure the test is marked and a default-constructed type is returned.
VRO::TIssueType BugType(CUserIssueActionMgr& tMgr)
{
  VRO::TIssueType type;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = tMgr.GetConnection();
  EXPECT_TRUE(connection.IsOk() && connection->GetIssueTypeEnum()->GetByID(TEST::BUG_TYPE, type));
  return type;
}

// Returns a copy, so a result stays valid after ClearMessages. The tests compare the whole list,
// which checks the number and order of the boxes as well as their texts.
std::vector<std::string> Messages()
{
  return CProbe::Record().aMessageBoxes;
}

// Texts and styles are recorded in two lists. Both are emptied together, because the tests expect
// exactly one style for one message and an entry left from an earlier case would break that.
void ClearMessages()
{
  CProbe::Record().aMessageBoxes.clear();
  CProbe::Record().aMessageStyles.clear();
}

std::string Label(wxDialog& tDialog, const char* pszName)
{
  wxWindow* pControl = tDialog.FindWindow(pszName);
  return pControl != nullptr ? pControl->GetLabel().utf8_string() : std::string("<none>");
}

// Null both when the control is missing and when it is not a combo box; callers have to check.
wxComboBox* Owners(wxDialog& tDialog)
{
  return wxDynamicCast(tDialog.FindWindow("cmbUser"), wxComboBox);
}

// The owner rows as "name=ID", and the selected row's index.
std::vector<std::string> OwnerRows(wxDialog& tDialog, int* pnSelected = nullptr)
{
  // The list alone cannot tell an empty box from a missing one. The index can: -1 means a box with
  // nothing selected, -2 no box at all.
  std::vector<std::string> aRows;
  wxComboBox* pBox = Owners(tDialog);
  // The client data is the user or group ID itself stored in the pointer's bits, not the address
  // of anything, so it is cast to a number and never followed.
  for (unsigned int i = 0; pBox != nullptr && i < pBox->GetCount(); ++i)
    aRows.push_back(pBox->GetString(i).utf8_string() + "=" +
                    std::to_string(reinterpret_cast<uintptr_t>(pBox->GetClientData(i))));
  if (pnSelected != nullptr)
    *pnSelected = pBox != nullptr ? pBox->GetSelection() : -2;
  return aRows;
}

// The expected form of a row; it has to match what OwnerRows builds, for example "ann=3".
std::string Row(const char* pszName, uint32_t nID)
{
  return std::string(pszName) + "=" + std::to_string(nID);
}

// Makes a step that replaces the whole text of a field. It captures the bare pointers, so the
// strings must live until the step runs; the callers pass literals. The assertion leaves only this
// step, not the test around it.
CModalDriver::TStep Type(const char* pszName, const wchar_t* pszText)
{
  return [pszName, pszText](wxDialog& tDialog) {
    wxTextCtrl* pEdit = wxDynamicCast(tDialog.FindWindow(pszName), wxTextCtrl);
    ASSERT_NE(pEdit, nullptr) << pszName;
    pEdit->SetValue(pszText);
  };
}

// The search moves on by one character after a hit, so overlapping hits count: "aa" is found twice
// in "aaa".
int CountOf(const std::string& strText, const std::string& strPart)
{
  int nCount = 0;
  for (size_t n = strText.find(strPart); n != std::string::npos; n = strText.find(strPart, n + 1))
    ++nCount;
  return nCount;
}

// ---- Who may act ----------------------------------------------------------------------------

TEST(UserIssueActionGuiTest, OperatorsGrantAndEachAnswerIsKeptUnderItsQuestion)
{
  TEST::RunOnDemoRepos(TEST::WithBob(), [](TDemoRepos& t) {
    const uint32_t nA = TEST::UserID(t, "ann"), nB = TEST::UserID(t, "bob");
    // Only bob is a member, so his right to action 12 can come from nothing but the group.
    const uint32_t nG = TEST::AddGroup(t, "G", {nB});
    // The first list says who may act: 0 admits everyone, OWNER only a user asked about as owner,
    // and a group ID the members of that group.
    TEST::AddAction(t, TTestAction{10, "Anyone", {0}, {OPERATOR}});
    TEST::AddAction(t, TTestAction{11, "OwnerOnly", {OWNER}, {OPERATOR}});
    TEST::AddAction(t, TTestAction{12, "GroupOnly", {nG}, {OPERATOR}});
    // One manager answers all the questions, since the kept answers live in it and are counted
    // below.
    CUserIssueActionMgr tMgr(&MainFrame(), t.pFactory);
    const struct
    {
      const char* pszWhat;
      uint32_t nUser, nAction;
      bool bOwner, bAnswer;
    } aCases[] = {
      {"everyone, as owner", nA, 10, true, true},   {"everyone, not owner", nA, 10, false, true},
      {"owner only, as owner", nA, 11, true, true}, {"owner only, not owner", nA, 11, false, false},
      {"a member of G", nB, 12, false, true},       {"not in G", nA, 12, false, false},
    };
    for (const auto& tCase : aCases)
    {
      EXPECT_EQ(tMgr.CanDoAction(tCase.nUser, tCase.nAction, tCase.bOwner), tCase.bAnswer) << tCase.pszWhat;
      // Starts as the opposite of the expected answer, so a lookup that reports success without
      // filling it in cannot pass.
      bool bCached = !tCase.bAnswer;
      EXPECT_TRUE(tMgr.GetAnswers().Lookup(VCM::CString(Key(tCase.nUser, tCase.nAction, tCase.bOwner)), bCached))
        << tCase.pszWhat;
      EXPECT_EQ(bCached, tCase.bAnswer) << tCase.pszWhat;
    }
    // Six different questions leave six entries. The owner flag is part of the question: ann and
    // action 10 count twice, once as owner and once not.
    EXPECT_EQ(tMgr.GetAnswers().GetCount(), 6);
    // The first colon stands right after the digits of ann's ID, at index 2 for an ID such as 12.
    // A prefix or padding would move it.
    EXPECT_EQ(tMgr.GetAnswers().GetKeyAt(0).utf8_string().find(':'), std::to_string(nA).size())
      << "the user's ID in decimal first";

    // The counter is static and shared by all managers, so only its growth from here on is
    // compared.
    const int nLookups = VRO::CIssueActionEnum::GetLookupCount();
    // Asked twice on purpose: had the first refusal been kept, the second call would not raise the
    // lookup count and the sum would be 1 instead of 2.
    EXPECT_FALSE(tMgr.CanDoAction(nA, 99, true));
    EXPECT_FALSE(tMgr.CanDoAction(nA, 99, true));
    EXPECT_EQ(VRO::CIssueActionEnum::GetLookupCount(), nLookups + 2) << "an unknown action is looked up each time";
    EXPECT_EQ(tMgr.GetAnswers().GetCount(), 6) << "and never kept";
    // One kept refusal and one kept grant, to show that both kinds of answer are reused.
    EXPECT_FALSE(tMgr.CanDoAction(nA, 11, false));
    EXPECT_TRUE(tMgr.CanDoAction(nB, 12, false));
    EXPECT_EQ(VRO::CIssueActionEnum::GetLookupCount(), nLookups + 2) << "a kept answer asks nothing";
  }, "ann", TEST::BOB_PASSWORD);
}

// ---- Mandatory fields -----------------------------------------------------------------------

TEST(UserIssueActionGuiTest, TheFirstEmptyMandatoryFieldInServerOrderIsNamed)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // The action lists Details before Summary, yet the case with both empty expects Summary to be
    // named. The order of the action's own list therefore does not decide which field is reported.
    TEST::AddAction(t, TTestAction{13, "Touch", {0}, {OPERATOR}, 0, {TEST::DETAILS_FIELD, TEST::SUMMARY_FIELD}});
    CUserIssueActionMgr tMgr(&MainFrame(), t.pFactory);
    const VRO::TIssueAction create = Action(tMgr, TEST::CREATE_ACTION);
    const VRO::TIssueAction touch = Action(tMgr, 13);
    // Keeps Create's mandatory fields and changes only the ID. The message then says [UNKNOWN], so
    // the action's name in it depends on the ID.
    VRO::TIssueAction unnamed = create;
    unnamed.nId = 0;
    // Two ways for a field to be missing: bare never had it set, blank has it set to an empty
    // string. Both must be refused.
    VRO::TIssue bare, summed, blank;
    bare.nTypeId = summed.nTypeId = blank.nTypeId = TEST::BUG_TYPE;
    summed.SetFieldValue(TEST::SUMMARY_FIELD, L"x");
    blank.SetFieldValue(TEST::SUMMARY_FIELD, L"");
    blank.SetFieldValue(TEST::DETAILS_FIELD, L"");
    // The cases hold references, so the actions and issues above have to outlive the loop.
    const struct
    {
      const char* pszWhat;
      const VRO::TIssueAction& action;
      const VRO::TIssue& issue;
      bool bPasses;
      const char* pszMessage;
    } aCases[] = {
      {"Create without Summary", create, bare, false, "The 'Summary' must be specified before you can Create the Bug."},
      {"Create with Summary", create, summed, true, nullptr},
      {"both empty: Summary comes first", touch, blank, false,
       "The 'Summary' must be specified before you can Touch the Bug."},
      {"an action of ID 0", unnamed, bare, false, "The 'Summary' must be specified before you can [UNKNOWN] the Bug."},
    };
    for (const auto& tCase : aCases)
    {
      ClearMessages();
      EXPECT_EQ(tMgr.CheckMandatoryFields(tCase.action, tCase.issue), tCase.bPasses) << tCase.pszWhat;
      EXPECT_EQ(Messages(), tCase.pszMessage != nullptr ? std::vector<std::string>{tCase.pszMessage}
                                                        : std::vector<std::string>{})
        << tCase.pszWhat;
      if (tCase.pszMessage != nullptr)
      {
        EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{WARNING_STYLE}) << tCase.pszWhat;
      }
    }
  });
}

// ---- Creation without a sheet ---------------------------------------------------------------

TEST(UserIssueActionGuiTest, ACreationWithNothingToAskIsSentWithoutASheet)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const uint32_t nA = TEST::UserID(t, "ann");
    // Has no script; it stands here before the first action so that any modal window opened by
    // mistake would show up in GetEntered.
    CModalDriver tDriver;
    CUserIssueActionMgr tMgr(&MainFrame(), t.pFactory);
    VCM::CProperties values;
    values.SetString(TEST::SUMMARY_FIELD, L"Crash on start");
    // Goes in as 0 for an issue that does not exist yet and comes back with the new issue's ID.
    unsigned int nID = 0;
    EXPECT_TRUE(tMgr.DoAction(nA, TEST::BUG_TYPE, TEST::CREATE_ACTION, nID, CUserIssueActionMgr::ACTION_ALONE,
                              &values));
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "no window";
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(nID, 0u);
    EXPECT_EQ(tMgr.GetIssue().nId, nID);
    EXPECT_EQ(tMgr.GetIssue().strRef, L"BUG-1");
    EXPECT_EQ(tMgr.GetIssue().nStateId, TEST::OPEN_STATE);
    EXPECT_EQ(tMgr.GetIssue().nUserId, nA);
    // Asks the server's database directly, so the check does not rest on what the client believes.
    // Rows joins the columns of a row with "|".
    EXPECT_EQ(t.tServer.Rows(("SELECT state_id, owner_id FROM issue WHERE id = " + std::to_string(nID)).c_str()),
              std::to_string(TEST::OPEN_STATE) + "|" + std::to_string(nA));
    VRO::TUserIssue mine;
    EXPECT_TRUE(t.pView->GetUserIssueEnum()->GetByID(nID, mine)) << "A's local table lists it";
    EXPECT_EQ(mine.strRef, L"BUG-1");

    // Taken after the first creation, so that BUG-1 is part of the state the refused one must
    // leave unchanged.
    const std::string strBefore = TEST::IssueFootprint(t);
    // A fresh manager without values: Summary is missing, the creation is refused, and the ID
    // passed in stays 0.
    CUserIssueActionMgr tSecond(&MainFrame(), t.pFactory);
    unsigned int nNone = 0;
    EXPECT_FALSE(tSecond.DoAction(nA, TEST::BUG_TYPE, TEST::CREATE_ACTION, nNone, CUserIssueActionMgr::ACTION_ALONE,
                                  nullptr));
    EXPECT_EQ(Messages(), std::vector<std::string>{"The 'Summary' must be specified before you can Create the Bug."});
    EXPECT_EQ(nNone, 0u);
    EXPECT_EQ(TEST::IssueFootprint(t), strBefore) << "nothing stored";

    // The same refusal when the sheet is run directly. Its result is a code of its own, so a
    // caller can tell it from a user's Cancel.
    VRO::TIssue bare;
    bare.nTypeId = TEST::BUG_TYPE;
    CUserIssueActionPropSheet tSheet(&MainFrame(), &tSecond, nA, BugType(tSecond), bare,
                                     Action(tSecond, TEST::CREATE_ACTION));
    EXPECT_EQ(tSheet.RunPropertySheet(), CUserIssueActionPropSheet::ID_REFUSED_BEFORE_SHOWN);
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "refused before it showed";
  });
}

// ---- Refusals -------------------------------------------------------------------------------

TEST(UserIssueActionGuiTest, EachRefusalSaysWhyAndChangesNothing)
{
  // The second action call of the server's life is answered "refused"
  // without being carried out; the first creates BUG-1.
  TEST::RunOnDemoRepos({"--force-answer", "13:10:1@2"}, [](TDemoRepos& t) {
    const uint32_t nA = TEST::UserID(t, "ann");
    // This creation uses up the server's first action call, which makes the next call to arrive
    // the one with the forced answer.
    const uint32_t nBug = TEST::AddBug(t, L"first");
    ASSERT_NE(nBug, 0u);
    CModalDriver tDriver;
    // The order of the cases matters. The first four are refused in the client; one that reached
    // the server before "the server refusing" would take the forced answer away from it. Cases
    // with an empty list of steps are refused before any sheet.
    const struct
    {
      const char* pszWhat;
      uint32_t nType, nAction, nIssue;
      CUserIssueActionMgr::TActionType nKind;
      std::vector<CModalDriver::TStep> aSheet;
      std::string strMessage;
    } aCases[] = {
      {"an unknown type", 99, TEST::COMMENT_ACTION, nBug, CUserIssueActionMgr::ACTION_ALONE, {},
       "Unable to create/modify the issue because the issue type does not exist." + CONSULT},
      {"an unknown action", TEST::BUG_TYPE, 99, nBug, CUserIssueActionMgr::ACTION_ALONE, {},
       "Unable to create/modify the issue because the issue action does not exist." + CONSULT},
      {"an issue that is gone", TEST::BUG_TYPE, TEST::COMMENT_ACTION, 999, CUserIssueActionMgr::ACTION_ALONE, {},
       "Unable to Comment the issue because the issue does not exist." + CONSULT},
      {"Resolve on its own", TEST::BUG_TYPE, TEST::RESOLVE_ACTION, nBug, CUserIssueActionMgr::ACTION_ALONE, {},
       "Unable to Resolve 'BUG-1' because this action can only be performed when submitting a changeset." +
         CONSULT},
      {"the server refusing", TEST::BUG_TYPE, TEST::COMMENT_ACTION, nBug, CUserIssueActionMgr::ACTION_ALONE,
       {Type("edtDescription", L"refused"), CModalDriver::PressId(wxID_OK)}, UNEXPECTED},
      {"Resolve sent without a submit", TEST::BUG_TYPE, TEST::RESOLVE_ACTION, nBug,
       CUserIssueActionMgr::ACTION_SUBMIT, {CModalDriver::PressId(wxID_OK)}, UNEXPECTED},
    };
    for (const auto& tCase : aCases)
    {
      ClearMessages();
      // Taken anew for each case, so a change is blamed on the case that made it.
      const std::string strBefore = TEST::IssueFootprint(t);
      if (!tCase.aSheet.empty())
        tDriver.Script(tCase.aSheet);
      CUserIssueActionMgr tMgr(&MainFrame(), t.pFactory);
      // DoAction takes the ID by reference and the case is const, so it works on a copy.
      unsigned int nID = tCase.nIssue;
      EXPECT_FALSE(tMgr.DoAction(nA, tCase.nType, tCase.nAction, nID, tCase.nKind, nullptr)) << tCase.pszWhat;
      EXPECT_EQ(Messages(), std::vector<std::string>{tCase.strMessage}) << tCase.pszWhat;
      EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{WARNING_STYLE}) << tCase.pszWhat;
      EXPECT_EQ(TEST::IssueFootprint(t), strBefore) << tCase.pszWhat;
      EXPECT_TRUE(tDriver.AllUsed()) << tCase.pszWhat;
    }
    // The last two cases show the user the same text; only the server's records tell them apart.
    // The Comment met the forced answer, and the Resolve was turned down by the server's own rule.
    EXPECT_TRUE(t.tServer.LogHas("forced answer to method 10 of type 13: status 1"));
    // Exactly one such event also shows that "Resolve on its own" was stopped in the client and
    // never reached the server.
    EXPECT_EQ(t.tServer.Rows("SELECT COUNT(*) FROM event WHERE name LIKE 'Refused: %(the action is performed by a "
                             "submit only)'"),
              "1");

    ClearMessages();
    // Earlier cases have already left such lines in the log, so the count before the cancelled
    // sheet is the measure, not zero.
    const int nCalls = CountOf(t.tServer.Log(), "issue method 10");
    tDriver.Script({Type("edtDescription", L"not sent"), CModalDriver::PressId(wxID_CANCEL)});
    CUserIssueActionMgr tMgr(&MainFrame(), t.pFactory);
    unsigned int nID = nBug;
    EXPECT_FALSE(tMgr.DoAction(nA, TEST::BUG_TYPE, TEST::COMMENT_ACTION, nID, CUserIssueActionMgr::ACTION_ALONE,
                               nullptr));
    EXPECT_TRUE(Messages().empty()) << "a cancelled sheet says nothing";
    EXPECT_EQ(CountOf(t.tServer.Log(), "issue method 10"), nCalls) << "and sends nothing";
  });
}

// ---- The sheet ------------------------------------------------------------------------------

TEST(UserIssueActionGuiTest, TheSheetAsksForWhatTheActionNeedsAndSendsItAsTyped)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const uint32_t nA = TEST::UserID(t, "ann");
    const uint32_t nBug = TEST::AddBug(t, L"first");
    // The last flag makes the action ask for the hours it took, which the second run below relies
    // on.
    TEST::AddAction(t, TTestAction{14, "Log", {0}, {OPERATOR}, 0, {}, false, false, true});
    // Makes Create need a description. The creation at the end of this test therefore opens a
    // sheet, although its Summary is supplied and would otherwise be enough.
    t.tServer.Exec("UPDATE issue_action SET needs_description = 1 WHERE id = 1");
    CModalDriver tDriver;

    // All these steps run in one and the same sheet: look at it, press OK with no description, see
    // it refused, type one and press OK again.
    tDriver.Script({[&](wxDialog& tDialog) {
                      EXPECT_EQ(tDialog.GetTitle(), "Comment 'BUG-1'");
                      wxBookCtrlBase* pBook = static_cast<CUserIssueActionPropSheet&>(tDialog).GetBookCtrl();
                      ASSERT_NE(pBook, nullptr);
                      ASSERT_EQ(pBook->GetPageCount(), 1u);
                      EXPECT_EQ(pBook->GetPageText(0), "General");
                      EXPECT_EQ(Label(tDialog, "txtIssue"), "Perform 'Comment' on BUG-1");
                      EXPECT_EQ(Label(tDialog, "txtOwner"), "New owner of this Bug:");
                      EXPECT_EQ(Label(tDialog, "btnEdit"), "Edit BUG-1\u2026");
                      wxWindow* pEdit = tDialog.FindWindow("btnEdit");
                      // The label holds the issue's reference and so gets its width at run time.
                      // With a text 60 pixels wide the button must ask for at least 90, or the
                      // label could be cut off.
                      EXPECT_GE(pEdit->GetMinSize().GetWidth(), pEdit->GetTextExtent(pEdit->GetLabel()).GetWidth() + 30);
                      EXPECT_TRUE(pEdit->IsEnabled()) << "the issue's form opens from the sheet";
                      int nSelected = -1;
                      EXPECT_EQ(OwnerRows(tDialog, &nSelected), std::vector<std::string>{Row("ann", nA)});
                      EXPECT_EQ(nSelected, 0) << "the owner preselected";
                    },
                    CModalDriver::PressId(wxID_OK),
                    [](wxDialog& tDialog) {
                      // A refused OK must not end the modal loop; if it did, the typing step that
                      // follows would have no sheet to work on.
                      EXPECT_TRUE(tDialog.IsModal()) << "still open";
                      EXPECT_EQ(Messages(), std::vector<std::string>{"You must specify a description"});
                    },
                    Type("edtDescription", L"Looking into it"), CModalDriver::PressId(wxID_OK)});
    CUserIssueActionMgr tMgr(&MainFrame(), t.pFactory);
    unsigned int nID = nBug;
    EXPECT_TRUE(tMgr.DoAction(nA, TEST::BUG_TYPE, TEST::COMMENT_ACTION, nID, CUserIssueActionMgr::ACTION_ALONE,
                              nullptr));
    EXPECT_EQ(nID, nBug);
    // The join brings in the operator's name, so the row proves who acted as well as what was
    // typed.
    EXPECT_EQ(t.tServer.Rows("SELECT u.name, h.description FROM issue_history h JOIN user u ON u.id = h.operator_id "
                             "WHERE h.action_id = 2"),
              "ann|Looking into it");

    ClearMessages();
    // Three presses of OK: the empty field is refused, then "1.2.3" as no number, and "1.5" is
    // sent. The two refusals give the two messages expected below, in that order.
    tDriver.Script({CModalDriver::PressId(wxID_OK), Type("edtTime", L"1.2.3"), CModalDriver::PressId(wxID_OK),
                    Type("edtTime", L"1.5"), CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(tMgr.DoAction(nA, TEST::BUG_TYPE, 14, nID, CUserIssueActionMgr::ACTION_ALONE, nullptr));
    // The parentheses around the list are needed: the preprocessor would otherwise split the
    // macro's arguments at the comma between the braces.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"You must specify the number of hours it took to perform the action",
                                                    "'1.2.3' is not a valid number"}));
    EXPECT_EQ(t.tServer.Rows("SELECT hours FROM issue_history WHERE action_id = 14"), "1.5");

    // A creation that needs a description asks for it in the sheet.
    const std::string strBefore = TEST::IssueFootprint(t);
    tDriver.Answer(wxID_CANCEL, [](wxDialog& tDialog) { EXPECT_EQ(tDialog.GetTitle(), "Create new Bug"); });
    VCM::CProperties values;
    values.SetString(TEST::SUMMARY_FIELD, L"described");
    unsigned int nNew = 0;
    EXPECT_FALSE(tMgr.DoAction(nA, TEST::BUG_TYPE, TEST::CREATE_ACTION, nNew, CUserIssueActionMgr::ACTION_ALONE,
                               &values));
    // The driver counts over the whole test: one sheet each for Comment, Log and Create. A refused
    // OK opens no new one.
    EXPECT_EQ(tDriver.GetEntered().size(), 3u);
    EXPECT_EQ(TEST::IssueFootprint(t), strBefore);
  });
}

TEST(UserIssueActionGuiTest, AMissingFieldAtOkKeepsTheSheetOpenAndStoresNothing)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const uint32_t nA = TEST::UserID(t, "ann");
    const uint32_t nBug = TEST::AddBug(t, L"first");
    // Details is mandatory and the bug was not given any, so OK has something to refuse.
    TEST::AddAction(t, TTestAction{16, "Touch", {0}, {OPERATOR}, 0, {TEST::DETAILS_FIELD}});
    const std::string strBefore = TEST::IssueFootprint(t);
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::PressId(wxID_OK),
                    [](wxDialog& tDialog) {
                      EXPECT_TRUE(tDialog.IsModal()) << "kept open";
                      EXPECT_EQ(Messages(),
                                std::vector<std::string>{"The 'Details' must be specified before you can Touch the Bug."});
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    CUserIssueActionMgr tMgr(&MainFrame(), t.pFactory);
    unsigned int nID = nBug;
    EXPECT_FALSE(tMgr.DoAction(nA, TEST::BUG_TYPE, 16, nID, CUserIssueActionMgr::ACTION_ALONE, nullptr));
    // A creation that lacks a field is refused before its sheet shows. For an existing issue the
    // same check waits until OK.
    EXPECT_EQ(tDriver.GetEntered().size(), 1u) << "an existing issue always shows the sheet";
    EXPECT_EQ(TEST::IssueFootprint(t), strBefore);
  });
}

// ---- New owners -----------------------------------------------------------------------------

TEST(UserIssueActionGuiTest, TheOwnerRowsFollowTheEndUsersAndTheirType)
{
  TEST::RunOnDemoRepos(TEST::WithBob(), [](TDemoRepos& t) {
    const uint32_t nA = TEST::UserID(t, "ann"), nB = TEST::UserID(t, "bob");
    const uint32_t nH = TEST::AddGroup(t, "H", {nA, nB});
    const uint32_t nBug = TEST::AddBug(t, L"first");
    CUserIssueActionMgr tMgr(&MainFrame(), t.pFactory);
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    VRO::TIssue issue;
    {
      // The sheets below are built directly and not through DoAction, so the test has to fetch the
      // issue record they take.
      VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum(nBug);
      ASSERT_TRUE(issues.IsOk() && issues->GetByID(nBug, issue));
      issues->Release();
    }
    VRO::TIssue unowned = issue;
    unowned.nUserId = 0;
    // End user type 0 lists users and groups, 1 groups only, 2 users only. A group brings in its
    // members ahead of its own row, and nobody appears twice: H with ann and bob, plus ann
    // herself, gives ann, bob, H. The calling user is preselected if listed, otherwise the first
    // row; -1 means there is no row.
    const struct
    {
      const char* pszWhat;
      std::vector<uint32_t> aEndUsers;
      uint32_t nEndUserType;
      const VRO::TIssue& issue;
      std::vector<std::string> aRows;
      int nSelected;
    } aCases[] = {
      {"group and user, both kinds", {nH, nA}, 0, issue, {Row("ann", nA), Row("bob", nB), Row("H", nH)}, 0},
      {"group and user, users only", {nH, nA}, 2, issue, {Row("ann", nA), Row("bob", nB)}, 0},
      {"group and user, groups only", {nH, nA}, 1, issue, {Row("H", nH)}, 0},
      {"None", {NONE}, 0, issue, {Row("None", NONE)}, 0},
      {"the issue operator", {OPERATOR}, 0, issue, {Row("ann", nA)}, 0},
      {"the operator among groups only", {OPERATOR}, 1, issue, {}, -1},
      {"the owner of an issue without one", {OWNER}, 0, unowned, {}, -1},
      {"the calling user listed second", {nB, nA}, 2, issue, {Row("bob", nB), Row("ann", nA)}, 1},
      {"the calling user not listed", {nB}, 2, issue, {Row("bob", nB)}, 0},
    };
    // A local copy that each case rewrites; the action stored on the server stays as it is.
    VRO::TIssueAction action = Action(tMgr, TEST::COMMENT_ACTION);
    CModalDriver tDriver;
    for (const auto& tCase : aCases)
    {
      // The copy is reused, so without this the end users of the case before would be listed as
      // well.
      action.anValidEndUsers.RemoveAll(false);
      for (uint32_t nEndUser : tCase.aEndUsers)
        action.anValidEndUsers.Add(nEndUser);
      action.tEndUserType = tCase.nEndUserType;
      tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) {
        int nSelected = -2;
        EXPECT_EQ(OwnerRows(tDialog, &nSelected), tCase.aRows) << tCase.pszWhat;
        EXPECT_EQ(nSelected, tCase.nSelected) << tCase.pszWhat;
      });
      CUserIssueActionPropSheet tSheet(&MainFrame(), &tMgr, nA, BugType(tMgr), tCase.issue, action);
      EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL) << tCase.pszWhat;
      // Read after the sheet has closed, which works because the sheet object is still alive.
      // Without a row the ID is 0.
      EXPECT_EQ(tSheet.GetEndUserID(), tCase.nSelected < 0 ? 0u : tSheet.GetGeneralPage()->GetEndUserGroup());
    }

    // With no row there is no owner to hand the issue to.
    action.anValidEndUsers.RemoveAll(false);
    action.anValidEndUsers.Add(OWNER);
    ClearMessages();
    // The description is filled in so that the missing owner is all that is left to refuse. OK
    // leaves the sheet open, and Cancel is needed to end it.
    tDriver.Script({Type("edtDescription", L"to nobody"), CModalDriver::PressId(wxID_OK),
                    CModalDriver::PressId(wxID_CANCEL)});
    CUserIssueActionPropSheet tSheet(&MainFrame(), &tMgr, nA, BugType(tMgr), unowned, action);
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please specify a valid end user/group"});

    // The None row is sent as it is listed.
    action.anValidEndUsers.RemoveAll(false);
    action.anValidEndUsers.Add(NONE);
    tDriver.Answer(wxID_CANCEL);
    CUserIssueActionPropSheet tNone(&MainFrame(), &tMgr, nA, BugType(tMgr), issue, action);
    tNone.RunPropertySheet();
    EXPECT_EQ(tNone.GetEndUserID(), NONE);
  }, "ann", TEST::BOB_PASSWORD);
}

// ---- Review ---------------------------------------------------------------------------------

TEST(UserIssueActionGuiTest, ARejectingReviewActionActsForTheLastUserOfTheHistory)
{
  TEST::RunOnDemoRepos(TEST::WithBob(), [](TDemoRepos& t) {
    const uint32_t nA = TEST::UserID(t, "ann"), nB = TEST::UserID(t, "bob");
    const uint32_t nBug = TEST::AddBug(t, L"first");
    // The end users are the operator and ann. If the operator is ann too, the two fall together
    // into one row.
    TEST::AddAction(t, TTestAction{17, "Reject", {0}, {OPERATOR, nA}, 0, {}, false, true});
    // Written straight into the server's database, so that bob and not ann is the last user in the
    // issue's history.
    t.tServer.Exec("INSERT INTO issue_history (issue_id, action_id, operator_id, description, hours, time) VALUES (" +
                   std::to_string(nBug) + ", 2, " + std::to_string(nB) + ", 'seen', '', 1)");
    // In a review the operator stands for bob, giving the rows bob and ann. On its own the action
    // runs for ann, and only her row is left.
    const struct
    {
      CUserIssueActionMgr::TActionType nKind;
      std::vector<std::string> aRows;
      int nSelected;
    } aCases[] = {
      {CUserIssueActionMgr::ACTION_REVIEW, {Row("bob", nB), Row("ann", nA)}, 0},
      {CUserIssueActionMgr::ACTION_ALONE, {Row("ann", nA)}, 0},
    };
    CModalDriver tDriver;
    for (const auto& tCase : aCases)
    {
      tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) {
        // DoAction is given ann's ID both times, so bob can only have come from the history.
        EXPECT_EQ(static_cast<CUserIssueActionPropSheet&>(tDialog).GetCurrUserID(),
                  tCase.nKind == CUserIssueActionMgr::ACTION_REVIEW ? nB : nA);
        int nSelected = -2;
        EXPECT_EQ(OwnerRows(tDialog, &nSelected), tCase.aRows) << tCase.nKind;
        EXPECT_EQ(nSelected, tCase.nSelected) << tCase.nKind;
      });
      CUserIssueActionMgr tMgr(&MainFrame(), t.pFactory);
      unsigned int nID = nBug;
      EXPECT_FALSE(tMgr.DoAction(nA, TEST::BUG_TYPE, 17, nID, tCase.nKind, nullptr));
    }
    EXPECT_EQ(tDriver.GetEntered().size(), 2u);
  }, "ann", TEST::BOB_PASSWORD);
}

// ---- Geometry and help ----------------------------------------------------------------------

TEST(UserIssueActionGuiTest, TheSheetKeepsItsSizeAndLeadsToItsHelpSection)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const uint32_t nA = TEST::UserID(t, "ann");
    const uint32_t nBug = TEST::AddBug(t, L"first");
    // Never reopened smaller than what its pages need.
    wxSize tKept;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      // The height the sheet should reopen with: if its pages need 450, the 400
                      // set below becomes 450; if they need 350, it stays 400.
                      tKept = wxSize(500, std::max(400, tDialog.GetEffectiveMinSize().y));
                      tDialog.SetSize(500, 400);
                    },
                    CModalDriver::PressId(wxID_HELP), Type("edtDescription", L"sized"),
                    CModalDriver::PressId(wxID_OK)});
    CUserIssueActionMgr tMgr(&MainFrame(), t.pFactory);
    unsigned int nID = nBug;
    EXPECT_TRUE(tMgr.DoAction(nA, TEST::BUG_TYPE, TEST::COMMENT_ACTION, nID, CUserIssueActionMgr::ACTION_ALONE,
                              nullptr));
    // Help was pressed while the sheet was open and did not close it, since the steps after it
    // could still type and press OK. The frame keeps the last location it was sent to.
    EXPECT_EQ(VWX::GetMainFrameBase()->GetLastHelpLocation().ToUTF8String(), "kolvex-user-guide:ch12s02.html");
    EXPECT_NE(TEST::DialogSettingsText().find("[Dlgs/UserIssueActionPropSheet]"), std::string::npos);
    // The size comes back through the stored settings, as this second sheet is a new window. It is
    // compared with tKept, which the first sheet's step filled in.
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) { EXPECT_EQ(tDialog.GetSize(), tKept); });
    EXPECT_FALSE(tMgr.DoAction(nA, TEST::BUG_TYPE, TEST::COMMENT_ACTION, nID, CUserIssueActionMgr::ACTION_ALONE,
                               nullptr));
  });
}

} // namespace
} // namespace KOLVEX
