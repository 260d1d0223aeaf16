#pragma once
// The changesets being worked on in one stream, as the server holds them.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CServerCurrentChangesetsNode : public CNode
{
public:
  explicit CServerCurrentChangesetsNode(CStreamNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
