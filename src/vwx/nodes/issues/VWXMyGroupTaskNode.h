#pragma once
// A task assigned to one of the user's groups.

#include "VWXKeyedNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyGroupTaskNode : public CKeyedNode
{
public:
  CMyGroupTaskNode(CReposNodeFactory* pFactory, const unsigned int& nKey);
};

} // namespace VWX
} // namespace KOLVEX
