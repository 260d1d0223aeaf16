#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SRVHub.h"
#include "SRVStoreTransaction.h"
#include "kolvex/wire/WIREPropertySet.h"

namespace KOLVEX::SRV {

// One administration request's work on the store: whatever it changes and
// its event-log row commit together or not at all, and the clients hear of
// any of it only once it is committed. Without Commit nothing stays.
class CAdminChange {
public:
  explicit CAdminChange(CHub& hub) : m_hub(hub), m_transaction(hub.Store().Handle()) {}

  void LogEvent(const std::string& name, const WIRE::CPropertySet& properties);
  // Runs after the commit, in the order given (11, 16, 19 to the clients).
  void Then(std::function<void()> tell);
  void Commit();

private:
  CHub& m_hub;
  CStoreTransaction m_transaction;
  std::optional<std::uint32_t> m_row;
  std::vector<std::function<void()>> m_after;
};

}  // namespace KOLVEX::SRV
