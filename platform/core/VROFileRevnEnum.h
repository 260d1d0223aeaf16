#pragma once
// Remote object of type 9: the revisions of one file of a stream, oldest
// first, the deletions left out. The server creates it for
// CReposView::GetFileRevnEnum and addresses it by its handle; the records
// are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROFileRevn.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CFileRevnEnum : public CEnumBase<TFileRevn>
{
  wxDECLARE_ABSTRACT_CLASS(CFileRevnEnum);

public:
  CFileRevnEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TFileRevn& record) override;
  bool ReadRec(TFileRevn& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TFileRevn& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
