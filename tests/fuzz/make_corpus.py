#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target into corpus/<target>/:

- dispatch: the byte vectors of docs/wire-format.md, the frames the local
  server's scripts send, and the broken frames a hostile server could send;
- session: whole conversations of one peer with the local server (its
  first byte picks how the server runs, see ServerSessionFuzz.cpp), the
  workspace protocol's among them: a workspace opened and listed, locks,
  uploads and submits, merges and permissions;
- workspace-replies: the replies of a played server to the client's
  workspace calls: listings, heads and changes, pieces, a revision fetched
  and whole updates (first byte: which);
- wire: inputs of each decoder of the wire codec (first byte: the decoder);
- connection-properties: Properties blobs of the connection database;
- options: options files;
- xml-parser, xrc-reader and form-check: the golden form texts of the designer's tests
  and the small texts of its reader tests;
- expression-text: the documented filter texts and a few broken ones.

Inputs the targets once failed on are kept here as regression cases."""

import hashlib
import os
import struct
import sys
import zlib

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


def dispatch_cases():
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
    # Deflate bombs: once 17 switched compression on, the client inflates a
    # frame at a time as it reads them.
    for kind, bomb in deflate_bombs(1 << 18):
        yield "compression-bomb-" + kind, frame(0, 0, details) + frame(0, 17) + raw_deflate(bomb)


def sha1(data): return hashlib.sha1(data).digest()
def boolean(v): return u8(1 if v else 0)
def ids(values): return u16(len(values)) + b"".join(u32(v) for v in values)


def raw_deflate(data, fresh_per_flush=False, pieces=1):
    """Raw deflate as a peer sends it: a sync flush after each piece."""
    out = b""
    step = max(1, (len(data) + pieces - 1) // pieces)
    stream = zlib.compressobj(6, zlib.DEFLATED, -15)
    for i in range(0, len(data), step):
        if fresh_per_flush and i > 0:
            out += stream.flush(zlib.Z_FINISH)
            stream = zlib.compressobj(6, zlib.DEFLATED, -15)
        out += stream.compress(data[i:i + step]) + stream.flush(zlib.Z_SYNC_FLUSH)
    return out


# --- session ---------------------------------------------------------------
# The first byte: bits 0-3 the version profile (9 = 2016/1, 0 = 2004/1,
# 3 = 2005/4, 5 = 2006/2, 7 = 2006/4b), 0x10 compression, 0x20 the welcome
# after the login, 0x40 keep-alive, 0x80 two echo round trips. The user
# "demo" holds every right, "guest" none; each one's password is its name.
# After the login the user enumeration has handle 1 and the group one 2.

PROFILE_2016 = 9
CHALLENGE = bytes(range(16))
SYNC = 0x80000000


def hello(year=2016, revision=1, host="desk"):
    return frame(0, 7, u32(1) + u32(2) + u16(year) + u16(revision) + u16(0) + u32(2) + bytes(range(1, 21)) + string(host))


def unix_login(user="demo", password=None, client="desk"):
    return frame(0, 36, string(client) + string(user) + string(password if password is not None else user) + boolean(False))


def challenge_login(user="demo", password=None):
    digest = sha1(user.encode() + (password if password is not None else user).encode())
    return frame(0, 9, string("desk") + string(user) + boolean(False)) + frame(0, 10, sha1(digest + CHALLENGE))


def call(code, body=b"", handle=0, caller=SYNC):
    return frame(handle, code, body, caller=caller)


def session_start(user="demo"):
    return hello() + unix_login(user)


def repository(name, project="", issues=True, lists=((), ())):
    body = string(name) + string(project) + boolean(issues) + boolean(project != "") + boolean(False) + string("ISS-%d")
    for entries in lists:
        body += u32(len(entries)) + b"".join(u32(user) + u32(permission) for user, permission in entries)
    return body


def user_record(id_, name, groups=(), flags=0x14, description=""):
    return u32(id_) + string(name) + string(description) + ids(groups) + u32(flags)


def group_record(id_, name, members=(), description=""):
    return u32(id_) + string(name) + string(description) + ids(members)


def custom_action_record(id_, name, value, action=True, repository_id=1, stream_id=1, availability=1):
    return u32(id_) + u32(repository_id) + u32(stream_id) + boolean(action) + string(name) + string(value) + u32(availability)


def file_type_record(type_, description="Source", filters="*.c;*.h", flags="A", properties=()):
    return string(type_) + string(description) + string(filters) + string(flags) + props(properties)


FETCH_ALL = u16(0)


def session_cases():
    yield "hello-only", u8(PROFILE_2016) + hello()
    yield "login-unix", u8(PROFILE_2016) + session_start()
    yield "login-challenge", u8(PROFILE_2016) + hello() + challenge_login()
    yield "login-certificate", u8(PROFILE_2016) + hello() + frame(0, 12, string("demo"))
    yield "login-failures", u8(PROFILE_2016) + hello() + unix_login("demo", "wrong") + unix_login("nobody") + \
        frame(0, 10, bytes(20)) + challenge_login("demo", "wrong") + frame(0, 9, string("desk") + string("nobody") + boolean(True)) + \
        frame(0, 12, string("guest-not-certified"))
    yield "login-twice", u8(PROFILE_2016) + session_start() + unix_login() + challenge_login()
    yield "before-hello", u8(PROFILE_2016) + frame(0, 36, b"") + hello()
    yield "handle-before-hello", u8(PROFILE_2016) + frame(7, 1) + frame(7, 2) + frame(7, 3) + hello()
    yield "hello-cut", u8(PROFILE_2016) + frame(0, 7, u32(1) + u16(2016))
    yield "hello-twice", u8(PROFILE_2016) + hello() + hello(2004, 1)
    yield "identity-refused", u8(PROFILE_2016) + hello() + frame(0, 0)
    yield "illegal-length", u8(PROFILE_2016) + hello() + bare(5)
    yield "cut-frame", u8(PROFILE_2016) + hello() + unix_login()[:-3]
    yield "unhandled", u8(PROFILE_2016) + session_start() + call(999) + frame(0, 998) + call(7, handle=42) + frame(42, 0)
    yield "guest-denied", u8(PROFILE_2016) + session_start("guest") + b"".join(
        call(code) for code in (13, 14, 15, 18, 41, 42)) + call(40, u32(1) + u16(1)) + call(5, repository("g")) + \
        call(6, u32(1) + string("demo")) + call(33, u32(0)) + call(1, handle=1, caller=SYNC + 1) + call(4, u32(1) + string("demo"))
    yield "maintenance", u8(PROFILE_2016) + session_start() + b"".join(
        call(code, caller=SYNC + i) for i, code in enumerate((13, 14, 14, 15, 15, 18, 41, 42)))
    yield "plugins", u8(PROFILE_2016) + session_start() + frame(0, 30, u8(1)) + call(40, u32(1) + u16(1)) + \
        call(40, u32(1) + u16(0)) + call(40, u32(99) + u16(1)) + call(40, u32(1) + u16(7)) + call(40, u32(1)) + \
        call(39) + frame(3, 0, FETCH_ALL) + frame(3, 200) + frame(3, 0, FETCH_ALL)
    yield "repositories", u8(PROFILE_2016) + session_start() + frame(0, 30, u8(1)) + \
        call(5, repository("second", "main", lists=(((0, 1), (1, 0xFFFF)), ((2, 3),)))) + \
        call(5, repository("second")) + call(5, repository("")) + call(5, repository("third") + b"x") + \
        call(4, u32(2) + string("second")) + call(4, u32(77) + string("x"), caller=100) + frame(3, 200) + \
        call(6, u32(2) + string("second")) + call(6, u32(2) + string("second")) + call(6, u32(1) + string("wrong"))
    yield "repository-view", u8(PROFILE_2016) + session_start() + call(4, u32(1) + string("demo")) + \
        call(1, handle=3) + frame(3, 0, FETCH_ALL) + frame(3, 200) + frame(3, 200)
    enumerations = b"".join(call(code, caller=SYNC + code) for code in (1, 3, 16, 17, 22, 23, 24, 25, 26, 27, 28, 29, 31, 39))
    fetches = b"".join(frame(handle, 0, FETCH_ALL) for handle in range(1, 17))
    yield "enumerations", u8(PROFILE_2016) + session_start() + enumerations + fetches
    yield "enumerations-2004", u8(0) + hello(2004, 1) + unix_login() + enumerations + fetches
    yield "enumerations-2005", u8(3) + session_start() + enumerations + fetches + frame(3, 0, u16(1) + u16(5))
    yield "users-and-groups", u8(PROFILE_2016) + session_start() + frame(1, 0, FETCH_ALL) + frame(2, 0, FETCH_ALL) + \
        call(1, user_record(0, "carol", groups=(99,)), handle=1) + call(1, group_record(0, "devs", members=(1, 3)), handle=2) + \
        call(3, user_record(3, "carol", groups=(4,), flags=0x1, description="locked now"), handle=1) + \
        call(3, group_record(4, "devs2", members=(1,)), handle=2) + call(1, user_record(0, "demo"), handle=1) + \
        call(2, u32(3), handle=1) + call(2, u32(3), handle=1) + call(2, u32(4), handle=2) + call(2, u32(99), handle=2) + \
        call(4, handle=2) + call(4, handle=1) + \
        frame(1, 0, FETCH_ALL) + frame(2, 0, FETCH_ALL) + frame(1, 200) + frame(1, 0, u16(2) + u16(2) + u16(0) + u16(1) + u16(0))
    yield "issue-types", u8(PROFILE_2016) + session_start() + call(22) + call(1, u32(0) + string("Task"), handle=3) + \
        call(3, u32(1) + string("Defect"), handle=3) + call(1, u32(0) + string("Task"), handle=3) + call(2, u32(1), handle=3) + \
        frame(3, 0, FETCH_ALL)
    yield "events", u8(PROFILE_2016) + session_start() + frame(0, 30, u8(1)) + call(13) + call(1) + frame(3, 0, FETCH_ALL) + \
        call(2, u32(1), handle=3) + call(4, handle=3) + frame(3, 0, FETCH_ALL) + frame(0, 30, u8(0)) + call(14)
    yield "file-types", u8(PROFILE_2016) + session_start() + call(29) + frame(3, 0, FETCH_ALL) + \
        call(1, file_type_record("text/x-c", properties=((1, u32(7)), (9, b"ab"))), handle=3) + \
        call(3, file_type_record("text/x-c", description="C source"), handle=3) + \
        call(2, u32(zlib.crc32(b"text/x-c")), handle=3) + call(2, u32(zlib.crc32(b"text/plain")), handle=3) + \
        call(1, file_type_record("text/x-c", properties=((2, b"x"), (1, b"y"))), handle=3) + call(4, handle=3)
    yield "custom-actions", u8(PROFILE_2016) + session_start() + frame(0, 30, u8(1)) + call(31) + \
        call(1, custom_action_record(0, "Build", "make all"), handle=3) + \
        call(1, custom_action_record(0, "Owner", "alice", action=False), handle=3) + frame(3, 0, FETCH_ALL) + \
        call(32, u32(1) + u32(1) + u32(1) + u32(42)) + call(32, u32(2) + u32(1) + u32(1) + u32(0)) + \
        call(32, u32(1) + u32(9) + u32(9)) + frame(0, 35, string("built") + u16(1) + u8(1) + u8(1)) + \
        frame(0, 35, string("late") + u16(1) + u8(1) + u8(0)) + call(32, u32(1) + u32(0) + u32(0) + u32(0)) + \
        call(3, custom_action_record(1, "Build", "make"), handle=3) + call(2, u32(1), handle=3) + call(4, handle=3)
    yield "custom-action-nobody-listens", u8(PROFILE_2016) + session_start() + call(31) + \
        call(1, custom_action_record(0, "Deploy", "deploy.sh"), handle=3) + call(32, u32(1) + u32(1) + u32(2) + u32(0))
    yield "custom-action-2006", u8(5) + session_start() + call(31) + \
        call(1, custom_action_record(0, "Build", "make"), handle=3) + call(32, u32(1) + u32(1) + u32(1)) + \
        call(32, u32(1) + u32(1) + u32(1) + u32(0))
    yield "access-tables", u8(PROFILE_2016) + session_start() + call(33, u32(2) + u32(0) + u32(1) + u32(1) + u32(0xFFFFFFFF)) + \
        call(34, u32(1) + u32(3) + u32(5)) + call(33, u32(3) + u32(0) + u32(1)) + call(34, u32(8190)) + call(33, u32(0))
    yield "connections", u8(PROFILE_2016) + session_start() + call(17) + frame(3, 0, FETCH_ALL) + frame(3, 200)
    yield "compression", u8(PROFILE_2016 | 0x10) + session_start() + frame(0, 20) + \
        raw_deflate(call(17) + frame(3, 0, FETCH_ALL) + call(13) + frame(1, 0, FETCH_ALL), pieces=3)
    yield "compression-fresh-streams", u8(7 - 1 | 0x10) + session_start() + frame(0, 20) + \
        raw_deflate(call(22) + frame(3, 0, FETCH_ALL) + call(14) + call(15), fresh_per_flush=True, pieces=4)
    # Deflate bombs: the server inflates a frame at a time as it reads them.
    for kind, bomb in deflate_bombs(1 << 20):
        if kind in ("zeros", "largest"):
            yield "compression-bomb-" + kind, u8(PROFILE_2016 | 0x10) + session_start() + frame(0, 20) + raw_deflate(bomb)
    yield "compression-bomb-keepalives", u8(PROFILE_2016 | 0x10) + session_start() + frame(0, 20) + \
        raw_deflate(frame(0, 18, u32(1)) * ((1 << 18) // 18))
    yield "compression-broken", u8(PROFILE_2016 | 0x10) + session_start() + frame(0, 20) + b"\xff\xfe\xfd\xfc" * 4
    yield "compression-early", u8(PROFILE_2016 | 0x10) + session_start() + call(17) + frame(0, 20) + raw_deflate(call(13))
    yield "welcome-after", u8(PROFILE_2016 | 0x20) + session_start() + frame(1, 0, FETCH_ALL)
    yield "welcome-after-compressed", u8(PROFILE_2016 | 0x30) + session_start() + frame(0, 20) + raw_deflate(frame(2, 0, FETCH_ALL))
    yield "keepalive", u8(PROFILE_2016 | 0x40) + hello() + frame(0, 21, u32(1)) + frame(0, 21, u32(5)) + unix_login() + \
        frame(0, 21, u32(2))
    yield from workspace_session_cases()
    yield "echo", u8(PROFILE_2016 | 0x80) + session_start() + frame(0, 21, u32(0x10000000)) + frame(0, 21, u32(0x10000001)) + \
        frame(0, 21, u32(0x10000001))
    yield "chunks-2004", u8(0) + hello(2004, 1) + unix_login() + \
        u16(17) + struct.pack(">IHHH", 0x082f01f2, 5, 9, 7) + b"ABCDEFG" + u16(17) + struct.pack(">IHHH", 1, 5, 9, 7) + b"ABCDEFG"
    yield "notifications-toggle", u8(PROFILE_2016) + session_start() + frame(0, 30, u8(1)) + frame(0, 30, u8(0)) + frame(0, 30) + \
        frame(0, 30, u8(1)) + call(5, repository("notified"))


def workspace_record(stream, name, maps=(("/demo/demo_dev", "/home/demo/ws"),), ws_id=0):
    body = u32(ws_id) + u32(0) + u32(stream) + string(name) + string(name + " ws") + u32(0) + u16(len(maps))
    return body + b"".join(string(source) + string(dest) for source, dest in maps)


def submit_item(action, file_id, path, base, data):
    return u8(action) + u32(file_id) + string(path) + u32(base) + sha1(data) + u32(len(data))


def submit_items(stream, workspace, items, last=True, description="submitted"):
    return u32(stream) + u32(workspace) + string(description) + boolean(last) + u16(len(items)) + b"".join(items)


# The workspace protocol on the demo's repository view (handle 3 after the
# welcome's user and group lists); the objects it hands out take 4, 5, ...
VIEW = 3
DEV = 2


def open_view():
    return session_start() + call(4, u32(1) + string("demo"))


def workspace_session_cases():
    on_view = lambda code, body=b"", caller=SYNC: call(code, body, handle=VIEW, caller=caller)
    yield "workspace-listing", u8(PROFILE_2016) + open_view() + on_view(60, workspace_record(DEV, "ws")) + \
        on_view(63) + on_view(64, u32(DEV) + string("")) + on_view(64, u32(DEV) + string("dir/sub")) + \
        on_view(65, u32(DEV)) + on_view(66, u32(DEV) + u32(0) + u32(0)) + on_view(66, u32(DEV) + u32(3) + u32(2)) + \
        on_view(67, u32(DEV) + u32(2) + u32(5)) + on_view(68, sha1(b"a\n") + u32(0)) + \
        on_view(69, u32(DEV) + u32(2) + boolean(True)) + on_view(71, u32(DEV) + u32(2) + u32(6)) + \
        on_view(110, u32(DEV) + u32(0xFFFFFFFF) + u32(0)) + on_view(110, u32(DEV) + u32(2) + u32(1)) + \
        on_view(70, u32(1) + u32(DEV) + u32(0)) + frame(4, 0, FETCH_ALL) + frame(4, 200) + \
        on_view(61, u32(1) + workspace_record(DEV, "renamed")) + on_view(114, u32(1) + u32(7)) + \
        on_view(115, u32(1) + u32(3)) + on_view(116, u32(1) + string("/tmp/elsewhere")) + on_view(62, u32(1)) + \
        on_view(62, u32(1)) + on_view(64, u32(99) + string("none"))
    yield "workspace-locks", u8(PROFILE_2016) + open_view() + on_view(60, workspace_record(DEV, "ws")) + \
        on_view(80, u32(DEV)) + on_view(81, u32(DEV) + u32(2) + boolean(True)) + \
        on_view(81, u32(DEV) + u32(2) + boolean(True)) + on_view(80, u32(DEV)) + \
        on_view(82, u32(DEV) + u32(1) + u16(2) + u32(2) + u32(3) + boolean(True)) + on_view(80, u32(DEV)) + \
        on_view(81, u32(DEV) + u32(2) + boolean(False)) + on_view(81, u32(DEV) + u32(2) + boolean(False)) + \
        on_view(113, u32(DEV) + u32(3)) + on_view(111, u32(DEV) + boolean(True)) + on_view(112, u32(DEV)) + \
        on_view(111, u32(DEV) + boolean(False)) + on_view(83, u32(DEV) + u32(0)) + on_view(83, u32(DEV) + u32(4))
    new = b"a new file\n"
    yield "workspace-submit", u8(PROFILE_2016) + open_view() + on_view(60, workspace_record(DEV, "ws")) + \
        on_view(11, u32(1) + string("")) + call(2, sha1(new) + binary(new), handle=4) + \
        call(2, sha1(b"edited\n") + binary(b"edi"), handle=4) + call(2, sha1(b"edited\n") + binary(b"ted\n"), handle=4) + \
        call(3, submit_items(DEV, 1, [submit_item(0, 0, "new.txt", 0, new)], last=False), handle=4) + \
        call(3, submit_items(DEV, 1, [submit_item(1, 2, "a.txt", 5, b"edited\n"),
                                      submit_item(3, 3, "dir/b.txt", 1, b"")]), handle=4) + \
        call(3, submit_items(DEV, 1, [submit_item(1, 2, "a.txt", 5, b"stale\n")]), handle=4) + \
        call(3, submit_items(DEV, 1, [submit_item(0, 0, "x/" + "n" * 256, 0, b""),
                                      submit_item(0, 0, "evil\u202etxt", 0, b"")]), handle=4) + \
        call(3, u32(DEV) + u32(1) + string("cut") + boolean(True) + u16(3) + u8(0), handle=4) + \
        frame(4, 200) + on_view(66, u32(DEV) + u32(0) + u32(0))
    yield "workspace-submit-objects", u8(PROFILE_2016) + open_view() + \
        b"".join(on_view(11, u32(0) + string(""), caller=SYNC + i) for i in range(18)) + \
        call(2, sha1(new) + binary(new), handle=5) + frame(5, 200) + on_view(11, u32(0) + string(""))
    yield "workspace-submit-denied", u8(PROFILE_2016) + session_start("guest") + call(4, u32(1) + string("demo")) + \
        on_view(11, u32(0) + string("")) + call(2, sha1(new) + binary(new), handle=4) + \
        call(3, submit_items(DEV, 0, [submit_item(0, 0, "new.txt", 0, new)]), handle=4)
    yield "workspace-merges", u8(PROFILE_2016) + open_view() + on_view(41) + \
        call(1, u32(DEV) + string("2") + u32(1) + string("quick") + u16(0), handle=4) + call(2, handle=4) + \
        call(2, handle=4) + on_view(46) + call(1, u32(2) + string("2") + string("3"), handle=5) + \
        call(2, u32(DEV) + string("3") + u32(1) + boolean(False) + boolean(False), handle=5) + \
        on_view(11, u32(0) + string("")) + \
        call(1, string("clobber") + u32(DEV) + u32(0) + string("dir") + u32(3) + string("") + boolean(False) +
             string("") + u32(1) + u32(7), handle=6) + \
        call(1, string("same") + u32(DEV) + u32(0) + string("dir") + u32(DEV) + string("dir") + boolean(False) +
             string("") + u32(0), handle=6) + frame(4, 200) + frame(5, 200) + frame(6, 200)
    rights = u32(2) + u32(0) + u32(1) + u32(2) + u32(0xFFFF)
    yield "workspace-permissions", u8(PROFILE_2016) + open_view() + \
        on_view(100, u32(2) + u32(DEV) + string("a.txt") + rights) + \
        on_view(101, u32(1) + u32(DEV) + string("dir") + rights) + on_view(102, boolean(False) + u32(2) + u32(DEV)) + \
        on_view(102, boolean(True) + u32(1) + u32(DEV)) + on_view(100, u32(2) + u32(DEV) + string("a.txt") + u32(9000)) + \
        on_view(117, u32(DEV) + string("dir/sub/*")) + on_view(66, u32(DEV) + u32(0) + u32(0))


# --- workspace-replies -----------------------------------------------------
# The first byte picks what the client does (WorkspaceRepliesFuzz.cpp): 0 two
# folder listings, 1 head, changes, workspaces and locks, 2 three downloads of the
# piece queue, 3 one revision fetched into a file, 4 and 5 an update of a
# fresh workspace (mode 1 and 2). Then the played server's answers: each a
# kind byte, a u16 length and the bytes; kind 0 the values of the next
# reply, kind 1 frames sent unasked before it.

def reply(values): return u8(0) + u16(len(values)) + values
def unasked(frames): return u8(1) + u16(len(frames)) + frames


def file_item(kind, id_, parent, name, data=b"", revision=1, changeset=1, mime="text/plain"):
    digest = sha1(data) if kind == 1 else bytes(20)
    return u8(kind) + u32(id_) + u32(parent) + string(name) + u32(revision) + u32(changeset) + digest + \
        u32(len(data)) + string(mime)


def items(records): return u16(len(records)) + b"".join(records)
def piece(data): return reply(u8(0) + binary(data))


def workspace_replies_cases():
    a, b = b"a 5\n", b"dir b\n"
    root, folder = file_item(0, 1, 0, ""), file_item(0, 10, 1, "dir")
    files = [file_item(1, 2, 1, "a.txt", a, revision=5), file_item(1, 3, 10, "dir/b.txt", b)]
    listing = u8(0) + u32(1) + items([folder, files[0], file_item(3, 4, 1, "gone.txt", revision=2),
                                      file_item(2, 11, 1, "old")])
    yield "listing", u8(0) + reply(listing) + reply(u8(0) + u32(12) + items([file_item(1, 5, 12, "c.txt", b"c")]))
    yield "listing-refused", u8(0) + reply(u8(4)) + reply(b"")
    yield "listing-huge-count", u8(0) + reply(u8(0) + u32(1) + u16(0xFFFF) + folder)
    yield "listing-bad-utf8", u8(0) + reply(u8(0) + u32(1) + items([file_item(1, 2, 1, "xy", b"x")
                                                                    .replace(b"xy", b"\xc0\xaf")]))
    changes = lambda head, total, records: reply(u8(0) + u32(head) + u32(total) + items(records))
    workspaces = u8(0) + u16(1) + workspace_record(DEV, "ws", ws_id=1)
    locks = reply(u8(0) + u16(2) + u32(2) + string("alice") + u8(1) + string("bob, carol") + u32(3) + string("") +
                  u8(0) + string(""))
    yield "status", u8(1) + reply(u8(0) + u32(3)) + changes(3, 4, [root, folder, *files]) + reply(workspaces) + locks
    yield "status-bad-lock-flag", u8(1) + reply(u8(0) + u32(0)) + reply(u8(0) + u16(0)) + \
        reply(u8(0) + u16(1) + u32(2) + string("") + u8(2) + string(""))
    yield "status-pages", u8(1) + reply(u8(0) + u32(3)) + changes(3, 4, [root, folder]) + changes(3, 4, files) + \
        reply(u8(0) + u16(0))
    yield "status-page-brings-nothing", u8(1) + reply(u8(0) + u32(3)) + changes(3, 9, [root]) + changes(3, 9, [])
    yield "status-short", u8(1) + reply(u8(0) + u16(3)) + reply(u8(0) + u32(3))
    big = bytes(range(256)) * 400
    # The local server's pieces hold 65,472 bytes.
    yield "pieces", u8(2) + piece(b"abcd") + piece(big[:65472]) + piece(big[65472:100000])
    yield "pieces-wrong-sizes", u8(2) + piece(b"abcdef") + piece(b"") + piece(big[:10])
    yield "pieces-refused", u8(2) + reply(u8(1)) + reply(b"") + piece(b"\0" * 40000) + piece(b"\0" * 60000)
    yield "pieces-past-end", u8(2) + reply(u8(0) + u16(9000) + b"abc") + piece(big[:65472])
    revision = lambda data, piece_size: reply(u8(0) + u32(1) + u32(len(data)) + sha1(data) + u32(piece_size))
    yield "fetch", u8(3) + revision(a, len(a)) + piece(a)
    yield "fetch-pieces", u8(3) + revision(big[:70000], 65472) + piece(big[:65472]) + piece(big[65472:70000])
    yield "fetch-wrong-digest", u8(3) + revision(a, len(a)) + piece(b"a 6\n")
    yield "fetch-no-piece-size", u8(3) + revision(a, 0)
    yield "fetch-empty", u8(3) + revision(b"", 0)
    for mode in (4, 5):
        yield "update-%d" % mode, u8(mode) + changes(3, 4, [root, folder, *files]) + piece(a) + piece(b)
    yield "update-deleted", u8(4) + changes(3, 5, [root, folder, *files, file_item(3, 6, 1, "gone.txt")]) + \
        piece(a) + piece(b)
    yield "update-unsafe-names", u8(4) + changes(3, 4, [root, file_item(0, 10, 1, "../out"),
                                                       file_item(1, 2, 10, "../out/a.txt", a),
                                                       file_item(1, 3, 1, "/etc/x", b)]) + piece(a) + piece(b)
    yield "update-short-piece", u8(5) + changes(3, 3, [root, *files]) + piece(a[:2]) + piece(b)
    yield "update-unasked", u8(4) + unasked(frame(0, 18, u32(7)) + frame(0, 16, u32(1) + u32(2) + u32(3))) + \
        changes(3, 2, [root, files[0]]) + unasked(frame(VIEW, 0x8044, u8(0), caller=100)) + piece(a)


# --- wire ------------------------------------------------------------------
# The first byte picks the decoder: 0 values, 1 property set, 2 user, 3 group,
# 4 client connection, 5 named, 6 event, 7 custom action, 8 file type records,
# 9 inflate, 10 deflate round trip, 11 frames, 12 compressed frames, then
# the records of the workspace protocol: 13 stream, 14 stream data (project
# items), 15 changeset, 16 workspace, 17 file item, 18 file status, 19 submit
# item, 20 changeset summary, 21 change item, 22 file history; 23 the rule of
# a name at submit. Pieces (9 to 12) are each a size byte s, then s * 16 + 1
# bytes.

def deflate_bombs(size):
    """A frame kind repeated to `size` bytes, to be sent compressed: a few
    kilobytes on the wire that inflate to all of it."""
    def repeated(one):
        return one * (size // len(one) + 1)
    largest = struct.pack(">IHHI", 0, 0, 3, 0).ljust(0xFFFF, b"Z")
    yield "zeros", bytes(size)
    yield "largest", repeated(u16(len(largest)) + largest)
    yield "smallest", repeated(u16(8) + struct.pack(">IHH", 0, 0, 18))
    yield "replies", repeated(frame(3, 0x8001, u8(0) * 1000, caller=SYNC))
    yield "chunks", repeated(u16(1034) + struct.pack(">IHHH", 0, 5, 9, 1024) + b"C" * 1024)


def pieces(data, size_byte=0xFF):
    out = b""
    step = size_byte * 16 + 1
    for i in range(0, len(data), step):
        out += u8(size_byte) + data[i:i + step]
    return out


def wire_cases():
    every_value = u8(0) + u8(1) + u8(1) + u8(0xAB) + u8(2) + u16(0xBEEF) + u8(3) + u32(0xDEADBEEF) + \
        u8(4) + string("grüße") + u8(5) + bytes(range(20)) + u8(6) + bytes(range(20, 40)) + \
        u8(7) + binary(b"\0\1\2") + u8(8) + props([(1, u32(5)), (7, b"text")])
    yield "values", u8(0) + every_value
    yield "values-bad-bool", u8(0) + u8(0) + u8(2)
    yield "values-bad-utf8", u8(0) + u8(4) + u16(3) + b"\xed\xa0\x80"
    yield "values-overlong", u8(0) + u8(4) + u16(2) + b"\xc0\x80"
    yield "values-string-past-end", u8(0) + u8(4) + u16(100) + b"abc"
    yield "properties", u8(1) + props([(0, u32(0xFFFFFFFF)), (1, u16(3)), (2, b"\x01"), (3, "ü".encode()), (0xFFFF, b"")])
    yield "properties-descending", u8(1) + props([(2, b"a"), (1, b"b")])
    yield "properties-duplicate", u8(1) + props([(1, b"a"), (1, b"b")])
    yield "properties-huge-count", u8(1) + u16(0xFFFF) + u16(1) + u16(0)
    yield "user-records", u8(2) + user_record(1, "demo", groups=(4, 5)) + user_record(2, "guest", description="ç")
    yield "group-records", u8(3) + group_record(4, "devs", members=(1, 2)) + group_record(5, "empty")
    yield "group-record-huge-count", u8(3) + u32(1) + string("g") + string("") + u16(0xFFFF) + u32(1)
    yield "connection-records", u8(4) + u32(1) + string("demo") + string("desk") + u32(2) + string("") + string("")
    yield "named-records", u8(5) + u32(1) + string("Bug") + u32(2) + string("Task")
    yield "event-records", u8(6) + u32(1) + string("Log truncated") + props([(3, b"demo"), (6, u32(1700000000))])
    yield "custom-action-records", u8(7) + custom_action_record(1, "Build", "make") + custom_action_record(2, "Owner", "x", action=False)
    yield "custom-action-bad-bool", u8(7) + u32(1) + u32(1) + u32(1) + u8(7)
    yield "file-type-records", u8(8) + file_type_record("text/plain", "Text", "*.txt", "A", ((1, b"x"),))
    text = b"the quick brown fox jumps over the lazy dog " * 40
    yield "inflate", u8(9) + pieces(raw_deflate(text, pieces=3), 3)
    yield "inflate-fresh-streams", u8(9) + pieces(raw_deflate(text, fresh_per_flush=True, pieces=4), 1)
    yield "inflate-garbage", u8(9) + pieces(b"\xff" * 40)
    yield "inflate-stored", u8(9) + pieces(b"\x01\x05\x00\xfa\xffhello\x01\x00\x00\xff\xff")
    yield "deflate", u8(10) + u8(0) + pieces(text, 2)
    yield "deflate-fresh", u8(10) + u8(1) + pieces(text[:300], 1)
    frames = frame(0, 7, u32(1)) + frame(3, 0x8001, u8(0), caller=SYNC) + \
        u16(17) + struct.pack(">IHHH", 0x082f01f2, 5, 9, 7) + b"ABCDEFG" + frame(0, 18, u32(9)) * 20
    yield "frames", u8(11) + pieces(frames, 1)
    yield "frames-illegal", u8(11) + pieces(frame(0, 18, u32(1)) + bare(3) + frame(0, 18, u32(2)))
    yield "frames-chunk-count-wrong", u8(11) + pieces(u16(12) + struct.pack(">IHHH", 0, 5, 9, 9) + b"AB")
    yield "frames-compressed", u8(12) + pieces(raw_deflate(frames, pieces=5), 2)
    yield "frames-compressed-garbage", u8(12) + pieces(raw_deflate(frames)[:20] + b"\xff" * 8)
    # A quarter of a megabyte is four times what the queue inflates at
    # once, and keeps a run short enough for the fuzzer to try many of them
    # (the unit tests send sixteen megabytes). The smallest frames are left
    # to the unit tests: the tens of thousands would each be inspected, and
    # the fuzzer would spend its time there.
    for kind, bomb in deflate_bombs(1 << 18):
        if kind != "smallest":
            yield "frames-compressed-bomb-" + kind, u8(12) + pieces(raw_deflate(bomb))
    yield from workspace_record_cases()


def workspace_record_cases():
    digest = sha1(b"a\n")
    yield "stream-records", u8(13) + u32(1) + u32(0) + string("demo") + string("") + string("/demo") + \
        u32(2) + u32(1) + string("demo_dev") + string("dév") + string("/demo/demo_dev")
    yield "stream-data-records", u8(14) + u32(1) + u32(0) + u32(1) + u32(0) + string("Project") + string("") + \
        u32(2) + u32(3) + u32(2) + u32(1) + string("Task") + string("a task")
    yield "changeset-records", u8(15) + u32(5) + string("5") + u32(2) + string("edit a") + string("") + \
        u32(6) + string("6") + u32(3) + string("") + string("shown")
    yield "workspace-records", u8(16) + u32(4) + u32(1) + u32(2) + string("ws") + string("My ws") + u32(0) + \
        u16(2) + string("/demo/demo_dev") + string("/home/u/ws") + string("/demo/demo_dev/dir") + string("/tmp/d")
    yield "workspace-record-huge-maps", u8(16) + u32(4) + u32(1) + u32(2) + string("") + string("") + u32(0) + \
        u16(0xFFFF) + string("a")
    yield "file-item-records", u8(17) + u8(0) + u32(10) + u32(0) + string("dir") + u32(0) + u32(0) + bytes(20) + \
        u32(0) + string("") + u8(1) + u32(11) + u32(10) + string("a.txt") + u32(5) + u32(5) + digest + u32(2) + \
        string("text/plain")
    yield "file-status-records", u8(18) + u32(11) + string("alice") + u8(1) + string("bob, carol") + \
        u32(12) + string("") + u8(0) + string("")
    yield "file-status-bad-bool", u8(18) + u32(11) + string("") + u8(2) + string("")
    yield "submit-item-records", u8(19) + u8(0) + u32(0) + string("new.txt") + u32(0) + digest + u32(2) + \
        u8(1) + u32(11) + string("a.txt") + u32(5) + digest + u32(2) + u8(3) + u32(12) + string("dir/b.txt") + \
        u32(1) + bytes(20) + u32(0)
    yield "changeset-summary-records", u8(20) + u32(6) + string("6") + string("add t") + string("alice") + \
        u32(1700000000) + u32(1)
    yield "change-item-records", u8(21) + u32(1) + string("1") + u32(0) + u16(0) + string("dir/sub/c.txt") + \
        u32(14) + u32(2) + string("2") + u32(1) + u16(3) + string("a.txt") + u32(11)
    yield "file-history-records", u8(22) + u8(1) + u32(2) + u32(11) + u32(5) + u32(5) + string("5") + \
        string("edit") + string("alice") + u32(1700000000) + string("text/plain") + u16(1) + string("a.txt")
    yield "merge-path-records", u8(24) + u32(1) + u32(2) + u32(1) + u32(0x13) + u32(3) + \
        props([(1, b"*.c"), (2, b"*.o")]) + u32(2) + u32(3) + u32(1) + u32(0) + u32(0) + props([])
    yield "merge-path-change-records", u8(25) + u32(9) + u32(2) + u32(1) + u16(1) + u32(4) + u32(2) + u32(1) + u16(2)
    yield "plain-path", u8(23) + b"dir/sub/" + b"n" * 255
    yield "plain-path-bidi", u8(23) + "evil\u202etxt.exe".encode()
    yield "plain-path-long", u8(23) + (b"d" * 239 + b"/") * 17
    yield "plain-path-not-utf8", u8(23) + b"a\xc0\xafb"


# --- connection-properties -------------------------------------------------
# The blob of docs/local-databases.md: 1 authentication kind (int), 2 server
# identity (20 bytes), 3 password digest (20 bytes), 4 auto-connect (bool).

def connection_properties_cases():
    identity = bytes(range(1, 21))
    digest = sha1(b"alicesecret")
    yield "password", props([(1, u32(0)), (2, identity), (3, digest), (4, b"\0")])
    yield "certificate", props([(1, u32(1)), (2, bytes(20)), (4, b"\1")])
    yield "unix", props([(1, u32(3)), (2, identity)])
    yield "empty", u16(0)
    yield "nothing", b""
    yield "unknown-keys", props([(1, u32(0)), (9, b"kept"), (0xFFFF, b"")])
    yield "wrong-widths", props([(1, u16(2)), (2, bytes(19)), (3, bytes(21)), (4, b"\2")])
    yield "kind-out-of-range", props([(1, u32(0xFFFFFFFF))])
    yield "trailing", props([(1, u32(0))]) + b"\0"
    yield "cut", props([(2, identity)])[:-5]
    yield "descending", props([(3, digest), (1, u32(0))])
    yield "huge-count", u16(0xFFFF) + u16(1) + u16(4) + u32(0)


# --- options ---------------------------------------------------------------

def options_cases():
    yield "client", b"[Client]\nTraceMask=6\nGUITheme=2\nIdentity=" + b"a1" * 20 + b"\n"
    yield "flags", b"[Connection]\nNoMethodCallTimeout=1\nIgnoreProxyReferrals=true\n[Issues]\nShowGroupsInMyIssues=0\n" \
        b"[Workspace]\nNoBackgroundSync=yes\n"
    yield "colours", b"[Colours]\nBeingChanged=#123456\nBeingChangedByOthers=red\nLockedByOthers=#GGGGGG\nConflict=\nOutOfDate=%s\n"
    yield "numbers", b"[Client]\nTraceMask=99999999999999999999\nGUITheme=-1\n"
    yield "identity-bad", b"[Client]\nIdentity=" + b"zz" * 20 + b"\n"
    yield "identity-zero", b"[Client]\nIdentity=" + b"00" * 20 + b"\n"
    yield "file-types", b"""[FileTypes/Type1]
Type=text
SubType=plain
Extension=*.txt;*.TXT notes*
DefaultDiff=meld
DefaultEditor=vi
[FileTypes/Type1/Diff1]
Name=meld
Path=/usr/bin/meld
Params="%1" "%2" --label "%3"
Quotes=1
[FileTypes/Type1/Diff2]
Name=own
Path=<kolvex>
Params=%1 %2
[FileTypes/Type1/Editor1]
Name=vi
Path=/usr/bin/vi
Params=%1 $HOME '%2'
[FileTypes/Type2]
Type=
SubType=
Extension=*.c *.h
DefaultMerge=kdiff3
[FileTypes/Type2/Merge1]
Name=kdiff3
Path=<default>
Params=%1 %2 %3 -o %4 %5 %6 %7 %8 %9
"""
    yield "file-types-gap", b"[FileTypes/Type1]\nType=image\n[FileTypes/Type3]\nType=text\n[FileTypes/Type1/Diff2]\nName=x\n"
    yield "syntax", b"[Client\nTraceMask\n=5\n[[x]]\nkey=va\\\nlue\n\"quoted key\"=\"v\\\"\"\n;comment\n#comment\n[/]\n[a/../b]\nk=v\n"
    yield "env", b"[FileTypes/Type1]\nType=$HOME\nSubType=${USER}\nExtension=$(x)\n[FileTypes/Type1/Editor1]\nPath=$HOME/bin/ed\n"
    # Each once raised a toolkit assertion as the file was parsed.
    yield "regression-nameless-key", b"[Client]\n=5\n  \\ =x\nTraceMask=1\n"
    yield "regression-group-twice", b"[Client]\nTraceMask=6\n[Colours]\nConflict=red\n[/Client/]\nGUITheme=1\n"
    yield "regression-past-unicode", b"[Client]\nName=\xf4\xbb\x9a\x99\n"
    yield "regression-mark-past-unicode", b"\xef\xbb\xbf[Client]\namNe=\xf4\xbb\x9a\x99\n"
    yield "binary", bytes(range(256))
    yield "empty", b""


def form_cases():
    golden = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "form-designer", "gui", "golden")
    for name in sorted(os.listdir(golden)):
        with open(os.path.join(golden, name), "rb") as f:
            yield "golden-" + os.path.splitext(name)[0], f.read()

    def form(body):
        return (b'<resource version="2.3.0.1" xmlns="http://www.wxwidgets.org/wxxrc">'
                b'<object class="wxPanel" name="F"><object class="wxBoxSizer"><orient>wxVERTICAL</orient>'
                + body + b"</object></object></resource>")

    def item(body):
        return b'<object class="sizeritem"><flag>wxALL|wxEXPAND</flag><border>5</border><option>1</option>' + body + b"</object>"

    yield "every-window", form(b"".join(item(b'<object class="%s" name="N"><label>L</label><tooltip>T</tooltip>'
                                              b"<style>wxTE_MULTILINE</style><bg>#ff0000</bg><size>20,-1</size>"
                                              b"<value>v</value><checked>1</checked></object>" % c)
                                         for c in (b"wxStaticText", b"wxTextCtrl", b"wxRichTextCtrl", b"wxCheckBox",
                                                   b"wxComboBox", b"wxListCtrl", b"wxDatePickerCtrl", b"wxButton",
                                                   b"wxHyperlinkCtrl", b"unknown")))
    yield "grid", form(item(b'<object class="wxFlexGridSizer"><cols>3</cols><rows>2</rows><vgap>5</vgap><hgap>4</hgap>'
                            b"<growablecols>0,2</growablecols><growablerows>1</growablerows>"
                            + item(b'<object class="wxButton" name="btn:B"/>') + b"</object>"))
    yield "notebook", form(item(b'<object class="wxNotebook" name="B"><object class="notebookpage"><label>Details</label>'
                                b'<object class="wxPanel" name="P"><object class="wxBoxSizer"><orient>wxHORIZONTAL</orient>'
                                + item(b'<object class="wxStaticText"/>') + b"</object></object></object></object>"))
    yield "misplaced", form(b'<object class="notebookpage"><label>X</label><object class="wxPanel"/></object>'
                            + item(b'<object class="wxPanel"><object class="wxBoxSizer"/><object class="wxBoxSizer"/>'
                                   b'<object class="wxStaticText"/></object>'))
    yield "dialog", (b'<resource><object class="wxDialog" name="D"><title>T</title><object class="wxPanel" name="I">'
                     b'<object class="wxBoxSizer">' + item(b'<object class="wxGauge"/>') + b"</object></object></object></resource>")
    yield "entities", (b'<?xml version="1.0"?><!DOCTYPE resource [<!ENTITY e "secret">]><resource><!-- c --><?pi x?>'
                       b'<object class="wxPanel"><tooltip>&e;</tooltip><label>A &amp; B &#x41;</label></object></resource>')
    yield "broken", b'<resource>\n<object class="wxPanel">\n</resource>'
    yield "empty", b""


def expression_cases():
    yield "mine", b"(field:0x40000:1 = 9)"
    yield "mine-groups", b"(((field:0x40000:1 = 9) OR (field:0x40000:1 = 5)) OR (field:0x40000:1 = 7))"
    yield "operator", b"(field:0x20000:1 #3 -42)"
    yield "string", b'("say \\"hi\\" \\\\ there" = field:0xABC:0)'
    yield "nested", b"(" * 64 + b"1" + b" = 2)" * 64
    yield "unclosed", b"(field:0x40000:1 = 9"
    yield "trailing", b"(field:0x40000:1 = 1); DROP TABLE issue"


TARGETS = {
    "dispatch": dispatch_cases,
    "session": session_cases,
    "workspace-replies": workspace_replies_cases,
    "wire": wire_cases,
    "connection-properties": connection_properties_cases,
    "options": options_cases,
    "xml-parser": form_cases,
    "xrc-reader": form_cases,
    "form-check": form_cases,
    "expression-text": expression_cases,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for target, cases in TARGETS.items():
        out = os.path.join(here, "corpus", target)
        os.makedirs(out, exist_ok=True)
        for name, data in cases():
            with open(os.path.join(out, name + ".bin"), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
