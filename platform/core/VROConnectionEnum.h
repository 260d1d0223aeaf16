#pragma once
// Remote object of type 6: the clients connected to the server. The server
// creates it on request and addresses it by its handle; the records are
// listed in docs/wire-format.md.

#include "VROClientConnection.h"
#include "VROEnumBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CConnectionEnum : public CEnumBase<TClientConnection>
{
  wxDECLARE_ABSTRACT_CLASS(CConnectionEnum);

public:
  CConnectionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The list changes with every login: the next access fetches it again.
  void RefreshConnections() { Reset(); }

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TClientConnection& record) override;
  bool ReadRec(TClientConnection& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TClientConnection& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
