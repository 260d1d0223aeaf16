#pragma once

#include <memory>
#include <optional>

#include "SRVClock.h"
#include "SRVConversation.h"
#include "SRVFrameLog.h"
#include "SRVSessionIo.h"
#include "kolvex/wire/WIRERingBuffer.h"

namespace KOLVEX::SRV {

// One client socket: frames in and out through ring buffers, handed to its
// conversation. Non-blocking; the server's poll loop drives it.
class CSession : public ISessionIo {
public:
  CSession(int fd, int clientId, std::shared_ptr<IConversation> conversation, CFrameLog& log);
  ~CSession() override;
  CSession(const CSession&) = delete;
  CSession& operator=(const CSession&) = delete;

  int Fd() const { return m_fd; }
  bool IsClosed() const { return m_fd < 0; }
  bool WantsWrite() const { return !m_out.IsEmpty(); }
  const IConversation& Conversation() const { return *m_conversation; }

  void Start(TTime now);
  void OnReadable(TTime now);
  void OnWritable();
  void OnTimer(TTime now);
  std::optional<TTime> NextDeadline() const;

  int ClientId() const override { return m_clientId; }
  void Send(const WIRE::CMessage& message) override;
  void SendRaw(const std::vector<std::uint8_t>& bytes) override;
  void Close() override;
  void StartCompression(bool freshStreamPerFlush) override;
  void Note(const std::string& text) override;

private:
  void DispatchFrames(TTime now);
  void Flush();
  void Shut();

  int m_fd;
  int m_clientId;
  std::shared_ptr<IConversation> m_conversation;
  CFrameLog& m_log;
  WIRE::CRingBuffer m_in;
  WIRE::CRingBuffer m_out;
  bool m_closing = false;
};

}  // namespace KOLVEX::SRV
