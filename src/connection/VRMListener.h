#pragma once
// Told when the server's reply to a custom action arrives; the custom-action
// dialog implements it.

#include "VCMString.h"

namespace KOLVEX {
namespace VRM {

class CListener
{
public:
  virtual ~CListener() {}
  virtual void OnComplete(const VCM::CString& strText, bool bFirst, bool bSecond) = 0;
};

} // namespace VRM
} // namespace KOLVEX
