#pragma once
// Handle of a node of any class. It neither owns nor counts: copying,
// clearing or destroying a handle never touches its node, which lives until
// its factory deletes it.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CNodePtr
{
public:
  CNodePtr() : m_pNode(nullptr) {}
  CNodePtr(CNode* pNode) : m_pNode(pNode) {}
  CNodePtr(const CNodePtr& other) : m_pNode(other.m_pNode) {}
  virtual ~CNodePtr() { m_pNode = nullptr; }

  CNodePtr& operator=(const CNodePtr& other)
  {
    m_pNode = other.m_pNode;
    return *this;
  }
  CNodePtr& operator=(CNode* pNode)
  {
    m_pNode = pNode;
    return *this;
  }

  // Null for an empty handle: callers test emptiness first.
  CNode* operator->() const { return m_pNode; }
  operator CNode*() const { return m_pNode; }
  TNodeType GetType() const { return m_pNode != nullptr ? m_pNode->GetType() : NODE_TYPE_NONE; }

  // Nodes are the same when their ids are; an empty handle names no node,
  // so it equals nothing, not even another empty handle.
  bool operator==(const CNodePtr& other) const
  {
    return m_pNode != nullptr && other.m_pNode != nullptr && m_pNode->GetNodeID() == other.m_pNode->GetNodeID();
  }
  // Declared so that inequality keeps this meaning: without it the
  // conversion to CNode* would compare raw pointers, and two empty handles
  // would not differ.
  bool operator!=(const CNodePtr& other) const { return !(*this == other); }

private:
  CNode* m_pNode;
};

} // namespace VWX
} // namespace KOLVEX
