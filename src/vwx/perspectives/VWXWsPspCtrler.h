#pragma once
// The controller side of a workspace perspective: the workspace's folder
// tree above a notebook of up to three pages, the Changesets, Issues and
// Stream trees. Pages are closed with their tabs and made again from the
// "Workspace" menu. Every workspace perspective shares one settings group,
// so the controller destroyed last decides the stored sash and whether the
// next one opens with its Stream page.

#include "VWXDlgConfig.h"
#include "VWXNode.h"
#include "VWXPspCtrler.h"

#include <wx/splitter.h>

class wxAuiNotebookEvent;

namespace KOLVEX {
namespace VWX {

class CNode;
class CNotebookBase;
class CWsPsp;
class CWsPspFoldersTree;

class CWsPspCtrler : public wxSplitterWindow, public CPspCtrler
{
public:
  // The "Workspace" menu's commands for the pages.
  enum : int
  {
    ID_SHOW_CHANGES = 20274,
    ID_SHOW_ISSUES = 20276,
    ID_SHOW_STREAM = 20277
  };
  // Neither pane is made smaller; nor is a sash placed that close to an end.
  static const int MIN_PANE = 20;
  // A sash above this is taken as squeezed and placed again.
  static const int SQUEEZED_SASH = 30;

  CWsPspCtrler(wxWindow* pParent, CWsPsp* pOwner);
  // Writes the three settings.
  ~CWsPspCtrler() override;

  // --- the overrides, in slot order ---
  void Populate() override;
  void OnInitialize() override;
  wxWindow* GetWxWnd() override { return this; }
  CTreeView* GetTreeView() override;

  // Each shows the page, making it when it is missing; the flag selects it.
  void ShowChangesPage(bool bSelect);
  void ShowIssuesPage(bool bSelect);
  void ShowStreamPage(bool bSelect);

  CWsPspFoldersTree* GetFoldersTree() const { return m_pFoldersTree; }
  CNotebookBase* GetPageNotebook() const { return m_pNotebook; }
  // A page's tree is made when its tab is first shown: null before, and
  // once its tab is closed.
  CTreeView* GetChangesPage() const { return m_tChanges.pTree; }
  CTreeView* GetIssuesPage() const { return m_tIssues.pTree; }
  CTreeView* GetStreamPage() const { return m_tStream.pTree; }
  const CDlgConfig& GetSettings() const { return m_tSettings; }

  // The sash position for the stored one and the splitter's height: the
  // stored one when both panes keep their least size, else half the height.
  static int ChooseSash(long nStored, int nHeight);

private:
  // One page: the window its tab holds, and the tree of its root in it
  // once the tab was first shown.
  struct TPage
  {
    wxWindow* pTab = nullptr;
    CTreeView* pTree = nullptr;
  };

  // A tab for a tree of the root, added last: a stream's shows its root,
  // the groups' hide theirs.
  void AddPage(TPage& tPage, CNode* pRoot, const wchar_t* pszText, bool bSelect, int nImage);
  // A page's first showing makes its tree and fills it.
  void OnPageShown(wxWindow* pTab);
  void MakeTree(TPage& tPage);
  // The node the page's tree opens on, asked of the workspace's factory
  // afresh: the tab may be first shown long after it was added.
  CNode* RootOf(const TPage& tPage) const;
  TPage* PageOfTab(wxWindow* pTab);
  void SelectPage(const TPage& tPage);
  // True when the page is open; selected then when asked.
  bool SelectIfOpen(const TPage& tPage, bool bSelect);
  void ShowGroupPage(TPage& tPage, CNode* pRoot, const wchar_t* pszText, bool bSelect);
  // The page's first showing fills the node it opens on, and opens it.
  void ExpandOnFirstShow(CTreeView* pPage, TNodeType nType);
  wxWindow* PageAt(int nIndex) const;

  void OnPageChanged(wxAuiNotebookEvent& event);
  void OnPageClose(wxAuiNotebookEvent& event);
  void OnSize(wxSizeEvent& event);

  CWsPsp* m_pOwner;
  CWsPspFoldersTree* m_pFoldersTree;
  CNotebookBase* m_pNotebook;
  TPage m_tChanges;
  TPage m_tIssues;
  TPage m_tStream;
  CDlgConfig m_tSettings;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
