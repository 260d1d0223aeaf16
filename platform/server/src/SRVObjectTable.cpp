#include "SRVObjectTable.h"

namespace KOLVEX::SRV {

std::optional<std::uint16_t> CObjectTable::Add(std::shared_ptr<IServerObject> object) {
  if (m_objects.size() >= kMaxObjects) {
    return std::nullopt;
  }
  while (m_objects.count(m_next) != 0) {
    m_next = m_next == 0xFFFF ? 1 : static_cast<std::uint16_t>(m_next + 1);
  }
  const std::uint16_t handle = m_next;
  m_next = m_next == 0xFFFF ? 1 : static_cast<std::uint16_t>(m_next + 1);
  m_objects[handle] = std::move(object);
  return handle;
}

std::shared_ptr<IServerObject> CObjectTable::Find(std::uint16_t handle) const {
  const auto it = m_objects.find(handle);
  return it == m_objects.end() ? nullptr : it->second;
}

void CObjectTable::Remove(std::uint16_t handle) { m_objects.erase(handle); }

std::size_t CObjectTable::CountOfType(std::uint8_t type) const {
  std::size_t count = 0;
  for (const auto& [handle, object] : m_objects) {
    count += object->Type() == type ? 1 : 0;
  }
  return count;
}

}  // namespace KOLVEX::SRV
