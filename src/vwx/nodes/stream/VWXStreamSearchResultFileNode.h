#pragma once
// One file a find in files hit, in a stream.

#include "VCMString.h"
#include "VROFileSearchInfo.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamSearchResultFileNode : public CNode
{
public:
  CStreamSearchResultFileNode(CReposNodeFactory* pFactory, unsigned int nStreamID, VCM::CString strPath, const VRO::TFileSearchInfo& info);

  unsigned int GetStreamID() const { return m_nStreamID; }
  const VRO::TFileSearchInfo& GetInfo() const { return m_tInfo; }

private:
  unsigned int m_nStreamID;
  VRO::TFileSearchInfo m_tInfo;
};

} // namespace VWX
} // namespace KOLVEX
