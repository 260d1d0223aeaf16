#pragma once
// An enumeration of issues held on the server, shared through counted
// references.

#include "VRWRefCounted.h"

namespace KOLVEX {
namespace VRO {

class CIssueEnum : public VRW::CRefCounted
{
};

} // namespace VRO
} // namespace KOLVEX
