#!/usr/bin/env bash
# Synthesises the background music and writes it as MP3 to res/music/dsh.dat.
#
# A short piece in C major at 100 beats a minute: twelve bars over the chords
# C Am F G | C Am Dm G | F G C C, a plucked melody over soft sine pads and a bass line.
# Needs sox (synthesis, repeatable mode) and lame (MP3 encoder); installs them when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v sox >/dev/null || missing+=(sox)
command -v lame >/dev/null || missing+=(lame)
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rate=44100
beat=0.6  # seconds

# Semitones from A4 (440 Hz), for sox's %n frequency form.
declare -A semitone=([C]=-9 [D]=-7 [E]=-5 [F]=-4 [G]=-2 [A]=0 [B]=2)
pitch() {  # note name with octave, e.g. E5
  local name=${1:0:1} octave=${1:1}
  echo "%$(( semitone[$name] + 12 * (octave - 4) ))"
}

synth() {  # output, seconds, then sox synth arguments
  local out=$1 seconds=$2
  shift 2
  sox -R -n -r "$rate" -c 1 "$out" synth "$seconds" "$@"
}

# Melody: one bar per line, note:beats pairs summing to four beats.
melody=(
  "E5:1 G5:1 C6:1.5 B5:0.5"
  "A5:2 E5:1 C5:1"
  "F5:1 A5:1 C6:1 A5:1"
  "G5:1.5 F5:0.5 D5:2"
  "E5:1 G5:1 C6:1 E6:1"
  "D6:1 C6:1 A5:2"
  "F5:1 A5:1 D6:1.5 C6:0.5"
  "B5:2 G5:1 D5:1"
  "C6:1 A5:1 F5:1 A5:1"
  "B5:1 D6:1 G5:2"
  "E5:1 G5:1 C6:2"
  "C6:4"
)
# Chords: pad notes, then the bass note.
chords=(
  "C4 E4 G4 C3" "A3 C4 E4 A2" "F3 A3 C4 F2" "G3 B3 D4 G2"
  "C4 E4 G4 C3" "A3 C4 E4 A2" "D4 F4 A4 D3" "G3 B3 D4 G2"
  "F3 A3 C4 F2" "G3 B3 D4 G2" "C4 E4 G4 C3" "C4 E4 G4 C3"
)

bar_seconds=$(awk -v b="$beat" 'BEGIN { print b * 4 }')
notes=()
pads=()
n=0
for bar in "${!melody[@]}"; do
  for note in ${melody[$bar]}; do
    seconds=$(awk -v b="$beat" -v n="${note#*:}" 'BEGIN { print b * n }')
    out="$tmp/m$(printf %03d $n).wav"
    synth "$out" "$seconds" pluck "$(pitch "${note%%:*}")" fade q 0.005 "$seconds" 0.08 vol 0.6
    notes+=("$out")
    n=$((n + 1))
  done
  read -r p1 p2 p3 bass <<<"${chords[$bar]}"
  pad="$tmp/p$(printf %03d "$bar").wav"
  sox -R -n -r "$rate" -c 4 "$tmp/pad4.wav" synth "$bar_seconds" \
    sine "$(pitch "$p1")" sine "$(pitch "$p2")" sine "$(pitch "$p3")" triangle "$(pitch "$bass")"
  sox -R "$tmp/pad4.wav" "$pad" remix 1v0.12,2v0.12,3v0.12,4v0.3 fade h 0.3 "$bar_seconds" 0.4
  pads+=("$pad")
done

sox -R "${notes[@]}" "$tmp/melody.wav"
sox -R "${pads[@]}" "$tmp/pads.wav"
total=$(awk -v s="$bar_seconds" -v n="${#melody[@]}" 'BEGIN { print s * n + 2 }')
sox -R -m "$tmp/melody.wav" "$tmp/pads.wav" "$tmp/mix.wav" \
  pad 0 2 reverb 40 50 60 fade t 0.3 "$total" 2.5 norm -3
lame --quiet --noreplaygain -m m -q 2 -V 7 "$tmp/mix.wav" res/music/dsh.dat
echo "res/music/dsh.dat: $(stat -c %s res/music/dsh.dat) bytes, $(soxi -D "$tmp/mix.wav") seconds"
