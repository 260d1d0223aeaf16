// While the user edits the issue window: the type's field conditions show
// and enable fields from the values on screen (the form's own locks win),
// mandatory labels follow the typing, and a locked list keeps its
// selection without anything evaluated.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IssueFormSteps.h"
#include "LocalServer.h"
#include "VROIssueTypeEnum.h"
#include "VWXIssueNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueXRCPanel.h"
#include "VWXUserIssueXRCPropSheet.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

const uint32_t BUG = 1;

// Details shown only for a High severity, Summary changed only while the
// severity is not Low.
const char DETAILS_WHEN_HIGH[] = "(field:0x2:0 = \"High\")";
const char SUMMARY_UNLESS_LOW[] = "(field:0x2:0 #1 \"Low\")";

void WriteConditions(TDemoRepos& t, const std::string& strDetailsShown, const std::string& strSummaryChanged)
{
  // The texts hold no single quote: they go into the statement as they are.
  t.tServer.Exec("UPDATE issue_field SET visible_condition = '" + strDetailsShown + "' WHERE id = 3");
  t.tServer.Exec("UPDATE issue_field SET modify_condition = '" + strSummaryChanged + "' WHERE id = 1");
  t.tServer.Exec("INSERT OR REPLACE INTO issue_value (issue_id, field_id, value) VALUES (1, 2, 'Medium')");
}

CUserIssueXRCPropSheet* OpenBug1(TDemoRepos& t)
{
  CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, 1));
  return OpenIssueWindow(t, CNodePtr(static_cast<CIssueNode*>(node)));
}

struct TSeen
{
  bool bDetailsShown;
  bool bSummaryEnabled;
};

TSeen Seen(CUserIssueXRCPanel* pPanel)
{
  return {FormCtrl<wxTextCtrl>(pPanel, L"Details")->IsShown(), FormCtrl<wxTextCtrl>(pPanel, L"Summary")->IsEnabled()};
}

// One row per way a condition meets the form. The owner's window follows
// the severity chosen at once; in a View window and in a state that locks
// every field no condition enables a control, though what is shown still
// follows; a condition that does not read leaves its field shown.
TEST(IssueConditionsGuiTest, ConditionsFollowTheValuesOnScreenWhereTheFormAllows)
{
  const struct
  {
    const char* pszCase;
    const char* pszUser;
    std::string strDetailsShown;
    bool bResolved;
    TSeen tOpened;
    TSeen tHigh;
    TSeen tLow;
  } aCases[] = {
    {"the owner", "A", DETAILS_WHEN_HIGH, false, {false, true}, {true, true}, {false, false}},
    // The locks keep Summary disabled; what is shown still follows.
    {"another user's View window", "B", DETAILS_WHEN_HIGH, false, {false, false}, {true, false}, {false, false}},
    {"a state that locks every field", "A", DETAILS_WHEN_HIGH, true, {false, false}, {true, false}, {false, false}},
    {"a condition that does not read", "A", "(field:0x2:0 = ", false, {true, true}, {true, true}, {true, false}},
  };
  for (const auto& tCase : aCases)
  {
    RunOnDemoRepos(
      {"--add-user", tCase.pszUser[0] == 'A' ? "B" : "A", "--seed-issues", "demo:1:A"},
      [&](TDemoRepos& t) {
        WriteConditions(t, tCase.strDetailsShown, SUMMARY_UNLESS_LOW);
        if (tCase.bResolved)
          t.tServer.Exec("UPDATE issue SET state_id = 2 WHERE id = 1");
        CUserIssueXRCPropSheet* pSheet = OpenBug1(t);
        ASSERT_NE(pSheet, nullptr) << tCase.pszCase;
        CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
        ASSERT_TRUE(pPanel->IsFormLoaded()) << tCase.pszCase;
        wxComboBox* pSeverity = FormCtrl<wxComboBox>(pPanel, L"Severity");
        ASSERT_EQ(pSeverity->GetValue(), L"Medium") << tCase.pszCase;
        const TSeen tOpened = Seen(pPanel);
        EXPECT_EQ(tOpened.bDetailsShown, tCase.tOpened.bDetailsShown) << tCase.pszCase << ": opened";
        EXPECT_EQ(tOpened.bSummaryEnabled, tCase.tOpened.bSummaryEnabled) << tCase.pszCase << ": opened";
        // A View window's combo box is disabled; the choice is made as if
        // a condition had let it through.
        ChooseInCombo(pSeverity, L"High");
        const TSeen tHigh = Seen(pPanel);
        EXPECT_EQ(tHigh.bDetailsShown, tCase.tHigh.bDetailsShown) << tCase.pszCase << ": High";
        EXPECT_EQ(tHigh.bSummaryEnabled, tCase.tHigh.bSummaryEnabled) << tCase.pszCase << ": High";
        ChooseInCombo(pSeverity, L"Low");
        const TSeen tLow = Seen(pPanel);
        EXPECT_EQ(tLow.bDetailsShown, tCase.tLow.bDetailsShown) << tCase.pszCase << ": Low";
        EXPECT_EQ(tLow.bSummaryEnabled, tCase.tLow.bSummaryEnabled) << tCase.pszCase << ": Low";
        EXPECT_EQ(ReadIssue(t, 1).propFields.GetCount(), 2) << tCase.pszCase << ": nothing saved";
        CloseIssueWindows();
      },
      tCase.pszUser, "secret\n");
  }
}

// A list of a field the window locks undoes a click and evaluates no
// condition; an unlocked one keeps the click and evaluates them.
TEST(IssueConditionsGuiTest, ALockedListKeepsItsSelectionAndEvaluatesNothing)
{
  const struct
  {
    const char* pszUser;
    bool bLocked;
  } aCases[] = {{"B", true}, {"A", false}};
  for (const auto& tCase : aCases)
  {
    RunOnDemoRepos(
      {"--add-user", tCase.bLocked ? "A" : "B", "--seed-issues", "demo:1:A"},
      [&](TDemoRepos& t) {
        WriteConditions(t, DETAILS_WHEN_HIGH, SUMMARY_UNLESS_LOW);
        ASSERT_EQ(IssueTypes(t)->SetXRC(BUG, DemoFormWith(InItem(
                    "<object class=\"wxListCtrl\" name=\"list:Severity\"><style>wxLC_REPORT</style></object>"))), 0);
        CUserIssueXRCPropSheet* pSheet = OpenBug1(t);
        ASSERT_NE(pSheet, nullptr);
        CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
        wxListCtrl* pList = FormCtrl<wxListCtrl>(pPanel, L"list:Severity");
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(pPanel->IsListLocked(pList->GetId()), tCase.bLocked);
        const unsigned int nBefore = pPanel->GetConditionManager().GetEvaluationCount();
        ASSERT_TRUE(ClickListRow(pList, L"High"));
        const long nHigh = pList->FindItem(-1, L"High");
        const bool bHighSelected = pList->GetItemState(nHigh, wxLIST_STATE_SELECTED) != 0;
        EXPECT_EQ(bHighSelected, !tCase.bLocked) << tCase.pszUser;
        const unsigned int nAfter = pPanel->GetConditionManager().GetEvaluationCount();
        if (tCase.bLocked)
          EXPECT_EQ(nAfter, nBefore) << tCase.pszUser;
        else
          EXPECT_GT(nAfter, nBefore) << tCase.pszUser;
        CloseIssueWindows();
      },
      tCase.pszUser, "secret\n");
  }
}

wxColour LabelColour(wxWindow* pCtrl)
{
  wxStaticText* pLabel = dynamic_cast<wxStaticText*>(CUserIssueXRCPanel::GetPrevChild(pCtrl));
  return pLabel != nullptr ? pLabel->GetForegroundColour() : wxColour();
}

// A new Bug's mandatory Summary: red while empty, the window-text colour
// once typed in, red again when emptied; a control whose name carries a
// prefix keeps the colour it was filled with.
TEST(IssueConditionsGuiTest, MandatoryLabelsFollowTheTyping)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    ASSERT_EQ(IssueTypes(t)->SetXRC(BUG, DemoFormWith(InItem("<object class=\"wxStaticText\" name=\"OtherLabel\"><label>Again:</label></object>") +
                                                      InItem("<object class=\"wxTextCtrl\" name=\"btn:Summary\"/>"))), 0);
    CIssueNodePtr node = t.pFactory->GetNewIssueNode(BUG, 1, L"Bug", 0);
    CUserIssueXRCPropSheet* pSheet = OpenIssueWindow(t, CNodePtr(static_cast<CIssueNode*>(node)));
    ASSERT_NE(pSheet, nullptr);
    CUserIssueXRCPanel* pPanel = pSheet->GetPanel();
    wxTextCtrl* pSummary = FormCtrl<wxTextCtrl>(pPanel, L"Summary");
    wxTextCtrl* pOther = FormCtrl<wxTextCtrl>(pPanel, L"btn:Summary");
    ASSERT_TRUE(pSummary != nullptr && pOther != nullptr);
    const wxColour tRed(255, 0, 0);
    const wxColour tText = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const struct
    {
      wxTextCtrl* pCtrl;
      const wchar_t* pszText;
      wxColour tSummaryLabel;
      wxColour tOtherLabel;
    } aSteps[] = {
      {nullptr, nullptr, tRed, tRed},
      {pSummary, L"x", tText, tRed},
      {pSummary, L"", tRed, tRed},
      {pOther, L"typed", tRed, tRed},
      {pSummary, L"y", tText, tText},
    };
    int nStep = 0;
    for (const auto& tStep : aSteps)
    {
      if (tStep.pCtrl != nullptr)
        tStep.pCtrl->SetValue(tStep.pszText);
      EXPECT_EQ(LabelColour(pSummary), tStep.tSummaryLabel) << "step " << nStep;
      EXPECT_EQ(LabelColour(pOther), tStep.tOtherLabel) << "step " << nStep;
      ++nStep;
    }
    CloseIssueWindows();
  });
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
