#pragma once
// The list of the update preview: of the workspace's submitted changesets
// node, only the changesets submitted from other workspaces.

#include "VWXListView.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CUpdatePreviewListView : public CListView
{
public:
  CUpdatePreviewListView(wxWindow* pParent, CPerspectivePtr perspective, IWndDetail::TWndType nType);
  ~CUpdatePreviewListView() override;

  bool DisplayNodeInList(CNodePtr parent, CNodePtr child) override;
  // The factory of the shown node when that is a submitted changesets
  // node, else null.
  CMappingNodeFactory* GetFactory() const;

  // A stream changeset submitted from a workspace other than the
  // factory's; a changeset of no workspace (0) counts as another's.
  static bool IsForeignChangeset(CNodePtr child, CMappingNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
