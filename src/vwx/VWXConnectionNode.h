#pragma once
// The node of one registered server. It refers to the factory of the
// server's nodes, which it does not own.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CConnectionNodeFactory;

class CConnectionNode : public CNode
{
public:
  explicit CConnectionNode(CConnectionNodeFactory* pFactory) : m_pFactory(pFactory) {}
  TNodeType GetType() const override { return NODE_TYPE_CONNECTION; }
  CConnectionNodeFactory* GetConnectionFactory() const { return m_pFactory; }

private:
  CConnectionNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
