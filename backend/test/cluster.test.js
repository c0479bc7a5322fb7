// The deployment for many players, on loopback (backend/cluster): four Parse
// processes behind HAProxy on one PostgreSQL primary, with a streaming hot standby.
// Requests through the balancer reach every process, and what one process writes
// the others read and the standby follows. Starts a cluster of its own and stops it.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFile, execFileSync } = require('node:child_process');
const { promisify } = require('node:util');
const { Rest, termClassName } = require('../lib/rest');
const s = require('./support');

const execFileAsync = promisify(execFile);
const command = path.join(__dirname, '..', 'cluster');
const dir = `${process.env.TOMOKAZE_BACKEND_DIR}-cluster`;
const clusterEnv = { ...process.env, TOMOKAZE_CLUSTER_DIR: dir, TOMOKAZE_CLUSTER_PARSE: '4' };

let settings;

function readEnv(text) {
  return Object.fromEntries([...text.matchAll(/^export (\w+)='([^']*)'$/gm)].map((m) => [m[1], m[2]]));
}

function player() {
  return new Rest({ url: settings.TOMOKAZE_TEST_BACKEND_URL, appId: settings.TOMOKAZE_TEST_APP_ID, clientKey: settings.TOMOKAZE_TEST_CLIENT_KEY, ownerKey: s.newOwnerKey() });
}

function standby(statement) {
  return execFileSync('psql', ['-qtA', settings.TOMOKAZE_CLUSTER_STANDBY_URI, '-c', statement], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }).trim();
}

// Requests each Parse process was sent, from the balancer's statistics.
async function requestsPerProcess() {
  const csv = await (await fetch(settings.TOMOKAZE_CLUSTER_STATISTICS)).text();
  const [header, ...rows] = csv.replace(/^# /, '').trim().split('\n').map((line) => line.split(','));
  const column = (name) => header.indexOf(name);
  return Object.fromEntries(rows.filter((r) => r[column('pxname')] === 'parse' && r[column('svname')] !== 'BACKEND').map((r) => [r[column('svname')], Number(r[column('stot')])]));
}

test.before(async () => {
  fs.rmSync(dir, { recursive: true, force: true });
  await execFileAsync(command, ['start'], { env: clusterEnv });
  settings = readEnv(fs.readFileSync(path.join(dir, 'run', 'env'), 'utf8'));
});
test.after(async () => {
  await execFileAsync(command, ['stop'], { env: clusterEnv });
  fs.rmSync(dir, { recursive: true, force: true });
});

test('requests through the balancer reach every Parse process', async () => {
  const before = await requestsPerProcess();
  assert.deepEqual(Object.keys(before).sort(), ['parse-1', 'parse-2', 'parse-3', 'parse-4']);
  const clients = Array.from({ length: 8 }, player);
  await Promise.all(clients.flatMap((client) => Array.from({ length: 5 }, () => client.find('Season', { limit: '1' }))));
  const after = await requestsPerProcess();
  for (const name of Object.keys(before)) assert.ok(after[name] > before[name], `${name} served none: ${JSON.stringify(after)}`);
});

test('a row posted through one process is read through all, and the standby follows', async () => {
  const className = termClassName('Ranking', 0);
  const userName = s.newUserName();
  const poster = player();
  await poster.create(className, s.row(userName, { Score: 4321 }));
  // Round robin: four reads in a row go to four processes.
  for (let i = 0; i < 4; i++) assert.equal((await player().find(className, { where: { UserName: userName } }))[0]?.Score, 4321);

  assert.equal(standby('SELECT pg_is_in_recovery()'), 't');
  const end = Date.now() + 20_000;
  let copied = '';
  while (copied !== '4321' && Date.now() < end) {
    try {
      copied = standby(`SELECT "Score" FROM "${className}" WHERE "UserName" = '${userName}'`);
    } catch {
      copied = ''; // the table itself may not have reached the standby yet
    }
    if (copied !== '4321') await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.equal(copied, '4321', 'the standby has the row');
  assert.throws(() => standby(`DELETE FROM "${className}"`), /read-only/);
});
