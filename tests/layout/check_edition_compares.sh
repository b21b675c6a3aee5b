#!/usr/bin/env bash
# An edition's decisions are answered in one place: a predicate of
# config::Edition or a named table of the area (config/EditionTable.h). Outside
# src/config this lists
#  - each read of the keys that name the edition (MEROVANT TYPE,
#    CONFIGURATION TYPE, PRODUCT CHECK) or the edition of a program of the
#    family installed beside it (KESTROLIN TYPE, PELLUCAST TYPE), which only
#    config:: reads;
#  - each compare of an edition code against a literal: "==" or "!=", or a
#    compare helper (codeIs, equalsExact, oneOf ...) given the code in a
#    literal, also as a piece of a "#", ";" or "," list.
# A table's rows and names are no compare; a compare of a supplier's, a lens
# page layout's or an individual lens type's code (the same letters) is not
# an edition's. Comments
# are left out; a compare spread over lines is seen on the line of its code,
# a key read split over two lines on the line of its key.
set -u
src=${1:?source folder}
cd "$src" || exit 2
hits=$(find . \( -name '*.cpp' -o -name '*.h' \) -not -path './config/*' -print | sort | xargs perl -ne '
  BEGIN {
    $previous = "";
    %code = map { $_ => 1 } qw(DEQ JEV K+W JEV_DE JEV_KR JIX JOZ JQX JYV KAZ KEJ KIW KIWCH KVB KWE MEROVANT
      OFW ORV OXU PEJ QAY QEB QEM QNL QOD QUZ QYP TUZ UWA UZU VAR VQI VQR WAQ WEQ WOQ WOX WUB WUZ WYK
      XAF XAJ XOK XUH YAX YOB YOZ YUF ZAK ZEQ ZIT ZIW ZOQ ZOR ZOV ZUQ);
    $helpers = qr/\b(?:codeIs|codeIsIn|codeContains|equalsExact|equals|occursIn|is|isIn|in|typeIs|typeContains|contains|containsText|containedIn|beginsWith|startsWith|listHolds|editionHas|oneOf|isOneOf|anyOf|editionIn|editionWithin|codeInList|typeOrConfigurationIs)\s*\(/;
    # Codes of the same letters that name no edition: a supplier, a lens page
    # layout or design, an individual lens type, a calculation program, a
    # shell graphic type, a print field kind, a list style, a program, a
    # drill-hole or tracer file format, a translation system, a support server.
    $other = qr/[sS]upplier|[sS]election|[mM]aker|[iI]ndType|INDIVIDUAL|[cC]alcType|xcalc|[gG]raphicType|cServer|SupportType|\b(?:kind|style|product|form|format|system|design|panel)\b/;
    # In the individual pages and blocks an individual lens type has the
    # letters of its supplier: "t", "type", "o", "p", "c" and "c.type" are that type.
    $lensType = qr/^\s*(?:t|type|o|p|c|[\w.>-]*\.type)\s*(?:,|$)/;
  }
  sub not_edition {
    my ($operand) = @_;
    $operand =~ s/^[(!]+//;
    return 1 if $operand =~ $other;
    return $ARGV =~ m{(?:^|/)individual/|Individual\w*\.(?:cpp|h)$} && $operand =~ $lensType;
  }
  sub edition_literal {
    my ($text) = @_;
    while ($text =~ /"([^"\\]*)"/g) {
      for my $piece (split /[#;, ]+/, $1) { return 1 if $code{$piece} }
    }
    return 0;
  }
  sub report { print "$ARGV:$.: $_[0]\n" }
  my $line = $_;
  chomp $line;
  my $text = $line;
  $text =~ s{//.*$}{};
  # A read of a key, also split over two lines (its section ending the one
  # line, its key beginning the next), is seen on the line of its key.
  my $keyRead = qr/"(?:MEROVANT|CONFIGURATION|KESTROLIN|PELLUCAST)"\s*,\s*"TYPE"|"PRODUCT"\s*,\s*"CHECK"/;
  my $before = $previous;
  $previous = eof ? "" : $text;
  if ($text =~ $keyRead || ($before !~ $keyRead && "$before\n$text" =~ $keyRead)) {
    report($line);
    close ARGV if eof;
    next;
  }
  my $hit = 0;
  # a == "XUH", "XUH" != a; a value read from another key (a VCA label) is
  # no edition code
  while (!$hit && $text =~ /([\w.>()\[\]-]*)\s*[!=]=\s*("[^"\\]*")|("[^"\\]*")\s*[!=]=\s*([\w.>(\[-]*)/g) {
    my ($operand, $lit) = defined $2 ? ($1, $2) : ($4, $3);
    my $left = substr($text, 0, $-[0] + length($operand));
    next if defined $2 && $left =~ /\btext\("(?!MEROVANT"|CONFIGURATION")[A-Z]+"[^()]*\)\s*$/;
    $hit = 1 if edition_literal($lit) && !not_edition($operand);
  }
  # codeIs(a, "XUH"), oneOf(a, {"XUH", "QOD"}), std::string_view("QOD").find(a):
  # the arguments of the call, up to its closing parenthesis or the line end
  while (!$hit && $text =~ /$helpers/g) {
    my ($depth, $args) = (1, "");
    for my $c (split //, substr($text, pos($text))) {
      $depth += $c eq "(" ? 1 : $c eq ")" ? -1 : 0;
      last if $depth == 0;
      $args .= $c;
    }
    $hit = 1 if edition_literal($args) && !not_edition($args);
  }
  $hit = 1 if !$hit && $text =~ /("[^"\\]*")\)?\.find\(/ && edition_literal($1);
  report($line) if $hit;
  close ARGV if eof;')
if [[ -n $hits ]]; then
  echo "Edition codes compared or edition keys read outside config:: (a predicate of config::Edition or a named table, config/EditionTable.h):"
  echo "$hits" | sed 's|^\./||'
  exit 1
fi
exit 0
