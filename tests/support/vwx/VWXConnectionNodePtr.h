#pragma once
// Test stand-in for the typed handle of a server connection node: an empty
// handle tests false, and it becomes a generic handle when asked to. Its
// header shadows the client's in test programs.

#include "VWXConnectionNode.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CConnectionNodePtr
{
public:
  CConnectionNodePtr() : m_pNode(nullptr) {}
  explicit CConnectionNodePtr(CConnectionNode* pNode) : m_pNode(pNode) {}
  CConnectionNodePtr(const CConnectionNodePtr& other) = default;
  virtual ~CConnectionNodePtr() {}
  CConnectionNodePtr& operator=(const CConnectionNodePtr& other) = default;

  CConnectionNode* operator->() const { return m_pNode; }
  explicit operator bool() const { return m_pNode != nullptr; }
  explicit operator CNodePtr() const { return CNodePtr(m_pNode); }

private:
  CConnectionNode* m_pNode;
};

} // namespace VWX
} // namespace KOLVEX
