#pragma once
// Which commands a stream or stream folder node offers, from what the node
// knows without asking the server: its kind, the repository's feature
// word, the server version the connection learnt at its greeting, whether
// it is connected and who holds the stream's lock. The idle pass asks it
// for every command at every turn, so nothing here may reach the network.

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CStreamCommandRules
{
public:
  struct TState
  {
    bool bFolder = false;
    uint32_t nFeatures = 0;
    // 0 while the version is not known: every version gate is closed.
    unsigned int nYear = 0;
    unsigned int nRevision = 0;
    bool bConnected = false;
    uint32_t nLockUserID = 0;
  };

  enum : uint32_t
  {
    FEATURE_STREAM_LOCKING = 0x8000,
    FEATURE_CUSTOM_ACTIONS = 0x20000
  };

  // Whether the command is enabled; the shared-folder commands, whose
  // answer is the root folder's, are not answered here (false).
  static bool IsEnabled(unsigned int nCommand, const TState& state);

private:
  static bool AtLeast(const TState& state, unsigned int nYear, unsigned int nRevision);
  static bool StreamAtLeast(const TState& state, unsigned int nYear, unsigned int nRevision);
};

} // namespace VWX
} // namespace KOLVEX
