#pragma once
// Test stand-in for the generic node handle: it neither owns nor counts,
// and handles compare by their nodes' ids. Its header shadows the client's
// in test programs.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CNodePtr
{
public:
  CNodePtr() : m_pNode(nullptr) {}
  CNodePtr(CNode* pNode) : m_pNode(pNode) {}
  CNodePtr(const CNodePtr& other) = default;
  virtual ~CNodePtr() {}
  CNodePtr& operator=(const CNodePtr& other) = default;

  CNode* operator->() const { return m_pNode; }
  operator CNode*() const { return m_pNode; }
  TNodeType GetType() const { return m_pNode != nullptr ? m_pNode->GetType() : NODE_TYPE_NONE; }
  bool operator==(const CNodePtr& other) const
  {
    return m_pNode != nullptr && other.m_pNode != nullptr && m_pNode->GetNodeID() == other.m_pNode->GetNodeID();
  }
  bool operator!=(const CNodePtr& other) const { return !(*this == other); }

private:
  CNode* m_pNode;
};

} // namespace VWX
} // namespace KOLVEX
