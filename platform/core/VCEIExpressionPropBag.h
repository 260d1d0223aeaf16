#pragma once
// What the expression evaluator reads and writes an object through: values
// identified by 32-bit property numbers, and the choice of an index that
// can find the objects a condition selects.

#include "VCMArray.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VCE {

class IExpressionPropBag
{
public:
  virtual ~IExpressionPropBag() {}

  virtual bool GetBoolValue(unsigned int nProperty) = 0;
  virtual unsigned int GetIntValue(unsigned int nProperty) = 0;
  virtual VCM::CString GetStringValue(unsigned int nProperty) = 0;
  virtual void SetIntValue(unsigned int nProperty, unsigned int nValue) = 0;
  // On success the index number and the property numbers of its key fields.
  virtual bool CanIndex(const VCM::CArray<int>& aProperties, int& nIndex, VCM::CArray<int>& aKeys) = 0;
};

} // namespace VCE
} // namespace KOLVEX
