#pragma once
// What every node of a workspace item shares: its workspace's node
// factory, the stream the workspace maps, whether the item exists on the
// server and on the local disk, the one context menu of all workspace items,
// and the paths of the files at and below a folder for the bulk file
// commands.

#include "VCMArray.h"
#include "VRWWorkspacePtr.h"
#include "VWXFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMappingFolderItemNode : public CFolderItemNode
{
public:
  // Which controlled files GetFiles takes.
  enum TGetState
  {
    GET_CHECKED_OUT = 0,
    GET_NOT_CHECKED_OUT = 1
  };

  // In the stream of the factory's workspace (0 without one); not on the
  // client until a subclass finds it there.
  CMappingFolderItemNode(TNodeType nType, CMappingNodeFactory* pFactory, const VCM::CFilePath& path,
                         EImageId nFirstImage, EImageId nTreeImage, unsigned int nStyle);
  ~CMappingFolderItemNode() override;

  CMappingNodeFactory* GetMappingFactory() const { return m_pMappingFactory; }
  virtual bool ExistsOnServer() const;
  virtual bool ExistsOnClient() const;
  // The factory's menu of workspace items.
  void PopulateTreeMenu(CCommonMenu& menu) override;
  // Appends the paths of the selected controlled files of this folder,
  // then those of its controlled sub-folders, depth first; populates
  // children that never were.
  void GetFiles(int nState, VCM::CArray<VCM::CFilePath>& aPaths);

  // The repository feature bit of the workspace changes: check-outs,
  // check-ins, adds, deletes, renames and the local changesets.
  static const unsigned int REPOS_FLAG_WORKSPACE_CHANGES = 0x80;

protected:
  // A file node learns it while it is shown.
  void SetExistsOnClient(bool bExists) const { m_bExistsOnClient = bExists; }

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
  // The first (or next) child of this node's own type, for a folder whose
  // tree shows only its sub-folders.
  bool NextChildOfOwnType(bool bFirst, CNodePtr& child, unsigned int& nCursor);
  // The workspace's ignore rules for this item, asked once after each
  // update (bKnown cleared); a changed answer marks the node for redrawing.
  // A database that cannot be opened covers nothing.
  bool AskIgnoreRules(bool bFolder, bool& bKnown, bool& bIgnored) const;
  // The path of the child of that name: one more item, as it stands.
  VCM::CFilePath ChildPathOf(const VCM::CString& strName) const;

private:
  CMappingNodeFactory* m_pMappingFactory;
  mutable bool m_bExistsOnClient;
};

} // namespace VWX
} // namespace KOLVEX
