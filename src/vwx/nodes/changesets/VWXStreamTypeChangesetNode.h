#pragma once
// One changeset row of a project item.

#include "VROStreamData.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamTypeChangesetNode : public TRecordNode<VRO::TStreamData>
{
public:
  CStreamTypeChangesetNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record, bool bFlag);

  bool GetFlag() const { return m_bFlag; }
  void SetFlag(bool bFlag) { m_bFlag = bFlag; }

private:
  bool m_bFlag;
};

} // namespace VWX
} // namespace KOLVEX
