#pragma once
// The scripts of one repository, apart from the server-wide ones.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CReposScriptsNode : public CNode
{
public:
  explicit CReposScriptsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
