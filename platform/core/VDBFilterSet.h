#pragma once
// What a fetch of an enumeration asks for, sent as a property set. An empty
// set asks for every record; the keys a server understands are listed with
// the records in docs/wire-format.md.

#include "VCMProperties.h"

namespace KOLVEX {
namespace VDB {

class CFilterSet : public VCM::CProperties
{
};

} // namespace VDB
} // namespace KOLVEX
