/*
 * Commits the store first, then announces the logged row and runs the queued callbacks, so a
 * commit that throws tells nobody anything.
 */
#include "SRVAdminChange.h"

namespace KOLVEX::SRV {

void CAdminChange::LogEvent(const std::string& name, const WIRE::CPropertySet& properties) {
  m_row = m_hub.WriteEvent(name, properties);
}

void CAdminChange::Then(std::function<void()> tell) { m_after.push_back(std::move(tell)); }

void CAdminChange::Commit() {
  m_transaction.Commit();
  if (m_row) {
    m_hub.AnnounceEvent(*m_row);
  }
  for (const auto& tell : m_after) {
    tell();
  }
}

}  // namespace KOLVEX::SRV
