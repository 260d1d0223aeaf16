#pragma once
// The palette views that group changes by one text of theirs: the first
// keys met each get a chunk, in change order; once there are more keys than
// chunks the last chunk becomes "Others" and takes every key without one.

#include "VWADataInterpreter.h"

namespace KOLVEX {
namespace VWA {

class CKeyDataInterpreter : public CDataInterpreter
{
public:
  // The key is the change's text at pKey.
  CKeyDataInterpreter(const VCM::CString& strName, VCM::CStringRef TChange::*pKey);

  // nMaxChunks at least 1.
  void Initialise(const CFileData& data, unsigned int nMaxChunks) override;
  int GetChunkIndex(TLine line, TChange change) override;
  VCM::CString GetChunkName(unsigned int nIndex) override;

private:
  VCM::CString GetKey(const TChange& change) const { return (change.*m_pKey).GetString(); }
  int Find(const VCM::CString& strKey) const;

  VCM::CStringRef TChange::*m_pKey;
  VCM::CArray<VCM::CString> m_aNames;
};

} // namespace VWA
} // namespace KOLVEX
