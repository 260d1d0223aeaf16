// Making, editing and deleting merge rules as a user does in the Merging
// perspective of the main window, against the demo seed of the local server
// on 127.0.0.1 with merge rules offered: New on "Merge Rules" and on a
// stream's two lists of rules, the rule dialog with its stream pickers,
// check boxes and refusals, a rule's Properties and Delete, its row, and
// its commands on the first changeset waiting on it.

#include "ContextMenuChoice.h"
#include "LogRecorder.h"
#include "MergingPsp.h"
#include "ModalDriver.h"
#include "ResourceArchive.h"
#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXDlgConfig.h"
#include "VWXDstMergeRulesNode.h"
#include "VWXMergePathDlg.h"
#include "VWXMergePathNode.h"
#include "VWXMergePathsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSrcMergeRulesNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamSelectionDlg.h"
#include "VWXStreamSelectionPanel.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST::MERGING;
using TEST::CModalDriver;
using TEST::CProbe;
using TEST::MainFrame;
using TEST::TDemoRepos;

// The command behind New. The same number is used on "Merge Rules" and on a stream's two lists.
const unsigned int ID_NEW = 20118;
const char NO_STREAM[] = "[Select a stream using the browse button]";
// Expected style of the box that tells of a rule that already exists, compared as the whole
// number.
const long WARNING_STYLE = 260;
// Expected style of the Delete question, also compared whole, so any added or dropped style flag
// fails the test.
const long QUESTION_STYLE = 1162;
const char DELETE_QUESTION[] =
  "Are you sure you want to delete the Merge Rule?\nNote that any pending merges will no longer be displayed.";
// The server's note of "Merge Rules" asking for its rules.
const char ALL_RULES_ASKED[] = "merge rules into 0 from 0, available only";
// The server's note of a rule's deletion.
const char DELETE_CALL[] = "method 2 on type 47";
// A rule's text in the tree: the source stream, an arrow, the destination.
const char NEW_RULE[] = "demo/demo_test -> demo/demo_dev";

unsigned int StreamId(TDemoRepos& t, const wchar_t* pszName)
{
  return TEST::StreamNamed(t, pszName).nID;
}

// The server's own rows of the rules between the two streams.
std::string RuleRows(TDemoRepos& t, unsigned int nSrc, unsigned int nDst)
{
  const std::string strSql =
    "SELECT flags, coalesce(include_filter, '<none>'), coalesce(exclude_filter, '<none>') FROM merge_path WHERE "
    "source_stream_id = " +
    std::to_string(nSrc) + " AND dest_stream_id = " + std::to_string(nDst);
  return t.tServer.Rows(strSql.c_str());
}

// Gives 0 when there is no such rule. Callers should check for that, since the rule dialog opened
// with 0 for its rule is the dialog for a new one.
unsigned int RuleId(TDemoRepos& t, unsigned int nSrc, unsigned int nDst)
{
  const std::string strSql = "SELECT id FROM merge_path WHERE source_stream_id = " + std::to_string(nSrc) +
                             " AND dest_stream_id = " + std::to_string(nDst);
  const std::string strRows = t.tServer.Rows(strSql.c_str());
  // The conversion reads the leading digits and stops at the first other character, so with
  // several rows the first id is taken.
  return strRows.empty() ? 0 : static_cast<unsigned int>(std::stoul(strRows));
}

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa". A part that is the beginning of a longer log line counts that line as well.
size_t Count(const std::string& strText, const std::string& strPart)
{
  size_t nCount = 0;
  for (size_t nAt = strText.find(strPart); nAt != std::string::npos; nAt = strText.find(strPart, nAt + 1))
    ++nCount;
  return nCount;
}

// Finds a control by its resource name. A missing control, or one of another class, is noted as a
// failure and returned as null without stopping the step, so callers must test the pointer before
// using it.
template <class T>
T* Ctrl(wxDialog& tDialog, const char* pszName)
{
  T* pCtrl = wxDynamicCast(tDialog.FindWindow(XRCID(pszName)), T);
  EXPECT_NE(pCtrl, nullptr) << pszName;
  return pCtrl;
}

std::string Text(wxDialog& tDialog, const char* pszName)
{
  wxTextCtrl* pText = Ctrl<wxTextCtrl>(tDialog, pszName);
  return pText != nullptr ? pText->GetValue().utf8_string() : std::string();
}

// Makes a step that replaces the whole text of a field; an empty text clears it. The step keeps
// the two pointers and not copies, so the strings must live until the dialog runs, as literals do.
CModalDriver::TStep Type(const char* pszName, const wchar_t* pszText)
{
  return [pszName, pszText](wxDialog& tDialog) {
    if (wxTextCtrl* pText = Ctrl<wxTextCtrl>(tDialog, pszName))
      pText->SetValue(pszText);
  };
}

CModalDriver::TStep Tick(const char* pszName, bool bValue)
{
  return CModalDriver::Tick(XRCID(pszName), bValue);
}

// The stream picker's step: that stream chosen, then OK.
CModalDriver::TStep PickIn(unsigned int nStreamID)
{
  return [nStreamID](wxDialog& tDialog) {
    // The cast proves that the dialog now open is the stream picker. If another dialog came up,
    // the step fails here instead of acting on it.
    CStreamSelectionDlg* pPicker = dynamic_cast<CStreamSelectionDlg*>(&tDialog);
    ASSERT_NE(pPicker, nullptr);
    ASSERT_TRUE(pPicker->GetPanel()->SetSelection(nStreamID, VCM::CFilePath()));
  };
}

// Adds a script for a picker that a later button press will open. Scripts are used in the order
// the dialogs open, so the rule dialog's own script is queued first and the pickers after it, in
// the order of the presses.
void QueuePicker(CModalDriver& tDriver, unsigned int nStreamID)
{
  tDriver.Script({PickIn(nStreamID), CModalDriver::Press("btnOK")});
}

// What the two check boxes show at one moment, copied out so that it can be checked after the
// dialog has gone.
struct TBoxes
{
  bool bAuto;
  bool bPending;
  bool bPendingEnabled;
};

// If either box is missing, all three values are false; Ctrl has already noted the failure by
// then.
TBoxes Boxes(wxDialog& tDialog)
{
  wxCheckBox* pAuto = Ctrl<wxCheckBox>(tDialog, "chkAuto");
  wxCheckBox* pPending = Ctrl<wxCheckBox>(tDialog, "chkPending");
  if (pAuto == nullptr || pPending == nullptr)
    return {false, false, false};
  return {pAuto->GetValue(), pPending->GetValue(), pPending->IsEnabled()};
}

bool Enabled(wxDialog& tDialog, const char* pszName)
{
  // Enabling through update events normally waits for idle time. Running them now, children
  // included, keeps a button from being read in the state it had before the last change.
  tDialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  wxWindow* pWindow = tDialog.FindWindow(XRCID(pszName));
  // A missing control counts as disabled, so an expectation of "disabled" alone does not prove
  // that the control exists.
  return pWindow != nullptr && pWindow->IsEnabled();
}

std::vector<std::string> Messages()
{
  // Returns a copy of all the box texts noted since the record was last cleared. Tests clear it
  // just before the action they look at, so that earlier boxes do not mix in.
  return CProbe::Record().aMessageBoxes;
}

// A stream's own lists of the rules out of it and into it, which no tree
// shows yet.
CStreamNodeFactory* StreamFactory(TDemoRepos& t, unsigned int nStreamID)
{
  // The stream's node is taken from the shared node factory, so the lists made here hold the same
  // rule nodes as the tree. An unknown stream gives null.
  CStreamNode* pStream = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(nStreamID));
  return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
}

CNode* RulesFrom(TDemoRepos& t, unsigned int nStreamID)
{
  // Needs a stream the node factory knows, because the result of StreamFactory is used at once.
  // RulesTo has the same condition.
  return static_cast<CSrcMergeRulesNode*>(StreamFactory(t, nStreamID)->GetSrcMergeRulesNode());
}

CNode* RulesTo(TDemoRepos& t, unsigned int nStreamID)
{
  return static_cast<CDstMergeRulesNode*>(StreamFactory(t, nStreamID)->GetDstMergeRulesNode());
}

CMergePathsNode* MergeRules(CMergingPsp& tPsp)
{
  // Null when the node is not there or is of another class, which the tests check before they use
  // it.
  return dynamic_cast<CMergePathsNode*>(tPsp.ListNode({"Merge Rules"}));
}

TEST(MergeRuleDlgGuiTest, NewFromMergeRulesMakesTheRuleTheServerKeepsAndRefusesItTwice)
{
  // The empty braces start the server without extra arguments. Other tests pass options there to
  // force an answer or to add placeholder changes.
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    const unsigned int nDev = StreamId(t, L"demo_dev");
    const unsigned int nTest = StreamId(t, L"demo_test");
    CMergePathsNode* pRules = MergeRules(tPsp);
    ASSERT_NE(pRules, nullptr);
    // Builds the menu for the node and finalises it before looking, since the enabled state of New
    // is part of what is checked.
    CCommonMenu tMenu(&MainFrame(), false, false, false);
    pRules->PopulateTreeMenu(tMenu);
    tMenu.Finalise(CNodePtr(pRules), CNodePtr(), nullptr);
    ASSERT_NE(tMenu.FindItem(ID_NEW), nullptr);
    EXPECT_TRUE(tMenu.IsEnabled(ID_NEW));

    std::vector<std::string> aFirstLook;
    bool bOkAtFirst = true;
    std::string strLogBefore;
    std::vector<std::string> aSame;
    TBoxes tAfterAuto{};
    CModalDriver tDriver;
    // The script first takes the same stream for both sides, to be refused, then picks another
    // target and saves. Pending is ticked before auto-merge on purpose: only then can the later
    // tick be seen to clear it.
    tDriver.Script({[&](wxDialog& tDialog) {
                      EXPECT_EQ(tDialog.GetName(), "MergePathDlg");
                      aFirstLook = {Text(tDialog, "edtSourceStream"), Text(tDialog, "edtTargetStream")};
                      bOkAtFirst = Enabled(tDialog, "btnOK");
                    },
                    CModalDriver::Press("btnSrcStream"), CModalDriver::Press("btnDstStream"),
                    [&](wxDialog&) {
                      // Cleared just before OK, with the log noted at the same moment, so what the
                      // next look finds was caused by that press alone.
                      CProbe::Record().aMessageBoxes.clear();
                      strLogBefore = t.tServer.Log();
                    },
                    CModalDriver::Press("btnOK"),
                    [&](wxDialog& tDialog) {
                      aSame = Messages();
                      EXPECT_TRUE(tDialog.IsModal()) << "the dialog stays open";
                      EXPECT_EQ(t.tServer.Log(), strLogBefore) << "nothing sent";
                    },
                    CModalDriver::Press("btnDstStream"), Type("edtIncludeFilter", L"*.c"),
                    Type("edtExcludeFilter", L"*.o"), Tick("chkPending", true), Tick("chkAuto", true),
                    [&](wxDialog& tDialog) { tAfterAuto = Boxes(tDialog); }, CModalDriver::Press("btnOK")});
    // Three pickers for three presses: the source becomes demo_test, the target becomes demo_test
    // too, and after the refusal the target becomes demo_dev.
    QueuePicker(tDriver, nTest);
    QueuePicker(tDriver, nTest);
    QueuePicker(tDriver, nDev);
    // Runs the dialog and returns when it closes. The values the steps collect are therefore
    // complete in the checks that follow.
    EXPECT_TRUE(pRules->OnTreeCmd(ID_NEW, tPsp.GetPerspective()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(aFirstLook, (std::vector<std::string>{NO_STREAM, NO_STREAM}));
    EXPECT_FALSE(bOkAtFirst) << "OK waits for both streams";
    EXPECT_EQ(aSame, std::vector<std::string>{"The source and target streams must be different"});
    EXPECT_FALSE(tAfterAuto.bPending) << "auto-merge clears pending";
    EXPECT_FALSE(tAfterAuto.bPendingEnabled);
    // Flags 1 is auto-merge alone: the pending tick that auto-merge cleared is not stored. The two
    // filters follow as they were typed.
    EXPECT_EQ(RuleRows(t, nTest, nDev), "1|*.c|*.o");
    // The server has the row already, but the list in the tree may catch up later, so it is polled
    // rather than read once.
    EXPECT_TRUE(TEST::WaitFor([&] {
      const std::vector<std::string> aRules = tPsp.Children({"Merge Rules"});
      return Has(aRules, NEW_RULE);
    }))
      << ::testing::PrintToString(tPsp.Children({"Merge Rules"}));

    // The same pair again: the server says it has it, the dialog stays.
    std::vector<std::string> aAgain;
    bool bOpenAfter = false;
    // The same driver takes a second script. The filters are not typed this time, so a save that
    // overwrote the first rule would show in the row checked at the end.
    tDriver.Script({CModalDriver::Press("btnSrcStream"), CModalDriver::Press("btnDstStream"),
                    [&](wxDialog&) { CProbe::Record().aMessageBoxes.clear(); }, CModalDriver::Press("btnOK"),
                    [&](wxDialog& tDialog) {
                      aAgain = Messages();
                      bOpenAfter = tDialog.IsModal();
                    },
                    CModalDriver::Press("btnCancel")});
    QueuePicker(tDriver, nTest);
    QueuePicker(tDriver, nDev);
    EXPECT_TRUE(pRules->OnTreeCmd(ID_NEW, tPsp.GetPerspective()));
    EXPECT_EQ(aAgain, std::vector<std::string>{"This Merge Rule already exists"});
    // The last style noted belongs to the last box shown, which is the refusal checked in the line
    // before.
    EXPECT_EQ(CProbe::Record().aMessageStyles.back(), WARNING_STYLE);
    EXPECT_TRUE(bOpenAfter);
    // The text is the same as after the first save: there is no second row, and the filters of the
    // first were not replaced by empty ones.
    EXPECT_EQ(RuleRows(t, nTest, nDev), "1|*.c|*.o") << "one row";
  });
}

TEST(MergeRuleDlgGuiTest, TheCheckBoxesKeepPendingOffWhileAutoMergeIsOn)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp&) {
    struct TCase
    {
      const char* pszBox;
      bool bValue;
      TBoxes tAfter;
    };
    // The rows run one after another in the same dialog, so each result depends on the rows before
    // it. Auto-merge on clears and disables pending; auto-merge off enables it again but does not
    // bring the tick back, hence {false, false, true} in the third row.
    const TCase aCases[] = {
      {"chkPending", true, {false, true, true}},   {"chkAuto", true, {true, false, false}},
      {"chkAuto", false, {false, false, true}},    {"chkPending", true, {false, true, true}},
      {"chkPending", false, {false, false, true}},
    };
    std::vector<CModalDriver::TStep> aSteps;
    std::vector<TBoxes> aSeen;
    for (const TCase& tCase : aCases)
    {
      // Each tick is followed by a step that notes the boxes, which keeps aSeen in step with
      // aCases.
      aSteps.push_back(Tick(tCase.pszBox, tCase.bValue));
      aSteps.push_back([&](wxDialog& tDialog) { aSeen.push_back(Boxes(tDialog)); });
    }
    aSteps.push_back(CModalDriver::Press("btnCancel"));
    CModalDriver tDriver;
    tDriver.Script(aSteps);
    // Opened directly, without a rule and without streams. The boxes must follow their rule before
    // any stream has been chosen.
    CMergePathDlg tDlg(&MainFrame(), t.pFactory, 0, 0, 0);
    EXPECT_EQ(tDlg.ShowModal(), wxID_CANCEL);
    // Compared before the loop, which indexes aCases by aSeen's positions. A step that did not run
    // is noticed here.
    ASSERT_EQ(aSeen.size(), std::size(aCases));
    for (size_t i = 0; i < aSeen.size(); ++i)
    {
      EXPECT_EQ(aSeen[i].bAuto, aCases[i].tAfter.bAuto) << i;
      EXPECT_EQ(aSeen[i].bPending, aCases[i].tAfter.bPending) << i;
      EXPECT_EQ(aSeen[i].bPendingEnabled, aCases[i].tAfter.bPendingEnabled) << i;
    }
  });
}

// The seeded rule from demo_dev into demo, as the server keeps it.
unsigned int SeededRule(TDemoRepos& t)
{
  // 0 when the rule is not in the table, for example after a test has deleted it.
  return RuleId(t, StreamId(t, L"demo_dev"), StreamId(t, L"demo"));
}

// Looks the rule up by its text under "Merge Rules". The result is null when no such text is
// listed, so callers check it.
CMergePathNode* RuleNode(CMergingPsp& tPsp, const char* pszName = RULE_DEV)
{
  return dynamic_cast<CMergePathNode*>(tPsp.ListNode({"Merge Rules", pszName}));
}

TEST(MergeRuleDlgGuiTest, PropertiesEditOnlyTheFiltersAndOptionsAndKeepOtherBits)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    const unsigned int nRule = SeededRule(t);
    ASSERT_NE(nRule, 0u);
    // 19 is 16 + 2 + 1: the bits of the two check boxes, and one more that the dialog has no box
    // for. It is written straight to the table because the dialog itself cannot make this state:
    // ticking auto-merge there clears pending.
    t.tServer.Exec("UPDATE merge_path SET flags = 19, include_filter = '*.c' WHERE id = " + std::to_string(nRule));
    CMergePathNode* pRule = RuleNode(tPsp);
    ASSERT_NE(pRule, nullptr);
    TBoxes tOpened{};
    bool bBrowse = true;
    std::vector<std::string> aStreams;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      tOpened = Boxes(tDialog);
                      // Either browse button being enabled would make this true, so the single
                      // check below covers both.
                      bBrowse = Enabled(tDialog, "btnSrcStream") || Enabled(tDialog, "btnDstStream");
                      aStreams = {Text(tDialog, "edtSourceStream"), Text(tDialog, "edtTargetStream"),
                                  Text(tDialog, "edtIncludeFilter")};
                    },
                    Type("edtIncludeFilter", L""), CModalDriver::Press("btnOK")});
    // The condition is never met, so this simply lets pending events run for the whole time.
    // Requests still on their way are then in the log before it is counted.
    TEST::IdleUntil([] { return false; }, 300);
    const size_t nAsked = Count(t.tServer.Log(), ALL_RULES_ASKED);
    EXPECT_TRUE(pRule->OnTreeCmd(CMergePathNode::ID_PROPERTIES, tPsp.GetPerspective()));
    // Waits for the first new request. The further wait after it gives a second, unwanted one time
    // to appear, so the exact count means something.
    EXPECT_TRUE(TEST::IdleUntil([&] { return Count(t.tServer.Log(), ALL_RULES_ASKED) > nAsked; }));
    TEST::IdleUntil([] { return false; }, 500);
    EXPECT_EQ(Count(t.tServer.Log(), ALL_RULES_ASKED), nAsked + 1) << "the parent \"Merge Rules\" read again once";
    EXPECT_TRUE(tDriver.AllUsed());
    // Loading does not apply the clearing that a tick causes: pending is shown checked though
    // disabled, and the save below keeps its bit.
    EXPECT_TRUE(tOpened.bAuto && tOpened.bPending) << "both bits stored, both boxes checked";
    EXPECT_FALSE(tOpened.bPendingEnabled);
    EXPECT_FALSE(bBrowse) << "an existing rule's streams are fixed";
    EXPECT_EQ(aStreams, (std::vector<std::string>{"/demo/demo_dev", "/demo", "*.c"}));
    EXPECT_EQ(RuleRows(t, StreamId(t, L"demo_dev"), StreamId(t, L"demo")), "19||")
      << "both bits and the unknown bit kept, the include filter stored empty";
  });
}

TEST(MergeRuleDlgGuiTest, ARuleDeletedWhileItsDialogIsOpenIsNotMadeAgain)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    const unsigned int nRule = SeededRule(t);
    CMergePathNode* pRule = RuleNode(tPsp);
    ASSERT_NE(pRule, nullptr);
    std::vector<std::string> aTold;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) {
                      // Removed behind the dialog's back, after it has loaded the rule and before
                      // OK, so the save is what finds out.
                      t.tServer.Exec("DELETE FROM merge_path WHERE id = " + std::to_string(nRule));
                      CProbe::Record().aMessageBoxes.clear();
                    },
                    CModalDriver::Press("btnOK")});
    CMergePathDlg tDlg(&MainFrame(), t.pFactory, nRule, 0, 0);
    // The result is Cancel although OK was pressed: nothing was saved, and the dialog closes by
    // itself, with no step to press Cancel.
    EXPECT_EQ(tDlg.ShowModal(), wxID_CANCEL);
    aTold = Messages();
    EXPECT_EQ(aTold, std::vector<std::string>{"The Merge Rule no longer exists."});
    EXPECT_EQ(RuleRows(t, StreamId(t, L"demo_dev"), StreamId(t, L"demo")), "") << "no rule made";
  });
}

// OK in the seeded rule's dialog: what the user is told, with the dialog
// still open.
void ExpectTheSeededRulesSaveRefused(TDemoRepos& t, const char* pszTold, const std::string& strWhy)
{
  // The reason passed in only labels failures, to tell the callers apart. Whether the refusal is
  // forced or the server's own makes no difference here.
  std::vector<std::string> aTold;
  bool bOpen = false;
  CModalDriver tDriver;
  // The look comes between OK and Cancel. The step after OK can note the dialog as modal only if
  // the refused save did not close it.
  tDriver.Script({[&](wxDialog&) { CProbe::Record().aMessageBoxes.clear(); }, CModalDriver::Press("btnOK"),
                  [&](wxDialog& tDialog) {
                    aTold = Messages();
                    bOpen = tDialog.IsModal();
                  },
                  CModalDriver::Press("btnCancel")});
  // Opened by the rule's id and not through its node, so the tree plays no part in the save.
  CMergePathDlg tDlg(&MainFrame(), t.pFactory, SeededRule(t), 0, 0);
  EXPECT_EQ(tDlg.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(aTold, std::vector<std::string>{pszTold}) << strWhy;
  EXPECT_TRUE(bOpen) << strWhy;
}

// The server's answer to the update forced.
void ExpectSaveRefused(const char* pszForced, const char* pszTold)
{
  // The forced answer reads type:method:status. With 47:3:1, the update of a merge rule, method 3
  // on type 47, is answered with status 1.
  RunInMerging({"--force-answer", pszForced},
               [&](TDemoRepos& t, CMergingPsp&) { ExpectTheSeededRulesSaveRefused(t, pszTold, pszForced); });
}

TEST(MergeRuleDlgGuiTest, ARefusedSaveIsToldByItsStatusAndTheDialogStays)
{
  // A status without a sentence of its own is told by its number.
  ExpectSaveRefused("47:3:1", "Failed to save the Merge Rule. The server refused it (status 1).");
}

TEST(MergeRuleDlgGuiTest, ASaveWithoutTheRightIsToldSoAndTheDialogStays)
{
  // Status 4 has its own sentence, about permission, and the number is not shown. The same
  // sentence follows a refused delete.
  ExpectSaveRefused("47:3:4", "You do not have permission to change merge rules of this stream.");
}

TEST(MergeRuleDlgGuiTest, MergeRulesListsEachRuleWithItsStreamsOptionAndCount)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp& tPsp) {
    CListView* pList = tPsp.Open({"Merge Rules"}, 2);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Headers(*pList),
              (std::vector<std::string>{"Source Stream", "Destination Stream", "Auto Merge", "Pending Changes"}));
    EXPECT_EQ(Column(*pList, 2), (std::vector<std::string>{"False", "False"}));
    const std::vector<std::string> aCounts = Column(*pList, 3);
    // Looks for the counts without relying on the order of the rows: one rule has three changesets
    // waiting, the other none.
    EXPECT_TRUE(Has(aCounts, "3") && Has(aCounts, "0")) << ::testing::PrintToString(aCounts);
    EXPECT_TRUE(Has(Column(*pList, 0), "/demo/demo_dev")) << ::testing::PrintToString(Column(*pList, 0));

    CMergePathNode* pRule = RuleNode(tPsp);
    ASSERT_NE(pRule, nullptr);
    CCommonMenu tMenu(&MainFrame(), false, false, false);
    pRule->PopulateTreeMenu(tMenu);
    tMenu.Finalise(CNodePtr(pRule), CNodePtr(MergeRules(tPsp)), nullptr);
    // All four commands must be in the menu and enabled, which the two pending ones are only for a
    // rule with waiting changesets, as the second rule shows further down.
    for (int nId : {CMergePathNode::ID_PROPERTIES, CMergePathNode::ID_DELETE, CMergePathNode::ID_VIEW_PENDING,
                    CMergePathNode::ID_MERGE_PENDING})
      EXPECT_TRUE(tMenu.FindItem(nId) != nullptr && tMenu.IsEnabled(nId)) << nId;
    EXPECT_EQ(tMenu.FindItem(CMergePathNode::ID_VIEW_PENDING)->GetItemLabel().utf8_string(), "&View Pending Changeset");
    EXPECT_EQ(tMenu.FindItem(CMergePathNode::ID_MERGE_PENDING)->GetHelp().utf8_string(),
              "Merge the first pending changeset.");

    // Without waiting changesets the rule is plain and its pending
    // commands are off.
    CMergePathNode* pTest = RuleNode(tPsp, RULE_TEST);
    ASSERT_NE(pTest, nullptr);
    EXPECT_FALSE(pTest->IsBold());
    // The update handler's answer is the enabled state. The pending commands are off while
    // Properties stays on, so it is the missing changesets that turn them off and not the rule as
    // a whole.
    EXPECT_FALSE(pTest->OnTreeUpdateUI(CMergePathNode::ID_VIEW_PENDING));
    EXPECT_FALSE(pTest->OnTreeUpdateUI(CMergePathNode::ID_MERGE_PENDING));
    EXPECT_TRUE(pTest->OnTreeUpdateUI(CMergePathNode::ID_PROPERTIES));
  });
}

// The row's own menu in the list of "Merge Rules", as a right click opens
// it: Properties shows the rule's dialog.
TEST(MergeRuleDlgGuiTest, ARulesRowMenuInTheListOpensItsProperties)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp& tPsp) {
    CListView* pList = tPsp.Open({"Merge Rules"}, 2);
    ASSERT_NE(pList, nullptr);
    long nRow = -1;
    // The row is found by its count of 3, which the other rule does not have, so the sorting of
    // the list does not matter.
    const std::vector<std::string> aCounts = Column(*pList, CMergePathsNode::N_PENDINGCOUNT_COL);
    for (size_t i = 0; i < aCounts.size(); ++i)
      if (aCounts[i] == "3")
        nRow = static_cast<long>(i);
    // Stops here if no row has the count; -1 must not be passed on as a row.
    ASSERT_GE(nRow, 0);
    std::vector<std::string> aSeen;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      aSeen = {tDialog.GetName().utf8_string(), Text(tDialog, "edtSourceStream"),
                               Text(tDialog, "edtTargetStream")};
                    },
                    CModalDriver::Press("btnCancel")});
    EXPECT_NE(TEST::ChooseFromContextMenu(*pList, nRow, L"Properties"), wxNOT_FOUND);
    // The dialog may open only after the menu call has returned, so the test waits until the first
    // step has noted what it saw.
    EXPECT_TRUE(TEST::IdleUntil([&] { return !aSeen.empty(); }));
    EXPECT_EQ(aSeen, (std::vector<std::string>{"MergePathDlg", "/demo/demo_dev", "/demo"}));
  });
}

TEST(MergeRuleDlgGuiTest, ARuleWithoutWaitingChangesetsIsPlainAndOffersNoPendingCommands)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp& tPsp) {
    CMergePathNode* pRule = RuleNode(tPsp);
    ASSERT_NE(pRule, nullptr);
    // A copy of the record is changed and handed back to the node. The server is not touched, so
    // this checks the node's own reaction to a count that falls to 0.
    VRO::TMergePath tRecord = pRule->GetRecord();
    tRecord.nPendingCount = 0;
    pRule->UpdateMergePath(tRecord);
    EXPECT_EQ(pRule->GetTreeTxt().utf8_string(), "demo/demo_dev -> demo");
    EXPECT_FALSE(pRule->IsBold());
    EXPECT_FALSE(pRule->OnTreeUpdateUI(CMergePathNode::ID_VIEW_PENDING));
    EXPECT_FALSE(pRule->OnTreeUpdateUI(CMergePathNode::ID_MERGE_PENDING));
    EXPECT_EQ(pRule->GetListColTxt(CMergePathsNode::N_PENDINGCOUNT_COL).utf8_string(), "0");
  });
}

TEST(MergeRuleDlgGuiTest, DeleteAsksWithNoFirstAndOnYesTheRuleLeavesEveryList)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    const unsigned int nDev = StreamId(t, L"demo_dev");
    const unsigned int nDemo = StreamId(t, L"demo");
    CMergePathNode* pRule = RuleNode(tPsp);
    ASSERT_NE(pRule, nullptr);
    // The log as it was before any Delete. The number of delete calls is compared with it after
    // the answers No and again after Yes.
    const std::string strBefore = t.tServer.Log();
    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().aMessageStyles.clear();
    // With an answer set here, the question is answered and noted without a box on the screen.
    // Setting -1 further down lets the real box open for the driver to look at.
    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    EXPECT_TRUE(pRule->OnTreeCmd(CMergePathNode::ID_DELETE, tPsp.GetPerspective()));
    EXPECT_EQ(Messages(), std::vector<std::string>{DELETE_QUESTION});
    EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{QUESTION_STYLE});

    // The box itself with its caption, answered No; then a remembered No
    // that asks nothing.
    CProbe::Record().nMessageBoxAnswer = -1;
    std::string strCaption;
    std::string strDefault;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      strCaption = tDialog.GetTitle().utf8_string();
                      // The default item is the button that Enter presses. It may be null, in
                      // which case the name stays empty and the check fails.
                      wxWindow* pDefault = tDialog.GetDefaultItem();
                      strDefault = pDefault != nullptr ? pDefault->GetName().utf8_string() : std::string();
                    },
                    CModalDriver::Press("btnNo")});
    EXPECT_TRUE(pRule->OnTreeCmd(CMergePathNode::ID_DELETE, tPsp.GetPerspective()));
    EXPECT_EQ(strCaption, "Delete Merge Rule");
    EXPECT_EQ(strDefault, "btnNo") << "Enter answers No";
    // The question's remembered answer is stored under the question's own name: "show" false means
    // do not ask, and "retcode" holds the answer to use instead.
    const CDlgConfig tRemembered(CMergePathNode::PSZ_MSG_DELETE, 0, 0);
    ASSERT_TRUE(tRemembered.Write(L"show", false));
    ASSERT_TRUE(tRemembered.Write(L"retcode", static_cast<long>(wxID_NO)));
    EXPECT_TRUE(pRule->OnTreeCmd(CMergePathNode::ID_DELETE, tPsp.GetPerspective()));
    // The driver has met one dialog, the box of the previous Delete. A second one would mean that
    // the remembered answer was ignored.
    EXPECT_EQ(tDriver.GetEntered().size(), 1u) << "the remembered No asks nothing";
    EXPECT_EQ(Count(t.tServer.Log(), DELETE_CALL), Count(strBefore, DELETE_CALL)) << "No sends nothing";
    EXPECT_EQ(RuleRows(t, nDev, nDemo).empty(), false);
    // Asking is switched on again. Otherwise the remembered No would also answer the Delete
    // further down, and the rule would never go.
    ASSERT_TRUE(tRemembered.Write(L"show", true));

    CNode* pFrom = RulesFrom(t, nDev);
    CNode* pTo = RulesTo(t, nDemo);
    // No tree shows these two lists, so nothing has filled them yet. They are read here to have
    // counts to compare with after the delete.
    pFrom->Refresh(0, true, false);
    pTo->Refresh(0, true, false);
    // One rule leaves demo_dev and two lead into demo. After the delete each list must be shorter
    // by one: none and one.
    ASSERT_EQ(pFrom->GetChildren().GetCount(), 1);
    ASSERT_EQ(pTo->GetChildren().GetCount(), 2);

    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    EXPECT_TRUE(pRule->OnTreeCmd(CMergePathNode::ID_DELETE, tPsp.GetPerspective()));
    // Exactly one call more than before the first question, so Yes sends the deletion once and the
    // two earlier answers sent none.
    EXPECT_EQ(Count(t.tServer.Log(), DELETE_CALL), Count(strBefore, DELETE_CALL) + 1);
    EXPECT_EQ(RuleRows(t, nDev, nDemo), "") << "gone from the server";
    EXPECT_TRUE(TEST::WaitFor([&] { return !Has(tPsp.Children({"Merge Rules"}), RULE_DEV); }))
      << ::testing::PrintToString(tPsp.Children({"Merge Rules"}));
    // Read again from the server before counting, so the lists are compared with what it now
    // holds.
    pFrom->Refresh(0, true, false);
    pTo->Refresh(0, true, false);
    EXPECT_EQ(pFrom->GetChildren().GetCount(), 0);
    EXPECT_EQ(pTo->GetChildren().GetCount(), 1);
  });
}

// Yes to the seeded rule's Delete question: the permission sentence
// follows and the rule stays on the server.
void ExpectTheSeededRulesDeleteRefused(TDemoRepos& t, CMergingPsp& tPsp)
{
  CMergePathNode* pRule = RuleNode(tPsp);
  ASSERT_NE(pRule, nullptr);
  // The answer stays set for the box that tells of the refusal as well, which follows the question
  // within the same command.
  CProbe::Record().nMessageBoxAnswer = wxID_YES;
  CProbe::Record().aMessageBoxes.clear();
  EXPECT_TRUE(pRule->OnTreeCmd(CMergePathNode::ID_DELETE, tPsp.GetPerspective()));
  // Both texts in this order: first the question, then the refusal. The record was cleared just
  // before, so nothing else may be in it.
  EXPECT_EQ(Messages(), (std::vector<std::string>{DELETE_QUESTION,
                                                  "You do not have permission to change merge rules of this stream."}));
  EXPECT_FALSE(RuleRows(t, StreamId(t, L"demo_dev"), StreamId(t, L"demo")).empty());
}

TEST(MergeRuleDlgGuiTest, ARefusedDeleteIsToldAndTheRuleStays)
{
  // Method 2 on type 47 is the deletion, and status 4 is the missing permission.
  RunInMerging({"--force-answer", "47:2:4"},
               [](TDemoRepos& t, CMergingPsp& tPsp) { ExpectTheSeededRulesDeleteRefused(t, tPsp); });
}

// A second user whose rights on demo's files leave out Edit: the server
// itself refuses both the save and the delete of the rule into demo.
TEST(MergeRuleDlgGuiTest, ASecondUserWithoutTheRightOnTheDestinationIsRefusedBothWays)
{
  // No answer is forced here, so the refusals come from the server's own check of the user's
  // rights.
  RunInMergingAsBobWithoutEditOnDemo([](TDemoRepos& t, CMergingPsp& tPsp) {
    const unsigned int nDemo = StreamId(t, L"demo");
    const std::string strBefore = RuleRows(t, StreamId(t, L"demo_dev"), nDemo);
    ASSERT_FALSE(strBefore.empty());
    ExpectTheSeededRulesSaveRefused(t, "You do not have permission to change merge rules of this stream.", "bob");
    // Checked before the delete is tried, so a change made by the refused save cannot be taken for
    // an effect of the delete.
    EXPECT_EQ(RuleRows(t, StreamId(t, L"demo_dev"), nDemo), strBefore) << "nothing changed";
    ExpectTheSeededRulesDeleteRefused(t, tPsp);
  });
}

TEST(MergeRuleDlgGuiTest, ARuleBetweenTwoStreamsIsTheSameNodeInBothStreamLists)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    const unsigned int nDev = StreamId(t, L"demo_dev");
    const unsigned int nDemo = StreamId(t, L"demo");
    CNode* pFrom = RulesFrom(t, nDev);
    CNode* pTo = RulesTo(t, nDemo);
    ASSERT_TRUE(pFrom != nullptr && pTo != nullptr);
    EXPECT_EQ(pFrom->GetTreeTxt().utf8_string(), "Merge Rules From");
    EXPECT_EQ(pTo->GetTreeTxt().utf8_string(), "Merge Rules To");
    // The lists have no children until they are read; both are refreshed before anything is
    // compared.
    pFrom->Refresh(0, true, false);
    pTo->Refresh(0, true, false);
    ASSERT_EQ(pFrom->GetChildren().GetCount(), 1);
    // The pointers are compared, not the texts. demo has two rules leading into it, so the list is
    // searched for the one that also leaves demo_dev.
    bool bSame = false;
    for (int i = 0; i < pTo->GetChildren().GetCount(); ++i)
      bSame = bSame || static_cast<CNode*>(pTo->GetChildren()[i]) == static_cast<CNode*>(pFrom->GetChildren()[0]);
    EXPECT_TRUE(bSame);
    // "Merge Rules" holds this same node too, so a change made to it through one list is seen in
    // all three.
    EXPECT_EQ(static_cast<CNode*>(pFrom->GetChildren()[0]), static_cast<CNode*>(RuleNode(tPsp)));

    // New on each list starts with its stream.
    std::vector<std::string> aFromLook, aToLook;
    CModalDriver tDriver;
    // Two scripts for two dialogs, used in the order they open: the first belongs to New on the
    // list of rules from demo_dev, the second to New on the list of rules into demo.
    tDriver.Script({[&](wxDialog& tDialog) {
                      aFromLook = {Text(tDialog, "edtSourceStream"), Text(tDialog, "edtTargetStream")};
                    },
                    CModalDriver::Press("btnCancel")});
    tDriver.Script({[&](wxDialog& tDialog) {
                      aToLook = {Text(tDialog, "edtSourceStream"), Text(tDialog, "edtTargetStream")};
                    },
                    CModalDriver::Press("btnCancel")});
    EXPECT_TRUE(pFrom->OnTreeCmd(ID_NEW, tPsp.GetPerspective()));
    EXPECT_TRUE(pTo->OnTreeCmd(ID_NEW, tPsp.GetPerspective()));
    // The list gives the side it stands for and leaves the other to be chosen: a source for the
    // rules from a stream, a destination for the rules into one.
    EXPECT_EQ(aFromLook, (std::vector<std::string>{"/demo/demo_dev", NO_STREAM}));
    EXPECT_EQ(aToLook, (std::vector<std::string>{NO_STREAM, "/demo"}));
  });
}

// The server puts an entry without a number before the real ones; the
// rule's commands pass over it.
TEST(MergeRuleDlgGuiTest, TheFirstPendingCommandsReachTheFirstRealWaitingChangeset)
{
  RunInMerging({"--placeholder-changes"}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CMergePathNode* pRule = RuleNode(tPsp);
    ASSERT_NE(pRule, nullptr);
    CMergePathChangesetNode* pFirst = static_cast<CMergePathChangesetNode*>(pRule->GetFirstPendingChange());
    ASSERT_NE(pFirst, nullptr);
    // The placeholder has no number, so a number other than 0 shows that it was passed over.
    ASSERT_NE(pFirst->GetChange().nID, 0u);
    const std::string strRef = pFirst->GetChange().pszID.ToUTF8String();
    ASSERT_NE(strRef, "0");

    // View: the changeset's own window, its interactive merge.
    CProbe::Record().aMessageBoxes.clear();
    EXPECT_TRUE(pRule->OnTreeCmd(CMergePathNode::ID_VIEW_PENDING, tPsp.GetPerspective()));
    // The reference of the first real changeset must be in the log line, with stream 2 as the
    // source and stream 1 as the destination. The window asks the server after the command has
    // returned, hence the wait.
    EXPECT_TRUE(TEST::IdleUntil(
      [&] { return t.tServer.LogHas("slow merge start from stream 2 references '" + strRef + "' into stream 1"); }))
      << t.tServer.Log();
    EXPECT_TRUE(Messages().empty()) << "viewing asks nothing";

    // Merge: the changeset's own merge, which asks first.
    CProbe::Record().nMessageBoxAnswer = wxID_CANCEL;
    EXPECT_TRUE(pRule->OnTreeCmd(CMergePathNode::ID_MERGE_PENDING, tPsp.GetPerspective()));
    EXPECT_FALSE(Messages().empty()) << "the merge asks first";

    // A double click on the rule opens no dialog.
    CModalDriver tDriver;
    pRule->OnTreeActivateItem(tPsp.GetPerspective());
    EXPECT_TRUE(tDriver.GetEntered().empty());
  });
}

TEST(MergeRuleDlgGuiTest, WhileTheConnectionIsDownNoListOffersNew)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    const unsigned int nDev = StreamId(t, L"demo_dev");
    CNode* aLists[] = {MergeRules(tPsp), RulesFrom(t, nDev), RulesTo(t, nDev)};
    // Checked while still connected, so that the refusal further down can come only from the lost
    // connection.
    for (CNode* pList : aLists)
    {
      ASSERT_NE(pList, nullptr);
      EXPECT_TRUE(pList->OnTreeUpdateUI(ID_NEW)) << pList->GetTreeTxt();
    }
    t.pServer->GetConnection()->GoOffline();
    for (CNode* pList : aLists)
      EXPECT_FALSE(pList->OnTreeUpdateUI(ID_NEW)) << pList->GetTreeTxt();
  });
}

// The stream's own access list made one entry: everyone, no right at all.
void NobodyReads(TDemoRepos& t, unsigned int nStreamID)
{
  // The order in which the values are added is the order the server reads them in: the stream, the
  // number of entries, then the single entry's two values. Adding them in another order would
  // change the meaning of the call.
  VCM::CBuffer arguments;
  arguments.Add(static_cast<uint32_t>(nStreamID));
  arguments.Add(static_cast<uint32_t>(1));
  arguments.Add(static_cast<uint32_t>(0));
  arguments.Add(static_cast<uint32_t>(0));
  VCM::CBuffer reply = t.pView->GetReposViewOnline()->MethodCall(172, arguments, false);
  // Starts at a value other than success, so a reply that does not set the status fails the check.
  uint8_t nStatus = 0xFF;
  reply.Get(nStatus);
  ASSERT_EQ(nStatus, 0);
}

// The children's texts in list order, so comparing them checks the order and the number of rules
// as well.
std::vector<std::string> Texts(CNode& tList)
{
  std::vector<std::string> aTexts;
  for (int i = 0; i < tList.GetChildren().GetCount(); ++i)
    aTexts.push_back(tList.GetChildren()[i]->GetTreeTxt().utf8_string());
  return aTexts;
}

TEST(MergeRuleDlgGuiTest, OnlyAvailableRulesIsAToggledOptionTheListFollows)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    // Sets a known start. The option is kept in the user's options, outside the window, and an
    // earlier value would turn the toggle the other way round.
    VRO::COptionsConfig().SetShowUnavailableMergePaths(false);
    NobodyReads(t, StreamId(t, L"demo_test"));
    CMergePathsNode* pRules = MergeRules(tPsp);
    ASSERT_NE(pRules, nullptr);
    // The rights were changed on the server alone, so the list has to be read again before the
    // rule disappears from it.
    pRules->Refresh(0, true, false);
    EXPECT_EQ(Texts(*pRules), std::vector<std::string>{RULE_DEV}) << "the rule out of a stream nobody reads hidden";
    EXPECT_TRUE(t.tServer.LogHas("merge rules into 0 from 0, available only")) << t.tServer.Log();
    // Builds a new menu for each look, because the check mark is set while the menu is filled. A
    // menu kept from before the command would still show the old state.
    auto fnChecked = [&] {
      CCommonMenu tMenu(&MainFrame(), false, false, false);
      pRules->PopulateTreeMenu(tMenu);
      wxMenuItem* pItem = tMenu.FindItem(CMergePathsNode::ID_SHOW_AVAILABLE_ONLY);
      EXPECT_NE(pItem, nullptr);
      EXPECT_EQ(pItem->GetItemLabel().utf8_string(), "Only &Show Available Merge Rules");
      return pItem != nullptr && pItem->IsCheckable() && pItem->IsChecked();
    };
    EXPECT_TRUE(fnChecked());
    EXPECT_TRUE(pRules->OnTreeUpdateUI(CMergePathsNode::ID_SHOW_AVAILABLE_ONLY));
    EXPECT_TRUE(pRules->OnTreeCmd(CMergePathsNode::ID_SHOW_AVAILABLE_ONLY, tPsp.GetPerspective()));
    // The option is stored the other way round from the menu item: "only available" unchecked
    // means that showing unavailable rules is true.
    EXPECT_TRUE(VRO::COptionsConfig().ShowUnavailableMergePaths());
    EXPECT_FALSE(fnChecked());
    // There is no Refresh here: the command itself must have read the list again.
    EXPECT_EQ(Texts(*pRules), (std::vector<std::string>{RULE_DEV, RULE_TEST}));
    const std::string strLog = t.tServer.Log();
    // The shorter text is the beginning of the longer one, so it counts both kinds of request. A
    // higher count, say 3 against 2, means that at least one request asked for all rules.
    EXPECT_GT(Count(strLog, "merge rules into 0 from 0"), Count(strLog, "merge rules into 0 from 0, available only"))
      << "all rules asked for";
    // Puts the option back, so that tests running later in the same process start with unavailable
    // rules hidden.
    VRO::COptionsConfig().SetShowUnavailableMergePaths(false);
  });
}

TEST(MergeRuleDlgGuiTest, WithoutItsResourceTheDialogEndsAtOnceAndSaysSo)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp& tPsp) {
    // Leaves the dialog's resource out of the archive. The object is kept alive over the command,
    // which has to run without that resource.
    TEST::CArchiveWithout tArchive(wxGetHomeDir().utf8_string(), {"MergePathDlg.xrc"});
    ASSERT_TRUE(tArchive.IsReady());
    CMergePathsNode* pRules = MergeRules(tPsp);
    ASSERT_NE(pRules, nullptr);
    CModalDriver tDriver;
    // Set up right before the command, so the errors compared below are those noted while New
    // runs.
    TEST::CLogRecorder tLog;
    // The command still counts as handled although no dialog appears; the user learns the reason
    // from the logged error.
    EXPECT_TRUE(pRules->OnTreeCmd(ID_NEW, tPsp.GetPerspective()));
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "no modal loop";
    EXPECT_EQ(tLog.GetErrors(), std::vector<std::string>{"The dialog resource 'MergePathDlg' could not be loaded."});
  });
}

} // namespace
} // namespace KOLVEX
