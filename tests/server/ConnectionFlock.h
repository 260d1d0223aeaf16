#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace KOLVEX::SRV::TEST {

// Many plain connections to the server that send nothing: when each was
// made, and when each saw the server close it.
class CConnectionFlock {
public:
  using TClock = std::chrono::steady_clock;

  CConnectionFlock() = default;
  ~CConnectionFlock();
  CConnectionFlock(const CConnectionFlock&) = delete;
  CConnectionFlock& operator=(const CConnectionFlock&) = delete;

  // One connection after another; false as soon as one fails.
  bool Connect(std::uint16_t port, std::size_t count);
  std::size_t Size() const { return m_fds.size(); }
  TClock::time_point LastConnected() const { return m_connected.back(); }
  // Reads until every connection has seen its end or the deadline passed;
  // how many are still open.
  std::size_t WaitForEnds(TClock::time_point deadline);
  // How many ended sooner than this after they were made.
  std::size_t EndedSooner(TClock::duration than) const;
  void CloseAll();

private:
  std::vector<int> m_fds;
  std::vector<TClock::time_point> m_connected;
  std::vector<std::optional<TClock::time_point>> m_ended;
};

}  // namespace KOLVEX::SRV::TEST
