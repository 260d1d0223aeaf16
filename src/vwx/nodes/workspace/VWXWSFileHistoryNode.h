#pragma once
// The history of one workspace file: the server's revisions newer than the
// one the workspace holds, then the revisions of it the workspace keeps,
// downloaded and local, newest first.

#include "VCMFilePath.h"
#include "VRWWorkspacePtr.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CWSFileHistoryNode : public CNode
{
public:
  CWSFileHistoryNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path, unsigned int nFileID, EImageId nImage);

  // The file's kept revisions, each the factory's node.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  unsigned int GetFileID() const { return m_nFileID; }
  EImageId GetFileImage() const { return m_nFileImage; }

private:
  void AddNewerServerRevisions(CMappingNodeFactory& factory, const VRW::CWorkspacePtr& workspace,
                               VCM::CArray<CNodePtr>& aChildren);

  VCM::CFilePath m_tPath;
  unsigned int m_nFileID;
  EImageId m_nFileImage;
};

} // namespace VWX
} // namespace KOLVEX
