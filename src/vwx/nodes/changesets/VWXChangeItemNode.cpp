/*
 * Keeps the change record behind a changeset item's row and translates its type into a word, an
 * image and whether it has a revision. A node is named either by the record's path or by a name
 * its subclass passes in. FindChangeItem works the other way round, from a node of unknown class
 * to its record, by picking the concrete class from the node type.
 */
#include "VWXChangeItemNode.h"

#include "VWXCurrentChangesetDelFileItemNode.h"
#include "VWXCurrentChangesetDelFolderItemNode.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXImageFactory.h"
#include "VWXPendingChangesetItemNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Null when the node does not convert to TNode. The result is a borrowed address, not a copy, so
// the node must be kept alive while it is used.
template <class TNode>
const VRO::TChangeItem* ItemThrough(CNodePtr node)
{
  TTypedNodePtr<TNode> typed(node);
  TNode* pNode = static_cast<TNode*>(typed);
  return pNode != nullptr ? &pNode->GetChangeItem() : nullptr;
}

} // namespace

const wchar_t* CChangeItemNode::KindText(uint16_t nType)
{
  switch (nType)
  {
  case VRO::TChangeItem::TYPE_ADD:
  case VRO::TChangeItem::TYPE_ADD_FOLDER:
    return L"Add";
  case VRO::TChangeItem::TYPE_EDIT:
    return L"Edit";
  case VRO::TChangeItem::TYPE_DELETE:
  case VRO::TChangeItem::TYPE_DELETE_FOLDER:
    return L"Delete";
  default:
    return L"";
  }
}

bool CChangeItemNode::HasRevision(uint16_t nType)
{
  // False for both folder types and for a deleted file, and for a type not known here.
  return nType == VRO::TChangeItem::TYPE_ADD || nType == VRO::TChangeItem::TYPE_EDIT;
}

EImageId CChangeItemNode::KindImage(uint16_t nType)
{
  switch (nType)
  {
  case VRO::TChangeItem::TYPE_ADD:
    return static_cast<EImageId>(14);
  case VRO::TChangeItem::TYPE_EDIT:
    return static_cast<EImageId>(16);
  case VRO::TChangeItem::TYPE_ADD_FOLDER:
    return static_cast<EImageId>(21);
  case VRO::TChangeItem::TYPE_DELETE:
    return static_cast<EImageId>(15);
  case VRO::TChangeItem::TYPE_DELETE_FOLDER:
    return static_cast<EImageId>(22);
  default:
    // An unknown type still gets an image of its own, while KindText gives it an empty word.
    return static_cast<EImageId>(13);
  }
}

CChangeItemNode::CChangeItemNode(TNodeType nType, CNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CNode(nType, pFactory, IMG_APPLICATION, IMG_APPLICATION, item.pszPath.GeneratePath(), 0), m_tItem(item)
{
}

CChangeItemNode::CChangeItemNode(TNodeType nType, CNodeFactory* pFactory, const VRO::TChangeItem& item,
                                 EImageId nImage, const VCM::CString& strName, unsigned int nStyle)
  : CNode(nType, pFactory, nImage, nImage, strName, nStyle), m_tItem(item)
{
}

const VRO::TChangeItem* CChangeItemNode::FindChangeItem(CNodePtr node)
{
  // Each case must name the class that goes with its node type. A new kind of item row needs a
  // case here, or callers get null as for a node that carries no change.
  switch (node.GetType())
  {
    case NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM: return ItemThrough<CCurrentChangesetFileItemNode>(node);
    case NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM: return ItemThrough<CCurrentChangesetDelFileItemNode>(node);
    case NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM: return ItemThrough<CCurrentChangesetFolderItemNode>(node);
    case NODE_TYPE_CURRENT_CHANGESET_DEL_FOLDER_ITEM: return ItemThrough<CCurrentChangesetDelFolderItemNode>(node);
    case NODE_TYPE_PENDING_CHANGESET_ITEM: return ItemThrough<CPendingChangesetItemNode>(node);
    default: return nullptr;
  }
}

} // namespace VWX
} // namespace KOLVEX
