#pragma once
// The options sheet of one file type opened from the merge view: the diff
// options sheet's pages under settings of its own, and the page of the
// merge view's colours. On OK it stores them all.

#include "VWXDiffOptions.h"

namespace KOLVEX {
namespace VWX {

class CMIMEAppsPropSheetMergeFontsPg;

class CMergeOptions : public CDiffOptions
{
public:
  CMergeOptions(wxWindow* pParent, const VRO::TMIMEAppFilter& filter);
  bool OnOk() override;

  CMIMEAppsPropSheetMergeFontsPg* GetMergeFontsPage() const { return m_pMergeFontsPg; }

private:
  CMIMEAppsPropSheetMergeFontsPg* m_pMergeFontsPg;
};

} // namespace VWX
} // namespace KOLVEX
