#pragma once
// The protocol engine of one server connection.

#include "VCMBuffer.h"

#include <cstdint>

namespace KOLVEX {
namespace VRM {

class CConnectionImpl
{
public:
  // An asynchronous method call waiting for its reply: the dispatch of the
  // reply stores it here and marks the call finished.
  struct TAsyncMethodInfo
  {
    TAsyncMethodInfo() : m_nRequestID(0), m_nHandle(0), m_nMethodCode(0), m_bFinished(false) {}

    uint32_t m_nRequestID;
    uint16_t m_nHandle;
    uint16_t m_nMethodCode;
    VCM::CBuffer m_tReply;
    bool m_bFinished;
  };
};

} // namespace VRM
} // namespace KOLVEX
