#pragma once
// The user's workspaces of a repository on this client, with the user's
// pending features and pending merges where the repository has projects:
// the node of the Workspaces perspective, whose page it makes, and the
// home of the commands over all of the repository's workspaces.

#include "VWXImageFactory.h"
#include "VWXMyWorkspacesPageText.h"
#include "VWXNode.h"

#include <wx/weakref.h>

#include <cstdint>

class wxToolBarBase;

namespace KOLVEX {
namespace VWX {

class CMappingFolderNode;
class CMyWorkspacesPspView;
class CReposNodeFactory;

class CMyWorkspacesNode : public CNode
{
public:
  // The repository's feature word: projects and tasks, and merges of
  // their linked streams.
  static const uint32_t FEATURE_PROJECTS = 1u << 20;
  static const uint32_t FEATURE_PROJECT_MERGES = 1u << 21;
  // Above this many children they keep the order they were listed in.
  static const int SORTED_AT_MOST = 50;

  explicit CMyWorkspacesNode(CReposNodeFactory* pFactory);
  ~CMyWorkspacesNode() override;

  int32_t GetDisplayWndType() override;
  // In the Workspaces perspective the page, made once; elsewhere a list.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  VCM::CString GetChildListColTxt(CNodePtr child, int nColumn) override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                      CPerspectivePtr perspective) override;
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
  void PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes) override;
  // The node's tools, after a separator.
  virtual void AddToolbarBtns(wxToolBarBase* pToolBar);

  // The first list child of that type and node number; empty when none.
  CNodePtr GetChild(const TNodeType& nType, const unsigned int& nID);
  // The repository's feature word; 0 without a repository view.
  uint32_t GetReposFlags() const;
  // Whether the repository's server is connected; false without one.
  bool IsServerConnected() const;
  // What the page shows of the children the filter of the window lets
  // through: the workspaces, the merges and the features, the merges and
  // the features in priority order.
  CMyWorkspacesPageText::TContent GetPageContent(int nWindowID);
  // Whether a refresh of that node changes what the page shows.
  bool IsShownOnPage(CNodePtr node);
  // The page, while its window lives.
  CMyWorkspacesPspView* GetPageView() const;
  // Whether the notice about many workspaces was shown in this process.
  static bool WasManyWorkspacesNoticeShown();

private:
  void AddWorkspaces(VCM::CArray<CNodePtr>& aChildren);
  void AddProjectItems(VCM::CArray<CNodePtr>& aChildren);
  VCM::CString GetStreamColTxt(CMappingFolderNode& folder);
  // The workspace roots among the children the perspective's filter
  // shows.
  VCM::CArray<CNodePtr> GetFilteredWorkspaces(CPerspectivePtr perspective);
  void CreateWorkspace();
  void UpdateAllWorkspaces(CPerspectivePtr perspective);
  void RefreshWorkspaces(CPerspectivePtr perspective);
  void EditOptions();

  wxWeakRef<wxWindow> m_pPageWindow;
  CMyWorkspacesPspView* m_pPageView;
  bool m_bRefreshing;
};

} // namespace VWX
} // namespace KOLVEX
