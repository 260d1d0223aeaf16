#pragma once
// One server registration as a value: where the server is, how to
// authenticate to it, what it proved to be the last time, and its local
// record. Storing it goes through a hook, which the local connection
// database installs; without one, Update stores nothing and says so.

#include "VCMIdentity.h"
#include "VCMString.h"

#include <array>
#include <cstdint>

namespace KOLVEX {
namespace VRM {

class CServerInfo
{
public:
  enum TAuthKind : int32_t
  {
    AUTH_PASSWORD = 0,
    AUTH_CERTIFICATE = 1,
    AUTH_WINDOWS_DOMAIN = 2,
    AUTH_UNIX_PASSWORD = 3
  };

  typedef std::array<uint8_t, 20> TDigest;
  // Stores the registration; answers whether it was stored.
  typedef bool (*TStore)(CServerInfo& info);

  CServerInfo();

  const VCM::CString& GetServer() const { return m_strServer; }
  void SetServer(const VCM::CString& strServer) { m_strServer = strServer; }
  uint16_t GetPort() const { return m_nPort; }
  void SetPort(uint16_t nPort) { m_nPort = nPort; }
  int32_t GetAuthKind() const { return m_nAuthKind; }
  void SetAuthKind(int32_t nKind) { m_nAuthKind = nKind; }
  const VCM::CString& GetUser() const { return m_strUser; }
  void SetUser(const VCM::CString& strUser) { m_strUser = strUser; }
  const VCM::CString& GetClient() const { return m_strClient; }
  void SetClient(const VCM::CString& strClient) { m_strClient = strClient; }
  // The client machine's full host name in lower case, which names this
  // client to the server ("user@host"). A registration takes it when it is
  // added; one stored without it (by an earlier program) takes the
  // machine's at first use and stores it with itself, kept from then on.
  const VCM::CString& GetClientHostName();
  // The name as the registration holds it, empty while it has none.
  const VCM::CString& GetKeptClientHostName() const { return m_strClientHost; }
  void SetClientHostName(const VCM::CString& strHost) { m_strClientHost = strHost; }
  static VCM::CString GetMachineHostName();
  const VCM::CString& GetPassword() const { return m_strPassword; }
  void SetPassword(const VCM::CString& strPassword) { m_strPassword = strPassword; }
  const TDigest& GetPasswordDigest() const { return m_aPasswordDigest; }
  void SetPasswordDigest(const TDigest& aDigest) { m_aPasswordDigest = aDigest; }
  bool GetUseSecure() const { return m_bUseSecure; }
  void SetUseSecure(bool bSecure) { m_bUseSecure = bSecure; }
  const VCM::CIdentity& GetServerIdentity() const { return m_tServerIdentity; }
  void SetServerIdentity(const VCM::CIdentity& identity) { m_tServerIdentity = identity; }
  bool GetAutoConnect() const { return m_bAutoConnect; }
  void SetAutoConnect(bool bAuto) { m_bAutoConnect = bAuto; }
  // Whether an automatic connection may follow a failed one.
  bool GetAutoConnectAfterFailure() const { return m_bAutoConnectAfterFailure; }
  void SetAutoConnectAfterFailure(bool bAuto) { m_bAutoConnectAfterFailure = bAuto; }
  bool GetAutoConnectSDK() const { return m_bAutoConnectSDK; }
  void SetAutoConnectSDK(bool bAuto) { m_bAutoConnectSDK = bAuto; }
  uint32_t GetConnectionID() const { return m_nConnectionID; }
  void SetConnectionID(uint32_t nID) { m_nConnectionID = nID; }
  uint32_t GetConnectionAccess() const { return m_nConnectionAccess; }
  void SetConnectionAccess(uint32_t nAccess) { m_nConnectionAccess = nAccess; }
  // The name the tree shows; the host while none is stored.
  const VCM::CString& GetDisplayName() const { return m_strDisplayName.empty() ? m_strServer : m_strDisplayName; }
  void SetDisplayName(const VCM::CString& strName) { m_strDisplayName = strName; }
  bool IsLocalServer() const { return m_bLocalServer; }
  void SetLocalServer(bool bLocal) { m_bLocalServer = bLocal; }
  bool IsDefault() const { return m_bDefault; }
  void SetDefault(bool bDefault) { m_bDefault = bDefault; }

  // Stores the registration through the installed hook.
  bool Update();
  // Null removes the hook.
  static void SetStore(TStore pfnStore);

  // The registrations of the open local connection database: Add stores
  // this one under the next free ID, which it then carries; Delete removes
  // it with its repositories; the walk goes in ascending ID order and loads
  // each registration over this one. Each answers false when there is no
  // open database, no such registration or the database refuses.
  bool Add();
  bool Delete() const;
  bool GetFirst();
  bool GetNext();
  bool GetByID(uint32_t nServerID);
  // Makes this stored registration the one default server of the database:
  // every other loses the mark, in one transaction. False when it is not
  // stored or the database refuses; then nothing changed.
  bool SetAsDefault();

  bool operator==(const CServerInfo& other) const;
  bool operator!=(const CServerInfo& other) const { return !(*this == other); }

private:
  VCM::CString m_strServer;
  uint16_t m_nPort;
  int32_t m_nAuthKind;
  VCM::CString m_strUser;
  VCM::CString m_strClient;
  VCM::CString m_strClientHost;
  VCM::CString m_strPassword;
  TDigest m_aPasswordDigest;
  bool m_bUseSecure;
  VCM::CIdentity m_tServerIdentity;
  bool m_bAutoConnect;
  bool m_bAutoConnectAfterFailure;
  bool m_bAutoConnectSDK;
  uint32_t m_nConnectionID;
  uint32_t m_nConnectionAccess;
  VCM::CString m_strDisplayName;
  bool m_bLocalServer;
  bool m_bDefault;
};

} // namespace VRM
} // namespace KOLVEX
