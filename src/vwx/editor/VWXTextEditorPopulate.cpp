// Loading the text editor: from a string, a local file or a file version
// streamed from the server, with the XML formatter when the file type asks.

#include "VWXTextEditorCtrl.h"

#include "KVXBaseException.h"
#include "VCMBinaryData.h"
#include "VCMFileAccess.h"
#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VFHReadException.h"
#include "VFHReadStream.h"
#include "VFHTextCodec.h"
#include "VRMFileViewPreprocessor.h"
#include "VROMIMEAppConfig.h"
#include "VWXMainFrame.h"

#include <wx/log.h>

#include <memory>
#include <string>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t XML_FAILED[] = L"Failed to parse xml. Reverting to displaying unformatted file content.";
const wchar_t READ_FAILED[] = L"Exception handled whilst reading file (%s)";
// The name whose extension colours a command's pretty-printed XML output.
const wchar_t FORMATTED_NAME[] = L"file.xml";

} // namespace

void CTextEditorCtrl::PopulateFromString(const VCM::CString& strText, const VCM::CString& strName, bool bEditable)
{
  SetReadOnly(false);
  ClearAll();
  m_strFilePath.clear();
  wxFont font = DefaultFont();
  LoadFont(font);
  SetStyles(strName, font, VRO::shDetect);
  InsertText(0, strText);
  EmptyUndoBuffer();
  SetSavePoint();
  SetReadOnly(!bEditable);
}

void CTextEditorCtrl::Populate(const VCM::CString& strPath, VFH::TEncoding eEncoding, bool bAllowEdit,
                               bool bFormatXml, VRO::TSyntaxHighlighting eHighlighting)
{
  wxFont font = DefaultFont();
  LoadFont(font);
  SetStyles(strPath, font, eHighlighting);
  m_strFilePath = strPath;
  VFH::CFileReadStream tStream;
  if (!tStream.Open(strPath, VFH::CFileReadStream::OPEN_TEXT_ENCODED))
    return;
  tStream.SetEncoding(eEncoding, VFH::encWide);
  DoPopulate(&tStream, eEncoding, bAllowEdit, bFormatXml);
  tStream.Close();
}

void CTextEditorCtrl::Populate(VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pStream,
                               const VCM::CString& strSourceName, const VCM::CString& strPath,
                               const VCM::CString& strDisplayName, const VDB::TMIMERecord& fileType, bool bAllowEdit,
                               VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                               CMappingNodeFactory* pMappingFactory)
{
  m_strFilePath = strPath;
  m_tWorkspace = workspace;
  m_tWorkspacePath = workspacePath;
  m_pMappingFactory = pMappingFactory;
  const bool bBinary = fileType.IsBinary();
  m_bBinaryFont = bBinary;
  VCM::CString strCommand;
  bool bFormatXml = false;
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  if (config.GetMIMEFilterFromType(fileType.Type, strSourceName, filter))
  {
    strCommand = config.GetDiffPreProcessCmd(filter);
    bFormatXml = config.FormatXML(filter);
  }
  wxFont font = DefaultFont();
  LoadFont(font);
  const VRO::TSyntaxHighlighting eChoice = GetSyntaxHighlighting(fileType, config, filter);
  const bool bFormattedOutput = !strCommand.empty() && bFormatXml;
  SetStyles(bFormattedOutput ? VCM::CString(FORMATTED_NAME) : strDisplayName, font, eChoice);

  VFH::CReadStream* pShown = nullptr;
  bool bTransformed = false;
  const bool bDone = VRM::CFileViewPreprocessor(pConnection)
                       .Preprocess(pStream, strSourceName, fileType, bBinary, strCommand, pShown, bTransformed);
  // A stream made by the preprocessor is ours; the caller's is only read.
  std::unique_ptr<VFH::CReadStream> pMade(pShown != pStream ? pShown : nullptr);
  if (pShown == nullptr)
    return;
  if (bDone)
    DoPopulate(pShown, fileType.GetEncodingType(), bAllowEdit && !bTransformed, bFormatXml);
  else
    DoPopulate(pShown, fileType.GetEncodingType(), false, false);
  if (VFH::CFileReadStream* pFile = dynamic_cast<VFH::CFileReadStream*>(pShown))
    pFile->Close();
}

void CTextEditorCtrl::DoPopulate(VFH::CReadStream* pStream, VFH::TEncoding eEncoding, bool bAllowEdit,
                                 bool bFormatXml)
{
  m_bAllowEdit = bAllowEdit;
  SetReadOnly(false);
  ClearAll();
  m_eEncoding = eEncoding;
  m_eByteOrderMark = VFH::bomNone;
  if (!(bFormatXml && !bAllowEdit && FormatXml(pStream)))
    ReadText(pStream);
  FinishPopulate(pStream);
}

// The formatter parses the whole document before it delivers a line, so a
// document that fails leaves nothing behind to clear but what was there.
bool CTextEditorCtrl::FormatXml(VFH::CReadStream* pStream)
{
  if (ParseStream(pStream))
  {
    EmptyUndoBuffer();
    SetUndoCollection(false);
    return true;
  }
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayInfoMsg(XML_FAILED);
  ClearAll();
  pStream->Finish();
  return false;
}

void CTextEditorCtrl::ReadText(VFH::CReadStream* pStream)
{
  EmptyUndoBuffer();
  SetUndoCollection(false);
  pStream->SetTextMode(true);
  try
  {
    ReadChunks(pStream);
  }
  catch (const VFH::EReadException& e)
  {
    wxLogError(READ_FAILED, wxString(e.GetErrorMessage()));
  }
  catch (...)
  {
    pStream->SetTextMode(false);
    throw;
  }
  pStream->SetTextMode(false);
}

// A chunk may end inside a character (a wide unit, or a UTF-8 sequence of
// a stream delivering bytes): its first bytes wait for the next chunk.
// Each chunk goes in with its length, so a NUL character is text too.
void CTextEditorCtrl::ReadChunks(VFH::CReadStream* pStream)
{
  const bool bWide = pStream->DeliversWide();
  VCM::CBinaryData tBuffer;
  uint8_t* pBuffer = tBuffer.Allocate(READ_BUFFER, false);
  std::string strPending;
  for (unsigned int nRead = pStream->Read(pBuffer, READ_REQUEST, false); nRead != 0;
       nRead = pStream->Read(pBuffer, READ_REQUEST, false))
  {
    strPending.append(reinterpret_cast<const char*>(pBuffer), nRead);
    if (bWide)
    {
      const size_t nUnits = strPending.size() / sizeof(wchar_t);
      std::wstring strText(nUnits, L'\0');
      strPending.copy(reinterpret_cast<char*>(&strText[0]), nUnits * sizeof(wchar_t));
      strPending.erase(0, nUnits * sizeof(wchar_t));
      AppendWide(strText.data(), strText.size());
    }
    else
    {
      const size_t nWhole = VFH::CTextCodec::WholeSequencesLength(strPending);
      const std::wstring strText = VFH::CTextCodec::Decode(strPending.substr(0, nWhole), VFH::encUTF8);
      strPending.erase(0, nWhole);
      AppendWide(strText.data(), strText.size());
    }
  }
}

void CTextEditorCtrl::AppendWide(const wchar_t* pszText, size_t nLength)
{
  std::string strUTF8;
  VFH::CTextCodec::Encode(pszText, nLength, VFH::encUTF8, strUTF8);
  AppendTextRaw(strUTF8.data(), static_cast<int>(strUTF8.size()));
}

// Steps after the text is in: what the stream found of the text, undo on
// again, and whether the user may edit. A text that has no file behind it
// to save to, or whose encoding is no text, is shown read-only.
void CTextEditorCtrl::FinishPopulate(VFH::CReadStream* pStream)
{
  if (m_eEncoding == VFH::encAutoDetect)
    m_eEncoding = pStream->GetEncoding();
  m_eByteOrderMark = pStream->GetByteOrderMark();
  SetEOLMode(pStream->HasLFEndings() ? wxSTC_EOL_LF : wxSTC_EOL_CRLF);
  SetUndoCollection(true);
  SetSavePoint();
  if (m_strFilePath.empty() || m_eEncoding == VFH::encBinary || m_eEncoding == VFH::encWide)
    m_bAllowEdit = false;
  bool bReadOnly = false;
  VCM::CheckFileExists(m_strFilePath.wc_str(), &bReadOnly);
  SetReadOnly(m_bAllowEdit ? bReadOnly : true);
}

} // namespace VWX
} // namespace KOLVEX
