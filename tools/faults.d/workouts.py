#!/usr/bin/env python3
"""Holds the workouts of one data folder to account: none lost, none doubled.

  workouts.py ROOT LEDGER BASE HOUR [LIMIT]

Each run of the app plays in its own hour of the script's clock: run number N sets the clock to BASE
(seconds since 1970, UTC) plus N hours, so a workout belongs to the run of the hour it was made in. A
run plays at most LIMIT games (2). LEDGER keeps every workout ever seen, on the phone or on the
service, so that one that leaves the phone without reaching the service shows as lost.

Prints "PHONE SERVICE STORED WAITING": the workouts on the phone, those the service stores, and of run
HOUR those the service stores and those still waiting on the phone; then one line a fault.
"""
import calendar
import json
import sqlite3
import sys
import time

root, ledger_path, base, run = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
limit = int(sys.argv[5]) if len(sys.argv) > 5 else 2


def hour_of(created):
    try:
        seconds = calendar.timegm(time.strptime(created, "%Y-%m-%d %H:%M:%S"))
    except (TypeError, ValueError):
        return None
    return (seconds - base) // 3600


def key(game, score, duration, game_type, code, created):
    # What the service keeps of a run, in one spelling for both sides.
    try:
        duration = "%.3f" % float(duration)
    except (TypeError, ValueError):
        pass
    return "|".join(str(v) for v in (game, score, duration, game_type, code or "", created))


try:
    with open(root + "/app/LocalExerciseData.sav", encoding="utf-8") as f:
        queued = json.load(f)["$values"]
except FileNotFoundError:
    queued = []
phone = [key(e.get("application_id"), e.get("score"), e.get("duration"), e.get("game_type"),
             e.get("challenge_code"), e.get("created_date")) for e in queued]
try:
    db = sqlite3.connect("file:%s/service/corvane.db?mode=ro" % root, uri=True)
    rows = db.execute("SELECT game_id, score, duration, game_type, challenge_code, created_local"
                      " FROM exercises").fetchall()
except sqlite3.OperationalError:
    rows = []
stored = [key(*r) for r in rows]

try:
    with open(ledger_path, encoding="utf-8") as f:
        ledger = set(json.load(f))
except FileNotFoundError:
    ledger = set()

faults = []
for name, keys in (("the phone's queue", phone), ("the service", stored)):
    for k in sorted(set(keys)):
        if keys.count(k) > 1:
            faults.append("%s holds one workout %d times: %s" % (name, keys.count(k), k))
per_hour = {}
for k in set(stored):
    h = hour_of(k.rsplit("|", 1)[1])
    per_hour[h] = per_hour.get(h, 0) + 1
for h, n in sorted(per_hour.items(), key=lambda item: (item[0] is None, item[0] or 0)):
    if n > limit:
        faults.append("the service stores %d workouts of run %s, which played at most %d" % (n, h, limit))
for k in sorted(ledger - set(phone) - set(stored)):
    faults.append("lost: a workout left the phone and the service has none of it: %s" % k)

ledger |= set(phone) | set(stored)
with open(ledger_path, "w", encoding="utf-8") as f:
    json.dump(sorted(ledger), f)
in_run = lambda keys: sum(1 for k in set(keys) if hour_of(k.rsplit("|", 1)[1]) == run)
print(len(phone), len(stored), in_run(stored), in_run([k for k in phone if k not in stored]))
for fault in faults:
    print(fault)
