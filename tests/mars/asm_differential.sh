#!/usr/bin/env bash
# Differential check of the assembler against the reference simulator (not run by CI):
# asm_differential.sh [N] [SEED] writes N random sources using the assembler's features,
# assembles each with both (listing of the warrior against itself) and prints every
# difference in the listing or exit status, with the command that reproduces it.
set -euo pipefail
n=${1:-200}
seed=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)
oracle=${REFERENCE_MARS:-$HOME/.cache/reference-mars/pmars}
ours=${TESSARO_MARS:-$here/../../build/bin/tessaro-mars}
[ -x "$oracle" ] || { echo "reference simulator not found at $oracle" >&2; exit 1; }
[ -x "$ours" ] || { echo "tessaro-mars not found at $ours (build first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One source per seed, written by a small seeded generator.
generate() {
    python3 - "$1" <<'EOF'
import random, sys
seed = int(sys.argv[1])
r = random.Random(seed)
ops = ["dat", "mov", "add", "sub", "mul", "div", "mod", "jmp", "jmz", "jmn", "djn", "spl", "slt",
       "cmp", "seq", "sne", "nop", "ldp", "stp"]
mods = ["a", "b", "ab", "ba", "f", "x", "i"]
modes = ["", "#", "$", "@", "<", ">", "*", "{", "}"]
predef = ["CORESIZE", "MAXLENGTH", "MAXPROCESSES", "MINDISTANCE", "PSPACESIZE", "CURLINE", "VERSION", "WARRIORS"]
binops = ["+", "-", "*", "/", "%"]
labels, equs, lines = [], [], []

def atom(names):
    k = r.random()
    if k < 0.35 or not names:
        v = r.choice([0, 1, 2, 3, 5, 7, 10, 100, 4000, 7999, 8000, 8001, 12345, r.randrange(-9000, 9000)])
        return str(v) if v >= 0 or r.random() < 0.5 else "(%d)" % v
    if k < 0.45:
        return r.choice(predef)
    return r.choice(names)

def expr(names, depth=0):
    if depth > 2 or r.random() < 0.4:
        e = atom(names)
    elif r.random() < 0.2:
        e = "(" + expr(names, depth + 1) + ")"
    elif r.random() < 0.1:
        e = "-" + atom(names)
    else:
        op = r.choice(binops)
        right = atom([]) if op in "/%" else expr(names, depth + 1)
        if op in "/%":
            right = str(r.randrange(1, 50))
        e = expr(names, depth + 1) + op + right
    return e

def operand(names):
    return r.choice(modes) + expr(names)

def colon(name):
    return name + (":" if r.random() < 0.3 else "")

def instruction(names, label=None):
    op = r.choice(ops)
    text = op if r.random() < 0.5 else op.upper()
    if r.random() < 0.6:
        text += "." + r.choice(mods)
    one = op in ("dat", "jmp", "spl", "nop") and r.random() < 0.3
    body = operand(names) if one else operand(names) + "," + r.choice(["", " ", "\t"]) + operand(names)
    if op == "nop" and r.random() < 0.2:
        body = ""
    lead = colon(label) if label else ""
    sep = r.choice([" ", "\t", "  "])
    comment = r.choice(["", "", " ; note", "\t;c"])
    return lead + sep + text + sep + body + comment

lines.append(r.choice([";redcode-94", ";redcode", ";REDCODE-94 x", ";redcode-b"]))
lines.append(";name gen%d" % seed)
lines.append(";assert " + r.choice(["1", "CORESIZE==8000", "CORESIZE>=80", "MAXLENGTH>=10"]))
names = []
for k in range(r.randrange(0, 4)):
    name = "E%d" % k
    lines.append("%s equ %s" % (name, expr(names + [], 1)))
    names.append(name)
if r.random() < 0.3:
    lines.append("mac equ mov 0, 1")
    lines.append("    equ dat 1, %s" % atom(names))
    lines.append("    mac")
count = 0
labels = ["L%d" % k for k in range(6)]
allnames = names + labels
for k in range(r.randrange(2, 8)):
    c = r.random()
    if c < 0.2 and count < 60:
        ctr = r.choice(["i", "j", "n", "cnt"])
        reps = r.randrange(0, 4)
        lines.append("%s for %s" % (ctr, r.choice([str(reps), "(%d+0)" % reps, "%d*1" % reps])))
        inner = allnames + [ctr]
        if r.random() < 0.4:
            lines.append("x&%s equ %s*2+%s" % (ctr, ctr, atom(names)))
            lines.append(" dat x&%s, %s" % (ctr, ctr))
            count += reps
        lines.append("t&%s" % ctr + instruction(inner))
        lines.append(r.choice(["rof", "ROF", "  rof"]))
        count += 2 * reps
    else:
        label = labels[k % len(labels)] if r.random() < 0.6 else None
        lines.append(instruction(allnames, label))
        count += 1
for name in labels:
    if not any(l.startswith(name) for l in lines) and r.random() < 0.5:
        lines.append(colon(name) + " dat 0, 0")
if r.random() < 0.3:
    lines.append(" org " + r.choice(labels + ["0", "1"]))
if r.random() < 0.5:
    lines.append(" end" + r.choice(["", " " + r.choice(labels)]))
    lines.append("after end, ignored")
print("\n".join(lines))
EOF
}

mismatches=0
for ((k = 0; k < n; ++k)); do
    s=$((seed + k))
    src="$work/gen$s.red"
    generate "$s" > "$src"
    set +e
    "$oracle" -r 1 -c 1 "$src" "$src" > "$work/ref.out" 2>/dev/null; refStatus=$?
    "$ours" -r 1 -c 1 "$src" "$src" > "$work/our.out" 2>/dev/null; ourStatus=$?
    set -e
    if [ "$refStatus" != "$ourStatus" ] || ! cmp -s "$work/ref.out" "$work/our.out"; then
        mismatches=$((mismatches + 1))
        echo "MISMATCH seed $s (exit status: reference $refStatus, ours $ourStatus)"
        echo "  reproduce: $0 1 $s   (source below)"
        sed 's/^/  | /' "$src"
        diff "$work/ref.out" "$work/our.out" | head -10 | sed 's/^/  /' || true
    fi
done
echo "$n sources, $mismatches mismatches (seeds $seed..$((seed + n - 1)))"
