#include "SRVFrameLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "SRVFileMode.h"
#include "SRVHex.h"
#include "SRVSecretFields.h"
#include "SRVStartupError.h"
#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::SRV {

using WIRE::CFrame;

CFrameLog::CFrameLog(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, CFileMode::kPrivateFile);
  if (fd < 0) {
    throw EStartupError("cannot open log " + path + ": " + std::strerror(errno));
  }
  // A log left by an older server may be open to others; what it holds
  // stays readable to them until it is tightened.
  const std::string tightened = CFileMode::Tighten(fd, path, CFileMode::kPrivateFile);
  m_file = ::fdopen(fd, "a");
  if (m_file == nullptr) {
    const std::string why = std::strerror(errno);
    ::close(fd);
    throw EStartupError("cannot open log " + path + ": " + why);
  }
  if (!tightened.empty()) {
    Note(0, "permissions tightened: " + tightened);
  }
}

CFrameLog::~CFrameLog() {
  if (m_file != nullptr) {
    std::fclose(m_file);
  }
}

void CFrameLog::Received(int client, const std::uint8_t* frame, std::size_t size, bool headerOnly) {
  if (m_file == nullptr) {
    return;
  }
  Frame("recv", client, frame, size,
        headerOnly ? CHex::Format(frame, std::min(size, CFrame::kValuesOffset))
                   : CSecretFields::MaskedHex(CSecretFields::EWay::FromClient, frame, size));
}

void CFrameLog::Sent(int client, const std::uint8_t* frame, std::size_t size) {
  if (m_file != nullptr) {
    Frame("send", client, frame, size, CSecretFields::MaskedHex(CSecretFields::EWay::ToClient, frame, size));
  }
}

void CFrameLog::Frame(const char* direction, int client, const std::uint8_t* frame, std::size_t size,
                      const std::string& hex) {
  auto field = [&](std::size_t offset, std::size_t width) -> std::string {
    if (size < offset + width) {
      return "-";
    }
    return std::to_string(width == 2 ? WIRE::LoadU16(frame + offset) : WIRE::LoadU32(frame + offset));
  };
  Line(std::string(direction) + " client=" + std::to_string(client) + " handle=" +
       field(CFrame::kHandleOffset, 2) + " code=" + field(CFrame::kCodeOffset, 2) +
       " caller=" + field(CFrame::kCallerIdOffset, 4) + " length=" + field(0, 2) + " hex=" + hex);
}

void CFrameLog::Raw(int client, const std::uint8_t* data, std::size_t size) {
  if (m_file != nullptr) {
    Line("sent-raw client=" + std::to_string(client) + " bytes=" + std::to_string(size) +
         " hex=" + CHex::Format(data, size));
  }
}

void CFrameLog::Note(int client, const std::string& text) {
  const std::string line = "note client=" + std::to_string(client) + " " + text;
  if (m_file != nullptr) {
    Line(line);
  } else {
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
  }
}

void CFrameLog::Line(const std::string& line) {
  std::fputs(line.c_str(), m_file);
  std::fputc('\n', m_file);
  std::fflush(m_file);
}

}  // namespace KOLVEX::SRV
