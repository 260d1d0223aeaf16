#pragma once
// The merge view's tests: three versions written to a directory of the
// test's own and read as the merge tool reads them, the result file beside
// them, and either a merge view on a shown frame or the merge dialog the
// running client opens for the connection layer.

#include "TempDir.h"
#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VWMMergeHeaders.h"

#include <wx/dialog.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace VWM {
class CMergeCtrl;
class CMergeData;
class CMergeFrame;
} // namespace VWM
namespace TEST {

class CMergeFiles
{
public:
  // Writes the versions and the result file (holding file 1's bytes, as
  // the proxy leaves it).
  CMergeFiles(const std::string& strBase, const std::string& strFile1, const std::string& strFile2);

  // Streams over the three files, detecting their encoding.
  void Open();
  VFH::CReadStream* Stream(int nIndex) { return &m_aStreams[nIndex]; }
  // The model over the three files, not merged yet.
  void Init(VWM::CMergeData& model);
  std::string ResultBytes() const { return CTempDir::ReadAll(ResultPath()); }
  std::string ResultPath() const { return m_tDir.GetPath() + "/result.txt"; }
  void Write(const std::string& strName, const std::string& strBytes) const;

  static VDB::TMIMERecord Type(const wchar_t* pszFlags = L"", const wchar_t* pszMIMEType = L"text/plain");
  static VWM::CMergeHeaders Headers() { return VWM::CMergeHeaders(L"notes.txt", L"mine", L"theirs"); }

private:
  CTempDir m_tDir;
  VFH::CFileReadStream m_aStreams[3];
};

// What a test reads of a merge view.
struct CMergeLook
{
  // The result pane's text as UTF-8.
  static std::string Text(VWM::CMergeCtrl& ctrl);
  // The markers (a bit per marker) of a result line.
  static int Markers(VWM::CMergeCtrl& ctrl, int nLine);
  // Chunk k + 1 starts where k ends, from line 0, and the counts add up to
  // the pane's lines; the message says where they part.
  static std::string CheckChunks(VWM::CMergeCtrl& ctrl);
  // Selects the rows of the chunk that holds file 1's line (or file 2's
  // when nFile1Line is -1).
  static void SelectRowOf(VWM::CMergeCtrl& ctrl, int nFile1Line, int nFile2Line);
  // The question of a message box, the stock one or the client's (its
  // lines joined by spaces where it wraps them).
  static std::string MessageOf(wxDialog& dialog);
  // A menu command as the view's table takes it.
  static void Command(wxEvtHandler& handler, int nId);
};

} // namespace TEST
} // namespace KOLVEX
