#pragma once
// Base of the core's input streams, owned through CPtr.

#include "VFHEncoding.h"

#include <cstddef>

namespace KOLVEX {
namespace VFH {

class CReadStream
{
public:
  virtual ~CReadStream();

  // Delivers up to nSize bytes into pBuffer and answers how many; 0 means the
  // end. With bExact false a stream may deliver fewer than asked before its
  // end (readers loop until 0); with true it delivers fewer only at the end.
  // The base is an empty stream.
  virtual unsigned int Read(void* pBuffer, unsigned int nSize, bool bExact);

  // How many bytes the stream expects to deliver from here on, at most; 0
  // when it cannot tell. Readers may size their buffers by it, never trust
  // it for the end.
  virtual size_t GetLengthHint() const;

  // Asked before the first read by a reader that keeps text as UTF-8: true
  // when the stream will deliver its text as UTF-8 bytes instead of wide
  // characters (the bytes as read, without a byte-order mark), so that they
  // need no converting. The base, and any stream that cannot, answers false
  // and goes on delivering what it would have. Finish ends it.
  virtual bool DeliverUTF8();

  // Called when a reader is done with the stream, which goes back to its
  // first byte: the owner may hand it to another reader.
  virtual void Finish();

  // What the text was read as, for a reader that writes text of it again:
  // its encoding, and whether its lines end with LF alone (false for CR LF,
  // and for a text without any line break). A stream answers once it has
  // been read; the base knows nothing and answers the system's encoding and
  // false.
  virtual TEncoding GetEncoding() const;
  virtual bool IsLFOnly() const;
};

} // namespace VFH
} // namespace KOLVEX
