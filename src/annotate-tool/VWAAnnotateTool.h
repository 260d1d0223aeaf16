#pragma once
// The annotate window behind the client's annotate-tool interface. One
// instance installs itself for as long as it lives; the program that links
// the client and this tool keeps one for its whole run.

#include "VWXAnnotateTool.h"

namespace KOLVEX {
namespace VWA {

class CAnnotateTool : public VWX::IAnnotateTool
{
public:
  CAnnotateTool();
  ~CAnnotateTool() override;
  CAnnotateTool(const CAnnotateTool&) = delete;
  CAnnotateTool& operator=(const CAnnotateTool&) = delete;

  VWX::IWndDetail* MakeAnnotateFrame(wxWindow* pParent, VWX::CPerspectivePtr perspective, const CFileData* pData,
                                     bool bBigToolbar, VWX::CReposNodeFactory* pFactory) override;
};

} // namespace VWA
} // namespace KOLVEX
