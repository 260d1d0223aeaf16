#pragma once
// Test stand-in for the node base: an id and a count of the dirty marks,
// so that what the connection layer queues for the next idle pass can be
// told apart. Its header shadows the client's in test programs.

#include <cstdint>

namespace KOLVEX {
namespace VWX {

enum TNodeType : int32_t
{
  NODE_TYPE_ROOT = 0,
  NODE_TYPE_CONNECTION = 1,
  NODE_TYPE_NONE = 186
};

class CNode
{
public:
  CNode() : m_nNodeID(++s_nNextNodeID) {}
  CNode(const CNode&) = delete;
  CNode& operator=(const CNode&) = delete;
  virtual ~CNode() {}

  uint32_t GetNodeID() const { return m_nNodeID; }
  virtual TNodeType GetType() const { return NODE_TYPE_NONE; }
  virtual void SetDirty(bool bFlag)
  {
    if (bFlag)
      ++m_nDirtyMarks;
  }
  int GetDirtyMarks() const { return m_nDirtyMarks; }

private:
  static inline uint32_t s_nNextNodeID = 0;
  uint32_t m_nNodeID;
  int m_nDirtyMarks = 0;
};

} // namespace VWX
} // namespace KOLVEX
