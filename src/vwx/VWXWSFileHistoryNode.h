#pragma once
// The history of one workspace file. So far its file and path; its
// revisions come with the file history.

#include "VCMFilePath.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CWSFileHistoryNode : public CNode
{
public:
  CWSFileHistoryNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path, unsigned int nFileID, EImageId nImage);

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  unsigned int GetFileID() const { return m_nFileID; }
  EImageId GetFileImage() const { return m_nFileImage; }

private:
  VCM::CFilePath m_tPath;
  unsigned int m_nFileID;
  EImageId m_nFileImage;
};

} // namespace VWX
} // namespace KOLVEX
