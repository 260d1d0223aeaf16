/*
 * Writes three versions of a text and a result file to a temporary directory, opens the versions
 * as streams and passes them to a merge model, then reads back or drives the view that shows the
 * merge. The constructor puts the files on disk before Open can read them, and Init does the
 * opening itself. The CMergeLook helpers hold no state and work on the control, dialog or handler
 * they are given.
 */
#include "MergeViewFixture.h"

#include "VCMArray.h"
#include "VWMMergeCtrl.h"
#include "VWMMergeData.h"
#include "VWMMergeTextCtrl.h"

#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <fstream>

namespace KOLVEX {
namespace TEST {

namespace {

// The index is shared: file k is read by m_aStreams[k], and Init passes the streams to the model
// in this order, base first.
const char* const NAMES[3] = {"base.txt", "file1.txt", "file2.txt"};

} // namespace

CMergeFiles::CMergeFiles(const std::string& strBase, const std::string& strFile1, const std::string& strFile2)
{
  Write(NAMES[0], strBase);
  Write(NAMES[1], strFile1);
  Write(NAMES[2], strFile2);
  Write("result.txt", strFile1);
}

void CMergeFiles::Write(const std::string& strName, const std::string& strBytes) const
{
  // Binary mode keeps the line endings as given. The temporary stream closes at the end of the
  // statement, so the bytes are written out before a later read.
  std::ofstream(m_tDir.GetPath() + "/" + strName, std::ios::binary) << strBytes;
}

void CMergeFiles::Open()
{
  for (int k = 0; k < 3; ++k)
  {
    // ASSERT_TRUE returns from the enclosing function on failure, which is why Open is void.
    ASSERT_TRUE(m_aStreams[k].Open(m_tDir.File(NAMES[k]), VFH::CFileReadStream::OPEN_TEXT));
    m_aStreams[k].SetEncoding(VFH::encAutoDetect, VFH::encWide);
  }
}

void CMergeFiles::Init(VWM::CMergeData& model)
{
  Open();
  model.Init(Stream(0), Stream(1), Stream(2));
}

VDB::TMIMERecord CMergeFiles::Type(const wchar_t* pszFlags, const wchar_t* pszMIMEType)
{
  VDB::TMIMERecord type;
  type.Type = pszMIMEType;
  type.Flags = pszFlags;
  return type;
}

std::string CMergeLook::Text(VWM::CMergeCtrl& ctrl)
{
  VWM::CMergeTextCtrl* pPane = ctrl.GetResultCtrl();
  const wxCharBuffer tBytes = pPane->GetTextRaw();
  // The explicit length keeps NUL bytes in the text, where a plain C string would stop at the
  // first.
  return std::string(tBytes.data(), static_cast<size_t>(pPane->GetTextLength()));
}

int CMergeLook::Markers(VWM::CMergeCtrl& ctrl, int nLine)
{
  return ctrl.GetResultCtrl()->MarkerGet(nLine);
}

std::string CMergeLook::CheckChunks(VWM::CMergeCtrl& ctrl)
{
  const VCM::CArray<VCM::TMergeChunk>& arrChunks = ctrl.GetMergeData()->m_arrMergeChunks;
  int nNext = 0;
  for (int k = 0; k < arrChunks.GetCount(); ++k)
  {
    if (arrChunks[k].nMergeStart != nNext || arrChunks[k].nMergeCount < 0)
      return "chunk " + std::to_string(k) + " starts at " + std::to_string(arrChunks[k].nMergeStart) + " with " +
             std::to_string(arrChunks[k].nMergeCount) + " lines, not at " + std::to_string(nNext);
    // Chunks of 2, 0 and 3 lines must start at 0, 2 and 2, and the pane must then have 5 lines; an
    // empty chunk is valid.
    nNext += arrChunks[k].nMergeCount;
  }
  const int nLines = ctrl.GetResultCtrl()->GetTextLineCount();
  if (nNext != nLines)
    return "the chunks hold " + std::to_string(nNext) + " lines, the pane " + std::to_string(nLines);
  return std::string();
}

void CMergeLook::SelectRowOf(VWM::CMergeCtrl& ctrl, int nFile1Line, int nFile2Line)
{
  const VWX::CDiffData& data = ctrl.GetDiffData();
  VCM::CArray<unsigned int> arrRows;
  // Stops at the first matching row; with no match, the selection passed on is empty.
  for (int r = 0; r < data.m_arrLinePairs.GetCount() && arrRows.GetCount() == 0; ++r)
  {
    const VWX::CDiffData::TLinePair& row = data.m_arrLinePairs[r];
    if (nFile1Line >= 0 ? row.m_nLine1 == nFile1Line : row.m_nLine2 == nFile2Line)
      arrRows.Add(static_cast<unsigned int>(r));
  }
  ctrl.SetSelection(arrRows);
}

std::string CMergeLook::MessageOf(wxDialog& dialog)
{
  if (wxMessageDialog* pStock = wxDynamicCast(&dialog, wxMessageDialog))
    return pStock->GetMessage().utf8_string();
  wxStaticText* pText = wxDynamicCast(wxWindow::FindWindowByName("stcMessage", &dialog), wxStaticText);
  return pText != nullptr ? pText->GetLabel().utf8_string() : std::string("<no message>");
}

void CMergeLook::Command(wxEvtHandler& handler, int nId)
{
  wxCommandEvent event(wxEVT_MENU, nId);
  handler.SafelyProcessEvent(event);
}

} // namespace TEST
} // namespace KOLVEX
