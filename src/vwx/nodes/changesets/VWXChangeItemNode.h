#pragma once
// What the nodes of a changeset's items share: the change item each shows.
// The list views read the item's number from it.

#include "VROChangeItem.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CChangeItemNode : public CNode
{
public:
  const VRO::TChangeItem& GetChangeItem() const { return m_tItem; }
  // A factory that meets the item again keeps the node and takes the
  // fresher record.
  void SetChangeItem(const VRO::TChangeItem& item) { m_tItem = item; }

  // The change item of a node of one of the change-item numbers (42 to 45
  // and 47), through the handle of its number; null for any other node.
  static const VRO::TChangeItem* FindChangeItem(CNodePtr node);
  // The image of an item of the kind (add, edit, folder add, delete,
  // folder delete); 13 for any other.
  static EImageId KindImage(uint16_t nType);
  // What the item did in the lists' words: "Add", "Edit", "Delete"; empty
  // for another kind.
  static const wchar_t* KindText(uint16_t nType);
  // Only a file's add or edit brings a revision and a time of its own.
  static bool HasRevision(uint16_t nType);

protected:
  CChangeItemNode(TNodeType nType, CNodeFactory* pFactory, const VRO::TChangeItem& item);
  // A node of its own image, name and style bits.
  CChangeItemNode(TNodeType nType, CNodeFactory* pFactory, const VRO::TChangeItem& item, EImageId nImage,
                  const VCM::CString& strName, unsigned int nStyle);

private:
  VRO::TChangeItem m_tItem;
};

} // namespace VWX
} // namespace KOLVEX
