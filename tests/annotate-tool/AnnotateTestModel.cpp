/*
 * Turns plain vectors of runs into the model's revision list, runs the model over an in-memory
 * text, and hands back either each line's change index or the contents of the two dump files. Both
 * entry points build their list the same way, so changeset numbers agree between them. The dump
 * passes through real files in a temporary directory that belongs to the one call.
 */
#include "AnnotateTestModel.h"

#include "TempDir.h"
#include "VFHFileWriteStream.h"
#include "VFHMemReadStream.h"
#include "VWAFileData.h"

#include <sstream>

namespace KOLVEX {
namespace TEST {

namespace {

VCM::CArray<VWA::TRevLCS> RevisionList(const std::vector<std::vector<VCM::TLCSSequence>>& aRuns)
{
  VCM::CArray<VWA::TRevLCS> aRevisions;
  for (size_t i = 0; i < aRuns.size(); ++i)
  {
    VWA::TRevLCS entry;
    // Entry 0 gets changeset 100 and entry 1 gets 101, so a change's name shows which entry it
    // came from.
    entry.nChangeID = static_cast<uint32_t>(100 + i);
    for (const VCM::TLCSSequence& run : aRuns[i])
      entry.aRuns.Add(run);
    aRevisions.Add(entry);
  }
  return aRevisions;
}

// A final line end adds no empty element: "a\nb\n" gives two strings and an empty file gives none.
std::vector<std::string> FileLines(const std::string& strPath)
{
  std::vector<std::string> aLines;
  std::istringstream in(CTempDir::ReadAll(strPath));
  for (std::string strLine; std::getline(in, strLine);)
    aLines.push_back(strLine);
  return aLines;
}

void OpenOut(VFH::CFileWriteStream& file, const wxString& strPath)
{
  if (!file.Open(strPath, VFH::CFileWriteStream::OPEN_TEXT, 0600))
    throw std::runtime_error("cannot write " + strPath.ToStdString());
  file.SetEncoding(VFH::encWide, VFH::encUTF8);
}

} // namespace

VWA::TChange CNamingSource::GetChangeInfo(unsigned int nChangeID, unsigned int nRevision, VCM::CStringPool& pool)
{
  VWA::TChange change;
  change.nChangeID = nChangeID;
  change.oName = pool.AddString(wxString::Format(L"c%u/r%u", nChangeID, nRevision));
  return change;
}

std::vector<int32_t> ModelAttribution(const std::string& strNewest,
                                      const std::vector<std::vector<VCM::TLCSSequence>>& aRuns)
{
  VFH::CMemReadStream stream(strNewest.data(), strNewest.size(), false);
  CNamingSource source;
  VWA::CFileData data(&stream, RevisionList(aRuns), source, 0);
  std::vector<int32_t> aResult;
  for (int n = 0; n < data.aLines.GetCount(); ++n)
    aResult.push_back(data.aLines[n].nChangeIndex);
  return aResult;
}

TDump DumpModel(const std::string& strNewest, const std::vector<std::vector<VCM::TLCSSequence>>& aRuns, int nTabWidth,
                VWA::IFileDataGeneratorHelper& source)
{
  VFH::CMemReadStream stream(strNewest.data(), strNewest.size(), false);
  VWA::CFileData data(&stream, RevisionList(aRuns), source, nTabWidth);
  CTempDir dir;
  {
    VFH::CFileWriteStream lines;
    VFH::CFileWriteStream changes;
    OpenOut(lines, dir.File("lines"));
    OpenOut(changes, dir.File("changes"));
    data.WriteDataToFiles(&lines, &changes);
    // Both streams are closed before the files are read back below, so that nothing they still
    // hold is absent from the result.
    lines.Close();
    changes.Close();
  }
  return TDump{FileLines(dir.GetPath() + "/lines"), FileLines(dir.GetPath() + "/changes")};
}

} // namespace TEST
} // namespace KOLVEX
