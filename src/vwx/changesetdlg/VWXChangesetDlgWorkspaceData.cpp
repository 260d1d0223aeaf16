/*
 * Serves a workspace changeset to its window: it answers which actions are allowed, saves the
 * description and finds the node whose items are listed. DoInitialise loads the two stream records
 * and starts the later listing, which GetNode takes into account before it counts children.
 * SaveDescription commits to the database first, then renews the factory's node and clears the
 * window's edited mark. The repository, its view and its connection are reached through
 * m_pFactory, and the getters for them answer null when a link of that chain is missing.
 */
#include "VWXChangesetDlgWorkspaceData.h"

#include "VDBTransaction.h"
#include "VRMConnectionProxy.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VRWChangeItemProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetMyTasksNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXIntegChangesetNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXSCCIssueDlg.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The workspace database's stream holding the workspace's local changes,
// and the stream its files come from.
const uint32_t LOCAL_CHANGES_STREAM_KEY = 2;
const uint32_t PARENT_STREAM_KEY = 1;

// How long saving a description waits for the database.
const int SAVE_TIMEOUT_MS = 60000;
const wchar_t SAVE_FAILED[] = L"Failed to save the description of changeset '%s'.";

// The first %d takes the display limit and the second the changeset's item count; GetNode passes
// them in that order.
const wchar_t DISPLAY_LIMIT_WARNING[] =
  L"Warning: We are only displaying %d change items but there are\nactually %d items in the changeset.  You can "
  L"change this\nbehaviour using Tools->Options.";

// Gives a usable record in every case: without a database, or when the read fails, the caller gets
// a default record that carries just the key. No error is reported.
void LoadStream(VRW::CWSDatabase* pDB, uint32_t nKey, VDB::TWSStreamRecord& record)
{
  record = VDB::TWSStreamRecord();
  record.StreamKey = nKey;
  if (pDB != nullptr && !pDB->GetStreamRecord(nKey, record))
  {
    // The failed read may have filled part of the record, so it is reset a second time.
    record = VDB::TWSStreamRecord();
    record.StreamKey = nKey;
  }
}

} // namespace

CChangesetDlgWorkspaceData::CChangesetDlgWorkspaceData(const TChangesetDlgAction& nAction, const VRO::TChange& change,
                                                       CMappingNodeFactory* pFactory,
                                                       const VCM::CArray<unsigned int>& aItemIDs)
  : CChangesetDlgData(nAction, change), m_pFactory(pFactory)
{
  // The array belongs to the base class, so it cannot be set in the initialiser list.
  m_arrItemIDs = aItemIDs;
}

CChangesetDlgWorkspaceData::~CChangesetDlgWorkspaceData() = default;

// Check boxes and both focus answers rest on this one test, so a change to it moves all three
// together. It also decides, beside amend, whether the description can be edited.
bool CChangesetDlgWorkspaceData::IsNewChangeset() const
{
  return IsNewChangesetAction(m_eAction);
}

bool CChangesetDlgWorkspaceData::EnableChecks() const
{
  return IsNewChangeset();
}

bool CChangesetDlgWorkspaceData::SetFocusDescription() const
{
  return IsNewChangeset();
}

bool CChangesetDlgWorkspaceData::SetFocusOnDescription() const
{
  return IsNewChangeset();
}

bool CChangesetDlgWorkspaceData::CanSave() const
{
  // A viewed changeset is not in the list and so can never be saved. Amend can be saved here but
  // not submitted, as CanSubmit accepts the submit action alone.
  return !m_bSubmitting && (m_eAction == CHANGESET_DLG_AMEND || m_eAction == CHANGESET_DLG_SUBMIT ||
                            m_eAction == CHANGESET_DLG_RESOLVE || m_eAction == CHANGESET_DLG_SHELVE ||
                            m_eAction == CHANGESET_DLG_SHELVE_AND_REVERT);
}

bool CChangesetDlgWorkspaceData::CanSubmit() const
{
  return !m_bSubmitting && m_eAction == CHANGESET_DLG_SUBMIT && IsConnectionUsable();
}

bool CChangesetDlgWorkspaceData::CanEditDescription() const
{
  return m_eAction == CHANGESET_DLG_AMEND || IsNewChangeset();
}

// A record that cannot be read, or a store that did not take the text,
// is reported and leaves the edited mark, so that closing asks again.
bool CChangesetDlgWorkspaceData::SaveDescription(const VCM::CString& strDescription)
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  VRW::CWSDatabase* pDB = workspace.IsOk() ? workspace.GetDB() : nullptr;
  if (pDB == nullptr)
    return false;
  // The inner scope ends the transaction before an error message can be shown, so the database is
  // not held while the user reads it.
  bool bSaved = false;
  {
    VDB::CTransaction transaction(pDB, SAVE_TIMEOUT_MS);
    VRW::TObjectInvokeRef<VRW::CChangeItemProxy> proxy = workspace->GetChangeItemProxy();
    VDB::TChangeRecord record;
    if (proxy.IsOk() && proxy->GetChange(m_tChange.pszID, record, true, true))
    {
      record.Description = strDescription;
      proxy->UpdateChange(record);
      // Assigning an empty reference lets the proxy go before the commit; otherwise it would be
      // held until the end of the scope.
      proxy = VRW::TObjectInvokeRef<VRW::CChangeItemProxy>();
      transaction.Commit();
      bSaved = true;
    }
  }
  if (!bSaved)
  {
    // The temporary string from GetDisplayChange lives until the whole call has returned, so its
    // pointer stays valid for the message.
    if (VRM::IConnectionProxyBase* pProxy = GetConnectionProxy())
      pProxy->DoDisplayErrorMsg(SAVE_FAILED, GetDisplayChange().wc_str());
    return false;
  }
  // Reached after the commit, so the lists do not show a text that failed to save.
  UpdateChangesetNode(strDescription);
  if (m_pDlg != nullptr)
    m_pDlg->SetDescriptionDirty(false);
  return true;
}

// The factory's node of the changeset takes the new text, so every list
// that shows it does too.
void CChangesetDlgWorkspaceData::UpdateChangesetNode(const VCM::CString& strDescription)
{
  if (m_pFactory == nullptr)
    return;
  CCurrentChangesetNodePtr node = m_pFactory->GetCurrentChangesetNode(m_tChange);
  CCurrentChangesetNode* pNode = static_cast<CCurrentChangesetNode*>(node);
  if (pNode == nullptr)
    return;
  // The node's copy of the change replaces the window's before the text is set, so the other
  // fields handed back are the node's current ones. The second factory call is made for its
  // effect; its result is dropped.
  m_tChange = pNode->GetChange();
  m_tChange.pszDescription = strDescription;
  m_pFactory->GetCurrentChangesetNode(m_tChange);
}

void CChangesetDlgWorkspaceData::DoInitialise()
{
  const VRW::CWorkspacePtr workspace =
    m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  VRW::CWSDatabase* pDB = workspace.IsOk() ? workspace.GetDB() : nullptr;
  // The database keys its streams 1 (the server's) and 2 (with the local
  // changes), not by the server's stream numbers, which may be 1 or 2 as
  // well: a changeset received from the server reads server revisions.
  const bool bLocal = m_tChange.bIsOurChange || m_tChange.bPending;
  // A local or pending change gets key 2 here, so the two records differ. A received one gets key
  // 1, and both records then describe the parent stream.
  const uint32_t nChangeKey = bLocal ? LOCAL_CHANGES_STREAM_KEY : PARENT_STREAM_KEY;
  LoadStream(pDB, nChangeKey, m_tChangeStream);
  LoadStream(pDB, PARENT_STREAM_KEY, m_tParentStream);
  StartLaterListing();
}

bool CChangesetDlgWorkspaceData::CanViewIssues() const
{
  // A repository factory can only come from a non-null m_pFactory, which is why the second test
  // may use the pointer unchecked. ViewIssues relies on the same guarantee.
  return GetReposFactory() != nullptr && m_pFactory->GetWorkspace().IsOk();
}

void CChangesetDlgWorkspaceData::ViewIssues()
{
  if (!CanViewIssues())
    return;
  CSCCIssueDlg dialog(m_pDlg, GetReposFactory(), m_pFactory->GetWorkspace()->GetWorkspaceID());
  // A dialog without a window handle was not created and must not be run.
  if (dialog.GetHandle() != nullptr)
    dialog.ShowModal();
}

CNodePtr CChangesetDlgWorkspaceData::GetMyTasksNode()
{
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  // A non-zero server reference means the server already holds the changeset; GetLinkedTasksNode
  // passes on that number instead.
  if (m_tChange.nServerRefNo != 0 || m_pFactory == nullptr || pView == nullptr || !pView->HasProjectItems())
    return CNodePtr();
  return static_cast<CNodePtr>(m_pFactory->GetChangesetMyTasksNode(m_tChange.nID));
}

CChangesetLinkedTasksNodePtr CChangesetDlgWorkspaceData::GetLinkedTasksNode()
{
  return LinkedTasksNodeFor(m_tChange.nServerRefNo);
}

CReposNodeFactory* CChangesetDlgWorkspaceData::GetReposFactory() const
{
  return m_pFactory != nullptr ? m_pFactory->GetReposFactory() : nullptr;
}

VRM::IConnectionProxyBase* CChangesetDlgWorkspaceData::GetConnectionProxy() const
{
  CReposNodeFactory* pRepos = GetReposFactory();
  CConnectionNodeFactory* pConnection = pRepos != nullptr ? pRepos->GetConnectionFactory() : nullptr;
  return pConnection != nullptr ? pConnection->GetConnection() : nullptr;
}

bool CChangesetDlgWorkspaceData::IsConnectionUsable() const
{
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRM::IConnectionProxyBase* pProxy = pView != nullptr ? pView->GetProxy() : nullptr;
  // A connection that is down still counts as usable when it may connect by itself, so Submit can
  // be offered while offline.
  return pProxy != nullptr && (pProxy->IsConnected() || pProxy->ShouldAutoConnect());
}

VCM::CString CChangesetDlgWorkspaceData::GetDisplayChange() const
{
  const VRW::CWorkspacePtr workspace =
    m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  VRW::CWSDatabase* pDB = workspace.IsOk() ? workspace.GetDB() : nullptr;
  const VCM::CString strName = pDB != nullptr ? pDB->GetChangeIDDisplayName(m_tChange.pszID) : VCM::CString();
  // A pending changeset is the server's, not one of the local table's:
  // its own ID names it.
  return strName.IsEmpty() ? m_tChange.pszID.ToString() : strName;
}

VCM::CString CChangesetDlgWorkspaceData::GetDisplayStream() const
{
  const VCM::CString strUnknown(L"Unknown");
  // Passing this test proves that the factory, its repository factory and the view proxy exist, so
  // the calls below use them unchecked.
  if (!IsConnectionUsable())
    return strUnknown;
  // Usable does not mean connected: going online can still fail, hence the test that follows.
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetReposFactory()->GetReposView()->GetReposViewOnline();
  if (!view.IsOk())
    return strUnknown;
  VRO::CStreamEnum* pStreams = view.GetObject()->GetStreamEnum();
  const VRW::CWorkspacePtr workspace = m_pFactory->GetWorkspace();
  if (pStreams == nullptr || !workspace.IsOk())
    return strUnknown;
  return pStreams->GetPathFromID(workspace->GetStreamID(), false);
}

CNodePtr CChangesetDlgWorkspaceData::GetNode(bool& bEnableChecks)
{
  if (m_pFactory == nullptr)
    return CNodePtr();
  CNodePtr node;
  if (m_eAction == CHANGESET_DLG_VIEW)
  {
    // A pending changeset being viewed gets no node here, and the null test below returns the
    // empty pointer.
    if (!m_tChange.bPending)
      node = static_cast<CNodePtr>(m_pFactory->GetIntegChangesetNode(m_tChange));
  }
  else
    node = static_cast<CNodePtr>(m_pFactory->GetCurrentChangesetNode(m_tChange));
  if (static_cast<CNode*>(node) == nullptr)
    return node;
  // Counting the children lists a node not yet listed.
  m_bListLater = IsListedLater(node);
  // The order of the tests matters: for a changeset read on a worker, the count is skipped, since
  // it would list the items at once.
  if (!m_bListLater && node->GetChildCount() == 0)
    node->Refresh(0, true, false);
  // The type test also guards the cast below, which is valid for a current changeset's node alone.
  if (m_eAction == CHANGESET_DLG_VIEW || node.GetType() != NODE_TYPE_CURRENT_CHANGESET)
    return node;
  const CCurrentChangesetNode* pCurrent = static_cast<const CCurrentChangesetNode*>(static_cast<CNode*>(node));
  // A node still to be listed has no limit in force yet, so the one its next listing will use is
  // taken. Zero means that no limit applies.
  const uint32_t nDisplayLimit = m_bListLater ? pCurrent->GetNextDisplayLimit() : pCurrent->GetDisplayLimit();
  if (nDisplayLimit == 0)
    return node;
  // A list that does not show every item gets no check boxes: a submit of
  // it then sends every item.
  VCM::CString strWarning;
  strWarning.DoFormatUnicode(DISPLAY_LIMIT_WARNING, static_cast<int>(nDisplayLimit),
                             static_cast<int>(pCurrent->GetChange().nItemCount));
  wxGetApp().DisplayMessage(strWarning, wxOK | wxCENTRE | wxICON_EXCLAMATION, nullptr, L"Loading Changeset Dialog",
                            L"MsgChangesetDlgLoadChangeItemFilters");
  // The only place the caller's flag is changed. With a limit of 500 and 1200 items, the warning
  // names both numbers and the list loses its check boxes.
  bEnableChecks = false;
  return node;
}

void CChangesetDlgWorkspaceData::FormatTitle(VCM::CString& strTitle) const
{
  // The title is both input and output, so the verb is copied before the format overwrites it.
  // "Submit" with a changeset shown as 12 becomes "Submit changeset '12'".
  const VCM::CString strVerb = strTitle;
  strTitle.DoFormatUnicode(L"%s changeset '%s'", strVerb.wc_str(), GetDisplayChange().wc_str());
}

} // namespace VWX
} // namespace KOLVEX
