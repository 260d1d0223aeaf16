#pragma once
// The shape every typed node handle shares: a class of its own, without a
// base, holding one pointer to its node class. Like the generic handle it
// never owns, counts or deletes its node; unlike it, it has no equality,
// and it becomes a generic handle only when asked to (CNodePtr(handle)): the
// node class must then be complete.
//
// KOLVEX_VWX_TYPED_NODE_PTR(CXxxNode) declares CXxxNode and its handle
// CXxxNodePtr in the enclosing namespace.

#include "VWXNodePtr.h"

#include <type_traits>

#define KOLVEX_VWX_TYPED_NODE_PTR(NodeClass)                                                  \
  class NodeClass;                                                                            \
  class NodeClass##Ptr                                                                        \
  {                                                                                           \
  public:                                                                                     \
    NodeClass##Ptr() : m_pNode(nullptr) {}                                                    \
    explicit NodeClass##Ptr(NodeClass* pNode) : m_pNode(pNode) {}                             \
    NodeClass##Ptr(const NodeClass##Ptr& other) : m_pNode(other.m_pNode) {}                   \
    virtual ~NodeClass##Ptr() { m_pNode = nullptr; }                                          \
    NodeClass##Ptr& operator=(const NodeClass##Ptr& other)                                    \
    {                                                                                         \
      m_pNode = other.m_pNode;                                                                \
      return *this;                                                                           \
    }                                                                                         \
    NodeClass* operator->() const { return m_pNode; }                                         \
    template <class TTarget, class = std::enable_if_t<std::is_same_v<TTarget, CNodePtr>>>    \
    explicit operator TTarget() const                                                         \
    {                                                                                         \
      return TTarget(m_pNode);                                                                \
    }                                                                                         \
                                                                                              \
  private:                                                                                    \
    NodeClass* m_pNode;                                                                       \
  };
