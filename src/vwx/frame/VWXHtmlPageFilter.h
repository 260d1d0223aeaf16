#pragma once
// Reads pages that the system's MIME database calls XHTML as HTML: some
// systems map ".htm" to application/xhtml+xml, which the HTML window would
// otherwise show as plain text.

#include <wx/html/htmlfilt.h>

namespace KOLVEX {
namespace VWX {

class CHtmlPageFilter : public wxHtmlFilter
{
public:
  bool CanRead(const wxFSFile& tFile) const override;
  // The page's bytes as UTF-8, or as Latin-1 when they are not.
  wxString ReadFile(const wxFSFile& tFile) const override;

  // Adds the filter to every HTML window, once a process.
  static void Register();
};

} // namespace VWX
} // namespace KOLVEX
