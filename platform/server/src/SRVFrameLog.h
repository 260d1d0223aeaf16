#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace KOLVEX::SRV {

// One line per frame each way, and one per noteworthy event, flushed per
// line so a test or a person tailing the file sees it at once:
//   recv client=1 handle=0 code=7 caller=0 length=61 hex=003d...
//   send client=1 handle=0 code=0 caller=0 length=...
//   sent-raw client=1 bytes=9 hex=...
//   note client=1 <text>
// Secret values (CSecretFields) show as <masked:N> inside the hex. Without
// a file, notes still go to standard error; frames go nowhere. The file is
// the owner's alone (0600).
class CFrameLog {
public:
  CFrameLog() = default;
  explicit CFrameLog(const std::string& path);
  ~CFrameLog();
  CFrameLog(const CFrameLog&) = delete;
  CFrameLog& operator=(const CFrameLog&) = delete;

  // headerOnly: a frame the conversation did not expect; its values are
  // nobody's business.
  void Received(int client, const std::uint8_t* frame, std::size_t size, bool headerOnly = false);
  void Sent(int client, const std::uint8_t* frame, std::size_t size);
  // Whether frames are logged at all: when not, no frame need be built for
  // the log.
  bool IsOn() const { return m_file != nullptr; }
  void Raw(int client, const std::uint8_t* data, std::size_t size);
  void Note(int client, const std::string& text);

private:
  void Frame(const char* direction, int client, const std::uint8_t* frame, std::size_t size,
             const std::string& hex);
  void Line(const std::string& line);

  std::FILE* m_file = nullptr;
};

}  // namespace KOLVEX::SRV
