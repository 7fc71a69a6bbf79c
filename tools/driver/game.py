"""The game's headless driver in interactive mode (`--script -`), for tools that watch the game and
choose their next move: write commands, ask for `dump -`, read the state back as one line of JSON.
See docs/script-driver.md."""

import json
import os
import subprocess
import threading
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_BINARY = ROOT / "build" / "ci" / "xianxia"
CONTENT = ROOT / "content"
EXAMPLE_RUN = CONTENT / "examples" / "example-run.json"


class GameEnded(Exception):
    """The game ended before answering; `stderr` holds what it said."""

    def __init__(self, code, stderr):
        super().__init__(f"the game ended with exit code {code}: {stderr.strip()[-400:]}")
        self.code = code
        self.stderr = stderr


class Game:
    """One headless game on its own store. Lines the game writes to standard output are collected by
    a thread, so the game never blocks on a full pipe while the caller is busy."""

    def __init__(self, store, seed, load_run=None, binary=DEFAULT_BINARY, extra=(), content=CONTENT):
        args = [str(binary), "--headless", "--seed", str(seed), "--store", str(store), "--content", str(content),
                "--script", "-"]
        if load_run is not None:
            args += ["--load-run", str(load_run)]
        args += list(extra)
        # Buffered pipes: unbuffered, every line the game writes would be read a byte at a time, which
        # costs a long run more than the game itself. What is sent is flushed at once.
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self._lines = []
        self._ready = threading.Condition()
        self._stderr = []
        self._closed = False
        threading.Thread(target=self._collect, daemon=True).start()
        self._stderr_reader = threading.Thread(target=self._collect_stderr, daemon=True)
        self._stderr_reader.start()

    def _collect(self):
        for line in self.process.stdout:
            with self._ready:
                self._lines.append(line)
                self._ready.notify_all()
        with self._ready:
            self._closed = True
            self._ready.notify_all()

    def _collect_stderr(self):
        for line in self.process.stderr:
            self._stderr.append(line.decode("utf-8", "replace"))

    def send(self, text):
        """Writes commands (lines) without waiting for the game."""
        try:
            self.process.stdin.write(text.encode())
            self.process.stdin.flush()
        except BrokenPipeError:
            raise GameEnded(self.process.wait(), self.stderr())

    def dump(self, commands=""):
        """Plays `commands`, then returns the state dump."""
        self.send(commands + "dump -\n")
        return self.next_dump()

    def next_dump(self, timeout=120):
        with self._ready:
            if not self._ready.wait_for(lambda: self._lines or self._closed, timeout):
                raise TimeoutError("no dump within %s s" % timeout)
            # A line cut short is the last the game wrote before it ended.
            if not self._lines or not self._lines[0].endswith(b"\n"):
                raise GameEnded(self.process.wait(), self.stderr())
            return json.loads(self._lines.pop(0))

    def complete_lines(self):
        """Every whole line written so far (after a kill: what the game had finished)."""
        with self._ready:
            self._ready.wait_for(lambda: self._closed, 10)
            lines, self._lines = self._lines, []
        return [line for line in lines if line.endswith(b"\n")]

    def stderr(self):
        """What the game has written to standard error so far; once it has ended, all of it (the
        reader may still be catching up with the last lines)."""
        if self.process.poll() is not None:
            self._stderr_reader.join(10)
        return "".join(self._stderr)

    def cpu_seconds(self):
        """The processor time the game has used so far (user and system), while it still runs."""
        fields = Path("/proc/%d/stat" % self.process.pid).read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def close(self):
        """Ends the input, so the game finishes its script, and returns its exit code."""
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        return self.process.wait(timeout=120)

    def kill(self):
        self.process.kill()
        self.process.wait()
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass


def remove_store(path):
    """Removes a settings database with its write-ahead log."""
    for suffix in ("", "-wal", "-shm"):
        try:
            os.remove(str(path) + suffix)
        except FileNotFoundError:
            pass


def fresh_store(folder, name="store.db"):
    path = Path(folder) / name
    remove_store(path)
    return path
