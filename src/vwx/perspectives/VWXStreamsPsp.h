#pragma once
// The Repository perspective of a repository, named "Streams": a tree of
// the repository's streams and stream folders, rooted at its Streams node
// (hidden), whose nodes open in the notebook under the toolbar of Back,
// Forward, Up and the filter. One per repository node.

#include "VWXTreeNotebookPsp.h"

namespace KOLVEX {
namespace VWX {

class CStreamsPsp : public CTreeNotebookPsp
{
public:
  CStreamsPsp(wxWindow* pParent, CReposNodePtr repository);

  // The notebook's and the tree's population, then the streams'
  // getting-started page when "/Dlgs/StreamGettingStarted" "show" asks for
  // it: that page has no window yet, so nothing opens either way.
  void Populate() override;
  CPspCtrler* CreateCtrler(wxWindow* pParent) override;
  // The repository's Streams node.
  CNodePtr GetCtrlerRoot() const override;
  // Whether the last Populate found the getting-started page asked for.
  bool WantedGettingStarted() const { return m_bWantedGettingStarted; }
  // How many commands the perspective's own table took, for the tests of
  // what reaches it.
  int GetTableCommandCount() const { return m_nTableCommands; }

private:
  // Menu commands of 20000 to 20393 and buttons of any id go to the
  // notebook's command handling; update-UI of the same range likewise.
  void OnCmd(wxCommandEvent& event);
  static bool LetRoutedEventGo(wxEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnSizeEvent(wxSizeEvent& event);

  bool m_bWantedGettingStarted = false;
  int m_nTableCommands = 0;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
