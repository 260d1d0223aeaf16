#pragma once
// Prepares one file version to be shown as text, in a side of the text
// diff or in the editor: a symbolic link becomes a line naming its target,
// the file type's preprocessor command converts the content, and binary
// content becomes a hexadecimal dump. GUI thread only; a command runs
// while the GUI thread waits (CPreprocessCommand).
//
// Streams: the caller's input is never closed or deleted, only rewound; a
// stream made here is deleted here only when a later step replaces it; an
// output other than the input belongs to the caller. Generated files are
// new temporary names (CTempFilePath) and stay until the application
// empties its temporary directory.

#include "VCMString.h"

namespace KOLVEX {
namespace VDB {
class TMIMERecord;
}
namespace VFH {
class CReadStream;
}
namespace VRM {

class IConnectionProxyBase;

class CFileViewPreprocessor
{
public:
  // Lines of the dump before it stops showing bytes, and their bytes.
  static const unsigned int DUMP_LINES = 201;
  static const unsigned int DUMP_LINE_BYTES = 16;

  // Warnings go through the proxy, which is not owned; it may be null.
  explicit CFileViewPreprocessor(IConnectionProxyBase* pProxy);
  ~CFileViewPreprocessor();
  CFileViewPreprocessor(const CFileViewPreprocessor&) = delete;
  CFileViewPreprocessor& operator=(const CFileViewPreprocessor&) = delete;

  // pInput may be null: strPath is then opened in the file type's
  // encoding (bytes when bBinary). On return pOutput is what to show (null
  // only when strPath could not be opened), at its start and reading text;
  // bConverted says it holds content made here rather than the file's own
  // (a link's description, a copy, a command's output, a dump). False when
  // a step failed; the caller shows pOutput either way.
  bool Preprocess(VFH::CReadStream* pInput, const VCM::CString& strPath, const VDB::TMIMERecord& type, bool bBinary,
                  const VCM::CString& strCommand, VFH::CReadStream*& pOutput, bool& bConverted);

  // The dump of pInput's stored bytes into the file strPath: DUMP_LINES
  // lines of 16 bytes, then "...", and the whole input's size and SHA-1
  // when it went on beyond them (so two inputs that differ only later
  // still differ). False when the file cannot be written.
  bool GenerateBinaryHexFile(VFH::CReadStream* pInput, const VCM::CString& strPath);

private:
  struct TState;

  void ShowLinkText(TState& state);
  bool RunCommand(TState& state, const VCM::CString& strCommand);
  bool CopyForCommand(TState& state, VCM::CString& strInput);
  bool ShowDump(TState& state);
  void Warn(const wchar_t* pszFormat, const wxString& strText) const;

  IConnectionProxyBase* m_pProxy;
};

} // namespace VRM
} // namespace KOLVEX
