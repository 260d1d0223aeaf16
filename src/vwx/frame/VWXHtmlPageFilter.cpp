/*
 * Takes pages typed application/xhtml+xml and hands their decoded text to the HTML window, which
 * can use the filter once Register() has added it.
 */
#include "VWXHtmlPageFilter.h"

#include <wx/filesys.h>
#include <wx/html/htmlwin.h>
#include <wx/mstream.h>

#include <string>

namespace KOLVEX {
namespace VWX {

bool CHtmlPageFilter::CanRead(const wxFSFile& tFile) const
{
  return tFile.GetMimeType().Lower() == L"application/xhtml+xml";
}

wxString CHtmlPageFilter::ReadFile(const wxFSFile& tFile) const
{
  wxInputStream* pStream = tFile.GetStream();
  if (pStream == nullptr)
    return wxString();
  wxMemoryOutputStream tBytes;
  pStream->Read(tBytes);
  std::string strBytes(tBytes.GetSize(), '\0');
  if (!strBytes.empty())
    tBytes.CopyTo(&strBytes[0], strBytes.size());
  const wxString strText = wxString::FromUTF8(strBytes);
  // FromUTF8 gives an empty string for invalid bytes, so empty text from a non-empty page means
  // Latin-1: a lone byte 0xE9 fails above and becomes U+00E9 below.
  if (!strText.empty() || strBytes.empty())
    return strText;
  return wxString(strBytes.data(), wxConvISO8859_1, strBytes.size());
}

void CHtmlPageFilter::Register()
{
  static bool s_bRegistered = false;
  if (s_bRegistered)
    return;
  // The toolkit takes ownership of the filter and deletes it.
  wxHtmlWindow::AddFilter(new CHtmlPageFilter);
  s_bRegistered = true;
}

} // namespace VWX
} // namespace KOLVEX
