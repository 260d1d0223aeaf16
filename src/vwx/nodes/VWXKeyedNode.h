#pragma once
// A node that stands for one identifier (a project item, a stream, a
// changeset), under which its factory keeps it.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CKeyedNode : public CNode
{
public:
  CKeyedNode(TNodeType nType, CNodeFactory* pFactory, unsigned int nKey, const VCM::CString& strName,
             unsigned int nStyle)
    : CNode(nType, pFactory, IMG_APPLICATION, IMG_APPLICATION, strName, nStyle), m_nKey(nKey)
  {
  }

  unsigned int GetKey() const { return m_nKey; }

private:
  unsigned int m_nKey;
};

} // namespace VWX
} // namespace KOLVEX
