#!/usr/bin/env python3
"""Key latency of a running Quorvel, for scripts/bench: the time from a key to its command
at the radio and from a key to the first sample of its clip at the audio device, idle and
while a second program uses the relay port.

usage: key_latency.py FRONT_END TARGET WORK KEYS

FRONT_END  "window" (TARGET is ignored: the display and the window id come in the go
           file once the program runs; keys go through libxdo, as xdotool sends them) or "terminal" (TARGET is "SOCKET:SESSION" of a tmux pane; keys go through
           a tmux control-mode client, so no process is started per key).
WORK       the working folder: sim.times (the simulator's arrival times), audio.pipe (the
           FIFO SDL's disk audio driver writes the program's sound into, opened here
           before the program starts) and relay-end (the other program's end of the relay
           port pair).
KEYS       keys of each kind per condition.

Each key's time is taken just before it is handed to the X server or tmux. Up and Down
(alternately, so the frequency stays put) send the frequency at once, "FA" and nine
digits: the first such command the radio logs after the key is its arrival. F3 speaks the
noise blanker's name first: the first non-zero sample after silence that reaches the
audio FIFO after the key is its arrival (see AudioListener for how its time is found). The conditions
are (a) idle, (b) a digital-mode program polling "FA;", "MD0;" and "ID;" every second and
(c) a program writing 40 menu queries in one write every 6 s. Prints one block of
figures; never fails on a figure.
"""
import ctypes
import math
import os
import random
import re
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TRAFFIC = os.path.join(HERE, "..", "tests", "e2e", "relay_traffic.py")
# One device buffer: 441 frames of 16-bit mono (the clip player's request, which SDL's
# disk driver takes as it is). Silence between clips: at least one buffer of zeros.
SILENT_RUN = 441
BUFFER_BYTES = 2 * 441
FREQUENCY_COMMAND = re.compile(r"^F[AB][0-9]{9};$")


class AudioListener(threading.Thread):
    """Reads the FIFO the program's sound goes to; notes when sound starts after silence
    and when it ends again (the spans in `segments`, the starts also in `onsets`).

    SDL's disk driver writes one device buffer (441 frames, 10 ms) at a time, but through
    a buffered file, so the FIFO receives 4096 bytes (about 46 ms of sound) at once, at
    the moment the write that fills them is made. A sample is therefore placed back from
    the time its block arrived by the whole device buffers written after its own, at the
    rate the driver has been writing (which runs a little slower than real time)."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.path = path
        self.onsets = []
        # [start, end] of each stretch of sound; end is None while it still sounds. A
        # stretch ends at its last non-zero sample before a run of SILENT_RUN zeros.
        self.segments = []
        self.lock = threading.Lock()

    def run(self):
        silent = True
        zeros = 0
        total = 0
        first_at = None
        first_bytes = 0
        last_sound = 0  # stream offset of the last non-zero sample
        with open(self.path, "rb", buffering=0) as audio:
            while True:
                chunk = audio.read(65536)
                if not chunk:
                    return
                now = time.time()
                total += len(chunk)
                if first_at is None:
                    first_at, first_bytes = now, total
                span = now - first_at
                rate = (total - first_bytes) / span if span > 2.0 else 88200.0

                def place(offset):
                    # The device buffer holding this sample, and the one whose write
                    # filled the block (written now): whole buffers apart.
                    own = offset // BUFFER_BYTES
                    last = (total - 1) // BUFFER_BYTES
                    return now - (last - own) * BUFFER_BYTES / rate

                samples = memoryview(chunk[: len(chunk) // 2 * 2]).cast("h")
                if not any(samples):
                    zeros += len(samples)
                    if not silent and zeros >= SILENT_RUN:
                        self._ended(place(last_sound))
                        silent = True
                    continue
                for index, value in enumerate(samples):
                    if value == 0:
                        zeros += 1
                        if zeros >= SILENT_RUN and not silent:
                            self._ended(place(last_sound))
                            silent = True
                        continue
                    last_sound = total - len(chunk) + 2 * index
                    if silent:
                        onset = place(last_sound)
                        with self.lock:
                            self.onsets.append(onset)
                            self.segments.append([onset, None])
                        silent = False
                    zeros = 0

    def _ended(self, end):
        with self.lock:
            if self.segments and self.segments[-1][1] is None:
                self.segments[-1][1] = end

    def first_after(self, t, before):
        # An onset placed a little before the key (the rate is an average) is the key's.
        with self.lock:
            for onset in self.onsets:
                if t - 0.010 <= onset < before:
                    return onset
        return None

    def last_sound(self):
        """(end of the latest stretch of sound or None while it sounds, its start); (0, 0)
        before any sound."""
        with self.lock:
            if not self.segments:
                return 0.0, 0.0
            start, end = self.segments[-1]
            return end, start


class WindowKeys:
    def __init__(self, window):
        self.window = int(window)
        self.xdo = ctypes.CDLL("libxdo.so.3")
        self.xdo.xdo_new.restype = ctypes.c_void_p
        self.xdo.xdo_new.argtypes = [ctypes.c_char_p]
        self.xdo.xdo_send_keysequence_window.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p, ctypes.c_uint]
        self.handle = self.xdo.xdo_new(os.environ["DISPLAY"].encode())
        subprocess.run(["xdotool", "windowfocus", "--sync", str(self.window)],
                       stderr=subprocess.DEVNULL, check=False)

    def press(self, key):
        t = time.time()
        self.xdo.xdo_send_keysequence_window(self.handle, self.window, key.encode(), 12000)
        return t

    def close(self):
        pass


class TerminalKeys:
    def __init__(self, target):
        socket, self.session = target.split(":", 1)
        self.client = subprocess.Popen(
            ["tmux", "-L", socket, "-C", "attach", "-t", self.session],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def press(self, key):
        t = time.time()
        self.client.stdin.write(f"send-keys -t {self.session} {key}\n".encode())
        self.client.stdin.flush()
        return t

    def close(self):
        try:
            self.client.stdin.write(b"detach-client\n")
            self.client.stdin.close()
        except OSError:
            pass
        self.client.wait(timeout=5)


def arrivals(times_file):
    """(time, command) of every frequency command the radio received."""
    found = []
    with open(times_file) as log:
        for line in log:
            parts = line.split()
            if len(parts) == 2 and FREQUENCY_COMMAND.match(parts[1]):
                found.append(float(parts[0]))
    return found


def percentile(values, p):
    ordered = sorted(values)
    return ordered[max(0, math.ceil(p / 100 * len(ordered)) - 1)]


def figures(values):
    if not values:
        return "no samples"
    ms = [v * 1000 for v in values]
    return (f"p50 {percentile(ms, 50):6.1f}  p95 {percentile(ms, 95):6.1f}  "
            f"max {max(ms):6.1f} ms  (n={len(ms)})")


def run_condition(keys, listener, work, count, rng):
    """Presses Up/Down and F3 `count` times each; returns (command latencies, sample
    latencies, keys whose command or sound never came)."""
    presses = []
    for i in range(count):
        presses.append(("command", keys.press("Up" if i % 2 == 0 else "Down")))
        time.sleep(rng.uniform(0.55, 0.85))
        presses.append(("sample", keys.press("F3")))
        time.sleep(rng.uniform(1.4, 1.8))
    time.sleep(1.0)
    commands = arrivals(os.path.join(work, "sim.times"))
    to_command, to_sample, missed = [], [], 0
    for n, (kind, t) in enumerate(presses):
        limit = presses[n + 1][1] if n + 1 < len(presses) else t + 5.0
        if kind == "command":
            hit = next((c for c in commands if t <= c < limit), None)
            if hit is None:
                missed += 1
            else:
                to_command.append(hit - t)
        else:
            hit = listener.first_after(t, limit)
            if hit is None:
                missed += 1
            else:
                to_sample.append(hit - t)
    return to_command, to_sample, missed


def main():
    front_end, target, work, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    listener = AudioListener(os.path.join(work, "audio.pipe"))
    listener.start()
    ready = os.path.join(work, "latency.ready")
    # The shell starts the program once the FIFO has a reader, then hands over the target.
    with open(ready, "w") as f:
        f.write("listening\n")
    while not os.path.exists(os.path.join(work, "latency.go")):
        time.sleep(0.05)
    if front_end == "window":
        # The display is known only once the shell has started it: "DISPLAY WINDOW_ID".
        display, target = open(os.path.join(work, "latency.go")).read().split()
        os.environ["DISPLAY"] = display
        keys = WindowKeys(target)
    else:
        keys = TerminalKeys(target)
    rng = random.Random(17)
    device = os.path.realpath(os.path.join(work, "relay-end"))
    conditions = [
        ("(a) idle", None),
        ("(b) relay polled every second", ["poll", device, "100000"]),
        ("(c) relay bursts of 40 queries", ["bursts", device, "100000", "6"]),
    ]
    rows = []
    for name, traffic in conditions:
        client = None
        if traffic is not None:
            client = subprocess.Popen([sys.executable, TRAFFIC] + traffic,
                                      stdout=subprocess.DEVNULL)
            time.sleep(1.5)
        rows.append((name,) + run_condition(keys, listener, work, count, rng))
        if client is not None:
            client.terminate()
            client.wait()
            time.sleep(1.0)  # the relayed commands still queued drain
    keys.close()

    for name, to_command, to_sample, missed in rows:
        idle = name.startswith("(a)")
        print(f"  {name}")
        command_target = "p95 <= 10 ms" if idle else "p95 <= 250 ms, max <= 400 ms"
        met = False
        if to_command:
            p95 = percentile(to_command, 95) * 1000
            met = p95 <= 10 if idle else p95 <= 250 and max(to_command) * 1000 <= 400
        print(f"    key to command at the radio   {figures(to_command)}   "
              f"target {command_target}: {'met' if met else 'missed'}")
        sample_line = f"    key to first clip sample      {figures(to_sample)}"
        if idle:
            met = bool(to_sample) and percentile(to_sample, 95) * 1000 <= 30
            sample_line += f"   target p95 <= 30 ms: {'met' if met else 'missed'}"
        print(sample_line)
        if missed:
            print(f"    keys with no command or sound found: {missed}")


if __name__ == "__main__":
    main()
