#pragma once
// Base of the core's input streams, owned through CPtr.

#include "VCMString.h"
#include "VCMTimestamp.h"
#include "VFHEncoding.h"

#include <cstddef>
#include <string>

namespace KOLVEX {
namespace VDB {
class TFileRevRecord;
}
namespace VFH {

class CReadStream
{
public:
  // How a stream delivers what it holds. A new stream delivers text: its
  // stored bytes after the conversion its encodings ask for. With RAW on it
  // delivers the stored bytes as they are (a byte-order mark included),
  // whatever the encodings say; RAW wins over the text bits.
  enum TOptionBits : unsigned int
  {
    OPT_TEXT = 0x01,
    OPT_CONVERT = 0x08,
    OPT_RAW = 0x40,
    // Both bits: keywords are expanded while reading, once values are set.
    OPT_KEYWORDS = 0x300,
    OPT_DEFAULT = OPT_TEXT | OPT_CONVERT
  };

  CReadStream();
  virtual ~CReadStream();
  CReadStream(const CReadStream&) = delete;
  CReadStream& operator=(const CReadStream&) = delete;
  // How many streams exist now, in every thread: the windows that borrow
  // streams for one fill are checked by it to hand every one back.
  static long GetLiveCount();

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
  // need no converting. The base, a stream delivering its raw bytes, and
  // any stream that cannot, answers false and goes on delivering what it
  // would have. Finish ends it.
  virtual bool DeliverUTF8();

  // Called when a reader is done with the stream, which goes back to its
  // first byte: the owner may hand it to another reader. False when it
  // could not (a closed file); the base, an empty stream, always can.
  virtual bool Finish();

  // From the encoding of the stored bytes to the one delivered; only before
  // the first Read. A text is converted only into the internal wide form
  // (2) from a text encoding; anything else is delivered as stored.
  virtual void SetEncoding(TEncoding nFrom, TEncoding nTo);
  TEncoding GetFromEncoding() const { return m_nFrom; }
  TEncoding GetToEncoding() const { return m_nTo; }

  // Sets, then clears, bits of TOptionBits. A change between the raw bytes
  // and the converted text takes the stream back to its first byte: the two
  // forms share no position.
  void SetOptionBits(unsigned int nSet, unsigned int nClear);
  unsigned int GetOptionBits() const { return m_nOptionBits; }
  bool IsRaw() const { return (m_nOptionBits & OPT_RAW) != 0; }

  // Whether what Read delivers from here on is wide characters (wchar_t
  // units) rather than bytes.
  virtual bool DeliversWide() const;

  // What the text was read as, for a reader that writes text of it again:
  // its encoding, and whether its lines end with LF alone (false for CR LF,
  // and for a text without any line break). A stream answers once it has
  // been read; the base knows nothing and answers the system's encoding and
  // false.
  virtual TEncoding GetEncoding() const;
  virtual bool IsLFOnly() const;
  // Whether this stream, not read yet, would deliver what other delivers:
  // the same stored text, unchanged, read the same way. A reader that has
  // read other then takes its text and answers instead of reading this one
  // again. The base cannot tell and answers false.
  virtual bool IsSameSourceAs(const CReadStream& other) const;
  // For an editor that keeps one line-end style: true when the first line
  // end of the text read is a lone LF, and for a text without any (a
  // single line); false when it is CR LF. The byte-order mark the text
  // began with. Both known once the text was decoded into wide characters;
  // before that, and for a stream that does not decode, LF and no mark.
  bool HasLFEndings() const { return m_bLFEndings; }
  TByteOrderMark GetByteOrderMark() const { return m_nMark; }

  // The values keyword expansion puts in: "$Revision$" becomes
  // "$Revision: N $" and "$Date$" "$Date: YYYY-MM-DD HH:MM:SS $" (UTC);
  // nothing else of the bytes changes. Only before the first Read, and
  // only with OPT_KEYWORDS set. The record gives its revision and time.
  void SetKeywordValues(const VDB::TFileRevRecord& record, const VCM::CString& strFileID);
  void SetKeywordValues(uint32_t nRevision, const VCM::CTimestamp& time, const VCM::CString& strFileID);
  bool ExpandsKeywords() const;
  // The stored bytes with their keywords expanded.
  std::string ExpandKeywords(const std::string& strBytes) const;

  // Text mode: while on, a CR LF of the wide text is delivered as LF alone.
  // A CR without LF after it stays.
  void SetTextMode(bool bOn) { m_bTextMode = bOn; }
  bool IsTextMode() const { return m_bTextMode; }

  // The next line up to its LF, without the LF and a CR before it, in the
  // form the stream delivers (wide characters, else bytes taken as UTF-8).
  // False at the end, when nothing was left to read.
  bool ReadLine(VCM::CString& strLine);

protected:
  // Whether the encodings ask for a conversion into the wide form.
  bool EncodingsConvert() const;
  // What a stream that decoded its bytes (read as nResolved) into the wide
  // text learnt of them.
  void NoteDecodedText(const std::string& strBytes, TEncoding nResolved, const std::wstring& strText);
  // Copies wide units of the decoded text (wchar_t units held as bytes)
  // from nPos, at most nSize bytes of them, into pBuffer, as text mode
  // says; advances nPos past what it used and answers the bytes copied.
  unsigned int DeliverDecoded(const std::string& strDecoded, size_t& nPos, void* pBuffer, unsigned int nSize) const;

private:
  TEncoding m_nFrom;
  TEncoding m_nTo;
  unsigned int m_nOptionBits;
  bool m_bTextMode;
  bool m_bLFEndings;
  TByteOrderMark m_nMark;
  bool m_bKeywordValues = false;
  uint32_t m_nKeywordRevision = 0;
  VCM::CTimestamp m_tKeywordTime;
};

} // namespace VFH
} // namespace KOLVEX
