#pragma once
// The Workspaces home page: every workspace of the repository with its
// state and what to do with it, and the user's pending merges, update
// conflicts and features where the repository has projects. The page is
// made at idle time from the My Workspaces node's children and the page
// templates, again whenever a node it shows is refreshed; each of its
// links runs a command of the node or of one of its children.

#include "VWXHTMLWindow.h"
#include "VWXMyWorkspacesPageText.h"
#include "VWXTypedNodePtr.h"

class wxIdleEvent;

namespace KOLVEX {
namespace VWX {

class CMyWorkspacesPspView : public CHTMLWindow
{
public:
  CMyWorkspacesPspView(wxWindow* pParent, CPerspectivePtr perspective, CMyWorkspacesNodePtr node);
  ~CMyWorkspacesPspView() override;

  void OnLinkClicked(const wxHtmlLinkInfo& link) override;
  // Asks for the page at the next idle pass.
  void Populate() override;
  // Asks for the page again when the refreshed node is one it shows.
  void Refresh(CNodePtr node, bool bDeep) override;
  CReposNodePtr GetReposNode() override;
  wxWindow* GetWxWnd() override { return this; }
  virtual void OnIdle(wxIdleEvent& event);

  // Makes and shows the page now.
  void DoPopulate();
  // What the page shows, read from the node's children as the filter bar
  // lets them through, with the section limits read now.
  CMyWorkspacesPageText::TContent GatherContent();
  bool IsPopulatePending() const { return m_bPopulatePending; }
  // The text the page was last given; empty before the first.
  const VCM::CString& GetPageText() const { return m_strPageText; }
  // How many times the page was made.
  int GetGenerationCount() const { return m_nGenerations; }
  // The node is being deleted: the page shows what it showed and makes
  // nothing more.
  void ForgetNode();
  // Runs the link's target as a click would; true when something in the
  // client or the browser answered it.
  bool FollowLink(const wxString& strTarget);

private:
  bool FollowItemLink(const wxString& strTarget);
  void CloseSection(const wxString& strKind);
  bool IsOwnRepos(CNodePtr node);
  VCM::CString ReadTemplate(const wchar_t* pszName);

  CMyWorkspacesNodePtr m_tNode;
  int m_nPendingLimit;
  int m_nConflictLimit;
  int m_nFeatureLimit;
  bool m_bPopulatePending;
  VCM::CString m_strPageText;
  int m_nGenerations;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
