#pragma once
// Remote object of type 43: the history of one file of a stream, newest
// first. The server creates it for CReposView::GetFileHistoryEnum and
// addresses it by its handle; the records are listed in
// docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROHistoryItem.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CFileHistoryEnum : public CEnumBase<THistoryItem>
{
  wxDECLARE_ABSTRACT_CLASS(CFileHistoryEnum);

public:
  CFileHistoryEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const THistoryItem& record) override;
  bool ReadRec(THistoryItem& record, VCM::CBuffer& buffer) override;
  // Entries of one file's history differ by stream and revision.
  unsigned int GetRecID(const THistoryItem& record) override { return record.nRevision; }
};

} // namespace VRO
} // namespace KOLVEX
