#include "VWXIssueViewsNode.h"

#include "VRMConnection.h"
#include "VROIssueState.h"
#include "VROIssueStateEnum.h"
#include "VROUserEnum.h"
#include "VWXMainFrame.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueActionMgr.h"

namespace KOLVEX {
namespace VWX {

CIssueViewsNode::CIssueViewsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_ISSUE_VIEWS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Issue Views"),
          STYLE_CAN_OPEN)
{
}

CIssueViewsNode::~CIssueViewsNode() = default;

CUserIssueActionMgr* CIssueViewsNode::GetActionMgr()
{
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  if (!m_pActionMgr && pFactory != nullptr)
    m_pActionMgr = std::make_unique<CUserIssueActionMgr>(GetMainFrameWindow(), pFactory);
  return m_pActionMgr.get();
}

bool CIssueViewsNode::IsValidAction(const VRO::TIssue& issue, const VRO::TIssueAction& action)
{
  CUserIssueActionMgr* pMgr = GetActionMgr();
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pMgr != nullptr ? pMgr->GetConnection() : VRW::TObjectInvokeRef<VRM::CConnection>();
  VRO::CIssueStateEnum* pStates = connection.IsOk() ? connection->GetIssueStateEnum() : nullptr;
  VRO::TIssueState state;
  if (pStates == nullptr || !pStates->GetByID(issue.nStateId, state) || !state.anValidActions.Find(action.nId))
    return false;
  const unsigned int nUserID = connection->GetUserID();
  bool bOwner = issue.nUserId == nUserID;
  VRO::CUserEnum* pUsers = connection->GetUserEnum();
  VRO::TUser user;
  if (!bOwner && pUsers != nullptr && pUsers->GetByID(nUserID, user))
    bOwner = user.aGroupIDs.Find(issue.nUserId);
  return pMgr->CanDoAction(nUserID, action.nId, bOwner);
}

bool CIssueViewsNode::IsValidCreationAction(unsigned int nUserID, const VRO::TIssueType& type)
{
  CUserIssueActionMgr* pMgr = GetActionMgr();
  return pMgr != nullptr && pMgr->CanDoAction(nUserID, type.nCreationAction, false);
}

EImageId CIssueViewsNode::GetStateImage(unsigned int nStateID)
{
  CUserIssueActionMgr* pMgr = GetActionMgr();
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pMgr != nullptr ? pMgr->GetConnection() : VRW::TObjectInvokeRef<VRM::CConnection>();
  VRO::CIssueStateEnum* pStates = connection.IsOk() ? connection->GetIssueStateEnum() : nullptr;
  VRO::TIssueState state;
  if (pStates == nullptr || !pStates->GetByID(nStateID, state))
    return IMG_ISSUE_FIRST;
  return CImageFactory::GetIssueImage(state.tImage);
}

} // namespace VWX
} // namespace KOLVEX
