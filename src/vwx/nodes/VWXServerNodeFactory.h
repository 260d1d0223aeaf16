#pragma once
// The top of the node tree, held by the application for its whole life: the
// nodes that exist once per application (the explorer's root, the
// my-reviews root, the getting-started pages, the view that offers to
// create a project stream) and, per registered server that was asked for,
// its connection node, whose own factory holds everything of that server.
// One connection node factory, one server node and one connection proxy
// per connection ID, until Empty.

#include "VCMMap.h"
#include "VRWObjectRef.h"
#include "VWXNodeFactory.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {

namespace VRM {
class CServerInfo;
} // namespace VRM

namespace VRW {
class CWorkspace;
} // namespace VRW

namespace VWX {

class CServerNodeFactory : public CNodeFactory
{
public:
  CServerNodeFactory();
  CServerNodeFactory(const CServerNodeFactory&) = delete;
  CServerNodeFactory& operator=(const CServerNodeFactory&) = delete;
  // Empties what is left; the application empties it at its exit first.
  ~CServerNodeFactory() override;

  // Forgets the node wherever the factory keeps it and deletes it; a
  // connection node only leaves the map, its own factory owns it.
  void RemoveNode(CNode* pNode) override;
  CConnectionNodeFactory* GetConnectionFactory() override { return nullptr; }

  // Each made on first request, with this factory as its only argument.
  CRootNodePtr GetRootNode();
  CMyReviewsRootNodePtr GetMyReviewsRootNode();
  CGettingStartedWSNodePtr GetGettingStartedWSNode();
  CGettingStartedStreamNodePtr GetGettingStartedStreamNode();
  CGettingStartedMergeNodePtr GetGettingStartedMergeNode();
  CGettingStartedProjectNodePtr GetGettingStartedProjectNode();
  CCreateProjectStreamViewNodePtr GetCreateProjectStreamViewNode();
  // The top of the navigation tree the repository selection shows.
  CNavRootNodePtr GetNavRootNode();
  // Whether the node exists and has listed its children once.
  bool HasRootNode() const;
  bool HasMyReviewsRootNode() const;

  // The node of the registration's connection ID, made with its factory
  // and proxy on the first request; an existing node keeps its registration.
  CConnectionNodePtr GetConnectionNode(const VRM::CServerInfo& info);
  int GetConnectionNodeCount() const { return m_mapConnectionNodes.GetCount(); }
  const VCM::CMap<unsigned int, CConnectionNode*>& GetConnectionNodes() const { return m_mapConnectionNodes; }

  // Drops the whole tree: every server's factory in ascending connection
  // ID order, then the nodes of this level. Later requests make new ones.
  void Empty();
  // Refreshes every workspace node factory of that workspace.
  void RefreshWorkspace(VRW::TObjectRef<VRW::CWorkspace> workspace);

private:
  VCM::CMap<unsigned int, CConnectionNode*> m_mapConnectionNodes;
  CRootNode* m_pRootNode;
  CMyReviewsRootNode* m_pMyReviewsRootNode;
  CNavRootNode* m_pNavRootNode;
  CGettingStartedWSNode* m_pGSWSNode;
  CGettingStartedMergeNode* m_pGSMergeNode;
  CGettingStartedStreamNode* m_pGSStreamNode;
  CGettingStartedProjectNode* m_pGSProjectNode;
  CCreateProjectStreamViewNode* m_pCreateProjectStreamViewNode;
};

} // namespace VWX
} // namespace KOLVEX
