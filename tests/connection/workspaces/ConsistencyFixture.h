#pragma once
// A's workspace of demo_dev for the consistency check's tests: paths in
// and below it, and the check's lists as one line of text.

#include "ChangeFixture.h"

#include <initializer_list>
#include <string>

namespace KOLVEX {
namespace TEST {

class ConsistencyFixture : public ChangeTest
{
protected:
  std::string InA(const std::string& strPath) const { return m_strA + "/" + strPath; }

  static VCM::CArray<VCM::CFilePath> Paths(std::initializer_list<const wchar_t*> aTexts)
  {
    VCM::CArray<VCM::CFilePath> aPaths;
    for (const wchar_t* pszText : aTexts)
      aPaths.Add(VCM::CFilePath(pszText));
    return aPaths;
  }
  static std::string Joined(const VCM::CArray<VCM::CFilePath>& aPaths)
  {
    std::string strOut;
    for (int i = 0; i < aPaths.GetCount(); ++i)
      strOut += (i == 0 ? "" : ",") + aPaths[i].GeneratePath(L'/', false).ToUTF8String();
    return strOut;
  }
};

} // namespace TEST
} // namespace KOLVEX
