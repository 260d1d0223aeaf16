#pragma once
// The saved issue views of a repository and their folders (none are listed
// yet), and what the issue menus ask of them: whether the user may perform
// an action on an issue or create an issue of a type, and the image of a
// state.

#include "VROIssue.h"
#include "VROIssueAction.h"
#include "VROIssueField.h"
#include "VROIssueType.h"
#include "VRWObjectInvokeRef.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <memory>

namespace KOLVEX {
namespace VRM {
class CConnection;
}
namespace VWX {

class CReposNodeFactory;
class CUserIssueActionMgr;

class CIssueViewsNode : public CNode
{
public:
  explicit CIssueViewsNode(CReposNodeFactory* pFactory);
  ~CIssueViewsNode() override;

  static constexpr unsigned int N_CMD_FIND = 20303;

  // "&Find": the search of the repository's issues.
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;

  // The action is one the issue's state lists and one the connected user
  // may perform, as owner when the user or a group of the user's owns it.
  bool IsValidAction(const VRO::TIssue& issue, const VRO::TIssueAction& action);
  // The user may perform the type's creation action.
  bool IsValidCreationAction(unsigned int nUserID, const VRO::TIssueType& type);
  // The node image of the state; the first issue image for a state the
  // server does not list.
  EImageId GetStateImage(unsigned int nStateID);
  // The text of an issue list's column for the issue: its reference, its
  // type's display field, its state's name or its owner's name; empty for
  // any other column and, but for the reference, while offline.
  VCM::CString GetIssueTypeColTxt(int nColumn, const VRO::TIssue& issue);
  // The state's name; "[UNKNOWN]" for a state the server does not list.
  VCM::CString GetStateName(unsigned int nStateID);
  // The user's or else the group's name; "None" for no owner, "[UNKNOWN]"
  // for an ID the server lists neither as a user nor as a group.
  VCM::CString GetUserName(unsigned int nUserID);
  // The field the type shows as its issues' description; an empty record
  // when the type has none or is not known.
  VRO::TIssueField GetDisplayField(unsigned int nTypeID);

private:
  CUserIssueActionMgr* GetActionMgr();
  // The live connection of the repository's server; empty while offline.
  VRW::TObjectInvokeRef<VRM::CConnection> GetConnection();

  std::unique_ptr<CUserIssueActionMgr> m_pActionMgr;
};

} // namespace VWX
} // namespace KOLVEX
