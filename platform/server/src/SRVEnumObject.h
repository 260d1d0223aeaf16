#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "SRVRecordSource.h"
#include "SRVServerObject.h"

namespace KOLVEX::SRV {

// An enumeration object: fetch 0 answers its records (CFetchAnswer: one 0
// each, or batches of them in 3), then 1 (or 200 with the error text,
// then 2); method calls 1 add, 2 delete, 3 update and
// 4 delete all change its source when the user holds its right.
class CEnumObject : public IServerObject {
public:
  static constexpr std::uint16_t kFetch = 0;
  static constexpr std::uint16_t kRecord = 0;
  static constexpr std::uint16_t kEnd = 1;
  static constexpr std::uint16_t kFailedEnd = 2;
  static constexpr std::uint16_t kAdd = 1;
  static constexpr std::uint16_t kDelete = 2;
  static constexpr std::uint16_t kUpdate = 3;
  static constexpr std::uint16_t kDeleteAll = 4;
  static constexpr std::uint16_t kErrorText = 200;

  // failFetch: every fetch fails with this text (--fail-fetch).
  CEnumObject(std::uint8_t type, bool perQuery, std::unique_ptr<IRecordSource> source, std::uint32_t userRights,
              std::optional<std::string> failFetch);

  std::uint8_t Type() const override { return m_type; }
  bool IsPerQuery() const override { return m_perQuery; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;
  // Told once the first fetch has answered its end: the client asked for
  // an object it fetches once and does not release.
  void SetAfterFetch(std::function<void()> afterFetch) { m_afterFetch = std::move(afterFetch); }
  // Every fetch answers this text (200) after its records, before the end.
  void SetFetchMessage(std::string text) { m_fetchMessage = std::move(text); }
  // Told of every change that succeeded: the notification bits and the
  // record's id (0 for all).
  void SetOnChanged(std::function<void(std::uint32_t bits, std::uint32_t id)> onChanged) {
    m_onChanged = std::move(onChanged);
  }

private:
  void Fetch(ISessionIo& io, std::uint16_t handle, bool inBatches);
  void FailFetch(ISessionIo& io, std::uint16_t handle, const std::string& text);
  void Call(ISessionIo& io, WIRE::CMessage& call);
  std::uint8_t Change(WIRE::CMessage& call, TBytes& stored);
  void Changed(std::uint16_t code, const WIRE::CMessage& call, const TBytes& stored) const;

  std::uint8_t m_type;
  bool m_perQuery;
  std::unique_ptr<IRecordSource> m_source;
  std::uint32_t m_userRights;
  std::optional<std::string> m_failFetch;
  std::optional<std::string> m_fetchMessage;
  std::function<void(std::uint32_t, std::uint32_t)> m_onChanged;
  std::function<void()> m_afterFetch;
};

}  // namespace KOLVEX::SRV
