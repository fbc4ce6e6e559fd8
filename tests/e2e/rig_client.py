#!/usr/bin/env python3
"""A network rig-control client for the end-to-end tests.

  rig_client.py PORT poll SECONDS FREQ   asks f, m, t and l STRENGTH over and over and checks
                                         every answer (f must be FREQ, m USB 2400, t 0);
                                         prints "answers N slowest MS ms f N" (the last: its
                                         "f" requests) and exits 1 on a
                                         wrong or missing answer
  rig_client.py PORT latency SECONDS MS  asks f every MS milliseconds and times each answer
                                         (a number of Hz); prints "requests N slowest MS ms
                                         median MS ms" and the slowest one's time since the
                                         start; exits 1 on a wrong or missing answer
  rig_client.py PORT reads STOP_FILE     asks f, m, l AF and t over and over until STOP_FILE
                                         exists; every answer must have its request's form
                                         (no "RPRT -n"); prints "requests N slowest MS ms"
                                         and exits 1 on a wrong, missing or error answer
  rig_client.py PORT junk                junk lines get "RPRT -n" and the connection stays;
                                         an overlong line gets an error and is hung up on
  rig_client.py PORT deaf                sends requests and never reads; exits 0 once the
                                         server has closed the connection
  rig_client.py PORT net46               the requests of the NET rigctl client of Hamlib 4.6
                                         and later (rigs/dummy/netrigctl.c), byte for byte,
                                         each answer checked byte for byte; a mode set with
                                         its lock-mode question must take under 1 s
  rig_client.py PORT extended            asks the extended-form table on one connection and
                                         prints each answer (repr, one a line), for comparing
                                         with the reference server's formatting
"""
import os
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
            # Reads answered at once would otherwise make the clients spin.
            time.sleep(0.01)
            frequency_requests += request == "f"
    sock.sendall(b"q\n")
    print(f"answers {answers} slowest {slowest * 1000:.0f} ms f {frequency_requests}")
    return 0


def latency(port, seconds, interval_ms):
    sock = connect(port)
    lines = Lines(sock)
    waits = []
    began = time.monotonic()
    slowest_at = 0.0
    end = began + seconds
    next_ask = began
    while time.monotonic() < end:
        start = time.monotonic()
        sock.sendall(b"f\n")
        answer = lines.line(timeout=15.0)
        took = time.monotonic() - start
        if not re.fullmatch(r"\d{6,9}", answer):
            print(f"wrong answer to 'f': {answer!r}")
            return 1
        if not waits or took > max(waits):
            slowest_at = start - began
        waits.append(took)
        next_ask += interval_ms / 1000.0
        time.sleep(max(0.0, next_ask - time.monotonic()))
    sock.sendall(b"q\n")
    waits.sort()
    print(f"requests {len(waits)} slowest {waits[-1] * 1000:.0f} ms "
          f"median {waits[len(waits) // 2] * 1000:.0f} ms "
          f"(slowest at {slowest_at:.1f} s)")
# The reads of "reads", each with the forms of the lines that answer it.
READS = [
    ("f", [r"\d+"]),
    ("m", [r"[A-Z]+", r"\d+"]),
    ("l AF", [r"\d\.\d{6}"]),
    ("t", [r"[01]"]),
]


def reads(port, stop_file):
    sock = connect(port)
    lines = Lines(sock)
    requests = 0
    slowest = 0.0
    while not os.path.exists(stop_file):
        for request, forms in READS:
            start = time.monotonic()
            sock.sendall((request + "\n").encode())
            for form in forms:
                try:
                    answer = lines.line()
                except (TimeoutError, ConnectionError) as error:
                    print(f"{request!r}: {error} after {requests} requests")
                    return 1
                if not re.fullmatch(form, answer):
                    print(f"{request!r} answered {answer!r} after {requests} requests")
                    return 1
            slowest = max(slowest, time.monotonic() - start)
            requests += 1
    sock.sendall(b"q\n")
    print(f"requests {requests} slowest {slowest * 1000:.0f} ms")
    return 0


def junk(port):
    sock = connect(port)
    lines = Lines(sock)
    for request, code in [(b"zzz\n", "RPRT -1"), (b"\x00\x01\xff\n", "RPRT -8"),
                          (b"J 100\n", "RPRT -11"), (b"F nonsense\n", "RPRT -1"),
                          (b"l NOSUCHLEVEL\n", "RPRT -1")]:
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


# What the network client of Hamlib 4.6 and later sends for each call, and what the
# reference server (rigctld) answers: \\chk_vfo and \\dump_state when it opens, and before
# every mode set the lock-mode question, whose answer is the value and then a status line.
# With "\\chk_vfo" answered 0 the client names no VFO in its requests. A frequency goes
# out with six decimals.
LOCK_MODE = (b"\\get_lock_mode\n", b"0\nRPRT 0\n")
NET46_TABLE = [
    # (name, [(request, answer)...], must answer within this many seconds or None)
    ("set_freq", [(b"F 14074000.000000\n", b"RPRT 0\n")], None),
    ("get_freq", [(b"f\n", b"14074000\n")], None),
    ("set_mode USB 2400", [LOCK_MODE, (b"M USB 2400\n", b"RPRT 0\n")], 1.0),
    ("get_mode", [(b"m\n", b"USB\n2400\n")], None),
    ("set_mode PKTUSB 0", [LOCK_MODE, (b"M PKTUSB 0\n", b"RPRT 0\n")], 1.0),
    ("get_mode", [(b"m\n", b"PKTUSB\n2400\n")], None),
    ("set_mode USB keep", [LOCK_MODE, (b"M USB -1\n", b"RPRT 0\n")], 1.0),
    ("get_mode", [(b"m\n", b"USB\n2400\n")], None),
    ("set_split_freq", [(b"I 14076000.000000\n", b"RPRT 0\n")], None),
    ("get_split_freq", [(b"i\n", b"14076000\n")], None),
    ("set_split_mode", [(b"X CW 500\n", b"RPRT 0\n")], None),
    ("get_split_mode", [(b"x\n", b"CW\n500\n")], None),
    ("get_vfo", [(b"v\n", b"VFOA\n")], None),
    ("set_vfo currVFO", [(b"V currVFO\n", b"RPRT 0\n")], None),
    ("get_split_vfo", [(b"s\n", b"0\nVFOA\n")], None),
    ("get_ptt", [(b"t\n", b"0\n")], None),
    ("get_level RFPOWER", [(b"l RFPOWER\n", b"0.500000\n")], None),
    ("get_level STRENGTH", [(b"l STRENGTH\n", b"0\n")], None),
    ("get_powerstat", [(b"\\get_powerstat\n", b"1\n")], None),
    ("set_lock_mode", [(b"\\set_lock_mode 0\n", b"RPRT 0\n")], None),
]


def read_exactly(sock, buffer, count, timeout):
    deadline = time.monotonic() + timeout
    while len(buffer) < count:
        left = deadline - time.monotonic()
        if left <= 0:
            break
        sock.settimeout(left)
        data = sock.recv(4096)
        if not data:
            break
        buffer += data
    return buffer


def net46(port):
    sock = connect(port)
    sock.sendall(b"\\chk_vfo\n")
    pending = read_exactly(sock, b"", 2, 5)
    if pending[:2] != b"0\n":
        print(f"chk_vfo: {pending!r}")
        return 1
    pending = pending[2:]
    sock.sendall(b"\\dump_state\n")
    deadline = time.monotonic() + 5
    while b"\ndone\n" not in pending and time.monotonic() < deadline:
        pending = read_exactly(sock, pending, len(pending) + 1, 5)
    if not pending.endswith(b"\ndone\n"):
        print(f"dump_state did not end with done: {pending[-80:]!r}")
        return 1
    for name, exchanges, limit in NET46_TABLE:
        start = time.monotonic()
        for request, expected in exchanges:
            sock.sendall(request)
            got = read_exactly(sock, b"", len(expected), 20)
            # Anything more would be read as the answer of the next request.
            time.sleep(0.05)
            sock.setblocking(False)
            try:
                got += sock.recv(4096)
            except BlockingIOError:
                pass
            sock.setblocking(True)
            if got != expected:
                print(f"{name}: {request!r} answered {got!r}, expected {expected!r}")
                return 1
        took = time.monotonic() - start - 0.05 * len(exchanges)
        if limit is not None and took > limit:
            print(f"{name}: {took:.2f} s, more than {limit} s")
            return 1
    sock.sendall(b"q\n")
    if read_exactly(sock, b"", 7, 5) != b"RPRT 0\n":
        print("no status line for q")
        return 1
    print(f"net46 client: {len(NET46_TABLE)} calls answered byte for byte")
    return 0


EXTENDED_TABLE = [
    "+f", ";f", "+m", "|m", "+v", "+t", ";t", "+s", "+l STRENGTH", ";l RFPOWER", "+l SWR",
    "+i", ";x", "+\\get_powerstat", "+l NOSUCHLEVEL", "+F 14074000", "+M USB 2400",
    "+\\set_lock_mode 0", "+\\get_lock_mode", "|\\get_lock_mode", "\\get_lock_mode",
    "+u NB", ";u ANF", "u VOX", "+l PREAMP", "+l ATT", "+U NB 0", "+U TUNER 1",
    "+\\chk_vfo", ";\\chk_vfo",
]


def extended(port):
    sock = connect(port)
    for request in EXTENDED_TABLE:
        sock.sendall((request + "\n").encode())
        got = b""
        # Every extended answer ends with its status line, except the VFO check's.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            sock.settimeout(0.3 if b"\n" in got else 10)
            try:
                data = sock.recv(4096)
            except socket.timeout:
                if b"\n" in got:
                    break
                continue
            if not data:
                break
            got += data
            if re.search(rb"(^|\n|;|\|)RPRT -?\d+\n$", got):
                break
        print(f"{request} {got!r}")
    sock.close()
    return 0


def main():
    port = int(sys.argv[1])
    mode = sys.argv[2]
    if mode == "poll":
        return poll(port, float(sys.argv[3]), sys.argv[4])
    if mode == "latency":
        return latency(port, float(sys.argv[3]), float(sys.argv[4]))
    if mode == "reads":
        return reads(port, sys.argv[3])
    if mode == "junk":
        return junk(port)
    if mode == "deaf":
        return deaf(port)
    if mode == "net46":
        return net46(port)
    if mode == "extended":
        return extended(port)
    print("unknown mode", mode)
    return 2


if __name__ == "__main__":
    sys.exit(main())
