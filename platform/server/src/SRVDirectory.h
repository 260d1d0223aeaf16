#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SRVSessionIo.h"

namespace KOLVEX::SRV {

// The logged-in clients of the server: what the connection enumeration
// lists and where messages for every client go.
class CDirectory {
public:
  struct TMember {
    ISessionIo* io = nullptr;
    int clientId = 0;
    std::string user;
    std::string host;
    // 16 after changes until the client sends 30(0).
    bool notifications = true;
    // 19 only once the client sent 30(1).
    bool events = false;
  };

  void Join(ISessionIo& io, const std::string& user, const std::string& host);
  void Leave(const ISessionIo& io);
  const std::vector<TMember>& Members() const { return m_members; }
  // The member of this session; null when it is not logged in.
  TMember* Find(const ISessionIo& io);

private:
  std::vector<TMember> m_members;
};

}  // namespace KOLVEX::SRV
