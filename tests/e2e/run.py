#!/usr/bin/env python3
"""Runs one end-to-end scenario: run.py SCENARIO --game EXE --dump EXE --plan EXE
[--drop EXE] [--close EXE]."""

import argparse
import sys
import traceback

import harness
import scenarios
import soak


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario")
    ap.add_argument("--game", required=True)
    ap.add_argument("--dump", required=True)
    ap.add_argument("--plan", required=True)
    ap.add_argument("--drop")
    ap.add_argument("--close")
    ap.add_argument("--seconds", type=float, default=20)
    args = ap.parse_args()
    missing = harness.require_tools()
    if missing:
        print("skipped, missing: " + " ".join(missing))
        return harness.SKIP

    s = harness.Session(args.scenario, args.game, args.dump, args.plan, args.drop,
                        args.close)
    ok = False
    try:
        if args.scenario.startswith("soak"):
            soak.run(s, args.seconds)
        else:
            getattr(scenarios, args.scenario)(s)
        for g in s.games:
            g.check_clean()
        ok = True
    except Exception:
        traceback.print_exc()
        s.screenshot("failure")
        for g in s.games:
            print(f"--- {g.err_path}\n{g.stderr()[-2000:]}")
        print("kept for inspection: " + s.dir)
    finally:
        s.close(keep=not ok)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
