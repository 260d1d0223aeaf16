#pragma once
// A warning for the user from code that has no window of its own to show
// it in (a store that passes over a damaged row, say). The client sends it
// to its main window's log pane, as its own warnings go; a program without
// one, or a warning from before the client has set its sink, goes to the
// toolkit's log.

#include <wx/string.h>

namespace KOLVEX {
namespace VCM {

class CUserWarning
{
public:
  // Answers false when it could not take the text, which then goes to the
  // toolkit's log.
  typedef bool (*TSink)(const wxString& strText);

  // The text is never a format.
  static void Say(const wxString& strText);
  // Null restores the toolkit's log.
  static void SetSink(TSink pfnSink);
};

} // namespace VCM
} // namespace KOLVEX
