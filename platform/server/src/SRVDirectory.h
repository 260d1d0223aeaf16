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
  };

  void Join(ISessionIo& io, const std::string& user, const std::string& host);
  void Leave(const ISessionIo& io);
  const std::vector<TMember>& Members() const { return m_members; }

private:
  std::vector<TMember> m_members;
};

}  // namespace KOLVEX::SRV
