#pragma once
// The Merge Manager perspective of a repository: a tree over the
// repository's Merging node (hidden), whose top level holds All Pending
// Merges and Merge Rules, beside the notebook of their windows. The toolbar
// holds Back, Forward, Up and the Merging node's "Launch Merge Wizard...",
// and what the perspective does not take itself goes to the Merging node,
// before the focused window is asked. One per repository node.

#include "VWXTreeNotebookPsp.h"

namespace KOLVEX {
namespace VWX {

class CMergesNode;

class CMergeManagerPsp : public CTreeNotebookPsp
{
public:
  static constexpr EImageId IMAGE = static_cast<EImageId>(114);

  CMergeManagerPsp(wxWindow* pParent, CReposNodePtr repository);

  // The notebook's and the tree's population, then the merging
  // getting-started page in the notebook when "/Dlgs/MergeGettingStarted"
  // "show" is true or missing.
  void Populate() override;
  CPspCtrler* CreateCtrler(wxWindow* pParent) override;
  // The repository's Merging node.
  CNodePtr GetCtrlerRoot() const override;
  void PopulateToolbar(wxToolBarBase* pToolBar) override;
  bool HandleBaseCmd(int nCommand) override;
  bool HandleBaseUpdateUI(unsigned int nCommand) override;
  void HandleUpdateUI(wxUpdateUIEvent& event) override;
  // Whether the last Populate found the getting-started page asked for.
  bool WantedGettingStarted() const { return m_bWantedGettingStarted; }

private:
  CMergesNode* GetMerges() const;
  bool IsFromNodeWindow(const wxEvent& event) const;
  // As the Streams perspective's table: the routing's second visit of an
  // event is let go unanswered.
  void OnCmd(wxCommandEvent& event);
  static bool LetRoutedEventGo(wxEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnSizeEvent(wxSizeEvent& event);

  bool m_bWantedGettingStarted = false;
  // While an event from a window of the notebook is routed.
  bool m_bFromNodeWindow = false;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
