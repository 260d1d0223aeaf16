#pragma once
// The client's view of one repository on a server, shared through counted
// references.

#include "VRWRefCounted.h"

namespace KOLVEX {
namespace VRO {

class CReposViewProxy : public VRW::CRefCounted
{
};

} // namespace VRO
} // namespace KOLVEX
