#pragma once
// Base of every node of a workspace: binds the node to the workspace's node
// factory and answers whether the item is on the server and on the disk.
// The questions its subclasses' command states share (the workspace-changes
// feature of the repository, the server connection) are answered here.

#include "VCMFilePath.h"
#include "VRWWorkspacePtr.h"
#include "VWXFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMappingFolderItemNode : public CFolderItemNode
{
public:
  // The repository feature bit of the workspace changes: check-outs,
  // check-ins, adds, deletes, renames and the local changesets.
  static const unsigned int REPOS_FLAG_WORKSPACE_CHANGES = 0x80;

  CMappingFolderItemNode(TNodeType nType, CMappingNodeFactory* pFactory, const VCM::CFilePath& path,
                         EImageId nStateImage, EImageId nImage, unsigned int nStyle);
  ~CMappingFolderItemNode() override;

  virtual bool ExistsOnServer() const;
  virtual bool ExistsOnClient() const;

  CMappingNodeFactory* GetMappingFactory() const { return m_pMappingFactory; }

protected:
  // The commands that open a file, in the workspace item menu; the first
  // is also the double-click.
  enum : unsigned int
  {
    ID_OPEN = 20126,
    ID_OPEN_USING = 20129,
    ID_OPEN_DEFAULT_EDITOR = 20130,
    ID_OPEN_OWN_EDITOR = 20159
  };
  static bool IsOpenCommand(unsigned int nCommand);

  // The factory's workspace; an empty reference once it is gone.
  VRW::CWorkspacePtr GetWorkspace() const;
  // The item's path on the local disk; empty without a workspace or for a
  // path the workspace refuses.
  VCM::CString GetLocalPathText() const;
  // Whether the repository has that feature bit; false without a
  // repository.
  bool HasReposFeature(unsigned int nFlag) const;
  bool HasWorkspaceChanges() const { return HasReposFeature(REPOS_FLAG_WORKSPACE_CHANGES); }
  // Whether the repository's server connection is up.
  bool IsServerConnected() const;

  // Set by the subclasses; false at construction.
  mutable bool m_bExistsOnClient;

private:
  CMappingNodeFactory* m_pMappingFactory;
};

} // namespace VWX
} // namespace KOLVEX
