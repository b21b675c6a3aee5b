#!/usr/bin/env bash
# The DBF workstation tests as a long run: several processes storing orders
# into one DBF order folder, with and without random kills, and re-savers of
# stored orders killed at random (every order read as one store after each
# round).
#   dbf-workstations.sh [build dir] [saves per workstation] [kill rounds]
# Prints each case's counts (rounds, headers, numbers twice, orders mixed).
set -euo pipefail
build=${1:-build}
export ORV_DBF_WORKSTATION_SAVES=${2:-3000}
export ORV_DBF_WORKSTATION_ROUNDS=${3:-200}
export ORV_DBF_RESAVE_KILL_ROUNDS=${3:-200}
cd "$build/tests/order"
exec ./orv_order_tests --gtest_filter='Processes/DbfOrderWorkstations.*:DbfResaveKilled.*'
