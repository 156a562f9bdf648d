# Sourced by the session scripts that run a server of their own.
#   serve NAME PREFIX COMMAND...
# starts COMMAND in the background, waits (up to 10 s) for its line
# "PREFIX ADDRESS", and sets URL to the address; the command is stopped and
# its log removed when the calling script exits. NAME starts the message of
# a server that does not come up.
serve() {
  SERVE_NAME=$1 SERVE_PREFIX=$2
  shift 2
  SERVE_LOG=$(mktemp "${TMPDIR:-/tmp}/serve.XXXXXX")
  "$@" >"$SERVE_LOG" 2>&1 &
  SERVE_PID=$!
  trap 'kill "$SERVE_PID" 2>/dev/null || true; wait "$SERVE_PID" 2>/dev/null || true; rm -f "$SERVE_LOG"' EXIT
  URL=""
  serve_tries=0
  while :; do
    URL=$(sed -n "s|^$SERVE_PREFIX ||p" "$SERVE_LOG")
    if [ -n "$URL" ]; then break; fi
    if ! kill -0 "$SERVE_PID" 2>/dev/null || [ "$serve_tries" -ge 100 ]; then
      echo "$SERVE_NAME: the server did not start:" >&2
      cat "$SERVE_LOG" >&2
      exit 1
    fi
    serve_tries=$((serve_tries + 1))
    sleep 0.1
  done
}
