/*
 * Passes warnings to one process-wide sink, falling back to the toolkit's log.
 */
#include "VCMUserWarning.h"

#include <wx/log.h>

#include <atomic>

namespace KOLVEX {
namespace VCM {

namespace {

std::atomic<CUserWarning::TSink> s_pfnSink{nullptr};

} // namespace

void CUserWarning::Say(const wxString& strText)
{
  // Loaded once, so the pointer tested is the one called even if SetSink runs meanwhile.
  const TSink pfnSink = s_pfnSink.load();
  if (pfnSink == nullptr || !pfnSink(strText))
    wxLogWarning(L"%s", strText);
}

void CUserWarning::SetSink(TSink pfnSink)
{
  s_pfnSink.store(pfnSink);
}

} // namespace VCM
} // namespace KOLVEX
