#pragma once
// The node of one repository of a server. It refers to the factory of the
// repository's nodes, which it does not own; null when it has none.

#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

class CReposNode : public CNode
{
public:
  explicit CReposNode(CReposNodeFactory* pFactory, const VCM::CString& strName = VCM::CString())
    : CNode(NODE_TYPE_REPOSITORY, pFactory, IMG_APPLICATION, IMG_APPLICATION, strName, 0), m_pFactory(pFactory)
  {
  }
  CReposNodeFactory* GetFactory() const { return m_pFactory; }

private:
  CReposNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
