#pragma once
// The node of one repository of a server, named after the repository. Its
// factory owns it; the node refers to it, null when it has none.

#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

class CReposNode : public CNode
{
public:
  explicit CReposNode(CReposNodeFactory* pFactory, const VCM::CString& strName = VCM::CString())
    : CNode(NODE_TYPE_REPOSITORY, pFactory, IMAGE, IMAGE, strName, 0), m_pFactory(pFactory)
  {
  }
  CReposNodeFactory* GetFactory() const { return m_pFactory; }

  static constexpr EImageId IMAGE = static_cast<EImageId>(4);

private:
  CReposNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
