#pragma once
// What the rows of a local changeset share: the change each shows (its
// path, revision, rename path, file type and an image of its kind), and
// everything done with the row handed to the workspace's own node of the
// same file or folder, its linked node, so that acting on a changeset row
// is acting on the workspace item. The link is made at first use, retried
// at each use while it cannot be made, and dropped when the factory no
// longer holds the linked node.

#include "VROFileEnum.h"
#include "VRWObjectInvokeRef.h"
#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CCurrentChangesetItemNode : public CChangeItemNode
{
public:
  // The columns the changeset's list shows.
  static const int N_NAME_COL = 0;
  static const int N_REVN_COL = 1;
  static const int N_RENAME_COL = 2;
  static const int N_MIME_COL = 3;

  ~CCurrentChangesetItemNode() override;

  using CChangeItemNode::GetChangeItem;
  // A copy of the record; false when it names no change.
  bool GetChangeItem(VRO::TChangeItem& out) const;

  int32_t GetDisplayWndType() override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  VCM::CString GetListColTxt(int nColumn) override;
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  VCM::CString GetFileDnDSource() override;

  // The linked workspace node, linked first when it is not yet; empty
  // when there is none.
  virtual CNodePtr GetLinkNode() const = 0;

  // The path the item stands at now: the rename path when it has one,
  // else the path.
  VCM::CFilePath GetLocation() const;
  // Whether a location follows the workspace's path rules (plain items, no
  // "..", not the workspace's own folder): one that does not links nothing
  // and opens nothing.
  static bool IsSafeLocation(const VCM::CFilePath& location);

protected:
  // bCanOpen: a file or folder that can be opened; the deleted ones
  // cannot.
  CCurrentChangesetItemNode(TNodeType nType, CMappingNodeFactory* pFactory, const VRO::TChangeItem& item,
                            bool bCanOpen);

  CMappingNodeFactory* GetMappingFactory() const;
  // Registers the item with a node just linked, so that the item is marked
  // dirty with it; nothing for no node.
  void RegisterLink(CNode* pLinked) const;
  // The typed handle's node while the factory still holds it (held); the
  // handle emptied, with nothing unregistered, once the factory let it go.
  template <class TLinked, class TPtr>
  static TLinked* Held(TPtr& link, CNodePtr held)
  {
    TLinked* pLinked = static_cast<TLinked*>(link);
    if (pLinked != nullptr && static_cast<CNode*>(pLinked) == static_cast<CNode*>(held))
      return pLinked;
    link = TPtr();
    return nullptr;
  }
  // Unregisters from the linked node still held and empties the handle.
  template <class TLinked, class TPtr>
  void Unlink(TPtr& link, CNodePtr held) const
  {
    if (TLinked* pLinked = Held<TLinked>(link, held))
      static_cast<CNode*>(pLinked)->RemoveLink(const_cast<CCurrentChangesetItemNode*>(this));
    link = TPtr();
  }
  // The listing of the folder that holds the location, of the
  // workspace's files (nMode) or folders; empty for an unsafe location or
  // without a workspace.
  VRW::TObjectInvokeRef<VRO::CFileEnum> ListingAround(const VCM::CFilePath& location, int nMode) const;
  // Without a workspace to ask the link can only be to the node the
  // factory holds already.
  bool HasWorkspace() const;
  // The folder that holds the location.
  static VCM::CFilePath ParentOf(const VCM::CFilePath& location);
  // The record a deleted file or folder node is made from: the item's ID
  // and the last item of its location.
  template <class TRecord>
  TRecord DeletedRecord() const
  {
    TRecord record;
    record.nID = GetChangeItem().tFileID;
    record.strName = GetLocation().GetLastItem();
    return record;
  }
};

} // namespace VWX
} // namespace KOLVEX
