#pragma once
// A file of a workspace folder on disk that is not under source control.
// So far its path alone; its states and commands come with the workspace
// items.

#include "VCMFilePath.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMappingClientFileNode : public CNode
{
public:
  CMappingClientFileNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path);

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  void UpdateFile(const VCM::CFilePath& path);

private:
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
