#pragma once
// The two shapes of call that the merge and submit objects make: a method
// whose reply starts with a status byte, and a method of a view that makes
// a new object on the server and answers its handle.

#include "VCMBuffer.h"
#include "VRMConnection.h"
#include "VRMMsgTarget.h"
#include "VRWObjectInvokeRef.h"
#include "KVXBaseException.h"

#include <functional>

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CRemoteCall
{
public:
  enum : uint8_t
  {
    STATUS_OK = 0,
    // A reply too short for its status: a failure of the server.
    STATUS_NO_REPLY = 1
  };
  enum : uint16_t
  {
    MSG_RELEASE = 200
  };

  // The status byte; the reply, read past it, stays in reply.
  static uint8_t Status(VRM::CMsgTarget& target, uint16_t nMethod, VCM::CBuffer& arguments, VCM::CBuffer& reply)
  {
    reply = target.MethodCall(nMethod, arguments, false);
    if (reply.GetUnreadSize() < 1)
      return STATUS_NO_REPLY;
    uint8_t nStatus = STATUS_NO_REPLY;
    reply.Get(nStatus);
    return nStatus;
  }

  // The same with arguments written and a reply read through the wire
  // codec; a reply that does not decode is the server's failure. A
  // refusal's optional tail, when the server sent one, goes to
  // fnReadRefusal; one that does not decode is left unread.
  static uint8_t WireStatus(VRM::CMsgTarget& target, uint16_t nMethod,
                            const std::function<void(WIRE::CWriter&)>& fnWrite,
                            const std::function<void(WIRE::CReader&)>& fnRead,
                            const std::function<void(WIRE::CReader&)>& fnReadRefusal = {})
  {
    VCM::CBuffer arguments;
    if (fnWrite)
      arguments.AddWire(fnWrite);
    VCM::CBuffer reply;
    const uint8_t nStatus = Status(target, nMethod, arguments, reply);
    if (nStatus != STATUS_OK && fnReadRefusal && reply.GetUnreadSize() > 0)
    {
      try
      {
        reply.GetWire(fnReadRefusal);
      }
      catch (const EBaseException&)
      {
      }
    }
    if (nStatus != STATUS_OK || !fnRead)
      return nStatus;
    try
    {
      reply.GetWire(fnRead);
    }
    catch (const EBaseException&)
    {
      return STATUS_NO_REPLY;
    }
    return nStatus;
  }

  // The object the server announced for the handle it answered; empty when
  // it refused, or the handle is of another class.
  template <class T>
  static VRW::TObjectInvokeRef<T> Begin(VRM::CMsgTarget& target, uint16_t nMethod, VCM::CBuffer& arguments)
  {
    VCM::CBuffer reply;
    if (Status(target, nMethod, arguments, reply) != STATUS_OK || reply.GetUnreadSize() < 2 ||
        target.GetConnection() == nullptr)
      return VRW::TObjectInvokeRef<T>();
    uint16_t nHandle = 0;
    reply.Get(nHandle);
    return Announced<T>(target, nHandle);
  }

  // The object the server announced under that handle; empty when there
  // is none or it is of another class.
  template <class T>
  static VRW::TObjectInvokeRef<T> Announced(VRM::CMsgTarget& target, uint16_t nHandle)
  {
    if (target.GetConnection() == nullptr)
      return VRW::TObjectInvokeRef<T>();
    VRW::TObjectInvokeRef<VRM::CMsgTarget> object = target.GetConnection()->ObjectFromHandle(nHandle);
    return VRW::TObjectInvokeRef<T>(dynamic_cast<T*>(object.GetObject()));
  }

  // Tells the server that the client is done with the object.
  static void Release(VRM::CMsgTarget& target)
  {
    if (target.GetConnection() == nullptr)
      return;
    VCM::CBuffer buffer;
    target.SendMsg(MSG_RELEASE, buffer);
  }
};

} // namespace VRO
} // namespace KOLVEX
