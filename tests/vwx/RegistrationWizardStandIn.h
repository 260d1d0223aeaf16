#pragma once
// The stand-in of the Register Server wizard, installed for the life of the
// object: the function may store a registration and hand it back.

#include "VWXFrame.h"

#include <utility>

namespace KOLVEX {
namespace TEST {

class CWizardStandIn
{
public:
  explicit CWizardStandIn(VWX::CFrame::TRegistrationWizard fnWizard)
  {
    VWX::CFrame::SetRegistrationWizard(std::move(fnWizard));
  }
  ~CWizardStandIn() { VWX::CFrame::SetRegistrationWizard(VWX::CFrame::TRegistrationWizard()); }
  CWizardStandIn(const CWizardStandIn&) = delete;
  CWizardStandIn& operator=(const CWizardStandIn&) = delete;
};

} // namespace TEST
} // namespace KOLVEX
