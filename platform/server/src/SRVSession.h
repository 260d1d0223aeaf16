#pragma once

#include <sys/uio.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "SRVClock.h"
#include "SRVConversation.h"
#include "SRVFrameLog.h"
#include "SRVLimits.h"
#include "SRVNoteThrottle.h"
#include "SRVSessionIo.h"
#include "kolvex/wire/WIRELongMessage.h"
#include "kolvex/wire/WIRERingBuffer.h"

namespace KOLVEX::SRV {

// One client socket: frames in and out through ring buffers, handed to its
// conversation. Non-blocking; the server's poll loop drives it, and so may a
// test harness over a socket pair: Start once, then OnReadable, OnWritable
// and OnTimer with the time they run at, until IsClosed.
//
// The buffers take memory only once bytes come and give it back at the
// close. Output that the peer does not read stops the reading of its input
// past TLimits::outputPause (until it has drained below half of that) and
// closes the session past TLimits::outputMax (outputMaxBeforeLogin before
// the login), or when it stays paused for pausedTimeout without reading.
// At most TLimits::framesPerTurn frames run per call; the poll loop comes
// back for the rest (HasRunnableFrames, ServeQueued) once the other
// sessions had their turn.
class CSession : public ISessionIo {
public:
  CSession(int fd, int clientId, std::shared_ptr<IConversation> conversation, CFrameLog& log,
           const TLimits& limits = TLimits());
  ~CSession() override;
  CSession(const CSession&) = delete;
  CSession& operator=(const CSession&) = delete;

  int Fd() const { return m_fd; }
  bool IsClosed() const { return m_fd < 0; }
  // Whether the poll loop should wait for input: not while the output is
  // backed up, the conversation holds a frame or the session is closing.
  bool WantsRead() const;
  bool WantsWrite() const { return !IsClosed() && !m_out.IsEmpty(); }
  const IConversation& Conversation() const { return *m_conversation; }
  IConversation::EStage Stage() const { return m_conversation->Stage(); }
  TTime Started() const { return m_started; }
  // Bytes queued for the peer and not sent yet.
  std::size_t Unsent() const { return IsClosed() ? 0 : m_out.Size(); }
  // Frames that came whole and may run now, left over from an earlier turn.
  bool HasRunnableFrames() const;
  void ServeQueued(TTime now);
  // Closed at once, its output dropped: the server needs its room. An empty
  // why leaves the note to the caller.
  void Evict(const std::string& why);

  void Start(TTime now);
  void OnReadable(TTime now);
  void OnWritable();
  void OnTimer(TTime now);
  std::optional<TTime> NextDeadline() const;

  int ClientId() const override { return m_clientId; }
  void Send(const WIRE::CMessage& message) override;
  void Send(const WIRE::CMessage& message, const std::uint8_t* tail, std::size_t tailSize) override;
  void SendRaw(const std::vector<std::uint8_t>& bytes) override;
  void Close() override;
  void StartCompression(bool freshStreamPerFlush) override;
  void Note(const std::string& text) override;
  void NoteUnhandled(EUnhandled kind, const std::string& text) override;

private:
  // A closing session whose peer does not take the rest of its output
  // goes without it after this long.
  static constexpr std::chrono::seconds kLinger{10};

  bool HasCompleteFrame() const { return !IsClosed() && m_in.PeekMsg().has_value(); }
  void DispatchFrames(TTime now);
  // False while message is a piece of a long message that is not whole
  // yet; once it is, message becomes the whole.
  bool Assembled(WIRE::CMessage& message);
  void SendLong(const WIRE::CMessage& message, const std::uint8_t* tail, std::size_t tailSize);
  std::size_t OutputBound() const;
  TTime PausedDeadline() const { return m_lastDrained + m_limits.pausedTimeout; }
  // Sends what the socket takes now; what it took.
  std::size_t SendNow(const iovec* parts, std::size_t count);
  // Runs a step of the conversation; what it throws closes the session.
  void Guarded(const WIRE::CMessage* message, const std::function<void()>& step);
  void Queue(const std::uint8_t* data, std::size_t size);
  void Flush();
  void Shut();

  int m_fd;
  int m_clientId;
  std::shared_ptr<IConversation> m_conversation;
  CFrameLog& m_log;
  const TLimits m_limits;
  WIRE::CRingBuffer m_in;
  WIRE::CRingBuffer m_out;
  WIRE::CLongMessage m_longIn;
  TTime m_now{};
  TTime m_started{};
  bool m_closing = false;
  TTime m_lingerUntil{};
  bool m_outputBackedUp = false;
  // While paused: when the peer last took some of its output.
  TTime m_lastDrained{};
  std::array<CNoteThrottle, 3> m_unhandled;
};

}  // namespace KOLVEX::SRV
