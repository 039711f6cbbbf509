"""Fills a bungeo-board database with N accounts and their scores on the play-time board, straight
through SQL, for the load figures: bench/board/run.sh calls it.

    seed.py sqlite PATH N TOKENS_FILE       a SQLite file (the server makes the tables first)
    seed.py postgresql N TOKENS_FILE        the database of the libpq environment (psql)

The first 1000 accounts get tokens the load scripts use (written one a line to TOKENS_FILE).
"""
import hashlib
import random
import subprocess
import sys


def token(i):
    return hashlib.sha256(b"bench-token-%d" % i).hexdigest()


def bucket(score):
    v = int(score)
    if v < 64:
        return v
    e = v.bit_length() - 1
    return 64 + (e - 6) * 64 + ((v >> (e - 6)) & 63)


def rows(n):
    rnd = random.Random(1)
    for i in range(n):
        # Play time in minutes: most players a few hours, a long tail of devoted ones.
        yield i + 1, "p%d" % i, hashlib.sha256(token(i).encode()).hexdigest(), round(rnd.expovariate(1 / 600), 2)


def main():
    kind = sys.argv[1]
    if kind == "sqlite":
        import sqlite3
        path, n, tokens = sys.argv[2], int(sys.argv[3]), sys.argv[4]
        db = sqlite3.connect(path)
        counts = {}
        with db:
            for aid, nick, h, score in rows(n):
                db.execute("INSERT INTO accounts(id, nickname, token_hash, created_at, play_time) VALUES(?,?,?,0,1e9)",
                           (aid, nick, h))
                db.execute("INSERT INTO scores(board, account, score, verified, at) VALUES('time',?,?,0,0)", (aid, score))
                counts[bucket(score)] = counts.get(bucket(score), 0) + 1
            db.executemany("INSERT INTO buckets(board, bucket, n) VALUES('time',?,?)", counts.items())
        db.close()
    else:
        n, tokens = int(sys.argv[2]), sys.argv[3]
        # One COPY each, through psql.
        acc = "".join("%d\t%s\t%s\t0\t1e9\n" % (aid, nick, h) for aid, nick, h, _ in rows(n))
        sco = "".join("time\t%d\t%r\tf\t0\n" % (aid, score) for aid, _, _, score in rows(n))
        counts = {}
        for _, _, _, score in rows(n):
            counts[bucket(score)] = counts.get(bucket(score), 0) + 1
        buc = "".join("time\t%d\t%d\n" % kv for kv in counts.items())
        for table, data in [("accounts(id, nickname, token_hash, created_at, play_time)", acc),
                            ("scores(board, account, score, verified, at)", sco), ("buckets(board, bucket, n)", buc)]:
            subprocess.run(["psql", "-q", "-c", "COPY %s FROM STDIN" % table], input=data.encode(), check=True)
        subprocess.run(["psql", "-q", "-c", "SELECT setval('accounts_id_seq', %d)" % n], check=True)
        # As autovacuum would in time: the visibility map lets counts read the index alone.
        subprocess.run(["psql", "-q", "-c", "VACUUM ANALYZE"], check=True)
    with open(tokens, "w") as f:
        for i in range(min(n, 1000)):
            f.write(token(i) + "\n")


if __name__ == "__main__":
    main()
