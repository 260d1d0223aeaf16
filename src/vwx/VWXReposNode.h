#pragma once
// The node of one repository of a server. It refers to the factory of the
// repository's nodes, which it does not own; null when it has none.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CReposNode : public CNode
{
public:
  explicit CReposNode(CReposNodeFactory* pFactory) : m_pFactory(pFactory) {}
  TNodeType GetType() const override { return NODE_TYPE_REPOSITORY; }
  CReposNodeFactory* GetFactory() const { return m_pFactory; }

private:
  CReposNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
