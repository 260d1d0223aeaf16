#pragma once
// One issue: its record, or for an issue not yet saved its type and the
// values the issue form takes, and the field values the issue filter
// searches.

#include "VCMMap.h"
#include "VCMProperties.h"
#include "VROIssue.h"
#include "VROIssueType.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VRM {
class CConnection;
}
namespace VRO {
class CReposView;
}
namespace VWX {

class CReposNodeFactory;

class CIssueNode : public CNode
{
public:
  CIssueNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CProperties& fields);
  // An existing issue, named after its reference.
  CIssueNode(CReposNodeFactory* pFactory, const VRO::TIssue& issue);
  // An issue of that type not yet saved, named "New <type name>".
  CIssueNode(CReposNodeFactory* pFactory, unsigned int nIssueTypeID, unsigned int nSecond,
             const VCM::CString& strTypeName, unsigned int nFourth);

  const VRO::TIssue& GetIssue() const { return m_tIssue; }
  // Takes a changed record, follows its child flag and has the node's
  // windows redraw it.
  void UpdateIssue(const VRO::TIssue& issue);
  unsigned int GetIssueTypeID() const { return m_nIssueTypeID; }
  unsigned int GetNewIssueSecond() const { return m_nSecond; }
  unsigned int GetNewIssueFourth() const { return m_nFourth; }

  const VCM::CProperties& GetProperties() const { return m_tFields; }

  // The issue window: the issue's form, read-only unless the connected
  // user owns the issue.
  int32_t GetDisplayWndType() override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  // Whether the connected user owns the issue, or a group of the user's
  // does; nUserID receives the connected user's ID (0 offline).
  bool IsIssueOwner(unsigned int& nUserID);
  // Opens the node's window in the perspective.
  void DoEditProperties(CPerspectivePtr perspective);

  // The reference, or "New <type>" for an issue not yet saved.
  VCM::CString GetTreeTxt() const override;
  // The columns of issue lists, as the issue views node words them.
  VCM::CString GetListColTxt(int nColumn) override;
  VCM::CString GetTabTxt() override;
  // The first and last ids of the menu's actions and new child types,
  // given out anew at every menu.
  static constexpr unsigned int N_FIRST_MENU_CMD = 20002;
  static constexpr unsigned int N_LAST_MENU_CMD = 20098;
  static constexpr unsigned int N_CMD_REMOVE_PARENT = 20209;

  // The type's actions (those valid in the issue's state shown), the new
  // child issues its type allows and Remove Parent Ownership.
  void PopulateTreeMenu(CCommonMenu& menu) override;
  // Properties opens the issue's window, from the tree and from a list.
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;
  // Everything that shows the issue is refreshed: its parents and My
  // Issues.
  void RefreshAllParents();
  // The issues cut onto the clipboard become children of this one; the
  // issue itself, or an issue the server finds among its ancestors, is
  // refused and nothing changes.
  void DoEditPaste() override;
  // The issue's children, asked of the server only while the record says
  // it has some.
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

private:
  // The next id of the menu, 0 once the range is used up (said once).
  unsigned int NextMenuId(unsigned int& nNext);
  void AddActionItems(CCommonMenu& menu, VRM::CConnection& connection, unsigned int& nNext);
  void AddChildTypeItems(CCommonMenu& menu, VRM::CConnection& connection, unsigned int& nNext);
  void PerformAction(unsigned int nActionID, CPerspectivePtr perspective);
  // The direct path: the action manager asks what the action needs and
  // sends it.
  void PerformActionDirectly(unsigned int nActionID);
  // A review issue's action is performed by reviewing its changeset: the
  // review window opens on it. False when the reviewed changeset is not
  // held any more.
  bool OpenReviewForAction(unsigned int nActionID, CPerspectivePtr perspective);
  void NewChild(const VRO::TIssueType& type, CPerspectivePtr perspective);
  void RemoveParents();
  // The record as the server holds it now, taken through UpdateIssue.
  void ReadBack(VRO::CReposView& view);

  VCM::CMap<unsigned int, unsigned int> m_mapActions;
  VCM::CMap<unsigned int, VRO::TIssueType> m_mapChildTypes;
  VCM::CMap<unsigned short, bool> m_mapEnabled;
  VCM::CProperties m_tFields;
  VRO::TIssue m_tIssue;
  unsigned int m_nIssueTypeID = 0;
  unsigned int m_nSecond = 0;
  unsigned int m_nFourth = 0;
};

} // namespace VWX
} // namespace KOLVEX
