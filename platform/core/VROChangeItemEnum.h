#pragma once
// Remote object of type 8: the items of one submitted changeset, in the
// changeset's order. The server creates it for CReposView::GetChangeItemEnum
// and addresses it by its handle; the records are listed in
// docs/wire-format.md.

#include "VROChangeItem.h"
#include "VROWalkedEnum.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CChangeItemEnum : public CWalkedEnum<TChangeItem>
{
  wxDECLARE_ABSTRACT_CLASS(CChangeItemEnum);

public:
  CChangeItemEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TChangeItem& record) override;
  bool ReadRec(TChangeItem& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TChangeItem& record) override { return record.nItem; }
};

} // namespace VRO
} // namespace KOLVEX
