#pragma once
// A folder deleted from a workspace folder. So far its record and place;
// its listing comes with the workspace items.

#include "VCMFilePath.h"
#include "VRODeletedFolder.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMappingDelFolderNode : public CNode
{
public:
  CMappingDelFolderNode(CMappingNodeFactory* pFactory, const VRO::TDeletedFolder& folder, unsigned int nParentFolderID,
                        const VCM::CFilePath& path);

  const VRO::TDeletedFolder& GetFolder() const { return m_tFolder; }
  unsigned int GetParentFolderID() const { return m_nParentFolderID; }
  const VCM::CFilePath& GetPath() const { return m_tPath; }
  void UpdateFolder(const VRO::TDeletedFolder& folder);

private:
  VRO::TDeletedFolder m_tFolder;
  unsigned int m_nParentFolderID;
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
