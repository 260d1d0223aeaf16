#pragma once

#include "SRVSessionIo.h"

namespace KOLVEX::SRV {

// The session as a call sees it whose answer --close-after takes away: what
// the call sends is dropped (noted once), everything else goes to the
// session's own.
class CDroppingIo : public ISessionIo {
public:
  explicit CDroppingIo(ISessionIo& io) : m_io(io) {}

  int ClientId() const override { return m_io.ClientId(); }
  void Send(const WIRE::CMessage& message) override;
  void Send(const WIRE::CMessage& message, const std::uint8_t* tail, std::size_t tailSize) override;
  void SendRaw(const std::vector<std::uint8_t>& bytes) override;
  void Close() override { m_io.Close(); }
  void StartCompression(bool freshStreamPerFlush) override { m_io.StartCompression(freshStreamPerFlush); }
  void Note(const std::string& text) override { m_io.Note(text); }
  void NoteUnhandled(EUnhandled kind, const std::string& text) override { m_io.NoteUnhandled(kind, text); }

  unsigned Dropped() const { return m_dropped; }

private:
  ISessionIo& m_io;
  unsigned m_dropped = 0;
};

}  // namespace KOLVEX::SRV
