#pragma once

#include <cstdint>

#include "SRVAdminChange.h"
#include "SRVHub.h"
#include "SRVUser.h"

namespace KOLVEX::SRV {

// The administration methods on handle 0: database maintenance (13-15,
// 18, 41, 42), plug-ins (40) and repositories (5, 6). Each checks the
// user's right, answers its status and writes a row of the event log; what
// a method changes and its row commit together (CAdminChange).
class CAdminMethods {
public:
  static constexpr std::uint16_t kTruncateLog = 13;
  static constexpr std::uint16_t kBeginBackup = 14;
  static constexpr std::uint16_t kEndBackup = 15;
  static constexpr std::uint16_t kMakeSnapshots = 18;
  static constexpr std::uint16_t kPluginRequest = 40;
  static constexpr std::uint16_t kWriteStats = 41;
  static constexpr std::uint16_t kClearStats = 42;
  static constexpr std::uint16_t kAddRepository = 5;
  static constexpr std::uint16_t kDeleteRepository = 6;

  CAdminMethods(CHub& hub, const TUser& user) : m_hub(hub), m_user(user) {}

  // False when the call's code is not one of these.
  bool OnCall(ISessionIo& io, WIRE::CMessage& call);

private:
  std::uint8_t Maintenance(std::uint16_t code);
  std::uint8_t PluginRequest(ISessionIo& io, WIRE::CReader& in);
  std::uint8_t AddRepository(ISessionIo& io, WIRE::CReader& in);
  std::uint8_t DeleteRepository(ISessionIo& io, WIRE::CReader& in);
  void RepositoryChanged(CAdminChange& change, ISessionIo& io, std::uint16_t type, const std::string& name,
                         std::uint32_t id);
  std::uint32_t RightFor(std::uint16_t code) const;

  CHub& m_hub;
  const TUser& m_user;
};

}  // namespace KOLVEX::SRV
