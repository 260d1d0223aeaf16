#pragma once
// The annotated history of a file, over an annotate model built for it; the
// model is not owned.

#include "VCMFilePath.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWA {
class CFileData;
} // namespace VWA
namespace VWX {

class CReposNodeFactory;

class CAnnotateHistoryNode : public CNode
{
public:
  CAnnotateHistoryNode(CReposNodeFactory* pFactory, const VCM::CFilePath& path, const VWA::CFileData* pFileData);

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  const VWA::CFileData* GetFileData() const { return m_pFileData; }

private:
  VCM::CFilePath m_tPath;
  const VWA::CFileData* m_pFileData;
};

} // namespace VWX
} // namespace KOLVEX
