#include "VWXIssueViewsNode.h"

#include "VRMConnection.h"
#include "VROGroup.h"
#include "VROGroupEnum.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueState.h"
#include "VROIssueStateEnum.h"
#include "VROIssueTypeEnum.h"
#include "VROUser.h"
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

VRW::TObjectInvokeRef<VRM::CConnection> CIssueViewsNode::GetConnection()
{
  CUserIssueActionMgr* pMgr = GetActionMgr();
  return pMgr != nullptr ? pMgr->GetConnection() : VRW::TObjectInvokeRef<VRM::CConnection>();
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
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetConnection();
  VRO::CIssueStateEnum* pStates = connection.IsOk() ? connection->GetIssueStateEnum() : nullptr;
  VRO::TIssueState state;
  if (pStates == nullptr || !pStates->GetByID(nStateID, state))
    return IMG_ISSUE_FIRST;
  return CImageFactory::GetIssueImage(state.tImage);
}

VCM::CString CIssueViewsNode::GetStateName(unsigned int nStateID)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetConnection();
  VRO::CIssueStateEnum* pStates = connection.IsOk() ? connection->GetIssueStateEnum() : nullptr;
  VRO::TIssueState state;
  if (pStates == nullptr || !pStates->GetByID(nStateID, state))
    return VCM::CString(L"[UNKNOWN]");
  return state.strName;
}

VCM::CString CIssueViewsNode::GetUserName(unsigned int nUserID)
{
  if (nUserID == VRO::N_NONE_USER_ID)
    return VCM::CString(L"None");
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetConnection();
  if (!connection.IsOk())
    return VCM::CString(L"[UNKNOWN]");
  VRO::TUser user;
  if (VRO::CUserEnum* pUsers = connection->GetUserEnum())
    if (pUsers->GetByID(nUserID, user))
      return user.strName;
  VRO::TGroup group;
  if (VRO::CGroupEnum* pGroups = connection->GetGroupEnum())
    if (pGroups->GetByID(nUserID, group))
      return group.strName;
  return VCM::CString(L"[UNKNOWN]");
}

VRO::TIssueField CIssueViewsNode::GetDisplayField(unsigned int nTypeID)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetConnection();
  VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
  VRO::CIssueFieldEnum* pFields = connection.IsOk() ? connection->GetIssueFieldEnum() : nullptr;
  VRO::TIssueType type;
  VRO::TIssueField field;
  if (pTypes == nullptr || pFields == nullptr || !pTypes->GetByID(nTypeID, type) || type.nDisplayField == 0 ||
      !pFields->GetByID(type.nDisplayField, field))
    return VRO::TIssueField();
  return field;
}

} // namespace VWX
} // namespace KOLVEX
