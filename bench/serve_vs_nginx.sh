#!/usr/bin/env bash
# holidaycal serve against nginx (Debian nginx-light) serving the same tree from disk, side by side
# on loopback with the same load tool (wrk) and one worker thread each: a 200 of one feed and a
# 304 revalidation of it (If-None-Match with each server's own ETag). The tree on disk is the
# server's own, fetched from it byte for byte. Both write an access-log line per request to a
# file, in batches. Rounds alternate between the two; the median of each is compared. Goal: requests per
# second at least 1.0x nginx's, a 99th-percentile latency no worse. Not part of CTest.
# usage: bench/serve_vs_nginx.sh [seconds per run, default 10] [rounds, default 3]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
rounds=${2:-3}
connections=64
for tool in wrk nginx python3; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
cmake --preset release >/dev/null
cmake --build --preset release --target holidaycal_program >/dev/null
work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Each server on the same one processor, wrk on two others, where there are enough; others' work
# on the machine still shows, which the rounds' medians damp.
pin_server=() pin_load=()
if command -v taskset >/dev/null && (($(nproc) >= 4)); then
    pin_server=(taskset -c 1) pin_load=(taskset -c 2,3)
fi
"${pin_server[@]}" build/release/cli/holidaycal serve --listen 127.0.0.1:0 --threads 1 2> "$work/serve.log" &
pids+=($!)
for _ in $(seq 100); do
    grep -q "listening on" "$work/serve.log" 2>/dev/null && break
    sleep 0.1
done
serve_port=$(sed -n 's|^holidaycal: listening on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$work/serve.log")
[[ -n $serve_port ]] || { echo "the server did not start" >&2; exit 1; }

# The tree, from the server: every path feeds.json names, and the index and feeds.json.
feed=$(python3 - "$serve_port" "$work/tree" <<'PYTHON'
import json, os, sys, urllib.request
port, root = sys.argv[1], sys.argv[2]
def fetch(path):
    with urllib.request.urlopen("http://127.0.0.1:%s/%s" % (port, path)) as response:
        return response.read()
paths = [entry["path"] for entry in json.loads(fetch("feeds.json"))["feeds"]]
for path in paths + ["index.html", "feeds.json"]:
    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
    with open(os.path.join(root, path), "wb") as out:
        out.write(fetch(path))
# The feed of the runs: the largest, as a region's with every kind would be.
print(max(paths, key=lambda p: os.path.getsize(os.path.join(root, p))))
PYTHON
)
chmod -R a+rX "$work/tree"

mkdir -p "$work/nginx/logs"
nginx_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat > "$work/nginx/nginx.conf" <<NGINX
worker_processes 1;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 4096; }
http {
    types { text/calendar ics; text/html html; application/json json; }
    charset utf-8;
    charset_types text/calendar text/html;
    # Buffered, as the server batches its own lines.
    access_log $work/nginx/logs/access.log combined buffer=32k flush=1s;
    sendfile on;
    tcp_nopush on;
    keepalive_requests 1000000;
    open_file_cache max=1000;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    add_header Cache-Control "public, max-age=3600";
    server {
        listen 127.0.0.1:$nginx_port;
        root $work/tree;
    }
}
NGINX
"${pin_server[@]}" nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -g 'daemon off;' 2>> "$work/nginx/logs/error.log" &
pids+=($!)
for _ in $(seq 100); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $nginx_port))" 2>/dev/null && break
    sleep 0.1
done

etag() { # <port>
    python3 - "$1" "$feed" <<'PYTHON'
import sys, urllib.request
with urllib.request.urlopen("http://127.0.0.1:%s/%s" % (sys.argv[1], sys.argv[2])) as response:
    print(response.headers["ETag"])
PYTHON
}
serve_etag=$(etag "$serve_port")
nginx_etag=$(etag "$nginx_port")
cmp <(curl -s "http://127.0.0.1:$serve_port/$feed") <(curl -s "http://127.0.0.1:$nginx_port/$feed") \
    || { echo "the two serve different bytes" >&2; exit 1; }

# "requests/s p99-in-microseconds" of one wrk run.
run() { # <port> [header]
    local args=(-t 2 -c "$connections" -d "${seconds}s" --latency)
    [[ $# -gt 1 ]] && args+=(-H "$2")
    "${pin_load[@]}" wrk "${args[@]}" "http://127.0.0.1:$1/$feed" | python3 -c '
import re, sys
text = sys.stdin.read()
errors = re.search(r"Non-2xx or 3xx responses: (\d+)|Socket errors: .*", text)
if errors:
    sys.exit("wrk reports errors: " + errors.group(0))
rps = float(re.search(r"Requests/sec:\s+([\d.]+)", text).group(1))
value, unit = re.search(r"\s99%\s+([\d.]+)(us|ms|s)", text).groups()
print(rps, float(value) * {"us": 1, "ms": 1e3, "s": 1e6}[unit])'
}

echo "feed: /$feed ($(stat -c %s "$work/tree/$feed") bytes), $connections connections, ${seconds} s a run, $rounds rounds"
for _ in $(seq "$rounds"); do
    echo "200 holidaycal $(run "$serve_port")"
    echo "200 nginx $(run "$nginx_port")"
    echo "304 holidaycal $(run "$serve_port" "If-None-Match: $serve_etag")"
    echo "304 nginx $(run "$nginx_port" "If-None-Match: $nginx_etag")"
done > "$work/results"
python3 - "$work/results" <<'PYTHON'
import collections, statistics, sys
runs = collections.defaultdict(list)
for line in open(sys.argv[1]):
    case, server, rps, p99 = line.split()
    runs[case, server].append((float(rps), float(p99)))
met = True
for case in ["200", "304"]:
    median = {server: (statistics.median(r for r, _ in runs[case, server]),
                       statistics.median(p for _, p in runs[case, server]))
              for server in ["holidaycal", "nginx"]}
    (ours_rps, ours_p99), (theirs_rps, theirs_p99) = median["holidaycal"], median["nginx"]
    rps, p99 = ours_rps / theirs_rps, ours_p99 / theirs_p99
    met = met and rps >= 1.0 and p99 <= 1.0
    for server in ["holidaycal", "nginx"]:
        print("%s %s runs (req/s, p99 us): %s" % (case, server, ", ".join(
            "%.0f %.0f" % run for run in runs[case, server])))
    print("%s: holidaycal %.0f req/s, p99 %.0f us; nginx %.0f req/s, p99 %.0f us (medians)"
          % (case, ours_rps, ours_p99, theirs_rps, theirs_p99))
    print("%s: requests/s ratio %.2f (goal >= 1.0: %s), p99 ratio %.2f (goal <= 1.0: %s)"
          % (case, rps, "met" if rps >= 1.0 else "missed", p99, "met" if p99 <= 1.0 else "missed"))
print("all goals met" if met else "some goals missed")
PYTHON
