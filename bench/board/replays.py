"""Contest submissions verified per second: tickets fetched first, then N genuine-looking submissions
(a press every 6 frames through the run) posted by C parallel clients; prints submissions per second
and, with the CPU time the server and its replay children used, per core.

    replays.py PORT TOKEN N C SERVER_PID
"""
import http.client
import json
import os
import sys
import threading
import time
import uuid

port, token, n, c, pid = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
hdr = {"Authorization": "Bearer " + token, "Content-Type": "application/json"}


def call(path, body):
    con = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    con.request("POST", path, json.dumps(body), hdr)
    r = con.getresponse()
    data = json.loads(r.read())
    con.close()
    return r.status, data


tickets = [call("/v1/tickets", {"game": "contest"})[1]["ticket"] for _ in range(n)]
presses = list(range(300, 1190, 6))
score = len(presses)
statuses = []
lock = threading.Lock()


def cpu():
    # The server's own time and that of its waited-for children (the replays), in seconds.
    with open("/proc/%d/stat" % pid) as f:
        v = f.read().rsplit(")", 1)[1].split()
    return sum(int(x) for x in v[11:15]) / os.sysconf("SC_CLK_TCK")


def worker(mine):
    for t in mine:
        s, _ = call("/v1/scores", {"id": uuid.uuid4().hex, "board": "contest", "score": score, "ticket": t,
                                   "inputs": {"presses": presses}})
        with lock:
            statuses.append(s)


cpu0, t0 = cpu(), time.time()
threads = [threading.Thread(target=worker, args=(tickets[k::c],)) for k in range(c)]
for t in threads:
    t.start()
for t in threads:
    t.join()
wall, used = time.time() - t0, cpu() - cpu0
ok = statuses.count(201)
print("replays: %d accepted of %d in %.2f s with %d clients: %.1f per second; %.2f CPU s: %.1f per core-second"
      % (ok, n, wall, c, ok / wall, used, ok / used))
