#pragma once
// The Streams perspective of the demo repository as its user meets it:
// chosen on the main window's perspectives toolbar, its tree clicked, the
// rows of the list shown double-clicked, and Back, Forward and Up pressed on
// its toolbar or as Alt and an arrow key with the focus in the tree. Every
// input is real, through the toolkit; each step waits for what it opens.

#include "DemoReposFixture.h"

#include <wx/gdicmn.h>

#include <string>

class wxAuiTabCtrl;
class wxToolBar;

namespace KOLVEX {
namespace VWX {
class CStreamsPsp;
class CTreeView;
} // namespace VWX

namespace TEST {

class CRepositoryPspDriver
{
public:
  // Makes the demo repository the main window's and presses the
  // perspectives toolbar's Repository tool.
  explicit CRepositoryPspDriver(TDemoRepos& tDemo);

  // The perspective came with a tree and a toolbar, on the screen.
  bool IsReady() const { return m_pPsp != nullptr && m_pTree != nullptr && m_pTools != nullptr; }
  VWX::CStreamsPsp* GetPerspective() const { return m_pPsp; }

  // "A" is an item at the top level (below the hidden root), "A/B" the
  // item B below the item A (A is expanded first). True once the perspective shows the item's node.
  bool ClickItem(const std::string& strPath);
  // The row of the list shown whose first column reads so; true once the
  // perspective shows the row's node.
  bool DoubleClickRow(const std::string& strRow);
  // Clicks the row, then presses Enter in the list.
  bool EnterOnRow(const std::string& strRow);
  // Right-clicks the row and walks its menu with the keys, as a hand
  // does: Down so many times, then Enter. The number of menus that opened
  // (any after the first is closed); 0 when the row is not shown.
  int ChooseFromRowMenuByKeys(const std::string& strRow, int nDowns);
  // "<", ">" and "^": Back, Forward and Up on the toolbar; "alt+<",
  // "alt+>" and "alt+^" their keys, typed into the tree.
  bool Press(const std::string& strStep);
  // A middle click on the selected tab, which closes it; true once the
  // tab has gone.
  bool MiddleClickSelectedTab();

  // The history's nodes by their tree texts, blank-separated.
  std::string History() const;
  unsigned int Position() const;
  std::string Shown() const;
  std::string Selected() const;
  // The rows of the list shown, "|" after each.
  std::string Rows() const;
  // The tool as the toolbar shows it once its update-UI has run.
  bool IsToolEnabled(int nCommand) const;
  int TabCount() const;
  // The main window's status text once the idle passes have shown it.
  std::string StatusText() const;

private:
  // Moves the pointer onto the row of the list shown; false when the list
  // does not show it.
  bool PointAtRow(const std::string& strRow);
  // The tab row holding the shown page's tab and a point on that tab; false
  // while no point of a row hits it.
  bool FindSelectedTab(wxAuiTabCtrl*& pFound, wxPoint& tAt) const;

  VWX::CStreamsPsp* m_pPsp;
  VWX::CTreeView* m_pTree;
  wxToolBar* m_pTools;
};

} // namespace TEST
} // namespace KOLVEX
