#!/usr/bin/env bash
# Code, comments, tests and docs speak in the program's own words: no
# references to an outside document or its numbered sections, no counting
# of an outside text's steps, blocks or phases (in any case), and no bare
# step numbers in comments (a step says what it does, or the code says it).
# The planted forms are in words/forms.
#
# Counting is told from quantities: a number with decimals anywhere in the
# list ("steps 4, 2, 1, 0.5 mm", "step 0.25"), a hex or zero-led value
# ("step 0x80", "step 08"), zero ("block 0" of a memo file), an expression
# ("step 2*i"), a size in mm, and a stepper's increment ("with step 1",
# "a step 2", "of step 3") are words of the program, not references.
set -u
files=(--include='*.cpp' --include='*.h' --include='*.md' --include='*.sh' --include='*.txt'
       --include='*.cmake' --include='*.py' --exclude-dir=words --exclude=check_words.sh)
refs_pattern='\b(?:[Tt]he|[Aa]n?|[Tt]his|[Tt]hat|[Ee]ach|[Ee]very|[Aa]nother|[Ww]hich|[Oo]ne)\s+Parts?\b'
refs_pattern+='|(?i:\bparts?\s+[0-9]+\.[0-9]+)|piece-[0-9]{2}|\bspecification\b'
count_pattern='(?i)(?<!\bwith )(?<!\ba )(?<!\bof )\b(?:step|block|phase)s?\s+'
count_pattern+='(?!(?:[0-9]+\s*(?:,|and|to|or|-)\s*)*[0-9]+\.[0-9])(?!0)[0-9]+'
count_pattern+='(?![0-9a-z_*]|\.[0-9]|\s*mm\b)'
bare_pattern='^\s*//\s*[0-9]+([-,][0-9]+)*\.?\s*$|^\s*//\s*[0-9]+(-[0-9]+)?[.)]?\s+[A-Z]'

# grep -r walks folders in no fixed order: the findings are sorted by file and line.
sorted() { sort -t: -k1,1 -k2,2n; }

status=0
for top in "$@"; do
  refs=$(grep -rnIP "${files[@]}" "$refs_pattern" "$top" | sorted)
  counts=$(grep -rnIP "${files[@]}" "$count_pattern" "$top" | sorted)
  bare=$(grep -rnIE --include='*.cpp' --include='*.h' --exclude-dir=words "$bare_pattern" "$top" | sorted)
  if [[ -n $refs ]]; then
    echo "References to numbered outside documents (say what the code does instead):"
    echo "$refs"
    status=1
  fi
  if [[ -n $counts ]]; then
    echo "Steps, blocks or phases of an outside text counted (name them instead):"
    echo "$counts"
    status=1
  fi
  if [[ -n $bare ]]; then
    echo "Bare step numbers in comments (name the step or drop the number):"
    echo "$bare"
    status=1
  fi
done
exit $status
