#include "SRVNoteThrottle.h"

namespace KOLVEX::SRV {

void CNoteThrottle::Note(CFrameLog& log, int client, const std::string& text, TTime now) {
  if (m_started && now < m_next) {
    ++m_skipped;
    return;
  }
  std::string line = text;
  if (m_skipped != 0) {
    line += " (" + std::to_string(m_skipped) + " more like it not noted)";
  }
  log.Note(client, line);
  m_started = true;
  m_next = now + m_interval;
  m_skipped = 0;
}

void CNoteThrottle::NoteLeftOut(CFrameLog& log, int client, const std::string& what) {
  if (m_skipped != 0) {
    log.Note(client, std::to_string(m_skipped) + " more " + what + " not noted");
    m_skipped = 0;
  }
}

}  // namespace KOLVEX::SRV
