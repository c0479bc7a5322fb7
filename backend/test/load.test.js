// A thousand players at once on loopback, each playing the national-ranking chain
// the game plays (docs/online.md): season check, find own row, post, count, fetch
// every page, then count and fetch once more. Every post must be counted and no
// request may fail. Prints requests per second and latencies; not a speed target.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('./support');

const PLAYERS = Number(process.env.TOMOKAZE_LOAD_PLAYERS || 1000);
const PAGE = 1000;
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
      const ms = Number(process.hrtime.bigint() - start) / 1e6;
      if (!this.byStep.has(step)) this.byStep.set(step, []);
      this.byStep.get(step).push(ms);
    }
  }

  all() {
    return [...this.byStep.values()].flat();
  }
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

async function fetchRanking(client, timings) {
  const count = await timings.time('count', () => client.count(className));
  const rows = [];
  for (let skip = 0; skip < count; skip += PAGE) {
    const page = await timings.time('fetch page', () =>
      client.find(className, { order: 'Score,-updatedAt,objectId', limit: String(PAGE), skip: String(skip) }),
    );
    rows.push(...page);
  }
  return rows;
}

async function playChain(index, timings) {
  const client = s.player();
  const userName = s.newUserName();
  const score = 101 + index;
  await timings.time('season', () => client.find('Season', { limit: '1' }));
  const own = await timings.time('find own', () => client.find(className, { where: { UserName: userName }, limit: '1' }));
  assert.equal(own.length, 0);
  await timings.time('post', () => client.create(className, s.row(userName, { Score: score, Name: `player ${index}` })));
  await fetchRanking(client, timings);
  const rows = await fetchRanking(client, timings);
  const mine = rows.find((r) => r.UserName === userName);
  assert.equal(mine?.Score, score, `player ${index} finds its own row`);
  return userName;
}

function report(timings, seconds) {
  const all = timings.all();
  const lines = [`${PLAYERS} players, ${all.length} requests in ${seconds.toFixed(1)} s: ${(all.length / seconds).toFixed(0)} requests/s`];
  for (const [step, values] of timings.byStep) {
    lines.push(`  ${step.padEnd(11)} n=${String(values.length).padStart(5)}  p50 ${percentile(values, 50).toFixed(0).padStart(5)} ms  p99 ${percentile(values, 99).toFixed(0).padStart(5)} ms`);
  }
  lines.push(`  all         p50 ${percentile(all, 50).toFixed(0)} ms  p99 ${percentile(all, 99).toFixed(0)} ms`);
  console.log(lines.join('\n'));
}

// The bound in time is a guard against a hang, far above what the run takes.
test(`${PLAYERS} players post and fetch at once`, { timeout: 240_000 }, async () => {
  const timings = new Timings();
  const start = process.hrtime.bigint();
  const results = await Promise.allSettled(Array.from({ length: PLAYERS }, (_, i) => playChain(i, timings)));
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  report(timings, seconds);

  assert.deepEqual(timings.failures.slice(0, 5), [], `${timings.failures.length} requests failed`);
  const broken = results.filter((r) => r.status === 'rejected');
  assert.equal(broken.length, 0, broken[0]?.reason?.message);
  assert.equal(await s.player().count(className), PLAYERS);
  const rows = await fetchRanking(s.player(), new Timings());
  assert.equal(new Set(rows.map((r) => r.UserName)).size, PLAYERS);
  const scores = rows.map((r) => r.Score);
  assert.deepEqual(scores, [...scores].sort((a, b) => a - b), 'best score first');
});

// Every process makes the class on its first post; they must not trip over each other.
test('the first posts of a new term, all at once, all land', async () => {
  const freshClass = s.neighbourTermClassName('Ranking', season, 10);
  const posts = Array.from({ length: 40 }, () => s.player().create(freshClass, s.row(s.newUserName())));
  const results = await Promise.allSettled(posts);
  assert.deepEqual(results.filter((r) => r.status === 'rejected').map((r) => r.reason.message), []);
  assert.equal(await s.player().count(freshClass), 40);
});
