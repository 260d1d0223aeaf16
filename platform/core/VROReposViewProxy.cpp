/*
 * Opens the server's view of one repository on demand and keeps it for as long as the connection
 * still finds it under its handle. GoOnline only sets a flag; the view is created by the first
 * GetReposViewOnline after it. View and proxy point at each other, so going offline, closing down
 * and replacing a stale view go through LetViewGo, which undoes both ends. The workspace and issue
 * lists are made on first use and stay when the proxy goes offline.
 */
#include "VROReposViewProxy.h"

#include "VROUserIssueEnum.h"

#include "VRMConnection.h"
#include "TDBThrowExcept.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerDisconnected.h"
#include "VROStreamEnum.h"
#include "VROWorkspaceEnum.h"

#include <atomic>

namespace KOLVEX {
namespace VRO {

namespace {

std::atomic<bool> s_bClonesOffline{false};

} // namespace

void CReposViewProxy::SetClonesOffline(bool bOffline)
{
  s_bClonesOffline = bOffline;
}

CReposViewProxy::CReposViewProxy(VRM::IConnectionProxyBase* pProxy, const VDB::TUserReposRecord& record)
  : m_pProxy(pProxy), m_nConnectionID(record.ConnectionID), m_nReposID(record.ReposID),
    m_strReposName(record.ReposName), m_nReposFlags(record.ReposFlags), m_bOnline(false)
{
}

CReposViewProxy::~CReposViewProxy()
{
  LetViewGo();
}

void CReposViewProxy::LetViewGo()
{
  // Callers may still hold a reference handed out earlier, so the view's pointer back to this
  // object is cleared before our own reference is dropped.
  if (m_tView.IsOk())
    m_tView->SetViewProxy(nullptr);
  m_tView = VRW::TObjectInvokeRef<CReposView>();
}

CWorkspaceEnum* CReposViewProxy::GetWorkspaceEnum()
{
  if (!m_pWorkspaceEnum)
    m_pWorkspaceEnum = std::make_unique<CWorkspaceEnum>(this);
  return m_pWorkspaceEnum.get();
}

void CReposViewProxy::GoOnline()
{
  m_bOnline = true;
}

void CReposViewProxy::GoOffline()
{
  m_bOnline = false;
  LetViewGo();
}

void CReposViewProxy::Refresh()
{
  // Never opens a view: without one, or without a cached stream list, there is nothing to fetch
  // again.
  if (m_tView.IsOk() && m_tView->GetCachedStreamEnum() != nullptr)
    m_tView->GetCachedStreamEnum()->Reset();
}

void CReposViewProxy::Closedown()
{
  GoOffline();
  // From here GetReposViewOnline answers an empty reference even after another GoOnline, because
  // it tests this pointer as well as the flag.
  m_pProxy = nullptr;
}

VRW::TObjectInvokeRef<CReposView> CReposViewProxy::GetReposViewOnline()
{
  // The fault switch stands for a server that went away just now.
  if (TDB::ThrowExceptOnServerDisconnected())
    throw VRM::EServerDisconnected();
  if (!m_bOnline || m_pProxy == nullptr || (s_bClonesOffline && m_pProxy->IsClone()))
    return VRW::TObjectInvokeRef<CReposView>();
  VRW::TObjectInvokeRef<VRM::CConnection> connection = m_pProxy->GetConnectionOnline();
  if (!connection.IsOk())
    return VRW::TObjectInvokeRef<CReposView>();
  // A view of an earlier connection, or one the server has released, is no
  // use: the server knows it no more.
  if (m_tView.IsOk() && connection->ObjectFromHandle(m_tView->GetHandle()).GetObject() == m_tView.GetObject())
    return m_tView;
  LetViewGo();
  CReposView* pView = nullptr;
  // When creation fails, m_tView is still empty from LetViewGo, so the caller gets an empty
  // reference and the next call tries again.
  if (connection->CreateReposViewOnline(m_nReposID, m_strReposName, pView) && pView != nullptr)
  {
    pView->SetRegistration(m_nConnectionID, m_nReposID);
    pView->SetViewProxy(this);
    m_tView = VRW::TObjectInvokeRef<CReposView>(pView);
  }
  return m_tView;
}

CUserIssueEnum* CReposViewProxy::GetUserIssueEnum()
{
  if (m_pUserIssueEnum == nullptr)
    m_pUserIssueEnum.reset(new CUserIssueEnum(m_nConnectionID, m_nReposID));
  m_pUserIssueEnum->Initialise();
  return m_pUserIssueEnum.get();
}

std::unique_ptr<CUserIssueEnum> CReposViewProxy::GetUserIssueEnumForMapping(uint32_t nMappingID)
{
  // A separate list for the caller to own, so narrowing it to one workspace leaves the rows of the
  // shared list alone.
  std::unique_ptr<CUserIssueEnum> pIssues(new CUserIssueEnum(m_nConnectionID, m_nReposID));
  pIssues->Initialise(nMappingID);
  return pIssues;
}

uint8_t CReposViewProxy::ActivateIssues(const VCM::CArray<unsigned int>& aIssueIDs, uint32_t nMappingID)
{
  return CUserIssueEnum(m_nConnectionID, m_nReposID).Activate(aIssueIDs, nMappingID);
}

} // namespace VRO
} // namespace KOLVEX
