#!/usr/bin/env node
// Keeps the attribute lists of tavel.def's [tags] section complete.
//
// The attribute names each element takes come from the MIT-licensed data
// packages html-element-attributes (current HTML plus HTML 4 attributes) and
// html-void-elements; the event handler names are listed below. Everything
// that needs judgement stays hand-edited in tavel.def and is never touched
// here: the order of the attributes already on a line, group words, labels,
// attribute kinds and help texts, [checkfinish], [checkquotes], presets.
//
// What the script does to tavel.def:
//   - appends to each tag line the attributes the data knows and the line
//     lacks: first the element's own, then the global ones, then the event
//     handlers (see EventsFor);
//   - writes a valued attribute with "=" and a flag without it, as the kind
//     of its [options] line says (KEYWORD is a flag, every other kind takes
//     a value);
//   - rewrites the file with CR LF line ends, the only ones the loader reads.
// It reports, and exits with status 1 for, what it cannot fix by itself:
// attributes without an [options] line, a tag line standing after a longer
// name that begins with its own name, void elements in [checkfinish].
//
// Usage (never run by the build or the tests):
//   cd scripts/definitions && npm install && node update-tags.mjs [--check]
// With --check nothing is written; the exit status is 1 when the file would
// change or has a problem.

import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { htmlElementAttributes } from 'html-element-attributes';
import { htmlTagNames } from 'html-tag-names';
import { htmlVoidElements } from 'html-void-elements';

const defPath = fileURLToPath(new URL('../../data/tavel/tavel.def', import.meta.url));
const checkOnly = process.argv.includes('--check');

// Global attributes in the order the inspector lists them: the ones written
// most often first, the rest alphabetical.
const leadingGlobals = ['id', 'class', 'style', 'title', 'lang', 'dir', 'tabindex', 'accesskey', 'hidden'];
const globals = [
  ...leadingGlobals,
  ...htmlElementAttributes['*'].filter((a) => !leadingGlobals.includes(a)).sort(),
];

// Event handler content attributes of the HTML standard. The mouse and key
// events of HTML 4 come first because hand-written pages use them most.
const classicEvents = [
  'onclick', 'ondblclick', 'onmousedown', 'onmouseup', 'onmouseover',
  'onmousemove', 'onmouseout', 'onkeypress', 'onkeydown', 'onkeyup',
];
const otherEvents = [
  'onabort', 'onauxclick', 'onbeforeinput', 'onbeforematch', 'onbeforetoggle',
  'onblur', 'oncancel', 'oncanplay', 'oncanplaythrough', 'onchange', 'onclose',
  'oncommand', 'oncontextlost', 'oncontextmenu', 'oncontextrestored', 'oncopy',
  'oncuechange', 'oncut', 'ondrag', 'ondragend', 'ondragenter', 'ondragleave',
  'ondragover', 'ondragstart', 'ondrop', 'ondurationchange', 'onemptied',
  'onended', 'onerror', 'onfocus', 'onformdata', 'oninput', 'oninvalid',
  'onload', 'onloadeddata', 'onloadedmetadata', 'onloadstart', 'onmouseenter',
  'onmouseleave', 'onpaste', 'onpause', 'onplay', 'onplaying', 'onprogress',
  'onratechange', 'onreset', 'onresize', 'onscroll', 'onscrollend',
  'onsecuritypolicyviolation', 'onseeked', 'onseeking', 'onselect',
  'onslotchange', 'onstalled', 'onsubmit', 'onsuspend', 'ontimeupdate',
  'ontoggle', 'onvolumechange', 'onwaiting', 'onwheel',
];
// Events of the window, which body and frameset carry for it.
const windowEvents = [
  'onload', 'onunload', 'onafterprint', 'onbeforeprint', 'onbeforeunload',
  'onhashchange', 'onlanguagechange', 'onmessage', 'onmessageerror',
  'onoffline', 'ononline', 'onpagehide', 'onpagereveal', 'onpageshow',
  'onpageswap', 'onpopstate', 'onrejectionhandled', 'onstorage',
  'onunhandledrejection',
];
// Elements that are never drawn. Every event handler is allowed on them, but
// only loading events ever fire there, so the inspector is spared the rest.
const undrawn = new Set([
  'base', 'head', 'html', 'link', 'meta', 'noscript', 'param', 'script',
  'source', 'style', 'template', 'title', 'track',
]);
const loadingEvents = new Set(['link', 'script', 'style']);

function EventsFor(name) {
  if (undrawn.has(name)) return loadingEvents.has(name) ? ['onload', 'onerror'] : [];
  if (name === 'body' || name === 'frameset') return [...classicEvents, ...windowEvents, ...otherEvents];
  return [...classicEvents, ...otherEvents];
}

function WantedAttributes(name) {
  if (name.startsWith('!')) return [];  // a declaration, not an element
  const own = [...(htmlElementAttributes[name] ?? [])].sort();
  return [...new Set([...own, ...globals, ...EventsFor(name)])];
}

// --- reading the file -------------------------------------------------------

const text = readFileSync(defPath, 'latin1');
const lines = text.split(/\r\n|\r|\n/);
if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();

const isSkipped = (t) => t === '' || t.startsWith('//') || t.startsWith(';');

// Indices of the kept lines of a section, found as the loader finds it: the
// first line equal to the header, up to the next line that begins with "[".
function SectionLines(header) {
  const start = lines.findIndex((l) => l.trim().toLowerCase() === header);
  const result = [];
  if (start < 0) return result;
  for (let i = start + 1; i < lines.length; ++i) {
    const t = lines[i].trim();
    if (t.startsWith('[')) break;
    if (!isSkipped(t)) result.push(i);
  }
  return result;
}

const kinds = new Map();  // attribute name, upper-cased -> kind word
for (const i of SectionLines('[options]')) {
  const line = lines[i].trim();
  const eq = line.indexOf('=');
  if (eq < 0) continue;
  const name = line.slice(0, eq).trim().toUpperCase();
  const declared = line.slice(eq + 1).split('|')[0];
  if (!kinds.has(name)) kinds.set(name, declared.split(':')[0].trim().toUpperCase());
}

const problems = [];
const notes = [];

// --- the tag lines --------------------------------------------------------

const tagIndices = SectionLines('[tags]');
const names = [];
for (const i of tagIndices) {
  const line = lines[i].trim();
  const bar = line.indexOf('|');
  const field1 = bar < 0 ? line : line.slice(0, bar);
  const rest = bar < 0 ? '' : line.slice(bar);
  const words = field1.split(' ').filter((w) => w !== '');
  const name = words[0] ?? '';
  names.push(name);

  const written = words.slice(1).map((w) => w.replace(/=$/, ''));
  const present = new Set(written.map((w) => w.toLowerCase()));
  const added = WantedAttributes(name.toLowerCase()).filter((a) => !present.has(a));
  const known = new Set(WantedAttributes(name.toLowerCase()));
  const handAdded = written.filter((w) => !known.has(w.toLowerCase()));
  if (handAdded.length > 0 && !name.startsWith('!')) {
    notes.push(`${name}: kept attributes the data does not list: ${handAdded.join(' ')}`);
  }

  const attributes = [...written, ...added].map((a) => {
    const kind = kinds.get(a.toUpperCase());
    if (kind === undefined) {
      problems.push(`${name}: attribute ${a} has no [options] line`);
      return words.slice(1).find((w) => w.replace(/=$/, '') === a) ?? `${a}=`;
    }
    return kind === 'KEYWORD' ? a : `${a}=`;
  });
  const rebuilt = [name, ...attributes].join(' ') + rest;
  if (rebuilt !== lines[i]) lines[i] = rebuilt;
}

// A tag takes the first line whose text begins with its name.
names.forEach((name, i) => {
  const first = names.findIndex((other) => other.toUpperCase().startsWith(name.toUpperCase()));
  if (first !== i) problems.push(`${name} stands after ${names[first]}, which would be used for it`);
});

const defined = new Set(names.map((n) => n.toLowerCase()));
const undefinedTags = htmlTagNames.filter((n) => !defined.has(n));
if (undefinedTags.length > 0) notes.push(`tag names without a line: ${undefinedTags.join(' ')}`);

for (const i of SectionLines('[checkfinish]')) {
  const name = lines[i].trim().toLowerCase();
  if (htmlVoidElements.includes(name)) problems.push(`[checkfinish] holds the void element ${name}`);
}

// --- writing ----------------------------------------------------------------

const output = lines.join('\r\n') + '\r\n';
const changed = output !== text;
for (const n of notes) console.log(`note: ${n}`);
for (const p of problems) console.log(`problem: ${p}`);
if (checkOnly) {
  if (changed) console.log('tavel.def is not up to date');
} else if (changed) {
  writeFileSync(defPath, output, 'latin1');
  console.log('tavel.def updated');
} else {
  console.log('tavel.def is up to date');
}
process.exit(problems.length > 0 || (checkOnly && changed) ? 1 : 0);
