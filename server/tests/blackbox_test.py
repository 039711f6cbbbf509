"""Black-box tests of bungeo-board: the real server on the database named by the command line.

    blackbox_test.py BINARY sqlite          a fresh SQLite file
    blackbox_test.py BINARY postgresql      the cluster of the environment (pg_virtualenv sets it)
"""
import http.client
import json
import os
import random
import signal
import sys
import tempfile
import threading
import time
import unittest
import uuid

sys.path.insert(0, os.path.dirname(__file__))
from board_server import Server  # noqa: E402

BINARY = sys.argv[1]
KIND = sys.argv[2]
TMP = tempfile.mkdtemp(prefix="board-test-")


def new_db():
    if KIND == "sqlite":
        return "sqlite:" + os.path.join(TMP, uuid.uuid4().hex + ".db")
    # One schema-free database per server start: a fresh database of the cluster.
    import subprocess
    name = "board_" + uuid.uuid4().hex[:12]
    subprocess.run(["createdb", name], check=True)
    return "postgresql:dbname=" + name


def pid():
    return uuid.uuid4().hex


# A contest's press frames: one press every `step` frames from `first`, `n` of them.
def presses(first, step, n):
    return [first + step * k for k in range(n)]


# The contest counts presses in its frames 295 to 1195.
def counted(frames):
    return sum(1 for f in frames if 295 <= f <= 1195)


class Board(unittest.TestCase):
    server = None

    @classmethod
    def setUpClass(cls):
        cls.server = Server(BINARY, new_db(), ["--rate-address", "100000", "--burst-address", "100000",
                                               "--rate-token", "100000", "--burst-token", "100000"],
                            log=os.path.join(TMP, "server.log")).start()

    @classmethod
    def tearDownClass(cls):
        assert cls.server.stop() == 0

    def req(self, *a, **k):
        return self.server.request(*a, **k)

    def ticket(self, token, game):
        status, body = self.req("POST", "/v1/tickets", {"game": game}, token=token)
        self.assertEqual(status, 201, body)
        return body

    # ---- accounts ------------------------------------------------------------------------
    def test_nicknames(self):
        good = [("붕어빵", "붕어빵"), ("Bungeo12", "Bungeo12"), ("가" * 12, "가" * 12), ("e\u0301", "\u00e9"),
                ("\u1100\u1161", "가")]  # NFC: decomposed forms come back composed
        for given, stored in good:
            status, body = self.req("POST", "/v1/accounts", {"nickname": given})
            self.assertEqual(status, 201, (given, body))
            self.assertEqual(body["nickname"], stored)
            self.assertEqual(len(body["token"]), 64)  # 256 bits
        bad = ["", "가" * 13, "a b", "a\u200bb", "\u202eab", "a\u0000b", "a\tb", "\u3164", "ab\u2066", "😀",
               "a-b", "Ж", "١٢٣", "a\u00ad"]
        for nick in bad:
            status, body = self.req("POST", "/v1/accounts", {"nickname": nick})
            self.assertEqual(status, 400, (nick, body))
            self.assertEqual(body["error"], "bad_nickname")

    def test_tokens_are_checked_and_only_their_hash_is_stored(self):
        token, _ = self.server.sign_up("토큰")
        self.assertEqual(self.req("POST", "/v1/tickets", {"game": "contest"}, token=token)[0], 201)
        for wrong in [None, "", "x" * 64, token[:-1] + ("0" if token[-1] != "0" else "1"), token + "00"]:
            status, body = self.req("POST", "/v1/tickets", {"game": "contest"}, token=wrong)
            self.assertEqual(status, 401, (wrong, body))
        if KIND == "sqlite":
            with open(self.server.db[len("sqlite:"):], "rb") as f:
                self.assertNotIn(token.encode(), f.read())

    # ---- bounded boards -------------------------------------------------------------------
    def test_bounded_boards(self):
        token, me = self.server.sign_up("한계", play_time=10)
        cases = [("money", 321300000, 201), ("money", 321300001, 400), ("money", 1.5, 400),
                 ("touches", 20 * 60 * 10, 201), ("touches", 20 * 60 * 12, 400),
                 ("time", 10.5, 201), ("time", 13, 400), ("touches", -1, 400), ("nothing", 1, 400)]
        for board, score, want in cases:
            status, body = self.req("POST", "/v1/scores", {"id": pid(), "board": board, "score": score}, token=token)
            self.assertEqual(status, want, (board, score, body))
        status, body = self.req("GET", "/v1/boards/money/me", token=token)
        self.assertEqual(body["score"], 321300000)

    def test_top_rank_and_neighbours(self):
        scores = [5, 9, 9, 1, 7, 3]
        players = []
        for k, s in enumerate(scores):
            token, me = self.server.sign_up("순위%d" % k, play_time=1000)
            status, _ = self.req("POST", "/v1/scores", {"id": pid(), "board": "time", "score": s + 0.25}, token=token)
            self.assertEqual(status, 201)
            players.append((token, me, s))
        # A lower post later keeps the best.
        self.assertEqual(self.req("POST", "/v1/scores", {"id": pid(), "board": "time", "score": 0},
                                  token=players[0][0])[0], 201)
        status, body = self.req("GET", "/v1/boards/time?n=100")
        ours = [e for e in body["entries"] if e["nickname"].startswith("순위")]
        self.assertEqual([e["score"] for e in ours], [9.25, 9.25, 7.25, 5.25, 3.25, 1.25])
        self.assertEqual([e["rank"] for e in ours][:2], [ours[0]["rank"]] * 2)  # equal scores share a rank
        token, me, s = players[4]  # 7.25: two above it
        status, body = self.req("GET", "/v1/boards/time/me?k=1", token=token)
        self.assertEqual(status, 200)
        self.assertEqual(body["score"], 7.25)
        self.assertEqual([e["score"] for e in body["around"]], [9.25, 7.25, 5.25])
        self.assertEqual(body["rank"], ours[0]["rank"] + 2)
        status, body = self.req("GET", "/v1/boards/contest/me", token=token)
        self.assertEqual((status, body["rank"]), (200, None))

    def test_a_post_id_counts_once(self):
        token, _ = self.server.sign_up("한번", play_time=100)
        post = {"id": pid(), "board": "time", "score": 50}
        first = self.req("POST", "/v1/scores", post, token=token)
        again = self.req("POST", "/v1/scores", post, token=token)
        self.assertEqual(first[0], 201)
        self.assertEqual(again[0], 200)
        self.assertTrue(again[1]["duplicate"])

    # ---- the contest ----------------------------------------------------------------------
    def contest(self, token, frames, score, ticket=None, post_id=None):
        body = {"id": post_id or pid(), "board": "contest", "score": score, "inputs": {"presses": frames}}
        if ticket is not False:
            body["ticket"] = ticket or self.ticket(token, "contest")["ticket"]
        return self.req("POST", "/v1/scores", body, token=token)

    def test_contest_replayed(self):
        token, _ = self.server.sign_up("대회")
        frames = presses(200, 7, 150)  # 7 frames apart: about 8.6 a second, before and through the run
        status, body = self.contest(token, frames, counted(frames))
        self.assertEqual(status, 201, body)
        self.assertTrue(body["verified"])
        self.assertEqual(self.req("GET", "/v1/boards/contest/me", token=token)[1]["score"], counted(frames))

    def test_contest_forgeries_are_refused_and_nothing_recorded(self):
        token, _ = self.server.sign_up("가짜")
        honest = presses(300, 6, 100)
        used = self.ticket(token, "contest")["ticket"]
        self.assertEqual(self.contest(token, honest, 100, ticket=used)[0], 201)
        other, _ = self.server.sign_up("남의표")
        foreign = self.ticket(other, "contest")["ticket"]
        fishing = self.ticket(token, "fishing")["ticket"]
        cases = [
            ("no ticket", self.contest(token, honest, 100, ticket=False), "ticket_required"),
            ("reused ticket", self.contest(token, honest, 100, ticket=used), "bad_ticket"),
            ("foreign ticket", self.contest(token, honest, 100, ticket=foreign), "bad_ticket"),
            ("ticket of fishing", self.contest(token, honest, 100, ticket=fishing), "bad_ticket"),
            ("unknown ticket", self.contest(token, honest, 100, ticket="0" * 32), "bad_ticket"),
            ("more than the inputs give", self.contest(token, honest, 101), "score_mismatch"),
            ("100 presses a second", self.contest(token, presses(300, 2, 300), 300), "bad_inputs"),
            ("presses past the end", self.contest(token, [300, 5000], 1), "bad_inputs"),
            ("presses out of order", self.contest(token, [400, 300], 2), "bad_inputs"),
            ("not frames", self.contest(token, ["a"], 1), "bad_inputs"),
        ]
        for name, (status, body), code in cases:
            self.assertEqual((status, body["error"]), (400, code), name)
        status, body = self.req("GET", "/v1/boards/contest/me", token=token)
        self.assertEqual(body["score"], 100)

    def test_contest_replayed_side_by_side_in_threads_and_in_processes(self):
        # The same presses replayed at once by many requests give one count, in either mode.
        for extra in [[], ["--replay-processes"]]:
            s = Server(BINARY, new_db(), extra).start()
            try:
                token, _ = s.sign_up("동시")
                frames = presses(250, 5, 190)
                tickets = [s.request("POST", "/v1/tickets", {"game": "contest"}, token=token)[1]["ticket"]
                           for _ in range(8)]
                answers = []

                def post(t):
                    answers.append(s.request("POST", "/v1/scores", {"id": pid(), "board": "contest",
                                                                    "score": counted(frames), "ticket": t,
                                                                    "inputs": {"presses": frames}}, token=token)[0])
                threads = [threading.Thread(target=post, args=(t,)) for t in tickets]
                for th in threads:
                    th.start()
                for th in threads:
                    th.join()
                self.assertEqual(answers, [201] * 8, extra)
            finally:
                self.assertEqual(s.stop(), 0)

    def test_expired_ticket(self):
        short = Server(BINARY, new_db(), ["--ticket-seconds", "0.5"]).start()
        try:
            token, _ = short.sign_up("만료")
            t = short.request("POST", "/v1/tickets", {"game": "contest"}, token=token)[1]["ticket"]
            time.sleep(1)
            status, body = short.request("POST", "/v1/scores", {"id": pid(), "board": "contest", "score": 0,
                                                                 "ticket": t, "inputs": {"presses": []}}, token=token)
            self.assertEqual((status, body["error"]), (400, "bad_ticket"))
        finally:
            self.assertEqual(short.stop(), 0)

    # ---- fishing -------------------------------------------------------------------------
    def test_fishing_catches_come_from_the_seed(self):
        token, _ = self.server.sign_up("낚시")
        t = self.ticket(token, "fishing")
        self.assertIn("seed", t)
        catches = fish_catches(int(t["seed"]), 3)
        casts = [{"frame": 100 + 50 * k, "catch": c} for k, c in enumerate(catches)]
        body = {"id": pid(), "board": "fishing", "score": max(catches), "ticket": t["ticket"],
                "inputs": {"casts": casts}}
        wrong = dict(body, inputs={"casts": [dict(casts[0], catch=casts[0]["catch"] + 1)] + casts[1:]})
        status, answer = self.req("POST", "/v1/scores", wrong, token=token)
        self.assertEqual((status, answer["error"]), (400, "bad_inputs"), answer)
        status, answer = self.req("POST", "/v1/scores", body, token=token)
        self.assertEqual(status, 201, answer)
        self.assertEqual(answer["score"], max(catches))

    # ---- bad input -----------------------------------------------------------------------
    def test_bad_requests_never_fail_the_server(self):
        token, _ = self.server.sign_up("나쁜")
        bodies = [b"", b"{", b"[]", b"null", b'{"nickname": 5}', b"\xff\xfe{}", b'{"nickname": "\xc3"}',
                  b'{"nickname": "a\'; DROP TABLE accounts; --"}', b"[" * 5000 + b"]" * 5000,
                  b'{"id": "x\' OR 1=1 --", "board": "money", "score": 1}',
                  b'{"id": "a", "board": "money", "score": 1e999}', b'{"id": "a", "board": "money\\u0000", "score": 1}']
        for raw in bodies:
            for path in ["/v1/accounts", "/v1/scores", "/v1/tickets"]:
                status, body = self.req("POST", path, raw=raw, token=token)
                self.assertIn(status, (400, 401), (path, raw[:40], body))
                self.assertIn("error", body)
        status, _ = self.req("POST", "/v1/accounts", raw=b'{"nickname": "' + b"a" * 70000 + b'"}')
        self.assertEqual(status, 413)
        for path in ["/v1/boards/none", "/v1/boards/money?n=abc", "/v1/boards/money?n=-5", "/v1/nothing",
                     "/v1/boards/money/me?k=999999999999"]:
            status, body = self.req("GET", path, token=token)
            self.assertIn(status, (200, 404), (path, body))
        self.assertEqual(self.req("GET", "/healthz")[0], 200)
        self.assertEqual(self.req("GET", "/v1/boards/money/me")[0], 401)
        _, m = self.req("GET", "/metrics")
        self.assertIn("bungeo_board_requests_total", m)
        self.assertNotIn('status="500"', m)

    def test_rate_limits(self):
        tight = Server(BINARY, new_db(), ["--rate-address", "1", "--burst-address", "5"]).start()
        try:
            statuses = [tight.request("GET", "/v1/boards/money")[0] for _ in range(10)]
            self.assertEqual(statuses[:5], [200] * 5)
            self.assertIn(429, statuses[5:])
        finally:
            tight.stop()
        tight = Server(BINARY, new_db(), ["--rate-token", "1", "--burst-token", "3"]).start()
        try:
            token, _ = tight.sign_up("빠름")
            statuses = [tight.request("GET", "/v1/boards/money/me", token=token)[0] for _ in range(6)]
            self.assertEqual(statuses[:3], [200] * 3)
            self.assertIn(429, statuses[3:])
        finally:
            tight.stop()

    def test_only_allowed_web_pages_may_call_from_a_browser(self):
        page = "https://game.example"
        s = Server(BINARY, new_db(), ["--allow-origin", page, "--allow-origin", "http://127.0.0.1:8000"]).start()

        def call(method, path, origin, body=None, headers=None):
            c = http.client.HTTPConnection("127.0.0.1", s.port, timeout=30)
            h = dict(headers or {})
            if origin:
                h["Origin"] = origin
            c.request(method, path, body=json.dumps(body).encode() if body is not None else None, headers=h)
            r = c.getresponse()
            r.read()
            c.close()
            return r.status, {k.lower(): v for k, v in r.getheaders()}

        try:
            # The browser's question before a post with a token: the allowed page may, and is told
            # exactly what it may send; no credentials (the token is a header, never a cookie).
            asked = {"Access-Control-Request-Method": "POST",
                     "Access-Control-Request-Headers": "authorization,content-type"}
            status, h = call("OPTIONS", "/v1/scores", page, headers=asked)
            self.assertEqual(status, 204)
            self.assertEqual(h["access-control-allow-origin"], page)
            self.assertEqual(h["access-control-allow-methods"], "GET, POST")
            self.assertEqual(h["access-control-allow-headers"], "Authorization, Content-Type")
            self.assertNotIn("access-control-allow-credentials", h)
            self.assertIn("Origin", h["vary"])
            status, h = call("POST", "/v1/accounts", page, {"nickname": "웹"})
            self.assertEqual(status, 201)
            self.assertEqual(h["access-control-allow-origin"], page)
            status, h = call("GET", "/v1/boards/money", "http://127.0.0.1:8000")
            self.assertEqual((status, h["access-control-allow-origin"]), (200, "http://127.0.0.1:8000"))
            # Another page, one like it, or "null" (a file, a sandbox): refused and told nothing.
            for other in ["https://evil.example", "https://game.example.evil", "http://game.example",
                          "https://game.example:444", "null"]:
                status, h = call("OPTIONS", "/v1/scores", other, headers=asked)
                self.assertEqual(status, 403, other)
                self.assertNotIn("access-control-allow-origin", h, other)
                status, h = call("GET", "/v1/boards/money", other)
                self.assertNotIn("access-control-allow-origin", h, other)
            # Not a browser (no Origin): as before. A server allowing no page answers none.
            self.assertEqual(call("GET", "/v1/boards/money", None)[0], 200)
            self.assertEqual(self.server.request("OPTIONS", "/v1/scores", headers={"Origin": page})[0], 403)
        finally:
            s.stop()

    # ---- faults --------------------------------------------------------------------------
    def test_kill_under_load_loses_and_doubles_nothing(self):
        db = new_db()
        opts = ["--rate-address", "100000", "--burst-address", "100000", "--rate-token", "100000",
                "--burst-token", "100000"]
        s = Server(BINARY, db, opts).start()
        players = [s.sign_up("부하%d" % k, play_time=100000) for k in range(8)]
        accepted, lock = {}, threading.Lock()
        stop = threading.Event()

        def load(token, me):
            n = 0
            while not stop.is_set():
                post = {"id": "%d-%d" % (me, n), "board": "time", "score": n}
                try:
                    status, body = s.request("POST", "/v1/scores", post, token=token)
                except Exception:  # the server died under it; the answer never came
                    return
                if status == 201:
                    with lock:
                        accepted[(me, n)] = token
                n += 1

        threads = [threading.Thread(target=load, args=p) for p in players]
        for t in threads:
            t.start()
        time.sleep(1.5)
        s.proc.send_signal(signal.SIGKILL)
        s.proc.wait()
        stop.set()
        for t in threads:
            t.join()
        self.assertGreater(len(accepted), 20)
        s2 = Server(BINARY, db, opts).start()
        try:
            # Each accepted post again: answered as a duplicate (it is there), never recorded twice.
            for (me, n), token in sorted(accepted.items()):
                status, body = s2.request("POST", "/v1/scores", {"id": "%d-%d" % (me, n), "board": "time",
                                                                  "score": n}, token=token)
                self.assertEqual((status, body["duplicate"]), (200, True), (me, n))
            for token, me in players:
                best = max(n for (p, n) in accepted if p == me)
                self.assertGreaterEqual(s2.request("GET", "/v1/boards/time/me", token=token)[1]["score"], best)
        finally:
            self.assertEqual(s2.stop(), 0)

    def test_graceful_stop_answers_requests_in_hand(self):
        s = Server(BINARY, new_db()).start()
        token, _ = s.sign_up("종료")
        tickets = [s.request("POST", "/v1/tickets", {"game": "contest"}, token=token)[1]["ticket"] for _ in range(4)]
        answers = []

        def slow(t):
            try:
                answers.append(s.request("POST", "/v1/scores", {"id": pid(), "board": "contest", "score": 100,
                                                                "ticket": t, "inputs": {"presses": presses(300, 6, 100)}},
                                         token=token)[0])
            except ConnectionRefusedError:
                pass  # it came after the stop: never taken, so the game will send it again
        threads = [threading.Thread(target=slow, args=(t,)) for t in tickets]
        for th in threads:
            th.start()
        time.sleep(0.03)
        self.assertEqual(s.stop(signal.SIGTERM), 0)
        for th in threads:
            th.join()
        self.assertTrue(answers)
        self.assertEqual(answers, [201] * len(answers))

    @unittest.skipUnless(KIND == "postgresql", "the database of its own process")
    def test_database_down_answers_503(self):
        import subprocess
        token, _ = self.server.sign_up("정전", play_time=100)
        cluster = os.environ["PGVERSION"], "regress"
        subprocess.run(["pg_ctlcluster", *cluster, "stop", "-m", "fast"], check=True)
        try:
            for method, path, body in [("GET", "/healthz", None), ("GET", "/v1/boards/time", None),
                                       ("POST", "/v1/scores", {"id": pid(), "board": "time", "score": 1})]:
                status, answer = self.req(method, path, body, token=token)
                self.assertEqual(status, 503, (path, answer))
        finally:
            subprocess.run(["pg_ctlcluster", *cluster, "start"], check=True)
        deadline = time.time() + 20
        while self.req("GET", "/healthz")[0] != 200 and time.time() < deadline:
            time.sleep(0.2)
        self.assertEqual(self.req("POST", "/v1/scores", {"id": pid(), "board": "time", "score": 1}, token=token)[0], 201)


def fish_catches(seed, casts):
    """The catches the ticket's seed gives, drawn by the game's own tool (bungeo-board --fish)."""
    import subprocess
    out = subprocess.run([BINARY, "--fish", str(seed), str(casts)], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
