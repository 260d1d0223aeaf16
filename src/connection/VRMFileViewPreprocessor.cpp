/*
 * Turns a stream, or a file opened from its path, into a stream that can be shown as text.
 * Preprocess takes it through up to three stages in a fixed order: a link becomes a line naming
 * its target, a command converts the content, and whatever is binary by then becomes a hex dump.
 * The stages share one TState, and each replaces the stream left by the one before, so a failed
 * stage leaves the last good stream on show. The caller's own stream is never deleted, while a
 * different stream in pOutput passes to the caller, who has to delete it.
 */
#include "VRMFileViewPreprocessor.h"

#include "KVXBaseException.h"
#include "VCMFileEncoding.h"
#include "VCMSHA1Digest.h"
#include "VCMTempFilePath.h"
#include "VDBMIMERecord.h"
#include "VFHFileError.h"
#include "VFHFileReadStream.h"
#include "VFHFileWriteStream.h"
#include "VFHMemReadStream.h"
#include "VFHTextCodec.h"
#include "VRMAppCommand.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMPreprocessCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRM {

namespace {

const wchar_t BUSY_MESSAGE[] = L"Running preprocessor command";
const wchar_t FAILED_WARNING[] = L"Failed to perform '%s'. Unable to preprocess input";
const wchar_t EXCEPTION_WARNING[] = L"Unhandled exception during preprocessing.";

const unsigned int COPY_BLOCK = 2048;
const unsigned int DUMP_BLOCK = 1024;
// The rest of an input beyond the dump is only counted and hashed.
const size_t HASH_BLOCK = 1024 * 1024;

const unsigned int TEXT_BITS = VFH::CReadStream::OPT_TEXT | VFH::CReadStream::OPT_CONVERT;

// ReadRaw and ReadText pass the same bits with the two arguments swapped, so each undoes the
// other. Whoever switches a stream to raw bytes has to see that it goes back to text before it is
// shown.
void ReadRaw(VFH::CReadStream& stream)
{
  stream.SetOptionBits(VFH::CReadStream::OPT_RAW, TEXT_BITS);
}

void ReadText(VFH::CReadStream& stream)
{
  stream.SetOptionBits(TEXT_BITS, VFH::CReadStream::OPT_RAW);
}

// The target of a link whatever its length, or false when the path is no
// link or cannot be read.
bool ReadLinkTarget(const VCM::CString& strPath, std::string& strTarget)
{
  const std::string strLink = strPath.ToUTF8String();
  std::vector<char> aBuffer(512);
  for (;;)
  {
    const ssize_t nRead = ::readlink(strLink.c_str(), aBuffer.data(), aBuffer.size());
    if (nRead < 0)
      return false;
    // readlink cuts a long target without an error and adds no terminator, so a completely filled
    // buffer may hold only part of it. A target of 600 bytes fills the first 512, the buffer grows
    // to 1024, and the second try returns all 600.
    if (static_cast<size_t>(nRead) < aBuffer.size())
    {
      strTarget.assign(aBuffer.data(), static_cast<size_t>(nRead));
      return true;
    }
    aBuffer.resize(aBuffer.size() * 2);
  }
}

// One dump line: offset, sixteen groups, a blank and the characters.
std::wstring DumpLine(unsigned long long nOffset, const unsigned char* pBytes, size_t nCount)
{
  // Wide enough for the longest line: an offset of up to 16 digits with its colon and blank takes
  // 18 characters, the groups 48, then one blank, 16 characters and the line end, 85 in all.
  char szLine[96];
  int nLength = std::snprintf(szLine, sizeof(szLine), "%08llx: ", nOffset);
  for (size_t i = 0; i < CFileViewPreprocessor::DUMP_LINE_BYTES; ++i)
  {
    if (i < nCount)
      nLength += std::snprintf(szLine + nLength, sizeof(szLine) - static_cast<size_t>(nLength), "%02x ", pBytes[i]);
    else
    {
      // A short last line is padded so that its characters stay in the same column as above. The
      // bytes 41 0a 42 at offset 0 give "00000000: 41 0a 42 ", 39 blanks for the thirteen missing
      // groups, one more blank and "A.B".
      std::memcpy(szLine + nLength, "   ", 3);
      nLength += 3;
    }
  }
  szLine[nLength++] = ' ';
  for (size_t i = 0; i < nCount; ++i)
    szLine[nLength++] = pBytes[i] >= 0x20 && pBytes[i] <= 0x7E ? static_cast<char>(pBytes[i]) : '.';
  szLine[nLength++] = '\r';
  szLine[nLength++] = '\n';
  return std::wstring(szLine, szLine + nLength);
}

// Cuts blocks of any size into dump lines. Bytes that do not fill a line wait in m_aLine for the
// next Add, so block borders do not show in the dump, and End has to be called once to write the
// remainder.
class CDumpWriter
{
public:
  explicit CDumpWriter(VFH::CFileWriteStream& file) : m_file(file), m_nLines(0), m_nOffset(0), m_nFill(0) {}

  // Answers whether more bytes are wanted for lines.
  bool Add(const unsigned char* pData, size_t nSize)
  {
    // Once the last allowed line is written, the rest of the block is dropped here. The caller has
    // to count and hash the block itself.
    for (size_t i = 0; i < nSize && !IsFull(); ++i)
    {
      m_aLine[m_nFill++] = pData[i];
      if (m_nFill == CFileViewPreprocessor::DUMP_LINE_BYTES)
        WriteLine();
    }
    return !IsFull();
  }
  void End()
  {
    if (m_nFill > 0 && !IsFull())
      WriteLine();
  }
  bool IsFull() const { return m_nLines >= CFileViewPreprocessor::DUMP_LINES; }
  void WriteText(const std::wstring& strText) { m_file.WriteLine(strText.data(), strText.size(), false); }

private:
  void WriteLine()
  {
    WriteText(DumpLine(m_nOffset, m_aLine, m_nFill));
    m_nOffset += m_nFill;
    m_nFill = 0;
    ++m_nLines;
  }

  VFH::CFileWriteStream& m_file;
  unsigned int m_nLines;
  unsigned long long m_nOffset;
  unsigned char m_aLine[CFileViewPreprocessor::DUMP_LINE_BYTES];
  size_t m_nFill;
};

// The size and SHA-1 of everything the input holds, the bytes already
// dumped included.
std::wstring SizeAndDigestLine(VFH::CReadStream& input, VCM::CSHA1Digest& digest, unsigned long long nSize)
{
  // The block is a megabyte, too much to put on the stack.
  std::unique_ptr<char[]> pBlock(new char[HASH_BLOCK]);
  unsigned int nRead = 0;
  while ((nRead = input.Read(pBlock.get(), static_cast<unsigned int>(HASH_BLOCK), false)) > 0)
  {
    // The digest and nSize arrive with the dumped part already in them, and reading goes on from
    // where the stream stands. Rewinding it first would count the start twice.
    digest.Update(pBlock.get(), nRead);
    nSize += nRead;
  }
  const std::string strHex = VCM::CSHA1Digest::ToHex(digest.Final()).ToUTF8String();
  char szLine[96];
  const int nLength = std::snprintf(szLine, sizeof(szLine), "%llu bytes, SHA-1 %s\r\n", nSize, strHex.c_str());
  return std::wstring(szLine, szLine + nLength);
}

} // namespace

// What one call works on: the stream shown so far, whether it was made
// here, and whether it is the one this call opened from the path.
struct CFileViewPreprocessor::TState
{
  VFH::CReadStream* pInput;
  const VCM::CString& strPath;
  const VDB::TMIMERecord& type;
  bool bBinary;
  // This and bConverted refer to the caller's variables, so what a stage sets stays visible even
  // when a later stage throws.
  VFH::CReadStream*& pOutput;
  bool& bConverted;
  // While this is true, the stream shown is the file at strPath itself, and a command can be given
  // that path without a copy.
  bool bOpenedPath;

  bool OwnsOutput() const { return pOutput != nullptr && pOutput != pInput; }

  // The caller's stream is left alone; one made here goes.
  void Replace(VFH::CReadStream* pNew)
  {
    // The old stream is gone after this, so whatever is needed from it, such as its encoding, has
    // to be fetched before the call.
    if (OwnsOutput())
      delete pOutput;
    pOutput = pNew;
    bOpenedPath = false;
  }
};

CFileViewPreprocessor::CFileViewPreprocessor(IConnectionProxyBase* pProxy) : m_pProxy(pProxy) {}

CFileViewPreprocessor::~CFileViewPreprocessor() {}

void CFileViewPreprocessor::Warn(const wchar_t* pszFormat, const wxString& strText) const
{
  if (m_pProxy != nullptr)
    m_pProxy->DoDisplayWarningMsg(pszFormat, strText.wc_str());
}

bool CFileViewPreprocessor::Preprocess(VFH::CReadStream* pInput, const VCM::CString& strPath,
                                       const VDB::TMIMERecord& type, bool bBinary, const VCM::CString& strCommand,
                                       VFH::CReadStream*& pOutput, bool& bConverted)
{
  bConverted = false;
  // Set before anything can fail, so an early return leaves the caller's own stream in place, or
  // null when there was none.
  pOutput = pInput;
  TState state{pInput, strPath, type, bBinary, pOutput, bConverted, false};
  bool bResult = true;
  try
  {
    if (pInput != nullptr)
      pInput->Finish();
    else
    {
      std::unique_ptr<VFH::CFileReadStream> pFile(new VFH::CFileReadStream);
      if (!pFile->Open(strPath, bBinary ? VFH::CFileReadStream::OPEN_BINARY : VFH::CFileReadStream::OPEN_TEXT_ENCODED))
        return false;
      pFile->SetEncoding(type.GetEncodingType(), VFH::encWide);
      pOutput = pFile.release();
      state.bOpenedPath = true;
    }
    if (type.IsSymbolicLink())
      ShowLinkText(state);
    // The call stands before bResult so that the stage runs whatever happened earlier. An earlier
    // failure still makes the final result false.
    if (!strCommand.empty())
      bResult = RunCommand(state, strCommand) && bResult;
    // Asks the state, not the parameter, because a successful command sets the flag anew from its
    // output. After a failed command the old value holds, and a binary input is still dumped.
    if (state.bBinary)
      bResult = ShowDump(state) && bResult;
  }
  catch (...)
  {
    Warn(L"%s", EXCEPTION_WARNING);
    bResult = false;
  }
  // Whatever failed, what is shown reads text from its start, and so does
  // the caller's stream.
  try
  {
    for (VFH::CReadStream* pStream : {pOutput, pInput})
      if (pStream != nullptr)
      {
        ReadText(*pStream);
        pStream->Finish();
      }
  }
  catch (...)
  {
    bResult = false;
  }
  return bResult;
}

void CFileViewPreprocessor::ShowLinkText(TState& state)
{
  std::string strText;
  // A file stream knows its path, so the link itself can be read. For other streams the first line
  // of the content is taken as the target.
  VFH::CFileReadStream* pFile = dynamic_cast<VFH::CFileReadStream*>(state.pOutput);
  if (pFile != nullptr)
  {
    std::string strTarget;
    // A link whose target cannot be read is shown as the file itself.
    if (!ReadLinkTarget(pFile->GetPath(), strTarget))
      return;
    strText = "Symbolic link: " + strTarget;
  }
  else
  {
    VCM::CString strLine;
    state.pOutput->Finish();
    state.pOutput->ReadLine(strLine);
    strText = "Symbolic Link to " + strLine.ToUTF8String();
  }
  char* pCopy = new char[strText.size()];
  std::memcpy(pCopy, strText.data(), strText.size());
  std::unique_ptr<VFH::CMemReadStream> pText(new VFH::CMemReadStream(pCopy, strText.size(), true));
  pText->SetEncoding(VFH::encSystem, VFH::encWide);
  state.Replace(pText.release());
  // Made here: saving it would write the description through the link.
  state.bConverted = true;
}

// The stored bytes of what is shown, into a new file in their own
// encoding, which then is what is shown.
bool CFileViewPreprocessor::CopyForCommand(TState& state, VCM::CString& strInput)
{
  // Fetched first, because Replace below may delete the stream it comes from.
  const VFH::TEncoding nEncoding = state.bBinary ? VFH::encBinary : state.pOutput->GetFromEncoding();
  strInput = VCM::CTempFilePath().GetPath();
  VFH::CFileWriteStream copy;
  if (strInput.empty() || !copy.Open(strInput, VFH::CFileWriteStream::OPEN_COPY, 0))
    return false;
  copy.SetEncoding(VFH::encBinary, VFH::encBinary);
  try
  {
    ReadRaw(*state.pOutput);
    char aBlock[COPY_BLOCK];
    unsigned int nRead = 0;
    while ((nRead = state.pOutput->Read(aBlock, COPY_BLOCK, false)) > 0)
      copy.Write(aBlock, nRead);
    ReadText(*state.pOutput);
    copy.Close();
  }
  catch (const VFH::EFileError&)
  {
    // The partial copy is dropped and the stream goes back to text, as it remains the one shown.
    // Other exceptions pass through to Preprocess.
    copy.Discard();
    ReadText(*state.pOutput);
    return false;
  }
  std::unique_ptr<VFH::CFileReadStream> pCopy(new VFH::CFileReadStream);
  if (!pCopy->Open(strInput, VFH::CFileReadStream::OPEN_TEXT_WRITTEN))
    return false;
  pCopy->SetEncoding(nEncoding, VFH::encWide);
  state.Replace(pCopy.release());
  state.bConverted = true;
  return true;
}

bool CFileViewPreprocessor::RunCommand(TState& state, const VCM::CString& strCommand)
{
  VCM::CString strInput = state.strPath;
  // A stream replaced by link text has bOpenedPath false, so the command works on a copy of that
  // text and not on the file the link leads to.
  const bool bInputReady = state.bOpenedPath || CopyForCommand(state, strInput);
  const VCM::CString strOutput = VCM::CTempFilePath().GetPath();
  const std::vector<VCM::CString> aPaths{strInput, strOutput};
  std::vector<wxString> aArguments;
  // The template is split before the paths go in, so a blank in a path does not make two
  // arguments.
  for (const wxString& strArgument : CAppCommand::SplitTemplate(strCommand))
    aArguments.push_back(CAppCommand::Expand(strArgument, aPaths));
  // Built even when it cannot run, since the warning shows its command line.
  CPreprocessCommand command(aArguments);
  // Without its input, or anywhere to put its output, the command would
  // convert nothing or another file: it does not run.
  if (!bInputReady || strOutput.empty() ||
      command.Run(VCM::CString(BUSY_MESSAGE)) != CPreprocessCommand::RUN_EXITED || command.GetExitCode() != 0)
  {
    Warn(FAILED_WARNING, command.GetDisplayLine());
    return false;
  }
  std::unique_ptr<VFH::CFileReadStream> pResult(new VFH::CFileReadStream);
  if (!pResult->Open(strOutput, VFH::CFileReadStream::OPEN_TEXT_WRITTEN))
    return false;
  const VFH::TEncoding nEncoding = VCM::GetFileEncodingType(strOutput, false, VFH::encLatin1, VCM::CHECK_ALL, nullptr);
  pResult->SetEncoding(nEncoding, VFH::encWide);
  state.Replace(pResult.release());
  // A command that puts out binary data gets its output dumped by the next stage, and one that
  // turns binary input into text switches the dump off.
  state.bBinary = nEncoding == VFH::encBinary;
  state.bConverted = true;
  return true;
}

bool CFileViewPreprocessor::ShowDump(TState& state)
{
  const VCM::CString strDump = VCM::CTempFilePath().GetPath();
  state.pOutput->Finish();
  if (strDump.empty() || !GenerateBinaryHexFile(state.pOutput, strDump))
    return false;
  std::unique_ptr<VFH::CFileReadStream> pDump(new VFH::CFileReadStream);
  if (!pDump->Open(strDump, VFH::CFileReadStream::OPEN_TEXT_WRITTEN))
    return false;
  pDump->SetEncoding(VFH::encWide, VFH::encWide);
  state.Replace(pDump.release());
  state.bConverted = true;
  return true;
}

// Leaves the input in raw mode. Preprocess sets the streams back to text at its end, and another
// caller has to do so itself.
bool CFileViewPreprocessor::GenerateBinaryHexFile(VFH::CReadStream* pInput, const VCM::CString& strPath)
{
  if (pInput == nullptr)
    return false;
  ReadRaw(*pInput);
  VFH::CFileWriteStream file;
  if (!file.Open(strPath, VFH::CFileWriteStream::OPEN_DUMP, 0))
    return false;
  file.SetEncoding(VFH::encWide, VFH::encWide);
  try
  {
    CDumpWriter writer(file);
    VCM::CSHA1Digest digest;
    unsigned long long nRead = 0;
    unsigned char aBlock[DUMP_BLOCK];
    unsigned int nGot = 0;
    bool bMore = true;
    // bMore is tested before the read. Otherwise one more block would be taken from the stream
    // after the last line and be missing from the size and the digest.
    while (bMore && (nGot = pInput->Read(aBlock, DUMP_BLOCK, false)) > 0)
    {
      // The whole block is hashed before the writer sees it, because Add may use only its
      // beginning.
      digest.Update(aBlock, nGot);
      nRead += nGot;
      bMore = writer.Add(aBlock, nGot);
    }
    writer.End();
    if (writer.IsFull())
    {
      writer.WriteText(L"...\r\n");
      writer.WriteText(SizeAndDigestLine(*pInput, digest, nRead));
    }
    // Closed inside the try block, so a file error raised by closing also discards the dump.
    file.Close();
  }
  catch (const VFH::EFileError&)
  {
    file.Discard();
    return false;
  }
  return true;
}

} // namespace VRM
} // namespace KOLVEX
