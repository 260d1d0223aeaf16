#pragma once
// The client's side of the start-up probe (kolvex-ui-probe.h): each call
// does nothing without an installed probe.

#include "kolvex-ui-probe.h"

#include <wx/string.h>

namespace KOLVEX {
namespace VWX {

class CStartProbe
{
public:
  static void Install(const TKVXUIProbe* pProbe);

  static void Started(int nArgc, const wchar_t* pszArgv0);
  static void Initialised(bool bResult);
  // True when the probe watches main loops.
  static bool WatchesLoop();
  // True when the probe asks to end the loop.
  static bool LoopTick();
  // True when the probe answered, with its answer in nAnswer.
  static bool AnswerMessageBox(const wxString& strText, long nStyle, int& nAnswer);
  // Throws EBaseException when the probe fails the step.
  static void Fault(const char* pszStep);
  // True when the probe leaves the step out.
  static bool Skips(const char* pszStep);
  static void Idle();
  // The state as the probe's callbacks see it; the texts live until the
  // next call.
  static TKVXUIProbeState State();
};

} // namespace VWX
} // namespace KOLVEX
