#pragma once
// The history of one file of a stream, kept under the file's ID; it shows
// the image it was made with.

#include "VCMFilePath.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamFileHistoryNode : public CNode
{
public:
  CStreamFileHistoryNode(CStreamNodeFactory* pFactory, const VCM::CFilePath& path, unsigned int nFileID,
                         EImageId nImage);

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  unsigned int GetFileID() const { return m_nFileID; }

private:
  VCM::CFilePath m_tPath;
  unsigned int m_nFileID;
};

} // namespace VWX
} // namespace KOLVEX
