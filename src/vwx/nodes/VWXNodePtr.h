#pragma once
// Handle of a node of any class. It neither owns nor counts: copying,
// clearing or destroying a handle never touches its node, which lives until
// its factory deletes it.

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CNode;
enum TNodeType : int32_t;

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
  // The node's type; NODE_TYPE_NONE for an empty handle.
  TNodeType GetType() const;

  // Nodes are the same when their ids are; an empty handle names no node,
  // so it equals nothing, not even another empty handle.
  bool operator==(const CNodePtr& other) const;
  // Declared so that inequality keeps this meaning: without it the
  // conversion to CNode* would compare raw pointers, and two empty handles
  // would not differ.
  bool operator!=(const CNodePtr& other) const { return !(*this == other); }

private:
  CNode* m_pNode;
};

} // namespace VWX
} // namespace KOLVEX

// The bodies of GetType and the comparison read the node: they follow the
// node's class there, whichever of the two headers comes first.
#include "VWXNode.h"
