#!/usr/bin/env python3
"""Writes the seed corpus of the dispatch fuzz target into corpus/: the byte
vectors of docs/wire-format.md, the frames the local server's scripts send,
and the broken frames a hostile server could send."""

import os
import struct
import sys


def frame(handle, code, body=b"", caller=0, checksum=0):
    message = struct.pack(">IHHI", checksum, handle, code, caller) + body
    return struct.pack(">H", len(message)) + message


def bare(length, fill=b""):
    """A frame whose length field says `length`, with what follows cut to it."""
    body = (struct.pack(">IHH", 0, 0, 3) + fill)[:length]
    return struct.pack(">H", length) + body.ljust(length, b"\0")


def u8(v): return struct.pack(">B", v)
def u16(v): return struct.pack(">H", v)
def u32(v): return struct.pack(">I", v)
def string(text): return u16(len(text.encode())) + text.encode()
def binary(data): return u16(len(data)) + data


def props(entries):
    out = u16(len(entries))
    for key, value in entries:
        out += u16(key) + u16(len(value)) + value
    return out


def cases():
    identity = bytes(range(0xa0, 0xb4))
    details = u32(2) + u16(2016) + u8(1) + u8(0) + string("kolvex local server") + u32(1) + u32(0) + u32(0) + identity + u32(1234)
    yield "hello", frame(0, 7, u32(1) + u32(2) + u16(2016) + u16(1) + u16(0) + u32(2) + bytes(range(1, 21)) + string("127.0.0.1"))
    yield "details", frame(0, 0, details)
    yield "keepalive", frame(0, 18, u32(7))
    yield "keepalives", frame(0, 18, u32(1)) + frame(0, 18, u32(2)) + frame(0, 18, u32(0xFFFFFFFF))
    for length in range(0, 12):
        yield "length-%02d" % length, bare(length, u32(0))
    yield "handle-ffff", frame(0xFFFF, 1, u32(0))
    yield "create-release", frame(0, 6, u16(12) + u8(24)) + frame(12, 40, u32(5)) + frame(0, 7, u16(12)) + frame(12, 40)
    yield "create-all", b"".join(frame(0, 6, u16(100 + t) + u8(t)) for t in range(0, 60))
    yield "create-unknown", frame(0, 6, u16(13) + u8(2)) + frame(0, 6, u16(14) + u8(255)) + frame(13, 1)
    yield "create-short", frame(0, 6, u16(12))
    yield "create-ffff", frame(0, 6, u16(0xFFFF) + u8(4)) + frame(0, 8, u16(0xFFFF)) + frame(0, 7, u16(0xFFFF))
    yield "user-enum", frame(0, 6, u16(20) + u8(4)) + frame(0, 8, u16(20)) + frame(0, 6, u16(20) + u8(1)) + frame(0, 8, u16(20))
    yield "group-enum", frame(0, 6, u16(21) + u8(5)) + frame(0, 9, u16(21)) + frame(0, 7, u16(21)) + frame(0, 9, u16(99))
    yield "notification", frame(0, 16, u32(1) + u32(2) + u32(3))
    yield "notification-short", frame(0, 16, u32(1))
    yield "event", frame(0, 19, props([(1, u32(42)), (2, b"ab")]))
    yield "event-huge-count", frame(0, 19, u16(0xFFFF) + u16(1) + u16(4) + u32(1))
    yield "event-keys-backwards", frame(0, 19, props([(2, b"x"), (1, b"y")]))
    yield "event-value-past-end", frame(0, 19, u16(1) + u16(1) + u16(0x4000) + b"zz")
    yield "print", frame(0, 27, string("hello from the server"))
    yield "print-past-end", frame(0, 27, u16(500) + b"abc")
    yield "print-bad-utf8", frame(0, 27, u16(2) + b"\xc3\x28")
    yield "binary-huge-count", frame(0, 28, u16(60000) + b"0123456789")
    inner = frame(5, 71) + frame(0, 18, u32(9))
    yield "delayed", frame(0, 28, binary(inner))
    yield "delayed-cut", frame(0, 28, binary(inner[:-3]))
    yield "delayed-short-length", frame(0, 28, binary(bare(7)))
    yield "delayed-nested", frame(0, 28, binary(frame(0, 28, binary(frame(0, 18, u32(1))))))
    yield "refused", frame(0, 13, string("no licence"))
    yield "ignored", frame(0, 3) + frame(0, 5) + frame(0, 12) + frame(0, 24) + frame(0, 29) + frame(0, 0x8001, caller=100)
    yield "handshake", frame(0, 1, u8(0) + binary(b"challenge")) + frame(0, 2, u8(0)) + frame(0, 14) + frame(0, 23, u8(1)) + frame(0, 25, string("proxy") + u16(1))
    yield "access", frame(0, 10, u32(1) + u32(2) + u32(3)) + frame(0, 20, u32(0xFFFFFFFF)) + frame(0, 21, u32(1) + u32(1) + u32(2))
    yield "chunk", u16(17) + struct.pack(">IHHH", 0x082f01f2, 5, 9, 7) + b"ABCDEFG"
    yield "replies", frame(3, 0x8028, u32(77), caller=100) + frame(3, 0x8028, caller=0x80000000)
    yield "cut-tail", frame(0, 18, u32(7)) + frame(0, 18, u32(8))[:-2]


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    os.makedirs(out, exist_ok=True)
    for name, data in cases():
        with open(os.path.join(out, name + ".bin"), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
