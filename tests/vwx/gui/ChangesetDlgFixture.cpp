/*
 * Hosts a changeset window in a frame of its own and feeds it either scripted data or the real
 * records of workspace A. CDlgHost::Open builds the window over a data object, and the window then
 * calls back into that object. CTestData answers these calls from public fields the test sets, and
 * notes what it was asked. The free functions at the end work on the two-user setup and on the
 * items list: they find or open things by command, or read rows as text. Several of them pump
 * events through WaitFor, so windows may change while they run.
 */
#include "ChangesetDlgFixture.h"

#include "GuiHarness.h"
#include "VCMFilePath.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgResolveData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"
#include "VWXNotebook.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/splitter.h>

#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

// Nothing here sets this back to zero, so it keeps counting from one host to the next within a
// process.
int CTestData::s_nDeleted = 0;

CDlgHost::CDlgHost()
  : m_pFrame(new wxFrame(nullptr, wxID_ANY, L"Changeset host", wxPoint(20, 20), wxSize(900, 700))),
    m_pPerspective(nullptr)
{
  m_pPerspective = new CHostPerspective(m_pFrame);
  m_pFrame->Show();
}

CDlgHost::~CDlgHost()
{
  // The weak reference is null if the test has already closed the window, which keeps it from
  // being destroyed twice.
  if (m_tDlg)
    m_tDlg->Destroy();
  // The changeset window, a child, went at once and left the perspective;
  // the frame goes at the next idle turn.
  m_pFrame->Destroy();
  delete m_pPerspective;
}

VWX::CChangesetDlg* CDlgHost::Open(VWX::CChangesetDlgData* pData)
{
  VWX::CChangesetDlg* pDlg = new VWX::CChangesetDlg(nullptr, VWX::CPerspectivePtr(m_pPerspective), pData);
  // Only one window is tracked: a second Open overwrites this reference, and the destructor would
  // then destroy just the newer window before the perspective goes.
  m_tDlg = pDlg;
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(pDlg, 1, wxEXPAND);
  m_pFrame->SetSizer(pSizer);
  pDlg->Show();
  m_pFrame->Layout();
  // The frame is 900 wide, so a width above 400 shows that the sizer has stretched the window. The
  // result is not checked; the window is returned either way.
  WaitFor([&] { return pDlg->IsShownOnScreen() && pDlg->GetSize().x > 400; });
  return pDlg;
}

VWX::CChangesetDlg* CDlgHost::Dlg() const
{
  // The cast holds because only Open fills m_tDlg, and it stores a CChangesetDlg.
  return static_cast<VWX::CChangesetDlg*>(m_tDlg.get());
}

namespace {

VRO::TChange Described(const wchar_t* pszDescription)
{
  VRO::TChange change;
  change.pszID = L"test";
  change.pszDescription = pszDescription;
  return change;
}

} // namespace

CTestData::CTestData(VWX::TChangesetDlgAction nAction, VRM::IConnectionProxyBase* pProxy, VWX::CNodePtr node,
                     const wchar_t* pszDescription)
  : VWX::CChangesetDlgData(nAction, Described(pszDescription)), m_pProxy(pProxy), m_tNode(node)
{
}

bool CTestData::GetBottomAccEntries(wxWindow* pBottomWnd, VCM::CArray<wxAcceleratorEntry>& aEntries)
{
  if (pBottomWnd == nullptr || pBottomWnd == m_pNullWnd)
    return false;
  aEntries.Add(wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F5, 20300));
  return true;
}

bool CTestData::ProcessEvent(wxWindow*, wxEvent& event)
{
  // Noted before the nested update below, so 20201 comes ahead of anything that update causes to
  // be noted. The update carries 20200, so it cannot enter this branch again.
  aProcessed.push_back(event.GetId());
  if (event.GetId() == 20201 && event.GetEventType() == wxEVT_MENU)
  {
    wxUpdateUIEvent tUpdate(20200);
    tUpdate.SetEventObject(m_pDlg);
    m_pDlg->GetEventHandler()->ProcessEvent(tUpdate);
    // GetEnabled means something only if a handler called Enable, so both values are kept.
    bInnerUpdateMade = tUpdate.GetSetEnabled();
    bInnerUpdateEnabled = tUpdate.GetEnabled();
  }
  return bProcessAnswer;
}

CTestData::~CTestData()
{
  ++s_nDeleted;
}

bool CTestData::SaveDescription(const VCM::CString& strDescription)
{
  // Noted before answering, so a refused save is listed too.
  aSaved.push_back(strDescription.utf8_string());
  return bSaveAnswer;
}

VCM::CString CTestData::GetDisplayChange() const
{
  if (strThrowIn == "general")
    throw ETestFault(L"the general page failed");
  return L"test change";
}

// The check-box argument is left as the caller set it.
VWX::CNodePtr CTestData::GetNode(bool&)
{
  if (strThrowIn == "node")
    throw ETestFault(L"the node failed");
  return m_tNode;
}

void CTestData::DoInitialise()
{
  if (strThrowIn == "initialise")
    throw ETestFault(L"the start failed");
}

bool CTestData::GetFileOptions(unsigned short& nOptions) const
{
  // Set even when the answer is false.
  nOptions = 3;
  return bFileOptions;
}

// Needs m_pDlg and its splitter to exist. Requests are counted before the fault and the lookup:
// asking three times for item 5 gives three requests and one window, named "item5", while a
// throwing request makes none. The map holds plain pointers; the splitter, as parent, owns the
// windows.
wxWindow* CTestData::ItemWindow(const VRO::TChangeItem& item)
{
  ++nItemWindowRequests;
  if (strThrowIn == "item")
    throw ETestFault(L"boom");
  auto it = m_mapWindows.find(item.nItem);
  if (it != m_mapWindows.end())
    return it->second;
  ++nItemWindowsMade;
  wxWindow* pWnd = new wxPanel(m_pDlg->m_pSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                               L"item" + std::to_string(item.nItem));
  // A new child panel would otherwise show in the splitter before it is given a pane.
  pWnd->Hide();
  m_mapWindows[item.nItem] = pWnd;
  return pWnd;
}

wxWindow* CTestData::CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short&)
{
  return ItemWindow(item);
}

wxWindow* CTestData::CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short&)
{
  return ItemWindow(item);
}

wxWindow* CTestData::CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item, const unsigned short&)
{
  return ItemWindow(item);
}

VRO::TChange LocalChange(TTwoUsers& t, const wchar_t* pszChangeset)
{
  VWX::CMyChangesetsNodePtr changesets = t.pFactoryA->GetMyChangesetsNode();
  VWX::CMyChangesetsNode* pChangesets = static_cast<VWX::CMyChangesetsNode*>(changesets);
  pChangesets->Refresh(0, true, false);
  for (int i = 0; i < pChangesets->GetChildren().GetCount(); ++i)
  {
    auto* pNode = dynamic_cast<VWX::CCurrentChangesetNode*>(static_cast<VWX::CNode*>(pChangesets->GetChildren()[i]));
    if (pNode == nullptr)
      continue;
    const VRO::TChange& change = pNode->GetChange();
    if (pszChangeset == nullptr ? change.bIsDefault : change.pszID == VCM::CString(pszChangeset))
      return change;
  }
  // No match is not reported as a failure: the caller gets a record carrying just the requested
  // ID, or an empty one for the default.
  VRO::TChange none;
  none.pszID = pszChangeset != nullptr ? pszChangeset : L"";
  return none;
}

VWX::CChangesetDlgWorkspaceData* WorkspaceData(TTwoUsers& t, VWX::TChangesetDlgAction nAction,
                                               const VCM::CArray<unsigned int>& aIDs, const wchar_t* pszChangeset)
{
  return new VWX::CChangesetDlgWorkspaceData(nAction, LocalChange(t, pszChangeset), t.pFactoryA, aIDs);
}

bool AddFolder(TTwoUsers& t, const wchar_t* pszPath)
{
  const std::string strPath = t.strFolderA + "/" + VCM::CString(pszPath).utf8_string();
  // Makes one level only, and fails if the folder already exists, in which case the workspace is
  // not touched.
  if (::mkdir(strPath.c_str(), 0755) != 0)
    return false;
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsA.GetObject()->GetChangeProxy(nullptr, true);
  VCM::CFilePath path(pszPath);
  // The tests run left to right, so Commit is reached only after a successful add; a true result
  // from Commit counts as failure.
  return proxy.IsOk() && proxy->AddFolder(path, L"", false) == VRW::frSuccess && !proxy->Commit(false);
}

VWX::CWsPsp* OpenWsPsp(TTwoUsers& t)
{
  MainFrame().CreateWorkspacePerspectiveNow(VWX::CMappingFolderNodePtr(t.pRootA));
  const VCM::CArray<VWX::CPerspective*>& aPerspectives = MainFrame().GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    VWX::CWsPsp* pWsPsp = dynamic_cast<VWX::CWsPsp*>(aPerspectives[i]);
    if (pWsPsp != nullptr && pWsPsp->GetWorkspace().operator->() == t.pRootA)
    {
      WaitFor([&] { return pWsPsp->IsInitialised() && pWsPsp->IsShownOnScreen(); });
      return pWsPsp;
    }
  }
  return nullptr;
}

// Does not wait itself, so poll it through WaitFor. The row count alone is not enough, as it can
// match while work is still pending.
bool ItemsListed(VWX::CChangesetDlg& tDlg, int nItems)
{
  const auto* pResolve = dynamic_cast<const VWX::CChangesetDlgResolveData*>(tDlg.GetData());
  if (pResolve != nullptr && pResolve->IsPreparing())
    return false;
  const VWX::CListView& tItems = *tDlg.GetTopPane()->GetItemsView();
  return !tItems.HasPendingWork() && tItems.GetItemCount() == nItems;
}

VWX::CChangesetDlg* ShownDlg(VWX::CWsPsp& tPsp)
{
  // The cast also gives null when the notebook has no current page.
  return dynamic_cast<VWX::CChangesetDlg*>(tPsp.GetNotebook()->GetCurrentWndDetail());
}

// Call it with no changeset window showing, since the wait ends on whichever one is shown.
VWX::CChangesetDlg* AmendDefault(TTwoUsers& t, VWX::CWsPsp& tPsp)
{
  VWX::CCurrentChangesetNodePtr changeset = t.pFactoryA->GetCurrentChangesetNode(LocalChange(t));
  if (static_cast<VWX::CCurrentChangesetNode*>(changeset) == nullptr ||
      !changeset->OnTreeCmd(20164, VWX::CPerspectivePtr(&tPsp)) || !WaitFor([&] { return ShownDlg(tPsp) != nullptr; }))
    return nullptr;
  return ShownDlg(tPsp);
}

std::vector<std::string> Ticked(VWX::CListView& tItems)
{
  std::vector<std::string> aTicked;
  for (long i = 0; i < tItems.GetItemCount(); ++i)
    if (tItems.GetItemNode(i)->IsChecked())
      aTicked.push_back(tItems.GetItemText(i).utf8_string());
  return aTicked;
}

std::string SelectedRow(VWX::CListView& tItems)
{
  // The search starts before the first row at -1 and gives -1 when nothing is selected; with
  // several selected, the topmost is read.
  const long nRow = tItems.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return nRow < 0 ? std::string() : tItems.GetItemText(nRow).utf8_string();
}

// Takes the first row whose text matches exactly, and false means there was none. It does not
// itself clear the selection of other rows.
bool SelectRow(VWX::CListView& tItems, const std::string& strText)
{
  for (long i = 0; i < tItems.GetItemCount(); ++i)
    if (tItems.GetItemText(i).utf8_string() == strText)
    {
      tItems.SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      return true;
    }
  return false;
}

} // namespace TEST
} // namespace KOLVEX
