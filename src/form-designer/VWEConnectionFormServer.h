#pragma once
// The designer frame's server: a server node's connection, while it is
// online. Nothing here connects: a form is sent only over a connection that
// is up.

#include "VWEFormServer.h"

namespace KOLVEX {
namespace VWX {
class CConnectionNodeFactory;
}
namespace VWE {

class CConnectionFormServer : public IFormServer
{
public:
  // The factory is the server node's and outlives this.
  explicit CConnectionFormServer(VWX::CConnectionNodeFactory* pFactory) : m_pFactory(pFactory) {}

  bool IsOnline() override;
  bool GetTypeFields(uint32_t nTypeID, VCM::CArray<VRO::TIssueField>& atFields) override;
  uint8_t SetXRC(uint32_t nTypeID, const VCM::CString& strXrc) override;

private:
  VWX::CConnectionNodeFactory* m_pFactory;
};

} // namespace VWE
} // namespace KOLVEX
