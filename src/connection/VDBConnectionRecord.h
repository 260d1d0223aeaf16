#pragma once
// One registered server of the local connection database. The uses of the
// texts, the port and the flags are written down in docs/local-databases.md;
// the password never is one of them.

#include "VCMProperties.h"
#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TConnectionRecord : public TRecordBase
{
public:
  // Keys of the values kept in Properties.
  enum TProperty : uint16_t
  {
    propAuthenticationKind = 1,
    propServerIdentity = 2,
    propPasswordDigest = 3,
    propAutoConnectSDK = 4
  };

  TConnectionRecord()
    : ConnectionID(0), ConnectionAccess(0), Port(0), UseSecure(0), AutoConnect(0), AutoConnectAfterFailure(0),
      LocalServer(0), DefaultServer(0)
  {
  }
  TConnectionRecord(const TConnectionRecord&) = default;
  TConnectionRecord& operator=(const TConnectionRecord&) = default;
  ~TConnectionRecord() override = default;

  TRecordBase* Clone() const override { return new TConnectionRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override { *this = *static_cast<const TConnectionRecord*>(pOther); }

  bool operator==(const TConnectionRecord& other) const
  {
    return ConnectionID == other.ConnectionID && Server == other.Server && UserName == other.UserName &&
           ClientName == other.ClientName && DisplayName == other.DisplayName && Domain == other.Domain &&
           Certificate == other.Certificate && Comment == other.Comment && Properties == other.Properties &&
           ConnectionAccess == other.ConnectionAccess && Port == other.Port && UseSecure == other.UseSecure &&
           AutoConnect == other.AutoConnect && AutoConnectAfterFailure == other.AutoConnectAfterFailure &&
           LocalServer == other.LocalServer && DefaultServer == other.DefaultServer &&
           ClientHostName == other.ClientHostName;
  }
  bool operator!=(const TConnectionRecord& other) const { return !(*this == other); }

  uint32_t ConnectionID;
  VCM::CString Server;
  VCM::CString UserName;
  VCM::CString ClientName;
  VCM::CString DisplayName;
  VCM::CString Domain;
  VCM::CString Certificate;
  VCM::CString Comment;
  VCM::CProperties Properties;
  uint32_t ConnectionAccess;
  uint16_t Port;
  uint8_t UseSecure;
  uint8_t AutoConnect;
  uint8_t AutoConnectAfterFailure;
  uint8_t LocalServer;
  uint8_t DefaultServer;
  // Empty in a row of a table made before the field.
  VCM::CString ClientHostName;
};

} // namespace VDB
} // namespace KOLVEX
