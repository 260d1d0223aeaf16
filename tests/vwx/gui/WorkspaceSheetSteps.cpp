/*
 * Lets GUI tests create a workspace through its property sheet, as a user would, and open it in
 * its perspective. The steps for the sheet are queued in a CModalDriver before the command that
 * opens it is sent, because the modal loop holds that command until the dialog closes. Inside the
 * loop the page helpers find their windows by class among the dialog's descendants. The outcome is
 * read from the server's list of workspaces, and what the client opens afterwards is awaited over
 * idle turns.
 */
#include "WorkspaceSheetSteps.h"

#include "DemoReposFixture.h"

#include "GuiHarness.h"
#include "VCMFilePath.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceCalls.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamAndStreamFolderTreeCtrl.h"
#include "VWXWorkspacePropSheetGenPg.h"
#include "VWXWsPsp.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace KOLVEX {
namespace TEST {

namespace {

// Searches depth first: a child is tested before its own descendants, and those before the next
// sibling. The window passed in is not tested itself and must not be null.
template <typename T>
T* FindBelow(wxWindow* pWindow)
{
  for (wxWindow* pChild : pWindow->GetChildren())
  {
    if (T* pFound = dynamic_cast<T*>(pChild))
      return pFound;
    if (T* pFound = FindBelow<T>(pChild))
      return pFound;
  }
  return nullptr;
}

} // namespace

void RunOnDemoClient(const std::vector<std::string>& aExtra, const std::function<void(TDemoClient&)>& fnTest)
{
  RunOnDemoRepos(
    aExtra,
    [&](TDemoRepos& tDemo) {
      // The values follow the field order of TDemoClient. Its tServer is a reference and the
      // struct is local, so fnTest must not keep either beyond its return.
      TDemoClient tClient{tDemo.pServer, tDemo.pRepos, tDemo.tServer, tDemo.strHome};
      fnTest(tClient);
    },
    "alice");
}

// An empty list can mean no workspaces, but also no factory, no view or no online connection;
// callers cannot tell these apart.
std::vector<WIRE::TWorkspaceRecord> ServerWorkspaces(VWX::CReposNode& repos)
{
  std::vector<WIRE::TWorkspaceRecord> aRecords;
  VRO::CReposViewProxy* pProxy = repos.GetFactory() != nullptr ? repos.GetFactory()->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (view.IsOk())
    VRO::CWorkspaceCalls(*view.GetObject()).List(aRecords);
  return aRecords;
}

bool Told(const std::string& strText)
{
  const std::vector<std::string>& aBoxes = CProbe::Record().aMessageBoxes;
  return std::find(aBoxes.begin(), aBoxes.end(), strText) != aBoxes.end();
}

void LetThePagePropose()
{
  wxTheApp->ProcessIdle();
}

uint32_t CreateThroughSheet(TDemoClient& t, const wchar_t* pszStream, const wchar_t* pszName)
{
  const size_t nBefore = ServerWorkspaces(*t.pRepos).size();
  CModalDriver tDriver;
  tDriver.Script({ChooseStream(pszStream),
                  [pszName](wxDialog& dialog) {
                    // The proposal has to be made before the name is typed, since it follows the
                    // stream chosen in the step before; a later idle turn would otherwise still
                    // have it to make.
                    LetThePagePropose();
                    if (pszName != nullptr)
                      TypeInto(GeneralPageOf(dialog)->GetNameBox(), pszName);
                  },
                  CModalDriver::PressId(wxID_OK)});
  t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective());
  const std::vector<WIRE::TWorkspaceRecord> aAfter = ServerWorkspaces(*t.pRepos);
  // Exactly one workspace more counts as success, and the last record is taken as the new one.
  // With 2 before and 3 after, the third record's ID is returned; a sheet that created nothing
  // leaves 2 and gives 0.
  return aAfter.size() == nBefore + 1 ? aAfter.back().id : 0;
}

VWX::CListView* OpenNewWorkspaceRoot(TDemoClient& t, const wchar_t* pszStream, const wchar_t* pszFile,
                                     VWX::CMappingFolderNode*& pRoot)
{
  // Cleared first so that an early failure leaves null. If only the wait for the file fails, pRoot
  // is already set although the result is null.
  pRoot = nullptr;
  MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
  const uint32_t nWorkspace = CreateThroughSheet(t, pszStream);
  EXPECT_NE(nWorkspace, 0u);
  VWX::CWsPsp* pPsp = nullptr;
  // Without a workspace the wait is skipped. Otherwise the cast stays null until the active
  // perspective is a workspace perspective.
  if (nWorkspace == 0 || !IdleUntil([&] {
        pPsp = dynamic_cast<VWX::CWsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
        return pPsp != nullptr;
      }))
  {
    ADD_FAILURE() << "the workspace's perspective opens";
    return nullptr;
  }
  // The workspace's folder opened in the perspective, as a click on it in
  // the tree does once the pointer rests: its files in the list.
  pRoot = RootOf(t, nWorkspace);
  if (pRoot == nullptr)
  {
    ADD_FAILURE() << "the workspace's root";
    return nullptr;
  }
  pPsp->OpenWindow(VWX::CNodePtr(pRoot), VWX::WND_LAUNCH_CURRENT_TAB, 0);
  VWX::CListView* pList = nullptr;
  // The list is fetched anew at each turn, as the displayed window may change while the folder
  // opens, and its rows may arrive later than the window.
  if (!IdleUntil([&] {
        pList = dynamic_cast<VWX::CListView*>(pPsp->GetDisplayIWnd());
        return pList != nullptr && pList->FindItem(-1, pszFile) >= 0;
      }))
  {
    ADD_FAILURE() << "the workspace's root lists " << wxString(pszFile).utf8_string();
    return nullptr;
  }
  return pList;
}

// Expects the repository to have its factory and view already; only an ID the view does not know
// is answered with null.
VWX::CMappingFolderNode* RootOf(TDemoClient& t, uint32_t nID)
{
  VRO::CWorkspaceEnum* pWorkspaces = t.pRepos->GetFactory()->GetReposView()->GetWorkspaceEnum();
  VRW::TObjectRef<VRW::CWorkspace> workspace = pWorkspaces->GetWorkspaceByID(nID);
  if (!workspace.IsOk())
    return nullptr;
  VWX::CMappingFolderNodePtr root = t.pRepos->GetFactory()->GetMappingNode(workspace);
  return static_cast<VWX::CMappingFolderNode*>(root);
}

VWX::CWorkspacePropSheetGenPg* GeneralPageOf(wxDialog& dialog)
{
  return FindBelow<VWX::CWorkspacePropSheetGenPg>(&dialog);
}

VWX::CStreamAndStreamFolderTreeCtrl* StreamsPageOf(wxDialog& dialog)
{
  return FindBelow<VWX::CStreamAndStreamFolderTreeCtrl>(&dialog);
}

CModalDriver::TStep ChooseStream(const wchar_t* pszPath, const wchar_t* pszFolder)
{
  // The step captures the pointers, not the text, so both strings must live until the modal loop
  // runs it; literals do. A failed assertion ends this step only, not the steps queued after it.
  return [pszPath, pszFolder](wxDialog& dialog) {
    VWX::CStreamAndStreamFolderTreeCtrl* pTree = StreamsPageOf(dialog);
    ASSERT_NE(pTree, nullptr);
    ASSERT_TRUE(pTree->SetSelection(VCM::CFilePath(pszPath), VCM::CFilePath(pszFolder)))
      << "no stream " << wxString(pszPath) << " folder " << wxString(pszFolder);
  };
}

void TypeInto(wxWindow* pBox, const wxString& strText)
{
  wxTextCtrl* pText = wxDynamicCast(pBox, wxTextCtrl);
  ASSERT_NE(pText, nullptr);
  // SetValue sends the text event that typing would; ChangeValue would set the text silently, and
  // the page would not hear of it.
  pText->SetValue(strText);
}

} // namespace TEST
} // namespace KOLVEX
