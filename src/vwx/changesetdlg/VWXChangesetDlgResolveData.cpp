/*
 * Drives the resolving of a pending changeset's conflicts and the integration that follows.
 * Showing an item leads to one of the CreateWindowFrom methods, which asks the shared
 * VRO::CIntegState for the conflict type and returns a merge panel, a fixed message or the base
 * class's window. Accepting a side records a resolution in m_mapResolutions, keyed by file id, and
 * Save refuses while an item to be saved is unresolved. RunOnClone then moves the integration to a
 * worker, and OnSaveWorkerComplete finishes when it is done. While a worker has the state,
 * IsStateBusy keeps the window's methods off it.
 */
#include "VWXChangesetDlgResolveData.h"

#include "KVXBaseException.h"
#include "VFHFileReadStream.h"
#include "VFHTextCodec.h"
#include "VROIntegState.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgFunctor.h"
#include "VWXChangesetDlgMessagePg.h"
#include "VWXChangesetDlgSubmitGuard.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergeTool.h"
#include "VWXPendingChangesetItemNode.h"
#include "VWXPendingChangesetNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWindowTaskWorker.h"
#include "VWXWorkspaceClone.h"

#include "VWXDiff.h"
#include "VWXDiffHeaders.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include <fstream>
#include <iterator>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t UNRESOLVED_HEAD[] = L"The following files have unresolved conflicts:";
const wchar_t UNRESOLVED_PATH[] = L"%s\n\t%s";
const wchar_t UNRESOLVED_TAIL[] = L"%s\n\nAll conflicts must be resolved for integration to continue.";
const wchar_t INTEGRATION_FAILED[] = L"Failed to integrate the resolved changes.";
const wchar_t SAVE_EXCEPTION[] = L"Failed to save changeset. Unhandled exception (%s).";
const wchar_t SERVER_HEADER[] = L"Server Version : %s%s";
const wchar_t LOCAL_HEADER[] = L"Local Version : %s";
const wchar_t DISPLAY_FAILED[] = L"Failed to display edit change item - %s";

const wchar_t UNREADABLE_VERSION[] = L"the %s version of '%s' is not valid UTF-8, the encoding of its file type";

struct TVersionName
{
  VRO::CIntegState::EVersion eVersion;
  const wchar_t* pszName;
};
// The names fill the first %s of UNREADABLE_VERSION. MergeWindow checks the versions in this order
// and reports the first one that fails.
const TVersionName VERSIONS[] = {{VRO::CIntegState::VERSION_BASE, L"original"},
                                 {VRO::CIntegState::VERSION_SERVER, L"server"},
                                 {VRO::CIntegState::VERSION_LOCAL, L"local"}};

// Whether the file's bytes are text of the encoding its file type names:
// only a type that says UTF-8 refuses bytes; the others read any.
bool ReadsInEncoding(const std::string& strFile, VFH::TEncoding eEncoding)
{
  // An empty file name passes too: there are no bytes to refuse, and opening the version is left
  // to the caller.
  if (eEncoding != VFH::encUTF8 || strFile.empty())
    return true;
  std::ifstream in(strFile, std::ios::binary);
  const std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return VFH::CTextCodec::IsValidUTF8(strBytes.data(), strBytes.size());
}

void ShowResolveMessage(const VCM::CString& strText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

CChangesetDlgResolveData::CChangesetDlgResolveData(const VRO::TChange& change, CMappingNodeFactory* pFactory,
                                                   VRO::CIntegState* pState)
  : CChangesetDlgWorkspaceData(CHANGESET_DLG_RESOLVE, change, pFactory, VCM::CArray<unsigned int>()),
    m_pState(pState),
    m_pMergePanel(nullptr),
    m_pMessagePg(nullptr)
{
}

// A window closed unsaved leaves the pending changeset as it was; the
// worker of a save under way holds the state itself, and a preparation
// still running leaves the clean-up to its completion, once its worker is
// done with the state. A window that goes with the client touches neither
// the freed node factories nor the state.
CChangesetDlgResolveData::~CChangesetDlgResolveData()
{
  // Called ahead of the early return, so that the preparation is left also by a window that goes
  // with the client.
  const bool bPreparing = LeavePreparation();
  if (IsClientEnding())
    return;
  if (m_pState && !IsSubmitting() && !bPreparing)
    m_pState->Cleanup();
  ForgetNodes();
}

// The pending changeset's nodes outlive the window: they let go of its data.
void CChangesetDlgResolveData::ForgetNodes()
{
  CMappingNodeFactory* pFactory = GetFactory();
  CPendingChangesetNodePtr node =
    pFactory != nullptr ? pFactory->GetPendingChangesetNode(m_tChange.pszID) : CPendingChangesetNodePtr();
  CPendingChangesetNode* pNode = static_cast<CPendingChangesetNode*>(node);
  if (pNode == nullptr)
    return;
  // The top pane's teardown may have let the changeset go already; its
  // items still hold the data.
  if (pNode->GetResolveData() == this)
    pNode->UpdateChange(pNode->GetChange(), nullptr, pNode->GetFlag());
  const VCM::CArray<CNodePtr>& aChildren = pNode->GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    CPendingChangesetItemNodePtr item(aChildren[i]);
    // Only an item that still points at this object is reset; one that has other resolve data by
    // now keeps it.
    if (CPendingChangesetItemNode* pItem = static_cast<CPendingChangesetItemNode*>(item))
      if (pItem->GetResolveData() == this)
        pItem->UpdateCurrentChangeItem(pItem->GetChangeItem(), nullptr);
  }
}

bool CChangesetDlgResolveData::EnableChecks() const
{
  return m_pState && m_pState->AllowsItemChecks(m_tChange.bHasMergeData);
}

// The description goes with the integration.
bool CChangesetDlgResolveData::SaveDescription(const VCM::CString&)
{
  return true;
}

// False without a state and while a worker has it. Save asks again itself, so a save command that
// arrives at such a moment does nothing.
bool CChangesetDlgResolveData::CanSave() const
{
  return m_pState && !IsStateBusy();
}

// The description page asks this while it is built, to choose between an editable and a read-only
// text.
bool CChangesetDlgResolveData::CanEditDescription() const
{
  return static_cast<bool>(m_pState);
}

bool CChangesetDlgResolveData::IsSubmitMode() const
{
  return m_pState && m_pState->IsSubmitMode();
}

void CChangesetDlgResolveData::AddSaveTBButton(wxToolBar* pToolbar)
{
  if (!IsSubmitMode())
  {
    CChangesetDlgWorkspaceData::AddSaveTBButton(pToolbar);
    return;
  }
  AddToolbarTool(pToolbar, ChangesetDlgCommands::CMD_SAVE, 27, L"Submit (Ctrl+S)", L"Submit the merged changes",
                 L"Submit");
}

void CChangesetDlgResolveData::GetMenuAcceptTexts(VCM::CString& strLeft, VCM::CString& strRight)
{
  strLeft = L"Accept Server File";
  strRight = L"Accept Local File";
}

// Runs fnWork as a task and then fnDone, both holding the same guard. An EBaseException from
// fnWork is swallowed and fnDone is called all the same, so the work must carry its own result
// out: Save does that with a shared bool that starts as false.
void CChangesetDlgResolveData::RunOnClone(std::function<void()> fnWork,
                                          std::function<void(const std::shared_ptr<CChangesetDlgSubmitGuard>&)> fnDone)
{
  std::shared_ptr<CChangesetDlgSubmitGuard> guard = std::make_shared<CChangesetDlgSubmitGuard>(m_pDlg, this);
  BeginSubmitting();
  TSubmitParams& params = guard->Params();
  params.pFactory = GetFactory();
  params.workspace = GetFactory()->GetWorkspace();
  if (params.workspace.IsOk())
  {
    // The previous view and connection are noted before CWorkspaceClone::Use gets the workspace;
    // read after it, they could already be the clone's.
    params.pPreviousView = params.workspace->GetReposViewProxy();
    params.pPreviousConnection = params.workspace->GetConnection();
    CWorkspaceClone::Use(*params.workspace.GetObject(), params.submitConnection);
  }
  RunTask(
    m_pDlg,
    [fnWork, guard] {
      try
      {
        fnWork();
      }
      catch (const EBaseException&)
      {
      }
      // Stands after the catch, so that the thread's database is closed when the work failed with
      // an EBaseException as well.
      if (guard->Params().workspace.IsOk())
        guard->Params().workspace->CloseThreadDB();
    },
    [fnDone, guard] { fnDone(guard); });
}

void CChangesetDlgResolveData::ReshowSelected()
{
  if (m_pDlg != nullptr && static_cast<CNode*>(m_pDlg->GetSelectedNode()) != nullptr)
    m_pDlg->OnSingleItemSelected(m_pDlg->GetSelectedNode(), true);
}

CNodePtr CChangesetDlgResolveData::GetNode(bool& bEnableChecks)
{
  // Set before the factory is tested, so the caller has its answer even when no node comes back.
  bEnableChecks = EnableChecks();
  CMappingNodeFactory* pFactory = GetFactory();
  if (pFactory == nullptr)
    return CNodePtr();
  // Gives the node this object as its resolve data; ForgetNodes takes it back when the window
  // goes.
  CPendingChangesetNodePtr node = pFactory->GetPendingChangesetNode(m_tChange, this, false);
  if (CPendingChangesetNode* pNode = static_cast<CPendingChangesetNode*>(node))
    pNode->Refresh(0, true, false);
  return CNodePtr(node);
}

// Lets a node through only if it is a pending changeset item that is still unresolved; any other
// gives an empty pointer. The node type is tested before the typed pointer is made from it.
CNodePtr CChangesetDlgResolveData::ValidateChildNode(CNodePtr& node) const
{
  if (node.GetType() != NODE_TYPE_PENDING_CHANGESET_ITEM)
    return CNodePtr();
  CPendingChangesetItemNodePtr item(node);
  const CPendingChangesetItemNode* pItem = static_cast<CPendingChangesetItemNode*>(item);
  return pItem != nullptr && IsUnresolved(pItem->GetChangeItem()) ? node : CNodePtr();
}

// ---- conflicts ----------------------------------------------------------------------------------

int CChangesetDlgResolveData::GetItemConflictType(const VRO::TChangeItem& item) const
{
  // The worker owns the state while it prepares or integrates.
  if (!m_pState || IsStateBusy())
    return VRO::CIntegState::CONFLICT_NONE;
  return m_pState->GetConflictType(m_pState->FindItem(item.tFileID));
}

// An item without an entry counts as unseen; CreateWindowFromEditChangeItem moves it to seen and
// ResolveItem to resolved. The lookup uses find because operator[] would add an entry, which a
// const method cannot do.
CChangesetDlgResolveData::EResolution CChangesetDlgResolveData::GetResolution(const VRO::TChangeItem& item) const
{
  const auto it = m_mapResolutions.find(item.tFileID);
  return it == m_mapResolutions.end() ? RESOLUTION_UNSEEN : it->second;
}

// A text conflict is settled once its merge holds no conflict; any other
// conflict only when the user accepted it.
bool CChangesetDlgResolveData::IsUnresolved(const VRO::TChangeItem& item) const
{
  // CONFLICT_NONE also comes back while the state is busy, so the answer means something only when
  // the state is free. Save makes sure of that with CanSave before it asks.
  const int nType = GetItemConflictType(item);
  if (nType == VRO::CIntegState::CONFLICT_NONE || GetResolution(item) == RESOLUTION_RESOLVED)
    return false;
  // Without a merge panel no text conflict has been opened in this window yet, so the item falls
  // through to unresolved.
  if (nType == VRO::CIntegState::CONFLICT_TEXT && m_pMergePanel != nullptr)
    return m_pMergePanel->HasConflict(item.tFileID);
  return true;
}

void CChangesetDlgResolveData::ResolveItem(const VRO::TChangeItem& item)
{
  // Recorded before the item is shown again, so that whatever is shown is chosen with the
  // resolution in place.
  m_mapResolutions[item.tFileID] = RESOLUTION_RESOLVED;
  ++m_nResolved;
  ReshowSelected();
}

// Takes one side of a conflict whole, the local one for true and the server's for false. The
// result is true only when the state accepted the version; until then neither the resolutions nor
// the merge panel are touched.
bool CChangesetDlgResolveData::AcceptFile(const VRO::TChangeItem& item, bool bLocal)
{
  if (!m_pState || IsStateBusy())
    return false;
  const int nItem = m_pState->FindItem(item.tFileID);
  if (!m_pState->AcceptVersion(nItem, bLocal ? VRO::CIntegState::VERSION_LOCAL : VRO::CIntegState::VERSION_SERVER))
    return false;
  unsigned int nShown = 0;
  // The merge on screen takes the same side, so that leaving it keeps it.
  if (m_pMergePanel != nullptr && m_pMergePanel->GetShownKey(nShown) && nShown == item.tFileID)
    m_pMergePanel->AcceptFile(bLocal);
  // Has to follow the panel's AcceptFile: showing an edited item again starts with SaveShownMerge,
  // which saves what the panel holds at that moment.
  ResolveItem(item);
  return true;
}

// The question is asked each time and never remembered: Yes saves (and
// keeps the window while the save runs or when conflicts are left), No
// closes unsaved, Cancel keeps the window.
bool CChangesetDlgResolveData::VetoClose()
{
  // True keeps the window: OnSaveWorkerComplete still needs it when the worker is done.
  if (IsSubmitting())
    return true;
  // Nothing can have been resolved yet: the window goes, and the
  // preparation's completion cleans up after it.
  if (IsPreparing())
    return false;
  // OnSaveWorkerComplete sets m_bIntegrated just before it closes the window, which lets that
  // close pass without the question.
  if (!m_pState || m_pDlg == nullptr || m_bIntegrated)
    return false;
  CApplication* pApp = CApplication::GetInstance();
  const bool bSubmit = IsSubmitMode();
  // With no application object nobody can be asked, and the answer counts as No. Any result other
  // than Yes or Cancel takes the No branch too.
  const int nAnswer =
    pApp != nullptr
      ? pApp->DisplayMessage(bSubmit ? L"Do you want to submit these changes?" : L"Do you want to save these changes?",
                             wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION, nullptr,
                             bSubmit ? L"Submit Changes" : L"Save Changes", VCM::CString())
      : wxID_NO;
  if (nAnswer == wxID_CANCEL)
    return true;
  if (nAnswer != wxID_YES)
  {
    // The user gave the changes up, so the text must no longer count as an edit to be stored.
    m_pDlg->SetDescriptionDirty(false);
    return false;
  }
  VCM::CString strDescription;
  // Tested here because Save itself takes a blank description and then leaves the integration its
  // own text.
  if (!m_pDlg->GetDescription(strDescription) || CChangesetDlg::IsBlankDescription(strDescription))
  {
    ShowResolveMessage(L"You must provide a description");
    return true;
  }
  // The save closes the window itself once the worker is done.
  Save(strDescription);
  return true;
}

// Builds the message by formatting the text so far and the next path into a fresh string, since
// strText is itself an argument of the format. For a/x.c and a/y.c the result is the head line, a
// tabbed line for a/x.c, a tabbed line for a/y.c, an empty line and the closing sentence.
VCM::CString CChangesetDlgResolveData::UnresolvedText(const VCM::CArray<VCM::CString>& aPaths)
{
  VCM::CString strText(UNRESOLVED_HEAD);
  for (int i = 0; i < aPaths.GetCount(); ++i)
  {
    VCM::CString strNext;
    strNext.DoFormatUnicode(UNRESOLVED_PATH, strText.wc_str(), aPaths[i].wc_str());
    strText = strNext;
  }
  VCM::CString strWhole;
  strWhole.DoFormatUnicode(UNRESOLVED_TAIL, strText.wc_str());
  return strWhole;
}

// ---- item windows -------------------------------------------------------------------------------

VCM::CString CChangesetDlgResolveData::GetServerHeader(const VRO::TChangeItem& item) const
{
  VCM::CString strHeader;
  // The format joins the stream path and the item's path with nothing between them, so a slash at
  // the seam has to come from one of the two.
  strHeader.DoFormatUnicode(SERVER_HEADER, GetParentStream().StreamPath.wc_str(),
                            item.pszPath.GeneratePath(L'/', true).wc_str());
  return strHeader;
}

VCM::CString CChangesetDlgResolveData::GetLocalHeader(const VRO::TChangeItem& item) const
{
  VCM::CString strLocal;
  CMappingNodeFactory* pFactory = GetFactory();
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  // Without a workspace the header is still made, with nothing after the colon.
  if (workspace.IsOk())
    strLocal = workspace->MakeExternalPath(item.pszPath).GeneratePath(L'/', true);
  VCM::CString strHeader;
  strHeader.DoFormatUnicode(LOCAL_HEADER, strLocal.wc_str());
  return strHeader;
}

void CChangesetDlgResolveData::SaveShownMerge()
{
  if (m_pMergePanel != nullptr)
    m_pMergePanel->SaveShown();
}

// One page serves all messages: it is made at the first use as a child of the splitter, and later
// calls only change its text. It starts hidden and at the size of the present lower window, as it
// is returned here and not yet put in place.
wxWindow* CChangesetDlgResolveData::MessageWindow(int nMessage)
{
  if (m_pDlg == nullptr)
    return m_pNullWnd;
  if (m_pMessagePg == nullptr)
  {
    m_pMessagePg = new CChangesetDlgMessagePg(m_pDlg->m_pSplitter);
    if (m_pDlg->m_pBottomWnd != nullptr)
      m_pMessagePg->SetSize(m_pDlg->m_pBottomWnd->GetSize());
    m_pMessagePg->Hide();
  }
  m_pMessagePg->SetMessage(static_cast<CChangesetDlgMessagePg::TMessageType>(nMessage));
  return m_pMessagePg;
}

// Returns the merge panel with the item's merge in it, the binary message when a version does not
// fit the encoding of its type, or m_pNullWnd when there is no panel, no result file or a version
// that will not open. The panel is made at the first text conflict and then reused, with the file
// id as the key of a merge.
wxWindow* CChangesetDlgResolveData::MergeWindow(const VRO::TChangeItem& item, int nItem)
{
  if (m_pMergePanel == nullptr && MergeTool() != nullptr && m_pDlg != nullptr)
  {
    m_pMergePanel = MergeTool()->CreateMergePanel(m_pDlg->m_pSplitter);
    if (m_pMergePanel != nullptr)
    {
      if (m_pDlg->m_pBottomWnd != nullptr)
        m_pMergePanel->GetWnd()->SetSize(m_pDlg->m_pBottomWnd->GetSize());
      m_pMergePanel->GetWnd()->Hide();
    }
  }
  // The state is known to be set: the caller comes here on CONFLICT_TEXT, which
  // GetItemConflictType gives only with a state.
  const std::string strResult = m_pState->GetMergeResultFile(nItem);
  if (m_pMergePanel == nullptr || strResult.empty())
    return m_pNullWnd;
  VFH::CFileReadStream base;
  VFH::CFileReadStream server;
  VFH::CFileReadStream local;
  const auto Open = [&](VFH::CFileReadStream& stream, VRO::CIntegState::EVersion eVersion) {
    if (!stream.Open(VCM::CString::FromUTF8Strict(m_pState->GetVersionFile(nItem, eVersion)),
                     VFH::CFileReadStream::OPEN_TEXT))
      return false;
    stream.SetEncoding(VFH::encAutoDetect, VFH::encWide);
    return true;
  };
  unsigned int nHead = 0;
  VCM::CString strType = item.pszMIMEType;
  VRW::CWorkspacePtr workspace = GetFactory()->GetWorkspace();
  // The item's own type wins; the head revision is asked only for an item that carries none.
  if (strType.IsEmpty())
    GetMappingHeadRevInfo(item, nHead, strType);
  const VDB::TMIMERecord type = GetMIMERecordFromType(strType, workspace);
  // A merge the panel already has is shown from what the panel holds: its versions are neither
  // checked nor opened again, and ShowMerge then gets three streams that were not opened.
  if (!m_pMergePanel->HasMerge(item.tFileID))
  {
    // The versions are checked before any is opened. The first that fails sends the item to
    // ShowAsBinary, which also changes its conflict type, so it does not come back here as a text
    // conflict.
    for (const auto& version : VERSIONS)
      if (!ReadsInEncoding(m_pState->GetVersionFile(nItem, version.eVersion), type.GetEncodingType()))
      {
        VCM::CString strError;
        strError.DoFormatUnicode(UNREADABLE_VERSION, version.pszName, item.pszPath.GeneratePath(L'/', false).wc_str());
        return ShowAsBinary(item, strError);
      }
    if (!Open(base, VRO::CIntegState::VERSION_BASE) || !Open(server, VRO::CIntegState::VERSION_SERVER) ||
        !Open(local, VRO::CIntegState::VERSION_LOCAL))
      return m_pNullWnd;
  }
  m_pMergePanel->ShowMerge(item.tFileID, &base, &server, &local, VCM::CString::FromUTF8Strict(strResult), type,
                           item.pszPath.GeneratePath(L'/', false), GetMergeLeftTitle(item), GetMergeRightTitle(item));
  return m_pMergePanel->GetWnd();
}

// Chooses the lower window for an edited item by its conflict type. An item without a conflict, or
// of a type not listed in the switch, gets the base class's window.
wxWindow* CChangesetDlgResolveData::CreateWindowFromEditChangeItem(const VRO::TChangeItem& item,
                                                                   const unsigned short& nOptions)
{
  if (IsStateBusy())
    return m_pNullWnd;
  // Comes before anything replaces the lower window, so that edits in the merge on screen are not
  // left behind when the user moves to another item.
  SaveShownMerge();
  FollowOriginalChange(item);
  const int nType = GetItemConflictType(item);
  // Only an unseen item becomes seen. A resolved one must keep its mark, or IsUnresolved would
  // report it again after a mere look at it.
  if (m_pState && nType != VRO::CIntegState::CONFLICT_NONE && GetResolution(item) == RESOLUTION_UNSEEN)
    m_mapResolutions[item.tFileID] = RESOLUTION_SEEN;
  try
  {
    switch (nType)
    {
    case VRO::CIntegState::CONFLICT_TEXT:
      return MergeWindow(item, m_pState->FindItem(item.tFileID));
    case VRO::CIntegState::CONFLICT_BINARY:
      return MessageWindow(CChangesetDlgMessagePg::eMsgBinaryConflict);
    case VRO::CIntegState::CONFLICT_LOCAL_DELETE:
      return MessageWindow(CChangesetDlgMessagePg::eMsgDeleteOfEditedFile);
    // The file is gone on the server and edited locally, so the message is the one about editing a
    // deleted file; the local-delete case above is its mirror image.
    case VRO::CIntegState::CONFLICT_SERVER_DELETE:
      return MessageWindow(CChangesetDlgMessagePg::eMsgEditOfDeletedFile);
    case VRO::CIntegState::CONFLICT_BOTH_DELETE:
      return MessageWindow(CChangesetDlgMessagePg::eMsgFileAlreadyDeleted);
    default:
      break;
    }
  }
  catch (const EBaseException& e)
  {
    // An EBaseException while the window is made turns the item into a binary conflict, which can
    // still be settled by accepting a side.
    return ShowAsBinary(item, e.GetErrorMessage());
  }
  return CChangesetDlgWorkspaceData::CreateWindowFromEditChangeItem(item, nOptions);
}

// A text the window cannot show is resolved as a file that is not merged
// as text, with the reason in the log.
wxWindow* CChangesetDlgResolveData::ShowAsBinary(const VRO::TChangeItem& item, const VCM::CString& strReason)
{
  VCM::CString strError;
  strError.DoFormatUnicode(DISPLAY_FAILED, strReason.wc_str());
  ReportError(strError.wc_str());
  // Changed in the state and not just on screen: GetItemConflictType now gives CONFLICT_BINARY,
  // IsUnresolved no longer asks the merge panel, and the item stays open until a side is accepted.
  m_pState->SetConflictType(m_pState->FindItem(item.tFileID), VRO::CIntegState::CONFLICT_BINARY);
  return MessageWindow(CChangesetDlgMessagePg::eMsgBinaryConflict);
}

// An added item in conflict has nothing of the server's to show.
wxWindow* CChangesetDlgResolveData::CreateWindowFromAddChangeItem(const VRO::TChangeItem& item,
                                                                  const unsigned short& nOptions)
{
  if (IsStateBusy())
    return m_pNullWnd;
  SaveShownMerge();
  if (GetItemConflictType(item) != VRO::CIntegState::CONFLICT_NONE)
    return m_pNullWnd;
  return CChangesetDlgWorkspaceData::CreateWindowFromAddChangeItem(item, nOptions);
}

wxWindow* CChangesetDlgResolveData::CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item,
                                                                     const unsigned short& nOptions)
{
  if (IsStateBusy())
    return m_pNullWnd;
  SaveShownMerge();
  // The two types listed are those in which the local side deleted the file; the others show the
  // base class's window.
  switch (GetItemConflictType(item))
  {
  case VRO::CIntegState::CONFLICT_LOCAL_DELETE:
    return MessageWindow(CChangesetDlgMessagePg::eMsgDeleteOfEditedFile);
  case VRO::CIntegState::CONFLICT_BOTH_DELETE:
    return MessageWindow(CChangesetDlgMessagePg::eMsgFileAlreadyDeleted);
  default:
    break;
  }
  return CChangesetDlgWorkspaceData::CreateWindowFromDeleteChangeItem(item, nOptions);
}

bool CChangesetDlgResolveData::ProcessEvent(wxWindow* pBottomWnd, wxEvent& event)
{
  // The panel gets the event only while its own window is the lower one; it may exist hidden
  // behind a message or another item's window.
  if (m_pMergePanel != nullptr && pBottomWnd == m_pMergePanel->GetWnd())
    return m_pMergePanel->HandleHostEvent(event);
  return CChangesetDlgWorkspaceData::ProcessEvent(pBottomWnd, event);
}

bool CChangesetDlgResolveData::GetBottomAccEntries(wxWindow* pBottomWnd, VCM::CArray<wxAcceleratorEntry>& aEntries)
{
  if (m_pMergePanel == nullptr || pBottomWnd != m_pMergePanel->GetWnd())
    return CChangesetDlgWorkspaceData::GetBottomAccEntries(pBottomWnd, aEntries);
  // Starts from an empty array, so entries the caller passed in are dropped and not added to.
  aEntries = VCM::CArray<wxAcceleratorEntry>();
  for (const wxAcceleratorEntry& entry : m_pMergePanel->GetAcceleratorEntries())
    aEntries.Add(entry);
  return true;
}

// ---- the original change ----------------------------------------------------------------------

wxWindow* CChangesetDlgResolveData::GetOriginalChangeFrame() const
{
  // The frame is remembered by its window id and not by a pointer: the user can close it at any
  // time, and the lookup then gives null where a pointer would dangle. An id of 0 stands for no
  // frame.
  return m_nOrigFrameId != 0 ? wxWindow::FindWindowById(m_nOrigFrameId) : nullptr;
}

// Works as a toggle: an open frame is destroyed and the merge panel is told with 0 that there is
// no diff window. Otherwise the request goes through the window, as no item is at hand here.
void CChangesetDlgResolveData::OnViewOriginalChange()
{
  if (wxWindow* pFrame = GetOriginalChangeFrame())
  {
    pFrame->Destroy();
    // Destroying a frame only schedules its deletion, so a lookup by the old id could still find
    // it for a moment; the cleared id rules that out.
    m_nOrigFrameId = 0;
    if (m_pMergePanel != nullptr)
      m_pMergePanel->SetOrigDiffWnd(0);
    return;
  }
  if (m_pDlg != nullptr)
    m_pDlg->ViewOriginalChange();
}

void CChangesetDlgResolveData::ViewOriginalChange(const VRO::TChangeItem& item)
{
  if (!m_pState || m_pDlg == nullptr || IsStateBusy())
    return;
  // An open frame is kept, and just its content moves to the item.
  if (GetOriginalChangeFrame() == nullptr)
  {
    wxFrame* pFrame = new wxFrame(m_pDlg, wxID_ANY, L"Original Change", wxDefaultPosition, wxSize(640, 420),
                                  wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, L"frmOriginalChange");
    CDiff* pDiff = new CDiff(pFrame, false);
    // FollowOriginalChange finds the diff by this name, so the two strings must stay the same.
    pDiff->SetName(L"diffOriginalChange");
    wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(pDiff, 1, wxEXPAND);
    pFrame->SetSizer(pSizer);
    m_nOrigFrameId = pFrame->GetId();
    pFrame->Show();
  }
  FollowOriginalChange(item);
}

CDiffHeaders CChangesetDlgResolveData::GetDiffHeaders(const VRO::TChangeItem& item) const
{
  const VCM::CString strPath = item.pszPath.GeneratePath(L'/', false);
  VCM::CString strTitle;
  VCM::CString strLeft;
  VCM::CString strRight;
  strTitle.DoFormatUnicode(L"%s: Differences", strPath.wc_str());
  strLeft.DoFormatUnicode(L"Original Version of '%s'", strPath.wc_str());
  strRight.DoFormatUnicode(L"New Version of '%s'", strPath.wc_str());
  return CDiffHeaders(strTitle, strLeft, strRight);
}

// Fills the open frame with the base version against the server's, which shows what the server's
// side changed and leaves the local edits out. With no frame open it does nothing, so
// CreateWindowFromEditChangeItem can call it without asking first.
void CChangesetDlgResolveData::FollowOriginalChange(const VRO::TChangeItem& item)
{
  wxWindow* pFrame = GetOriginalChangeFrame();
  CDiff* pDiff = pFrame != nullptr ? wxDynamicCast(pFrame->FindWindow(L"diffOriginalChange"), CDiff) : nullptr;
  if (pDiff == nullptr || !m_pState || IsStateBusy())
    return;
  const int nItem = m_pState->FindItem(item.tFileID);
  const VCM::CString strBase =
    VCM::CString::FromUTF8Strict(m_pState->GetVersionFile(nItem, VRO::CIntegState::VERSION_BASE));
  const VCM::CString strServer =
    VCM::CString::FromUTF8Strict(m_pState->GetVersionFile(nItem, VRO::CIntegState::VERSION_SERVER));
  const CDiffHeaders headers = GetDiffHeaders(item);
  VRW::CWorkspacePtr workspace = GetFactory()->GetWorkspace();
  const VDB::TMIMERecord type = GetMIMERecordFromType(item.pszMIMEType, workspace);
  pDiff->Populate(GetConnectionProxy(), nullptr, strBase, nullptr, strServer, type, type, headers, 0);
  if (wxFrame* pTop = wxDynamicCast(pFrame, wxFrame))
    pTop->SetTitle(headers.GetTitle());
  if (m_pMergePanel != nullptr)
    m_pMergePanel->SetOrigDiffWnd(pDiff->GetId());
}

void CChangesetDlgResolveData::DoFinalise()
{
  // Gone before the base class finalises, so that the extra frame does not outlast the data it
  // shows.
  if (wxWindow* pFrame = GetOriginalChangeFrame())
    pFrame->Destroy();
  m_nOrigFrameId = 0;
  CChangesetDlgWorkspaceData::DoFinalise();
}

// ---- saving -------------------------------------------------------------------------------------

std::vector<VRO::TChangeItem> CChangesetDlgResolveData::ItemsToSave() const
{
  // Gathers copies of the changeset's items in the order of the node's children: the checked ones
  // when the top pane has its checks enabled, otherwise the whole list. With checks enabled and
  // none set the result is empty.
  std::vector<VRO::TChangeItem> aItems;
  CMappingNodeFactory* pFactory = GetFactory();
  CPendingChangesetNodePtr node =
    pFactory != nullptr ? pFactory->GetPendingChangesetNode(m_tChange.pszID) : CPendingChangesetNodePtr();
  CPendingChangesetNode* pNode = static_cast<CPendingChangesetNode*>(node);
  if (pNode == nullptr)
    return aItems;
  VCM::CArray<unsigned int> aChecked;
  const bool bChecks = m_pDlg != nullptr && m_pDlg->GetTopPane() != nullptr && m_pDlg->GetTopPane()->AreChecksEnabled();
  if (bChecks)
    m_pDlg->GetTopPane()->GetSelectedChangeItems(aChecked, true);
  const VCM::CArray<CNodePtr>& aChildren = pNode->GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    const VRO::TChangeItem* pItem = CChangeItemNode::FindChangeItem(aChildren[i]);
    if (pItem == nullptr)
      continue;
    // With checks on and aChecked holding 2 and 5, an item whose nItem is 5 is taken at k = 1 and
    // one whose nItem is 3 is left out. With checks off bTake starts as true and the inner loop
    // does not run.
    bool bTake = !bChecks;
    for (int k = 0; k < aChecked.GetCount() && !bTake; ++k)
      bTake = aChecked[k] == pItem->nItem;
    if (bTake)
      aItems.push_back(*pItem);
  }
  return aItems;
}

// Starts the save and returns before it is finished; the outcome arrives in OnSaveWorkerComplete.
// The decisions are written into the state first, while no worker has it, and then the state is
// left to the worker.
void CChangesetDlgResolveData::Save(const VCM::CString& strDescription)
{
  if (!CanSave() || m_pDlg == nullptr)
    return;
  try
  {
    // The merge on screen is saved first, so that the conflict test below and the integration work
    // with it as it stands.
    SaveShownMerge();
    const std::vector<VRO::TChangeItem> aItems = ItemsToSave();
    VCM::CArray<VCM::CString> aOpen;
    // The items are all tested before any conflict type is cleared, so the message can name every
    // open file and a refused save leaves the types as they were.
    for (const VRO::TChangeItem& item : aItems)
      if (IsUnresolved(item))
        aOpen.Add(item.pszPath.GeneratePath(L'/', false));
    if (aOpen.GetCount() > 0)
    {
      ShowResolveMessage(UnresolvedText(aOpen));
      return;
    }
    // Null tells the state that no selection was offered. With checks enabled the list is passed
    // even when it is empty, so that nothing chosen is not taken for no choice given.
    std::shared_ptr<std::vector<int>> pChosen;
    if (EnableChecks())
      pChosen = std::make_shared<std::vector<int>>();
    for (const VRO::TChangeItem& item : aItems)
    {
      const int nItem = m_pState->FindItem(item.tFileID);
      // What is left is settled, so the conflict is cleared. This has to be done before the worker
      // starts, as the state is not to be touched from here after that.
      m_pState->SetConflictType(nItem, VRO::CIntegState::CONFLICT_NONE);
      if (pChosen)
        pChosen->push_back(nItem);
    }
    // An empty description leaves the integration its own text.
    if (!CChangesetDlg::IsBlankDescription(strDescription))
      m_pState->SetDescription(strDescription);
    // The work captures shared owners and plain values but not this, so it does not reach into the
    // window's data while it runs.
    std::shared_ptr<VRO::CIntegState> pState = m_pState;
    // Becomes true only through IntegrateItems. An exception from that call, swallowed in
    // RunOnClone, therefore reads as a failed integration.
    std::shared_ptr<bool> pDone = std::make_shared<bool>(false);
    VRW::CWorkspacePtr workspace = GetFactory()->GetWorkspace();
    const uint32_t nChangeID = m_tChange.nID;
    // A submit leaves nothing of the server's to bring into the workspace.
    const bool bSynchronise = !IsSubmitMode();
    RunOnClone(
      [pState, pChosen, pDone, workspace, nChangeID, bSynchronise] {
        *pDone = pState->IntegrateItems(pChosen.get());
        // Up to date with what the integration took in; never after a
        // failed one, which leaves the workspace as it was.
        if (*pDone && bSynchronise && workspace.IsOk())
          CMappingNodeFactory::SynchroniseAfterIntegration(workspace);
        // The state starts afresh after a failure (its start drops what
        // the last one decided; a cleanup would end an interactive
        // merge's workspace): the resolutions made stay with the window
        // for the next save.
        if (!*pDone)
          pState->PrepareResolve(true, nChangeID);
      },
      [this, pDone](const std::shared_ptr<CChangesetDlgSubmitGuard>& guard) { OnSaveWorkerComplete(guard, *pDone); });
  }
  catch (const EBaseException& e)
  {
    // Covers the steps up to the start of the worker; an EBaseException inside the work does not
    // come here but shows in pDone.
    VCM::CString strText;
    strText.DoFormatUnicode(SAVE_EXCEPTION, e.GetErrorMessage().wc_str());
    ShowResolveMessage(strText);
  }
}

// The changesets of the stream the changes went into are read again.
void CChangesetDlgResolveData::RefreshDestination()
{
  CReposNodeFactory* pRepos = GetReposFactory();
  if (GetDstStreamID() == 0 || pRepos == nullptr)
    return;
  CStreamNodePtr node = pRepos->GetStreamNode(GetDstStreamID());
  CStreamNode* pNode = static_cast<CStreamNode*>(node);
  if (pNode != nullptr && pNode->GetStreamFactory() != nullptr)
    pNode->GetStreamFactory()->RefreshChangesets();
}

// A failed integration keeps the window and the pending changeset: the
// state starts afresh, and the resolutions made stay for the next save.
void CChangesetDlgResolveData::OnSaveWorkerComplete(const std::shared_ptr<CChangesetDlgSubmitGuard>& guard, bool bDone)
{
  // Done ahead of both outcomes, so that a failed save has it behind it when the window stays, and
  // the refreshes after a good one do not run before it.
  guard->Restore();
  CMappingNodeFactory* pFactory = GetFactory();
  if (!bDone)
  {
    ShowResolveMessage(INTEGRATION_FAILED);
    return;
  }
  if (CChangesetDlgFunctor* pFunctor = GetSaveFunctor())
  {
    if (pFunctor->RunsOnceWindowGone())
      RunSaveFunctorOnceGone();
    else
      pFunctor->Implement();
  }
  // A submit's workspace goes with the window: read again, it would be
  // made anew.
  if (pFactory != nullptr && !IsSubmitMode())
    pFactory->Refresh(true);
  RefreshDestination();
  // The description went with the integration.
  m_pDlg->SetDescriptionDirty(false);
  m_bIntegrated = true;
  // Done with now: the window may go while the save still holds it, when
  // its own end would leave an interactive merge's workspace behind.
  m_pState->Cleanup();
  // Comes last: the window owns this data, so nothing of this object may be used once the close is
  // under way.
  m_pDlg->PerspectiveClose();
}

} // namespace VWX
} // namespace KOLVEX
