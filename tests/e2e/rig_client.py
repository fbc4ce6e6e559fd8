#!/usr/bin/env python3
"""A network rig-control client for the end-to-end tests.

  rig_client.py PORT poll SECONDS FREQ   asks f, m, t and l STRENGTH over and over and checks
                                         every answer (f must be FREQ, m USB 2400, t 0);
                                         prints "answers N slowest MS ms f N" (the last: its
                                         "f" requests) and exits 1 on a
                                         wrong or missing answer
  rig_client.py PORT junk                junk lines get "RPRT -n" and the connection stays;
                                         an overlong line gets an error and is hung up on
  rig_client.py PORT deaf                sends requests and never reads; exits 0 once the
                                         server has closed the connection
"""
import re
import socket
import sys
import time

HOST = "127.0.0.1"


def connect(port):
    sock = socket.create_connection((HOST, port), timeout=10)
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return sock


class Lines:
    def __init__(self, sock):
        self.sock = sock
        self.buffer = b""

    def line(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no answer")
            self.sock.settimeout(left)
            data = self.sock.recv(4096)
            if not data:
                raise ConnectionError("closed")
            self.buffer += data
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode("ascii", "replace")


def poll(port, seconds, freq):
    sock = connect(port)
    lines = Lines(sock)
    checks = [
        ("f", [lambda a: a == freq]),
        ("m", [lambda a: a == "USB", lambda a: a == "2400"]),
        ("t", [lambda a: a == "0"]),
        ("l STRENGTH", [lambda a: re.fullmatch(r"-?\d+", a) is not None]),
    ]
    answers = 0
    frequency_requests = 0
    slowest = 0.0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for request, expected in checks:
            start = time.monotonic()
            sock.sendall((request + "\n").encode())
            for check in expected:
                answer = lines.line()
                if not check(answer):
                    print(f"wrong answer to {request!r}: {answer!r}")
                    return 1
            slowest = max(slowest, time.monotonic() - start)
            answers += 1
            frequency_requests += request == "f"
    sock.sendall(b"q\n")
    print(f"answers {answers} slowest {slowest * 1000:.0f} ms f {frequency_requests}")
    return 0


def junk(port):
    sock = connect(port)
    lines = Lines(sock)
    for request, code in [(b"zzz\n", "RPRT -1"), (b"\x00\x01\xff\n", "RPRT -8"),
                          (b"J 100\n", "RPRT -11"), (b"F nonsense\n", "RPRT -1"),
                          (b"l NOSUCHLEVEL\n", "RPRT -11")]:
        sock.sendall(request)
        answer = lines.line()
        if answer != code:
            print(f"{request!r}: {answer!r}, expected {code!r}")
            return 1
    sock.sendall(b"f" * 5000)
    if lines.line() != "RPRT -8":
        print("no error for an overlong line")
        return 1
    try:
        lines.line(timeout=5)
        print("the connection stayed open after an overlong line")
        return 1
    except ConnectionError:
        pass
    print("junk handled")
    return 0


def deaf(port):
    sock = connect(port)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    sock.settimeout(0.5)
    sent = 0
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        try:
            sent += sock.send(b"\\dump_state\n" * 50)
        except socket.timeout:
            continue
        except (BrokenPipeError, ConnectionResetError):
            print(f"cut off after {sent} bytes sent")
            return 0
    print("the server never cut off a client that does not read")
    return 1


def main():
    port = int(sys.argv[1])
    mode = sys.argv[2]
    if mode == "poll":
        return poll(port, float(sys.argv[3]), sys.argv[4])
    if mode == "junk":
        return junk(port)
    if mode == "deaf":
        return deaf(port)
    print("unknown mode", mode)
    return 2


if __name__ == "__main__":
    sys.exit(main())
