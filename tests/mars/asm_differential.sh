#!/usr/bin/env bash
# Differential check of the assembler against the reference simulator (not run by CI):
# asm_differential.sh [N] [SEED] [SETTING] writes N random sources in the styles of
# hand-written warriors, assembles each with both at the setting's options (the warrior
# against itself, one round, warrior 2 at a fixed place) and prints every difference in
# standard output or exit status, with the command that reproduces it. SETTING is nano,
# tiny, standard (the default), limited (-p 8 -l 200 -d 200) or 55440 (the large core).
# The last lines count the sources that use each idiom and those the reference accepts.
set -euo pipefail
n=${1:-200}
seed=${2:-1}
setting=${3:-standard}
here=$(cd "$(dirname "$0")" && pwd)
oracle=${REFERENCE_MARS:-$HOME/.cache/reference-mars/pmars}
ours=${TESSARO_MARS:-$here/../../build/bin/tessaro-mars}
[ -x "$oracle" ] || { echo "reference simulator not found at $oracle" >&2; exit 1; }
[ -x "$ours" ] || { echo "tessaro-mars not found at $ours (build first)" >&2; exit 1; }
case "$setting" in
    nano) options="-s 80 -c 800 -p 80 -l 5 -d 5" ;;
    tiny) options="-s 800 -c 8000 -p 800 -l 20 -d 20" ;;
    standard) options="-s 8000 -c 80000 -p 8000 -l 100 -d 100" ;;
    limited) options="-s 8000 -c 80000 -p 8 -l 200 -d 200" ;;
    55440) options="-s 55440 -c 500000 -p 10000 -l 200 -d 200" ;;
    *) echo "unknown setting '$setting' (nano, tiny, standard, limited, 55440)" >&2; exit 1 ;;
esac
distance=${options##*-d }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# All sources at once, by a small seeded generator; gen$S.tags names the idioms of each.
python3 - "$n" "$seed" "$options" "$work" <<'EOF'
import random, sys
count, first, options, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3].split(), sys.argv[4]
opt = dict(zip(options[0::2], map(int, options[1::2])))
P = {"CORESIZE": opt["-s"], "MAXCYCLES": opt["-c"], "MAXPROCESSES": opt["-p"], "MAXLENGTH": opt["-l"],
     "MINDISTANCE": opt["-d"]}
ops = ["dat", "mov", "add", "sub", "mul", "div", "mod", "jmp", "jmz", "jmn", "djn", "spl", "slt",
       "cmp", "seq", "sne", "nop", "ldp", "stp"]
mods = ["a", "b", "ab", "ba", "f", "x", "i"]
modes = ["", "#", "$", "@", "<", ">", "*", "{", "}"]
predef = ["CORESIZE", "MAXLENGTH", "MAXPROCESSES", "MINDISTANCE", "PSPACESIZE", "CURLINE", "VERSION", "WARRIORS"]
quips = ["; don't \"quote\" me", "; it's 'skipped'", ";;; ====", "; rof for end", "; a \"b\" 'c'"]

def generate(seed):
    r = random.Random(seed)
    tags = set()
    lines = []
    size = [0]          # instructions so far (an estimate where FOR counts are not known)
    labels = []         # labels of instructions so far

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
            return atom(names)
        if r.random() < 0.2:
            return "(" + expr(names, depth + 1) + ")"
        if r.random() < 0.1:
            return "-" + atom(names)
        op = r.choice(["+", "-", "*", "/", "%"])
        right = str(r.randrange(1, 50)) if op in "/%" else expr(names, depth + 1)
        return expr(names, depth + 1) + op + right

    def instruction(names, label=None):
        op = r.choice(ops)
        text = op if r.random() < 0.5 else op.upper()
        if r.random() < 0.6:
            text += "." + r.choice(mods)
        one = op in ("dat", "jmp", "spl", "nop") and r.random() < 0.3
        a = r.choice(modes) + expr(names)
        body = a if one else a + "," + r.choice(["", " ", "\t"]) + r.choice(modes) + expr(names)
        if op == "nop" and r.random() < 0.2:
            body = ""
        lead = (label + (":" if r.random() < 0.3 else "")) if label else ""
        sep = r.choice([" ", "\t", "  "])
        return lead + sep + text + sep + body + r.choice(["", "", " ; note", "\t;c"])

    def continued():
        # The line just written goes on with a final backslash: an instruction split after
        # its comma, a comment that swallows the next line (or an empty one), a chain; a
        # backslash with a blank after it joins nothing.
        tags.add("continued")
        k, last = r.random(), lines[-1]
        if k < 0.3 and ";" not in last and "," in last:
            a, b = last.split(",", 1)
            lines[-1] = a + ", \\"
            lines.append(" " * r.randrange(0, 9) + b.lstrip())
        elif k < 0.65:
            lines[-1] = last + ("\\" if ";" in last else r.choice([" ;\\", "\t;swallows\\"]))
            lines.append(r.choice([" mov 1, 1", " dat 0, 0", ";name swallowed", "", " jmp 0", "junk ( ' \""]))
        elif k < 0.85:
            lines[-1] = last + ("" if ";" in last else " ;") + " chain \\"
            lines.append("\\")
            lines.append(r.choice([" spl 0", "more text", ";author nobody"]))
        else:
            lines[-1] = last + ("" if ";" in last else " ;") + "\\ "

    def emit(names, label=None):
        # A label on a line of its own before its instruction, now and then.
        if label and r.random() < 0.25:
            lines.append(label)
            lines.append(instruction(names))
        else:
            lines.append(instruction(names, label))
        if label:
            labels.append(label)
        size[0] += 1
        if r.random() < 0.15:
            continued()

    room = lambda: P["MAXLENGTH"] - size[0]
    cond_names = ["MAXCYCLES", "MAXPROCESSES", "CORESIZE", "MAXLENGTH", "MINDISTANCE"]
    compare = {"==": lambda x, y: x == y, "!=": lambda x, y: x != y, ">": lambda x, y: x > y,
               "<": lambda x, y: x < y}

    def condition():
        # A test of the setting, true or false about evenly; returns it and its value here.
        name = r.choice(cond_names)
        value = P[name] if r.random() < 0.5 else r.choice([80000, 8000, 800, 100, 55440, 8, 200, 20, 5])
        test, truth = "%s==%d" % (name, value), P[name] == value
        if r.random() < 0.4:
            other, op = r.choice(cond_names), r.choice(list(compare))
            limit = r.choice([P[other], 80000, 8000, 100])
            join = r.choice(["&&", "||"])
            test = "(%s)%s(%s%s%d)" % (test, join, other, op, limit)
            second = compare[op](P[other], limit)
            truth = truth and second if join == "&&" else truth or second
        return test, truth

    lines.append(r.choice([";redcode-94", ";redcode", ";REDCODE-94 x", ";redcode-b"]))
    lines.append(";name gen%d" % seed)
    lines.append(";assert " + r.choice(["1", "CORESIZE==%d" % P["CORESIZE"], "CORESIZE>=80", "MAXLENGTH>=5"]))
    names = []
    for k in range(r.randrange(0, 3)):
        lines.append("E%d equ %s" % (k, expr(names, 1)))
        names.append("E%d" % k)
    if r.random() < 0.15 and room() > 3:
        lines.append("mac equ mov 0, 1")
        lines.append("    equ dat 1, %s" % atom(names))
        lines.append("    mac")
        size[0] += 2
    body_labels = ["L%d" % k for k in range(r.randrange(2, min(6, max(2, P["MAXLENGTH"] // 2)) + 1))]
    trailing = r.random() < 0.35
    if trailing:
        tags.add("trailing")
        lines.append(" jmp tail, <tail" if r.random() < 0.5 else " dat tail-1, tail")
        size[0] += 1

    def conditional():
        # Blocks for other settings skipped, with EQUs, nested FORs and comments inside;
        # the block for this setting taken.
        for b in range(r.randrange(1, 3)):
            (test, truth), value = condition(), r.choice(["3044", "2667", "(CORESIZE/4)+1", "MAXLENGTH*2", "7"])
            for taken, block in ((truth, test), (not truth, r.choice(["!(%s)", "(%s)==0"]) % test)):
                lines.append(r.choice(["FOR", "for", " for"]) + " " + block)
                if r.random() < 0.5:
                    lines.append(r.choice(quips))
                lines.append("Q%d equ %s" % (b, value))
                value = r.choice(["1", "CORESIZE-1", "(E0*0)+5" if names else "9"])
                if r.random() < 0.3 and (room() >= 2 or not taken):
                    lines.append("  for 2")
                    lines.append("  dat Q%d, %d ; \"in\" 'nested'" % (b, b))
                    lines.append("  rof")
                    size[0] += 2 if taken else 0
                if r.random() < 0.3:
                    lines.append("  for 0")
                    lines.append(r.choice(["  end this is skipped", "  junk ( ' \"", "  rof"]))
                    lines.append("  rof")
                lines.append(r.choice(["ROF", "rof", " rof ; end of block"]))
            names.append("Q%d" % b)

    def labelcount():
        # Labels of earlier instructions, and equates made of them, in a FOR count.
        lo, hi = sorted(r.sample(range(len(labels)), 2))
        first, last = labels[lo], labels[hi]
        if r.random() < 0.5:
            lines.append("gap equ %s-%s" % (last, first))
            count = "gap"
        else:
            count = r.choice(["{1}-{0}", "({1}-{0})", "{1}-{0}-1", "{1}-CURLINE+2"]).format(first, last)
        lines.append(" for " + count)
        lines.append(instruction(names + labels))
        lines.append(" rof")
        size[0] += len(labels)

    def labelfor():
        # A label on a line of its own before a FOR: the FOR's counter.
        ctr = r.choice(["a", "b", "z", "cnt", "idx"])
        if r.random() < 0.5 and len(ctr) == 1:
            lines.append(" mov 0, " + ctr)
            size[0] += 1
        reps = r.randrange(1, 3)
        lines.append(ctr)
        lines.append(r.choice(["for", "FOR", "  for"]) + " " + str(reps))
        lines.append(" dat %s, %s" % (ctr, r.choice([ctr + "*2", "1", ctr + "+" + atom([])])))
        lines.append("rof")
        size[0] += reps

    def nested():
        # Nested FORs whose inner count joins the outer counter to a name.
        outer = r.randrange(1, 3)
        for k in range(1, outer + 1):
            lines.append("cnt%02d equ %d" % (k, r.randrange(0, 3 if P["MAXLENGTH"] > 5 else 2)))
        x = r.choice(["x", "i", "row"])
        if r.random() < 0.3:
            lines.append(x)
            lines.append(" for %d" % outer)
        else:
            lines.append("%s for %d" % (x, outer))
        inner = r.choice(["n", "j"])
        lines.append(inner + " for (cnt&%s)%s" % (x, r.choice(["", "/2", "+0"])))
        lines.append(" dat %s, %s" % (x, r.choice([inner, inner + "*" + x, "1"])))
        lines.append(" rof")
        lines.append(" rof")
        size[0] += 2 * outer

    def counted():
        # The plain FOR of earlier tests: a counter, names joined to it, an equate per pass.
        ctr = r.choice(["i", "j", "k2", "cnt"])
        reps = r.randrange(0, 3)
        lines.append("%s for %s" % (ctr, r.choice([str(reps), "(%d+0)" % reps, "%d*1" % reps])))
        if r.random() < 0.4:
            lines.append("x&%s equ %s*2+%s" % (ctr, ctr, atom(names)))
            lines.append(" dat x&%s, %s" % (ctr, ctr))
        lines.append("t&%s" % ctr + instruction(names + body_labels + [ctr]))
        lines.append(r.choice(["rof", "ROF", "  rof"]))
        size[0] += 2 * reps

    def equname():
        # EQU text that builds a name with '&counter', used inside a FOR: the counter
        # current where the text is used joins it.
        c = r.choice(["n", "q", "idx"])
        reps = r.randrange(1, 3)
        for j in range(1, reps + 1):
            lines.append("w%02d equ %s" % (j, atom([])))
        lines.append("pick equ w&%s" % c)
        both = r.random() < 0.5 and room() >= 2 * reps
        if both:
            lines.append("size equ (e&%s-s&%s)" % (c, c))
        lines.append("%s for %d" % (c, reps))
        lines.append("s&%s dat #pick, #%s" % (c, "size" if both else c))
        if both:
            lines.append("e&%s dat #0, #%s" % (c, c))
        lines.append("rof")
        size[0] += reps * (2 if both else 1)

    def equfor():
        # A multi-line EQU whose lines are a FOR block: its count (CURLINE too) is taken
        # where the name is used, and its counter is current in the block.
        if r.random() < 0.5 and room() >= 2:
            k = r.choice([k for k in (2, 3, 4) if k <= room()])
            lines.append("decoy equ for %d-(CURLINE%%%d)" % (k, k))
            lines.append(" equ dat #0, #0")
            lines.append(" equ rof")
            lines.append(" decoy")
            size[0] += k
        else:
            reps = r.randrange(1, 3 if room() >= 2 else 2)
            lines.append("gate equ i for %d" % reps)
            lines.append(" equ spl #i*%d, >i" % r.randrange(1, 50))
            lines.append(" equ rof")
            lines.append(" gate")
            size[0] += reps

    def glued():
        # Digits before a FOR counter (its two digits), before EQU text, or split by
        # blanks make one number.
        lines.append("gv equ %d" % r.randrange(1, 10))
        c = r.choice(["k", "m"])
        reps = r.randrange(1, 3)
        lines.append("%s for %d" % (c, reps))
        lines.append(" dat #%d%s, %s" % (r.randrange(1, 99), c, r.choice(["3" + c, "1 " + c, "2 3", c, "1 2 " + c])))
        lines.append(" rof")
        lines.append(" dat #1 gv, %s" % r.choice(["2 3", "1gv", "4 00", "gv"]))
        size[0] += reps + 1

    idioms = [(conditional, 0), (labelcount, 1), (labelfor, 2), (nested, 2 if P["MAXLENGTH"] <= 5 else 4),
              (counted, 4), (equname, 2), (equfor, 1), (glued, 3)]
    r.shuffle(idioms)
    for k in range(r.randrange(2, 4)):
        if room() >= 1:
            emit(names + body_labels, body_labels[k] if k < len(body_labels) and r.random() < 0.8 else None)
    for idiom, cost in idioms:
        if r.random() < {labelcount: 0.6, labelfor: 0.65}.get(idiom, 0.55) and room() >= cost and \
                (idiom != labelcount or len(labels) >= 2):
            if idiom != counted:
                tags.add(idiom.__name__)
            idiom()
    for name in body_labels:
        if name not in labels and room() >= 1:
            lines.append(name + r.choice(["", ":"]) + " dat 0, 0")
            labels.append(name)
            size[0] += 1
    for name in body_labels:
        if name not in labels:
            lines.append("%s equ %d" % (name, r.randrange(0, 5)))

    # Fill up to the maximum length with a FOR that names CURLINE.
    if r.random() < 0.4:
        tags.add("curline")
        d = r.choice([1, 1, 2, 3, 7])
        form = r.choice(["MAXLENGTH-CURLINE", "(MAXLENGTH-CURLINE)/%d" % d, "(MAXLENGTH-CURLINE-1)/%d" % d,
                         "%d-CURLINE-%d" % (P["MAXLENGTH"], d)])
        if "/" not in form:
            d = 1
        lines.append(r.choice(["", "fill "]) + "for " + form)
        for _ in range(d):
            lines.append(r.choice([" dat 0, 0", " spl #CURLINE, }1", " dat #1, <-CURLINE"]))
        lines.append("rof")

    # A label alone at the end of the code, before END (or the end of the file).
    end = r.random() < (0.85 if trailing else 0.5)
    if trailing:
        lines.append("tail")
    if r.random() < 0.25:
        lines.append(" org " + r.choice(labels + ["0", "1"]))
    if end:
        lines.append(" end" + r.choice(["", " " + r.choice(labels + ["0"])]))
        lines.append("after end, ignored")
    if r.random() < 0.15:
        tags.add("crlf")
        return "\r\n".join(lines) + "\r\n", tags
    return "\n".join(lines) + "\n", tags

for s in range(first, first + count):
    source, tags = generate(s)
    with open("%s/gen%d.red" % (out, s), "w", newline="") as f:
        f.write(source)
    with open("%s/gen%d.tags" % (out, s), "w") as f:
        f.write(" ".join(sorted(tags)) + "\n")
EOF

# How many of our error messages are other than the one for a value beyond 32 bits.
otherErrors() {
    grep -A1 '^Error in' "$1" | grep -v '^Error in' | grep -v '^--' | grep -vc 'beyond 32 bits' || true
}

mismatches=0
accepted=0
beyond32=0
hung=0
for ((k = 0; k < n; ++k)); do
    s=$((seed + k))
    src="$work/gen$s.red"
    set +e
    # shellcheck disable=SC2086
    timeout 20 "$oracle" -r 1 -F "$distance" $options "$src" "$src" < /dev/null > "$work/ref.out" 2>/dev/null
    refStatus=$?
    # shellcheck disable=SC2086
    timeout 20 "$ours" -r 1 -F "$distance" $options "$src" "$src" < /dev/null > "$work/our.out" 2> "$work/our.err"
    ourStatus=$?
    set -e
    [ "$refStatus" = 0 ] && accepted=$((accepted + 1))
    if [ "$refStatus" = 124 ]; then
        echo "seed $s: the reference did not finish in 20 s; not compared"
        hung=$((hung + 1))
    elif [ "$refStatus" = 0 ] && [ "$ourStatus" != 0 ] && [ "$(otherErrors "$work/our.err")" = 0 ]; then
        # The known difference: a value beyond 32 bits is refused here, wrapped by the reference.
        beyond32=$((beyond32 + 1))
    elif [ "$refStatus" != "$ourStatus" ] || ! cmp -s "$work/ref.out" "$work/our.out"; then
        mismatches=$((mismatches + 1))
        echo "MISMATCH seed $s (exit status: reference $refStatus, ours $ourStatus)"
        echo "  reproduce: $0 1 $s $setting   (source below)"
        sed 's/^/  | /' "$src"
        diff "$work/ref.out" "$work/our.out" | head -10 | sed 's/^/  /' || true
    fi
done
for idiom in curline labelcount trailing conditional labelfor nested equname equfor glued continued crlf; do
    echo "$idiom: $(cat "$work"/gen*.tags | grep -cw "$idiom") of $n sources"
done
echo "$setting: $n sources, $accepted accepted by the reference, $beyond32 refused here for a value beyond 32 bits," \
    "$hung not finished by the reference, $mismatches mismatches (seeds $seed..$((seed + n - 1)))"
