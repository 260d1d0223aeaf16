#include "VWXChangesetDlgStreamData.h"

#include "KVXBaseException.h"
#include "VCMFilePath.h"
#include "VRMConnectionProxy.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeEnum.h"
#include "VROChangeItemEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXChangeRecordNode.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgFunctor.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXDiff.h"
#include "VWXDiffHeaders.h"
#include "VWXEditor.h"
#include "VWXListView.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"
#include "VWXWindowTaskWorker.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/weakref.h>

#include <memory>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

// The file options of a server changeset's item windows: they read no
// workspace's line-ending settings.
const unsigned short STREAM_FILE_OPTIONS = 9;

// The repository flag that lets a submitted changeset's description be
// edited.
const unsigned int REPOS_FLAG_CHANGESET_ADMIN = 0x800;

// The answers of the server's description update.
const unsigned char UPDATE_DONE = 0;
const unsigned char UPDATE_DENIED = 4;
const unsigned char UPDATE_SERVER_TOO_OLD = 7;

const wchar_t SAVE_DENIED[] =
  L"You do not have permission. Check you have the 'Changeset Administrator' policy enabled.";
const wchar_t SAVE_SERVER_TOO_OLD[] = L"You must install the 2007/2 server or later to perform this operation.";
const wchar_t SAVE_FAILED[] = L"Check the event log for further details.";

// Whether the repository's server may still be asked: connected, or to be
// connected again on the next call.
bool MayAskServer(VRO::CReposViewProxy* pView)
{
  VRM::IConnectionProxyBase* pProxy = pView != nullptr ? pView->GetProxy() : nullptr;
  return pProxy != nullptr && (pProxy->IsConnected() || pProxy->ShouldAutoConnect());
}

} // namespace

CChangesetDlgStreamData::CChangesetDlgStreamData(const TChangesetDlgAction& nAction, const VRO::TChange& change,
                                                 CStreamNodeFactory* pStreamFactory)
  : CChangesetDlgData(nAction, change), m_pStreamFactory(pStreamFactory)
{
}

CChangesetDlgStreamData::~CChangesetDlgStreamData() = default;

bool CChangesetDlgStreamData::CanEditDescription() const
{
  if (m_eAction != CHANGESET_DLG_VIEW)
    return true;
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  return pView != nullptr && (pView->GetReposFlags() & REPOS_FLAG_CHANGESET_ADMIN) != 0;
}

void CChangesetDlgStreamData::ReportSaveFailure(const wchar_t* pszReason) const
{
  VCM::CString strText;
  strText.DoFormatUnicode(L"Unable to update change '%s' description. %s", m_tChange.pszID.ToString().wc_str(), pszReason);
  if (wxTheApp != nullptr)
    wxGetApp().DisplayMessage(strText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

bool CChangesetDlgStreamData::SaveDescription(const VCM::CString& strDescription)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetOnlineView();
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
    view.IsOk() ? view->EnumSubmittedChange(m_tChange.nRefNo, 0, VCM::CString())
                : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
  // Offline, or without the changeset to update, nothing is stored: the
  // edit stays marked rather than being dropped as if it were saved.
  if (!changes.IsOk())
  {
    ReportSaveFailure(SAVE_FAILED);
    return false;
  }
  switch (changes->UpdateDescription(m_tChange.nRefNo, strDescription))
  {
    case UPDATE_DONE: break;
    case UPDATE_DENIED: ReportSaveFailure(SAVE_DENIED); return false;
    case UPDATE_SERVER_TOO_OLD: ReportSaveFailure(SAVE_SERVER_TOO_OLD); return false;
    default: ReportSaveFailure(SAVE_FAILED); return false;
  }
  m_tChange.pszDescription = strDescription;
  if (m_pStreamFactory != nullptr)
    m_pStreamFactory->GetChangesetNode(m_tChange);
  // The lists that show the changeset read it again.
  if (CChangesetDlgFunctor* pFunctor = GetSaveFunctor())
    pFunctor->Implement();
  return true;
}

VCM::CString CChangesetDlgStreamData::GetDisplayChange() const
{
  return m_tChange.pszID;
}

CChangesetLinkedTasksNodePtr CChangesetDlgStreamData::GetLinkedTasksNode()
{
  return LinkedTasksNodeFor(m_tChange.nServerRefNo != 0 ? m_tChange.nServerRefNo : m_tChange.nRefNo);
}

CReposNodeFactory* CChangesetDlgStreamData::GetReposFactory() const
{
  return m_pStreamFactory != nullptr ? m_pStreamFactory->GetReposFactory() : nullptr;
}

VRM::IConnectionProxyBase* CChangesetDlgStreamData::GetConnectionProxy() const
{
  CReposNodeFactory* pRepos = GetReposFactory();
  CConnectionNodeFactory* pConnection = pRepos != nullptr ? pRepos->GetConnectionFactory() : nullptr;
  return pConnection != nullptr ? pConnection->GetConnection() : nullptr;
}

VRW::TObjectInvokeRef<VRO::CReposView> CChangesetDlgStreamData::GetOnlineView() const
{
  return GetStreamOnlineView(m_pStreamFactory);
}

uint32_t CChangesetDlgStreamData::GetStreamID() const
{
  return m_pStreamFactory != nullptr ? m_pStreamFactory->GetStream().nID : 0;
}

VCM::CString CChangesetDlgStreamData::GetDisplayStream() const
{
  const VCM::CString strUnknown(L"Unknown");
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetOnlineView();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view.GetObject()->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return strUnknown;
  const VCM::CString strPath = pStreams->GetPathFromID(GetStreamID(), false);
  return strPath.IsEmpty() ? strUnknown : strPath;
}

CNodePtr CChangesetDlgStreamData::GetNode(bool&)
{
  if (m_pStreamFactory == nullptr)
    return CNodePtr();
  return ListNode(CNodePtr(m_pStreamFactory->GetChangesetNode(m_tChange)));
}

CNodePtr CChangesetDlgStreamData::ListNode(CNodePtr node)
{
  CNode* pNode = static_cast<CNode*>(node);
  if (pNode == nullptr)
    return node;
  // While the fetch runs, and after it failed, the window asks the server
  // nothing on the GUI thread: the list stays empty.
  // While its nodes are made, the refresh lists those made so far.
  if (CChangeRecordNode* pRecord = dynamic_cast<CChangeRecordNode*>(pNode))
  {
    if (m_pFetched != nullptr)
      StartMaking(pNode, m_pFetched->GetItems(), m_pFetched->IsOffline());
    else if (!m_pMaking && (m_bFetchingItems || m_bItemsFetchFailed))
      pRecord->SetFetchedItems(std::vector<VRO::TChangeItem>(), false);
  }
  pNode->Refresh(0, true, false);
  return node;
}

CChangesetItemsFetch::TEnumerate CChangesetDlgStreamData::MakeItemsEnumerate() const
{
  const VCM::CString strID = m_tChange.pszID;
  return [strID](VRO::CReposView& view) { return view.GetChangeItemEnum(strID); };
}

void CChangesetDlgStreamData::DoInitialise()
{
  if (m_pDlg == nullptr || m_bFetchingItems || m_pStreamFactory == nullptr)
    return;
  CReposNodeFactory* pRepos = GetReposFactory();
  // Offline for good: the node tells so itself, without waiting on anyone.
  if (!MayAskServer(pRepos != nullptr ? pRepos->GetReposView() : nullptr))
    return;
  m_bFetchingItems = true;
  // The fetch starts once the window is made: the questions its pages ask
  // the server while they are built would otherwise wait behind the
  // server's answer of every item, with the GUI thread held.
  wxWeakRef<CChangesetDlg> tDlg(m_pDlg);
  wxTheApp->CallAfter([this, tDlg] {
    if (tDlg && !IsGoneOrGoing(tDlg.get()))
      StartItemsFetch();
  });
}

void CChangesetDlgStreamData::StartItemsFetch()
{
  // A making still under way is of an older fetch: its next turn drops it.
  m_pMaking.reset();
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  // Gone offline since the window was made: a lease without a view asks
  // nothing, and the fetch ends as offline, rather than connecting again
  // here on the GUI thread.
  auto pFetch = std::make_shared<CChangesetItemsFetch>(
    pRepos != nullptr ? pRepos->GetLoaderSession().Take(MayAskServer(pView) ? pView : nullptr) : nullptr,
    GetConnectionProxy(), MakeItemsEnumerate());
  RunTask(
    m_pDlg, [pFetch] { pFetch->Run(); }, [this, pFetch] { OnItemsFetched(*pFetch); });
}

bool CChangesetDlgStreamData::GetFileOptions(unsigned short& nOptions) const
{
  nOptions = STREAM_FILE_OPTIONS;
  return true;
}

void CChangesetDlgStreamData::FormatTitle(VCM::CString& strTitle) const
{
  const VCM::CString strVerb = strTitle;
  strTitle.DoFormatUnicode(L"%s changeset '%s'", strVerb.wc_str(), GetDisplayChange().wc_str());
}

bool CChangesetDlgStreamData::FetchRevision(const VRO::TChangeItem& item, uint32_t nRevision, bool bTextMode,
                                            VCM::CString& strFile, VDB::TMIMERecord& type)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetOnlineView();
  if (!view.IsOk() || m_oTempDir.GetPath().IsEmpty())
    return false;
  return view->GetFileRevisionFile(GetStreamID(), item.tFileID, nRevision, item.pszPath, strFile,
                                   m_oTempDir.GetPath(), type, bTextMode);
}

wxWindow* CChangesetDlgStreamData::Reported(const wchar_t* pszFormat, const std::function<wxWindow*()>& fnMake)
{
  try
  {
    wxWindow* pWnd = fnMake();
    return pWnd != nullptr ? pWnd : m_pNullWnd;
  }
  catch (const EBaseException& e)
  {
    if (VRM::IConnectionProxyBase* pProxy = GetConnectionProxy())
      pProxy->DoDisplayErrorMsg(pszFormat, e.GetErrorMessage().wc_str());
  }
  return m_pNullWnd;
}

wxWindow* CChangesetDlgStreamData::ShowFile(const VRO::TChangeItem& item, const VCM::CString& strFile,
                                            const VDB::TMIMERecord& type)
{
  EnsureEditorExists();
  if (m_pEditor == nullptr)
    return nullptr;
  m_pEditor->Populate(GetConnectionProxy(), nullptr, strFile, strFile, item.pszPath.GetLastItem(), type, false,
                      VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
  return m_pEditor;
}

wxWindow* CChangesetDlgStreamData::ShowDiff(const VCM::CString& strLeft, const VDB::TMIMERecord& leftType,
                                            const VCM::CString& strRight, const VDB::TMIMERecord& rightType,
                                            const CDiffHeaders& headers)
{
  EnsureDiffWndExists();
  if (m_pDiff == nullptr)
    return nullptr;
  m_pDiff->Populate(GetConnectionProxy(), nullptr, strLeft, nullptr, strRight, leftType, rightType, headers, 0);
  return m_pDiff;
}

wxWindow* CChangesetDlgStreamData::CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short&)
{
  return Reported(L"Failed to display add change item - %s", [&]() -> wxWindow* {
    VCM::CString strFile;
    VDB::TMIMERecord type;
    if (!FetchRevision(item, item.nServerNewRevision, false, strFile, type))
      return nullptr;
    return ShowFile(item, strFile, type);
  });
}

// The revision the item deleted, read as text first; a file that turns out
// to be a picture is fetched again as it is stored, so that its bytes are
// shown unchanged.
wxWindow* CChangesetDlgStreamData::CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item,
                                                                    const unsigned short&)
{
  return Reported(L"Failed to display delete change item - %s", [&]() -> wxWindow* {
    VCM::CString strFile;
    VDB::TMIMERecord type;
    if (!FetchRevision(item, item.nServerBaseRevision, true, strFile, type))
      return nullptr;
    if (wxImage::CanRead(strFile) && !FetchRevision(item, item.nServerBaseRevision, false, strFile, type))
      return nullptr;
    return ShowFile(item, strFile, type);
  });
}

// The base revision is fetched in text mode; when it is a picture it is
// fetched again as stored, and the new revision is fetched as stored too,
// else in text mode.
wxWindow* CChangesetDlgStreamData::CreateWindowFromEditChangeItem(const VRO::TChangeItem& item,
                                                                  const unsigned short&)
{
  return Reported(L"Failed to display edit change item - %s", [&]() -> wxWindow* {
    VCM::CString strBase;
    VDB::TMIMERecord baseType;
    if (!FetchRevision(item, item.nServerBaseRevision, true, strBase, baseType))
      return nullptr;
    const bool bImage = wxImage::CanRead(strBase);
    if (bImage && !FetchRevision(item, item.nServerBaseRevision, false, strBase, baseType))
      return nullptr;
    VCM::CString strNew;
    VDB::TMIMERecord newType;
    if (!FetchRevision(item, item.nServerNewRevision, !bImage, strNew, newType))
      return nullptr;
    const CDiffHeaders headers(item.pszPath.GeneratePath(L'/', false), CDiffHeaders::HEADER_REVISION,
                               item.nServerBaseRevision, CDiffHeaders::HEADER_REVISION, item.nServerNewRevision);
    return ShowDiff(strBase, baseType, strNew, newType, headers);
  });
}

} // namespace VWX
} // namespace KOLVEX
