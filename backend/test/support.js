// What the backend tests share: clients built from the settings backend/run exports,
// and names no other test uses.
'use strict';
const crypto = require('node:crypto');
const { execFile, execFileSync } = require('node:child_process');
const test = require('node:test');
const { promisify } = require('node:util');
const fs = require('node:fs');
const path = require('node:path');
const { Rest, termClassName } = require('../lib/rest');

const execFileAsync = promisify(execFile);

function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: start a backend with backend/run start and eval "$(backend/run env)"`);
  return value;
}

const url = setting('TOMOKAZE_TEST_BACKEND_URL');
const appId = setting('TOMOKAZE_TEST_APP_ID');
const clientKey = setting('TOMOKAZE_TEST_CLIENT_KEY');
const masterKey = setting('TOMOKAZE_TEST_MASTER_KEY');

const player = (ownerKey = newOwnerKey()) => new Rest({ url, appId, clientKey, ownerKey });
const anonymous = () => new Rest({ url, appId, clientKey });
const operator = () => new Rest({ url, appId, masterKey });

function newOwnerKey() {
  return crypto.randomBytes(32).toString('hex');
}

function newUserName() {
  const digits = Array.from(crypto.randomBytes(16), (b) => b % 10).join('');
  return digits.match(/.{4}/g).join('-');
}

const adminPath = path.join(__dirname, '..', 'admin');

// A season of its own keeps a test file's rows apart from every other test's. The
// backend takes rows only in the current season, so the file makes its season the
// current one and puts the one before back when it ends (test files run one after
// another, after the game's own tests).
function testSeason() {
  const before = execFileSync(adminPath, ['status'], { encoding: 'utf8' }).match(/season (\d+)/)[1];
  const season = 1000 + crypto.randomInt(8000);
  execFileSync(adminPath, ['season', String(season)]);
  test.after(() => admin('season', before));
  return season;
}

// The class of the term after (days +10) or before (days -10) today's.
function neighbourTermClassName(prefix, season, days) {
  const date = new Date();
  date.setDate(date.getDate() + days);
  return termClassName(prefix, season, date);
}

function row(userName, fields = {}) {
  return {
    Name: 'テスト',
    Score: 500,
    UserName: userName,
    Season: 0,
    Dummy: false,
    Ignore: false,
    AreaCount: 8,
    AreaScore: '',
    UnlockedBusho: 10,
    PlayCount: 1,
    RetireCount: 0,
    BuyEx: false,
    ...fields,
  };
}

// SQL straight to the local cluster, for what no client can do (ANALYZE).
function sql(statement) {
  const dir = setting('TOMOKAZE_BACKEND_DIR');
  const password = fs.readFileSync(path.join(dir, 'pg.password'), 'utf8').trim();
  const port = fs.readFileSync(path.join(dir, 'run', 'pg.port'), 'utf8').trim();
  return execFileSync('psql', ['-qtA', `postgres://tomokaze:${password}@127.0.0.1:${port}/tomokaze`, '-c', statement], {
    encoding: 'utf8',
  });
}

// Runs backend/admin against the test backend; resolves to its output. Not a
// synchronous call: a blocked event loop misses the server closing idle connections
// and then sends the next request on a dead one.
async function admin(...args) {
  const { stdout } = await execFileAsync(adminPath, args, { encoding: 'utf8' });
  return stdout;
}

// Whether the backend has made a class (asked with the master key).
async function classExists(className) {
  try {
    await operator().request('GET', `/schemas/${className}`);
    return true;
  } catch (error) {
    if (error.code === 103) return false;
    throw error;
  }
}

module.exports = {
  url,
  appId,
  player,
  anonymous,
  operator,
  newUserName,
  newOwnerKey,
  testSeason,
  row,
  termClassName,
  neighbourTermClassName,
  sql,
  admin,
  classExists,
};
