#pragma once
// A folder of a workspace folder on disk that is not under source control.
// So far its path alone; its listing comes with the workspace items.

#include "VCMFilePath.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMappingClientFolderNode : public CNode
{
public:
  CMappingClientFolderNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path);

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  void UpdateFolder(const VCM::CFilePath& path);

private:
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
