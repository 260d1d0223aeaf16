#pragma once

#include <string>

#include "SRVClock.h"
#include "SRVFrameLog.h"

namespace KOLVEX::SRV {

// Notes of one kind that a flood of connections could repeat without end:
// the first goes to the log at once, later ones at most once per interval,
// telling how many were left out in between.
class CNoteThrottle {
public:
  explicit CNoteThrottle(TClock::duration interval) : m_interval(interval) {}

  void Note(CFrameLog& log, int client, const std::string& text, TTime now);
  // Says how many were left out since the last note, if any: at the end,
  // so that a flood which stops within an interval is still counted.
  void NoteLeftOut(CFrameLog& log, int client, const std::string& what);

private:
  TClock::duration m_interval;
  bool m_started = false;
  TTime m_next{};
  unsigned long m_skipped = 0;
};

}  // namespace KOLVEX::SRV
