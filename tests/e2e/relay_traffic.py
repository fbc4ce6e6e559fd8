#!/usr/bin/env python3
"""A second program on the relay port, in the shapes the end-to-end tests and scripts/bench
need. Each mode prints one line of figures; the exit code is 0 only when every answer came
back as expected.

burst DEVICE [COUNT] [LIMIT_SECONDS]
    COUNT (default 40) menu queries "EX01ssii;" in one write, as a logging program sends
    when it starts; prints "written" once they are out, then reads until every answer is
    in. Each answer names its menu, so
    the order in which they came back shows.
overflow DEVICE
    254 bytes of junk, 30 ms later "ID;": the junk fills the relay buffer without a ";"
    and is dropped, the command after it is answered "ID0840;". Then 300 bytes of junk
    and "ID;" in one write: the 46 bytes beyond the full buffer stay glued to "ID;", which
    the radio answers "?;".
poll DEVICE SECONDS
    a digital-mode program for SECONDS: every second "FA;", "MD0;" and "ID;", each written
    when the answer to the one before has come.
bursts DEVICE SECONDS [PERIOD]
    bursts of 40 menu queries in one write, one every PERIOD seconds (default 8), for
    SECONDS; a burst starts only when the one before has been answered.
sets DEVICE SECONDS SENT_FILE
    one set command a second for SECONDS ("AG0040;", "VS0;", "AG0030;", "PC2050;" in
    turn), each written to SENT_FILE; the radio says nothing to a set it takes, so not one
    byte may come back. Prints the bytes received.
paired DEVICE COUNT
    COUNT mixed queries ("FA;", "AG0;", "MD0;", menu reads), each written when the answer
    to the one before is in, as a program that pairs answers with its queries by their
    order: every answer must be the one its query asks for, whole, with nothing after it.
"""
import os
import re
import select
import sys
import termios
import time
import tty


def open_device(device):
    fd = os.open(device, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
    tty.setraw(fd)
    termios.tcflush(fd, termios.TCIOFLUSH)
    return fd


def write_all(fd, text):
    data = text.encode()
    done = 0
    while done < len(data):
        try:
            done += os.write(fd, data[done:])
        except BlockingIOError:
            select.select([], [fd], [], 0.05)


def read_answers(fd, count, limit):
    """Reads until `count` answers (texts ending in ";") are in, or `limit` seconds pass."""
    received = ""
    end = time.monotonic() + limit
    while received.count(";") < count and time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if not ready:
            continue
        try:
            received += os.read(fd, 4096).decode("latin-1")
        except BlockingIOError:
            pass
    return [part + ";" for part in received.split(";")[:-1]], received.split(";")[-1]


# Menu numbers the radio has (sections of its first menu group), so that it answers them
# with their value rather than refusing them.
KNOWN_MENUS = ([f"0103{n:02d}" for n in range(1, 38)] + [f"0101{n:02d}" for n in range(1, 18)]
               + [f"0102{n:02d}" for n in range(1, 16)])


def menu_burst(first, count):
    menus = [KNOWN_MENUS[(first + i) % len(KNOWN_MENUS)] for i in range(count)]
    return "".join(f"EX{m};" for m in menus), [f"EX{m}0;" for m in menus]


def burst(device, count=40, limit=60.0):
    fd = open_device(device)
    queries, expected = menu_burst(1000, count)
    start = time.monotonic()
    write_all(fd, queries)
    print("written", flush=True)
    got, trailing = read_answers(fd, count, limit)
    elapsed = time.monotonic() - start
    ok = got == expected and trailing == ""
    print(f"burst queries={count} answers={len(got)} seconds={elapsed:.2f} in_order={int(ok)}")
    if not ok:
        print(f"got {got!r}; trailing {trailing!r}")
    return 0 if ok else 1


def overflow(device):
    fd = open_device(device)
    write_all(fd, "Z" * 254)
    time.sleep(0.03)
    write_all(fd, "ID;")
    first, trailing1 = read_answers(fd, 1, 10.0)
    write_all(fd, "Z" * 300 + "ID;")
    second, trailing2 = read_answers(fd, 1, 10.0)
    ok = first == ["ID0840;"] and second == ["?;"] and trailing1 == trailing2 == ""
    print(f"overflow after_junk={first!r} glued_to_junk={second!r} ok={int(ok)}")
    return 0 if ok else 1


def poll(device, seconds):
    fd = open_device(device)
    expected_codes = ["FA", "MD", "ID"]
    end = time.monotonic() + seconds
    asked = answered = 0
    ok = True
    while time.monotonic() < end:
        second = time.monotonic() + 1.0
        for query, code in zip(["FA;", "MD0;", "ID;"], expected_codes):
            write_all(fd, query)
            asked += 1
            got, trailing = read_answers(fd, 1, 5.0)
            answered += len(got)
            ok = ok and len(got) == 1 and got[0].startswith(code) and trailing == ""
        rest = second - time.monotonic()
        if rest > 0:
            time.sleep(rest)
    print(f"poll queries={asked} answers={answered} ok={int(ok)}")
    return 0 if ok else 1


def bursts(device, seconds, period=8.0):
    fd = open_device(device)
    end = time.monotonic() + seconds
    count = 0
    ok = True
    slowest = 0.0
    while time.monotonic() < end:
        start = time.monotonic()
        queries, expected = menu_burst(1000 + 40 * (count % 200), 40)
        write_all(fd, queries)
        got, trailing = read_answers(fd, 40, 60.0)
        ok = ok and got == expected and trailing == ""
        slowest = max(slowest, time.monotonic() - start)
        count += 1
        rest = start + period - time.monotonic()
        if rest > 0:
            time.sleep(min(rest, max(0.0, end - time.monotonic())))
    print(f"bursts count={count} slowest={slowest:.2f}s ok={int(ok)}")
    return 0 if ok else 1


# The sets of "sets": values the radio takes, so it answers none of them.
STEADY_SETS = ["AG0040;", "VS0;", "AG0030;", "PC2050;"]


def sets(device, seconds, sent_file):
    fd = open_device(device)
    received = b""
    count = 0
    start = time.monotonic()
    with open(sent_file, "w") as sent:
        while time.monotonic() - start < seconds:
            command = STEADY_SETS[count % len(STEADY_SETS)]
            write_all(fd, command)
            sent.write(command + "\n")
            sent.flush()
            count += 1
            due = start + count
            while time.monotonic() < due:
                ready, _, _ = select.select([fd], [], [], max(0.0, due - time.monotonic()))
                if ready:
                    try:
                        received += os.read(fd, 4096)
                    except BlockingIOError:
                        pass
    # The radio's refusal or a stray answer would come within a second of the last set.
    end = time.monotonic() + 1.5
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                received += os.read(fd, 4096)
            except BlockingIOError:
                pass
    print(f"sets written={count} bytes_received={len(received)} received={received!r}")
    return 0 if not received else 1


def paired_queries(count):
    """The queries of "paired" and, for each, the pattern of the one answer it asks for."""
    queries = []
    for i in range(count):
        kind = i % 4
        if kind == 0:
            queries.append(("FA;", r"FA\d{9};"))
        elif kind == 1:
            queries.append(("AG0;", r"AG0\d{3};"))
        elif kind == 2:
            queries.append(("MD0;", r"MD0[0-9A-H];"))
        else:
            menu = KNOWN_MENUS[(7 * i) % len(KNOWN_MENUS)]
            queries.append((f"EX{menu};", f"EX{menu}\\d+;"))
    return queries


def paired(device, count):
    fd = open_device(device)
    answered = 0
    slowest = 0.0
    problem = ""
    for query, pattern in paired_queries(count):
        start = time.monotonic()
        write_all(fd, query)
        got, trailing = read_answers(fd, 1, 10.0)
        slowest = max(slowest, time.monotonic() - start)
        if len(got) != 1 or trailing or not re.fullmatch(pattern, got[0]):
            problem = f"query {answered + 1} {query!r} answered {got!r}, then {trailing!r}"
            break
        answered += 1
    # Nothing may follow the last answer: an answer meant for another party, or a second
    # one, would shift every later answer of a program that pairs them by order.
    late, trailing = read_answers(fd, 1, 1.0)
    if not problem and (late or trailing):
        problem = f"after the last answer: {late!r} {trailing!r}"
    print(f"paired queries={count} answered={answered} slowest={slowest:.2f}s ok={int(not problem)}")
    if problem:
        print(problem)
    return 0 if not problem else 1


def main():
    mode, device = sys.argv[1], sys.argv[2]
    if mode == "sets":
        return sets(device, float(sys.argv[3]), sys.argv[4])
    if mode == "paired":
        return paired(device, int(sys.argv[3]))
    args = [float(a) for a in sys.argv[3:]]
    if mode == "burst":
        return burst(device, int(args[0]) if args else 40, args[1] if len(args) > 1 else 60.0)
    if mode == "overflow":
        return overflow(device)
    if mode == "poll":
        return poll(device, args[0])
    if mode == "bursts":
        return bursts(device, args[0], args[1] if len(args) > 1 else 8.0)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
