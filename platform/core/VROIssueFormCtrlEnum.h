#pragma once
// Remote object of type 20: the controls of issue forms. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROIssueFormCtrl.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueFormCtrlEnum : public CEnumBase<TIssueFormCtrl>
{
  wxDECLARE_ABSTRACT_CLASS(CIssueFormCtrlEnum);

public:
  CIssueFormCtrlEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  using CEnumBase<TIssueFormCtrl>::GetFirst;
  using CEnumBase<TIssueFormCtrl>::GetNext;
  // The controls of one form, in the server's order.
  bool GetFirst(uint32_t nFormID, TIssueFormCtrl& record, unsigned int& nPosition);
  bool GetNext(uint32_t nFormID, TIssueFormCtrl& record, unsigned int& nPosition);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TIssueFormCtrl& record) override;
  bool ReadRec(TIssueFormCtrl& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TIssueFormCtrl& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
