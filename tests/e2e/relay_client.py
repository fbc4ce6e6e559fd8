#!/usr/bin/env python3
"""A second program on the relay port: sends COUNT CAT commands, several to one write,
reads the answers and checks that each query's answer came back, in order.

Usage: relay_client.py DEVICE COUNT SENT_FILE [SEED] [LIMIT_SECONDS]

The commands are menu settings "EX01ssiivvv;" and menu queries "EX01ssii;" over a small
set of the radio's menu numbers (so a query's answer is the value set last before it, which shows the
order in which the radio received them), "ID;" queries and "AI0;" settings. Every command
sent is written to SENT_FILE, one a line. At most WINDOW queries are left unanswered
before more is written, as a program that waits for its answers would. Prints one line
of figures; the exit code is 0 only when every answer came back as expected.
"""
import os
import random
import select
import sys
import time

from relay_traffic import open_device, write_all

WINDOW = 24


def make_commands(count, rng):
    # Menu numbers the radio has (the FM and SSB sections), so that it answers them.
    known = [f"0103{n:02d}" for n in range(1, 38)] + [f"0101{n:02d}" for n in range(1, 18)]
    menus = rng.sample(known, 40)
    values = {}
    commands, answers = [], []
    for _ in range(count):
        kind = rng.random()
        menu = rng.choice(menus)
        if kind < 0.45:
            value = f"{rng.randrange(1000):03d}"
            values[menu] = value
            commands.append(f"EX{menu}{value};")
            answers.append(None)
        elif kind < 0.85:
            commands.append(f"EX{menu};")
            answers.append(f"EX{menu}{values.get(menu, '0')};")
        elif kind < 0.95:
            commands.append("ID;")
            answers.append("ID0840;")
        else:
            commands.append("AI0;")
            answers.append(None)
    return commands, answers


def main():
    device, count, sent_file = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 9
    limit = float(sys.argv[5]) if len(sys.argv) > 5 else 600.0
    rng = random.Random(seed)
    commands, answers = make_commands(count, rng)
    expected = [a for a in answers if a is not None]

    fd = open_device(device)

    received = ""
    writes = 0
    multi = 0
    next_command = 0
    queries_sent = 0
    start = time.monotonic()
    last_progress = start
    with open(sent_file, "w") as sent:
        while True:
            now = time.monotonic()
            answered = received.count(";")
            if answered >= len(expected) and next_command >= len(commands):
                break
            if now - start > limit or now - last_progress > 30:
                break
            # Write a group of 1-6 commands while few queries are outstanding.
            if next_command < len(commands) and queries_sent - answered < WINDOW:
                group = rng.randint(1, 6)
                chunk = commands[next_command:next_command + group]
                write_all(fd, "".join(chunk))
                for c in chunk:
                    sent.write(c + "\n")
                queries_sent += sum(1 for a in answers[next_command:next_command + group] if a)
                next_command += len(chunk)
                writes += 1
                multi += len(chunk) > 1
                last_progress = now
            ready, _, _ = select.select([fd], [], [], 0.02)
            if ready:
                try:
                    data = os.read(fd, 4096)
                except BlockingIOError:
                    data = b""
                if data:
                    received += data.decode("latin-1")
                    last_progress = time.monotonic()
    elapsed = time.monotonic() - start
    os.close(fd)

    got = [part + ";" for part in received.split(";")[:-1]]
    trailing = received.split(";")[-1]
    ok = got == expected and trailing == "" and next_command == len(commands)
    print(f"commands={next_command} writes={writes} multi_command_writes={multi} "
          f"queries={len(expected)} answers={len(got)} seconds={elapsed:.1f} ok={int(ok)}")
    if not ok:
        for i, (g, e) in enumerate(zip(got, expected)):
            if g != e:
                print(f"first difference at answer {i}: got {g!r}, expected {e!r}")
                break
        else:
            print(f"answers: got {len(got)}, expected {len(expected)}; trailing {trailing!r}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
