#pragma once
// What the designer frame asks of the server that stores its form: whether
// it can be reached, the type's fields and storing the form. The designer
// has no part of the client: the client's side answers through a server
// node's connection; tests answer from a list.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROIssueField.h"

#include <cstdint>

namespace KOLVEX {
namespace VWE {

class IFormServer
{
public:
  virtual ~IFormServer() {}
  // True when a form sent now would reach the server.
  virtual bool IsOnline() = 0;
  // The type's fields in the server's order; false when they cannot be had.
  virtual bool GetTypeFields(uint32_t nTypeID, VCM::CArray<VRO::TIssueField>& atFields) = 0;
  enum : uint8_t
  {
    STATUS_NOT_SENT = 0xFF
  };
  // The server's answer: 0 stored; 1 an unknown type or a text too large;
  // 4 without the issues right; STATUS_NOT_SENT when the connection went.
  // May throw the core's exceptions.
  virtual uint8_t SetXRC(uint32_t nTypeID, const VCM::CString& strXrc) = 0;
};

} // namespace VWE
} // namespace KOLVEX
