#pragma once
// The nodes of one registered server: its connection node and, once
// connected, its repositories' factories.

namespace KOLVEX {

namespace VRM {
class CConnectionProxy;
} // namespace VRM

namespace VWX {

class CConnectionNodeFactory
{
public:
  CConnectionNodeFactory() {}
  CConnectionNodeFactory(const CConnectionNodeFactory&) = delete;
  CConnectionNodeFactory& operator=(const CConnectionNodeFactory&) = delete;
  virtual ~CConnectionNodeFactory() {}

  // The proxy of the server's connection node; null when there is none.
  virtual VRM::CConnectionProxy* GetConnection() const { return nullptr; }
  // Drops cached texts and refreshes the connection node and its subtree.
  virtual void Refresh() {}
};

} // namespace VWX
} // namespace KOLVEX
