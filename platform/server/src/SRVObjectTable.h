#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "SRVServerObject.h"

namespace KOLVEX::SRV {

// The remote objects of one client by handle. Handles run from 1 to 65535
// and on round again, skipping those still held, so 0 is never given and a
// handle comes back only after its object was withdrawn (7) and every other
// handle has had its turn.
class CObjectTable {
public:
  static constexpr std::size_t kMaxObjects = 65535;

  // The new handle; nothing when every handle is taken.
  std::optional<std::uint16_t> Add(std::shared_ptr<IServerObject> object);
  std::shared_ptr<IServerObject> Find(std::uint16_t handle) const;
  void Remove(std::uint16_t handle);
  std::size_t Count() const { return m_objects.size(); }
  std::size_t CountOfType(std::uint8_t type) const;

private:
  std::map<std::uint16_t, std::shared_ptr<IServerObject>> m_objects;
  std::uint16_t m_next = 1;
};

}  // namespace KOLVEX::SRV
