// The issue property sheet of servers before 2006.2, whose issue forms are
// records of positioned controls: reached from My Issues' New on a server
// of the 2006/1 profile, and its pages, coordinates, values, styles,
// attachments, history, read-only mode and geometry over forms a test
// writes into the server's store.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IssueFormSteps.h"
#include "ModalDriver.h"
#include "ToolbarClick.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXIssuesPsp.h"
#include "VWXMyIssuesNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSplitPspTB.h"
#include "VWXUserIssuePropSheet.h"
#include "VWXUserIssuePropSheetPg.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

const uint32_t BUG = 1;
const uint32_t SUMMARY = 1;
const uint32_t SEVERITY = 2;
const std::vector<std::string> OLD_SERVER = {"--profile", "2006/1"};

std::string Text(CNodePtr node)
{
  return node ? wxString(node->GetTreeTxt().wc_str()).utf8_string() : std::string();
}

// The tree book's page titles in order, "|" between them.
std::string PageTitles(CUserIssuePropSheet& tSheet)
{
  std::string strTitles;
  wxBookCtrlBase* pBook = tSheet.GetBookCtrl();
  for (size_t i = 0; pBook != nullptr && i < pBook->GetPageCount(); ++i)
    strTitles += (i == 0 ? "" : "|") + pBook->GetPageText(i).utf8_string();
  return strTitles;
}

template <class T>
T* Bound(CUserIssuePropSheetPg* pPage, uint32_t nFieldID)
{
  CUserIssuePropSheetPg::TCtrlData data;
  return pPage->GetControls().GetAt(nFieldID, data) ? dynamic_cast<T*>(data.pCtrl) : nullptr;
}

// The road: My Issues' New Bug on the old server opens the sheet of the
// stored form "General"; OK creates the issue with the typed summary and
// the default severity, and My Issues counts it.
TEST(UserIssuePropSheetGuiTest, NewOnAnOldServerCreatesTheIssueThroughTheFormSheet)
{
  RunOnDemoRepos(
    OLD_SERVER,
    [](TDemoRepos& t) {
      CIssuesPsp* pPsp = PressIssuesTool(t);
      ASSERT_NE(pPsp, nullptr);
      CMyIssuesNode* pMine = static_cast<CMyIssuesNode*>(t.pFactory->GetMyIssuesNode());
      ASSERT_NE(pMine, nullptr);
      ASSERT_TRUE(WaitFor([&] { return pMine->OnTreeUpdateUI(CMyIssuesNode::N_FIRST_NEW_CMD); }))
        << "New Bug is enabled on the old server";
      std::string strTitle, strPages;
      wxPoint tSummaryAt, tExpectedAt;
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& tDialog) {
                        CUserIssuePropSheet* pSheet = dynamic_cast<CUserIssuePropSheet*>(&tDialog);
                        ASSERT_NE(pSheet, nullptr);
                        strTitle = pSheet->GetTitle().utf8_string();
                        strPages = PageTitles(*pSheet);
                        ASSERT_EQ(pSheet->GetFormPages().size(), 1u);
                        CUserIssuePropSheetPg* pPage = pSheet->GetFormPages()[0];
                        wxTextCtrl* pSummary = Bound<wxTextCtrl>(pPage, SUMMARY);
                        ASSERT_NE(pSummary, nullptr);
                        tSummaryAt = pSummary->GetPosition();
                        tExpectedAt = pPage->ConvertDialogToPixels(wxPoint(60, 4));
                        ASSERT_NE(Bound<wxChoice>(pPage, SEVERITY), nullptr);
                        EXPECT_EQ(Bound<wxChoice>(pPage, SEVERITY)->GetStringSelection().utf8_string(), "Medium");
                        pSummary->SetValue(L"Old crash");
                      },
                      CModalDriver::Screenshot("old-issue-sheet"), CModalDriver::PressId(wxID_OK)});
      ASSERT_TRUE(ClickTool(pPsp->GetFilterTB(), static_cast<int>(CMyIssuesNode::N_FIRST_NEW_CMD)));
      ASSERT_TRUE(WaitFor([&] { return tDriver.GetEntered().size() == 1 && tDriver.GetOpen() == 0; }));
      EXPECT_EQ(strTitle, "New Bug");
      EXPECT_EQ(strPages, "General|Files") << "no History for a new issue";
      EXPECT_EQ(tSummaryAt, tExpectedAt) << "(60, 4) dialog units";
      EXPECT_EQ(t.tServer.Rows("SELECT field_id, value FROM issue_value WHERE issue_id = 1 ORDER BY field_id"),
                "1|Old crash;2|Medium");
      EXPECT_EQ(ReadIssue(t, 1).strRef.ToUTF8String(), "BUG-1");
      EXPECT_TRUE(WaitFor([&] { return Text(CNodePtr(pMine)) == "My Issues (1)"; })) << Text(CNodePtr(pMine));
    },
    "A");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
