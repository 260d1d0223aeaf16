/*
 * Keeps the list of logged-in sessions, telling them apart by the address of their ISessionIo.
 */
#include "SRVDirectory.h"

#include <algorithm>

namespace KOLVEX::SRV {

void CDirectory::Join(ISessionIo& io, const std::string& user, const std::string& host) {
  // A session that joins again is replaced, not doubled, and its notification and event flags
  // return to their defaults.
  Leave(io);
  m_members.push_back({&io, io.ClientId(), user, host});
}

void CDirectory::Leave(const ISessionIo& io) {
  m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                                 [&](const TMember& member) { return member.io == &io; }),
                  m_members.end());
}

// The pointer is into the vector, so the next Join or Leave may invalidate it.
CDirectory::TMember* CDirectory::Find(const ISessionIo& io) {
  for (TMember& member : m_members) {
    if (member.io == &io) {
      return &member;
    }
  }
  return nullptr;
}

}  // namespace KOLVEX::SRV
