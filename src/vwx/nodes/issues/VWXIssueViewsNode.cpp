/*
 * Answers for issue menus and lists which actions and new issue types a user may perform, and
 * which texts and images stand for an issue's type, state and owner. The answers rest on one
 * action manager, built when first needed, whose live connection supplies the enumerators that the
 * lookups read. When the manager, the connection or a record is missing, a lookup gives a fixed
 * answer such as false, an empty text, "[UNKNOWN]" or the first issue image. The node's own menu
 * adds Find, which runs the search dialog.
 */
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
#include "VWXCommonMenu.h"
#include "VWXIssueSearchDlg.h"
#include "VWXIssueViewNode.h"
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

// Defaulted here and not in the header, where CUserIssueActionMgr is only declared: the unique_ptr
// needs the complete type to delete the manager.
CIssueViewsNode::~CIssueViewsNode() = default;

void CIssueViewsNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendBitmap(N_CMD_FIND, VCM::CString(L"&Find"), VCM::CString(L"Search all issues for a text string"),
                    TBIMG_FIND);
}

bool CIssueViewsNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return nCommand == N_CMD_FIND || CNode::OnTreeUpdateUI(nCommand);
}

bool CIssueViewsNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand != N_CMD_FIND)
    return CNode::OnTreeCmd(nCommand, perspective);
  CIssueSearchDlg::Run(static_cast<CReposNodeFactory*>(GetNodeFactory()), perspective);
  return true;
}

CUserIssueActionMgr* CIssueViewsNode::GetActionMgr()
{
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  // Built once and then kept for the node's life. Without a factory nothing is stored, so a later
  // call tries again.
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
  // The state is checked first, so an action it does not list is refused without looking at the
  // user. A non-null pStates also implies a manager, which is why pMgr is used below without
  // another test.
  if (pStates == nullptr || !pStates->GetByID(issue.nStateId, state) || !state.anValidActions.Find(action.nId))
    return false;
  const unsigned int nUserID = connection->GetUserID();
  bool bOwner = issue.nUserId == nUserID;
  VRO::CUserEnum* pUsers = connection->GetUserEnum();
  VRO::TUser user;
  // The owner ID may be that of a group. For a user in groups 3 and 12, an issue owned by 12
  // counts as the user's own and one owned by 9 does not.
  if (!bOwner && pUsers != nullptr && pUsers->GetByID(nUserID, user))
    bOwner = user.aGroupIDs.Find(issue.nUserId);
  return pMgr->CanDoAction(nUserID, action.nId, bOwner);
}

bool CIssueViewsNode::IsValidCreationAction(unsigned int nUserID, const VRO::TIssueType& type)
{
  CUserIssueActionMgr* pMgr = GetActionMgr();
  // There is no issue yet that the user could own, so the permission is asked for a non-owner.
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

VCM::CString CIssueViewsNode::GetIssueTypeColTxt(int nColumn, const VRO::TIssue& issue)
{
  // The reference is in the record itself, so it is answered before the connection is needed.
  if (nColumn == CIssueViewNode::N_COL_REF)
    return issue.strRef;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetConnection();
  if (!connection.IsOk())
    return VCM::CString();
  VCM::CString strText;
  switch (nColumn)
  {
  case CIssueViewNode::N_COL_DISPLAY:
  {
    VRO::CIssueTypeEnum* pTypes = connection->GetIssueTypeEnum();
    VRO::TIssueType type;
    // The type only names the field to show; the value comes from the issue.
    if (pTypes != nullptr && pTypes->GetByID(issue.nTypeId, type))
      issue.GetFieldValue(type.nDisplayField, strText, true);
    break;
  }
  case CIssueViewNode::N_COL_STATE:
  {
    VRO::CIssueStateEnum* pStates = connection->GetIssueStateEnum();
    VRO::TIssueState state;
    if (pStates != nullptr && pStates->GetByID(issue.nStateId, state))
      strText = state.strName;
    break;
  }
  case CIssueViewNode::N_COL_OWNER:
  {
    // The owner may be a group.
    VRO::CUserEnum* pUsers = connection->GetUserEnum();
    VRO::CGroupEnum* pGroups = connection->GetGroupEnum();
    VRO::TUser user;
    VRO::TGroup group;
    // Users are tried before groups. An ID found in neither leaves the text empty, where
    // GetUserName would answer "[UNKNOWN]".
    if (pUsers != nullptr && pUsers->GetByID(issue.nUserId, user))
      strText = user.strName;
    else if (pGroups != nullptr && pGroups->GetByID(issue.nUserId, group))
      strText = group.strName;
    break;
  }
  default:
    break;
  }
  return strText;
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
  // Tested before the connection, so an issue without an owner reads "None" offline too.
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
  // A display field of 0 means the type has none. The fresh record returned here keeps a failed
  // lookup from passing on whatever field might hold.
  if (pTypes == nullptr || pFields == nullptr || !pTypes->GetByID(nTypeID, type) || type.nDisplayField == 0 ||
      !pFields->GetByID(type.nDisplayField, field))
    return VRO::TIssueField();
  return field;
}

} // namespace VWX
} // namespace KOLVEX
