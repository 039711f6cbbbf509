"""A contest and a fishing opening played by the real game (headless, through the shop as a player
goes) with the board's tickets: the game's submissions are accepted with their exact scores, and the
same inputs with a changed claim are refused.

    genuine_run_test.py BOARD_BINARY GAME_BINARY
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest
import uuid

sys.path.insert(0, os.path.dirname(__file__))
from board_server import Server  # noqa: E402

BOARD, GAME = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="board-genuine-")

# Menu, the special shop, and `swipes` slow swipes to the left along its carousel.
def to_shop_page(swipes):
    lines = ["tap 240 668", "frames 30", "tap 368 288", "frames 60"]
    for _ in range(swipes):
        lines += ["press 400 300", "frames 1", "move 300 300", "frames 60", "move 190 300", "frames 60",
                  "release", "frames 60"]
    return lines


def play(script):
    save = tempfile.mkdtemp(dir=TMP)
    out = subprocess.run([GAME, "--headless", "--script", "-", "--save-dir", save, "--seed", "7"],
                         input="\n".join(script + ["dump"]) + "\n", capture_output=True, text=True, check=True)
    calls = json.loads(out.stdout.strip().splitlines()[-1])["calls"]
    return calls


def submission(calls, board_prefix):
    subs = [c for c in calls if c.startswith("lb.submit ")]
    assert len(subs) == 1, calls
    _, board_id, score, ticket, inputs = subs[0].split(" ", 4)
    return float(score), ticket, json.loads(inputs)


class GenuineRuns(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(BOARD, "sqlite:" + os.path.join(TMP, "board.db")).start()
        cls.token, _ = cls.server.sign_up("진짜")

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def ticket(self, game):
        status, body = self.server.request("POST", "/v1/tickets", {"game": game}, token=self.token)
        self.assertEqual(status, 201)
        return body

    def post(self, board, score, ticket, inputs):
        return self.server.request("POST", "/v1/scores", {"id": uuid.uuid4().hex, "board": board, "score": score,
                                                          "ticket": ticket, "inputs": inputs}, token=self.token)

    def test_contest(self):
        t = self.ticket("contest")
        # Taps at an uneven pace through the countdown, the run and past its end.
        taps = []
        for k in range(160):
            taps += ["tap 300 420", "frames %d" % (3 + k % 5)]
        script = ["save bread.ini besttouch=20", "frames 170"] + to_shop_page(3) + [
            "ticket contest " + t["ticket"], "tap 240 640", "frames 100"] + taps + ["frames 900"]
        calls = play(script)
        posted = [c for c in calls if c.startswith("lb.post ") and "lb.submit" not in c]
        score, ticket, inputs = submission(calls, "contest")
        self.assertIn("lb.ticket contest", calls)
        self.assertTrue(any(c.endswith(" %g" % score) for c in posted), posted)
        self.assertGreater(score, 50)
        self.assertEqual(ticket, t["ticket"])
        status, body = self.post("contest", score + 1, ticket, inputs)
        self.assertEqual((status, body["error"]), (400, "score_mismatch"))
        status, body = self.post("contest", score, ticket, inputs)
        self.assertEqual((status, body["score"], body["verified"]), (201, score, True), body)

    def test_fishing(self):
        t = self.ticket("fishing")
        casts = []
        for _ in range(3):
            casts += ["tap 240 375", "frames 90"]
        script = ["frames 170", "frames 1900"] + to_shop_page(2) + [
            "ticket fishing %s %s" % (t["ticket"], t["seed"]), "tap 240 640", "frames 30"] + casts + [
            "key back", "frames 60"]
        calls = play(script)
        posted = [float(c.split()[-1]) for c in calls if c.startswith("lb.post ") and "fish" in c.split()[1]]
        score, ticket, inputs = submission(calls, "fishing")
        self.assertEqual(len(inputs["casts"]), 3)
        self.assertEqual([c["catch"] for c in inputs["casts"]], posted)
        self.assertEqual(score, max(posted))
        forged = {"casts": [dict(c, catch=c["catch"] + 1) for c in inputs["casts"]]}
        status, body = self.post("fishing", score + 1, ticket, forged)
        self.assertEqual((status, body["error"]), (400, "bad_inputs"))
        status, body = self.post("fishing", score, ticket, inputs)
        self.assertEqual((status, body["score"], body["verified"]), (201, score, True), body)

    def test_without_a_ticket_fishing_draws_as_before(self):
        # The same opening without the ticket: the game's generator gives the catches, and nothing
        # is submitted.
        casts = []
        for _ in range(3):
            casts += ["tap 240 375", "frames 90"]
        script = ["frames 170", "frames 1900"] + to_shop_page(2) + ["tap 240 640", "frames 30"] + casts + [
            "key back", "frames 60"]
        calls = play(script)
        self.assertFalse([c for c in calls if c.startswith("lb.submit")])
        self.assertEqual(len([c for c in calls if c.startswith("lb.post ")]), 3)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
