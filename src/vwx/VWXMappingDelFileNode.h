#pragma once
// A file deleted from a workspace folder. So far its record and place;
// its states and commands come with the workspace items.

#include "VCMFilePath.h"
#include "VRODeletedFile.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMappingDelFileNode : public CNode
{
public:
  CMappingDelFileNode(CMappingNodeFactory* pFactory, const VRO::TDeletedFile& file, unsigned int nParentFolderID,
                      const VCM::CFilePath& path);

  const VRO::TDeletedFile& GetFile() const { return m_tFile; }
  unsigned int GetParentFolderID() const { return m_nParentFolderID; }
  const VCM::CFilePath& GetPath() const { return m_tPath; }
  void UpdateFile(const VRO::TDeletedFile& file);

private:
  VRO::TDeletedFile m_tFile;
  unsigned int m_nParentFolderID;
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
