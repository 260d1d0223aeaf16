#pragma once
// The list behind a project item's list and chart views. It belongs to the
// item's factory; the item may be replaced by a later request.

#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXStreamTypeNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamTypeListNode : public CNode
{
public:
  explicit CStreamTypeListNode(CStreamTypeNodePtr item);

  CStreamTypeNodePtr GetItem() const { return m_tItem; }
  void SetItem(CStreamTypeNodePtr item) { m_tItem = item; }
  // The item's ID; 0 without an item.
  unsigned int GetKey() const;

private:
  static CNodeFactory* FactoryOf(const CStreamTypeNodePtr& item);

  CStreamTypeNodePtr m_tItem;
};

} // namespace VWX
} // namespace KOLVEX
