#!/usr/bin/env python3
"""What the operator hears, read back from the audio the program handed to the device.

make DIR NAME...   writes DIR/NAME.wav for every clip name: 40 ms of one constant sample
                   value per clip (44.1 kHz, 16-bit mono, the device format, so nothing is
                   converted), and a names.txt mapping values to names.
read DIR RAWFILE   prints the clip names heard in order, one per line: each run of a clip's
                   value is one clip (silence between runs is ignored).
"""
import array
import os
import struct
import sys

RATE = 44100
FRAMES = RATE * 40 // 1000


def value_of(index):
    return 1000 + 97 * index


def make(folder, names):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "names.txt"), "w") as table:
        for index, name in enumerate(names):
            value = value_of(index)
            data = struct.pack("<h", value) * FRAMES
            file_name = name if name.lower().endswith(".wav") else name + ".wav"
            with open(os.path.join(folder, file_name), "wb") as wav:
                wav.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
                wav.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16))
                wav.write(b"data" + struct.pack("<I", len(data)) + data)
            table.write(f"{value} {name}\n")


def heard(folder, raw_file):
    names = {}
    with open(os.path.join(folder, "names.txt")) as table:
        for line in table:
            value, name = line.split(" ", 1)
            names[int(value)] = name.strip()
    data = open(raw_file, "rb").read()
    data = data[: len(data) // 2 * 2]
    samples = array.array("h")
    samples.frombytes(data)
    out = []
    previous = 0
    for sample in samples:
        if sample != previous and sample in names:
            out.append(names[sample])
        previous = sample
    return out


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2], sys.argv[3:])
    elif sys.argv[1] == "read":
        print("\n".join(heard(sys.argv[2], sys.argv[3])))
