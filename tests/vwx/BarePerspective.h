#pragma once
// A perspective without a window of its own or a repository, for tests of
// what a perspective keeps and routes; tests that show windows give it one.

#include "VWXPerspective.h"

namespace KOLVEX {
namespace TEST {

class CBarePerspective : public VWX::CPerspective
{
public:
  explicit CBarePerspective(VWX::TPspType nType = VWX::PSP_WORKSPACES, unsigned int nFlags = 0)
    : VWX::CPerspective(nType, VCM::CString(), VWX::IMG_APPLICATION, nFlags)
  {
  }
  wxWindow* GetWxWnd() override { return nullptr; }
  VWX::CReposNodePtr GetReposNode() const override { return VWX::CReposNodePtr(); }
};

} // namespace TEST
} // namespace KOLVEX
