#pragma once
// One server event as the connection hands it to a waiting caller: the
// property set the server sent with it.

#include "VCMProperties.h"

namespace KOLVEX {
namespace VRM {

struct TEvent : public VCM::CProperties
{
  TEvent() {}
  explicit TEvent(const VCM::CProperties& properties) : VCM::CProperties(properties) {}
};

} // namespace VRM
} // namespace KOLVEX
