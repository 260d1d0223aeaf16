/*
 * Shows an issue's attachments in a list and commits the pending ones on request. The constructor
 * loads the panel, puts the list in place and fills it from the factory's files node, which
 * m_tFiles holds until the destructor detaches and deletes it. The owner can then call
 * CommitPending with the issue's ID.
 */
#include "VWXUserIssueFilesCtrl.h"

#include "VCMResourcePath.h"
#include "VROIssueFilePendingEnum.h"
#include "VWXIssueFilesNode.h"
#include "VWXListView.h"
#include "VWXReposNodeFactory.h"
#include "VWXWindow.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CUserIssueFilesCtrl::PSZ_RES_ID[] = L"IssueFilesPg";

CUserIssueFilesCtrl::CUserIssueFilesCtrl(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nIssueID,
                                         bool bReadOnly, const VCM::CString& strOwnerTitle)
  : m_pFactory(pFactory), m_nIssueID(nIssueID), m_bReadOnly(bReadOnly), m_strOwnerTitle(strOwnerTitle), m_pList(nullptr)
{
  wxXmlResource* pResources = wxXmlResource::Get();
  bool bLoaded = false;
  {
    // The loader's own messages are silenced only within this block, so the error reported below
    // still appears.
    wxLogNull tQuiet;
    bLoaded = pResources->Load(VCM::CResourcePath(PSZ_RES_ID)) && pResources->LoadPanel(this, pParent, PSZ_RES_ID);
  }
  if (!bLoaded)
  {
    wxLogError(L"Missing resource '%s'", PSZ_RES_ID);
    // Without the resource an empty window is still created, so the parent has a real child to
    // work with. The list stays null, which PopulateList and the destructor test for.
    if (GetHandle() == nullptr)
      Create(pParent, wxID_ANY);
    return;
  }
  m_pList = new CListView(this, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY,
                          wxLC_REPORT | wxLC_SINGLE_SEL, CListView::OPTION_MERGE_AFTER_CMD);
  // An issue without attachments shows an empty list: its menu is where
  // New is.
  m_pList->m_bEmptyAreaMenu = true;
  m_pList->Initialise();
  CWindow::AttachCtrl(L"lstFiles", m_pList);
  PopulateList();
}

CUserIssueFilesCtrl::~CUserIssueFilesCtrl()
{
  wxXmlResource::Get()->Unload(VCM::CResourcePath(PSZ_RES_ID));
  if (CIssueFilesNode* pFiles = static_cast<CIssueFilesNode*>(m_tFiles))
  {
    // The list must let go of the node before it is deleted, or it would keep showing a node that
    // is gone.
    if (m_pList != nullptr)
      m_pList->SetNode(CNodePtr());
    m_tFiles = CIssueFilesNodePtr();
    pFiles->Delete();
  }
}

void CUserIssueFilesCtrl::PopulateList()
{
  if (m_pList == nullptr || m_pFactory == nullptr)
    return;
  m_tFiles = m_pFactory->GetIssueFilesNode(m_nIssueID, false, m_bReadOnly);
  CIssueFilesNode* pFiles = static_cast<CIssueFilesNode*>(m_tFiles);
  if (pFiles == nullptr)
    return;
  pFiles->SetOwnerTitle(m_strOwnerTitle);
  pFiles->Refresh(0, true, false);
  m_pList->SetNode(CNodePtr(pFiles));
  m_pList->PopulateIfNecessary(true);
}

bool CUserIssueFilesCtrl::CommitPending(unsigned int nIssueID)
{
  CIssueFilesNode* pFiles = static_cast<CIssueFilesNode*>(m_tFiles);
  VRO::CIssueFilePendingEnum* pPending = pFiles != nullptr ? pFiles->GetFilePendingEnum() : nullptr;
  if (pPending == nullptr)
    return false;
  // Nothing pending counts as success, while a missing node or enumerator counts as failure.
  if (pPending->GetPendingCount() == 0)
    return true;
  if (pPending->CommitPending(nIssueID) != VRO::CIssueFilePendingEnum::STATUS_OK)
    return false;
  // A failed commit returns before this release, so the pending files stay with the node.
  pFiles->ReleaseFilePendingEnum();
  return true;
}

} // namespace VWX
} // namespace KOLVEX
