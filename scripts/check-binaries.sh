#!/usr/bin/env bash
# check-binaries.sh OUT_DIR
# Reads both plugin files in OUT_DIR (quorvin.wdx64 and quorvin.wdx) without
# running them and checks what the host relies on: the machine, the module
# name, exactly the four exports by undecorated name with ordinals 1-4 in
# alphabetical order, imports from Windows system DLLs only (the host's
# machine has no MinGW runtime), no debug sections and no symbol table (what
# ships is stripped), and for the 32-bit file the bytes each stdcall export
# removes from the stack. Needs binutils-mingw-w64; bash, awk
# and objdump only. Prints one line per check; exits 1 if any check failed.
set -u

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $(basename "$0") OUT_DIR" >&2
  exit 2
fi
out_dir=$1

exports=(ContentGetDetectString ContentGetSupportedField ContentGetValue ContentGetValueW)
# Argument bytes of each export above, removed by the callee under stdcall.
stdcall_bytes=(8 16 24 24)
# Lower case; compared without regard to case, as Windows resolves them.
system_dlls=" kernel32.dll msvcrt.dll user32.dll advapi32.dll ntdll.dll "

failures=0
pass() { echo "PASS  $*"; }
fail() {
  echo "FAIL  $*"
  failures=$((failures + 1))
}

# Prints "ORDINAL RVA KIND NAME" per exported name, from `objdump -p` output.
export_rows() {
  awk '
    /^The Export Tables/ { in_exports = 1; next }
    !in_exports { next }
    /^Ordinal Base/ { base = $NF + 0 }
    /^Export Address Table -- / { part = "eat"; next }
    /^\[Ordinal\/Name Pointer\] Table/ { part = "names"; next }
    part == "eat" && /\+base\[/ {
      line = $0
      sub(/^.*\+base\[ */, "", line)
      ordinal = line; sub(/\].*$/, "", ordinal)
      sub(/^[^\]]*\] */, "", line)
      split(line, f, " ")
      rva[ordinal + 0] = f[1]; kind[ordinal + 0] = f[2]
      next
    }
    part == "names" && /^[ \t]*\[ *[0-9]+\]/ {
      line = $0
      if (line ~ /\+base\[/) {
        ordinal = line; sub(/^.*\+base\[ */, "", ordinal); sub(/\].*$/, "", ordinal); ordinal += 0
      } else {
        index_ = line; sub(/^[ \t]*\[ */, "", index_); sub(/\].*$/, "", index_)
        ordinal = index_ + base
      }
      n = split(line, f, " ")
      names[++count] = ordinal " " f[n]
      next
    }
    part == "names" && /^[ \t]*$/ { if (count > 0) exit }
    END {
      for (i = 1; i <= count; ++i) {
        split(names[i], p, " ")
        printf "%s %s %s %s\n", p[1], (p[1] in rva) ? rva[p[1]] : "-", \
               (p[1] in kind) ? kind[p[1]] : "-", p[2]
      }
    }'
}

# Reads the disassembly of one function from its first instruction and
# prints "RET <imm>", "JMP <hex address>" (a thunk or tail call to follow)
# or "NONE".
first_ret() {
  awk '
    function mnemonic_of(text,   w, n, i) {
      n = split(text, w, /[ \t]+/)
      for (i = 1; i <= n; ++i) {
        if (w[i] ~ /^(rep|repz|repe|bnd|notrack|data16)$/ || w[i] == "") continue
        operand = (i < n) ? w[i + 1] : ""
        return w[i]
      }
      return ""
    }
    /^[0-9a-f]+ <.*>:$/ { if (seen) { ended = 1; exit } next }
    /^ *[0-9a-f]+:\t/ {
      text = $0
      sub(/^ *[0-9a-f]+:\t/, "", text)
      m = mnemonic_of(text)
      ++seen
      if (m ~ /^ret[lw]?$/) {
        imm = (operand ~ /^\$0x/) ? operand : "$0x0"
        sub(/^\$0x/, "", imm)
        print "RET " imm
        found = 1
        exit
      }
      if (m ~ /^jmp[lw]?$/ && operand ~ /^[0-9a-f]+$/) {
        if (seen == 1) { print "JMP " operand; found = 1; exit }
        tail = operand
      }
    }
    END {
      if (found) exit
      if (tail != "") print "JMP " tail
      else print "NONE"
    }'
}

check_dll() {
  local file=$1 bits=$2 objdump format
  if [ "$bits" = 32 ]; then
    objdump=i686-w64-mingw32-objdump
    format=pei-i386
  else
    objdump=x86_64-w64-mingw32-objdump
    format=pei-x86-64
  fi
  local name
  name=$(basename "$file")
  if [ ! -f "$file" ]; then
    fail "$name: file missing"
    return
  fi
  if ! command -v "$objdump" >/dev/null; then
    fail "$name: $objdump not found (package binutils-mingw-w64)"
    return
  fi
  local headers
  if ! headers=$("$objdump" -p "$file" 2>&1); then
    fail "$name: $objdump -p failed: $headers"
    return
  fi

  if grep -q "file format $format\$" <<<"$headers"; then
    pass "$name: machine $format"
  else
    fail "$name: not $format: $(grep -m1 'file format' <<<"$headers")"
  fi

  local module
  module=$(awk '/^The Export Tables/ { e = 1 } e && /^Name[ \t]/ { print $NF; exit }' <<<"$headers")
  if [ "$module" = quorvin_wdx.dll ]; then
    pass "$name: module name quorvin_wdx.dll"
  else
    fail "$name: module name '${module}', expected quorvin_wdx.dll"
  fi

  local address_count
  address_count=$(awk '/^Number in:/ { n = 1; next } n && /Export Address Table/ { print $NF; exit }' \
    <<<"$headers")
  address_count=$((16#${address_count:-0}))
  local rows
  rows=$(export_rows <<<"$headers")
  local got_names want_names
  got_names=$(awk '{ print $4 }' <<<"$rows" | LC_ALL=C sort | tr '\n' ' ')
  want_names=$(printf '%s\n' "${exports[@]}" | LC_ALL=C sort | tr '\n' ' ')
  if [ "$got_names" = "$want_names" ] && [ "$address_count" -eq ${#exports[@]} ]; then
    pass "$name: exports exactly ${exports[*]}"
  else
    local shown=${got_names% }
    [ ${#shown} -gt 300 ] && shown="${shown:0:300}..."
    fail "$name: $address_count exports, by name: $shown; expected only ${want_names% }"
  fi

  local i ordinal rva kind base image_base
  image_base=$(awk '/^ImageBase/ { print $2; exit }' <<<"$headers")
  for i in "${!exports[@]}"; do
    read -r ordinal rva kind _ < <(awk -v n="${exports[$i]}" '$4 == n' <<<"$rows")
    if [ "${ordinal:-}" = $((i + 1)) ] && [ "${kind:-}" = Export ]; then
      pass "$name: ${exports[$i]} has ordinal $((i + 1))"
    else
      fail "$name: ${exports[$i]} has ordinal '${ordinal:-none}' (${kind:-no} RVA), expected $((i + 1))"
    fi
    [ "$bits" = 32 ] && [ -n "${rva:-}" ] && [ "${kind:-}" = Export ] &&
      check_stdcall "$file" "$objdump" "$name" "${exports[$i]}" \
        "$((0x$image_base + 0x$rva))" "${stdcall_bytes[$i]}"
    ordinal= rva= kind=
  done

  check_stripped "$file" "$objdump" "$name"

  local dlls dll bad=0
  dlls=$(awk '/^[ \t]*DLL Name:/ { print $NF }' <<<"$headers")
  for dll in $dlls; do
    case "${dll,,}" in
      libstdc++* | libgcc* | libwinpthread*)
        fail "$name: imports MinGW runtime $dll"
        bad=1
        ;;
      *)
        if [[ "$system_dlls" != *" ${dll,,} "* ]]; then
          fail "$name: imports $dll, not one of the allowed system DLLs:$system_dlls"
          bad=1
        fi
        ;;
    esac
  done
  if [ -z "$dlls" ]; then
    fail "$name: no import table found"
  elif [ $bad = 0 ]; then
    pass "$name: imports only system DLLs: $(tr '\n' ' ' <<<"$dlls")"
  fi
}

check_stripped() {
  local file=$1 objdump=$2 name=$3 sections symbols
  sections=$("$objdump" -h "$file" | awk '$2 ~ /^\.debug/ { print $2 }' | tr '\n' ' ')
  if [ -z "$sections" ]; then
    pass "$name: no debug sections"
  else
    fail "$name: debug sections ${sections% }"
  fi
  symbols=$("$objdump" -t "$file" | awk '/^SYMBOL TABLE:/ { t = 1; next } t && NF { print; exit }')
  if [ "$symbols" = "no symbols" ]; then
    pass "$name: no symbol table"
  else
    fail "$name: has a symbol table, first entry: $symbols"
  fi
}

# Follows thunks and tail calls from the export's address to its first ret.
check_stdcall() {
  local file=$1 objdump=$2 name=$3 export=$4 address=$5 want=$6
  local hop result kind value
  for hop in 1 2 3 4 5; do
    result=$("$objdump" -d --no-show-raw-insn --start-address="$address" \
      --stop-address="$((address + 0x4000))" "$file" | first_ret)
    read -r kind value <<<"$result"
    case "$kind" in
      RET)
        if [ $((0x$value)) -eq "$want" ]; then
          pass "$name: $export ends with ret \$0x$(printf '%x' "$want") ($want bytes)"
        else
          fail "$name: $export ends with ret \$0x$value, expected $want bytes (\$0x$(printf '%x' "$want"))"
        fi
        return
        ;;
      JMP) address=$((0x$value)) ;;
      *) break ;;
    esac
  done
  fail "$name: $export: no ret found from $(printf '0x%x' "$address")"
}

check_dll "$out_dir/quorvin.wdx64" 64
check_dll "$out_dir/quorvin.wdx" 32

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
