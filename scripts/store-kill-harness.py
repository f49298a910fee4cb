#!/usr/bin/env python3
"""Kills autopiloted games at random moments and checks that their progress survived.

Each lane is one player: its own settings store, played by `skirmish sim --autopilot` over and
over. Every run is killed with SIGKILL at a random moment. Then:

- every value the run's trace reported as `store_write` is in the store (the last value of each
  key; keys the run never wrote keep the value they had before it), read from a copy of the files
  exactly as the kill left them;
- the game starts on the store: it is not set aside, and the level, score and switches the game
  loads are those values.

A trace's partial last line is ignored. A kill between a value's commit and its trace line leaves
one value the trace never reported; such a store is accepted only when a replay of the same run
(same store, same seed: the same game) makes exactly that write next.

With --mode power-loss each run is stopped (SIGSTOP) at the random moment, its files are copied,
and the copy's WAL is torn as a sudden stop of the machine could leave it: cut at a random byte,
or a random stretch overwritten with garbage or zeros. The game must start on the torn copy with
every write whose commit lies wholly before the tear and none after it, or set the copy aside,
say so, and start fresh. The lane then goes on from the killed store as in the kill mode.

Exit status 0 when every check held, 1 otherwise, 2 for bad usage.
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

STORE = "settings.db"
COMPANIONS = ("-wal", "-shm")
MOVED_ASIDE = "is not a usable settings file"
# What the game loads from the store on start, as UIManager fields: (field, key, first-run value).
LOADED = (
    ("currentLevel", "Level", 1),
    ("score", "Score", 0.0),
    ("loopCount", "LoopCount", 0),
    ("isSoundEnabled", "Sound", 1),
    ("isVibrationEnabled", "Vibration", 1),
)
NEVER_ENDS = "1000000"  # game seconds: a killed run never reaches its end
REPLAY_MARGIN = 60.0  # game seconds a replay runs past the trace's last line


class HarnessError(Exception):
    """Something the harness itself could not do: a process hung or would not start."""


def run(command, timeout, **kwargs):
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=timeout, **kwargs)
    except subprocess.TimeoutExpired:
        raise HarnessError(f"gave up after {timeout} s waiting for: {' '.join(command)}")


def copy_store(source_dir, target_dir):
    """Copies the store's files as they stand; the target holds nothing else."""
    shutil.rmtree(target_dir, ignore_errors=True)
    target_dir.mkdir(parents=True)
    for suffix in ("",) + COMPANIONS:
        source = source_dir / (STORE + suffix)
        if source.exists():
            shutil.copyfile(source, target_dir / (STORE + suffix))


def read_store(folder, scratch):
    """The key/value table of the store in `folder`, read from a scratch copy so that SQLite's
    recovery never touches the files under test. None when SQLite cannot read it."""
    copy_store(folder, scratch)
    try:
        db = sqlite3.connect(scratch / STORE)
        try:
            tables = db.execute("SELECT name FROM sqlite_schema WHERE type = 'table'").fetchall()
            if ("kv",) not in tables:
                return {}
            return dict(db.execute("SELECT key, value FROM kv"))
        finally:
            db.close()
    except sqlite3.DatabaseError:
        return None


def read_trace(path):
    """The trace's complete lines as JSON objects. A partial last line is what a kill leaves and
    is dropped; a broken line before it is an error."""
    data = path.read_bytes() if path.exists() else b""
    lines = data.split(b"\n")
    lines.pop()  # after the last newline: empty, or the line the kill cut
    events = []
    for number, line in enumerate(lines, 1):
        try:
            events.append(json.loads(line))
        except ValueError:
            raise AssertionError(f"{path}: line {number} is not whole: {line[:80]!r}")
    return events


def store_writes(events):
    return [(e["key"], e["value"]) for e in events if e["event"] == "store_write"]


def after(state, writes):
    result = dict(state)
    result.update(writes)
    return result


def changing(state, writes):
    """The writes that changed a value; SQLite commits nothing for one that rewrites the same."""
    state = dict(state)
    changes = []
    for key, value in writes:
        if state.get(key) != value:
            changes.append((key, value))
            state[key] = value
    return changes


def differences(expected, found):
    """One text per key whose value is not the expected one."""
    return [f"{k}: expected {expected.get(k)}, found {found.get(k)}"
            for k in sorted(set(expected) | set(found)) if expected.get(k) != found.get(k)]


# --- The WAL as SQLite writes it: a 32-byte header, then frames of a 24-byte header and a page,
# chained by salts and a running checksum. A frame whose commit field is set ends a transaction.

WAL_MAGIC = (0x377F0682, 0x377F0683)


def wal_checksum(data, s0, s1, big_endian):
    words = struct.unpack((">" if big_endian else "<") + f"{len(data) // 4}I", data)
    for i in range(0, len(words), 2):
        s0 = (s0 + words[i] + s1) & 0xFFFFFFFF
        s1 = (s1 + words[i + 1] + s0) & 0xFFFFFFFF
    return s0, s1


def wal_commit_ends(wal):
    """Byte offsets where each valid transaction of the WAL ends, in order."""
    if len(wal) < 32:
        return []
    magic, _, page_size, _, salt1, salt2, c0, c1 = struct.unpack(">8I", wal[:32])
    if magic not in WAL_MAGIC:
        return []
    big_endian = magic & 1
    s0, s1 = wal_checksum(wal[:24], 0, 0, big_endian)
    if (s0, s1) != (c0, c1):
        return []
    frame = 24 + page_size
    ends = []
    offset = 32
    while offset + frame <= len(wal):
        _, commit, f_salt1, f_salt2, f_c0, f_c1 = struct.unpack(">6I", wal[offset : offset + 24])
        if (f_salt1, f_salt2) != (salt1, salt2):
            break
        s0, s1 = wal_checksum(wal[offset : offset + 8], s0, s1, big_endian)
        s0, s1 = wal_checksum(wal[offset + 24 : offset + frame], s0, s1, big_endian)
        if (s0, s1) != (f_c0, f_c1):
            break
        offset += frame
        if commit:
            ends.append(offset)
    return ends


def tear(wal_path, rng):
    """Tears the WAL copy as a sudden stop might; returns (kind, first byte that changed)."""
    data = bytearray(wal_path.read_bytes())
    size = len(data)
    at = rng.randrange(size + 1)
    kind = rng.choice(("cut", "garbage", "zeros"))
    if kind == "cut":
        del data[at:]
    else:
        length = rng.randrange(1, 8193)
        filler = rng.randbytes(length) if kind == "garbage" else bytes(length)
        original = bytes(data[at : at + length])
        data[at : at + length] = filler
        # Zeros over a page's free space change nothing: the tear starts where a byte changed.
        same = 0
        while same < len(original) and original[same] == filler[same]:
            same += 1
        at = at + same if same < len(original) else size
    wal_path.write_bytes(bytes(data))
    return kind, at


class Tally:
    def __init__(self, kills):
        self.lock = threading.Lock()
        self.counts = {}
        self.failures = []
        self.kills = kills
        self.levels = (float("inf"), 0)  # lowest and highest
        self.started = time.monotonic()

    def add(self, name, amount=1):
        with self.lock:
            self.counts[name] = self.counts.get(name, 0) + amount
            return self.counts[name]

    def killed(self, level):
        """Counts a kill checked and the level the game then started on; a long count says how
        far it has gone every tenth of it."""
        with self.lock:
            self.levels = (min(self.levels[0], level), max(self.levels[1], level))
        done = self.add("kills")
        if self.kills >= 100 and done % (self.kills // 10) == 0:
            print(f"  {done} kills, {time.monotonic() - self.started:.0f} s", flush=True)

    def fail(self, text):
        with self.lock:
            self.failures.append(text)
        print("FAIL: " + text, file=sys.stderr, flush=True)

    def get(self, name):
        return self.counts.get(name, 0)


class Lane:
    """One player: a store played, killed and reopened in turn."""

    def __init__(self, number, args, tally):
        self.args = args
        self.tally = tally
        self.rng = random.Random(f"{args.seed}/{number}")
        self.dir = args.work / f"lane{number}"
        self.game = self.dir / "game"
        self.name = f"lane {number}"

    def sim(self, store_dir, *options):
        command = [str(self.args.skirmish), "sim", "--store", str(store_dir / STORE)]
        if self.args.content:
            command += ["--content", str(self.args.content)]
        return command + list(options)

    def start_game(self, store_dir, label):
        """Starts the game on a store for a moment; returns (set aside, the values it loaded)."""
        trace = self.dir / "start.jsonl"
        result = run(
            self.sim(store_dir, "--seed", "1", "--script", str(self.args.probe_script),
                     "--trace", str(trace)),
            self.args.timeout,
        )
        if result.returncode != 0:
            raise AssertionError(f"{label}: the game did not start cleanly "
                                 f"(status {result.returncode}): {result.stderr.strip()}")
        loaded = {e["field"]: e["value"] for e in read_trace(trace) if e["event"] == "probe"}
        return MOVED_ASIDE in result.stderr, loaded

    def check_loaded(self, label, state, loaded):
        for field, key, first_run in LOADED:
            expected = state.get(key, first_run)
            if field.startswith("is"):  # a switch: 1 in the store is on
                expected = expected == 1
            if loaded.get(field) != expected:
                raise AssertionError(f"{label}: the game loaded {field} = {loaded.get(field)}, "
                                     f"the store holds {key} = {state.get(key)}")

    def killed_run(self, seed, moment):
        """Plays until the moment, then kills; in the power-loss mode the files are copied first,
        as a stopped process left them. Returns the run's trace events."""
        trace = self.dir / "run.jsonl"
        trace.unlink(missing_ok=True)
        game = subprocess.Popen(
            self.sim(self.game, "--autopilot", "--seed", str(seed), "--seconds", NEVER_ENDS,
                     "--trace", str(trace)),
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
        )
        try:
            time.sleep(moment)
            if self.args.mode == "power-loss":
                game.send_signal(signal.SIGSTOP)
                copy_store(self.game, self.dir / "stopped")
        finally:
            game.send_signal(signal.SIGKILL)  # also when the harness itself is stopped
        try:
            _, errors = game.communicate(timeout=self.args.timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"{self.name}: a killed game did not go within {self.args.timeout} s")
        if game.returncode != -signal.SIGKILL:
            raise AssertionError(f"{self.name}: the game ended before its kill "
                                 f"(status {game.returncode}): {errors.strip()}")
        if MOVED_ASIDE in errors:
            self.tally.add("set aside")
            raise AssertionError(f"{self.name}: the killed run set its store aside: {errors}")
        return read_trace(trace)

    def replay_next_write(self, seed, traced, last_time):
        """The write the run made after its traced ones, from a replay of the same run."""
        replay = self.dir / "replay"
        copy_store(self.dir / "before", replay)
        trace = self.dir / "replay.jsonl"
        result = run(
            self.sim(replay, "--autopilot", "--seed", str(seed),
                     "--seconds", str(last_time + REPLAY_MARGIN), "--trace", str(trace)),
            self.args.timeout,
        )
        if result.returncode != 0:
            raise AssertionError(f"{self.name}: the replay failed: {result.stderr.strip()}")
        writes = store_writes(read_trace(trace))
        if writes[: len(traced)] != traced:
            raise AssertionError(f"{self.name}: the replay of seed {seed} wrote otherwise")
        return writes[len(traced)] if len(writes) > len(traced) else None

    def check_written(self, label, before, events, seed, found):
        """Checks a store against the run's trace; returns the run's writes the store holds: the
        traced ones, and one more when the kill fell between a commit and its line."""
        traced = store_writes(events)
        if found is None:
            raise AssertionError(f"{label}: SQLite cannot read the store")
        expected = after(before, traced)
        if found == expected:
            return traced
        last_time = events[-1]["t"] if events else 0.0
        following = self.replay_next_write(seed, traced, last_time)
        if following is not None and found == after(expected, [following]):
            self.tally.add("in flight")
            return traced + [following]
        wrong = differences(expected, found)
        self.tally.add("lost writes", len(wrong))
        raise AssertionError(f"{label}: {len(traced)} writes traced, the store differs: "
                             + "; ".join(wrong))

    def check_torn(self, kill, before, writes_in_store):
        torn = self.dir / "torn"
        copy_store(self.dir / "stopped", torn)
        wal = torn / (STORE + "-wal")
        if not wal.exists():
            self.tally.add("no WAL yet")
            return
        if (torn / STORE).read_bytes() != (self.dir / "before" / STORE).read_bytes():
            # A checkpoint synced the WAL into the file: tearing its synced part is no sudden
            # stop. The runs are short enough never to reach one.
            self.tally.add("checkpointed")
            return
        commits = wal_commit_ends(wal.read_bytes())
        kind, at = tear(wal, self.rng)
        self.tally.add(f"torn: {kind}")
        kept = sum(1 for end in commits if end <= at)
        label = f"{self.name} power loss {kill} ({kind} at byte {at})"
        found = read_store(torn, self.dir / "scratch")
        set_aside, loaded = self.start_game(torn, label)
        if set_aside:
            self.tally.add("power loss set aside")
            self.check_loaded(label + " after starting fresh", {}, loaded)
            return
        if found is None:
            raise AssertionError(f"{label}: SQLite cannot read the copy, yet the game kept it")
        changes = changing(before, writes_in_store)
        if len(changes) != len(commits):
            raise AssertionError(f"{label}: the WAL holds {len(commits)} transactions for "
                                 f"{len(changes)} writes that changed a value")
        expected = after(before, changes[:kept])
        if found != expected:
            self.tally.add("lost before the tear")
            raise AssertionError(f"{label}: {kept} of {len(commits)} commits lie before the "
                                 "tear, the store differs: " + "; ".join(differences(expected, found)))
        self.tally.add("writes torn off", len(commits) - kept)
        self.check_loaded(label, found, loaded)

    def play(self, kills):
        shutil.rmtree(self.dir, ignore_errors=True)
        self.game.mkdir(parents=True)
        _, loaded = self.start_game(self.game, f"{self.name} first start")
        self.check_loaded(f"{self.name} first start", {}, loaded)
        for kill in range(kills):
            copy_store(self.game, self.dir / "before")
            before = read_store(self.dir / "before", self.dir / "scratch")
            seed = self.rng.randrange(1, 2**31)
            moment = self.rng.uniform(0, self.args.max_run)
            label = f"{self.name} kill {kill} (seed {seed}, {moment:.3f} s)"
            try:
                events = self.killed_run(seed, moment)
                checked = self.dir / "killed"
                copy_store(self.game if self.args.mode == "kill" else self.dir / "stopped", checked)
                found = read_store(checked, self.dir / "scratch")
                in_store = self.check_written(label, before, events, seed, found)
                self.tally.add("writes checked", len(in_store))
                if self.args.mode == "power-loss":
                    self.check_torn(kill, before, in_store)
                set_aside, loaded = self.start_game(self.game, label + " reopened")
                if set_aside:
                    self.tally.add("set aside")
                    raise AssertionError(f"{label}: the game set the killed store aside")
                self.check_loaded(label + " reopened", found, loaded)
                self.tally.killed(loaded["currentLevel"])
            except AssertionError as failure:
                self.tally.fail(str(failure))
                keep = self.args.work / "failures" / f"{self.name.replace(' ', '')}-kill{kill}"
                shutil.copytree(self.dir, keep, dirs_exist_ok=True)
                return


PROBE_SCRIPT = {
    "steps": [{"at": 0, "do": "probe", "target": {"type": "UIManager"}, "field": field}
              for field, _, _ in LOADED]
    + [{"at": 0.1, "do": "quit"}]
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--skirmish", type=Path, required=True, help="the skirmish binary")
    parser.add_argument("--content", type=Path, help="the content folder (default: the binary's)")
    parser.add_argument("--mode", choices=("kill", "power-loss"), default="kill")
    parser.add_argument("--kills", type=int, default=1000, help="kills in all lanes together")
    parser.add_argument("--jobs", type=int, default=2, help="lanes played at once")
    parser.add_argument("--max-run", type=float, default=1.0,
                        help="wall seconds a run may last before its kill; the moment is drawn "
                             "evenly from 0 to this")
    parser.add_argument("--seed", type=int, default=None, help="seed of the harness's draws")
    parser.add_argument("--timeout", type=float, default=60.0,
                        help="wall seconds to wait for one game before giving up")
    parser.add_argument("--work", type=Path, help="folder for the lanes (default: a temporary "
                        "one, removed unless something failed)")
    args = parser.parse_args()
    if args.kills < 1 or args.jobs < 1 or args.max_run <= 0 or args.timeout <= 0:
        parser.error("--kills, --jobs, --max-run and --timeout must be positive")
    if not os.access(args.skirmish, os.X_OK):
        parser.error(f"{args.skirmish} is not an executable")
    if args.seed is None:
        args.seed = random.randrange(2**31)
    temporary = args.work is None
    args.work = Path(tempfile.mkdtemp(prefix="store-kill-harness-")) if temporary else args.work
    shutil.rmtree(args.work / "failures", ignore_errors=True)
    args.work.mkdir(parents=True, exist_ok=True)
    args.probe_script = args.work / "probe.json"
    args.probe_script.write_text(json.dumps(PROBE_SCRIPT))

    tally = Tally(args.kills)
    lanes = [Lane(n, args, tally) for n in range(args.jobs)]
    shares = [args.kills // args.jobs + (n < args.kills % args.jobs) for n in range(args.jobs)]
    errors = []

    def play(lane, kills):
        try:
            lane.play(kills)
        except (HarnessError, AssertionError, OSError) as error:
            errors.append(f"{lane.name}: {error}")

    threads = [threading.Thread(target=play, args=(lane, share))
               for lane, share in zip(lanes, shares) if share]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    seconds = time.monotonic() - tally.started

    counts = tally.counts
    print(f"{args.mode}: {tally.get('kills')} of {args.kills} kills in {seconds:.1f} s, "
          f"{args.jobs} lanes, seed {args.seed}")
    print(f"  writes checked {tally.get('writes checked')}, lost writes {tally.get('lost writes')}, "
          f"set aside {tally.get('set aside')}, committed but killed before traced "
          f"{tally.get('in flight')}")
    if args.mode == "power-loss":
        kinds = ", ".join(f"{k.split(': ')[1]} {v}" for k, v in sorted(counts.items())
                          if k.startswith("torn: "))
        print(f"  copies torn: {kinds or 'none'}; not torn: no WAL yet {tally.get('no WAL yet')}, "
              f"checkpointed {tally.get('checkpointed')}; "
              f"writes torn off past the tear {tally.get('writes torn off')}, lost before the tear "
              f"{tally.get('lost before the tear')}, set aside and started fresh "
              f"{tally.get('power loss set aside')}")
    if tally.get("kills"):
        print(f"  the games started on levels {tally.levels[0]} to {tally.levels[1]}")
    for error in errors:
        print("ERROR: " + error, file=sys.stderr)
    failed = errors or tally.failures or tally.get("kills") != args.kills
    if failed:
        print(f"failed; the lanes are in {args.work}", file=sys.stderr)
        return 1
    if temporary:
        shutil.rmtree(args.work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
