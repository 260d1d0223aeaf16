// The "Merge Changeset" window of a stream's interactive merge, in a modal
// floating frame: it takes the loaded merge over from its node, which is
// free again, names the destination and lists the references and the
// changesets that follow; closing it lets the merge go.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "VROStream.h"
#include "VWXFloatingFrame.h"
#include "VWXMainFrame.h"
#include "VWXMergeChangesetPanel.h"
#include "VWXSlowMergeChangesetNode.h"
#include "VWXStreamNodeFactory.h"

#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::App;
using TEST::MainFrameBase;
using TEST::MainWindow;
using TEST::RunInFullClient;

// An empty name or path is a case of its own here: the panel's target text falls back from the
// path to the name and then to the id.
VRO::TStream Stream(uint32_t nID, const wchar_t* pszName, const wchar_t* pszPath)
{
  VRO::TStream stream;
  stream.nID = nID;
  stream.strName = pszName;
  stream.strPath = pszPath;
  return stream;
}

VCM::CArray<VCM::CString> References(const std::vector<const wchar_t*>& aTexts)
{
  VCM::CArray<VCM::CString> aReferences;
  for (const wchar_t* pszText : aTexts)
    aReferences.Add(VCM::CString(pszText));
  return aReferences;
}

VRO::TChange Change(uint32_t nID, const wchar_t* pszText)
{
  VRO::TChange change;
  change.nID = nID;
  change.pszID = pszText;
  return change;
}

std::vector<std::string> ListedChanges(wxWindow& tPanel)
{
  std::vector<std::string> aRows;
  // A missing list gives a row no real list would have, so the comparison fails with a readable
  // text and is not mistaken for an empty list.
  wxListCtrl* pList = dynamic_cast<wxListCtrl*>(tPanel.FindWindow("lstChanges"));
  if (pList == nullptr)
    return {"<no list>"};
  for (long i = 0; i < pList->GetItemCount(); ++i)
    aRows.push_back(pList->GetItemText(i).utf8_string());
  return aRows;
}

std::string Label(wxWindow& tPanel, const char* pszName)
{
  wxStaticText* pText = dynamic_cast<wxStaticText*>(tPanel.FindWindow(pszName));
  return pText != nullptr ? pText->GetLabel().utf8_string() : "<none>";
}

// The loop's turns a closed frame takes to go: the idle pass that asks,
// the queued call that destroys it, the pass that deletes it.
void IdlePasses()
{
  App().ProcessIdle();
  App().ProcessPendingEvents();
  App().ProcessIdle();
}

TEST(MergeChangesetPanelGuiTest, TheModalFrameTakesTheLoadedMergeAndShowsItsReferencesAndTarget)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CStreamNodeFactory factory(nullptr, Stream(2, L"demo_dev", L"demo/demo_dev"));
    CSlowMergeChangesetNode* pNode =
      static_cast<CSlowMergeChangesetNode*>(factory.GetSlowMergeChangesetNode(1, References({L"7", L"9"})));
    ASSERT_NE(pNode, nullptr);
    // The merge is put together by hand, so no server takes part: 7 and 9 are the references being
    // merged, 12 and 14 the changesets that follow.
    auto pMerge = std::make_unique<CSlowMergeChangesetNode::TLoadedMerge>();
    pMerge->nDstStreamID = 1;
    pMerge->astrChangeIDs = References({L"7", L"9"});
    pMerge->aRemaining.Add(Change(12, L"12"));
    pMerge->aRemaining.Add(Change(14, L"14"));
    pMerge->tDstStream = Stream(1, L"demo", L"demo");
    // Ownership goes to the node, pMerge is empty from here on, and the node counts as in use.
    pNode->KeepLoadedMerge(std::move(pMerge));
    ASSERT_TRUE(pNode->InUse());
    // The factory has one node for these merges. While it is in use a request gives null, even
    // with other references.
    EXPECT_EQ(static_cast<CNode*>(CNodePtr(factory.GetSlowMergeChangesetNode(1, References({L"5"})))), nullptr)
      << "in use until a window takes the merge";

    // Not deleted here: wx destroys the frame after Close, over the turns that IdlePasses runs.
    CFloatingFrame* pFrame = new CFloatingFrame(true);
    pFrame->OpenWindow(CNodePtr(pNode), WND_LAUNCH_DEFAULT, 0);
    EXPECT_TRUE(pFrame->IsShown());
    EXPECT_EQ(pFrame->GetTitle(), "Merge Changeset");
    EXPECT_FALSE(MainWindow().IsEnabled()) << "modal";
    wxWindow* pPanel = pFrame->FindWindow("pnlMergeChangeset");
    ASSERT_NE(pPanel, nullptr);
    EXPECT_NE(dynamic_cast<CMergeChangesetPanel*>(pPanel), nullptr);
    // The frame returns the panel as its IWndDetail base, so the window pointer is cast to that
    // base before the two are compared.
    EXPECT_EQ(pFrame->GetDisplayIWnd(), dynamic_cast<IWndDetail*>(pPanel));
    EXPECT_EQ(dynamic_cast<IWndDetail*>(pPanel)->GetWndType(), IWndDetail::WND_TYPE_CHANGESET);
    EXPECT_EQ(Label(*pPanel, "stcTarget"), "Merge into 'demo'");
    EXPECT_EQ(ListedChanges(*pPanel), (std::vector<std::string>{"7", "9"}));
    // The line is made of the pszID texts of aRemaining, joined by commas.
    EXPECT_EQ(Label(*pPanel, "stcRemaining"), "Merged one by one afterwards: 12, 14");
    EXPECT_TRUE(pPanel->FindWindow("stcRemaining")->IsShown());

    EXPECT_FALSE(pNode->InUse()) << "the window has the merge now";
    EXPECT_EQ(pNode->GetLoadedMerge(), nullptr);
    // The same node object comes back although the destination is now 3: the node is reused, not
    // made anew.
    EXPECT_EQ(static_cast<CNode*>(CNodePtr(factory.GetSlowMergeChangesetNode(3, References({L"5"})))), pNode)
      << "free for the next merge";

    // The weak reference turns null when wx destroys the panel; a plain pointer could not be asked
    // after that.
    wxWeakRef<wxWindow> panel(pPanel);
    pFrame->Close(true);
    IdlePasses();
    EXPECT_EQ(panel.get(), nullptr) << "the merge goes with its window";
    EXPECT_TRUE(MainWindow().IsEnabled());
  });
}

TEST(MergeChangesetPanelGuiTest, ANodeWithNothingLoadedShowsItsOwnReferencesWithoutFollowers)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CStreamNodeFactory factory(nullptr, Stream(2, L"demo_dev", L"demo/demo_dev"));
    CSlowMergeChangesetNode* pNode =
      static_cast<CSlowMergeChangesetNode*>(factory.GetSlowMergeChangesetNode(3, References({L"4"})));
    ASSERT_NE(pNode, nullptr);
    CFloatingFrame* pFrame = new CFloatingFrame(true);
    pFrame->OpenWindow(CNodePtr(pNode), WND_LAUNCH_DEFAULT, 0);
    wxWindow* pPanel = pFrame->FindWindow("pnlMergeChangeset");
    ASSERT_NE(pPanel, nullptr);
    // No merge was kept in the node, so there is no stream record with a name or path, and the
    // text uses the id 3 the factory was given.
    EXPECT_EQ(Label(*pPanel, "stcTarget"), "Merge into stream 3");
    EXPECT_EQ(ListedChanges(*pPanel), std::vector<std::string>{"4"});
    // The text control exists here too but stays hidden, since nothing follows.
    EXPECT_FALSE(pPanel->FindWindow("stcRemaining")->IsShown());
    EXPECT_FALSE(pNode->InUse());
    pFrame->Close(true);
    IdlePasses();
  });
}

TEST(MergeChangesetPanelGuiTest, TheTargetIsNamedByPathThenNameThenID)
{
  struct TCase
  {
    VRO::TStream tStream;
    const char* pszText;
  };
  // One case for each step of the fallback: with both present the path wins, without a path the
  // name is used, and without either the id.
  const std::vector<TCase> aCases = {{Stream(1, L"demo", L"demo/x"), "Merge into 'demo/x'"},
                                     {Stream(1, L"demo", L""), "Merge into 'demo'"},
                                     {Stream(6, L"", L""), "Merge into stream 6"}};
  for (const TCase& tCase : aCases)
    EXPECT_EQ(CMergeChangesetPanel::GetTargetText(tCase.tStream).utf8_string(), tCase.pszText);
  // No followers give an empty text, which goes with the hidden line of the test above.
  EXPECT_TRUE(CMergeChangesetPanel::GetRemainingText(VCM::CArray<VRO::TChange>()).IsEmpty());
}

} // namespace
} // namespace KOLVEX
