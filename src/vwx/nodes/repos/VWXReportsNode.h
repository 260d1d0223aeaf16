#pragma once
// The reports of a repository and their folders.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CReportsNode : public CNode
{
public:
  explicit CReportsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
