/*
 * Searches for issues on a worker and lists them through a result node obtained from the node
 * factory. OnFind reads the controls and hands the node its parameters, StartSearch gives a
 * CIssueSearchTask to RunTask, and the completion passes the records to ShowFound, which fills the
 * node and repopulates the list. m_bSearching admits one search at a time. Activating a row stores
 * its node and ends the dialog, and Run opens that node once the dialog is gone.
 */
#include "VWXIssueSearchDlg.h"

#include "KVXBaseException.h"
#include "VRMIConnectionProxyBase.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXIssueFindResultNode.h"
#include "VWXIssueSearchAdvancedDlg.h"
#include "VWXListView.h"
#include "VWXMainFrame.h"
#include "VWXMissingResource.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposViewClone.h"
#include "VWXWindow.h"
#include "VWXWindowTaskWorker.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CIssueSearchDlg::PSZ_RES_ID[] = L"IssueSearchDlg";

namespace {

// One search: its own connection, made and let go on the GUI thread, and
// the plain records the thread reads, which the completion turns into
// nodes.
class CIssueSearchTask
{
public:
  // The text, the case flag and the types are kept as the task's own const members, so a change
  // made in the dialog during the search, such as a new choice under Advanced, does not reach the
  // running one.
  CIssueSearchTask(CReposNodeFactory* pFactory, const wxString& strText, bool bMatchCase,
                   const VCM::CArray<unsigned int>& aTypes)
    : m_strText(strText), m_bMatchCase(bMatchCase), m_aTypes(aTypes)
  {
    VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
    m_pCloneView = CReposViewClone::Make(pView, pView != nullptr ? pView->GetProxy() : nullptr, m_tClone);
  }
  // Both callbacks in StartSearch share the task, so this runs when the last of them is released,
  // and the connection stays up for as long as Run may need it.
  ~CIssueSearchTask()
  {
    if (m_tClone.IsOk())
      m_tClone->GoOffline();
  }
  // A copy would share the connection, and the first of the two to be destroyed would take it
  // offline under the other.
  CIssueSearchTask(const CIssueSearchTask&) = delete;
  CIssueSearchTask& operator=(const CIssueSearchTask&) = delete;

  void Run()
  {
    try
    {
      Search();
    }
    catch (const EBaseException&)
    {
      // A server that went away mid-search found nothing.
      m_aFound.clear();
      m_bOffline = true;
    }
  }

  // Moves the records out, so only the first call gets them. No lock guards m_aFound, so it may be
  // called only after Run has returned.
  std::vector<VRO::TIssue> TakeFound() { return std::move(m_aFound); }
  bool IsOffline() const { return m_bOffline; }

private:
  void Search()
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view =
      m_pCloneView != nullptr ? m_pCloneView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
    // Covers both a clone that could not be made and a view that cannot be reached; either is
    // reported as offline, not as an empty result.
    if (!view.IsOk())
    {
      m_bOffline = true;
      return;
    }
    VRW::TObjectInvokeRef<VRO::CIssueEnum> found =
      view->GetIssueSearchEnum(VCM::CString(m_strText), m_bMatchCase, m_aTypes);
    // No enumeration counts as nothing found: m_bOffline stays false.
    if (!found.IsOk())
      return;
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    for (bool b = found->GetFirst(issue, nPosition); b; b = found->GetNext(issue, nPosition))
      m_aFound.push_back(issue);
  }

  const wxString m_strText;
  const bool m_bMatchCase;
  const VCM::CArray<unsigned int> m_aTypes;
  VRW::TObjectInvokeRef<VRM::IConnectionProxyBase> m_tClone;
  VRO::CReposViewProxy* m_pCloneView = nullptr;
  std::vector<VRO::TIssue> m_aFound;
  bool m_bOffline = false;
};

void Tell(const wchar_t* pszText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(pszText), wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

CIssueSearchDlg::CIssueSearchDlg(wxWindow* pParent, CReposNodeFactory* pFactory)
  : m_pReposFactory(pFactory), m_bMatchCase(false), m_pListView(nullptr), m_bSearching(false)
{
  if (m_pReposFactory != nullptr)
    m_tResultNode = m_pReposFactory->GetIssueFindResultNode();
  {
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(PSZ_RES_ID);
  }
  // When the dialog cannot be created the constructor stops here and m_pListView stays null, which
  // the destructor checks for.
  if (!m_pResource->CreateDialog(this, pParent))
  {
    LogMissingResource(PSZ_RES_ID);
    return;
  }
  if (wxWindow* pText = FindWindow(XRCID("edtFindText")))
    pText->SetValidator(wxGenericValidator(&m_strFindText));
  if (wxWindow* pCase = FindWindow(XRCID("chkMatchCase")))
    pCase->SetValidator(wxGenericValidator(&m_bMatchCase));
  // Bound here: the resource's ids are numbered afresh at each start.
  Bind(wxEVT_BUTTON, &CIssueSearchDlg::OnFind, this, XRCID("btnFind"));
  Bind(wxEVT_BUTTON, &CIssueSearchDlg::OnClose, this, XRCID("btnClose"));
  Bind(wxEVT_BUTTON, &CIssueSearchDlg::OnAdvanced, this, XRCID("btnAdvanced"));
  CreateResultList();
  SetSize(wxSize(600, 300));
  if (CIssueFindResultNode* pResult = ResultNode())
  {
    // An earlier search's rows are not this dialog's.
    pResult->Empty();
    m_pListView->SetNode(CNodePtr(m_tResultNode));
    // The columns show before the first search.
    m_pListView->PopulateIfNecessary(true);
  }
}

CIssueSearchDlg::~CIssueSearchDlg()
{
  if (m_pListView != nullptr)
    m_pListView->OnNavigateAway(true);
}

void CIssueSearchDlg::CreateResultList()
{
  // The dialog opens rows itself: an issue's window is a page of the
  // perspective behind this modal dialog.
  m_pListView = new CListView(this, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY,
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_NONE, CListView::OPTION_OWNER_ACTIVATES);
  m_pListView->Initialise();
  CWindow::AttachCtrl(L"lstIssues", m_pListView);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &CIssueSearchDlg::OnRowActivated, this, m_pListView->GetId());
}

void CIssueSearchDlg::Run(CReposNodeFactory* pFactory, CPerspectivePtr perspective)
{
  // Declared outside the block so that the chosen node outlives the dialog. It is activated only
  // after the modal dialog has been destroyed, since its window opens in the perspective behind
  // it. After Close no node is set and nothing opens.
  CNodePtr opened;
  {
    CIssueSearchDlg dialog(GetMainFrameWindow(), pFactory);
    dialog.ShowModal();
    opened = dialog.GetOpenedNode();
  }
  if (opened && perspective)
    opened->OnListActivateItem(perspective);
}

void CIssueSearchDlg::OnFind(wxCommandEvent& /*event*/)
{
  // A second search would let two completions write to the same result node. The flag holds even
  // if the Find button is missing from the resource and EnableFind does nothing.
  if (m_bSearching)
    return;
  TransferDataFromWindow();
  // Only the empty text is refused: spaces are searched for.
  if (m_strFindText.empty())
  {
    Tell(L"You must provide a search string");
    return;
  }
  CIssueFindResultNode* pResult = ResultNode();
  if (pResult == nullptr)
    return;
  m_pListView->OnNavigateAway(false);
  pResult->SetParams(VCM::CString(m_strFindText), m_bMatchCase, m_aIssueTypeIDs);
  StartSearch();
}

void CIssueSearchDlg::StartSearch()
{
  // Shared by both callbacks: the completion reads the records from the very object that Run
  // filled.
  auto pTask = std::make_shared<CIssueSearchTask>(m_pReposFactory, m_strFindText, m_bMatchCase, m_aIssueTypeIDs);
  m_bSearching = true;
  EnableFind(false);
  RunTask(
    this, [pTask] { pTask->Run(); },
    [this, pTask] {
      // The flag and the button are reset before the results are shown, so a return from ShowFound
      // without a node still leaves the dialog ready for another search.
      m_bSearching = false;
      EnableFind(true);
      ShowFound(pTask->TakeFound(), pTask->IsOffline());
    });
}

void CIssueSearchDlg::ShowFound(std::vector<VRO::TIssue> aFound, bool bOffline)
{
  CIssueFindResultNode* pResult = ResultNode();
  if (pResult == nullptr)
    return;
  // The node receives the records first, because the refresh and the repopulation after it work
  // from the node.
  pResult->SetFound(std::move(aFound), bOffline);
  pResult->Refresh(0, true, false);
  m_pListView->SetNode(CNodePtr(m_tResultNode));
  m_pListView->PopulateIfNecessary(true);
}

CIssueFindResultNode* CIssueSearchDlg::ResultNode() const
{
  // The cast is unchecked and relies on m_tResultNode being set only from GetIssueFindResultNode.
  // Without a factory there is no node, which is why callers test for null.
  return static_cast<CIssueFindResultNode*>(m_tResultNode);
}

void CIssueSearchDlg::EnableFind(bool bEnable)
{
  if (wxWindow* pFind = FindWindow(XRCID("btnFind")))
    pFind->Enable(bEnable);
}

void CIssueSearchDlg::OnAdvanced(wxCommandEvent& /*event*/)
{
  CIssueSearchAdvancedDlg dialog(this, m_pReposFactory, m_aIssueTypeIDs);
  // Cancel keeps the earlier choice. A new one takes effect with the next Find; until the first OK
  // here the array is empty and the advanced dialog opens with every type ticked.
  if (dialog.ShowModal() == wxID_OK)
    dialog.GetValidIssueTypes(m_aIssueTypeIDs);
}

void CIssueSearchDlg::OnClose(wxCommandEvent& /*event*/)
{
  EndModal(wxID_CANCEL);
}

void CIssueSearchDlg::OnRowActivated(wxListEvent& event)
{
  m_tOpened = m_pListView->GetItemNode(event.GetIndex());
  // A row without a node leaves the dialog open, so wxID_OK is returned only when there is a node
  // for Run to open.
  if (m_tOpened)
    EndModal(wxID_OK);
}

} // namespace VWX
} // namespace KOLVEX
