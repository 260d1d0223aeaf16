#pragma once
// Told about an issue after its form saved it. The form that is given one
// owns it and deletes it as it goes.

namespace KOLVEX {
namespace VRO {
struct TIssue;
} // namespace VRO
namespace VWX {

class CIssueDlgFunctor
{
public:
  virtual ~CIssueDlgFunctor();
  virtual void Implement(const VRO::TIssue& issue) = 0;
};

} // namespace VWX
} // namespace KOLVEX
