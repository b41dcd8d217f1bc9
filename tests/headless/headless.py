"""What the headless tests share: running the game binary on a script, reading the
trace it prints, reading and writing progress files, and solving a sliding board.

The binary is the one named by the KELVORO environment variable.
"""
import collections
import json
import os
import subprocess
import tempfile

KELVORO = os.environ["KELVORO"]
MARK = b"\xef\xbb\xbf"  # the byte-order mark every progress file starts with


def launch(script, *args, data_dir=None, seed=7, binary=KELVORO, timeout=120):
    """Runs `binary` headless on `script`: (exit code, trace lines, stderr).

    The data directory defaults to a scratch one that goes with the run; `args` are
    further command-line options."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "script.txt")
        with open(path, "w") as f:
            f.write(script)
        cmd = [binary, "--headless", "--script", path, "--data-dir", data_dir or tmp, "--seed", str(seed), *args]
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout)
    lines = [json.loads(line) for line in p.stdout.splitlines() if line.strip()]
    return p.returncode, lines, p.stderr


def run(script, data_dir=None, seed=7):
    """The trace lines of a run that must succeed (its stderr is the failure's message)."""
    code, lines, err = launch(script, data_dir=data_dir, seed=seed)
    if code != 0:
        raise AssertionError(err)
    return lines


def events(lines, event):
    """The trace lines of one event, in order."""
    return [l for l in lines if l["event"] == event]


def dumps(lines):
    return events(lines, "dump")


def interstitials(lines):
    """The trace lines of interstitial requests."""
    return [l for l in events(lines, "ad") if l.get("what") == "interstitial"]


def by_name(dump):
    """{name: object} of a dump."""
    return {o["name"]: o for o in dump["objects"]}


def locked_ids(dump):
    """Ids of the objects that carry a lock icon."""
    return {o["parent"] for o in dump["objects"] if o["name"] == "lockIcon"}


def read_progress(data_dir, file):
    """The members of a progress file, which must start with the byte-order mark."""
    with open(os.path.join(data_dir, "Kelvoro", file), "rb") as f:
        raw = f.read()
    assert raw.startswith(MARK), raw
    return json.loads(raw[len(MARK):])


def write_progress(data_dir, file, text):
    """Stores `text` (JSON) as a progress file, with its byte-order mark."""
    os.makedirs(os.path.join(data_dir, "Kelvoro"), exist_ok=True)
    with open(os.path.join(data_dir, "Kelvoro", file), "wb") as f:
        f.write(MARK + text.encode())


def board_cells(dump, is_cell):
    """{(column, row): (num, x, y)} of the dumped objects whose fields pass `is_cell`."""
    cells = {}
    for o in dump["objects"]:
        f = o["fields"]
        if is_cell(f):
            cells[(f["column"], f["row"])] = (f["num"], o["pos"][0], o["pos"][1])
    return cells


def reading_order(cells, n):
    """The nums of an n×n board's cells in reading order."""
    return tuple(cells[(c, r)][0] for r in range(n) for c in range(n))


def solve(start, n):
    """Cells (column, row) to touch, in order, from `start` (nums in reading order, 0
    empty) to the win: 1 … n·n − 1 with the empty cell last. A shortest way."""
    goal = tuple(list(range(1, n * n)) + [0])
    parent = {start: None}
    queue = collections.deque([start])
    while queue:
        state = queue.popleft()
        if state == goal:
            break
        e = state.index(0)
        er, ec = divmod(e, n)
        for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            r, c = er + dr, ec + dc
            if 0 <= r < n and 0 <= c < n:
                s = list(state)
                s[e], s[r * n + c] = s[r * n + c], s[e]
                s = tuple(s)
                if s not in parent:
                    parent[s] = (state, (c, r))
                    queue.append(s)
    assert goal in parent, "board cannot be solved"
    moves, s = [], goal
    while parent[s]:
        s, cell = parent[s]
        moves.append(cell)
    return moves[::-1]


def cell_taps(cells, moves, frames=8):
    """Script lines that touch each cell of `moves` where `cells` places it on screen."""
    return "".join(f"wtap {cells[cell][1]} {cells[cell][2]}\nframes {frames}\n" for cell in moves)


def row_below_board(dump, button, board_names):
    """Where a button that stands at y = -3 under a board ends up: there, or lower when
    the board (the objects of those names) reaches lower, clearing it by 0.05."""
    lowest = min(o["bounds"][1] for o in dump["objects"] if o["name"] in board_names)
    b = by_name(dump)[button]
    half = (b["bounds"][3] - b["bounds"][1]) / 2
    return min(-3.0, lowest - 0.05 - half)
