#!/usr/bin/env python3
"""Programs sharing the radio with a running Quorvel, for scripts/bench: how quickly they
are answered, whether every answer is the right one, and what they cost the operator's
keys and the poll, while the operator presses keys that speak.

usage: share_load.py TARGET WORK RIG_PORT SECONDS

TARGET    "SOCKET:SESSION" of the tmux pane the terminal front end runs in; keys go
          through a tmux control-mode client (key_latency.TerminalKeys).
WORK      the working folder scripts/bench prepares for the key latency: sim.times (the
          simulator's arrival times), audio.pipe (the FIFO SDL's disk audio driver writes
          the program's sound into, opened here before the program starts) and
          relay-end (the other program's end of the relay port pair). Here, as there,
          latency.ready is written once the FIFO has a reader and latency.go awaited.
RIG_PORT  the port of the program's rig server on 127.0.0.1.
SECONDS   length of the part under load (at least 10).

The run: B 6 puts the panel on 20 m; then (a) idle: no program, no key, for the poll's
rhythm, then Up and Down alternately (each sends the frequency at once, as in
key_latency.py) for the key's time to the radio; then (b) under load for SECONDS:
  - four rig-server clients, each asking f, m, t and s every 200 ms, one request at a
    time, the next once the answer is in;
  - a fifth setting the frequency (F, within 20 m) and the mode (M USB 2400 and M LSB
    2400 in turn) every 2 s;
  - a program on the relay port asking "FA;" and "MD0;" in turn every 200 ms (it leaves
    "SM0;" to the poll, so that the radio's meter queries are the poll's alone);
  - from 3 s on the operator's keys V, S, M, F1, B 6, T, O, T again (tune off) and a
    typed frequency in turn, each once the one before has been spoken; between two of
    them, when the panel is silent, Up or Down for the key's time to the radio;
then (c) for BENCH_PTT_SECONDS (default 20, 0 leaves it out) a client keying the
transmitter on and off (T 1, T 0) twice a second while Up and Down are pressed about
once a second: their time to the radio, and the PTT sets' answer times.
An answer is timed from its request's write to its last line's arrival; a read counts as
"while keys speak" when that span meets the span from a key to the end of its speech (the
sound in the FIFO). Every answer is checked: its shape for its request (a frequency on
20 m, a mode and a width, 0 or 1, a split and a VFO), "RPRT 0" for a set, and a set's
command is looked for at the radio. Prints one block of figures; never fails on one.
"""
import os
import random
import re
import select
import socket
import sys
import termios
import threading
import time
import tty

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import key_latency as kl  # noqa: E402  (beside this file)

READ_PERIOD = 0.2
SET_PERIOD = 2.0
RELAY_PERIOD = 0.2
# A client waits this long for an answer before it counts a time-out; it then starts
# afresh (a new connection, or the relay port drained) so that a late answer is not
# taken for the next one's.
ANSWER_LIMIT = 3.0
# The 20 m band, which B 6 chooses: every frequency read while the benchmark runs is here.
BAND_LOW, BAND_HIGH = 14_000_000, 14_350_000
# The setter's frequencies: odd enough in their last digits that the panel's own
# frequency commands (1 kHz steps, typed kHz) never equal them.
SET_FREQUENCIES = [14_074_010, 14_195_030, 14_120_070]
SET_MODES = [("USB", "MD02;"), ("LSB", "MD01;")]
# The operator's keys under load, each entry one press or a sequence typed as one.
OPERATOR_KEYS = [["v"], ["s"], ["m"], ["F1"], ["b", "6"], ["t"], ["o"], ["t"],
                 ["e", "1", "4", ".", "2", "5", "Enter"]]
SPEECH_LIMIT = 15.0   # longest wait for a key's speech to end
QUIET = 0.8           # silence that counts as the end of a key's speech
# A key's frequency command: "FA", or "FB" while split is on (the keys then tune VFO B).
FREQUENCY_SET = re.compile(r"^F[AB]([0-9]{9});$")
METER_QUERIES = ("SM0;", "RM6;")


def read_checks():
    """Request, number of answer lines, check of the lines."""
    def frequency(lines):
        return lines[0].isdigit() and BAND_LOW <= int(lines[0]) <= BAND_HIGH

    def mode(lines):
        return re.fullmatch(r"[A-Z][A-Z0-9]*", lines[0]) is not None and \
            re.fullmatch(r"-?[0-9]+", lines[1]) is not None

    def switch(lines):
        return lines[0] in ("0", "1")

    def split(lines):
        return lines[0] in ("0", "1") and re.fullmatch(r"[A-Za-z]+", lines[1]) is not None

    return [("f", 1, frequency), ("m", 2, mode), ("t", 1, switch), ("s", 2, split)]


class Sample:
    """One request and its answer: kind, when written and answered (None: time-out),
    whether the answer was the right one, and the answer for the report."""
    __slots__ = ("kind", "sent", "answered", "right", "answer", "expect")

    def __init__(self, kind, sent, answered, right, answer, expect=None):
        self.kind, self.sent, self.answered = kind, sent, answered
        self.right, self.answer, self.expect = right, answer, expect


class RigConnection:
    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=ANSWER_LIMIT)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.buffer = b""

    def line(self, deadline):
        while b"\n" not in self.buffer:
            left = deadline - time.time()
            if left <= 0:
                raise TimeoutError
            self.sock.settimeout(left)
            data = self.sock.recv(4096)
            if not data:
                raise ConnectionError("closed")
            self.buffer += data
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode("ascii", "replace")

    def ask(self, request, lines):
        """Writes one request; returns (time written, answer lines, time answered). An
        error answer ("RPRT n") stands alone in place of the answer's lines."""
        sent = time.time()
        self.sock.sendall(request.encode() + b"\n")
        deadline = sent + ANSWER_LIMIT
        answer = [self.line(deadline)]
        while len(answer) < lines and not answer[0].startswith("RPRT"):
            answer.append(self.line(deadline))
        return sent, answer, time.time()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class RigClient(threading.Thread):
    """Asks its requests in rounds, one request at a time, a round every `period`."""

    def __init__(self, port, stop, period, rounds):
        super().__init__(daemon=True)
        self.port, self.stop, self.period, self.rounds = port, stop, period, rounds
        self.samples = []
        self.reconnects = 0

    def run(self):
        connection = None
        turn = 0
        while not self.stop.is_set():
            start = time.time()
            for request, lines, check, expect in self.rounds(turn):
                if connection is None:
                    try:
                        connection = RigConnection(self.port)
                    except OSError:
                        self.samples.append(Sample(request.split()[0], time.time(), None,
                                                   False, "no connection"))
                        break
                try:
                    sent, answer, answered = connection.ask(request, lines)
                    self.samples.append(Sample(request.split()[0], sent, answered,
                                               check(answer), answer, expect))
                except (OSError, TimeoutError, ConnectionError) as fault:
                    self.samples.append(Sample(request.split()[0], time.time(), None, False,
                                               type(fault).__name__))
                    connection.close()
                    connection = None
                    self.reconnects += 1
            turn += 1
            self.stop.wait(max(0.0, start + self.period - time.time()))
        if connection is not None:
            connection.close()


def reader_rounds(turn):
    return [(request, lines, check, None) for request, lines, check in read_checks()]


# (c) A program keying the transmitter on and off by CAT as fast as it is answered.
PTT_SECONDS = float(os.environ.get("BENCH_PTT_SECONDS", "20"))
PTT_PERIOD = 0.5


def ptt_rounds(turn):
    done = (lambda answer: answer == ["RPRT 0"])
    return [("T 1", 1, done, "TX1;"), ("T 0", 1, done, "TX0;")]


def setter_rounds(turn):
    frequency = SET_FREQUENCIES[turn % len(SET_FREQUENCIES)]
    name, command = SET_MODES[turn % len(SET_MODES)]
    done = (lambda answer: answer == ["RPRT 0"])
    return [(f"F {frequency}", 1, done, f"FA{frequency:09d};"),
            (f"M {name} 2400", 1, done, command)]


class RelayClient(threading.Thread):
    """A program on the relay port asking "FA;" and "MD0;" in turn, one at a time."""
    QUERIES = [("FA;", re.compile(r"^FA[0-9]{9};$")), ("MD0;", re.compile(r"^MD0[0-9A-Z];$"))]

    def __init__(self, device, stop):
        super().__init__(daemon=True)
        self.device, self.stop = device, stop
        self.samples = []
        self.late = 0

    def run(self):
        fd = os.open(self.device, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
        tty.setraw(fd)
        termios.tcflush(fd, termios.TCIOFLUSH)
        turn = 0
        while not self.stop.is_set():
            start = time.time()
            query, shape = self.QUERIES[turn % len(self.QUERIES)]
            turn += 1
            os.write(fd, query.encode())
            received = b""
            while b";" not in received and time.time() < start + ANSWER_LIMIT:
                ready, _, _ = select.select([fd], [], [], 0.02)
                if ready:
                    try:
                        received += os.read(fd, 4096)
                    except BlockingIOError:
                        pass
            if b";" not in received:
                self.samples.append(Sample(query, start, None, False, received.decode("latin-1")))
                self.late += len(self.drain(fd))
                continue
            answered = time.time()
            answer = received.decode("latin-1")
            # More than one answer at once is wrong too: the rest was someone else's.
            self.samples.append(Sample(query, start, answered, bool(shape.match(answer)), answer))
            self.stop.wait(max(0.0, start + RELAY_PERIOD - time.time()))
        os.close(fd)

    def drain(self, fd):
        """After a time-out: what still comes within a second is a late answer, dropped
        so that it is not read as the next query's."""
        late = b""
        end = time.time() + 1.0
        while time.time() < end:
            ready, _, _ = select.select([fd], [], [], 0.05)
            if ready:
                try:
                    late += os.read(fd, 4096)
                except BlockingIOError:
                    pass
        return late.decode("latin-1").split(";")[:-1]


def write_details(path, readers, setter, relay, speaking, idle_presses, load_presses):
    """Every request and key with its times, for a look at a run kept with BENCH_KEEP=1."""
    rows = [(t, "key Up/Down (idle)") for t in idle_presses]
    rows += [(t, "key Up/Down (load)") for t in load_presses]
    rows += [(a, f"operator key, speech ends {b:.3f}") for a, b in speaking]
    for name, client in [(f"reader {n + 1}", r) for n, r in enumerate(readers)] + [
            ("setter", setter), ("relay", relay)]:
        for s in client.samples:
            answered = "time-out" if s.answered is None else f"{(s.answered - s.sent) * 1000:.1f} ms"
            mark = "" if s.right else "  WRONG"
            rows.append((s.sent, f"{name} {s.kind!r} {answered} {s.answer!r}{mark}"))
    with open(path, "w") as log:
        for t, text in sorted(rows):
            log.write(f"{t:.6f} {text}\n")


def arrivals(work):
    """(time, command) of every command the radio received."""
    found = []
    with open(os.path.join(work, "sim.times")) as log:
        for line in log:
            parts = line.split()
            if len(parts) == 2:
                found.append((float(parts[0]), parts[1]))
    return found


def wait_quiet(listener, pressed):
    """Waits until the key pressed at `pressed` has been spoken and the panel is silent;
    returns the end of its speech (or `pressed` when it said nothing)."""
    limit = pressed + SPEECH_LIMIT
    while time.time() < limit:
        time.sleep(0.05)
        end, start = listener.last_sound()
        now = time.time()
        if end is None:
            continue  # still speaking
        if start < pressed - 0.05:
            # Nothing heard since the key: give it the time a clip needs to start.
            if now - pressed >= QUIET:
                return pressed
            continue
        if now - end >= QUIET:
            return end
    return time.time()


def press_all(keys, sequence):
    first = None
    for key in sequence:
        t = keys.press(key)
        first = first if first is not None else t
        if len(sequence) > 1:
            time.sleep(0.35)
    return first


def rate(times):
    """Per second from first to last (the count less one over the span)."""
    if len(times) < 2 or times[-1] <= times[0]:
        return 0.0
    return (len(times) - 1) / (times[-1] - times[0])


def key_to_radio(presses, commands, not_these):
    """First frequency command after each key, before the next key (or 2 s); None for a
    key whose command never came."""
    found = []
    for n, t in enumerate(presses):
        limit = min(presses[n + 1] if n + 1 < len(presses) else t + 2.0, t + 2.0)
        hit = next((c for c, text in commands
                    if t <= c < limit and FREQUENCY_SET.match(text) and (c, text) not in not_these),
                   None)
        found.append(None if hit is None else hit - t)
    return found


def overlaps(sample, spans):
    end = sample.answered if sample.answered is not None else sample.sent + ANSWER_LIMIT
    return any(sample.sent <= b and a <= end for a, b in spans)


def verdict(met):
    return "target met" if met else "target missed"


def timing_line(label, samples, target=None, check=None):
    times = [s.answered - s.sent for s in samples if s.answered is not None]
    text = f"  {label:<34} {kl.figures(times)}"
    if target is None:
        return text + "   (no target)"
    met = bool(times) and check(times)
    return text + f"   target {target}: {verdict(met)}"


def p(values, q):
    return kl.percentile(values, q) * 1000


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    target, work, port, seconds = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    seconds = max(10, seconds)
    listener = kl.AudioListener(os.path.join(work, "audio.pipe"))
    listener.start()
    with open(os.path.join(work, "latency.ready"), "w") as f:
        f.write("listening\n")
    while not os.path.exists(os.path.join(work, "latency.go")):
        time.sleep(0.05)
    keys = kl.TerminalKeys(target)
    rng = random.Random(23)

    # 20 m, so that the setter's frequencies and the typed one are on the current band.
    wait_quiet(listener, press_all(keys, ["b", "6"]))
    time.sleep(1.0)

    # (a) Idle: the poll's rhythm with nothing else on the line, then the keys.
    idle_start = time.time()
    time.sleep(min(10.0, max(5.0, seconds / 6)))
    idle_end = time.time()
    idle_presses = []
    for i in range(int(min(12, max(6, seconds / 5)))):
        idle_presses.append(keys.press("Up" if i % 2 == 0 else "Down"))
        time.sleep(rng.uniform(0.55, 0.85))

    # (b) Under load.
    stop = threading.Event()
    readers = [RigClient(port, stop, READ_PERIOD, reader_rounds) for _ in range(4)]
    setter = RigClient(port, stop, SET_PERIOD, setter_rounds)
    relay = RelayClient(os.path.realpath(os.path.join(work, "relay-end")), stop)
    load_start = time.time()
    machine_load = [os.getloadavg()[0]]
    for client in readers + [setter, relay]:
        client.start()
    time.sleep(3.0)
    speaking = []      # (key pressed, its speech ended)
    load_presses = []  # Up/Down under load
    turn = 0
    while time.time() < load_start + seconds - 1.0:
        pressed = press_all(keys, OPERATOR_KEYS[turn % len(OPERATOR_KEYS)])
        speaking.append((pressed, max(pressed, wait_quiet(listener, pressed))))
        time.sleep(rng.uniform(0.3, 0.6))
        if time.time() >= load_start + seconds - 1.0:
            break
        load_presses.append(keys.press("Up" if turn % 2 == 0 else "Down"))
        time.sleep(rng.uniform(0.8, 1.2))
        turn += 1
    # The clients run to the end of the part; the last key's command may still come.
    time.sleep(max(0.0, load_start + seconds - time.time()))
    stop.set()
    load_end = time.time()
    machine_load.append(os.getloadavg()[0])
    for client in readers + [setter, relay]:
        client.join(timeout=ANSWER_LIMIT + 2.0)
    # (c) A program toggling the transmitter twice a second while Up and Down are pressed.
    ptt_presses = []
    ptt = None
    if PTT_SECONDS > 0:
        ptt_stop = threading.Event()
        ptt = RigClient(port, ptt_stop, PTT_PERIOD, ptt_rounds)
        ptt.start()
        time.sleep(1.0)
        ptt_end = time.time() + PTT_SECONDS
        turn = 0
        while time.time() < ptt_end:
            ptt_presses.append(keys.press("Up" if turn % 2 == 0 else "Down"))
            time.sleep(rng.uniform(0.8, 1.2))
            turn += 1
        ptt_stop.set()
        ptt.join(timeout=ANSWER_LIMIT + 2.0)
        try:
            last = RigConnection(port)  # the transmitter off, whatever the last round
            last.ask("T 0", 1)
            last.close()
        except (OSError, TimeoutError, ConnectionError):
            pass
    time.sleep(0.5)
    keys.close()

    commands = arrivals(work)
    reads = [s for r in readers for s in r.samples]
    write_details(os.path.join(work, "share.log"), readers, setter, relay, speaking,
                  idle_presses, load_presses)
    sets = setter.samples
    relayed = relay.samples

    # A set answered "RPRT 0" must have reached the radio: its command between the
    # request and the answer. The setter's frequency commands are not the keys'.
    setter_commands = set()
    unseen = []
    for s in sets:
        if s.answered is None or not s.right:
            continue
        hit = next(((c, text) for c, text in commands
                    if s.sent - 0.005 <= c <= s.answered + 0.005 and text == s.expect
                    and (c, text) not in setter_commands), None)
        if hit is None:
            unseen.append(s)
        else:
            setter_commands.add(hit)

    idle_keys = key_to_radio(idle_presses, commands, set())
    load_keys = key_to_radio(load_presses, commands, setter_commands)

    def poll_times(start, end, queries):
        return [c for c, text in commands if start <= c <= end and text in queries]

    idle_meter = poll_times(idle_start, idle_end, METER_QUERIES)
    idle_fa = poll_times(idle_start, idle_end, ("FA;",))
    load_meter = poll_times(load_start, load_end, METER_QUERIES)
    # The meter queries outside the keys' speech, over the time outside it.
    quiet_meter = [c for c in load_meter if not any(a <= c <= b for a, b in speaking)]
    quiet_time = (load_end - load_start) - sum(b - a for a, b in speaking)
    speech_time = sum(b - a for a, b in speaking)
    gaps = [b - a for a, b in zip(load_meter, load_meter[1:])]

    print(f"  (a) idle: {idle_end - idle_start:.1f} s with nothing on the line, then "
          f"{len(idle_presses)} keys; (b) under load {load_end - load_start:.1f} s, "
          f"{len(speaking)} operator keys speaking {speech_time:.1f} s in all, "
          f"{len(load_presses)} Up/Down between them; machine load {machine_load[0]:.2f} to "
          f"{machine_load[1]:.2f} (1-minute average, {os.cpu_count()} cores)")
    idle_meter_rate, idle_fa_rate = rate(idle_meter), rate(idle_fa)
    print(f"  {'poll rhythm, idle: meter queries':<34} {idle_meter_rate:6.2f} /s   "
          f"target >= 4.90 /s: {verdict(idle_meter_rate >= 4.9)}")
    fa_label = 'poll rhythm, idle: "FA;" queries'
    print(f"  {fa_label:<34} {idle_fa_rate:6.2f} /s   "
          f"target >= 4.90 /s: {verdict(idle_fa_rate >= 4.9)}")
    quiet_rate = (len(quiet_meter) / quiet_time) if quiet_time > 0 else 0.0
    print(f"  {'poll rhythm, load: meter queries':<34} {rate(load_meter):6.2f} /s   "
          f"{quiet_rate:.2f} /s while no key speaks; longest gap "
          f"{max(gaps, default=0) * 1000:.0f} ms   (no target)")

    def key_line(label, found, limit):
        hits = [v for v in found if v is not None]
        met = bool(hits) and p(hits, 95) <= limit and len(hits) == len(found)
        missing = len(found) - len(hits)
        text = f"  {label:<34} {kl.figures(hits)}   target p95 <= {limit} ms: {verdict(met)}"
        return text + (f"   ({missing} keys with no command)" if missing else "")

    print(key_line("key to radio, idle", idle_keys, 10))
    print(key_line("key to radio, under load", load_keys, 250))
    if ptt is not None:
        ptt_keys = key_to_radio(ptt_presses, commands, set())
        print(key_line("key to radio, client toggling PTT", ptt_keys, 250))
        print(timing_line("PTT sets (T 1, T 0)", ptt.samples, "p95 <= 300 ms, max <= 1000 ms",
                          lambda t: p(t, 95) <= 300 and max(t) * 1000 <= 1000))

    def read_check(times):
        return p(times, 95) <= 50 and max(times) * 1000 <= 250

    read_target = "p95 <= 50 ms, max <= 250 ms"
    during = [s for s in reads if overlaps(s, speaking)]
    besides = [s for s in reads if not overlaps(s, speaking)]
    print(timing_line("reads (f m t s), all", reads, read_target, read_check))
    print(timing_line("reads while keys speak", during, read_target, read_check))
    print(timing_line("reads while no key speaks", besides, read_target, read_check))
    print(timing_line("sets (F, M)", sets, "p95 <= 300 ms, max <= 1000 ms",
                      lambda t: p(t, 95) <= 300 and max(t) * 1000 <= 1000))
    relay_during = [s for s in relayed if overlaps(s, speaking)]
    relay_besides = [s for s in relayed if not overlaps(s, speaking)]
    print(timing_line("relayed queries, all", relayed))
    print(timing_line("relayed queries, panel idle", relay_besides, "p50 <= 60 ms",
                      lambda t: p(t, 50) <= 60))
    print(timing_line("relayed queries while keys speak", relay_during))

    def faults(samples):
        """Answers of another request (or of none), error answers, time-outs."""
        wrong = [s for s in samples
                 if s.answered is not None and not s.right and not s.answer[0].startswith("RPRT")]
        errors = [s for s in samples
                  if s.answered is not None and not s.right and s.answer[0].startswith("RPRT")]
        missing = [s for s in samples if s.answered is None]
        return wrong, errors, missing

    def error_codes(errors):
        codes = {}
        for s in errors:
            codes[s.answer[0]] = codes.get(s.answer[0], 0) + 1
        return ", ".join(f"{n} {code!r}" for code, n in sorted(codes.items())) or "none"

    read_wrong, read_errors, read_missing = faults(reads)
    set_wrong, set_errors, set_missing = faults(sets)
    relay_wrong, relay_errors, relay_missing = faults(relayed)
    relay_wrong += relay_errors  # the relay has no error answers of its own: "?;" is wrong
    print(f"  answers that do not match their request: reads {len(read_wrong)} of {len(reads)}, "
          f"sets {len(set_wrong)} of {len(sets)}, relayed {len(relay_wrong)} of {len(relayed)}")
    print(f"  error answers: reads {len(read_errors)} ({error_codes(read_errors)}), "
          f"sets {len(set_errors)} ({error_codes(set_errors)})")
    print(f"  time-outs ({ANSWER_LIMIT:.0f} s): reads {len(read_missing)}, sets "
          f"{len(set_missing)}, relayed {len(relay_missing)} ({relay.late} late relay "
          f"answers dropped); rig connections made anew: "
          f"{sum(c.reconnects for c in readers + [setter])}")
    print(f"  sets answered \"RPRT 0\" whose command never reached the radio: {len(unseen)}")
    shown = (read_wrong[:3] + set_wrong[:3] + relay_wrong[:3] + read_missing[:2]
             + set_missing[:2] + relay_missing[:2] + unseen[:3])
    for s in shown:
        t = time.strftime("%H:%M:%S", time.localtime(s.sent)) + f".{int(s.sent * 1000) % 1000:03d}"
        what = f"expected {s.expect} at the radio" if s in unseen else f"answer {s.answer!r}"
        print(f"    e.g. {s.kind!r} at {t}: {what}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
