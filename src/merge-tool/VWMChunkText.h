#pragma once
// The text that replaces one merge chunk in the result pane when the user
// takes a side for it: the lines of the version (or of both, in the order
// chosen), each after a line end except the first of a chunk at the very
// top, and a line end after them when the chunk is empty at the top, so
// that the line that was first keeps a line of its own. What a chunk holds
// after the side is taken comes with it. No wx GUI: the rule is the same
// for every editor that shows the result.

#include "VCMMergeChunk.h"

#include <string>

namespace KOLVEX {
namespace VWM {

class CMergeData;

class CChunkText
{
public:
  enum TTake
  {
    eTakeBase,
    eTakeFile1,
    eTakeFile2,
    eTakeFile1Then2,
    eTakeFile2Then1
  };

  // The bytes (UTF-8, as the versions were read) joined by pszLineEnd; the
  // chunk's status and merged-line count once they replace its lines.
  static std::string Build(const CMergeData& data, const VCM::TMergeChunk& chunk, TTake eTake, const char* pszLineEnd,
                           VCM::TMergeStatus& tStatus, unsigned int& nCount);
};

} // namespace VWM
} // namespace KOLVEX
