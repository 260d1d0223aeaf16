#pragma once
// The designer's server for the stand-alone tool: one connection of its
// own to a server, with no client around it.

#include "VRMConnectionProxy.h"
#include "VRWObjectInvokeRef.h"
#include "VWEFormServer.h"

namespace KOLVEX {
namespace FORMTOOL {

class CProxyFormServer : public VWE::IFormServer
{
public:
  explicit CProxyFormServer(const VRM::CServerInfo& info);
  ~CProxyFormServer() override;

  // Logs in; false when the server cannot be reached or refuses the login.
  bool Connect();
  // Ends the connection: from then on the form is not sent.
  void Disconnect();
  // The type's name and stored form; false for an unknown type.
  bool ReadType(uint32_t nTypeID, VCM::CString& strName, VCM::CString& strXrc);

  bool IsOnline() override;
  bool GetTypeFields(uint32_t nTypeID, VCM::CArray<VRO::TIssueField>& atFields) override;
  uint8_t SetXRC(uint32_t nTypeID, const VCM::CString& strXrc) override;

private:
  VRW::TObjectInvokeRef<VRM::CConnection> Connection();

  VRW::TObjectInvokeRef<VRM::CConnectionProxy> m_tProxy;
};

} // namespace FORMTOOL
} // namespace KOLVEX
