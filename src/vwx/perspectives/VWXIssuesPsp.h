#pragma once
// The Issues perspective of a repository: a tree rooted at the
// repository's Issues node (hidden), whose top level holds My Reviews, My
// Issues and the issue views, beside the notebook of their windows. The
// toolbar holds Back, Forward, Up and the New buttons of My Issues, and
// what the perspective does not take itself goes to My Issues. One per
// repository node.

#include "VWXTreeNotebookPsp.h"

namespace KOLVEX {
namespace VWX {

class CMyIssuesNode;

class CIssuesPsp : public CTreeNotebookPsp
{
public:
  CIssuesPsp(wxWindow* pParent, CReposNodePtr repository);

  CPspCtrler* CreateCtrler(wxWindow* pParent) override;
  // The repository's Issues node.
  CNodePtr GetCtrlerRoot() const override;
  void PopulateToolbar(wxToolBarBase* pToolBar) override;
  bool HandleBaseCmd(int nCommand) override;
  bool HandleBaseUpdateUI(unsigned int nCommand) override;

private:
  CMyIssuesNode* GetMyIssues() const;
  // As the Streams perspective's table: the routing's second visit of an
  // event is let go unanswered.
  void OnCmd(wxCommandEvent& event);
  static bool LetRoutedEventGo(wxEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnSizeEvent(wxSizeEvent& event);

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
