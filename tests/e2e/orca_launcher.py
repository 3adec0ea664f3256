#!/usr/bin/env python3
"""Starts Orca for a test session: its debug log, where every "SPEECH OUTPUT:" line is recorded, goes to
standard error one line at a time (run with python3 -u), so the log is complete whenever it is read.

Orca refuses to start while any process of this user is named "orca", and names itself so: on a machine
shared by several test runs, each with its own session bus, that would keep all but one silent. This one
keeps its interpreter's name and looks for no other instance; its session is its own.
"""
import runpy
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = None  # debug.println then writes to sys.stderr

sys.argv = ["orca"] + sys.argv[1:]
program = runpy.run_path("/usr/bin/orca", run_name="orca_for_tests")
start = program["main"]
start.__globals__["otherOrcas"] = lambda: []
start.__globals__["setProcessName"] = lambda name: None
sys.exit(start())
