#pragma once
// The stream compare window for the client: made, it installs itself as
// the client's compare tool, and goes again with its destruction. The
// program that links the client and this library makes one for its life.

#include "VWXStreamCompareTool.h"

namespace KOLVEX {
namespace VWC {

class CCompareTool : public VWX::IStreamCompareTool
{
public:
  CCompareTool();
  ~CCompareTool() override;
  CCompareTool(const CCompareTool&) = delete;
  CCompareTool& operator=(const CCompareTool&) = delete;

  // Two browsable sides over the factory's repository, starting from the
  // two texts, in a new compare panel.
  VWX::IWndDetail* MakeComparePanel(wxWindow* pParent, VWX::CPerspectivePtr perspective,
                                    VWX::CReposNodeFactory* pFactory, const VCM::CString& strLeft,
                                    const VCM::CString& strRight) override;
};

} // namespace VWC
} // namespace KOLVEX
