// Reading makes nothing, and a query the game would not send is refused with a code
// (4xx), never a server error: the classes clients may reach, the query forms the
// ranking sends, and what a refused request leaves in the log.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('./support');

const season = s.testSeason();
const rankingClass = s.termClassName('Ranking', season);

async function refusedWith(promise, what) {
  let caught;
  await assert.rejects(promise, (error) => {
    caught = error;
    return true;
  }, what);
  assert.ok(caught.status >= 400 && caught.status < 500, `${what}: ${caught.message}`);
  assert.equal(typeof caught.code, 'number', `${what}: ${caught.message}`);
  return caught;
}

function farTermDate(days) {
  const date = new Date();
  date.setDate(date.getDate() + days);
  return date;
}

test('a read of a class nobody posted to answers empty and makes nothing', async (t) => {
  const className = s.neighbourTermClassName('Ranking', season, -10);
  const client = s.player();
  const reads = [
    ['a find', async () => assert.deepEqual(await client.find(className, { where: { UserName: 'x' }, limit: '1' }), [])],
    ['a count', async () => assert.equal(await client.count(className), 0)],
    ['a find by method override', async () => {
      const answer = await client.request('POST', `/classes/${className}`, { body: { _method: 'GET', count: 1, limit: 0 } });
      assert.deepEqual(answer, { results: [], count: 0 });
    }],
    ['a read by id', async () => assert.equal((await refusedWith(client.request('GET', `/classes/${className}/abc`), 'get')).code, 101)],
    ['an update', async () => assert.equal((await refusedWith(client.update(className, 'abc', { Score: 500 }), 'update')).code, 101)],
  ];
  for (const [name, read] of reads) await t.test(name, read);
  assert.equal(await s.classExists(className), false);
});

test("clients reach only the current season's classes of this term and its neighbours", async (t) => {
  const client = s.player();
  const closed = [
    ['another season', s.termClassName('Ranking', season + 1)],
    ['the season before', s.termClassName('Ranking', season - 1)],
    ['a term two ahead', s.termClassName('Ranking', season, farTermDate(25))],
    ['a term two back', s.termClassName('Ranking', season, farTermDate(-25))],
  ];
  for (const [name, className] of closed) {
    await t.test(name, async () => {
      const attempts = [() => client.find(className), () => client.count(className), () => client.create(className, s.row(s.newUserName()))];
      for (const attempt of attempts) assert.equal((await refusedWith(attempt(), name)).code, 119);
      assert.equal(await s.classExists(className), false);
    });
  }
  await t.test('the starting records are sent, never read', async () => {
    const startInfo = s.termClassName('StartInfo', season);
    assert.equal((await refusedWith(client.find(startInfo), 'find')).code, 119);
    assert.equal(await s.classExists(startInfo), false);
    await client.create(startInfo, { shiroId: 101, shiroName: '大浦城' });
    assert.equal((await refusedWith(client.find(startInfo), 'find')).code, 119);
  });
});

// The ranking's own queries: a player's row, the rows ahead of it, a page.
test('the query forms of the ranking answer as PostgreSQL would', async () => {
  const owner = s.player();
  const names = [s.newUserName(), s.newUserName(), s.newUserName()];
  for (const [i, userName] of names.entries()) await owner.create(rankingClass, s.row(userName, { Score: 700 + (i === 2 ? 0 : 1) }));
  const [mine] = await owner.find(rankingClass, { where: { UserName: names[1] }, keys: 'Name,Score,UserName,Season,Dummy,Ignore,updatedAt', limit: '1' });
  const updatedAt = { __type: 'Date', iso: mine.updatedAt };
  const ahead = {
    $or: [
      { Score: { $lt: mine.Score } },
      { Score: mine.Score, updatedAt: { $gt: updatedAt } },
      { Score: mine.Score, updatedAt, objectId: { $lt: mine.objectId } },
    ],
  };
  const count = await owner.count(rankingClass, ahead);
  const page = await owner.find(rankingClass, { order: 'Score,-updatedAt,objectId', keys: 'Score,UserName', limit: '1000', skip: '0' });
  assert.equal(page[count].UserName, names[1], 'the rows counted ahead are the rows before it in the order');
  const next = await owner.find(rankingClass, {
    where: { $or: [{ Score: { $gt: 700, $lte: 701 } }, { Score: { $gte: 701 }, UserName: { $ne: names[0] } }] },
    order: '-Score',
    limit: '10',
    skip: '0',
  });
  assert.ok(next.every((r) => r.Score === 701));
});

test('a query the game would not send gets a 4xx with a code, never a server error', async (t) => {
  const client = s.player();
  const where = (condition) => ({ where: condition });
  const cases = [
    ['a $regex that does not compile', where({ Name: { $regex: '(' } })],
    ['any $regex', where({ Name: { $regex: 'a' } })],
    ['$where', where({ $where: 'true' })],
    ['$text', where({ Name: { $text: { $search: { $term: 'a' } } } })],
    ['$inQuery', where({ Name: { $inQuery: { where: {}, className: 'Season' } } })],
    ['$select', where({ Name: { $select: { query: { className: 'Season', where: {} }, key: 'num' } } })],
    ['$relatedTo', where({ $relatedTo: { object: { __type: 'Pointer', className: 'Season', objectId: 'x' }, key: 'k' } })],
    ['$nearSphere', where({ Name: { $nearSphere: { __type: 'GeoPoint', latitude: 0, longitude: 0 } } })],
    ['$and', where({ $and: [{ Score: 1 }] })],
    ['$or nested in $or', where({ $or: [{ $or: [{ Score: 1 }] }] })],
    ['an empty $or', where({ $or: [] })],
    ['a field the class does not have', where({ Cheat: 1 })],
    ['a text compared with a score', where({ Score: 'abc' })],
    ['a score compared with a text', where({ Name: 5 })],
    ['a date that is no date', where({ updatedAt: { $gt: { __type: 'Date', iso: 'yesterday' } } })],
    ['a date as plain text', where({ updatedAt: { $gt: '2027-01-01' } })],
    ['an objectId that is no id', where({ objectId: { $lt: "a'b" } })],
    ['a text with U+0000', where({ UserName: 'a\u0000b' })],
    ['where that is not JSON', { where: '{"Score":' }],
    ['where that is a list', { where: '[]' }],
    ['limit -1', { limit: '-1' }],
    ['limit 1e99', { limit: '1e99' }],
    ['limit of text', { limit: 'abc' }],
    ['skip -5', { skip: '-5' }],
    ['skip beyond 64 bits', { skip: '9223372036854775807' }],
    ['skip beyond 32 bits', { skip: '2147483648' }],
    ['count 2', { count: '2' }],
    ['order by a field the class does not have', { order: 'Cheat' }],
    ['order by an expression', { order: '"Score" desc; --' }],
    ['keys of a field the class does not have', { keys: 'Cheat' }],
    ['include', { include: 'ACL' }],
    ['explain', { explain: 'true' }],
    ['a read preference', { readPreference: 'PRIMARY' }],
  ];
  for (const [name, query] of cases) {
    await t.test(name, () => refusedWith(client.find(rankingClass, query), name));
  }
  const bodies = [
    ['an AddUnique on a field', { Name: { __op: 'AddUnique', objects: ['a'] } }],
    ['an update to an unknown method', { _method: 'PATCH', Score: 500 }],
    ['a delete by method override', { _method: 'DELETE' }],
  ];
  const { objectId } = await client.create(rankingClass, s.row(s.newUserName()));
  for (const [name, body] of bodies) {
    await t.test(name, () => refusedWith(client.request('POST', `/classes/${rankingClass}/${objectId}`, { body }), name));
  }
  await t.test('a body that is JSON but no object', async () => {
    for (const raw of ['[1,2]', '"x"', '5', 'null']) {
      const attempt = client.request('POST', `/classes/${rankingClass}`, { raw, contentType: 'application/json' });
      assert.equal((await refusedWith(attempt, raw)).code, 107);
    }
  });
  await t.test('a body that is not JSON, to any route', async () => {
    for (const route of [`/classes/${rankingClass}`, '/classes/Season', '/users', '/batch']) {
      assert.equal((await refusedWith(client.request('POST', route, { raw: '{"Score":', contentType: 'application/json' }), route)).code, 107);
    }
  });
  for (const [name, query] of [
    ['limit -1', { limit: '-1' }],
    ['skip beyond 64 bits', { skip: '9223372036854775807' }],
    ['a $regex that does not compile', { where: { num: { $regex: '(' } } }],
    ['a text compared with a number', { where: { num: 'abc' } }],
    ['a field the class does not have', { order: 'Cheat' }],
  ]) {
    await t.test(`the season state, ${name}`, () => refusedWith(client.find('Season', query), name));
  }
  await t.test('a find by method override with a bad query', () =>
    refusedWith(client.request('POST', `/classes/${rankingClass}`, { body: { _method: 'GET', where: { Name: { $regex: '(' } } } }), 'override'));
});

function logSizes() {
  const dir = path.join(process.env.TOMOKAZE_BACKEND_DIR, 'logs');
  const files = fs.readdirSync(dir).filter((name) => name.endsWith('.log'));
  return new Map(files.map((name) => [path.join(dir, name), fs.statSync(path.join(dir, name)).size]));
}

// The lines written to the logs since the sizes were taken.
function linesSince(sizes) {
  const lines = [];
  for (const [file, size] of logSizes()) {
    // A file smaller than before has been rotated: all of it is new.
    const from = size < (sizes.get(file) ?? 0) ? 0 : (sizes.get(file) ?? 0);
    const text = fs.readFileSync(file).subarray(from).toString('utf8');
    lines.push(...text.split('\n').filter((line) => line !== ''));
  }
  return lines;
}

async function linesAppear(sizes) {
  const end = Date.now() + 5000;
  while (linesSince(sizes).length === 0 && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 20));
  return linesSince(sizes);
}

test('a refused request writes one line to the log, without a stack or its body', async () => {
  const { objectId } = await s.player().create(rankingClass, s.row(s.newUserName()));
  const name = 'body-text-'.repeat(50);
  const refusals = [
    ['by the request check', () => s.player().create(rankingClass, s.row(s.newUserName(), { Score: { __op: 'Increment', amount: 1 }, Name: name }))],
    ['by Parse: no such row', () => s.player().update(rankingClass, 'abc', { Score: 500, Name: name })],
    ["by the owner check: another player's row", () => s.player().update(rankingClass, objectId, { Score: 500, Name: name })],
  ];
  for (const [what, refusal] of refusals) {
    const sizes = logSizes();
    await refusedWith(refusal(), what);
    // Parse writes its line right after the answer has gone out.
    const added = await linesAppear(sizes);
    assert.equal(added.length, 1, `${what}:\n${added.join('\n')}`);
    assert.ok(!/\bat .*\.js:\d+/.test(added[0]) && !added[0].includes(name), `${what}: ${added[0]}`);
  }
});
