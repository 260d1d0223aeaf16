#pragma once
// What every node of a workspace item shares: its workspace's node
// factory, the stream the workspace maps, whether the item exists on the
// server and on the local disk, the one context menu of all workspace items,
// and the paths of the files at and below a folder for the bulk file
// commands.

#include "VCMArray.h"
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

protected:
  void SetExistsOnClient(bool bExists) { m_bExistsOnClient = bExists; }

private:
  CMappingNodeFactory* m_pMappingFactory;
  bool m_bExistsOnClient;
};

} // namespace VWX
} // namespace KOLVEX
