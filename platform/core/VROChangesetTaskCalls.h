#pragma once
// The repository view's request for the tasks a submitted changeset was
// made for: the project items its workspace worked on when it was
// submitted, as the server keeps them.

#include "VRWObjectInvokeRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CReposView;
class CStreamDataEnum;

class CChangesetTaskCalls
{
public:
  enum : uint16_t
  {
    METHOD_GET_STREAM_DATA_ENUM_FOR_CHANGESET = 239
  };

  explicit CChangesetTaskCalls(CReposView& view) : m_view(view) {}

  // A new enumeration of the tasks of the changeset of that reference
  // number, in the order they were made; empty when the server refuses,
  // without items for a changeset it does not know.
  VRW::TObjectInvokeRef<CStreamDataEnum> List(uint32_t nRefNo);

private:
  CReposView& m_view;
};

} // namespace VRO
} // namespace KOLVEX
