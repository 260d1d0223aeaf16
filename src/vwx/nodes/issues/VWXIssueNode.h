#pragma once
// One issue: its record, or for an issue not yet saved its type and the
// values the issue form takes, and the field values the issue filter
// searches.

#include "VCMProperties.h"
#include "VROIssue.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssueNode : public CNode
{
public:
  CIssueNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CProperties& fields);
  // An existing issue, named after its reference.
  CIssueNode(CReposNodeFactory* pFactory, const VRO::TIssue& issue);
  // An issue of that type not yet saved, named "New <type name>".
  CIssueNode(CReposNodeFactory* pFactory, unsigned int nIssueTypeID, unsigned int nSecond, const VCM::CString& strTypeName,
             unsigned int nFourth);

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
  VCM::CString GetTabTxt() override;
  // Properties opens the issue's window, from the tree and from a list.
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;

private:
  VCM::CProperties m_tFields;
  VRO::TIssue m_tIssue;
  unsigned int m_nIssueTypeID = 0;
  unsigned int m_nSecond = 0;
  unsigned int m_nFourth = 0;
};

} // namespace VWX
} // namespace KOLVEX
