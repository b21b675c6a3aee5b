#!/usr/bin/env bash
# Code, comments, tests and docs speak in the program's own words: no
# numbered references to outside documents, and no bare step numbers in
# comments (a step says what it does, or the code says it).
set -u
status=0
for top in "$@"; do
  refs=$(grep -rnIE '\bthe Parts?\b|\bParts? [0-9]+\.[0-9]+|piece-[0-9]{2}|\bspecification\b' \
           --include='*.cpp' --include='*.h' --include='*.md' --include='*.sh' --include='*.txt' \
           --include='*.cmake' --exclude-dir=words --exclude=check_words.sh "$top")
  steps=$(grep -rnIE '^\s*//\s*[0-9]+([-,][0-9]+)*\.?\s*$|^\s*//\s*[0-9]+(-[0-9]+)?[.)]?\s+[A-Z]|//\s*Steps? [0-9]+' \
            --include='*.cpp' --include='*.h' --exclude-dir=words "$top")
  if [[ -n $refs ]]; then
    echo "References to numbered outside documents (say what the code does instead):"
    echo "$refs"
    status=1
  fi
  if [[ -n $steps ]]; then
    echo "Bare step numbers in comments (name the step or drop the number):"
    echo "$steps"
    status=1
  fi
done
exit $status
