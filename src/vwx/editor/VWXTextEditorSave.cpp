// Saving the text editor's text back to its file, in the encoding, the
// byte-order mark and the line-end style it was read with. The file is
// replaced whole (VFH::CFileReplacer), so a save that fails part-way
// leaves the original as it was.

#include "VWXTextEditorCtrl.h"

#include "KVXBaseException.h"
#include "VFHFileReplacer.h"
#include "VWXApplication.h"

#include <sys/stat.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t NO_ATTRIBUTES[] = L"Failed to save changes. Unable to get file write attributes.";
const wchar_t READ_ONLY[] = L"File is Readonly. Make file writable before saving.";
const wchar_t CANNOT_OPEN[] = L"Failed to save changes. Check the file is not being used by another application.";
const wchar_t WRITE_FAILED[] = L"Caught exception whilst saving file (%s)";

} // namespace

// The control holds its text as UTF-8 bytes, which may include NULs.
wxString CTextEditorCtrl::GetWholeText()
{
  const wxCharBuffer tBytes = GetTextRaw();
  return wxString::FromUTF8(tBytes.data(), static_cast<size_t>(GetTextLength()));
}

bool CTextEditorCtrl::SaveFile()
{
  if (m_strFilePath.empty())
    return true;
  const unsigned int nFlags =
    GetEOLMode() == wxSTC_EOL_LF ? VFH::CFileWriteStream::OPEN_TEXT : VFH::CFileWriteStream::OPEN_TEXT_CRLF;
  const wxString strText = GetWholeText();
  VFH::CFileReplacer tReplacer(m_strFilePath);
  if (!tReplacer.ReadTarget())
  {
    SaveError(NO_ATTRIBUTES);
    return false;
  }
  if ((tReplacer.GetTargetMode() & S_IWUSR) == 0)
  {
    SaveError(READ_ONLY);
    return false;
  }
  if (!tReplacer.Begin(nFlags))
  {
    SaveError(CANNOT_OPEN);
    return false;
  }
  try
  {
    VFH::CFileWriteStream& tStream = tReplacer.GetStream();
    tStream.SetEncoding(VFH::encWide, m_eEncoding);
    tStream.SetByteOrderMark(m_eByteOrderMark);
    tStream.SetStrict(true);
    tStream.Write(strText.wc_str(), strText.length() * sizeof(wchar_t));
    tReplacer.Commit();
  }
  catch (const EBaseException& e)
  {
    SaveError(wxString::Format(WRITE_FAILED, wxString(e.GetErrorMessage())));
    return false;
  }
  SetSavePoint();
  return true;
}

void CTextEditorCtrl::SetSaveTarget(const VCM::CString& strPath, VFH::TEncoding eEncoding, VFH::TByteOrderMark eMark)
{
  m_strFilePath = strPath;
  m_eEncoding = eEncoding;
  m_eByteOrderMark = eMark;
  m_bAllowEdit = true;
  SetReadOnly(false);
}

void CTextEditorCtrl::SaveError(const wxString& strText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(strText), wxOK | wxICON_ERROR, nullptr, VCM::CString(), VCM::CString());
}

} // namespace VWX
} // namespace KOLVEX
