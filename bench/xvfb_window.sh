# Shared by the window measures (sourced): starts an Xvfb for them and measures a process's CPU.
# Expects `work` (a scratch folder) and `settle`/`seconds` (see cpu_of) to be set; sets
# DISPLAY and `xvfb_pid`, and removes `work` and stops the Xvfb at exit (KEEP_LOGS=DIR keeps
# the logs).
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "${KEEP_LOGS:-}" ] && cp "$work"/*.log "$KEEP_LOGS"/ 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# start_xvfb NAME: a 1080x1920 screen, so a window at the reference size fits.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local display="" number
    for _ in $(seq 1 200); do
        number="$(tr -dc '0-9' <"$work/display" 2>/dev/null || true)"
        if [ -n "$number" ]; then display=":$number"; break; fi
        sleep 0.05
    done
    [ -n "$display" ] || { echo "$1: Xvfb did not start"; exit 1; }
    export DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
}

# cpu_of LOG COMMAND...: runs the command, and prints the CPU % of one core it used from
# `settle` seconds after its start over `seconds`.
cpu_of() {
    local log="$1"
    shift
    "$@" >"$log" 2>&1 &
    local pid=$!
    sleep "$settle"
    local a b hz
    hz="$(getconf CLK_TCK)"
    a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$seconds"
    b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
    echo "$a $b" | awk -v hz="$hz" -v s="$seconds" '{printf "%.1f", ($2 - $1) / hz / s * 100}'
}

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
