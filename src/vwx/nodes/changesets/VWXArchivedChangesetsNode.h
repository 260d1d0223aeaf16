#pragma once
// The changesets submitted to one stream, its "History" list.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CArchivedChangesetsNode : public CNode
{
public:
  explicit CArchivedChangesetsNode(CStreamNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
