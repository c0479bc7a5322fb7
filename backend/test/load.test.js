// Players on loopback playing the national-ranking chain exactly as the game sends
// it (docs/online.md, "The national chain"): the health check; the season and the
// player's row together; the post; then, together, the top of the term, the rows
// ahead of the row just saved with their count, and that row with the rows after
// it. Every chain must succeed and find its own row.
//
// TOMOKAZE_LOAD_PLAYERS players in all, TOMOKAZE_LOAD_AT_ONCE of them at a time
// (each starts a new chain as soon as one ends). The test command runs a size that
// fits its time; the full size is 10,000 and 1,000. Prints chain and request
// latencies and requests per second; not a speed target.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('./support');

const PLAYERS = Number(process.env.TOMOKAZE_LOAD_PLAYERS || 1000);
const AT_ONCE = Number(process.env.TOMOKAZE_LOAD_AT_ONCE || 1000);
const PAGE = 100; // QuickRanking::kPageSize
const NEIGHBOURS = 10; // QuickRanking::kNbNeighbours
const ORDER = 'Score,-updatedAt,objectId';
const REVERSE = '-Score,updatedAt,-objectId';
const KEYS = 'Name,Score,UserName,Season,Dummy,Ignore';
const season = s.testSeason();
const className = s.termClassName('Ranking', season);

class Timings {
  constructor() {
    this.byStep = new Map();
    this.failures = [];
  }

  async time(step, request) {
    const start = process.hrtime.bigint();
    try {
      return await request();
    } catch (error) {
      this.failures.push(`${step}: ${error.message}`);
      throw error;
    } finally {
      this.add(step, Number(process.hrtime.bigint() - start) / 1e6);
    }
  }

  add(step, ms) {
    if (!this.byStep.has(step)) this.byStep.set(step, []);
    this.byStep.get(step).push(ms);
  }

  requests() {
    return [...this.byStep.entries()].filter(([step]) => step !== 'whole chain').flatMap(([, values]) => values);
  }
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

// The conditions the game writes (RankingQuery.cpp): rows everybody sees, and the
// rows ahead of or after a row in the ranking's order, each with the plain bound on
// Score that starts the order's index at the row.
function visibleRows(userName) {
  return { Season: season, $or: [{ Ignore: { $ne: true } }, { UserName: userName }] };
}

function rowsAhead(own) {
  const date = { __type: 'Date', iso: own.updatedAt };
  return {
    Season: season,
    Ignore: { $ne: true },
    Score: { $lte: own.score },
    $or: [{ Score: { $lt: own.score } }, { Score: own.score, updatedAt: { $gt: date } }, { Score: own.score, updatedAt: date, objectId: { $lt: own.objectId } }],
  };
}

// The player's row itself, then the visible rows after it.
function rowsFrom(own) {
  const date = { __type: 'Date', iso: own.updatedAt };
  const visible = { $ne: true };
  return {
    Season: season,
    Score: { $gte: own.score },
    $or: [
      { objectId: own.objectId },
      { Score: { $gt: own.score }, Ignore: visible },
      { Score: own.score, updatedAt: { $lt: date }, Ignore: visible },
      { Score: own.score, updatedAt: date, objectId: { $gt: own.objectId }, Ignore: visible },
    ],
  };
}

async function playChain(index, timings) {
  const start = process.hrtime.bigint();
  const client = s.player();
  const userName = s.newUserName();
  const score = 101 + ((index * 7919) % 20000);
  const withCount = (query) => client.request('GET', `/classes/${className}`, { query });

  await timings.time('health', () => client.request('GET', '/health'));
  const [seasons, found] = await Promise.all([
    timings.time('season', () => client.find('Season', { where: {}, limit: '1', order: 'createdAt' })),
    timings.time('find own', () => client.find(className, { where: { UserName: userName }, limit: '1', keys: 'objectId' })),
  ]);
  assert.ok(seasons.length > 0, 'a Season object');
  assert.equal(found.length, 0);
  const fields = { ...s.row(userName, { Score: score, Name: `player ${index}`, Season: season }) };
  const created = await timings.time('post', () => client.create(className, fields));
  const own = { score, updatedAt: created.createdAt, objectId: created.objectId };

  const [top, ahead, fromOwn] = await Promise.all([
    timings.time('top', () => client.find(className, { where: visibleRows(userName), order: ORDER, keys: KEYS, limit: String(PAGE) })),
    timings.time('ahead', () => withCount({ where: rowsAhead(own), order: REVERSE, keys: KEYS, limit: String(NEIGHBOURS), count: '1' })),
    timings.time('own, after', () => withCount({ where: rowsFrom(own), order: ORDER, keys: KEYS, limit: String(NEIGHBOURS + 1), count: '1' })),
  ]);
  timings.add('whole chain', Number(process.hrtime.bigint() - start) / 1e6);

  assert.equal(fromOwn.results[0]?.UserName, userName, `player ${index} finds its own row`);
  assert.equal(fromOwn.results[0].Score, score);
  assert.ok(top.length > 0 && Number.isInteger(ahead.count) && fromOwn.count >= 1, `player ${index}: the top and the counts`);
  assert.ok(ahead.results.every((r) => r.Score <= score) && fromOwn.results.every((r) => r.Score >= score), `player ${index}: neighbours on their sides`);
  return userName;
}

// Chains `atOnce` at a time until `players` have played.
async function playAll(players, atOnce, timings) {
  const results = [];
  let next = 0;
  const lane = async () => {
    for (let i = next++; i < players; i = next++) {
      results[i] = await playChain(i, timings).then(
        (value) => ({ status: 'fulfilled', value }),
        (reason) => ({ status: 'rejected', reason }),
      );
    }
  };
  await Promise.all(Array.from({ length: Math.min(atOnce, players) }, lane));
  return results;
}

function report(timings, seconds) {
  const requests = timings.requests();
  const lines = [`${PLAYERS} players, ${AT_ONCE} at once, ${requests.length} requests in ${seconds.toFixed(1)} s: ${(requests.length / seconds).toFixed(0)} requests/s`];
  for (const [step, values] of timings.byStep) {
    lines.push(`  ${step.padEnd(11)} n=${String(values.length).padStart(6)}  p50 ${percentile(values, 50).toFixed(0).padStart(5)} ms  p99 ${percentile(values, 99).toFixed(0).padStart(5)} ms`);
  }
  lines.push(`  requests    p50 ${percentile(requests, 50).toFixed(0)} ms  p99 ${percentile(requests, 99).toFixed(0)} ms`);
  console.log(lines.join('\n'));
}

// The bound in time is a guard against a hang, far above what the run takes.
test(`${PLAYERS} players, ${AT_ONCE} at once, play the national chain`, { timeout: 1_200_000 }, async () => {
  const timings = new Timings();
  const start = process.hrtime.bigint();
  const results = await playAll(PLAYERS, AT_ONCE, timings);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  report(timings, seconds);

  assert.deepEqual(timings.failures.slice(0, 5), [], `${timings.failures.length} requests failed`);
  const broken = results.filter((r) => r.status === 'rejected');
  assert.equal(broken.length, 0, `${broken.length} chains failed: ${broken[0]?.reason?.message}`);
  assert.equal(await s.player().count(className), PLAYERS, 'every post counted');
});

// Every process makes the class on its first post; they must not trip over each other.
test('the first posts of a new term, all at once, all land', async () => {
  const freshClass = s.neighbourTermClassName('Ranking', season, 10);
  const posts = Array.from({ length: 40 }, () => s.player().create(freshClass, s.row(s.newUserName())));
  const results = await Promise.allSettled(posts);
  assert.deepEqual(results.filter((r) => r.status === 'rejected').map((r) => r.reason.message), []);
  assert.equal(await s.player().count(freshClass), 40);
});
