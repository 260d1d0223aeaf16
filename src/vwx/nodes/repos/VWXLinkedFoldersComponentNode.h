#pragma once
// Every place where one folder of a stream is shared, kept under the
// number its caller passes; it keeps the folder's path.

#include "VCMFilePath.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CLinkedFoldersComponentNode : public CNode
{
public:
  CLinkedFoldersComponentNode(CStreamNodeFactory* pFactory, const VCM::CFilePath& path);

  const VCM::CFilePath& GetPath() const { return m_tPath; }

private:
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
