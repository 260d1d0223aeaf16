#pragma once
// A receiver of the snapshot walk that writes each call as one line of text
// (the forms kvx-pairdump prints), and the reader of its list files.

#include "VWCCompareOutputBase.h"
#include "VWCDataManager.h"

#include <istream>
#include <string>

namespace KOLVEX {
namespace TEST {

class CPairTrace : public VWC::CCompareOutputBase
{
public:
  using VWC::CCompareOutputBase::AddFile;
  using VWC::CCompareOutputBase::AddFolder;

  void AddFolder(int nLeft, int nRight, const VCM::CString& strName, TState state) override;
  void CloseFolder(TState state) override;
  void AddFile(int nLeft, int nRight, const VCM::CString& strName, TState state) override;
  void BeginDataAdd() override { m_strText += "B\n"; }
  void EndDataAdd() override { m_strText += "E\n"; }

  const std::string& Text() const { return m_strText; }

  // One entry a line: folder, id, parent, revision, name, hex hash, by tabs.
  // False with the line's fault for a line that does not read.
  static bool ReadList(std::istream& in, VWC::CDataManager::TList& list, std::string& strError);
  static bool ReadEntry(const std::string& strLine, VRO::TFileHashInfo& entry);

private:
  void Line(char cKind, int nLeft, int nRight, const VCM::CString& strName, TState state);

  std::string m_strText;
};

} // namespace TEST
} // namespace KOLVEX
