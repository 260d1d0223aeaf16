#include "VWXStreamNode.h"

#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamNode::CStreamNode(CStreamNodeFactory* pFactory, CReposNodeFactory* pReposFactory)
  : CNode(NODE_TYPE_STREAM, pFactory, IMG_APPLICATION, IMG_APPLICATION, pFactory->GetStream().strName, STYLE_CAN_OPEN),
    m_pStreamFactory(pFactory), m_pReposFactory(pReposFactory)
{
}

// The stream's name as its factory holds it now: a rename reaches the tree.
VCM::CString CStreamNode::GetTreeTxt() const
{
  return m_pStreamFactory->GetStream().strName;
}

} // namespace VWX
} // namespace KOLVEX
