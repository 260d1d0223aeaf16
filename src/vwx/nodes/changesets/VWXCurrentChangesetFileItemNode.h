#pragma once
// The row of a file the local changeset adds or edits. An edit shows the
// change itself as its window: the bytes the change is based on against
// the bytes on disk.

#include "VWXCurrentChangesetItemNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CCurrentChangesetFileItemNode : public CCurrentChangesetItemNode
{
public:
  CCurrentChangesetFileItemNode(CMappingNodeFactory* pFactory, const VRO::TChangeItem& item);
  ~CCurrentChangesetFileItemNode() override;

  CNodePtr GetLinkNode() const override;
  // An edit's window is a new side-by-side diff; any other, or an edit
  // whose sides cannot be had, is the linked node's.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  // The factory met the item again: the fresher record, and the link made
  // again at the next use (the file may have moved).
  void UpdateFileChangeItem(const VRO::TChangeItem& item);
  void SetDirty(bool bFlag) override;

private:
  void LinkMappingFileNode() const;
  IWndDetail* CreateDiffWnd(CPerspectivePtr perspective);

  mutable CMappingFileNodePtr m_link;
};

} // namespace VWX
} // namespace KOLVEX
