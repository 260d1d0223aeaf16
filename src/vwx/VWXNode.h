#pragma once
// Base of every object the client shows in trees, lists and tabs. Nodes
// belong to their node factories; everyone else holds them through handles.

#include <wx/object.h>

#include <cstdint>

namespace KOLVEX {
namespace VWX {

// The id the next node takes; ids are never reused while the process runs.
extern uint32_t s_tNextNodeID;

class CNode : public wxObject
{
public:
  CNode();
  CNode(const CNode&) = delete;
  CNode& operator=(const CNode&) = delete;
  ~CNode() override;

  // Identity of the node: node handles compare by it.
  uint32_t GetNodeID() const { return m_nNodeID; }

private:
  uint32_t m_nNodeID;
};

} // namespace VWX
} // namespace KOLVEX
