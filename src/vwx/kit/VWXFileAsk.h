#pragma once
// What a file dialog would ask: its parent, texts, offered name, filter and
// style. The toolkit's dialog is made only when it is really shown: a file
// chooser given a name starts a timer as it is made, and that timer must
// find the dialog still there, which an answer given without showing it
// (a test's) would not leave.

#include <wx/string.h>

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CFileAsk
{
public:
  CFileAsk(wxWindow* pParent, const wxString& strMessage, const wxString& strDirectory, const wxString& strFilename,
           const wxString& strWildcard, long nStyle);

  void SetFilterIndex(int nIndex) { m_nFilterIndex = nIndex; }

  wxWindow* GetParent() const { return m_pParent; }
  const wxString& GetMessage() const { return m_strMessage; }
  const wxString& GetDirectory() const { return m_strDirectory; }
  const wxString& GetFilename() const { return m_strFilename; }
  const wxString& GetWildcard() const { return m_strWildcard; }
  long GetWindowStyle() const { return m_nStyle; }
  int GetFilterIndex() const { return m_nFilterIndex; }

  // Makes the toolkit's dialog, runs it modally and keeps the chosen path;
  // the dialog is gone when this returns.
  int ShowModal();
  const wxString& GetPath() const { return m_strPath; }

private:
  wxWindow* m_pParent;
  wxString m_strMessage;
  wxString m_strDirectory;
  wxString m_strFilename;
  wxString m_strWildcard;
  long m_nStyle;
  int m_nFilterIndex = 0;
  wxString m_strPath;
};

} // namespace VWX
} // namespace KOLVEX
