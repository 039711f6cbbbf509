"""Starting and talking to a real bungeo-board process, for the black-box tests and the tools."""
import http.client
import json
import os
import socket
import subprocess
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    def __init__(self, binary, db, extra=(), log=None):
        self.binary, self.db, self.extra = binary, db, list(extra)
        self.port = free_port()
        self.log = log
        self.proc = None

    def start(self):
        out = open(self.log, "ab") if self.log else subprocess.DEVNULL
        self.proc = subprocess.Popen(
            [self.binary, "--db", self.db, "--port", str(self.port)] + self.extra,
            stdout=out, stderr=out)
        deadline = time.time() + 30
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise RuntimeError("bungeo-board exited with %s" % self.proc.returncode)
            try:
                if self.request("GET", "/healthz")[0] in (200, 503):
                    return self
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("bungeo-board did not start")

    def stop(self, sig=15):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(sig)
            return self.proc.wait(timeout=30)
        return self.proc.returncode if self.proc else None

    def request(self, method, path, body=None, token=None, raw=None, headers=None):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        h = dict(headers or {})
        if token:
            h["Authorization"] = "Bearer " + token
        data = raw if raw is not None else (json.dumps(body).encode() if body is not None else None)
        if data is not None:
            h.setdefault("Content-Type", "application/json")
        c.request(method, path, body=data, headers=h)
        r = c.getresponse()
        text = r.read()
        c.close()
        try:
            payload = json.loads(text) if text else None
        except ValueError:
            payload = text.decode("utf-8", "replace")
        return r.status, payload

    def sign_up(self, nickname="붕어", play_time=0):
        status, body = self.request("POST", "/v1/accounts", {"nickname": nickname, "play_time": play_time})
        assert status == 201, (status, body)
        return body["token"], body["player"]
