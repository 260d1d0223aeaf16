#pragma once
// "Recent Changes": the newest changes each on a chunk of its own (by
// name, the first met of equal names kept), newest first, and "Others" for
// the rest once there are more names than chunks. The chunks up to the
// last local change take the recent gradient.

#include "VWADataInterpreter.h"

namespace KOLVEX {
namespace VWA {

class CChangeDataInterpreter : public CDataInterpreter
{
public:
  CChangeDataInterpreter();

  // nMaxChunks at least 2: one chunk stays for "Others".
  void Initialise(const CFileData& data, unsigned int nMaxChunks) override;
  int GetChunkIndex(TLine line, TChange change) override;
  VCM::CString GetChunkName(unsigned int nIndex) override;

private:
  bool IsSelected(const TChange& change) const;
  void SortSelected();

  VCM::CArray<TChange> m_aSelected;
  bool m_bOthers;
};

} // namespace VWA
} // namespace KOLVEX
