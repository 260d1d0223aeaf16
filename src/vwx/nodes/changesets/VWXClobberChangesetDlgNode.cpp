/*
 * Keeps the values for a stream synchronisation until its changeset window is opened, then builds
 * that window. Update only records the values; Load makes a separate copy of them, and
 * GetDisplayWnd takes that copy and turns it into a change record, dialog data and a new
 * CChangesetDlg. The calls must come in that order, and one Load serves one window. An Update made
 * after Load does not alter the copy already loaded.
 */
#include "VWXClobberChangesetDlgNode.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROUserEnum.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgClobberData.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

#include <ctime>

namespace KOLVEX {
namespace VWX {

CClobberChangesetDlgNode::CClobberChangesetDlgNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_CLOBBER_CHANGESET_DLG, pFactory, IMG_APPLICATION, IMG_APPLICATION,
          VCM::CString(L"Synchronise Stream"), STYLE_CAN_OPEN)
{
}

CClobberChangesetDlgNode::~CClobberChangesetDlgNode() = default;

void CClobberChangesetDlgNode::Update(const unsigned int& nNumber, const VCM::CString& strFirst,
                                      const VCM::CString& strSecond, const VCM::CString& strThird)
{
  m_tStored.nNumber = nNumber;
  m_tStored.strFirst = strFirst;
  m_tStored.strSecond = strSecond;
  m_tStored.strThird = strThird;
}

void CClobberChangesetDlgNode::Load()
{
  // Loading again before the data is taken replaces the earlier copy.
  m_pLoaded = std::make_unique<TLoadedData>(m_tStored);
}

std::unique_ptr<CClobberChangesetDlgNode::TLoadedData> CClobberChangesetDlgNode::TakeLoadedData()
{
  // The move leaves m_pLoaded null, so InUse turns false and a second call returns null.
  return std::move(m_pLoaded);
}

namespace {

const int32_t WND_TYPE_CHANGESET_DLG = 4;

// The connected user's name; empty when it cannot be had.
VCM::CString ConnectedUserName(CStreamNodeFactory* pFactory)
{
  // Each step yields null or an empty reference when the one before it did, so a gap anywhere in
  // the chain ends in the empty name.
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  CConnectionNodeFactory* pConnection = pRepos != nullptr ? pRepos->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnection != nullptr ? pConnection->GetConnection() : nullptr;
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pProxy != nullptr ? pProxy->GetRawConnection() : VRW::TObjectInvokeRef<VRM::CConnection>();
  VRO::CUserEnum* pUsers = connection.IsOk() ? connection->GetUserEnum() : nullptr;
  VRO::TUser user;
  // A user list is only had from a connection that is OK, so GetUserID is not reached without one.
  if (pUsers == nullptr || !pUsers->GetByID(connection->GetUserID(), user))
    return VCM::CString();
  return user.strName;
}

} // namespace

int32_t CClobberChangesetDlgNode::GetDisplayWndType()
{
  return WND_TYPE_CHANGESET_DLG;
}

IWndDetail* CClobberChangesetDlgNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious,
                                                    unsigned int nFlags)
{
  // Tested before the data is taken: a call without a perspective leaves the node loaded.
  if (!perspective)
    return CNode::GetDisplayWnd(perspective, pPrevious, nFlags);
  std::unique_ptr<TLoadedData> pLoaded = TakeLoadedData();
  if (!pLoaded)
    return nullptr;
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  VRO::TChange change;
  change.nStreamID = pLoaded->nNumber;
  change.pszDescription = pLoaded->strThird;
  // The time of opening the window in whole seconds, not that of Update or Load.
  change.oTimestamp = VCM::CTimestamp(static_cast<int64_t>(std::time(nullptr)));
  change.pszClientName = ConnectedUserName(pFactory);
  auto* pData = new CChangesetDlgClobberData(pFactory, change, pLoaded->strFirst, pLoaded->strSecond);
  SetNodeName(pData->GetTitle());
  return new CChangesetDlg(perspective.GetContainingWnd(), perspective, pData);
}

} // namespace VWX
} // namespace KOLVEX
