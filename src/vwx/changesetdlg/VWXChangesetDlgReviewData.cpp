/*
 * Runs the workflow actions of a review issue from a changeset window and shows the files of the
 * held changeset. AddReviewTools fills the choice and, in step with it, the list of action ids;
 * CanSubmit and Submit depend on both, so nothing can be performed until the toolbar has been
 * built over a live connection. Submit hands the chosen id to PerformAction and goes on to
 * AfterPerformed only on success. Added and edited items are fetched by FetchReviewFile, typed by
 * ItemType and shown through the base class's ShowFile or ShowDiff; deleted items are left to the
 * base class.
 */
#include "VWXChangesetDlgReviewData.h"

#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"
#include "VROIssueHistoryEnum.h"
#include "VROMIMEEnum.h"
#include "VROReposView.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgFunctor.h"
#include "VWXDiffHeaders.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXIssueNode.h"
#include "VWXIssueViewsNode.h"
#include "VWXMyReviewsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReviewChangesetNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXUserIssueActionMgr.h"

#include <wx/choice.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int IMG_PERFORM_ACTION = 27;

// A null proxy gives an empty reference, so callers test IsOk once instead of checking the proxy
// first.
VRW::TObjectInvokeRef<VRM::CConnection> LiveConnection(VRM::IConnectionProxyBase* pProxy)
{
  return pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
}

} // namespace

// The issue is copied, so later calls work on the record as it was handed in. The choice stays
// null until AddReviewTools makes it, and CanSubmit tests for that.
CChangesetDlgReviewData::CChangesetDlgReviewData(const TChangesetDlgAction& nAction, const VRO::TChange& change,
                                                 CStreamNodeFactory* pStreamFactory, const VRO::TIssue& issue,
                                                 unsigned int nInitialActionID)
  : CChangesetDlgStreamData(nAction, change, pStreamFactory),
    m_tIssue(issue),
    m_nInitialActionID(nInitialActionID),
    m_pActionChoice(nullptr)
{
}

CChangesetDlgReviewData::~CChangesetDlgReviewData() = default;

bool CChangesetDlgReviewData::CanSubmit() const
{
  return m_eAction == CHANGESET_DLG_REVIEW && m_pActionChoice != nullptr &&
         m_pActionChoice->GetSelection() != wxNOT_FOUND;
}

bool CChangesetDlgReviewData::AddReviewTools(wxToolBar* pToolbar, int nToolbarState)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = LiveConnection(GetConnectionProxy());
  if (CFrame* pFrame = wxTheApp != nullptr ? wxGetApp().GetFrame() : nullptr)
    pFrame->AddTBTool(pToolbar, ChangesetDlgCommands::CMD_SUBMIT, nToolbarState == 0,
                      static_cast<ETBImageId>(IMG_PERFORM_ACTION), L"Perform Action",
                      L"Perform the selected action on the review issue");
  // Without a connection the tool and the separator are still added; only the choice is left out.
  if (connection.IsOk())
  {
    VRO::CIssueActionEnum* pActions = connection->GetIssueActionEnum();
    CReposNodeFactory* pRepos = GetReposFactory();
    CIssueViewsNodePtr views = pRepos != nullptr ? pRepos->GetIssueViewsNode() : CIssueViewsNodePtr();
    wxArrayString aNames;
    int nSelected = 0;
    VRO::TIssueAction action;
    unsigned int nPosition = 0;
    // A null pActions makes bMore false at the start, so GetNext is not reached with it. nPosition
    // carries the place in the enumeration from call to call.
    for (bool bMore = pActions != nullptr && pActions->GetFirst(m_tIssue.nTypeId, action, nPosition); bMore;
         bMore = pActions->GetNext(m_tIssue.nTypeId, action, nPosition))
    {
      // With no issue views node no action can be checked, so each one is skipped and the choice
      // comes out empty.
      if (static_cast<CIssueViewsNode*>(views) == nullptr || !views->IsValidAction(m_tIssue, action))
        continue;
      // The count is read before the name is added, so it is the index this action is about to
      // take. With valid actions 4, 9 and 12 and an initial id of 9, one name is listed by then
      // and nSelected becomes 1. An initial id that is not offered leaves 0, the first entry.
      if (action.nId == m_nInitialActionID)
        nSelected = static_cast<int>(aNames.GetCount());
      aNames.Add(action.strName.wc_str());
      // Submit uses the choice's selection as an index into this array, so a skipped action must
      // be missing from both, and the choice must keep the order in which the names were added.
      m_arrActionIDs.Add(action.nId);
    }
    // The toolbar is the parent and destroys the control with itself; the member only points at
    // it.
    m_pActionChoice = new wxChoice(pToolbar, wxID_ANY, wxDefaultPosition, wxDefaultSize, aNames);
    if (!aNames.IsEmpty())
      m_pActionChoice->SetSelection(nSelected);
    if (m_eAction == CHANGESET_DLG_VIEW_SUBMITTED)
      m_pActionChoice->Disable();
    pToolbar->AddControl(m_pActionChoice, L"");
  }
  pToolbar->AddSeparator();
  return true;
}

bool CChangesetDlgReviewData::PerformAction(unsigned int nUserID, unsigned int nActionID)
{
  CUserIssueActionMgr manager(m_pDlg != nullptr ? wxGetTopLevelParent(m_pDlg) : nullptr, GetReposFactory());
  // DoAction is given a local copy, so the id in m_tIssue stays as it is whatever happens to the
  // argument.
  unsigned int nIssueID = m_tIssue.nId;
  return manager.DoAction(nUserID, m_tIssue.nTypeId, nActionID, nIssueID, CUserIssueActionMgr::ACTION_REVIEW, nullptr);
}

void CChangesetDlgReviewData::Submit()
{
  if (!CanSubmit())
    return;
  // Asked for anew, since the connection may have gone after the toolbar was built; the window
  // then stays open with its choice intact.
  VRW::TObjectInvokeRef<VRM::CConnection> connection = LiveConnection(GetConnectionProxy());
  if (!connection.IsOk())
    return;
  const int nSelection = m_pActionChoice->GetSelection();
  if (nSelection < 0 || nSelection >= m_arrActionIDs.GetCount())
    return;
  if (PerformAction(connection->GetUserID(), m_arrActionIDs[nSelection]))
    AfterPerformed();
}

void CChangesetDlgReviewData::AfterPerformed()
{
  if (CReposNodeFactory* pRepos = GetReposFactory())
  {
    CMyReviewsNodePtr reviews = pRepos->GetMyReviewsNode();
    if (static_cast<CMyReviewsNode*>(reviews) != nullptr && reviews->IsInitialised())
      reviews->Refresh(0, true, true);
    CIssueNodePtr issue = pRepos->GetIssueNode(m_tIssue);
    if (static_cast<CIssueNode*>(issue) != nullptr)
      issue->RefreshAllParents();
  }
  // The functor runs before the window is told to close. After PerspectiveClose no member is used
  // any more, only the application and its main frame.
  if (CChangesetDlgFunctor* pFunctor = GetSaveFunctor())
    pFunctor->Implement();
  if (m_pDlg != nullptr)
    m_pDlg->PerspectiveClose();
  if (CFrame* pFrame = CFrame::GetMainFrame())
    wxGetApp().AddDeferredWindowRaise(pFrame);
}

bool CChangesetDlgReviewData::GetIssueHistories(VCM::CArray<VRO::TIssueHistory>& aOut) const
{
  // A changeset number of 0 asks nothing and leaves aOut as the caller passed it.
  if (m_tChange.nID != 0)
    AppendIssueHistories(
      aOut,
      [](VRO::CIssueHistoryEnum& history, uint32_t nNumber, VRO::TIssueHistory& entry) {
        return history.GetFirstReviewIssue(nNumber, entry);
      },
      m_tChange.nID);
  return aOut.GetCount() != 0;
}

// The base class's ListNode is bypassed, as no background fetch is started for a review. The flag
// parameter is left untouched, and without a stream factory the node is null.
CNodePtr CChangesetDlgReviewData::GetNode(bool&)
{
  if (GetStreamFactory() == nullptr)
    return CNodePtr();
  CNodePtr node(GetStreamFactory()->GetReviewChangesetNode(m_tChange));
  if (static_cast<CNode*>(node) != nullptr)
    node->Refresh(0, true, false);
  return node;
}

// The options are not written, so the caller's value stands; both window makers below ignore it.
bool CChangesetDlgReviewData::GetFileOptions(unsigned short&) const
{
  return true;
}

bool CChangesetDlgReviewData::FetchReviewFile(const VRO::TChangeItem& item, bool bBefore, VCM::CString& strFile,
                                              VFH::TEncoding& nEncoding)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetOnlineView();
  if (!view.IsOk() || m_oTempDir.GetPath().IsEmpty())
    return false;
  return view->GetReviewFile(GetStreamID(), item, strFile, m_oTempDir.GetPath(), nEncoding, bBefore);
}

// The repository's file type of the item's type name; a name it does not
// know keeps the record's defaults.
VDB::TMIMERecord CChangesetDlgReviewData::ItemType(const VRO::TChangeItem& item) const
{
  VDB::TMIMERecord type;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = LiveConnection(GetConnectionProxy());
  VRO::CMIMEEnum* pTypes = connection.IsOk() ? connection->GetMIMEEnum() : nullptr;
  // The record is reset in case a failed lookup has already written part of it.
  if (pTypes == nullptr || !pTypes->GetByID(VRO::CMIMEEnum::IDOf(item.pszMIMEType), type))
    type = VDB::TMIMERecord();
  return type;
}

wxWindow* CChangesetDlgReviewData::CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short&)
{
  // Returning null shows the base class's empty window, and an EBaseException is reported with
  // this text. Capturing by reference works because Reported runs the lambda before it returns.
  return Reported(L"Failed to display add change item - %s", [&]() -> wxWindow* {
    VCM::CString strFile;
    VFH::TEncoding nEncoding = VFH::encBinary;
    if (!FetchReviewFile(item, false, strFile, nEncoding))
      return nullptr;
    VDB::TMIMERecord type = ItemType(item);
    type.SetEncodingType(nEncoding);
    return ShowFile(item, strFile, type);
  });
}

// "Before" first: when it cannot be had, "after" is not asked for.
wxWindow* CChangesetDlgReviewData::CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short&)
{
  return Reported(L"Failed to display edit change item - %s", [&]() -> wxWindow* {
    VCM::CString strBefore;
    VFH::TEncoding nBefore = VFH::encBinary;
    if (!FetchReviewFile(item, true, strBefore, nBefore))
      return nullptr;
    VCM::CString strAfter;
    VFH::TEncoding nAfter = VFH::encBinary;
    if (!FetchReviewFile(item, false, strAfter, nAfter))
      return nullptr;
    // The type is looked up once for both sides; only the encodings, which come from the two
    // fetches, may differ.
    VDB::TMIMERecord beforeType = ItemType(item);
    VDB::TMIMERecord afterType = beforeType;
    beforeType.SetEncodingType(nBefore);
    afterType.SetEncodingType(nAfter);
    const CDiffHeaders headers(item.pszPath.GeneratePath(L'/', false), CDiffHeaders::HEADER_REVISION,
                               item.nServerBaseRevision, CDiffHeaders::HEADER_REVISION, item.nServerNewRevision);
    return ShowDiff(strBefore, beforeType, strAfter, afterType, headers);
  });
}

} // namespace VWX
} // namespace KOLVEX
