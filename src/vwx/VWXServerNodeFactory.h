#pragma once
// The root of all server connection nodes, held by the application. Each
// registered server's connection node is kept under its registration
// identifier; the factory owns them, the root node and the getting-started
// nodes.

#include "VCMMap.h"
#include "VWXConnectionNodePtr.h"
#include "VWXNodeFactory.h"
#include "VWXNodePtr.h"
#include "VWXRootNodePtr.h"

namespace KOLVEX {
namespace VRM {
class CServerInfo;
} // namespace VRM

namespace VWX {

class CConnectionNode;
class CGettingStartedNode;
class CRootNode;

class CServerNodeFactory : public CNodeFactory
{
public:
  CServerNodeFactory() : m_pRootNode(nullptr) {}
  CServerNodeFactory(const CServerNodeFactory&) = delete;
  CServerNodeFactory& operator=(const CServerNodeFactory&) = delete;
  ~CServerNodeFactory() override;

  // Forgets the node wherever the factory keeps it (a connection node also
  // leaves the root) and deletes it.
  void RemoveNode(CNode* pNode) override;
  // The servers have no server above them.
  CConnectionNodeFactory* GetConnectionFactory() override { return nullptr; }

  // Drops all server nodes.
  void Empty();

  int GetConnectionNodeCount() const { return m_mapConnectionNodes.GetCount(); }
  const VCM::CMap<unsigned int, CConnectionNode*>& GetConnectionNodes() const { return m_mapConnectionNodes; }
  // The node of the registered server the registration names, by its
  // identifier; an empty handle when the tree has none.
  CConnectionNodePtr GetConnectionNode(const VRM::CServerInfo& info) const;
  // Takes the node of a registered server, replacing one under that id.
  void SetConnectionNode(unsigned int nServerID, CConnectionNode* pNode);
  // Made on first use.
  CRootNodePtr GetRootNode();
  // The getting-started node of each kind, made on first request and kept
  // until the factory goes.
  CNodePtr GetGettingStartedWSNode();
  CNodePtr GetGettingStartedStreamNode();
  CNodePtr GetGettingStartedMergeNode();
  CNodePtr GetGettingStartedProjectNode();

private:
  void LeaveRoot(CNode* pNode);

  VCM::CMap<unsigned int, CConnectionNode*> m_mapConnectionNodes;
  CRootNode* m_pRootNode;
  CGettingStartedNode* m_pGSWSNode = nullptr;
  CGettingStartedNode* m_pGSStreamNode = nullptr;
  CGettingStartedNode* m_pGSMergeNode = nullptr;
  CGettingStartedNode* m_pGSProjectNode = nullptr;
};

} // namespace VWX
} // namespace KOLVEX
