// Every stored ranking row stays one the game can read: a client creates whole rows
// of plain values of the right types, cannot remove, null or operate on a field of
// its row by any route, and posts only scores a campaign can reach.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('./support');
const { kinds, MIN_SCORE, MAX_SCORE } = require('../lib/gameClasses');

const season = s.testSeason();
const rankingClass = s.termClassName('Ranking', season);
const master = s.operator();
const FIELDS = Object.keys(kinds.Ranking.fields);

// Every operation Parse knows, and one it does not.
const OPERATIONS = [
  { __op: 'Delete' },
  { __op: 'Increment', amount: 1000000000 },
  { __op: 'Add', objects: [1] },
  { __op: 'AddUnique', objects: [1] },
  { __op: 'Remove', objects: [1] },
  { __op: 'AddRelation', objects: [] },
  { __op: 'RemoveRelation', objects: [] },
  { __op: 'Batch', ops: [{ __op: 'Increment', amount: 1 }] },
  { __op: 'Set', value: 1 },
];

// Values that are no plain value of a field's type.
const NOT_PLAIN = [null, {}, [], { __type: 'Date', iso: '2027-01-01T00:00:00.000Z' }];

function wrongType(field) {
  return kinds.Ranking.fields[field] === 'String' ? 5 : 'text';
}

async function storedRow(objectId) {
  return master.request('GET', `/classes/${rankingClass}/${objectId}`);
}

async function namesStored(userNames) {
  return master.count(rankingClass, { UserName: { $in: userNames } });
}

async function assertRefused(attempt, what) {
  await assert.rejects(attempt, (error) => {
    assert.ok(error.status >= 400 && error.status < 500, `${what}: ${error.message}`);
    assert.equal(typeof error.code, 'number', `${what}: ${error.message}`);
    return true;
  }, what);
}

test('a create carries every field, each a plain value of its type', async () => {
  const client = s.player();
  // Each case makes the body of a row under a user name of its own.
  const cases = [];
  for (const field of FIELDS) {
    const replaced = (value) => (userName) => ({ ...s.row(userName), [field]: value });
    cases.push([`without ${field}`, (userName) => {
      const { [field]: _, ...without } = s.row(userName);
      return without;
    }]);
    cases.push([`${field} of the wrong type`, replaced(wrongType(field))]);
    for (const value of NOT_PLAIN) cases.push([`${field} = ${JSON.stringify(value)}`, replaced(value)]);
    for (const op of OPERATIONS) cases.push([`${field} with ${op.__op}`, replaced(op)]);
  }
  const tried = [];
  const rowsBefore = await master.count(rankingClass);
  for (const [what, body] of cases) {
    const userName = s.newUserName();
    tried.push(userName);
    await assertRefused(client.create(rankingClass, body(userName)), what);
  }
  assert.equal(await namesStored(tried), 0, 'no refused create left a row');
  assert.equal(await master.count(rankingClass), rowsBefore, 'not under another user name either');
});

test('an update removes, nulls or operates on no field, by PUT or by method override', async () => {
  const owner = s.player();
  const { objectId } = await owner.create(rankingClass, s.row(s.newUserName(), { Score: 5000 }));
  const before = await storedRow(objectId);
  const routes = {
    PUT: (fields) => owner.update(rankingClass, objectId, fields),
    'POST with _method PUT': (fields) =>
      owner.request('POST', `/classes/${rankingClass}/${objectId}`, { body: { _method: 'PUT', ...fields } }),
  };
  for (const [route, send] of Object.entries(routes)) {
    for (const field of FIELDS) {
      for (const value of [...NOT_PLAIN, ...OPERATIONS, wrongType(field)]) {
        await assertRefused(send({ [field]: value }), `${route} ${field} = ${JSON.stringify(value)}`);
      }
    }
    await assertRefused(send({ 'Name.x': 'y' }), `${route} a dotted field`);
  }
  assert.deepEqual(await storedRow(objectId), before, 'the row is as it was, update time too');
});

test('twenty increments at once store nothing', async () => {
  const owner = s.player();
  const { objectId } = await owner.create(rankingClass, s.row(s.newUserName(), { Score: 5000 }));
  const increments = Array.from({ length: 20 }, () => owner.update(rankingClass, objectId, { Score: { __op: 'Increment', amount: 1000000000 } }));
  const results = await Promise.allSettled(increments);
  assert.equal(results.filter((r) => r.status === 'fulfilled').length, 0);
  assert.equal((await storedRow(objectId)).Score, 5000);
});

test('scores lie between what the game posts and what a campaign can reach', async (t) => {
  const owner = s.player();
  const { objectId } = await owner.create(rankingClass, s.row(s.newUserName(), { Score: 5000 }));
  const cases = [
    [-2147483647, false],
    [0, false],
    [MIN_SCORE - 1, false],
    [MIN_SCORE, true],
    [MAX_SCORE, true],
    [MAX_SCORE + 1, false],
    [2147483647, false],
  ];
  for (const [score, accepted] of cases) {
    await t.test(`${score} ${accepted ? 'is' : 'is not'} taken`, async () => {
      const userName = s.newUserName();
      const create = () => s.player().create(rankingClass, s.row(userName, { Score: score }));
      const update = () => owner.update(rankingClass, objectId, { Score: score });
      if (accepted) {
        await create();
        await update();
        assert.equal((await storedRow(objectId)).Score, score);
      } else {
        await assertRefused(create(), 'create');
        await assertRefused(update(), 'update');
        assert.equal(await namesStored([userName]), 0);
        assert.notEqual((await storedRow(objectId)).Score, score);
      }
    });
  }
});

// The bound follows the master data: a castle or warlord more moves it.
test('the score bound is the most days the master data allows', () => {
  const content = path.join(__dirname, '..', '..', 'content');
  const read = (name) => JSON.parse(fs.readFileSync(path.join(content, name), 'utf8')).Items;
  const castles = read('ShiroData0.json');
  const regions = new Set(castles.map((c) => c.AreaId));
  const ranks = read('BushoData0.json').reduce((sum, w) => sum + w.Rank, 0);
  const mostDaysPerDie = 6 * 5;
  assert.equal(MAX_SCORE, (castles.length - regions.size) * mostDaysPerDie * ranks);
  assert.ok(MAX_SCORE <= 2147483647);
});

test('a starting record is refused unless whole and plain, and clients make no Season object', async () => {
  const client = s.player();
  const startInfo = s.termClassName('StartInfo', season);
  const whole = { shiroId: 101, shiroName: '大浦城' };
  const bodies = [
    ['without shiroName', { shiroId: 101 }],
    ['a null shiroId', { ...whole, shiroId: null }],
    ['an operation on shiroId', { ...whole, shiroId: { __op: 'Increment', amount: 1 } }],
    ['a text shiroId', { ...whole, shiroId: '101' }],
    ['a field of its own', { ...whole, Cheat: 1 }],
  ];
  const before = await master.count(startInfo, {});
  for (const [what, body] of bodies) await assertRefused(client.create(startInfo, body), what);
  assert.equal(await master.count(startInfo, {}), before, 'no refused record is stored');
  await assertRefused(client.create('Season', { num: 9000 }), 'a new Season object');
});
