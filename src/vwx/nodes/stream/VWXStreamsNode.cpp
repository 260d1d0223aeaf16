#include "VWXStreamsNode.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamListingFetch.h"
#include "VWXStreamNode.h"
#include "VWXWindowTaskWorker.h"

#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_STREAMS = static_cast<EImageId>(30);

enum : unsigned int
{
  CMD_CREATE_STREAM = 20120,
  CMD_CREATE_STREAM_FOLDER = 20121,
  CMD_SHOW_HIERARCHY = 20212
};

} // namespace

CStreamsNode::CStreamsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_STREAMS, pFactory, IMG_STREAMS, IMG_STREAMS, VCM::CString(L"Streams"), STYLE_CAN_OPEN),
    m_pReposFactory(pFactory)
{
}

int CStreamsNode::GetListColCount() const
{
  return 2;
}

VCM::CString CStreamsNode::GetListColHeader(int nColumn) const
{
  return nColumn == 0 ? VCM::CString(L"Stream") : nColumn == 1 ? VCM::CString(L"Description") : VCM::CString();
}

int CStreamsNode::GetListColFormat(int) const
{
  return 0;
}

bool CStreamsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  VRO::CReposViewProxy* pProxy = m_pReposFactory->GetReposView();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  const std::shared_ptr<CStreamListingFetch> pFetched = std::move(m_pFetched);
  m_pFetched.reset();
  if (pStreams != nullptr)
  {
    if (!pFetched || !pStreams->AdoptFetched(pFetched->GetRecords()))
      pStreams->Reset();
    VRO::TStream stream;
    unsigned int nAt = 0;
    for (bool bMore = pStreams->GetFirst(nAt, 0, stream); bMore; bMore = pStreams->GetNext(nAt, 0, stream))
      aChildren.Add(static_cast<CNodePtr>(m_pReposFactory->GetStreamNode(stream)));
  }
  SetListColWidth(1, -2);
  return true;
}

void CStreamsNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendTreeBitmap(CMD_SHOW_HIERARCHY, L"Show Stream &Hierarchy", L"Show the stream hierarchy", IMG_STREAMS);
  menu.AppendSeparator();
  menu.AppendBitmap(CMD_CREATE_STREAM, L"Create new &stream", L"Create a new stream", static_cast<ETBImageId>(50));
  menu.AppendBitmap(CMD_CREATE_STREAM_FOLDER, L"Create new stream &folder", L"Create a new stream folder",
                    static_cast<ETBImageId>(51));
  menu.AppendSeparator();
}

// The stream wizard comes later: until then its two commands answer
// disabled and the menu drops them. The hierarchy window needs the
// repository connected, as the repository node's command does.
bool CStreamsNode::OnTreeUpdateUI(unsigned int nCommand)
{
  if (nCommand != CMD_SHOW_HIERARCHY)
    return false;
  VRO::CReposViewProxy* pProxy = m_pReposFactory->GetReposView();
  return pProxy != nullptr && pProxy->GetReposViewOnline().IsOk();
}

bool CStreamsNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand != CMD_SHOW_HIERARCHY)
    return false;
  m_pReposFactory->ShowStreamHierarchy(perspective);
  return true;
}

// Only a node not listed yet is listed for a window: a refresh asked of a
// listed one reads on the GUI thread as before. Without the application
// there is no worker, and offline there is nothing to fetch.
bool CStreamsNode::ListChildrenOffThread(wxWindow* pWindow, std::function<void()> fnListed,
                                         std::function<bool()> fnWanted)
{
  if (!WouldListOffThread())
    return false;
  if (!IsListingPending())
    StartListing();
  m_tWaiters.Add(pWindow, std::move(fnListed), std::move(fnWanted));
  return true;
}

// Asks the server nothing: a repository that went away meanwhile is met
// by the worker, and the refresh that follows flags the node offline.
bool CStreamsNode::WouldListOffThread()
{
  if (IsInitialised() || CApplication::GetInstance() == nullptr)
    return false;
  VRO::CReposViewProxy* pProxy = m_pReposFactory->GetReposView();
  return pProxy != nullptr && pProxy->IsOnline() && pProxy->GetProxy() != nullptr;
}

// The handle keeps the node while the worker fetches; a completion that
// finds no window waiting any more leaves the node unlisted.
void CStreamsNode::StartListing()
{
  auto pFetch = std::make_shared<CStreamListingFetch>(m_pReposFactory->GetReposView());
  m_pRunning = pFetch;
  const CNodePtr self(this);
  RunTask(
    nullptr, [pFetch] { pFetch->Run(); },
    [self, pFetch] {
      if (CStreamsNode* pNode = dynamic_cast<CStreamsNode*>(static_cast<CNode*>(self)))
        pNode->InstallListing(pFetch);
    });
}

// A refresh that came meanwhile listed the node itself: the windows are
// told as they would have been. A listing that failed is left to the
// refresh, which meets the failure on the node's own connection.
void CStreamsNode::InstallListing(const std::shared_ptr<CStreamListingFetch>& pFetch)
{
  if (!m_tWaiters.AnyWaiting())
    return;
  if (!IsInitialised())
  {
    if (pFetch->IsListed())
      m_pFetched = pFetch;
    Refresh(0, true, false);
    m_pFetched.reset();
  }
  m_tWaiters.Tell();
}

CStreamNodePtr CStreamsNode::FindStreamNode(unsigned int nStreamID)
{
  return CStreamNode::FindStreamNodeFrom(this, m_pReposFactory, nStreamID);
}

} // namespace VWX
} // namespace KOLVEX
