// Names a client makes up cost the backend nothing it keeps: reads, counts, posts
// and updates to 100,000 distinct class names leave Parse's memory where it was
// (a bound on the growth of its resident memory, not a timing) and make no table.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('./support');

// Made-up names may name any season but this one, so none of them is open.
s.testSeason();
const NAMES = Number(process.env.TOMOKAZE_MEMORY_NAMES || 100000);
const WARM_UP = Number(process.env.TOMOKAZE_MEMORY_WARM_UP || 20000);
const AT_ONCE = 64;
// Far above what garbage not yet collected adds; a kept trigger or table per name
// added about 10 KB each (20,000 names: 200 MB).
const MAX_GROWTH_MB = 64;

// Resident memory of every Parse process of the test backend, in MB.
function parseMemoryMB() {
  const supervisor = fs.readFileSync(path.join(process.env.TOMOKAZE_BACKEND_DIR, 'run', 'parse.pid'), 'utf8').trim();
  const pids = [supervisor];
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      if (fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1] === supervisor) pids.push(pid);
    } catch {
      // A process that ended meanwhile.
    }
  }
  const kb = pids.map((pid) => Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))[1]));
  return kb.reduce((a, b) => a + b, 0) / 1024;
}

// The i-th made-up name, all distinct: both kinds, every month and term of twenty
// years long past, seasons 0 to 9999.
function madeUpName(i) {
  const kind = i % 2 ? 'Ranking' : 'StartInfo';
  const month = String(1 + (Math.floor(i / 2) % 12)).padStart(2, '0');
  const term = Math.floor(i / 24) % 3;
  const year = 2000 + (Math.floor(i / 72) % 20);
  const season = Math.floor(i / 1440) % 10000;
  return `${kind}_${year}_${month}_${term}_${season}`;
}

function attempt(client, i) {
  const className = madeUpName(i);
  switch (i % 4) {
    case 0:
      return client.find(className, { limit: '1' });
    case 1:
      return client.count(className);
    case 2:
      return client.create(className, s.row(s.newUserName()));
    default:
      return client.update(className, 'abc', { Score: 500 });
  }
}

async function sendAll(from, to) {
  const client = s.player();
  let next = from;
  const worker = async () => {
    for (let i = next++; i < to; i = next++) await attempt(client, i).catch(() => {});
  };
  await Promise.all(Array.from({ length: AT_ONCE }, worker));
}

test(`${NAMES} made-up class names leave memory flat and make no table`, { timeout: 280_000 }, async () => {
  const tablesBefore = Number(s.sql(`SELECT count(*) FROM pg_tables WHERE schemaname = 'public'`));
  // Names of their own for each run, and a warm-up in which the processes' heaps
  // grow to what such a load needs.
  const base = 1440 * require('node:crypto').randomInt(9000);
  await sendAll(base, base + WARM_UP);
  const before = parseMemoryMB();
  await sendAll(base + WARM_UP, base + WARM_UP + NAMES);
  const after = parseMemoryMB();
  console.log(`Parse processes: ${before.toFixed(0)} MB before, ${after.toFixed(0)} MB after ${NAMES} names`);
  assert.ok(after - before < MAX_GROWTH_MB, `grew by ${(after - before).toFixed(0)} MB`);
  assert.equal(Number(s.sql(`SELECT count(*) FROM pg_tables WHERE schemaname = 'public'`)), tablesBefore);
});
