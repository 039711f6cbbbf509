#!/usr/bin/env python3
"""The page folder's last step of the build: names the build after its files (a hash of them),
writes that name and the files' SHA-256 into the service worker (src/platform/web/sw.js), and keeps a
brotli and a gzip copy beside each file that compresses, for a server that sends precompressed
files (tools/web/serve.cjs)."""
import argparse
import base64
import gzip
import hashlib
import json
import pathlib

import brotli

# The page's own files first: the service worker keeps them in this order.
FIRST = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest"]
COMPRESSED = {".png", ".ogg", ".woff2", ".br", ".gz"}


def page_files(page: pathlib.Path) -> list[str]:
    files = [p.relative_to(page).as_posix() for p in page.rglob("*") if p.is_file()]
    files = [f for f in files if f != "sw.js" and not f.endswith((".br", ".gz"))]
    return sorted(files, key=lambda f: (FIRST.index(f) if f in FIRST else len(FIRST), f))


def precompress(path: pathlib.Path) -> None:
    data = path.read_bytes()
    for suffix, packed in ((".br", lambda: brotli.compress(data, quality=11 if len(data) < 8 << 20 else 9)),
                           (".gz", lambda: gzip.compress(data, compresslevel=9, mtime=0))):
        out = path.with_name(path.name + suffix)
        if out.exists() and out.stat().st_mtime >= path.stat().st_mtime:
            continue
        small = packed()
        if len(small) < len(data) * 0.95:
            out.write_bytes(small)
        elif out.exists():
            out.unlink()


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True, type=pathlib.Path)
    ap.add_argument("--worker", required=True, type=pathlib.Path)
    a = ap.parse_args()
    files = page_files(a.page)
    listed, whole = [], hashlib.sha256()
    for f in files:
        digest = hashlib.sha256((a.page / f).read_bytes()).digest()
        whole.update(f.encode() + b"\0" + digest)
        listed.append([f, "sha256-" + base64.b64encode(digest).decode()])
    build = whole.hexdigest()[:16]
    worker = a.worker.read_text(encoding="utf-8")
    worker = worker.replace("@BUILD@", build).replace("@FILES@", json.dumps(listed))
    (a.page / "sw.js").write_text(worker, encoding="utf-8")
    for f in files + ["sw.js"]:
        if pathlib.Path(f).suffix not in COMPRESSED:
            precompress(a.page / f)
    print(f"finish_page: build {build}, {len(files)} files")


if __name__ == "__main__":
    main()
