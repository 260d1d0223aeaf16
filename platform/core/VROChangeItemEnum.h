#pragma once
// Remote object of type 8: the items of one submitted changeset, in the
// changeset's order. The server creates it for CReposView::GetChangeItemEnum
// and addresses it by its handle; the records are listed in
// docs/wire-format.md.

#include "VROChangeItem.h"
#include "VROEnumBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CChangeItemEnum : public CEnumBase<TChangeItem>
{
  wxDECLARE_ABSTRACT_CLASS(CChangeItemEnum);

public:
  CChangeItemEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  using CEnumBase<TChangeItem>::GetFirst;
  using CEnumBase<TChangeItem>::GetNext;
  // The walk with a position of its own; false at the end.
  bool GetFirst(TChangeItem& item);
  bool GetNext(TChangeItem& item);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TChangeItem& record) override;
  bool ReadRec(TChangeItem& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TChangeItem& record) override { return record.nID; }

private:
  unsigned int m_nPosition = 0;
};

} // namespace VRO
} // namespace KOLVEX
