/*
 * Builds a result page's list and buttons once, then feeds the list through one result node that
 * lives until the page is destroyed. SetFiles and SetRows share a path: get or make the node,
 * replace its rows, then refresh the node and set a flag that OnIdle turns into a single list
 * update. The selection getters and HasItems read the node, so they answer before the list has
 * caught up. GetPrev and GetNext leave the choice to the wizard, which calls HasItems on the pages
 * in turn.
 */
#include "VWXConsistencyWizPgBase.h"

#include "VWXConsistencyFwellWizPg.h"
#include "VWXConsistencyResultsNode.h"
#include "VWXConsistencyWelcomeWizPage.h"
#include "VWXConsistencyWizard.h"
#include "VWXKitHost.h"
#include "VWXListView.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int LABEL_BORDER = 10;
const int BUTTON_BORDER = 10;
const unsigned int LIST_OPTIONS = 1;

VCM::CString TextOf(const wchar_t* pszText)
{
  return pszText != nullptr ? VCM::CString(pszText) : VCM::CString();
}

} // namespace

CConsistencyWizPageBase::CConsistencyWizPageBase(CConsistencyWizard* pWizard, int nPosition, const wchar_t* pszTitle,
                                                 const wchar_t* pszQuestion, const wchar_t* pszLabel, bool bShowHeader,
                                                 const VCM::CString& strHelpLocation)
  : CWizardPage(pWizard, TextOf(pszTitle), TextOf(pszQuestion)),
    m_pWizard(pWizard),
    m_nPosition(nPosition),
    m_strLabel(TextOf(pszLabel)),
    m_strHelpLocation(strHelpLocation),
    m_pList(nullptr),
    m_pCheckAll(nullptr),
    m_pUncheckAll(nullptr),
    m_pNode(nullptr),
    m_bRefreshPending(false)
{
  m_pList = new CListView(this, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY,
                          bShowHeader ? wxLC_REPORT : wxLC_REPORT | wxLC_NO_HEADER, LIST_OPTIONS);
  // Populating would otherwise bring the header back.
  m_pList->m_bHeader = bShowHeader;
  m_pList->m_bCheckBoxes = true;
  m_pList->Initialise();
  m_pList->SetName(L"lstResults");
  m_pCheckAll = new wxButton(this, ID_CHECK_ALL, L"Check All");
  m_pUncheckAll = new wxButton(this, ID_UNCHECK_ALL, L"Uncheck All");
  m_pCheckAll->SetName(L"btnCheckAll");
  m_pUncheckAll->SetName(L"btnUncheckAll");
  Bind(wxEVT_BUTTON, &CConsistencyWizPageBase::OnCheckAll, this, ID_CHECK_ALL);
  Bind(wxEVT_BUTTON, &CConsistencyWizPageBase::OnUncheckAll, this, ID_UNCHECK_ALL);
  Bind(wxEVT_IDLE, &CConsistencyWizPageBase::OnIdle, this);
}

// The list lets go of the node before it goes, so that no row handle of
// the list outlives the rows.
CConsistencyWizPageBase::~CConsistencyWizPageBase()
{
  // The member is cleared first, so a HasItems or GetSelectedFiles call arriving during the
  // teardown finds no results instead of a node about to go. The node is still null here when the
  // page never received results.
  CNode* pNode = m_pNode;
  m_pNode = nullptr;
  m_pList->OnNavigateAway(true);
  if (pNode != nullptr)
    pNode->Delete();
}

void CConsistencyWizPageBase::AddCommonControls(wxSizer* pSizer, int nButtonsFlags, int nButtonsBorder)
{
  // An empty label adds no control at all, so its bottom border leaves no gap above the list.
  if (!m_strLabel.empty())
    pSizer->Add(new wxStaticText(this, wxID_ANY, m_strLabel.wc_str()), 0, wxBOTTOM, LABEL_BORDER);
  // Proportion 1 gives the list all the spare height; the label and the button row, at 0, keep
  // their own.
  pSizer->Add(m_pList, 1, wxEXPAND, 0);
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pButtons->Add(m_pCheckAll, 0, wxTOP | wxRIGHT, BUTTON_BORDER);
  pButtons->Add(m_pUncheckAll, 0, wxTOP | wxLEFT, BUTTON_BORDER);
  pSizer->Add(pButtons, 0, nButtonsFlags, nButtonsBorder);
}

void CConsistencyWizPageBase::OnCreateControls()
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  AddCommonControls(pSizer, wxBOTTOM, 2);
  SetSizer(pSizer);
  Layout();
}

CConsistencyResultsNode* CConsistencyWizPageBase::GetResults() const
{
  // The cast is unchecked: InstallNode accepts any CNode, so a derived page that passes another
  // type must not reach the methods that use GetResults.
  return static_cast<CConsistencyResultsNode*>(m_pNode);
}

CConsistencyResultsNode* CConsistencyWizPageBase::ResultsShowing(bool bShowFileTypes)
{
  if (m_pNode == nullptr)
    InstallNode(new CConsistencyResultsNode(m_pWizard->GetWorkspace(), bShowFileTypes));
  return GetResults();
}

// Call it only while the page has no node. A former pointer would be overwritten without its
// Delete, and the destructor deletes just the one held last.
void CConsistencyWizPageBase::InstallNode(CNode* pNode)
{
  m_pNode = pNode;
  m_pList->SetNode(CNodePtr(pNode));
}

// Needs a node, which the callers here ensure by going through ResultsShowing first. Several calls
// before the next idle turn still cost one list update.
void CConsistencyWizPageBase::MarkRefresh()
{
  m_pNode->Refresh(-1, true, false);
  m_bRefreshPending = true;
}

void CConsistencyWizPageBase::SetFiles(const VCM::CArray<VCM::CFilePath>& aFiles,
                                       const VCM::CArray<VCM::CFilePath>& aFolders, int nItemType, bool bShowFileTypes,
                                       const VCM::CArray<VCM::CString>& aTypes)
{
  ResultsShowing(bShowFileTypes)->SetResults(aFiles, aTypes, aFolders, nItemType);
  MarkRefresh();
}

void CConsistencyWizPageBase::SetRows(CConsistencyResultsNode::TRows& rows, bool bShowFileTypes)
{
  ResultsShowing(bShowFileTypes)->InstallRows(rows);
  MarkRefresh();
}

void CConsistencyWizPageBase::SetFiles(const VCM::CArray<VCM::CFilePath>& aFiles, int nItemType, bool bShowFileTypes)
{
  SetFiles(aFiles, VCM::CArray<VCM::CFilePath>(), nItemType, bShowFileTypes);
}

void CConsistencyWizPageBase::GetSelectedFiles(VCM::CArray<VCM::CFilePath>& aFiles) const
{
  if (m_pNode != nullptr)
    GetResults()->GetSelectedFiles(aFiles);
}

void CConsistencyWizPageBase::GetSelectedFiles(VCM::CArray<VCM::CFilePath>& aFiles,
                                               VCM::CArray<VCM::CString>& aFileTypes) const
{
  if (m_pNode == nullptr)
    return;
  GetResults()->GetSelectedFiles(aFiles);
  GetResults()->GetSelectedFileTypes(aFileTypes);
}

void CConsistencyWizPageBase::GetSelectedFolders(VCM::CArray<VCM::CFilePath>& aFolders) const
{
  if (m_pNode != nullptr)
    GetResults()->GetSelectedFolders(aFolders);
}

// Looks at the direct children and stops at the first checked one. The wizard navigates straight
// after handing over the rows, before any idle turn, so the answer has to come from the node and
// not from the list.
bool CConsistencyWizPageBase::HasItems() const
{
  if (m_pNode == nullptr)
    return false;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = m_pNode->GetFirstChildItem(child, nCursor); bMore;
       bMore = m_pNode->GetNextChildItem(child, nCursor))
    if (child && child->IsChecked())
      return true;
  return false;
}

CWizardPage* CConsistencyWizPageBase::GetPrev()
{
  return m_pWizard->GetPrevPage(m_nPosition);
}

// Worked out afresh on each call: unticking the last checked row of a later page takes that page
// out of the way at once.
CWizardPage* CConsistencyWizPageBase::GetNext()
{
  return m_pWizard->GetNextPage(m_nPosition);
}

void CConsistencyWizPageBase::GetHelp()
{
  CKitHost::LaunchHelp(m_strHelpLocation);
}

void CConsistencyWizPageBase::OnCheckAll(wxCommandEvent& /*event*/)
{
  m_pList->CheckAllItems(true);
}

void CConsistencyWizPageBase::OnUncheckAll(wxCommandEvent& /*event*/)
{
  m_pList->CheckAllItems(false);
}

void CConsistencyWizPageBase::OnIdle(wxIdleEvent& /*event*/)
{
  if (!m_bRefreshPending)
    return;
  // Cleared before the list works, so that a MarkRefresh made meanwhile is kept for the next idle
  // turn.
  m_bRefreshPending = false;
  // A list that has been filled is refreshed; one not yet populated gets its first filling
  // instead.
  if (m_pList->IsPopulated())
    m_pList->DoRefresh();
  else
    m_pList->PopulateIfNecessary(true);
}

} // namespace VWX
} // namespace KOLVEX
