// What a client cannot do against the real backend, and what the operator can.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('./support');

const season = s.testSeason();
const rankingClass = s.termClassName('Ranking', season);
const master = s.operator();

async function refused(promise, code = 119) {
  await assert.rejects(promise, (error) => {
    assert.equal(error.code, code, error.message);
    return true;
  });
}

async function rowOf(userName) {
  const [found] = await master.find(rankingClass, { where: { UserName: userName } });
  return found;
}

// Two terms from now, beyond the neighbours a client's clock may name.
function farTermClass() {
  const date = new Date();
  date.setUTCDate(date.getUTCDate() + 45);
  return s.termClassName('Ranking', season, date);
}

test('a client reaches no class and no route outside the game', async (t) => {
  const client = s.player();
  const cases = [
    ['a class of its own', () => client.create('Cheat', { a: 1 })],
    ['a ranking class of a far-off term', () => client.create(farTermClass(), s.row(s.newUserName()))],
    ['a class by the schema route', () => client.request('POST', '/schemas/Cheat', { body: { className: 'Cheat' } })],
    ['a class inside a batch', () => client.request('POST', '/batch', { body: { requests: [{ method: 'POST', path: '/parse/classes/Cheat', body: { a: 1 } }] } })],
    ['a sign-up', () => client.request('POST', '/users', { body: { username: 'x', password: 'y' } })],
    ['the users', () => client.find('_User')],
    ['the owner keys', () => client.find('OwnerKey')],
    ['a cloud function', () => client.request('POST', '/functions/anything', { body: {} })],
    ['a new Season object', () => client.create('Season', { num: 9000 })],
    ['reading the starting records', () => client.find(s.termClassName('StartInfo', season))],
  ];
  for (const [name, attempt] of cases) {
    await t.test(name, () => refused(attempt()));
  }
  assert.equal(await s.classExists('Cheat'), false);
  assert.equal(await s.classExists(farTermClass()), false);

  await t.test('the Season object cannot be changed', async () => {
    const [state] = await client.find('Season');
    await refused(client.update('Season', state.objectId, { num: 9000 }));
  });
});

test('a request without the client key, or with a wrong one, is refused', async () => {
  const { Rest } = require('../lib/rest');
  for (const clientKey of [undefined, 'not-the-key']) {
    const wrong = new Rest({ url: s.url, appId: s.appId, clientKey });
    await assert.rejects(wrong.find('Season'), (error) => error.status === 403);
  }
});

test('only the operator sets Ignore', async (t) => {
  const userName = s.newUserName();
  const owner = s.player();

  await t.test('not on creation', async () => {
    await refused(owner.create(rankingClass, s.row(userName, { Ignore: true })));
    assert.equal(await rowOf(userName), undefined);
  });

  const { objectId } = await owner.create(rankingClass, s.row(userName));
  const attempts = [
    ['by an update', () => owner.update(rankingClass, objectId, { Ignore: true })],
    ['by a method override', () => owner.request('POST', `/classes/${rankingClass}/${objectId}`, { body: { _method: 'PUT', Ignore: true } })],
    ['by an operation', () => owner.update(rankingClass, objectId, { Ignore: { __op: 'Delete' } })],
  ];
  for (const [name, attempt] of attempts) {
    await t.test(name, async () => {
      await assert.rejects(attempt());
      assert.equal((await rowOf(userName)).Ignore, false);
    });
  }

  await t.test('the operator command does', async () => {
    await s.admin('ignore', userName, '--class', rankingClass);
    assert.equal((await rowOf(userName)).Ignore, true);
    await s.admin('ignore', userName, 'off', '--class', rankingClass);
    assert.equal((await rowOf(userName)).Ignore, false);
  });

  await t.test('sending the stored value again is no change', async () => {
    await owner.update(rankingClass, objectId, { Score: 450, Ignore: false, UserName: userName, Dummy: false });
    assert.equal((await rowOf(userName)).Score, 450);
  });
});

test("a player changes and deletes no row that is not theirs", async (t) => {
  const victim = s.newUserName();
  const victimKey = s.newOwnerKey();
  const { objectId } = await s.player(victimKey).create(rankingClass, s.row(victim, { Score: 800 }));
  const thief = s.player();

  const attempts = [
    ['update with another key', () => thief.update(rankingClass, objectId, { Score: 101 })],
    ['update without a key', () => s.anonymous().update(rankingClass, objectId, { Score: 101 })],
    ['update with a too short key', () => s.player('short').update(rankingClass, objectId, { Score: 101 })],
    ['take over the user name', () => thief.update(rankingClass, objectId, { UserName: s.newUserName() })],
    ['take away public reading', () => thief.update(rankingClass, objectId, { ACL: {} })],
    ['delete it', () => thief.remove(rankingClass, objectId)],
    ['a second row under its name', () => thief.create(rankingClass, s.row(victim, { Score: 101 }))],
    ['its name in another term', () => thief.create(s.neighbourTermClassName('Ranking', season, 10), s.row(victim, { Score: 101 }))],
  ];
  for (const [name, attempt] of attempts) {
    await t.test(name, async () => {
      await assert.rejects(attempt());
      const stored = await rowOf(victim);
      assert.equal(stored.Score, 800);
      assert.equal(stored.UserName, victim);
    });
  }

  await t.test('its owner updates it, but cannot delete it', async () => {
    await s.player(victimKey).update(rankingClass, objectId, { Score: 700, Name: '新しい名' });
    assert.equal((await rowOf(victim)).Score, 700);
    await refused(s.player(victimKey).remove(rankingClass, objectId));
  });

  await t.test('the operator changes and deletes it', async () => {
    await master.update(rankingClass, objectId, { Score: 999 });
    assert.equal((await rowOf(victim)).Score, 999);
    await master.remove(rankingClass, objectId);
    assert.equal(await rowOf(victim), undefined);
  });
});

test('two first posts of one user name with different keys: one binds it', async () => {
  const userName = s.newUserName();
  const results = await Promise.allSettled([1, 2, 3, 4].map(() => s.player().create(rankingClass, s.row(userName))));
  assert.equal(results.filter((r) => r.status === 'fulfilled').length, 1);
  assert.equal(await master.count(rankingClass, { UserName: userName }), 1);
});

test('values are checked, and odd texts are stored as they are', async (t) => {
  const owner = s.player();
  const cases = [
    ['a field the game does not use', { Cheat: 1 }, 119],
    ['a score that is no integer', { Score: 500.5 }, 111],
    ['a score beyond 32 bits', { Score: 2 ** 40 }, 111],
    ['a score as text', { Score: '500' }, 111],
    ['a name beyond 4,000 characters', { Name: 'あ'.repeat(4001) }, 111],
    ['a name with U+0000, which PostgreSQL cannot store', { Name: 'a\u0000b' }, 111],
  ];
  for (const [name, fields, code] of cases) {
    await t.test(name, async () => {
      const userName = s.newUserName();
      await refused(owner.create(rankingClass, s.row(userName, fields)), code);
      assert.equal(await rowOf(userName), undefined);
    });
  }

  await t.test('a 1,000-character name of quotes, braces and control characters', async () => {
    const name = `"'{}\\\u0001\u001f\u007f\n\t<b>%s;DROP TABLE x;--`.padEnd(1000, '}"{');
    const userName = s.newUserName();
    await owner.create(rankingClass, s.row(userName, { Name: name }));
    const [found] = await s.player().find(rankingClass, { where: { UserName: userName } });
    assert.equal(found.Name, name);
  });
});

test('counts are exact, also after PostgreSQL has estimated the table', async () => {
  const className = s.neighbourTermClassName('Ranking', season, 10);
  const before = await s.player().count(className);
  for (let i = 0; i < 3; i++) await s.player().create(className, s.row(s.newUserName()));
  s.sql(`ANALYZE "${className}"`);
  for (let i = 0; i < 2; i++) await s.player().create(className, s.row(s.newUserName()));
  assert.equal(await s.player().count(className), before + 5);
});

test('the operator command sets the season and maintenance', async (t) => {
  const before = (await master.find('Season'))[0];
  const num = async () => (await s.player().find('Season'))[0].num;
  t.after(() => master.update('Season', before.objectId, { num: before.num, seasonNum: before.seasonNum ?? before.num }));

  await s.admin('season', '7');
  assert.equal(await num(), 7);
  await s.admin('maintenance', 'on');
  assert.ok((await num()) >= 9000);
  await s.admin('season', '8');
  assert.ok((await num()) >= 9000, 'a new season waits for the end of maintenance');
  await s.admin('maintenance', 'off');
  assert.equal(await num(), 8);
});

test('the operator command uploads the review file, and clients fetch it by name', async () => {
  const version = `9.${season}.1`;
  const fileURL = `${s.url}/files/${s.appId}/forReview9${season}1.txt`;
  assert.equal((await fetch(fileURL)).status, 404);
  await s.admin('review-file', version);
  assert.equal((await fetch(fileURL)).status, 200);
  await s.admin('review-file', version, '--remove');
  assert.equal((await fetch(fileURL)).status, 404);
  await refused(s.player().uploadFile('forReview1.txt', Buffer.from('x')), 130);
});

test('the operator command posts dummy rows nobody else can change', async () => {
  const className = s.neighbourTermClassName('Ranking', season, -10);
  await s.admin('dummy', '3', '--class', className);
  const rows = await s.player().find(className);
  assert.equal(rows.length, 3);
  assert.ok(rows.every((r) => r.Dummy === true && r.Ignore === false));
  await refused(s.player().update(className, rows[0].objectId, { Score: 101 }));
});
