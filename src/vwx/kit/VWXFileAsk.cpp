/*
 * Copies the question's texts at construction; each ShowModal call builds a new wxFileDialog from
 * them, and only the answer and path outlive it.
 */
#include "VWXFileAsk.h"

#include <wx/filedlg.h>

namespace KOLVEX {
namespace VWX {

CFileAsk::CFileAsk(wxWindow* pParent, const wxString& strMessage, const wxString& strDirectory,
                   const wxString& strFilename, const wxString& strWildcard, long nStyle)
  : m_pParent(pParent),
    m_strMessage(strMessage),
    m_strDirectory(strDirectory),
    m_strFilename(strFilename),
    m_strWildcard(strWildcard),
    m_nStyle(nStyle)
{
}

int CFileAsk::ShowModal()
{
  wxFileDialog dialog(m_pParent, m_strMessage, m_strDirectory, m_strFilename, m_strWildcard, m_nStyle);
  dialog.SetFilterIndex(m_nFilterIndex);
  const int nAnswer = dialog.ShowModal();
  // Any answer but wxID_OK empties the path, so a cancelled second run does not leave the first
  // run's choice in GetPath().
  m_strPath = nAnswer == wxID_OK ? dialog.GetPath() : wxString();
  return nAnswer;
}

} // namespace VWX
} // namespace KOLVEX
