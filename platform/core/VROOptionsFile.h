#pragma once
// The options file as the toolkit's configuration reads and writes it, with
// one repair: the toolkit's parser asserts (a dialog in the client) on a key
// line whose name is empty, such as "=5". Such a line names no option, so it
// is left out of what is parsed, and of the file once it is saved; every
// other line stays as written. A missing file reads as empty and is made by
// the first Flush, which replaces the file as a whole.

#include <wx/fileconf.h>

namespace KOLVEX {
namespace VRO {

class COptionsFile : public wxFileConfig
{
public:
  explicit COptionsFile(const wxString& strPath);

  bool Flush(bool bCurrentOnly = false) override;

  // The text without the key lines of an empty name.
  static wxString Parsable(const wxString& strText);

private:
  static wxString ReadText(const wxString& strPath);
  static bool IsNamelessKey(const wxString& strLine);

  wxString m_strPath;
};

} // namespace VRO
} // namespace KOLVEX
