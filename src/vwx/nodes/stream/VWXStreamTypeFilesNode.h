#pragma once
// The files of a project item's stream; the item's ID is its key.

#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXStreamTypeNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamTypeFilesNode : public CNode
{
public:
  CStreamTypeFilesNode(CReposNodeFactory* pFactory, CStreamTypeNodePtr item);

  CStreamTypeNodePtr GetItem() const { return m_tItem; }
  // The item's ID; 0 without an item.
  unsigned int GetKey() const;

private:
  CStreamTypeNodePtr m_tItem;
};

} // namespace VWX
} // namespace KOLVEX
