#!/usr/bin/env python3
"""Puts a pointer on the compositor's seat and keeps it there until killed:
without a pointer device the seat has no pointer, and clients get no clicks.
Speaks the Wayland wire protocol itself (zwlr_virtual_pointer_manager_v1), as
Debian 12 has no tool for it. Prints "ready" once the pointer is there."""
import os
import socket
import struct
import sys


def connect():
    name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
    path = name if name.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], name)
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.connect(path)
    return sock


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def send(sock, obj, opcode, payload=b""):
    sock.sendall(struct.pack("<II", obj, (8 + len(payload)) << 16 | opcode) + payload)


def messages(sock):
    """The compositor's events as (object, opcode, arguments); ends the
    program on a protocol error."""
    buf = b""
    while True:
        while len(buf) >= 8:
            obj, word = struct.unpack_from("<II", buf)
            size = word >> 16
            if len(buf) < size:
                break
            obj_args, buf = buf[8:size], buf[size:]
            if obj == 1 and word & 0xFFFF == 0:  # wl_display.error
                sys.exit("virtual_pointer.py: Wayland error %r" % obj_args)
            yield obj, word & 0xFFFF, obj_args
        chunk = sock.recv(65536)
        if not chunk:
            return
        buf += chunk


def main():
    sock = connect()
    events = messages(sock)
    registry, done, seat, manager, pointer, done2 = 2, 3, 4, 5, 6, 7
    send(sock, 1, 1, struct.pack("<I", registry))  # wl_display.get_registry
    send(sock, 1, 0, struct.pack("<I", done))  # wl_display.sync
    offered = {}
    for obj, opcode, args in events:
        if obj == registry and opcode == 0:  # wl_registry.global(name, interface, version)
            name, length = struct.unpack_from("<II", args)
            offered[args[8:8 + length - 1].decode()] = name
        elif obj == done:
            break
    for interface, new_id in (("wl_seat", seat), ("zwlr_virtual_pointer_manager_v1", manager)):
        if interface not in offered:
            sys.exit("virtual_pointer.py: the compositor offers no " + interface)
        send(sock, registry, 0,  # wl_registry.bind(name, interface, version, id)
             struct.pack("<I", offered[interface]) + string(interface) + struct.pack("<II", 1, new_id))
    send(sock, manager, 0, struct.pack("<II", seat, pointer))  # create_virtual_pointer(seat, id)
    send(sock, 1, 0, struct.pack("<I", done2))
    for obj, _, _ in events:
        if obj == done2:
            break
    print("ready", flush=True)
    for _ in events:
        pass


main()
