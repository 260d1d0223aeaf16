#pragma once
// The node of one registered server. It refers to the factory of the
// server's nodes, which it does not own and which takes it back.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CConnectionNode : public CNode
{
public:
  explicit CConnectionNode(CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_CONNECTION, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(), 0), m_pFactory(pFactory)
  {
  }
  CConnectionNodeFactory* GetConnectionFactory() const { return m_pFactory; }

private:
  CConnectionNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
