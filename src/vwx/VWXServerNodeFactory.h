#pragma once
// The root of all server connection nodes, held by the application. Each
// registered server's connection node is kept under its registration
// identifier.

#include "VCMMap.h"

namespace KOLVEX {
namespace VWX {

class CConnectionNode;

class CServerNodeFactory
{
public:
  CServerNodeFactory() {}
  CServerNodeFactory(const CServerNodeFactory&) = delete;
  CServerNodeFactory& operator=(const CServerNodeFactory&) = delete;

  // Drops all server nodes.
  void Empty();

  int GetConnectionNodeCount() const { return m_mapConnectionNodes.GetCount(); }

private:
  VCM::CMap<unsigned int, CConnectionNode*> m_mapConnectionNodes;
};

} // namespace VWX
} // namespace KOLVEX
