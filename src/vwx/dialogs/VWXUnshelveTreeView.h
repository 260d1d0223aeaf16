#pragma once
// The left side of "Get Shelved Changeset": "My Shelved Changesets", the
// project items (only where the repository has projects) and the streams
// and stream folders of one repository, nothing else. Selecting an entry
// hands the list beside it the node whose children it shows: the user's
// own list, or the one changesets node of the tree given the stream
// selected, so that selecting streams makes no node each time.

#include "VCMArray.h"
#include "VROStream.h"
#include "VWXTreeView.h"

#include <functional>

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CUnshelveTreeView : public CTreeView
{
public:
  // What the list shows from now on; an empty handle empties it.
  typedef std::function<void(CNodePtr node)> TShowList;

  static const uint32_t REPOS_FLAG_PROJECTS = 1u << 20;

  CUnshelveTreeView(wxWindow* pParent, CPerspectivePtr perspective, CReposNodeFactory* pFactory, TShowList fnShow);
  ~CUnshelveTreeView() override;

  static bool DisplayNodeType(TNodeType nType);
  bool HasProjects() const;

  bool GetFirstChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor) override;
  bool GetNextChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor) override;
  // The list follows the selection at once: a dialog has no page to open
  // once the selection has rested.
  void OnSelChanged(wxTreeEvent& event) override;
  void OnLeftDown(wxMouseEvent& event) override;
  void DoItemSelected(wxTreeItemId item, TWndLaunchMode nMode) override;

  // The stream's shelved changesets, then its review changesets, in the
  // list; a stream folder or no stream empties it.
  void PopulateForStream(CNodePtr stream);
  // Down to the workspace's stream and selects it: its project item when
  // the repository has projects and the item is in the tree, else the
  // stream by its path (the stream folders that hold it, the top one
  // first). False when neither is found and the first entry
  // is selected and listed instead.
  bool SelectStream(const VRO::TStream& stream, const VCM::CArray<VRO::TStream>& aPath);

  // The first top-level entry selected and listed at once.
  void SelectFirstEntry();

  // The one node that lists the stream selected; empty until a stream is
  // first selected.
  CNodePtr GetStreamChangesets() const { return m_changesets; }
  // Lets go of that node; the list must no longer show it.
  void ReleaseStreamChangesets();

private:
  bool SelectProjectItem(uint32_t nStreamID);
  bool WalkStreamPath(const VCM::CArray<VRO::TStream>& aPath);
  void ExpandParent(CNodePtr node);
  void ExpandParentsOf(CNodePtr node);
  void ShowNode(CNodePtr node);

  CReposNodeFactory* m_pFactory;
  TShowList m_fnShow;
  CNodePtr m_changesets;
};

} // namespace VWX
} // namespace KOLVEX
