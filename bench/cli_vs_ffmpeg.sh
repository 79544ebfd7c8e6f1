#!/usr/bin/env bash
# Compares `velmora-cli convert` of a batch with the same FFmpeg commands run directly, as
# many at once as there are cores. Usage: bench/cli_vs_ffmpeg.sh [build dir] [repetitions]
# CLIPS=6 bench/cli_vs_ffmpeg.sh makes a short batch (6 clips and 6 tones instead of 24 each).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
repetitions=${2:-3}
cli=$build/cli/velmora-cli
jobs=$(nproc)
[ -x "$cli" ] || { echo "velmora-cli not built: $cli" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Defaults only: the benchmark never reads or writes the user's settings.
export XDG_CONFIG_HOME=$work/config

corpus=$work/corpus
mkdir -p "$corpus"
echo "Making the corpus in $corpus ..."
for i in $(seq -w 1 "${CLIPS:-24}"); do
    ffmpeg -v error -y -f lavfi -i "testsrc=size=320x240:rate=25:duration=1" -f lavfi -i "sine=frequency=$((200 + 10#$i * 20)):duration=1" \
        -shortest -c:v libx264 -preset ultrafast -c:a aac "$corpus/clip$i.mp4"
    ffmpeg -v error -y -f lavfi -i "sine=frequency=$((300 + 10#$i * 15)):duration=1" "$corpus/tone$i.wav"
done
files=("$corpus"/*)
count=${#files[@]}

now_ms() { date +%s%3N; }

# The commands convert_file runs for these inputs with target MP3 and default options.
direct_commands() {
    local out=$1 file name
    for file in "${files[@]}"; do
        name=$(basename "${file%.*}")
        case "$file" in
            *.mp4) printf '%s\0' "-y" "-i" "$file" "-vn" "$out/$name.mp3" ;;
            *) printf '%s\0' "-y" "-i" "$file" "$out/$name.mp3" ;;
        esac
        printf '\n\0'
    done
}

run_direct() {
    local out=$work/direct
    rm -rf "$out" && mkdir -p "$out"
    # One ffmpeg per file, $jobs at a time; each argument list ends at a lone newline field.
    direct_commands "$out" | python3 -c '
import subprocess, sys
from concurrent.futures import ThreadPoolExecutor
fields = sys.stdin.buffer.read().split(b"\0")
commands, current = [], []
for field in fields:
    if field == b"\n":
        commands.append(current); current = []
    elif field:
        current.append(field)
def run(arguments):
    return subprocess.run([b"ffmpeg"] + arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE).returncode
with ThreadPoolExecutor(int(sys.argv[1])) as pool:
    codes = list(pool.map(run, commands))
sys.exit(1 if any(codes) else 0)
' "$jobs"
}

# velmora-cli's own processor time (not its children's): see own_cpu.py.
own_cpu_ms=0
run_velmora() {
    local out=$work/velmora
    rm -rf "$out" && mkdir -p "$out"
    own_cpu_ms=$(python3 "$root/bench/own_cpu.py" "$work/velmora.lines" \
        "$cli" convert --to mp3 --out "$out" --jobs "$jobs" "${files[@]}")
}

# One warm-up of each fills the page cache; then each repetition runs the two as a pair,
# alternating which goes first, and the ratio within each pair is kept: drifting load on a
# shared machine then hits both sides of a ratio alike.
run_direct; run_velmora
declare -a direct_ms velmora_ms own_ms pair_ratios
for rep in $(seq 1 "$repetitions"); do
    if [ $((rep % 2)) -eq 1 ]; then
        start=$(now_ms); run_direct; direct_ms+=($(( $(now_ms) - start )))
        start=$(now_ms); run_velmora; velmora_ms+=($(( $(now_ms) - start )))
    else
        start=$(now_ms); run_velmora; velmora_ms+=($(( $(now_ms) - start )))
        start=$(now_ms); run_direct; direct_ms+=($(( $(now_ms) - start )))
    fi
    own_ms+=("$own_cpu_ms")
    pair_ratios+=("$(python3 -c "print(f'{${velmora_ms[-1]} / ${direct_ms[-1]}:.3f}')")")
    echo "pair $rep: direct ${direct_ms[-1]} ms, velmora-cli ${velmora_ms[-1]} ms, ratio ${pair_ratios[-1]} (own processor time ${own_ms[-1]} ms)"
done
[ "$(grep -c '^ok' "$work/velmora.lines")" -eq "$count" ] || { echo "velmora-cli failed some files" >&2; exit 1; }

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
direct=$(median "${direct_ms[@]}")
velmora=$(median "${velmora_ms[@]}")
own=$(median "${own_ms[@]}")
paired=$(median "${pair_ratios[@]}")
python3 - "$direct" "$velmora" "$count" "$jobs" "$own" "$paired" <<'PY'
import sys
direct, ours, count, jobs, own, paired = (float(v) for v in sys.argv[1:])
print(f"files: {int(count)}, parallel: {int(jobs)}, load {open('/proc/loadavg').read().split()[0]}")
print(f"median wall time: direct {direct:.0f} ms, velmora-cli {ours:.0f} ms")
print(f"median paired ratio velmora-cli / direct: {paired:.3f}")
print(f"wall difference x parallel / files: {(ours - direct) * jobs / count:.1f} ms per file")
print(f"velmora-cli's own processor time: {own:.0f} ms in all, {own / count:.1f} ms per file")
PY
