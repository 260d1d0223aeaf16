#pragma once

#include <cstdint>
#include <memory>

#include "SRVAdminMethods.h"
#include "SRVHub.h"
#include "SRVObjectContext.h"
#include "SRVObjectTable.h"
#include "SRVRecordSource.h"
#include "SRVUser.h"

namespace KOLVEX::SRV {

// The server's connection object (handle 0) of one logged-in client and
// the remote objects it made for it: the messages after the login, the
// enumeration methods, the global access tables, repository views,
// notifications and events, custom actions, the administration methods,
// and the frames for the objects' handles.
class CConnectionObject {
public:
  // Connection messages the server sends.
  static constexpr std::uint16_t kCreateObject = 6;
  static constexpr std::uint16_t kReleaseObject = 7;
  static constexpr std::uint16_t kUserEnum = 8;
  static constexpr std::uint16_t kGroupEnum = 9;
  static constexpr std::uint16_t kUserAccess = 10;
  static constexpr std::uint16_t kUserRepositories = 11;
  static constexpr std::uint16_t kFileAccess = 20;
  static constexpr std::uint16_t kStreamAccess = 21;
  // Methods on handle 0.
  static constexpr std::uint16_t kSetFileAccess = 33;
  static constexpr std::uint16_t kSetStreamAccess = 34;
  static constexpr std::uint16_t kOpenReposView = 4;
  static constexpr std::uint16_t kPerformCustomAction = 32;
  // One-way from the client.
  static constexpr std::uint16_t kEnableNotifications = 30;
  static constexpr std::uint16_t kCustomActionReply = 35;
  // string "user@host": the client names itself after the login.
  static constexpr std::uint16_t kClientIdentity = 150;
  // From the client to an object.
  static constexpr std::uint16_t kRelease = 200;

  static constexpr std::uint8_t kUserEnumType = 4;
  static constexpr std::uint8_t kGroupEnumType = 5;

  CConnectionObject(CHub& hub, const TUser& user);

  // 10, 11, 20, 21, then 6(h, 4) + 8(h) and 6(g, 5) + 9(g).
  void Welcome(ISessionIo& io);
  // A frame on handle 0 after the login; false when its code is not one of
  // the connection object's.
  bool OnFrame(ISessionIo& io, WIRE::CMessage& message);
  // A frame for an object's handle.
  void OnObjectFrame(ISessionIo& io, WIRE::CMessage& message);
  // The milliseconds a --delay-answer rule holds this call of an object
  // back (counting it); 0 when none does.
  unsigned HeldBackMs(const WIRE::CMessage& message);

  const TUser& User() const { return m_user; }
  // 20 (kind 0) or 21 (kind 1) with the table as the store holds it.
  static void SendAccessTable(ISessionIo& io, CStore& store, int kind);
  // The key of the notifications about an enumeration of this type; 0
  // for those that change nothing.
  static std::uint32_t NotificationKey(std::uint8_t type);

private:
  struct TEnumMethod {
    std::uint16_t method;
    std::uint8_t type;
    std::uint16_t year;
    std::uint8_t revision;
    bool perQuery;
  };
  static const TEnumMethod* FindEnumMethod(std::uint16_t method);

  void SendUserAccess(ISessionIo& io);
  // Makes the object, announces it with 6; the handle, or nothing when the
  // table is full.
  std::optional<std::uint16_t> Announce(ISessionIo& io, std::uint8_t type, bool perQuery);
  std::optional<std::uint16_t> Announce(ISessionIo& io, std::uint8_t type, bool perQuery,
                                        std::unique_ptr<IRecordSource> source);
  std::optional<std::uint16_t> Announce(ISessionIo& io, std::shared_ptr<IServerObject> object);
  std::unique_ptr<IRecordSource> SourceFor(std::uint8_t type);
  void OnEnumMethod(ISessionIo& io, WIRE::CMessage& call, const TEnumMethod& method);
  void OnSetAccess(ISessionIo& io, WIRE::CMessage& call, int kind);
  void OnRelease(ISessionIo& io, std::uint16_t handle);
  void OnOpenReposView(ISessionIo& io, WIRE::CMessage& call);
  void OnPerformCustomAction(ISessionIo& io, WIRE::CMessage& call);
  void OnEnableNotifications(ISessionIo& io, WIRE::CMessage& message);
  void OnClientIdentity(ISessionIo& io, WIRE::CMessage& message);
  // Whether the identity may name a session of the user: "user@host" of
  // that user, at most 255 bytes, without control characters.
  static bool IsIdentityOf(const std::string& identity, const std::string& user);
  std::string ClientName() const;
  TObjectContext ObjectContext(ISessionIo& io);
  bool ForceAnswer(ISessionIo& io, WIRE::CMessage& call, std::uint8_t type, IServerObject* object);

  CHub& m_hub;
  CStore& m_store;
  TUser m_user;
  // Empty until the client named itself.
  std::string m_clientName;
  CAdminMethods m_admin;
  CObjectTable m_objects;
};

}  // namespace KOLVEX::SRV
