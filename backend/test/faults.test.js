// Health follows the database: with PostgreSQL frozen or stopped the health route
// fails (players see the network notice), and backend/run start brings back the half
// that is down. Stops and freezes the test backend's own cluster, and leaves it running.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFile } = require('node:child_process');
const { promisify } = require('node:util');
const s = require('./support');

const execFileAsync = promisify(execFile);
const run = path.join(__dirname, '..', 'run');
const dataDir = process.env.TOMOKAZE_BACKEND_DIR;

async function health() {
  const response = await fetch(`${s.url}/health`, { headers: { 'X-Parse-Application-Id': s.appId }, signal: AbortSignal.timeout(10_000) });
  return { status: response.status, body: await response.json() };
}

// Health within a bound in time: a check that never comes fails the test.
async function healthBecomes(status) {
  const end = Date.now() + 20_000;
  let last;
  while (Date.now() < end) {
    last = await health();
    if (last.status === status) return last;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  assert.fail(`health stayed ${JSON.stringify(last)}`);
}

function postmasterPid() {
  return Number(fs.readFileSync(path.join(dataDir, 'pg', 'postmaster.pid'), 'utf8').split('\n')[0]);
}

// The postmaster and every process it started: all of PostgreSQL.
function clusterPids() {
  const postmaster = postmasterPid();
  const children = fs
    .readdirSync('/proc')
    .filter((p) => /^\d+$/.test(p))
    .filter((p) => {
      try {
        return Number(fs.readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ')[1]) === postmaster;
      } catch {
        return false;
      }
    });
  return [postmaster, ...children.map(Number)];
}

function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

async function stopped(pid) {
  const end = Date.now() + 20_000;
  while (alive(pid) && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 100));
  assert.equal(alive(pid), false, `PostgreSQL (pid ${pid}) did not stop`);
}

async function backendRun(...args) {
  try {
    const { stdout } = await execFileAsync(run, args, { encoding: 'utf8' });
    return { code: 0, stdout };
  } catch (error) {
    return { code: error.code, stdout: error.stdout };
  }
}

test('health is ok while the database answers', async () => {
  assert.deepEqual(await health(), { status: 200, body: { status: 'ok' } });
});

test('a frozen database fails health within its time-out, and health comes back with it', async () => {
  const pids = clusterPids();
  for (const pid of pids) process.kill(pid, 'SIGSTOP');
  try {
    assert.deepEqual(await health(), { status: 503, body: { status: 'unavailable' } });
  } finally {
    for (const pid of pids) process.kill(pid, 'SIGCONT');
  }
  await healthBecomes(200);
});

test('a stopped database fails health; backend/run status says so and start brings it back', async () => {
  const postmaster = postmasterPid();
  process.kill(postmaster, 'SIGINT');
  await stopped(postmaster);
  await healthBecomes(503);
  const status = await backendRun('status');
  assert.equal(status.code, 3);
  assert.match(status.stdout, /Parse: running/);
  assert.match(status.stdout, /PostgreSQL: stopped/);

  assert.equal((await backendRun('start')).code, 0);
  await healthBecomes(200);
  assert.equal((await backendRun('status')).code, 0);
  assert.ok((await s.player().find('Season')).length >= 1, 'Parse serves again');
});

// Each Parse process tells the others of a class it made on a connection of its own.
test('after the database came back, the processes tell each other of new classes again', async () => {
  const logFile = path.join(dataDir, 'run', 'parse.log');
  const before = fs.readFileSync(logFile, 'utf8').length;
  const end = Date.now() + 20_000;
  const listening = () => fs.readdirSync(path.join(dataDir, 'logs')).some((name) => /listening again/.test(fs.readFileSync(path.join(dataDir, 'logs', name), 'utf8')));
  while (!listening() && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 100));
  assert.ok(listening(), 'a process listens again');
  // A class made now is told to the others: no failed notification.
  await s.operator().create(s.neighbourTermClassName('Ranking', 4321, 0), s.row(s.newUserName()));
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.doesNotMatch(fs.readFileSync(logFile, 'utf8').slice(before), /Failed to Notify/);
});
