#pragma once
// The node factory of one workspace: it keeps the workspace (an empty
// reference once the workspace is gone), the nodes of its files by file
// identifier, and the workspace's root node. It belongs to the repository
// node factory of the workspace's repository.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VRWWorkspacePtr.h"
#include "VWXMappingFileNodePtr.h"
#include "VWXMappingFolderNodePtr.h"
#include "VWXNodeFactory.h"
#include "VWXNodePtr.h"
#include "VWXTypedNodePtr.h"

#include <map>
#include <memory>

namespace KOLVEX {

namespace VRO {
struct TFile;
} // namespace VRO

namespace VWX {

class CMappingFileNode;
class CMappingFolderNode;
class CReposNodeFactory;

class CMappingNodeFactory : public CNodeFactory
{
public:
  CMappingNodeFactory(CReposNodeFactory* pReposFactory, const VRW::CWorkspacePtr& workspace);
  CMappingNodeFactory(const CMappingNodeFactory&) = delete;
  CMappingNodeFactory& operator=(const CMappingNodeFactory&) = delete;
  ~CMappingNodeFactory() override;

  // Takes the node out of the file nodes, or forgets it as the root, and
  // deletes it.
  void RemoveNode(CNode* pNode) override;
  // The repository factory's connection factory; null without one.
  CConnectionNodeFactory* GetConnectionFactory() override;

  CReposNodeFactory* GetReposFactory() const { return m_pReposFactory; }
  const VRW::CWorkspacePtr& GetWorkspace() const { return m_tWorkspace; }
  // The workspace has gone: the factory keeps its nodes but no workspace.
  void ReleaseWorkspace() { m_tWorkspace = VRW::CWorkspacePtr(); }
  // Another object of the workspace, or none; the one held before loses
  // its count.
  void SetWorkspace(const VRW::CWorkspacePtr& workspace) { m_tWorkspace = workspace; }
  // The root folder loads the workspace's custom actions again.
  void ResetCustomActions();

  // The node of the file's record, found by file identifier and updated
  // from the record; made when there is none and bCreate is true, else an
  // empty handle.
  virtual CMappingFileNodePtr GetMappingFileNode(const VRO::TFile& file, unsigned int nID,
                                                 const VCM::CFilePath& relative, bool bCreate);
  // Refreshes the nodes and their parents, the workspace root and the
  // repository node once each; an empty array still refreshes the root.
  virtual void RefreshParentNodes(CNodePtr node);
  virtual void RefreshParentNodes(const VCM::CArray<CNodePtr>& aNodes);
  // Refreshes the workspace's nodes after its files changed state (the
  // editor asks after a check-out). Nothing yet: the workspace's folder
  // and file nodes come with the workspace tree.
  virtual void Refresh(bool bRecursive);

  // The workspace's root folder, made on first use and owned; it becomes
  // the root node unless one was set.
  CMappingFolderNodePtr GetMappingNode();
  // The root folder while the factory holds one; made by none.
  CMappingFolderNode* GetHeldMappingNode() const { return m_pRootFolder.get(); }
  // The workspace in the navigation tree, made on first use and owned.
  CNavWorkspaceNodePtr GetNavWorkspaceNode();
  // The workspace's root node; not owned when set.
  void SetRootNode(CNodePtr node) { m_tRootNode = node; }
  CNodePtr GetRootNode() const { return m_tRootNode; }

private:
  CReposNodeFactory* m_pReposFactory;
  VRW::CWorkspacePtr m_tWorkspace;
  CNodePtr m_tRootNode;
  std::unique_ptr<CMappingFolderNode> m_pRootFolder;
  CNode* m_pNavWorkspaceNode = nullptr;
  std::map<unsigned int, std::unique_ptr<CMappingFileNode>> m_mapFileNodes;
};

} // namespace VWX
} // namespace KOLVEX
