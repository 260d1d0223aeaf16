#pragma once

#include <cstdint>
#include <memory>

#include "SRVDirectory.h"
#include "SRVLoginOptions.h"
#include "SRVObjectTable.h"
#include "SRVRecordSource.h"
#include "SRVServerDetails.h"
#include "SRVStore.h"
#include "SRVUser.h"

namespace KOLVEX::SRV {

// The server's connection object (handle 0) of one logged-in client and
// the remote objects it made for it: the messages after the login, the
// enumeration methods, the global access tables, and the frames for the
// objects' handles.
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
  // From the client to an object.
  static constexpr std::uint16_t kRelease = 200;

  static constexpr std::uint8_t kUserEnumType = 4;
  static constexpr std::uint8_t kGroupEnumType = 5;

  CConnectionObject(CStore& store, CDirectory& directory, const TLoginOptions& options,
                    const TServerDetails& details, const TUser& user);

  // 10, 11, 20, 21, then 6(h, 4) + 8(h) and 6(g, 5) + 9(g).
  void Welcome(ISessionIo& io);
  // A frame on handle 0 after the login; false when its code is not one of
  // the connection object's.
  bool OnFrame(ISessionIo& io, WIRE::CMessage& message);
  // A frame for an object's handle.
  void OnObjectFrame(ISessionIo& io, WIRE::CMessage& message);

  const TUser& User() const { return m_user; }
  // 20 (kind 0) or 21 (kind 1) with the table as the store holds it.
  static void SendAccessTable(ISessionIo& io, CStore& store, int kind);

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
  void SendRepositories(ISessionIo& io);
  // Makes the object, announces it with 6; the handle, or nothing when the
  // table is full.
  std::optional<std::uint16_t> Announce(ISessionIo& io, std::uint8_t type, bool perQuery);
  std::unique_ptr<IRecordSource> SourceFor(std::uint8_t type);
  void OnEnumMethod(ISessionIo& io, WIRE::CMessage& call, const TEnumMethod& method);
  void OnSetAccess(ISessionIo& io, WIRE::CMessage& call, int kind);
  void OnRelease(ISessionIo& io, std::uint16_t handle);

  CStore& m_store;
  CDirectory& m_directory;
  const TLoginOptions& m_options;
  const TServerDetails& m_details;
  TUser m_user;
  CObjectTable m_objects;
};

}  // namespace KOLVEX::SRV
