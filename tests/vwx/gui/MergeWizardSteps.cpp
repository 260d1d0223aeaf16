/*
 * Sets up the merge wizard's demo for a test and supplies the steps that drive it. RunOnMergeDemo
 * starts the demo repository, adds and updates a workspace, runs the test body and then checks the
 * log for errors. The step makers only return closures; their work happens later, when a modal
 * driver calls them with the open dialog. Inside a step, controls are looked up by resource name,
 * or through WizardOf and its pages. A failed ASSERT ends that one step, not the test body around
 * it.
 */
#include "MergeWizardSteps.h"

#include "GuiHarness.h"
#include "ListTickPixels.h"
#include "LogRecorder.h"
#include "TwoUsersFixture.h"
#include "VCMDirectories.h"
#include "VCMFilePath.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VWXChangesetNode.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergeChangesetsNode.h"
#include "VWXMergeWizChangesPage.h"
#include "VWXMergeWizDstStreamPage.h"
#include "VWXMergeWizStreamPage.h"
#include "VWXMergeWizard.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamSelectionPanel.h"
#include "VWXStreamTreeCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>
#include <algorithm>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

namespace {

const unsigned int DEMO = 1;
// The demo's features as tools/run.sh gives them: changes in workspaces
// among them.
const char RUN_SCRIPT_FLAGS[] = "demo:0x298A2";

// Every failure, whether no workspace list, a refused add or a failed update, comes back as an
// empty reference, so the caller needs just one IsOk check.
VRW::TObjectRef<VRW::CWorkspace> AddDemoWorkspace(VRO::CReposViewProxy* pView, const std::string& strFolder)
{
  VCM::EnsureDirectoryExists(VCM::CString(wxString::FromUTF8(strFolder)), true, 0700);
  VCM::CArray<VCM::CFilePath> aLocal;
  aLocal.Add(VCM::CFilePath(wxString::FromUTF8(strFolder)));
  VCM::CArray<VCM::CFilePath> aStream;
  // One entry on each side: the empty stream path goes with the local folder above.
  aStream.Add(VCM::CFilePath());
  uint32_t nID = 0;
  VRO::CWorkspaceEnum* pWorkspaces = pView->GetWorkspaceEnum();
  if (pWorkspaces == nullptr ||
      !pWorkspaces->AddWorkspace(DEMO, 0, L"/demo", aStream, aLocal, &nID, false, false, false, L"A", false, false))
    return VRW::TObjectRef<VRW::CWorkspace>();
  VRW::TObjectRef<VRW::CWorkspace> ws = pWorkspaces->GetWorkspaceByID(nID);
  if (!ws.IsOk() || !UpdateWorkspace(*ws.GetObject()))
    return VRW::TObjectRef<VRW::CWorkspace>();
  return ws;
}

template <class T>
T* FindBelow(wxWindow* pWindow)
{
  if (T* pFound = dynamic_cast<T*>(pWindow))
    return pFound;
  for (wxWindow* pChild : pWindow->GetChildren())
    if (T* pFound = FindBelow<T>(pChild))
      return pFound;
  return nullptr;
}

// Gives null both when no window has that name and when the window is of another class, so callers
// test once for either case.
template <class T>
T* Named(wxDialog& dialog, const char* pszName)
{
  return dynamic_cast<T*>(dialog.FindWindow(wxXmlResource::GetXRCID(pszName)));
}

std::string Label(wxDialog& dialog, const char* pszName)
{
  wxStaticText* pText = Named<wxStaticText>(dialog, pszName);
  return pText != nullptr ? pText->GetLabelText().utf8_string() : std::string("<none>");
}

VWX::CListView* ChangesList(wxDialog& dialog)
{
  VWX::CMergeWizChangesPage* pPage = WizardOf(dialog).GetChangesPage();
  return pPage != nullptr ? pPage->GetListView() : nullptr;
}

} // namespace

// The extra flags go after the repository's own. If the workspace or its root node cannot be made,
// the ASSERT leaves the lambda and fnTest is not called.
void RunOnMergeDemo(const std::vector<std::string>& aExtra, const std::function<void(TMergeDemo&)>& fnTest)
{
  std::vector<std::string> aFlags = {"--repository", RUN_SCRIPT_FLAGS};
  aFlags.insert(aFlags.end(), aExtra.begin(), aExtra.end());
  RunOnDemoRepos(aFlags, [&](TDemoRepos& t) {
    const std::string strFolder = t.strHome + "/WD";
    VRW::TObjectRef<VRW::CWorkspace> ws = AddDemoWorkspace(t.pView, strFolder);
    ASSERT_TRUE(ws.IsOk());
    VWX::CMappingFolderNodePtr root = t.pFactory->GetMappingNode(ws);
    VWX::CMappingFolderNode* pRoot = static_cast<VWX::CMappingFolderNode*>(root);
    ASSERT_NE(pRoot, nullptr);
    // Drops what set-up may have recorded, because tests compare the whole list of boxes, for
    // instance with exactly one expected text.
    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().aMessageStyles.clear();
    CLogRecorder tLog;
    // Lives on this stack frame and holds a reference to the fixture, so nothing may keep it after
    // fnTest returns.
    TMergeDemo tDemo{t, ws, strFolder, pRoot, static_cast<VWX::CMappingNodeFactory*>(pRoot->GetNodeFactory())};
    fnTest(tDemo);
    // Buffered log messages must reach the log target before the errors are read.
    wxLog::FlushActive();
    EXPECT_TRUE(tLog.GetErrors().empty()) << ::testing::PrintToString(tLog.GetErrors());
  });
}

VWX::CMergeWizard& WizardOf(wxDialog& dialog)
{
  VWX::CMergeWizard* pWizard = dynamic_cast<VWX::CMergeWizard*>(&dialog);
  EXPECT_NE(pWizard, nullptr) << dialog.GetTitle();
  return *pWizard;
}

std::string PageTitle(wxDialog& dialog)
{
  return Label(dialog, "lblTitle");
}

std::string PageQuestion(wxDialog& dialog)
{
  return Label(dialog, "lblQuestion");
}

// A button that is missing counts as off, the same as one that is hidden or disabled.
bool IsButtonOn(wxDialog& dialog, const char* pszName)
{
  wxButton* pButton = Named<wxButton>(dialog, pszName);
  return pButton != nullptr && pButton->IsShown() && pButton->IsEnabled();
}

// The closure keeps the pointer, not a copy of the text, so pass a literal or a string that
// outlives the script. The same holds for the other steps that take a name or path.
CModalDriver::TStep ExpectPage(const char* pszTitle)
{
  return [pszTitle](wxDialog& dialog) { EXPECT_EQ(PageTitle(dialog), pszTitle); };
}

// Must come in the script after the source page has been shown, since the picker does not exist
// before that.
CModalDriver::TStep PickSource(const wchar_t* pszPath)
{
  return [pszPath](wxDialog& dialog) {
    VWX::CMergeWizStreamPage* pPage = WizardOf(dialog).GetSrcStreamPage();
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(pPage->GetPicker(), nullptr) << "the picker is made at the first visit";
    ASSERT_TRUE(pPage->GetPicker()->SetSelection(VCM::CFilePath(pszPath), VCM::CFilePath())) << wxString(pszPath);
  };
}

CModalDriver::TStep PickDestination(const char* pszName)
{
  return [pszName](wxDialog& dialog) {
    VWX::CMergeWizDstStreamPage* pPage = WizardOf(dialog).GetDstStreamPage();
    ASSERT_NE(pPage, nullptr);
    wxTreeCtrl* pTree = pPage->GetStreamTree()->GetNormalTree();
    ASSERT_NE(pTree, nullptr);
    const wxTreeItemId root = pTree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    wxTreeItemIdValue cookie;
    wxTreeItemId child = pTree->GetFirstChild(root, cookie);
    // Looks at the root's direct children only. When no name matches, the loop ends on an invalid
    // item, which the next check reports.
    while (child.IsOk() && pTree->GetItemText(child).utf8_string() != pszName)
      child = pTree->GetNextChild(root, cookie);
    ASSERT_TRUE(child.IsOk()) << pszName;
    pTree->SelectItem(child);
  };
}

CModalDriver::TStep ChooseType(const char* pszName)
{
  return [pszName](wxDialog& dialog) {
    wxRadioButton* pButton = Named<wxRadioButton>(dialog, pszName);
    ASSERT_NE(pButton, nullptr) << pszName;
    pButton->SetValue(true);
    // SetValue sends no event in wxWidgets, so the wizard would not hear of the choice without
    // this one.
    wxCommandEvent tEvent(wxEVT_RADIOBUTTON, pButton->GetId());
    tEvent.SetEventObject(pButton);
    tEvent.SetInt(1);
    pButton->ProcessWindowEvent(tEvent);
  };
}

CModalDriver::TStep SetOption(const char* pszName, bool bValue)
{
  return [pszName, bValue](wxDialog& dialog) {
    wxCheckBox* pBox = Named<wxCheckBox>(dialog, pszName);
    ASSERT_NE(pBox, nullptr) << pszName;
    CModalDriver::Click(pBox, bValue);
  };
}

// Works in two passes: clear the selection, then select the wanted rows and check them together.
// The numbers are copied into the closure because the caller's list is usually a temporary.
CModalDriver::TStep TickChangesets(const std::vector<unsigned int>& aRefs)
{
  return [aRefs](wxDialog& dialog) {
    VWX::CListView* pList = ChangesList(dialog);
    ASSERT_NE(pList, nullptr);
    // A row left selected from before would otherwise be ticked along with the wanted ones.
    for (long nRow = 0; nRow < pList->GetItemCount(); ++nRow)
      pList->SetItemState(nRow, 0, wxLIST_STATE_SELECTED);
    size_t nFound = 0;
    for (long nRow = 0; nRow < pList->GetItemCount(); ++nRow)
    {
      const VWX::CChangesetNode* pNode = VWX::CMergeChangesetsNode::AsChangeset(pList->GetItemNode(nRow));
      if (pNode == nullptr)
        continue;
      for (unsigned int nRef : aRefs)
        if (pNode->GetChange().nRefNo == nRef)
        {
          pList->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
          ++nFound;
        }
    }
    // Stops before anything is ticked if a number is not listed: for {2, 3} with no row 3, nFound
    // is 1 against 2, and the message prints the rows that are there.
    ASSERT_EQ(nFound, aRefs.size()) << ::testing::PrintToString(ChangesetRows(dialog));
    pList->DoEditCheck(true);
  };
}

// Compares the drawn box with the expected numbers, and consults the node's own flag only for rows
// not in aRefs.
CModalDriver::TStep ExpectTicksDrawn(const std::vector<unsigned int>& aRefs)
{
  return [aRefs](wxDialog& dialog) {
    VWX::CListView* pList = ChangesList(dialog);
    ASSERT_NE(pList, nullptr);
    size_t nTicked = 0;
    for (long nRow = 0; nRow < pList->GetItemCount(); ++nRow)
    {
      const VWX::CChangesetNode* pNode = VWX::CMergeChangesetsNode::AsChangeset(pList->GetItemNode(nRow));
      if (pNode == nullptr)
        continue;
      const unsigned int nRef = pNode->GetChange().nRefNo;
      const bool bTicked = std::find(aRefs.begin(), aRefs.end(), nRef) != aRefs.end();
      // A row whose flag is set but which cannot be ticked shows its box
      // empty until its next update: only the clear rows must be empty.
      if (bTicked)
      {
        EXPECT_TRUE(RowShowsTick(*pList, nRow)) << "changeset " << nRef << " is ticked";
        ++nTicked;
      }
      else if (!pList->GetItemNode(nRow)->IsChecked())
      {
        EXPECT_FALSE(RowShowsTick(*pList, nRow)) << "changeset " << nRef << " is clear";
      }
    }
    // Catches numbers with no row at all, which the loop cannot notice.
    EXPECT_EQ(nTicked, aRefs.size());
  };
}

// Put it before the press that opens the box; the answer stays set for later boxes until something
// changes it.
CModalDriver::TStep AnswerBoxesWith(int nAnswer)
{
  return [nAnswer](wxDialog&) { CProbe::Record().nMessageBoxAnswer = nAnswer; };
}

// Gives a lambda the type of the ready-made steps, so both can stand in one script.
CModalDriver::TStep Step(const std::function<void(wxDialog&)>& fnStep)
{
  return fnStep;
}

// Lists rows that are not changesets too. The mark is always four characters, so "[x] 2|Not
// Integrated" yields its number from position 4 up to the bar.
std::vector<std::string> ChangesetRows(wxDialog& dialog)
{
  std::vector<std::string> aRows;
  VWX::CListView* pList = ChangesList(dialog);
  if (pList == nullptr)
    return aRows;
  for (long nRow = 0; nRow < pList->GetItemCount(); ++nRow)
  {
    VWX::CNodePtr node = pList->GetItemNode(nRow);
    aRows.push_back((node && node->IsChecked() ? "[x] " : "[ ] ") + pList->GetItemText(nRow, 0).utf8_string() + "|" +
                    pList->GetItemText(nRow, VWX::CMergeChangesetsNode::N_STATUS_COL).utf8_string());
  }
  return aRows;
}

// Skips rows that are not changesets. The map sorts by number, so the list's order is lost, and
// without a list it is empty.
std::map<unsigned int, std::string> ChangesetDescriptions(wxDialog& dialog)
{
  std::map<unsigned int, std::string> mapDescriptions;
  VWX::CListView* pList = ChangesList(dialog);
  for (long nRow = 0; pList != nullptr && nRow < pList->GetItemCount(); ++nRow)
    if (const VWX::CChangesetNode* pNode = VWX::CMergeChangesetsNode::AsChangeset(pList->GetItemNode(nRow)))
      mapDescriptions[pNode->GetChange().nRefNo] = pNode->GetChange().pszDescription.ToUTF8String();
  return mapDescriptions;
}

std::vector<std::string> ChangesetHeaders(wxDialog& dialog)
{
  std::vector<std::string> aHeaders;
  VWX::CListView* pList = ChangesList(dialog);
  if (pList == nullptr)
    return aHeaders;
  for (int nColumn = 0; nColumn < pList->GetColumnCount(); ++nColumn)
  {
    wxListItem tItem;
    // The mask tells GetColumn which fields to fetch; without it the text would stay empty.
    tItem.SetMask(wxLIST_MASK_TEXT);
    pList->GetColumn(nColumn, tItem);
    aHeaders.push_back(tItem.GetText().utf8_string());
  }
  return aHeaders;
}

} // namespace TEST
} // namespace KOLVEX
