#!/usr/bin/env python3
"""areacode-lookup.exe in a real Wine console, as a user at the command prompt
sees it: Wine gives a program on a pseudo-terminal a console in the code page
of its prefix (936 under WINE_LOCALE=zh_CN) and writes what the console shows
back to the terminal as UTF-8, and it reads what is typed into the terminal as
keys typed into the console.

Usage: lookup_console_test.py WINE_RUN AREACODE_LOOKUP_EXE
"""

import os
import pty
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import tty

WINE_RUN, PROGRAM = sys.argv[1], sys.argv[2]
CHINESE = os.environ.get("WINE_LOCALE") == "zh_CN"
# The escape sequences by which Wine's console moves and hides the cursor.
ESCAPE = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]")

failures = []


def run(args, typed="", until=None, timeout=60, program=PROGRAM):
    """Runs the program on a terminal of its own, with typed waiting to be
    read, and gives its exit status (None when it was stopped or ran past the
    timeout) and the lines the console showed. The terminal is raw from the start, as Wine's console
    makes it, so that nothing typed is taken by the terminal itself. With
    until, the program is stopped once a line matches it."""
    master, slave = pty.openpty()
    tty.setraw(slave)
    os.write(master, typed.encode())
    process = subprocess.Popen(["bash", WINE_RUN, program] + args, stdin=slave, stdout=slave,
                               stderr=slave, start_new_session=True)
    os.close(slave)
    shown = b""
    deadline = time.monotonic() + timeout
    stopping = False
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.2)
        if ready:
            try:
                data = os.read(master, 65536)
            except OSError:  # the terminal closed with the program
                break
            if not data:
                break
            shown += data
        lines = ESCAPE.sub("", shown.decode("utf-8", "replace")).replace("\r", "").split("\n")
        if until and any(re.fullmatch(until, line) for line in lines):
            stopping = True
            break
        if process.poll() is not None and not ready:
            break
    # The terminal can close a moment before Wine and the wrapper have exited:
    # unless the program is to be stopped, wait for its status.
    status = None
    if not stopping:
        try:
            status = process.wait(timeout=max(1.0, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            pass
    if status is None:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
    os.close(master)
    lines = ESCAPE.sub("", shown.decode("utf-8", "replace")).replace("\r", "").split("\n")
    return status, [line.rstrip() for line in lines if line.strip()]


def expect(name, actual, expected):
    if actual != expected:
        failures.append(f"{name}: {actual!r}, expected {expected!r}")


# Chinese characters written to the console, in JSON and in a message.
status, lines = run(["--all", "--city", "广东", "--format", "json"])
expect("--all --city 广东 exits", status, 0)
labels = [re.search(r'"label":"([^"]*)"', line) for line in lines]
shown = [label.group(1) if label else line for label, line in zip(labels, lines)]
# Guangdong's 21 cities, then its county-level places, whose labels name their
# city too.
expect("--all --city 广东 shows", [(len(label.split(" ")), label[-3:]) for label in shown[:22]],
       [(2, "广东省")] * 21 + [(3, "广东省")])
expect("all of them in Guangdong", sorted({label[-3:] for label in shown}), ["广东省"])
expect("the first of them", lines[:1], ['{"code":"20","city":"Guangzhou","label":"广州市 广东省"}'])

status, lines = run(["--city", "台北"])
expect("--city 台北 exits", status, 1)
expect("--city 台北 says", lines, ['No city matches "台北".'])

# The system's message ends in one full stop: "。" on a Chinese system.
status, lines = run(["--directory", "C:\\区号\\areacode.txt", "--city", "beijing"])
expect("a missing directory exits", status, 3)
stop = "。" if CHINESE else "."
message = lines[0] if lines else ""
expect("a missing directory's message", (message.startswith('Cannot open file "C:\\区号\\areacode.txt". '),
                                         message.endswith(stop), message.endswith(stop + ".")),
       (True, True, False))

status, lines = run(["--help"])
expect("--help ends", lines[-1:], ["See areacode-lookup.txt beside this program for the details."])

# A batch typed at the console: each answer follows the line typed (which the
# console echoes), its tabs shown as spaces, the line's label last. 長沙 and
# 蘇州 are no pinyin, whatever bytes GBK gives them, and no label holds them.
# The last line shows that all were read.
status, lines = run(["--batch", "city"], typed="北京\r長沙\r蘇州\rXI AN\r",
                    until=r"XI AN\s+29\s+Xi'an\s+西安市 陕西省")
answers = [line.split() for line in lines]
expect("a typed batch", answers,
       [["北京"], ["北京", "10", "Beijing", "北京市"], ["長沙"], ["長沙"], ["蘇州"], ["蘇州"],
        ["XI", "AN"], ["XI", "AN", "29", "Xi'an", "西安市", "陕西省"]])

# Output redirected to a file or piped to another program, at the command
# prompt: written in the console's code page, which cmd's type and find read
# as the user sees them. The script is saved as Notepad saves it, in that code
# page too (where a Chinese name can be written, a Chinese one), and the
# batch's file in UTF-8.
def windows_path(path):
    return "Z:" + path.replace("/", "\\")


folder = tempfile.mkdtemp()
try:
    code_page = "cp936" if CHINESE else "cp437"
    cities, answers = ("城市.txt", "结果.txt") if CHINESE else ("cities.txt", "answers.txt")
    with open(os.path.join(folder, cities), "w", encoding="utf-8", newline="") as batch:
        batch.write("beijing\r\n苏州\r\n")
    script = os.path.join(folder, "lookup.bat")
    with open(script, "w", encoding=code_page, newline="") as commands:
        commands.write("@echo off\r\n"
                       f"cd /d {windows_path(folder)}\r\n"
                       f'"{windows_path(PROGRAM)}" --batch city < {cities} > {answers}\r\n'
                       f"type {answers}\r\n"
                       f'"{windows_path(PROGRAM)}" --batch city < {cities} | find "Suzhou"\r\n')
    status, lines = run(["/c", windows_path(script)], program="cmd")
    # Where the code page lacks the characters, they are "?".
    suzhou, beijing_label, suzhou_label = (("苏州", "北京市", "苏州市 江苏省") if CHINESE
                                           else ("??", "???", "??? ???"))
    expect("type and find show", [line.split() for line in lines],
           [["beijing", "10", "Beijing", beijing_label],
            [suzhou, "512", "Suzhou"] + suzhou_label.split(),
            [suzhou, "512", "Suzhou"] + suzhou_label.split()])
    with open(os.path.join(folder, answers), "rb") as written:
        expect("the file's bytes", written.read(),
               f"beijing\t10\tBeijing\t{beijing_label}\n{suzhou}\t512\tSuzhou\t{suzhou_label}\n"
               .encode(code_page))
finally:
    shutil.rmtree(folder)

if failures:
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    sys.exit(1)
print("console checks passed")
