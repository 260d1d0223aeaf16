#pragma once

#include <cstdint>

#include "SRVObjectContext.h"
#include "SRVServerObject.h"

namespace KOLVEX::SRV {

// The issue requirements of a repository and its streams (type 23), made
// by the repository view's call 212; the view's call 213 answers whether a
// policy holds for the repository or a stream. Changing requirements needs
// the permissions right (the stream's list of it for a stream) and policy 8;
// every change and refusal is a row of the event log (docs/wire-format.md).
class CIssuePermissionObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 23;
  static constexpr std::uint16_t kGetEnum = 212;
  static constexpr std::uint16_t kIsPolicyEnabled = 213;
  static constexpr std::uint16_t kList = 10;
  static constexpr std::uint16_t kSet = 11;
  static constexpr std::uint16_t kRequiredTypes = 12;

  CIssuePermissionObject(const TObjectContext& context, std::uint32_t repositoryId)
      : m_context(context), m_repositoryId(repositoryId) {}

  // False when the call is not one of the view's calls of this object.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io, WIRE::CMessage& call);

  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  std::uint8_t List(ISessionIo& io, WIRE::CReader& in, WIRE::CWriter& out) const;
  std::uint8_t Set(ISessionIo& io, WIRE::CReader& in) const;
  std::uint8_t RequiredTypes(WIRE::CReader& in, WIRE::CWriter& out) const;
  bool MayChange(std::uint32_t id) const;
  void Log(const std::string& row) const;

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
