#pragma once
// The picker tree of a stream, a folder inside a stream or a solution file
// of one: a node tree that shows only the node kinds its flags ask for and
// answers the picker's questions from its selection. Two kinds of folder
// meet here: a stream folder (a stream record that only groups streams,
// shown by a stream node) and a folder of a stream (a directory of its
// files). How a stream is preselected is the subclass's.

#include "VWXStreamSelectionInterface.h"
#include "VWXTreeView.h"

namespace KOLVEX {
namespace VWX {

class CStreamSelectionTree : public CTreeView, public CStreamSelectionInterface
{
public:
  // Empty until Initialise. Without SHOW_ROOT the root item is hidden and
  // its children form the top level; INPUT_LOCKED locks the input.
  CStreamSelectionTree(wxWindow* pParent, CPerspectivePtr perspective, CNodePtr root, CReposNodeFactory* pFactory,
                       uint32_t nFlags);

  // The tree view's child walk, limited to the children shown; a run of
  // hidden children is skipped in a loop, however long.
  bool GetFirstChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor) override;
  bool GetNextChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor) override;

  // Fills the tree, then opens and selects the root's first child when it
  // is shown.
  bool Initialise() override;
  using CStreamSelectionInterface::SetSelection;
  using wxTreeCtrl::GetSelection;
  bool GetSelection(VCM::CFilePath& recommended, VCM::CString& strName, VCM::CFilePath& folder, bool bReport,
                    VCM::CString& strSolution, bool bIgnoreSolution) override;
  VCM::CString GetSelectedDisplayName() override;
  // A stream folder answers its own ID.
  unsigned int GetSelectedStreamID() override;
  // A stream folder, the Streams node or nothing selected is refused with
  // a message, the arguments left as they were.
  bool GetSelectedStream(unsigned int& nStreamID, unsigned int& nItemID, unsigned int& nFolderID,
                         VCM::CFilePath& folder) override;
  bool RefreshSelectedNode(int nDepth) override;
  virtual bool DisplayNodeType(CNodePtr node);
  // A picker without a perspective opens nothing: its selection is an
  // answer, and refreshing the picked node from the server at each rest
  // of the selection would only cost calls (and change the lists the
  // picker reads while it answers).
  void OpenWindow(CNodePtr node, TWndLaunchMode nMode) override;

  // Walks down from the node along the path by exact titles, opening each
  // level; the node ends as the deepest one reached. Selects nothing.
  bool SelectFolderPath(CNodePtr& node, const VCM::CFilePath& path);

  // A file name that counts as a solution: longer than the suffix and
  // ending in it exactly.
  static bool IsSolutionName(const VCM::CString& strName);

private:
  bool GetNormalSelection(CNodePtr node, VCM::CFilePath& recommended, VCM::CString& strName, VCM::CFilePath& folder,
                          bool bReport, VCM::CString& strSolution);
  // The one solution file of the selection; empty after a message.
  CNodePtr FindSolution(CNodePtr selected, bool bReport);
  bool SkipHidden(bool bFound, CNodePtr node, CNodePtr& child, unsigned int& nCursor);
};

} // namespace VWX
} // namespace KOLVEX
