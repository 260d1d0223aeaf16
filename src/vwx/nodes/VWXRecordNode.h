#pragma once
// A node that keeps a copy of the core record it stands for; the factory
// that made it overwrites the copy when the node is asked for again.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

template <class R>
class TRecordNode : public CNode
{
public:
  TRecordNode(TNodeType nType, CNodeFactory* pFactory, const R& record, const VCM::CString& strName,
              unsigned int nStyle)
    : CNode(nType, pFactory, IMG_APPLICATION, IMG_APPLICATION, strName, nStyle), m_tRecord(record)
  {
  }
  TRecordNode(TNodeType nType, CNodeFactory* pFactory, EImageId nImage, const R& record, const VCM::CString& strName,
              unsigned int nStyle)
    : CNode(nType, pFactory, nImage, nImage, strName, nStyle), m_tRecord(record)
  {
  }

  const R& GetRecord() const { return m_tRecord; }
  void SetRecord(const R& record) { m_tRecord = record; }

private:
  R m_tRecord;
};

} // namespace VWX
} // namespace KOLVEX
