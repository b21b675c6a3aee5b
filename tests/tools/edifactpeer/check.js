// Syntax check of EDIFACT interchanges by a second parser (the npm package
// "edifact", pinned in package.json): service string advice, separators,
// release character, and the envelope's references and counts. The message
// content (the private FTX groups, the UNOW level) is the supplier's and is
// not checked. Usage: node check.js FILE...; exit 1 with the reason on the
// first fault. With --elements (below) it also gives what it read.
'use strict';
const fs = require('fs');
const Parser = require('edifact/parser.js');

function segmentsOf(text) {
  const parser = new Parser();
  // UNOW is not among the package's levels; the text is read byte for byte
  // and every byte from 160 up passes as a letter.
  parser.encoding('UNOC');
  const segments = [];
  let elements;
  parser.on('opensegment', (name) => segments.push({ name, elements: (elements = []) }));
  parser.on('element', () => elements.push([]));
  parser.on('component', (value) => elements[elements.length - 1].push(value));
  parser.write(text);
  parser.end();
  return segments;
}

function check(file) {
  const text = fs.readFileSync(file, 'latin1');
  if (!text.startsWith('UNA')) throw new Error('no service string advice');
  const segments = segmentsOf(text);
  const tags = segments.map((s) => s.name);
  if (tags[0] !== 'UNB' || tags[tags.length - 1] !== 'UNZ') throw new Error('no UNB ... UNZ envelope: ' + tags);
  const unb = segments[0], unz = segments[segments.length - 1];
  const reference = unb.elements[4] && unb.elements[4][0];
  if (unz.elements[1][0] !== reference) throw new Error('UNZ reference ' + unz.elements[1][0] + ' is not ' + reference);
  let messages = 0, open = null;
  segments.forEach((s, i) => {
    if (s.name === 'UNH') {
      if (open) throw new Error('UNH inside a message');
      open = { at: i, reference: s.elements[0][0] };
      messages++;
    } else if (s.name === 'UNT') {
      if (!open) throw new Error('UNT without UNH');
      const count = i - open.at + 1;
      if (Number(s.elements[0][0]) !== count) throw new Error('UNT count ' + s.elements[0][0] + ', segments ' + count);
      if (s.elements[1][0] !== open.reference) throw new Error('UNT reference ' + s.elements[1][0]);
      open = null;
    } else if (!open && s.name !== 'UNB' && s.name !== 'UNZ') {
      throw new Error('segment ' + s.name + ' outside a message');
    }
  });
  if (open) throw new Error('message ' + open.reference + ' not closed');
  if (Number(unz.elements[0][0]) !== messages) throw new Error('UNZ count ' + unz.elements[0][0] + ', messages ' + messages);
}

// node check.js --elements TAG FILE: the file checked, then the elements of
// its TAG segments as the parser reads them, one line each, components
// joined by ":".
let args = process.argv.slice(2), tag = null;
if (args[0] === '--elements') {
  tag = args[1];
  args = args.slice(2);
}
let failed = false;
for (const file of args) {
  try {
    check(file);
    if (tag) {
      segmentsOf(fs.readFileSync(file, 'latin1'))
        .filter((s) => s.name === tag)
        .forEach((s) => s.elements.forEach((e) => console.log(e.join(':'))));
    }
  } catch (e) {
    console.log(file + ': ' + e.message);
    failed = true;
  }
}
process.exit(failed ? 1 : 0);
