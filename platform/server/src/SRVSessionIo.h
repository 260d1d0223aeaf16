#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

// What a conversation may do with the client it talks to.
class ISessionIo {
public:
  virtual ~ISessionIo() = default;
  virtual int ClientId() const = 0;
  // Frames and queues the message, logging it.
  virtual void Send(const WIRE::CMessage& message) = 0;
  // The same with these bytes after the message's values, as if written
  // into it: a large value goes out without being copied into the message.
  virtual void Send(const WIRE::CMessage& message, const std::uint8_t* tail, std::size_t tailSize) = 0;
  // Queues bytes unchanged, frames or not.
  virtual void SendRaw(const std::vector<std::uint8_t>& bytes) = 0;
  // Closes once everything queued has been written.
  virtual void Close() = 0;
  // What is sent from now on is compressed, and what arrives after the
  // frame being handled is inflated.
  virtual void StartCompression(bool freshStreamPerFlush) = 0;
  virtual void Note(const std::string& text) = 0;
  // A note about a frame nothing handles or that is ignored: a peer can send
  // such frames without end, so these are throttled, each kind apart (a
  // flood of one kind does not hide the first note of another).
  enum class EUnhandled { kCode, kHandle, kIgnored };
  virtual void NoteUnhandled(EUnhandled kind, const std::string& text) = 0;
};

}  // namespace KOLVEX::SRV
