#pragma once
// Remote object of type 22: the issue view folders and views of a
// repository, in id order (a folder before what it holds), as the
// repository view's call hands them out (docs/wire-format.md). Release
// tells the server the client is done with it.

#include "VROEnumBase.h"
#include "VROIssueView.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueViewEnum : public CEnumBase<TIssueView>
{
  wxDECLARE_ABSTRACT_CLASS(CIssueViewEnum);

public:
  CIssueViewEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TIssueView& record) override;
  bool ReadRec(TIssueView& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TIssueView& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
