#include "VWXChangesetDlgClobberData.h"

#include "KVXBaseException.h"
#include "VCMFilePath.h"
#include "VRMIConnectionProxyBase.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VWCAppStreamData.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgFunctor.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetLinkedTasksNode.h"
#include "VWXClobberChangesetNode.h"
#include "VWXConnectionProgressStep.h"
#include "VWXDiffHeaders.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXLoaderLease.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWindowTaskWorker.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

// The item windows read files as stored, without a workspace's settings.
const unsigned short CLOBBER_FILE_OPTIONS = 9;
const int IMG_SUBMIT = 27;
// The answer of a merge that was never asked for.
const uint8_t MERGE_NOT_STARTED = 1;

void ShowError(const wchar_t* pszText)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayErrorMsg(pszText, false);
}

class CMultiProgress
{
public:
  CMultiProgress(VRM::IConnectionProxyBase* pProxy, const wchar_t* pszText, int nSteps) : m_pProxy(pProxy)
  {
    if (m_pProxy != nullptr)
      m_pProxy->OnMultiProgressBegin(pszText, nSteps);
  }
  ~CMultiProgress()
  {
    if (m_pProxy != nullptr)
      m_pProxy->OnMultiProgressEnd();
  }
  CMultiProgress(const CMultiProgress&) = delete;
  CMultiProgress& operator=(const CMultiProgress&) = delete;

private:
  VRM::IConnectionProxyBase* m_pProxy;
};

} // namespace

CChangesetDlgClobberData::CChangesetDlgClobberData(CStreamNodeFactory* pFactory, const VRO::TChange& change,
                                                   const VCM::CString& strSourcePath,
                                                   const VCM::CString& strDestinationPath)
  : CChangesetDlgStreamData(CHANGESET_DLG_CLOBBER, change, pFactory),
    m_pSource(nullptr),
    m_pDestination(nullptr),
    m_strSourcePath(strSourcePath),
    m_strDestinationPath(strDestinationPath),
    m_nSubmitted(0),
    m_bMerging(false),
    m_bLoadFailed(false),
    m_bLoading(false)
{
}

CChangesetDlgClobberData::~CChangesetDlgClobberData()
{
  delete m_pSource;
  delete m_pDestination;
}

VCM::CString CChangesetDlgClobberData::GetTitle() const
{
  VCM::CString strTitle;
  strTitle.DoFormatUnicode(L"Merge Changes from '%s' to '%s'", m_strSourcePath.wc_str(), m_strDestinationPath.wc_str());
  return strTitle;
}

bool CChangesetDlgClobberData::CanSave() const
{
  return !m_bMerging && !m_bLoadFailed && !m_bLoading;
}

CChangesetLinkedTasksNodePtr CChangesetDlgClobberData::GetLinkedTasksNode()
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  return pFactory != nullptr ? pFactory->GetUnmergedDatasNode(m_tChange.nStreamID) : CChangesetLinkedTasksNodePtr();
}

VWC::CAppStreamData* CChangesetDlgClobberData::MakeSide(VRO::CReposViewProxy* pProxy)
{
  return new VWC::CAppStreamData(pProxy);
}

void CChangesetDlgClobberData::ReportLoadFailure(const VCM::CString& strReason)
{
  m_bLoadFailed = true;
  if (VRM::IConnectionProxyBase* pProxy = GetConnectionProxy())
    pProxy->DoDisplayErrorMsg(L"Failed to load the feature changes. %s", strReason.wc_str());
}

// The sides and how their load ended; shared by the load's thread and its
// completion, so whichever ends last frees the sides no completion took.
// The sides load over the repository's loader session, since the window's
// making and the GUI thread's other work talk over the main connection
// meanwhile and one connection carries one call at a time. The load's
// thread ends the lease once the lists are in, so the next load may take
// the session; the lease is released after the sides it served (declared
// first).
struct CChangesetDlgClobberData::TSidesLoad
{
  std::shared_ptr<CLoaderLease> pLease;
  std::unique_ptr<VWC::CAppStreamData> pSource;
  std::unique_ptr<VWC::CAppStreamData> pDestination;
  CClobberChangesetNode::TItems aItems;
  bool bFailed = false;
  VCM::CString strFailure;
};

// Made on the GUI thread, as the seam making them is the data's and the
// lease is taken there. Without a session the sides have no view and their
// load fails as an offline one does.
std::shared_ptr<CChangesetDlgClobberData::TSidesLoad> CChangesetDlgClobberData::MakeSides(bool bOwnConnection)
{
  auto pLoad = std::make_shared<TSidesLoad>();
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (bOwnConnection && pRepos != nullptr)
  {
    pLoad->pLease = pRepos->GetLoaderSession().Take(pView);
    pView = pLoad->pLease->GetView();
  }
  pLoad->pSource.reset(MakeSide(pView));
  pLoad->pDestination.reset(MakeSide(pView));
  pLoad->pSource->SetHeaderString(m_strSourcePath);
  pLoad->pDestination->SetHeaderString(m_strDestinationPath);
  return pLoad;
}

void CChangesetDlgClobberData::LoadSides(TSidesLoad& tLoad, VRM::IConnectionProxyBase* pProxy, uint32_t nNumber)
{
  const auto fnFail = [&tLoad](const VCM::CString& strReason) {
    tLoad.bFailed = true;
    tLoad.strFailure = strReason;
  };
  try
  {
    CMultiProgress progress(pProxy, L"Loading Feature Changes", 2);
    bool bLoaded = false;
    {
      CConnectionProgressStep step(pProxy, L"Loading Source Changes", true);
      bLoaded = tLoad.pSource->OnRefresh();
    }
    if (!bLoaded)
    {
      fnFail(L"The source stream could not be read.");
      return;
    }
    {
      CConnectionProgressStep step(pProxy, L"Loading Destination Changes", false);
      bLoaded = tLoad.pDestination->OnRefresh();
    }
    if (!bLoaded)
    {
      fnFail(L"The destination stream could not be read.");
      return;
    }
    tLoad.aItems = CClobberChangesetNode::PairLists(nNumber, tLoad.pSource->GetData(), tLoad.pDestination->GetData());
  }
  catch (const EBaseException& e)
  {
    fnFail(e.GetErrorMessage());
  }
}

void CChangesetDlgClobberData::StartLoad(const std::shared_ptr<TSidesLoad>& pLoad)
{
  m_bLoading = true;
  VRM::IConnectionProxyBase* pProxy = GetConnectionProxy();
  const uint32_t nNumber = m_tChange.nStreamID;
  RunTask(
    m_pDlg,
    [pLoad, pProxy, nNumber] {
      LoadSides(*pLoad, pProxy, nNumber);
      if (pLoad->pLease != nullptr)
        pLoad->pLease->End();
    },
    [this, pLoad] { OnLoadComplete(*pLoad); });
}

void CChangesetDlgClobberData::OnLoadComplete(TSidesLoad& tLoad)
{
  m_bLoading = false;
  if (tLoad.bFailed)
  {
    ReportLoadFailure(tLoad.strFailure);
    return;
  }
  m_pSource = tLoad.pSource.release();
  m_pDestination = tLoad.pDestination.release();
  // The item windows fetch their files on the GUI thread, over its
  // connection; the loader session stays the repository's.
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  m_pSource->SetReposProxy(pView);
  m_pDestination->SetReposProxy(pView);
  m_aPaired = std::move(tLoad.aItems);
  if (m_pDlg == nullptr)
    return;
  // The window's list shows the feature-merge node: its refresh makes the
  // items, the list merges them in, and the pane selects the first once
  // they are in.
  bool bChecks = false;
  m_pDlg->GuardConstruction([&] { return GetNode(bChecks); });
  CChangesetDlgTopPane* pPane = m_pDlg->GetTopPane();
  if (pPane == nullptr || pPane->GetItemsView() == nullptr)
    return;
  pPane->GetItemsView()->InsertItems();
  pPane->Initialise();
}

void CChangesetDlgClobberData::DoInitialise()
{
  if ((m_pSource != nullptr && m_pDestination != nullptr) || m_bLoading || m_bLoadFailed)
    return;
  // The window is being made: a fault here leaves it empty, never half made.
  try
  {
    // Without a window the load runs here, on the caller's thread and
    // connection.
    std::shared_ptr<TSidesLoad> pLoad = MakeSides(m_pDlg != nullptr);
    if (m_pDlg != nullptr)
    {
      StartLoad(pLoad);
      return;
    }
    LoadSides(*pLoad, GetConnectionProxy(), m_tChange.nStreamID);
    OnLoadComplete(*pLoad);
  }
  catch (const EBaseException& e)
  {
    ReportLoadFailure(e.GetErrorMessage());
  }
}

void CChangesetDlgClobberData::DoFinalise()
{
  delete m_pSource;
  m_pSource = nullptr;
  delete m_pDestination;
  m_pDestination = nullptr;
  m_aPaired.clear();
}

CNodePtr CChangesetDlgClobberData::GetNode(bool& bEnableChecks)
{
  bEnableChecks = false;
  CStreamNodeFactory* pFactory = GetStreamFactory();
  if (pFactory == nullptr)
    return CNodePtr();
  CClobberChangesetNodePtr node = pFactory->GetClobberChangesetNode(m_tChange.nStreamID, m_strDestinationPath);
  CClobberChangesetNode* pNode = static_cast<CClobberChangesetNode*>(node);
  if (pNode == nullptr)
    return CNodePtr();
  // A failed load compares nothing: the list stays empty.
  const bool bCompare = !m_bLoadFailed && m_pSource != nullptr && m_pDestination != nullptr;
  pNode->Update(bCompare ? &m_aPaired : nullptr);
  pNode->Refresh(-1, true, false);
  pNode->Update(nullptr);
  return CNodePtr(node);
}

bool CChangesetDlgClobberData::GetFileOptions(unsigned short& nOptions) const
{
  nOptions = CLOBBER_FILE_OPTIONS;
  return true;
}

bool CChangesetDlgClobberData::SideFile(VWC::CAppStreamData* pSide, uint32_t nIndex, const VRO::TChangeItem& item,
                                        VCM::CString& strFile, VDB::TMIMERecord& type, VCM::CString& strTitle)
{
  if (pSide == nullptr)
    return false;
  VCM::CFilePath path = item.pszPath;
  return pSide->GetFileInfo(static_cast<int>(nIndex), path, strFile, type, strTitle);
}

wxWindow* CChangesetDlgClobberData::CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short&)
{
  return Reported(L"Failed to display add change item - %s", [&]() -> wxWindow* {
    VCM::CString strFile, strTitle;
    VDB::TMIMERecord type;
    if (!SideFile(m_pSource, item.nLocalBaseRevision, item, strFile, type, strTitle))
      return nullptr;
    return ShowFile(item, strFile, type);
  });
}

wxWindow* CChangesetDlgClobberData::CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item,
                                                                     const unsigned short&)
{
  return Reported(L"Failed to display delete change item - %s", [&]() -> wxWindow* {
    VCM::CString strFile, strTitle;
    VDB::TMIMERecord type;
    if (!SideFile(m_pDestination, item.nServerBaseRevision, item, strFile, type, strTitle))
      return nullptr;
    return ShowFile(item, strFile, type);
  });
}

// The destination's file on the left, the source's on the right: what the
// merge replaces against what replaces it.
wxWindow* CChangesetDlgClobberData::CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short&)
{
  return Reported(L"Failed to display edit change item - %s", [&]() -> wxWindow* {
    VCM::CString strLeft, strLeftTitle;
    VDB::TMIMERecord leftType;
    if (!SideFile(m_pDestination, item.nServerBaseRevision, item, strLeft, leftType, strLeftTitle))
      return nullptr;
    VCM::CString strRight, strRightTitle;
    VDB::TMIMERecord rightType;
    if (!SideFile(m_pSource, item.nLocalBaseRevision, item, strRight, rightType, strRightTitle))
      return nullptr;
    const CDiffHeaders headers(item.pszPath.GeneratePath(L'/', false), strLeftTitle, strRightTitle);
    return ShowDiff(strLeft, leftType, strRight, rightType, headers);
  });
}

void CChangesetDlgClobberData::AddSaveTBButton(wxToolBar* pToolbar)
{
  AddToolbarTool(pToolbar, ChangesetDlgCommands::CMD_SAVE, IMG_SUBMIT, L"Submit (Ctrl+S)", L"Submit the merged changes",
                 L"Submit");
}

void CChangesetDlgClobberData::Save(const VCM::CString& strDescription)
{
  if (!CanSave() || m_pDlg == nullptr)
    return;
  m_bMerging = true;
  auto pResult = std::make_shared<uint8_t>(MERGE_NOT_STARTED);
  const VCM::CString strText = strDescription;
  RunTask(
    m_pDlg,
    [this, pResult, strText] {
      try
      {
        *pResult = OnSaveWorker(strText);
      }
      catch (const EBaseException& e)
      {
        ShowError(e.GetErrorMessage().wc_str());
      }
    },
    [this, pResult] { OnSaveWorkerComplete(*pResult); });
}

uint8_t CChangesetDlgClobberData::OnSaveWorker(const VCM::CString& strDescription)
{
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  CConnectionProgressStep step(GetConnectionProxy(), L"Merging Feature Changes", true);
  if (!view.IsOk())
  {
    ShowError(L"Failed to merge changes. Failed to go online.");
    return MERGE_NOT_STARTED;
  }
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = view->BeginSubmit(VRW::CWorkspacePtr(), VCM::CString());
  if (!submit.IsOk())
  {
    ShowError(L"Failed to merge changes. Failed to initialise submit state.");
    return MERGE_NOT_STARTED;
  }
  // The server's submit object goes with this call, whatever its outcome.
  struct TRelease
  {
    VRO::CSubmitState& tState;
    ~TRelease() { tState.Release(); }
  } tRelease{*submit.GetObject()};
  const unsigned int nSource = GetStreamFactory() != nullptr ? GetStreamFactory()->GetStream().nID : 0;
  return submit->ClobberStreamFolder(m_nSubmitted, strDescription, nSource, 0, VCM::CFilePath(), m_tChange.nStreamID,
                                     VCM::CFilePath(), false, VCM::CString(), m_arrLinkedIDs);
}

void CChangesetDlgClobberData::OnSaveWorkerComplete(uint8_t nResult)
{
  m_bMerging = false;
  const wchar_t* pszReason = L"Please check the event log for more details.";
  switch (nResult)
  {
  case VRO::CSubmitState::CLOBBER_OK:
  {
    VCM::CString strText;
    strText.DoFormatUnicode(L"All changes from '%s' have been merged into '%s'", m_strSourcePath.wc_str(),
                            m_strDestinationPath.wc_str());
    if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->DisplayInfoMsg(strText.wc_str());
    if (CChangesetDlgFunctor* pFunctor = GetSaveFunctor())
      pFunctor->Implement();
    if (m_pDlg != nullptr)
      m_pDlg->PerspectiveClose();
    return;
  }
  case VRO::CSubmitState::CLOBBER_NO_PERMISSION:
    pszReason = L"You do not have permission to submit to the version.";
    break;
  case VRO::CSubmitState::CLOBBER_IDENTICAL:
    pszReason = L"The 2 streams are identical.";
    break;
  case VRO::CSubmitState::CLOBBER_OUT_OF_DATE:
    pszReason = L"The feature stream is out of date. Please resolve any update conflicts.";
    break;
  default:
    break;
  }
  VCM::CString strText;
  strText.DoFormatUnicode(L"Failed to merge feature changes. %s", pszReason);
  ShowError(strText.wc_str());
}

} // namespace VWX
} // namespace KOLVEX
