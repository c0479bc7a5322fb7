// The backend's log keeps one line per entry and stays within its size bound
// however much is written (lib/log.js). Runs without a backend.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { LineLog } = require('../lib/log');

function tempLog(options) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tomokaze-log-'));
  test.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, 'logs', 'parse.log');
  return { file, log: new LineLog({ file, level: 'warn', ...options }) };
}

test('the log rotates at its size bound and keeps one file before', () => {
  const { file, log } = tempLog({ maxBytes: 4096 });
  for (let i = 0; i < 2000; i++) log.line('warn', `refused request ${i}`);
  const sizes = [file, `${file}.1`].map((f) => fs.statSync(f).size);
  assert.ok(sizes.every((size) => size <= 4096), sizes.join(', '));
  assert.deepEqual(fs.readdirSync(path.dirname(file)).sort(), ['parse.log', 'parse.log.1']);
  assert.match(fs.readFileSync(file, 'utf8').trimEnd().split('\n').at(-1), /refused request 1999$/);
});

test('an entry is one line: no stack, no line breaks, cut at its length bound', () => {
  const { file, log } = tempLog({ maxBytes: 1 << 20 });
  const error = new Error('first\nsecond');
  error.code = 119;
  log.line('error', 'Parse error:', error, 'x'.repeat(2000));
  log.line('info', 'below the level, dropped');
  const lines = fs.readFileSync(file, 'utf8').split('\n').filter(Boolean);
  assert.equal(lines.length, 1);
  assert.match(lines[0], /error Parse error: \[119\] first second x+…$/);
  assert.ok(!lines[0].includes('at '), lines[0]);
  assert.ok(lines[0].length < 600);
});

test("Parse's entries go through the same log, their objects left out", () => {
  const { file, log } = tempLog({ maxBytes: 1 << 20 });
  log.parseAdapter().log('error', 'beforeSave failed', { input: { Name: 'secret' } });
  assert.equal(fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).length, 1);
  assert.ok(!fs.readFileSync(file, 'utf8').includes('secret'));
});
